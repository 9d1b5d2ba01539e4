#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// One row of a printed document: field values by name, matched without regard to letter case
// (the forms name fields "INV_NO", the tables "inv_no").
class SnapshotRecord {
public:
    SnapshotRecord() = default;
    explicit SnapshotRecord(const QSqlRecord &record);

    void setValue(const QString &field, const QVariant &value);
    // An invalid QVariant for a field the row does not have.
    QVariant value(const QString &field) const;
    bool contains(const QString &field) const;
    bool isEmpty() const { return values_.isEmpty(); }

private:
    QHash<QString, QVariant> values_;
};

// What a print form prints of a document: the header row and the ordered line rows, copied from the
// calling window when it prints, plus the display masks its fields show numbers with.
class DocumentSnapshot {
public:
    SnapshotRecord header;
    QList<SnapshotRecord> lines;

    // The mask a data text without one of its own shows the field with ("#,##0.00").
    void setDisplayMask(const QString &field, const QString &mask);
    void setDisplayMask(const QStringList &fields, const QString &mask);
    QString displayMask(const QString &field) const;

    // The field as the caller's data set would show it: by its display mask when it has one, numbers in
    // their shortest decimal form, anything else as text; empty for a missing field or NULL.
    QString displayText(const SnapshotRecord &row, const QString &field) const;

    bool isEmpty() const { return header.isEmpty() && lines.isEmpty(); }

private:
    QHash<QString, QString> masks_;
};

// Reads one document by its number: the header row of headerTable and its rows of lineTable in the
// order they were written (by "auto"). Only the document table pairs of the system are accepted
// (invoice/invoice1, order0/order1, tmpord/tmpord1, quotation/quotation1); anything else, or a failed
// read, returns false with a reason in *error. A number without a header gives an empty snapshot.
bool LoadDocumentSnapshot(const QSqlDatabase &db, const QString &headerTable, const QString &lineTable,
                          const QString &documentNo, DocumentSnapshot *snapshot, QString *error = nullptr);

// The print hand-off: a window about to print publishes the document it has open under its own caller
// name ("pos_quick", "pos_sql", "mobile"); the print form binds to the snapshot of PrintCaller.
void PublishPrintSnapshot(const QString &caller, const DocumentSnapshot &snapshot);
// The snapshot last published by caller (an empty one when it never published).
DocumentSnapshot PublishedPrintSnapshot(const QString &caller);
// Forgets every published snapshot (tests, and a window that closes its data).
void ClearPrintSnapshots();
