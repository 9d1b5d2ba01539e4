#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The poppler and zbar tools the print tests read PDFs with. A missing tool or a failed run gives
// an empty result, which fails the calling test's comparison.

// What a tool writes on its standard output; "<program failed>" when it cannot run or fails.
QString ToolOutput(const QString &program, const QStringList &args);
// Page size in points and number of pages, from pdfinfo; an invalid size and -1 on failure.
struct PdfInfo {
    QSizeF pagePts;
    int pages = -1;
};
PdfInfo ReadPdfInfo(const QString &pdf);
// The text of one page (1-based; 0: every page) in layout order.
QString PdfText(const QString &pdf, int page = 0);
// The symbols zbarimg reads on one page rendered at dpi, one entry each ("EAN-13:5901234123457").
QStringList ScanPdfPage(const QString &pdf, int page, int dpi = 300);
// What zbarimg reads in each area (millimetres from the page's top left corner) of one page rendered
// at dpi: one entry per area, the area's symbols joined by blanks, empty when it holds none. Each area
// is read on its own, so that equal symbols at several places are each seen.
QStringList ScanPdfAreas(const QString &pdf, int page, const QList<QRectF> &areasMm, int dpi = 300);
// One page rendered in greys at dpi; a null image when it cannot be rendered.
class QImage;
QImage RenderPdfPage(const QString &pdf, int page, int dpi);
// A word of a page's text layer with its box in points from the page's top left corner.
struct PdfWord {
    QString text;
    QRectF box;
};
// The words of one page (1-based) as pdftotext -bbox gives them; empty when it cannot run.
QList<PdfWord> PdfWords(const QString &pdf, int page);
// Words that overlap or touch on paper: two words on one line (their boxes share more than a quarter of
// the lower one's height; the print fonts' boxes are taller than their ink, so rows set closer than a
// box still read apart) less than gapPts apart. A word that starts exactly where the one before it ends
// is the same text going on in another font, not a second text. One entry per pair, "left | right".
QStringList CrowdedWords(const QList<PdfWord> &words, double gapPts = 1.0);
// The words of a page that stand for money without their two decimals: every number with a point or a
// thousands comma, and every number that starts right of amountsFromPts (a column of amounts).
QStringList AmountsWithoutDecimals(const QList<PdfWord> &words, double amountsFromPts);
// Millimetres to PDF points.
inline double mmToPts(double mm) {
    return mm * 72.0 / 25.4;
}
