#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "posfixtures.h"
#include "print/documentsnapshot.h"

#include <QTest>

// Printing a document of the other VAT kind (a reprint of an older bill) chooses the form's layout
// by the document's number, and leaves the shop's own VAT setting, which the sale windows and the
// reports read afterwards, as the settings made it.
class TestPrintVat : public QObject, public PosWindowFixture {
    Q_OBJECT
private slots:
    void init() { QVERIFY(startPosFixture()); }
    void cleanup() {
        stopPosFixture();
        ClearPrintSnapshots();
    }
    void loaderKeepsShopVat_data();
    void loaderKeepsShopVat();
};

void TestPrintVat::loaderKeepsShopVat_data() {
    QTest::addColumn<QString>("shopVat");
    QTest::addColumn<QString>("billNo");
    QTest::addColumn<QString>("printVat");
    QTest::newRow("vat shop, bill without vat") << "1"
                                                << "INVN1000001"
                                                << "0";
    QTest::newRow("vat shop, vat bill") << "1"
                                        << "INVV2000001"
                                        << "1";
    QTest::newRow("shop without vat, vat bill") << "0"
                                                << "INVV2000002"
                                                << "1";
    QTest::newRow("shop without vat, bill without vat") << "0"
                                                        << "INVN1000002"
                                                        << "0";
}

void TestPrintVat::loaderKeepsShopVat() {
    QFETCH(QString, shopVat);
    QFETCH(QString, billNo);
    cglobal::HaveVat = shopVat;
    Tpos_quick *w = openWindow(shopVat == "1" ? 2 : 1);
    DocumentSnapshot bill;
    bill.header.setValue("INV_NO", billNo);
    PublishPrintSnapshot("pos_quick", bill);
    w->LoadPrintSettings();
    QTEST(cglobal::PrintHaveVat, "printVat");
    QCOMPARE(cglobal::HaveVat, shopVat);
}

QTEST_MAIN(TestPrintVat)
#include "tst_print_vat.moc"
