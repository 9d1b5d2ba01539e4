#pragma once

#include "ui/windowsupport.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// The cashier login before a bill: the cashier types a login name of the users table; a known name
// becomes the salesperson the bill is stamped with. Three attempts per showing. The outcome is
// left in cglobal::PosLoginOk for the sale window that showed it.
class Tpassword_pos : public QDialog {
    Q_OBJECT
public:
    // parent: the sale window that asks for the cashier.
    explicit Tpassword_pos(QWidget *parent = nullptr);
    ~Tpassword_pos() override;

    int failedAttempts() const { return failedAttempts_; }

    QLabel *Label1;       // "User Name"
    QLineEdit *Edit1;     // login name
    QLabel *Label2;       // "Password", not used: the cashier is known by the name alone
    QLineEdit *Edit2;     // password, hidden
    QPushButton *Button1; // hidden; runs the same attempt as Enter

public slots:
    void Edit1KeyPress();
    void Edit2KeyPress();
    void Button1Click();

private:
    void FormCreate();
    void loginAttempt();

    WindowConnection Database1{this};
    int failedAttempts_ = 0;
};

namespace forms {
inline QPointer<Tpassword_pos> password_pos;
}
