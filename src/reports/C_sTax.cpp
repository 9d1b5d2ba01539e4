/*
 * Runs the monthly VAT listing from choice to paper. The constructor builds the window and the
 * report layout, and FormActivate adds language, shop tax number and offices at first activation.
 * Process reads the month into result_, which then feeds the grid, the total labels, the preview
 * and the CSV file, so all of them show the last run and not the boxes as they stand now. kind_ is
 * fixed at construction and selects wording, file name and query side throughout.
 */
#include "reports/C_sTax.h"

#include "core/cglobal.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/shopsettings.h"
#include "print/documentsnapshot.h"
#include "print/reportoutput.h"
#include "reports/reportlayout.h"
#include "ui/commonwidgets.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Used for the three totals on screen and for the grand total on paper, so both read alike.
const QString kTotalsMask = QStringLiteral("##,###,##0.00");

// The box is editable, so its text may be something outside items; NoInsert keeps such a text from
// being added to the list.
QComboBox *namedCombo(QWidget *parent, const char *name, const QStringList &items, const QString &current) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Filling an empty combo box makes its first item current, so the wanted entry has to be
    // chosen after this.
    combo->addItems(items);
    // The item itself, not only its text: an editable box left by the clerk takes the item its text names,
    // and would otherwise seem to change its choice (the first month showing the twelfth's text).
    if (const int at = combo->findText(current); at >= 0)
        combo->setCurrentIndex(at);
    else
        combo->setCurrentText(current);
    return combo;
}

// The printed columns, shared by the layout, the shift of the captions and the caption texts.
// Lefts and widths leave a gap of 2 between neighbours (0 + 70, next at 72) and end at 626 + 92 =
// 718. The order differs from the grid's: here CUST_CARD comes before mcust_attn.
const QList<LayoutColumn> &columns() {
    static const QList<LayoutColumn> c{
        {"RLLabel5", "RLDBText1", "INV_DATE", 0, 70},
        {"RLLabel6", "RLDBText2", "INV_NO", 72, 88},
        {"RLLabel7", "RLDBText3", "REF_ORDER", 162, 80},
        {"RLLabel8", "RLDBText4", "CUST_NAME", 244, 120},
        {"RLLabel9", "RLDBText5", "CUST_CARD", 366, 96},
        {"RLLabel10", "RLDBText6", "mcust_attn", 464, 66},
        // The two amounts hold 999,999,999.99 each; the name gives them the room.
        {"RLLabel11", "RLDBText7", "TOTAL", 532, 92, Qt::AlignRight, "#,##0.00"},
        {"RLLabel12", "RLDBText8", "mtax", 626, 92, Qt::AlignRight, "#,##0.00"},
    };
    return c;
}

} // namespace

// The kind is read from cglobal once: 0 means input tax, any other value output tax. A later
// change of TaxReportKind does not touch a window already made.
TsTax::TsTax(QWidget *parent)
    : ReportFrame(QStringLiteral("sTax"), parent),
      kind_(cglobal::TaxReportKind == 0 ? TaxKind::Input : TaxKind::Output) {
    // A QPointer, so it turns null by itself when this window is destroyed; a second window would
    // take its place.
    forms::sTax = this;
    const bool input = kind_ == TaxKind::Input;
    setWindowTitle(input ? QStringLiteral("รายงานภาษีซื้อ") : QStringLiteral("รายงานภาษีขาย"));

    QStringList months, years;
    // Two digits with a leading zero, so March is "03" at index 2, which is why the current month
    // is picked with month() - 1.
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    // The Gregorian years offered. A current year outside this range would still be shown, since
    // namedCombo falls back to setting the text.
    for (int y = 1990; y <= 2050; ++y)
        years << QString::number(y);
    const QDate today = QDate::currentDate();

    auto *page = new QVBoxLayout(this);
    auto *inputs = new QHBoxLayout;
    Label2 = NamedLabel(this, "Label2", QStringLiteral("ภาษีขายเดือน"));
    ComboBox1 = namedCombo(this, "ComboBox1", months, months.at(today.month() - 1));
    Label3 = NamedLabel(this, "Label3", QStringLiteral("พ.ศ."));
    ComboBox2 = namedCombo(this, "ComboBox2", years, QString::number(today.year()));
    Label31 = NamedLabel(this, "Label31", QStringLiteral("ดู สนง / สาขา"));
    ComboBox3 = addOfficeCombo(QStringLiteral("ComboBox3"));
    for (QWidget *w :
         {static_cast<QWidget *>(Label2), static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(Label3),
          static_cast<QWidget *>(ComboBox2), static_cast<QWidget *>(Label31), static_cast<QWidget *>(ComboBox3)})
        inputs->addWidget(w);
    inputs->addStretch();
    page->addLayout(inputs);

    auto *commands = new QHBoxLayout;
    SpeedButton2 = AddToolButton(this, commands, QStringLiteral("SpeedButton2"), QStringLiteral("ประมวลผล"));
    BitBtn4 = AddToolButton(this, commands, QStringLiteral("BitBtn4"), QStringLiteral("รายงาน"));
    btnexport = AddToolButton(this, commands, QStringLiteral("btnexport"), QStringLiteral("EXPORT to CSV"));
    SpeedButton1 = AddToolButton(this, commands, QStringLiteral("SpeedButton1"), QStringLiteral("เลิก"));
    commands->addStretch();
    page->addLayout(commands);

    model_ = new ReportGridModel(this);
    // This order is the one setTitles must follow in applyLanguage, where titles are given by
    // position: the fifth is the branch and the sixth the tax number.
    model_->setColumns({QStringLiteral("INV_DATE"), QStringLiteral("INV_NO"), QStringLiteral("REF_ORDER"),
                        QStringLiteral("CUST_NAME"), QStringLiteral("mcust_attn"), QStringLiteral("mcust_card"),
                        QStringLiteral("TOTAL"), QStringLiteral("mtax")});
    model_->setMask(QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"));
    model_->setMask(QStringLiteral("mtax"), QStringLiteral("#,##0.00"));
    DBGrid1 = AddReportGrid(this, QStringLiteral("DBGrid1"), model_);
    page->addWidget(DBGrid1, 1);

    auto *totals = new QGridLayout;
    Label7 = NamedLabel(this, "Label7", QStringLiteral("รวม"));
    Label4 = NamedLabel(this, "Label4", QString());
    Label1 = NamedLabel(this, "Label1", QString());
    Label5 = NamedLabel(this, "Label5", QStringLiteral("ยอดรวมทั้งหมด"));
    Label6 = NamedLabel(this, "Label6", QStringLiteral("0.00"));
    // Only the figures are aligned right, with a common minimum width, so that the value, VAT and
    // grand totals line up as numbers.
    for (QLabel *figure : {Label4, Label1, Label6}) {
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figure->setMinimumWidth(130);
    }
    totals->setColumnStretch(0, 1);
    totals->addWidget(Label7, 0, 1);
    totals->addWidget(Label4, 0, 2);
    totals->addWidget(Label1, 0, 3);
    totals->addWidget(Label5, 1, 1);
    totals->addWidget(Label6, 1, 3);
    page->addLayout(totals);
    FitOnScreen(this, QSize(980, 620), QPoint(10, 5));

    // The buttons are handed over before enableOutputs is called, and both outputs start off: the
    // preview is offered at the first Process, the export once a run has returned rows.
    setOutputCommands({BitBtn4, btnexport});
    enableOutputs(false);
    // Needs to run only once, because the bands and labels are added to the member RLReport1;
    // texts that depend on later data are filled in at printing.
    setUpLayout();

    connect(SpeedButton2, &QPushButton::clicked, this, &TsTax::SpeedButton2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TsTax::BitBtn4Click);
    connect(btnexport, &QPushButton::clicked, this, &TsTax::btnexportClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &QWidget::close);
    // Language, database and offices wait for the first activation, so constructing the window
    // reads nothing from the database.
    atFirstActivation([this] { FormActivate(); });
}

// Works in two layers: texts by kind are set first for every language, then the Thai or English
// branch replaces them. A language with no branch keeps the first layer and, for the buttons and
// the remaining labels, the texts given in the constructor.
void TsTax::applyLanguage() {
    const bool input = kind_ == TaxKind::Input;
    // By kind, in every language.
    setWindowTitle(input ? QStringLiteral("รายงานภาษีซื้อ") : QStringLiteral("รายงานภาษีขาย"));
    Label2->setText(input ? QStringLiteral("ภาษีซื้อเดือน") : QStringLiteral("ภาษีขายเดือน"));
    const QString party = input ? QStringLiteral("ชื่อผู้ขายสินค้า") : QStringLiteral("ชื่อผู้ซื้อสินค้า");
    // Eight titles by position, in the order of setColumns in the constructor; the Thai and
    // English lists below must keep to it as well.
    model_->setTitles({QStringLiteral("วันที่"), QStringLiteral("เลขที่"), QStringLiteral("อ้างถึง"), party,
                       QStringLiteral("สนง. / สาขา"), QStringLiteral("เลขภาษี"), QStringLiteral("มูลค่าสินค้า/บริการ"),
                       QStringLiteral("ภาษีมูลค่าเพิ่ม")});
    const ScreenLanguage lang = cglobal::Language;
    if (lang == ScreenLanguage::Thai) {
        setWindowTitle(input ? QStringLiteral("ภาษีซื้อ") : QStringLiteral("รายงานภาษีขาย"));
        SpeedButton2->setText(QStringLiteral("ประมวลผล"));
        BitBtn4->setText(QStringLiteral("รายงาน"));
        SpeedButton1->setText(QStringLiteral("เลิก"));
        if (!input)
            Label2->setText(QStringLiteral("ภาษีเดือน"));
        Label3->setText(QStringLiteral("ภาษีปี"));
        Label31->setText(input ? QStringLiteral("ต้องการดูสนง./สาขา") : QStringLiteral("สนง./สาขา"));
        model_->setTitles({QStringLiteral("วันที่"), QStringLiteral("เลขบิล"), QStringLiteral("รายละเอียด"),
                           input ? QStringLiteral("ชื่อผู้ขาย") : QStringLiteral("ชื่อผู้ซื้อ"), QStringLiteral("สนง./สาขา"),
                           QStringLiteral("เลขภาษี"), QStringLiteral("มูลค่าสินค้า"), QStringLiteral("Vat")});
        Label5->setText(QStringLiteral("รวมสุทธิ"));
        Label7->setText(QStringLiteral("รวม"));
    } else if (lang == ScreenLanguage::English) {
        setWindowTitle(input ? QStringLiteral("Input Tax") : QStringLiteral("Output Tax"));
        SpeedButton2->setText(QStringLiteral("&Process"));
        BitBtn4->setText(QStringLiteral("&Report"));
        SpeedButton1->setText(QStringLiteral("E&xit"));
        Label2->setText(QStringLiteral("Tax Month"));
        Label3->setText(QStringLiteral("Tax Year"));
        Label31->setText(QStringLiteral("Office/Branch"));
        model_->setTitles({QStringLiteral("Date"), QStringLiteral("Bill No"), QStringLiteral("Reference"),
                           input ? QStringLiteral("Supply") : QStringLiteral("Customer"), QStringLiteral("Branch"),
                           QStringLiteral("Tax id."), QStringLiteral("Value"), QStringLiteral("Vat")});
        Label5->setText(QStringLiteral("Grand Total"));
        Label7->setText(QStringLiteral("Total"));
    }
    // Titles read whole in every language before the first report too.
    FitReportGrid(DBGrid1, 3);
}

// Builds the printed form. SetUpColumnLayout has to come first, because the code after it looks up
// the header band, its captions and its rule by name.
void TsTax::setUpLayout() {
    SetUpColumnLayout(RLReport1, QStringLiteral("RLBand1"), QStringLiteral("RLBand2"), columns(),
                      QStringLiteral("RLLabel1"));
    ReportBand &header = RLReport1.band(QStringLiteral("RLBand1"));
    // Shop and page lines between the title and the captions, which move down to make room; the note
    // under the title keeps clear of the title's marks below the line.
    header.height += 58;
    // Captions and rule move by the same 58 the band has grown, which frees the strip for the
    // lines added below at 32, 54 and 75.
    for (const LayoutColumn &c : columns())
        header.element(QString::fromLatin1(c.caption)).top += 58;
    header.element(QStringLiteral("RLBand1_rule")).top += 58;
    header.addLabel(QStringLiteral("RLLabel2"), 0, 32, QStringLiteral("(ใช้อ้างอิงเท่านั้น ไม่สามารถยื่นหน่วยราชการโดยตรงได้)"),
                    718, Qt::AlignHCenter);
    header.addLabel(QStringLiteral("RLLabel17"), 0, 54, QStringLiteral("ชื่อสถานประกอบการ"), 130);
    // Left empty here and clipped to 400, so a long shop name cannot run on across the page; the
    // text comes from beforePrint.
    header.addLabel(QStringLiteral("RLLabel19"), 132, 54, QString(), 400).clip = true;
    header.addLabel(QStringLiteral("RLLabel18"), 0, 75, QStringLiteral("เลขประจำตัวผู้เสียภาษี"), 130);
    header.addLabel(QStringLiteral("RLLabel20"), 132, 75, QString(), 300);
    header.addLabel(QStringLiteral("RLLabel21"), 600, 75, QStringLiteral("หน้า"), 40, Qt::AlignRight);
    header.addPageNumber(QStringLiteral("RLSystemInfo1"), 644, 75, QStringLiteral("%1"), 74);
    // Reads the shop name, tax number and kind while the band prints, since shopTaxId_ is filled
    // only after this set-up has run. Capturing this is sound because the report is a member of
    // the window and goes with it.
    header.beforePrint = [this](ReportBand &band, const BandContext &) {
        const bool input = kind_ == TaxKind::Input;
        band.element(QStringLiteral("RLLabel19")).text = cglobal::ShopName;
        band.element(QStringLiteral("RLLabel20")).text = shopTaxId_;
        band.element(QStringLiteral("RLLabel1")).text =
            input ? QStringLiteral("เอกสารอ้างอิงภาษีซื้อ") : QStringLiteral("เอกสารอ้างอิงภาษีขาย");
        // Captions go by position in columns(), so the tax number stands before the branch, the
        // reverse of the grid's titles.
        SetColumnCaptions(band, columns(),
                          {QStringLiteral("วัน/เดือน/ปี"), QStringLiteral("เลขที่"), QStringLiteral("อ้างถึง"),
                           input ? QStringLiteral("ชื่อผู้ขายสินค้า") : QStringLiteral("ชื่อผู้ซื้อสินค้า"),
                           QStringLiteral("เลขผู้เสียภาษี"), QStringLiteral("สนง./สาขา"), QStringLiteral("มูลค่าสินค้า"),
                           QStringLiteral("ภาษีมูลค่าเพิ่ม")});
    };

    // The two sums are bound to the header fields SUM_TOTAL and SUM_MTAX, which BitBtn4Click must
    // set before each preview. They sit at 532 and 626, directly under the amounts they add up.
    ReportBand &footer = RLReport1.addBand(QStringLiteral("RLBand3"), BandKind::Summary, 52);
    footer.addLine(QStringLiteral("RLDraw2"), 0, 2, 718);
    footer.addLabel(QStringLiteral("RLLabel15"), 416, 8, QStringLiteral("รวม"), 110, Qt::AlignRight);
    // A month's sums may pass the rows' largest amount: they are set smaller rather than run together.
    footer
        .addDataText(QStringLiteral("RLDBResult1"), DataSourceKind::Header, QStringLiteral("SUM_TOTAL"), 532, 8, 92,
                     Qt::AlignRight, QStringLiteral("#,##0.00"))
        .shrinkTo = 8;
    footer
        .addDataText(QStringLiteral("RLDBResult2"), DataSourceKind::Header, QStringLiteral("SUM_MTAX"), 626, 8, 92,
                     Qt::AlignRight, QStringLiteral("#,##0.00"))
        .shrinkTo = 8;
    footer.addLabel(QStringLiteral("RLLabel16"), 300, 30, QStringLiteral("ยอดรวมทั้งหมด"), 160, Qt::AlignRight);
    // Empty until BitBtn4Click writes the grand total into it by this name.
    footer.addLabel(QStringLiteral("RLLabel3"), 462, 30, QString(), 256, Qt::AlignRight);
}

// The language comes first, so the window is worded even when the database does not open; in that
// case the tax number and the office list stay unfilled.
void TsTax::FormActivate() {
    applyLanguage();
    if (!openDatabase())
        return;
    const std::optional<ShopSettings> shop = ReadShopSettings(db());
    // Without readable shop settings the tax number becomes empty, and the report prints its
    // caption alone.
    shopTaxId_ = shop ? shop->ofTaxid : QString();
    fillOffices(ComboBox3, QStringLiteral("invoice"));
}

void TsTax::SpeedButton2Click() {
    // A month without documents is still a return to print: the report is offered before every run.
    BitBtn4->setEnabled(true);
    // The office choice must be taken before the run, because BuildTaxReport picks up
    // cglobal::OfficeFilter when it gathers its parameters.
    takeOfficeFilter(ComboBox3);
    BuildTaxReport();
}

// Runs the query and shows its outcome. If the database does not open, it leaves early and the
// previous result stays in the grid, the totals and both outputs.
void TsTax::BuildTaxReport() {
    if (!openDatabase())
        return;
    // Month and year are passed as the text in the boxes, typed or chosen; nothing is converted or
    // checked here.
    const TaxReportParams p{kind_, ComboBox1->currentText(), ComboBox2->currentText(), cglobal::OfficeFilter,
                            cglobal::Language};
    TaxReportResult result;
    QString error;
    bool built = false;
    {
        // Lives only for this inner block, so it is gone before the grid is filled or a failure is
        // told.
        ReportWaitCursor wait;
        // The leading :: selects the free function; without it the name would mean this method.
        built = ::BuildTaxReport(db(), p, &result, &error);
    }
    // Taken over even when the read failed: screen, preview and export then agree on whatever
    // result holds, and the failure is told last.
    result_ = std::move(result);
    model_->setRows(result_.rows);
    FitReportGrid(DBGrid1, 3);
    // An export once made possible stays so.
    if (!result_.rows.isEmpty())
        btnexport->setEnabled(true);
    // The totals come ready from the result and are not added up again from the grid, so an edit
    // to the grid's masks cannot change them.
    Label4->setText(FormatMask(result_.valueTotal, kTotalsMask));
    Label1->setText(FormatMask(result_.vatTotal, kTotalsMask));
    Label6->setText(FormatMask(result_.grandTotal, kTotalsMask));
    if (!built)
        tellReadFailure(error);
}

void TsTax::BitBtn4Click() {
    // Replaces the whole data of the report, so the sums and the grand total have to be set after
    // it, on every preview. With no rows the form still prints, with the totals of result_.
    RLReport1.data = snapshotOf(result_.rows);
    // The footer sums the printed rows: the value and the VAT as each row shows it.
    RLReport1.data.header.setValue(QStringLiteral("SUM_TOTAL"), result_.valueTotal.toDouble());
    RLReport1.data.header.setValue(QStringLiteral("SUM_MTAX"), result_.vatTotal.toDouble());
    RLReport1.band(QStringLiteral("RLBand3")).element(QStringLiteral("RLLabel3")).text =
        FormatMask(result_.grandTotal, kTotalsMask) + QStringLiteral(" ") + QStringLiteral("บาท");
    PreviewReport(RLReport1);
}

// Writes a file on the Thai screen only; in any other language the click returns at once. The rows
// are those of the last run, not a new read.
void TsTax::btnexportClick() {
    if (cglobal::Language != ScreenLanguage::Thai)
        return;
    // The file is named by kind alone, without month or year, so exports of different months share
    // one name.
    const QString name = kind_ == TaxKind::Output ? QStringLiteral("ภาษีขาย.csv") : QStringLiteral("ภาษีซื้อ.csv");
    // The window's own word comes only after a file was written; the writer has told any failure.
    if (exportRows(name, result_.rows))
        prompter().info(QStringLiteral("ดำเนินการสร้างแฟ้ม ") + cglobal::AppFolder + QStringLiteral("CSV/") + name +
                        QStringLiteral(" เรียบร้อยแล้ว..."));
}
