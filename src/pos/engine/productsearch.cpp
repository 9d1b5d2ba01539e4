/*
 * Builds and runs the product search, its pick lists and the price lookup by code. condition()
 * writes one SQL test per box and appends its value to a shared bind list, so the text and the
 * list must grow in the same order. SearchProductPage reads one page after a given rowid, and
 * SearchProducts calls it repeatedly, passing on the last rowid, until a page comes back short.
 * Read failures go through fail() and end as nullopt.
 */
#include "pos/engine/productsearch.h"

#include "core/database.h"
#include "core/money.h"

#include <QSqlError>
#include <QSqlQuery>
#include <iterator>

namespace {

// A value that no real brand, type or use begins with: "not like" it matches every value that is not null.
const QString kNoValue = QStringLiteral("1q9f2-45%");
// What the pick lists compare an empty box with, to the same effect.
const QString kNoPickValue = QStringLiteral("Edit1-02.Text");

// " column like ?" with the text, or " column not like ?" with the no-value.
QString condition(const QString &column, const QString &text, const QString &filled, const QString &empty,
                  QVariantList &binds) {
    // Each call adds one placeholder and one value. The test is on text and not on filled, because
    // the use box passes filled wrapped in percent signs, which is never empty.
    if (text.isEmpty()) {
        binds << empty;
        return QLatin1Char(' ') + column + QStringLiteral(" not like ? ");
    }
    binds << filled;
    return QLatin1Char(' ') + column + QStringLiteral(" like ? ");
}

// Must be called before q is used again, since the reason is taken from its last error.
bool fail(const QSqlQuery &q, QString *error) {
    if (error)
        *error = DatabaseErrorReason(q.lastError());
    return false;
}

} // namespace

// A hidden name or code alone makes this false, although SearchProductPage builds no condition
// from either.
bool SearchBoxesEmpty(const ProductSearchBoxes &b) {
    return b.brand.isEmpty() && b.type.isEmpty() && b.use.isEmpty() && b.name.isEmpty() && b.code.isEmpty();
}

std::optional<std::vector<ProductHit>> SearchProductPage(const QSqlDatabase &db, const ProductSearchBoxes &b,
                                                         qint64 afterRowId, int limit, QString *error) {
    std::vector<ProductHit> hits;
    // Returns an empty page and no error. SQLite takes a negative limit as no limit at all, and
    // reserve() below would turn a negative number into a huge size.
    if (limit <= 0)
        return hits;
    QVariantList binds;
    QString sql = QStringLiteral(" select pro_no, Pro_name, rowid from product where ");
    // The bind order is brand, type, use, then rowid and limit, so the last two may be appended
    // only after the three conditions.
    sql += condition(QStringLiteral("pro_brand"), b.brand, b.brand, kNoValue, binds);
    sql += QStringLiteral(" and") + condition(QStringLiteral("pro_type"), b.type, b.type, kNoValue, binds);
    sql += QStringLiteral(" and") +
           condition(QStringLiteral("pro_search"), b.use, QLatin1Char('%') + b.use + QLatin1Char('%'), kNoValue, binds);
    // Continues from a rowid instead of an offset, so earlier hits are not read again. If a page
    // ends at rowid 340, the next starts with the first match above 340, and the strict comparison
    // keeps 340 from coming twice.
    sql += QStringLiteral(" and rowid > ? order by rowid limit ?");
    binds << afterRowId << limit;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        fail(q, error);
        return std::nullopt;
    }
    hits.reserve(std::size_t(limit));
    while (q.next())
        hits.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
    // A failed step must not look like a short page, because SearchProducts takes a short page as
    // the end of the result.
    if (q.lastError().type() != QSqlError::NoError) {
        fail(q, error);
        return std::nullopt;
    }
    q.finish();
    return hits;
}

std::optional<std::vector<ProductHit>> SearchProducts(const QSqlDatabase &db, const ProductSearchBoxes &b,
                                                      QString *error) {
    // Larger pages than the grid's: fewer statements for a caller that wants everything at once.
    constexpr int WholeListPageRows = 5 * ProductSearchPageRows;
    std::vector<ProductHit> hits;
    qint64 after = 0;
    for (;;) {
        // Pages hold 1000 rows here (5 * 200), so 2500 matches take reads of 1000, 1000 and 500.
        // An error on a later page drops the hits gathered so far.
        std::optional<std::vector<ProductHit>> page = SearchProductPage(db, b, after, WholeListPageRows, error);
        if (!page)
            return std::nullopt;
        // Size and last rowid are read before the hits are moved out of the page. With exactly
        // 1000 matches the first page is full, so a second, empty read ends the loop and leaves
        // after unchanged.
        const bool last = int(page->size()) < WholeListPageRows;
        if (!page->empty())
            after = page->back().rowId;
        hits.insert(hits.end(), std::make_move_iterator(page->begin()), std::make_move_iterator(page->end()));
        if (last)
            return hits;
    }
}

std::optional<QStringList> ReadProductPickList(const QSqlDatabase &db, ProductPickList list,
                                               const ProductSearchBoxes &b, QString *error) {
    QVariantList binds;
    QString sql;
    // Brand and type values come back once each; a use, name or code shared by several products
    // comes back once per product. The boxes narrow only the type and use lists, so the other
    // statements run with no bound values.
    switch (list) {
    case ProductPickList::Brand:
        sql = QStringLiteral(" Select distinct(pro_brand) from product order by pro_brand ");
        break;
    case ProductPickList::Type:
        // With the brand box empty the condition still drops products whose brand is null, so a
        // type found only on such products is not listed.
        sql = QStringLiteral(" Select distinct(pro_type) from product  where") +
              condition(QStringLiteral("pro_brand"), b.brand, b.brand, kNoPickValue, binds) +
              QStringLiteral(" order by pro_type ");
        break;
    case ProductPickList::Use:
        // One statement at a time: the values are bound in the order the conditions are written.
        sql = QStringLiteral(" Select (pro_search) from product  where");
        sql += condition(QStringLiteral("pro_brand"), b.brand, b.brand, kNoPickValue, binds);
        sql += QStringLiteral(" and") + condition(QStringLiteral("pro_type"), b.type, b.type, kNoPickValue, binds);
        sql += QStringLiteral(" and") + condition(QStringLiteral("pro_search"), b.use,
                                                  QLatin1Char('%') + b.use + QLatin1Char('%'), kNoPickValue, binds);
        sql += QStringLiteral(" order by pro_function ");
        break;
    case ProductPickList::Name:
        sql = QStringLiteral(" Select pro_name from product order by pro_name ");
        break;
    case ProductPickList::Code:
        sql = QStringLiteral(" Select pro_no from product order by pro_no ");
        break;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        fail(q, error);
        return std::nullopt;
    }
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    if (q.lastError().type() != QSqlError::NoError) {
        fail(q, error);
        return std::nullopt;
    }
    return values;
}

std::optional<ProductPriceText> LookUpProductPrice(const QSqlDatabase &db, const QString &code, QString *error) {
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral(" select pro_no, pro_name, pro_sprice from product where  pro_no  = ?"), {code})) {
        fail(q, error);
        return std::nullopt;
    }
    // No such product is an answer and not an error: the result is present, with its three texts
    // empty.
    if (!q.next())
        return ProductPriceText{};
    // A null price is given as empty text and does not pass through Money.
    const QString price = q.isNull(2) ? QString() : Money::fromVariant(q.value(2)).toString();
    return ProductPriceText{q.value(0).toString(), q.value(1).toString(), price};
}

// The Thai labels stand for product code, product name and sale price. They are written even when
// p is empty, so the caller has to decide beforehand whether a product was found.
QString ProductPriceMessage(const ProductPriceText &p) {
    return QStringLiteral("รหัสสินค้า ") + p.code + QStringLiteral(" ชื่อสินค้า ") + p.name + QStringLiteral(" ราคาขาย ") +
           p.price;
}
