/*
 * Checks which purchase and sale lines the lot report lists, how it forms its totals and what its
 * CSV export contains. A test writes headers with doc and their lines with line into the fresh
 * database from init, adjusts the March 2026 parameters that params returns, and runs
 * RunLotSnReport. Lines and discounts are chosen by different rules: the lines by their own office
 * and details, the discount by the document headers. The totals can therefore include a discount
 * whose lines are not listed. The tests that export to CSV install prompter_ first and take it out
 * again at the end.
 */
#include "reportfixtures.h"
#include "reports/engine/lotsnlines.h"
#include "trade/billtotals.h"

#include <QTest>

// Purchase and sale lines by lot or serial number.
class TestLotSnLines : public QObject {
    Q_OBJECT
private slots:
    void init();
    void details_data();
    void details();
    void officeAndDocumentKind_data();
    void officeAndDocumentKind();
    void discountIgnoresTheDetails();
    void pricesContainingVatAreNotTaxedTwice_data();
    void pricesContainingVatAreNotTaxedTwice();
    void csvFirstLine_data();
    void csvFirstLine();
    void exportedLinesAddUpToTheBills_data();
    void exportedLinesAddUpToTheBills();

private:
    bool doc(LotSnKind kind, const QString &no, const QString &date, const QString &office = "000",
             double discount = 0);
    bool line(LotSnKind kind, const QString &no, const QString &details, double price, double tax = 0,
              const QString &office = "000");
    LotSnParams params(LotSnKind kind) const;

    std::unique_ptr<TestDb> db_;
    // Handed to setPrompter by address. As a member it outlives the test function that installs
    // it.
    ScriptedPrompter prompter_;
};

void TestLotSnLines::init() {
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
}

// Writes a header alone. The discount set here belongs to the whole document, and its office may
// differ from that of its lines.
bool TestLotSnLines::doc(LotSnKind kind, const QString &no, const QString &date, const QString &office,
                         double discount) {
    return InsertRow(
        *db_, kind == LotSnKind::Purchases ? "order0" : "invoice",
        {{"inv_no", no}, {"inv_date", date}, {"of_no", office}, {"cust_name", "Party"}, {"discount", discount}});
}

// Lines share one fixed date, so whether a line falls in the report's range depends on the date
// given to doc. The details go to attrib2 as they are and to attrib behind SN-, so a search for
// details that begin with AB can match attrib2 but not attrib. The stored total is price plus tax
// in every VAT mode.
bool TestLotSnLines::line(LotSnKind kind, const QString &no, const QString &details, double price, double tax,
                          const QString &office) {
    return InsertRow(*db_, kind == LotSnKind::Purchases ? "order1" : "invoice1",
                     {{"inv_no", no},
                      {"inv_date", "05/03/2569"},
                      {"of_no", office},
                      {"pro_no", "P1"},
                      {"attrib", "SN-" + details},
                      {"attrib2", details},
                      {"pro_qty", 1.0},
                      {"unit_price", price},
                      {"price", price},
                      {"tax", tax},
                      {"total", price + tax}});
}

// Starts from a shop without VAT, no office and no details text; a test then changes just the
// parameters it is about.
LotSnParams TestLotSnLines::params(LotSnKind kind) const {
    LotSnParams p;
    p.kind = kind;
    p.beginDate = QDate(2026, 3, 1);
    p.endDate = QDate(2026, 3, 31);
    p.haveVat = "0";
    p.typeVat = "0";
    return p;
}

void TestLotSnLines::details_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("listed");

    // X-AB-2 contains the text but does not begin with it, so purchases leave it out. ab-3 is
    // listed, since case is ignored.
    QTest::newRow("purchases: details beginning with the text") << 0 << "AB" << QStringList{"AB-1", "ab-3"};
    // The same text on the same details finds X-AB-2 as well, because sales match anywhere in the
    // details.
    QTest::newRow("sales: details containing the text") << 1 << "AB" << QStringList{"AB-1", "X-AB-2", "ab-3"};
    QTest::newRow("empty text: no details condition") << 1 << "" << QStringList{"AB-1", "X-AB-2", "ab-3", "ZZ"};
    // The quote must reach the query as data: the report succeeds and lists nothing, where a quote
    // pasted into the SQL would break the statement.
    QTest::newRow("a quote is text") << 1 << "O'B" << QStringList{};
}

void TestLotSnLines::details() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    const LotSnKind k = LotSnKind(kind);
    // The digit after the prefix tells the kind of document: 3 for a purchase and 1 for a sale,
    // both without VAT.
    const QString no = k == LotSnKind::Purchases ? "XXXX3000001" : "XXXX1000001";
    QVERIFY(doc(k, no, "05/03/2026"));
    for (const char *d : {"AB-1", "X-AB-2", "ab-3", "ZZ"})
        QVERIFY(line(k, no, d, 10));
    LotSnParams p = params(k);
    p.details = text;
    const LotSnResult r = RunLotSnReport(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList got;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        got << r.rows.value(i, "ATTRIB2").toString();
    // Compares the order too: the lines must come back as they were written.
    QCOMPARE(got, listed);
}

void TestLotSnLines::officeAndDocumentKind_data() {
    QTest::addColumn<QString>("office");
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("discount");

    // The discounts of the two March receipts, 4 + 2. The 100 of the April receipt stays out
    // together with its line.
    QTest::newRow("all offices, no VAT") << ""
                                         << "0" << QStringList{"a", "b", "c"} << "6";
    // Line b has office 001 under a header of office 000, and line c the reverse. Filtering by 001
    // therefore lists b, while the discount is the 2 of the receipt that holds c, not the 4 of b's
    // own receipt.
    QTest::newRow("the line's office lists, the header's office discounts") << "001"
                                                                            << "0" << QStringList{"b"} << "2";
    // With VAT on, the receipts numbered with a 4 are reported and those numbered with a 3 are
    // left out, so 8 is the only discount.
    QTest::newRow("a VAT shop lists its VAT receipts") << ""
                                                       << "1" << QStringList{"v"} << "8";
}

void TestLotSnLines::officeAndDocumentKind() {
    QFETCH(QString, office);
    QFETCH(QString, haveVat);
    QFETCH(QStringList, listed);
    QFETCH(QString, discount);
    const LotSnKind k = LotSnKind::Purchases;
    // This receipt and the next one lie on the first and last day of the range and must both
    // count; the third is dated one day after it.
    QVERIFY(doc(k, "XXXX3000001", "01/03/2026", "000", 4));
    QVERIFY(line(k, "XXXX3000001", "a", 10));
    QVERIFY(line(k, "XXXX3000001", "b", 10, 0, "001"));
    QVERIFY(doc(k, "XXXX3000002", "31/03/2026", "001", 2));
    QVERIFY(line(k, "XXXX3000002", "c", 10, 0, "000"));
    QVERIFY(doc(k, "XXXX3000003", "01/04/2026", "000", 100));
    QVERIFY(line(k, "XXXX3000003", "late", 10));
    QVERIFY(doc(k, "XXXX4000001", "15/03/2026", "000", 8));
    QVERIFY(line(k, "XXXX4000001", "v", 10, 0.7));
    LotSnParams p = params(k);
    p.office = office;
    p.haveVat = haveVat;
    const LotSnResult r = RunLotSnReport(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList got;
    for (int i = 0; i < r.rows.rowCount(); ++i)
        got << r.rows.value(i, "ATTRIB2").toString();
    QCOMPARE(got, listed);
    QCOMPARE(r.totals.discount.toString(), discount);
}

// A details filter hides line CD, but the document's discount still counts in full.
void TestLotSnLines::discountIgnoresTheDetails() {
    const LotSnKind k = LotSnKind::Sales;
    QVERIFY(doc(k, "XXXX1000001", "05/03/2026", "000", 30));
    QVERIFY(line(k, "XXXX1000001", "AB", 10));
    QVERIFY(line(k, "XXXX1000001", "CD", 15));
    LotSnParams p = params(k);
    p.details = "AB";
    const LotSnResult r = RunLotSnReport(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 1);
    QCOMPARE(r.totals.amount.toString(), QString("10"));
    QCOMPARE(r.totals.discount.toString(), QString("30"));
    // 10 - 30: the result may go below zero and is not cut off there.
    QCOMPARE(r.totals.afterDiscount.toString(), QString("-20"));
    QCOMPARE(r.totals.net.toString(), QString("-20"));
}

// A sale of two lines (107.00 with VAT 7.00, 53.50 with VAT 3.50) and a bill discount of 10.00: the amount
// sums the lines' price (total_price), the net adds the VAT only where the prices are before it.
void TestLotSnLines::pricesContainingVatAreNotTaxedTwice_data() {
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("net");
    QTest::addColumn<double>("lineNet");
    // 107 + 53.5 - 10 = 150.5, and the VAT of 7 + 3.5 = 10.5 is shown but not added, since the
    // prices already include it.
    QTest::newRow("prices contain VAT") << "1"
                                        << "1"
                                        << "10.5"
                                        << "150.5" << 107.0;
    // Here the VAT comes on top: 150.5 + 10.5 = 161, and the first line's net is 107 + 7 = 114.
    QTest::newRow("VAT on top of prices") << "1"
                                          << "0"
                                          << "10.5"
                                          << "161" << 114.0;
    // The lines still store a tax of 10.5, but without VAT the report must show 0 and leave it out
    // of the net, whatever typeVat says.
    QTest::newRow("a shop without VAT") << "0"
                                        << "1"
                                        << "0"
                                        << "150.5" << 107.0;
}

void TestLotSnLines::pricesContainingVatAreNotTaxedTwice() {
    QFETCH(QString, haveVat);
    QFETCH(QString, typeVat);
    QFETCH(double, lineNet);
    const LotSnKind k = LotSnKind::Sales;
    // The number has to agree with haveVat, 2 with VAT and 1 without, or the report would not list
    // the sale.
    const QString no = haveVat == "1" ? "XXXX2000001" : "XXXX1000001";
    QVERIFY(doc(k, no, "05/03/2026", "000", 10));
    QVERIFY(line(k, no, "AB", 107, 7));
    QVERIFY(line(k, no, "CD", 53.5, 3.5));
    LotSnParams p = params(k);
    p.haveVat = haveVat;
    p.typeVat = typeVat;
    const LotSnResult r = RunLotSnReport(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.rows.rowCount(), 2);
    QCOMPARE(r.totals.amount.toString(), QString("160.5"));
    QCOMPARE(r.totals.discount.toString(), QString("10"));
    QCOMPARE(r.totals.afterDiscount.toString(), QString("150.5"));
    // QTEST compares with the named data column directly, which is why vat and net are not fetched
    // above.
    QTEST(r.totals.vat.toString(), "vat");
    QTEST(r.totals.net.toString(), "net");
    // total_price stays at the line's price in all three cases, while TOTAL depends on the VAT
    // setting. The stored total is 114 each time, so a report that copied it would fail where 107
    // is expected.
    QCOMPARE(Num(r.rows.value(0, "total_price")), 107.0);
    QCOMPARE(Num(r.rows.value(0, "TOTAL")), lineNet);
}

void TestLotSnLines::csvFirstLine_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("purchases") << 0;
    QTest::newRow("sales") << 1;
}

// One expected string serves both kinds, so purchases and sales must export the same columns in
// the same order, with each name in single quotes.
void TestLotSnLines::csvFirstLine() {
    QFETCH(int, kind);
    setPrompter(&prompter_);
    const LotSnKind k = LotSnKind(kind);
    const QString no = k == LotSnKind::Purchases ? "XXXX3000001" : "XXXX1000001";
    QVERIFY(doc(k, no, "05/03/2026"));
    QVERIFY(line(k, no, "AB", 10));
    const LotSnResult r = RunLotSnReport(db_->db(), params(k));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(CsvFirstLine(r.rows, db_->folder()),
             QString("'tt_price','total_price','mvat','total_rate_vat','INV_NO','INV_DATE','REF_ORDER','OF_NO',"
                     "'CUST_NAME','CUST_DISC','INV_NO_1','PRO_NO','PRO_NAME','ATTRIB','ATTRIB2','PRO_QTY','PRO_UNIT',"
                     "'UNIT_PRICE','DISCOUNT','PRICE','TAX_RATE','TAX','TOTAL','STK_POST','TYPE_PRICE'"));
    // Takes the prompter out again, so nothing keeps a pointer into this test object.
    setPrompter(nullptr);
}

void TestLotSnLines::exportedLinesAddUpToTheBills_data() {
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<bool>("earlierBuild"); // the lines keep their net to four decimals, as an earlier build stored
    // Three VAT settings with two ways of storing the price, six rows in all. What the export adds
    // up to must not depend on how the price was stored.
    for (const bool earlier : {false, true}) {
        const char *built = earlier ? ", stored by an earlier build" : "";
        QTest::addRow("no VAT%s", built) << "0"
                                         << "0" << earlier;
        QTest::addRow("VAT on top%s", built) << "1"
                                             << "0" << earlier;
        QTest::addRow("VAT in the prices%s", built) << "1"
                                                    << "1" << earlier;
    }
}

// Three bills of lines whose nets end in half a satang (1 x 10.05 less 10 %, weighed 1.255 x 129.50 less
// 10 %, 54.25 less 10 %) and a kip-sized one: the export's line amounts, as a spreadsheet adds them, come to
// the bills' own amounts and totals.
void TestLotSnLines::exportedLinesAddUpToTheBills() {
    QFETCH(QString, haveVat);
    QFETCH(QString, typeVat);
    QFETCH(bool, earlierBuild);
    setPrompter(&prompter_);
    // The mode goes into the amount calculations and also becomes the digit after the prefix in
    // the bill number, so the report finds the bills under the matching haveVat.
    const int mode = haveVat == "1" ? 2 : 1;
    // A line reads unit price, quantity, discount in percent, tax rate. The third bill shows why
    // rounding matters: its nets are 48.825 and 27.135, which add up to 75.96, but to 75.97 if
    // both are rounded up first.
    const QList<QList<TotalsLine>> bills{
        {{*Money::parse("10.05"), Money(1), Money(10), Money(7)}},
        {{*Money::parse("10.05"), Money(1), Money(10), Money(7)},
         {*Money::parse("129.5"), *Money::parse("1.255"), Money(10), Money(7)}},
        {{*Money::parse("54.25"), Money(1), Money(10), Money(7)},
         {*Money::parse("10.05"), Money(3), Money(10), Money(0)}},
        {{*Money::parse("1234567.85"), *Money::parse("3.333"), *Money::parse("7.5"), Money(10)}}};
    Money amounts, totals;
    for (int b = 0; b < bills.size(); ++b) {
        const QString no = QStringLiteral("XXXX%1%2").arg(mode).arg(b + 1, 6, 10, QLatin1Char('0'));
        std::vector<StoredSaleLine> stored;
        for (const TotalsLine &l : bills[b]) {
            const LineAmounts a = SaleLineAmounts(l.unitPrice, l.qty, l.discount, l.taxRate, mode, typeVat);
            // Only the price differs between the two ways of storing; tax and total come from
            // SaleLineAmounts in both.
            const Money price = earlierBuild ? SaleLineNet(l.unitPrice, l.qty, l.discount) : a.price;
            stored.push_back({price, a.tax});
            QVERIFY(InsertRow(*db_, "invoice1",
                              {{"inv_no", no},
                               {"of_no", "000"},
                               {"pro_no", "P1"},
                               {"attrib", "L1"},
                               {"attrib2", "SN"},
                               {"pro_qty", l.qty.toDouble()},
                               {"unit_price", l.unitPrice.toDouble()},
                               {"discount", l.discount.toDouble()},
                               {"price", price.toDouble()},
                               {"tax", a.tax.toDouble()},
                               {"tax_rate", l.taxRate.toDouble()},
                               {"total", a.total.toDouble()}}));
        }
        // The bill totals are computed from the same prices and taxes that were stored, with no
        // bill discount, which agrees with the header written next.
        const BillTotals t = ComputeBillTotals(stored, mode, typeVat, Money());
        QVERIFY(doc(LotSnKind::Sales, no, "05/03/2026"));
        // What the line prices should add up to: with VAT inside the prices that is the bill's
        // final total, otherwise its total before VAT.
        amounts += mode == 2 && typeVat == "1" ? t.sumTotal : t.total;
        totals += t.sumTotal;
    }
    LotSnParams p = params(LotSnKind::Sales);
    p.haveVat = haveVat;
    p.typeVat = typeVat;
    const LotSnResult r = RunLotSnReport(db_->db(), p);
    QVERIFY2(r.ok, qPrintable(r.error));
    const QStringList csv = CsvLines(r.rows, db_->folder());
    // The first line holds the field names, hence one more than the rows.
    QCOMPARE(csv.size(), r.rows.rowCount() + 1);
    // Splitting at commas works because no text in the fixture contains one; a product or customer
    // name with a comma would shift the columns.
    const QStringList fields = csv.front().split(QLatin1Char(','));
    Money csvAmounts, csvTotals, csvPrices;
    for (int i = 1; i < csv.size(); ++i) {
        const QStringList values = csv.at(i).split(QLatin1Char(','));
        // Finds a column by its quoted name and strips the quotes from the value. For an unknown
        // name indexOf gives -1 and value returns an empty text instead of reading out of bounds;
        // text that does not parse becomes an invalid amount, which the check below rejects.
        const auto field = [&](const char *name) {
            const QString v =
                values.value(int(fields.indexOf(QLatin1Char('\'') + QLatin1String(name) + QLatin1Char('\''))));
            const std::optional<Money> m = Money::parse(QString(v).remove(QLatin1Char('\'')));
            return m ? *m : Money::invalid();
        };
        // An amount must equal its own rounding to two decimals. A net such as 9.045, kept
        // unrounded in the table, therefore has to be rounded before it is exported.
        for (const char *name : {"tt_price", "total_price", "PRICE", "TOTAL"})
            QVERIFY2(field(name).isValid() && field(name) == field(name).round2(), qPrintable(csv.at(i)));
        csvAmounts += field("total_price");
        csvPrices += field("PRICE");
        csvTotals += field("TOTAL");
    }
    // Sums the file as a spreadsheet would, adding the exported values without further rounding.
    // Both price columns and the report's own amount must meet the bills' amounts, and TOTAL must
    // meet their final totals.
    QCOMPARE(csvAmounts.toString(), amounts.toString());
    QCOMPARE(csvPrices.toString(), amounts.toString());
    QCOMPARE(csvTotals.toString(), totals.toString());
    QCOMPARE(r.totals.amount.toString(), amounts.toString());
    setPrompter(nullptr);
}

QTEST_GUILESS_MAIN(TestLotSnLines)
#include "tst_lotsnlines.moc"
