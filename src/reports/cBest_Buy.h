#pragma once

#include "print/bandedreport.h"
#include "reports/engine/bestbuy.h"
#include "reports/reportframe.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RadioGroup;

// Products ranked by quantity or amount: the most bought (goods-receipt lines) or the best selling
// (sale lines) of a range of dates, by the kind the menu chose when the window was made.
class TBest_Buy : public ReportFrame {
    Q_OBJECT
public:
    explicit TBest_Buy(QWidget *parent = nullptr);

    QLineEdit *picker1;        // begin date "dd/mm/yyyy"
    QLineEdit *picker2;        // end date
    QLabel *Label1;            // begin date caption
    QLabel *Label2;            // end date caption
    RadioGroup *RadioGroup1;   // ranking order: quantity, amount
    QTableView *DBGrid1;       // the ranking
    QPushButton *SpeedButton3; // Process
    QPushButton *SpeedButton2; // print preview
    QPushButton *Button_CSV;   // CSV
    QPushButton *SpeedButton1; // Exit
    BandedReport RLReport1;    // the printed ranking

    BestKind Kind() const { return kind_; }
    const DataTable &Ranking() const;
    // The CSV file of the kind and screen language, under the CSV folder.
    QString CsvFileName() const;

public slots:
    void SpeedButton3Click();
    void SpeedButton2Click();
    void Button_CSVClick();

private:
    void applyLanguage();
    void setUpLayout();

    BestKind kind_;
    ReportGridModel *model_;
};

namespace forms {
inline QPointer<TBest_Buy> Best_Buy;
}
