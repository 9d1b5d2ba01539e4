/*
 * Renders the half-page sales form and the goods receipt from published document snapshots, then
 * checks the prepared pages and the exported PDF. A snapshot is published under a channel name,
 * "mobile" for the sales form and "instock" for the receipt, while language, kind of bill and the
 * print switches come from cglobal. init() resets those globals, publishes a three-line document
 * and only then builds the form. A test then changes globals or publishes another snapshot and
 * calls prepare() again, so the form has to take up the new state on every preparation. Positions
 * on a prepared page are in design pixels and those of PDF words in points, 0.75 point to the
 * pixel.
 */
#include "core/cglobal.h"
#include "core/cutil.h"
#include "pdftools.h"
#include "print/cprnDO4s.h"
#include "print/cprnIN8.h"
#include "print/formsupport.h"
#include "printfixtures.h"

#include <QSet>
#include <QTest>

namespace {

using printtest::shown;
using printtest::text;

// Builds a sales document with fixed header amounts and as many equal lines as asked for. The
// header does not follow the lines: three lines of 500 come to 1500 while TOTAL stays 2000, so a
// test can change the line count and still expect the same totals.
DocumentSnapshot document(const QString &no, int lines, const QString &attrib2 = QString()) {
    using printtest::record;
    // The amounts agree with each other: 2000 less 5 percent is 1900, 7 percent of that is 133,
    // and together they make 2033.
    const SnapshotRecord header = record({{"INV_NO", no},
                                          {"INV_DATE", "05/03/2024"},
                                          {"CUST_NO", "S0007"},
                                          {"CUST_NAME", "Mekong Supply"},
                                          {"TOTAL", 2000.0},
                                          {"DISCOUNT", 5.0},
                                          {"AFTER_DISCOUNT", 1900.0},
                                          {"TAX", 133.0},
                                          {"SUM_TOTAL", 2033.0}});
    // The closing list names the number fields that carry a display format; plainDocument() passes
    // an empty one to leave the format to the form. The lambda holds attrib2 by reference, so it
    // must not be called after this function has returned.
    return printtest::document(header, lines,
                               [&attrib2](int i) {
                                   // i counts from zero: the first line is G001, "Goods 1", and
                                   // the last of 18 lines is G018. Each line is 4 x 125 = 500.
                                   return record({{"PRO_NO", printtest::lineCode("G", i)},
                                                  {"PRO_NAME", QStringLiteral("Goods %1 ນ້ຳດື່ມ").arg(i + 1)},
                                                  {"PRO_QTY", 4.0},
                                                  {"PRO_UNIT", "box"},
                                                  {"UNIT_PRICE", 125.0},
                                                  {"DISCOUNT", 0.0},
                                                  {"PRICE", 500.0},
                                                  {"ATTRIB2", attrib2}});
                               },
                               {"PRO_QTY", "UNIT_PRICE", "PRICE", "AFTER_DISCOUNT", "TAX", "SUM_TOTAL"});
}

// A document as the till and the back office store it, nothing saying how its numbers show.
DocumentSnapshot plainDocument(const QVariant &afterDiscount, double tax) {
    using printtest::record;
    // SUM_TOTAL does not follow from the other amounts, so 5,029.00 on paper can only be the
    // stored field. afterDiscount may be an invalid QVariant, which stands for a document that
    // stores no amount after discount.
    const SnapshotRecord header = record({{"INV_NO", "INV11000061"},
                                          {"TOTAL", 500.0},
                                          {"DISCOUNT", 42.6},
                                          {"AFTER_DISCOUNT", afterDiscount},
                                          {"TAX", tax},
                                          {"SUM_TOTAL", 5029.0}});
    return printtest::document(header, 3,
                               [](int i) {
                                   // Every line has the same numbers, 2 x 1250.5 = 2501, so a test
                                   // may look at whichever line it finds first.
                                   return record({{"PRO_NO", printtest::lineCode("M", i)},
                                                  {"PRO_NAME", QStringLiteral("นมสด UHT รสจืด %1").arg(i + 1)},
                                                  {"PRO_QTY", 2.0},
                                                  {"UNIT_PRICE", 1250.5},
                                                  {"PRICE", 2501.0}});
                               },
                               {});
}

// Keeps the order and the duplicates of the words, so the joined list in a failure message reads
// as the page does.
QStringList wordTexts(const QList<PdfWord> &words) {
    QStringList texts;
    for (const PdfWord &w : words)
        texts << w.text;
    return texts;
}

} // namespace

// QObject has to stay the first base class, as moc requires; form_ comes from the fixture. Qt Test
// runs init() and cleanup() around every test function, and around every data row where a function
// has a _data partner.
class TestHalfPageForms : public QObject, public PrintFormFixture<TfprnDO4s> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titles_data();
    void titles();
    void partyCaption_data();
    void partyCaption();
    void thaiReceiptAndDeliveryNote();
    void amountsSwitch_data();
    void amountsSwitch();
    void threePageReceipt();
    void secondRow();
    void preprintedPaper();
    void pageCountAfterPrint();
    void pdf();
    void goodsReceipt();
    void goodsReceiptHeaderAmounts();
    void amountsWithTwoDecimals_data();
    void amountsWithTwoDecimals();
    void textsStandApart_data();
    void textsStandApart();
    void ruleUnderTheBranchLine();
    void laoLineAmounts_data();
    void laoLineAmounts();
    void amountInWordsBreaksBetweenWords_data();
    void amountInWordsBreaksBetweenWords();

private:
    // Shared by all tests and removed with the test object. A data-driven test writes the same
    // file name again for each row, so it must read its PDF before the row ends.
    QTemporaryDir dir_;
};

// Sets the state a test starts from: a receipt without VAT, three lines. A test states only what
// differs from this, and nothing it changes here carries over to the next one.
void TestHalfPageForms::init() {
    ResetPrintState();
    SetSalesDocumentPrintState();
    cglobal::PrintHaveVat = "0";
    cglobal::BillKind = 2;
    // Differs on purpose of comparison from the INV_NO of the snapshot, INV11000044, so a test can
    // tell which of the two the form prints.
    cglobal::BillNo = "INV-1000044";
    cglobal::BillDate = "06/03/2024";
    cglobal::ShopHeadLine5 = " Bangkok 10500";
    cglobal::ShopHeadLine6 = "Head office";
    PublishPrintSnapshot("mobile", document("INV11000044", 3));
    // Built last, after the globals and the snapshot it prints from are in place.
    form_ = std::make_unique<TfprnDO4s>();
}

// The form is taken down here and not at the end of each test because a failing QVERIFY or
// QCOMPARE returns from the test at once, while cleanup() still runs.
void TestHalfPageForms::cleanup() {
    stopPrintForm();
}

// Languages are given as setting values: "0" Thai, "1" English, "2" Lao. The rows with line2 "0"
// mix different vat and kind values, yet expect the requisition title of their language: with
// amounts off, neither of the two decides the title.
void TestHalfPageForms::titles_data() {
    QTest::addColumn<QString>("vat");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("no vat, delivery") << "0" << 1 << "1"
                                      << "0"
                                      << "ใบส่งสินค้า";
    QTest::newRow("no vat, receipt, en") << "0" << 2 << "1"
                                         << "1"
                                         << "Reciept";
    QTest::newRow("no vat, set, th") << "0" << 0 << "1"
                                     << "0"
                                     << "ใบกำกับภาษี";
    QTest::newRow("vat, delivery, en") << "1" << 1 << "1"
                                       << "1"
                                       << "Reciept Tax Invoice";
    QTest::newRow("vat, receipt, th") << "1" << 2 << "1"
                                      << "0"
                                      << "ใบเสร็จรับเงิน/ใบกำกับภาษี";
    QTest::newRow("vat, set, lo") << "1" << 0 << "1"
                                  << "2"
                                  << "ເອກສານຊູດ";
    QTest::newRow("amounts off, th") << "1" << 2 << "0"
                                     << "0"
                                     << "ใบเบิก";
    QTest::newRow("amounts off, en") << "0" << 1 << "0"
                                     << "1"
                                     << "Lading";
    QTest::newRow("amounts off, lo") << "0" << 0 << "0"
                                     << "2"
                                     << "ໃບເບິກ";
}

void TestHalfPageForms::titles() {
    QFETCH(QString, vat);
    QFETCH(int, kind);
    QFETCH(QString, line2);
    QFETCH(QString, language);
    cglobal::PrintHaveVat = vat;
    // HaveVat gets the opposite value, so a title that followed it instead of PrintHaveVat would
    // come out wrong in rows where the two lead to different titles.
    cglobal::HaveVat = vat == "1" ? "0" : "1";
    cglobal::BillKind = kind;
    cglobal::PrintLine2 = line2;
    cglobal::BillLanguage = languageFromSetting(language);
    // QTEST compares with the "title" column of the current row, which is why that column is not
    // fetched above.
    QTEST(text(form_->RLReport1.prepare().pages[0], "RLLabel1"), "title");
}

// Thai is the language with separate captions by kind: a receipt names the payer, a delivery note
// or a set the customer. With line2 "0" the caption names the one who draws the goods.
void TestHalfPageForms::partyCaption_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("caption");
    QTest::newRow("th delivery") << "0" << 1 << "1"
                                 << "ลูกค้า";
    QTest::newRow("th receipt") << "0" << 2 << "1"
                                << "ได้รับเงินจาก";
    QTest::newRow("th set, amounts on") << "0" << 0 << "1"
                                        << "ลูกค้า";
    QTest::newRow("th set, amounts off") << "0" << 0 << "0"
                                         << "ผู้เบิก";
    QTest::newRow("en on") << "1" << 2 << "1"
                           << "Cust.";
    QTest::newRow("en off") << "1" << 2 << "0"
                            << "Pathfinder";
    QTest::newRow("lo on") << "2" << 1 << "1"
                           << "ລູກຄ້າ";
    QTest::newRow("lo off") << "2" << 1 << "0"
                            << "ຜູ້ເບິກ";
}

void TestHalfPageForms::partyCaption() {
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(QString, line2);
    cglobal::BillLanguage = languageFromSetting(language);
    cglobal::BillKind = kind;
    cglobal::PrintLine2 = line2;
    QTEST(text(form_->RLReport1.prepare().pages[0], "l_cust_sum7"), "caption");
}

// Prepares one form twice, first as receipt and then as delivery note, so the second pass must
// also hide what the first one showed. The Thai captions rest on the language that init() leaves
// set.
void TestHalfPageForms::thaiReceiptAndDeliveryNote() {
    cglobal::BillKind = 2;
    PreparedPage page = form_->RLReport1.prepare().pages[0];
    QVERIFY(shown(page, "RLDBText7"));
    QVERIFY(shown(page, "RLDBText9"));
    QCOMPARE(text(page, "l_cust_sum14"), QString("ผู้รับเงิน"));
    cglobal::BillKind = 1;
    page = form_->RLReport1.prepare().pages[0];
    QVERIFY(!shown(page, "RLDBText7"));
    QVERIFY(!shown(page, "RLDBText9"));
    QCOMPARE(text(page, "l_cust_sum14"), QString("ผู้ส่งของ"));
    QCOMPARE(text(page, "RLDBText3"), QString("Kestrom Trading"));
    QCOMPARE(text(page, "RLDBText6"), QString("Head office"));
    // Customer and bill number come from the globals here: the snapshot says "Mekong Supply" and
    // INV11000044. The goods receipt does the reverse and prints both from its document.
    QCOMPARE(text(page, "l_cust_sum1"), QString("Vientiane Traders"));
    QCOMPARE(text(page, "l_bill"), QString("INV-1000044"));
}

void TestHalfPageForms::amountsSwitch_data() {
    QTest::addColumn<QString>("line2");
    QTest::addColumn<bool>("amounts");
    QTest::newRow("amounts on") << "1" << true;
    QTest::newRow("requisition") << "0" << false;
}

void TestHalfPageForms::amountsSwitch() {
    QFETCH(QString, line2);
    QFETCH(bool, amounts);
    cglobal::PrintLine2 = line2;
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    // Counts the line amounts, one for each of the three lines. With amounts off the elements are
    // not placed at all, rather than placed with empty text.
    QCOMPARE(page.find("RLDBText5").size(), amounts ? 3 : 0);
    for (const char *e : {"RLDBText13", "RLLabel18", "RLDraw8", "L_say"})
        QVERIFY2(shown(page, e) == amounts, e);
    // L_say is hidden on a requisition, so its text is compared only when amounts are on.
    if (amounts)
        QCOMPARE(text(page, "L_say"), BahtText(QStringLiteral("2033.00")));
    QCOMPARE(page.find("RLDBText11").size(), 3); // quantities stay
}

// Pages 1 and 2 carry the continuation note with their own number, page 3 the totals.
void TestHalfPageForms::threePageReceipt() {
    // 18 lines need three pages, which gives a first, a middle and a last page to compare.
    PublishPrintSnapshot("mobile", document("INV11000045", 18));
    QCOMPARE(form_->Prepare(), 3);
    const PreparedReport r = form_->RLReport1.prepare();
    QCOMPARE(r.pageCount(), 3);
    int rows = 0;
    for (int p = 0; p < 3; ++p) {
        const PreparedPage &page = r.pages[p];
        const bool last = p == 2;
        // The band is repeated, once on each page.
        QCOMPARE(page.bands.count("RLBand1"), 1);
        // One element has two uses: the amount in words on the last page and the continuation note
        // on the others. p starts at zero, so the first page reads "หน้า 1".
        QCOMPARE(text(page, "L_say"),
                 last ? BahtText(QStringLiteral("2033.00")) : QStringLiteral("หน้า %1  (ยังมีต่อ...)").arg(p + 1));
        for (const char *e : {"RLDBText13", "RLLabel18", "RLDBText16", "RLLabel21", "RLDraw7"})
            QVERIFY2(shown(page, e) == last, e);
        // The amount after discount stays with its caption on every page.
        for (const char *e : {"RLDBText17", "RLLabel22"})
            QVERIFY2(shown(page, e), e);
        QCOMPARE(text(page, "RLDBText17"), QString("1,900.00"));
        rows += int(page.find("RLDBText2").size());
        // Nothing may reach into the last 2 mm of the 137 mm page; one pixel is allowed for
        // rounding.
        for (const PlacedElement &e : page.elements)
            QVERIFY2(e.rect.bottom() <= mmToDesignPx(137 - 2) + 1, qPrintable(e.name));
    }
    // The sum over the pages shows that a page break neither drops a line nor prints one twice.
    QCOMPARE(rows, 18);

    // A requisition still tells the pages apart.
    cglobal::PrintLine2 = "0";
    // The same 18 lines with amounts off: the note stays on the first page, but the last page has
    // no amount to say, so L_say disappears there.
    const PreparedReport requisition = form_->RLReport1.prepare();
    QCOMPARE(text(requisition.pages[0], "L_say"), QString("หน้า 1  (ยังมีต่อ...)"));
    QVERIFY(!shown(requisition.pages[2], "L_say"));
}

// Only the second line gets an ATTRIB2 text, so exactly one extra row is expected. The snapshot is
// changed before it is published.
void TestHalfPageForms::secondRow() {
    DocumentSnapshot s = document("INV11000046", 2);
    s.lines[1].setValue("ATTRIB2", "SN 4411");
    PublishPrintSnapshot("mobile", s);
    const PreparedReport r = form_->RLReport1.prepare();
    const QList<const PlacedElement *> second = r.pages[0].find("RLDBText8");
    QCOMPARE(second.size(), 1);
    QCOMPARE(second[0]->text, QString("SN 4411"));
    const QList<const PlacedElement *> names = r.pages[0].find("RLDBText2");
    // A line without the extra text takes a single row of 24 pixels, so the second name starts 24
    // below the first; its own extra row follows another 24 below.
    QCOMPARE(names[1]->rect.top() - names[0]->rect.top(), 24.0);
    QCOMPARE(second[0]->rect.top() - names[1]->rect.top(), 24.0);
}

// With PrintLine1 "0" the paper already carries rules and captions, so those vanish while the data
// stays, along with the title and the label RLLabel3.
void TestHalfPageForms::preprintedPaper() {
    cglobal::PrintLine1 = "0";
    PreparedPage page = form_->RLReport1.prepare().pages[0];
    for (const char *gone : {"RLDraw7", "RLDraw8", "RLDraw9", "RLDraw10", "RLDraw12", "l_cust_sum7", "l_cust_sum5",
                             "RLLabel5", "RLLabel10", "RLLabel18", "l_cust_sum14"})
        QVERIFY2(!shown(page, gone), gone);
    for (const char *kept : {"RLLabel1", "l_bill", "RLDBText13", "RLLabel3"})
        QVERIFY2(shown(page, kept), kept);
    // Switching back on the same form checks that the hidden elements return and that hiding them
    // was not final.
    cglobal::PrintLine1 = "1";
    page = form_->RLReport1.prepare().pages[0];
    for (const char *back : {"RLDraw7", "RLDraw9", "l_cust_sum7", "RLLabel18", "l_cust_sum14"})
        QVERIFY2(shown(page, back), back);
}

// PrintByView("1") goes through the print dialog and prints; "2" prints nothing and reports that.
// The fake output stands in for the printer and records the calls made to it.
void TestHalfPageForms::pageCountAfterPrint() {
    FakePrintOutput out;
    out.pdfPath = dir_.filePath("printed.pdf");
    setPrintOutput(&out);
    PublishPrintSnapshot("mobile", document("INV11000047", 18));
    // The stale 7 must be replaced by the count of this document: 18 lines, three pages.
    cglobal::PrintPageCount = 7; // left from another document
    QCOMPARE(form_->PrintByView("1"), PrintOutcome::Printed);
    QCOMPARE(out.calls, QStringList{"dialog"});
    QCOMPARE(cglobal::PrintPageCount, 3.0);
    QCOMPARE(form_->PrintByView("2"), PrintOutcome::Nothing);
}

// Follows an 18-line English tax invoice through to the PDF: heading and first line on page 1,
// totals and last line on page 3.
void TestHalfPageForms::pdf() {
    cglobal::BillLanguage = ScreenLanguage::English;
    cglobal::PrintHaveVat = "1";
    cglobal::BillKind = 1;
    PublishPrintSnapshot("mobile", document("INV12000048", 18));
    QCOMPARE(form_->Prepare(), 3);
    const QString path = dir_.filePath("half.pdf");
    QVERIFY(ExportReportPdf(form_->RLReport1, path));
    const PdfInfo info = ReadPdfInfo(path);
    QCOMPARE(info.pages, 3);
    // The page is 210 x 137 mm; half a point of tolerance covers rounding in the conversion from
    // millimetres.
    QVERIFY(qAbs(info.pagePts.width() - mmToPts(210)) < 0.5);
    QVERIFY(qAbs(info.pagePts.height() - mmToPts(137)) < 0.5);
    const QString first = PdfText(path, 1);
    const QString last = PdfText(path, 3);
    for (const char *expected : {"Reciept Tax Invoice", "INV-1000044", "Bill No.", "Cust.", "Descript", "G001"})
        QVERIFY2(first.contains(QLatin1String(expected)), expected);
    // The totals must not show before the last page, where the continuation note takes their
    // place.
    QVERIFY(!first.contains("Grand Total"));
    QVERIFY(!first.contains("2,033.00"));
    for (const char *expected : {"Grand Total", "2,033.00", "Two thousand Thirty-three Baht Only", "133.00", "G018"})
        QVERIFY2(last.contains(QLatin1String(expected)), expected);
}

void TestHalfPageForms::goodsReceipt() {
    // The receipt prints its own document while a sales document is open and published.
    PublishPrintSnapshot("instock", document("PUR13000009", 3, "EXP 12/2025"));
    // PrintCaller points to "mobile" as well, so a receipt that followed the caller instead of its
    // own "instock" document would print INV11000099.
    PublishPrintSnapshot("mobile", document("INV11000099", 1));
    cglobal::PrintCaller = "mobile";
    cglobal::BillLanguage = ScreenLanguage::English;
    cglobal::ShopName = "Kestrom Trading";
    TprnIN8 receipt;
    const PreparedPage page = receipt.RLReport1.prepare().pages[0];
    QCOMPARE(text(page, "l_bill"), QString("PUR13000009"));
    QCOMPARE(text(page, "RLLabel1"), QString("Goods Receipt"));
    // Number and name of the party come from the snapshot, joined by two blanks.
    QCOMPARE(text(page, "l_cust_sum1"), QString("S0007  Mekong Supply"));
    // Each of the three lines has an ATTRIB2 text here, so each gets its extra row.
    QCOMPARE(page.find("RLDBText8").size(), 3);
    // This column caption is Lao even though the bill language is English and the title above is
    // in English.
    QCOMPARE(text(page, "RLLabel8"), QString("ຂຳນວນ"));

    const QString path = dir_.filePath("receipt.pdf");
    QVERIFY(ExportReportPdf(receipt.RLReport1, path));
    const PdfInfo info = ReadPdfInfo(path);
    QCOMPARE(info.pages, 1);
    QVERIFY(qAbs(info.pagePts.width() - mmToPts(210)) < 0.5);
    // Unlike the half-page form, the receipt uses a full sheet of 210 x 297 mm.
    QVERIFY(qAbs(info.pagePts.height() - mmToPts(297)) < 0.5);
    const QString body = PdfText(path);
    for (const char *expected :
         {"Goods Receipt", "PUR13000009", "05/03/2024", "Mekong Supply", "G001", "G003", "EXP 12/2025", "2,000.00",
          "1,900.00", "133.00", "2,033.00", "Two thousand Thirty-three Baht Only", "125.00", "500.00"})
        QVERIFY2(body.contains(QLatin1String(expected)), qPrintable(QString(expected) + "\n" + body));
    QVERIFY(!body.contains("INV11000099"));
    // Lao names and captions come back whole from the text layer.
    for (const char *lao : {"Goods 1 ນ້ຳດື່ມ", "ບຶລເລຊທີ່", "ຮາຕາຈ່ອຫນ່ວຍ"})
        QVERIFY2(body.contains(QString::fromUtf8(lao)), lao);
    QCOMPARE(page.find("RLDBText2").first()->text, QString("Goods 1 ນ້ຳດື່ມ"));
}

// A receipt as the back office stores it, nothing saying how its numbers show: every header amount with
// the form's mask, the discount and the amount after it as well.
void TestHalfPageForms::goodsReceiptHeaderAmounts() {
    // 12300 is not 500 less 42.6, so the stored amount after discount must be the one printed; it
    // also brings in the thousands separator. The zero tax must show as 0.00 and not as a blank.
    PublishPrintSnapshot("instock", plainDocument(12300.0, 0.0));
    TprnIN8 receipt;
    const PreparedPage page = receipt.RLReport1.prepare().pages[0];
    QCOMPARE((QStringList{text(page, "RLDBText9"), text(page, "RLDBText10"), text(page, "RLDBText11"),
                          text(page, "RLDBText12"), text(page, "RLDBText13")}),
             (QStringList{"500.00", "42.60", "12,300.00", "0.00", "5,029.00"}));
}

void TestHalfPageForms::amountsWithTwoDecimals_data() {
    QTest::addColumn<QString>("vat");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("afterDiscount");
    QTest::addColumn<double>("tax");
    QTest::addColumn<QStringList>("expected"); // after discount, tax, grand total
    QTest::newRow("tax invoice") << "1" << 2 << QVariant(457.4) << 6.3 << QStringList{"457.40", "6.30", "5,029.00"};
    QTest::newRow("delivery note") << "0" << 1 << QVariant(457.4) << 0.0 << QStringList{"457.40", "0.00", "5,029.00"};
    // The till stores no amount after discount, so the form has to work it out: 500 - 42.6 =
    // 457.40, the same as in the rows that store it.
    QTest::newRow("bill of the till") << "1" << 2 << QVariant() << 6.3 << QStringList{"457.40", "6.30", "5,029.00"};
}

// The header's amounts with their two decimals, each apart from its caption.
void TestHalfPageForms::amountsWithTwoDecimals() {
    QFETCH(QString, vat);
    QFETCH(int, kind);
    QFETCH(QVariant, afterDiscount);
    QFETCH(double, tax);
    QFETCH(QStringList, expected);
    cglobal::PrintHaveVat = vat;
    cglobal::BillKind = kind;
    PublishPrintSnapshot("mobile", plainDocument(afterDiscount, tax));
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    // The inner parentheses are needed: without them the preprocessor would split the macro
    // arguments at the commas inside the braces.
    QCOMPARE((QStringList{text(page, "RLDBText17"), text(page, "RLDBText16"), text(page, "RLDBText13")}), expected);

    const QString path = dir_.filePath("amounts.pdf");
    QVERIFY(ExportReportPdf(form_->RLReport1, path));
    const QList<PdfWord> words = PdfWords(path, 1);
    const QStringList texts = wordTexts(words);
    // "เป็นเงิน" and its amount are two words on paper, not one.
    QVERIFY2(texts.contains(QString("เป็นเงิน")), qPrintable(texts.join(' ')));
    // An amount has to be found as a whole word. Had it run into its caption, the PDF would give
    // one longer word and the lookup would fail.
    for (const QString &amount : expected)
        QVERIFY2(texts.contains(amount), qPrintable(amount + "\n" + texts.join(' ')));
    // Every number of the footer is an amount but the rate in the tax caption.
    QList<PdfWord> footer;
    // Bottom of the three line rows of 24 pixels each, turned into points: about 197 at 0.75 point
    // to the pixel. If the number of lines in plainDocument() or the row height changes, this has
    // to change too.
    const double footerTop = (mmToDesignPx(1) + 187 + 3 * 24) * 0.75;
    for (const PdfWord &w : words) {
        // The rate is recognised by the exact word "7", so another footer word that is just "7"
        // would be passed over as well.
        if (w.box.top() > footerTop && w.text != QLatin1String("7"))
            footer << w;
    }
    // Without this an empty footer would let the check below succeed with nothing examined.
    QVERIFY(!footer.isEmpty());
    const QStringList bad = AmountsWithoutDecimals(footer, 0);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(' ')));
}

// Thai is tried with two kinds because its captions depend on the kind of bill.
void TestHalfPageForms::textsStandApart_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    QTest::newRow("th receipt") << "0" << 2;
    QTest::newRow("th delivery note") << "0" << 1;
    QTest::newRow("en") << "1" << 2;
    QTest::newRow("lo") << "2" << 2;
}

void TestHalfPageForms::textsStandApart() {
    QFETCH(QString, language);
    QFETCH(int, kind);
    cglobal::BillLanguage = languageFromSetting(language);
    cglobal::BillKind = kind;
    // A long branch and tax-id line, to fill the heading more than the short text from init()
    // does.
    cglobal::ShopHeadLine6 = "สาขา 00001    เลขประจำตัวผู้เสียภาษี  0105551234567";
    PublishPrintSnapshot("mobile", plainDocument(457.4, 6.3));
    const QString path = dir_.filePath("apart.pdf");
    QVERIFY(ExportReportPdf(form_->RLReport1, path));
    const QList<PdfWord> words = PdfWords(path, 1);
    // Makes sure the page really gave its words; an empty list would have no crowded ones either.
    QVERIFY(words.size() > 30);
    const QStringList crowded = CrowdedWords(words);
    QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join('\n')));
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    for (const char *name : {"l_cust_sum7", "l_cust_sum12", "l_cust_sum5", "l_cust_sum6", "RLLabel5", "RLLabel6",
                             "RLLabel3", "RLLabel4", "RLLabel10", "RLLabel22", "RLLabel21", "RLLabel18"}) {
        // first() gives a pointer into page, null if the element is missing, so it is checked
        // before use and page has to outlive it.
        const PlacedElement *e = page.first(name);
        QVERIFY2(e, name);
        // Each caption is measured with its own font against its own width, so a longer
        // translation that no longer fits is caught by name.
        QVERIFY2(printform::fitsOneLine(e->font, e->text, e->rect.width()), name);
    }
}

// The rule under the customer's lines runs below the branch and tax-id line, not through it.
void TestHalfPageForms::ruleUnderTheBranchLine() {
    cglobal::ShopHeadLine6 = "สาขา 00001    เลขประจำตัวผู้เสียภาษี  0105551234567";
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    const PlacedElement *branch = page.first("RLDBText6");
    const PlacedElement *rule = page.first("RLDraw9");
    const PlacedElement *captions = page.first("RLLabel6");
    QVERIFY(branch && rule && captions);
    // Measured from the top of the text plus one line spacing, which is where the printed line
    // ends whatever the height of its box.
    QVERIFY(rule->rect.top() >= branch->rect.top() + ReportLineSpacing(branch->font));
    QVERIFY(rule->rect.bottom() <= captions->rect.top());

    const QString path = dir_.filePath("rule.pdf");
    QVERIFY(ExportReportPdf(form_->RLReport1, path));
    int onBranchLine = 0;
    for (const PdfWord &w : PdfWords(path, 1)) {
        // Back from points to design pixels, to compare with the prepared page. A word belongs to
        // the branch line if its middle lies within that line's height.
        const double middle = w.box.center().y() / 0.75;
        if (middle > branch->rect.top() && middle < branch->rect.top() + ReportLineSpacing(branch->font)) {
            ++onBranchLine;
            QVERIFY2(w.box.bottom() <= rule->rect.top() * 0.75, qPrintable(w.text));
        }
    }
    // The exact count keeps the loop from succeeding with no word found, and shows that no word of
    // another element falls on this line.
    QCOMPARE(onBranchLine, 4); // สาขา 00001 เลขประจำตัวผู้เสียภาษี 0105551234567
}

// In Lao trailing zeros of the decimals go: 1250.50 shows as 1,250.5 and 2501.00 as 2,501. Thai
// keeps two decimals.
void TestHalfPageForms::laoLineAmounts_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected"); // quantity, unit price, amount
    QTest::newRow("th") << "0" << QStringList{"2.00", "1,250.50", "2,501.00"};
    QTest::newRow("lo") << "2" << QStringList{"2", "1,250.5", "2,501"};
}

// Line quantities and amounts print as the sales-document window shows them in the screen language,
// whatever mask the window publishes its lines with.
void TestHalfPageForms::laoLineAmounts() {
    QFETCH(QString, language);
    // Language is the screen language, separate from BillLanguage, which the other tests set for
    // titles and captions.
    cglobal::Language = languageFromSetting(language);
    // The variable hides the helper function document() for the rest of this test.
    DocumentSnapshot document = plainDocument(457.4, 6.3);
    // The mask asks for two decimals, yet the Lao row expects "2,501": for the lines the screen
    // language wins over the mask.
    document.setDisplayMask({"PRO_QTY", "PRICE", "UNIT_PRICE", "DISCOUNT", "SUM_TOTAL"}, "#,##0.00");
    PublishPrintSnapshot("mobile", document);
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    QTEST((QStringList{text(page, "RLDBText11"), text(page, "RLDBText12"), text(page, "RLDBText5")}), "expected");
    // The grand total in the header keeps its two decimals in both languages.
    QCOMPARE(text(page, "RLDBText13"), QString("5,029.00"));
}

// Amounts whose wording is too long for one line; the test fails a row that fits on a single line,
// since no break would be tried.
void TestHalfPageForms::amountInWordsBreaksBetweenWords_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("amount");
    QTest::newRow("lo, 2,977,777.77") << "2" << 2977777.77;
    QTest::newRow("lo, largest") << "2" << 999999999.99;
    QTest::newRow("th, 2,977,777.77") << "0" << 2977777.77;
    QTest::newRow("en, 2,977,777.77") << "1" << 2977777.77;
}

// An amount in words that takes more than one line breaks between the number words it was built from,
// never inside one: on the prepared page and on paper.
void TestHalfPageForms::amountInWordsBreaksBetweenWords() {
    QFETCH(QString, language);
    QFETCH(double, amount);
    cglobal::BillLanguage = languageFromSetting(language);
    DocumentSnapshot due = document("INV11000044", 3);
    due.header.setValue(QStringLiteral("SUM_TOTAL"), amount);
    PublishPrintSnapshot("mobile", due);
    form_->Prepare();
    const PreparedReport r = form_->RLReport1.prepare();
    // The last page, since earlier ones would carry the continuation note in L_say. The pointer
    // leads into r, so r must stay alive to the end.
    const PlacedElement *say = r.pages.last().first("L_say");
    QVERIFY(say);
    const Money money = Money::fromDouble(amount);
    // The same word lists the text is built from, chosen by bill language: baht in Thai or
    // English, kip in Lao.
    const QStringList built = language == "0"   ? BahtWords(money)
                              : language == "1" ? BahtWordsEnglish(money)
                                                : KipWords(money);
    // Joined with nothing between, because the words bring their own blanks where the language
    // uses them.
    const QString whole = built.join(QString());
    QCOMPARE(say->text, whole);
    QSet<qsizetype> ends; // where a word ends, and the blanks after it
    qsizetype at = 0;
    for (const QString &word : built) {
        at += word.size();
        // A word with a trailing blank gives two allowed ends, as a line may or may not keep the
        // blank: five letters and a blank from position 0 allow 6 and 5.
        ends << at << at - (word.endsWith(' ') ? 1 : 0);
    }
    // Wraps with the element's own font, width and word list, to get the lines the layout should
    // produce.
    const QStringList lines = WrapReportText(say->font, say->text, say->rect.width(), say->words);
    QVERIFY2(lines.size() >= 2, qPrintable(lines.join(" / ")));
    // All lines have to fit the height of the box, with half a pixel for rounding.
    QVERIFY(lines.size() * ReportLineSpacing(say->font) <= say->rect.height() + 0.5);
    qsizetype from = 0;
    // Walks through the whole text line by line. Blanks dropped at a break are skipped, then the
    // line must match the text at that place and stop where a number word ends.
    for (const QString &line : lines) {
        while (from < whole.size() && whole.at(from).isSpace())
            ++from;
        QVERIFY2(whole.mid(from).startsWith(line), qPrintable(line));
        from += line.size();
        QVERIFY2(ends.contains(from), qPrintable(lines.join(" / ")));
    }
    // Reaching the end of the text shows that wrapping lost no words at the tail.
    QCOMPARE(from, whole.trimmed().size());

    // On paper: the lines of words inside the box, each as laid out.
    const QString path = dir_.filePath("words.pdf");
    QVERIFY(ExportReportPdf(form_->RLReport1, path));
    // The element's rectangle in points, for comparison with the words of the PDF.
    const QRectF box(say->rect.left() * 0.75, say->rect.top() * 0.75, say->rect.width() * 0.75,
                     say->rect.height() * 0.75);
    QMap<int, QString> printed; // by line, top to bottom
    for (const PdfWord &w : PdfWords(path, r.pageCount())) {
        // Gathers the words by line. The middle of the first line lies half a line below the top,
        // so 0.5 - 0.5 gives 0, and the second gives 1.5 - 0.5 = 1. The box is widened by 2 points
        // for small shifts.
        if (box.adjusted(-2, -2, 2, 2).contains(w.box.center()))
            printed[qRound((w.box.center().y() - box.top()) / (ReportLineSpacing(say->font) * 0.75) - 0.5)] += w.text;
    }
    QStringList expected;
    // Blanks are taken out because the PDF words were put together without them.
    for (const QString &line : lines)
        expected << QString(line).remove(' ');
    QCOMPARE(printed.values(), expected);
}

// Supplies main() with the application object. The moc include after it is needed because a class
// with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestHalfPageForms)
#include "tst_halfpage_forms.moc"
