#pragma once

#include <QList>
#include <QStringList>

class QTableView;

// The cells of a grid whose text paints cut (elided), as "row, column: text", looked for in rows from first:
// each cell's text is measured against the text rectangle its style paints it in (the cell less its grid
// line, the item's margins and the margins the text is drawn inside of), with the font and alignment the
// cell is painted with. Hidden columns are passed over; the column that takes the spare width is measured
// like the others.
QStringList ElidedCells(const QTableView *grid, int rows = 60, int first = 0);
// The columns whose long texts go on over further lines, the row growing, rather than being cut.
// ElidedCells counts such a cell whole when the row is tall enough for its lines.
QList<int> WrappingColumns(const QTableView *grid);
// The grid titles that paint cut, measured in the bold face a header gives the columns of a selection:
// a title wider than its section on one line is broken between words over as many lines as it needs,
// none of them may be wider than the section, and the header must be as tall as the lines.
QStringList CutTitles(const QTableView *grid);
// Where a grid's shown columns reach past its viewport (the width inside its frame, less a vertical scroll
// bar when one shows), so that the last of them is out of sight or cut: "N px of columns in M px", or an
// empty text when every column lies whole in view.
QString ColumnsPastViewport(const QTableView *grid);
// ColumnsPastViewport, less the one case where a grid's columns may reach past its viewport: a list whose
// columns keep what their texts need (no column takes the spare width), or a listing whose names wrapped
// as far as they may, and which scrolls sideways to its last column.
QString LastColumnOutOfReach(const QTableView *grid);
// Where the current line of a line grid stands against the grid's viewport, for a failure message: empty
// when the line stands whole in view.
QString CurrentLineCut(const QTableView *grid);
// The places of a text that places name, each written as its text with a "|" where the place falls
// ("ສິ|ບ": between ສິ and ບ); -1 for one the text does not hold.
// (Written here whole: the tests of the print, which link no window, use it too.)
inline QList<qsizetype> MarkedPlaces(const QString &text, const QStringList &places) {
    QList<qsizetype> at;
    for (const QString &place : places) {
        const qsizetype found = text.indexOf(QString(place).remove(QLatin1Char('|')));
        at << (found < 0 ? -1 : found + place.indexOf(QLatin1Char('|')));
    }
    return at;
}
