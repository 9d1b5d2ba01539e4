#include "core/lang.h"

#include "core/cglobal.h"

QString triFor(const QString &language, const QString &th, const QString &en, const QString &lo) {
    if (language == QLatin1String("1"))
        return en;
    if (language == QLatin1String("2"))
        return lo;
    if (language == QLatin1String("0"))
        return th;
    return QString();
}

QString tri(const QString &th, const QString &en, const QString &lo) {
    return triFor(cglobal::Language, th, en, lo);
}
