// The PDF the program writes itself for long listings reads and looks as the same pages written by
// Qt's PDF writer: the same words at the same places (Thai and Lao with their marks), lines, a picture,
// bars to the pixel, a text cut at its box and a text broken into lines; the fonts embedded. Every glyph
// the layout chose prints as the screen draws it and copies back, whatever kind of face it comes from:
// TrueType, CFF in an OpenType file or in a collection, Type 1, or a fallback face. No file at all is
// left when the document is not finished.
#include "pdf/pdfdocument.h"
#include "pdftools.h"

#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <functional>

namespace {

// The fonts the listings print with: Loma for Thai and Latin, DejaVu Sans and Phetsarath OT for Lao.
QFont printFont(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Loma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Phetsarath OT")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// A line of text as a listing draws it: laid out once, then drawn from its glyphs on a document of the
// program's own and by its layout elsewhere.
void drawLine(QPainter &painter, const QString &text, const QRectF &box, Qt::Alignment alignment = Qt::AlignLeft) {
    QTextLayout layout(text, printFont(15), painter.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    layout.endLayout();
    QPointF at = box.topLeft();
    if (alignment & Qt::AlignRight)
        at.rx() += box.width() - line.horizontalAdvance();
    if (PdfDocument *pdf = PdfDocument::of(painter))
        pdf->drawText(painter, *pdf->prepare(layout.glyphRuns()), at);
    else
        line.draw(&painter, at);
}

constexpr int BarsLeft = 40, BarsTop = 360, BarsHeight = 70;
// The bars' widths and the gaps after them, in pixels.
const QList<int> Bars = {1, 2, 3, 1, 4, 2, 1, 1, 3, 2};
const QList<int> Gaps = {2, 1, 3, 1, 2, 4, 1, 2, 1, 1};

// A page of what listings and forms print, in design pixels on an A5 page.
void paintSample(QPainter &painter, int page) {
    painter.setPen(Qt::black);
    painter.setFont(printFont(20, true));
    painter.drawText(QRectF(40, 30, 400, 24), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Sales by date and time"));
    const QStringList names = {QStringLiteral("น้ำปลาร้า ไก่ย่าง"), QStringLiteral("ເບຍລາວ ນ້ຳດື່ມ"),
                               QStringLiteral("Coffee (hot) \\ 3-in-1"), QStringLiteral("ข้าวสาร 5 กก.")};
    for (int row = 0; row < names.size(); ++row) {
        const double y = 80 + row * 26;
        drawLine(painter, QStringLiteral("INV%1").arg(page * 10 + row, 5, 10, QLatin1Char('0')), QRectF(40, y, 90, 20));
        drawLine(painter, names[row], QRectF(140, y, 200, 20));
        drawLine(painter, QStringLiteral("%1.50").arg(1234 * (row + 1) + page), QRectF(350, y, 150, 20),
                 Qt::AlignRight);
    }
    painter.fillRect(QRectF(40, 190, 460, 2), Qt::black);
    // Cut at the end of its box: nothing of it right of 200.
    painter.setFont(printFont(15));
    painter.save();
    painter.setClipRect(QRectF(40, 190, 160, 60));
    painter.drawText(QRectF(40, 210, 160, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     QStringLiteral("A product name far too long for its column WWWWWWWWWW"));
    painter.restore();
    painter.drawText(QRectF(40, 250, 220, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("Goods once sold are not returned. ขอบคุณที่ใช้บริการ"));
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(Qt::black);
    painter.drawImage(QRectF(400, 250, 60, 60), picture);
    int x = BarsLeft;
    for (qsizetype i = 0; i < Bars.size(); ++i) {
        painter.fillRect(QRectF(x, BarsTop, Bars[i], BarsHeight), Qt::black);
        x += Bars[i] + Gaps[i];
    }
    // Bold Lao: its fallback face has no bold of its own, so the bold is drawn.
    painter.setFont(printFont(24, true));
    painter.drawText(QRectF(300, 440, 200, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("ລາຍງານ ຂາຍ"));
    drawLine(painter, QStringLiteral("Page %1 of 2").arg(page + 1), QRectF(40, 740, 200, 20));
}

const QSizeF A5(148, 210);

using Paint = std::function<void(QPainter &, int page)>;

bool writeOwn(const QString &path, int pages, const Paint &paint, QString *error) {
    PdfDocument pdf(path, A5);
    if (!pdf.open(error))
        return false;
    QPainter painter(&pdf);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            pdf.newPage();
        paint(painter, i);
    }
    painter.end();
    return pdf.finish(error);
}

bool writeQt(const QString &path, int pages, const Paint &paint) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(A5, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.scale(writer.resolution() / 96.0, writer.resolution() / 96.0);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        paint(painter, i);
    }
    return painter.end();
}

// The same page as the screen draws it (the preview), at 96 dpi, in greys.
QImage paintScreen(const Paint &paint) {
    QImage image(qRound(A5.width() * 96 / 25.4), qRound(A5.height() * 96 / 25.4), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, 0);
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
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

// The smallest box holding every inked pixel of r.
QRect inkBox(const QImage &image, const QRect &r) {
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A line of text in a face read from its file (the first face of a collection), as the layout gives a face's
// glyphs: glyph numbers at their places from the line's top.
QGlyphRun glyphsOf(const QString &file, double pixels, const QString &text) {
    QRawFont font(file, pixels);
    QGlyphRun run;
    if (!font.isValid())
        return run;
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    QPointF pen(0, font.ascent());
    for (const QPointF &advance : advances) {
        positions << pen;
        pen += advance;
    }
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

// Lines of text in a face from its file, or laid out in the print font with its fallbacks when file is empty,
// drawn from top on.
void paintLines(QPainter &painter, const QString &file, double pixels, const QStringList &lines, const QPointF &top) {
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QPointF at = top + QPointF(0, i * pixels * 1.5);
        if (file.isEmpty()) {
            painter.setFont(printFont(int(pixels)));
            painter.drawText(QRectF(at, QSizeF(500, pixels * 1.5)), Qt::AlignLeft | Qt::AlignTop, lines[i]);
            continue;
        }
        const QGlyphRun run = glyphsOf(file, pixels, lines[i]);
        if (PdfDocument *pdf = PdfDocument::of(painter))
            pdf->drawText(painter, *pdf->prepare({run}), at);
        else
            painter.drawGlyphRun(at, run);
    }
}

const QString Fonts = QStringLiteral("/usr/share/fonts/");

} // namespace

class TestPdfDocument : public QObject {
    Q_OBJECT
private slots:
    void readsAndLooksAsQtsPdf();
    void textsOneAfterAnotherStandWhereDrawn_data();
    void textsOneAfterAnotherStandWhereDrawn();
    void everyFaceKindPrintsAndCopies_data();
    void everyFaceKindPrintsAndCopies();
    void aFaceOfManyGlyphsCopiesWhole();
    void anUnfinishedDocumentLeavesNoFile();
    void everyPageInItsPlace_data();
    void everyPageInItsPlace();
};

void TestPdfDocument::readsAndLooksAsQtsPdf() {
    QTemporaryDir dir;
    const QString own = dir.filePath("own.pdf"), qt = dir.filePath("qt.pdf");
    QString error;
    QVERIFY2(writeOwn(own, 2, paintSample, &error), qPrintable(error));
    QVERIFY(writeQt(qt, 2, paintSample));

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
        // Each bar and each gap to the pixel, down the whole height of the bars.
        int x = BarsLeft;
        for (qsizetype i = 0; i < Bars.size(); ++i) {
            QCOMPARE(ink(mine, QRect(x, BarsTop, Bars[i], BarsHeight)), Bars[i] * BarsHeight);
            QCOMPARE(ink(mine, QRect(x + Bars[i], BarsTop, Gaps[i], BarsHeight)), 0);
            x += Bars[i] + Gaps[i];
        }
    }
}

void TestPdfDocument::textsOneAfterAnotherStandWhereDrawn_data() {
    // Texts drawn one after the other with nothing else between them, each placed from the one before:
    // every step, up or down the page, left or right, by whole and by fractional pixels.
    QTest::addColumn<QList<QPointF>>("places");
    QTest::newRow("down the page and back left") << QList<QPointF>{{40, 80}, {300, 80}, {40, 106}, {300, 106.5}};
    QTest::newRow("up the page and right") << QList<QPointF>{{40, 700}, {260.37, 420.25}, {420.01, 33.99}};
    QTest::newRow("left on one line") << QList<QPointF>{{420, 300}, {250.5, 300}, {40.25, 300}};
    QTest::newRow("fractions both ways") << QList<QPointF>{
        {100.33, 500.67}, {100.34, 200.01}, {333.33, 200.02}, {66.67, 650.49}};
}

void TestPdfDocument::textsOneAfterAnotherStandWhereDrawn() {
    QFETCH(QList<QPointF>, places);
    const QStringList words = {QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"),
                               QStringLiteral("Delta")};
    const Paint paint = [&](QPainter &painter, int) {
        painter.setPen(Qt::black);
        for (qsizetype i = 0; i < places.size(); ++i)
            drawLine(painter, words[i], QRectF(places[i], QSizeF(100, 20)));
    };
    QTemporaryDir dir;
    const QString own = dir.filePath("own.pdf"), qt = dir.filePath("qt.pdf");
    QString error;
    QVERIFY2(writeOwn(own, 1, paint, &error), qPrintable(error));
    QVERIFY(writeQt(qt, 1, paint));
    const QList<PdfWord> ours = PdfWords(own, 1), theirs = PdfWords(qt, 1);
    QCOMPARE(ours.size(), places.size());
    QCOMPARE(theirs.size(), places.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const QRectF &x = ours[i].box, &y = theirs[i].box;
        QCOMPARE(ours[i].text, theirs[i].text);
        QVERIFY2(qAbs(x.left() - y.left()) < 0.2 && qAbs(x.top() - y.top()) < 0.2,
                 qPrintable(QStringLiteral("%1 at %2,%3 against %4,%5")
                                .arg(ours[i].text)
                                .arg(x.left())
                                .arg(x.top())
                                .arg(y.left())
                                .arg(y.top())));
    }
}

void TestPdfDocument::everyFaceKindPrintsAndCopies_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind"); // as pdffonts names the kind of font it is printed in
    QTest::newRow("TrueType") << Fonts + "truetype/tlwg/Loma.ttf" << QStringLiteral("Rice 5 kg 0123") << "CID TrueType";
    QTest::newRow("CFF of an OpenType file")
        << Fonts + "opentype/urw-base35/NimbusSans-Regular.otf" << QStringLiteral("Nimbus Sans 4567") << "Type 3";
    QTest::newRow("Type 1") << Fonts + "X11/Type1/NimbusSans-Regular.pfb" << QStringLiteral("Type One 89 (x)")
                            << "Type 3";
    QTest::newRow("CFF of a collection") << Fonts + "opentype/noto/NotoSansCJK-Regular.ttc"
                                         << QStringLiteral("烏龍茶 乌龙茶 Oolong") << "Type 3";
    // Loma has no Chinese: the layout takes the glyphs from the CJK collection.
    QTest::newRow("a fallback face's glyphs") << QString() << QStringLiteral("Tea 茶 (烏龍) 200 g") << "Type 3";
}

// A line in each kind of face prints where the screen draws it, as much of it, and copies back as it was.
void TestPdfDocument::everyFaceKindPrintsAndCopies() {
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, kind);
    if (!file.isEmpty())
        QVERIFY2(QRawFont(file, 40).isValid(), qPrintable(file + " cannot be read: is its package installed?"));
    const Paint paint = [&](QPainter &painter, int) { paintLines(painter, file, 40, {text}, QPointF(40, 100)); };
    QTemporaryDir dir;
    const QString pdf = dir.filePath("faces.pdf");
    QString error;
    QVERIFY2(writeOwn(pdf, 1, paint, &error), qPrintable(error));

    const QString fonts = ToolOutput("pdffonts", {pdf});
    QVERIFY2(fonts.contains(QRegularExpression(kind + " ")), qPrintable(fonts));
    QVERIFY2(PdfText(pdf).simplified() == text, qPrintable(PdfText(pdf)));

    const QImage printed = RenderPdfPage(pdf, 1, 96), screen = paintScreen(paint);
    QVERIFY(!printed.isNull());
    const QRect area(0, 60, 550, 140);
    const int onScreen = ink(screen, area), onPaper = ink(printed, area);
    QVERIFY2(onScreen > 500, qPrintable(QString::number(onScreen)));
    QVERIFY2(qAbs(onPaper - onScreen) < onScreen / 5,
             qPrintable(QStringLiteral("%1 against %2").arg(onPaper).arg(onScreen)));
    const QRect paperBox = inkBox(printed, area), screenBox = inkBox(screen, area);
    for (const auto &[a, b] : {std::pair{paperBox.left(), screenBox.left()},
                               {paperBox.top(), screenBox.top()},
                               {paperBox.right(), screenBox.right()},
                               {paperBox.bottom(), screenBox.bottom()}})
        QVERIFY2(qAbs(a - b) <= 2, qPrintable(QStringLiteral("ink at %1,%2 %3x%4 against %5,%6 %7x%8")
                                                  .arg(paperBox.x())
                                                  .arg(paperBox.y())
                                                  .arg(paperBox.width())
                                                  .arg(paperBox.height())
                                                  .arg(screenBox.x())
                                                  .arg(screenBox.y())
                                                  .arg(screenBox.width())
                                                  .arg(screenBox.height())));
}

// Three hundred different Chinese characters of one face, more than one font of outlines holds: every one
// copies back in its place, and the file stays the size of the glyphs used.
void TestPdfDocument::aFaceOfManyGlyphsCopiesWhole() {
    QStringList lines;
    for (int line = 0; line < 15; ++line) {
        QString text;
        for (int i = 0; i < 20; ++i)
            text += QChar(char16_t(0x6c34 + line * 20 + i));
        lines << text;
    }
    const QString file = Fonts + "opentype/noto/NotoSansCJK-Regular.ttc";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("many.pdf");
    QString error;
    QVERIFY2(
        writeOwn(
            pdf, 1, [&](QPainter &painter, int) { paintLines(painter, file, 20, lines, QPointF(40, 40)); }, &error),
        qPrintable(error));
    const QStringList fonts = ToolOutput("pdffonts", {pdf}).split('\n').filter(QStringLiteral("Type 3"));
    QCOMPARE(fonts.size(), 2);
    QStringList copied;
    for (const QString &line : PdfText(pdf).split('\n')) {
        if (!line.simplified().isEmpty())
            copied << line.simplified().remove(' ');
    }
    QCOMPARE(copied, lines);
    QVERIFY2(QFileInfo(pdf).size() < 300 * 1024, qPrintable(QString::number(QFileInfo(pdf).size())));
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
    QCOMPARE(nowhere.failure(), PdfDocument::Failure::FolderMissing);
}

void TestPdfDocument::everyPageInItsPlace_data() {
    QTest::addColumn<int>("pages");
    // The pages are deflated a few at a time while the next are painted: a document of one page, of as many
    // pages as go at a time and one more or less, and of many.
    for (const int pages : {1, 2, 15, 16, 17, 40, 41, 42, 200})
        QTest::addRow("%d pages", pages) << pages;
}

// Each page holds what was painted on it, in the order painted, the last one too.
void TestPdfDocument::everyPageInItsPlace() {
    QFETCH(int, pages);
    QTemporaryDir dir;
    const QString path = dir.filePath("pages.pdf");
    {
        PdfDocument pdf(path, QSizeF(148, 210));
        QString error;
        QVERIFY2(pdf.open(&error), qPrintable(error));
        QPainter painter(&pdf);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                QVERIFY(pdf.newPage());
            drawLine(painter, QStringLiteral("PAGE %1 OF %2").arg(page).arg(pages), QRectF(40, 40, 300, 20));
            // A page of a listing's size.
            for (int row = 0; row < 40; ++row)
                drawLine(painter, QStringLiteral("INV%1 น้ำปลา %2.50").arg(page * 100 + row).arg(row),
                         QRectF(40, 70 + row * 12, 300, 12));
        }
        painter.end();
        QVERIFY2(pdf.finish(&error), qPrintable(error));
    }
    QCOMPARE(ReadPdfInfo(path).pages, pages);
    const QString text = ToolOutput("pdftotext", {"-layout", path, "-"});
    const QStringList onPages = text.split(QLatin1Char('\f'));
    QVERIFY(onPages.size() >= pages);
    for (int page = 1; page <= pages; ++page) {
        const QString &on = onPages[page - 1];
        QVERIFY2(on.contains(QStringLiteral("PAGE %1 OF %2").arg(page).arg(pages)), qPrintable(on.left(200)));
        QVERIFY2(on.contains(QStringLiteral("INV%1").arg(page * 100 + 39)), qPrintable(on.right(200)));
    }
}

QTEST_MAIN(TestPdfDocument)
#include "tst_pdf_document.moc"
