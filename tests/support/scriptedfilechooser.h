#pragma once

#include "core/filechooser.h"

#include <QStringList>
#include <deque>

// Answers file dialogs from a queue (an empty answer, or nothing queued: cancelled), records each
// title and installs itself for its lifetime.
class ScriptedFileChooser final : public FileChooser {
public:
    ScriptedFileChooser() { setFileChooser(this); }
    ~ScriptedFileChooser() override { setFileChooser(nullptr); }

    std::deque<QString> answers;
    QStringList asked;

    std::optional<QString> openFile(const QString &title, const QString &, const QString &) override {
        asked << title;
        if (answers.empty())
            return std::nullopt;
        const QString a = answers.front();
        answers.pop_front();
        if (a.isEmpty())
            return std::nullopt;
        return a;
    }
};
