/*
 * Lists the exchange rates of money_ext and saves one edited row. A save goes through its checks
 * in a fixed order: CheckExchangeRate judges the typed text, RateRuleMessage words a refusal, the
 * name's length is compared with its column, and the transaction opens only after that. Results
 * travel in return values, so the functions share nothing but the two message texts.
 */
#include "pos/engine/exchangerates.h"

#include "core/columnwidths.h"
#include "core/database.h"
#include "core/lang.h"
#include "trade/entrylimits.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kIncomplete = QStringLiteral("ข้อมูลไม่ครบ ไม่สามารถบันทึกได้");
const QString kCannotSave = QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ");

} // namespace

// A failed query gives nothing, while an empty table gives an empty vector, so a caller can tell
// them apart. The select has no order by, so no row order may be relied on.
std::optional<std::vector<ExchangeRateRow>> ReadExchangeRates(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select mon_type, mon_name, mon_date, mon_local from money_ext"))) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    std::vector<ExchangeRateRow> rows;
    while (q.next()) {
        const Money rate = Money::fromVariant(q.value(3));
        // A NULL mon_local leaves rateText empty, which keeps a rate never entered apart from a
        // stored 0. The indexes follow the column order of the select above.
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), rate,
                        q.isNull(3) ? QString() : rate.toString()});
    }
    return rows;
}

RateRule CheckExchangeRate(const QString &name, const QString &rateText) {
    // Emptiness is tested before parsing, so a blank rate is reported as Incomplete and not as
    // NotANumber.
    if (name.isEmpty() || rateText.isEmpty())
        return RateRule::Incomplete;
    const std::optional<Money> rate = Money::parse(rateText);
    if (!rate)
        return RateRule::NotANumber;
    if (*rate <= Money())
        return RateRule::NotAboveZero;
    // The limit itself is accepted: a rate equal to MaxAmount passes.
    if (*rate > entrylimits::MaxAmount)
        return RateRule::TooLarge;
    return RateRule::Ok;
}

QString RateRuleMessage(ScreenLanguage language, RateRule rule) {
    switch (rule) {
    case RateRule::Ok:
        return QString();
    case RateRule::Incomplete:
        return kIncomplete;
    case RateRule::NotANumber:
        return kIncomplete + QLatin1Char('\n') +
               tri(language, QStringLiteral("อัตราแลกเปลี่ยนต้องเป็นตัวเลข เช่น 32.50"),
                   QStringLiteral("The exchange rate must be a number, such as 32.50."),
                   QStringLiteral("ອັດຕາແລກປ່ຽນຕ້ອງເປັນຕົວເລກ ເຊັ່ນ 32.50"));
    case RateRule::NotAboveZero:
        return kIncomplete + QLatin1Char('\n') +
               tri(language, QStringLiteral("อัตราแลกเปลี่ยนต้องมากกว่า 0"),
                   QStringLiteral("The exchange rate must be above 0."), QStringLiteral("ອັດຕາແລກປ່ຽນຕ້ອງຫລາຍກວ່າ 0"));
    case RateRule::TooLarge:
        return kIncomplete + QLatin1Char('\n') +
               tri(language, QStringLiteral("อัตราแลกเปลี่ยนมากเกินไป"), QStringLiteral("The exchange rate is too large."),
                   QStringLiteral("ອັດຕາແລກປ່ຽນຫລາຍເກີນໄປ"));
    }
    // Reached only by a value outside the enumerators, since each of them returns inside the
    // switch.
    return kIncomplete;
}

RateSaveOutcome SaveExchangeRate(const QSqlDatabase &db, const QString &type, const QString &name,
                                 const QString &rateText, ScreenLanguage language) {
    const RateRule rule = CheckExchangeRate(name, rateText);
    if (rule != RateRule::Ok)
        return {false, RateRuleMessage(language, rule)};
    // Only the name needs a length check, as the rate is bound as a number. Refusing here, before
    // the transaction starts, leaves nothing to undo.
    if (const std::optional<TooLongValue> tooLong =
            FindTooLong(db, QStringLiteral("money_ext"), {{QStringLiteral("mon_name"), name}}))
        return {false, TooLongMessage(*tooLong)};
    // The optional can be dereferenced because CheckExchangeRate gave Ok only after parsing this
    // same text.
    const Money rate = *Money::parse(rateText);

    Transaction tx(db);
    if (!tx.begin())
        return {false, tx.failureMessage(kCannotSave)};
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral(" update money_ext  set  mon_name = ?, mon_local = ? where mon_type = ?"),
              {name, rate.toDouble(), type})) {
        // The error belongs to q, so it is handed to tx before tx builds the message.
        tx.noteFailure(q.lastError());
        return {false, tx.failureMessage(kCannotSave)};
    }
    // An update that matches no row is no SQL error, so an unknown type shows only in the row
    // count. It is reported as not saved, and the commit is never reached.
    if (q.numRowsAffected() < 1)
        return {false, kCannotSave};
    if (!tx.commit())
        return {false, tx.failureMessage(kCannotSave)};
    return {true, QString()};
}
