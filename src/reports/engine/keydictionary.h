#pragma once

#include "core/growingcolumn.h"
#include "core/rowblock.h"

#include <QSqlDatabase>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

// The sort keys of a sorted listing: each key's distinct values, the rows' values as ids and the values'
// order as SQLite's ORDER BY gives it.
namespace listingkeys {

// How the file keeps its texts (its "pragma encoding"), which is the order its binary collation gives them.
enum class TextEncoding { Utf8, Utf16Le, Utf16Be };
TextEncoding textEncodingOf(const QSqlDatabase &db);

// SQLite's storage classes in the order ORDER BY puts them; Repeat marks a row whose value is the previous row's.
enum Kind : std::uint8_t { Null, Integer, Real, Text, Blob, Repeat };

// One key value of the current row, as read.
struct Cell {
    Kind kind = Null;
    std::int64_t number = 0; // an integer, or a real's bits
    std::string_view bytes;  // a text's or a blob's

    template <class Line> static Cell of(const Line &scan, int c) {
        Cell v;
        switch (scan.type(c)) {
        case SQLITE_INTEGER:
            v.kind = Integer;
            v.number = scan.int64(c);
            break;
        case SQLITE_FLOAT: {
            v.kind = Real;
            const double d = scan.real(c);
            std::memcpy(&v.number, &d, sizeof d);
            break;
        }
        case SQLITE_TEXT:
            v.kind = Text;
            v.bytes = scan.utf8(c);
            break;
        case SQLITE_BLOB:
            v.kind = Blob;
            v.bytes = scan.utf8(c); // a blob's bytes come as they are
            break;
        default:
            break;
        }
        return v;
    }
    bool hasBytes() const { return kind == Text || kind == Blob; }
    std::string_view payload() const {
        return hasBytes() ? bytes : std::string_view(reinterpret_cast<const char *>(&number), sizeof number);
    }
};

// Appends bytes of the value that put it where ranks() does when compared byte by byte, a shorter run of
// bytes first where one begins the other: equal values give the same bytes, and no value's bytes begin
// another's, so the bytes of several keys side by side compare as the keys one after another.
void AppendOrderBytes(const Cell &value, TextEncoding encoding, std::string *out);

// The distinct values of one sort key, each row's value as an id, and the values' order. Over a million
// lines the lookups are bound by memory, not by work, and the database's read between two rows pushes
// the table out of the caches: so the rows' values are copied out a batch at a time and looked up
// together, the table's memory asked for ahead of the lookups. The same value comes in runs (the lines of
// one bill), so the previous row's value is tried before the table. Each value is kept in one place (its
// kind, size and bytes together) and each slot carries part of the hash, so a lookup touches the slot
// and, on a likely match, the one value.
class KeyDictionary {
public:
    // The current row's value of column c; its id comes with the batch.
    void add(const CopiedLine &scan, int c);
    // The previous row's value again.
    void repeat();
    // Looks up the values added since the last flush.
    void flush();
    // One id per row added, in order (after the last flush).
    const GrowingColumn<std::uint32_t> &ids() const { return ids_; }
    void dropIds() { ids_.clear(); }
    // Starts the ids of another run of rows, keeping the values and their order: the next run meets
    // mostly the same values (a shop's product names), and sorts only the ones it adds.
    void nextRun() { ids_.restart(); }
    // The values held: a key of nearly a value a row is not worth keeping from one run to the next.
    std::size_t valueCount() const { return at_.size(); }
    std::size_t valueBytes() const { return arena_.size(); }
    // The rank of each value by SQLite's ORDER BY (binary collation): NULL, then numbers by value, then
    // texts byte by byte in the file's text encoding (a prefix first), then blobs; equal values share a
    // rank. *distinct: the ranks used. The values ranked before keep their order: only the values added
    // since are sorted, and merged into it.
    std::vector<std::uint32_t> ranks(TextEncoding encoding, std::uint32_t *distinct);
    // Appends value id's order bytes (AppendOrderBytes).
    void appendOrderBytes(std::uint32_t id, TextEncoding encoding, std::string *out) const {
        AppendOrderBytes(cellAt(id), encoding, out);
    }

private:
    static constexpr std::size_t kHead = 1 + sizeof(std::uint32_t); // kind, then the payload's size

    Cell cellAt(std::uint32_t id) const {
        const char *p = arena_.data() + at_[id];
        Cell v;
        v.kind = Kind(std::uint8_t(p[0]));
        std::uint32_t size = 0;
        std::memcpy(&size, p + 1, sizeof size);
        if (v.hasBytes())
            v.bytes = std::string_view(p + kHead, size);
        else
            std::memcpy(&v.number, p + kHead, sizeof v.number);
        return v;
    }
    bool same(std::uint32_t id, const Cell &c) const {
        const char *p = arena_.data() + at_[id];
        std::uint32_t size = 0;
        std::memcpy(&size, p + 1, sizeof size);
        const std::string_view mine = c.payload();
        return Kind(std::uint8_t(p[0])) == c.kind && size == mine.size() &&
               std::memcmp(p + kHead, mine.data(), size) == 0;
    }
    static std::uint64_t hashOf(const Cell &c) {
        return std::uint64_t(std::hash<std::string_view>()(c.payload())) ^
               (std::uint64_t(c.kind) * 0x9e3779b97f4a7c15ull);
    }
    static int compare(const Cell &a, const Cell &b);
    std::uint32_t intern(const Cell &cell, std::uint64_t hash);
    void grow();

    static constexpr std::size_t kBatch = 256;
    struct Pending {
        Kind kind;
        std::int64_t number;
        std::uint32_t offset; // of its bytes in pendingBytes_
        std::uint32_t size;
    };
    std::vector<Pending> pending_;
    std::string pendingBytes_;
    std::vector<Cell> cells_;
    std::vector<std::uint64_t> hashes_;
    GrowingColumn<std::uint32_t> ids_;

    std::string arena_;             // every value: kind, size, bytes (a number's 8 bytes)
    std::vector<std::uint32_t> at_; // where each value starts in arena_
    // Hash bits 32-63 above the value's id + 1; 0 is a free slot.
    std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(1024, 0);
    std::uint32_t last_ = 0;
    // The values ranked so far, in order, and (in a file that keeps its texts in UTF-16) each text's code
    // units as the file compares them.
    std::vector<std::uint32_t> byOrder_;
    std::vector<std::u16string> units_;
};

} // namespace listingkeys
