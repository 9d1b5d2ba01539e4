#pragma once

#include "testsupport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

class QLineEdit;
class Tpos_quick;

// Closes with Esc every modal window the window under test opens (the keypad, the product lookup,
// the favourites), as a cashier would, and notes each: a keypad by its target, another window by its
// object name.
class ModalCloser : public QObject {
public:
    ModalCloser();
    QStringList opened;

private:
    QTimer timer_;
    QPointer<QWidget> answered_;
};

// The quick sale window's bench, inherited by the window's test classes: a Thai screen of office "000",
// a fresh database whose folder is the current (run) folder, both bill series at their first numbers and
// a scripted prompter. The window is opened by the test and deleted by stopPosFixture().
class PosWindowFixture {
protected:
    std::unique_ptr<TestDb> tdb;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<ScriptedPrompter> prompts;
    QPointer<Tpos_quick> window;

    // For init(): false when the database could not be made or set up.
    bool startPosFixture();
    // For cleanup(): the window, the prompter, the folder and the database go, in that order.
    void stopPosFixture();

    // The window of document mode `mode` after its first activation.
    Tpos_quick *openWindow(int mode);
    // The same, shown and made the active window as a user's click makes it.
    Tpos_quick *showWindow(int mode);
    // The window with a bill of the walk-in customer started.
    Tpos_quick *openBill(int mode);

    // A product sold by the piece at one price on every level, 7 % tax, from the empty lot.
    void addProduct(const QString &code, const QString &name, double price,
                    const QString &cutStock = QStringLiteral("0"));
    // Types text into a box that has the focus and presses Return.
    static void type(QLineEdit *box, const QString &text);
};
