/*
 * Formats quantities through FormatMask: 1.5 gives "1.50", or "1.5" for Lao.
 */
#include "core/quantity.h"

QString QuantityMask(bool lao) {
    return QString::fromLatin1(lao ? LaoQuantityMaskText : QuantityMaskText);
}

QString FormatQuantity(Money quantity, bool lao) {
    return FormatMask(quantity, QuantityMask(lao));
}
