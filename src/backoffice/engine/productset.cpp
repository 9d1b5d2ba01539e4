/*
 * Lists the product sets and copies a whole set into a document as ordinary document lines.
 * InsertProductSet reads the set's lines first, stamps them with the document's values, and passes
 * them to InsertDocumentLines together with a stock check that runs there. A read that fails gives
 * no value, which is different from an empty list.
 */
#include "backoffice/engine/productset.h"

#include "core/database.h"
#include "trade/stockbalance.h"

#include <QSqlQuery>

namespace backoffice {

std::optional<QStringList> ProductSetCodes(const QSqlDatabase &db) {
    QSqlQuery q(db);
    // The rows are walked once from first to last, so Qt need not keep the earlier ones.
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select suit_no from suit order by suit_no")))
        return std::nullopt;
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The lines come back in the order of the set's own row numbers, with no document values yet:
// number, office, party, date and time are left for the caller.
std::optional<std::vector<DocumentLine>> ProductSetLines(const QSqlDatabase &db, const QString &setNo) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The product's own default lot and purchase price, read with the set in one pass.
    if (!Exec(q,
              QStringLiteral("select s.pro_no, s.pro_name, s.pro_qty, s.pro_unit, s.earn, s.warn_date, s.unit_price,"
                             " s.discount, s.tax_rate, s.cut_stock, s.stk_post,"
                             " (select p.lot_default from product p where p.pro_no = s.pro_no limit 1),"
                             " (select p.pro_bprice from product p where p.pro_no = s.pro_no limit 1)"
                             " from suit1 s where s.suit_no = ? order by s.\"auto\""),
              {setNo}))
        return std::nullopt;
    std::vector<DocumentLine> out;
    while (q.next()) {
        DocumentLine l;
        l.proNo = q.value(0).toString();
        l.proName = q.value(1).toString();
        l.proQty = Money::fromVariant(q.value(2));
        l.proUnit = q.value(3).toString();
        l.earn = Money::fromVariant(q.value(4));
        l.warnDate = q.value(5).toString();
        l.unitPrice = Money::fromVariant(q.value(6));
        l.discount = Money::fromVariant(q.value(7));
        l.taxRate = Money::fromVariant(q.value(8));
        l.cutStock = q.value(9).toString();
        l.stkPost = Money::fromVariant(q.value(10));
        // Null when the product register has no row for this code, which toString turns into an
        // empty lot.
        l.attrib = q.value(11).toString();
        l.sPrice = Money::fromVariant(q.value(12));
        out.push_back(l);
    }
    return out;
}

QString SetShortStockMessage(const QString &proNo) {
    return QStringLiteral("สินค้ารหัส  ") + proNo + QStringLiteral("  มีจำนวนไม่พอ ...");
}

LineWriteResult InsertProductSet(const QSqlDatabase &db, const DocumentRules &rules, const SetInsertion &in) {
    const std::optional<std::vector<DocumentLine>> read = ProductSetLines(db, in.setNo);
    if (!read) {
        LineWriteResult r;
        r.message = DocumentLockedMessage();
        return r;
    }
    std::vector<DocumentLine> lines = *read;
    // The set's rows know nothing of the document, so what each line must carry from it is filled
    // in here; the number goes to InsertDocumentLines separately.
    for (DocumentLine &l : lines) {
        l.ofNo = in.officeNo;
        l.custNo = in.custNo;
        l.invDate = in.date;
        l.invTime = in.time;
    }
    // Tested inside the frame, so no other workstation's sale can slip between the test and the write.
    const auto check = [&]() -> std::optional<QString> {
        for (const DocumentLine &l : lines) {
            // Lines whose cut_stock is anything but "1" are not tested and cannot hold up the set.
            if (l.cutStock != QLatin1String("1"))
                continue;
            const std::optional<Money> balance = ProductPostedBalance(db, l.proNo);
            if (!balance)
                return DocumentLockedMessage();
            // Taking the last piece is allowed: a balance of 5 less a quantity of 5 leaves 0 and
            // passes, while a quantity of 6 leaves -1 and refuses the set, naming this product.
            if (*balance - l.proQty < Money())
                return SetShortStockMessage(l.proNo);
        }
        return std::nullopt;
    };
    return InsertDocumentLines(db, rules, in.number, lines, in.billDiscount, in.deposit, check);
}

} // namespace backoffice
