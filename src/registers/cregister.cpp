/*
 * Drives a register window from a RegisterDescription: a toolbar, a record page whose boxes are
 * tied to the description's fields, and a search panel laid over that page. The build order
 * matters: buildCommon makes the widgets and the grid, the row helpers add boxes to boxes_,
 * finishLayout hooks those boxes up, and setUp loads the records and shows the first state. After
 * that the controller holds the records and the mode; showRecord copies its values into the boxes,
 * and Button8Click hands the typed values back to it. The mode decides which buttons work and
 * which boxes can be typed in. closeEvent releases the controller and the connection, so code that
 * can run afterwards tests controller_ first.
 */
#include "registers/cregister.h"

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/prompter.h"
#include "registers/engine/pickerclient.h"
#include "registers/registernavigator.h"
#include "registers/registersave.h"
#include "ui/commonwidgets.h"
#include "ui/listkeys.h"
#include "ui/windowsupport.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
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
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The connection is opened before the controller is made, because the controller is given its
// database handle. With WA_DeleteOnClose the window deletes itself once closed, so a caller that
// still needs it afterwards must hold a guarded pointer, as exec does.
TRegisterWindow::TRegisterWindow(const RegisterDescription &description, const QString &objectName, QWidget *parent)
    : QWidget(parent, Qt::Window), desc_(description) {
    SetUpKeys(this);
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    connection_.open();
    controller_ = std::make_unique<RegisterController>(desc_, connection_.db());
}

TRegisterWindow::~TRegisterWindow() = default;

// Thai is the answer for any language that is neither English nor Lao. An empty text is returned
// as it is, with no fall back to another language; say and setCaption read an empty result as
// nothing to show.
QString TRegisterWindow::caption(const QString &th, const QString &en, const QString &lo) {
    if (cglobal::Language == ScreenLanguage::English)
        return en;
    if (cglobal::Language == ScreenLanguage::Lao)
        return lo;
    return th;
}

// The Lao text is passed as empty, so on a Lao screen no message appears and the caller simply
// carries on.
void TRegisterWindow::say(const QString &th, const QString &en) {
    const QString text = caption(th, en, QString());
    if (!text.isEmpty())
        prompter().info(text);
}

// Must run before any row is added: it creates Customer and recordLayout_, which lineBox and
// addRow use. searchPlace is kept because the panel is moved there at each search, and both fit
// methods work out the panel's new size from it.
void TRegisterWindow::buildCommon(const QSize &size, const QPoint &searchPlace) {
    searchPlace_ = searchPlace;
    setFixedSize(size.boundedTo(RoomOnScreen(this)));
    // A picker opened over a document window opens whole on the screen, not centred on its caller.
    CentreOnScreen(this);
    auto *outer = new QVBoxLayout(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *bar = new FlowLayout(Panel1);
    bar->setContentsMargins(2, 2, 2, 2);
    SpeedButton1 = AddToolButton(Panel1, bar, QStringLiteral("SpeedButton1"), QStringLiteral("เ&พิ่ม"));
    // This button is made for the customer register alone, so setToolbarEditing and setUp test its
    // pointer before using it.
    if (desc_.kind == RegisterKind::Customer)
        SpeedButton5 = AddToolButton(Panel1, bar, QStringLiteral("SpeedButton5"), QStringLiteral("เ&พิ่มรหัส AUTO"));
    SpeedButton3 = AddToolButton(Panel1, bar, QStringLiteral("SpeedButton3"), QStringLiteral("แ&ก้ไข"));
    SpeedButton4 = AddToolButton(Panel1, bar, QStringLiteral("SpeedButton4"), QStringLiteral("ล&บ"));
    SpeedButton11 = AddToolButton(Panel1, bar, QStringLiteral("SpeedButton11"), QStringLiteral("Refresh"));
    SpeedButton6 = AddToolButton(Panel1, bar, QStringLiteral("SpeedButton6"), QStringLiteral("&ยกเลิก"));
    SpeedButton9 = AddToolButton(Panel1, bar, QStringLiteral("SpeedButton9"), QStringLiteral("พิมพ์บัตรสมาชิก"));
    SpeedButton9->setVisible(desc_.kind == RegisterKind::Customer);
    DBNavigator1 = AddNavigator(Panel1, bar, [this](NavigatorMove move) {
        MoveController(*controller_, move);
        showRecord();
    });
    Button8 = AddToolButton(Panel1, bar, QStringLiteral("Button8"), QStringLiteral("บัน&ทึก"));
    SpeedButton2 = AddToolButton(Panel1, bar, QStringLiteral("SpeedButton2"), QStringLiteral("เลิก"));
    outer->addWidget(Panel1);

    RefSheet = new QTabWidget(this);
    RefSheet->setObjectName(QStringLiteral("RefSheet"));
    // With the tab bar hidden the clerk cannot change pages by hand; the page changes through
    // code. Several button handlers still compare the current page with Customer before acting.
    RefSheet->tabBar()->hide();
    Customer = new QWidget(RefSheet);
    Customer->setObjectName(QStringLiteral("Customer"));
    auto *page = new QVBoxLayout(Customer);
    auto *top = new QHBoxLayout;
    BitBtn1 = AddToolButton(Customer, top, QStringLiteral("BitBtn1"), QStringLiteral("?"));
    top->addStretch();
    Image3 = AddHelpPicture(Customer, top);
    page->addLayout(top);
    recordLayout_ = new QGridLayout;
    page->addLayout(recordLayout_);
    page->addStretch();
    RefSheet->addTab(Customer, QStringLiteral("Customer"));
    // A record page taller than the screen scrolls under the toolbar.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(RefSheet);
    outer->addWidget(scroll);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::Panel);
    Panel3->setAutoFillBackground(true);
    // Panel3 belongs to no layout and floats over the page, so its size is worked out by hand with
    // 10 pixels kept free at the right and bottom. In a window 800 wide with the place at x = 100,
    // the panel is 800 - 100 - 10 = 690 wide. A later change of the window's size must repeat this
    // sum.
    Panel3->setGeometry(QRect(searchPlace, QSize(width() - searchPlace.x() - 10, height() - searchPlace.y() - 10)));
    auto *search = new QVBoxLayout(Panel3);
    Label45 = new QLabel(QStringLiteral("Search For..."), Panel3);
    Label45->setObjectName(QStringLiteral("Label45"));
    Edit101 = new QLineEdit(Panel3);
    Edit101->setObjectName(QStringLiteral("Edit101"));
    auto *line = new QHBoxLayout;
    line->addWidget(Label45);
    line->addWidget(Edit101);
    search->addLayout(line);
    RadioGroup1 = new QGroupBox(Panel3);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *orders = new QHBoxLayout(RadioGroup1);
    orderGroup_ = new QButtonGroup(this);
    // Each radio button's id is the index of its search column. That id reaches RadioGroup1Click
    // and becomes searchOrder_, which also picks the column read from a row of list_, so the ids
    // must keep the order of searchColumns.
    for (int i = 0; i < desc_.searchColumns.size(); ++i) {
        auto *r = new QRadioButton(RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        orders->addWidget(r);
        orderGroup_->addButton(r, i);
    }
    search->addWidget(RadioGroup1);
    DBGrid1 = new QTableView(Panel3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    listModel_ = new QStandardItemModel(this);
    DBGrid1->setModel(listModel_);
    SetUpRowList(DBGrid1);
    search->addWidget(DBGrid1);
    Button4 = AddToolButton(Panel3, search, QStringLiteral("Button4"), QStringLiteral("กลับ"));
    Panel3->hide();

    connect(SpeedButton1, &QPushButton::clicked, this, &TRegisterWindow::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRegisterWindow::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TRegisterWindow::SpeedButton4Click);
    connect(SpeedButton11, &QPushButton::clicked, this, &TRegisterWindow::SpeedButton11Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TRegisterWindow::SpeedButton6Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    connect(Button8, &QPushButton::clicked, this, &TRegisterWindow::Button8Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TRegisterWindow::BitBtn1Click);
    connect(Button4, &QPushButton::clicked, this, &TRegisterWindow::Button4Click);
    connect(orderGroup_, &QButtonGroup::idClicked, this, &TRegisterWindow::RadioGroup1Click);
    connect(Edit101, &QLineEdit::textChanged, this, &TRegisterWindow::locateInList);
    // A click writes the row's value into Edit101, and that change runs locateInList. The two do
    // not chase each other, because selectRow does not emit clicked.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) { copyListValueToSearchBox(i.row()); });
    Edit101->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    BitBtn1->installEventFilter(this);
    // After a save or a cancel the next record starts at Add.
    SetNextWork(this, {SpeedButton1});
    SetCancelWork(this, SpeedButton6);
}

// Places one row of the grid: caption, box, hint. An empty label or hint name leaves that cell
// blank but still uses up the row, as for the second address line, DBEdit4. The object names given
// here are what setCaption later searches for, so they must match the names in the caption tables.
void TRegisterWindow::addRow(const QString &labelName, const QString &captionText, QWidget *boxWidget,
                             const QString &hintName, const QString &hintCaption) {
    if (!labelName.isEmpty()) {
        auto *l = new QLabel(captionText, Customer);
        l->setObjectName(labelName);
        recordLayout_->addWidget(l, recordRows_, 0);
    }
    recordLayout_->addWidget(boxWidget, recordRows_, 1);
    if (!hintName.isEmpty()) {
        auto *h = new QLabel(hintCaption, Customer);
        h->setObjectName(hintName);
        recordLayout_->addWidget(h, recordRows_, 2);
    }
    ++recordRows_;
}

// Creates the box and enters it in boxes_, but does not place it; addRow does that. The name links
// box and field: a field whose description names this box is shown in it and saved from it. A
// maxLength of 0 sets no typing limit.
QLineEdit *TRegisterWindow::lineBox(const QString &name) {
    auto *e = new QLineEdit(Customer);
    e->setObjectName(name);
    if (const RegisterField *f = desc_.fieldOfBox(name); f && f->maxLength > 0)
        LimitTyping(e, f->maxLength);
    boxes_.insert(name, e);
    return e;
}

// Call this after the last box is added, since a box entered in boxes_ later would get no event
// filter and so no Enter or focus handling.
void TRegisterWindow::finishLayout() {
    if (auto *province = qobject_cast<QLineEdit *>(box(QStringLiteral("DBEdit6"))))
        KeepRoomForProvince(province);
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        it.value()->installEventFilter(this);
        if (auto *combo = qobject_cast<QComboBox *>(it.value())) {
            // In an editable combo the inner line edit receives the keys, so it needs the filter
            // as well; boxNameOf maps it back to the combo's name.
            if (combo->lineEdit())
                combo->lineEdit()->installEventFilter(this);
            connect(combo, &QComboBox::activated, this, [this, combo] {
                // Arrows step through the terms; only a choice from the open list, Enter or Tab moves on.
                if (SteppingThroughEntries(combo))
                    return;
                // afterCreditChosen_ is read at the moment of the choice, so it may be set after
                // this connection is made.
                if (QWidget *next = box(afterCreditChosen_))
                    next->setFocus();
            });
        }
    }
}

QLabel *TRegisterWindow::label(const QString &name) const {
    return findChild<QLabel *>(name);
}

// The Thai text is passed as empty, so on a Thai screen the method returns early and the caption
// given when the row was built stays. A label of that name is tried first, then a push button; a
// name that matches neither is ignored.
void TRegisterWindow::setCaption(const QString &name, const QString &en, const QString &lo) {
    const QString text = caption(QString(), en, lo);
    if (text.isEmpty())
        return;
    if (QLabel *l = label(name))
        l->setText(text);
    else if (auto *b = findChild<QPushButton *>(name))
        b->setText(text);
}

// The same text serves English and Lao. It is read as Latin-1, so Thai or Lao letters cannot be
// put in these tables.
void TRegisterWindow::setCaptions(std::initializer_list<std::pair<const char *, const char *>> captions) {
    for (const auto &[name, text] : captions)
        setCaption(QString::fromLatin1(name), QString::fromLatin1(text), QString::fromLatin1(text));
}

void TRegisterWindow::addPartyRows(const QString &codeCaption, const QString &nameCaption) {
    addRow(QStringLiteral("Label2"), codeCaption, lineBox(QStringLiteral("DBEdit1")), QStringLiteral("Label1"),
           QStringLiteral("( ไม่เกิน 8 หลัก )"));
    addRow(QStringLiteral("Label14"), QStringLiteral("เลขประจำตัวผู้เสียภาษี"), lineBox(QStringLiteral("Edit2")),
           QStringLiteral("Label15"), QStringLiteral("( 13 หลัก )"));
    addRow(QStringLiteral("Label16"), QStringLiteral("สำนักงาน / สาขา"), lineBox(QStringLiteral("Edit3")),
           QStringLiteral("Label18"), QStringLiteral("สนง.ใหญ่ หรือ สาขาที่ __"));
    addRow(QStringLiteral("Label17"), nameCaption, lineBox(QStringLiteral("DBEdit2")));
    // A party's name reads whole up to the 50 characters the documents keep of it.
    KeepRoomForText(qobject_cast<QLineEdit *>(box(QStringLiteral("DBEdit2"))), QString(50, QChar(0x0E21)));
    addRow(QStringLiteral("Label3"), QStringLiteral("ที่อยู่"), lineBox(QStringLiteral("DBEdit3")));
    addRow(QString(), QString(), lineBox(QStringLiteral("DBEdit4")));
    addRow(QStringLiteral("Label11"), QStringLiteral("จังหวัด"), lineBox(QStringLiteral("DBEdit6")));
    addRow(QStringLiteral("Label12"), QStringLiteral("รหัสไปรษณีย์"), lineBox(QStringLiteral("DBEdit11")));
    addRow(QStringLiteral("Label6"), QStringLiteral("โทร."), lineBox(QStringLiteral("DBEdit9")));
    addRow(QStringLiteral("Label4"), QStringLiteral("FAX"), lineBox(QStringLiteral("DBEdit5")));
}

void TRegisterWindow::setPartyCaptions() {
    setCaptions({{"Label14", "Tax ID."},
                 {"Label1", "(Max 8 Digits)"},
                 {"Label15", "(Max 13 Digits)"},
                 {"Label16", "Branch"},
                 {"Label18", "Head Office or Branch No."},
                 {"Label12", "Zip"},
                 {"Label6", "Tel"},
                 {"Label4", "Fax"},
                 {"Label5", "Credit"},
                 {"Label7", "Grade"},
                 {"Label10", "(1 Degit)"}});
}

// Storing the name in creditBox_ sends boxText and setBoxText through the credit methods for this
// box, and makes eventFilter pass the focus over it while browsing. Call it before finishLayout,
// or the combo gets neither its filter nor the step to the next box after a choice.
QComboBox *TRegisterWindow::addCreditRow(const QStringList &entries) {
    auto *credit = new QComboBox(Customer);
    credit->setObjectName(QStringLiteral("DBComboBox1"));
    credit->addItems(entries);
    boxes_.insert(credit->objectName(), credit);
    creditBox_ = credit->objectName();
    addRow(QStringLiteral("Label5"), QStringLiteral("เครดิต"), credit);
    return credit;
}

// Needs addCreditRow to have run, because the combo is used here without a test for null.
void TRegisterWindow::writePartyDefaults() {
    setBoxText(QStringLiteral("Edit3"), QStringLiteral("สนง.ใหญ่"));
    setBoxText(QStringLiteral("DBEdit8"), QStringLiteral("0"));
    qobject_cast<QComboBox *>(box(QStringLiteral("DBComboBox1")))->setCurrentIndex(0);
}

QString TRegisterWindow::RegisterEditMode() const {
    return RegisterModeText(controller_ ? controller_->mode() : RegisterMode::Normal);
}

QString TRegisterWindow::EditCode() const {
    return controller_ ? controller_->EditCode() : QString();
}

// The credit box is asked first, so that its own reading wins over the general one for combos. A
// name without a box gives an empty text rather than an error.
QString TRegisterWindow::boxText(const QString &name) const {
    QWidget *w = box(name);
    if (name == creditBox_ && w)
        return creditBoxText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    return QString();
}

void TRegisterWindow::setBoxText(const QString &name, const QString &text) {
    QWidget *w = box(name);
    if (name == creditBox_ && w) {
        setCreditBoxText(text);
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // A stored value longer than a box takes when typed is shown whole (the box limits only the
        // keys), so that saving the record again does not cut it.
        e->setText(text);
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        m->setPlainText(text);
    }
}

QString TRegisterWindow::creditBoxText() const {
    auto *c = qobject_cast<QComboBox *>(box(creditBox_));
    return c ? c->currentText() : QString();
}

// A fixed list can show only its own entries: for any other text findText gives -1, which leaves
// the combo with nothing chosen. An editable combo takes the text as it is.
void TRegisterWindow::setCreditBoxText(const QString &text) {
    auto *c = qobject_cast<QComboBox *>(box(creditBox_));
    if (!c)
        return;
    if (c->isEditable())
        c->setCurrentText(text);
    else
        c->setCurrentIndex(c->findText(text, Qt::MatchExactly));
}

// Expects a fully built window. Language captions are set before the sizes are fitted, because
// longer words need more room, and the record is shown after reload has filled the controller.
// setUpRunning_ stays true for the whole run.
void TRegisterWindow::setUp() {
    setUpRunning_ = true;
    WarnIfNotOpen(connection_);
    ShowHelpPicture(Image3);
    setBrowseState();
    setBoxesEditable(false);
    RefSheet->setCurrentWidget(Customer);
    const bool picker = pickFlagSet();
    SpeedButton2->setText(
        picker ? caption(QStringLiteral("กลับใช้ข้อมูลนี้"), QStringLiteral("Use Data"), QStringLiteral("ກລັບໃຊ້ຂ້ອມູນນີ້"))
               : caption(QStringLiteral("เลิก"), QStringLiteral("Exit"), QStringLiteral("ເລິກ")));
    controller_->reload();
    setWindowTitle(caption(texts_.titleTh, texts_.titleEn, texts_.titleLo));
    const QStringList orderTitles = cglobal::Language == ScreenLanguage::English ? texts_.ordersEn
                                    : cglobal::Language == ScreenLanguage::Lao   ? texts_.ordersLo
                                                                                 : texts_.ordersTh;
    for (int i = 0; i < orderTitles.size(); ++i)
        if (QAbstractButton *b = orderGroup_->button(i))
            b->setText(orderTitles.at(i));
    if (cglobal::Language == ScreenLanguage::English || cglobal::Language == ScreenLanguage::Lao) {
        // The Lao screen uses the English words on the toolbar.
        SpeedButton1->setText(QStringLiteral("Add"));
        SpeedButton3->setText(QStringLiteral("Edit"));
        SpeedButton4->setText(QStringLiteral("Delete"));
        SpeedButton11->setText(QStringLiteral("Refresh"));
        SpeedButton6->setText(QStringLiteral("Cancel"));
        Button8->setText(QStringLiteral("Save"));
        if (SpeedButton5)
            SpeedButton5->setText(QStringLiteral("Add Auto"));
        RadioGroup1->setTitle(QStringLiteral("Search Order By"));
        Label45->setText(QStringLiteral("Search For..."));
        Button4->setText(QStringLiteral("Back"));
    }
    applyLanguageCaptions();
    // Width goes first: the toolbar wraps to the width it gets, so the height it needs is known
    // only once the width is settled.
    fitWidthToContent();
    fitHeightToContent();
    showRecord();
    SpeedButton9->setEnabled(true);
    // A document's clerk comes to a picker to find a record: the focus waits on the search, where what is
    // typed is searched for, never on Add, where Enter would start a new record.
    if (picker)
        BitBtn1->setFocus();
    setUpRunning_ = false;
}

void TRegisterWindow::fitWidthToContent() {
    // The record page holds a whole name beside its captions and hints: the window is as wide as that, as
    // far as the screen allows, rather than hiding the hints behind a sideways scroll.
    const QMargins margins = layout()->contentsMargins();
    const auto *scroll = findChild<const QScrollArea *>(QStringLiteral("ScrollBox1"));
    // Room is always counted for the vertical scroll bar, so that its appearing does not cover the
    // hints. For example, a page of 700, a bar of 17, no frame and margins of 9 + 9 need 735: a
    // window 640 wide grows to 735, and one 800 wide is left alone, as the window is never made
    // narrower here.
    const int need = RefSheet->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() +
                     2 * scroll->frameWidth() + margins.left() + margins.right();
    if (need <= width())
        return;
    setFixedWidth(qMin(need, RoomOnScreen(this).width()));
    Panel3->resize(width() - searchPlace_.x() - 10, Panel3->height());
}

void TRegisterWindow::fitHeightToContent() {
    // The designed height suits a smaller screen font than ours: a toolbar in two rows or a record
    // page that needs more room makes the window taller instead of squeezing the boxes.
    const auto *outer = static_cast<const QVBoxLayout *>(layout());
    const QMargins m = outer->contentsMargins();
    // Adds up what is stacked from top to bottom. A toolbar of 60, spacing of 6, a page of 500 and
    // margins of 9 + 9 need 584, so a window 480 high grows to 584 if the screen has that room.
    // heightForWidth gives the toolbar's height with its buttons wrapped at the present width.
    const int needed = m.top() + Panel1->heightForWidth(width() - m.left() - m.right()) + outer->spacing() +
                       RefSheet->sizeHint().height() + m.bottom();
    if (needed <= height())
        return;
    // Never taller than the screen: the record page scrolls instead.
    setFixedHeight(qMin(needed, RoomOnScreen(this).height()));
    Panel3->resize(Panel3->width(), height() - searchPlace_.y() - 10);
}

// Refills the boxes from the controller's current record, overwriting whatever was typed. Fields
// without a box are skipped. showRecordExtras comes last, so it finds the boxes already filled.
void TRegisterWindow::showRecord() {
    for (const RegisterField &f : desc_.fields)
        if (box(f.box))
            setBoxText(f.box, controller_->text(f.column));
    showRecordExtras();
}

// Editing and browsing use opposite sets of buttons: Save and Cancel work while editing, the rest
// while browsing. Exit, search and the navigator are off during an edit, so the current record
// cannot be changed from the toolbar under half-typed boxes.
void TRegisterWindow::setToolbarEditing(bool editing) {
    for (QPushButton *b :
         {SpeedButton1, SpeedButton5, SpeedButton3, SpeedButton4, SpeedButton11, SpeedButton2, BitBtn1})
        if (b)
            b->setEnabled(!editing);
    SpeedButton6->setEnabled(editing);
    Button8->setEnabled(editing);
    SpeedButton9->setEnabled(!editing && RefSheet->currentWidget() == Customer);
    DBNavigator1->setEnabled(!editing);
}

void TRegisterWindow::setBrowseState() {
    setToolbarEditing(false);
}

void TRegisterWindow::setEditState() {
    setToolbarEditing(true);
}

// Line and memo boxes turn read-only instead of disabled, so their text can still be selected and
// copied. Other widgets, such as combos, have no such state and are disabled. Boxes named in
// alwaysEditable_ stay open in either case.
void TRegisterWindow::setBoxesEditable(bool editable) {
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        const bool on = editable || alwaysEditable_.contains(it.key());
        if (auto *e = qobject_cast<QLineEdit *>(it.value()))
            e->setReadOnly(!on);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(it.value()))
            m->setReadOnly(!on);
        else
            it.value()->setEnabled(on);
    }
}

void TRegisterWindow::SpeedButton1Click() {
    DBNavigator1->setEnabled(false);
    if (RefSheet->currentWidget() != Customer)
        return;
    setEditState();
    controller_->startAdd();
    setBoxesEditable(true);
    for (const RegisterField &f : desc_.fields)
        if (box(f.box))
            setBoxText(f.box, QString());
    // Defaults are written after the loop has emptied the boxes; written earlier, they would be
    // wiped out again.
    writeAddDefaults();
    if (QWidget *code = box(desc_.codeBox))
        code->setFocus();
}

void TRegisterWindow::SpeedButton3Click() {
    DBNavigator1->setEnabled(false);
    setEditState();
    controller_->startEdit();
    setBoxesEditable(true);
    // Runs after the boxes are opened and before the focus is placed, so a box made read-only here
    // stays so and is passed over by the search below.
    onEditStarted();
    // Edit disables its own button: the focus goes to the first box the clerk may change (the code, or
    // the box after it when the code is kept), not to the button that follows Edit in the toolbar.
    QWidget *code = box(desc_.codeBox);
    if (!code || !Customer->isVisible())
        return;
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the code box. The isAncestorOf test keeps out line edits that are not on the record page,
    // such as the search box. If no box qualifies, the focus is left where it was.
    QWidget *w = code;
    do {
        auto *line = qobject_cast<QLineEdit *>(w);
        if (line && Customer->isAncestorOf(line) && line->isVisible() && line->isEnabled() && !line->isReadOnly()) {
            line->setFocus();
            return;
        }
        w = w->nextInFocusChain();
    } while (w && w != code);
}

// Fills number fields left empty or holding only spaces with 0, so that the number check in
// Button8Click meets a number instead of an empty text. Text that is already there is not changed.
void TRegisterWindow::numberBoxesToZero() {
    for (const RegisterField &f : desc_.fields)
        if (f.number && box(f.box) && boxText(f.box).trimmed().isEmpty())
            setBoxText(f.box, QStringLiteral("0"));
}

// Keyed by column, not by box. Texts go in untrimmed, and a field without a box goes in as an
// empty text.
QHash<QString, QString> TRegisterWindow::typedValues() const {
    QHash<QString, QString> values;
    for (const RegisterField &f : desc_.fields)
        values.insert(f.column, boxText(f.box));
    return values;
}

// The checks run from the code box to the numbers and then to the save itself. Each refusal
// returns with the window still in Add or Edit and the typed values in place, so the clerk can
// correct them and press Save again.
void TRegisterWindow::Button8Click() {
    if (controller_->mode() == RegisterMode::Normal)
        return;
    QWidget *codeBox = box(desc_.codeBox);
    if (boxText(desc_.codeBox).trimmed().isEmpty()) {
        say(texts_.emptyCodeTh, texts_.emptyCodeEn);
        codeBox->setFocus();
        return;
    }
    if (!checkBeforeSave())
        return;
    numberBoxesToZero();
    const bool adding = controller_->mode() == RegisterMode::Add;
    for (const RegisterField &f : desc_.fields) {
        // Only number fields that this kind of save writes are checked: one marked for insert but
        // not for update is tested on Add and passed over on Edit.
        if (!f.number || !(adding ? f.onInsert : f.onUpdate))
            continue;
        if (!CheckNumberText(boxText(f.box).trimmed())) {
            box(f.box)->setFocus();
            return;
        }
    }
    // Gathers the texts and the boxes to go back to when the save is refused. The function at the
    // end turns a column name into its box, and gives null for a column that the description does
    // not have.
    const SaveRefusal refusal{caption(texts_.duplicateTh, texts_.duplicateEn, QString()),
                              caption(texts_.emptyCodeTh, texts_.emptyCodeEn, QString()),
                              caption(texts_.cannotSaveTh, texts_.cannotSaveEn, QString()),
                              codeBox,
                              codeBox,
                              [this](const QString &column) {
                                  const RegisterField *f = desc_.field(column);
                                  return f ? box(f->box) : nullptr;
                              }};
    if (!AnswerSaveResult(*controller_, controller_->save(typedValues()), refusal))
        return;
    setBoxesEditable(false);
    setBrowseState();
    // The boxes are read back from the controller, so they show the record it now holds rather
    // than the typed text.
    showRecord();
    FocusNextWork(this);
}

void TRegisterWindow::SpeedButton6Click() {
    DBNavigator1->setEnabled(true);
    if (RefSheet->currentWidget() != Customer)
        return;
    say(QStringLiteral("ข้อมูล ถูกยกเลิก... "), QStringLiteral("Cancle Data... "));
    // Called while the controller is still in its Add or Edit mode; cancel comes after it, and
    // showRecord then replaces the typed text with the controller's record.
    onCancelled();
    controller_->cancel();
    setBoxesEditable(false);
    setBrowseState();
    showRecord();
    FocusNextWork(this);
}

void TRegisterWindow::SpeedButton4Click() {
    const QString code = boxText(desc_.codeBox);
    // An empty protectedCode switches this check off. The comparison is exact, with no trimming,
    // on the code shown in the box.
    if (!desc_.protectedCode.isEmpty() && code == desc_.protectedCode) {
        say(QStringLiteral("รหัส 0 ไม่สามารถลบได้..."), QStringLiteral("Code 0 not delete..."));
        return;
    }
    if (!prompter().question(DeleteQuestion()))
        return;
    if (controller_->remove(code) == RegisterController::DeleteResult::Failed)
        say(QStringLiteral("ไม่สามารถดำเนินการได้..."), QStringLiteral("Cannot process..."));
    showRecord();
}

void TRegisterWindow::SpeedButton11Click() {
    if (RefSheet->currentWidget() != Customer)
        return;
    if (desc_.refreshToFirstRow)
        controller_->reload();
    else
        controller_->reloadKeepingCurrent();
    showRecord();
}

// Looks for a duplicate as soon as the code box is left, but only on Add. Save stays disabled
// until the box is left again with an unused code.
void TRegisterWindow::CodeBoxExit() {
    if (controller_->mode() != RegisterMode::Add)
        return;
    if (controller_->codeExists(boxText(desc_.codeBox))) {
        say(texts_.duplicateTh, texts_.duplicateEn);
        // Back to the code box once the focus change under way has ended.
        QTimer::singleShot(0, box(desc_.codeBox), qOverload<>(&QWidget::setFocus));
        Button8->setEnabled(false);
    } else {
        Button8->setEnabled(true);
    }
}

void TRegisterWindow::BitBtn1Click() {
    Panel3->move(searchPlace_);
    Panel3->show();
    Panel3->raise();
    // The toolbar stays disabled while the search is open; Button4Click enables it again, so a new
    // way of closing the panel must do the same.
    Panel1->setEnabled(false);
    if (QAbstractButton *b = orderGroup_->button(1))
        b->setChecked(true);
    // setChecked does not emit idClicked, so the handler is called directly to fill the list. The
    // search opens on the second column, index 1.
    RadioGroup1Click(1);
}

// The order and the list are set before Edit101 is cleared, because clearing it can run
// locateInList, which uses both.
void TRegisterWindow::RadioGroup1Click(int order) {
    searchOrder_ = order;
    fillSearchList(order);
    Edit101->clear();
    Edit101->setFocus();
    if (cglobal::Language == ScreenLanguage::Lao)
        return;
    static const char *const thai[] = {"รหัสที่ต้องการค้นหา", "ชื่อที่ต้องการค้นหา", "เบอร์โทร. ที่ต้องการค้นหา"};
    static const char *const english[] = {"Search No ...", "Search Name ...", "Search Telephone ..."};
    // Only the first three orders have a caption of their own; for a further one the label keeps
    // its last text.
    if (order >= 0 && order < 3)
        Label45->setText(caption(QString::fromUtf8(thai[order]), QString::fromUtf8(english[order]), QString()));
}

// Row n of the grid must stay row n of list_, since the selected row number is used as an index
// into it; sorting the grid itself would break that. clear() also removes the headings, so they
// are set again on each fill.
void TRegisterWindow::fillSearchList(int order) {
    list_ = controller_->searchList(order);
    listModel_->clear();
    const QStringList titles = cglobal::Language == ScreenLanguage::English ? texts_.gridEn
                               : cglobal::Language == ScreenLanguage::Lao   ? texts_.gridLo
                                                                            : texts_.gridTh;
    listModel_->setHorizontalHeaderLabels(titles);
    for (const QStringList &row : std::as_const(list_)) {
        QList<QStandardItem *> items;
        for (const QString &v : row)
            items << new QStandardItem(v);
        listModel_->appendRow(items);
    }
    FitListColumns(DBGrid1, 1);
    if (!list_.isEmpty())
        DBGrid1->selectRow(0);
}

// When no row matches, the last selected row stays selected.
void TRegisterWindow::locateInList(const QString &prefix) {
    const int row = FindPrefix(list_, searchOrder_, prefix);
    if (row >= 0)
        DBGrid1->selectRow(row);
}

// With no current row the index is -1, as in an empty list, and the box is left as it was.
void TRegisterWindow::copyListValueToSearchBox(int row) {
    if (row < 0 || row >= list_.size())
        return;
    Edit101->setText(list_.at(row).value(searchOrder_));
}

void TRegisterWindow::Button4Click() {
    const int row = DBGrid1->currentIndex().row();
    // Column 0 of the list must hold the code, whichever column was searched, because the record
    // is located by it. With an empty list nothing is located and the former record is shown
    // again.
    if (row >= 0 && row < list_.size())
        controller_->locate(list_.at(row).value(0));
    Panel1->setEnabled(true);
    setBrowseState();
    SpeedButton9->setEnabled(true);
    Panel3->hide();
    showRecord();
    // A picker's found record is taken next.
    if (pickFlagSet())
        SpeedButton2->setFocus();
}

QString TRegisterWindow::boxNameOf(QObject *watched) const {
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        if (it.value() == watched)
            return it.key();
        if (auto *c = qobject_cast<QComboBox *>(it.value()); c && c->lineEdit() == watched)
            return it.key();
    }
    return QString();
}

// enterJump_ wins over enterOrder_. With an order of A, B and no jumps, Enter goes from A to B and
// from B to Save; a box in neither is left alone. While browsing, Save is disabled, so the focus
// stays on the last box.
void TRegisterWindow::enterPressed(const QString &name) {
    const bool editing = controller_->mode() != RegisterMode::Normal;
    QString target = enterJump_.value(name);
    if (target.isEmpty()) {
        const int at = int(enterOrder_.indexOf(name));
        if (at < 0)
            return;
        target = at + 1 < enterOrder_.size() ? enterOrder_.at(at + 1) : QStringLiteral("Button8");
    }
    if (target == QLatin1String("Button8")) {
        if (editing)
            Button8->setFocus();
        return;
    }
    if (QWidget *w = box(target))
        w->setFocus();
}

// Deals with the search widgets first, then with the record boxes, which are found by name.
// Returning true swallows the key, so the widget does not act on it as well. Once the window has
// closed there is no controller, no name is looked up, and the event takes the ordinary way.
bool TRegisterWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == BitBtn1 && event->type() == QEvent::KeyPress && BitBtn1->isEnabled() && Panel3->isHidden()) {
        // Typing on the search button searches for what is typed: by code, as a document's paper names it.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->text().isEmpty() && key->text().at(0).isPrint() && !key->text().at(0).isSpace()) {
            BitBtn1Click();
            if (QAbstractButton *byCode = orderGroup_->button(0)) {
                byCode->setChecked(true);
                RadioGroup1Click(0);
            }
            // The key went to the button, so a copy is sent to the search box or the first
            // character would be lost. It must follow RadioGroup1Click, which clears that box.
            QKeyEvent typed(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(Edit101, &typed);
            return true;
        }
    }
    if (watched == Edit101 && IsEnterKey(event)) {
        // The first Enter completes the typed text to the selected row's value and moves to the
        // list; a second Enter, on the list, takes the record.
        copyListValueToSearchBox(DBGrid1->currentIndex().row());
        DBGrid1->setFocus();
        return true;
    }
    if (watched == DBGrid1 && IsEnterKey(event)) {
        Button4Click();
        return true;
    }
    const QString name = controller_ ? boxNameOf(watched) : QString();
    if (name.isEmpty())
        return QWidget::eventFilter(watched, event);
    if (IsEnterKey(event)) {
        enterPressed(name);
        return true;
    }
    // The comparison with box(name) leaves out the inner line edit of an editable combo, which has
    // the same name but is another object.
    if (event->type() == QEvent::FocusOut && watched == box(name)) {
        // Cancel and Exit end an Add whatever the code box holds.
        if (name == desc_.codeBox && LeaveCheckWanted(event, {SpeedButton6, SpeedButton2}))
            CodeBoxExit();
        onBoxLeft(name);
    }
    if (event->type() == QEvent::FocusIn && name == creditBox_ && controller_ &&
        controller_->mode() == RegisterMode::Normal) {
        // Passed on the way the clerk goes: Shift+Tab handed forward again would come back here at once.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::BacktabFocusReason)
            focusNextPrevChild(false);
        else if (QWidget *next = box(creditNext_))
            next->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

// closed_ makes the clean-up run once, even if a second close event arrives. The order counts: the
// pick is handed back while the controller still exists, and the controller goes before the
// connection whose database it was given.
void TRegisterWindow::closeEvent(QCloseEvent *event) {
    if (!closed_) {
        closed_ = true;
        // Whatever the state: a picker hands back the row shown before any Add or Edit, never the
        // typed boxes.
        CloseRegisterPick(*controller_);
        setUpRunning_ = false;
        controller_.reset();
        connection_.close();
        if (loop_)
            loop_->quit();
    }
    event->accept();
}

// Shows the window and waits until it is closed. If it was closed or deleted during show(), the
// method returns at once, because no later close would end the loop. The loop lives on this stack,
// so loop_ is cleared afterwards, but only if the window still exists, as closing may have deleted
// it.
void TRegisterWindow::exec() {
    QPointer<TRegisterWindow> self(this);
    setWindowModality(Qt::ApplicationModal);
    show();
    if (!self || closed_)
        return;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (self)
        self->loop_ = nullptr;
}
