#pragma once

#include "core/rowblock.h"
#include "core/rowscan.h"

#include <QSqlError>
#include <QString>
#include <functional>

// A pass over a long statement in two threads: one steps the statement and copies its rows into blocks,
// while the caller's thread works through the blocks already read. SQLite's stepping and the caller's work
// per row then overlap instead of taking turns. A few blocks are read ahead at most, so the memory stays
// that of a few blocks however long the pass.
//
// The connection is the reading thread's for the whole pass: the caller's work must not touch it.
struct ReadAheadResult {
    bool ok = false;
    // The database's reason (its native code tells a busy file), or the caller's own.
    QString error;
    QSqlError sqlError;
};

struct ReadAheadPass {
    // Runs on the caller's thread once the statement has a first row, before any line is given and while
    // the connection is still free: work that reads the database for the lines goes here. False (with
    // the reason in *error) ends the pass.
    std::function<bool(QString *error)> beforeFirstLine;
    // Each row in order, on the caller's thread. False (with the reason in *error) ends the pass: the
    // reading thread stops at its next row.
    std::function<bool(const CopiedLine &line, QString *error)> perLine;
    int linesPerBlock = 4096;
    int blocksAhead = 3;
    // The first of the columns the caller takes on as a whole (CopiedLine::encodeTo from it), or -1: the
    // blocks keep them as those bytes (RowBlock::reset).
    int encodedFrom = -1;
};

// Reads every row of scan (its statement finished by the time this returns, on whatever outcome).
ReadAheadResult ReadAhead(RowScan &scan, const ReadAheadPass &pass);
