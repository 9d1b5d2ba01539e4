#pragma once

#include "core/prompter.h"

// The application's prompter: real message and input boxes.
class QtPrompter final : public Prompter {
public:
    void info(const QString &text, const QString &title = QString()) override;
    void warning(const QString &text, const QString &title = QString()) override;
    bool question(const QString &text, const QString &title = QString()) override;
    std::optional<QString> inputText(const QString &title, const QString &label, const QString &initial = QString(),
                                     bool password = false) override;
};
