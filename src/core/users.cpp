/*
 * Loads, checks and stores the logins of table market and looks up staff in table sale, the two
 * being linked by per_no and sale_no. Rights are the numbered columns ac1, ac2 and so on, held in
 * an array that starts at 0; the rights table ties each number to captions and menu items. Rows
 * are read and written by position, so the column lists and the helpers that fill or read them
 * must change together. Saving takes two steps: CheckUserSave gives the verdict, then InsertUser
 * or UpdateUser writes without asking it again.
 */
#include "core/users.h"

#include "core/columnwidths.h"
#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Gives "ac1,ac2,..." up to kRightsCount. The select and the insert both use it, so the flags keep
// one order in each.
QString flagColumns() {
    QStringList names;
    for (int i = 1; i <= kRightsCount; ++i)
        names << QStringLiteral("ac%1").arg(i);
    return names.join(QLatin1Char(','));
}

// rowFrom reads these columns by position: six fixed ones, then the flags. A column added before
// the flags shifts them and needs a new offset there. The rowid is selected because UpdateUser and
// DeleteUser find their row by it.
const QString &userSelect() {
    static const QString sql = QStringLiteral("select rowid, usrname, passwd, name, per_no, type_user, ") +
                               flagColumns() + QStringLiteral(" from market order by per_no");
    return sql;
}

UserRow rowFrom(const QSqlQuery &q) {
    UserRow u;
    u.rowId = q.value(0).toLongLong();
    u.usrname = q.value(1).toString();
    u.passwd = q.value(2).toString();
    u.name = q.value(3).toString();
    u.perNo = q.value(4).toString();
    u.typeUser = q.value(5).toString();
    // The flags follow six fixed columns: flags[0] is ac1 at position 6, and flags[14] is ac15 at
    // position 20. A NULL flag reads as 0, so the right is not granted.
    for (int i = 0; i < kRightsCount; ++i)
        u.flags[i] = q.value(6 + i).toInt();
    return u;
}

// A login, password or name longer than its column is refused whole, with the message in *error.
bool fitsColumns(const QSqlDatabase &db, const UserInput &input, QString *error) {
    // Only the four free texts are measured; the user type and the flags are written as numbers of
    // this program's own making.
    const std::optional<TooLongValue> tooLong = FindTooLong(db, QStringLiteral("market"),
                                                            {{QStringLiteral("per_no"), input.perNo},
                                                             {QStringLiteral("name"), input.name},
                                                             {QStringLiteral("usrname"), input.usrname},
                                                             {QStringLiteral("passwd"), input.passwd}});
    if (tooLong && error)
        *error = TooLongMessage(*tooLong);
    return !tooLong;
}

// The order must match the column lists in InsertUser and UpdateUser: per_no, name, usrname,
// passwd, type_user, then the flags from ac1 up.
QVariantList userValues(const UserInput &input) {
    QVariantList values{input.perNo, input.name, input.usrname, input.passwd, QString::number(input.typeUser)};
    // Any non-zero flag is stored as 1, so the columns written here hold 0 or 1.
    for (int f : input.flags)
        values << (f ? 1 : 0);
    return values;
}

} // namespace

// The number of each entry selects both column ac<number> and element number - 1 of the flags, so
// entries must not be renumbered: stored rights would then apply to something else. Entries 5 and
// 9 have no menu items and therefore add nothing to MenuStatesForRights. The captions stand in the
// order Thai, English, Lao. The table is built on the first call and handed out by reference
// afterwards.
const std::vector<RightDef> &RightsTable() {
    static const std::vector<RightDef> table = {
        {1,
         QStringLiteral("กำหนดเลขใบสำคัญ"),
         QStringLiteral("Bill"),
         QStringLiteral("ກຳຫນົດເລກໃບສຳຄັນ"),
         {QStringLiteral("mmCheck_Head")}},
        {2,
         QStringLiteral("เลือกฐานข้อมูล"),
         QStringLiteral("Choose Database"),
         QStringLiteral("ເລືອກຖານຂໍ້ມູນ"),
         {QStringLiteral("mmchoose_database"), QStringLiteral("mmlan")}},
        {3,
         QStringLiteral("EXPORT ข้อมูลไป สนง.ใหญ่"),
         QStringLiteral("Export data"),
         QStringLiteral("EXPORT ຂໍ້ມູນໄປ ສນງ.ໃຫຍ່"),
         {QStringLiteral("mmexport"), QStringLiteral("mmt_product_count"), QStringLiteral("mmt_buy_sale"),
          QStringLiteral("mmr_product_import"), QStringLiteral("mmr_product_ref")}},
        {4,
         QStringLiteral("ลดขนาดข้อมูล"),
         QStringLiteral("Cut Database"),
         QStringLiteral("ຫລຸດຂະຫນາດຂໍ້ມູນ"),
         {QStringLiteral("mmcut")}},
        {5, QStringLiteral("ค้นหาสินค้า"), QStringLiteral("Search"), QStringLiteral("ຄົ້ນຫາສິນຄ້າ"), {}},
        {6,
         QStringLiteral("ซื้อ / รับสินค้าเข้า"),
         QStringLiteral("In Stock <Buy>"),
         QStringLiteral("ຊື້ / ຮັບສິນຄ້າເຂົ້າ"),
         {QStringLiteral("mminstock")}},
        {7,
         QStringLiteral("เปิดลิ้นชักเก็บเงิน"),
         QStringLiteral("Open Cashdrawer"),
         QStringLiteral("ເປີດລີ້ນຊັກເກັບເງິນ"),
         {QStringLiteral("mmcash"), QStringLiteral("mmcashdrawer")}},
        {8,
         QStringLiteral("ขาย - จำหน่าย"),
         QStringLiteral("Out Stock <Sale>"),
         QStringLiteral("ຂາຍ - ຈຳຫນ່າຍ"),
         {QStringLiteral("mmoutstock")}},
        {9,
         QStringLiteral("แก้ไขการ ขาย - จำหน่าย"),
         QStringLiteral("Edit Sale"),
         QStringLiteral("ແກ້ໄຂການ ຂາຍ - ຈຳຫນ່າຍ"),
         {}},
        {10,
         QStringLiteral("ใบลดหนี้"),
         QStringLiteral("Credit Note"),
         QStringLiteral("ໃບຫລຸດຫນີ້"),
         {QStringLiteral("mmcredit_note")}},
        {11,
         QStringLiteral("ใบสั่งซื้อ"),
         QStringLiteral("Purchase Order"),
         QStringLiteral("ໃບສັ່ງຊື້"),
         {QStringLiteral("mmorder")}},
        {12,
         QStringLiteral("ใบเสนอราคา"),
         QStringLiteral("Quotation"),
         QStringLiteral("ໃບສະເຫນີລາຄາ"),
         {QStringLiteral("mmquotation")}},
        {13,
         QStringLiteral("ใบวางบิล"),
         QStringLiteral("Billing Note"),
         QStringLiteral("ໃບວາງບິນ"),
         {QStringLiteral("mmpbill")}},
        {14,
         QStringLiteral("ใบรับวางบิล"),
         QStringLiteral("Planing Bill"),
         QStringLiteral("ໃບຮັບວາງບິນ"),
         {QStringLiteral("mmrbill")}},
        {15,
         QStringLiteral("ขาย - จำหน่ายหน้าร้าน POS"),
         QStringLiteral("P.O.S"),
         QStringLiteral("ຂາຍ - ຈຳຫນ່າຍຫນ້າຮ້ານ POS"),
         {QStringLiteral("mmpos"), QStringLiteral("mmpos_quick"), QStringLiteral("mmpos_sql")}},
        {16,
         QStringLiteral("ทะเบียนสินค้า/จัดชุด"),
         QStringLiteral("Product"),
         QStringLiteral("ທະບຽນສິນຄ້າ/ຈັດຊຸດ"),
         {QStringLiteral("mmref_product"), QStringLiteral("mmref_how"), QStringLiteral("mmproduct_group")}},
        {17,
         QStringLiteral("ทะเบียนลูกค้า (Customer)"),
         QStringLiteral("Customer"),
         QStringLiteral("ທະບຽນລູກຄ້າ (Customer)"),
         {QStringLiteral("mmref_customer")}},
        {18,
         QStringLiteral("ทะเบียนผู้ขาย  (Supplyer)"),
         QStringLiteral("Supplier"),
         QStringLiteral("ທະບຽນຜູ້ຂາຍ (Supplier)"),
         {QStringLiteral("mmref_supply")}},
        {19,
         QStringLiteral("ทะเบียนพนักงาน"),
         QStringLiteral("Sales"),
         QStringLiteral("ທະບຽນພະນັກງານ"),
         {QStringLiteral("mmref_sale")}},
        {20,
         QStringLiteral("ระดับราคาสินค้า"),
         QStringLiteral("Level Price"),
         QStringLiteral("ລະດັບລາຄາສິນຄ້າ"),
         {QStringLiteral("mmref_scale"), QStringLiteral("mmref_scale_mix")}},
        {21,
         QStringLiteral("กำหนดปุ่มขายด่วน"),
         QStringLiteral("Hot Sale"),
         QStringLiteral("ກຳຫນົດປຸ່ມຂາຍດ່ວນ"),
         {QStringLiteral("mmref_short")}},
        {22,
         QStringLiteral("ตั้งค่าการพิมพ์"),
         QStringLiteral("Set Printing"),
         QStringLiteral("ຕັ້ງຄ່າການພິມ"),
         {QStringLiteral("mmref_print")}},
        {23,
         QStringLiteral("ข้อมูลสถานประกอบการ"),
         QStringLiteral("Set Office"),
         QStringLiteral("ຂໍ້ມູນສະຖານປະກອບການ"),
         {QStringLiteral("mmref_office")}},
        {24,
         QStringLiteral("ตั้งค่าระบบการทำงาน"),
         QStringLiteral("Set System"),
         QStringLiteral("ຕັ້ງຄ່າລະບົບການເຮັດວຽກ"),
         {QStringLiteral("mmref_sys"), QStringLiteral("mmref_exc_mon")}},
        {25,
         QStringLiteral("รายงานสินค้า"),
         QStringLiteral("Report Product"),
         QStringLiteral("ລາຍງານສິນຄ້າ"),
         {QStringLiteral("mmrep_product")}},
        {26,
         QStringLiteral("รายงาน ซื้อ - ขาย"),
         QStringLiteral("Report Buy-Sale"),
         QStringLiteral("ລາຍງານ ຊື້ - ຂາຍ"),
         {QStringLiteral("mmrep_buy"), QStringLiteral("mmrep_sale"), QStringLiteral("mmrep_in_stock_sn"),
          QStringLiteral("mmrep_out_stock_sn")}},
        {27,
         QStringLiteral("รายงานทะเบียนลูกค้า ผู้ขาย พนักงาน"),
         QStringLiteral("Report customer"),
         QStringLiteral("ລາຍງານທະບຽນລູກຄ້າ ຜູ້ຂາຍ ພະນັກງານ"),
         {QStringLiteral("mmrep_cust"), QStringLiteral("mmrep_supply"), QStringLiteral("mmrep_sale_person")}},
        {28,
         QStringLiteral("รายงานรายรับ รายจ่าย"),
         QStringLiteral("Report Debit,Credit"),
         QStringLiteral("ລາຍງານລາຍຮັບ ລາຍຈ່າຍ"),
         {QStringLiteral("mmrep_in_out"), QStringLiteral("mmrep_profit")}},
        {29,
         QStringLiteral("รายงานวิเคราะห์การขาย"),
         QStringLiteral("Report Analysis"),
         QStringLiteral("ລາຍງານວິເຄາະການຂາຍ"),
         {QStringLiteral("mmrep_stockcard"), QStringLiteral("mmrep_ana_name"), QStringLiteral("mmrep_ana_cust"),
          QStringLiteral("mmrep_ana_group_supply"), QStringLiteral("mmrep_ana_group")}},
        {30,
         QStringLiteral("พิมพ์เช็ค"),
         QStringLiteral("Print Cheque"),
         QStringLiteral("ພິມເຊັກ"),
         {QStringLiteral("mmprint_barcode"), QStringLiteral("mmprint_cheque")}},
    };
    return table;
}

// Lists menu items with their enabled state, in the order of the rights table. Right 15 is the
// special case: when granted, its three items are all listed as true; when not, only mmpos is
// listed, as false, and mmpos_quick and mmpos_sql do not appear. A caller must not expect a state
// for every item.
std::vector<std::pair<QString, bool>> MenuStatesForRights(const RightsFlags &flags) {
    constexpr int posRight = 15;
    std::vector<std::pair<QString, bool>> states;
    for (const RightDef &right : RightsTable()) {
        // Rights count from 1 and the array from 0, so right 15 is read from flags[14].
        const bool granted = flags[right.flag - 1] != 0;
        if (right.flag == posRight && !granted) {
            states.emplace_back(QStringLiteral("mmpos"), false);
            continue;
        }
        for (const QString &item : right.menuItems)
            states.emplace_back(item, granted);
    }
    return states;
}

int EditPermissionFor(const RightsFlags &flags) {
    // Element 8 is right 9, "Edit Sale", which has no menu item of its own; this number is how the
    // right is passed on here.
    return flags[8] != 0 ? 1 : 0;
}

// An empty list stands for an empty table as well as for a failed query, so a caller that must
// tell them apart has to pass error. The rows come in per_no order.
std::vector<UserRow> LoadUsers(const QSqlDatabase &db, QString *error) {
    std::vector<UserRow> users;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, userSelect())) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return users;
    }
    while (q.next())
        users.push_back(rowFrom(q));
    return users;
}

// Gives the position of the first user whose login and password both match, so with duplicates the
// order of the list decides. A position rather than a copy lets the caller go on using its own
// list.
std::optional<std::size_t> FindLoginIn(const std::vector<UserRow> &users, const QString &login,
                                       const QString &password) {
    // Compared here rather than in SQL, so that letter case is ignored for every alphabet and the
    // typed texts never become part of a statement.
    for (std::size_t i = 0; i < users.size(); ++i) {
        const UserRow &u = users[i];
        if (u.usrname.compare(login, Qt::CaseInsensitive) == 0 && u.passwd.compare(password, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

std::optional<UserRow> FindLogin(const QSqlDatabase &db, const QString &login, const QString &password,
                                 QString *error) {
    QString why;
    const std::vector<UserRow> users = LoadUsers(db, &why);
    // The text is the only sign of failure, since LoadUsers returns an empty list for an empty
    // table too. When nobody matches, the result is also empty but *error is left untouched.
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    const std::optional<std::size_t> at = FindLoginIn(users, login, password);
    if (!at)
        return std::nullopt;
    return users[*at];
}

std::optional<StaffEntry> FindStaff(const QSqlDatabase &db, const QString &staffNo, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select sale_no, sale_name from sale where sale_no = ?"), {staffNo})) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    // No such number is not an error: the result is empty and *error stays as the caller set it. A
    // caller should therefore clear it beforehand if it tests the text.
    if (!q.next())
        return std::nullopt;
    return StaffEntry{q.value(0).toString(), q.value(1).toString()};
}

// There are three outcomes: ok false with the reason when the query failed, ok true without a
// cashier when no login matches, and ok true with the cashier filled in. The login is compared by
// the database here, not by the case-blind comparison of FindLoginIn.
CashierLookup FindCashier(const QSqlDatabase &db, const QString &login) {
    CashierLookup found;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select usrname, passwd, ac15, per_no, name from market where usrname = ?"), {login})) {
        found.error = DatabaseErrorReason(q.lastError());
        return found;
    }
    found.ok = true;
    if (q.next())
        found.cashier = StaffEntry{q.value(3).toString(), q.value(4).toString()};
    return found;
}

// A failed query gives an empty list, the same as a table without staff.
std::vector<StaffEntry> LoadStaff(const QSqlDatabase &db) {
    std::vector<StaffEntry> staff;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Exec(q, QStringLiteral("select sale_no, sale_name from sale")))
        while (q.next())
            staff.push_back({q.value(0).toString(), q.value(1).toString()});
    return staff;
}

// A NULL name turns into an empty text, so an empty answer does not prove that the number is
// unknown; StaffExists answers that question.
QString StaffNameOf(const QSqlDatabase &db, const QString &staffNo) {
    return QueryValue(db, QStringLiteral("select sale_name from sale where sale_no = ? order by sale_no"), {staffNo})
        .toString();
}

// Counting gives a row even when nothing matches, so 0 is a real answer. A result that is no
// number also converts to 0 and reads as absent.
bool StaffExists(const QSqlDatabase &db, const QString &staffNo) {
    return QueryValue(db, QStringLiteral("select count(*) from sale where sale_no = ?"), {staffNo}).toInt() > 0;
}

// Looks for the staff number in per_no, not in the login name: a member of staff counts as having
// a login whatever it is called.
bool LoginExistsForStaff(const QSqlDatabase &db, const QString &staffNo) {
    return QueryValue(db, QStringLiteral("select count(*) from market where per_no = ?"), {staffNo}).toInt() > 0;
}

int AdministratorCount(const QSqlDatabase &db) {
    return QueryValue(db, QStringLiteral("select count(*) from market where type_user = 1")).toInt();
}

// The first failed check decides the answer, so a form with several mistakes reports them one at a
// time. The staff checks run only when adding, because an existing user's own row would otherwise
// be found as its duplicate. Column widths are not part of this verdict; InsertUser and UpdateUser
// refuse texts that are too long.
UserSaveCheck CheckUserSave(const QSqlDatabase &db, const UserInput &input, bool adding) {
    if (adding) {
        if (!StaffExists(db, input.perNo))
            return UserSaveCheck::UnknownStaff;
        if (LoginExistsForStaff(db, input.perNo))
            return UserSaveCheck::DuplicateStaff;
    }
    if (input.usrname.isEmpty())
        return UserSaveCheck::EmptyLogin;
    // This comparison is exact, unlike the one at login: "Abc" and "abc" do not match here.
    if (input.passwdAgain != input.passwd)
        return UserSaveCheck::PasswordMismatch;
    return UserSaveCheck::Ok;
}

bool InsertUser(const QSqlDatabase &db, const UserInput &input, QString *error, qint64 *rowId) {
    QStringList marks;
    // One mark for each value of userValues: five fixed columns plus the flags, so 30 rights would
    // make 35 marks. A new fixed column means changing this 5, the column list and userValues
    // together.
    for (int i = 0; i < 5 + kRightsCount; ++i)
        marks << QStringLiteral("?");
    if (!fitsColumns(db, input, error))
        return false;
    const QString sql = QStringLiteral("insert into market (per_no,name,usrname,passwd,type_user,") + flagColumns() +
                        QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QStringLiteral(")");
    QSqlQuery q(db);
    if (!Exec(q, sql, userValues(input))) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return false;
    }
    // Set only after a successful insert. It is the rowid that UpdateUser and DeleteUser expect,
    // so the new user can be edited without loading the list again.
    if (rowId)
        *rowId = q.lastInsertId().toLongLong();
    return true;
}

// The row is found by rowid because per_no and the login are themselves among the columns being
// changed. Texts that are too long are refused before any statement runs.
bool UpdateUser(const QSqlDatabase &db, qint64 rowId, const UserInput &input, QString *error) {
    if (!fitsColumns(db, input, error))
        return false;
    QStringList sets{QStringLiteral("per_no = ?"), QStringLiteral("name = ?"), QStringLiteral("usrname = ?"),
                     QStringLiteral("passwd = ?"), QStringLiteral("type_user = ?")};
    for (int i = 1; i <= kRightsCount; ++i)
        sets << QStringLiteral("ac%1 = ?").arg(i);
    QVariantList values = userValues(input);
    // The rowid goes last, as its "?" stands in the where clause after all the assignments.
    values << rowId;
    return ExecSql(
        db, QStringLiteral("update market set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where rowid = ?"),
        values, error);
}

// The type is text in UserRow, so it is trimmed and converted: " 1 " counts as an administrator,
// while an empty text gives 0 and does not. The count is queried only for an administrator.
// DeleteUser does not ask this itself, so a caller that must keep one administrator asks first.
bool IsLastAdministrator(const QSqlDatabase &db, const UserRow &user) {
    return user.typeUser.trimmed().toInt() == 1 && AdministratorCount(db) == 1;
}

// Only the rowId of user is used; its other fields may be out of date. The row counts as deleted
// only once the frame has committed, and a failure at any step returns false with its reason in
// *error.
bool DeleteUser(const QSqlDatabase &db, const UserRow &user, QString *error) {
    Transaction frame(db);
    if (!frame.begin()) {
        if (error)
            *error = frame.error();
        return false;
    }
    if (!ExecSql(db, QStringLiteral("delete from market where rowid = ?"), {user.rowId}, error))
        return false;
    if (!frame.commit()) {
        if (error)
            *error = frame.error();
        return false;
    }
    return true;
}
