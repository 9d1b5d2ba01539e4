/*
 * Gives QPainter a paint device whose pages end up in a PDF file, handing the real work to a
 * PdfEngine it owns. A caller opens the document, paints, calls newPage between pages and ends
 * with finish. Painter-based text calls reduce the painter to its combined transform and pen
 * colour before passing them on, so both sets of overloads reach the same engine code.
 */
#include "pdf/pdfdocument.h"

#include "pdf/pdfengine.h"

#include <QPainter>
#include <QTransform>
#include <climits>

// The engine takes the paper in whole points, 72 to the inch: A4, 210 by 297 mm, becomes 595 by
// 842. The path is only stored here; open() passes it on.
PdfDocument::PdfDocument(const QString &path, const QSizeF &pageSizeMm)
    : path_(path), pageSizeMm_(pageSizeMm),
      engine_(std::make_unique<PdfEngine>(
          QSize(qRound(pageSizeMm.width() * 72.0 / 25.4), qRound(pageSizeMm.height() * 72.0 / 25.4)))) {}

// Defined here because the header only forward-declares PdfEngine, and unique_ptr needs the
// complete type to delete it.
PdfDocument::~PdfDocument() = default;

bool PdfDocument::open(QString *error) {
    return engine_->open(path_, error);
}

bool PdfDocument::newPage() {
    return engine_->newPage();
}

bool PdfDocument::finish(QString *error) {
    return engine_->finish(error);
}

PdfDocument::Failure PdfDocument::failure() const {
    return engine_->failure();
}

// An inactive painter has no engine and gives null. The User type is not unique to this engine, so
// the cast of the device settles whether it is a PdfDocument.
PdfDocument *PdfDocument::of(const QPainter &painter) {
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::User)
        return nullptr;
    return dynamic_cast<PdfDocument *>(painter.device());
}

std::shared_ptr<const PdfGlyphText> PdfDocument::prepare(const QList<QGlyphRun> &runs) {
    return engine_->prepare(runs);
}

quint64 PdfDocument::serial() const {
    return engine_->serial();
}

// Text takes the pen's colour, as in QPainter; the brush plays no part.
void PdfDocument::drawText(const QPainter &painter, const PdfGlyphText &text, const QPointF &origin) {
    engine_->drawText(painter.combinedTransform(), painter.pen().color(), text, origin);
}

void PdfDocument::drawGlyphs(const QPainter &painter, const QRawFont &font, const quint32 *glyphs,
                             const QPointF *positions, qsizetype count, const QPointF &origin, PdfShown *kept) {
    engine_->drawGlyphs(painter.combinedTransform(), painter.pen().color(), font, glyphs, positions, count, origin,
                        kept);
}

bool PdfDocument::drawShown(const QPainter &painter, const PdfShown &kept, const QPointF &origin) {
    return engine_->drawShown(painter.combinedTransform(), painter.pen().color(), kept, origin);
}

void PdfDocument::drawText(const QTransform &transform, const QColor &colour, const PdfGlyphText &text,
                           const QPointF &origin) {
    engine_->drawText(transform, colour, text, origin);
}

void PdfDocument::drawGlyphs(const QTransform &transform, const QColor &colour, const QRawFont &font,
                             const quint32 *glyphs, const QPointF *positions, qsizetype count, const QPointF &origin,
                             PdfShown *kept) {
    engine_->drawGlyphs(transform, colour, font, glyphs, positions, count, origin, kept);
}

bool PdfDocument::drawShown(const QTransform &transform, const QColor &colour, const PdfShown &kept,
                            const QPointF &origin) {
    return engine_->drawShown(transform, colour, kept, origin);
}

QPaintEngine *PdfDocument::paintEngine() const {
    // Ownership stays with the document, so the pointer is good only while it lives.
    return engine_.get();
}

// Tells QPainter the page's size at 96 pixels to the inch: A4 measures 794 by 1123 here, against
// 595 by 842 points in the engine. The resolution answers below must stay at the same 96, or fonts
// sized in points would no longer fit the page.
int PdfDocument::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return qRound(pageSizeMm_.width() * 96.0 / 25.4);
    case PdmHeight:
        return qRound(pageSizeMm_.height() * 96.0 / 25.4);
    case PdmWidthMM:
        return qRound(pageSizeMm_.width());
    case PdmHeightMM:
        return qRound(pageSizeMm_.height());
    case PdmNumColors:
        // 32-bit colour has more values than an int can hold, so the largest int stands for them.
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt reads this as a fixed-point number, so the ratio of 1 is returned multiplied by Qt's
        // own scale.
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
