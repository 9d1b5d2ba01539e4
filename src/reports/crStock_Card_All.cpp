/*
 * Builds the window that works out one product's stock card between two typed dates and shows its
 * movements with an opening and a closing balance. The constructor lays out the inputs, sets up
 * the grid model and fills the product box from the database. SpeedButton1Click hands the typed
 * values to RunStockCard and, if that succeeds, moves the rows into the model and writes the two
 * balances. The row count message and the CSV export read that same model, so they show the result
 * of the last successful run.
 */
#include "reports/crStock_Card_All.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "core/quantity.h"
#include "reports/linereportparts.h"
#include "ui/commonwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int ProductCodeLength = 15; // the width of pro_no

} // namespace

TrStock_Card_All::TrStock_Card_All(QWidget *parent) : ReportFrame(QStringLiteral("rStock_Card_All"), parent) {
    // The global is a QPointer, so it turns null by itself when the window is destroyed.
    forms::rStock_Card_All = this;
    setWindowTitle(QStringLiteral(" รายงานสินค้า และ วัตถุดิบ All"));
    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *inputs = new QGridLayout;
    picker1 = addTypedDate(QStringLiteral("picker1"));
    picker2 = addTypedDate(QStringLiteral("picker2"));
    // The card opens on a fixed range, written as dd/mm/yyyy: 01/12/2017 is the first of December.
    // The text goes to the run just as it stands in the box.
    picker1->setText(QStringLiteral("01/01/2016"));
    picker2->setText(QStringLiteral("01/12/2017"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable, so a code can also be typed; the run reads the box's current text, not the chosen
    // index.
    ComboBox1->setEditable(true);
    // A shop sells tens of thousands of products: the box is as wide as the code column holds, not
    // measured over every code, and the codes are one list rather than an item each.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(ProductCodeLength);
    // FillProductList casts the box's model to QStringListModel without a check, so a model of
    // another type here would break it.
    ComboBox1->setModel(new QStringListModel(ComboBox1));
    inputs->addWidget(NamedLabel(this, "Label1", QStringLiteral("เริ่มต้น")), 0, 0);
    inputs->addWidget(picker1, 0, 1);
    inputs->addWidget(NamedLabel(this, "Label2", QStringLiteral("สิ้นสุด")), 1, 0);
    inputs->addWidget(picker2, 1, 1);
    inputs->addWidget(NamedLabel(this, "Label5", QStringLiteral("เลือกรหัสสินค้าที่ต้องการ")), 2, 0);
    inputs->addWidget(ComboBox1, 2, 1);
    top->addLayout(inputs);
    auto *commands = new QVBoxLayout;
    SpeedButton1 = AddToolButton(this, commands, QStringLiteral("SpeedButton1"), QStringLiteral("ประมวลผล"));
    SpeedButton4 = AddToolButton(this, commands, QStringLiteral("SpeedButton4"), QStringLiteral("ดู"));
    SpeedButton3 = AddToolButton(this, commands, QStringLiteral("SpeedButton3"), QStringLiteral("พิมพ์"));
    Button_CSV = AddToolButton(this, commands, QStringLiteral("Button_CSV"), QStringLiteral("Export CSV"));
    SpeedButton2 = AddToolButton(this, commands, QStringLiteral("SpeedButton2"), QStringLiteral("เลิก"));
    top->addLayout(commands);
    top->addStretch();
    page->addLayout(top);

    model_ = new ReportGridModel(this);
    // This order is the grid's column numbering: the titles below follow it, the hidden columns 3,
    // 4 and 8 are due_date, cust_no and pro_qty, and the 7 given to FitReportGrid is pro_name.
    // Inserting a field means renumbering all of these.
    model_->setColumns({"inv_no", "inv_date", "inv_time", "due_date", "cust_no", "cust_name", "pro_no", "pro_name",
                        "pro_qty", "min", "mout", "mbalance", "price"});
    for (const char *f : {"pro_qty", "min", "mout", "mbalance"})
        model_->setMask(QString::fromLatin1(f), QuantityMask());
    model_->setMask(QStringLiteral("price"), QStringLiteral("#,##0.00"));
    model_->setTitles({"เลขใบสำคัญ", "วันที่", "เวลา", "วันครบชำระ", "ลูกค้า", "ชื่อ", "รหัสสินค้า", "ชื่อสินค้า", "จำนวน", "เข้า",
                       "ออก", "คงเหลือ", "เป็นเงิน"});
    DBGrid1 = AddReportGrid(this, QStringLiteral("DBGrid1"), model_);
    // The due date, the party's code and the bare quantity stay in the card without being shown.
    KeepGridColumnsHidden(DBGrid1, {3, 4, 8});
    page->addWidget(DBGrid1, 1);
    auto *balances = new QHBoxLayout;
    Label7 = NamedLabel(this, "Label7", QStringLiteral("0.00"));
    Label4 = NamedLabel(this, "Label4", QStringLiteral("0.00"));
    balances->addWidget(NamedLabel(this, "Label6", QStringLiteral("ยอดยกมา")));
    balances->addWidget(Label7);
    balances->addStretch();
    balances->addWidget(NamedLabel(this, "Label3", QStringLiteral("ยอดคงเหลือ")));
    balances->addWidget(Label4);
    page->addLayout(balances);
    FitOnScreen(this, QSize(900, 600), QPoint(2, 2));

    // Has to follow the creation of the labels and buttons, since it looks labels up by object
    // name and uses what it finds at once.
    applyLanguage();
    // The commands are named before they are first switched off; a run switches them on only when
    // it leaves at least one row.
    setOutputCommands({SpeedButton4, Button_CSV});
    enableOutputs(false);
    connect(SpeedButton1, &QPushButton::clicked, this, &TrStock_Card_All::SpeedButton1Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TrStock_Card_All::SpeedButton4Click);
    connect(Button_CSV, &QPushButton::clicked, this, &TrStock_Card_All::Button_CSVClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    FillProductList();
}

// Gives a reference, not a copy. The model belongs to the window, so a caller that needs the rows
// after the window closes or past the next run must copy them.
const DataTable &TrStock_Card_All::Card() const {
    return model_->rows();
}

// The constructor wrote the Thai captions, so any language but English leaves them as they are.
void TrStock_Card_All::applyLanguage() {
    if (cglobal::Language != ScreenLanguage::English)
        return;
    setWindowTitle(QStringLiteral("Report Stock Card"));
    SpeedButton4->setText(QStringLiteral("&View"));
    Button_CSV->setText(QStringLiteral("&Export CSV"));
    SpeedButton2->setText(QStringLiteral("E&xit"));
    SpeedButton1->setText(QStringLiteral("Pr&ocess"));
    // Pairs of object name and English text. Renaming a label in the constructor without changing
    // it here would make findChild return null.
    const char *const labels[][2] = {{"Label1", "Begin Date"},
                                     {"Label2", "End Date"},
                                     {"Label5", "Choose Product..."},
                                     {"Label6", "Incoming Balance"},
                                     {"Label3", "Balance"}};
    for (const auto &l : labels)
        findChild<QLabel *>(QString::fromLatin1(l[0]))->setText(QString::fromLatin1(l[1]));
}

// The list starts with an empty choice, so the box has a first row and no product preselected even
// if the database cannot be opened or the codes cannot be read.
void TrStock_Card_All::FillProductList() {
    QStringList choices{QString()};
    if (openDatabase())
        if (const std::optional<QStringList> codes = StockCardProducts(db()))
            choices += *codes;
    // Set in one call, so the view is reset once and not for every code.
    static_cast<QStringListModel *>(ComboBox1->model())->setStringList(choices);
    ComboBox1->setCurrentIndex(0);
}

void TrStock_Card_All::SpeedButton1Click() {
    if (!openDatabase())
        return;
    // Cleared before the run, so a run that fails leaves 0.00 and not the balances of the card
    // before it.
    Label7->setText(QStringLiteral("0.00"));
    Label4->setText(QStringLiteral("0.00"));
    // Filled by position: product, begin, end, then the two VAT settings. The first three are all
    // text, so swapping them would still compile.
    StockCardParams p{ComboBox1->currentText(), picker1->text(), picker2->text(), cglobal::HaveVat, cglobal::TypeVat};
    // While the card is built the grid takes no input and no second run can start.
    DBGrid1->setEnabled(false);
    SpeedButton1->hide();
    // The guard undoes both changes on every way out, the failure return included. It lives until
    // the method ends, so the grid and the button also stay off while the messages below are open.
    const auto ready = qScopeGuard([this] {
        DBGrid1->setEnabled(true);
        SpeedButton1->show();
    });
    // Declared outside the block so that the result outlives the wait cursor, which is gone before
    // any message opens.
    StockCardResult r;
    {
        ReportWaitCursor wait;
        r = RunStockCard(db(), p);
    }
    if (!r.ok) {
        // Nothing of the card was kept: the scratch rows went back with the frame.
        prompter().warning(QStringLiteral("ผิดพลาด  ไม่สามารถเตรียมข้อมูลได้... โปรดดำเนินการใหม่...\n") + r.error);
        return;
    }
    // Told once the frame has ended, so that no message waits on the user while the file is held.
    prompter().info(QStringLiteral("deleted memory stock..."));
    prompter().info(QStringLiteral("inserted memory stock...แล้ว OK"));
    // The rows are moved out of the result; after this only its two balances may still be read.
    model_->setRows(std::move(r.rows));
    FitReportGrid(DBGrid1, 7);
    // A card without rows is still a success: the balances below are shown, only the outputs stay
    // off.
    enableOutputs(model_->rowCount() > 0);
    // The balances are quantities: a weighed product's keep their decimals.
    Label7->setText(FormatQuantity(r.broughtForward));
    Label4->setText(FormatQuantity(r.closing));
}

void TrStock_Card_All::SpeedButton4Click() {
    prompter().info(QStringLiteral("มีข้อมูล  : ") + QString::number(model_->rowCount()));
}

// Only Thai and English have a file name. For any other language it is empty, and Button_CSVClick
// then exports nothing.
QString TrStock_Card_All::CsvFileName() {
    if (cglobal::Language == ScreenLanguage::Thai)
        return QStringLiteral("รายงานสินค้าและวัตถุดิบคงเหลือ แสดงมูลค่า.csv");
    if (cglobal::Language == ScreenLanguage::English)
        return QStringLiteral("Report_Stock_Card.csv");
    return QString();
}

void TrStock_Card_All::Button_CSVClick() {
    if (!CsvFileName().isEmpty())
        exportRows(CsvFileName(), model_->rows());
}
