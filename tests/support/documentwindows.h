#pragma once

#include "ui/uistates.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;
class Tmobile;

// What the tests of the document windows share.

// Deletes every top-level window left open by a test (the registers a window opened included).
void DeleteTopLevelWindows();

// Compares each control of a UI-state table with window in state; byMode answers for the controls that
// follow the document mode. Empty when all match, else the first control that does not.
QString UiStateMismatch(QWidget *window, const std::vector<UiStateRow> &table, int state,
                        const std::function<bool(const QString &control)> &byMode = {});

// The program-wide state the back-office document window tests start from: the first values, a Thai
// screen of office "000", no party asked for on add and a user of type 1.
void SetDocumentWindowGlobals();

// Opens the sales-document window in that document mode and waits until it is on screen; null when it
// did not open.
Tmobile *OpenMobileWindow(int mode);

// Runs step while another workstation holds the file at path (an exclusive frame on a connection of its
// own) and gives the milliseconds step took; -1 when the file could not be held.
qint64 WhileHeldElsewhere(const QString &path, const std::function<void()> &step);

// Makes the database connections of window (those named after it) wait ms on a file held elsewhere
// instead of the program's 5 s; false when the window has none open.
bool ShortenBusyWait(const QWidget *window, int ms);

// The rows of a read-under-a-lock test: the screen language, a text the message holds in it, and whether
// the read comes from the navigator or from a number.
void AddLockedReadRows();
