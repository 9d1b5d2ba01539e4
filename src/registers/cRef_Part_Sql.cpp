/*
 * Runs the product register, with the record boxes on one page of a tab widget and search, mix,
 * barcode and picture pages beside it. The controller holds the rows and the mode. Add, Copy and
 * Edit note the row in keptRow_, switch the toolbar to editing and unlock the boxes; Save checks
 * the boxes, gathers them by column and hands them to the controller, and Cancel returns to the
 * kept row. The event filter carries the keyboard work: Enter moves along the boxes, the two flag
 * boxes are checked when left, and the first sale price is spread to the other levels.
 */
#include "registers/cRef_Part_Sql.h"

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "print/cprnlabel.h"
#include "registers/cRef_Part_Sql_parts.h"
#include "registers/engine/scalethresholds.h"
#include "registers/registernavigator.h"
#include "registers/registersave.h"
#include "trade/stockbalance.h"
#include "ui/commonwidgets.h"
#include "ui/windowsupport.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace productregister;

TRef_Part_Sql::TRef_Part_Sql(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("Ref_Part_Sql"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" ทะเบียน สินค้า อะไหล่ และค่าบริการ"));
    setStyleSheet(QStringLiteral("TRef_Part_Sql { background: silver; }"));
    forms::Ref_Part_Sql = this;
    connection_.open();
    // The flag is raised before FormActivate runs. Until then the event filter passes events on
    // untouched, because the boxes are still being built.
    AtFirstShowOrActivation(this, [this] {
        setUpBegun_ = true;
        FormActivate();
    });
    controller_ = std::make_unique<RegisterController>(ProductRegister(), connection_.db());

    // The window's layout has to exist before buildToolbar, which fetches it through layout() and
    // adds its panel. The toolbar is added first, so it stays above the scrolling pages.
    auto *outer = new QVBoxLayout(this);
    buildToolbar();
    tabsheet1 = new QTabWidget(this);
    tabsheet1->setObjectName(QStringLiteral("tabsheet1"));
    // The tabs are hidden: pages are changed from code by setCurrentWidget, so a button can decide
    // what happens on the way.
    tabsheet1->tabBar()->hide();
    buildRecordPage();
    buildSearchPage();
    buildHowPage();
    buildMixPage();
    buildBarcodePage();
    buildPicturePage();
    // The record page is taller than a 1366 x 768 screen: the pages scroll under the toolbar, so the
    // window fits the screen and every button stays within reach.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(tabsheet1);
    outer->addWidget(scroll);
    // A page opens at its start: the barcode sheet, shorter than the record page, would otherwise show
    // the empty part below it when the record page was scrolled down to its button.
    connect(tabsheet1, &QTabWidget::currentChanged, scroll, [scroll] {
        scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->minimum());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->minimum());
    });
    const QSize pages = tabsheet1->sizeHint();
    const QMargins m = outer->contentsMargins();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Wide enough for the toolbar in one row where the screen allows it.
    const QWidget *bar = findChild<QWidget *>(QStringLiteral("Panel1"));
    // The wider of pages and toolbar decides, limited to the room on the screen. With pages of
    // 900, a scroll bar of 17, a toolbar of 1100 and margins of 9 on each side, the width is 1118;
    // a screen with room for 1024 gives 1024.
    const int width = qMin(qMax(pages.width() + scrollBar, bar->sizeHint().width()) + m.left() + m.right(),
                           RoomOnScreen(this).width());
    // The toolbar wraps, so its height depends on the width it really gets, without the margins.
    // In the narrow case above it is asked for its height at 1006, where the buttons may need a
    // second row.
    const int barHeight = bar->heightForWidth(width - m.left() - m.right());
    FitOnScreen(this, QSize(width, barHeight + outer->spacing() + pages.height() + m.top() + m.bottom()));
}

TRef_Part_Sql::~TRef_Part_Sql() = default;

QString TRef_Part_Sql::RegisterEditMode() const {
    return RegisterModeText(controller_ ? controller_->mode() : RegisterMode::Normal);
}

QString TRef_Part_Sql::EditCode() const {
    return controller_ ? controller_->EditCode() : QString();
}

// False also after closing, when the controller is gone, so late events and timers may ask it.
bool TRef_Part_Sql::editing() const {
    return controller_ && controller_->mode() != RegisterMode::Normal;
}

// ---- Layout ------------------------------------------------------------------------------------

void TRef_Part_Sql::buildToolbar() {
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // A narrow screen puts the buttons in a second row rather than widening the window.
    auto *bar = new FlowLayout(panel);
    bar->setContentsMargins(2, 2, 2, 2);
    auto button = [](QWidget *parent, QLayout *layout, const char *name, const QString &text) {
        return AddToolButton(parent, layout, QString::fromLatin1(name), text);
    };
    SpeedButton1 = button(panel, bar, "SpeedButton1", QStringLiteral("เ&พิ่ม"));
    SpeedButton7 = button(panel, bar, "SpeedButton7", QStringLiteral("เพิ่ม Copy ข้อมูล"));
    SpeedButton3 = button(panel, bar, "SpeedButton3", QStringLiteral("แ&ก้ไข"));
    SpeedButton4 = button(panel, bar, "SpeedButton4", QStringLiteral("ล&บ"));
    SpeedButton11 = button(panel, bar, "SpeedButton11", QStringLiteral("Refresh"));
    // The navigator moves only the controller's row; the boxes follow through ShowProductRecord.
    DBNavigator1 = AddNavigator(panel, bar, [this](NavigatorMove move) {
        MoveController(*controller_, move);
        ShowProductRecord();
    });
    SpeedButton6 = button(panel, bar, "SpeedButton6", QStringLiteral("&ยกเลิก"));
    Button8 = button(panel, bar, "Button8", QStringLiteral("บัน&ทึก"));
    SpeedButton2 = button(panel, bar, "SpeedButton2", QStringLiteral("เ&ลิก"));
    SpeedButton5 = button(panel, bar, "SpeedButton5", QStringLiteral("ค้นหา"));
    SpeedButton8 = button(panel, bar, "SpeedButton8", QStringLiteral("วิธีใช้งาน"));
    SpeedButton9 = button(panel, bar, "SpeedButton9", QStringLiteral("Import"));
    SpeedButton9->hide();
    static_cast<QVBoxLayout *>(layout())->addWidget(panel);

    connect(SpeedButton1, &QPushButton::clicked, this, &TRef_Part_Sql::SpeedButton1Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TRef_Part_Sql::SpeedButton7Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRef_Part_Sql::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TRef_Part_Sql::SpeedButton4Click);
    connect(SpeedButton11, &QPushButton::clicked, this, &TRef_Part_Sql::SpeedButton11Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TRef_Part_Sql::SpeedButton6Click);
    connect(Button8, &QPushButton::clicked, this, &TRef_Part_Sql::Button8Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    connect(SpeedButton5, &QPushButton::clicked, this, &TRef_Part_Sql::SpeedButton5Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &TRef_Part_Sql::SpeedButton8Click);
    // After a save or a cancel the next product starts at Add.
    SetNextWork(this, {SpeedButton1});
    SetCancelWork(this, SpeedButton6);
}

// ---- Set-up --------------------------------------------------------------------------------------

void TRef_Part_Sql::FormActivate() {
    WarnIfNotOpen(connection_);
    // The window starts in browsing, with Save and Cancel off and the boxes locked, before any
    // product is loaded.
    EnterBrowseState();
    LockEditFields();
    ShowHelpPicture(Image3);
    tabsheet1->setCurrentWidget(Spare);
    ApplyLanguageCaptions();
    setWindowTitle(tri(QStringLiteral(" ทะเบียน สินค้า อะไหล่ และค่าบริการ"), QStringLiteral(" Reference Product"),
                       QStringLiteral(" ອ້າງອິງ ສິນຄ້າ ")));
    ComboBox1->setEnabled(false);
    {
        // Clearing and refilling the list would otherwise announce index changes as if a mix group
        // had been picked. The braces end the blocking before the products are opened.
        const QSignalBlocker block(ComboBox2);
        ComboBox2->clear();
        ComboBox2->addItems(MixGroupCodes(connection_.db()));
        if (ComboBox2->count() > 0)
            ComboBox2->setCurrentIndex(0);
    }
    // The thresholds are read before the first row is shown, so that every save copies the
    // table's quantities whatever the product's price type.
    ShowScaleLabels();
    OpenProductTable();
}

void TRef_Part_Sql::ApplyLanguageCaptions() {
    // Looks for a label of that name first and then for a button; a name that is neither is passed
    // over. One list of names can so serve both kinds, but the pages must have been built before.
    auto set = [this](const char *name, const QString &text) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(name)))
            l->setText(text);
        else if (auto *b = findChild<QPushButton *>(QString::fromLatin1(name)))
            b->setText(text);
    };
    if (english() || cglobal::Language == ScreenLanguage::Lao) {
        // Lao uses the English words on the buttons.
        set("SpeedButton1", QStringLiteral("&Add"));
        set("SpeedButton7", QStringLiteral("&Add Copy"));
        set("SpeedButton3", QStringLiteral("&Edit"));
        set("SpeedButton4", QStringLiteral("&Delete"));
        set("SpeedButton6", QStringLiteral("&Cancel"));
        set("Button8", QStringLiteral("&Post"));
        set("SpeedButton2", QStringLiteral("E&xit"));
        set("SpeedButton5", QStringLiteral("search"));
        set("SpeedButton8", QStringLiteral("How to"));
        set("Button1", QStringLiteral("Print Barcode"));
        set("Button13", QStringLiteral("Add/Edit Picture"));
        set("Button2", QStringLiteral("Barcode Other"));
        set("Button9", QStringLiteral("Label (A12)"));
        set("Label10", QStringLiteral("Search"));
        set("Label30", QStringLiteral("Lot Default"));
        set("Label56", QStringLiteral("Lot No. or S/N"));
        set("Label1", QStringLiteral("Product Id."));
        set("Label2", QStringLiteral("<Max 13 Digit>"));
        set("Label3", QStringLiteral("Product Name"));
        set("Label4", QStringLiteral("Unit"));
        set("Label6", QStringLiteral("Group"));
        set("Label8", QStringLiteral("Tax rate"));
        set("Label9", QStringLiteral("Auto Stock"));
        set("Label11", QStringLiteral("Brand"));
        set("Label12", QStringLiteral("Model"));
        set("Label13", QStringLiteral("Store"));
        set("Label14", QStringLiteral("Use for"));
        set("Label27", QStringLiteral("Purchase Price"));
        set("Label20", QStringLiteral("Sell Price"));
        set("Label70", QStringLiteral("Pricing"));
        set("Label71", QStringLiteral("Import Manually"));
        set("Label21", QStringLiteral("low limit"));
        set("Label55", QStringLiteral("Balance"));
        set("Label33", QStringLiteral("All Lot"));
        set("Label34", QStringLiteral("Default Lot No"));
        set("Button6", QStringLiteral("Promotion"));
        set("Label61", QStringLiteral("How to use"));
        set("Label68", QStringLiteral("Level 1"));
        set("Label66", QStringLiteral("Level 2"));
        set("Label69", QStringLiteral("Level 3"));
        set("Label35", QStringLiteral("Sale by Promotion"));
        set("Label36", QStringLiteral("Promotion code"));
        set("Button7", QStringLiteral("Back to Product Detail"));
        set("Button11", QStringLiteral("Back to Product Detail"));
        set("Label60", QStringLiteral("Address"));
        set("Button12", QStringLiteral("Back to Det&ail"));
        RadioGroup1->setTitle(QStringLiteral(" Search By "));
        const QStringList items = {QStringLiteral("Product No"), QStringLiteral("Product Name"),
                                   QStringLiteral("Group")};
        for (int i = 0; i < 3; ++i)
            findChild<QRadioButton *>(QStringLiteral("RadioGroup1_%1").arg(i))->setText(items.at(i));
        ComboBox4->setItemText(0, QStringLiteral("pricing by unit"));
        ComboBox4->setItemText(1, QStringLiteral("pricing by customer"));
    }
    // Lao has already received the English words above, and these replace part of them. The order
    // matters: run first, they would be overwritten. For a language that is neither English nor
    // Lao the captions stay as they were built.
    if (cglobal::Language == ScreenLanguage::Lao) {
        set("Label1", QStringLiteral("ລະຫັດສິນຄ້າ"));
        set("Label3", QStringLiteral("ຊື່ສິນຄ້າ"));
        set("Label4", QStringLiteral("ຫົວຫນ່ວຍ"));
        set("Label13", QStringLiteral("ທີ່ຈັດເກັບ"));
        set("Label27", QStringLiteral("ລາຄາຊື້"));
        set("Label70", QStringLiteral("ກຳຫນົດລາຄາຂາຍໂດຍ"));
        set("Label20", QStringLiteral("ລາຄາຂາຍ"));
        set("Label71", QStringLiteral("ຂຳນວນທີ່ນຳເຂົ້າ"));
        set("Label72", QStringLiteral("ຫັວຫນ່ວຍ"));
        set("Label21", QStringLiteral("ຈຳນວນຕ່ຳສູດ"));
        findChild<QRadioButton *>(QStringLiteral("RadioGroup1_0"))->setText(QStringLiteral("ລະຫັດສິນຄ້າ"));
        findChild<QRadioButton *>(QStringLiteral("RadioGroup1_1"))->setText(QStringLiteral("ຊື່ສິນຄ້າ"));
    }
    // Label5 repeats the unit held in DBEdit2, so it is filled from the box and not from a
    // caption.
    Label5->setText(DBEdit2->text());
}

// ---- States ------------------------------------------------------------------------------------

void TRef_Part_Sql::setToolbarEditing(bool editing) {
    // Work on other rows, printing and Exit are off while a product is being typed. The casts give
    // the list a single element type, since the navigator is not a push button.
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton1), static_cast<QWidget *>(SpeedButton7),
                       static_cast<QWidget *>(SpeedButton3), static_cast<QWidget *>(SpeedButton4),
                       static_cast<QWidget *>(SpeedButton2), static_cast<QWidget *>(SpeedButton5),
                       static_cast<QWidget *>(SpeedButton11), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button9), DBNavigator1})
        w->setEnabled(!editing);
    // The picture button belongs with Save and Cancel: a picture is chosen as part of an add or
    // edit.
    for (QWidget *w : {SpeedButton6, Button8, Button13})
        w->setEnabled(editing);
    ComboBox1->setEnabled(editing);
}

void TRef_Part_Sql::EnterEditState() {
    setToolbarEditing(true);
}

void TRef_Part_Sql::EnterBrowseState() {
    setToolbarEditing(false);
}

// The boxes are made read-only and not disabled, so the prices stay legible and can still take the
// focus.
void TRef_Part_Sql::setPriceBoxesEditable(bool editable) {
    DBEdit11->setReadOnly(!editable);
    for (QLineEdit *e : priceBoxes())
        e->setReadOnly(!editable);
}

void TRef_Part_Sql::UnlockEditFields() {
    for (QLineEdit *e :
         {DBEdit6, DBEdit7, DBEdit2, DBEdit14, DBEdit1, Edit1, Edit2, Edit3, DBEdit3, Edit21, Edit22, Edit23})
        e->setReadOnly(false);
    Memo1->setReadOnly(false);
    // The cost and the prices open only when the stock list stands at index 0. The list must
    // therefore be set before this method is called, as Add does.
    setPriceBoxesEditable(ComboBox3->currentIndex() == 0);
}

void TRef_Part_Sql::LockEditFields() {
    for (QLineEdit *e :
         {DBEdit6, DBEdit7, DBEdit2, DBEdit14, DBEdit1, Edit1, Edit2, Edit3, DBEdit3, Edit21, Edit22, Edit23})
        e->setReadOnly(true);
    Memo1->setReadOnly(true);
    setPriceBoxesEditable(false);
}

// ---- Record cycle ------------------------------------------------------------------------------

void TRef_Part_Sql::SpeedButton1Click() {
    tabsheet1->setCurrentWidget(Spare);
    // Kept before startAdd, so that Cancel can show the product that was on the screen.
    keptRow_ = controller_->currentRow();
    EnterEditState();
    controller_->startAdd();
    // A new product starts without directions for use. Left in place, the previous product's
    // how_no would be saved with it.
    chosenHowNo_.clear();
    // Stays up while the boxes are given their starting values by code, and goes down before the
    // focus moves to the code box.
    filling_ = true;
    Edit1->setText(QStringLiteral("0"));
    // The stock flag is set to 0 in both its box and its list before UnlockEditFields, which reads
    // the list. After a product with flag 1 the price boxes would otherwise stay locked.
    ComboBox3->setCurrentIndex(0);
    Edit4->setText(QStringLiteral("0"));
    ComboBox4->setCurrentIndex(0);
    UnlockEditFields();
    for (QLineEdit *e : {DBEdit6, DBEdit7, DBEdit2, DBEdit14})
        e->clear();
    LimitTyping(DBEdit7, 50);
    LimitTyping(DBEdit2, 10);
    LimitTyping(DBEdit14, 5);
    DBEdit1->setText(QStringLiteral("7"));
    // Prices and the reorder figure start at 0 and not empty. leaveFirstPrice takes a level of 0
    // as unset and fills it from the first sale price.
    for (QLineEdit *e : {DBEdit11, DBEdit4, DBEdit9, DBEdit10, DBEdit12, DBEdit13, DBEdit3})
        e->setText(QStringLiteral("0"));
    for (QLineEdit *e : {Edit2, Edit3, Edit21, Edit22, Edit23, Label7, Label32})
        e->clear();
    Memo1->clear();
    for (QLabel *l : {Label63, Label64, Label65, Label67})
        l->clear();
    // The product shown before may have had stock flag 1, for which applyFlag disables this box.
    // The new product starts with flag 0, which needs it.
    DBEdit5->setEnabled(true);
    filling_ = false;
    DBEdit6->setFocus();
}

void TRef_Part_Sql::SpeedButton7Click() {
    // Without a product there is nothing to copy.
    if (controller_->rowCount() == 0)
        return;
    tabsheet1->setCurrentWidget(Spare);
    keptRow_ = controller_->currentRow();
    EnterEditState();
    controller_->startAdd();
    UnlockEditFields();
    Label7->clear();
    Label32->clear();
    const RegisterController &c = *controller_;
    // These values are read after startAdd, so the copy depends on the controller still giving the
    // row it stood on. The code is copied as well, and Save refuses it as a duplicate until it is
    // changed. chosenHowNo_ is not cleared here, unlike in Add, so the directions for use go along
    // with the copy.
    DBEdit6->setText(c.text(QStringLiteral("pro_no")));
    DBEdit7->setText(c.text(QStringLiteral("pro_name")));
    DBEdit2->setText(c.text(QStringLiteral("pro_unit")));
    DBEdit14->setText(c.text(QStringLiteral("pro_group")));
    const std::pair<QLineEdit *, const char *> numbers[] = {
        {DBEdit1, "tax_rate"}, {DBEdit11, "pro_bprice"}, {DBEdit4, "pro_sprice"}, {DBEdit9, "pro_sp2"},
        {DBEdit10, "pro_sp3"}, {DBEdit12, "pro_sp4"},    {DBEdit13, "pro_sp5"},   {DBEdit3, "pro_rorder"}};
    for (const auto &[box, column] : numbers)
        box->setText(plainNumber(c.value(QString::fromLatin1(column))));
    DBEdit6->setFocus();
}

void TRef_Part_Sql::SpeedButton3Click() {
    if (controller_->rowCount() == 0)
        return;
    // The row to return to is noted before the edit begins. The record is then shown anew, and the
    // boxes are opened last.
    keptRow_ = controller_->currentRow();
    controller_->startEdit();
    ShowProductRecord();
    EnterEditState();
    UnlockEditFields();
    focusFirstBoxOfPage();
}

// Edit disables its own button: the focus goes to the first box of the page on show, not to whatever
// button follows Edit in the toolbar (where Enter would open another page).
void TRef_Part_Sql::focusFirstBoxOfPage() {
    QWidget *page = tabsheet1->currentWidget();
    if (page == Spare) {
        DBEdit6->setFocus();
        return;
    }
    // The search takes the page's widgets in the order of the object tree, which need not be the
    // tab order. It wants one that is shown, enabled and reachable by Tab, and passes over push
    // buttons, where Enter would start something. If none fits, the focus stays where it is.
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QPushButton *>(w)) {
            w->setFocus();
            return;
        }
}

void TRef_Part_Sql::Button8Click() {
    if (!editing())
        return;
    // Spaces around the code are dropped before it is checked and stored: " A1 " is looked up and
    // saved as "A1".
    const QString code = DBEdit6->text().trimmed();
    const bool adding = controller_->mode() == RegisterMode::Add;
    // The lookup is made only for an add, because in an edit the product's own code is already in
    // the table. A clash in an edit is left to the result of the save.
    if (adding && controller_->codeExists(code)) {
        say(QStringLiteral("รหัสข้อมูลซ้ำ ..."), QStringLiteral("Duplicate data ..."));
        DBEdit6->setFocus();
        return;
    }
    if (!TaxRateAccepted(DBEdit1->text())) {
        prompter().info(tri(QStringLiteral("อัตราภาษีผิด..."), QStringLiteral("Incorrect Tax Rate..."),
                            QStringLiteral("Incorrect ອາກອນ...")));
        DBEdit1->setFocus();
        return;
    }
    if (code.isEmpty()) {
        say(QStringLiteral("ข้อมูลไม่ครบ ...."), QStringLiteral("Data not complete ...."));
        DBEdit6->setFocus();
        return;
    }
    for (QLineEdit *e : {Edit21, Edit22, Edit23})
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    // Prices and quantities are read by every sale: a text that is not a number, or a price below
    // zero, is refused with the number message and the box keeps it for correcting; an empty box
    // means 0.
    const QList<QLineEdit *> prices = {DBEdit11, DBEdit4, DBEdit9, DBEdit10, DBEdit12,
                                       DBEdit13, Edit21,  Edit22,  Edit23};
    // Takes the boxes in order and stops at the first one refused. An empty box becomes 0 and
    // passes; "abc" fails the number check; "-5" in DBEdit4 is a number but fails as a price. The
    // sign is tested only for the boxes in prices. The parsed amount is used without a test of its
    // own, so the number check has to come first.
    for (QLineEdit *e : {DBEdit1, DBEdit11, DBEdit4, DBEdit9, DBEdit10, DBEdit12, DBEdit13, Edit21, Edit22, Edit23,
                         DBEdit5, DBEdit3}) {
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
        bool refused = !CheckNumberText(e->text().trimmed());
        if (!refused && prices.contains(e) && *Money::parse(e->text().trimmed()) < Money()) {
            prompter().info(QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
            refused = true;
        }
        if (refused) {
            // The refused box may lie on the mix page while another page is shown. That page is
            // opened first, as a box on a hidden page cannot be typed in.
            if (!Spare->isAncestorOf(e))
                tabsheet1->setCurrentWidget(tab_mix);
            e->setFocus();
            return;
        }
    }

    // Each register field that names a line edit takes its text from it. What follows adds the
    // columns kept in lists, the memo or members.
    QHash<QString, QString> values;
    for (const RegisterField &f : ProductRegister().fields)
        if (!f.box.isEmpty())
            if (auto *e = findChild<QLineEdit *>(f.box))
                values.insert(f.column, e->text());
    // Inserted after the loop on purpose: a second insert replaces the first, so the trimmed code
    // takes the place of the raw text of the box.
    values.insert(QStringLiteral("pro_no"), code);
    values.insert(QStringLiteral("pro_mix"), ComboBox2->currentText());
    values.insert(QStringLiteral("how_no"), chosenHowNo_);
    values.insert(QStringLiteral("pro_function"), QStringLiteral(""));
    values.insert(QStringLiteral("pro_search"), Memo1->toPlainText().trimmed());
    values.insert(QStringLiteral("warn_term"), DBComboBox3->currentText());
    values.insert(QStringLiteral("lot_default"), ComboBox1->currentText());
    // The table's five thresholds are stored with the product: index 0 goes to scale1 and index 4
    // to scale5.
    for (int i = 0; i < 5; ++i)
        values.insert(QStringLiteral("scale%1").arg(i + 1), scaleThresholds_[std::size_t(i)].toString());

    const SaveRefusal refusal{
        tri(QStringLiteral("รหัสข้อมูลซ้ำ ..."), QStringLiteral("Duplicate data ..."), QString()),
        tri(QStringLiteral("ข้อมูลไม่ครบ ...."), QStringLiteral("Data not complete ...."), QString()),
        tri(QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "), QStringLiteral("Cannot save data... "), QString()),
        DBEdit6,
        DBEdit6,
        [this](const QString &column) -> QWidget * {
            // Turns the column a refusal names into its box through the register's own field list.
            // A column without a box gives null.
            const RegisterField *f = ProductRegister().field(column);
            return f && !f->box.isEmpty() ? findChild<QWidget *>(f->box) : nullptr;
        }};
    // After a refusal the add or edit goes on: nothing has been locked and the typed values are
    // still in the boxes.
    if (!AnswerSaveResult(*controller_, controller_->save(values), refusal))
        return;
    LockEditFields();
    // An add may have changed the number of rows, so the total is taken again before the record is
    // shown.
    recordTotal_ = controller_->rowCount();
    EnterBrowseState();
    ShowProductRecord();
    FocusNextWork(this);
}

void TRef_Part_Sql::SpeedButton6Click() {
    controller_->cancel();
    EnterBrowseState();
    LockEditFields();
    // The controller leaves its add or edit first and then goes back to the row noted at the
    // start. Showing that row overwrites the typed values.
    controller_->setCurrentRow(keptRow_);
    ShowProductRecord();
    FocusNextWork(this);
}

void TRef_Part_Sql::SpeedButton4Click() {
    if (editing() || controller_->rowCount() == 0)
        return;
    // The Lao screen has no question of its own; it asks in English rather than delete unasked.
    if (!prompter().question(DeleteQuestion()))
        return;
    tabsheet1->setCurrentWidget(Spare);
    // The code comes from the controller's row and not from the box. The table is opened again
    // whether or not the delete succeeded, so the screen shows what is really stored.
    if (controller_->remove(controller_->currentCode()) == RegisterController::DeleteResult::Failed)
        prompter().warning(controller_->lastError());
    OpenProductTable();
}

void TRef_Part_Sql::SpeedButton11Click() {
    setCursor(Qt::WaitCursor);
    OpenProductTable();
    unsetCursor();
}

void TRef_Part_Sql::SpeedButton5Click() {
    // On the search page the list can be walked and refreshed, but Add, Copy, Edit and Delete are
    // switched off, as they work on the record boxes.
    DBNavigator1->setEnabled(true);
    SpeedButton11->setEnabled(true);
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton7})
        b->setEnabled(false);
    tabsheet1->setCurrentWidget(Tab_find);
    // Checking a radio button from code does not emit clicked, and does nothing if it is checked
    // already. The search is therefore started by the direct call below.
    findChild<QRadioButton *>(QStringLiteral("RadioGroup1_0"))->setChecked(true);
    RadioGroup1Click(0);
}

// ---- Stock flag and price type boxes ------------------------------------------------------------

QString productregister::StockFlagMessage(int flag) {
    return flag == 1 ? QStringLiteral("เลือกตัดสต๊อก ไม่สามารถใส่จำนวน และราคาในหน้านี้ได้ \n"
                                      "ต้องไปกำหนดที่ เมนู -> หลังร้าน -> รับสินค้าเข้า Stock ")
                     : QStringLiteral("เลือกไม่ตัดสต๊อก สามารถใส่จำนวน และราคาได้ที่หน้านี้เลย");
}

// The boxes a flag governs: the stock flag locks the cost and the five prices and frees the keyed-in
// quantity, the price type captions the five levels by quantity or by grade.
void TRef_Part_Sql::applyFlag(QComboBox *list, int flag) {
    // The flag doubles as the index in its list, 0 or 1, so it must have been checked before it
    // gets here.
    list->setCurrentIndex(flag);
    if (list == ComboBox3) {
        // Flag 0 opens the cost, the prices and the quantity; flag 1 closes them, as those then
        // come from receiving goods into stock.
        setPriceBoxesEditable(flag == 0);
        DBEdit5->setEnabled(flag == 0);
    } else if (flag == 1) {
        ShowGradeLabels();
    } else {
        ShowScaleLabels();
    }
}

// A flag typed into its box takes effect alike whichever way the box is left (Enter, Tab, Shift+Tab, a
// click): what is no flag is told and becomes "1", and a stock flag that changes is told as a pick in
// its list tells it. Gives the messages to show; the box is valid when the first is not the error.
QStringList TRef_Part_Sql::takeTypedFlag(QLineEdit *box) {
    // Edit1 is the typed form of the stock list ComboBox3; otherwise the box is Edit4, with the
    // price type list ComboBox4.
    QComboBox *list = box == Edit1 ? ComboBox3 : ComboBox4;
    QStringList messages;
    const QString typed = box->text();
    // The text must be exactly 0 or 1. With "5" in Edit1 and the list at 0, the box becomes "1",
    // the list moves to 1, and two messages come back: the error first, then the one about stock.
    // With "0" and the list at 0 nothing comes back.
    if (typed != QLatin1String("0") && typed != QLatin1String("1")) {
        box->setText(QStringLiteral("1"));
        messages << FlagErrorMessage();
    }
    const int flag = box->text().toInt();
    // Compared before applyFlag, which moves the list to the flag; afterwards the two would agree
    // and no change could be seen.
    const bool changed = list->currentIndex() != flag;
    applyFlag(list, flag);
    if (changed && list == ComboBox3)
        messages << StockFlagMessage(flag);
    return messages;
}

// The Enter path: the messages are shown first and the focus moves after them. Moving it raises
// the box's focus-out event, but by then the box holds a valid flag and the list agrees, so
// flagBoxLeft finds nothing to tell. After an error the box already holds "1", and a second Enter
// accepts it.
bool TRef_Part_Sql::checkFlagBox(QLineEdit *box, QWidget *next) {
    const QStringList messages = takeTypedFlag(box);
    for (const QString &m : messages)
        prompter().info(m);
    // value(0) gives an empty string when there are no messages, so an empty list counts as valid
    // and needs no test of its own.
    const bool valid = messages.value(0) != FlagErrorMessage();
    if (!valid) {
        box->setFocus();
        return false;
    }
    next->setFocus();
    return true;
}

// Leaving a flag box by Tab, Shift+Tab or a click: the focus goes where the clerk sent it, and the
// messages follow once it is there, so that closing them gives the focus back to that box. A flag
// left wrong takes the focus back after its message.
void TRef_Part_Sql::flagBoxLeft(QLineEdit *box) {
    const QStringList messages = takeTypedFlag(box);
    if (messages.isEmpty())
        return;
    // The window is the timer's context, so the call is dropped if the window is deleted before it
    // runs.
    QTimer::singleShot(0, this, [this, box, messages] {
        for (const QString &m : messages)
            prompter().info(m);
        // Asked again here because the work may have ended between leaving the box and this call,
        // and then the focus is left alone.
        if (messages.first() == FlagErrorMessage() && editing())
            box->setFocus();
    });
}

// ---- Keys --------------------------------------------------------------------------------------

void TRef_Part_Sql::enterPressed(QWidget *box) {
    // The plain steps of the Enter key, from one box to the next. Boxes whose next step depends on
    // the mode or on a flag are handled before this table is searched, and return there.
    const std::pair<QWidget *, QWidget *> chain[] = {
        {DBEdit6, DBEdit7},   {DBEdit7, DBEdit2}, {DBEdit2, DBEdit14}, {DBEdit14, DBEdit1},
        {Edit2, Edit3},       {Edit3, Memo1},     {Edit6, Memo1},      {Memo1, DBEdit11},
        {DBEdit11, DBEdit4},  {DBEdit4, DBEdit9}, {DBEdit9, DBEdit10}, {DBEdit10, DBEdit12},
        {DBEdit12, DBEdit13}, {DBEdit1, Edit1},   {Edit21, Edit22},    {Edit22, Edit23}};
    // Spreads the price before the focus moves. The focus-out event that follows calls it again,
    // but the price then counts as unchanged, so levels already set are not overwritten.
    if (box == DBEdit4)
        leaveFirstPrice();
    if (box == Edit1) {
        if (editing())
            checkFlagBox(Edit1, Edit2);
        else
            Edit2->setFocus();
        return;
    }
    if (box == Edit4) {
        if (editing())
            checkFlagBox(Edit4, DBEdit4);
        else
            DBEdit4->setFocus();
        return;
    }
    // With stock flag 0 the quantity box comes next. With flag 1 it is disabled and could not take
    // the focus, so the step goes past it to DBEdit3.
    if (box == DBEdit13) {
        (Edit1->text() == QLatin1String("0") ? DBEdit5 : DBEdit3)->setFocus();
        return;
    }
    if (box == DBEdit5) {
        DBEdit3->setFocus();
        return;
    }
    // The last quantity of the mix page leads to Save during an add or edit. When browsing it has
    // no next box, and the focus stays.
    if (box == Edit23 && editing()) {
        Button8->setFocus();
        return;
    }
    // The end of the record page: Save while adding or editing, otherwise round again to the code.
    if (box == DBEdit3) {
        if (editing())
            Button8->setFocus();
        else
            DBEdit6->setFocus();
        return;
    }
    for (const auto &[from, to] : chain) {
        if (from == box) {
            to->setFocus();
            return;
        }
    }
}

void TRef_Part_Sql::firstPriceFocus(QFocusEvent *event) {
    // The focus lent to a message box or a menu comes back to the same box: neither is entering or
    // leaving it.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // The text on entry is what leaveFirstPrice later compares with, to tell a typed price from
    // one merely passed over.
    if (event->type() == QEvent::FocusIn)
        firstPriceOnEntry_ = DBEdit4->text();
    else
        leaveFirstPrice();
}

void TRef_Part_Sql::leaveFirstPrice() {
    // However the first sale price is left while adding (Enter, Tab, Shift+Tab, a click elsewhere),
    // a price typed there goes into the four other levels too; a price passed over unchanged fills
    // only the levels still unset, so that no level of a new product is left at 0 to be sold at.
    if (controller_->mode() != RegisterMode::Add || !DBEdit4->isEnabled() || DBEdit4->isReadOnly())
        return;
    const QString first = DBEdit4->text().trimmed();
    const std::optional<Money> price = Money::parse(first);
    // An unreadable, zero or negative price is not spread. The text kept from entry is left alone
    // as well, so a later correction still counts as a change.
    if (!price || !price->isValid() || !(*price > Money()))
        return;
    // With "0" on entry and "25" typed, the four other levels become "25". If the second level is
    // then set to "20" and the first price is passed again unchanged, "20" stays and only levels
    // that are empty or 0 are filled.
    const bool changed = DBEdit4->text() != firstPriceOnEntry_;
    // The new text becomes the one to compare with, so that a second call for the same leaving
    // does not count as another change.
    firstPriceOnEntry_ = DBEdit4->text();
    for (QLineEdit *e : {DBEdit9, DBEdit10, DBEdit12, DBEdit13}) {
        const QString text = e->text().trimmed();
        const std::optional<Money> level = Money::parse(text);
        if (changed || text.isEmpty() || (level && level->isZero()))
            e->setText(first);
    }
}

bool TRef_Part_Sql::eventFilter(QObject *watched, QEvent *event) {
    // Events of the building boxes and of the closing window are not the user's.
    if (!controller_ || !setUpBegun_)
        return QWidget::eventFilter(watched, event);
    // Enter in the search box completes it with the value of the chosen row, in the column being
    // searched. No chosen row gives -1, and the bounds test then leaves the typed text alone. The
    // focus stops at the back button, so a further key press is needed to leave the page.
    if (watched == Edit5 && IsEnterKey(event)) {
        const int row = DBGrid4->currentIndex().row();
        if (row >= 0 && row < list_.size())
            Edit5->setText(list_.at(row).value(searchOrder_));
        Button12->setFocus();
        return true;
    }
    // In the list itself Enter both takes the row and goes back at once.
    if (watched == DBGrid4 && IsEnterKey(event)) {
        const int row = DBGrid4->currentIndex().row();
        if (row >= 0 && row < list_.size())
            Edit5->setText(list_.at(row).value(searchOrder_));
        Button12Click();
        return true;
    }
    // An editable list has a line edit inside it, and the key may arrive at either, so both are
    // watched.
    if ((watched == ComboBox2 || watched == ComboBox2->lineEdit()) && IsEnterKey(event)) {
        ComboBox2Chosen();
        return true;
    }
    // When browsing, the group is not to be typed over: the focus goes on to Edit21 once the
    // present focus change is over. The event itself is let through, so the line edit keeps its
    // own state in order.
    if (watched == ComboBox2->lineEdit() && event->type() == QEvent::FocusIn && !editing()) {
        QTimer::singleShot(0, Edit21, qOverload<>(&QWidget::setFocus));
        return false;
    }
    // The price is only observed here. The event runs on to the box's own handling below.
    if (watched == DBEdit4 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        firstPriceFocus(static_cast<QFocusEvent *>(event));
    auto *w = qobject_cast<QWidget *>(watched);
    // Enter is used up on the record and mix pages even where enterPressed finds no next box, so
    // it has no further effect there.
    if (w && IsEnterKey(event) && (Spare->isAncestorOf(w) || tab_mix->isAncestorOf(w))) {
        enterPressed(w);
        return true;
    }
    if (event->type() == QEvent::FocusOut && (watched == Edit1 || watched == Edit4) && editing()) {
        // Losing the focus to a message box or a menu is not leaving the box; Cancel and Exit end the work
        // whatever the flag holds, so going to them is not leaving either.
        if (LeaveCheckWanted(event, {SpeedButton6, SpeedButton2}))
            flagBoxLeft(static_cast<QLineEdit *>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

void TRef_Part_Sql::closeEvent(QCloseEvent *event) {
    // The controller works on the connection's database, so it is dropped before the connection
    // closes. From then on the event filter ignores events, including the focus changes that
    // closing brings about, and no flag message appears over a closing window.
    controller_.reset();
    connection_.close();
    event->accept();
}
