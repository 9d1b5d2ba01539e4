// The quick sale window: what it adds to the shared sale steps (walk-in customer button, loading
// notice, document mode from the main menu, captions of its three screen languages).

#include "pos/cpos_quick.h"

#include "core/cglobal.h"
#include "core/lang.h"
#include "core/quantity.h"
#include "core/shellopen.h"
#include "pos/cRef_declare.h"
#include "pos/cv_keyboard.h"
#include "pos/salepages.h"
#include "ui/radiogroup.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

using namespace cglobal;
using namespace saleform;

namespace {

// Both loading texts, on the idle page and on Panel11, come from this one literal. It is a plain
// char string in UTF-8, so it has to go through QString::fromUtf8 to keep its Thai letters.
const char *const kLoading = "กำลัง Load ข้อมูล ...";

// Describes this window to the shared SaleWindow base. It is a free function because the base
// constructor takes its result before any member of Tpos_quick exists. The 28 picture buttons
// match the rows "001" .. "028" that the button setup window edits.
SaleWindowShape quickShape() {
    SaleWindowShape shape;
    shape.objectName = "pos_quick";
    shape.designSize = Tpos_quick::DesignSize;
    shape.navigators = true;
    shape.currency = true;
    shape.picturePages = {{"TabSheet1", "1 (F6)", 28, 7}};
    shape.printCaller = QStringLiteral("pos_quick");
    return shape;
}

} // namespace

// The order matters here. buildQuickParts comes first because the later steps use Panel11, idle,
// Button22 and RadioGroup3, which are unset pointers until then. The loading notice and the idle
// page are put up before FormCreate, and the main page is shown as the last step.
Tpos_quick::Tpos_quick(QWidget *parent) : SaleWindow(parent, quickShape()) {
    buildQuickParts();
    fitToScreen();
    ServeWithKeypad(1, this);
    // A button given another product or picture in the setup shows at once.
    connect(&quickButtonNews(), &QuickButtonNews::changed, this, &Tpos_quick::LoadQuickButtons);
    PosQuickOpen = 1;
    ClearSaleScreen();
    Panel11->setGeometry(5, 4, 785, 104);
    Panel11->setVisible(true);
    Panel11->raise();
    PageControl1->setCurrentWidget(idle);
    FormCreate();
    ApplyLanguageCaptions();
    Edit1->clear();
    // The first mask formats money and the second quantities. Thai and English share one pair, Lao
    // has its own, and with another language value neither call is made.
    if (Language == ScreenLanguage::Thai || Language == ScreenLanguage::English)
        setLineMask(QStringLiteral("#,##0.00"), QuantityMask());
    else if (Language == ScreenLanguage::Lao)
        setLineMask(QStringLiteral("#,###.##"), QuantityMask(true));
    // The product list is read when its page is first shown, not while the till opens.
    PageControl1->setCurrentWidget(main);
}

Tpos_quick::~Tpos_quick() {
    // Closing by the frame has said so already; a window deleted without closing says it here.
    PosQuickOpen = 0;
}

// Builds what only this window has, then points its own members at widgets inside the shared
// search, print and cash pages. Those pages must exist already, which holds because the base
// constructor has finished by the time this runs.
void Tpos_quick::buildQuickParts() {
    Button22 = button(Panel1, "Button22", QStringLiteral("เงินสด"), 592, 6, 90);
    connect(Button22, &QPushButton::clicked, this, &Tpos_quick::Button22Click);
    idle = make<QWidget>(PageControl1, "idle");
    // A QStackedWidget shows only pages that were added to it, so idle must be in the stack before
    // the constructor makes it current.
    PageControl1->addWidget(idle);
    label(idle, "Label3", QString::fromUtf8(kLoading), 20, 20, 400, 30);
    Panel11 = panel(Body, "Panel11", 5, 4, 785, 104);
    label(Panel11, "Label42", QString::fromUtf8(kLoading), 20, 36, 600, 30);
    // These four are second names for widgets that the shared pages created. Nothing here deletes
    // them.
    ProductNavigator = find_product->ProductNavigator;
    CustomerNavigator = find_cust->CustomerNavigator;
    BillNavigator = print->BillNavigator;
    RadioGroup3 = cash->RadioGroup3;
    connect(RadioGroup3, &RadioGroup::clicked, this, &Tpos_quick::RadioGroup3Click);
}

// The menu's DocMode is only the starting point. It is combined with the shop's VAT setting, so
// the mode returned may differ from the one the menu asked for.
int Tpos_quick::modeAtSetUp() {
    return ModeForVatSetting(DocMode, Settings.haveVat);
}

void Tpos_quick::setUpLooks() {
    setWindowTitle(Language == ScreenLanguage::Thai ? QStringLiteral(" P.O.S <ระบบขาย ณ. จุดขาย  POS.>")
                                                    : QStringLiteral(" Point Of Sale (P.O.S)"));
    // The colours follow the menu's choice, before the VAT setting may have turned it.
    const bool noVat = DocMode == 1;
    // The second picture is tried only when the one for the mode cannot be loaded.
    if (!loadPicture(Image21, noVat ? QStringLiteral("black.jpg") : QStringLiteral("blue.jpg")))
        loadPicture(Image21, QStringLiteral("picture/temp.jpg"));
    // Label1 repeats the colour of the picture: black for DocMode 1, blue for every other value.
    Label1->setStyleSheet(noVat ? QStringLiteral("background: black; color: white;")
                                : QStringLiteral("background: blue; color: white;"));
}

// Takes down only the notice panel; leaving the idle page is up to the constructor, which switches
// to main at its end.
void Tpos_quick::setUpDone() {
    Panel11->setVisible(false);
}

// The walk-in button is a way of choosing the customer, so it is enabled and disabled together
// with that choice.
void Tpos_quick::customerChoiceOpen(bool open) {
    Button22->setEnabled(open);
}

void Tpos_quick::Button22Click() {
    // During a bill the customer box holds the bill's customer: the walk-in code must not stand beside
    // another customer's name.
    if (billIsOpen())
        return;
    // "0" is the walk-in customer's code, put in the customer box before the bill starts. The
    // CashButton path goes along so that customerShown can tell this start from the others, write
    // the full address and disable the button.
    Edit1->setText(QStringLiteral("0"));
    StartBill(StartPath::CashButton);
}

// The cash button and the search page show the whole address with the name.
void Tpos_quick::customerShown(StartPath path) {
    // For the other start paths Edit2 is left as it stands.
    if (path != StartPath::CashButton && path != StartPath::SearchPage)
        return;
    // add1 follows the name directly, while each later part that is not empty gets two spaces
    // before it. Name "Shop", add1 " 12 Road", an empty add2, add4 "City", zip "10100" and tel
    // "55" give "Shop 12 Road  City  10100 Tel 55".
    QString shown = Customer.name + Customer.add1;
    for (const QString &part : {Customer.add2, Customer.add4, Customer.zip})
        if (!part.isEmpty())
            shown += QStringLiteral("  ") + part;
    if (!Customer.tel.isEmpty())
        shown += QStringLiteral(" Tel ") + Customer.tel;
    Edit2->setText(shown);
    // A second press is ruled out once the walk-in customer is shown; customerChoiceOpen(true)
    // enables the button again.
    if (path == StartPath::CashButton)
        Button22->setEnabled(false);
}

void Tpos_quick::windowClosed() {
    PosQuickOpen = 0;
}

void Tpos_quick::Image500Click() {
    ShellOpen(ShellFileUrl(QStringLiteral("book_mendaro/pos.pdf")));
}

// forms::pos_quick is a QPointer, so it turns null by itself when the window is destroyed.
// Assigning it does not close a window it pointed to before, which is why the caller has to rule
// out an open one. It is set only after the constructor has returned.
void ShowPosQuick(QWidget *parent) {
    forms::pos_quick = new Tpos_quick(parent);
    forms::pos_quick->show();
    forms::pos_quick->activateWindow();
}

void Tpos_quick::ApplyLanguageCaptions() {
    // Creation-time captions: the cash button, the amount column of the sale grid and the currency
    // list of the cash page in Thai (the other languages rebuild the list at every activation).
    QStringList lineCaptions = GridCaptions.captions(DBGrid1);
    // With no captions stored yet, the list starts from nine Thai ones. Without this the writes to
    // index 7 below would go past the end of an empty list.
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
    // Only the amount column, index 7, is translated here. The captions at 2 to 5 get their
    // English or Lao text in ApplyActivationCaptions.
    if (Language == ScreenLanguage::English) {
        Button22->setText(QStringLiteral("Cash"));
        lineCaptions[7] = QStringLiteral("Price");
    } else if (Language == ScreenLanguage::Lao) {
        Button22->setText(QStringLiteral("ສົດ"));
        lineCaptions[7] = QStringLiteral("ເປັນເງິນ");
    } else if (Language == ScreenLanguage::Thai) {
        RadioGroup3->setTitle(QStringLiteral("ใช้อัตราแลกเปลี่ยนเงินตรา"));
        // The place of a currency depends on the language: the dollar is item 1 here, item 0 in
        // the English list and item 2 in the Lao one. An item index therefore has a meaning only
        // together with Language.
        setChoiceItems(RadioGroup3,
                       {QStringLiteral("ไทย (บาท)"), QStringLiteral("US (Dollar)"), QStringLiteral("ລາວ (ກີບ)")});
        // -1 leaves no currency chosen.
        RadioGroup3->setItemIndex(-1);
    }
    setGridCaptions(DBGrid1, lineCaptions);
}

// Puts the English or Lao texts on the shared widgets. Thai returns at once and keeps the captions
// given at creation.
void Tpos_quick::ApplyActivationCaptions() {
    const bool english = Language == ScreenLanguage::English;
    if (!english && Language != ScreenLanguage::Lao)
        return;
    struct Row {
        QWidget *w;
        const char *en;
        const char *lo;
    };
    // The table holds this window's own widget pointers, so it is built on each call. Made static,
    // it would keep those of the first window after that one is gone. Where both texts are equal,
    // the Lao screen shows the English words.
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
        {Label35, "Total", "Total"},
        {Label32, "Cash", "Cash"},
        {Label34, "Change", "Change"},
        {Button21, "Delete", "Delete"},
        {Button20, "Enter", "Enter"},
        {Button12, "Thank you", "Thank you"},
    };
    for (const Row &r : rows)
        setText(r.w, QString::fromUtf8(english ? r.en : r.lo));

    // Choosing between two texts is enough, since any language but English and Lao has returned
    // above.
    auto pick = [english](const char *en, const char *lo) { return QString::fromUtf8(english ? en : lo); };
    // The stored captions are read, changed and written back, so the amount caption that
    // ApplyLanguageCaptions put at index 7 survives.
    QStringList lineCaptions = GridCaptions.captions(DBGrid1);
    lineCaptions[2] = pick("Product Name", "ຊື່ສິນຄ້າ");
    lineCaptions[3] = QStringLiteral("Qty");
    lineCaptions[4] = pick("Unit", "ຫົວຫນ່ວຍ");
    lineCaptions[5] = pick("Unit Price", "ລາຄາ/ຫນ່ວຍ");
    setGridCaptions(DBGrid1, lineCaptions);
    // Only the first three captions are replaced and any further ones stay. Writing by index does
    // not lengthen a QStringList, so the grid must already have at least three.
    QStringList custCaptions = GridCaptions.captions(DBGrid3);
    custCaptions[0] = pick("Customer No", "ລະຫັດລູກຄ້າ");
    custCaptions[1] = pick("Customer Name", "ຊື່ລູກຄ້າ");
    custCaptions[2] = pick("Telephone", "ໂທ.");
    setGridCaptions(DBGrid3, custCaptions);
    QStringList productCaptions = GridCaptions.captions(DBGrid5);
    productCaptions[0] = pick("Product No", "ລະຫັດສິນຄ້າ");
    productCaptions[1] = pick("Product Name", "ຊື່ສິນຄ້າ");
    setGridCaptions(DBGrid5, productCaptions);
    // All four captions are given anew, so this grid needs no earlier ones.
    QStringList billCaptions = {pick("Bill No", "ເລກບຶນ"), pick("Bill Date", "ວັນທີ່ບຶນ"), pick("Customer Name", "ຊື່ລູກຄ້າ"),
                                QStringLiteral("Grand Total")};
    setGridCaptions(DBGrid2, billCaptions);

    // The items are renamed in place: the search orders and, on the cash page, the currency stay chosen.
    setChoiceItems(RadioGroup2,
                   {pick("Customer No", "ລະຫັດລູກຄ້າ"), pick("Customer Name", "ຊື່ລູກຄ້າ"), QStringLiteral("Tel.")});
    // Both languages list these search orders in the same sequence, so a chosen index keeps its
    // meaning, unlike in the currency list below.
    setChoiceItems(RadioGroup1, {pick("Product No", "ລະຫັດສິນຄ້າ"), pick("Product Name", "ຊື່ສິນຄ້າ")});
    if (english) {
        RadioGroup3->setTitle(QStringLiteral(" Use Money Exchance  "));
        setChoiceItems(RadioGroup3,
                       {QStringLiteral("US Dollar"), QStringLiteral("Thai Baht"), QStringLiteral("Lak ລາວ (ກີບ)")});
    } else {
        RadioGroup3->setTitle(QStringLiteral("   "));
        setChoiceItems(RadioGroup3,
                       {QStringLiteral("LAK ລາວ (กีบ)"), QStringLiteral("Thai Baht"), QStringLiteral("US Dollar")});
    }
    // Has to come last: the title and items of the currency group have just been replaced, and the
    // currency remembered in CurrencyItem must be shown on the new ones.
    keepCurrencyShown();
}
