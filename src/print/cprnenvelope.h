#pragma once

#include "core/shopsettings.h"
#include "print/bandedreport.h"
#include "print/formsupport.h"

// The envelope of one customer on an A4 landscape page: the shop as sender (name, address line,
// province with postcode and telephone), "กรุณาส่ง", and the customer as recipient (name, address
// line, province with postcode, telephone and fax). Texts are Thai in every screen language.
class TEnvelope {
public:
    TEnvelope();
    TEnvelope(const TEnvelope &) = delete;
    TEnvelope &operator=(const TEnvelope &) = delete;

    BandedReport RLReport2;

    // Fills the sender lines from the settings row and the recipient lines from the customer row.
    void Fill(const ShopSettings &shop, const SnapshotRecord &customer);

private:
    // The band as designed: a long address moves the lines under it down.
    printform::GrowingBand band_;
};
