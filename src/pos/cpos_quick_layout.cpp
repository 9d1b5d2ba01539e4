// The quick sale window's body: its panels and pages as designed, the captions of the three screen
// languages, the grids' columns and the window's fit on a small screen.

#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "pos/engine/quickbuttons.h"
#include "pos/salepages.h"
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
#include <QTabWidget>
#include <QTableView>

using namespace cglobal;

namespace {

// UTF-8 text, so both places that show it go through QString::fromUtf8: the idle page and Panel11,
// which lies over the customer boxes.
const char *const kLoading = "กำลัง Load ข้อมูล ...";

} // namespace

using namespace saleform;

// Builds from the outside in: the scrolling body, the top panel, the page stack with its pages,
// the totals panel, and only then the pointers, captions and connections that rely on them. A new
// part that reads a page's child through this window's own fields belongs after
// takePagePointers().
void Tpos_quick::buildBody() {
    Body = scrollingBody(this, DesignSize);
    // The scroll area is looked up by object name, so a different name in scrollingBody() would
    // leave BodyScroll null without any error.
    BodyScroll = findChild<QScrollArea *>(QStringLiteral("BodyScroll"));

    buildTopPanel();
    PageControl1 = make<QStackedWidget>(Body, "PageControl1");
    PageControl1->setGeometry(0, 112, 785, 600);
    main = new LineEntryPage(PageControl1);
    find_product = new ProductSearchPage(PageControl1, true);
    find_cust = new CustomerSearchPage(PageControl1, true);
    print = new ReprintPage(PageControl1);
    cash = new CashPage(PageControl1, true);
    idle = make<QWidget>(PageControl1, "idle");
    // The braced list needs one element type, hence the casts to QWidget. A page that is left out
    // here would still be a child of the stack but not one of its pages, so it could not be made
    // current.
    for (QWidget *page :
         {static_cast<QWidget *>(main), static_cast<QWidget *>(find_product), static_cast<QWidget *>(find_cust),
          static_cast<QWidget *>(print), static_cast<QWidget *>(cash), idle})
        PageControl1->addWidget(page);
    label(idle, "Label3", QString::fromUtf8(kLoading), 20, 20, 400, 30);
    Panel8 = new SaleTotalsPanel(Body);
    // Needs the five pages and Panel8 to exist, and must precede the lines below: PageControl2,
    // DBGrid5 and DBGrid3 get their values here.
    takePagePointers();
    QStringList buttons;
    for (int i = 0; i < kQuickButtonCount; ++i)
        buttons << QuickButtonName(i);
    // One picture label is expected back for each name, in the order of the button index, so that
    // QuickButtons[i] belongs to QuickButtonName(i). The copy below checks no bounds: QuickButtons
    // must have room for every label returned.
    const QList<QLabel *> pictures = main->addPictureButtonPage("TabSheet1", QStringLiteral("1 (F6)"), buttons, 7);
    std::copy(pictures.begin(), pictures.end(), QuickButtons.begin());
    // Takes the tab at index 0, which is the page just added only as long as no other tab stands
    // before it.
    TabSheet1 = PageControl2->widget(0);
    // These stored lists are also the base for ApplyActivationCaptions(), which replaces entries
    // by index: the first two of the product grid and all three of the customer grid. Shortening a
    // list here would make those indexes run past its end.
    setGridCaptions(
        DBGrid5, {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("ยี่ห้อ"), QStringLiteral("ที่เก็บ")});
    setGridCaptions(DBGrid3, {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("โทรศัพท์")});
    connectPaymentParts();

    // Created after Panel1 under the same parent, so it is stacked above it. It spans x 5 to 790
    // (5 + 785), which covers the customer boxes and buttons but leaves the amount, starting at x
    // 790, in view.
    Panel11 = panel(Body, "Panel11", 5, 4, 785, 104);
    label(Panel11, "Label42", QString::fromUtf8(kLoading), 20, 36, 600, 30);
}

// The window's sale steps read the pages' children by their designer names.
void Tpos_quick::takePagePointers() {
    // Plain pointer copies, taken once. If a page ever created one of these children anew, the
    // field here would go on pointing at the old one until this method ran again.
    DBGrid1 = main->DBGrid1;
    Panel4 = main->Panel4;
    Label20 = main->Label20;
    Edit4 = main->Edit4;
    Label6 = main->Label6;
    Edit5 = main->Edit5;
    Label40 = main->Label40;
    Edit7 = main->Edit7;
    Button8 = main->Button8;
    Edit9 = main->Edit9;
    Label27 = main->Label27;
    Image500 = main->Image500;
    PageControl2 = main->PageControl2;
    Button10 = main->Button10;
    Button15 = main->Button15;
    Button7 = main->Button7;
    Button16 = main->Button16;
    Image23 = main->Image23;
    Image24 = main->Image24;
    Panel2 = main->Panel2;
    Label41 = main->Label41;
    Edit11 = main->Edit11;
    Label31 = main->Label31;
    Panel6 = main->Panel6;
    Label10 = main->Label10;
    Label9 = main->Label9;
    DBEdit1 = main->DBEdit1;

    // Panel8 is a child of Body and not a page of the stack, so changing the page does not by
    // itself hide the totals.
    Label38 = Panel8->Label38;
    Label39 = Panel8->Label39;
    Label36 = Panel8->Label36;
    Label37 = Panel8->Label37;
    Label8 = Panel8->Label8;
    Label16 = Panel8->Label16;
    Label24 = Panel8->Label24;
    Label14 = Panel8->Label14;
    Label15 = Panel8->Label15;
    Label11 = Panel8->Label11;
    Label18 = Panel8->Label18;
    Label21 = Panel8->Label21;

    DBGrid5 = find_product->DBGrid5;
    MaskEdit1 = find_product->MaskEdit1;
    RadioGroup1 = find_product->RadioGroup1;
    Label19 = find_product->Label19;
    Button5 = find_product->Button5;
    Button6 = find_product->Button6;
    Button13 = find_product->Button13;
    ProductNavigator = find_product->ProductNavigator;
    Image35 = find_product->Image35;
    SearchModeLabel = find_product->SearchModeLabel;

    DBGrid3 = find_cust->DBGrid3;
    Edit10 = find_cust->Edit10;
    RadioGroup2 = find_cust->RadioGroup2;
    Label2 = find_cust->Label2;
    Button9 = find_cust->Button9;
    Button17 = find_cust->Button17;
    CustomerNavigator = find_cust->CustomerNavigator;

    DBGrid2 = print->DBGrid2;
    Label7 = print->Label7;
    Label28 = print->Label28;
    Button3 = print->Button3;
    Button2 = print->Button2;
    BillNavigator = print->BillNavigator;

    // Only widgets are copied from the cash page. Its CashEnough flag is set through the cash
    // pointer, because a copied value would not follow later changes.
    Label26 = cash->Label26;
    Label35 = cash->Label35;
    Label30 = cash->Label30;
    Label32 = cash->Label32;
    Label34 = cash->Label34;
    Label33 = cash->Label33;
    Button21 = cash->Button21;
    Button20 = cash->Button20;
    Button12 = cash->Button12;
    Button11 = cash->Button11;
    RadioGroup3 = cash->RadioGroup3;
    Edit6 = cash->Edit6;
    Image25 = cash->Image25;
    Image26 = cash->Image26;
    Image27 = cash->Image27;
    Image28 = cash->Image28;
    Image29 = cash->Image29;
    Image30 = cash->Image30;
    Image31 = cash->Image31;
    Image32 = cash->Image32;
    Image33 = cash->Image33;
    Image34 = cash->Image34;
    Image36 = cash->Image36;
}

// The member hides the helper of the same name, so the namespace has to be written out. Taking the
// rectangle as a parameter lets the window be fitted to an area other than its own screen.
void Tpos_quick::fitInto(const QRect &available) {
    saleform::fitInto(this, DesignSize, available);
}

// availableGeometry() leaves out the space taken by task bars and docks. Without a screen the
// window keeps its present size.
void Tpos_quick::fitToScreen() {
    if (const QScreen *s = screen())
        fitInto(s->availableGeometry());
}

// Rows are 32 pixels apart (y 6, 38, 70). The boxes share the right edge x 586, as 256 + 330 and
// 100 + 486 show, which leaves 6 pixels before the buttons at 592. Keep both sums when resizing a
// box.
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
    // The picture has the same rectangle as Label1 and is created first, so it lies behind the
    // amount. Swapping the two would put the picture over the figures.
    Image21 = label(Panel1, "Image21", QString(), 790, 4, 218, 70);
    Image21->setScaledContents(true);
    Label1 = label(Panel1, "Label1", QStringLiteral("0.00"), 790, 4, 218, 70);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The total is right-aligned on a dark panel: without a margin its last digit touches the edge.
    Label1->setContentsMargins(0, 0, 12, 0);
    // font() is worked on as a copy, so the new size and weight take effect only through
    // setFont().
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
    // Hidden explicitly, since a child widget otherwise appears together with its parent.
    Shape1->setVisible(false);
}

// The captions are kept per grid, which lets the language methods read a list back and change
// single columns of it.
void Tpos_quick::setGridCaptions(QTableView *g, const QStringList &captions) {
    GridCaptions.set(g, captions);
}

// Works from the list last stored for this grid, so setGridCaptions() has to come first.
void Tpos_quick::applyGridCaptions(QTableView *g) {
    GridCaptions.apply(g);
}

void Tpos_quick::ApplyLanguageCaptions() {
    // Creation-time captions: the cash button, the amount column of the sale grid and the currency
    // list of the cash page in Thai (the other languages rebuild the list at every activation).
    QStringList lineCaptions = GridCaptions.captions(DBGrid1);
    // Nothing stored yet: start from a full list of nine, with blanks at 0, 1, 6 and 8, so that
    // index 7 below and indexes 2 to 5 in ApplyActivationCaptions() exist.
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
        // The position in this list is the number kept in CurrencyItem and written with the
        // payment, and it depends on the language: the baht is item 0 here but item 1 in the
        // English and Lao lists. Reordering a list means changing CashListItem() and
        // CurrencyChoiceFor() with it.
        RadioGroup3->setItems({QStringLiteral("ไทย (บาท)"), QStringLiteral("US (Dollar)"), QStringLiteral("ລາວ (ກີບ)")});
        RadioGroup3->setItemIndex(-1);
    }
    setGridCaptions(DBGrid1, lineCaptions);
}

void Tpos_quick::ApplyActivationCaptions() {
    const bool english = Language == QLatin1String("1");
    // Thai, and any other language value, keeps the captions given at creation.
    if (!english && Language != QLatin1String("2"))
        return;
    struct Row {
        QWidget *w;
        const char *en;
        const char *lo;
    };
    // Filled on every call because it holds this window's widget pointers; a static table would
    // keep those of the first window. Labels, buttons and radio groups are mixed, so setText()
    // must cope with each kind.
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
    // Relies on the nine entries stored by ApplyLanguageCaptions(). Entries outside 2 to 5 are
    // carried over, among them the amount caption at 7.
    QStringList lineCaptions = GridCaptions.captions(DBGrid1);
    lineCaptions[2] = pick("Product Name", "ຊື່ສິນຄ້າ");
    lineCaptions[3] = QStringLiteral("Qty");
    lineCaptions[4] = pick("Unit", "ຫົວຫນ່ວຍ");
    lineCaptions[5] = pick("Unit Price", "ລາຄາ/ຫນ່ວຍ");
    setGridCaptions(DBGrid1, lineCaptions);
    QStringList custCaptions = GridCaptions.captions(DBGrid3);
    custCaptions[0] = pick("Customer No", "ລະຫັດລູກຄ້າ");
    custCaptions[1] = pick("Customer Name", "ຊື່ລູກຄ້າ");
    custCaptions[2] = pick("Telephone", "ໂທ.");
    setGridCaptions(DBGrid3, custCaptions);
    QStringList productCaptions = GridCaptions.captions(DBGrid5);
    productCaptions[0] = pick("Product No", "ລະຫັດສິນຄ້າ");
    productCaptions[1] = pick("Product Name", "ຊື່ສິນຄ້າ");
    setGridCaptions(DBGrid5, productCaptions);
    // Built whole, so unlike the three grids above it needs no earlier stored list.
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
    // No currency is ticked after a rebuild. keepCurrencyShown() ticks CurrencyItem again on the
    // cash page, and amountDue() does the same if the index is still negative.
    RadioGroup3->setItemIndex(-1);
}

// ---- Grid columns and navigators ------------------------------------------------------------

void Tpos_quick::fitGridColumns(QTableView *g, int nameColumn) {
    // The namespace is essential: without it the call would find this member, whose parameters are
    // the same, and recurse without end.
    saleform::fitGridColumns(g, nameColumn);
}
