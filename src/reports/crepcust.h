#pragma once

#include "reports/registerlistingwindow.h"

#include <QPointer>

// The listing of the customers and members register.
class Trepcust : public RegisterListingWindow {
    Q_OBJECT
public:
    explicit Trepcust(QWidget *parent = nullptr);
};

namespace forms {
inline QPointer<Trepcust> repcust;
}
