#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A shop file made before an index was added to the creation script lacks it, and would answer the
// lookups the index serves by passing over whole tables for years. When the program opens a file it
// creates each index of the script that the file does not have yet, in one write frame. A file that
// cannot be written now (read-only, or held by another workstation) is left as it is and tried again
// at the next start: the lookups stay right without the index, only slower.

// The names of the indexes created (none when the file had them all); false in *ok (with the reason in
// *error) when they could not be created, and then none is.
QStringList AddMissingIndexes(const QSqlDatabase &db, bool *ok = nullptr, QString *error = nullptr);
