#pragma once

#include "core/shellopen.h"

// The desktop's default programs.
class DesktopShellOpener final : public ShellOpener {
public:
    bool open(const QUrl &url) override;
};
