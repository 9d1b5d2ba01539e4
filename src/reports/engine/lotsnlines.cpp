#include "reports/engine/lotsnlines.h"

#include "reports/engine/sortedlisting.h"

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
constexpr int kTotalAt = 18; // the line's total among the columns read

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

namespace {

// The columns read, in the order of the export after its four calculated fields.
QString readColumns(const Tables &t) {
    return QStringLiteral("%1.inv_no, %1.inv_date, %1.ref_order, %1.of_no, %1.cust_name, %1.cust_disc,"
                          " %2.inv_no, %2.pro_no, %2.pro_name, %2.attrib, %2.attrib2, %2.pro_qty, %2.pro_unit,"
                          " %2.unit_price, %2.discount, %2.price, %2.tax_rate, %2.tax, %2.total, %2.stk_post,"
                          " %2.type_price")
        .arg(t.head, t.line);
}

// The line's amount (its price) and the VAT it carries, by the shop's settings, each to satang as the
// document counted it: a line stored by an earlier build may hold four decimals.
struct LineAmounts {
    Money price;
    Money tax;
    bool vatInPrice; // the price holds the VAT already
    // The line's net: the VAT comes on top of a price without it, and never a second time.
    Money net() const { return vatInPrice ? price : price + tax; }
};
LineAmounts amountsOf(const RowScan &scan, int priceAt, int taxAt, const LotSnParams &p) {
    const bool vatShop = p.haveVat == QLatin1String("1");
    return {scan.money(priceAt).round2(), vatShop ? scan.money(taxAt).round2() : Money(),
            vatShop && p.typeVat == QLatin1String("1")};
}

QVariantList rowOf(const RowScan &page, const LotSnParams &p) {
    const bool vatShop = p.haveVat == QLatin1String("1");
    const LineAmounts a = amountsOf(page, 15, 17, p);
    QVariantList row;
    row.reserve(4 + kReadColumns);
    row << MoneyValue((page.money(11) * page.money(13)).round2()) << MoneyValue(a.price)
        << (vatShop ? MoneyValue(a.tax) : QVariant()) << MoneyValue(a.tax);
    for (int c = 0; c < kReadColumns; ++c)
        row << page.value(c);
    if (!page.isNull(15))
        row[4 + 15] = MoneyValue(a.price);
    row[4 + kTotalAt] = MoneyValue(a.net()); // TOTAL is the shown net of the line, not the stored total
    return row;
}

// The widest of the fields a grid shows as amounts, quantities, dates and codes (a lot, a serial), kept as
// the pass reads each line from the columns it reads after the sums; a document's own columns once a
// document, whose lines the pass meets one after another.
class Widest {
public:
    static constexpr int kFrom = 5;
    static QString sql(const Tables &t) {
        return QStringLiteral(", %1.of_no, %1.inv_date, %1.ref_order, %2.pro_no, %2.attrib, %2.attrib2, %2.pro_qty,"
                              " %2.unit_price, %2.discount")
            .arg(t.head, t.line);
    }

    explicit Widest(const LotSnParams &p)
        : p_(p),
          kept_(std::make_shared<ListingWidest>(QStringList{
              QStringLiteral("OF_NO"), QStringLiteral("INV_DATE"), QStringLiteral("REF_ORDER"),
              QStringLiteral("INV_NO"), QStringLiteral("PRO_NO"), QStringLiteral("ATTRIB"), QStringLiteral("ATTRIB2"),
              QStringLiteral("PRO_QTY"), QStringLiteral("UNIT_PRICE"), QStringLiteral("DISCOUNT"),
              QStringLiteral("tt_price"), QStringLiteral("total_price"), QStringLiteral("mvat"),
              QStringLiteral("total_rate_vat"), QStringLiteral("TOTAL"), QStringLiteral("PRICE")})) {}

    std::shared_ptr<const ListingWidest> kept() const { return kept_; }

    void add(const RowScan &scan, const LineAmounts &a) {
        ListingWidest &w = *kept_;
        const std::int64_t header = scan.int64(1);
        if (header != lastHeader_) {
            lastHeader_ = header;
            for (int t = 0; t < 3; ++t)
                w.addText(t, scan.utf8(kFrom + t));
            w.addText(3, scan.utf8(2));
        }
        for (int t = 4; t < 7; ++t)
            w.addText(t, scan.utf8(kFrom + t - 1));
        const Money qty = scan.money(kFrom + 6), unit = scan.money(kFrom + 7);
        w.addNumber(7, qty);
        w.addNumber(8, unit);
        w.addNumber(9, scan.money(kFrom + 8));
        // As the row shows them (rowOf).
        w.addNumber(10, qty * unit);
        w.addNumber(11, a.price);
        if (p_.haveVat == QLatin1String("1"))
            w.addNumber(12, a.tax.round2());
        w.addNumber(13, a.tax);
        w.addNumber(14, a.net());
        w.addNumber(15, a.price);
    }

private:
    const LotSnParams &p_;
    std::shared_ptr<ListingWidest> kept_;
    std::int64_t lastHeader_ = -1;
};

} // namespace

LotSnListing OpenLotSnReport(const QSqlDatabase &db, const LotSnParams &p) {
    LotSnListing r;
    const Tables t = tablesOf(p.kind);
    const QString h = t.head, l = t.line;
    const QString key = DateKeySql(h + QStringLiteral(".inv_date"));
    const QVariantList range{DateKeyOf(p.beginDate), DateKeyOf(p.endDate)};
    const QString kind = kindOf(t, p.haveVat);

    // The headers lead (cross join): with the dates bound the planner cannot see how few headers a range
    // holds and would otherwise walk every line. Listed by document, then the document's line order.
    SortedListingPlan plan;
    plan.db = db;
    plan.language = p.language;
    plan.keyCount = 1;
    plan.headerKeys = {true};
    Widest widest(p);
    plan.scanSql = QStringLiteral("select %2.rowid, %1.rowid, %1.inv_no, %2.price, %2.tax").arg(h, l) + Widest::sql(t) +
                   QStringLiteral(" from %1 cross join %2 on %1.inv_no = %2.inv_no where ").arg(h, l) + key +
                   QStringLiteral(" between ? and ?");
    plan.scanBinds = range;
    if (!p.details.isEmpty()) {
        // A typed "%" or "_" keeps its meaning as a wildcard.
        plan.scanSql += QStringLiteral(" and %1.attrib2 like ?").arg(l);
        plan.scanBinds << (p.kind == LotSnKind::Purchases ? p.details + QLatin1Char('%')
                                                          : QLatin1Char('%') + p.details + QLatin1Char('%'));
    }
    if (!p.office.isEmpty()) {
        plan.scanSql += QStringLiteral(" and %1.of_no = ?").arg(l);
        plan.scanBinds << p.office;
    }
    if (!kind.isEmpty()) {
        plan.scanSql += QStringLiteral(" and substr(%1.inv_no,5,1) = ?").arg(h);
        plan.scanBinds << kind;
    }
    ReportSum amount, vat;
    plan.addToTotals = [&](const RowScan &scan, QString *) {
        const LineAmounts a = amountsOf(scan, 3, 4, p);
        amount.add(a.price);
        vat.add(a.tax);
        widest.add(scan, a);
        return true;
    };
    plan.widest = widest.kept();
    plan.pageSql = QStringLiteral("select ") + readColumns(t) +
                   QStringLiteral(", %2.rowid, %1.rowid from %2 cross join %1 on %1.inv_no = %2.inv_no"
                                  " where %2.rowid in (%3)")
                       .arg(h, l, QStringLiteral("%1"));
    plan.fields = LotSnFields();
    plan.rowOf = [p](const RowScan &page) { return rowOf(page, p); };
    for (int f = 0; f < 4 + kReadColumns; ++f)
        plan.pageColumns << (f < 4 || f == 4 + kTotalAt ? -1 : f - 4);
    SortedListingBuild built = BuildSortedListing(plan);
    if (!built.ok) {
        r.error = built.error;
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
    ReportSum discount;
    RowScan d(db, dsql, dbinds);
    while (d.next())
        discount.add(d.money(0));
    if (!d.ok()) {
        r.error = d.error();
        return r;
    }
    r.listing = std::move(built.listing);
    FinishListedTotals(r, amount, vat, discount, p.haveVat == QLatin1String("1") && p.typeVat == QLatin1String("1"));
    return r;
}

LotSnResult RunLotSnReport(const QSqlDatabase &db, const LotSnParams &p) {
    return ReadWholeReport<LotSnResult>(OpenLotSnReport(db, p), LotSnFields());
}
