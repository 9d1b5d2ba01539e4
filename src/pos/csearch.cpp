/*
 * Searches products by the text in the boxes and hands the chosen one on through the clipboard and
 * PickedProductCode and PickedProductName. A box can be typed into or filled from the side panel,
 * where PickListClick() lists values and takePickValue() copies one into the box that PickList
 * names. RunSearch() opens the result in Query1 over the window's connection, and a click on a row
 * goes through ShowCurrentResult(), which also puts the code in the hidden Edit5.
 * CopyToClipboard() depends on that, so it has to run after ShowCurrentResult(). A separate box
 * looks up one product's price without touching the result.
 */
#include "pos/csearch.h"

#include "core/clipboard.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "pos/csearch_result.h"
#include "pos/textlistmodel.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace cglobal;

namespace {

bool englishScreen() {
    return Language == ScreenLanguage::English;
}

QLineEdit *lineEdit(QWidget *parent, const char *name) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel *label(QWidget *parent, const char *name, const QString &text) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The pick list's column title by list and screen language; the Lao screen leaves lists 1 to 3 untitled.
QString pickTitle(int list) {
    switch (list) {
    case 1:
        return Language == ScreenLanguage::Lao ? QString()
               : englishScreen()               ? QStringLiteral("BRAND")
                                               : QStringLiteral("ยี่ห้อ");
    case 2:
        return Language == ScreenLanguage::Lao ? QString()
               : englishScreen()               ? QStringLiteral("TYPE")
                                               : QStringLiteral("รุ่น");
    case 3:
        return Language == ScreenLanguage::Lao ? QString()
               : englishScreen()               ? QStringLiteral("USE FOR")
                                               : QStringLiteral("ใช้งานกับ");
    case 4:
        return QStringLiteral("ชื่อ");
    default:
        return QStringLiteral("รหัส");
    }
}

} // namespace

Tsearch::Tsearch(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("search"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    FormCreate();
}

Tsearch::~Tsearch() = default;

Tsearch *Tsearch::Open(QWidget *parent) {
    return OpenNewWindow(forms::search, parent);
}

void Tsearch::buildLayout() {
    resize(780, 560);
    Label6 = label(this, "Label6", QStringLiteral("ค้นหาสินค้า"));
    Label1 = label(this, "Label1", QStringLiteral("ยี่ห้อ (Brand)"));
    Edit1 = lineEdit(this, "Edit1");
    Button1 = button(this, "Button1", QStringLiteral("?"));
    Label2 = label(this, "Label2", QStringLiteral("รุ่น (Type)"));
    Edit2 = lineEdit(this, "Edit2");
    Button2 = button(this, "Button2", QStringLiteral("?"));
    Label3 = label(this, "Label3", QStringLiteral("ใช้งานกับ"));
    Edit3 = lineEdit(this, "Edit3");
    Button3 = button(this, "Button3", QStringLiteral("?"));
    Edit4 = lineEdit(this, "Edit4");
    Button4 = button(this, "Button4", QStringLiteral("?"));
    Edit5 = lineEdit(this, "Edit5");
    Button5 = button(this, "Button5", QStringLiteral("?"));
    // These four are hidden and get no place in the layout, yet they stay in use: boxes() reads
    // both edits, and Edit5 holds the text on its way to the clipboard.
    for (QWidget *w : {static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Button4), static_cast<QWidget *>(Edit5),
                       static_cast<QWidget *>(Button5)})
        w->setVisible(false);
    Label7 = label(this, "Label7", QStringLiteral("รหัสสินค้า"));
    Edit6 = lineEdit(this, "Edit6");
    Label8 = label(this, "Label8", QStringLiteral("***"));
    Button9 = button(this, "Button9", QStringLiteral("เริ่มการค้นหา"));
    Button6 = button(this, "Button6", QStringLiteral("Clear "));
    Button10 = button(this, "Button10", QStringLiteral("เลือกใช้ข้อมูลนี้"));
    RadioGroup1 =
        new RadioGroup(QStringLiteral("RadioGroup1"), QString(), {QStringLiteral("และ"), QStringLiteral("หรือ")}, this);
    RadioGroup1->setItemIndex(0);
    RadioGroup1->setVisible(false);
    RadioGroup1->setEnabled(false);

    Query1 = new ProductSearchModel({QStringLiteral("รหัสอะไหล่ / สินค้า"), QStringLiteral("ชื่ออะไหล่ / สินค้า")}, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Query1);
    SetUpRowList(DBGrid1);
    // Codes and titles read whole; the name takes the spare width. The result is read a page at a time.
    KeepColumnsFitted(DBGrid1, 1, 200);
    DBGrid1->installEventFilter(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Query_Temp = new TextListModel({QString()}, this);
    DBGrid2 = new QTableView(Panel1);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(Query_Temp);
    SetUpRowList(DBGrid2);
    KeepColumnsFitted(DBGrid2, 0);
    DBGrid2->setFixedWidth(190);
    DBGrid2->installEventFilter(this);
    Button8 = button(Panel1, "Button8", QStringLiteral("<<<   ตกลง"));
    Button7 = button(Panel1, "Button7", QStringLiteral("ยกเลิก"));
    auto *pick = new QVBoxLayout(Panel1);
    pick->addWidget(DBGrid2, 1);
    pick->addWidget(Button8);
    pick->addWidget(Button7);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);

    auto *boxes = new QGridLayout;
    // The three box rows take grid rows 0 to 2, so row is 3 after the loop and the product code
    // box lands below them.
    int row = 0;
    for (auto [l, e, b] :
         {std::tuple{Label1, Edit1, Button1}, std::tuple{Label2, Edit2, Button2}, std::tuple{Label3, Edit3, Button3}}) {
        boxes->addWidget(l, row, 0);
        boxes->addWidget(e, row, 1);
        boxes->addWidget(b, row, 2);
        ++row;
    }
    boxes->addWidget(Label7, row, 0);
    boxes->addWidget(Edit6, row, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button9);
    buttons->addWidget(Button6);
    buttons->addStretch(1);
    buttons->addWidget(Button10);
    auto *left = new QVBoxLayout;
    left->addWidget(Label6);
    left->addLayout(boxes);
    left->addLayout(buttons);
    left->addWidget(Label8);
    left->addWidget(DBGrid1, 1);
    auto *top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addWidget(Panel1);

    connect(Button1, &QPushButton::clicked, this, [this] { PickListClick(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { PickListClick(2); });
    connect(Button3, &QPushButton::clicked, this, [this] { PickListClick(3); });
    connect(Button4, &QPushButton::clicked, this, [this] { PickListClick(4); });
    connect(Button5, &QPushButton::clicked, this, [this] { PickListClick(5); });
    connect(Button8, &QPushButton::clicked, this, &Tsearch::Button8Click);
    // Cancel only hides the panel; the search boxes keep their text.
    connect(Button7, &QPushButton::clicked, Panel1, &QWidget::hide);
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { takePickValue(); });
    connect(Button9, &QPushButton::clicked, this, &Tsearch::Button9Click);
    connect(Button6, &QPushButton::clicked, this, &Tsearch::Button6Click);
    connect(Button10, &QPushButton::clicked, this, &Tsearch::Button10Click);
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        connect(e, &QLineEdit::returnPressed, this, &Tsearch::Button9Click);
    // Enter in this box asks for a price, while Enter in the three boxes above starts the search.
    connect(Edit6, &QLineEdit::returnPressed, this, &Tsearch::Edit6KeyPress);
    connect(DBGrid1, &QTableView::clicked, this, &Tsearch::DBGrid1CellClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tsearch::DBGrid1DblClick);
    connect(Timer1, &QTimer::timeout, Timer1, &QTimer::stop);
    // RunSearch() reports a failed open itself. A page read later, as the user scrolls, has no
    // caller here to return an error to, so the model sends it by signal.
    connect(Query1, &ProductSearchModel::readFailed, this, [](const QString &error) { prompter().warning(error); });
}

// Puts the window in its starting state: panel hidden, boxes empty, nothing to select. Only
// English replaces captions here; the other languages keep those of buildLayout().
void Tsearch::FormCreate() {
    PlaceOnScreen(this, QPoint(10, 10));
    setWindowTitle(QStringLiteral(" ค้นหาสินค้า"));
    Panel1->setVisible(false);
    for (QLineEdit *e : {Edit6, Edit1, Edit2, Edit3, Edit4, Edit5})
        e->clear();
    Button10->setEnabled(false);
    if (englishScreen()) {
        setWindowTitle(QStringLiteral("SEARCH"));
        Label6->setText(QStringLiteral("SEARCH"));
        Button6->setText(QStringLiteral("Clear"));
        Button9->setText(QStringLiteral("Search"));
        Button10->setText(QStringLiteral("Select"));
        Button7->setText(QStringLiteral("Cancel"));
        Button8->setText(QStringLiteral("OK"));
        Label7->setText(QStringLiteral("Barcode"));
        Label1->setText(QStringLiteral("BRAND"));
        Label2->setText(QStringLiteral("TYPE"));
        Label3->setText(QStringLiteral("Compatible With"));
        Query1->setCaptions({QStringLiteral("Product No"), QStringLiteral("Product Name")});
        Query_Temp->setCaptions({QStringLiteral("Detail")});
    }
}

// The two hidden boxes are handed over with the three visible ones, both for a search and for
// reading a pick list.
ProductSearchBoxes Tsearch::boxes() const {
    return {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()};
}

// List numbers run from 1 to 5 and match the buttons; any other number gives null, which
// takePickValue() tests for.
QLineEdit *Tsearch::boxOfList(int list) const {
    switch (list) {
    case 1:
        return Edit1;
    case 2:
        return Edit2;
    case 3:
        return Edit3;
    case 4:
        return Edit4;
    case 5:
        return Edit5;
    default:
        return nullptr;
    }
}

// Without a current row the first one is tried, so a result can be used before the user has
// clicked in it. Callers must test for null, and should use the pointer at once rather than keep
// it past the next search or clear.
const ProductHit *Tsearch::currentResult() const {
    const QModelIndex current = DBGrid1->currentIndex();
    return Query1->hit(current.isValid() ? current.row() : 0);
}

// The button state is not tied to the model, so it has to be refreshed by hand after the result is
// emptied.
void Tsearch::CloseResult() {
    Query1->clear();
    DataSource1StateChange();
}

void Tsearch::RunSearch() {
    // With nothing to search for, the old result is closed and the database is not touched.
    // Button6Click() relies on this: it empties the boxes and calls here to clear the list.
    if (SearchBoxesEmpty(boxes())) {
        CloseResult();
        return;
    }
    if (!Database1.ensure())
        return;
    QString error;
    // The model is given the connection's name and reads its pages through it, so the connection
    // must stay open for as long as the result is shown.
    if (!Query1->open(Database1.db().connectionName(), boxes(), &error)) {
        // The select button is brought in line with the result first, so it is already right while
        // the warning is on screen.
        DataSource1StateChange();
        prompter().warning(error);
        return;
    }
    // Selecting the first row does not fill the label or Edit5; that waits for a click or the
    // select button.
    if (!Query1->isEmpty())
        DBGrid1->setCurrentIndex(Query1->index(0, 0));
    DataSource1StateChange();
}

void Tsearch::DataSource1StateChange() {
    Button10->setEnabled(!Query1->isEmpty());
}

void Tsearch::Button9Click() {
    RunSearch();
}

void Tsearch::Button6Click() {
    Label8->setText(QStringLiteral("***"));
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        e->clear();
    RunSearch();
}

// Makes the current row the picked product: code and name are stored together, the label shows
// them and Edit5 gets the code. For code A12 and name Filter the English label reads "Code : A12
// Name : Filter". With no row it disables the select button and empties Edit5, which in turn stops
// CopyToClipboard().
void Tsearch::ShowCurrentResult() {
    const ProductHit *current = currentResult();
    if (!current) {
        Button10->setEnabled(false);
        Edit5->clear();
        return;
    }
    Button10->setEnabled(true);
    const ProductHit &hit = *current;
    PickedProductCode = hit.code;
    PickedProductName = hit.name;
    if (Language == ScreenLanguage::Thai)
        Label8->setText(QStringLiteral("รหัส : ") + hit.code + QStringLiteral("   ชื่อ : ") + hit.name);
    else if (englishScreen())
        Label8->setText(QStringLiteral("Code : ") + hit.code + QStringLiteral("   Name : ") + hit.name);
    Edit5->setText(hit.code);
}

// Runs when the result grid gets the focus and changes the label only; the picked product and
// Edit5 stay as they were. On a mouse click the focus comes first, so DBGrid1CellClick() then
// overwrites this text.
void Tsearch::ShowCurrentResultAsParts() {
    const ProductHit *current = currentResult();
    if (!current)
        return;
    Label8->setText(QStringLiteral("รหัสอะไหล่ : ") + current->code + QStringLiteral("   ชื่ออะไหล่ : ") + current->name);
}

void Tsearch::CopyToClipboard() {
    const ProductHit *current = currentResult();
    // An empty Edit5 means that no product has been shown yet, or that the last attempt found no
    // row; the clipboard then keeps its content.
    if (Edit5->text().isEmpty() || !current)
        return;
    Edit5->setText(current->code);
    Edit5->selectAll();
    clipboard().setText(Edit5->selectedText());
}

void Tsearch::Button10Click() {
    if (Language == ScreenLanguage::Thai)
        prompter().info(QStringLiteral("ข้อมูลรหัสและชื่อสินค้านี้ได้ถูกบันทึกลงใน Clip Board แล้ว ") + QLatin1Char('\r') +
                        QStringLiteral("เมื่อเปิดหน้าขายขึ้นมาในช่องที่ต้องใส่รหัสสินค้า") + QLatin1Char('\r') +
                        QStringLiteral("คลิก(ขวา)เม้าส์ในช่องรหัสสินค้า คลิก Paste ข้อมูลจะปรากฏ และใช้งานได้..."));
    // The order matters: this call fills Edit5, and the copy does nothing while Edit5 is empty.
    ShowCurrentResult();
    CopyToClipboard();
}

void Tsearch::DBGrid1CellClick() {
    ShowCurrentResult();
    // The focus moves on to the select button, so the keyboard can confirm the row just clicked.
    Button10->setFocus();
}

void Tsearch::DBGrid1DblClick() {
    ShowCurrentResult();
    CopyToClipboard();
    // The window is minimised, not closed, so the result is still there when the user comes back
    // for another product.
    showMinimized();
}

// Fills the side panel with the values of one list, numbered 1 to 5, and opens it. The current box
// texts go along with the request. An empty list still opens the panel, with no row selected.
void Tsearch::PickListClick(int list) {
    if (!Database1.ensure())
        return;
    QString error;
    const std::optional<QStringList> values =
        ReadProductPickList(Database1.db(), static_cast<ProductPickList>(list), boxes(), &error);
    if (!values) {
        prompter().warning(error);
        return;
    }
    // Set only after a successful read. After a failure the panel still shows the former list, and
    // PickList must go on naming the box that those values belong to.
    PickList = list;
    std::vector<QStringList> rows;
    rows.reserve(values->size());
    for (const QString &v : *values)
        rows.push_back({v});
    Query_Temp->setRows(std::move(rows));
    Query_Temp->setCaptions({pickTitle(list)});
    if (!values->isEmpty())
        DBGrid2->setCurrentIndex(Query_Temp->index(0, 0));
    Panel1->setVisible(true);
    // A single value goes straight to the clipboard, without waiting for a choice; with none or
    // several the label is emptied instead.
    if (values->size() == 1) {
        ShowCurrentResult();
        // Must follow ShowCurrentResult(), which writes the current product's code into Edit5 or
        // clears it and would otherwise replace this value.
        Edit5->setText(values->first());
        Edit5->selectAll();
        clipboard().setText(Edit5->selectedText());
        Timer1->start();
    } else {
        Label8->clear();
    }
    DBGrid2->setFocus();
}

// Copies the selected value into the box its list was opened for, replacing the text there.
// Nothing happens before a list has been opened or while no row is selected. The search is not
// started from here.
void Tsearch::takePickValue() {
    QLineEdit *box = boxOfList(PickList);
    const QModelIndex current = DBGrid2->currentIndex();
    if (!box || !current.isValid())
        return;
    box->setText(Query_Temp->text(current.row(), 0));
    box->setFocus();
}

void Tsearch::Button8Click() {
    takePickValue();
    // The value is in its box by now, so the focus goes to the search button as the next step.
    Button9->setFocus();
}

// Shows the price of one product code in a message and leaves the search result alone.
void Tsearch::Edit6KeyPress() {
    if (!Database1.ensure())
        return;
    QString error;
    const std::optional<ProductPriceText> product = LookUpProductPrice(Database1.db(), Edit6->text(), &error);
    if (!product)
        prompter().warning(error);
    else
        prompter().info(ProductPriceMessage(*product));
    // Emptied after a failed lookup as well as a good one, ready for the next code; only a missing
    // connection leaves the text in place.
    Edit6->clear();
}

bool Tsearch::eventFilter(QObject *watched, QEvent *e) {
    // The focus event is only watched: it goes on to the base class, so the grid still handles it
    // as usual.
    if (watched == DBGrid1 && e->type() == QEvent::FocusIn)
        ShowCurrentResultAsParts();
    if (watched == DBGrid2 && e->type() == QEvent::KeyPress && IsEnterKey(e)) {
        Panel1->hide();
        // Returning true ends the key press here, so the grid does not act on Enter as well.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void Tsearch::closeEvent(QCloseEvent *e) {
    // The result goes before the connection, because the model reads its pages through that
    // connection and must not hold a query on it when it closes.
    Query1->clear();
    Database1.close();
    e->accept();
}
