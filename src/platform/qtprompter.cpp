/*
 * Builds message and input boxes with captions in the screen language and runs them modally for an
 * answer. Each prompt takes the same path: a builder makes the box over the active window, runOver
 * shows it and brings that window back to the front, and a unique_ptr deletes the box. Building is
 * kept apart from showing, so a box can also be made without being run.
 */
#include "platform/qtprompter.h"

#include "core/lang.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <memory>

namespace {

// An untitled box carries the application's display name.
QString titleOr(const QString &title) {
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

// Shows box until it is answered, then gives the window it stood over the front again. A window manager does
// that itself as a box closes; one kept busy may leave no window in front, and the clerk's next keys (the cash
// typed after a rate message) would go nowhere.
int runOver(QDialog *box) {
    // A QPointer turns null if the window is deleted while exec runs its own event loop. A box
    // without a parent has no window to bring back.
    const QPointer<QWidget> owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    // A message box answers with the StandardButton pressed, an input box with QDialog::Accepted
    // or Rejected, so each caller must compare with its own kind.
    const int answer = box->exec();
    // Another modal window may be up by now. The owner is activated only when none is, or when it
    // is that modal itself, so that a window which is blocked doesn't take the front.
    const QWidget *modal = QApplication::activeModalWidget();
    if (owner && owner->isVisible() && (!modal || modal == owner))
        owner->activateWindow();
    return answer;
}

int runBox(QMessageBox::Icon icon, const QString &title, const QString &text, QMessageBox::StandardButtons buttons) {
    // The box has a parent as well as this pointer; deleting it here also takes it off the
    // parent's list of children.
    std::unique_ptr<QMessageBox> box(NewPromptBox(icon, title, text, buttons));
    return runOver(box.get());
}

} // namespace

QString PromptButtonText(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return tri(QStringLiteral("ตกลง"), QStringLiteral("OK"), QStringLiteral("ຕົກລົງ"));
    case QMessageBox::Yes:
        return tri(QStringLiteral("ใช่"), QStringLiteral("Yes"), QStringLiteral("ແມ່ນ"));
    case QMessageBox::No:
        return tri(QStringLiteral("ไม่ใช่"), QStringLiteral("No"), QStringLiteral("ບໍ່ແມ່ນ"));
    case QMessageBox::Cancel:
        return tri(QStringLiteral("ยกเลิก"), QStringLiteral("Cancel"), QStringLiteral("ຍົກເລີກ"));
    // Other buttons get an empty caption too, which leaves Qt's own text on them.
    default:
        return QString();
    }
}

QMessageBox *NewPromptBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                          QMessageBox::StandardButtons buttons) {
    auto *box = new QMessageBox(icon, titleOr(title), text, buttons, QApplication::activeWindow());
    // Each button is asked which one it is, so the captions don't depend on the order in which the
    // platform lays the buttons out.
    for (QAbstractButton *b : box->buttons()) {
        const QString caption = PromptButtonText(box->standardButton(b));
        if (!caption.isEmpty())
            b->setText(caption);
    }
    return box;
}

QInputDialog *NewInputBox(const QString &title, const QString &label, const QString &initial, bool password) {
    auto *box = new QInputDialog(QApplication::activeWindow());
    box->setWindowTitle(titleOr(title));
    box->setLabelText(label);
    box->setTextValue(initial);
    box->setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    const QString ok = PromptButtonText(QMessageBox::Ok);
    const QString cancel = PromptButtonText(QMessageBox::Cancel);
    if (!ok.isEmpty())
        box->setOkButtonText(ok);
    if (!cancel.isEmpty())
        box->setCancelButtonText(cancel);
    return box;
}

void QtPrompter::info(const QString &text, const QString &title) {
    runBox(QMessageBox::Information, title, text, QMessageBox::Ok);
}

void QtPrompter::warning(const QString &text, const QString &title) {
    runBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
}

bool QtPrompter::question(const QString &text, const QString &title) {
    // Escape and the close button answer No here, so only an outright Yes gives true.
    return runBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Prompter::Answer QtPrompter::questionYesNoCancel(const QString &text, const QString &title) {
    // Escape and the window's close button answer Cancel.
    switch (runBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> QtPrompter::inputText(const QString &title, const QString &label, const QString &initial,
                                             bool password) {
    std::unique_ptr<QInputDialog> box(NewInputBox(title, label, initial, password));
    // Cancel gives no value, while OK on an empty line gives an empty string, so the caller can
    // tell the two apart.
    if (runOver(box.get()) != QDialog::Accepted)
        return std::nullopt;
    return box->textValue();
}
