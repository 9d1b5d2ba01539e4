#include "reports/engine/lotsnlines.h"

#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

struct Tables {
    QString head;
    QString line;
    QString noVatKind;
    QString vatKind;
};

Tables tablesOf(LotSnKind kind) {
    if (kind == LotSnKind::Purchases)
        return {QStringLiteral("order0"), QStringLiteral("order1"), QStringLiteral("3"), QStringLiteral("4")};
    return {QStringLiteral("invoice"), QStringLiteral("invoice1"), QStringLiteral("1"), QStringLiteral("2")};
}

// The document kind the shop's VAT setting lists; none for a setting of another value.
QString kindOf(const Tables &t, const QString &haveVat) {
    if (haveVat == QLatin1String("0"))
        return t.noVatKind;
    if (haveVat == QLatin1String("1"))
        return t.vatKind;
    return QString();
}

constexpr int kReadColumns = 21;

} // namespace

QStringList LotSnFields() {
    return {QStringLiteral("tt_price"),  QStringLiteral("total_price"),
            QStringLiteral("mvat"),      QStringLiteral("total_rate_vat"),
            QStringLiteral("INV_NO"),    QStringLiteral("INV_DATE"),
            QStringLiteral("REF_ORDER"), QStringLiteral("OF_NO"),
            QStringLiteral("CUST_NAME"), QStringLiteral("CUST_DISC"),
            QStringLiteral("INV_NO_1"),  QStringLiteral("PRO_NO"),
            QStringLiteral("PRO_NAME"),  QStringLiteral("ATTRIB"),
            QStringLiteral("ATTRIB2"),   QStringLiteral("PRO_QTY"),
            QStringLiteral("PRO_UNIT"),  QStringLiteral("UNIT_PRICE"),
            QStringLiteral("DISCOUNT"),  QStringLiteral("PRICE"),
            QStringLiteral("TAX_RATE"),  QStringLiteral("TAX"),
            QStringLiteral("TOTAL"),     QStringLiteral("STK_POST"),
            QStringLiteral("TYPE_PRICE")};
}

LotSnResult RunLotSnReport(const QSqlDatabase &db, const LotSnParams &p) {
    LotSnResult r;
    r.rows.fields = LotSnFields();
    const Tables t = tablesOf(p.kind);
    const QString h = t.head, l = t.line;
    const QString key = DateKeySql(h + QStringLiteral(".inv_date"));
    const QVariantList range{DateKeyOf(p.beginDate), DateKeyOf(p.endDate)};
    const QString kind = kindOf(t, p.haveVat);

    // The headers lead (cross join): with the dates bound the planner cannot see how few headers a range
    // holds and would otherwise walk every line.
    QString sql = QStringLiteral("select %1.inv_no, %1.inv_date, %1.ref_order, %1.of_no, %1.cust_name, %1.cust_disc,"
                                 " %2.inv_no, %2.pro_no, %2.pro_name, %2.attrib, %2.attrib2, %2.pro_qty, %2.pro_unit,"
                                 " %2.unit_price, %2.discount, %2.price, %2.tax_rate, %2.tax, %2.total, %2.stk_post,"
                                 " %2.type_price from %1 cross join %2 on %1.inv_no = %2.inv_no where ")
                      .arg(h, l) +
                  key + QStringLiteral(" between ? and ?");
    QVariantList binds = range;
    if (!p.details.isEmpty()) {
        // A typed "%" or "_" keeps its meaning as a wildcard.
        sql += QStringLiteral(" and %1.attrib2 like ?").arg(l);
        binds << (p.kind == LotSnKind::Purchases ? p.details + QLatin1Char('%')
                                                 : QLatin1Char('%') + p.details + QLatin1Char('%'));
    }
    if (!p.office.isEmpty()) {
        sql += QStringLiteral(" and %1.of_no = ?").arg(l);
        binds << p.office;
    }
    if (!kind.isEmpty()) {
        sql += QStringLiteral(" and substr(%1.inv_no,5,1) = ?").arg(h);
        binds << kind;
    }
    sql += QStringLiteral(" order by %1.inv_no, %2.auto").arg(h, l);

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        r.error = q.lastError().text();
        return r;
    }
    const bool vatShop = p.haveVat == QLatin1String("1");
    ReportSum amount, vat;
    while (q.next()) {
        QVariantList row;
        row.reserve(4 + kReadColumns);
        const Money price = MoneyOf(q.value(15)), tax = vatShop ? MoneyOf(q.value(17)) : Money();
        // The VAT the line carries is taken out of a price that holds it, once.
        const Money beforeVat = (vatShop && p.typeVat == QLatin1String("1")) ? price - tax : price;
        row << MoneyValue(MoneyOf(q.value(11)) * MoneyOf(q.value(13))) << MoneyValue(beforeVat)
            << (vatShop ? MoneyValue(tax.round2()) : QVariant()) << MoneyValue(tax);
        for (int c = 0; c < kReadColumns; ++c)
            row << q.value(c);
        row[4 + 18] = MoneyValue(beforeVat + tax); // TOTAL is the shown net of the line, not the stored total
        amount.add(beforeVat);
        vat.add(tax);
        r.rows.rows.push_back(std::move(row));
    }
    if (q.lastError().type() != QSqlError::NoError) {
        r.error = q.lastError().text();
        r.rows.rows.clear();
        return r;
    }

    QString dsql = QStringLiteral("select discount from %1 where ").arg(h) + key + QStringLiteral(" between ? and ?");
    QVariantList dbinds = range;
    if (!p.office.isEmpty()) {
        dsql += QStringLiteral(" and of_no = ?");
        dbinds << p.office;
    }
    if (!kind.isEmpty()) {
        dsql += QStringLiteral(" and substr(inv_no,5,1) = ?");
        dbinds << kind;
    }
    QSqlQuery d(db);
    d.setForwardOnly(true);
    ReportSum discount;
    if (Exec(d, dsql, dbinds)) {
        while (d.next())
            discount.add(MoneyOf(d.value(0)));
    }
    if (!TakeReadFailure(r, d))
        FinishListedTotals(r, amount, vat, discount);
    return r;
}
