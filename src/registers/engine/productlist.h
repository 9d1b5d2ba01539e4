#pragma once

#include "core/datatable.h"
#include "core/lang.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The product list with stock on hand, the receipt lines (lots) of one product, and the two CSV files
// made from the list: every column of the product table, and code and name for the barcode printer.
// Balances are the trading rules' (trade/stockbalance.h), read in one grouped pass per line table.

// The items of the search choice and of the order choice, in the order the window lists them.
enum class ProductSearchBy { Name, PartOfName, Code, PartOfCode, Group, All };
enum class ProductOrderBy { Name, Code, Group };

// What the list is filtered by: the search item and the typed text, and the order.
struct ProductListFilter {
    ProductSearchBy searchBy = ProductSearchBy::All;
    QString text;
    ProductOrderBy orderBy = ProductOrderBy::Name;
};

// The filter and order lines appended to a select from product, with their values to bind. A part
// of a name is found anywhere in the name, a part of a code at its start; "%" and "_" in the text
// match as LIKE wildcards do.
struct SqlLines {
    QString sql;
    QVariantList binds;
};
SqlLines ProductListFilterLines(const ProductListFilter &filter);

// The list's columns, as the grid and the printed list show them: PRO_NO, PRO_NAME, PRO_BRAND,
// PRO_GROUP, PRO_UNIT, PRO_RORDER, m_pro_total (stock on hand), TYPE_PRICE.
const QStringList &ProductListFields();
// The products of the filter in its order, each with its stock on hand (ProductStockBalance: receipt
// lines minus sale lines of every lot, without the keyed-in pro_total). False when a read fails.
bool OpenProductExportList(const QSqlDatabase &db, const ProductListFilter &filter, DataTable *out,
                           QString *error = nullptr);

// Every receipt line (order1) of the product in the order written, each with the posted balance of
// its lot (LotPostedBalance) as m_pro_total and an empty m_price_in. Two lines of one lot both show
// the whole lot's remainder.
bool OpenProductLots(const QSqlDatabase &db, const QString &proNo, DataTable *out, QString *error = nullptr);

// The header of the product CSV: every column of the product table in its order, upper case, then
// m_pro_total and m_price_in (never filled).
const QStringList &ProductExportFields();
// Writes the product CSV of the filter to fileName through the shared CSV writer, which tells the
// user the outcome. False when nothing was written; a failed read also sets *error.
bool ExportProductList(const QSqlDatabase &db, const ProductListFilter &filter, const QString &fileName,
                       QString *error = nullptr);

// The code-and-name list for the barcode printer: m_pro_total and m_price_in (both always empty),
// PRO_NO, PRO_NAME.
const QStringList &BarcodeExportFields();
bool OpenBarcodeExportList(const QSqlDatabase &db, const ProductListFilter &filter, DataTable *out,
                           QString *error = nullptr);
bool ExportBarcodeList(const QSqlDatabase &db, const ProductListFilter &filter, const QString &fileName,
                       QString *error = nullptr);

// The files of the two exports for a screen language (Thai, English), under the folder CSV of
// the current folder; empty for any other language, which exports nothing.
QString ProductExportFileName(ScreenLanguage language);
QString BarcodeExportFileName(ScreenLanguage language);
