#pragma once
// The paint engine behind PdfDocument, shared by the files that make its parts: pdfpagewriter.cpp writes the
// file's pages and objects, pdfpaintengine.cpp turns shapes, clips and pictures into a page's drawing and
// pdftext.cpp shows text as glyphs of the document's fonts.

#include "pdf/pdfdocument.h"
#include "pdf/pdffile.h"
#include "pdf/pdffonts.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QSaveFile>
#include <QTransform>
#include <memory>
#include <string>
#include <vector>

class PdfEngine final : public QPaintEngine {
public:
    // The paper in whole points, as printers take it.
    explicit PdfEngine(const QSize &pagePoints);

    // The file (pdfpagewriter.cpp).
    bool open(const QString &path, QString *error);
    bool newPage();
    bool finish(QString *error);
    PdfDocument::Failure failure() const { return failure_; }

    // QPaintEngine (pdfpaintengine.cpp, the text in pdftext.cpp).
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override;
    void drawRects(const QRectF *rects, int count) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags) override;
    void drawTextItem(const QPointF &p, const QTextItem &item) override;

    // Text (pdftext.cpp).
    std::shared_ptr<const PdfGlyphText> prepare(const QList<QGlyphRun> &runs);
    void drawText(const QTransform &t, const QColor &colour, const PdfGlyphText &text, const QPointF &origin);
    void drawGlyphs(const QTransform &t, const QColor &colour, const QRawFont &font, const quint32 *glyphs,
                    const QPointF *positions, qsizetype count, const QPointF &origin, PdfShown *kept);
    bool drawShown(const QTransform &t, const QColor &colour, const PdfShown &kept, const QPointF &origin);

    quint64 serial() const { return serial_; }

private:
    struct Image {
        qint64 key;
        QRect source;
        int number;
        int id;
    };

    static bool sameColour(const QColor &a, const QColor &b, bool known) { return known && a.rgb() == b.rgb(); }

    // Pages and objects (pdfpagewriter.cpp).
    void write(const QByteArray &bytes);
    void fail(int err);
    void outOfMemory();
    int newObject();
    void writeObject(int id, const QByteArray &dictionary, const QByteArray &stream = {}, bool isStream = false);
    void beginPage();
    void endPage();
    void writeDeflated();
    void writePage(const QByteArray &deflated);

    // Shapes, clips and pictures (pdfpaintengine.cpp).
    void resetGraphicsState();
    void endText() {
        if (inText_) {
            content_ += "ET\n";
            inText_ = false;
        }
    }
    void applyClip();
    bool filling() const { return brush_.style() != Qt::NoBrush; }
    bool stroking() const { return pen_.style() != Qt::NoPen; }
    void colourOperator(const QColor &c, const char *op);
    void prepareShape();
    void paintShape(Qt::FillRule rule, bool fill = true);
    void appendPath(const QPolygonF &polygon, bool close);
    void appendPath(const QPainterPath &path);
    int imageNumber(const QImage &image, const QRect &source);

    // Text (pdftext.cpp).
    template <typename Begin>
    void stretchesOf(const QRawFont &font, const quint32 *glyphs, const QPointF *positions, qsizetype count,
                     Begin &&begin);
    template <bool TwoBytes = false, typename Begin, typename Encode>
    void addStretches(PdfFonts::Face &face, double size, const quint32 *glyphs, const QPointF *positions,
                      qsizetype count, Begin &begin, Encode &&encode);
    void beginText(const QColor &colour);
    void setFont(int number, double size);
    void moveTo(const QTransform &t, const QPointF &at);
    const PdfGlyphText &shaped(const QFont &font, const QString &text);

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
    const quint64 serial_;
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
