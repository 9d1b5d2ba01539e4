#pragma once

#include "core/rowscan.h"
#include "reports/engine/reportlisting.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// A listing of document lines built from one unsorted pass, sorted here rather than by the database: a
// sort of a million joined lines by SQLite costs more than reading them, before the first row arrives.
//
// The pass (scanSql) gives per line:
//   column 0         the line's rowid,
//   column 1         its header's rowid (headers are not unique by number, and each pair is a row),
//   columns 2..k+1   the sort keys in order (ORDER BY of SQLite over them, then the line's rowid, then the
//                    header's rowid),
//   the rest         whatever addToTotals reads.
// Only the two rowids and the keys' ranks are kept, a few tens of bytes a line, and only for a run of lines at
// a time: a longer listing is sorted a run at a time into a temporary file and the runs merged, its order
// kept in a temporary file too, so that its memory stays that of one run however many lines it holds.
//
// A run of rows is read back by pageSql, which holds "%1" where the bound rowids of the lines go
// (" where <line table>.rowid in (%1)") and ends with the line's and the header's rowid; rowOf builds the
// report's row from the other columns.
struct SortedListingPlan {
    QSqlDatabase db;
    QString scanSql;
    QVariantList scanBinds;
    int keyCount = 0; // at most 4
    // The keys that are header columns (by position, from the first key): the same on every line of a
    // header, so they are read once a header.
    QList<bool> headerKeys;
    // Runs once the pass has a line, before the first addToTotals: the place for reads of the database the
    // totals need (the pass reads the connection on a thread of its own while addToTotals runs, and
    // addToTotals must not touch it). False (with the reason in *error) stops the pass.
    std::function<bool(QString *error)> beforeFirstLine;
    // Adds the pass's current line to the report's totals; false (with the reason in *error) stops the pass.
    // The line is a copy of the pass's row, read as the row itself would be.
    std::function<bool(const RowScan &scan, QString *error)> addToTotals;
    // The lines handed over from the reading thread at a time.
    int linesPerBlock = 4096;
    // The lines sorted in memory at a time: a listing of more is sorted in runs of this many.
    int rowsPerRun = 1 << 20;
    QString pageSql;
    QStringList fields;
    std::function<QVariantList(const RowScan &page)> rowOf;
    // The page statement's column of each field (by position in fields), -1 for a field rowOf computes: a
    // print reads the columns straight off the row and builds rowOf's list only for a computed field it
    // prints. Empty: every field through rowOf.
    QList<int> pageColumns;
    // The scan's first column of the page statement's own (all its columns but the two rowids, in its
    // order), or -1. A listing that carries them takes them through its sort with its rows, and a print
    // reads them back in the listing's order one after another, rather than each row from the database
    // out of the file's order; the screen still reads its pages through pageSql.
    int carriedFrom = -1;
    // The page statement's columns the pass carries from carriedFrom on, in their order, when it carries
    // some of them only: a print carries what it prints, and reading, sorting and spilling the rest would cost
    // it as much again. A field whose columns are not carried reads as one the listing does not hold. Empty:
    // every column of the page statement.
    QList<int> carriedColumns;
    ScreenLanguage language = ScreenLanguage::Unknown; // the language of the failure texts
    // The widest values of the fields the screen shows, filled by addToTotals as the pass reads every line
    // and handed out by the listing; null where the pass keeps none (a print or an export).
    std::shared_ptr<const ListingWidest> widest;
};

struct SortedListingBuild {
    bool ok = false;
    QString error;
    // The database's own failure, when it was one (its native code tells a busy file).
    QSqlError sqlError;
    ReportListingPtr listing;
};

SortedListingBuild BuildSortedListing(const SortedListingPlan &plan);
