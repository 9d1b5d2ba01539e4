/*
 * Runs the selling window from customer to open bill, working through engine helpers for the
 * database side. The constructor builds the page, puts the models behind the grids and wires the
 * boxes and buttons; FormCreate prepares the closed state, and the first activation finishes it
 * from the settings row. Typed entry, search page and keypad all meet in StartBill, where
 * CustomerStep fills and locks the customer boxes and BillStep asks for the login and creates the
 * header. TB_detail, Lines and CurrentBillNo then describe the open bill, and FormClose releases
 * them before the connection.
 */
#include "pos/salewindow.h"

#include "pos/salehelpers.h"

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "pos/cpassword_pos.h"
#include "pos/engine/billdelete.h"
#include "pos/engine/salelists.h"
#include "trade/entrylimits.h"
#include "ui/commonwidgets.h"
#include "ui/linegridview.h"
#include "ui/radiogroup.h"

#include <QCloseEvent>
#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

using namespace cglobal;

// The sale grid shows prices through the display mask of the screen language and quantities through
// the quantity mask, so that a weighed line keeps the decimals it was sold with.
class LineFormatModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Mask for columns 5 and 7; while it is empty the amounts show as Money's plain text.
    QString mask;
    // Mask for column 3 alone, with the same fallback when empty.
    QString quantityMask;

    // Only the display text changes: other roles, other columns and null values pass through as
    // the source gives them, so a null price stays null instead of turning into a formatted zero.
    QVariant data(const QModelIndex &index, int role) const override {
        const QVariant v = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || !isFormatted(index.column()) || v.isNull())
            return v;
        const Money m = Money::fromVariant(v);
        const QString &shown = index.column() == QuantityColumn ? quantityMask : mask;
        return shown.isEmpty() ? m.toString() : FormatMask(m, shown);
    }

private:
    // pro_qty, unit_price and price of the grid's select.
    static constexpr int QuantityColumn = 3;
    static bool isFormatted(int column) { return column == QuantityColumn || column == 5 || column == 7; }
};

// The masks are read at the next data call. No change signal is sent here, so cells already on
// screen keep their text until the grid reads them again.
void SaleWindow::setLineMask(const QString &mask, const QString &quantityMask) {
    LineFormats->mask = mask;
    LineFormats->quantityMask = quantityMask;
}

// The file name is taken relative to AppFolder. When the load fails the label is emptied, so the
// picture shown before does not stay on as if it belonged to the new file.
bool SaleWindow::loadPicture(QLabel *target, const QString &file) {
    QPixmap pixmap;
    if (!pixmap.load(AppFolder + file)) {
        target->setPixmap(QPixmap());
        return false;
    }
    target->setPixmap(pixmap);
    return true;
}

SaleWindow::SaleWindow(QWidget *parent, const SaleWindowShape &shape) : QWidget(parent, Qt::Window), Shape(shape) {
    SetUpKeys(this);
    setObjectName(QLatin1String(shape.objectName));
    // Qt deletes the window once a close is accepted, so the destructor runs after closeEvent and
    // relies on the closed flag.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("SaleWindow, QWidget#Body { background: silver; }"));
    setWindowTitle(QStringLiteral(" P.O.S <ระบบขาย ณ. จุดขาย  POS.>"));

    // Must come before the models and connections below, which use the grids, boxes and buttons of
    // the page.
    buildBody();

    TB_detail = new QSqlQueryModel(this);
    TB_detail->setObjectName(QStringLiteral("TB_detail"));
    // The formatting model stands between TB_detail and the grid. It keeps rows and columns as
    // they are, so a row number counted in TB_detail can be used directly on DBGrid1.
    LineFormats = new LineFormatModel(this);
    LineFormats->setSourceModel(TB_detail);
    DBGrid1->setModel(LineFormats);
    // The bill's lines: the amount stays in view, a long name wraps.
    KeepColumnsFitted(DBGrid1, 2, 200, LongText::Wraps);
    KeepCurrentLineInView(DBGrid1);
    List_Product = new ProductListModel(this);
    List_Product->setObjectName(QStringLiteral("List_Product"));
    DBGrid5->setModel(List_Product);
    connect(List_Product, &ProductListModel::readFailed, this, [](const QString &error) { prompter().warning(error); });
    List_Cust = new QSqlQueryModel(this);
    List_Cust->setObjectName(QStringLiteral("List_Cust"));
    DBGrid3->setModel(List_Cust);

    connect(Edit1, &QLineEdit::returnPressed, this, &SaleWindow::Edit1KeyPress);
    Edit1->installEventFilter(this);
    connect(Button9, &QPushButton::clicked, this, &SaleWindow::Button9Click);
    connect(Edit4, &QLineEdit::returnPressed, this, &SaleWindow::Edit4KeyPress);
    // Enter in the quantity or discount box keeps the value for the next line and goes back to the code.
    for (QLineEdit *box : {Edit5, Edit7})
        connect(box, &QLineEdit::returnPressed, this, [this] {
            // Only the product code is cleared; the typed quantity and discount stay in their
            // boxes.
            Edit4->clear();
            Edit4->setFocus();
        });
    connect(DBEdit1, &QLineEdit::returnPressed, this, &SaleWindow::SaveBillTotals);
    connect(Edit11, &QLineEdit::returnPressed, this, &SaleWindow::Edit11KeyPress);
    connect(Button7, &QPushButton::clicked, this, &SaleWindow::Button7Click);
    connect(Button15, &QPushButton::clicked, this, &SaleWindow::Button15Click);
    connect(Button16, &QPushButton::clicked, this, &SaleWindow::DeleteSaleLine);
    connectBillActions();
    buildKeysAndButtons();
}

// Covers a window destroyed without a close event, for example along with its parent. After a
// normal close the flag is set and the release is not run twice.
SaleWindow::~SaleWindow() {
    if (!closed)
        FormClose();
}

// Gives an invalid QSqlDatabase when no connection can be had, so callers test isValid() before
// use and leave their work undone.
QSqlDatabase SaleWindow::database() {
    return Database1.ensure() ? Database1.db() : QSqlDatabase();
}

// The creation steps both windows take; each window adds its own around them.
void SaleWindow::FormCreate() {
    // The wait cursor stays until FormActivate removes it.
    setCursor(Qt::WaitCursor);
    FirstActivation = true;
    Panel4->setVisible(false);
    Panel8->setVisible(false);
    for (QWidget *w :
         {static_cast<QWidget *>(Image23), static_cast<QWidget *>(Image24), static_cast<QWidget *>(Button7),
          static_cast<QWidget *>(Button16), static_cast<QWidget *>(Button15), static_cast<QWidget *>(Button14)})
        w->setEnabled(false);
    LoadQuickButtons();
    // The banknote pictures of the cash page are loaded by their own page.
    const QSqlDatabase db = database();
    if (db.isValid())
        LevelThresholds = ReadLevelThresholds(db);
}

// The list is read in the order chosen in RadioGroup1: item 0 gives code order, any other index,
// including -1 for no choice, gives name order. Captions and widths are set after the read because
// they belong to the columns just loaded.
void SaleWindow::OpenProductList() {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    const ProductLookupOrder order =
        RadioGroup1->itemIndex() != 0 ? ProductLookupOrder::ByName : ProductLookupOrder::ByCode;
    QString error;
    if (!List_Product->open(db.connectionName(), order, &error)) {
        prompter().warning(error);
        return;
    }
    applyGridCaptions(DBGrid5);
    fitGridColumns(DBGrid5, 1);
}

// WindowActivate arrives each time the window becomes the active one, also on return from a
// dialog, so FormActivate must bear being run again in the middle of a bill.
bool SaleWindow::event(QEvent *e) {
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(e);
}

// Runs at each activation: the code box takes PickedProductCode, replacing whatever was typed
// there, and the quantity, discount and salesperson boxes become read-only again. Only the
// OneTimeSetUp part is limited to the first time. The panels are shown after it because it hides
// Panel1 while it works.
void SaleWindow::FormActivate() {
    unsetCursor();
    Edit4->setText(PickedProductCode);
    ApplyActivationCaptions();
    if (FirstActivation)
        OneTimeSetUp();
    for (QWidget *w : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Panel4),
                       static_cast<QWidget *>(PageControl1), static_cast<QWidget *>(Panel8)})
        w->setVisible(true);
    Edit5->setReadOnly(true);
    Edit7->setReadOnly(true);
    Edit9->setReadOnly(true);
    activated();
}

void SaleWindow::OneTimeSetUp() {
    // Cleared before the other steps, so that an activation arriving while they run, such as after
    // a warning box closes, does not start the set-up again.
    FirstActivation = false;
    Panel1->setVisible(false);
    loadPicture(Image500, QStringLiteral("pict_help.jpg"));
    // The qualified name is needed because the member OfficeNo hides the global one inside the
    // class.
    OfficeNo = cglobal::OfficeNo;

    // The cash page's amounts start from zero with the cash page itself.
    PageControl1->setCurrentWidget(main);
    Panel2->setVisible(false);
    PageControl2->setCurrentIndex(0);
    PageControl2->setEnabled(false);
    Edit9->setText(SalespersonName);
    readSettingsRow();
    BillMode = modeAtSetUp();
    Tag = BillMode;
    setUpLooks();
    // The cash discount button and its amount are offered in bill mode 1 only.
    Button7->setVisible(BillMode == 1);
    Label11->setVisible(BillMode == 1);
    Button10->setVisible(true);
    Button14->setVisible(true);
    setUpDone();
    unsetCursor();
    // Shown by now, so the screen and the window's frame are known.
    fitToScreen();
}

// Settings, PosPass and TouchKeypad are replaced together, and only when a row was found. Without
// a connection nothing is said here; with one but no row, the cashier gets a warning and the
// values held before remain.
void SaleWindow::readSettingsRow() {
    const QSqlDatabase db = database();
    const std::optional<ShopSettings> settings = db.isValid() ? ReadShopSettings(db) : std::nullopt;
    if (settings && settings->found) {
        Settings = *settings;
        PosPass = Settings.posPass;
        TouchKeypad = Settings.touch;
    } else if (db.isValid()) {
        prompter().warning(ReadFailedMessage(DatabaseErrorReason(db.lastError())));
    }
}

// Reads the lines of the given bill into the sale grid. After a failed read it stops before
// captions, selection and linesShown.
void SaleWindow::OpenDocumentLines(const QString &number) {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    // Showing any other bill (a new customer's empty grid, a reprinted bill) ends line entry into the
    // open one, so nothing typed next can land in a paid or listed bill.
    if (Lines && number != Lines->billNo())
        Lines->closeBill();
    QString error;
    if (!ReadSaleBillLines(TB_detail, db, number, &error)) {
        prompter().warning(error);
        return;
    }
    applyGridCaptions(DBGrid1);
    // Hidden again after each read, and before the widths are fitted, so these columns take no
    // room from the name in column 2.
    for (int hidden : {0, 1, 6, 8})
        DBGrid1->setColumnHidden(hidden, true);
    fitGridColumns(DBGrid1, 2);
    // The last line is selected, so the one at the end of the bill is current after a read.
    if (TB_detail->rowCount() > 0)
        DBGrid1->selectRow(TB_detail->rowCount() - 1);
    linesShown();
}

// Brings boxes, labels and totals back to the state before a customer and closes the bill in the
// line engine. It leaves Button4 alone; readyForCustomer opens that as well.
void SaleWindow::ClearSaleScreen() {
    for (QWidget *w :
         {static_cast<QWidget *>(Button7), static_cast<QWidget *>(Button15), static_cast<QWidget *>(Button16),
          static_cast<QWidget *>(Button14), static_cast<QWidget *>(Button8), static_cast<QWidget *>(Edit4),
          static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Edit7)})
        w->setEnabled(false);
    Edit4->clear();
    Edit5->setText(QStringLiteral("1"));
    Edit7->setText(QStringLiteral("0"));
    Edit1->setEnabled(true);
    Edit1->setReadOnly(false);
    // The text is "0" and not empty, so Enter on the untouched box goes on to the customer lookup
    // instead of stopping at the empty test in Edit1KeyPress.
    Edit1->setText(QStringLiteral("0"));
    for (QLineEdit *e : {Edit2, Edit3, Edit8}) {
        e->setReadOnly(false);
        e->clear();
    }
    Button1->setEnabled(true);
    for (QLabel *l : {Label23, Label18, Label37, Label39})
        l->clear();
    Label17->setText(QStringLiteral("# 0"));
    for (QLabel *l : {Label30, Label14, Label11, Label15})
        l->setText(QStringLiteral("0.00"));
    setBigTotal(QStringLiteral("0.00"));
    DBEdit1->setText(QStringLiteral("0"));
    Panel6->setVisible(false);
    Panel2->setVisible(false);
    ItemCount = 0;
    AmountDueText = QStringLiteral("0");
    TB_Product.reset();
    if (Lines)
        Lines->closeBill();
}

void SaleWindow::readyForCustomer() {
    ClearSaleScreen();
    // The customer search and the cash customer are open again (the clearing opens the print button).
    Button4->setEnabled(true);
    customerChoiceOpen(true);
}

bool SaleWindow::eventFilter(QObject *watched, QEvent *e) {
    // The press is noticed but not consumed here, so the box still gets its click and places the
    // cursor.
    if (watched == Edit1 && e->type() == QEvent::MouseButtonPress)
        Edit1Click();
    if (keysObjectFilter(watched, e))
        return true;
    return QWidget::eventFilter(watched, e);
}

void SaleWindow::ShowKeypad(const QString &target) {
    OpenSaleKeypad(this, target);
}

// The keypad opens only with the touch setting at "1" and while the box is unlocked, which means
// no customer has been taken yet.
void SaleWindow::Edit1Click() {
    if (TouchKeypad == QLatin1String("1") && !Edit1->isReadOnly())
        ShowKeypad(QStringLiteral("lo_cust"));
}

void SaleWindow::Edit1KeyPress() {
    // Once a customer is chosen the box is locked; a second Enter must not start another bill.
    if (Edit1->isReadOnly())
        return;
    if (Edit1->text().isEmpty()) {
        if (TouchKeypad == QLatin1String("1"))
            ShowKeypad(QStringLiteral("lo_cust"));
        return;
    }
    StartBill(StartPath::Typed);
}

void SaleWindow::Button9Click() {
    PageControl1->setCurrentWidget(main);
    StartBill(StartPath::SearchPage);
}

void SaleWindow::FindCustomerForBill() {
    StartBill(StartPath::Keypad);
}

void SaleWindow::StartBill(StartPath path) {
    // One bill at a time: the cash button or the customer search must not leave the open bill behind.
    if (billIsOpen())
        return;
    // The header is tried only after a customer was found, since it is built from the Customer and
    // the group stored by that step.
    if (CustomerStep(path))
        BillStep();
}

// Finds the customer by the code of the selected list row, or by the text in Edit1 for the typed
// and keypad paths. On an error or no match it returns false before the bill fields are touched.
// On success it fills the customer fields, locks them and opens the product entry.
bool SaleWindow::CustomerStep(StartPath path) {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return false;
    CustomerLookup found;
    if (path == StartPath::SearchPage) {
        // With no row selected the code is empty, and the lookup is still made with that empty
        // code.
        const QModelIndex current = DBGrid3->currentIndex();
        const QString code =
            current.isValid() ? List_Cust->data(List_Cust->index(current.row(), 0)).toString() : QString();
        found = FindCustomerByCode(db, code);
        if (found.status == LookupStatus::Found)
            Edit1->setText(code);
    } else {
        found = FindCustomerForText(db, Edit1->text());
    }
    if (found.status == LookupStatus::DatabaseError) {
        prompter().warning(found.error);
        return false;
    }
    if (found.status == LookupStatus::NotFound) {
        const QString text = customerNotFoundText(path);
        if (!text.isEmpty())
            prompter().info(text);
        // Only typed text is cleared for a new try; after the keypad it stays in the box.
        if (path == StartPath::Typed)
            Edit1->clear();
        return false;
    }

    Label17->setVisible(true);
    // A throwaway key such as TEMP4711, drawn from 0 to 999998, serves to show the grid for a bill
    // that has no number yet. The real number replaces it in CreateBillHeader.
    TempBillKey = QStringLiteral("TEMP") + QString::number(QRandomGenerator::global()->bounded(999999));
    OpenDocumentLines(TempBillKey);
    const QDate today = QDate::currentDate();
    SaleDate = path == StartPath::Keypad ? DateToThaiText(today) : today.toString(QStringLiteral("dd/MM/yyyy"));
    Customer = found.customer;
    // Needs both SaleDate and the customer's credit, so these are set first.
    SaleDueDate = RecalcDueDate(SaleDate, Customer.credit);

    Edit2->setText(Customer.name);
    Edit3->setText(Customer.add1.trimmed() + QLatin1Char(' ') + Customer.add2.trimmed());
    QString place = Customer.add4.trimmed();
    // Telephone and fax are added only when filled. With add4 "Bangkok", tel " 123 " and no fax,
    // the box reads "Bangkok Tel 123".
    if (!Customer.tel.trimmed().isEmpty())
        place += QStringLiteral(" Tel ") + Customer.tel.trimmed();
    if (!Customer.fax.trimmed().isEmpty())
        place += QStringLiteral(" fax ") + Customer.fax.trimmed();
    Edit8->setText(place);
    // The customer's own discount becomes the starting value of the line discount box.
    Edit7->setText(Customer.discount.toString());
    Label39->setText(Customer.credit);
    Label37->setText(SaleDueDate);

    Button4->setEnabled(false);
    Button14->setEnabled(true);
    // The read-only state of Edit1 is also the mark that a customer is chosen: Edit1KeyPress and
    // Edit1Click both test it.
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->setReadOnly(true);
    for (QWidget *w : {static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Edit7),
                       static_cast<QWidget *>(Button8)})
        w->setEnabled(true);
    Edit4->setText(PickedProductCode);
    customerShown(path);
    return true;
}

QString SaleWindow::customerNotFoundText(StartPath path) const {
    if (path == StartPath::SearchPage)
        return tri(QStringLiteral("ไม่พบลูกค้านี้"), QStringLiteral("Cannot find data..."), QString());
    return QStringLiteral("ไม่พบข้อมูลนี้...");
}

// A PosPass of "0" skips the login; any other value, an empty one included, asks for it. A refused
// login clears the customer, while a header that could not be created keeps the typed one for
// another try.
void SaleWindow::BillStep() {
    if (PosPass != QLatin1String("0")) {
        Tpassword_pos login(this);
        login.exec();
        if (PosLoginOk != 1) {
            refuseBillAfterLogin();
            return;
        }
    }
    if (!CreateBillHeader()) {
        // No bill was begun (a refused first number, a busy file): undo what the customer step locked,
        // keeping the typed customer, so that Enter or the cash button starts the bill again at once.
        const QString typed = Edit1->text();
        readyForCustomer();
        // Put back after readyForCustomer, whose clearing sets the box to "0".
        Edit1->setText(typed);
        Edit1->selectAll();
        Edit1->setFocus();
        return;
    }
    Button1->setEnabled(false);
    Button10->setEnabled(true);
    Button14->setEnabled(true);
    PageControl2->setEnabled(true);
    Edit4->setFocus();
    if (TouchKeypad == QLatin1String("1"))
        ShowKeypad(QStringLiteral("lo_product"));
}

// Clears the customer and returns to waiting for one. The entry boxes are made read-only here, not
// disabled, and the totals are left as they are.
void SaleWindow::refuseBillAfterLogin() {
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit8})
        e->clear();
    Edit1->setReadOnly(false);
    for (QLineEdit *e : {Edit4, Edit5, Edit7})
        e->setReadOnly(true);
    Button4->setEnabled(true);
    // Back to waiting for a customer, the cash button included.
    customerChoiceOpen(true);
    Button8->setEnabled(false);
    Edit1->setFocus();
}

// Creates the header through the global function of the same name, then takes over its number in
// the window and the line engine. Nothing in the window changes when it returns false.
bool SaleWindow::CreateBillHeader() {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return false;
    NewBillInput input;
    input.mode = BillMode;
    input.ofNo = OfficeNo;
    input.customer = Customer;
    input.saleNo = SalespersonNo;
    input.saleName = SalespersonName;
    input.now = QDateTime::currentDateTime();
    input.language = Language;
    const std::optional<CreatedBill> bill = ::CreateBillHeader(db, input, prompter());
    if (!bill)
        return false;
    // Modes 1 to 4 map to places 0 to 3, so mode 3 stores its prefix at index 2. Other modes have
    // no place and must not reach the array.
    if (BillMode >= 1 && BillMode <= 4)
        Settings.prefix[std::size_t(BillMode - 1)] = bill->prefix;
    Header = bill->header;
    BillNo = Header.invNo;
    Label23->setText(Header.invNo);
    Shape1->setVisible(true);
    CurrentBillNo = Header.invNo;
    ItemCount = 0;
    if (SaleLineEngine *lines = saleLines()) {
        // Mode, tax type, price levels and line stamp are handed over before the bill is opened,
        // so they are in place for its first line.
        lines->setSettings(BillMode, Settings.typeVat, LevelThresholds);
        lines->setLineStamp(Shape.lineStamp);
        lines->openBill(CurrentBillNo, Customer.group);
        showTotals(BillTotals());
    }
    // Comes after openBill with the same number; OpenDocumentLines closes the engine's bill when
    // the numbers differ.
    OpenDocumentLines(CurrentBillNo);
    EditState = QStringLiteral("normal");
    return true;
}

// English closes without asking; Lao and the remaining languages ask first, and a "no" keeps the
// window open.
bool SaleWindow::FormCloseQuery() {
    if (Language == ScreenLanguage::English)
        return true;
    const QString question =
        Language == ScreenLanguage::Lao ? QStringLiteral("ເລິກການທຳງານ ?") : QStringLiteral("ต้องการเลิกการทำงาน ?");
    return prompter().question(question);
}

void SaleWindow::closeEvent(QCloseEvent *e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

// Marks the window closed first, so the destructor does not repeat the work. The models and the
// line engine are let go before the connection closes, because Qt queries still held on a
// connection must not outlive it.
void SaleWindow::FormClose() {
    closed = true;
    windowClosed();
    FirstActivation = false;
    TB_detail->clear();
    TB_master->clear();
    List_Product->clear();
    List_Cust->clear();
    Lines.reset();
    Database1.close();
}
