#pragma once

#include <QString>

// Picks the text of the screen language (cglobal::Language: "0" Thai, "1" English, "2" Lao).
// A language without a variant shows the empty text, as the windows did.
QString tri(const QString &th, const QString &en, const QString &lo);
// Same choice by an explicit language code (the bill language of printed forms).
QString triFor(const QString &language, const QString &th, const QString &en, const QString &lo);
