#pragma once

#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>

// Makes files and folders read-only for the life of the object, as they are for a shop's user
// without write permission: their write bits are cleared and, when the test runs as root, the
// calling thread gives up the capabilities with which root writes regardless of them. Everything is
// restored at the end. Connections opened while it lives see the files as this user would.
class ReadOnlyAccess {
public:
    explicit ReadOnlyAccess(const QStringList &paths);
    ~ReadOnlyAccess();
    ReadOnlyAccess(const ReadOnlyAccess &) = delete;
    ReadOnlyAccess &operator=(const ReadOnlyAccess &) = delete;

    bool ok() const { return ok_; }

private:
    QList<QPair<QString, QFileDevice::Permissions>> saved_;
    bool capsDropped_ = false;
    unsigned effective_[2] = {0, 0};
    bool ok_ = false;
};

// A file the user cannot write: without its write bits for a user, immutable for root (who writes any file
// whatever its bits, and may put a new file in its place). Made writable again at the end.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    bool ok() const { return ok_; }

private:
    bool setImmutable(bool on);

    QString path_;
    bool ok_ = false;
};
