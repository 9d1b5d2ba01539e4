#include "pos/engine/billdelete.h"

#include "core/counterrepair.h"
#include "core/database.h"
#include "core/lang.h"

#include <QSqlError>
#include <QSqlQuery>

namespace billmsg {

QString confirmDelete(ScreenLanguage language) {
    return tri(language, QStringLiteral("ยืนยันการลบใบสำคัญ .. "), QStringLiteral("Confirm delete Bill .. "),
               QStringLiteral("ຍືນຍັນລບບຶລນີ້"));
}

QString deleted(ScreenLanguage language) {
    return tri(language, QStringLiteral("ลบข้อมูลแล้ว..."), QStringLiteral("Deleted..."), QString());
}

// Lao screens get the English text: a failure must never pass without a word.
QString deleteFailed(ScreenLanguage language) {
    return tri(language, QStringLiteral("ไม่สามารถดำเนินการได้ขณะนี้..."), QStringLiteral("Cannot process now ..."),
               QStringLiteral("Cannot process now ..."));
}

QString nothingToPrint(ScreenLanguage language) {
    return tri(language, QStringLiteral("ไม่มีรายการให้พิมพ์..."), QStringLiteral("No data to print..."), QString());
}

} // namespace billmsg

DeleteBillResult DeleteDocument(const QSqlDatabase &db, const QString &billNo,
                                const std::array<QString, 4> &salePrefixes, ScreenLanguage language) {
    DeleteBillResult out;
    if (billNo.trimmed().isEmpty()) {
        out.status = DeleteBillStatus::NoBill;
        return out;
    }
    Transaction frame(db);
    // The message says why the frame failed (busy, read-only, disk full); the deletion and the counters
    // were rolled back together, so nothing is left for anyone to repair.
    auto fail = [&](DeleteBillStatus status, const QString &why) {
        out.error =
            status == DeleteBillStatus::BillClosed ? why : frame.failureMessage(billmsg::deleteFailed(language));
        frame.rollback();
        out.status = status;
        out.linesDeleted = 0;
        return out;
    };
    if (!frame.begin())
        return fail(DeleteBillStatus::Failed, frame.error());

    // A paid bill is a finished sale: the payment has written cash and currency into its header.
    QSqlQuery head(db);
    head.setForwardOnly(true);
    if (!Exec(head, QStringLiteral("select cash, mon_type from invoice where inv_no = ? limit 1"), {billNo}))
        return fail(DeleteBillStatus::Failed, DatabaseErrorReason(head.lastError()));
    if (!head.next() || !head.value(0).isNull() || !head.value(1).toString().isEmpty())
        return fail(DeleteBillStatus::BillClosed, QString());
    head.finish();

    QSqlQuery del(db);
    if (!Exec(del, QStringLiteral("delete from invoice1 where inv_no = ?"), {billNo}))
        return fail(DeleteBillStatus::Failed, DatabaseErrorReason(del.lastError()));
    const int lines = del.numRowsAffected();
    QString why;
    if (!ExecSql(db, QStringLiteral("delete from invoice where inv_no = ?"), {billNo}, &why))
        return fail(DeleteBillStatus::Failed, why);

    CounterRewrite rewrite;
    rewrite.inCallersFrame = true;
    for (std::size_t i = 0; i < salePrefixes.size(); ++i)
        rewrite.prefixOverrides[i] = salePrefixes[i];
    if (!RewriteCounters(db, rewrite, &why))
        return fail(DeleteBillStatus::CounterFailed, why);
    if (!frame.commit())
        return fail(DeleteBillStatus::Failed, frame.error());
    out.status = DeleteBillStatus::Deleted;
    out.linesDeleted = lines;
    return out;
}
