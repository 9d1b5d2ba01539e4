#pragma once

#include "core/listedrow.h"
#include "reports/engine/reportrows.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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
