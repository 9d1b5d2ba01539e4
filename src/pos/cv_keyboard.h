#pragma once

#include "core/cglobal.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

// What a sale window lends the on-screen keypad: the window whose boxes (Edit1, Edit4, Edit5, Edit7,
// Edit11, DBEdit1) and panels (Panel2, Panel6) it fills, found there by their designer names, and the
// steps those boxes' own Enter runs.
struct KeypadClientWindow {
    QPointer<QWidget> window;
    std::function<void()> FindCustomerForBill;
    std::function<void()> FindProductForLine;
    std::function<void()> ApplyPercentDiscountAll;
    std::function<void()> SaveBillTotals;
};

// A sale window registers itself when it is created and sets cglobal::KeypadClient: 1 the quick sale
// window, 0 the detailed one; the keypad serves the window KeypadClient names.
void SetKeypadClientWindow(int client, const KeypadClientWindow &served);

// What a sale window's creation does for the keypad: KeypadClient names its kind (1 quick, 0 detailed)
// and it becomes the served window of that kind, with its own four steps.
template <class SaleWindow> void ServeWithKeypad(int client, SaleWindow *window) {
    cglobal::KeypadClient = client;
    SetKeypadClientWindow(
        client, {window, [window] { window->FindCustomerForBill(); }, [window] { window->FindProductForLine(); },
                 [window] { window->ApplyPercentDiscountAll(); }, [window] { window->SaveBillTotals(); }});
}

// The keypad of touch tills: digits and the point are collected and shown; Enter puts the text into the
// box named by cglobal::KeypadTarget in the served window and runs that box's step.
class Tv_keyboard : public QDialog {
    Q_OBJECT
public:
    explicit Tv_keyboard(QWidget *parent = nullptr);
    ~Tv_keyboard() override;

    // Sets KeypadTarget and shows a new keypad modally; returns once it has closed and its value has been
    // handed over. A keypad asked for by the step it hands over to opens after this one, not inside it, so
    // a bill rung up on the keypad alone does not nest one keypad in another for every line.
    static void Open(const QString &target, QWidget *parent);

    QString keypadValue() const { return KeypadValue; }

    QWidget *Panel2;                       // the display
    QLabel *Label1;                        // the typed text
    std::array<QPushButton *, 15> Image{}; // Image1 .. Image15 (Image[0] is Image1)
    QLabel *Panel1;                        // " ESC = Close"

    // The keys by their number: 1-9 and 10 ("0") append digits, 11 the point, 12 Enter, 13 "*", 14 "%",
    // 15 backspace.
    void ImageClick(int key);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void done(int result) override;

private:
    void FormCreate();
    void ShowKeypadText();
    void showOnDisplay(const QString &text);
    // The display's type as designed; smaller only for a text that would not fit.
    static constexpr int DisplayPixelSize = 32;
    void append(const QString &text);
    void backspace();
    void enter();
    void FormClose();
    // Puts the value into the target box and runs its step.
    void handOver();

    QString KeypadValue;
    QString Target;
    QString handedValue_;
    bool handOver_ = false;
    bool closed_ = false;
};

namespace forms {
inline QPointer<Tv_keyboard> v_keyboard;
}
