#pragma once

#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

class StatementCache;

// Bill arithmetic shared by the sale windows and the document windows. Every result is worked out
// exactly from the stored four-decimal values and rounded once: amounts kept in a line to four
// decimals with halves to even, a sale line's amount and its VAT to two decimals with halves away
// from zero (the way the printed amounts round).
//
// A sale line (the till, the detailed sale, the sales documents, whatever wrote or repriced it)
// counts its net to satang as its amount; its VAT is worked once from that amount by the bill's VAT
// rule; the line stores that VAT and its total, and a bill's header adds what its lines store. So
// every header amount is whole satang and adds up as printed, the lines as printed add up to their
// bill, and a report that adds the lines' VAT equals the bills'. Goods receipts keep a rule of their
// own (backoffice/engine/receipttotals.h).

// Modes 2, 4, 6 and 8 are the documents with VAT.
inline bool IsVatMode(int billMode) {
    return billMode % 2 == 0;
}

// One stored line as a goods receipt's totals see it: its amounts follow from these.
struct TotalsLine {
    Money unitPrice;
    Money qty;
    Money discount; // percent
    Money taxRate;  // percent
};

// One stored sale line as its bill's totals see it: its price (its amount) and the VAT it stores. The
// bill counts each to satang (a line stored by an earlier build may hold its net to four decimals).
struct StoredSaleLine {
    Money price;
    Money tax;
};

// The header's total, discount, tax and sum_total.
struct BillTotals {
    Money total;
    Money discount;
    Money tax;
    Money sumTotal;
    int lineCount = 0;
    friend bool operator==(const BillTotals &, const BillTotals &) = default;
};

// The amounts written into a new line: price (net of the line discount; a sale line's to satang), tax
// and total.
struct LineAmounts {
    Money price;
    Money tax;
    Money total;
};

// unit price x quantity to two decimals, halves away from zero.
Money LineGross(Money unitPrice, Money qty);
// The VAT of one line's amount by the bill's rule: typeVat "0" adds amount x rate / 100 to satang
// on top; "1" takes it out of the amount, the VAT being what is left of it once the amount before VAT,
// amount / (1 + rate / 100), is brought to satang. Any other typeVat, or a rate not above 0, gives none.
// The goods receipts take the VAT of a line's four-decimal net by the same rule.
Money LineVat(Money net, Money taxRate, const QString &typeVat);
// gross x percent / 100 to four decimals, rounded once; 0 when the percent is not above 0.
Money LineDiscountOf(Money gross, Money percent);

// A bill's totals: the sum of what its lines store, each line's price and VAT to satang. In the VAT
// modes the cash discount does not count; without lines all is 0. With prices that hold their VAT the
// total before VAT is the lines' amounts less their VAT.
BillTotals ComputeBillTotals(const std::vector<StoredSaleLine> &lines, int billMode, const QString &typeVat,
                             Money cashDiscount);

// A number as it was typed, exactly: mantissa / 10^places. A typed value may carry more decimals than
// Money keeps; where a line's amounts are worked from what was typed, this carries it whole.
struct ExactNumber {
    MoneyWide mantissa = 0;
    int places = 0; // below 0 for no number (the invalid amount)
    static ExactNumber of(Money m) { return {m.raw(), m.isValid() ? 4 : -1}; }
    // [sign]digits[.digits] in the C locale, blanks around it allowed; nothing for any other text, or
    // for more digits than the arithmetic of a line can carry.
    static std::optional<ExactNumber> parse(const QString &text);
};

// The amounts of a sales-document line from its quantity q and unit price p as typed and its discount
// percent d: the gross q x p brought to four decimals and then to satang, less d % of that gross
// brought to four decimals, is its net; price, tax and total as for every sale line (SaleAmountsOfNet).
// Products too large for Money give the invalid amount.
LineAmounts DocumentLineAmounts(ExactNumber qty, ExactNumber unitPrice, Money discount, Money taxRate, int billMode,
                                const QString &typeVat);

// amount less percent % of it, rounded once to four decimals.
Money NetOfPercent(Money amount, Money percent);

// The net of a sale line: the gross to satang (LineGross) less percent % of that gross, brought to four
// decimals; its amount is that net to satang (SaleAmountsOfNet).
Money SaleLineNet(Money unitPrice, Money qty, Money percent);

// The amounts every sale line stores, from its net: its amount (price) is that net to satang, what its
// bill counts, its form prints and every report adds, so the lines add up to their bill in any grid,
// export or listing, a weighed quantity's and a percent's included; in the VAT modes its tax is the VAT
// of that amount (LineVat) and its total the amount with that VAT on top, or the amount itself when the
// prices hold the VAT; without VAT tax is 0 and total the amount.
LineAmounts SaleAmountsOfNet(Money net, Money taxRate, int billMode, const QString &typeVat);

// The amounts written into a sale line of the till (added, given a percent, repriced in a mixed group):
// its net from the gross its bill counts (SaleLineNet), its tax and total by SaleAmountsOfNet.
LineAmounts SaleLineAmounts(Money unitPrice, Money qty, Money percent, Money taxRate, int billMode,
                            const QString &typeVat);

// Re-totals a bill from what its stored lines hold (invoice1 by inv_no, in line order; ComputeBillTotals).
// Nothing on a read error.
// A cache gives the statements of a connection that runs them for every line (the sale windows).
std::optional<BillTotals> ReadBillTotals(const QSqlDatabase &db, const QString &billNo, int billMode,
                                         const QString &typeVat, Money cashDiscount, QString *error = nullptr,
                                         StatementCache *cache = nullptr);
// The same over the lines of any document line table (invoice1, order1, tmpord1, quotation1).
std::optional<BillTotals> ReadLineTableTotals(const QSqlDatabase &db, const QString &lineTable, const QString &docNo,
                                              int billMode, const QString &typeVat, Money cashDiscount,
                                              QString *error = nullptr, StatementCache *cache = nullptr);
// Writes the totals into the bill's header (total, discount, tax, sum_total); *error takes the driver's text.
bool WriteHeaderTotals(const QSqlDatabase &db, const QString &billNo, const BillTotals &t, QString *error = nullptr,
                       StatementCache *cache = nullptr);
