/*
 * Cuts out the one character at index 4, so four characters or fewer give empty text.
 */
#include "core/documentmode.h"

QString DocumentMode(const QString &number) {
    return number.mid(4, 1);
}
