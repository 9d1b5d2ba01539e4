#pragma once

#include <Qt>

class QHeaderView;
class QString;
class QTextLayout;

// A grid's titles and row titles as the column fit uses them, and the line layout it shares with them.

// Where a wrapped text's lines may end.
enum class LineBreaks {
    // Between words, and inside a word alone wider than a line (a Thai or Lao name has no spaces between
    // its words) between its syllables.
    BetweenWords,
    // Only after the ", " between a text's values (telephone numbers, e-mails, tax ids), never inside
    // one: a value wider than a line takes its line whole.
    BetweenValues,
};
// Lays text out in lines of width pixels, broken as breaks says; gives the lines' height.
int LayOutLines(QTextLayout &layout, qreal width, Qt::Alignment alignment,
                LineBreaks breaks = LineBreaks::BetweenWords);
// The least width of a section that paints title in at most maxLines lines without breaking inside a word.
int WrappedTitleWidth(const QHeaderView *header, const QString &title, int oneLine, int maxLines);
// Makes every row of a listing's row titles (UseListingRows) height tall at the cost of a few rows and
// quietly, the grid to lay its rows out afterwards; false for any other header, left as it was.
bool SetEveryRowHeight(QHeaderView *rows, int height);
