#include "backoffice/engine/receiptline.h"

#include "backoffice/engine/receipttotals.h"
#include "core/cglobal.h"
#include "core/columnwidths.h"
#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace backoffice {

namespace {

QVariant text(const QString &s) {
    return QVariant(s.isNull() ? QStringLiteral("") : s);
}

const char *const kLineColumns[] = {
    "inv_no",  "of_no",   "inv_date", "inv_time",   "cust_no",    "pro_no",     "pro_name",  "attrib",
    "attrib2", "pro_qty", "pro_unit", "unit_price", "type_price", "pro_sprice", "pro_sp2",   "pro_sp3",
    "pro_sp4", "pro_sp5", "earn",     "warn_date",  "exp_date",   "discount",   "v_status",  "price",
    "s_price", "fg_bill", "p_bill",   "tax_rate",   "tax",        "total",      "cut_stock", "stk_post"};

QList<QPair<QString, QVariant>> lineValues(const ReceiptLine &l, const LineAmounts &a) {
    const QVariantList values = {text(l.invNo),
                                 text(l.ofNo),
                                 text(l.invDate),
                                 text(l.invTime),
                                 text(l.custNo),
                                 text(l.proNo),
                                 text(l.proName),
                                 text(l.attrib),
                                 text(l.attrib2),
                                 l.qty.toDouble(),
                                 text(l.proUnit),
                                 l.unitPrice.toDouble(),
                                 text(l.typePrice),
                                 l.salePrices[0].toDouble(),
                                 l.salePrices[1].toDouble(),
                                 l.salePrices[2].toDouble(),
                                 l.salePrices[3].toDouble(),
                                 l.salePrices[4].toDouble(),
                                 l.earn.toDouble(),
                                 text(l.warnDate),
                                 text(l.expDate),
                                 l.discount.toDouble(),
                                 text(l.vStatus),
                                 a.price.toDouble(),
                                 l.sPrice.toDouble(),
                                 l.fgBill,
                                 text(l.pBill),
                                 l.taxRate.toDouble(),
                                 a.tax.toDouble(),
                                 a.total.toDouble(),
                                 text(l.cutStock),
                                 l.stkPost.toDouble()};
    QList<QPair<QString, QVariant>> out;
    for (int i = 0; i < values.size(); ++i)
        out.append({QLatin1String(kLineColumns[i]), values[i]});
    return out;
}

bool writeLine(const QSqlDatabase &db, bool adding, int autoId, const QList<QPair<QString, QVariant>> &columns) {
    QStringList names, marks, sets;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        // An edit keeps the line on its receipt.
        if (!adding && name == QLatin1String("inv_no"))
            continue;
        names << name;
        marks << QStringLiteral("?");
        sets << name + QStringLiteral(" = ?");
        values << value;
    }
    if (adding)
        return ExecSql(db,
                       QStringLiteral("insert into order1 (%1) values (%2)")
                           .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                       values);
    values << autoId;
    return ExecSql(db, QStringLiteral("update order1 set %1 where \"auto\" = ?").arg(sets.join(QLatin1Char(','))),
                   values);
}

bool writeProduct(const QSqlDatabase &db, const ReceiptLine &l, const QString &lotDefault) {
    // The last cost replaces the old one; the line discount does not lower it.
    return ExecSql(db,
                   QStringLiteral("update product set lot_default = ?, pro_bprice = ?, pro_sprice = ?, pro_sp2 = ?, "
                                  "pro_sp3 = ?, pro_sp4 = ?, pro_sp5 = ?, type_price = ? where pro_no = ?"),
                   {text(lotDefault), l.unitPrice.toDouble(), l.salePrices[0].toDouble(), l.salePrices[1].toDouble(),
                    l.salePrices[2].toDouble(), l.salePrices[3].toDouble(), l.salePrices[4].toDouble(),
                    text(l.typePrice), l.proNo});
}

bool amountsFit(const LineAmounts &a) {
    return a.price.isValid() && a.tax.isValid() && a.total.isValid();
}

bool totalsFit(const BillTotals &t) {
    return t.total.isValid() && t.tax.isValid() && t.sumTotal.isValid() && t.discount.isValid();
}

QString numberFaultMessage() {
    return QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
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

std::optional<bool> LotAlreadyReceived(const QSqlDatabase &db, const QString &proNo, const QString &lot) {
    bool ok = false;
    const QVariant v =
        QueryValue(db, QStringLiteral("select count(*) from order1 where pro_no = ? and attrib = ? and stk_post = 2"),
                   {proNo, lot}, &ok);
    if (!ok)
        return std::nullopt;
    return v.toInt() > 0;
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

ReceiptLineResult SaveReceiptLine(const QSqlDatabase &db, const ReceiptLineSave &save) {
    ReceiptLineResult out;
    out.line = save.line;
    ReceiptLine &l = out.line;
    const LineAmounts a = ComputeLineAmounts(l.unitPrice, l.qty, l.discount, l.taxRate, save.mode, save.typeVat);
    if (!amountsFit(a)) {
        out.status = ReceiptWrite::Refused;
        out.message = numberFaultMessage();
        return out;
    }
    const QList<QPair<QString, QVariant>> columns = lineValues(l, a);
    if (const auto tooLong = FindTooLong(db, QStringLiteral("order1"), columns)) {
        out.status = ReceiptWrite::Refused;
        out.message = TooLongMessage(*tooLong);
        return out;
    }
    Transaction frame(db);
    if (frame.begin()) {
        // Checked again inside the frame: another workstation may have received the lot meanwhile.
        const std::optional<bool> duplicate =
            save.adding && !l.attrib.isEmpty() ? LotAlreadyReceived(db, l.proNo, l.attrib) : std::optional<bool>(false);
        if (duplicate && *duplicate) {
            frame.rollback();
            out.status = ReceiptWrite::DuplicateLot;
            out.message = DuplicateLotMessage(l.proNo, l.attrib);
            return out;
        }
        std::optional<BillTotals> totals;
        if (duplicate && writeLine(db, save.adding, l.autoId, columns) &&
            (l.proNo.isEmpty() || writeProduct(db, l, save.lotDefault)))
            totals = ReadReceiptTotals(db, l.invNo, save.mode, save.typeVat, save.receiptDiscount);
        if (totals && !totalsFit(*totals)) {
            frame.rollback();
            out.status = ReceiptWrite::Refused;
            out.message = numberFaultMessage();
            return out;
        }
        if (totals && WriteReceiptTotals(db, l.invNo, *totals) && frame.commit()) {
            out.status = ReceiptWrite::Written;
            out.totals = *totals;
            return out;
        }
    }
    out.message = frame.failureMessage(ReceiptLineLockedMessage());
    frame.rollback();
    out.status = ReceiptWrite::Failed;
    return out;
}

ReceiptLineResult DeleteReceiptLine(const QSqlDatabase &db, int mode, const QString &typeVat, const QString &number,
                                    int autoId, Money receiptDiscount) {
    ReceiptLineResult out;
    Transaction frame(db);
    if (frame.begin() && ExecSql(db, QStringLiteral("delete from order1 where \"auto\" = ?"), {autoId})) {
        const std::optional<BillTotals> totals = ReadReceiptTotals(db, number, mode, typeVat, receiptDiscount);
        if (totals && totalsFit(*totals) && WriteReceiptTotals(db, number, *totals) && frame.commit()) {
            out.status = ReceiptWrite::Written;
            out.totals = *totals;
            return out;
        }
    }
    out.message = frame.failureMessage(QString());
    frame.rollback();
    return out;
}

std::optional<QList<Money>> OldPurchasePrices(const QSqlDatabase &db, const QString &proNo, const QString &custNo) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q,
              QStringLiteral("select distinct unit_price from order1 where pro_no = ? and cust_no = ? "
                             "order by unit_price"),
              {proNo, custNo}))
        return std::nullopt;
    QList<Money> prices;
    while (q.next())
        prices << Money::fromVariant(q.value(0));
    return prices;
}

} // namespace backoffice
