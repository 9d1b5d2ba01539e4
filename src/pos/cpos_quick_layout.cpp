// The quick sale window's body: its panels and pages as designed, the captions of the three screen
// languages, the grids' columns and the window's fit on a small screen.

#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "ui/radiogroup.h"

#include <QAbstractProxyModel>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace cglobal;

namespace {

const char *const kLoading = "กำลัง Load ข้อมูล ...";

template <typename T> T *make(QWidget *parent, const char *name, const QString &text = QString()) {
    T *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QLabel, T> || std::is_base_of_v<QPushButton, T>) {
        if (!text.isEmpty())
            w->setText(text);
    }
    return w;
}

QFrame *panel(QWidget *parent, const char *name, int x, int y, int w, int h) {
    auto *p = make<QFrame>(parent, name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setGeometry(x, y, w, h);
    return p;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h = 22) {
    auto *l = make<QLabel>(parent, name, text);
    l->setGeometry(x, y, w, h);
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, int x, int y, int w, int h = 26) {
    auto *e = make<QLineEdit>(parent, name);
    e->setGeometry(x, y, w, h);
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h = 30) {
    auto *b = make<QPushButton>(parent, name, text);
    b->setGeometry(x, y, w, h);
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

void setText(QWidget *w, const QString &text) {
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(text);
}

} // namespace

void Tpos_quick::buildBody() {
    // The design is one fixed page; on a screen too small for it the window scrolls instead of
    // leaving its lower buttons off the screen.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BodyScroll = make<QScrollArea>(this, "BodyScroll");
    BodyScroll->setFrameShape(QFrame::NoFrame);
    BodyScroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(BodyScroll);
    Body = make<QWidget>(nullptr, "Body");
    Body->setFixedSize(DesignSize);
    BodyScroll->setWidget(Body);

    buildTopPanel();
    PageControl1 = make<QStackedWidget>(Body, "PageControl1");
    PageControl1->setGeometry(0, 112, 785, 600);
    main = make<QWidget>(PageControl1, "main");
    find_product = make<QWidget>(PageControl1, "find_product");
    find_cust = make<QWidget>(PageControl1, "find_cust");
    print = make<QWidget>(PageControl1, "print");
    cash = make<QWidget>(PageControl1, "cash");
    idle = make<QWidget>(PageControl1, "idle");
    for (QWidget *page : {main, find_product, find_cust, print, cash, idle})
        PageControl1->addWidget(page);
    label(idle, "Label3", QString::fromUtf8(kLoading), 20, 20, 400, 30);
    buildMainPage();
    buildTotalsPanel();
    buildSearchPages();
    buildPrintAndCashPages();
    buildPaymentParts();

    Panel11 = panel(Body, "Panel11", 5, 4, 785, 104);
    label(Panel11, "Label42", QString::fromUtf8(kLoading), 20, 36, 600, 30);
}

void Tpos_quick::fitInto(const QRect &available) {
    const QSize frame = frameGeometry().size() - size();
    const QSize room(available.width() - frame.width(), available.height() - frame.height());
    // A scroll bar needed one way takes room the other way, which the window adds where it can.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize wanted = DesignSize;
    if (wanted.height() > room.height())
        wanted.rwidth() += bar;
    if (wanted.width() > room.width())
        wanted.rheight() += bar;
    setMaximumSize(wanted);
    resize(wanted.boundedTo(room));
    // The designed place, near the top left corner, as far as the screen allows.
    const int x =
        std::max(available.left(), std::min(available.left() + 1, available.right() + 1 - frameGeometry().width()));
    const int y =
        std::max(available.top(), std::min(available.top() + 3, available.bottom() + 1 - frameGeometry().height()));
    move(x, y);
}

void Tpos_quick::fitToScreen() {
    if (const QScreen *s = screen())
        fitInto(s->availableGeometry());
}

void Tpos_quick::buildTopPanel() {
    Panel1 = panel(Body, "Panel1", 0, 0, 1012, 110);
    Label5 = label(Panel1, "Label5", QStringLiteral("รหัสลูกค้า"), 8, 8, 90);
    Edit1 = edit(Panel1, "Edit1", 100, 6, 150);
    Edit2 = edit(Panel1, "Edit2", 256, 6, 330);
    Label4 = label(Panel1, "Label4", QStringLiteral("ที่อยู่"), 8, 40, 90);
    Edit3 = edit(Panel1, "Edit3", 100, 38, 486);
    Edit8 = edit(Panel1, "Edit8", 100, 70, 486);
    Button22 = button(Panel1, "Button22", QStringLiteral("เงินสด"), 592, 6, 90);
    Button4 = button(Panel1, "Button4", QStringLiteral("F5 ค้นหา"), 592, 38, 90);
    Button1 = button(Panel1, "Button1", QStringLiteral("&Print พิมพ์"), 592, 70, 90);
    Button14 = button(Panel1, "Button14", QStringLiteral("ESC ลบบิล"), 688, 70, 96);
    Image21 = label(Panel1, "Image21", QString(), 790, 4, 218, 70);
    Image21->setScaledContents(true);
    Label1 = label(Panel1, "Label1", QStringLiteral("0.00"), 790, 4, 218, 70);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The total is right-aligned on a dark panel: without a margin its last digit touches the edge.
    Label1->setContentsMargins(0, 0, 12, 0);
    QFont big = Label1->font();
    big.setPointSize(28);
    big.setBold(true);
    Label1->setFont(big);
    Label17 = label(Panel1, "Label17", QStringLiteral("# 0"), 688, 6, 96);
    Label23 = label(Panel1, "Label23", QString(), 790, 80, 150);
    Image22 = label(Panel1, "Image22", QStringLiteral("F1"), 688, 38, 40, 26);
    Shape1 = make<QFrame>(Panel1, "Shape1");
    Shape1->setGeometry(944, 80, 60, 24);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setVisible(false);
}

void Tpos_quick::buildMainPage() {
    DBGrid1 = grid(main, "DBGrid1", 0, 0, 785, 300);
    Panel4 = panel(main, "Panel4", 0, 302, 785, 70);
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

    PageControl2 = make<QTabWidget>(main, "PageControl2");
    PageControl2->setGeometry(0, 374, 640, 224);
    TabSheet1 = make<QWidget>(PageControl2, "TabSheet1");
    PageControl2->addTab(TabSheet1, QStringLiteral("1 (F6)"));

    Button10 = button(main, "Button10", QStringLiteral("F12 จบการขาย"), 646, 374, 136, 40);
    Button15 = button(main, "Button15", QStringLiteral("F4 ส่วนลด %"), 646, 418, 136);
    Button7 = button(main, "Button7", QStringLiteral("F3 ส่วนลด บาท"), 646, 452, 136);
    Button16 = button(main, "Button16", QStringLiteral("ลบรายการ"), 646, 486, 136);
    Image23 = label(main, "Image23", QStringLiteral("▲"), 646, 522, 40, 30);
    Image24 = label(main, "Image24", QStringLiteral("▼"), 690, 522, 40, 30);

    Panel2 = panel(main, "Panel2", 200, 120, 300, 80);
    Label41 = label(Panel2, "Label41", QStringLiteral("ส่วนลด"), 10, 10, 80);
    Edit11 = edit(Panel2, "Edit11", 90, 8, 100);
    Label31 = label(Panel2, "Label31", QStringLiteral("%"), 200, 10, 30);
    Panel2->setVisible(false);
    Panel6 = panel(main, "Panel6", 200, 120, 300, 80);
    Label10 = label(Panel6, "Label10", QStringLiteral("ส่วนลด"), 10, 10, 80);
    DBEdit1 = edit(Panel6, "DBEdit1", 90, 8, 100);
    Label9 = label(Panel6, "Label9", QStringLiteral("บาท"), 200, 10, 40);
    Panel6->setVisible(false);
}

void Tpos_quick::buildTotalsPanel() {
    Panel8 = panel(Body, "Panel8", 788, 112, 222, 600);
    Label38 = label(Panel8, "Label38", QStringLiteral("เครดิต"), 8, 8, 90);
    Label39 = label(Panel8, "Label39", QString(), 100, 8, 110);
    Label36 = label(Panel8, "Label36", QStringLiteral("ครบกำหนด"), 8, 34, 90);
    Label37 = label(Panel8, "Label37", QString(), 100, 34, 110);
    Label24 = label(Panel8, "Label24", QStringLiteral("ส่วนลด บาท"), 8, 70, 100);
    Label11 = label(Panel8, "Label11", QStringLiteral("0.00"), 100, 70, 110);
    Label8 = label(Panel8, "Label8", QStringLiteral("ภาษี"), 8, 100, 90);
    Label14 = label(Panel8, "Label14", QStringLiteral("0.00"), 100, 100, 110);
    Label16 = label(Panel8, "Label16", QStringLiteral("รวมทั้งสิ้น"), 8, 130, 90);
    Label15 = label(Panel8, "Label15", QStringLiteral("0.00"), 100, 130, 110);
    Label18 = label(Panel8, "Label18", QString(), 8, 160, 200);
    // Holds the file name of the product picture for the program's own use; never shown.
    Label21 = label(Panel8, "Label21", QString(), 8, 220, 200);
    Label21->setVisible(false);
    for (QLabel *amount : {Label11, Label14, Label15})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void Tpos_quick::buildSearchPages() {
    Label19 = label(find_product, "Label19", QStringLiteral("ค้นหา"), 8, 8, 60);
    MaskEdit1 = edit(find_product, "MaskEdit1", 70, 6, 250);
    RadioGroup1 = make<RadioGroup>(find_product, "RadioGroup1");
    RadioGroup1->setGeometry(330, 0, 200, 70);
    RadioGroup1->setTitle(QStringLiteral(" ค้นหาตาม "));
    RadioGroup1->setItems({QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า")});
    RadioGroup1->setItemIndex(0);
    Button13 = button(find_product, "Button13", QStringLiteral("Refresh"), 540, 6, 100);
    Button5 = button(find_product, "Button5", QStringLiteral("กลับ / ใช้งาน"), 540, 40, 110);
    Button6 = button(find_product, "Button6", QStringLiteral("ESC ยกเลิก"), 656, 40, 110);
    DBGrid5 = grid(find_product, "DBGrid5", 0, 76, 785, 490);
    ProductNavigator = addNavigator(find_product, "ProductNavigator", DBGrid5);
    setGridCaptions(
        DBGrid5, {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("ยี่ห้อ"), QStringLiteral("ที่เก็บ")});

    Label2 = label(find_cust, "Label2", QStringLiteral("ค้นหา"), 8, 8, 60);
    Edit10 = edit(find_cust, "Edit10", 70, 6, 250);
    RadioGroup2 = make<RadioGroup>(find_cust, "RadioGroup2");
    RadioGroup2->setGeometry(330, 0, 200, 90);
    RadioGroup2->setTitle(QStringLiteral(" ค้นหาตาม "));
    RadioGroup2->setItems({QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("โทร.")});
    RadioGroup2->setItemIndex(0);
    Button9 = button(find_cust, "Button9", QStringLiteral("กลับ / ใช้งาน"), 540, 6, 110);
    Button17 = button(find_cust, "Button17", QStringLiteral("ESC ยกเลิก"), 656, 6, 110);
    DBGrid3 = grid(find_cust, "DBGrid3", 0, 96, 785, 470);
    CustomerNavigator = addNavigator(find_cust, "CustomerNavigator", DBGrid3);
    setGridCaptions(DBGrid3, {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("โทรศัพท์")});
}

void Tpos_quick::buildPrintAndCashPages() {
    Label7 = label(print, "Label7", QStringLiteral("ระหว่างพิมพ์บิล หากมีปัญหา"), 8, 4, 500);
    Label28 = label(print, "Label28", QStringLiteral("สามารถค้นหาและพิมพ์บิลซ้ำได้ที่นี่"), 8, 28, 500);
    Button2 = button(print, "Button2", QStringLiteral("พิมพ์บิล"), 560, 10, 100);
    Button3 = button(print, "Button3", QStringLiteral("ออก"), 666, 10, 100);
    DBGrid2 = grid(print, "DBGrid2", 0, 56, 785, 510);
    BillNavigator = addNavigator(print, "BillNavigator", DBGrid2);

    Label26 = label(cash, "Label26", QStringLiteral("รับเงิน - ทอนเงิน"), 8, 4, 400, 30);
    Label35 = label(cash, "Label35", QStringLiteral("ยอดเงิน"), 8, 44, 120, 30);
    Label30 = label(cash, "Label30", QStringLiteral("0.00"), 140, 44, 200, 30);
    Label32 = label(cash, "Label32", QStringLiteral("รับเงิน"), 8, 84, 120, 30);
    Label34 = label(cash, "Label34", QStringLiteral("เงินทอน"), 8, 124, 120, 30);
    Label33 = label(cash, "Label33", QStringLiteral("0.00"), 140, 124, 200, 30);
    Button21 = button(cash, "Button21", QStringLiteral("ลบ"), 360, 44, 100, 40);
    Button20 = button(cash, "Button20", QStringLiteral("ตกลง"), 360, 90, 100, 40);
    Button12 = button(cash, "Button12", QStringLiteral("ขอบคุณ"), 360, 136, 100, 40);
    Button11 = button(cash, "Button11", QStringLiteral("ออก"), 360, 182, 100, 40);
    RadioGroup3 = make<RadioGroup>(cash, "RadioGroup3");
    RadioGroup3->setGeometry(480, 44, 280, 110);
}

void Tpos_quick::setGridCaptions(QTableView *g, const QStringList &captions) {
    GridCaptions[g] = captions;
    applyGridCaptions(g);
}

void Tpos_quick::applyGridCaptions(QTableView *g) {
    QAbstractItemModel *model = g->model();
    // A proxy maps header sections through its rows, which an empty bill does not have.
    if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    if (!model)
        return;
    const QStringList captions = GridCaptions.value(g);
    for (int c = 0; c < captions.size() && c < model->columnCount(); ++c) {
        if (!captions.at(c).isNull())
            model->setHeaderData(c, Qt::Horizontal, captions.at(c));
    }
}

void Tpos_quick::ApplyLanguageCaptions() {
    // Creation-time captions: the cash button, the amount column of the sale grid and the currency
    // list of the cash page in Thai (the other languages rebuild the list at every activation).
    QStringList lineCaptions = GridCaptions.value(DBGrid1);
    if (lineCaptions.isEmpty())
        lineCaptions = {QString(),
                        QString(),
                        QStringLiteral("ชื่อสินค้า"),
                        QStringLiteral("จำนวน"),
                        QStringLiteral("หน่วย"),
                        QStringLiteral("ราคา/หน่วย"),
                        QString(),
                        QStringLiteral("เป็นเงิน"),
                        QString()};
    if (Language == QLatin1String("1")) {
        Button22->setText(QStringLiteral("Cash"));
        lineCaptions[7] = QStringLiteral("Price");
    } else if (Language == QLatin1String("2")) {
        Button22->setText(QStringLiteral("ສົດ"));
        lineCaptions[7] = QStringLiteral("ເປັນເງິນ");
    } else if (Language == QLatin1String("0")) {
        RadioGroup3->setTitle(QStringLiteral("ใช้อัตราแลกเปลี่ยนเงินตรา"));
        RadioGroup3->setItems({QStringLiteral("ไทย (บาท)"), QStringLiteral("US (Dollar)"), QStringLiteral("ລາວ (ກີບ)")});
        RadioGroup3->setItemIndex(-1);
    }
    setGridCaptions(DBGrid1, lineCaptions);
}

void Tpos_quick::ApplyActivationCaptions() {
    const bool english = Language == QLatin1String("1");
    if (!english && Language != QLatin1String("2"))
        return;
    struct Row {
        QWidget *w;
        const char *en;
        const char *lo;
    };
    const Row rows[] = {
        {Label5, "Customer No", "ລະຫັດລູກຄ້າ"},
        {Label4, "Address", "ທີ່ຍຼ່"},
        {Label20, "Product No", "ລະຫັດສິນຄ້າ"},
        {Label6, "F9 Qty", "F9 Qty"},
        {Label40, "F11 Discount %", "F11 Discount %"},
        {Button4, "F5 Search", "F5 Search"},
        {Button1, "&Print Bill", "&Print Bill"},
        {Button14, "ESC Delete Bill", "ESC Delete Bill"},
        {Button8, "F8 Search", "F8 Search"},
        {Button16, "Delete", "Delete"},
        {Button7, "F3 Discount Bath", "F3 ສ່ວນຫລຸດ ກີບ"},
        {Button15, "F3 Discount %", "F3 ສ່ວນຫລຸດ %"},
        {Button10, "F12 Post Bill", "F12 Post Bill"},
        {Label10, "Discount", "ສ່ວນຫລຸດ"},
        {Label9, "Bath", "ກີບ"},
        {Label41, "Discount", "ສ່ວນຫລຸດ"},
        {Label31, "%", "%"},
        {Label38, "Credit", "ກຳຫນດຂາຍ"},
        {Label36, "Due Date", "ວັນຄຮບກຳຫນດ"},
        {Label8, "Tax", "Tax"},
        {Label24, "Discount Bath", "ສ່ວນຫລຸດ ກີບ"},
        {Label16, "Grand Total", "Grand Total"},
        {Button17, "Cancel / Back", "Cancel / Back"},
        {Button6, "Cancel / Back", "Cancel / Back"},
        {Button9, "Back / Use", "Back / Use"},
        {Button5, "Back / Use", "Back / Use"},
        {Label2, "Search", "Search"},
        {Label19, "Search", "Search"},
        {RadioGroup2, " Search By ", " Search By "},
        {Button13, "Refresh", "Refresh"},
        {RadioGroup1, " Search By ", " Search By "},
        {Label7, "During print bill if has a problem ", "During print bill if has a problem "},
        {Label28, "You can Search and Print bill again here.", "You can Search and Print bill again here."},
        {Button3, "Exit", "Exit"},
        {Button11, "Exit", "Exit"},
        {Button2, "Print Bill", "Print Bill"},
        {Label26, "CASH - CHANGE US Dollar", "รับเงิน - ทอนเงิน(ກີບ)"},
        {Label35, "Total", "Total"},
        {Label32, "Cash", "Cash"},
        {Label34, "Change", "Change"},
        {Button21, "Delete", "Delete"},
        {Button20, "Enter", "Enter"},
        {Button12, "Thank you", "Thank you"},
    };
    for (const Row &r : rows)
        setText(r.w, QString::fromUtf8(english ? r.en : r.lo));

    auto pick = [english](const char *en, const char *lo) { return QString::fromUtf8(english ? en : lo); };
    QStringList lineCaptions = GridCaptions.value(DBGrid1);
    lineCaptions[2] = pick("Product Name", "ຊື່ສິນຄ້າ");
    lineCaptions[3] = QStringLiteral("Qty");
    lineCaptions[4] = pick("Unit", "ຫົວຫນ່ວຍ");
    lineCaptions[5] = pick("Unit Price", "ລາຄາ/ຫນ່ວຍ");
    setGridCaptions(DBGrid1, lineCaptions);
    QStringList custCaptions = GridCaptions.value(DBGrid3);
    custCaptions[0] = pick("Customer No", "ລະຫັດລູກຄ້າ");
    custCaptions[1] = pick("Customer Name", "ຊື່ລູກຄ້າ");
    custCaptions[2] = pick("Telephone", "ໂທ.");
    setGridCaptions(DBGrid3, custCaptions);
    QStringList productCaptions = GridCaptions.value(DBGrid5);
    productCaptions[0] = pick("Product No", "ລະຫັດສິນຄ້າ");
    productCaptions[1] = pick("Product Name", "ຊື່ສິນຄ້າ");
    setGridCaptions(DBGrid5, productCaptions);
    QStringList billCaptions = {pick("Bill No", "ເລກບຶນ"), pick("Bill Date", "ວັນທີ່ບຶນ"), pick("Customer Name", "ຊື່ລູກຄ້າ"),
                                QStringLiteral("Grand Total")};
    setGridCaptions(DBGrid2, billCaptions);

    // Rebuilding the items keeps the chosen search order; only the currency is left unchosen.
    RadioGroup2->setItems({pick("Customer No", "ລະຫັດລູກຄ້າ"), pick("Customer Name", "ຊື່ລູກຄ້າ"), QStringLiteral("Tel.")});
    RadioGroup1->setItems({pick("Product No", "ລະຫັດສິນຄ້າ"), pick("Product Name", "ຊື່ສິນຄ້າ")});
    if (english) {
        RadioGroup3->setTitle(QStringLiteral(" Use Money Exchance  "));
        RadioGroup3->setItems(
            {QStringLiteral("US Dollar"), QStringLiteral("Thai Baht"), QStringLiteral("Lak ລາວ (ກີບ)")});
    } else {
        RadioGroup3->setTitle(QStringLiteral("   "));
        RadioGroup3->setItems(
            {QStringLiteral("LAK ລາວ (กีบ)"), QStringLiteral("Thai Baht"), QStringLiteral("US Dollar")});
    }
    RadioGroup3->setItemIndex(-1);
}

// ---- Grid columns and navigators ------------------------------------------------------------

namespace {

int firstShownColumn(const QTableView *g) {
    for (int c = 0; g->model() && c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            return c;
    return 0;
}

// As wide as the widest of the caption and the given texts, with the margins a cell draws.
int widthFor(const QTableView *g, int column, const QStringList &texts) {
    int width = g->horizontalHeader()->sectionSizeHint(column);
    for (const QString &t : texts)
        width = std::max(width, g->fontMetrics().horizontalAdvance(t) + 16);
    return width;
}

} // namespace

void Tpos_quick::fitGridColumns(QTableView *g, int nameColumn) {
    const int columns = g->model() ? g->model()->columnCount() : 0;
    QHeaderView *header = g->horizontalHeader();
    for (int c = 0; c < columns; ++c) {
        header->setSectionResizeMode(c, c == nameColumn ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (c != nameColumn && !g->isColumnHidden(c))
            g->resizeColumnToContents(c);
    }
}

// The bill list reads its rows only as they are shown, so its widths come from the forms of its values
// (numbers of the series, dates as stored, amounts as shown) rather than from every row.
void Tpos_quick::sizeBillListColumns() {
    QHeaderView *header = DBGrid2->horizontalHeader();
    const int rows = TB_master->rowCount();
    const QAbstractItemModel *shown = DBGrid2->model();
    const auto newest = [&](int column) {
        return rows > 0 ? shown->index(rows - 1, column).data().toString() : QString();
    };
    const int widths[] = {widthFor(DBGrid2, 0, {newest(0), QStringLiteral("WWWW0000000")}),
                          widthFor(DBGrid2, 1, {QStringLiteral("00/00/0000"), newest(1)}), 0,
                          widthFor(DBGrid2, 3, {QStringLiteral("0,000,000.00"), newest(3)})};
    for (int c = 0; c < TB_master->columnCount(); ++c) {
        header->setSectionResizeMode(c, c == 2 ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (c < 4 && c != 2)
            header->resizeSection(c, widths[c]);
    }
}

QWidget *Tpos_quick::addNavigator(QWidget *page, const char *name, QTableView *g) {
    auto *navigator = make<QWidget>(page, name);
    navigator->setGeometry(0, 570, 4 * 40, 28);
    const char *const names[] = {"nbFirst", "nbPrior", "nbNext", "nbLast"};
    const char *const arrows[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = button(navigator, names[i], QLatin1String(arrows[i]), i * 40, 0, 38, 28);
        // The search box or the list keeps the focus, so Enter and ESC still act on the page.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [g, i] {
            const int rows = g->model() ? g->model()->rowCount() : 0;
            if (rows == 0)
                return;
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
    return navigator;
}
