#pragma once

#include <QString>

// The pictures the registers keep beside the program, one file per code in a picture folder.

// The picture file of code in folder ("picture/A001.jpg"); empty when the code is empty or would
// name a file outside the folder ("../x", "a/b").
QString PictureFileOf(const QString &folder, const QString &code);
// Replaces target with the bytes of source in one step (creating its folder): the old file stays
// whole until the new one is complete. False with nothing changed when the source cannot be read or
// the target not written.
bool ReplacePictureFile(const QString &source, const QString &target);
