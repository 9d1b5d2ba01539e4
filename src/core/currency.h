#pragma once

#include "core/lang.h"

#include <optional>

// The three currencies a till counts in, and which of them is the shop's own.
enum class Currency { Baht, Dollar, Kip };

// The shop's home currency: the one its prices, bills and totals are in. It is the shop's, not the
// screen's: a shop whose bills speak Lao counts in kip, one whose bills speak Thai or English counts in
// baht, as the amounts in words of its bills say. A bill language not read yet counts in baht.
Currency HomeCurrency(ScreenLanguage billLanguage);

// The currency an item of the cash page's currency list names. The list's order follows the screen
// language (Thai: baht, dollar, kip; English: dollar, baht, kip; Lao: kip, baht, dollar), and a bill's
// stored currency is the item's place in it. Nothing for an unknown language or an item outside the three.
std::optional<Currency> CashListCurrency(ScreenLanguage screen, int item);

// The place of a currency in the screen language's list; -1 for an unknown language.
int CashListItem(ScreenLanguage screen, Currency currency);
