/*
 * Derives the picture path of a code and overwrites picture files by way of memory and a
 * QSaveFile.
 */
#include "registers/picturefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString PictureFileOf(const QString &folder, const QString &code) {
    if (code.isEmpty())
        return QString();
    const QString file = QDir(folder).filePath(code + QStringLiteral(".jpg"));
    // filePath keeps separators, so code "a/b" in "picture" has the parent "picture/a" and is
    // refused.
    if (QFileInfo(file).absolutePath() != QDir(folder).absolutePath())
        return QString();
    return file;
}

bool ReplacePictureFile(const QString &source, const QString &target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    if (!QDir().mkpath(QFileInfo(target).path()))
        return false;
    QSaveFile out(target);
    // commit() is reached only when every byte was accepted; otherwise the temporary file is
    // dropped and target stays.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}
