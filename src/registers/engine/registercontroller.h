#pragma once

#include "core/columnwidths.h"
#include "core/database.h"
#include "registers/engine/registerdescription.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

enum class RegisterMode { Normal, Add, Edit };

// The three-valued state text the register windows show and test: "normal", "add", "edit".
QString RegisterModeText(RegisterMode mode);

// Browsing and changing one register table, without any widget. All rows are read at once (ordered
// by code) so that no read lock stays open while the user looks at the record; the current row is
// an index into them. Every value reaches SQL as a bound parameter.
class RegisterController {
public:
    // TooLong: a text does not fit its column (tooLong() says which); nothing is cut to fit.
    enum class SaveResult { Saved, EmptyCode, DuplicateCode, ProtectedCode, NotANumber, NotEditing, Failed, TooLong };
    enum class DeleteResult { Deleted, ProtectedCode, Failed };

    RegisterController(const RegisterDescription &description, const QSqlDatabase &db);

    const RegisterDescription &description() const { return desc_; }
    RegisterMode mode() const { return mode_; }
    QString EditCode() const { return editCode_; }
    // The database's message of the last failed statement.
    QString lastError() const { return lastError_; }
    // Why the last save or delete failed in the database (None after a refusal of the controller's own).
    WriteFailure lastFailure() const { return lastFailure_; }
    // The value that made the last save answer TooLong.
    std::optional<TooLongValue> tooLong() const { return tooLong_; }
    // The message for the last refusal or failure in the screen language: the too-long value, or
    // why the database did not take the write (busy, read-only, disk full); empty otherwise.
    QString refusalMessage() const;

    // Reads every row again, ordered by code. The current row becomes the first one.
    bool reload();
    // Reads again and stays on the row of the same code (or the same place when it has gone).
    bool reloadKeepingCurrent();
    int rowCount() const { return int(rows_.size()); }
    int currentRow() const { return current_; }
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void prior() { setCurrentRow(current_ - 1); }
    void next() { setCurrentRow(current_ + 1); }
    void last() { setCurrentRow(rowCount() - 1); }
    // Makes current the first row whose code equals code without regard to letter case; false (and
    // no move) when none does.
    bool locate(const QString &code);
    // The current row's column as text; empty when the table is empty.
    QString text(const QString &column) const;
    QVariant value(const QString &column) const;
    QString currentCode() const { return text(desc_.codeColumn); }

    void startAdd();
    void startEdit();
    // Back to browsing on the last row.
    void cancel();

    // A row with exactly this code exists.
    bool codeExists(const QString &code);
    // Writes values (column -> typed text) as a new row in the add state or over the row of EditCode
    // in the edit state, in one write frame. On success the saved row is current and the state is
    // normal; on any refusal or failure nothing is written and the state stays as it was.
    SaveResult save(const QHash<QString, QString> &values);
    // Deletes the rows of code in one write frame; the last row becomes current.
    DeleteResult remove(const QString &code);

    // The search list: code, name (and telephone) of every row in the order of searchColumns[order].
    QList<QStringList> searchList(int order);
    // The code after the last added row's code (that code read as a whole number plus one, as decimal
    // text); empty when there is no row or that code is not a whole number.
    QString NextCustomerCode();

private:
    bool readRows();
    QString codeOf(int row) const;
    // The values of the current row: the stored list, or for a register read on demand the row
    // read when it became current.
    const QVariantList *currentValues() const;

    const RegisterDescription &desc_;
    QSqlDatabase db_;
    // Plain values rather than records: a record per row costs an allocation per column, which a
    // register of tens of thousands of products makes slow to read again after every save.
    QHash<QString, int> columnIndex_; // lower-case column name -> position in a row
    int codeIndex_ = -1;
    QList<QVariantList> rows_; // on demand: rowid and code only
    mutable QHash<QString, int> demandIndex_;
    mutable QVariantList demandRow_;
    mutable qint64 demandRowId_ = -1;
    int current_ = -1;
    RegisterMode mode_ = RegisterMode::Normal;
    QString editCode_;
    QString lastError_;
    WriteFailure lastFailure_ = WriteFailure::None;
    std::optional<TooLongValue> tooLong_;
    QString failureMessage_;
};

// The first row of list whose column begins with prefix (letter case counts); -1 when none does.
int FindPrefix(const QList<QStringList> &list, int column, const QString &prefix);
