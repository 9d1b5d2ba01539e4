/*
 * Drives the product register window from its buttons down to the PDF and the picture files it
 * writes. A test inserts its products and prepares its files first, then opens the window, since
 * the window loads its first record while opening. Label tests tick sheet positions, click a print
 * button and check the result twice: by scanning or reading the PDF, and by looking up the placed
 * elements in the prepared page. Picture tests queue answers for the file chooser and compare
 * bytes on disk. The database, message log, print output and window are shared through the fixture
 * and set up again for each test run.
 */
#include "core/cglobal.h"
#include "pdftools.h"
#include "platform/scriptedfilechooser.h"
#include "print/cprnlabel.h"
#include "print/formsupport.h"
#include "printfixtures.h"
#include "registers/cRef_Part_Sql.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The five selling prices get the same value, so the expected label price doesn't depend on which
// price level is printed; the buying price is fixed at 4. A failed QVERIFY returns from this
// helper, not from the test that called it.
void addProduct(TestDb &t, const QString &code, const QString &name, double price) {
    QVERIFY(t.exec("insert into product (pro_no, pro_name, pro_unit, pro_group, tax_rate, cut_stock, type_price,"
                   " pro_bprice, pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_total, pro_rorder, lot_default,"
                   " how_no) values (?, ?, 'ea', 'G1', 7, '0', '0', 4, ?, ?, ?, ?, ?, 0, 1, '', '')",
                   {code, name, price, price, price, price, price}));
}

// A file that can't be opened reads as empty, so two missing files would compare equal. Callers
// therefore write one side of the comparison themselves beforehand.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every label position of the sheet: its bars with a quiet zone around them, in millimetres.
QList<QRectF> labelAreas() {
    // Left edges of the four columns and top edges of the ten rows, in design pixels from the 10
    // mm page margin. They are written out because the spacing isn't even.
    const double columns[] = {6, 160, 322, 482};
    const double rows[] = {32, 96, 160, 223, 283, 345, 408, 469, 531, 595};
    QList<QRectF> areas;
    for (int n = 0; n < 40; ++n) {
        // Positions run left to right, then down. Position 7 is n = 6: column 6 % 4 = 2 at 322,
        // row 6 / 4 = 1 at 96.
        const QRectF bars(mmToDesignPx(10) + columns[n % 4], mmToDesignPx(10) + rows[n / 4], 136, 48);
        const QRectF mm(designPxToMm(bars.left()), designPxToMm(bars.top()), designPxToMm(bars.width()),
                        designPxToMm(bars.height()));
        // The quiet zone must stay clear of the neighbouring bars. The narrowest column gap is 160
        // - (6 + 136) = 18 pixels, about 4.8 mm, so 3 mm on either side doesn't reach them.
        areas << mm.adjusted(-3, -0.5, 3, 0.5);
    }
    return areas;
}

// What each of the 40 positions scans as, for the positions ticked and blank for the others.
QStringList expectedScan(std::initializer_list<int> ticked, const QString &symbol) {
    // Positions count from 1 and must lie in 1 to 40, as they index the list directly. The entries
    // left blank make the comparison also prove that nothing was printed at an unticked position.
    QStringList expected(40, QString());
    for (int n : ticked)
        expected[n - 1] = symbol;
    return expected;
}

// One flat colour is enough to tell pictures apart. JPEG is lossy, so tests check that a colour
// channel is above 200 instead of comparing exact colours.
bool writePicture(const QString &path, Qt::GlobalColor colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "JPG");
}

} // namespace

// The product register's label sheet and pictures, through the window's buttons, a real database
// file, real PDFs and a real barcode reader.
class TestLabelSheet : public QObject, public RegisterPrintFixture<TRef_Part_Sql> {
    Q_OBJECT

    void open() {
        w = new TRef_Part_Sql;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    // Takes positions counted from 1, while the CheckBox array counts from 0. The boxes are set
    // directly, so this works whether or not the barcode page is showing.
    void tick(std::initializer_list<int> positions) {
        for (int n : positions)
            w->CheckBox[std::size_t(n - 1)]->setChecked(true);
    }

private slots:
    void init();
    void cleanup();
    void sheetScansBack_data();
    void sheetScansBack();
    void rowBoxTicksItsRow();
    void notEan13_data();
    void notEan13();
    void notCode128();
    void codeThatLeavesThePictureFolder();
    void pictureClickShowsThePicturePage();
    void noPositionTicked();
    void textLine();
    void nameAndPriceStandWhole_data();
    void nameAndPriceStandWhole();
    void missingOrBadPicture();
    void pictureWithThaiNamesAndBlanks();
    void failedCopyKeepsOldPicture();
    void notAPictureIsRefused();
};

// Runs before each test function and each data row, so globals, database and output start fresh.
// The language is fixed after the reset, which would otherwise undo it.
void TestLabelSheet::init() {
    cglobal::ResetGlobals();
    cglobal::Language = ScreenLanguage::Thai;
    QVERIFY(startRegisterPrint("sheet.pdf"));
}

void TestLabelSheet::cleanup() {
    stopRegisterPrint();
}

void TestLabelSheet::sheetScansBack_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("EAN-13") << "5901234123457"
                            << "Button15"
                            << "EAN-13:5901234123457";
    QTest::newRow("Code 128") << "AB-12x"
                              << "Button17"
                              << "CODE-128:AB-12x";
    // The same digits as the first row but through the other button: the button decides the kind
    // of bars, not the look of the code.
    QTest::newRow("Code 128 of an EAN-13 number") << "5901234123457"
                                                  << "Button17"
                                                  << "CODE-128:5901234123457";
}

void TestLabelSheet::sheetScansBack() {
    QFETCH(QString, code);
    QFETCH(QString, button);
    QFETCH(QString, symbol);
    addProduct(*t, code, "Soap bar", 1500.25);
    open();
    w->Button1->click();
    QCOMPARE(w->tabsheet1->currentWidget(), w->barcode);
    // The first position, one inside the sheet (row 2, column 2) and the last, so a shift in
    // either direction shows up in the scan.
    tick({1, 6, 40});
    w->findChild<QPushButton *>(button)->click();
    QCOMPARE(out->calls, QStringList{"preview"});
    // The product's message: after the preview for EAN-13, before it for Code 128.
    QCOMPARE(p->log.size(), std::size_t(1));
    QVERIFY(p->last().startsWith("Product Code : " + code + "\nProduct Name :Soap bar\nPrice :1,500.25"));

    const PdfInfo info = ReadPdfInfo(out->pdfPath);
    QCOMPARE(info.pages, 1);
    // An A4 page in points, with half a point allowed for rounding.
    QVERIFY(qAbs(info.pagePts.width() - mmToPts(210)) < 0.5);
    QVERIFY(qAbs(info.pagePts.height() - mmToPts(297)) < 0.5);
    QCOMPARE(ScanPdfAreas(out->pdfPath, 1, labelAreas()), expectedScan({1, 6, 40}, symbol));
    QVERIFY(PdfText(out->pdfPath).contains("Soap bar 1,500.25"));
}

void TestLabelSheet::rowBoxTicksItsRow() {
    addProduct(*t, "5901234123457", "Soap", 10);
    open();
    w->Button1->click();
    // Index 2 is the third row, so it covers positions 2 * 4 + 1 = 9 to 12. The loop also checks
    // that the other rows stay unticked.
    w->ChkAllRow[2]->click();
    for (int n = 1; n <= 40; ++n)
        QCOMPARE(w->CheckBox[std::size_t(n - 1)]->isChecked(), n >= 9 && n <= 12);
    w->Button15->click();
    // The prepared page holds elements named after their position. Positions 8 and 13, just
    // outside the row, must have no barcode element at all.
    const PreparedPage page = w->TabSheet2().RLReport1.prepare().pages[0];
    QCOMPARE(page.find("RLDBBarcode9").size(), 1);
    QCOMPARE(page.find("RLDBBarcode12").size(), 1);
    QCOMPARE(page.find("RLDBBarcode8").size(), 0);
    QCOMPARE(page.find("RLDBBarcode13").size(), 0);
    QCOMPARE(ScanPdfAreas(out->pdfPath, 1, labelAreas()), expectedScan({9, 10, 11, 12}, "EAN-13:5901234123457"));
    // A second click on the row box clears the row again; CheckBox[8] is position 9.
    w->ChkAllRow[2]->click();
    QVERIFY(!w->CheckBox[8]->isChecked());
    w->Button14->click();
    QCOMPARE(w->tabsheet1->currentWidget(), w->Spare);
}

// A wrong length gives a fixed message. Codes of 13 characters that still fail must be named in
// the message, so there the expected text is the code itself.
void TestLabelSheet::notEan13_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("12 characters") << "590123412345"
                                   << "Not Ean13 format...";
    QTest::newRow("14 characters") << "59012341234570"
                                   << "Not Ean13 format...";
    QTest::newRow("letters") << "59012341234AB"
                             << "59012341234AB";
    // The first twelve digits, weighted 1, 3, 1, 3 and so on, add up to 83. The check digit must
    // bring that to 90, so 7 is right and 8 is wrong.
    QTest::newRow("wrong check digit") << "5901234123458"
                                       << "5901234123458";
}

// Never a sheet of bars that scan as another code: a clear message and no preview.
void TestLabelSheet::notEan13() {
    QFETCH(QString, code);
    QFETCH(QString, message);
    addProduct(*t, code, "Soap", 10);
    open();
    w->Button1->click();
    tick({1});
    w->Button15->click();
    QVERIFY(out->calls.isEmpty());
    // Counted before the Code 128 print below, which logs a product message of its own.
    QCOMPARE(p->log.size(), std::size_t(1));
    QVERIFY2(p->last().contains(message), qPrintable(p->last()));
    // The same code prints as Code 128.
    w->Button17->click();
    QCOMPARE(out->calls, QStringList{"preview"});
    // Scans the whole page instead of the label areas, so a stray second symbol anywhere would
    // fail the comparison too.
    QCOMPARE(ScanPdfPage(out->pdfPath, 1), QStringList{"CODE-128:" + code});
}

// Thai letters have no Code 128 bars: a clear message instead of an empty or wrong sheet.
void TestLabelSheet::notCode128() {
    addProduct(*t, "ขนม01", "Snack", 10);
    open();
    tick({1});
    w->Button17->click();
    QVERIFY(out->calls.isEmpty());
    QCOMPARE(p->log.size(), std::size_t(1));
    QVERIFY2(p->last().contains("ขนม01") && p->last().contains("Code 128"), qPrintable(p->last()));
}

// Printing with nothing ticked still gives a one-page sheet, but a blank one: no symbol scans, and
// the prepared page has neither bars nor text line for position 1.
void TestLabelSheet::noPositionTicked() {
    addProduct(*t, "AB-1", "Soap", 10);
    open();
    w->Button1->click();
    w->Button17->click();
    QCOMPARE(ReadPdfInfo(out->pdfPath).pages, 1);
    QVERIFY(ScanPdfPage(out->pdfPath, 1).isEmpty());
    const PreparedPage page = w->TabSheet2().RLReport1.prepare().pages[0];
    // The text lines are numbered one ahead of the bars: position 1 has RLDBBarcode1 and RLLabel2,
    // position 4 has RLDBBarcode4 and RLLabel5.
    QVERIFY(page.first("RLDBBarcode1") == nullptr);
    QVERIFY(page.first("RLLabel2") == nullptr);
}

void TestLabelSheet::textLine() {
    // The blanks around the name must go while the one inside stays, so the line reads as name,
    // one blank, price with a thousands separator.
    addProduct(*t, "AB-1", "  ขนมปัง กรอบ  ", 1500.25);
    open();
    tick({4});
    w->Button17->click();
    const PreparedPage page = w->TabSheet2().RLReport1.prepare().pages[0];
    const PlacedElement *line = page.first("RLLabel5");
    const PlacedElement *bars = page.first("RLDBBarcode4");
    QVERIFY(line && bars);
    QCOMPARE(line->text, QString("ขนมปัง กรอบ 1,500.25"));
    // The line starts 10 pixels right of the bars and its bottom edge touches their top. Position
    // 4 is in the last column, 482 pixels from the margin, the same offset labelAreas uses.
    QCOMPARE(line->rect.left(), bars->rect.left() + 10);
    QCOMPARE(line->rect.bottom(), bars->rect.top());
    QCOMPARE(bars->rect.size(), QSizeF(136, 42));
    QCOMPARE(bars->rect.left() - mmToDesignPx(10), 482.0);
}

void TestLabelSheet::nameAndPriceStandWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole"); // the name is printed whole, else its end gives way
    QTest::newRow("in a smaller font") << "นมสด UHT รสจืด 200 มล." << true;
    QTest::newRow("too long even so") << "นมสด UHT รสจืด ตราหนองโพ ขวดใหญ่ 1000 มล. แพ็ค 12 ขวด" << false;
}

// A name longer than the label's line keeps its start and its price whole, inside the line's box on
// paper; the bars still scan.
void TestLabelSheet::nameAndPriceStandWhole() {
    QFETCH(QString, name);
    QFETCH(bool, whole);
    addProduct(*t, "8850123456787", name, 19);
    open();
    w->Button1->click();
    // Position 7 is the only one ticked in its row, so the word search below can't pick up text
    // from a neighbouring label.
    tick({1, 7});
    w->Button15->click();
    QCOMPARE(out->calls, QStringList{"preview"});
    QCOMPARE(ScanPdfAreas(out->pdfPath, 1, labelAreas()), expectedScan({1, 7}, "EAN-13:8850123456787"));

    const PreparedPage page = w->TabSheet2().RLReport1.prepare().pages[0];
    const PlacedElement *line = page.first("RLLabel8"); // position 7: row 2, column 3
    QVERIFY(line);
    // Measured in the font the line ended up with, which may be smaller than the usual one.
    QVERIFY(printform::fitsOneLine(line->font, line->text, line->rect.width()));
    if (whole)
        QCOMPARE(line->text, name + " 19.00");
    else
        QVERIFY2(line->text.startsWith("นมสด UHT") && line->text.endsWith(QStringLiteral("… 19.00")),
                 qPrintable(line->text));

    // On paper the words of the line stand inside its box, the first the name's start, the last the price.
    const QRectF box(line->rect.left() * 0.75, line->rect.top() * 0.75, line->rect.width() * 0.75,
                     line->rect.height() * 0.75);
    QStringList texts;
    for (const PdfWord &word : PdfWords(out->pdfPath, 1)) {
        const QPointF middle = word.box.center();
        // Words are gathered up to 20 points beyond the sides, but must then lie within half a
        // point of the box. With a tight filter, a word running over the edge would be skipped
        // instead of failing.
        if (middle.y() < box.top() || middle.y() > box.bottom() || middle.x() < box.left() - 20 ||
            middle.x() > box.right() + 20)
            continue;
        QVERIFY2(word.box.left() >= box.left() - 0.5 && word.box.right() <= box.right() + 0.5, qPrintable(word.text));
        texts << word.text;
    }
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts.first(), QString("นมสด"));
    QCOMPARE(texts.last(), QString("19.00"));
    if (whole)
        QCOMPARE(texts.join(' '), name + " 19.00");
}

void TestLabelSheet::missingOrBadPicture() {
    addProduct(*t, "A001", "Soap", 10);
    addProduct(*t, "A002", "Salt", 10);
    QVERIFY(QDir().mkpath("picture"));
    QVERIFY(writePicture("picture/temp.jpg", Qt::gray));
    QFile bad("picture/A002.jpg");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    open();
    QCOMPARE(w->Label57->text(), QString("Not Found ..."));
    QVERIFY(!w->Image1->pixmap(Qt::ReturnByValue).isNull());
    // Moves on to A002, whose picture file exists but holds plain text. It must be treated like a
    // missing one, without a message.
    w->findChild<QPushButton *>("nbNext")->click();
    QCOMPARE(w->DBEdit6->text(), QString("A002"));
    QCOMPARE(w->Label57->text(), QString("Not Found ..."));
    QVERIFY(p->log.empty());
    QVERIFY(QFile::remove("picture/temp.jpg"));
    // The window is closed and opened again so that it loads its pictures afresh, now with
    // temp.jpg gone.
    delete w.data();
    open(); // neither picture: an empty box, and the window works
    QCOMPARE(w->Label57->text(), QString("Not Found ..."));
    QVERIFY(w->Image1->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(w->DBEdit6->text(), QString("A001"));
    QVERIFY(p->log.empty());
}

// Follows a picture from choice to use: Button13 asks for the file and shows it on the picture
// page, Button20 copies it to the picture folder under the product's code, and Button19 leaves
// without copying.
void TestLabelSheet::pictureWithThaiNamesAndBlanks() {
    addProduct(*t, "ขนม 01", "Snack", 10);
    const QString source = QDir(t->folder()).filePath("รูป สินค้า ใหม่.jpg");
    QVERIFY(writePicture(source, Qt::red));
    ScriptedFileChooser chooser;
    chooser.answers.push_back(source);
    open();
    QCOMPARE(w->Label57->text(), QString("Not Found ..."));
    // Choosing a picture is possible only after SpeedButton3 has put the record into edit mode.
    QVERIFY(!w->Button13->isEnabled());
    w->SpeedButton3->click();
    w->Button13->click();
    QCOMPARE(chooser.asked.size(), 1);
    QCOMPARE(w->tabsheet1->currentWidget(), w->tab_picture);
    QVERIFY(!w->Image5->pixmap(Qt::ReturnByValue).isNull());
    w->Button20->click();
    QCOMPARE(w->tabsheet1->currentWidget(), w->Spare);
    QCOMPARE(fileBytes("picture/ขนม 01.jpg"), fileBytes(source));
    QCOMPARE(w->Label57->text(), QString("ขนม 01.jpg"));
    QCOMPARE(w->Image1->pixmap(Qt::ReturnByValue).toImage().pixelColor(5, 5).red() > 200, true);
    QVERIFY(p->log.empty());
    // Back without using the picture copies nothing.
    const QString other = QDir(t->folder()).filePath("other.jpg");
    QVERIFY(writePicture(other, Qt::blue));
    chooser.answers.push_back(other);
    w->Button13->click();
    w->Button19->click();
    QCOMPARE(fileBytes("picture/ขนม 01.jpg"), fileBytes(source));
}

// The chosen file is gone by the time it is used: the old picture stays whole and the user is told.
void TestLabelSheet::failedCopyKeepsOldPicture() {
    addProduct(*t, "A001", "Soap", 10);
    QVERIFY(QDir().mkpath("picture"));
    QVERIFY(writePicture("picture/A001.jpg", Qt::green));
    const QByteArray old = fileBytes("picture/A001.jpg");
    const QString source = QDir(t->folder()).filePath("new.jpg");
    QVERIFY(writePicture(source, Qt::red));
    ScriptedFileChooser chooser;
    chooser.answers.push_back(source);
    open();
    QCOMPARE(w->Label57->text(), QString("A001.jpg"));
    w->SpeedButton3->click();
    w->Button13->click();
    // Removed between choosing and using, so the choice and its preview succeed and the copy is
    // the step that fails.
    QVERIFY(QFile::remove(source));
    w->Button20->click();
    QCOMPARE(fileBytes("picture/A001.jpg"), old);
    QCOMPARE(p->log.size(), std::size_t(1));
    // The message names the full target path. It lies in the database's folder, which is also
    // where the relative picture paths of these tests lead.
    QVERIFY(p->last().contains(QDir(t->folder()).filePath("picture/A001.jpg")));
    QCOMPARE(w->Label57->text(), QString("A001.jpg"));
    QVERIFY(w->Image1->pixmap(Qt::ReturnByValue).toImage().pixelColor(5, 5).green() > 200);
    QVERIFY(QDir("picture").entryList(QDir::Files) == QStringList{"A001.jpg"}); // no half-written file left
    // The failure doesn't end editing, so the user can choose another file.
    QCOMPARE(w->RegisterEditMode(), QString("edit"));
}

// With this code the target would be picture/../A1.jpg, which is A1.jpg beside the picture folder.
// The copy must be refused with a message naming the code, so neither place may hold a file.
void TestLabelSheet::codeThatLeavesThePictureFolder() {
    addProduct(*t, "../A1", "Soap", 10);
    const QString source = QDir(t->folder()).filePath("new.jpg");
    QVERIFY(writePicture(source, Qt::red));
    ScriptedFileChooser chooser;
    chooser.answers.push_back(source);
    open();
    w->SpeedButton3->click();
    w->Button13->click();
    w->Button20->click();
    QCOMPARE(p->log.size(), std::size_t(1));
    QVERIFY(p->last().contains("../A1"));
    QVERIFY(!QFile::exists("A1.jpg"));
    QVERIFY(!QFile::exists("picture/A1.jpg"));
}

void TestLabelSheet::pictureClickShowsThePicturePage() {
    addProduct(*t, "A001", "Soap", 10);
    QVERIFY(QDir().mkpath("picture"));
    QVERIFY(writePicture("picture/A001.jpg", Qt::green));
    // Has no answers queued: it is there to show that clicking the picture doesn't ask for a file.
    ScriptedFileChooser chooser;
    open();
    QTest::mouseClick(w->Image1, Qt::LeftButton);
    QCOMPARE(w->tabsheet1->currentWidget(), w->tab_picture);
    QVERIFY(chooser.asked.isEmpty());
    QVERIFY(!w->Image5->pixmap(Qt::ReturnByValue).isNull());
    const QByteArray before = fileBytes("picture/A001.jpg");
    // No new file was chosen, so using the picture just returns to the first page and leaves the
    // stored bytes as they were.
    w->Button20->click();
    QCOMPARE(w->tabsheet1->currentWidget(), w->Spare);
    QCOMPARE(fileBytes("picture/A001.jpg"), before);
}

void TestLabelSheet::notAPictureIsRefused() {
    addProduct(*t, "A001", "Soap", 10);
    const QString source = QDir(t->folder()).filePath("notes.jpg");
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("plain text");
    f.close();
    ScriptedFileChooser chooser;
    chooser.answers.push_back(source);
    open();
    w->SpeedButton3->click();
    w->Button13->click();
    // The refusal comes at the choice, not at the copy. Button20 then has nothing to copy, yet
    // still leads back from the picture page.
    QCOMPARE(p->log.size(), std::size_t(1));
    QVERIFY(p->last().contains("notes.jpg"));
    w->Button20->click();
    QVERIFY(!QFile::exists("picture/A001.jpg"));
    QCOMPARE(w->tabsheet1->currentWidget(), w->Spare);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestLabelSheet)
#include "tst_label_sheet.moc"
