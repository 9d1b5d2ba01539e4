/*
 * Searches the documents of a series, checks a supervisor's right and collects earlier prices,
 * each with one bound query. OpenSearchList and SearchSeriesDocuments both end in run, which
 * confines the read to the series; the search only adds a condition and its value. KindOf turns
 * the mode into table names, and an unknown mode gives nothing, just as a failed read does.
 */
#include "backoffice/engine/documentsearch.h"

#include "backoffice/engine/documentheader.h"
#include "core/counterrepair.h"
#include "core/database.h"

#include <QSqlQuery>

namespace backoffice {

namespace {

// The result serves both for ordering and, in the prefix searches, for comparing. Number leaves
// the switch so that a value outside the enumerators also ends at inv_no.
const char *orderColumn(SearchBy by) {
    switch (by) {
    case SearchBy::Name:
    case SearchBy::NameStart:
        return "cust_name";
    case SearchBy::Date:
        return "inv_date";
    case SearchBy::Time:
        return "inv_time";
    case SearchBy::Amount:
        return "sum_total";
    case SearchBy::Number:
        break;
    }
    return "inv_no";
}

// A LIKE pattern that matches the typed text literally ('\' escapes).
QString literalPattern(const QString &text) {
    QString out = text;
    // The backslash has to be doubled first; done later, this step would double the escapes added
    // for the wildcards. The text 50%_a becomes 50\%\_a.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    out.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return out;
}

// byRange: the number index narrows the read to the series; without it every header is read once in
// table order, which is quicker when the series holds most of the table and the condition (a name
// contained in another) reads each row of the series anyway.
std::optional<std::vector<SearchRow>> run(const QSqlDatabase &db, int mode, const QString &seriesKey, SearchBy by,
                                          const QString &condition, const QVariantList &extra, bool byRange = true) {
    // The test for an empty key also protects the call of back() below, which needs at least one
    // character.
    const CounterKind *kind = KindOf(mode);
    if (!kind || seriesKey.isEmpty())
        return std::nullopt;
    // A range on the number index in place of substr(inv_no,1,5) = key, which would read every header.
    const QString upper = seriesKey.left(seriesKey.size() - 1) + QChar(seriesKey.back().unicode() + 1);
    // Values are bound by position: the two range bounds, the key for the substr test, then extra,
    // because the added condition stands last in the where clause. A five-character key "INV-1"
    // gives the upper bound "INV-2", so "INV-10042" is inside and "INV-20001" is outside.
    QVariantList binds = {seriesKey, upper, seriesKey};
    binds.append(extra);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // In SQLite a unary plus before a column keeps that term from using an index, which is how
    // byRange false forces the read in table order while the result stays the same. The second
    // sort column, inv_no, keeps rows with an equal date, name or amount in number order.
    if (!Exec(q,
              QStringLiteral("select inv_no, cust_name, inv_date, inv_time, sum_total from %1"
                             " where %4inv_no >= ? and %4inv_no < ? and substr(inv_no, 1, 5) = ?%2 order by %3, inv_no")
                  .arg(QLatin1String(kind->headerTable), condition, QLatin1String(orderColumn(by)),
                       byRange ? QString() : QStringLiteral("+")),
              binds))
        return std::nullopt;
    std::vector<SearchRow> out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       Money::fromVariant(q.value(4))});
    return out;
}

} // namespace

std::optional<std::vector<SearchRow>> OpenSearchList(const QSqlDatabase &db, int mode, const QString &seriesKey,
                                                     SearchBy by) {
    return run(db, mode, seriesKey, by, QString(), {});
}

std::optional<std::vector<SearchRow>> SearchSeriesDocuments(const QSqlDatabase &db, int mode, const QString &seriesKey,
                                                            SearchBy by, const QString &text) {
    const QString escape = QStringLiteral(" escape '\\'");
    switch (by) {
    case SearchBy::Name:
        // An empty text gives the pattern %%, which matches every name except a null one.
        return run(db, mode, seriesKey, by, QStringLiteral(" and cust_name like ?") + escape,
                   {QLatin1Char('%') + literalPattern(text) + QLatin1Char('%')}, false);
    case SearchBy::Amount:
        // A bound text against the real column takes the column's numeric sense: "1500" finds 1500.00.
        return run(db, mode, seriesKey, by, QStringLiteral(" and sum_total = ?"), {text});
    case SearchBy::Number:
    case SearchBy::Date:
    case SearchBy::Time:
    case SearchBy::NameStart:
        break;
    }
    // The column that orders the rows is also the one compared, so NameStart looks in cust_name.
    // The typed text "12" becomes the pattern "12%".
    return run(db, mode, seriesKey, by, QStringLiteral(" and %1 like ?").arg(QLatin1String(orderColumn(by))) + escape,
               {literalPattern(text) + QLatin1Char('%')});
}

std::optional<bool> SupervisorApproves(const QSqlDatabase &db, const QString &user, const QString &password,
                                       SupervisorRight right) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select ac9, ac1 from market where usrname = ? and passwd = ? order by rowid limit 1"),
              {user, password}))
        return std::nullopt;
    if (!q.next())
        return false;
    // A null ac1 needs its own test, because toInt() turns null into 0 and 0 would pass as three
    // or less. A null ac9 also reads as 0, which already fails the comparison with 1.
    if (right == SupervisorRight::Ac1AtMostThree)
        return !q.value(1).isNull() && q.value(1).toInt() <= 3;
    return q.value(0).toInt() == 1;
}

std::optional<std::vector<Money>> PreviousPrices(const QSqlDatabase &db, int mode, const QString &proNo,
                                                 const QString &custNo) {
    const CounterKind *kind = KindOf(mode);
    if (!kind)
        return std::nullopt;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The coalesce makes a line stored with a null customer count as one with an empty customer
    // code.
    if (!Exec(q,
              QStringLiteral("select unit_price from %1 where pro_no = ? and coalesce(cust_no, '') = ?"
                             " order by \"auto\"")
                  .arg(QLatin1String(kind->lineTable)),
              {proNo, custNo}))
        return std::nullopt;
    std::vector<Money> out;
    while (q.next()) {
        const Money m = Money::fromVariant(q.value(0));
        // Searching the result itself keeps the order of first appearance: lines at 100, 95 and
        // 100 give 100, 95.
        if (std::find(out.begin(), out.end(), m) == out.end())
            out.push_back(m);
    }
    return out;
}

} // namespace backoffice
