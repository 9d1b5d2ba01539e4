/*
 * Keeps a register's rows in memory, moves a current index over them and writes changes back
 * through SQL built from the register's description. Reading fills the row list and a map from
 * column name to position; browsing and text lookups then work on those, except that a register
 * read on demand holds only rowid and code and fetches the shown row when a value is asked for. A
 * save needs startAdd or startEdit first, and after a save or a delete commits the list is read
 * again, since positions may have shifted.
 */
#include "registers/engine/registercontroller.h"

#include "core/cutil.h"
#include "core/database.h"
#include "core/money.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

// Normal leaves the switch and shares the final return, so a value outside the enum also gives
// "normal".
QString RegisterModeText(RegisterMode mode) {
    switch (mode) {
    case RegisterMode::Add:
        return QStringLiteral("add");
    case RegisterMode::Edit:
        return QStringLiteral("edit");
    case RegisterMode::Normal:
        break;
    }
    return QStringLiteral("normal");
}

// The description is held by reference, so it must outlive the controller; the register functions
// return function-local statics, which do.
RegisterController::RegisterController(const RegisterDescription &description, const QSqlDatabase &db)
    : desc_(description), db_(db) {}

namespace {

// Names are stored in lower case, so a lookup must lower its key too, as value() does.
void readColumns(const QSqlRecord &record, QHash<QString, int> *index) {
    index->clear();
    for (int i = 0; i < record.count(); ++i)
        index->insert(record.fieldName(i).toLower(), i);
}

QVariantList rowValues(const QSqlQuery &q, int columns) {
    QVariantList row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row.append(q.value(i));
    return row;
}

} // namespace

// Empties the list and the current index before the query runs, so a failed read leaves no rows
// and no current one. Callers choose the current row afterwards.
bool RegisterController::readRows() {
    rows_.clear();
    current_ = -1;
    // Forgets the fetched row as well; otherwise a row just saved would keep showing its old
    // values, as its rowid has not changed.
    demandRowId_ = -1;
    demandRow_.clear();
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    // Table and column names come from the description, never from typed text.
    const QString what = desc_.rowsOnDemand ? QStringLiteral("rowid, %1").arg(desc_.codeColumn) : QStringLiteral("*");
    if (!q.exec(QStringLiteral("select %1 from %2 order by %3").arg(what, desc_.table, desc_.codeColumn))) {
        lastError_ = DatabaseErrorReason(q.lastError());
        return false;
    }
    readColumns(q.record(), &columnIndex_);
    const int columns = int(columnIndex_.size());
    // On demand the select list is "rowid, code", so the code is at position 1; otherwise its
    // place is looked up, with -1 if the column is not in the result.
    codeIndex_ = desc_.rowsOnDemand ? 1 : columnIndex_.value(desc_.codeColumn.toLower(), -1);
    while (q.next())
        rows_.append(rowValues(q, columns));
    return true;
}

// The returned pointer refers to the controller's own storage, so it must not be kept across a
// reload or a move to another row.
const QVariantList *RegisterController::currentValues() const {
    if (current_ < 0 || current_ >= rowCount())
        return nullptr;
    if (!desc_.rowsOnDemand)
        return &rows_.at(current_);
    const qint64 id = rows_.at(current_).at(0).toLongLong();
    // A screen asks for many columns of one row in turn; the remembered rowid makes that one query
    // instead of one per column. It is set before the read, so a row that is gone is not looked
    // for again each time.
    if (id != demandRowId_) {
        demandRowId_ = id;
        demandRow_.clear();
        QSqlQuery q(db_);
        q.setForwardOnly(true);
        if (Exec(q, QStringLiteral("select * from %1 where rowid = ?").arg(desc_.table), {id}) && q.next()) {
            readColumns(q.record(), &demandIndex_);
            demandRow_ = rowValues(q, int(demandIndex_.size()));
        }
    }
    // A row another workstation deleted meanwhile reads as empty.
    return demandRow_.isEmpty() ? nullptr : &demandRow_;
}

bool RegisterController::reload() {
    const bool ok = readRows();
    setCurrentRow(0);
    return ok;
}

bool RegisterController::reloadKeepingCurrent() {
    // The code has to be taken before readRows, which clears the rows it comes from. If the code
    // is gone, the old position is used and clamped: position 9 in a list now 9 rows long becomes
    // 8.
    const QString code = currentCode();
    const int row = current_;
    const bool ok = readRows();
    if (!locate(code))
        setCurrentRow(row);
    return ok;
}

void RegisterController::setCurrentRow(int row) {
    if (rows_.isEmpty()) {
        current_ = -1;
        return;
    }
    // Clamping is what lets prior() and next() step without checks: prior() on row 0 asks for -1
    // and stays on 0.
    current_ = qBound(0, row, rowCount() - 1);
}

// Compares the codes already in memory, so even a register read on demand is searched without
// fetching its rows.
bool RegisterController::locate(const QString &code) {
    for (int i = 0; i < rowCount(); ++i) {
        if (codeOf(i).compare(code, Qt::CaseInsensitive) == 0) {
            current_ = i;
            return true;
        }
    }
    return false;
}

QString RegisterController::codeOf(int row) const {
    return codeIndex_ < 0 ? QString() : rows_.at(row).at(codeIndex_).toString();
}

QVariant RegisterController::value(const QString &column) const {
    if (current_ < 0 || current_ >= rowCount())
        return QVariant();
    // The row must be fetched before the index is chosen, because on demand this call is what
    // fills demandIndex_.
    const QVariantList *row = currentValues();
    if (!row)
        return QVariant();
    const int at = (desc_.rowsOnDemand ? demandIndex_ : columnIndex_).value(column.toLower(), -1);
    return at < 0 || at >= row->size() ? QVariant() : row->at(at);
}

QString RegisterController::text(const QString &column) const {
    // A stored real shows as the number it is, never in powers of ten.
    return StoredValueText(value(column));
}

void RegisterController::startAdd() {
    mode_ = RegisterMode::Add;
}

void RegisterController::startEdit() {
    mode_ = RegisterMode::Edit;
    // Remembers the code as it was before typing; the update finds its row by this one, so the
    // code itself can be changed.
    editCode_ = currentCode();
}

void RegisterController::cancel() {
    mode_ = RegisterMode::Normal;
    last();
}

bool RegisterController::codeExists(const QString &code) {
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral(" Select %1 from %2 where %1 = ? ").arg(desc_.codeColumn, desc_.table), {code})) {
        lastError_ = DatabaseErrorReason(q.lastError());
        return false;
    }
    return q.next();
}

QString RegisterController::refusalMessage() const {
    // A too-long value takes precedence over a database message. save() and remove() reset it once
    // they start work, so an older refusal does not hide a newer failure.
    if (tooLong_)
        return TooLongMessage(*tooLong_);
    return failureMessage_;
}

RegisterController::SaveResult RegisterController::save(const QHash<QString, QString> &values) {
    tooLong_.reset();
    lastFailure_ = WriteFailure::None;
    failureMessage_.clear();
    if (mode_ == RegisterMode::Normal)
        return SaveResult::NotEditing;
    const QString code = values.value(desc_.codeColumn);
    // Trimming serves only this test; the code is stored as typed, spaces included.
    if (code.trimmed().isEmpty())
        return SaveResult::EmptyCode;
    const bool adding = mode_ == RegisterMode::Add;
    // Only a change of the code is refused: the customer "0" may get a new name but cannot become
    // "5".
    if (!adding && !desc_.protectedCode.isEmpty() && editCode_ == desc_.protectedCode && code != editCode_)
        return SaveResult::ProtectedCode;
    // No two rows with one code: neither a new row nor a renumbered one may take a code in use.
    if ((adding || code != editCode_) && codeExists(code))
        return SaveResult::DuplicateCode;

    QStringList columns;
    QVariantList binds;
    for (const RegisterField &f : desc_.fields) {
        // Insert and update have separate flags. A field skipped here is missing from the
        // statement, so an edit leaves its stored value untouched.
        if (adding ? !f.onInsert : !f.onUpdate)
            continue;
        QString text = values.value(f.column);
        // A column missing from values yields a null string, which Qt would bind as SQL NULL; this
        // stores empty text instead.
        if (text.isNull())
            text = QLatin1String("");
        if (f.number) {
            // An empty box counts as 0. A negative amount in a notNegative field gets the same
            // answer as text that is no number.
            const QString trimmed = text.trimmed();
            const std::optional<Money> number = trimmed.isEmpty() ? Money() : Money::parse(trimmed);
            if (!number || (f.notNegative && *number < Money()))
                return SaveResult::NotANumber;
            binds << number->toDouble();
        } else {
            binds << text;
        }
        columns << f.column;
    }

    // Checked for every caller, not only the window whose boxes limit typing: a value that does not
    // fit is refused whole rather than cut into what may be another row's code.
    QList<QPair<QString, QVariant>> written;
    for (int i = 0; i < columns.size(); ++i)
        written.append({columns.at(i), binds.at(i)});
    tooLong_ = FindTooLong(db_, desc_.table, written);
    if (tooLong_)
        return SaveResult::TooLong;

    Transaction frame(db_);
    // Copies the frame's reason into the members that refusalMessage() and lastFailure() read;
    // mode_ is left alone, so the user can correct and save again.
    auto failed = [&](const QString &why) {
        lastError_ = why;
        lastFailure_ = frame.failure();
        failureMessage_ = frame.failureMessage();
        return SaveResult::Failed;
    };
    if (!frame.begin())
        return failed(frame.error());
    QString sql;
    if (adding) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral(" insert into %1 (%2) values (%3) ")
                  .arg(desc_.table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    } else {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = ?");
        sql = QStringLiteral(" update %1 set %2 where %3 = ? ")
                  .arg(desc_.table, sets.join(QStringLiteral(", ")), desc_.codeColumn);
        // The where mark comes last in the statement, so its value must be appended after the
        // column values. Renumbering "12" to "15" binds "15" among the sets and "12" here.
        binds << editCode_;
    }
    QSqlQuery q(db_);
    if (!Exec(q, sql, binds))
        return failed(DatabaseErrorReason(q.lastError()));
    // Another workstation may have deleted or renumbered the row meanwhile: an update that changed
    // nothing saved nothing, and must not be reported as saved.
    if (!adding && q.numRowsAffected() < 1)
        return failed(QStringLiteral("no row with the code \"%1\"").arg(editCode_));
    // Releases the statement first, so that it is not still active when the frame commits.
    q.finish();
    if (!frame.commit())
        return failed(frame.error());
    editCode_ = code;
    mode_ = RegisterMode::Normal;
    // The list is ordered by code, so a new or renumbered row can land anywhere and is looked up
    // again by its code.
    readRows();
    if (!locate(code))
        setCurrentRow(0);
    return SaveResult::Saved;
}

RegisterController::DeleteResult RegisterController::remove(const QString &code) {
    // Tested before a frame is opened, so a refusal does not touch the database.
    if (!desc_.protectedCode.isEmpty() && code == desc_.protectedCode)
        return DeleteResult::ProtectedCode;
    tooLong_.reset();
    Transaction frame(db_);
    auto failed = [&](const QString &why) {
        lastError_ = why;
        lastFailure_ = frame.failure();
        failureMessage_ = frame.failureMessage();
        return DeleteResult::Failed;
    };
    lastFailure_ = WriteFailure::None;
    failureMessage_.clear();
    if (!frame.begin())
        return failed(frame.error());
    QString error;
    if (!ExecSql(db_, QStringLiteral(" delete from %1 where %2 = ? ").arg(desc_.table, desc_.codeColumn), {code},
                 &error))
        return failed(error);
    if (!frame.commit())
        return failed(frame.error());
    readRows();
    last();
    return DeleteResult::Deleted;
}

// The order is an index into searchColumns, and one outside it gives an empty list. Each row holds
// the search columns in their described order, whichever one sorts.
QList<QStringList> RegisterController::searchList(int order) {
    QList<QStringList> out;
    if (order < 0 || order >= desc_.searchColumns.size())
        return out;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(" select %1 from %2 order by %3 ")
                    .arg(desc_.searchColumns.join(QStringLiteral(", ")), desc_.table, desc_.searchColumns.at(order)))) {
        lastError_ = DatabaseErrorReason(q.lastError());
        return out;
    }
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < desc_.searchColumns.size(); ++i)
            row << q.value(i).toString();
        out << row;
    }
    return out;
}

QString RegisterController::NextCustomerCode() {
    // The last row added, as the rows come back in the order they were written.
    bool ran = false;
    const QVariant last = QueryValue(
        db_, QStringLiteral(" Select %1 from %2 order by rowid desc limit 1 ").arg(desc_.codeColumn, desc_.table), {},
        &ran);
    if (!ran || !last.isValid())
        return QString();
    bool isNumber = false;
    const qlonglong n = last.toString().toLongLong(&isNumber);
    // The largest value is excluded because adding one would overflow. Leading zeros are not kept:
    // "0041" gives "42".
    if (!isNumber || n == std::numeric_limits<qlonglong>::max())
        return QString();
    return QString::number(n + 1);
}

// Rows too short to have the column are passed over. An empty prefix matches the first row that
// has it.
int FindPrefix(const QList<QStringList> &list, int column, const QString &prefix) {
    for (int i = 0; i < list.size(); ++i)
        if (column < list.at(i).size() && list.at(i).at(column).startsWith(prefix, Qt::CaseSensitive))
            return i;
    return -1;
}
