#include "reports/engine/salesbydatetime.h"

#include "reports/engine/sortedlisting.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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

namespace {

// The lines of the range, office, VAT kind and party, headers leading: " from ... where ...".
QString linesOfTheRange(const SalesByDateTimeParams &p, QVariantList *binds) {
    const QString headerKey = DateKeySql(QStringLiteral("invoice.inv_date"));
    const QString lowDay = DateKeyOf(p.beginDate), highDay = DateKeyOf(p.endDate);
    // The headers lead (cross join): with the dates bound the planner cannot see how few headers a range
    // holds and would otherwise walk every line.
    // The day part of the key alone first, so that the header's date index narrows the range; the whole key
    // with the time then decides, as typed.
    QString sql = QStringLiteral(" from invoice cross join invoice1 on invoice.inv_no = invoice1.inv_no where ") +
                  headerKey + QStringLiteral(" between ? and ? and ") + headerKey +
                  QStringLiteral("||invoice.inv_time between ? and ?");
    *binds << lowDay << highDay << lowDay + p.beginTime << highDay + p.endTime;
    if (!p.office.isEmpty()) {
        sql += QStringLiteral(" and invoice1.of_no = ?");
        *binds << p.office;
    }
    if (p.haveVat == QLatin1String("0") || p.haveVat == QLatin1String("1")) {
        sql += QStringLiteral(" and substr(invoice.inv_no,5,1) = ?");
        *binds << (p.haveVat == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("2"));
    }
    const QString party = partyColumn(p.kind, p.by);
    switch (p.by) {
    case SalesSearchBy::Code:
        sql += QStringLiteral(" and ") + party + QStringLiteral(" = ?");
        *binds << p.filterText;
        break;
    case SalesSearchBy::Name:
        sql += QStringLiteral(" and ") + party + QStringLiteral(" like ?");
        *binds << p.filterText + QLatin1Char('%');
        break;
    case SalesSearchBy::All:
        sql += QStringLiteral(" and ") + party + QStringLiteral(" <> ?");
        *binds << kMatchAll;
        break;
    }
    return sql;
}

// The row as the grid and the export show it: the five calculated fields, then the columns read.
QVariantList rowOf(const RowScan &page, const QString &haveVat, const QString &typeVat) {
    QVariantList row;
    row.reserve(kCalculated + kReadColumns);
    const Money qty = page.money(19), unit = page.money(21);
    const LineVatSplit split = SplitLineVat(page.money(23), page.money(25), haveVat, typeVat);
    row << MoneyValue(qty * unit) << MoneyValue(split.beforeVat) << MoneyValue(split.vat) << QVariant()
        << MoneyValue(split.withVat);
    for (int c = 0; c < kReadColumns; ++c)
        row << page.value(c);
    return row;
}

// The sums of the listed lines; each listed bill's discount once.
struct Summing {
    Summing(const SalesByDateTimeParams &p, int priceAt, int billAt)
        : vatShop(p.haveVat == QLatin1String("1")), pricesHoldVat(p.typeVat == QLatin1String("1")), priceAt(priceAt),
          billAt(billAt) {}

    const bool vatShop, pricesHoldVat;
    const int priceAt; // price, tax, the bill's discount
    const int billAt;  // the bill's number
    ReportSum amount, vat;
    // The bill of each run of lines, with its discount. A bill whose lines come in more than one run
    // (its number on two headers) counts once, by the run that came first.
    struct BillRun {
        std::string bill;
        Money discount;
    };
    std::vector<BillRun> runs;
    std::int64_t lastHeader = 0;

    void add(const RowScan &scan) {
        const LineVatSplit split = SplitLineVat(scan.money(priceAt), scan.money(priceAt + 1), vatShop, pricesHoldVat);
        amount.add(split.beforeVat);
        vat.add(split.vat);
        // A bill's lines come together: only a new header's bill is kept, and a header that follows one
        // of the same number continues its run.
        const std::int64_t header = scan.int64(1);
        if (!runs.empty() && header == lastHeader)
            return;
        lastHeader = header;
        const std::string_view bill = scan.utf8(billAt);
        if (!runs.empty() && bill == runs.back().bill)
            return;
        runs.push_back({std::string(bill), scan.money(priceAt + 2)});
    }

    // Each listed bill's discount, once.
    ReportSum discounts() {
        std::stable_sort(runs.begin(), runs.end(), [](const BillRun &a, const BillRun &b) { return a.bill < b.bill; });
        ReportSum discount;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (i == 0 || runs[i].bill != runs[i - 1].bill)
                discount.add(runs[i].discount);
        }
        return discount;
    }
};

} // namespace

SalesByDateTimeListing OpenSalesByDateTime(const QSqlDatabase &db, const SalesByDateTimeParams &p) {
    SalesByDateTimeListing r;
    // Equal keys keep one order on every run: product code, then the bill and its line order.
    QStringList keys{orderColumn(p.order)};
    for (const QString &k : {QStringLiteral("invoice1.pro_no"), QStringLiteral("invoice.inv_no")}) {
        if (!keys.contains(k))
            keys << k;
    }
    SortedListingPlan plan;
    plan.db = db;
    plan.keyCount = int(keys.size());
    for (const QString &k : keys)
        plan.headerKeys << k.startsWith(QLatin1String("invoice."));
    const QString lines = linesOfTheRange(p, &plan.scanBinds);
    plan.scanSql = QStringLiteral("select invoice1.rowid, invoice.rowid, ") + keys.join(QStringLiteral(", ")) +
                   QStringLiteral(", invoice1.price, invoice1.tax, invoice.discount") + lines;
    Summing sums(p, 2 + plan.keyCount, 2 + int(keys.indexOf(QStringLiteral("invoice.inv_no"))));
    plan.addToTotals = [&](const RowScan &scan, QString *) {
        sums.add(scan);
        return true;
    };
    plan.pageSql = QStringLiteral("select ") + QLatin1String(kSelect) +
                   QStringLiteral(", invoice1.rowid, invoice.rowid from invoice1 cross join invoice"
                                  " on invoice.inv_no = invoice1.inv_no where invoice1.rowid in (%1)");
    plan.fields = SalesByDateTimeFields();
    plan.rowOf = [haveVat = p.haveVat, typeVat = p.typeVat](const RowScan &page) {
        return rowOf(page, haveVat, typeVat);
    };
    for (int f = 0; f < kCalculated + kReadColumns; ++f)
        plan.pageColumns << (f < kCalculated ? -1 : f - kCalculated);
    SortedListingBuild built = BuildSortedListing(plan);
    if (!built.ok) {
        r.error = built.error;
        return r;
    }
    r.listing = std::move(built.listing);
    FinishListedTotals(r, sums.amount, sums.vat, sums.discounts());
    return r;
}

SalesByDateTimeResult RunSalesByDateTime(const QSqlDatabase &db, const SalesByDateTimeParams &p) {
    return ReadWholeReport<SalesByDateTimeResult>(OpenSalesByDateTime(db, p), SalesByDateTimeFields());
}
