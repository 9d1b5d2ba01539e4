#pragma once

#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The party of a document (a customer, or a supplier in the purchase modes) and its salesperson,
// looked up by what the user types into the header.
namespace backoffice {

struct DocumentParty {
    QString code;
    QString name;
    QString attn; // head office or branch
    QString card; // tax number
    QString birth;
    QString group; // the customer's grade
    QString creditLabel;
    QString add1;
    QString add2;
    QString add4; // province
    QString zip;
    QString tel;
    QString fax;
    Money discount;
};

struct PartyRead {
    bool ok = false;    // the read ran
    bool found = false; // a party matched
    DocumentParty party;
};

// The party whose code is the whole of code, in the mode's party table.
PartyRead FindPartyByCode(const QSqlDatabase &db, int mode, const QString &code);
// The first customer whose telephone is the whole of tel (customers in every mode).
PartyRead FindCustomerByTelephone(const QSqlDatabase &db, const QString &tel);

// The code of the salesperson named name (letter case aside); an empty text when no staff row has
// that name; nothing when the read failed. A document keeps the first keptWidth characters of a longer
// name, and those find the staff row again when the document is saved anew.
std::optional<QString> SalespersonCode(const QSqlDatabase &db, const QString &name, int keptWidth = 0);

// The names of the staff in name order, for a salesperson box.
QStringList StaffNames(const QSqlDatabase &db);
// The party a stored header names, or an empty party when it is gone or cannot be read.
DocumentParty StoredParty(const QSqlDatabase &db, int mode, const QString &code);

// The messages of a lookup that found nothing (Thai in every language).
QString PartyCodeNotFoundMessage();
QString TelephoneNotFoundMessage();

} // namespace backoffice
