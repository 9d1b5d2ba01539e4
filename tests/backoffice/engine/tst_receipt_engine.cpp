/*
 * Exercises the receipt engine against a real test database: the arithmetic of lines and totals,
 * saving a header, adding, editing and deleting lines, and the refusals that must leave the file
 * as it was. A test normally saves a header first, hands its number to lines built by a helper,
 * then reads order0, order1 and product back with plain SQL. Lines depend on that header, because
 * each line write also brings the header's totals up to date. Every data row gets its own database
 * and scripted prompter, so no row sees what another wrote. Amounts are compared as four-decimal
 * Money, or as doubles where the values allow it.
 */
#include "backoffice/engine/documentheader.h"
#include "backoffice/engine/documentsearch.h"
#include "backoffice/engine/headersave.h"
#include "backoffice/engine/receiptline.h"
#include "backoffice/engine/receipttotals.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "core/statementcache.h"
#include "dbsupport.h"
#include "trade/stockbalance.h"
#include "writelock.h"

#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <atomic>
#include <random>

using namespace backoffice;

// Qt Test keeps the values of a data table in QVariants, so Money has to be known to the meta-type
// system before addColumn<Money>() and QFETCH(Money, ...) can compile.
Q_DECLARE_METATYPE(Money)

namespace {

// The parse result is dereferenced without a look at whether it holds anything, so pass only text
// that parses as a number. Money has four decimals: m("0.0001") is its smallest step above zero.
Money m(const char *text) {
    return *Money::parse(QLatin1String(text));
}

} // namespace

// Qt Test calls the private slots by name. A slot ending in _data fills the table for the slot of
// the same name without the ending, which then runs once for each row. The helpers stay outside
// the slots section, otherwise those without arguments would be run as tests.
class TstReceiptEngine : public QObject {
    Q_OBJECT

private:
    // Owns the database file and its connection. Other connections opened in a test use its
    // path(), so they have to be closed before cleanup() resets it.
    std::unique_ptr<TestDb> tdb;
    // Owned here although it is a raw pointer: init() allocates it and cleanup() deletes it. It
    // holds the answers queued for questions and remembers the last message shown.
    ScriptedPrompter *prompts = nullptr;

    // An entry that passes the header's checks, so a test of a refusal spoils one field and knows
    // that this field caused it. The salesperson must be one that init() put in the sale table.
    // For an edit, the caller changes state and also fills in.shown from the stored header.
    HeaderSaveInput newReceipt(int mode) const {
        HeaderSaveInput in;
        in.mode = mode;
        in.state = EditState::Add;
        in.prefix = QStringLiteral("RCPT");
        in.typeVat = QStringLiteral("0");
        in.officeNo = QStringLiteral("000");
        // A fixed clock, on the same day as dateText, keeps the saved header independent of the
        // day the tests run.
        in.now = QDateTime(QDate(2026, 1, 10), QTime(9, 5, 0));
        in.language = cglobal::Language;
        HeaderEntry &e = in.entry;
        e.dateText = QStringLiteral("10/01/2026");
        e.creditIndex = 5; // 30 days
        e.creditText = QStringLiteral("30 ว.");
        e.salesperson = QStringLiteral("สมชาย");
        // The quotes here and in custName are deliberate: they would break a statement that pasted
        // the values into its SQL text.
        e.refOrder = QStringLiteral("PO 'A'");
        e.discountText = QStringLiteral("5");
        e.custNo = QStringLiteral("S01");
        e.custName = QStringLiteral("O'Brien Supply");
        return in;
    }
    // A new line for mode 3 without VAT; a test in mode 4 must set both s.mode and s.typeVat
    // itself. For an edit, set adding to false and line.autoId to the stored row. The receipt's
    // discount is not filled in: callers that care about the header's discount set
    // receiptDiscount.
    ReceiptLineSave line(const QString &number, const QString &proNo, const QString &lot, const char *qty,
                         const char *price) const {
        ReceiptLineSave s;
        s.language = cglobal::Language;
        s.mode = 3;
        s.typeVat = QStringLiteral("0");
        s.line.invNo = number;
        s.line.ofNo = QStringLiteral("000");
        s.line.custNo = QStringLiteral("S01");
        s.line.proNo = proNo;
        s.line.proName = QStringLiteral("Rice");
        s.line.attrib = lot;
        s.line.qty = m(qty);
        s.line.unitPrice = m(price);
        // One price for each of the five sale levels, in the order pro_sprice, pro_sp2 to pro_sp5
        // of the product. They differ from each other so that a price landing in the wrong column
        // shows up.
        s.line.salePrices = {m("12"), m("11.5"), m("11"), m("10.5"), m("10")};
        s.line.typePrice = QStringLiteral("0");
        // cutStock and stkPost together make the line count as stock brought in. A line that must
        // leave the lots alone sets them to "0" and zero.
        s.line.cutStock = QStringLiteral("1");
        s.line.stkPost = ReceiptStockPost;
        // A value here asks the save to make the lot the product's default. Reset it to leave
        // lot_default as it is; an empty string is still a value and is not the same as a reset.
        s.lotDefault = lot;
        return s;
    }
    // Saves a header and gives its number back, or an empty string when the save was refused. The
    // queued answer is the running part of the number: in mode 3 the result is RCPT3000001. The
    // header starts without lines, so its totals are zero.
    QString saveHeader(int mode) {
        prompts->inputs.push_back(QStringLiteral("000001"));
        const HeaderSaveResult r = SaveDocumentHeader(tdb->db(), newReceipt(mode), *prompts);
        return r.saved ? r.header.invNo : QString();
    }

private slots:
    // Qt Test runs this before each data row, not once per test function. The globals are reset
    // before the language is set, since the other order could lose it, and the helpers copy
    // cglobal::Language into what they build.
    void init() {
        cglobal::ResetGlobals();
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        cglobal::Language = ScreenLanguage::Thai;
        QVERIFY(tdb->exec("update prismsys set prefix3 = 'RCPT', prefix4 = 'RCPT'"));
        // The name must match the salesperson of newReceipt() to the letter: a name not in this
        // table is refused by the header check.
        QVERIFY(tdb->exec("insert into sale (sale_no, sale_name) values ('S07', 'สมชาย')"));
        // P1 starts with a price and a default lot, so a test can tell whether a receipt replaced
        // them or left them alone. P2 has no default lot and serves as the second product.
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_total, pro_bprice, lot_default, cut_stock) "
                          "values ('P1', 'Rice', 0, 9, 'OLD', '1'), ('P2', 'Salt', 0, 3, '', '1')"));
        prompts = new ScriptedPrompter;
    }
    // Runs after each row, also after a failed check has left the test function early, so neither
    // the prompter nor the database is carried into the next row.
    void cleanup() {
        delete prompts;
        prompts = nullptr;
        tdb.reset();
    }

    // ---- totals -------------------------------------------------------------------------------
    void totals_data() {
        // Each entry of lines holds four texts in the order TotalsLine takes them. The columns
        // total, tax and sumTotal are what is expected; the discount that was really applied is
        // checked in totals() itself.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typeVat");
        QTest::addColumn<QList<QStringList>>("lines"); // unit price, qty, discount %, tax rate
        QTest::addColumn<Money>("discount");
        QTest::addColumn<Money>("total");
        QTest::addColumn<Money>("tax");
        QTest::addColumn<Money>("sumTotal");
        using L = QList<QStringList>;
        // 10.125 x 3 = 30.375. Rounding to two decimals would give 30.38 and fail here.
        QTest::newRow("mode 3 keeps four decimals")
            << 3 << "0" << L{{"10.125", "3", "0", "0"}} << Money() << m("30.375") << Money() << m("30.375");
        QTest::newRow("mode 3 with receipt discount")
            << 3 << "0" << L{{"60", "1", "0", "0"}, {"40", "1", "0", "0"}} << m("5") << m("100") << Money() << m("95");
        // A receipt is never worth less than nothing: the discount counts up to the lines' total.
        QTest::newRow("mode 3 without lines") << 3 << "0" << L{} << m("5") << Money() << Money() << Money();
        // Only 3 of the 5 can be taken off: the total stays 3 and the sum stops at 0 instead of
        // going to -2.
        QTest::newRow("mode 3 discount above the lines")
            << 3 << "0" << L{{"3", "1", "0", "0"}} << m("5") << m("3") << Money() << Money();
        QTest::newRow("mode 3 discount equal to the lines")
            << 3 << "0" << L{{"3", "1", "0", "0"}} << m("3") << m("3") << Money() << Money();
        // 100 x 7 % = 7 comes on top, giving 107. The typed discount of 5 is left out in this
        // mode, otherwise the sum would be 102.
        QTest::newRow("mode 4 VAT on top ignores discount")
            << 4 << "0" << L{{"100", "1", "0", "7"}} << m("5") << m("100") << m("7") << m("107");
        // type_vat "1" means the price already contains the VAT: 107 / 1.07 = 100 is the total,
        // the remaining 7 is the tax, and the sum stays at 107.
        QTest::newRow("mode 4 VAT contained")
            << 4 << "1" << L{{"107", "1", "0", "7"}} << Money() << m("100") << m("7") << m("107");
        QTest::newRow("mode 4 rate 0") << 4 << "0" << L{{"50", "2", "0", "0"}} << Money() << m("100") << Money()
                                       << m("100");
        // A type_vat that is neither "0" nor "1" yields no VAT even though the line carries a rate
        // of 7.
        QTest::newRow("mode 4 other type_vat")
            << 4 << "2" << L{{"50", "2", "0", "7"}} << Money() << m("100") << Money() << m("100");
        // 10 x 3 = 30, less 10 % = 27. The line's own discount is a percentage and already lies
        // inside the total, while the receipt's discount is an amount taken off afterwards.
        QTest::newRow("line discount") << 3 << "0" << L{{"10", "3", "10", "0"}} << Money() << m("27") << Money()
                                       << m("27");
        // 1.30 / 1.07 = 1.214953 is 1.2150, then 1.22 to satang: the VAT is 1.30 - 1.22.
        QTest::newRow("mode 4 VAT contained, the amount before VAT to satang first")
            << 4 << "1" << L{{"1.3", "1", "0", "7"}} << Money() << m("1.22") << m("0.08") << m("1.3");
        // 1.01 x 0.005 / 100 = 0.0000505 is 0.0001: the net is 1.0099.
        QTest::newRow("line discount rounded once")
            << 3 << "0" << L{{"1.01", "1", "0.005", "0"}} << Money() << m("1.0099") << Money() << m("1.0099");
    }
    void totals() {
        QFETCH(int, mode);
        QFETCH(QString, typeVat);
        QFETCH(QList<QStringList>, lines);
        QFETCH(Money, discount);
        std::vector<TotalsLine> ls;
        // The texts are dereferenced after parsing without a check, so each row must give four
        // valid numbers: unit price, quantity, discount and tax rate.
        for (const QStringList &l : lines)
            ls.push_back({*Money::parse(l[0]), *Money::parse(l[1]), *Money::parse(l[2]), *Money::parse(l[3])});
        const BillTotals t = ComputeReceiptTotals(ls, mode, typeVat, discount);
        QTEST(t.total, "total");
        QTEST(t.tax, "tax");
        QTEST(t.sumTotal, "sumTotal");
        // With no lines and 5 typed, the total is 0 and the discount must come back as 0 as well,
        // not as 5. VAT modes are exempt because the discount does not enter their sum.
        QVERIFY(t.discount <= t.total || IsVatMode(mode));
    }

    void lineAmounts_data() {
        QTest::addColumn<QString>("typeVat");
        QTest::addColumn<Money>("tax");
        QTest::addColumn<Money>("total");
        // Both rows start from 107 x 2 = 214 at 7 %. Contained, the VAT is 214 x 7 / 107 = 14 and
        // the total remains 214; on top it is 214 x 0.07 = 14.98, which makes 228.98.
        QTest::newRow("contained") << "1" << m("14") << m("214");
        QTest::newRow("on top") << "0" << m("14.98") << m("228.98");
    }
    // Works on the amounts of one line alone, without a database. price is the line after its
    // discount and before any VAT is added, so it is 214 for both kinds of VAT.
    void lineAmounts() {
        QFETCH(QString, typeVat);
        const LineAmounts a = ReceiptLineAmounts({m("107"), m("2"), Money(), m("7")}, 4, typeVat);
        QCOMPARE(a.price, m("214"));
        QTEST(a.tax, "tax");
        QTEST(a.total, "total");
    }

    // The stored line: quantity x price brought to four decimals, its discount worked from that, as the
    // receipt's totals work them.
    void storedLineAmounts_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typeVat");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<Money>("linePrice");
        QTest::addColumn<Money>("tax");
        QTest::addColumn<Money>("total");
        QTest::newRow("1.005 x 4.99 = 5.01495 is 5.0150, less its tenth 0.5015: 4.5135")
            << 3 << "0"
            << "1.005"
            << "4.99"
            << "10" << m("4.5135") << Money() << m("4.5135");
        // The price is cut to 0.3333 before it is multiplied. Worked with all five decimals, 3 x
        // 0.33333 = 0.99999 would be stored as 1.0000.
        QTest::newRow("held to four decimals: 3 x 0.3333 = 0.9999") << 3 << "0"
                                                                    << "3"
                                                                    << "0.33333"
                                                                    << "0" << m("0.9999") << Money() << m("0.9999");
        // The stored total of a line is its price plus the VAT on top: 4.5135 + 0.3159 = 4.8294.
        // Where the VAT is contained, total and price are the same.
        QTest::newRow("VAT on top of 4.5135 at 7 %: 0.315945 is 0.3159")
            << 4 << "0"
            << "1.005"
            << "4.99"
            << "10" << m("4.5135") << m("0.3159") << m("4.8294");
        QTest::newRow("VAT contained in 4.5135 at 7 %: 4.5135 x 7 / 107 = 0.295276 is 0.2953")
            << 4 << "1"
            << "1.005"
            << "4.99"
            << "10" << m("4.5135") << m("0.2953") << m("4.5135");
    }
    // Saves a single line and reads its row back, so the queries on order1 need no condition. The
    // header is saved in the row's mode first, since the line has to find it under that mode.
    void storedLineAmounts() {
        QFETCH(int, mode);
        QFETCH(QString, typeVat);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, discount);
        const QString number = saveHeader(mode);
        // toLatin1() makes temporaries that live until the end of this statement. That is long
        // enough because line() parses the texts at once and keeps no pointer to them.
        ReceiptLineSave s = line(number, "P1", "", qty.toLatin1().constData(), price.toLatin1().constData());
        s.mode = mode;
        s.typeVat = typeVat;
        s.line.discount = *Money::parse(discount);
        // Seven per cent for each row, those in mode 3 included. Their expected tax of zero shows
        // that the mode decides about VAT and not the rate on the line.
        s.line.taxRate = Money(7);
        QCOMPARE(SaveReceiptLine(tdb->db(), s).status, ReceiptWrite::Written);
        QTEST(Money::fromVariant(tdb->value("select price from order1")), "linePrice");
        QTEST(Money::fromVariant(tdb->value("select tax from order1")), "tax");
        QTEST(Money::fromVariant(tdb->value("select total from order1")), "total");
    }

    // Weighed lines (three decimals) with a discount, where the discount of the exact quantity x price and
    // that of the gross brought to four decimals part: each stored line carries what its header counts.
    void weighedLinesAgreeWithTheirHeader_data() {
        // Products that lie exactly halfway between two fourth decimals go to the even digit:
        // 6.16265 becomes 6.1626, but 11.70155 becomes 11.7016. Rounding halves upward would
        // change the first of these.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typeVat");
        QTest::addColumn<QList<QStringList>>("lines");    // quantity, price, discount %
        QTest::addColumn<QList<Money>>("prices");         // each line's stored price
        QTest::addColumn<QList<Money>>("headerTotalTax"); // the header's total and tax
        using L = QList<QStringList>;
        using A = QList<Money>;
        // 10 % of 6.1626 is 0.61626, rounded to 0.6163, and 6.1626 - 0.6163 = 5.5463. Taking the
        // discount from the unrounded product gives 5.546385, which is 5.5464: one step away from
        // the header.
        QTest::newRow("1.235 x 4.99 = 6.16265 is 6.1626, less 10 %: 5.5463")
            << 3 << "0" << L{{"1.235", "4.99", "10"}} << A{m("5.5463")} << A{m("5.5463"), Money()};
        QTest::newRow("2.345 x 4.99 = 11.70155 is 11.7016, less 5 %: 11.1165")
            << 3 << "0" << L{{"2.345", "4.99", "5"}} << A{m("11.1165")} << A{m("11.1165"), Money()};
        // The second line is 0.375 x 4.99 = 1.87125, held as 1.8712; its discount of 33.3333 % is
        // 0.6237 and leaves 1.2475. The header's total is the sum of the three stored prices, with
        // no further rounding.
        QTest::newRow("three weighed lines")
            << 3 << "0" << L{{"1.235", "4.99", "10"}, {"0.375", "4.99", "33.3333"}, {"12.125", "129.0099", "5"}}
            << A{m("5.5463"), m("1.2475"), m("1486.0328")} << A{m("1492.8266"), Money()};
        // The lines sum to 22.7655 + 11.1165 = 33.882. The header's VAT is brought to two
        // decimals, 33.882 x 7 % = 2.37174 being 2.37, while a stored line keeps four.
        QTest::newRow("VAT on top") << 4 << "0" << L{{"3.455", "7.1234", "7.5"}, {"2.345", "4.99", "5"}}
                                    << A{m("22.7655"), m("11.1165")} << A{m("33.882"), m("2.37")};
        // The same two lines with the VAT contained: 33.882 / 1.07 = 31.6654 goes to 31.67, and
        // the tax is what is left, 33.882 - 31.67 = 2.212. Total and tax therefore still add up to
        // the lines.
        QTest::newRow("VAT contained") << 4 << "1" << L{{"3.455", "7.1234", "7.5"}, {"2.345", "4.99", "5"}}
                                       << A{m("22.7655"), m("11.1165")} << A{m("31.67"), m("2.212")};
        // Counted in steps of 0.0001, the two factors multiply to about 2.6e16. That is beyond
        // 2^53, about 9.0e15, up to which a double holds whole numbers exactly, so arithmetic in
        // doubles could lose the last digit here.
        QTest::newRow("hundreds of millions: 3456.785 x 76543.2109 less 5 %")
            << 3 << "0" << L{{"3456.785", "76543.2109", "5"}} << A{m("251363752.1264")}
            << A{m("251363752.1264"), Money()};
    }
    void weighedLinesAgreeWithTheirHeader() {
        QFETCH(int, mode);
        QFETCH(QString, typeVat);
        QFETCH(QList<QStringList>, lines);
        QFETCH(QList<Money>, prices);
        QFETCH(QList<Money>, headerTotalTax);
        const QString number = saveHeader(mode);
        // The lines share product P1 and an empty lot. That is allowed because the check for a lot
        // received twice leaves empty lots alone.
        for (const QStringList &l : lines) {
            ReceiptLineSave s = line(number, "P1", "", l[0].toLatin1().constData(), l[1].toLatin1().constData());
            s.mode = mode;
            s.typeVat = typeVat;
            s.line.discount = *Money::parse(l[2]);
            s.line.taxRate = Money(7);
            QCOMPARE(SaveReceiptLine(tdb->db(), s).status, ReceiptWrite::Written);
        }
        QSqlQuery q(tdb->db());
        // Ordered by the row number, so the stored prices come in the order the lines were saved
        // and can be compared with the expected list item by item.
        QVERIFY(q.exec("select price from order1 order by \"auto\""));
        QList<Money> stored;
        Money sum;
        while (q.next()) {
            stored << Money::fromVariant(q.value(0));
            sum += stored.back();
        }
        QCOMPARE(stored, prices);
        // The meaning of the header's total depends on type_vat: with "1" it is the amount before
        // VAT, so the tax must be added to get back to the lines (31.67 + 2.212 = 33.882);
        // otherwise the total alone equals their sum.
        const Money total = Money::fromVariant(tdb->value("select total from order0"));
        const Money tax = Money::fromVariant(tdb->value("select tax from order0"));
        QCOMPARE(total, headerTotalTax[0]);
        QCOMPARE(tax, headerTotalTax[1]);
        // What the header holds before its VAT is what its lines hold.
        QCOMPARE(typeVat == "1" ? total + tax : total, sum);
    }

    // A receipt's totals run from line to line; whatever happens between two lines (another workstation
    // writing the same receipt, the header saved with another discount, a frame rolled back after its
    // totals were worked, the shop's type_vat changed before the window was opened again), the header
    // holds exactly what all its lines sum to after each write.
    void runningTotalsEqualTheWholeSum_data() {
        // laterTypeVat takes over for the last third of the steps. It swaps between contained and
        // on top, so lines already written under one rule have to be summed again under the other.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typeVat");
        QTest::addColumn<QString>("laterTypeVat");
        QTest::newRow("without VAT") << 3 << "0"
                                     << "0";
        QTest::newRow("VAT on top, then contained") << 4 << "0"
                                                    << "1";
        QTest::newRow("VAT contained, then on top") << 4 << "1"
                                                    << "0";
    }
    // Ninety steps of adding, editing and deleting lines, and after each one the stored header is
    // compared with a fresh sum over all lines. An error in carrying totals forward is thus caught
    // at the step that made it.
    void runningTotalsEqualTheWholeSum() {
        QFETCH(int, mode);
        // QFETCH makes local copies, so typeVat can be changed in the middle of the run. The
        // lambda below captures it by reference and picks up the new value by itself.
        QFETCH(QString, typeVat);
        QFETCH(QString, laterTypeVat);
        const QString number = saveHeader(mode);
        // Has to match the discount held by the header, which starts at the 5 of newReceipt().
        // Each line write passes it on, so it must change whenever the header is saved with
        // another one.
        Money discount = m("5");
        // Held by pointer so that it can be replaced during the run. Statements prepared on one
        // connection cannot serve another, which is why the second connection has a cache of its
        // own.
        auto cache = std::make_unique<StatementCache>(tdb->db());
        // Qt knows connections by name, so this one needs a name not already in use; opening the
        // path of the test database makes both work on the same file.
        DbConnection other(QStringLiteral("other_workstation"), tdb->path());
        QVERIFY(other.isOpen());
        StatementCache otherCache(other.db());
        // The seed differs for each row (30, 40 and 41) but is the same on each run. The sequence
        // of mt19937 is laid down by the C++ standard, and taking remainders instead of a library
        // distribution keeps the drawn values the same everywhere, so a failing step can be
        // repeated.
        std::mt19937 rng(mode * 10 + typeVat.toInt());
        auto pick = [&rng](const std::vector<const char *> &from) { return m(from[rng() % from.size()]); };
        // Read anew at each step, because deletions and lines from the other connection change
        // which row numbers exist.
        auto ids = [this] {
            std::vector<int> out;
            QSqlQuery q(tdb->db());
            q.exec("select \"auto\" from order1 order by \"auto\"");
            while (q.next())
                out.push_back(q.value(0).toInt());
            return out;
        };
        // Overwrites the helper's values with random ones. The lot is cleared and lotDefault reset
        // so that many lines of P1 can stand side by side. discount and typeVat are taken as they
        // are at the moment of the call, so a change made during the run reaches the next line.
        auto weighed = [&](ReceiptLineSave &s) {
            s.mode = mode;
            s.typeVat = typeVat;
            s.line.proNo = QStringLiteral("P1");
            s.line.attrib.clear();
            s.lotDefault.reset();
            s.line.qty = Money::fromRaw(qint64(1 + rng() % 99999) * 10);       // 0.001 to 99.999
            s.line.unitPrice = Money::fromRaw(qint64(rng() % 2000000000) + 1); // to 200,000.0000
            // A value listed twice is drawn twice as often: a quarter of the lines have no
            // discount, and below half of them have a rate of 7.
            s.line.discount = pick({"0", "0", "2.5", "5", "7.5", "10", "12.5", "33.3333"});
            s.line.taxRate = pick({"0", "7", "7", "10"});
            s.receiptDiscount = discount;
        };
        for (int step = 0; step < 90; ++step) {
            // A fresh cache starts with nothing kept under the old type_vat. otherCache is not
            // replaced, so lines from the other connection test the change of type_vat with a
            // cache that has lived through it.
            if (step == 60) { // the window opened again after the shop changed type_vat
                typeVat = laterTypeVat;
                cache = std::make_unique<StatementCache>(tdb->db());
            }
            // This save is given no cache, so the header changes without the caches being told;
            // the next line written must not go on from the totals as they were before. shown is
            // read from the file just before, as the edit starts from the stored header.
            if (step == 20) { // the header saved with another discount
                HeaderSaveInput in = newReceipt(mode);
                in.state = EditState::Edit;
                in.typeVat = typeVat;
                in.shown = ReadDocumentHeader(tdb->db(), mode, number).header;
                in.entry.discountText = QStringLiteral("7.25");
                QVERIFY(SaveDocumentHeader(tdb->db(), in, *prompts).saved);
                discount = m("7.25");
            }
            // The trigger refuses the header's update, the frame is rolled back, and the call must
            // report Failed. The step then goes on with the same cache: totals taken up from the
            // refused frame would appear in the comparison below. The trigger has to be dropped
            // first or the later writes would fail too.
            if (step == 40) { // a line whose header could not be written: nothing of it stays
                QVERIFY(tdb->exec("create trigger refuse_total before update on order0 begin "
                                  "select raise(abort, 'refused'); end"));
                ReceiptLineSave s = line(number, "P1", "", "1", "1");
                weighed(s);
                s.cache = cache.get();
                QCOMPARE(SaveReceiptLine(tdb->db(), s).status, ReceiptWrite::Failed);
                QVERIFY(tdb->exec("drop trigger refuse_total"));
            }
            // With fewer than three lines only kind 0, an addition, is used, so edits and
            // deletions have a row to pick. Otherwise 0 to 2 add here, 5 adds from the other
            // connection, 3 edits and 4 deletes: four additions for each deletion on average, so
            // the receipt grows.
            const std::vector<int> lines = ids();
            const int kind = lines.size() < 3 ? 0 : int(rng() % 6);
            ReceiptWrite written = ReceiptWrite::Failed;
            if (kind <= 2 || kind == 5) { // a new line, from another workstation one time in four
                ReceiptLineSave s = line(number, "P1", "", "1", "1");
                weighed(s);
                const bool elsewhere = kind == 5;
                s.cache = elsewhere ? &otherCache : cache.get();
                written = SaveReceiptLine(elsewhere ? other.db() : tdb->db(), s).status;
            } else if (kind == 3) {
                // The edit draws new values for a randomly chosen row, which may have been written
                // by the other connection. Both the old amount leaving the totals and the new one
                // entering them are thereby tested.
                ReceiptLineSave s = line(number, "P1", "", "1", "1");
                weighed(s);
                s.adding = false;
                s.line.autoId = lines[rng() % lines.size()];
                s.cache = cache.get();
                written = SaveReceiptLine(tdb->db(), s).status;
            } else {
                written = DeleteReceiptLine(tdb->db(), ScreenLanguage::Thai, mode, typeVat, number,
                                            lines[rng() % lines.size()], discount, cache.get())
                              .status;
            }
            QCOMPARE(written, ReceiptWrite::Written);
            // Sums all the lines afresh and without the cache, as the yardstick for the running
            // totals. An empty result means the lines could not be read and ends the test.
            const std::optional<BillTotals> whole = ReadReceiptTotals(tdb->db(), number, mode, typeVat, discount);
            QVERIFY(whole);
            QCOMPARE(Money::fromVariant(tdb->value("select total from order0")), whole->total);
            QCOMPARE(Money::fromVariant(tdb->value("select discount from order0")), whole->discount);
            QCOMPARE(Money::fromVariant(tdb->value("select tax from order0")), whole->tax);
            QCOMPARE(Money::fromVariant(tdb->value("select sum_total from order0")), whole->sumTotal);
        }
        // Guards the test itself: with only a handful of lines at the end, the comparisons above
        // would have shown little.
        QVERIFY(tdb->value("select count(*) from order1").toInt() > 10);
    }

    // ---- header save --------------------------------------------------------------------------
    void headerSavePerMode_data() {
        // counter names the column of the que table that holds the last number given in the mode.
        // The modes count separately.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<double>("taxRate");
        QTest::newRow("mode 3") << 3 << "que_ord_n" << 0.0;
        QTest::newRow("mode 4") << 4 << "que_ord_v" << 7.0;
    }
    // The number is the prefix, the mode digit and the six digits answered to the prompt:
    // RCPT3000001 or RCPT4000001.
    void headerSavePerMode() {
        QFETCH(int, mode);
        const QString number = saveHeader(mode);
        QCOMPARE(number, QStringLiteral("RCPT") + QString::number(mode) + QStringLiteral("000001"));
        QFETCH(QString, counter);
        // The counter holds the whole number and not just its digits. The column name is put into
        // the text because SQL can bind values but not names.
        QCOMPARE(tdb->value(QStringLiteral("select %1 from que").arg(counter)).toString(), number);
        const HeaderRead h = ReadDocumentHeader(tdb->db(), mode, number);
        QVERIFY(h.found);
        QTEST(h.header.taxRate.toDouble(), "taxRate");
        QCOMPARE(h.header.total, Money());
        QCOMPARE(h.header.sumTotal, Money());
        // The discount typed waits in cust_disc; a receipt without lines has had nothing taken off.
        QCOMPARE(h.header.custDisc, m("5"));
        QCOMPARE(h.header.discount, Money());
        // A quote in the supplier name or the reference is stored as typed.
        QCOMPARE(h.header.custName, QStringLiteral("O'Brien Supply"));
        QCOMPARE(h.header.refOrder, QStringLiteral("PO 'A'"));
        QCOMPARE(h.header.fgOk, 0);
        QCOMPARE(h.header.custCre, QStringLiteral("5"));
        QCOMPARE(h.header.retNo, QString());
        QCOMPARE(h.header.earn, Money());
    }

    void headerChecksUseTheReceiptsWords_data() {
        // field is a keyword the test turns into one spoiled entry: "party" empties the supplier
        // number, "staff" names a salesperson who is not in the table, "era" gives a Buddhist
        // year. Messages are compared to the last character, spelling and trailing blanks
        // included, so a reworded text has to be changed here too.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("date") << "date"
                              << "1"
                              << "Data Date Error ...";
        QTest::newRow("credit") << "credit"
                                << "1"
                                << "Data Credit Error ...";
        QTest::newRow("sales") << "sales"
                               << "1"
                               << "Data Sales Error ...";
        QTest::newRow("supplier thai") << "party"
                                       << "0"
                                       << "ขาดรายละเอียดผู้ขาย ไม่สามรถบันทึกได้ ";
        QTest::newRow("supplier english") << "party"
                                          << "1"
                                          << "Sales incorrect...";
        QTest::newRow("unknown salesperson") << "staff"
                                             << "1"
                                             << "Data Sales Error ...";
        // 2569 is 2026 + 543. The header refuses such a year, whereas an expiry date typed in the
        // same form is converted.
        QTest::newRow("Buddhist year") << "era"
                                       << "1"
                                       << "Data Date Error ...";
        // The expected text is Thai although the row sets English: this message does not follow
        // the screen language.
        QTest::newRow("discount no number") << "discount"
                                            << "1"
                                            << "ตัวเลข...ไม่ถูกต้อง ";
    }
    void headerChecksUseTheReceiptsWords() {
        QFETCH(QString, field);
        QFETCH(QString, language);
        // Must come before newReceipt(), which copies the language into the input; set afterwards
        // it would not reach the save.
        cglobal::Language = languageFromSetting(language);
        HeaderSaveInput in = newReceipt(3);
        if (field == QLatin1String("date"))
            in.entry.dateText = QStringLiteral("31/02/2026");
        if (field == QLatin1String("era"))
            in.entry.dateText = QStringLiteral("10/01/2569");
        if (field == QLatin1String("credit"))
            in.entry.creditText.clear();
        if (field == QLatin1String("sales"))
            in.entry.salesperson.clear();
        if (field == QLatin1String("staff"))
            in.entry.salesperson = QStringLiteral("Nobody");
        if (field == QLatin1String("party"))
            in.entry.custNo.clear();
        if (field == QLatin1String("discount"))
            in.entry.discountText = QStringLiteral("5x");
        QVERIFY(!SaveDocumentHeader(tdb->db(), in, *prompts).saved);
        QTEST(prompts->last(), "message");
        // A refused header leaves neither a row nor a used number. coalesce lets the counter be
        // null or empty, both meaning that no number has been given yet.
        QCOMPARE(tdb->value("select count(*) from order0").toInt(), 0);
        QCOMPARE(tdb->value("select coalesce(que_ord_n, '') from que").toString(), QString());
    }

    // Changing only the discount must work the totals out again from the stored line: 30.375 -
    // 0.375 = 30. These values are exact in binary, so comparing them as doubles is sound.
    void editRetotalsWithTheReceiptsArithmetic() {
        const QString number = saveHeader(3);
        QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P1", "L1", "3", "10.125")).status, ReceiptWrite::Written);
        HeaderSaveInput in = newReceipt(3);
        in.state = EditState::Edit;
        // Read after the line was saved, so that shown carries the totals the line brought and the
        // edit does not start from an outdated header.
        in.shown = ReadDocumentHeader(tdb->db(), 3, number).header;
        in.entry.discountText = QStringLiteral("0.375");
        QVERIFY(SaveDocumentHeader(tdb->db(), in, *prompts).saved);
        QCOMPARE(tdb->value("select total from order0").toDouble(), 30.375);
        QCOMPARE(tdb->value("select sum_total from order0").toDouble(), 30.0);
        QCOMPARE(tdb->value("select cust_disc from order0").toDouble(), 0.375);
    }

    // ---- line save ----------------------------------------------------------------------------
    void lineSaveWritesLineProductAndTotalsTogether() {
        // One save touches three tables: the line in order1, the prices and default lot in
        // product, and the totals in order0. The quotes in lot and remark must come back unchanged
        // from each place they were written to.
        const QString number = saveHeader(3);
        ReceiptLineSave s = line(number, "P1", "L'1", "3", "10.125");
        s.receiptDiscount = m("5");
        s.line.attrib2 = QStringLiteral("box 'B'");
        const ReceiptLineResult r = SaveReceiptLine(tdb->db(), s);
        QCOMPARE(r.status, ReceiptWrite::Written);
        QCOMPARE(tdb->value("select attrib from order1").toString(), QStringLiteral("L'1"));
        QCOMPARE(tdb->value("select attrib2 from order1").toString(), QStringLiteral("box 'B'"));
        QCOMPARE(tdb->value("select stk_post from order1").toDouble(), 2.0);
        QCOMPARE(tdb->value("select price from order1").toDouble(), 30.375);
        QCOMPARE(tdb->value("select lot_default from product where pro_no = 'P1'").toString(), QStringLiteral("L'1"));
        // The product takes the line's unit price, 10.125, in place of the 9 from init(), and the
        // sale prices by position: the second of the list goes to pro_sp2, the fifth to pro_sp5.
        QCOMPARE(tdb->value("select pro_bprice from product where pro_no = 'P1'").toDouble(), 10.125);
        QCOMPARE(tdb->value("select pro_sp2 from product where pro_no = 'P1'").toDouble(), 11.5);
        QCOMPARE(tdb->value("select pro_sp5 from product where pro_no = 'P1'").toDouble(), 10.0);
        QCOMPARE(tdb->value("select total from order0").toDouble(), 30.375);
        QCOMPARE(tdb->value("select discount from order0").toDouble(), 5.0);
        // 30.375 less the receipt's discount of 5 is 25.375. Both operands are stored as well, so
        // the three columns have to agree with each other.
        QCOMPARE(tdb->value("select sum_total from order0").toDouble(), 25.375);
        QCOMPARE(*SaleStockBalance(tdb->db(), "P1", "L'1"), m("3"));
    }

    // A sale price the receipt line leaves at 0 (the clerk passed over its box) is no price: the
    // register keeps what it holds for that level; a price typed replaces it.
    void receiptNeverWritesAZeroOverARegisterPrice_data() {
        QTest::addColumn<QString>("held");     // the product's five sale prices before the receipt
        QTest::addColumn<QString>("received"); // the receipt line's five sale prices
        QTest::addColumn<QString>("after");    // the product's five sale prices after it
        QTest::newRow("line all 0, register set") << "50,48,46,44,42"
                                                  << "0,0,0,0,0"
                                                  << "50,48,46,44,42";
        QTest::newRow("line some 0, register set") << "50,48,46,44,42"
                                                   << "55,0,51,0,0"
                                                   << "55,48,51,44,42";
        QTest::newRow("line none 0, register set") << "50,48,46,44,42"
                                                   << "55,53,51,49,47"
                                                   << "55,53,51,49,47";
        QTest::newRow("line some 0, register unset") << "0,0,0,0,0"
                                                     << "55,0,51,0,0"
                                                     << "55,0,51,0,0";
        QTest::newRow("line all 0, register unset") << "0,0,0,0,0"
                                                    << "0,0,0,0,0"
                                                    << "0,0,0,0,0";
        // Large amounts together with zeros on either side: a level that is 0 both in the register
        // and on the line stays 0, and 99999999.99 has to survive storage to the last decimal.
        QTest::newRow("kip prices, line some 0") << "125000,0,118500,0,0"
                                                 << "0,121000,0,0,99999999.99"
                                                 << "125000,121000,118500,0,99999999.99";
    }
    void receiptNeverWritesAZeroOverARegisterPrice() {
        QFETCH(QString, held);
        QFETCH(QString, received);
        QFETCH(QString, after);
        const QStringList before = held.split(QLatin1Char(','));
        // Sets the register's prices before the receipt is saved, in the same order as the list on
        // the line, so that position i means the same level in held, received and after.
        QVERIFY(tdb->exec("update product set pro_sprice = ?, pro_sp2 = ?, pro_sp3 = ?, pro_sp4 = ?, pro_sp5 = ? "
                          "where pro_no = 'P1'",
                          {before[0].toDouble(), before[1].toDouble(), before[2].toDouble(), before[3].toDouble(),
                           before[4].toDouble()}));
        const QString number = saveHeader(3);
        ReceiptLineSave s = line(number, "P1", "L1", "24", "150");
        const QStringList typed = received.split(QLatin1Char(','));
        for (int i = 0; i < 5; ++i)
            s.line.salePrices[std::size_t(i)] = *Money::parse(typed[i]);
        QCOMPARE(SaveReceiptLine(tdb->db(), s).status, ReceiptWrite::Written);
        QSqlQuery q(tdb->db());
        QVERIFY(q.exec("select pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_bprice from product "
                       "where pro_no = 'P1'") &&
                q.next());
        QStringList stored;
        // Going through Money gives the shortest text, for example 55 and not 55.0, which is what
        // the expected lists are written in.
        for (int i = 0; i < 5; ++i)
            stored << Money::fromVariant(q.value(i)).toString();
        QCOMPARE(stored.join(QLatin1Char(',')), after);
        // The rule about zeros concerns the five sale prices; the unit price of the line still
        // replaces pro_bprice, here 9 with 150.
        QCOMPARE(Money::fromVariant(q.value(5)), m("150"));
        // The lot's own line keeps what was typed: it is the lot's record, zeros included.
        QCOMPARE(Money::fromVariant(tdb->value("select pro_sp2 from order1")), s.line.salePrices[1]);
        // An edit of the line follows the same rule.
        const int id = tdb->value("select \"auto\" from order1").toInt();
        // The edit sends five zeros, the strongest case: if it wrote them through, the register
        // would lose each price the first save left or put there.
        s.adding = false;
        s.line.autoId = id;
        s.line.salePrices = {Money(), Money(), Money(), Money(), Money()};
        QCOMPARE(SaveReceiptLine(tdb->db(), s).status, ReceiptWrite::Written);
        QStringList edited;
        QVERIFY(q.exec("select pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5 from product where pro_no = 'P1'") &&
                q.next());
        for (int i = 0; i < 5; ++i)
            edited << Money::fromVariant(q.value(i)).toString();
        QCOMPARE(edited.join(QLatin1Char(',')), after);
    }

    // A lot is unique within its product. The same lot under P2 is accepted, and lines without a
    // lot may repeat.
    void lotIsReceivedOncePerProduct() {
        const QString number = saveHeader(3);
        QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P1", "L1", "1", "9")).status, ReceiptWrite::Written);
        QCOMPARE(*LotAlreadyReceived(tdb->db(), "P1", "L1"), true);
        // The lot is looked up as plain text. Were it pasted into the statement, the condition
        // would hold for each row and the answer would be true.
        QCOMPARE(*LotAlreadyReceived(tdb->db(), "P1", "L' or '1'='1"), false);
        const ReceiptLineResult again = SaveReceiptLine(tdb->db(), line(number, "P1", "L1", "1", "9"));
        QCOMPARE(again.status, ReceiptWrite::DuplicateLot);
        QCOMPARE(again.message, QStringLiteral("รหัสสินค้า และ Lot-NO. หรือ SN ซ้ำ P1  L1 ไม่สามารถบันทึกได้ ตรวจสอบด้วย... "));
        QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P2", "L1", "1", "9")).status, ReceiptWrite::Written);
        QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P1", "", "1", "9")).status, ReceiptWrite::Written);
        QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P1", "", "1", "9")).status, ReceiptWrite::Written);
        // Four lines: P1 with L1, P2 with L1 and two of P1 without a lot. The refused duplicate
        // has left nothing behind.
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 4);
    }

    // 10 received and 4 sold leave 6. Lowering the line to 4 gives 6 - 10 + 4 = 0 and is allowed,
    // while 3.9999 would leave -0.0001 and is not. Deleting takes out all 10 and therefore needs a
    // balance of at least 10.
    void editDownAndDeleteFollowTheLotsSales() {
        const QString number = saveHeader(3);
        QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P1", "L1", "10", "9")).status, ReceiptWrite::Written);
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) "
                          "values ('X', 'P1', 'L1', 4, 1)"));
        const Money balance = *SaleStockBalance(tdb->db(), "P1", "L1");
        QCOMPARE(balance, m("6"));
        QVERIFY(ReceivedQuantityAllowed(m("10"), balance, m("4")));
        QVERIFY(!ReceivedQuantityAllowed(m("10"), balance, m("3.9999")));
        QVERIFY(!ReceiptLineDeletable(*LotPostedBalance(tdb->db(), "P1", "L1"), m("10")));
        QVERIFY(tdb->exec("delete from invoice1"));
        QVERIFY(ReceiptLineDeletable(*LotPostedBalance(tdb->db(), "P1", "L1"), m("10")));
    }

    void deletionOfASoldLotIsRefused_data() {
        // The amounts sold sit at the edges: all of a very large lot, the smallest step Money can
        // hold, and nothing. The last row shows that the refusal comes from the sale and not from
        // the wide values.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("sold"); // from the lot of the line, by another bill
        QTest::addColumn<bool>("deleted");
        QTest::newRow("thai, all of it sold") << "0"
                                              << "999999999.9999" << false;
        QTest::newRow("english, a part sold") << "1"
                                              << "0.0001" << false;
        QTest::newRow("lao, a part sold") << "2"
                                          << "3" << false;
        QTest::newRow("thai, nothing sold") << "0"
                                            << "0" << true;
    }
    // Through the engine alone, with no window asking first: a receipt line whose lot has sold part of
    // what it brought in stays, and the lot never goes below zero.
    void deletionOfASoldLotIsRefused() {
        QFETCH(QString, language);
        QFETCH(QString, sold);
        QFETCH(bool, deleted);
        const ScreenLanguage lang = languageFromSetting(language);
        // Fifteen characters for the product and forty for the lot, to see that the lookup of the
        // lot's balance works with long keys.
        const QString product = QStringLiteral("P15CHARSWIDEST1");
        const QString lot = QString(40, QLatin1Char('L'));
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_total, cut_stock) values (?, 'Tea', 0, '1')",
                          {product}));
        const QString number = saveHeader(3);
        ReceiptLineSave received = line(number, product, lot, "999999999.9999", "0.01");
        // The product's lot_default cannot take a lot this long, and asking for it would have the
        // line refused before the deletion could be tested.
        received.lotDefault.reset();
        QCOMPARE(SaveReceiptLine(tdb->db(), received).status, ReceiptWrite::Written);
        // A second line that the deletion does not concern, so the receipt still has a total after
        // the first line is gone.
        QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P2", "", "4", "10")).status, ReceiptWrite::Written);
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('X', ?, ?, ?, 1)",
                          {product, lot, m(sold.toLatin1().constData()).toDouble()}));
        const int first = tdb->value("select min(\"auto\") from order1").toInt();
        const QVariant totalBefore = tdb->value("select sum_total from order0");
        const ReceiptLineResult r = DeleteReceiptLine(tdb->db(), lang, 3, "0", number, first, m("5"));
        QCOMPARE(r.status, deleted ? ReceiptWrite::Written : ReceiptWrite::Refused);
        QCOMPARE(r.message, deleted ? QString() : ReceiptLineShortMessage(lang));
        // When refused, the text must not be empty. Without this check the comparison above would
        // also pass if both sides were empty.
        QVERIFY(!r.message.isEmpty() || deleted);
        QCOMPARE(tdb->value("select count(*) from order1 where \"auto\" = ?", {first}).toInt(), deleted ? 0 : 1);
        QVERIFY(*LotPostedBalance(tdb->db(), product, lot) >= Money());
        // The refusal must leave the header untouched too, not just the line.
        if (!deleted)
            QCOMPARE(tdb->value("select sum_total from order0"), totalBefore);
    }

    // A line that brought no stock in takes none out of a lot: it goes whatever the lots hold.
    void lineWithoutAProductIsDeleted() {
        // With no product, a zero stkPost and cutStock "0", the line has no lot balance to measure
        // against, so the stock check must not stop its deletion.
        const QString number = saveHeader(3);
        ReceiptLineSave free = line(number, QString(), QString(), "2", "10");
        free.line.stkPost = Money();
        free.line.cutStock = QStringLiteral("0");
        free.lotDefault.reset();
        QCOMPARE(SaveReceiptLine(tdb->db(), free).status, ReceiptWrite::Written);
        const int id = tdb->value("select \"auto\" from order1").toInt();
        QCOMPARE(DeleteReceiptLine(tdb->db(), ScreenLanguage::Thai, 3, "0", number, id, Money()).status,
                 ReceiptWrite::Written);
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 0);
    }

    // The lines are worth 60 and 40. Once the first is gone the header must show 40, less the
    // discount of 5 passed to the call: 35.
    void deletionRetotalsTheHeaderInOneFrame() {
        const QString number = saveHeader(3);
        QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P1", "L1", "6", "10")).status, ReceiptWrite::Written);
        QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P2", "", "4", "10")).status, ReceiptWrite::Written);
        const int first = tdb->value("select min(\"auto\") from order1").toInt();
        const ReceiptLineResult r = DeleteReceiptLine(tdb->db(), ScreenLanguage::Thai, 3, "0", number, first, m("5"));
        QCOMPARE(r.status, ReceiptWrite::Written);
        QCOMPARE(tdb->value("select total from order0").toDouble(), 40.0);
        QCOMPARE(tdb->value("select discount from order0").toDouble(), 5.0);
        QCOMPARE(tdb->value("select sum_total from order0").toDouble(), 35.0);
    }

    void busyFileWritesNothing() {
        const QString number = saveHeader(3);
        ReceiptLineResult r;
        {
            // The lock is released at the end of this block, before the checks, and the save has
            // to give up within it. held() makes sure the lock was really taken; otherwise the
            // save would simply succeed.
            const HeldWriteLock elsewhere(*tdb, tdb->db());
            QVERIFY(elsewhere.held());
            r = SaveReceiptLine(tdb->db(), line(number, "P1", "L1", "1", "9"));
        }
        QCOMPARE(r.status, ReceiptWrite::Failed);
        QVERIFY(!r.message.isEmpty());
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 0);
        QCOMPARE(tdb->value("select pro_bprice from product where pro_no = 'P1'").toDouble(), 9.0);
    }

    // The trigger lets the line be written and then refuses the product's update. As line, product
    // and totals share one frame, the failure must take back the line and leave the header's total
    // at zero.
    void productWriteFailingTakesTheLineBack() {
        const QString number = saveHeader(3);
        QVERIFY(tdb->exec("create trigger refuse_price before update on product begin "
                          "select raise(abort, 'refused'); end"));
        const ReceiptLineResult r = SaveReceiptLine(tdb->db(), line(number, "P1", "L1", "2", "9"));
        QCOMPARE(r.status, ReceiptWrite::Failed);
        QVERIFY(!r.message.isEmpty());
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 0);
        QCOMPARE(tdb->value("select total from order0").toDouble(), 0.0);
        QCOMPARE(tdb->value("select pro_bprice from product where pro_no = 'P1'").toDouble(), 9.0);
    }

    // ---- what an edit does to the product and the lots -------------------------------------------
    void editKeepsTheProductsDefaultLot() {
        const QString number = saveHeader(3);
        ReceiptLineSave first = line(number, "P1", "L1", "3", "9");
        // No default lot is requested, so the product keeps OLD although the line itself is in L1.
        first.lotDefault.reset(); // answered No
        QCOMPARE(SaveReceiptLine(tdb->db(), first).status, ReceiptWrite::Written);
        QCOMPARE(tdb->value("select lot_default from product where pro_no = 'P1'").toString(), QStringLiteral("OLD"));
        // The edit is a copy that still has no lotDefault. Changing the quantity must not bring
        // the line's lot in as the default by the back door.
        ReceiptLineSave edit = first;
        edit.adding = false;
        edit.line.autoId = tdb->value("select \"auto\" from order1").toInt();
        edit.line.qty = m("5");
        QCOMPARE(SaveReceiptLine(tdb->db(), edit).status, ReceiptWrite::Written);
        QCOMPARE(tdb->value("select pro_qty from order1").toDouble(), 5.0);
        QCOMPARE(tdb->value("select lot_default from product where pro_no = 'P1'").toString(), QStringLiteral("OLD"));
    }

    void editGivesBackOnlyToTheLotTakenFrom_data() {
        // L1 received 3. With 2 sold, 1 is left: setting the line to 2 gives 1 - 3 + 2 = 0 and
        // passes, setting it to 1 gives -1 and fails. Moving the line to L2 takes all 3 out of L1,
        // leaving -2, however much L2 receives: even 30 there does not help L1.
        QTest::addColumn<QString>("sold"); // sold from L1 after the receipt of 3 in L1
        QTest::addColumn<QString>("lot");  // the lot the edited line is given
        QTest::addColumn<QString>("qty");  // its new quantity
        QTest::addColumn<bool>("written");
        QTest::newRow("same lot, down to what is left") << "2"
                                                        << "L1"
                                                        << "2" << true;
        QTest::newRow("same lot, below what has left") << "2"
                                                       << "L1"
                                                       << "1" << false;
        QTest::newRow("moved while 2 of 3 are sold") << "2"
                                                     << "L2"
                                                     << "3" << false;
        QTest::newRow("moved, more than before") << "2"
                                                 << "L2"
                                                 << "30" << false;
        QTest::newRow("moved, nothing sold") << "0"
                                             << "L2"
                                             << "3" << true;
    }
    void editGivesBackOnlyToTheLotTakenFrom() {
        const QString number = saveHeader(3);
        QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P1", "L1", "3", "9")).status, ReceiptWrite::Written);
        // L2 already exists from this line. The row that moves the first line there with nothing
        // sold is expected to pass, so an edit into a lot received before is not refused as a
        // duplicate.
        QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P1", "L2", "1", "9")).status, ReceiptWrite::Written);
        QFETCH(QString, sold);
        QVERIFY(
            tdb->exec("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('X', 'P1', 'L1', ?, 1)",
                      {sold.toDouble()}));
        QFETCH(QString, lot);
        QFETCH(QString, qty);
        ReceiptLineSave edit = line(number, "P1", lot, qty.toLatin1().constData(), "9");
        edit.adding = false;
        edit.lotDefault.reset();
        edit.line.autoId = tdb->value("select min(\"auto\") from order1").toInt();
        const ReceiptLineResult r = SaveReceiptLine(tdb->db(), edit);
        QFETCH(bool, written);
        QCOMPARE(r.status == ReceiptWrite::Written, written);
        // A refused edit must leave the row as it was, with both its old lot and its old quantity,
        // since changing only one of them would already shift the balances.
        if (!written) {
            QCOMPARE(r.message, QStringLiteral("จำนวนไม่พอ..."));
            QCOMPARE(tdb->value("select attrib from order1 where \"auto\" = ?", {edit.line.autoId}).toString(),
                     QStringLiteral("L1"));
            QCOMPARE(tdb->value("select pro_qty from order1 where \"auto\" = ?", {edit.line.autoId}).toDouble(), 3.0);
        }
        // No lot is ever left below zero.
        QVERIFY(*SaleStockBalance(tdb->db(), "P1", "L1") >= Money());
        QVERIFY(*SaleStockBalance(tdb->db(), "P1", "L2") >= Money());
    }

    // ---- true reasons -----------------------------------------------------------------------------
    void lineOfADeletedReceiptSaysTheReceiptIsGone() {
        // The number was valid when the line was built, but its header has gone since. The save
        // must say so instead of giving a general failure, and must not leave a line without a
        // header.
        const QString number = saveHeader(3);
        QVERIFY(tdb->exec("delete from order0"));
        const ReceiptLineResult r = SaveReceiptLine(tdb->db(), line(number, "P1", "L1", "1", "9"));
        QCOMPARE(r.status, ReceiptWrite::Failed);
        QCOMPARE(r.message, ReceiptGoneMessage(ScreenLanguage::Thai));
        QVERIFY(r.message.startsWith(QStringLiteral("ไม่พบใบสำคัญนี้")));
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 0);
        QCOMPARE(tdb->value("select pro_bprice from product where pro_no = 'P1'").toDouble(), 9.0);
    }

    // ---- widths -----------------------------------------------------------------------------------
    void defaultLotLongerThanTheProductHoldsIsRefused() {
        // A lot can fit the line's attrib and still be too long for the product's lot_default. The
        // width of the product's column matters only when the lot is to become the default, and
        // the message names that column.
        const QString number = saveHeader(3);
        const QString lot = QStringLiteral("LOT-%1").arg(QString(21, QLatin1Char('7'))); // 25 characters
        ReceiptLineSave s = line(number, "P1", lot, "1", "9");
        QCOMPARE(s.lotDefault, std::optional<QString>(lot));
        const ReceiptLineResult r = SaveReceiptLine(tdb->db(), s);
        QCOMPARE(r.status, ReceiptWrite::DuplicateLot); // refused inside the frame
        QVERIFY2(r.message.contains(QStringLiteral("lot_default")), qPrintable(r.message));
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 0);
        QCOMPARE(tdb->value("select lot_default from product where pro_no = 'P1'").toString(), QStringLiteral("OLD"));
        // The same lot, not made the default, fits the line's own column.
        s.lotDefault.reset();
        QCOMPARE(SaveReceiptLine(tdb->db(), s).status, ReceiptWrite::Written);
    }

    // Another workstation holds the file past this one's wait while the widths would be read, and lets
    // it go before the write's own wait is over: the line is checked all the same.
    void widthsAreCheckedWhenTheFileWasHeld() {
        // The timing carries this test: each wait lasts 1000 ms and the file is held for 1500 ms.
        // A read of the widths gives up after about 1000 ms; the write then starts a new wait and
        // gets the file about 500 ms later. A check skipped because the read failed would let the
        // long lot through.
        const QString number = saveHeader(3);
        QVERIFY(tdb->exec("pragma busy_timeout = 1000"));
        // Set by the other thread and read by this one, hence atomic. It tells when the lock is
        // really held; starting the save earlier could find the file free.
        std::atomic<bool> holding = false;
        const QString path = tdb->path();
        // The connection is opened inside the thread because Qt allows a connection to be used
        // only in the thread that created it. The path is captured by value, the flag by
        // reference.
        std::unique_ptr<QThread> other(QThread::create([&holding, path] {
            DbConnection held(QStringLiteral("held_exclusive"), path);
            QSqlQuery q(held.db());
            if (!q.exec(QStringLiteral("begin exclusive")))
                return;
            holding = true;
            QThread::msleep(1500);
            q.exec(QStringLiteral("rollback"));
        }));
        other->start();
        QTRY_VERIFY_WITH_TIMEOUT(holding.load(), 5000);
        // Sixty characters are more than a line's lot may have, so the save has to fail whether or
        // not the widths could be read at the first attempt.
        ReceiptLineSave s = line(number, "P1", QString(60, QLatin1Char('L')), "1", "9");
        s.lotDefault.reset();
        const ReceiptLineResult r = SaveReceiptLine(tdb->db(), s);
        // The thread must have ended before the locals it refers to go out of scope, and before
        // the file is read for the last check.
        QVERIFY(other->wait(10000));
        QVERIFY(r.status != ReceiptWrite::Written);
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 0);
    }

    void expiryDates_data() {
        // The Buddhist year is 543 ahead. Accepted are the years 1900 to 2199 as typed, and 2443
        // to 2742, which convert to the same span; what lies between the two ranges or outside
        // them is refused. Results are written with two-digit day and month and a four-digit year.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "-" refused
        QTest::newRow("christian era") << "31/12/2024"
                                       << "31/12/2024";
        QTest::newRow("buddhist era") << "31/12/2567"
                                      << "31/12/2024";
        QTest::newRow("short form") << "1/3/2024"
                                    << "01/03/2024";
        QTest::newRow("short form, buddhist era") << " 9/2/2568 "
                                                  << "09/02/2025";
        // The year has to be converted before the day is checked: 2567 is not a leap year by
        // itself, but 2567 - 543 = 2024 is. In the same way 29/02/2566 falls in 2023 and is
        // refused.
        QTest::newRow("leap day, buddhist era") << "29/02/2567"
                                                << "29/02/2024";
        // Leaving the date empty is allowed and gives an empty text, which is not the same as a
        // refusal.
        QTest::newRow("no expiry") << ""
                                   << "";
        QTest::newRow("no such day") << "31/02/2024"
                                     << "-";
        QTest::newRow("no leap day") << "29/02/2566"
                                     << "-";
        QTest::newRow("month 13") << "01/13/2024"
                                  << "-";
        QTest::newRow("free text") << "next year"
                                   << "-";
        QTest::newRow("two-digit year") << "1/3/24"
                                        << "-";
        // A Buddhist-era year is converted only into the years a lot can expire in.
        QTest::newRow("never, typed as 9999") << "31/12/9999"
                                              << "-";
        QTest::newRow("last buddhist year taken") << "31/12/2742"
                                                  << "31/12/2199";
        QTest::newRow("first buddhist year beyond") << "01/01/2743"
                                                    << "-";
        QTest::newRow("first buddhist year taken") << "01/01/2443"
                                                   << "01/01/1900";
        QTest::newRow("buddhist year before it") << "31/12/2442"
                                                 << "-";
        // 2400 - 543 = 1857 lies before 1900, so the start of the Buddhist years is still refused;
        // 2443 is the first that converts into the accepted span.
        QTest::newRow("first buddhist-era year") << "01/01/2400"
                                                 << "-";
        QTest::newRow("last christian year taken") << "31/12/2199"
                                                   << "31/12/2199";
        QTest::newRow("christian year beyond") << "01/01/2200"
                                               << "-";
        QTest::newRow("last year before the buddhist era") << "31/12/2399"
                                                           << "-";
        QTest::newRow("first christian year taken") << "01/01/1900"
                                                    << "01/01/1900";
        QTest::newRow("christian year before it") << "31/12/1899"
                                                  << "-";
        QTest::newRow("leap day of a far buddhist year") << "29/02/2739"
                                                         << "29/02/2196";
        QTest::newRow("year 0000") << "01/01/0000"
                                   << "-";
    }
    void expiryDates() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const std::optional<QString> date = ReceiptExpiryDate(typed);
        // A refusal comes back as an empty optional and is shown as "-", which keeps it apart from
        // the empty text of a lot without expiry.
        QCOMPARE(date.value_or(QStringLiteral("-")), stored);
    }

    // Three purchases at 9, 9 and 9.5 give two prices, the repeated one listed once. A product
    // never bought, or a supplier text that matches nobody, gives an empty list and not a failed
    // read; the quotes in it are again taken as plain text.
    void oldPricesAreDistinctPerSupplier() {
        const QString number = saveHeader(3);
        for (const char *price : {"9", "9", "9.5"})
            QCOMPARE(SaveReceiptLine(tdb->db(), line(number, "P1", "", "1", price)).status, ReceiptWrite::Written);
        QCOMPARE(*PreviousPrices(tdb->db(), 3, "P1", "S01"), (std::vector<Money>{m("9"), m("9.5")}));
        QVERIFY(PreviousPrices(tdb->db(), 3, "P2", "S01")->empty());
        QVERIFY(PreviousPrices(tdb->db(), 3, "P1", "S' or '1'='1")->empty());
    }
};

// Supplies main() with a QCoreApplication, so the tests run without a display. The .moc file is
// included at the end because the class with Q_OBJECT is defined in a source file, and its
// generated code needs the full definition above it.
QTEST_GUILESS_MAIN(TstReceiptEngine)
#include "tst_receipt_engine.moc"
