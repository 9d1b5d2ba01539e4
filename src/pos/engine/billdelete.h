#pragma once

#include "core/lang.h"

#include <QSqlDatabase>
#include <QString>
#include <array>

// The end of a sale bill's life outside the payment: deleting the open bill with its lines, and the
// list of a series' bills from which a lost receipt is printed again.

enum class DeleteBillStatus {
    Deleted,      // lines and header gone, counters set back, all committed together
    NoBill,       // no bill number given: nothing deleted, no counter touched
    BillClosed,   // the bill is paid or no longer in the file: nothing deleted, no counter touched
    Failed,       // the file is busy or a statement failed: everything rolled back
    CounterFailed // the counters could not be set back: the deletion was rolled back with them
};

struct DeleteBillResult {
    DeleteBillStatus status = DeleteBillStatus::Failed;
    int linesDeleted = 0;
    QString error;
};

// Deletes an unpaid sale bill (invoice1 lines, then its invoice header) and sets every mode counter
// back to the highest number of its series, in ONE write frame: either the bill is gone and the
// counters agree with what is left, or nothing changed. salePrefixes are the window's copies of
// prefix1 .. prefix4 (the series it numbers with); the prefixes of modes 5 to 8 are read from the
// settings row inside the frame. que_srv_n and que_srv_v are left NULL.
DeleteBillResult DeleteDocument(const QSqlDatabase &db, const QString &billNo,
                                const std::array<QString, 4> &salePrefixes, ScreenLanguage language);

// The messages of the bill deletion, in the given language.
namespace billmsg {
QString confirmDelete(ScreenLanguage language); // the question of the delete button
QString deleted(ScreenLanguage language);
QString deleteFailed(ScreenLanguage language);
QString nothingToPrint(ScreenLanguage language);
} // namespace billmsg
