// The detailed sale window: its own boxes, captions, set-up and receipt around the shared sale steps.

#include "pos/cpos_sql.h"

#include "pos/cv_keyboard.h"

#include "core/cglobal.h"
#include "core/currency.h"
#include "core/cutil.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "core/shellopen.h"
#include "pos/engine/cashdrawer.h"
#include "pos/salepages.h"
#include "print/cprnDO3.h"
#include "ui/radiogroup.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

using namespace cglobal;
using namespace saleform;

namespace {

// Describes to SaleWindow how this window differs from the shared one. It is a free function
// because its result is an argument of the base constructor, at which time no member of Tpos_sql
// may be used yet. Fields not set here keep the defaults of SaleWindowShape.
SaleWindowShape detailedShape() {
    SaleWindowShape shape;
    shape.objectName = "pos_sql";
    shape.designSize = Tpos_sql::DesignSize;
    shape.picturePages = {{"TabSheet1", "1 (F6)", 10, 5}, {"TabSheet2", "2 (F7)", 10, 5}};
    shape.detailedKeys = true;
    shape.trimButtonCode = false;
    shape.keepProductSearchText = true;
    shape.codeBackAfterSearchUse = false;
    shape.lao.endSaleQuestion = "ຕ້ອງການຈບການຊາຍນີ້?";
    shape.lao.shortCash = "";
    shape.lao.cannotEnd = "";
    shape.lao.deleteLine = "ລບຮາຍກາຮນີ້...";
    shape.lao.reprintColumns = {"ເລຊໃບສຳຕິຽ", "ວິນທີ່", "ລຼກຕ້າ", "ຂຳນວນເງຶນ"};
    shape.lao.reprintPrint = "ພຶມພື້ໃບສຳຕິຽນີ້";
    shape.lao.reprintClose = "ປຶດຫນ້ານີ້";
    shape.endSaleOpensCashCustomer = false;
    shape.printCaller = QStringLiteral("pos_sql");
    shape.lineStamp = SaleLineEngine::LineStamp::AddedNow;
    return shape;
}

// One caption of the English and Lao screens; lao is null where Lao shows the English text.
struct Caption {
    // Not owned. It may be a label, a button or a radio group, since the text is set through the
    // setText() helper.
    QWidget *w;
    const char *en;
    const char *lo;
};

// Picks the Lao text only when the screen is not English and a Lao text is given. With english
// false, {Label6, "F9 Qty", nullptr} still shows "F9 Qty", while the row of Label4 shows its Lao
// text. The English text must therefore be present in every row. The list lives only for the call
// and must not be stored.
void applyCaptions(std::initializer_list<Caption> captions, bool english) {
    for (const Caption &c : captions)
        setText(c.w, QString::fromUtf8(english || !c.lo ? c.en : c.lo));
}

} // namespace

// The base constructor comes first and makes the shared panels and pages. Overrides of this class
// are not in effect while it runs, so the window's own boxes are added here afterwards. Fitting
// follows once all the parts exist, because it has to deal with the final geometry, and
// FormCreate() comes last because set-up fills those parts.
Tpos_sql::Tpos_sql(QWidget *parent) : SaleWindow(parent, detailedShape()) {
    buildDetailedParts();
    fitToScreen();
    ServeWithKeypad(0, this);
    // Hidden before FormCreate(), so that whatever set-up decides about the pages comes later and
    // is not undone.
    PageControl1->setVisible(false);
    FormCreate();
}

// Moves and renames widgets that the base constructor has already made, and adds the ones only
// this window has. Calling it earlier would use pointers that are not set yet.
void Tpos_sql::buildDetailedParts() {
    // The customer panel: the name, the tax id and the address each in a box of its own.
    // Room for the caption in every screen language ("Customer Name" is the longest).
    Label3 = label(Panel1, "Label3", QStringLiteral("ชื่อลูกค้า"), 256, 8, 104);
    // The new caption ends at x 360 (256 + 104), so the name box starts at 362. Its right edge is
    // 586 (362 + 224), and the tax id box in the row below ends there too (456 + 130). A wider
    // caption has to be paid for by a narrower box.
    Edit2->setGeometry(362, 6, 224, 26);
    Edit3->setGeometry(100, 38, 290, 26);
    Label42 = label(Panel1, "Label42", QStringLiteral("Tax ID."), 396, 40, 60);
    Edit12 = edit(Panel1, "Edit12", 456, 38, 130);
    Button4->setText(QStringLiteral("F5 &ค้นหา"));
    Button14->setText(QStringLiteral("ESC ลบใบสำคัญ"));

    Label12 = label(Panel4, "Label12", QStringLiteral("พนักงาน"), 576, 4, 120);
    Edit9->setVisible(true);
    Label29 = label(Panel4, "Label29", QStringLiteral("F2"), 548, 4, 24);
    // A QLabel has no clicked signal, so the press on the F2 mark is caught in eventFilter().
    Label29->installEventFilter(this);
    Button8->setText(QStringLiteral("F8  ค้น&หา"));
    Button16->setText(QStringLiteral("DELETE  ลบรายการย่อย"));
    Button10->setText(QStringLiteral("F12  &จบการขาย"));
    Button7->setText(QStringLiteral("F3  ลดรวมเงิน&สด บาท"));
    Button15->setText(QStringLiteral("F4  ลดรวมเงิน&สด เปอร์เซ็นต์"));
    // These captions are longer than the quick window's: the buttons take their width from the
    // picture-button pages beside them.
    PageControl2->resize(PageControl2->width() - 34, PageControl2->height());
    // Moving left by 34 and widening by 34 keeps the right edge in place: a button at x 600 with
    // width 100 would become x 566 with width 134, ending at 700 both times. The 34 must equal the
    // width taken from PageControl2 above, or the two would overlap or leave a gap.
    for (QPushButton *b : {Button10, Button15, Button7, Button16})
        b->setGeometry(b->x() - 34, b->y(), b->width() + 34, b->height());
    // The search pages' own design captions.
    RadioGroup1->setTitle(QStringLiteral("ค้นหาโดย"));
    RadioGroup2->setTitle(QStringLiteral("  ค้นหาโดย  "));
    setChoiceItems(RadioGroup2, {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("เบอร์โทร")});
    // ApplyActivationCaptions() reads this list back and replaces entries 0 and 1, so at least two
    // must be stored.
    setGridCaptions(DBGrid5, {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("ยี่ห้อ"),
                              QStringLiteral("ที่จัดเก็บ")});
    // The order is that of the grid's columns, and other methods count on it: linesShown() shows
    // column 1 (code) and column 6 (discount), and ApplyActivationCaptions() rewrites columns 1 to
    // 7. The last entry is blank but keeps the list at nine.
    setGridCaptions(DBGrid1, {QStringLiteral("#"), QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"),
                              QStringLiteral("จำนวน"), QStringLiteral("หน่วยนับ"), QStringLiteral("ราคา"),
                              QStringLiteral("ลด%"), QStringLiteral("เป็นเงิน"), QString()});
}

// ---- Set-up and activation ----------------------------------------------------------------------

int Tpos_sql::modeAtSetUp() {
    // The settings row alone decides, whatever the main menu last chose for the quick window.
    return ModeForVatSetting(1, Settings.haveVat);
}

// Any other value of haveVat, an empty one included, leaves the amount without this background
// picture.
void Tpos_sql::setUpLooks() {
    if (Settings.haveVat == QLatin1String("0") || Settings.haveVat == QLatin1String("1"))
        loadPicture(Image21, QStringLiteral("bg_display.jpg"));
}

// The zero is written after readyForCustomer(), so it is what stands in the box whatever that call
// did to it.
void Tpos_sql::setUpDone() {
    readyForCustomer();
    Edit7->setText(QStringLiteral("0"));
    // The product list is read when its page is first shown (ShowProductSearchPage).
}

void Tpos_sql::activated() {
    // Only Thai has its own title; Lao shares the one for English.
    setWindowTitle(Language == ScreenLanguage::Thai
                       ? QStringLiteral(" P.O.S <ระบบขาย ณ. จุดขาย  POS.>โดย TrevikSoft")
                       : QStringLiteral(" Point Of Sale (P.O.S)            By TrevikSoft. TEL. "));
    // Every activation empties the customer box; a bill in progress keeps its customer all the same.
    Edit1->clear();
}

void Tpos_sql::ApplyActivationCaptions() {
    const bool english = Language == ScreenLanguage::English;
    // Thai keeps the captions that buildDetailedParts() and the base gave it.
    if (!english && Language != ScreenLanguage::Lao)
        return;
    // A null third entry means that Lao shows the English text. That includes the cash page rows
    // from Label26 to Button12, for which cashPageEntered() writes the Lao texts.
    applyCaptions({{Label5, "Customer No", "ລະຫັດລຼກຄ້າ"},
                   {Label3, "Customer Name", "ຊື່ອລຼກຄ້າ"},
                   {Label4, "Address", "ທີ່ຍຼ່"},
                   {Label20, "Product No", "ລະຫັດສຶນຄ້າ"},
                   {Label6, "F9 Qty", nullptr},
                   {Label40, "F11 Discount %", nullptr},
                   {Label12, "Sale", nullptr},
                   {Button4, "F5 Search", nullptr},
                   {Button1, "&Print Bill", nullptr},
                   {Button14, "ESC Delete Bill", nullptr},
                   {Button8, "F8 Search", nullptr},
                   {Button16, "Delete", nullptr},
                   {Button7, "F3 Discount Bath", nullptr},
                   {Button15, "F3 Discount %", nullptr},
                   {Button10, "F12 Post Bill", nullptr},
                   {Label10, "Discount", nullptr},
                   {Label41, "Discount", nullptr},
                   {Label9, "Bath", nullptr},
                   {Label31, "%", nullptr},
                   {Label38, "Credit", nullptr},
                   {Label36, "Due Date", nullptr},
                   {Label8, "Tax", nullptr},
                   {Label24, "Discount Bath", nullptr},
                   {Label16, "Grand Total", nullptr},
                   {Button17, "Cancel / Back", nullptr},
                   {Button6, "Cancel / Back", nullptr},
                   {Button9, "Back / Use", nullptr},
                   {Button5, "Back / Use", nullptr},
                   {Label2, "Search", nullptr},
                   {Label19, "Search", nullptr},
                   {Button13, "Refresh", nullptr},
                   {Label7, "During print bill if has a problem ", nullptr},
                   {Label28, "You can Search and Print bill again here.", nullptr},
                   {Button3, "Exit", nullptr},
                   {Button11, "Exit", nullptr},
                   {Button2, "Print Bill", nullptr},
                   {Label26, "CASH - CHANGE", nullptr},
                   {Label35, "Total", nullptr},
                   {Label32, "Cash", nullptr},
                   {Label34, "Change", nullptr},
                   {Button21, "Delete", nullptr},
                   {Button20, "Enter", nullptr},
                   {Button12, "Thank you", nullptr}},
                  english);

    auto pick = [english](const char *en, const char *lo) { return QString::fromUtf8(english ? en : lo); };
    // These two are used for the line grid, the product grid and the search choice, so the three
    // places name the columns alike.
    const QString productNo = pick("Product No", "ລະຫັດສຶນຄ້າ");
    const QString productName = pick("Product Name", "ຊື່ອສຶນຄ້າ");
    // Starts from the stored list so that the "#" of column 0 and the blank of column 8 survive.
    QStringList lines = GridCaptions.captions(DBGrid1);
    const QStringList shown = {productNo,
                               productName,
                               QStringLiteral("Qty"),
                               pick("Unit", "ນັບ"),
                               pick("Unit Price", "ຮາຕາ/ຫນ່ວຍ"),
                               pick("Disc %", "ລົດ %"),
                               pick("Total", "ຮວມ")};
    // The texts begin at column 1: shown[0], the product number, goes to lines[1], and shown[6],
    // the total, to lines[7]. The stored list must therefore have at least eight entries;
    // buildDetailedParts() stores nine.
    for (int c = 0; c < shown.size(); ++c)
        lines[c + 1] = shown[c];
    setGridCaptions(DBGrid1, lines);
    // Also supplies the first two search choices below. The third is given separately because the
    // English choice uses the shorter "Tel.".
    const QStringList customers = {pick("Customer No", "ລະຫັດລຼກຄ້າ"), pick("Customer Name", "ຊື່ອລຼກຄ້າ"),
                                   pick("Telephone", "ໂທ.")};
    setGridCaptions(DBGrid3, customers);
    RadioGroup2->setTitle(QStringLiteral(" Search By "));
    setChoiceItems(RadioGroup2, {customers[0], customers[1], pick("Tel.", "ໂທ.")});
    // Only the first two columns are translated; the others keep the captions already stored.
    QStringList products = GridCaptions.captions(DBGrid5);
    products[0] = productNo;
    products[1] = productName;
    setGridCaptions(DBGrid5, products);
    RadioGroup1->setTitle(QStringLiteral(" Search By "));
    setChoiceItems(RadioGroup1, {productNo, productName});
    setGridCaptions(DBGrid2, {pick("Bill No", "ເລຊບຶລ"), pick("Bill Date", "ວັນທີ່ບຶລ"), pick("Customer Name", "ຊື່ອລຼກຄ້າ"),
                              QStringLiteral("Grand Total")});
}

// ---- Customer and lines ---------------------------------------------------------------------------

void Tpos_sql::customerChoiceOpen(bool open) {
    // Waiting for a customer: no tax id shown and no favourites until the customer step has run.
    if (!open)
        return;
    Edit12->clear();
    // The box can be typed in while a customer is awaited. customerShown() locks it again, except
    // on the keypad path.
    Edit12->setReadOnly(false);
    Label29->setEnabled(false);
}

// The second half of customerChoiceOpen(): the F2 mark works again on every path. The keypad path
// stops there, so the tax id box stays as it was, empty and open for typing if
// customerChoiceOpen(true) came just before.
void Tpos_sql::customerShown(StartPath path) {
    Label29->setEnabled(true);
    if (path == StartPath::Keypad)
        return;
    // The tax id belongs to the chosen customer, so it is shown from that record and locked
    // against typing.
    Edit12->setText(Customer.card);
    Edit12->setReadOnly(true);
    Edit8->setEnabled(true);
}

QString Tpos_sql::customerNotFoundText(StartPath path) const {
    // Only a typed customer code gets this window's own text; the other paths use the shared one.
    if (path == StartPath::Typed)
        return QStringLiteral("Not Found ไม่พบข้อมูลนี้...");
    return SaleWindow::customerNotFoundText(path);
}

void Tpos_sql::linesShown() {
    // The code and the discount of each line are shown here; the line's own total is not.
    DBGrid1->setColumnHidden(1, false);
    // Column 6 is the discount in the caption order set by buildDetailedParts(). If the columns
    // are rearranged, this number and the 1 above must follow.
    DBGrid1->setColumnHidden(6, false);
    // An empty bill has nothing to discount or delete, so these controls go grey until the first
    // line is there and again when the last one is gone.
    const bool any = TB_detail->rowCount() > 0;
    for (QWidget *w :
         {static_cast<QWidget *>(Image23), static_cast<QWidget *>(Image24), static_cast<QWidget *>(Button7),
          static_cast<QWidget *>(Button15), static_cast<QWidget *>(Button16)})
        w->setEnabled(any);
}

// Gives the search page a wording of its own for widgets that ApplyActivationCaptions() also
// writes, such as "Find ?" for Label2 where the other puts "Search". Whichever ran last is what
// the screen shows.
void Tpos_sql::customerSearchCaptions() {
    const bool english = Language == ScreenLanguage::English;
    if (!english && Language != ScreenLanguage::Lao)
        return;
    applyCaptions({{Label2, "Find ?", "Search By"},
                   {Button17, "ESC Cancel", "ESC ຍກເລຶກ"},
                   {Button9, "Exit and Use", "ກລັບ ໃຊ້ງານ"},
                   {RadioGroup2, "Search Order By", "  Search By  "}},
                  english);
    // Lao uses this list for the choices and for the grid columns alike, so its order must suit
    // both. English has a second list with shorter column names.
    const QStringList items =
        english ? QStringList{QStringLiteral("Customer Id."), QStringLiteral("Customer Name"), QStringLiteral("Tel.")}
                : QStringList{QStringLiteral("ລະຫັດລຼກຄ້າ"), QStringLiteral("ຊື່ອລຼກຄ້າ"), QStringLiteral("ໂທ,")};
    setChoiceItems(RadioGroup2, items);
    setGridCaptions(
        DBGrid3,
        english ? QStringList{QStringLiteral("Cust Id."), QStringLiteral("Cust Name"), QStringLiteral("Tel.")} : items);
}

// The isEnabled() test is needed because a filter runs before the widget's own event handling,
// which is where a disabled widget drops mouse presses. Without it a click would open the
// favourites while a customer is still awaited. Returning true ends the press here; all other
// events go on to the base, which may be filtering widgets of its own.
bool Tpos_sql::eventFilter(QObject *watched, QEvent *e) {
    if (watched == Label29 && e->type() == QEvent::MouseButtonPress && Label29->isEnabled()) {
        ShowFavourites();
        return true;
    }
    return SaleWindow::eventFilter(watched, e);
}

void Tpos_sql::Image500Click() {
    ShellOpen(ShellFileUrl(QStringLiteral("help_pellanor/ws_pos2.mp4")));
}

// ---- Payment and receipt --------------------------------------------------------------------------

PaymentOutcome Tpos_sql::writePayment(const QSqlDatabase &db, const QString &billNo, QString *error) {
    // Hands over the cash received and the total due without any currency, unlike the quick
    // window, which adds its chosen currency item and the amount in it.
    return WriteCashPayment(db, billNo, CashReceived, totalDue(), error);
}

void Tpos_sql::cashPageEntered() {
    if (Language != ScreenLanguage::Lao)
        return;
    // The flag is true so that the first text of each row is taken. Here that text is the Lao one,
    // and the null second text is never read.
    applyCaptions({{Label26, "ຮິບເງຶນ - ທອນເງຶນ", nullptr},
                   {Label35, "ລວມເງຶນ", nullptr},
                   {Label32, "ຮັບເງຶນ", nullptr},
                   {Label34, "ເງຶນທອນ", nullptr},
                   {Button12, "ຂອບຄູນທີ່ໃຊ້ບຮຶການ", nullptr},
                   {Button11, "<--ກລັບ", nullptr},
                   {Button21, "ລບ", nullptr},
                   {Button20, "ຕກລງ", nullptr}},
                  true);
}

void Tpos_sql::openDrawer() {
    // Only the two named options are set; any others keep their defaults.
    OpenCashDrawer(Language, {.noDrawer = true, .firstPort = true});
}

ReceiptStep Tpos_sql::receiptStep() const {
    return ReceiptStepFor(Settings.view1, ReceiptRule::Detailed);
}

QString Tpos_sql::printQuestion() const {
    return tri(QStringLiteral("ต้องการพิมพ์ หรือไม่"), QStringLiteral("Print Bill ?่"), QStringLiteral("ຕ້ອງການພຶມບຶລຫຮືອໄມ່ "));
}

// An empty number means the bill now open, while a reprint can pass its own. The shared print
// values are filled before publishReceipt() and PrintByView() run, because the receipt takes its
// heading, offsets and currency from them.
void Tpos_sql::PrintReceipt(const QString &billNo) {
    const QString number = billNo.isEmpty() ? CurrentBillNo : billNo;
    BillNo = number;
    // The reprint list and the next print question follow the prefixes and view1 as they are now.
    const QSqlDatabase db = database();
    // Without a valid connection, or when no row is found, the receipt is still made, from the
    // settings the window already holds.
    const std::optional<ShopSettings> now = db.isValid() ? ReadShopSettings(db) : std::nullopt;
    if (now && now->found) {
        Settings.prefix = now->prefix;
        Settings.view1 = now->view1;
    }
    // The receipt carries this window's shop line, offsets, title and local currency, whatever was printed
    // before it; its cash lines are those of the bill just paid (none for a bill printed again).
    const ShopSettings &shop = now && now->found ? *now : Settings;
    // The name is trimmed before the space is added, so blanks stored around it do not widen the
    // gap.
    ShopHeadLine1 = shop.ofName.trimmed() + QLatin1Char(' ') + FirstWord(shop.ofAdd1);
    PrintTop = shop.prnTop;
    PrintLeft = shop.prnLeft;
    BillKind = ReceiptKind;
    // A negative result means that the currency is not in this language's list. It is raised to 0,
    // so -1 becomes item "0" and the receipt never carries a negative item.
    ReceiptCurrency = QString::number(std::max(CashListItem(Language, HomeCurrency(BillLanguage)), 0));
    ReceiptCurrencyAmount = totalDue();
    PrintCaller = QStringLiteral("pos_sql");
    // Reset before the attempt, so a receipt that is not published leaves no flag from an earlier
    // one.
    MinimisedForReceipt = false;
    // The order matters: the receipt is published even when there is no print form, and only then
    // is the form checked.
    if (publishReceipt(number) && forms::fprnDO3) {
        showMinimized();
        // Records the state the window reports after the request, as a window system need not
        // grant it at once.
        MinimisedForReceipt = isMinimized();
        forms::fprnDO3->PrintByView(Settings.view1);
        showNormal();
    }
    // Cleared whether or not anything was printed, so that a bill printed again later does not
    // show the cash and change of this one.
    CashReceived = Money();
    CashChange = Money();
}

// ---- Reprint page and deletion --------------------------------------------------------------------

void Tpos_sql::reprintPageShown(bool shown) {
    // Works in both directions: the amount and the totals are greyed while the reprint page is
    // open and enabled again when it closes.
    Label1->setEnabled(!shown);
    Panel8->setEnabled(!shown);
}

void Tpos_sql::customerOfBillShown(const QSqlRecord &customer) {
    // A record without this column gives an invalid value, which turns into an empty text, so the
    // box is then blank.
    Edit12->setText(customer.value(QStringLiteral("cust_attn")).toString());
}

QString Tpos_sql::deleteQuestion(DeleteRoute route) const {
    // Only the button has its own wording; the other routes ask the shared question.
    if (route == DeleteRoute::Button)
        return tri(QStringLiteral("ยืนยันการลบใบสำคัญ .. "), QStringLiteral("Confirm delete Bill .. "),
                   QStringLiteral("ຍືນຍັນລບບຶລນີ້"));
    return SaleWindow::deleteQuestion(route);
}

void ShowPosSql(QWidget *parent) {
    // The global pointer is set only after the constructor has returned, so nothing that runs
    // during construction can reach this window through it. A non-null parent deletes the window
    // along with itself.
    forms::pos_sql = new Tpos_sql(parent);
    forms::pos_sql->show();
    forms::pos_sql->activateWindow();
}
