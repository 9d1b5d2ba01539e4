#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a register keeps: its table, the saved columns and the box that edits each, and the points
// in which the customer, staff and supplier registers differ. The controller and the register
// window are driven by it; neither knows which register it serves beyond this.

// Product and LabelText registers are never pickers.
enum class RegisterKind { Customer, Staff, Supplier, Product, LabelText };

struct RegisterField {
    QString column;
    QString box;         // designer name of the box that edits the column
    int maxLength = 0;   // characters a user may type; 0 for no limit
    bool number = false; // real column: refused unless it is a number, bound as a number, empty is 0
    bool onInsert = true;
    bool onUpdate = true;
    bool notNegative = false; // a price: below zero is refused as a non-number is
};

struct RegisterDescription {
    RegisterKind kind = RegisterKind::Customer;
    QString table;
    QString codeColumn;
    QString codeBox;
    QList<RegisterField> fields;    // saved columns, in statement order
    QStringList searchColumns;      // the search orders: code, name (and telephone)
    QString protectedCode;          // a code that can be neither deleted nor renumbered; empty for none
    bool refreshToFirstRow = false; // Refresh shows the first row instead of keeping the current one
    // A register of many wide rows (the products) reads only the codes in one query and the shown
    // row when it becomes current, so that reading the list again after a save stays quick.
    bool rowsOnDemand = false;

    const RegisterField *field(const QString &column) const;
    const RegisterField *fieldOfBox(const QString &box) const;
};

const RegisterDescription &CustomerRegister();
const RegisterDescription &StaffRegister();
const RegisterDescription &SupplierRegister();
const RegisterDescription &ProductRegister();
const RegisterDescription &LabelTextRegister();
const RegisterDescription &RegisterOf(RegisterKind kind);
