#pragma once

#include "core/money.h"

#include <QString>

// Quantities show the decimals they hold, at least two and at most four ("2.00", "1.50", "1.255", "0.0005"):
// a weighed line multiplies out where it is shown and printed (1.255 x 129.50 = 162.52), which two fixed
// decimals would not. Lao shows a whole quantity without decimals ("2"), as its amounts, and a weighed one
// with the decimals it holds ("1.255"). The masks are for what takes a mask (print elements, grid
// columns); the texts they give are FormatQuantity's.
inline constexpr char QuantityMaskText[] = "#,##0.00##";
inline constexpr char LaoQuantityMaskText[] = "#,##0.####";
QString QuantityMask(bool lao = false);
QString FormatQuantity(Money quantity, bool lao = false);
