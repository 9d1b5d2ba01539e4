#include "pdf/pdffile.h"

#include "pdf/pdffonts.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

Deflater::Deflater() : thread_([this] { run(); }) {}

Deflater::~Deflater() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void Deflater::give(std::string raw) {
    std::lock_guard<std::mutex> lock(mutex_);
    raw_ = std::move(raw);
    given_ = true;
    changed_.notify_all();
}

QByteArray Deflater::take(std::string *spare) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
    done_ = false;
    *spare = std::move(raw_);
    return std::move(deflated_);
}

void Deflater::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return given_ || quit_; });
        if (quit_)
            return;
        given_ = false;
        std::string raw = std::move(raw_);
        lock.unlock();
        QByteArray deflated = PdfDeflate(QByteArray::fromRawData(raw.data(), qsizetype(raw.size())), 1);
        lock.lock();
        raw_ = std::move(raw);
        deflated_ = std::move(deflated);
        done_ = true;
        changed_.notify_all();
    }
}

PdfDocument::Failure PdfFileFailure(const QString &path, int err) {
    using Failure = PdfDocument::Failure;
    if (err == ENOSPC || err == EDQUOT)
        return Failure::DiskFull;
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Failure::FolderMissing;
    if (::stat(file.constData(), &st) == 0 && ::access(file.constData(), W_OK) != 0)
        return Failure::FileReadOnly;
    // Root may be refused by the error while access() still grants it.
    if (err == EACCES || err == EPERM || err == EROFS || ::access(folder.constData(), W_OK) != 0)
        return Failure::FolderReadOnly;
    struct statvfs disk {};
    if (::statvfs(folder.constData(), &disk) == 0 && disk.f_bavail == 0)
        return Failure::DiskFull;
    return Failure::Other;
}
