/*
 * Checks the banded report engine from row data to paper: how prepare() breaks rows into pages,
 * turns fields into text and places elements, and how the result is painted, previewed, printed or
 * written to PDF. Layout tests fill a report's snapshot, call prepare() and look up placed
 * elements by name. Painting tests draw placed elements on a QImage and examine its pixels. Tests
 * that swap in a fake print output put the default back before they compare, since a failed
 * comparison leaves the function at once. The last test reads a snapshot from a database.
 */
#include "core/cglobal.h"
#include "pdftools.h"
#include "platform/fakeprintoutput.h"
#include "platform/qtprintoutput.h"
#include "print/bandedreport.h"
#include "print/reportoutput.h"
#include "testsupport.h"

#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QtMath>

namespace {

// A page of exactly PagePx design pixels with no margins: page header and footer of 50, a title of
// 40 on the first page, detail rows of 20 and a summary of 60, so the body holds 300 pixels.
constexpr double PagePx = 400, HeaderPx = 50, FooterPx = 50, TitlePx = 40, RowPx = 20, SummaryPx = 60;

// Field names are written in lower case here while the fixture's bands ask for them in upper case,
// so the tests also depend on lookup ignoring case.
DocumentSnapshot rows(int count) {
    DocumentSnapshot s;
    s.header.setValue("inv_no", "POS1000001");
    for (int i = 0; i < count; ++i) {
        SnapshotRecord r;
        r.setValue("pro_name", QStringLiteral("Item %1").arg(i + 1));
        s.lines.append(r);
    }
    return s;
}

// A small report with one band of each kind. The footer hook holds `this`, so a Fixture must stay
// where it was built for as long as its report is prepared; the tests keep it as a local.
struct Fixture {
    BandedReport report{"test"};
    QStringList footerPages; // the page number each footer hook saw
    Fixture() {
        // The page is set in millimetres but derived from pixels, 200 x 400 of them, so expected
        // positions come out as whole design pixels.
        report.pageSizeMm = QSizeF(designPxToMm(200), designPxToMm(PagePx));
        report.marginsMm = QMarginsF(0, 0, 0, 0);
        report.addBand("head", BandKind::PageHeader, HeaderPx)
            .addDataText("no", DataSourceKind::Header, "INV_NO", 0, 0);
        report.addBand("title", BandKind::Title, TitlePx).addLabel("titleText", 0, 0, "Title");
        report.addBand("detail", BandKind::Detail, RowPx).addDataText("name", DataSourceKind::Line, "PRO_NAME", 10, 2);
        report.addBand("sum", BandKind::Summary, SummaryPx).addLabel("sumText", 0, 0, "End");
        ReportBand &foot = report.addBand("foot", BandKind::PageFooter, FooterPx);
        foot.addPageNumber("pageNo", 0, 5, "Page %1 of %2");
        // The list keeps growing over repeated prepare() calls. A test that compares it, as
        // pagination() does, may prepare the report once.
        foot.beforePrint = [this](ReportBand &, const BandContext &c) { footerPages << QString::number(c.pageNumber); };
    }
};

// Row texts per page, and which bands each page carries.
QStringList detailTexts(const PreparedPage &page) {
    QStringList out;
    for (const PlacedElement *e : page.find("name"))
        out << e->text;
    return out;
}

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pagination_data();
    void pagination();
    void fieldText_data();
    void fieldText();
    void alignmentBoxes();
    void barcodes_data();
    void barcodes();
    void barcodeAndImagePaint();
    void clippedTextKeepsItsHeight_data();
    void clippedTextKeepsItsHeight();
    void aLineOfTextStandsWhereAWrappedOneDoes_data();
    void aLineOfTextStandsWhereAWrappedOneDoes();
    void scriptsShareOneBaseline_data();
    void scriptsShareOneBaseline();
    void output_data();
    void output();
    void noDefaultPrinterIsReported();
    void pdfPageSizeAndText();
    void previewDialogPaintsPages();
    void snapshotFromDatabase();
};

void TestReportEngine::init() {
    cglobal::ResetGlobals();
    cglobal::Language = ScreenLanguage::English;
}

// The counts sit on the edges of the page. The body is 400 - 50 - 50 = 300 pixels and the title
// takes 40 of it, leaving room for 260 / 20 = 13 rows on the first page.
void TestReportEngine::pagination_data() {
    QTest::addColumn<int>("lines");
    const double body = PagePx - HeaderPx - FooterPx;
    const int firstPageRows = int((body - TitlePx) / RowPx);
    QTest::newRow("no lines") << 0;
    // Ten rows: 40 + 200 + 60 fills the 300 pixels exactly, so the summary must stay on the first
    // page.
    QTest::newRow("summary just fits") << int((body - TitlePx - SummaryPx) / RowPx);
    // Twelve rows end at 280. They fit, but the summary of 60 does not and needs a page of its
    // own.
    QTest::newRow("summary pushed over") << firstPageRows - 1;
    QTest::newRow("first page full") << firstPageRows;
    // Thirty rows: 13 on the first page, 15 on the second, which has no title, and 2 on the third
    // together with the summary.
    QTest::newRow("three pages") << firstPageRows + int(body / RowPx) + 2;
}

// Every page: header at the top, footer at the bottom, page number "n of N"; title only on the
// first page, summary only after the last row, rows in order and never below the footer.
void TestReportEngine::pagination() {
    QFETCH(int, lines);
    Fixture f;
    f.report.data = rows(lines);
    const PreparedReport r = f.report.prepare();

    const double body = PagePx - HeaderPx - FooterPx;
    int expectedPages = 1;
    // The expected page count is worked out here by a separate simple model and not taken from the
    // engine. The title counts against the first page, so later pages start again from 0.
    double used = TitlePx;
    for (int i = 0; i < lines; ++i) {
        // A row that ends exactly at the footer still fits: 13 rows reach 40 + 260 = 300 and stay,
        // and the fourteenth opens a new page.
        if (used + RowPx > body) {
            ++expectedPages;
            used = 0;
        }
        used += RowPx;
    }
    // The summary is not split; if it does not fit whole below the last row, it moves to one more
    // page.
    if (used + SummaryPx > body)
        ++expectedPages;
    QCOMPARE(r.pageCount(), expectedPages);

    QStringList allRows, expectedRows;
    for (int i = 0; i < lines; ++i)
        expectedRows << QStringLiteral("Item %1").arg(i + 1);
    QStringList expectedFooters;
    for (int p = 0; p < r.pageCount(); ++p) {
        const PreparedPage &page = r.pages[p];
        expectedFooters << QString::number(p + 1);
        QCOMPARE(page.bands.first(), QString("head"));
        QCOMPARE(page.bands.last(), QString("foot"));
        QCOMPARE(page.first("no")->text, QString("POS1000001"));
        QCOMPARE(page.first("no")->rect.top(), 0.0);
        // The footer stands at the foot of the page however few rows there are: 400 - 50 + 5 puts
        // its text at 355.
        QCOMPARE(page.first("pageNo")->rect.top(), PagePx - FooterPx + 5);
        QCOMPARE(page.first("pageNo")->text, QStringLiteral("Page %1 of %2").arg(p + 1).arg(r.pageCount()));
        QCOMPARE(page.bands.contains("title"), p == 0);
        QCOMPARE(page.bands.contains("sum"), p == r.pageCount() - 1);
        // The name sits 2 pixels down in its band, so taking 2 off gives the band's top. Adding
        // the row height gives its bottom, which may reach 350 but not pass it.
        for (const PlacedElement *e : page.find("name"))
            QVERIFY(e->rect.top() - 2 + RowPx <= PagePx - FooterPx);
        allRows += detailTexts(page);
    }
    QCOMPARE(allRows, expectedRows);
    // The hook must run once per page and in page order, although the "of N" text needs the total
    // number of pages.
    QCOMPARE(f.footerPages, expectedFooters);
}

void TestReportEngine::fieldText_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("elementMask");
    QTest::addColumn<QString>("callerMask");
    QTest::addColumn<QString>("text");
    QTest::newRow("caller mask") << QVariant(1234.5) << ""
                                 << "#,##0.00"
                                 << "1,234.50";
    QTest::newRow("element mask wins") << QVariant(1234.5) << "########0.00"
                                       << "#,##0.00"
                                       << "1234.50";
    // The value is large enough to expose a short general number format, which would print 1e+06
    // instead of 1000000.
    QTest::newRow("real without mask, shortest form") << QVariant(1000000.0) << ""
                                                      << ""
                                                      << "1000000";
    QTest::newRow("text") << QVariant("O'Brien ร้าน") << ""
                          << ""
                          << "O'Brien ร้าน";
    // A typed null is a valid QVariant, so the test stores it and the field exists without a
    // value. The next row holds an invalid QVariant, which is not stored, so there the field
    // itself is missing. Both must print as empty text and not as 0.00.
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << "#,##0.00"
                          << ""
                          << "";
    QTest::newRow("missing field") << QVariant() << ""
                                   << "#,##0.00"
                                   << "";
}

void TestReportEngine::fieldText() {
    QFETCH(QVariant, value);
    QFETCH(QString, elementMask);
    QFETCH(QString, callerMask);
    QFETCH(QString, text);
    BandedReport report;
    ReportBand &b = report.addBand("title", BandKind::Title, 20);
    b.addDataText("f", DataSourceKind::Header, "SUM_TOTAL", 0, 0, 0, Qt::AlignLeft, elementMask);
    // An invisible element is left out of the prepared page altogether, which is why first() gives
    // null for it at the end.
    b.addDataText("hidden", DataSourceKind::Header, "SUM_TOTAL", 0, 0).visible = false;
    if (value.isValid())
        report.data.header.setValue("sum_total", value);
    report.data.setDisplayMask("sum_total", callerMask);
    const PreparedReport r = report.prepare();
    QCOMPARE(r.pages[0].first("f")->text, text);
    QVERIFY(!r.pages[0].first("hidden"));
}

void TestReportEngine::alignmentBoxes() {
    BandedReport report;
    // Margins of 7 and 11 pixels are unlike each other and not zero, so a swapped or forgotten
    // margin shifts the expected positions.
    report.marginsMm = QMarginsF(designPxToMm(7), designPxToMm(11), 0, 0);
    ReportBand &b = report.addBand("title", BandKind::Title, 30);
    b.addLabel("right", 0, 4, "12.00").endingAt(154, 100);
    b.addLabel("centre", 0, 4, "T").centredOn(82, 160);
    const PreparedPage page = report.prepare().pages[0];
    QCOMPARE(page.first("right")->rect.right(), 7.0 + 154);
    QCOMPARE(page.first("right")->alignment, Qt::Alignment(Qt::AlignRight));
    // The centre lies midway between the two values given, (82 + 160) / 2 = 121, plus the left
    // margin of 7.
    QCOMPARE(page.first("centre")->rect.center().x(), 7.0 + 121);
    QCOMPARE(page.first("centre")->rect.top(), 11.0 + 4);
}

void TestReportEngine::barcodes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("ok");
    // The check digit for 885000000001 is 0. Weighting the digits 1 and 3 in turn gives 8 + 24 + 5
    // + 3 = 40, already a multiple of ten. That makes 8850000000010 right and the same digits
    // ending in 6 wrong.
    QTest::newRow("EAN-13, check digit added") << int(BarcodeKind::Ean13) << "885000000001" << true;
    QTest::newRow("EAN-13, right check digit") << int(BarcodeKind::Ean13) << "8850000000010" << true;
    QTest::newRow("EAN-13, wrong check digit") << int(BarcodeKind::Ean13) << "8850000000016" << false;
    QTest::newRow("EAN-13, letters") << int(BarcodeKind::Ean13) << "88500000000A" << false;
    QTest::newRow("EAN-13, too short") << int(BarcodeKind::Ean13) << "12345" << false;
    QTest::newRow("Code 128") << int(BarcodeKind::Code128) << "A001-x'7" << true;
    QTest::newRow("Code 93") << int(BarcodeKind::Code93) << "A001-7" << true;
    QTest::newRow("empty") << int(BarcodeKind::Code128) << "" << false;
}

void TestReportEngine::barcodes() {
    QFETCH(int, kind);
    QFETCH(QString, data);
    QFETCH(bool, ok);
    const EncodedBarcode b = EncodeBarcode(BarcodeKind(kind), data);
    QCOMPARE(b.ok(), ok);
    // An error message must be present exactly when encoding failed, so a caller can use either
    // one to tell.
    QCOMPARE(b.error.isEmpty(), ok);
    if (!ok)
        return;
    QVERIFY(b.size.width() > 0 && b.size.height() > 0);
    // Bars have to stay within the reported size, because the symbol is fitted into its element's
    // box by that size.
    for (const QRectF &bar : b.bars)
        QVERIFY(QRectF(QPointF(0, 0), b.size).contains(bar));
    QString shown;
    for (const auto &t : b.texts)
        shown += t.text;
    // Twelve characters are compared because a 12-digit EAN-13 input is shown with its check digit
    // added. Spaces are dropped first, as the digits may be printed in groups. Shorter data is
    // compared whole.
    QVERIFY2(shown.remove(' ').startsWith(QString(data).left(12)), qPrintable(shown));
}

// Bars land inside the element's box and nowhere else; a stretched image fills its box.
void TestReportEngine::barcodeAndImagePaint() {
    BandedReport report;
    // The page is 300 x 200 design pixels, the same as the canvas below, so painted pixels can be
    // checked at design positions without scaling.
    report.pageSizeMm = QSizeF(designPxToMm(300), designPxToMm(200));
    report.marginsMm = QMarginsF(0, 0, 0, 0);
    ReportBand &b = report.addBand("title", BandKind::Title, 200);
    ReportElement &code = b.addBarcode("code", BarcodeKind::Ean13, 20, 20, 150, 80);
    code.field = "PRO_BARCODE";
    // The picture is 4 x 4 pixels and its box 60 x 40, so a red pixel at the middle of the box
    // shows that it was stretched.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    b.addImage("logo", 200, 120, 60, 40).image = red;
    report.data.header.setValue("pro_barcode", "885000000001");
    const PreparedPage page = report.prepare().pages[0];
    QVERIFY(page.first("code")->barcode.ok());

    QImage canvas(300, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the canvas is read.
        QPainter p(&canvas);
        PaintPreparedPage(p, page);
    }
    const QRect box(20, 20, 150, 80);
    int darkInside = 0, darkOutside = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QColor c = canvas.pixelColor(x, y);
            // Pure red has a lightness of about 127 and a red part of 255, so the picture is not
            // counted as bar ink. The box is widened by one pixel to allow for soft edges of the
            // bars.
            if (c.lightness() < 100 && c.red() < 150)
                (box.adjusted(-1, -1, 1, 1).contains(x, y) ? darkInside : darkOutside)++;
        }
    }
    QVERIFY(darkInside > 500);
    QCOMPARE(darkOutside, 0);
    // The picture covers 200 to 260 across and 120 to 160 down. The first point is its middle and
    // the second lies one pixel to the left of it.
    QCOMPARE(canvas.pixelColor(230, 140), QColor(Qt::red));
    QCOMPARE(canvas.pixelColor(199, 140), QColor(Qt::white));
}

namespace {

// One element painted alone at four times the design size, as a printer page scales it.
QImage paintedLarge(const PlacedElement &e) {
    // The canvas covers 400 x 60 design pixels. An element has to lie inside that area, or its ink
    // is lost and the counts below come out too low.
    QImage canvas(4 * 400, 4 * 60, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        p.scale(4, 4);
        PreparedPage page;
        page.elements.append(e);
        PaintPreparedPage(p, page);
    }
    return canvas;
}

// Dark pixels of one element painted at four times the design size; with `rightOfBox` only those
// beyond the element's right edge.
int inkOf(PlacedElement e, bool clip, bool rightOfBox = false) {
    // The element is received as a copy, so a caller can measure the same one with and without
    // clipping.
    e.clip = clip;
    const QImage canvas = paintedLarge(e);
    // The edge is scaled to canvas pixels and rounded up, and counting starts one pixel further
    // on, so ink that merely touches the edge is not taken for overflow.
    const int right = qCeil(4 * e.rect.right());
    int ink = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = rightOfBox ? right + 1 : 0; x < canvas.width(); ++x)
            if (canvas.pixelColor(x, y).lightness() < 128)
                ++ink;
    return ink;
}

} // namespace

void TestReportEngine::clippedTextKeepsItsHeight_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("latin") << QStringLiteral("Coffee");
    QTest::newRow("thai") << QStringLiteral("ขนมปัง");
    QTest::newRow("thai marks") << QStringLiteral("ชิ้นที่ ๑ กุ้ง");
    QTest::newRow("lao") << QStringLiteral("ເຂົ້າຈີ່");
}

// A clipped line name (the receipt's product name) is cut at the end of its box, never through its
// glyphs' height, whatever script the font falls back to.
void TestReportEngine::clippedTextKeepsItsHeight() {
    QFETCH(QString, text);
    PlacedElement e;
    e.kind = ElementKind::DataText;
    // The box is 15 pixels high for a 12 pixel font, close enough that marks stacked above or
    // below a letter can reach outside it. Clipping to the box's height would cut them.
    e.rect = QRectF(10, 20, 156, 15);
    e.font.family = QStringLiteral("Microsoft Sans Serif");
    e.font.pixelSize = 12;
    e.text = text;
    const int full = inkOf(e, false);
    // Guards the next comparison: with nothing painted, two counts of zero would agree and prove
    // nothing.
    QVERIFY(full > 50);
    QCOMPARE(inkOf(e, true), full);

    // Too long for its box: what runs past the box is cut.
    e.text = text.repeated(12);
    // Shows first that the repeated text really runs past its box, since otherwise the clipped
    // count of zero would hold for any text.
    QVERIFY(inkOf(e, false, true) > 0);
    QCOMPARE(inkOf(e, true, true), 0);
}

void TestReportEngine::aLineOfTextStandsWhereAWrappedOneDoes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    const QList<QPair<const char *, int>> alignments = {
        {"left", Qt::AlignLeft}, {"right", Qt::AlignRight}, {"centred", Qt::AlignHCenter}};
    const QList<QPair<const char *, QString>> texts = {{"latin", QStringLiteral("INV 1096659  56.75")},
                                                       {"thai marks", QStringLiteral("ชิ้นที่ ๑ กุ้ง")},
                                                       {"lao", QStringLiteral("ເຂົ້າຈີ່")}};
    // Combines three texts with three alignments into nine rows, named like "thai marks, right".
    for (const auto &[name, text] : texts)
        for (const auto &[side, alignment] : alignments)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(side))))
                << text << alignment;
}

// A line of text that fits its box is drawn from a layout kept for its text; it must stand exactly where
// the painter's own text drawing (taken for a text that may wrap) puts it.
void TestReportEngine::aLineOfTextStandsWhereAWrappedOneDoes() {
    QFETCH(QString, text);
    QFETCH(int, alignment);
    PlacedElement e;
    e.kind = ElementKind::DataText;
    // At 300 pixels the box is wide enough for these texts, so switching wrapping on changes how
    // the text is drawn but breaks no line.
    e.rect = QRectF(10, 20, 300, 15);
    e.font.family = QStringLiteral("Microsoft Sans Serif");
    e.font.pixelSize = 12;
    e.alignment = Qt::Alignment(alignment);
    e.text = text;
    // Both clip settings are tried, and the images must be equal pixel for pixel; a shift of a
    // fraction of a design pixel would already show at four times the size.
    for (const bool clip : {false, true}) {
        e.clip = clip;
        e.wordWrap = false;
        const QImage line = paintedLarge(e);
        e.wordWrap = true;
        QCOMPARE(line, paintedLarge(e));
    }
}

namespace {

// The lowest row with ink of a text painted at four times the design size.
int lowestInk(const QString &text, double left) {
    // Searches upwards from the bottom row, so the first dark pixel found marks the lowest ink.
    // The result is in canvas pixels, four to a design pixel, and is -1 when nothing was painted.
    // The box top is fixed at 20 so that results can be compared between calls.
    PlacedElement e;
    e.kind = ElementKind::Label;
    e.rect = QRectF(left, 20, 150, 16);
    e.font.family = QStringLiteral("Microsoft Sans Serif");
    e.font.pixelSize = 13;
    e.text = text;
    const QImage canvas = paintedLarge(e);
    for (int y = canvas.height() - 1; y >= 0; --y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixelColor(x, y).lightness() < 128)
                return y;
    return -1;
}

} // namespace

void TestReportEngine::scriptsShareOneBaseline_data() {
    // Letters that sit on the line without reaching below it.
    QTest::addColumn<QString>("text");
    QTest::newRow("thai") << QStringLiteral("ขนม");
    QTest::newRow("lao") << QStringLiteral("ກາ");
    QTest::newRow("thai beside latin") << QStringLiteral("นม mm");
}

// Texts printed side by side at the same top stand on one line, whatever script they are in.
void TestReportEngine::scriptsShareOneBaseline() {
    QFETCH(QString, text);
    // "mn" is the reference because its letters end on the baseline. The two texts are painted on
    // separate canvases, which is fine as only their height is compared.
    const int latin = lowestInk(QStringLiteral("mn"), 10);
    QVERIFY(latin > 0);
    const int other = lowestInk(text, 200);
    QVERIFY(other > 0);
    // Two canvas pixels are half a design pixel, enough for differences in how glyph edges are
    // drawn but not for a visibly shifted line.
    QVERIFY2(qAbs(other - latin) <= 2, qPrintable(QStringLiteral("%1 against %2").arg(other).arg(latin)));
}

// The view value picks the way: "0" previews, "1" prints, and anything else does nothing.
// printDialog matters for printing alone, which the last row shows by having it on and still
// expecting no call.
void TestReportEngine::output_data() {
    QTest::addColumn<QString>("view1");
    QTest::addColumn<bool>("printDialog");
    QTest::addColumn<bool>("dialogAccepts");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("pdfWritten");
    QTest::newRow("preview") << "0" << false << true << QStringList{"preview"} << int(PrintOutcome::Previewed) << true;
    QTest::newRow("print, no dialog") << "1" << false << true << QStringList{"default"} << int(PrintOutcome::Printed)
                                      << true;
    QTest::newRow("print with dialog") << "1" << true << true << QStringList{"dialog"} << int(PrintOutcome::Printed)
                                       << true;
    QTest::newRow("dialog cancelled") << "1" << true << false << QStringList{"dialog"} << int(PrintOutcome::NotPrinted)
                                      << false;
    QTest::newRow("other value") << "2" << false << true << QStringList{} << int(PrintOutcome::Nothing) << false;
    QTest::newRow("empty value") << "" << true << true << QStringList{} << int(PrintOutcome::Nothing) << false;
}

void TestReportEngine::output() {
    QFETCH(QString, view1);
    QFETCH(bool, printDialog);
    QFETCH(bool, dialogAccepts);
    QFETCH(QStringList, calls);
    QFETCH(int, outcome);
    QFETCH(bool, pdfWritten);
    QTemporaryDir dir;
    ScriptedPrompter prompts;
    FakePrintOutput out;
    out.pdfPath = dir.filePath("out.pdf");
    out.dialogAccepts = dialogAccepts;
    setPrintOutput(&out);
    Fixture f;
    f.report.printDialog = printDialog;
    f.report.data = rows(3);
    const PrintOutcome got = PrintReportByView(f.report, view1);
    // The output is a local object, so the global pointer is cleared before the comparisons; a
    // failing one would return early and leave it pointing at a dead object.
    setPrintOutput(nullptr);
    QCOMPARE(int(got), outcome);
    QCOMPARE(out.calls, calls);
    QCOMPARE(QFile::exists(out.pdfPath), pdfWritten);
    // No message may reach the user on these paths, not even when the dialog is cancelled or the
    // value is unknown.
    QVERIFY(prompts.log.empty());
    if (pdfWritten)
        QVERIFY(PdfText(out.pdfPath).contains("Item 3"));
}

void TestReportEngine::noDefaultPrinterIsReported() {
    ScriptedPrompter prompts;
    FakePrintOutput out;
    out.hasDefaultPrinter = false;
    setPrintOutput(&out);
    Fixture f;
    // The default printer is asked for when the dialog is off; with it on, the user would choose a
    // printer and its absence would not come up.
    f.report.printDialog = false;
    const bool printed = PrintReport(f.report);
    setPrintOutput(nullptr);
    QVERIFY(!printed);
    // The user is told once: a single warning, while PrintReport() itself reports failure through
    // its result.
    QCOMPARE(prompts.log.size(), size_t(1));
    QCOMPARE(prompts.log[0].kind, QString("warning"));
    QVERIFY(prompts.last().contains("printer"));
}

void TestReportEngine::pdfPageSizeAndText() {
    QTemporaryDir dir;
    Fixture f;
    // Forty rows fill three pages to the brim: 13, then 15, then 12 with the summary, 240 + 60 =
    // 300.
    f.report.data = rows(40);
    const QString pdf = dir.filePath("r.pdf");
    QString error;
    QVERIFY2(ExportReportPdf(f.report, pdf, &error), qPrintable(error));
    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(20000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const int pages = f.report.prepare().pageCount();
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(text));
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(text);
    QVERIFY(m.hasMatch());
    QVERIFY(qAbs(m.captured(1).toDouble() - f.report.pageSizeMm.width() * 72 / 25.4) < 0.5);
    QVERIFY(qAbs(m.captured(2).toDouble() - f.report.pageSizeMm.height() * 72 / 25.4) < 0.5);
    const QString body = PdfText(pdf);
    QVERIFY(body.contains("Item 40"));
    // One arg() call fills both places, because it replaces every occurrence of the
    // lowest-numbered marker. With three pages this looks for "Page 3 of 3".
    QVERIFY(body.contains(QStringLiteral("Page %1 of %1").arg(pages)));

    // A file that cannot be created must give false and an error naming the path, so that the user
    // can see which folder is meant.
    QVERIFY(!ExportReportPdf(f.report, dir.filePath("no/such/folder/r.pdf"), &error));
    QVERIFY(error.contains("no/such/folder"));
}

// The real preview dialog, shown rather than run, paints every prepared page.
void TestReportEngine::previewDialogPaintsPages() {
    Fixture f;
    f.report.data = rows(40);
    const PreparedReport prepared = f.report.prepare();
    QPrinter printer(QPrinter::HighResolution);
    // The printer gets the report's page size before the dialog is built on it, so the preview
    // breaks and shows pages at that size.
    SetUpPrinterPage(printer, prepared);
    int paints = 0;
    // The paint callback refers to `prepared` and `paints`. Both are declared before the dialog
    // and so outlive it, which matters because the dialog may ask for painting while it exists.
    std::unique_ptr<QPrintPreviewDialog> dialog(QtPrintOutput::createPreview(printer, [&](QPrinter *p) {
        ++paints;
        PaintPreparedReport(prepared, *p);
    }));
    dialog->show();
    auto *widget = dialog->findChild<QPrintPreviewWidget *>();
    QVERIFY(widget);
    // Painting happens from the event loop some time after show(), so the check is retried while
    // events run. The page count is read after that, when the pages exist.
    QTRY_VERIFY(paints > 0);
    QCOMPARE(widget->pageCount(), prepared.pageCount());
    dialog->close();
}

void TestReportEngine::snapshotFromDatabase() {
    TestDb db;
    QVERIFY(db.ok());
    // The name holds a quote and a semicolon and must come back unchanged, which the bound
    // parameters allow.
    QVERIFY(db.exec("insert into invoice (inv_no, cust_name, sum_total) values (?, ?, ?)",
                    {"POS1000007", "O'Neil; drop table invoice", 99.5}));
    // "second" is inserted before "first" on purpose: lines must come back in the order they were
    // entered, and sorting by name would reverse them.
    for (const char *name : {"second", "first"})
        QVERIFY(db.exec("insert into invoice1 (inv_no, pro_name) values (?, ?)", {"POS1000007", name}));
    // A line of another bill, which must not turn up in the snapshot; two lines are expected
    // below.
    QVERIFY(db.exec("insert into invoice1 (inv_no, pro_name) values (?, ?)", {"POS1000008", "other bill"}));
    DocumentSnapshot s;
    QString error;
    QVERIFY2(LoadDocumentSnapshot(db.db(), "invoice", "invoice1", "POS1000007", &s, &error), qPrintable(error));
    QCOMPARE(s.header.value("CUST_NAME").toString(), QString("O'Neil; drop table invoice"));
    QCOMPARE(s.displayText(s.header, "SUM_TOTAL"), QString("99.5"));
    QCOMPARE(s.lines.size(), 2);
    QCOMPARE(s.lines[0].value("PRO_NAME").toString(), QString("second"));
    QCOMPARE(s.lines[1].value("PRO_NAME").toString(), QString("first"));

    // Table names cannot be bound as parameters, so the loader has to refuse names it does not
    // accept. The count at the end shows that the text after the semicolon was not run.
    QVERIFY(!LoadDocumentSnapshot(db.db(), "invoice; delete from invoice", "invoice1", "x", &s, &error));
    QVERIFY(!LoadDocumentSnapshot(db.db(), "invoice", "order1", "x", &s, &error));
    QCOMPARE(db.value("select count(*) from invoice").toInt(), 1);
}

QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
