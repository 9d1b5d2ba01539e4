#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// Users of the system (table market), their thirty rights flags and which main-menu items each
// flag opens. No widget here: the users window and the main window apply what these answer.

constexpr int kRightsCount = 30;
using RightsFlags = std::array<int, kRightsCount>; // index 0 is ac1

struct UserRow {
    qint64 rowId = 0; // identifies the row even where two users share a login name or staff code
    QString usrname;
    QString passwd;
    QString name;
    QString perNo;
    QString typeUser;
    RightsFlags flags{};
};

// One rights flag: its check-box captions and the main-menu items it enables.
struct RightDef {
    int flag; // 1 .. 30
    QString thai;
    QString english;
    QString lao;
    QStringList menuItems;
};

// The thirty rights in the order ac1 .. ac30.
const std::vector<RightDef> &RightsTable();

// The main-menu items and the enabled state a user's flags give them, in the order ac1 .. ac30.
// The POS right differs from the others: granted it opens the whole POS menu, withheld it only
// closes the POS menu itself, leaving its items as they were.
std::vector<std::pair<QString, bool>> MenuStatesForRights(const RightsFlags &flags);
// 1 when the user may edit and delete sale lines (ac9), else 0.
int EditPermissionFor(const RightsFlags &flags);

// Every user in staff-code order (the users list of the users window).
std::vector<UserRow> LoadUsers(const QSqlDatabase &db, QString *error = nullptr);
// The position in users of the first whose login name and password equal the typed ones without
// regard to letter case.
std::optional<std::size_t> FindLoginIn(const std::vector<UserRow> &users, const QString &login,
                                       const QString &password);
// The first user in staff-code order whose login name and password equal the typed ones without
// regard to letter case; nothing when none does. error is set when the table could not be read.
std::optional<UserRow> FindLogin(const QSqlDatabase &db, const QString &login, const QString &password,
                                 QString *error = nullptr);
struct StaffEntry {
    QString saleNo;
    QString saleName;
};
// The staff row with that code, if any.
std::optional<StaffEntry> FindStaff(const QSqlDatabase &db, const QString &staffNo, QString *error = nullptr);
// The cashier login of the sale windows: the user whose login name is exactly the typed one (letter case
// counts; no password is asked), as the staff code and name the bill is stamped with. ok is false, with
// the reason in error, when the users cannot be read.
struct CashierLookup {
    bool ok = false;
    std::optional<StaffEntry> cashier;
    QString error;
};
CashierLookup FindCashier(const QSqlDatabase &db, const QString &login);
// Every staff row, for choosing one.
std::vector<StaffEntry> LoadStaff(const QSqlDatabase &db);
// sale_name of the staff row with that code, or empty.
QString StaffNameOf(const QSqlDatabase &db, const QString &staffNo);
bool StaffExists(const QSqlDatabase &db, const QString &staffNo);
bool LoginExistsForStaff(const QSqlDatabase &db, const QString &staffNo);
int AdministratorCount(const QSqlDatabase &db);

// Why a user could not be saved.
enum class UserSaveCheck { Ok, UnknownStaff, DuplicateStaff, EmptyLogin, PasswordMismatch };

struct UserInput {
    QString perNo;
    QString name;
    QString usrname;
    QString passwd;
    QString passwdAgain;
    int typeUser = 0; // 1 administrator, 2 other user
    RightsFlags flags{};
};

// The checks of a save in the given order: a new user's staff code must be in the staff register
// and have no login yet; the login name must not be empty; the two passwords must match.
UserSaveCheck CheckUserSave(const QSqlDatabase &db, const UserInput &input, bool adding);
// The new row's rowid goes to *rowId when given.
bool InsertUser(const QSqlDatabase &db, const UserInput &input, QString *error = nullptr, qint64 *rowId = nullptr);
// Rewrites exactly the row rowId (the user on which Edit was pressed).
bool UpdateUser(const QSqlDatabase &db, qint64 rowId, const UserInput &input, QString *error = nullptr);

// The last administrator must stay: true when user is the only one of type 1.
bool IsLastAdministrator(const QSqlDatabase &db, const UserRow &user);
// Deletes exactly that user's row in a write frame.
bool DeleteUser(const QSqlDatabase &db, const UserRow &user, QString *error = nullptr);
