// The sale windows' body: the panels and pages both windows share, as designed, the grids' columns
// and the window's fit on a small screen.

#include "core/cglobal.h"
#include "pos/engine/quickbuttons.h"
#include "pos/salepages.h"
#include "pos/salewindow.h"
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

using namespace saleform;

// Builds the body in an order that matters: the pages and the totals panel first, then the
// pointers to their children, then everything that uses those pointers, such as the picture pages
// and the grid captions.
void SaleWindow::buildBody() {
    Body = scrollingBody(this, Shape.designSize);
    // Found by its object name, so renaming the scroll area would leave this pointer null.
    BodyScroll = findChild<QScrollArea *>(QStringLiteral("BodyScroll"));

    buildTopPanel();
    PageControl1 = make<QStackedWidget>(Body, "PageControl1");
    // Design coordinates inside Body: Panel1 is 110 high, so the pages start two pixels below it.
    PageControl1->setGeometry(0, 112, 785, 600);
    main = new LineEntryPage(PageControl1);
    find_product = new ProductSearchPage(PageControl1, Shape.navigators);
    find_cust = new CustomerSearchPage(PageControl1, Shape.navigators);
    print = new ReprintPage(PageControl1);
    cash = new CashPage(PageControl1, Shape.currency);
    for (QWidget *page :
         {static_cast<QWidget *>(main), static_cast<QWidget *>(find_product), static_cast<QWidget *>(find_cust),
          static_cast<QWidget *>(print), static_cast<QWidget *>(cash)})
        PageControl1->addWidget(page);
    // Has to exist before takePagePointers, which reads its labels.
    Panel8 = new SaleTotalsPanel(Body);
    takePagePointers();
    // Counts on across the pages, so button names do not start over. With pages of 12 and 8
    // buttons the first gets indexes 0 to 11 and the second 12 to 19, and QuickButtons holds them
    // in that same order for loading pictures and for clicks.
    int first = 0;
    for (const SaleWindowShape::PicturePage &page : Shape.picturePages) {
        QStringList buttons;
        for (int i = first; i < first + page.buttons; ++i)
            buttons << QuickButtonName(i);
        first += page.buttons;
        QuickButtons += main->addPictureButtonPage(page.name, QString::fromUtf8(page.caption), buttons, page.columns);
    }
    // Valid only after the loop has added the tabs; with no picture page, widget(0) would be null.
    TabSheet1 = PageControl2->widget(0);
    // TabSheet2 is left alone when there is one page, and the key for the second page tests it
    // before use.
    if (PageControl2->count() > 1)
        TabSheet2 = PageControl2->widget(1);
    // Captions go by column position: column 0 is the code and column 1 the name, the same columns
    // the search page reads.
    setGridCaptions(
        DBGrid5, {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("ยี่ห้อ"), QStringLiteral("ที่เก็บ")});
    setGridCaptions(DBGrid3, {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("โทรศัพท์")});
    // Comes last, when the pages and the pointers to their children are in place.
    connectPaymentParts();
}

// The window's sale steps read the pages' children by their designer names.
void SaleWindow::takePagePointers() {
    // These are plain copies of pointers; the widgets still belong to their pages. If a page were
    // ever built again, its pointers would have to be taken again before use.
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
    // buildBody uses this right after the call to find the picture tabs.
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
    // Sits on the totals panel, although the product search page supplies its text.
    Label21 = Panel8->Label21;

    DBGrid5 = find_product->DBGrid5;
    MaskEdit1 = find_product->MaskEdit1;
    RadioGroup1 = find_product->RadioGroup1;
    Label19 = find_product->Label19;
    Button5 = find_product->Button5;
    Button6 = find_product->Button6;
    Button13 = find_product->Button13;
    Image35 = find_product->Image35;
    SearchModeLabel = find_product->SearchModeLabel;

    DBGrid3 = find_cust->DBGrid3;
    Edit10 = find_cust->Edit10;
    RadioGroup2 = find_cust->RadioGroup2;
    Label2 = find_cust->Label2;
    Button9 = find_cust->Button9;
    Button17 = find_cust->Button17;

    DBGrid2 = print->DBGrid2;
    Label7 = print->Label7;
    Label28 = print->Label28;
    Button3 = print->Button3;
    Button2 = print->Button2;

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

void SaleWindow::fitInto(const QRect &available) {
    // The member hides the free function of the same name, so the call needs its namespace to
    // compile.
    saleform::fitInto(this, Shape.designSize, available);
}

void SaleWindow::fitToScreen() {
    // The available geometry leaves out the space of taskbars and docks. Without a screen the
    // window keeps its size.
    if (const QScreen *s = screen())
        fitInto(s->availableGeometry());
}

// Positions are relative to Panel1 in design pixels. The rows lie 32 apart, at 6, 38 and 70, and
// the boxes end at a common right edge: 256 + 330 and 100 + 486 both give 586.
void SaleWindow::buildTopPanel() {
    Panel1 = panel(Body, "Panel1", 0, 0, 1012, 110);
    Label5 = label(Panel1, "Label5", QStringLiteral("รหัสลูกค้า"), 8, 8, 90);
    Edit1 = edit(Panel1, "Edit1", 100, 6, 150);
    Edit2 = edit(Panel1, "Edit2", 256, 6, 330);
    Label4 = label(Panel1, "Label4", QStringLiteral("ที่อยู่"), 8, 40, 90);
    Edit3 = edit(Panel1, "Edit3", 100, 38, 486);
    Edit8 = edit(Panel1, "Edit8", 100, 70, 486);
    Button4 = button(Panel1, "Button4", QStringLiteral("F5 ค้นหา"), 592, 38, 90);
    // The ampersand makes Alt+P a shortcut for this button.
    Button1 = button(Panel1, "Button1", QStringLiteral("&Print พิมพ์"), 592, 70, 90);
    Button14 = button(Panel1, "Button14", QStringLiteral("ESC ลบบิล"), 688, 70, 96);
    Image21 = label(Panel1, "Image21", QString(), 790, 4, 218, 70);
    Image21->setScaledContents(true);
    // Covers the same rectangle as Image21 and is made after it, because later siblings are
    // stacked on top; the other way round the picture would cover the total.
    Label1 = label(Panel1, "Label1", QStringLiteral("0.00"), 790, 4, 218, 70);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The total is right-aligned on a dark panel: without a margin its last digit touches the edge.
    Label1->setContentsMargins(0, 0, 12, 0);
    // A copy, since font() returns a read-only reference; the change takes effect only with
    // setFont.
    QFont big = Label1->font();
    big.setPointSize(28);
    big.setBold(true);
    Label1->setFont(big);
    Label17 = label(Panel1, "Label17", QStringLiteral("# 0"), 688, 6, 96);
    Label23 = label(Panel1, "Label23", QString(), 790, 80, 150);
    // A label that acts as a button: its clicks arrive through the event filter set in
    // buildKeysAndButtons.
    Image22 = label(Panel1, "Image22", QStringLiteral("F1"), 688, 38, 40, 26);
    Shape1 = make<QFrame>(Panel1, "Shape1");
    Shape1->setGeometry(944, 80, 60, 24);
    Shape1->setFrameShape(QFrame::Box);
    // Starts hidden, so the frame appears only once other code shows it.
    Shape1->setVisible(false);
}

void SaleWindow::setGridCaptions(QTableView *g, const QStringList &captions) {
    GridCaptions.set(g, captions);
}

// Called after a list has been read, as openCustomerList does, to put the stored captions on the
// grid.
void SaleWindow::applyGridCaptions(QTableView *g) {
    GridCaptions.apply(g);
}

// ---- Grid columns and navigators ------------------------------------------------------------

void SaleWindow::fitGridColumns(QTableView *g, int nameColumn) {
    // The namespace is essential here: the member takes the same arguments, so an unqualified call
    // would call itself without end.
    saleform::fitGridColumns(g, nameColumn);
}
