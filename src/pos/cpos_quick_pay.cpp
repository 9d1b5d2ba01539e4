// The quick sale window's payment: the cash page, the currency of the amount due, the drawer
// pulse, the change, the payment written into the bill and the roll receipt.

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "pos/cpos_quick.h"
#include "pos/engine/cashdrawer.h"
#include "pos/engine/payment.h"
#include "pos/salepages.h"
#include "print/cprnDO3.h"
#include "print/documentsnapshot.h"
#include "ui/radiogroup.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

using namespace cglobal;

namespace {

const QString AmountMask = QStringLiteral("#,##0.00");

QString shortCashMessage() {
    return tri(QStringLiteral(" จำนวนเงินไม่พอชำระค่าสินค้า.. "), QStringLiteral(" Cash is not enought.. "),
               QStringLiteral(" ຈຳນວນເງີນໄມ່ພອຈ່າຍ.. "));
}

QString noRateMessage() {
    return tri(QStringLiteral("ไม่พบอัตราแลกเปลี่ยนของสกุลเงินนี้ กรุณาตั้งอัตราแลกเปลี่ยนก่อน"),
               QStringLiteral("There is no exchange rate for this currency. Please set the rate first."),
               QStringLiteral("ບໍ່ພົບອັດຕາແລກປ່ຽນຂອງສະກຸນເງິນນີ້ ກະລຸນາຕັ້ງອັດຕາແລກປ່ຽນກ່ອນ"));
}

QString cannotEndMessage() {
    return Language == QLatin1String("0") ? QStringLiteral("ไม่สามารถจบรายการขายนี้ ได้ ตอนนี้  กรุณาลองใหม่...")
                                          : QStringLiteral("Cannot end process now... Please do it again.");
}

Money totalDue(const QString &amountDueText) {
    return Money::parse(amountDueText).value_or(Money());
}

} // namespace

void Tpos_quick::connectPaymentParts() {
    connect(Button10, &QPushButton::clicked, this, &Tpos_quick::BeginPayment, Qt::UniqueConnection);
    connect(Edit6, &QLineEdit::returnPressed, this, &Tpos_quick::Edit6KeyPress);
    connect(Button20, &QPushButton::clicked, this, &Tpos_quick::Button20Click);
    connect(Button11, &QPushButton::clicked, this, &Tpos_quick::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &Tpos_quick::Button12Click);
    connect(RadioGroup3, &RadioGroup::clicked, this, &Tpos_quick::RadioGroup3Click);
}

void Tpos_quick::resetCashState() {
    cash->resetCash();
    DueInCurrency = Money();
    DueKnown = true;
    CurrencyItem = 0;
}

bool Tpos_quick::billIsOpen() const {
    return Lines && Lines->hasOpenBill() && Lines->billNo() == CurrentBillNo;
}

// The amount due in the local currency, as the totals show it.
void Tpos_quick::showLocalTotal() {
    TempAmount = totalDue(AmountDueText);
    Label30->setText(FormatMask(TempAmount, QStringLiteral("##,###,##0.00")));
}

void Tpos_quick::BeginPayment() {
    ReceiptCurrency = QStringLiteral("0");
    ConfirmEndSale();
    // Whatever the answer, and also without a bill, the customer search and the cash customer are open.
    Button4->setEnabled(true);
    Button22->setEnabled(true);
}

void Tpos_quick::ConfirmEndSale() {
    // Only the bill being rung up can be ended; a listed or paid bill on the screen cannot.
    if (!billIsOpen())
        return;
    Label1->setVisible(true);
    const bool yes = prompter().question(
        tri(QStringLiteral("ต้องการจบรายการขายนี้..."), QStringLiteral("End Process now ?..."),
            QStringLiteral("ຕ້ອງການຈບການຂາຍນີ້?")),
        tri(QStringLiteral("จบรายการขาย"), QStringLiteral("End Process"), QStringLiteral("End Process")));
    if (!yes)
        return;
    // The stored lines decide, not the grid: a grid left empty by a failed read must not close the bill.
    const QSqlDatabase db = database();
    bool ok = false;
    const int lines = db.isValid() ? QueryValue(db, QStringLiteral("select count(*) from invoice1 where inv_no = ?"),
                                                {CurrentBillNo}, &ok)
                                         .toInt()
                                   : 0;
    if (!ok) {
        prompter().warning(cannotEndMessage());
        return;
    }
    if (lines == 0) {
        Label21->clear();
        OpenDocumentLines(CurrentBillNo);
        AskPrintReceipt();
        return;
    }
    enterCashPage();
}

void Tpos_quick::enterCashPage() {
    PageControl1->setCurrentWidget(cash);
    PageControl2->setEnabled(false);
    ReceiptCurrency = QStringLiteral("0");
    resetCashState();
    RadioGroup3->setVisible(true);
    RadioGroup3->setItemIndex(0);
    showLocalTotal();
    if (Language == QLatin1String("0")) {
        Label26->setText(QStringLiteral("รับเงิน - ทอนเงิน(บาท)"));
    } else if (Language == QLatin1String("1")) {
        Label35->setText(QStringLiteral("Total"));
        Label32->setText(QStringLiteral("Cash"));
        Label34->setText(QStringLiteral("Change"));
        Button12->setText(QStringLiteral("Thankyou"));
        Button11->setText(QStringLiteral("<--EXIT"));
        Button21->setText(QStringLiteral("Delate"));
        Button20->setText(QStringLiteral("OK"));
    } else if (Language == QLatin1String("2")) {
        Label35->setText(QStringLiteral("ລວມເງິນ"));
        Label32->setText(QStringLiteral("ຮັບເງິນ"));
        Label34->setText(QStringLiteral("ເງິນທອນ"));
        Button12->setText(QStringLiteral("ຂອບໃຈຫລາຍເດ້ອ"));
        Button11->setText(QStringLiteral("<--ກລັບ"));
        Button21->setText(QStringLiteral("ລຶບ"));
        Button20->setText(QStringLiteral("ຕກລງ"));
    }
    Button12->setEnabled(false);
    Label33->clear();
    Edit4->clear();
    Edit6->clear();
    Edit6->setFocus();
}

void Tpos_quick::Edit6KeyPress() {
    if (Edit6->text().isEmpty())
        return;
    // The drawer opens also for short cash; a drawer that fails is reported and the sale goes on.
    OpenCashDrawer();
    ComputeChange();
    if (Button12->isEnabled())
        Button12->setFocus();
}

void Tpos_quick::Button20Click() {
    OpenCashDrawer();
    ComputeChange();
}

void Tpos_quick::Button11Click() {
    // Back to the sale: the bill stays open, with its picture buttons and its total in local currency.
    PageControl1->setCurrentWidget(main);
    PageControl2->setEnabled(billIsOpen());
    showLocalTotal();
    Edit4->setFocus();
}

void Tpos_quick::ComputeChange() {
    cash->CashAmount = Money();
    cash->ChangeAmount = Money();
    TempAmount = totalDue(AmountDueText);
    if (!CheckNumberText(Edit6->text())) {
        Edit6->clear();
        Edit6->setFocus();
    } else {
        // An activation may have rebuilt the currency items; the choice made stays the one in force.
        if (RadioGroup3->itemIndex() < 0)
            RadioGroup3->setItemIndex(CurrencyItem);
        if (CurrencyItem == 0) {
            DueInCurrency = TempAmount;
            DueKnown = true;
        }
        cash->CashAmount = *Money::parse(Edit6->text());
        Edit6->setText(cash->CashAmount.toString());
        if (!DueKnown) {
            prompter().warning(noRateMessage());
            cash->CashEnough = false;
            Label33->clear();
        } else {
            const ChangeResult result = ComputeChangeFor(cash->CashAmount, DueInCurrency);
            cash->ChangeAmount = result.change;
            if (result.enough) {
                cash->CashEnough = true;
                Label33->setText(FormatMask(cash->ChangeAmount, AmountMask));
                Button12->setEnabled(true);
                Button12->setFocus();
            } else {
                prompter().warning(shortCashMessage());
                cash->CashEnough = false;
                Label33->clear();
                Edit6->clear();
            }
        }
    }
    CashReceived = cash->CashAmount;
    CashChange = cash->ChangeAmount;
}

void Tpos_quick::RadioGroup3Click() {
    Label33->setText(QStringLiteral("0"));
    DueInCurrency = Money();
    cash->CashEnough = false;
    if (Language == QLatin1String("2"))
        Label26->setText(QStringLiteral("รับเงิน - ทอนเงิน(ກີບ)"));
    const int item = RadioGroup3->itemIndex();
    const std::optional<CurrencyChoice> choice = CurrencyChoiceFor(Language, item);
    if (choice) {
        ReceiptCurrency = choice->receiptCurrency;
        CurrencyItem = item;
        Label26->setText(choice->title);
        TempAmount = totalDue(AmountDueText);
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
            Label30->setText(FormatMask(DueInCurrency, item == 0 ? QStringLiteral("###0.00") : AmountMask));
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
    Edit6->setFocus();
}

void Tpos_quick::Button12Click() {
    const QString billNo = Label23->text().trimmed();
    CashReceived = Money::parse(Edit6->text()).value_or(Money());
    CashChange = cash->ChangeAmount;
    if (!cash->CashEnough) {
        prompter().warning(QStringLiteral("Cash Error..."));
        return;
    }
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    if (CurrencyItem == 0)
        DueInCurrency = totalDue(AmountDueText);
    QString error;
    switch (WritePayment(db, billNo, CashReceived, QString::number(CurrencyItem), DueInCurrency, &error)) {
    case PaymentOutcome::Paid:
        OpenDocumentLines(billNo);
        AskPrintReceipt();
        return;
    case PaymentOutcome::ShortCash:
        cash->CashEnough = false;
        prompter().warning(QStringLiteral("Cash Error..."));
        return;
    case PaymentOutcome::AlreadyPaid:
        // Paid elsewhere or gone: nothing is left to take, the screen is made ready for the next bill.
        prompter().warning(salemsg::billClosed());
        TB_detail->clear();
        AskPrintReceipt();
        return;
    case PaymentOutcome::WriteFailed:
        // The cash page stays as it is, so the cashier can press the button again.
        prompter().warning(salemsg::busy() + QLatin1Char('\n') + error);
        return;
    }
}

void Tpos_quick::AskPrintReceipt() {
    Button14->setEnabled(false);
    if (TB_detail->rowCount() > 0) {
        if (Settings.view1 == QLatin1String("0")) {
            if (prompter().question(tri(QStringLiteral("ต้องการพิมพ์ หรือไม่"), QStringLiteral("Print Bill ?"),
                                        QStringLiteral("ຕ້ອງກາຮພຶມຫຮືອໄມ່ ?")),
                                    tri(QStringLiteral("พิมพ์"), QStringLiteral("Print"), QStringLiteral("Print")))) {
                ShowCashLines = 1;
                PrintReceipt();
            }
        } else if (Settings.view1 == QLatin1String("1")) {
            ShowCashLines = 1;
            PrintReceipt();
        }
    }
    // The paid bill leaves the grid: the next customer must not see its lines.
    CloseBillData();
    readyForCustomer();
    resetCashState();
    PageControl1->setCurrentWidget(main);
    Edit1->setFocus();
}

void Tpos_quick::PrintReceipt(const QString &billNo) {
    const QString number = billNo.isEmpty() ? CurrentBillNo : billNo;
    PrintCaller = QStringLiteral("pos_quick");
    BillNo = number;
    const QSqlDatabase db = database();
    if (db.isValid()) {
        DocumentSnapshot bill;
        QString error;
        if (LoadDocumentSnapshot(db, QStringLiteral("invoice"), QStringLiteral("invoice1"), number, &bill, &error)) {
            const QString lineMask = Language == QLatin1String("2") ? QStringLiteral("#,###.##") : AmountMask;
            bill.setDisplayMask({QStringLiteral("PRO_QTY"), QStringLiteral("PRICE"), QStringLiteral("UNIT_PRICE")},
                                lineMask);
            bill.setDisplayMask({QStringLiteral("DISCOUNT"), QStringLiteral("SUM_TOTAL")}, AmountMask);
            PublishPrintSnapshot(PrintCaller, bill);
            LoadPrintSettings();
            // The shop's name, prefixes, print lines and view1 as they stand now, for the next receipt.
            if (const std::optional<PosSettings> now = ReadPosSettings(db)) {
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
        } else {
            prompter().warning(error);
        }
    }
    CashReceived = Money();
    CashChange = Money();
}

void Tpos_quick::LoadPrintSettings() {
    const SnapshotRecord header = PublishedPrintSnapshot(QStringLiteral("pos_quick")).header;
    const QString invNo = header.value(QStringLiteral("INV_NO")).toString();
    PrintHaveVat = invNo.size() >= 5 && invNo.at(4) == QLatin1Char('1') ? QStringLiteral("0") : QStringLiteral("1");
    BillCustText1 = header.value(QStringLiteral("CUST_CRE")).toString();
    BillCustText2 = header.value(QStringLiteral("DUE_DATE")).toString();

    ShopHeadLine1 = Settings.ofName + QLatin1Char(' ') + ShopAddressWord;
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
    if (const std::optional<PrintSettingsRow> row = ReadPrintSettings(db, &error)) {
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
