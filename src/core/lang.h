#pragma once

#include <QString>

// A language of the screen or of the printed forms. The settings row stores it as text ("0" Thai,
// "1" English, "2" Lao), because every workstation on the file reads that column; any other text (or a
// language not read yet) is Unknown, and a text with variants then shows none of them.
enum class ScreenLanguage { Thai, English, Lao, Unknown };

// The language a stored setting names; only "0", "1" and "2" name one.
ScreenLanguage languageFromSetting(const QString &setting);
// The stored text of a language ("0", "1", "2"); Unknown has none.
QString settingText(ScreenLanguage language);
// The place of a known language in a table of three texts (Thai, English, Lao); -1 for Unknown.
int languageIndex(ScreenLanguage language);

// The text of the given language; Unknown gives the empty text, as the windows did.
QString tri(ScreenLanguage language, const QString &th, const QString &en, const QString &lo);
// The text of the screen language (cglobal::Language).
QString tri(const QString &th, const QString &en, const QString &lo);
