#pragma once

#include "print/bandedreport.h"
#include "reports/engine/reorderpoint.h"
#include "reports/reportframe.h"

#include <QPointer>

class QPushButton;
class QTableView;
class RadioGroup;

// The products with their quantity on hand against their re-order point.
class TPoint : public ReportFrame {
    Q_OBJECT
public:
    explicit TPoint(QWidget *parent = nullptr);

    RadioGroup *RadioGroup1; // order: code, name
    QTableView *DBGrid1;
    QPushButton *SpeedButton1; // every product
    QPushButton *SpeedButton3; // only those at their point
    QPushButton *SpeedButton2; // Exit
    BandedReport RLReport1;

    const DataTable &Products() const;

public slots:
    void SpeedButton1Click() { run(false); }
    void SpeedButton3Click() { run(true); }

private:
    void run(bool onlyAtPoint);
    void setUpLayout();

    ReportGridModel *model_;
};

namespace forms {
inline QPointer<TPoint> Point;
}
