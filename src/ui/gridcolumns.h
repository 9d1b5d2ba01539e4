#pragma once

#include <Qt>

class QTableView;

// The columns of a list fitted to what it shows: every value whole, the name taking what is left.

// A model's header data of this role for a column: texts to measure besides the rows the fit measures (the
// widest values of a listing that reads its rows by pages), as a list of strings.
inline constexpr int WidestTextsRole = Qt::UserRole + 0x5744;
// A model's header data of this role for a column, where the model knows it: whether the column holds texts
// that may wrap (names, addresses), as a bool; else the column's texts tell (one word of plain signs each is
// a code, which never wraps).
inline constexpr int MayWrapRole = Qt::UserRole + 0x5745;

// Widens every column of a filled list to its widest text and its title, and gives the rest of the
// list's width to stretchColumn (the name), so that codes, names and telephone numbers read whole.
// measuredRows, when not negative, measures only the first rows (a list read by pages on demand).
void FitListColumns(QTableView *view, int stretchColumn, int measuredRows = -1);
// How a list's name column fares where the other columns leave it less than its text needs.
enum class LongText {
    // It keeps the width its text needs and the list scrolls sideways: listings, registers, pick lists.
    KeepsItsWidth,
    // It takes what the other columns leave and its text goes on over further lines, its row growing, so
    // that the last column (a line's amount) stays in view. For grids of few rows: every row is measured.
    Wraps,
    // A listing's: where its columns are wider than the grid, its window first widens as far as the screen
    // allows; where they are wider still, the columns give way, the room going first to the texts that
    // need the most lines: long texts (the name, an address, a remark) wrap, down to a line of a word or two,
    // the titles of amounts going over up to three lines; then the shorter texts wrap as well; last the
    // texts go down to a line of a short word, and where even that is wider than the grid the listing
    // scrolls sideways, each text keeping a line of words. A word of Latin letters is never broken, a list of telephone
    // numbers or e-mails
    // breaks only after its ", ", a Thai or Lao word between its syllables; amounts, quantities, dates and
    // codes never wrap, each column as wide as the listing's widest value. Each row stands as tall as its
    // own texts need, at most a few lines (a longer text ends with "…" and shows whole in a tooltip); a page
    // of rows is measured as it comes into view, never a row twice.
    WrapsWhereAllFit,
};
// FitListColumns with the way its name column fares given (the 3-argument form keeps the one set before).
void FitListColumns(QTableView *view, int stretchColumn, int measuredRows, LongText longText);
// Keeps a grid's columns fitted as FitListColumns fits them while its rows, its titles and its width
// change: once the changes of a pass of the event loop are in, and whenever the grid is shown or resized
// or a vertical scroll bar comes or goes. Fitted once by FitListColumns, a grid is placed again only
// when its width changes.
void KeepColumnsFitted(QTableView *view, int stretchColumn, int measuredRows = -1,
                       LongText longText = LongText::KeepsItsWidth);
// Gives view a header whose titles go over two or three lines, broken between words, where their columns
// are narrower than them (a listing's columns of amounts, fitted to the amounts).
void UseWrappingTitles(QTableView *view);
// Gives view row titles for a listing's rows, all of one height, which a listing of any length changes at
// the cost of a few rows (the rows of a listing that wraps its long texts).
void UseListingRows(QTableView *view);
// The width a column of view needs to paint a text of textWidth pixels whole (not elided).
int CellWidthForText(const QTableView *view, int textWidth);
