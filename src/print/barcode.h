#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QFont;
class QPainter;

enum class BarcodeKind { Ean13, Code128, Code93 };

// A barcode drawn from libzint's vector output: bars and the human-readable texts in the symbol's own
// units (size), scaled into the element's box when painted.
struct EncodedBarcode {
    struct Text {
        QPointF position; // baseline point; centred on x unless alignment says otherwise
        double fontSize = 0;
        Qt::Alignment alignment = Qt::AlignHCenter;
        QString text;
    };
    QSizeF size;
    QList<QRectF> bars;
    QList<Text> texts;
    QString error; // why the data could not be encoded (a bad EAN-13 check digit, a letter in it...)

    bool ok() const { return error.isEmpty() && !bars.isEmpty(); }
};

// EAN-13 takes 12 digits (the check digit is added) or 13 with a correct check digit.
EncodedBarcode EncodeBarcode(BarcodeKind kind, const QString &data, bool showText = true);

// Paints the barcode stretched into box; a barcode that could not be encoded paints nothing. Given a
// text font, the human-readable texts print in it at its own size under the bars, each where the symbol
// places it across them, and the bars take the height of the box above them; else the symbol's own texts
// are stretched with the bars.
void PaintBarcode(QPainter &painter, const EncodedBarcode &barcode, const QRectF &box, const QFont *textFont = nullptr);
