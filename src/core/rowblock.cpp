#include "core/rowblock.h"

#include <QByteArray>
#include <algorithm>
#include <climits>
#include <cstring>
#include <sqlite3.h>

static_assert(SQLITE_NULL == 5, "CopiedLine::isNull reads SQLite's NULL class");

void RowBlock::reset(int columns, int lines, int encodedFrom) {
    columns_ = columns;
    encodedFrom_ = encodedFrom >= 0 && encodedFrom < columns ? encodedFrom : -1;
    cellColumns_ = encodedFrom_ >= 0 ? encodedFrom_ : INT_MAX;
    stride_ = encodedFrom_ >= 0 ? encodedFrom_ + 1 : columns;
    lines_ = 0;
    bytes_.clear();
    // Room for a full block at once, kept from fill to fill: a block grown a row at a time copies itself over
    // and over. A line's cells are written in place, not added one by one.
    const std::size_t cells = std::size_t(stride_) * std::size_t(lines);
    if (cells_.size() < cells)
        cells_.resize(cells);
    bytes_.reserve(std::size_t(lines) * 64);
}

RowBlock::Cell *RowBlock::nextLine() {
    const std::size_t at = std::size_t(lines_) * std::size_t(stride_);
    if (cells_.size() < at + std::size_t(stride_))
        cells_.resize(std::max(at + std::size_t(stride_), cells_.size() * 2));
    return cells_.data() + at;
}

namespace {

// A value's bytes as encodeLine writes them: its storage class, then its integer or real (8 bytes), or its
// size in 7-bit groups and its bytes (a short text costs one byte more than its bytes), or nothing.
std::size_t sizeOfSize(std::uint32_t size) {
    return size <= 0x7f ? 1 : size <= 0x3fff ? 2 : size <= 0x1fffff ? 3 : size <= 0xfffffff ? 4 : 5;
}

char *putSize(std::uint32_t size, char *to) {
    for (;; size >>= 7) {
        *to++ = char((size & 0x7f) | (size > 0x7f ? 0x80 : 0));
        if (size <= 0x7f)
            break;
    }
    return to;
}

} // namespace

void RowBlock::append(const RowScan &scan) {
    sqlite3_stmt *stmt = scan.stmt_;
    // Written in place: a listing appends a million lines of a dozen cells, and a push per cell costs more
    // than the reading of its value.
    Cell *cells = nextLine();
    const int kept = std::min(columns_, cellColumns_);
    for (int c = 0; c < kept; ++c) {
        Cell &v = cells[c];
        v = Cell{0, 0, 0, SQLITE_NULL};
        sqlite3_value *value = sqlite3_column_value(stmt, c);
        v.type = sqlite3_value_type(value);
        switch (v.type) {
        case SQLITE_INTEGER:
            v.number = sqlite3_value_int64(value);
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(value);
            std::memcpy(&v.number, &d, sizeof d);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // A blob's bytes come as they are, as the statement gives them for its text.
            const char *p = v.type == SQLITE_TEXT ? reinterpret_cast<const char *>(sqlite3_value_text(value))
                                                  : static_cast<const char *>(sqlite3_value_blob(value));
            v.size = std::uint32_t(sqlite3_value_bytes(value));
            v.offset = std::uint32_t(bytes_.size());
            if (p)
                bytes_.append(p, v.size);
            else
                v.size = 0;
            break;
        }
        default:
            break;
        }
    }
    if (encodedFrom_ >= 0)
        appendEncodedColumns(stmt, cells);
    ++lines_;
}

void RowBlock::appendEncodedColumns(sqlite3_stmt *stmt, Cell *cells) {
    const std::size_t start = bytes_.size();
    for (int c = encodedFrom_; c < columns_; ++c) {
        sqlite3_value *value = sqlite3_column_value(stmt, c);
        const int type = sqlite3_value_type(value);
        char head[1 + 8];
        head[0] = char(type);
        switch (type) {
        case SQLITE_INTEGER: {
            const std::int64_t n = sqlite3_value_int64(value);
            std::memcpy(head + 1, &n, sizeof n);
            bytes_.append(head, 1 + sizeof n);
            break;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(value);
            std::memcpy(head + 1, &d, sizeof d);
            bytes_.append(head, 1 + sizeof d);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const char *p = type == SQLITE_TEXT ? reinterpret_cast<const char *>(sqlite3_value_text(value))
                                                : static_cast<const char *>(sqlite3_value_blob(value));
            const std::uint32_t size = p ? std::uint32_t(sqlite3_value_bytes(value)) : 0;
            bytes_.append(head, std::size_t(putSize(size, head + 1) - head));
            if (size > 0)
                bytes_.append(p, size);
            break;
        }
        default:
            head[0] = char(SQLITE_NULL);
            bytes_.append(head, 1);
            break;
        }
    }
    cells[encodedFrom_] = Cell{0, std::uint32_t(start), std::uint32_t(bytes_.size() - start), SQLITE_NULL};
}

RowBlock::Cell RowBlock::encodedCell(int line, int c) const {
    const Cell &record = cell(line, encodedFrom_);
    const char *p = bytes_.data() + record.offset;
    for (int k = encodedFrom_;; ++k) {
        Cell v{0, 0, 0, static_cast<unsigned char>(*p++)};
        if (v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT) {
            std::memcpy(&v.number, p, sizeof v.number);
            p += sizeof v.number;
        } else if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
            for (int shift = 0;; shift += 7) {
                const unsigned char b = static_cast<unsigned char>(*p++);
                v.size |= std::uint32_t(b & 0x7f) << shift;
                if (!(b & 0x80))
                    break;
            }
            v.offset = std::uint32_t(p - bytes_.data());
            p += v.size;
        }
        if (k == c)
            return v;
    }
}

void RowBlock::encodeLine(int line, int from, std::string *out) const {
    // Measured first and written in place: a listing encodes every line it sorts, and growing the
    // string a byte at a time costs more than the copying.
    const std::size_t start = out->size();
    out->resize(start + encodedSize(line, from));
    char *to = encodeLine(line, from, out->data() + start);
    out->resize(std::size_t(to - out->data()));
}

std::size_t RowBlock::encodedSize(int line, int from) const {
    const bool whole = encodedFrom_ >= 0 && from <= encodedFrom_;
    const int cells = whole ? encodedFrom_ : columns_;
    std::size_t bytes = whole ? cell(line, encodedFrom_).size : 0;
    for (int c = from; c < cells; ++c) {
        const Cell v = cellAt(line, c);
        if (v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT)
            bytes += 1 + sizeof v.number;
        else if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB)
            bytes += 1 + sizeOfSize(v.size) + v.size;
        else
            bytes += 1;
    }
    return bytes;
}

char *RowBlock::encodeLine(int line, int from, char *to) const {
    const bool whole = encodedFrom_ >= 0 && from <= encodedFrom_;
    const int cells = whole ? encodedFrom_ : columns_;
    for (int c = from; c < cells; ++c) {
        const Cell v = cellAt(line, c);
        *to++ = char(v.type);
        switch (v.type) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            std::memcpy(to, &v.number, sizeof v.number);
            to += sizeof v.number;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            to = putSize(v.size, to);
            const std::string_view text = bytesOf(v);
            if (!text.empty())
                std::memcpy(to, text.data(), text.size());
            to += text.size();
            break;
        }
        default:
            break;
        }
    }
    if (whole) {
        // The encoded columns as they were written.
        const Cell &record = cell(line, encodedFrom_);
        if (record.size > 0)
            std::memcpy(to, bytes_.data() + record.offset, record.size);
        to += record.size;
    }
    return to;
}

bool RowBlock::appendEncoded(std::string_view bytes) {
    std::size_t at = 0;
    const std::size_t end = bytes.size();
    Cell *cells = nextLine();
    std::size_t encodedAt = end;
    for (int c = 0; c < columns_; ++c) {
        if (at >= end)
            return false;
        if (c == encodedFrom_)
            encodedAt = at;
        Cell v{0, 0, 0, static_cast<unsigned char>(bytes[at++])};
        switch (v.type) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            if (end - at < sizeof v.number)
                return false;
            std::memcpy(&v.number, bytes.data() + at, sizeof v.number);
            at += sizeof v.number;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            std::uint32_t size = 0;
            for (int shift = 0;; shift += 7) {
                if (at >= end || shift > 28)
                    return false;
                const unsigned char b = static_cast<unsigned char>(bytes[at++]);
                size |= std::uint32_t(b & 0x7f) << shift;
                if (!(b & 0x80))
                    break;
            }
            if (end - at < size)
                return false;
            v.size = size;
            if (encodedFrom_ < 0 || c < encodedFrom_) {
                v.offset = std::uint32_t(bytes_.size());
                bytes_.append(bytes.data() + at, size);
            }
            at += size;
            break;
        }
        case SQLITE_NULL:
            break;
        default:
            return false;
        }
        if (encodedFrom_ < 0 || c < encodedFrom_)
            cells[c] = v;
    }
    if (at != end)
        return false;
    if (encodedFrom_ >= 0) {
        const std::size_t start = bytes_.size();
        bytes_.append(bytes.data() + encodedAt, end - encodedAt);
        cells[encodedFrom_] = Cell{0, std::uint32_t(start), std::uint32_t(end - encodedAt), SQLITE_NULL};
    }
    ++lines_;
    return true;
}

namespace {

// SQLite's own reading of a value as another class (text as a number, a number as text, a blob as
// UTF-16): the value bound again to a statement of a private in-memory database, one per thread, and read
// back the way the question asks. Rare in a pass (a text in a real column), and exact by construction.
class Reread {
public:
    static Reread &here() {
        thread_local Reread r;
        return r;
    }
    ~Reread() {
        sqlite3_finalize(stmt_);
        sqlite3_close(db_);
    }
    // The statement standing on the value bound again, or null when no database could be opened.
    sqlite3_stmt *bind(int type, std::int64_t number, std::string_view bytes) {
        if (!stmt_)
            return nullptr;
        sqlite3_reset(stmt_);
        switch (type) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(stmt_, 1, number);
            break;
        case SQLITE_FLOAT: {
            double d;
            std::memcpy(&d, &number, sizeof d);
            sqlite3_bind_double(stmt_, 1, d);
            break;
        }
        case SQLITE_TEXT:
            sqlite3_bind_text64(stmt_, 1, bytes.data(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob64(stmt_, 1, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(stmt_, 1);
            break;
        }
        if (sqlite3_step(stmt_) != SQLITE_ROW)
            return nullptr;
        return stmt_;
    }

private:
    Reread() {
        if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "select ?1", -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *stmt_ = nullptr;
};

} // namespace

void CopiedLine::moveTo(const RowBlock *block, int line) {
    if (block_ != block)
        setColumnCount(block->columnCount());
    block_ = block;
    line_ = line;
    cells_ = block->cells_.data() + std::size_t(line) * std::size_t(block->stride_);
    cellColumns_ = block->cellColumns_;
    made_.clear();
}

std::int64_t CopiedLine::int64(int c) const {
    const RowBlock::Cell &v = at(c);
    if (v.type == SQLITE_INTEGER)
        return v.number;
    if (v.type == SQLITE_NULL)
        return 0;
    sqlite3_stmt *s = Reread::here().bind(v.type, v.number, block_->bytesOf(v));
    return s ? sqlite3_column_int64(s, 0) : 0;
}

double CopiedLine::real(int c) const {
    const RowBlock::Cell &v = at(c);
    switch (v.type) {
    case SQLITE_FLOAT: {
        double d;
        std::memcpy(&d, &v.number, sizeof d);
        return d;
    }
    case SQLITE_INTEGER:
        return double(v.number);
    case SQLITE_NULL:
        return 0.0;
    default: {
        sqlite3_stmt *s = Reread::here().bind(v.type, v.number, block_->bytesOf(v));
        return s ? sqlite3_column_double(s, 0) : 0.0;
    }
    }
}

std::string_view CopiedLine::utf8(int c) const {
    const RowBlock::Cell &v = at(c);
    if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB)
        return block_->bytesOf(v);
    if (v.type == SQLITE_NULL)
        return {};
    sqlite3_stmt *s = Reread::here().bind(v.type, v.number, {});
    if (!s)
        return {};
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
    made_.emplace_back(p ? p : "", p ? std::size_t(sqlite3_column_bytes(s, 0)) : 0);
    return made_.back();
}

QString CopiedLine::text(int c) const {
    const RowBlock::Cell &v = at(c);
    if (v.type == SQLITE_NULL)
        return QString();
    if (v.type == SQLITE_TEXT) {
        // A listing in name order reads the same name, code and unit on row after row: the text made last for
        // the column is handed out again for the same bytes.
        const std::string_view b = block_->bytesOf(v);
        if (std::size_t(c) >= lastTexts_.size())
            lastTexts_.resize(std::size_t(c) + 1);
        LastText &last = lastTexts_[std::size_t(c)];
        if (last.made && last.bytes == b)
            return last.text;
        // Plain ASCII reads the same every way; other bytes go through SQLite's own UTF-16, as the statement's.
        bool ascii = true;
        for (char ch : b)
            ascii = ascii && (static_cast<unsigned char>(ch) < 0x80);
        last.made = false;
        last.text = ascii ? QString::fromLatin1(b.data(), qsizetype(b.size())) : reread(v);
        last.bytes.assign(b);
        last.made = true;
        return last.text;
    }
    return reread(v);
}

QString CopiedLine::reread(const RowBlock::Cell &v) const {
    sqlite3_stmt *s = Reread::here().bind(v.type, v.number, block_->bytesOf(v));
    if (!s)
        return QString();
    const void *p = sqlite3_column_text16(s, 0);
    if (!p)
        return QString();
    return QString(static_cast<const QChar *>(p), sqlite3_column_bytes16(s, 0) / int(sizeof(QChar)));
}

Money CopiedLine::money(int c) const {
    const RowBlock::Cell &v = at(c);
    switch (v.type) {
    case SQLITE_NULL:
        return Money();
    case SQLITE_INTEGER:
        return moneyOfInteger(v.number);
    case SQLITE_FLOAT: {
        // Read from the cell in hand: a listing's sums read a million amounts.
        double d;
        std::memcpy(&d, &v.number, sizeof d);
        return moneyOfReal(d);
    }
    default:
        return Money::fromVariant(value(c));
    }
}

QVariant CopiedLine::value(int c) const {
    const RowBlock::Cell &v = at(c);
    switch (v.type) {
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_INTEGER:
        return QVariant(qlonglong(v.number));
    case SQLITE_FLOAT:
        return QVariant(real(c));
    case SQLITE_BLOB: {
        const std::string_view b = block_->bytesOf(v);
        return QVariant(QByteArray(b.data(), qsizetype(b.size())));
    }
    default:
        return QVariant(text(c));
    }
}
