#pragma once

class QTableView;

// A grid of lines (a document's, a receipt's, a bill's, a product set's) shows the line it stands on, the
// current one, whole: the line just added, the line chosen after a deletion, the line the next Delete
// takes. The grid brings it into view when it becomes current, and again once the rows have taken their
// heights (a long name wraps over more lines only when the column fit has placed the columns, a moment
// after the rows arrive) and whenever the grid changes its size. Where the clerk scrolled by hand, the view
// stays until one of these happens. Installed once a grid; a second call changes nothing.
void KeepCurrentLineInView(QTableView *grid);
