#pragma once

#include <QString>

// Where a window puts a text for the user to paste elsewhere. The application installs the desktop's
// clipboard (DesktopClipboard); without one (command-line work, tests) the text is kept here.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
};

// The installed clipboard; without one, a clipboard of this program alone.
Clipboard &clipboard();
// Installs c (not owned); nullptr restores the program's own.
void setClipboard(Clipboard *c);
