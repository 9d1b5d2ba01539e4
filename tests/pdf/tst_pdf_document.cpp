// The PDF the program writes itself for long listings reads and looks as the same pages written by
// Qt's PDF writer: the same words at the same places (Thai and Lao with their marks), lines, a picture,
// a barcode a scanner reads, a text cut at its box and a text broken into lines; the fonts embedded; and
// no file at all when it is not finished.
#include "pdf/pdfdocument.h"
#include "pdftools.h"
#include "print/bandedreport.h"
#include "print/barcode.h"
#include "print/reportoutput.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

PlacedElement text(const QString &name, const QRectF &r, const QString &t, Qt::Alignment a = Qt::AlignLeft) {
    PlacedElement e;
    e.name = name;
    e.kind = ElementKind::DataText;
    e.rect = r;
    e.text = t;
    e.alignment = a;
    e.font.pixelSize = 15;
    return e;
}

// Two pages of what listings and forms print. Design pixels, an A5 page.
PreparedReport sample() {
    PreparedReport r;
    r.pageSizeMm = QSizeF(148, 210);
    for (int p = 0; p < 2; ++p) {
        PreparedPage page;
        PlacedElement title = text("title", QRectF(40, 30, 400, 24), QStringLiteral("Sales by date and time"));
        title.font.pixelSize = 20;
        title.font.bold = true;
        page.elements << title;
        const QStringList names = {QStringLiteral("น้ำปลาร้า ไก่ย่าง"), QStringLiteral("ເບຍລາວ ນ້ຳດື່ມ"),
                                   QStringLiteral("Coffee (hot) \\ 3-in-1"), QStringLiteral("ข้าวสาร 5 กก.")};
        for (int row = 0; row < names.size(); ++row) {
            const double y = 80 + row * 26;
            page.elements << text("no", QRectF(40, y, 90, 20),
                                  QStringLiteral("INV%1").arg(p * 10 + row, 5, 10, QLatin1Char('0')));
            page.elements << text("name", QRectF(140, y, 200, 20), names[row]);
            page.elements << text("amount", QRectF(350, y, 150, 20), QStringLiteral("%1.50").arg(1234 * (row + 1) + p),
                                  Qt::AlignRight);
        }
        PlacedElement rule;
        rule.kind = ElementKind::Line;
        rule.rect = QRectF(40, 190, 460, 2);
        page.elements << rule;
        // Cut at the end of its box: nothing of it right of 200.
        PlacedElement cut = text("cut", QRectF(40, 210, 160, 20),
                                 QStringLiteral("A product name far too long for its column WWWWWWWWWW"));
        cut.clip = true;
        page.elements << cut;
        PlacedElement wrapped = text("wrapped", QRectF(40, 250, 220, 80),
                                     QStringLiteral("Goods once sold are not returned. ขอบคุณที่ใช้บริการ"));
        wrapped.wordWrap = true;
        page.elements << wrapped;
        PlacedElement picture;
        picture.kind = ElementKind::Image;
        picture.rect = QRectF(400, 250, 60, 60);
        picture.image = QImage(30, 30, QImage::Format_RGB32);
        picture.image.fill(Qt::black);
        picture.stretch = true;
        page.elements << picture;
        PlacedElement bars;
        bars.kind = ElementKind::Barcode;
        bars.rect = QRectF(40, 360, 240, 70);
        bars.barcode = EncodeBarcode(BarcodeKind::Code128, QStringLiteral("8850123%1").arg(p));
        page.elements << bars;
        // Bold Lao: its fallback face has no bold of its own, so the bold is drawn.
        PlacedElement heading = text("heading", QRectF(300, 440, 200, 30), QStringLiteral("ລາຍງານ ຂາຍ"));
        heading.font.pixelSize = 24;
        heading.font.bold = true;
        page.elements << heading;
        PlacedElement number = text("pageNo", QRectF(40, 740, 200, 20), QStringLiteral("Page %1 of 2").arg(p + 1));
        number.kind = ElementKind::PageNumber;
        page.elements << number;
        r.pages << page;
    }
    return r;
}

bool writeOwn(const PreparedReport &report, const QString &path, QString *error) {
    PdfDocument pdf(path, report.pageSizeMm);
    if (!pdf.open(error))
        return false;
    QPainter painter(&pdf);
    for (int i = 0; i < report.pageCount(); ++i) {
        if (i > 0)
            pdf.newPage();
        PaintPreparedPage(painter, report.pages[i]);
    }
    painter.end();
    return pdf.finish(error);
}

bool writeQt(const PreparedReport &report, const QString &path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return PaintPreparedReport(report, printer);
}

// Blocks of 12 x 12 pixels whose ink differs by more than a third of the block between two renderings.
QStringList inkDifferences(const QImage &a, const QImage &b) {
    QStringList out;
    if (a.size() != b.size())
        return {QStringLiteral("sizes differ")};
    constexpr int Block = 12;
    for (int by = 0; by + Block <= a.height(); by += Block) {
        for (int bx = 0; bx + Block <= a.width(); bx += Block) {
            int inkA = 0, inkB = 0;
            for (int y = by; y < by + Block; ++y) {
                const uchar *la = a.constScanLine(y), *lb = b.constScanLine(y);
                for (int x = bx; x < bx + Block; ++x) {
                    inkA += la[x] < 128;
                    inkB += lb[x] < 128;
                }
            }
            if (qAbs(inkA - inkB) > Block * Block / 3)
                out << QStringLiteral("(%1,%2): %3 against %4").arg(bx).arg(by).arg(inkA).arg(inkB);
        }
    }
    return out;
}

int ink(const QImage &image, const QRect &r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

} // namespace

class TestPdfDocument : public QObject {
    Q_OBJECT
private slots:
    void readsAndLooksAsQtsPdf();
    void anUnfinishedDocumentLeavesNoFile();
};

void TestPdfDocument::readsAndLooksAsQtsPdf() {
    QTemporaryDir dir;
    const QString own = dir.filePath("own.pdf"), qt = dir.filePath("qt.pdf");
    const PreparedReport report = sample();
    QString error;
    QVERIFY2(writeOwn(report, own, &error), qPrintable(error));
    QVERIFY(writeQt(report, qt));

    const PdfInfo info = ReadPdfInfo(own);
    QCOMPARE(info.pages, 2);
    QCOMPARE(info.pagePts, ReadPdfInfo(qt).pagePts);
    const QString fonts = ToolOutput("pdffonts", {own});
    const QStringList fontRows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY2(fontRows.size() >= 2, qPrintable(fonts));
    for (const QString &row : fontRows)
        QVERIFY2(row.contains(QRegularExpression("CID TrueType +Identity-H +yes yes yes")), qPrintable(fonts));

    for (int page = 1; page <= 2; ++page) {
        const QList<PdfWord> ours = PdfWords(own, page), theirs = PdfWords(qt, page);
        QVERIFY(!ours.isEmpty());
        QStringList a, b;
        for (const PdfWord &w : ours)
            a << w.text;
        for (const PdfWord &w : theirs)
            b << w.text;
        QCOMPARE(a, b);
        for (qsizetype i = 0; i < ours.size(); ++i) {
            const QRectF &x = ours[i].box, &y = theirs[i].box;
            QVERIFY2(qAbs(x.left() - y.left()) < 0.2 && qAbs(x.top() - y.top()) < 0.2 &&
                         qAbs(x.right() - y.right()) < 0.2 && qAbs(x.bottom() - y.bottom()) < 0.2,
                     qPrintable(QStringLiteral("%1 at %2,%3-%4,%5 against %6,%7-%8,%9")
                                    .arg(ours[i].text)
                                    .arg(x.left())
                                    .arg(x.top())
                                    .arg(x.right())
                                    .arg(x.bottom())
                                    .arg(y.left())
                                    .arg(y.top())
                                    .arg(y.right())
                                    .arg(y.bottom())));
        }
        QVERIFY2(PdfText(own, page).contains(QStringLiteral("น้ำปลาร้า ไก่ย่าง")), qPrintable(PdfText(own, page)));
        QVERIFY2(PdfText(own, page).contains(QStringLiteral("ເບຍລາວ ນ້ຳດື່ມ")), qPrintable(PdfText(own, page)));

        // 96 dpi: a design pixel is a pixel.
        const QImage mine = RenderPdfPage(own, page, 96), qts = RenderPdfPage(qt, page, 96);
        QVERIFY(!mine.isNull() && !qts.isNull());
        const QStringList differences = inkDifferences(mine, qts);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
        QVERIFY(ink(mine, QRect(405, 255, 50, 50)) == 50 * 50);
        QVERIFY(ink(mine, QRect(60, 191, 400, 1)) == 400);
        QCOMPARE(ink(mine, QRect(201, 205, 200, 30)), 0);
        QVERIFY(ink(mine, QRect(40, 205, 160, 30)) > 200);
        QCOMPARE(ScanPdfPage(own, page), QStringList{QStringLiteral("CODE-128:8850123%1").arg(page - 1)});
    }
}

void TestPdfDocument::anUnfinishedDocumentLeavesNoFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("listing.pdf");
    {
        PdfDocument pdf(path, QSizeF(210, 297));
        QString error;
        QVERIFY(pdf.open(&error));
        QPainter painter(&pdf);
        painter.drawText(QPointF(50, 50), QStringLiteral("first page"));
        pdf.newPage();
    }
    QVERIFY(!QFile::exists(path));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    PdfDocument nowhere(dir.filePath("no such folder/listing.pdf"), QSizeF(210, 297));
    QString error;
    QVERIFY(!nowhere.open(&error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestPdfDocument)
#include "tst_pdf_document.moc"
