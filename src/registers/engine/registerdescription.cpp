#include "registers/engine/registerdescription.h"

const RegisterField *RegisterDescription::field(const QString &column) const {
    for (const RegisterField &f : fields)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const RegisterField *RegisterDescription::fieldOfBox(const QString &box) const {
    for (const RegisterField &f : fields)
        if (f.box == box)
            return &f;
    return nullptr;
}

const RegisterDescription &CustomerRegister() {
    static const RegisterDescription d = [] {
        RegisterDescription r;
        r.kind = RegisterKind::Customer;
        r.table = QStringLiteral("customer");
        r.codeColumn = QStringLiteral("cust_no");
        r.codeBox = QStringLiteral("DBEdit1");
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
        r.searchColumns = {QStringLiteral("cust_no"), QStringLiteral("cust_name"), QStringLiteral("cust_tel")};
        r.protectedCode = QStringLiteral("0");
        r.refreshToFirstRow = true;
        return r;
    }();
    return d;
}

const RegisterDescription &StaffRegister() {
    static const RegisterDescription d = [] {
        RegisterDescription r;
        r.kind = RegisterKind::Staff;
        r.table = QStringLiteral("sale");
        r.codeColumn = QStringLiteral("sale_no");
        r.codeBox = QStringLiteral("DBEdit1");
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
        r.searchColumns = {QStringLiteral("sale_no"), QStringLiteral("sale_name")};
        return r;
    }();
    return d;
}

const RegisterDescription &SupplierRegister() {
    static const RegisterDescription d = [] {
        RegisterDescription r;
        r.kind = RegisterKind::Supplier;
        r.table = QStringLiteral("supply");
        r.codeColumn = QStringLiteral("cust_no");
        r.codeBox = QStringLiteral("DBEdit1");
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
            {QStringLiteral("cust_cre"), QStringLiteral("DBComboBox1")},
            // The discount is hidden: a new supplier gets 0 and an edit leaves the stored one.
            {QStringLiteral("cust_disc"), QStringLiteral("DBEdit8"), 5, true, true, false},
            {QStringLiteral("cust_group"), QStringLiteral("DBEdit7"), 3},
        };
        r.searchColumns = {QStringLiteral("cust_no"), QStringLiteral("cust_name")};
        return r;
    }();
    return d;
}

const RegisterDescription &RegisterOf(RegisterKind kind) {
    switch (kind) {
    case RegisterKind::Staff:
        return StaffRegister();
    case RegisterKind::Supplier:
        return SupplierRegister();
    case RegisterKind::Customer:
        break;
    }
    return CustomerRegister();
}
