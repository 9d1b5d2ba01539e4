/*
 * Maps between currencies and their places in the cash list through one table, which both lookups
 * read so that they stay each other's inverse.
 */
#include "core/currency.h"

namespace {

// Rows are indexed by languageIndex, columns by list item: Lists[1][0] is Dollar, so CashListItem
// finds Dollar at 0 there.
constexpr Currency Lists[3][3] = {
    {Currency::Baht, Currency::Dollar, Currency::Kip},
    {Currency::Dollar, Currency::Baht, Currency::Kip},
    {Currency::Kip, Currency::Baht, Currency::Dollar},
};

} // namespace

Currency HomeCurrency(ScreenLanguage billLanguage) {
    return billLanguage == ScreenLanguage::Lao ? Currency::Kip : Currency::Baht;
}

std::optional<Currency> CashListCurrency(ScreenLanguage screen, int item) {
    const int list = languageIndex(screen);
    if (list < 0 || item < 0 || item > 2)
        return std::nullopt;
    return Lists[list][item];
}

int CashListItem(ScreenLanguage screen, Currency currency) {
    const int list = languageIndex(screen);
    if (list < 0)
        return -1;
    for (int item = 0; item < 3; ++item)
        if (Lists[list][item] == currency)
            return item;
    return -1;
}
