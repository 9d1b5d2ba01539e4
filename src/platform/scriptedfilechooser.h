#pragma once

#include "core/filechooser.h"

#include <QStringList>
#include <deque>

// The file chooser of tests: answers from a queue (an empty queue cancels), records every filter
// asked for, and installs itself for its lifetime.
class ScriptedFileChooser final : public FileChooser {
public:
    std::deque<QString> answers;
    QStringList filters;

    ScriptedFileChooser() { setFileChooser(this); }
    ~ScriptedFileChooser() override { setFileChooser(nullptr); }

    QString openFileName(const QString &, const QString &filter) override {
        filters << filter;
        if (answers.empty())
            return QString();
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
