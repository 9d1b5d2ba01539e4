/*
 * Finds product lots by a limit date, with an optional search by name, code or expiry date, and
 * offers the result as a grid, a print preview and a CSV file. Button3Click turns the date, the
 * search text and both radio groups into parameters, and the rows it gets go into model_. Preview
 * and export reuse those rows without a new query. The radio indexes are cast straight to
 * enumerations, so item order is part of the logic. Texts start in Thai and are changed on first
 * activation for the other languages.
 */
#include "reports/cexpire_product.h"

#include "core/cglobal.h"
#include "core/quantity.h"
#include "print/documentsnapshot.h"
#include "print/reportoutput.h"
#include "reports/linereportparts.h"
#include "reports/reportlayout.h"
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

namespace {

// The order must match the caption lists in setUpLayout. The unit column starts at 548 and the
// date column at 640, so UnitColumnWidth has to stay within 92 to avoid an overlap. The date
// column ends at 640 + 78 = 718.
const QList<LayoutColumn> &columns() {
    static const QList<LayoutColumn> c{
        {"RLLabel3", "RLDBText1", "INV_NO", 0, 90},
        {"RLLabel4", "RLDBText2", "PRO_NO", 92, 110},
        {"RLLabel5", "RLDBText3", "PRO_NAME", 204, 166},
        {"RLLabel6", "RLDBText4", "ATTRIB", 372, 90},
        {"RLLabel7", "RLDBText5", "mtotal", 464, 80, Qt::AlignRight, QuantityMaskText},
        {"RLLabel8", "RLDBText6", "PRO_UNIT", 548, UnitColumnWidth},
        {"RLLabel9", "RLDBText7", "EXP_DATE", 640, 78, Qt::AlignRight},
    };
    return c;
}

// Read from the global at each call, so a language change affects the next click or file name at
// once.
bool thai() {
    return cglobal::Language == ScreenLanguage::Thai;
}

} // namespace

Texpire_product::Texpire_product(QWidget *parent) : ReportFrame(QStringLiteral("expire_product"), parent) {
    forms::expire_product = this;
    setWindowTitle(QStringLiteral(" สินค้าหมดอายุ"));
    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *inputs = new QGridLayout;
    picker1 = addTypedDate(QStringLiteral("picker1"));
    Label1 = NamedLabel(this, "Label1", QStringLiteral("ชื่อ ที่ต้องการค้นหา"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ComboBox2 = addOfficeCombo(QStringLiteral("ComboBox2"));
    // Hidden and disabled, yet still filled in FormActivate and read in Button3Click, so it cannot
    // simply be removed.
    ComboBox2->hide();
    ComboBox2->setEnabled(false);
    inputs->addWidget(NamedLabel(this, "Label3", QStringLiteral("กำหนดวันที่หมดอายุ (ตั้งแต่)")), 0, 0);
    inputs->addWidget(picker1, 0, 1);
    inputs->addWidget(Label1, 1, 0);
    inputs->addWidget(Edit1, 1, 1);
    top->addLayout(inputs);
    // The items stand for name, code, expiry date and all, in that order. The grid's click
    // handler, RadioGroup1Click and Button3Click all work from the index, so a reordering must
    // reach each of them.
    RadioGroup1 = new RadioGroup(
        QStringLiteral("RadioGroup1"), QStringLiteral(" ค้นหาโดย "),
        {QStringLiteral("1. ชื่อ"), QStringLiteral("2. รหัส"), QStringLiteral("3.วันหมดอายุ"), QStringLiteral(". ทั้งหมด")},
        this);
    RadioGroup1->setItemIndex(3);
    RadioGroup2 = new RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral(" จัด เรียงโดย  "),
                                 {QStringLiteral("1.ชื่อ"), QStringLiteral("2.รหัส"), QStringLiteral("3.วันหมดอายุ")}, this);
    RadioGroup2->setItemIndex(0);
    top->addWidget(RadioGroup1);
    top->addWidget(RadioGroup2);
    auto *commands = new QVBoxLayout;
    Button3 = AddToolButton(this, commands, QStringLiteral("Button3"), QStringLiteral("ประมวลผล"));
    SpeedButton8 = AddToolButton(this, commands, QStringLiteral("SpeedButton8"), QStringLiteral("รายงาน"));
    SpeedButton1 = AddToolButton(this, commands, QStringLiteral("SpeedButton1"), QStringLiteral("รายงาน 2 "));
    Button1 = AddToolButton(this, commands, QStringLiteral("Button1"), QStringLiteral("Export CSV"));
    SpeedButton2 = AddToolButton(this, commands, QStringLiteral("SpeedButton2"), QStringLiteral("เลิก"));
    top->addLayout(commands);
    top->addStretch();
    page->addLayout(top);
    model_ = new ReportGridModel(this);
    model_->setColumns({"INV_NO", "PRO_NO", "PRO_NAME", "ATTRIB", "mtotal", "PRO_UNIT", "EXP_DATE"});
    model_->setMask(QStringLiteral("mtotal"), QuantityMask());
    DBGrid2 = AddReportGrid(this, QStringLiteral("DBGrid2"), model_);
    page->addWidget(DBGrid2, 1);
    FitOnScreen(this, QSize(900, 600), QPoint(15, 5));

    // Registered together so that enableOutputs can switch them as one group. They stay off until
    // a run returns rows.
    setOutputCommands({SpeedButton8, Button1, SpeedButton1});
    enableOutputs(false);
    setUpLayout();
    connect(Button3, &QPushButton::clicked, this, &Texpire_product::Button3Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &Texpire_product::SpeedButton8Click);
    connect(Button1, &QPushButton::clicked, this, &Texpire_product::Button1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    // Pressing Enter in the search box only moves the focus to the process button; it does not
    // start the query.
    connect(Edit1, &QLineEdit::returnPressed, Button3, [this] { Button3->setFocus(); });
    connect(RadioGroup1, &RadioGroup::clicked, this, &Texpire_product::RadioGroup1Click);
    // Clicking a row copies its value for the current search kind into the search box, ready for
    // the next run. With kind 1, for example, the row's PRO_NO is copied. With "all", or with
    // nothing selected, the box is emptied.
    connect(DBGrid2, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // Indexed by the search kind, so the order must follow the first three items of
        // RadioGroup1. The range test below guards the array against index 3 and -1.
        static const char *const fields[] = {"PRO_NAME", "PRO_NO", "EXP_DATE"};
        const int kind = RadioGroup1->itemIndex();
        Edit1->setText(kind >= 0 && kind < 3 ? model_->rows().text(i.row(), QString::fromLatin1(fields[kind]))
                                             : QString());
    });
    atFirstActivation([this] { FormActivate(); });
}

const DataTable &Texpire_product::Lots() const {
    return model_->rows();
}

// The captions and the focus are set whether or not the database opens; only the office list
// depends on it.
void Texpire_product::FormActivate() {
    applyLanguage();
    Edit1->setFocus();
    if (openDatabase())
        fillOffices(ComboBox2, QStringLiteral("order0"));
}

void Texpire_product::applyLanguage() {
    // The constructor has already set the Thai texts of the controls, so only the grid titles are
    // missing.
    if (thai()) {
        model_->setTitles({"ใบสำคัญ", "รหัสสินค้า", "ชื่อสินค้า", "Lot No - S/N", "จำนวนคงเหลือ", "หน่วยนับ", "วันหมดอายุ"});
        return;
    }
    const bool en = cglobal::Language == ScreenLanguage::English;
    setWindowTitle(en ? QStringLiteral(" Report Product Expire") : QStringLiteral(" ລາຍງານສິນຄ້າຫມົດອາຍຸ"));
    Button3->setText(QStringLiteral("Process"));
    SpeedButton8->setText(en ? QStringLiteral("Report") : QStringLiteral("ລາຍງານ"));
    SpeedButton2->setText(QStringLiteral("Exit"));
    Button1->setText(QStringLiteral("Export to CSV"));
    // The expiry-date order is not offered in these languages.
    RadioGroup2->setTitle(QStringLiteral(" Order by "));
    RadioGroup2->setItems(en ? QStringList{"Product Name", "Product No."} : QStringList{"ຊື່ສຶນຄ້າ", "ລະຫັດສຶນຄ້າ"});
    // The item list has just been replaced by a shorter one, so the selection is set again to an
    // index that exists in it.
    RadioGroup2->setItemIndex(0);
    RadioGroup1->setTitle(QStringLiteral(" Search by "));
    RadioGroup1->setItems(en ? QStringList{"Product Name", "Product No", "Expire Date", "All"}
                             : QStringList{"ຊື່ສຶນຄ້າ", "ລະຫັດສຶນຄ້າ", "ວັນຫມົດອາຍຸ", "ທັ້ງຫມົດ"});
    // Returns the search to "all", the same starting choice as on the Thai screen.
    RadioGroup1->setItemIndex(3);
    Label1->setText(QStringLiteral("Search Data..."));
    // Label3 has no member pointer and is looked up by its object name. Renaming it in the
    // constructor would make the lookup return null, and this line would then crash.
    findChild<QLabel *>(QStringLiteral("Label3"))->setText(QStringLiteral("Expire Begin"));
    model_->setTitles(
        en ? QStringList{"ใบสำคัญ", "Product No", "Product Name", "Lot No.-S/N", "Balance", "Unit", "Expire Date"}
           : QStringList{"ເລກບິນ", "ລະຫັດສິນຄ້າ", "ຊື່ສຶນຄ້າ", "Lot No.-S/N", "Balance", "ຫົວຫນ່ວຍ", "ວັນຫມົດອາຍຸ"});
}

// Adapts the search box to the chosen kind. Outside Thai it changes the caption only, and the
// state of the box and the buttons stays as it is.
void Texpire_product::RadioGroup1Click() {
    if (!thai()) {
        Label1->setText(QStringLiteral("Search data..."));
        return;
    }
    static const char *const captions[] = {"ชื่อสินค้า", "รหัสสินค้า", "วันหมดอายุ", "สินค้าทั้งหมด"};
    // Keeps the index inside the caption array: with no selection, -1 becomes 0 and the caption is
    // the one for the name.
    const int kind = qBound(0, RadioGroup1->itemIndex(), 3);
    Label1->setText(QString::fromUtf8(captions[kind]));
    // Choosing what to look for offers the report at once, as the Thai screen always has.
    SpeedButton8->setEnabled(true);
    Label1->setEnabled(true);
    // Searching for "all" needs no text, so the box is switched off for it and on for the other
    // three.
    Edit1->setEnabled(kind != 3);
    // Text left from another kind of search is dropped for code and expiry date. For name and
    // "all" it stays.
    if (kind == 1 || kind == 2)
        Edit1->clear();
    // Comes after the box has been enabled, since a disabled widget cannot take the keyboard
    // focus.
    if (kind != 3)
        Edit1->setFocus();
}

void Texpire_product::Button3Click() {
    if (!openDatabase())
        return;
    // Must come before the parameters are filled, because p.office is read from the global filter
    // that the office choice feeds.
    takeOfficeFilter(ComboBox2);
    ExpiringLotsParams p;
    p.limitDate = picker1->text();
    // The cast relies on the enumerators having the same order as the radio items. Clamping turns
    // -1 into 0, so a missing selection searches by name.
    p.search = ExpirySearch(qBound(0, RadioGroup1->itemIndex(), 3));
    // Passed on for every search kind, "all" included; this method does not blank it.
    p.searchText = Edit1->text();
    // The upper bound is 2 for the three Thai orders. The other languages offer two items, so they
    // give only 0 or 1.
    p.order = ExpiryOrder(qBound(0, RadioGroup2->itemIndex(), 2));
    p.office = cglobal::OfficeFilter;
    ExpiringLotsResult r;
    {
        // The block limits the wait cursor to the query, so it is gone before a failure message is
        // shown.
        ReportWaitCursor wait;
        r = RunExpiringLots(db(), p);
    }
    // On failure the earlier rows and the state of the output buttons stay as they were, because
    // the model is changed only further down.
    if (!r.ok) {
        tellReadFailure(r.error);
        return;
    }
    model_->setRows(std::move(r.rows));
    FitReportGrid(DBGrid2, 2);
    // Reads the count from the model, as r.rows has been moved from. An empty result switches the
    // outputs off.
    enableOutputs(model_->rowCount() > 0);
}

void Texpire_product::setUpLayout() {
    SetUpColumnLayout(RLReport1, QStringLiteral("RLBand1"), QStringLiteral("RLBand2"), columns(),
                      QStringLiteral("RLLabel1"));
    ReportBand &header = RLReport1.band(QStringLiteral("RLBand1"));
    // Right-aligned from 500 over a width of 218, so it ends at 718, level with the right edge of
    // the expiry date column.
    header.addLabel(QStringLiteral("RLLabel2"), 500, 8, QString(), 218, Qt::AlignRight);
    // The texts are set when the band prints. The language and the limit date are therefore those
    // in force at that moment, not those at construction.
    header.beforePrint = [this](ReportBand &band, const BandContext &) {
        band.element(QStringLiteral("RLLabel1")).text = ReportCaption("สินค้าหมดอายุ", "Product Expire", "ສິນຄ້າຫມົດອາຍຸ");
        band.element(QStringLiteral("RLLabel2")).text = QStringLiteral("Expire ") + picker1->text();
        SetColumnCaptions(
            band, columns(),
            ReportCaptions({"ใบสำคัญ", "รหัสสินค้า", "ชื่อสินค้า", "Lot-S/N", "จำนวนคงเหลือ", "หน่วยนับ", "วันสิ้นอายุ"},
                           {"Bill No.", "Product Id.", "Product Name", "Lot-S/N", "Balance", "Unit", "Expire Date"},
                           {"ເລກບິນ", "ລະຫັດສິນຄ້າ", "ຊື່ສິນຄ້າ", "Lot-S/N", "Balance", "ຫັວຫນ່ວຍ", "ວັນຫມົດອາຍຸ"}));
    };
    // The list a clerk takes to the shelf: a lot or serial number cut short reads as another lot, so
    // every code and name prints whole, in lines where it must.
    PrintColumnsWhole(RLReport1, QStringLiteral("RLBand2"), columns());
    RLReport1.addBand(QStringLiteral("RLBand3"), BandKind::PageFooter, 8);
}

// Takes a fresh snapshot of the grid's rows for each preview, so the report has the same lots in
// the same order as the screen.
void Texpire_product::SpeedButton8Click() {
    RLReport1.data = snapshotOf(model_->rows());
    PreviewReport(RLReport1);
}

// Static, since it depends only on the screen language. Thai and English have a name; for the
// remaining language the result is a null string.
QString Texpire_product::CsvFileName() {
    if (thai())
        return QStringLiteral("รายงานสินค้าที่หมดอายุ.csv");
    if (cglobal::Language == ScreenLanguage::English)
        return QStringLiteral("Report Product Expire.csv");
    return QString();
}

// Without a file name for the current language the click does nothing; otherwise the rows on
// screen are exported.
void Texpire_product::Button1Click() {
    if (!CsvFileName().isEmpty())
        exportRows(CsvFileName(), model_->rows());
}
