/*
 * Checks the printed member card and customer envelope at two levels: by clicking the customer
 * register's buttons and reading the PDF back, and by filling the forms directly and reading the
 * prepared page's elements. The PDF route proves the wiring and what a reader or scanner sees; the
 * layout route pins exact boxes and blanks. The set-up resets the globals, starts the print
 * capture for out.pdf and writes the shop's details before a test opens a form. The data-driven
 * tests cover code text under barcodes, for the label sheet as well, and the envelope's sender and
 * phone lines.
 */
#include "core/cglobal.h"
#include "pdftools.h"
#include "platform/scriptedfilechooser.h"
#include "print/cprncard.h"
#include "print/cprnenvelope.h"
#include "print/cprnlabel.h"
#include "print/formsupport.h"
#include "printfixtures.h"
#include "registers/cRef_Cust_Sql.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {

// Only the code and the two phone numbers vary. The other values are fixed, and the tests below
// look for them word for word in the PDF, so a change here has to be made there too.
void addCustomer(TestDb &t, const QString &code, const QString &tel, const QString &fax) {
    QVERIFY(t.exec("insert into customer (cust_no, cust_name, cust_card, cust_attn, cust_add1, cust_add2, cust_add4,"
                   " cust_zip, cust_tel, cust_fax, cust_cre, cust_disc, cust_group, start, expire)"
                   " values (?, 'สมหญิง ใจดี', '3100500123456', 'สนง.ใหญ่', '12 ถนนสีลม', 'แขวงสุริยวงศ์',"
                   " 'กรุงเทพฯ', '10500', ?, ?, 'สด', 0, 'A', '01/01/2024', '31/12/2025')",
                   {code, tel, fax}));
}

using printtest::record;
using printtest::text;

} // namespace

// The member card and the envelope of the customer register, from the register's buttons to the PDF.
class TestMemberCard : public QObject, public RegisterPrintFixture<TRef_Cust_Sql> {
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so the
    // three rows of codeUnderTheBars() each start from a new set-up.
    void init();
    void cleanup();
    void cardFromTheRegister();
    void cardLayout();
    // Qt Test pairs a function with its data by name: the _data slot has to be the test's name
    // plus "_data".
    void codeUnderTheBars_data();
    void codeUnderTheBars();
    void cardCaptionsStandApart();
    void envelopeFromTheRegister();
    void memberPictureFailedCopyKeepsOld();
    void envelopeLines_data();
    void envelopeLines();
};

void TestMemberCard::init() {
    // The reset comes first, since it would undo the language and the shop name set below.
    cglobal::ResetGlobals();
    cglobal::Language = ScreenLanguage::English; // the card and the envelope stay Thai
    cglobal::ShopName = "Kestrom Mart";
    QVERIFY(startRegisterPrint("out.pdf"));
    // The shop's name here equals cglobal::ShopName above, so a test that expects "Kestrom Mart"
    // does not depend on which of the two a form reads.
    QVERIFY(t->exec("update prismsys set of_name = 'Kestrom Mart', of_add1 = '7 Rama IV', of_add2 = 'Pathum Wan',"
                    " of_add4 = 'Bangkok', of_zip = '10330', of_tel = '02-555-0101'"));
}

// Runs after a failed test too, which is why the tear-down stands here and not at the end of the
// tests, where a failed check would skip it.
void TestMemberCard::cleanup() {
    stopRegisterPrint();
}

void TestMemberCard::cardFromTheRegister() {
    addCustomer(*t, "00000124", "081-234-5678", "");
    w = new TRef_Cust_Sql;
    w->show();
    w->findChild<QPushButton *>("nbLast")->click(); // after the walk-in customer "0"
    QVERIFY(w->SpeedButton9->isEnabled());
    QCOMPARE(w->SpeedButton9->text(), QString("Letter"));
    w->SpeedButton9->click();
    // The whole list is compared, so a second preview or a direct print would fail as well.
    QCOMPARE(out->calls, QStringList{"preview"});
    const PdfInfo info = ReadPdfInfo(out->pdfPath);
    QCOMPARE(info.pages, 1);
    // Upright A4, 210 x 297 mm, is about 595.3 x 841.9 points; half a point is left for rounding
    // in the PDF's page box.
    QVERIFY(qAbs(info.pagePts.width() - mmToPts(210)) < 0.5);
    QVERIFY(qAbs(info.pagePts.height() - mmToPts(297)) < 0.5);
    const QString body = PdfText(out->pdfPath);
    for (const char *expected : {"Kestrom Mart", "00000124", "3100500123456", "01/01/2024", "31/12/2025"})
        QVERIFY2(body.contains(QLatin1String(expected)), expected);
    // The bars carry the code as stored, leading zeros and all.
    QCOMPARE(ScanPdfPage(out->pdfPath, 1), QStringList{"CODE-93:00000124"});
    QVERIFY(p->log.empty());
}

void TestMemberCard::cardLayout() {
    QVERIFY(QDir().mkpath("pict_member"));
    QImage photo(20, 30, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QVERIFY(photo.save("pict_member/temp.jpg"));
    TMemberCard card;
    // The record has no identity number and no expiry date, so this also shows that the card
    // prints with fields absent.
    card.SetCustomer(record({{"CUST_NO", "00000124"}, {"CUST_NAME", "สมหญิง ใจดี"}, {"START", "01/01/2024"}}));
    // Kept in a variable because the page reference and the element pointers below point into it.
    const PreparedReport r = card.RLReport1.prepare();
    QCOMPARE(r.pageCount(), 1);
    const PreparedPage &page = r.pages[0];
    QCOMPARE(text(page, "RLLabel1"), QString("Kestrom Mart"));
    QCOMPARE(text(page, "RLLabel2"), QString("Kestrom Mart"));
    QCOMPARE(text(page, "RLLabel14"), QString("รหัสลูกค้า"));
    QCOMPARE(text(page, "RLDBText2"), QString("สมหญิง ใจดี"));
    QCOMPARE(text(page, "RLLabel10"), QString("โปรดนำบัตรนี้มาแสดงทุกครั้งที่ใช้งาน"));
    const PlacedElement *bars = page.first("RLDBBarcode1");
    QVERIFY(bars && bars->barcode.ok());
    QCOMPARE(bars->text, QString("00000124"));
    QCOMPARE(bars->rect, QRectF(454, 75, 186, 43));
    // No photo of its own: the stand-in picture; neither: an empty box, and the card still prints.
    QVERIFY(!page.first("RLImage1")->image.isNull());
    QVERIFY(QFile::remove("pict_member/temp.jpg"));
    // The same card is prepared again without a new SetCustomer(), so the picture has to be looked
    // for at each prepare(), not once when the customer is set.
    QVERIFY(card.RLReport1.prepare().pages[0].first("RLImage1")->image.isNull());
}

// The captions of the code, the name and the identity number stand whole before their values, on paper
// and in the layout.
// The code prints under the bars at the card's size, centred on them, and the bars still scan.
// Every form that prints a barcode prints its code under the bars in its design's size, clear of them:
// the member card's Code 93 and the label sheet's EAN-13 and Code 128.
void TestMemberCard::codeUnderTheBars_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QRectF>("box"); // the bars' box on the page, design pixels
    // 12 design pixels are 9 points and 13 are 9.75.
    QTest::addColumn<int>("designPixels");
    QTest::addColumn<QString>("scan");
    QTest::newRow("member card, Code 93") << "CARD"
                                          << "00000124" << QRectF(454, 75, 186, 43) << 12 << "CODE-93:00000124";
    const QRectF label(mmToDesignPx(10) + 6, mmToDesignPx(10) + 32, 136, 42); // label position 1
    // The last digit is the check digit: 5+0+2+4+2+4 = 17, plus three times 9+1+3+1+3+5 = 22,
    // makes 83, and 7 more reach 90. Another code needs its own matching digit.
    QTest::newRow("labels, EAN-13") << "EAN13"
                                    << "5901234123457" << label << 13 << "EAN-13:5901234123457";
    QTest::newRow("labels, Code 128") << "CODE128"
                                      << "MW8800WXQ-12345" << label << 13 << "CODE-128:MW8800WXQ-12345";
}

// Prints one form to PDF and checks it three ways: the scanner reads the bars, the text layer
// gives the code's words and their height, and a rendered image shows where the bars really end
// and whether the code is centred on them.
void TestMemberCard::codeUnderTheBars() {
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(QRectF, box);
    QFETCH(int, designPixels);
    QFETCH(QString, scan);
    if (kind == QLatin1String("CARD")) {
        TMemberCard card;
        card.SetCustomer(record({{"CUST_NO", code}, {"CUST_NAME", "สมหญิง ใจดี"}}));
        PreviewReport(card.RLReport1);
    } else {
        TBarcodeSheet sheet;
        sheet.SheetBarcodeKind = kind;
        // Index 0 is label position 1, the one whose box the data rows give.
        sheet.Ticked[0] = true;
        sheet.SetProduct(code, QStringLiteral("Soap"), Money::fromDouble(10));
        PreviewReport(sheet.RLReport1);
    }
    QCOMPARE(ScanPdfPage(out->pdfPath, 1), QStringList{scan});
    // For the card, 454, 75, 186 x 43 pixels become 340.5, 56.25, 139.5 x 32.25 points.
    const QRectF bars(box.left() * 0.75, box.top() * 0.75, box.width() * 0.75, box.height() * 0.75); // points
    // The code's words under the bars, left to right (EAN-13 prints its first digit before the bars).
    QList<PdfWord> under;
    // Takes words whose centre is at most 15 points outside the bars' sides and below the box's
    // upper third, and whose bottom is at most 6 points past the box. For the card that is x from
    // 325.5 to 495, centre below 67 and bottom up to 94.5.
    for (const PdfWord &w : PdfWords(out->pdfPath, 1)) {
        if (w.box.center().x() > bars.left() - 15 && w.box.center().x() < bars.right() + 15 &&
            w.box.center().y() > bars.top() + bars.height() / 3 && w.box.bottom() <= bars.bottom() + 6)
            under << w;
    }
    // The join below needs reading order, and the code may come as several words: 5, 901234 and
    // 123457 give 5901234123457.
    std::sort(under.begin(), under.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
    QString read;
    for (const PdfWord &w : under)
        read += w.text;
    // Also fails when no word was found, so the loops and under[0] below have at least one to work
    // on.
    QCOMPARE(read, code);
    // A word's box is at least its letters' height, and the print font's line is taller than its size.
    const double points = designPixels * 0.75;
    // Ends as the top of the highest word, where the search for bars has to stop.
    double top = bars.bottom();
    for (const PdfWord &w : under) {
        // At 9 points the height may be 8.1 to 16.2 points.
        QVERIFY2(w.box.height() >= 0.9 * points && w.box.height() <= 1.8 * points,
                 qPrintable(QStringLiteral("%1: %2 pt high").arg(w.text).arg(w.box.height())));
        top = qMin(top, w.box.top());
    }

    // The bars as printed: the dark columns of the box above the code.
    const int dpi = 300;
    const QImage page = RenderPdfPage(out->pdfPath, 1, dpi);
    QVERIFY(!page.isNull());
    const double toPx = dpi / 72.0;
    // Start values that any dark pixel replaces. With none found, right stays -1 and the check
    // after the loops fails.
    int left = page.width(), right = -1, bottom = -1;
    // Stops short of the code's top so that its letters are not taken for bars. The columns reach
    // 20 pixels, 4.8 points, past each side so that bars sticking out of the box are counted.
    for (int y = qRound(bars.top() * toPx); y < qRound(top * toPx) - 1; ++y) {
        for (int x = qRound(bars.left() * toPx) - 20; x < qRound(bars.right() * toPx) + 20; ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
                // Rows are walked downwards, so the last dark row is the one kept.
                bottom = y;
            }
        }
    }
    QVERIFY(right > left);
    // A code split into several words, as when a first digit stands before the bars, has no single
    // word to centre.
    if (under.size() == 1) {
        // The + 1 takes in the full width of the last pixel: columns 1500 to 1899 have their
        // centre at 1700, which is 408 points.
        const double barsCentre = (left + right + 1) / 2.0 / toPx;
        QVERIFY2(qAbs(under[0].box.center().x() - barsCentre) <= 1.0,
                 qPrintable(
                     QStringLiteral("code centred at %1, bars at %2").arg(under[0].box.center().x()).arg(barsCentre)));
    }
    // The bars keep at least half the box (within the half point the page's pixels round it by), the code
    // stands under them.
    QVERIFY2(bottom / toPx - bars.top() >= bars.height() / 2 - 0.5,
             qPrintable(QString::number(bottom / toPx - bars.top())));
}

void TestMemberCard::cardCaptionsStandApart() {
    addCustomer(*t, "00000124", "081-234-5678", "");
    w = new TRef_Cust_Sql;
    w->show();
    w->findChild<QPushButton *>("nbLast")->click();
    w->SpeedButton9->click();
    QCOMPARE(out->calls, QStringList{"preview"});
    const QList<PdfWord> words = PdfWords(out->pdfPath, 1);
    // An empty or nearly empty page would have no crowded words and pass the next check for
    // nothing.
    QVERIFY(words.size() > 10);
    const QStringList crowded = CrowdedWords(words);
    QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join('\n')));

    TMemberCard card;
    card.SetCustomer(record({{"CUST_NO", "00000124"}, {"CUST_NAME", "สมหญิง ใจดี"}, {"CUST_CARD", "3100500123456"}}));
    // A copy, not a reference: the prepared report is a temporary, and the pointers in the loop
    // need the page to outlive it.
    const PreparedPage page = card.RLReport1.prepare().pages[0];
    const std::pair<const char *, const char *> rows[] = {
        {"RLLabel14", "RLDBText1"}, {"RLLabel9", "RLDBText2"}, {"RLLabel13", "RLDBText3"}};
    for (const auto &[caption, value] : rows) {
        const PlacedElement *c = page.first(caption);
        const PlacedElement *v = page.first(value);
        QVERIFY(c && v);
        // Boxes that stand apart are not enough, since a caption too long for its box could still
        // run into the value or be cut.
        QVERIFY2(printform::fitsOneLine(c->font, c->text, c->rect.width()), caption);
        QVERIFY2(c->rect.right() < v->rect.left(), caption);
    }
}

void TestMemberCard::envelopeFromTheRegister() {
    addCustomer(*t, "C1", "081-234-5678", "02-111-2222");
    w = new TRef_Cust_Sql;
    w->show();
    w->findChild<QPushButton *>("nbLast")->click();
    w->Button5->click();
    QCOMPARE(out->calls, QStringList{"preview"});
    const PdfInfo info = ReadPdfInfo(out->pdfPath);
    QCOMPARE(info.pages, 1);
    // The envelope is A4 on its side, so width and height change places compared with the card.
    QVERIFY(qAbs(info.pagePts.width() - mmToPts(297)) < 0.5);
    QVERIFY(qAbs(info.pagePts.height() - mmToPts(210)) < 0.5);
    const QString body = PdfText(out->pdfPath);
    // The text layer gives runs of blanks back as one; the layout test counts them.
    for (const char *expected :
         {"Kestrom Mart", "7 Rama IV Pathum Wan", "Bangkok 10330", "02-555-0101", "081-234-5678 02-111-2222", "10500"})
        QVERIFY2(body.contains(QLatin1String(expected)), qPrintable(QString(expected) + "\n" + body));
    // Thai text needs fromUtf8(); the Latin-1 comparison used above would turn each byte into a
    // letter of its own.
    for (const char *thai : {"กรุณาส่ง", "สมหญิง ใจดี", "12 ถนนสีลม แขวงสุริยวงศ์"})
        QVERIFY2(body.contains(QString::fromUtf8(thai)), thai);
}

// The chosen picture is gone when it is used: the member's old picture stays whole and the user is told.
void TestMemberCard::memberPictureFailedCopyKeepsOld() {
    addCustomer(*t, "M7", "081", "");
    QVERIFY(QDir().mkpath("pict_member"));
    // The old picture is green and the chosen one red, so the files differ and a copy that went
    // through would show in the bytes.
    QImage old(20, 30, QImage::Format_RGB32);
    old.fill(Qt::green);
    QVERIFY(old.save("pict_member/M7.jpg"));
    QFile oldFile("pict_member/M7.jpg");
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    const QByteArray before = oldFile.readAll();
    // Closed so that the test holds no handle on the file while the register works on it; it is
    // opened again for the second reading.
    oldFile.close();
    const QString source = QDir(t->folder()).filePath("new photo ใหม่.jpg");
    QImage chosen(20, 30, QImage::Format_RGB32);
    chosen.fill(Qt::red);
    QVERIFY(chosen.save(source));
    ScriptedFileChooser chooser;
    // The answer has to be queued before the clicks that ask for a file.
    chooser.answers.push_back(source);
    w = new TRef_Cust_Sql;
    w->show();
    w->findChild<QPushButton *>("nbLast")->click();
    w->SpeedButton3->click();
    w->Button3->click();
    // Removed after the choice and before Button2, so the picture could be chosen but is no longer
    // there to copy.
    QVERIFY(QFile::remove(source));
    w->Button2->click();
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    QCOMPARE(oldFile.readAll(), before);
    // The exact list also rules out a half-written or temporary file left beside the old picture.
    QCOMPARE(QDir("pict_member").entryList(QDir::Files), QStringList{"M7.jpg"});
    QCOMPARE(p->log.size(), std::size_t(1));
    QVERIFY(p->last().contains("pict_member/M7.jpg"));
}

void TestMemberCard::envelopeLines_data() {
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("shopTel");
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("fax");
    QTest::addColumn<QString>("senderLine");
    QTest::addColumn<QString>("phoneLine");
    // Two blanks stand before the zip and one before the shop's phone; the customer's line has one
    // blank after its caption and two before the fax.
    QTest::newRow("all") << "10330"
                         << "02-555"
                         << "081"
                         << "02-1"
                         << "Bangkok  10330 โทร.02-555"
                         << "โทร. 081  02-1";
    // An empty zip or shop phone takes its blanks and caption with it, but empty customer numbers
    // keep the caption: its one blank and the two before the fax leave three at the end.
    QTest::newRow("empty phones") << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "Bangkok"
                                  << "โทร.   ";
    // A telephone of one blank is not the same as an empty one: the caption goes, and the two
    // blanks before the fax stay.
    QTest::newRow("blank telephone") << "10330"
                                     << ""
                                     << " "
                                     << "02-1"
                                     << "Bangkok  10330"
                                     << "  02-1";
    // With both numbers a single blank the whole phone line is empty, while the sender's line,
    // without a zip, has one blank before the phone.
    QTest::newRow("blank both") << ""
                                << "02-555"
                                << " "
                                << " "
                                << "Bangkok โทร.02-555"
                                << "";
}

// Fills the envelope without database or register, so that the blanks, which the PDF's text layer
// merges, can be compared exactly.
void TestMemberCard::envelopeLines() {
    QFETCH(QString, zip);
    QFETCH(QString, shopTel);
    QFETCH(QString, tel);
    QFETCH(QString, fax);
    ShopSettings shop;
    shop.ofName = "Kestrom Mart";
    shop.ofAdd1 = "7 Rama IV";
    shop.ofAdd2 = "Pathum Wan";
    shop.ofAdd4 = "Bangkok";
    shop.ofZip = zip;
    shop.ofTel = shopTel;
    SnapshotRecord customer = record({{"CUST_NAME", "สมหญิง ใจดี"},
                                      {"CUST_ADD1", "12 ถนนสีลม"},
                                      {"CUST_ADD2", "บางรัก"},
                                      {"CUST_ADD4", "กรุงเทพฯ"},
                                      {"CUST_ZIP", "10500"}});
    // Set apart from the fixed fields because the phones are what the data rows vary, including
    // empty and blank ones.
    customer.setValue("CUST_TEL", tel);
    customer.setValue("CUST_FAX", fax);
    TEnvelope envelope;
    envelope.Fill(shop, customer);
    const PreparedReport r = envelope.RLReport2.prepare();
    QCOMPARE(r.pageCount(), 1);
    const PreparedPage &page = r.pages[0];
    QCOMPARE(text(page, "RLLabel6"), QString("Kestrom Mart"));
    // The sender's address parts are joined by two blanks, the customer's below by one.
    QCOMPARE(text(page, "RLLabel19"), QString("7 Rama IV  Pathum Wan"));
    QTEST(text(page, "RLLabel20"), "senderLine");
    QCOMPARE(text(page, "RLLabel18"), QString("กรุณาส่ง"));
    QCOMPARE(text(page, "RLLabel7"), QString("สมหญิง ใจดี"));
    QCOMPARE(text(page, "RLLabel8"), QString("12 ถนนสีลม บางรัก"));
    QCOMPARE(text(page, "RLLabel3"), QString("กรุงเทพฯ 10500"));
    QFETCH(QString, phoneLine);
    // An empty line may be left off the page or placed without text; both count. The null test
    // comes first, so the text is read only from a label that is there.
    if (phoneLine.isEmpty())
        QVERIFY(page.first("RLLabel17") == nullptr || text(page, "RLLabel17").isEmpty());
    else
        QCOMPARE(text(page, "RLLabel17"), phoneLine);
}

// The class has Q_OBJECT and lives in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestMemberCard)
#include "tst_member_card.moc"
