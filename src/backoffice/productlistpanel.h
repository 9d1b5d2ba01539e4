#pragma once

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;
class QLayout;
class RadioGroup;

// What differs between the windows a product list panel is built into.
struct ProductListShape {
    int columns = 5;                                           // of code, name, group, brand and store
    QString searchCaption = QStringLiteral("ข้อมูลที่ต้องการค้นหา"); // Label14
    int maxLength = 50;                                        // of MaskEdit1; 0 leaves it open
    QString lotTitle = QStringLiteral("ATTRIB");
    bool pickFirst = true; // the first search choice from the start, the first product once listed
};

// The product list and the lot list of a document window's line entry: the search text, the choice
// of column, the list of every product (read once, whole) and the lots a product was received in.
// The components take the designer names of the window it is built into.
class ProductListPanel : public QObject {
    Q_OBJECT
public:
    using Shape = ProductListShape;
    ProductListPanel(QWidget *parent, std::function<QSqlDatabase()> db, const Shape &shape = Shape());

    QLabel *Label14;
    QLineEdit *MaskEdit1;
    RadioGroup *RadioGroup1; // 0 code, 1 name, 2 group
    QTableView *DBGrid3;
    QStandardItemModel *list_part; // pro_no, pro_name, pro_group, pro_brand, inven_no
    QPushButton *Button11;         // reopen the list
    QPushButton *Button23;         // lot list
    QTableView *DBGrid6;
    QStandardItemModel *list_serial; // attrib

    // Reopens the list ordered by the chosen column.
    void reopen();
    bool isOpen() const { return open_; }
    // Positions on the row whose code is code (letter case aside); false when none is.
    bool locateCode(const QString &code);
    // Positions on the first row whose column (1 name, 2 group) starts with text; false when none does.
    bool locatePrefix(int column, const QString &text);
    // The code of the current row (empty without one).
    QString currentCode() const;
    QString currentValue(int column) const;
    // The lots the product was received in, in order; positioned on lot when given.
    void openLots(const QString &proNo, const QString &lot = QString());

private:
    std::function<QSqlDatabase()> db_;
    bool pickFirst_ = true;
    bool open_ = false;
    QHash<QString, int> rowOfCode_; // upper-cased code -> first row, for the look-ups by code
};
