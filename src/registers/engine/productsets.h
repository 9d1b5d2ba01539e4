#pragma once

#include "core/datatable.h"
#include "core/lang.h"
#include "core/money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Product sets: a code and a name (table suit) with product lines (table suit1) that a sales document
// takes in one step. Every change is a write frame with bound values; the checks that decide a change
// are made inside its frame, so another workstation cannot slip a change between check and write.

struct ProductSet {
    QString code;
    QString name;
};

// Every set, by code. False when the read fails.
bool ReadProductSets(const QSqlDatabase &db, QList<ProductSet> *sets, QString *error = nullptr);
// The lines of a set in the order they were added (every suit1 column).
bool ReadSetLines(const QSqlDatabase &db, const QString &code, DataTable *lines, QString *error = nullptr);
// A set of exactly this code exists.
bool SetCodeExists(const QSqlDatabase &db, const QString &code);

enum class SetEditMode { Add, Edit };

enum class SetResult {
    Saved,
    Deleted,
    EmptyCode,   // no set code typed
    CodeInUse,   // adding a set whose code exists
    TooLong,     // a code or name wider than its column
    HasLines,    // deleting a set that still has lines
    NoSet,       // a line for no set, or for a set that is not saved
    NoProduct,   // a line of a product that is not in the register
    BadQuantity, // not a number, or not above 0
    BadPrice,    // not a number, or below 0
    Failed       // the database refused; see the error text
};

// The message the set editor shows for a refusal or failure, in the given language; empty for
// Saved, Deleted and Failed (a failed write is told by the caller with the database's reason).
QString SetResultMessage(ScreenLanguage language, SetResult result);

// Adds a set, or in the edit state renames the set of editCode (whose code cannot change, so its lines
// stay with it).
SetResult SaveProductSet(const QSqlDatabase &db, SetEditMode mode, const QString &code, const QString &name,
                         const QString &editCode, QString *error = nullptr);
// Deletes a set that has no lines left; the set and any line of its code go in one frame, so no line is
// ever left without its set.
SetResult DeleteProductSet(const QSqlDatabase &db, const QString &code, QString *error = nullptr);

// A line as typed: the set, the picked product, the quantity and unit-price boxes.
struct SetLineInput {
    QString setCode;
    QString proNo;
    QString quantity;
    QString unitPrice;
};
// Adds a line, or in the edit state rewrites the line lineAuto. The product's name, unit, group, tax
// rate and stock flag are copied from the register; sum is quantity x unit price; earn, discount, tax
// and total are 0, warn_date empty and stk_post 1. *savedAuto receives the line's key.
SetResult SaveSetLine(const QSqlDatabase &db, SetEditMode mode, qint64 lineAuto, const SetLineInput &line,
                      qint64 *savedAuto = nullptr, QString *error = nullptr);
SetResult DeleteSetLine(const QSqlDatabase &db, qint64 lineAuto, QString *error = nullptr);

// What the picking panel shows of a product.
struct SetProduct {
    QString code;
    QString name;
    QString unit;
    QString group;
    QString cutStock;
    Money taxRate;
    Money salePrice; // pro_sprice, the unit price a new line starts with
};
std::optional<SetProduct> ReadSetProduct(const QSqlDatabase &db, const QString &code);

// Code and name of every product, by code (order 0) or by name (order 1), for the picking list.
bool ReadProductPickList(const QSqlDatabase &db, int order, DataTable *list, QString *error = nullptr);
