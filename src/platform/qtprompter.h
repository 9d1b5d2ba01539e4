#pragma once

#include "core/prompter.h"

#include <QMessageBox>

class QInputDialog;

// The application's prompter: real message and input boxes, their buttons in the screen language.
class QtPrompter final : public Prompter {
public:
    void info(const QString &text, const QString &title = QString()) override;
    void warning(const QString &text, const QString &title = QString()) override;
    bool question(const QString &text, const QString &title = QString()) override;
    Answer questionYesNoCancel(const QString &text, const QString &title = QString()) override;
    std::optional<QString> inputText(const QString &title, const QString &label, const QString &initial = QString(),
                                     bool password = false) override;
};

// The caption of a standard button in the screen language; empty where Qt's own caption stays
// (no screen language yet, as during start-up).
QString PromptButtonText(QMessageBox::StandardButton button);
// The boxes the prompter shows, built but not shown (the caller owns them).
QMessageBox *NewPromptBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                          QMessageBox::StandardButtons buttons);
QInputDialog *NewInputBox(const QString &title, const QString &label, const QString &initial, bool password);
