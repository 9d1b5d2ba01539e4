#pragma once

#include "reports/engine/purchasesales.h"
#include "reports/reportframe.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

// Purchases against sales: the grand totals of the goods receipts and of the sale documents of a range
// of dates, for one office or all, and sales less purchases. Three figures; no grid, print or export.
class Tprofit : public ReportFrame {
    Q_OBJECT
public:
    explicit Tprofit(QWidget *parent = nullptr);

    QDateEdit *DT_Picker1;     // begin date
    QDateEdit *DT_Picker2;     // end date
    QComboBox *ComboBox2;      // office
    QLabel *Label1;            // begin date caption
    QLabel *Label2;            // end date caption
    QLabel *Label31;           // office caption
    QLabel *Label4;            // purchases caption
    QLabel *Label3;            // sales caption
    QLabel *Label5;            // difference caption
    QLabel *Label7;            // purchases total
    QLabel *Label6;            // sales total
    QLabel *Label8;            // sales less purchases
    QPushButton *SpeedButton3; // Process
    QPushButton *SpeedButton1; // Exit

    // The figures of the last run.
    const PurchaseSaleTotals &Totals() const { return totals_; }

public slots:
    void SpeedButton3Click();

private:
    void FormActivate();
    void applyLanguage();
    void ComputePurchaseSaleTotals();
    void showTotals();

    PurchaseSaleTotals totals_;
};

namespace forms {
inline QPointer<Tprofit> profit;
}
