/*
 * Checks that DocumentMode returns the fifth character of a document number unchanged, and an
 * empty string when there is none, with each data row run through a single comparison.
 */
#include "core/documentmode.h"

#include <QTest>

class TestDocumentMode : public QObject {
    Q_OBJECT
private slots:
    void modeIsTheFifthCharacter_data();
    void modeIsTheFifthCharacter();
};

void TestDocumentMode::modeIsTheFifthCharacter_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("mode");
    QTest::newRow("sale without VAT") << "INVN1000123"
                                      << "1";
    QTest::newRow("sale with VAT") << "INVV2000001"
                                   << "2";
    QTest::newRow("receipt with VAT") << "RCVV4999999"
                                      << "4";
    QTest::newRow("quotation") << "QUOT8000010"
                               << "8";
    // Four Thai letters fill the prefix, so the mode is found by counting characters; in UTF-8
    // each of these letters takes three bytes.
    QTest::newRow("Thai prefix") << "ขายส3000001"
                                 << "3";
    QTest::newRow("not a digit, as written") << "ABCDX000001"
                                             << "X";
    QTest::newRow("prefix and mode alone") << "ABCD1"
                                           << "1";
    // Four characters leave nothing at index 4, so the result is empty.
    QTest::newRow("prefix only") << "ABCD"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDocumentMode::modeIsTheFifthCharacter() {
    QFETCH(QString, number);
    QFETCH(QString, mode);
    QCOMPARE(DocumentMode(number), mode);
}

QTEST_GUILESS_MAIN(TestDocumentMode)
#include "tst_documentmode.moc"
