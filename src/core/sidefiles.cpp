/*
 * Resolves a file name without regard to letter case, then reads or writes the file as UTF-8 text.
 * Reader and writer share SideFilePath, so both reach the same file.
 */
#include "core/sidefiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QString SideFilePath(const QString &name, const QString &dir) {
    QDir folder(dir.isEmpty() ? QDir::currentPath() : dir);
    // A name the file system finds directly wins; the folder is listed only otherwise.
    if (folder.exists(name))
        return folder.filePath(name);
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return folder.filePath(name);
}

std::optional<QString> ReadSideFile(const QString &name, const QString &dir) {
    QFile f(SideFilePath(name, dir));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = QString::fromUtf8(f.readAll());
    // Drops one break only: "a\n\n" becomes "a\n".
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

bool WriteSideFile(const QString &name, const QString &text, const QString &dir) {
    QSaveFile f(SideFilePath(name, dir));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    // QSaveFile remembers a failed write, and commit then returns false and keeps the old file.
    return f.commit();
}
