/*
 * Turns text into vector geometry with zint and draws that geometry through QPainter.
 * EncodeBarcode copies the bars and texts out of the zint symbol, so the result holds nothing that
 * zint owns, and PaintBarcode can later scale it into any box. Without a text font one painter
 * transform stretches bars and texts alike; with one, paintWithText works out the coordinates
 * itself so that the glyphs keep their size. Failures travel in the error string, and a result
 * that carries one paints nothing.
 */
#include "print/barcode.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <zint.h>

namespace {

int symbology(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::Ean13:
        return BARCODE_EANX;
    case BarcodeKind::Code128:
        return BARCODE_CODE128;
    case BarcodeKind::Code93:
        return BARCODE_CODE93;
    }
    // Reached for a value outside the enumerators. With no default label in the switch, a compiler
    // can warn when a new kind has no case.
    return BARCODE_CODE128;
}

Qt::Alignment textAlignment(int halign) {
    if (halign == 1)
        return Qt::AlignLeft;
    if (halign == 2)
        return Qt::AlignRight;
    return Qt::AlignHCenter;
}

// Hands the symbol back to zint on each return path after its creation; the vector lists go with
// it.
struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

} // namespace

EncodedBarcode EncodeBarcode(BarcodeKind kind, const QString &data, bool showText) {
    EncodedBarcode result;
    const QByteArray bytes = data.toUtf8();
    if (bytes.isEmpty()) {
        result.error = QStringLiteral("No data to encode");
        return result;
    }
    // zint's EANX would also take 2/5-digit add-ons and short EAN-8 input; a product code that is not
    // 12 or 13 digits is refused here rather than printed as some other symbol.
    if (kind == BarcodeKind::Ean13) {
        bool digits = true;
        // One byte outside 0 to 9 turns the flag off for good. Digits of other scripts are
        // multi-byte in UTF-8 and fail here too, so the size test below counts real digits.
        for (char c : bytes)
            digits = digits && c >= '0' && c <= '9';
        if (!digits || (bytes.size() != 12 && bytes.size() != 13)) {
            result.error = QStringLiteral("EAN-13 needs 12 or 13 digits: %1").arg(data);
            return result;
        }
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = QStringLiteral("Out of memory");
        return result;
    }
    symbol->symbology = symbology(kind);
    symbol->show_hrt = showText ? 1 : 0;
    // Tells zint that the bytes are UTF-8, which is what toUtf8() produced.
    symbol->input_mode = UNICODE_MODE;
    int rc =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
    // Codes below ZINT_ERROR are success or warnings, so a warning still goes on to the vector
    // stage. rc is reused, which lets the next test cover both calls.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR || !symbol->vector) {
        result.error = QString::fromUtf8(symbol->errtxt);
        if (result.error.isEmpty())
            result.error = QStringLiteral("Cannot encode %1").arg(data);
        return result;
    }
    // The vector belongs to symbol and dies with it, hence the copying below.
    const zint_vector *v = symbol->vector;
    result.size = QSizeF(v->width, v->height);
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next) {
        // Rectangles of other colours are left out, because the painters fill each bar black.
        if (r->colour <= 0 || r->colour == 7) // foreground or black
            result.bars.append(QRectF(r->x, r->y, r->width, r->height));
    }
    for (const zint_vector_string *s = v->strings; s; s = s->next) {
        EncodedBarcode::Text t;
        t.position = QPointF(s->x, s->y);
        t.fontSize = s->fsize;
        t.alignment = textAlignment(s->halign);
        t.text = QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length);
        result.texts.append(t);
    }
    return result;
}

namespace {

// The bars in the upper part of box, the texts in textFont under them, each where the symbol places it
// across the bars (one code centred under them; EAN-13's first digit before the bars and its two halves
// under theirs): a box that is wider than it is high would otherwise squash the texts stretched with the
// bars.
void paintWithText(QPainter &painter, const EncodedBarcode &barcode, const QRectF &box, const QFont &textFont) {
    QRectF bars;
    for (const QRectF &bar : barcode.bars)
        bars = bars.isNull() ? bar : bars.united(bar);
    const QFontMetricsF metrics(textFont, painter.device());
    const double textHeight = barcode.texts.isEmpty() ? 0 : metrics.height();
    // One text line is kept free, but the bars get at least half the box. With a text height of
    // 15, a box 60 high gives bars of 45; a box 20 high gives 10, and the text runs 5 past the
    // bottom.
    const double barsHeight = std::max(box.height() / 2, box.height() - textHeight);
    const double sx = box.width() / barcode.size.width();
    // Divides by the height of the bars' union, not of the symbol, whose height can include its
    // own text area.
    const double sy = barsHeight / bars.height();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF &bar : barcode.bars)
        painter.drawRect(QRectF(box.left() + bar.left() * sx, box.top() + (bar.top() - bars.top()) * sy,
                                bar.width() * sx, bar.height() * sy));
    painter.setPen(Qt::black);
    painter.setFont(textFont);
    // Width of an invisible rectangle that aligns a text on x. For x = 300 it spans -700 to 1300
    // centred, 300 to 2300 left-aligned and -1700 to 300 right-aligned.
    constexpr double Room = 2000;
    for (const EncodedBarcode::Text &t : barcode.texts) {
        const double x = box.left() + t.position.x() * sx;
        double left = x - Room / 2;
        if (t.alignment & Qt::AlignLeft)
            left = x;
        else if (t.alignment & Qt::AlignRight)
            left = x - Room;
        painter.drawText(QRectF(left, box.top() + barsHeight, Room, textHeight),
                         int((t.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop) | Qt::TextDontClip, t.text);
    }
    painter.restore();
}

} // namespace

void PaintBarcode(QPainter &painter, const EncodedBarcode &barcode, const QRectF &box, const QFont *textFont) {
    // The size checks also keep the scale divisions from a zero divisor.
    if (!barcode.ok() || barcode.size.isEmpty() || box.isEmpty())
        return;
    if (textFont) {
        paintWithText(painter, barcode, box, *textFont);
        return;
    }
    painter.save();
    painter.translate(box.topLeft());
    // Follows the translation, so the box's offset is not scaled. The axes are independent: a 100
    // by 50 symbol in a 200 by 50 box doubles widths alone.
    painter.scale(box.width() / barcode.size.width(), box.height() / barcode.size.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF &bar : barcode.bars)
        painter.drawRect(bar);
    painter.setPen(Qt::black);
    for (const EncodedBarcode::Text &t : barcode.texts) {
        QFont font(QStringLiteral("DejaVu Sans"));
        // Qt rejects a pixel size of zero or less. The size is in symbol units, as the painter is
        // scaled.
        font.setPixelSize(qMax(1, qRound(t.fontSize)));
        painter.setFont(font);
        const double w = 1000;
        double left = t.position.x() - w / 2;
        if (t.alignment & Qt::AlignLeft)
            left = t.position.x();
        else if (t.alignment & Qt::AlignRight)
            left = t.position.x() - w;
        // zint places the baseline at y.
        const QRectF r(left, t.position.y() - t.fontSize, w, t.fontSize * 1.3);
        painter.drawText(r, int(t.alignment | Qt::AlignTop) | Qt::TextDontClip, t.text);
    }
    painter.restore();
}
