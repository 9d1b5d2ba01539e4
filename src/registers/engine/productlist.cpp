/*
 * Turns a search filter into SQL, reads the matching products and hands them on as a table or a
 * CSV file. Stock is not part of the product query: the lists that show it first fetch all
 * balances into a hash and then look each product up by its code while reading. A failed balance
 * read therefore stops the work before a product is read. The barcode list shares the filter but
 * reads no balances and leaves those two fields empty.
 */
#include "registers/engine/productlist.h"

#include "core/csv.h"
#include "core/database.h"
#include "core/lang.h"
#include "trade/stockbalance.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// These two fields are calculated, not columns of product, so they must be kept out of the text
// that goes to selectList.
const QString OnHand = QStringLiteral("m_pro_total");
const QString PriceIn = QStringLiteral("m_price_in");

// The product columns in the table's order: the CSV's columns stay the same whatever the table
// gains later.
const QStringList &productColumns() {
    // PRO_NO must stay first, because ExportProductList takes the balance key from column 0. The
    // same list makes both the select and the CSV header, so a column added here appears in both
    // at the same place.
    static const QStringList columns = {
        QStringLiteral("PRO_NO"),     QStringLiteral("PRO_NAME"),     QStringLiteral("ATTRIB"),
        QStringLiteral("PRO_BRAND"),  QStringLiteral("PRO_GROUP"),    QStringLiteral("HOW_NO"),
        QStringLiteral("PRO_TYPE"),   QStringLiteral("PRO_FUNCTION"), QStringLiteral("PRO_SEARCH"),
        QStringLiteral("PRO_BPRICE"), QStringLiteral("PRO_SPRICE"),   QStringLiteral("PRO_RPRICE"),
        QStringLiteral("EARN"),       QStringLiteral("FINE"),         QStringLiteral("F_VAT"),
        QStringLiteral("WARN_TERM"),  QStringLiteral("PRO_TOTAL"),    QStringLiteral("PRO_UNIT"),
        QStringLiteral("PRO_PACK"),   QStringLiteral("PRO_RORDER"),   QStringLiteral("LAST_BUY"),
        QStringLiteral("LAST_SALE"),  QStringLiteral("INVEN_NO"),     QStringLiteral("INV_NO"),
        QStringLiteral("FP"),         QStringLiteral("PRO_SP2"),      QStringLiteral("PRO_SP3"),
        QStringLiteral("PRO_SP4"),    QStringLiteral("PRO_SP5"),      QStringLiteral("CUT_STOCK"),
        QStringLiteral("TAX_RATE"),   QStringLiteral("LOT_DEFAULT"),  QStringLiteral("SCALE1"),
        QStringLiteral("SCALE2"),     QStringLiteral("SCALE3"),       QStringLiteral("SCALE4"),
        QStringLiteral("SCALE5"),     QStringLiteral("PRO_MIX"),      QStringLiteral("SCALE1_MIX"),
        QStringLiteral("SCALE2_MIX"), QStringLiteral("SCALE3_MIX"),   QStringLiteral("SCALE4_MIX"),
        QStringLiteral("SCALE5_MIX"), QStringLiteral("PRICE1_MIX"),   QStringLiteral("PRICE2_MIX"),
        QStringLiteral("PRICE3_MIX"), QStringLiteral("PRICE4_MIX"),   QStringLiteral("PRICE5_MIX"),
        QStringLiteral("TYPE_PRICE")};
    return columns;
}

QString selectList(const QStringList &columns) {
    // The names go into the SQL as they are, without quoting or binding, so only fixed column
    // names belong here, never typed text.
    return columns.join(QStringLiteral(", ")).toLower();
}

// A product without lines has no grouped sum and stands at 0.
double onHand(const QHash<QString, Money> &balances, const QVariant &code) {
    // QHash::value gives a default Money for a missing code, which is how a product without
    // receipts or sales gets its 0.
    return balances.value(code.toString()).toDouble();
}

// The result is false in every case, so that a caller can record the reason and leave in one
// return statement.
bool failed(const QSqlQuery &q, QString *error) {
    if (error)
        *error = DatabaseErrorReason(q.lastError());
    return false;
}

// A balance that cannot be read is not shown as an empty stock: the list or file is not made at all.
bool balancesFailed(const QSqlDatabase &db, QString *error) {
    // An error met by a query is kept in that query and need not show on the connection. When the
    // connection has none to report, a general text in the screen language takes its place, so
    // that the user still gets a reason.
    if (error)
        *error = db.lastError().type() == QSqlError::NoError
                     ? tri(QStringLiteral("อ่านยอดคงเหลือไม่ได้"), QStringLiteral("stock balances cannot be read"),
                           QStringLiteral("ອ່ານຍອດຄົງເຫຼືອບໍ່ໄດ້"))
                     : DatabaseErrorReason(db.lastError());
    return false;
}

} // namespace

SqlLines ProductListFilterLines(const ProductListFilter &filter) {
    SqlLines lines;
    const QString &t = filter.text;
    // Each fragment starts with a space because callers append it directly to "from product". A
    // case that adds a placeholder also sets its one value, and typed text reaches the database
    // only through binds.
    switch (filter.searchBy) {
    case ProductSearchBy::Name:
        lines = {QStringLiteral(" where pro_name = ?"), {t}};
        break;
    case ProductSearchBy::PartOfName:
        // "bolt" is bound as "%bolt%". An empty text becomes "%%" and so finds every product that
        // has a name value, while the exact search by Name with an empty text finds only empty
        // names.
        lines = {QStringLiteral(" where pro_name like ?"), {QLatin1Char('%') + t + QLatin1Char('%')}};
        break;
    case ProductSearchBy::Code:
        lines = {QStringLiteral(" where pro_no = ?"), {t}};
        break;
    case ProductSearchBy::PartOfCode:
        lines = {QStringLiteral(" where pro_no like ?"), {t + QLatin1Char('%')}};
        break;
    case ProductSearchBy::Group:
        lines = {QStringLiteral(" where pro_group = ?"), {t}};
        break;
    case ProductSearchBy::All:
        // No where line and no binds: the order line then follows "from product" directly.
        break;
    }
    // rowid last, so that rows of one name or group always come in the order they were entered.
    switch (filter.orderBy) {
    case ProductOrderBy::Name:
        lines.sql += QStringLiteral(" order by pro_name, rowid");
        break;
    case ProductOrderBy::Code:
        lines.sql += QStringLiteral(" order by pro_no, rowid");
        break;
    case ProductOrderBy::Group:
        lines.sql += QStringLiteral(" order by pro_group, rowid");
        break;
    }
    return lines;
}

const QStringList &ProductListFields() {
    static const QStringList fields = {QStringLiteral("PRO_NO"),
                                       QStringLiteral("PRO_NAME"),
                                       QStringLiteral("PRO_BRAND"),
                                       QStringLiteral("PRO_GROUP"),
                                       QStringLiteral("PRO_UNIT"),
                                       QStringLiteral("PRO_RORDER"),
                                       OnHand,
                                       QStringLiteral("TYPE_PRICE")};
    return fields;
}

bool OpenProductExportList(const QSqlDatabase &db, const ProductListFilter &filter, DataTable *out, QString *error) {
    *out = DataTable();
    // Read before the products, so that a failure here leaves the emptied table and no half-filled
    // rows.
    const std::optional<QHash<QString, Money>> balances = ProductStockBalances(db);
    if (!balances)
        return balancesFailed(db, error);
    const SqlLines lines = ProductListFilterLines(filter);
    QStringList columns = ProductListFields();
    // With the present fields this is 6. The field is taken out for the select, since product has
    // no such column, and its old position is remembered for putting the value back into each row.
    const int onHandAt = int(columns.indexOf(OnHand));
    columns.removeAt(onHandAt);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select ") + selectList(columns) + QStringLiteral(" from product") + lines.sql,
              lines.binds))
        return failed(q, error);
    const QHash<QString, Money> &sums = *balances;
    const int n = int(columns.size());
    while (q.next()) {
        QVariantList row;
        row.reserve(n + 1);
        for (int c = 0; c < n; ++c) {
            // The balance goes in just before the column that now has its index: after PRO_RORDER
            // at 5, the balance lands at 6 and TYPE_PRICE moves to 7. This works only while
            // m_pro_total is not the last field, because c stops at n - 1, and while PRO_NO is
            // column 0.
            if (c == onHandAt)
                row << onHand(sums, q.value(0));
            row << q.value(c);
        }
        out->rows << std::move(row);
    }
    // next() returns false both at the end and on an error, so the error is checked before the
    // rows count as complete. Rows already read are dropped, since a shortened list would look
    // like a full one.
    if (q.lastError().type() != QSqlError::NoError) {
        *out = DataTable();
        return failed(q, error);
    }
    out->fields = ProductListFields();
    return true;
}

bool OpenProductLots(const QSqlDatabase &db, const QString &proNo, DataTable *out, QString *error) {
    if (!ReadDataTable(db, QStringLiteral("select * from order1 where pro_no = ? order by \"auto\""), {proNo}, out,
                       error))
        return false;
    // The balances are keyed by lot here, not by product code as in the other lists, so the lookup
    // below uses the attrib column.
    const std::optional<QHash<QString, Money>> balances = LotPostedBalances(db, proNo);
    if (!balances) {
        *out = DataTable();
        return balancesFailed(db, error);
    }
    const int lot = out->column(QStringLiteral("attrib"));
    out->addField(OnHand, 0.0);
    out->addField(PriceIn);
    // The two new fields stand at the end, so the balance is second from last: 20 columns of
    // order1 become 22 and the balance is at index 20. Adding another field after them means
    // changing this 2.
    const int at = int(out->fields.size()) - 2;
    for (QVariantList &row : out->rows)
        row[at] = balances->value(row.at(lot).toString()).toDouble();
    return true;
}

const QStringList &ProductExportFields() {
    // The order must match the rows built in ExportProductList: the table's columns, the balance,
    // then the unfilled m_price_in.
    static const QStringList fields = productColumns() + QStringList{OnHand, PriceIn};
    return fields;
}

bool ExportProductList(const QSqlDatabase &db, const ProductListFilter &filter, const QString &fileName,
                       QString *error) {
    const std::optional<QHash<QString, Money>> balances = ProductStockBalances(db);
    if (!balances)
        return balancesFailed(db, error);
    const SqlLines lines = ProductListFilterLines(filter);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select ") + selectList(productColumns()) + QStringLiteral(" from product") + lines.sql,
              lines.binds))
        return failed(q, error);
    const QHash<QString, Money> &sums = *balances;
    const int n = int(productColumns().size());
    // A read that stops part way (a damaged or busy file) must not leave a shortened list that passes for
    // the whole one: nothing is written and the reason goes back to the caller.
    const bool written = ExportDataSetToFile(fileName, ProductExportFields(), [&](QVariantList &row) {
        // The writer is told apart a finished read and a broken one. Reporting End for both would
        // let it complete a file that lacks the remaining products.
        if (!q.next())
            return q.lastError().type() == QSqlError::NoError ? CsvNext::End : CsvNext::Failed;
        row.reserve(n + 2);
        for (int c = 0; c < n; ++c)
            row << q.value(c);
        // The empty QVariant holds the place of m_price_in, so that each row has as many values as
        // the header.
        row << onHand(sums, q.value(0)) << QVariant();
        return CsvNext::Row;
    });
    // The query outlives the writer's callback, so its error can still be asked for here. When the
    // read went well but writing did not, false is returned and *error is left as it was.
    if (!written && q.lastError().type() != QSqlError::NoError)
        return failed(q, error);
    return written;
}

const QStringList &BarcodeExportFields() {
    // Here the two calculated fields come first, unlike in the product CSV. The rows in
    // OpenBarcodeExportList are built by position to match.
    static const QStringList fields = {OnHand, PriceIn, QStringLiteral("PRO_NO"), QStringLiteral("PRO_NAME")};
    return fields;
}

bool OpenBarcodeExportList(const QSqlDatabase &db, const ProductListFilter &filter, DataTable *out, QString *error) {
    const SqlLines lines = ProductListFilterLines(filter);
    // Reading into a table of its own keeps the two-column result apart from the four-column
    // layout that the caller receives.
    DataTable read;
    if (!ReadDataTable(db, QStringLiteral("select pro_no, pro_name from product") + lines.sql, lines.binds, &read,
                       error)) {
        *out = DataTable();
        return false;
    }
    out->fields = BarcodeExportFields();
    out->rows.clear();
    out->rows.reserve(read.rows.size());
    for (const QVariantList &r : read.rows)
        out->rows << QVariantList{QVariant(), QVariant(), r.at(0), r.at(1)};
    return true;
}

bool ExportBarcodeList(const QSqlDatabase &db, const ProductListFilter &filter, const QString &fileName,
                       QString *error) {
    DataTable list;
    if (!OpenBarcodeExportList(db, filter, &list, error))
        return false;
    int next = 0;
    // All rows are in memory by now, so the callback has only two answers: true for a row, false
    // for the end.
    return ExportDataSetToFile(fileName, list.fields, [&](QVariantList &row) {
        if (next >= list.rowCount())
            return false;
        row = list.rows.at(next++);
        return true;
    });
}

QString ProductExportFileName(ScreenLanguage language) {
    // The path is relative, so the file lands under whatever folder is current when the export
    // runs. A caller must treat the empty name as no export.
    if (language == ScreenLanguage::Thai)
        return QStringLiteral("CSV/รายการทะเบียนสินค้า.csv");
    if (language == ScreenLanguage::English)
        return QStringLiteral("CSV/Report_Product.csv");
    return QString();
}

QString BarcodeExportFileName(ScreenLanguage language) {
    if (language == ScreenLanguage::Thai)
        return QStringLiteral("CSV/พิมพ์บาร์โค๊ด.csv");
    if (language == ScreenLanguage::English)
        return QStringLiteral("CSV/Report_Barcode.csv");
    return QString();
}
