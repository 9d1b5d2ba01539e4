#pragma once

#include "trade/billtotals.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

// The arithmetic of a goods receipt (modes 3 and 4). It differs from a sale's in two points: a line's
// gross is kept to four decimals, only its VAT is brought to two (by the sales documents' rule,
// LineVat); and the receipt discount in baht counts in mode 3 alone, up to the lines' total (a
// receipt without lines totals 0).
namespace backoffice {

// Goods receipts: purchases without (3) and with (4) VAT.
inline bool IsReceiptMode(int mode) {
    return mode == 3 || mode == 4;
}

// The receipt's total, discount, tax and sum_total from its lines.
BillTotals ComputeReceiptTotals(const std::vector<TotalsLine> &lines, int mode, const QString &typeVat,
                                Money receiptDiscount);

// The same over the receipt's stored lines (order1 by inv_no); nothing on a read error.
std::optional<BillTotals> ReadReceiptTotals(const QSqlDatabase &db, const QString &number, int mode,
                                            const QString &typeVat, Money receiptDiscount,
                                            StatementCache *cache = nullptr);

// Writes the four totals into the receipt's header.
bool WriteReceiptTotals(const QSqlDatabase &db, const QString &number, const BillTotals &t);

} // namespace backoffice
