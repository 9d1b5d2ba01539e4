#pragma once

#include "print/bandedreport.h"
#include "reports/engine/reportlisting.h"

#include <QList>
#include <QStringList>

// One column of a printed listing: its caption in the page header and its data text in the detail band,
// laid out in design pixels across the band.
struct LayoutColumn {
    const char *caption; // designer name of the caption label
    const char *text;    // designer name of the data text
    const char *field;
    double left;
    double width;
    Qt::Alignment alignment = Qt::AlignLeft;
    const char *mask = nullptr; // numbers: the display mask
};

// The room of a listing's unit column: the widest unit the product register takes, ten characters in
// the print font.
constexpr double UnitColumnWidth = 90;

// The smallest size a listing's amount, quantity, code or date is set in to stand whole in its column.
constexpr int ListingFloorPixels = 8;

// Page header headerBand of the captions (below a title label titleName when it is given) and a rule,
// detail band detailBand of one line per row: the layout of every report listing. Captions start empty;
// the report's before-print hook sets them in the screen language. A4 portrait unless changed after. An
// amount, quantity, code, date or time wider than its column is set smaller, down to ListingFloorPixels;
// a code, date or time still too wide there goes on in lines within its column, the row growing (the
// detail band's before-print hook: a listing that sets its own keeps this one and calls it first); a
// name is cut at its column.
void SetUpColumnLayout(BandedReport &report, const QString &headerBand, const QString &detailBand,
                       const QList<LayoutColumn> &columns, const QString &titleName = QString());

// Lets the text columns (those without a mask) of detail band detailBand print whole, however long the
// register lets their values be: a text wider than its column is set smaller, a pixel at a time, down to
// minPixels, then broken into lines within its column at that size; the row grows to its tallest text,
// and the rows under it move down (a row that no longer fits goes to the next page whole). Takes the place
// of the codes' fit SetUpColumnLayout gave the band: call it right after that.
void PrintColumnsWhole(BandedReport &report, const QString &detailBand, const QList<LayoutColumn> &columns,
                       int minPixels = 10);

// Sets the captions of columns in band to texts, in order.
void SetColumnCaptions(ReportBand &band, const QList<LayoutColumn> &columns, const QStringList &texts);

// A listing's rows as a print's detail rows: read a run at a time as the pages are laid out, each row read
// where it lies, so a print of any length holds no more than a run.
std::shared_ptr<const ReportLineSource> PrintLinesOf(ReportListingPtr listing);
