/*
 * Drives the sale line engine against a database made anew for each test and reads back what was
 * stored, so prices, stock, rounding, discounts and refusals are checked in the tables and not
 * just in return values. A typical test adds products, opens a bill with openEngine, rings lines
 * up through sell, then compares the rows of invoice1 and the invoice header. Messages land in the
 * scripted prompter and are compared too. init has to run first, since openEngine reads the level
 * thresholds it sets. Amounts are compared as Money text, which drops trailing zeros: 10.50 reads
 * 10.5.
 */
#include "core/cglobal.h"
#include "core/database.h"
#include "dbsupport.h"
#include "pos/engine/salebill.h"
#include "pos/engine/saleline.h"

#include <QSqlError>
#include <QTest>

// Sale lines of an open bill: price level, stock test, line amounts, header totals and the guards.
namespace {

// The bill openEngine opens in mode 1, and the one header() reads unless told otherwise.
const QString Bill = QStringLiteral("INVN1000001");

// Writes an open bill's header with zero totals. The fifth character of the number becomes
// inv_type, so INVN1000001 gets 1 and INVV2000001 gets 2, the same digits openEngine takes as its
// mode. The cash column is not in the list, and that matters: paidBillTakesNoChange shows that
// even a 0 in it closes the bill.
bool addHeader(const TestDb &db, const QString &billNo) {
    return db.exec(QStringLiteral("insert into invoice (inv_no, of_no, ret_no, ref_bill, p_bill, inv_type, inv_date, "
                                  "inv_time, cust_no, cust_name, sale_no, sale_name, tax_rate, total, tax, sum_total, "
                                  "fg_bill, fg_money, fg_ok, cust_cre, cust_disc, earn, discount) "
                                  "values (?, '000', '', '', '0240211', ?, '01/02/2024', '10:11:12', '0', "
                                  "'cash', '', '', 7, 0, 0, 0, 0, 0, 1, 'x', 0, 0, 0)"),
                   {billNo, billNo.mid(4, 1)});
}

// A product row whose defaults keep a test short: not stock-controlled, priced by quantity, 7 %
// VAT, and five prices falling from 100 to 60, so that the stored unit price tells which level was
// used. A test overrides just the fields it is about.
struct Prod {
    QString code;
    // With 1 a sale above the balance is refused; with 0 the product sells into a negative
    // balance. See stockTest.
    QString cutStock = QStringLiteral("0");
    // 0 picks the price level by quantity, 1 by the grade given to openBill.
    QString typePrice = QStringLiteral("0");
    QString lot = QStringLiteral("");
    double taxRate = 7;
    // Counts towards the balance beside the purchases, so a product can have stock without a
    // receipt.
    double proTotal = 0;
    // Ends up as the line's s_price when the product has no receipt to take a cost from.
    double bprice = 0;
    // Levels 1 to 5 in order. Tests in which the level must not matter set all five alike.
    std::array<double, 5> prices{100, 90, 80, 70, 60};
};

// The values are bound, so a code such as C'3 goes in unchanged. The name is made from the code,
// which lets lineColumns see that a line took its name from the right product.
bool addProduct(const TestDb &db, const Prod &p) {
    return db.exec(QStringLiteral("insert into product (pro_no, pro_name, pro_mix, pro_unit, lot_default, cut_stock, "
                                  "type_price, tax_rate, pro_total, pro_bprice, pro_sprice, pro_sp2, pro_sp3, pro_sp4, "
                                  "pro_sp5) values (?, ?, '', 'pc', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {p.code, QStringLiteral("name of ") + p.code, p.lot, p.cutStock, p.typePrice, p.taxRate, p.proTotal,
                    p.bprice, p.prices[0], p.prices[1], p.prices[2], p.prices[3], p.prices[4]});
}

// Books the purchase of one lot: attrib holds the lot, and stk_post is 2 where a sale line carries
// 1. Price and discount do not matter to the stock tests and default to 0. The cost tests do give
// them, and there the order of the calls decides which receipt is the first.
bool addPurchase(const TestDb &db, const QString &code, const QString &lot, double qty, double unitPrice = 0,
                 double discount = 0) {
    return db.exec(
        QStringLiteral("insert into order1 (inv_no, pro_no, attrib, pro_qty, unit_price, discount, stk_post) "
                       "values ('RECN3000001', ?, ?, ?, ?, ?, 2)"),
        {code, lot, qty, unitPrice, discount});
}

// Reads one header amount as Money text, so the column's storage form does not matter to a
// comparison. The column name is put into the SQL, since a name cannot be bound, while the bill
// number is bound. In mode 2 the caller has to pass engine_->billNo(), because the default names
// the mode 1 bill.
QString header(const TestDb &db, const QString &column, const QString &billNo = Bill) {
    return Money::fromVariant(db.value(QStringLiteral("select %1 from invoice where inv_no = ?").arg(column), {billNo}))
        .toString();
}

// Counts the lines of every bill in the database, not just of the open one. Tests that add lines
// of an earlier bill have to include those in the number they expect.
int lineCount(const TestDb &db) {
    return db.value(QStringLiteral("select count(*) from invoice1")).toInt();
}

} // namespace

// Qt Test calls init before every row of a test table, so rows cannot see each other's lines or
// discounts. A slot whose name ends in _data fills the table for the slot without that ending.
class TestSaleLine : public QObject {
    Q_OBJECT
private slots:
    void init();
    void unitPriceByLevel_data();
    void unitPriceByLevel();
    void stockTest_data();
    void stockTest();
    void threeLinesByCode();
    void lineColumns();
    void deleteLineRecomputesTotals();
    void cashDiscountUpToTheLines_data();
    void cashDiscountUpToTheLines();
    void guardRefusesLine_data();
    void guardRefusesLine();
    void paidBillTakesNoChange();
    void badNumbersWriteNothing_data();
    void badNumbersWriteNothing();
    void failedHeaderUpdateLeavesNoLine();
    void percentOnAllLines();
    void percentOnWeighedLinesEqualsTheBill_data();
    void percentOnWeighedLinesEqualsTheBill();
    void linesAsPrintedAddUpToTheBill_data();
    void linesAsPrintedAddUpToTheBill();
    void halfSatangNetStoresWholeSatang_data();
    void halfSatangNetStoresWholeSatang();
    void cashDiscountKeepsApplying();
    void afterDiscountKeptWithTotals_data();
    void afterDiscountKeptWithTotals();
    void entryRules_data();
    void entryRules();
    void refusedEntryWritesNothing_data();
    void refusedEntryWritesNothing();
    void absurdStoredLinesKeepProductSellable_data();
    void absurdStoredLinesKeepProductSellable();
    void preparedStatementsHoldNoLock();
    void purchasePrice_data();
    void purchasePrice();

private:
    // The order of these members matters: they are destroyed from the last to the first, so the
    // engine lets go of the connection before the database behind it goes away.
    std::unique_ptr<TestDb> db_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<SaleLineEngine> engine_;
    void openEngine(int mode, const QString &typeVat, const QString &grade = QStringLiteral("A"));
    SaleLineEngine::Outcome sell(const QString &code, const QString &qty = QStringLiteral("1"),
                                 const QString &discount = QStringLiteral("0"));
};

// Starts each test or table row from nothing. The old engine goes first because it keeps
// statements prepared on the old connection. There is no cleanup slot, so the last objects live
// until the next init or the end of the class.
void TestSaleLine::init() {
    engine_.reset();
    prompter_.reset();
    db_.reset();
    cglobal::ResetGlobals();
    // openEngine hands this language to the engine's constructor. A test that wants another one
    // has to set it before that call, as guardRefusesLine does.
    cglobal::Language = ScreenLanguage::Thai;
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
    // The engine is never handed this object; constructing it is enough for the messages to arrive
    // in its log.
    prompter_ = std::make_unique<ScriptedPrompter>();
    // Known lower bounds for price levels 1 to 5. openEngine reads them once, so they have to be
    // in place before it runs.
    QVERIFY(db_->exec(QStringLiteral("update scale set scale1 = 1, scale2 = 10, scale3 = 20, scale4 = 50, "
                                     "scale5 = 100")));
}

// Adds the header, builds the engine, gives it its settings and only then opens the bill, so the
// engine is complete when the first line comes. Mode 1 is a bill without VAT. In mode 2, typeVat 0
// adds the tax on top of the prices and 1 takes it as contained in them: a product of 100 is
// charged as 107 or as 100.
void TestSaleLine::openEngine(int mode, const QString &typeVat, const QString &grade) {
    const QString bill = mode == 1 ? Bill : QStringLiteral("INVV2000001");
    QVERIFY(addHeader(*db_, bill));
    engine_ = std::make_unique<SaleLineEngine>(db_->db(), cglobal::Language);
    engine_->setSettings(mode, typeVat, ReadLevelThresholds(db_->db()));
    engine_->openBill(bill, grade);
}

// Looks the product up afresh and rings it up for a fixed seller. An unknown code ends here as
// NothingToDo without the engine seeing it, so a test that forgot addProduct fails on the outcome
// rather than further down on a missing line.
SaleLineEngine::Outcome TestSaleLine::sell(const QString &code, const QString &qty, const QString &discount) {
    const auto p = FindSaleProduct(db_->db(), code);
    if (!p)
        return SaleLineEngine::Outcome::NothingToDo;
    return engine_->addSaleLine(*p, qty, discount, QStringLiteral("S01"), QStringLiteral("Somchai"));
}

// By quantity, the highest threshold that is not above it decides: 99.5 passes 50 but not 100, so
// it is level 4 at 70. By grade, A to E stand for levels 1 to 5. Whatever fits no level is sold at
// the first price, 100, instead of being refused.
void TestSaleLine::unitPriceByLevel_data() {
    QTest::addColumn<QString>("typePrice");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("unitPrice");
    // Prices 100, 90, 80, 70, 60 for levels 1 .. 5; thresholds 1, 10, 20, 50, 100.
    QTest::newRow("quantity 1: level 1") << "0"
                                         << "1"
                                         << "E"
                                         << "100";
    QTest::newRow("quantity 10: level 2") << "0"
                                          << "10"
                                          << "A"
                                          << "90";
    QTest::newRow("quantity 9.5: level 1") << "0"
                                           << "9.5"
                                           << "A"
                                           << "100";
    QTest::newRow("quantity 99.5: level 4") << "0"
                                            << "99.5"
                                            << "A"
                                            << "70";
    QTest::newRow("quantity 100: level 5") << "0"
                                           << "100"
                                           << "A"
                                           << "60";
    QTest::newRow("grade C whatever the quantity") << "1"
                                                   << "100"
                                                   << "C"
                                                   << "80";
    QTest::newRow("grade E") << "1"
                             << "1"
                             << "E"
                             << "60";
    // Blanks around the grade are dropped, which leaves B, level 2. Its case is kept, though, as
    // the small c further down finds no level.
    QTest::newRow("grade with blanks") << "1"
                                       << "1"
                                       << " B "
                                       << "90";
    // 0.5 is below the first threshold of 1, yet the line is sold. Later tests build on this when
    // they ring up half a unit of a product of 100 for 50.
    QTest::newRow("no level: quantity below the first threshold") << "0"
                                                                  << "0.5"
                                                                  << "A"
                                                                  << "100";
    QTest::newRow("no level: small-letter grade") << "1"
                                                  << "1"
                                                  << "c"
                                                  << "100";
    QTest::newRow("no level: empty grade") << "1"
                                           << "1"
                                           << ""
                                           << "100";
    // Quantity 50 would give 70 and grade E would give 60; neither may be used when the price type
    // is neither 0 nor 1.
    QTest::newRow("no level: unknown price type") << "2"
                                                  << "50"
                                                  << "E"
                                                  << "100";
}

// Sells one line and reads the unit price that was stored with it. The grade goes in with the bill
// and the quantity with the line, so each row supplies both, and the product's price type decides
// which one counts.
void TestSaleLine::unitPriceByLevel() {
    QFETCH(QString, typePrice);
    QFETCH(QString, qty);
    QFETCH(QString, grade);
    QFETCH(QString, unitPrice);
    Prod p;
    p.code = QStringLiteral("P1");
    p.typePrice = typePrice;
    QVERIFY(addProduct(*db_, p));
    openEngine(1, QStringLiteral("0"), grade);
    QCOMPARE(sell(QStringLiteral("P1"), qty), SaleLineEngine::Outcome::Done);
    QCOMPARE(Money::fromVariant(db_->value(QStringLiteral("select unit_price from invoice1"))).toString(), unitPrice);
}

// The balance is proTotal plus what was bought less what was sold, all in the product's own lot.
// So 0 + 10 - 7 = 3 lets 3 be sold, while 0 + 2 - 0 = 2 refuses 2.001.
void TestSaleLine::stockTest_data() {
    QTest::addColumn<QString>("cutStock");
    QTest::addColumn<double>("proTotal");
    QTest::addColumn<double>("bought");   // lot L1
    QTest::addColumn<double>("sold");     // lot L1, earlier bills
    QTest::addColumn<double>("otherLot"); // bought in lot L2
    QTest::addColumn<QString>("qty");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("balance");

    QTest::newRow("bought 10, sold 10: refused showing 0") << "1" << 0.0 << 10.0 << 10.0 << 0.0 << "1" << false << "0";
    QTest::newRow("balance equal to the quantity") << "1" << 0.0 << 10.0 << 7.0 << 0.0 << "3" << true << "3";
    QTest::newRow("keyed-in quantity counts") << "1" << 2.5 << 0.0 << 0.0 << 0.0 << "2.5" << true << "2.5";
    QTest::newRow("short by a fraction") << "1" << 0.0 << 2.0 << 0.0 << 0.0 << "2.001" << false << "2";
    QTest::newRow("another lot does not count") << "1" << 0.0 << 0.0 << 0.0 << 50.0 << "1" << false << "0";
    // 0 + 1 - 5 = -4, and 3 more are sold all the same. The balance is still worked out, so the
    // engine can report it.
    QTest::newRow("not stock-controlled: negative balance accepted")
        << "0" << 0.0 << 1.0 << 5.0 << 0.0 << "3" << true << "-4";
}

// Puts purchases into two lots and one sale line into an earlier bill, then sells from lot L1.
// Rows that need no such movement simply give it the quantity 0.
void TestSaleLine::stockTest() {
    QFETCH(QString, cutStock);
    QFETCH(double, proTotal);
    QFETCH(double, bought);
    QFETCH(double, sold);
    QFETCH(double, otherLot);
    QFETCH(QString, qty);
    QFETCH(bool, accepted);
    QFETCH(QString, balance);
    Prod p;
    p.code = QStringLiteral("P1");
    p.cutStock = cutStock;
    p.lot = QStringLiteral("L1");
    p.proTotal = proTotal;
    QVERIFY(addProduct(*db_, p));
    QVERIFY(addPurchase(*db_, p.code, QStringLiteral("L1"), bought));
    QVERIFY(addPurchase(*db_, p.code, QStringLiteral("L2"), otherLot));
    QVERIFY(db_->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) "
                                     "values ('INVN1000000', 'P1', 'L1', ?, 1)"),
                      {sold}));
    openEngine(1, QStringLiteral("0"));
    // The earlier bill's line is already in the table, so success shows as one line more, not as
    // one line.
    const int before = lineCount(*db_);

    const auto outcome = sell(p.code, qty);
    // This is the balance from before the sale: after selling 3 out of 3 it reads 3, not 0.
    QCOMPARE(engine_->stockBalance().toString(), balance);
    if (accepted) {
        QCOMPARE(outcome, SaleLineEngine::Outcome::Done);
        QCOMPARE(lineCount(*db_), before + 1);
        QVERIFY(prompter_->log.empty());
    } else {
        QCOMPARE(outcome, SaleLineEngine::Outcome::ShortStock);
        QCOMPARE(lineCount(*db_), before);
        // The text has to quote the very balance that stockBalance returns. As the whole list is
        // compared, a second message would fail the test too.
        QCOMPARE(prompter_->texts(),
                 QStringList{QStringLiteral(" สินค้า มีจำนวน ") + balance + QStringLiteral(" หน่วย  ไม่พอจำหน่าย ")});
    }
}

// Builds a VAT bill line by line and follows its header after the second and the third line. The
// last code holds a quote, which would break any statement that pasted the code in as text.
void TestSaleLine::threeLinesByCode() {
    for (const char *code : {"A1", "B2", "C'3"}) {
        Prod p;
        p.code = QString::fromLatin1(code);
        p.prices = {100, 100, 100, 100, 100};
        QVERIFY(addProduct(*db_, p));
    }
    // The products start alike at 100. Now B2 goes to 50 and C'3 to 33.33, so each line's share in
    // the totals can be told apart.
    QVERIFY(db_->exec(QStringLiteral("update product set pro_sprice = 50 where pro_no = 'B2'")));
    QVERIFY(db_->exec(QStringLiteral("update product set pro_sprice = 33.33, pro_sp2 = 33.33 where pro_no = ?"),
                      {QStringLiteral("C'3")}));
    openEngine(2, QStringLiteral("0"));
    QCOMPARE(sell(QStringLiteral("A1")), SaleLineEngine::Outcome::Done);
    QCOMPARE(sell(QStringLiteral("B2")), SaleLineEngine::Outcome::Done);
    // 100 + 50 = 150, and 7 % of that is 10.5. The header has to be right after each line, not
    // just once the bill is complete.
    QCOMPARE(header(*db_, QStringLiteral("tax"), engine_->billNo()), QStringLiteral("10.5"));
    QCOMPARE(header(*db_, QStringLiteral("sum_total"), engine_->billNo()), QStringLiteral("160.5"));
    QCOMPARE(sell(QStringLiteral("C'3"), QStringLiteral("3"), QStringLiteral("10")), SaleLineEngine::Outcome::Done);

    // 100 + 50 + 89.99 (the net 89.991 to satang); VAT 7 + 3.50 + 6.30.
    QCOMPARE(header(*db_, QStringLiteral("total"), engine_->billNo()), QStringLiteral("239.99"));
    QCOMPARE(header(*db_, QStringLiteral("tax"), engine_->billNo()), QStringLiteral("16.8"));
    // The 10 % on the third line is already taken off in that line's amount. The header's discount
    // is the one given on the whole bill, so it stays 0.
    QCOMPARE(header(*db_, QStringLiteral("discount"), engine_->billNo()), QStringLiteral("0"));
    QCOMPARE(header(*db_, QStringLiteral("sum_total"), engine_->billNo()), QStringLiteral("256.79"));
    QCOMPARE(engine_->totals().sumTotal.toString(), QStringLiteral("256.79"));
    // addHeader left the seller's name blank; ringing up a line is what puts it on the header.
    QCOMPARE(
        db_->value(QStringLiteral("select sale_name from invoice where inv_no = ?"), {engine_->billNo()}).toString(),
        QStringLiteral("Somchai"));
    QVERIFY(prompter_->log.empty());
}

// Checks the columns of a stored line on a bill whose prices contain the VAT. P1 belongs to a lot
// with two receipts and Q1 has none, so the two lines have to take their cost from different
// places.
void TestSaleLine::lineColumns() {
    Prod p;
    p.code = QStringLiteral("P1");
    p.lot = QStringLiteral("L1");
    p.prices = {33.33, 33.33, 33.33, 33.33, 33.33};
    p.bprice = 20;
    QVERIFY(addProduct(*db_, p));
    // 25 less 10 % is 22.5. This receipt has to win over the later one at 99 and over the
    // product's own cost price of 20.
    QVERIFY(addPurchase(*db_, p.code, QStringLiteral("L1"), 5, 25, 10));
    QVERIFY(addPurchase(*db_, p.code, QStringLiteral("L1"), 5, 99, 0));
    Prod q;
    q.code = QStringLiteral("Q1");
    q.bprice = 12.5;
    QVERIFY(addProduct(*db_, q));
    openEngine(2, QStringLiteral("1"));
    QCOMPARE(sell(p.code, QStringLiteral("3"), QStringLiteral("10")), SaleLineEngine::Outcome::Done);
    QCOMPARE(sell(q.code, QStringLiteral("1"), QStringLiteral("0")), SaleLineEngine::Outcome::Done);

    // The values are read by position below, so a new column in this select belongs at the end, or
    // the indexes after it shift. Sorting by "auto" gives the lines in the order they were sold.
    QSqlQuery r(db_->db());
    QVERIFY(r.exec(QStringLiteral("select inv_no, of_no, inv_date, inv_time, cust_no, pro_name, attrib, attrib2, "
                                  "pro_qty, pro_unit, unit_price, discount, v_status, price, s_price, tax_rate, tax, "
                                  "total, cut_stock, stk_post, fg_bill, earn from invoice1 order by \"auto\"")));
    QVERIFY(r.next());
    QCOMPARE(r.value(0).toString(), engine_->billNo());
    QCOMPARE(r.value(1).toString(), QStringLiteral("000"));
    QCOMPARE(r.value(2).toString(), QStringLiteral("01/02/2024")); // the bill's date and time
    QCOMPARE(r.value(3).toString(), QStringLiteral("10:11:12"));
    QCOMPARE(r.value(4).toString(), QStringLiteral("0"));
    QCOMPARE(r.value(5).toString(), QStringLiteral("name of P1"));
    QCOMPARE(r.value(6).toString(), QStringLiteral("L1"));
    QVERIFY(!r.value(7).isNull());
    QCOMPARE(r.value(9).toString(), QStringLiteral("pc"));
    QCOMPARE(Money::fromVariant(r.value(11)).toString(), QStringLiteral("10"));
    QCOMPARE(r.value(12).toString(), QStringLiteral("1"));
    QCOMPARE(Money::fromVariant(r.value(13)).toString(), QStringLiteral("89.99")); // the net 89.991 to satang
    QCOMPARE(Money::fromVariant(r.value(14)).toString(), QStringLiteral("22.5"));  // first receipt of the lot, net
    // The VAT contained in the amount 89.99 (89.99 - 84.10), and that amount as the line's total.
    QCOMPARE(Money::fromVariant(r.value(16)).toString(), QStringLiteral("5.89"));
    QCOMPARE(Money::fromVariant(r.value(17)).toString(), QStringLiteral("89.99"));
    QCOMPARE(Money::fromVariant(r.value(19)).toString(), QStringLiteral("1"));
    QVERIFY(r.next());
    QCOMPARE(Money::fromVariant(r.value(11)).toString(), QStringLiteral("0"));
    QCOMPARE(Money::fromVariant(r.value(14)).toString(), QStringLiteral("12.5")); // no receipt: the cost price
}

// Covers a delete that leaves a line behind, one aimed at another bill and the one that empties
// the bill. The lines are 2 x 100 and 0.5 x 100, so sum_total runs 250 - 5 = 245, then 50 - 5 =
// 45, then 0.
void TestSaleLine::deleteLineRecomputesTotals() {
    Prod p;
    p.code = QStringLiteral("P1");
    QVERIFY(addProduct(*db_, p));
    openEngine(1, QStringLiteral("0"));
    QCOMPARE(sell(p.code, QStringLiteral("2")), SaleLineEngine::Outcome::Done);
    QCOMPARE(sell(p.code, QStringLiteral("0.5")), SaleLineEngine::Outcome::Done);
    QCOMPARE(engine_->saveBillTotals(QStringLiteral("5")), SaleLineEngine::Outcome::Done);
    QCOMPARE(header(*db_, QStringLiteral("sum_total")), QStringLiteral("245"));
    // Both keys are taken now, while the table holds this bill's lines alone. Once the line of the
    // other bill is in, the highest "auto" is that one.
    const auto first = db_->value(QStringLiteral("select min(\"auto\") from invoice1")).toLongLong();
    const auto last = db_->value(QStringLiteral("select max(\"auto\") from invoice1")).toLongLong();

    QCOMPARE(engine_->deleteSaleLine(first), SaleLineEngine::Outcome::Done);
    QCOMPARE(header(*db_, QStringLiteral("total")), QStringLiteral("50"));
    QCOMPARE(header(*db_, QStringLiteral("discount")), QStringLiteral("5"));
    QCOMPARE(header(*db_, QStringLiteral("sum_total")), QStringLiteral("45"));

    // A line of another bill is not this bill's to delete.
    QVERIFY(db_->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no, pro_qty, stk_post) "
                                     "values ('INVN1000000', 'P1', 1, 1)")));
    const auto foreign = db_->value(QStringLiteral("select max(\"auto\") from invoice1")).toLongLong();
    QCOMPARE(engine_->deleteSaleLine(foreign), SaleLineEngine::Outcome::NothingToDo);
    // What remains is one line of this bill and the one of the other bill. The refusal is silent,
    // as the empty log checked next shows.
    QCOMPARE(lineCount(*db_), 2);

    QVERIFY(prompter_->log.empty());
    // The last line gone, the discount has nothing left to come off: it goes back to 0 at once, and the
    // cashier is told so then, not at the next product.
    QCOMPARE(engine_->deleteSaleLine(last), SaleLineEngine::Outcome::Done);
    for (const char *column : {"total", "discount", "after_discount", "tax", "sum_total"})
        QCOMPARE(header(*db_, QString::fromLatin1(column)), QStringLiteral("0"));
    QCOMPARE(engine_->cashDiscount(), Money());
    QCOMPARE(prompter_->texts(), QStringList{EntryNumberMessage()});
    // The dropped discount must not come back with the next line, and the log must still hold just
    // the one message from the delete.
    QCOMPARE(sell(p.code), SaleLineEngine::Outcome::Done);
    QCOMPARE(header(*db_, QStringLiteral("discount")), QStringLiteral("0"));
    QCOMPARE(header(*db_, QStringLiteral("sum_total")), QStringLiteral("100"));
    QCOMPARE(prompter_->texts(), QStringList{EntryNumberMessage()});
}

// Lines of 100 and 50 come to 150, and the limit is that sum before VAT: 150.01 is refused in the
// VAT mode as well, though the bill there charges 160.5. A discount of 150 brings the bill without
// VAT down to 0.
void TestSaleLine::cashDiscountUpToTheLines_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("discount"); // as stored
    QTest::addColumn<QString>("sumTotal"); // as stored
    QTest::newRow("no vat, all of the lines") << 1 << "150" << true << "150"
                                              << "0";
    QTest::newRow("no vat, a satang more") << 1 << "150.01" << false << "0"
                                           << "150";
    QTest::newRow("vat, all of the lines") << 2 << "150" << true << "0"
                                           << "160.5";
    QTest::newRow("vat, a satang more") << 2 << "150.01" << false << "0"
                                        << "160.5";
    QTest::newRow("vat, hundreds of millions") << 2 << "999999999.99" << false << "0"
                                               << "160.5";
}

// A bill discount above what the lines come to is refused in both modes, though the VAT mode leaves
// it out of the totals: the box never holds a discount larger than the bill.
void TestSaleLine::cashDiscountUpToTheLines() {
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    Prod p;
    p.code = QStringLiteral("P1");
    QVERIFY(addProduct(*db_, p));
    openEngine(mode, QStringLiteral("0"));
    QCOMPARE(sell(p.code), SaleLineEngine::Outcome::Done);
    QCOMPARE(sell(p.code, QStringLiteral("0.5")), SaleLineEngine::Outcome::Done);
    QCOMPARE(engine_->saveBillTotals(typed),
             taken ? SaleLineEngine::Outcome::Done : SaleLineEngine::Outcome::BadNumber);
    // An accepted figure is kept by the engine even in the VAT mode, where the header stores 0.
    // After a refusal the engine holds zero, not the figure typed.
    QCOMPARE(engine_->cashDiscount(), taken ? *Money::parse(typed) : Money());
    QCOMPARE(prompter_->texts(), taken ? QStringList() : QStringList{EntryNumberMessage()});
    QCOMPARE(header(*db_, QStringLiteral("total"), engine_->billNo()), QStringLiteral("150"));
    // QTEST compares with the table column it is given by name, which is why discount and sumTotal
    // are not fetched above.
    QTEST(header(*db_, QStringLiteral("discount"), engine_->billNo()), "discount");
    QTEST(header(*db_, QStringLiteral("sum_total"), engine_->billNo()), "sumTotal");
}

// Two outcomes stand apart here: the engine has no bill, or the bill can no longer be changed. A
// header that has vanished from the table counts as closed, just like a paid one.
void TestSaleLine::guardRefusesLine_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("paidMessage");
    const int noBill = int(SaleLineEngine::Outcome::NoOpenBill);
    const int closed = int(SaleLineEngine::Outcome::BillClosed);
    QTest::newRow("before the first bill") << "never" << noBill << "0" << false;
    QTest::newRow("after clearing the screen") << "cleared" << noBill << "1" << false;
    QTest::newRow("paid bill") << "paid" << closed << "2" << true;
    QTest::newRow("bill deleted elsewhere") << "deleted" << closed << "0" << true;
}

// The bill is first opened normally and then put into the state under test. So the engine has to
// look at the header when the line is sold; what it saw in openBill is out of date by then.
void TestSaleLine::guardRefusesLine() {
    QFETCH(QString, state);
    QFETCH(int, outcome);
    QFETCH(QString, language);
    QFETCH(bool, paidMessage);
    // Has to come before openEngine, because the engine is given its language when it is built.
    cglobal::Language = languageFromSetting(language);
    const QString message =
        paidMessage ? salemsg::billClosed(cglobal::Language) : salemsg::noOpenBill(cglobal::Language);
    Prod p;
    p.code = QStringLiteral("P1");
    QVERIFY(addProduct(*db_, p));
    openEngine(1, QStringLiteral("0"));
    // Takes the opened engine away and puts in a new one that has had neither settings nor a bill.
    if (state == QLatin1String("never"))
        engine_ = std::make_unique<SaleLineEngine>(db_->db(), cglobal::Language);
    else if (state == QLatin1String("cleared"))
        engine_->closeBill();
    else if (state == QLatin1String("paid"))
        QVERIFY(db_->exec(QStringLiteral("update invoice set cash = 100, mon_type = '0', mon_val = 0")));
    else
        QVERIFY(db_->exec(QStringLiteral("delete from invoice")));

    QCOMPARE(int(sell(p.code)), outcome);
    QCOMPARE(lineCount(*db_), 0);
    // Without this check, an empty text on both sides would pass as a match.
    QVERIFY(!message.isEmpty());
    QCOMPARE(prompter_->texts(), QStringList{message});
}

// A paid bill refuses each of four changes: a bill discount, a percentage on the lines, deleting a
// line and adding one. What closes it is that cash holds a value, however small. The bill stays at
// 2 x 100 = 200 without a discount, and the four refusals leave four equal messages.
void TestSaleLine::paidBillTakesNoChange() {
    Prod p;
    p.code = QStringLiteral("P1");
    QVERIFY(addProduct(*db_, p));
    openEngine(1, QStringLiteral("0"));
    QCOMPARE(sell(p.code, QStringLiteral("2")), SaleLineEngine::Outcome::Done);
    const auto line = db_->value(QStringLiteral("select \"auto\" from invoice1")).toLongLong();
    // A reprint shows the paid bill; the payment wrote cash 0 for a bill of nothing to pay.
    QVERIFY(db_->exec(QStringLiteral("update invoice set cash = 0")));

    QCOMPARE(engine_->saveBillTotals(QStringLiteral("50")), SaleLineEngine::Outcome::BillClosed);
    QCOMPARE(engine_->applyPercentDiscountAll(QStringLiteral("10"), QString(), QString()),
             SaleLineEngine::Outcome::BillClosed);
    QCOMPARE(engine_->deleteSaleLine(line), SaleLineEngine::Outcome::BillClosed);
    QCOMPARE(sell(p.code), SaleLineEngine::Outcome::BillClosed);
    QCOMPARE(lineCount(*db_), 1);
    QCOMPARE(Money::fromVariant(db_->value(QStringLiteral("select discount from invoice1"))).toString(),
             QStringLiteral("0"));
    QCOMPARE(header(*db_, QStringLiteral("discount")), QStringLiteral("0"));
    QCOMPARE(header(*db_, QStringLiteral("sum_total")), QStringLiteral("200"));
    QCOMPARE(prompter_->texts(), QStringList(4, salemsg::billClosed(cglobal::Language)));
}

// Text that is not a number as a whole is refused, not read up to the first odd character: 1,5
// must not be sold as 1 or as 15.
void TestSaleLine::badNumbersWriteNothing_data() {
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("discount");
    QTest::newRow("letters in the quantity") << "abc"
                                             << "0";
    QTest::newRow("empty quantity") << ""
                                    << "0";
    QTest::newRow("comma decimal") << "1,5"
                                   << "0";
    QTest::newRow("quote in the discount") << "1"
                                           << "5'";
}

// One bad box is enough to stop the line, as the other one holds a good value in each row. The
// bill itself stays open; just the line is turned down.
void TestSaleLine::badNumbersWriteNothing() {
    QFETCH(QString, qty);
    QFETCH(QString, discount);
    Prod p;
    p.code = QStringLiteral("P1");
    QVERIFY(addProduct(*db_, p));
    openEngine(1, QStringLiteral("0"));
    QCOMPARE(sell(p.code, qty, discount), SaleLineEngine::Outcome::BadNumber);
    QCOMPARE(lineCount(*db_), 0);
    QCOMPARE(prompter_->texts(), QStringList{QStringLiteral("ตัวเลข...ไม่ถูกต้อง ")});
}

// A line and the header totals it changes have to be written together or not at all. A line left
// behind by a failed update would make the header disagree with the lines it is meant to sum up.
void TestSaleLine::failedHeaderUpdateLeavesNoLine() {
    Prod p;
    p.code = QStringLiteral("P1");
    QVERIFY(addProduct(*db_, p));
    openEngine(1, QStringLiteral("0"));
    // Makes SQLite abort the next update of invoice. Inserts into invoice1 are not hindered by it,
    // so a line that was left there would show in the count below.
    QVERIFY(db_->exec(QStringLiteral("create trigger no_totals before update on invoice "
                                     "begin select raise(abort, 'refused'); end")));
    QCOMPARE(sell(p.code), SaleLineEngine::Outcome::WriteFailed);
    QCOMPARE(lineCount(*db_), 0);
    QCOMPARE(prompter_->texts(), QStringList{salemsg::busy(cglobal::Language)});
}

// The percentage replaces a line's own discount instead of adding to it. The first line goes from
// 5 % to 10 %: 3 x 33.33 = 99.99 becomes 89.991, stored as 89.99 with VAT 6.30. The second goes
// from none to 10 %: 29.997 is stored as 30.00 with VAT 2.10.
void TestSaleLine::percentOnAllLines() {
    Prod p;
    p.code = QStringLiteral("P1");
    p.prices = {33.33, 33.33, 33.33, 33.33, 33.33};
    QVERIFY(addProduct(*db_, p));
    openEngine(2, QStringLiteral("0"));
    QCOMPARE(sell(p.code, QStringLiteral("3"), QStringLiteral("5")), SaleLineEngine::Outcome::Done);
    QCOMPARE(sell(p.code, QStringLiteral("1")), SaleLineEngine::Outcome::Done);

    QCOMPARE(engine_->applyPercentDiscountAll(QStringLiteral("-1"), QString(), QString()),
             SaleLineEngine::Outcome::BadNumber);
    QCOMPARE(prompter_->texts(), QStringList{EntryNumberMessage()});
    QCOMPARE(engine_->applyPercentDiscountAll(QStringLiteral("10"), QStringLiteral("S02"), QStringLiteral("Malee")),
             SaleLineEngine::Outcome::Done);
    QSqlQuery r(db_->db());
    QVERIFY(r.exec(QStringLiteral("select discount, price, tax, total from invoice1 order by \"auto\"")));
    // Each line becomes one text of discount, amount, VAT and total, so a failure shows the whole
    // row and not just the first wrong number.
    QStringList rows;
    while (r.next())
        rows << QStringList{Money::fromVariant(r.value(0)).toString(), Money::fromVariant(r.value(1)).toString(),
                            Money::fromVariant(r.value(2)).toString(), Money::fromVariant(r.value(3)).toString()}
                    .join(QLatin1Char(' '));
    QCOMPARE(rows, (QStringList{QStringLiteral("10 89.99 6.3 96.29"), QStringLiteral("10 30 2.1 32.1")}));
    // 89.99 + 30.00, the nets 89.991 and 29.997 stored to satang; VAT 6.30 + 2.10.
    QCOMPARE(header(*db_, QStringLiteral("total"), engine_->billNo()), QStringLiteral("119.99"));
    QCOMPARE(header(*db_, QStringLiteral("tax"), engine_->billNo()), QStringLiteral("8.4"));
    QCOMPARE(header(*db_, QStringLiteral("sum_total"), engine_->billNo()), QStringLiteral("128.39"));
    // The lines were rung up under S01. Giving the percentage puts its own seller on the header.
    QCOMPARE(db_->value(QStringLiteral("select sale_no from invoice")).toString(), QStringLiteral("S02"));
}

// The gross is rounded to satang before the percentage comes off, and the net is rounded again.
// 89.00 x 0.125 = 11.125 counts as 11.13, and 12.5 % off leaves 9.7388, stored as 9.74. Taken from
// the unrounded gross, the net would be 9.7344 and the line would store 9.73.
void TestSaleLine::percentOnWeighedLinesEqualsTheBill_data() {
    QTest::addColumn<double>("unitPrice");
    QTest::addColumn<QString>("qty"); // weighed
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("price"); // the line's amount: its net to satang, as its bill counts it
    QTest::newRow("35.50 x 0.125 kg, 10 %: 3.996") << 35.5 << "0.125"
                                                   << "10"
                                                   << "4";
    QTest::newRow("277.13 x 0.25 kg, 5 %: 65.816") << 277.13 << "0.25"
                                                   << "5"
                                                   << "65.82";
    QTest::newRow("89.00 x 0.125 kg, 12.5 %: 9.7388") << 89.0 << "0.125"
                                                      << "12.5"
                                                      << "9.74";
    // Large amounts have to be exact to the last satang as well. The gross 123,395,061.10525
    // counts as 123,395,061.11, and the net 111,055,554.999 rounds up to a whole number.
    QTest::newRow("12,345,678.95 x 9.995 kg, 10 %: 111,055,554.999") << 12345678.95 << "9.995"
                                                                     << "10"
                                                                     << "111055555";
    QTest::newRow("99,999,999.99 x 2.345 kg, 33.33 %: 156,341,149.9867") << 99999999.99 << "2.345"
                                                                         << "33.33"
                                                                         << "156341149.99";
    QTest::newRow("0 %: the gross to satang") << 277.13 << "0.25"
                                              << "0"
                                              << "69.28";
    QTest::newRow("100 %: nothing") << 35.5 << "0.125"
                                    << "100"
                                    << "0";
}

// One percent on a bill of one weighed line (F4): the line stores the net from the gross its bill counts,
// so the lines a report adds come to the bill.
void TestSaleLine::percentOnWeighedLinesEqualsTheBill() {
    QFETCH(double, unitPrice);
    QFETCH(QString, qty);
    QFETCH(QString, percent);
    Prod p;
    p.code = QStringLiteral("WEIGHEDRICE0015");
    // The same price at every level, so a small weight and a large one differ in nothing but the
    // multiplication.
    p.prices = {unitPrice, unitPrice, unitPrice, unitPrice, unitPrice};
    QVERIFY(addProduct(*db_, p));
    openEngine(1, QStringLiteral("0"));
    // Rung up without a discount, so the amount read below results from the percentage given
    // afterwards.
    QCOMPARE(sell(p.code, qty), SaleLineEngine::Outcome::Done);
    QCOMPARE(engine_->applyPercentDiscountAll(percent, QStringLiteral("S01"), QStringLiteral("Somchai")),
             SaleLineEngine::Outcome::Done);
    const QString price = Money::fromVariant(db_->value(QStringLiteral("select price from invoice1"))).toString();
    QTEST(price, "price");
    // The bill charges the line as it stores it.
    QCOMPARE(header(*db_, QStringLiteral("total")), price);
    QCOMPARE(header(*db_, QStringLiteral("sum_total")), price);
}

// Three kinds of bill, three percentages and three ways of giving them make 27 rows. addRow
// formats the name like printf, where %% prints one percent sign.
void TestSaleLine::linesAsPrintedAddUpToTheBill_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("how"); // the percent typed on each line, given to all lines (F4), or a mixed group
    QTest::addColumn<QString>("percent");
    for (const auto &[mode, typeVat, shop] :
         {std::tuple{1, "0", "no VAT"}, std::tuple{2, "0", "VAT on top"}, std::tuple{2, "1", "VAT in the prices"}})
        for (const char *percent : {"10", "12.5", "33.33"})
            for (const char *how : {"each line", "all lines", "mixed group"})
                QTest::addRow("%s, %s %% on %s", shop, percent, how)
                    << mode << QString::fromLatin1(typeVat) << QString::fromLatin1(how) << QString::fromLatin1(percent);
}

// Weighed lines and lines whose net ends in half a satang, rung up at the till, given a percent line by line or
// all at once, or repriced as a mixed group: every line stores its VAT and total to satang, the VAT of its
// amount (its net to satang), and the bill adds what its lines store. So the header is whole satang and adds up
// as printed, and a receipt's lines and a report's rows add up to it, its VAT too.
void TestSaleLine::linesAsPrintedAddUpToTheBill() {
    QFETCH(int, mode);
    QFETCH(QString, typeVat);
    QFETCH(QString, how);
    QFETCH(QString, percent);
    const bool mixed = how == QLatin1String("mixed group"), allLines = how == QLatin1String("all lines");
    for (const auto &[code, unit, groupPrice] : {std::tuple{"RICE", 35.5, 33.75}, std::tuple{"PORK", 129.5, 123.05},
                                                 std::tuple{"SOAP", 10.05, 9.55}, std::tuple{"BEEF", 277.13, 263.27}}) {
        Prod p;
        p.code = QString::fromLatin1(code);
        p.prices = {unit, unit, unit, unit, unit};
        QVERIFY(addProduct(*db_, p));
        // The three group prices are equal, so it does not matter which quantity step applies.
        // What counts is that the group price takes the place of the product's own, 9.55 for 10.05
        // in the case of SOAP.
        if (mixed)
            QVERIFY(db_->exec(QStringLiteral("update product set pro_mix = 'G', price1_mix = ?, price2_mix = ?, "
                                             "price3_mix = ? where pro_no = ?"),
                              {groupPrice, groupPrice, groupPrice, p.code}));
    }
    // The lines below add up to 0.125 + 1.255 + 1 + 1 + 0.335 + 0.25 = 3.965, past the first step
    // of 1 and far from the second at 1000.
    if (mixed)
        QVERIFY(db_->exec(QStringLiteral("insert into scale_mix (pro_mix, pro_qty1, pro_qty2, pro_qty3) "
                                         "values ('G', 1, 1000, 2000)")));
    const std::pair<const char *, const char *> sold[] = {{"RICE", "0.125"}, {"PORK", "1.255"}, {"SOAP", "1"},
                                                          {"SOAP", "1"},     {"RICE", "0.335"}, {"BEEF", "0.25"}};
    openEngine(mode, typeVat);
    // Lines normally carry the percentage from the sale itself. When it is to be given to all
    // lines at once, they are sold at 0 % and get it in the step that follows.
    for (const auto &[code, qty] : sold)
        QCOMPARE(sell(QString::fromLatin1(code), QString::fromLatin1(qty), allLines ? QStringLiteral("0") : percent),
                 SaleLineEngine::Outcome::Done);
    if (allLines)
        QCOMPARE(engine_->applyPercentDiscountAll(percent, QStringLiteral("S01"), QStringLiteral("Somchai")),
                 SaleLineEngine::Outcome::Done);
    // Repricing works on lines already on the bill, so it comes after the sales. The two SOAP
    // lines at 9.55 prove that it took place; without that check the sums below would hold for
    // lines left at their old price as well.
    if (mixed) {
        QCOMPARE(engine_->repriceMixGroups({QStringLiteral("G")}), MixOutcome::Repriced);
        QCOMPARE(db_->value(QStringLiteral("select count(*) from invoice1 where unit_price = 9.55")).toInt(), 2);
    }
    QSqlQuery q(db_->db());
    QVERIFY(q.exec(QStringLiteral("select price, tax, total from invoice1")));
    Money amounts, taxes, totals;
    while (q.next()) {
        const Money amount = Money::fromVariant(q.value(0)), tax = Money::fromVariant(q.value(1)),
                    total = Money::fromVariant(q.value(2));
        // A value equal to its own rounding to two places is whole satang. This is checked line by
        // line, since fractions in several lines could cancel out in the sums.
        QCOMPARE(amount, amount.round2());
        QCOMPARE(tax, tax.round2());
        QCOMPARE(total, total.round2());
        amounts += amount;
        taxes += tax;
        totals += total;
    }
    const QString bill = engine_->billNo();
    // With VAT on top, the header's total is the amounts and sum_total adds the tax. With VAT in
    // the prices, sum_total is the amounts and total is what remains without the tax. Without VAT
    // both equal the amounts.
    const bool vat = mode == 2, vatOnTop = vat && typeVat == QLatin1String("0");
    // A VAT bill must really carry tax, because the comparisons that follow would hold just as
    // well with zero on both sides.
    if (vat)
        QVERIFY(taxes.raw() > 0);
    else
        QCOMPARE(taxes, Money());
    // The header's tax has to be the sum of the line taxes. Working it out anew from the header's
    // total could miss that sum by some satang, as each line has been rounded by itself.
    QCOMPARE(header(*db_, QStringLiteral("tax"), bill), taxes.toString());
    QCOMPARE(header(*db_, QStringLiteral("total"), bill), (vat && !vatOnTop ? amounts - taxes : amounts).toString());
    QCOMPARE(header(*db_, QStringLiteral("sum_total"), bill), totals.toString());
    QCOMPARE(header(*db_, QStringLiteral("sum_total"), bill), (vatOnTop ? amounts + taxes : amounts).toString());
    // The screen shows what the header stores.
    QCOMPARE(engine_->totals().sumTotal.toString(), totals.toString());
    QCOMPARE(engine_->totals().tax.toString(), taxes.toString());
}

// The tax is taken from the rounded amount 9.05. On top, 7 % of it is 0.6335, stored as 0.63,
// which makes 9.68. In the prices, 9.05 x 7 / 107 is about 0.592, stored as 0.59, and the header's
// total is the rest, 8.46.
void TestSaleLine::halfSatangNetStoresWholeSatang_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("line");   // tax, total of the line
    QTest::addColumn<QString>("header"); // total, tax, sum_total
    QTest::newRow("no VAT") << 1 << "0"
                            << "0 9.05"
                            << "9.05 0 9.05";
    QTest::newRow("VAT on top") << 2 << "0"
                                << "0.63 9.68"
                                << "9.05 0.63 9.68";
    // Not 8.455 and 0.595 in the header, nor 0.5917 in the line.
    QTest::newRow("VAT in the prices") << 2 << "1"
                                       << "0.59 9.05"
                                       << "8.46 0.59 9.05";
}

// One line of 1 x 10.05 less 10 %: its net 9.045 is stored as the amount 9.05, and line and header store whole
// satang.
void TestSaleLine::halfSatangNetStoresWholeSatang() {
    QFETCH(int, mode);
    QFETCH(QString, typeVat);
    Prod p;
    p.code = QStringLiteral("SOAP");
    p.prices = {10.05, 10.05, 10.05, 10.05, 10.05};
    QVERIFY(addProduct(*db_, p));
    openEngine(mode, typeVat);
    QCOMPARE(sell(p.code, QStringLiteral("1"), QStringLiteral("10")), SaleLineEngine::Outcome::Done);
    const QString bill = engine_->billNo();
    QCOMPARE(Money::fromVariant(db_->value(QStringLiteral("select price from invoice1"))).toString(),
             QStringLiteral("9.05"));
    // The texts are joined in the order of the table's columns, and the two differ: the line gives
    // tax before total, the header gives total before tax.
    QTEST(Money::fromVariant(db_->value(QStringLiteral("select tax from invoice1"))).toString() + QLatin1Char(' ') +
              Money::fromVariant(db_->value(QStringLiteral("select total from invoice1"))).toString(),
          "line");
    QTEST(header(*db_, QStringLiteral("total"), bill) + QLatin1Char(' ') + header(*db_, QStringLiteral("tax"), bill) +
              QLatin1Char(' ') + header(*db_, QStringLiteral("sum_total"), bill),
          "header");
}

void TestSaleLine::cashDiscountKeepsApplying() {
    Prod p;
    p.code = QStringLiteral("P1");
    QVERIFY(addProduct(*db_, p));
    openEngine(1, QStringLiteral("0"));
    QCOMPARE(sell(p.code), SaleLineEngine::Outcome::Done);
    QCOMPARE(engine_->saveBillTotals(QStringLiteral("12.5")), SaleLineEngine::Outcome::Done);
    QCOMPARE(header(*db_, QStringLiteral("sum_total")), QStringLiteral("87.5"));
    QCOMPARE(sell(p.code), SaleLineEngine::Outcome::Done);
    QCOMPARE(header(*db_, QStringLiteral("discount")), QStringLiteral("12.5"));
    QCOMPARE(header(*db_, QStringLiteral("sum_total")), QStringLiteral("187.5"));
    QCOMPARE(engine_->saveBillTotals(QStringLiteral("ten")), SaleLineEngine::Outcome::BadNumber);
    QCOMPARE(header(*db_, QStringLiteral("discount")), QStringLiteral("12.5"));

    // A new bill starts without the discount.
    QVERIFY(addHeader(*db_, QStringLiteral("INVN1000002")));
    // The same engine goes on to the next bill, so a discount carried over from the last one would
    // show here as 87.5 instead of 100.
    engine_->openBill(QStringLiteral("INVN1000002"), QStringLiteral("A"));
    QCOMPARE(sell(p.code), SaleLineEngine::Outcome::Done);
    QCOMPARE(header(*db_, QStringLiteral("sum_total"), QStringLiteral("INVN1000002")), QStringLiteral("100"));
}

// The amount after discount leaves VAT on top out: two lines of 100 store 200 in the VAT mode,
// although the bill charges 214. With one of the two lines deleted, 100 - 12.5 = 87.5.
void TestSaleLine::afterDiscountKeptWithTotals_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("cashDiscount");
    QTest::addColumn<bool>("deleteFirst"); // the first line deleted after the discount
    QTest::addColumn<QString>("afterDiscount");
    QTest::newRow("no vat, cash discount") << 1 << "12.5" << false << "187.5";
    QTest::newRow("no vat, a line deleted") << 1 << "12.5" << true << "87.5";
    QTest::newRow("vat") << 2 << "" << false << "200";
}

// The bill's amount after discount is stored with its totals at every change, as a tax invoice
// printed for the bill reads it.
void TestSaleLine::afterDiscountKeptWithTotals() {
    QFETCH(int, mode);
    QFETCH(QString, cashDiscount);
    QFETCH(bool, deleteFirst);
    Prod p;
    p.code = QStringLiteral("P1");
    QVERIFY(addProduct(*db_, p));
    openEngine(mode, QStringLiteral("0"));
    QCOMPARE(sell(p.code), SaleLineEngine::Outcome::Done);
    QCOMPARE(sell(p.code), SaleLineEngine::Outcome::Done);
    // An empty cell skips the call, so that row shows the column being filled by the sales alone,
    // without a discount ever being saved.
    if (!cashDiscount.isEmpty())
        QCOMPARE(engine_->saveBillTotals(cashDiscount), SaleLineEngine::Outcome::Done);
    if (deleteFirst) {
        const auto first = db_->value(QStringLiteral("select min(\"auto\") from invoice1")).toLongLong();
        QCOMPARE(engine_->deleteSaleLine(first), SaleLineEngine::Outcome::Done);
    }
    const QVariant stored =
        db_->value(QStringLiteral("select after_discount from invoice where inv_no = ?"), {engine_->billNo()});
    QVERIFY(!stored.isNull());
    QTEST(Money::fromVariant(stored).toString(), "afterDiscount");
    // Besides matching the table, the column has to agree with the total and the discount stored
    // in the same header.
    QCOMPARE(Money::fromVariant(stored),
             Money::fromVariant(db_->value(QStringLiteral("select total - discount from invoice where inv_no = ?"),
                                           {engine_->billNo()})));
}

// Each row gives the box typed into, the text, and the box and rule the check has to report. A
// quantity must be above 0 and at most 999,999. Line and bill percentages may not be negative or
// exceed 100. Prices and cash discounts may not be negative either and are refused from
// 100,000,000,000 on.
void TestSaleLine::entryRules_data() {
    QTest::addColumn<QString>("box"); // the SaleEntry member typed into
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("failedBox");
    QTest::addColumn<int>("rule");
    const int none = int(EntryBox::None), qty = int(EntryBox::Quantity), line = int(EntryBox::LineDiscount),
              all = int(EntryBox::BillPercent), cash = int(EntryBox::CashDiscount), price = int(EntryBox::Price);
    const int ok = int(EntryRule::Ok), nan = int(EntryRule::NotANumber), zero = int(EntryRule::NotAboveZero),
              neg = int(EntryRule::Negative), max = int(EntryRule::AboveMaximum);
    QTest::newRow("quantity 0.0001") << "quantity"
                                     << "0.0001" << none << ok;
    QTest::newRow("quantity 999999") << "quantity"
                                     << "999999" << none << ok;
    QTest::newRow("quantity 999999.0001") << "quantity"
                                          << "999999.0001" << qty << max;
    QTest::newRow("quantity 0") << "quantity"
                                << "0" << qty << zero;
    // A negative quantity is reported as not above zero. The rule Negative belongs to the boxes in
    // which 0 is allowed.
    QTest::newRow("quantity -2") << "quantity"
                                 << "-2" << qty << zero;
    // Numbers are kept in ten-thousandths, so 0.00004 comes out as 0 and is refused like a typed
    // 0.
    QTest::newRow("quantity below a ten-thousandth") << "quantity"
                                                     << "0.00004" << qty << zero;
    // A barcode scanned into the wrong box is a perfectly good number, so it is the maximum that
    // has to stop it.
    QTest::newRow("quantity: a scanned barcode") << "quantity"
                                                 << "8851234567890" << qty << max;
    QTest::newRow("quantity: comma") << "quantity"
                                     << "1,5" << qty << nan;
    QTest::newRow("line discount 100") << "lineDiscount"
                                       << "100" << none << ok;
    QTest::newRow("line discount 0") << "lineDiscount"
                                     << "0" << none << ok;
    QTest::newRow("line discount 150") << "lineDiscount"
                                       << "150" << line << max;
    QTest::newRow("line discount -0.5") << "lineDiscount"
                                        << "-0.5" << line << neg;
    QTest::newRow("line discount zz") << "lineDiscount"
                                      << "zz" << line << nan;
    QTest::newRow("percent on all lines 100.0001") << "billPercent"
                                                   << "100.0001" << all << max;
    QTest::newRow("percent on all lines -1") << "billPercent"
                                             << "-1" << all << neg;
    QTest::newRow("cash discount 12.5") << "cashDiscount"
                                        << "12.5" << none << ok;
    QTest::newRow("cash discount -5") << "cashDiscount"
                                      << "-5" << cash << neg;
    QTest::newRow("cash discount 100000000000") << "cashDiscount"
                                                << "100000000000" << cash << max;
    QTest::newRow("price 0") << "price"
                             << "0" << none << ok;
    QTest::newRow("price -5") << "price"
                              << "-5" << price << neg;
    QTest::newRow("price 99999999999.9999") << "price"
                                            << "99999999999.9999" << none << ok;
    QTest::newRow("price 100000000000") << "price"
                                        << "100000000000" << price << max;
}

void TestSaleLine::entryRules() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, failedBox);
    QFETCH(int, rule);
    SaleEntry entry;
    // Points at the one member the row names; a name not listed means price. The other members
    // stay unset, and the accepted rows show that an unset box is not held against the entry.
    std::optional<QString> *member = box == QLatin1String("quantity")       ? &entry.quantity
                                     : box == QLatin1String("lineDiscount") ? &entry.lineDiscount
                                     : box == QLatin1String("billPercent")  ? &entry.billPercent
                                     : box == QLatin1String("cashDiscount") ? &entry.cashDiscount
                                                                            : &entry.price;
    *member = typed;
    const EntryCheck check = CheckSaleEntry(entry);
    QCOMPARE(int(check.rule), rule);
    QCOMPARE(int(check.box), failedBox);
}

// Sends bad entries through the engine, where amounts are judged as well as the typed figures.
// 999,999 and 1,000,000 are each accepted, but their product is too large, and that is reported
// against the quantity box.
void TestSaleLine::refusedEntryWritesNothing_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("change"); // line (quantity and line discount), percent, cash
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("typed"); // line discount, percentage or cash discount
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("rule");
    const int qty = int(EntryBox::Quantity), line = int(EntryBox::LineDiscount), all = int(EntryBox::BillPercent),
              cash = int(EntryBox::CashDiscount);
    const int zero = int(EntryRule::NotAboveZero), neg = int(EntryRule::Negative), max = int(EntryRule::AboveMaximum),
              amount = int(EntryRule::AmountTooLarge);
    QTest::newRow("line discount 150 %") << 100.0 << "line"
                                         << "1"
                                         << "150" << line << max;
    QTest::newRow("line discount -5 %") << 100.0 << "line"
                                        << "1"
                                        << "-5" << line << neg;
    QTest::newRow("quantity -2") << 100.0 << "line"
                                 << "-2"
                                 << "0" << qty << zero;
    QTest::newRow("quantity 0") << 100.0 << "line"
                                << "0"
                                << "0" << qty << zero;
    QTest::newRow("barcode as quantity at 129") << 129.0 << "line"
                                                << "8851234567890"
                                                << "0" << qty << max;
    // The quantity still fits into 64-bit ten-thousandths by itself, but would not once multiplied
    // by 129. The rule reported is the quantity's own maximum, not the amount.
    QTest::newRow("922337203685477 at 129") << 129.0 << "line"
                                            << "922337203685477"
                                            << "0" << qty << max;
    QTest::newRow("999,999 at 1,000,000") << 1000000.0 << "line"
                                          << "999999"
                                          << "0" << qty << amount;
    // The line alone is within the range. Together with the 100 already on the bill it comes to
    // 100,000,000,099, which is too much.
    QTest::newRow("second line takes the bill beyond the range") << 99999999999.0 << "line"
                                                                 << "1"
                                                                 << "0" << qty << amount;
    // Nothing typed is wrong in this row. The price comes from the product table, so stored prices
    // have to pass the check too.
    QTest::newRow("negative price in the register") << -5.0 << "line"
                                                    << "1"
                                                    << "0" << int(EntryBox::Price) << neg;
    QTest::newRow("percent on all lines 150") << 100.0 << "percent"
                                              << ""
                                              << "150" << all << max;
    QTest::newRow("cash discount -5") << 100.0 << "cash"
                                      << ""
                                      << "-5" << cash << neg;
}

void TestSaleLine::refusedEntryWritesNothing() {
    QFETCH(double, price);
    QFETCH(QString, change);
    QFETCH(QString, qty);
    QFETCH(QString, typed);
    QFETCH(int, box);
    QFETCH(int, rule);
    Prod p;
    p.code = QStringLiteral("P1");
    p.prices = {price, price, price, price, price};
    QVERIFY(addProduct(*db_, p));
    // A good line goes in first, so the bill has contents that a refused change could spoil and
    // the percentage has a line to act on.
    Prod first;
    first.code = QStringLiteral("OK1");
    QVERIFY(addProduct(*db_, first));
    openEngine(1, QStringLiteral("0"));
    QCOMPARE(sell(first.code), SaleLineEngine::Outcome::Done);
    // Puts each line's quantity, discount and amount and the header's totals into one text.
    // Comparing it before and after the refusal shows a change in any of them, a new line
    // included.
    const auto row = [this] {
        return db_->value(
                      QStringLiteral("select group_concat(pro_qty || '/' || discount || '/' || price) from invoice1"))
                   .toString() +
               db_->value(QStringLiteral("select total || '/' || discount || '/' || tax || '/' || sum_total "
                                         "from invoice"))
                   .toString();
    };
    const QString before = row();

    SaleLineEngine::Outcome outcome = SaleLineEngine::Outcome::Done;
    if (change == QLatin1String("line"))
        outcome = sell(p.code, qty, typed);
    else if (change == QLatin1String("percent"))
        outcome = engine_->applyPercentDiscountAll(typed, QStringLiteral("S01"), QStringLiteral("Somchai"));
    else
        outcome = engine_->saveBillTotals(typed);
    QCOMPARE(outcome, SaleLineEngine::Outcome::BadNumber);
    // Outcome and message are the same for every row, so lastEntryCheck is what tells which box
    // and which rule caused the refusal.
    QCOMPARE(int(engine_->lastEntryCheck().box), box);
    QCOMPARE(int(engine_->lastEntryCheck().rule), rule);
    QCOMPARE(row(), before);
    QCOMPARE(prompter_->texts(), QStringList{EntryNumberMessage()});
}

// Stored quantities too large to add up must not make the engine fail. Under stock control the
// sale ends as short stock, since far more seems sold than was bought; without it the line goes
// in.
void TestSaleLine::absurdStoredLinesKeepProductSellable_data() {
    QTest::addColumn<QString>("cutStock");
    QTest::addColumn<int>("outcome");
    QTest::newRow("not stock-controlled: sold") << "0" << int(SaleLineEngine::Outcome::Done);
    QTest::newRow("stock-controlled: short stock") << "1" << int(SaleLineEngine::Outcome::ShortStock);
}

void TestSaleLine::absurdStoredLinesKeepProductSellable() {
    QFETCH(QString, cutStock);
    QFETCH(int, outcome);
    Prod p;
    p.code = QStringLiteral("P1");
    p.cutStock = cutStock;
    QVERIFY(addProduct(*db_, p));
    QVERIFY(addPurchase(*db_, p.code, QString(""), 10));
    // Lines an earlier version let through; their sum leaves 64-bit ten-thousandths.
    for (const double qty : {922337203685477.0, 8851234567890.0})
        QVERIFY(db_->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) "
                                         "values ('INVN1000000', 'P1', '', ?, 1)"),
                          {qty}));
    openEngine(1, QStringLiteral("0"));
    QCOMPARE(int(sell(p.code)), outcome);
    // The two quantities add up to 931,188,438,253,367, above the 922,337,203,685,477 that 64-bit
    // ten-thousandths can hold. A sum that wrapped round would turn the balance positive and let
    // the stock-controlled product through, so the balance has to sit near the negative end.
    QVERIFY(engine_->stockBalance() < Money::fromRaw(-9'000'000'000'000'000'000LL));
    // The two stored lines are counted as well: 2 after a refusal, 3 after a sale.
    QCOMPARE(lineCount(*db_), outcome == int(SaleLineEngine::Outcome::Done) ? 3 : 2);
}

// The engine keeps its statements prepared between lines; none of them may keep the file read-locked,
// or another workstation could no longer commit.
void TestSaleLine::preparedStatementsHoldNoLock() {
    Prod p;
    p.code = QStringLiteral("P1");
    QVERIFY(addProduct(*db_, p));
    openEngine(1, QStringLiteral("0"));
    // These calls run the engine's statements once and leave them ready for reuse. One that was
    // not reset after reading would hold its read lock from here on.
    QVERIFY(engine_->findProduct(p.code));
    QCOMPARE(sell(p.code), SaleLineEngine::Outcome::Done);
    QVERIFY(engine_->recalcTotals());
    QCOMPARE(engine_->groupOfLastLine(), std::optional<QString>(QString()));

    // A second connection to the same file plays the other workstation.
    DbConnection other(QStringLiteral("other"), db_->path());
    QVERIFY(other.isOpen());
    // Turns waiting for locks off, so a lock that is still held makes the write fail at once.
    QVERIFY(other.db().exec(QStringLiteral("pragma busy_timeout = 0")).lastError().type() == QSqlError::NoError);
    Transaction frame(other.db());
    QVERIFY(frame.begin());
    QVERIFY(ExecSql(other.db(), QStringLiteral("update product set pro_sprice = 55 where pro_no = 'P1'")));
    // In its rollback-journal mode, SQLite cannot finish a commit while another connection holds a
    // read lock, so this is the step at which a leftover lock would show.
    QVERIFY2(frame.commit(), qPrintable(frame.error()));

    // The statements run again, with the other workstation's change.
    QCOMPARE(engine_->findProduct(p.code)->prices.price[0].toString(), QStringLiteral("55"));
    QCOMPARE(sell(p.code), SaleLineEngine::Outcome::Done);
    // The first line keeps the 100 it was sold at, and the second takes the new 55.
    QCOMPARE(header(*db_, QStringLiteral("sum_total")), QStringLiteral("155"));
}

// The net purchase price of a lot. Purchase lines in the order written: "lot unit_price discount%".
void TestSaleLine::purchasePrice_data() {
    QTest::addColumn<QStringList>("bought");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QString>("price");
    QTest::newRow("a lot bought at two prices costs the line written first, less its discount")
        << QStringList{"L1 12 10", "L1 10 0"} << "L1"
        << "10.8";
    QTest::newRow("a lot never received costs 0") << QStringList{"L1 12 0"} << "L2"
                                                  << "0";
    // The first text starts with a blank, so its lot part is empty. The receipt of lot L1 at 50
    // must not enter the price asked for without a lot.
    QTest::newRow("without a lot, 7.0005 less 10 %: 6.30045 is 6.3004, halves to even")
        << QStringList{" 7.0005 10", "L1 50 0"} << ""
        << "6.3004";
    // Each net is rounded to ten-thousandths before averaging. With halves rounded up, 6.3005 and
    // 6.3023 would average 6.3014. Sale amounts do round a half up: 9.045 is stored as 9.05 in
    // halfSatangNetStoresWholeSatang.
    QTest::newRow("without a lot, the average of 6.3004 and 6.3022 (7.0025 less 10 %: 6.30225) is 6.3013")
        << QStringList{" 7.0005 10", " 7.0025 10"} << ""
        << "6.3013";
    // Averaging the two different prices would give 6.3013. Counting the repeated receipt twice
    // gives 18.903 / 3 = 6.301.
    QTest::newRow("without a lot, lines of one price count each: (6.3004 x 2 + 6.3022) / 3 = 6.30100")
        << QStringList{" 7.0005 10", " 7.0005 10", " 7.0025 10"} << ""
        << "6.301";
}

// Works from the purchase lines alone. No product and no bill are needed, so openEngine is not
// called.
void TestSaleLine::purchasePrice() {
    QFETCH(QStringList, bought);
    QFETCH(QString, lot);
    for (const QString &b : bought) {
        // split keeps empty parts, which is how a text with a leading blank yields an empty lot in
        // f[0] and still has its price in f[1].
        const QStringList f = b.split(QLatin1Char(' '));
        QVERIFY(addPurchase(*db_, QStringLiteral("P1"), f[0], 1, f[1].toDouble(), f[2].toDouble()));
    }
    const std::optional<Money> price = LastPurchasePrice(db_->db(), QStringLiteral("P1"), lot);
    // A lot without receipts has to give a price of 0. An optional without a value is not the same
    // and fails here.
    QVERIFY(price);
    QTEST(price->toString(), "price");
}

// No window is opened, as the messages end up in the prompter, so a core application without a GUI
// is enough.
QTEST_GUILESS_MAIN(TestSaleLine)
#include "tst_saleline.moc"
