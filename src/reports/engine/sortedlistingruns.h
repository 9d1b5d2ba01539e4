#pragma once

#include <QString>
#include <QTemporaryFile>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The order of a listing too long to sort in memory at once: it is sorted a run of rows at a time, the runs
// are kept in a temporary file, each group of rows with the order bytes of its keys, and merged into the
// listing's order, which is kept in a temporary file of its own and read a run of rows at a time. Memory
// then stays that of one run and a buffer per run, however long the listing.
namespace listingruns {

// A listed row: its line's rowid and its header's.
struct RowPair {
    std::int64_t line;
    std::int64_t head;
    friend bool operator<(const RowPair &a, const RowPair &b) {
        return a.line != b.line ? a.line < b.line : a.head < b.head;
    }
    friend bool operator==(const RowPair &a, const RowPair &b) = default;
};

// A temporary file written through a buffer and read back at any place, from any thread. It has no name in
// the folder where the system allows it, and goes with the object.
class ScratchFile {
public:
    // False with the reason when no temporary file can be made.
    bool open(QString *error);
    bool append(const void *data, std::size_t bytes, QString *error);
    // Writes out what the buffer holds: before reading.
    bool flush(QString *error);
    // Bytes appended so far.
    std::int64_t size() const { return size_; }
    bool readAt(std::int64_t at, void *to, std::size_t bytes, QString *error) const;

private:
    std::unique_ptr<QTemporaryFile> file_;
    std::string buffer_;
    std::int64_t size_ = 0;
    mutable std::mutex mutex_;
};

// Sorted runs side by side in one temporary file. A run is a list of groups in order, a group the rows of
// equal keys: the keys' order bytes, the number of rows, then their pairs in order.
class SortedRuns {
public:
    bool addGroup(std::string_view keyBytes, const std::vector<RowPair> &rows, QString *error);
    // Ends the run the groups since the last end make.
    void endRun();
    std::size_t runCount() const { return runs_.size(); }
    std::uint64_t rowCount() const { return rows_; }
    // Merges the runs into order (the pairs one after another), by their keys' bytes, then by the pair.
    bool merge(ScratchFile *order, QString *error);

private:
    ScratchFile file_;
    bool opened_ = false;
    std::int64_t runStart_ = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> runs_; // each run's first byte and end
    std::uint64_t rows_ = 0;
};

} // namespace listingruns
