#pragma once

#include "backoffice/engine/documentheader.h"
#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/documentparty.h"
#include "backoffice/engine/documentseries.h"
#include "backoffice/engine/documentsettings.h"
#include "backoffice/engine/headersave.h"
#include "backoffice/engine/receiptline.h"
#include "registers/engine/pickerclient.h"
#include "trade/billtotals.h"
#include "ui/commonwidgets.h"
#include "ui/uistates.h"
#include "ui/windowsupport.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// boxes and buttons
class QLineEdit;
class QComboBox;
class QLabel;
class QPushButton;
class RadioGroup;
// panels, pages and lists
class QFrame;
class QStackedWidget;
class QTableView;
class QStandardItemModel;
class QTimer;
class SupervisorPanel;
class ProductListPanel;

// The goods-receipt window: purchases without VAT (document mode 3) and with VAT (mode 4) from a
// supplier. The window takes its mode from cglobal::DocMode at its first activation (mode 3 becomes 4
// in a VAT-registered shop) and keeps it for its whole life without writing it back.
class Tinstock : public QWidget, public PickerClient {
    Q_OBJECT
public:
    explicit Tinstock(QWidget *parent = nullptr);
    ~Tinstock() override;
    // What the menu does: a new window into forms::instock, shown in front; nothing (after saying why)
    // when the database cannot be opened.
    static Tinstock *Open(QWidget *parent);

    // The toolbar and line-button settings of the UI states 1, 4 and 5.
    static const std::vector<UiStateRow> &UiStateTable();

    int Tag = 0; // the window's document mode
    int mode() const { return Tag; }
    backoffice::EditState editState() const { return editState_; }
    backoffice::EditState lineState() const { return lineState_; }
    const backoffice::DocumentHeader &header() const { return header_; }
    const BillTotals &totals() const { return totals_; }

    // Toolbar Panel2
    QFrame *Panel2;
    QPushButton *SpeedButton1;                                         // add receipt
    QPushButton *SpeedButton4;                                         // edit header
    QPushButton *SpeedButton3;                                         // delete receipt
    QPushButton *SpeedButton6;                                         // cancel
    QPushButton *Button88;                                             // save
    QPushButton *SpeedButton5;                                         // search
    QPushButton *SpeedButton2;                                         // exit
    QPushButton *SpeedButton9;                                         // print, never shown here
    QPushButton *SpeedButton10;                                        // print, never shown here
    QPushButton *SpeedButton7;                                         // print, never shown here
    QPushButton *Button20, *Button18, *Button19, *Button21, *Button22; // first, previous, next, last, refresh
    QWidget *DBNavigator1;
    QLabel *Image1;  // business picture
    QFrame *Panel14; // loading notice
    QFrame *Panel17; // supervisor
    QFrame *Panel18; // old purchase prices
    QFrame *Panel19; // saved notice

    QStackedWidget *PageControl1;
    QWidget *TabSheet1, *Inv_Seek, *help_inv, *fine_cust_mobile, *add_cust_mobile;

    // Header
    QLabel *Label17, *Label2, *Label31, *Label32, *Label33, *Label34, *Label35, *Label67, *Label68, *Label3, *Label5,
        *Label7, *Label4, *Label8, *Label6;
    QLineEdit *Edit2;                                                               // supplier code
    QPushButton *Button10;                                                          // supplier register
    QLineEdit *Edit3;                                                               // supplier name
    QLineEdit *Edit4, *Edit9, *Edit11, *Edit12, *Edit13, *Edit14, *Edit23, *Edit24; // supplier address .. tax id
    QLineEdit *DBEdit2;                                                             // receipt number
    QLineEdit *DBEdit1;                                                             // date
    QComboBox *ComboBox1;                                                           // credit term
    QLineEdit *DBEdit4;                                                             // due date
    QLineEdit *DBEdit3;                                                             // purchase-order reference
    QComboBox *ComboBox3;                                                           // salesperson name
    QPushButton *Button26;                                                          // staff register

    // Lines and totals
    QTableView *DBGrid2;
    QStandardItemModel *Table4;
    QFrame *Panel9;
    QPushButton *BitBtn1, *BitBtn3, *BitBtn2; // add, edit, delete line
    QFrame *Panel12;
    QLabel *Label53, *Label55, *Label56, *Label60, *Label16, *Label62, *Label11, *Label19, *Label9, *Label50, *Label44,
        *Label24;
    QLineEdit *DBEdit6; // receipt discount in baht
    QLabel *Panel3;     // large total

    // Line entry Panel8
    QFrame *Panel8;
    ProductListPanel *products; // MaskEdit1, RadioGroup1, DBGrid3 on list_part, Button11, Button23, DBGrid6
    QLineEdit *DBEdit17;        // lot or serial number
    QLineEdit *DBEdit18;        // detail 2
    QLineEdit *Edit8;           // expiry date
    QLineEdit *DBEdit19;        // warranty term
    QLineEdit *Edit1;           // balance
    QLineEdit *Edit5;           // quantity
    QLineEdit *Edit7;           // unit
    QLineEdit *Edit10;          // purchase price per unit
    QPushButton *Button12;      // old prices
    QLineEdit *Edit6;           // line discount percent
    QLineEdit *Edit16, *Edit17, *Edit20, *Edit21, *Edit22;   // sale prices of levels 1-5
    QLabel *Label59, *Label61, *Label63, *Label65, *Label66; // their level captions
    QLabel *Label25, *Label15, *Label52, *Label12, *Label1, *Label18;
    QFrame *Shape4, *Shape5;
    QPushButton *Button2; // OK
    QPushButton *Button1; // end or cancel

    // Supervisor Panel17 (the document windows' one panel)
    SupervisorPanel *supervisor;
    QLineEdit *Edit18, *Edit19;                  // user, password
    QPushButton *Button16, *Button17, *Button15; // log in, quit, withdraw
    // Old prices Panel18
    QTableView *DBGrid5;
    QStandardItemModel *Query_Old;
    QPushButton *Button14, *Button13; // use, cancel
    // Search page
    RadioGroup *RadioGroup3;
    QLineEdit *Edit15;
    QTableView *DBGrid4;
    QStandardItemModel *Query_Search;
    QPushButton *Button25, *Button24, *Button6; // search, show all, back
    // Supplier find page
    QTableView *DBGrid1;
    QStandardItemModel *list_cust;
    RadioGroup *RadioGroup2; // by code, by name
    QLineEdit *Edit26;       // code or name looked for
    QPushButton *Button7;    // use this supplier
    QPushButton *Button3;    // back without one
    // Help page
    QLabel *HelpPicture;
    QPushButton *Button4; // back to the receipt

    QTimer *Timer1;

    // The supplier and salesperson of the header, as the registers hand them back.
    QString HeadCustNo, HeadCustName, HeadCustAttn, HeadCustCard, HeadCustBirth, HeadSaleNo, HeadSaleName;

    // What the registers call when they serve as pickers.
    void FillPartyHeader(const PickedParty &party) override;
    void FillSalesperson(const QString &code, const QString &name) override;
    void RecalcDueDate() override;
    void HintSaveOrCancel() override;

    // The receipt on show (the newest of the series when number is empty), its totals and header boxes.
    void ShowDocument(const QString &number);
    void RecalcTotals();
    void ShowHeaderValues();
    void HintAddProduct();
    // Toolbar and header boxes.
    void SetUiState(int state);
    void LayoutButtonsForMode();
    void SetEditState(backoffice::EditState state);
    void LockHeaderFields();
    void UnlockHeaderFields();
    void ApplyLanguageCaptions();

public slots:
    void SpeedButton1Click();
    void SpeedButton4Click();
    void SpeedButton3Click();
    void Button88Click();
    void SpeedButton6Click();
    void SpeedButton5Click();
    void ComboBox1Chosen(bool byEnter);
    // The credit term closed up, and the level-3 sale price changed: a hand-typed term opens the
    // due-date box.
    void ComboBox1CloseUp();
    // A supplier code typed into Edit2 and Enter.
    void Edit2Entered();
    void Button10Click();
    void Button26Click();
    void Button22Click();
    // lines
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void Button2Click();
    void Button1Click();
    void Button23Click();
    void Button12Click();
    void Button14Click();
    void MaskEdit1Entered();
    // supervisor and search
    void Button25Click();
    void Button24Click();
    void Button6Click();
    // supplier find page and help page
    void Button7Click();
    void Button3Click();
    void Image1Click();
    void Button4Click();

protected:
    // Enter moves through the boxes in the order of the form.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The components, page by page.
    void buildToolbar();
    void buildSearchPage();
    void buildHeader(QWidget *page);
    void buildTotals(QWidget *page);
    void buildLineEntry(QWidget *page);
    void buildPanels(QWidget *page);
    void FormActivate();
    void readSettings();
    void applyModeSetUp();
    void showLines();
    void showLines(const std::vector<backoffice::DocumentLine> &lines);
    // Shows the receipt which() names, read whole inside one read frame; on a failed read the user
    // hears why and the receipt on show stays. emptyToo: no receipt to show clears the window.
    bool showRead(const std::function<std::optional<QString>()> &which, bool emptyToo);
    void showTotals();
    template <class Party> void showSupplier(const Party &p, int creditPosition);
    void moveTo(NavigatorMove move);
    void updateBrowseButtons();
    int creditIndex() const;
    QStringList creditEntries() const;
    void LoadProductIntoLine(int row);
    QString productInList() const;
    std::optional<Money> gridLineQuantity(const QString &proNo) const;
    void ClearLineEntry();
    void StartProductSearch(int kind);
    void showSalePrices();
    void showStockMarker(const QString &cutStock);
    void leaveLineEntry();
    backoffice::ReceiptWrite SaveLine(const std::optional<QString> &lotDefault, Money receiptDiscount);
    void readSalePriceBox(int level);
    void showSearchResult(const QString &text);
    void enterMoves(QObject *watched);
    void buildFindPage();
    void buildHelpPage();
    void fillSupplierList();
    void openFindPage();
    void findPageEnter(QObject *watched);
    void useSupplier(const backoffice::DocumentParty &party);
    void leaveDateBox();
    bool discountBoxFits();
    std::optional<QString> expiryDate();

    WindowConnection connection_{this};
    backoffice::EditState editState_ = backoffice::EditState::Normal;
    backoffice::EditState lineState_ = backoffice::EditState::Normal;
    backoffice::DocumentHeader header_;
    backoffice::DocumentSeries series_;
    backoffice::DocumentSettings settings_;
    QString shownNumber_;      // the saved receipt on show
    QString workingKey_;       // TEMP... while a new receipt is entered
    QString rememberedNumber_; // the receipt on show when an add or edit began: cancel returns to it
    BillTotals totals_;
    // The line being entered
    backoffice::ReceiptLine line_;
    Money oldQty_, balance_;
    QString rememberedCode_;
    std::vector<int> lineIds_; // auto of each grid line
    std::array<Money, 5> levels_{};
    bool activated_ = false;
};

namespace forms {
inline QPointer<Tinstock> instock;
}
