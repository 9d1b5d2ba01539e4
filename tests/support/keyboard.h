#pragma once

#include "patience.h"

#include <QByteArray>
#include <QString>
#include <Qt>

class QWidget;

// A clerk at the keyboard: keys go to whatever has the focus, as they do on a shop's screen.

QWidget *focused();
// The object name of w, "nothing" for none: for failure messages.
QString nameOf(const QWidget *w);
// Where the focus is against where it was expected, for a failure message.
QByteArray focusIs(const QWidget *expected);
// Presses key on the focused widget and lets the events it leads to run; fails the test when nothing
// has the focus once the window system has had its time to give it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Tab (or Shift+Tab) until target has the focus, as a clerk keys to a box or a button; false when a
// round of any window does not reach it, or nothing has the focus once the window system has had its time.
bool tabTo(const QWidget *target, bool forward = true);
