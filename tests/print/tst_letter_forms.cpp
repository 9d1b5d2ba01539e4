/*
 * Tests how a sales document prints on a letter-paper form and, in one test, on an A4 list. Input
 * reaches a form by two ways: the settings in cglobal and a document snapshot published under the
 * name "mobile". The form turns both into laid-out pages, whose elements the tests look up by
 * name, or into a PDF file whose words and page size they read back. Both are picked up when the
 * report is prepared or exported, so a test must change them before that call. init() puts the
 * same starting state in place for every test row, and a test then changes only what it is about.
 */
#include "core/cglobal.h"
#include "core/cutil.h"
#include "pdftools.h"
#include "print/cprnDO8.h"
#include "print/cprnDO9.h"
#include "print/formsupport.h"
#include "printfixtures.h"
#include "readonlyaccess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

using printtest::shown;
using printtest::text;

// A sales document as the sales-document window publishes it: amounts shown with "#,##0.00".
DocumentSnapshot document(const QString &no, int lines, double sumTotal = 1234.5) {
    using printtest::record;
    // The default figures agree with each other: 1200.00 less 46.26 is 1153.74, 7 % of that is
    // 80.76, and together they make 1234.50. Passing another sumTotal, as pdf() does with 1001,
    // changes that one field and leaves the rest as they are.
    const SnapshotRecord header = record({{"INV_NO", no},
                                          {"INV_DATE", "05/03/2024"},
                                          {"CUST_NO", "C0042"},
                                          {"CUST_CARD", "0105551234567"},
                                          {"REF_ORDER", "PO-77"},
                                          {"SALE_NAME", "Somchai"},
                                          {"TOTAL", 1200.0},
                                          {"DISCOUNT", 46.26},
                                          {"AFTER_DISCOUNT", 1153.74},
                                          {"TAX_RATE", 7.0},
                                          {"TAX", 80.76},
                                          {"SUM_TOTAL", sumTotal}});
    return printtest::document(header, lines,
                               [](int i) {
                                   // The index counts from 0 while codes and names count from 1,
                                   // so three lines run from P001, "Item 1" to P003, "Item 3".
                                   // Each line's price is its quantity times the unit price: 2 x
                                   // 1250.5 = 2501.
                                   return record({{"PRO_NO", printtest::lineCode("P", i)},
                                                  {"PRO_NAME", QStringLiteral("Item %1 ข้าวหอมมะลิ").arg(i + 1)},
                                                  {"PRO_QTY", 2.0},
                                                  {"PRO_UNIT", "bag"},
                                                  {"UNIT_PRICE", 1250.5},
                                                  {"DISCOUNT", 0.0},
                                                  {"PRICE", 2501.0}});
                               },
                               {"PRO_QTY", "DISCOUNT", "AFTER_DISCOUNT", "SUM_TOTAL"});
}

// A tax invoice of three lines as the till and the back office store it, with nothing to say how its
// numbers show: the form alone decides.
DocumentSnapshot taxInvoice(const QVariant &afterDiscount) {
    using printtest::record;
    // The amount after discount is a QVariant so that a row can pass a null one, as a bill that
    // never stored it. TOTAL and DISCOUNT must keep giving 457.40 (500.0 less 42.6), because
    // amountsWithTwoDecimals() expects the form to work out that figure from them.
    const SnapshotRecord header = record({{"INV_NO", "INV12000031"},
                                          {"CUST_NO", "C0042"},
                                          {"CUST_CARD", "0105551234567"},
                                          {"REF_ORDER", "PO-77"},
                                          {"SALE_NAME", "สมชาย"},
                                          {"TOTAL", 500.0},
                                          {"DISCOUNT", 42.6},
                                          {"AFTER_DISCOUNT", afterDiscount},
                                          {"TAX_RATE", 7.0},
                                          {"TAX", 6.3},
                                          {"SUM_TOTAL", 5029.0}});
    // The empty list at the end names no fields to show with a mask, where document() names four.
    return printtest::document(header, 3,
                               [](int i) {
                                   return record({{"PRO_NO", printtest::lineCode("P", i)},
                                                  {"PRO_NAME", QStringLiteral("นมสด UHT รสจืด %1").arg(i + 1)},
                                                  {"PRO_QTY", 2.0},
                                                  {"PRO_UNIT", "ขวด"},
                                                  {"UNIT_PRICE", 1250.5},
                                                  {"DISCOUNT", 0.0},
                                                  {"PRICE", 2501.0}});
                               },
                               {});
}

} // namespace

// The fixture base holds form_, the form under test. Qt Test runs the private slots in the order
// they are declared, with init() and cleanup() around each data row; a slot ending in _data only
// fills the table for the test of the same name.
class TestLetterForms : public QObject, public PrintFormFixture<TfprnDO8> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aFileThatCannotBeWrittenSaysWhy_data();
    void aFileThatCannotBeWrittenSaysWhy();
    void titles_data();
    void titles();
    void captions_data();
    void captions();
    void marginsAndPaper();
    void threePages();
    void lotLine_data();
    void lotLine();
    void lineNumbers();
    void preprintedPaper();
    void logo();
    void taxRateFollowsTheDocument();
    void printByView();
    void pdf();
    void listForm();
    void captionsStandApart_data();
    void captionsStandApart();
    void customerCaptionsEndAtTheirValues();
    void amountsWithTwoDecimals_data();
    void amountsWithTwoDecimals();
    void laoLineAmounts_data();
    void laoLineAmounts();

private:
    // One folder serves the whole run, not one test, so files written by earlier tests are still
    // there. Tests therefore use file names of their own, and a new test should do the same.
    QTemporaryDir dir_;
};

// The reset comes first so that nothing a former test set in cglobal survives into this one. Tests
// go on changing these values after the form is made, and its next prepare() has to follow them.
void TestLetterForms::init() {
    ResetPrintState();
    SetSalesDocumentPrintState();
    cglobal::PrintHaveVat = "1";
    cglobal::BillKind = 1;
    // Differs on purpose from the snapshot's INV_NO, INV12000017. The printed number comes from
    // here: threePages() publishes INV12000018 and still expects "INV-2000017" in l_bill.
    cglobal::BillNo = "INV-2000017";
    cglobal::BillDate = "05/03/2024";
    cglobal::BillCustText1 = "30 ว.";
    cglobal::BillCustText2 = "04/04/2024";
    cglobal::PrintFgSn = "0";
    PublishPrintSnapshot("mobile", document("INV12000017", 3));
    form_ = std::make_unique<TfprnDO8>();
}

void TestLetterForms::cleanup() {
    stopPrintForm();
}

// Kind 1 is a delivery note, 2 a receipt and 0 a set of documents; languages "0", "1" and "2" are
// Thai, English and Lao.
void TestLetterForms::titles_data() {
    QTest::addColumn<QString>("vat");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title"); // empty: no title printed
    QTest::newRow("no vat, delivery, th") << "0" << 1 << "0"
                                          << "ใบส่งสินค้า";
    QTest::newRow("no vat, receipt, en") << "0" << 2 << "1"
                                         << "Recieve";
    QTest::newRow("no vat, set, th") << "0" << 0 << "0"
                                     << "ใบส่งของ/ใบเสร็จ";
    QTest::newRow("no vat, set, lo") << "0" << 0 << "2"
                                     << "ໃບຮັບເງິນ";
    QTest::newRow("vat, delivery, en") << "1" << 1 << "1"
                                       << "Tax Invoice";
    QTest::newRow("vat, receipt, th") << "1" << 2 << "0"
                                      << "ใบเสร็จรับเงิน/ใบกำกับภาษี";
    QTest::newRow("vat, receipt, lo") << "1" << 2 << "2"
                                      << "ໃບຮັບເງິນ/ໃບອາກອນ";
    QTest::newRow("vat, set") << "1" << 0 << "0"
                              << "";
}

// The document's own VAT kind decides, not the shop's setting.
void TestLetterForms::titles() {
    QFETCH(QString, vat);
    QFETCH(int, kind);
    QFETCH(QString, language);
    cglobal::PrintHaveVat = vat;
    // The shop's setting gets the opposite value, so a form that read it by mistake would fail.
    // The Thai set shows it: with VAT "0" it has a title, with "1" it has none.
    cglobal::HaveVat = vat == "1" ? "0" : "1";
    cglobal::BillKind = kind;
    cglobal::BillLanguage = languageFromSetting(language);
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    QFETCH(QString, title);
    // An empty expectation means that the label is missing from the page, which is more than a
    // label printed with no text.
    if (title.isEmpty())
        QVERIFY(!shown(page, "RLLabel1"));
    else
        QCOMPARE(text(page, "RLLabel1"), title);
    // A document set carries no signature captions.
    QCOMPARE(shown(page, "RLLabel2"), kind != 0);
}

void TestLetterForms::captions_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected"); // l_cust_sum5, l_cust_sum8, RLLabel5, RLLabel18, RLLabel2
    QTest::newRow("th") << "0" << QStringList{"เลขที่", "รหัสลูกค้า", "รหัส/ลำดับ", "รวมทั้งสิ้น", "ผู้รับของ"};
    // l_cust_sum8 keeps its Thai caption on the English form; only Lao replaces it.
    QTest::newRow("en") << "1" << QStringList{"Bill No.", "รหัสลูกค้า", "Code", "Grand Total", "Reciever"};
    QTest::newRow("lo") << "2" << QStringList{"ເລກບຶນ", "ລະຫັດ", "ລະຫັດ", "ລວມສຸດທິ", "ຜູ້ຮັບສິນຄ້າ"};
}

void TestLetterForms::captions() {
    QFETCH(QString, language);
    cglobal::BillLanguage = languageFromSetting(language);
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    // The order must match the order in the "expected" column, since the lists are compared
    // position by position.
    const QStringList got = {text(page, "l_cust_sum5"), text(page, "l_cust_sum8"), text(page, "RLLabel5"),
                             text(page, "RLLabel18"), text(page, "RLLabel2")};
    // QTEST fetches the "expected" column of the current row itself, so it needs no QFETCH.
    QTEST(got, "expected");
}

void TestLetterForms::marginsAndPaper() {
    cglobal::PrintTop = 2;
    cglobal::PrintLeft = 0;
    const PreparedReport r = form_->RLReport1.prepare();
    // The form adds 1 mm to each setting: a top of 2 gives a margin of 3 mm, a left of 0 gives 1
    // mm.
    QCOMPARE(r.marginsMm.top(), 3.0);
    QCOMPARE(r.marginsMm.left(), 1.0);
    // Letter paper, 8.5 by 11 inches, in millimetres.
    QCOMPARE(r.pageSizeMm, QSizeF(215.9, 279.4));
    const PlacedElement *title = r.pages[0].first("RLLabel1");
    QVERIFY(title);
    // Element positions include the margin. The title sits 7 pixels below it in the design, so at
    // 96 pixels an inch a 3 mm margin puts its top at about 18 pixels.
    QCOMPARE(title->rect.top(), mmToDesignPx(3) + 7);
    QCOMPARE(title->rect.left(), mmToDesignPx(1) + 336);
}

// 40 lines: three pages, each with its own header; the totals and the words on the last only.
void TestLetterForms::threePages() {
    // Replaces the three-line document that init() published; the form already made has to take up
    // the new one.
    PublishPrintSnapshot("mobile", document("INV12000018", 40));
    // Prepare() returns the number of pages and also leaves it in cglobal::PrintPageCount. The
    // pages themselves come from RLReport1.prepare() below.
    QCOMPARE(form_->Prepare(), 3);
    QCOMPARE(cglobal::PrintPageCount, 3.0);
    const PreparedReport r = form_->RLReport1.prepare();
    QCOMPARE(r.pageCount(), 3);
    int rows = 0;
    for (int p = 0; p < 3; ++p) {
        const PreparedPage &page = r.pages[p];
        const bool last = p == 2;
        QCOMPARE(page.bands.count("RLBand1"), 1);
        QCOMPARE(page.bands.count("RLBand3"), 1);
        QCOMPARE(text(page, "RLLabel22"), QStringLiteral("Page ( %1 / 3 )").arg(p + 1));
        QCOMPARE(text(page, "l_bill"), QString("INV-2000017"));
        // Comparing with last checks both ways at once: these values must be absent from the first
        // two pages and present on the third.
        for (const char *value : {"RLDBText9", "RLDBText10", "RLDBText11", "RLDBText12", "RLDBText13", "L_say"})
            QVERIFY2(shown(page, value) == last, value);
        QVERIFY(shown(page, "RLLabel18")); // captions stay on every page
        // RLDBText2 prints once for each document line, so the sum of 40 shows that no line is
        // lost or repeated where a page breaks.
        rows += int(page.find("RLDBText2").size());
        // Nothing may reach into the last 2 mm of the sheet; the extra pixel allows for rounding.
        for (const PlacedElement &e : page.elements)
            QVERIFY2(e.rect.bottom() <= mmToDesignPx(279.4 - 2) + 1, qPrintable(e.name));
    }
    QCOMPARE(rows, 40);
    // The expected words come from BahtText() itself, so this checks which amount is put into
    // words and not the wording. pdf() checks a fixed English text.
    QCOMPARE(text(r.pages[2], "L_say"), BahtText(QStringLiteral("1234.50")));
    QCOMPARE(text(r.pages[2], "RLDBText13"), QString("1,234.50"));
    QCOMPARE(text(r.pages[2], "RLDBText9"), QString("1,200.00"));
}

void TestLetterForms::lotLine_data() {
    QTest::addColumn<QString>("fgSn");
    QTest::addColumn<QString>("attrib");
    QTest::addColumn<QString>("attrib2");
    QTest::addColumn<QString>("lot"); // empty: no lot line
    QTest::newRow("both, on") << "1"
                              << "LOT7"
                              << "SN-99"
                              << "LOT7 SN-99";
    QTest::newRow("lot only") << "1"
                              << "LOT7"
                              << ""
                              << "LOT7";
    QTest::newRow("serial only") << "1"
                                 << ""
                                 << "SN-99"
                                 << "SN-99";
    QTest::newRow("none") << "1"
                          << ""
                          << ""
                          << "";
    QTest::newRow("both, off") << "0"
                               << "LOT7"
                               << "SN-99"
                               << "";
}

void TestLetterForms::lotLine() {
    QFETCH(QString, fgSn);
    QFETCH(QString, attrib);
    QFETCH(QString, attrib2);
    QFETCH(QString, lot);
    DocumentSnapshot s = document("INV12000019", 2);
    // Only the first line gets a lot and a serial number. The second stays without, so at most one
    // lot line is expected and the second line's position shows how much room it took.
    s.lines[0].setValue("ATTRIB", attrib);
    s.lines[0].setValue("ATTRIB2", attrib2);
    PublishPrintSnapshot("mobile", s);
    cglobal::PrintFgSn = fgSn;
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    const QList<const PlacedElement *> lots = page.find("RLLabel14");
    const QList<const PlacedElement *> names = page.find("RLDBText2");
    // A failed QCOMPARE leaves the test at once, so the indexes used below are in range.
    QCOMPARE(names.size(), 2);
    QCOMPARE(lots.size(), lot.isEmpty() ? 0 : 1);
    // The distance between two rows is 22 pixels, and a lot line adds 20. With no lot text, or
    // with PrintFgSn "0", the row must not keep an empty gap.
    QCOMPARE(names[1]->rect.top() - names[0]->rect.top(), lot.isEmpty() ? 22.0 : 42.0);
    if (!lot.isEmpty()) {
        QCOMPARE(lots[0]->text, lot);
        QCOMPARE(lots[0]->rect.left(), names[0]->rect.left());
    }
}

void TestLetterForms::lineNumbers() {
    // With "1" a running number takes the place of the product code. The number needs less room,
    // so the name starts at 52 pixels instead of 109.
    cglobal::PrintView2 = "1";
    cglobal::BillLanguage = ScreenLanguage::English;
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    QStringList numbers;
    for (const PlacedElement *e : page.find("L_item"))
        numbers << e->text;
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
    QVERIFY(!shown(page, "RLDBText1"));
    // Subtracting the 1 mm left margin gives the position within the design.
    QCOMPARE(page.first("RLDBText2")->rect.left() - mmToDesignPx(1), 52.0);
    QCOMPARE(text(page, "RLLabel5"), QString("Item"));

    // The same form is switched back, so what the first layout hid and moved must return to its
    // place.
    cglobal::PrintView2 = "0";
    const PreparedPage codes = form_->RLReport1.prepare().pages[0];
    QVERIFY(!shown(codes, "L_item"));
    QCOMPARE(codes.find("RLDBText1").size(), 3);
    QCOMPARE(codes.first("RLDBText2")->rect.left() - mmToDesignPx(1), 109.0);
}

// Pre-printed paper: data, title, shop lines and signature captions; no frame lines or captions.
void TestLetterForms::preprintedPaper() {
    cglobal::PrintLine1 = "0";
    PreparedPage page = form_->RLReport1.prepare().pages[0];
    for (const char *gone : {"RLDraw1", "RLDraw5", "RLDraw8", "l_cust_sum5", "l_cust_sum14", "RLLabel5", "RLLabel12",
                             "RLLabel16", "RLLabel18"})
        QVERIFY2(!shown(page, gone), gone);
    for (const char *kept : {"RLDraw9", "RLLabel1", "l_bill", "l_of_sum1", "l_cust_sum1", "RLLabel2", "RLDBText13"})
        QVERIFY2(shown(page, kept), kept);
    // Hiding must not be one-way: the form that has just left out its frame and captions has to
    // print them again once the setting is back.
    cglobal::PrintLine1 = "1";
    page = form_->RLReport1.prepare().pages[0];
    for (const char *back : {"RLDraw1", "RLDraw5", "l_cust_sum5", "RLLabel5", "RLLabel18"})
        QVERIFY2(shown(page, back), back);
}

void TestLetterForms::logo() {
    // The form looks for its logo in the current directory, so the test moves there for as long as
    // cwd lives.
    ScopedCurrentDir cwd(dir_.path());
    QImage picture(46, 56, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(dir_.filePath("LOGO.BMP"), "BMP")); // any letter case
    cglobal::PrintLine4 = "1";
    PreparedPage page = form_->RLReport1.prepare().pages[0];
    QVERIFY(shown(page, "RLImage1"));
    QVERIFY(!page.first("RLImage1")->image.isNull());
    // The shop's lines start at 63 pixels beside a logo and move left to 7 when there is none, so
    // they leave no blank space in its place.
    QCOMPARE(page.first("l_of_sum1")->rect.left() - mmToDesignPx(1), 63.0);
    cglobal::PrintLine4 = "0";
    page = form_->RLReport1.prepare().pages[0];
    QVERIFY(!shown(page, "RLImage1"));
    QCOMPARE(page.first("l_of_sum1")->rect.left() - mmToDesignPx(1), 7.0);
    QCOMPARE(page.first("l_of_sum2")->rect.left() - mmToDesignPx(1), 7.0);
    // An unreadable logo keeps the picture the form had, without a message.
    QVERIFY(QFile::remove(dir_.filePath("LOGO.BMP")));
    QFile bad(dir_.filePath("logo.bmp"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    // Set up before the form is prepared, so that a message shown while the logo is read would
    // land in its log.
    ScriptedPrompter prompts;
    cglobal::PrintLine4 = "1";
    page = form_->RLReport1.prepare().pages[0];
    QVERIFY(!page.first("RLImage1")->image.isNull());
    QVERIFY(prompts.log.empty());
}

void TestLetterForms::taxRateFollowsTheDocument() {
    // The rate is stored as 7.0 and prints without decimals, unlike the amounts.
    QCOMPARE(text(form_->RLReport1.prepare().pages[0], "RLDBText14"), QString("7"));
    cglobal::PrintHaveVat = "0";
    QVERIFY(!shown(form_->RLReport1.prepare().pages[0], "RLDBText14"));
    // Turned on again on the same form, so a rate hidden once must come back.
    cglobal::PrintHaveVat = "1";
    QVERIFY(shown(form_->RLReport1.prepare().pages[0], "RLDBText14"));
}

// Printing goes through the printer dialog; a view1 other than "0" or "1" does nothing.
void TestLetterForms::printByView() {
    // Stands in for the printer dialog and the preview. It records the calls made to it and
    // directs the print to pdfPath.
    FakePrintOutput out;
    out.pdfPath = dir_.filePath("printed.pdf");
    setPrintOutput(&out);
    QCOMPARE(form_->PrintByView("1"), PrintOutcome::Printed);
    QCOMPARE(form_->PrintByView("0"), PrintOutcome::Previewed);
    QCOMPARE(form_->PrintByView("x"), PrintOutcome::Nothing);
    // Detached while out still exists, because the program holds only a pointer to this local
    // object.
    setPrintOutput(nullptr);
    // Two entries for three calls: the view "x" opened neither the dialog nor the preview.
    QCOMPARE(out.calls, (QStringList{"dialog", "preview"}));
    QCOMPARE(ReadPdfInfo(out.pdfPath).pages, 1);
}

void TestLetterForms::pdf() {
    cglobal::BillLanguage = ScreenLanguage::English;
    cglobal::PrintView2 = "1";
    // Forty lines make three pages, so first and last page differ. The total of 1001 gives a text
    // and an amount that can be searched for and that must not appear on page 1.
    PublishPrintSnapshot("mobile", document("INV12000020", 40, 1001));
    QCOMPARE(form_->Prepare(), 3);
    const QString path = dir_.filePath("letter.pdf");
    QString error;
    QVERIFY2(ExportReportPdf(form_->RLReport1, path, &error), qPrintable(error));
    const PdfInfo info = ReadPdfInfo(path);
    QCOMPARE(info.pages, 3);
    // Letter paper in PDF points, 72 to the inch: 8.5 x 72 = 612 and 11 x 72 = 792.
    QVERIFY(qAbs(info.pagePts.width() - 612) < 0.5);
    QVERIFY(qAbs(info.pagePts.height() - 792) < 0.5);
    const QString first = PdfText(path, 1);
    const QString last = PdfText(path, 3);
    for (const QString &page : {first, last}) {
        for (const char *expected : {"Tax Invoice", "INV-2000017", "Kestrom Trading", "Bill No.", "Grand Total",
                                     "Unit Price", "Descript", "C0042"})
            QVERIFY2(page.contains(QLatin1String(expected)), expected);
    }
    QVERIFY(first.contains("Page ( 1 / 3 )"));
    QVERIFY(!first.contains("One thousand One Baht Only"));
    QVERIFY(!first.contains("1,001.00"));
    QVERIFY(last.contains("Page ( 3 / 3 )"));
    QVERIFY(last.contains("One thousand One Baht Only"));
    QVERIFY(last.contains("1,001.00"));
    QVERIFY(last.contains("1,200.00"));
    QVERIFY(last.contains("Reciever"));
}

void TestLetterForms::listForm() {
    // A second form, separate from form_, which is the letter form in every test.
    TfprnDO9 list;
    PublishPrintSnapshot("mobile", document("INV12000021", 3));
    cglobal::PrintCaller = "pos_quick"; // the list is the sales document's whoever printed last
    const QString path = dir_.filePath("list.pdf");
    QVERIFY(ExportReportPdf(list.RLReport1, path));
    const PdfInfo info = ReadPdfInfo(path);
    QCOMPARE(info.pages, 1);
    QVERIFY(qAbs(info.pagePts.width() - mmToPts(210)) < 0.5);
    QVERIFY(qAbs(info.pagePts.height() - mmToPts(297)) < 0.5);
    const QString body = PdfText(path);
    // PRICE and UNIT_PRICE are not among the fields document() names for a mask, so the list
    // prints them plain. "2501" would not be found in "2,501.00".
    for (const char *expected :
         {"Kestrom Trading", "12 Silom Road", "Vientiane Traders", "P001", "P003", "2501", "1250.5"})
        QVERIFY2(body.contains(QLatin1String(expected)), expected);
    const PreparedPage page = list.RLReport1.prepare().pages[0];
    QCOMPARE(text(page, "RLLabel1"), QString("ใบส่งสินค้า9"));
    QCOMPARE(page.find("RLDBText2").size(), 3);
}

void TestLetterForms::captionsStandApart_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("th") << "0";
    QTest::newRow("en") << "1";
    QTest::newRow("lo") << "2";
}

// A tax invoice of three lines on letter paper: no caption runs into another or into a value, on the
// paper (the PDF's word boxes) and in the layout (each caption whole in its box, no two boxes of a row
// sharing room).
void TestLetterForms::captionsStandApart() {
    QFETCH(QString, language);
    cglobal::BillLanguage = languageFromSetting(language);
    cglobal::BillKind = 2;
    PublishPrintSnapshot("mobile", taxInvoice(457.4));
    QCOMPARE(form_->Prepare(), 1);
    const QString path = dir_.filePath("captions.pdf");
    QVERIFY(ExportReportPdf(form_->RLReport1, path));
    const QList<PdfWord> words = PdfWords(path, 1);
    // Guards the next check: a page from which hardly a word could be read would also show no
    // crowding.
    QVERIFY(words.size() > 40);
    const QStringList crowded = CrowdedWords(words);
    QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(QLatin1Char('\n'))));

    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    QList<const PlacedElement *> captions;
    for (const char *name :
         {"l_cust_sum5",  "l_cust_sum6",  "l_cust_sum7",  "l_cust_sum8",  "l_cust_sum9", "l_cust_sum10",
          "l_cust_sum11", "l_cust_sum12", "l_cust_sum13", "l_cust_sum14", "RLLabel5",    "RLLabel6",
          "RLLabel7",     "RLLabel8",     "RLLabel9",     "RLLabel10",    "RLLabel11",   "RLLabel12",
          "RLLabel13",    "RLLabel15",    "RLLabel17",    "RLLabel18"}) {
        const PlacedElement *e = page.first(name);
        QVERIFY2(e, name);
        // Boxes that stay apart are not enough, since a text wider than its box could still run
        // into its neighbour.
        QVERIFY2(printform::fitsOneLine(e->font, e->text, e->rect.width()), qPrintable(e->text));
        captions << e;
    }
    for (const PlacedElement *a : captions) {
        for (const PlacedElement *b : captions) {
            // An element is not compared with itself, as it would always overlap. Only boxes with
            // the same top count as one row, and boxes that merely touch at an edge do not
            // intersect.
            if (a != b && a->rect.top() == b->rect.top())
                QVERIFY2(!a->rect.intersects(b->rect), qPrintable(a->name + " " + b->name));
        }
    }
}

void TestLetterForms::customerCaptionsEndAtTheirValues() {
    PublishPrintSnapshot("mobile", taxInvoice(457.4));
    const QString path = dir_.filePath("customer.pdf");
    QVERIFY(ExportReportPdf(form_->RLReport1, path));
    const QList<PdfWord> words = PdfWords(path, 1);
    const double left = mmToDesignPx(1); // PrintLeft 0
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    // The second number is the caption's right edge in design pixels from the left margin. All end
    // at 54 except l_cust_sum14, which ends at 61.
    const std::pair<const char *, double> rows[] = {
        {"l_cust_sum8", 54}, {"l_cust_sum7", 54}, {"l_cust_sum12", 54}, {"l_cust_sum13", 54}, {"l_cust_sum14", 61}};
    for (const auto &[name, right] : rows) {
        const PlacedElement *e = page.first(name);
        QVERIFY2(e, name);
        QCOMPARE(e->alignment, Qt::Alignment(Qt::AlignRight));
        QCOMPARE(e->rect.right(), left + right);
        // A right-aligned caption grows to the left, so a long one must not pass the margin.
        QVERIFY(e->rect.left() >= left);
        QVERIFY2(printform::fitsOneLine(e->font, e->text, e->rect.width()), name);
        // On paper: the row's first word is the caption, ending where the design ends it.
        const PdfWord *first = nullptr;
        for (const PdfWord &w : words) {
            // PDF boxes are in points and the layout in pixels of 1/96 inch, so a pixel is 0.75
            // point and dividing brings the word into layout units.
            const double middle = w.box.center().y() / 0.75;
            // Of the words whose middle lies within the row's height, the leftmost is kept; the
            // PDF's word order is not relied on.
            if (middle > e->rect.top() && middle < e->rect.bottom() && (!first || w.box.left() < first->box.left()))
                first = &w;
        }
        QVERIFY2(first, name);
        // Back in points: for an edge at 54 the word must end within a point of (3.78 + 54) x
        // 0.75, about 43.3.
        QVERIFY2(qAbs(first->box.right() - (left + right) * 0.75) < 1, qPrintable(first->text));
    }
}

void TestLetterForms::amountsWithTwoDecimals_data() {
    QTest::addColumn<QVariant>("afterDiscount");
    QTest::addColumn<QString>("printed");
    QTest::newRow("stored") << QVariant(457.4) << "457.40";
    // A null QVariant, not a zero: the form has to compute 500.00 less 42.60.
    QTest::newRow("left NULL by the till") << QVariant() << "457.40";
    // A stored zero is a real value and must print as it is, without being replaced by the
    // computed 457.40.
    QTest::newRow("zero") << QVariant(0.0) << "0.00";
}

// Every amount of the header on paper with its two decimals; an amount after discount the bill never
// stored prints as the total less the discount.
void TestLetterForms::amountsWithTwoDecimals() {
    QFETCH(QVariant, afterDiscount);
    QFETCH(QString, printed);
    PublishPrintSnapshot("mobile", taxInvoice(afterDiscount));
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    const QStringList got = {text(page, "RLDBText9"), text(page, "RLDBText10"), text(page, "RLDBText11"),
                             text(page, "RLDBText12"), text(page, "RLDBText13")};
    QCOMPARE(got, (QStringList{"500.00", "42.60", printed, "6.30", "5,029.00"}));
    QCOMPARE(text(page, "RLDBText14"), QString("7"));

    const QString path = dir_.filePath("amounts.pdf");
    QVERIFY(ExportReportPdf(form_->RLReport1, path));
    const QList<PdfWord> words = PdfWords(path, 1);
    QStringList texts;
    for (const PdfWord &w : words)
        texts << w.text;
    // The list is searched for whole words, so an amount that is split up or joined to other text
    // on paper does not count.
    for (const QString &amount : got)
        QVERIFY2(texts.contains(amount), qPrintable(amount));
    // The amounts column begins where its caption "เป็นเงิน" does.
    const double totalsColumn = (mmToDesignPx(1) + 683) * 0.75;
    // The column starts about 515 points from the left edge: (3.78 + 683) x 0.75.
    const QStringList bad = AmountsWithoutDecimals(words, totalsColumn);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char(' '))));
}

void TestLetterForms::laoLineAmounts_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected"); // quantity, unit price, amount
    QTest::newRow("th") << "0" << QStringList{"2.00", "1,250.50", "2,501.00"};
    QTest::newRow("en") << "1" << QStringList{"2.00", "1,250.50", "2,501.00"};
    // Lao drops the zeros at the end of the decimals but keeps the thousands separator: 1,250.50
    // becomes 1,250.5 and 2,501.00 becomes 2,501.
    QTest::newRow("lo") << "2" << QStringList{"2", "1,250.5", "2,501"};
}

// Line quantities and amounts print as the sales-document window shows them in the screen language,
// whatever mask the window publishes its lines with.
void TestLetterForms::laoLineAmounts() {
    QFETCH(QString, language);
    // Sets the screen language, not BillLanguage, which chooses the captions: line amounts follow
    // the screen.
    cglobal::Language = languageFromSetting(language);
    // The local variable hides the helper function document() for the rest of this test.
    DocumentSnapshot document = taxInvoice(457.4);
    // A two-decimal mask on the line fields is what the Lao row must override, while SUM_TOTAL has
    // to keep it.
    document.setDisplayMask({"PRO_QTY", "PRICE", "UNIT_PRICE", "DISCOUNT", "SUM_TOTAL"}, "#,##0.00");
    PublishPrintSnapshot("mobile", document);
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    // The elements are not in numeric order: RLDBText6 is the unit price and RLDBText5 the amount.
    QTEST((QStringList{text(page, "RLDBText3"), text(page, "RLDBText6"), text(page, "RLDBText5")}), "expected");
    QCOMPARE(page.find("RLDBText5").size(), 3);
    // The header's amounts keep their two decimals in Lao as well.
    QCOMPARE(text(page, "RLDBText13"), QString("5,029.00"));
}

enum class Unwritable { FolderMissing, UnderAFile, FolderReadOnly };
// Lets a QVariant hold the enum, which the test table's column and QFETCH need. It has to stand
// before their first use.
Q_DECLARE_METATYPE(Unwritable)

void TestLetterForms::aFileThatCannotBeWrittenSaysWhy_data() {
    QTest::addColumn<Unwritable>("unwritable");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("view1");
    QTest::addColumn<QString>("said"); // %1 the folder
    // Both message arrays are indexed by language in the order Thai, English, Lao, the same order
    // as the settings "0" to "2" made from l below.
    const QString missing[] = {QStringLiteral("พิมพ์ไม่สำเร็จ: ไม่พบโฟลเดอร์ %1"),
                               QStringLiteral("Printing failed: the folder %1 does not exist"),
                               QStringLiteral("ພິມບໍ່ສຳເລັດ: ບໍ່ພົບໂຟນເດີ %1")};
    const QString readOnly[] = {QStringLiteral("พิมพ์ไม่สำเร็จ: โฟลเดอร์ %1 เป็นแบบอ่านอย่างเดียว"),
                                QStringLiteral("Printing failed: the folder %1 is read-only"),
                                QStringLiteral("ພິມບໍ່ສຳເລັດ: ໂຟນເດີ %1 ເປັນແບບອ່ານໄດ້ຢ່າງດຽວ")};
    const char *languages[] = {"th", "en", "lo"};
    // Three languages, two views and three obstacles make 18 rows. A path under a plain file
    // expects the same message as a missing folder.
    for (int l = 0; l < 3; ++l) {
        for (const char *view1 : {"1", "0"}) {
            const char *how = view1[0] == '1' ? "print" : "preview's print";
            QTest::addRow("folder missing, %s, %s", languages[l], how)
                << Unwritable::FolderMissing << QString::number(l) << view1 << missing[l];
            QTest::addRow("under a file, %s, %s", languages[l], how)
                << Unwritable::UnderAFile << QString::number(l) << view1 << missing[l];
            QTest::addRow("folder read-only, %s, %s", languages[l], how)
                << Unwritable::FolderReadOnly << QString::number(l) << view1 << readOnly[l];
        }
    }
}

// A form printed to a PDF file that cannot be written says why in the screen language, after the word
// that the print failed, and leaves no file behind.
void TestLetterForms::aFileThatCannotBeWrittenSaysWhy() {
    QFETCH(Unwritable, unwritable);
    QFETCH(QString, language);
    QFETCH(QString, view1);
    QFETCH(QString, said);
    cglobal::Language = languageFromSetting(language);
    QString folder = dir_.filePath("forms");
    // Made in every row, even where the target lies elsewhere, because the last check lists this
    // folder. mkpath() also succeeds when it already exists.
    QVERIFY(QDir().mkpath(folder));
    if (unwritable == Unwritable::FolderMissing) {
        folder = dir_.filePath("no such folder");
    } else if (unwritable == Unwritable::UnderAFile) {
        QFile plain(dir_.filePath("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        // The file's own path serves as the folder, so the PDF would have to be created beneath
        // plain.txt. Opening the file for writing is what creates it.
        folder = plain.fileName();
    }
    // Declared outside the condition so that the restriction lasts until the print is over.
    std::unique_ptr<ReadOnlyAccess> readOnly;
    if (unwritable == Unwritable::FolderReadOnly) {
        readOnly = std::make_unique<ReadOnlyAccess>(QStringList{folder});
        QVERIFY(readOnly->ok());
    }
    ScriptedPrompter prompts;
    FakePrintOutput out;
    out.pdfPath = QDir(folder).filePath("invoice.pdf");
    setPrintOutput(&out);
    form_->Prepare();
    const PrintOutcome outcome = form_->PrintByView(view1);
    // Released before the first check that could leave the test, so the folder is writable again
    // for the rows that follow.
    readOnly.reset();
    setPrintOutput(nullptr);
    // A preview counts as previewed even though the print started from it failed; only the direct
    // print reports NotPrinted.
    QCOMPARE(outcome, view1 == "1" ? PrintOutcome::NotPrinted : PrintOutcome::Previewed);
    // Exactly one message is expected, naming the folder with the platform's own separators.
    QCOMPARE(prompts.texts(), QStringList{said.arg(QDir::toNativeSeparators(folder))});
    QVERIFY(!QFile::exists(out.pdfPath));
    // Hidden files are listed too, so a temporary file left behind under a dotted name would be
    // noticed. This matters most in the read-only rows, where the target lies in this folder.
    QVERIFY(QDir(dir_.filePath("forms")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Supplies main(), which creates the application object and runs the test slots. The .moc file is
// included because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_MAIN(TestLetterForms)
#include "tst_letter_forms.moc"
