#pragma once

#include "print/bandedreport.h"
#include "reports/engine/salesbydatetime.h"
#include "reports/linereportparts.h"
#include "reports/reportframe.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RadioGroup;

// The sales by date and time, shared by its two windows: with the product search (Trbuy_sale_pro) or
// with staff and customers only (Trbuy_sale_name).
class SalesByDateTimeWindow : public ReportFrame {
    Q_OBJECT
public:
    QDateEdit *DT_Picker1;   // first day
    QDateEdit *DT_Picker2;   // last day
    QLineEdit *Edit2;        // time joined to the first day
    QLineEdit *Edit3;        // time joined to the last day
    QComboBox *ComboBox2;    // office
    RadioGroup *RadioGroup2; // search kind: staff, customer (, product)
    RadioGroup *RadioGroup1; // search by: code, name, all
    QLabel *Label13;         // filter caption
    QLineEdit *Edit1;        // filter text
    RadioGroup *RadioGroup3; // order of the list
    QTableView *DBGrid1;
    QPushButton *SpeedButton3; // Process
    QPushButton *SpeedButton4; // print preview
    QPushButton *Button_CSV;
    QPushButton *SpeedButton2; // Exit
    FiveTotals Totals;         // Label12, Label10, Label7, Label6, Label8
    BandedReport RLReport1;

    // The listing the grid shows.
    ReportListingPtr Lines() const;
    // The listing a print reads: the grid's, opened again to carry the columns the print draws when it does
    // not (the screen's own listing reads its pages from the database). Null when it cannot be read (the
    // clerk was told why).
    ReportListingPtr PrintedLines();
    const SalesByDateTimeTotals &LastTotals() const { return totals_; }
    // The CSV file of the screen language; empty in Lao, which has no file of its own.
    static QString CsvFileName();

public slots:
    void SpeedButton3Click();
    void SpeedButton4Click();
    void Button_CSVClick();

protected:
    SalesByDateTimeWindow(const QString &name, bool withProducts, QWidget *parent);

private:
    void FormActivate();
    void RadioGroup1Click();
    void RadioGroup2Click();
    // The window's title for the chosen search kind.
    QString kindTitle() const;
    void DBGrid1CellClick(int row);
    void RunSalesByDateTime();
    // Opens the listing of p on the grid and its totals; false (the clerk told why) when it cannot be read.
    bool open(const SalesByDateTimeParams &p);
    // The grid's listing, opened again carrying fields when it holds fewer.
    ReportListingPtr linesCarrying(const QStringList &fields);
    void applyLanguage();
    void setUpLayout();

    bool withProducts_;
    ReportGridModel *model_;
    SalesByDateTimeTotals totals_;
    SalesByDateTimeParams params_;          // those of the listing on the grid
    const ReportListing *opened_ = nullptr; // the grid's listing as opened here, carrying params_.carried
};
