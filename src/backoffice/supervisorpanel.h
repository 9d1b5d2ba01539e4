#pragma once

#include "backoffice/engine/documentsearch.h"

#include <QObject>
#include <QSqlDatabase>
#include <functional>
#include <optional>

class QFrame;
class QLineEdit;
class QPushButton;

// The red supervisor panel of the document windows: a user with the supervisor right unlocks the
// change and deletion of lines of saved documents (cglobal::EditPermission) until it is withdrawn.
// The panel's components take the designer names of the window it is built into.
class SupervisorPanel : public QObject {
    Q_OBJECT
public:
    // Builds the boxes and buttons into panel; db gives the window's connection at log-in time. A
    // failed log-in withdraws the permission unless keepOnFailure.
    SupervisorPanel(QFrame *panel, std::function<QSqlDatabase()> db,
                    backoffice::SupervisorRight right = backoffice::SupervisorRight::Ac9IsOne,
                    bool keepOnFailure = false);

    QFrame *Panel17;
    QLineEdit *Edit18;     // user name
    QLineEdit *Edit19;     // password
    QPushButton *Button16; // log in
    QPushButton *Button17; // cancel
    QPushButton *Button15; // withdraw the permission

    // What a line button does without the permission: the panel with empty boxes, focus on the name.
    void ask();
    void login();
    void withdraw();
    // Captions of the screen language.
    void applyLanguage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<QSqlDatabase()> db_;
    backoffice::SupervisorRight right_;
    bool keepOnFailure_;
};
