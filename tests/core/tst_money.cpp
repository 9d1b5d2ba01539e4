/*
 * Pins down a fixed-point amount held as a signed 64-bit count of ten-thousandths, with its
 * parsing, arithmetic, rounding and printing. Most tests are pairs: a _data function fills a
 * table, and Qt Test runs the function of the same name once per row, fetching columns by name.
 * Extra decimals are cut to four half to even, while the later step to two decimals goes half away
 * from zero. Results outside the range become an invalid value that stays invalid through further
 * arithmetic and prints as nothing. Quantities use the same type under a different mask.
 */
#include "core/money.h"
#include "core/quantity.h"

#include <QTest>

#include <cmath>

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void arithmetic_data();
    void arithmetic();
    void fourDecimalsBeforeSatang();
    void overflowIsRefused_data();
    void overflowIsRefused();
    void invalidPropagatesAndShowsNothing();
    void hugeStoredValuesAreInvalid_data();
    void hugeStoredValuesAreInvalid();
    void round2_data();
    void round2();
    void fromDouble_data();
    void fromDouble();
    void mask_data();
    void mask();
    void quantity_data();
    void quantity();
    void weighedLineMultipliesOutAsPrinted();
};

void TestMoney::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qlonglong>("raw");
    // One raw unit is a ten-thousandth, so 12 becomes 120000.
    QTest::newRow("integer") << "12" << true << 120000LL;
    QTest::newRow("decimals") << "33.33" << true << 333300LL;
    QTest::newRow("blanks and sign") << " -0.5 " << true << -5000LL;
    QTest::newRow("leading dot") << ".25" << true << 2500LL;
    // 0.00005 is half a unit and goes to the even 0; in the next row 0.00015 is 1.5 units and goes
    // to 2.
    QTest::newRow("fifth decimal half to even down") << "0.00005" << true << 0LL;
    QTest::newRow("fifth decimal half to even up") << "0.00015" << true << 2LL;
    // Digits after the fifth count too: 0.51 units is past the tie and rounds up to 1.
    QTest::newRow("beyond half") << "0.000051" << true << 1LL;
    QTest::newRow("comma decimal") << "1,5" << false << 0LL;
    QTest::newRow("letters") << "12a" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
    QTest::newRow("lone dot") << "." << false << 0LL;
    QTest::newRow("quote") << "1'" << false << 0LL;
    QTest::newRow("too large") << "1234567890123456" << false << 0LL;
    // Fifteen digits pass or fail by value, not by length: 999999999999999 times 10000 is about
    // 1.0e19, past the signed 64-bit limit of about 9.22e18, while the next row lands just under
    // it.
    QTest::newRow("beyond 64 bits") << "999999999999999" << false << 0LL;
    QTest::newRow("largest fifteen digits that fit") << "922337203685477" << true << 9223372036854770000LL;
}

void TestMoney::parse() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qlonglong, raw);
    const auto m = Money::parse(text);
    QCOMPARE(m.has_value(), ok);
    // A refused text yields an empty optional, so raw is read only after a success and the 0 in
    // refused rows is never compared.
    if (ok)
        QCOMPARE(m->raw(), raw);
}

void TestMoney::arithmetic_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    QTest::newRow("product exact") << "33.33"
                                   << "*"
                                   << "3"
                                   << "99.99";
    // 0.00005 is a tie between 0 and 0.0001 and takes the even 0; in the next row 0.00015 takes
    // 0.0002.
    QTest::newRow("product half even down") << "0.0001"
                                            << "*"
                                            << "0.5"
                                            << "0";
    QTest::newRow("product half even up") << "0.0003"
                                          << "*"
                                          << "0.5"
                                          << "0.0002";
    QTest::newRow("vat contained") << "100"
                                   << "/"
                                   << "1.07"
                                   << "93.4579";
    QTest::newRow("third") << "10"
                           << "/"
                           << "3"
                           << "3.3333";
    // Division by zero gives a plain 0, not an invalid amount, whose text would be empty.
    QTest::newRow("divide by zero") << "10"
                                    << "/"
                                    << "0"
                                    << "0";
    QTest::newRow("negative product") << "-2.5"
                                      << "*"
                                      << "1.5"
                                      << "-3.75";
    // The result fits, but the raw factors 9999999999900 and 10000000 multiply to about 1.0e20
    // before scaling back, more than 64 bits hold. The range has to be judged on the result, not
    // on that intermediate product.
    QTest::newRow("large product") << "999999999.99"
                                   << "*"
                                   << "1000"
                                   << "999999999990";
}

void TestMoney::arithmetic() {
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, result);
    // Both operands are dereferenced unchecked, so a row must hold text that parse accepts.
    const Money x = *Money::parse(a), y = *Money::parse(b);
    const Money r = op == "*" ? x * y : x / y;
    QCOMPARE(r.toString(), result);
}

void TestMoney::fourDecimalsBeforeSatang() {
    // 5.01495 is first brought to 5.0150 (half to even), which then rounds to 5.02, not 5.01.
    const Money gross = *Money::parse("4.99") * *Money::parse("1.005");
    QCOMPARE(gross.raw(), 50150LL);
    QCOMPARE(gross.round2().toString(), QString("5.02"));
}

void TestMoney::overflowIsRefused_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    // 8851234567890 times 129 is about 1.14e15, over the limit of about 9.22e14.
    QTest::newRow("barcode as quantity") << "8851234567890"
                                         << "*"
                                         << "129";
    QTest::newRow("largest quantity") << "922337203685477"
                                      << "*"
                                      << "129";
    QTest::newRow("product of two halves of the range") << "-922337203685477"
                                                        << "*"
                                                        << "2";
    // The largest amount ends in .5807, so adding 1 to 922337203685477 passes it by 0.4193.
    QTest::newRow("sum") << "922337203685477"
                         << "+"
                         << "1";
    QTest::newRow("difference") << "-922337203685477"
                                << "-"
                                << "1";
    // Dividing by the smallest unit multiplies by 10000, giving about 9.22e15.
    QTest::newRow("quotient") << "922337203685"
                              << "/"
                              << "0.0001";
    // The largest amount rounded to a whole number is one more than the range holds.
    QTest::newRow("whole of the largest") << "922337203685477.5807"
                                          << "round"
                                          << "0";
    QTest::newRow("whole of the largest negative") << "-922337203685477.5807"
                                                   << "round"
                                                   << "0";
}

void TestMoney::overflowIsRefused() {
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    const Money x = *Money::parse(a), y = *Money::parse(b);
    // For "round" the b column holds the number of decimals, and raw divided by Scale turns the
    // parsed amount back into a plain int. Any op not named here runs as subtraction, so a new
    // operator needs its own branch.
    const Money r = op == "round" ? x.roundTo(int(y.raw() / Money::Scale))
                    : op == "*"   ? x * y
                    : op == "/"   ? x / y
                    : op == "+"   ? x + y
                                  : x - y;
    QVERIFY(!r.isValid());
    QVERIFY(!r.checked());
    // An invalid amount must not pass for zero, or a caller that skips zero amounts would hide the
    // overflow.
    QVERIFY(!r.isZero());
}

// Once one step overflows, everything computed from it has to stay invalid, so a total can be
// checked once at the end rather than after each step.
void TestMoney::invalidPropagatesAndShowsNothing() {
    const Money bad = *Money::parse("922337203685477") * Money(10);
    QVERIFY(!bad.isValid());
    Money sum;
    sum += bad;
    // Adding a valid amount afterwards must not bring the sum back.
    sum += Money(5);
    QVERIFY(!sum.isValid());
    // The usual shortcuts do not hold: bad minus bad is not 0, and neither is 0 times bad in the
    // next line.
    QVERIFY(!(bad - bad).isValid());
    QVERIFY(!(Money(0) * bad).isValid());
    QVERIFY(!(-bad).isValid());
    QVERIFY(!bad.round2().isValid());
    QVERIFY(!bad.abs().isValid());
    QVERIFY(!(Money(1) / bad).isValid());
    QCOMPARE(bad.toString(), QString());
    QCOMPARE(FormatMask(bad, "#,##0.00"), QString());
    // NaN is unequal to itself under ==, so isnan makes the check.
    QVERIFY(std::isnan(bad.toDouble()));
    // The edge of the range itself is still an amount.
    QCOMPARE((Money::fromRaw(Money::MaxRaw) - Money::fromRaw(1)).raw(), Money::MaxRaw - 1);
    QCOMPARE(Money(3).checked(), std::optional<Money>(Money(3)));
}

// fromVariant returns a Money rather than an optional, so a stored value that does not fit has to
// come back as an invalid amount.
void TestMoney::hugeStoredValuesAreInvalid_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("real beyond an amount") << QVariant(1e18);
    QTest::newRow("infinite real") << QVariant(std::numeric_limits<double>::infinity());
    // 9e17 fits a qlonglong, yet times 10000 it is 9e21, so the scaling itself has to be guarded.
    QTest::newRow("integer times 10000 beyond 64 bits") << QVariant(qlonglong(9e17));
    // 18e18 is above the signed 64-bit maximum even before scaling; read as signed it would turn
    // negative.
    QTest::newRow("unsigned integer") << QVariant(qulonglong(18e18));
    QTest::newRow("text of an infinite number") << QVariant(QString("1e999"));
}

void TestMoney::hugeStoredValuesAreInvalid() {
    QFETCH(QVariant, stored);
    QVERIFY(!Money::fromVariant(stored).isValid());
}

void TestMoney::round2_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("rounded");
    // Half to even would give 0.12 here. Ties go away from zero instead, and the next row mirrors
    // this for negatives.
    QTest::newRow("half up") << "0.125"
                             << "0.13";
    QTest::newRow("half away negative") << "-0.125"
                                        << "-0.13";
    QTest::newRow("below half") << "0.1249"
                                << "0.12";
    QTest::newRow("vat of 99.99 at 10") << "9.999"
                                        << "10";
    QTest::newRow("already two") << "160.5"
                                 << "160.5";
    // The widest amounts Money holds, whose half a satang more no longer fits 64 signed bits.
    QTest::newRow("largest") << "922337203685477.5807"
                             << "922337203685477.58";
    QTest::newRow("largest negative") << "-922337203685477.5807"
                                      << "-922337203685477.58";
    // A tie at the very top still rounds up, because .58 lies within the .5807 limit.
    QTest::newRow("largest half up") << "922337203685477.5750"
                                     << "922337203685477.58";
}

void TestMoney::round2() {
    QFETCH(QString, value);
    QFETCH(QString, rounded);
    QCOMPARE(Money::parse(value)->round2().toString(), rounded);
    // toString drops trailing zeros, as in 160.5, so the form with a fixed number of decimals is
    // compared as well.
    QCOMPARE(Money::parse(value)->round2().toFixed(2), Money::parse(rounded)->toFixed(2));
}

void TestMoney::fromDouble_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("value");
    QTest::newRow("binary 33.33") << 33.33 << "33.33";
    // The binary sum is slightly above 0.3, and rounding to four decimals absorbs the excess.
    QTest::newRow("binary 0.1+0.2") << (0.1 + 0.2) << "0.3";
    // Taken as exactly half a unit, which goes to the even 0. Likewise 10.12345 below is 101234.5
    // units and keeps the even 101234.
    QTest::newRow("exact half even") << 0.00005 << "0";
    QTest::newRow("negative") << -1234.5678 << "-1234.5678";
    // NaN turns into 0, whereas an infinite real passed through fromVariant is invalid.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0";
    // Around the end of the short way (a whole number of ten-thousandths that rounds to the real) and past it.
    QTest::newRow("five decimals") << 10.12345 << "10.1234";
    QTest::newRow("below 2^31") << 2147483647.9999 << "2147483647.9999";
    QTest::newRow("past 2^31") << 2147483648.0001 << "2147483648.0001";
    // A small negative that rounds to zero must leave no minus sign.
    QTest::newRow("below a ten-thousandth") << -0.00001 << "0";
}

void TestMoney::fromDouble() {
    QFETCH(double, stored);
    QFETCH(QString, value);
    QCOMPARE(Money::fromDouble(stored).toString(), value);
}

// In a mask, 0 stands for a digit that is printed even when it is zero, # for one that is left out
// when not needed, and the comma asks for grouping by thousands.
void TestMoney::mask_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << "1234567.891"
                             << "#,##0.00"
                             << "1,234,567.89";
    QTest::newRow("grouped zero") << "0"
                                  << "#,##0.00"
                                  << "0.00";
    QTest::newRow("half away") << "0.125"
                               << "#,##0.00"
                               << "0.13";
    QTest::newRow("negative") << "-1234.5"
                              << "#,##0.00"
                              << "-1,234.50";
    QTest::newRow("no grouping") << "1234.5"
                                 << "########0.00"
                                 << "1234.50";
    QTest::newRow("optional decimals") << "1234.5"
                                       << "#,###.##"
                                       << "1,234.5";
    // With no 0 in the mask, a zero amount prints as empty text, and 0.5 in the next row loses its
    // leading zero.
    QTest::newRow("optional zero") << "0"
                                   << "#,###.##"
                                   << "";
    QTest::newRow("optional fraction only") << "0.5"
                                            << "#,###.##"
                                            << ".5";
}

void TestMoney::mask() {
    QFETCH(QString, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(FormatMask(*Money::parse(value), mask), text);
}

// The text column is the ordinary form, with at least two decimals and up to four. The lao column,
// chosen by passing true, drops trailing zeros.
void TestMoney::quantity_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lao");
    QTest::newRow("counted") << 2.0 << "2.00"
                             << "2";
    QTest::newRow("one decimal") << 1.5 << "1.50"
                                 << "1.5";
    QTest::newRow("weighed") << 1.255 << "1.255"
                             << "1.255";
    QTest::newRow("below one") << 0.535 << "0.535"
                               << "0.535";
    QTest::newRow("least held") << 0.0005 << "0.0005"
                                << "0.0005";
    QTest::newRow("four decimals grouped") << 1234.5678 << "1,234.5678"
                                           << "1,234.5678";
    QTest::newRow("widest") << 999999999.9999 << "999,999,999.9999"
                            << "999,999,999.9999";
    // Zero still prints as 0 in the lao form, unlike under the mask #,###.## above, which leaves
    // it blank.
    QTest::newRow("zero") << 0.0 << "0.00"
                          << "0";
    QTest::newRow("negative balance") << -3.5 << "-3.50"
                                      << "-3.5";
    QTest::newRow("negative weighed") << -0.0005 << "-0.0005"
                                      << "-0.0005";
}

void TestMoney::quantity() {
    QFETCH(double, stored);
    QFETCH(QString, text);
    QFETCH(QString, lao);
    const Money q = Money::fromDouble(stored);
    QCOMPARE(FormatQuantity(q), text);
    QCOMPARE(FormatQuantity(q, true), lao);
    // FormatQuantity and FormatMask with QuantityMask must agree, so that a form can use either
    // one.
    QCOMPARE(FormatMask(q, QuantityMask()), text);
    QCOMPARE(FormatMask(q, QuantityMask(true)), lao);
}

// What a form prints of a weighed line must give its amount again on paper.
void TestMoney::weighedLineMultipliesOutAsPrinted() {
    const Money qty = Money::fromDouble(1.255);
    const Money price = Money::fromDouble(129.5);
    // 1.255 times 129.5 is 162.5225, which rounds to 162.52. A quantity printed as 1.26 would
    // multiply out to 163.17 instead.
    const Money amount = (qty * price).round2();
    QCOMPARE(FormatMask(amount, QStringLiteral("#,##0.00")), QStringLiteral("162.52"));
    // The printed texts are parsed back, so the check works with just what a reader sees. Both
    // values stay below a thousand, where the masks add no comma to the text given to parse.
    const Money printedQty = *Money::parse(FormatQuantity(qty));
    const Money printedPrice = *Money::parse(FormatMask(price, QStringLiteral("#,##0.00")));
    QCOMPARE((printedQty * printedPrice).round2(), amount);
    QCOMPARE(FormatMask(Money::invalid(), QuantityMask()), QString());
    QCOMPARE(FormatQuantity(Money::invalid()), QString());
}

// These tests need no application object, so none is created.
QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
