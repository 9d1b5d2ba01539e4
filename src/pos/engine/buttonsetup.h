#pragma once

#include "core/lang.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

// The quick-button setup: the 28 rows "001" .. "028" of declare_product are assigned a caption and a
// product. The rows are only ever updated, one at a time; de_show and de_pict stay as the file holds them.

struct ButtonSetupRow {
    QString number;  // de_no
    QString shown;   // de_show
    QString picture; // de_pict
    QString caption; // de_aliase
    QString proNo;   // de_pro_no
    QString proName; // de_pro_name
};

// Every row in de_no order. Nothing on a read error (*error tells).
std::optional<std::vector<ButtonSetupRow>> ReadButtonSetup(const QSqlDatabase &db, QString *error = nullptr);

// The caption a button made empty is given.
QString EmptyButtonCaption();

struct ButtonAssignment {
    QString number;  // the row to change, "001" .. "028"
    QString caption; // de_aliase
    QString proNo;   // de_pro_no
    QString proName; // de_pro_name
};

struct ButtonSaveOutcome {
    bool saved = false;
    QString message; // why not, in the screen language
};

// Writes caption, code and name into the row of that number in one write frame. A number outside
// "001" .. "028", a row the file does not hold, or a value longer than the product column it is taken
// from (the caption and the name: the product name's, the code: the product code's) is refused whole.
ButtonSaveOutcome SaveButtonAssignment(const QSqlDatabase &db, const ButtonAssignment &assignment,
                                       ScreenLanguage language);

// The products a button can be given, code and name, in name order. Nothing on a read error.
struct ButtonProduct {
    QString code;
    QString name;
};
std::optional<std::vector<ButtonProduct>> ReadButtonProducts(const QSqlDatabase &db, QString *error = nullptr);
