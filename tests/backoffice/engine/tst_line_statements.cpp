// Document and receipt lines written through a window's prepared statements give the same rows and
// totals as lines whose statements are prepared for each run, and what is checked inside a line's write
// frame (the document still there, a lot not received twice) is still checked on every line.

#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/receiptline.h"
#include "core/cglobal.h"
#include "core/statementcache.h"
#include "dbsupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace backoffice;

namespace {

// The one document number shared by the header, the sale lines and the receipt lines, so that each
// line finds its header.
const QString kNumber = QStringLiteral("DOCN1000001");

// Inserts the header that lines are written under: order0 for modes 3 and up, invoice below that.
// The totals start at zero, so whatever they hold later came from the line writes.
bool header(const TestDb &t, int mode) {
    const QString table = mode >= 3 ? QStringLiteral("order0") : QStringLiteral("invoice");
    return t.exec(QStringLiteral("insert into %1 (inv_no, cust_no, inv_date, total, discount, tax, sum_total)"
                                 " values (?, 'C01', '10/01/2026', 0, 0, 0, 0)")
                      .arg(table),
                  {kNumber});
}

// Products P1 to P3 with stock for every line the tests sell: a sale line is weighed against its lot.
bool stock(const TestDb &t) {
    // The numbers must match the P1 to P3 that documentLine builds from its index.
    return t.exec(QStringLiteral("insert into product (pro_no, pro_name, cut_stock, pro_total) values"
                                 " ('P1', 'a', '1', 100), ('P2', 'b', '1', 100), ('P3', 'c', '1', 100)"));
}

// Builds a sale line whose values differ by index, so that mixed-up rows or bindings show in the
// comparison. For i = 2 it is product P2, quantity 3, price 23.5 and discount 5; the other lines
// have no discount. autoId is left alone, as for a new line.
DocumentLine documentLine(int i) {
    DocumentLine l;
    l.invNo = kNumber;
    l.ofNo = QStringLiteral("000");
    l.proNo = QStringLiteral("P%1").arg(i);
    l.proName = QStringLiteral("สินค้า %1").arg(i);
    l.proQty = Money(i + 1);
    l.unitPrice = Money::fromDouble(10.25 * i + 3);
    l.discount = Money(i == 2 ? 5 : 0);
    l.taxRate = Money(7);
    l.stkPost = Money(1);
    l.cutStock = QStringLiteral("1");
    return l;
}

// Builds a receipt line to add; a null cache means statements are prepared for each run. For i = 2
// it is product P2, lot LOT2, quantity 4 and price 15.25. Calling it again with the same i repeats
// both product and lot, which the duplicate lot test relies on.
ReceiptLineSave receiptLine(int i, int mode, StatementCache *cache) {
    ReceiptLineSave s;
    s.mode = mode;
    s.typeVat = QStringLiteral("0");
    s.cache = cache;
    s.line.invNo = kNumber;
    s.line.proNo = QStringLiteral("P%1").arg(i);
    s.line.proName = QStringLiteral("สินค้า %1").arg(i);
    s.line.attrib = QStringLiteral("LOT%1").arg(i);
    s.line.qty = Money(i + 2);
    s.line.unitPrice = Money::fromDouble(7.125 * i + 1);
    s.line.salePrices = {Money(20), Money(19), Money(18), Money(17), Money(16)};
    s.line.taxRate = Money(7);
    s.line.stkPost = ReceiptStockPost;
    s.lotDefault = s.line.attrib;
    return s;
}

// Every row of a table, every column, in row order.
QStringList rowsOf(const TestDb &t, const QString &table) {
    QSqlQuery q(t.db());
    QStringList rows;
    // A marker row keeps a failed read apart from an empty table.
    if (!Exec(q, QStringLiteral("select * from %1 order by rowid").arg(table)))
        return {QStringLiteral("<read failed>")};
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.record().count(); ++c)
            values << q.value(c).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// Three lines added, the second changed, the first deleted: the line table, the header and the products.
QStringList writeDocument(int mode, bool cached) {
    // Both runs of a comparison happen in one process, so each starts from reset globals and its
    // own new database.
    cglobal::ResetGlobals();
    TestDb t;
    if (!t.ok() || !header(t, mode))
        return {QStringLiteral("<no file>")};
    // Declared after the database so that it is destroyed first, while the connection its
    // statements belong to still exists. It is built in both runs; only the pointer handed on
    // decides whether it is used.
    StatementCache cache(t.db());
    StatementCache *used = cached ? &cache : nullptr;
    QStringList outcome;
    std::vector<qint64> ids;
    if (mode >= 3) {
        for (int i = 1; i <= 3; ++i) {
            const ReceiptLineResult r = SaveReceiptLine(t.db(), receiptLine(i, mode, used));
            outcome << QString::number(int(r.status));
            // The row ids are kept because the later change and delete address their lines by id.
            ids.push_back(r.line.autoId);
        }
        // The change keeps its own product and lot, P2 and LOT2. With adding off and the id of the
        // second line set, this must not count as receiving the lot twice.
        ReceiptLineSave change = receiptLine(2, mode, used);
        change.adding = false;
        change.line.autoId = int(ids[1]);
        change.line.qty = Money(9);
        outcome << QString::number(int(SaveReceiptLine(t.db(), change).status));
        // The quantity 3 is that of the first receipt line, 1 + 2.
        outcome << QString::number(int(DeleteReceiptLine(t.db(), ScreenLanguage::Thai, mode, QStringLiteral("0"),
                                                         kNumber, int(ids[0]), Money(3), used)
                                           .status));
        // The five statuses come first, three adds, one change and one delete, because the caller
        // checks them by position before comparing the rows.
        return outcome + rowsOf(t, QStringLiteral("order1")) + rowsOf(t, QStringLiteral("order0")) +
               rowsOf(t, QStringLiteral("product"));
    }
    // Only sale lines need products beforehand; the receipt branch has already returned.
    if (!stock(t))
        return {QStringLiteral("<no products>")};
    // Sale lines get the cache through the rules, where receipt lines carry it themselves, so one
    // rules object serves all the writes below.
    const DocumentRules rules = SalesDocumentRules(mode, QStringLiteral("0"), used);
    for (int i = 1; i <= 3; ++i) {
        const LineWriteResult r = SaveDocumentLine(t.db(), rules, documentLine(i), Money(2), Money(1));
        outcome << QString::number(int(r.status));
        ids.push_back(r.autoId);
    }
    DocumentLine change = documentLine(2);
    // The id of the second line turns this save into a change of that row, from quantity 3 to 9.
    change.autoId = ids[1];
    change.proQty = Money(9);
    outcome << QString::number(int(SaveDocumentLine(t.db(), rules, change, Money(2), Money(1)).status));
    outcome << QString::number(int(DeleteDocumentLine(t.db(), rules, kNumber, ids[0], Money(2), Money(1)).status));
    return outcome + rowsOf(t, QStringLiteral("invoice1")) + rowsOf(t, QStringLiteral("invoice"));
}

} // namespace

class TestLineStatements : public QObject {
    Q_OBJECT
private slots:
    void sameRowsAsWithoutPreparedStatements_data();
    void sameRowsAsWithoutPreparedStatements();
    void documentDeletedElsewhereBetweenLines();
    void lotReceivedTwiceRefusedOnTheNextLine();
    void lotSoldOutRefusedOnTheNextLine();
};

// Two sale modes and two receipt modes, so that both branches of writeDocument are compared.
void TestLineStatements::sameRowsAsWithoutPreparedStatements_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("delivery note") << 1;
    QTest::newRow("tax invoice") << 2;
    QTest::newRow("goods receipt") << 3;
    QTest::newRow("goods receipt with VAT") << 4;
}

void TestLineStatements::sameRowsAsWithoutPreparedStatements() {
    QFETCH(int, mode);
    const QStringList plain = writeDocument(mode, false);
    // Without this check two runs that failed in the same way would compare equal.
    QCOMPARE(plain.mid(0, 5), QStringList(5, QStringLiteral("0"))); // every write went through
    QCOMPARE(writeDocument(mode, true), plain);
}

void TestLineStatements::documentDeletedElsewhereBetweenLines() {
    TestDb t;
    QVERIFY(t.ok());
    QVERIFY(header(t, 1));
    QVERIFY(stock(t));
    StatementCache cache(t.db());
    const DocumentRules rules = SalesDocumentRules(1, QStringLiteral("0"), &cache);
    QCOMPARE(SaveDocumentLine(t.db(), rules, documentLine(1), Money(), Money()).status, LineWriteStatus::Written);
    // The header goes after the first save has already used the cache, so the second save can only
    // notice by looking for the document again.
    QVERIFY(t.exec("delete from invoice where inv_no = ?", {kNumber}));
    QCOMPARE(SaveDocumentLine(t.db(), rules, documentLine(2), Money(), Money()).status, LineWriteStatus::NoDocument);
    // Only the line written before the header was deleted remains; the refused one left no row.
    QCOMPARE(t.value("select count(*) from invoice1").toInt(), 1);
}

void TestLineStatements::lotReceivedTwiceRefusedOnTheNextLine() {
    TestDb t;
    QVERIFY(t.ok());
    QVERIFY(header(t, 3));
    StatementCache cache(t.db());
    QCOMPARE(SaveReceiptLine(t.db(), receiptLine(1, 3, &cache)).status, ReceiptWrite::Written);
    QCOMPARE(SaveReceiptLine(t.db(), receiptLine(2, 3, &cache)).status, ReceiptWrite::Written);
    // Product P1 with LOT1 again, on the same document. The line between them, with another
    // product and lot, went through, so it is the repeat that is refused.
    QCOMPARE(SaveReceiptLine(t.db(), receiptLine(1, 3, &cache)).status, ReceiptWrite::DuplicateLot);
    QCOMPARE(t.value("select count(*) from order1").toInt(), 2);
}

// The lot's balance is read afresh inside every line's frame, also through prepared statements: the
// line that would take it below zero is refused.
void TestLineStatements::lotSoldOutRefusedOnTheNextLine() {
    TestDb t;
    QVERIFY(t.ok());
    QVERIFY(header(t, 1));
    // Inserted here instead of through stock(), whose 100 units would never run out in this test.
    QVERIFY(t.exec("insert into product (pro_no, pro_name, cut_stock, pro_total) values ('P1', 'a', '1', 3)"));
    StatementCache cache(t.db());
    // The language is set because the refusal message is compared word for word below.
    const DocumentRules rules = SalesDocumentRules(1, QStringLiteral("0"), &cache, ScreenLanguage::English);
    DocumentLine l = documentLine(1); // 2 units
    l.attrib = QStringLiteral("L1");
    QCOMPARE(SaveDocumentLine(t.db(), rules, l, Money(), Money()).status, LineWriteStatus::Written);
    // The first save left 3 - 2 = 1 unit, so another 2 would take the balance to -1.
    const LineWriteResult r = SaveDocumentLine(t.db(), rules, l, Money(), Money());
    QCOMPARE(r.status, LineWriteStatus::Refused);
    QCOMPARE(r.message, QStringLiteral("Quantity not enough..."));
    // One unit takes the balance to exactly zero, which is still allowed. It also shows that a
    // refusal leaves the cached statements usable for the next line.
    l.proQty = Money(1);
    QCOMPARE(SaveDocumentLine(t.db(), rules, l, Money(), Money()).status, LineWriteStatus::Written);
    // 2 + 1 units: the refused line added nothing.
    QCOMPARE(t.value("select sum(pro_qty) from invoice1").toDouble(), 3.0);
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLineStatements)
#include "tst_line_statements.moc"
