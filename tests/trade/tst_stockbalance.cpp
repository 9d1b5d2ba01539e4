/*
 * Checks the stock balance functions against small sets of purchase and sale lines written to a
 * test database. Each test opens its own TestDb, inserts the product row where the balance needs
 * one, and turns a compact text into table rows through addLines. It then compares the returned
 * balances as text or as raw ten-thousandths. The sale rule and the register rule are run on the
 * same lines, so the tests also pin down where the two differ.
 */
#include "dbsupport.h"
#include "trade/stockbalance.h"

#include <QTest>

// Stock balances summed from purchase and sale lines. Lines are written "table:product:lot:qty:stk_post"
// (table o = order1, i = invoice1), separated by ";".
class TestStockBalance : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with balances() by the _data suffix and runs balances() once for
    // each row.
    void balances_data();
    void balances();
    void registerBalancesCountEveryLine();
    void sumIsExactOverManyLines();
    void failedReadIsNoBalance();
    void absurdLinesStillGiveABalance();

private:
    // Returns bool because QVERIFY expands to a plain return and can't be used here; callers wrap
    // the call in QVERIFY instead. It stands outside the slots section, so Qt Test doesn't run it
    // as a test.
    static bool addLines(const TestDb &db, const QString &spec);
};

// Adds to what the tables already hold, so a second call in one test builds on the first. All
// lines go in under one transaction, and a failed insert returns before the commit.
bool TestStockBalance::addLines(const TestDb &db, const QString &spec) {
    Transaction frame(db.db());
    if (!frame.begin())
        return false;
    for (const QString &item : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Empty parts are kept here, unlike in the split above, so "o:P::6:2" still gives five
        // fields with an empty lot. A line needs all five, since at() doesn't accept an index past
        // the end.
        const QStringList f = item.split(QLatin1Char(':'));
        // Any first field other than "o" goes to invoice1.
        const QString table = f.at(0) == QLatin1String("o") ? QStringLiteral("order1") : QStringLiteral("invoice1");
        // A table name can't be a bound value, so it is put into the text; the values are bound,
        // which lets a lot such as A'B through unchanged.
        if (!db.exec(QStringLiteral("insert into %1 (inv_no, pro_no, attrib, pro_qty, stk_post) values (?, ?, ?, ?, ?)")
                         .arg(table),
                     {QStringLiteral("X"), f.at(1), f.at(2), f.at(3).toDouble(), f.at(4).toDouble()}))
            return false;
    }
    return frame.commit();
}

void TestStockBalance::balances_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<double>("proTotal");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QString>("lotBalance"); // LotStockBalance and LotPostedBalance
    QTest::addColumn<QString>("saleBalance");

    QTest::newRow("bought 10, sold 10, nothing keyed in") << "o:P:L1:10:2;i:P:L1:10:1" << 0.0 << "L1"
                                                          << "0"
                                                          << "0";
    // 10 - 3 = 7 for the lot; the sale balance adds the product's pro_total of 2 and gives 9.
    QTest::newRow("keyed-in quantity counts for the sale only") << "o:P:L1:10:2;i:P:L1:3:1" << 2.0 << "L1"
                                                                << "7"
                                                                << "9";
    QTest::newRow("other lots and other products do not count")
        << "o:P:L1:10:2;o:P:L2:50:2;i:P:L2:5:1;o:Q:L1:7:2;i:Q:L1:1:1" << 0.0 << "L1"
        << "10"
        << "10";
    // Purchases count here with stk_post 2, so the 4 posted as 3 stays out; counting it would give
    // 14.
    QTest::newRow("a purchase line of another posting does not count") << "o:P:L1:10:2;o:P:L1:4:3" << 0.0 << "L1"
                                                                       << "10"
                                                                       << "10";
    // Sales count with stk_post 1, so the 4 posted as 0 isn't subtracted.
    QTest::newRow("a sale line of another posting does not count") << "o:P:L1:10:2;i:P:L1:4:0" << 0.0 << "L1"
                                                                   << "10"
                                                                   << "10";
    QTest::newRow("a lot never received: 0 minus its sales") << "i:P:L9:2.5:1" << 0.0 << "L9"
                                                             << "-2.5"
                                                             << "-2.5";
    QTest::newRow("the empty lot is a lot of its own") << "o:P::6:2;o:P:L1:10:2;i:P::1:1" << 1.0 << ""
                                                       << "5"
                                                       << "6";
    // Ignoring case and trailing spaces would give 23 instead of 3.
    QTest::newRow("lots match on their exact text") << "o:P:l1:10:2;o:P:L1 :10:2;o:P:L1:3:2" << 0.0 << "L1"
                                                    << "3"
                                                    << "3";
    QTest::newRow("a quote in the lot") << "o:P:A'B:4:2;i:P:A'B:1:1" << 0.0 << "A'B"
                                        << "3"
                                        << "3";
}

void TestStockBalance::balances() {
    QFETCH(QString, lines);
    QFETCH(double, proTotal);
    QFETCH(QString, lot);
    QFETCH(QString, lotBalance);
    QFETCH(QString, saleBalance);
    TestDb db;
    QVERIFY(db.ok());
    QVERIFY(db.exec(QStringLiteral("insert into product (pro_no, pro_total, lot_default) values ('P', ?, ?)"),
                    {proTotal, lot}));
    QVERIFY(addLines(db, lines));

    const auto a = LotStockBalance(db.db(), QStringLiteral("P"), lot);
    const auto b = LotPostedBalance(db.db(), QStringLiteral("P"), lot);
    const auto c = SaleStockBalance(db.db(), QStringLiteral("P"), lot);
    // Must come before the comparisons, which dereference all three results.
    QVERIFY(a && b && c);
    QCOMPARE(a->toString(), lotBalance);
    QCOMPARE(b->toString(), lotBalance);
    QCOMPARE(c->toString(), saleBalance);
}

void TestStockBalance::registerBalancesCountEveryLine() {
    TestDb db;
    QVERIFY(db.ok());
    QVERIFY(db.exec(QStringLiteral("insert into product (pro_no, pro_total) values ('P', 2)")));
    // Receipts of 10 and 5 in two lots and 3 sold: with the keyed-in 2 the register shows 14 for all lots.
    QVERIFY(addLines(db, QStringLiteral("o:P:L1:10:2;o:P:L2:5:2;i:P:L1:3:1;o:Q:L1:100:2")));
    // 10 + 5 - 3 = 12: both lots count, while product Q and the keyed-in 2 don't.
    QCOMPARE(ProductStockBalance(db.db(), QStringLiteral("P"))->toString(), QStringLiteral("12"));
    QCOMPARE(RegisterLotBalance(db.db(), QStringLiteral("P"), QStringLiteral("L1"))->toString(), QStringLiteral("7"));

    // The register ignores stk_post; the sale rule does not.
    QVERIFY(addLines(db, QStringLiteral("o:P:L1:4:3;i:P:L1:1:0")));
    // 12 + 4 - 1 = 15, and for the lot 7 + 4 - 1 = 10, while LotStockBalance stays at 7.
    QCOMPARE(ProductStockBalance(db.db(), QStringLiteral("P"))->toString(), QStringLiteral("15"));
    QCOMPARE(RegisterLotBalance(db.db(), QStringLiteral("P"), QStringLiteral("L1"))->toString(), QStringLiteral("10"));
    QCOMPARE(LotStockBalance(db.db(), QStringLiteral("P"), QStringLiteral("L1"))->toString(), QStringLiteral("7"));
}

void TestStockBalance::sumIsExactOverManyLines() {
    TestDb db;
    QVERIFY(db.ok());
    QVERIFY(db.exec(QStringLiteral("insert into product (pro_no, pro_total) values ('P', 0)")));
    QStringList spec;
    // Neither 0.1 nor 0.0003 has an exact binary form, so adding them up as doubles could drift.
    for (int i = 0; i < 1000; ++i)
        spec << QStringLiteral("o:P:L1:0.1:2") << QStringLiteral("i:P:L1:0.0003:1");
    QVERIFY(addLines(db, spec.join(QLatin1Char(';'))));
    // 1000 x 0.1 - 1000 x 0.0003 to the ten-thousandth.
    QCOMPARE(LotStockBalance(db.db(), QStringLiteral("P"), QStringLiteral("L1"))->raw(), 997000LL);
}

void TestStockBalance::failedReadIsNoBalance() {
    TestDb db;
    QVERIFY(db.ok());
    // Without the sales table the read fails, and the result must be empty rather than a 0 that
    // looks like a real balance.
    QVERIFY(db.exec(QStringLiteral("drop table invoice1")));
    QVERIFY(!LotStockBalance(db.db(), QStringLiteral("P"), QStringLiteral("L1")));
    QVERIFY(!SaleStockBalance(db.db(), QStringLiteral("P"), QStringLiteral("L1")));
    QVERIFY(!ProductStockBalance(db.db(), QStringLiteral("P")));
}

// Sale lines whose quantities together leave 64-bit ten-thousandths (a barcode typed as a quantity
// by an earlier version) must not turn every balance of the product into a failed read.
void TestStockBalance::absurdLinesStillGiveABalance() {
    TestDb db;
    QVERIFY(db.ok());
    QVERIFY(db.exec(QStringLiteral("insert into product (pro_no, pro_total) values ('P', 5)")));
    // The first sale is 9223372036854770000 ten-thousandths, just inside the 64-bit limit; the
    // second pushes the sum past it.
    QVERIFY(addLines(db, QStringLiteral("o:P:L1:10:2;i:P:L1:922337203685477:1;i:P:L1:8851234567890:1")));
    // A bound instead of an exact figure: the test asks for a hugely negative balance, not one
    // that wrapped round to a positive number.
    const Money floor = Money::fromRaw(-9'000'000'000'000'000'000LL);
    for (const auto &balance : {LotStockBalance(db.db(), QStringLiteral("P"), QStringLiteral("L1")),
                                SaleStockBalance(db.db(), QStringLiteral("P"), QStringLiteral("L1")),
                                ProductStockBalance(db.db(), QStringLiteral("P")),
                                RegisterLotBalance(db.db(), QStringLiteral("P"), QStringLiteral("L1"))}) {
        QVERIFY(balance);
        QVERIFY(*balance < floor);
    }
    // Another lot of the product keeps its exact balance.
    QVERIFY(addLines(db, QStringLiteral("o:P:L2:3.5:2")));
    // 3.5 plus the keyed-in 5; the huge sales of L1 must not leak into L2.
    QCOMPARE(SaleStockBalance(db.db(), QStringLiteral("P"), QStringLiteral("L2"))->toString(), QStringLiteral("8.5"));
}

QTEST_GUILESS_MAIN(TestStockBalance)
#include "tst_stockbalance.moc"
