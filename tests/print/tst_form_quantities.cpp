/*
 * Lays out letter, half-page, goods receipt and till roll forms from documents with weighed
 * quantities, then reads the placed texts back as numbers and redoes the sums. One test prints a
 * fixed document and also exports it to PDF; the other stores lines through the till engine or the
 * sales document code, loads the result as a snapshot and prints that. Data reaches the forms
 * through the cglobal variables and the published snapshots, so both have to be set before a form
 * is laid out. Texts are looked up by element name, and the same name can mean a different column
 * on another form.
 */
#include "backoffice/engine/documentlines.h"
#include "core/cglobal.h"
#include "core/lang.h"
#include "dbsupport.h"
#include "pdftools.h"
#include "pos/engine/salebill.h"
#include "pos/engine/saleline.h"
#include "print/cprnDO3.h"
#include "print/cprnDO4s.h"
#include "print/cprnDO8.h"
#include "print/cprnIN8.h"
#include "printfixtures.h"

#include <QTest>

// A weighed line on paper: every form that prints a document's lines prints the quantity with the
// decimals it holds, so that quantity times unit price gives the line's amount as printed beside them;
// and the lines as printed add up to the document's totals as printed, in every VAT mode.

namespace {

using printtest::record;

struct StoredLine {
    // price is the amount of the whole line, not a price per unit; that one is unitPrice.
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
    // The header agrees with Lines: 162.5225 + 69.2825 + 259 + 0.0648 + 159876.5301 = 160367.3999,
    // 7 % of that is 11225.72 after rounding, and both together give 171593.12. A change to Lines
    // has to be carried into these figures by hand.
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
                                                 // The discount stays 0 on each line, because the
                                                 // test expects quantity times unit price to give the
                                                 // amount with nothing taken off.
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

// Gives one text per printed row, in the order the page returns them. The callers pair columns by
// index, so row i of one element belongs to row i of another.
QStringList textsOf(const PreparedPage &page, const char *name) {
    QStringList texts;
    for (const PlacedElement *e : page.find(QString::fromLatin1(name)))
        texts << e->text;
    return texts;
}

// Takes its text by value because remove() changes it. The thousands separators go first, so
// "1,234.5678" is read as 1234.5678; a text that does not parse becomes Money::invalid() instead
// of stopping the test here.
Money printedNumber(QString text) {
    return Money::parse(text.remove(QLatin1Char(','))).value_or(Money::invalid());
}

} // namespace

// QTest runs init and cleanup around each data row, and a test slot gets its rows from the slot of
// the same name ending in _data.
class TestFormQuantities : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void weighedLinesMultiplyOut_data();
    void weighedLinesMultiplyOut();
    void linesAddUpAsPrinted_data();
    void linesAddUpAsPrinted();

private:
    // Holds the exported PDFs, one per data row, and removes them when the test object is
    // destroyed.
    QTemporaryDir dir_;
};

void TestFormQuantities::init() {
    ResetPrintState();
    SetSalesDocumentPrintState();
    // Assigned after the two calls above, so these values stand whatever the calls have set.
    cglobal::PrintHaveVat = "1";
    cglobal::BillKind = 1;
    cglobal::PrintFgSn = "0";
    // The same document goes out under two names: the letter and half-page forms print from
    // "mobile", the goods receipt from "instock".
    PublishPrintSnapshot("mobile", weighedDocument());
    PublishPrintSnapshot("instock", weighedDocument());
}

void TestFormQuantities::cleanup() {
    // Also runs after a row that failed, where the test function returned early and left its
    // snapshot published.
    ClearPrintSnapshots();
}

void TestFormQuantities::weighedLinesMultiplyOut_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("quantities");
    // The languages differ only for the whole quantity: 2 prints as 2.00 in Thai and English and
    // as 2 in Lao. The weighed quantities keep the decimals they hold in all three.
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
    // Both languages are set, and before the forms are created, so that screen and bill language
    // cannot disagree about the number format.
    cglobal::Language = cglobal::BillLanguage = ScreenLanguage(language);
    TfprnDO8 letter;
    TfprnDO4s half;
    TprnIN8 receipt;
    // The goods receipt is the default, so a form name that matches neither branch below prints as
    // one. The pointer refers to a member of a local form and is used again for the PDF export, so
    // the three forms have to live until the end of the function.
    BandedReport *report = &receipt.RLReport1;
    // quantity, unit price, amount
    const char *names[3] = {"RLDBText3", "RLDBText6", "RLDBText5"};
    if (form == QLatin1String("letter")) {
        report = &letter.RLReport1;
        letter.Prepare();
    } else if (form == QLatin1String("half-page")) {
        report = &half.RLReport1;
        half.Prepare();
        // The half-page form keeps quantity and unit price in other elements; its amount is in
        // RLDBText5 like that of the other two.
        names[0] = "RLDBText11";
        names[1] = "RLDBText12";
    }
    const PreparedReport layout = report->prepare();
    // Everything after this reads pages[0] alone, so a second page would hide lines from the
    // checks.
    QCOMPARE(layout.pageCount(), 1);
    const PreparedPage &page = layout.pages[0];
    const QStringList qty = textsOf(page, names[0]), unitPrice = textsOf(page, names[1]),
                      amount = textsOf(page, names[2]);
    QCOMPARE(qty, quantities);
    // Equal sizes keep the indexing in the loop below within all three lists.
    QCOMPARE(unitPrice.size(), qty.size());
    QCOMPARE(amount.size(), qty.size());
    for (int i = 0; i < qty.size(); ++i) {
        // Works from the printed texts, not the stored values: 1.255 x 129.5 = 162.5225, which
        // rounds to the printed 162.52. Had the quantity been printed as 1.26, the product would
        // be 163.17 and the row would fail.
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
    // PdfWords counts pages from 1, while layout.pages counts from 0.
    for (const PdfWord &w : PdfWords(path, 1))
        words << w.text;
    for (const QString &q : quantities + QStringList{QStringLiteral("162.52")})
        QVERIFY2(words.contains(q), qPrintable(q + QStringLiteral(" not in ") + words.join(QLatin1Char(' '))));
}

void TestFormQuantities::linesAddUpAsPrinted_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("printed"); // before VAT, VAT, total of the one line of 1 x 10.05 less 10 %
    // The example line is 10.05 less 10 % = 9.045, rounded to 9.05. With VAT on top, 7 % of 9.05
    // is 0.63 and the total 9.68; with VAT in the prices, 9.05 x 7 / 107 = 0.59 is taken out of it
    // and 8.46 remains.
    const struct {
        const char *name;
        int mode;
        const char *typeVat;
        const char *printed;
    } kinds[] = {{"no VAT", 1, "0", "9.05 0.00 9.05"},
                 {"VAT on top", 2, "0", "9.05 0.63 9.68"},
                 {"VAT in the prices", 2, "1", "8.46 0.59 9.05"}};
    // The test compares these names literally, and one that matches no branch there is laid out as
    // the roll.
    for (const char *form : {"letter", "half-page", "roll from the till"})
        for (const auto &k : kinds)
            QTest::addRow("%s, %s", form, k.name) << QString::fromLatin1(form) << k.mode
                                                  << QString::fromLatin1(k.typeVat) << QString::fromLatin1(k.printed);
}

// A bill of the till (one percent on all its lines, F4) or a sales document of weighed lines and lines whose
// net ends in half a satang, stored by the sale engines and printed from what they stored: the lines' amounts
// as printed add up to the printed total, and the amount before VAT and the VAT as printed to the grand total.
void TestFormQuantities::linesAddUpAsPrinted() {
    QFETCH(QString, form);
    QFETCH(int, mode);
    QFETCH(QString, typeVat);
    QFETCH(QString, printed);
    TestDb db;
    QVERIFY(db.ok());
    // The fifth sign of a document number is its kind, 1 without VAT and 2 with it, so the number
    // has to follow the mode.
    const QString number = mode == 1 ? QStringLiteral("INVN1000001") : QStringLiteral("INVV2000001");
    // The header starts with zero amounts. The tax and totals checked later are read from this
    // row, so they can only come from the code that stores the lines.
    QVERIFY(db.exec(QStringLiteral("insert into invoice (inv_no, of_no, cust_no, cust_name, inv_date, inv_time, "
                                   "tax_rate, total, discount, after_discount, tax, sum_total) values "
                                   "(?, '000', 'C01', 'ร้านทอง', '05/03/2024', '10:11:12', 7, 0, 0, 0, 0, 0)"),
                    {number}));
    // SOAP is there twice to show rounding per line: each nets 9.045 and prints as 9.05, together
    // 18.10, while adding the unrounded nets would give 18.09. The values are texts because both
    // ways of storing take what a user typed.
    const struct {
        const char *code, *qty, *price;
    } sold[] = {{"SOAP", "1", "10.05"},
                {"RICE", "0.125", "35.50"},
                {"PORK", "1.255", "129.50"},
                {"BEEF", "0.25", "277.13"},
                {"SOAP", "1", "10.05"}};
    const bool till = form == QLatin1String("roll from the till");
    // Only the first line: the one line of the example; then the whole bill.
    for (const int count : {1, int(std::size(sold))}) {
        // The second pass reuses the same document number, so the line of the first pass has to go
        // or it would be counted again.
        QVERIFY(db.exec(QStringLiteral("delete from invoice1")));
        QVERIFY(db.exec(QStringLiteral("delete from product")));
        if (till) {
            // "insert or ignore" lets the repeated SOAP through without a second product. All five
            // price columns hold the same price, so the price level chosen makes no difference to
            // the line.
            for (int i = 0; i < count; ++i)
                db.exec(QStringLiteral("insert or ignore into product (pro_no, pro_name, pro_unit, lot_default, "
                                       "cut_stock, type_price, tax_rate, pro_sprice, pro_sp2, pro_sp3, pro_sp4, "
                                       "pro_sp5) values (?, ?, 'kg', '', '0', '0', 7, ?, ?, ?, ?, ?)"),
                        {QString::fromLatin1(sold[i].code), QString::fromLatin1(sold[i].code),
                         QString::fromLatin1(sold[i].price).toDouble(), QString::fromLatin1(sold[i].price).toDouble(),
                         QString::fromLatin1(sold[i].price).toDouble(), QString::fromLatin1(sold[i].price).toDouble(),
                         QString::fromLatin1(sold[i].price).toDouble()});
            QVERIFY(db.exec(QStringLiteral("update scale set scale1 = 0")));
            ScriptedPrompter prompter;
            SaleLineEngine engine(db.db(), ScreenLanguage::Thai);
            engine.setSettings(mode, typeVat, ReadLevelThresholds(db.db()));
            engine.openBill(number, QStringLiteral("A"));
            for (int i = 0; i < count; ++i) {
                const auto p = FindSaleProduct(db.db(), QString::fromLatin1(sold[i].code));
                QVERIFY(p);
                QCOMPARE(engine.addSaleLine(*p, QString::fromLatin1(sold[i].qty), QStringLiteral("0"),
                                            QStringLiteral("S01"), QStringLiteral("Somchai")),
                         SaleLineEngine::Outcome::Done);
            }
            // Applied once all the lines are in the bill, so that it reaches each of them. The
            // sales document branch gives the same 10 on every line instead.
            QCOMPARE(
                engine.applyPercentDiscountAll(QStringLiteral("10"), QStringLiteral("S01"), QStringLiteral("Somchai")),
                SaleLineEngine::Outcome::Done);
        } else {
            const backoffice::DocumentRules rules = backoffice::SalesDocumentRules(mode, typeVat);
            for (int i = 0; i < count; ++i) {
                backoffice::DocumentLine l;
                l.invNo = number;
                l.ofNo = QStringLiteral("000");
                l.custNo = QStringLiteral("C01");
                l.proNo = QString::fromLatin1(sold[i].code);
                l.proName = l.proNo;
                l.proUnit = QStringLiteral("kg");
                // The typed texts and the parsed numbers are both filled in from the same entry
                // and have to agree. The parse results are dereferenced directly, so entries in
                // sold must be readable as numbers.
                l.typedQty = QString::fromLatin1(sold[i].qty);
                l.typedUnitPrice = QString::fromLatin1(sold[i].price);
                l.proQty = *Money::parse(l.typedQty);
                l.unitPrice = *Money::parse(l.typedUnitPrice);
                l.discount = Money(10);
                l.taxRate = Money(7);
                l.stkPost = Money(1);
                l.cutStock = QStringLiteral("0");
                QCOMPARE(int(backoffice::SaveDocumentLine(db.db(), rules, l, Money(), Money()).status),
                         int(backoffice::LineWriteStatus::Written));
            }
        }
        DocumentSnapshot document;
        QVERIFY(
            LoadDocumentSnapshot(db.db(), QStringLiteral("invoice"), QStringLiteral("invoice1"), number, &document));
        // Published as the windows publish it.
        document.setDisplayMask({QStringLiteral("PRICE"), QStringLiteral("UNIT_PRICE"), QStringLiteral("DISCOUNT"),
                                 QStringLiteral("SUM_TOTAL")},
                                QStringLiteral("#,##0.00"));
        // PrintCaller is also the name the snapshot is published under just below; the two have to
        // match for the form to find its document.
        cglobal::PrintCaller = till ? QStringLiteral("pos_quick") : QStringLiteral("mobile");
        cglobal::PrintHaveVat = mode == 2 ? QStringLiteral("1") : QStringLiteral("0");
        PublishPrintSnapshot(cglobal::PrintCaller, document);
        TfprnDO8 letter;
        TfprnDO4s half;
        TfprnDO3 roll;
        BandedReport *report = &roll.RLReport1;
        // Element names change meaning between forms: RLDBText11 is the grand total on the roll,
        // the amount before VAT on the letter and a quantity on the half-page form. The two VAT
        // names stay null for the roll, which skips those checks.
        const char *amountName = "RLDBText3", *beforeVat = nullptr, *vat = nullptr, *grand = "RLDBText11";
        if (form == QLatin1String("letter")) {
            letter.Prepare();
            report = &letter.RLReport1;
            amountName = "RLDBText5";
            beforeVat = "RLDBText11";
            vat = "RLDBText12";
            grand = "RLDBText13";
        } else if (form == QLatin1String("half-page")) {
            half.Prepare();
            report = &half.RLReport1;
            amountName = "RLDBText5";
            beforeVat = "RLDBText17";
            vat = "RLDBText16";
            grand = "RLDBText13";
        }
        const PreparedReport layout = report->prepare();
        QCOMPARE(layout.pageCount(), 1);
        const PreparedPage &page = layout.pages[0];
        Money lines;
        for (const QString &t : textsOf(page, amountName))
            lines += printedNumber(t);
        // A missing line, or the two SOAP lines merged into one, fails here even where the sums
        // would still agree.
        QCOMPARE(textsOf(page, amountName).size(), count);
        const Money grandTotal = printedNumber(printtest::text(page, grand));
        // Taken from the database because the roll has no VAT element to read here, yet its total
        // still has to be checked with VAT on top.
        const Money storedTax =
            Money::fromVariant(db.value(QStringLiteral("select tax from invoice where inv_no = ?"), {number}));
        QVERIFY2(grandTotal.isValid(), qPrintable(printtest::text(page, grand)));
        // Only in this case is the tax missing from the line amounts: 9.05 + 0.63 = 9.68. In the
        // other two the lines alone make the total, 9.05.
        const bool vatOnTop = mode == 2 && typeVat == QLatin1String("0");
        // The lines print their amounts, with the VAT when the prices hold it.
        QCOMPARE(vatOnTop ? lines + storedTax : lines, grandTotal);
        if (beforeVat) {
            const Money before = printedNumber(printtest::text(page, beforeVat)),
                        printedVat = printedNumber(printtest::text(page, vat));
            QCOMPARE(before + printedVat, grandTotal);
            QCOMPARE(printedVat, storedTax);
            // The expected texts were worked out for the single example line, so the full bill is
            // held only to the sums above.
            if (count == 1)
                QCOMPARE(QStringList({printtest::text(page, beforeVat), printtest::text(page, vat),
                                      printtest::text(page, grand)})
                             .join(QLatin1Char(' ')),
                         printed);
        }
        // Leaves nothing published, so the next pass can print only the document it publishes
        // itself.
        ClearPrintSnapshots();
    }
}

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the declaration.
QTEST_MAIN(TestFormQuantities)
#include "tst_form_quantities.moc"
