// How PdfEngine shows text: glyph runs cut into stretches of one font on one baseline, each written once with
// the corrections its places need, then shown where the painter asks.

#include "pdf/pdfengine.h"
#include "pdf/pdfsyntax.h"

#include <QRawFont>
#include <QTextLayout>
#include <cmath>

namespace {

using pdfsyntax::byteCode;
using pdfsyntax::glyphCode;
using pdfsyntax::integer;
using pdfsyntax::num;

} // namespace

// The stretches of count glyphs of font at their positions; begin(font number, first glyph's place) gives
// the bytes each stretch is written to the end of.
template <typename Begin>
void PdfEngine::stretchesOf(const QRawFont &font, const quint32 *glyphs, const QPointF *positions, qsizetype count,
                            Begin &&begin) {
    PdfFonts::Face &face = fonts_.face(font, [this] { return newObject(); });
    const double size = font.pixelSize();
    if (face.outlines) {
        addStretches(face, size, glyphs, positions, count, begin,
                     [this, &face](quint32 glyph) { return fonts_.code(face, glyph, [this] { return newObject(); }); });
    } else {
        addStretches<true>(face, size, glyphs, positions, count, begin, [&face](quint32 glyph) {
            return PdfFonts::Code{face.number, glyph};
        });
    }
}

// The stretches of glyphs in face at size; encode gives a glyph's font and code there, of two bytes or
// of one.
template <bool TwoBytes, typename Begin, typename Encode>
void PdfEngine::addStretches(PdfFonts::Face &face, double size, const quint32 *glyphs, const QPointF *positions,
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
void PdfEngine::beginText(const QColor &colour) {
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

void PdfEngine::setFont(int number, double size) {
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

// The text's next line begins at at. A line after another in the same text object is placed from the one
// before (a listing's row of cells is a few hundred bytes, a quarter of them would be whole matrices).
void PdfEngine::moveTo(const QTransform &t, const QPointF &at) {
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

void PdfEngine::drawTextItem(const QPointF &p, const QTextItem &item) {
    const QString text = item.text();
    if (text.isEmpty())
        return;
    drawText(transform_, pen_.color(), shaped(item.font(), text), p);
}

// Glyph runs as this document shows them: stretches of glyphs on one baseline in one font, each with its
// first glyph's place and the others' places as corrections to the advances the font's widths make.
std::shared_ptr<const PdfGlyphText> PdfEngine::prepare(const QList<QGlyphRun> &runs) {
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
void PdfEngine::drawText(const QTransform &t, const QColor &colour, const PdfGlyphText &text, const QPointF &origin) {
    beginText(colour);
    for (const PdfGlyphText::Stretch &stretch : text.stretches) {
        setFont(stretch.face, stretch.size);
        moveTo(t, origin + stretch.at);
        content_.append(stretch.shown.constData(), std::size_t(stretch.shown.size()));
    }
}

// Glyphs of font at their places from origin, shown at once: for a text drawn only once, which is not
// worth preparing.
void PdfEngine::drawGlyphs(const QTransform &t, const QColor &colour, const QRawFont &font, const quint32 *glyphs,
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

bool PdfEngine::drawShown(const QTransform &t, const QColor &colour, const PdfShown &kept, const QPointF &origin) {
    if (kept.document != serial_)
        return false;
    beginText(colour);
    setFont(kept.face, kept.size);
    moveTo(t, origin + kept.at);
    content_ += kept.shown;
    return true;
}

// text laid out in font on this device, from its start on the baseline.
const PdfGlyphText &PdfEngine::shaped(const QFont &font, const QString &text) {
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
