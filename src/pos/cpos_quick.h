#pragma once

#include "core/database.h"
#include "pos/cpos_quick_billlist.h"
#include "pos/engine/salebill.h"
#include "pos/engine/saleline.h"
#include "pos/salepages.h"
#include "ui/windowsupport.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSqlQueryModel;
class QStackedWidget;
class QTabWidget;
class QTableView;
class RadioGroup;
class LineFormatModel;

// The cashier's screen: one bill at a time, the customer chosen first, then the bill numbered and
// its lines entered. The main menu opens it with cglobal::DocMode 1 (no VAT) or 2 (VAT).
class Tpos_quick : public QWidget {
    Q_OBJECT
public:
    // Shows the grand total in the big label, smaller type when a large amount would not fit.
    void setBigTotal(const QString &text);
    explicit Tpos_quick(QWidget *parent = nullptr);
    ~Tpos_quick() override;

    // The window's document mode, kept as the designer's Tag too.
    int Tag = 0;

    // Every panel below stands on Body at its designed place; Body scrolls when the screen is smaller.
    static constexpr QSize DesignSize{1012, 716};
    QScrollArea *BodyScroll;
    QWidget *Body;
    // Sizes and places the window within the available part of a screen, scrolling what does not fit.
    void fitInto(const QRect &available);

    // Top panel: customer and bill identity.
    QFrame *Panel1;
    QLabel *Label5;
    QLineEdit *Edit1; // customer code or telephone
    QLineEdit *Edit2; // customer name
    QLabel *Label4;
    QLineEdit *Edit3;      // address
    QLineEdit *Edit8;      // province, telephone, fax
    QPushButton *Button22; // cash customer
    QPushButton *Button4;  // customer search, F5
    QPushButton *Button1;  // print
    QPushButton *Button14; // delete bill, ESC
    QLabel *Image21;       // background of the large total
    QLabel *Label1;        // large total
    QLabel *Label17;       // line count
    QLabel *Label23;       // bill number
    QLabel *Image22;       // product lookup, F1
    QFrame *Shape1;        // marks a numbered bill

    // Pages; their tabs are hidden and the window switches them itself. The members below name the
    // pages' own children, so the sale steps read them as the designer named them.
    QStackedWidget *PageControl1;
    LineEntryPage *main;
    ProductSearchPage *find_product;
    CustomerSearchPage *find_cust;
    ReprintPage *print;
    CashPage *cash;
    QWidget *idle;

    // Page main: sale grid and line entry.
    QTableView *DBGrid1;
    QFrame *Panel4;
    QLabel *Label20;
    QLineEdit *Edit4; // product code
    QLabel *Label6;
    QLineEdit *Edit5; // quantity
    QLabel *Label40;
    QLineEdit *Edit7;         // line discount percent
    QPushButton *Button8;     // product search, F8
    QLineEdit *Edit9;         // salesperson name, hidden
    QLabel *Label27;          // "F1"
    QLabel *Image500;         // help picture
    QTabWidget *PageControl2; // picture-button pages
    QWidget *TabSheet1;
    QPushButton *Button10; // F12 post bill
    QPushButton *Button15; // discount percent on all lines
    QPushButton *Button7;  // F3 cash discount
    QPushButton *Button16; // delete line
    QLabel *Image23;       // previous line
    QLabel *Image24;       // next line
    QFrame *Panel2;        // percent for all lines
    QLabel *Label41;
    QLineEdit *Edit11; // percentage given to every line
    QLabel *Label31;
    QFrame *Panel6; // cash discount
    QLabel *Label10;
    QLabel *Label9;
    QLineEdit *DBEdit1; // cash discount amount

    // Totals panel.
    SaleTotalsPanel *Panel8;
    QLabel *Label38, *Label39;           // credit term caption, value
    QLabel *Label36, *Label37;           // due date caption, value
    QLabel *Label8, *Label16, *Label24;  // captions of the amounts
    QLabel *Label14, *Label15, *Label11; // amounts
    QLabel *Label18;
    QLabel *Label30;
    QLabel *Label21;

    // Loading notice.
    QFrame *Panel11;

    // Page find_product.
    QTableView *DBGrid5;
    QLineEdit *MaskEdit1; // search text
    RadioGroup *RadioGroup1;
    QLabel *Label19;
    QPushButton *Button5;      // use
    QPushButton *Button6;      // cancel
    QPushButton *Button13;     // refresh
    QWidget *ProductNavigator; // first, previous, next, last product: nbFirst, nbPrior, nbNext, nbLast

    // Page find_cust.
    QTableView *DBGrid3;
    QLineEdit *Edit10; // search text
    RadioGroup *RadioGroup2;
    QLabel *Label2;
    QPushButton *Button9;       // use the chosen customer
    QPushButton *Button17;      // cancel
    QWidget *CustomerNavigator; // as ProductNavigator, over the customer list

    // Page print.
    QTableView *DBGrid2;
    QLabel *Label7;
    QLabel *Label28;
    QPushButton *Button3;
    QPushButton *Button2;
    QWidget *BillNavigator; // as ProductNavigator, over the bill list

    // Page cash.
    QLabel *Label26;
    QLabel *Label35;
    QLabel *Label32;
    QLabel *Label34;
    QLabel *Label33;
    QPushButton *Button21;
    QPushButton *Button20;
    QPushButton *Button12;
    QPushButton *Button11;
    RadioGroup *RadioGroup3; // currency

    // ---- Payment: cash page, currency, drawer and receipt (cpos_quick_pay.cpp) ----
    QLineEdit *Edit6; // cash received
    // Banknotes and coins: 1000, 500, 100, 50, 20, 10, 5, 2, 1, 0.50, 0.25; a missing picture shows the value.
    QPushButton *Image25, *Image26, *Image27, *Image28, *Image29, *Image30, *Image31, *Image32, *Image33, *Image34,
        *Image36;

    // F12: asks to end the sale and turns to the cash page (a bill without lines is just closed).
    void BeginPayment();
    void ConfirmEndSale();
    void ComputeChange();
    void AskPrintReceipt();
    // The roll receipt of billNo (the open bill when empty) by the print settings read anew.
    void PrintReceipt(const QString &billNo = QString());
    void LoadPrintSettings();
    void Edit6KeyPress();
    void Button20Click();
    void Button11Click();
    void Button12Click();
    void RadioGroup3Click();

    Money cashAmount() const { return cash->CashAmount; }
    Money changeAmount() const { return cash->ChangeAmount; }
    Money dueInCurrency() const { return DueInCurrency; }
    bool cashEnough() const { return cash->CashEnough; }

private:
    void connectPaymentParts();
    void enterCashPage();
    void resetCashState();
    void showLocalTotal();
    bool billIsOpen() const;

    Money DueInCurrency;
    bool DueKnown = true; // false after a currency without a usable rate
    int CurrencyItem = 0; // the last currency chosen; survives an activation that rebuilds the items
    // ---- end of payment ----

public:
    // Data sets.
    QSqlQueryModel *TB_detail;    // lines of the shown bill
    QSqlQueryModel *List_Product; // product search list
    QSqlQueryModel *List_Cust;    // customer search list

    // Working state, read by the sale steps that follow the bill start.
    bool firstActivationPending() const { return FirstActivation; }
    int billMode() const { return BillMode; }
    const PosSettings &posSettings() const { return Settings; }
    const BillCustomer &billCustomer() const { return Customer; }
    const BillHeader &billHeader() const { return Header; }
    QString currentBillNo() const { return CurrentBillNo; }
    QString saleDate() const { return SaleDate; }
    QString saleDueDate() const { return SaleDueDate; }
    QString tempBillKey() const { return TempBillKey; }
    QString editState() const { return EditState; }
    const std::array<Money, 5> &levelThresholds() const { return LevelThresholds; }
    int itemCount() const { return ItemCount; }
    QString amountDueText() const { return AmountDueText; }
    // The window's own connection, opened at first use; an invalid database when the file is gone.
    QSqlDatabase database();

    void FormActivate();
    void ApplyLanguageCaptions();
    // Opens the sale grid on the lines of one bill (an unnumbered key or "" shows an empty bill).
    void OpenDocumentLines(const QString &number);
    void ClearSaleScreen();
    // The keypad's way into the bill start: it has put the typed value into Edit1.
    void FindCustomerForBill();

    // Line entry and the bill's totals.
    void FindProductForLine();
    void AddSaleLine();
    void RecalcTotals();
    void SaveBillTotals();
    void ApplyPercentDiscountAll();
    void DeleteSaleLine();

    // ---- Bills: reprint page, bill deletion, clearing, mixed-sale repricing (cpos_quick_bills.cpp) ----
public:
    BillListModel *TB_master; // bills of the window's series on the reprint page, newest last
    QSqlRecord Table3;        // header row of the bill shown (reprint, print hand-off)

    // Print button and print key: the reprint page.
    void Button1Click();
    void ShowReprintPage();
    // "Print this bill": the bill current in the list, without cash lines.
    void Button2Click();
    // Shows and prints one bill of the list by its number; false when it is not listed.
    bool ReprintBill(const QString &number);
    // "Close the page": back to the sale page with a cleared screen.
    void Button3Click();
    // Delete button: asks in the screen language, deletes the open bill and sets the counters back.
    void Button14Click();
    void DeleteCurrentBill();
    // The ESC key's way to the same deletion (asks in Thai and English; does nothing with Lao).
    void EscDeleteBill();
    // After a deletion (or a finished bill): cleared screen waiting for the next customer.
    void ClearScreenForNextBill();
    void CloseBillData();
    void OpenBillHeader(const QString &number);
    void OpenCustomerOfBill();
    void LoadBillAmounts();
    // Reprices the mixed-sale group of the bill's last line, and the group a deleted line belonged
    // to, when auto_mix is "1"; then shows the lines and totals as stored.
    void RepriceMixLines(const QString &deletedLineGroup = QString());
    // The group of one line before it is deleted (empty outside any group or when auto_mix is off).
    QString mixGroupOfLine(qint64 lineAuto);

private:
    enum class DeleteRoute { Button, EscKey };
    void connectBillActions();
    void OpenBillList(const QString &seriesKey);
    void Data_TB_masterDataChange();
    void DBGrid2CellClick(const QModelIndex &index);
    void applyReprintCaptions();
    void deleteBill(DeleteRoute route);
    void printShownBill();
    QString shownListValue(const char *column) const;
    // ---- end of bills block ----

public slots:
    void Edit1KeyPress();
    void Edit1Click();
    void Button22Click();
    void Button9Click();
    void Edit4KeyPress();
    void Button7Click();
    void Button15Click();
    void Edit11KeyPress();

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    // ---- Keys, pages, picture buttons and the line-entry boxes (cpos_quick_keys.cpp) ----
public:
    std::array<QLabel *, 28> QuickButtons{}; // Image1 .. Image20, Image37 .. Image44: rows "001" .. "028"
    QLabel *Image35 = nullptr;               // picture of the product chosen on the product search page
    QLabel *SearchModeLabel = nullptr;       // order of the product list, beside the search box
    // Every key of the window comes here before the focused box; true when the box must not get it.
    bool FormKeyDown(QObject *watched, QEvent *e);
    // The QuickKeyAction the last key ran.
    int lastKeyAction() const { return LastKeyAction; }
    void FocusQuantity();
    void FocusLineDiscount();
    void ShowCashDiscountPanel();
    void ShowProductSearchPage();
    void ShowCustomerSearchPage();
    void LoadQuickButtons();
    void AddQuickButtonProduct();
    void QuickButtonClick(int index);
    void PreviousLine();
    void NextLine();

public slots:
    void MaskEdit1Change();
    void MaskEdit1KeyPress();
    void DBGrid5CellClick();
    void DBGrid5KeyPress();
    void RadioGroup1Click();
    void Button5Click();
    void Button6Click();
    void Button13Click();
    void Edit10Change();
    void Edit10KeyPress();
    void DBGrid3CellClick();
    void DBGrid3KeyDown();
    void RadioGroup2Click();
    void Button17Click();
    void Image500Click();

private:
    // F1 and its pictures: the product lookup window.
    void ShowProductLookup();
    void buildKeysAndButtons();
    bool keysObjectFilter(QObject *watched, QEvent *e);
    void runKeyAction(int action);
    bool linesOpen() const;
    void moveLine(int delta);
    void takeProductRow(bool readProduct);
    void showProductPicture(const QString &code);
    void openCustomerList();
    void reopenProductList();
    QObject *KeyPreview = nullptr;
    int LastKeyAction = 0;
    // ---- end of keys, pages and picture buttons ----

private:
    enum class StartPath { Typed, CashButton, SearchPage, Keypad };

    void FormCreate();
    void buildBody();
    void fitToScreen();
    void buildTopPanel();
    void takePagePointers();
    void OneTimeSetUp();
    void ApplyActivationCaptions();
    void setGridCaptions(QTableView *grid, const QStringList &captions);
    // The name column takes the room the other columns, sized to their contents, leave.
    void fitGridColumns(QTableView *grid, int nameColumn);
    void applyGridCaptions(QTableView *grid);
    void OpenProductList();
    void StartBill(StartPath path);
    bool CustomerStep(StartPath path);
    void BillStep();
    bool CreateBillHeader();
    void refuseBillAfterLogin();
    void ShowKeypad(const QString &target);
    bool FormCloseQuery();
    void FormClose();
    std::optional<SaleProduct> lookUpSaleProduct(const QSqlDatabase &db, const QString &code, bool *failed = nullptr);
    SaleLineEngine *saleLines();
    void showTotals(const BillTotals &t);
    void showItemCount();
    // A cleared screen waiting for the next customer.
    void readyForCustomer();
    // Panel6 or Panel2 over the bill's lines, when it has lines; entry takes the focus.
    void showBillPanel(QWidget *panel, QWidget *entry, const QString &keypad);
    // Finds a typed code and sells it as a new line; notFound is told when no product has it.
    void sellProductCode(const QSqlDatabase &db, const QString &code, const QString &notFound);
    // Opens a model on a bound select and fetches every row, so that no read lock stays behind.
    static bool openModel(QSqlQueryModel *model, const QSqlDatabase &db, const QString &sql,
                          const QVariantList &binds = {});
    void afterLineWrite();
    bool billHasLines() const;

    WindowConnection Database1{this};
    LineFormatModel *LineFormats;
    saleform::GridCaptionBook GridCaptions;

    bool FirstActivation = false;
    int BillMode = 0;
    QString OfficeNo;
    PosSettings Settings;
    BillCustomer Customer;
    BillHeader Header;
    QString SaleDate;
    QString SaleDueDate;
    QString TempBillKey;
    QString CurrentBillNo;
    QString EditState;
    std::array<Money, 5> LevelThresholds{};
    // The product found for the line being added (the product record of the line entry).
    std::optional<SaleProduct> TB_Product;
    std::unique_ptr<SaleLineEngine> Lines; // after Database1: it goes first
    int ItemCount = 0;
    QString AmountDueText = QStringLiteral("0");
    bool closed = false;
};

namespace forms {
inline QPointer<Tpos_quick> pos_quick;
}

// Opens the window over parent (the main window) in the document mode the menu has set in
// cglobal::DocMode; the menu has made sure that none is open yet.
void ShowPosQuick(QWidget *parent);
