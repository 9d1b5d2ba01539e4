/*
 * Builds the register listing window from the customer design and publishes it as forms::repcust.
 */
#include "reports/crepcust.h"

#include "reports/listingdesigns.h"

Trepcust::Trepcust(QWidget *parent)
    : RegisterListingWindow(CustomerListingDesign(), QStringLiteral("repcust"), parent) {
    forms::repcust = this;
}
