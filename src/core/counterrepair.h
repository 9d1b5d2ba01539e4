#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

// The running-number counters of the que row and the series they count. Every writer that sets the
// counters back to the documents actually stored (the counter repair, a bill or document deletion)
// goes through RewriteCounters, so they all agree on which column counts which series.

struct CounterKind {
    int mode;                  // document-mode digit 1..8
    const char *headerTable;   // where the documents of the mode are stored
    const char *lineTable;     // their lines
    const char *counterColumn; // que column holding the last issued number
};

// The eight kinds in mode order: the one table of modes, series and counters.
const std::array<CounterKind, 8> &CounterKinds();
// The kind of a document mode 1..8; nullptr for any other mode.
const CounterKind *CounterKindFor(int mode);

// The series key of a mode: its four-character prefix followed by the mode digit.
QString CounterSeriesKey(const QString &prefix, int mode);

// The highest number of a series (key: prefix and mode digit) stored in headerTable; empty text when
// the series has none; nothing when the read fails.
std::optional<QString> HighestOfSeries(const QSqlDatabase &db, const char *headerTable, const QString &key,
                                       QString *error);

// One value per mode, index 0 for mode 1.
using LastNumbers = std::array<QString, 8>;
using SeriesPrefixes = std::array<QString, 8>;

// prefix1 .. prefix8 of the settings row. Nothing when the read fails or there is no settings row:
// without prefixes every series would look empty and the counters would be wiped.
std::optional<SeriesPrefixes> ReadSeriesPrefixes(const QSqlDatabase &db, QString *error);

// The highest stored number of each mode's series under the given prefixes; empty where there is none.
std::optional<LastNumbers> ScanLastDocumentNumbers(const QSqlDatabase &db, const SeriesPrefixes &prefixes,
                                                   QString *error);
// The same under the prefixes of the settings row.
std::optional<LastNumbers> ScanLastDocumentNumbers(const QSqlDatabase &db, QString *error);

// que_id of the counter row; nothing when there is no row or it cannot be read.
std::optional<QVariant> CounterRowId(const QSqlDatabase &db, QString *error);

// que_srv_n and que_srv_v belong to no mode: the repair sets them to "0", a deletion clears them.
enum class ServiceCounters { Zero, Null };

struct CounterRewrite {
    QVariant queId = 1; // the counter row
    ServiceCounters service = ServiceCounters::Null;
    // Prefixes that stand for the settings row's, from mode 1 on: a sale window numbers with the copies
    // it read at its first activation. Empty: the settings row's for every mode.
    std::array<std::optional<QString>, 8> prefixOverrides{};
    // The caller has its own write frame open (the deletion whose result the counters must follow);
    // otherwise RewriteCounters opens and commits one of its own.
    bool inCallersFrame = false;
};

// Sets every mode counter to the highest number of its series found in the series' header table
// (empty text for a series without documents, so its next document asks for a first number), and
// the two service counters as asked. The scan and the write happen inside one write frame, so that a
// document numbered elsewhere in between cannot be overtaken. Returns what was written; nothing when
// it failed (its own frame is then rolled back; a caller's frame is the caller's to roll back).
std::optional<LastNumbers> RewriteCounters(const QSqlDatabase &db, const CounterRewrite &how, QString *error);
