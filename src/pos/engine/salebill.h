#pragma once

#include "core/lang.h"
#include "core/money.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

class Prompter;

// The bill start of the sale windows: the customer of a bill and the numbered bill header written
// together with its counter.

// A VAT-registered shop (have_vat "1") sells odd modes as their even VAT twin; "0" keeps the mode
// and any other value leaves it as it came.
int ModeForVatSetting(int mode, const QString &haveVat);

// The quantity thresholds scale1 .. scale5 of the price levels; zeros when the row is missing.
std::array<Money, 5> ReadLevelThresholds(const QSqlDatabase &db);

struct BillCustomer {
    QString custNo;
    QString name;
    QString group; // cust_group, the price grade
    QString card;  // cust_card, tax id
    QString birth;
    QString add1, add2, add4, zip;
    QString tel, fax;
    QString credit; // cust_cre, the credit-term label
    Money discount; // cust_disc, percent
};
BillCustomer CustomerFromRecord(const QSqlRecord &record);

enum class LookupStatus { Found, NotFound, DatabaseError };
struct CustomerLookup {
    LookupStatus status = LookupStatus::DatabaseError;
    BillCustomer customer;
    QString error;
};
// The typed text of the customer box: more than 8 characters is a telephone number, otherwise a
// customer code. With several matches the first row is taken.
CustomerLookup FindCustomerForText(const QSqlDatabase &db, const QString &text);
CustomerLookup FindCustomerByCode(const QSqlDatabase &db, const QString &code);

// The due date of a header from its date and the customer's credit-term label.
QString RecalcDueDate(const QString &date, const QString &creditTerm);

// The billing key: "0", the due date's two-digit year and month, the mode digit, the customer code.
QString BillingKey(const QString &dueDate, int mode, const QString &custNo);

// A new sale bill header, column by column in the order of the invoice table.
struct BillHeader {
    QString invNo, ofNo, retNo, refBill, pBill, invType, invDate, invTime, warnDate, retDate;
    QString custNo, custName, custCard, custBirth, saleNo, saleName, refOrder;
    Money taxRate, total, tax, sumTotal;
    QString dueDate, getBill;
    int fgBill = 0;
    QString getMoney;
    int fgMoney = 0;
    QString moneyOk;
    int fgOk = 1;
    QString custCre;
    Money custDisc, earn, discount;
    QString fp, fgEnd, fgBye;
};

struct NewBillInput {
    int mode = 1; // 1 or 2
    QString ofNo; // OfficeNo
    BillCustomer customer;
    QString saleNo;   // SalespersonNo
    QString saleName; // SalespersonName
    QDateTime now;
    ScreenLanguage language = ScreenLanguage::Unknown; // the language of the questions about the first number
};

// The header of a new bill numbered number, before it is written.
BillHeader MakeBillHeader(const QString &number, const NewBillInput &input);
// The insert of a header into the invoice table, values bound.
bool InsertBillHeader(const QSqlDatabase &db, const BillHeader &header, QString *error = nullptr);

// The messages of a failed bill start (Thai whatever the screen language).
QString NumberingFailedMessage();
QString LockedMessage();

struct CreatedBill {
    BillHeader header;
    QString prefix; // the prefix read for the mode, for the window's copy
};
// Numbers a new bill and writes its counter and header in one write frame. Asks through p for the
// first number of a new series (outside the frame, so no lock is held while the cashier types) and
// reports every failure through p. Nothing when no bill was begun.
std::optional<CreatedBill> CreateBillHeader(const QSqlDatabase &db, const NewBillInput &input, Prompter &p);
