#pragma once

#include "ui/windowsupport.h"

#include "core/database.h"
#include "registers/engine/registercontroller.h"
#include "ui/commonwidgets.h"

#include <QPointer>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// Label and directions-for-use texts (table how), which products name by their how_no. The record
// boxes sit over a grid of every row; the record cycle is the registers' (RegisterController).
class TRef_How : public QWidget {
    Q_OBJECT
public:
    explicit TRef_How(QWidget *parent = nullptr);
    ~TRef_How() override;

    RegisterController *controller() const { return controller_.get(); }
    QString RegisterEditMode() const;
    QString EditCode() const;

    QLineEdit *Edit1; // code
    QLineEdit *Edit6; // kind of use
    QLineEdit *Edit2; // text 1: small size or quantity
    QLineEdit *Edit3; // text 2: medium
    QLineEdit *Edit4; // text 3: large
    QLineEdit *Edit5; // text 4: how often
    QTableView *DBGrid1;
    QPushButton *SpeedButton1;  // Add
    QPushButton *SpeedButton3;  // Edit
    QPushButton *SpeedButton4;  // Delete
    QPushButton *SpeedButton11; // Refresh
    QPushButton *SpeedButton6;  // Cancel
    QPushButton *Button8;       // Save
    QPushButton *SpeedButton2;  // Exit
    QLabel *Image3;             // help picture

public slots:
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton11Click();
    void SpeedButton6Click();
    void Button8Click();
    void Edit1Exit();

protected:
    void FormActivate();
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowHowRecord();
    void fillGrid();
    void setToolbar(bool editing);
    void setBoxesEditable(bool editable);
    QList<QLineEdit *> boxes() const { return {Edit1, Edit6, Edit2, Edit3, Edit4, Edit5}; }

    WindowConnection connection_{this};
    std::unique_ptr<RegisterController> controller_;
    QStandardItemModel *gridModel_ = nullptr;
    QList<QLabel *> captions_;
    int keptRow_ = 0;
};

namespace forms {
inline QPointer<TRef_How> Ref_How;
}
