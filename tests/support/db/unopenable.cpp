/*
 * Makes a file that fails as a database in the way kind names. The damaged kinds begin as a copy
 * of from and have a stretch of bytes overwritten in place with 0xff.
 */
#include "unopenable.h"

#include "core/database.h"

#include <QFile>
#include <QSqlQuery>

namespace {

bool overwrite(const QString &path, qint64 at, qint64 size) {
    QFile pages(path);
    return pages.open(QIODevice::ReadWrite) && pages.seek(at) && pages.write(QByteArray(size, char(0xff))) == size;
}

// Where the settings table's first page starts, and the page size; 0 when it cannot be read.
std::pair<qint64, qint64> settingsPage(const QString &path) {
    // This connection ends with the function, before the caller overwrites the page.
    DbConnection read(QStringLiteral("settings page"), path);
    const qint64 page = QueryValue(read.db(), QStringLiteral("pragma page_size")).toLongLong();
    const qint64 root =
        QueryValue(read.db(), QStringLiteral("select rootpage from sqlite_master where name = 'prismsys'"))
            .toLongLong();
    // SQLite numbers pages from 1: root page 5 with pages of 4096 bytes starts at 16384. A root of
    // 0 or 1 gives 0, which the caller treats as failure.
    return {root > 1 ? (root - 1) * page : 0, page};
}

} // namespace

bool MakeUnopenableFile(const QString &kind, const QString &from, const QString &path) {
    if (kind == QLatin1String("missing"))
        return !QFile::exists(path);
    if (kind == QLatin1String("not a database")) {
        QFile text(path);
        const QByteArray line("/home/shop/kestrom/data.s3db\n");
        return text.open(QIODevice::WriteOnly) && text.write(line.repeated(64)) == line.size() * 64;
    }
    // QFile::copy() does not replace an existing file, so path must be free.
    if (!QFile::copy(from, path))
        return false;
    // SQLite's file header fills the first 100 bytes, so bytes 100 to 499 are the ones spoilt.
    if (kind == QLatin1String("damaged"))
        return overwrite(path, 100, 400);
    if (kind == QLatin1String("damaged settings")) {
        const auto [at, size] = settingsPage(path);
        return at > 0 && overwrite(path, at, size);
    }
    return true;
}
