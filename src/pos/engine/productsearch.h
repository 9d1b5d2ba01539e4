#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The product search by brand, type and use, the way a spare-parts counter looks a part up. Every typed
// text is a bound value: a quote in it is a character like any other, while the database's LIKE keeps
// its meaning (brand and type match the whole value, letter case aside for Latin letters; use matches any
// part of pro_search; "%" and "_" typed by the user stay wildcards).

struct ProductSearchBoxes {
    QString brand; // Edit1
    QString type;  // Edit2
    QString use;   // Edit3
    QString name;  // Edit4, hidden: counts as filled but adds no condition
    QString code;  // Edit5, hidden: the same
};

// All five empty: there is nothing to search and the result is closed.
bool SearchBoxesEmpty(const ProductSearchBoxes &boxes);

struct ProductHit {
    QString code;     // pro_no
    QString name;     // pro_name
    qint64 rowId = 0; // where the next page starts
};

// How many products a page of the search holds as the grid reads it.
constexpr int ProductSearchPageRows = 200;

// The products meeting the three conditions (AND), in the order of the product table (its rowid). An
// empty box matches every row whose column is not null. One page is up to limit products after the hit
// whose rowId is afterRowId (0: from the first product); a page shorter than limit is the last. Each page
// is one statement over a rowid range, finished before it returns, so the first page of a search that
// matches every product is as quick as one that matches a few, and no read lock stays on the file.
// Nothing on a read error (*error tells).
std::optional<std::vector<ProductHit>> SearchProductPage(const QSqlDatabase &db, const ProductSearchBoxes &boxes,
                                                         qint64 afterRowId, int limit, QString *error = nullptr);
// The whole result, page after page.
std::optional<std::vector<ProductHit>> SearchProducts(const QSqlDatabase &db, const ProductSearchBoxes &boxes,
                                                      QString *error = nullptr);

// The pick lists behind the "?" buttons: 1 brands, 2 types (of the brand typed), 3 uses (of the brand
// and type typed), 4 names, 5 codes.
enum class ProductPickList { Brand = 1, Type = 2, Use = 3, Name = 4, Code = 5 };
std::optional<QStringList> ReadProductPickList(const QSqlDatabase &db, ProductPickList list,
                                               const ProductSearchBoxes &boxes, QString *error = nullptr);

// One product by its exact code, for the barcode box: code, name and sale price as text; all empty when
// no product has the code.
struct ProductPriceText {
    QString code;
    QString name;
    QString price;
};
std::optional<ProductPriceText> LookUpProductPrice(const QSqlDatabase &db, const QString &code,
                                                   QString *error = nullptr);
// The message the barcode box shows for it.
QString ProductPriceMessage(const ProductPriceText &product);
