#pragma once

#include "reports/engine/keydictionary.h"
#include "reports/engine/sortedlisting.h"
#include "reports/engine/sortedlistingruns.h"

#include "core/growingcolumn.h"
#include "core/lang.h"
#include "core/rowblock.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The parts of a sorted listing its files share: the ranking of the sort keys and the writing of a run, the
// listing's order once sorted, and the listing that reads its rows back in that order.
namespace sortedlisting {

// The reason a temporary file of the listing failed, in the screen language.
QString scratchFailureText(ScreenLanguage language, const QString &reason);

// The listing's order: held in memory, or, for a listing sorted in runs or carrying its rows' values, in
// temporary files.
class ListingOrder {
public:
    explicit ListingOrder(GrowingColumn<listingruns::RowPair> held) : held_(std::move(held)), size_(held_.size()) {}
    ListingOrder(std::unique_ptr<listingruns::OrderFiles> files, std::size_t size, int carriedColumns)
        : files_(std::move(files)), size_(size), carriedColumns_(carriedColumns) {}
    std::size_t size() const { return size_; }
    bool carried() const { return files_ && files_->carried; }
    // The pairs from .. to - 1 into *out.
    bool read(std::size_t from, std::size_t to, std::vector<listingruns::RowPair> *out, QString *error) const;
    // The carried values of the rows from .. to - 1, one line of *block each. The rows of a stretch of the order
    // come from a stretch of each run: a read for each, in the file's order.
    bool readCarried(std::size_t from, std::size_t to, RowBlock *block, QString *error) const;

private:
    // Bytes begin .. end - 1 of the runs' file into to, through windows read ahead of them: a print reads a page
    // of rows at a time, a short stretch of each run, one page after another.
    bool readValues(std::int64_t begin, std::int64_t end, char *to, QString *error) const;
    struct Window {
        std::int64_t at = -1; // the file's place of its first byte; -1 for none
        std::string bytes;
        std::uint64_t used = 0;
    };
    struct Windows {
        std::mutex mutex;
        std::vector<Window> list;
        std::uint64_t used = 0;
    };
    std::unique_ptr<Windows> windows_ = std::make_unique<Windows>();

    GrowingColumn<listingruns::RowPair> held_;
    std::unique_ptr<listingruns::OrderFiles> files_;
    std::size_t size_;
    int carriedColumns_ = 0;
};

// The listing of the plan's rows in the given order, read back from the database a page at a time or, for a
// listing that carries its rows, from the order's files.
ReportListingPtr MakeSortedListing(const SortedListingPlan &plan, ListingOrder order);

// The values a run's rows carry, by their place in the pass: one buffer, and where each row's begin. The
// buffer is not cleared before it is written: a run's tens of megabytes set to zero first, for every run,
// cost a tenth of the sort.
struct CarriedValues {
    std::unique_ptr<char[]> room;
    std::size_t capacity = 0, used = 0;
    GrowingColumn<std::uint64_t> starts;
    std::size_t size() const { return used; }
    std::string_view of(std::size_t row) const {
        const std::uint64_t end = row + 1 < starts.size() ? starts[row + 1] : used;
        return std::string_view(room.get() + starts[row], end - starts[row]);
    }
    // The next row's values, written at what this returns.
    char *addRow(std::size_t bytes, std::size_t roomFirst) {
        if (used + bytes > capacity) {
            const std::size_t grown = std::max({used + bytes, capacity * 2, roomFirst});
            std::unique_ptr<char[]> more(new char[grown]); // left as it is: every byte used is written
            if (used > 0)
                std::memcpy(more.get(), room.get(), used);
            room = std::move(more);
            capacity = grown;
        }
        starts.push_back(used);
        char *at = room.get() + used;
        used += bytes;
        return at;
    }
    // Empty for the next run, keeping the room taken: touching new memory for every run costs more than
    // filling it.
    void restart() {
        used = 0;
        starts.restart();
    }
    void release() {
        room.reset();
        capacity = used = 0;
        starts.clear();
    }
};

// The ranks of every key's values (the dictionaries flushed), each key's place in the packed ranks, the last
// key lowest; returns the bits the ranks take.
int rankKeys(std::vector<listingkeys::KeyDictionary> &dictionaries, listingkeys::TextEncoding encoding,
             std::vector<std::vector<std::uint32_t>> *ranks, std::vector<int> *shift);

// Puts the rows in listing order: by each key's rank (the first key first), then by the line's and the
// header's rowid. The dictionaries' ids are used up.
void sortPairs(GrowingColumn<listingruns::RowPair> &pairs, std::vector<listingkeys::KeyDictionary> &dictionaries,
               const std::vector<std::vector<std::uint32_t>> &ranks, const std::vector<int> &shift, int bits);

// Sorts a run as sortPairs does and adds it to runs, a group of rows of equal keys at a time with the keys'
// order bytes (and the rows' carried values, when carried is given).
bool writeRun(const GrowingColumn<listingruns::RowPair> &pairs, const CarriedValues *carried,
              const std::vector<listingkeys::KeyDictionary> &dictionaries,
              const std::vector<std::vector<std::uint32_t>> &ranks, const std::vector<int> &shift, int bits,
              listingkeys::TextEncoding encoding, listingruns::SortedRuns *runs, QString *error);

} // namespace sortedlisting
