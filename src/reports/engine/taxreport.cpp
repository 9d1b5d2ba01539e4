#include "reports/engine/taxreport.h"

namespace {

// The document kind, the fifth character of the number: purchase with VAT, sale with VAT.
QString documentKind(TaxKind kind) {
    return kind == TaxKind::Input ? QStringLiteral("4") : QStringLiteral("2");
}

} // namespace

QString TaxHeaderTable(TaxKind kind) {
    return kind == TaxKind::Input ? QStringLiteral("order0") : QStringLiteral("invoice");
}

QString TaxPartyTable(TaxKind kind) {
    return kind == TaxKind::Input ? QStringLiteral("supply") : QStringLiteral("customer");
}

bool BuildTaxReport(const QSqlDatabase &db, const TaxReportParams &params, TaxReportResult *out, QString *error) {
    const QString head = TaxHeaderTable(params.kind), party = TaxPartyTable(params.kind);
    // The party's branch and tax id are those of its first row, as a lookup by code finds them.
    QString sql =
        QStringLiteral("select (select a.cust_attn from %2 a where a.cust_no = h.cust_no order by a.rowid limit 1), "
                       "(select a.cust_card from %2 a where a.cust_no = h.cust_no order by a.rowid limit 1), "
                       "h.tax, h.inv_date, h.inv_no, h.ref_order, h.cust_no, h.total, h.tax, p.cust_name, p.cust_card "
                       "from %1 h, %2 p where h.cust_no = p.cust_no "
                       "and substr(h.inv_date,7,4) = ? and substr(h.inv_date,4,2) = ? and substr(h.inv_no,5,1) = ?")
            .arg(head, party);
    QVariantList binds{params.year, params.month, documentKind(params.kind)};
    if (params.year.size() == 4 && params.month.size() == 2) {
        // The same month as a range of the date key, which the header's date index serves; every date the
        // conditions above accept lies in it.
        const QString month = params.year + params.month;
        sql += QStringLiteral(" and %1 between ? and ?").arg(DateKeySql(QStringLiteral("h.inv_date")));
        binds << month << QString(month).append(QString::fromUcs4(U"\U0010FFFF\U0010FFFF\U0010FFFF"));
    }
    if (!params.office.isEmpty()) {
        sql += QStringLiteral(" and h.of_no = ?");
        binds << params.office;
    }
    sql += QStringLiteral(" order by h.inv_no, h.rowid, p.rowid");

    static const QStringList fields{
        QStringLiteral("mcust_attn"), QStringLiteral("mcust_card"), QStringLiteral("mtax"),
        QStringLiteral("INV_DATE"),   QStringLiteral("INV_NO"),     QStringLiteral("REF_ORDER"),
        QStringLiteral("CUST_NO"),    QStringLiteral("TOTAL"),      QStringLiteral("TAX"),
        QStringLiteral("CUST_NAME"),  QStringLiteral("CUST_CARD")};
    TaxReportResult r;
    if (!ReadDataTable(db, sql, binds, &r.rows, error, fields))
        return false;
    ReportSum value, vat;
    const int mtax = r.rows.column(QStringLiteral("mtax")), total = r.rows.column(QStringLiteral("TOTAL"));
    for (QVariantList &row : r.rows.rows) {
        const Money tax = Money::fromVariant(row.at(mtax));
        row[mtax] = tax.round2().toDouble();
        value.add(row.at(total));
        vat.add(tax);
    }
    r.valueTotal = value.total();
    r.vatTotal = vat.total();
    r.grandTotal = r.vatTotal + r.valueTotal;
    if (!r.grandTotal.isValid()) {
        if (error)
            *error = ReportTotalTooLargeText(params.language);
        return false;
    }
    *out = std::move(r);
    return true;
}
