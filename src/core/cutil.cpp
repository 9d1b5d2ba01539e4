#include "core/cutil.h"

QString FirstWord(const QString &text) {
    const int blank = int(text.indexOf(QLatin1Char(' ')));
    return blank < 0 ? text : text.left(blank);
}
