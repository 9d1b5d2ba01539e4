/*
 * Shows the last number used in each of eight document series and, on request, writes the counters
 * anew from the stored documents. The first activation sets the captions, opens the connection,
 * reads the id of the counter row and scans the documents, in that order. Process relies on that
 * id, so it refuses to run if the activation never got one. The table kBoxes ties a mode to its
 * box and captions, and the layout, the captions and the lookup by mode go through it.
 */
#include "app/ccheck_head.h"

#include "core/prompter.h"
#include "ui/commonwidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Keeps the wait cursor for the length of a scope, so early returns restore it too. Qt stacks
// override cursors and each set needs exactly one restore; a copy would restore once too often,
// hence no copying.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

struct BoxText {
    int mode;
    const char *box;
    const char *thai;
    const char *eng;
};

// In the order the window lists them.
const BoxText kBoxes[] = {
    {1, "DBEdit3", "ใบจำหน่าย เหมาจ่าย", "Out stock No Vat"},   {2, "DBEdit4", "ใบจำหน่าย มูลค่าเพิ่ม", "Out stock Vat"},
    {3, "DBEdit1", "ใบนำเข้า เหมาจ่าย", "In stock No Vat"},     {4, "DBEdit2", "ใบนำเข้า มูลค่าเพิ่ม", "In stock Vat"},
    {5, "DBEdit5", "ใบสั่งซื้อ เหมาจ่าย", "Purchase No Vat"},      {6, "DBEdit6", "ใบสั่งซื้อ มูลค่าเพิ่ม", "Purchase Vat"},
    {7, "DBEdit7", "ใบเสนอราคา เหมาจ่าย", "Quotation No Vat"}, {8, "DBEdit8", "ใบเสนอราคา มูลค่าเพิ่ม", "Quotation Vat"},
};

} // namespace

// Closing deletes the window, so a pointer to it must not be used after close() unless it is
// guarded. The database is left alone here and first touched in FormActivate.
Tcheck_head::Tcheck_head(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("check_head"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    AtFirstActivation(this, [this] { FormActivate(); });
}

Tcheck_head::~Tcheck_head() = default;

Tcheck_head *Tcheck_head::Open(QWidget *parent) {
    return OpenNewWindow(forms::check_head, parent);
}

// labels_ is filled in table order, so labels_[i] belongs to kBoxes[i]; both caption loops depend
// on that.
void Tcheck_head::buildLayout() {
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto *grid = new QGridLayout;
    int row = 0;
    for (const BoxText &b : kBoxes) {
        auto *label = new QLabel(this);
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(b.box));
        box->setReadOnly(true);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        labels_ << label;
        ++row;
    }
    // These lookups find the boxes by the object names given in the loop above, so they must
    // follow it. The numbers in the names are not the modes: DBEdit3 is mode 1 and DBEdit1 is mode
    // 3.
    DBEdit1 = findChild<QLineEdit *>(QStringLiteral("DBEdit1"));
    DBEdit2 = findChild<QLineEdit *>(QStringLiteral("DBEdit2"));
    DBEdit3 = findChild<QLineEdit *>(QStringLiteral("DBEdit3"));
    DBEdit4 = findChild<QLineEdit *>(QStringLiteral("DBEdit4"));
    DBEdit5 = findChild<QLineEdit *>(QStringLiteral("DBEdit5"));
    DBEdit6 = findChild<QLineEdit *>(QStringLiteral("DBEdit6"));
    DBEdit7 = findChild<QLineEdit *>(QStringLiteral("DBEdit7"));
    DBEdit8 = findChild<QLineEdit *>(QStringLiteral("DBEdit8"));

    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setFixedSize(120, 90);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Image3);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);

    auto *top = new QVBoxLayout(this);
    top->addWidget(Label2);
    top->addLayout(grid);
    top->addLayout(buttons);

    setWindowTitle(QStringLiteral(" กำหนดเลขใบสำคัญ"));
    Label2->setText(QStringLiteral("กำหนดเลขใบสำคัญ"));
    for (int i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(QString::fromUtf8(kBoxes[i].thai));
    Button2->setText(QStringLiteral("ปรับปัจจุบัน"));
    Button1->setText(QStringLiteral("เลิก"));
    ShowPicture(Image3, QStringLiteral("pict_help.jpg"));

    connect(Button2, &QPushButton::clicked, this, &Tcheck_head::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &Tcheck_head::Button1Click);
}

// Goes from mode to box through kBoxes: mode 4 gives the box named DBEdit2. A mode outside 1 to 8
// gives null.
QLineEdit *Tcheck_head::boxOfMode(int mode) const {
    for (const BoxText &b : kBoxes) {
        if (b.mode == mode)
            return findChild<QLineEdit *>(QString::fromLatin1(b.box));
    }
    return nullptr;
}

void Tcheck_head::FormActivate() {
    if (EnglishScreen()) {
        setWindowTitle(QStringLiteral("Fix Bill No."));
        Label2->setText(QStringLiteral("Fix Bill No."));
        for (int i = 0; i < labels_.size(); ++i)
            labels_[i]->setText(QString::fromUtf8(kBoxes[i].eng));
        Button2->setText(QStringLiteral("&Process"));
        Button1->setText(QStringLiteral("E&xit"));
    }
    // Leaving here or below keeps queId_ invalid, which is what makes Button2Click refuse later.
    if (!Database1_.ensure())
        return;
    QString error;
    const std::optional<QVariant> id = CounterRowId(Database1_.db(), &error);
    if (!id) {
        prompter().warning(error);
        return;
    }
    // The value can itself be invalid although the read succeeded. The scan then still fills the
    // boxes, but Process will not write.
    queId_ = *id;
    ScanLastDocumentNumbers();
}

// Modes count from 1 and the array from 0, so mode 3 shows numbers[2] in DBEdit1. The result of
// boxOfMode is used unchecked, so kBoxes must keep an entry for each mode from 1 to 8.
void Tcheck_head::showNumbers(const LastNumbers &numbers) {
    for (int mode = 1; mode <= 8; ++mode)
        boxOfMode(mode)->setText(numbers[mode - 1]);
}

void Tcheck_head::ScanLastDocumentNumbers() {
    BusyCursor busy;
    QString error;
    // The leading :: is needed: inside the class the plain name means this method, which takes no
    // arguments.
    const std::optional<LastNumbers> numbers = ::ScanLastDocumentNumbers(Database1_.db(), &error);
    if (!numbers) {
        prompter().warning(error);
        return;
    }
    showNumbers(*numbers);
}

void Tcheck_head::Button2Click() {
    BusyCursor busy;
    QString error;
    // Without a counter row there is nothing to set; saying "done" would be untrue.
    const bool ready = Database1_.ensure() && queId_.isValid();
    const std::optional<LastNumbers> written =
        ready ? RewriteCounters(Database1_.db(), {.queId = queId_, .service = ServiceCounters::Zero}, &error)
              : std::nullopt;
    if (!written) {
        SayThaiOrEnglish("Cannot process... ไม่สามารถดำเนินการได้...", "Error..  Cannot process...");
        return;
    }
    // The boxes take the numbers the rewrite returned, without a second scan.
    showNumbers(*written);
    SayThaiOrEnglish("ปรับฐานข้อมูลแล้ว...", "Command Process...");
}

void Tcheck_head::Button1Click() {
    close();
}

// The Exit button arrives here too, through close(), so the connection is closed whichever way the
// window is left.
void Tcheck_head::closeEvent(QCloseEvent *e) {
    Database1_.close();
    e->accept();
}
