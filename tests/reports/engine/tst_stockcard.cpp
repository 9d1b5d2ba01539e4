/*
 * Runs stock cards over small sets of receipts and sales and checks the balances, amounts and
 * scratch rows that come back. move() writes one document as a header and a line, and run() asks
 * for the card of one product over a date range; the amounts and two-connection tests call
 * RunStockCard themselves to choose other settings or another connection. Movements must be stored
 * before the card is run, and the card's rows go through the table memory_stock, which the last
 * tests fill beforehand or use from two connections. init() gives each test and data row a new
 * database.
 */
#include "core/cglobal.h"
#include "reportfixtures.h"
#include "reports/engine/stockcard.h"

#include <QTest>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The stock card: brought-forward and running balances, the amounts written for each line, and the
// scratch table shared by every workstation.
class TestStockCard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void broughtForwardAndRunningBalance();
    void rangeBounds_data();
    void rangeBounds();
    void amounts_data();
    void amounts();
    void earlierRowsOfAnotherRunAreReplaced();
    void twoConnectionsAtOnceKeepTheirOwnRows();
    void csvFirstLine();

private:
    bool move(const QString &no, const QString &date, const QString &pro, double qty, double price = 0,
              double rate = 0);
    // The default range is March 2026, so tests place movements in February to have them brought
    // forward and in March to have them listed.
    StockCardResult run(const QString &pro, const QString &from = "01/03/2026", const QString &to = "31/03/2026");

    std::unique_ptr<TestDb> db_;
    ScriptedPrompter prompter_;
};

void TestStockCard::init() {
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
}

// A document of one line; its number's fifth character says receipt (3, 4) or sale (1, 2).
bool TestStockCard::move(const QString &no, const QString &date, const QString &pro, double qty, double price,
                         double rate) {
    // The number needs at least five characters, since at(4) reads the fifth: XXXX3000001 is a
    // receipt and goes to order0 and order1, XXXX1000001 is a sale and goes to invoice and
    // invoice1.
    const bool purchase = no.at(4) == '3' || no.at(4) == '4';
    // The line is written only if the header went in. The line's own date is fixed in the year
    // 2600, outside the ranges used here, so the tests pass only if the card goes by the header's
    // date.
    return InsertRow(*db_, purchase ? "order0" : "invoice",
                     {{"inv_no", no}, {"inv_date", date}, {"cust_no", "C1"}, {"cust_name", "Party"}}) &&
           InsertRow(*db_, purchase ? "order1" : "invoice1",
                     {{"inv_no", no},
                      {"inv_date", "01/01/2600"},
                      {"inv_time", "10:00:00"},
                      {"pro_no", pro},
                      {"pro_name", "Soap"},
                      {"attrib", no.right(1)},
                      {"pro_qty", qty},
                      {"price", price},
                      {"tax_rate", rate},
                      {"stk_post", purchase ? 2.0 : 1.0}});
}

StockCardResult TestStockCard::run(const QString &pro, const QString &from, const QString &to) {
    StockCardParams p;
    p.proNo = pro;
    p.beginDate = from;
    p.endDate = to;
    // With both settings at "1", prices are taken to contain VAT; amounts() covers the other
    // combinations.
    p.haveVat = "1";
    p.typeVat = "1";
    return RunStockCard(db_->db(), p);
}

// February gives 10 + 5 - 3 = 12 brought forward. In March the receipt of 4 makes 16 and the sale
// of 6 makes 10, which is also the closing balance. The 50 received for P2 must not show up in any
// of these.
void TestStockCard::broughtForwardAndRunningBalance() {
    QVERIFY(move("XXXX3000001", "01/02/2026", "P1", 10));
    QVERIFY(move("XXXX3000002", "10/02/2026", "P1", 5));
    QVERIFY(move("XXXX1000001", "20/02/2026", "P1", 3));
    QVERIFY(move("XXXX1000002", "05/03/2026", "P1", 6));
    QVERIFY(move("XXXX3000003", "15/03/2026", "P1", 4));
    QVERIFY(move("XXXX3000004", "15/03/2026", "P2", 50));
    const StockCardResult r = run("P1");
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.broughtForward.toString(), QString("12"));
    QCOMPARE(r.rows.rowCount(), 2);
    // The receipt of 15 March is expected ahead of the sale of 5 March, so the running balance
    // follows the order of the rows, not the dates alone.
    QCOMPARE(r.rows.value(0, "inv_no").toString(), QString("XXXX3000003"));
    QCOMPARE(Num(r.rows.value(0, "min")), 4.0);
    QCOMPARE(Num(r.rows.value(0, "mbalance")), 16.0);
    QCOMPARE(Num(r.rows.value(1, "mout")), 6.0);
    QCOMPARE(Num(r.rows.value(1, "mbalance")), 10.0);
    QCOMPARE(r.closing.toString(), QString("10"));
    // Only the two March movements are in the scratch table; the brought-forward balance has no
    // row of its own. P2 was received but not sold, so the product list below holds P1 alone, and
    // the fallback "none" keeps a failed query from passing as a list.
    QCOMPARE(db_->value("select count(*) from memory_stock").toInt(), 2);
    // Only products ever sold are offered.
    QCOMPARE(StockCardProducts(db_->db()).value_or(QStringList{"none"}), QStringList{"P1"});
}

void TestStockCard::rangeBounds_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("broughtForward");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("closing");

    // All cases share three movements: 10 in on 1 March, 3 out on 30 March and 2 out on 31 March.
    // Here nothing lies before the range, and 0 + 10 - 3 = 7.
    QTest::newRow("a movement on the begin date is in the range") << "01/03/2026"
                                                                  << "30/03/2026"
                                                                  << "0" << 2 << "7";
    // The receipt of 1 March now falls before the range and is brought forward: 10 - 3 - 2 = 5.
    QTest::newRow("a movement on the end date is in the range") << "02/03/2026"
                                                                << "31/03/2026"
                                                                << "10" << 2 << "5";
    // The brought-forward balance still counts what lies before the begin date, 10 - 3 = 7, and
    // with no rows to add it is the closing balance too.
    QTest::newRow("begin after end: an empty card") << "31/03/2026"
                                                    << "01/03/2026"
                                                    << "7" << 0 << "7";
    QTest::newRow("the empty product") << "01/03/2026"
                                       << "31/03/2026"
                                       << "0" << 0 << "0";
}

void TestStockCard::rangeBounds() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, broughtForward);
    QFETCH(int, rows);
    QFETCH(QString, closing);
    QVERIFY(move("XXXX3000001", "01/03/2026", "P1", 10));
    QVERIFY(move("XXXX1000001", "30/03/2026", "P1", 3));
    QVERIFY(move("XXXX1000002", "31/03/2026", "P1", 2));
    // The product is chosen by the name of the data row, so renaming that row would make this case
    // run for P1. The QByteArray makes == compare the text and not two pointers.
    const StockCardResult r = run(QTest::currentDataTag() == QByteArray("the empty product") ? "" : "P1", from, to);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.broughtForward.toString(), broughtForward);
    QCOMPARE(r.rows.rowCount(), rows);
    QCOMPARE(r.closing.toString(), closing);
}

void TestStockCard::amounts_data() {
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("no");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QVariant>("tax");

    // The tax is taken out of the price: 107 * 100 / 107 = 100, and the other 7 is tax.
    QTest::newRow("prices contain VAT: 107 at 7 %")
        << "1"
        << "1"
        << "XXXX2000001" << 107.0 << 7.0 << QVariant(100.0) << QVariant(7.0);
    // The tax comes on top of the price, which stays as it is: 107 * 7 / 100 = 7.49.
    QTest::newRow("prices before VAT: 107 at 7 %")
        << "1"
        << "0"
        << "XXXX2000001" << 107.0 << 7.0 << QVariant(107.0) << QVariant(7.49);
    QTest::newRow("10 % contained") << "1"
                                    << "1"
                                    << "XXXX4000001" << 110.0 << 10.0 << QVariant(100.0) << QVariant(10.0);
    QTest::newRow("a rate of 8 keeps the price and has no tax")
        << "1"
        << "1"
        << "XXXX2000001" << 108.0 << 8.0 << QVariant(108.0) << QVariant(0.0);
    // Same price and rate as the case before VAT, but the fifth character is 1 and not 2, and that
    // alone brings the tax to 0.
    QTest::newRow("a sale without VAT has no tax") << "1"
                                                   << "0"
                                                   << "XXXX1000001" << 107.0 << 7.0 << QVariant(107.0) << QVariant(0.0);
    // haveVat decides the amount and typeVat the tax: the full 107 is written, while the tax is
    // still the 7 contained in it.
    QTest::newRow("a shop without VAT writes the line price")
        << "0"
        << "1"
        << "XXXX2000001" << 107.0 << 7.0 << QVariant(107.0) << QVariant(7.0);
    // With haveVat at neither "0" nor "1" the price stays null, yet typeVat "0" still gives a tax
    // of 7.49.
    QTest::newRow("settings of another value write no amount")
        << "x"
        << "0"
        << "XXXX2000001" << 107.0 << 7.0 << QVariant() << QVariant(7.49);
}

void TestStockCard::amounts() {
    QFETCH(QString, haveVat);
    QFETCH(QString, typeVat);
    QFETCH(QString, no);
    QFETCH(double, price);
    QFETCH(double, rate);
    QFETCH(QVariant, amount);
    QFETCH(QVariant, tax);
    QVERIFY(move(no, "05/03/2026", "P1", 1, price, rate));
    // The values are given by position, so they must keep the order product, begin, end, haveVat,
    // typeVat. The quantity of 1 makes the line amount equal to the unit price.
    StockCardParams p{"P1", "01/03/2026", "31/03/2026", haveVat, typeVat};
    const StockCardResult r = RunStockCard(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 1);
    // Null is compared on its own, so that the case without an amount asks for a missing value and
    // not merely for a zero.
    QCOMPARE(r.rows.value(0, "price").isNull(), amount.isNull());
    QCOMPARE(Num(r.rows.value(0, "price")), Num(amount));
    QCOMPARE(Num(r.rows.value(0, "tax")), Num(tax));
}

void TestStockCard::earlierRowsOfAnotherRunAreReplaced() {
    // A leftover row of another product with quantity 99. If the run kept it, the card would have
    // two rows or a closing balance other than 10.
    QVERIFY(InsertRow(*db_, "memory_stock", {{"inv_no", "XXXX1999999"}, {"pro_no", "OTHER"}, {"pro_qty", 99.0}}));
    QVERIFY(move("XXXX3000001", "05/03/2026", "P1", 10));
    const StockCardResult r = run("P1");
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 1);
    QCOMPARE(r.rows.value(0, "pro_no").toString(), QString("P1"));
    QCOMPARE(r.closing.toString(), QString("10"));
}

// Each card runs on its own connection in its own thread, as two workstations would.
void TestStockCard::twoConnectionsAtOnceKeepTheirOwnRows() {
    // The 400 documents go in under one transaction, and the commit must come before the cards
    // start, because other connections cannot see uncommitted rows.
    Transaction fill(db_->db());
    QVERIFY(fill.begin());
    for (int i = 1; i <= 200; ++i) {
        // The number is padded to six digits, so i = 7 gives XXXX3000007. Both 3 and 4 in fifth
        // place mean receipts, and each product ends up with 200 rows.
        QVERIFY(move(QStringLiteral("XXXX3%1").arg(i, 6, 10, QLatin1Char('0')), "05/03/2026", "P1", 1));
        QVERIFY(move(QStringLiteral("XXXX4%1").arg(i, 6, 10, QLatin1Char('0')), "06/03/2026", "P2", 2));
    }
    QVERIFY(fill.commit());
    const QString path = db_->path();
    struct Outcome {
        bool ok = true;
        QString error;
    };
    auto cards = [path](const QString &pro, Outcome *out) {
        // A Qt SQL connection may be used only in the thread that made it, so it is opened inside
        // the function each thread runs. Adding the product keeps the two connection names apart,
        // as names are shared by the whole process.
        DbConnection conn(QStringLiteral("card") + pro, path);
        for (int round = 0; round < 10 && out->ok; ++round) {
            const StockCardResult r = RunStockCard(conn.db(), {pro, "01/03/2026", "31/03/2026", "1", "1"});
            // Ten rounds give the two cards many chances to overlap. If one run cleared or added
            // to the other's rows, the count would leave 200 or a foreign product would appear
            // below; the first failure ends the rounds.
            if (!r.ok || r.rows.rowCount() != 200) {
                out->ok = false;
                out->error = r.error + QStringLiteral(" rows %1").arg(r.rows.rowCount());
            }
            for (int i = 0; i < r.rows.rowCount() && out->ok; ++i) {
                if (r.rows.value(i, "pro_no").toString() != pro) {
                    out->ok = false;
                    out->error = QStringLiteral("a row of another card");
                }
            }
        }
    };
    Outcome one, two;
    // A plain thread, whose end the thread sanitizer sees before two is read.
    std::mutex mutex;
    std::condition_variable changed;
    // Set under the mutex and tested by the wait below, so an end that comes before the wait
    // begins is not missed.
    bool otherEnded = false;
    std::thread other([&] {
        cards(QStringLiteral("P2"), &two);
        std::lock_guard lock(mutex);
        otherEnded = true;
        changed.notify_all();
    });
    cards(QStringLiteral("P1"), &one);
    {
        std::unique_lock lock(mutex);
        QVERIFY(changed.wait_for(lock, std::chrono::seconds(60), [&] { return otherEnded; }));
    }
    other.join();
    QVERIFY2(one.ok, qPrintable(one.error));
    QVERIFY2(two.ok, qPrintable(two.error));
}

void TestStockCard::csvFirstLine() {
    setPrompter(&prompter_);
    QVERIFY(move("XXXX3000001", "05/03/2026", "P1", 10));
    const StockCardResult r = run("P1");
    QVERIFY2(r.ok, qPrintable(r.error));
    // The line holds the 22 column names in single quotes, in the order of the result, with the
    // movement and balance columns first. Adding, renaming or moving a column of the card changes
    // this text.
    QCOMPARE(CsvFirstLine(r.rows, db_->folder()),
             QString("'min','mout','mbalance','inv_no','inv_date','inv_time','due_date','cust_no','cust_name',"
                     "'sum_total','fg_ok','pro_no','pro_name','attrib','pro_qty','pro_unit','unit_bprice',"
                     "'unit_price','tax_rate','bprice','price','tax'"));
    setPrompter(nullptr);
}

QTEST_GUILESS_MAIN(TestStockCard)
#include "tst_stockcard.moc"
