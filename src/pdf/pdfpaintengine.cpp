// How PdfEngine turns the painter's state, shapes, clips and pictures into a page's drawing.

#include "pdf/pdfengine.h"
#include "pdf/pdfsyntax.h"

#include <QImage>
#include <QPixmap>
#include <cmath>

namespace {

using pdfsyntax::integer;
using pdfsyntax::num;

} // namespace

// Only remembers what the dirty flags say has changed; no operator goes to content_ here. The
// drawing methods compare this state with what the page already has and write the difference just
// before it is needed.
void PdfEngine::updateState(const QPaintEngineState &state) {
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform)
        transform_ = state.transform();
    if (flags & DirtyPen)
        pen_ = state.pen();
    if (flags & DirtyBrush)
        brush_ = state.brush();
    // Comes after the transform is taken, since a clip set in the same update is mapped by that
    // new transform. The clip is kept in page pixels, so later transforms leave it where it is.
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
        if (!state.isClipEnabled() || state.clipOperation() == Qt::NoClip) {
            clip_ = {};
            clipped_ = false;
        } else if (flags & (DirtyClipPath | DirtyClipRegion)) {
            QPainterPath path;
            if (flags & DirtyClipPath) {
                path = state.clipPath();
            } else {
                path.addRegion(state.clipRegion());
            }
            path = transform_.map(path);
            // With no clip in force there is nothing to intersect, so the new path simply becomes
            // the clip.
            if (state.clipOperation() == Qt::IntersectClip && clipped_)
                path = clip_.intersected(path);
            clip_ = path;
            clipped_ = true;
        }
    }
}

void PdfEngine::drawRects(const QRectF *rects, int count) {
    if (!filling() && !stroking())
        return;
    prepareShape();
    for (int i = 0; i < count; ++i) {
        // Up to plain scaling a rectangle stays one and fits a single re operator; rotated or
        // sheared, its mapped corners are written as a closed path.
        if (transform_.type() <= QTransform::TxScale) {
            const QRectF r = transform_.mapRect(rects[i]);
            num(content_, r.x());
            num(content_, r.y());
            num(content_, r.width());
            num(content_, r.height());
            content_ += "re\n";
        } else {
            appendPath(transform_.map(QPolygonF(rects[i])), true);
        }
    }
    // One operator paints all the rectangles together.
    paintShape(Qt::WindingFill);
}

void PdfEngine::drawPath(const QPainterPath &path) {
    if (!filling() && !stroking())
        return;
    prepareShape();
    appendPath(transform_.map(path));
    paintShape(path.fillRule());
}

void PdfEngine::drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) {
    // A polyline is never filled, whatever the brush, so with no pen it draws nothing.
    const bool fill = mode != PolylineMode && filling();
    if (!fill && !stroking())
        return;
    prepareShape();
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << points[i];
    appendPath(transform_.map(polygon), mode != PolylineMode);
    if (mode == PolylineMode)
        content_ += "S\n";
    else
        paintShape(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill, fill);
}

void PdfEngine::drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) {
    drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
}

void PdfEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags) {
    if (image.isNull() || r.isEmpty())
        return;
    // Objects this writes go straight to the file, while the page's drawing waits in content_, so
    // the two do not mix even in mid-page.
    const int number = imageNumber(image, sr.toAlignedRect());
    if (number == 0)
        return;
    endText();
    applyClip();
    // The image fills the unit square, its first row at the top.
    const QPointF origin = transform_.map(QPointF(r.left(), r.bottom()));
    // The matrix maps the unit square onto r. Untransformed, a 100 by 50 box at (10, 20) gives 100
    // 0 0 -50 10 70: the square's top edge, y = 1, lands on 70 - 50 = 20. The q and Q keep this
    // matrix from what is drawn next.
    content_ += "q ";
    num(content_, r.width() * transform_.m11());
    num(content_, r.width() * transform_.m12());
    num(content_, -r.height() * transform_.m21());
    num(content_, -r.height() * transform_.m22());
    num(content_, origin.x());
    num(content_, origin.y());
    content_ += "cm /Im";
    integer(content_, number);
    content_ += " Do Q\n";
}

// Forgets what the page's graphics state was last set to. The -1 values match no real font or
// width, so the next use writes its operators again.
void PdfEngine::resetGraphicsState() {
    fillKnown_ = strokeKnown_ = false;
    fontNumber_ = -1;
    fontSize_ = -1;
    lineWidth_ = -1;
}

// Puts the clip the painter asks for in force: a clip is only ever taken back by restoring the
// graphics state saved before it.
void PdfEngine::applyClip() {
    if (applied_ == clipped_ && (!clipped_ || appliedClip_ == clip_))
        return;
    // A PDF text object may not contain q or Q, so it is closed first.
    endText();
    if (applied_) {
        content_ += "Q\n";
        // Q brought back the older colours, font and line width, so the remembered ones may no
        // longer hold.
        resetGraphicsState();
    }
    applied_ = clipped_;
    if (clipped_) {
        appliedClip_ = clip_;
        // At most one q is open for the clip at a time. Saving alters nothing, so the remembered
        // state stays valid; W takes effect with the n that ends the path without painting it.
        content_ += "q\n";
        appendPath(clip_);
        content_ += clip_.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
    }
}

void PdfEngine::colourOperator(const QColor &c, const char *op) {
    num(content_, c.redF());
    num(content_, c.greenF());
    num(content_, c.blueF());
    content_ += op;
}

// Must run before the path is begun, as PDF allows no colour or width operators between a path's
// construction and its painting. The clip goes first because changing it can forget the colours.
void PdfEngine::prepareShape() {
    endText();
    applyClip();
    if (filling() && !sameColour(brush_.color(), fill_, fillKnown_)) {
        colourOperator(brush_.color(), "rg\n");
        fill_ = brush_.color();
        fillKnown_ = true;
    }
    if (stroking()) {
        if (!sameColour(pen_.color(), stroke_, strokeKnown_)) {
            colourOperator(pen_.color(), "RG\n");
            stroke_ = pen_.color();
            strokeKnown_ = true;
        }
        // Paths are written already mapped, so the pen must be scaled by hand: a scale of 2 by 8
        // has determinant 16, and a pen of 1 becomes 4. A cosmetic pen ignores the transform and
        // is at least 1 wide.
        const double scale = std::sqrt(std::abs(transform_.determinant()));
        const double width = pen_.isCosmetic() ? qMax(1.0, pen_.widthF()) : qMax(0.0, pen_.widthF() * scale);
        if (width != lineWidth_) {
            num(content_, width);
            content_ += "w\n";
            lineWidth_ = width;
        }
    }
}

// Ends the path in every case, with n when neither fill nor stroke applies, so that no open path
// runs into the next operators.
void PdfEngine::paintShape(Qt::FillRule rule, bool fill) {
    const bool f = fill && filling(), s = stroking();
    const bool evenOdd = rule == Qt::OddEvenFill;
    if (f && s)
        content_ += evenOdd ? "B*\n" : "B\n";
    else if (f)
        content_ += evenOdd ? "f*\n" : "f\n";
    else if (s)
        content_ += "S\n";
    else
        content_ += "n\n";
}

void PdfEngine::appendPath(const QPolygonF &polygon, bool close) {
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        num(content_, polygon[i].x());
        num(content_, polygon[i].y());
        content_ += i == 0 ? "m\n" : "l\n";
    }
    if (close && !polygon.isEmpty())
        content_ += "h\n";
}

// Writes the points as they are, so path must already be in page pixels.
void PdfEngine::appendPath(const QPainterPath &path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        num(content_, e.x);
        num(content_, e.y);
        if (e.isMoveTo()) {
            content_ += "m\n";
        } else if (e.isLineTo()) {
            // A curve is three elements in QPainterPath, its first control point and two data
            // elements, which together are the operands of one c; i then skips the two.
            content_ += "l\n";
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            for (int k = 1; k <= 2; ++k) {
                num(content_, path.elementAt(i + k).x);
                num(content_, path.elementAt(i + k).y);
            }
            content_ += "c\n";
            i += 2;
        } else {
            content_ += "l\n";
        }
    }
}

// The number of the image object for that part of image, written on its first drawing.
int PdfEngine::imageNumber(const QImage &image, const QRect &source) {
    // An invalid source stands for the whole image; otherwise only the pixels inside the image are
    // taken.
    const QRect part = source.isValid() ? source.intersected(image.rect()) : image.rect();
    if (part.isEmpty())
        return 0;
    // Copies of a QImage share a cache key and altering one changes it, so the same part drawn
    // again reuses its object.
    for (const Image &known : images_) {
        if (known.key == image.cacheKey() && known.source == part)
            return known.number;
    }
    const QImage picture = image.copy(part);
    const bool alpha = picture.hasAlphaChannel();
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels, mask;
    pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    // Rows are copied one by one because QImage pads scan lines to four bytes: a row 5 pixels wide
    // has 15 bytes of colour in a 16-byte line.
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    const QByteArray size = " /Width " + QByteArray::number(rgb.width()) + " /Height " +
                            QByteArray::number(rgb.height()) + " /BitsPerComponent 8 /Filter /FlateDecode";
    int maskId = 0;
    if (alpha) {
        const QImage a = picture.convertToFormat(QImage::Format_Alpha8);
        for (int y = 0; y < a.height(); ++y)
            mask.append(reinterpret_cast<const char *>(a.constScanLine(y)), a.width());
        // The mask gets its object number first, since the picture's dictionary refers to it.
        maskId = newObject();
        writeObject(maskId, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, PdfDeflate(mask), true);
    }
    const int id = newObject();
    writeObject(id,
                "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size +
                    (maskId ? " /SMask " + QByteArray::number(maskId) + " 0 R" : QByteArray()),
                PdfDeflate(pixels), true);
    // Numbers count from 1, leaving 0 to mean nothing to draw; they name the picture in page
    // drawings, while id is its object in the file.
    images_.push_back({image.cacheKey(), part, int(images_.size()) + 1, id});
    return images_.back().number;
}
