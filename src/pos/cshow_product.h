#pragma once

#include "pos/engine/productlookup.h"
#include "ui/windowsupport.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RadioGroup;
class TextListModel;

// The product lookup of the sale windows (F1): every product with its default lot, the posted stock of
// that lot and its picture, searched by code or name. Purely for reading: it hands nothing back.
class Tshow_product : public QDialog {
    Q_OBJECT
public:
    explicit Tshow_product(QWidget *parent = nullptr);
    ~Tshow_product() override;

    // A new lookup over parent, shown modally; returns when it has closed.
    static void Open(QWidget *parent);

    QTableView *DBGrid1;     // the products
    QWidget *DBNavigator1;   // first, prior, next, last
    RadioGroup *RadioGroup1; // search by code (0) or name (1)
    QLineEdit *Edit1;        // search text
    QLabel *Label1;          // "Search"
    QLabel *Label3;          // heading
    QLabel *Image1;          // the current product's picture
    QLabel *Label2;          // its file name, or the no-picture note
    QPushButton *Button1;    // close
    QPushButton *Button2;    // hidden and disabled

    int currentRow() const;
    const std::vector<ProductLookupRow> &rows() const { return Rows; }

public slots:
    void RadioGroup1Click();
    void Edit1Change();
    void Edit1KeyPress();
    void DBGrid1CellClick();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void done(int result) override;

private:
    void FormCreate();
    void FormActivate();
    void openList(ProductLookupOrder order);
    void moveTo(int row);
    void DataSource1DataChange();
    void copyCurrentIntoSearch();
    ProductLookupOrder chosenOrder() const;

    WindowConnection Database1{this};
    TextListModel *Query_Product;
    std::vector<ProductLookupRow> Rows;
};

namespace forms {
inline QPointer<Tshow_product> show_product;
}
