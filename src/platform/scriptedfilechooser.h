#pragma once

#include "core/filechooser.h"

#include <QStringList>
#include <deque>

// The file chooser of tests: answers from a queue (an empty answer, or nothing queued, cancels),
// records every title and filter asked for, and installs itself for its lifetime.
class ScriptedFileChooser final : public FileChooser {
public:
    ScriptedFileChooser() { setFileChooser(this); }
    ~ScriptedFileChooser() override { setFileChooser(nullptr); }

    std::deque<QString> answers;
    QStringList asked;
    QStringList filters;

    std::optional<QString> openFile(const QString &title, const QString &filter, const QString &) override {
        asked << title;
        filters << filter;
        if (answers.empty())
            return std::nullopt;
        const QString a = answers.front();
        answers.pop_front();
        if (a.isEmpty())
            return std::nullopt;
        return a;
    }
};
