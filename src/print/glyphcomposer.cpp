/*
 * Composes short texts from cached glyph measurements instead of a layout per text. compose checks
 * each neighbouring pair, and an unseen pair goes to layOutPair, which compares its real layout
 * with the two characters measured alone by glyph. The caches do not record their font or device,
 * so reset must come before either changes.
 */
#include "print/glyphcomposer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

// Lays a text out as one line the way QPainter::drawText does; its line.
QTextLine layOutLine(QTextLayout *layout, const QPainter &painter) {
    const QFontMetricsF fm(layout->font());
    QTextOption option;
    option.setTabStopDistance(fm.horizontalAdvance(QLatin1Char('x')) * 8);
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // Wide enough (16,777,216) that the text does not break into a second line.
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, qCeil(fm.leading())));
    layout->endLayout();
    // The line refers to the layout's data and is valid only while the layout lives.
    return line;
}

const GlyphComposer::Glyph &GlyphComposer::glyph(const QFont &font, QPainter &painter, char16_t c) {
    Glyph &g = glyphs_[c - 0x20];
    if (g.state != 0)
        return g;
    // Marked refused first, so that each early return below is remembered and the character is not
    // measured again.
    g.state = -1;
    QTextLayout layout(QString(QChar(c)), font, painter.device());
    const QTextLine line = layOutLine(&layout, painter);
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1)
        return g;
    if (!raw_.isValid())
        raw_ = runs[0].rawFont();
    // Composed carries glyph indexes of one font only, so a character drawn from a fallback font
    // is refused.
    if (runs[0].rawFont() != raw_)
        return g;
    g.index = runs[0].glyphIndexes()[0];
    g.at = runs[0].positions()[0];
    // To the start of what follows, a blank's width too (a line's advance leaves out its last blanks).
    g.advance = line.cursorToX(1) - line.cursorToX(0);
    g.state = 1;
    return g;
}

bool GlyphComposer::layOutPair(const QFont &font, QPainter &painter, char16_t a, char16_t b) {
    // Order counts: "AB" is entry 33 * 96 + 34 = 3202, and "BA" has its own.
    signed char &state = pairs_[(a - 0x20) * kChars + (b - 0x20)];
    if (state == 0) {
        state = -1;
        const Glyph &first = glyph(font, painter, a);
        const Glyph &second = glyph(font, painter, b);
        if (first.state < 0 || second.state < 0)
            return false;
        QTextLayout layout(QString(QChar(a)) + QChar(b), font, painter.device());
        layOutLine(&layout, painter);
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // If the first advance is 7 and the second glyph sits at 0.5 alone, it must sit at 7.5
        // here; kerning would shift it and refuse the pair.
        if (runs.size() == 1 && runs[0].rawFont() == raw_ && runs[0].glyphIndexes().size() == 2) {
            const QList<quint32> indexes = runs[0].glyphIndexes();
            const QList<QPointF> at = runs[0].positions();
            if (indexes[0] == first.index && indexes[1] == second.index && at[0] == first.at &&
                at[1] == QPointF(first.advance + second.at.x(), second.at.y()))
                state = 1;
        }
    }
    return state > 0;
}

bool GlyphComposer::compose(const QFont &font, QPainter &painter, const QString &text, Composed *out) {
    const qsizetype n = text.size();
    if (n == 0 || n > MaxLength || text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' '))
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        // composable must be tested first, because it keeps the character codes within the cache
        // arrays.
        if (!composable(text[i]) || (i > 0 && !pairFits(font, painter, text[i - 1].unicode(), text[i].unicode())))
            return false;
    }
    // A single character has no pair to get it measured; in longer texts the pair checks have
    // measured every glyph read below.
    if (n == 1 && glyph(font, painter, text[0].unicode()).state < 0)
        return false;
    // Nothing is written to out before this point, so a refusal leaves it unchanged. Advances of 7
    // and 5 put the third character's origin at 12.
    qreal x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Glyph &g = glyphs_[text[i].unicode() - 0x20];
        out->glyphs[i] = g.index;
        out->at[i] = QPointF(x + g.at.x(), g.at.y());
        x += g.advance;
    }
    out->count = int(n);
    out->advance = x;
    return true;
}
