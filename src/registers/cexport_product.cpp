/*
 * Lists products by a chosen search and order, shows the lots of the current product below, and
 * turns the result into a report or an export file. Button3Click reads the controls through
 * CurrentFilter and fills the product grid; a change of its current row then makes openLots fill
 * the lot grid. listFilter_ keeps the filter of the list on screen. The report prints the loaded
 * rows, while both exports go back to the database. Reading errors with a reason reach the user
 * through warnUnread.
 */
#include "registers/cexport_product.h"

#include "core/cglobal.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "print/reportoutput.h"
#include "registers/engine/datatablemodel.h"
#include "registers/productlistreport.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

bool thaiScreen() {
    return cglobal::Language == ScreenLanguage::Thai;
}
bool englishScreen() {
    return cglobal::Language == ScreenLanguage::English;
}
bool laoScreen() {
    return cglobal::Language == ScreenLanguage::Lao;
}

// Reads the literals as UTF-8, which the Thai and Lao texts need. The order is kept, and callers
// depend on it: titles meet columns, and radio items meet enum values, by position alone.
QStringList utf8(std::initializer_list<const char *> texts) {
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The order must agree with lotTitles: the first field stands under the lot number, UNIT_PRICE
// under the cost, and m_pro_total, the eighth, under the stock. The list is built once, so handing
// out a reference is fine.
const QStringList &lotFields() {
    static const QStringList fields = {QStringLiteral("ATTRIB"),     QStringLiteral("UNIT_PRICE"),
                                       QStringLiteral("PRO_SPRICE"), QStringLiteral("PRO_SP2"),
                                       QStringLiteral("PRO_SP3"),    QStringLiteral("PRO_SP4"),
                                       QStringLiteral("PRO_SP5"),    QStringLiteral("m_pro_total")};
    return fields;
}

// Eight titles, matched by position to the columns from ProductListFields. Thai is the fallback
// for any language that is neither English nor Lao.
QStringList listTitles() {
    if (englishScreen())
        return utf8({"Product No", "Product Name", "Brand", "Group", "Unit", "Point to Buy", "Stock", "Type Price"});
    if (laoScreen())
        return utf8({"ລະຫັດສິນຄ້າ", "ຊື່ສິນຄ້າ", "ຍີ່ຫໍ້", "ກຸ່ມ", "ຫົວຫນ່ວຍ", "ຈຳນວນຕ່ຳສູດ", "ມີ", "ລາຄາໂດຍ"});
    return utf8({"รหัสสินค้า", "ชื่อสินค้า", "ยี่ห้อ", "กลุ่ม", "หน่วยนับ", "จำนวนต่ำสุดที่ต้องสั่งซื้อ", "จำนวนที่มี", "กำหนดราคาโดย"});
}

QStringList lotTitles() {
    if (englishScreen())
        return utf8({"Lot NO. - S/N", "Cost", "Price1", "Price2", "Price3", "Price4", "Price5", "Stock"});
    if (laoScreen())
        return utf8({"Lot NO. - S/N", "ລາຄາຕົ້ນທຶນ", "ລາຄາ 1", "ລາຄາ 2", "ລາຄາ 3", "ລາຄາ 4", "ລາຄາ 5", "ມີ"});
    return utf8(
        {"Lot NO. - S/N", "ราคาทุน", "ราคาขาย(1)", "ราคาขาย(2)", "ราคาขาย(3)", "ราคาขาย(4)", "ราคาขาย(5)", "จำนวนที่มี"});
}

// Reading a large list takes a moment: the wait cursor shows it, and goes however the reading ends.
class WaitCursor {
public:
    // Override cursors are stacked in Qt, so the constructor and destructor must stay a pair.
    // Tying them to a scope covers early returns as well.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The order matters in places: the database opens before FormActivate can check it, the models are
// set before the selection signal is connected, and applyLanguage runs once all the widgets it
// renames exist.
Texport_product::Texport_product(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("export_product"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" ทะเบียนสินค้า"));
    PlaceOnScreen(this, QPoint(15, 5));
    forms::export_product = this;
    Database1.open();
    AtFirstShowOrActivation(this, [this] { FormActivate(); });
    SetUpProductListReport(RLReport1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    TabSheet1 = new QWidget(this);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    outer->addWidget(TabSheet1);
    auto *page = new QVBoxLayout(TabSheet1);

    auto *top = new QHBoxLayout;
    RadioGroup1 = new RadioGroup(TabSheet1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(QStringLiteral(" ค้นหาโดย "));
    // CurrentFilter casts the item number straight to ProductSearchBy, so these items must stay in
    // the order of that enum. Item 5, "all", is the starting choice.
    RadioGroup1->setItems(utf8({"ชื่อ", "ส่วนของชื่อ", "รหัส", "ส่วนของรหัส", "กลุ่ม", "ทั้งหมด"}));
    RadioGroup1->setItemIndex(5);
    RadioGroup2 = new RadioGroup(TabSheet1);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setTitle(QStringLiteral(" จัด เรียงโดย  "));
    // Here too the position is the value: CurrentFilter turns item 0, 1 or 2 into a
    // ProductOrderBy.
    RadioGroup2->setItems(utf8({"ชื่อ", "รหัส", "กลุ่ม"}));
    RadioGroup2->setItemIndex(0);
    top->addWidget(RadioGroup1);
    top->addWidget(RadioGroup2, 0, Qt::AlignTop);

    auto *search = new QVBoxLayout;
    Label1 = new QLabel(QStringLiteral("ชื่อ ที่ต้องการค้นหา"), TabSheet1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(TabSheet1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);
    Button3 = AddToolButton(TabSheet1, nullptr, QStringLiteral("Button3"), QStringLiteral("ประมวลผล"));
    search->addWidget(Label1);
    search->addWidget(Edit1);
    search->addWidget(Button3, 0, Qt::AlignLeft);
    search->addStretch();
    top->addLayout(search, 1);

    auto *buttons = new QVBoxLayout;
    SpeedButton8 = AddToolButton(TabSheet1, buttons, QStringLiteral("SpeedButton8"), QStringLiteral("รายงาน 1"));
    SpeedButton1 = AddToolButton(TabSheet1, buttons, QStringLiteral("SpeedButton1"), QStringLiteral("รายงาน 2 "));
    SpeedButton1->hide();
    Button1 = AddToolButton(TabSheet1, buttons, QStringLiteral("Button1"), QStringLiteral("Export CSV ข้อมูลสินค้าทั้งหมด"));
    Button2 = AddToolButton(TabSheet1, buttons, QStringLiteral("Button2"), QStringLiteral("Export ข้อมูลไปพิมพ์บาร์โค๊ด"));
    SpeedButton2 = AddToolButton(TabSheet1, buttons, QStringLiteral("SpeedButton2"), QStringLiteral("เลิก"));
    buttons->addStretch();
    top->addLayout(buttons);
    page->addLayout(top);

    DBGrid2 = new QTableView(TabSheet1);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    listModel_ = new DataTableModel(this);
    listModel_->setColumns(ProductListFields());
    DBGrid2->setModel(listModel_);
    SetUpRowList(DBGrid2);
    // A listing of the register: its columns in view where a wrapped name leaves them room.
    KeepColumnsFitted(DBGrid2, 1, -1, LongText::WrapsWhereAllFit);
    page->addWidget(DBGrid2, 3);

    Label2 = new QLabel(QStringLiteral("***  กำหนดราคาโดย  0 = สินค้าแบบมีจำนวน    1 = เกรดของลูกค้า"), TabSheet1);
    Label2->setObjectName(QStringLiteral("Label2"));
    page->addWidget(Label2);

    DBGrid1 = new QTableView(TabSheet1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    lotsModel_ = new DataTableModel(this);
    lotsModel_->setColumns(lotFields());
    DBGrid1->setModel(lotsModel_);
    SetUpRowList(DBGrid1);
    KeepColumnsFitted(DBGrid1, 0);
    page->addWidget(DBGrid1, 2);
    resize(980, 680);

    applyLanguage();

    connect(Button3, &QPushButton::clicked, this, &Texport_product::Button3Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &Texport_product::SpeedButton8Click);
    connect(Button1, &QPushButton::clicked, this, &Texport_product::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Texport_product::Button2Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    connect(RadioGroup1, &RadioGroup::clicked, this, &Texport_product::RadioGroup1Click);
    // The selection model comes into being with setModel, so this line has to follow it. Setting
    // another model on the grid would bring a new selection model and lose the connection; new
    // data therefore goes into the same model through setTable.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { openLots(); });
    // Both grids share these handlers, and the handlers look only at the current row of DBGrid2. A
    // click in the lot grid thus also fills the search box from the product above.
    for (QTableView *grid : {DBGrid2, DBGrid1}) {
        connect(grid, &QTableView::clicked, this, &Texport_product::DBGridClick);
        connect(grid, &QTableView::doubleClicked, this, &Texport_product::DBGridDblClick);
    }
}

Texport_product::~Texport_product() = default;

// This is the table that OpenProductExportList replaces, so a caller should not hold on to the
// reference across a new reading.
const DataTable &Texport_product::ProductList() const {
    return listModel_->table();
}

const DataTable &Texport_product::ProductLots() const {
    return lotsModel_->table();
}

// Column titles are set for every language. The rest returns early for Thai, whose captions the
// constructor has already given.
void Texport_product::applyLanguage() {
    listModel_->setTitles(listTitles());
    lotsModel_->setTitles(lotTitles());
    if (!englishScreen() && !laoScreen())
        return;
    const bool en = englishScreen();
    setWindowTitle(en ? QStringLiteral(" Report Product") : QStringLiteral(" ລາຍງານສິນຄ້າ"));
    SpeedButton8->setText(en ? QStringLiteral("&Print1") : QStringLiteral("&ລາຍງານ"));
    SpeedButton1->setText(en ? QStringLiteral("&Print2") : QStringLiteral("&ລາຍງານ2"));
    Button1->setText(QStringLiteral("&Export to CSV"));
    Button2->setText(QStringLiteral("Ex&port to Print Barcode"));
    Button3->setText(QStringLiteral("&Process"));
    SpeedButton2->setText(QStringLiteral("&Exit"));
    RadioGroup1->setTitle(QStringLiteral(" Search By "));
    RadioGroup1->setItems(en ? utf8({"Name", "Part of Name", "No", "Part of No", "Group", "All"})
                             : utf8({"ຊື່", "ສ່ວນຂອງຊື່", "ລະຫັດ", "ສ່ວນຂອງລະຫັດ", "ກູ່ມ", "ທັ້ງຫມົດ"}));
    // The items have just been replaced, so the default choice is made again; the same goes for
    // the order group below.
    RadioGroup1->setItemIndex(5);
    RadioGroup2->setTitle(QStringLiteral(" Order by By "));
    RadioGroup2->setItems(en ? utf8({"Name", "No", "Group"}) : utf8({"ຊື່", "ລະຫັດ", "ກູ່ມ"}));
    RadioGroup2->setItemIndex(0);
    Label1->setText(QStringLiteral("Search for..."));
    Label2->setText(en ? QStringLiteral("Type Price 0=by Volume  1=by Customer Grade")
                       : QStringLiteral("ກຳຫນົດລາຄາໂດຍ 0=ຈຳນວນ  1=ລຼກຄ້າ"));
}

// The report and export buttons start disabled; Button3Click enables them once a list with rows
// has been read.
void Texport_product::FormActivate() {
    WarnIfNotOpen(Database1);
    Edit1->setFocus();
    setReportButtons(false);
}

void Texport_product::setReportButtons(bool enabled) {
    for (QPushButton *b : {SpeedButton8, SpeedButton1, Button1, Button2})
        b->setEnabled(enabled);
}

// Takes the search exactly as the controls show it, with the text untrimmed. An index outside the
// range, such as -1 for no choice, falls back to all products and to order by name. Item 3, part
// of the code, becomes ProductSearchBy(3).
ProductListFilter Texport_product::CurrentFilter() const {
    ProductListFilter f;
    const int search = RadioGroup1->itemIndex();
    f.searchBy = search >= 0 && search <= 5 ? ProductSearchBy(search) : ProductSearchBy::All;
    const int order = RadioGroup2->itemIndex();
    f.orderBy = order >= 0 && order <= 2 ? ProductOrderBy(order) : ProductOrderBy::Name;
    f.text = Edit1->text();
    return f;
}

// The reason is added untranslated after the message in the screen language.
void Texport_product::warnUnread(const QString &reason) {
    prompter().warning(tri(QStringLiteral("ไม่สามารถอ่านข้อมูลได้ "), QStringLiteral("Cannot read the data "),
                           QStringLiteral("ບໍ່ສາມາດອ່ານຂໍ້ມູນໄດ້ ")) +
                       reason);
}

// Reads into a local table first, so that a failed reading leaves the old list, its filter and its
// lots on screen. An empty result is still a success and returns true, which is why Button3Click
// checks the row count as well.
bool Texport_product::OpenProductExportList() {
    const ProductListFilter filter = CurrentFilter();
    DataTable list;
    QString error;
    {
        WaitCursor wait;
        // The leading :: calls the free function. Without it the name would mean this method,
        // which hides the other and takes no arguments.
        if (!::OpenProductExportList(Database1.db(), filter, &list, &error)) {
            warnUnread(error);
            return false;
        }
    }
    // Kept for Button1Click: the CSV export then matches the list on screen even when the user has
    // since changed the search controls.
    listFilter_ = filter;
    listModel_->setTable(std::move(list));
    // Empties the lot grid before a product becomes current. Done afterwards, it would wipe the
    // lots that the row change has just loaded; left out, an empty list would keep the lots of an
    // earlier product.
    lotsModel_->setTable(DataTable());
    if (listModel_->rowCount() > 0)
        DBGrid2->setCurrentIndex(listModel_->index(0, 0));
    return true;
}

void Texport_product::Button3Click() {
    if (OpenProductExportList() && listModel_->rowCount() > 0)
        setReportButtons(true);
}

// Gives -1 when no row is current or the index lies outside the list. With three products only 0,
// 1 and 2 pass.
int Texport_product::currentProductRow() const {
    const int row = DBGrid2->currentIndex().row();
    return row >= 0 && row < listModel_->rowCount() ? row : -1;
}

// Looks up the lots by the product code of the current row. Every path sets a table, so the grid
// does not go on showing the lots of the product before: without a current row it is emptied, and
// after an error it takes whatever was read.
void Texport_product::openLots() {
    const int row = currentProductRow();
    if (row < 0) {
        lotsModel_->setTable(DataTable());
        return;
    }
    DataTable lots;
    QString error;
    if (!OpenProductLots(Database1.db(), ProductList().text(row, QStringLiteral("PRO_NO")), &lots, &error))
        warnUnread(error);
    lotsModel_->setTable(std::move(lots));
}

// Copies into the search box the field that fits the chosen search. Items 0 and 1 search by name
// and take PRO_NAME, item 4 takes PRO_GROUP, and the rest, 2, 3 and 5, take PRO_NO.
void Texport_product::DBGridClick() {
    const int row = currentProductRow();
    if (row < 0)
        return;
    const int search = RadioGroup1->itemIndex();
    const char *field = search == 0 || search == 1 ? "PRO_NAME" : search == 4 ? "PRO_GROUP" : "PRO_NO";
    Edit1->setText(ProductList().text(row, QString::fromLatin1(field)));
    Edit1->setFocus();
}

void Texport_product::DBGridDblClick() {
    const int row = currentProductRow();
    if (row < 0)
        return;
    // The name is copied out before the new reading, because that reading replaces the table the
    // row number refers to.
    Edit1->setText(ProductList().text(row, QStringLiteral("PRO_NAME")));
    Edit1->setFocus();
    OpenProductExportList();
}

// The Thai captions are indexed by the chosen item, so their order must match RadioGroup1: item 2
// gives the caption for the product code. English and Lao use one caption for every item.
void Texport_product::RadioGroup1Click() {
    if (thaiScreen()) {
        static const char *const captions[] = {"ชื่อสินค้า ที่ต้องการค้นหา",  "ส่วนหนึ่งของชื่อสินค้า ที่ต้องการค้นหา",
                                               "รหัสสินค้า ที่ต้องการค้นหา", "ส่วนหนึ่งของรหัสสินค้า ที่ต้องการค้นหา",
                                               "กลุ่มสินค้า ที่ต้องการค้นหา", "สินค้าทั้งหมด"};
        const int item = RadioGroup1->itemIndex();
        if (item >= 0 && item < 6)
            Label1->setText(QString::fromUtf8(captions[item]));
    } else if (englishScreen() || laoScreen()) {
        Label1->setText(QStringLiteral("Search for..."));
    }
    SpeedButton8->setEnabled(true);
    Edit1->setFocus();
}

// The report gets a snapshot of the rows already loaded and does not query the database for them.
// The data has to be in place before the preview opens.
void Texport_product::SpeedButton8Click() {
    RLReport1.data = ProductListSnapshot(ProductList());
    PreviewReport(RLReport1);
}

// Writes the list with the filter it was read with. An empty file name for the current language
// ends the method without an export.
void Texport_product::Button1Click() {
    const QString name = ProductExportFileName(cglobal::Language);
    if (name.isEmpty())
        return;
    QString error;
    bool written = false;
    {
        WaitCursor wait;
        // Folder and name are joined as they are, with no separator added between them.
        written = ExportProductList(Database1.db(), listFilter_, cglobal::AppFolder + name, &error);
    }
    // A failure that comes without a reason stays silent. The move to the last row further down
    // happens either way, and it loads that product's lots through the selection signal.
    if (!written && !error.isEmpty())
        warnUnread(error);
    // The export walks the list to its end, and leaves it standing on its last product.
    if (listModel_->rowCount() > 0)
        DBGrid2->setCurrentIndex(listModel_->index(listModel_->rowCount() - 1, 0));
}

// Unlike the CSV export, this one filters by what the controls show at the moment of the click,
// not by the filter remembered with the list.
void Texport_product::Button2Click() {
    const QString name = BarcodeExportFileName(cglobal::Language);
    if (name.isEmpty())
        return;
    QString error;
    if (!ExportBarcodeList(Database1.db(), CurrentFilter(), cglobal::AppFolder + name, &error) && !error.isEmpty())
        warnUnread(error);
}

// Enter in the search box only moves the focus to the process button; the search itself waits for
// that button. Returning true ends the handling of the key here.
bool Texport_product::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Edit1 && IsEnterKey(event)) {
        Button3->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The connection is closed here rather than left to the destructor; WA_DeleteOnClose then destroys
// the window after the event is accepted.
void Texport_product::closeEvent(QCloseEvent *event) {
    Database1.close();
    event->accept();
}
