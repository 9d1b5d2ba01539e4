#pragma once

#include "patience.h"
#include "platform/qtprompter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>

class QWidget;

// The program's own message boxes, shown for real while it lives and answered by a key as a clerk answers
// them, so that the focus a window gets back when one closes is the focus the window system gives (the
// scripted prompter opens no window and gives none back). Each box takes the next of keys, Enter when none
// is left (or a click, see clickSingleButton); the texts of the boxes answered are kept in order.
class RealMessageBoxes : public QObject {
public:
    RealMessageBoxes();
    ~RealMessageBoxes() override;

    std::deque<int> keys;
    QStringList texts;
    // A box with a single button (a message, not a question) is closed by a click on it, as a clerk with a
    // mouse closes it, instead of by a key.
    bool clickSingleButton = false;

private:
    void answer();

    Prompter *previous_;
    QtPrompter prompter_;
    QTimer timer_;
    QPointer<QWidget> answered_;
    QPointer<QWidget> seen_;
    QElapsedTimer since_;
};
