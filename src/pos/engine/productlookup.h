#pragma once

#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

// The product lookup of the sale windows: every product with its default lot and the posted stock of
// that lot, held in memory so that each keystroke of the search box moves the list without a query.

struct ProductLookupRow {
    QString code;    // pro_no
    QString name;    // pro_name
    QString lot;     // lot_default
    Money postedQty; // purchases minus sales of the default lot (LotPostedBalance), without pro_total
};

enum class ProductLookupOrder { ByCode, ByName };

// Every product in the given order, each with its posted balance, read in one statement over the line
// indexes (not two queries per row). Nothing on a read error (*error tells).
std::optional<std::vector<ProductLookupRow>> LoadProductLookup(const QSqlDatabase &db, ProductLookupOrder order,
                                                               QString *error = nullptr);

// The first row whose code (ByCode) or name (ByName) begins with text, letter case counting; -1 when
// none does or text is empty, so that the list then stays where it is.
int LocateProductRow(const std::vector<ProductLookupRow> &rows, ProductLookupOrder column, const QString &text);

// The picture file of a product, "picture/" + code + ".jpg" under the current folder; empty for a code
// that cannot name a file of that folder (a path, or nothing).
QString ProductPictureFile(const QString &code);

// The favourites note of one customer (customer.cust_favorite) and the customer's name; both empty
// when no customer has the code. Nothing on a read error.
struct CustomerFavourite {
    QString name;
    QString note;
};
std::optional<CustomerFavourite> ReadCustomerFavourite(const QSqlDatabase &db, const QString &custNo,
                                                       QString *error = nullptr);
