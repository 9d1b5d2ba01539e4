/*
 * Drives windows by sending key events to the widget that has the focus at that moment, then
 * running the pending events so that the next step sees their effect. Both key senders look the
 * widget up afresh for each key, waiting for it if there is none yet.
 */
#include "keyboard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

QWidget *focused() {
    return QApplication::focusWidget();
}

QString nameOf(const QWidget *w) {
    return w ? w->objectName() : QStringLiteral("nothing");
}

QByteArray focusIs(const QWidget *expected) {
    return QStringLiteral("focus on %1, not %2").arg(nameOf(focused()), nameOf(expected)).toUtf8();
}

// The focus a window gets back when a message box closes comes as the window system brings the window.
static QWidget *focusOnceGiven() {
    if (!focused())
        (void)QTest::qWaitFor([] { return focused() != nullptr; }, kWindowSystemPatience);
    return focused();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget *f = focusOnceGiven();
    QVERIFY2(f, "no widget has the focus");
    QTest::keyClick(f, key, modifiers);
    QApplication::processEvents();
}

bool tabTo(const QWidget *target, bool forward) {
    // The 300-key limit ends the walk when target is not in the tab order; a target already
    // focused gets no key.
    for (int i = 0; i < 300 && focused() != target; ++i) {
        QWidget *f = focusOnceGiven();
        if (!f)
            return false;
        QTest::keyClick(f, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::processEvents();
    }
    return focused() == target;
}
