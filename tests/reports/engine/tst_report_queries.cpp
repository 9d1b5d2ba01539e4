/*
 * Checks the report queries and their small text helpers against tiny shops written row by row
 * into a test database, comparing rows, order, column names and totals with fixed expected
 * figures. The fixture builds a new database before each test function and data row, the helpers
 * write headers, lines and parties into it, and the report code reads it through t->db(). In a
 * data-driven test the _data slot supplies parameters and results, and its namesake fills the
 * shop, runs the query and compares. Several cases are built so that rounding each amount to
 * satang before summing gives another result than rounding the sum.
 */
#include "core/cglobal.h"
#include "dbsupport.h"
#include "reports/engine/bestbuy.h"
#include "reports/engine/grossprofit.h"
#include "reports/engine/lotsnlines.h"
#include "reports/engine/purchasesales.h"
#include "reports/engine/registerlisting.h"
#include "reports/engine/reportrows.h"
#include "reports/engine/taxreport.h"
#include "trade/billtotals.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

// The report queries on small shops: each test fills the rows its cases need.
namespace {

// The ranking of best sellers of a shop without VAT, from begin to end.
BestBuyParams bestSellingWithoutVat(const QString &begin, const QString &end) {
    // The order is left at its default, which bestBuyOverYears shows to be by quantity: 28 Bananas
    // worth 2.15 come before 7 Apples worth 70.
    BestBuyParams p;
    p.kind = BestKind::BestSelling;
    p.haveVat = "0";
    p.begin = begin;
    p.end = end;
    return p;
}

} // namespace

// The slots share t, which init replaces, so no case sees rows written by another. A failed
// QVERIFY inside a helper marks the test as failed but by default returns only from the helper:
// the calling test runs on and may report further failures that follow from the first.
class TestReportQueries : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> t;

    // sumTotal comes before total and tax as an argument but after them as a column, so the list
    // of bound values has to keep the column order. The table name is put into the text because
    // SQL cannot bind a name.
    void header(const QString &table, const QString &no, const QString &date, double sumTotal,
                const QString &office = "000", const QString &cust = "C1", double total = 0, double tax = 0) {
        QVERIFY(t->exec(QString("insert into %1 (inv_no, of_no, inv_date, cust_no, total, tax, sum_total, ref_order) "
                                "values (?, ?, ?, ?, ?, ?, ?, 'ref')")
                            .arg(table),
                        {no, office, date, cust, total, tax, sumTotal}));
    }
    // The line's date is given apart from its header's, which lets bestBuy put lines of 10/03/2565
    // on a bill of 10/03/2022.
    void line(const QString &table, const QString &no, const QString &date, const QString &code, const QString &name,
              double qty, double total) {
        QVERIFY(t->exec(QString("insert into %1 (inv_no, of_no, inv_date, pro_no, pro_name, pro_qty, total) "
                                "values (?, '000', ?, ?, ?, ?, ?)")
                            .arg(table),
                        {no, date, code, name, qty, total}));
    }
    // Serves both customer and supply, which share these column names. A default QVariant binds as
    // SQL null, which is how a party without a branch or tax id is written.
    void party(const QString &table, const QString &code, const QString &name, const QVariant &attn,
               const QVariant &card) {
        QVERIFY(
            t->exec(QString("insert into %1 (cust_no, cust_name, cust_attn, cust_card) values (?, ?, ?, ?)").arg(table),
                    {code, name, attn, card}));
    }
    // Keeps the order of the rows, so comparing the result checks the sorting of a query as well
    // as which rows it found.
    static QStringList column(const DataTable &rows, const QString &field) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.text(r, field);
        return out;
    }

private slots:
    // Qt Test calls init before each test function and, in data-driven tests, before each data
    // row. The language is a global, so it is set here rather than left to whatever ran before.
    // make_unique finishes the new TestDb before the assignment destroys the old one, so two exist
    // for a moment.
    void init() {
        cglobal::Language = ScreenLanguage::Thai;
        t = std::make_unique<TestDb>();
        QVERIFY(t->ok());
    }

    void dateKeyAndOffices();
    // Qt Test pairs a _data slot with its test by name alone, so the two must be renamed together
    // or the test loses its rows.
    void listingSearch_data();
    void listingSearch();
    void listingAddressLine_data();
    void listingAddressLine();
    void purchasesAgainstSales_data();
    void purchasesAgainstSales();
    void taxReport_data();
    void taxReport();
    void taxReportRowAndTotals();
    void vatListingsEqualTheBills_data();
    void vatListingsEqualTheBills();
    void bestBuy_data();
    void bestBuy();
    void bestBuySumsAsMoneyRounds();
    void bestBuyOverYears();
    void officeList();
};

void TestReportQueries::dateKeyAndOffices() {
    // With the year first, keys compare as text in date order. As typed they would not: 31/01/2022
    // sorts after 01/12/2022.
    QCOMPARE(DateKey("05/06/2022"), QString("20220605"));
    // The key is cut at fixed positions: year from 6, month from 3, day from 0. Here nothing is
    // left for the year, the month is "/2" and the day "5/", which gives "/25/". A usable key
    // therefore needs a two-digit day and month.
    QCOMPARE(DateKey("5/6/22"), QString("/25/")); // by position, as typed
    // An empty filter means no restriction to one office. The word for all offices has to give it
    // in each of these languages, even though the screen language stays Thai throughout.
    for (ScreenLanguage language : {ScreenLanguage::Thai, ScreenLanguage::English, ScreenLanguage::Lao})
        QCOMPARE(OfficeFilterText(AllOfficesText(language)), QString());
    QCOMPARE(AllOfficesText(ScreenLanguage::Lao), QString("ທັ້ງຫມົດ"));
    QCOMPARE(AllOfficesText(ScreenLanguage::Thai), QString("ทั้งหมด"));
    // Any other text is taken as an office code and loses its outer spaces.
    QCOMPARE(OfficeFilterText(" 001 "), QString("001"));
    QCOMPARE(OfficeFilterText("All"), QString());
}

void TestReportQueries::listingSearch_data() {
    // listingSearch casts these numbers to enums, so the rows depend on the enumerators' values.
    // Kind: 0 customers, 1 suppliers, 2 staff. Search: 0 whole name, 1 start of name, 2 code, 3
    // part of code, 4 group or division, 5 province, 6 all. Order: 0 name, 1 code, 2 group.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("search");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    // Customers besides the cash customer "0" (named ลูกค้าเงินสด, group A).
    QTest::newRow("name whole, any letter case") << 0 << 0 << 1 << "anna" << QStringList{"C1"};
    QTest::newRow("name with a quote") << 0 << 0 << 1 << "O'Brien" << QStringList{"C3"};
    QTest::newRow("part of name begins with") << 0 << 1 << 1 << "An" << QStringList{"C1", "C2"};
    // The text must match from the start of the name: "na" is inside Anna but does not begin it.
    QTest::newRow("part of name is no contains") << 0 << 1 << 1 << "na" << QStringList{};
    // The typed text goes into the pattern unescaped with a % after it, so "%ri" acts as "%ri%"
    // and finds the "ri" inside O'Brien.
    QTest::newRow("typed % stays a wildcard") << 0 << 1 << 1 << "%ri" << QStringList{"C3"};
    // Empty text leaves a pattern of % alone, which matches any name but not null, so C4 is
    // missing.
    QTest::newRow("part of name, empty text skips null names")
        << 0 << 1 << 1 << "" << QStringList{"0", "C1", "C2", "C3"};
    // In SQL null does not equal the empty text, so the nameless C4 is not found here either.
    QTest::newRow("empty name finds only empty names") << 0 << 0 << 1 << "" << QStringList{};
    QTest::newRow("code") << 0 << 2 << 1 << "C2" << QStringList{"C2"};
    QTest::newRow("part of code") << 0 << 3 << 1 << "C" << QStringList{"C1", "C2", "C3", "C4"};
    // Letter case is ignored in groups too: C2 is stored with 'B' and C3 with 'b'.
    QTest::newRow("group") << 0 << 4 << 1 << "b" << QStringList{"C2", "C3"};
    QTest::newRow("part of province") << 0 << 5 << 1 << "Chiang" << QStringList{"C1", "C3"};
    QTest::newRow("all ignores the text") << 0 << 6 << 1 << "C1" << QStringList{"0", "C1", "C2", "C3", "C4"};
    // SQLite sorts null before text, so the nameless C4 leads, followed by Andrew, Anna and
    // O'Brien.
    QTest::newRow("ordered by name") << 0 << 3 << 0 << "C" << QStringList{"C4", "C2", "C1", "C3"};
    QTest::newRow("ordered by group") << 0 << 3 << 2 << "C1" << QStringList{"C1"};
    // Customers ignore the text in this search, but the supplier listing leaves out the typed
    // code: S1 typed gives S2 alone. Empty text leaves out nobody, as the next row shows.
    QTest::newRow("suppliers: all but the typed code") << 1 << 6 << 1 << "S1" << QStringList{"S2"};
    QTest::newRow("suppliers: all, empty text") << 1 << 6 << 1 << "" << QStringList{"S1", "S2"};
    QTest::newRow("staff by division") << 2 << 4 << 1 << "D1" << QStringList{"E1"};
    // Staff "001" is not written by the test but comes with the new database, like the cash
    // customer "0". A change to the rows TestDb starts with changes these lists.
    QTest::newRow("staff, all") << 2 << 6 << 1 << "x" << QStringList{"001", "E1"};
}

void TestReportQueries::listingSearch() {
    QFETCH(int, kind);
    QFETCH(int, search);
    QFETCH(int, order);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    // The doubled quote is how SQL writes a single one inside a literal, so the stored name is
    // O'Brien. C4 has neither name nor province and carries the null cases.
    QVERIFY(t->exec("insert into customer (cust_no, cust_name, cust_group, cust_add4) values "
                    "('C1', 'Anna', 'A', 'Chiang Mai'), ('C2', 'Andrew', 'B', 'Bangkok'), "
                    "('C3', 'O''Brien', 'b', 'Chiang Rai'), ('C4', null, 'C', null)"));
    QVERIFY(t->exec("insert into supply (cust_no, cust_name) values ('S1', 'One'), ('S2', 'Two')"));
    QVERIFY(t->exec("insert into sale (sale_no, sale_name, div_no) values ('E1', 'Eve', 'D1')"));
    DataTable rows;
    QString error;
    QVERIFY2(ReadRegisterListing(t->db(), {ListingKind(kind), ListingSearch(search), ListingOrder(order), text}, &rows,
                                 &error),
             qPrintable(error));
    QCOMPARE(column(rows, kind == 2 ? "sale_no" : "cust_no"), codes);
    // This column is expected last for all three kinds, staff included.
    QCOMPARE(rows.fields.last(), QString("m_sum_cust_add1"));
}

void TestReportQueries::listingAddressLine_data() {
    QTest::addColumn<QStringList>("parts"); // add1, add2, province, zip, tel, fax
    QTest::addColumn<QString>("line");
    QTest::newRow("all parts") << QStringList{"1 Road", "Tambon", "Chiang Mai", "50000", "053", "054"}
                               << "1 Road Tambon Chiang Mai 50000 Tel. 053 Fax. 054";
    QTest::newRow("address 1 alone") << QStringList{"1 Road", "", "", "", "", ""} << "1 Road";
    // Parts after the first bring their own leading space, so an empty first address leaves the
    // line starting with one. Trimming the result would break this case.
    QTest::newRow("gaps skipped") << QStringList{"", "", "Lampang", "", "", "09"} << " Lampang Fax. 09";
}

void TestReportQueries::listingAddressLine() {
    QFETCH(QStringList, parts);
    QFETCH(QString, line);
    QCOMPARE(ListingAddressLine(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]), line);
}

void TestReportQueries::purchasesAgainstSales_data() {
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("office");
    QTest::addColumn<QString>("sales");
    QTest::addColumn<QString>("purchases");
    QTest::addColumn<QString>("difference");
    // Sales are 10.13 + 10.13 + 10.00 = 30.26, VAT and non-VAT bills together; the bill of 01/04
    // falls outside. Of the receipts only the 100.00 of 02/03 counts, so the difference, sales
    // less purchases, is -69.74.
    QTest::newRow("both ends included") << "01/03/2022"
                                        << "31/03/2022"
                                        << ""
                                        << "30.26"
                                        << "100.00"
                                        << "-69.74";
    QTest::newRow("one day") << "31/03/2022"
                             << "31/03/2022"
                             << ""
                             << "10.13"
                             << "0.00"
                             << "10.13";
    // A range the wrong way round is no error: the call still returns true, with zero totals.
    QTest::newRow("begin after end") << "31/03/2022"
                                     << "01/03/2022"
                                     << ""
                                     << "0.00"
                                     << "0.00"
                                     << "0.00";
    // The 999.00 bill lies within this year but belongs to office 000, so only the 10.00 of
    // INVN1000002 is left.
    QTest::newRow("an office") << "01/01/2022"
                               << "31/12/2022"
                               << "001"
                               << "10.00"
                               << "0.00"
                               << "10.00";
    QTest::newRow("no documents") << "01/01/2021"
                                  << "31/12/2021"
                                  << ""
                                  << "0.00"
                                  << "0.00"
                                  << "0.00";
}

void TestReportQueries::purchasesAgainstSales() {
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, office);
    // Each grand total counts rounded to satang: 10.125 twice is 20.26, not 20.25.
    header("invoice", "INVN1000001", "01/03/2022", 10.125);
    header("invoice", "INVV2000001", "31/03/2022", 10.125);
    header("invoice", "INVN1000002", "15/03/2022", 10.0, "001");
    header("invoice", "INVN1000003", "01/04/2022", 999.0);
    header("order0", "RECN3000001", "02/03/2022", 100.0);
    header("order0", "RECN3000002", "28/02/2022", 50.0);
    PurchaseSaleTotals totals;
    QString error;
    QVERIFY2(ComputePurchaseSaleTotals(t->db(), {begin, end, office}, &totals, &error), qPrintable(error));
    // Comparing text of two decimals is exact, without the tolerance QCOMPARE grants doubles, and
    // shows an empty total as 0.00.
    QTEST(totals.sales.toFixed(2), "sales");
    QTEST(totals.purchases.toFixed(2), "purchases");
    QTEST(totals.difference.toFixed(2), "difference");
}

void TestReportQueries::taxReport_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("office");
    QTest::addColumn<QStringList>("numbers");
    // Kind 1 reads the sales in invoice, kind 0 the receipts in order0. INVV2000002 is written
    // first and dated later yet expected second, so the report has to sort its rows and not return
    // them as stored.
    QTest::newRow("output: VAT sales of the month only") << 1 << "03"
                                                         << "2022"
                                                         << "" << QStringList{"INVV2000001", "INVV2000002"};
    QTest::newRow("input: VAT receipts of the month") << 0 << "03"
                                                      << "2022"
                                                      << "" << QStringList{"RECV4000001"};
    QTest::newRow("an office") << 1 << "03"
                               << "2022"
                               << "001" << QStringList{"INVV2000002"};
    // The month is matched as the two digits of the stored date, and "3" is not padded to "03".
    QTest::newRow("one-digit month matches nothing") << 1 << "3"
                                                     << "2022"
                                                     << "" << QStringList{};
    // 2565 is 2022 + 543, the same year in the Buddhist era. The year is not converted, so the
    // caller has to pass it as the documents store it.
    QTest::newRow("Buddhist-era year matches nothing") << 1 << "03"
                                                       << "2565"
                                                       << "" << QStringList{};
    QTest::newRow("another month") << 1 << "04"
                                   << "2022"
                                   << "" << QStringList{"INVV2000004"};
}

void TestReportQueries::taxReport() {
    QFETCH(int, kind);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, office);
    // Sales find their party in customer and receipts in supply. A document whose party is not
    // registered drops out of the report: INVV2000003, made out to NOBODY, is in no expected list.
    party("customer", "C1", "Buyer", "HQ", "0105");
    party("supply", "S1", "Seller", "B2", "0107");
    header("invoice", "INVV2000002", "31/03/2022", 0, "001", "C1", 100, 7);
    header("invoice", "INVV2000001", "01/03/2022", 0, "000", "C1", 50, 3.5);
    header("invoice", "INVN1000001", "15/03/2022", 0, "000", "C1", 80, 0);    // no VAT
    header("invoice", "INVV2000003", "15/03/2022", 0, "000", "NOBODY", 9, 1); // no such customer
    header("invoice", "INVV2000004", "01/04/2022", 0, "000", "C1", 10, 0.7);
    header("order0", "RECV4000001", "10/03/2022", 0, "000", "S1", 200, 14);
    header("order0", "RECN3000001", "10/03/2022", 0, "000", "S1", 20, 0);
    TaxReportResult r;
    QString error;
    QVERIFY2(BuildTaxReport(t->db(), {TaxKind(kind), month, year, office}, &r, &error), qPrintable(error));
    QTEST(column(r.rows, "INV_NO"), "numbers");
}

void TestReportQueries::taxReportRowAndTotals() {
    party("customer", "C1", "Buyer", QVariant(), QVariant()); // no branch, no tax id
    header("invoice", "INVV2000001", "01/03/2022", 0, "000", "C1", 100.005, 7.005);
    header("invoice", "INVV2000002", "02/03/2022", 0, "000", "C1", 10, 0.705);
    TaxReportResult r;
    QString error;
    QVERIFY2(BuildTaxReport(t->db(), {TaxKind::Output, "03", "2022", ""}, &r, &error), qPrintable(error));
    // TOTAL and TAX keep the stored 100.005 and 7.005, while mtax holds the tax rounded to satang,
    // 7.01. Code that adds up the rows has to take mtax to agree with vatTotal. The null branch
    // and tax id come out as empty text.
    QCOMPARE(r.rows.fields, (QStringList{"mcust_attn", "mcust_card", "mtax", "INV_DATE", "INV_NO", "REF_ORDER",
                                         "CUST_NO", "TOTAL", "TAX", "CUST_NAME", "CUST_CARD"}));
    QStringList first;
    for (const QVariant &v : r.rows.rows.at(0))
        first << v.toString();
    QCOMPARE(first,
             (QStringList{"", "", "7.01", "01/03/2022", "INVV2000001", "ref", "C1", "100.005", "7.005", "Buyer", ""}));
    // Every value rounded to satang before it is added: 100.01 + 10.00 and 7.01 + 0.71.
    QCOMPARE(r.valueTotal.toFixed(2), QString("110.01"));
    // Rounding only after adding would give 7.005 + 0.705 = 7.71, one satang less.
    QCOMPARE(r.vatTotal.toFixed(2), QString("7.72"));
    QCOMPARE(r.grandTotal.toFixed(2), QString("117.73"));
}

void TestReportQueries::vatListingsEqualTheBills_data() {
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QStringList>("bills"); // a bill's lines: unit x qty -percent %, ";" between lines
    QTest::addColumn<QString>("value");     // the VAT listing's totals: value, VAT
    QTest::addColumn<QString>("vat");
    // 10.05 less 10 % is 9.045, stored as 9.05. With VAT in the price a bill splits into 8.46 and
    // 0.59, three times 25.38 and 1.77. With VAT on top, 7 % of 9.05 is 0.63, three times 1.89,
    // and the value stays 27.15.
    const QStringList threeOf27_15{"10.05x1-10", "10.05x1-10", "10.05x1-10"};
    // Three bills of 9.05, 27.15 in all: not 25.38 + 1.80 = 27.18 from headers of 8.455 and 0.595.
    QTest::newRow("VAT in the prices, three bills of 1 x 10.05 less 10 %") << "1" << threeOf27_15 << "25.38"
                                                                           << "1.77";
    QTest::newRow("VAT on top, three bills of 1 x 10.05 less 10 %") << "0" << threeOf27_15 << "27.15"
                                                                    << "1.89";
    // Quantities have up to three decimals, and one bill puts a price near a hundred million
    // beside one of 0.99. The totals are compared exactly, so a single lost satang shows.
    const QStringList weighed{"277.13x0.25-5;35.5x0.125-5;10.05x1-5", "129.5x1.255-12.5;19.99x3-12.5",
                              "99999999.99x2.345-33.33;0.99x7-33.33"};
    QTest::newRow("VAT in the prices, weighed lines, one percent on all lines") << "1" << weighed << "146113484.94"
                                                                                << "10227943.94";
    QTest::newRow("VAT on top, weighed lines, one percent on all lines") << "0" << weighed << "156341428.88"
                                                                         << "10943900.02";
}

// Bills written as the sale windows write them (each line's amounts by the one rule of sale lines, the header
// the sum of what its lines store): the monthly VAT listing, row by row and in all, and the listings that add
// the lines' VAT (lots and serial numbers, gross profit's export) come to the bills.
void TestReportQueries::vatListingsEqualTheBills() {
    QFETCH(QString, typeVat);
    QFETCH(QStringList, bills);
    party("customer", "C1", "Buyer", "HQ", "0105");
    // Running sums of what the bill headers are given. They stay in Money, so the listings can be
    // compared with them exactly.
    Money charged, billsTax, billsTotal;
    for (int b = 0; b < bills.size(); ++b) {
        const QString no = QStringLiteral("INVV2%1").arg(b + 1, 6, 10, QLatin1Char('0'));
        std::vector<StoredSaleLine> stored;
        for (const QString &item : bills.at(b).split(QLatin1Char(';'))) {
            // Turning - into x leaves one separator: "277.13x0.25-5" gives 277.13, 0.25 and 5. An
            // item needs all three parts, as they are read by position, and cannot hold a negative
            // number.
            const QStringList upd = QString(item).replace(QLatin1Char('-'), QLatin1Char('x')).split(QLatin1Char('x'));
            const Money unit = *Money::parse(upd.at(0)), qty = *Money::parse(upd.at(1)),
                        percent = *Money::parse(upd.at(2));
            // The rate of 7 has to agree with the tax_rate written in the insert below.
            const LineAmounts a = SaleLineAmounts(unit, qty, percent, Money(7), 2, typeVat);
            // The header is computed from these price and tax pairs once the bill's lines are
            // done, so it adds up the same amounts the lines store and does not start again from
            // unit prices.
            stored.push_back({a.price, a.tax});
            QVERIFY(t->exec(QStringLiteral("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, "
                                           "attrib2, pro_qty, unit_price, discount, price, tax_rate, tax, total, "
                                           "stk_post) values (?, '000', '01/03/2022', 'P1', 'Rice', 'L1', 'SN', ?, "
                                           "?, ?, ?, 7, ?, ?, 1)"),
                            {no, qty.toDouble(), unit.toDouble(), percent.toDouble(), a.price.toDouble(),
                             a.tax.toDouble(), a.total.toDouble()}));
        }
        const BillTotals bill = ComputeBillTotals(stored, 2, typeVat, Money());
        header("invoice", no, "01/03/2022", bill.sumTotal.toDouble(), "000", "C1", bill.total.toDouble(),
               bill.tax.toDouble());
        charged += bill.sumTotal;
        billsTax += bill.tax;
        billsTotal += bill.total;
    }

    TaxReportResult r;
    QString error;
    QVERIFY2(BuildTaxReport(t->db(), {TaxKind::Output, "03", "2022", ""}, &r, &error), qPrintable(error));
    QCOMPARE(r.rows.rowCount(), bills.size());
    // The fixed figures catch an error that bills and listing share, which the comparisons with
    // the bills' own sums below would let through.
    QTEST(r.valueTotal.toString(), "value");
    QTEST(r.vatTotal.toString(), "vat");
    QCOMPARE(r.valueTotal, billsTotal);
    QCOMPARE(r.vatTotal, billsTax);
    QCOMPARE(r.grandTotal, charged);
    // Each row as printed adds up to what its bill charged.
    for (int row = 0; row < r.rows.rowCount(); ++row) {
        // TOTAL has to be in whole satang already, so rounding it changes nothing. For a bill of
        // 9.05 with VAT on top, 9.05 + 0.63 = 9.68 must be the stored sum_total.
        const Money value = Money::fromVariant(r.rows.rows.at(row).at(r.rows.column("TOTAL")));
        const Money vat = Money::fromVariant(r.rows.rows.at(row).at(r.rows.column("mtax")));
        QCOMPARE(value, value.round2());
        QCOMPARE(value + vat, Money::fromVariant(t->value("select sum_total from invoice where inv_no = ?",
                                                          {r.rows.rows.at(row).at(r.rows.column("INV_NO"))})));
    }

    // This report takes its range as QDate, gross profit below as text; both cover the whole of
    // March. Its net total includes VAT: for the three bills of 9.05 that is 27.15 with VAT in the
    // prices and 27.15 + 1.89 = 29.04 with VAT on top.
    LotSnParams lots;
    lots.kind = LotSnKind::Sales;
    lots.beginDate = QDate(2022, 3, 1);
    lots.endDate = QDate(2022, 3, 31);
    lots.haveVat = QStringLiteral("1");
    lots.typeVat = typeVat;
    const LotSnResult listed = RunLotSnReport(t->db(), lots);
    QVERIFY2(listed.ok, qPrintable(listed.error));
    QCOMPARE(listed.totals.vat, billsTax);
    QCOMPARE(listed.totals.net, charged);

    GrossProfitParams profit;
    profit.beginDate = QStringLiteral("01/03/2022");
    profit.endDate = QStringLiteral("31/03/2022");
    const GrossProfitResult gp = RunGrossProfit(t->db(), profit);
    QVERIFY2(gp.ok, qPrintable(gp.error));
    // Added from the rows themselves, so a line left out or listed twice shows as a difference
    // from the bills' tax.
    Money exportedTax;
    for (int row = 0; row < gp.rows.rowCount(); ++row)
        exportedTax += Money::fromVariant(gp.rows.rows.at(row).at(gp.rows.column("TAX")));
    QCOMPARE(exportedTax, billsTax);
}

void TestReportQueries::bestBuy_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("ranking"); // code:quantity:amount
    // A is 3 + 2 bought for 300 + 100, B is 4 for 500. Cherry is missing because its receipt is a
    // VAT one and haveVat is "0"; the 50 Apples because theirs is of April.
    QTest::newRow("bought, by quantity") << 0 << 0 << "0"
                                         << "01/03/2022"
                                         << "31/03/2022" << QStringList{"A:5:400", "B:4:500"};
    QTest::newRow("bought, by amount") << 0 << 1 << "0"
                                       << "01/03/2022"
                                       << "31/03/2022" << QStringList{"B:4:500", "A:5:400"};
    QTest::newRow("end day included, the day after not") << 0 << 0 << "0"
                                                         << "01/03/2022"
                                                         << "15/03/2022" << QStringList{"A:3:300"};
    // haveVat picks one series of documents and does not add the other: "1" leaves Cherry alone,
    // without the Apples and Bananas of the RECN receipts.
    QTest::newRow("VAT shop ranks its VAT documents") << 0 << 0 << "1"
                                                      << "01/03/2022"
                                                      << "31/03/2022" << QStringList{"C:9:90"};
    QTest::newRow("begin after end") << 0 << 0 << "0"
                                     << "31/03/2022"
                                     << "01/03/2022" << QStringList{};
    // The lines of 10/03/2565 count because their bill is of 10/03/2022. The 7 Dates of 31/03/2022
    // do not, because their bill is of 10/04/2022, so D stays at 1:5.
    QTest::newRow("sold: line dates in the Buddhist era count by the bill's date")
        << 1 << 0 << "0"
        << "01/03/2022"
        << "31/03/2022" << QStringList{"A:2:20", "B:2:30", "D:1:5"};
    // A and B both sold 2. Banana was written first and brought in more, 30 against 20, yet A
    // leads, so the code alone breaks the tie.
    QTest::newRow("sold: equal sums in code order") << 1 << 0 << "0"
                                                    << "01/03/2022"
                                                    << "31/03/2022" << QStringList{"A:2:20", "B:2:30", "D:1:5"};
    QTest::newRow("sold: by amount") << 1 << 1 << "0"
                                     << "01/03/2022"
                                     << "31/03/2022" << QStringList{"B:2:30", "A:2:20", "D:1:5"};
}

void TestReportQueries::bestBuy() {
    QFETCH(int, kind);
    QFETCH(int, order);
    QFETCH(QString, haveVat);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QStringList, ranking);
    header("order0", "RECN3000001", "15/03/2022", 0);
    line("order1", "RECN3000001", "15/03/2022", "A", "Apple", 3, 300);
    header("order0", "RECN3000002", "20/03/2022", 0);
    line("order1", "RECN3000002", "20/03/2022", "A", "Apple", 2, 100);
    line("order1", "RECN3000002", "20/03/2022", "B", "Banana", 4, 500);
    header("order0", "RECV4000001", "20/03/2022", 0);
    line("order1", "RECV4000001", "20/03/2022", "C", "Cherry", 9, 90);
    header("order0", "RECN3000003", "01/04/2022", 0);
    line("order1", "RECN3000003", "01/04/2022", "A", "Apple", 50, 5000);
    // Sales: a bill of the detailed window keeps Buddhist-era dates on its lines.
    header("invoice", "INVN1000001", "10/03/2022", 0);
    line("invoice1", "INVN1000001", "10/03/2565", "B", "Banana", 2, 30);
    line("invoice1", "INVN1000001", "10/03/2565", "A", "Apple", 2, 20);
    line("invoice1", "INVN1000001", "10/03/2565", "D", "Date", 1, 5);
    header("invoice", "INVN1000002", "10/04/2022", 0);
    line("invoice1", "INVN1000002", "31/03/2022", "D", "Date", 7, 70); // the bill is of April
    BestBuyParams p;
    p.kind = BestKind(kind);
    p.order = BestOrder(order);
    p.haveVat = haveVat;
    p.begin = begin;
    p.end = end;
    DataTable rows;
    QString error;
    QVERIFY2(BuildBestBuyRanking(t->db(), p, &rows, &error), qPrintable(error));
    QStringList got;
    for (int r = 0; r < rows.rowCount(); ++r)
        got << rows.text(r, "PRO_NO") + ":" + rows.text(r, "sqty") + ":" + rows.text(r, "st");
    QCOMPARE(got, ranking);
    // Checked for the empty ranking as well: the result keeps its columns when no line is found.
    QCOMPARE(rows.fields,
             (QStringList{"mcount_pro_no", "msum_pro_qty", "msum_total", "PRO_NO", "PRO_NAME", "sqty", "st"}));
}

// Amounts with more than four decimals are rounded as Money rounds them, not as the stored double lies.
void TestReportQueries::bestBuySumsAsMoneyRounds() {
    header("invoice", "INVN1000001", "10/03/2022", 0);
    line("invoice1", "INVN1000001", "10/03/2022", "A", "Apple", 1, 1.23495);    // 1.2350 -> 1.24
    // The nearest double to 2.675 lies just below it, so rounding the double itself would give
    // 2.67. The same holds for 1.005 in the next line, which would come to -1.00.
    line("invoice1", "INVN1000001", "10/03/2022", "A", "Apple", 1, 2.675);      // 2.68
    line("invoice1", "INVN1000001", "10/03/2022", "A", "Apple", 0.125, -1.005); // -1.01
    line("invoice1", "INVN1000001", "10/03/2022", "B", "Banana", 1, 0.125);     // 0.13
    line("invoice1", "INVN1000001", "10/03/2022", "B", "Banana", 1, 0.125);
    const BestBuyParams p = bestSellingWithoutVat("01/03/2022", "31/03/2022");
    DataTable rows;
    QString error;
    QVERIFY2(BuildBestBuyRanking(t->db(), p, &rows, &error), qPrintable(error));
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.text(0, "PRO_NO"), QString("A"));
    QCOMPARE(rows.value(0, "sqty").toDouble(), 2.125);
    // 1.24 + 2.68 - 1.01 = 2.91. For Banana 0.13 twice is 0.26, where adding first would give
    // 0.25.
    QCOMPARE(rows.value(0, "st").toDouble(), 2.91);
    QCOMPARE(rows.value(1, "st").toDouble(), 0.26);
}

// A range of years is summed in parts; every line counts once, on the year boundaries too.
void TestReportQueries::bestBuyOverYears() {
    // The first and last dates lie one day outside the range asked for below, so only indexes 1 to
    // 7 may count.
    const QStringList dates{"31/12/2018", "01/01/2019", "31/12/2020", "01/01/2021", "01/01/2022",
                            "15/06/2023", "01/01/2024", "31/12/2024", "01/01/2025"};
    for (int i = 0; i < dates.size(); ++i) {
        const QString no = QString("INVN1%1").arg(i, 6, 10, QChar('0'));
        header("invoice", no, dates[i], 0);
        line("invoice1", no, dates[i], "A", "Apple", 1, 10);
        // The quantity is the index, so the sum tells which line went wrong: losing the one of
        // 01/01/2021, index 3, would give 25 in place of 28.
        line("invoice1", no, dates[i], "B", "Banana", i, 0.125);
    }
    // A quantity of 0 leaves the 28 as it is, but the amount still has to be added: 7 x 0.13 =
    // 0.91, and 1.24 more makes 2.15.
    line("invoice1", "INVN1000005", "15/06/2023", "B", "Banana", 0, 1.23495); // rounded by Money: 1.24
    const BestBuyParams p = bestSellingWithoutVat("01/01/2019", "31/12/2024");
    DataTable rows;
    QString error;
    QVERIFY2(BuildBestBuyRanking(t->db(), p, &rows, &error), qPrintable(error));
    QStringList got;
    for (int r = 0; r < rows.rowCount(); ++r)
        got << rows.text(r, "PRO_NO") + ":" + rows.text(r, "sqty") + ":" + rows.text(r, "st");
    // Lines 1 to 7: Banana 1+2+...+7 = 28 at 0.13 each, plus 1.24; Apple 7 at 10.
    QCOMPARE(got, (QStringList{"B:28:2.15", "A:7:70"}));
}

void TestReportQueries::officeList() {
    // Office 002 is written first and twice, yet the list has to name it once and after 001.
    // Office 009 stands only on a receipt and must not show among the invoices' offices.
    header("invoice", "INVN1000001", "10/03/2022", 0, "002");
    header("invoice", "INVN1000002", "10/03/2022", 0, "001");
    header("invoice", "INVN1000003", "10/03/2022", 0, "002");
    header("order0", "RECN3000001", "10/03/2022", 0, "009");
    QStringList offices;
    QVERIFY(ReadReportOffices(t->db(), "invoice", &offices));
    QCOMPARE(offices, (QStringList{"001", "002"}));
    // offices still holds 001 and 002 here, so the function has to replace the list's contents and
    // not append to them.
    QVERIFY(ReadReportOffices(t->db(), "order0", &offices));
    QCOMPARE(offices, QStringList{"009"});
    // The table name becomes part of the SQL text, so a name that is not a document table has to
    // be refused with false.
    QVERIFY(!ReadReportOffices(t->db(), "customer; drop table x", &offices));
    // A document without an office lists as one, first; a table of no documents lists none.
    QVERIFY(t->exec("insert into order0 (inv_no, of_no, inv_date) values ('RECN3000002', null, '10/03/2022')"));
    QVERIFY(ReadReportOffices(t->db(), "order0", &offices));
    QCOMPARE(offices, (QStringList{"", "009"}));
    QVERIFY(t->exec("delete from order0"));
    QVERIFY(ReadReportOffices(t->db(), "order0", &offices));
    QCOMPARE(offices, QStringList{});
    // Years of documents are not passed over to find a few offices: every step is a search of the index.
    for (const QString table : {"invoice", "order0"}) {
        QSqlQuery q(t->db());
        // SQLite answers with a row for each step of its plan; column 3 holds the step's
        // description.
        QVERIFY(Exec(q, "explain query plan " + ReportOfficesSql(table)));
        QStringList plan;
        while (q.next())
            plan << q.value(3).toString();
        const QString text = plan.join('\n');
        // A covering index gives the offices without reading the table's rows. Both patterns
        // depend on SQLite's wording, and this one also on the index name, such as
        // idx_invoice_of_no, so renaming the index breaks the test.
        QVERIFY2(plan.indexOf(QRegularExpression("^SEARCH .* USING COVERING INDEX idx_" + table + "_of_no")) >= 0,
                 qPrintable(text));
        QVERIFY2(plan.indexOf(QRegularExpression("^SCAN " + table)) < 0, qPrintable(text));
    }
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include that follows
// is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestReportQueries)
#include "tst_report_queries.moc"
