#pragma once

#include "reports/engine/linereportsupport.h"

#include <QSqlDatabase>
#include <QString>

// The re-order point: every product with its quantity on hand and its re-order point, or only those at
// or below it. The quantity on hand is what the product register shows: the product's pro_total plus
// its lines of every lot (ProductStockBalance: purchases less sales, whatever their posting), so that a
// product kept in lots is not taken for one out of stock.
//
// The list is built in the shared scratch table tmp_pro_point, emptied, filled (one statement for every
// product) and read back within one write frame, so that two workstations running it at once never see
// each other's rows.

struct ReorderParams {
    bool onlyAtPoint = false; // only the products whose quantity on hand is at or below their re-order point
    bool byName = false;      // ordered by name (then code), otherwise by code
};

struct ReorderResult {
    bool ok = false;
    QString error;
    DataTable rows; // PRO_NO, PRO_NAME, MPRO_TOTAL, MPRO_RORDER
};

ReorderResult RunReorderPoint(const QSqlDatabase &db, const ReorderParams &p);
// The statement that fills tmp_pro_point from the register and the lines (no binds).
QString ReorderPointFillSql();
