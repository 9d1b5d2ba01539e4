#pragma once

#include <QTextOption>
#include <Qt>

class QHeaderView;
class QString;
class QTextLayout;

// A grid's titles and row titles as the column fit uses them, and the line layout it shares with them.

// Lays text out in lines of width pixels, broken between words where it can be and inside a word where
// a word alone is wider (a Thai or Lao name has no spaces between its words), or, with WrapAnywhere (a
// code), anywhere between two characters; gives the lines' height.
int LayOutLines(QTextLayout &layout, qreal width, Qt::Alignment alignment,
                QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere);
// The least width of a section that paints title in at most maxLines lines without breaking inside a word.
int WrappedTitleWidth(const QHeaderView *header, const QString &title, int oneLine, int maxLines);
// Makes every row of a listing's row titles (UseListingRows) height tall at the cost of a few rows and
// quietly, the grid to lay its rows out afterwards; false for any other header, left as it was.
bool SetEveryRowHeight(QHeaderView *rows, int height);
