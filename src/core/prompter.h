#pragma once

#include <QString>
#include <optional>

// Every message, question and input box of the system goes through the installed Prompter, so that
// the application shows real dialogs and tests answer from a script.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void info(const QString &text, const QString &title = QString()) = 0;
    virtual void warning(const QString &text, const QString &title = QString()) = 0;
    // Yes/No; true for Yes.
    virtual bool question(const QString &text, const QString &title = QString()) = 0;
    enum class Answer { Yes, No, Cancel };
    // Yes/No/Cancel, where leaving the box alone must differ from answering No. A prompter without
    // the third button asks the Yes/No question and never cancels.
    virtual Answer questionYesNoCancel(const QString &text, const QString &title = QString());
    // An input box; nothing when cancelled.
    virtual std::optional<QString> inputText(const QString &title, const QString &label,
                                             const QString &initial = QString(), bool password = false) = 0;
};

// The installed prompter; without one, messages go to standard error and questions answer No
// (the command-line work of the program runs so).
Prompter &prompter();
// Installs p (not owned); nullptr restores the standard-error one.
void setPrompter(Prompter *p);
