#pragma once

#include <QString>

// The characters of text before its first blank (all of it when there is none).
QString FirstWord(const QString &text);
