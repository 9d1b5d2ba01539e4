#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The quick sale window's 28 picture buttons. They stand for the rows "001" .. "028" of table
// declare_product; the quick-button setup window edits those rows.

constexpr int kQuickButtonCount = 28;

// The designer name of button i (0-based): Image1 .. Image20, then Image37 .. Image44.
QString QuickButtonName(int index);
// The declare_product row of button i: "001" .. "028".
QString QuickButtonNumber(int index);

struct QuickButtonRow {
    QString number;  // de_no
    QString picture; // de_pict, a file in the pict_button folder
    QString proNo;   // de_pro_no
};

// The rows in de_no order, as the buttons take them one after the other; nothing on a read error
// (*error tells). A table with fewer rows leaves the last buttons without a row.
std::optional<std::vector<QuickButtonRow>> ReadQuickButtons(const QSqlDatabase &db, QString *error = nullptr);

// The picture file a row names in the pict_button folder; empty when it names none, or names a path
// rather than a file of that folder.
QString QuickButtonPictureFile(const QuickButtonRow &row);

// The product code of one button's row (by its number), trimmed unless told otherwise (the detailed
// window looks the code up as stored); empty when the row or its code is missing; nothing on a read
// error (*error tells).
std::optional<QString> QuickButtonProduct(const QSqlDatabase &db, const QString &number, QString *error = nullptr,
                                          bool trimmed = true);
