#pragma once

#include <QStringList>

class QWidget;

// The captions under root that paint cut, as "objectName: text": a push button's caption measured against
// the contents rectangle its style draws it in, a label's one-line text against its contents rectangle
// (less margin and indent), a line edit's text, with the ink of a glyph that reaches past it, against the
// room its frame and inner margins leave. Only what is visible is looked at; word-wrapped labels and rich
// text are passed over.
QStringList ClippedCaptions(const QWidget *root);
