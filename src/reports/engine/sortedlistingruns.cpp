#include "reports/engine/sortedlistingruns.h"

#include <QDir>
#include <algorithm>
#include <cstring>

namespace listingruns {

namespace {

// Written out in pieces of this size: few writes, and little memory.
constexpr std::size_t kWriteBuffer = std::size_t(1) << 20;

} // namespace

bool ScratchFile::open(QString *error) {
    // A temporary folder that does not exist is named as none (and a file would land in the current folder).
    const QString folder = QDir::tempPath();
    if (folder.isEmpty()) {
        *error = QStringLiteral("the temporary folder does not exist");
        return false;
    }
    file_ = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("kestrom-listing-XXXXXX")));
    if (!file_->open()) {
        *error = file_->errorString();
        file_.reset();
        return false;
    }
    buffer_.reserve(kWriteBuffer);
    return true;
}

bool ScratchFile::append(const void *data, std::size_t bytes, QString *error) {
    buffer_.append(static_cast<const char *>(data), bytes);
    size_ += std::int64_t(bytes);
    return buffer_.size() < kWriteBuffer || flush(error);
}

bool ScratchFile::flush(QString *error) {
    if (buffer_.empty())
        return true;
    std::lock_guard lock(mutex_);
    if (!file_ || !file_->seek(file_->size()) ||
        file_->write(buffer_.data(), qint64(buffer_.size())) != qint64(buffer_.size()) || !file_->flush()) {
        *error = file_ ? file_->errorString() : QStringLiteral("no temporary file");
        return false;
    }
    buffer_.clear();
    return true;
}

bool ScratchFile::readAt(std::int64_t at, void *to, std::size_t bytes, QString *error) const {
    std::lock_guard lock(mutex_);
    if (!file_ || !file_->seek(at) || file_->read(static_cast<char *>(to), qint64(bytes)) != qint64(bytes)) {
        if (error)
            *error = file_ ? file_->errorString() : QStringLiteral("no temporary file");
        return false;
    }
    return true;
}

bool SortedRuns::addGroup(std::string_view keyBytes, const std::vector<RowPair> &rows, QString *error) {
    if (!opened_) {
        if (!file_.open(error))
            return false;
        opened_ = true;
    }
    const std::uint32_t keySize = std::uint32_t(keyBytes.size()), count = std::uint32_t(rows.size());
    rows_ += count;
    return file_.append(&keySize, sizeof keySize, error) && file_.append(keyBytes.data(), keyBytes.size(), error) &&
           file_.append(&count, sizeof count, error) && file_.append(rows.data(), rows.size() * sizeof(RowPair), error);
}

void SortedRuns::endRun() {
    if (file_.size() > runStart_)
        runs_.emplace_back(runStart_, file_.size());
    runStart_ = file_.size();
}

namespace {

// One run read from its start to its end through a buffer of its own.
class RunReader {
public:
    RunReader(const ScratchFile &file, std::int64_t begin, std::int64_t end, std::size_t bufferBytes)
        : file_(file), at_(begin), end_(end), bufferBytes_(bufferBytes) {}

    // The next row; false at the run's end or on a failure (with *error set).
    bool next(QString *error) {
        if (left_ == 0) {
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
        --left_;
        return true;
    }
    const std::string &key() const { return key_; }
    const RowPair &pair() const { return pair_; }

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
};

bool before(const RunReader &a, const RunReader &b) {
    const int c = a.key().compare(b.key());
    return c != 0 ? c < 0 : a.pair() < b.pair();
}

} // namespace

bool SortedRuns::merge(ScratchFile *order, QString *error) {
    if (!file_.flush(error) || !order->open(error))
        return false;
    // Some tens of megabytes of buffers at most, shared by the runs.
    const std::size_t bufferBytes =
        std::clamp<std::size_t>((std::size_t(32) << 20) / std::max<std::size_t>(1, runs_.size()), 64 << 10, 1 << 20);
    std::vector<std::unique_ptr<RunReader>> readers;
    readers.reserve(runs_.size());
    for (const auto &[begin, end] : runs_)
        readers.push_back(std::make_unique<RunReader>(file_, begin, end, bufferBytes));
    // A heap of the runs by their current row, the least on top.
    std::vector<RunReader *> heap;
    const auto later = [](const RunReader *a, const RunReader *b) { return before(*b, *a); };
    for (auto &r : readers) {
        error->clear();
        if (r->next(error))
            heap.push_back(r.get());
        else if (!error->isEmpty())
            return false;
    }
    std::make_heap(heap.begin(), heap.end(), later);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        RunReader *least = heap.back();
        if (!order->append(&least->pair(), sizeof(RowPair), error))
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
    return order->flush(error);
}

} // namespace listingruns
