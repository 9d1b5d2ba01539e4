#pragma once

#include "core/csv.h"
#include "dbsupport.h"
#include "reports/engine/linereportsupport.h"

#include <QFile>
#include <QVariantMap>

// Rows for the report tests: a header or line row is given by the columns that matter to a case; the
// others stay NULL, as a document written by another program might leave them.
inline bool InsertRow(const TestDb &db, const QString &table, const QVariantMap &values) {
    QStringList names, marks;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        binds << it.value();
    }
    return db.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(','), marks.join(',')),
                   binds);
}

// A report's rows written through the shared CSV writer; answers the file's first line.
inline QString CsvFirstLine(const DataTable &rows, const QString &folder) {
    const QString file = folder + QStringLiteral("/report.csv");
    int at = 0;
    ExportDataSetToFile(file, rows.fields, [&](QVariantList &row) {
        if (at >= rows.rowCount())
            return false;
        row = rows.rows.at(at++);
        return true;
    });
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readLine()).trimmed();
}

// A report's rows written through the shared CSV writer; answers every line of the file, its header first.
inline QStringList CsvLines(const DataTable &rows, const QString &folder) {
    const QString file = folder + QStringLiteral("/report.csv");
    int at = 0;
    ExportDataSetToFile(file, rows.fields, [&](QVariantList &row) {
        if (at >= rows.rowCount())
            return false;
        row = rows.rows.at(at++);
        return true;
    });
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    while (!f.atEnd())
        lines << QString::fromUtf8(f.readLine()).trimmed();
    return lines;
}

inline double Num(const QVariant &v) {
    return v.toDouble();
}
