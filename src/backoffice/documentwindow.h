#pragma once

#include "backoffice/documentsearchpage.h"
#include "backoffice/engine/documentheader.h"
#include "backoffice/engine/documentparty.h"
#include "backoffice/engine/documentseries.h"
#include "backoffice/engine/documentsettings.h"
#include "backoffice/engine/documentshow.h"
#include "backoffice/engine/headersave.h"
#include "registers/engine/pickerclient.h"
#include "ui/commonwidgets.h"
#include "ui/uistates.h"
#include "ui/windowsupport.h"
#include <QPalette>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTimer;
class QVBoxLayout;
class QWidget;
class ProductListPanel;
class RadioGroup;
class SupervisorPanel;

// Small steps the sales-document and goods-receipt windows take alike; each window passes its own
// widgets and lookups.
namespace backoffice {

class DocumentSeries;
struct DocumentHeader;
struct DocumentParty;

// The Thai text on the Thai screen, the English one on the English screen, nothing on any other.
QString ByScreen(const char *thai, const char *english);
// A warning through the Prompter when there is anything to say.
void TellIfAny(const QString &text);

// A new document window: named, freed when closed, its menu item marked open; the window's column
// of panels comes back.
QVBoxLayout *StartDocumentWindow(QWidget *window, const QString &name, bool &openFlag);

// A document window opens only when its database answers; otherwise it goes again and nothing shows.
template <class Window> Window *ShowWhenConnected(Window *w, bool connected, QPointer<Window> &form) {
    if (!connected) {
        delete w;
        return nullptr;
    }
    form = w;
    ShowInFront(w);
    return w;
}

// Closing a document window frees its menu item and lets go of its series and its connection.
void CloseDocumentWindow(bool &openFlag, DocumentSeries &series, WindowConnection &connection, QCloseEvent *event);

// One colour of a widget's palette, the rest kept.
void PaintRole(QWidget *w, QPalette::ColorRole role, const QColor &c);

// The first, prior, next and last buttons of the browse row, each one move of the window.
// The number a navigator move goes to from the document on show: the series' first or last, or the
// one after or before; from an empty window, the last. Empty at either end; nothing when the read fails.
std::optional<QString> SeriesTarget(const DocumentSeries &series, NavigatorMove move, const QString &from);

void ConnectMoveButtons(QObject *context, const std::array<QPushButton *, 4> &buttons,
                        const std::function<void(NavigatorMove)> &move);

// When the shop asks for the party on a new document, the party picker opens, then the salesperson
// picker in sellerMode, and the focus goes to focusAfter.
void AskPartyAndSeller(const std::function<void()> &pickParty, const QString &sellerMode, QWidget *focusAfter);

// The same step with the party picker's own form: its mode is set to picking and it opens.
template <class Picker>
void AskPartyAndSeller(QString &partyMode, QPointer<Picker> &partyForm, const QString &sellerMode,
                       QWidget *focusAfter) {
    AskPartyAndSeller(
        [&] {
            partyMode = QStringLiteral("1");
            (partyForm = new Picker)->exec();
        },
        sellerMode, focusAfter);
}

// The salesperson picker, in the register's picking mode sellerMode.
void PickSalesperson(const QString &sellerMode);

// A cell of a list that shows its text and takes no typing.
QStandardItem *ReadOnlyCell(const QString &text);

// Each box shows the text at its place in texts, in the order given.
void ShowTexts(std::initializer_list<QLineEdit *> boxes, std::initializer_list<QString> texts);

// The header's credit term, salesperson, due date and customer order.
void ShowTermsAndSeller(const DocumentHeader &header, const QString &sellerName, QComboBox *terms, QComboBox *seller,
                        QLineEdit *dueDate, QLineEdit *order);

// Leaving an edit: the main page comes back, the edit-only buttons go dark, the browse buttons show
// and the line buttons light again.
void LeaveEditing(QStackedWidget *pages, QWidget *mainPage, std::initializer_list<QPushButton *> darkened,
                  std::initializer_list<QWidget *> shown, std::initializer_list<QPushButton *> lit);

// The party's address lines, zip, telephone and fax into the window's six boxes in that order.
void ShowPartyAddress(const DocumentParty &party, const std::array<QLineEdit *, 6> &boxes);

// The header boxes whose values must read whole keep room for the widest: the document number with
// the prefix that tells a tax invoice from a delivery note, a 13-digit tax id, the head-office branch
// text, telephone numbers, dates and the longest province names of Thailand and Laos. The salesperson
// box, filled from the staff register, keeps a fixed room whatever names the register holds.
struct HeaderValueBoxes {
    QLineEdit *number = nullptr;
    QLineEdit *taxId = nullptr;
    QLineEdit *branch = nullptr;
    std::initializer_list<QLineEdit *> phones;
    std::initializer_list<QLineEdit *> dates;
    QLineEdit *province = nullptr;
    QComboBox *seller = nullptr;
};
void KeepRoomForHeaderValues(const HeaderValueBoxes &boxes);

// A stored credit term shows as its entry of the list; a term that is no entry shows the first entry.
// The list's own signals stay quiet so showing a document changes nothing.
void ShowCreditTerm(QComboBox *terms, const QString &stored);

} // namespace backoffice

// What sets one document window apart from the other, fixed when the window is built.
struct DocumentWindowShape {
    const char *objectName;                       // the window's name, "mobile" or "instock"
    bool *openFlag;                               // the program-wide flag that marks the window open
    PickerCaller caller;                          // whose picks the registers hand to the window
    const std::vector<UiStateRow> &(*uiStates)(); // the toolbar and line-button settings of states 1, 4, 5
    bool lineEntryHoldsNavigator;                 // no navigator move while a line is entered
    bool oldPricesAsAmounts; // old prices with separators and two decimals (else as stored) in a plain list
    backoffice::SupervisorRight supervisorRight; // the right that makes a user the supervisor
    bool keepPermissionOnFailedLogin;            // a failed supervisor log-in leaves the permission as it was
};

// The document windows' common base: a toolbar with a navigator over the window's series, a header of
// party and document boxes, the lines with their entry panel and product list, the party find page, the
// search page and the supervisor panel. The shape and the hooks below are where the two windows differ;
// each builds its own components in its designer's order and names.
class DocumentWindow : public QWidget, public PickerClient {
    Q_OBJECT
public:
    ~DocumentWindow() override;

    int Tag = 0; // the window's document mode
    int mode() const { return Tag; }
    backoffice::EditState editState() const { return editState_; }
    backoffice::EditState lineState() const { return lineState_; }
    const backoffice::DocumentHeader &header() const { return header_; }

    // Toolbar Panel2
    QFrame *Panel2;
    QPushButton *SpeedButton1;                                         // add
    QPushButton *SpeedButton4;                                         // edit
    QPushButton *SpeedButton3;                                         // delete
    QPushButton *SpeedButton6;                                         // cancel
    QPushButton *Button88;                                             // save
    QPushButton *SpeedButton5;                                         // search
    QPushButton *SpeedButton2;                                         // exit
    QPushButton *SpeedButton9, *SpeedButton10, *SpeedButton7;          // print buttons
    QPushButton *Button20, *Button18, *Button19, *Button21, *Button22; // first, previous, next, last, refresh
    QWidget *DBNavigator1;
    QLabel *Image1;  // business picture
    QFrame *Panel14; // loading notice
    QFrame *Panel17; // supervisor
    QFrame *Panel18; // old prices
    QFrame *Panel19; // saved notice

    QStackedWidget *PageControl1;
    QWidget *TabSheet1, *Inv_Seek, *help_inv, *fine_cust_mobile, *add_cust_mobile;

    // Header: the party, then the document
    QLineEdit *Edit2;                                                               // party code
    QPushButton *Button10;                                                          // party register
    QLineEdit *Edit3;                                                               // party name
    QLineEdit *Edit4, *Edit9, *Edit11, *Edit12, *Edit13, *Edit14, *Edit23, *Edit24; // address .. tax id
    QLineEdit *DBEdit2;                                                             // document number
    QLineEdit *DBEdit1;                                                             // date
    QComboBox *ComboBox1;                                                           // credit term
    QLineEdit *DBEdit4;                                                             // due date
    QLineEdit *DBEdit3;                                                             // order reference
    QComboBox *ComboBox3;                                                           // salesperson name

    // Lines
    QTableView *DBGrid2;
    QStandardItemModel *Table4;
    QFrame *Panel9;
    QPushButton *BitBtn1, *BitBtn3, *BitBtn2; // add, edit, delete line
    QFrame *Panel12;                          // totals
    QLabel *Panel3;                           // large total

    // Line entry Panel8
    QFrame *Panel8;
    ProductListPanel *products; // MaskEdit1, RadioGroup1, DBGrid3 on list_part, Button11, Button23, DBGrid6
    QLineEdit *DBEdit17;        // lot or serial number
    QLineEdit *DBEdit18;        // second description
    QLineEdit *Edit1;           // balance
    QLineEdit *Edit5;           // quantity
    QLineEdit *Edit7;           // unit
    QLineEdit *Edit10;          // unit price
    QLineEdit *Edit6;           // line discount percent
    QFrame *Shape4, *Shape5;    // stock and VAT markers
    QPushButton *Button12;      // old prices
    QPushButton *Button2;       // accept the line
    QPushButton *Button1;       // finish or cancel
    // Old prices Panel18
    QTableView *DBGrid5;
    QStandardItemModel *Query_Old;
    QPushButton *Button14, *Button13; // use, cancel

    // Supervisor Panel17 (the document windows' one panel)
    SupervisorPanel *supervisor;
    // Search page Inv_Seek
    DocumentSearchPage *searchPage;

    // Party find page fine_cust_mobile
    QTableView *DBGrid1;
    QStandardItemModel *list_cust;
    RadioGroup *RadioGroup2; // by code, by name
    QLineEdit *Edit26;       // code or name looked for
    QPushButton *Button7;    // use this one
    QPushButton *Button3;    // back without one

    QTimer *Timer1; // hides the saved notice

    // The party and salesperson of the header, as the registers hand them back.
    QString HeadCustNo, HeadCustName, HeadCustAttn, HeadCustCard, HeadSaleNo, HeadSaleName;

    // The document on show (the newest of the series when number is empty).
    void ShowDocument(const QString &number);
    void SetUiState(int state);
    void SetEditState(backoffice::EditState state);
    void HintAddProduct();
    void HintSaveOrCancel() override;
    // The header boxes a clerk may not type in outside an add or edit, and those opened for it.
    virtual void LockHeaderFields() = 0;
    virtual void UnlockHeaderFields() = 0;

public slots:
    void Timer1Timer();
    // The old prices' "use this price": the price shown chosen into the unit price; with none chosen the
    // clerk is asked to choose one and the list keeps the focus.
    void Button14Click();
    // Deleting the document on show: one with lines is refused before anything is asked; otherwise
    // after two questions, and a second "no" only sets the counters again.
    void SpeedButton3Click();
    // The toolbar's search: the search page opens over the window's series (not during an add or edit).
    void SpeedButton5Click();
    // The line entry's finish: the entry closes and the lines have the focus.
    void Button1Click();
    // The find page's "use this one": the party chosen into the header.
    virtual void Button7Click() = 0;
    // The find page's cancel: back to the header without a party.
    void Button3Click();

protected:
    DocumentWindow(const DocumentWindowShape &shape, QWidget *parent);
    // What the menu does: the window into form, shown in front; nothing (after saying why) when the
    // database cannot be opened.
    template <class Window> static Window *OpenWindow(Window *w, QPointer<Window> &form) {
        return backoffice::ShowWhenConnected(w, w->connection_.ensure(), form);
    }
    // The window's column of panels, named and marked open.
    QVBoxLayout *outer() const { return outer_; }
    // The loading notice Panel14.
    void buildLoadingNotice();
    // The five pages on PageControl1, in their designer's order.
    void buildPages();
    // The party find page: search choice, search text and its caption (named captionName), the buttons
    // and the list of the mode's parties; the caption comes back.
    QLabel *buildPartyFindPage(const char *captionName);
    // The lot list of code opens (on lot, where given) or closes again, its button saying which it does
    // next; the old prices make way.
    void toggleLots(const QString &code, const QString &lot = QString());
    // After a line refused for its lot (not enough in it, or received already) the focus goes where the
    // lot is mended: the lot list when it shows, else the lot box.
    void focusLot();
    // A number box of the line entry refused (the quantity, the unit price, the discount, or a box OK
    // reads with them): the message names the box and what it holds in the screen language, and the box
    // has the focus back with its value selected, so that what the clerk types next replaces it and goes
    // into no other box. notANumber: the text is no number; else the number is out of the box's range.
    void refuseLineBox(QLineEdit *box, bool notANumber);
    // The leave check of the line entry's quantity, unit price and discount, for the window's event
    // filter: a value the box may not hold is refused on Enter (true: the Enter goes no further) and when
    // the clerk leaves the box by Tab or a click, but not for the entry's finish, which drops the line
    // whatever it holds, nor for OK, which checks every box itself. An empty box waits for OK.
    bool lineBoxLeaving(QObject *watched, QEvent *event);
    // Whether box may not hold what it holds: nothing when it may, else whether the text is no number
    // (true) or a number out of the box's range (false). The window's own ranges.
    virtual std::optional<bool> lineBoxRefusal(const QLineEdit *box) const = 0;
    // The old prices Panel18 in parent, hidden: the list over its use and cancel buttons.
    void buildOldPrices(QWidget *parent);
    // The old prices of code to party in the mode, on Panel18.
    void showOldPrices(const QString &code, const QString &party);
    // The supervisor's log-in Panel17, hidden, at its place on the page.
    void buildSupervisorPanel(QWidget *page);
    // The search page on Inv_Seek over the window's series, in the window's shape; the way back shows the
    // document chosen.
    void buildSearchPage(const DocumentSearchPage::Shape &shape, const QString &notFoundThai,
                         const QString &notFoundEnglish);
    void searchBack(const QString &number);
    // The saved notice's timer, started.
    void startTimer1();
    // Registers the window as the registers' picker and fits it on the screen; the set-up waits for
    // the first showing.
    void finishSetUp(const QSize &designSize, const QPoint &offset = QPoint());
    void closeEvent(QCloseEvent *event) override;
    // While a line is entered, Tab and Shift+Tab go round the entry's own boxes and buttons only: the
    // page under it is out of sight and must not take the keys.
    bool focusNextPrevChild(bool next) override;
    void readSettings();
    void moveTo(NavigatorMove move);
    void updateBrowseButtons();
    // Leaving an add or edit unsaved: the header locks, the main page comes back with the edit-only
    // buttons darkened, the browse buttons shown and the line buttons lit, in UI state 4.
    void leaveEdit(std::initializer_list<QPushButton *> darkened, std::initializer_list<QWidget *> shown,
                   std::initializer_list<QPushButton *> lit);
    // Shows the document which() names, read whole inside one read frame; a failed read is told and
    // leaves the document on show. With emptyToo a series without documents shows an empty header.
    bool showRead(const std::function<std::optional<QString>()> &which, bool emptyToo);
    // The refresh: the document on show again as stored now; one gone meanwhile gives way to the first
    // of the series. One read, so a file held elsewhere costs one wait and one message.
    void refreshShown();
    // Leaving an add or edit unsaved: the document which() names (read as showRead does), or, when it
    // cannot be read, the one on show before the add or edit began, never the working key or the
    // boxes being typed in.
    void showAfterEdit(const std::function<std::optional<QString>()> &which);
    // The lines of the document on show as the window has just shown them, so that the document
    // can come back as it was after an add or edit that could not read it again.
    void keepShownLines(const std::vector<backoffice::DocumentLine> &lines);
    // Adding a line to the saved document on show: the line state becomes Add and the toolbar is held;
    // false, with nothing changed, unless a saved document is on show and nothing else is entered.
    bool beginLineAdd();
    // The entry boxes of a new line: a quantity of 1, no discount, no balance, unit or price yet.
    void startLineBoxes();
    // While a line is entered no toolbar button leaves the document.
    void holdToolbarForLine();
    // Leaving the line entry: the toolbar comes back and the entry closes.
    virtual void leaveLineEntry();
    // Adding: the header opens empty in UI state 1, with a working number, today's date and time in
    // header_, the clerk as salesperson and no lines; nothing of the document shown before carries over.
    void beginNewDocument();
    // The party whose code Edit2 holds; without one (or when the file cannot be read) the user hears why
    // and the box waits, empty, for another code.
    std::optional<backoffice::DocumentParty> typedParty();
    // No party after all: the user hears why (when there is anything to say), the code box waits empty.
    void refuseParty(const QString &why);
    // Editing the document on show: UI state 1, the header open but for its number.
    void beginEdit();
    // The line of DBGrid2 a line command acts on: the one shown chosen (current and highlighted), -1
    // while none is.
    int chosenLine() const;
    // The line a command acts on; -1, after telling why, when the document has no line (noLines, which
    // may be empty where the screen language has no text) or none is chosen (the clerk is asked to choose
    // one, on the lines).
    int lineForCommand(const QString &noLines);
    // The lines of the document on show come again (after a save, a deletion, a refusal, a refresh):
    // the line chosen before stays chosen, found by its row id; when it has gone, the line now at its
    // place is, the one after it or, when it was the last, the one before. Another document's lines
    // come with none chosen. rowIds holds the row id of each line shown, in grid order.
    struct ChosenLine {
        QString number;
        qint64 autoId = 0;
        int row = -1;
    };
    ChosenLine chosenBeforeReload(const std::vector<qint64> &rowIds) const;
    void chooseAfterReload(const ChosenLine &before, const std::vector<qint64> &rowIds);
    // The line just saved becomes the one chosen, in view.
    void chooseLineWithId(qint64 autoId, const std::vector<qint64> &rowIds);
    // The credit term chosen: its place in the list, -1 while the box is empty.
    int creditIndex() const;
    // The credit terms in the screen language, in stored order.
    QStringList creditEntries() const;

    // Hooks
    // The settings were read: what else the window takes from them.
    virtual void settingsRead() {}
    // Whether a print button that follows the mode is enabled in the window's mode.
    virtual bool printButtonEnabled(const QString &) const { return false; }
    // Before the window closes: what must stop listening.
    virtual void beforeClose() {}
    // The document read has become the one on show (header_ and shownNumber_ hold it): its party,
    // header boxes and lines.
    virtual void showShown(const backoffice::ShownDocument &read) = 0;
    // The first showing's set-up.
    virtual void FormActivate() = 0;

    const DocumentWindowShape &shape_;
    WindowConnection connection_{this};
    backoffice::EditState editState_ = backoffice::EditState::Normal;
    backoffice::EditState lineState_ = backoffice::EditState::Normal;
    backoffice::DocumentHeader header_;
    backoffice::DocumentSeries series_;
    backoffice::DocumentSettings settings_;
    QString shownNumber_;                 // the saved document on show (empty while none)
    backoffice::ShownDocument lastShown_; // as last read (and its lines as last shown)
    QString workingKey_;                  // TEMP... while a new document is entered
    QString linesOf_;                     // the document whose lines DBGrid2 shows
    bool activated_ = false;

private:
    // The read document becomes the one on show.
    void present(const backoffice::ShownDocument &read);

    QVBoxLayout *outer_;
};
