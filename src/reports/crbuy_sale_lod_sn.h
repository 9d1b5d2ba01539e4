#pragma once

#include "print/bandedreport.h"
#include "reports/engine/lotsnlines.h"
#include "reports/linereportparts.h"
#include "reports/reportframe.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// Purchase or sale lines with their lot or serial number, by the kind the menu chose.
class Trbuy_sale_lod_sn : public ReportFrame {
    Q_OBJECT
public:
    explicit Trbuy_sale_lod_sn(QWidget *parent = nullptr);

    QDateEdit *DT_Picker1;
    QDateEdit *DT_Picker2;
    QComboBox *ComboBox2; // office
    QLabel *Label14;      // details caption
    QLineEdit *Edit1;     // details text
    QTableView *DBGrid1;
    QPushButton *SpeedButton3; // Process
    QPushButton *SpeedButton4; // layout 1
    QPushButton *SpeedButton5; // layout 2 (S/N)
    QPushButton *SpeedButton8; // CSV
    QPushButton *SpeedButton2; // Exit
    QPushButton *Button1;      // show or hide the lot column
    QPushButton *Button2;      // show or hide the details column
    FiveTotals Totals;         // Label12, Label10, Label7, Label6, Label8
    BandedReport RLReport1;
    BandedReport RLReport2;

    LotSnKind Kind() const { return kind_; }
    // The listing the grid shows.
    ReportListingPtr Lines() const;
    const LotSnTotals &LastTotals() const { return totals_; }
    QString CsvFileName() const;

public slots:
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton8Click();

private:
    void FormActivate();
    void RunLotSnReport();
    void applyLanguage();
    void setUpLayouts();

    LotSnKind kind_ = LotSnKind::Purchases;
    ReportGridModel *model_;
    LotSnTotals totals_;
};

namespace forms {
inline QPointer<Trbuy_sale_lod_sn> rbuy_sale_lod_sn;
}
