#pragma once

#include "print/bandedreport.h"
#include "reports/engine/registerlisting.h"
#include "reports/reportframe.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RadioGroup;
struct ListingDesign;

// The listing of one register (customers, suppliers or staff): a search by name, code, group or
// province, an order, the result in a grid and a printed listing with one address line per entry.
// The three listings differ only in their table, columns and captions.
class RegisterListingWindow : public ReportFrame {
    Q_OBJECT
public:
    QLabel *Label1;            // what the search box is for
    QLineEdit *Edit1;          // search text
    RadioGroup *RadioGroup1;   // search by
    RadioGroup *RadioGroup2;   // order by
    QTableView *DBGrid2;       // the result
    QPushButton *Button1;      // Process
    QPushButton *SpeedButton8; // print preview
    QPushButton *SpeedButton2; // Exit
    BandedReport RLReport1;    // the printed listing

    // The rows of the last search.
    const DataTable &Result() const;

public slots:
    void SearchRegister();
    void Button1Click();
    void SpeedButton8Click();
    void RadioGroup1Click();
    void DBGrid2CellClick();

protected:
    RegisterListingWindow(const ListingDesign &design, const QString &name, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();
    void applyLanguage();
    void setUpLayout();

    const ListingDesign &design_;
    ReportGridModel *model_;
};
