/*
 * Shows three figures for a date range and an office: purchases, sales and the difference between
 * them. The constructor builds the window, while language, settings and the office list wait for
 * the first activation. Processing stores the chosen office in a global filter, has a free
 * function compute the totals, keeps them in totals_ and then writes them to the labels. The
 * labels are filled from totals_ alone, so the screen and Totals() agree after each successful
 * run.
 */
#include "reports/cProfit.h"

#include "core/cglobal.h"
#include "core/database.h"
#include "core/shopsettings.h"
#include "ui/commonwidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a sunken, right-aligned box for one amount. It reads "0.00" until a run succeeds, which
// matches the zero-initialised look of the figures without a query.
QLabel *figure(QWidget *parent, const char *name) {
    QLabel *label = NamedLabel(parent, name, QStringLiteral("0.00"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(160);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

Tprofit::Tprofit(QWidget *parent) : ReportFrame(QStringLiteral("profit"), parent) {
    forms::profit = this;
    setWindowTitle(QStringLiteral("มูลค่าซื้อ/นำเข้า - มูลค่าขาย/จำหน่าย"));
    PlaceOnScreen(this, QPoint(10, 5));

    auto *page = new QVBoxLayout(this);
    auto *inputs = new QGridLayout;
    Label1 = NamedLabel(this, "Label1", QStringLiteral("ตั้งแต่วันที่"));
    Label2 = NamedLabel(this, "Label2", QStringLiteral("ถึงวันที่"));
    Label31 = NamedLabel(this, "Label31", QStringLiteral("สนง / สาขา"));
    DT_Picker1 = addDatePicker(QStringLiteral("DT_Picker1"));
    DT_Picker2 = addDatePicker(QStringLiteral("DT_Picker2"));
    // The combo is only created here. FormActivate fills it, since that needs an open database.
    ComboBox2 = addOfficeCombo(QStringLiteral("ComboBox2"));
    inputs->addWidget(Label1, 0, 0);
    inputs->addWidget(DT_Picker1, 0, 1);
    inputs->addWidget(Label2, 1, 0);
    inputs->addWidget(DT_Picker2, 1, 1);
    inputs->addWidget(Label31, 2, 0);
    inputs->addWidget(ComboBox2, 2, 1);
    page->addLayout(inputs);

    auto *figures = new QGridLayout;
    Label4 = NamedLabel(this, "Label4", QStringLiteral("รายการซื้อสินค้า"));
    Label3 = NamedLabel(this, "Label3", QStringLiteral("รายการขายสินค้า"));
    Label5 = NamedLabel(this, "Label5", QStringLiteral("ส่วนต่าง"));
    // The numbering of the labels does not follow the rows: Label7 belongs to Label4 (purchases)
    // and Label6 to Label3 (sales). showTotals depends on this pairing.
    Label7 = figure(this, "Label7");
    Label6 = figure(this, "Label6");
    Label8 = figure(this, "Label8");
    figures->addWidget(Label4, 0, 0);
    figures->addWidget(Label7, 0, 1);
    figures->addWidget(Label3, 1, 0);
    figures->addWidget(Label6, 1, 1);
    figures->addWidget(Label5, 2, 0);
    figures->addWidget(Label8, 2, 1);
    page->addLayout(figures);

    auto *commands = new QHBoxLayout;
    SpeedButton3 = AddToolButton(this, commands, QStringLiteral("SpeedButton3"), QStringLiteral("&ประมวลผล"));
    SpeedButton1 = AddToolButton(this, commands, QStringLiteral("SpeedButton1"), QStringLiteral("เ&ลิก"));
    page->addLayout(commands);

    connect(SpeedButton3, &QPushButton::clicked, this, &Tprofit::SpeedButton3Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &QWidget::close);
    // Delays the database work until the window is first activated, so constructing it neither
    // opens the database nor reads the settings.
    atFirstActivation([this] { FormActivate(); });
}

// Replaces the constructor's Thai texts for English and Lao.
void Tprofit::applyLanguage() {
    if (cglobal::Language == ScreenLanguage::English) {
        setWindowTitle(QStringLiteral("Report Debit-Credit"));
        Label1->setText(QStringLiteral("Begin Date"));
        Label2->setText(QStringLiteral("End Date"));
        Label31->setText(QStringLiteral("Office/Branch"));
        Label4->setText(QStringLiteral("Debit"));
        Label3->setText(QStringLiteral("Credit"));
        Label5->setText(QStringLiteral("Balance"));
    } else if (cglobal::Language == ScreenLanguage::Lao) {
        setWindowTitle(QStringLiteral("ລາຍໄດ້ - ການໃຊ້ຈ່າຍ"));
        Label1->setText(QStringLiteral("ຕັ້ງແຕ່ວັນທີ"));
        Label2->setText(QStringLiteral("ເຖິງວັນທີ"));
        Label31->setText(QStringLiteral("ສໍານັກງານ/ສາຂາ"));
        Label4->setText(QStringLiteral("ການໃຊ້ຈ່າຍ"));
        Label3->setText(QStringLiteral("ລາຍໄດ້"));
        Label5->setText(QStringLiteral("Balance"));
    } else {
        // Any other language keeps the constructor's texts, including those of the buttons set
        // below.
        return;
    }
    SpeedButton3->setText(QStringLiteral("&Process"));
    SpeedButton1->setText(QStringLiteral("E&xit"));
}

// Captions come first, so the window is in the right language even when the database cannot be
// opened. In that case the VAT setting and the office list are left alone.
void Tprofit::FormActivate() {
    applyLanguage();
    if (!openDatabase())
        return;
    // The window keeps the program's copy of the settings' VAT pricing fresh, as it always has.
    if (const std::optional<ShopSettings> shop = ReadShopSettings(db()); shop && shop->found)
        cglobal::TypeVat = shop->typeVat;
    fillOffices(ComboBox2, QStringLiteral("invoice"));
}

// The office must be taken first, because the computation reads cglobal::OfficeFilter and not the
// combo box.
void Tprofit::SpeedButton3Click() {
    takeOfficeFilter(ComboBox2);
    ComputePurchaseSaleTotals();
}

void Tprofit::ComputePurchaseSaleTotals() {
    if (!openDatabase())
        return;
    // Filled by position: begin date, end date, office, language. The first two are both picker
    // texts, so swapping them would still compile.
    PurchaseSaleParams p{pickerText(DT_Picker1), pickerText(DT_Picker2), cglobal::OfficeFilter, cglobal::Language};
    PurchaseSaleTotals totals;
    QString error;
    bool computed = false;
    {
        ReportWaitCursor wait;
        // The leading :: selects the free function. Without it the name would resolve to this
        // member, which takes no arguments, and the call would not compile.
        computed = ::ComputePurchaseSaleTotals(db(), p, &totals, &error);
    }
    if (!computed) {
        // The figures of the previous run stay, as they were computed.
        tellReadFailure(error);
        return;
    }
    // Only a successful run reaches this point. The local totals keep a partly filled result out
    // of totals_ when the computation fails.
    totals_ = totals;
    showTotals();
}

// The difference is displayed as it was computed, not worked out again from the other two. With
// this mask 1234567.5 reads 1,234,567.50 and zero reads 0.00.
void Tprofit::showTotals() {
    const QString mask = QStringLiteral("###,###,##0.00");
    Label7->setText(FormatMask(totals_.purchases, mask));
    Label6->setText(FormatMask(totals_.sales, mask));
    Label8->setText(FormatMask(totals_.difference, mask));
}
