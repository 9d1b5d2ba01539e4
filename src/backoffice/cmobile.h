#pragma once

#include "backoffice/engine/documentheader.h"
#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/documentparty.h"
#include "backoffice/engine/documentproduct.h"
#include "backoffice/engine/documentseries.h"
#include "backoffice/engine/documentsettings.h"
#include "backoffice/engine/headersave.h"
#include "registers/engine/pickerclient.h"
#include "ui/commonwidgets.h"
#include "ui/uistates.h"
#include "ui/windowsupport.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QTimer;
class RadioGroup;
class ProductListPanel;
class SupervisorPanel;
class DocumentSearchPage;

// The sales-document window: delivery notes (document mode 1) and tax invoices (mode 2). The main
// menu opens it with cglobal::DocMode; from its first activation on the window keeps its own mode,
// whatever other windows later set.
class Tmobile : public QWidget, public PickerClient {
    Q_OBJECT
public:
    explicit Tmobile(QWidget *parent = nullptr);
    ~Tmobile() override;
    // What the menu does: a new window into forms::mobile, shown in front; nothing (after saying
    // why) when the database cannot be opened, and then the menu may open it again.
    static Tmobile *Open(QWidget *parent);

    // The toolbar and line-button settings of the UI states 1, 4 and 5.
    static const std::vector<UiStateRow> &UiStateTable();
    // Whether a print button is enabled in a document mode (states 4 and 5).
    static bool PrintButtonEnabled(int mode, const QString &button);

    int Tag = 0; // the window's document mode
    int mode() const { return Tag; }
    QString typeVat() const { return settings_.typeVat; }
    backoffice::EditState editState() const { return editState_; }
    const backoffice::DocumentHeader &header() const { return header_; }

    // Toolbar Panel2
    QFrame *Panel2;
    QPushButton *SpeedButton1;  // add bill
    QPushButton *SpeedButton4;  // edit
    QPushButton *SpeedButton3;  // delete
    QPushButton *SpeedButton6;  // cancel
    QPushButton *Button88;      // save
    QPushButton *SpeedButton5;  // search
    QPushButton *SpeedButton8;  // deposit receipt
    QPushButton *SpeedButton9;  // delivery note / invoice
    QPushButton *SpeedButton10; // receipt / tax invoice
    QPushButton *SpeedButton7;  // document set
    QPushButton *Button29;      // return receipt, kept hidden
    QPushButton *Button20;      // first
    QPushButton *Button18;      // previous
    QPushButton *Button19;      // next
    QPushButton *Button21;      // last
    QPushButton *Button22;      // refresh
    QWidget *DBNavigator1;
    QPushButton *SpeedButton2; // exit
    QLabel *Image1;            // business picture
    QLabel *Image3;            // help picture

    QFrame *Panel5;
    QFrame *Panel23;
    QFrame *Panel14; // loading notice
    QStackedWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *Inv_Seek;
    QWidget *help_inv;
    QWidget *fine_cust_mobile;
    QWidget *add_cust_mobile;

    // Header on TabSheet1
    QLabel *Label17, *Label2, *Label58, *Label24, *Label29, *Label48, *Label33, *Label67, *Label68, *Label3, *Label5,
        *Label59, *Label7, *Label4, *Label8, *Label6;
    QLineEdit *Edit2;      // customer code
    QPushButton *Button10; // find or add customer
    QLineEdit *Edit3;      // customer name
    QLineEdit *Edit20;     // grade
    QLineEdit *Edit4;      // address line 1
    QLineEdit *Edit9;      // address line 2
    QLineEdit *Edit11;     // province
    QLineEdit *Edit12;     // postcode
    QLineEdit *Edit13;     // telephone
    QLineEdit *Edit14;     // fax
    QLineEdit *Edit23;     // office or branch
    QLineEdit *Edit24;     // tax number
    QLineEdit *DBEdit2;    // document number
    QLineEdit *DBEdit1;    // date
    QLineEdit *DBEdit5;    // time
    QComboBox *ComboBox1;  // credit term
    QLineEdit *DBEdit4;    // due date
    QLineEdit *DBEdit3;    // customer's order reference
    QComboBox *ComboBox3;  // salesperson name
    QPushButton *Button27; // salesperson search
    QLineEdit *DBEdit6;    // customer's discount percent, hidden

    QTableView *DBGrid2; // lines
    QStandardItemModel *Table4;
    QFrame *Panel20;
    QPushButton *BitBtn1; // add product
    QPushButton *BitBtn2; // delete line
    QPushButton *BitBtn3; // edit line
    QPushButton *BitBtn4; // add product set
    QPushButton *BitBtn5; // box label, short
    QPushButton *BitBtn6; // box label, long

    // Total bar Panel12
    QFrame *Panel12;
    QLabel *Label53, *Label55, *Label56, *Label31, *Label44, *Label60, *Label16, *Label62, *Label32, *Label19, *Label11,
        *Label50, *Label9;
    QLineEdit *Edit8;  // bill discount
    QLineEdit *Edit16; // deposit
    QLabel *Panel3;    // large total
    QFrame *Panel21;
    QLabel *Label_say; // the total in words
    QFrame *Panel8;    // line entry
    QFrame *Panel17;   // supervisor
    QFrame *Panel19;   // saved notice

    // Find page fine_cust_mobile
    QTableView *DBGrid1;
    QStandardItemModel *list_cust;
    RadioGroup *RadioGroup2;
    QLineEdit *Edit26;
    QPushButton *Button7; // use this one
    QPushButton *Button3; // back
    QLabel *Label26;      // search text caption

    QTimer *Timer1;

    // Line entry Panel8
    ProductListPanel *products; // MaskEdit1, RadioGroup1, DBGrid3 on list_part, Button11, Button23, DBGrid6
    QLabel *Label34;
    QLineEdit *Edit17; // name of an item not kept in stock
    QLabel *Label1;
    QLineEdit *DBEdit17; // lot or serial number
    QLabel *Label18;
    QLineEdit *DBEdit18; // second description
    QLabel *Label12;
    QLineEdit *DBEdit19; // purchase price
    QLabel *Label54;
    QLineEdit *Edit1; // balance
    QLabel *Label22;
    QLineEdit *Edit5; // quantity
    QLabel *Label30;
    QLineEdit *Edit7; // unit
    QLabel *Label27;
    QLineEdit *Edit10; // unit price
    QLabel *Label23;
    QLineEdit *Edit6; // discount percent
    QLabel *Label20;  // the product picture's file name
    QLabel *Image2;   // the product picture
    QLabel *Label15;  // product name and balance
    QFrame *Shape4;   // stock marker
    QLabel *Label25;
    QFrame *Shape5; // VAT marker
    QLabel *Label52;
    QFrame *Panel9;
    QPushButton *Button1;  // finish or cancel
    QPushButton *Button2;  // accept
    QPushButton *Button12; // previous prices
    // Previous prices Panel18
    QFrame *Panel18;
    QTableView *DBGrid5;
    QStandardItemModel *Query_Old;
    QPushButton *Button13; // cancel
    QPushButton *Button14; // use this price
    SupervisorPanel *supervisor;
    DocumentSearchPage *searchPage;

    backoffice::EditState lineState() const { return lineState_; }
    const std::vector<backoffice::DocumentLine> &lines() const { return lines_; }
    void StartProductSearch(int kind);
    void FillLineFields();
    bool LoadProductIntoLine(const QString &code);
    void ShowProductForLine();
    void SaveLine();
    void DeleteDocument();
    void LoadPrintSettings();

    // Working state of the header
    QString HeadCustNo, HeadCustName, HeadCustAttn, HeadCustCard, HeadCustGroup, HeadSaleNo, HeadSaleName;
    Money HeadCustDisc;

    // Public routines
    void SetUiState(int state);
    void ApplyLanguageCaptions();
    void HintAddProduct();
    void HintSaveOrCancel() override;
    void RecalcDueDate() override;
    void FillPartyHeader(const PickedParty &party) override;
    void FillSalesperson(const QString &code, const QString &name) override;
    void RecalcTotals();
    void ShowHeaderValues();
    void LayoutButtonsForMode();
    void LockHeaderFields();
    void UnlockHeaderFields();
    void SetEditState(backoffice::EditState state);
    // Shows the document numbered number (the newest of the series when empty).
    void ShowDocument(const QString &number);

public slots:
    void SpeedButton1Click();
    void SpeedButton4Click();
    void Button88Click();
    void SpeedButton6Click();
    void SpeedButton2Click();
    void ComboBox1Chosen();
    void Button10Click();
    void Button27Click();
    void Button7Click();
    void Button3Click();
    void Timer1Timer();
    void Edit2Enter();
    void Edit13Enter();
    void Edit26Enter();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Button1Click();
    void Button2Click();
    void Button12Click();
    void Button14Click();
    void Button23Click();
    void SpeedButton3Click();
    void SpeedButton5Click();
    void SpeedButton7Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void Button22Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar();
    void quietenEntryBoxes();
    void buildHeader(QWidget *page);
    void buildTotals(QWidget *page);
    void buildFindPage();
    void buildLineEntry();
    void printBy(int billKind, bool withDate, QPushButton *button);
    void closeLineEntry();
    // The line-entry fields open again and the price-check box goes away.
    void openEntryFields();
    // The row of the line to delete or change; below 0 (after telling why, with none when no line is
    // chosen) when the lines may not change now.
    int lineToChange(const QString &none);
    void takeProductRow();
    void takeLot(int row);
    void priceByQuantity();
    void showLineValues();
    // The product's picture beside the line entry; a missing one shows the stand-in, or nothing.
    void showProductPicture(const QString &code);
    void searchBack(const QString &number);
    bool lineEntryKey(QObject *watched, int key);
    int currentLineRow() const;
    void watchFields();
    bool fieldEvent(QObject *watched, QEvent *event);
    void amountBoxLeft(QLineEdit *box);
    void stockMarker();
    backoffice::DocumentRules lineRules() const;
    void FormActivate();
    void applyModeCaptions();
    void readSettings();
    void showParty(const backoffice::DocumentParty &party);
    void takeParty(const backoffice::DocumentParty &party);
    void clearPartyBoxes();
    void showLines(const QString &number);
    void showLines(std::vector<backoffice::DocumentLine> read);
    // Shows the document which() names, read whole inside one read frame; a failed read is told and
    // leaves the document on show. With emptyToo a series without documents shows an empty header.
    bool showRead(const std::function<std::optional<QString>()> &which, bool emptyToo);
    void showTotals(const backoffice::DocumentTotals &t);
    void moveTo(NavigatorMove move);
    void updateBrowseButtons();
    int creditIndex() const;
    QStringList creditEntries() const;

    WindowConnection connection_{this};
    backoffice::EditState editState_ = backoffice::EditState::Normal;
    backoffice::DocumentHeader header_;
    backoffice::DocumentSeries series_;
    backoffice::DocumentSettings settings_;
    QString shownNumber_; // the saved document on show (empty while none)
    QString workingKey_;  // TEMP... while a new document is being entered
    bool activated_ = false;

    // The line being entered
    backoffice::EditState lineState_ = backoffice::EditState::Normal;
    std::vector<backoffice::DocumentLine> lines_; // the shown document's lines in row order
    backoffice::DocumentLine line_;
    std::optional<backoffice::LineProduct> product_; // the product loaded into the entry
    QString stockFlag_ = QStringLiteral("1");
    Money linesTotal_; // what the shown lines come to, the most a bill discount may take off
    Money lotBalance_;
    Money previousQty_;
    std::array<Money, 5> thresholds_{};
};

namespace forms {
inline QPointer<Tmobile> mobile;
}
