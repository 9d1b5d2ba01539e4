#pragma once

#include "core/shellopen.h"

#include <QList>

// The shell opener of tests: records every request and installs itself for its lifetime.
class RecordingShellOpener final : public ShellOpener {
public:
    RecordingShellOpener();
    ~RecordingShellOpener() override;
    bool open(const QUrl &url) override;
    QList<QUrl> opened;
    bool accepts = true; // false: every request is recorded and refused
};
