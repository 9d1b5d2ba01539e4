#pragma once

#include "core/currency.h"
#include "core/lang.h"
#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The payment of a sale bill: the amount due in the chosen currency, the change, the print
// settings a receipt needs and the write that marks the bill paid.

// What choosing a currency item on the cash page means. The amounts of the bill are in the shop's home
// currency (HomeCurrency); the item naming that currency asks no rate, the two others convert by one.
struct CurrencyChoice {
    QString receiptCurrency; // "0", "1", "2": the item, as the receipt reads it
    QString title;           // the cash page's title for the currency, in the screen language
    QString rateType;        // money_ext.mon_type of the rate; empty for the home currency
    QString rateMessage;     // shown in front of the rate read
    bool divide = false;     // total / rate, else total x rate
    Currency currency = Currency::Baht;
    bool isLocal() const { return rateType.isEmpty(); }
};
// Nothing for a language or an item outside the three.
std::optional<CurrencyChoice> CurrencyChoiceFor(ScreenLanguage screen, Currency home, int item);
// The cash page's title before a currency is picked: the amount due is in the home currency.
QString HomeCashTitle(ScreenLanguage screen, Currency home);

struct CurrencyDue {
    enum Status { Local, Converted, NoRate, ReadFailed };
    Status status = NoRate;
    Money amount;               // the amount due in the currency (Local, Converted)
    std::optional<double> rate; // the rate row's mon_local, when there is a row
    QString error;              // ReadFailed
    bool known() const { return status == Local || status == Converted; }
};
// The grand total in local currency converted by the rate of money_ext. A missing row, or a rate
// that is not above 0, gives NoRate: there is no amount to ask for.
CurrencyDue DueInCurrency(const QSqlDatabase &db, const CurrencyChoice &choice, Money total);
// total / rate or total x rate, computed in floating point and brought back to four decimals.
Money ConvertByRate(Money total, double rate, bool divide);
// A rate as the message box shows it: up to 15 significant digits, no trailing zeros ("35", "0.5").
QString RateText(double rate);

// The cash is weighed against the amount due as the cashier sees it, to two decimals (halves away from
// zero): paying the shown 256.79 of a 256.791 total is enough, and the change is worked out from it.
struct ChangeResult {
    bool enough = false;
    Money change;
};
ChangeResult ComputeChangeFor(Money cash, Money due);

enum class PaymentOutcome {
    Paid,
    ShortCash,   // the cash does not cover the amount due: nothing written
    AlreadyPaid, // the bill's payment columns are written already (or it is gone): nothing written
    WriteFailed, // busy file or a failed statement
};
// Marks the bill paid: cash received, currency item ("0".."2") and the amount due in that currency.
// The cash is weighed again here, so whatever the screen showed, a bill is never stored as paid with
// too little cash, and a bill already paid keeps its first payment. *error takes the message of a failed
// write in the screen language, with its reason.
PaymentOutcome WritePayment(const QSqlDatabase &db, const QString &billNo, Money cash, const QString &monType,
                            Money dueInCurrency, QString *error = nullptr);
// The same guards for a window of one currency: only the cash column is written, weighed against the
// bill's total; the currency columns stay as they are.
PaymentOutcome WriteCashPayment(const QSqlDatabase &db, const QString &billNo, Money cash, Money due,
                                QString *error = nullptr);

// What follows a payment (or a bill closed without lines) by the settings' view1.
enum class ReceiptStep {
    None,     // no receipt
    Ask,      // the print question; yes prints
    PrintNow, // printed without asking
};
// The quick window asks with view1 "0" and prints at once with "1"; the detailed window asks for
// every view1 but "2" and lets the receipt itself follow view1.
enum class ReceiptRule { Quick, Detailed };
ReceiptStep ReceiptStepFor(const QString &view1, ReceiptRule rule);
