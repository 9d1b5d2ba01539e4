#include "core/rowblock.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

static_assert(SQLITE_NULL == 5, "CopiedLine::isNull reads SQLite's NULL class");

void RowBlock::reset(int columns, int lines) {
    columns_ = columns;
    lines_ = 0;
    bytes_.clear();
    // Room for a full block at once, kept from block to block: a block grown a row at a time copies itself
    // over and over. Cells past the lines appended are left as they are; nothing reads them.
    const std::size_t cells = std::size_t(columns) * std::size_t(lines);
    if (cells_.size() < cells)
        cells_.resize(cells);
    bytes_.reserve(std::size_t(lines) * 64);
}

void RowBlock::append(const RowScan &scan) {
    sqlite3_stmt *stmt = scan.stmt_;
    // Written in place: a listing appends a million lines of a dozen cells, and a push per cell costs more
    // than the reading of its value.
    Cell *cells = nextLine();
    for (int c = 0; c < columns_; ++c) {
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
    ++lines_;
}

RowBlock::Cell *RowBlock::nextLine() {
    const std::size_t first = std::size_t(lines_) * std::size_t(columns_);
    if (cells_.size() < first + std::size_t(columns_))
        cells_.resize(std::max(cells_.size() * 2, first + std::size_t(columns_)));
    return cells_.data() + first;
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
    std::size_t bytes = 0;
    for (int c = from; c < columns_; ++c) {
        const Cell &v = cell(line, c);
        if (v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT)
            bytes += 1 + sizeof v.number;
        else if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB)
            bytes += 1 +
                     (v.size <= 0x7f        ? 1
                      : v.size <= 0x3fff    ? 2
                      : v.size <= 0x1fffff  ? 3
                      : v.size <= 0xfffffff ? 4
                                            : 5) +
                     v.size;
        else
            bytes += 1;
    }
    return bytes;
}

char *RowBlock::encodeLine(int line, int from, char *to) const {
    for (int c = from; c < columns_; ++c) {
        const Cell &v = cell(line, c);
        *to++ = char(v.type);
        switch (v.type) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            std::memcpy(to, &v.number, sizeof v.number);
            to += sizeof v.number;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The size in 7-bit groups: a short text costs one byte more than its bytes.
            for (std::uint32_t size = v.size;; size >>= 7) {
                *to++ = char((size & 0x7f) | (size > 0x7f ? 0x80 : 0));
                if (size <= 0x7f)
                    break;
            }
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
    return to;
}

bool RowBlock::appendEncoded(std::string_view bytes) {
    std::size_t at = 0;
    const std::size_t end = bytes.size();
    Cell *cells = nextLine();
    for (int c = 0; c < columns_; ++c) {
        if (at >= end)
            return false;
        Cell &v = cells[c];
        v = Cell{0, 0, 0, static_cast<unsigned char>(bytes[at++])};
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
            v.offset = std::uint32_t(bytes_.size());
            bytes_.append(bytes.data() + at, size);
            at += size;
            break;
        }
        case SQLITE_NULL:
            break;
        default:
            return false;
        }
    }
    ++lines_;
    return at == end;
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
    case SQLITE_FLOAT:
        return moneyOfReal(real(c));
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
