#pragma once

#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

// The one row of table scale: the quantities from which the sale price levels 1 to 5 apply. Every
// sale reads them, so only numbers may be written there.
struct ScaleRow {
    qint64 autoId = 0;
    std::array<QString, 5> texts; // scale1 .. scale5 as stored, as text
    std::array<Money, 5> values{};
};

// The first row " select * from scale " gives; nothing when there is none or it cannot be read.
std::optional<ScaleRow> ReadScaleRow(const QSqlDatabase &db);

// The five typed quantities, tested in order of the boxes.
struct ScaleCheck {
    enum Result { Ok, Empty, NotANumber } result = Ok;
    int box = -1; // 0 .. 4: the first box refused
    std::array<Money, 5> values{};
};
ScaleCheck CheckScaleTexts(const std::array<QString, 5> &texts);

// Writes the five quantities over the row autoId in one write frame; false with the reason in
// *error when nothing was written.
bool SaveScaleRow(const QSqlDatabase &db, qint64 autoId, const std::array<Money, 5> &values, QString *error = nullptr);
