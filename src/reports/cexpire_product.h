#pragma once

#include "print/bandedreport.h"
#include "reports/engine/expiringlots.h"
#include "reports/reportframe.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RadioGroup;

// The received lots that expire on or before a date, with what remains of each.
class Texpire_product : public ReportFrame {
    Q_OBJECT
public:
    explicit Texpire_product(QWidget *parent = nullptr);

    QLineEdit *picker1;      // the limit date "dd/mm/yyyy"
    QLabel *Label1;          // search caption
    QLineEdit *Edit1;        // search text
    RadioGroup *RadioGroup1; // search: name, code, expiry date, all
    RadioGroup *RadioGroup2; // order: name, code, expiry date
    QComboBox *ComboBox2;    // office, hidden
    QTableView *DBGrid2;
    QPushButton *Button3;      // Process
    QPushButton *SpeedButton8; // print preview
    QPushButton *SpeedButton1; // second report: no action
    QPushButton *Button1;      // CSV
    QPushButton *SpeedButton2; // Exit
    BandedReport RLReport1;

    const DataTable &Lots() const;
    static QString CsvFileName();

public slots:
    void Button3Click();
    void SpeedButton8Click();
    void Button1Click();

private:
    void FormActivate();
    void applyLanguage();
    void RadioGroup1Click();
    void setUpLayout();

    ReportGridModel *model_;
};

namespace forms {
inline QPointer<Texpire_product> expire_product;
}
