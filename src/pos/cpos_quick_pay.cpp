// The quick sale window's payment: the currency of the amount due, the payment written with its
// currency, and the roll receipt printed with the shop's print settings read anew.

#include "core/cglobal.h"
#include "core/currency.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/documentmode.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "pos/cpos_quick.h"
#include "pos/salepages.h"
#include "print/cprnDO3.h"
#include "print/documentsnapshot.h"
#include "ui/radiogroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace cglobal;

namespace {

QString noRateMessage() {
    return tri(QStringLiteral("ไม่พบอัตราแลกเปลี่ยนของสกุลเงินนี้ กรุณาตั้งอัตราแลกเปลี่ยนก่อน"),
               QStringLiteral("There is no exchange rate for this currency. Please set the rate first."),
               QStringLiteral("ບໍ່ພົບອັດຕາແລກປ່ຽນຂອງສະກຸນເງິນນີ້ ກະລຸນາຕັ້ງອັດຕາແລກປ່ຽນກ່ອນ"));
}

} // namespace

// The shop's own currency and its place in the screen language's currency list: the bill's amounts are in
// it whatever language the screen speaks.
Currency Tpos_quick::home() const {
    return HomeCurrency(BillLanguage);
}

int Tpos_quick::homeItem() const {
    return std::max(CashListItem(Language, home()), 0);
}

void Tpos_quick::BeginPayment() {
    ReceiptCurrency = QString::number(homeItem());
    SaleWindow::BeginPayment();
}

void Tpos_quick::cashPageEntered() {
    CurrencyItem = homeItem();
    ReceiptCurrency = QString::number(CurrencyItem);
    DueInCurrency = Money();
    DueKnown = true;
    CashTitle = localCashTitle();
    RadioGroup3->setVisible(true);
    RadioGroup3->setItemIndex(CurrencyItem);
    captionCashPage();
}

// The title of the cash page before a currency is picked: the amount due is in the shop's currency.
QString Tpos_quick::localCashTitle() const {
    return HomeCashTitle(Language, home());
}

// An activation (a message box closing, another window left) rebuilds the currency items on the English
// and the Lao screen: on the cash page the currency the amount due is in stays ticked, and the title
// goes on naming it.
void Tpos_quick::keepCurrencyShown() {
    const bool counting = PageControl1->currentWidget() == cash;
    RadioGroup3->setItemIndex(counting ? CurrencyItem : -1);
    Label26->setText(counting && !CashTitle.isEmpty() ? CashTitle : localCashTitle());
}

void Tpos_quick::captionCashPage() {
    Label26->setText(CashTitle);
    if (Language == ScreenLanguage::English) {
        Label35->setText(QStringLiteral("Total"));
        Label32->setText(QStringLiteral("Cash"));
        Label34->setText(QStringLiteral("Change"));
        Button12->setText(QStringLiteral("Thankyou"));
        Button11->setText(QStringLiteral("<--EXIT"));
        Button21->setText(QStringLiteral("Delate"));
        Button20->setText(QStringLiteral("OK"));
    } else if (Language == ScreenLanguage::Lao) {
        Label35->setText(QStringLiteral("ລວມເງິນ"));
        Label32->setText(QStringLiteral("ຮັບເງິນ"));
        Label34->setText(QStringLiteral("ເງິນທອນ"));
        Button12->setText(QStringLiteral("ຂອບໃຈຫລາຍເດ້ອ"));
        Button11->setText(QStringLiteral("<--ກລັບ"));
        Button21->setText(QStringLiteral("ລຶບ"));
        Button20->setText(QStringLiteral("ຕກລງ"));
    }
}

Money Tpos_quick::amountDue(bool *known) {
    // An activation may have rebuilt the currency items; the choice made stays the one in force.
    if (RadioGroup3->itemIndex() < 0)
        RadioGroup3->setItemIndex(CurrencyItem);
    if (CurrencyItem == homeItem()) {
        DueInCurrency = totalDue();
        DueKnown = true;
    }
    *known = DueKnown;
    return DueInCurrency;
}

void Tpos_quick::RadioGroup3Click() {
    Label33->setText(QStringLiteral("0"));
    DueInCurrency = Money();
    cash->CashEnough = false;
    const int item = RadioGroup3->itemIndex();
    const std::optional<CurrencyChoice> choice = CurrencyChoiceFor(Language, home(), item);
    if (choice) {
        ReceiptCurrency = choice->receiptCurrency;
        CurrencyItem = item;
        CashTitle = choice->title;
        Label26->setText(CashTitle);
        TempAmount = totalDue();
        const QSqlDatabase db = database();
        const CurrencyDue due =
            db.isValid() ? ::DueInCurrency(db, *choice, TempAmount) : CurrencyDue{CurrencyDue::ReadFailed, {}, {}, {}};
        if (due.status == CurrencyDue::ReadFailed && !due.error.isEmpty())
            prompter().warning(due.error);
        if (due.rate)
            prompter().info(choice->rateMessage + RateText(*due.rate));
        DueKnown = due.known();
        if (DueKnown) {
            DueInCurrency = due.amount;
            Label30->setText(
                FormatMask(DueInCurrency, choice->isLocal() ? QStringLiteral("###0.00") : QStringLiteral("#,##0.00")));
        } else {
            // No amount to ask for: the cash page refuses every payment in this currency.
            Label30->setText(QStringLiteral("0.00"));
            if (due.status == CurrencyDue::NoRate)
                prompter().warning(noRateMessage());
        }
        ReceiptCurrencyAmount = DueInCurrency;
        if (!choice->isLocal())
            Edit6->clear();
    }
    focusAfterPick(Edit6);
}

PaymentOutcome Tpos_quick::writePayment(const QSqlDatabase &db, const QString &billNo, QString *error) {
    if (CurrencyItem == homeItem())
        DueInCurrency = totalDue();
    return WritePayment(db, billNo, CashReceived, QString::number(CurrencyItem), DueInCurrency, error);
}

ReceiptStep Tpos_quick::receiptStep() const {
    return ReceiptStepFor(Settings.view1, ReceiptRule::Quick);
}

QString Tpos_quick::printQuestion() const {
    return tri(QStringLiteral("ต้องการพิมพ์ หรือไม่"), QStringLiteral("Print Bill ?"), QStringLiteral("ຕ້ອງກາຮພຶມຫຮືອໄມ່ ?"));
}

void Tpos_quick::PrintReceipt(const QString &billNo) {
    const QString number = billNo.isEmpty() ? CurrentBillNo : billNo;
    PrintCaller = QStringLiteral("pos_quick");
    BillNo = number;
    BillKind = ReceiptKind;
    if (publishReceipt(number)) {
        LoadPrintSettings();
        // The shop's name, prefixes, print lines and view1 as they stand now, for the next receipt.
        if (const std::optional<ShopSettings> now = ReadShopSettings(database()); now && now->found) {
            Settings.ofName = now->ofName;
            Settings.ofAdd1 = now->ofAdd1;
            Settings.ofAdd2 = now->ofAdd2;
            Settings.prefix = now->prefix;
            Settings.line1 = now->line1;
            Settings.line2 = now->line2;
            Settings.line3 = now->line3;
            Settings.line4 = now->line4;
            Settings.line5 = now->line5;
            Settings.view1 = now->view1;
        }
        if (forms::fprnDO3)
            forms::fprnDO3->PrintByView(PrintView1);
    }
    CashReceived = Money();
    CashChange = Money();
}

void Tpos_quick::LoadPrintSettings() {
    const SnapshotRecord header = PublishedPrintSnapshot(QStringLiteral("pos_quick")).header;
    const QString invNo = header.value(QStringLiteral("INV_NO")).toString();
    PrintHaveVat = DocumentMode(invNo) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    BillCustText1 = header.value(QStringLiteral("CUST_CRE")).toString();
    BillCustText2 = header.value(QStringLiteral("DUE_DATE")).toString();

    ShopHeadLine1 = Settings.ofName.trimmed() + QLatin1Char(' ') + ShopAddressWord;
    ShopHeadLine2 = Settings.ofAdd1;
    if (!Settings.ofAdd2.isEmpty())
        ShopHeadLine2 += QLatin1Char(' ') + Settings.ofAdd2;
    ShopHeadLine3 = Customer.name;
    ShopHeadLine4 = Customer.add1;
    for (const QString &part : {Customer.add2, Customer.add4, Customer.zip, Customer.tel})
        if (!part.isEmpty())
            ShopHeadLine4 += QLatin1Char(' ') + part;

    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    QString error;
    const std::optional<ShopSettings> row = ReadShopSettings(db, &error);
    if (row && row->found) {
        PrintView1 = row->view1;
        PrintLine1 = row->line1;
        PrintHideDate = row->hideDate;
        PrintLine4 = row->line4;
        PrintView2 = row->view2;
        PrintFgSn = row->fgSn;
        PrintLine2 = row->line2;
        PrintTop = row->prnTop;
        PrintLeft = row->prnLeft;
    } else if (!error.isEmpty()) {
        prompter().warning(error);
    }
}

// The reprint list and its receipt follow the settings as they are now, not as the window first
// read them.
void Tpos_quick::refreshReprintSettings() {
    BillNo.clear();
    ReceiptKind = 1;
    BillKind = ReceiptKind;
    const QSqlDatabase db = database();
    if (const std::optional<ShopSettings> now = ReadShopSettings(db); now && now->found) {
        Settings.prefix = now->prefix;
        Settings.line1 = now->line1;
        Settings.line2 = now->line2;
        Settings.line3 = now->line3;
        Settings.line4 = now->line4;
        Settings.line5 = now->line5;
        Settings.view1 = now->view1;
        Settings.haveVat = now->haveVat;
        Settings.typeVat = now->typeVat;
        Settings.autoMix = now->autoMix;
    } else {
        prompter().warning(ReadFailedMessage(DatabaseErrorReason(db.lastError())));
    }
}

// A reprint prints like the receipt at payment, without the cash and change lines.
void Tpos_quick::beforeReprint() {
    PrintCaller = QStringLiteral("pos_quick");
}
