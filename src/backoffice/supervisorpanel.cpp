/*
 * Runs a small log-in form whose result is the program-wide cglobal::EditPermission. ask() opens
 * the form empty, login() checks the typed pair against the database and sets the permission to 1,
 * and withdraw() puts it back to 0 and closes the panel. The panel shows either the boxes with
 * their two buttons or the single withdraw button, and ask() and login() switch between these by
 * hiding and showing the widgets.
 */
#include "backoffice/supervisorpanel.h"

#include "backoffice/engine/documentsearch.h"
#include "core/cglobal.h"
#include "core/prompter.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SupervisorPanel::SupervisorPanel(QFrame *panel, std::function<QSqlDatabase()> db, backoffice::SupervisorRight right,
                                 bool keepOnFailure)
    : QObject(panel), Panel17(panel), db_(std::move(db)), right_(right), keepOnFailure_(keepOnFailure) {
    auto *grid = new QGridLayout(panel);
    auto make = [panel](auto *w, const char *name) {
        w->setParent(panel);
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *label49 = make(new QLabel(QStringLiteral("ชื่อผู้ใช้งาน")), "Label49");
    auto *label57 = make(new QLabel(QStringLiteral("รหัสผ่าน")), "Label57");
    Edit18 = make(new QLineEdit, "Edit18");
    Edit19 = make(new QLineEdit, "Edit19");
    Edit18->setMaxLength(16);
    Edit19->setMaxLength(16);
    Edit18->setEchoMode(QLineEdit::Password);
    Edit19->setEchoMode(QLineEdit::Password);
    Button16 = make(new QPushButton(QStringLiteral("เข้าใช้งาน")), "Button16");
    Button17 = make(new QPushButton(QStringLiteral("เลิก")), "Button17");
    Button15 = make(new QPushButton(QStringLiteral("อนุญาตให้แก้ไขข้อมูลได้       กดปุ่มนี้เพื่อยกเลิกการอนุญาต...")), "Button15");
    grid->addWidget(label49, 0, 0);
    grid->addWidget(Edit18, 0, 1);
    grid->addWidget(label57, 1, 0);
    grid->addWidget(Edit19, 1, 1);
    grid->addWidget(Button16, 2, 0);
    grid->addWidget(Button17, 2, 1);
    // This button spans all three rows and both columns, the same cells as the boxes, so it must
    // be hidden while they show and they must be hidden while it shows.
    grid->addWidget(Button15, 0, 0, 3, 2);
    Button15->hide();
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::red);
    panel->setPalette(pal);
    // A child widget does not paint its own background by default; without this the red would not
    // be seen.
    panel->setAutoFillBackground(true);
    Edit18->installEventFilter(this);
    Edit19->installEventFilter(this);
    connect(Button16, &QPushButton::clicked, this, &SupervisorPanel::login);
    connect(Button17, &QPushButton::clicked, this, &SupervisorPanel::withdraw);
    connect(Button15, &QPushButton::clicked, this, &SupervisorPanel::withdraw);
}

void SupervisorPanel::applyLanguage() {
    if (cglobal::Language != ScreenLanguage::English)
        return;
    // The two labels are not kept as members, so they are found by the object names the
    // constructor gave them. Changing a name there without changing it here would make this call
    // run on a null pointer.
    Panel17->findChild<QLabel *>(QStringLiteral("Label49"))->setText(QStringLiteral("User Name"));
    Panel17->findChild<QLabel *>(QStringLiteral("Label57"))->setText(QStringLiteral("Password"));
    Button16->setText(QStringLiteral("Submit"));
    Button17->setText(QStringLiteral("Cancel"));
}

// Opening the form does not touch EditPermission; that changes on log-in or withdrawal. The boxes
// are cleared so that an earlier name and password do not stay behind.
void SupervisorPanel::ask() {
    Panel17->show();
    Panel17->raise();
    for (QWidget *w : std::initializer_list<QWidget *>{Edit18, Edit19, Button16, Button17})
        w->show();
    Edit18->clear();
    Edit19->clear();
    Button15->hide();
    Edit18->setFocus();
}

void SupervisorPanel::login() {
    // Name and password are compared exactly as typed, as values: no typed text can widen the match.
    const std::optional<bool> approves = backoffice::SupervisorApproves(db_(), Edit18->text(), Edit19->text(), right_);
    // An empty optional, when there is no answer to the question, counts as a refusal just like
    // false.
    if (approves && *approves) {
        cglobal::EditPermission = 1;
        for (QWidget *w : std::initializer_list<QWidget *>{Edit18, Edit19, Button16, Button17})
            w->hide();
        Button15->show();
        return;
    }
    // The permission is dropped before the message appears. With keepOnFailure a permission
    // granted earlier outlives a mistyped log-in.
    if (!keepOnFailure_)
        cglobal::EditPermission = 0;
    prompter().warning(QStringLiteral("ไม่พบข้อมูลผู้มีอำนาจนี้..."));
    Edit18->setFocus();
}

// Serves both the cancel button and the withdraw button, so cancelling a reopened form also ends a
// permission that was still in force.
void SupervisorPanel::withdraw() {
    cglobal::EditPermission = 0;
    Panel17->hide();
}

bool SupervisorPanel::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on the main keys or the keypad moves from name to password and from password to
        // the log-in button, without logging in by itself. Returning true keeps the key from
        // reaching the box. The filter sits on these two boxes alone, so anything other than
        // Edit18 is Edit19.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == Edit18 ? static_cast<QWidget *>(Edit19) : Button16)->setFocus();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
