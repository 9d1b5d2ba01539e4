#pragma once

#include "pos/engine/productlookup.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

// The product list of the sale windows' search page, read a page at a time as the grid shows it: the
// register may hold tens of thousands of products. The list is in code or in name order; products of
// the same code or name stand in the order they were written (rowid).

struct ProductListRow {
    QString code;  // pro_no
    QString name;  // pro_name
    QString brand; // pro_brand
    QString place; // inven_no
};

// How many products the list holds. Nothing on a read error (*error tells).
std::optional<int> CountProductList(const QSqlDatabase &db, QString *error = nullptr);

// Up to count products from place first (0 is the first product) of the list in the given order.
std::optional<std::vector<ProductListRow>> ReadProductListPage(const QSqlDatabase &db, ProductLookupOrder order,
                                                               int first, int count, QString *error = nullptr);

// The place in the list (in the given order) of the first product whose code (column ByCode) or name
// (ByName) begins with text, letter case counting; an empty text finds the first product. -1 when no
// product does.
std::optional<int> LocateInProductList(const QSqlDatabase &db, ProductLookupOrder order, ProductLookupOrder column,
                                       const QString &text, QString *error = nullptr);
