/*
 * Carries the behaviour shared by the document windows: building the pages and side panels,
 * showing stored documents, and moving between browsing, header editing and line entry. Two states
 * steer it, editState_ for the header and line_State_ for the line being entered, and most
 * commands return early when either is in the wrong one. Documents reach the screen by one path:
 * ShowDocument, moveTo, refreshShown and showAfterEdit hand showRead a way to find the number, and
 * present stores the result before showShown draws it. The build functions come first, buildPages
 * ahead of those that fill its pages, and finishSetUp last, because it connects and scans widgets
 * that must already exist.
 */
#include "backoffice/documentwindow.h"

#include "backoffice/engine/documentheader.h"
#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/documentparty.h"
#include "backoffice/engine/documentsearch.h"
#include "backoffice/engine/documentseries.h"
#include "backoffice/engine/receipttotals.h"
#include "backoffice/pageoverlay.h"
#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/prompter.h"
#include "registers/cRef_Sale_Sql.h"
#include "ui/clerkkeys.h"
#include "ui/listkeys.h"
#include "ui/radiogroup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace cglobal;

namespace backoffice {

namespace {

// A list that Tab reaches without a current row keeps it so: left to itself it would make its first row
// current, and the line buttons would then act on another line than before.
class KeepCurrentRow final : public QObject {
public:
    using QObject::QObject;
    // Setting even an invalid index explicitly tells the view that its current index has been
    // decided, so its own focus handling no longer picks the first row. The event is passed on in
    // either case, and a mouse click is left alone because it chooses a row itself.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusIn) {
            // The cast is unchecked, so this filter may be installed on item views only, as
            // finishSetUp does.
            auto *list = static_cast<QAbstractItemView *>(watched);
            if (!list->currentIndex().isValid() && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
                list->setCurrentIndex(QModelIndex());
        }
        return false;
    }
};

} // namespace

} // namespace backoffice

using namespace backoffice;

// The flag behind shape.openFlag is written again in the destructor, so it must outlive the
// window.
DocumentWindow::DocumentWindow(const DocumentWindowShape &shape, QWidget *parent)
    : QWidget(parent, Qt::Window), shape_(shape) {
    outer_ = StartDocumentWindow(this, QLatin1String(shape.objectName), *shape.openFlag);
}

DocumentWindow::~DocumentWindow() {
    // A window torn down without closing (the program ending) frees the menu all the same.
    *shape_.openFlag = false;
}

void DocumentWindow::buildLoadingNotice() {
    Panel14 = new QFrame(this);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    (new QVBoxLayout(Panel14))->addWidget(new QLabel(QStringLiteral("กำลัง Load ข้อมูล ..."), Panel14));
}

// Creates the five pages of the stack. TabSheet1 is added first, which makes it the page on show
// at the start.
void DocumentWindow::buildPages() {
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget **pages[] = {&TabSheet1, &Inv_Seek, &help_inv, &fine_cust_mobile, &add_cust_mobile};
    // Runs parallel to the array above: the same position must mean the same page in both, and the
    // loop bound must follow their length.
    const char *names[] = {"TabSheet1", "Inv_Seek", "help_inv", "fine_cust_mobile", "add_cust_mobile"};
    for (int i = 0; i < 5; ++i) {
        *pages[i] = new QWidget(PageControl1);
        (*pages[i])->setObjectName(QLatin1String(names[i]));
        PageControl1->addWidget(*pages[i]);
    }
    // Only this page gets its layout here. The party page gets its own in buildPartyFindPage, and
    // a widget holds just one.
    new QVBoxLayout(TabSheet1);
}

// Fills the page buildPages made, so it must run after it and only once. The caption's object name
// is the caller's choice, and the label is returned so that the caller can go on working with it.
QLabel *DocumentWindow::buildPartyFindPage(const char *captionName) {
    auto *v = new QVBoxLayout(fine_cust_mobile);
    list_cust = new QStandardItemModel(0, 2, this);
    list_cust->setObjectName(QStringLiteral("list_cust"));
    list_cust->setHorizontalHeaderLabels({QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    DBGrid1 = new QTableView(fine_cust_mobile);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(list_cust);
    SetUpRowList(DBGrid1);
    KeepColumnsFitted(DBGrid1, 1);
    RadioGroup2 = new RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("ค้นหาโดย"),
                                 {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")}, fine_cust_mobile);
    auto *caption = new QLabel(QStringLiteral("ข้อมูลการค้นหา"), fine_cust_mobile);
    caption->setObjectName(QLatin1String(captionName));
    Edit26 = new QLineEdit(fine_cust_mobile);
    Edit26->setObjectName(QStringLiteral("Edit26"));
    Button7 = new QPushButton(QStringLiteral("ใช้ข้อมูลนี้"), fine_cust_mobile);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button3 = new QPushButton(QStringLiteral("ยกเลิก"), fine_cust_mobile);
    Button3->setObjectName(QStringLiteral("Button3"));
    auto *row = new QHBoxLayout;
    row->addWidget(RadioGroup2);
    row->addWidget(caption);
    row->addWidget(Edit26, 1);
    row->addWidget(Button7);
    row->addWidget(Button3);
    v->addLayout(row);
    v->addWidget(DBGrid1, 1);
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button3, &QPushButton::clicked, this, &DocumentWindow::Button3Click);
    // Text typed for one criterion means nothing for the other, so a new choice empties the box.
    connect(RadioGroup2, &RadioGroup::clicked, this, [this] {
        Edit26->clear();
        Edit26->setFocus();
    });
    // Column 0 holds the code and column 1 the name. With the first choice set, a click on row 3
    // copies cell (3, 0); with any other it copies cell (3, 1), so the box always matches the
    // criterion.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &index) {
        Edit26->setText(list_cust->index(index.row(), RadioGroup2->itemIndex() == 0 ? 0 : 1).data().toString());
    });
    return caption;
}

// The old prices and the lots are never left open together: this hides Panel18, and showOldPrices
// hides the lots in turn. The list is loaded on closing as well as on opening.
void DocumentWindow::toggleLots(const QString &code, const QString &lot) {
    Panel18->hide();
    products->openLots(code, lot);
    QTableView *lots = products->DBGrid6;
    // isVisible() is also false when a parent is hidden, so the toggle only works as one while the
    // panel around the list is on screen.
    const bool show = !lots->isVisible();
    lots->setVisible(show);
    // The Lao screen keeps the Thai captions of the line entry.
    const bool english = Language == ScreenLanguage::English;
    // The button names what the next click will do: once the list is open it offers to close it.
    if (show)
        products->Button23->setText(english ? QStringLiteral("Close Lot-S/N") : QStringLiteral("ปิด Lot-S/N"));
    else
        products->Button23->setText(english ? QStringLiteral("Open Lot-S/N") : QStringLiteral("เปิด Lot-S/N"));
    if (show)
        lots->setFocus();
}

// With the list closed and DBEdit17 disabled the focus stays where it is.
void DocumentWindow::focusLot() {
    if (products->DBGrid6->isVisible())
        products->DBGrid6->setFocus();
    else if (DBEdit17->isEnabled())
        DBEdit17->setFocus();
}

namespace {

// The caption of a line entry's number box in the screen language: on the Thai and English screens as
// the box's label reads; the Lao screen, whose line entry keeps the Thai captions, hears the Lao name.
QString lineBoxName(const QWidget *window, const QLineEdit *box, bool receipt) {
    struct Name {
        const char *box, *label, *thai, *english, *lao;
    };
    // Edit10 is missing here because its name depends on the kind of document; the two entries
    // below cover it.
    static const Name names[] = {
        {"Edit5", "Label22", "จำนวน", "QTY", "ຈຳນວນ"},
        {"Edit6", "Label23", "ลด%", "Disc %", "ສ່ວນຫຼຸດ %"},
        {"Edit1", "Label54", "คงเหลือ", "Balance", "ຄົງເຫຼືອ"},
        {"DBEdit6", "Label24", "ส่วนลดรวม (บาท)", "Sum Discount", "ສ່ວນຫຼຸດລວມ"},
    };
    static const Name salePrice = {"Edit10", "Label27", "ราคา/หน่วย", "Unit Price", "ລາຄາ/ຫົວໜ່ວຍ"};
    static const Name purchasePrice = {"Edit10", "Label27", "ราคาซื้อ/หน่วย", "Purchase Price", "ລາຄາຊື້/ຫົວໜ່ວຍ"};
    // Once this has found a name, the loop below changes nothing, as each pass requires name to be
    // still null.
    const Name *name = box->objectName() == QLatin1String("Edit10") ? (receipt ? &purchasePrice : &salePrice) : nullptr;
    for (const Name &each : names)
        if (!name && box->objectName() == QLatin1String(each.box))
            name = &each;
    // A box without an entry is named by its object name, so the message still points somewhere.
    if (!name)
        return box->objectName();
    if (cglobal::Language == ScreenLanguage::Lao)
        return QString::fromUtf8(name->lao);
    // The label on screen wins over the table, so the message uses the word the clerk is looking
    // at. The mnemonic mark is taken out: "&QTY" is told as "QTY".
    const auto *label = window->findChild<QLabel *>(QLatin1String(name->label));
    const QString shown = label ? label->text().remove(QLatin1Char('&')).trimmed() : QString();
    if (!shown.isEmpty())
        return shown;
    // Reached when the label is absent or blank.
    return QString::fromUtf8(cglobal::Language == ScreenLanguage::English ? name->english : name->thai);
}

// With box "QTY" and typed " 12a " the English text reads: QTY "12a" : Not a number... When only
// blanks were typed the quoted part is left out altogether.
QString lineBoxRefusalMessage(const QString &box, const QString &typed, bool notANumber) {
    const QString value = typed.trimmed().isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(typed.trimmed());
    const QString why =
        notANumber
            ? tri(QStringLiteral("ไม่ใช่ตัวเลข..."), QStringLiteral("Not a number..."), QStringLiteral("ບໍ່ແມ່ນຕົວເລກ..."))
            : tri(QStringLiteral("ตัวเลข...ไม่ถูกต้อง "), QStringLiteral("The number is not valid..."),
                  QStringLiteral("ຕົວເລກບໍ່ຖືກຕ້ອງ..."));
    return box + value + QStringLiteral(" : ") + why;
}

} // namespace

void DocumentWindow::refuseLineBox(QLineEdit *box, bool notANumber) {
    prompter().warning(lineBoxRefusalMessage(lineBoxName(this, box, IsReceiptMode(Tag)), box->text(), notANumber));
    box->setFocus();
    const int length = int(box->text().size());
    // Selects backwards from the end, so the whole entry is marked with the cursor at its start:
    // for "12a" that is setSelection(3, -3). The next key typed replaces the refused text.
    box->setSelection(length, -length);
}

// Checks the quantity, price and discount boxes when the clerk leaves them by Enter or by a change
// of focus. True means the Enter was refused and must go no further; a focus change is never
// swallowed, only answered afterwards.
bool DocumentWindow::lineBoxLeaving(QObject *watched, QEvent *event) {
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box || (box != Edit5 && box != Edit10 && box != Edit6) || lineState_ == EditState::Normal ||
        !Panel8->isVisible())
        return false;
    if (event->type() == QEvent::KeyPress && IsEnterKey(event)) {
        // No value means the entry is accepted. A value means it is refused, and the bool inside
        // only selects the wording, so it must not be read as the verdict.
        const std::optional<bool> refused = lineBoxRefusal(box);
        if (refused)
            refuseLineBox(box, *refused);
        return refused.has_value();
    }
    // The condition tests whether a refusal exists, not the bool it carries; a refusal holding
    // false still counts.
    if (event->type() == QEvent::FocusOut && LeaveCheckWanted(event, {Button1, Button2}) && lineBoxRefusal(box)) {
        // Told once the focus has come to its new place, which the refusal then takes back.
        QPointer<QLineEdit> left = box;
        // By the time this runs the entry may have been closed, the box destroyed or its text
        // corrected, so every condition is tested afresh. The QPointer turns null if the box has
        // gone, and the timer is dropped if the window has.
        QTimer::singleShot(0, this, [this, left] {
            if (!left || lineState_ == EditState::Normal || !Panel8->isVisible())
                return;
            if (const std::optional<bool> refused = lineBoxRefusal(left))
                refuseLineBox(left, *refused);
        });
    }
    return false;
}

// Builds the panel hidden; showOldPrices fills and opens it. Its cancel button only hides it,
// leaving the price in Edit10 untouched.
void DocumentWindow::buildOldPrices(QWidget *parent) {
    Panel18 = new QFrame(parent);
    Panel18->setObjectName(QStringLiteral("Panel18"));
    auto *v = new QVBoxLayout(Panel18);
    Query_Old = new QStandardItemModel(0, 1, this);
    Query_Old->setObjectName(QStringLiteral("Query_Old"));
    Query_Old->setHorizontalHeaderLabels({QStringLiteral("ราคาเดิม")});
    DBGrid5 = new QTableView(Panel18);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid5->setModel(Query_Old);
    if (!shape_.oldPricesAsAmounts) {
        Panel18->setFrameShape(QFrame::StyledPanel);
        SetUpRowList(DBGrid5);
    }
    KeepColumnsFitted(DBGrid5, 0);
    ShowFocusAndCurrentRow(DBGrid5);
    Button14 = new QPushButton(QStringLiteral("ใช้ราคานี้"), Panel18);
    Button14->setObjectName(QStringLiteral("Button14"));
    Button13 = new QPushButton(QStringLiteral("ยกเลิก"), Panel18);
    Button13->setObjectName(QStringLiteral("Button13"));
    v->addWidget(DBGrid5);
    v->addWidget(Button14);
    v->addWidget(Button13);
    Panel18->hide();
    connect(Button14, &QPushButton::clicked, this, &DocumentWindow::Button14Click);
    connect(Button13, &QPushButton::clicked, Panel18, &QWidget::hide);
}

// The panel opens even when there is nothing to list. A connection that does not open gives the
// same picture as a party without earlier prices: an empty list and a disabled Button14.
void DocumentWindow::showOldPrices(const QString &code, const QString &party) {
    Panel18->show();
    products->DBGrid6->hide();
    Query_Old->removeRows(0, Query_Old->rowCount());
    const std::optional<std::vector<Money>> prices =
        connection_.open() ? PreviousPrices(connection_.db(), Tag, code, party) : std::nullopt;
    for (const Money &m : prices.value_or(std::vector<Money>{})) {
        // The text shown may be rounded and grouped by the mask, 1234.5 as 1,234.50 for example,
        // so the plain value is kept beside it in UserRole. Button14Click takes that one, which
        // keeps separators out of the price box.
        auto *item =
            new QStandardItem(shape_.oldPricesAsAmounts ? FormatMask(m, QStringLiteral("#,##0.00")) : m.toString());
        item->setData(m.toString(), Qt::UserRole);
        item->setEditable(false);
        Query_Old->appendRow(item);
    }
    Button14->setEnabled(Query_Old->rowCount() > 0);
}

void DocumentWindow::Button14Click() {
    const int row = ChosenRow(DBGrid5);
    // Without a chosen row the panel stays open for a choice as long as prices are listed; with an
    // empty list it simply closes.
    if (row < 0) {
        if (Query_Old->rowCount() > 0) {
            TellIfAny(ChooseLineMessage(Language));
            DBGrid5->setFocus();
            return;
        }
    } else {
        Edit10->setText(Query_Old->item(row, 0)->data(Qt::UserRole).toString());
    }
    Panel18->hide();
}

// The supervisor panel gets the database through a function, so it asks for the window's
// connection when it needs it instead of holding one from the time of building.
void DocumentWindow::buildSupervisorPanel(QWidget *page) {
    Panel17 = new QFrame(page);
    Panel17->setObjectName(QStringLiteral("Panel17"));
    Panel17->setFrameShape(QFrame::StyledPanel);
    supervisor = new SupervisorPanel(
        Panel17, [this] { return connection_.db(); }, shape_.supervisorRight, shape_.keepPermissionOnFailedLogin);
    PlaceOnPage(Panel17, page, QPoint(4, 4));
    Panel17->hide();
}

// Needs Inv_Seek from buildPages. Mode, series key and database are handed over as functions, so
// the page reads the values of the moment at each call rather than those of the building.
void DocumentWindow::buildSearchPage(const DocumentSearchPage::Shape &shape, const QString &notFoundThai,
                                     const QString &notFoundEnglish) {
    DocumentSearchPage::Setup setup;
    setup.db = [this] {
        // The connection is ensured on each request, since the page may sit open for a long time
        // between two searches.
        connection_.ensure();
        return connection_.db();
    };
    setup.mode = [this] { return Tag; };
    setup.seriesKey = [this] { return series_.key(); };
    setup.notFoundThai = notFoundThai;
    setup.notFoundEnglish = notFoundEnglish;
    searchPage = new DocumentSearchPage(Inv_Seek, shape, setup);
    connect(searchPage, &DocumentSearchPage::back, this, &DocumentWindow::searchBack);
}

// Refused while a header is being added or edited. Panel2 stays hidden for as long as the search
// page is up, and searchBack brings it back.
void DocumentWindow::SpeedButton5Click() {
    if (editState_ != EditState::Normal || !connection_.ensure())
        return;
    Panel2->hide();
    PageControl1->setCurrentWidget(Inv_Seek);
    searchPage->open();
}

void DocumentWindow::searchBack(const QString &number) {
    // An empty number means nothing was chosen. It must not reach ShowDocument, which would take
    // it as a request for the last document of the series.
    if (!number.isEmpty())
        ShowDocument(number);
    Panel2->show();
    PageControl1->setCurrentWidget(TabSheet1);
}

// Leaves the party search without taking anything over and returns to the code box, where the
// clerk can type again.
void DocumentWindow::Button3Click() {
    PageControl1->setCurrentWidget(TabSheet1);
    Panel2->show();
    Edit2->setFocus();
}

void DocumentWindow::startTimer1() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &DocumentWindow::Timer1Timer);
    Timer1->start();
}

// Runs once, half a second after startTimer1, and takes down Panel19.
void DocumentWindow::Timer1Timer() {
    Panel19->hide();
    // A clerk quick enough to open a line within the half second keeps the code typed in it.
    if (lineState_ == EditState::Normal)
        products->MaskEdit1->clear();
    Timer1->stop();
}

// Deletes the document on show, which must have no lines. Two questions are asked, and they differ
// in effect: a no to the first ends the command, while a no to the second keeps the document but
// still rebuilds the counters.
void DocumentWindow::SpeedButton3Click() {
    if (editState_ != EditState::Normal || shownNumber_.isEmpty() || !connection_.ensure())
        return;
    if (Table4->rowCount() > 0) {
        prompter().warning(DocumentHasLinesMessage());
        SetUiState(4);
        return;
    }
    if (!prompter().question(QStringLiteral("การลบ จะลบใบสำคัญออกจากระบบ อาจทำให้เลขใบสำคัญกระโดดไม่ต่อเนื่องได้... "
                                            "ยืนยันการลบหรือไม่ ? ")))
        return;
    // The window numbers with the prefixes it read at its first activation.
    const std::vector<QString> prefixes(settings_.prefixes.begin(), settings_.prefixes.end());
    const bool confirmed = prompter().question(QStringLiteral("ยืนยันการลบใบสำคัญ .. "));
    // The outcome is collected here and told at the very end, after the wait cursor is gone and
    // the buttons are set.
    QString told;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (confirmed) {
        // The header and the counters that follow it go in one write frame.
        const DocumentDeleteResult d = DeleteEmptyDocument(connection_.db(), Tag, shownNumber_, prefixes);
        // Lines can turn up here although Table4 was empty, because the table shows what was last
        // read and the deletion judges for itself.
        if (d.status == DocumentDeleteStatus::HasLines)
            told = DocumentHasLinesMessage();
        else if (d.status == DocumentDeleteStatus::Failed)
            told = d.message.isEmpty() ? CounterRebuildFailedMessage() : d.message;
        // An empty number moves the window to the last document of the series. This happens after
        // a failed deletion too.
        ShowDocument(QString());
    } else if (!RebuildCounters(connection_.db(), prefixes)) {
        told = CounterRebuildFailedMessage();
    }
    QApplication::restoreOverrideCursor();
    SetUiState(4);
    TellIfAny(told);
}

// Opens the add state for a line, or returns false with nothing changed. The connection is tried
// last, so it is not touched when the state already rules the command out. Panel2 stays disabled
// until leaveLineEntry.
bool DocumentWindow::beginLineAdd() {
    if (shownNumber_.isEmpty() || editState_ != EditState::Normal || lineState_ != EditState::Normal ||
        !connection_.ensure())
        return false;
    lineState_ = EditState::Add;
    Panel2->setEnabled(false);
    return true;
}

// A new line starts with quantity 1 and no discount; the other boxes start empty.
void DocumentWindow::startLineBoxes() {
    Edit5->setText(QStringLiteral("1"));
    Edit6->setText(QStringLiteral("0"));
    for (QLineEdit *e : {Edit1, Edit7, Edit10})
        e->clear();
}

// leaveLineEntry enables the same five buttons again, so the two lists have to stay in step.
void DocumentWindow::holdToolbarForLine() {
    for (QPushButton *b : {SpeedButton5, SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton2})
        b->setEnabled(false);
}

void DocumentWindow::leaveLineEntry() {
    // The state goes back before Panel8 is hidden. Hiding moves the focus out of the box being
    // typed in, and lineBoxLeaving ignores that only once lineState_ is Normal.
    lineState_ = EditState::Normal;
    Panel2->setEnabled(true);
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5})
        b->setEnabled(true);
    Panel8->hide();
    // The next line starts at the add-line button; left to itself the focus would fall on the toolbar,
    // where an Enter starts a new document.
    BitBtn1->setFocus();
}

// While the line entry is open, Tab and Shift+Tab go round inside it and never reach the toolbar
// or the lists behind it. With the entry closed, Qt's usual order applies.
bool DocumentWindow::focusNextPrevChild(bool next) {
    if (!Panel8->isVisible())
        return QWidget::focusNextPrevChild(next);
    // The panels that open over the entry (the old prices, the supervisor's log-in) are in its round too.
    const auto inRound = [this](const QWidget *w) {
        for (const QFrame *panel : {Panel8, Panel18, Panel17})
            if (panel->isVisible() && panel->isAncestorOf(w))
                return true;
        return false;
    };
    // Passes over what is hidden, disabled or not meant for Tab, and widgets that hand their focus
    // to another.
    const auto takesTab = [](const QWidget *w) {
        return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
               !w->focusProxy();
    };
    QWidget *from = focusWidget() ? focusWidget() : Panel8;
    // The focus chain is a ring, so the walk ends at its starting point at the latest. It then
    // returns true without moving, which tells Qt that the key is dealt with and keeps the focus
    // inside.
    for (QWidget *w = from;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == from)
            return true;
        if (inRound(w) && takesTab(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

void DocumentWindow::Button1Click() {
    leaveLineEntry();
    // Overrides the focus on BitBtn1 that leaveLineEntry has just set: after a cancel the clerk
    // returns to the list.
    DBGrid2->setFocus();
}

// To be called once every widget is built: the connections need the buttons, and a list created
// later would miss the filter that keeps its current row.
void DocumentWindow::finishSetUp(const QSize &designSize, const QPoint &offset) {
    // The toolbar's and the line entry's buttons that work alike in both windows.
    connect(SpeedButton3, &QPushButton::clicked, this, &DocumentWindow::SpeedButton3Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &DocumentWindow::SpeedButton5Click);
    connect(Button1, &QPushButton::clicked, this, &DocumentWindow::Button1Click);
    SetPickerClient(shape_.caller, this, this);
    SetUpKeys(this);
    // A document's next piece of work is its next line.
    SetNextWork(this, {BitBtn1});
    // The lists keep their current row when Tab reaches them.
    auto *keepRow = new backoffice::KeepCurrentRow(this);
    for (QAbstractItemView *list : findChildren<QAbstractItemView *>())
        list->installEventFilter(keepRow);
    FitOnScreen(this, designSize, offset);
    AtFirstShowOrActivation(this, [this] { FormActivate(); });
}

// The hook runs first, while the series and the connection have not yet been handed over for
// closing.
void DocumentWindow::closeEvent(QCloseEvent *event) {
    beforeClose();
    CloseDocumentWindow(*shape_.openFlag, series_, connection_, event);
}

void DocumentWindow::readSettings() {
    // When the read fails, the settings already held stay in force and settingsRead() is not
    // called.
    if (const std::optional<DocumentSettings> s = ReadDocumentSettings(connection_.db())) {
        settings_ = *s;
        AutoNavigation = s->skinRent;
        settingsRead();
    }
}

// An empty number asks for the last document of the series. If none is found the window is shown
// empty, as the true passed on allows.
void DocumentWindow::ShowDocument(const QString &wanted) {
    showRead([this, wanted] { return wanted.isEmpty() ? series_.last() : std::optional<QString>(wanted); }, true);
}

// The way out of adding or editing, whether saved or not. The state is Normal before the controls
// are set for browsing, and the working number of a new document is forgotten at the end.
void DocumentWindow::leaveEdit(std::initializer_list<QPushButton *> darkened, std::initializer_list<QWidget *> shown,
                               std::initializer_list<QPushButton *> lit) {
    SetEditState(EditState::Normal);
    LockHeaderFields();
    LeaveEditing(PageControl1, TabSheet1, darkened, shown, lit);
    SetUiState(4);
    workingKey_.clear();
}

// Returns true only if something was presented. A connection that does not open and an unwanted
// empty result return false silently, a failed read returns false after a warning, and in all
// three cases the screen stays as it is. The function which is handed on uncalled, so the number
// is looked up as part of the read.
bool DocumentWindow::showRead(const std::function<std::optional<QString>()> &which, bool emptyToo) {
    if (!connection_.open())
        return false;
    const ShownDocument read = ReadShownDocument(connection_.db(), Tag, which, Language);
    if (!read.ok) {
        // The document on show stays, and the user hears why no other came.
        prompter().warning(read.why);
        return false;
    }
    if (!read.found && !emptyToo)
        return false;
    present(read);
    return true;
}

// The members are set before showShown draws, so code called from there already sees the new
// document. A document not found gives a blank header and thereby an empty shownNumber_, which
// updateBrowseButtons takes as nothing on show.
void DocumentWindow::present(const ShownDocument &read) {
    lastShown_ = read;
    header_ = read.found ? read.header : DocumentHeader{};
    shownNumber_ = header_.invNo;
    HeadSaleNo = header_.saleNo;
    HeadSaleName = header_.saleName;
    showShown(read);
    BillNo = shownNumber_;
    updateBrowseButtons();
}

void DocumentWindow::refreshShown() {
    if (editState_ != EditState::Normal || !connection_.ensure())
        return;
    // Copied before the read starts, because presenting the result rewrites the box it comes from.
    const QString number = DBEdit2->text().trimmed();
    showRead([this, number] { return series_.storedOr(number, false); }, true);
}

void DocumentWindow::showAfterEdit(const std::function<std::optional<QString>()> &which) {
    if (showRead(which, true))
        return;
    // Nothing of the add or edit was written, so what was on show before it is what the file held
    // when last read; an empty window when nothing was.
    const ShownDocument before = lastShown_.found ? lastShown_ : ShownDocument{};
    present(before);
}

// Keeps the remembered document level with line changes, so that showAfterEdit falls back to the
// current lines. During an add the lines belong to the new document and must not be put under the
// old one.
void DocumentWindow::keepShownLines(const std::vector<DocumentLine> &lines) {
    if (editState_ != EditState::Add && lastShown_.found && lastShown_.header.invNo == shownNumber_)
        lastShown_.lines = lines;
}

void DocumentWindow::moveTo(NavigatorMove move) {
    if (editState_ != EditState::Normal || (shape_.lineEntryHoldsNavigator && lineState_ != EditState::Normal) ||
        !connection_.open())
        return;
    // Held as a copy, since shownNumber_ itself changes once the target is presented.
    const QString from = shownNumber_;
    // At either end of the series the shown document stays.
    showRead([this, move, from] { return SeriesTarget(series_, move, from); }, false);
}

// Does nothing during an add or edit, when the buttons follow the editing state instead.
void DocumentWindow::updateBrowseButtons() {
    if (editState_ != EditState::Normal)
        return;
    const bool any = !shownNumber_.isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton4, SpeedButton3, Button18, Button19, Button20,
                                                       Button21, DBNavigator1})
        w->setEnabled(any);
}

void DocumentWindow::SetUiState(int state) {
    // The window's own mode: another window may have changed the program-wide one since.
    ApplyUiState(this, shape_.uiStates(), state,
                 [this](const QString &control) { return printButtonEnabled(control); });
}

void DocumentWindow::SetEditState(EditState state) {
    editState_ = state;
}

// Clears the form for a new document under a working number. lastShown_ and shownNumber_ are left
// alone on purpose: they still describe the former document, which showAfterEdit can bring back.
void DocumentWindow::beginNewDocument() {
    SetEditState(EditState::Add);
    HeadSaleName.clear();
    HeadSaleNo.clear();
    UnlockHeaderFields();
    SetUiState(1);
    header_ = DocumentHeader{};
    HeadCustNo.clear();
    HeadCustName.clear();
    HeadCustCard.clear();
    HeadCustAttn.clear();
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit9, Edit11, Edit12, Edit13, Edit14, Edit23, Edit24, DBEdit1, DBEdit2,
                         DBEdit3, DBEdit4})
        e->clear();
    // No entry chosen, which creditIndex reports as -1, unlike position 0, the cash entry.
    ComboBox1->setCurrentIndex(-1);
    ComboBox3->setEditText(LoginName);
    // The number runs from 0 to 999998 and is not padded, so 4211 gives "TEMP4211".
    workingKey_ = QStringLiteral("TEMP") + QString::number(QRandomGenerator::global()->bounded(999999));
    // Read once for both fields, so that date and time belong together even at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    header_.invDate = HeaderDateText(now.date());
    header_.invTime = now.time().toString(QStringLiteral("HH:mm:ss"));
    DBEdit2->setText(workingKey_);
    DBEdit1->setText(header_.invDate);
    DBEdit1->setReadOnly(false);
    Table4->removeRows(0, Table4->rowCount());
}

// Gives the party whose code stands in Edit2. On failure the clerk is told, the box is emptied and
// focused, and nothing is returned. An unknown code and a read that did not succeed are told apart
// by the message.
std::optional<DocumentParty> DocumentWindow::typedParty() {
    const PartyRead read = FindPartyByCode(connection_.db(), Tag, Edit2->text());
    if (read.found)
        return read.party;
    refuseParty(read.ok ? PartyCodeNotFoundMessage() : DocumentLockedMessage());
    return std::nullopt;
}

void DocumentWindow::refuseParty(const QString &why) {
    TellIfAny(why);
    Edit2->clear();
    Edit2->setFocus();
}

void DocumentWindow::beginEdit() {
    SetUiState(1);
    SetEditState(EditState::Edit);
    UnlockHeaderFields();
    // A stored document's date may change, its number may not.
    DBEdit1->setReadOnly(false);
    // Set after the unlocking, so that this has the last word on the number box.
    DBEdit2->setReadOnly(true);
}

// Gives -1 when no row is chosen, and also when the row lies beyond the lines now in the table.
int DocumentWindow::chosenLine() const {
    const int row = ChosenRow(DBGrid2);
    return row < Table4->rowCount() ? row : -1;
}

// For commands that act on one line: the row, or -1 after the reason was told. An empty document
// is told with the caller's text, a missing choice with the general one.
int DocumentWindow::lineForCommand(const QString &noLines) {
    if (Table4->rowCount() == 0) {
        TellIfAny(noLines);
        return -1;
    }
    const int row = chosenLine();
    if (row < 0) {
        TellIfAny(ChooseLineMessage(Language));
        // The arrows then choose one where it can be seen.
        DBGrid2->setFocus();
    }
    return row;
}

// Remembers the choice by document, line id and position. To be called before the table is
// refilled, with the ids that match the rows still on show; without a valid row it gives an empty
// choice.
DocumentWindow::ChosenLine DocumentWindow::chosenBeforeReload(const std::vector<qint64> &rowIds) const {
    const int row = chosenLine();
    if (row < 0 || std::size_t(row) >= rowIds.size())
        return {};
    return {linesOf_, rowIds[std::size_t(row)], row};
}

// Restores the choice after a refill, but only within the same document. A line that still exists
// is found by its id wherever it has moved to; for one that is gone the position counts.
void DocumentWindow::chooseAfterReload(const ChosenLine &before, const std::vector<qint64> &rowIds) {
    // During an add shownNumber_ still names the former document, so an empty number stands in,
    // and no choice is carried over.
    const QString number = editState_ == EditState::Add ? QString() : shownNumber_;
    const bool sameDocument = !number.isEmpty() && number == before.number;
    linesOf_ = number;
    // Cleared before the early return, so another document opens with no line chosen and the line
    // commands ask for one.
    DBGrid2->clearSelection();
    DBGrid2->setCurrentIndex(QModelIndex());
    if (!sameDocument || before.row < 0 || rowIds.empty())
        return;
    int row = -1;
    for (std::size_t i = 0; i < rowIds.size() && row < 0; ++i)
        if (rowIds[i] == before.autoId)
            row = int(i);
    if (row < 0)
        row = qMin(before.row, int(rowIds.size()) - 1);
    DBGrid2->selectRow(row);
    DBGrid2->scrollTo(Table4->index(row, 0));
}

// An id that is not among the lines leaves the choice as it was.
void DocumentWindow::chooseLineWithId(qint64 autoId, const std::vector<qint64> &rowIds) {
    for (std::size_t i = 0; i < rowIds.size(); ++i)
        if (rowIds[i] == autoId) {
            DBGrid2->selectRow(int(i));
            DBGrid2->scrollTo(Table4->index(int(i), 0));
        }
}

// Blank text counts as no term, even when the box still holds an index from an earlier choice.
int DocumentWindow::creditIndex() const {
    return ComboBox1->currentText().trimmed().isEmpty() ? -1 : ComboBox1->currentIndex();
}

QStringList DocumentWindow::creditEntries() const {
    // The document windows store the entry's position, so every language lists the 25 terms in one order.
    QStringList entries;
    const bool english = Language == ScreenLanguage::English;
    // The position in this list is what gets stored, so reordering or leaving out an entry would
    // change the meaning of stored documents. Every language but English shows the Thai labels.
    for (const CreditTerm &term : CreditTerms)
        entries << QString::fromUtf8(english ? term.englishShown : term.thaiLabel);
    // Replaces the text of the first entry without shifting the others.
    entries[0] = english ? QStringLiteral("CASH") : QStringLiteral("สด");
    entries[1] += QLatin1Char(' '); // the one-day entry ends with a blank in both lists
    return entries;
}

// The texts stand in the order languageIndex counts: Thai, English, Lao. A negative index shows no
// hint at all.
void DocumentWindow::HintAddProduct() {
    static const char *const texts[] = {"กดปุ่มเพิ่มสินค้า (ด้านขวา)  หากต้องการเพิ่มสินค้าให้กับบิลใบนี้...",
                                        "Click Button Add Product (on right) To add Product in Bill...",
                                        "ກົດປຸ່ມເພິ່ມສິນຄ້າ ດ້ານຂວາ ຫາກຕ້ອງກາຮເພິ່ມສິນຄ້າໃຫ້ກັບບິນໃບນີ້..."};
    if (languageIndex(Language) >= 0)
        prompter().info(QString::fromUtf8(texts[languageIndex(Language)]));
}

// Picks its text as HintAddProduct does, so the order of the three must match there too.
void DocumentWindow::HintSaveOrCancel() {
    static const char *const texts[] = {
        "กดปุ่มบันทึก (ด้านบน)  หากต้องการบันทึกข้อมูลบิลใบนี้ หรือ กดปุ่มไม่บีนทึก (ด้านบน)  "
        "หากไม่ต้องการบีนทึกบิลใบนี้  ...",
        "Click Button Save or Cancel (on top) To Save or Cancel This Bill...",
        "ກົດປຸ່ມ ບັນທຶກ ດ້ານບົນ ຫາກຕ້ອງການ ບັນທຶກບິນໃບນີ້ ຫຮືອກົດປຸ່ມໄມ່ບັນທຶກ ດ້ານບົນ ຫາກໄມ່ຕ້ອງກາຮບັນທຶກ ບິນໃບນີ້..."};
    if (languageIndex(Language) >= 0)
        prompter().info(QString::fromUtf8(texts[languageIndex(Language)]));
}
