#include "platform/qtprompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {
QString titleOr(const QString &title) { return title.isEmpty() ? QApplication::applicationDisplayName() : title; }
} // namespace

void QtPrompter::info(const QString &text, const QString &title) {
    QMessageBox::information(QApplication::activeWindow(), titleOr(title), text);
}

void QtPrompter::warning(const QString &text, const QString &title) {
    QMessageBox::warning(QApplication::activeWindow(), titleOr(title), text);
}

bool QtPrompter::question(const QString &text, const QString &title) {
    return QMessageBox::question(QApplication::activeWindow(), titleOr(title), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> QtPrompter::inputText(const QString &title, const QString &label, const QString &initial,
                                             bool password) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOr(title), label,
                                               password ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}
