/*
 * Checks the re-order point and expiring lots reports against stock worked out by hand. Each test
 * starts from a new TestDb made in init(), fills it through product() and line(), runs one report
 * and compares the codes, order and figures that come back. Data functions supply the cases for
 * the test of the same name, and Qt Test repeats init() for each case, so stock never carries
 * over. The last test reads SQLite's query plan in place of rows, to hold the expiry query to its
 * index.
 */
#include "reportfixtures.h"
#include "reports/engine/expiringlots.h"
#include "reports/engine/reorderpoint.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

// The re-order point and the expiring lots.
class TestStockLists : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reorderPoint_data();
    void reorderPoint();
    void reorderOrderAndScratchRows();
    void expiryLimit();
    void expiryRemainder();
    void expirySearch_data();
    void expirySearch();
    void expiryCsvFirstLine();
    void expiryPlanReadsEachReceiptLot_data();
    void expiryPlanReadsEachReceiptLot();

private:
    // The two insert helpers return bool and leave the check to the caller: a QVERIFY inside a
    // helper would return from the helper alone and the test would run on without its row.
    bool product(const QString &pro, const QString &name, double total, const QVariant &rorder);
    bool line(const QString &table, const QString &no, const QString &pro, const QString &lot, double qty,
              const QString &expiry = "", const QString &office = "000");
    // Takes the parameters by value, so filling in the limit date leaves the caller's own set
    // untouched; expiryRemainder() passes the same set twice with another office.
    ExpiringLotsResult expiring(ExpiringLotsParams p = {});

    std::unique_ptr<TestDb> db_;
    ScriptedPrompter prompter_;
};

void TestStockLists::init() {
    // Replacing the pointer drops the database of the previous test or data row. If the new one is
    // not ok, the check fails in init() and Qt Test skips the test body.
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
}

bool TestStockLists::product(const QString &pro, const QString &name, double total, const QVariant &rorder) {
    // An invalid QVariant for the re-order point goes into the row as it is, which is how the
    // tests make a product without a point.
    return InsertRow(*db_, "product",
                     {{"pro_no", pro}, {"pro_name", name}, {"pro_total", total}, {"pro_rorder", rorder}});
}

bool TestStockLists::line(const QString &table, const QString &no, const QString &pro, const QString &lot, double qty,
                          const QString &expiry, const QString &office) {
    // The product name is built from the code, so a search for the name "Milk A001" in
    // expirySearch() finds exactly the line of code A001.
    QVariantMap row{{"inv_no", no},  {"of_no", office}, {"pro_no", pro},    {"pro_name", "Milk " + pro},
                    {"attrib", lot}, {"pro_qty", qty},  {"pro_unit", "box"}};
    // Receipts and sales share the row's other columns, but only an order1 row gets exp_date: an
    // expiry passed for another table is dropped. The two kinds also carry different stk_post
    // values.
    if (table == "order1") {
        row.insert("exp_date", expiry);
        row.insert("stk_post", 2.0);
    } else {
        row.insert("stk_post", 1.0);
    }
    return InsertRow(*db_, table, row);
}

ExpiringLotsResult TestStockLists::expiring(ExpiringLotsParams p) {
    // Only an empty limit is filled in. The tests' lots expire before, on or just after this day,
    // so changing it changes which ones are listed.
    if (p.limitDate.isEmpty())
        p.limitDate = "10/12/2026";
    return RunExpiringLots(db_->db(), p);
}

// A1 (pro_total 5) bought 10 and 2 and sold 4 without a lot: 13 on hand. K1 is kept in lots: bought 20 in L1
// and 5 in L2, sold 9 from L1: 16 on hand, as the register shows it. B1 has nothing and no point.
void TestStockLists::reorderPoint_data() {
    // The points travel as QVariant so that a case can hand over "no point" as well as a number.
    QTest::addColumn<QVariant>("rorderA");
    QTest::addColumn<QVariant>("rorderK");
    QTest::addColumn<QStringList>("listed");
    // Being at the point counts as reaching it: A1 with 13 against 13 is listed. K1 has 16 against
    // 15 and stays out, whereas counting L1 alone (11) or L2 alone (5) would wrongly list it.
    QTest::newRow("on hand 13 at a re-order point of 13")
        << QVariant(13.0) << QVariant(15.0) << QStringList{"A1", "B1"};
    // The reverse case: A1 has 13 against 12 and drops out, K1 has 16 against 16 and comes in.
    QTest::newRow("a product kept in lots counts every lot")
        << QVariant(12.0) << QVariant(16.0) << QStringList{"B1", "K1"};
    // With both points missing, A1 and K1 have stock above 0 and stay out; B1 has 0 against 0 and
    // is listed.
    QTest::newRow("no re-order point is 0") << QVariant() << QVariant() << QStringList{"B1"};
}

void TestStockLists::reorderPoint() {
    QFETCH(QVariant, rorderA);
    QFETCH(QVariant, rorderK);
    QVERIFY(product("A1", "Soap", 5, rorderA));
    QVERIFY(line("order1", "X", "A1", "", 10));
    QVERIFY(line("order1", "X", "A1", "", 2));
    QVERIFY(line("invoice1", "Y", "A1", "", 4));
    QVERIFY(product("K1", "Milk", 0, rorderK));
    QVERIFY(line("order1", "X", "K1", "L1", 20));
    QVERIFY(line("order1", "X", "K1", "L2", 5));
    QVERIFY(line("invoice1", "Y", "K1", "L1", 9));
    QVERIFY(product("B1", "Empty shelf", 0, QVariant())); // nothing on hand, no point: at its point
    // With the first flag set, just the products at or below their point come back; the run
    // further down clears it and gets all three.
    ReorderResult r = RunReorderPoint(db_->db(), {true, false});
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList got;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        got << r.rows.value(i, "PRO_NO").toString();
    QTEST(got, "listed");

    // Inserted as A1, K1, B1 but returned as A1, B1, K1: with the second flag false the rows come
    // by code. Exactly three rows also means the first run left none behind.
    r = RunReorderPoint(db_->db(), {false, false});
    QCOMPARE(r.rows.rowCount(), 3);
    QCOMPARE(r.rows.value(0, "PRO_NO").toString(), QString("A1"));
    QCOMPARE(Num(r.rows.value(0, "MPRO_TOTAL")), 13.0);
    // A missing point is reported as 0, not as null.
    QCOMPARE(Num(r.rows.value(0, "MPRO_RORDER")), rorderA.isNull() ? 0.0 : rorderA.toDouble());
    QCOMPARE(r.rows.value(2, "PRO_NO").toString(), QString("K1"));
    QCOMPARE(Num(r.rows.value(2, "MPRO_TOTAL")), 16.0);
    QCOMPARE(Num(r.rows.value(2, "MPRO_RORDER")), rorderK.isNull() ? 0.0 : rorderK.toDouble());
}

// The second flag sorts by name and then by code: the two Apples as B, C, then Banana A. Sorting
// by code alone would give A, B, C, and insertion order C, A, B.
void TestStockLists::reorderOrderAndScratchRows() {
    QVERIFY(product("C", "Apple", 1, 0));
    QVERIFY(product("A", "Banana", 1, 0));
    QVERIFY(product("B", "Apple", 1, 0));
    // A leftover in the scratch table, with a total below its point. The run has to clear it
    // first, or it would turn up in the list and in the count.
    QVERIFY(InsertRow(*db_, "tmp_pro_point", {{"pro_no", "STALE"}, {"mpro_total", -1.0}, {"mpro_rorder", 5.0}}));
    const ReorderResult r = RunReorderPoint(db_->db(), {false, true});
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList got;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        got << r.rows.value(i, "PRO_NO").toString();
    QCOMPARE(got, (QStringList{"B", "C", "A"}));
    QCOMPARE(db_->value("select count(*) from tmp_pro_point").toInt(), 3);
}

// With the limit at 10/12/2026, A1 expires on the day itself and counts, A2 is one day late, A3
// has no date and A4 is long past. A1 comes before A4 though A4 expires sooner, so the default
// order is not by date.
void TestStockLists::expiryLimit() {
    QVERIFY(line("order1", "R1", "A1", "L1", 5, "10/12/2026"));
    QVERIFY(line("order1", "R1", "A2", "L2", 5, "11/12/2026"));
    QVERIFY(line("order1", "R1", "A3", "L3", 5, ""));
    QVERIFY(line("order1", "R1", "A4", "L4", 5, "01/01/2026"));
    const ExpiringLotsResult r = expiring();
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList got;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        got << r.rows.value(i, "PRO_NO").toString();
    QCOMPARE(got, (QStringList{"A1", "A4"}));
}

// Sales are taken off by product and lot: R1 has 24 - 5 - 3 = 16, and the 7 sold from L2 leave it
// alone. R2 has 10 - 8 = 2, as the same 8 come off both receipts.
void TestStockLists::expiryRemainder() {
    QVERIFY(line("order1", "R1", "A1", "L1", 24, "01/06/2026"));
    QVERIFY(line("invoice1", "S1", "A1", "L1", 5));
    QVERIFY(line("invoice1", "S2", "A1", "L1", 3));
    QVERIFY(line("invoice1", "S2", "A1", "L2", 7)); // another lot
    QVERIFY(line("order1", "R2", "A1", "L1", 10, "01/06/2026"));
    ExpiringLotsParams p;
    p.order = ExpiryOrder::Code;
    const ExpiringLotsResult r = expiring(p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 2);
    QCOMPARE(r.rows.value(0, "INV_NO").toString(), QString("R1"));
    QCOMPARE(Num(r.rows.value(0, "mtotal")), 16.0);
    // The same lot on a second receipt: its own quantity less every sale of the lot.
    QCOMPARE(Num(r.rows.value(1, "mtotal")), 2.0);

    // The office narrows receipts and sales alike: R1 and R2 disappear, and the 8 sold at office
    // 000 are not taken from R3, which keeps its 4.
    p.office = "001";
    QVERIFY(line("order1", "R3", "A1", "L1", 4, "01/06/2026", "001"));
    const ExpiringLotsResult office = expiring(p);
    QCOMPARE(office.rows.rowCount(), 1);
    QCOMPARE(Num(office.rows.value(0, "mtotal")), 4.0);
}

void TestStockLists::expirySearch_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("listed");
    // The wildcard is part of the typed text: "A00%" matches by prefix, while plain "A00" in the
    // next case leaves out A001 and A002.
    QTest::newRow("codes beginning with A00") << 1 << "A00%" << QStringList{"A00", "A001", "A002"};
    QTest::newRow("the code A00 itself") << 1 << "A00" << QStringList{"A00"};
    QTest::newRow("an expiry date as stored") << 2 << "01/06/2026" << QStringList{"A00", "B1"};
    QTest::newRow("a name") << 0 << "Milk A001" << QStringList{"A001"};
    // The text has to reach the query as a value. No name equals it, so nothing is listed; spliced
    // into the SQL, its "or 1=1" would let every lot through.
    QTest::newRow("a quote is text") << 0 << "Milk' or 1=1 --" << QStringList{};
}

void TestStockLists::expirySearch() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    // All four lots expire before the default limit, so the search alone decides what is listed.
    // Sorting by code fixes the order that the expected lists are written in.
    QVERIFY(line("order1", "R1", "A00", "L1", 1, "01/06/2026"));
    QVERIFY(line("order1", "R1", "A001", "L1", 1, "02/06/2026"));
    QVERIFY(line("order1", "R1", "A002", "L1", 1, "03/06/2026"));
    QVERIFY(line("order1", "R1", "B1", "L1", 1, "01/06/2026"));
    ExpiringLotsParams p;
    p.search = ExpirySearch(kind);
    p.searchText = text;
    p.order = ExpiryOrder::Code;
    const ExpiringLotsResult r = expiring(p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList got;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        got << r.rows.value(i, "PRO_NO").toString();
    QCOMPARE(got, listed);
}

void TestStockLists::expiryCsvFirstLine() {
    setPrompter(&prompter_);
    QVERIFY(line("order1", "R1", "A1", "L1", 24, "01/06/2026"));
    const ExpiringLotsResult r = expiring();
    QVERIFY2(r.ok, qPrintable(r.error));
    // The whole heading line is compared, so adding, renaming or moving a field of the report
    // shows up here.
    QCOMPARE(CsvFirstLine(r.rows, db_->folder()),
             QString("'mtotal','PRO_NO','PRO_NAME','ATTRIB','PRO_UNIT','EXP_DATE','INV_NO'"));
    setPrompter(nullptr);
}

void TestStockLists::expiryPlanReadsEachReceiptLot_data() {
    QTest::addColumn<QString>("office");
    // The plan is checked with and without an office, since the condition on the office can lead
    // SQLite to another index.
    QTest::newRow("every office") << "";
    QTest::newRow("one office") << "000";
}

// A lot's receipt quantity is summed from that receipt's own lines: reached by product and lot alone,
// every receipt of the lot would be passed over once for each of them, and the list would grow with the
// square of the history.
void TestStockLists::expiryPlanReadsEachReceiptLot() {
    QFETCH(QString, office);
    ExpiringLotsParams p;
    p.limitDate = "10/12/2026";
    p.office = office;
    // ExpiringLotsSql() fills this list with the values for the placeholders of the statement it
    // returns; the two have to be used together.
    QVariantList binds;
    QSqlQuery q(db_->db());
    // "explain query plan" makes SQLite describe its steps without running the query, so no rows
    // are needed.
    QVERIFY(Exec(q, "explain query plan " + ExpiringLotsSql(p, &binds), binds));
    QStringList plan;
    // Column 3 of a plan row is the text of the step.
    while (q.next())
        plan << q.value(3).toString();
    const QString text = plan.join('\n');
    // The anchors and the three equality terms demand the full key of receipt, product and lot; a
    // search on fewer columns does not match. COVERING is optional, as it does not change which
    // rows are visited.
    const QRegularExpression byReceiptLot(
        R"(^SEARCH b USING (COVERING )?INDEX idx_order1_inv_lot \(inv_no=\? AND pro_no=\? AND attrib=\?\)$)");
    QVERIFY2(plan.indexOf(byReceiptLot) >= 0, qPrintable(text));
    // A full pass over b or s would read the whole history again, even with the wanted step
    // present elsewhere in the plan.
    for (const QString &step : plan)
        QVERIFY2(!step.startsWith("SCAN b") && !step.startsWith("SCAN s"), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestStockLists)
#include "tst_stocklists.moc"
