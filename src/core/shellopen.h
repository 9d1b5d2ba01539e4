#pragma once

#include <QString>
#include <QUrl>

// Hands a document or web address to the desktop's default program without waiting for it. The
// application installs the desktop one (DesktopShellOpener); tests install a recorder
// (RecordingShellOpener), so that no program is launched.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // False when the desktop refused the address.
    virtual bool open(const QUrl &url) = 0;
};

// The installed opener; without one, requests are only written to standard error.
ShellOpener &shellOpener();
// Installs o (not owned); nullptr restores the standard-error one.
void setShellOpener(ShellOpener *o);

// Hands url to the installed opener. When it cannot be opened (a missing manual, no browser) the
// user is told which file or address, in the screen language; false then.
bool ShellOpen(const QUrl &url);

// A local file (relative names are taken from the current folder) as an address to open.
QUrl ShellFileUrl(const QString &path);
