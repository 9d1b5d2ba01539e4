/*
 * Reads the prismsys row into a map by column name and writes it back as one bound UPDATE inside a
 * write frame. Both writers go through updateRow, which checks the values and must be called with
 * a frame begun. The drawer variant ties a second store, a side file, to the same frame, so its
 * steps depend on their order. Failures come back as false or an empty optional, with a reason for
 * the screen where the caller passed a place for it.
 */
#include "core/settingsstore.h"

#include "core/columnwidths.h"
#include "core/database.h"
#include "core/money.h"
#include "core/sidefiles.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// of_id is an integer column; the settings row is always the first one.
const int kSettingsRowId = 1;

// Returns false so that a caller can set the reason and leave in one statement; with a null error
// the text is dropped.
bool fail(QString *error, const QString &why) {
    if (error)
        *error = why;
    return false;
}

// Names are joined into the SQL text, since a column name cannot be bound: "com_port" passes,
// "Com_Port" and "a=1" do not.
bool validColumn(const QString &name) {
    static const QRegularExpression plain(QStringLiteral("^[a-z][a-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// Runs the UPDATE inside an open frame.
bool updateRow(const QSqlDatabase &db, const SettingsAssignments &values, QString *error) {
    if (values.isEmpty())
        return fail(error, QStringLiteral("nothing to write"));
    if (const std::optional<TooLongValue> tooLong = FindTooLong(db, QStringLiteral("prismsys"), values))
        return fail(error, TooLongMessage(*tooLong));
    QStringList sets;
    QVariantList binds;
    for (const auto &[column, value] : values) {
        if (!validColumn(column))
            return fail(error, QStringLiteral("not a settings column: %1").arg(column));
        // Each name and its value are added together, so the nth "?" gets the nth value: line1 and
        // line2 give "line1 = ?, line2 = ?", and the row id is bound last for the where clause.
        sets << column + QStringLiteral(" = ?");
        binds << value;
    }
    binds << kSettingsRowId;
    QSqlQuery q(db);
    if (!Exec(q,
              QStringLiteral(" update prismsys set ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" where of_id = ? "),
              binds))
        return fail(error, DatabaseErrorReason(q.lastError()));
    // An UPDATE that matches no row still succeeds in SQL; only the row count shows that the row
    // is missing.
    if (q.numRowsAffected() < 1)
        return fail(error, QStringLiteral("the settings row (of_id 1) is missing"));
    return true;
}

} // namespace

std::optional<SettingsRow> ReadSettingsRow(const QSqlDatabase &db, QString *error, bool *busy) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (busy)
        *busy = false;
    if (!Exec(q, QStringLiteral(" select * from prismsys "))) {
        if (busy)
            *busy = ClassifyWriteFailure(q.lastError()) == WriteFailure::Busy;
        fail(error, DatabaseErrorReason(q.lastError()));
        return std::nullopt;
    }
    SettingsRow row;
    // An empty table is a successful read that leaves found false.
    if (q.next()) {
        row.found = true;
        const QSqlRecord rec = q.record();
        // Keys are lower-cased here, so look-ups in SettingsRow must use lower-case names.
        for (int i = 0; i < rec.count(); ++i)
            row.values.insert(rec.fieldName(i).toLower(), q.value(i));
    }
    return row;
}

bool WriteSettingsRow(const QSqlDatabase &db, const SettingsAssignments &values, QString *error) {
    Transaction frame(db);
    if (!frame.begin())
        return fail(error, frame.error());
    if (!updateRow(db, values, error))
        return false;
    if (!frame.commit())
        return fail(error, frame.error());
    return true;
}

bool WriteSettingsRowAndDrawerFile(const QSqlDatabase &db, const SettingsAssignments &values, const QString &port,
                                   QString *error) {
    Transaction frame(db);
    if (!frame.begin())
        return fail(error, frame.error());
    // Must be read before updateRow, which may overwrite com_port; it is the value put back if the
    // file cannot be replaced.
    const QVariant storedPort =
        QueryValue(db, QStringLiteral("select com_port from prismsys where of_id = ?"), {kSettingsRowId});
    if (!updateRow(db, values, error))
        return false;
    const QString path = SideFilePath(QString::fromLatin1(kDrawerFileName));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file, so the drawer file itself is untouched until commit; a
    // short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(port.toUtf8()) != port.toUtf8().size())
        return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    if (!frame.commit())
        return fail(error, frame.error()); // the prepared file is discarded with the QSaveFile
    if (file.commit())
        return true;
    const QString why = QStringLiteral("%1: %2").arg(path, file.errorString());
    // The frame is already committed and cannot be rolled back, so com_port is restored by a
    // statement of its own.
    ExecSql(db, QStringLiteral("update prismsys set com_port = ? where of_id = ?"), {storedPort, kSettingsRowId});
    return fail(error, why);
}

std::optional<QString> ReadDrawerFile() {
    const std::optional<QString> text = ReadSideFile(QString::fromLatin1(kDrawerFileName));
    if (!text)
        return std::nullopt;
    return text->trimmed();
}

// Exactly one character: "8" passes, while "9", "10", " 3" and an empty text do not.
bool IsDrawerPort(const QString &text) {
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('8');
}

std::optional<double> ParseDecimal(const QString &text) {
    const std::optional<Money> m = Money::parse(text);
    if (!m)
        return std::nullopt;
    return m->toDouble();
}
