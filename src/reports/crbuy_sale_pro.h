#pragma once

#include "reports/salesbydatetimewindow.h"

#include <QPointer>

// Sales by date and time, searched by staff, customer or product.
class Trbuy_sale_pro : public SalesByDateTimeWindow {
    Q_OBJECT
public:
    explicit Trbuy_sale_pro(QWidget *parent = nullptr);
};

namespace forms {
inline QPointer<Trbuy_sale_pro> rbuy_sale_pro;
}
