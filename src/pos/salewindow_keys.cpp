// The sale windows' keys, its search pages, the picture buttons and the line-entry boxes.
#include "core/cglobal.h"
#include "core/database.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "core/shellopen.h"
#include "core/sidefiles.h"
#include "pos/cshow_fevorite.h"
#include "pos/engine/quickbuttons.h"
#include "pos/engine/quickkeys.h"
#include "pos/engine/salelists.h"
#include "pos/salehelpers.h"
#include "pos/salewindow.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

using namespace cglobal;
using namespace saleform;

namespace {

// Both selling paths, the picture buttons and the product search page, show this text when the
// product was looked up without a read error but no such code exists. The bytes are UTF-8, so it
// must go through QString::fromUtf8.
const char *const kNotFound = "ไม่พบรหัสนี้... ";

// Sees the window's keys before the box that has the focus, whichever box that is, including those
// made after set-up; keys of other windows and of modal windows on top are not the sale window's.
class KeyPreview : public QObject {
public:
    // The filter sits on the application, so it sees each event before the widget it is meant for.
    // The owner is also the QObject parent, so the filter is deleted with the window and Qt then
    // drops it from the application.
    explicit KeyPreview(SaleWindow *owner) : QObject(owner), owner_(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        // An application filter is also handed events of objects that are not widgets, so this
        // test has to come before the cast below.
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        // A dialog opened from the sale window has itself as its window(), so its keys stop here
        // even if the sale window is its parent.
        if (w->window() != owner_)
            return false;
        // A key the focused box leaves alone travels on to its parents; it is the window's only once.
        QWidget *focus = owner_->focusWidget();
        // With a focused box only the event aimed at that box counts; with none, only the one
        // aimed at the window itself. If Edit4 ignores a key, Qt offers it next to Edit4's parent,
        // which is not the focus widget, so the action does not run a second time.
        if (focus ? w != focus : w != owner_)
            return false;
        // True swallows the key before the box sees it; false lets it go on to the box.
        return owner_->FormKeyDown(watched, e);
    }

private:
    // Not owned here: it is this object's parent and so outlives it.
    SaleWindow *owner_;
};

// Tells the key rules which page is up by comparing pointers, not indexes, so the order in which
// the pages were added does not matter. No current page, or one that is not listed, counts as
// Idle.
QuickPage pageOf(const QStackedWidget *pages, const SaleWindow *w) {
    const QWidget *shown = pages->currentWidget();
    if (shown == w->find_product)
        return QuickPage::FindProduct;
    if (shown == w->find_cust)
        return QuickPage::FindCust;
    if (shown == w->print)
        return QuickPage::Print;
    if (shown == w->cash)
        return QuickPage::Cash;
    return shown == w->main ? QuickPage::Main : QuickPage::Idle;
}

} // namespace

// Call this once, after buildBody: it dereferences the pointers set there, and a second call would
// connect each signal twice, so that one click ran its handler twice.
void SaleWindow::buildKeysAndButtons() {
    // A QLabel has no clicked signal, so clicks on the picture buttons are caught by the event
    // filter in keysObjectFilter.
    for (QLabel *b : QuickButtons)
        b->installEventFilter(this);
    // The casts give the braced list one element type; with mixed pointer types the loop would not
    // compile. A widget left out of this list gets none of the handling in keysObjectFilter.
    for (QWidget *w :
         {static_cast<QWidget *>(Image22), static_cast<QWidget *>(Label27), static_cast<QWidget *>(Image23),
          static_cast<QWidget *>(Image24), static_cast<QWidget *>(Image500), static_cast<QWidget *>(Edit4),
          static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Edit7), static_cast<QWidget *>(Edit11),
          static_cast<QWidget *>(DBEdit1), static_cast<QWidget *>(DBGrid5), static_cast<QWidget *>(DBGrid3),
          static_cast<QWidget *>(DBGrid1)})
        w->installEventFilter(this);

    connect(Button4, &QPushButton::clicked, this, &SaleWindow::ShowCustomerSearchPage);
    connect(Button8, &QPushButton::clicked, this, &SaleWindow::ShowProductSearchPage);
    // textEdited fires for typing only, not for setText. That lets takeProductRow write the chosen
    // row's text into MaskEdit1 without starting a new search from it.
    connect(MaskEdit1, &QLineEdit::textEdited, this, &SaleWindow::MaskEdit1Change);
    connect(MaskEdit1, &QLineEdit::returnPressed, this, &SaleWindow::MaskEdit1KeyPress);
    connect(DBGrid5, &QTableView::clicked, this, &SaleWindow::DBGrid5CellClick);
    connect(RadioGroup1, &RadioGroup::clicked, this, &SaleWindow::RadioGroup1Click);
    connect(Button5, &QPushButton::clicked, this, &SaleWindow::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &SaleWindow::Button6Click);
    connect(Button13, &QPushButton::clicked, this, &SaleWindow::Button13Click);
    // As with MaskEdit1, only typing searches; clearing the box when the page opens does not move
    // the list.
    connect(Edit10, &QLineEdit::textEdited, this, &SaleWindow::Edit10Change);
    connect(Edit10, &QLineEdit::returnPressed, this, &SaleWindow::Edit10KeyPress);
    connect(DBGrid3, &QTableView::clicked, this, &SaleWindow::DBGrid3CellClick);
    connect(RadioGroup2, &RadioGroup::clicked, this, &SaleWindow::RadioGroup2Click);
    connect(Button17, &QPushButton::clicked, this, &SaleWindow::Button17Click);

    // The member has the same name as the class and hides it here, so the leading :: is needed to
    // reach the type.
    KeyPreview = new ::KeyPreview(this);
}

// ---- Keys ----------------------------------------------------------------------------------

bool SaleWindow::linesOpen() const {
    // A window whose Lines is not set yet counts as having no open bill, so keys may arrive before
    // then.
    return Lines && Lines->hasOpenBill();
}

// Turns one key press into an action: it takes a snapshot of the window, lets QuickKeyActionFor
// decide and has runKeyAction carry it out. The event is cast unchecked, so callers must pass key
// presses only, as KeyPreview does.
bool SaleWindow::FormKeyDown(QObject *watched, QEvent *e) {
    const auto *key = static_cast<QKeyEvent *>(e);
    QuickKeyState state;
    state.page = pageOf(PageControl1, this);
    state.linesOpen = linesOpen();
    // The key rules are told whether the search button is enabled, so that key and button can
    // agree on when customers may be searched.
    state.customerSearchEnabled = Button4->isEnabled();
    state.customerGridFocused = watched == DBGrid3;
    state.lineGridFocused = watched == DBGrid1;
    state.language = Language;
    state.detailed = Shape.detailedKeys;
    // Qt gives a digit or sign the same key code on the main block and the number pad; only the
    // keypad modifier tells them apart.
    const QuickKeyAction action = QuickKeyActionFor(key->key(), key->modifiers().testFlag(Qt::KeypadModifier), state);
    if (action == QuickKeyAction::None)
        return false;
    // Set before the action runs. A key that maps to None has returned above and leaves the
    // earlier value in place.
    LastKeyAction = int(action);
    runKeyAction(LastKeyAction);
    // Judged by the snapshot taken before the action ran, so a key that changed the page or the
    // focus is still weighed by where it was pressed.
    return QuickKeyConsumes(action, state);
}

// Takes the action as an int, the form LastKeyAction is kept in, and casts it back to the enum.
// There is no default branch, so a value without a case does nothing.
void SaleWindow::runKeyAction(int action) {
    switch (QuickKeyAction(action)) {
    case QuickKeyAction::None:
        break;
    case QuickKeyAction::LeaveCustomerSearch:
        Button17Click();
        break;
    case QuickKeyAction::LeaveProductSearch:
        Button6Click();
        break;
    case QuickKeyAction::AskDeleteBill:
        EscDeleteBill();
        break;
    case QuickKeyAction::ProductLookup:
        ShowProductLookup();
        break;
    case QuickKeyAction::CashDiscountPanel:
        ShowCashDiscountPanel();
        break;
    case QuickKeyAction::PercentDiscountAll:
        ApplyPercentDiscountAll();
        break;
    case QuickKeyAction::CustomerSearch:
        ShowCustomerSearchPage();
        break;
    case QuickKeyAction::PictureButtons:
        PageControl2->setCurrentWidget(TabSheet1);
        break;
    case QuickKeyAction::ProductSearch:
        ShowProductSearchPage();
        break;
    case QuickKeyAction::QuantityKey:
        // The on-screen keypad opens only when TouchKeypad is "1"; the focus goes to the quantity
        // box either way.
        if (TouchKeypad == QLatin1String("1"))
            ShowKeypad(QStringLiteral("lo_qty"));
        FocusQuantity();
        break;
    case QuickKeyAction::LineDiscountKey:
        if (TouchKeypad == QLatin1String("1"))
            ShowKeypad(QStringLiteral("lo_discount_per"));
        FocusLineDiscount();
        break;
    case QuickKeyAction::FocusQuantity:
        FocusQuantity();
        break;
    case QuickKeyAction::FocusLineDiscount:
        FocusLineDiscount();
        break;
    case QuickKeyAction::DeleteLine:
        DeleteSaleLine();
        break;
    case QuickKeyAction::PreviousLine:
        PreviousLine();
        break;
    case QuickKeyAction::NextLine:
        NextLine();
        break;
    case QuickKeyAction::Reprint:
        ShowReprintPage();
        break;
    case QuickKeyAction::PostBill:
        BeginPayment();
        break;
    case QuickKeyAction::PercentDiscountPanel:
        ShowPercentDiscountPanel();
        break;
    case QuickKeyAction::SecondPictureButtons:
        // TabSheet2 is set only when the window has a second picture page; without one the key
        // changes nothing.
        if (TabSheet2)
            PageControl2->setCurrentWidget(TabSheet2);
        break;
    case QuickKeyAction::Favourites:
        ShowFavourites();
        break;
    }
}

// Clicks on pictures and boxes, the boxes losing the focus, and Enter in the two lists.
bool SaleWindow::keysObjectFilter(QObject *watched, QEvent *e) {
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        // Only a move to another box of this window leaves a box; a message box on top does not.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // Leaving Edit5 locks both boxes, while leaving Edit7 locks only Edit7.
        if (watched == Edit5) {
            Edit5->setReadOnly(true);
            Edit7->setReadOnly(true);
        } else if (watched == Edit7) {
            Edit7->setReadOnly(true);
        }
        // The event must still reach the box, which has its own work to do on losing the focus.
        return false;
    }
    // Has to come before the general key branch below, which drops everything but Enter and would
    // let typed codes through to the grid.
    if (e->type() == QEvent::KeyPress && watched == DBGrid1)
        return typedIntoLines(static_cast<QKeyEvent *>(e));
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (watched == DBGrid5)
            DBGrid5KeyPress();
        else if (watched == DBGrid3)
            DBGrid3KeyDown();
        // Enter is swallowed only for the two lists that acted on it. For the entry boxes it goes
        // on, so their own handling of Enter still works.
        return watched == DBGrid5 || watched == DBGrid3;
    }
    if (!isClick(watched, e))
        return false;
    // The position in QuickButtons is the button's index, so the list must keep the order in which
    // buildBody filled it.
    for (int i = 0; i < QuickButtons.size(); ++i) {
        if (watched == QuickButtons[i]) {
            QuickButtonClick(i);
            return true;
        }
    }
    // The order of the tests matters: a click on DBEdit1 reaches Button7Click only if
    // KeypadTargetOfClick names no keypad target for it.
    if (watched == Image22 || watched == Label27)
        ShowProductLookup();
    else if (watched == Image23)
        PreviousLine();
    else if (watched == Image24)
        NextLine();
    else if (watched == Image500)
        Image500Click();
    else if (const QString target = KeypadTargetOfClick(main, watched); !target.isEmpty())
        ShowKeypad(target);
    else if (watched == DBEdit1)
        Button7Click();
    // The click is passed on even after it was acted on, so that an entry box still takes the
    // focus and places its cursor.
    return false;
}

// A code typed while the lines have the focus is the next product's: the grid would look a line up by it
// and move the highlighted line instead.
bool SaleWindow::typedIntoLines(QKeyEvent *key) {
    const QString text = key->text();
    // Arrows and function keys carry no text, Enter carries an unprintable character, and Ctrl or
    // Alt marks a shortcut; all of these stay with the grid.
    if (text.isEmpty() || !text.at(0).isPrint() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // The focus moves first, so the following characters go straight to Edit4, and the first one
    // is then resent so that it is not lost. The resent key passes KeyPreview again, now with
    // Edit4 as the focused box.
    if (Edit4->isEnabled() && Edit4->isVisible()) {
        Edit4->setFocus();
        QCoreApplication::sendEvent(Edit4, key);
    }
    // Swallowed even when Edit4 cannot take it, because the grid would otherwise use the character
    // to move the highlighted line.
    return true;
}

// ---- Line entry boxes ----------------------------------------------------------------------

void SaleWindow::FocusQuantity() {
    main->FocusQuantity();
}

void SaleWindow::FocusLineDiscount() {
    main->FocusLineDiscount();
}

void SaleWindow::ShowCashDiscountPanel() {
    // On a bill without lines this also hides a panel that was still open.
    Panel6->setVisible(billHasLines());
    // isVisible is false as well when a parent is hidden, so the focus moves only to a box that is
    // really on screen.
    if (Panel6->isVisible())
        focusAndSelect(DBEdit1);
}

// The delta is in lines: -1 goes to the previous one and 1 to the next.
void SaleWindow::moveLine(int delta) {
    main->moveLine(delta);
}

void SaleWindow::PreviousLine() {
    moveLine(-1);
}

void SaleWindow::NextLine() {
    moveLine(1);
}

void SaleWindow::ShowPercentDiscountPanel() {
    // With no lines there is nothing to discount, so the cursor goes back to the code box and
    // Panel2 is left as it was.
    if (billHasLines()) {
        Panel2->setVisible(true);
        focusAndSelect(Edit11);
    } else {
        Edit4->setFocus();
    }
}

// ---- Picture buttons -----------------------------------------------------------------------

void SaleWindow::LoadQuickButtons() {
    // Cleared before anything can fail, so a failed read leaves blank buttons and not pictures of
    // an earlier set.
    for (QLabel *b : QuickButtons)
        b->setPixmap(QPixmap());
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    QString error;
    const auto rows = ReadQuickButtons(db, &error);
    if (!rows) {
        prompter().warning(error);
        return;
    }
    // Row i belongs to button i, and the shorter list sets the end: 12 rows for 10 buttons load 10
    // pictures, and 8 rows leave the last two blank.
    for (int i = 0; i < std::min(int(rows->size()), int(QuickButtons.size())); ++i) {
        const QString file = QuickButtonPictureFile(rows->at(i));
        // A picture that is missing or unreadable leaves its button blank; the button still sells.
        QPixmap picture;
        if (!file.isEmpty() && picture.load(SideFilePath(file, AppFolder + QStringLiteral("pict_button"))))
            QuickButtons[i]->setPixmap(picture);
    }
}

// Sells the product behind a picture button. The index is the place in QuickButtons, which
// QuickButtonNumber turns into the number the product is stored under. The code then travels
// through Edit4, where AddQuickButtonProduct reads it back.
void SaleWindow::QuickButtonClick(int index) {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    QString error;
    const auto code = QuickButtonProduct(db, QuickButtonNumber(index), &error, Shape.trimButtonCode);
    if (!code) {
        prompter().warning(error);
        return;
    }
    Edit4->setText(*code);
    AddQuickButtonProduct();
}

// Sells the code that stands in Edit4, so the caller must fill that box first. Without a valid
// database it returns early and the code stays in the box; after any other result the box is
// emptied and focused.
void SaleWindow::AddQuickButtonProduct() {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    bool failed = false;
    // With trimButtonCode set, " 123 " is looked up as "123"; otherwise the spaces are part of the
    // code.
    const QString code = Shape.trimButtonCode ? Edit4->text().trimmed() : Edit4->text();
    // An empty result can mean a read error or an unknown code, and only the failed flag tells
    // them apart. TB_Product is overwritten in both cases and has to be set before AddSaleLine,
    // which is given no argument.
    TB_Product = lookUpSaleProduct(db, code, &failed);
    if (failed) {
        prompter().warning(ReadFailedMessage(DatabaseErrorReason(db.lastError())));
    } else if (!TB_Product) {
        prompter().info(QString::fromUtf8(kNotFound));
    } else {
        AddSaleLine();
    }
    Edit4->setFocus();
    Edit4->clear();
}

// ---- Product search page -------------------------------------------------------------------

void SaleWindow::reopenProductList() {
    OpenProductList();
    // The order is shown on the page itself, not over an amount of the totals.
    SearchModeLabel->setText(RadioGroup1->itemIndex() == 1 ? QStringLiteral("ชื่อสินค้า ") : QStringLiteral("รหัสสินค้า "));
}

void SaleWindow::ShowProductSearchPage() {
    // No columns means the list was never read. A list that was read and came back empty still has
    // its columns and is not read again here; Button13 or a change of order does that.
    if (List_Product->columnCount() == 0)
        reopenProductList();
    PageControl1->setCurrentWidget(find_product);
    RadioGroup1->setItemIndex(1);
    const int row = currentRow(DBGrid5);
    // A row can be current for the page while the grid itself has no current index; selecting it
    // makes the highlight match the text put into the search box.
    if (row >= 0 && !DBGrid5->currentIndex().isValid())
        DBGrid5->selectRow(row);
    // Column 1 is the product name, which fits the name order chosen above. Windows with
    // keepProductSearchText leave the last search in the box.
    if (!Shape.keepProductSearchText)
        MaskEdit1->setText(cell(DBGrid5, row, 1));
    focusAndSelect(MaskEdit1);
}

void SaleWindow::MaskEdit1Change() {
    find_product->locateTyped();
}

void SaleWindow::showProductPicture(const QString &code) {
    // Label21 belongs to the totals panel and not to the search page, so the page returns the text
    // and the window places it.
    Label21->setText(find_product->showPicture(code));
}

// The current row of the product list into the search box and its picture on the page.
void SaleWindow::takeProductRow(bool readProduct) {
    const int row = currentRow(DBGrid5);
    // The code is taken from column 0 whatever the search order, since pictures and products are
    // looked up by code.
    const QString code = cell(DBGrid5, row, 0);
    MaskEdit1->setText(cell(DBGrid5, row, RadioGroup1->itemIndex() == 1 ? 1 : 0));
    showProductPicture(code);
    // The product itself is read only on request. No failure flag is passed here, because
    // Button5Click looks the code up again before selling and reports errors there.
    if (readProduct) {
        const QSqlDatabase db = database();
        if (db.isValid())
            TB_Product = lookUpSaleProduct(db, code);
    }
}

// Enter in the search box. In name order several products may look alike, so the focus moves to
// the list for a choice; in code order the row is used at once through Button5. Neither way needs
// the product read yet.
void SaleWindow::MaskEdit1KeyPress() {
    takeProductRow(false);
    if (RadioGroup1->itemIndex() == 1)
        DBGrid5->setFocus();
    else
        Button5->click();
}

void SaleWindow::DBGrid5CellClick() {
    takeProductRow(true);
}

// Enter in the list only takes the row and moves to Button5; nothing is sold until that button is
// pressed.
void SaleWindow::DBGrid5KeyPress() {
    takeProductRow(true);
    Button5->setFocus();
}

// Sells the highlighted product and returns to the line entry page, also when the product is gone
// or the read failed. Only without a valid database does the search page stay up.
void SaleWindow::Button5Click() {
    // Taken from the list and not from the search box, which may hold a name or half-typed text.
    const QString code = cell(DBGrid5, currentRow(DBGrid5), 0);
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    bool failed = false;
    TB_Product = lookUpSaleProduct(db, code, &failed);
    if (!Shape.codeBackAfterSearchUse && TB_Product && RadioGroup1->itemIndex() == 1)
        MaskEdit1->setText(TB_Product->proName);
    // Set before AddSaleLine, so the entry box holds the chosen code while the line is added.
    Edit4->setText(code);
    if (failed)
        prompter().warning(ReadFailedMessage(DatabaseErrorReason(db.lastError())));
    else if (!TB_Product) // gone since the list was read
        prompter().info(QString::fromUtf8(kNotFound));
    else
        AddSaleLine();
    PageControl1->setCurrentWidget(main);
    // Where the code is not put back, the box is empty for the next scan.
    if (Shape.codeBackAfterSearchUse)
        Edit4->setText(code);
    Edit4->setFocus();
}

void SaleWindow::Button6Click() {
    PageControl1->setCurrentWidget(main);
    Edit4->setFocus();
}

void SaleWindow::RadioGroup1Click() {
    // The list is read in the new order before the focus returns to the search box, so the next
    // typing searches the order now shown.
    reopenProductList();
    focusAfterPick(MaskEdit1);
}

void SaleWindow::Button13Click() {
    reopenProductList();
}

// ---- Customer search page ------------------------------------------------------------------

void SaleWindow::openCustomerList() {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    const int item = RadioGroup2->itemIndex();
    // Any index other than 1 or 2, including -1 for no choice, falls back to the code order.
    const CustomerListOrder order = item == 1   ? CustomerListOrder::Name
                                    : item == 2 ? CustomerListOrder::Telephone
                                                : CustomerListOrder::Code;
    // Override cursors are stacked, so each one set needs its own restore; a return added between
    // the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    if (!ReadSaleCustomerList(List_Cust, db, order, &error))
        prompter().warning(error);
    QApplication::restoreOverrideCursor();
    // Captions and widths are applied again after each read; column 1, the customer name, is the
    // one passed as the name column.
    applyGridCaptions(DBGrid3);
    fitGridColumns(DBGrid3, 1);
}

void SaleWindow::ShowCustomerSearchPage() {
    // Unlike the product list, an empty customer list is read again each time the page opens, so
    // customers added since then show up.
    if (List_Cust->columnCount() == 0 || List_Cust->rowCount() == 0)
        openCustomerList();
    PageControl1->setCurrentWidget(find_cust);
    customerSearchCaptions();
    Edit10->clear();
    Edit10->setFocus();
}

void SaleWindow::customerSearchCaptions() {
    const bool english = Language == ScreenLanguage::English;
    // Any other language keeps the Thai captions given when the pages were built.
    if (english || Language == ScreenLanguage::Lao) {
        auto pick = [english](const char *en, const char *lo) { return QString::fromUtf8(english ? en : lo); };
        Label2->setText(pick("Find ?", "ຂໍ້ມູນທີ່ຕ້ອງການຄົ້ນຫາ"));
        Button17->setText(pick("ESC Cancel", "ESC ຍົກເລຶກ"));
        Button9->setText(pick("Exit and Use", "ກລັບ ໃຊ້ງານ"));
        RadioGroup2->setTitle(pick("Search Order By", "Search"));
        // One list serves both the order choices and the grid headers, so its order must match the
        // columns: code, name, telephone.
        const QStringList captions = {pick("Customer Id", "ລະຫັດລູກຄ້າ"), pick("Customer Name", "ຊື່ລູກຄ້າ"),
                                      pick("Tel.", "ໂທ.")};
        // Rebuilt items keep the chosen order, so the list and its search column still agree.
        setChoiceItems(RadioGroup2, captions);
        setGridCaptions(DBGrid3, captions);
    }
}

void SaleWindow::Edit10Change() {
    find_cust->locateTyped();
}

void SaleWindow::DBGrid3CellClick() {
    find_cust->takeCurrentRow();
}

// Enter in the search box takes the row that was found and moves to the list, where a second Enter
// confirms it through DBGrid3KeyDown.
void SaleWindow::Edit10KeyPress() {
    DBGrid3CellClick();
    DBGrid3->setFocus();
}

void SaleWindow::DBGrid3KeyDown() {
    // Goes through the button so that whatever is connected to it runs; click() does nothing while
    // the button is disabled.
    Button9->click();
}

void SaleWindow::RadioGroup2Click() {
    openCustomerList();
    focusAfterPick(Edit10);
}

// Leaving the customer search returns to Edit1, the customer code box, whereas leaving the product
// search returns to Edit4.
void SaleWindow::Button17Click() {
    PageControl1->setCurrentWidget(main);
    Edit1->setFocus();
}

void SaleWindow::ShowProductLookup() {
    OpenProductLookup(this);
}

void SaleWindow::ShowFavourites() {
    // The favourites are opened for the customer code that stands in Edit1 at this moment.
    Tshow_fevorite::Open(Edit1->text(), this);
}
