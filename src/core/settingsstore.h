#pragma once

#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// Reading and writing the settings row of prismsys (of_id 1) for the settings windows, and the
// drawer side file that carries the cash-drawer port for the sale windows.

// The settings row's columns by name, as stored. found is false when the table has no row.
struct SettingsRow {
    bool found = false;
    QVariantMap values;
    QVariant value(const QString &column) const { return values.value(column); }
    QString text(const QString &column) const { return values.value(column).toString(); }
};

// The first row of " select * from prismsys ", every column, as the settings windows edit it (the program's
// typed reading of it is ReadShopSettings); nothing when it cannot be read (*busy tells whether another
// workstation held the file).
std::optional<SettingsRow> ReadSettingsRow(const QSqlDatabase &db, QString *error, bool *busy = nullptr);

// column = value assignments of one UPDATE, in statement order. Column names are the program's own;
// every value is bound.
using SettingsAssignments = QList<QPair<QString, QVariant>>;

// Updates the settings row in one write frame. Fails (and changes nothing) when there is no row to update.
bool WriteSettingsRow(const QSqlDatabase &db, const SettingsAssignments &values, QString *error);

// Updates the settings row and replaces the drawer file with port, so that com_port and the file agree:
// the file is prepared beside its place inside the frame and put in place only once the row is committed;
// should that last step fail, com_port is set back to its stored value.
bool WriteSettingsRowAndDrawerFile(const QSqlDatabase &db, const SettingsAssignments &values, const QString &port,
                                   QString *error);

// The drawer side file and its name when it does not exist yet.
inline const char *const kDrawerFileName = "APP_CASH.txt";
// The trimmed text of the drawer file; nothing when it is missing or unreadable.
std::optional<QString> ReadDrawerFile();
// A drawer port as the drawer list knows it: "0" (no drawer) to "8".
bool IsDrawerPort(const QString &text);

// A typed number in the C locale ("12.5", "-3", " 7 "); nothing for an empty or non-numeric text.
std::optional<double> ParseDecimal(const QString &text);
