#pragma once

#include "ui/windowsupport.h"

#include "core/database.h"
#include "registers/engine/productsets.h"
#include "ui/commonwidgets.h"

#include <QPointer>
#include <memory>

class RadioGroup;
class DataTableModel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// Product sets: a set's code and name over the grid of its product lines, with a panel to pick the
// product of a line being added or changed. The sales-document window inserts a set's lines in one step.
class Tfsuit_product : public QWidget {
    Q_OBJECT
public:
    explicit Tfsuit_product(QWidget *parent = nullptr);
    ~Tfsuit_product() override;

    // "normal", "add" or "edit", of the set part and of the line part.
    QString SetEditMode() const { return setMode_; }
    QString LineEditMode() const { return lineMode_; }
    const QList<ProductSet> &Sets() const { return sets_; }
    int CurrentSet() const { return current_; }
    // The lines of the current set as shown, and the picking list.
    const DataTable &SetLines() const;
    const DataTable &PickList() const;

    QLabel *Label1;            // caption of the set code
    QLineEdit *Edit1;          // set code
    QLabel *Label2;            // caption of the set name
    QLineEdit *Edit2;          // set name
    QPushButton *Button2;      // add set
    QPushButton *Button3;      // edit set
    QPushButton *Button4;      // delete set
    QWidget *DBNavigator1;     // nbFirst, nbPrior, nbNext, nbLast over the sets
    QPushButton *Button6;      // cancel
    QPushButton *Button5;      // save set
    QPushButton *Button7;      // print, never shown
    QPushButton *Button1;      // search, never shown
    QPushButton *Button8;      // exit
    QTableView *DBGrid1;       // lines of the current set
    QPushButton *Button10;     // add line
    QPushButton *Button11;     // edit line
    QPushButton *Button12;     // delete line
    QFrame *Panel2;            // product picking, shown while a line is added or edited
    RadioGroup *RadioGroup1;   // pick by code or by name
    QLineEdit *Edit7;          // beginning of the code or name looked for
    QTableView *DBGrid2;       // products
    QLabel *Label15, *Label8;  // product code: caption, value
    QLabel *Label16, *Label5;  // product name: caption, value
    QLabel *Label7;            // unit
    QLabel *Label11, *Label12; // group: caption, value
    QLabel *Label14, *Label13; // tax rate: caption, value
    QLabel *Label19, *Label20; // stock flag: caption, value
    QLabel *Label21;           // what the stock flag's values mean
    QLabel *Label6;            // caption of the quantity
    QLineEdit *Edit4;          // quantity
    QLabel *Label10;           // caption of the unit price
    QLineEdit *Edit6;          // unit price
    QPushButton *Button13;     // save line
    QPushButton *Button14;     // cancel line

public slots:
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void RadioGroup1Click();
    void Edit1Exit();
    void Edit4Exit();
    void Edit6Exit();
    void Edit7Enter();
    void DBGrid2CellClick();

protected:
    void FormActivate();
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSetPart();
    QWidget *buildLinePart();
    QFrame *buildPanel();
    void applyEnglish();
    // Reads the sets again and shows the set of code (the first set when it is gone).
    void openSets(const QString &code = QString());
    void showSet();
    void openLines(qint64 lineAuto = -1, bool last = false);
    void setButtons();
    void openPanel();
    void closePanel();
    void openPickList(const QString &keepCode = QString());
    void showProduct(const QString &code);
    void showPickRow(int row);
    int currentLine() const;

    WindowConnection Database1{this};
    DataTableModel *linesModel_ = nullptr;
    DataTableModel *pickModel_ = nullptr;
    QList<ProductSet> sets_;
    int current_ = -1;
    QString setMode_ = QStringLiteral("normal");
    QString lineMode_ = QStringLiteral("normal");
    QString keptCode_; // the set's code when Edit was pressed
    int keptSet_ = -1;
    qint64 editedLine_ = -1;
};

namespace forms {
inline QPointer<Tfsuit_product> fsuit_product;
}
