#include "reports/engine/sortedlisting.h"

#include "reports/engine/sortedlistingparts.h"

#include "core/readahead.h"
#include "core/rowscan.h"

#include <QString>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

// The pass that reads a listing's rows: each line's keys, pair and carried values taken while the pass runs,
// a full run sorted and written away, and the runs merged into the listing's order at the end.
namespace sortedlisting {

QString scratchFailureText(ScreenLanguage language, const QString &reason) {
    return tri(language, QStringLiteral("(แฟ้มชั่วคราวของรายงาน) "), QStringLiteral("(the report's temporary file) "),
               QStringLiteral("(ໄຟລ໌ຊົ່ວຄາວຂອງລາຍງານ) ")) +
           reason;
}

} // namespace sortedlisting

namespace {

using namespace listingkeys;
using namespace sortedlisting;
using listingruns::OrderFiles;
using listingruns::RowPair;
using listingruns::SortedRuns;

constexpr int kMaxKeys = 4; // four ranks of 32 bits fill the packed key

// The rows of a pass, sorted in memory when they fit one run; a longer pass is sorted in runs kept in a
// temporary file and merged. A listing that carries its rows' values always goes through runs: one run of
// them is kept in memory.
class RunSorter {
public:
    RunSorter(const SortedListingPlan &plan, TextEncoding encoding)
        : plan_(plan), encoding_(encoding), rowsPerRun_(std::size_t(std::max(1, plan.rowsPerRun))),
          carried_(plan.carriedFrom >= 0), dictionaries_(std::size_t(plan.keyCount)), runs_(plan.language) {}

    bool add(const CopiedLine &line, QString *error) {
        // A full run is sorted away once a line more comes: a listing of one run stays in memory.
        if ((pairs_.size() >= rowsPerRun_ || (carried_ && values_.size() + pairs_.size() * kRowRoom >= kRunBytes)) &&
            !spill(&runs_, error))
            return false;
        const RowPair pair{line.int64(0), line.int64(1)};
        const bool sameHeader = !pairs_.empty() && pairs_.back().head == pair.head;
        pairs_.push_back(pair);
        for (std::size_t c = 0; c < dictionaries_.size(); ++c) {
            if (sameHeader && plan_.headerKeys.value(qsizetype(c)))
                dictionaries_[c].repeat();
            else
                dictionaries_[c].add(line, 2 + int(c));
        }
        if (carried_) {
            carriedColumns_ = line.columnCount() - plan_.carriedFrom;
            const std::size_t bytes = line.encodedSize(plan_.carriedFrom);
            char *to = values_.addRow(bytes, kRunBytes + (kRunBytes >> 3));
            line.encodeTo(plan_.carriedFrom, to);
        }
        return true;
    }

    // The listing's order, once every row is added.
    bool finish(std::optional<ListingOrder> *order, QString *error) {
        if (runs_.runCount() == 0 && !carried_) {
            std::vector<std::vector<std::uint32_t>> ranks;
            std::vector<int> shift;
            const int bits = rankKeys(dictionaries_, encoding_, &ranks, &shift);
            sortPairs(pairs_, dictionaries_, ranks, shift, bits);
            order->emplace(std::move(pairs_));
            return true;
        }
        if (runs_.runCount() == 0) {
            SortedRuns inMemory(plan_.language, true);
            if (!spill(&inMemory, error))
                return false;
            pairs_.clear();
            values_.release();
            return merge(inMemory, true, order, error);
        }
        if (!pairs_.empty() && !spill(&runs_, error))
            return false;
        pairs_.clear();
        values_.release();
        return merge(runs_, false, order, error);
    }

private:
    // A run's carried values in memory at most: a few tens of megabytes, whatever the listing's length.
    static constexpr std::size_t kRunBytes = std::size_t(32) << 20;
    // What a row of a run takes besides its values while the run is sorted: its pair, its place among the
    // values, its keys' ids and its sort key twice over. A run of short rows holds more of them.
    static constexpr std::size_t kRowRoom = 64;

    bool merge(SortedRuns &runs, bool inMemory, std::optional<ListingOrder> *order, QString *error) {
        auto files = std::make_unique<OrderFiles>(plan_.language, carried_, inMemory);
        if (!runs.merge(files.get(), error))
            return false;
        order->emplace(std::move(files), std::size_t(runs.rowCount()), carriedColumns_);
        return true;
    }

    // Sorts the run the rows since the last one make, into runs.
    bool spill(SortedRuns *runs, QString *error) {
        std::vector<std::vector<std::uint32_t>> ranks;
        std::vector<int> shift;
        const int bits = rankKeys(dictionaries_, encoding_, &ranks, &shift);
        const CarriedValues *carried = carried_ ? &values_ : nullptr;
        const bool written = writeRun(pairs_, carried, dictionaries_, ranks, shift, bits, encoding_, runs, error);
        pairs_.restart();
        values_.restart();
        for (KeyDictionary &d : dictionaries_) {
            if (d.valueCount() <= kKeptValues && d.valueBytes() <= kKeptBytes)
                d.nextRun();
            else
                d = KeyDictionary();
        }
        return written;
    }

    // A key's values kept from one run to the next at most: a shop's product names are a few megabytes, a
    // key of nearly a value a line (a bill's number) starts afresh each run, as its memory would grow with
    // the listing.
    static constexpr std::size_t kKeptValues = std::size_t(1) << 17;
    static constexpr std::size_t kKeptBytes = std::size_t(16) << 20;

    const SortedListingPlan &plan_;
    const TextEncoding encoding_;
    const std::size_t rowsPerRun_;
    const bool carried_;
    int carriedColumns_ = 0;
    GrowingColumn<RowPair> pairs_;
    CarriedValues values_;
    std::vector<KeyDictionary> dictionaries_;
    SortedRuns runs_;
};

} // namespace

SortedListingBuild BuildSortedListing(const SortedListingPlan &plan) {
    SortedListingBuild b;
    if (plan.keyCount < 0 || plan.keyCount > kMaxKeys) {
        b.error = QStringLiteral("a listing sorts by at most %1 keys").arg(kMaxKeys);
        return b;
    }
    RunSorter sorter(plan, textEncodingOf(plan.db));
    QString scratchError;
    {
        // SQLite steps the pass on a thread of its own while the keys and totals are taken here.
        RowScan scan(plan.db, plan.scanSql, plan.scanBinds);
        ReadAheadPass pass;
        pass.beforeFirstLine = plan.beforeFirstLine;
        pass.linesPerBlock = plan.linesPerBlock;
        // The carried values go on as a whole: the blocks keep them as the bytes the runs hold.
        pass.encodedFrom = plan.carriedFrom;
        pass.perLine = [&](const CopiedLine &line, QString *error) {
            if (plan.addToTotals && !plan.addToTotals(line, error))
                return false;
            if (sorter.add(line, &scratchError))
                return true;
            *error = scratchFailureText(plan.language, scratchError);
            return false;
        };
        const ReadAheadResult read = ReadAhead(scan, pass);
        if (!read.ok) {
            b.error = read.error;
            b.sqlError = read.sqlError;
            return b;
        }
    }
    std::optional<ListingOrder> order;
    if (!sorter.finish(&order, &scratchError)) {
        b.error = scratchFailureText(plan.language, scratchError);
        return b;
    }
    b.listing = MakeSortedListing(plan, std::move(*order));
    b.ok = true;
    return b;
}
