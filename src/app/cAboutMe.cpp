/*
 * Builds the About window: a fixed-size white panel with labels placed by pixel, whose clicks and
 * mouse moves arrive as signals from AboutLabel. Hover colours have no leave event behind them; a
 * label takes its hover colour when the mouse moves over it and loses it when the mouse moves over
 * something else. For the two link labels that is the bare panel, watched through an event filter.
 * Memo1 and Image3 share the middle of the window and are shown in turn. The local addresses are
 * filled in at the first activation, after the constructor has put up a placeholder.
 */
#include "app/cAboutMe.h"

#include "app/cmainmenu.h"
#include "core/cglobal.h"
#include "core/shellopen.h"
#include "platform/localaddresses.h"
#include "ui/commonwidgets.h"
#include "ui/windowsupport.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QUrl>

namespace {

// Changes a copy of the label's palette and sets it back, so the other colour roles stay as they
// were.
void setColor(QLabel *label, const QColor &color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// Takes the font by value, so the caller's stays unchanged. Sizes are in pixels to suit the fixed
// pixel geometry of the labels.
QFont sized(QFont f, int pixels, bool bold) {
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

const QColor kNavy(0x00, 0x00, 0x80);

} // namespace

QStringList LocalIPList() {
    return LocalIPv4Addresses();
}

// Fires on press, not on release. The slots run before the base class call, so a slot must not
// delete the label outright.
void AboutLabel::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

// Mouse tracking must be on for this to fire without a button held. The accept has to follow the
// base call, which can mark the event as ignored; it would then travel on to Panel1 and grey a
// link just turned black.
void AboutLabel::mouseMoveEvent(QMouseEvent *event) {
    emit hovered();
    QLabel::mouseMoveEvent(event);
    event->accept(); // the background's own hover must not follow
}

TAboutMe::TAboutMe(QWidget *parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("AboutMe"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(548, 502);
    // Centring uses the window's own rectangle, so the size must be set first. Without a primary
    // screen the position is left to the system.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 548, 502);
    // Without this the white set in the palette below wouldn't be painted.
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    // Lets moves over the bare panel arrive with no button held; the filter then passes them to
    // Panel1MouseMove.
    Panel1->setMouseTracking(true);
    Panel1->installEventFilter(this);

    // Labels made here belong to Panel1, which deletes them, and have tracking on so that hovered
    // works. Later ones stack above earlier ones.
    auto label = [this](const char *name, const QString &text, const QRect &geometry, Qt::Alignment align) {
        auto *l = new AboutLabel(text, Panel1);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        l->setAlignment(align);
        l->setMouseTracking(true);
        return l;
    };

    Image1 = label("Image1", QString(), QRect(8, 8, 35, 32), Qt::AlignCenter);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    Image2 = label("Image2", QString(), QRect(500, 8, 39, 35), Qt::AlignCenter);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(32, 32));
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->setToolTip(QStringLiteral("เลิก... ครับ"));

    Label5 = label("Label5", QStringLiteral("Kestrom"), QRect(60, 12, 428, 24), Qt::AlignCenter);
    Label5->setFont(sized(font(), 17, true));
    Shape1 = new QFrame(Panel1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(160, 40, 227, 4);
    Shape1->setFrameShape(QFrame::HLine);
    Label3 = label("Label3", QStringLiteral("โปรแกรมบริหารร้านค้า และขายหน้าร้าน"), QRect(20, 50, 508, 24), Qt::AlignCenter);
    Label3->setFont(sized(font(), 17, true));
    Label7 = label("Label7", QStringLiteral("Version 5.0"), QRect(20, 78, 508, 18), Qt::AlignCenter);
    Label7->setFont(sized(font(), 12, true));
    Label9 = label("Label9", QStringLiteral("สำหรับร้านค้าปลีก ไทย - ลาว"), QRect(20, 98, 508, 18), Qt::AlignCenter);
    Label9->setFont(sized(font(), 12, true));
    setColor(Label9, kNavy);

    // The text is a placeholder until FormActivate replaces it. Top alignment keeps the first
    // address in view when several lines follow.
    Label12 =
        label("Label12", QStringLiteral("IP xxx.xxx.xxx.xxx"), QRect(12, 122, 129, 18), Qt::AlignLeft | Qt::AlignTop);
    Label12->setFont(sized(font(), 11, false));
    setColor(Label12, kNavy);
    Label11 = label("Label11", cglobal::DatabaseKind, QRect(420, 122, 116, 18), Qt::AlignRight | Qt::AlignTop);
    setColor(Label11, kNavy);

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(15, 144, 518, 204);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = Memo1->palette();
    // A text edit paints its background from Base, not from Window as the panel does.
    grey.setColor(QPalette::Base, QColor(0xf0, 0xf0, 0xf0));
    Memo1->setPalette(grey);
    Memo1->setPlainText(
        QStringLiteral("โปรแกรมสำหรับร้านค้าปลีก: ขายหน้าร้าน รับสินค้าเข้า ขายสินค้า ทะเบียนสินค้า ลูกค้า ผู้ขาย พนักงาน และรายงาน\n"
                       "ใช้ได้ทั้งภาษาไทย อังกฤษ และลาว\n\n"
                       "ควร Backup ข้อมูลเป็นประจำ และเก็บสำเนาไว้นอกเครื่อง"));

    // Overlaps Memo1 and the labels below it, so it starts hidden and Label8Click brings it up.
    Image3 = label("Image3", QString(), QRect(87, 100, 374, 403), Qt::AlignCenter);
    Image3->setScaledContents(true);
    Image3->hide();

    // The text is also the address that Label6Click opens, so changing what is shown changes where
    // the click leads.
    Label6 = label("Label6", MakerWebAddress(), QRect(20, 360, 508, 18), Qt::AlignCenter);
    Label6->setCursor(Qt::PointingHandCursor);
    QFont underlined = Label6->font();
    underlined.setUnderline(true);
    Label6->setFont(underlined);
    setColor(Label6, kNavy);
    Label2 = label("Label2", QStringLiteral("Kestrom"), QRect(20, 388, 508, 18), Qt::AlignCenter);
    Label8 = label("Label8", QStringLiteral("สงวนลิขสิทธิ์ตามกฎหมาย ห้ามทำซ้ำหรือดัดแปลงโดยไม่ได้รับอนุญาต"),
                   QRect(20, 414, 508, 18), Qt::AlignCenter);
    Label8->setFont(sized(font(), 12, true));
    Label8->setCursor(Qt::PointingHandCursor);
    Label4 = label("Label4", FormPaperWebAddress(), QRect(20, 440, 508, 18), Qt::AlignCenter);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->setFont(underlined);
    setColor(Label4, kNavy);
    Label4->hide();
    // Labels created after Image3 would otherwise be drawn over it and take its clicks.
    Image3->raise();

    connect(Image2, &AboutLabel::clicked, this, &TAboutMe::Image2Click);
    connect(Label6, &AboutLabel::clicked, this, &TAboutMe::Label6Click);
    connect(Label4, &AboutLabel::clicked, this, &TAboutMe::Label4Click);
    connect(Label8, &AboutLabel::clicked, this, &TAboutMe::Label8Click);
    connect(Image3, &AboutLabel::clicked, this, &TAboutMe::Image3Click);
    connect(Label6, &AboutLabel::hovered, this, &TAboutMe::Label6MouseMove);
    connect(Label4, &AboutLabel::hovered, this, &TAboutMe::Label4MouseMove);
    connect(Label8, &AboutLabel::hovered, this, &TAboutMe::Label8MouseMove);
    connect(Label9, &AboutLabel::hovered, this, &TAboutMe::Label9MouseMove);
    // The addresses are looked up once per window; switching back to it shows what was found.
    AtFirstActivation(this, [this] { FormActivate(); });
}

// Only watches: the event goes on to the base class, so the panel still handles its own moves.
bool TAboutMe::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Panel1 && event->type() == QEvent::MouseMove)
        Panel1MouseMove();
    return QWidget::eventFilter(watched, event);
}

// Puts each address on a line of its own after "IP ". With none found, the bare prefix is left.
void TAboutMe::FormActivate() {
    QString list;
    for (const QString &address : LocalIPList())
        list += address + QLatin1Char('\n');
    Label12->setText(QStringLiteral("IP ") + list);
}

void TAboutMe::Image2Click() {
    close();
}

void TAboutMe::Label6Click() {
    // The label's text is parsed as it stands; no scheme is added here.
    ShellOpen(QUrl(Label6->text()));
}

void TAboutMe::Label4Click() {
    ShellOpen(QUrl(Label4->text()));
}

// Swaps the text for the image; a click on the image swaps them back through Image3Click. Which
// one is visible is the only state kept.
void TAboutMe::Label8Click() {
    Image3->show();
    Memo1->hide();
}

void TAboutMe::Image3Click() {
    Image3->hide();
    Memo1->show();
}

// Greys both links, so their navy lasts only until the first move over the panel. Label8 isn't
// touched here.
void TAboutMe::Panel1MouseMove() {
    setColor(Label6, QColor(0x80, 0x80, 0x80));
    setColor(Label4, QColor(0x80, 0x80, 0x80));
}

void TAboutMe::Label6MouseMove() {
    setColor(Label6, Qt::black);
}

void TAboutMe::Label4MouseMove() {
    setColor(Label4, Qt::black);
}

// The green stays until the mouse passes over Label9, whose handler sets Label8 back to black.
void TAboutMe::Label8MouseMove() {
    setColor(Label8, QColor(0x00, 0x80, 0x00));
}

void TAboutMe::Label9MouseMove() {
    setColor(Label8, Qt::black);
}
