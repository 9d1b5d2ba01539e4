#pragma once

#include "core/rowscan.h"

#include <climits>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Rows copied off a RowScan's statement, so that another thread can read them while the statement goes on:
// each value's storage class with its integer, real or bytes, nothing converted. A block is filled and
// emptied again and again; its memory stays for the next fill.
struct sqlite3_stmt;

class RowBlock {
public:
    // Empties the block for up to `lines` rows of the given width. The columns from encodedFrom on (none for
    // -1) are kept as encodeLine gives them, written so as they are copied: a pass that carries a row's
    // values on takes them whole, and keeping each as a cell first costs more than copying its bytes. They
    // read as any other column all the same.
    void reset(int columns, int lines, int encodedFrom = -1);
    // Copies scan's current row (on the thread that steps scan).
    void append(const RowScan &scan);
    int lineCount() const { return lines_; }
    int columnCount() const { return columns_; }

    // Line `line`'s cells from column `from` on, as bytes that appendEncoded reads back: rows carried
    // through a temporary file keep every value as the statement gave it.
    void encodeLine(int line, int from, std::string *out) const;
    // The same bytes written at to, which has room for encodedSize(line, from) of them; returns their end.
    char *encodeLine(int line, int from, char *to) const;
    std::size_t encodedSize(int line, int from) const;
    // Adds the line that bytes hold (of encodeLine, with columnCount() cells); false when they do not
    // hold one whole.
    bool appendEncoded(std::string_view bytes);

private:
    friend class CopiedLine;
    struct Cell {
        std::int64_t number;  // an integer, or a real's bits
        std::uint32_t offset; // of a text's or a blob's bytes
        std::uint32_t size;
        int type; // SQLite's storage class
    };
    // A column kept as a cell (before encodedFrom), or the place of the line's encoded columns in bytes_
    // (c == encodedFrom).
    const Cell &cell(int line, int c) const {
        return cells_[std::size_t(line) * std::size_t(stride_) + std::size_t(c)];
    }
    // Any column's cell: one kept encoded is read from its bytes (its text's offset is then in bytes_ too).
    Cell cellAt(int line, int c) const { return c < cellColumns_ ? cell(line, c) : encodedCell(line, c); }
    Cell encodedCell(int line, int c) const;
    // Copies the current row's columns from encodedFrom on as encodeLine's bytes, the line's last cell
    // telling where they lie.
    void appendEncodedColumns(sqlite3_stmt *stmt, Cell *cells);
    std::string_view bytesOf(const Cell &v) const { return std::string_view(bytes_).substr(v.offset, v.size); }

    int columns_ = 0;
    int encodedFrom_ = -1;
    int cellColumns_ = INT_MAX; // the columns kept as cells: encodedFrom_, or all (INT_MAX) when it is -1
    int stride_ = 0;            // cells a line
    int lines_ = 0;
    // The cells of the next line, made room for.
    Cell *nextLine();
    std::vector<Cell> cells_;
    std::string bytes_;
};

// One line of a RowBlock, read as RowScan reads the row it was copied from. A reading that is not the
// value's own (a number read as text, a text as a number) is made by SQLite itself, as for the statement.
class CopiedLine final : public RowScan {
public:
    CopiedLine() : RowScan(0) {}
    // Stands on line `line` of block (which stays unchanged while the line is read).
    void moveTo(const RowBlock *block, int line);
    // The line's cells from column `from` on, as RowBlock::encodeLine gives them.
    void encodeTo(int from, std::string *out) const { block_->encodeLine(line_, from, out); }
    char *encodeTo(int from, char *to) const { return block_->encodeLine(line_, from, to); }
    std::size_t encodedSize(int from) const { return block_->encodedSize(line_, from); }

    bool isNull(int c) const override { return type(c) == 5; /* SQLITE_NULL */ }
    std::int64_t int64(int c) const override;
    double real(int c) const override;
    std::string_view utf8(int c) const override;
    QString text(int c) const override;
    Money money(int c) const override;
    QVariant value(int c) const override;
    int type(int c) const override { return at(c).type; }

private:
    // A column kept as a cell is read where it is; one kept encoded is decoded into decoded_.
    const RowBlock::Cell &at(int c) const {
        if (c < cellColumns_)
            return cells_[c];
        decoded_ = block_->encodedCell(line_, c);
        return decoded_;
    }
    // A value other than plain ASCII text as SQLite gives it in UTF-16.
    QString reread(const RowBlock::Cell &v) const;

    const RowBlock *block_ = nullptr;
    int line_ = 0;
    const RowBlock::Cell *cells_ = nullptr; // the line's cells
    int cellColumns_ = 0;
    // Texts made for this line (a number read as text), kept until the next line as the statement keeps its own.
    mutable std::deque<std::string> made_;
    // The last text other than ASCII read of each column, with its bytes.
    struct LastText {
        std::string bytes;
        QString text;
        bool made = false;
    };
    mutable std::vector<LastText> lastTexts_;
    mutable RowBlock::Cell decoded_{};
};
