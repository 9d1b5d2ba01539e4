/*
 * Checks the engine's read side against a small database: the document settings, the product
 * lookup and list, and the lots received for a product. Each test fills the tables it needs with
 * plain SQL, calls one or two engine functions and compares what comes back. The database is
 * rebuilt around each test, so rows written by one never reach the next and the tests can run in
 * any order.
 */
#include "backoffice/engine/documentlists.h"
#include "backoffice/engine/documentsettings.h"
#include "dbsupport.h"

#include <QTest>

using namespace backoffice;

// The settings and lists the document windows read through the engine.
class TstDocumentLists : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDb> tdb;

private slots:
    // A failed check here makes Qt Test skip the test function, so no test runs on a database that
    // did not open.
    void init() {
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
    }
    void cleanup() { tdb.reset(); }

    void settingsGiveEachModeItsPrefix() {
        QVERIFY(tdb->exec("update prismsys set prefix1 = 'DN', prefix2 = 'TX', prefix3 = 'RN', prefix4 = 'RV', "
                          "prefix5 = 'PO', prefix6 = 'P6', prefix7 = 'QT', prefix8 = 'Q8', type_vat = '1', "
                          "skin_rent = '1', prn_top = 2.5"));
        // prefix6 and prefix8 hold P6 and Q8 so that reading them by mistake would show: modes 6
        // and 8 must give PO and QT.
        const std::optional<DocumentSettings> s = ReadDocumentSettings(tdb->db());
        QVERIFY(s);
        // Purchase orders and quotations number both their kinds with one prefix each.
        const QStringList expected{"DN", "TX", "RN", "RV", "PO", "PO", "QT", "QT"};
        for (int mode = 1; mode <= 8; ++mode)
            QCOMPARE(s->modePrefix(mode), expected.at(mode - 1));
        // Modes outside 1 to 8 fall to the nearest end: 0 reads as mode 1, 9 as mode 8.
        QCOMPARE(s->modePrefix(0), QStringLiteral("DN"));
        QCOMPARE(s->modePrefix(9), QStringLiteral("QT"));
        QCOMPARE(s->typeVat, QStringLiteral("1"));
        QCOMPARE(s->skinRent, QStringLiteral("1"));
        QCOMPARE(s->prnTop, 2.5);
    }

    void noSettingsRowIsNoSettings() {
        QVERIFY(tdb->exec("delete from prismsys"));
        QVERIFY(!ReadDocumentSettings(tdb->db()));
    }

    void productLookupTakesAQuotedKeyAsText() {
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_group, pro_bprice, pro_sprice, pro_sp5) values "
                          "('P1', 'O''Hara rice', 'G1', 9.5, 12, 10), ('P2', 'Salt', 'G2', 3, 5, 4)"));
        const std::optional<ReceiptProduct> byName = FindReceiptProduct(tdb->db(), 1, QStringLiteral("O'Hara rice"));
        QVERIFY(byName);
        QCOMPARE(byName->proNo, QStringLiteral("P1"));
        QCOMPARE(byName->buyPrice, Money::parse("9.5").value());
        QCOMPARE(byName->salePrices[4], Money(10));
        // Spliced into the SQL, this key would match every product; bound as text it matches none.
        QVERIFY(!FindReceiptProduct(tdb->db(), 0, QStringLiteral("P1' or '1'='1")));
        const auto byGroup = ProductListRows(tdb->db(), 2);
        QVERIFY(byGroup && byGroup->size() == 2);
        QCOMPARE(byGroup->front()[0], QStringLiteral("P1"));
    }

    void lotsOfAProductComeOnceEachInOrder() {
        QVERIFY(tdb->exec("insert into order1 (inv_no, pro_no, attrib) values ('R1', 'P1', 'L2'), ('R1', 'P1', 'L1'), "
                          "('R2', 'P1', 'L2'), ('R2', 'P2', 'L9')"));
        // L2 arrives on both R1 and R2 but is listed once, and L1 sorts first though inserted
        // later. L9 belongs to P2.
        QCOMPARE(ReceivedLots(tdb->db(), QStringLiteral("P1")).value(), QStringList({"L1", "L2"}));
        // A product without receipts gives an empty list, not a failed read: value() would throw
        // on an empty optional.
        QCOMPARE(ReceivedLots(tdb->db(), QStringLiteral("P3")).value(), QStringList());
    }
};

QTEST_MAIN(TstDocumentLists)
#include "tst_document_lists.moc"
