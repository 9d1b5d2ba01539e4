/*
 * Reads rows of the table how, either one by its code or the whole list. Both readers build on the
 * same select text and turn each record into a HowText through rowOf.
 */
#include "registers/engine/howtexts.h"

#include "core/database.h"

#include <QSqlQuery>

namespace {

const QString &selectHow() {
    static const QString sql = QStringLiteral(" select how_no, how_type, how_to1, how_to2, how_to3, how_to4 from how ");
    return sql;
}

// Reads by position, so the order here has to match both the select list and the members of
// HowText.
HowText rowOf(const QSqlQuery &q) {
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
}

} // namespace

QString HowText::summary() const {
    return howNo + QStringLiteral("   ") + howType + QStringLiteral("   ") + howTo4;
}

std::optional<HowText> ReadHowText(const QSqlDatabase &db, const QString &code) {
    if (code.isEmpty())
        return std::nullopt;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failed statement and an unknown code give the same empty result.
    if (!Exec(q, selectHow() + QStringLiteral(" where how_no = ? "), {code}) || !q.next())
        return std::nullopt;
    return rowOf(q);
}

QList<HowText> AllHowTexts(const QSqlDatabase &db) {
    QList<HowText> rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(selectHow() + QStringLiteral(" order by how_no ")))
        return rows;
    while (q.next())
        rows << rowOf(q);
    return rows;
}
