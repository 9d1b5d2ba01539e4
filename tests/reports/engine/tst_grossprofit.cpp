/*
 * Writes purchases and sales into a fresh database, runs the gross profit report over March 2026
 * and compares its rows, totals, error and CSV header with figures worked by hand. receipt() and
 * bought() supply the costs, sold() the lines to be listed, and run() fixes the date range.
 * Purchases are dated in February, before that range, and still set the cost of what is sold in
 * March. The helpers return false when an insert fails, so each call is wrapped in QVERIFY.
 */
#include "reportfixtures.h"
#include "reports/engine/grossprofit.h"

#include <QSqlDatabase>
#include <QTest>

// Gross profit per sold line: the cost of a lot is its first purchase price, the cost of goods without a
// lot the weighted average of their purchases without a lot.
class TestGrossProfit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void costs_data();
    void costs();
    void lineDiscount_data();
    void lineDiscount();
    void productAndLotFilters_data();
    void productAndLotFilters();
    void totalMargin();
    void figuresRoundedOnceAsShown_data();
    void figuresRoundedOnceAsShown();
    void costsUnreadEndTheOpen_data();
    void costsUnreadEndTheOpen();
    void csvFirstLine();

private:
    bool receipt(const QString &no, const QString &date);
    bool bought(const QString &no, const QString &pro, const QString &lot, double qty, double unit);
    bool sold(const QString &pro, const QVariant &lot, double qty, double unit, double discount = 0,
              const QString &name = "Soap");
    GrossProfitResult run(GrossProfitParams p = {});

    std::unique_ptr<TestDb> db_;
    ScriptedPrompter prompter_;
    // Number of bills sold() has written in the current case; it makes each bill number unique.
    int bills_ = 0;
};

void TestGrossProfit::init() {
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
    // Bill numbers start again with each new database, the first being XXXX1000001.
    bills_ = 0;
}

// Writes the header alone; bought() adds purchase lines under the same number.
bool TestGrossProfit::receipt(const QString &no, const QString &date) {
    return InsertRow(*db_, "order0", {{"inv_no", no}, {"inv_date", date}, {"of_no", "000"}});
}

// An empty lot means goods without a lot. A negative qty is allowed and reduces the quantity
// bought, as product D in costs() shows.
bool TestGrossProfit::bought(const QString &no, const QString &pro, const QString &lot, double qty, double unit) {
    return InsertRow(
        *db_, "order1",
        {{"inv_no", no}, {"pro_no", pro}, {"attrib", lot}, {"pro_qty", qty}, {"unit_price", unit}, {"stk_post", 2.0}});
}

// Each call writes a bill of its own with one line. The lot is a QVariant so that a case can store
// NULL, which the report treats differently from an empty lot.
bool TestGrossProfit::sold(const QString &pro, const QVariant &lot, double qty, double unit, double discount,
                           const QString &name) {
    const QString no = QStringLiteral("XXXX1%1").arg(++bills_, 6, 10, QLatin1Char('0'));
    return InsertRow(*db_, "invoice", {{"inv_no", no}, {"inv_date", "10/03/2026"}, {"of_no", "000"}}) &&
           InsertRow(*db_, "invoice1",
                     {{"inv_no", no},
                      {"inv_date", "10/03/2569"},
                      {"of_no", "000"},
                      {"pro_no", pro},
                      {"pro_name", name},
                      {"attrib", lot},
                      {"pro_qty", qty},
                      {"unit_price", unit},
                      {"discount", discount}});
}

// Takes its own copy of the parameters and overwrites both dates, so a case sets only filters and
// order. The range takes in 10/03/2026, the day sold() uses.
GrossProfitResult TestGrossProfit::run(GrossProfitParams p) {
    p.beginDate = "01/03/2026";
    p.endDate = "31/03/2026";
    return RunGrossProfit(db_->db(), p);
}

void TestGrossProfit::costs_data() {
    QTest::addColumn<QString>("pro");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<double>("unitCost");

    // Lot L1 was bought at 12 and then at 10; the cost is 12, neither the lower price nor the
    // average of 11.
    QTest::newRow("a lot bought at several prices costs its purchase line written first") << "A"
                                                                                          << "L1" << 12.0;
    // (2 x 10 + 3 x 15) / 5 = 13. The 100 pieces of lot L7 at 1 would pull it far down if they
    // were counted.
    QTest::newRow("goods without a lot cost the weighted average") << "B"
                                                                   << "" << 13.0;
    // C was bought only as lot L1, so a sale without a lot finds no purchase to average.
    QTest::newRow("lots do not enter the average") << "C"
                                                   << "" << 0.0;
    // An unknown lot does not fall back on the price of the product's other lots.
    QTest::newRow("a lot never bought costs 0") << "A"
                                                << "L9" << 0.0;
    // 4 and -4 pieces leave a quantity of 0, which must not be divided by.
    QTest::newRow("quantities that cancel out cost 0") << "D"
                                                       << "" << 0.0;
}

void TestGrossProfit::costs() {
    QFETCH(QString, pro);
    QFETCH(QString, lot);
    QFETCH(double, unitCost);
    QVERIFY(receipt("XXXX3000002", "20/02/2026"));
    QVERIFY(receipt("XXXX3000001", "01/02/2026"));
    // Written first though its receipt is dated later: the line written first received the lot.
    QVERIFY(bought("XXXX3000002", "A", "L1", 5, 12));
    QVERIFY(bought("XXXX3000001", "A", "L1", 5, 10));
    QVERIFY(bought("XXXX3000001", "B", "", 2, 10));
    QVERIFY(bought("XXXX3000002", "B", "", 3, 15));
    QVERIFY(bought("XXXX3000001", "B", "L7", 100, 1));
    QVERIFY(bought("XXXX3000001", "C", "L1", 4, 9));
    QVERIFY(bought("XXXX3000001", "D", "", 4, 9));
    QVERIFY(bought("XXXX3000002", "D", "", -4, 9));
    // The only sale, so row 0 is the case under test; purchases of the other products must not
    // affect it.
    QVERIFY(sold(pro, lot, 2, 20));
    const GrossProfitResult r = run();
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 1);
    QCOMPARE(Num(r.rows.value(0, "min_price")), unitCost);
    QCOMPARE(Num(r.rows.value(0, "msum_aver_price_in")), unitCost * 2);
    // Two pieces at 20 bring in 40. For lot L1 that leaves 40 - 24 = 16.
    QCOMPARE(Num(r.rows.value(0, "mbalance")), 40 - unitCost * 2);
}

void TestGrossProfit::lineDiscount_data() {
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("netUnit");
    QTest::newRow("10 % off the unit price") << 10.0 << 45.0;
    QTest::newRow("no discount") << 0.0 << 50.0;
    // Taken as a percentage, -5 would raise the price to 52.50; it stays at 50.
    QTest::newRow("a negative discount changes nothing") << -5.0 << 50.0;
}

void TestGrossProfit::lineDiscount() {
    QFETCH(double, discount);
    QFETCH(double, netUnit);
    // Nothing was bought here, so only the sale figures are compared: 3 x 45 = 135 with the
    // discount, 150 without.
    QVERIFY(sold("A", "", 3, 50, discount));
    const GrossProfitResult r = run();
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(Num(r.rows.value(0, "munit_price")), netUnit);
    QCOMPARE(Num(r.rows.value(0, "msum_total")), netUnit * 3);
}

void TestGrossProfit::productAndLotFilters_data() {
    QTest::addColumn<bool>("productGiven");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("lotGiven");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QStringList>("listed"); // name/lot

    // Six of the seven lines sold, in the order they are written; P5 with its NULL lot is the one
    // left out.
    const QStringList everyLine{"abc/L1", "ABC/L10", "abcd/L1-2", "abc/", "x/M1", "O'Neil/"};
    QTest::newRow("all products, all lots; a NULL lot never") << false << "" << false << "" << everyLine;
    // Blanks around the name are ignored, but "abcd" is not matched. P5 is also called abc and
    // still stays out because of its NULL lot.
    QTest::newRow("the whole name, either case")
        << true << " abc " << false << "" << QStringList{"abc/L1", "ABC/L10", "abc/"};
    // With a lot given, lines with an empty lot drop out along with M1.
    QTest::newRow("lots beginning with the text")
        << false << "" << true << "L1" << QStringList{"abc/L1", "ABC/L10", "abcd/L1-2"};
    QTest::newRow("a quote is text") << true << "O'Neil" << false << "" << QStringList{"O'Neil/"};
}

void TestGrossProfit::productAndLotFilters() {
    QFETCH(bool, productGiven);
    QFETCH(QString, name);
    QFETCH(bool, lotGiven);
    QFETCH(QString, lot);
    QFETCH(QStringList, listed);
    QVERIFY(sold("P1", "L1", 1, 10, 0, "abc"));
    QVERIFY(sold("P2", "L10", 1, 10, 0, "ABC"));
    QVERIFY(sold("P3", "L1-2", 1, 10, 0, "abcd"));
    QVERIFY(sold("P4", "", 1, 10, 0, "abc"));
    QVERIFY(sold("P5", QVariant(), 1, 10, 0, "abc"));
    QVERIFY(sold("P6", "M1", 1, 10, 0, "x"));
    QVERIFY(sold("P7", "", 1, 10, 0, "O'Neil"));
    GrossProfitParams p;
    p.productGiven = productGiven;
    p.productName = name;
    p.lotGiven = lotGiven;
    p.lot = lot;
    const GrossProfitResult r = run(p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList got;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        got << r.rows.value(i, "PRO_NAME").toString() + "/" + r.rows.value(i, "ATTRIB").toString();
    // Compares the order of the lines as well as their content.
    QCOMPARE(got, listed);
}

void TestGrossProfit::totalMargin() {
    QVERIFY(receipt("XXXX3000001", "01/02/2026"));
    QVERIFY(bought("XXXX3000001", "A", "", 3, 3.333));
    QVERIFY(sold("A", "", 1, 10.005));
    QVERIFY(sold("A", "", 1, 10.005));
    const GrossProfitResult r = run();
    QVERIFY2(r.ok, qPrintable(r.error));
    // Each line's value to two decimals first: 10.01 + 10.01 sold, 3.33 + 3.33 cost.
    QCOMPARE(r.totals.sales.toString(), QString("20.02"));
    QCOMPARE(r.totals.cost.toString(), QString("6.66"));
    // The margin is the difference of the two rounded totals, 20.02 - 6.66. Adding up line margins
    // of 6.672, each rounded to 6.67, would give 13.34.
    QCOMPARE(r.totals.margin.toString(), QString("13.36"));
}

// Each figure worked exactly and rounded once, to satang. Purchases of product A: "lot qty price".
void TestGrossProfit::figuresRoundedOnceAsShown_data() {
    QTest::addColumn<QStringList>("purchases");
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("unit");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QString>("unitCost");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("sale");
    QTest::addColumn<QString>("margin");
    // Multiplying the shown unit cost instead would give 1.67 x 50 = 83.50, and a margin of 16.50.
    QTest::newRow("1 x 1.00 + 2 x 2.00 bought: 5/3 a unit; 50 sold cost 250/3 = 83.333..")
        << QStringList{" 1 1", " 2 2"} << 50.0 << 2.0 << ""
        << "1.67"
        << "83.33"
        << "100.00"
        << "16.67";
    // Subtracting the shown figures would give 5.01 - 1.01 = 4.00, a satang short of the exact
    // margin.
    QTest::newRow("1.005 sold at 4.99: 5.01495 shows 5.01; margin 5.01495 - 1.005 = 4.00995")
        << QStringList{"L1 1 1"} << 1.005 << 4.99 << "L1"
        << "1.00"
        << "1.01"
        << "5.01"
        << "4.01";
    // The average is (1 x 1 + 2 x 0.5) / 3 = 2/3. Rounding the margin to three decimals on the way
    // would make it 4.345 and then 4.35.
    QTest::newRow("the margin from the exact figures: 5.01495 - 1.005 x 2/3 = 4.34495")
        << QStringList{" 1 1", " 2 0.5"} << 1.005 << 4.99 << ""
        << "0.67"
        << "0.67"
        << "5.01"
        << "4.34";
}

void TestGrossProfit::figuresRoundedOnceAsShown() {
    QFETCH(QStringList, purchases);
    QFETCH(double, qty);
    QFETCH(double, unit);
    QFETCH(QString, lot);
    QVERIFY(receipt("XXXX3000001", "01/02/2026"));
    for (const QString &b : purchases) {
        // A leading blank yields an empty first part, so " 2 0.5" means no lot, 2 pieces at 0.5.
        // Dropping empty parts would shift the quantity into the lot.
        const QStringList f = b.split(QLatin1Char(' '));
        QVERIFY(bought("XXXX3000001", "A", f[0], f[1].toDouble(), f[2].toDouble()));
    }
    QVERIFY(sold("A", lot, qty, unit));
    const GrossProfitResult r = run();
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 1);
    // As the grid shows them.
    auto shown = [&](const char *field) {
        return FormatMask(Money::fromVariant(r.rows.value(0, field)), QStringLiteral("###,###,##0.00"));
    };
    // QTEST compares with the named column of the current data row, which is why these four are
    // not fetched above.
    QTEST(shown("min_price"), "unitCost");
    QTEST(shown("msum_aver_price_in"), "cost");
    QTEST(shown("msum_total"), "sale");
    QTEST(shown("mbalance"), "margin");
}

// The purchase lines gone: a listing with a line cannot be costed and says why; one without a line needs no
// costs. Either way no connection is left behind.
void TestGrossProfit::costsUnreadEndTheOpen_data() {
    QTest::addColumn<bool>("withLine");
    QTest::newRow("a line to cost") << true;
    QTest::newRow("no line") << false;
}

void TestGrossProfit::costsUnreadEndTheOpen() {
    QFETCH(bool, withLine);
    if (withLine)
        QVERIFY(sold("A", "", 1, 10));
    // Any read of the purchase lines now fails, while the sales tables stay intact. The sale
    // itself does not touch order1, so it can be written beforehand.
    QVERIFY(db_->exec("alter table order1 rename to order1_gone"));
    // Taken once the test database is open, so its own connection belongs to the expected list.
    const QStringList connections = QSqlDatabase::connectionNames();
    // Both listing orders must end the same way, with a failed read as well as with an empty
    // listing.
    for (bool byProduct : {false, true}) {
        GrossProfitParams p;
        p.orderByProduct = byProduct;
        const GrossProfitResult r = run(p);
        QCOMPARE(r.ok, !withLine);
        // The error has to name the table that could not be read.
        if (withLine)
            QVERIFY2(r.error.contains("order1"), qPrintable(r.error));
        else
            QCOMPARE(r.rows.rowCount(), 0);
        QCOMPARE(QSqlDatabase::connectionNames(), connections);
    }
}

void TestGrossProfit::csvFirstLine() {
    setPrompter(&prompter_);
    QVERIFY(sold("A", "", 1, 10));
    const GrossProfitResult r = run();
    QVERIFY2(r.ok, qPrintable(r.error));
    // Pins the names and their order: the worked figures come first, then the stored columns. A
    // name that turns up a second time gets the suffix _1, as in INV_NO and INV_NO_1.
    QCOMPARE(CsvFirstLine(r.rows, db_->folder()),
             QString("'munit_price','msum_aver_price_in','msum_total','mbalance','min_price','bprice','INV_NO',"
                     "'INV_DATE','INV_TIME','CUST_NO','CUST_DISC','SALE_NO','SALE_NAME','AUTO','INV_NO_1','OF_NO',"
                     "'INV_REF','INV_DATE_1','INV_TIME_1','CUST_NO_1','PRO_NO','PRO_NAME','PRO_MIX','ATTRIB',"
                     "'ATTRIB2','PRO_QTY','PRO_SALE','PRO_RESULT','PRO_UNIT','UNIT_PRICE','EARN','WARN_DATE',"
                     "'DISCOUNT','V_STATUS','PRICE','S_PRICE','FG_BILL','P_BILL','TAX_RATE','TAX','OLD_TOTAL','TOTAL',"
                     "'CUT_STOCK','STK_POST','TYPE_PRICE'"));
    // Uninstalls the member prompter, so the global pointer does not outlast the test object.
    setPrompter(nullptr);
}

// The report needs no widgets, so these tests run without a GUI application.
QTEST_GUILESS_MAIN(TestGrossProfit)
#include "tst_grossprofit.moc"
