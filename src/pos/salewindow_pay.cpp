// The sale windows' payment: the cash page, the drawer pulse, the change, the payment written into
// the bill, the print question and the hand-off of the roll receipt.

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "core/quantity.h"
#include "pos/engine/cashdrawer.h"
#include "pos/engine/payment.h"
#include "pos/engine/salelists.h"
#include "pos/salepages.h"
#include "pos/salewindow.h"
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
#include <QTimer>

using namespace cglobal;

namespace {

const QString AmountMask = QStringLiteral("#,##0.00");

QString shortCashMessage(const SaleWindowShape::LaoTexts &lao) {
    return tri(QStringLiteral(" จำนวนเงินไม่พอชำระค่าสินค้า.. "), QStringLiteral(" Cash is not enought.. "),
               QString::fromUtf8(lao.shortCash));
}

QString noRateMessage() {
    return tri(QStringLiteral("ไม่พบอัตราแลกเปลี่ยนของสกุลเงินนี้ กรุณาตั้งอัตราแลกเปลี่ยนก่อน"),
               QStringLiteral("There is no exchange rate for this currency. Please set the rate first."),
               QStringLiteral("ບໍ່ພົບອັດຕາແລກປ່ຽນຂອງສະກຸນເງິນນີ້ ກະລຸນາຕັ້ງອັດຕາແລກປ່ຽນກ່ອນ"));
}

QString cannotEndMessage(const SaleWindowShape::LaoTexts &lao) {
    return tri(QStringLiteral("ไม่สามารถจบรายการขายนี้ ได้ ตอนนี้  กรุณาลองใหม่..."),
               QStringLiteral("Cannot end process now... Please do it again."), QString::fromUtf8(lao.cannotEnd));
}

// A message the screen language has no text for is not shown.
void warnIfAny(const QString &text) {
    if (!text.isEmpty())
        prompter().warning(text);
}

} // namespace

Money SaleWindow::totalDue() const {
    return Money::parse(AmountDueText).value_or(Money());
}

void SaleWindow::connectPaymentParts() {
    connect(Button10, &QPushButton::clicked, this, &SaleWindow::BeginPayment, Qt::UniqueConnection);
    connect(Edit6, &QLineEdit::returnPressed, this, &SaleWindow::Edit6KeyPress);
    connect(Button20, &QPushButton::clicked, this, &SaleWindow::Button20Click);
    connect(Button11, &QPushButton::clicked, this, &SaleWindow::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &SaleWindow::Button12Click);
}

void SaleWindow::resetCashState() {
    cash->resetCash();
}

bool SaleWindow::billIsOpen() const {
    return Lines && Lines->hasOpenBill() && Lines->billNo() == CurrentBillNo;
}

// The amount due in the local currency, as the totals show it.
void SaleWindow::showLocalTotal() {
    TempAmount = totalDue();
    Label30->setText(FormatMask(TempAmount, QStringLiteral("##,###,##0.00")));
}

void SaleWindow::BeginPayment() {
    ConfirmEndSale();
    // Whatever the answer, and also without a bill, the customer search is open (and the cash customer,
    // where the window has one); a bill still open keeps what its customer step showed.
    Button4->setEnabled(true);
    if (Shape.endSaleOpensCashCustomer)
        customerChoiceOpen(true);
}

void SaleWindow::ConfirmEndSale() {
    // Only the bill being rung up can be ended; a listed or paid bill on the screen cannot.
    if (!billIsOpen())
        return;
    Label1->setVisible(true);
    const bool yes = prompter().question(
        tri(QStringLiteral("ต้องการจบรายการขายนี้..."), QStringLiteral("End Process now ?..."),
            QString::fromUtf8(Shape.lao.endSaleQuestion)),
        tri(QStringLiteral("จบรายการขาย"), QStringLiteral("End Process"), QStringLiteral("End Process")));
    if (!yes)
        return;
    // The stored lines decide, not the grid: a grid left empty by a failed read must not close the bill.
    const QSqlDatabase db = database();
    const std::optional<int> stored = db.isValid() ? CountSaleBillLines(db, CurrentBillNo) : std::nullopt;
    if (!stored) {
        warnIfAny(cannotEndMessage(Shape.lao));
        return;
    }
    if (*stored == 0) {
        Label21->clear();
        OpenDocumentLines(CurrentBillNo);
        AskPrintReceipt();
        return;
    }
    // Never a negative amount due: a bill discount above the lines is brought back first, and the
    // cashier sees the new total before taking the cash.
    if (!Lines || Lines->checkCashDiscountLimit() != SaleLineEngine::Outcome::Done) {
        afterLineWrite();
        return;
    }
    enterCashPage();
}

void SaleWindow::enterCashPage() {
    PageControl1->setCurrentWidget(cash);
    PageControl2->setEnabled(false);
    resetCashState();
    showLocalTotal();
    cashPageEntered();
    Button12->setEnabled(false);
    Label33->clear();
    Edit4->clear();
    Edit6->clear();
    Edit6->setFocus();
}

// An arrow key that moves a pick in a choice list clicks the item first and gives it the focus after,
// and a message the pick shows closes in between: the box takes the focus back once the key is done,
// unless the cashier has already reached it.
void SaleWindow::focusAfterPick(QLineEdit *box) {
    saleform::focusAndSelect(box);
    QTimer::singleShot(0, box, [this, box] {
        if (box->isVisible() && focusWidget() != box)
            saleform::focusAndSelect(box);
    });
}

void SaleWindow::openDrawer() {
    OpenCashDrawer(Language);
}

void SaleWindow::Edit6KeyPress() {
    if (Edit6->text().isEmpty())
        return;
    // The drawer opens also for short cash; a drawer that fails is reported and the sale goes on.
    openDrawer();
    ComputeChange();
    if (Button12->isEnabled())
        Button12->setFocus();
}

void SaleWindow::Button20Click() {
    openDrawer();
    ComputeChange();
}

void SaleWindow::Button11Click() {
    // Back to the sale: the bill stays open, with its picture buttons and its total in local currency.
    PageControl1->setCurrentWidget(main);
    PageControl2->setEnabled(billIsOpen());
    showLocalTotal();
    Edit4->setFocus();
}

Money SaleWindow::amountDue(bool *known) {
    *known = true;
    return totalDue();
}

void SaleWindow::ComputeChange() {
    cash->CashAmount = Money();
    cash->ChangeAmount = Money();
    TempAmount = totalDue();
    if (!CheckNumberText(Edit6->text())) {
        Edit6->clear();
        Edit6->setFocus();
    } else {
        bool known = true;
        const Money due = amountDue(&known);
        cash->CashAmount = *Money::parse(Edit6->text());
        Edit6->setText(cash->CashAmount.toString());
        if (!known) {
            prompter().warning(noRateMessage());
            cash->CashEnough = false;
            Label33->clear();
            focusAfterPick(Edit6);
        } else {
            const ChangeResult result = ComputeChangeFor(cash->CashAmount, due);
            cash->ChangeAmount = result.change;
            if (result.enough) {
                cash->CashEnough = true;
                Label33->setText(FormatMask(cash->ChangeAmount, AmountMask));
                Button12->setEnabled(true);
                Button12->setFocus();
            } else {
                warnIfAny(shortCashMessage(Shape.lao));
                cash->CashEnough = false;
                Label33->clear();
                Edit6->clear();
                focusAfterPick(Edit6);
            }
        }
    }
    CashReceived = cash->CashAmount;
    CashChange = cash->ChangeAmount;
}

void SaleWindow::Button12Click() {
    const QString billNo = Label23->text().trimmed();
    CashReceived = Money::parse(Edit6->text()).value_or(Money());
    CashChange = cash->ChangeAmount;
    if (!cash->CashEnough) {
        prompter().warning(QStringLiteral("Cash Error..."));
        focusAfterPick(Edit6);
        return;
    }
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    QString error;
    switch (writePayment(db, billNo, &error)) {
    case PaymentOutcome::Paid:
        OpenBillHeader(billNo);
        OpenDocumentLines(billNo);
        AskPrintReceipt();
        return;
    case PaymentOutcome::ShortCash:
        cash->CashEnough = false;
        prompter().warning(QStringLiteral("Cash Error..."));
        focusAfterPick(Edit6);
        return;
    case PaymentOutcome::AlreadyPaid:
        // Paid elsewhere or gone: nothing is left to take, the screen is made ready for the next bill.
        prompter().warning(salemsg::billClosed(Language));
        TB_detail->clear();
        AskPrintReceipt();
        return;
    case PaymentOutcome::WriteFailed:
        // The cash page stays as it is, so the cashier can press the button again.
        prompter().warning(error.isEmpty() ? salemsg::busy(Language) : error);
        return;
    }
}

void SaleWindow::printPaidReceipt() {
    ShowCashLines = 1;
    PrintReceipt();
}

void SaleWindow::AskPrintReceipt() {
    Button14->setEnabled(false);
    if (TB_detail->rowCount() > 0) {
        const ReceiptStep step = receiptStep();
        if (step == ReceiptStep::PrintNow ||
            (step == ReceiptStep::Ask && prompter().question(printQuestion(), printQuestionTitle())))
            printPaidReceipt();
    }
    // The paid bill leaves the grid: the next customer must not see its lines.
    CloseBillData();
    readyForCustomer();
    resetCashState();
    PageControl1->setCurrentWidget(main);
    Edit1->setFocus();
}

QString SaleWindow::printQuestionTitle() const {
    return tri(QStringLiteral("พิมพ์"), QStringLiteral("Print"), QStringLiteral("Print"));
}

bool SaleWindow::publishReceipt(const QString &number) {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return false;
    DocumentSnapshot bill;
    QString error;
    if (!LoadDocumentSnapshot(db, QStringLiteral("invoice"), QStringLiteral("invoice1"), number, &bill, &error)) {
        prompter().warning(error.isEmpty() ? salemsg::busy(Language) : error);
        return false;
    }
    const bool lao = Language == ScreenLanguage::Lao;
    const QString lineMask = lao ? QStringLiteral("#,###.##") : AmountMask;
    bill.setDisplayMask({QStringLiteral("PRICE"), QStringLiteral("UNIT_PRICE")}, lineMask);
    bill.setDisplayMask(QStringLiteral("PRO_QTY"), QuantityMask(lao));
    bill.setDisplayMask({QStringLiteral("DISCOUNT"), QStringLiteral("SUM_TOTAL")}, AmountMask);
    PublishPrintSnapshot(Shape.printCaller, bill);
    return true;
}
