#pragma once

#include "core/lang.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The order of a listing too long to sort in memory at once: it is sorted a run of rows at a time, the runs
// are kept in a temporary file, each group of rows with the order bytes of its keys, and merged into the
// listing's order, which is kept in a temporary file of its own and read a run of rows at a time. Memory
// then stays that of one run and a buffer per run, however long the listing. A listing that carries what
// its rows print takes their values through the runs too: its print then reads them one after another,
// not from the database out of the file's order.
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
// the folder where the system allows it, and goes with the object. A file kept in memory holds a listing
// of one run, which needs no file on disk. Its failures name the reason in the language it was made for.
class ScratchFile {
public:
    explicit ScratchFile(ScreenLanguage language, bool inMemory = false) : language_(language), inMemory_(inMemory) {}
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;
    // False with the reason when no temporary file can be made.
    bool open(QString *error);
    bool append(const void *data, std::size_t bytes, QString *error);
    // Writes out what the buffer holds: before reading.
    bool flush(QString *error);
    // Bytes appended so far.
    std::int64_t size() const { return size_; }
    bool readAt(std::int64_t at, void *to, std::size_t bytes, QString *error) const;

private:
    // Why the file failed, from the system's error and what its folder is now.
    QString failure(int err) const;

    ScreenLanguage language_;
    bool inMemory_;
    QString folder_;
    int fd_ = -1;
    std::string buffer_;
    std::int64_t size_ = 0;
    std::int64_t written_ = 0;
};

// A listed row's carried values (RowBlock::encodeLine's bytes), by the row's place in its run.
using CarriedRows = std::vector<std::string_view>;

// Where a listed row's carried values lie in the file of the sorted runs.
struct CarriedAt {
    std::int64_t at;
    std::int64_t size;
};

// The listing's order as the merge leaves it: the pairs one after another and, for a listing that carries
// its rows, where each row's values lie in the file of the runs, which the order keeps: the values are not
// written a second time in the listing's order. A row's values are read from its run, and the rows of a
// stretch of the order come from a stretch of each run.
struct OrderFiles {
    explicit OrderFiles(ScreenLanguage language, bool carried, bool inMemory = false)
        : pairs(language, inMemory), places(language, inMemory), carried(carried) {}
    ScratchFile pairs, places;
    std::unique_ptr<ScratchFile> values; // the runs' file, once merged
    bool carried;
    bool open(QString *error) { return pairs.open(error) && (!carried || places.open(error)); }
    bool add(const RowPair &pair, const CarriedAt &carried, QString *error);
    // Ends the order: the buffers written out.
    bool finish(QString *error);
};

// Sorted runs side by side in one temporary file. A run is a list of groups in order, a group the rows of
// equal keys: the keys' order bytes, the number of rows, then their pairs in order.
class SortedRuns {
public:
    explicit SortedRuns(ScreenLanguage language, bool inMemory = false)
        : file_(std::make_unique<ScratchFile>(language, inMemory)) {}
    // rows in order with, for a listing that carries its rows, each one's values (else carried is empty).
    bool addGroup(std::string_view keyBytes, const std::vector<RowPair> &rows, const CarriedRows &carried,
                  QString *error);
    // Ends the run the groups since the last end make.
    void endRun();
    std::size_t runCount() const { return runs_.size(); }
    std::uint64_t rowCount() const { return rows_; }
    // Merges the runs into order, by their keys' bytes, then by the pair; a listing that carries its rows'
    // values hands its file over to the order, which reads them from it.
    bool merge(OrderFiles *order, QString *error);

private:
    std::unique_ptr<ScratchFile> file_;
    bool opened_ = false;
    bool carried_ = false;
    std::int64_t runStart_ = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> runs_; // each run's first byte and end
    std::uint64_t rows_ = 0;
};

} // namespace listingruns
