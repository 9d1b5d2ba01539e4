#include "pdf/pdfdocument.h"

#include "pdf/pdffile.h"
#include "pdf/pdffonts.h"
#include "pdf/pdfsyntax.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>
#include <QTransform>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

using pdfsyntax::byteCode;
using pdfsyntax::glyphCode;
using pdfsyntax::integer;
using pdfsyntax::num;

std::atomic<quint64> nextSerial{1};

bool sameColour(const QColor &a, const QColor &b, bool known) {
    return known && a.rgb() == b.rgb();
}

} // namespace

class PdfEngine final : public QPaintEngine {
public:
    // The paper in whole points, as printers take it.
    explicit PdfEngine(const QSize &pagePoints) : QPaintEngine(QPaintEngine::AllFeatures), pagePoints_(pagePoints) {
        content_.reserve(256 * 1024);
    }

    bool open(const QString &path, QString *error) {
        file_.setFileName(path);
        if (!file_.open(QIODevice::WriteOnly)) {
            failure_ = PdfFileFailure(path, errno);
            *error = file_.errorString();
            return false;
        }
        offsets_.assign(4, 0); // 0 unused; 1 catalog, 2 the pages, 3 the resources of every page
        write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
        beginPage();
        return ok_;
    }

    bool newPage() {
        endPage();
        beginPage();
        return ok_;
    }

    bool finish(QString *error) {
        endPage();
        writeDeflated();
        for (const std::unique_ptr<PdfFonts::Face> &face : fonts_.faces()) {
            for (const PdfFonts::Written &w : PdfFonts::objects(*face, [this] { return newObject(); })) {
                if (w.isStream && w.stream.isEmpty())
                    outOfMemory();
                writeObject(w.id, w.dictionary, w.stream, w.isStream);
            }
        }
        QByteArray resources = "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
        for (const std::unique_ptr<PdfFonts::Face> &face : fonts_.faces()) {
            if (!face->outlines)
                resources +=
                    " /F" + QByteArray::number(face->number) + ' ' + QByteArray::number(face->objectId) + " 0 R";
            for (const PdfFonts::Face::Part &part : face->parts)
                resources += " /F" + QByteArray::number(part.number) + ' ' + QByteArray::number(part.objectId) + " 0 R";
        }
        resources += " >> /XObject <<";
        for (const Image &image : images_)
            resources += " /Im" + QByteArray::number(image.number) + ' ' + QByteArray::number(image.id) + " 0 R";
        writeObject(3, resources + " >> >>");
        QByteArray kids = "<< /Type /Pages /Kids [";
        for (const int page : pages_)
            kids += QByteArray::number(page) + " 0 R\n";
        writeObject(2, kids + "] /Count " + QByteArray::number(qulonglong(pages_.size())) + " >>");
        writeObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
        const qint64 xref = written_;
        QByteArray table = "xref\n0 " + QByteArray::number(qulonglong(offsets_.size())) + "\n0000000000 65535 f \n";
        for (size_t i = 1; i < offsets_.size(); ++i)
            table += QByteArray::number(offsets_[i]).rightJustified(10, '0') + " 00000 n \n";
        table += "trailer\n<< /Size " + QByteArray::number(qulonglong(offsets_.size())) +
                 " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        write(table);
        if (ok_ && !file_.commit())
            fail(errno);
        if (failure_ != PdfDocument::Failure::None) {
            *error = reason_.isEmpty() ? file_.errorString() : reason_;
            return false;
        }
        return true;
    }

    PdfDocument::Failure failure() const { return failure_; }

    // QPaintEngine
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override {
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform)
            transform_ = state.transform();
        if (flags & DirtyPen)
            pen_ = state.pen();
        if (flags & DirtyBrush)
            brush_ = state.brush();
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
                if (state.clipOperation() == Qt::IntersectClip && clipped_)
                    path = clip_.intersected(path);
                clip_ = path;
                clipped_ = true;
            }
        }
    }

    void drawRects(const QRectF *rects, int count) override {
        if (!filling() && !stroking())
            return;
        prepareShape();
        for (int i = 0; i < count; ++i) {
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
        paintShape(Qt::WindingFill);
    }

    void drawPath(const QPainterPath &path) override {
        if (!filling() && !stroking())
            return;
        prepareShape();
        appendPath(transform_.map(path));
        paintShape(path.fillRule());
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override {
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

    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) override {
        drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags) override {
        if (image.isNull() || r.isEmpty())
            return;
        const int number = imageNumber(image, sr.toAlignedRect());
        if (number == 0)
            return;
        endText();
        applyClip();
        // The image fills the unit square, its first row at the top.
        const QPointF origin = transform_.map(QPointF(r.left(), r.bottom()));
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

    void drawTextItem(const QPointF &p, const QTextItem &item) override {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        drawText(transform_, pen_.color(), shaped(item.font(), text), p);
    }

    // Glyph runs as this document shows them: stretches of glyphs on one baseline in one font, each with its
    // first glyph's place and the others' places as corrections to the advances the font's widths make.
    std::shared_ptr<const PdfGlyphText> prepare(const QList<QGlyphRun> &runs) {
        auto text = std::make_shared<PdfGlyphText>();
        text->document = serial_;
        for (const QGlyphRun &run : runs) {
            const QList<quint32> glyphs = run.glyphIndexes();
            if (glyphs.isEmpty())
                continue;
            const QList<QPointF> positions = run.positions();
            const QRawFont font = run.rawFont();
            const double size = font.pixelSize();
            stretchesOf(font, glyphs.constData(), positions.constData(), glyphs.size(),
                        [&text, size](int number, const QPointF &at) -> QByteArray & {
                            text->stretches.push_back({number, size, at, {}});
                            return text->stretches.back().shown;
                        });
        }
        for (PdfGlyphText::Stretch &stretch : text->stretches)
            stretch.shown.squeeze();
        return text;
    }

    // Prepared text at origin (in the painter's coordinates, before t).
    void drawText(const QTransform &t, const QColor &colour, const PdfGlyphText &text, const QPointF &origin) {
        beginText(colour);
        for (const PdfGlyphText::Stretch &stretch : text.stretches) {
            setFont(stretch.face, stretch.size);
            moveTo(t, origin + stretch.at);
            content_.append(stretch.shown.constData(), std::size_t(stretch.shown.size()));
        }
    }

    // Glyphs of font at their places from origin, shown at once: for a text drawn only once, which is not
    // worth preparing.
    void drawGlyphs(const QTransform &t, const QColor &colour, const QRawFont &font, const quint32 *glyphs,
                    const QPointF *positions, qsizetype count, const QPointF &origin, PdfShown *kept) {
        if (kept)
            kept->document = 0;
        if (count <= 0)
            return;
        beginText(colour);
        const double size = font.pixelSize();
        int stretches = 0, face = 0;
        std::size_t start = 0;
        QPointF first;
        stretchesOf(font, glyphs, positions, count, [&](int number, const QPointF &at) -> std::string & {
            setFont(number, size);
            moveTo(t, origin + at);
            ++stretches;
            face = number;
            first = at;
            start = content_.size();
            return content_;
        });
        if (kept && stretches == 1) {
            kept->document = serial_;
            kept->face = face;
            kept->size = size;
            kept->at = first;
            kept->shown.assign(content_, start, std::string::npos);
        }
    }

    bool drawShown(const QTransform &t, const QColor &colour, const PdfShown &kept, const QPointF &origin) {
        if (kept.document != serial_)
            return false;
        beginText(colour);
        setFont(kept.face, kept.size);
        moveTo(t, origin + kept.at);
        content_ += kept.shown;
        return true;
    }

    quint64 serial() const { return serial_; }

private:
    // The stretches of count glyphs of font at their positions; begin(font number, first glyph's place) gives
    // the bytes each stretch is written to the end of.
    template <typename Begin>
    void stretchesOf(const QRawFont &font, const quint32 *glyphs, const QPointF *positions, qsizetype count,
                     Begin &&begin) {
        PdfFonts::Face &face = fonts_.face(font, [this] { return newObject(); });
        const double size = font.pixelSize();
        if (face.outlines) {
            addStretches(face, size, glyphs, positions, count, begin, [this, &face](quint32 glyph) {
                return fonts_.code(face, glyph, [this] { return newObject(); });
            });
        } else {
            addStretches<true>(face, size, glyphs, positions, count, begin, [&face](quint32 glyph) {
                return PdfFonts::Code{face.number, glyph};
            });
        }
    }

    // The stretches of glyphs in face at size; encode gives a glyph's font and code there, of two bytes or
    // of one.
    template <bool TwoBytes = false, typename Begin, typename Encode>
    void addStretches(PdfFonts::Face &face, double size, const quint32 *glyphs, const QPointF *positions,
                      qsizetype count, Begin &begin, Encode &&encode) {
        // Each stretch is put together here, then added to its bytes at once.
        std::string &shown = stretch_;
        qsizetype i = 0;
        while (i < count) {
            PdfFonts::Code code = encode(glyphs[i]);
            auto &out = begin(code.font, positions[i]);
            shown.clear();
            shown += "[(";
            bool corrected = false;
            double pen = positions[i].x();
            qsizetype j = i;
            for (;;) {
                if constexpr (TwoBytes)
                    glyphCode(shown, code.code);
                else
                    byteCode(shown, code.code);
                const int width = PdfFonts::width(face, glyphs[j]);
                if (j + 1 >= count || !qFuzzyCompare(1 + positions[j + 1].y(), 1 + positions[i].y()))
                    break;
                const PdfFonts::Code next = encode(glyphs[j + 1]);
                if (next.font != code.font)
                    break;
                // Where the reader's pen stands after the glyph; set right once it strays by more
                // than a fiftieth of a pixel from the layout's place for the next glyph.
                pen += width * size / 1000.0;
                if (std::abs(pen - positions[j + 1].x()) > 0.02) {
                    shown += ") ";
                    num(shown, (pen - positions[j + 1].x()) * 1000.0 / size);
                    shown += '(';
                    corrected = true;
                    pen = positions[j + 1].x();
                }
                code = next;
                ++j;
            }
            shown += corrected ? ")] TJ\n" : ") Tj\n";
            // Without corrections the glyphs are shown as one string.
            const qsizetype skip = corrected ? 0 : 1;
            if (out.size() == 0)
                out.reserve(qsizetype(shown.size()) - skip);
            out.append(shown.data() + skip, qsizetype(shown.size()) - skip);
            i = j + 1;
        }
    }

    // Opens a text object in colour, under the clip asked for.
    void beginText(const QColor &colour) {
        applyClip();
        if (!inText_) {
            content_ += "BT\n";
            inText_ = true;
            lineKnown_ = false;
        }
        if (!sameColour(colour, fill_, fillKnown_)) {
            colourOperator(colour, "rg\n");
            fill_ = colour;
            fillKnown_ = true;
        }
    }

    void setFont(int number, double size) {
        if (number != fontNumber_ || size != fontSize_) {
            content_ += "/F";
            integer(content_, number);
            content_ += ' ';
            num(content_, size);
            content_ += "Tf\n";
            fontNumber_ = number;
            fontSize_ = size;
        }
    }

    struct Image {
        qint64 key;
        QRect source;
        int number;
        int id;
    };

    void write(const QByteArray &bytes) {
        if (ok_ && file_.write(bytes) != bytes.size())
            fail(errno);
        written_ += bytes.size();
    }

    // The first failure is the one told: the ones after it follow from it.
    void fail(int err) {
        ok_ = false;
        if (failure_ == PdfDocument::Failure::None)
            failure_ = PdfFileFailure(file_.fileName(), err);
    }

    // Deflating ran out of memory: the page or font would be empty.
    void outOfMemory() {
        if (failure_ == PdfDocument::Failure::None)
            reason_ = QStringLiteral("out of memory");
        fail(ENOMEM);
    }

    int newObject() {
        offsets_.push_back(0);
        return int(offsets_.size()) - 1;
    }

    void writeObject(int id, const QByteArray &dictionary, const QByteArray &stream = {}, bool isStream = false) {
        offsets_[size_t(id)] = written_;
        QByteArray out = QByteArray::number(id) + " 0 obj\n";
        if (isStream) {
            out += "<< /Length " + QByteArray::number(stream.size()) + ' ' + dictionary + " >>\nstream\n";
            write(out);
            write(stream);
            write("\nendstream\nendobj\n");
        } else {
            write(out + dictionary + "\nendobj\n");
        }
    }

    void beginPage() {
        // Design pixels, y downwards, from the top-left corner of the page.
        content_.clear();
        content_ += "0.75 0 0 -0.75 0 ";
        integer(content_, pagePoints_.height());
        content_ += ' ';
        content_ += "cm\n";
        inText_ = false;
        resetGraphicsState();
        applied_ = false;
    }

    // The page's drawing goes to the deflater.
    void endPage() {
        endText();
        if (applied_)
            content_ += "Q\n";
        applied_ = false;
        const std::size_t used = content_.size();
        deflater_.give(std::move(content_));
        ++deflating_;
        // The pages deflated meanwhile are written; a few pages behind, the painting waits for the oldest.
        QByteArray deflated;
        std::string spare;
        while (deflating_ > 0 && deflater_.take(&deflated, &spare, deflating_ > kPagesAhead)) {
            --deflating_;
            writePage(deflated);
            if (spare.capacity() > 0 && spares_.size() <= kPagesAhead)
                spares_.push_back(std::move(spare));
        }
        // The next page is drawn into the buffer of one deflated before; most pages are deflated in batches
        // after the next ones have begun, and a page drawn into an empty buffer grows it a dozen times.
        if (!spares_.empty()) {
            content_ = std::move(spares_.back());
            spares_.pop_back();
        } else {
            content_ = std::string();
        }
        content_.clear();
        content_.reserve(used + used / 4);
    }

    void writeDeflated() {
        QByteArray deflated;
        std::string spare;
        while (deflating_ > 0 && deflater_.take(&deflated, &spare, true)) {
            --deflating_;
            writePage(deflated);
        }
    }

    void writePage(const QByteArray &deflated) {
        if (deflated.isEmpty())
            outOfMemory();
        const int contents = newObject();
        writeObject(contents, "/Filter /FlateDecode", deflated, true);
        const int page = newObject();
        QByteArray dictionary = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        integer(dictionary, pagePoints_.width());
        dictionary += ' ';
        integer(dictionary, pagePoints_.height());
        dictionary += "] /Resources 3 0 R /Contents " + QByteArray::number(contents) + " 0 R >>";
        writeObject(page, dictionary);
        pages_.push_back(page);
    }

    void resetGraphicsState() {
        fillKnown_ = strokeKnown_ = false;
        fontNumber_ = -1;
        fontSize_ = -1;
        lineWidth_ = -1;
    }

    void endText() {
        if (inText_) {
            content_ += "ET\n";
            inText_ = false;
        }
    }

    // Puts the clip the painter asks for in force: a clip is only ever taken back by restoring the
    // graphics state saved before it.
    void applyClip() {
        if (applied_ == clipped_ && (!clipped_ || appliedClip_ == clip_))
            return;
        endText();
        if (applied_) {
            content_ += "Q\n";
            resetGraphicsState();
        }
        applied_ = clipped_;
        if (clipped_) {
            appliedClip_ = clip_;
            content_ += "q\n";
            appendPath(clip_);
            content_ += clip_.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
        }
    }

    // The text's next line begins at at. A line after another in the same text object is placed from the one
    // before (a listing's row of cells is a few hundred bytes, a quarter of them would be whole matrices).
    void moveTo(const QTransform &t, const QPointF &at) {
        const QPointF p = t.map(at);
        if (t.type() <= QTransform::TxTranslate) {
            const long long x = pdfsyntax::hundredthsOf(p.x()), y = pdfsyntax::hundredthsOf(p.y());
            if (lineKnown_) {
                // The line matrix turns y upwards: a step down the page is a positive one.
                pdfsyntax::hundredthsText(content_, x - lineX_);
                pdfsyntax::hundredthsText(content_, lineY_ - y);
                content_ += "Td ";
            } else {
                content_ += "1 0 0 -1 ";
                pdfsyntax::hundredthsText(content_, x);
                pdfsyntax::hundredthsText(content_, y);
                content_ += "Tm ";
            }
            lineX_ = x;
            lineY_ = y;
            lineKnown_ = true;
            return;
        }
        lineKnown_ = false;
        num(content_, t.m11());
        num(content_, t.m12());
        num(content_, -t.m21());
        num(content_, -t.m22());
        num(content_, p.x());
        num(content_, p.y());
        content_ += "Tm ";
    }

    bool filling() const { return brush_.style() != Qt::NoBrush; }
    bool stroking() const { return pen_.style() != Qt::NoPen; }

    void colourOperator(const QColor &c, const char *op) {
        num(content_, c.redF());
        num(content_, c.greenF());
        num(content_, c.blueF());
        content_ += op;
    }

    void prepareShape() {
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
            const double scale = std::sqrt(std::abs(transform_.determinant()));
            const double width = pen_.isCosmetic() ? qMax(1.0, pen_.widthF()) : qMax(0.0, pen_.widthF() * scale);
            if (width != lineWidth_) {
                num(content_, width);
                content_ += "w\n";
                lineWidth_ = width;
            }
        }
    }

    void paintShape(Qt::FillRule rule, bool fill = true) {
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

    void appendPath(const QPolygonF &polygon, bool close) {
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            num(content_, polygon[i].x());
            num(content_, polygon[i].y());
            content_ += i == 0 ? "m\n" : "l\n";
        }
        if (close && !polygon.isEmpty())
            content_ += "h\n";
    }

    void appendPath(const QPainterPath &path) {
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            num(content_, e.x);
            num(content_, e.y);
            if (e.isMoveTo()) {
                content_ += "m\n";
            } else if (e.isLineTo()) {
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
    int imageNumber(const QImage &image, const QRect &source) {
        const QRect part = source.isValid() ? source.intersected(image.rect()) : image.rect();
        if (part.isEmpty())
            return 0;
        for (const Image &known : images_) {
            if (known.key == image.cacheKey() && known.source == part)
                return known.number;
        }
        const QImage picture = image.copy(part);
        const bool alpha = picture.hasAlphaChannel();
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        QByteArray pixels, mask;
        pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
        const QByteArray size = " /Width " + QByteArray::number(rgb.width()) + " /Height " +
                                QByteArray::number(rgb.height()) + " /BitsPerComponent 8 /Filter /FlateDecode";
        int maskId = 0;
        if (alpha) {
            const QImage a = picture.convertToFormat(QImage::Format_Alpha8);
            for (int y = 0; y < a.height(); ++y)
                mask.append(reinterpret_cast<const char *>(a.constScanLine(y)), a.width());
            maskId = newObject();
            writeObject(maskId, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, PdfDeflate(mask),
                        true);
        }
        const int id = newObject();
        writeObject(id,
                    "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size +
                        (maskId ? " /SMask " + QByteArray::number(maskId) + " 0 R" : QByteArray()),
                    PdfDeflate(pixels), true);
        images_.push_back({image.cacheKey(), part, int(images_.size()) + 1, id});
        return images_.back().number;
    }

    // text laid out in font on this device, from its start on the baseline.
    const PdfGlyphText &shaped(const QFont &font, const QString &text) {
        const QString key = font.key() + QChar(0x1f) + text;
        auto it = shapes_.constFind(key);
        if (it != shapes_.constEnd())
            return **it;
        if (shapes_.size() > 20000)
            shapes_.clear();
        QTextLayout layout(text, font, paintDevice());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000);
        layout.endLayout();
        QList<QGlyphRun> runs = layout.glyphRuns();
        for (QGlyphRun &run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF &p : positions)
                p.ry() -= line.ascent();
            run.setPositions(positions);
        }
        return **shapes_.insert(key, prepare(runs));
    }

    QSize pagePoints_;
    QSaveFile file_;
    bool ok_ = true;
    PdfDocument::Failure failure_ = PdfDocument::Failure::None;
    QString reason_; // when the system gives none
    qint64 written_ = 0;
    std::vector<qint64> offsets_;
    std::vector<int> pages_;
    std::string content_; // the page's drawing
    Deflater deflater_;
    std::vector<std::string> spares_; // buffers of pages deflated, to draw the next pages in
    // Pages given to the deflater and not written yet, and how many may be.
    int deflating_ = 0;
    static constexpr int kPagesAhead = 40;
    PdfFonts fonts_;
    std::vector<Image> images_;
    QHash<QString, std::shared_ptr<const PdfGlyphText>> shapes_;
    const quint64 serial_ = nextSerial++;
    std::string stretch_; // a stretch being put together

    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    QPainterPath clip_;
    bool clipped_ = false;
    QPainterPath appliedClip_;
    bool applied_ = false;

    bool inText_ = false;
    // Where the text's line begins, in hundredths of a unit of the drawing, once a text object has placed one.
    bool lineKnown_ = false;
    long long lineX_ = 0, lineY_ = 0;
    QColor fill_, stroke_;
    bool fillKnown_ = false, strokeKnown_ = false;
    int fontNumber_ = -1;
    double fontSize_ = -1;
    double lineWidth_ = -1;
};

PdfDocument::PdfDocument(const QString &path, const QSizeF &pageSizeMm)
    : path_(path), pageSizeMm_(pageSizeMm),
      engine_(std::make_unique<PdfEngine>(
          QSize(qRound(pageSizeMm.width() * 72.0 / 25.4), qRound(pageSizeMm.height() * 72.0 / 25.4)))) {}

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
    return engine_.get();
}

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
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
