/*
 * Recomputes the document counters in table que from the documents that exist. For each kind in
 * CounterKinds() a series key is made from its prefix and mode, the highest number under that key
 * is looked up, and one update writes the results to the counter row. RewriteCounters() does this
 * in its own transaction or inside the caller's. Failures come back as an empty optional, with the
 * reason in error when the caller passed one.
 */
#include "core/counterrepair.h"

#include "core/database.h"
#include "core/shopsettings.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

bool fail(QString *error, const QString &why) {
    if (error)
        *error = why;
    return false;
}

std::optional<LastNumbers> rewriteInFrame(const QSqlDatabase &db, const CounterRewrite &how, QString *error) {
    std::optional<SeriesPrefixes> prefixes = ReadSeriesPrefixes(db, error);
    if (!prefixes)
        return std::nullopt;
    // Overrides replace the stored prefixes before the scan, so the highest number is looked for
    // under the new prefix. Prefixes without an override stay as the settings have them.
    for (std::size_t i = 0; i < prefixes->size(); ++i)
        if (how.prefixOverrides[i])
            (*prefixes)[i] = *how.prefixOverrides[i];
    const std::optional<LastNumbers> last = ScanLastDocumentNumbers(db, *prefixes, error);
    if (!last)
        return std::nullopt;

    // NULL, not empty text: the service counters hold no number at all after a deletion.
    const QVariant service = how.service == ServiceCounters::Zero ? QVariant(QStringLiteral("0")) : QVariant();
    // Placeholders are filled by position, so sets and binds must grow in the same order: the two
    // service counters, then the eight kinds, and the row id last for the where clause.
    QStringList sets{QStringLiteral("que_srv_n = ?"), QStringLiteral("que_srv_v = ?")};
    QVariantList binds{service, service};
    for (const CounterKind &kind : CounterKinds()) {
        sets << QString::fromLatin1(kind.counterColumn) + QStringLiteral(" = ?");
        binds << (*last)[std::size_t(kind.mode - 1)];
    }
    binds << how.queId;
    QSqlQuery q(db);
    if (!Exec(q,
              QStringLiteral("update que set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where que_id = ?"),
              binds)) {
        fail(error, DatabaseErrorReason(q.lastError()));
        return std::nullopt;
    }
    // An update that matches no row is not an SQL error, so the row count has to be checked. A
    // null queId ends here too, since no row equals NULL.
    if (q.numRowsAffected() < 1) {
        fail(error, QStringLiteral("the counter row is missing"));
        return std::nullopt;
    }
    return last;
}

} // namespace

// The order matters: mode must be the position plus one, because prefixes, results and
// CounterKindFor() are all indexed by mode - 1. Each pair of modes shares its tables and differs
// in the counter column.
const std::array<CounterKind, 8> &CounterKinds() {
    static const std::array<CounterKind, 8> kinds{{
        {1, "invoice", "invoice1", "que_inv_n"},
        {2, "invoice", "invoice1", "que_inv_v"},
        {3, "order0", "order1", "que_ord_n"},
        {4, "order0", "order1", "que_ord_v"},
        {5, "tmpord", "tmpord1", "que_quo2_n"},
        {6, "tmpord", "tmpord1", "que_quo2_v"},
        {7, "quotation", "quotation1", "que_quo_n"},
        {8, "quotation", "quotation1", "que_quo_v"},
    }};
    return kinds;
}

const CounterKind *CounterKindFor(int mode) {
    if (mode < 1 || mode > int(CounterKinds().size()))
        return nullptr;
    return &CounterKinds()[std::size_t(mode - 1)];
}

// The mode digit keeps two kinds in one table apart even when their prefixes are equal: prefix
// ABCD gives ABCD1 for mode 1 and ABCD2 for mode 2, both in invoice.
QString CounterSeriesKey(const QString &prefix, int mode) {
    return prefix + QString::number(mode);
}

// The key is compared with the first five characters of inv_no, which suits a four-character
// prefix plus the mode digit; a longer key matches nothing. With ABCD10007 and ABCD10012 on file,
// key ABCD1 gives ABCD10012. The table name is put into the statement as it stands, so it must be
// one of the program's own.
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
        fail(error, DatabaseErrorReason(q.lastError()));
        return std::nullopt;
    }
    // Empty text, not NULL, for a series without documents.
    return q.next() && !q.value(0).isNull() ? q.value(0).toString() : QStringLiteral("");
}

std::optional<SeriesPrefixes> ReadSeriesPrefixes(const QSqlDatabase &db, QString *error) {
    const std::optional<ShopSettings> settings = ReadShopSettings(db, error);
    if (!settings)
        return std::nullopt;
    if (!settings->found) {
        fail(error, QStringLiteral("the settings row is missing"));
        return std::nullopt;
    }
    return settings->prefix;
}

// Stops at the first failed look-up, so the caller gets all the numbers or none. An empty entry
// means the series has no documents, not that reading failed.
std::optional<LastNumbers> ScanLastDocumentNumbers(const QSqlDatabase &db, const SeriesPrefixes &prefixes,
                                                   QString *error) {
    LastNumbers last;
    for (const CounterKind &kind : CounterKinds()) {
        const std::size_t i = std::size_t(kind.mode - 1);
        const std::optional<QString> number =
            HighestOfSeries(db, kind.headerTable, CounterSeriesKey(prefixes[i], kind.mode), error);
        if (!number)
            return std::nullopt;
        last[i] = *number;
    }
    return last;
}

std::optional<LastNumbers> ScanLastDocumentNumbers(const QSqlDatabase &db, QString *error) {
    const std::optional<SeriesPrefixes> prefixes = ReadSeriesPrefixes(db, error);
    if (!prefixes)
        return std::nullopt;
    return ScanLastDocumentNumbers(db, *prefixes, error);
}

// Takes the first row the query returns. An empty optional means that the read failed or the table
// has no row.
std::optional<QVariant> CounterRowId(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(" Select *  from  que "))) {
        fail(error, DatabaseErrorReason(q.lastError()));
        return std::nullopt;
    }
    if (!q.next()) {
        fail(error, QStringLiteral("the counter row is missing"));
        return std::nullopt;
    }
    return q.value(QStringLiteral("que_id"));
}

std::optional<LastNumbers> RewriteCounters(const QSqlDatabase &db, const CounterRewrite &how, QString *error) {
    // The caller's transaction is already open, so none is begun or committed here. After a
    // failure it is up to the caller not to commit.
    if (how.inCallersFrame)
        return rewriteInFrame(db, how, error);
    Transaction frame(db);
    if (!frame.begin()) {
        fail(error, frame.error());
        return std::nullopt;
    }
    // Scan and update run within the same transaction, so the numbers written belong to the
    // documents that were read. A failure returns before the commit.
    const std::optional<LastNumbers> last = rewriteInFrame(db, how, error);
    if (!last)
        return std::nullopt;
    if (!frame.commit()) {
        fail(error, frame.error());
        return std::nullopt;
    }
    return last;
}
