/*
 * Checks typed sale values and the amounts they lead to against fixed limits. CheckSaleEntry runs
 * each filled box through checkOne with that box's range and stops at the first refusal;
 * CheckLineAmount then covers what single boxes cannot show, the product of price and quantity.
 */
#include "trade/entrylimits.h"

namespace {

using entrylimits::MaxAmount;

struct Range {
    EntryBox box;
    Money min;      // smallest allowed value
    bool minIsOpen; // the minimum itself is refused (a quantity of 0)
    Money max;
};

EntryCheck checkOne(const QString &typed, const Range &r) {
    const std::optional<Money> value = Money::parse(typed);
    if (!value)
        return {r.box, EntryRule::NotANumber};
    // An open minimum refuses the limit itself: a quantity of 0 fails, while a discount of 0
    // passes.
    if (r.minIsOpen ? *value <= r.min : *value < r.min)
        return {r.box, r.minIsOpen ? EntryRule::NotAboveZero : EntryRule::Negative};
    if (*value > r.max)
        return {r.box, EntryRule::AboveMaximum};
    return {r.box, EntryRule::Ok};
}

} // namespace

EntryCheck CheckSaleEntry(const SaleEntry &entry) {
    // The order of the rows decides which box is reported when several are wrong.
    const std::pair<const std::optional<QString> *, Range> boxes[] = {
        {&entry.quantity, {EntryBox::Quantity, Money(), true, entrylimits::MaxQuantity}},
        {&entry.lineDiscount, {EntryBox::LineDiscount, Money(), false, Money(100)}},
        {&entry.billPercent, {EntryBox::BillPercent, Money(), false, Money(100)}},
        {&entry.cashDiscount, {EntryBox::CashDiscount, Money(), false, MaxAmount}},
        {&entry.price, {EntryBox::Price, Money(), false, MaxAmount}},
    };
    for (const auto &[typed, range] : boxes) {
        if (!*typed)
            continue;
        const EntryCheck c = checkOne(**typed, range);
        if (!c.ok())
            return c;
    }
    return {};
}

EntryCheck CheckLineAmount(Money unitPrice, Money quantity) {
    if (unitPrice < Money())
        return {EntryBox::Price, EntryRule::Negative};
    if (unitPrice > MaxAmount)
        return {EntryBox::Price, EntryRule::AboveMaximum};
    // Worked in 128 bits: the product of two amounts that fit may itself not fit.
    const MoneyWide gross = MoneyWide(unitPrice.raw()) * quantity.raw();
    // Each raw value carries four decimals, so their product carries eight and the limit is scaled
    // up to match: 2.50 x 3 is 25000 x 30000 = 750000000, meaning 7.5.
    const MoneyWide limit = MoneyWide(MaxAmount.raw()) * Money::Scale;
    // The quantity's sign is not tested here, so the product is bounded on both sides.
    if (gross > limit || gross < -limit)
        return {EntryBox::Quantity, EntryRule::AmountTooLarge};
    return {};
}

bool AmountInRange(Money amount) {
    return amount <= MaxAmount && amount >= -MaxAmount;
}

QString EntryNumberMessage() {
    return QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
}

QString DiscountAboveLinesMessage(ScreenLanguage language) {
    return tri(language, EntryNumberMessage(), QStringLiteral("Discount is more than the total ... "),
               QStringLiteral("ສ່ວນຫລຸດຫລາຍກວ່າຍອດລວມ ... "));
}
