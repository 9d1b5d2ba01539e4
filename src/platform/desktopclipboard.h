#pragma once

#include "core/clipboard.h"

// The desktop's clipboard, shared with every other program.
class DesktopClipboard final : public Clipboard {
public:
    void setText(const QString &text) override;
    QString text() const override;
};
