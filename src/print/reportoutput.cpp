#include "print/reportoutput.h"

#include "print/glyphcomposer.h"
#include "print/pagedpdf.h"

#include "core/cutil.h"
#include "core/lang.h"
#include "core/printoutput.h"
#include "core/prompter.h"
#include "pdf/pdfdocument.h"
#include "pdf/pdffile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The designs name Windows fonts. Their text is drawn with fonts whose glyphs survive in a PDF's text
// layer: Loma for Thai and Latin, DejaVu Sans for the Lao Loma lacks, Phetsarath OT for what both lack.
// A line stands as low as the tallest font it falls back to; Loma is the tallest of them, so putting it
// first keeps Thai, Lao and Latin texts side by side on one baseline.
QFont makePrintFont(const ReportFont &f) {
    QFont font;
    static const QStringList windowsFamilies = {QStringLiteral("Arial"), QStringLiteral("Microsoft Sans Serif"),
                                                QStringLiteral("Tahoma"), QStringLiteral("CordiaUPC")};
    QStringList families = {QStringLiteral("Loma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Phetsarath OT")};
    if (!windowsFamilies.contains(f.family, Qt::CaseInsensitive))
        families.prepend(f.family);
    font.setFamilies(families);
    font.setPixelSize(qMax(1, f.pixelSize));
    font.setBold(f.bold);
    // Loma joins "ff" and "fi" into one glyph, which a PDF's text layer then gives back as a ligature
    // sign; Thai and Lao are still shaped.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// A line of text laid out once for its font, with its width and, once a PDF of this program's own draws
// it, its glyphs as that PDF shows them.
struct LaidLine {
    QTextLayout layout;
    qreal advance = 0;                       // the line's width
    std::shared_ptr<const PdfGlyphText> pdf; // the layout's glyphs, for the PDF written last
    LaidLine(const QString &text, const QFont &font, QPaintDevice *device) : layout(text, font, device) {}
};

// A page of a listing sets the same few fonts thousands of times: each is made once (a font's families
// and fallbacks are resolved when it is made, which costs more than drawing its text). The widths of the
// texts drawn in it are kept beside it: a listing repeats its dates, codes and amounts from row to row.
struct MadeFont {
    ReportFont key;
    QFont font;
    // The resolution the widths and lines were made for: a device's address can come again for
    // another device once the first is gone, its resolution tells them apart.
    int dpiX = -1;
    int dpiY = -1;
    QHash<QString, qreal> widths;
    QHash<QString, std::shared_ptr<LaidLine>> lines;
    // Texts cut to a box, by the box's width (in 64ths) and the whole text.
    QHash<QString, QString> cuts;
    GlyphComposer composer;
    // Composed texts as the PDF being written showed them last, a slot for each by its text's hash: a
    // listing repeats its dates, times and amounts row after row.
    struct Shown {
        std::u16string text;
        qreal advance = 0;
        PdfShown pdf;
    };
    std::vector<Shown> shown;
    // Texts wider than their box as the PDF being written drew them, cut, a slot for each by the text's hash
    // and the box's width: a listing sorted by name prints each long name on row after row, and finding its
    // cut again costs more than drawing it.
    struct Clipped {
        std::u16string text;
        qreal room = 0;
        std::shared_ptr<LaidLine> drawn; // the cut's line; none when nothing of the text fits
        quint64 document = 0;
    };
    std::vector<Clipped> clipped;
    // The text cut last by finding its places to cut, the width it was cut to, its cut and the place after
    // the cut that did not fit (-1 for none).
    struct LastCut {
        QString text;
        qreal width = -1;
        QString cut;
        qsizetype over = -1;
    };
    LastCut lastCut;
    // The text each box across the page (by its left, width, alignment and cut) was given last in the PDF
    // being written, and how it was drawn: a listing's column repeats its text row after row (a name, a unit,
    // a time), and drawing it again from here costs less than finding it again among the texts kept above,
    // a reach into memory for each cell.
    struct Box {
        qreal left = 0, width = 0;
        Qt::Alignment alignment;
        bool clip = false;
        std::u16string text;
        quint64 document = 0; // 0: nothing to draw again
        // Drawn as shown (advance, pdf), or cut (drawn, none when nothing of the text fits).
        bool cut = false;
        qreal advance = 0;
        PdfShown pdf;
        std::shared_ptr<LaidLine> drawn;
    };
    std::vector<Box> boxes;
    // The widest of the figures and their separators in the font as laid out (-1: not yet measured): a
    // listing's amounts, dates and times are told to fit their columns without being measured.
    qreal widestFigure = -1;
    Box &boxOf(const PlacedElement &e) {
        for (Box &b : boxes) {
            if (b.left == e.rect.x() && b.width == e.rect.width() && b.alignment == e.alignment && b.clip == e.clip)
                return b;
        }
        if (boxes.size() >= 64)
            boxes.clear();
        Box &b = boxes.emplace_back();
        b.left = e.rect.x();
        b.width = e.rect.width();
        b.alignment = e.alignment;
        b.clip = e.clip;
        return b;
    }
};

MadeFont &madeFont(const ReportFont &f) {
    static thread_local std::vector<std::unique_ptr<MadeFont>> made;
    // The family is looked at by its characters' address first: the layout, on another thread, copies the
    // same family string into every element it places, and reading the characters would contend with it.
    for (const std::unique_ptr<MadeFont> &m : made) {
        if (m->key.pixelSize == f.pixelSize && m->key.bold == f.bold &&
            m->key.family.constData() == f.family.constData() && m->key.family.size() == f.family.size())
            return *m;
    }
    for (const std::unique_ptr<MadeFont> &m : made) {
        if (m->key.pixelSize == f.pixelSize && m->key.bold == f.bold && m->key.family == f.family)
            return *m;
    }
    if (made.size() > 32)
        made.clear();
    made.push_back(
        std::make_unique<MadeFont>(MadeFont{f, makePrintFont(f), -1, -1, {}, {}, {}, {}, {}, {}, {}, {}, -1}));
    return *made.back();
}

QFont printFont(const ReportFont &f) {
    return madeFont(f).font;
}

void madeFor(MadeFont &m, int dpiX, int dpiY) {
    if (m.dpiX != dpiX || m.dpiY != dpiY) {
        m.widths.clear();
        m.lines.clear();
        m.cuts.clear();
        m.composer.reset();
        m.shown.clear();
        m.clipped.clear();
        m.lastCut = {};
        m.boxes.clear();
        m.dpiX = dpiX;
        m.dpiY = dpiY;
    }
}

void madeFor(MadeFont &m, const QPainter &painter) {
    madeFor(m, painter.device()->logicalDpiX(), painter.device()->logicalDpiY());
}

// The width of a line of text in the font on the painter's device.
qreal textWidth(MadeFont &m, const QPainter &painter, const QString &text) {
    madeFor(m, painter);
    if (m.widths.size() > 100000)
        m.widths.clear();
    auto it = m.widths.constFind(text);
    if (it == m.widths.constEnd())
        it = m.widths.insert(text, QFontMetricsF(m.font, painter.device()).horizontalAdvance(text));
    return *it;
}

// A text of one line, without tabs or breaks, drawn at the top of its box as QPainter::drawText draws it,
// from a layout made once for its font and text: a listing draws the same dates, codes and amounts on
// page after page, and laying a text out again costs more than drawing it.
bool isPlainLine(const QString &text) {
    // One pass over the usual text (below the Hebrew block nothing runs right to left).
    bool wide = false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
        wide = wide || c.unicode() >= 0x0590;
    }
    return !wide || !text.isRightToLeft();
}

std::shared_ptr<LaidLine> sharedLaidLine(QPainter &painter, MadeFont &m, const QString &text) {
    madeFor(m, painter);
    if (m.lines.size() > 4000)
        m.lines.clear();
    std::shared_ptr<LaidLine> &laid = m.lines[text];
    if (!laid) {
        laid = std::make_shared<LaidLine>(text, m.font, painter.device());
        laid->advance = layOutLine(&laid->layout, painter).horizontalAdvance();
    }
    return laid;
}

void drawLine(QPainter &painter, const TextPaintState &state, LaidLine &laid, const QRectF &r,
              Qt::Alignment alignment) {
    qreal x = r.x();
    if (alignment & Qt::AlignRight)
        x += r.width() - laid.advance;
    else if (alignment & Qt::AlignHCenter)
        x += (r.width() - laid.advance) / 2;
    if (PdfDocument *pdf = state.pdf) {
        if (!laid.pdf || laid.pdf->document != pdf->serial())
            laid.pdf = pdf->prepare(laid.layout.glyphRuns());
        pdf->drawText(state.transform, state.colour, *laid.pdf, QPointF(x, r.y()));
        return;
    }
    laid.layout.lineAt(0).draw(&painter, QPointF(x, r.y()));
}

// The longest start of text that ends where a syllable ends (or, where the first syllable is too wide, a
// letter with its marks, never a vowel written before its consonant left alone at the end) and that fits
// finds narrow enough, without the blanks it would end on. The widths grow with the clusters, so the
// last one that fits is found by halving.
// *over, when given, is set to the first place after the cut where the text may be cut, whose start does not
// fit (-1 when there is none).
QString longestFittingStart(const QString &text, const std::function<bool(const QString &)> &fits,
                            qsizetype *over = nullptr) {
    // A name is cut where a syllable ends, as a line of it would end; a start too narrow for its first
    // syllable is cut between letters.
    QList<qsizetype> ends;
    for (const qsizetype at : TextCutPoints(text))
        if (LineMayEndAt(text, at) || text.at(at - 1).isSpace())
            ends << at;
    if (ends.isEmpty() || !fits(text.left(ends.front())))
        ends = TextCutPoints(text);
    qsizetype low = 0, high = ends.size() - 1, best = 0;
    while (low <= high) {
        const qsizetype middle = (low + high) / 2;
        if (fits(text.left(ends[middle]))) {
            best = ends[middle];
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (over)
        *over = low < ends.size() ? ends[low] : -1;
    QString cut = text.left(best);
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut;
}

// Whether text is so much wider than room that its line could not fit: measured by the font's metrics,
// without the line's layout, whose finding of Thai word breaks costs more than the rest of a long name's
// drawing. A text ending in blanks (a line leaves them out of its width) is laid out.
bool plainlyWider(MadeFont &m, const QPainter &painter, const QString &text, qreal room) {
    return !text.isEmpty() && !text.back().isSpace() && textWidth(m, painter, text) > room * 1.25 + 4;
}

// The longest start of text, ending at a whole character cluster, that fits width on the painter's device.
// plainlyWide: the text is known to be far wider than width on the device (plainlyWider), so that no layout
// can have measured it to fit.
QString cutToWidth(QPainter &painter, MadeFont &m, const QString &text, qreal width, bool plainlyWide) {
    // A listing in document order meets a shop's long names again and again, out of order: the cuts of some
    // tens of thousands of names are kept (a few megabytes), as finding a Thai name's cut costs more than
    // drawing its row.
    if (m.cuts.size() > 60000)
        m.cuts.clear();
    const QString key = QString::number(qRound(width * 64)) + QChar(0x1f) + text;
    auto it = m.cuts.constFind(key);
    if (it != m.cuts.constEnd())
        return *it;
    // A text that the report's layout measured to fit its box (a form fits its names and prices so) prints
    // whole: the device's metrics can make it a fraction wider, and cutting for that would drop a price's
    // last digit. A text far wider on the device than its box was not measured to fit, and is not measured
    // again: measuring a Thai name costs as much as cutting it.
    if (!plainlyWide && QFontMetricsF(m.font).horizontalAdvance(text) <= width + 1)
        return *m.cuts.insert(key, text);
    // A name that begins as the one cut last, up to and with the character after the place where that one
    // stopped fitting, has the same places to cut before it (a place depends on the characters on its two
    // sides) and the same widths there: it is cut where that one was. A listing sorted by name meets such
    // names one after another, and finding a Thai text's places to cut costs more than the rest of its cut.
    MadeFont::LastCut &last = m.lastCut;
    const qsizetype over = last.over;
    if (last.width == width && over > 0 && over < text.size() && over < last.text.size() &&
        QStringView(text).left(over + 1) == QStringView(last.text).left(over + 1))
        return *m.cuts.insert(key, last.cut);
    last.cut = longestFittingStart(
        text, [&](const QString &part) { return textWidth(m, painter, part) <= width; }, &last.over);
    last.text = text;
    last.width = width;
    return *m.cuts.insert(key, last.cut);
}

// Whether two texts are the same, compared as bytes: a listing compares each of its cells with the text
// drawn last in its place, and comparing by characters' order costs a loop over them.
bool sameText(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// Remembers that box was given text and drawn cut to it (drawn, or nothing when drawn is none).
void keepCut(MadeFont::Box *box, std::u16string_view text, quint64 document, const std::shared_ptr<LaidLine> &drawn) {
    if (!box)
        return;
    box->text.assign(text);
    box->document = document;
    box->cut = true;
    box->drawn = drawn;
}

// Remembers that box was given text and drawn as shown.
void keepShown(MadeFont::Box *box, std::u16string_view text, qreal advance, const PdfShown &shown) {
    if (!box || shown.document == 0)
        return;
    box->text.assign(text);
    box->document = shown.document;
    box->cut = false;
    box->advance = advance;
    box->pdf = shown;
    box->drawn.reset();
}

void paintText(QPainter &painter, const PlacedElement &e, const TextPaintState &state) {
    MadeFont &made = madeFont(e.font);
    const auto at = [&e](qreal advance) {
        qreal x = e.rect.x();
        if (e.alignment & Qt::AlignRight)
            x += e.rect.width() - advance;
        else if (e.alignment & Qt::AlignHCenter)
            x += (e.rect.width() - advance) / 2;
        return QPointF(x, e.rect.y());
    };
    MadeFont::Box *box = nullptr;
    const std::u16string_view text(reinterpret_cast<const char16_t *>(e.text.constData()), std::size_t(e.text.size()));
    if (state.pdf && !e.wordWrap && painter.layoutDirection() != Qt::RightToLeft) {
        // The box's text again is drawn as it was last, whatever has been drawn in other boxes meanwhile.
        madeFor(made, state.dpiX, state.dpiY);
        box = &made.boxOf(e);
        if (box->document == state.pdf->serial() && sameText(box->text, text)) {
            if (box->cut) {
                if (box->drawn)
                    drawLine(painter, state, *box->drawn, e.rect, e.alignment);
                return;
            }
            if ((!e.clip || box->advance <= e.rect.width() - 1) &&
                state.pdf->drawShown(state.transform, state.colour, box->pdf, at(box->advance)))
                return;
        }
        box->document = 0;
    }
    // A line of text that fits its box with a point to spare has nothing to cut: setting a clip for it
    // would only fill the page with graphics states.
    if (!e.wordWrap && painter.layoutDirection() != Qt::RightToLeft && isPlainLine(e.text)) {
        const qreal room = e.rect.width() - 1;
        MadeFont::Clipped *kept = nullptr;
        quint64 document = 0;
        if (PdfDocument *pdf = state.pdf) {
            constexpr std::size_t Slots = 4096;
            if (made.shown.empty())
                made.shown.resize(Slots);
            const std::size_t hash = qHash(QStringView(e.text));
            MadeFont::Shown &slot = made.shown[hash & (Slots - 1)];
            if (slot.pdf.document == pdf->serial() && sameText(slot.text, text)) {
                if ((!e.clip || slot.advance <= e.rect.width() - 1) &&
                    pdf->drawShown(state.transform, state.colour, slot.pdf, at(slot.advance))) {
                    keepShown(box, text, slot.advance, slot.pdf);
                    return;
                }
            } else {
                static thread_local GlyphComposer::Composed composed;
                if (made.composer.compose(made.font, painter, e.text, &composed) &&
                    (!e.clip || composed.advance <= e.rect.width() - 1)) {
                    pdf->drawGlyphs(state.transform, state.colour, made.composer.rawFont(), composed.glyphs,
                                    composed.at, composed.count, at(composed.advance), &slot.pdf);
                    slot.text.assign(text);
                    slot.advance = composed.advance;
                    keepShown(box, text, slot.advance, slot.pdf);
                    return;
                }
            }
            if (e.clip) {
                constexpr std::size_t ClippedSlots = 1024;
                if (made.clipped.empty())
                    made.clipped.resize(ClippedSlots);
                document = pdf->serial();
                kept = &made.clipped[(hash ^ qHash(room)) & (ClippedSlots - 1)];
                if (kept->document == document && kept->room == room && sameText(kept->text, text)) {
                    if (kept->drawn)
                        drawLine(painter, state, *kept->drawn, e.rect, e.alignment);
                    keepCut(box, text, document, kept->drawn);
                    return;
                }
            }
        }
        std::shared_ptr<LaidLine> drawn;
        const bool plainlyWide = e.clip && plainlyWider(made, painter, e.text, room);
        if (!plainlyWide) {
            drawn = sharedLaidLine(painter, made, e.text);
            if (e.clip && drawn->advance > room)
                drawn.reset();
        }
        if (!drawn) {
            // Cut at a whole character cluster, not through a glyph, and only what prints is drawn: the rest
            // would otherwise lie hidden in a PDF's text layer, over the next columns.
            const QString cut = cutToWidth(painter, made, e.text, room, plainlyWide);
            if (!cut.isEmpty())
                drawn = sharedLaidLine(painter, made, cut);
        }
        if (drawn)
            drawLine(painter, state, *drawn, e.rect, e.alignment);
        if (kept) {
            keepCut(box, text, document, drawn);
            kept->text.assign(text);
            kept->room = room;
            kept->drawn = std::move(drawn);
            kept->document = document;
        }
        return;
    }
    // Only QPainter::drawText takes the painter's font; a line drawn from its layout has its own.
    if (painter.font() != made.font)
        painter.setFont(made.font);
    if (e.wordWrap) {
        // The lines the layout measured, one under the other: QPainter would break Lao and Thai, which
        // have no blanks between words, at other places, or not at all.
        const double spacing = ReportLineSpacing(e.font);
        QRectF line = e.rect;
        line.setHeight(spacing);
        for (const QString &part : WrapReportText(e.font, e.text, e.rect.width(), e.words)) {
            painter.drawText(line, int(e.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip, part);
            line.translate(0, spacing);
        }
        return;
    }
    int flags = int(e.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    if (e.wordWrap)
        flags |= Qt::TextWordWrap;
    if (e.clip &&
        (e.wordWrap || e.text.contains(QLatin1Char('\n')) || textWidth(made, painter, e.text) > e.rect.width() - 1)) {
        // Cut at the end of the box only: Thai and Lao marks and the fallback fonts' taller lines reach
        // above and below a box sized for one line of the design font.
        painter.save();
        painter.setClipRect(e.rect.adjusted(0, -e.rect.height(), 0, e.rect.height()));
        painter.drawText(e.rect, flags | Qt::TextDontClip, e.text);
        painter.restore();
    } else {
        painter.drawText(e.rect, flags | Qt::TextDontClip, e.text);
    }
}

void paintImage(QPainter &painter, const PlacedElement &e) {
    if (e.image.isNull())
        return;
    if (e.stretch) {
        painter.drawImage(e.rect, e.image);
        return;
    }
    painter.save();
    painter.setClipRect(e.rect);
    painter.drawImage(e.rect.topLeft(), e.image);
    painter.restore();
}

} // namespace

TextPaintState TextPaintStateOf(const QPainter &painter) {
    TextPaintState state;
    state.pdf = PdfDocument::of(painter);
    if (state.pdf) {
        state.transform = painter.combinedTransform();
        state.colour = painter.pen().color();
    }
    state.dpiX = painter.device()->logicalDpiX();
    state.dpiY = painter.device()->logicalDpiY();
    return state;
}

void PaintPlacedText(QPainter &painter, const PlacedElement &e, const TextPaintState &state) {
    if (!e.text.isEmpty())
        paintText(painter, e, state);
}

void PaintPlacedElement(QPainter &painter, const PlacedElement &e) {
    switch (e.kind) {
    case ElementKind::Label:
    case ElementKind::DataText:
    case ElementKind::PageNumber:
        if (!e.text.isEmpty())
            paintText(painter, e, TextPaintStateOf(painter));
        break;
    case ElementKind::Line:
        painter.fillRect(e.rect, Qt::black);
        break;
    case ElementKind::Image:
        paintImage(painter, e);
        break;
    case ElementKind::Barcode:
        if (e.barcodeTextInFont) {
            const QFont font = printFont(e.font);
            PaintBarcode(painter, e.barcode, e.rect, &font);
        } else {
            PaintBarcode(painter, e.barcode, e.rect);
        }
        break;
    }
}

void PaintPreparedPage(QPainter &painter, const PreparedPage &page) {
    painter.setPen(Qt::black);
    for (const PlacedElement &e : page.elements)
        PaintPlacedElement(painter, e);
}

namespace {

QString withoutTrailingBlanks(const QString &text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The lines of text broken at words where it can, anywhere else where it must, as the text layout breaks
// it; but a line never ends inside a Thai or Lao syllable (LineMayEndAt): that line ends before the syllable,
// and the rest is laid out again from it.
QStringList wrapAnywhere(const ReportFont &font, const QString &text, double width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (qsizetype from = 0; from < text.size();) {
        const QString rest = text.mid(from);
        QTextLayout layout(rest, printFont(font));
        layout.setTextOption(option);
        layout.beginLayout();
        qsizetype next = text.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(1.0, width));
            const qsizetype laidOut = line.textStart() + line.textLength();
            qsizetype end = laidOut;
            if (end < rest.size() && !rest.at(end - 1).isSpace()) {
                while (end > line.textStart() && !LineMayEndAt(rest, end))
                    --end;
                // No syllable ends within the line (a run of letters with no vowel written): it ends
                // between two letters instead.
                if (end == line.textStart()) {
                    end = laidOut;
                    while (end > line.textStart() && !LetterMayEndLineAt(rest, end))
                        --end;
                }
            }
            if (end == line.textStart()) {
                // A box too narrow for a syllable: the line takes the syllable whole, as a line too narrow
                // for one letter takes that letter.
                end = laidOut + 1;
                while (end < rest.size() && !LineMayEndAt(rest, end))
                    ++end;
            }
            const QString part = withoutTrailingBlanks(rest.mid(line.textStart(), end - line.textStart()));
            if (!part.isEmpty())
                lines << part;
            if (end != laidOut) {
                next = from + end;
                break;
            }
        }
        layout.endLayout();
        from = next;
    }
    return lines;
}

// The words filled into lines one after the other, a line ending only between two words.
QStringList wrapBetweenWords(const ReportFont &font, const QStringList &words, double width) {
    const QFontMetricsF metrics(printFont(font));
    const auto fits = [&](const QString &line) {
        return metrics.horizontalAdvance(withoutTrailingBlanks(line)) <= width;
    };
    QStringList lines;
    QString line;
    const auto endLine = [&] {
        const QString part = withoutTrailingBlanks(line);
        if (!part.isEmpty())
            lines << part;
        line.clear();
    };
    for (const QString &word : words) {
        if (line.isEmpty() || fits(line + word)) {
            line += word;
        } else {
            endLine();
            line = word;
        }
        if (!fits(line)) {
            // A word wider than the box by itself: broken where it must, its last part goes on.
            QStringList parts = wrapAnywhere(font, line, width);
            line = parts.isEmpty() ? QString() : parts.takeLast();
            lines << parts;
        }
    }
    endLine();
    return lines;
}

} // namespace

QStringList WrapReportText(const ReportFont &font, const QString &text, double width, const QStringList &words) {
    QStringList lines = !words.isEmpty() && words.join(QString()) == text
                            ? wrapBetweenWords(font, words, qMax(1.0, width))
                            : wrapAnywhere(font, text, width);
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

double ReportTextWidth(const ReportFont &font, const QString &text) {
    return QFontMetricsF(printFont(font)).horizontalAdvance(text);
}

bool ReportTextSurelyWithin(const ReportFont &font, const QString &text, double width) {
    const qsizetype letters = text.size();
    if (double(letters) * font.pixelSize * 1.2 < width)
        return true;
    static const QString figures = QStringLiteral("0123456789,.-+:/");
    for (const QChar c : text) {
        if (!figures.contains(c))
            return false;
    }
    MadeFont &m = madeFont(font);
    if (m.widestFigure < 0) {
        const QFontMetricsF metrics(m.font);
        m.widestFigure = 0;
        for (const QChar c : figures)
            m.widestFigure = std::max(m.widestFigure, metrics.horizontalAdvance(c));
    }
    return double(letters) * m.widestFigure < width;
}

QString CutReportText(const ReportFont &font, const QString &text, double width) {
    const QFontMetricsF metrics(printFont(font));
    const auto fits = [&](const QString &part) { return metrics.horizontalAdvance(part) <= width; };
    return fits(text) ? text : longestFittingStart(text, fits);
}

double ReportLineSpacing(const ReportFont &font) {
    return QFontMetricsF(printFont(font)).lineSpacing();
}

double ReportAscent(const ReportFont &font) {
    // A line is drawn from its layout one leading below the top (see layOutLine).
    const QFontMetricsF metrics(printFont(font));
    return qCeil(qMax<qreal>(0, metrics.leading())) + metrics.ascent();
}
