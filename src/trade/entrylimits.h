#pragma once

#include "core/lang.h"
#include "core/money.h"

#include <QString>
#include <optional>

// The sane range of what a cashier types into a sale window. A barcode scanned into the quantity box,
// a discount of 150 % or a negative quantity would otherwise become a line, a negative bill or an
// amount that no longer fits: each is refused here, before anything is written, with the number
// message of the box.

namespace entrylimits {
// A sold quantity is above 0 and at most this.
inline const Money MaxQuantity = Money(999999);
// The largest amount a price, a line or a bill may come to (99,999,999,999.9999): amounts are kept
// to four decimals in real columns, which hold fifteen digits exactly.
inline const Money MaxAmount = Money::fromRaw(999999999999999LL);
} // namespace entrylimits

// The box a typed value comes from.
enum class EntryBox {
    None,
    Quantity,     // the quantity of a line
    LineDiscount, // the line discount, percent
    BillPercent,  // one discount percentage for every line of the bill
    CashDiscount, // the bill discount in baht
    Price,        // a unit price
};

// The rule a typed value broke.
enum class EntryRule {
    Ok,
    NotANumber,    // not a number in the C locale
    NotAboveZero,  // a quantity of 0 or less
    Negative,      // a discount or price below 0
    AboveMaximum,  // beyond the box's range (a quantity above 999,999, a percentage above 100, ...)
    AmountTooLarge // the amount it leads to (quantity x price, the bill's total) beyond MaxAmount
};

struct EntryCheck {
    EntryBox box = EntryBox::None;
    EntryRule rule = EntryRule::Ok;
    bool ok() const { return rule == EntryRule::Ok; }
    friend bool operator==(const EntryCheck &, const EntryCheck &) = default;
};

// What was typed for one line or one bill-level change; a box left empty (nothing) is not checked.
struct SaleEntry {
    std::optional<QString> quantity;     // above 0, at most MaxQuantity
    std::optional<QString> lineDiscount; // percent, 0 .. 100
    std::optional<QString> billPercent;  // percent, 0 .. 100
    std::optional<QString> cashDiscount; // baht, 0 .. MaxAmount
    std::optional<QString> price;        // unit price, 0 .. MaxAmount
};

// Checks the given boxes in the order of SaleEntry and answers the first rule broken, with its box.
EntryCheck CheckSaleEntry(const SaleEntry &entry);

// A line's unit price (from the register) within 0 .. MaxAmount (box Price), and unitPrice x quantity
// within MaxAmount (box Quantity: the quantity is what the cashier can change).
EntryCheck CheckLineAmount(Money unitPrice, Money quantity);
// Whether an amount (a bill total, a cash discount against it) stays within MaxAmount either way.
bool AmountInRange(Money amount);

// The message of a refused box, as every number box of the system shows it.
QString EntryNumberMessage();
// The message of a bill or document discount above what its lines come to (refused, or taken back when
// the lines went below it), in the screen language: the Thai screen has the number message.
QString DiscountAboveLinesMessage(ScreenLanguage language);
