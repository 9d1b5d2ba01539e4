/*
 * Gives back a stretch of the sorted listing by position, as rowid pairs or as whole carried rows.
 * Pairs come from memory when the order holds no files, else from a file of fixed-size records.
 * Carried rows take two steps: their places are read first, then the bytes those places name,
 * fetched in file order and put back in listing order. The byte reads go through a small set of
 * cached windows shared under a mutex.
 */
#include "reports/engine/sortedlistingparts.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The listing's order once sorted: its pairs read back, and the carried values of a stretch of it read from
// the file of the runs.
namespace sortedlisting {

using listingruns::CarriedAt;
using listingruns::RowPair;

bool ListingOrder::read(std::size_t from, std::size_t to, std::vector<RowPair> *out, QString *error) const {
    out->resize(to - from);
    if (!files_) {
        for (std::size_t i = from; i < to; ++i)
            (*out)[i - from] = held_[i];
        return true;
    }
    return files_->pairs.readAt(std::int64_t(from * sizeof(RowPair)), out->data(), out->size() * sizeof(RowPair),
                                error);
}

// Needs an order made with files: unlike read, it has no branch for pairs held in memory.
bool ListingOrder::readCarried(std::size_t from, std::size_t to, RowBlock *block, QString *error) const {
    const std::size_t n = to - from;
    std::vector<CarriedAt> places(n);
    if (!files_->places.readAt(std::int64_t(from * sizeof(CarriedAt)), places.data(), n * sizeof(CarriedAt), error))
        return false;
    std::vector<std::uint32_t> byPlace(n);
    for (std::size_t i = 0; i < n; ++i)
        byPlace[i] = std::uint32_t(i);
    // Only the indices are sorted; places stays in listing order for the final loop.
    std::sort(byPlace.begin(), byPlace.end(),
              [&places](std::uint32_t a, std::uint32_t b) { return places[a].at < places[b].at; });
    // Rows whose values lie close together are read at once, with what lies between them.
    constexpr std::int64_t kGap = 64 << 10;
    std::string bytes;
    std::vector<std::size_t> inBytes(n);
    for (std::size_t i = 0; i < n;) {
        const std::int64_t begin = places[byPlace[i]].at;
        std::int64_t end = begin + places[byPlace[i]].size;
        std::size_t j = i + 1;
        // With rows of 100 bytes at 0, 50000 and 200000, the first two share one read of 0 to
        // 50100, as 50000 is within 100 + 65536; the third starts another.
        while (j < n && places[byPlace[j]].at <= end + kGap) {
            end = std::max(end, places[byPlace[j]].at + places[byPlace[j]].size);
            ++j;
        }
        const std::size_t base = bytes.size();
        bytes.resize(base + std::size_t(end - begin));
        if (!readValues(begin, end, bytes.data() + base, error))
            return false;
        for (std::size_t k = i; k < j; ++k)
            inBytes[byPlace[k]] = base + std::size_t(places[byPlace[k]].at - begin);
        i = j;
    }
    block->reset(carriedColumns_, int(n));
    // The view is taken after the last resize, which could have moved the buffer.
    const std::string_view all(bytes);
    for (std::size_t i = 0; i < n; ++i) {
        if (!block->appendEncoded(all.substr(inBytes[i], std::size_t(places[i].size)))) {
            *error = QStringLiteral("a carried row does not read back whole");
            return false;
        }
    }
    return true;
}

bool ListingOrder::readValues(std::int64_t begin, std::int64_t end, char *to, QString *error) const {
    constexpr std::size_t kWindows = 16;
    constexpr std::int64_t kWindowBytes = 256 << 10;
    std::lock_guard<std::mutex> lock(windows_->mutex);
    std::vector<Window> &windows = windows_->list;
    if (windows.empty())
        windows.resize(kWindows);
    Window *w = nullptr;
    for (Window &x : windows) {
        // A window serves only a range lying wholly inside it.
        if (x.at >= 0 && begin >= x.at && end <= x.at + std::int64_t(x.bytes.size())) {
            w = &x;
            break;
        }
    }
    if (!w) {
        w = &*std::min_element(windows.begin(), windows.end(),
                               [](const Window &a, const Window &b) { return a.used < b.used; });
        // A request for 100 bytes fills 256 KB from begin, or up to the file's end, so that
        // following rows need no read.
        const std::int64_t size = std::min(std::max(end - begin, kWindowBytes), files_->values->size() - begin);
        // Unmarked until the read succeeds, so a failed one leaves no window that matches.
        w->at = -1;
        w->bytes.resize(std::size_t(std::max(size, end - begin)));
        if (!files_->values->readAt(begin, w->bytes.data(), w->bytes.size(), error))
            return false;
        w->at = begin;
    }
    w->used = ++windows_->used;
    // Copied under the lock, since another call may refill this window.
    std::memcpy(to, w->bytes.data() + (begin - w->at), std::size_t(end - begin));
    return true;
}

} // namespace sortedlisting
