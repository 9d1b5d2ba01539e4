/*
 * Keeps product sets: a set has a code and a name, and its lines are products with a quantity and
 * a unit price. The sets are held in sets_ and current_ is the position of the one shown; showSet
 * turns that position into the boxes, the line grid and the button states. Typing a set runs under
 * setMode_ and typing a line in the side panel under lineMode_, and setButtons reads both, so a
 * mode has to change before the call that refreshes the buttons. A save or delete goes to the
 * database first, and then the list concerned is read again, so the grids show what is stored.
 */
#include "registers/cfsuit_product.h"

#include "core/cglobal.h"
#include "core/database.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "registers/engine/datatablemodel.h"
#include "ui/commonwidgets.h"
#include "ui/linegridview.h"
#include "ui/radiogroup.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A save or a delete the database refused: the window's text, then the reason, in the screen language.
QString cannotSaveNow() {
    // Each text is the start of a sentence; callers append the database's reason straight after
    // it, so the separator at the end has to stay.
    return tri(QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "), QStringLiteral("Cannot save now: "),
               QStringLiteral("ຕອນນີ້ ບໍ່ສາມາດບັນທຶກຂໍ້ມູນໄດ້: "));
}

// Both setMode_ and lineMode_ take these values. The two are kept apart because a line is added or
// edited while the set itself stands in Normal.
const QString Normal = QStringLiteral("normal");
const QString Adding = QStringLiteral("add");
const QString Editing = QStringLiteral("edit");

// The build methods write Thai captions; when this is true the constructor replaces them through
// applyEnglish.
bool englishCaptions() {
    return cglobal::Language == ScreenLanguage::English || cglobal::Language == ScreenLanguage::Lao;
}

QLabel *label(QWidget *parent, const char *name, const QString &text = QString()) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The filter is the window: its eventFilter is what makes Enter move on and an emptied number box
// refill, so an input box made without this helper would lose both.
QLineEdit *box(QWidget *parent, const char *name, QObject *filter) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->installEventFilter(filter);
    return e;
}

const QString AskDelete = QStringLiteral("ต้องการลบข้อมูลนี้ ?");

} // namespace

Tfsuit_product::Tfsuit_product(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("fsuit_product"));
    // Closing frees the window and its child widgets, so a plain pointer to it must not be used
    // after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("สินค้าจัดเป็นชุด"));
    forms::fsuit_product = this;
    Database1.open();
    // FormActivate fills boxes and grids that the build calls below create, so it is handed over
    // to run later instead of being called here.
    AtFirstShowOrActivation(this, [this] { FormActivate(); });

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(buildSetPart());
    auto *lower = new QHBoxLayout;
    // The set's lines keep the larger part while the product panel is open beside them: their columns,
    // the amount last, stay in view with the name wrapped.
    lower->addWidget(buildLinePart(), 3);
    // The stretch factors 3 and 1 share the width: at 1000 pixels the lines get about 750 and the
    // panel about 250, before margins and minimum widths. While the panel is hidden the lines take
    // the whole row.
    Panel2 = buildPanel();
    lower->addWidget(Panel2, 1);
    outer->addLayout(lower, 1);
    Panel2->hide();
    // A set's lines are its next work; with none to add to, the next set.
    SetNextWork(this, {Button10, Button2});
    SetCancelWork(this, Button6);
    resize(1000, 620);
    // Captions come last because applyEnglish writes to widgets and models from each of the three
    // build methods.
    if (englishCaptions())
        applyEnglish();
}

Tfsuit_product::~Tfsuit_product() = default;

QWidget *Tfsuit_product::buildSetPart() {
    auto *part = new QWidget(this);
    auto *rows = new QVBoxLayout(part);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *bar = new FlowLayout(nullptr);
    Button2 = AddToolButton(this, bar, QStringLiteral("Button2"), QStringLiteral("เพิ่ม"));
    Button3 = AddToolButton(this, bar, QStringLiteral("Button3"), QStringLiteral("แก้ไข"));
    Button4 = AddToolButton(this, bar, QStringLiteral("Button4"), QStringLiteral("ลบ"));
    // Moves are clamped to the list. With five sets last is 4, so Next on position 4 stays at 4
    // and Prior on 0 stays at 0. The mode is not tested here: setButtons disables the navigator
    // while a set or a line is being typed.
    DBNavigator1 = AddNavigator(this, bar, [this](NavigatorMove move) {
        // With no sets last would be -1 and current_ would have nothing to stand on.
        if (sets_.isEmpty())
            return;
        const int last = int(sets_.size()) - 1;
        const int to = move == NavigatorMove::First   ? 0
                       : move == NavigatorMove::Prior ? qMax(0, current_ - 1)
                       : move == NavigatorMove::Next  ? qMin(last, current_ + 1)
                                                      : last;
        current_ = to;
        showSet();
    });
    Button6 = AddToolButton(this, bar, QStringLiteral("Button6"), QStringLiteral("ยกเลิก"));
    Button5 = AddToolButton(this, bar, QStringLiteral("Button5"), QStringLiteral("บันทึก"));
    Button7 = AddToolButton(this, bar, QStringLiteral("Button7"), QStringLiteral("พิมพ์"));
    Button7->hide();
    Button1 = AddToolButton(this, bar, QStringLiteral("Button1"), QStringLiteral("ค้นหา"));
    Button1->hide();
    Button8 = AddToolButton(this, bar, QStringLiteral("Button8"), QStringLiteral("เลิก"));
    auto *barHolder = new QWidget(part);
    barHolder->setLayout(bar);
    rows->addWidget(barHolder);

    auto *form = new QGridLayout;
    Label1 = label(part, "Label1", QStringLiteral("รหัสชุดสินค้า"));
    Edit1 = box(part, "Edit1", this);
    // QLineEdit also cuts text set by the program to this length. Since the box's text is later
    // passed on as the set's code, the limit must not be shorter than the codes that are stored.
    Edit1->setMaxLength(15);
    Label2 = label(part, "Label2", QStringLiteral("ชื่อชุดสินค้า"));
    Edit2 = box(part, "Edit2", this);
    Edit2->setMaxLength(80);
    form->addWidget(Label1, 0, 0);
    form->addWidget(Edit1, 0, 1);
    form->addWidget(Label2, 1, 0);
    form->addWidget(Edit2, 1, 1);
    form->setColumnStretch(1, 1);
    rows->addLayout(form);

    connect(Button2, &QPushButton::clicked, this, &Tfsuit_product::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tfsuit_product::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tfsuit_product::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tfsuit_product::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &Tfsuit_product::Button6Click);
    connect(Button8, &QPushButton::clicked, this, &QWidget::close);
    return part;
}

QWidget *Tfsuit_product::buildLinePart() {
    auto *part = new QWidget(this);
    auto *rows = new QVBoxLayout(part);
    rows->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new QTableView(part);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    linesModel_ = new DataTableModel(this);
    // Fields and titles are matched by position, so a column is added to both lists and to the
    // titles in applyEnglish. The line's key, auto, is not displayed but is read from the table
    // behind the grid.
    linesModel_->setColumns(
        {QStringLiteral("PRO_NO"), QStringLiteral("PRO_NAME"), QStringLiteral("PRO_QTY"), QStringLiteral("PRO_UNIT"),
         QStringLiteral("PRO_GROUP"), QStringLiteral("UNIT_PRICE"), QStringLiteral("SUM"), QStringLiteral("CUT_STOCK")},
        {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("จำนวน"), QStringLiteral("หน่วยนับ"),
         QStringLiteral("กลุ่ม"), QStringLiteral("ราคาต่อหน่วย"), QStringLiteral("รวม"), QStringLiteral("การตัดสต๊อค")});
    DBGrid1->setModel(linesModel_);
    SetUpRowList(DBGrid1);
    // A set's lines, like a document's: the amount and the stock flag stay in view (also while the product
    // panel takes part of the width), a long name wraps.
    KeepColumnsFitted(DBGrid1, 1, -1, LongText::Wraps);
    KeepCurrentLineInView(DBGrid1);
    rows->addWidget(DBGrid1);
    auto *buttons = new QHBoxLayout;
    Button10 = AddToolButton(part, buttons, QStringLiteral("Button10"), QStringLiteral("เพิ่ม"));
    Button11 = AddToolButton(part, buttons, QStringLiteral("Button11"), QStringLiteral("แก้ไข"));
    Button12 = AddToolButton(part, buttons, QStringLiteral("Button12"), QStringLiteral("ลบ"));
    buttons->addStretch();
    rows->addLayout(buttons);
    connect(Button10, &QPushButton::clicked, this, &Tfsuit_product::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &Tfsuit_product::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &Tfsuit_product::Button12Click);
    return part;
}

// The upper half finds a product, the lower half shows it. Of the lower half only the quantity and
// the price are typed; the product's code is taken from Label8 when the line is saved.
QFrame *Tfsuit_product::buildPanel() {
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *rows = new QVBoxLayout(panel);
    RadioGroup1 = new RadioGroup(panel);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(QStringLiteral("  ค้นหาสินค้า โดย  "));
    // The order has meaning: position 1 is the name, and openPickList, Edit7Enter and showProduct
    // treat other positions as the code. Translated items must keep this order.
    RadioGroup1->setItems({QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    RadioGroup1->setItemIndex(0);
    rows->addWidget(RadioGroup1);
    Edit7 = box(panel, "Edit7", this);
    rows->addWidget(Edit7);
    DBGrid2 = new QTableView(panel);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    pickModel_ = new DataTableModel(this);
    pickModel_->setColumns({QStringLiteral("PRO_NO"), QStringLiteral("PRO_NAME")},
                           {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    DBGrid2->setModel(pickModel_);
    SetUpRowList(DBGrid2);
    KeepColumnsFitted(DBGrid2, 1);
    rows->addWidget(DBGrid2, 1);

    auto *shown = new QGridLayout;
    Label15 = label(panel, "Label15", QStringLiteral("รหัสสินค้า"));
    Label8 = label(panel, "Label8");
    Label16 = label(panel, "Label16", QStringLiteral("ชื่อสินค้า"));
    Label5 = label(panel, "Label5");
    // The chosen product's name goes over lines rather than widening the panel over the set's lines.
    Label5->setWordWrap(true);
    Label7 = label(panel, "Label7");
    Label11 = label(panel, "Label11", QStringLiteral("กลุ่ม"));
    Label12 = label(panel, "Label12");
    Label14 = label(panel, "Label14", QStringLiteral("ภาษี"));
    Label13 = label(panel, "Label13");
    Label19 = label(panel, "Label19", QStringLiteral("ตัด Stock"));
    Label20 = label(panel, "Label20");
    Label21 = label(panel, "Label21", QStringLiteral("0=ไม่ตัด 1=ตัด"));
    Label6 = label(panel, "Label6", QStringLiteral("จำนวน"));
    Edit4 = box(panel, "Edit4", this);
    Label10 = label(panel, "Label10", QStringLiteral("ราคาต่อหน่วย"));
    Edit6 = box(panel, "Edit6", this);
    shown->addWidget(Label15, 0, 0);
    shown->addWidget(Label8, 0, 1, 1, 2);
    shown->addWidget(Label16, 1, 0);
    shown->addWidget(Label5, 1, 1, 1, 2);
    shown->addWidget(Label6, 2, 0);
    shown->addWidget(Edit4, 2, 1);
    shown->addWidget(Label7, 2, 2);
    shown->addWidget(Label10, 3, 0);
    shown->addWidget(Edit6, 3, 1);
    shown->addWidget(Label11, 4, 0);
    shown->addWidget(Label12, 4, 1);
    shown->addWidget(Label14, 5, 0);
    shown->addWidget(Label13, 5, 1);
    shown->addWidget(Label19, 6, 0);
    shown->addWidget(Label20, 6, 1);
    shown->addWidget(Label21, 6, 2);
    rows->addLayout(shown);
    auto *buttons = new QHBoxLayout;
    Button13 = AddToolButton(panel, buttons, QStringLiteral("Button13"), QStringLiteral("บันทึก"));
    Button14 = AddToolButton(panel, buttons, QStringLiteral("Button14"), QStringLiteral("ยกเลิก"));
    buttons->addStretch();
    rows->addLayout(buttons);

    connect(RadioGroup1, &RadioGroup::clicked, this, &Tfsuit_product::RadioGroup1Click);
    connect(DBGrid2, &QTableView::clicked, this, &Tfsuit_product::DBGrid2CellClick);
    connect(Button13, &QPushButton::clicked, this, &Tfsuit_product::Button13Click);
    connect(Button14, &QPushButton::clicked, this, &Tfsuit_product::Button14Click);
    return panel;
}

// The English screen and the Lao one share the English captions.
void Tfsuit_product::applyEnglish() {
    setWindowTitle(QStringLiteral("Product sets"));
    for (QPushButton *b : {Button2, Button10})
        b->setText(QStringLiteral("Add"));
    for (QPushButton *b : {Button3, Button11})
        b->setText(QStringLiteral("Edit"));
    for (QPushButton *b : {Button4, Button12})
        b->setText(QStringLiteral("Delete"));
    for (QPushButton *b : {Button6, Button14})
        b->setText(QStringLiteral("Cancel"));
    for (QPushButton *b : {Button5, Button13})
        b->setText(QStringLiteral("Save"));
    Button7->setText(QStringLiteral("Print"));
    Button8->setText(QStringLiteral("Exit"));
    Button1->setText(QStringLiteral("Search"));
    Label1->setText(QStringLiteral("Productsets ID."));
    Label2->setText(QStringLiteral("Productsets Name"));
    // Titles follow the field order given to setColumns in buildLinePart.
    linesModel_->setTitles({QStringLiteral("Product ID."), QStringLiteral("Product Name"), QStringLiteral("QTY"),
                            QStringLiteral("Unit"), QStringLiteral("Group"), QStringLiteral("Unit Price"),
                            QStringLiteral("Total"), QStringLiteral("Stk")});
    RadioGroup1->setTitle(QStringLiteral(" Search By "));
    RadioGroup1->setItems({QStringLiteral("Product ID."), QStringLiteral("Product Name")});
    RadioGroup1->setItemIndex(0);
    pickModel_->setTitles({QStringLiteral("Product ID."), QStringLiteral("Product Name")});
    Label15->setText(QStringLiteral("Product ID."));
    Label16->setText(QStringLiteral("Product Name"));
    Label6->setText(QStringLiteral("QTY"));
    Label10->setText(QStringLiteral("Unit Price"));
    Label11->setText(QStringLiteral("Group"));
    Label14->setText(QStringLiteral("Tax"));
    Label19->setText(QStringLiteral("Count Stock"));
}

// This looks straight into the grid's model. After openLines the contents are new, so a row number
// taken before it may point to another line or to none.
const DataTable &Tfsuit_product::SetLines() const {
    return linesModel_->table();
}

const DataTable &Tfsuit_product::PickList() const {
    return pickModel_->table();
}

void Tfsuit_product::FormActivate() {
    // This gives the warning for a database that did not open; openSets then keeps quiet about the
    // same cause.
    WarnIfNotOpen(Database1);
    openSets();
}

// Reads the sets again and stands on the one with the given code. With codes A, B and C, asking
// for B gives position 1; an empty or unknown code gives 0, and an empty list gives -1.
void Tfsuit_product::openSets(const QString &code) {
    QString error;
    if (!ReadProductSets(Database1.db(), &sets_, &error) && Database1.isOpen())
        prompter().warning(ReadFailedMessage(error));
    current_ = sets_.isEmpty() ? -1 : 0;
    for (int i = 0; i < sets_.size(); ++i) {
        if (!code.isEmpty() && sets_.at(i).code == code) {
            current_ = i;
            break;
        }
    }
    showSet();
}

// What every move to another set shows: its code and name and its lines.
void Tfsuit_product::showSet() {
    // Without a current set the boxes are emptied, and openLines clears the grid in the same way.
    const bool any = current_ >= 0 && current_ < sets_.size();
    Edit1->setText(any ? sets_.at(current_).code : QString());
    Edit2->setText(any ? sets_.at(current_).name : QString());
    openLines();
    setButtons();
}

// Reads the current set's lines and chooses the row to stand on. With four lines, no arguments
// give row 0 and last gives row 3; a lineAuto that is found wins over both, and one that is not
// found leaves the row already chosen.
void Tfsuit_product::openLines(qint64 lineAuto, bool last) {
    DataTable lines;
    QString error;
    const bool any = current_ >= 0 && current_ < sets_.size();
    if (any && !ReadSetLines(Database1.db(), sets_.at(current_).code, &lines, &error))
        prompter().warning(ReadFailedMessage(error));
    // The table is replaced without a current set too, which removes the lines of the set shown
    // before. The local table has been moved from, so the code below reads through SetLines().
    linesModel_->setTable(std::move(lines));
    int row = SetLines().rowCount() > 0 ? 0 : -1;
    // With no lines this gives -1, and no row is made current.
    if (last)
        row = SetLines().rowCount() - 1;
    for (int r = 0; lineAuto >= 0 && r < SetLines().rowCount(); ++r) {
        if (SetLines().value(r, QStringLiteral("auto")).toLongLong() == lineAuto)
            row = r;
    }
    if (row >= 0)
        DBGrid1->setCurrentIndex(linesModel_->index(row, 0));
}

// Derives the whole state of the buttons and boxes from setMode_, lineMode_ and sets_, so it has
// to run after a change to one of them. Typing a set leaves just its Save and Cancel usable among
// the set's buttons; an open product panel disables these two as well, along with the line
// buttons.
void Tfsuit_product::setButtons() {
    const bool browsing = setMode_ == Normal;
    const bool picking = lineMode_ != Normal;
    // The casts give the braced list one element type, which the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button3),
                       static_cast<QWidget *>(Button4), DBNavigator1, static_cast<QWidget *>(Button8)})
        w->setEnabled(browsing && !picking);
    Button5->setEnabled(!browsing);
    Button6->setEnabled(!browsing);
    // The code can be typed while adding but not while editing; an edit opens the name alone.
    Edit1->setReadOnly(setMode_ != Adding);
    Edit2->setReadOnly(browsing);
    // Lines belong to a saved set: none is added while a set is being typed or when there is none.
    const bool lines = browsing && !picking && !sets_.isEmpty();
    for (QPushButton *b : {Button10, Button11, Button12})
        b->setEnabled(lines);
    Button13->setEnabled(picking);
    Button14->setEnabled(picking);
}

void Tfsuit_product::Button2Click() {
    // Cancel returns to this position. It is -1 when there was no set before the Add.
    keptSet_ = current_;
    Edit1->clear();
    Edit2->clear();
    setMode_ = Adding;
    setButtons();
    Edit1->setFocus();
}

void Tfsuit_product::Button3Click() {
    if (current_ < 0)
        return;
    keptSet_ = current_;
    // The save receives this as the code the set had when the edit began.
    keptCode_ = Edit1->text();
    setMode_ = Editing;
    setButtons();
    Edit2->setFocus();
}

void Tfsuit_product::Button6Click() {
    // The mode is reset first because showSet ends in setButtons, which reads it. showSet then
    // overwrites whatever was typed with the stored code and name.
    setMode_ = Normal;
    // A kept position that no longer fits the list falls back to the first set, or to -1 when
    // there is none.
    current_ = keptSet_ >= 0 && keptSet_ < sets_.size() ? keptSet_ : (sets_.isEmpty() ? -1 : 0);
    showSet();
    // The next set starts at Add.
    Button2->setFocus();
}

void Tfsuit_product::Button5Click() {
    if (setMode_ == Normal)
        return;
    const ::SetEditMode mode = setMode_ == Adding ? ::SetEditMode::Add : ::SetEditMode::Edit;
    QString error;
    const SetResult result = SaveProductSet(Database1.db(), mode, Edit1->text(), Edit2->text(), keptCode_, &error);
    if (result == SetResult::Failed) {
        // Nothing typed is lost: the window stays in its state so that the save can be tried again.
        prompter().warning(cannotSaveNow() + error);
        return;
    }
    if (result != SetResult::Saved) {
        // A refused entry leaves the mode and the text as they are, so the user can correct it and
        // save again. The focus goes to the code box when the code is the cause.
        prompter().info(SetResultMessage(cglobal::Language, result));
        if (result == SetResult::CodeInUse || result == SetResult::EmptyCode)
            Edit1->setFocus();
        return;
    }
    // The mode must be Normal before openSets, or its refresh would leave the boxes open for
    // typing. The code is passed as a copy of the box's text, so showSet can rewrite the box
    // meanwhile.
    setMode_ = Normal;
    openSets(Edit1->text());
    // A saved set is filled with its lines next.
    FocusNextWork(this);
}

void Tfsuit_product::Button4Click() {
    if (current_ < 0)
        return;
    // Testing the lines on screen first spares the user a question whose answer could not be
    // carried out.
    if (SetLines().rowCount() > 0) {
        prompter().info(SetResultMessage(cglobal::Language, SetResult::HasLines));
        return;
    }
    if (!prompter().question(AskDelete))
        return;
    QString error;
    const SetResult result = DeleteProductSet(Database1.db(), sets_.at(current_).code, &error);
    // The grid may be older than the database: lines saved elsewhere since it was read make the
    // delete refuse too. showSet reads them again so that they can be seen.
    if (result == SetResult::HasLines) {
        prompter().info(SetResultMessage(cglobal::Language, result));
        showSet();
        return;
    }
    if (result != SetResult::Deleted) {
        prompter().info(QStringLiteral("ไม่สามารถลบรายการได้..."));
        return;
    }
    // Called without a code, so the first remaining set becomes current, not the neighbour of the
    // deleted one.
    openSets();
    prompter().info(QStringLiteral("ลบรายการสำเร็จ..."));
}

void Tfsuit_product::Edit1Exit() {
    // Closing the window takes the focus from the box too; by then there is nothing to test against.
    if (setMode_ != Adding || Edit1->text().isEmpty() || !Database1.isOpen())
        return;
    // An early test, made as the box is left, so that a code in use is found before the name is
    // typed. The save can still answer CodeInUse.
    if (SetCodeExists(Database1.db(), Edit1->text())) {
        prompter().info(SetResultMessage(cglobal::Language, SetResult::CodeInUse));
        Edit1->clear();
        // The focus is still moving to another widget at this moment, so the box asks for it back
        // once that event is finished. Naming Edit1 as the timer's context drops the call if the
        // box is destroyed first.
        QTimer::singleShot(0, Edit1, qOverload<>(&QWidget::setFocus));
    }
}

// Gives -1 when no line is current; callers test for that before they read a row.
int Tfsuit_product::currentLine() const {
    const int row = DBGrid1->currentIndex().row();
    return row >= 0 && row < SetLines().rowCount() ? row : -1;
}

void Tfsuit_product::Button10Click() {
    if (Edit1->text().isEmpty()) {
        prompter().info(SetResultMessage(cglobal::Language, SetResult::NoSet));
        return;
    }
    // Set before openPanel and showPickRow: the first enables the panel's buttons by this mode,
    // the second uses it to choose between default amounts and those of a line.
    lineMode_ = Adding;
    editedLine_ = -1;
    openPanel();
    // The panel shows the product the list stands on, so that what is saved is what is seen.
    showPickRow(DBGrid2->currentIndex().row());
    // On an empty list showPickRow returns at once and would leave the former product in the
    // panel; this clears it and sets quantity 1 and price 0.
    if (PickList().rowCount() == 0)
        showProduct(QString());
    // showProduct has just written the product's code or name here; the search starts with an
    // empty box.
    Edit7->clear();
    Edit7->setFocus();
}

void Tfsuit_product::Button11Click() {
    const int row = currentLine();
    if (row < 0)
        return;
    lineMode_ = Editing;
    // The line is remembered by its key, not by its row, and the save is told which line to change
    // by this key.
    editedLine_ = SetLines().value(row, QStringLiteral("auto")).toLongLong();
    RadioGroup1->setItemIndex(0);
    openPanel();
    const QString code = SetLines().text(row, QStringLiteral("pro_no"));
    int found = -1;
    for (int r = 0; r < PickList().rowCount() && found < 0; ++r) {
        // Case is ignored, so a line holding ab1 finds the product AB1. The loop stops at the
        // first match.
        if (PickList().text(r, QStringLiteral("pro_no")).compare(code, Qt::CaseInsensitive) == 0)
            found = r;
    }
    if (found >= 0) {
        showPickRow(found);
        return;
    }
    // The product has left the register: the line is shown as it stands; saving it is refused.
    showProduct(QString());
    // These follow showProduct, which empties both labels when it is given no code.
    Label8->setText(code);
    Label5->setText(SetLines().text(row, QStringLiteral("pro_name")));
    Edit4->setText(Money::fromVariant(SetLines().value(row, QStringLiteral("pro_qty"))).toString());
    Edit6->setText(Money::fromVariant(SetLines().value(row, QStringLiteral("unit_price"))).toString());
}

void Tfsuit_product::Button12Click() {
    const int row = currentLine();
    // Without a current line the question is not asked.
    if (row < 0 || !prompter().question(AskDelete))
        return;
    QString error;
    if (DeleteSetLine(Database1.db(), SetLines().value(row, QStringLiteral("auto")).toLongLong(), &error) ==
        SetResult::Failed)
        prompter().warning(cannotSaveNow() + error);
    // Runs after a failure as well, so the grid shows what is stored; the first line becomes
    // current.
    openLines();
}

void Tfsuit_product::Button13Click() {
    if (lineMode_ == Normal)
        return;
    const ::SetEditMode mode = lineMode_ == Adding ? ::SetEditMode::Add : ::SetEditMode::Edit;
    // The product comes from the panel's label and not from the list's row, so the one saved is
    // the one displayed. Quantity and price go as typed text, and the save answers BadQuantity or
    // BadPrice when it refuses them.
    const SetLineInput line{Edit1->text(), Label8->text(), Edit4->text(), Edit6->text()};
    qint64 saved = -1;
    QString error;
    const SetResult result = SaveSetLine(Database1.db(), mode, editedLine_, line, &saved, &error);
    if (result == SetResult::Failed) {
        prompter().warning(cannotSaveNow() + error);
        return;
    }
    if (result != SetResult::Saved) {
        prompter().info(SetResultMessage(cglobal::Language, result));
        if (result == SetResult::BadQuantity)
            Edit4->setFocus();
        else if (result == SetResult::BadPrice)
            Edit6->setFocus();
        return;
    }
    // An edited line is found again by its key; an added one is taken to be the last row.
    openLines(mode == ::SetEditMode::Edit ? saved : -1, mode == ::SetEditMode::Add);
    // The panel closes before the focus moves: until setButtons has run with lineMode_ back at
    // Normal, the line's Add button is disabled and cannot take the focus.
    closePanel();
    FocusNextWork(this);
}

void Tfsuit_product::Button14Click() {
    closePanel();
    FocusNextWork(this);
}

// The caller sets lineMode_ first, since setButtons reads it here. The products are read at each
// opening, so changes in the register show up.
void Tfsuit_product::openPanel() {
    Panel2->show();
    openPickList();
    setButtons();
}

void Tfsuit_product::closePanel() {
    Panel2->hide();
    lineMode_ = Normal;
    editedLine_ = -1;
    setButtons();
}

// Reads the products in the chosen order and stands on keepCode if it is there, otherwise on the
// first row. It moves the list alone; the product fields below change when the caller runs
// showPickRow or showProduct.
void Tfsuit_product::openPickList(const QString &keepCode) {
    DataTable list;
    QString error;
    if (!ReadProductPickList(Database1.db(), RadioGroup1->itemIndex() == 1 ? 1 : 0, &list, &error))
        prompter().warning(ReadFailedMessage(error));
    pickModel_->setTable(std::move(list));
    for (int r = 0; !keepCode.isEmpty() && r < PickList().rowCount(); ++r) {
        if (PickList().text(r, QStringLiteral("pro_no")) == keepCode) {
            DBGrid2->setCurrentIndex(pickModel_->index(r, 0));
            return;
        }
    }
    if (PickList().rowCount() > 0)
        DBGrid2->setCurrentIndex(pickModel_->index(0, 0));
}

void Tfsuit_product::showPickRow(int row) {
    // Callers pass the grid's current row unchecked, which is -1 when nothing is current.
    if (row < 0 || row >= PickList().rowCount())
        return;
    DBGrid2->setCurrentIndex(pickModel_->index(row, 0));
    DBGrid2->scrollTo(pickModel_->index(row, 0));
    showProduct(PickList().text(row, QStringLiteral("pro_no")));
}

// Fills the product fields from the register; an empty code and a code that is not found both
// clear them.
void Tfsuit_product::showProduct(const QString &code) {
    const std::optional<SetProduct> p = code.isEmpty() ? std::nullopt : ReadSetProduct(Database1.db(), code);
    Label8->setText(p ? p->code : QString());
    Label5->setText(p ? p->name : QString());
    Label7->setText(p ? p->unit : QString());
    Label12->setText(p ? p->group : QString());
    Label13->setText(p ? p->taxRate.toString() : QString());
    Label20->setText(p ? p->cutStock : QString());
    const int row = currentLine();
    // While editing, the line's own amounts stay whichever product is picked: a line of 3 at 45
    // keeps 3 and 45 even if the picked product sells at 60. While adding, that product would give
    // 1 and 60.
    if (lineMode_ == Editing && row >= 0) {
        Edit4->setText(Money::fromVariant(SetLines().value(row, QStringLiteral("pro_qty"))).toString());
        Edit6->setText(Money::fromVariant(SetLines().value(row, QStringLiteral("unit_price"))).toString());
    } else {
        Edit4->setText(QStringLiteral("1"));
        Edit6->setText(p ? p->salePrice.toString() : QStringLiteral("0"));
    }
    // Without a product the search text is left as it is.
    if (p)
        Edit7->setText(RadioGroup1->itemIndex() == 1 ? p->name : p->code);
}

void Tfsuit_product::RadioGroup1Click() {
    // The product shown is passed along, so a change of order moves the list to its new row
    // instead of jumping to the top.
    openPickList(Label8->text());
    const int row = DBGrid2->currentIndex().row();
    if (row >= 0)
        showProduct(PickList().text(row, QStringLiteral("pro_no")));
    Edit7->clear();
    Edit7->setFocus();
}

// Goes to the first product whose code or name begins with the typed text, case included. Typing
// 12 over the codes 0120, 1200 and 1210 stops at 1200, and the box then holds the full code. Empty
// text matches the first row; with no match nothing moves.
void Tfsuit_product::Edit7Enter() {
    const QString typed = Edit7->text();
    const QString field = RadioGroup1->itemIndex() == 1 ? QStringLiteral("pro_name") : QStringLiteral("pro_no");
    for (int r = 0; r < PickList().rowCount(); ++r) {
        if (PickList().text(r, field).startsWith(typed, Qt::CaseSensitive)) {
            showPickRow(r);
            return;
        }
    }
}

void Tfsuit_product::DBGrid2CellClick() {
    // The click has already made its cell current, so the row can be read from the grid.
    showPickRow(DBGrid2->currentIndex().row());
}

void Tfsuit_product::Edit4Exit() {
    // Only an empty box is filled here; other text is left for SaveSetLine to judge.
    if (Edit4->text().isEmpty())
        Edit4->setText(QStringLiteral("1"));
}

void Tfsuit_product::Edit6Exit() {
    if (Edit6->text().isEmpty())
        Edit6->setText(QStringLiteral("0"));
}

bool Tfsuit_product::eventFilter(QObject *watched, QEvent *event) {
    // Returning true uses up the key. Enter leads from code to name to Save, and in the panel from
    // quantity to price to Save. These focus moves raise FocusOut themselves, so an empty quantity
    // passed with Enter still becomes 1.
    if (IsEnterKey(event)) {
        if (watched == Edit1) {
            Edit2->setFocus();
            return true;
        }
        if (watched == Edit2) {
            Button5->setFocus();
            return true;
        }
        if (watched == Edit7) {
            Edit7Enter();
            return true;
        }
        if (watched == Edit4) {
            Edit6->setFocus();
            return true;
        }
        if (watched == Edit6) {
            Button13->setFocus();
            return true;
        }
    }
    // These cases do not return true: the box must still receive its own focus event.
    if (event->type() == QEvent::FocusOut) {
        // Cancel and Exit end an Add whatever the code box holds.
        if (watched == Edit1 && LeaveCheckWanted(event, {Button6, Button8}))
            Edit1Exit();
        else if (watched == Edit4)
            Edit4Exit();
        else if (watched == Edit6)
            Edit6Exit();
    }
    return QWidget::eventFilter(watched, event);
}

void Tfsuit_product::closeEvent(QCloseEvent *event) {
    // The connection closes while the boxes still exist. A FocusOut that arrives later finds it
    // closed, and Edit1Exit returns without a query.
    Database1.close();
    event->accept();
}
