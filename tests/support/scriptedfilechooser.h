#pragma once

#include "core/filechooser.h"

#include <QStringList>
#include <deque>

// Answers file dialogs from a queue (nothing queued: cancelled), records each title and installs
// itself for its lifetime.
class ScriptedFileChooser final : public FileChooser {
public:
    ScriptedFileChooser() { setFileChooser(this); }
    ~ScriptedFileChooser() override { setFileChooser(nullptr); }

    std::deque<std::optional<QString>> answers;
    QStringList asked;

    std::optional<QString> openFile(const QString &title, const QString &, const QString &) override {
        asked << title;
        if (answers.empty())
            return std::nullopt;
        std::optional<QString> a = answers.front();
        answers.pop_front();
        return a;
    }
};
