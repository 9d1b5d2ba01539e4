#pragma once

#include "ui/windowsupport.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;
class Tmobile;

// The product-set window: one set chosen and all its lines put into the sales document shown in
// the window that opened it, with the new totals, or nothing at all.
class Tfsuit : public QDialog {
    Q_OBJECT
public:
    explicit Tfsuit(Tmobile *owner);

    QComboBox *ComboBox1; // set code
    QTableView *DBGrid1;
    QStandardItemModel *Query1; // the set's lines
    QPushButton *Button1;       // search, kept hidden
    QPushButton *Button2;       // insert and return
    QPushButton *Button3;       // return without inserting

    void OpenSetLines();
    void Button2Click();

private:
    Tmobile *owner_;
    WindowConnection connection_{this};
};

namespace forms {
inline QPointer<Tfsuit> fsuit;
}
