/*
 * Reads PDFs by running command line tools and parsing what they print or the images they write.
 * Each tool goes through one runner, which turns a failed start, a timeout or a crash into false,
 * and the readers turn that into an empty or default result. Page images live in a temporary
 * directory owned by the calling function, so they must be loaded or scanned before it returns.
 * Two checks work on the parsed words alone, without running a tool.
 */
#include "pdftools.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Waits at most a minute for the program to end. out is written only on success, so callers keep
// their own default on failure. With zeroExit false a non-zero exit code still counts as success,
// but a crash does not.
bool run(const QString &program, const QStringList &args, QString *out, bool zeroExit = true) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || (zeroExit && p.exitCode() != 0))
        return false;
    *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

} // namespace

QString ToolOutput(const QString &program, const QStringList &args) {
    QString out;
    return run(program, args, &out) ? out : QStringLiteral("<%1 failed>").arg(program);
}

PdfInfo ReadPdfInfo(const QString &pdf) {
    PdfInfo info;
    QString out;
    if (!run(QStringLiteral("pdfinfo"), {pdf}, &out))
        return info;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(out);
    if (size.hasMatch())
        info.pagePts = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    // Matched apart from the size: if only one of the two lines is found, the other field keeps
    // its default.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    return info;
}

QString PdfText(const QString &pdf, int page) {
    QStringList args = {QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << pdf << QStringLiteral("-");
    QString out;
    return run(QStringLiteral("pdftotext"), args, &out) ? out : QString();
}

QList<PdfWord> PdfWords(const QString &pdf, int page) {
    QString out;
    if (!run(QStringLiteral("pdftotext"),
             {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
              QString::number(page), pdf, QStringLiteral("-")},
             &out))
        return {};
    // The groups are left, top, right and bottom, then the word. The word cannot hold a bare "<"
    // because the output is markup with such signs escaped.
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                        "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        // The ampersand must be decoded last: "&amp;lt;" stands for the text "&lt;", and decoding
        // "&amp;" first would turn it into "<".
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

QStringList CrowdedWords(const QList<PdfWord> &words, double gapPts) {
    QStringList crowded;
    for (int i = 0; i < words.size(); ++i) {
        for (int j = i + 1; j < words.size(); ++j) {
            const QRectF &a = words[i].box;
            const QRectF &b = words[j].box;
            // Height the two boxes have in common, negative when one lies wholly below the other.
            // Boxes from 10 to 22 and from 18 to 30 share 4, more than a quarter of 12 (3), so
            // they count as one line.
            const double shared = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top());
            if (shared <= 0.25 * qMin(a.height(), b.height()))
                continue;
            const bool aFirst = a.left() <= b.left();
            const QRectF &left = aFirst ? a : b;
            const QRectF &right = aFirst ? b : a;
            // A text goes on in another font (Lao or a sign the first font lacks) exactly where its last
            // letter ended; pdftotext starts a new word there, but the text is one.
            const double gap = right.left() - left.right();
            // With gapPts 1.0, a left word ending at 50 and a right one starting at 50.6 are
            // reported, as is one starting at 48 (gap -2, an overlap). A start at 50.03 is within
            // the 0.05 allowed for rounding and passes as the same text going on.
            if (gap < gapPts && qAbs(gap) > 0.05)
                crowded << (aFirst ? words[i].text + QStringLiteral(" | ") + words[j].text
                                   : words[j].text + QStringLiteral(" | ") + words[i].text);
        }
    }
    return crowded;
}

QStringList AmountsWithoutDecimals(const QList<PdfWord> &words, double amountsFromPts) {
    static const QRegularExpression number(QStringLiteral("^[0-9][0-9,.]*$"));
    // Thousands must be grouped: "1,250.00" matches, "1250.00" does not.
    static const QRegularExpression twoDecimals(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})*\\.[0-9]{2}$"));
    QStringList bad;
    for (const PdfWord &w : words) {
        // With amountsFromPts 400, "1,250" is reported wherever it stands, while a plain "12" is
        // reported at 450 but passes at 100, as a quantity would. Words with any other sign, such
        // as a minus or a letter, are not looked at.
        const bool separated = w.text.contains(QLatin1Char('.')) || w.text.contains(QLatin1Char(','));
        if (number.match(w.text).hasMatch() && (separated || w.box.left() >= amountsFromPts) &&
            !twoDecimals.match(w.text).hasMatch())
            bad << w.text;
    }
    return bad;
}

// Renders one page into dir; the image's path, or empty.
static QString renderPage(const QTemporaryDir &dir, const QString &pdf, int page, int dpi) {
    QString out;
    if (!run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
              QStringLiteral("-l"), QString::number(page), QStringLiteral("-gray"), QStringLiteral("-png"), pdf,
              dir.filePath(QStringLiteral("page"))},
             &out))
        return QString();
    // pdftoppm adds the page number to the given prefix, padded according to the document's page
    // count, so the file is found by pattern. Anything but exactly one image counts as a failure.
    const QStringList images = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files);
    return images.size() == 1 ? dir.filePath(images.first()) : QString();
}

static QStringList scanImage(const QString &image) {
    QString out;
    // zbarimg exits with 4 when it finds no symbol: that is an empty answer, not a failure.
    if (!run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), image}, &out, false))
        return {};
    QStringList symbols = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &s : symbols)
        s = s.trimmed();
    // Sorted so that a comparison does not depend on the order in which zbarimg finds the symbols.
    symbols.sort();
    return symbols;
}

QImage RenderPdfPage(const QString &pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString path = renderPage(dir, pdf, page, dpi);
    // The pixels are in memory before dir goes and takes the file with it.
    return path.isEmpty() ? QImage() : QImage(path).convertToFormat(QImage::Format_Grayscale8);
}

QStringList ScanPdfPage(const QString &pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString image = renderPage(dir, pdf, page, dpi);
    return image.isEmpty() ? QStringList() : scanImage(image);
}

QStringList ScanPdfAreas(const QString &pdf, int page, const QList<QRectF> &areasMm, int dpi) {
    QTemporaryDir dir;
    const QString path = renderPage(dir, pdf, page, dpi);
    const QImage image(path);
    if (image.isNull())
        return {};
    QStringList found;
    // Pixels per millimetre: at 300 dpi about 11.81, so an area 10 mm from the left edge starts at
    // pixel 118.
    const double scale = dpi / 25.4;
    for (int i = 0; i < areasMm.size(); ++i) {
        const QRectF &a = areasMm[i];
        const QRect px(qRound(a.left() * scale), qRound(a.top() * scale), qRound(a.width() * scale),
                       qRound(a.height() * scale));
        const QString part = dir.filePath(QStringLiteral("area%1.png").arg(i));
        // One area that cannot be written empties the whole answer, since a shorter list would no
        // longer line up with areasMm.
        if (!image.copy(px).save(part))
            return {};
        found << scanImage(part).join(QLatin1Char(' '));
    }
    return found;
}
