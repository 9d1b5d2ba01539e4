/*
 * Lists purchase or sale lines with their serial numbers and details between two dates, totals
 * them, prints them in two layouts and exports them. At the first activation the kind is taken
 * from cglobal, and the captions, both print layouts and the office list are built from it, so
 * this has to happen before a run. A run gathers the inputs into LotSnParams, moves the listing it
 * gets into the grid model and shows five totals under the grid. Printing and export read that
 * listing, and the printed footers read those five totals, so they all belong to the same run.
 */
#include "reports/crbuy_sale_lod_sn.h"

#include "core/cglobal.h"
#include "core/quantity.h"
#include "print/documentsnapshot.h"
#include "print/reportoutput.h"
#include "reports/reportlayout.h"
#include "ui/commonwidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The five totals run in one order throughout: sum, discount, after discount, tax, net. These
// three lists are matched to them by position and not by the number in the name, so QRLabel44 in
// kFooter2 holds the discount.
const QStringList kTotalNames{"Label12", "Label10", "Label7", "Label6", "Label8"};
const QStringList kFooter1{"QRLabel36", "QRLabel37", "QRLabel38", "QRLabel39", "QRLabel40"};
const QStringList kFooter2{"QRLabel41", "QRLabel44", "QRLabel45", "QRLabel42", "QRLabel43"};

// The index of PRO_UNIT in the model's setColumns list; it has to move if a field is inserted
// before it.
constexpr int kUnitColumn = 14; // kept for the export, not shown

// Each entry gives the caption element, the data element, the field, the left edge and the width.
// Columns stand 2 apart: the quantity starts at 556, is 80 wide and ends at 636, and the price
// starts at 638. Widening one column means moving all those to its right. The list is static, so
// the print hooks can go on using it after the set-up has ended.
const QList<LayoutColumn> &columns1() {
    static const QList<LayoutColumn> c{
        {"RLLabel2", "RLDBText1", "INV_NO", 0, 86},
        {"RLLabel3", "RLDBText2", "INV_DATE", 88, 70},
        {"RLLabel4", "RLDBText3", "CUST_NAME", 160, 110},
        {"RLLabel5", "RLDBText4", "PRO_NAME", 272, 150},
        {"RLLabel6", "RLDBText5", "ATTRIB2", 424, 130},
        {"RLLabel7", "RLDBText6", "PRO_QTY", 556, 80, Qt::AlignRight, QuantityMaskText},
        {"RLLabel8", "RLDBText7", "PRICE", 638, 80, Qt::AlignRight, "#,##0.00"},
    };
    return c;
}

// Same form as columns1, with the unit between quantity and price. The unit starts at 536 and the
// price at 628, so UnitColumnWidth may be at most 92 before the two overlap.
const QList<LayoutColumn> &columns2() {
    static const QList<LayoutColumn> c{
        {"RLLabel16", "RLDBText11", "INV_NO", 0, 86},
        {"RLLabel17", "RLDBText12", "INV_DATE", 88, 66},
        {"RLLabel18", "RLDBText13", "CUST_NAME", 156, 96},
        {"RLLabel19", "RLDBText14", "PRO_NAME", 254, 100},
        {"RLLabel20", "RLDBText15", "ATTRIB2", 356, 100},
        {"RLLabel21", "RLDBText16", "PRO_QTY", 458, 76, Qt::AlignRight, QuantityMaskText},
        {"RLLabel22", "RLDBText17", "PRO_UNIT", 536, UnitColumnWidth},
        {"RLLabel23", "RLDBText18", "PRICE", 628, 90, Qt::AlignRight, "#,##0.00"},
    };
    return c;
}

// Layout 1 prints a line's details whole, broken into lines at the column's width (a serial number
// without blanks too): its band grows to hold them in the print font, never below the height a line
// with details has always had, so nothing is cut at the column's edge or printed over the next line.
void FitDetailsBand(ReportBand &band, const BandContext &ctx) {
    // The plain height is for a line without details. The other three frame the details: 2 above,
    // 4 below, and 38 for the whole band at the least.
    constexpr double kPlainHeight = 22, kDetailsHeight = 38, kTop = 2, kBottom = 4;
    ReportElement &details = band.element(QStringLiteral("RLDBText5"));
    const QString text = ctx.lineValue(QStringLiteral("ATTRIB2")).toString();
    if (text.isEmpty()) {
        // One band object serves line after line, so the text and heights left by the line before
        // must be reset here; otherwise its details would print again.
        details.text.clear();
        details.height = 0;
        band.height = kPlainHeight;
        return;
    }
    // The details are laid out here, at the size of the design, whatever the codes' fit made of them.
    details.font.pixelSize = details.designPixels > 0 ? details.designPixels : details.font.pixelSize;
    // The text is broken by hand just below. Wrapping it again while printing could give more
    // lines than the height was worked out for.
    details.wordWrap = false;
    // A little narrower than the column: the printer's glyph widths may differ slightly from the
    // measuring ones, and a line must never reach the quantity beside it.
    const QStringList lines = WrapReportText(details.font, text, details.width - 6);
    details.text = lines.join(QLatin1Char('\n'));
    details.top = kTop;
    // Rounded up, so a fraction of a line spacing cannot cost the last line its bottom edge.
    details.height = std::ceil(lines.size() * ReportLineSpacing(details.font));
    // With a spacing of 14.5, three lines take 43.5, rounded up to 44, and the band becomes 2 + 44
    // + 4 = 50. One line takes 15, which makes 21, so the band stays at 38.
    band.height = std::max(kDetailsHeight, kTop + details.height + kBottom);
}

bool purchases(LotSnKind kind) {
    return kind == LotSnKind::Purchases;
}

} // namespace

Trbuy_sale_lod_sn::Trbuy_sale_lod_sn(QWidget *parent) : ReportFrame(QStringLiteral("rbuy_sale_lod_sn"), parent) {
    forms::rbuy_sale_lod_sn = this;
    setWindowTitle(QStringLiteral("  รายงานการซื้อ - ขาย -- S/N"));
    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *inputs = new QGridLayout;
    DT_Picker1 = addDatePicker(QStringLiteral("DT_Picker1"));
    DT_Picker2 = addDatePicker(QStringLiteral("DT_Picker2"));
    ComboBox2 = addOfficeCombo(QStringLiteral("ComboBox2"));
    Label14 = NamedLabel(this, "Label14", QStringLiteral("รายละเอียด"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The limit also holds for setText: a click on a row with longer details puts only the first
    // 250 characters in the box.
    Edit1->setMaxLength(250);
    inputs->addWidget(NamedLabel(this, "Label1", QStringLiteral("ตั้งแต่วันที่")), 0, 0);
    inputs->addWidget(DT_Picker1, 0, 1);
    inputs->addWidget(NamedLabel(this, "Label2", QStringLiteral("ถึงวันที่")), 1, 0);
    inputs->addWidget(DT_Picker2, 1, 1);
    inputs->addWidget(NamedLabel(this, "Label31", QStringLiteral("ต้องการดู สนง / สาขา")), 2, 0);
    inputs->addWidget(ComboBox2, 2, 1);
    inputs->addWidget(Label14, 3, 0);
    inputs->addWidget(Edit1, 3, 1);
    top->addLayout(inputs);
    auto *commands = new QVBoxLayout;
    SpeedButton3 = AddToolButton(this, commands, QStringLiteral("SpeedButton3"), QStringLiteral("&ประมวลผล"));
    SpeedButton4 = AddToolButton(this, commands, QStringLiteral("SpeedButton4"), QStringLiteral("รายงาน 1"));
    SpeedButton5 = AddToolButton(this, commands, QStringLiteral("SpeedButton5"), QStringLiteral("รายงาน (S/N)"));
    SpeedButton8 = AddToolButton(this, commands, QStringLiteral("SpeedButton8"), QStringLiteral("Export CSV"));
    SpeedButton2 = AddToolButton(this, commands, QStringLiteral("SpeedButton2"), QStringLiteral("เ&ลิก"));
    top->addLayout(commands);
    auto *columnsBox = new QVBoxLayout;
    Button1 = AddToolButton(this, columnsBox, QStringLiteral("Button1"), QStringLiteral("S-H S/n"));
    Button2 = AddToolButton(this, columnsBox, QStringLiteral("Button2"), QStringLiteral("S-H Attrib"));
    top->addLayout(columnsBox);
    top->addStretch();
    page->addLayout(top);

    model_ = new ReportGridModel(this);
    // The titles in applyLanguage and the column numbers used in this class count in this order: 4
    // is PRO_NAME, 5 ATTRIB, 6 ATTRIB2 and 14 PRO_UNIT.
    model_->setColumns({"OF_NO", "INV_NO", "INV_DATE", "CUST_NAME", "PRO_NAME", "ATTRIB", "ATTRIB2", "PRO_QTY",
                        "tt_price", "DISCOUNT", "total_price", "total_rate_vat", "TOTAL", "REF_ORDER", "PRO_UNIT"});
    const bool lao = cglobal::Language == ScreenLanguage::Lao;
    for (const char *f : {"tt_price", "total_price", "total_rate_vat", "TOTAL", "DISCOUNT"})
        model_->setMask(QString::fromLatin1(f), QStringLiteral("#,##0.00"));
    // Lao shows a whole quantity without decimals, a weighed one with those it holds.
    model_->setMask(QStringLiteral("PRO_QTY"), QuantityMask(lao));
    DBGrid1 = AddReportGrid(this, QStringLiteral("DBGrid1"), model_);
    KeepGridColumnsHidden(DBGrid1, {kUnitColumn});
    page->addWidget(DBGrid1, 1);
    auto *totals = new QGridLayout;
    // Captions first, then the value labels, both in the order of kTotalNames. applyLanguage later
    // rewrites the captions by position.
    Totals = AddFiveTotals(this, totals, {"Label11", "Label9", "Label4", "Label3", "Label5"}, kTotalNames,
                           {QStringLiteral("รวม"), QStringLiteral("ส่วนลดรวมบาท"), QStringLiteral("หลังหักส่วนลดรวมบาท"),
                            QStringLiteral("ภาษี"), QStringLiteral("รวมสุทธิ")});
    page->addLayout(totals);
    FitOnScreen(this, QSize(1000, 640), QPoint(1, 1));

    setOutputCommands({SpeedButton4, SpeedButton5, SpeedButton8});
    enableOutputs(false);
    connect(SpeedButton3, &QPushButton::clicked, this, &Trbuy_sale_lod_sn::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &Trbuy_sale_lod_sn::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &Trbuy_sale_lod_sn::SpeedButton5Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &Trbuy_sale_lod_sn::SpeedButton8Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    // Turns the ATTRIB column on or off. The details caption and box take the opposite state: they
    // show when this column has just been hidden.
    connect(Button1, &QPushButton::clicked, this, [this] {
        const bool shown = !DBGrid1->isColumnHidden(5);
        DBGrid1->setColumnHidden(5, shown);
        Label14->setVisible(shown);
        Edit1->setVisible(shown);
    });
    // Turns the ATTRIB2 column on or off, and here the details caption and box go along with it.
    // Both buttons set the same two widgets, so the last one clicked decides.
    connect(Button2, &QPushButton::clicked, this, [this] {
        const bool shown = !DBGrid1->isColumnHidden(6);
        DBGrid1->setColumnHidden(6, shown);
        Label14->setVisible(!shown);
        Edit1->setVisible(!shown);
    });
    // A click on a row puts its details in the search box, ready for the next run; it does not
    // start one.
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex &i) { Edit1->setText(model_->text(i.row(), QStringLiteral("ATTRIB2"))); });
    // Put off until the window is first activated, because the kind comes from a global that has
    // to be set by then.
    atFirstActivation([this] { FormActivate(); });
    // A repeated run skips SpeedButton3Click, so it keeps the office filter already taken and does
    // not read the box again.
    setRunAgain([this] { RunLotSnReport(); });
}

ReportListingPtr Trbuy_sale_lod_sn::Lines() const {
    return model_->listing();
}

void Trbuy_sale_lod_sn::FormActivate() {
    // The kind comes first, since the captions, the layouts and the office source below all depend
    // on it. Only "1" means sales; any other value, an empty one too, means purchases.
    kind_ = cglobal::LotSnReportKind == QLatin1String("1") ? LotSnKind::Sales : LotSnKind::Purchases;
    applyLanguage();
    setUpLayouts();
    // Only the office list needs the database. Without it the captions and layouts are still in
    // place.
    if (openDatabase())
        fillOffices(ComboBox2, purchases(kind_) ? QStringLiteral("order0") : QStringLiteral("invoice"));
}

void Trbuy_sale_lod_sn::applyLanguage() {
    const bool buy = purchases(kind_);
    setWindowTitle(buy ? ReportCaption("รายการซื้อ- โดยนำเข้า โดย S/N ", "In stock by S/N", "ຊື້ By S/N")
                       : ReportCaption("รายการขาย-จำหน่ายโดย S/N  ", "Out stock", "ຂາຍ By S/N"));
    // All fifteen titles start in Thai, in the order of the model's columns.
    QStringList titles{"สนง",        "เลขใบสำคัญ", "วันที่",       buy ? "ผู้ขาย" : "ลูกค้า",
                       "รายการสินค้า", "S/N",       "รายละเอียด", "จำนวน",
                       "เป็นเงิน",     "ลด%",       "รวม",       "มูลค่าภาษี",
                       "รวมสุทธิ",     "อ้างถึง",     "หน่วยนับ"};
    if (cglobal::Language == ScreenLanguage::English || cglobal::Language == ScreenLanguage::Lao) {
        const bool en = cglobal::Language == ScreenLanguage::English;
        const QStringList local = en ? QStringList{"Off.",     "Bill No", "Date",  buy ? "Supp." : "Cust.",
                                                   "Descript", "S/N",     "Rem.",  "Qty",
                                                   "Price",    "disc%",   "Total", "Tax"}
                                     : QStringList{"ສນງ.",       "ເລກບິນ",   "ວັນທີ່",  buy ? "ຜູ້ຂາຍ" : "ລູກຄ້າ",
                                                   "ລາຍການສິນຄ້າ", "Lot-S/N", "Rem.", "ຈຳນວນ",
                                                   "ເປັນເງິນ",     "ຫລຸດ%",    "ລວມ",  "ພາສີ"};
        // The English and Lao lists hold twelve titles, so they replace columns 0 to 11; TOTAL,
        // REF_ORDER and PRO_UNIT keep the titles set above.
        for (int i = 0; i < local.size(); ++i)
            titles[i] = local.at(i);
        // Each row holds the label's object name, the English text and the Lao text. The Thai
        // argument to ReportCaption is left empty, as this branch runs only for the other two
        // languages.
        const char *const labels[][3] = {{"Label1", "Begin Date", "ຕັ້ງແຕ່ວັນທີ່"},
                                         {"Label2", "End Date", "ສິ້ນສຸດວັນທີ່"},
                                         {"Label31", "Office/Branch", "ສນງ./ສາຂາ"}};
        for (const auto &l : labels)
            findChild<QLabel *>(QString::fromLatin1(l[0]))->setText(ReportCaption("", l[1], l[2]));
        SpeedButton4->setText(en ? QStringLiteral("Report&1") : QStringLiteral("ລາຍງານ"));
        SpeedButton5->setText(en ? QStringLiteral("Report(S/N)") : QStringLiteral("ລາຍງານ(S/N)"));
        SpeedButton3->setText(QStringLiteral("&Process"));
        SpeedButton2->setText(QStringLiteral("E&xit"));
        const QStringList captions = en ? QStringList{"Sum", "Disc Bath", "After Disc", "Tax", "Grand Total"}
                                        : QStringList{"ລວມ", "ສ່ວນຫລຸດ", "ຫລັງສ່ວນຫລຸດ", "ພາສີ", "ລວມສຸດທິ"};
        // Matched by position: there must be at least as many captions here as there are total
        // labels, because at() does not allow an index past the end.
        for (int i = 0; i < Totals.captions.size(); ++i)
            Totals.captions.at(i)->setText(captions.at(i));
    }
    model_->setTitles(titles);
}

// Creates the bands of both layouts and hangs hooks on them that run at print time. In each layout
// SetUpColumnLayout and AddFooterTotals come before the code that changes their bands, since a
// band must exist before it can be looked up.
void Trbuy_sale_lod_sn::setUpLayouts() {
    const bool buy = purchases(kind_);
    SetUpColumnLayout(RLReport1, QStringLiteral("RLBand1"), QStringLiteral("RLBand5"), columns1(),
                      QStringLiteral("RLLabel1"));
    // The kind is copied into the hook when the layout is set up, while the caption's language is
    // looked up each time the band prints.
    RLReport1.band(QStringLiteral("RLBand1")).beforePrint = [buy](ReportBand &band, const BandContext &) {
        band.element(QStringLiteral("RLLabel1")).text =
            buy ? ReportCaption("รายงานซื้อ", "Report Buy (In Stock)", "ລາຍງານຊື້ - ນຳເຂ້າ")
                : ReportCaption("รายงานขาย", "Report Sell (Out Stock)", "ລາຍງານຂາຍ - ຈຳຫນ່າຍ");
        SetColumnCaptions(
            band, columns1(),
            ReportCaptions({"ใบสำคัญ", "วันที่", buy ? "ผู้ขาย" : "ลูกค้า", "สินค้า", "S/N 2", "จำนวน", "ราคา"},
                           {"Bill No.", "Date", buy ? "Supply" : "Customer", "Item", "S/N 2", "Qty", "Amount"},
                           {"ເລກບຶນ", "ວັນທີ່", buy ? "ຜູ້ຂາຍ" : "ລູກຄ້າ", "ສິນຄ້າ", "S/N 2", "ຂຳນວນ", "ລາຄາ"}));
    };
    // Made a label so that it prints the broken text FitDetailsBand puts in it, and not the
    // field's value in one piece.
    ReportElement &details = RLReport1.band(QStringLiteral("RLBand5")).element(QStringLiteral("RLDBText5"));
    details.kind = ElementKind::Label;
    details.clip = false;
    // The codes beside the details keep their own fit; the row is as tall as the taller of the two.
    RLReport1.band(QStringLiteral("RLBand5")).beforePrint =
        [fitCodes = std::move(RLReport1.band(QStringLiteral("RLBand5")).beforePrint)](ReportBand &band,
                                                                                      const BandContext &ctx) {
            // The hook set by SetUpColumnLayout was moved into this one, so it still runs and does
            // so first. It may be empty, and calling an empty function would throw.
            if (fitCodes)
                fitCodes(band, ctx);
            // FitDetailsBand sets the band's height afresh, so the height the codes need is kept
            // beforehand. If the codes need 52 and the details 38, the row gets 52.
            const double codes = band.height;
            FitDetailsBand(band, ctx);
            band.height = std::max(band.height, codes);
        };
    AddFooterTotals(RLReport1, QStringLiteral("RLBand3"), kFooter1);
    // Reads the totals through the window when the footer prints, so the layout need not be
    // rebuilt after a run. The report is a member of the window, so the hook does not outlive what
    // it points to.
    RLReport1.band(QStringLiteral("RLBand3")).beforePrint = [this](ReportBand &band, const BandContext &) {
        SetFooterTotals(band, kFooter1,
                        ReportCaptions({"รวม", "ส่วนลดรวม", "หลังส่วนลด", "ภาษี", "รวมสุทธิ"},
                                       {"Sum", "Discount", "After Disc", "Tax", "Grandtotal"},
                                       {"ລວມ", "ສ່ວນຫລຸດລວມ", "ຫລັງສ່ວນຫລຸດ", "ພາສີ", "ລວມສູດທິ"}),
                        Totals.values);
    };

    SetUpColumnLayout(RLReport2, QStringLiteral("RLBand6"), QStringLiteral("RLBand7"), columns2(),
                      QStringLiteral("RLLabel15"));
    // The details again on a second line under the product name.
    ReportBand &detail = RLReport2.band(QStringLiteral("RLBand7"));
    // Room for the second line, which starts 20 down at 254, the left edge of the product name.
    // With a width of 260 it reaches 514, below the serial number and quantity columns, which is
    // why it needs a line of its own.
    detail.height = 38;
    detail.addDataText(QStringLiteral("RLDBText19"), DataSourceKind::Line, QStringLiteral("ATTRIB2"), 254, 20, 260);
    // The heading follows the kind but, unlike layout 1, not the language: the captions here are
    // fixed in Thai.
    RLReport2.band(QStringLiteral("RLBand6")).beforePrint = [buy](ReportBand &band, const BandContext &) {
        band.element(QStringLiteral("RLLabel15")).text =
            buy ? QStringLiteral("รายงานซื้อ โดย S/N") : QStringLiteral("รายงานขาย โดย S/N");
        SetColumnCaptions(band, columns2(), {"ใบสำคัญ", "วันที่", "ลูกค้า", "สินค้า", "Lot/SN", "จำนวน", "หน่วยนับ", "ราคา"});
    };
    AddFooterTotals(RLReport2, QStringLiteral("RLBand8"), kFooter2);
    RLReport2.band(QStringLiteral("RLBand8")).beforePrint = [this](ReportBand &band, const BandContext &) {
        SetFooterTotals(band, kFooter2, {"รวม", "ส่วนลดรวม", "หลังส่วนลด", "ภาษี", "รวมสุทธิ"}, Totals.values);
    };
}

void Trbuy_sale_lod_sn::SpeedButton3Click() {
    // RunLotSnReport reads cglobal::OfficeFilter and not the box, so the choice has to be taken
    // before the run.
    takeOfficeFilter(ComboBox2);
    RunLotSnReport();
}

void Trbuy_sale_lod_sn::RunLotSnReport() {
    if (!openDatabase())
        return;
    LotSnParams p;
    p.language = cglobal::Language;
    p.kind = kind_;
    p.beginDate = DT_Picker1->date();
    p.endDate = DT_Picker2->date();
    // Read whether or not the box is visible: hiding it with the column buttons does not clear its
    // text.
    p.details = Edit1->text();
    p.office = cglobal::OfficeFilter;
    p.haveVat = cglobal::HaveVat;
    p.typeVat = cglobal::TypeVat;
    LotSnListing r;
    {
        ReportWaitCursor wait;
        r = ::OpenLotSnReport(db(), p);
    }
    // Returns before anything is replaced, so after a failed read the grid, the outputs and the
    // totals all still show the run before.
    if (!r.ok) {
        tellReadFailure(r.error);
        return;
    }
    // Only the listing is moved out of the result; its totals are still read below.
    model_->setListing(std::move(r.listing));
    FitReportGrid(DBGrid1, 4);
    enableOutputs(model_->rowCount() > 0);
    totals_ = r.totals;
    // The order must be that of kTotalNames, because the labels and the printed footers tell the
    // five values apart by position alone.
    Totals.show({totals_.amount, totals_.discount, totals_.afterDiscount, totals_.vat, totals_.net},
                QStringLiteral("#,##0.00"));
}

void Trbuy_sale_lod_sn::SpeedButton4Click() {
    // Taken from the model at each click, so the preview prints the listing now in the grid.
    RLReport1.lines = PrintLinesOf(model_->listing());
    PreviewReport(RLReport1);
}

void Trbuy_sale_lod_sn::SpeedButton5Click() {
    RLReport2.lines = PrintLinesOf(model_->listing());
    PreviewReport(RLReport2);
}

// The name follows both kind and language. Lao has none, and SpeedButton8Click takes the empty
// name as a sign to export nothing.
QString Trbuy_sale_lod_sn::CsvFileName() const {
    const bool buy = purchases(kind_);
    if (cglobal::Language == ScreenLanguage::Thai)
        return buy ? QStringLiteral("รายการซื้อ.csv") : QStringLiteral("รายการขาย.csv");
    if (cglobal::Language == ScreenLanguage::English)
        return buy ? QStringLiteral("Report_Buy.csv") : QStringLiteral("Report_Sale.csv");
    return QString();
}

void Trbuy_sale_lod_sn::SpeedButton8Click() {
    if (!CsvFileName().isEmpty())
        exportRows(CsvFileName(), *model_->listing());
}
