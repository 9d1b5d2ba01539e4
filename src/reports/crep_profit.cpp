/*
 * Lists sold lines with their buying price, selling price and the difference between them, for a
 * range of dates, and shows the total difference below the grid. The first activation puts in the
 * captions and fills the office box; Process takes the office filter and starts the run.
 * RunProfitReport turns the boxes and radio groups into GrossProfitParams, and on success the
 * listing goes into the grid model and the total into its label. The CSV export reads the listing
 * from that model.
 */
#include "reports/crep_profit.h"

#include "core/cglobal.h"
#include "core/quantity.h"
#include "reports/linereportparts.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

Trep_profit::Trep_profit(QWidget *parent) : ReportFrame(QStringLiteral("rep_profit"), parent) {
    forms::rep_profit = this;
    setWindowTitle(QStringLiteral(" รายงานกำไร-ขาดทุนเบื้องต้น ( ยอดก่อน Vat )"));
    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *inputs = new QGridLayout;
    // The range is compared with the bill headers' dates as stored, and the sale windows store them with
    // the Gregorian year: the boxes start on today in that year, as in the other typed-date reports, so
    // that a first run finds today's bills.
    picker1 = addTypedDate(QStringLiteral("picker1"));
    picker2 = addTypedDate(QStringLiteral("picker2"));
    ComboBox2 = addOfficeCombo(QStringLiteral("ComboBox2"));
    inputs->addWidget(NamedLabel(this, "Label1", QStringLiteral("ขายสินค้าตั้งแต่วันที่")), 0, 0);
    inputs->addWidget(picker1, 0, 1);
    inputs->addWidget(NamedLabel(this, "Label2", QStringLiteral("ถึงวันที่")), 1, 0);
    inputs->addWidget(picker2, 1, 1);
    inputs->addWidget(NamedLabel(this, "Label31", QStringLiteral("สนง / สาขา")), 2, 0);
    inputs->addWidget(ComboBox2, 2, 1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    inputs->addWidget(NamedLabel(this, "Label13", QStringLiteral("ชื่อสินค้าที่ต้องการ")), 0, 2);
    inputs->addWidget(Edit1, 0, 3);
    inputs->addWidget(NamedLabel(this, "Label14", QStringLiteral("Lot No.-S/N  ที่ต้องการ")), 1, 2);
    inputs->addWidget(Edit2, 1, 3);
    top->addLayout(inputs);
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("สินค้า"),
                                 {QStringLiteral("สินค้าทั้งหมด"), QStringLiteral("ที่กำหนด")}, this);
    RadioGroup2 = new RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("Lot No.-S/N"),
                                 {QStringLiteral("ทั้งหมด"), QStringLiteral("ที่กำหนด")}, this);
    RadioGroup3 = new RadioGroup(QStringLiteral("RadioGroup3"), QStringLiteral("เรียงตาม"),
                                 {QStringLiteral("ใบสำคัญ"), QStringLiteral("สินค้า")}, this);
    // Item 0 is chosen everywhere: all products, all lots, ordered by bill. The two search boxes
    // are switched off further down to match, so a change here has to be made there too.
    for (RadioGroup *g : {RadioGroup1, RadioGroup2, RadioGroup3}) {
        g->setItemIndex(0);
        top->addWidget(g);
    }
    auto *commands = new QVBoxLayout;
    SpeedButton3 = AddToolButton(this, commands, QStringLiteral("SpeedButton3"), QStringLiteral("&ประมวลผล"));
    SpeedButton4 = AddToolButton(this, commands, QStringLiteral("SpeedButton4"), QStringLiteral("รายงาน"));
    Button2 = AddToolButton(this, commands, QStringLiteral("Button2"), QStringLiteral("Export CSV"));
    SpeedButton2 = AddToolButton(this, commands, QStringLiteral("SpeedButton2"), QStringLiteral("เ&ลิก"));
    top->addLayout(commands);
    page->addLayout(top);

    model_ = new ReportGridModel(this);
    // The column numbers below count in this order: 1 is PRO_NAME, 11 CUST_NO and 12 SALE_NO.
    // applyLanguage gives titles for columns 0 to 10 only, as the last two are hidden.
    model_->setColumns({"PRO_NO", "PRO_NAME", "ATTRIB", "PRO_QTY", "min_price", "munit_price", "msum_aver_price_in",
                        "msum_total", "mbalance", "INV_NO", "INV_DATE", "CUST_NO", "SALE_NO"});
    for (const char *f : {"min_price", "munit_price", "msum_aver_price_in", "msum_total", "mbalance"})
        model_->setMask(QString::fromLatin1(f), QStringLiteral("###,###,##0.00"));
    model_->setMask(QStringLiteral("PRO_QTY"), QuantityMask());
    DBGrid1 = AddReportGrid(this, QStringLiteral("DBGrid1"), model_);
    KeepGridColumnsHidden(DBGrid1, {11, 12}); // the customer and staff codes
    page->addWidget(DBGrid1, 1);
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(NamedLabel(this, "Label5", QStringLiteral("รวมส่วนต่าง")));
    Label8 = NamedLabel(this, "Label8", QStringLiteral("0.00"));
    total->addWidget(Label8);
    page->addLayout(total);
    FitOnScreen(this, QSize(1000, 600), QPoint(10, 5));

    setOutputCommands({Button2, SpeedButton4});
    enableOutputs(false);
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    connect(SpeedButton3, &QPushButton::clicked, this, &Trep_profit::SpeedButton3Click);
    connect(Button2, &QPushButton::clicked, this, &Trep_profit::Button2Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    // Enter in either search box does the same as Process, taking the office filter included.
    connect(Edit1, &QLineEdit::returnPressed, this, &Trep_profit::SpeedButton3Click);
    connect(Edit2, &QLineEdit::returnPressed, this, &Trep_profit::SpeedButton3Click);
    // Keeps a search box in step with its radio group: it can be typed in only while item 1 is
    // chosen. The text is cleared both ways, so choosing all leaves no old search text behind. It
    // captures nothing, so the connections below can each hold a copy after the constructor has
    // ended.
    auto follow = [](RadioGroup *group, QLineEdit *edit) {
        const bool given = group->itemIndex() == 1;
        edit->setEnabled(given);
        edit->clear();
        if (given)
            edit->setFocus();
    };
    connect(RadioGroup1, &RadioGroup::clicked, this, [this, follow] { follow(RadioGroup1, Edit1); });
    connect(RadioGroup2, &RadioGroup::clicked, this, [this, follow] { follow(RadioGroup2, Edit2); });
    connect(RadioGroup3, &RadioGroup::clicked, this, [this, follow] { follow(RadioGroup2, Edit2); });
    // Copies the row's product name and lot into the search boxes. This works on a disabled box
    // too, so it does not change the radio groups, and a later click in a group clears its box
    // again.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) {
        Edit1->setText(model_->text(i.row(), QStringLiteral("PRO_NAME")));
        Edit2->setText(model_->text(i.row(), QStringLiteral("ATTRIB")));
    });
    atFirstActivation([this] { FormActivate(); });
    // Runs without SpeedButton3Click, so a repeated run uses the office filter last taken and not
    // what the box shows now.
    setRunAgain([this] { RunProfitReport(); });
}

ReportListingPtr Trep_profit::Lines() const {
    return model_->listing();
}

void Trep_profit::FormActivate() {
    // The grid has no titles before this, whatever the language, and it needs no database, so it
    // comes ahead of the opening.
    applyLanguage();
    if (openDatabase())
        fillOffices(ComboBox2, QStringLiteral("invoice"));
}

void Trep_profit::applyLanguage() {
    // Outside English only the grid titles are left to set, as the constructor already wrote the
    // Thai captions. Lao gets the Thai titles too.
    if (cglobal::Language != ScreenLanguage::English) {
        model_->setTitles({"รหัสสินค้า", "ชื่อสินค้า", "Lot - S/N", "จำนวนขาย", "ราคาซื้อ/หน่วย", " ราคาขาย/หน่วย", "รวมเงินซื้อ",
                           "รวมเงินขาย", "ส่วนต่าง", "เลขใบสำคัญ", "วันที่"});
        return;
    }
    setWindowTitle(QStringLiteral("Report Profit <Before Vat>"));
    SpeedButton3->setText(QStringLiteral("&Process"));
    SpeedButton4->setText(QStringLiteral("&Report"));
    Button2->setText(QStringLiteral("&Export CSV"));
    SpeedButton2->setText(QStringLiteral("E&xit"));
    // These look-ups rely on the object names given in the constructor; a label renamed there
    // alone would give a null pointer here.
    findChild<QLabel *>(QStringLiteral("Label1"))->setText(QStringLiteral("Begin Date"));
    findChild<QLabel *>(QStringLiteral("Label2"))->setText(QStringLiteral("End Date"));
    findChild<QLabel *>(QStringLiteral("Label31"))->setText(QStringLiteral("Office/Branch"));
    findChild<QLabel *>(QStringLiteral("Label13"))->setText(QStringLiteral("Search..."));
    findChild<QLabel *>(QStringLiteral("Label14"))->setText(QStringLiteral("Lot No.-S/N "));
    findChild<QLabel *>(QStringLiteral("Label5"))->setText(QStringLiteral("Grand Total"));
    RadioGroup1->setTitle(QStringLiteral(" Product "));
    RadioGroup1->setItemTexts({QStringLiteral("All"), QStringLiteral("List")});
    RadioGroup2->setTitle(QStringLiteral(" Choose Lot No.-S/N "));
    RadioGroup2->setItemTexts({QStringLiteral("All"), QStringLiteral("List")});
    RadioGroup3->setTitle(QStringLiteral(" Order by "));
    RadioGroup3->setItemTexts({QStringLiteral("Bill"), QStringLiteral("Product")});
    model_->setTitles({"Product No", "Product Name", "Lot No.-S/N", "Qty", "Buy Per Unit", "Sale Per Unit", "Price Buy",
                       "Price Sale", "Balance", "Bill No", "Bill Date"});
}

void Trep_profit::SpeedButton3Click() {
    // Has to come first: the run takes the office from cglobal::OfficeFilter, not from the box.
    takeOfficeFilter(ComboBox2);
    RunProfitReport();
}

void Trep_profit::RunProfitReport() {
    if (!openDatabase())
        return;
    GrossProfitParams p;
    p.language = cglobal::Language;
    // The dates go along as typed text and are not checked here.
    p.beginDate = picker1->text();
    p.endDate = picker2->text();
    // In the first two groups item 1 means a given product or lot. The text is passed along in
    // either case, and this flag tells whether one was asked for.
    p.productGiven = RadioGroup1->itemIndex() == 1;
    p.productName = Edit1->text();
    p.lotGiven = RadioGroup2->itemIndex() == 1;
    p.lot = Edit2->text();
    // Item 1 orders by product, item 0 by bill.
    p.orderByProduct = RadioGroup3->itemIndex() == 1;
    p.office = cglobal::OfficeFilter;
    GrossProfitListing r;
    {
        // The block ends the wait cursor before a failure message can open.
        ReportWaitCursor wait;
        r = OpenGrossProfit(db(), p);
    }
    // On failure the method leaves before touching the model, so the grid, the outputs and the
    // total still belong together from the last good run.
    if (!r.ok) {
        tellReadFailure(r.error);
        return;
    }
    // The listing is moved out of the result; the totals stay in it and are read last.
    model_->setListing(std::move(r.listing));
    FitReportGrid(DBGrid1, 1);
    enableOutputs(model_->rowCount() > 0);
    // The total comes with the result and is not added up from the grid, so it is also written,
    // replacing the old one, when the listing has no rows.
    Label8->setText(FormatMask(r.totals.margin, QStringLiteral("###,###,##0.00")));
}

// Thai and English only. In any other language the name is empty and Button2Click exports nothing.
QString Trep_profit::CsvFileName() {
    if (cglobal::Language == ScreenLanguage::Thai)
        return QStringLiteral("รายการกำไร-ขาดทุน.csv");
    if (cglobal::Language == ScreenLanguage::English)
        return QStringLiteral("Report Profit.csv");
    return QString();
}

void Trep_profit::Button2Click() {
    if (!CsvFileName().isEmpty())
        exportRows(CsvFileName(), *model_->listing());
}
