#pragma once

#include <QPoint>

class QWidget;

// A panel that opens over a page of a document window instead of taking room in the page's layout:
// opening it never makes the window grow past the screen. The panel becomes a child of the page,
// comes to the front each time it is shown and follows the page's size.
namespace backoffice {

// The panel covers the whole page.
void CoverPage(QWidget *panel, QWidget *page);
// The panel keeps its own size, at its place on the page (moved in as far as needed to stay whole on
// the page, and cut to the page's size only when it is larger).
void PlaceOnPage(QWidget *panel, QWidget *page, QPoint at);

} // namespace backoffice
