/*
 * Links the picture buttons of the quick sale window to the rows of declare_product. One pair of
 * functions turns a 0-based button index into a control name and a row number; the others read the
 * rows, check a row's picture name and fetch the product code stored under a number.
 */
#include "pos/engine/quickbuttons.h"

#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>

QString QuickButtonName(int index) {
    if (index < 0 || index >= kQuickButtonCount)
        return QString();
    // Image21 .. Image36 are the window's other pictures, so the last eight buttons come after them.
    return QStringLiteral("Image%1").arg(index < 20 ? index + 1 : index + 17);
}

QString QuickButtonNumber(int index) {
    if (index < 0 || index >= kQuickButtonCount)
        return QString();
    // Pads to three digits with zeros, so index 0 gives "001" and index 27 gives "028", the form
    // QuickButtonProduct compares with de_no.
    return QStringLiteral("%1").arg(index + 1, 3, 10, QLatin1Char('0'));
}

std::optional<std::vector<QuickButtonRow>> ReadQuickButtons(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral("select de_no, de_pict, de_pro_no from declare_product order by de_no"))) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    std::vector<QuickButtonRow> rows;
    // Rows are taken by position and not by number: if "002" is missing, row "003" lands at index
    // 1. Rows beyond the 28th are left out.
    while (q.next() && rows.size() < std::size_t(kQuickButtonCount))
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

QString QuickButtonPictureFile(const QuickButtonRow &row) {
    // Names typed on Windows may carry trailing blanks, which its file system ignores.
    const QString name = row.picture.trimmed();
    // "." and ".." hold no separator, so they need their own tests.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String("..") || name == QLatin1String("."))
        return QString();
    return name;
}

std::optional<QString> QuickButtonProduct(const QSqlDatabase &db, const QString &number, QString *error, bool trimmed) {
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral("select de_pro_no from declare_product where de_no = ?"), {number})) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    // A missing row gives an empty string, not nullopt, which is kept for a failed query.
    if (!q.next())
        return QString();
    return trimmed ? q.value(0).toString().trimmed() : q.value(0).toString();
}
