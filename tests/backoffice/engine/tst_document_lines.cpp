/*
 * Exercises the saving, moving, deleting and searching of trade documents, with the stock, product
 * set and supervisor rules around them, against a database made anew for each run of a test. A
 * test seeds rows by SQL, calls the engine functions with a DocumentRules built for a mode and VAT
 * type, then reads back both the stored lines and the header columns. The two are compared because
 * a line save is expected to rewrite the header's totals as well. A document's header row has to
 * exist before a line is saved into it. The members in front of the slots build those rows, and
 * all of them work on the one shared tdb.
 */
#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/documentsearch.h"
#include "backoffice/engine/productset.h"
#include "core/cglobal.h"
#include "dbsupport.h"
#include "trade/stockbalance.h"

#include <QTest>

using namespace backoffice;

// QTest calls the private slots by name: a slot ending in _data fills a table, and the slot
// without that ending runs once for each row of it. Helpers that must not run as tests therefore
// stand above the slots section.
class TstDocumentLines : public QObject {
    Q_OBJECT

private:
    // Owned here and replaced by init() before each test or data row, so numbers such as
    // INVN1000001 can be used again without clashing with rows of an earlier run.
    std::unique_ptr<TestDb> tdb;

    // Writes the invoice header that SaveDocumentLine needs to find; modes 1 and 2 keep their
    // headers in this table, mode 4 does not. The totals start at 0, so a later nonzero total
    // comes from the code under test. A failing QVERIFY leaves only this helper: the calling test
    // is marked failed but goes on.
    void header(const QString &number, const QString &name = QStringLiteral("ร้านทอง"), double sum = 0) {
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no, cust_no, cust_name, inv_date, inv_time,"
                                         " sum_total, total, discount, after_discount, tax)"
                                         " values (?, 'C01', ?, '10/01/2026', '14:05:09', ?, 0, 0, 0, 0)"),
                          {number, name, sum}));
    }
    // Builds a line in memory and writes nothing. The discount and the rate are percentages: 2 x
    // 50 with a discount of 10 nets 90. The typed texts and autoId are left as constructed, so a
    // save takes the amounts from proQty and unitPrice and adds a new row; a test that edits a
    // line sets autoId itself.
    DocumentLine line(const QString &number, double qty, double price, double discount = 0, double rate = 0) {
        DocumentLine l;
        l.invNo = number;
        l.ofNo = QStringLiteral("000");
        l.custNo = QStringLiteral("C01");
        l.proNo = QStringLiteral("P1");
        l.proName = QStringLiteral("สบู่");
        l.proQty = Money::fromDouble(qty);
        l.unitPrice = Money::fromDouble(price);
        l.discount = Money::fromDouble(discount);
        l.taxRate = Money::fromDouble(rate);
        l.stkPost = Money(1);
        l.cutStock = QStringLiteral("0"); // the lot rules have tests of their own
        return l;
    }
    // SQL cannot bind a column name, so it is put into the text, while the document number is
    // bound. Pass only column names written in the test itself.
    double head(const char *column, const QString &number) {
        return tdb
            ->value(QStringLiteral("select %1 from invoice where inv_no = ?").arg(QLatin1String(column)), {number})
            .toDouble();
    }
    // The product is stock-controlled (cut_stock '1'), but starts with no stock of its own:
    // quantities come in through posted(). The cost lands in pro_bprice, where a product set line
    // takes its sPrice from.
    void product(const QString &code, const QString &lot = QString(), double cost = 0) {
        QVERIFY(tdb->exec(QStringLiteral("insert into product (pro_no, pro_name, lot_default, pro_bprice, cut_stock)"
                                         " values (?, ?, ?, ?, '1')"),
                          {code, code + QStringLiteral(" name"), lot, cost}));
    }
    // Adds a stock movement without going through a document. Rows in order1 with stk_post 2 bring
    // goods in, rows in invoice1 with stk_post 1 take them out: 12 received and 7 sold leave 5.
    // The number 'X' belongs to no header, so counts of a document's own lines have to filter by
    // inv_no.
    void posted(const char *table, const QString &code, double qty, double stkPost) {
        QVERIFY(tdb->exec(QStringLiteral("insert into %1 (inv_no, pro_no, attrib, pro_qty, stk_post)"
                                         " values ('X', ?, '', ?, ?)")
                              .arg(QLatin1String(table)),
                          {code, qty, stkPost}));
    }

private slots:
    // QTest runs this before each test function and again before each data row. The globals are
    // reset so that a setting changed in one run does not reach the next. If the QVERIFY on the
    // database fails, the test body is not run.
    void init() {
        cglobal::ResetGlobals();
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
    }
    // Runs after a failed test too, so the database object is gone before the next init().
    void cleanup() { tdb.reset(); }

    // A typed line's amounts come from the quantity and price as typed, brought to satang as the document's
    // totals count the gross; the line discount of that gross is brought to four decimals and taken off, and
    // the line stores that net to satang, the amount its document counts and its form prints.
    void typedLineAmounts_data() {
        // Columns are found by name and type: a QFETCH or QTEST below has to use the same name and
        // the same type as here, or the run aborts. The typeVat "0" puts VAT on top of the price
        // and "1" takes it as contained; it makes a difference in mode 2.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typeVat");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("unitPrice"); // as stored
        QTest::addColumn<double>("linePrice");
        QTest::addColumn<double>("lineTax");
        QTest::addColumn<double>("lineTotal");
        QTest::newRow("3 x 0.33333 = 0.99999 is 1.0000; the unit price stored as 0.3333")
            << 1 << "0"
            << "3"
            << "0.33333" << 0.0 << 0.3333 << 1.0 << 0.0 << 1.0;
        QTest::newRow("1.005 x 4.99 = 5.01495 is 5.0150, 5.02 at satang; less 10 %, 0.502: 4.518, 4.52 in all")
            << 1 << "0"
            << "1.005"
            << "4.99" << 10.0 << 4.99 << 4.52 << 0.0 << 4.52;
        // The gross 162.5225 is first brought to 162.52, its 10 % is 16.252, and the net 146.268
        // is stored as 146.27.
        QTest::newRow("weighed 1.255 x 129.50 less 10 %: 146.268 is stored 146.27")
            << 1 << "0"
            << "1.255"
            << "129.50" << 10.0 << 129.5 << 146.27 << 0.0 << 146.27;
        // The net 48.825 lies on half a satang and goes up to 48.83. The VAT is taken of that
        // stored amount, 48.83 x 0.07 = 3.4181, so 3.42, and the total is the sum of the two
        // stored figures, 52.25.
        QTest::newRow("VAT on top of 54.25 less 10 %: 48.825 is 48.83, its VAT 3.42")
            << 2 << "0"
            << "1"
            << "54.25" << 10.0 << 54.25 << 48.83 << 3.42 << 52.25;
        QTest::newRow("VAT on top of 1.0000 at 7 %: 0.07") << 2 << "0"
                                                           << "3"
                                                           << "0.33333" << 0.0 << 0.3333 << 1.0 << 0.07 << 1.07;
        // With VAT contained the total stays 4.52 and the tax is what is left after the net: 4.52
        // / 1.07 = 4.2243, so 4.22, and 4.52 - 4.22 = 0.30.
        QTest::newRow("VAT contained in the amount 4.52 at 7 %: 4.52 - 4.22, not 0.2956 of 4.518")
            << 2 << "1"
            << "1.005"
            << "4.99" << 10.0 << 4.99 << 4.52 << 0.30 << 4.52;
    }
    void typedLineAmounts() {
        QFETCH(int, mode);
        QFETCH(QString, typeVat);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(double, discount);
        // The number has to suit the mode: INVN belongs to mode 1 and INVV to mode 2, both in the
        // invoice table.
        const QString number = mode == 1 ? QStringLiteral("INVN1000001") : QStringLiteral("INVV2000001");
        header(number);
        // The rate is 7 in each row, in mode 1 as well, where the expected tax is still 0: the
        // mode decides whether VAT is counted, not the rate on the line.
        DocumentLine l = line(number, 0, 0, discount, 7);
        // The value and its text have to agree, since a text that does not match its value is
        // ignored. Both are therefore taken from the same string, the value by parse and the text
        // as it stands.
        l.proQty = *Money::parse(qty);
        l.unitPrice = *Money::parse(price);
        l.typedQty = qty;
        l.typedUnitPrice = price;
        QCOMPARE(int(SaveDocumentLine(tdb->db(), SalesDocumentRules(mode, typeVat), l, Money(), Money()).status),
                 int(LineWriteStatus::Written));
        const auto stored = ReadDocumentLines(tdb->db(), mode, number);
        QVERIFY(stored && stored->size() == 1);
        // The stored unit price has four decimals, 0.3333, though the amount was worked out from
        // the text 0.33333. Multiplying the stored columns again need not give the stored amount.
        QTEST(stored->front().unitPrice.toDouble(), "unitPrice");
        QTEST(stored->front().price.toDouble(), "linePrice");
        QTEST(stored->front().tax.toDouble(), "lineTax");
        QTEST(stored->front().total.toDouble(), "lineTotal");
    }
    // A text that is not what the value was taken from does not count.
    void typedTextOfAnotherValueIsIgnored() {
        const QString number = QStringLiteral("INVN1000001");
        header(number);
        DocumentLine l = line(number, 3, 0.3333);
        // The text says 4 while the value is 3, so the text is dropped; had it counted, the amount
        // would be 4 x 0.33333 = 1.33332, stored as 1.33. The price text in the next line does
        // round to its value 0.3333 and is kept.
        l.typedQty = QStringLiteral("4");
        l.typedUnitPrice = QStringLiteral("0.33333");
        QCOMPARE(int(SaveDocumentLine(tdb->db(), SalesDocumentRules(1, "0"), l, Money(), Money()).status),
                 int(LineWriteStatus::Written));
        const auto stored = ReadDocumentLines(tdb->db(), 1, number);
        QVERIFY(stored && stored->size() == 1);
        QCOMPARE(stored->front().price.toDouble(), 1.0); // 3 x 0.33333
    }

    void lineSaveWritesLineAndHeaderTogether_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typeVat");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("billDiscount");
        QTest::addColumn<double>("linePrice");
        QTest::addColumn<double>("lineTax");
        QTest::addColumn<double>("lineTotal");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("afterDiscount");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("sumTotal");
        // 2 x 50 = 100 less 10 % is 90. The line carries a rate of 7, but mode 1 counts no VAT, so
        // the line's tax and the header's tax are both 0.
        QTest::newRow("delivery note, line discount")
            << 1 << "0" << 2.0 << 50.0 << 10.0 << 7.0 << 0.0 << 90.0 << 0.0 << 90.0 << 90.0 << 90.0 << 0.0 << 90.0;
        // The bill discount is an amount, not a percentage: 90 - 5 = 85, where 5 % would have left
        // 85.50. It touches the header only; the line keeps its 90.
        QTest::newRow("delivery note, bill discount")
            << 1 << "0" << 2.0 << 50.0 << 10.0 << 7.0 << 5.0 << 90.0 << 0.0 << 90.0 << 90.0 << 85.0 << 0.0 << 85.0;
        // Mode 2 takes no bill discount: 5 is passed in, yet after_discount stays at 100, and the
        // sum is 100 + 7 = 107.
        QTest::newRow("tax invoice, VAT on top")
            << 2 << "0" << 1.0 << 100.0 << 0.0 << 7.0 << 5.0 << 100.0 << 7.0 << 107.0 << 100.0 << 100.0 << 7.0 << 107.0;
        // Line and header differ here by design: the line's amount is 107 with its VAT inside,
        // while the header's total is the net, 107 / 1.07 = 100, so that total plus tax gives
        // sum_total.
        QTest::newRow("tax invoice, VAT contained")
            << 2 << "1" << 1.0 << 107.0 << 0.0 << 7.0 << 0.0 << 107.0 << 7.0 << 107.0 << 100.0 << 100.0 << 7.0 << 107.0;
        QTest::newRow("tax invoice, rate 0")
            << 2 << "0" << 1.0 << 100.0 << 0.0 << 0.0 << 0.0 << 100.0 << 0.0 << 100.0 << 100.0 << 100.0 << 0.0 << 100.0;
    }
    void lineSaveWritesLineAndHeaderTogether() {
        QFETCH(int, mode);
        QFETCH(QString, typeVat);
        QFETCH(double, qty);
        QFETCH(double, price);
        QFETCH(double, discount);
        QFETCH(double, rate);
        QFETCH(double, billDiscount);
        const QString number = mode == 1 ? QStringLiteral("INVN1000001") : QStringLiteral("INVV2000001");
        header(number);
        // One call both stores the line and rewrites the header. The bill discount is handed over
        // with the call, it is not a field of the line.
        const LineWriteResult r =
            SaveDocumentLine(tdb->db(), SalesDocumentRules(mode, typeVat), line(number, qty, price, discount, rate),
                             Money::fromDouble(billDiscount), Money());
        QCOMPARE(int(r.status), int(LineWriteStatus::Written));
        const auto stored = ReadDocumentLines(tdb->db(), mode, number);
        QVERIFY(stored && stored->size() == 1);
        QFETCH(double, linePrice);
        QFETCH(double, lineTax);
        QFETCH(double, lineTotal);
        QCOMPARE(stored->front().price.toDouble(), linePrice);
        QCOMPARE(stored->front().tax.toDouble(), lineTax);
        QCOMPARE(stored->front().total.toDouble(), lineTotal);
        // The returned autoId has to be the key of the stored row: callers put it into the line to
        // edit it later, or give it to DeleteDocumentLine.
        QCOMPARE(stored->front().autoId, r.autoId);
        QFETCH(double, total);
        QFETCH(double, afterDiscount);
        QFETCH(double, tax);
        QFETCH(double, sumTotal);
        QCOMPARE(head("total", number), total);
        QCOMPARE(head("after_discount", number), afterDiscount);
        QCOMPARE(head("tax", number), tax);
        QCOMPARE(head("sum_total", number), sumTotal);
    }

    // Weighed lines and lines whose net ends in half a satang, typed into a sales document or put into it as a
    // product set: every line stores its VAT and total to satang, the VAT of its amount (its net to satang), and
    // the header adds what its lines store. So the header is whole satang and adds up as printed, and the
    // document's lines and a report's rows add up to it, its VAT too.
    void linesAsPrintedAddUpToTheDocument_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typeVat");
        QTest::addColumn<bool>("productSet");
        // Both ways of putting lines into a document go through the same three VAT cases, because
        // a set and typed lines have to come to the same kind of stored amounts.
        for (const bool set : {false, true}) {
            const char *how = set ? "a product set" : "typed lines";
            QTest::addRow("no VAT, %s", how) << 1 << "0" << set;
            QTest::addRow("VAT on top, %s", how) << 2 << "0" << set;
            QTest::addRow("VAT in the prices, %s", how) << 2 << "1" << set;
        }
    }
    void linesAsPrintedAddUpToTheDocument() {
        QFETCH(int, mode);
        QFETCH(QString, typeVat);
        QFETCH(bool, productSet);
        const QString number = mode == 1 ? QStringLiteral("INVN1000001") : QStringLiteral("INVV2000001");
        header(number);
        const DocumentRules rules = SalesDocumentRules(mode, typeVat);
        // The nets are picked to need rounding. 1 x 10.05 less 10 % is 9.045, stored as 9.05, and
        // as it occurs twice the lines come to 18.10 where the unrounded nets give 18.09. Over the
        // six lines the stored amounts add up to 238.06, the unrounded nets to 238.0341. A header
        // summed from unrounded nets would show 238.03.
        const struct {
            const char *qty, *price, *discount;
        } typed[] = {{"0.125", "35.50", "10"}, {"1.255", "129.50", "12.5"}, {"1", "10.05", "10"},
                     {"1", "10.05", "10"},     {"0.335", "35.50", "33.33"}, {"0.25", "277.13", "5"}};
        if (productSet) {
            QVERIFY(tdb->exec(QStringLiteral("insert into suit (suit_no, suit_name) values ('S1', 'set')")));
            // The set rows carry the rate 7 and a tax of 0, so any VAT found later was worked out
            // on insertion. With cut_stock '0' the stock check stays out of the way, as no stock
            // exists here.
            for (const auto &t : typed)
                QVERIFY(tdb->exec(QStringLiteral("insert into suit1 (suit_no, pro_no, pro_name, pro_qty, unit_price,"
                                                 " discount, tax_rate, tax, cut_stock, stk_post)"
                                                 " values ('S1', 'P1', 'p', ?, ?, ?, 7, 0, '0', 1)"),
                                  {QString::fromLatin1(t.qty).toDouble(), QString::fromLatin1(t.price).toDouble(),
                                   QString::fromLatin1(t.discount).toDouble()}));
            SetInsertion in;
            in.number = number;
            in.setNo = QStringLiteral("S1");
            in.officeNo = QStringLiteral("000");
            in.custNo = QStringLiteral("C01");
            QCOMPARE(int(InsertProductSet(tdb->db(), rules, in).status), int(LineWriteStatus::Written));
        } else {
            for (const auto &t : typed) {
                // The discount column is read as Money first and then handed to line() as a
                // double; quantity and price start at 0 and are replaced below together with their
                // texts.
                DocumentLine l = line(number, 0, 0, Money::parse(QLatin1String(t.discount))->toDouble(), 7);
                l.proQty = *Money::parse(QLatin1String(t.qty));
                l.unitPrice = *Money::parse(QLatin1String(t.price));
                l.typedQty = QLatin1String(t.qty);
                l.typedUnitPrice = QLatin1String(t.price);
                QCOMPARE(int(SaveDocumentLine(tdb->db(), rules, l, Money(), Money()).status),
                         int(LineWriteStatus::Written));
            }
        }
        const auto stored = ReadDocumentLines(tdb->db(), mode, number);
        // Six rows for six entries: the two equal entries of 10.05 must stay two lines and not be
        // merged.
        QVERIFY(stored && stored->size() == 6);
        Money amounts, taxes, totals;
        for (const DocumentLine &l : *stored) {
            // Rounding a value that is already whole satang leaves it as it is, so equality with
            // its own round2() shows that nothing finer was stored.
            QCOMPARE(l.price, l.price.round2());
            QCOMPARE(l.tax, l.tax.round2());
            QCOMPARE(l.total, l.total.round2());
            amounts += l.price;
            taxes += l.tax;
            totals += l.total;
        }
        const bool vat = mode == 2, vatOnTop = vat && typeVat == QLatin1String("0");
        // Without this check the sums below would also agree if no VAT had been counted at all, 0
        // against 0.
        if (vat)
            QVERIFY(taxes.raw() > 0);
        else
            QCOMPARE(taxes, Money());
        // The column is read as a double, so it goes back through Money before it is compared;
        // otherwise noise in the last binary digits could fail an equal amount.
        const auto stm = [&](const char *column) { return Money::fromDouble(head(column, number)).toString(); };
        QCOMPARE(stm("tax"), taxes.toString());
        // When the VAT is inside the prices, the header's total is the amounts without it; on top
        // of the prices, or with no VAT, it is the amounts themselves.
        QCOMPARE(stm("total"), (vat && !vatOnTop ? amounts - taxes : amounts).toString());
        QCOMPARE(stm("sum_total"), totals.toString());
        // The sum is reached a second way, from amounts and taxes instead of the line totals, so a
        // line whose total is not its amount plus VAT shows up here.
        QCOMPARE(stm("sum_total"), (vatOnTop ? amounts + taxes : amounts).toString());
    }

    void editingALineDownReTotalsTheHeader() {
        header(QStringLiteral("INVN1000001"));
        const DocumentRules rules = SalesDocumentRules(1, QStringLiteral("0"));
        DocumentLine l = line(QStringLiteral("INVN1000001"), 3, 10);
        const LineWriteResult added = SaveDocumentLine(tdb->db(), rules, l, Money(), Money());
        QCOMPARE(head("sum_total", QStringLiteral("INVN1000001")), 30.0);
        // The autoId from the first save turns the second save into a change of that row. Left
        // out, the save would add a second row and the header would come to 40 instead of 10.
        l.autoId = added.autoId;
        l.proQty = Money(1);
        QCOMPARE(int(SaveDocumentLine(tdb->db(), rules, l, Money(), Money()).status), int(LineWriteStatus::Written));
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice1")).toInt(), 1);
        QCOMPARE(head("sum_total", QStringLiteral("INVN1000001")), 10.0);
        QCOMPARE(head("after_discount", QStringLiteral("INVN1000001")), 10.0);
    }

    // A line whose document was deleted elsewhere is not written as an orphan.
    void lineOfAVanishedDocumentIsNotWritten() {
        // No header() call comes before this, so the save finds no document and has to answer
        // NoDocument, a status of its own beside Refused and WriteFailed.
        const LineWriteResult r = SaveDocumentLine(tdb->db(), SalesDocumentRules(1, QStringLiteral("0")),
                                                   line(QStringLiteral("INVN1000009"), 1, 10), Money(), Money());
        QCOMPARE(int(r.status), int(LineWriteStatus::NoDocument));
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice1")).toInt(), 0);
    }

    // With the file held by another workstation neither the line nor the totals are written.
    void busyFileWritesNeitherLineNorTotals() {
        header(QStringLiteral("INVN1000001"));
        // A second connection to the same file plays the other workstation. The query is declared
        // after the connection and so is destroyed before it, as Qt expects.
        DbConnection other(QStringLiteral("other"), tdb->path());
        QSqlQuery lock(other.db());
        // In SQLite "begin immediate" takes the write lock at once, without waiting for a first
        // write, so the save below meets a locked file.
        QVERIFY(lock.exec(QStringLiteral("begin immediate")));
        // The wait is set on the connection under test, in milliseconds, so that the save gives up
        // after a tenth of a second and the test does not sit through a longer timeout.
        QVERIFY(ExecSql(tdb->db(), QStringLiteral("pragma busy_timeout = 100")));
        const LineWriteResult r = SaveDocumentLine(tdb->db(), SalesDocumentRules(1, QStringLiteral("0")),
                                                   line(QStringLiteral("INVN1000001"), 1, 10), Money(), Money());
        QCOMPARE(int(r.status), int(LineWriteStatus::WriteFailed));
        QVERIFY(!r.message.isEmpty());
        // Ends the lock before the count, which then shows that nothing was written late or left
        // half done.
        QVERIFY(lock.exec(QStringLiteral("rollback")));
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice1")).toInt(), 0);
    }

    // A goods receipt's tables lack some columns of the sales tables and add their own.
    void goodsReceiptLineInItsOwnTables() {
        // Mode 4 keeps its header in order0 and its lines in order1, so header(), which writes
        // invoice, is of no use here.
        QVERIFY(tdb->exec(QStringLiteral("insert into order0 (inv_no, cust_no, total, discount, tax, sum_total)"
                                         " values ('RECV4000001', 'S01', 0, 0, 0, 0)")));
        DocumentLine l = line(QStringLiteral("RECV4000001"), 2, 50, 0, 7);
        l.stkPost = Money(2);
        l.proMix = QStringLiteral("M1");
        // Each pair is a column name and its value, written to the line's row beside the usual
        // fields. The names have to be columns of the mode's own line table.
        l.extra = {{QStringLiteral("pro_sprice"), 80.0}, {QStringLiteral("exp_date"), QStringLiteral("01/01/2027")}};
        const LineWriteResult r =
            SaveDocumentLine(tdb->db(), SalesDocumentRules(4, QStringLiteral("0")), l, Money(), Money());
        QCOMPARE(int(r.status), int(LineWriteStatus::Written));
        QCOMPARE(tdb->value(QStringLiteral("select pro_sprice from order1")).toDouble(), 80.0);
        QCOMPARE(tdb->value(QStringLiteral("select exp_date from order1")).toString(), QStringLiteral("01/01/2027"));
        // 2 x 50 = 100 with 7 % on top is 107, so a receipt is totalled with VAT on top just as
        // mode 2 is.
        QCOMPARE(tdb->value(QStringLiteral("select sum_total from order0")).toDouble(), 107.0);
        const auto stored = ReadDocumentLines(tdb->db(), 4, QStringLiteral("RECV4000001"));
        QVERIFY(stored && stored->size() == 1);
        QCOMPARE(stored->front().stkPost.toDouble(), 2.0);
        // The proMix given above is dropped for this mode without failing the save, and it reads
        // back empty.
        QCOMPARE(stored->front().proMix, QString());
    }

    void stockCheck_data() {
        QTest::addColumn<QString>("cutStock");
        QTest::addColumn<bool>("sameLot");
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("previous");
        QTest::addColumn<double>("qty");
        QTest::addColumn<bool>("passes");
        // The limit is included: 5 out of a balance of 5 passes.
        QTest::newRow("all of the lot") << "1" << false << 5.0 << 1.0 << 5.0 << true;
        // The previous quantity counts only when the lot is the same. Were the 1 added here, the
        // limit would be 6 and 5.5 would pass.
        QTest::newRow("half a unit too many") << "1" << false << 5.0 << 1.0 << 5.5 << false;
        // The balance of 2 was read with the line's own 3 already taken off, so the line may go up
        // to 2 + 3 = 5. One step of the fourth decimal beyond that, 5.0001, is refused in the next
        // row.
        QTest::newRow("changed line counts its own") << "1" << true << 2.0 << 3.0 << 5.0 << true;
        QTest::newRow("changed line, one too many") << "1" << true << 2.0 << 3.0 << 5.0001 << false;
        // The balance is compared only for cutStock "1". With "0" or an empty text any quantity
        // passes, even against a balance of -5.
        QTest::newRow("not stock-controlled") << "0" << false << 0.0 << 1.0 << 100.0 << true;
        QTest::newRow("item not kept in stock") << "" << false << -5.0 << 1.0 << 3.0 << true;
    }
    void stockCheck() {
        QFETCH(QString, cutStock);
        QFETCH(bool, sameLot);
        QFETCH(double, balance);
        QFETCH(double, previous);
        QFETCH(double, qty);
        QFETCH(bool, passes);
        QCOMPARE(LineStockPasses(cutStock, sameLot, Money::fromDouble(balance), Money::fromDouble(previous),
                                 Money::fromDouble(qty)),
                 passes);
    }

    void lineMovedToAnotherLot_data() {
        QTest::addColumn<QString>("lot");     // the lot the saved line of 3 from L1 is changed to
        QTest::addColumn<double>("qty");      // and its new quantity
        QTest::addColumn<int>("language");    // of the refusal
        QTest::addColumn<QString>("refusal"); // empty: written
        QTest::addColumn<double>("l1");       // the balances after
        QTest::addColumn<double>("l2");
        // The language travels in an int column, which needs no metatype declaration for the enum;
        // the test casts it back.
        const int thai = int(ScreenLanguage::Thai);
        // After the first save L1 holds 5 - 3 = 2 and L2 holds 1. Were the line's old 3 credited
        // to L2, the limit there would be 4 and this move would wrongly pass.
        QTest::newRow("3 to L2, which holds 1") << "L2" << 3.0 << thai << "จำนวนไม่พอ..." << 2.0 << 1.0;
        QTest::newRow("2 to L2") << "L2" << 2.0 << int(ScreenLanguage::English) << "Quantity not enough..." << 2.0
                                 << 1.0;
        QTest::newRow("1.0001 to L2") << "L2" << 1.0001 << int(ScreenLanguage::Lao) << "ຈຳນວນບໍ່ພໍ..." << 2.0 << 1.0;
        // The 3 go back to L1, 2 + 3 = 5, and the 1 in L2 is used up, 1 - 1 = 0.
        QTest::newRow("all of L2") << "L2" << 1.0 << thai << "" << 5.0 << 0.0;
        QTest::newRow("to a lot never received") << "L9" << 1.0 << thai << "จำนวนไม่พอ..." << 2.0 << 1.0;
        // In its own lot the line may take the 2 left plus its former 3, which is 5; the next row
        // asks for 6 and is refused.
        QTest::newRow("kept in L1, all of it") << "L1" << 5.0 << thai << "" << 0.0 << 1.0;
        QTest::newRow("kept in L1, a unit more") << "L1" << 6.0 << thai << "จำนวนไม่พอ..." << 2.0 << 1.0;
        QTest::newRow("kept in L1, fewer") << "L1" << 1.0 << thai << "" << 4.0 << 1.0;
    }
    // A saved line moved to another lot gives its quantity back to the lot it came from only: the new
    // lot must hold all of the new quantity itself. No line takes a lot below zero.
    void lineMovedToAnotherLot() {
        QFETCH(QString, lot);
        QFETCH(double, qty);
        QFETCH(int, language);
        QFETCH(QString, refusal);
        QVERIFY(tdb->exec(QStringLiteral("insert into product (pro_no, pro_name, lot_default, cut_stock, pro_total)"
                                         " values ('P1', 'soap', 'L1', '1', 0)")));
        // Goods received: 5 in L1 and 1 in L2. L9 has no row, so it counts as an empty lot.
        QVERIFY(tdb->exec(QStringLiteral("insert into order1 (inv_no, pro_no, attrib, pro_qty, stk_post) values"
                                         " ('RECN3000001', 'P1', 'L1', 5, 2), ('RECN3000001', 'P1', 'L2', 1, 2)")));
        header(QStringLiteral("INVN1000001"));
        // The language is part of the rules, so the refusal text comes back in the language of the
        // screen that asked.
        const DocumentRules rules =
            SalesDocumentRules(1, QStringLiteral("0"), nullptr, static_cast<ScreenLanguage>(language));
        DocumentLine l = line(QStringLiteral("INVN1000001"), 3, 10);
        // line() switches the stock check off with "0"; this test needs it on.
        l.cutStock = QStringLiteral("1");
        l.attrib = QStringLiteral("L1");
        const LineWriteResult sold = SaveDocumentLine(tdb->db(), rules, l, Money(), Money());
        QCOMPARE(int(sold.status), int(LineWriteStatus::Written));
        // From here the same object stands for the saved row: with its autoId set, a new lot and
        // quantity are a move and not a second sale.
        l.autoId = sold.autoId;
        l.attrib = lot;
        l.proQty = Money::fromDouble(qty);
        const LineWriteResult moved = SaveDocumentLine(tdb->db(), rules, l, Money(), Money());
        QCOMPARE(int(moved.status), int(refusal.isEmpty() ? LineWriteStatus::Written : LineWriteStatus::Refused));
        QCOMPARE(moved.message, refusal);
        const auto balance = [this](const char *of) {
            return SaleStockBalance(tdb->db(), QStringLiteral("P1"), QLatin1String(of)).value().toDouble();
        };
        QTEST(balance("L1"), "l1");
        QTEST(balance("L2"), "l2");
        QVERIFY(balance("L9") >= 0);
        // A refused move has to leave the header alone too: 3 x 10 = 30 as first saved, otherwise
        // the new quantity times 10.
        QCOMPARE(head("total", QStringLiteral("INVN1000001")), refusal.isEmpty() ? qty * 10 : 30.0);
    }

    // A new line is weighed against its lot inside the write frame too, whatever the window last read.
    void newLineBeyondItsLotIsRefused() {
        QVERIFY(tdb->exec(QStringLiteral("insert into product (pro_no, pro_name, lot_default, cut_stock, pro_total)"
                                         " values ('P1', 'soap', 'L2', '1', 0)")));
        QVERIFY(tdb->exec(QStringLiteral("insert into order1 (inv_no, pro_no, attrib, pro_qty, stk_post) values"
                                         " ('RECN3000001', 'P1', 'L2', 1, 2)")));
        header(QStringLiteral("INVN1000001"));
        // 2 are asked of a lot that received 1. The line has no autoId yet, so there is no earlier
        // quantity to give back.
        DocumentLine l = line(QStringLiteral("INVN1000001"), 2, 10);
        l.cutStock = QStringLiteral("1");
        l.attrib = QStringLiteral("L2");
        const LineWriteResult r =
            SaveDocumentLine(tdb->db(), SalesDocumentRules(1, QStringLiteral("0")), l, Money(), Money());
        QCOMPARE(int(r.status), int(LineWriteStatus::Refused));
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice1")).toInt(), 0);
    }

    void discountTakesOffAtMostTheLines_data() {
        QTest::addColumn<QList<double>>("prices"); // one unit each
        QTest::addColumn<double>("billDiscount");
        QTest::addColumn<bool>("deleteFirst");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("afterDiscount");
        QTest::addColumn<double>("sumTotal");
        QTest::newRow("150 typed before the first line, a line of 100")
            << QList<double>{100} << 150.0 << false << 100.0 << 100.0 << 0.0 << 0.0;
        // The bill discount is passed again with each save. After the first line of 12 only 12 can
        // be taken off, and after the second the full 20. Reading the discount back from the
        // header in between would lose the other 8.
        QTest::newRow("20 on 24") << QList<double>{12, 12} << 20.0 << false << 24.0 << 20.0 << 4.0 << 4.0;
        // One line of 12 is left, so the 20 is cut to 12 and nothing remains to pay, rather than
        // -8.
        QTest::newRow("20 on 24, a line deleted")
            << QList<double>{12, 12} << 20.0 << true << 12.0 << 12.0 << 0.0 << 0.0;
        QTest::newRow("the only line deleted") << QList<double>{12} << 5.0 << true << 0.0 << 0.0 << 0.0 << 0.0;
        // The lines come to 1000000000.00 before the deletion and to 0.01 after it. Both the large
        // sum and the single satang have to come out exactly.
        QTest::newRow("hundreds of millions")
            << QList<double>{999999999.99, 0.01} << 999999999.99 << true << 0.01 << 0.01 << 0.0 << 0.0;
    }
    // The header's discount column holds what was taken off, never more than the lines come to, so the
    // reports that add it agree with the documents.
    void discountTakesOffAtMostTheLines() {
        QFETCH(QList<double>, prices);
        QFETCH(double, billDiscount);
        QFETCH(bool, deleteFirst);
        const QString number = QStringLiteral("INVN1000001");
        header(number);
        const DocumentRules rules = SalesDocumentRules(1, QStringLiteral("0"));
        const Money typed = Money::fromDouble(billDiscount);
        // Kept in the order of the prices, so front() is the row of the first price in the list.
        std::vector<qint64> ids;
        for (const double price : prices) {
            const LineWriteResult r = SaveDocumentLine(tdb->db(), rules, line(number, 1, price), typed, Money());
            QCOMPARE(int(r.status), int(LineWriteStatus::Written));
            ids.push_back(r.autoId);
        }
        if (deleteFirst)
            QCOMPARE(int(DeleteDocumentLine(tdb->db(), rules, number, ids.front(), typed, Money()).status),
                     int(LineWriteStatus::Written));
        QTEST(head("total", number), "total");
        QTEST(head("discount", number), "discount");
        QTEST(head("after_discount", number), "afterDiscount");
        QTEST(head("sum_total", number), "sumTotal");
    }

    // after_discount follows the remaining lines, not the line just deleted.
    void lineDeletionReTotalsIncludingAfterDiscount() {
        header(QStringLiteral("INVN1000001"));
        const DocumentRules rules = SalesDocumentRules(1, QStringLiteral("0"));
        const qint64 first =
            SaveDocumentLine(tdb->db(), rules, line(QStringLiteral("INVN1000001"), 1, 40), Money(5), Money()).autoId;
        SaveDocumentLine(tdb->db(), rules, line(QStringLiteral("INVN1000001"), 1, 60), Money(5), Money());
        // 40 + 60 = 100 less 5. Once the 40 is deleted the header has to show 60 - 5 = 55.
        QCOMPARE(head("after_discount", QStringLiteral("INVN1000001")), 95.0);
        const LineWriteResult r =
            DeleteDocumentLine(tdb->db(), rules, QStringLiteral("INVN1000001"), first, Money(5), Money());
        QCOMPARE(int(r.status), int(LineWriteStatus::Written));
        QCOMPARE(head("total", QStringLiteral("INVN1000001")), 60.0);
        QCOMPARE(head("after_discount", QStringLiteral("INVN1000001")), 55.0);
        QCOMPARE(head("sum_total", QStringLiteral("INVN1000001")), 55.0);
    }

    void deletingTheOnlyLineLeavesTheHeaderAtZero() {
        header(QStringLiteral("INVV2000001"));
        const DocumentRules rules = SalesDocumentRules(2, QStringLiteral("0"));
        const qint64 id =
            SaveDocumentLine(tdb->db(), rules, line(QStringLiteral("INVV2000001"), 1, 100, 0, 7), Money(), Money())
                .autoId;
        // The line had brought 100 and a tax of 7 into the header. Its deletion has to clear the
        // tax along with the total, while the empty header row itself stays.
        DeleteDocumentLine(tdb->db(), rules, QStringLiteral("INVV2000001"), id, Money(), Money());
        QCOMPARE(head("total", QStringLiteral("INVV2000001")), 0.0);
        QCOMPARE(head("tax", QStringLiteral("INVV2000001")), 0.0);
        QCOMPARE(head("sum_total", QStringLiteral("INVV2000001")), 0.0);
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice")).toInt(), 1);
    }

    void documentWithLinesIsNotDeleted() {
        header(QStringLiteral("INVN1000001"));
        SaveDocumentLine(tdb->db(), SalesDocumentRules(1, QStringLiteral("0")),
                         line(QStringLiteral("INVN1000001"), 1, 1), Money(), Money());
        // The que table holds the last number used for each series. It is set here so the refused
        // deletion can be seen to leave the counter as it was.
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'INVN1000001'")));
        QCOMPARE(int(DeleteEmptyDocument(tdb->db(), 1, QStringLiteral("INVN1000001")).status),
                 int(DocumentDeleteStatus::HasLines));
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice")).toInt(), 1);
        QCOMPARE(tdb->value(QStringLiteral("select que_inv_n from que")).toString(), QStringLiteral("INVN1000001"));
    }

    void deletingTheNewestGivesItsNumberBack() {
        // The %1 is a single digit, so the numbers keep their seven places as long as i stays
        // below 10.
        for (int i = 1; i <= 5; ++i)
            header(QStringLiteral("INVN100000%1").arg(i));
        header(QStringLiteral("INVV2000003"));
        // The counters are given values that do not fit the documents, to show that they are
        // worked out again from what is stored and not merely counted down by one.
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'INVN1000005', que_inv_v = 'junk',"
                                         " que_srv_n = 'S', que_srv_v = 'S', que_ord_n = 'RECN3000007'")));
        QCOMPARE(int(DeleteEmptyDocument(tdb->db(), 1, QStringLiteral("INVN1000005")).status),
                 int(DocumentDeleteStatus::Deleted));
        QCOMPARE(tdb->value(QStringLiteral("select que_inv_n from que")).toString(), QStringLiteral("INVN1000004"));
        // Deleting a mode 1 document also renews the counters of the other series: que_inv_v comes
        // from the one INVV header, and a series without documents ends up empty.
        QCOMPARE(tdb->value(QStringLiteral("select que_inv_v from que")).toString(), QStringLiteral("INVV2000003"));
        QCOMPARE(tdb->value(QStringLiteral("select que_ord_n from que")).toString(), QString());
        // The coalesce lets a counter be null or an empty text; either counts as no number.
        QCOMPARE(
            tdb->value(QStringLiteral("select coalesce(que_srv_n, '') || coalesce(que_srv_v, '') from que")).toString(),
            QString());
    }

    void searchOrdersAndMatches_data() {
        QTest::addColumn<int>("by");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("numbers");
        // Rows come back in the order of the field searched: "awesome" sorts before "somchai", so
        // the higher number is first. The match may lie inside the name.
        QTest::newRow("name contains") << 1 << "som" << QStringList{"INVN1000002", "INVN1000001"};
        QTest::newRow("number prefix") << 0 << "INVN10" << QStringList{"INVN1000001", "INVN1000002", "INVN1000003"};
        QTest::newRow("amount as typed") << 4 << "1500" << QStringList{"INVN1000003"};
        QTest::newRow("quote is a character") << 1 << "O'Brien" << QStringList{"INVN1000003"};
        // The percent sign is a wildcard in an SQL "like". Taken as one it would return the three
        // documents; taken as a character it matches none of the names.
        QTest::newRow("percent is a character") << 1 << "%" << QStringList{};
        QTest::newRow("date prefix") << 2 << "10/01" << QStringList{"INVN1000001", "INVN1000002", "INVN1000003"};
    }
    void searchOrdersAndMatches() {
        QFETCH(int, by);
        QFETCH(QString, text);
        QFETCH(QStringList, numbers);
        header(QStringLiteral("INVN1000001"), QStringLiteral("somchai"), 20);
        header(QStringLiteral("INVN1000002"), QStringLiteral("awesome"), 30);
        header(QStringLiteral("INVN1000003"), QStringLiteral("O'Brien"), 1500);
        // This header fits "som" as well as 1500, but its number lies outside the series prefix
        // searched, so it must not turn up in any result.
        header(QStringLiteral("INVV2000001"), QStringLiteral("somsak"), 1500);
        // The int from the table is cast to SearchBy: here 0 searches the number, 1 the name, 2
        // the date and 4 the amount. Renumbering that enum would change what these rows test.
        const auto rows = SearchSeriesDocuments(tdb->db(), 1, QStringLiteral("INVN1"), SearchBy(by), text);
        QVERIFY(rows);
        QStringList got;
        for (const SearchRow &r : *rows)
            got << r.invNo;
        QCOMPARE(got, numbers);
    }

    void listAllByTime() {
        // The earliest time belongs to the other series, so a list that ignored the prefix would
        // have three rows and start with that one.
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no, inv_time) values ('INVN1000001', '15:00:00'),"
                                         " ('INVN1000002', '09:00:00'), ('INVV2000001', '01:00:00')")));
        const auto rows = OpenSearchList(tdb->db(), 1, QStringLiteral("INVN1"), SearchBy::Time);
        QVERIFY(rows && rows->size() == 2);
        QCOMPARE(rows->at(0).invNo, QStringLiteral("INVN1000002"));
    }

    void supervisor_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("approves");
        // Approval needs a matching name and password and an ac9 of exactly 1. The password is
        // compared as it stands, capitals and trailing blanks included, and a quote in either text
        // has to remain part of the value compared.
        QTest::newRow("supervisor") << "boss"
                                    << "pw" << true;
        QTest::newRow("wrong password") << "boss"
                                        << "PW" << false;
        QTest::newRow("password with a blank") << "boss"
                                               << "pw " << false;
        QTest::newRow("right 2 is no supervisor") << "clerk"
                                                  << "pw" << false;
        QTest::newRow("injection") << "boss"
                                   << "' or '1'='1" << false;
        QTest::newRow("injection in the name") << "' or ac9 = 1 --"
                                               << "x" << false;
        // The name has two rows, the first with ac9 0 and the second with 1. The first one found
        // decides, so the later right does not help.
        QTest::newRow("first row counts") << "twin"
                                          << "pw" << false;
    }
    void supervisor() {
        QVERIFY(tdb->exec(QStringLiteral("insert into market (usrname, passwd, ac1, ac9) values ('boss', 'pw', 1, 1),"
                                         " ('clerk', 'pw', 1, 2), ('twin', 'pw', 1, 0), ('twin', 'pw', 1, 1)")));
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, approves);
        // The answer is optional, so a result without a value fails the comparison in the
        // approving and in the refusing rows alike; a plain false has to be a real answer.
        QCOMPARE(SupervisorApproves(tdb->db(), user, password), std::optional<bool>(approves));
    }

    // The goods receipts take a user whose ac1 is 3 or less.
    void supervisorOfTheReceipts_data() {
        QTest::addColumn<int>("ac1");
        QTest::addColumn<bool>("approves");
        QTest::newRow("ac1 3") << 3 << true;
        QTest::newRow("ac1 4") << 4 << false;
    }
    void supervisorOfTheReceipts() {
        QFETCH(int, ac1);
        QFETCH(bool, approves);
        // The ac9 is 0 here, so an approval can come only from ac1, which is the right this check
        // asks for.
        QVERIFY(
            tdb->exec(QStringLiteral("insert into market (usrname, passwd, ac1, ac9) values ('u', 'p', ?, 0)"), {ac1}));
        QCOMPARE(
            SupervisorApproves(tdb->db(), QStringLiteral("u"), QStringLiteral("p"), SupervisorRight::Ac1AtMostThree),
            std::optional<bool>(approves));
        // The password has to match for this right too, even in the row whose ac1 would be enough.
        QCOMPARE(SupervisorApproves(tdb->db(), QStringLiteral("u"), QStringLiteral("' or 1=1 --"),
                                    SupervisorRight::Ac1AtMostThree),
                 std::optional<bool>(false));
    }

    void previousPricesOncePerPrice() {
        // The price 100 is stored twice for the same customer and must come back once. The 80
        // below belongs to another customer and must stay out of the list.
        for (double p : {100.0, 100.0, 95.0})
            QVERIFY(tdb->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no, cust_no, unit_price)"
                                             " values ('X', 'P1', 'C01', ?)"),
                              {p}));
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no, cust_no, unit_price)"
                                         " values ('X', 'P1', 'C02', 80)")));
        const auto prices = PreviousPrices(tdb->db(), 2, QStringLiteral("P1"), QStringLiteral("C01"));
        QVERIFY(prices);
        QCOMPARE(*prices, (std::vector<Money>{Money(100), Money(95)}));
    }

    void productSet_data() {
        QTest::addColumn<double>("sold");
        QTest::addColumn<bool>("inserted");
        // 12 received less 7 sold leaves 5, just what the set's line of B takes; with 8 sold only
        // 4 are left.
        QTest::newRow("exactly enough") << 7.0 << true;
        QTest::newRow("one short") << 8.0 << false;
    }
    // The middle line of three lacks stock: no line of the set and no new total are written.
    void productSet() {
        QFETCH(double, sold);
        QFETCH(bool, inserted);
        product(QStringLiteral("A"), QStringLiteral("LA"), 12.5);
        product(QStringLiteral("B"), QStringLiteral("LB"), 3);
        // The movements carry an empty attrib although B's default lot is LB. They still count in
        // the balance that the set is weighed against, or the row with 7 sold would be refused.
        posted("order1", QStringLiteral("B"), 12, 2);
        posted("invoice1", QStringLiteral("B"), sold, 1);
        QVERIFY(tdb->exec(QStringLiteral("insert into suit (suit_no, suit_name) values ('S1', 'set')")));
        // The cut_stock of the set's own row decides about the check: A is stock-controlled as a
        // product and has no stock, yet its '0' here lets it in. C has no product row at all. Of
        // the three, only B is weighed.
        QVERIFY(tdb->exec(QStringLiteral(
            "insert into suit1 (suit_no, pro_no, pro_name, pro_qty, unit_price, discount, tax_rate, tax, cut_stock,"
            " stk_post) values ('S1', 'A', 'a', 2, 50, 10, 7, 0, '0', 1), ('S1', 'B', 'b', 5, 10, 0, 7, 0, '1', 1),"
            " ('S1', 'C', 'c', 1, 20, 0, 0, 0, '0', 1)")));
        header(QStringLiteral("INVV2000001"));
        SetInsertion in;
        in.number = QStringLiteral("INVV2000001");
        in.setNo = QStringLiteral("S1");
        in.officeNo = QStringLiteral("000");
        in.custNo = QStringLiteral("C01");
        const LineWriteResult r = InsertProductSet(tdb->db(), SalesDocumentRules(2, QStringLiteral("0")), in);
        // Filtered by number because posted() has put a row of its own into invoice1.
        const int lines =
            tdb->value(QStringLiteral("select count(*) from invoice1 where inv_no = 'INVV2000001'")).toInt();
        if (!inserted) {
            QCOMPARE(int(r.status), int(LineWriteStatus::Refused));
            // The message names the product that fell short. A comes before B in the set, so the
            // count of 0 shows that a line already accepted is taken back with the rest.
            QCOMPARE(r.message, SetShortStockMessage(QStringLiteral("B")));
            QCOMPARE(lines, 0);
            QCOMPARE(head("sum_total", QStringLiteral("INVV2000001")), 0.0);
            return;
        }
        QCOMPARE(int(r.status), int(LineWriteStatus::Written));
        QCOMPARE(lines, 3);
        // The line's discount and VAT count as in a typed line; the header agrees with its lines.
        const auto stored = ReadDocumentLines(tdb->db(), 2, QStringLiteral("INVV2000001"));
        // Lot and cost are not in the set's rows: they come from the product, lot_default into
        // attrib and pro_bprice into sPrice.
        QCOMPARE(stored->at(0).attrib, QStringLiteral("LA"));
        QCOMPARE(stored->at(0).sPrice.toDouble(), 12.5);
        QCOMPARE(stored->at(0).price.toDouble(), 90.0);
        QCOMPARE(stored->at(0).tax.toDouble(), 6.3);
        QCOMPARE(stored->at(0).total.toDouble(), 96.3);
        // 90 for A, 5 x 10 = 50 for B and 20 for C make 160. The VAT is 6.30 + 3.50 and nothing
        // for C, whose rate is 0, so 9.80, and together they are 169.80.
        QCOMPARE(head("total", QStringLiteral("INVV2000001")), 160.0);
        QCOMPARE(head("tax", QStringLiteral("INVV2000001")), 9.8);
        QCOMPARE(head("sum_total", QStringLiteral("INVV2000001")), 169.8);
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The class has Q_OBJECT inside
// a .cpp file, so the moc output has to be included after it, as the next line does.
QTEST_GUILESS_MAIN(TstDocumentLines)
#include "tst_document_lines.moc"
