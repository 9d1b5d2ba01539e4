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

// What one line brings to its receipt's totals: its net, the gross (quantity x price to four decimals)
// less the line discount worked from that gross, and in mode 4 its VAT to satang.
struct ReceiptLineShare {
    Money net;
    Money vat;
};
ReceiptLineShare ReceiptShareOf(const TotalsLine &line, int mode, const QString &typeVat);

// The amounts stored in a receipt line: price is the net its receipt's totals count, tax and total
// follow from it to four decimals (not a sale line's rule: the VAT is not taken to satang in the line).
// Invalid when they leave Money's range.
LineAmounts ReceiptLineAmounts(const TotalsLine &line, int mode, const QString &typeVat);

// The sums a receipt's totals are made of.
struct ReceiptSums {
    Money net;
    Money vat;
    int lines = 0;
};
// The receipt's total, discount, tax and sum_total from the sums of its lines.
BillTotals ReceiptTotalsOf(const ReceiptSums &sums, int mode, const QString &typeVat, Money receiptDiscount);

// The receipt's total, discount, tax and sum_total from its lines.
BillTotals ComputeReceiptTotals(const std::vector<TotalsLine> &lines, int mode, const QString &typeVat,
                                Money receiptDiscount);

// The same over the receipt's stored lines (order1 by inv_no); nothing on a read error.
std::optional<BillTotals> ReadReceiptTotals(const QSqlDatabase &db, const QString &number, int mode,
                                            const QString &typeVat, Money receiptDiscount,
                                            StatementCache *cache = nullptr);

// Writes the four totals into the receipt's header.
bool WriteReceiptTotals(const QSqlDatabase &db, const QString &number, const BillTotals &t);

// The totals of a receipt whose lines are written one at a time, kept running on the connection (in its
// statement cache) so that a line costs the same on a long receipt as on a short one. The sums are
// carried from line to line only while the header still holds what this connection last wrote there:
// every writer of a receipt's lines writes its header's totals in the same frame, so any other change
// shows there and the lines are summed again. Without a cache every line sums them all.
class ReceiptTotalsStep {
public:
    ReceiptTotalsStep(int mode, const QString &typeVat, StatementCache *cache)
        : mode_(mode), typeVat_(typeVat), cache_(cache) {}

    // Inside the write frame, after the line was written: the totals with the line's old values (none
    // for a new line) taken out and its new ones (none for a deleted line) put in; with neither, every
    // line summed. Nothing on a read error.
    std::optional<BillTotals> totals(const QSqlDatabase &db, const QString &number, Money receiptDiscount,
                                     const std::optional<TotalsLine> &before, const std::optional<TotalsLine> &after);
    // After the frame: keeps the sums when the frame committed what totals() answered, forgets them otherwise.
    void finish(bool committed);

private:
    int mode_;
    QString typeVat_;
    StatementCache *cache_;
    bool pending_ = false;
    QString number_;
    ReceiptSums sums_;
    BillTotals written_;
};

} // namespace backoffice
