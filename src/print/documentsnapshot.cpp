/*
 * Keeps printed documents as in-memory copies of their rows, apart from the database they were
 * read from. LoadDocumentSnapshot fills one from a header table and a line table, and displayText
 * turns a field into the text to print. A window hands its document to a form through one
 * process-wide map keyed by caller name. That map has no lock, so publishing, reading and clearing
 * must not overlap on different threads.
 */
#include "print/documentsnapshot.h"

#include "core/database.h"
#include "core/listedrow.h"
#include "core/money.h"

#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include <utility>

namespace {

// Storing and looking up both go through this, so " inv_no " and "INV_NO" meet in one entry.
QString key(const QString &field) {
    return field.trimmed().toUpper();
}

// Table names cannot be bound; only these pairs are ever printed, so nothing else reaches the SQL text.
bool knownDocumentTables(const QString &header, const QString &lines) {
    static const std::pair<const char *, const char *> pairs[] = {
        {"invoice", "invoice1"}, {"order0", "order1"}, {"tmpord", "tmpord1"}, {"quotation", "quotation1"}};
    for (const auto &[h, l] : pairs) {
        if (header == QLatin1String(h) && lines == QLatin1String(l))
            return true;
    }
    return false;
}

std::map<QString, DocumentSnapshot> &published() {
    static std::map<QString, DocumentSnapshot> snapshots;
    return snapshots;
}

} // namespace

SnapshotRecord::SnapshotRecord(const QSqlRecord &record) {
    // Columns whose names give the same key share one entry, and the last of them wins.
    for (int i = 0; i < record.count(); ++i)
        setValue(record.fieldName(i), record.value(i));
}

void SnapshotRecord::setValue(const QString &field, const QVariant &value) {
    values_.insert(key(field), value);
}

QVariant SnapshotRecord::value(const QString &field) const {
    return values_.value(key(field));
}

bool SnapshotRecord::contains(const QString &field) const {
    return values_.contains(key(field));
}

void DocumentSnapshot::setDisplayMask(const QString &field, const QString &mask) {
    masks_.insert(key(field), mask);
}

void DocumentSnapshot::setDisplayMask(const QStringList &fields, const QString &mask) {
    for (const QString &f : fields)
        setDisplayMask(f, mask);
}

QString DocumentSnapshot::displayMask(const QString &field) const {
    return masks_.value(key(field));
}

QString DocumentSnapshot::displayText(const SnapshotRecord &row, const QString &field) const {
    const QVariant v = row.value(field);
    // Tested before the mask, so that a NULL prints blank instead of being converted to an amount.
    if (!v.isValid() || v.isNull())
        return QString();
    const QString mask = displayMask(field);
    if (!mask.isEmpty())
        return FormatMask(Money::fromVariant(v), mask);
    if (IsNumberValue(v))
        return Money::fromVariant(v).toString();
    return v.toString();
}

bool LoadDocumentSnapshot(const QSqlDatabase &db, const QString &headerTable, const QString &lineTable,
                          const QString &documentNo, DocumentSnapshot *snapshot, QString *error) {
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!knownDocumentTables(headerTable, lineTable))
        return fail(QStringLiteral("Not a document table pair: %1/%2").arg(headerTable, lineTable));
    // Built aside and assigned at the end, so a failed read leaves *snapshot as it was. Success
    // replaces it whole, display masks included: set masks after loading.
    DocumentSnapshot result;
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral("select * from %1 where inv_no = ?").arg(headerTable), {documentNo}))
        return fail(DatabaseErrorReason(q.lastError()));
    // Takes the first matching row only; without one the header stays empty and the lines are
    // still read.
    if (q.next())
        result.header = SnapshotRecord(q.record());
    if (!Exec(q, QStringLiteral("select * from %1 where inv_no = ? order by \"auto\"").arg(lineTable), {documentNo}))
        return fail(DatabaseErrorReason(q.lastError()));
    while (q.next())
        result.lines.append(SnapshotRecord(q.record()));
    *snapshot = result;
    return true;
}

void PublishPrintSnapshot(const QString &caller, const DocumentSnapshot &snapshot) {
    published()[caller] = snapshot;
}

DocumentSnapshot PublishedPrintSnapshot(const QString &caller) {
    const auto it = published().find(caller);
    // Looks up with find because operator[] would add an empty entry for an unknown caller.
    return it == published().end() ? DocumentSnapshot() : it->second;
}

void ClearPrintSnapshots() {
    published().clear();
}
