#include "core/columnwidths.h"

#include "core/cutil.h"
#include "core/lang.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

QMutex g_widthsLock;
// file name + table -> column (lower case) -> width
QHash<QString, QHash<QString, int>> g_widths;

std::optional<QHash<QString, int>> readWidths(const QSqlDatabase &db, const QString &table) {
    static const QRegularExpression sized(QStringLiteral("char\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QHash<QString, int> widths;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The table name is the program's own, never typed text; pragma functions take it bound.
    q.prepare(QStringLiteral("select name, type from pragma_table_info(?)"));
    q.addBindValue(table);
    if (!q.exec())
        return std::nullopt;
    while (q.next()) {
        const QRegularExpressionMatch m = sized.match(q.value(1).toString());
        if (m.hasMatch())
            widths.insert(q.value(0).toString().toLower(), m.captured(1).toInt());
    }
    return widths;
}

// Nothing when the schema could not be read (a file held by another workstation past the wait).
std::optional<QHash<QString, int>> knownWidths(const QSqlDatabase &db, const QString &table) {
    const QString key = db.databaseName() + QLatin1Char('|') + table.toLower();
    {
        QMutexLocker lock(&g_widthsLock);
        const auto it = g_widths.constFind(key);
        if (it != g_widths.constEnd())
            return *it;
    }
    const std::optional<QHash<QString, int>> widths = readWidths(db, table);
    // A table that could not be read is asked again next time rather than taken for one without widths.
    if (widths && !widths->isEmpty()) {
        QMutexLocker lock(&g_widthsLock);
        g_widths.insert(key, *widths);
    }
    return widths;
}

QHash<QString, int> widthsOf(const QSqlDatabase &db, const QString &table) {
    return knownWidths(db, table).value_or(QHash<QString, int>());
}

int characters(const QString &text) {
    return int(text.toUcs4().size());
}

} // namespace

int ColumnWidth(const QSqlDatabase &db, const QString &table, const QString &column) {
    return widthsOf(db, table).value(column.toLower(), 0);
}

bool ColumnWidthsKnown(const QSqlDatabase &db, const QString &table) {
    return knownWidths(db, table).has_value();
}

std::optional<TooLongValue> FindTooLong(const QSqlDatabase &db, const QString &table,
                                        const QList<QPair<QString, QVariant>> &values) {
    const QHash<QString, int> widths = widthsOf(db, table);
    for (const auto &[column, value] : values) {
        if (value.isNull() || value.typeId() != QMetaType::QString)
            continue;
        const int width = widths.value(column.toLower(), 0);
        const QString text = value.toString();
        if (width > 0 && text.size() > width && characters(text) > width)
            return TooLongValue{table, column, text, width, characters(text)};
    }
    return std::nullopt;
}

QString FirstCharacters(const QString &text, int width) {
    if (width <= 0 || characters(text) <= width)
        return text;
    // The cut lies within the first width characters: only a beginning of twice that many code units (a
    // character takes one or two), and the character after it, is looked at, however long the text.
    const QString start = text.left(2 * qsizetype(width) + 2);
    qsizetype kept = 0;
    for (const qsizetype at : TextCutPoints(start)) {
        if (characters(text.left(at)) > width)
            break;
        kept = at;
    }
    return text.left(kept);
}

QString TooLongMessage(const TooLongValue &v) {
    // A long value is named by its beginning, enough to find it again in the window.
    const int shown = 24;
    const QString start =
        characters(v.value) > shown ? FirstCharacters(v.value, shown) + QStringLiteral("...") : v.value;
    return tri(QStringLiteral("ข้อมูล \"%1\" (%2) ยาว %3 ตัวอักษร เก็บได้ไม่เกิน %4 ตัวอักษร "
                              "ข้อมูลยังไม่ถูกบันทึก กรุณาแก้ให้สั้นลง"),
               QStringLiteral("\"%1\" (%2) is %3 characters long; it can hold at most %4. "
                              "Nothing was saved; please shorten it."),
               QStringLiteral("ຂໍ້ມູນ \"%1\" (%2) ຍາວ %3 ຕົວອັກສອນ ເກັບໄດ້ບໍ່ເກີນ %4 ຕົວອັກສອນ "
                              "ຂໍ້ມູນຍັງບໍ່ຖືກບັນທຶກ ກະລຸນາແກ້ໃຫ້ສັ້ນລົງ"))
        .arg(start, v.column, QString::number(v.length), QString::number(v.width));
}
