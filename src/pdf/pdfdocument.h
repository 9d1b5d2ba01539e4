#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>
#include <QSizeF>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class QColor;
class QPainter;
class QRawFont;
class QTransform;
class PdfEngine;

// Glyphs of a document's fonts, ready to be shown.
struct PdfGlyphText {
    struct Stretch {
        int face;         // the document's number of the font face
        double size;      // in pixels
        QPointF at;       // the first glyph's place from the text's origin
        QByteArray shown; // the glyphs and the corrections to their places, with the operator showing them
    };
    quint64 document = 0; // the serial of the document they belong to
    std::vector<Stretch> stretches;
};

// Glyphs of one font as a document showed them, kept to be shown again elsewhere on its pages: a
// listing prints the same dates and amounts on page after page. Its bytes keep their room when kept anew.
struct PdfShown {
    quint64 document = 0; // 0: nothing kept
    int face = 0;
    double size = 0;
    QPointF at; // the first glyph's place from the text's origin
    std::string shown;
};

// A PDF written to a file page after page, for listings of tens of thousands of pages: a page's
// drawing is deflated and written when the next page begins, so the memory stays that of a page.
// It is painted on with QPainter in design pixels (96 to the inch, y downwards): text (as glyphs of
// the TrueType faces the layout chose, embedded with what a reader needs to copy the text), filled and
// stroked shapes, clips and pictures. The file appears under its name only once it is whole.
class PdfDocument : public QPaintDevice {
public:
    PdfDocument(const QString &path, const QSizeF &pageSizeMm);
    ~PdfDocument() override;

    // Why a file could not be written, as far as the system says: the reasons a user can mend have names.
    enum class Failure { None, FolderMissing, FolderReadOnly, FileReadOnly, DiskFull, Other };

    // Opens the file; false with the system's reason when it cannot be written (failure() names it).
    bool open(QString *error);
    // Ends the page painted so far and begins the next.
    bool newPage();
    // Writes what remains and puts the file in place; false with the reason when the disk refuses.
    // A document not finished leaves no file behind.
    bool finish(QString *error);
    // Why open() or finish() failed; None while nothing has.
    Failure failure() const;

    // The document painter paints on, if it paints on one.
    static PdfDocument *of(const QPainter &painter);
    // Text laid out once and drawn again and again, the quick way for the lines of a listing, which
    // would otherwise be shaped anew at each drawing: prepare the layout's glyph runs once for this
    // document (serial() tells documents apart), then draw them at origin in painter's coordinates.
    std::shared_ptr<const PdfGlyphText> prepare(const QList<QGlyphRun> &runs);
    quint64 serial() const;
    void drawText(const QPainter &painter, const PdfGlyphText &text, const QPointF &origin);
    // count glyphs of font at their positions from origin, drawn without being prepared. When they show as
    // one stretch and kept is given, it gets what was shown, to show it again with drawShown; else it is
    // emptied.
    void drawGlyphs(const QPainter &painter, const QRawFont &font, const quint32 *glyphs, const QPointF *positions,
                    qsizetype count, const QPointF &origin, PdfShown *kept = nullptr);
    // Glyphs kept by drawGlyphs, shown again at origin; false (and nothing drawn) when they were kept
    // from another document.
    bool drawShown(const QPainter &painter, const PdfShown &kept, const QPointF &origin);
    // The same, for a painter whose combined transform and pen colour the caller has taken already.
    void drawText(const QTransform &transform, const QColor &colour, const PdfGlyphText &text, const QPointF &origin);
    void drawGlyphs(const QTransform &transform, const QColor &colour, const QRawFont &font, const quint32 *glyphs,
                    const QPointF *positions, qsizetype count, const QPointF &origin, PdfShown *kept = nullptr);
    bool drawShown(const QTransform &transform, const QColor &colour, const PdfShown &kept, const QPointF &origin);

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QString path_;
    QSizeF pageSizeMm_;
    std::unique_ptr<PdfEngine> engine_;
};
