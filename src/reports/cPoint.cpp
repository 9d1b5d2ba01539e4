/*
 * Lists products with their re-order quantity beside their total quantity, and opens a print
 * preview as part of the same command. Two buttons feed one routine, run, which differs only in
 * whether it asks for all products or just those at their re-order point. The radio group supplies
 * the sort order at the moment of the click. The result goes into model_ first, and both the grid
 * and the printed lines are taken from there.
 */
#include "reports/cPoint.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "core/quantity.h"
#include "print/documentsnapshot.h"
#include "print/reportoutput.h"
#include "reports/reportlayout.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The column order must match the caption list in setUpLayout. The quantity columns span 446 to
// 586 and 592 to 714, which leaves a gap of 6 between them.
const QList<LayoutColumn> &columns() {
    static const QList<LayoutColumn> c{
        {"RLLabel2", "RLDBText1", "PRO_NO", 4, 130},
        {"RLLabel3", "RLDBText2", "PRO_NAME", 140, 300},
        {"RLLabel4", "RLDBText3", "MPRO_RORDER", 446, 140, Qt::AlignRight, QuantityMaskText},
        {"RLLabel5", "RLDBText4", "MPRO_TOTAL", 592, 122, Qt::AlignRight, QuantityMaskText},
    };
    return c;
}

} // namespace

// The constructor sets Thai texts first and then overrides some of them for English or Lao, so the
// Thai screen needs no branch of its own.
TPoint::TPoint(QWidget *parent) : ReportFrame(QStringLiteral("Point"), parent) {
    forms::Point = this;
    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("  จัดเรียงลำดับโดย  "),
                                 {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า")}, this);
    RadioGroup1->setItemIndex(0);
    top->addWidget(RadioGroup1);
    SpeedButton1 = AddToolButton(this, top, QStringLiteral("SpeedButton1"), QStringLiteral("&สินค้าทั้งหมด"));
    SpeedButton3 = AddToolButton(this, top, QStringLiteral("SpeedButton3"), QStringLiteral("&เฉพาะที่ถึงจุดสั่งซื้อ"));
    SpeedButton2 = AddToolButton(this, top, QStringLiteral("SpeedButton2"), QStringLiteral("เ&ลิก"));
    top->addStretch();
    page->addLayout(top);
    model_ = new ReportGridModel(this);
    // The field names must match those in columns() and in the masks below, since all of them
    // refer to the same result fields.
    model_->setColumns({"PRO_NO", "PRO_NAME", "MPRO_RORDER", "MPRO_TOTAL"});
    model_->setMask(QStringLiteral("MPRO_RORDER"), QuantityMask());
    model_->setMask(QStringLiteral("MPRO_TOTAL"), QuantityMask());
    model_->setTitles({"รหัสสินค้า", "ชื่อสินค้า", "จำนวนต่ำสุดที่ต้องสั่งซื้อ", "จำนวนที่มี"});
    DBGrid1 = AddReportGrid(this, QStringLiteral("DBGrid1"), model_);
    // Titles read whole before the first report too.
    FitReportGrid(DBGrid1, 1);
    page->addWidget(DBGrid1, 1);
    FitOnScreen(this, QSize(760, 600), QPoint(5, 5));

    setWindowTitle(ReportCaption(" รายงานสินค้าถึงจุดสั่งซื้อ", "Product lower limit", "ຈຳນວນຕ່ຳສູດທີ່ຕ້ອງສິ່ງໍື້"));
    if (cglobal::Language == ScreenLanguage::English || cglobal::Language == ScreenLanguage::Lao) {
        RadioGroup1->setTitle(QStringLiteral(" Order By "));
        RadioGroup1->setItemTexts({QStringLiteral("Product No."), QStringLiteral("Product Name")});
        // Chosen again after the texts change, so that these languages also start with the order
        // by product number.
        RadioGroup1->setItemIndex(0);
        SpeedButton1->setText(QStringLiteral("&Report"));
        SpeedButton2->setText(QStringLiteral("E&xit"));
    }
    setUpLayout();
    connect(SpeedButton1, &QPushButton::clicked, this, &TPoint::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TPoint::SpeedButton3Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
}

const DataTable &TPoint::Products() const {
    return model_->rows();
}

void TPoint::setUpLayout() {
    SetUpColumnLayout(RLReport1, QStringLiteral("RLBand1"), QStringLiteral("RLBand2"), columns(),
                      QStringLiteral("RLLabel1"));
    // The captions are constant, so the lambda captures nothing from the window; columns() is
    // reached as a plain function.
    RLReport1.band(QStringLiteral("RLBand1")).beforePrint = [](ReportBand &band, const BandContext &) {
        SetColumnCaptions(band, columns(), {"รหัสสินค้า", "ชื่อสินค้า", "จำนวนต่ำสุดที่ต้องสั่งซื้อ", "จำนวนที่มี"});
    };
    RLReport1.addBand(QStringLiteral("RLBand3"), BandKind::PageFooter, 8);
}

// Shared by both report buttons. Each click queries again, so the preview never shows rows left
// from an earlier run.
void TPoint::run(bool onlyAtPoint) {
    if (!openDatabase())
        return;
    ReorderResult r;
    {
        ReportWaitCursor wait;
        // The braces fill the parameters by position: first the filter, then whether to sort by
        // name. Index 1 means by name; index 0 or no selection means by product number.
        r = RunReorderPoint(db(), {onlyAtPoint, RadioGroup1->itemIndex() == 1});
    }
    // Leaving here keeps the grid and the report lines of the previous run, because neither has
    // been touched yet.
    if (!r.ok) {
        prompter().warning(QStringLiteral("ไม่สามารถดำเนินการได้ \n") + r.error);
        return;
    }
    model_->setRows(std::move(r.rows));
    FitReportGrid(DBGrid1, 1);
    // The lines come from the model's listing, so this has to follow setRows. With the two calls
    // swapped, the preview would show the previous products.
    RLReport1.lines = PrintLinesOf(model_->listing());
    // There is no test for an empty result, so a run that finds no products still opens the
    // preview.
    PreviewReport(RLReport1);
}
