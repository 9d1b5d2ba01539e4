#pragma once

#include "reports/registerlistingwindow.h"

#include <QPointer>

// The listing of the suppliers register.
class Trepsupply : public RegisterListingWindow {
    Q_OBJECT
public:
    explicit Trepsupply(QWidget *parent = nullptr);
};

namespace forms {
inline QPointer<Trepsupply> repsupply;
}
