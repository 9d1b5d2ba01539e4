#pragma once

#include "pos/engine/productsearch.h"
#include "ui/windowsupport.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class RadioGroup;
class ProductSearchModel;
class TextListModel;

// Finds products by brand, type and use, the way a spare-parts counter does, and hands the chosen code
// to the sale windows: through cglobal::PickedProductCode, which they put into their code box, and
// through the clipboard.
class Tsearch : public QWidget {
    Q_OBJECT
public:
    explicit Tsearch(QWidget *parent = nullptr);
    ~Tsearch() override;

    // What the menu item does: a new window each time, modeless; closing frees it.
    static Tsearch *Open(QWidget *parent);

    QLabel *Label6;          // heading
    QLabel *Label1;          // brand
    QLineEdit *Edit1;        // brand
    QPushButton *Button1;    // brand list
    QLabel *Label2;          // type
    QLineEdit *Edit2;        // type
    QPushButton *Button2;    // type list
    QLabel *Label3;          // use
    QLineEdit *Edit3;        // use
    QPushButton *Button3;    // use list
    QLineEdit *Edit4;        // name, hidden
    QPushButton *Button4;    // name list, hidden
    QLineEdit *Edit5;        // code, hidden; also what goes to the clipboard
    QPushButton *Button5;    // code list, hidden
    QLabel *Label7;          // barcode
    QLineEdit *Edit6;        // one code looked up
    QLabel *Label8;          // the current result
    QPushButton *Button9;    // search
    QPushButton *Button6;    // clear
    QPushButton *Button10;   // select: the code to the clipboard
    RadioGroup *RadioGroup1; // and / or, hidden and disabled
    QTableView *DBGrid1;     // result
    QFrame *Panel1;          // pick list panel
    QTableView *DBGrid2;     // pick list
    QPushButton *Button8;    // take the pick value
    QPushButton *Button7;    // close the pick list
    QTimer *Timer1;

    int openPickList() const { return PickList; }

public slots:
    void Button9Click();
    void Button6Click();
    void Button10Click();
    void Button8Click();
    void Edit6KeyPress();
    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void PickListClick(int list);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void FormCreate();
    void buildLayout();
    void RunSearch();
    void CloseResult();
    void ShowCurrentResult();
    void ShowCurrentResultAsParts();
    void CopyToClipboard();
    void DataSource1StateChange();
    void takePickValue();
    ProductSearchBoxes boxes() const;
    QLineEdit *boxOfList(int list) const;
    const ProductHit *currentResult() const;

    WindowConnection Database1{this};
    ProductSearchModel *Query1; // the result, read a page at a time as the grid scrolls
    TextListModel *Query_Temp;
    int PickList = 0;
};

namespace forms {
inline QPointer<Tsearch> search;
}
