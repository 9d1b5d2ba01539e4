#include "backoffice/engine/receiptline.h"

#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/receipttotals.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "core/statementcache.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace backoffice {

namespace {

QVariant text(const QString &s) {
    return QVariant(s.isNull() ? QStringLiteral("") : s);
}

// A receipt line as the document line engine writes it: the columns every line table has, and the
// receipt's own (sale prices, price type, expiry) as extra columns.
DocumentLine documentLineOf(const ReceiptLine &l) {
    DocumentLine d;
    d.autoId = l.autoId;
    d.invNo = l.invNo, d.ofNo = l.ofNo, d.invDate = l.invDate, d.invTime = l.invTime, d.custNo = l.custNo;
    d.proNo = l.proNo, d.proName = l.proName, d.attrib = l.attrib, d.attrib2 = l.attrib2;
    d.proQty = l.qty, d.proUnit = l.proUnit, d.unitPrice = l.unitPrice, d.earn = l.earn, d.warnDate = l.warnDate;
    d.discount = l.discount, d.vStatus = l.vStatus, d.sPrice = l.sPrice, d.fgBill = l.fgBill, d.pBill = l.pBill;
    d.taxRate = l.taxRate, d.cutStock = l.cutStock, d.stkPost = l.stkPost;
    d.extra = {{QStringLiteral("type_price"), text(l.typePrice)},
               {QStringLiteral("pro_sprice"), l.salePrices[0].toDouble()},
               {QStringLiteral("pro_sp2"), l.salePrices[1].toDouble()},
               {QStringLiteral("pro_sp3"), l.salePrices[2].toDouble()},
               {QStringLiteral("pro_sp4"), l.salePrices[3].toDouble()},
               {QStringLiteral("pro_sp5"), l.salePrices[4].toDouble()},
               {QStringLiteral("exp_date"), text(l.expDate)}};
    for (QString *s : {&d.invNo, &d.ofNo, &d.invDate, &d.invTime, &d.custNo, &d.proNo, &d.proName, &d.attrib,
                       &d.attrib2, &d.proUnit, &d.warnDate, &d.vStatus, &d.pBill, &d.cutStock})
        if (s->isNull())
            *s = QStringLiteral("");
    return d;
}

bool writeProduct(const QSqlDatabase &db, StatementCache *cache, const ReceiptLine &l, const QString &lotDefault) {
    // The last cost replaces the old one; the line discount does not lower it.
    Statement q(db, cache,
                QStringLiteral("update product set lot_default = ?, pro_bprice = ?, pro_sprice = ?, pro_sp2 = ?, "
                               "pro_sp3 = ?, pro_sp4 = ?, pro_sp5 = ?, type_price = ? where pro_no = ?"));
    return q.run({text(lotDefault), l.unitPrice.toDouble(), l.salePrices[0].toDouble(), l.salePrices[1].toDouble(),
                  l.salePrices[2].toDouble(), l.salePrices[3].toDouble(), l.salePrices[4].toDouble(), text(l.typePrice),
                  l.proNo});
}

QString numberFaultMessage() {
    return QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
}

ReceiptLineResult resultOf(const LineWriteResult &w, const ReceiptLine &line) {
    ReceiptLineResult out;
    out.line = line;
    out.line.autoId = int(w.autoId);
    out.totals = w.totals.bill;
    out.message = w.message;
    switch (w.status) {
    case LineWriteStatus::Written:
        out.status = ReceiptWrite::Written;
        break;
    case LineWriteStatus::Refused:
        out.status = ReceiptWrite::DuplicateLot;
        break;
    case LineWriteStatus::TooLong:
        out.status = ReceiptWrite::Refused;
        break;
    case LineWriteStatus::BadAmount:
        out.status = ReceiptWrite::Refused;
        out.message = numberFaultMessage();
        break;
    case LineWriteStatus::NoDocument:
    case LineWriteStatus::NoLine:
    case LineWriteStatus::WriteFailed:
        out.status = ReceiptWrite::Failed;
        if (out.message.isEmpty())
            out.message = ReceiptLineLockedMessage();
        break;
    }
    return out;
}

} // namespace

std::optional<ReceiptLine> ReadReceiptLine(const QSqlDatabase &db, int autoId) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select * from order1 where \"auto\" = ?"), {autoId}) || !q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    auto t = [&r](const char *name) {
        const QVariant v = r.value(QLatin1String(name));
        return v.isNull() ? QString() : v.toString();
    };
    auto m = [&r](const char *name) { return Money::fromVariant(r.value(QLatin1String(name))); };
    ReceiptLine l;
    l.autoId = autoId;
    l.invNo = t("inv_no"), l.ofNo = t("of_no"), l.invDate = t("inv_date"), l.invTime = t("inv_time");
    l.custNo = t("cust_no"), l.proNo = t("pro_no"), l.proName = t("pro_name"), l.attrib = t("attrib");
    l.attrib2 = t("attrib2"), l.qty = m("pro_qty"), l.proUnit = t("pro_unit"), l.unitPrice = m("unit_price");
    l.typePrice = t("type_price");
    l.salePrices = {m("pro_sprice"), m("pro_sp2"), m("pro_sp3"), m("pro_sp4"), m("pro_sp5")};
    l.earn = m("earn"), l.warnDate = t("warn_date"), l.expDate = t("exp_date"), l.discount = m("discount");
    l.vStatus = t("v_status"), l.sPrice = m("s_price"), l.fgBill = r.value(QStringLiteral("fg_bill")).toInt();
    l.pBill = t("p_bill"), l.taxRate = m("tax_rate"), l.cutStock = t("cut_stock"), l.stkPost = m("stk_post");
    return l;
}

std::optional<bool> LotAlreadyReceived(const QSqlDatabase &db, const QString &proNo, const QString &lot,
                                       StatementCache *cache) {
    Statement q(db, cache,
                QStringLiteral("select count(*) from order1 where pro_no = ? and attrib = ? and stk_post = 2"));
    if (!q.run({proNo, lot}) || !q.next())
        return std::nullopt;
    return q.value(0).toInt() > 0;
}

QString DuplicateLotMessage(const QString &proNo, const QString &lot) {
    const QString &language = cglobal::Language;
    if (language == QLatin1String("0"))
        return QStringLiteral("รหัสสินค้า และ Lot-NO. หรือ SN ซ้ำ ") + proNo + QStringLiteral("  ") + lot +
               QStringLiteral(" ไม่สามารถบันทึกได้ ตรวจสอบด้วย... ");
    if (language == QLatin1String("1"))
        return QStringLiteral("Duplicate Lot-NO. or SN : ") + proNo + QStringLiteral("  ") + lot +
               QStringLiteral(" Cannot save... ");
    if (language == QLatin1String("2"))
        return QStringLiteral("Duplicate  Lot-NO. or  SN : ") + proNo + QStringLiteral("  ") + lot +
               QStringLiteral(" Cannot save... ");
    return QString();
}

bool ReceivedQuantityAllowed(Money oldQty, Money balance, Money newQty) {
    const Money gone = oldQty - balance;
    return gone.isValid() && newQty.isValid() && !(gone > newQty);
}

bool ReceiptLineDeletable(Money lotPosted, Money qty) {
    return !(lotPosted < qty);
}

QString ReceiptLineLockedMessage() {
    return QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
}

QString ReceiptTotalsFailedMessage() {
    return QStringLiteral("ไม่มสามารถ รวมยอดสุดท้ายได้...  ตรวจดูรายการนี้ใหม่ อีกครั้ง...");
}

DocumentRules ReceiptRules(int mode, const QString &typeVat, StatementCache *cache) {
    DocumentRules r;
    r.mode = mode;
    r.typeVat = typeVat;
    r.cache = cache;
    r.busyText = ReceiptLineLockedMessage();
    r.lineAmounts = [mode, typeVat](const DocumentLine &l) {
        return ComputeLineAmounts(l.unitPrice, l.proQty, l.discount, l.taxRate, mode, typeVat);
    };
    r.totals = [mode, typeVat, cache](const QSqlDatabase &db, const QString &number, Money discount, Money) {
        const std::optional<BillTotals> t = ReadReceiptTotals(db, number, mode, typeVat, discount, cache);
        return t ? std::optional<DocumentTotals>(TotalsWithDeposit(*t, Money())) : std::nullopt;
    };
    return r;
}

ReceiptLineResult SaveReceiptLine(const QSqlDatabase &db, const ReceiptLineSave &save) {
    DocumentRules rules = ReceiptRules(save.mode, save.typeVat, save.cache);
    // Checked inside the frame: another workstation may have received the lot meanwhile.
    if (save.adding)
        rules.check = [cache = save.cache](const QSqlDatabase &d, const DocumentLine &l) -> std::optional<QString> {
            if (l.attrib.isEmpty())
                return std::nullopt;
            const std::optional<bool> duplicate = LotAlreadyReceived(d, l.proNo, l.attrib, cache);
            if (!duplicate)
                return ReceiptLineLockedMessage();
            return *duplicate ? std::optional<QString>(DuplicateLotMessage(l.proNo, l.attrib)) : std::nullopt;
        };
    const ReceiptLine line = save.line;
    rules.alsoWrite = [&line, &save](const QSqlDatabase &d, const DocumentLine &) {
        return line.proNo.isEmpty() || writeProduct(d, save.cache, line, save.lotDefault);
    };
    DocumentLine d = documentLineOf(line);
    if (save.adding)
        d.autoId = 0;
    return resultOf(SaveDocumentLine(db, rules, d, save.receiptDiscount, Money()), line);
}

ReceiptLineResult DeleteReceiptLine(const QSqlDatabase &db, int mode, const QString &typeVat, const QString &number,
                                    int autoId, Money receiptDiscount, StatementCache *cache) {
    return resultOf(
        DeleteDocumentLine(db, ReceiptRules(mode, typeVat, cache), number, autoId, receiptDiscount, Money()),
        ReceiptLine{});
}

} // namespace backoffice
