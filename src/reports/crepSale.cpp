/*
 * Opens the shared register listing window with the staff design.
 */
#include "reports/crepSale.h"

#include "reports/listingdesigns.h"

Trepsale::Trepsale(QWidget *parent) : RegisterListingWindow(StaffListingDesign(), QStringLiteral("repsale"), parent) {
    forms::repsale = this;
}
