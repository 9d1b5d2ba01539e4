#pragma once

#include "ui/windowsupport.h"

#include "core/database.h"
#include "core/money.h"
#include "registers/engine/howtexts.h"
#include "registers/engine/productdata.h"
#include "registers/engine/registercontroller.h"
#include "ui/commonwidgets.h"

#include <QPointer>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFocusEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class CodeListModel;
class TBarcodeSheet;

// The product register: codes, names, units, groups, tax rates, purchase price and five sale
// prices, with each product's lots and balances, price-level captions, default lot, stock flag,
// price type, mixed-sale group and label-text link. Opened from the menu only, never a picker.
// The record cycle is the registers' RegisterController; the shown row is read when it becomes
// current, so the register stays quick with tens of thousands of products.
class TRef_Part_Sql : public QWidget {
    Q_OBJECT
public:
    explicit TRef_Part_Sql(QWidget *parent = nullptr);
    ~TRef_Part_Sql() override;

    RegisterController *controller() const { return controller_.get(); }
    QString RegisterEditMode() const;
    QString EditCode() const;
    QString ChosenHowNo() const { return chosenHowNo_; }
    std::array<Money, 5> ScaleThresholds() const { return scaleThresholds_; }
    int RecordPosition() const { return recordPosition_; }
    int RecordTotal() const { return recordTotal_; }

    QTabWidget *tabsheet1;
    QWidget *Spare;    // record page
    QWidget *Tab_find; // search page
    QWidget *tab_how;  // label-text page
    QWidget *tab_mix;  // mixed-sale page

    QPushButton *SpeedButton1;  // Add
    QPushButton *SpeedButton7;  // Add Copy
    QPushButton *SpeedButton3;  // Edit
    QPushButton *SpeedButton4;  // Delete
    QPushButton *SpeedButton11; // Refresh
    QWidget *DBNavigator1;      // children nbFirst, nbPrior, nbNext, nbLast
    QPushButton *SpeedButton6;  // Cancel
    QPushButton *Button8;       // Save
    QPushButton *SpeedButton2;  // Exit
    QPushButton *SpeedButton5;  // search page
    QPushButton *SpeedButton8;  // label-text page
    QPushButton *SpeedButton9;  // import (not shown)
    QPushButton *Button1;       // barcode label sheet
    QPushButton *Button13;      // product picture
    QPushButton *Button2;       // other barcodes (no action)
    QPushButton *Button9;       // label A12 (no action)
    QPushButton *Button6;       // mixed-sale page (kept hidden)

    QLineEdit *DBEdit6;                                            // code
    QLineEdit *DBEdit7;                                            // name
    QLineEdit *DBEdit2;                                            // unit
    QLineEdit *DBEdit14;                                           // group
    QLineEdit *DBEdit1;                                            // tax rate
    QLineEdit *Edit1;                                              // stock flag "0"/"1"
    QComboBox *ComboBox3;                                          // stock flag list
    QLineEdit *Edit2;                                              // brand
    QLineEdit *Edit3;                                              // model
    QLineEdit *Edit6;                                              // storage place
    QPlainTextEdit *Memo1;                                         // use for
    QLineEdit *DBEdit11;                                           // purchase price
    QLineEdit *DBEdit4, *DBEdit9, *DBEdit10, *DBEdit12, *DBEdit13; // sale prices of levels 1 .. 5
    QLineEdit *Edit4;                                              // price type "0"/"1"
    QComboBox *ComboBox4;                                          // price type list
    QLineEdit *DBEdit5;                                            // quantity keyed in by hand
    QLineEdit *DBEdit3;                                            // re-order point
    QComboBox *ComboBox1;                                          // default lot
    QComboBox *DBComboBox3;                                        // warn_term (hidden)
    QLineEdit *DBEdit21;                                           // f_vat (hidden, never saved)
    QLineEdit *Label7;                                             // balance of all lots
    QLineEdit *Label32;                                            // balance of the default lot
    QLabel *Label15, *Label16, *Label17, *Label18, *Label19;       // level captions
    QLabel *Label27, *Label56, *Label34, *Label62;                 // purchase-price, lot, lot-balance captions; counter
    QLabel *Label5, *Label72;                                      // unit beside re-order point and keyed-in quantity
    QLabel *Label63, *Label64, *Label65, *Label67;                 // label-text lines
    QLabel *Image3;                                                // help picture

    // search page
    QLabel *Label10;
    QLineEdit *Edit5;
    QGroupBox *RadioGroup1; // buttons RadioGroup1_0 .. _2
    QTableView *DBGrid4;
    QPushButton *Button12; // back to the record

    // label-text page
    QLabel *Label60;
    QTableView *DBGrid1;
    QPushButton *Button11;

    // mixed-sale page
    QComboBox *ComboBox2; // group code
    QLineEdit *Edit21, *Edit22, *Edit23;
    QLabel *Label38, *Label39, *Label40, *Label51, *Label52, *Label53, *Label54;
    QPushButton *Button7;

    // Barcode label sheet and product picture (cRef_Part_Sql_label.cpp)
    QWidget *barcode;                      // label selection page
    std::array<QCheckBox *, 40> CheckBox;  // CheckBox1 .. CheckBox40: label positions, row by row
    std::array<QCheckBox *, 10> ChkAllRow; // ChkAllRow1 .. ChkAllRow10: the four positions of a row
    QPushButton *Button15;                 // EAN-13 sheet
    QPushButton *Button17;                 // Code 128 sheet
    QPushButton *Button14;                 // back to the record
    QLabel *Image1;                        // product picture
    QLabel *Label57;                       // the picture's file name
    QWidget *tab_picture;                  // picture page
    QLabel *Image5;                        // the chosen picture, before it is used
    QPushButton *Button19;                 // back without the picture
    QPushButton *Button20;                 // back using the picture
    TBarcodeSheet &TabSheet2() const { return *sheet_; }

public slots:
    void SpeedButton1Click();  // Add
    void SpeedButton7Click();  // Add Copy
    void SpeedButton3Click();  // Edit
    void SpeedButton4Click();  // Delete
    void SpeedButton11Click(); // Refresh
    void SpeedButton6Click();  // Cancel
    void Button8Click();       // Save
    void SpeedButton5Click();  // search page
    void Button12Click();      // back from the search page
    void SpeedButton8Click();  // label-text page
    void Button6Click();       // mixed-sale page
    void RadioGroup1Click(int order);
    void Button1Click();  // label selection page
    void Button14Click(); // back from it
    void Button15Click(); // EAN-13 sheet
    void Button17Click(); // Code 128 sheet
    void ChkAllRowClick(int row);
    void Button13Click(); // picture page and the picture dialog
    void Image1Click();   // picture page
    void Button19Click(); // back, nothing copied
    void Button20Click(); // use the chosen picture

protected:
    void FormActivate();
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar();
    void buildRecordPage();
    void buildSearchPage();
    void buildHowPage();
    void buildMixPage();
    void buildBarcodePage();
    void buildPicturePage();
    void ShowProductPicture(const QString &code, const QString &notFoundText);
    bool openSheetProduct(QString *code, QString *name, Money *price);
    void ApplyLanguageCaptions();

    void OpenProductTable();
    void ShowProductRecord();
    void showPricesAndBalances(const QString &code, const QString &lot);
    void LoadLotSalePrices(const QString &code, const QString &lot, bool keepWhenNoReceipt);
    void showStockFlag(const QString &flag);
    void showPriceType(const QString &type);
    void ShowScaleLabels();
    void ShowGradeLabels();
    void showMixGroup();
    void ShowHowToTexts(const QString &howNo);
    void showCounter();
    void EnterEditState();
    void EnterBrowseState();
    void setToolbarEditing(bool editing);
    void UnlockEditFields();
    void LockEditFields();
    void setPriceBoxesEditable(bool editable);
    bool editing() const;

    void ComboBox1Change();
    void ComboBox3Pick(int index);
    void ComboBox3Closed();
    void ComboBox4Pick(int index);
    void ComboBox2Chosen();
    void applyFlag(QComboBox *list, int flag);
    QStringList takeTypedFlag(QLineEdit *box);
    bool checkFlagBox(QLineEdit *box, QWidget *next);
    void flagBoxLeft(QLineEdit *box);
    void focusFirstBoxOfPage();
    void HowGridClick(int row);
    void enterPressed(QWidget *box);
    void firstPriceFocus(QFocusEvent *event);
    void leaveFirstPrice();

    QList<QLineEdit *> priceBoxes() const { return {DBEdit4, DBEdit9, DBEdit10, DBEdit12, DBEdit13}; }
    QList<QLabel *> levelLabels() const { return {Label15, Label16, Label17, Label18, Label19}; }

    WindowConnection connection_{this};
    // The set-up has begun: events before it are the building's, not the user's.
    bool setUpBegun_ = false;
    std::unique_ptr<RegisterController> controller_;
    CodeListModel *listModel_ = nullptr;
    QList<QStringList> list_;
    int searchOrder_ = 0;
    QList<HowText> howRows_;
    QString chosenHowNo_;
    std::array<Money, 5> scaleThresholds_{};
    MixGroupSteps mixSteps_;
    int recordPosition_ = 0;
    int recordTotal_ = 0;
    int keptRow_ = 0;
    bool filling_ = false;      // boxes being filled from a row: change events are not the user's
    QString firstPriceOnEntry_; // the first sale price as it stood when the clerk came into its box
    std::unique_ptr<TBarcodeSheet> sheet_;
    QString chosenPicture_;
};

namespace forms {
inline QPointer<TRef_Part_Sql> Ref_Part_Sql;
}
