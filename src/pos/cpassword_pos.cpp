#include "pos/cpassword_pos.h"

#include "pos/cpos_sql.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "core/users.h"
#include "ui/commonwidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace cglobal;

Tpassword_pos::Tpassword_pos(QWidget *parent) : QDialog(parent) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("password_pos"));
    setWindowTitle(QStringLiteral(" พนักงานขาย"));
    setFixedSize(290, 98);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("User Name"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 20, 80, 22);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(100, 18, 170, 24);
    Edit1->setMaxLength(16);
    Label2 = new QLabel(QStringLiteral("Password"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 54, 80, 22);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(100, 52, 170, 24);
    Edit2->setEchoMode(QLineEdit::Password);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(200, 52, 70, 24);
    Button1->setAutoDefault(false);
    for (QWidget *w :
         {static_cast<QWidget *>(Label2), static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Button1)}) {
        w->setVisible(false);
        w->setEnabled(false);
    }

    connect(Edit1, &QLineEdit::returnPressed, this, &Tpassword_pos::Edit1KeyPress);
    connect(Edit2, &QLineEdit::returnPressed, this, &Tpassword_pos::Edit2KeyPress);
    connect(Button1, &QPushButton::clicked, this, &Tpassword_pos::Button1Click);
    FormCreate();
}

Tpassword_pos::~Tpassword_pos() = default;

void Tpassword_pos::FormCreate() {
    failedAttempts_ = 0;
    // Each showing starts unapproved: closing the window before any attempt must not let the bill
    // go on under the previous cashier's login.
    PosLoginOk = 0;
    Database1.close();
    Database1.ensure();
}

void Tpassword_pos::Edit1KeyPress() {
    loginAttempt();
}

void Tpassword_pos::Edit2KeyPress() {
    Button1->setFocus();
}

void Tpassword_pos::Button1Click() {
    loginAttempt();
}

void Tpassword_pos::loginAttempt() {
    const CashierLookup login = FindCashier(Database1.db(), Edit1->text().trimmed());
    if (!login.ok) {
        // A missing or locked file: the cashier may try again once it is free.
        prompter().warning(login.error);
        return;
    }
    const bool found = login.cashier.has_value();
    SalespersonNo = found ? login.cashier->saleNo : QString();
    SalespersonName = found ? login.cashier->saleName : QString();
    // The detailed sale window that asked shows who rings up its bill (another one open keeps its own
    // cashier); the quick window has no such box.
    if (auto *sale = qobject_cast<Tpos_sql *>(parentWidget()))
        sale->Edit9->setText(SalespersonName);
    if (found) {
        PosLoginOk = 1;
        accept();
        return;
    }
    PosLoginOk = 0;
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
    prompter().warning(QStringLiteral("...ไม่ถูกต้อง..."));
    ++failedAttempts_;
    if (failedAttempts_ >= 3) {
        prompter().warning(QStringLiteral("รหัสไม่ถูกต้อง เกิน 3 ครั้งแล้ว... ปรึกษา ADMIN ระบบ"));
        reject();
    }
}
