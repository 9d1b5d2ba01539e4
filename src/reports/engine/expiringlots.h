#pragma once

#include "reports/engine/linereportsupport.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Expiring lots: the received lots whose expiry date falls on or before a limit date, with what remains
// of each (the stock-balance module's receipt-lot remainder: the receipt's quantity less every sale of the
// lot).

enum class ExpirySearch { Name = 0, Code = 1, ExpiryDate = 2, All = 3 };
enum class ExpiryOrder { Name = 0, Code = 1, ExpiryDate = 2 };

struct ExpiringLotsParams {
    QString limitDate; // "dd/mm/yyyy" as typed
    ExpirySearch search = ExpirySearch::All;
    QString searchText; // a LIKE pattern as typed: "%" and "_" are wildcards, none is added
    ExpiryOrder order = ExpiryOrder::Name;
    QString office; // empty: every office
};

struct ExpiringLotsResult {
    bool ok = false;
    QString error;
    DataTable rows; // mtotal, PRO_NO, PRO_NAME, ATTRIB, PRO_UNIT, EXP_DATE, INV_NO
};

ExpiringLotsResult RunExpiringLots(const QSqlDatabase &db, const ExpiringLotsParams &p);
// The statement RunExpiringLots runs, with its values in *binds.
QString ExpiringLotsSql(const ExpiringLotsParams &p, QVariantList *binds);
