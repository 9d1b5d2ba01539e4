/*
 * Merges sorted runs of rows, too many to hold at once, into one order through temporary files.
 * Groups of equal keys go through a buffered file as they come, and ending a run records the bytes
 * it spans. The merge then gives each run a reader with its own buffer, keeps the readers in a
 * heap by their current row, and passes the least row on to the order's files. Carried values are
 * not copied there, only their place and size in the runs' file. The calls must come in that
 * sequence: groups added after the last end of a run belong to no recorded run and are not merged.
 */
#include "reports/engine/sortedlistingruns.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listingruns {

namespace {

// Written out in pieces of this size: few writes, and little memory.
constexpr std::size_t kWriteBuffer = std::size_t(1) << 20;

} // namespace

// The descriptor is -1 when the file is kept in memory or could not be opened. Otherwise it holds
// the last link to a nameless file, so closing it gives the disk space back.
ScratchFile::~ScratchFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

// The first cause that fits wins: a full disk, then a missing folder, then one that cannot be
// written to, then the system's own text. The folder is looked at now, since it may have changed
// after the file was opened.
QString ScratchFile::failure(int err) const {
    const QString folder = QDir::toNativeSeparators(folder_);
    const QByteArray path = QFile::encodeName(folder_);
    struct stat st {};
    if (err == ENOSPC || err == EDQUOT)
        return tri(language_, QStringLiteral("ดิสก์ของโฟลเดอร์ชั่วคราว %1 เต็ม"),
                   QStringLiteral("the disk of the temporary folder %1 is full"),
                   QStringLiteral("ດິສຂອງໂຟນເດີຊົ່ວຄາວ %1 ເຕັມ"))
            .arg(folder);
    if (folder_.isEmpty() || ::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return tri(language_, QStringLiteral("ไม่พบโฟลเดอร์ชั่วคราว %1"),
                   QStringLiteral("the temporary folder %1 does not exist"), QStringLiteral("ບໍ່ພົບໂຟນເດີຊົ່ວຄາວ %1"))
            .arg(folder);
    if (err == EACCES || err == EPERM || err == EROFS || ::access(path.constData(), W_OK) != 0)
        return tri(language_, QStringLiteral("โฟลเดอร์ชั่วคราว %1 เป็นแบบอ่านอย่างเดียว"),
                   QStringLiteral("the temporary folder %1 is read-only"),
                   QStringLiteral("ໂຟນເດີຊົ່ວຄາວ %1 ເປັນແບບອ່ານໄດ້ຢ່າງດຽວ"))
            .arg(folder);
    // A reason without a name here: the system's own words for it.
    return tri(language_, QStringLiteral("เขียนแฟ้มชั่วคราวในโฟลเดอร์ %1 ไม่ได้: %2"),
               QStringLiteral("the temporary folder %1 cannot be written: %2"),
               QStringLiteral("ຂຽນໄຟລ໌ຊົ່ວຄາວໃນໂຟນເດີ %1 ບໍ່ໄດ້: %2"))
        .arg(folder, QString::fromLocal8Bit(std::strerror(err)));
}

bool ScratchFile::open(QString *error) {
    buffer_.reserve(inMemory_ ? 0 : kWriteBuffer);
    if (inMemory_)
        return true;
    // Kept in the object because later failures name this folder and check it again.
    folder_ = QDir::tempPath();
    const QByteArray folder = QFile::encodeName(folder_);
    // No name in the folder where the system allows it: nothing is left behind whatever ends the program.
    fd_ = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // These are the errors that tell that O_TMPFILE is not supported here. Then a named file is
    // made and unlinked at once: the open descriptor keeps its bytes reachable. Other errors would
    // stop a named file as well and go straight to the failure.
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // mkostemp writes the chosen name over the X's, so it needs an array it may change.
        QByteArray name = folder + "/kestrom-listing-XXXXXX";
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ >= 0)
            ::unlink(name.constData());
    }
    if (fd_ < 0) {
        *error = failure(errno);
        return false;
    }
    return true;
}

// The size counts bytes still in the buffer, so it is the place where the next append will lie,
// which the runs' bounds rely on. In memory the buffer is the file itself and is never written
// out.
bool ScratchFile::append(const void *data, std::size_t bytes, QString *error) {
    buffer_.append(static_cast<const char *>(data), bytes);
    size_ += std::int64_t(bytes);
    return inMemory_ || buffer_.size() < kWriteBuffer || flush(error);
}

// Bytes go to explicit places, and written_ moves only once the whole buffer is out. After a
// failure the buffer and written_ are unchanged, so another call would write the same bytes to the
// same places.
bool ScratchFile::flush(QString *error) {
    if (inMemory_ || buffer_.empty())
        return true;
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::pwrite(fd_, buffer_.data() + done, buffer_.size() - done, written_ + std::int64_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of nothing sets no errno, so it is reported as a full disk.
        if (n <= 0) {
            *error = failure(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += std::size_t(n);
    }
    written_ += std::int64_t(done);
    buffer_.clear();
    return true;
}

// Gives all the bytes asked for or fails; the file's end met early counts as a read error. pread
// leaves the descriptor's own position alone, so threads can read at once. On disk only flushed
// bytes can be read. A null error is allowed here.
bool ScratchFile::readAt(std::int64_t at, void *to, std::size_t bytes, QString *error) const {
    if (inMemory_) {
        if (at < 0 || std::size_t(at) + bytes > buffer_.size()) {
            if (error)
                *error = failure(EIO);
            return false;
        }
        std::memcpy(to, buffer_.data() + at, bytes);
        return true;
    }
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t n = ::pread(fd_, static_cast<char *>(to) + done, bytes - done, at + std::int64_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (error)
                *error = failure(n < 0 ? errno : EIO);
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Pairs and places are appended in step, so the same index finds a row's entry in both files.
bool OrderFiles::add(const RowPair &pair, const CarriedAt &at, QString *error) {
    if (!pairs.append(&pair, sizeof pair, error))
        return false;
    return !carried || places.append(&at, sizeof at, error);
}

bool OrderFiles::finish(QString *error) {
    return (!carried || places.flush(error)) && pairs.flush(error);
}

// A group of 3 rows with 5 key bytes and no values takes 4 + 5 + 4 + 3 * 16 = 61 bytes. Each group
// needs at least one row, because the reader takes a row before it counts it off.
bool SortedRuns::addGroup(std::string_view keyBytes, const std::vector<RowPair> &rows, const CarriedRows &carried,
                          QString *error) {
    if (!opened_) {
        if (!file_->open(error))
            return false;
        opened_ = true;
        // The first group settles the layout for the whole file: later groups must carry values,
        // one for each row, exactly when the first did.
        carried_ = !carried.empty();
    }
    const std::uint32_t keySize = std::uint32_t(keyBytes.size()), count = std::uint32_t(rows.size());
    rows_ += count;
    if (!file_->append(&keySize, sizeof keySize, error) || !file_->append(keyBytes.data(), keyBytes.size(), error) ||
        !file_->append(&count, sizeof count, error))
        return false;
    if (!carried_)
        return file_->append(rows.data(), rows.size() * sizeof(RowPair), error);
    // Each pair with its row's values, so that the merge reads a row whole at a time.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::uint32_t size = std::uint32_t(carried[i].size());
        if (!file_->append(&rows[i], sizeof(RowPair), error) || !file_->append(&size, sizeof size, error) ||
            !file_->append(carried[i].data(), carried[i].size(), error))
            return false;
    }
    return true;
}

// A run without groups is not recorded, so each recorded run has bytes to read.
void SortedRuns::endRun() {
    if (file_->size() > runStart_)
        runs_.emplace_back(runStart_, file_->size());
    runStart_ = file_->size();
}

namespace {

// One run read from its start to its end through a buffer of its own.
class RunReader {
public:
    RunReader(const ScratchFile &file, std::int64_t begin, std::int64_t end, std::size_t bufferBytes, bool carried)
        : file_(file), at_(begin), end_(end), bufferBytes_(bufferBytes), carried_(carried) {}

    // The next row; false at the run's end or on a failure (with *error set).
    bool next(QString *error) {
        // No rows left in the group, as at the start, means that a new group's key and count come
        // next.
        if (left_ == 0) {
            // The run has ended only when the file's part is read and the buffer used up. The
            // error is left untouched, which tells the end from a failure.
            if (at_ >= end_ && taken_ == buffer_.size())
                return false;
            std::uint32_t keySize = 0;
            if (!take(&keySize, sizeof keySize, error))
                return false;
            key_.resize(keySize);
            if (!take(key_.data(), keySize, error) || !take(&left_, sizeof left_, error))
                return false;
        }
        if (!take(&pair_, sizeof pair_, error))
            return false;
        if (carried_) {
            std::uint32_t size = 0;
            if (!take(&size, sizeof size, error))
                return false;
            // The place must be noted before the skip moves past the values.
            values_ = {place(), std::int64_t(size)};
            if (!skip(size, error))
                return false;
        }
        --left_;
        return true;
    }
    const std::string &key() const { return key_; }
    const RowPair &pair() const { return pair_; }
    // Where the row's values lie in the file.
    const CarriedAt &values() const { return values_; }

private:
    bool take(void *to, std::size_t bytes, QString *error) {
        char *out = static_cast<char *>(to);
        while (bytes > 0) {
            if (taken_ == buffer_.size() && !refill(error))
                return false;
            const std::size_t n = std::min(bytes, buffer_.size() - taken_);
            std::memcpy(out, buffer_.data() + taken_, n);
            taken_ += n;
            out += n;
            bytes -= n;
        }
        return true;
    }
    // The file's place of the next byte to take.
    std::int64_t place() const { return at_ - std::int64_t(buffer_.size() - taken_); }
    // Passes over bytes without copying them.
    bool skip(std::size_t bytes, QString *error) {
        while (bytes > 0) {
            if (taken_ == buffer_.size()) {
                // Whole buffers of values are passed over without being read.
                const std::size_t whole = std::size_t(std::min<std::int64_t>(end_ - at_, std::int64_t(bytes)));
                if (whole >= bufferBytes_) {
                    // The buffer is used up here, so moving at_ alone keeps place() right.
                    at_ += std::int64_t(whole);
                    bytes -= whole;
                    continue;
                }
                if (!refill(error))
                    return false;
            }
            const std::size_t n = std::min(bytes, buffer_.size() - taken_);
            taken_ += n;
            bytes -= n;
        }
        return true;
    }
    // Called only with the buffer used up, since it overwrites it. The read stops at end_, so the
    // next run's bytes never come in.
    bool refill(QString *error) {
        const std::size_t n = std::size_t(std::min<std::int64_t>(std::int64_t(bufferBytes_), end_ - at_));
        if (n == 0) {
            *error = QStringLiteral("a sorted run ends inside a row");
            return false;
        }
        buffer_.resize(n);
        if (!file_.readAt(at_, buffer_.data(), n, error))
            return false;
        at_ += std::int64_t(n);
        taken_ = 0;
        return true;
    }

    const ScratchFile &file_;
    std::int64_t at_, end_;
    std::size_t bufferBytes_;
    std::string buffer_;
    std::size_t taken_ = 0;
    std::string key_;
    std::uint32_t left_ = 0;
    RowPair pair_{};
    bool carried_;
    CarriedAt values_{0, 0};
};

// The strings compare as unsigned bytes, a prefix first, and equal keys fall back to the pair. The
// runs must have been written in this same order for the merge to hold.
bool before(const RunReader &a, const RunReader &b) {
    const int c = a.key().compare(b.key());
    return c != 0 ? c < 0 : a.pair() < b.pair();
}

} // namespace

// The runs' file is flushed first because the readers go to the disk. 32 MiB is divided among the
// runs within limits: 8 runs get 1 MiB each, 128 runs 256 KiB, and 1000 runs the least, 64 KiB.
bool SortedRuns::merge(OrderFiles *order, QString *error) {
    if (!file_->flush(error) || !order->open(error))
        return false;
    // Some tens of megabytes of buffers at most, shared by the runs.
    const std::size_t bufferBytes =
        std::clamp<std::size_t>((std::size_t(32) << 20) / std::max<std::size_t>(1, runs_.size()), 64 << 10, 1 << 20);
    std::vector<std::unique_ptr<RunReader>> readers;
    readers.reserve(runs_.size());
    for (const auto &[begin, end] : runs_)
        readers.push_back(std::make_unique<RunReader>(*file_, begin, end, bufferBytes, carried_));
    // A heap of the runs by their current row, the least on top.
    std::vector<RunReader *> heap;
    // The standard heap keeps the greatest on top, so the comparison is turned round to bring up
    // the least.
    const auto later = [](const RunReader *a, const RunReader *b) { return before(*b, *a); };
    for (auto &r : readers) {
        // next() returns false both at the end and on failure, and only the text tells them apart,
        // so an old text must not remain.
        error->clear();
        if (r->next(error))
            heap.push_back(r.get());
        else if (!error->isEmpty())
            return false;
    }
    std::make_heap(heap.begin(), heap.end(), later);
    while (!heap.empty()) {
        // The least reader is moved to the back, outside the heap, before it advances: changing
        // its row inside would break the heap's order.
        std::pop_heap(heap.begin(), heap.end(), later);
        RunReader *least = heap.back();
        // Taken before next(), which overwrites the reader's pair and values.
        if (!order->add(least->pair(), least->values(), error))
            return false;
        error->clear();
        if (least->next(error)) {
            std::push_heap(heap.begin(), heap.end(), later);
        } else {
            if (!error->isEmpty())
                return false;
            heap.pop_back();
        }
    }
    if (!order->finish(error))
        return false;
    // This leaves file_ null, so no group, run end or merge may follow.
    if (carried_)
        order->values = std::move(file_);
    return true;
}

} // namespace listingruns
