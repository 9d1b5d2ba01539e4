/*
 * Lets the user browse products in a grid and find one by typing its code or name, with the
 * picture of the current row beside it. FormActivate() loads the list by code, and openList()
 * loads it again when the order choice changes. Rows and the grid's texts are filled together in
 * the same order, so a grid row number is also an index into Rows. Typing moves the current row,
 * and a change of row refreshes the picture and its caption. The product chosen is not returned to
 * the caller.
 */
#include "pos/cshow_product.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "core/sidefiles.h"
#include "pos/textlistmodel.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace cglobal;

namespace {

bool latinScreen() {
    return Language == ScreenLanguage::English || Language == ScreenLanguage::Lao;
}

QStringList gridCaptions() {
    if (latinScreen())
        return {QStringLiteral("Product No"), QStringLiteral("Product Name"), QStringLiteral("Lot Default"),
                QStringLiteral("Quantity")};
    return {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("คุณลักษณะ"), QStringLiteral("จำนวน")};
}

// A picture file of the current folder, found whatever the letter case of its name.
bool loadPicture(QPixmap &picture, const QString &relative) {
    // An empty name fails at once, so the bare folder path is not tried as a picture.
    return !relative.isEmpty() && picture.load(SideFilePath(cglobal::AppFolder + relative));
}

} // namespace

Tshow_product::Tshow_product(QWidget *parent) : QDialog(parent) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("show_product"));
    setModal(true);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("  ค้นหาโดย  "),
                                 {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า")}, this);
    Label1 = new QLabel(QStringLiteral("ค้นหา"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Lets eventFilter() empty the search box when it gains the focus.
    Edit1->installEventFilter(this);

    Query_Product = new TextListModel(gridCaptions(), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Query_Product);
    SetUpRowList(DBGrid1);
    // Codes, lots and quantities read whole; the name takes the rest.
    KeepColumnsFitted(DBGrid1, 1);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(200, 200);
    Image1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Button1 = new QPushButton(QStringLiteral("กลับ ESC"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setVisible(false);
    Button2->setEnabled(false);

    auto *top = new QVBoxLayout(this);
    top->addWidget(Label3);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(RadioGroup1);
    searchRow->addWidget(Label1);
    searchRow->addWidget(Edit1, 1);
    top->addLayout(searchRow);
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(DBGrid1, 1);
    // With an empty list last is -1 and moveTo() turns that down. Prior and Next are held inside
    // the list: on the last of 10 rows, Next asks for qMin(9, 10) = 9 and stays. With no current
    // row (-1), both go to row 0.
    DBNavigator1 = AddNavigator(this, left, [this](NavigatorMove move) {
        const int last = Query_Product->rowCount() - 1;
        const int row = currentRow();
        switch (move) {
        case NavigatorMove::First:
            moveTo(0);
            break;
        case NavigatorMove::Prior:
            moveTo(qMax(0, row - 1));
            break;
        case NavigatorMove::Next:
            moveTo(qMin(last, row + 1));
            break;
        case NavigatorMove::Last:
            moveTo(last);
            break;
        }
    });
    body->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(Image1);
    right->addWidget(Label2);
    right->addStretch(1);
    right->addWidget(Button1);
    body->addLayout(right);
    top->addLayout(body, 1);

    connect(RadioGroup1, &RadioGroup::clicked, this, &Tshow_product::RadioGroup1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &Tshow_product::Edit1Change);
    connect(Edit1, &QLineEdit::returnPressed, this, &Tshow_product::Edit1KeyPress);
    connect(DBGrid1, &QTableView::clicked, this, &Tshow_product::DBGrid1CellClick);
    // Must follow setModel(), which gives the view a new selection model; a connection made
    // earlier would be to the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { DataSource1DataChange(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

Tshow_product::~Tshow_product() = default;

void Tshow_product::Open(QWidget *parent) {
    Tshow_product lookup(parent);
    forms::show_product = &lookup;
    lookup.exec();
}

void Tshow_product::FormCreate() {
    // Wide enough for a 15-character code, a lot and a quantity beside a name, up to the screen's width.
    FitOnScreen(this, QSize(1000, 520), QPoint(50, 25));
    setWindowTitle(QStringLiteral("การค้นหาสินค้า"));
    Label3->setText(QStringLiteral("การค้นหาสินค้า"));
    if (latinScreen()) {
        setWindowTitle(QStringLiteral("Search Product"));
        Button1->setText(QStringLiteral("ESC Exit"));
        Label1->setText(QStringLiteral("Search"));
        Label3->setText(QStringLiteral("Search Product"));
        RadioGroup1->setTitle(QStringLiteral(" Search Order "));
        RadioGroup1->setItemTexts({QStringLiteral("Product No"), QStringLiteral("Product Name")});
    }
    // The list is loaded by FormActivate(), not here, so a database warning does not come up while
    // the dialog is still being constructed.
    AtFirstShowOrActivation(this, [this] { FormActivate(); });
}

void Tshow_product::FormActivate() {
    RadioGroup1->setItemIndex(0);
    openList(ProductLookupOrder::ByCode);
    // The cashier types the code or name to look for at once: the search box has the focus from the
    // opening, with its cursor showing, not the order choice above it.
    Edit1->setFocus();
}

// Any index but 1, no choice included, counts as the search by code.
ProductLookupOrder Tshow_product::chosenOrder() const {
    return RadioGroup1->itemIndex() == 1 ? ProductLookupOrder::ByName : ProductLookupOrder::ByCode;
}

// Reads the whole list in the given order. When the connection or the read fails, the rows already
// shown stay in place together with Rows, so the two still match.
void Tshow_product::openList(ProductLookupOrder order) {
    if (!Database1.ensure())
        return;
    QString error;
    std::optional<std::vector<ProductLookupRow>> rows = LoadProductLookup(Database1.db(), order, &error);
    if (!rows) {
        prompter().warning(error);
        return;
    }
    Rows = std::move(*rows);
    std::vector<QStringList> texts;
    texts.reserve(Rows.size());
    for (const ProductLookupRow &r : Rows)
        texts.push_back({r.code, r.name, r.lot, r.postedQty.toString()});
    Query_Product->setRows(std::move(texts));
    // For an empty list, -1 makes moveTo() skip the selection and just refresh the picture area,
    // which would otherwise keep the previous product's picture.
    moveTo(Rows.empty() ? -1 : 0);
}

int Tshow_product::currentRow() const {
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Makes a row current and puts it at the top of the grid. A row outside the list leaves the
// selection alone but still refreshes the picture.
void Tshow_product::moveTo(int row) {
    if (row < 0 || row >= Query_Product->rowCount()) {
        DataSource1DataChange();
        return;
    }
    const QModelIndex index = Query_Product->index(row, 0);
    DBGrid1->setCurrentIndex(index);
    DBGrid1->scrollTo(index, QAbstractItemView::PositionAtTop);
    // currentRowChanged is not emitted when the row is already current, so the refresh is also
    // called directly.
    DataSource1DataChange();
}

// The list is reloaded before the focus moves. Gaining the focus empties the box, which runs
// Edit1Change() in the new order, and that search needs Rows to be in this order already.
void Tshow_product::RadioGroup1Click() {
    openList(chosenOrder());
    Edit1->setFocus();
}

void Tshow_product::Edit1Change() {
    const int row = LocateProductRow(Rows, chosenOrder(), Edit1->text());
    // Text that matches nothing leaves the current row where it is. A match on the current row is
    // skipped, so the picture is not loaded again at each keystroke.
    if (row >= 0 && row != currentRow())
        moveTo(row);
}

// Puts the code or name of the current row, by the chosen order, into the search box. setText()
// sets off Edit1Change(), so the copied text is looked up once more; when that finds the same row,
// nothing moves.
void Tshow_product::copyCurrentIntoSearch() {
    const int row = currentRow();
    if (row < 0)
        return;
    Edit1->setText(chosenOrder() == ProductLookupOrder::ByName ? Rows[row].name : Rows[row].code);
}

// Enter completes the typed text from the row found, then moves to the grid so the arrow keys walk
// on from there. Going back to the box empties it for a new search.
void Tshow_product::Edit1KeyPress() {
    copyCurrentIntoSearch();
    DBGrid1->setFocus();
}

void Tshow_product::DBGrid1CellClick() {
    copyCurrentIntoSearch();
}

// Shows the picture of the current row. The caption is first set to the code with its extension,
// as in "A12.jpg" for code A12, and is replaced by the no-picture note when loading fails. With no
// current row the code is empty.
void Tshow_product::DataSource1DataChange() {
    const int row = currentRow();
    const QString code = row >= 0 ? Rows[row].code : QString();
    Label2->setText(code + QStringLiteral(".jpg"));
    QPixmap picture;
    if (!loadPicture(picture, ProductPictureFile(code))) {
        Label2->setText(QStringLiteral("ไม่พบรูป ..."));
        // Without the stand-in picture either, the box stays empty.
        loadPicture(picture, QStringLiteral("picture/temp.jpg"));
    }
    // scaled() keeps the proportions: a 400 by 200 picture becomes 200 by 100 in the 200 by 200
    // box.
    if (picture.isNull())
        Image1->clear();
    else
        Image1->setPixmap(picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Each time the search box gains the focus it starts empty. The event is still passed on, since
// the line edit needs it to show its cursor.
bool Tshow_product::eventFilter(QObject *watched, QEvent *e) {
    if (watched == Edit1 && e->type() == QEvent::FocusIn)
        Edit1->clear();
    return QDialog::eventFilter(watched, e);
}

void Tshow_product::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Enter belongs to the search box and the grid, never to a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

// Every way out through accept() or reject() ends here, so the connection is released before
// exec() returns.
void Tshow_product::done(int result) {
    Database1.close();
    QDialog::done(result);
}
