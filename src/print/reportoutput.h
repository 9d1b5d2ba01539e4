#pragma once

#include "print/bandedreport.h"

#include <QColor>
#include <QTransform>

class PdfDocument;
class QPainter;
class QPrinter;

// Paints one prepared page; the painter's unit must be the design pixel (see PaintPreparedReport).
void PaintPreparedPage(QPainter &painter, const PreparedPage &page);
// Paints one element of a page as PaintPreparedPage does, with the painter's pen.
void PaintPlacedElement(QPainter &painter, const PlacedElement &e);
// What painting a text asks of its painter, taken once for a run of texts painted with nothing changed on
// the painter between them (a page of a listing): asked again for each of a page's thousands of texts, it
// costs more than drawing many of them.
struct TextPaintState {
    PdfDocument *pdf = nullptr; // the PDF of this program's own the painter paints on, if it does
    QTransform transform;       // the painter's combined transform (on such a PDF)
    QColor colour;              // its pen's colour (on such a PDF)
    int dpiX = 0, dpiY = 0;     // its device's resolution
};
TextPaintState TextPaintStateOf(const QPainter &painter);
// Paints a text element as PaintPlacedElement does, on a painter as state found it.
void PaintPlacedText(QPainter &painter, const PlacedElement &e, const TextPaintState &state);
// Sets printer to the report's paper with no printer margins (the report carries its own).
void SetUpPrinterPage(QPrinter &printer, const PreparedReport &report);
// Sets the printer to the report's paper and paints every page; false when the printer cannot be started.
bool PaintPreparedReport(const PreparedReport &report, QPrinter &printer);
// The same for a report laid out a page at a time: each page laid out, painted and let go before the
// next. False (with the reason in *error) when the printer cannot be started or a page cannot be read.
bool PaintPagedReport(const PagedReport &report, QPrinter &printer, QString *error = nullptr);

// text broken into the lines it takes in the print font inside width design pixels: at blanks where it
// can, inside a word that is wider than the box by itself. No line is empty unless text is. Given the
// words text runs together from, a line ends only between two of them (a word wider than the box by
// itself still breaks inside); words that do not run together into text are not used.
QStringList WrapReportText(const ReportFont &font, const QString &text, double width,
                           const QStringList &words = QStringList());
// The width of text on one line of font, in design pixels.
double ReportTextWidth(const ReportFont &font, const QString &text);
// Whether text surely stands on one line of font within width design pixels, told without laying it out:
// no letter is wider than 1.2 of its size, and a text of figures (an amount, a date, a time) is no wider
// than so many of the font's widest figure. False only says that it must be measured.
bool ReportTextSurelyWithin(const ReportFont &font, const QString &text, double width);
// The longest start of text, cut between two letters (a letter keeps its marks), that stands on one line
// of font within width design pixels; blanks at its end are dropped.
QString CutReportText(const ReportFont &font, const QString &text, double width);
// The distance from one printed line of font to the next, in design pixels (the print font falls back
// to taller faces than the designs' fonts).
double ReportLineSpacing(const ReportFont &font);
// How far a line's baseline stands below the top of its box when printed in font, in design pixels.
double ReportAscent(const ReportFont &font);

// Output of a report; each prepares the report anew, so its hooks see the print variables of now.
// Failures are reported through the Prompter in the screen language. A report whose rows come from a
// line source (a long listing) is laid out and drawn a page at a time: the preview draws the page on
// show, a print or a PDF one page after the other, and the memory stays that of a page.

// The modal preview, from which the user may print.
void PreviewReport(BandedReport &report);
// Prints through the printer dialog when the report's printDialog flag is on, else straight to the
// default printer. False when cancelled or failed.
bool PrintReport(BandedReport &report);
// Writes the report as a PDF file. False (with the reason in *error) when the file cannot be written.
bool ExportReportPdf(BandedReport &report, const QString &path, QString *error = nullptr);

enum class PrintOutcome { Previewed, Printed, NotPrinted, Nothing };
// The caller's last step of the print hand-off, by the print setting view1: "0" previews, "1" prints
// at once, any other value does nothing and shows nothing.
PrintOutcome PrintReportByView(BandedReport &report, const QString &view1);
