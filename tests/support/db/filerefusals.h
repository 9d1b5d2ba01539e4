#pragma once

#include "core/lang.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The ways a file to print into cannot be written, as a shop's user meets them.
enum class FileRefusal { DiskFull, FolderMissing, FolderReadOnly, FileReadOnly };

struct FileRefusalCase {
    FileRefusal refusal;
    const char *name; // for a test row's name
};

// Every refusal, the full disk first.
const QList<FileRefusalCase> &FileRefusals();

// What a print refused so says in language: %1 stands for the folder, %2 for the file.
QString PrintRefusedText(FileRefusal refusal, ScreenLanguage language);

Q_DECLARE_METATYPE(FileRefusal)
