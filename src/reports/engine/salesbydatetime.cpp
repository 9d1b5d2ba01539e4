#include "reports/engine/salesbydatetime.h"

#include "reports/engine/sortedlisting.h"

#include <optional>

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
constexpr int kLinePriceAt = 23; // invoice1.price
constexpr int kLineTotalAt = 26; // invoice1.total
constexpr int kCalculated = 5;
// The columns the calculated fields are made from: quantity, unit price, price, VAT and the line's total.
constexpr int kCalculatedFrom[] = {19, 21, kLinePriceAt, 25, kLineTotalAt};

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
    const bool priced = !page.isNull(kLinePriceAt);
    const Money price = page.money(kLinePriceAt);
    LineVatSplit split = SplitLineVat(price, page.money(25), haveVat, typeVat);
    // With prices that hold their VAT the amount with VAT is what the line was sold for, its stored total:
    // a line written while the VAT went on top of its price holds more than its price.
    if (haveVat == QLatin1String("1") && typeVat == QLatin1String("1") && !page.isNull(kLineTotalAt))
        split.withVat = page.money(kLineTotalAt).round2();
    row << MoneyValue((qty * unit).round2()) << MoneyValue(split.beforeVat) << MoneyValue(split.vat) << QVariant()
        << MoneyValue(split.withVat);
    // The line's amount as its bill counted it: a line stored by an earlier build may hold four decimals.
    for (int c = 0; c < kReadColumns; ++c)
        row << (c == kLinePriceAt && priced ? MoneyValue(price.round2()) : page.value(c));
    return row;
}

// The sums of the listed lines: their prices as the grid shows them, and the VAT the lines carry.
struct Summing {
    explicit Summing(const SalesByDateTimeParams &p, int priceAt)
        : vatShop(p.haveVat == QLatin1String("1")), priceAt(priceAt) {}

    const bool vatShop;
    const int priceAt; // price, then tax
    ReportSum amount, vat;

    void add(const RowScan &scan) {
        amount.add(scan.money(priceAt));
        if (vatShop)
            vat.add(scan.money(priceAt + 1));
    }
};

// The bill discounts of the range: every header of the range, by the header's own office, VAT kind and
// party, each header once, whether or not its lines are listed. The product kind has no party on the
// header: a chosen product narrows to the headers that hold a line of it.
bool sumDiscounts(const QSqlDatabase &db, const SalesByDateTimeParams &p, ReportSum *discount, QString *error) {
    const QString headerKey = DateKeySql(QStringLiteral("invoice.inv_date"));
    const QString lowDay = DateKeyOf(p.beginDate), highDay = DateKeyOf(p.endDate);
    QString sql = QStringLiteral("select invoice.discount from invoice where ") + headerKey +
                  QStringLiteral(" between ? and ? and ") + headerKey +
                  QStringLiteral("||invoice.inv_time between ? and ?");
    QVariantList binds{lowDay, highDay, lowDay + p.beginTime, highDay + p.endTime};
    if (!p.office.isEmpty()) {
        sql += QStringLiteral(" and invoice.of_no = ?");
        binds << p.office;
    }
    if (p.haveVat == QLatin1String("0") || p.haveVat == QLatin1String("1")) {
        sql += QStringLiteral(" and substr(invoice.inv_no,5,1) = ?");
        binds << (p.haveVat == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("2"));
    }
    const QString party = partyColumn(p.kind, p.by);
    const bool product = p.kind == SalesSearchKind::Product;
    const QString lineOfTheBill = QStringLiteral(" and exists (select 1 from invoice1 where invoice1.inv_no ="
                                                 " invoice.inv_no and ");
    switch (p.by) {
    case SalesSearchBy::Code:
        sql += (product ? lineOfTheBill : QStringLiteral(" and ")) + party + QStringLiteral(" = ?") +
               (product ? QStringLiteral(")") : QString());
        binds << p.filterText;
        break;
    case SalesSearchBy::Name:
        sql += (product ? lineOfTheBill : QStringLiteral(" and ")) + party + QStringLiteral(" like ?") +
               (product ? QStringLiteral(")") : QString());
        binds << p.filterText + QLatin1Char('%');
        break;
    case SalesSearchBy::All:
        if (!product) {
            sql += QStringLiteral(" and ") + party + QStringLiteral(" <> ?");
            binds << kMatchAll;
        }
        break;
    }
    RowScan d(db, sql, binds);
    while (d.next())
        discount->add(d.money(0));
    if (!d.ok()) {
        *error = d.error();
        return false;
    }
    return true;
}

// The columns read that the fields come from, in their order (a calculated field needs its own); every
// column (an empty list) when the fields take them all or name none of them. Field names are matched as a
// print's are, in any case.
QList<int> carriedColumnsOf(const QStringList &carried) {
    const QStringList fields = SalesByDateTimeFields();
    QList<bool> wanted(kReadColumns, false);
    for (const QString &name : carried) {
        for (int f = 0; f < int(fields.size()); ++f) {
            if (fields.at(f).compare(name.trimmed(), Qt::CaseInsensitive) != 0)
                continue;
            if (f < kCalculated) {
                for (int c : kCalculatedFrom)
                    wanted[c] = true;
            } else {
                wanted[f - kCalculated] = true;
            }
        }
    }
    QList<int> columns;
    for (int c = 0; c < kReadColumns; ++c) {
        if (wanted.at(c))
            columns << c;
    }
    return columns.size() == kReadColumns ? QList<int>() : columns;
}

// The widest of the fields a grid shows as amounts, quantities, dates and codes, kept as the pass reads
// each line from columns it reads after the sums. A bill's own columns are the same on all its lines, which
// the pass meets one after another: they are kept once a bill.
class Widest {
public:
    static constexpr const char *kSql = ", invoice.inv_no, invoice.inv_date, invoice.inv_time, invoice.cust_no,"
                                        " invoice.sale_no, invoice1.pro_no, invoice1.pro_qty, invoice1.unit_price,"
                                        " invoice1.discount, invoice1.total";

    Widest(const SalesByDateTimeParams &p, int from)
        : from_(from), vatShop_(p.haveVat == QLatin1String("1")),
          pricesHoldVat_(vatShop_ && p.typeVat == QLatin1String("1")),
          kept_(std::make_shared<ListingWidest>(
              QStringList{QStringLiteral("INV_NO"), QStringLiteral("INV_DATE"), QStringLiteral("INV_TIME"),
                          QStringLiteral("CUST_NO"), QStringLiteral("SALE_NO"), QStringLiteral("PRO_NO"),
                          QStringLiteral("PRO_QTY"), QStringLiteral("UNIT_PRICE"), QStringLiteral("DISCOUNT_1"),
                          QStringLiteral("PRICE"), QStringLiteral("tt_price"), QStringLiteral("total_price"),
                          QStringLiteral("total_rate_vat"), QStringLiteral("total_all")})) {}

    std::shared_ptr<const ListingWidest> kept() const { return kept_; }

    // The line's price and VAT stand at priceAt, its header's rowid at 1.
    void add(const RowScan &scan, int priceAt) {
        ListingWidest &w = *kept_;
        const std::int64_t header = scan.int64(1);
        if (header != lastHeader_) {
            lastHeader_ = header;
            for (int t = 0; t < 5; ++t)
                w.addText(t, scan.utf8(from_ + t));
        }
        w.addText(5, scan.utf8(from_ + 5));
        const Money qty = scan.money(from_ + 6), unit = scan.money(from_ + 7), price = scan.money(priceAt);
        w.addNumber(6, qty);
        w.addNumber(7, unit);
        w.addNumber(8, scan.money(from_ + 8));
        w.addNumber(9, price);
        w.addNumber(10, qty * unit);
        // As the row shows them (rowOf).
        LineVatSplit split = SplitLineVat(price, scan.money(priceAt + 1), vatShop_, pricesHoldVat_);
        if (pricesHoldVat_ && !scan.isNull(from_ + 9))
            split.withVat = scan.money(from_ + 9);
        w.addNumber(11, split.beforeVat);
        w.addNumber(12, split.vat);
        w.addNumber(13, split.withVat);
    }

private:
    const int from_;
    const bool vatShop_, pricesHoldVat_;
    std::shared_ptr<ListingWidest> kept_;
    std::int64_t lastHeader_ = -1;
};

} // namespace

SalesByDateTimeListing OpenSalesByDateTime(const QSqlDatabase &db, const SalesByDateTimeParams &p) {
    SalesByDateTimeListing r;
    // Lines of equal keys keep the order they were written in (the listing breaks ties by the line's rowid,
    // its auto), the order they were rung up.
    const QStringList keys{orderColumn(p.order)};
    SortedListingPlan plan;
    plan.db = db;
    plan.language = p.language;
    plan.keyCount = int(keys.size());
    for (const QString &k : keys)
        plan.headerKeys << k.startsWith(QLatin1String("invoice."));
    const QString lines = linesOfTheRange(p, &plan.scanBinds);
    // A print or an export has the pass carry what a row prints: a listing in name order meets its lines all
    // over the file, and reading each of them back by its rowid would spend its time seeking. It carries the
    // columns its fields come from and no more: a print draws a third of them, and every column read, sorted,
    // spilled and read back again costs it. The screen reads a page of rows at a time by their rowids and
    // needs no more of the pass than the keys and the sums.
    QString carriedSql;
    if (!p.carried.isEmpty()) {
        plan.carriedFrom = 2 + plan.keyCount + 2;
        plan.carriedColumns = carriedColumnsOf(p.carried);
        if (plan.carriedColumns.isEmpty()) {
            carriedSql = QStringLiteral(", ") + QLatin1String(kSelect);
        } else {
            const QStringList all = QString::fromLatin1(kSelect).split(QLatin1Char(','));
            for (int c : std::as_const(plan.carriedColumns))
                carriedSql += QStringLiteral(", ") + all.at(c).trimmed();
        }
    }
    // The screen sizes its columns by the widest values of the whole listing, kept by the pass; a print or
    // an export sizes nothing.
    std::optional<Widest> widest;
    if (p.carried.isEmpty())
        widest.emplace(p, 2 + plan.keyCount + 2);
    plan.scanSql = QStringLiteral("select invoice1.rowid, invoice.rowid, ") + keys.join(QStringLiteral(", ")) +
                   QStringLiteral(", invoice1.price, invoice1.tax") + carriedSql +
                   (widest ? QLatin1String(Widest::kSql) : QLatin1String()) + lines;
    Summing sums(p, 2 + plan.keyCount);
    plan.addToTotals = [&](const RowScan &scan, QString *) {
        sums.add(scan);
        if (widest)
            widest->add(scan, 2 + plan.keyCount);
        return true;
    };
    if (widest)
        plan.widest = widest->kept();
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
    ReportSum discount;
    if (!sumDiscounts(db, p, &discount, &r.error))
        return r;
    r.listing = std::move(built.listing);
    FinishListedTotals(r, sums.amount, sums.vat, discount,
                       p.haveVat == QLatin1String("1") && p.typeVat == QLatin1String("1"));
    return r;
}

SalesByDateTimeResult RunSalesByDateTime(const QSqlDatabase &db, const SalesByDateTimeParams &p) {
    return ReadWholeReport<SalesByDateTimeResult>(OpenSalesByDateTime(db, p), SalesByDateTimeFields());
}
