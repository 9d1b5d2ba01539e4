// A report whose rows come from a line source is laid out a page at a time: the pages are the ones the
// whole layout gives, only the rows of the pages asked for are read, and a PDF or a preview of it draws
// the pages one after the other.
#include "core/cglobal.h"
#include "pdftools.h"
#include "platform/pagedpreview.h"
#include "platform/qtprintoutput.h"
#include "print/bandedreport.h"
#include "print/reportoutput.h"
#include "testsupport.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// A page of PagePx design pixels without margins: header and footer of 50, a title of 40 on the first
// page, detail rows of 20 (30 for a row whose number ends in 7, when the rows grow), a summary of 60.
constexpr double PagePx = 400, HeaderPx = 50, FooterPx = 50, TitlePx = 40, RowPx = 20, SummaryPx = 60;

QString itemText(int row) {
    return QStringLiteral("Item %1").arg(row + 1);
}

// Rows "Item 1", "Item 2", ... with their number; the rows from refuseFrom on cannot be read.
class Lines final : public ReportLineSource {
public:
    explicit Lines(int count, int refuseFrom = -1) : count_(count), refuseFrom_(refuseFrom) {}
    int rowCount() const override { return count_; }
    int fieldIndex(const QString &field) const override {
        if (field.compare("PRO_NAME", Qt::CaseInsensitive) == 0)
            return 0;
        return field.compare("QTY", Qt::CaseInsensitive) == 0 ? 1 : -1;
    }
    bool readLines(int first, int count, const std::function<bool(const ListedRow &)> &each,
                   QString *error) const override {
        const int end = qMin(count_, first + count);
        if (refuseFrom_ >= 0 && end > refuseFrom_) {
            *error = QStringLiteral("disk I/O error");
            return false;
        }
        for (int i = first; i < end; ++i) {
            const QVariantList values{itemText(i), i + 1};
            HeldRow row(&values);
            if (!each(row))
                break;
        }
        return true;
    }

private:
    int count_;
    int refuseFrom_;
};

DocumentSnapshot snapshotOf(int count) {
    DocumentSnapshot s;
    s.header.setValue("inv_no", "POS1000001");
    for (int i = 0; i < count; ++i) {
        SnapshotRecord r;
        r.setValue("pro_name", itemText(i));
        r.setValue("qty", i + 1);
        s.lines.append(r);
    }
    return s;
}

struct Fixture {
    BandedReport report{"test"};
    explicit Fixture(bool growingRows, bool pageCountPrinted = true) {
        report.pageSizeMm = QSizeF(designPxToMm(200), designPxToMm(PagePx));
        report.marginsMm = QMarginsF(0, 0, 0, 0);
        report.data.header.setValue("inv_no", "POS1000001");
        report.addBand("head", BandKind::PageHeader, HeaderPx)
            .addDataText("no", DataSourceKind::Header, "INV_NO", 0, 0);
        report.addBand("title", BandKind::Title, TitlePx).addLabel("titleText", 0, 0, "Title");
        ReportBand &detail = report.addBand("detail", BandKind::Detail, RowPx);
        detail.addDataText("name", DataSourceKind::Line, "PRO_NAME", 10, 2, 80);
        detail.addDataText("qty", DataSourceKind::Line, "QTY", 100, 2, 60, Qt::AlignRight, "#,##0.00");
        if (growingRows) {
            detail.beforePrint = [](ReportBand &band, const BandContext &c) {
                band.height = c.lineValue("QTY").toInt() % 10 == 7 ? RowPx + 10 : RowPx;
            };
        }
        report.addBand("sum", BandKind::Summary, SummaryPx).addLabel("sumText", 0, 0, "End");
        report.addBand("foot", BandKind::PageFooter, FooterPx)
            .addPageNumber("pageNo", 0, 5, pageCountPrinted ? "Page %1 of %2" : "Page %1");
    }
};

// Everything a page shows: each band placed, each element's name, box and text.
QStringList contents(const PreparedPage &page) {
    QStringList out = page.bands;
    for (const PlacedElement &e : page.elements)
        out << QStringLiteral("%1 %2,%3 %4x%5 %6")
                   .arg(e.name)
                   .arg(e.rect.left())
                   .arg(e.rect.top())
                   .arg(e.rect.width())
                   .arg(e.rect.height())
                   .arg(e.text);
    return out;
}

QStringList detailTexts(const PreparedPage &page) {
    QStringList out;
    for (const PlacedElement *e : page.find("name"))
        out << e->text;
    return out;
}

// Shows the page-at-a-time preview instead of running it, and keeps it for the test.
class ShowPagedPreview final : public PrintOutput {
public:
    std::unique_ptr<PagedPreviewDialog> dialog;
    void preview(QPrinter &, const PaintPages &) override {}
    void previewPages(QPrinter &printer, const PreviewPages &pages) override {
        pages_ = pages;
        dialog.reset(QtPrintOutput::createPagedPreview(printer, pages_, *this));
        dialog->show();
    }
    bool choosePrinter(QPrinter &) override { return false; }
    bool useDefaultPrinter(QPrinter &) override { return false; }

private:
    PreviewPages pages_;
};

bool blank(const QImage &image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

} // namespace

class TestPagedReport : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedPrompter> p;
private slots:
    void init() {
        cglobal::ResetGlobals();
        cglobal::Language = ScreenLanguage::English;
        p = std::make_unique<ScriptedPrompter>();
    }
    void cleanup() { p.reset(); }
    void pagesAreThoseOfTheWholeLayout_data();
    void pagesAreThoseOfTheWholeLayout();
    void aPageLaidOutInAnotherPagesRoomIsTheSame();
    void onlyThePagesAskedForAreRead();
    void rowsAHookReadsAreReadToFindThePages();
    void pdfHasEveryPageAndTheLastLine();
    void previewDrawsThePageOnShow();
    void previewOfPagesNumberedOfACount();
};

void TestPagedReport::pagesAreThoseOfTheWholeLayout_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("growing");
    const double body = PagePx - HeaderPx - FooterPx;
    const int firstPageRows = int((body - TitlePx) / RowPx);
    for (bool growing : {false, true}) {
        const char *kind = growing ? "growing rows" : "even rows";
        QTest::addRow("%s: no lines", kind) << 0 << growing;
        QTest::addRow("%s: one line", kind) << 1 << growing;
        QTest::addRow("%s: summary pushed over", kind) << firstPageRows - 1 << growing;
        QTest::addRow("%s: first page full", kind) << firstPageRows << growing;
        QTest::addRow("%s: many pages", kind) << 437 << growing;
    }
}

// Page after page the same bands, boxes, texts and "Page n of N" as the report laid out whole.
void TestPagedReport::pagesAreThoseOfTheWholeLayout() {
    QFETCH(int, lines);
    QFETCH(bool, growing);
    Fixture whole(growing);
    whole.report.data = snapshotOf(lines);
    whole.report.data.setDisplayMask("QTY", "#,##0.00");
    const PreparedReport expected = whole.report.prepare();

    Fixture paged(growing);
    paged.report.lines = std::make_shared<Lines>(lines);
    PagedReport r;
    QString error;
    QVERIFY2(r.paginate(paged.report, &error), qPrintable(error));
    QCOMPARE(r.pageCount(), expected.pageCount());
    QCOMPARE(r.pageSizeMm, expected.pageSizeMm);
    for (int i = 0; i < r.pageCount(); ++i) {
        PreparedPage page;
        QVERIFY2(r.page(i, &page, &error), qPrintable(error));
        QCOMPARE(contents(page), contents(expected.pages[i]));
    }
    // Found a few pages at a time, as the preview finds them, the pages are the same.
    PagedReport steps;
    QVERIFY2(steps.begin(paged.report, 1, &error), qPrintable(error));
    while (!steps.complete())
        QVERIFY2(steps.findPages(3, &error), qPrintable(error));
    QCOMPARE(steps.pageCount(), expected.pageCount());
    for (int i = 0; i < steps.pageCount(); ++i) {
        PreparedPage page;
        QVERIFY2(steps.page(i, &page, &error), qPrintable(error));
        QCOMPARE(contents(page), contents(expected.pages[i]));
    }
    const PreparedPage &last = expected.pages.last();
    QCOMPARE(last.first("pageNo")->text, QStringLiteral("Page %1 of %1").arg(expected.pageCount()));
    QStringList printed;
    for (const PreparedPage &page : expected.pages)
        printed += detailTexts(page);
    QCOMPARE(printed.size(), lines);
    if (lines > 0)
        QCOMPARE(printed.last(), itemText(lines - 1));
}

// A page is laid out in the room of the page it is given (the PDF's writer gives it the page it drew last):
// whatever that page held (more elements, fewer, a picture, a bar code, a wrapped text where a plain text
// now stands), the page is the one laid out afresh, every element as a new one would be.
void TestPagedReport::aPageLaidOutInAnotherPagesRoomIsTheSame() {
    const auto everything = [](const PreparedPage &page) {
        QStringList out = contents(page);
        for (const PlacedElement &e : page.elements)
            out << QStringLiteral("%1 %2 %3 %4/%5/%6 %7 %8 %9 %10 %11 %12 %13 %14")
                       .arg(e.name, e.band)
                       .arg(int(e.kind))
                       .arg(e.font.family)
                       .arg(e.font.pixelSize)
                       .arg(e.font.bold)
                       .arg(int(e.alignment))
                       .arg(e.clip)
                       .arg(e.wordWrap)
                       .arg(e.words.join('|'))
                       .arg(e.image.isNull())
                       .arg(e.stretch)
                       .arg(e.barcode.bars.size() + e.barcode.texts.size())
                       .arg(e.barcode.error.isEmpty() && !e.barcodeTextInFont && e.thickness == 1);
        return out;
    };
    Fixture f(true);
    f.report.lines = std::make_shared<Lines>(437);
    PagedReport r;
    QString error;
    QVERIFY2(r.paginate(f.report, &error), qPrintable(error));
    QVERIFY(r.pageCount() > 3);

    // A lent page of another report: a picture, a bar code and a wrapped text in the places of the listing's
    // texts, and more elements than a page of the listing has.
    BandedReport other("other");
    other.pageSizeMm = f.report.pageSizeMm;
    other.marginsMm = f.report.marginsMm;
    ReportBand &band = other.addBand("detail", BandKind::Title, 390);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    band.addImage("picture", 0, 0, 20, 20).image = picture;
    band.addBarcode("code", BarcodeKind::Code128, 0, 30, 150, 40).text = "A001";
    ReportElement &wrapped = band.addLabel("wrapped", 0, 80, "one two three four five six", 40);
    wrapped.wordWrap = true;
    wrapped.words = QStringList{"one", "two", "three", "four", "five", "six"};
    band.addLine("rule", 0, 100, 150, 3);
    for (int i = 0; i < 120; ++i)
        band.addLabel(QStringLiteral("l%1").arg(i), 0, 110 + i, QStringLiteral("label %1").arg(i)).font.bold = true;
    const PreparedReport lent = other.prepare();
    QCOMPARE(lent.pageCount(), 1);

    // Laid out in another page's room, last page first, then each page in the room of the one after it.
    PreparedPage room = lent.pages.first();
    for (int i = r.pageCount(); i-- > 0;) {
        PreparedPage fresh;
        QVERIFY2(r.page(i, &fresh, &error), qPrintable(error));
        QVERIFY2(r.page(i, &room, &error), qPrintable(error));
        QCOMPARE(everything(room), everything(fresh));
        if (i == 2) {
            room = lent.pages.first();
            QVERIFY2(r.page(i, &room, &error), qPrintable(error));
            QCOMPARE(everything(room), everything(fresh));
        }
    }
}

// A listing of a hundred thousand rows whose rows past the second page cannot be read: its pages are
// found without reading a row, and its first pages are laid out; a later page tells why it cannot be.
void TestPagedReport::onlyThePagesAskedForAreRead() {
    const int firstPageRows = int((PagePx - HeaderPx - FooterPx - TitlePx) / RowPx);
    const int pageRows = int((PagePx - HeaderPx - FooterPx) / RowPx);
    const int lines = 100000;
    Fixture f(false);
    f.report.lines = std::make_shared<Lines>(lines, firstPageRows + pageRows + 2);
    PagedReport r;
    QString error;
    QVERIFY2(r.paginate(f.report, &error), qPrintable(error));
    // The rows after the first page fill whole pages; the summary takes a page of its own when the
    // last page is full.
    const int rest = lines - firstPageRows;
    const int lastRows = rest % pageRows == 0 ? pageRows : rest % pageRows;
    const bool summaryApart = (lastRows * RowPx) + SummaryPx > PagePx - HeaderPx - FooterPx;
    QCOMPARE(r.pageCount(), 1 + (rest + pageRows - 1) / pageRows + (summaryApart ? 1 : 0));

    PreparedPage page;
    QVERIFY2(r.page(1, &page, &error), qPrintable(error));
    QCOMPARE(detailTexts(page).first(), itemText(firstPageRows));
    QCOMPARE(detailTexts(page).size(), pageRows);
    QCOMPARE(page.first("pageNo")->text, QStringLiteral("Page 2 of %1").arg(r.pageCount()));
    QVERIFY2(r.page(0, &page, &error), qPrintable(error));
    QCOMPARE(detailTexts(page).first(), itemText(0));

    QVERIFY(!r.page(r.pageCount() - 1, &page, &error));
    QCOMPARE(error, QString("disk I/O error"));
    QVERIFY(page.elements.isEmpty());
}

// Where a detail band's height follows its row, every row is read to find the pages, a run at a time;
// a run that cannot be read stops the print with its reason.
void TestPagedReport::rowsAHookReadsAreReadToFindThePages() {
    Fixture f(true);
    f.report.lines = std::make_shared<Lines>(5000, 4321);
    PagedReport r;
    QString error;
    QVERIFY(!r.paginate(f.report, &error));
    QCOMPARE(error, QString("disk I/O error"));
    QCOMPARE(r.pageCount(), 0);

    f.report.lines = std::make_shared<Lines>(5000);
    QVERIFY2(r.paginate(f.report, &error), qPrintable(error));
    QVERIFY(r.pageCount() > 5000 / int((PagePx - HeaderPx - FooterPx) / RowPx));
}

void TestPagedReport::pdfHasEveryPageAndTheLastLine() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listing.pdf");
    Fixture f(true);
    f.report.lines = std::make_shared<Lines>(500);
    QString error;
    QVERIFY2(ExportReportPdf(f.report, pdf, &error), qPrintable(error));
    PagedReport r;
    QVERIFY(r.paginate(f.report));
    QVERIFY(r.pageCount() > 30);
    QCOMPARE(ReadPdfInfo(pdf).pages, r.pageCount());
    const QString first = PdfText(pdf, 1);
    QVERIFY2(first.contains("Item 1") && first.contains("Title"), qPrintable(first));
    const QString all = PdfText(pdf);
    QVERIFY2(all.contains("Item 500") && all.contains("500.00"), qPrintable(all.right(400)));
    const QString last = PdfText(pdf, r.pageCount());
    QVERIFY2(last.contains("End") && last.contains(QStringLiteral("Page %1 of %1").arg(r.pageCount())),
             qPrintable(last));

    // A row that cannot be read leaves no PDF passed off as whole.
    f.report.lines = std::make_shared<Lines>(500, 450);
    QVERIFY(!ExportReportPdf(f.report, dir.filePath("short.pdf"), &error));
    QCOMPARE(error, QString("disk I/O error"));
    QVERIFY(!QFile::exists(dir.filePath("short.pdf")));
}

// The preview opens on the first page of a listing whose later rows cannot be read, before the rest of
// its pages are found, draws it, and tells the failed read only when the user turns to a page that needs
// those rows.
void TestPagedReport::previewDrawsThePageOnShow() {
    ShowPagedPreview output;
    setPrintOutput(&output);
    Fixture f(false, false);
    f.report.lines = std::make_shared<Lines>(100000, 40);
    PagedReport r;
    QVERIFY(r.paginate(f.report));
    PreviewReport(f.report);
    PagedPreviewDialog *dialog = output.dialog.get();
    QVERIFY(dialog);
    QVERIFY(!dialog->complete());
    QVERIFY(dialog->pageCount() < r.pageCount());
    QCOMPARE(dialog->currentPage(), 0);
    QCOMPARE(dialog->pageBox->value(), 1);
    QVERIFY(!blank(dialog->pageImage()));
    QVERIFY(p->texts().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(dialog->complete(), 20000);
    QCOMPARE(dialog->pageCount(), r.pageCount());
    QCOMPARE(dialog->pageCountLabel->text(), QStringLiteral("/ %1").arg(r.pageCount()));

    dialog->findChild<QToolButton *>("previewLast")->click();
    QCOMPARE(dialog->currentPage(), r.pageCount() - 1);
    QCOMPARE(p->texts(), QStringList{"Cannot read the data disk I/O error"});
    setPrintOutput(nullptr);
}

// A page that prints the number of pages is shown once every page is found, so its number is right.
void TestPagedReport::previewOfPagesNumberedOfACount() {
    ShowPagedPreview output;
    setPrintOutput(&output);
    Fixture f(false);
    f.report.lines = std::make_shared<Lines>(3000);
    PagedReport r;
    QVERIFY(r.paginate(f.report));
    PreviewReport(f.report);
    PagedPreviewDialog *dialog = output.dialog.get();
    QVERIFY(dialog);
    QVERIFY(dialog->complete());
    QCOMPARE(dialog->pageCountLabel->text(), QStringLiteral("/ %1").arg(r.pageCount()));
    PreparedPage first;
    QVERIFY(r.page(0, &first));
    QCOMPARE(first.first("pageNo")->text, QStringLiteral("Page 1 of %1").arg(r.pageCount()));
    setPrintOutput(nullptr);
}

QTEST_MAIN(TestPagedReport)
#include "tst_paged_report.moc"
