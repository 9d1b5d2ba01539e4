/*
 * Opens the shared date-and-time sales window without the product search.
 */
#include "reports/crbuy_sale_name.h"

Trbuy_sale_name::Trbuy_sale_name(QWidget *parent)
    : SalesByDateTimeWindow(QStringLiteral("rbuy_sale_name"), false, parent) {
    forms::rbuy_sale_name = this;
}
