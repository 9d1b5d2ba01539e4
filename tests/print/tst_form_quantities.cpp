#include "core/cglobal.h"
#include "core/lang.h"
#include "pdftools.h"
#include "print/cprnDO4s.h"
#include "print/cprnDO8.h"
#include "print/cprnIN8.h"
#include "printfixtures.h"

#include <QTest>

// A weighed line on paper: every form that prints a document's lines prints the quantity with the
// decimals it holds, so that quantity times unit price gives the line's amount as printed beside them.

namespace {

using printtest::record;

struct StoredLine {
    double qty, unitPrice, price;
};

// Lines as a goods receipt stores them: the amount is the quantity times the price, kept to four decimals
// (a sales document's is brought to satang, which any of these forms prints the same).
const StoredLine Lines[] = {{1.255, 129.5, 162.5225},
                            {0.535, 129.5, 69.2825},
                            {2.0, 129.5, 259.0},
                            {0.0005, 129.5, 0.0648},
                            {1234.5678, 129.5, 159876.5301}};

// The document with every number published with the amounts' mask: the form alone decides how a quantity
// prints.
DocumentSnapshot weighedDocument() {
    const SnapshotRecord header = record({{"INV_NO", "INVV2000001"},
                                          {"INV_DATE", "05/03/2024"},
                                          {"CUST_NO", "C0042"},
                                          {"TOTAL", 160367.3999},
                                          {"DISCOUNT", 0.0},
                                          {"AFTER_DISCOUNT", 160367.3999},
                                          {"TAX_RATE", 7.0},
                                          {"TAX", 11225.72},
                                          {"SUM_TOTAL", 171593.12}});
    DocumentSnapshot s = printtest::document(header, int(std::size(Lines)),
                                             [](int i) {
                                                 return record({{"PRO_NO", printtest::lineCode("W", i)},
                                                                {"PRO_NAME", "Pork"},
                                                                {"PRO_QTY", Lines[i].qty},
                                                                {"PRO_UNIT", "kg"},
                                                                {"UNIT_PRICE", Lines[i].unitPrice},
                                                                {"DISCOUNT", 0.0},
                                                                {"PRICE", Lines[i].price}});
                                             },
                                             {"PRO_QTY", "PRICE", "UNIT_PRICE", "DISCOUNT", "SUM_TOTAL"});
    return s;
}

QStringList textsOf(const PreparedPage &page, const char *name) {
    QStringList texts;
    for (const PlacedElement *e : page.find(QString::fromLatin1(name)))
        texts << e->text;
    return texts;
}

Money printedNumber(QString text) {
    return Money::parse(text.remove(QLatin1Char(','))).value_or(Money::invalid());
}

} // namespace

class TestFormQuantities : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void weighedLinesMultiplyOut_data();
    void weighedLinesMultiplyOut();

private:
    QTemporaryDir dir_;
};

void TestFormQuantities::init() {
    ResetPrintState();
    SetSalesDocumentPrintState();
    cglobal::PrintHaveVat = "1";
    cglobal::BillKind = 1;
    cglobal::PrintFgSn = "0";
    PublishPrintSnapshot("mobile", weighedDocument());
    PublishPrintSnapshot("instock", weighedDocument());
}

void TestFormQuantities::cleanup() {
    ClearPrintSnapshots();
}

void TestFormQuantities::weighedLinesMultiplyOut_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("quantities");
    const QStringList fixed{"1.255", "0.535", "2.00", "0.0005", "1,234.5678"};
    const QStringList lao{"1.255", "0.535", "2", "0.0005", "1,234.5678"};
    for (const char *form : {"letter", "half-page", "goods receipt"}) {
        QTest::addRow("%s, th", form) << form << int(ScreenLanguage::Thai) << fixed;
        QTest::addRow("%s, en", form) << form << int(ScreenLanguage::English) << fixed;
        QTest::addRow("%s, lo", form) << form << int(ScreenLanguage::Lao) << lao;
    }
}

void TestFormQuantities::weighedLinesMultiplyOut() {
    QFETCH(QString, form);
    QFETCH(int, language);
    QFETCH(QStringList, quantities);
    cglobal::Language = cglobal::BillLanguage = ScreenLanguage(language);
    TfprnDO8 letter;
    TfprnDO4s half;
    TprnIN8 receipt;
    BandedReport *report = &receipt.RLReport1;
    // quantity, unit price, amount
    const char *names[3] = {"RLDBText3", "RLDBText6", "RLDBText5"};
    if (form == QLatin1String("letter")) {
        report = &letter.RLReport1;
        letter.Prepare();
    } else if (form == QLatin1String("half-page")) {
        report = &half.RLReport1;
        half.Prepare();
        names[0] = "RLDBText11";
        names[1] = "RLDBText12";
    }
    const PreparedReport layout = report->prepare();
    QCOMPARE(layout.pageCount(), 1);
    const PreparedPage &page = layout.pages[0];
    const QStringList qty = textsOf(page, names[0]), unitPrice = textsOf(page, names[1]),
                      amount = textsOf(page, names[2]);
    QCOMPARE(qty, quantities);
    QCOMPARE(unitPrice.size(), qty.size());
    QCOMPARE(amount.size(), qty.size());
    for (int i = 0; i < qty.size(); ++i) {
        const Money product = (printedNumber(qty[i]) * printedNumber(unitPrice[i])).round2();
        QVERIFY2(product == printedNumber(amount[i]),
                 qPrintable(qty[i] + QStringLiteral(" x ") + unitPrice[i] + QStringLiteral(" = ") + amount[i]));
    }
    QVERIFY(amount.contains(QStringLiteral("162.52")));

    // What the PDF holds is what was laid out: each quantity a word of its own, whole.
    const QString path = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QString error;
    QVERIFY2(ExportReportPdf(*report, path, &error), qPrintable(error));
    QStringList words;
    for (const PdfWord &w : PdfWords(path, 1))
        words << w.text;
    for (const QString &q : quantities + QStringList{QStringLiteral("162.52")})
        QVERIFY2(words.contains(q), qPrintable(q + QStringLiteral(" not in ") + words.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestFormQuantities)
#include "tst_form_quantities.moc"
