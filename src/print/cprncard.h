#pragma once

#include "print/bandedreport.h"
#include "print/formsupport.h"

#include <QSqlDatabase>

// The member card of one customer on an A4 page: the shop name, code, name, identity number, issue
// and expiry dates and photo on the left half; the shop name, a Code 93 barcode of the code, two
// signature lines and the request to show the card on the right half. Texts are Thai in every
// screen language. The customer register fills it and opens its preview.
class TMemberCard {
public:
    TMemberCard();
    TMemberCard(const TMemberCard &) = delete;
    TMemberCard &operator=(const TMemberCard &) = delete;

    BandedReport RLReport1;

    // The customer printed (one row of customer; an empty row prints empty values). The photo is
    // "pict_member/<code>.jpg", else "pict_member/temp.jpg", else none.
    void SetCustomer(const SnapshotRecord &customer);

private:
    void RLReport1BeforePrint(BandedReport &report);

    printform::GrowingBand card_;
};

// One row of customer by its code as the print forms read it; an empty row when there is none.
// False with the reason in *error when the read fails.
bool LoadCustomerRow(const QSqlDatabase &db, const QString &custNo, SnapshotRecord *row, QString *error = nullptr);
