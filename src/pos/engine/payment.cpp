#include "pos/engine/payment.h"

#include "core/cglobal.h"
#include "core/database.h"
#include "pos/engine/saleline.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

std::optional<CurrencyChoice> CurrencyChoiceFor(ScreenLanguage language, int item) {
    struct Row {
        ScreenLanguage language;
        int item;
        const char *currency;
        const char *title;
        const char *rateType;
        const char *message;
        bool divide;
    };
    static const Row rows[] = {
        {ScreenLanguage::Thai, 0, "0", "รับเงิน - ทอนเงิน (บาท) ", "", "", false},
        {ScreenLanguage::Thai, 1, "1", "Cash - Change (US Dollar) ", "3", "Exc THB*exc = ", true},
        {ScreenLanguage::Thai, 2, "2", "ຮັບເງຶນ - ທອນເງຶນ (ກີບ)", "1", "Exc USD = ", false},
        {ScreenLanguage::English, 0, "0", "Cash - Change (USD) ", "", "", false},
        {ScreenLanguage::English, 1, "1", "รับเงิน - ทอนเงิน(บาท)", "3", "Exc THB = ", false},
        {ScreenLanguage::English, 2, "2", "รับเงิน - ทอนเงิน(ກີບ)", "2", "Exc USD = ", false},
        {ScreenLanguage::Lao, 0, "0", "รับเงิน - ทอนเงิน(ກີບ)", "", "", false},
        {ScreenLanguage::Lao, 1, "1", "รับเงิน - ทอนเงิน(บาท)", "1", "Exc THB = ", true},
        {ScreenLanguage::Lao, 2, "2", "Cash - Change (Dollar)", "2", "Exc USD = ", true},
    };
    for (const Row &r : rows) {
        if (language == r.language && item == r.item)
            return CurrencyChoice{QString::fromLatin1(r.currency), QString::fromUtf8(r.title),
                                  QString::fromLatin1(r.rateType), QString::fromLatin1(r.message), r.divide};
    }
    return std::nullopt;
}

Money ConvertByRate(Money total, double rate, bool divide) {
    const long double t = static_cast<long double>(total.raw()) / Money::Scale;
    const long double r = rate;
    const long double amount = divide ? t / r : t * r;
    return Money::fromDouble(static_cast<double>(amount));
}

QString RateText(double rate) {
    return QString::number(rate, 'g', 15);
}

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
    due.rate = rate;
    if (!(rate > 0) || !std::isfinite(rate))
        return due;
    due.amount = ConvertByRate(total, rate, choice.divide);
    due.status = CurrencyDue::Converted;
    return due;
}

ChangeResult ComputeChangeFor(Money cash, Money due) {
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
    return q.numRowsAffected() > 0 ? PaymentOutcome::Paid : PaymentOutcome::AlreadyPaid;
}

} // namespace

PaymentOutcome WritePayment(const QSqlDatabase &db, const QString &billNo, Money cash, const QString &monType,
                            Money dueInCurrency, QString *error) {
    if (!ComputeChangeFor(cash, dueInCurrency).enough)
        return PaymentOutcome::ShortCash;
    return writePaidBill(db,
                         QStringLiteral("update invoice set cash = ?, mon_type = ?, mon_val = ? "
                                        "where inv_no = ? and cash is null and coalesce(mon_type, '') = ''"),
                         {cash.toDouble(), monType, dueInCurrency.toDouble(), billNo}, error);
}

PaymentOutcome WriteCashPayment(const QSqlDatabase &db, const QString &billNo, Money cash, Money due, QString *error) {
    if (!ComputeChangeFor(cash, due).enough)
        return PaymentOutcome::ShortCash;
    return writePaidBill(
        db,
        QStringLiteral("update invoice set cash = ? where inv_no = ? and cash is null and coalesce(mon_type, '') = ''"),
        {cash.toDouble(), billNo}, error);
}

ReceiptStep ReceiptStepFor(const QString &view1, ReceiptRule rule) {
    if (rule == ReceiptRule::Detailed)
        return view1 == QLatin1String("2") ? ReceiptStep::None : ReceiptStep::Ask;
    if (view1 == QLatin1String("0"))
        return ReceiptStep::Ask;
    return view1 == QLatin1String("1") ? ReceiptStep::PrintNow : ReceiptStep::None;
}
