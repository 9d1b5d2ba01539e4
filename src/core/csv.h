#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QAbstractItemModel;
class QSqlQuery;

// Writes a data set to a comma-separated text file and tells the user the outcome in the screen
// language: a header line of the field names, then one line per record, every item in single
// quotes, joined by ",", each line ended by CR LF, UTF-8 without a byte-order mark. Values are
// written as they are (a quote or comma inside a value is not escaped), as the files have always
// been read. Nothing is written for an empty data set; the file is replaced in one step, so a write
// that fails leaves the old file as it was. The folder is not created. True when the file was written.
//
// A model is fetched whole first; its field names are those of the query behind a QSqlQueryModel,
// otherwise the horizontal header texts (calculated columns included). Values are the raw (edit
// role) values, not display texts.
bool ExportDataSetToFile(const QString &FileName, QAbstractItemModel &DataSet);
// A query result from its first record to its last; it is left after its last record.
bool ExportDataSetToFile(const QString &FileName, QSqlQuery &DataSet);
// Rows that no data set holds (a large table read straight from its query, with calculated columns):
// fields names the columns in order; next fills the values of the following row and answers false once
// past the last.
bool ExportDataSetToFile(const QString &FileName, const QStringList &fields,
                         const std::function<bool(QVariantList &row)> &next);

// What a row source answers the writer below: a row given, no more rows, or a read that failed.
enum class CsvNext { Row, End, Failed };

// Rows read a run at a time from a source far larger than memory, which may fail part way: each line
// goes to the file as it comes, so only the current run is held. A failed read writes nothing (the old
// file stays) and tells nothing, since only the caller knows why; it answers false. Reading stops as
// soon as the file cannot be written. Otherwise as above.
bool ExportDataSetToFile(const QString &FileName, const QStringList &fields,
                         const std::function<CsvNext(QVariantList &row)> &next);
