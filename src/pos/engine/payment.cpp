/*
 * Takes a sale bill from the chosen currency to the stored payment. CurrencyChoiceFor turns a list
 * item into a rate type and a direction, DueInCurrency applies the rate, and ComputeChangeFor
 * weighs the cash. WritePayment and WriteCashPayment repeat that weighing and then write through
 * writePaidBill, whose update matches only an unpaid bill. No state is kept between these calls,
 * so the caller carries the choice and the amount from one to the next.
 */
#include "pos/engine/payment.h"

#include "core/cglobal.h"
#include "core/database.h"
#include "pos/engine/saleline.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {

// The cash page's title for each currency, by screen language (Thai, English, Lao) and currency
// (baht, dollar, kip).
const char *const PickedTitles[3][3] = {
    {"รับเงิน - ทอนเงิน (บาท) ", "Cash - Change (US Dollar) ", "ຮັບເງຶນ - ທອນເງຶນ (ກີບ)"},
    {"Cash - Change (THB)", "Cash - Change (USD) ", "Cash - Change (LAK)"},
    {"ຮັບເງຶນ - ທອນເງຶນ (ບາດ)", "Cash - Change (Dollar)", "ຮັບເງຶນ - ທອນເງຶນ (ກີບ)"},
};

// The order must match the columns of PickedTitles.
int currencyIndex(Currency c) {
    return c == Currency::Baht ? 0 : c == Currency::Dollar ? 1 : 2;
}

// How an amount in `from` becomes one in `to` by the rates of money_ext: type "1" is kip a baht, "2" kip a
// dollar, "3" baht a dollar.
struct Conversion {
    Currency from, to;
    const char *rateType;
    const char *message;
    // True divides by the rate, false multiplies. At 35 baht a dollar, 350 baht divide to 10
    // dollars, and 10 dollars multiply back to 350 baht.
    bool divide;
};
// Holds each ordered pair of different currencies. The two directions of a pair share one rate
// type and differ in divide.
const Conversion Conversions[] = {
    {Currency::Baht, Currency::Dollar, "3", "Exc THB*exc = ", true},
    {Currency::Baht, Currency::Kip, "1", "Exc USD = ", false},
    {Currency::Kip, Currency::Baht, "1", "Exc THB = ", true},
    {Currency::Kip, Currency::Dollar, "2", "Exc USD = ", true},
    {Currency::Dollar, Currency::Baht, "3", "Exc THB = ", false},
    {Currency::Dollar, Currency::Kip, "2", "Exc USD = ", false},
};

} // namespace

std::optional<CurrencyChoice> CurrencyChoiceFor(ScreenLanguage screen, Currency home, int item) {
    const std::optional<Currency> currency = CashListCurrency(screen, item);
    if (!currency)
        return std::nullopt;
    CurrencyChoice choice;
    choice.receiptCurrency = QString::number(item);
    choice.title = QString::fromUtf8(PickedTitles[languageIndex(screen)][currencyIndex(*currency)]);
    choice.currency = *currency;
    // Returns with rateType still empty, which is what isLocal tests. The table has no entry from
    // a currency to itself, so this must come before the search.
    if (*currency == home)
        return choice;
    for (const Conversion &c : Conversions) {
        if (c.from == home && c.to == *currency) {
            choice.rateType = QString::fromLatin1(c.rateType);
            choice.rateMessage = QString::fromLatin1(c.message);
            choice.divide = c.divide;
            return choice;
        }
    }
    return std::nullopt;
}

// Thai titles for baht and kip before a choice differ from those in PickedTitles and are answered
// first. Other combinations, Thai with dollar among them, use the table.
QString HomeCashTitle(ScreenLanguage screen, Currency home) {
    if (screen == ScreenLanguage::Thai && home == Currency::Baht)
        return QStringLiteral("รับเงิน - ทอนเงิน(บาท)");
    if (screen == ScreenLanguage::Thai && home == Currency::Kip)
        return QStringLiteral("รับเงิน - ทอนเงิน(กีบ)");
    const int language = languageIndex(screen);
    return language < 0 ? QString() : QString::fromUtf8(PickedTitles[language][currencyIndex(home)]);
}

// The rate must not be 0 when dividing; DueInCurrency checks that before calling. 100 at a rate of
// 35 divides to 2.857142..., kept as 2.8571.
Money ConvertByRate(Money total, double rate, bool divide) {
    const long double t = static_cast<long double>(total.raw()) / Money::Scale;
    const long double r = rate;
    const long double amount = divide ? t / r : t * r;
    return Money::fromDouble(static_cast<double>(amount));
}

QString RateText(double rate) {
    return QString::number(rate, 'g', 15);
}

// The status starts as NoRate, so the early returns for a missing row or an unusable rate need not
// set it.
CurrencyDue DueInCurrency(const QSqlDatabase &db, const CurrencyChoice &choice, Money total) {
    CurrencyDue due;
    if (choice.isLocal()) {
        due.status = CurrencyDue::Local;
        due.amount = total;
        return due;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select mon_local from money_ext where mon_type = ?"), {choice.rateType})) {
        due.status = CurrencyDue::ReadFailed;
        due.error = DatabaseErrorReason(q.lastError());
        return due;
    }
    if (!q.next())
        return due;
    const double rate = q.value(0).toDouble();
    // Stored before the check, so the caller can still show a rate that was refused.
    due.rate = rate;
    // Written as a negated comparison so that NaN is refused too. A NULL mon_local reads as 0 and
    // ends here as well.
    if (!(rate > 0) || !std::isfinite(rate))
        return due;
    due.amount = ConvertByRate(total, rate, choice.divide);
    due.status = CurrencyDue::Converted;
    return due;
}

ChangeResult ComputeChangeFor(Money cash, Money due) {
    // Only the amount due is rounded. Cash of 300 against 256.791 gives 300 - 256.79 = 43.21; a
    // shortfall comes back as a negative change.
    const Money change = cash - due.round2();
    return {change >= Money(), change};
}

namespace {

// One statement, which commits by itself; its condition is the guard against a second payment.
PaymentOutcome writePaidBill(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, QString *error) {
    QSqlQuery q(db);
    if (!Exec(q, sql, binds)) {
        if (error) {
            const QSqlError e = q.lastError();
            *error =
                WriteFailureMessage(ClassifyWriteFailure(e), salemsg::busy(cglobal::Language), DatabaseErrorReason(e));
        }
        return PaymentOutcome::WriteFailed;
    }
    // No matching row is not an SQL error, so the row count alone shows that the condition turned
    // the payment away.
    return q.numRowsAffected() > 0 ? PaymentOutcome::Paid : PaymentOutcome::AlreadyPaid;
}

} // namespace

PaymentOutcome WritePayment(const QSqlDatabase &db, const QString &billNo, Money cash, const QString &monType,
                            Money dueInCurrency, QString *error) {
    if (!ComputeChangeFor(cash, dueInCurrency).enough)
        return PaymentOutcome::ShortCash;
    // The unpaid test and the write are one statement, so no other payment can slip in between.
    // coalesce is needed because a NULL mon_type compared with '' is not true in SQL, and such a
    // bill would never match.
    return writePaidBill(db,
                         QStringLiteral("update invoice set cash = ?, mon_type = ?, mon_val = ? "
                                        "where inv_no = ? and cash is null and coalesce(mon_type, '') = ''"),
                         {cash.toDouble(), monType, dueInCurrency.toDouble(), billNo}, error);
}

PaymentOutcome WriteCashPayment(const QSqlDatabase &db, const QString &billNo, Money cash, Money due, QString *error) {
    if (!ComputeChangeFor(cash, due).enough)
        return PaymentOutcome::ShortCash;
    // mon_type is tested though not written, so a bill already paid through WritePayment is
    // refused here too.
    return writePaidBill(
        db,
        QStringLiteral("update invoice set cash = ? where inv_no = ? and cash is null and coalesce(mon_type, '') = ''"),
        {cash.toDouble(), billNo}, error);
}

// Values other than "0", "1" and "2" part ways here: the detailed rule asks, the quick rule prints
// no receipt.
ReceiptStep ReceiptStepFor(const QString &view1, ReceiptRule rule) {
    if (rule == ReceiptRule::Detailed)
        return view1 == QLatin1String("2") ? ReceiptStep::None : ReceiptStep::Ask;
    if (view1 == QLatin1String("0"))
        return ReceiptStep::Ask;
    return view1 == QLatin1String("1") ? ReceiptStep::PrintNow : ReceiptStep::None;
}
