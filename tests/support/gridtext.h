#pragma once

#include <QStringList>

class QTableView;

// The cells of a grid whose text paints cut (elided), as "row, column: text", looked for in its first rows:
// each cell's text is measured against the text rectangle its style paints it in (the cell less its grid
// line, the item's margins and the margins the text is drawn inside of), with the font and alignment the
// cell is painted with. Hidden columns are passed over; the column that takes the spare width is measured
// like the others.
QStringList ElidedCells(const QTableView *grid, int rows = 60);
