/*
 * Lets the user give each quick-sale button a caption and a product, or make it empty.
 * FormActivate fills two lists, Buttons behind Query1 and Products behind Query_Product, and a
 * grid's row number is the index into its vector. editButton copies the current button into
 * Editing and opens Panel2, picking a product changes Editing, and Button8Click saves it,
 * announces the change, reads the buttons again and closes the panel. While Panel2 is visible an
 * edit is under way and the tool buttons are off.
 */
#include "pos/cRef_declare.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "pos/textlistmodel.h"
#include "ui/commonwidgets.h"
#include "ui/listkeys.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace cglobal;

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text = QString()) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Built at the first call and shared by the whole process, so that the sender of changed and its
// listeners meet at the same object.
QuickButtonNews &quickButtonNews() {
    static QuickButtonNews news;
    return news;
}

TRef_declare::TRef_declare(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("Ref_declare"));
    // Closing deletes the window together with its lists and any edit not yet saved.
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    PlaceOnScreen(this, QPoint(50, 2));
    // FormActivate reads the database and may show a warning, so it is handed over to run later
    // instead of being called inside the constructor.
    AtFirstShowOrActivation(this, [this] { FormActivate(); });
}

TRef_declare::~TRef_declare() = default;

TRef_declare *TRef_declare::Open(QWidget *parent) {
    return OpenNewWindow(forms::Ref_declare, parent);
}

void TRef_declare::buildLayout() {
    resize(860, 600);
    setWindowTitle(QStringLiteral(" กำหนด ปุ่มขายด่วน สำหรับสินค้า"));
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *tools = new QHBoxLayout(Panel1);
    SpeedButton3 = AddToolButton(Panel1, tools, QStringLiteral("SpeedButton3"), QStringLiteral("&กำหนดสินค้าให้ ปุ่ม"));
    SpeedButton1 = AddToolButton(Panel1, tools, QStringLiteral("SpeedButton1"), QStringLiteral("กำหนดให้เป็นว่าง"));
    SpeedButton2 = AddToolButton(Panel1, tools, QStringLiteral("SpeedButton2"), QStringLiteral("เลิก"));
    tools->addStretch(1);
    Image1 = label(Panel1, "Image1");
    tools->addWidget(Image1);
    Image3 = AddHelpPicture(Panel1, tools);

    // openButtons fills its rows and applyCaptions gives its captions in this same column order; a
    // change to one needs the same change in the others.
    Query1 = new TextListModel({QStringLiteral("ปุ่มที่"), QStringLiteral("ชื่อปุ่ม"), QStringLiteral("รหัสสินค้า"),
                                QStringLiteral("ชื่อแฟ้มรูปภาพ"), QStringLiteral("ชื่อสินค้า")},
                               this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Query1);
    SetUpRowList(DBGrid1);
    KeepColumnsFitted(DBGrid1, 4);
    ShowFocusAndCurrentRow(DBGrid1);
    PageControl1->addTab(DBGrid1, QStringLiteral("1"));
    // With a single page there is nothing to choose between, so the tab bar is hidden.
    PageControl1->tabBar()->setVisible(false);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Label6 = label(Panel2, "Label6", QStringLiteral("ปุ่มที่"));
    Label3 = label(Panel2, "Label3");
    Label5 = label(Panel2, "Label5", QStringLiteral("กำหนดชื่อให้ปุ่ม"));
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2 = label(Panel2, "Label2", QStringLiteral("รหัสสินค้าของปุ่ม"));
    Edit2 = new QLineEdit(Panel2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // The product code can't be typed: it comes from the button being edited or from a row picked
    // in DBGrid2.
    Edit2->setReadOnly(true);
    Button8 = button(Panel2, "Button8", QStringLiteral("&บันทึก"));
    SpeedButton6 = button(Panel2, "SpeedButton6", QStringLiteral("&ยกเลิก"));
    Query_Product = new TextListModel({QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า")}, this);
    DBGrid2 = new QTableView(Panel2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(Query_Product);
    SetUpRowList(DBGrid2);
    KeepColumnsFitted(DBGrid2, 1);
    ShowFocusAndCurrentRow(DBGrid2);
    // eventFilter gets the grid's keys first and turns Enter and Space into a pick.
    DBGrid2->installEventFilter(this);
    auto *edit = new QGridLayout(Panel2);
    edit->addWidget(Label6, 0, 0);
    edit->addWidget(Label3, 0, 1);
    edit->addWidget(Label5, 1, 0);
    edit->addWidget(Edit1, 1, 1);
    edit->addWidget(Label2, 2, 0);
    edit->addWidget(Edit2, 2, 1);
    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(Button8);
    saveRow->addWidget(SpeedButton6);
    saveRow->addStretch(1);
    edit->addLayout(saveRow, 3, 0, 1, 2);
    edit->addWidget(DBGrid2, 0, 2, 5, 1);
    edit->setColumnStretch(2, 1);

    auto *top = new QVBoxLayout(this);
    top->addWidget(Panel1);
    top->addWidget(PageControl1, 1);
    top->addWidget(Panel2, 1);

    connect(SpeedButton3, &QPushButton::clicked, this, &TRef_declare::SpeedButton3Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRef_declare::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    connect(DBGrid2, &QTableView::clicked, this, &TRef_declare::DBGrid2CellClick);
    // Enter walks from the caption to the product code and on to the save button.
    connect(Edit1, &QLineEdit::returnPressed, Edit2, qOverload<>(&QWidget::setFocus));
    connect(Edit2, &QLineEdit::returnPressed, Button8, qOverload<>(&QWidget::setFocus));
    connect(Button8, &QPushButton::clicked, this, &TRef_declare::Button8Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TRef_declare::SpeedButton6Click);
    // Connected after addTab, which makes the first page current and would otherwise set off a
    // database read while the window is being built.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { openButtons(); });
    // Save and Cancel hide the panel that holds them: the focus goes on to the next button's setting, where
    // Enter opens it, not to whatever follows the hidden panel.
    SetNextWork(this, {SpeedButton3, DBGrid1});
    SetCancelWork(this, SpeedButton6);
}

void TRef_declare::FormActivate() {
    // The single page is already current, so this sends no currentChanged; the list is filled by
    // the openButtons call below.
    PageControl1->setCurrentIndex(0);
    Panel2->setVisible(false);
    setToolBarEnabled(true);
    ShowHelpPicture(Image3);
    applyCaptions();
    // Without the buttons the products are not read either, which spares the user a second message
    // about the same database.
    if (!openButtons())
        return;
    QString error;
    std::optional<std::vector<ButtonProduct>> products = ReadButtonProducts(Database1.db(), &error);
    if (!products) {
        prompter().warning(error);
        return;
    }
    // Products and the grid's rows are filled in the same order, because DBGrid2CellClick looks a
    // product up by its row.
    Products = std::move(*products);
    std::vector<QStringList> rows;
    rows.reserve(Products.size());
    for (const ButtonProduct &p : Products)
        rows.push_back({p.code, p.name});
    Query_Product->setRows(std::move(rows));
}

// buildLayout has already set the Thai texts, so any language but English and Lao returns early.
// English and Lao share the last three captions, which are in English.
void TRef_declare::applyCaptions() {
    if (Language == ScreenLanguage::English) {
        setWindowTitle(QStringLiteral(" Hot Button Sale "));
        SpeedButton3->setText(QStringLiteral("Set Product"));
        SpeedButton1->setText(QStringLiteral("Clear Product"));
        Label5->setText(QStringLiteral("Assign Name"));
        Label2->setText(QStringLiteral("Assign Product"));
        Query1->setCaptions({QStringLiteral("Button No"), QStringLiteral("Button Name"), QStringLiteral("Product No"),
                             QStringLiteral("Product Picture"), QStringLiteral("Product Name")});
        Query_Product->setCaptions({QStringLiteral("Product No"), QStringLiteral("Product Name")});
    } else if (Language == ScreenLanguage::Lao) {
        setWindowTitle(QStringLiteral(" ກຳຫນົດປຸ່ມຂາຍດ່ວນ"));
        SpeedButton3->setText(QStringLiteral("ເລືອກສິນຄ້າ"));
        SpeedButton1->setText(QStringLiteral("ເອາສິນຄ້າອອກ"));
        Label5->setText(QStringLiteral("ກຳຫນົດຊື່ໃຫ້ປຸ່ມ"));
        Label2->setText(QStringLiteral("ກຳຫນົດສິນຄ້າໃຫ້ປຸ່ມ"));
        Query1->setCaptions({QStringLiteral("ຫມາຍເລກປຸ່ມ"), QStringLiteral("ຊື່ປຸ່ມຂາຍດ່ວນ"), QStringLiteral("ລະຫັດສຶນຄ້າ"),
                             QStringLiteral("ຮູບພາບສຶນຄ້າ"), QStringLiteral("ຊື່ສິນຄ້າ")});
        Query_Product->setCaptions({QStringLiteral("ລະຫັດສຶນຄ້າ"), QStringLiteral("ຊື່ສິນຄ້າ")});
    } else {
        return;
    }
    SpeedButton2->setText(QStringLiteral("Exit"));
    SpeedButton6->setText(QStringLiteral("Cancel"));
    Button8->setText(QStringLiteral("Save"));
}

// Reads all the buttons anew and makes the first row current. On failure it returns false and
// leaves Buttons and the grid as they were.
bool TRef_declare::openButtons() {
    if (!Database1.ensure())
        return false;
    QString error;
    std::optional<std::vector<ButtonSetupRow>> rows = ReadButtonSetup(Database1.db(), &error);
    if (!rows) {
        prompter().warning(error);
        return false;
    }
    Buttons = std::move(*rows);
    std::vector<QStringList> texts;
    texts.reserve(Buttons.size());
    // The first column takes shown, while number is what editButton carries into the save.
    for (const ButtonSetupRow &b : Buttons)
        texts.push_back({b.shown, b.caption, b.proNo, b.picture, b.proName});
    Query1->setRows(std::move(texts));
    if (!Buttons.empty())
        DBGrid1->setCurrentIndex(Query1->index(0, 0));
    return true;
}

// The result is used as an index into Buttons; -1, for no current row, makes editButton do
// nothing.
int TRef_declare::currentButtonRow() const {
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The exit button is switched with the others, so an edit is left through Save, Cancel or the
// window's own close.
void TRef_declare::setToolBarEnabled(bool enabled) {
    for (QPushButton *b : {SpeedButton3, SpeedButton1, SpeedButton2})
        b->setEnabled(enabled);
}

void TRef_declare::editButton(EditMode mode) {
    const int row = currentButtonRow();
    if (row < 0)
        return;
    // Kept because the reload after a save moves the current row back to the first.
    Position = row;
    Mode = mode;
    Panel2->setVisible(true);
    setToolBarEnabled(false);
    // b refers into Buttons, which openButtons replaces, so the list must not be read again before
    // the last use of b below.
    const ButtonSetupRow &b = Buttons[row];
    // Making a button empty keeps its number and drops its product. Nothing is written before the
    // save, so Cancel leaves the button as it was.
    if (mode == EditMode::MakeEmpty)
        Editing = {b.number, EmptyButtonCaption(), QString(), QString()};
    else
        Editing = {b.number, b.caption, b.proNo, b.proName};
    Edit1->setText(Editing.caption);
    Edit2->setText(Editing.proNo);
    Edit1->setFocus();
    Label3->setText(b.number);
}

void TRef_declare::SpeedButton3Click() {
    editButton(EditMode::Assign);
}

void TRef_declare::SpeedButton1Click() {
    editButton(EditMode::MakeEmpty);
}

void TRef_declare::DBGrid2CellClick() {
    const QModelIndex current = DBGrid2->currentIndex();
    // A click in the product list counts only during an edit; otherwise Editing has no button to
    // receive the product.
    if (!current.isValid() || !Panel2->isVisible())
        return;
    const ButtonProduct &p = Products[current.row()];
    Editing.proNo = p.code;
    Editing.proName = p.name;
    // The product's name replaces whatever caption was in the field, even one just typed. A
    // caption typed after the pick stands, since the save reads the field.
    Edit1->setText(p.name);
    Edit2->setText(p.code);
}

bool TRef_declare::eventFilter(QObject *watched, QEvent *event) {
    if (watched == DBGrid2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (RowToPick(DBGrid2) >= 0) {
                DBGrid2CellClick();
                // The product's name is the caption offered: typing replaces it, Enter keeps it and
                // goes on to the save.
                Edit1->setFocus();
            }
            // The key is used up even when there was no row to pick, so the grid itself doesn't
            // act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TRef_declare::Button8Click() {
    if (!Panel2->isVisible() || !Database1.ensure())
        return;
    // Only the caption is read back from the screen; the number, product code and product name are
    // already in Editing.
    Editing.caption = Edit1->text();
    const ButtonSaveOutcome outcome = SaveButtonAssignment(Database1.db(), Editing, Language);
    if (!outcome.saved) {
        // The panel stays open with what was typed.
        prompter().warning(outcome.message);
        return;
    }
    // Sent only once the save has succeeded, so a listener that reads the buttons again finds the
    // new assignment.
    emit quickButtonNews().changed();
    openButtons();
    // Goes back from the first row to the one edited, if it still exists: with Position 7 and a
    // list now 5 rows long, the first row stays current.
    if (Position < Query1->rowCount())
        DBGrid1->setCurrentIndex(Query1->index(Position, 0));
    endEditing();
}

void TRef_declare::SpeedButton6Click() {
    endEditing();
}

// Save and Cancel both end here. The tool buttons are enabled before the focus moves, because
// SpeedButton3 is first in the list given to SetNextWork and a disabled button can't take the
// focus. Editing needs no clearing, as editButton fills it anew.
void TRef_declare::endEditing() {
    setToolBarEnabled(true);
    Panel2->setVisible(false);
    FocusNextWork(this);
}

void TRef_declare::closeEvent(QCloseEvent *e) {
    // Database1 is shared, not this window's own, so later use has to go through ensure first, as
    // openButtons and Button8Click do.
    Database1.close();
    e->accept();
}
