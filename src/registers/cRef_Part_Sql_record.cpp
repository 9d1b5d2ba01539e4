// The product register's record page: the product's boxes, its price levels, lots and balances.
#include "registers/cRef_Part_Sql.h"

#include "core/cglobal.h"
#include "core/columnwidths.h"
#include "core/cutil.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "print/cprnlabel.h"
#include "registers/cRef_Part_Sql_parts.h"
#include "registers/engine/scalethresholds.h"
#include "registers/registernavigator.h"
#include "trade/stockbalance.h"
#include "ui/commonwidgets.h"
#include "ui/windowsupport.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace productregister;

// Builds the record page and fills it from the controller's current row. ShowProductRecord is the
// centre: it loads the lots and plain boxes, then calls showPricesAndBalances, which also sets the
// stock flag, the price type, the level captions and the mixed-sale page. While it runs, filling_
// is true, so that ComboBox1Change does not take the filling for a user's choice. The handlers of
// the lists act only during an edit and otherwise leave the record's values alone. Filling also
// touches widgets of the mixed-sale and picture pages, so those pages must have been built before
// the first record is shown.
void TRef_Part_Sql::buildRecordPage() {
    Spare = new QWidget(tabsheet1);
    Spare->setObjectName(QStringLiteral("Spare"));
    auto *grid = new QGridLayout(Spare);
    // The next free grid row, shared by reference with the line helper below. Whoever places a
    // widget directly has to advance it too.
    int row = 0;
    // Makes a box without placing it. A length of 0 sets no typing limit, and the window watches
    // the events of every box made here.
    auto box = [&](const char *name, int maxLength = 0) {
        auto *e = new QLineEdit(Spare);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            LimitTyping(e, maxLength);
        e->installEventFilter(this);
        return e;
    };
    // Puts the caption in column 0, the widget in column 1 and the extra in column 2, then moves
    // to the next row. A span of 2 already covers column 2, so it is used without an extra.
    auto line = [&](const char *labelName, const QString &caption, QWidget *w, QWidget *extra = nullptr, int span = 1) {
        grid->addWidget(makeLabel(Spare, labelName, caption), row, 0);
        grid->addWidget(w, row, 1, 1, span);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };

    // These two share row 0. The code box thus lands in row 1, which is where buildPicturePage
    // starts the product picture beside it.
    Image3 = makeLabel(Spare, "Image3", QString());
    Image3->setFixedSize(48, 48);
    Image3->setScaledContents(true);
    grid->addWidget(Image3, row, 3);
    Label62 = makeLabel(Spare, "Label62", QString());
    grid->addWidget(Label62, row, 2);
    // The counter and the picture have a row of their own, above the code and its length hint.
    ++row;

    // No typing limit on the code: a scanned code stopped at a limit could be another product's; the save
    // refuses a code longer than its column.
    DBEdit6 = box("DBEdit6");
    line("Label1", QStringLiteral("รหัสสินค้า"), DBEdit6, makeLabel(Spare, "Label2", QStringLiteral("( ไม่เกิน 13 หลัก )")));
    DBEdit7 = box("DBEdit7", 50);
    // A name of 50 characters reads whole: the box takes the hint column beside it too.
    line("Label3", QStringLiteral("ชื่อสินค้า"), DBEdit7, nullptr, 2);
    DBEdit2 = box("DBEdit2", 10);
    line("Label4", QStringLiteral("หน่วยนับ"), DBEdit2);
    DBEdit14 = box("DBEdit14", 5);
    line("Label6", QStringLiteral("กลุ่มสินค้า"), DBEdit14);
    DBEdit1 = box("DBEdit1", 5);
    line("Label8", QStringLiteral("อัตราภาษี %"), DBEdit1);
    Edit1 = box("Edit1", 1);
    ComboBox3 = new QComboBox(Spare);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    // The position of an entry is the stored value: index 0 stands for flag "0" and index 1 for
    // "1". Reordering the entries would change what ComboBox3Pick writes to Edit1.
    ComboBox3->addItems({QStringLiteral("0 = ไม่นับ Stock"), QStringLiteral("1 =  นับ Stock")});
    ComboBox3->setStyleSheet(QStringLiteral("color: red;"));
    line("Label9", QStringLiteral("การตัด STOCK"), Edit1, ComboBox3);
    Edit2 = box("Edit2", 40);
    line("Label11", QStringLiteral("ยี่ห้อ"), Edit2);
    Edit3 = box("Edit3", 100);
    line("Label12", QStringLiteral("รุ่น"), Edit3);
    Edit6 = box("Edit6", 100);
    line("Label13", QStringLiteral("ที่จัดเก็บ"), Edit6);
    Memo1 = new QPlainTextEdit(Spare);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedHeight(48);
    Memo1->installEventFilter(this);
    // QPlainTextEdit has no length limit of its own, so the text is cut after each change, whether
    // typed or pasted.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // The column takes 100 characters.
        if (Memo1->toPlainText().size() > 100) {
            // Setting the text sends textChanged again; the blocker keeps this handler from
            // calling itself.
            QSignalBlocker block(Memo1);
            Memo1->setPlainText(FirstCharacters(Memo1->toPlainText(), 100));
            // setPlainText puts the cursor at the start, so without this further typing would go
            // in front of the text.
            Memo1->moveCursor(QTextCursor::End);
        }
    });
    line("Label14", QStringLiteral("ใช้งานกับ"), Memo1);

    Label27 = makeLabel(Spare, "Label27", QStringLiteral("ราคาซื้อ(สุดท้าย)"));
    DBEdit11 = box("DBEdit11");
    // Placed by hand and not through the line helper, because this label is kept as a member: its
    // caption changes with the lot.
    grid->addWidget(Label27, row, 0);
    grid->addWidget(DBEdit11, row++, 1);

    Edit4 = box("Edit4", 1);
    ComboBox4 = new QComboBox(Spare);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    // Index and stored type agree here as well: entry 1, price by customer grade, is type "1", and
    // showPricesAndBalances tests for that index.
    ComboBox4->addItems({QStringLiteral("0 = ราคาตามจำนวน"), QStringLiteral("1 = ราคาตามเกรดลูกค้า")});
    ComboBox4->setStyleSheet(QStringLiteral("color: red;"));
    line("Label70", QStringLiteral("ราคาสินค้าขึ้นอยู่กับ"), Edit4, ComboBox4);

    // The five prices have a grid of their own, with captions above boxes, so their widths do not
    // force the columns of the main grid. It spans main columns 1 to 3.
    auto *prices = new QGridLayout;
    const char *priceNames[] = {"DBEdit4", "DBEdit9", "DBEdit10", "DBEdit12", "DBEdit13"};
    const char *levelNames[] = {"Label15", "Label16", "Label17", "Label18", "Label19"};
    // Addresses of the members, so one loop can create and assign them. The arrays run in
    // parallel: i = 2 makes DBEdit10 under Label17.
    QLineEdit **priceBoxes[] = {&DBEdit4, &DBEdit9, &DBEdit10, &DBEdit12, &DBEdit13};
    QLabel **levels[] = {&Label15, &Label16, &Label17, &Label18, &Label19};
    for (int i = 0; i < 5; ++i) {
        *levels[i] = makeLabel(Spare, levelNames[i], QString());
        *priceBoxes[i] = box(priceNames[i]);
        prices->addWidget(*levels[i], 0, i);
        prices->addWidget(*priceBoxes[i], 1, i);
    }
    grid->addWidget(makeLabel(Spare, "Label20", QStringLiteral("ราคาขาย")), row, 0);
    grid->addLayout(prices, row++, 1, 1, 3);

    DBEdit5 = box("DBEdit5");
    Label72 = makeLabel(Spare, "Label72", QString());
    line("Label71", QStringLiteral("จำนวนที่นำเข้า (คีย์สด)"), DBEdit5, Label72);
    DBEdit3 = box("DBEdit3");
    Label5 = makeLabel(Spare, "Label5", QString());
    line("Label21", QStringLiteral("จำนวนต่ำสุด"), DBEdit3, Label5);

    grid->addWidget(makeLabel(Spare, "Label29", QStringLiteral("ค่าปริยายที่เลือกใช้ในการขาย")), row++, 0, 1, 2);
    ComboBox1 = new QComboBox(Spare);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    LimitTyping(ComboBox1->lineEdit(), 20);
    Label56 = makeLabel(Spare, "Label56", QStringLiteral("Lot หรือ S/N "));
    line("Label30", QStringLiteral("Lot Default"), ComboBox1, Label56);

    grid->addWidget(makeLabel(Spare, "Label55", QStringLiteral("จำนวนคงเหลือ")), row++, 0);
    Label7 = box("Label7");
    // Both balances are worked out by showPricesAndBalances and are not input, so they can be
    // selected and copied but not changed.
    Label7->setReadOnly(true);
    line("Label33", QStringLiteral("รวมทั้งหมดทุก LOT"), Label7);
    Label32 = box("Label32");
    Label32->setReadOnly(true);
    Label34 = makeLabel(Spare, "Label34", QStringLiteral("Lot No. - S/N :"));
    grid->addWidget(Label34, row, 0);
    grid->addWidget(Label32, row++, 1);

    grid->addWidget(makeLabel(Spare, "Label61", QStringLiteral("วิธีใช้งาน")), row, 0);
    Label63 = makeLabel(Spare, "Label63", QString());
    grid->addWidget(Label63, row++, 1, 1, 3);
    grid->addWidget(makeLabel(Spare, "Label68", QStringLiteral("ระดับ 1")), row, 0);
    Label64 = makeLabel(Spare, "Label64", QString());
    grid->addWidget(Label64, row++, 1, 1, 3);
    grid->addWidget(makeLabel(Spare, "Label66", QStringLiteral("ระดับ 2")), row, 0);
    Label65 = makeLabel(Spare, "Label65", QString());
    grid->addWidget(Label65, row++, 1, 1, 3);
    grid->addWidget(makeLabel(Spare, "Label69", QStringLiteral("ระดับ 3")), row, 0);
    Label67 = makeLabel(Spare, "Label67", QString());
    grid->addWidget(Label67, row++, 1, 1, 3);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, Spare);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("พิมพ์บาร์โค๊ด"));
    Button13 = button("Button13", QStringLiteral("เพิ่ม / แก้ไขรูปสินค้า"));
    Button2 = button("Button2", QStringLiteral("พิมพ์บาร์โค๊ด อื่น ๆ"));
    Button9 = button("Button9", QStringLiteral("พิมพ์ฉลากสินค้า (A12)"));
    Button6 = button("Button6", QStringLiteral("การขายแบบคละชิ้น /  ขายแบบมีโปรโมชั่น"));
    Button6->hide();
    grid->addLayout(buttons, row++, 0, 1, 4);

    // This box and DBEdit21 are never placed or shown. They carry warn_term and f_vat of the
    // current row, which ShowProductRecord loads into them.
    DBComboBox3 = new QComboBox(Spare);
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->setEditable(true);
    DBComboBox3->hide();
    DBEdit21 = new QLineEdit(Spare);
    DBEdit21->setObjectName(QStringLiteral("DBEdit21"));
    DBEdit21->hide();
    // By now row is the first free row. Giving it all the stretch keeps the lines above together
    // at the top.
    grid->setRowStretch(row, 1);
    tabsheet1->addTab(Spare, QStringLiteral("สินค้า / การขายแบบมีจำนวน"));

    // Every place that names the unit follows this box, whether it is typed in or filled from a
    // record. The last three labels belong to buildMixPage, and the test skips any that is null.
    connect(DBEdit2, &QLineEdit::textChanged, this, [this](const QString &unit) {
        for (QLabel *l : {Label5, Label72, Label51, Label52, Label53})
            if (l)
                l->setText(unit);
    });
    // Unlike activated, this signal is also sent when the code changes the text, which is why
    // filling is guarded with a blocker and with filling_.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
    // activated is sent only when the user picks an entry, so setCurrentIndex in showStockFlag and
    // in the handler itself does not lead back here.
    connect(ComboBox3, &QComboBox::activated, this, &TRef_Part_Sql::ComboBox3Pick);
    connect(ComboBox4, &QComboBox::activated, this, &TRef_Part_Sql::ComboBox4Pick);
    connect(Button6, &QPushButton::clicked, this, &TRef_Part_Sql::Button6Click);
}

// The total is taken right after the reload and then kept, so the counter shows the number of rows
// as of the last call.
void TRef_Part_Sql::OpenProductTable() {
    controller_->reload();
    recordTotal_ = controller_->rowCount();
    ShowProductRecord();
}

void TRef_Part_Sql::ShowProductRecord() {
    // Stays true until every box is filled. Leaving this method early without resetting it would
    // make ComboBox1Change ignore the user from then on.
    filling_ = true;
    const RegisterController &c = *controller_;
    const QString code = c.text(QStringLiteral("pro_no"));
    {
        // Clearing and refilling the list changes its current text, which would otherwise start
        // the lot handler for a half-filled record.
        const QSignalBlocker block(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItems(ProductLots(connection_.db(), code));
    }
    // Drops a usage text picked on the other page and goes back to the one stored with the
    // product.
    chosenHowNo_ = c.text(QStringLiteral("how_no"));
    const std::pair<QLineEdit *, const char *> texts[] = {
        {DBEdit6, "pro_no"},    {DBEdit7, "pro_name"}, {DBEdit2, "pro_unit"}, {DBEdit14, "pro_group"},
        {DBEdit1, "tax_rate"},  {Edit1, "cut_stock"},  {Edit4, "type_price"}, {Edit2, "pro_brand"},
        {Edit3, "pro_type"},    {Edit6, "inven_no"},   {DBEdit21, "f_vat"},   {DBEdit5, "pro_total"},
        {DBEdit3, "pro_rorder"}};
    for (const auto &[box, column] : texts) {
        // A stored value longer than the box takes when typed is shown whole (the box limits only the keys),
        // so a save keeps it.
        box->setText(c.text(QString::fromLatin1(column)));
    }
    Memo1->setPlainText(c.text(QStringLiteral("pro_search")));
    DBComboBox3->setCurrentText(c.text(QStringLiteral("warn_term")));
    const QString lot = c.text(QStringLiteral("lot_default"));
    {
        const QSignalBlocker block(ComboBox1);
        // Adding entries to an emptied box selects the first one. Setting the text afterwards
        // replaces that with the stored default lot, even when it is empty, so no lot is shown
        // that the product does not have as its default.
        ComboBox1->setCurrentText(lot);
    }
    ComboBox2->setCurrentText(c.text(QStringLiteral("pro_mix")));
    showPricesAndBalances(code, lot);
    // The controller counts rows from 0 and the counter from 1: row 0 of 25 reads "NO. :1/25".
    recordPosition_ = c.currentRow() + 1;
    showCounter();
    ShowHowToTexts(chosenHowNo_);
    ShowProductPicture(code, QStringLiteral("Not Found ..."));
    filling_ = false;
}

// Fills all that depends on the lot. With a lot, the purchase price is that of the lot; without
// one it is the last price bought without a lot, or the product's own price.
void TRef_Part_Sql::showPricesAndBalances(const QString &code, const QString &lot) {
    const RegisterController &c = *controller_;
    const QSqlDatabase db = connection_.db();
    if (!lot.isEmpty()) {
        Label56->setText(thai() ? QStringLiteral("Lot No. หรือ S/N  :  ") + lot
                                : QStringLiteral("Lot No. or S/N  :  ") + lot);
        Label27->setText(thai() ? QStringLiteral("ราคาซื้อ(สุดท้าย)") : QStringLiteral("Purchase Price"));
        DBEdit11->setText(FormatMask(LotPurchasePrice(db, code, lot), PriceMask));
    } else {
        Label56->setText(tri(QStringLiteral("ไม่กำหนด Lot No. หรือ S/N "), QStringLiteral("Not defined Lot No. or S/N "),
                             QStringLiteral("ບໍ່ກຳຫນົດ Lot No. or S/N ")));
        Label27->setText(
            tri(QStringLiteral("ราคาซื้อ(สุดท้าย)"), QStringLiteral("Purchase Price"), QStringLiteral("ລາຄາຊື້")));
        Money price = LastPurchasePriceNoLot(db, code);
        // A product that is not counted in stock shows the purchase price kept in its own row in
        // place of the one found for purchases without a lot.
        if (c.text(QStringLiteral("cut_stock")) == QLatin1String("0"))
            price = Money::fromVariant(c.value(QStringLiteral("pro_bprice")));
        DBEdit11->setText(FormatMask(price, PriceMask));
    }
    // With false, a lot without a receipt falls back to the product's stored prices, which is
    // right for a fresh display because nothing has been typed yet. Trimming makes a lot of blanks
    // count as no lot here.
    LoadLotSalePrices(code, lot.trimmed(), false);

    Label34->setText(QStringLiteral("Lot No. - S/N :") + lot);
    // The quantity keyed in by hand is added to both balances: with 3 keyed in, a total of 20
    // shows 23 and a lot balance of 12 shows 15.
    const Money keyedIn = Money::fromVariant(c.value(QStringLiteral("pro_total")));
    const std::optional<Money> all = ProductStockBalance(db, code);
    const std::optional<Money> ofLot = RegisterLotBalance(db, code, lot);
    // Without a balance the box stays empty; it shows neither zero nor the keyed-in quantity
    // alone.
    Label7->setText(all ? (*all + keyedIn).toString() : QString());
    Label32->setText(ofLot ? (*ofLot + keyedIn).toString() : QString());

    showStockFlag(c.text(QStringLiteral("cut_stock")));
    showPriceType(c.text(QStringLiteral("type_price")));
    // Has to follow showPriceType, which sets the index tested here. The other way round, the
    // captions would be those of the record shown before.
    if (ComboBox4->currentIndex() == 1)
        ShowGradeLabels();
    else
        ShowScaleLabels();
    showMixGroup();
}

// Fills the five sale prices from the lot's receipt if there is one, otherwise from the product's
// row. The last argument matters only when a lot is given but has no receipt: true leaves the
// boxes untouched.
void TRef_Part_Sql::LoadLotSalePrices(const QString &code, const QString &lot, bool keepWhenNoReceipt) {
    const QList<QLineEdit *> boxes = priceBoxes();
    if (!lot.isEmpty()) {
        if (const auto prices = LotSalePrices(connection_.db(), code, lot)) {
            for (int i = 0; i < 5; ++i)
                boxes.at(i)->setText((*prices)[std::size_t(i)].toString());
            return;
        }
        // A lot without a receipt line has no prices of its own. Showing zeros here would make the
        // next save wipe the product's five prices (or the ones just typed), so they stay.
        if (keepWhenNoReceipt)
            return;
    }
    // In the order of the price levels: with i = 1, pro_sp2 goes to the second box.
    const char *columns[] = {"pro_sprice", "pro_sp2", "pro_sp3", "pro_sp4", "pro_sp5"};
    for (int i = 0; i < 5; ++i)
        boxes.at(i)->setText(
            FormatMask(Money::fromVariant(controller_->value(QString::fromLatin1(columns[i]))), PriceMask));
}

// Puts the flag into the box and the list together, so that the two views of the same value agree.
void TRef_Part_Sql::showStockFlag(const QString &flag) {
    Edit1->setText(flag);
    // A flag other than "0" or "1" leaves the list as it was.
    if (flag == QLatin1String("0") || flag == QLatin1String("1"))
        ComboBox3->setCurrentIndex(flag.toInt());
    // The hand-keyed quantity can be entered only for flag "0". Any other value, an empty one
    // included, disables the box.
    DBEdit5->setEnabled(flag == QLatin1String("0"));
}

// Sets only the box and the list. The captions over the prices are left to the caller, which picks
// ShowGradeLabels or ShowScaleLabels.
void TRef_Part_Sql::showPriceType(const QString &type) {
    Edit4->setText(type);
    if (type == QLatin1String("0") || type == QLatin1String("1"))
        ComboBox4->setCurrentIndex(type.toInt());
}

// Sets the captions and scaleThresholds_ from the same row, so the quantity the user reads and the
// one kept in the window match. A text of 12 reads "x 12". Without a row, the captions are a bare
// "x " and the thresholds are default Money values.
void TRef_Part_Sql::ShowScaleLabels() {
    const std::optional<ScaleRow> row = ReadScaleRow(connection_.db());
    for (int i = 0; i < 5; ++i) {
        levelLabels().at(i)->setText(QStringLiteral("x ") + (row ? row->texts[std::size_t(i)] : QString()));
        scaleThresholds_[std::size_t(i)] = row ? row->values[std::size_t(i)] : Money();
    }
}

// Changes the captions only; scaleThresholds_ keeps the values from the last ShowScaleLabels.
void TRef_Part_Sql::ShowGradeLabels() {
    const char *grades[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        levelLabels().at(i)->setText(QString::fromLatin1(grades[i]));
}

void TRef_Part_Sql::showCounter() {
    Label62->setText(QStringLiteral("  NO. :") + QString::number(recordPosition_) + QStringLiteral("/") +
                     QString::number(recordTotal_));
}

// Runs for each change of the lot text, typed letters included, but does nothing while a record is
// being filled or outside an edit. It renews the purchase price and, where the lot has prices of
// its own, the sale prices.
void TRef_Part_Sql::ComboBox1Change() {
    if (filling_ || !editing())
        return;
    const QString lot = ComboBox1->currentText();
    const QSqlDatabase db = connection_.db();
    const QString shownCode = controller_->text(QStringLiteral("pro_no"));
    Label27->setText(thai() ? QStringLiteral("ราคาซื้อ") : QStringLiteral("Purchase price"));
    if (!lot.isEmpty()) {
        Label56->setText(thai() ? QStringLiteral("Lot No. หรือ S/N  :  ") + lot
                                : QStringLiteral("Lot No. or S/N  :  ") + lot);
        DBEdit11->setText(FormatMask(LotPurchasePrice(db, DBEdit6->text(), lot), PriceMask));
        // True keeps the prices now in the boxes while the lot typed so far matches no receipt;
        // otherwise each letter of a new lot number would overwrite them.
        LoadLotSalePrices(shownCode, lot, true);
        return;
    }
    Label56->setText(thai() ? QStringLiteral("ไม่กำหนด Lot No. หรือ S/N ")
                            : QStringLiteral("Not defind Lot No. or S/N "));
    // An emptied lot shows the average purchase cost, worked out for the code in the box, whereas
    // showPricesAndBalances starts from the last price without a lot.
    DBEdit11->setText(FormatMask(AveragePurchaseCost(db, DBEdit6->text()), PriceMask));
    // A new product has no row of its own to restore prices from: what was typed stays.
    if (controller_->mode() == RegisterMode::Edit)
        LoadLotSalePrices(shownCode, QString(), false);
}

// The list has already changed when this runs. Outside an edit it is therefore set back to the
// flag in Edit1, so that looking through the list does not misstate the record.
void TRef_Part_Sql::ComboBox3Pick(int index) {
    if (!editing()) {
        const QString flag = Edit1->text();
        if (flag == QLatin1String("0") || flag == QLatin1String("1"))
            ComboBox3->setCurrentIndex(flag.toInt());
        return;
    }
    // The index is the flag itself, so picking the second entry writes "1".
    Edit1->setText(QString::number(index));
    applyFlag(ComboBox3, index);
    prompter().info(StockFlagMessage(index));
}

// Works like ComboBox3Pick for the price type: outside an edit the list returns to the type in
// Edit4, and during one the index becomes the new type. No message follows here.
void TRef_Part_Sql::ComboBox4Pick(int index) {
    if (!editing()) {
        const QString type = Edit4->text();
        if (type == QLatin1String("0") || type == QLatin1String("1"))
            ComboBox4->setCurrentIndex(type.toInt());
        return;
    }
    Edit4->setText(QString::number(index));
    applyFlag(ComboBox4, index);
}
