#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

// Rebuilding the running-number counters of the que row from the documents actually stored: each
// counter becomes the highest number of its series in the series' header table, or empty when the
// series has no document yet (its next document then asks for a first number).

struct CounterKind {
    int mode;                  // document-mode digit 1..8
    const char *headerTable;   // where the documents of the mode are stored
    const char *prefixColumn;  // prismsys column holding the mode's prefix
    const char *counterColumn; // que column holding the last issued number
};

// The eight kinds in mode order.
const std::array<CounterKind, 8> &CounterKinds();

// The series key of a mode: its four-character prefix followed by the mode digit.
QString CounterSeriesKey(const QString &prefix, int mode);

// The highest number of a series (key: prefix and mode digit) stored in headerTable; empty text when
// the series has none; nothing when the read fails.
std::optional<QString> HighestOfSeries(const QSqlDatabase &db, const char *headerTable, const QString &key,
                                       QString *error);

// The highest stored number of each mode's series, index 0 for mode 1; empty where there is none.
using LastNumbers = std::array<QString, 8>;

// Scans the header tables with the prefixes of the settings row. Nothing when a read fails or there is
// no settings row (the error says which).
std::optional<LastNumbers> ScanLastDocumentNumbers(const QSqlDatabase &db, QString *error);

// que_id of the counter row; nothing when there is no row or it cannot be read.
std::optional<QVariant> CounterRowId(const QSqlDatabase &db, QString *error);

// Scans and writes all eight counters (and sets the two service counters to "0") in one write frame,
// so that a document numbered elsewhere between scan and write cannot be overtaken. Returns what
// was written; nothing when the frame was rolled back.
std::optional<LastNumbers> RebuildCounters(const QSqlDatabase &db, const QVariant &queId, QString *error);
