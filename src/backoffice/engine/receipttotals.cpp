#include "backoffice/engine/receipttotals.h"

#include "core/database.h"
#include "core/statementcache.h"

#include <QSqlQuery>

namespace backoffice {

BillTotals ComputeReceiptTotals(const std::vector<TotalsLine> &lines, int mode, const QString &typeVat,
                                Money receiptDiscount) {
    TotalsRule rule;
    rule.roundGross = false;
    // A receipt without lines totals 0, and the receipt discount counts up to the lines' total at
    // most: no receipt is ever worth less than nothing.
    rule.discountWithoutLines = false;
    BillTotals t = ComputeBillTotals(lines, mode, typeVat, receiptDiscount, rule);
    if (!IsVatMode(mode) && t.discount > t.total) {
        t.discount = t.total.raw() > 0 ? t.total : Money();
        t.sumTotal = t.total - t.discount;
    }
    return t;
}

std::optional<BillTotals> ReadReceiptTotals(const QSqlDatabase &db, const QString &number, int mode,
                                            const QString &typeVat, Money receiptDiscount, StatementCache *cache) {
    Statement q(db, cache,
                QStringLiteral("select unit_price, pro_qty, discount, tax_rate from order1 where inv_no = ? "
                               "order by \"auto\""));
    if (!q.run({number}))
        return std::nullopt;
    std::vector<TotalsLine> lines;
    while (q.next())
        lines.push_back({Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2)),
                         Money::fromVariant(q.value(3))});
    return ComputeReceiptTotals(lines, mode, typeVat, receiptDiscount);
}

bool WriteReceiptTotals(const QSqlDatabase &db, const QString &number, const BillTotals &t) {
    return ExecSql(db,
                   QStringLiteral("update order0 set total = ?, discount = ?, tax = ?, sum_total = ? where inv_no = ?"),
                   {t.total.toDouble(), t.discount.toDouble(), t.tax.toDouble(), t.sumTotal.toDouble(), number});
}

} // namespace backoffice
