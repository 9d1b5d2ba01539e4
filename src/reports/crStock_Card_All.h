#pragma once

#include "reports/engine/stockcard.h"
#include "reports/reportframe.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The stock card of one product over a range of dates.
class TrStock_Card_All : public ReportFrame {
    Q_OBJECT
public:
    explicit TrStock_Card_All(QWidget *parent = nullptr);

    QLineEdit *picker1;   // begin date "dd/mm/yyyy"
    QLineEdit *picker2;   // end date
    QComboBox *ComboBox1; // product code, chosen or typed
    QLabel *Label7;       // brought forward
    QLabel *Label4;       // closing balance
    QTableView *DBGrid1;
    QPushButton *SpeedButton1; // Process
    QPushButton *SpeedButton4; // View: the number of rows
    QPushButton *SpeedButton3; // print: the window has no layout
    QPushButton *Button_CSV;
    QPushButton *SpeedButton2; // Exit

    const DataTable &Card() const;
    static QString CsvFileName();

public slots:
    void SpeedButton1Click();
    void SpeedButton4Click();
    void Button_CSVClick();

private:
    void FillProductList();
    void applyLanguage();

    ReportGridModel *model_;
};

namespace forms {
inline QPointer<TrStock_Card_All> rStock_Card_All;
}
