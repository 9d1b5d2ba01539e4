#include "core/counterrepair.h"

#include "core/cglobal.h"
#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

bool fail(QString *error, const QString &why) {
    if (error)
        *error = why;
    return false;
}

} // namespace

const std::array<CounterKind, 8> &CounterKinds() {
    static const std::array<CounterKind, 8> kinds{{
        {1, "invoice", "prefix1", "que_inv_n"},
        {2, "invoice", "prefix2", "que_inv_v"},
        {3, "order0", "prefix3", "que_ord_n"},
        {4, "order0", "prefix4", "que_ord_v"},
        {5, "tmpord", "prefix5", "que_quo2_n"},
        {6, "tmpord", "prefix6", "que_quo2_v"},
        {7, "quotation", "prefix7", "que_quo_n"},
        {8, "quotation", "prefix8", "que_quo_v"},
    }};
    return kinds;
}

std::optional<QString> HighestOfSeries(const QSqlDatabase &db, const char *headerTable, const QString &key,
                                       QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Numbers of one series have one length, so the text order is the number order. The range on
    // inv_no lets the header index find the series at once, also in a file with years of documents;
    // the substr test keeps the match exact.
    const QString sql = QStringLiteral("select max(inv_no) from %1 where inv_no >= ? and inv_no < ? || char(1114111) "
                                       "and substr(inv_no,1,5) = ?")
                            .arg(QString::fromLatin1(headerTable));
    if (!Exec(q, sql, {key, key, key})) {
        fail(error, q.lastError().text());
        return std::nullopt;
    }
    // Empty text, not NULL, for a series without documents.
    return q.next() && !q.value(0).isNull() ? q.value(0).toString() : QStringLiteral("");
}

QString CounterSeriesKey(const QString &prefix, int mode) {
    return prefix + QString::number(mode);
}

std::optional<LastNumbers> ScanLastDocumentNumbers(const QSqlDatabase &db, QString *error) {
    QSqlQuery settings(db);
    settings.setForwardOnly(true);
    if (!settings.exec(QStringLiteral(" select * from prismsys "))) {
        fail(error, settings.lastError().text());
        return std::nullopt;
    }
    if (!settings.next()) {
        // Without prefixes every series would look empty and the counters would be wiped.
        fail(error, QStringLiteral("the settings row is missing"));
        return std::nullopt;
    }
    LastNumbers last;
    for (const CounterKind &kind : CounterKinds()) {
        const QString prefix = settings.value(QString::fromLatin1(kind.prefixColumn)).toString();
        const std::optional<QString> number = HighestOfSeries(db, kind.headerTable, CounterSeriesKey(prefix, kind.mode), error);
        if (!number)
            return std::nullopt;
        last[kind.mode - 1] = *number;
    }
    return last;
}

std::optional<QVariant> CounterRowId(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(" Select *  from  que "))) {
        fail(error, q.lastError().text());
        return std::nullopt;
    }
    if (!q.next()) {
        fail(error, QStringLiteral("the counter row is missing"));
        return std::nullopt;
    }
    return q.value(QStringLiteral("que_id"));
}

std::optional<LastNumbers> RebuildCounters(const QSqlDatabase &db, const QVariant &queId, QString *error) {
    Transaction frame(db);
    if (!frame.begin()) {
        fail(error, frame.error());
        return std::nullopt;
    }
    const std::optional<LastNumbers> last = ScanLastDocumentNumbers(db, error);
    if (!last)
        return std::nullopt;
    QStringList sets{QStringLiteral("que_srv_n = ?"), QStringLiteral("que_srv_v = ?")};
    QVariantList binds{QStringLiteral("0"), QStringLiteral("0")};
    for (const CounterKind &kind : CounterKinds()) {
        sets << QString::fromLatin1(kind.counterColumn) + QStringLiteral(" = ?");
        binds << (*last)[kind.mode - 1];
    }
    binds << queId;
    QSqlQuery q(db);
    if (!Exec(q,
              QStringLiteral(" update que set ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" where que_id = ? "),
              binds)) {
        fail(error, q.lastError().text());
        return std::nullopt;
    }
    if (q.numRowsAffected() < 1) {
        fail(error, QStringLiteral("the counter row is missing"));
        return std::nullopt;
    }
    if (!frame.commit()) {
        fail(error, frame.error());
        return std::nullopt;
    }
    return last;
}
