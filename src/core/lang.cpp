/*
 * Maps a language between its stored text, its enum value and its table position, and picks the
 * matching one of three texts. settingText() prints the number from languageIndex(), so those
 * numbers must stay equal to the strings languageFromSetting() compares.
 */
#include "core/lang.h"

#include "core/cglobal.h"

ScreenLanguage languageFromSetting(const QString &setting) {
    // The match is exact: "01" or " 1" gives Unknown, which settingText() turns into a null
    // string, not the original text.
    if (setting == QLatin1String("0"))
        return ScreenLanguage::Thai;
    if (setting == QLatin1String("1"))
        return ScreenLanguage::English;
    if (setting == QLatin1String("2"))
        return ScreenLanguage::Lao;
    return ScreenLanguage::Unknown;
}

QString settingText(ScreenLanguage language) {
    const int index = languageIndex(language);
    return index < 0 ? QString() : QString::number(index);
}

int languageIndex(ScreenLanguage language) {
    switch (language) {
    case ScreenLanguage::Thai:
        return 0;
    case ScreenLanguage::English:
        return 1;
    case ScreenLanguage::Lao:
        return 2;
    case ScreenLanguage::Unknown:
        break;
    }
    return -1;
}

QString tri(ScreenLanguage language, const QString &th, const QString &en, const QString &lo) {
    switch (language) {
    case ScreenLanguage::Thai:
        return th;
    case ScreenLanguage::English:
        return en;
    case ScreenLanguage::Lao:
        return lo;
    case ScreenLanguage::Unknown:
        break;
    }
    return QString();
}

QString tri(const QString &th, const QString &en, const QString &lo) {
    return tri(cglobal::Language, th, en, lo);
}
