// A listing printed to a PDF file, laid out on one thread while the program's own writer paints, deflates and
// writes on others: every page and its last line; every character the screen shows prints there and copies
// back, whatever kind of face it falls back to; a row that cannot be read leaves no file; and a file that
// cannot be written says why in the screen language, leaving the folder as it was.
#include "core/cglobal.h"
#include "core/printoutput.h"
#include "dbsupport.h"
#include "filerefusals.h"
#include "pdf/pdfdocument.h"
#include "pdftools.h"
#include "print/bandedreport.h"
#include "print/reportoutput.h"
#include "readonlyaccess.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>

namespace {

// Rows of a listing: a 15-character code, a name, a maker's name printed in an OpenType face with CFF
// outlines, and the widest amount. The rows from refuseFrom on cannot be read.
class Lines final : public ReportLineSource {
public:
    Lines(QStringList names, int count, int refuseFrom = -1)
        : names_(std::move(names)), count_(count), refuseFrom_(refuseFrom) {}
    int rowCount() const override { return count_; }
    int fieldIndex(const QString &field) const override {
        static const QStringList fields = {"PRO_CODE", "PRO_NAME", "MAKER", "AMOUNT"};
        return int(fields.indexOf(field.toUpper()));
    }
    bool readLines(int first, int count, const std::function<bool(const ListedRow &)> &each,
                   QString *error) const override {
        const int end = qMin(count_, first + count);
        if (refuseFrom_ >= 0 && end > refuseFrom_) {
            *error = QStringLiteral("disk I/O error");
            return false;
        }
        for (int i = first; i < end; ++i) {
            const QVariantList values{QStringLiteral("P%1").arg(i + 1, 14, 10, QLatin1Char('0')),
                                      names_[i % names_.size()], QStringLiteral("Nimbus %1").arg(i + 1),
                                      999999999.99 - i};
            HeldRow row(&values);
            if (!each(row))
                break;
        }
        return true;
    }

private:
    QStringList names_;
    int count_;
    int refuseFrom_;
};

const QStringList Names = {QStringLiteral("Coffee 3-in-1 (hot)"), QStringLiteral("烏龍茶 Oolong tea 500 g"),
                           QStringLiteral("ข้าวหอมมะลิ 5 กก."), QStringLiteral("ເບຍລາວ 640 ml")};

// An A4 listing: a title, a page header, rows of 24 pixels, a page footer with "Page n of N".
struct Listing {
    BandedReport report{"listing"};
    explicit Listing(int rows, int refuseFrom = -1) {
        report.pageSizeMm = QSizeF(210, 297);
        report.marginsMm = QMarginsF(10, 10, 10, 10);
        report.addBand("head", BandKind::PageHeader, 40).addLabel("caption", 0, 10, "Sales by product");
        ReportBand &detail = report.addBand("detail", BandKind::Detail, 24);
        detail.addDataText("code", DataSourceKind::Line, "PRO_CODE", 0, 2, 130);
        detail.addDataText("name", DataSourceKind::Line, "PRO_NAME", 140, 2, 260).clip = true;
        ReportElement &maker = detail.addDataText("maker", DataSourceKind::Line, "MAKER", 410, 2, 110);
        maker.font.family = QStringLiteral("Nimbus Sans");
        detail.addDataText("amount", DataSourceKind::Line, "AMOUNT", 530, 2, 180, Qt::AlignRight, "#,##0.00");
        report.addBand("sum", BandKind::Summary, 40).addLabel("end", 0, 10, "End of listing");
        report.addBand("foot", BandKind::PageFooter, 30).addPageNumber("pageNo", 0, 5, "Page %1 of %2");
        report.lines = std::make_shared<Lines>(Names, rows, refuseFrom);
    }
};

// Prints to path as the user's choice of a PDF file in the printer dialog, or in the preview's print command.
class PrintToFile final : public PrintOutput {
public:
    QString path;
    bool printed = false;
    void preview(QPrinter &, const PaintPages &) override {}
    void previewPages(QPrinter &printer, const PreviewPages &pages) override {
        choosePrinter(printer);
        printed = pages.printAll(&printer);
    }
    bool choosePrinter(QPrinter &printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }
    bool useDefaultPrinter(QPrinter &) override { return false; }
};

int ink(const QImage &image, const QRect &r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// The screen's drawing of a page, at the PDF's 96 pixels an inch.
QImage onScreen(const PreparedPage &page, const QSize &size) {
    QImage screen(size, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780);
    screen.setDotsPerMeterY(3780);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    PaintPreparedPage(painter, page);
    painter.end();
    return screen;
}

using Refusal = FileRefusal;

} // namespace

Q_DECLARE_METATYPE(ScreenLanguage)

class TestListingPdf : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedPrompter> p;
private slots:
    void init() {
        cglobal::ResetGlobals();
        cglobal::Language = ScreenLanguage::English;
        p = std::make_unique<ScriptedPrompter>();
    }
    void cleanup() {
        setPrintOutput(nullptr);
        p.reset();
    }
    void everyPageAndTheLastLine();
    void everyCharacterPrintsAndCopies();
    void aCutNameCopiesAsPrinted_data();
    void aCutNameCopiesAsPrinted();
    void aRowThatCannotBeReadLeavesNoFile();
    void aFileThatCannotBeWrittenSaysWhy_data();
    void aFileThatCannotBeWrittenSaysWhy();
    void aPlainTextPrintsWhereItsLayoutPutsIt();
    void everyKindOfElementPrintsInItsPlace();
};

void TestListingPdf::everyPageAndTheLastLine() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listing.pdf");
    Listing listing(3000);
    QString error;
    QVERIFY2(ExportReportPdf(listing.report, pdf, &error), qPrintable(error));
    PagedReport r;
    QVERIFY(r.paginate(listing.report));
    QVERIFY(r.pageCount() > 60);
    QCOMPARE(ReadPdfInfo(pdf).pages, r.pageCount());
    const QString first = PdfText(pdf, 1);
    QVERIFY2(first.contains("P00000000000001") && first.contains("Sales by product") &&
                 first.contains("999,999,999.99"),
             qPrintable(first));
    const QString all = PdfText(pdf);
    QVERIFY2(all.contains("P00000000003000") && all.contains("999,997,000.99") && all.contains("Nimbus 3000"),
             qPrintable(all.right(600)));
    const QString last = PdfText(pdf, r.pageCount());
    QVERIFY2(last.contains("End of listing") && last.contains(QStringLiteral("Page %1 of %1").arg(r.pageCount())),
             qPrintable(last));
}

// The rows print on paper as on the screen: the Chinese name from the collection Loma falls back to, the
// maker's name in an OpenType face with CFF outlines, Thai and Lao; the Latin and Chinese text copies back.
void TestListingPdf::everyCharacterPrintsAndCopies() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listing.pdf");
    Listing listing(int(Names.size()));
    QString error;
    QVERIFY2(ExportReportPdf(listing.report, pdf, &error), qPrintable(error));

    const QString fonts = ToolOutput("pdffonts", {pdf});
    QVERIFY2(fonts.contains("Type 3") && fonts.contains("CID TrueType"), qPrintable(fonts));
    const QString text = PdfText(pdf, 1);
    for (const QString &copied : {Names[0], Names[1], QStringLiteral("Nimbus 1"), QStringLiteral("Nimbus 4")})
        QVERIFY2(text.contains(copied), qPrintable(copied + " not in\n" + text));

    // The screen's drawing of the same page.
    PagedReport r;
    QVERIFY(r.paginate(listing.report));
    PreparedPage page;
    QVERIFY(r.page(0, &page));
    const QImage printed = RenderPdfPage(pdf, 1, 96);
    const QImage screen = onScreen(page, printed.size());
    const QList<const PlacedElement *> names = page.find("name"), makers = page.find("maker");
    QCOMPARE(names.size(), Names.size());
    for (const PlacedElement *e : names + makers) {
        const QRect box = e->rect.toAlignedRect().adjusted(0, -4, 0, 4);
        const int onScreen = ink(screen, box), onPaper = ink(printed, box);
        QVERIFY2(
            onScreen > 100 && qAbs(onPaper - onScreen) < onScreen / 5,
            qPrintable(
                QStringLiteral("%1: %2 inked on paper, %3 on the screen").arg(e->text).arg(onPaper).arg(onScreen)));
    }
}

void TestListingPdf::aCutNameCopiesAsPrinted_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rest"); // letters of the name's end that nothing else on the page holds
    // Fifty characters, the widest name: its start fits the column, its end does not.
    QTest::newRow("Latin") << QStringLiteral("Coffee 3-in-1 (hot) 20 g, Jumbo Vox Qwik Zx kj zwq") << "JVQZjkqwxz";
    QTest::newRow("Lao") << QStringLiteral("ເບຍລາວ 640 ml ແພັກ 24 ກະປ໋ອງ ໂຊກດີ ຮັກແພງ ເຂົ້າໜຽວ ຫ") << "ຮຫຂໂ";
}

// A name wider than its column is cut at a whole character cluster, and the PDF's text holds only what
// prints: copying the page gives the name's start, never the hidden rest laid over the next columns.
void TestListingPdf::aCutNameCopiesAsPrinted() {
    QFETCH(QString, name);
    QFETCH(QString, rest);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listing.pdf");
    Listing listing(1);
    listing.report.band("detail").element("name").width = 110;
    listing.report.lines = std::make_shared<Lines>(QStringList{name}, 1);
    QString error;
    QVERIFY2(ExportReportPdf(listing.report, pdf, &error), qPrintable(error));
    const QString text = PdfText(pdf, 1);
    QVERIFY2(text.contains("Nimbus 1") && text.contains("999,999,999.99"), qPrintable(text));
    for (const QChar c : rest)
        QVERIFY2(!text.contains(c), qPrintable(QStringLiteral("%1 of the cut rest is in\n%2").arg(c).arg(text)));
    // The longest start of whole clusters the text holds is the printed part: no letter of the next cluster
    // follows it, so no cluster was cut through.
    QString printed;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, name);
    for (qsizetype at = clusters.toNextBoundary(); at > 0; at = clusters.toNextBoundary()) {
        if (text.contains(name.left(at)))
            printed = name.left(at);
    }
    QVERIFY2(printed.size() >= 6, qPrintable(text));
    QVERIFY2(!text.contains(name.left(printed.size() + 1)), qPrintable(text));
}

void TestListingPdf::aRowThatCannotBeReadLeavesNoFile() {
    QTemporaryDir dir;
    Listing listing(3000, 2500);
    QString error;
    QVERIFY(!ExportReportPdf(listing.report, dir.filePath("short.pdf"), &error));
    QCOMPARE(error, QString("disk I/O error"));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestListingPdf::aFileThatCannotBeWrittenSaysWhy_data() {
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<ScreenLanguage>("language");
    QTest::addColumn<bool>("fromPreview");
    QTest::addColumn<QString>("said"); // %1 the folder, %2 the file
    for (const FileRefusalCase &c : FileRefusals()) {
        for (const auto &[language, name] : {std::pair{ScreenLanguage::Thai, "Thai"},
                                             {ScreenLanguage::English, "English"},
                                             {ScreenLanguage::Lao, "Lao"}})
            QTest::addRow("%s, %s", c.name, name)
                << c.refusal << language << false << PrintRefusedText(c.refusal, language);
        QTest::addRow("%s, from the preview", c.name)
            << c.refusal << ScreenLanguage::English << true << PrintRefusedText(c.refusal, ScreenLanguage::English);
    }
}

// The print fails with its reason, in the screen language, after the word that the print failed; a file that
// was there is left as it was and no part of the listing is left anywhere.
void TestListingPdf::aFileThatCannotBeWrittenSaysWhy() {
    QFETCH(Refusal, refusal);
    QFETCH(ScreenLanguage, language);
    QFETCH(bool, fromPreview);
    QFETCH(QString, said);
    cglobal::Language = language;
    // A full disk is the small disk of this run, too small for the listing.
    if (refusal == Refusal::DiskFull)
        QVERIFY2(!smalldisk::Folder().isEmpty(), qPrintable("no small disk: " + smalldisk::Reason()));
    QTemporaryDir dir(refusal == Refusal::DiskFull ? QDir(smalldisk::Folder()).filePath("run-XXXXXX")
                                                   : QDir::tempPath() + "/kestrom-XXXXXX");
    QVERIFY(dir.isValid());
    QString folder = dir.filePath("listings");
    QVERIFY(QDir().mkpath(folder));
    if (refusal == Refusal::FolderMissing)
        folder = dir.filePath("no such folder");
    const QString path = QDir(folder).filePath("sales.pdf");
    const QByteArray before = "a listing printed before";
    if (refusal == Refusal::FileReadOnly) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
    }
    std::unique_ptr<ReadOnlyAccess> readOnlyFolder;
    std::unique_ptr<ReadOnlyFile> readOnlyFile;
    if (refusal == Refusal::FolderReadOnly) {
        readOnlyFolder = std::make_unique<ReadOnlyAccess>(QStringList{folder});
        QVERIFY(readOnlyFolder->ok());
    } else if (refusal == Refusal::FileReadOnly) {
        readOnlyFile = std::make_unique<ReadOnlyFile>(path);
        QVERIFY(readOnlyFile->ok());
    }

    PrintToFile out;
    out.path = path;
    setPrintOutput(&out);
    Listing listing(3000);
    if (fromPreview) {
        PreviewReport(listing.report);
        QVERIFY(!out.printed);
    } else {
        QVERIFY(!PrintReport(listing.report));
    }
    readOnlyFolder.reset();
    readOnlyFile.reset();
    said.replace("%1", QDir::toNativeSeparators(folder)).replace("%2", QDir::toNativeSeparators(path));
    QCOMPARE(p->texts(), QStringList{said});
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    if (refusal == Refusal::FileReadOnly) {
        QCOMPARE(left, QStringList{"sales.pdf"});
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), before);
    } else {
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    }
}

// Bill numbers, dates, times and amounts, a new one on every row, print glyph by glyph from the font
// rather than from a layout of each: their words stand where a layout puts them, letters that close up
// on each other (AV, TY, LT, "Y.") and blanks within a text included, in either alignment.
void TestListingPdf::aPlainTextPrintsWhereItsLayoutPutsIt() {
    const QStringList texts = {QStringLiteral("INVN1000002"),       QStringLiteral("01/01/2020 10:00:00"),
                               QStringLiteral("AVAWAY TOYOTA 7.1"), QStringLiteral("LT-V/Y.A,W:1 T.Y. P.A"),
                               QStringLiteral("1,234,567.50"),      QStringLiteral("999999999999.99")};
    PreparedPage page;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (const bool right : {false, true}) {
            PlacedElement e;
            e.kind = ElementKind::Label;
            e.text = texts[i];
            e.rect = QRectF(right ? 300 : 20, 20 + 30 * double(i), 250, 20);
            e.alignment = right ? Qt::AlignRight : Qt::AlignLeft;
            e.clip = true;
            e.font.pixelSize = 13 + 2 * int(i % 3);
            e.font.bold = i % 2 == 1;
            // A face the design names itself, and the usual one.
            if (i % 2 == 0)
                e.font.family = QStringLiteral("DejaVu Sans");
            page.elements << e;
        }
    }
    const QSizeF a4(210, 297);
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("own.pdf")), laid = dir.filePath(QStringLiteral("laid.pdf"));
    {
        PdfDocument pdf(own, a4);
        QString error;
        QVERIFY2(pdf.open(&error), qPrintable(error));
        QPainter painter(&pdf);
        PaintPreparedPage(painter, page);
        painter.end();
        QVERIFY2(pdf.finish(&error), qPrintable(error));
    }
    {
        // Another device: every text drawn from its layout.
        QPdfWriter writer(laid);
        writer.setPageSize(QPageSize(a4, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.scale(writer.resolution() / 96.0, writer.resolution() / 96.0);
        PaintPreparedPage(painter, page);
        QVERIFY(painter.end());
    }
    const QList<PdfWord> ours = PdfWords(own, 1), theirs = PdfWords(laid, 1);
    QStringList a, b;
    for (const PdfWord &w : ours)
        a << w.text;
    for (const PdfWord &w : theirs)
        b << w.text;
    QCOMPARE(a, b);
    QCOMPARE(a.size(), 2 * 11);
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const QRectF &x = ours[i].box, &y = theirs[i].box;
        QVERIFY2(qAbs(x.left() - y.left()) < 0.2 && qAbs(x.right() - y.right()) < 0.2 &&
                     qAbs(x.top() - y.top()) < 0.2 && qAbs(x.bottom() - y.bottom()) < 0.2,
                 qPrintable(QStringLiteral("%1 at %2-%3 against %4-%5")
                                .arg(ours[i].text)
                                .arg(x.left())
                                .arg(x.right())
                                .arg(y.left())
                                .arg(y.right())));
    }
}

// What the writer's thread draws a listing's page from holds every element of the page: a picture in the
// header, a rule, texts in several faces and sizes (one repeated row after row, which its caches keep), a
// wrapped text and a bar code in every row; each prints where the screen draws it, on every page.
void TestListingPdf::everyKindOfElementPrintsInItsPlace() {
    Listing listing(int(Names.size()) * 30);
    QImage logo(40, 24, QImage::Format_RGB32);
    logo.fill(Qt::black);
    listing.report.band("head").addImage("logo", 600, 4, 40, 24).image = logo;
    listing.report.band("head").addLine("rule", 0, 34, 700, 2);
    ReportBand &detail = listing.report.band("detail");
    detail.height = 64;
    ReportElement &note = detail.addLabel("note", 140, 22, QStringLiteral("wrapped over two lines of the box"), 90);
    note.wordWrap = true;
    note.height = 34;
    note.font.pixelSize = 11;
    ReportElement &bars = detail.addBarcode("bars", BarcodeKind::Code128, 410, 26, 200, 28);
    bars.source = DataSourceKind::Line;
    bars.field = "PRO_CODE";
    detail.element("code").font.bold = true;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listing.pdf");
    QString error;
    QVERIFY2(ExportReportPdf(listing.report, pdf, &error), qPrintable(error));
    PagedReport r;
    QVERIFY(r.paginate(listing.report));
    QVERIFY(r.pageCount() >= 3);
    for (const int index : {0, 1, r.pageCount() - 1}) {
        PreparedPage page;
        QVERIFY(r.page(index, &page));
        const QImage printed = RenderPdfPage(pdf, index + 1, 96);
        const QImage screen = onScreen(page, printed.size());
        int looked = 0;
        for (const PlacedElement &e : page.elements) {
            if (e.kind != ElementKind::Image && e.kind != ElementKind::Line && e.text.isEmpty())
                continue;
            const QRect box = e.rect.toAlignedRect().adjusted(-1, -4, 1, 4).intersected(screen.rect());
            const int onScreen = ink(screen, box), onPaper = ink(printed, box);
            QVERIFY2(onScreen > 0 && qAbs(onPaper - onScreen) <= onScreen / 5 + 2,
                     qPrintable(QStringLiteral("page %1, %2 \"%3\": %4 inked on paper, %5 on the screen")
                                    .arg(index + 1)
                                    .arg(e.name, e.text)
                                    .arg(onPaper)
                                    .arg(onScreen)));
            ++looked;
        }
        QVERIFY(looked >= 5);
    }
}

KESTROM_SMALL_DISK_MAIN(TestListingPdf)
#include "tst_listing_pdf.moc"
