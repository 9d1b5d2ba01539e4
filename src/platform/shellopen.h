#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Hands a document or web address to the desktop's default program without waiting for it. The
// application installs the desktop one; tests install a recorder, so that no program is launched.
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

// The desktop's default programs. A local file that does not exist is refused here: the desktop
// would start a program only for it to find nothing.
class DesktopShellOpener final : public ShellOpener {
public:
    bool open(const QUrl &url) override;
};

// Records every request and installs itself for its lifetime.
class RecordingShellOpener final : public ShellOpener {
public:
    RecordingShellOpener();
    ~RecordingShellOpener() override;
    bool open(const QUrl &url) override;
    QList<QUrl> opened;
    bool accepts = true; // false: every request is recorded and refused
};
