/*
 * Opens the shared date-and-time sales window with the product search.
 */
#include "reports/crbuy_sale_pro.h"

Trbuy_sale_pro::Trbuy_sale_pro(QWidget *parent) : SalesByDateTimeWindow(QStringLiteral("rbuy_sale_pro"), true, parent) {
    forms::rbuy_sale_pro = this;
}
