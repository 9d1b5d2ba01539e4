#include "pos/engine/productlist.h"

#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QString columnOf(ProductLookupOrder order) {
    return order == ProductLookupOrder::ByName ? QStringLiteral("pro_name") : QStringLiteral("pro_no");
}

// Runs sql forward only; false with the database's reason in *error.
bool run(QSqlQuery &q, const QString &sql, const QVariantList &binds, QString *error) {
    q.setForwardOnly(true);
    if (Exec(q, sql, binds))
        return true;
    if (error)
        *error = DatabaseErrorReason(q.lastError());
    return false;
}

std::optional<int> countOf(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, QString *error) {
    QSqlQuery q(db);
    if (!run(q, sql, binds, error))
        return std::nullopt;
    if (!q.next()) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    return q.value(0).toInt();
}

// The place of the product (value, rowid) in the list by column o: the products before it are those of
// no value (they come first), of a lower value, and of the same value written before it.
std::optional<int> placeOf(const QSqlDatabase &db, const QString &o, const QVariant &value, qint64 rowId,
                           QString *error) {
    if (value.isNull())
        return countOf(db, QStringLiteral("select count(*) from product where %1 is null and rowid < ?").arg(o),
                       {rowId}, error);
    return countOf(
        db, QStringLiteral("select count(*) from product where %1 is null or %1 < ? or (%1 = ? and rowid < ?)").arg(o),
        {value, value, rowId}, error);
}

} // namespace

std::optional<int> CountProductList(const QSqlDatabase &db, QString *error) {
    return countOf(db, QStringLiteral("select count(*) from product"), {}, error);
}

std::optional<std::vector<ProductListRow>> ReadProductListPage(const QSqlDatabase &db, ProductLookupOrder order,
                                                               int first, int count, QString *error) {
    QSqlQuery q(db);
    const QString o = columnOf(order);
    if (!run(q,
             QStringLiteral("select pro_no, pro_name, pro_brand, inven_no from product order by %1, rowid"
                            " limit ? offset ?")
                 .arg(o),
             {qMax(0, count), qMax(0, first)}, error))
        return std::nullopt;
    std::vector<ProductListRow> rows;
    rows.reserve(std::size_t(qMax(0, count)));
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    if (q.lastError().type() != QSqlError::NoError) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    return rows;
}

std::optional<int> LocateInProductList(const QSqlDatabase &db, ProductLookupOrder order, ProductLookupOrder column,
                                       const QString &text, QString *error) {
    const QString o = columnOf(order), c = columnOf(column);
    QSqlQuery q(db);
    if (text.isEmpty()) {
        const std::optional<int> count = CountProductList(db, error);
        if (!count)
            return std::nullopt;
        return *count > 0 ? 0 : -1;
    }
    // In the list's own order the values that begin with text follow one another from the first value
    // not below it; in the other order the list is searched for its first product that begins with it.
    const bool same = order == column;
    const QString sql =
        same ? QStringLiteral("select %1, rowid, %1 from product where %1 >= ? order by %1, rowid limit 1").arg(o)
             : QStringLiteral("select %1, rowid, %2 from product where substr(%2, 1, length(?)) = ?"
                              " order by %1, rowid limit 1")
                   .arg(o, c);
    if (!run(q, sql, same ? QVariantList{text} : QVariantList{text, text}, error))
        return std::nullopt;
    if (!q.next()) {
        if (q.lastError().type() != QSqlError::NoError) {
            if (error)
                *error = DatabaseErrorReason(q.lastError());
            return std::nullopt;
        }
        return -1;
    }
    if (!q.value(2).toString().startsWith(text, Qt::CaseSensitive))
        return -1;
    const QVariant value = q.value(0);
    const qint64 rowId = q.value(1).toLongLong();
    q.finish();
    return placeOf(db, o, value, rowId, error);
}
