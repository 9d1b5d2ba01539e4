#pragma once

#include "ui/windowsupport.h"

#include "core/database.h"
#include "print/bandedreport.h"
#include "registers/engine/productlist.h"
#include "ui/commonwidgets.h"

#include <QPointer>
#include <memory>

class RadioGroup;
class DataTableModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The product list with each product's stock on hand, the receipt lines (lots) of the chosen product
// with what is left of each lot, a printed list and two CSV exports. It writes nothing to the database.
class Texport_product : public QWidget {
    Q_OBJECT
public:
    explicit Texport_product(QWidget *parent = nullptr);
    ~Texport_product() override;

    // The list as last opened (query1) and the lots of the chosen product (query2).
    const DataTable &ProductList() const;
    const DataTable &ProductLots() const;
    // The filter of the search and order choices and the search box as they stand.
    ProductListFilter CurrentFilter() const;

    QWidget *TabSheet1;        // the list page
    QPushButton *SpeedButton8; // printed list
    QPushButton *SpeedButton1; // second report, never shown
    QPushButton *Button1;      // CSV of every product column
    QPushButton *Button2;      // CSV for the barcode printer
    QPushButton *Button3;      // Process
    QPushButton *SpeedButton2; // Exit
    RadioGroup *RadioGroup1;   // search by
    RadioGroup *RadioGroup2;   // order by
    QLabel *Label1;            // what the search box is for
    QLineEdit *Edit1;          // search text
    QLabel *Label2;            // the price-type hint
    QTableView *DBGrid2;       // products
    QTableView *DBGrid1;       // receipt lines of the chosen product
    BandedReport RLReport1;    // the printed list

public slots:
    void Button3Click();
    void SpeedButton8Click();
    void Button1Click();
    void Button2Click();
    void RadioGroup1Click();
    void DBGridClick();
    void DBGridDblClick();
    // Fills the list from the filter that stands; false when the database cannot be read.
    bool OpenProductExportList();

protected:
    void FormActivate();
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLanguage();
    void setReportButtons(bool enabled);
    // The lots of the list's current product.
    void openLots();
    int currentProductRow() const;
    void warnUnread(const QString &reason);

    WindowConnection Database1{this};
    DataTableModel *listModel_ = nullptr;
    DataTableModel *lotsModel_ = nullptr;
    ProductListFilter listFilter_; // the filter the list was opened with
};

namespace forms {
inline QPointer<Texport_product> export_product;
}
