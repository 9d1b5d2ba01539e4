// The sales-document window's line entry: adding and changing a line, the product and lot lists,
// the stock check and the line save.
#include "backoffice/cmobile.h"
#include "backoffice/documentwindow.h"

#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/prompter.h"
#include "core/sidefiles.h"
#include "pos/engine/salebill.h"
#include "trade/entrylimits.h"
#include "trade/stockbalance.h"
#include "ui/radiogroup.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

using namespace backoffice;
using namespace cglobal;

namespace {

// The Lao mask makes each digit optional, while the other screens keep a zero before the point and
// two decimals. LoadProductIntoLine and priceByQuantity share this format for the price box.
QString price2(Money m) {
    return FormatMask(m, Language == ScreenLanguage::Lao ? QStringLiteral("#########.##")
                                                         : QStringLiteral("########0.00"));
}

// A child widget shows its parent's background unless it fills its own, so the palette colour
// would stay unseen without setAutoFillBackground.
void paint(QFrame *shape, const QColor &colour) {
    QPalette pal = shape->palette();
    pal.setColor(QPalette::Window, colour);
    shape->setPalette(pal);
    shape->setAutoFillBackground(true);
}

} // namespace

// Creates the entry widgets on Panel8, lays them out and then connects them. BitBtn1 to BitBtn4
// must exist before this runs, because their clicks are connected here too.
void Tmobile::buildLineEntry() {
    auto *grid = new QGridLayout(Panel8);
    // The panel gets a function instead of a database handle, so the handle is read from
    // connection_ at the time of each call.
    products = new ProductListPanel(Panel8, [this] { return connection_.db(); });
    // Makes a caption and its box in one step: the box is the return value and the label comes
    // back through l. Both are children of Panel8, which deletes them.
    auto labelled = [this](const char *labelName, const char *caption, const char *boxName, QLabel **l) {
        *l = new QLabel(QString::fromUtf8(caption), Panel8);
        (*l)->setObjectName(QLatin1String(labelName));
        auto *e = new QLineEdit(Panel8);
        e->setObjectName(QLatin1String(boxName));
        return e;
    };
    Edit17 = labelled("Label34", "ชื่อสินค้าที่ไม่มีใน Stock", "Edit17", &Label34);
    Edit17->setMaxLength(50);
    DBEdit17 = labelled("Label1", "Lot No. / SN : ", "DBEdit17", &Label1);
    DBEdit17->setMaxLength(20);
    // The lot can't be typed. takeLot and showLineValues fill the box in code, and the accept and
    // the save read the lot back from it, so its text must stay in step with the lot that was
    // priced.
    DBEdit17->setReadOnly(true);
    DBEdit18 = labelled("Label18", "รายละเอียด 2", "DBEdit18", &Label18);
    DBEdit18->setMaxLength(40);
    DBEdit19 = labelled("Label12", "ราคาซื้อ", "DBEdit19", &Label12);
    DBEdit19->setReadOnly(true);
    Edit1 = labelled("Label54", "คงเหลือ", "Edit1", &Label54);
    Edit1->setEnabled(false);
    Edit5 = labelled("Label22", "จำนวน", "Edit5", &Label22);
    Edit7 = labelled("Label30", "หน่วยนับ", "Edit7", &Label30);
    Edit7->setMaxLength(10);
    Edit10 = labelled("Label27", "ราคา/หน่วย", "Edit10", &Label27);
    Edit6 = labelled("Label23", "ลด%", "Edit6", &Label23);
    Label20 = new QLabel(Panel8);
    Label20->setObjectName(QStringLiteral("Label20"));
    Image2 = new QLabel(Panel8);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(96, 96);
    Image2->setAlignment(Qt::AlignCenter);
    Label15 = new QLabel(Panel8);
    Label15->setObjectName(QStringLiteral("Label15"));
    Shape4 = new QFrame(Panel8);
    Shape4->setObjectName(QStringLiteral("Shape4"));
    Label25 = new QLabel(Panel8);
    Label25->setObjectName(QStringLiteral("Label25"));
    Shape5 = new QFrame(Panel8);
    Shape5->setObjectName(QStringLiteral("Shape5"));
    Label52 = new QLabel(Panel8);
    Label52->setObjectName(QStringLiteral("Label52"));
    for (QFrame *shape : {Shape4, Shape5})
        shape->setFixedSize(16, 16);
    Panel9 = new QFrame(Panel8);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    auto *buttons = new QHBoxLayout(Panel9);
    auto button = [this](QWidget *parent, const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), parent);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Button1 = button(Panel9, "Button1", "จบ/ยกเลิก");
    Button2 = button(Panel9, "Button2", "ตกลง");
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(products->Button11);
    Button12 = button(Panel8, "Button12", "ราคาเดิม");
    buildOldPrices(Panel8);

    grid->addWidget(products->Label14, 0, 0);
    grid->addWidget(products->MaskEdit1, 0, 1, 1, 3);
    // The search choice stands beside the search text, not beside the list: the product list takes the
    // entry's width under both, so that its five columns fit it as the goods receipt's three fit its own.
    grid->addWidget(products->RadioGroup1, 0, 4);
    grid->addWidget(products->DBGrid3, 1, 0, 1, 5);
    grid->addWidget(products->DBGrid6, 1, 5);
    grid->addWidget(Panel18, 1, 6);
    // The five pairs take rows 2 to 6, so row is 7 for the amounts, 8 for Label15 and Button12
    // together, and 9 for Panel9. The fixed cells below count on this: Button23 in row 3 stands
    // beside the lot box. A pair added or moved here shifts that match.
    int row = 2;
    for (auto [l, e] : {std::pair<QLabel *, QLineEdit *>{Label34, Edit17},
                        {Label1, DBEdit17},
                        {Label18, DBEdit18},
                        {Label12, DBEdit19},
                        {Label54, Edit1}}) {
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row++, 1, 1, 3);
    }
    grid->addWidget(products->Button23, 3, 4);
    grid->addWidget(Image2, 2, 5, 3, 1, Qt::AlignCenter);
    grid->addWidget(Label20, 5, 5, Qt::AlignHCenter);
    // Quantity, unit, unit price and discount under their captions, the stock and VAT marks after them.
    auto *amounts = new QGridLayout;
    // The four captioned boxes take columns 0 to 3, and the two colour marks with their texts go
    // on from there in columns 4 to 7 of the box row.
    int column = 0;
    for (auto [l, e] :
         {std::pair<QLabel *, QLineEdit *>{Label22, Edit5}, {Label30, Edit7}, {Label27, Edit10}, {Label23, Edit6}}) {
        amounts->addWidget(l, 0, column);
        amounts->addWidget(e, 1, column++);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Shape4, Label25, Shape5, Label52})
        amounts->addWidget(w, 1, column++);
    grid->addLayout(amounts, row++, 0, 1, 5);
    grid->addWidget(Label15, row, 0, 1, 3);
    grid->addWidget(Button12, row++, 3);
    grid->addWidget(Panel9, row, 0, 1, 5);

    // lineEntryKey tells these ten widgets apart by pointer to decide where Enter leads. A new
    // entry box needs a place both here and there, or Enter in it won't move the entry on.
    for (QWidget *w : std::initializer_list<QWidget *>{products->MaskEdit1, products->DBGrid3, products->DBGrid6,
                                                       DBEdit17, DBEdit18, Edit17, Edit7, Edit5, Edit10, Edit6})
        w->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &Tmobile::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tmobile::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tmobile::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tmobile::BitBtn4Click);
    connect(Button2, &QPushButton::clicked, this, &Tmobile::Button2Click);
    connect(Button12, &QPushButton::clicked, this, &Tmobile::Button12Click);
    connect(products->Button23, &QPushButton::clicked, this, &Tmobile::Button23Click);
    connect(products->DBGrid3, &QTableView::clicked, this, [this] { takeProductRow(); });
    connect(products->DBGrid6, &QTableView::clicked, this, [this](const QModelIndex &i) { takeLot(i.row()); });
    // A new search choice makes the typed text meaningless, so it is cleared, the caption changes
    // and the list is reopened before the focus returns to the search box.
    connect(products->RadioGroup1, &RadioGroup::clicked, this, [this] {
        products->MaskEdit1->clear();
        static const char *const english[] = {"Product Id.", "Product Name", "Product Group"};
        static const char *const lao[] = {"ຮຫິສສຶນຕ້າ", "ໍື່ອສຶນຕ້າ", "ກລູ່ມສຶນຕ້າ"};
        // Keeps the index inside the three captions: -1 for no choice would become 0, the product
        // code.
        const int choice = qBound(0, products->RadioGroup1->itemIndex(), 2);
        if (Language == ScreenLanguage::English)
            products->Label14->setText(QString::fromUtf8(english[choice]));
        else if (Language == ScreenLanguage::Lao)
            products->Label14->setText(QString::fromUtf8(lao[choice]));
        products->reopen();
        products->MaskEdit1->setFocus();
    });
    // Qt sends textEdited for the user's typing but not for setText, so the code or name that
    // takeProductRow and showLineValues write into the box doesn't move the list.
    connect(products->MaskEdit1, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.isEmpty())
            products->locatePrefix(qBound(0, products->RadioGroup1->itemIndex(), 2), text);
    });
    // editingFinished comes on Enter or when the focus leaves, so the price is looked up for the
    // finished quantity and not for each digit on the way to it.
    connect(Edit5, &QLineEdit::editingFinished, this, &Tmobile::priceByQuantity);
}

// Built afresh at each call, so a save or a deletion works with the VAT type and language of that
// moment. BitBtn2Click changes the busy text in its own copy.
DocumentRules Tmobile::lineRules() const {
    return SalesDocumentRules(Tag, settings_.typeVat, connection_.statements(), Language);
}

// Opens the entry for a new line. line_ has to be emptied before StartProductSearch, which
// positions the product list by line_.proNo.
void Tmobile::BitBtn1Click() {
    if (!beginLineAdd())
        return;
    line_ = DocumentLine{};
    line_.invNo = shownNumber_;
    // Starting values for the new line. SaveLine later replaces the quantity, discount, vStatus
    // and cutStock, but leaves earn as it is set here.
    line_.proQty = Money(1);
    line_.earn = Money(1);
    line_.discount = HeadCustDisc;
    line_.vStatus = QStringLiteral("0");
    line_.cutStock = QStringLiteral("0");
    // With no product held, Button2Click refuses the line until one is taken from the list or a
    // loose item is named.
    product_.reset();
    StartProductSearch(2);
    DBEdit19->setText(QStringLiteral("0"));
    startLineBoxes();
}

// Opens the entry on a stored line. lineToChange gives -1 when an entry is already open, no
// document is shown or the user lacks the permission, and then nothing changes.
void Tmobile::BitBtn3Click() {
    const int row = lineToChange(
        tri(QStringLiteral("ไม่มีรายการแก้ไข..."), QStringLiteral("No Data..."), QStringLiteral("ບໍ່ມີລາຍການແກ້ໄຂ...")));
    if (row < 0)
        return;
    // The entry works on a copy, so lines_ keeps the stored values that Button2Click compares the
    // lot with.
    line_ = lines_[std::size_t(row)];
    // SaveLine stores a loose item without a product number, so such a line has no product to load
    // and can't be changed here.
    if (line_.proNo.isEmpty()) {
        prompter().warning(QStringLiteral("รายการนี้ไม่สามารถแก้ไขได้ ต้องลบอกกแล้วเพิ่มใหม่..."));
        return;
    }
    // The state must be set before StartProductSearch: LoadProductIntoLine reads it to decide
    // whether to keep the stored lot, quantity, price and discount or to start new ones.
    lineState_ = EditState::Edit;
    Panel2->setEnabled(false);
    StartProductSearch(1);
}

// Prepares the panel for both kinds of entry. Kind 1 loads the product of the line being changed
// and returns early; any other kind goes on to blank boxes for a new line.
void Tmobile::StartProductSearch(int kind) {
    Panel8->show();
    BillNo = DBEdit2->text();
    openEntryFields();
    DBEdit19->setText(QStringLiteral("0"));
    products->DBGrid6->hide();
    Panel18->hide();
    Panel9->show();
    // locateCode below searches by product code, so the list goes back to the first choice and is
    // reopened to match.
    if (products->RadioGroup1->itemIndex() != 0) {
        products->RadioGroup1->setItemIndex(0);
        products->reopen();
    }
    Button12->setEnabled(true);
    if (!products->isOpen())
        products->reopen();
    products->locateCode(line_.proNo);
    holdToolbarForLine();
    Edit1->setEnabled(true);
    Label1->show();
    Label18->show();
    if (kind == 1) {
        products->MaskEdit1->setText(line_.proNo);
        // Fills the boxes from the stored line, as lineState_ is already Edit. The result isn't
        // used: the focus goes to the search box either way.
        LoadProductIntoLine(line_.proNo);
        products->MaskEdit1->setFocus();
        return;
    }
    Button2->setEnabled(true);
    products->DBGrid3->show();
    Edit5->setText(QStringLiteral("1"));
    Edit10->setText(QStringLiteral("0"));
    // A new line starts with the customer's own discount. Taking a product sets it again, while a
    // loose item starts from 0.
    Edit6->setText(FormatMask(HeadCustDisc, QStringLiteral("0.####")));
    products->MaskEdit1->clear();
    DBEdit17->clear();
    DBEdit18->clear();
    products->MaskEdit1->setFocus();
}

// Sets the boxes for an item outside the product list, reached by Enter in an empty search box. No
// product is held afterwards, so SaveLine takes the name from Edit17 and the tax from VatRate.
void Tmobile::FillLineFields() {
    product_.reset();
    Label1->hide();
    Label18->hide();
    stockFlag_ = QStringLiteral("0");
    Edit7->clear();
    // No product supplies the unit here, so it must be open to typing. Enter in the quantity box
    // leads to it when product_ is empty.
    Edit7->setReadOnly(false);
    Edit1->setText(QStringLiteral("0"));
    Edit5->setText(QStringLiteral("1"));
    Edit10->setText(QStringLiteral("0"));
    Edit6->setText(QStringLiteral("0"));
    line_.taxRate = VatRate;
    paint(Shape5, VatRate > Money() ? QColor(Qt::red) : QColor(Qt::white));
    Label52->setText(VatRate.toString() + QStringLiteral(" %"));
    paint(Shape4, Qt::red);
    Label25->setText(QStringLiteral(" <Not Update Stock>"));
    // Keeps a product row from being taken while a free name is entered. leaveLineEntry enables
    // the list again.
    products->DBGrid3->setEnabled(false);
}

// Takes a product into line_ and the boxes. On false, line_ and product_ stand as they were, and
// the callers that test the result leave the focus where it is instead of moving on to the
// quantity.
bool Tmobile::LoadProductIntoLine(const QString &code) {
    HeadCustGroup = Edit20->text().trimmed();
    // A changed line must keep its product; another one needs the line deleted and added again, as
    // the message says.
    if (lineState_ == EditState::Edit && code != line_.proNo) {
        prompter().warning(QStringLiteral("การแก้ไข ไม่สามารถเปลี่ยนเป็นสินค้าอื่นได้...\rถ้าต้องการเปลี่ยน "
                                          "ต้องลบรายการนี้ก่อน แล้วเพิ่มใหม่"));
        return false;
    }
    const std::optional<LineProduct> found = FindLineProduct(connection_.db(), code, connection_.statements());
    if (!found)
        return false;
    product_ = found;
    showProductPicture(code);
    const SaleProduct &p = found->sale;
    const bool editing = lineState_ == EditState::Edit;
    line_.proNo = p.proNo;
    line_.proName = p.proName;
    line_.proMix = p.proMix;
    // A new line takes the product's default lot and a changed line keeps its own. This has to
    // come before the price and balance lookups, which both use line_.attrib.
    if (!editing)
        line_.attrib = p.lotDefault;
    line_.cutStock = p.cutStock;
    line_.taxRate = p.taxRate;
    line_.proUnit = p.proUnit;
    line_.sPrice = found->costPrice;
    // Button2Click hands this quantity to the stock check. A stored line of 3 gives 3; a new line
    // gives 1.
    previousQty_ = editing ? line_.proQty : Money(1);
    const Money qty = previousQty_;
    Money price = editing ? line_.unitPrice : Money();
    // Only Tag 1 and 2 pick a price for a new line. Under another Tag, or when no price levels are
    // found, the price stays 0 for the clerk to type; a changed line keeps its stored price.
    if (!editing && (Tag == 1 || Tag == 2)) {
        const std::optional<LevelPrices> prices =
            LinePrices(connection_.db(), *found, line_.attrib, connection_.statements());
        if (prices)
            price = DocumentLinePrice(*prices, *found, qty, HeadCustGroup, thresholds_);
    }
    line_.unitPrice = price;
    line_.discount = editing ? line_.discount : HeadCustDisc;
    // A balance that can't be found counts as zero, not as unlimited stock.
    lotBalance_ = SaleStockBalance(connection_.db(), p.proNo, line_.attrib, connection_.statements()).value_or(Money());
    Edit5->setText(qty.toString());
    Edit10->setText(price2(price));
    Edit6->setText(line_.discount.toString());
    showLineValues();
    return true;
}

// Looks for a picture named after the product code and falls back to temp.jpg. The label then
// still tells that the product's own picture wasn't found.
void Tmobile::showProductPicture(const QString &code) {
    const QString name = code + QStringLiteral(".jpg");
    Label20->setText(name);
    QPixmap picture;
    if (!picture.load(SideFilePath(AppFolder + QStringLiteral("picture/") + name))) {
        Label20->setText(QStringLiteral("ไม่พบรูป ..."));
        // Without the stand-in picture too the box stays empty; the line goes on all the same.
        if (!picture.load(SideFilePath(AppFolder + QStringLiteral("picture/temp.jpg"))))
            picture = QPixmap();
    }
    // The picture is fitted whole into the 96 by 96 box with its proportions kept: one of 400 by
    // 200 is shown as 96 by 48.
    if (picture.isNull())
        Image2->clear();
    else
        Image2->setPixmap(picture.scaled(Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Copies line_ and lotBalance_ to the screen, so both must be up to date before the call. The
// quantity, price and discount boxes are left to the callers.
void Tmobile::showLineValues() {
    DBEdit17->setText(line_.attrib);
    DBEdit18->setText(line_.attrib2);
    Edit7->setText(line_.proUnit);
    DBEdit19->setText(FormatMask(line_.sPrice, QStringLiteral("########0.00")));
    Edit1->setText(lotBalance_.toString());
    Label15->setText(QStringLiteral("คงเหลือ : ") + lotBalance_.toString());
    // Any value but "0" counts as updating stock, an empty one included.
    const bool stock = line_.cutStock != QLatin1String("0");
    paint(Shape4, stock ? QColor(Qt::blue) : QColor(Qt::red));
    Label25->setText(stock ? QStringLiteral("  <Update Stock>") : QStringLiteral("  <Not Update Stock>"));
    paint(Shape5, line_.taxRate > Money() ? QColor(Qt::red) : QColor(Qt::white));
    Label52->setText(line_.taxRate.toString() + QStringLiteral(" %"));
    // The search box shows the name when searching by name. Under the code and group choices it
    // shows the code.
    if (products->RadioGroup1->itemIndex() == 1)
        products->MaskEdit1->setText(line_.proName);
    else
        products->MaskEdit1->setText(line_.proNo);
}

// Works out the line again for the lot in DBEdit17, after a lot is picked or Enter is pressed
// there. Unlike loading the product, it sets the discount to 0 and, when price levels are found,
// replaces the stored price of a changed line too.
void Tmobile::ShowProductForLine() {
    const QString text = products->MaskEdit1->text();
    if (text.isEmpty() || !product_)
        return;
    // The lot must reach line_ first, since the cost, balance and price lookups below all go by
    // it.
    line_.attrib = DBEdit17->text();
    const QString code = product_->sale.proNo;
    const bool editing = lineState_ == EditState::Edit;
    // The quantity box is reset as well: to the stored quantity on a changed line, to 1 on a new
    // one. A quantity typed before the lot was picked is lost.
    Money qty = editing ? previousQty_ : Money(1);
    line_.sPrice = LastPurchasePrice(connection_.db(), code, line_.attrib, connection_.statements()).value_or(Money());
    line_.discount = Money();
    lotBalance_ = LotPostedBalance(connection_.db(), code, line_.attrib).value_or(Money());
    if (const std::optional<LevelPrices> prices =
            LinePrices(connection_.db(), *product_, line_.attrib, connection_.statements()))
        line_.unitPrice = DocumentLinePrice(*prices, *product_, qty, HeadCustGroup, thresholds_);
    Edit5->setText(qty.toString());
    Edit10->setText(FormatMask(line_.unitPrice, QStringLiteral("########0.00")));
    Edit6->setText(QStringLiteral("0"));
    showLineValues();
    // Must follow showLineValues, which writes the balance into Label15; here the product name
    // takes its place.
    Label15->setText(line_.proName);
}

// Serves both a click and Enter on the product list. It goes by the panel's current row, so
// lineEntryKey calls RowToPick first.
void Tmobile::takeProductRow() {
    const QString code = products->currentCode();
    if (code.isEmpty())
        return;
    // If the product is then refused or not found, this text stays in the box. A successful load
    // writes the box again through showLineValues.
    products->MaskEdit1->setText(products->RadioGroup1->itemIndex() == 1 ? products->currentValue(1) : code);
    if (LoadProductIntoLine(code))
        Edit5->setFocus();
}

// Takes the lot in the given row. A row outside the list is ignored, as item() would give a null
// pointer there.
void Tmobile::takeLot(int row) {
    if (row < 0 || row >= products->list_serial->rowCount())
        return;
    // ShowProductForLine reads the lot from this box, so the box is filled before the call.
    DBEdit17->setText(products->list_serial->item(row, 0)->text());
    ShowProductForLine();
    products->DBGrid6->hide();
    // The lot list has just been hidden, so the button offers to open it again.
    products->Button23->setText(Language == ScreenLanguage::English ? QStringLiteral("Lot No-S/N")
                                                                    : QStringLiteral("เปิด Lot-S/N"));
    // After a click the focus stays on the quantity; after Enter in the list lineEntryKey moves it
    // on to the lot box.
    Edit5->setFocus();
}

// Shows the lots of the product held, or of the list's current row when none is held yet. While a
// line is being added no lot is passed, as none is stored for it.
void Tmobile::Button23Click() {
    toggleLots(product_ ? product_->sale.proNo : products->currentCode(),
               lineState_ != EditState::Add ? line_.attrib : QString());
}

// Has three answers: nullopt lets the box be left, true means the text is no number, and false
// means a number that breaks another rule. An empty box passes here; Button2Click checks the whole
// entry again on accept.
std::optional<bool> Tmobile::lineBoxRefusal(const QLineEdit *box) const {
    if (box->text().trimmed().isEmpty())
        return std::nullopt;
    SaleEntry entry;
    (box == Edit5 ? entry.quantity : box == Edit6 ? entry.lineDiscount : entry.price) = box->text().trimmed();
    const EntryCheck check = CheckSaleEntry(entry);
    if (check.ok())
        return std::nullopt;
    return check.rule == EntryRule::NotANumber;
}

// Maps the box named by a check to its widget, so the message and focus land where the value must
// be mended. Anything but quantity or line discount leads to the price box.
QLineEdit *Tmobile::entryBox(EntryBox box) const {
    return box == EntryBox::Quantity ? Edit5 : box == EntryBox::LineDiscount ? Edit6 : Edit10;
}

// A quantity the box may not hold is refused as the box is left (lineBoxLeaving): no price is picked for it.
void Tmobile::priceByQuantity() {
    const std::optional<Money> qty = Money::parse(Edit5->text().trimmed());
    // The price in the box stands when the quantity is empty, unreadable, 0 or below, when no
    // product is held, when typePrice isn't "0", or under a Tag other than 1 and 2. product_ is
    // tested before its typePrice is read.
    if (!qty || *qty <= Money() || !product_ || products->MaskEdit1->text().isEmpty() ||
        product_->sale.typePrice != QLatin1String("0") || (Tag != 1 && Tag != 2))
        return;
    if (const std::optional<LevelPrices> prices =
            LinePrices(connection_.db(), *product_, DBEdit17->text(), connection_.statements())) {
        // Going from 1 to 12 picks the price again for 12, using the lot on screen and the
        // customer's group. A price typed by hand is overwritten when the quantity box is left
        // afterwards.
        line_.unitPrice = DocumentLinePrice(*prices, *product_, *qty, HeadCustGroup, thresholds_);
        Edit10->setText(price2(line_.unitPrice));
    }
}
