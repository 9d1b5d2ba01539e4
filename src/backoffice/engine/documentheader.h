#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

struct CounterKind;
class QSqlRecord;

// The document kinds of the back office: each mode's header and line tables, prefix and counter are
// the numbering's one table of modes; this is what the document windows add to it.
namespace backoffice {

// The mode's row of the table of modes; nullptr outside 1..8.
const CounterKind *KindOf(int mode);
// Modes 1, 2, 7 and 8 deal with customers; 3 to 6 with suppliers.
bool IsSupplierMode(int mode);
// The mode's party table: customer or supply.
QString PartyTable(int mode);

// A one-row select: ok when the query ran, found when it gave a row (handed to fill before returning).
struct RowRead {
    bool ok = false;
    bool found = false;
};
RowRead ReadOneRow(const QSqlDatabase &db, const QString &sql, const QVariantList &binds,
                   const std::function<void(const QSqlRecord &)> &fill);
// A text column; NULL reads as a null text.
QString RecordText(const QSqlRecord &r, const char *name);

// One document header: every column of the header tables. Money columns are read through Money.
struct DocumentHeader {
    QString invNo;
    QString ofNo;
    QString retNo;
    QString refBill;
    QString pBill;
    QString invType;
    QString invDate;
    QString invTime;
    QString warnDate;
    QString retDate;
    QString custNo;
    QString custName;
    QString custCard;
    QString saleNo;
    QString saleName;
    QString refOrder;
    Money taxRate;
    Money total;
    Money discount;
    Money afterDiscount;
    Money tax;
    Money sumTotal;
    QString dueDate;
    QString getBill;
    int fgBill = 0;
    QString getMoney;
    int fgMoney = 0;
    QString moneyOk;
    int fgOk = 0;
    QString custCre;
    Money custDisc;
    Money earn;
    QString fp;
    QString fgEnd;
    QString fgBye;
    Money cash; // the amount paid at the till (invoice only)
};

struct HeaderRead {
    bool ok = false;    // the read ran
    bool found = false; // a header of that number exists
    DocumentHeader header;
};
// The header numbered number in the mode's header table.
HeaderRead ReadDocumentHeader(const QSqlDatabase &db, int mode, const QString &number);

// The billing key p_bill: "0", the year's last two digits and the month of the due date, the mode
// digit (fifth character of the number) and the party code.
QString BillingKey(const QString &dueDate, const QString &number, const QString &custNo);

// The text of a date as a document header writes it (Gregorian year).
QString HeaderDateText(const QDate &date);

// Inserts a new header (every column the window writes) into the mode's header table.
bool InsertDocumentHeader(const QSqlDatabase &db, int mode, const DocumentHeader &h);
// Rewrites the header numbered h.invNo from h.
bool UpdateDocumentHeader(const QSqlDatabase &db, int mode, const DocumentHeader &h);

// The header's columns and values as they are written, for the width check before a write.
QList<QPair<QString, QVariant>> HeaderColumnValues(int mode, const DocumentHeader &h);

} // namespace backoffice
