/*
 * Lets the user rank products over a typed date range, then preview the ranking in print or export
 * it as CSV. The constructor fixes which ranking the window shows, builds the controls and lays
 * out the report. SpeedButton3Click copies the controls into a parameter set, runs the query and
 * puts the rows in model_. The preview and the CSV export both read model_ and run no query of
 * their own, so a ranking must be processed first. Their buttons start disabled and follow the row
 * count of the latest run.
 */
#include "reports/cBest_Buy.h"

#include "core/cglobal.h"
#include "core/quantity.h"
#include "print/documentsnapshot.h"
#include "print/reportoutput.h"
#include "reports/reportlayout.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The list serves both the band layout and the captions set at print time, so the caption lists in
// setUpLayout must keep this order. Each column starts after the one before it ends: 4 + 130 is
// 134 and the next starts at 140, while the last ends at 592 + 122 = 714, inside the 718-wide
// caption line.
const QList<LayoutColumn> &columns() {
    static const QList<LayoutColumn> c{
        {"RLLabel2", "RLDBText1", "PRO_NO", 4, 130},
        {"RLLabel3", "RLDBText2", "PRO_NAME", 140, 330},
        {"RLLabel4", "RLDBText3", "msum_pro_qty", 476, 110, Qt::AlignRight, QuantityMaskText},
        {"RLLabel5", "RLDBText4", "msum_total", 592, 122, Qt::AlignRight, "#,##0.00"},
    };
    return c;
}

} // namespace

// The kind is read from the global once, here: 1 gives BestSelling and every other value gives
// MostBought. A later change of the global does not alter a window that is already open.
TBest_Buy::TBest_Buy(QWidget *parent)
    : ReportFrame(QStringLiteral("Best_Buy"), parent),
      kind_(cglobal::BestReportKind == 1 ? BestKind::BestSelling : BestKind::MostBought) {
    // The pointer is a QPointer, so it turns null by itself when the window is destroyed. A second
    // window would take the first one's place here.
    forms::Best_Buy = this;

    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *dates = new QGridLayout;
    Label1 = NamedLabel(this, "Label1", QStringLiteral("ตั้งแต่วันที่"));
    Label2 = NamedLabel(this, "Label2", QStringLiteral("ถึงวันที่"));
    picker1 = addTypedDate(QStringLiteral("picker1"));
    picker2 = addTypedDate(QStringLiteral("picker2"));
    dates->addWidget(Label1, 0, 0);
    dates->addWidget(picker1, 0, 1);
    dates->addWidget(Label2, 1, 0);
    dates->addWidget(picker2, 1, 1);
    top->addLayout(dates);
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("  จัดเรียงลำดับโดย  "),
                                 {QStringLiteral("จำนวน"), QStringLiteral("ราคา")}, this);
    // Item 0 is quantity, and SpeedButton3Click relies on this item order.
    RadioGroup1->setItemIndex(0);
    top->addWidget(RadioGroup1);
    auto *commands = new QVBoxLayout;
    SpeedButton3 = AddToolButton(this, commands, QStringLiteral("SpeedButton3"), QStringLiteral("ประมวลผล"));
    SpeedButton2 = AddToolButton(this, commands, QStringLiteral("SpeedButton2"), QStringLiteral("รายงาน"));
    Button_CSV = AddToolButton(this, commands, QStringLiteral("Button_CSV"), QStringLiteral("Export CSV"));
    SpeedButton1 = AddToolButton(this, commands, QStringLiteral("SpeedButton1"), QStringLiteral("เลิก"));
    top->addLayout(commands);
    top->addStretch();
    page->addLayout(top);

    model_ = new ReportGridModel(this);
    // These names are the keys that the masks below and the printed columns use, so a renamed
    // field must change in all three places.
    model_->setColumns({QStringLiteral("PRO_NO"), QStringLiteral("PRO_NAME"), QStringLiteral("msum_pro_qty"),
                        QStringLiteral("msum_total")});
    model_->setMask(QStringLiteral("msum_pro_qty"), QuantityMask());
    model_->setMask(QStringLiteral("msum_total"), QStringLiteral("#,##0.00"));
    DBGrid1 = AddReportGrid(this, QStringLiteral("DBGrid1"), model_);
    page->addWidget(DBGrid1, 1);
    FitOnScreen(this, QSize(820, 600), QPoint(2, 15));

    // Runs after the controls and model_ exist, because it writes to them without checking the
    // pointers.
    applyLanguage();
    // The two commands that need rows are registered first, so that the next call can switch them
    // off until a run has produced some.
    setOutputCommands({SpeedButton2, Button_CSV});
    enableOutputs(false);
    setUpLayout();

    connect(SpeedButton3, &QPushButton::clicked, this, &TBest_Buy::SpeedButton3Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TBest_Buy::SpeedButton2Click);
    connect(Button_CSV, &QPushButton::clicked, this, &TBest_Buy::Button_CSVClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &QWidget::close);
}

const DataTable &TBest_Buy::Ranking() const {
    return model_->rows();
}

// Each caption call takes its texts in the order Thai, English, Lao. The window title set here is
// also the heading of the printed report.
void TBest_Buy::applyLanguage() {
    const bool bought = kind_ == BestKind::MostBought;
    setWindowTitle(bought ? ReportCaption(" สินค้าที่ซื้อมาก", " Best Buy", " ສິນຄ້າທີ່ຊື້ຫລາຍ")
                          : ReportCaption(" สินค้าที่ขายดี", " Best Sale", " ສິນຄ້າທີ່ຂາຍດີ"));
    SpeedButton3->setText(ReportCaption("ประมวลผล", "&Process", "&ປະມວນຜົນ"));
    SpeedButton2->setText(ReportCaption("รายงาน", "&Report", "&ລາຍງານ"));
    Button_CSV->setText(ReportCaption("Export CSV", "&Export to CSV", "&Export to CSV"));
    SpeedButton1->setText(ReportCaption("เลิก", "&Exit", "&Exit"));
    RadioGroup1->setTitle(ReportCaption("  จัดเรียงลำดับโดย  ", " Order By ", " ຈັດລຽງໂດຍ "));
    RadioGroup1->setItemTexts(ReportCaptions({"จำนวน", "ราคา"}, {"Quantity", "Price"}, {"ຈຳນວນ", "ລາຄາ"}));
    Label1->setText(ReportCaption("ตั้งแต่วันที่", "Begin Date...", "ວັນເລິ່ມຕົ້ນ..."));
    Label2->setText(ReportCaption("ถึงวันที่", "End Date...", "ວັນສຶ້ນສູດ..."));
    model_->setTitles(ReportCaptions({"รหัสสินค้า", "ชื่อสินค้า", "จำนวน", "เป็นเงิน"},
                                     {"Product No", "Product Name", "QTY", "Amount"},
                                     {"ລະຫັດສິນຄ້າ", "ຊື່ສິນຄ້າ", "ຈຳນວນ", "ລາຄາ"}));
}

// Called once, from the constructor. It adds bands to RLReport1, so it is not meant to be repeated
// for each preview.
void TBest_Buy::setUpLayout() {
    SetUpColumnLayout(RLReport1, QStringLiteral("RLBand1"), QStringLiteral("RLBand2"), columns(),
                      QStringLiteral("RLLabel1"));
    ReportBand &header = RLReport1.band(QStringLiteral("RLBand1"));
    // The frame around the captions.
    const double captionsTop = header.element(QStringLiteral("RLLabel2")).top;
    // The line sits 4 above the captions and follows them if the layout moves: a caption top of 30
    // would put it at 26.
    header.addLine(QStringLiteral("RLDraw1"), 0, captionsTop - 4, 718);
    // The heading and captions are filled in when the band prints. Trimming drops the leading
    // space of the window title, so " Best Buy" prints as "Best Buy".
    header.beforePrint = [this](ReportBand &band, const BandContext &) {
        band.element(QStringLiteral("RLLabel1")).text = windowTitle().trimmed();
        SetColumnCaptions(band, columns(),
                          ReportCaptions({"รหัสสินค้า", "ชื่อสินค้า", "จำนวน", "เป็นเงิน"},
                                         {"Product Id.", "Product Name", "QTY", "Amount"},
                                         {"ລະຫັດສິນຄ້າ", "ຊື່ສິນຄ້າ", "ຈຳນວນ", "ເປັນເງິນ"}));
    };
    RLReport1.addBand(QStringLiteral("RLBand3"), BandKind::PageFooter, 8);
}

// If the database cannot be opened, the method leaves the grid and the output buttons as they
// were.
void TBest_Buy::SpeedButton3Click() {
    if (!openDatabase())
        return;
    BestBuyParams p;
    p.language = cglobal::Language;
    p.kind = kind_;
    // Only index 1 selects the amount. Index 0, or no selection at all, falls back to quantity.
    p.order = RadioGroup1->itemIndex() == 1 ? BestOrder::Amount : BestOrder::Quantity;
    // Both dates go on as the typed text; nothing here parses them or checks that the begin date
    // comes first.
    p.begin = picker1->text();
    p.end = picker2->text();
    p.haveVat = cglobal::HaveVat;
    DataTable rows;
    QString error;
    bool built = false;
    {
        // The inner block ends the wait cursor's lifetime before the grid is refreshed or a
        // failure message appears.
        ReportWaitCursor wait;
        built = BuildBestBuyRanking(db(), p, &rows, &error);
    }
    // The rows are handed over before the result is tested, so a failed run also replaces the
    // previous ranking with whatever rows holds. The local table must not be read after the move.
    model_->setRows(std::move(rows));
    FitReportGrid(DBGrid1, 1);
    // The count comes from the model, which now owns the rows. A run with no rows switches preview
    // and export off again.
    enableOutputs(model_->rowCount() > 0);
    if (!built)
        tellReadFailure(error);
}

// Prints the rows of the last run, in their order at that time. Changing the dates or the order
// has no effect until the ranking is processed again.
void TBest_Buy::SpeedButton2Click() {
    RLReport1.data = snapshotOf(model_->rows());
    PreviewReport(RLReport1);
}

// Only Thai has its own names; every other screen language shares the English ones.
QString TBest_Buy::CsvFileName() const {
    const bool thai = cglobal::Language == ScreenLanguage::Thai;
    if (kind_ == BestKind::MostBought)
        return thai ? QStringLiteral("รายงานสินค้าที่ซื้อมาก.csv") : QStringLiteral("Report Best Buy.csv");
    return thai ? QStringLiteral("รายงานสินค้าที่ขายดี.csv") : QStringLiteral("Report Best Sales.csv");
}

void TBest_Buy::Button_CSVClick() {
    exportRows(CsvFileName(), model_->rows());
}
