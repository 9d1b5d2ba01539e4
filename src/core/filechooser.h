#pragma once

#include <QString>

// Asks the user for a file. The application installs the file dialog (QtFileChooser); tests install a
// scripted one (ScriptedFileChooser), so that no dialog opens.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // An existing file to read; empty when the user cancels. filter is in the file dialog's form
    // ("JPEG (*.jpg *.jpeg);;All (*)").
    virtual QString openFileName(const QString &title, const QString &filter) = 0;
};

// The installed chooser; without one, every question is cancelled.
FileChooser &fileChooser();
// Installs c (not owned); nullptr restores the one that cancels.
void setFileChooser(FileChooser *c);
