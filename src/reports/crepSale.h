#pragma once

#include "reports/registerlistingwindow.h"

#include <QPointer>

// The listing of the staff register.
class Trepsale : public RegisterListingWindow {
    Q_OBJECT
public:
    explicit Trepsale(QWidget *parent = nullptr);
};

namespace forms {
inline QPointer<Trepsale> repsale;
}
