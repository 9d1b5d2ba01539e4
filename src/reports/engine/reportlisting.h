#pragma once

#include "core/listedrow.h"
#include "core/money.h"
#include "reports/engine/reportrows.h"

#include <QHash>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string_view>

// The values of some fields of a listing that stand widest in a grid: of an amount or a quantity the lowest
// and the highest and the most decimals any of them has, of a code or a date the widest texts. Kept by the
// pass that reads every line of a listing for its totals and order, so that a grid that reads its rows a
// page at a time sizes such a column for the whole listing, not for its first page, without reading a row
// again.
class ListingWidest {
public:
    explicit ListingWidest(const QStringList &fields);

    // The field's place, for the adds of every line; -1 for a field not kept.
    int slotOf(const QString &field) const;
    void addNumber(int slot, Money value);
    // A text of a line, as its UTF-8 bytes: only one among the widest so far is made a string.
    void addText(int slot, std::string_view utf8);
    void addText(int slot, const QString &text);

    bool holds(const QString &field) const { return slotOf(field) >= 0; }
    // Of a field of numbers, the values that format widest: the lowest, the highest, and each of them
    // with as many decimals as the field's values have at most. Empty for a field of texts.
    QList<Money> widestNumbers(const QString &field) const;
    // Of a field of texts, the few that stand widest, widest first: letters differ in width ("SN" against
    // "LOT-" in a number of one length, "WM" against "il"), so they are ranked by the width their letters
    // take in a common face, and the grid measures these few in its own.
    QStringList widestTexts(const QString &field) const;

    // The width of text's letters in a common proportional face, in hundredths of its size; marks written
    // above or below a letter take none.
    static int TextWidthEstimate(std::string_view utf8);

private:
    void keep(int slot, const QString &text, int width);

    struct Kept {
        bool numbers = false;
        Money lowest, highest;
        int decimals = 0;
        // Widest first, at most a few.
        QList<std::pair<int, QString>> widest;
    };
    QHash<QString, int> slots_; // by field, lower case
    QList<Kept> kept_;
};

// A report's listing as its grid shows it: how many rows it holds and any run of them, read when wanted.
// A listing of years of lines is never held whole: an implementation reads a run with one short
// statement, finished before it returns, so no read lock stays on the file while the user looks at the
// grid and only the rows on show are in memory.
class ReportListing {
public:
    virtual ~ReportListing() = default;
    // The field names of every row, in the order the report's CSV writes them.
    virtual QStringList fields() const = 0;
    virtual int rowCount() const = 0;
    // Rows first .. first + count - 1 (cut to the listing) into *out, under fields(). False with the
    // database's reason in *error when they cannot be read; *out is then empty.
    virtual bool readRows(int first, int count, DataTable *out, QString *error = nullptr) const = 0;

    // Hands rows first .. first + count - 1 (cut to the listing) to visit in order, as a print reads them:
    // a row is read where it lies, no list of values is built for it. visit answers false to stop early.
    // False with the database's reason in *error when a run cannot be read.
    using RowVisitor = std::function<bool(const ListedRow &row)>;
    virtual bool visitRows(int first, int count, const RowVisitor &visit, QString *error = nullptr) const;
    // While kept, visitRows keeps its statements prepared from one call to the next (a print's pass over
    // every page); let go (false) before the connection may close.
    virtual void keepStatements(bool /*keep*/) const {}

    // True once a read met lines deleted since the listing was made. Such a read fails with
    // ListingChangedText(): a gone line is never shown as an empty row, and the totals of the listing no
    // longer hold, so the report has to be processed again.
    virtual bool linesGone() const { return false; }

    // The widest values of the listing's fields as its pass kept them, or null where the pass kept none (a
    // listing held whole is measured from its rows).
    virtual const ListingWidest *widest() const { return nullptr; }
};

using ReportListingPtr = std::shared_ptr<const ReportListing>;

// A listing held whole: the short listings and the reports whose rows are computed as a set.
class HeldListing : public ReportListing {
public:
    explicit HeldListing(DataTable rows) : rows_(std::move(rows)) {}
    QStringList fields() const override { return rows_.fields; }
    int rowCount() const override { return rows_.rowCount(); }
    bool readRows(int first, int count, DataTable *out, QString *error = nullptr) const override;
    bool visitRows(int first, int count, const RowVisitor &visit, QString *error = nullptr) const override;
    const DataTable &rows() const { return rows_; }

private:
    DataTable rows_;
};

// Every row of a listing, for a print that needs them all. False with the reason when a run fails.
bool ReadWholeListing(const ReportListing &listing, DataTable *out, QString *error = nullptr);
