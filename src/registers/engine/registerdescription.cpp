/*
 * Describes each register as data: its table, its code column, the columns that are saved with the
 * boxes that edit them, and a few switches. Each description is built once, on the first call of
 * its function, and handed out as a constant reference that stays valid while the program runs,
 * which the controller relies on. The supplier register starts as a copy of the customer one and
 * is then altered, so a change to the customer fields reaches suppliers too. RegisterOf picks the
 * description for a kind.
 */
#include "registers/engine/registerdescription.h"

// Column names match without regard to case, as SQL treats them. The pointer leads into fields, so
// it holds only while that list is unchanged; nullptr means the register does not save the column.
const RegisterField *RegisterDescription::field(const QString &column) const {
    for (const RegisterField &f : fields)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Box names must match exactly, case included. Fields without a box have an empty name, so an
// empty argument finds the first of those, how_no in the product register, rather than nothing.
const RegisterField *RegisterDescription::fieldOfBox(const QString &box) const {
    for (const RegisterField &f : fields)
        if (f.box == box)
            return &f;
    return nullptr;
}

namespace {

// Sets only what every register must state. The rest keeps the struct's defaults: no protected
// code, whole rows read at once, and a refresh that stays on the current row.
RegisterDescription described(RegisterKind kind, const QString &table, const QString &codeColumn,
                              const QString &codeBox) {
    RegisterDescription r;
    r.kind = kind;
    r.table = table;
    r.codeColumn = codeColumn;
    r.codeBox = codeBox;
    return r;
}

} // namespace

// The lambda lets the static be filled step by step and still be const; C++ runs it once, even if
// two threads make the first call together.
const RegisterDescription &CustomerRegister() {
    static const RegisterDescription d = [] {
        RegisterDescription r = described(RegisterKind::Customer, QStringLiteral("customer"), QStringLiteral("cust_no"),
                                          QStringLiteral("DBEdit1"));
        // Each entry gives column, box, typing limit and number flag by position, and what is left
        // out keeps its default. cust_cre therefore has no limit, and cust_disc takes up to 5
        // characters and is stored as a number, with an empty box saved as 0. The order here is
        // also the order of the columns in the insert and update statements.
        r.fields = {
            {QStringLiteral("cust_no"), QStringLiteral("DBEdit1"), 8},
            {QStringLiteral("cust_card"), QStringLiteral("Edit2"), 13},
            {QStringLiteral("cust_attn"), QStringLiteral("Edit3"), 40},
            {QStringLiteral("cust_name"), QStringLiteral("DBEdit2"), 80},
            {QStringLiteral("cust_add1"), QStringLiteral("DBEdit3"), 80},
            {QStringLiteral("cust_add2"), QStringLiteral("DBEdit4"), 80},
            {QStringLiteral("cust_add4"), QStringLiteral("DBEdit6"), 80},
            {QStringLiteral("cust_zip"), QStringLiteral("DBEdit11"), 5},
            {QStringLiteral("cust_tel"), QStringLiteral("DBEdit9"), 25},
            {QStringLiteral("cust_fax"), QStringLiteral("DBEdit5"), 25},
            {QStringLiteral("cust_email"), QStringLiteral("Edit1"), 100},
            {QStringLiteral("cust_cre"), QStringLiteral("DBComboBox1")},
            {QStringLiteral("cust_disc"), QStringLiteral("DBEdit8"), 5, true},
            {QStringLiteral("cust_group"), QStringLiteral("DBEdit7"), 1},
            {QStringLiteral("cust_favorite"), QStringLiteral("Memo1"), 200},
            {QStringLiteral("start"), QStringLiteral("DBEdit10"), 25},
            {QStringLiteral("expire"), QStringLiteral("DBEdit12"), 25},
        };
        // The position is the sort order passed to searchList: 0 sorts by code, 1 by name, 2 by
        // telephone. The same columns make up each result row, so adding one changes both.
        r.searchColumns = {QStringLiteral("cust_no"), QStringLiteral("cust_name"), QStringLiteral("cust_tel")};
        // The customer with code "0" can be neither deleted nor given another code; its other
        // columns can still be edited.
        r.protectedCode = QStringLiteral("0");
        r.refreshToFirstRow = true;
        return r;
    }();
    return d;
}

// No code is protected here, so any staff row may be deleted or renumbered.
const RegisterDescription &StaffRegister() {
    static const RegisterDescription d = [] {
        RegisterDescription r = described(RegisterKind::Staff, QStringLiteral("sale"), QStringLiteral("sale_no"),
                                          QStringLiteral("DBEdit1"));
        // salary and sale_com are number columns: text that does not parse stops the save, and an
        // empty box is written as 0. The code's place in this list matters as well, since save()
        // writes only listed columns and a new row would otherwise get no sale_no.
        r.fields = {
            {QStringLiteral("sale_no"), QStringLiteral("DBEdit1"), 8},
            {QStringLiteral("sale_name"), QStringLiteral("DBEdit2"), 80},
            {QStringLiteral("sale_add1"), QStringLiteral("DBEdit3"), 80},
            {QStringLiteral("sale_add2"), QStringLiteral("DBEdit4"), 80},
            {QStringLiteral("sale_add4"), QStringLiteral("DBEdit6"), 80},
            {QStringLiteral("sale_zip"), QStringLiteral("DBEdit11"), 5},
            {QStringLiteral("sale_tel"), QStringLiteral("DBEdit9"), 25},
            {QStringLiteral("salary"), QStringLiteral("DBEdit8"), 15, true},
            {QStringLiteral("sale_com"), QStringLiteral("DBEdit7"), 5, true},
            {QStringLiteral("div_no"), QStringLiteral("Edit1"), 3},
        };
        // With two columns only the orders 0 and 1 exist; asking for 2 gives an empty list.
        r.searchColumns = {QStringLiteral("sale_no"), QStringLiteral("sale_name")};
        return r;
    }();
    return d;
}

// Code column and code box come from the customer copy, so suppliers too are keyed by cust_no, in
// their own table.
const RegisterDescription &SupplierRegister() {
    static const RegisterDescription d = [] {
        // The supplier rows keep the customer's column names and boxes, less the member columns.
        RegisterDescription r = CustomerRegister();
        // The copy still says Customer and names the customer table; both must be replaced, or
        // supplier saves would go to the customers.
        r.kind = RegisterKind::Supplier;
        r.table = QStringLiteral("supply");
        // Being static, the list can be used in the lambda below without a capture.
        static const QStringList memberOnly = {QStringLiteral("cust_email"), QStringLiteral("cust_favorite"),
                                               QStringLiteral("start"), QStringLiteral("expire")};
        // Removing these fields keeps them out of the insert and update statements, so 13 of the
        // customer's 17 remain.
        r.fields.removeIf([](const RegisterField &f) { return memberOnly.contains(f.column); });
        // Taken by reference, so the changes land in this register's own list; the customer
        // description is not affected.
        for (RegisterField &f : r.fields) {
            // The discount is hidden: a new supplier gets 0 and an edit leaves the stored one.
            if (f.column == QLatin1String("cust_disc"))
                f.onUpdate = false;
            // Supplier groups may be 3 characters long, where the customer's limit is 1.
            if (f.column == QLatin1String("cust_group"))
                f.maxLength = 3;
        }
        r.searchColumns = {QStringLiteral("cust_no"), QStringLiteral("cust_name")};
        // Without this the copied rule would also protect a supplier whose code is "0".
        r.protectedCode.clear();
        r.refreshToFirstRow = false;
        return r;
    }();
    return d;
}

// The largest description, and the only one that reads rows on demand. Columns with an empty box
// name are saved like the others, but their values must be in what the caller passes to save(); a
// missing one is written as empty text, or as 0 for a number.
const RegisterDescription &ProductRegister() {
    static const RegisterDescription d = [] {
        // In the entries below a limit of 0 means none; it is written out where the number flag
        // follows, because the values are given by position.
        RegisterDescription r = described(RegisterKind::Product, QStringLiteral("product"), QStringLiteral("pro_no"),
                                          QStringLiteral("DBEdit6"));
        // The saved columns in the order of the product statements. how_no, pro_function and the
        // five thresholds have no box: the window supplies them.
        r.fields = {
            // No typing limit on the code: a scanned code that stopped at the box's limit could become
            // another product's code; the save refuses a code longer than the column instead.
            {QStringLiteral("pro_no"), QStringLiteral("DBEdit6")},
            {QStringLiteral("pro_name"), QStringLiteral("DBEdit7"), 50},
            {QStringLiteral("pro_mix"), QStringLiteral("ComboBox2"), 3},
            {QStringLiteral("pro_unit"), QStringLiteral("DBEdit2"), 10},
            {QStringLiteral("pro_group"), QStringLiteral("DBEdit14"), 5},
            {QStringLiteral("how_no"), QString()},
            {QStringLiteral("pro_brand"), QStringLiteral("Edit2"), 40},
            {QStringLiteral("pro_type"), QStringLiteral("Edit3"), 100},
            {QStringLiteral("inven_no"), QStringLiteral("Edit6"), 100},
            {QStringLiteral("pro_function"), QString()},
            {QStringLiteral("pro_search"), QStringLiteral("Memo1"), 100},
            {QStringLiteral("tax_rate"), QStringLiteral("DBEdit1"), 5, true},
            {QStringLiteral("cut_stock"), QStringLiteral("Edit1"), 1},
            {QStringLiteral("pro_bprice"), QStringLiteral("DBEdit11"), 0, true},
            {QStringLiteral("scale1"), QString(), 0, true},
            {QStringLiteral("pro_sprice"), QStringLiteral("DBEdit4"), 0, true},
            {QStringLiteral("scale2"), QString(), 0, true},
            {QStringLiteral("pro_sp2"), QStringLiteral("DBEdit9"), 0, true},
            {QStringLiteral("scale3"), QString(), 0, true},
            {QStringLiteral("pro_sp3"), QStringLiteral("DBEdit10"), 0, true},
            {QStringLiteral("scale4"), QString(), 0, true},
            {QStringLiteral("pro_sp4"), QStringLiteral("DBEdit12"), 0, true},
            {QStringLiteral("scale5"), QString(), 0, true},
            {QStringLiteral("pro_sp5"), QStringLiteral("DBEdit13"), 0, true},
            {QStringLiteral("price1_mix"), QStringLiteral("Edit21"), 0, true},
            {QStringLiteral("price2_mix"), QStringLiteral("Edit22"), 0, true},
            {QStringLiteral("price3_mix"), QStringLiteral("Edit23"), 0, true},
            {QStringLiteral("pro_total"), QStringLiteral("DBEdit5"), 0, true},
            {QStringLiteral("pro_rorder"), QStringLiteral("DBEdit3"), 0, true},
            {QStringLiteral("warn_term"), QStringLiteral("DBComboBox3")},
            {QStringLiteral("type_price"), QStringLiteral("Edit4"), 1},
            {QStringLiteral("lot_default"), QStringLiteral("ComboBox1")},
        };
        // Columns that may not go below zero. A new price column has to be added here as well as
        // to the fields, or a negative amount would be accepted in it.
        const QStringList prices = {
            QStringLiteral("pro_bprice"), QStringLiteral("pro_sprice"), QStringLiteral("pro_sp2"),
            QStringLiteral("pro_sp3"),    QStringLiteral("pro_sp4"),    QStringLiteral("pro_sp5"),
            QStringLiteral("price1_mix"), QStringLiteral("price2_mix"), QStringLiteral("price3_mix")};
        // The flag is set by name afterwards because it is the last member: giving it by position
        // would mean spelling out both statement flags in each entry. With it, "-1" in pro_sprice
        // is refused, while "-1" in pro_total passes this check.
        for (RegisterField &f : r.fields)
            f.notNegative = prices.contains(f.column);
        // Order 2 sorts by product group.
        r.searchColumns = {QStringLiteral("pro_no"), QStringLiteral("pro_name"), QStringLiteral("pro_group")};
        // The controller then lists only rowid and pro_no, and reads a full row by its rowid when
        // one of its values is asked for.
        r.rowsOnDemand = true;
        return r;
    }();
    return d;
}

// how_no is the key of this table, while the product register has a saved column of the same name.
const RegisterDescription &LabelTextRegister() {
    static const RegisterDescription d = [] {
        RegisterDescription r = described(RegisterKind::LabelText, QStringLiteral("how"), QStringLiteral("how_no"),
                                          QStringLiteral("Edit1"));
        // Only the code and how_to4 have a typing limit. The others accept text of any length in
        // the box, and a value wider than its column is refused when saved.
        r.fields = {
            {QStringLiteral("how_no"), QStringLiteral("Edit1"), 5},
            {QStringLiteral("how_type"), QStringLiteral("Edit6")},
            {QStringLiteral("how_to1"), QStringLiteral("Edit2")},
            {QStringLiteral("how_to2"), QStringLiteral("Edit3")},
            {QStringLiteral("how_to3"), QStringLiteral("Edit4")},
            {QStringLiteral("how_to4"), QStringLiteral("Edit5"), 40},
        };
        // The list can be sorted by code or by how_type; the four how_to columns are not part of
        // it.
        r.searchColumns = {QStringLiteral("how_no"), QStringLiteral("how_type")};
        return r;
    }();
    return d;
}

// Returns a reference to the shared description, so callers can keep it without copying.
const RegisterDescription &RegisterOf(RegisterKind kind) {
    switch (kind) {
    case RegisterKind::Staff:
        return StaffRegister();
    case RegisterKind::Supplier:
        return SupplierRegister();
    case RegisterKind::Product:
        return ProductRegister();
    case RegisterKind::LabelText:
        return LabelTextRegister();
    // Customer leaves the switch for the last return, which also answers a value outside the enum,
    // so there is always a description to refer to.
    case RegisterKind::Customer:
        break;
    }
    return CustomerRegister();
}
