/*
 * Looks up the party and the salesperson that a document header names. Both party lookups go
 * through readParty, which takes the table and column to compare and keeps a failed read apart
 * from one that matched nothing. StoredParty gives up that distinction and answers an empty party
 * in both cases. SalespersonCode works on the staff table alone, first with the whole name and
 * then with a name cut to a document's width.
 */
#include "backoffice/engine/documentparty.h"

#include "backoffice/engine/documentheader.h"
#include "core/columnwidths.h"
#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace backoffice {

namespace {

QString textOf(const QSqlRecord &r, const char *name) {
    return RecordText(r, name);
}

PartyRead readParty(const QSqlDatabase &db, const QString &table, const char *column, const QString &value) {
    PartyRead out;
    const QString sql = QStringLiteral("select * from %1 where %2 = ?").arg(table, QLatin1String(column));
    // The callback writes the columns into out.party. The flags copied afterwards tell the
    // outcome, since an empty party alone would not.
    const RowRead row = ReadOneRow(db, sql, {value}, [&out](const QSqlRecord &r) {
        DocumentParty &p = out.party;
        p.code = textOf(r, "cust_no");
        p.name = textOf(r, "cust_name");
        p.attn = textOf(r, "cust_attn");
        p.card = textOf(r, "cust_card");
        p.birth = textOf(r, "cust_birth");
        p.group = textOf(r, "cust_group");
        p.creditLabel = textOf(r, "cust_cre");
        p.add1 = textOf(r, "cust_add1");
        p.add2 = textOf(r, "cust_add2");
        p.add4 = textOf(r, "cust_add4");
        p.zip = textOf(r, "cust_zip");
        p.tel = textOf(r, "cust_tel");
        p.fax = textOf(r, "cust_fax");
        p.discount = Money::fromVariant(r.value(QStringLiteral("cust_disc")));
    });
    out.ok = row.ok;
    out.found = row.found;
    return out;
}

} // namespace

PartyRead FindPartyByCode(const QSqlDatabase &db, int mode, const QString &code) {
    return readParty(db, PartyTable(mode), "cust_no", code);
}

PartyRead FindCustomerByTelephone(const QSqlDatabase &db, const QString &tel) {
    return readParty(db, QStringLiteral("customer"), "cust_tel", tel);
}

std::optional<QString> SalespersonCode(const QSqlDatabase &db, const QString &name, int keptWidth) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The nocase collation folds ASCII letters only, whereas the comparison in the second pass
    // folds by Unicode.
    if (!Exec(q, QStringLiteral("select sale_no, sale_name from sale where sale_name = ? collate nocase"), {name}))
        return std::nullopt;
    if (q.next())
        return q.value(0).isNull() ? QString() : q.value(0).toString();
    // Only a name that fits the width can be a cut one; for any other the search ends here as not
    // found, not as failed. With a width of 5, "abcde" goes on to the second pass and can find
    // "abcdefg".
    if (keptWidth <= 0 || name.isEmpty() || FirstCharacters(name, keptWidth) != name)
        return QString();
    // Several names may share the same beginning; rowid order makes the earliest row win.
    if (!Exec(q, QStringLiteral("select sale_no, sale_name from sale order by rowid")))
        return std::nullopt;
    while (q.next()) {
        const QString whole = q.value(1).toString();
        // The size test leaves out names no longer than the given one, because only a longer name
        // can have been cut.
        if (whole.size() > name.size() && FirstCharacters(whole, keptWidth).compare(name, Qt::CaseInsensitive) == 0)
            return q.value(0).isNull() ? QString() : q.value(0).toString();
    }
    return QString();
}

QStringList StaffNames(const QSqlDatabase &db) {
    QStringList names;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Exec(q, QStringLiteral("select sale_name from sale order by sale_name")))
        while (q.next())
            names << q.value(0).toString();
    return names;
}

// An empty code is answered without a query, so a party row stored with an empty code is not taken
// for the document's party.
DocumentParty StoredParty(const QSqlDatabase &db, int mode, const QString &code) {
    if (code.isEmpty())
        return DocumentParty{};
    const PartyRead read = FindPartyByCode(db, mode, code);
    return read.found ? read.party : DocumentParty{};
}

QString PartyCodeNotFoundMessage() {
    return QStringLiteral("ไม่พบ รหัสลูกค้านี้..");
}

QString TelephoneNotFoundMessage() {
    return QStringLiteral("ไม่พบ หมายเลชนี้..");
}

} // namespace backoffice
