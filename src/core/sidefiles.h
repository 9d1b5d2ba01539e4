#pragma once

#include <QString>
#include <optional>

// Side files beside the program ("app_provider.txt", "APP_CASH.txt" ...) live in the current folder.
// A name is matched without regard to letter case, since the files come from Windows installations.

// The path of the existing file matching name in folder dir (default: the current folder),
// or the name itself under dir when none exists (where a new file is written).
QString SideFilePath(const QString &name, const QString &dir = QString());
// The whole text of the file, with one trailing line break dropped; nothing when it cannot be read.
std::optional<QString> ReadSideFile(const QString &name, const QString &dir = QString());
// Writes the text atomically over the existing file of that name (any letter case), else a new one.
bool WriteSideFile(const QString &name, const QString &text, const QString &dir = QString());
