#include "reports/engine/sortedlistingparts.h"

#include "core/radixsort.h"

#include <algorithm>
#include <string>
#include <vector>

// The ranking of a listing's sort keys: each row's ranks packed into one number and sorted by it, for the rows
// held in memory or a run's rows written to the runs' file a group of equal keys at a time.
namespace sortedlisting {

using namespace listingkeys;
using listingruns::CarriedRows;
using listingruns::RowPair;
using listingruns::SortedRuns;

namespace {

using Key = unsigned __int128;

int bitWidth(std::uint32_t distinct) {
    int bits = 0;
    while (distinct > 1 && (std::uint64_t(1) << bits) < distinct)
        ++bits;
    return bits;
}

template <class T> using Buffer = UnsetBuffer<T>;

// A row's packed ranks beside its place, for ranks too wide to share 64 bits with the place.
struct Narrow {
    std::uint64_t key;
    std::uint32_t row;
    void orIn(Key v) { key |= std::uint64_t(v); }
    std::uint64_t bitsAt(int shift) const { return key >> shift; }
    bool sameKey(const Narrow &o) const { return key == o.key; }
};
struct Wide {
    std::uint64_t low, high;
    std::uint32_t row;
    void orIn(Key v) {
        low |= std::uint64_t(v);
        high |= std::uint64_t(v >> 64);
    }
    std::uint64_t bitsAt(int shift) const {
        if (shift >= 64)
            return high >> (shift - 64);
        return shift == 0 ? low : (low >> shift) | (high << (64 - shift));
    }
    bool sameKey(const Wide &o) const { return low == o.low && high == o.high; }
};

// Puts the pairs from .. end - 1 (rows of equal ranks) in rowid order. The pass mostly gives them so already:
// then nothing is moved.
void sortRun(GrowingColumn<RowPair> &pairs, std::size_t from, std::size_t end, std::vector<RowPair> &run) {
    std::size_t i = from + 1;
    while (i < end && !(pairs[i] < pairs[i - 1]))
        ++i;
    if (i >= end)
        return;
    run.clear();
    run.reserve(end - from);
    for (std::size_t j = from; j < end; ++j)
        run.push_back(pairs[j]);
    std::sort(run.begin(), run.end());
    for (std::size_t j = from; j < end; ++j)
        pairs[j] = run[j - from];
}

// Puts the pairs in the order of the sorted items, each of which names its pair's place by rowOf: in place,
// along the cycles of the order, so that no second column of pairs is written (a placed item is marked by
// setRow with its own place). Then the rows of equal ranks, side by side, go in rowid order among themselves.
template <class Item, class SameKey, class RowOf, class SetRow>
void orderInPlace(GrowingColumn<RowPair> &pairs, Buffer<Item> &items, SameKey same, RowOf rowOf, SetRow setRow) {
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (rowOf(items[i]) == i)
            continue;
        const RowPair first = pairs[i];
        for (std::size_t j = i;;) {
            const std::size_t from = rowOf(items[j]);
            setRow(items[j], j);
            if (from == i) {
                pairs[j] = first;
                break;
            }
            pairs[j] = pairs[from];
            j = from;
        }
    }
    std::vector<RowPair> run;
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        while (end < n && same(items[end], items[i]))
            ++end;
        if (end - i > 1)
            sortRun(pairs, i, end, run);
        i = end;
    }
}

// The n rows as items of their keys' ranks, sorted by them; afterColumn(c) runs once column c is taken in.
template <class Item, class AfterColumn>
Buffer<Item> rankSorted(std::size_t n, const std::vector<KeyDictionary> &dictionaries,
                        const std::vector<std::vector<std::uint32_t>> &ranks, const std::vector<int> &shift, int bits,
                        AfterColumn afterColumn) {
    Buffer<Item> items(n);
    for (std::size_t r = 0; r < n; ++r) {
        items[r] = Item{};
        items[r].row = std::uint32_t(r);
    }
    for (std::size_t c = 0; c < dictionaries.size(); ++c) {
        const GrowingColumn<std::uint32_t> &ids = dictionaries[c].ids();
        if (shift[c] < 128) {
            for (std::size_t r = 0; r < n; ++r)
                items[r].orIn(Key(ranks[c][ids[r]]) << shift[c]);
        }
        afterColumn(c);
    }
    RadixSort(items, 0, bits, [](const Item &item, int s) { return item.bitsAt(s); });
    return items;
}

template <class Item>
void sortApart(GrowingColumn<RowPair> &pairs, std::vector<KeyDictionary> &dictionaries,
               const std::vector<std::vector<std::uint32_t>> &ranks, const std::vector<int> &shift, int bits) {
    // A column's ids go as soon as they are taken in: the sort's peak is the items, not the items and the ids.
    Buffer<Item> items = rankSorted<Item>(pairs.size(), dictionaries, ranks, shift, bits,
                                          [&](std::size_t c) { dictionaries[c].dropIds(); });
    orderInPlace(
        pairs, items, [](const Item &a, const Item &b) { return a.sameKey(b); },
        [](const Item &item) { return std::size_t(item.row); },
        [](Item &item, std::size_t at) { item.row = std::uint32_t(at); });
}

} // namespace

void sortPairs(GrowingColumn<RowPair> &pairs, std::vector<KeyDictionary> &dictionaries,
               const std::vector<std::vector<std::uint32_t>> &ranks, const std::vector<int> &shift, int bits) {
    const std::size_t n = pairs.size();
    const int rowBits = bitWidth(std::uint32_t(n));
    if (bits + rowBits > 64) {
        if (bits <= 64)
            sortApart<Narrow>(pairs, dictionaries, ranks, shift, bits);
        else
            sortApart<Wide>(pairs, dictionaries, ranks, shift, bits);
        return;
    }
    if (bits == 0) {
        // No key, or one value of every key: the rows are one run.
        for (KeyDictionary &d : dictionaries)
            d.dropIds();
        std::vector<RowPair> run;
        sortRun(pairs, 0, n, run);
        return;
    }
    // Most listings: the ranks and the row's place packed into one number, so the sort moves 8 bytes a row.
    Buffer<std::uint64_t> packed(n);
    for (std::size_t r = 0; r < n; ++r)
        packed[r] = r;
    for (std::size_t c = 0; c < dictionaries.size(); ++c) {
        const GrowingColumn<std::uint32_t> &ids = dictionaries[c].ids();
        // A key of one value has no bits (and may stand at the very top, where no shift reaches).
        if (shift[c] + rowBits < 64) {
            for (std::size_t r = 0; r < n; ++r)
                packed[r] |= std::uint64_t(ranks[c][ids[r]]) << (shift[c] + rowBits);
        }
        dictionaries[c].dropIds();
    }
    // The places are in order already and the sort keeps the order of equal ranks: only the ranks are sorted.
    RadixSort(packed, rowBits, bits, [](std::uint64_t v, int s) { return v >> s; });
    const std::uint64_t rowMask = rowBits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << rowBits) - 1;
    orderInPlace(
        pairs, packed, [&](std::uint64_t a, std::uint64_t b) { return (a >> rowBits) == (b >> rowBits); },
        [&](std::uint64_t v) { return std::size_t(v & rowMask); },
        [&](std::uint64_t &v, std::size_t at) { v = (v & ~rowMask) | std::uint64_t(at); });
}

int rankKeys(std::vector<KeyDictionary> &dictionaries, TextEncoding encoding,
             std::vector<std::vector<std::uint32_t>> *ranks, std::vector<int> *shift) {
    const std::size_t k = dictionaries.size();
    ranks->assign(k, {});
    shift->assign(k, 0);
    int bits = 0;
    for (std::size_t c = k; c-- > 0;) {
        dictionaries[c].flush();
        std::uint32_t distinct = 0;
        (*ranks)[c] = dictionaries[c].ranks(encoding, &distinct);
        (*shift)[c] = bits;
        bits += bitWidth(distinct);
    }
    return bits;
}

namespace {

// writeRun with each row's ranks packed into an Item.
template <class Item>
bool writeRunOf(const GrowingColumn<RowPair> &pairs, const CarriedValues *carried,
                const std::vector<KeyDictionary> &dictionaries, const std::vector<std::vector<std::uint32_t>> &ranks,
                const std::vector<int> &shift, int bits, TextEncoding encoding, SortedRuns *runs, QString *error) {
    const std::size_t n = pairs.size();
    const Buffer<Item> items = rankSorted<Item>(n, dictionaries, ranks, shift, bits, [](std::size_t) {});
    std::string key;
    std::vector<RowPair> group;
    std::vector<std::uint32_t> places;
    CarriedRows values;
    const auto byPair = [&](std::uint32_t a, std::uint32_t b) { return pairs[a] < pairs[b]; };
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        while (end < n && items[end].sameKey(items[i]))
            ++end;
        key.clear();
        for (const KeyDictionary &d : dictionaries)
            d.appendOrderBytes(d.ids()[items[i].row], encoding, &key);
        places.clear();
        for (std::size_t j = i; j < end; ++j)
            places.push_back(items[j].row);
        if (!std::is_sorted(places.begin(), places.end(), byPair))
            std::sort(places.begin(), places.end(), byPair);
        group.clear();
        values.clear();
        for (const std::uint32_t place : places) {
            group.push_back(pairs[place]);
            if (carried)
                values.push_back(carried->of(place));
        }
        if (!runs->addGroup(key, group, values, error))
            return false;
        i = end;
    }
    runs->endRun();
    return true;
}

} // namespace

bool writeRun(const GrowingColumn<RowPair> &pairs, const CarriedValues *carried,
              const std::vector<KeyDictionary> &dictionaries, const std::vector<std::vector<std::uint32_t>> &ranks,
              const std::vector<int> &shift, int bits, TextEncoding encoding, SortedRuns *runs, QString *error) {
    return bits <= 64 ? writeRunOf<Narrow>(pairs, carried, dictionaries, ranks, shift, bits, encoding, runs, error)
                      : writeRunOf<Wide>(pairs, carried, dictionaries, ranks, shift, bits, encoding, runs, error);
}

} // namespace sortedlisting
