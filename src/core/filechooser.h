#pragma once

#include <QString>
#include <optional>

// The file dialogs of the system (a picture to copy into a picture folder...). The application
// installs the Qt one (QtFileChooser); tests install a scripted one (ScriptedFileChooser) that answers
// from a queue, so that no dialog opens.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // An existing file to open; nothing when the user cancels. filter is a Qt name filter
    // ("Pictures (*.jpg *.bmp)").
    virtual std::optional<QString> openFile(const QString &title, const QString &filter,
                                            const QString &folder = QString()) = 0;
};

// The installed chooser; before one is installed (command-line work) every choice is cancelled.
FileChooser &fileChooser();
// Installs c (not owned); nullptr restores the one that cancels every choice.
void setFileChooser(FileChooser *c);
