#include "reports/engine/salesbydatetime.h"

#include "core/database.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Search by all keeps every line whose code is any other text than this one (and leaves out a NULL code).
const QString kMatchAll = QStringLiteral("q4er89123");

QString partyColumn(SalesSearchKind kind, SalesSearchBy by) {
    const bool name = by == SalesSearchBy::Name;
    switch (kind) {
    case SalesSearchKind::Staff:
        return name ? QStringLiteral("invoice.sale_name") : QStringLiteral("invoice.sale_no");
    case SalesSearchKind::Customer:
        return name ? QStringLiteral("invoice.cust_name") : QStringLiteral("invoice.cust_no");
    case SalesSearchKind::Product:
        break;
    }
    return name ? QStringLiteral("invoice1.pro_name") : QStringLiteral("invoice1.pro_no");
}

QString orderColumn(int order) {
    static const char *const columns[] = {"invoice.inv_no",  "invoice.inv_date", "invoice.inv_time", "invoice.sale_no",
                                          "invoice.cust_no", "invoice1.pro_no",  "invoice1.pro_name"};
    return QString::fromLatin1(columns[(order >= 0 && order <= 6) ? order : 6]);
}

// The columns read, in the order of the export after its five calculated fields.
const char *const kSelect = "invoice.inv_no, invoice.inv_date, invoice.inv_time, invoice.ref_order, invoice.of_no,"
                            " invoice.cust_no, invoice.cust_name, invoice.sale_no, invoice.sale_name,"
                            " invoice.cust_disc, invoice.total, invoice.discount, invoice.tax, invoice.sum_total,"
                            " invoice1.inv_no, invoice1.pro_no, invoice1.pro_name, invoice1.attrib, invoice1.attrib2,"
                            " invoice1.pro_qty, invoice1.pro_unit, invoice1.unit_price, invoice1.discount,"
                            " invoice1.price, invoice1.tax_rate, invoice1.tax, invoice1.total, invoice1.stk_post,"
                            " invoice1.type_price";
constexpr int kReadColumns = 29;
constexpr int kCalculated = 5;

} // namespace

QStringList SalesByDateTimeFields() {
    return {QStringLiteral("tt_price"),   QStringLiteral("total_price"), QStringLiteral("total_rate_vat"),
            QStringLiteral("commission"), QStringLiteral("total_all"),   QStringLiteral("INV_NO"),
            QStringLiteral("INV_DATE"),   QStringLiteral("INV_TIME"),    QStringLiteral("REF_ORDER"),
            QStringLiteral("OF_NO"),      QStringLiteral("CUST_NO"),     QStringLiteral("CUST_NAME"),
            QStringLiteral("SALE_NO"),    QStringLiteral("SALE_NAME"),   QStringLiteral("CUST_DISC"),
            QStringLiteral("TOTAL"),      QStringLiteral("DISCOUNT"),    QStringLiteral("TAX"),
            QStringLiteral("SUM_TOTAL"),  QStringLiteral("INV_NO_1"),    QStringLiteral("PRO_NO"),
            QStringLiteral("PRO_NAME"),   QStringLiteral("ATTRIB"),      QStringLiteral("ATTRIB2"),
            QStringLiteral("PRO_QTY"),    QStringLiteral("PRO_UNIT"),    QStringLiteral("UNIT_PRICE"),
            QStringLiteral("DISCOUNT_1"), QStringLiteral("PRICE"),       QStringLiteral("TAX_RATE"),
            QStringLiteral("TAX_1"),      QStringLiteral("TOTAL_1"),     QStringLiteral("STK_POST"),
            QStringLiteral("TYPE_PRICE")};
}

SalesByDateTimeResult RunSalesByDateTime(const QSqlDatabase &db, const SalesByDateTimeParams &p) {
    SalesByDateTimeResult r;
    r.rows.fields = SalesByDateTimeFields();

    const QString headerKey = DateKeySql(QStringLiteral("invoice.inv_date"));
    const QString lowDay = DateKeyOf(p.beginDate), highDay = DateKeyOf(p.endDate);
    // The headers lead (cross join): with the dates bound the planner cannot see how few headers a range
    // holds and would otherwise walk every line.
    // The day part of the key alone first, so that the header's date index narrows the range; the whole key
    // with the time then decides, as typed.
    QString sql = QStringLiteral("select ") + QLatin1String(kSelect) +
                  QStringLiteral(" from invoice cross join invoice1 on invoice.inv_no = invoice1.inv_no where ") +
                  headerKey + QStringLiteral(" between ? and ? and ") + headerKey +
                  QStringLiteral("||invoice.inv_time between ? and ?");
    QVariantList binds{lowDay, highDay, lowDay + p.beginTime, highDay + p.endTime};
    if (!p.office.isEmpty()) {
        sql += QStringLiteral(" and invoice1.of_no = ?");
        binds << p.office;
    }
    if (p.haveVat == QLatin1String("0") || p.haveVat == QLatin1String("1")) {
        sql += QStringLiteral(" and substr(invoice.inv_no,5,1) = ?");
        binds << (p.haveVat == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("2"));
    }
    const QString party = partyColumn(p.kind, p.by);
    switch (p.by) {
    case SalesSearchBy::Code:
        sql += QStringLiteral(" and ") + party + QStringLiteral(" = ?");
        binds << p.filterText;
        break;
    case SalesSearchBy::Name:
        sql += QStringLiteral(" and ") + party + QStringLiteral(" like ?");
        binds << p.filterText + QLatin1Char('%');
        break;
    case SalesSearchBy::All:
        sql += QStringLiteral(" and ") + party + QStringLiteral(" <> ?");
        binds << kMatchAll;
        break;
    }
    // Equal keys keep one order on every run: product code, then the bill and its line order.
    sql += QStringLiteral(" order by ") + orderColumn(p.order) +
           QStringLiteral(", invoice1.pro_no, invoice.inv_no, invoice1.auto");

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        r.error = q.lastError().text();
        return r;
    }
    ReportSum amount, vat, discount;
    QSet<QString> bills;
    while (q.next()) {
        QVariantList row;
        row.reserve(kCalculated + kReadColumns);
        const Money qty = MoneyOf(q.value(19)), unit = MoneyOf(q.value(21));
        const LineVatSplit split = SplitLineVat(MoneyOf(q.value(23)), MoneyOf(q.value(25)), p.haveVat, p.typeVat);
        row << MoneyValue(qty * unit) << MoneyValue(split.beforeVat) << MoneyValue(split.vat) << QVariant()
            << MoneyValue(split.withVat);
        for (int c = 0; c < kReadColumns; ++c)
            row << q.value(c);
        amount.add(split.beforeVat);
        vat.add(split.vat);
        const QString bill = q.value(0).toString();
        if (!bills.contains(bill)) {
            bills.insert(bill);
            discount.add(MoneyOf(q.value(11)));
        }
        r.rows.rows.push_back(std::move(row));
    }
    if (!TakeReadFailure(r, q))
        FinishListedTotals(r, amount, vat, discount);
    return r;
}
