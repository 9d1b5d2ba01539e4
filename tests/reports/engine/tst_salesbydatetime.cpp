/*
 * Runs the sales report by date and time over small sets of bills written straight into a database
 * and checks the rows listed, their order, the totals, the exported text and the widest values
 * kept for the grid. A test writes its headers and lines through bill(), line() or InsertRow,
 * fills a request from params(), then calls RunSalesByDateTime for rows and totals or
 * OpenSalesByDateTime for a listing that is read row by row. The rows must be in the database
 * before the report is run or opened. The slots ending in _data feed the slot of the same name,
 * and init() gives each data row a database of its own. Tests that write the export install
 * prompter_ first and take it away at their end.
 */
#include "reportfixtures.h"
#include "reports/engine/salesbydatetime.h"
#include "trade/billtotals.h"

#include <QTest>
#include <algorithm>

// Sales by date and time on small shops: bills given by number, date, time, office and parties, lines by
// product, quantity and amounts.
class TestSalesByDateTime : public QObject {
    Q_OBJECT
private slots:
    // QtTest finds the tests through the private slots that moc records, so a test function
    // declared outside this section would compile and never run. init() is a name QtTest knows: it
    // is called before each test function, and again before each data row of one.
    void init();
    void range_data();
    void range();
    void parties_data();
    void parties();
    void totalsAgreeWithTheBills_data();
    void totalsAgreeWithTheBills();
    void percentOnWeighedLinesAgreesWithTheBills_data();
    void percentOnWeighedLinesAgreesWithTheBills();
    void vatFigures_data();
    void vatFigures();
    void lineWrittenUnderTheOtherVatType_data();
    void lineWrittenUnderTheOtherVatType();
    void discountIsEveryHeaderOfTheRange_data();
    void discountIsEveryHeaderOfTheRange();
    void tiesKeepTheOrderTheLinesWereWritten_data();
    void tiesKeepTheOrderTheLinesWereWritten();
    void quoteInTheFilterIsJustText();
    void totalBeyondMoneyIsInvalidNotWrapped();
    void csvFirstLine();
    void carriedFieldsReadAsTheScreensListing_data();
    void carriedFieldsReadAsTheScreensListing();
    void widestValuesKeptFromEveryLine();
    void widestTextIsRankedByItsLetters_data();
    void widestTextIsRankedByItsLetters();

private:
    // The defaults make a complete bill of office 000 with a customer and a salesperson, so a test
    // spells out just what it is about. The result says whether the row went in. Callers wrap it
    // in QVERIFY themselves, because QVERIFY leaves only the function it stands in: a check inside
    // the helper would not stop the test.
    bool bill(const QString &no, const QString &date, const QString &time, const QString &office = "000",
              const QString &cust = "C1", const QString &custName = "Somchai", const QString &sale = "S1",
              const QString &saleName = "Anan", double discount = 0);
    // The office is given apart from the header's, so a line can lie in another office than its
    // bill; discountIsEveryHeaderOfTheRange needs that. Nothing here checks that a header with
    // this number exists.
    bool line(const QString &no, const QString &pro, double qty, double unit, double price, double tax = 0,
              const QString &office = "000", const QString &name = "Soap");
    // Both days are part of the range, so a test of a single day passes the same date twice.
    SalesByDateTimeParams params(const QDate &from, const QDate &to) const;

    // Replaced by init(), so nothing a test writes is seen by the next one. A listing or result
    // taken from it belongs to the running test.
    std::unique_ptr<TestDb> db_;
    // A member rather than a local, so the pointer handed to setPrompter stays good for the whole
    // test, until setPrompter(nullptr) takes it back.
    ScriptedPrompter prompter_;
};

// The new TestDb is built before the assignment destroys the previous one, so for a moment two
// exist side by side. If the check fails, QtTest does not run the test function that was to
// follow.
void TestSalesByDateTime::init() {
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
}

// The header gets no total, tax or sum_total. The tests that use this helper still expect full
// figures, such as the 160.5 of vatFigures, so those must come from the lines, with just the
// discount taken from the header.
bool TestSalesByDateTime::bill(const QString &no, const QString &date, const QString &time, const QString &office,
                               const QString &cust, const QString &custName, const QString &sale,
                               const QString &saleName, double discount) {
    return InsertRow(*db_, "invoice",
                     {{"inv_no", no},
                      {"inv_date", date},
                      {"inv_time", time},
                      {"of_no", office},
                      {"cust_no", cust},
                      {"cust_name", custName},
                      {"sale_no", sale},
                      {"sale_name", saleName},
                      {"discount", discount}});
}

// The stored total is the price even when a tax is given, which is how a line looks when its price
// holds the VAT. With a line date in the year 2600, a report that went by the line's own date
// would list nothing for the days of 2026 the tests ask for. A test that needs another total or a
// tax rate inserts its line directly.
bool TestSalesByDateTime::line(const QString &no, const QString &pro, double qty, double unit, double price, double tax,
                               const QString &office, const QString &name) {
    // The line date is Buddhist-era, as the detailed sale window writes it: the report goes by the header.
    return InsertRow(*db_, "invoice1",
                     {{"inv_no", no},
                      {"inv_date", "01/01/2600"},
                      {"of_no", office},
                      {"pro_no", pro},
                      {"pro_name", name},
                      {"pro_qty", qty},
                      {"unit_price", unit},
                      {"price", price},
                      {"tax", tax},
                      {"total", price},
                      {"stk_post", 1.0},
                      {"attrib", ""}});
}

// Starts from a shop without VAT, which lists the bills numbered XXXX1 and leaves out those
// numbered XXXX2; a test of a VAT shop must set haveVat to "1" and number its bills XXXX2. Times,
// search kind, order and office keep the defaults of SalesByDateTimeParams unless the test sets
// them.
SalesByDateTimeParams TestSalesByDateTime::params(const QDate &from, const QDate &to) const {
    SalesByDateTimeParams p;
    p.beginDate = from;
    p.endDate = to;
    p.haveVat = "0";
    p.typeVat = "0";
    return p;
}

// The expected numbers are written in ascending order, because range() sorts what it gets before
// it compares. QtTest stores a plain string literal streamed into a row as a QString, which is why
// the literals fit the QString columns.
void TestSalesByDateTime::range_data() {
    QTest::addColumn<QString>("beginTime");
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("whole days, both ends included")
        << "00:00:00"
        << "23:59:59" << QStringList{"XXXX1000001", "XXXX1000002", "XXXX1000003", "XXXX1000004", "XXXX1000005"};
    // One unbroken span from 1 March 08:00:00 to 3 March 17:00:00. Bill 3, at 22:00:00 on the
    // middle day, is in it although that is later than 17:00:00. Bill 1 (07:59:59 on the first
    // day) and bill 5 (17:00:01 on the last) miss it by one second, while bills 2 and 4 stand
    // exactly on its ends and count.
    QTest::newRow("times bound the range, not each day")
        << "08:00:00"
        << "17:00:00" << QStringList{"XXXX1000002", "XXXX1000003", "XXXX1000004"};
}

void TestSalesByDateTime::range() {
    QFETCH(QString, beginTime);
    QFETCH(QString, endTime);
    QFETCH(QStringList, listed);
    // Bills 6 and 7 lie on the days just outside, 28 February and 4 March at 00:00:00, and are
    // expected in neither data row. The second one would slip in if the end of the range were
    // taken as the following midnight with that moment included.
    const QList<QStringList> bills{{"XXXX1000001", "01/03/2026", "07:59:59"}, {"XXXX1000002", "01/03/2026", "08:00:00"},
                                   {"XXXX1000003", "02/03/2026", "22:00:00"}, {"XXXX1000004", "03/03/2026", "17:00:00"},
                                   {"XXXX1000005", "03/03/2026", "17:00:01"}, {"XXXX1000006", "28/02/2026", "12:00:00"},
                                   {"XXXX1000007", "04/03/2026", "00:00:00"}};
    // Each bill needs a line, since the report lists lines: a header alone would give no row to
    // find its number in.
    for (const QStringList &b : bills) {
        QVERIFY(bill(b[0], b[1], b[2]));
        QVERIFY(line(b[0], "P1", 1, 10, 10));
    }
    SalesByDateTimeParams p = params(QDate(2026, 3, 1), QDate(2026, 3, 3));
    p.beginTime = beginTime;
    p.endTime = endTime;
    const SalesByDateTimeResult r = RunSalesByDateTime(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList got;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        got << r.rows.value(i, "INV_NO").toString();
    // The order of the rows is not what this test is about; sorting lets it compare with the
    // ascending list whatever order the report uses by default.
    got.sort();
    QCOMPARE(got, listed);
}

// The numbers are cast to SalesSearchKind and SalesSearchBy in parties(): kind 0 is staff, 1
// customer, 2 product; by 0 is the code, 1 the name, 2 all. Reordering those enums would change
// what the rows ask for without an error from the compiler.
void TestSalesByDateTime::parties_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("by");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QStringList>("listed"); // product codes

    QTest::newRow("staff by code") << 0 << 0 << "S2"
                                   << "0" << QStringList{"P2"};
    // "Som" begins both Somchai (P1) and Somsak (P3) but not Malee (P2). P5 is Somchai's as well
    // and stays out, because its bill is of the VAT kind and this shop has no VAT.
    QTest::newRow("customer by name prefix") << 1 << 1 << "Som"
                                             << "0" << QStringList{"P1", "P3"};
    QTest::newRow("product by code") << 2 << 0 << "P3"
                                     << "0" << QStringList{"P3"};
    // Choosing all customers still asks for a customer: bill 4 has none, so P4 is missing.
    QTest::newRow("all customers leaves out a bill without a customer") << 1 << 2 << ""
                                                                        << "0" << QStringList{"P1", "P2", "P3"};
    QTest::newRow("a shop with VAT lists its VAT bills only") << 1 << 2 << ""
                                                              << "1" << QStringList{"P5"};
    // A setting that is neither "0" nor "1" does not narrow the bills by kind, so P5 of the VAT
    // bill stands beside the others. The search is by product here, not by customer, so that bill
    // 4 without a customer is listed too.
    QTest::newRow("a shop of another setting lists both kinds") << 2 << 2 << ""
                                                                << "x" << QStringList{"P1", "P2", "P3", "P4", "P5"};
}

void TestSalesByDateTime::parties() {
    QFETCH(int, kind);
    QFETCH(int, by);
    QFETCH(QString, text);
    QFETCH(QString, haveVat);
    QFETCH(QStringList, listed);
    QVERIFY(bill("XXXX1000001", "05/03/2026", "10:00:00", "000", "C1", "Somchai", "S1", "Anan"));
    QVERIFY(line("XXXX1000001", "P1", 1, 10, 10));
    QVERIFY(bill("XXXX1000002", "05/03/2026", "10:00:00", "000", "C2", "Malee", "S2", "Boon"));
    QVERIFY(line("XXXX1000002", "P2", 1, 10, 10));
    QVERIFY(bill("XXXX1000003", "05/03/2026", "11:00:00", "000", "C3", "Somsak", "S1", "Anan"));
    QVERIFY(line("XXXX1000003", "P3", 1, 10, 10));
    // Inserted directly because bill() would give it a customer and a salesperson, and the point
    // of this bill is to have neither.
    QVERIFY(
        InsertRow(*db_, "invoice", {{"inv_no", "XXXX1000004"}, {"inv_date", "05/03/2026"}, {"inv_time", "12:00:00"}}));
    QVERIFY(line("XXXX1000004", "P4", 1, 10, 10));
    QVERIFY(bill("XXXX2000001", "05/03/2026", "10:00:00", "000", "C1", "Somchai", "S1", "Anan"));
    QVERIFY(line("XXXX2000001", "P5", 1, 10, 10, 0.7));

    SalesByDateTimeParams p = params(QDate(2026, 3, 5), QDate(2026, 3, 5));
    p.kind = SalesSearchKind(kind);
    p.by = SalesSearchBy(by);
    p.filterText = text;
    p.haveVat = haveVat;
    // Order 5 sorts by product code, so the codes come back as P1, P2 and so on and can be
    // compared with the expected list as they are.
    p.order = 5;
    const SalesByDateTimeResult r = RunSalesByDateTime(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList got;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        got << r.rows.value(i, "PRO_NO").toString();
    QCOMPARE(got, listed);
}

// cashDiscount is in baht and is put on each of the three bills, so the last row expects 15.00 in
// all.
void TestSalesByDateTime::totalsAgreeWithTheBills_data() {
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<double>("cashDiscount");

    QTest::newRow("prices contain VAT") << "1"
                                        << "1" << 0.0;
    QTest::newRow("VAT on top of prices") << "1"
                                          << "0" << 0.0;
    QTest::newRow("no VAT, with a bill discount") << "0"
                                                  << "0" << 5.0;
}

// Bills written by the sale engine's own arithmetic: the report's net is the sum of their totals.
void TestSalesByDateTime::totalsAgreeWithTheBills() {
    QFETCH(QString, haveVat);
    QFETCH(QString, typeVat);
    QFETCH(double, cashDiscount);
    // The mode is used twice: for the sale arithmetic, and as the digit after XXXX in the bill
    // number. The two have to agree, because the report picks the bills of the shop's kind by that
    // digit.
    const int mode = haveVat == "1" ? 2 : 1;
    // The fields are unit price, quantity, discount in percent and tax rate. The cases mix a line
    // of several pieces, a net that is not whole satang (19.99 less 10 % is 17.991) and a line at
    // rate 0 beside one at rate 7 on the same bill.
    const QList<QList<TotalsLine>> bills{
        {{Money(107), Money(2), Money(), Money(7)}, {*Money::parse("33.50"), Money(3), Money(), Money(7)}},
        {{*Money::parse("19.99"), Money(1), Money(10), Money(7)}, {Money(45), Money(1), Money(), Money(0)}},
        {{*Money::parse("12.25"), Money(4), Money(), Money(7)}}};
    Money billTotals;
    for (int b = 0; b < bills.size(); ++b) {
        // The number is padded to six digits after the mode: mode 2 and b = 0 give XXXX2000001.
        const QString no = QStringLiteral("XXXX%1%2").arg(mode).arg(b + 1, 6, 10, QLatin1Char('0'));
        std::vector<TotalsLine> lines(bills[b].begin(), bills[b].end());
        std::vector<StoredSaleLine> stored;
        for (const TotalsLine &l : lines) {
            // The same price and tax go into the row and into stored, from which the header is
            // computed below. The header therefore comes after its lines, and both sides of the
            // comparison start from equal amounts.
            const LineAmounts a = SaleLineAmounts(l.unitPrice, l.qty, l.discount, l.taxRate, mode, typeVat);
            stored.push_back({a.price, a.tax});
            QVERIFY(InsertRow(*db_, "invoice1",
                              {{"inv_no", no},
                               {"of_no", "000"},
                               {"pro_no", "P1"},
                               {"pro_name", "Soap"},
                               {"pro_qty", l.qty.toDouble()},
                               {"unit_price", l.unitPrice.toDouble()},
                               {"discount", l.discount.toDouble()},
                               {"price", a.price.toDouble()},
                               {"tax", a.tax.toDouble()},
                               {"tax_rate", l.taxRate.toDouble()},
                               {"total", a.total.toDouble()}}));
        }
        const BillTotals t = ComputeBillTotals(stored, mode, typeVat, Money::fromDouble(cashDiscount));
        QVERIFY(InsertRow(*db_, "invoice",
                          {{"inv_no", no},
                           {"inv_date", "10/03/2026"},
                           {"inv_time", "09:00:00"},
                           {"of_no", "000"},
                           {"cust_no", "C1"},
                           {"total", t.total.toDouble()},
                           {"discount", t.discount.toDouble()},
                           {"tax", t.tax.toDouble()},
                           {"sum_total", t.sumTotal.toDouble()}}));
        // Each bill is rounded to satang before it is added. Adding first and rounding once could
        // differ from what the bills say by a satang or more.
        billTotals += t.sumTotal.round2();
    }
    SalesByDateTimeParams p = params(QDate(2026, 3, 10), QDate(2026, 3, 10));
    p.haveVat = haveVat;
    p.typeVat = typeVat;
    const SalesByDateTimeResult r = RunSalesByDateTime(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    // Two lines on each of the first two bills and one on the third. The count is checked first,
    // so that a missing line shows up as such and not as a wrong total.
    QCOMPARE(r.rows.rowCount(), 5);
    // Amounts are compared as text so that a failing run prints both of them.
    QCOMPARE(r.totals.net.toString(), billTotals.toString());
    // The VAT of prices that contain it is inside the amount already.
    const Money vatOnTop = typeVat == "1" ? Money() : r.totals.vat;
    // The figures under the listing must add up by themselves: amount after discount, plus the VAT
    // where it goes on top, is the net. A shop without VAT takes the same path, and its VAT has to
    // be zero for this to hold.
    QCOMPARE((r.totals.afterDiscount + vatOnTop).toString(), r.totals.net.toString());
    // The discount is counted once per header and not once per line: 5.00 on three bills is 15.00,
    // though the bills have five lines between them.
    QCOMPARE(r.totals.discount.toString(), (Money::fromDouble(cashDiscount) * Money(3)).round2().toString());
}

void TestSalesByDateTime::percentOnWeighedLinesAgreesWithTheBills_data() {
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<QString>("qty"); // weighed
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<bool>("earlierBuild"); // the lines keep their net to four decimals, as an earlier build stored
    // Chosen so that price times quantity less the percent falls between two satang. 35.50 x 0.125
    // is 4.4375, and less 10 % it is 3.99375; 10.05 less 10 % is 9.045, just half way. The last
    // two rows do the same with amounts in the tens and hundreds of millions, where a calculation
    // with too few digits would lose the satang.
    const struct {
        const char *name, *unitPrice, *qty, *percent;
    } lines[] = {
        {"35.50 x 0.125 kg, 10 %", "35.50", "0.125", "10"},
        {"35.50 x 0.335 kg, 12.5 %", "35.50", "0.335", "12.5"},
        {"129.50 x 1.255 kg, 7 %", "129.50", "1.255", "7"},
        {"277.13 x 0.25 kg, 5 %", "277.13", "0.25", "5"},
        {"10.05 x 1, 10 %: nets of half a satang", "10.05", "1", "10"},
        {"12,345,678.95 x 1.005 kg, 33.33 %", "12345678.95", "1.005", "33.33"},
        {"99,999,999.99 x 2.345 kg, 33.33 %", "99999999.99", "2.345", "33.33"},
    };
    const struct {
        const char *name, *haveVat, *typeVat;
    } shops[] = {{"no VAT", "0", "0"}, {"VAT on top", "1", "0"}, {"VAT in the prices", "1", "1"}};
    // Seven lines for three shops, each stored in two ways, make 42 data rows. The name is put
    // together from all three parts, so a failure says at once which combination it was.
    for (const bool earlier : {false, true})
        for (const auto &shop : shops)
            for (const auto &l : lines)
                QTest::addRow("%s, %s%s", shop.name, l.name, earlier ? ", stored by an earlier build" : "")
                    << l.unitPrice << l.qty << l.percent << shop.haveVat << shop.typeVat << earlier;
}

// Bills of two weighed lines and a counted one, their lines written as the till writes them (one percent
// on all lines, or the same percent typed on each line) and their headers by the bill totals: the report,
// which adds the lines as the grid shows them, comes to the bills, VAT and all; and each row the grid shows
// and the export writes is whole satang, so the rows add up to the bills in a spreadsheet too, also where
// the lines were stored by an earlier build with their net to four decimals.
void TestSalesByDateTime::percentOnWeighedLinesAgreesWithTheBills() {
    QFETCH(QString, unitPrice);
    QFETCH(QString, qty);
    QFETCH(QString, percent);
    QFETCH(QString, haveVat);
    QFETCH(QString, typeVat);
    QFETCH(bool, earlierBuild);
    // The mode also becomes the digit of the bill number, as in totalsAgreeWithTheBills; a number
    // of the other kind would leave the listing empty.
    const int mode = haveVat == QLatin1String("1") ? 2 : 1;
    const Money discount = *Money::parse(percent);
    Money billTotals, billTaxes, billAmounts;
    for (int b = 1; b <= 3; ++b) {
        const QString no = QStringLiteral("XXXX%1%2").arg(mode).arg(b, 6, 10, QLatin1Char('0'));
        // The weighed quantity differs a little from bill to bill, as a scale gives it.
        const Money weighed = *Money::parse(qty) + Money::fromRaw(10 * (b - 1));
        // Two equal lines make a difference in rounding visible. At 10.05 less 10 %, two nets of
        // 9.045 add up to 18.09, but two lines rounded up to 9.05 add up to 18.10. The third line,
        // 100 for each of b pieces, makes the amounts of the three bills differ.
        const std::vector<TotalsLine> lines{{*Money::parse(unitPrice), weighed, discount, Money(7)},
                                            {*Money::parse(unitPrice), weighed, discount, Money(7)},
                                            {Money(100), Money(b), discount, Money(7)}};
        std::vector<StoredSaleLine> stored;
        for (const TotalsLine &l : lines) {
            const LineAmounts a = SaleLineAmounts(l.unitPrice, l.qty, l.discount, l.taxRate, mode, typeVat);
            // SaleLineNet keeps the decimals beyond satang that a.price no longer has. The tax is
            // the same in both cases. The price chosen here goes into the row and into stored
            // alike, so the header is worked out from exactly what the report will read.
            const Money price = earlierBuild ? SaleLineNet(l.unitPrice, l.qty, l.discount) : a.price;
            stored.push_back({price, a.tax});
            QVERIFY(InsertRow(*db_, "invoice1",
                              {{"inv_no", no},
                               {"of_no", "000"},
                               {"pro_no", "P1"},
                               {"pro_name", "Rice"},
                               {"pro_qty", l.qty.toDouble()},
                               {"unit_price", l.unitPrice.toDouble()},
                               {"discount", l.discount.toDouble()},
                               {"price", price.toDouble()},
                               {"tax", a.tax.toDouble()},
                               {"tax_rate", l.taxRate.toDouble()},
                               {"total", a.total.toDouble()}}));
        }
        // No bill discount, so the sums of the rows can be compared with the bills directly; a
        // discount belongs to the header and appears in no row.
        const BillTotals t = ComputeBillTotals(stored, mode, typeVat, Money());
        QVERIFY(InsertRow(*db_, "invoice",
                          {{"inv_no", no},
                           {"inv_date", "10/03/2026"},
                           {"inv_time", "09:00:00"},
                           {"of_no", "000"},
                           {"cust_no", "C1"},
                           {"total", t.total.toDouble()},
                           {"discount", 0.0},
                           {"tax", t.tax.toDouble()},
                           {"sum_total", t.sumTotal.toDouble()}}));
        // What the customer paid: the bill's amount due at satang.
        billTotals += t.sumTotal.round2();
        // Added without rounding, unlike sumTotal. The rows compared with these sums are whole
        // satang, so the checks below hold only if the bill totals give VAT and amount in whole
        // satang too.
        billTaxes += t.tax;
        billAmounts += t.total;
    }
    SalesByDateTimeParams p = params(QDate(2026, 3, 10), QDate(2026, 3, 10));
    p.haveVat = haveVat;
    p.typeVat = typeVat;
    const SalesByDateTimeResult r = RunSalesByDateTime(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    // Three bills of three lines.
    QCOMPARE(r.rows.rowCount(), 9);
    QCOMPARE(r.totals.net.toString(), billTotals.toString());
    // The report's VAT, the lines' VAT as stored, is the bills' VAT, on top of the prices or in them; each
    // line listed adds up as shown.
    QCOMPARE(r.totals.vat.toString(), billTaxes.toString());
    // The columns are looked up by name once, so the checks do not depend on where the fields
    // stand in a row. PRICE is the price as listed; total_price, total_rate_vat and total_all are
    // the amount before VAT, the VAT and the amount with VAT.
    const int before = r.rows.column(QStringLiteral("total_price")),
              vat = r.rows.column(QStringLiteral("total_rate_vat")), with = r.rows.column(QStringLiteral("total_all")),
              price = r.rows.column(QStringLiteral("PRICE")), gross = r.rows.column(QStringLiteral("tt_price"));
    Money rowsBefore, rowsVat, rowsWith, rowsPrice;
    for (const QVariantList &row : r.rows.rows) {
        // An amount that changes when rounded to two decimals has a part below one satang. The
        // grid would hide that part while a spreadsheet adds it in, so each of the five columns is
        // checked on its own, and a failure names the column and the amount.
        for (const int c : {before, vat, with, price, gross}) {
            const Money m = Money::fromVariant(row.at(c));
            QVERIFY2(m == m.round2(), qPrintable(r.rows.fields.at(c) + QLatin1Char(' ') + m.toString()));
        }
        rowsBefore += Money::fromVariant(row.at(before));
        rowsVat += Money::fromVariant(row.at(vat));
        rowsWith += Money::fromVariant(row.at(with));
        rowsPrice += Money::fromVariant(row.at(price));
        // A shop without VAT is left out of this check. For the others it holds row by row whether
        // the VAT is on top or inside: a price of 107 holding 7 is listed as 100 and 7, which give
        // 107.
        if (mode == 2)
            QCOMPARE(Money::fromVariant(row.at(before)) + Money::fromVariant(row.at(vat)),
                     Money::fromVariant(row.at(with)));
    }
    // Added as they stand, as a spreadsheet adds the export: the bills' amounts, VAT and totals.
    QCOMPARE(rowsBefore.toString(), billAmounts.toString());
    QCOMPARE(rowsVat.toString(), billTaxes.toString());
    QCOMPARE(rowsWith.toString(), billTotals.toString());
    // Where prices contain the VAT, PRICE includes it, so its column adds up to what the customers
    // paid. In the other two shops it adds up to the amounts before VAT.
    QCOMPARE(rowsPrice.toString(), (mode == 2 && typeVat == QLatin1String("1") ? billTotals : billAmounts).toString());
}

// One bill of two lines (107.00 with VAT 7.00, 53.50 with VAT 3.50) and a bill discount of 10.00. The amount
// is the lines' price as the grid shows it; with prices that contain VAT the net is the amount after discount.
void TestSalesByDateTime::vatFigures_data() {
    // The expected figures are text as Money::toString writes them, without trailing zeros: 160.5
    // and not 160.50, 161 and not 161.00.
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("afterDiscount");
    QTest::addColumn<QString>("net");
    // 107.00 and 53.50 make 160.5, less 10.00 is 150.5. The 10.5 of VAT is shown but not added, so
    // the net stays 150.5.
    QTest::newRow("prices contain VAT: the VAT is inside the net") << "1"
                                                                   << "1"
                                                                   << "160.5"
                                                                   << "10.5"
                                                                   << "150.5"
                                                                   << "150.5";
    // The same 150.5 after discount, now with the VAT of 10.5 added: 161. The discount does not
    // reduce the VAT, which stays the sum of what the lines hold.
    QTest::newRow("VAT on top of prices") << "1"
                                          << "0"
                                          << "160.5"
                                          << "10.5"
                                          << "150.5"
                                          << "161";
    // typeVat is "1" here and must have no effect, since the shop has no VAT. The lines still
    // store 7 and 3.5 of tax, yet the report shows 0.
    QTest::newRow("a shop without VAT") << "0"
                                        << "1"
                                        << "160.5"
                                        << "0"
                                        << "150.5"
                                        << "150.5";
}

void TestSalesByDateTime::vatFigures() {
    QFETCH(QString, haveVat);
    QFETCH(QString, typeVat);
    // The number has to be of the kind the shop lists, or the report would come back empty.
    const QString no = haveVat == "1" ? "XXXX2000001" : "XXXX1000001";
    QVERIFY(bill(no, "05/03/2026", "10:00:00", "000", "C1", "Somchai", "S1", "Anan", 10));
    QVERIFY(line(no, "P1", 1, 107, 107, 7));
    QVERIFY(line(no, "P2", 1, 53.5, 53.5, 3.5));
    SalesByDateTimeParams p = params(QDate(2026, 3, 5), QDate(2026, 3, 5));
    p.haveVat = haveVat;
    p.typeVat = typeVat;
    const SalesByDateTimeResult r = RunSalesByDateTime(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 2);
    // QTEST compares with the data column of that name, which is why these columns are not fetched
    // above.
    QTEST(r.totals.amount.toString(), "amount");
    QCOMPARE(r.totals.discount.toString(), QString("10"));
    QTEST(r.totals.vat.toString(), "vat");
    QTEST(r.totals.afterDiscount.toString(), "afterDiscount");
    QTEST(r.totals.net.toString(), "net");
}

// A line keeps the amounts it was sold with after the shop changes type_vat: one sold while the VAT went on top
// of prices (its total is price and VAT), one sold while prices held it (its total is its price). The export
// gives the total with VAT of the first as its stored total when prices now hold the VAT.
void TestSalesByDateTime::lineWrittenUnderTheOtherVatType_data() {
    // With prices holding the VAT, total_price is the price less the tax and total_all the stored
    // total; with VAT on top, total_price is the price and total_all the price plus the tax. The
    // setting that decides is the shop's when the report runs, not the one the line was sold
    // under.
    QTest::addColumn<QString>("typeVat"); // the shop's when the report runs
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("totalPrice");
    QTest::addColumn<QString>("totalAll");
    // 324.00 less 22.68 is 301.32. The total with VAT is taken from the row as stored, 346.68, and
    // not from the price of 324.00.
    QTest::newRow("sold with VAT on top, prices hold it now") << "1" << 324.0 << 22.68 << 346.68 << "301.32"
                                                              << "346.68";
    QTest::newRow("sold with VAT on top, still on top") << "0" << 324.0 << 22.68 << 346.68 << "324"
                                                        << "346.68";
    // The stored total of 107 is not used here: price and tax are added, 107 + 7 = 114.
    QTest::newRow("sold holding VAT, now on top") << "0" << 107.0 << 7.0 << 107.0 << "107"
                                                  << "114";
    QTest::newRow("sold holding VAT, still holding") << "1" << 107.0 << 7.0 << 107.0 << "100"
                                                     << "107";
    // The first case times a million. The export has to write the amounts with all their digits,
    // never with an exponent.
    QTest::newRow("hundreds of millions sold with VAT on top, prices hold it now")
        << "1" << 324000000.0 << 22680000.0 << 346680000.0 << "301320000"
        << "346680000";
}

void TestSalesByDateTime::lineWrittenUnderTheOtherVatType() {
    QFETCH(QString, typeVat);
    QFETCH(double, price);
    QFETCH(double, tax);
    QFETCH(double, total);
    // Installed before the export is written further down and taken back at the end of the test.
    setPrompter(&prompter_);
    QVERIFY(bill("XXXX2000001", "05/03/2026", "10:00:00"));
    QVERIFY(InsertRow(*db_, "invoice1",
                      {{"inv_no", "XXXX2000001"},
                       {"of_no", "000"},
                       {"pro_no", "P1"},
                       {"pro_name", "Soap"},
                       {"pro_qty", 3.0},
                       {"unit_price", price / 3},
                       {"price", price},
                       {"tax_rate", 7.0},
                       {"tax", tax},
                       {"total", total},
                       {"stk_post", 1.0}}));
    SalesByDateTimeParams p = params(QDate(2026, 3, 5), QDate(2026, 3, 5));
    p.haveVat = "1";
    p.typeVat = typeVat;
    const SalesByDateTimeResult r = RunSalesByDateTime(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 1);
    // As the export writes it: the second line of the file, fields in quotes.
    QVERIFY(!CsvFirstLine(r.rows, db_->folder()).isEmpty());
    // report.csv is the file the CsvFirstLine call above leaves in the database's folder, so it
    // can be opened only after that call.
    QFile file(db_->folder() + "/report.csv");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Skips the line of headings; the single row of the report follows it.
    file.readLine();
    QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(',');
    // Takes off the quote at each end of a field. Splitting at commas works because no value of
    // this line contains one; if one did, the count of fields checked below would no longer match
    // the names.
    for (QString &f : fields)
        f = f.mid(1, f.size() - 2);
    const QStringList names = SalesByDateTimeFields();
    QCOMPARE(fields.size(), names.size());
    QTEST(fields.at(names.indexOf("total_price")), "totalPrice");
    QTEST(fields.at(names.indexOf("total_all")), "totalAll");
    setPrompter(nullptr);
}

// Bill 1: header in office 001 with discount 4, its line in office 000 (10.00). Bill 2: office 000, customer C2,
// discount 9, a line of P2 (50.00). Bill 3: office 000, discount 2, no lines. Bill 4: its number on two
// headers of office 000 (discounts 3 and 5), one line (20.00), listed once per header.
void TestSalesByDateTime::discountIsEveryHeaderOfTheRange_data() {
    // Two rules meet here. Lines are chosen by their own office, discounts by the office of the
    // header, and a discount counts once per header even if the header has no line or shares its
    // number with another.
    QTest::addColumn<QString>("office");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("by");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("discount");
    // The discounts are 4 + 9 + 2 + 3 + 5 = 23. The amount is 10 + 50 + 20 + 20 = 100, the line of
    // bill 4 being counted under each of its two headers.
    QTest::newRow("all offices: every header once") << "" << 1 << 2 << ""
                                                    << "100"
                                                    << "23";
    // The discount of bill 1 drops out with its header in office 001, leaving 9 + 2 + 3 + 5 = 19.
    // Its line lies in office 000 and stays, so the amount is still 100.
    QTest::newRow("office 000: by the header's office") << "000" << 1 << 2 << ""
                                                        << "100"
                                                        << "19";
    // No line lies in office 001, so the amount is 0 although the discount of 4 is there.
    QTest::newRow("office 001: a header whose lines are elsewhere") << "001" << 1 << 2 << ""
                                                                    << "0"
                                                                    << "4";
    QTest::newRow("one customer") << "" << 1 << 0 << "C2"
                                  << "50"
                                  << "9";
    // The discount is that of the whole bill holding P2; it is not shared out among products.
    QTest::newRow("one product: the headers holding it") << "" << 2 << 0 << "P2"
                                                         << "50"
                                                         << "9";
}

void TestSalesByDateTime::discountIsEveryHeaderOfTheRange() {
    QFETCH(QString, office);
    QFETCH(int, kind);
    QFETCH(int, by);
    QFETCH(QString, filter);
    QVERIFY(bill("XXXX1000001", "05/03/2026", "10:00:00", "001", "C1", "Somchai", "S1", "Anan", 4));
    // The line's office is written out to show that it differs from the header's 001.
    QVERIFY(line("XXXX1000001", "P1", 1, 10, 10, 0, "000"));
    QVERIFY(bill("XXXX1000002", "05/03/2026", "11:00:00", "000", "C2", "Malee", "S1", "Anan", 9));
    QVERIFY(line("XXXX1000002", "P2", 1, 50, 50));
    QVERIFY(bill("XXXX1000003", "05/03/2026", "12:00:00", "000", "C1", "Somchai", "S1", "Anan", 2));
    // The number is entered twice on purpose. If the discounts were collected by bill number, one
    // of 3 and 5 would be lost.
    QVERIFY(bill("XXXX1000004", "05/03/2026", "13:00:00", "000", "C1", "Somchai", "S1", "Anan", 3));
    QVERIFY(bill("XXXX1000004", "05/03/2026", "13:00:00", "000", "C1", "Somchai", "S1", "Anan", 5));
    QVERIFY(line("XXXX1000004", "P4", 1, 20, 20));
    SalesByDateTimeParams p = params(QDate(2026, 3, 5), QDate(2026, 3, 5));
    p.office = office;
    p.kind = SalesSearchKind(kind);
    p.by = SalesSearchBy(by);
    p.filterText = filter;
    const SalesByDateTimeResult r = RunSalesByDateTime(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QTEST(r.totals.amount.toString(), "amount");
    QTEST(r.totals.discount.toString(), "discount");
}

// Bill 2 is written first with the lines P9 then P1, bill 1 after it with P5; every line is "Soap".
void TestSalesByDateTime::tiesKeepTheOrderTheLinesWereWritten_data() {
    // The orders used are 0 by bill number, 1 by date, 5 by product code and 6 by product name.
    // Where lines tie, the order of writing decides, P9, P1, P5, which differs from the order of
    // the codes and of the bills, so a tie broken by either would be noticed.
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("by date: every line ties") << 1 << QStringList{"P9", "P1", "P5"};
    // Bill 1 comes first although it was written last. Within bill 2 the lines tie, and P9 stays
    // before P1.
    QTest::newRow("by bill: a bill's lines as rung up") << 0 << QStringList{"P5", "P9", "P1"};
    QTest::newRow("by product name: every line ties") << 6 << QStringList{"P9", "P1", "P5"};
    QTest::newRow("by product code") << 5 << QStringList{"P1", "P5", "P9"};
}

void TestSalesByDateTime::tiesKeepTheOrderTheLinesWereWritten() {
    QFETCH(int, order);
    // Both bills have the same date and time, so neither can separate their lines when sorting by
    // date.
    QVERIFY(bill("XXXX1000002", "05/03/2026", "10:00:00"));
    QVERIFY(line("XXXX1000002", "P9", 1, 10, 10));
    QVERIFY(line("XXXX1000002", "P1", 1, 10, 10));
    QVERIFY(bill("XXXX1000001", "05/03/2026", "10:00:00"));
    QVERIFY(line("XXXX1000001", "P5", 1, 10, 10));
    SalesByDateTimeParams p = params(QDate(2026, 3, 5), QDate(2026, 3, 5));
    p.order = order;
    const SalesByDateTimeResult r = RunSalesByDateTime(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList got;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        got << r.rows.value(i, "PRO_NO").toString();
    QTEST(got, "listed");
}

// The first search shows that a quote in the text still finds the name it belongs to: "O'N" begins
// "O'Neil". The second text would close the quote and make the condition true for all rows if it
// were pasted into the query; taken as a value, it is the beginning of no customer's name.
void TestSalesByDateTime::quoteInTheFilterIsJustText() {
    QVERIFY(bill("XXXX1000001", "05/03/2026", "10:00:00", "000", "C1", "O'Neil"));
    QVERIFY(line("XXXX1000001", "P1", 1, 10, 10));
    SalesByDateTimeParams p = params(QDate(2026, 3, 5), QDate(2026, 3, 5));
    p.kind = SalesSearchKind::Customer;
    p.by = SalesSearchBy::Name;
    p.filterText = "O'N";
    SalesByDateTimeResult r = RunSalesByDateTime(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 1);
    p.filterText = "x' or '1'='1";
    r = RunSalesByDateTime(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 0);
}

// One price of 5e14 fits into Money, but the sum of two, 1e15, does not. The report still succeeds
// and lists both lines. Just the totals are marked invalid, and the net is invalid along with the
// amount it is made from. Both are asked through isValid(), since an invalid amount has no figure
// to compare.
void TestSalesByDateTime::totalBeyondMoneyIsInvalidNotWrapped() {
    QVERIFY(bill("XXXX1000001", "05/03/2026", "10:00:00"));
    QVERIFY(line("XXXX1000001", "P1", 1, 5e14, 5e14));
    QVERIFY(line("XXXX1000001", "P2", 1, 5e14, 5e14));
    const SalesByDateTimeResult r = RunSalesByDateTime(db_->db(), params(QDate(2026, 3, 5), QDate(2026, 3, 5)));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 2);
    QVERIFY(!r.totals.amount.isValid());
    QVERIFY(!r.totals.net.isValid());
}

void TestSalesByDateTime::csvFirstLine() {
    setPrompter(&prompter_);
    QVERIFY(bill("XXXX1000001", "05/03/2026", "10:00:00"));
    QVERIFY(line("XXXX1000001", "P1", 2, 10, 20));
    const SalesByDateTimeResult r = RunSalesByDateTime(db_->db(), params(QDate(2026, 3, 5), QDate(2026, 3, 5)));
    QVERIFY2(r.ok, qPrintable(r.error));
    // The order is part of the format: five calculated fields, then the columns of the header,
    // then those of the line. A line column whose name the header already has gets _1, as in
    // INV_NO_1, DISCOUNT_1, TAX_1 and TOTAL_1. Changing a name or its place changes what readers
    // of the export find.
    QCOMPARE(CsvFirstLine(r.rows, db_->folder()),
             QString("'tt_price','total_price','total_rate_vat','commission','total_all','INV_NO','INV_DATE',"
                     "'INV_TIME','REF_ORDER','OF_NO','CUST_NO','CUST_NAME','SALE_NO','SALE_NAME','CUST_DISC','TOTAL',"
                     "'DISCOUNT','TAX','SUM_TOTAL','INV_NO_1','PRO_NO','PRO_NAME','ATTRIB','ATTRIB2','PRO_QTY',"
                     "'PRO_UNIT','UNIT_PRICE','DISCOUNT_1','PRICE','TAX_RATE','TAX_1','TOTAL_1','STK_POST',"
                     "'TYPE_PRICE'"));
    // tt_price is quantity times unit price, 2 x 10.
    QCOMPARE(Num(r.rows.value(0, "tt_price")), 20.0);
    setPrompter(nullptr);
}

void TestSalesByDateTime::carriedFieldsReadAsTheScreensListing_data() {
    // Two digits describe the shop: the first goes to haveVat, the second to typeVat, so "10" is a
    // shop with VAT on top of its prices.
    QTest::addColumn<QStringList>("carried");
    QTest::addColumn<QString>("vat"); // the shop's have and type of VAT
    QTest::newRow("the print's fields") << QStringList{"INV_NO",   "INV_DATE", "INV_TIME", "SALE_NAME",
                                                       "PRO_NAME", "PRO_QTY",  "PRO_UNIT", "PRICE"}
                                        << "00";
    // Names are matched without regard to case or to spaces around them.
    QTest::newRow("names in any case") << QStringList{"pro_name", " Inv_No "} << "00";
    // total_all is made from line columns that are not in this list. The listing has to read them
    // all the same to get the value right.
    QTest::newRow("a calculated field, VAT in the prices") << QStringList{"total_all", "CUST_NAME"} << "11";
    QTest::newRow("calculated fields, VAT on top") << QStringList{"tt_price", "total_price", "total_rate_vat"} << "10";
    // With nothing left out, all of the fields are compared with the screen's listing.
    QTest::newRow("the export's: every field") << SalesByDateTimeFields() << "11";
}

// A listing that carries the fields a print or an export reads gives each of them as the screen's listing,
// which reads its rows from the file, gives it, in the same order; a field it does not carry it does not hold.
void TestSalesByDateTime::carriedFieldsReadAsTheScreensListing() {
    QFETCH(QStringList, carried);
    QFETCH(QString, vat);
    // Thai letters and marks take three bytes each in UTF-8, so this name is far longer in bytes
    // than in characters. A listing that cut or measured its text by bytes would give it back
    // changed. The check of 50 characters guards against the literal being altered by accident.
    const QString longName = QString::fromUtf8("ผงซักฟอกสูตรเข้มข้นพิเศษ ขนาดครอบครัว ถุงเติม 2 ก") + "x";
    QCOMPARE(longName.size(), 50);
    const QString no = vat.startsWith('1') ? "XXXX200000" : "XXXX100000"; // the kind of bill the shop lists
    QVERIFY(bill(no + "1", "05/03/2026", "10:00:00", "000", "C123456789ABCDE", longName, "S123456789ABCDE",
                 longName.left(40)));
    QVERIFY(bill(no + "2", "05/03/2026", "11:00:00", "001", "C2", "Malee", "S2", "Boon", 3.5));
    // 3.5 x 123,456,789.25 is 432,098,762.375, stored as 432,098,762.38. The price and the
    // calculated tt_price are therefore not simply copies of each other, and both have to survive
    // being carried.
    QVERIFY(line(no + "1", "P123456789ABCDE", 3.5, 123456789.25, 432098762.38, 30229781.3, "000", longName));
    QVERIFY(line(no + "2", "P2", 2, 15, 30, 2.1, "001", "Apple"));
    QVERIFY(line(no + "1", "P3", 1, 10, 10, 0.7, "000", "Apple"));
    SalesByDateTimeParams p = params(QDate(2026, 3, 5), QDate(2026, 3, 5));
    p.haveVat = vat.left(1);
    p.typeVat = vat.right(1);
    // Opened before p.carried is set. Both listings use the same parameters apart from that one,
    // so a difference between them can come only from carrying.
    const SalesByDateTimeListing shown = OpenSalesByDateTime(db_->db(), p);
    p.carried = carried;
    const SalesByDateTimeListing printed = OpenSalesByDateTime(db_->db(), p);
    QVERIFY2(shown.ok, qPrintable(shown.error));
    QVERIFY2(printed.ok, qPrintable(printed.error));
    QCOMPARE(printed.totals.net, shown.totals.net);
    const QStringList fields = SalesByDateTimeFields();
    // Puts two entries per field into each row: the value at 2 * f, left invalid for a null, and
    // the text at 2 * f + 1. If reading fails, a single row with the error comes back, so the
    // checks for three rows fail instead of comparing half a listing.
    const auto rows = [&fields](const ReportListing &listing) {
        QList<QVariantList> got;
        QString error;
        const bool ok = listing.visitRows(
            0, listing.rowCount(),
            [&](const ListedRow &row) {
                QVariantList values;
                for (int f = 0; f < int(fields.size()); ++f)
                    values << (row.isNull(f) ? QVariant() : row.value(f)) << row.text(f);
                got << values;
                return true;
            },
            &error);
        return ok ? got : QList<QVariantList>{{error}};
    };
    const QList<QVariantList> expected = rows(*shown.listing), got = rows(*printed.listing);
    // Checked before the loops below index into the rows.
    QCOMPARE(expected.size(), 3);
    QCOMPARE(got.size(), 3);
    QCOMPARE(expected[0][2 * fields.indexOf("PRO_NAME") + 1].toString(), QString("Apple")); // in name order
    for (int i = 0; i < 3; ++i) {
        for (int f = 0; f < int(fields.size()); ++f) {
            // Compares names the way the listing is expected to, trimmed and in any case, so "
            // Inv_No " counts as asking for INV_NO.
            const bool asked = std::any_of(carried.begin(), carried.end(), [&](const QString &c) {
                return c.trimmed().compare(fields[f], Qt::CaseInsensitive) == 0;
            });
            const QString where = QString("row %1, %2").arg(i).arg(fields[f]);
            // A field asked for must agree both as value and as text. For the others, the first
            // five, which are the calculated ones, and the columns they are made from are passed
            // over, because the listing may hold them for its own arithmetic; the rest must be
            // absent.
            if (asked) {
                QVERIFY2(got[i][2 * f] == expected[i][2 * f], qPrintable(where));
                QVERIFY2(got[i][2 * f + 1] == expected[i][2 * f + 1], qPrintable(where));
            } else if (f >= 5 && fields[f] != "PRO_QTY" && fields[f] != "UNIT_PRICE" && fields[f] != "PRICE" &&
                       fields[f] != "TAX_1" && fields[f] != "TOTAL_1") {
                // A column no calculated field is made from is carried only when asked for.
                QVERIFY2(!got[i][2 * f].isValid(), qPrintable(where));
            }
        }
    }
}

// Makes a main() without a GUI application, which the report does not need. The class is declared
// in a .cpp file, so the moc output has to be included here as well; test functions defined
// further down still run, since main() reaches them through the class.
QTEST_GUILESS_MAIN(TestSalesByDateTime)
#include "tst_salesbydatetime.moc"

// The pass keeps the widest values of the whole listing: a line far past the first page with the widest
// amount, quantity and code, and a returned line with the lowest, among lines of baht-sized amounts.
void TestSalesByDateTime::widestValuesKeptFromEveryLine() {
    for (int i = 0; i < 300; ++i) {
        const QString no = QStringLiteral("XXXX%1").arg(1000000 + i);
        QVERIFY(bill(no, "15/03/2026", "10:00:00"));
        if (i == 250)
            QVERIFY(line(no, "PRO-2026-000000000123", 1000.125, 1234567.89, 1234567890.12));
        else if (i == 270)
            QVERIFY(line(no, "P1", -3, 25.5, -76.5));
        else
            QVERIFY(line(no, QStringLiteral("P%1").arg(i % 7), 1, 30, 30));
    }
    const SalesByDateTimeListing r = OpenSalesByDateTime(db_->db(), params(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.listing->rowCount(), 300);
    const ListingWidest *widest = r.listing->widest();
    QVERIFY(widest);
    // Both ends are kept, because a negative amount needs room for its sign and may be the wider
    // one on other listings: -3 x 25.50 gives -76.5.
    const QList<Money> price = widest->widestNumbers("PRICE");
    QVERIFY(price.contains(*Money::parse("1234567890.12")));
    QVERIFY(price.contains(*Money::parse("-76.5")));
    // 1,000.125 x 1,234,567.89, the widest quantity times the widest unit price.
    const QList<Money> gross = widest->widestNumbers("tt_price");
    // The product is 1,234,722,210.98625. It is checked between two whole baht, so the test does
    // not depend on how the satang are rounded. The size is checked first because the second entry
    // is the one read.
    QVERIFY(gross.size() >= 2 && gross.at(1) > Money(1234722210) && gross.at(1) < Money(1234722211));
    QVERIFY(widest->widestNumbers("PRO_QTY").contains(*Money::parse("1000.125")));
    // A quantity of three decimals: the widest whole part shows as many.
    QVERIFY(widest->widestNumbers("PRO_QTY").contains(*Money::parse("1000.888")));
    // The other codes are P0 to P6 and P1, two characters against 21, and none of them is kept
    // beside it.
    QCOMPARE(widest->widestTexts("PRO_NO"), QStringList{"PRO-2026-000000000123"});
    const QStringList bills = widest->widestTexts("INV_NO");
    // Without this check an empty list would pass, since the loop below would have nothing to
    // compare. Each number is XXXX and seven digits, 11 characters.
    QVERIFY(!bills.isEmpty());
    for (const QString &no : bills)
        QCOMPARE(no.size(), 11);
}

void TestSalesByDateTime::widestTextIsRankedByItsLetters_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("widest");
    // A lot such as LOT-2026-0000 has 13 characters, as many as SN00000006080. The serial is put
    // between two runs of 250 lots, so neither coming first nor coming last can explain its being
    // found.
    QStringList lots;
    for (int i = 0; i < 250; ++i)
        lots << QStringLiteral("LOT-2026-%1").arg(i, 4, 10, QLatin1Char('0'));
    // Of one length, far down among hundreds of lots: "SN" stands wider than "LOT-".
    QTest::newRow("serial of a lot's length") << (QStringList(lots) << "SN00000006080" << lots) << "SN00000006080";
    // Shorter, and wider than every longer one.
    QTest::newRow("fewer wide letters") << QStringList{"il1-il1-il1-il1", "MWMWMWMW", "lllllllllllllll"} << "MWMWMWMW";
    // A mark above or below its letter adds no width, though it adds characters.
    QTest::newRow("thai marks") << QStringList{"ที่นี่ที่นี่ที่นี่", "กขคงจฉชซ"} << "กขคงจฉชซ";
}

// The grid measures the few texts the pass keeps of a code column: the widest among them, in any face, is
// the one that stands widest, whichever line holds it and however many of one length come before it.
void TestSalesByDateTime::widestTextIsRankedByItsLetters() {
    // The expected text is named in full, so the test covers both the ranking by width and the
    // text coming back unchanged from UTF-8.
    QFETCH(QStringList, texts);
    QFETCH(QString, widest);
    // Built for one column, which is why the texts below go to index 0 and are read back by the
    // name ATTRIB.
    ListingWidest kept({"ATTRIB"});
    for (const QString &t : texts) {
        // Held in a variable because the string_view owns nothing: the bytes have to live until
        // addText returns.
        const QByteArray utf8 = t.toUtf8();
        kept.addText(0, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }
    const QStringList shown = kept.widestTexts("ATTRIB");
    QVERIFY(!shown.isEmpty());
    // The widest text must come first, not merely be among those kept. In the Thai case, 18
    // characters stand on 6 letters and lose to 8 plain letters.
    QCOMPARE(shown.first(), widest);
    // However many texts are added, 501 in the case of the lots, a dozen at most are handed to the
    // grid to measure.
    QVERIFY(shown.size() <= 12);
}
