// The goods-receipt window's line entry: choosing the product, the lot, quantities and prices, and
// saving or deleting a line.
#include "backoffice/cinstock.h"
#include "backoffice/documentwindow.h"

#include "backoffice/engine/documentlists.h"
#include "backoffice/engine/documentsearch.h"
#include "backoffice/engine/receiptline.h"
#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/prompter.h"
#include "pos/engine/salebill.h"
#include "trade/stockbalance.h"
#include "ui/listkeys.h"
#include "ui/radiogroup.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

using namespace backoffice;
using namespace cglobal;

namespace {

// A text by screen language; a language without a text of its own gets none.
QString byScreen(const char *thai, const char *english, const char *lao = nullptr) {
    const char *text = Language == ScreenLanguage::Thai      ? thai
                       : Language == ScreenLanguage::English ? english
                       : Language == ScreenLanguage::Lao     ? lao
                                                             : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

// A call that leaves out the Lao text says nothing on a Lao screen: byScreen then gives an empty
// string, and no empty warning is opened.
void tell(const char *thai, const char *english, const char *lao = nullptr) {
    const QString text = byScreen(thai, english, lao);
    if (!text.isEmpty())
        prompter().warning(text);
}

void colour(QFrame *shape, const QColor &c) {
    PaintRole(shape, QPalette::Window, c);
}

} // namespace

// Only the exact text "0" counts as moving no stock; an empty flag gets the blue marker as well.
void Tinstock::showStockMarker(const QString &cutStock) {
    const bool moves = cutStock != QLatin1String("0");
    colour(Shape4, moves ? QColor(Qt::blue) : QColor(Qt::white));
    Label25->setText(moves ? QStringLiteral("<Update Stock>") : QStringLiteral("<Not Update Stock>"));
}

// The order of these boxes is the order of the price levels 0 to 4. The same list stands in
// readSalePriceBox, enterMoves and SaveLine, so a change in one has to be made in all of them, or
// prices land in the wrong level.
void Tinstock::showSalePrices() {
    QLineEdit *boxes[] = {Edit16, Edit17, Edit20, Edit21, Edit22};
    for (int i = 0; i < 5; ++i)
        boxes[i]->setText(line_.salePrices[std::size_t(i)].toString());
}

// Copies the product on a list row into line_ and from there into the boxes. A row outside the
// list changes nothing. If the product can no longer be read, line_ stays as it was, although the
// product box and the list selection have already moved to the new row.
void Tinstock::LoadProductIntoLine(int row) {
    if (row < 0 || row >= products->list_part->rowCount())
        return;
    // The radio index serves both as the list column to read the key from and as the kind of key
    // to look up, so it is held within 0 to 2.
    const int kind = qBound(0, products->RadioGroup1->itemIndex(), 2);
    const QString key = products->list_part->item(row, kind)->text();
    products->MaskEdit1->setText(key);
    products->DBGrid3->selectRow(row);
    const std::optional<ReceiptProduct> p = FindReceiptProduct(connection_.db(), kind, key);
    if (!p)
        return;
    line_.proNo = p->proNo;
    line_.proName = p->proName;
    line_.taxRate = p->taxRate;
    // Every state but Edit takes the product's own unit, prices and stock flag and starts without
    // a discount or lot. For an edited line just the code, name and tax rate come from the
    // product; the quantity, unit and prices remain those read from the stored line.
    if (lineState_ != EditState::Edit) {
        line_.typePrice = p->typePrice;
        line_.attrib.clear();
        line_.proUnit = p->proUnit;
        line_.cutStock = p->cutStock;
        line_.unitPrice = p->buyPrice;
        line_.discount = Money();
        line_.ofNo = OfficeNo;
        line_.salePrices = p->salePrices;
        line_.qty = gridLineQuantity(line_.proNo).value_or(Money(1));
    } else {
        // An edited line keeps its own price type and prices: the product's may have changed since.
        line_.sPrice = Money();
        line_.ofNo = header_.ofNo;
    }
    // Price type "1" labels the levels as grades, from A for i = 0 to E for i = 4. With any other
    // type the labels show the thresholds that StartProductSearch read into levels_, so that
    // method has to run before this one.
    QLabel *levelLabels[] = {Label59, Label61, Label63, Label65, Label66};
    for (int i = 0; i < 5; ++i)
        levelLabels[i]->setText(line_.typePrice == QLatin1String("1")
                                    ? QStringLiteral("เกรด %1").arg(QChar(u'A' + i))
                                    : QStringLiteral("x ") + levels_[std::size_t(i)].toString());
    showSalePrices();
    showStockMarker(line_.cutStock);
    oldQty_ = line_.qty;
    // The balance is asked for the lot in line_.attrib: a new line has just had it cleared, while
    // an edited line asks for its own lot. A lookup that gives nothing counts as zero, and outside
    // line entry the earlier balance_ stays.
    if (lineState_ != EditState::Normal)
        balance_ =
            SaleStockBalance(connection_.db(), line_.proNo, line_.attrib, connection_.statements()).value_or(Money());
    Edit1->setText(balance_.toString());
    Label15->setText(QStringLiteral("คงเหลือ : ") + balance_.toString());
    Edit5->setText(line_.qty.toString());
    Edit7->setText(line_.proUnit);
    Edit10->setText(FormatMask(line_.unitPrice, Language == ScreenLanguage::Lao ? QStringLiteral("#########.##")
                                                                                : QStringLiteral("########0.00")));
    Edit6->setText(line_.discount.toString());
    Edit8->setText(line_.expDate);
    DBEdit17->setText(line_.attrib);
    DBEdit18->setText(line_.attrib2);
    DBEdit19->setText(line_.sPrice.toString());
    colour(Shape5, line_.taxRate.raw() > 0 ? QColor(Qt::red) : QColor(Qt::white));
    Label52->setText(line_.taxRate.toString() + QStringLiteral(" %"));
}

// Reads the quantity from the stored line whose id stands in lineIds_ at the grid's current row,
// so lineIds_ must keep the order of the grid rows. It gives nothing for an empty code, a product
// other than the remembered one, no current row or a line that cannot be read; the caller then
// starts with 1.
std::optional<Money> Tinstock::gridLineQuantity(const QString &proNo) const {
    // The product of the grid line the entry opened on starts with that line's quantity.
    const int row = DBGrid2->currentIndex().row();
    if (proNo.isEmpty() || proNo != rememberedCode_ || row < 0 || std::size_t(row) >= lineIds_.size())
        return std::nullopt;
    const std::optional<ReceiptLine> shown = ReadReceiptLine(connection_.db(), lineIds_[std::size_t(row)]);
    return shown ? std::optional<Money>(shown->qty) : std::nullopt;
}

// Prepares line_ for the next product, and does so only in the Add state. After a save,
// Button2Click calls it once SaveLine has put the saved expiry and prices back into line_, and
// those are the values carried over here.
void Tinstock::ClearLineEntry() {
    if (lineState_ != EditState::Add)
        return;
    Panel2->setEnabled(false);
    Panel8->show();
    // These values are copied out first because line_ is replaced as a whole below; whatever is
    // not put back, such as the lot and the quantity, returns to its default.
    const QString expiry = line_.expDate;
    const auto prices = line_.salePrices;
    const QString typePrice = line_.typePrice;
    line_ = ReceiptLine{};
    line_.expDate = expiry; // the expiry and the sale prices carry on to the next line
    line_.salePrices = prices;
    line_.typePrice = typePrice;
    line_.invNo = header_.invNo;
    products->MaskEdit1->setFocus();
}

// Opens the product choice for a line. Kind 1 looks up the product of the current grid line and
// loads it, for editing; any other kind empties the boxes for a new line and waits for a product
// to be typed.
void Tinstock::StartProductSearch(int kind) {
    Panel8->show();
    products->DBGrid6->hide();
    products->RadioGroup1->setItemIndex(0);
    Button12->setEnabled(true);
    const int current = DBGrid2->currentIndex().row();
    // The code has to be remembered before a product is loaded, because gridLineQuantity compares
    // against it. With no current grid row it is empty, and then no quantity is taken over.
    rememberedCode_ = current >= 0 ? Table4->item(current, 0)->text() : QString();
    levels_ = ReadLevelThresholds(connection_.db());
    QLabel *levelLabels[] = {Label59, Label61, Label63, Label65, Label66};
    for (int i = 0; i < 5; ++i)
        levelLabels[i]->setText(QStringLiteral("x ") + levels_[std::size_t(i)].toString());
    for (QLineEdit *b : {Edit16, Edit17, Edit20, Edit21, Edit22})
        b->setText(QStringLiteral("0"));
    // A list that already has rows is used as it is, so a product entered elsewhere since then
    // does not appear through this step.
    if (products->list_part->rowCount() == 0)
        products->reopen();
    holdToolbarForLine();
    products->MaskEdit1->setReadOnly(false);
    if (kind == 1) {
        if (products->locateCode(rememberedCode_))
            LoadProductIntoLine(products->DBGrid3->currentIndex().row());
        products->MaskEdit1->setFocus();
        return;
    }
    Button2->setEnabled(true);
    for (QLineEdit *e : {Edit8, products->MaskEdit1, DBEdit17, DBEdit18})
        e->clear();
    Edit5->setText(QStringLiteral("1"));
    Edit10->setText(QStringLiteral("0"));
    Edit6->setText(QStringLiteral("0"));
    products->MaskEdit1->setFocus();
}

// Handles Enter in the product box. An empty box turns the entry into a line without a product; a
// text is searched as a prefix in the column the radio group points to.
void Tinstock::MaskEdit1Entered() {
    const QString text = products->MaskEdit1->text();
    if (text.isEmpty()) {
        // No product: a line that moves no stock.
        line_.proNo.clear();
        line_.proName.clear();
        line_.cutStock = QStringLiteral("0");
        // The quantity starts at 1 and not at 0 because Button2Click refuses a quantity that is
        // not above zero, while a price or discount of 0 is accepted.
        const std::pair<QLineEdit *, const char *> starts[] = {
            {Edit7, ""}, {Edit1, "0"}, {Edit5, "1"}, {Edit10, "0"}, {Edit6, "0"}};
        for (const auto &[box, text] : starts)
            box->setText(QLatin1String(text));
        Edit7->setReadOnly(false); // the unit is typed for a line without a product
        colour(Shape4, Qt::red);
        Label25->setText(QStringLiteral("<Not Update Stock>"));
        return;
    }
    // The first product that starts with the text, else the one the list is on, else the first.
    products->locatePrefix(qBound(0, products->RadioGroup1->itemIndex(), 2), text);
    // With no current row this asks for row 0. If the list is empty, that row fails the range
    // check in LoadProductIntoLine and the line stays unchanged.
    LoadProductIntoLine(qMax(0, products->DBGrid3->currentIndex().row()));
    DBEdit17->setFocus();
}

// Decides where Enter leads from each box. The product box and the product list load a product and
// go on to the lot box; the price boxes take their price and pass to the next level; the others
// follow the fixed chain below. A widget outside the chain leaves the focus where it is.
void Tinstock::enterMoves(QObject *watched) {
    if (watched == products->MaskEdit1)
        return MaskEdit1Entered();
    if (watched == products->DBGrid3) {
        prompter().info(QStringLiteral("Enter Exit"));
        // This has to come before the load, since LoadProductIntoLine takes its column from the
        // radio group; a row picked in the list is therefore looked up by column 0.
        products->RadioGroup1->setItemIndex(0);
        LoadProductIntoLine(RowToPick(products->DBGrid3));
        return DBEdit17->setFocus();
    }
    QLineEdit *boxes[] = {Edit16, Edit17, Edit20, Edit21, Edit22};
    for (int i = 0; i < 5; ++i)
        if (watched == boxes[i]) {
            readSalePriceBox(i);
            return i < 4 ? boxes[i + 1]->setFocus() : Button2->setFocus();
        }
    // The unit box is visited only on a line without a product, because a product brings its own
    // unit.
    const bool stockLine = !line_.proNo.isEmpty();
    QWidget *next = watched == DBEdit17   ? static_cast<QWidget *>(DBEdit18)
                    : watched == DBEdit18 ? Edit5
                    : watched == Edit5    ? (stockLine ? Edit10 : Edit7)
                    : watched == Edit7    ? Edit10
                    : watched == Edit10   ? Edit6
                    : watched == Edit6    ? Edit16
                    : watched == Edit8    ? DBEdit19
                    : watched == DBEdit19 ? Edit5
                                          : nullptr;
    if (next)
        next->setFocus();
}

// Takes the price typed for one level into line_. An empty, unreadable or negative text becomes 0,
// but only the empty box is told to the clerk.
void Tinstock::readSalePriceBox(int level) {
    QLineEdit *boxes[] = {Edit16, Edit17, Edit20, Edit21, Edit22};
    QLineEdit *box = boxes[level];
    // Noted before the box is rewritten below, as the message depends on what the clerk left in
    // it.
    const bool empty = box->text().trimmed().isEmpty();
    const std::optional<Money> m = Money::parse(box->text().trimmed());
    const Money price = m && m->isValid() && m->raw() >= 0 ? *m : Money();
    // The comparison must come before the new price is stored; afterwards the two would always be
    // equal and a changed price would never spread to the other levels.
    const bool changed = price != line_.salePrices[std::size_t(level)];
    line_.salePrices[std::size_t(level)] = price;
    // The box holds its price before anything is said, so leaving it again asks nothing twice.
    box->setText(price.toString());
    if (empty)
        tell("ขาดข้อมูลราคาขาย", "No data for sell", "ຊາດຊ້ອມຼລ ຮາຕາຊາຍ");
    if (level != 0 || lineState_ != EditState::Add)
        return;
    // Leaving the first sale price of a new line: a price the clerk changed there goes into the four
    // other levels; one passed over unchanged fills only the levels still unset, so that the lot is
    // never received with a level at 0 for the sale windows to sell at.
    for (int i = 1; i < 5; ++i) {
        // With levels 100, 90, 0, 80, 0, changing the first to 120 sets all five to 120, while
        // leaving it at 100 gives 100, 90, 100, 80, 100. A box without a readable number counts as
        // unset too.
        const std::optional<Money> shown = Money::parse(boxes[i]->text().trimmed());
        const bool unset = !shown || !shown->isValid() || !(*shown > Money());
        if (!changed && !unset)
            continue;
        boxes[i]->setText(box->text());
        line_.salePrices[std::size_t(i)] = price;
    }
}

// ---- Buttons -----------------------------------------------------------------------------------

void Tinstock::BitBtn1Click() {
    if (!beginLineAdd())
        return;
    // The number goes into the header first because ClearLineEntry copies header_.invNo into the
    // fresh line.
    header_.invNo = shownNumber_;
    ClearLineEntry();
    StartProductSearch(2);
    DBEdit19->setText(QStringLiteral("0"));
    startLineBoxes();
}

// Opens the chosen line for editing. It needs a shown document whose header is not being edited.
// Without edit permission only the supervisor panel is asked, and no line opens in this call.
void Tinstock::BitBtn3Click() {
    if (shownNumber_.isEmpty() || editState_ != EditState::Normal || !connection_.ensure())
        return;
    if (EditPermission != 1)
        return supervisor->ask();
    const int row = lineForCommand(byScreen("ไม่มีรายการแก้ไข...", "No data...", "ບໍ່ມີລາຍການແກ້ໄຂ..."));
    if (row < 0)
        return;
    // The line is read again from the database and not from the grid; if it is no longer there,
    // the entry does not open.
    const std::optional<ReceiptLine> stored = ReadReceiptLine(connection_.db(), lineIds_[std::size_t(row)]);
    if (!stored)
        return;
    line_ = *stored;
    // The state has to be Edit before StartProductSearch, or LoadProductIntoLine would put the
    // product's present prices, unit and stock flag over those of the stored line.
    lineState_ = EditState::Edit;
    Panel2->setEnabled(false);
    StartProductSearch(1);
    BillNo = DBEdit2->text().trimmed();
}

// The lot list and the old prices both ask through here, so the two buttons speak of the same
// product.
QString Tinstock::productInList() const {
    // The product the list is on; the line's own before the list has been on any.
    return products->DBGrid3->currentIndex().isValid() ? products->currentCode() : line_.proNo;
}

void Tinstock::Button23Click() {
    toggleLots(productInList());
}

void Tinstock::Button12Click() {
    showOldPrices(productInList(), HeadCustNo);
}
