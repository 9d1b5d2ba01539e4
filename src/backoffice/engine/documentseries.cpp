/*
 * Moves through the numbers of one document series by asking the header table for a single number
 * at a time. The constructor sets the table, the key and the upper bound; no position is kept, so
 * the caller passes the number it stands on. The moves first, last, after and before all come down
 * to one, with different bounds and direction. With a default-built object or an unknown mode the
 * table name is empty, and the lookups answer nothing without a query.
 */
#include "backoffice/engine/documentseries.h"

#include "backoffice/engine/documentheader.h"
#include "core/counterrepair.h"
#include "core/database.h"

#include <QSqlQuery>

namespace backoffice {

DocumentSeries::DocumentSeries(const QSqlDatabase &db, int mode, const QString &prefix) : db_(db) {
    // The upper bound needs a key with at least one character. A key "SAL01" gives "SAL02", which
    // lies just past every text that begins with "SAL01".
    if (const CounterKind *kind = KindOf(mode)) {
        table_ = QLatin1String(kind->headerTable);
        key_ = CounterSeriesKey(prefix, mode);
        // The numbers of a series are the texts from the key up to the key with its mode digit
        // raised by one: a range the number index answers without reading the table.
        upper_ = key_.left(key_.size() - 1) + QChar(key_.back().unicode() + 1);
    }
}

// A given lower bound is exclusive, or after would return the number it was given; the series key
// is inclusive. With SAL0103 and SAL0107 stored, after("SAL0103") searches above it and below
// "SAL02" and finds SAL0107.
std::optional<QString> DocumentSeries::one(const QString &lower, const QString &upper, bool newestFirst) const {
    if (table_.isEmpty())
        return std::nullopt;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    // One lower and one upper bound, so that the number index is entered where the answer is.
    const QString sql = QStringLiteral("select inv_no from %1 where inv_no %2 ? and inv_no < ? "
                                       "and substr(inv_no, 1, 5) = ? order by inv_no %3 limit 1")
                            .arg(table_, lower.isNull() ? QStringLiteral(">=") : QStringLiteral(">"),
                                 newestFirst ? QStringLiteral("desc") : QStringLiteral("asc"));
    if (!Exec(q, sql, {lower.isNull() ? key_ : lower, upper.isNull() ? upper_ : upper, key_}))
        return std::nullopt;
    return q.next() ? q.value(0).toString() : QString();
}

std::optional<QString> DocumentSeries::first() const {
    return one(QString(), QString(), false);
}

std::optional<QString> DocumentSeries::last() const {
    return one(QString(), QString(), true);
}

std::optional<QString> DocumentSeries::after(const QString &number) const {
    // A number below the series starts from the series' first document.
    return number < key_ ? first() : one(number, QString(), false);
}

// A number at or past the series' end goes to last, since as an upper bound it would widen the
// range beyond the series. A null number counts as no bound and also gives the last document,
// while an empty one that is not null finds none.
std::optional<QString> DocumentSeries::before(const QString &number) const {
    return number >= upper_ ? last() : one(QString(), number, true);
}

std::optional<int> DocumentSeries::count() const {
    if (table_.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The flag reports a failure, because 0 is a valid count.
    const QVariant v = QueryValue(db_,
                                  QStringLiteral("select count(*) from %1 where inv_no >= ? and inv_no < ? "
                                                 "and substr(inv_no, 1, 5) = ?")
                                      .arg(table_),
                                  {key_, upper_, key_}, &ok);
    if (!ok)
        return std::nullopt;
    return v.toInt();
}

std::optional<QString> DocumentSeries::at(int position) const {
    // SQLite treats a negative offset as 0, so without this test a negative position would give
    // the first document. A position past the end gives an empty text.
    if (table_.isEmpty() || position < 0)
        return std::nullopt;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!Exec(q,
              QStringLiteral("select inv_no from %1 where inv_no >= ? and inv_no < ? and substr(inv_no, 1, 5) = ? "
                             "order by inv_no limit 1 offset ?")
                  .arg(table_),
              {key_, upper_, key_, position}))
        return std::nullopt;
    return q.next() ? q.value(0).toString() : QString();
}

std::optional<QString> DocumentSeries::storedOr(const QString &number, bool newest) const {
    if (table_.isEmpty())
        return std::nullopt;
    // The substr test turns away a number that exists in the same table under another series, and
    // the fallback then applies.
    if (!number.isEmpty()) {
        bool ok = false;
        const QVariant stored = QueryValue(
            db_,
            QStringLiteral("select inv_no from %1 where inv_no = ? and substr(inv_no, 1, 5) = ? limit 1").arg(table_),
            {number, key_}, &ok);
        if (!ok)
            return std::nullopt;
        if (stored.isValid())
            return stored.toString();
    }
    return newest ? last() : first();
}

DocumentHeader ShownHeader(const QSqlDatabase &db, int mode, const QString &wanted, const DocumentSeries &series) {
    // A failed read of the newest number becomes an empty text here and ends in an empty header. A
    // wanted number is read as given, without a check against the series.
    const QString number = wanted.isEmpty() ? series.last().value_or(QString()) : wanted;
    const HeaderRead read = number.isEmpty() ? HeaderRead{} : ReadDocumentHeader(db, mode, number);
    return read.found ? read.header : DocumentHeader{};
}

} // namespace backoffice
