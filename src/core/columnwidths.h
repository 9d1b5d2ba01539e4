#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// A text column declared varchar(N) holds at most N characters. The widths are read from the
// file's own schema the first time a table is written and kept for the life of the program, so
// every writer enforces the same limits the schema declares.

// N of column's varchar(N), 0 for a column without a width (real, integer) or unknown to the file.
int ColumnWidth(const QSqlDatabase &db, const QString &table, const QString &column);

// A value that does not fit its column.
struct TooLongValue {
    QString table;
    QString column;
    QString value;
    int width = 0;
    int length = 0; // in characters
};

// The first text value of values (column -> value, as they are bound) that holds more characters
// than its column's width; nothing when every value fits. Numbers and NULL always fit.
std::optional<TooLongValue> FindTooLong(const QSqlDatabase &db, const QString &table,
                                        const QList<QPair<QString, QVariant>> &values);

// Whether the table's widths are known (read now or before); false when the schema could not be read,
// for a file held by another workstation past the wait. A write whose values cannot be checked
// against the widths must not go ahead unchecked.
bool ColumnWidthsKnown(const QSqlDatabase &db, const QString &table);

// The first characters of text a column of width characters holds, cut between whole letters (a
// letter keeps its vowel and tone marks, and a vowel written before its consonant is not left at the
// end: it goes with the consonant): text itself when it fits or width is not above 0. A value a
// register holds that a narrower column of a document takes goes in by its first characters.
QString FirstCharacters(const QString &text, int width);

// What the user is told, in the screen language: which value, how long it is and how long it may
// be, and that nothing was saved. The value is never cut to fit.
QString TooLongMessage(const TooLongValue &tooLong);
