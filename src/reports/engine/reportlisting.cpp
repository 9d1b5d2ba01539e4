#include "reports/engine/reportlisting.h"

bool HeldListing::readRows(int first, int count, DataTable *out, QString *) const {
    *out = DataTable();
    out->fields = rows_.fields;
    const int from = qMax(0, first);
    const int to = int(qMin<qint64>(rows_.rowCount(), qint64(first) + qMax(0, count)));
    out->rows.reserve(qMax(0, to - from));
    for (int i = from; i < to; ++i)
        out->rows << rows_.rows.at(i);
    return true;
}

bool ReportListing::visitRows(int first, int count, const RowVisitor &visit, QString *error) const {
    // Runs of a few hundred rows, so only one run's values are held at a time.
    constexpr int kRun = 500;
    const int from = qMax(0, first);
    const int to = int(qMin<qint64>(rowCount(), qint64(first) + qMax(0, count)));
    HeldRow row;
    for (int at = from; at < to; at += kRun) {
        DataTable run;
        if (!readRows(at, qMin(kRun, to - at), &run, error))
            return false;
        for (const QVariantList &values : run.rows) {
            row.moveTo(&values);
            if (!visit(row))
                return true;
        }
    }
    return true;
}

bool HeldListing::visitRows(int first, int count, const RowVisitor &visit, QString *) const {
    const int from = qMax(0, first);
    const int to = int(qMin<qint64>(rows_.rowCount(), qint64(first) + qMax(0, count)));
    HeldRow row;
    for (int i = from; i < to; ++i) {
        row.moveTo(&rows_.rows.at(i));
        if (!visit(row))
            break;
    }
    return true;
}

bool ReadWholeListing(const ReportListing &listing, DataTable *out, QString *error) {
    // Runs of a few thousand rows: each one statement, none holding the file between them.
    constexpr int kRun = 2000;
    *out = DataTable();
    out->fields = listing.fields();
    const int total = listing.rowCount();
    out->rows.reserve(total);
    for (int first = 0; first < total; first += kRun) {
        DataTable run;
        if (!listing.readRows(first, kRun, &run, error)) {
            *out = DataTable();
            return false;
        }
        out->rows += run.rows;
    }
    return true;
}
