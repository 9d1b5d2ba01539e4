/*
 * Reads, checks and rewrites the five quantities held in table scale. ReadScaleRow supplies the
 * row's key along with its contents, CheckScaleTexts turns typed texts into Money, and
 * SaveScaleRow takes such values together with that key.
 */
#include "registers/engine/scalethresholds.h"

#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>

std::optional<ScaleRow> ReadScaleRow(const QSqlDatabase &db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(" select \"auto\", scale1, scale2, scale3, scale4, scale5 from scale ")) || !q.next())
        return std::nullopt;
    ScaleRow row;
    row.autoId = q.value(0).toLongLong();
    // Result column 0 is the key, so quantity i comes from column i + 1: scale3 is column 3 and
    // lands at index 2.
    for (int i = 0; i < 5; ++i) {
        row.texts[std::size_t(i)] = q.value(i + 1).toString();
        row.values[std::size_t(i)] = Money::fromVariant(q.value(i + 1));
    }
    return row;
}

ScaleCheck CheckScaleTexts(const std::array<QString, 5> &texts) {
    ScaleCheck check;
    // Emptiness is tested over all five boxes before anything is parsed, so "abc", "", "3", "4",
    // "5" is refused as Empty at box 1, not as NotANumber at box 0.
    for (int i = 0; i < 5; ++i) {
        if (texts[std::size_t(i)].isEmpty()) {
            check.result = ScaleCheck::Empty;
            check.box = i;
            return check;
        }
    }
    for (int i = 0; i < 5; ++i) {
        const std::optional<Money> value = Money::parse(texts[std::size_t(i)]);
        if (!value) {
            check.result = ScaleCheck::NotANumber;
            check.box = i;
            return check;
        }
        check.values[std::size_t(i)] = *value;
    }
    return check;
}

bool SaveScaleRow(const QSqlDatabase &db, qint64 autoId, const std::array<Money, 5> &values, QString *error) {
    Transaction frame(db);
    if (!frame.begin()) {
        if (error)
            *error = frame.error();
        return false;
    }
    QSqlQuery q(db);
    // The values bind by position, so autoId comes last to meet the where clause.
    if (!Exec(q,
              QStringLiteral(" update scale set scale1 = ?, scale2 = ?, scale3 = ?, scale4 = ?, scale5 = ? "
                             " where \"auto\" = ? "),
              {values[0].toDouble(), values[1].toDouble(), values[2].toDouble(), values[3].toDouble(),
               values[4].toDouble(), autoId})) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return false;
    }
    // The row may have gone meanwhile: writing nothing is not a save.
    if (q.numRowsAffected() < 1) {
        if (error)
            *error = QStringLiteral("no scale row %1").arg(autoId);
        return false;
    }
    // Ends the statement first, so that no active query is left on the connection at the commit.
    q.finish();
    if (!frame.commit()) {
        if (error)
            *error = frame.error();
        return false;
    }
    return true;
}
