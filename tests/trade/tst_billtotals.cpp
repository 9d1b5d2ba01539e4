/*
 * Checks the arithmetic of sale lines and bills against tables of worked rows, without a window or
 * a database. A row's line text goes through parseLines to SaleLineAmounts or DocumentLineAmounts,
 * which price one line; the price and tax of the lines then go to ComputeBillTotals. The rows pin
 * down the order of rounding: gross to four decimals, then to satang, the discount taken from
 * that, the net to satang, and VAT from the rounded net. Results are compared as text from
 * toString, which writes 18.1 and not 18.10.
 */
#include "trade/billtotals.h"

#include <QTest>

// Bill totals, VAT and rounding, as worked examples. A line is written "unit x qty" with an optional
// "-d%" line discount and "@r" tax rate; lines are separated by ";".
namespace {

// Turns each item into one line, in order; an item without "@" or "-" keeps the rate or discount a
// new TotalsLine has. Empty text gives no lines. Each number must be one that Money::parse
// accepts, because its result is used without a check, so a new row has to be well formed.
std::vector<TotalsLine> parseLines(const QString &spec) {
    std::vector<TotalsLine> out;
    for (const QString &item : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        TotalsLine line;
        QString rest = item.trimmed();
        // The rate stands last and is cut off first. From 10.05x1-10%@7 this takes 7 and leaves
        // 10.05x1-10%; were the discount cut first, its text would be 10%@7, which is no number.
        const qsizetype at = rest.indexOf(QLatin1Char('@'));
        if (at >= 0) {
            line.taxRate = *Money::parse(rest.mid(at + 1));
            rest = rest.left(at);
        }
        // The first minus starts the discount, so a price or quantity cannot be written as
        // negative here. 10.05x1-10% gives discount 10 and leaves 10.05x1.
        const qsizetype minus = rest.indexOf(QLatin1Char('-'));
        if (minus >= 0) {
            line.discount = *Money::parse(rest.mid(minus + 1).remove(QLatin1Char('%')));
            rest = rest.left(minus);
        }
        // The price comes before the x and the quantity after it; an item must have the x, since
        // the second part is read in any case.
        const QStringList uq = rest.split(QLatin1Char('x'));
        line.unitPrice = *Money::parse(uq.at(0));
        line.qty = *Money::parse(uq.at(1));
        out.push_back(line);
    }
    return out;
}

// The lines as a sale window stores them: each line's amounts by the one rule of sale lines.
std::vector<StoredSaleLine> storedLines(const std::vector<TotalsLine> &lines, int mode, const QString &typeVat) {
    std::vector<StoredSaleLine> out;
    for (const TotalsLine &l : lines) {
        // The line's total is dropped: a bill is worked from price and tax alone. 10.05x1-10%@7
        // with VAT in the price is stored as 9.05 and 0.59.
        const LineAmounts a = SaleLineAmounts(l.unitPrice, l.qty, l.discount, l.taxRate, mode, typeVat);
        out.push_back({a.price, a.tax});
    }
    return out;
}

// True when rounding to two decimals changes nothing: 9.05 passes, 9.045 does not. An invalid
// amount fails before it is rounded.
bool wholeSatang(Money m) {
    return m.isValid() && m == m.round2();
}

} // namespace

// Qt Test pairs the slots by name: it calls totals_data() once to fill a table, then totals() once
// for each row. Renaming one slot of a pair without the other leaves the test without its rows.
// invalidValuesGiveNoAmounts() has no table and runs once.
class TestBillTotals : public QObject {
    Q_OBJECT
private slots:
    void totals_data();
    void totals();
    void lineAmounts_data();
    void lineAmounts();
    void everySaleLineAddsUp_data();
    void everySaleLineAddsUp();
    void percentOnAllLines_data();
    void percentOnAllLines();
    void typedNumbers_data();
    void typedNumbers();
    void invalidValuesGiveNoAmounts();
};

// The column names and types must match the QFETCH calls in totals(). The amounts are strings, so
// they have to be written just as toString gives them, without trailing zeros.
void TestBillTotals::totals_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("cashDiscount");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("sumTotal");

    // total stays the sum before the bill discount, and only sumTotal is reduced: 99.99 - 10 =
    // 89.99.
    QTest::newRow("mode 1, 33.33 x 3, bill discount 10") << "33.33x3" << 1 << "0"
                                                         << "10"
                                                         << "99.99"
                                                         << "10"
                                                         << "0"
                                                         << "89.99";
    QTest::newRow("mode 1, gross 0.125 counts as 0.13") << "0.125x1" << 1 << "0"
                                                        << "0"
                                                        << "0.13"
                                                        << "0"
                                                        << "0"
                                                        << "0.13";
    QTest::newRow("mode 1, 50 x 2 less 10 %, bill discount 5") << "50x2-10%" << 1 << "0"
                                                               << "5"
                                                               << "90"
                                                               << "5"
                                                               << "0"
                                                               << "85";
    QTest::newRow("mode 1, a discounted line counts to satang: 89.991 is 89.99") << "33.33x3-10%" << 1 << "0"
                                                                                 << "0"
                                                                                 << "89.99"
                                                                                 << "0"
                                                                                 << "0"
                                                                                 << "89.99";
    // Each line is rounded before the bill adds: 9.05 + 9.05 = 18.10. Adding the nets first would
    // give 18.09.
    QTest::newRow("mode 1, two lines of 9.045 are two lines of 9.05") << "10.05x1-10%;10.05x1-10%" << 1 << "0"
                                                                      << "0"
                                                                      << "18.1"
                                                                      << "0"
                                                                      << "0"
                                                                      << "18.1";
    // Each line's VAT from its amount 9.05 (9.05 - 8.46), not from the half satang of 9.045.
    QTest::newRow("mode 2, VAT contained in two lines of 9.045: 9.05 each") << "10.05x1-10%@7;10.05x1-10%@7" << 2 << "1"
                                                                            << "0"
                                                                            << "16.92"
                                                                            << "0"
                                                                            << "1.18"
                                                                            << "18.1";
    QTest::newRow("mode 1, tax rate ignored") << "100x1@7" << 1 << "0"
                                              << "0"
                                              << "100"
                                              << "0"
                                              << "0"
                                              << "100";
    // The empty text makes parseLines return no lines. The discount of 10 is then reported as 0,
    // so the bill does not fall to -10.
    QTest::newRow("mode 1, no lines: the bill discount does not count either") << "" << 1 << "0"
                                                                               << "10"
                                                                               << "0"
                                                                               << "0"
                                                                               << "0"
                                                                               << "0";
    // VAT is worked for each line and then added: 7 + 3.5 = 10.5.
    QTest::newRow("mode 2, VAT on top, nets 100 and 50 at 7 %") << "100x1@7;50x1@7" << 2 << "0"
                                                                << "0"
                                                                << "150"
                                                                << "0"
                                                                << "10.5"
                                                                << "160.5";
    QTest::newRow("mode 2, VAT on top, 100 at 7 %") << "100x1@7" << 2 << "0"
                                                    << "0"
                                                    << "100"
                                                    << "0"
                                                    << "7"
                                                    << "107";
    QTest::newRow("mode 2, VAT included, 107 at 7 %") << "107x1@7" << 2 << "1"
                                                      << "0"
                                                      << "100"
                                                      << "0"
                                                      << "7"
                                                      << "107";
    // With typeVat "1" the price already holds the VAT: 100 / 1.07 = 93.4579, taken to 93.46, and
    // the tax is the remainder, 6.54. Here total is the amount without VAT and sumTotal gives back
    // the price.
    QTest::newRow("mode 2, VAT included, 100 at 7 %") << "100x1@7" << 2 << "1"
                                                      << "0"
                                                      << "93.46"
                                                      << "0"
                                                      << "6.54"
                                                      << "100";
    QTest::newRow("mode 2, VAT included, 10 at 7 %: 9.345.. rounds to 9.35") << "10x1@7" << 2 << "1"
                                                                             << "0"
                                                                             << "9.35"
                                                                             << "0"
                                                                             << "0.65"
                                                                             << "10";
    QTest::newRow("mode 2, a line at rate 0 adds no VAT") << "100x1@7;40x1@0" << 2 << "0"
                                                          << "0"
                                                          << "140"
                                                          << "0"
                                                          << "7"
                                                          << "147";
    // In this mode the 25 is dropped altogether: discount comes back as 0 and sumTotal is 107, not
    // 82.
    QTest::newRow("mode 2, the typed bill discount does not count") << "100x1@7" << 2 << "0"
                                                                    << "25"
                                                                    << "100"
                                                                    << "0"
                                                                    << "7"
                                                                    << "107";
    // One line's VAT is 0.5 x 7 / 100 = 0.035, which becomes 0.04, and two lines make 0.08. VAT
    // taken once on the sum of 1 would be 0.07, so this row tells the two ways apart.
    QTest::newRow("mode 2, line VAT to two decimals, half away from zero") << "0.5x1@7;0.5x1@7" << 2 << "0"
                                                                           << "0"
                                                                           << "1"
                                                                           << "0"
                                                                           << "0.08"
                                                                           << "1.08";
    // 99.99 less 10 % is 89.991, stored as 89.99; its VAT 6.2993 becomes 6.30, and 89.99 + 6.30 =
    // 96.29.
    QTest::newRow("mode 2, VAT of a discounted line") << "33.33x3-10%@7" << 2 << "0"
                                                      << "0"
                                                      << "89.99"
                                                      << "0"
                                                      << "6.3"
                                                      << "96.29";
    // Only "0" and "1" bring VAT in these tables; with "2" the line's rate of 7 has no effect even
    // in mode 2.
    QTest::newRow("mode 2, other type_vat: no VAT") << "100x1@7" << 2 << "2"
                                                    << "0"
                                                    << "100"
                                                    << "0"
                                                    << "0"
                                                    << "100";
    // Shows that the gross is rounded twice. 0.00495 goes to 0.0050 at four decimals and then to
    // 0.01; rounded straight to satang it would be 0.00.
    QTest::newRow("gross 0.00495 is 0.0050 before satang") << "0.0033x1.5" << 1 << "0"
                                                           << "0"
                                                           << "0.01"
                                                           << "0"
                                                           << "0"
                                                           << "0.01";
    // The same two steps on a larger amount: one rounding of 5.01495 to satang would give 5.01.
    QTest::newRow("4.99 x 1.005 = 5.01495 is 5.0150, then 5.02") << "4.99x1.005" << 1 << "0"
                                                                 << "0"
                                                                 << "5.02"
                                                                 << "0"
                                                                 << "0"
                                                                 << "5.02";
    // The exact net is 1.0099495. It is cut to four decimals as 1.0099 and then comes to 1.01
    // again, so so small a discount leaves no trace in the bill.
    QTest::newRow("1.01 less 0.005 % is 1.0099, 1.01 at satang") << "1.01x1-0.005%" << 1 << "0"
                                                                 << "0"
                                                                 << "1.01"
                                                                 << "0"
                                                                 << "0"
                                                                 << "1.01";
    // The product must reach four decimals in one step. Taken first to five decimals it would be
    // 12.50495, then 12.5050, and the VAT would come out as 12.51.
    QTest::newRow("VAT rounded once: 150.06 x 8.3333 / 100 = 12.50494998 is 12.5049, then 12.50")
        << "150.06x1@8.3333" << 2 << "0"
        << "0"
        << "150.06"
        << "0"
        << "12.5"
        << "162.56";
    QTest::newRow("weighed quantity") << "45.5x0.875" << 1 << "0"
                                      << "0"
                                      << "39.81"
                                      << "0"
                                      << "0"
                                      << "39.81";
}

// Compares all four figures of one bill. The lines are priced first and the bill sees only their
// stored amounts, so a wrong figure here can come from either step; lineAmounts() checks the first
// step alone.
void TestBillTotals::totals() {
    QFETCH(QString, lines);
    QFETCH(int, mode);
    QFETCH(QString, typeVat);
    QFETCH(QString, cashDiscount);
    QFETCH(QString, total);
    QFETCH(QString, discount);
    QFETCH(QString, tax);
    QFETCH(QString, sumTotal);
    // mode and typeVat go in twice and must be the same both times: the lines need them to work
    // their VAT, and the bill needs them to know whether that VAT lies within the amounts or on
    // top.
    const BillTotals t =
        ComputeBillTotals(storedLines(parseLines(lines), mode, typeVat), mode, typeVat, *Money::parse(cashDiscount));
    QCOMPARE(t.total.toString(), total);
    QCOMPARE(t.discount.toString(), discount);
    QCOMPARE(t.tax.toString(), tax);
    QCOMPARE(t.sumTotal.toString(), sumTotal);
}

// price is what the line stores, and it keeps contained VAT. So 100 at 7 % has price 100 in both
// kinds of VAT, and only total differs: 107 on top, 100 included. The total of a bill, by
// contrast, is without the contained VAT.
void TestBillTotals::lineAmounts_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("total");

    QTest::newRow("33.33 x 3 less 10 %: the net 89.991 is stored as the amount 89.99") << "33.33x3-10%" << 1 << "0"
                                                                                       << "89.99"
                                                                                       << "0"
                                                                                       << "89.99";
    QTest::newRow("mode 1 has no VAT") << "100x1@7" << 1 << "0"
                                       << "100"
                                       << "0"
                                       << "100";
    QTest::newRow("mode 2, VAT on top") << "100x1@7" << 2 << "0"
                                        << "100"
                                        << "7"
                                        << "107";
    QTest::newRow("mode 2, VAT included: 100 - 93.46") << "100x1@7" << 2 << "1"
                                                       << "100"
                                                       << "6.54"
                                                       << "100";
    QTest::newRow("mode 2, rate 0") << "100x1@0" << 2 << "0"
                                    << "100"
                                    << "0"
                                    << "100";
    QTest::newRow("mode 1, 10.05 less 10 %: 9.045 is stored 9.05") << "10.05x1-10%@7" << 1 << "0"
                                                                   << "9.05"
                                                                   << "0"
                                                                   << "9.05";
    // 9.05 x 7 / 100 = 0.6335 is stored as 0.63, and 9.05 + 0.63 = 9.68.
    QTest::newRow("mode 2, VAT on top of the amount 9.05, not of 9.045") << "10.05x1-10%@7" << 2 << "0"
                                                                         << "9.05"
                                                                         << "0.63"
                                                                         << "9.68";
    // 9.05 / 1.07 = 8.4579 is taken to 8.46, and 9.05 - 8.46 = 0.59. The other two figures come
    // from the unrounded net: 9.045 x 7 / 107 = 0.5917, and 9.045 - 8.45 = 0.595.
    QTest::newRow("mode 2, VAT in the amount 9.05: 0.59, not 0.5917 nor 0.595") << "10.05x1-10%@7" << 2 << "1"
                                                                                << "9.05"
                                                                                << "0.59"
                                                                                << "9.05";
    QTest::newRow("mode 2, other type_vat: no VAT") << "10.05x1-10%@7" << 2 << "2"
                                                    << "9.05"
                                                    << "0"
                                                    << "9.05";
    // The product 0.00005 rounds up to 0.0001 at four decimals, but that is still under half a
    // satang, so the line comes to 0 and has no VAT.
    QTest::newRow("a gross below half a satang is nothing") << "0.0001x0.5" << 2 << "0"
                                                            << "0"
                                                            << "0"
                                                            << "0";
}

// Prices one line along both paths, the till's and the sales document's, and expects the same
// three amounts from each.
void TestBillTotals::lineAmounts() {
    QFETCH(QString, line);
    QFETCH(int, mode);
    QFETCH(QString, typeVat);
    QFETCH(QString, price);
    QFETCH(QString, tax);
    QFETCH(QString, total);
    // Takes the row's first item only, so a row here must hold exactly one line.
    const TotalsLine l = parseLines(line).front();
    const LineAmounts a = SaleLineAmounts(l.unitPrice, l.qty, l.discount, l.taxRate, mode, typeVat);
    QCOMPARE(a.price.toString(), price);
    QCOMPARE(a.tax.toString(), tax);
    QCOMPARE(a.total.toString(), total);
    // The same line typed into a sales document stores the same amounts.
    const LineAmounts typed =
        DocumentLineAmounts(*ExactNumber::parse(l.qty.toString()), *ExactNumber::parse(l.unitPrice.toString()),
                            l.discount, l.taxRate, mode, typeVat);
    QCOMPARE(typed.price.toString(), price);
    QCOMPARE(typed.tax.toString(), tax);
    QCOMPARE(typed.total.toString(), total);
}

// Every sale line by the one rule, however it was priced: its amount is its net to satang, its VAT worked
// once from that amount and stored, and the bill adds what its lines store. So the header is whole satang and
// adds up as printed, and the lines as printed (amount, VAT, total) add up to the bill. The lines are given
// as the till prices them and as a sales document types them, with the percent typed on each line or given
// to all lines at once (F4).
void TestBillTotals::everySaleLineAddsUp_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("sumTotal");

    struct Case {
        const char *name;
        const char *lines;
        // The first index is the kind of VAT and follows the order of kinds below; the second
        // picks the figure.
        const char *totals[3][3]; // no VAT, VAT on top, VAT in the prices: total, tax, sum_total
    };
    // The expected tax is the sum of the lines' rounded VAT, which may differ from VAT on the
    // bill's total. In the tax invoice with VAT on top the lines give 3.42 + 10.24 + 0.63 + 23.92
    // = 38.21, while 7 % of 545.93 would be 38.22.
    const Case cases[] = {
        {"1 x 10.05 less 10 % (net 9.045)",
         "10.05x1-10%@7",
         {{"9.05", "0", "9.05"}, {"9.05", "0.63", "9.68"}, {"8.46", "0.59", "9.05"}}},
        {"weighed 0.25 x 277.13 less 5 % (net 65.816)",
         "277.13x0.25-5%@7",
         {{"65.82", "0", "65.82"}, {"65.82", "4.61", "70.43"}, {"61.51", "4.31", "65.82"}}},
        {"5 % on every line (F4), half-satang nets",
         "12.35x3-5%@7;7.77x1.5-5%@7;0.99x7-5%@7",
         {{"52.86", "0", "52.86"}, {"52.86", "3.7", "56.56"}, {"49.41", "3.45", "52.86"}}},
        {"typed line percents and a line at rate 0",
         "19.99x1-12.5%@7;3.45x2@0;100x1-33.33%@7",
         {{"91.06", "0", "91.06"}, {"91.06", "5.89", "96.95"}, {"85.56", "5.5", "91.06"}}},
        {"weighed 0.875 x 45.5 and a gross of 0.125",
         "45.5x0.875@7;0.125x1@7",
         {{"39.94", "0", "39.94"}, {"39.94", "2.8", "42.74"}, {"37.33", "2.61", "39.94"}}},
        {"a tax invoice: 54.25 less 10 % (48.825), weighed 1.255 x 129.50 less 10 % (146.268)",
         "54.25x1-10%@7;129.5x1.255-10%@7;10.05x1-10%@7;54.25x7-10%@7",
         {{"545.93", "0", "545.93"}, {"545.93", "38.21", "584.14"}, {"510.22", "35.71", "545.93"}}},
        {"kip: weighed 3.333 x 1,234,567.85 less 7.5 % beside 10.05 less 10 %",
         "1234567.85x3.333-7.5%@10;10.05x1-10%@10",
         {{"3806212.59", "0", "3806212.59"},
          {"3806212.59", "380621.26", "4186833.85"},
          {"3460193.27", "346019.32", "3806212.59"}}},
    };
    // kinds[k] belongs to totals[k] of each case. Reordering one without the other would check a
    // bill against the figures of another kind of VAT.
    const struct {
        const char *name;
        int mode;
        const char *typeVat;
    } kinds[] = {{"no VAT", 1, "0"}, {"VAT on top", 2, "0"}, {"VAT in the prices", 2, "1"}};
    // Seven cases by three kinds make 21 rows. Both loops count on the sizes written above: a
    // fourth kind needs a fourth group of totals in each case and a new bound here.
    for (const Case &c : cases)
        for (int k = 0; k < 3; ++k)
            QTest::addRow("%s, %s", kinds[k].name, c.name)
                << QString::fromLatin1(c.lines) << kinds[k].mode << QString::fromLatin1(kinds[k].typeVat)
                << QString::fromLatin1(c.totals[k][0]) << QString::fromLatin1(c.totals[k][1])
                << QString::fromLatin1(c.totals[k][2]);
}

// Runs each row twice, through the till's pricing and through the document's, and adds the lines
// up by hand beside ComputeBillTotals. The row's figures prove the amounts; the sums prove that
// lines and bill agree, which a wrong but matching pair of figures would not show.
void TestBillTotals::everySaleLineAddsUp() {
    QFETCH(QString, lines);
    QFETCH(int, mode);
    QFETCH(QString, typeVat);
    const std::vector<TotalsLine> given = parseLines(lines);
    // Everything that is added up is declared inside the loop, so the second pass starts from zero
    // again.
    for (const bool typed : {false, true}) {
        std::vector<StoredSaleLine> stored;
        Money linesTotal, linesTax, linesAmount;
        for (const TotalsLine &l : given) {
            const LineAmounts a = typed ? DocumentLineAmounts(*ExactNumber::parse(l.qty.toString()),
                                                              *ExactNumber::parse(l.unitPrice.toString()), l.discount,
                                                              l.taxRate, mode, typeVat)
                                        : SaleLineAmounts(l.unitPrice, l.qty, l.discount, l.taxRate, mode, typeVat);
            // The line stores its amount as its bill counts it: a grid, an export or a listing that adds
            // the stored amounts as they stand comes to the bill.
            QVERIFY2(wholeSatang(a.price) && wholeSatang(a.tax) && wholeSatang(a.total),
                     qPrintable(a.price.toString() + " " + a.tax.toString() + " " + a.total.toString()));
            // The bill is given what the line stores, while the three sums keep the line as it is
            // printed, its own total included.
            stored.push_back({a.price, a.tax});
            linesAmount += a.price;
            linesTax += a.tax;
            linesTotal += a.total;
        }
        // No bill discount is given. In mode 1 a discount would lower sumTotal below total + tax,
        // and the checks of the sums below would no longer hold.
        const BillTotals t = ComputeBillTotals(stored, mode, typeVat, Money());
        // QTEST reads the expected value from the named column itself, which is why these three
        // columns are not fetched above.
        QTEST(t.total.toString(), "total");
        QTEST(t.tax.toString(), "tax");
        QTEST(t.sumTotal.toString(), "sumTotal");
        for (const Money m : {t.total, t.tax, t.sumTotal})
            QVERIFY(wholeSatang(m));
        // Holds for all three kinds: 9.05 + 0 = 9.05 without VAT, 9.05 + 0.63 = 9.68 on top, 8.46
        // + 0.59 = 9.05 included.
        QCOMPARE(t.total + t.tax, t.sumTotal);
        // The lines as printed add up to the bill: their VAT to its VAT, their totals to what it charges.
        QCOMPARE(linesTax, t.tax);
        QCOMPARE(linesTotal, t.sumTotal);
        // Where the prices contain VAT, the lines' amounts exceed the bill's total by that VAT:
        // 9.05 - 0.59 = 8.46. Otherwise the amounts add up to the total as they are.
        QCOMPARE(IsVatMode(mode) && typeVat == QLatin1String("1") ? linesAmount - linesTax : linesAmount, t.total);
    }
}

// Each row gives both stages of a discounted line, the net before and after it is taken to satang,
// so a failure shows which of the two went wrong.
void TestBillTotals::percentOnAllLines_data() {
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("net");    // to four decimals
    QTest::addColumn<QString>("amount"); // what the line stores: the net to satang
    QTest::newRow("10 % of 33.33 x 3") << "33.33"
                                       << "3"
                                       << "10"
                                       << "89.991"
                                       << "89.99";
    QTest::newRow("0 % leaves the amount") << "12.5"
                                           << "2"
                                           << "0"
                                           << "25"
                                           << "25";
    QTest::newRow("100 % gives nothing") << "12.5"
                                         << "2"
                                         << "100"
                                         << "0"
                                         << "0";
    // The gross its bill counts, 0.11, not the four-decimal 0.1111; half a satang goes up.
    QTest::newRow("the amount is taken to satang first") << "0.3333"
                                                         << "0.3333"
                                                         << "50"
                                                         << "0.055"
                                                         << "0.06";
    // 277.13 x 0.25 = 69.2825 counts as 69.28, and 5 % off that is 65.816. Taken off the unrounded
    // gross, the net would be 65.8184.
    QTest::newRow("a weighed line: 69.28, not 69.2825") << "277.13"
                                                        << "0.25"
                                                        << "5"
                                                        << "65.816"
                                                        << "65.82";
    // 11,999,999.40 less 12.5 % ends in exactly half a satang, which goes up: .475 becomes .48.
    // Millions must keep their satang exact.
    QTest::newRow("kip: 999,999.95 x 12 less 12.5 %") << "999999.95"
                                                      << "12"
                                                      << "12.5"
                                                      << "10499999.475"
                                                      << "10499999.48";
}

void TestBillTotals::percentOnAllLines() {
    QFETCH(QString, unitPrice);
    QFETCH(QString, qty);
    QFETCH(QString, percent);
    QFETCH(QString, net);
    QFETCH(QString, amount);
    const Money p = *Money::parse(unitPrice), q = *Money::parse(qty), pct = *Money::parse(percent);
    QCOMPARE(SaleLineNet(p, q, pct).toString(), net);
    // Mode 1 at rate 0 keeps VAT out, so price and total must both equal the rounded net.
    const LineAmounts a = SaleLineAmounts(p, q, pct, Money(), 1, "0");
    QCOMPARE(a.price.toString(), amount);
    QCOMPARE(a.total.toString(), amount);
}

// A number is held as a whole mantissa and a count of decimal places: 0.33333 is 33333 with 5
// places. In rows where number is false the last two columns are only fillers and are not
// compared.
void TestBillTotals::typedNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<qlonglong>("mantissa");
    QTest::addColumn<int>("places");
    // The spaces around the number are part of the case: they must be ignored, and the fifth
    // decimal must not be lost.
    QTest::newRow("five decimals kept") << " 0.33333 " << true << 33333LL << 5;
    // 1.50000 becomes 15 with 1 place rather than 150000 with 5, so equal numbers get the same
    // form however many zeros were typed.
    QTest::newRow("trailing zeros dropped") << "1.50000" << true << 15LL << 1;
    QTest::newRow("negative") << "-0.001" << true << -1LL << 3;
    QTest::newRow("whole") << "+120" << true << 120LL << 0;
    QTest::newRow("no digit") << "." << false << 0LL << 0;
    QTest::newRow("empty") << "" << false << 0LL << 0;
    QTest::newRow("exponent") << "1e3" << false << 0LL << 0;
    QTest::newRow("two points") << "1.2.3" << false << 0LL << 0;
    // Twenty digits, or nineteen without the final zero, must be refused as a whole rather than
    // shortened.
    QTest::newRow("more digits than a line carries") << "1234567890.1234567890" << false << 0LL << 0;
}

void TestBillTotals::typedNumbers() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    const std::optional<ExactNumber> n = ExactNumber::parse(text);
    QCOMPARE(bool(n), number);
    // A refused text has no mantissa or places, so the row ends here once the refusal itself has
    // been checked.
    if (!n)
        return;
    QTEST(qlonglong(n->mantissa), "mantissa");
    QTEST(n->places, "places");
}

// A quantity or price beyond Money's range gives no amounts to write.
void TestBillTotals::invalidValuesGiveNoAmounts() {
    // One invalid factor is enough: it has to carry through to the price and from there to the
    // total, although the unit price of 2 and the rate of 7 are good.
    const LineAmounts a = DocumentLineAmounts(ExactNumber::of(Money::invalid()), ExactNumber::of(Money(2)), Money(),
                                              Money(7), 2, QStringLiteral("0"));
    QVERIFY(!a.price.isValid());
    QVERIFY(!a.total.isValid());
    // Both numbers parse by themselves; it is their product, about 10 to the power 30, that has to
    // come back as invalid instead of a wrapped or clipped amount.
    const LineAmounts b = DocumentLineAmounts(*ExactNumber::parse(QStringLiteral("999999999999999")),
                                              *ExactNumber::parse(QStringLiteral("999999999999999")), Money(), Money(),
                                              1, QStringLiteral("0"));
    QVERIFY(!b.price.isValid());
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBillTotals)
#include "tst_billtotals.moc"
