/*
 * Holds the sales, lot and gross profit reports to one contract: opening a report as a listing and
 * running it whole must give the same rows and totals. A test fills the fresh database that init
 * made, calls the Open function and the Run function with the same parameters, and reads the
 * listing back through paged in short runs. The order is judged independently, since the lines
 * carry a tag in attrib2 and tagsInSqliteOrder sorts the same join in plain SQL. Totals are
 * compared with sums over the listed rows and with figures worked out by hand. The last two tests
 * cover a date range without lines and a run length as large as an int can be.
 */
#include "reportfixtures.h"
#include "reports/engine/grossprofit.h"
#include "reports/engine/lotsnlines.h"
#include "reports/engine/salesbydatetime.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <limits>

// The three line reports opened as listings and read a run at a time: the runs make the whole report, in
// the order SQLite's ORDER BY gives the same lines (ties, NULLs, texts that differ only in case, a blob
// among the names), and the totals are the sums of the rows listed.
class TestLineListings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void salesByDateTime_data();
    void salesByDateTime();
    void lotSnLines_data();
    void lotSnLines();
    void grossProfit_data();
    void grossProfit();
    void grossProfitCosts_data();
    void grossProfitCosts();
    void emptyRangeOpensEmpty();
    void aRunAsLongAsAnIntReachesTheEnd();

private:
    bool salesFixture();
    QStringList tagsInSqliteOrder(const QString &fromWhere, const QString &orderBy) const;

    // Replaced by init before each data row, so a test starts without the rows of the one before.
    std::unique_ptr<TestDb> db_;
};

namespace {

// The listing read in runs of run rows.
QList<QVariantList> paged(const ReportListing &listing, int run) {
    QList<QVariantList> rows;
    // Steps by the run length, so 7 rows in runs of 3 are read from 0, 3 and 6.
    for (int first = 0; first < listing.rowCount(); first += run) {
        DataTable page;
        QString error;
        // A failure comes back as a single row holding the message, so the caller's comparison
        // with the real rows fails and prints the reason.
        if (!listing.readRows(first, run, &page, &error))
            return {{QVariant("failed: " + error)}};
        // The last run may be shorter: of 7 rows in runs of 3, the run from 6 must hold min(3, 7 -
        // 6) = 1 row. A run of another length would shift or repeat the rows after it.
        if (page.rowCount() != std::min(run, listing.rowCount() - first))
            return {{QVariant("a short run")}};
        rows += page.rows;
    }
    return rows;
}

QStringList column(const DataTable &rows, const QString &field) {
    QStringList got;
    for (int i = 0; i < rows.rowCount(); ++i)
        got << rows.text(i, field);
    return got;
}

// Adds the rows as the report lists them, not as the tables store them, so a total taken over
// other lines or over differently rounded values does not match.
Money sumOf(const DataTable &rows, const QString &field) {
    ReportSum s;
    for (int i = 0; i < rows.rowCount(); ++i)
        s.add(rows.value(i, field));
    return s.total();
}

// Call this after adding the test's own column: the rows stream their own value first and the run
// length second, and Qt Test fills the columns in that order.
void addRunRows() {
    QTest::addColumn<int>("run");
}

} // namespace

// Qt Test calls this before each data row, and when the check here fails it skips the test
// function, so the tests can use db_ without looking at it.
void TestLineListings::init() {
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
}

// The expected order, asked of SQLite itself. Both arguments are pasted into the statement as SQL,
// so pass fixed table and column names, not values.
QStringList TestLineListings::tagsInSqliteOrder(const QString &fromWhere, const QString &orderBy) const {
    QSqlQuery q(db_->db());
    // The error text becomes the sole item of the list, so a mistake in the SQL shows up in the
    // caller's failed comparison and is not taken for an empty result.
    if (!Exec(q, QStringLiteral("select attrib2 ") + fromWhere + QStringLiteral(" order by ") + orderBy))
        return {"failed: " + q.lastError().text()};
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    return got;
}

// Bills of one month whose dates, times, staff, customers and products tie in every way the order can
// choose; each line carries its own tag in attrib2.
bool TestLineListings::salesFixture() {
    // Staff and customer are variants because a default QVariant stores NULL, which a plain text
    // member could not express.
    struct Bill {
        const char *no, *date, *time;
        QVariant sale, cust;
        double discount;
    };
    // The bills are written in the order 3, 1, 2, 4, 5, so the order of writing cannot pass for
    // the order of numbers. Days 01 and 10 and both times occur more than once, and S1/s1 and
    // C1/c1 differ only in case. Dates are day-first text, which sorts like the calendar only
    // because the bills share one month. Keep that when adding a bill.
    const QList<Bill> bills{{"XXXX2000003", "02/03/2026", "10:00:00", "S2", "C1", 1},
                            {"XXXX2000001", "10/03/2026", "10:00:00", QVariant(), "C2", 2},
                            {"XXXX2000002", "01/03/2026", "09:00:00", "S1", "C1", 0.5},
                            {"XXXX2000004", "01/03/2026", "10:00:00", "s1", "C3", 0},
                            {"XXXX2000005", "10/03/2026", "09:00:00", "S1", "c1", 3}};
    for (const Bill &b : bills) {
        if (!InsertRow(*db_, "invoice",
                       {{"inv_no", b.no},
                        {"inv_date", b.date},
                        {"inv_time", b.time},
                        {"of_no", "000"},
                        {"sale_no", b.sale},
                        {"cust_no", b.cust},
                        {"discount", b.discount}}))
            return false;
    }
    struct Line {
        const char *no;
        QVariant pro, name;
        double qty, price, tax;
    };
    // The product and name columns hold what makes sorting hard: a NULL in each, an empty name, a
    // Thai name, and P10, which as text comes before P2. By name, SQLite puts the NULL of the
    // third line first, then the empty name of the sixth, then Rice.
    const QList<Line> lines{
        {"XXXX2000003", "P2", "Soap", 1, 10.7, 0.7},        {"XXXX2000003", "P1", "Soap", 2, 21.4, 1.4},
        {"XXXX2000003", "P2", QVariant(), 1, 5.35, 0.35},   {"XXXX2000001", "P1", "soap", 3, 32.1, 2.1},
        {"XXXX2000001", QVariant(), "Rice", 1, 1.07, 0.07}, {"XXXX2000002", "P10", "", 1, 2.14, 0.14},
        {"XXXX2000002", "P1", "Soap", 1, 10.7, 0.7},        {"XXXX2000004", "P9", "สบู่", 2, 4.28, 0.28},
        {"XXXX2000004", "P2", "Soap", 1, 10.7, 0.7},        {"XXXX2000005", "P1", "Soap", 1, 10.7, 0.7},
        {"XXXX2000005", "P3", "Soap", 1, 3.333, 0.218},
    };
    // Numbers the lines L01 to L11 as they are written. The tag is unique, so a list of tags shows
    // exactly which line stands where, even among lines with equal keys.
    int tag = 0;
    for (const Line &l : lines) {
        if (!InsertRow(*db_, "invoice1",
                       {{"inv_no", l.no},
                        {"of_no", "000"},
                        {"pro_no", l.pro},
                        {"pro_name", l.name},
                        {"attrib2", QStringLiteral("L%1").arg(++tag, 2, 10, QLatin1Char('0'))},
                        {"pro_qty", l.qty},
                        {"unit_price", l.price / l.qty},
                        {"price", l.price},
                        {"tax", l.tax},
                        {"total", l.price}}))
            return false;
    }
    // A name written as bytes by another program sorts after every text.
    return db_->exec("insert into invoice1 (inv_no, of_no, pro_no, pro_name, attrib2, pro_qty, unit_price, price, tax)"
                     " values ('XXXX2000002', '000', 'P4', x'536f6170', 'L12', 1, 1, 1.07, 0.07)");
}

// Seven orders with two run lengths make 14 rows. The order numbers are also indexes into the
// columns array of salesByDateTime, so the two must be extended together.
void TestLineListings::salesByDateTime_data() {
    QTest::addColumn<int>("order");
    addRunRows();
    for (int order = 0; order <= 6; ++order) {
        for (int run : {2, 3})
            QTest::newRow(qPrintable(QStringLiteral("order %1, runs of %2").arg(order).arg(run))) << order << run;
    }
}

void TestLineListings::salesByDateTime() {
    QFETCH(int, order);
    QFETCH(int, run);
    QVERIFY(salesFixture());
    SalesByDateTimeParams p;
    p.beginDate = QDate(2026, 3, 1);
    p.endDate = QDate(2026, 3, 31);
    p.order = order;
    // The fixture's bill numbers have a 2 after the prefix, which goes with a shop that charges
    // VAT; the tests without VAT number their sales with a 1 there.
    p.haveVat = "1";
    p.typeVat = "1";
    const SalesByDateTimeListing opened = OpenSalesByDateTime(db_->db(), p);
    QVERIFY2(opened.ok, qPrintable(opened.error));
    const SalesByDateTimeResult whole = RunSalesByDateTime(db_->db(), p);
    QVERIFY2(whole.ok, qPrintable(whole.error));
    // paged returns bare value lists without names, so the field names and their order need this
    // check of their own.
    QCOMPARE(opened.listing->fields(), whole.rows.fields);
    // Eleven lines from the list in salesFixture and the one whose name is stored as bytes.
    QCOMPARE(opened.listing->rowCount(), 12);
    QCOMPARE(paged(*opened.listing, run), whole.rows.rows);

    // Indexed by the order parameter: 0 sorts by bill number, 6 by product name. The names carry
    // their table because inv_no exists in both tables of the join.
    static const char *const columns[] = {"invoice.inv_no",  "invoice.inv_date", "invoice.inv_time", "invoice.sale_no",
                                          "invoice.cust_no", "invoice1.pro_no",  "invoice1.pro_name"};
    // Equal keys keep the order the lines were written in.
    const QString expected = QString::fromLatin1(columns[order]) + ", invoice1.auto, invoice.rowid";
    // Ties are broken across bills, not inside one. By date (order 1), bills 2 and 4 share
    // 01/03/2026 and their lines come as L06, L07, L08, L09, L12: the late line L12 of bill 2
    // follows the lines of bill 4.
    QCOMPARE(column(whole.rows, "ATTRIB2"),
             tagsInSqliteOrder("from invoice cross join invoice1 on invoice.inv_no = invoice1.inv_no", expected));

    QCOMPARE(opened.totals.amount.toString(), sumOf(whole.rows, "PRICE").toString());
    QCOMPARE(opened.totals.vat.toString(), sumOf(whole.rows, "total_rate_vat").toString());
    // The discount belongs to the bill but is repeated on each of its rows, so it is added once
    // per bill number: 1 + 2 + 0.5 + 0 + 3 = 6.5. Adding it row by row would give 14.5.
    ReportSum discount;
    QSet<QString> bills;
    for (int i = 0; i < whole.rows.rowCount(); ++i) {
        if (!bills.contains(whole.rows.text(i, "INV_NO"))) {
            bills.insert(whole.rows.text(i, "INV_NO"));
            discount.add(whole.rows.value(i, "DISCOUNT"));
        }
    }
    QCOMPARE(opened.totals.discount.toString(), discount.total().toString());
    QCOMPARE(opened.totals.discount.toString(), QString("6.5"));
    // The prices contain their VAT: the net is the amount after discount.
    QCOMPARE(opened.totals.net.toString(), opened.totals.afterDiscount.toString());
    // The two ways into the report must agree on the net as well, not only on the rows.
    QCOMPARE(whole.totals.net.toString(), opened.totals.net.toString());
}

// Kind 0 is purchases and 1 is sales. The test casts the number to LotSnKind, so the values have
// to follow that enumeration.
void TestLineListings::lotSnLines_data() {
    QTest::addColumn<int>("kind");
    addRunRows();
    for (int kind : {0, 1}) {
        for (int run : {2, 3})
            QTest::newRow(qPrintable(QStringLiteral("%1, runs of %2").arg(kind ? "sales" : "purchases").arg(run)))
                << kind << run;
    }
}

// Runs the same checks on purchases and on sales; the kind changes the tables, the digit in the
// document number and the enumeration value, while the expected rows and totals stay the same.
void TestLineListings::lotSnLines() {
    QFETCH(int, kind);
    QFETCH(int, run);
    const bool sales = kind == 1;
    const QString head = sales ? "invoice" : "order0", line = sales ? "invoice1" : "order1";
    const QString digit = sales ? "1" : "3";
    // Written as 2, 1, 3 while their dates fall from the 3rd to the 1st of March, so sorting by
    // number, by date and by time of writing give three different results, and only the first is
    // right.
    const QStringList docs{"XXXX%1000002", "XXXX%1000001", "XXXX%1000003"};
    int tag = 0;
    for (int d = 0; d < docs.size(); ++d) {
        const QString no = docs[d].arg(digit);
        QVERIFY(InsertRow(*db_, head,
                          {{"inv_no", no}, {"inv_date", QString("0%1/03/2026").arg(3 - d)}, {"discount", d + 1}}));
        // The middle line of a document has no lot (NULL), and it must be listed like the others.
        for (int l = 0; l < 3; ++l) {
            QVERIFY(InsertRow(*db_, line,
                              {{"inv_no", no},
                               {"pro_no", "P1"},
                               {"attrib", l == 1 ? QVariant() : QVariant("SN")},
                               {"attrib2", QStringLiteral("L%1").arg(++tag, 2, 10, QLatin1Char('0'))},
                               {"pro_qty", 1.0},
                               {"unit_price", 10.0 + l},
                               {"price", 10.005 + l},
                               {"tax", 0.7}}));
        }
    }
    // A line written later into the first document still lists with it, after its other lines.
    QVERIFY(
        InsertRow(*db_, line, {{"inv_no", docs[0].arg(digit)}, {"attrib2", "L99"}, {"price", 1.0}, {"pro_qty", 1.0}}));
    LotSnParams p;
    p.kind = LotSnKind(kind);
    p.beginDate = QDate(2026, 3, 1);
    p.endDate = QDate(2026, 3, 31);
    p.haveVat = "0";
    const LotSnListing opened = OpenLotSnReport(db_->db(), p);
    QVERIFY2(opened.ok, qPrintable(opened.error));
    const LotSnResult whole = RunLotSnReport(db_->db(), p);
    QVERIFY2(whole.ok, qPrintable(whole.error));
    // Three documents of three lines, and the late line L99, which has neither a product nor a
    // lot.
    QCOMPARE(opened.listing->rowCount(), 10);
    QCOMPARE(paged(*opened.listing, run), whole.rows.rows);
    // By document number, then by line: L04, L05, L06, then L01, L02, L03, L99, then L07, L08,
    // L09.
    QCOMPARE(column(whole.rows, "ATTRIB2"),
             tagsInSqliteOrder(QStringLiteral("from %1 cross join %2 on %1.inv_no = %2.inv_no").arg(head, line),
                               QStringLiteral("%1.inv_no, %2.auto").arg(head, line)));
    QCOMPARE(opened.totals.amount.toString(), sumOf(whole.rows, "PRICE").toString());
    // Prices are rounded line by line before they are added: 10.005, 11.005 and 12.005 count as
    // 10.01, 11.01 and 12.01, which is 33.03 a document, 99.09 for three, and 100.09 with the late
    // line. The unrounded prices add up to 100.045.
    QCOMPARE(opened.totals.amount.toString(), QString("100.09"));
    QCOMPARE(opened.totals.vat.toString(), sumOf(whole.rows, "total_rate_vat").toString());
    // 1 + 2 + 3, counted once per document and not once per line.
    QCOMPARE(opened.totals.discount.toString(), QString("6"));
}

void TestLineListings::grossProfit_data() {
    QTest::addColumn<bool>("byProduct");
    addRunRows();
    for (bool byProduct : {false, true}) {
        for (int run : {2, 3})
            QTest::newRow(qPrintable(QStringLiteral("%1, runs of %2").arg(byProduct ? "product" : "bill").arg(run)))
                << byProduct << run;
    }
}

// The purchases are dated February and the report covers March, so the costs must be found among
// receipts from before the period.
void TestLineListings::grossProfit() {
    QFETCH(bool, byProduct);
    QFETCH(int, run);
    QVERIFY(InsertRow(*db_, "order0", {{"inv_no", "XXXX3000001"}, {"inv_date", "01/02/2026"}}));
    QVERIFY(
        InsertRow(*db_, "order1",
                  {{"inv_no", "XXXX3000001"}, {"pro_no", "B"}, {"attrib", "L1"}, {"pro_qty", 5}, {"unit_price", 4}}));
    QVERIFY(
        InsertRow(*db_, "order1",
                  {{"inv_no", "XXXX3000001"}, {"pro_no", "A"}, {"attrib", ""}, {"pro_qty", 3}, {"unit_price", 3.333}}));
    struct Sold {
        const char *no, *pro, *lot;
        double qty, unit, discount;
    };
    // Lines of the three bills are mixed, so neither sort order matches the order of writing. By
    // product the tags must read L05, L02, L07, L04, L03, L01, L06; by bill L03, L05, L01, L02,
    // L07, L04, L06.
    const QList<Sold> sold{{"XXXX1000002", "B", "L1", 2, 9.99, 0}, {"XXXX1000002", "A", "", 1, 10.005, 10},
                           {"XXXX1000001", "B", "L1", 1, 9.99, 0}, {"XXXX1000003", "A", "", 1, 10.005, 0},
                           {"XXXX1000001", "A", "", 2, 7, 0},      {"XXXX1000003", "C", "L9", 1, 5, 0},
                           {"XXXX1000002", "A", "", 1, 8, 0}};
    QSet<QString> heads;
    int tag = 0;
    for (const Sold &s : sold) {
        // A bill's header is written when its first line turns up. A second header with the same
        // number would make the join return that bill's lines twice.
        if (!heads.contains(s.no)) {
            heads.insert(s.no);
            QVERIFY(InsertRow(*db_, "invoice", {{"inv_no", s.no}, {"inv_date", "10/03/2026"}, {"of_no", "000"}}));
        }
        QVERIFY(InsertRow(*db_, "invoice1",
                          {{"inv_no", s.no},
                           {"pro_no", s.pro},
                           {"pro_name", "Goods"},
                           {"attrib", s.lot},
                           {"attrib2", QStringLiteral("L%1").arg(++tag, 2, 10, QLatin1Char('0'))},
                           {"pro_qty", s.qty},
                           {"unit_price", s.unit},
                           {"discount", s.discount}}));
    }
    GrossProfitParams p;
    // This report takes its dates as day-first text, where the other two take a QDate.
    p.beginDate = "01/03/2026";
    p.endDate = "31/03/2026";
    p.orderByProduct = byProduct;
    const GrossProfitListing opened = OpenGrossProfit(db_->db(), p);
    QVERIFY2(opened.ok, qPrintable(opened.error));
    const GrossProfitResult whole = RunGrossProfit(db_->db(), p);
    QVERIFY2(whole.ok, qPrintable(whole.error));
    QCOMPARE(opened.listing->rowCount(), 7);
    QCOMPARE(paged(*opened.listing, run), whole.rows.rows);
    QCOMPARE(column(whole.rows, "ATTRIB2"),
             tagsInSqliteOrder("from invoice cross join invoice1 on invoice.inv_no = invoice1.inv_no",
                               byProduct ? "invoice1.pro_no, invoice.inv_no, invoice1.auto"
                                         : "invoice.inv_no, invoice1.auto"));
    // The cost is rounded per row: product A sells 1, 1, 2 and 1 pieces at 3.333, giving 3.33 +
    // 3.33 + 6.67 + 3.33 = 16.66, and 3 x 4 for lot L1 brings it to 28.66. Rounding 5 x 3.333 in
    // one go would give 28.67.
    QCOMPARE(opened.totals.cost.toString(), sumOf(whole.rows, "msum_aver_price_in").toString());
    QCOMPARE(opened.totals.sales.toString(), sumOf(whole.rows, "msum_total").toString());
    QCOMPARE(opened.totals.margin.toString(), (opened.totals.sales - opened.totals.cost).toString());
    // Costs: the lot's 4 a piece on three pieces, 3.333 a piece on five pieces without a lot, nothing for L9.
    QCOMPARE(opened.totals.cost.toString(), QString("28.66"));
}

// A row names the product and lot that are sold and the unit cost expected for them; the purchases
// are the same for all rows.
void TestLineListings::grossProfitCosts_data() {
    QTest::addColumn<QString>("pro");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QString>("unitCost");

    // Lot L1 was bought at 5 on a receipt of 01/02/2026 and then, in a line written later, at 4 on
    // a receipt of 15/01/2026. The order of writing decides, not the receipt's date.
    QTest::newRow("the line written first, though a later line's receipt is dated earlier") << "A"
                                                                                            << "L1"
                                                                                            << "5";
    QTest::newRow("the same day: the line written first") << "B"
                                                          << "L2"
                                                          << "6";
    // The line at 9 names a receipt number that has no header in order0; the cost must stay at the
    // 2 of the line before it.
    QTest::newRow("a later line whose receipt is gone does not come first") << "C"
                                                                            << "L3"
                                                                            << "2";
    QTest::newRow("lot texts differ by case") << "A"
                                              << "l1"
                                              << "8";
    // (1 x 2 + 3 x 4) / 4 = 3.5, where a plain average of the two prices would be 3.
    QTest::newRow("without a lot: the weighted average of each line's amount") << "D"
                                                                               << ""
                                                                               << "3.5";
    // Bought 2 and returned 2, the quantity is 0 and the amounts leave 8 - 10 = -2; the average
    // has no divisor and the cost must read 0.
    QTest::newRow("without a lot: quantities that cancel cost 0") << "E"
                                                                  << ""
                                                                  << "0";
}

// The costs of gross profit against purchases laid out for each rule: the first purchase line of a lot as the
// lines were written, and the weighted average of the purchases without a lot.
void TestLineListings::grossProfitCosts() {
    QFETCH(QString, pro);
    QFETCH(QString, lot);
    QFETCH(QString, unitCost);
    QVERIFY(InsertRow(*db_, "order0", {{"inv_no", "XXXX3000001"}, {"inv_date", "01/02/2026"}}));
    QVERIFY(InsertRow(*db_, "order0", {{"inv_no", "XXXX3000002"}, {"inv_date", "15/01/2026"}}));
    // Writes one purchase line. The order of the calls below is itself test data, because the
    // first line written for a lot sets its cost; do not sort or regroup them.
    auto bought = [&](const char *no, const char *p, const char *l, double qty, double unit) {
        return InsertRow(*db_, "order1",
                         {{"inv_no", no}, {"pro_no", p}, {"attrib", l}, {"pro_qty", qty}, {"unit_price", unit}});
    };
    QVERIFY(bought("XXXX3000001", "A", "L1", 1, 5));
    QVERIFY(bought("XXXX3000001", "A", "l1", 1, 8));
    QVERIFY(bought("XXXX3000002", "A", "L1", 1, 4));
    QVERIFY(bought("XXXX3000001", "B", "L2", 1, 6));
    QVERIFY(bought("XXXX3000001", "B", "L2", 1, 7));
    QVERIFY(bought("XXXX3000002", "C", "L3", 1, 2));
    QVERIFY(bought("XXXX3999999", "C", "L3", 1, 9));
    QVERIFY(bought("XXXX3000001", "D", "", 1, 2));
    QVERIFY(bought("XXXX3000002", "D", "", 3, 4));
    QVERIFY(bought("XXXX3000001", "E", "", 2, 4));
    QVERIFY(bought("XXXX3000002", "E", "", -2, 5));
    QVERIFY(InsertRow(*db_, "invoice", {{"inv_no", "XXXX1000001"}, {"inv_date", "10/03/2026"}}));
    QVERIFY(InsertRow(*db_, "invoice1",
                      {{"inv_no", "XXXX1000001"},
                       {"pro_no", pro},
                       {"pro_name", "Goods"},
                       {"attrib", lot},
                       {"pro_qty", 2},
                       {"unit_price", 20}}));
    GrossProfitParams p;
    p.beginDate = "01/03/2026";
    p.endDate = "31/03/2026";
    const GrossProfitListing opened = OpenGrossProfit(db_->db(), p);
    QVERIFY2(opened.ok, qPrintable(opened.error));
    DataTable rows;
    QVERIFY(opened.listing->readRows(0, 1, &rows));
    // Despite its name, min_price carries the unit cost chosen by these rules: for product A, lot
    // L1 it is 5 although a purchase at 4 exists.
    QCOMPARE(MoneyOf(rows.value(0, "min_price")).toString(), unitCost);
    // Two pieces are sold, so a unit cost of 3.5 must give a total cost of 7.
    QCOMPARE(opened.totals.cost.toString(), (*Money::parse(unitCost) * Money(2)).round2().toString());
}

void TestLineListings::emptyRangeOpensEmpty() {
    QVERIFY(salesFixture());
    SalesByDateTimeParams s;
    s.beginDate = QDate(2025, 1, 1);
    s.endDate = QDate(2025, 1, 31);
    const SalesByDateTimeListing sales = OpenSalesByDateTime(db_->db(), s);
    QVERIFY2(sales.ok, qPrintable(sales.error));
    QCOMPARE(sales.listing->rowCount(), 0);
    // Totals over no lines are a plain zero, not an invalid amount.
    QCOMPARE(sales.totals.net.toString(), QString("0"));
    DataTable rows;
    // Asking an empty listing for 200 rows succeeds and yields none; it is not an error.
    QVERIFY(sales.listing->readRows(0, 200, &rows));
    QCOMPARE(rows.rowCount(), 0);
    // The fields are filled in even without rows, so a reader can still set up its columns.
    QCOMPARE(rows.fields, SalesByDateTimeFields());

    GrossProfitParams g;
    g.beginDate = "01/01/2025";
    g.endDate = "31/01/2025";
    const GrossProfitListing profit = OpenGrossProfit(db_->db(), g);
    QVERIFY2(profit.ok, qPrintable(profit.error));
    QCOMPARE(profit.listing->rowCount(), 0);
}

// A grid that asks for "everything from here on" gets the rest of the listing, not nothing.
void TestLineListings::aRunAsLongAsAnIntReachesTheEnd() {
    QVERIFY(salesFixture());
    SalesByDateTimeParams p;
    p.beginDate = QDate(2026, 3, 1);
    p.endDate = QDate(2026, 3, 31);
    const SalesByDateTimeListing opened = OpenSalesByDateTime(db_->db(), p);
    QVERIFY2(opened.ok, qPrintable(opened.error));
    DataTable rest;
    // Starting at 10, first + run would pass the largest int, so an end computed that way
    // overflows. The run has to be cut to the rows that remain.
    QVERIFY(opened.listing->readRows(10, std::numeric_limits<int>::max(), &rest));
    QCOMPARE(rest.rowCount(), opened.listing->rowCount() - 10);

    DataTable held;
    // The same demand on a listing served from a table in memory, filled here with the entire
    // report.
    QVERIFY(ReadWholeListing(*opened.listing, &held));
    const HeldListing listing(held);
    // rest still holds the rows of the earlier read, so readRows has to replace them; appending
    // would make the count too high.
    QVERIFY(listing.readRows(10, std::numeric_limits<int>::max(), &rest));
    QCOMPARE(rest.rowCount(), held.rowCount() - 10);
}

// Runs the tests under a QCoreApplication, without a display. The moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLineListings)
#include "tst_linelistings.moc"
