#pragma once

#include "pos/engine/buttonsetup.h"
#include "ui/windowsupport.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TextListModel;

// Tells the sale windows that a picture button was given another product or caption, so that they
// show their buttons anew without being reopened.
class QuickButtonNews : public QObject {
    Q_OBJECT
signals:
    void changed();
};
QuickButtonNews &quickButtonNews();

// Assigns products and captions to the 28 picture buttons of the quick sale window. Only the rows
// "001" .. "028" that the file holds are updated; none is added or removed.
class TRef_declare : public QWidget {
    Q_OBJECT
public:
    explicit TRef_declare(QWidget *parent = nullptr);
    ~TRef_declare() override;

    // What the menu item does: a new window each time, modeless; closing frees it.
    static TRef_declare *Open(QWidget *parent);

    QTabWidget *PageControl1;
    QTableView *DBGrid1;       // the buttons
    QFrame *Panel1;            // tool bar
    QPushButton *SpeedButton3; // assign a product
    QPushButton *SpeedButton1; // make the button empty
    QPushButton *SpeedButton2; // exit
    QLabel *Image3;            // help picture
    QLabel *Image1;            // second help picture
    QFrame *Panel2;            // edit panel
    QLabel *Label6;            // "button"
    QLabel *Label3;            // the button key
    QLabel *Label5;            // caption
    QLineEdit *Edit1;          // caption
    QLabel *Label2;            // product code
    QLineEdit *Edit2;          // product code, shown only
    QPushButton *Button8;      // save
    QPushButton *SpeedButton6; // cancel
    QTableView *DBGrid2;       // products

    const std::vector<ButtonSetupRow> &buttonRows() const { return Buttons; }
    const std::vector<ButtonProduct> &products() const { return Products; }

public slots:
    void SpeedButton3Click();
    void SpeedButton1Click();
    void DBGrid2CellClick();
    void Button8Click();
    void SpeedButton6Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    // Enter or Space on the product list gives the button the product the list stands on (the first
    // when it stands on none), as a click does.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class EditMode { MakeEmpty, Assign };
    void buildLayout();
    void FormActivate();
    void applyCaptions();
    bool openButtons();
    void editButton(EditMode mode);
    void setToolBarEnabled(bool enabled);
    // Hides the edit panel and gives the focus to the next button's setting.
    void endEditing();
    int currentButtonRow() const;

    WindowConnection Database1{this};
    TextListModel *Query1;
    TextListModel *Query_Product;
    std::vector<ButtonSetupRow> Buttons;
    std::vector<ButtonProduct> Products;
    // The button being edited.
    ButtonAssignment Editing;
    EditMode Mode = EditMode::Assign;
    int Position = 0;
};

namespace forms {
inline QPointer<TRef_declare> Ref_declare;
}
