/*
 * Reduces the sort-key values of a listing's rows to small ids and works out how those values
 * order. Rows queue up through add() and repeat(); flush() resolves a batch into one id per row,
 * storing each new value in arena_ and finding it again through the open-addressed table slots_.
 * ranks() then sorts the distinct values rather than the rows, so flush() has to run before it or
 * the last rows' values are absent. AppendOrderBytes() expresses the same order as plain bytes, so
 * a change to the ordering here has to be made in both.
 */
#include "reports/engine/keydictionary.h"

#include <QSqlQuery>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>

namespace listingkeys {

TextEncoding textEncodingOf(const QSqlDatabase &db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("pragma encoding")) || !q.next())
        return TextEncoding::Utf8;
    const QString e = q.value(0).toString();
    if (e.compare(QLatin1String("UTF-16le"), Qt::CaseInsensitive) == 0)
        return TextEncoding::Utf16Le;
    if (e.compare(QLatin1String("UTF-16be"), Qt::CaseInsensitive) == 0)
        return TextEncoding::Utf16Be;
    return TextEncoding::Utf8;
}

namespace {

// Integer and Real share a class, so 2 and 2.0 are ordered by value and not by storage kind.
int classOf(Kind k) {
    switch (k) {
    case Null:
        return 0;
    case Integer:
    case Real:
        return 1;
    case Text:
        return 2;
    case Blob:
    case Repeat:
        break;
    }
    return 3;
}

template <class T> int threeWay(const T &a, const T &b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

namespace {

// Most significant byte first, so that comparing the bytes compares the numbers: 258 in two bytes
// gives 1, 2.
void appendBigEndian(std::uint64_t v, int bytes, std::string *out) {
    for (int i = bytes - 1; i >= 0; --i)
        out->push_back(char(std::uint8_t(v >> (8 * i))));
}

// A number as the greatest double not above it, then what an integer exceeds that double by (below 2^11
// for any 64-bit integer): an integer and a real of one value give the same bytes, and every two values
// compare exactly, as compare() does.
void appendNumber(const Cell &v, std::string *out) {
    double d = 0;
    std::uint64_t over = 0;
    if (v.kind == Integer) {
        const long double exact = (long double)v.number;
        d = double(v.number);
        // Conversion to double rounds to nearest and may land above the integer; stepping down
        // keeps the excess non-negative. 2^63-1 rounds up to 2^63, steps down to 2^63-1024 and
        // leaves 1023; 2^53+1 rounds down to 2^53 and leaves 1.
        if ((long double)d > exact)
            d = std::nextafter(d, -HUGE_VAL);
        over = std::uint64_t(exact - (long double)d);
    } else {
        std::memcpy(&d, &v.number, sizeof d);
    }
    if (d == 0)
        d = 0; // -0.0 is 0
    // For example 1.0 (0x3FF0000000000000) becomes 0xBFF0000000000000 and -1.0
    // (0xBFF0000000000000) becomes 0x400FFFFFFFFFFFFF, so -1.0 comes first as unsigned bytes.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof d);
    // Negative doubles order by their bits reversed, the rest above them.
    bits = (bits >> 63) ? ~bits : bits | (std::uint64_t(1) << 63);
    appendBigEndian(bits, 8, out);
    appendBigEndian(over, 2, out);
}

// Bytes ending in 0 0, a 0 within them written 0 255: a prefix comes first.
void appendBytes(std::string_view bytes, std::string *out) {
    // "a" gives 61 00 00 and "a" followed by a zero byte gives 61 00 FF 00 00: the end mark 00 00
    // is below 00 FF, so the shorter value still comes first.
    for (char c : bytes) {
        out->push_back(c);
        if (c == 0)
            out->push_back(char(0xff));
    }
    out->push_back(0);
    out->push_back(0);
}

} // namespace

void AppendOrderBytes(const Cell &value, TextEncoding encoding, std::string *out) {
    // The class byte leads, so values of different classes are settled before their contents
    // matter. Numbers need no end mark, as they always take ten more bytes.
    out->push_back(char(classOf(value.kind)));
    switch (value.kind) {
    case Null:
    case Repeat:
        return;
    case Integer:
    case Real:
        appendNumber(value, out);
        return;
    case Blob:
        appendBytes(value.bytes, out);
        return;
    case Text:
        break;
    }
    if (encoding == TextEncoding::Utf8) {
        appendBytes(value.bytes, out);
        return;
    }
    // The file keeps the text as UTF-16 in its byte order, and compares those bytes.
    const QString text = QString::fromUtf8(value.bytes.data(), qsizetype(value.bytes.size()));
    std::string units;
    units.reserve(std::size_t(text.size()) * 2);
    for (QChar c : text) {
        // "A" (U+0041) is written 41 00 for little-endian and 00 41 for big-endian; appendBytes()
        // then escapes the zero byte.
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xff);
        units.push_back(encoding == TextEncoding::Utf16Le ? low : high);
        units.push_back(encoding == TextEncoding::Utf16Le ? high : low);
    }
    appendBytes(units, out);
}

void KeyDictionary::add(const CopiedLine &scan, int c) {
    const Cell cell = Cell::of(scan, c);
    // The offset is taken before the bytes are appended, and is kept instead of a view because
    // pendingBytes_ may move as it grows.
    pending_.push_back({cell.kind, cell.number, std::uint32_t(pendingBytes_.size()), std::uint32_t(cell.bytes.size())});
    pendingBytes_.append(cell.bytes);
    if (pending_.size() == kBatch)
        flush();
}

// Takes its id from the row before it, so ids_ must already hold one when the batch is resolved:
// the first row has to come through add().
void KeyDictionary::repeat() {
    pending_.push_back({Repeat, 0, 0, 0});
    if (pending_.size() == kBatch)
        flush();
}

void KeyDictionary::flush() {
    const std::size_t n = pending_.size();
    cells_.resize(n);
    hashes_.resize(n);
    // Views into pendingBytes_ can be made now, since it doesn't grow again until this batch is
    // done.
    for (std::size_t i = 0; i < n; ++i) {
        const Pending &p = pending_[i];
        Cell &cell = cells_[i];
        cell.kind = p.kind;
        cell.number = p.number;
        cell.bytes = std::string_view(pendingBytes_).substr(p.offset, p.size);
    }
    // Ask for every slot first, then for the value a slot names, so the waits overlap.
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (cells_[i].kind == Repeat)
            continue;
        hashes_[i] = hashOf(cells_[i]);
        __builtin_prefetch(&slots_[std::size_t(hashes_[i]) & mask]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (cells_[i].kind == Repeat)
            continue;
        // Looks at the first slot only and merely as a hint: a value further along the probe is
        // still found by intern(), just without the head start.
        const std::uint64_t slot = slots_[std::size_t(hashes_[i]) & mask];
        if (slot != 0 && (slot >> 32) == (hashes_[i] >> 32))
            __builtin_prefetch(arena_.data() + at_[std::uint32_t(slot) - 1]);
    }
    // Must go in row order, as a row may take the id just pushed. The rows "A", Repeat, "A", "B"
    // in a new dictionary give 0, 0, 0, 1; the third differs in kind from the Repeat before it, so
    // intern() matches it through last_.
    for (std::size_t i = 0; i < n; ++i) {
        const Cell &cell = cells_[i];
        if (cell.kind == Repeat ||
            (i > 0 && cell.kind == cells_[i - 1].kind && cell.payload() == cells_[i - 1].payload()))
            ids_.push_back(ids_.back());
        else
            ids_.push_back(intern(cell, hashes_[i]));
    }
    // From here the views in cells_ are stale until the next flush() rebuilds them.
    pending_.clear();
    pendingBytes_.clear();
}

// Returns the id of an equal value or stores the cell under the next id. Equality is of kind and
// payload, so 2 and 2.0 get separate ids and only meet as one rank. The at_.empty() test is needed
// because last_ starts at 0 before any value has that id.
std::uint32_t KeyDictionary::intern(const Cell &cell, std::uint64_t hash) {
    if (!at_.empty() && same(last_, cell))
        return last_;
    const std::uint64_t tag = hash >> 32;
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = std::size_t(hash) & mask;
    // The probe ends because the table is kept at most half full, so a free slot exists. Equal
    // tags don't prove equal values, hence same().
    while (slots_[at] != 0) {
        if ((slots_[at] >> 32) == tag) {
            const std::uint32_t id = std::uint32_t(slots_[at]) - 1;
            if (same(id, cell))
                return last_ = id;
        }
        at = (at + 1) & mask;
    }
    const std::string_view payload = cell.payload();
    const std::uint32_t size = std::uint32_t(payload.size());
    last_ = std::uint32_t(at_.size());
    // The start has to be recorded before arena_ grows. The text "ab" then takes 1 + 4 + 2 = 7
    // bytes.
    at_.push_back(std::uint32_t(arena_.size()));
    arena_.push_back(char(cell.kind));
    arena_.append(reinterpret_cast<const char *>(&size), sizeof size);
    arena_.append(payload);
    slots_[at] = (tag << 32) | (std::uint64_t(last_) + 1);
    // Done after the new value is in at_, from which grow() rebuilds the table. The 513th value
    // takes 1024 slots to 2048.
    if (at_.size() * 2 > slots_.size())
        grow();
    return last_;
}

// Hashes are worked out again from arena_ because a slot keeps only the upper half. The values are
// already distinct, so a free slot is enough and no comparison is made; ids don't change. Doubling
// keeps the size a power of two, which the mask relies on.
void KeyDictionary::grow() {
    std::vector<std::uint64_t> table(slots_.size() * 2, 0);
    const std::size_t mask = table.size() - 1;
    for (std::uint32_t id = 0; id < at_.size(); ++id) {
        const std::uint64_t hash = hashOf(cellAt(id));
        std::size_t at = std::size_t(hash) & mask;
        while (table[at] != 0)
            at = (at + 1) & mask;
        table[at] = ((hash >> 32) << 32) | (std::uint64_t(id) + 1);
    }
    slots_.swap(table);
}

int KeyDictionary::compare(const Cell &a, const Cell &b) {
    const int ca = classOf(a.kind), cb = classOf(b.kind);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    if (a.kind == Null)
        return 0;
    if (!a.hasBytes()) {
        // An integer against a real compares exactly: a long double holds every 64-bit integer.
        if (a.kind == Integer && b.kind == Integer)
            return threeWay(a.number, b.number);
        auto numberOf = [](const Cell &v) {
            if (v.kind == Integer)
                return (long double)v.number;
            double d;
            std::memcpy(&d, &v.number, sizeof d);
            return (long double)d;
        };
        return threeWay(numberOf(a), numberOf(b));
    }
    // The common length decides first, then the shorter value goes first: "ab" before "abc".
    const int m = std::memcmp(a.bytes.data(), b.bytes.data(), std::min(a.bytes.size(), b.bytes.size()));
    if (m != 0)
        return m < 0 ? -1 : 1;
    return threeWay(a.bytes.size(), b.bytes.size());
}

// Ranks can shift when values are added, so an earlier result doesn't hold after another flush(),
// while ids do. Each call on one dictionary must pass the same encoding: byOrder_ and units_ carry
// over, and only values new since the last call are converted.
std::vector<std::uint32_t> KeyDictionary::ranks(TextEncoding encoding, std::uint32_t *distinct) {
    const std::size_t ranked = byOrder_.size(), n = at_.size();
    std::vector<Cell> cells;
    cells.reserve(n);
    for (std::uint32_t id = 0; id < n; ++id)
        cells.push_back(cellAt(id));
    // The pass reads texts as UTF-8; a file that keeps them in UTF-16 orders them by the bytes of their
    // UTF-16 form, which puts them otherwise (a little-endian code unit compares by its low byte first).
    if (encoding != TextEncoding::Utf8) {
        units_.resize(n);
        for (std::size_t i = ranked; i < n; ++i) {
            if (cells[i].kind != Text)
                continue;
            const QString text = QString::fromUtf8(cells[i].bytes.data(), qsizetype(cells[i].bytes.size()));
            std::u16string &u = units_[i];
            u.assign(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
            // With the bytes swapped, comparing units as numbers compares the low byte first: "A"
            // (U+0041) becomes 0x4100 and U+0100 becomes 0x0001, so U+0100 comes before "A".
            if (encoding == TextEncoding::Utf16Le) {
                for (char16_t &c : u)
                    c = char16_t((c << 8) | (c >> 8));
            }
        }
    }
    const auto order = [&](std::uint32_t a, std::uint32_t b) {
        if (!units_.empty() && cells[a].kind == Text && cells[b].kind == Text)
            return threeWay(units_[a], units_[b]);
        return compare(cells[a], cells[b]);
    };
    const auto before = [&](std::uint32_t a, std::uint32_t b) { return order(a, b) < 0; };
    byOrder_.resize(n);
    for (std::size_t i = ranked; i < n; ++i)
        byOrder_[i] = std::uint32_t(i);
    // The merge needs both parts sorted by the same rule, so the new tail is sorted first.
    std::sort(byOrder_.begin() + std::ptrdiff_t(ranked), byOrder_.end(), before);
    std::inplace_merge(byOrder_.begin(), byOrder_.begin() + std::ptrdiff_t(ranked), byOrder_.end(), before);
    std::vector<std::uint32_t> rank(n, 0);
    std::uint32_t r = 0;
    // Ids 0 to 3 holding 2, "a", 2.0 and NULL get ranks 1, 2, 1 and 0, with *distinct 3.
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && order(byOrder_[i - 1], byOrder_[i]) < 0)
            ++r;
        rank[byOrder_[i]] = r;
    }
    *distinct = n == 0 ? 0 : r + 1;
    return rank;
}

} // namespace listingkeys
