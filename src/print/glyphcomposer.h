#pragma once

#include <QChar>
#include <QPointF>
#include <QRawFont>
#include <QtGlobal>
#include <algorithm>
#include <iterator>

class QFont;
class QPainter;
class QString;
class QTextLayout;
class QTextLine;

// Lays a text out as one line the way QPainter::drawText does; its line.
QTextLine layOutLine(QTextLayout *layout, const QPainter &painter);

// The glyphs of a plain text of digits, capitals and a few signs, put side by side from each character's
// glyph in the font instead of a layout of the whole text: a listing draws a new bill number and time on
// every row, and laying each out costs more than the rest of the row. A pair of characters is put side by
// side only once a layout of that pair has shown the same glyphs at the same places (no kerning, no
// ligature, one font), so what prints is what a layout of the whole text would print.
class GlyphComposer {
public:
    void reset() {
        raw_ = QRawFont();
        std::fill(std::begin(glyphs_), std::end(glyphs_), Glyph{});
        std::fill(std::begin(pairs_), std::end(pairs_), 0);
    }

    static constexpr int MaxLength = 64;
    // A text's glyphs in rawFont(), their places from the text's origin and where the text ends.
    struct Composed {
        quint32 glyphs[MaxLength];
        QPointF at[MaxLength];
        int count = 0;
        qreal advance = 0;
    };
    // The text composed in font; false when it must be laid out as a whole.
    bool compose(const QFont &font, QPainter &painter, const QString &text, Composed *out);
    // The font the glyphs composed are in.
    const QRawFont &rawFont() const { return raw_; }

private:
    struct Glyph {
        signed char state = 0; // 0 not looked at, 1 put side by side, -1 laid out with its text
        quint32 index = 0;
        QPointF at;        // its place in a layout of it alone
        qreal advance = 0; // where the next character begins
    };
    static constexpr int kChars = 0x60;
    static bool composable(QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || u == u' ' || u == u',' || u == u'.' ||
               u == u'-' || u == u'/' || u == u':';
    }
    const Glyph &glyph(const QFont &font, QPainter &painter, char16_t c);
    // Whether b can stand beside a as their glyphs do alone; a pair is laid out once, the first time.
    bool pairFits(const QFont &font, QPainter &painter, char16_t a, char16_t b) {
        const signed char state = pairs_[(a - 0x20) * kChars + (b - 0x20)];
        return state > 0 || (state == 0 && layOutPair(font, painter, a, b));
    }
    bool layOutPair(const QFont &font, QPainter &painter, char16_t a, char16_t b);

    QRawFont raw_;
    Glyph glyphs_[kChars];
    signed char pairs_[kChars * kChars] = {};
};
