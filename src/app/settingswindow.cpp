/*
 * Base window for settings screens, driving the cycle of edit, cancel, save and exit. The button
 * handlers switch the toolbar and the focus, and leave the actual work to beginEdit, cancelEdit
 * and saveSettings. Database1_ is closed both when the window closes and before the program is
 * ended.
 */
#include "app/settingswindow.h"
#include "ui/commonwidgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>

SettingsWindow::SettingsWindow(QWidget *parent, const QString &name) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(name);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(Panel1);
    auto button = [&](const char *buttonName, void (SettingsWindow::*clicked)()) {
        auto *b = new QPushButton(Panel1);
        b->setObjectName(QString::fromLatin1(buttonName));
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, clicked);
        return b;
    };
    SpeedButton3 = button("SpeedButton3", &SettingsWindow::SpeedButton3Click);
    SpeedButton6 = button("SpeedButton6", &SettingsWindow::SpeedButton6Click);
    SpeedButton8 = button("SpeedButton8", &SettingsWindow::SpeedButton8Click);
    SpeedButton2 = button("SpeedButton2", &SettingsWindow::SpeedButton2Click);
    row->addStretch(1);
    // Both calls take button pointers, so they must follow the creation of the buttons.
    SetNextWork(this, {SpeedButton3});
    SetCancelWork(this, SpeedButton6);
}

void SettingsWindow::setEditing(bool editing) {
    SpeedButton3->setEnabled(!editing);
    SpeedButton2->setEnabled(!editing);
    SpeedButton6->setEnabled(editing);
    SpeedButton8->setEnabled(editing);
}

void SettingsWindow::SpeedButton3Click() {
    editState_ = QStringLiteral("edit");
    setEditing(true);
    beginEdit();
    // Edit disables its own button, and the focus would pass to Cancel beside it, where the next Enter
    // throws the edit away: it goes to the first setting the clerk may change instead.
    QWidget *now = focusWidget();
    // beginEdit may already have left the focus on an enabled widget outside the toolbar; that
    // choice is kept.
    if (now && !Panel1->isAncestorOf(now) && now->isEnabled())
        return;
    // The focus chain is a ring, so coming back to Panel1 means no widget qualified and the focus
    // stays as it is.
    for (QWidget *w = Panel1->nextInFocusChain(); w && w != Panel1; w = w->nextInFocusChain()) {
        if (Panel1->isAncestorOf(w) || !isAncestorOf(w) || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QPushButton *>(w))
            continue;
        // A read-only line edit still accepts Tab focus, so the policy test alone would let it
        // through.
        if (auto *line = qobject_cast<QLineEdit *>(w); line && line->isReadOnly())
            continue;
        w->setFocus();
        return;
    }
}

// The buttons are switched before the focus moves, because SpeedButton3 is disabled during an edit
// and a disabled button cannot take the focus.
void SettingsWindow::SpeedButton6Click() {
    cancelEdit();
    setEditing(false);
    FocusNextWork(this);
}

// A false result leaves the focus where it was. Unlike cancel, this handler does not switch the
// buttons itself.
void SettingsWindow::SpeedButton8Click() {
    if (saveSettings())
        FocusNextWork(this);
}

void SettingsWindow::SpeedButton2Click() {
    close();
}

void SettingsWindow::EndProgramForNewSettings() {
    Database1_.close();
    // Emitting with no receiver does nothing and the program would run on, so without a connection
    // the event loop is ended directly.
    if (isSignalConnected(QMetaMethod::fromSignal(&SettingsWindow::endProgramForNewSettings))) {
        emit endProgramForNewSettings();
        return;
    }
    QCoreApplication::exit(0);
}

void SettingsWindow::closeEvent(QCloseEvent *e) {
    Database1_.close();
    e->accept(); // hidden, not destroyed
}
