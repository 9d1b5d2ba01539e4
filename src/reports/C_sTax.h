#pragma once

#include "print/bandedreport.h"
#include "reports/engine/taxreport.h"
#include "reports/reportframe.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// The monthly VAT listing: input tax (goods receipts with VAT and their suppliers) or output tax (sale
// documents with VAT and their customers), by the kind the menu chose when the window was made.
class TsTax : public ReportFrame {
    Q_OBJECT
public:
    explicit TsTax(QWidget *parent = nullptr);

    QComboBox *ComboBox1;      // month "01".."12"
    QComboBox *ComboBox2;      // year, Gregorian
    QComboBox *ComboBox3;      // office
    QLabel *Label2;            // month caption
    QLabel *Label3;            // year caption
    QLabel *Label31;           // office caption
    QLabel *Label7;            // total caption
    QLabel *Label4;            // value total
    QLabel *Label1;            // VAT total
    QLabel *Label5;            // grand total caption
    QLabel *Label6;            // grand total
    QTableView *DBGrid1;       // the documents
    QPushButton *SpeedButton2; // Process
    QPushButton *BitBtn4;      // print preview
    QPushButton *btnexport;    // CSV
    QPushButton *SpeedButton1; // Exit
    BandedReport RLReport1;    // the printed listing

    TaxKind Kind() const { return kind_; }
    const TaxReportResult &Result() const { return result_; }

public slots:
    void SpeedButton2Click();
    void BitBtn4Click();
    void btnexportClick();

private:
    void FormActivate();
    void applyLanguage();
    void setUpLayout();
    void BuildTaxReport();

    TaxKind kind_;
    TaxReportResult result_;
    ReportGridModel *model_;
    QString shopTaxId_;
};

namespace forms {
inline QPointer<TsTax> sTax;
}
