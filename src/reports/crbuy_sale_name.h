#pragma once

#include "reports/salesbydatetimewindow.h"

#include <QPointer>

// Sales by date and time, searched by staff or customer.
class Trbuy_sale_name : public SalesByDateTimeWindow {
    Q_OBJECT
public:
    explicit Trbuy_sale_name(QWidget *parent = nullptr);
};

namespace forms {
inline QPointer<Trbuy_sale_name> rbuy_sale_name;
}
