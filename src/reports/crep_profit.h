#pragma once

#include "reports/engine/grossprofit.h"
#include "reports/reportframe.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RadioGroup;

// Gross profit per sold line, before VAT.
class Trep_profit : public ReportFrame {
    Q_OBJECT
public:
    explicit Trep_profit(QWidget *parent = nullptr);

    QLineEdit *picker1;      // begin date "dd/mm/yyyy"
    QLineEdit *picker2;      // end date
    RadioGroup *RadioGroup1; // product: all, given
    QLineEdit *Edit1;        // product name
    RadioGroup *RadioGroup2; // lot: all, given
    QLineEdit *Edit2;        // lot beginning
    RadioGroup *RadioGroup3; // order: bill, product
    QComboBox *ComboBox2;    // office
    QTableView *DBGrid1;
    QLabel *Label8;            // total margin
    QPushButton *SpeedButton3; // Process
    QPushButton *SpeedButton4; // no print layout
    QPushButton *Button2;      // CSV
    QPushButton *SpeedButton2; // Exit

    // The listing the grid shows.
    ReportListingPtr Lines() const;
    static QString CsvFileName();

public slots:
    void SpeedButton3Click();
    void Button2Click();

private:
    void FormActivate();
    void applyLanguage();
    void RunProfitReport();

    ReportGridModel *model_;
};

namespace forms {
inline QPointer<Trep_profit> rep_profit;
}
