/*
 * Deflates page drawings on a worker thread and writes finished files, working out a reason when a
 * write fails. Drawings go in through give(), are compressed by run() and come out of take()
 * oldest first, each with its buffer for reuse. One mutex guards both queues and the flags; work_
 * wakes the worker and done_ wakes the taker. WriteWholeFile() goes through open, write, flush,
 * fsync and commit in that order, and the errno of the step that fails goes to PdfFileFailure(),
 * which weighs it against the state of the folder, file and disk.
 */
#include "pdf/pdffile.h"

#include "pdf/pdffonts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// thread_ is declared last in the class, so the mutex, queues and flags exist before run() first
// touches them.
Deflater::Deflater() : thread_([this] { run(); }) {}

// A page being deflated is finished first, as run() looks at quit_ between pages; pages still
// queued are dropped.
Deflater::~Deflater() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    work_.notify_all();
    thread_.join();
}

void Deflater::give(std::string raw) {
    std::lock_guard<std::mutex> lock(mutex_);
    given_.push_back(std::move(raw));
    ++out_;
    // A busy thread needs no signal, because it looks at given_ again before it waits.
    if (idle_ && given_.size() >= Batch)
        work_.notify_one();
}

bool Deflater::take(QByteArray *deflated, std::string *spare, bool wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (deflated_.empty()) {
        // With no page out, nothing could ever end the wait.
        if (!wait || out_ == 0)
            return false;
        // The pages waiting are deflated now, however few.
        hurry_ = true;
        if (idle_)
            work_.notify_one();
        waiting_ = true;
        done_.wait(lock, [this] { return !deflated_.empty(); });
        waiting_ = false;
    }
    *deflated = std::move(deflated_.front().first);
    *spare = std::move(deflated_.front().second);
    deflated_.pop_front();
    --out_;
    return true;
}

void Deflater::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Once woken, every page given is deflated before the thread waits again.
        if (given_.empty()) {
            idle_ = true;
            work_.wait(lock, [this] { return given_.size() >= Batch || (hurry_ && !given_.empty()) || quit_; });
            idle_ = false;
        }
        if (quit_)
            return;
        std::string raw = std::move(given_.front());
        given_.pop_front();
        if (given_.empty())
            hurry_ = false;
        // Compression runs unlocked, so give() and take() are not held up by it.
        lock.unlock();
        // fromRawData() copies nothing, so raw must stay unchanged until PdfDeflate() returns.
        QByteArray deflated = PdfDeflate(QByteArray::fromRawData(raw.data(), qsizetype(raw.size())), 1);
        lock.lock();
        deflated_.emplace_back(std::move(deflated), std::move(raw));
        if (waiting_)
            done_.notify_one();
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
    // A file that does not exist yet is not read-only, so stat() must succeed before access()
    // counts.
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

bool WriteWholeFile(const QString &path, const QByteArray &bytes, PdfDocument::Failure *failure, QString *why) {
    QSaveFile file(path);
    // errno is taken at the step that failed: what the file does after it (removing its part) may set it again.
    const auto refused = [&](int err) {
        *failure = PdfFileFailure(path, err);
        *why = file.errorString();
        file.cancelWriting();
        return false;
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return refused(errno);
    for (qsizetype at = 0; at < bytes.size();) {
        errno = 0;
        const qint64 wrote = file.write(bytes.constData() + at, bytes.size() - at);
        // A short write only moves at forward; a failure that left errno at zero is reported as
        // EIO.
        if (wrote <= 0)
            return refused(errno == 0 ? EIO : errno);
        at += qsizetype(wrote);
    }
    errno = 0;
    if (!file.flush())
        return refused(errno == 0 ? EIO : errno);
    // A disk that takes the bytes into its cache may still refuse them when they are written out.
    if (::fsync(file.handle()) != 0)
        return refused(errno);
    errno = 0;
    if (!file.commit()) {
        *failure = PdfFileFailure(path, errno == 0 ? EIO : errno);
        *why = file.errorString();
        return false;
    }
    *failure = PdfDocument::Failure::None;
    why->clear();
    return true;
}
