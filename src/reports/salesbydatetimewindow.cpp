/*
 * Searches sale lines between two day-and-time limits and shows them in a grid with five totals, a
 * print preview and a CSV export. A run gathers the inputs into SalesByDateTimeParams, and open
 * puts the result in the model and the totals and records it in params_ and opened_. Printing goes
 * through PrintedLines and linesCarrying, which may open the same search again with the printed
 * fields carried and so replace the grid's listing. The export takes the grid's listing as it
 * stands. The layout is set up once in the constructor, because its hooks fetch captions and
 * totals only when a band prints.
 */
#include "reports/salesbydatetimewindow.h"

#include "core/cglobal.h"
#include "core/quantity.h"
#include "print/documentsnapshot.h"
#include "print/reportoutput.h"
#include "reports/reportlayout.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// In the order open hands the values to Totals.show: amount, discount, after discount, VAT, net.
// The captions in the constructor and in applyLanguage follow the same order.
const QStringList kTotalNames{"Label12", "Label10", "Label7", "Label6", "Label8"};
// Same order as kTotalNames, since the footer hook pairs these names with its five captions and
// with Totals.values.
const QStringList kFooterNames{"QRLabel36", "QRLabel37", "QRLabel38", "QRLabel39", "QRLabel40"};

// Both the layout and the header hook's captions are built from this one list, so the eight
// captions given in setUpLayout must keep its order.
const QList<LayoutColumn> &columns() {
    // Each left is the previous left plus width plus a gap of 2, or 4 after the quantity: 318 +
    // 140 + 2 = 460, then 460 + 80 + 4 = 544. Widening a column means moving every one to its
    // right; the last now ends at 636 + 80 = 716.
    static const QList<LayoutColumn> c{
        {"RLLabel2", "RLDBText1", "INV_NO", 0, 90},
        {"RLLabel3", "RLDBText2", "INV_DATE", 92, 70},
        {"RLLabel4", "RLDBText3", "INV_TIME", 164, 60},
        {"RLLabel5", "RLDBText4", "SALE_NAME", 226, 90},
        {"RLLabel6", "RLDBText5", "PRO_NAME", 318, 140},
        {"RLLabel7", "RLDBText6", "PRO_QTY", 460, 80, Qt::AlignRight, QuantityMaskText},
        {"RLLabel8", "RLDBText7", "PRO_UNIT", 544, UnitColumnWidth},
        {"RLLabel9", "RLDBText8", "PRICE", 636, 80, Qt::AlignRight, "#,##0.00"},
    };
    return c;
}

bool lao() {
    return cglobal::Language == ScreenLanguage::Lao;
}

// The grid's columns; the codes, the amount before VAT, the VAT and the unit stay hidden (the grid click
// and the export read them from the rows), and the commission column has no field.
const QStringList kGridFields{"INV_NO",     "INV_DATE",    "INV_TIME", "CUST_NO",        "CUST_NAME",  "SALE_NO",
                              "SALE_NAME",  "PRO_NO",      "PRO_NAME", "PRO_QTY",        "UNIT_PRICE", "tt_price",
                              "DISCOUNT_1", "total_price", QString(),  "total_rate_vat", "PRICE",      "PRO_UNIT"};
// Indexes into kGridFields: 3 CUST_NO, 5 SALE_NO, 13 total_price, 14 the column without a field,
// 15 total_rate_vat, 17 PRO_UNIT. Adding or moving a field shifts them, and kNameColumn (8,
// PRO_NAME) with them.
const QList<int> kHiddenColumns{3, 5, 13, 14, 15, 17};
constexpr int kNameColumn = 8;

} // namespace

// Builds the window with Thai texts, which applyLanguage later replaces for the other languages.
// withProducts adds the third search kind and changes the title of the search-by group.
SalesByDateTimeWindow::SalesByDateTimeWindow(const QString &name, bool withProducts, QWidget *parent)
    : ReportFrame(name, parent), withProducts_(withProducts) {
    setWindowTitle(QStringLiteral("รายงานการขายตามวันที่ - เวลา และพนักงาน"));
    auto *page = new QVBoxLayout(this);
    auto *inputs = new QGridLayout;
    DT_Picker1 = addDatePicker(QStringLiteral("DT_Picker1"));
    DT_Picker2 = addDatePicker(QStringLiteral("DT_Picker2"));
    // With 23:59:59 in Edit3, the starting times cover both end days whole.
    Edit2 = new QLineEdit(QStringLiteral("00:00:00"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3 = new QLineEdit(QStringLiteral("23:59:59"), this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    ComboBox2 = addOfficeCombo(QStringLiteral("ComboBox2"));
    inputs->addWidget(NamedLabel(this, "Label1", QStringLiteral("ตั้งแต่วันที่")), 0, 0);
    inputs->addWidget(DT_Picker1, 0, 1);
    inputs->addWidget(NamedLabel(this, "Label14", QStringLiteral("เวลา")), 0, 2);
    inputs->addWidget(Edit2, 0, 3);
    inputs->addWidget(NamedLabel(this, "Label2", QStringLiteral("ถึงวันที่")), 1, 0);
    inputs->addWidget(DT_Picker2, 1, 1);
    inputs->addWidget(NamedLabel(this, "Label15", QStringLiteral("เวลา")), 1, 2);
    inputs->addWidget(Edit3, 1, 3);
    inputs->addWidget(NamedLabel(this, "Label31", QStringLiteral("สนง / สาขา")), 2, 0);
    inputs->addWidget(ComboBox2, 2, 1);
    Label13 = NamedLabel(this, "Label13", QString());
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    inputs->addWidget(Label13, 2, 2);
    inputs->addWidget(Edit1, 2, 3);

    auto *top = new QHBoxLayout;
    top->addLayout(inputs);
    QStringList kinds{QStringLiteral("พนักงาน"), QStringLiteral("ลูกค้า")};
    if (withProducts_)
        kinds << QStringLiteral("สินค้า");
    RadioGroup2 = new RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("  ประเภทค้นหา     "), kinds, this);
    RadioGroup1 =
        new RadioGroup(QStringLiteral("RadioGroup1"),
                       withProducts_ ? QStringLiteral("  กำหนดการค้นหาโดย   ") : QStringLiteral("  กำหนดพนักงานโดย   "),
                       {QStringLiteral("รหัส"), QStringLiteral("ชื่อ"), QStringLiteral("ทั้งหมด")}, this);
    RadioGroup3 = new RadioGroup(QStringLiteral("RadioGroup3"), QStringLiteral("จัดเรียงโดย  "),
                                 {QStringLiteral("ใบสำคัญ"), QStringLiteral("วันที่"), QStringLiteral("เวลา"),
                                  QStringLiteral("พนักงาน"), QStringLiteral("ลูกค้า"), QStringLiteral("รหัสสินค้า"),
                                  QStringLiteral("ชื่อสินค้า")},
                                 this);
    top->addWidget(RadioGroup2);
    top->addWidget(RadioGroup1);
    top->addWidget(RadioGroup3);
    auto *commands = new QVBoxLayout;
    SpeedButton3 = AddToolButton(this, commands, QStringLiteral("SpeedButton3"), QStringLiteral("&ประมวลผล"));
    SpeedButton4 = AddToolButton(this, commands, QStringLiteral("SpeedButton4"), QStringLiteral("รายงาน 1"));
    Button_CSV = AddToolButton(this, commands, QStringLiteral("Button_CSV"), QStringLiteral("Export  CSV"));
    SpeedButton2 = AddToolButton(this, commands, QStringLiteral("SpeedButton2"), QStringLiteral("เ&ลิก"));
    top->addLayout(commands);
    page->addLayout(top);

    model_ = new ReportGridModel(this);
    // The columns take the order of kGridFields, which the title lists in applyLanguage must match
    // entry for entry, hidden columns included.
    model_->setColumns(kGridFields);
    // Amounts show two decimals and thousands separators in every language, as the shop's other grids
    // do, whatever the system's locale; the Lao screen shows a whole quantity without decimals, a weighed
    // one with the ones it holds.
    for (const char *f : {"PRICE", "tt_price", "UNIT_PRICE", "DISCOUNT_1", "total_price", "total_rate_vat"})
        model_->setMask(QString::fromLatin1(f), QStringLiteral("#,##0.00"));
    // The language is read here once, so the quantity mask stays that of the language in force
    // when the window was built.
    model_->setMask(QStringLiteral("PRO_QTY"), QuantityMask(lao()));
    DBGrid1 = AddReportGrid(this, QStringLiteral("DBGrid1"), model_);
    KeepGridColumnsHidden(DBGrid1, kHiddenColumns);
    page->addWidget(DBGrid1, 1);
    auto *totals = new QGridLayout;
    Totals = AddFiveTotals(this, totals, {"Label11", "Label9", "Label4", "Label3", "Label5"}, kTotalNames,
                           {QStringLiteral("รวม"), QStringLiteral("ส่วนลดรวม/บาท"), QStringLiteral("หลังหักส่วนลด"),
                            QStringLiteral("ภาษี"), QStringLiteral("รวมสุทธิ")});
    page->addLayout(totals);
    FitOnScreen(this, QSize(1000, 640), QPoint(2, 5));

    setOutputCommands({SpeedButton4, Button_CSV});
    // Preview and export stay off until open has put a listing with at least one row on the grid.
    enableOutputs(false);
    setUpLayout();
    connect(SpeedButton3, &QPushButton::clicked, this, &SalesByDateTimeWindow::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &SalesByDateTimeWindow::SpeedButton4Click);
    connect(Button_CSV, &QPushButton::clicked, this, &SalesByDateTimeWindow::Button_CSVClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    connect(RadioGroup1, &RadioGroup::clicked, this, &SalesByDateTimeWindow::RadioGroup1Click);
    // The order group shares this handler, so choosing an order while searching by code or name
    // also empties the filter text and moves the focus to it.
    connect(RadioGroup3, &RadioGroup::clicked, this, &SalesByDateTimeWindow::RadioGroup1Click);
    connect(RadioGroup2, &RadioGroup::clicked, this, &SalesByDateTimeWindow::RadioGroup2Click);
    // Return in the filter or in either time field starts a run directly, without passing through
    // SpeedButton3Click.
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        connect(e, &QLineEdit::returnPressed, this, &SalesByDateTimeWindow::RunSalesByDateTime);
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) { DBGrid1CellClick(i.row()); });
    // Text that is not a number gives 0, the staff kind. In English and Lao applyLanguage sets the
    // kind to 0 again.
    RadioGroup2->setItemIndex(cglobal::SalesReportMode.toInt());
    atFirstActivation([this] { FormActivate(); });
    setRunAgain([this] { RunSalesByDateTime(); });
}

ReportListingPtr SalesByDateTimeWindow::Lines() const {
    return model_->listing();
}

// Sets the starting state: order by product name (index 6), search by all (index 2), and therefore
// no filter field. The choices are made after applyLanguage, because that call replaces the items
// of both groups in English and Lao.
void SalesByDateTimeWindow::FormActivate() {
    applyLanguage();
    RadioGroup3->setItemIndex(6);
    RadioGroup1->setItemIndex(2);
    Label13->hide();
    Edit1->hide();
    // The office list is read from the database, so it is left unfilled when the database does not
    // open.
    if (openDatabase())
        fillOffices(ComboBox2, QStringLiteral("invoice"));
}

// Thai needs only the window and grid titles, as the constructor already wrote the other texts in
// Thai. For English and Lao the inputs, groups, buttons, totals and grid titles are all replaced;
// the empty Thai arguments below are not reached in Thai.
void SalesByDateTimeWindow::applyLanguage() {
    const ScreenLanguage lang = cglobal::Language;
    if (lang == ScreenLanguage::Thai) {
        // The window's title follows the search kind; the search-by group keeps its own title until a click.
        setWindowTitle(kindTitle());
        model_->setTitles({"เลขใบสำคัญ", "วันที่", "เวลา", "ลูกค้า", "ชื่อลูกค้า", "รหัสพนักงาน", "ชื่อพนักงาน", "รหัสสินค้า",
                           "รายการสินค้า", "จำนวน", "ราคา@หน่วย", "เป็นเงิน", "ลด%", "รวม", "Commiss %", "ภาษี", "รวมสุทธิ",
                           "หน่วยนับ"});
        return;
    }
    setWindowTitle(ReportCaption("", "Product out stock by Date/Time and Sale", "รายงานการขายตามวันที่ - เวลา และพนักงาน"));
    Label13->setText(QStringLiteral("Search..."));
    // The first entry of each row is a label's object name from the constructor. findChild gives
    // null for a name it does not find and the result is used at once, so the two places must be
    // renamed together.
    const char *const labels[][3] = {{"Label1", "Begin Date", "ຕັ້ງແຕ່ວັນທີ່"},
                                     {"Label14", "Time", "ເວລາ"},
                                     {"Label15", "Time", "ເວລາ"},
                                     {"Label2", "End Date", "ສິ້ນສຸດວັນທີ່"},
                                     {"Label31", "Office/Branch", "ສນງ./ສາຂາ"}};
    for (const auto &l : labels)
        findChild<QLabel *>(QString::fromLatin1(l[0]))->setText(ReportCaption("", l[1], l[2]));
    SpeedButton4->setText(ReportCaption("", "Report &1", "ລາຍງານ &1"));
    Button_CSV->setText(QStringLiteral("Export CSV"));
    SpeedButton3->setText(QStringLiteral("&Process"));
    SpeedButton2->setText(QStringLiteral("E&xit"));
    // The product kind is not offered in these languages.
    RadioGroup2->setTitle(ReportCaption("", " Type Search ", "ການຄ້ນຫາ"));
    RadioGroup2->setItems(ReportCaptions({}, {"Sale", "Customer"}, {"ພະນັກງານ", "ລຼກຄ້າ"}));
    RadioGroup1->setTitle(ReportCaption("", " Search sales by ", " ກຳຫນົດພະນັການໂດຍ "));
    RadioGroup1->setItems(ReportCaptions({}, {"Code", "Name", "All"}, {"ລະຫັດ", "ຊື່", "ທັ້ງຫມົດ"}));
    RadioGroup3->setTitle(ReportCaption("", " Order By ", " ຈັດລຽງໂດຍ "));
    RadioGroup3->setItems(
        ReportCaptions({}, {"Bill No.", "Date", "Time", "Sale", "Customer", "Product Id.", "Product Name"},
                       {"ເລກບຶນ", "ວັນທີ່", "ເວລາ", "ພະນັກງານ", "ລູກຄ້າ", "ລະຫັດສິນຄ້າ", "ຊື່ສິນຄ້າ"}));
    // The list has just shrunk to two kinds, so the choice goes back to staff, which exists in
    // both lists; a product choice of 2 would have no item.
    RadioGroup2->setItemIndex(0);
    const QStringList captions = ReportCaptions({}, {"Sum", "Disc Bath", "After Disc", "Tax", "Grand Total"},
                                                {"ລວມ", "ຫລຸດລວມ", "ຫລັງຫລຸດລວມ", "ພາສີ", "ລວມສຸດທິ"});
    for (int i = 0; i < Totals.captions.size(); ++i)
        Totals.captions.at(i)->setText(captions.value(i));
    model_->setTitles(ReportCaptions(
        {},
        {"Bill No", "Date", "Time", "Cust ID.", "Cust Name", "Sale ID.", "Sale Name", "Product NO.", "Product Name",
         "Qty", "Unit Price", "Price ", "Disc%", "รวม", "Commiss %", "Tax", "Total", "หน่วยนับ"},
        {"ເລກບຶນ", "ວັນທີ່", "ເວລາ", "ລະຫັດລູກຄ້າ", "ຊື່ລູກຄ້າ", "ລະຫັດ ພນງ.", "ຊື່ ພນງ.", "ລະຫັດສິນຄ້າ", "ລາຍການສິນຄ້າ", "ຈຳນວນ",
         "ລາຄາ/ຫນ່ວຍ", "ເປັນເງິນ", "ຫລຸດ%", "รวม", "Commiss %", "ພາສີ", "ລວມ", "หน่วยนับ"}));
}

// Shows the filter only when searching by code or name, and starts it empty, because a text typed
// as a code means nothing as a name.
void SalesByDateTimeWindow::RadioGroup1Click() {
    if (RadioGroup1->itemIndex() == 2) {
        Label13->hide();
        Edit1->hide();
        return;
    }
    // Thai shows no caption beside the filter, English writes it again, and Lao keeps the one
    // applyLanguage gave it.
    if (cglobal::Language == ScreenLanguage::Thai)
        Label13->clear();
    else if (cglobal::Language == ScreenLanguage::English)
        Label13->setText(QStringLiteral("Search..."));
    Label13->show();
    Edit1->show();
    Edit1->clear();
    Edit1->setFocus();
}

QString SalesByDateTimeWindow::kindTitle() const {
    const int kind = RadioGroup2->itemIndex();
    if (kind == 0)
        return ReportCaption("  รายงานการขายตามวันที่ - เวลา และพนักงาน", " Report Sell By Date Time and Sale ",
                             " ລາຍງານຂາຍຕາມວັນທີ່ ເວລາ ແລະພະນັກງານ");
    if (kind == 1)
        return ReportCaption("  รายงานการขายตามวันที่ - เวลา และลูกค้า", " Report Sell By Date Time and Customer ",
                             " ລາຍງານຂາຍຕາມວັນທີ່ ເວລາ ແລະລູກຄ້າ");
    // For the product kind, or when nothing is chosen, the present title is handed back, so a
    // caller that sets the result changes nothing.
    return windowTitle();
}

// Only the staff and customer kinds retitle the search-by group; the product kind leaves the title
// it finds.
void SalesByDateTimeWindow::RadioGroup2Click() {
    const int kind = RadioGroup2->itemIndex();
    setWindowTitle(kindTitle());
    if (kind == 0)
        RadioGroup1->setTitle(ReportCaption("กำหนดพนักงานโดย", "Group Sale By", "ກຳຫນົດພະນັກງານໂດຍ"));
    else if (kind == 1)
        RadioGroup1->setTitle(ReportCaption("กำหนดลูกค้าโดย", "Group Customer By", "ກຳຫນົດລູກຄ້າໂດຍ"));
}

// Turns a clicked row into the next search's filter by copying the code or name that the two
// groups ask for. With kind 1 (customer) and by 0 (code) it takes CUST_NO, although that column is
// hidden. It only fills the field; the clerk still has to start the run.
void SalesByDateTimeWindow::DBGrid1CellClick(int row) {
    static const char *const fields[3][2] = {
        {"SALE_NO", "SALE_NAME"}, {"CUST_NO", "CUST_NAME"}, {"PRO_NO", "PRO_NAME"}};
    const int by = RadioGroup1->itemIndex(), kind = RadioGroup2->itemIndex();
    // The kind is checked because it indexes a table of three rows, and no choice at all would
    // give -1.
    if (by == 2 || kind < 0 || kind > 2) {
        Edit1->clear();
        return;
    }
    Edit1->setText(model_->text(row, QString::fromLatin1(fields[kind][by == 1 ? 1 : 0])));
}

void SalesByDateTimeWindow::SpeedButton3Click() {
    takeOfficeFilter(ComboBox2);
    RunSalesByDateTime();
}

// Common path of the process button, the Return key and the action handed to setRunAgain.
// Everything is read from the inputs at this moment, and p.carried stays empty, so a new search
// always starts with a listing that carries no printed fields.
void SalesByDateTimeWindow::RunSalesByDateTime() {
    if (!openDatabase())
        return;
    // Runs that do not come from the process button have not taken the office yet, and p.office
    // below reads cglobal::OfficeFilter.
    takeOfficeFilter(ComboBox2);
    SalesByDateTimeParams p;
    p.language = cglobal::Language;
    p.beginDate = DT_Picker1->date();
    p.endDate = DT_Picker2->date();
    p.beginTime = Edit2->text();
    p.endTime = Edit3->text();
    p.office = cglobal::OfficeFilter;
    // The clamp keeps the cast within the kinds this window offers: -1 becomes 0, and 2 becomes 1
    // when there is no product search.
    p.kind = SalesSearchKind(qBound(0, RadioGroup2->itemIndex(), withProducts_ ? 2 : 1));
    p.by = SalesSearchBy(qBound(0, RadioGroup1->itemIndex(), 2));
    p.filterText = Edit1->text();
    p.order = RadioGroup3->itemIndex();
    p.haveVat = cglobal::HaveVat;
    p.typeVat = cglobal::TypeVat;
    // The columns are fitted only after a fresh search; linesCarrying calls open directly and
    // skips this.
    if (open(p))
        FitReportGrid(DBGrid1, kNameColumn);
}

// On failure it returns before any member is touched, so the former listing, totals and params_
// still belong together.
bool SalesByDateTimeWindow::open(const SalesByDateTimeParams &p) {
    SalesByDateTimeListing r;
    {
        // The inner block ends the wait cursor before a failure is told to the clerk.
        ReportWaitCursor wait;
        r = ::OpenSalesByDateTime(db(), p);
    }
    if (!r.ok) {
        tellReadFailure(r.error);
        return false;
    }
    // Kept with the listing so that linesCarrying can repeat this very search, whatever the inputs
    // say by then.
    params_ = p;
    model_->setListing(std::move(r.listing));
    // Serves only as an identity to compare with the model's present listing and is never
    // dereferenced. It is taken from the model because r.listing has been moved away.
    opened_ = model_->listing().get();
    enableOutputs(model_->rowCount() > 0);
    totals_ = r.totals;
    Totals.show({totals_.amount, totals_.discount, totals_.afterDiscount, totals_.vat, totals_.net});
    // A total too large to hold does not fail the opening: the clerk is told, the rows stay on the
    // grid and the result is still true.
    if (!(totals_.amount.isValid() && totals_.net.isValid()))
        tellReadFailure(ReportTotalTooLargeText(cglobal::Language));
    return true;
}

// Works out the needed fields from the layout itself, each once, so a column added to columns() is
// carried without a second list to maintain.
ReportListingPtr SalesByDateTimeWindow::PrintedLines() {
    // The fields the report's elements print from its lines, whatever band holds them.
    QStringList printed;
    for (const ReportBand &band : RLReport1.bands()) {
        for (const ReportElement &e : band.elements()) {
            if (e.source == DataSourceKind::Line && !e.field.isEmpty() && !printed.contains(e.field))
                printed << e.field;
        }
    }
    return linesCarrying(printed);
}

// The first print after a search finds params_.carried empty and opens the listing again; a second
// print finds its fields there and reuses it. The emptiness is tested separately because all_of is
// true for an empty list of fields.
ReportListingPtr SalesByDateTimeWindow::linesCarrying(const QStringList &fields) {
    // A listing that carries the fields already, or that this window did not open itself, serves as it is.
    const auto carried = [this](const QString &field) { return params_.carried.contains(field, Qt::CaseInsensitive); };
    if (model_->listing().get() != opened_ ||
        (!params_.carried.isEmpty() && std::all_of(fields.begin(), fields.end(), carried)))
        return model_->listing();
    // The same listing again, now carrying what the job reads of its rows; the grid and the totals show it too,
    // so that the paper, the file and the screen hold the same lines. The grid keeps its place.
    SalesByDateTimeParams p = params_;
    // p is a copy of the shown search with only the carried fields changed, so dates or filters
    // edited since the run do not alter what is printed.
    p.carried = fields;
    const int scrolled = DBGrid1->verticalScrollBar()->value();
    const QModelIndex current = DBGrid1->currentIndex();
    // Null tells the caller that there is nothing to print; the grid keeps the listing it had.
    if (!openDatabase() || !open(p))
        return nullptr;
    // Only the row and column numbers of the old index are used, to make a new one in the refilled
    // model. The new reading may hold fewer rows, hence the check.
    if (current.isValid() && current.row() < model_->rowCount())
        DBGrid1->setCurrentIndex(model_->index(current.row(), current.column()));
    // Restored last, because setting the current cell can itself scroll the view.
    DBGrid1->verticalScrollBar()->setValue(scrolled);
    return model_->listing();
}

// Replaces the before-print hooks of the header and footer bands only; the detail band keeps the
// one SetUpColumnLayout gave it, which fits wide values into their columns.
void SalesByDateTimeWindow::setUpLayout() {
    SetUpColumnLayout(RLReport1, QStringLiteral("RLBand1"), QStringLiteral("RLBand2"), columns(),
                      QStringLiteral("RLLabel1"));
    ReportBand &header = RLReport1.band(QStringLiteral("RLBand1"));
    // Captions are chosen each time the band prints, so they follow the screen language of that
    // moment.
    header.beforePrint = [](ReportBand &band, const BandContext &) {
        band.element(QStringLiteral("RLLabel1")).text =
            ReportCaption("รายงานการขายตามวันที่ - เวลา และพนักงาน", "Report SELL By Date - Time & Staff",
                          "Report SELL By Date - Time & Staff");
        SetColumnCaptions(band, columns(),
                          ReportCaptions({"ใบสำคัญ", "วันที่", "เวลา", "พนง.", "รายการ", "จำนวน", "หน่วยนับ", "ราคา"},
                                         {"INV_NO", "Date", "Time", "Sale", "Item", "QTY", "Unit", "Amount"},
                                         {"ເລກບິນ", "ວັນທີ່", "ເວລາ", "ພນງ.", "ລາຍການສິນຄ້າ", "QTY", "ຫົວຫນ່ວຍ", "Amount"}));
    };
    AddFooterTotals(RLReport1, QStringLiteral("RLBand3"), kFooterNames);
    // Reads Totals when the footer prints, not when the layout is built, so it shows the totals of
    // the latest opening. Capturing this is sound because the report is a member of the window.
    RLReport1.band(QStringLiteral("RLBand3")).beforePrint = [this](ReportBand &band, const BandContext &) {
        SetFooterTotals(band, kFooterNames,
                        ReportCaptions({"รวม", "ส่วนลดรวม", "หลังส่วนลด", "ภาษี", "รวมสุทธิ"},
                                       {"Sum", "Discount", "After Dis", "Tax", "Grand Total"},
                                       {"ລວມ", "ສ່ວນຫລຸດ", "ຫລັງສ່ວນຫລຸດ", "ພາສີ", "ລວມສູດທິ"}),
                        Totals.values);
    };
}

void SalesByDateTimeWindow::SpeedButton4Click() {
    // The preview shows the grid's listing at once; its print of every page reads the listing carrying its
    // printed columns, opened when the print starts.
    RLReport1.lines = PrintLinesOf(model_->listing());
    // Returns a null source when the listing cannot be opened again; open or openDatabase has
    // dealt with the failure by then.
    RLReport1.printedLines = [this]() -> std::shared_ptr<const ReportLineSource> {
        const ReportListingPtr lines = PrintedLines();
        return lines ? PrintLinesOf(lines) : nullptr;
    };
    PreviewReport(RLReport1);
    // What the grid holds now: the listing a print from the preview opened, else the one shown.
    RLReport1.lines = PrintLinesOf(model_->listing());
    // The hook belongs to this preview alone; later use of the report reads lines.
    RLReport1.printedLines = nullptr;
}

QString SalesByDateTimeWindow::CsvFileName() {
    if (cglobal::Language == ScreenLanguage::Thai)
        return QStringLiteral("สรุปการขายตามวันที่-เวลา และพนักงาน.csv");
    if (cglobal::Language == ScreenLanguage::English)
        return QStringLiteral("Product_out_stock_by_Date_Time_Sale.csv");
    return QString();
}

void SalesByDateTimeWindow::Button_CSVClick() {
    // An empty name means the screen language has no export file, as in Lao, and the click then
    // does nothing.
    if (CsvFileName().isEmpty())
        return;
    // The export writes the grid's own lines, each read whole from the database by its row: carrying the
    // fields through a second opening would cost a sort of every line and change nothing in the file.
    if (const ReportListingPtr lines = Lines())
        exportRows(CsvFileName(), *lines);
}
