#pragma once

#include "core/database.h"
#include "core/shopsettings.h"
#include "pos/cpos_quick_billlist.h"
#include "pos/engine/payment.h"
#include "pos/engine/salebill.h"
#include "pos/engine/saleline.h"
#include "pos/productlistmodel.h"
#include "pos/salepages.h"
#include "ui/windowsupport.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSqlQueryModel;
class QStackedWidget;
class QTabWidget;
class QTableView;
class RadioGroup;
class LineFormatModel;

// What sets one sale window's screen apart from the other's, fixed when the window is built.
struct SaleWindowShape {
    const char *objectName;
    QSize designSize;
    bool navigators = false; // record navigators on the search pages
    bool currency = false;   // currency choice on the cash page
    // The picture-button pages: tab name, caption, button count and buttons in a row.
    struct PicturePage {
        const char *name;
        const char *caption;
        int buttons;
        int columns;
    };
    QList<PicturePage> picturePages;
    bool detailedKeys = false;            // the key map of the detailed window (F2, F4, F7)
    bool trimButtonCode = true;           // a picture button's product code is trimmed before the lookup
    bool keepProductSearchText = false;   // the product search box keeps its text when the page opens
    bool codeBackAfterSearchUse = true;   // "use" on the product search page leaves the code in the code box
    bool endSaleOpensCashCustomer = true; // F12 opens the walk-in customer choice again, whatever the answer
    // What a Lao screen shows where the two windows' texts differ; an empty text shows nothing.
    struct LaoTexts {
        const char *endSaleQuestion = "ຕ້ອງການຈບການຂາຍນີ້?";
        const char *shortCash = " ຈຳນວນເງີນໄມ່ພອຈ່າຍ.. ";
        const char *cannotEnd = "Cannot end process now... Please do it again.";
        const char *deleteLine = "ລບຮາຍກາຮນີ້";
        // The reprint page: bill number, date, customer and amount columns, then its two buttons.
        std::array<const char *, 4> reprintColumns = {"ເລກທີ", "ວັນທີ່", "ລູກຄ້າ", "ຈຳນວນເງິນ"};
        const char *reprintPrint = "ພິມໃບເລກທີນີ້";
        const char *reprintClose = "ປຶດຫນ້ານີ້";
    } lao;
    QString printCaller; // whose data the roll receipt binds
    SaleLineEngine::LineStamp lineStamp = SaleLineEngine::LineStamp::BillHeader;
};

// The cashier's screen shared by both sale windows: one bill at a time, the customer chosen first,
// then the bill numbered and its lines entered, paid on the cash page and printed. The two windows
// differ in their set-up, captions, customer boxes, currency and receipt; those are the hooks below.
class SaleWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the grand total in the big label, smaller type when a large amount would not fit.
    void setBigTotal(const QString &text);
    ~SaleWindow() override;

    // The window's document mode, kept as the designer's Tag too.
    int Tag = 0;

    // Every panel below stands on Body at its designed place; Body scrolls when the screen is smaller.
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
    QWidget *TabSheet2 = nullptr; // second picture-button page, where there is one
    QPushButton *Button10;        // F12 post bill
    QPushButton *Button15;        // discount percent on all lines
    QPushButton *Button7;         // F3 cash discount
    QPushButton *Button16;        // delete line
    QLabel *Image23;              // previous line
    QLabel *Image24;              // next line
    QFrame *Panel2;               // percent for all lines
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

    // Page find_product.
    QTableView *DBGrid5;
    QLineEdit *MaskEdit1; // search text
    RadioGroup *RadioGroup1;
    QLabel *Label19;
    QPushButton *Button5;  // use
    QPushButton *Button6;  // cancel
    QPushButton *Button13; // refresh

    // Page find_cust.
    QTableView *DBGrid3;
    QLineEdit *Edit10; // search text
    RadioGroup *RadioGroup2;
    QLabel *Label2;
    QPushButton *Button9;  // use the chosen customer
    QPushButton *Button17; // cancel

    // Page print.
    QTableView *DBGrid2;
    QLabel *Label7;
    QLabel *Label28;
    QPushButton *Button3;
    QPushButton *Button2;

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

    // ---- Payment: cash page, drawer and receipt (salewindow_pay.cpp) ----
    QLineEdit *Edit6; // cash received
    // Banknotes and coins: 1000, 500, 100, 50, 20, 10, 5, 2, 1, 0.50, 0.25; a missing picture shows the value.
    QPushButton *Image25, *Image26, *Image27, *Image28, *Image29, *Image30, *Image31, *Image32, *Image33, *Image34,
        *Image36;

    // F12: asks to end the sale and turns to the cash page (a bill without lines is just closed).
    virtual void BeginPayment();
    void ConfirmEndSale();
    void ComputeChange();
    void AskPrintReceipt();
    // The roll receipt of billNo (the open bill when empty).
    virtual void PrintReceipt(const QString &billNo = QString()) = 0;
    void Edit6KeyPress();
    void Button20Click();
    void Button11Click();
    void Button12Click();

    Money cashAmount() const { return cash->CashAmount; }
    Money changeAmount() const { return cash->ChangeAmount; }
    bool cashEnough() const { return cash->CashEnough; }

protected:
    // The amount the cash is weighed against; *known is false when there is none to ask for.
    virtual Money amountDue(bool *known);
    // The payment write of the bill, once the cash was found enough.
    virtual PaymentOutcome writePayment(const QSqlDatabase &db, const QString &billNo, QString *error) = 0;
    // The cash page's captions and state on entering it, after the amounts were reset.
    virtual void cashPageEntered() {}
    // The drawer pulse at Enter or OK on the cash page.
    virtual void openDrawer();
    // The receipt of a bill just paid: with its cash and change lines.
    virtual void printPaidReceipt();
    // Whether the print question comes for the window's view1 copy.
    virtual ReceiptStep receiptStep() const = 0;
    // The print question and its title in the screen language.
    virtual QString printQuestion() const = 0;
    QString printQuestionTitle() const;
    // Loads the bill into the print hand-off under the window's caller name; false when it cannot.
    bool publishReceipt(const QString &number);
    // The grand total as the totals last showed it.
    Money totalDue() const;
    void resetCashState();
    void showLocalTotal();
    bool billIsOpen() const;
    // The box takes the cashier's next keys, its value selected, also after the key or click that led
    // here has finished moving the focus.
    void focusAfterPick(QLineEdit *box);

private:
    void connectPaymentParts();
    void enterCashPage();
    // ---- end of payment ----

public:
    // Data sets.
    QSqlQueryModel *TB_detail;      // lines of the shown bill
    ProductListModel *List_Product; // product search list
    QSqlQueryModel *List_Cust;      // customer search list

    // Working state, read by the sale steps that follow the bill start.
    bool firstActivationPending() const { return FirstActivation; }
    int billMode() const { return BillMode; }
    const ShopSettings &posSettings() const { return Settings; }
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

    // ---- Bills: reprint page, bill deletion, clearing, mixed-sale repricing (salewindow_bills.cpp) ----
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

protected:
    enum class DeleteRoute { Button, EscKey };
    // The reprint page opens (true) or closes (false).
    virtual void reprintPageShown(bool) {}
    // The settings a reprint list follows, read before the list opens.
    virtual void refreshReprintSettings() {}
    // Just before a listed bill is printed again.
    virtual void beforeReprint() {}
    // The customer of a listed bill has been put into the boxes.
    virtual void customerOfBillShown(const QSqlRecord &) {}
    // The delete question of each route in the screen language (empty: nothing is asked or done).
    virtual QString deleteQuestion(DeleteRoute route) const;

private:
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
    void Button9Click();
    void Edit4KeyPress();
    void Button7Click();
    void Button15Click();
    void Edit11KeyPress();

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    // ---- Keys, pages, picture buttons and the line-entry boxes (salewindow_keys.cpp) ----
public:
    QList<QLabel *> QuickButtons;      // the picture buttons, rows "001" on, in page order
    QLabel *Image35 = nullptr;         // picture of the product chosen on the product search page
    QLabel *SearchModeLabel = nullptr; // order of the product list, beside the search box
    // Every key of the window comes here before the focused box; true when the box must not get it.
    bool FormKeyDown(QObject *watched, QEvent *e);
    // The QuickKeyAction the last key ran.
    int lastKeyAction() const { return LastKeyAction; }
    void FocusQuantity();
    void FocusLineDiscount();
    void ShowCashDiscountPanel();
    // The percent panel over a bill with lines, else back to the product code.
    void ShowPercentDiscountPanel();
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
    // The help behind the help picture.
    virtual void Image500Click() = 0;

protected:
    // F1 and its pictures: the product lookup window.
    virtual void ShowProductLookup();
    // The customer search page's captions in the screen language, each time the page opens.
    virtual void customerSearchCaptions();
    // F2 and its label: the favourites of the customer in Edit1, where the window has them.
    virtual void ShowFavourites();

private:
    void buildKeysAndButtons();
    bool keysObjectFilter(QObject *watched, QEvent *e);
    bool typedIntoLines(QKeyEvent *key);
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

protected:
    enum class StartPath { Typed, CashButton, SearchPage, Keypad };

    SaleWindow(QWidget *parent, const SaleWindowShape &shape);
    const SaleWindowShape Shape;

    // ---- Hooks of set-up, activation and the customer step ----
    // The document mode the one-time set-up settles on, the settings row being read.
    virtual int modeAtSetUp() = 0;
    // The window's own pictures and looks at the one-time set-up, the mode being known.
    virtual void setUpLooks() {}
    // The one-time set-up's last steps.
    virtual void setUpDone() {}
    // The captions of the screen language, at every activation.
    virtual void ApplyActivationCaptions() = 0;
    // Every activation, after the panels are shown.
    virtual void activated() {}
    // The walk-in customer button, where the window has one, opens (true) or closes.
    virtual void customerChoiceOpen(bool) {}
    // The customer found is in Customer; Edit2 holds the name, Edit3 and Edit8 the address.
    virtual void customerShown(StartPath) {}
    // The message for a customer not found on a path.
    virtual QString customerNotFoundText(StartPath path) const;
    // The sale grid has been (re)opened.
    virtual void linesShown() {}
    // The window closes.
    virtual void windowClosed() {}

    void FormCreate();
    void buildBody();
    void fitToScreen();
    void buildTopPanel();
    void takePagePointers();
    void OneTimeSetUp();
    void setGridCaptions(QTableView *grid, const QStringList &captions);
    // The name column takes the room the other columns, sized to their contents, leave.
    void fitGridColumns(QTableView *grid, int nameColumn);
    void applyGridCaptions(QTableView *grid);
    void OpenProductList();
    void readSettingsRow();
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
    void afterLineWrite();
    void showCashDiscount();
    bool billHasLines() const;

    WindowConnection Database1{this};
    LineFormatModel *LineFormats;
    saleform::GridCaptionBook GridCaptions;

    // The display masks of the sale grid's prices and of its quantities; empty shows them as stored.
    void setLineMask(const QString &mask, const QString &quantityMask);
    // Shows a decorative picture; a missing or unreadable file leaves it empty and returns false.
    static bool loadPicture(QLabel *target, const QString &file);

    bool FirstActivation = false;
    int BillMode = 0;
    QString OfficeNo;
    ShopSettings Settings; // read at the first activation, parts of it again before a print
    // The kind of document the window's roll receipts are titled as (BillKind): 0 until the quick sale
    // window opens its reprint page, 1 after. Set into BillKind at each receipt, whatever printed before.
    int ReceiptKind = 0;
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
