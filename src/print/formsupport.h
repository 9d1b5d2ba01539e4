#pragma once

#include "core/lang.h"
#include "print/bandedreport.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

// Pieces the document forms share: the paper, the margins and data-source
// binding of the print hand-off, the amount in words, the logo and the page count a caller stores; and
// the rule by which addresses and names print whole on forms and listings.
namespace printform {

// The text of the bill language out of three; other codes give nothing (the caption keeps its text).
bool pick(ScreenLanguage language, const QString &th, const QString &en, const QString &lo, QString *text);

// The paper a form is laid out on: its size and margins in millimetres and the name the printer gets.
void setPaper(BandedReport &report, const QSizeF &sizeMm, const QString &name, const QMarginsF &marginsMm);
// Margins of designPx design pixels on every side, in millimetres.
QMarginsF evenMargins(double designPx);
// Top and left margins from PrintTop + 1 and PrintLeft + 1 millimetres.
void setPrintMargins(BandedReport &report);
// Binds the report to the document published by PrintCaller when it is one of the document callers
// ("pos_quick", "pos_sql", "mobile"); any other caller leaves the report on the document it had.
void bindCallerDocument(BandedReport &report);

// The header's amount written out in the bill language into e: the value brought to two decimals, in
// Thai baht, English or Lao kip words, with the words it is built from so that it wraps only between
// them. Other languages give an empty text.
void setAmountInWords(ReportElement &e, const SnapshotRecord &header, const QString &field, ScreenLanguage language);

// Loads "logo.bmp" from the current folder (any letter case) into image; a missing or unreadable file
// leaves the picture it had, without a message.
void loadLogo(ReportElement &image);

// Sets the visibility of the named elements of band.
void setVisible(ReportBand &band, std::initializer_list<const char *> names, bool visible);
void useFont(ReportElement &e, const QString &family, int pixelSize, bool bold = false);
// The designs' CordiaUPC is a narrow face: its text at a size takes about three quarters of the room
// the faces that print it take. Forms designed in it get this size, so their texts keep their places.
int cordiaPixels(int designPixels);

// The room left between a shop's or a party's name and what prints beside it on its line.
constexpr double NameGap = 4;
// Where the text of e begins across its line as it prints: the ink of a right-aligned text, else its box's
// left; none (a large value) when e prints nothing.
double textStart(const ReportElement &e);
// Whether text stands on one line of font within width design pixels, as the print draws it.
bool fitsOneLine(const ReportFont &font, const QString &text, double width);
// Sets the element's font to designPixels, then brings it down a pixel at a time, no lower than
// minPixels, until its text stands whole in its box. The print fonts set Thai and Lao wider than the
// designs' fonts; a caption fitted so keeps its place and leaves its neighbours' room alone.
void fitToBox(ReportElement &e, int designPixels, int minPixels = 7);
void fitToBox(ReportBand &band, std::initializer_list<const char *> names, int designPixels);

// Sets e to print text whole within its width: at designPixels, else smaller down to minPixels, else in
// lines at minPixels. How far its lines reach below the room the design's row leaves it (0 at the least).
double fitWhole(ReportElement &e, const QString &text, int designPixels, double room, int minPixels);

// Sets the amount in words of e in the largest size from designPixels down that stands within its box's
// width in lines no taller together than maxHeight, breaking it into lines where it must; its height
// becomes that of its lines, its first line on the baseline of the design's size. The bottom of the words,
// in the band's pixels.
double fitWords(ReportElement &e, int designPixels, double maxHeight, int minPixels = 7);

// The rows of a band as designed, which texts that wrap push down. An address prints whole: set smaller
// down to a floor while that keeps it within its row, then broken into lines, the rows under it moving
// down and the band growing with them.
class GrowingBand {
public:
    // Keeps the design's places of the band's elements and its height; call once the band is built.
    void remember(ReportBand &band);
    // Puts every element back in its design's place and the band at its design's height.
    void reset();
    // Fits the text of e, an element of the band: from designPixels down to minPixels while it does not
    // stand in its row (down to the next element under it), then in lines at the last size, every element
    // under its row moved down by what the lines take beyond the row. Call from the top down after reset.
    void fit(ReportElement &e, int designPixels, int minPixels);
    void fit(std::initializer_list<const char *> names, int designPixels, int minPixels);

private:
    struct Place {
        ReportElement *element;
        double top;
    };
    ReportBand *band_ = nullptr;
    std::vector<Place> places_;
    double height_ = 0;
};

// The row of a listing, one line per entry as designed, whose named data texts print whole however long
// their values: a text wider than its column is set smaller, a pixel at a time, down to minPixels, then
// broken into lines within its column at that size; the row grows to its tallest text and the rows under
// it move down (a row that no longer fits goes to the next page whole). Keeps a hook the band had.
void printRowWhole(ReportBand &band, const QStringList &names, int minPixels);

// The mask of a line amount: the form's own (else "#,##0.00"), but in Lao as the sales-document
// window shows line amounts ("#,###.##").
QString lineAmountMask(const QString &formMask = QString());
// The mask of a line quantity, as the sales-document window shows quantities: the decimals it holds,
// at least two ("2.00", "1.255"); in Lao none for a whole quantity ("2", "1.255").
QString lineQuantityMask();
// A header amount left NULL stands for an amount all the same: the amount after discount for the
// total less the discount, a discount or tax for none. A header that is not there stays empty.
void completeHeaderAmounts(SnapshotRecord &header);

// Prepares the report without output and stores its number of pages in PrintPageCount, as a caller
// does before a form whose footer prints "page of pages".
int prepareAndCount(BandedReport &report);

} // namespace printform
