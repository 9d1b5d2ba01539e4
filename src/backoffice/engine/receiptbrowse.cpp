#include "backoffice/engine/receiptbrowse.h"

#include "core/database.h"

#include <QSqlQuery>

namespace backoffice {

QString ReceiptHasLinesMessage() {
    return QStringLiteral("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน...");
}

QString CounterRebuildFailedMessage() {
    return QStringLiteral("ไม่สามารถกำหนดเลขใบสำคัญอัตโนมัติได้    ผู้ใช้งานจะต้องดำเนิการเองทันที ...");
}

} // namespace backoffice
