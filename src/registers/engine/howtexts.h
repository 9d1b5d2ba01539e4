#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Label and directions-for-use texts (table how): one row per code, named by a product's how_no.
struct HowText {
    QString howNo, howType, howTo1, howTo2, howTo3, howTo4;
    // The first line the product register shows: code, kind of use and frequency.
    QString summary() const;
};

// The row of code; nothing when there is none (or code is empty).
std::optional<HowText> ReadHowText(const QSqlDatabase &db, const QString &code);
// Every row, ordered by code.
QList<HowText> AllHowTexts(const QSqlDatabase &db);
