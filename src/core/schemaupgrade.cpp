/*
 * Compares the indexes named in the creation script with those listed in sqlite_master and runs
 * the script's own statement for each absent one. Names are lower-cased on both sides. The
 * existing names are read first, and the write frame is begun only when something is missing, so a
 * complete file is not written to.
 */
#include "core/schemaupgrade.h"

#include "core/database.h"
#include "core/dbscripts.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <utility>
#include <vector>

namespace {

// Each "create index NAME on ..." of the creation script with its name.
std::vector<std::pair<QString, QString>> scriptIndexes() {
    // Only the plain form counts: "create unique index" and "create index if not exists" do not
    // match, so an index must keep this form to be picked up here.
    static const QRegularExpression head(QStringLiteral("^create\\s+index\\s+(\\w+)\\s+on\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    std::vector<std::pair<QString, QString>> out;
    for (const QString &statement : SplitSqlScript(QString::fromUtf8(kSchemaSql))) {
        const QRegularExpressionMatch m = head.match(statement);
        if (m.hasMatch())
            out.emplace_back(m.captured(1).toLower(), statement);
    }
    return out;
}

} // namespace

QStringList AddMissingIndexes(const QSqlDatabase &db, bool *ok, QString *error) {
    auto result = [&](bool done, const QString &why, QStringList created) {
        if (ok)
            *ok = done;
        if (error)
            *error = why;
        return created;
    };
    QSet<QString> present;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select lower(name) from sqlite_master where type = 'index'")))
        return result(false, DatabaseErrorReason(q.lastError()), {});
    while (q.next())
        present.insert(q.value(0).toString());
    // Ends the read before the write frame below begins.
    q.finish();
    std::vector<std::pair<QString, QString>> missing;
    // The name alone decides: an index of that name over other columns counts as present.
    for (auto &index : scriptIndexes())
        if (!present.contains(index.first))
            missing.push_back(std::move(index));
    if (missing.empty())
        return result(true, QString(), {});
    Transaction frame(db);
    if (!frame.begin())
        return result(false, frame.failureMessage(), {});
    QStringList created;
    for (const auto &[name, statement] : missing) {
        QString why;
        if (!ExecSql(db, statement, {}, &why)) {
            // One failure undoes the indexes already created in this loop, hence the empty list.
            frame.rollback();
            return result(false, why, {});
        }
        created << name;
    }
    if (!frame.commit())
        return result(false, frame.failureMessage(), {});
    return result(true, QString(), created);
}
