/*
 * Builds the pages of a sale window at fixed design coordinates from the small helpers in
 * saleform, and holds the behaviour that belongs to each page. The window helpers put the
 * design-sized body into a scroll area and fit the window to the screen. On the search pages a
 * typed text becomes a selected row: the product page asks its model for the row, while the
 * customer page scans the rows already loaded. On the cash page each change of the cash text drops
 * the CashEnough flag, whether it came from typing, a money picture or the clear button.
 */
#include "pos/salepages.h"

#include "ui/windowsupport.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "pos/productlistmodel.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace saleform {

QFrame *panel(QWidget *parent, const char *name, int x, int y, int w, int h) {
    auto *p = make<QFrame>(parent, name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setGeometry(x, y, w, h);
    return p;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h) {
    auto *l = make<QLabel>(parent, name);
    l->setText(text);
    l->setGeometry(x, y, w, h);
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, int x, int y, int w, int h) {
    auto *e = make<QLineEdit>(parent, name);
    e->setGeometry(x, y, w, h);
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h) {
    auto *b = make<QPushButton>(parent, name);
    b->setText(text);
    b->setGeometry(x, y, w, h);
    // In a dialog Qt makes push buttons auto-default, so Enter typed in an edit box could press
    // one of them. A button that should react to Enter has to switch this on again, as CashPage
    // does for two of its own.
    b->setAutoDefault(false);
    return b;
}

QTableView *grid(QWidget *parent, const char *name, int x, int y, int w, int h) {
    auto *g = make<QTableView>(parent, name);
    g->setGeometry(x, y, w, h);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// Picks the setter by the widget's real type. Any other type, a line edit for example, and a null
// pointer are passed over without a message.
void setText(QWidget *w, const QString &text) {
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(text);
}

int currentRow(const QTableView *grid) {
    const QModelIndex current = grid->currentIndex();
    if (current.isValid())
        return current.row();
    // Without a current cell the first row stands in for it; -1 is returned just for a grid with
    // no model or no rows, and cell answers that with an empty string.
    return grid->model() && grid->model()->rowCount() > 0 ? 0 : -1;
}

QString cell(const QTableView *grid, int row, int column) {
    if (row < 0 || !grid->model())
        return QString();
    return grid->model()->index(row, column).data().toString();
}

// Scans from the top and selects the first match. An empty text matches the first row, since every
// string starts with it; when nothing matches, the selection stays where it was.
void locate(QTableView *grid, int column, const QString &text, Qt::CaseSensitivity cs) {
    const QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, column).data().toString().startsWith(text, cs)) {
            grid->selectRow(row);
            return;
        }
    }
}

void focusAndSelect(QLineEdit *box) {
    box->setFocus();
    box->selectAll();
}

void setChoiceItems(RadioGroup *group, const QStringList &items) {
    if (group->count() == items.size())
        group->setItemTexts(items);
    else
        group->setItems(items);
}

// Serves an event filter on widgets without a clicked signal, such as labels. Releasing the button
// outside the widget does not count, so a press can be called off by dragging away.
bool isClick(QObject *watched, QEvent *e) {
    if (e->type() != QEvent::MouseButtonRelease)
        return false;
    // The cast is unchecked: the filter must be installed on widgets only.
    auto *w = static_cast<QWidget *>(watched);
    const auto *m = static_cast<QMouseEvent *>(e);
    return m->button() == Qt::LeftButton && w->isEnabled() && w->rect().contains(m->position().toPoint());
}

QWidget *scrollingBody(QWidget *window, const QSize &design) {
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = make<QScrollArea>(window, "BodyScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroll);
    // Made without a parent because setWidget hands it to the scroll area, which then owns it. The
    // scroll area does not resize its widget by default, so the body keeps its design size and
    // bars appear when the window is smaller.
    auto *body = make<QWidget>(nullptr, "Body");
    body->setFixedSize(design);
    scroll->setWidget(body);
    return body;
}

void fitInto(QWidget *window, const QSize &design, const QRect &available) {
    // Outer size less inner size gives what the title bar and borders take, so room is the largest
    // inner size that still fits on the screen.
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room(available.width() - frame.width(), available.height() - frame.height());
    // A scroll bar needed one way takes room the other way, which the window adds where it can.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize wanted = design;
    if (wanted.height() > room.height())
        wanted.rwidth() += bar;
    // Tests the width after the first step may have widened it. With a design width of 1360, room
    // for 1366 and a bar of 17, a body that is too high needs 1377, so a horizontal bar appears as
    // well and the height grows by 17.
    if (wanted.width() > room.width())
        wanted.rheight() += bar;
    // The upper limit is the design plus any scroll bars, so enlarging the window never opens
    // empty space around the body. The resize then cuts this size down to the room there is.
    window->setMaximumSize(wanted);
    window->resize(wanted.boundedTo(room));
    window->move(FramePlacement(available, DesignPlace, window->frameGeometry().size()));
}

void fitGridColumns(QTableView *g, int nameColumn) {
    // The shared fitting, measured on the first rows only: a product list may hold tens of thousands.
    if (g->model())
        FitListColumns(g, nameColumn, 200);
}

// The captions are remembered per grid so that apply can be run again later. That is needed after
// ProductListModel::clear, for one, which puts the plain column names back.
void GridCaptionBook::set(QTableView *g, const QStringList &captions) {
    captions_[g] = captions;
    apply(g);
}

void GridCaptionBook::apply(QTableView *g) const {
    QAbstractItemModel *model = g->model();
    // A proxy maps header sections through its rows, which an empty bill does not have.
    if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    if (!model)
        return;
    const QStringList captions = captions_.value(g);
    for (int c = 0; c < captions.size() && c < model->columnCount(); ++c) {
        // A null caption leaves the model's own text for that column, while an empty but non-null
        // one blanks it. The loop ends at the shorter of the caption list and the columns.
        if (!captions.at(c).isNull())
            model->setHeaderData(c, Qt::Horizontal, captions.at(c));
    }
}

namespace {

// QTableView does not scroll to a cell in a hidden column, so the navigator needs a visible one to
// aim at. With no model, or with every column hidden, it falls back to column 0.
int firstShownColumn(const QTableView *g) {
    for (int c = 0; g->model() && c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            return c;
    return 0;
}

} // namespace

QWidget *navigator(QWidget *page, const char *name, QTableView *g) {
    auto *nav = make<QWidget>(page, name);
    // The grids of the three pages that use this end at 566, so the buttons at 570 sit just below
    // them. A grid made taller must move this too.
    nav->setGeometry(0, 570, 4 * 40, 28);
    const char *const names[] = {"nbFirst", "nbPrior", "nbNext", "nbLast"};
    const char *const arrows[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = button(nav, names[i], QLatin1String(arrows[i]), i * 40, 0, 38, 28);
        // The search box or the list keeps the focus, so Enter and ESC still act on the page.
        b->setFocusPolicy(Qt::NoFocus);
        // nav is the context object, so the connection ends with it. The grid pointer is captured
        // as it is, so the grid must live as long as the buttons; here both are children of the
        // same page.
        QObject::connect(b, &QPushButton::clicked, nav, [g, i] {
            const int rows = g->model() ? g->model()->rowCount() : 0;
            if (rows == 0)
                return;
            // With no current row, counting starts at the last one: in a list of 5, Prior goes to
            // index 3 and Next stays on 4.
            const int current = g->currentIndex().isValid() ? g->currentIndex().row() : rows - 1;
            const int target = i == 0   ? 0
                               : i == 1 ? std::max(0, current - 1)
                               : i == 2 ? std::min(rows - 1, current + 1)
                                        : rows - 1;
            const QModelIndex to = g->model()->index(target, firstShownColumn(g));
            g->setCurrentIndex(to);
            g->scrollTo(to);
        });
    }
    return nav;
}

} // namespace saleform

using namespace saleform;

// The parts are stacked in design pixels: the grid ends at 300, the entry panel runs from 302 to
// 372 and the tab pages from 374 to 598. Changing one height means moving what is below it.
LineEntryPage::LineEntryPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("main"));
    DBGrid1 = grid(this, "DBGrid1", 0, 0, 785, 300);
    Panel4 = panel(this, "Panel4", 0, 302, 785, 70);
    Label20 = label(Panel4, "Label20", QStringLiteral("รหัสสินค้า"), 8, 4, 180);
    Edit4 = edit(Panel4, "Edit4", 8, 30, 200);
    Label6 = label(Panel4, "Label6", QStringLiteral("F9, * จำนวน"), 216, 4, 110);
    Edit5 = edit(Panel4, "Edit5", 216, 30, 110);
    Label40 = label(Panel4, "Label40", QStringLiteral("F11, - ส่วนลด %"), 334, 4, 120);
    Edit7 = edit(Panel4, "Edit7", 334, 30, 110);
    Button8 = button(Panel4, "Button8", QStringLiteral("F8 ค้นหา"), 452, 28, 90);
    Label27 = label(Panel4, "Label27", QStringLiteral("F1"), 548, 32, 24);
    Edit9 = edit(Panel4, "Edit9", 576, 30, 120);
    Edit9->setVisible(false);
    Image500 = label(Panel4, "Image500", QString(), 700, 4, 80, 62);
    Image500->setScaledContents(true);

    PageControl2 = make<QTabWidget>(this, "PageControl2");
    PageControl2->setGeometry(0, 374, 640, 224);

    Button10 = button(this, "Button10", QStringLiteral("F12 จบการขาย"), 646, 374, 136, 40);
    Button15 = button(this, "Button15", QStringLiteral("F4 ส่วนลด %"), 646, 418, 136);
    Button7 = button(this, "Button7", QStringLiteral("F3 ส่วนลด บาท"), 646, 452, 136);
    Button16 = button(this, "Button16", QStringLiteral("ลบรายการ"), 646, 486, 136);
    Image23 = label(this, "Image23", QStringLiteral("▲"), 646, 522, 40, 30);
    Image24 = label(this, "Image24", QStringLiteral("▼"), 690, 522, 40, 30);

    // Panel2, for the percentage, and Panel6, for the baht amount, take the same rectangle over
    // the grid. Both start hidden, and showing the two together would put one on top of the other.
    Panel2 = panel(this, "Panel2", 200, 120, 300, 80);
    Label41 = label(Panel2, "Label41", QStringLiteral("ส่วนลด"), 10, 10, 80);
    Edit11 = edit(Panel2, "Edit11", 90, 8, 100);
    Label31 = label(Panel2, "Label31", QStringLiteral("%"), 200, 10, 30);
    Panel2->setVisible(false);
    Panel6 = panel(this, "Panel6", 200, 120, 300, 80);
    Label10 = label(Panel6, "Label10", QStringLiteral("ส่วนลด"), 10, 10, 80);
    DBEdit1 = edit(Panel6, "DBEdit1", 90, 8, 100);
    Label9 = label(Panel6, "Label9", QStringLiteral("บาท"), 200, 10, 40);
    Panel6->setVisible(false);
}

// The buttons are plain labels, which have no clicked signal, so whoever takes the returned list
// has to watch their mouse events. The list keeps the order of the names given. columns must be at
// least 1, because the placing divides by it.
QList<QLabel *> LineEntryPage::addPictureButtonPage(const char *name, const QString &tab, const QStringList &buttons,
                                                    int columns) {
    auto *sheet = make<QWidget>(PageControl2, name);
    PageControl2->addTab(sheet, tab);
    constexpr int width = 88, height = 46, gap = 3;
    QList<QLabel *> out;
    for (int i = 0; i < buttons.size(); ++i) {
        auto *b = new QLabel(sheet);
        b->setObjectName(buttons.at(i));
        // Each cell is 91 wide and 49 high, gap included. With 7 columns, button 9 falls in column
        // 2 of row 1, at x 185 and y 52.
        b->setGeometry(gap + (i % columns) * (width + gap), gap + (i / columns) * (height + gap), width, height);
        b->setFrameShape(QFrame::Panel);
        b->setFrameShadow(QFrame::Raised);
        b->setScaledContents(true);
        b->setCursor(Qt::PointingHandCursor);
        out << b;
    }
    return out;
}

SaleTotalsPanel::SaleTotalsPanel(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel8"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setGeometry(788, 112, 222, 600);
    Label38 = label(this, "Label38", QStringLiteral("เครดิต"), 8, 8, 90);
    Label39 = label(this, "Label39", QString(), 100, 8, 110);
    Label36 = label(this, "Label36", QStringLiteral("ครบกำหนด"), 8, 34, 90);
    Label37 = label(this, "Label37", QString(), 100, 34, 110);
    Label24 = label(this, "Label24", QStringLiteral("ส่วนลด บาท"), 8, 70, 100);
    Label11 = label(this, "Label11", QStringLiteral("0.00"), 100, 70, 110);
    Label8 = label(this, "Label8", QStringLiteral("ภาษี"), 8, 100, 90);
    Label14 = label(this, "Label14", QStringLiteral("0.00"), 100, 100, 110);
    Label16 = label(this, "Label16", QStringLiteral("รวมทั้งสิ้น"), 8, 130, 90);
    Label15 = label(this, "Label15", QStringLiteral("0.00"), 100, 130, 110);
    Label18 = label(this, "Label18", QString(), 8, 160, 200);
    Label21 = label(this, "Label21", QString(), 8, 220, 200);
    Label21->setVisible(false);
    // Right alignment keeps the decimal points of the three amounts under one another.
    for (QLabel *amount : {Label11, Label14, Label15})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

ProductSearchPage::ProductSearchPage(QWidget *parent, bool withNavigator) : QWidget(parent) {
    setObjectName(QStringLiteral("find_product"));
    Label19 = label(this, "Label19", QStringLiteral("ค้นหา"), 8, 8, 60);
    MaskEdit1 = edit(this, "MaskEdit1", 70, 6, 250);
    // locateTyped reads the item number: 1 searches by name, so the code has to stay first and the
    // name second.
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral(" ค้นหาตาม "),
                                 {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า")}, this);
    RadioGroup1->setGeometry(330, 0, 200, 70);
    RadioGroup1->setItemIndex(0);
    Button13 = button(this, "Button13", QStringLiteral("Refresh"), 540, 6, 100);
    Button5 = button(this, "Button5", QStringLiteral("กลับ / ใช้งาน"), 540, 40, 110);
    Button6 = button(this, "Button6", QStringLiteral("ESC ยกเลิก"), 656, 40, 110);
    DBGrid5 = grid(this, "DBGrid5", 0, 76, 785, 490);
    if (withNavigator)
        ProductNavigator = navigator(this, "ProductNavigator", DBGrid5);
    Image35 = make<QLabel>(this, "Image35");
    Image35->setGeometry(680, 0, 100, 36);
    Image35->setScaledContents(true);
    SearchModeLabel = make<QLabel>(this, "SearchModeLabel");
    SearchModeLabel->setGeometry(70, 36, 250, 22);
}

CustomerSearchPage::CustomerSearchPage(QWidget *parent, bool withNavigator) : QWidget(parent) {
    setObjectName(QStringLiteral("find_cust"));
    Label2 = label(this, "Label2", QStringLiteral("ค้นหา"), 8, 8, 60);
    Edit10 = edit(this, "Edit10", 70, 6, 250);
    // The items follow the columns of ReadSaleCustomerList (code, name, telephone), because
    // searchColumn uses the item number directly as the grid column.
    RadioGroup2 = new RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral(" ค้นหาตาม "),
                                 {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("โทร.")}, this);
    RadioGroup2->setGeometry(330, 0, 200, 90);
    RadioGroup2->setItemIndex(0);
    Button9 = button(this, "Button9", QStringLiteral("กลับ / ใช้งาน"), 540, 6, 110);
    Button17 = button(this, "Button17", QStringLiteral("ESC ยกเลิก"), 656, 6, 110);
    DBGrid3 = grid(this, "DBGrid3", 0, 96, 785, 470);
    if (withNavigator)
        CustomerNavigator = navigator(this, "CustomerNavigator", DBGrid3);
}

ReprintPage::ReprintPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("print"));
    Label7 = label(this, "Label7", QStringLiteral("ระหว่างพิมพ์บิล หากมีปัญหา"), 8, 4, 500);
    Label28 = label(this, "Label28", QStringLiteral("สามารถค้นหาและพิมพ์บิลซ้ำได้ที่นี่"), 8, 28, 500);
    Button2 = button(this, "Button2", QStringLiteral("พิมพ์บิล"), 560, 10, 100);
    Button3 = button(this, "Button3", QStringLiteral("ออก"), 666, 10, 100);
    DBGrid2 = grid(this, "DBGrid2", 0, 56, 785, 510);
    BillNavigator = navigator(this, "BillNavigator", DBGrid2);
}

CashPage::CashPage(QWidget *parent, bool withCurrency) : QWidget(parent) {
    setObjectName(QStringLiteral("cash"));
    Label26 = label(this, "Label26", QStringLiteral("รับเงิน - ทอนเงิน"), 8, 4, 400, 30);
    Label35 = label(this, "Label35", QStringLiteral("ยอดเงิน"), 8, 44, 120, 30);
    Label30 = label(this, "Label30", QStringLiteral("0.00"), 140, 44, 200, 30);
    Label32 = label(this, "Label32", QStringLiteral("รับเงิน"), 8, 84, 120, 30);
    Label34 = label(this, "Label34", QStringLiteral("เงินทอน"), 8, 124, 120, 30);
    Label33 = label(this, "Label33", QString(), 140, 124, 200, 30);
    // Made in the order of the key walk, which starts at the cash box where the page opens: its OK beside it,
    // then the currency (two Tabs from the cash box), then the page's other buttons.
    Edit6 = edit(this, "Edit6", 140, 84, 200, 30);
    Button20 = button(this, "Button20", QStringLiteral("ตกลง"), 360, 90, 100, 40);
    if (withCurrency) {
        RadioGroup3 = make<RadioGroup>(this, "RadioGroup3");
        RadioGroup3->setGeometry(480, 44, 280, 110);
    }
    Button21 = button(this, "Button21", QStringLiteral("ลบ"), 360, 44, 100, 40);
    Button12 = button(this, "Button12", QStringLiteral("   ขอบคุณทุกท่านที่ใช้บริการ"), 8, 170, 452, 44);
    Button11 = button(this, "Button11", QStringLiteral("<--- กลับ"), 470, 170, 120, 44);
    // Enter on the focused OK or Thank-you button presses it, as the cashier's keyboard flow expects.
    Button20->setAutoDefault(true);
    Button12->setAutoDefault(true);
    // Whatever changes the cash, the last "enough" no longer holds until the change is worked out again.
    connect(Edit6, &QLineEdit::textChanged, this, [this] { CashEnough = false; });
    // textEdited comes from typing alone, not from setText or clear, so MoneyPictureClick and
    // Button21Click empty the change label themselves.
    connect(Edit6, &QLineEdit::textEdited, this, [this] { Label33->clear(); });
    connect(Button21, &QPushButton::clicked, this, &CashPage::Button21Click);

    // One row ties together the member that receives the button, its object name, what a click
    // adds and its picture file. A further note needs a row here and a member in the class.
    struct Note {
        QPushButton *CashPage::*member;
        const char *name;
        Money value;
        const char *file;
    };
    const Note notes[] = {
        {&CashPage::Image25, "Image25", Money(1000), "1000.jpg"},
        {&CashPage::Image26, "Image26", Money(500), "500.jpg"},
        {&CashPage::Image27, "Image27", Money(100), "100.jpg"},
        {&CashPage::Image28, "Image28", Money(50), "50.jpg"},
        {&CashPage::Image29, "Image29", Money(20), "20.jpg"},
        {&CashPage::Image30, "Image30", Money(10), "10.jpg"},
        {&CashPage::Image31, "Image31", Money(5), "5.jpg"},
        {&CashPage::Image32, "Image32", Money(2), "2.jpg"},
        {&CashPage::Image33, "Image33", Money(1), "1.jpg"},
        {&CashPage::Image34, "Image34", Money::fromRaw(5000), "05.jpg"},
        {&CashPage::Image36, "Image36", Money::fromRaw(2500), "025.jpg"},
    };
    int i = 0;
    for (const Note &n : notes) {
        auto *b = make<QPushButton>(this, n.name);
        // Six buttons to a row: the eighth, with i at 7, lands in column 1 of the second row, at x
        // 136 and y 314.
        b->setGeometry(8 + (i % 6) * 128, 230 + (i / 6) * 84, 120, 76);
        b->setAutoDefault(false);
        // A click on a note leaves the focus in the cash box, and the notes stay out of the Tab
        // walk.
        b->setFocusPolicy(Qt::NoFocus);
        // A picture that is missing or unreadable leaves the value as the button's text.
        QPixmap picture;
        if (picture.load(cglobal::AppFolder + QStringLiteral("pict_money/") + QLatin1String(n.file))) {
            b->setIcon(QIcon(picture));
            b->setIconSize(QSize(112, 68));
        } else {
            b->setText(n.value.toString());
        }
        // The click handler outlives this constructor and its notes array, so it captures a copy
        // of the value.
        const Money value = n.value;
        connect(b, &QPushButton::clicked, this, [this, value] { MoneyPictureClick(value); });
        this->*n.member = b;
        ++i;
    }
}

// Moves the selection by delta rows and stops at either end: with 8 rows, going 5 down from row 6
// gives 11, cut to 7. Without a current row it starts from the last line.
void LineEntryPage::moveLine(int delta) {
    const int rows = DBGrid1->model() ? DBGrid1->model()->rowCount() : 0;
    if (rows == 0)
        return;
    const QModelIndex current = DBGrid1->currentIndex();
    const int from = current.isValid() ? current.row() : rows - 1;
    DBGrid1->selectRow(std::clamp(from + delta, 0, rows - 1));
}

void ProductSearchPage::locateTyped() {
    const bool byName = RadioGroup1->itemIndex() == 1;
    // The list is read a page at a time: the file finds the row.
    auto *list = qobject_cast<ProductListModel *>(DBGrid5->model());
    if (!list)
        return;
    QString error;
    const int row =
        list->locate(byName ? ProductLookupOrder::ByName : ProductLookupOrder::ByCode, MaskEdit1->text(), &error);
    // locate returns -1 both for a failed read and for no match, so the error text is looked at
    // first. No match leaves the selection alone and shows no message.
    if (!error.isEmpty())
        prompter().warning(error);
    else if (row >= 0)
        DBGrid5->selectRow(row);
}

QString ProductSearchPage::showPicture(const QString &code) {
    const QString file = cglobal::AppFolder + QStringLiteral("picture/") + code + QStringLiteral(".jpg");
    QPixmap picture;
    QString shown = file;
    // The empty test keeps a missing code from loading a file named just ".jpg". If temp.jpg
    // cannot be loaded either, the pixmap is null and the label goes blank.
    if (code.isEmpty() || !picture.load(file)) {
        shown = QStringLiteral("ไม่พบรูป ...");
        picture.load(cglobal::AppFolder + QStringLiteral("picture/temp.jpg"));
    }
    Image35->setPixmap(picture);
    return shown;
}

// Resets the stored amounts only; the cash box and the change label keep their text.
void CashPage::resetCash() {
    CashAmount = Money();
    ChangeAmount = Money();
    CashEnough = false;
}

void CashPage::MoneyPictureClick(Money value) {
    // Adds to what the box holds, typed or tapped: 120 and a tap on 50 give 170. An empty box, or
    // text that Money::parse does not accept, counts as zero. The setText below then drops
    // CashEnough through textChanged.
    CashAmount = Money::parse(Edit6->text()).value_or(Money()) + value;
    Edit6->setText(CashAmount.toString());
    Label33->clear();
    Button12->setEnabled(true);
}

void CashPage::Button21Click() {
    CashAmount = Money();
    Label33->clear();
    Edit6->clear();
    Edit6->setFocus();
}

int CustomerSearchPage::searchColumn() const {
    const int item = RadioGroup2->itemIndex();
    // With no item chosen the index is -1, which would not be a valid column, so the code column
    // is taken.
    return item >= 0 && item < 3 ? item : 0;
}

// Letter case is ignored here, unlike in the product search. The scan sees loaded rows only, which
// is enough because ReadSaleCustomerList loads the whole list.
void CustomerSearchPage::locateTyped() {
    locate(DBGrid3, searchColumn(), Edit10->text(), Qt::CaseInsensitive);
}

// Copies the row's value in the searched column into the search box. With no current row the first
// one is taken, and an empty list empties the box.
void CustomerSearchPage::takeCurrentRow() {
    Edit10->setText(cell(DBGrid3, currentRow(DBGrid3), searchColumn()));
}

namespace {

// As wide as the widest of the caption and the given texts, with the margins a cell draws.
int widthFor(const QTableView *g, int column, const QStringList &texts) {
    // Starting from the header's own size hint means short values never cut the caption.
    int width = g->horizontalHeader()->sectionSizeHint(column);
    for (const QString &t : texts)
        width = std::max(width, g->fontMetrics().horizontalAdvance(t) + 16);
    return width;
}

} // namespace

// The bill list reads its rows only as they are shown, so its widths come from the extremes of the
// whole series, which the list reads when it opens: an older bill of a larger amount is never cut.
void ReprintPage::sizeColumns(const QString &number, const QString &date, const QStringList &totals) {
    const QAbstractItemModel *shown = DBGrid2->model();
    if (!shown)
        return;
    QHeaderView *header = DBGrid2->horizontalHeader();
    // Indexed by column number. The 0 only fills the place of column 2, which takes the width left
    // over and is never resized from this array.
    const int widths[] = {widthFor(DBGrid2, 0, {number}), widthFor(DBGrid2, 1, {date}), 0,
                          widthFor(DBGrid2, 3, totals)};
    for (int c = 0; c < shown->columnCount(); ++c) {
        // The mode is set before the resize because a stretched section takes its width from the
        // header, not from resizeSection. Columns past the fourth keep the width they have, as the
        // array has no entry for them.
        header->setSectionResizeMode(c, c == 2 ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (c < 4 && c != 2)
            header->resizeSection(c, widths[c]);
    }
}

// The focus moves before the boxes unlock: leaving the other box locks them both, which would
// otherwise undo the unlocking at once.
void LineEntryPage::FocusQuantity() {
    Edit4->clear();
    // The 1 is selected by the next line, so the first digit typed replaces it and leaving it
    // alone sells one piece. Setting text from code works while the box is still read-only.
    Edit5->setText(QStringLiteral("1"));
    focusAndSelect(Edit5);
    Edit5->setReadOnly(false);
    Edit7->setReadOnly(false);
}

// Keeps the order of FocusQuantity, with the unlocking last. The product code and quantity already
// entered stay, and of the boxes only Edit7 is unlocked.
void LineEntryPage::FocusLineDiscount() {
    focusAndSelect(Edit7);
    Edit7->setReadOnly(false);
}
