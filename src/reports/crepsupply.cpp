/*
 * Builds the register listing window from the supplier design and publishes it as
 * forms::repsupply.
 */
#include "reports/crepsupply.h"

#include "reports/listingdesigns.h"

Trepsupply::Trepsupply(QWidget *parent)
    : RegisterListingWindow(SupplierListingDesign(), QStringLiteral("repsupply"), parent) {
    forms::repsupply = this;
}
