#pragma once

#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

class StatementCache;

// Bill arithmetic shared by the sale windows and the document windows. Every result is worked out
// exactly from the stored four-decimal values and rounded once: amounts kept in a line to four
// decimals with halves to even, the gross and the VAT of a line in the bill totals to two decimals
// with halves away from zero (the way the printed amounts round).

// Modes 2, 4, 6 and 8 are the documents with VAT.
inline bool IsVatMode(int billMode) {
    return billMode % 2 == 0;
}

// One stored line as the totals see it; the line's own price, tax and total columns do not count.
struct TotalsLine {
    Money unitPrice;
    Money qty;
    Money discount; // percent
    Money taxRate;  // percent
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

// The amounts written into a new line: price (net of the line discount), tax and total.
struct LineAmounts {
    Money price;
    Money tax;
    Money total;
};

// unit price x quantity to two decimals, halves away from zero.
Money LineGross(Money unitPrice, Money qty);
// The VAT of one line's net amount in the totals, the one rule of bills, sales documents and goods
// receipts: typeVat "0" adds net x rate / 100 to satang on top; "1" takes it out of the amount, the
// VAT being what is left of the net once the amount before VAT, net / (1 + rate / 100), is brought to
// satang. Any other typeVat, or a rate not above 0, gives none.
Money LineVat(Money net, Money taxRate, const QString &typeVat);
// gross x percent / 100 to four decimals, rounded once; 0 when the percent is not above 0.
Money LineDiscountOf(Money gross, Money percent);

// How a kind of document totals its lines. The sales documents round each line's gross to two decimals
// and total nothing without lines; the goods receipts keep the gross to four decimals and count their
// discount also on a receipt without lines.
struct TotalsRule {
    bool roundGross = true;
    bool discountWithoutLines = false;
};

// Totals of a bill's lines: under the sales rule each line counts its net (SaleLineNet) to satang, so a bill
// is the sum of its lines as they print, and the VAT of that net. In the VAT modes the cash discount does
// not count; without lines all is 0 (unless the rule counts the discount then).
BillTotals ComputeBillTotals(const std::vector<TotalsLine> &lines, int billMode, const QString &typeVat,
                             Money cashDiscount, const TotalsRule &rule = TotalsRule());

// The amounts of a line being added: net price after the percent discount, its VAT added or contained.
LineAmounts ComputeLineAmounts(Money unitPrice, Money qty, Money discount, Money taxRate, int billMode,
                               const QString &typeVat);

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
// percent d: the gross q x p brought to four decimals and then to satang, as the document's totals count
// it, less d % of that gross brought to four decimals; tax and total from that price as for a sale line.
// Products too large for Money give the invalid amount.
LineAmounts DocumentLineAmounts(ExactNumber qty, ExactNumber unitPrice, Money discount, Money taxRate, int billMode,
                                const QString &typeVat);

// amount less percent % of it, rounded once to four decimals.
Money NetOfPercent(Money amount, Money percent);

// The net of a sale line: the gross to satang (LineGross) less percent % of that gross, brought to four
// decimals. Its bill counts it to satang, so a line that stores it adds up to its bill in any report, a
// weighed quantity's included.
Money SaleLineNet(Money unitPrice, Money qty, Money percent);

// The amounts written into a sale line of the till (added, given a percent, repriced in a mixed group):
// its price is its net from the gross its bill counts (SaleLineNet), tax and total follow that price.
LineAmounts SaleLineAmounts(Money unitPrice, Money qty, Money percent, Money taxRate, int billMode,
                            const QString &typeVat);

// Re-totals a bill from its stored lines (invoice1 by inv_no, in line order). Nothing on a read error.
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
