#pragma once

#include "core/shellopen.h"

// The desktop's default programs. A local file that does not exist is refused here: the desktop
// would start a program only for it to find nothing.
class DesktopShellOpener final : public ShellOpener {
public:
    bool open(const QUrl &url) override;
};
