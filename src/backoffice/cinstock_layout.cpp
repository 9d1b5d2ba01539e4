// The goods-receipt window's components and their captions in the three screen languages.
#include "backoffice/cinstock.h"
#include "backoffice/documentwindow.h"

#include "backoffice/engine/receiptbrowse.h"
#include "backoffice/pageoverlay.h"
#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "ui/commonwidgets.h"
#include "ui/linegridview.h"
#include "ui/radiogroup.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

namespace {

// A component with its designer name (and a caption, where it shows one).
template <class W> W *make(QWidget *parent, const char *name, const char *caption = nullptr) {
    // The parent owns the widget, so nothing here is deleted by hand. The object name matters
    // beyond debugging: ApplyLanguageCaptions finds components by it, so renaming one without its
    // table entry leaves its design caption in place.
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    // Decided at compile time, because setText does not exist for every W. A caption passed for
    // another type, such as a combo box, compiles and is silently dropped.
    if constexpr (std::is_same_v<W, QLabel> || std::is_same_v<W, QPushButton> || std::is_same_v<W, QLineEdit>)
        if (caption)
            w->setText(QString::fromUtf8(caption));
    // The match is on the exact type. QLabel derives from QFrame but is not framed here.
    if constexpr (std::is_same_v<W, QFrame>)
        w->setFrameShape(QFrame::StyledPanel);
    return w;
}

// Starts with no rows and as many columns as there are titles. The owner must belong to the
// window's object tree for a later findChild by name to reach the model.
QStandardItemModel *listModel(QObject *owner, const char *name, const QStringList &titles) {
    auto *m = new QStandardItemModel(0, int(titles.size()), owner);
    m->setObjectName(QLatin1String(name));
    m->setHorizontalHeaderLabels(titles);
    return m;
}

// Takes a model that already has its columns, because column 1 is singled out for the spare width.
// The view does not take ownership of the model; its owner keeps it alive.
QTableView *listView(QWidget *parent, const char *name, QStandardItemModel *model) {
    auto *v = make<QTableView>(parent, name);
    v->setModel(model);
    SetUpRowList(v);
    // Codes, names and amounts read whole; the name takes the spare width, a grid too narrow scrolls.
    KeepColumnsFitted(v, 1);
    return v;
}

// English and Lao captions; a Lao entry of nullptr is the English one, kThaiStays keeps the Thai
// design caption on the Lao screen.
struct Caption {
    // The component is the object name given at creation. English must be present, since it is
    // also the fallback for a null Lao entry.
    const char *component, *english, *lao;
};
// Recognised by its address, not by its text: table entries must name this constant, and an empty
// literal written in its place is not a reliable substitute.
const char kThaiStays[] = "";

// The order of entries is free, as each is looked up by name. An ampersand marks the Alt key of a
// button, so "&1.Add Product" answers to Alt+1; a translated caption has to carry its own mark,
// because the design caption's one is replaced with it.
const Caption kCaptions[] = {
    {"SpeedButton1", "&Add Bill", "&ເພຶ່ມບິນ"},
    {"SpeedButton4", "&Edit", "&ແກ້ໄຂ"},
    {"SpeedButton3", "&Delete", "&ລຶບ"},
    {"SpeedButton6", "&Cancel", "&ຍົກເລິກ"},
    {"Button88", "&Post", "&ບັນທຶກ"},
    {"SpeedButton2", "E&xit", nullptr},
    {"Button10", "&Search", nullptr},
    {"Button26", "?", nullptr},
    {"BitBtn1", "&1.Add Product", "&1.ເພຶ່ມສິນຄ້າ"},
    {"BitBtn3", "&2.Edit", "&2.ແກ້ໄຂ"},
    {"BitBtn2", "&3.Delete", "&3.ລຶບ"},
    {"Label17", "Supplier Id.", "Supplier No."},
    {"Label2", "Supplier Name", nullptr},
    {"Label31", "Address", nullptr},
    {"Label32", "Province", nullptr},
    {"Label33", "Zip", nullptr},
    {"Label34", "Tel", nullptr},
    {"Label35", "Fax", nullptr},
    {"Label67", "Branch", nullptr},
    {"Label68", "Tax ID.", nullptr},
    {"Label3", "Bill No.", nullptr},
    {"Label5", "Bill Date", nullptr},
    {"Label7", "Credit", nullptr},
    {"Label4", "Due Date", nullptr},
    {"Label6", "Sales", nullptr},
    {"Label8", "Referenace", nullptr},
    {"Button13", "Cancel", "ຍົກເລິກ"},
    {"Button14", "Use", "ໃຊ້ລາຄານີ້"},
    {"Label53", "Sum", "ລວມ"},
    {"Label56", "Bath", "ກີບ"},
    {"Label50", "Discount Bath", "ສ່ວນຫລຸດກີບ"},
    {"Label44", "Bath", "ກີບ"},
    {"Label60", "Tax", "Tax"},
    {"Label62", "Bath", "ກິບ"},
    {"Label11", "Grand Total", "Grand Total"},
    {"Label9", "Bath", "ກີບ"},
    {"Button24", "Show All", nullptr},
    {"Button25", "Process", nullptr},
    {"Button6", "Exit", nullptr},
    {"Label24", "Sum Discount", nullptr},
    {"Button1", "Cancel", "ຍົກເລິກ"},
    {"Button2", "Post", "ບັນທຶກ"},
    {"Button23", "Open Lot-S/N", nullptr},
    {"Button12", "Old Price", "ລາຄາເດິມ"},
    {"Label12", "Warn Date", "Warn Date"},
    {"Label1", "Lot No./SN", nullptr},
    {"Label18", "Descript", nullptr},
    {"Label13", "Search ...", nullptr},
    {"Label14", "Search", nullptr},
    {"Label58", "Expire Date", nullptr},
    {"Label54", "Balance", nullptr},
    {"Label22", "Qty", nullptr},
    {"Label30", "Unit", nullptr},
    {"Label27", "Purchase Price", nullptr},
    {"Label23", "Disc %", nullptr},
    {"Label29", "Sale Price", nullptr},
    {"Button7", "Use Data", nullptr},
    {"Button3", "Cancel", nullptr},
    {"Label43", "Search", nullptr},
    {"Label49", "User Name", kThaiStays},
    {"Label57", "Password", kThaiStays},
    {"Button16", "Submit", kThaiStays},
    {"Button17", "Cancel", kThaiStays},
};

// Column titles of the other lists: Thai (design), English, Lao.
struct ListTitles {
    // Object name of the item model whose header is replaced.
    const char *model;
    // The first index is the language (0 Thai, 1 English, 2 Lao), the second the column. Columns a
    // list does not have are null pointers.
    std::array<std::array<const char *, 3>, 3> titles; // per language, up to three columns
    // Bounds the reading of titles. Query_Old has 1, so its two null entries are never turned into
    // titles; passing them on would widen the one-column model to three columns.
    int columns;
};
const ListTitles kListTitles[] = {
    {"Query_Old", {{{"ราคาเดิม"}, {"Old Price"}, {"ລາຄາເດິມ"}}}, 1},
    {"Query_Search",
     {{{"เลขใบสำคัญ", "วันที่", "ชื่อผู้ขาย"}, {"Bill No", "Date", "Supplier Name"}, {"ເລກບິນ", "ວັນທີ່", "ຊື່ຜູ້ຂາຍ"}}},
     3},
    {"list_cust", {{{"รหัส", "ชื่อ"}, {"Supplier No", "Supplier Name"}, {"ລະຫັດຜູ້ຂາຍ", "ຊື່ຜູ້ຂາຍ"}}}, 2},
    {"list_part",
     {{{"รหัสสินค้า", "ชื่อสินค้า", "กลุ่ม"}, {"Product No.", "Product Name", "Group"}, {"ລະຫັດສິນຄ້າ", "ຊື່ສິນຄ້າ", "Group"}}},
     3},
};

// The rows use the same language numbers as ListTitles. Column positions are relied on elsewhere:
// column 1, the name, takes the spare width of the grid, and the amount has to stay last.
const char *const kLineTitles[3][9] = {
    {"รหัสสินค้า", "ชื่อสินค้า", "รายละเอียด / SN", "วันสิ้นอายุ", "จำนวน", "หน่วยนับ", "ราคา/หน่วย", "ลด%", "เป็นเงิน"},
    {"Product No", "Product Name", "Lot No - S/N", "Expire", "Qty", "Unit", "Unit Price", "Disc %", "Price"},
    {"ລະຫັດສິນຄ້າ", "ຊື່ສິນຄ້າ", "Lot No - S/N", "Expire", "ຈຳນວນ", "ຫົວຫນ່ວຍ", "ລາຄາ/ຫນ່ວຍ", "ຫລຸດ%", "ລອມ"},
};

// The language indexes the table unchecked and must be 0, 1 or 2. Size and order of the result are
// those of the grid's columns.
QStringList lineTitles(int language) {
    QStringList out;
    for (const char *t : kLineTitles[language])
        out << QString::fromUtf8(t);
    return out;
}

} // namespace

// Buttons are added in display order, left to right, with the navigator, the exit button and the
// picture after the table's entries. The connections come last because they need the member
// pointers filled by the loop.
void Tinstock::buildToolbar() {
    Panel2 = make<QFrame>(this, "Panel2");
    auto *row = new FlowLayout(Panel2);
    struct B {
        QPushButton **button;
        const char *name, *caption;
    };
    // Each entry holds the address of a member pointer, so the loop can store the new button in
    // the member itself. Moving an entry moves the button on the bar.
    const B buttons[] = {{&SpeedButton1, "SpeedButton1", "เ&พิ่มบิล"},
                         {&SpeedButton4, "SpeedButton4", "แ&ก้ไข"},
                         {&SpeedButton3, "SpeedButton3", "&ลบ"},
                         {&SpeedButton6, "SpeedButton6", "ไ&ม่บันทึก"},
                         {&Button88, "Button88", "บัน&ทึก"},
                         {&SpeedButton5, "SpeedButton5", "?"},
                         {&SpeedButton9, "SpeedButton9", "ใบนำเข้า"},
                         {&SpeedButton10, "SpeedButton10", "------"},
                         {&SpeedButton7, "SpeedButton7", "------"},
                         {&Button20, "Button20", "[<"},
                         {&Button18, "Button18", "<"},
                         {&Button19, "Button19", ">"},
                         {&Button21, "Button21", ">]"},
                         {&Button22, "Button22", "Refresh"}};
    for (const B &b : buttons)
        *b.button = AddToolButton(Panel2, row, QLatin1String(b.name), QString::fromUtf8(b.caption));
    // The navigator and the four separate move buttons below share moveTo, so both ways of
    // stepping through receipts behave alike.
    DBNavigator1 = AddNavigator(Panel2, row, [this](NavigatorMove move) { moveTo(move); });
    SpeedButton2 = AddToolButton(Panel2, row, QStringLiteral("SpeedButton2"), QStringLiteral("เ&ลิก"));
    // The picture is scaled to a fixed 48 by 48 pixels, so an image of another size cannot change
    // the height of the bar.
    Image1 = make<QLabel>(Panel2, "Image1");
    Image1->setFixedSize(48, 48);
    Image1->setScaledContents(true);
    row->addWidget(Image1);
    // Hidden rather than left out: the members still point to real buttons, and other code may use
    // them without a null test.
    for (QPushButton *b : {SpeedButton9, SpeedButton10, SpeedButton7})
        b->hide();

    connect(SpeedButton1, &QPushButton::clicked, this, &Tinstock::SpeedButton1Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tinstock::SpeedButton4Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &Tinstock::SpeedButton6Click);
    connect(Button88, &QPushButton::clicked, this, &Tinstock::Button88Click);
    // Goes through QWidget::close, so leaving by this button sends the same close event as the
    // window's own close box, and a handler can still refuse it.
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    // The order is first, previous, next, last, as the captions [<, <, >, >] show. Swapping two
    // buttons here would swap their moves.
    backoffice::ConnectMoveButtons(this, {Button20, Button18, Button19, Button21},
                                   [this](NavigatorMove m) { moveTo(m); });
    connect(Button22, &QPushButton::clicked, this, &Tinstock::Button22Click);
}

// The page must already carry a QVBoxLayout. Run this before buildTotals, which places DBEdit6
// made at the end of this method. Rows are filled by a cursor (r, c) over a grid ten columns wide.
void Tinstock::buildHeader(QWidget *page) {
    auto *grid = new QGridLayout;
    int r = 0;
    int c = 0;
    // Places a widget at the cursor and moves right by its span. In the first row four single
    // cells fill columns 0 to 3, then Edit3 with span 6 fills 4 to 9. Widgets are made in reading
    // order, which is also the initial Tab order.
    auto put = [&](QWidget *w, int span = 1) {
        grid->addWidget(w, r, c, 1, span);
        c += span;
    };
    auto next = [&] { ++r, c = 0; };
    put(Label17 = make<QLabel>(page, "Label17", "รหัสผู้ขาย")), put(Edit2 = make<QLineEdit>(page, "Edit2"));
    put(Button10 = make<QPushButton>(page, "Button10", "ค้น/เพิ่ม"));
    put(Label2 = make<QLabel>(page, "Label2", "ชื่อผู้ขาย")), put(Edit3 = make<QLineEdit>(page, "Edit3"), 6);
    next();
    put(Label31 = make<QLabel>(page, "Label31", "       ที่อยู่")), put(Edit4 = make<QLineEdit>(page, "Edit4"), 3);
    put(Edit9 = make<QLineEdit>(page, "Edit9"), 2);
    // The province takes the rest of the row: a long name of a province does not widen the columns below it.
    put(Label32 = make<QLabel>(page, "Label32", "   จังหวัด")), put(Edit11 = make<QLineEdit>(page, "Edit11"), 3);
    next();
    put(Label33 = make<QLabel>(page, "Label33", "รหัสไปรษณีย์")), put(Edit12 = make<QLineEdit>(page, "Edit12"));
    // The rest of the contact row keeps its own spacing: its five boxes, each holding a whole telephone
    // number, branch or tax id, would widen the columns below them past a 1024-px screen.
    auto *contact = new QHBoxLayout;
    contact->setContentsMargins(0, 0, 0, 0);
    // The cursor stands at column 2 after the postcode box, so a span of 8 ends at column 9, level
    // with the rows above.
    grid->addLayout(contact, r, c, 1, 8);
    // A braced list is evaluated left to right, so the boxes are created, and tabbed through, in
    // the order written. Only the line edits get a stretch factor; the labels keep their natural
    // width.
    for (QWidget *w : std::initializer_list<QWidget *>{
             Label34 = make<QLabel>(page, "Label34", "       โทร."), Edit13 = make<QLineEdit>(page, "Edit13"),
          Label35 = make<QLabel>(page, "Label35", "โทร. / Fax"), Edit14 = make<QLineEdit>(page, "Edit14"),
          Label67 = make<QLabel>(page, "Label67", "สนง. / สาขา"), Edit23 = make<QLineEdit>(page, "Edit23"),
          Label68 = make<QLabel>(page, "Label68", "เลขประจำตัวผู้เสียภาษี"), Edit24 = make<QLineEdit>(page, "Edit24")})
        contact->addWidget(w, qobject_cast<QLineEdit *>(w) ? 1 : 0);
    next();
    put(Label3 = make<QLabel>(page, "Label3", "ใบสำคัญเลขที่")), put(DBEdit2 = make<QLineEdit>(page, "DBEdit2"));
    put(Label5 = make<QLabel>(page, "Label5", "วันที่")), put(DBEdit1 = make<QLineEdit>(page, "DBEdit1"));
    put(Label7 = make<QLabel>(page, "Label7", "การชำระเงิน")), put(ComboBox1 = make<QComboBox>(page, "ComboBox1"));
    put(Label4 = make<QLabel>(page, "Label4", "วันครบชำระ")), put(DBEdit4 = make<QLineEdit>(page, "DBEdit4"));
    next();
    put(Label8 = make<QLabel>(page, "Label8", "อ้างถึงใบสั่งซื้อเลขที่")), put(DBEdit3 = make<QLineEdit>(page, "DBEdit3"), 2);
    put(Label6 = make<QLabel>(page, "Label6", "พนักงานขาย")), put(ComboBox3 = make<QComboBox>(page, "ComboBox3"), 2);
    // Its box is made before the search button, so that Shift+Tab comes back over the button too.
    ComboBox3->setEditable(true);
    // The user may type in the box, but pressing Enter does not add the typed text to the list.
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    put(Button26 = make<QPushButton>(page, "Button26", "ค้น"));
    DBEdit1->setMaxLength(10);
    DBEdit4->setMaxLength(10);
    // The boxes are passed as pointers, so this has to follow their creation.
    backoffice::KeepRoomForHeaderValues(
        {DBEdit2, Edit24, Edit23, {Edit13, Edit14}, {DBEdit1, DBEdit4}, Edit11, ComboBox3});
    // The cast is unchecked: a page with another kind of layout, or none, would give undefined
    // behaviour.
    static_cast<QVBoxLayout *>(page->layout())->addLayout(grid);

    connect(Button10, &QPushButton::clicked, this, &Tinstock::Button10Click);
    connect(Button26, &QPushButton::clicked, this, &Tinstock::Button26Click);
    // The activated signal comes from a choice by the user, not from setting the index in code.
    // Refilling the list in ApplyLanguageCaptions therefore does not run this handler.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboBox1Chosen(false); });
    // Key and focus events of these boxes reach the window's eventFilter first. DBEdit6, the
    // discount box, is created here without a place in the grid; buildTotals moves it to the
    // totals bar.
    for (QWidget *w : std::initializer_list<QWidget *>{Edit2, DBEdit2, DBEdit1, ComboBox1, DBEdit4, ComboBox3, DBEdit3,
                                                       DBEdit6 = make<QLineEdit>(page, "DBEdit6")})
        w->installEventFilter(this);
}

// Adds from top to bottom below the header: lines with their commands, discount caption, totals
// bar, large total. It needs the page's QVBoxLayout and the DBEdit6 made by buildHeader.
void Tinstock::buildTotals(QWidget *page) {
    auto *v = static_cast<QVBoxLayout *>(page->layout());
    // Starts with the Thai titles, language 0; ApplyLanguageCaptions replaces them for the other
    // two languages.
    Table4 = listModel(this, "Table4", lineTitles(0));
    DBGrid2 = listView(page, "DBGrid2", Table4);
    // The line's amount, the last column, stays in view: a long name wraps rather than pushing it out.
    KeepColumnsFitted(DBGrid2, 1, -1, LongText::Wraps);
    KeepCurrentLineInView(DBGrid2);
    Panel9 = make<QFrame>(page, "Panel9");
    auto *side = new QVBoxLayout(Panel9);
    // The line commands take no margin of their own: the width is the line grid's, whose amount stays in view.
    side->setContentsMargins(0, 0, 0, 0);
    BitBtn1 = AddToolButton(Panel9, side, QStringLiteral("BitBtn1"), QStringLiteral("เพิ่มสินค้า"));
    BitBtn3 = AddToolButton(Panel9, side, QStringLiteral("BitBtn3"), QStringLiteral("แก้ไข"));
    BitBtn2 = AddToolButton(Panel9, side, QStringLiteral("BitBtn2"), QStringLiteral("ลบ"));
    side->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(DBGrid2, 1);
    middle->addWidget(Panel9);
    // Only this row has a stretch factor, so extra window height goes to the receipt lines and not
    // to the totals.
    v->addLayout(middle, 1);
    connect(BitBtn1, &QPushButton::clicked, this, &Tinstock::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tinstock::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tinstock::BitBtn2Click);

    Panel12 = make<QFrame>(page, "Panel12");
    auto *bar = new QHBoxLayout(Panel12);
    Label24 = make<QLabel>(page, "Label24", "ส่วนลดรวม (บาท)");
    // The box was made as a child of the page; from here on it belongs to the bar that shows it.
    DBEdit6->setParent(Panel12);
    // Reads as sum, discount, tax and net total, each amount followed by its currency label. The
    // four currency labels have separate names because captions are replaced by component name.
    // The amounts show 0.00 until a receipt is calculated.
    for (QWidget *w : std::initializer_list<QWidget *>{
             Label53 = make<QLabel>(Panel12, "Label53", "รวม"), Label55 = make<QLabel>(Panel12, "Label55", "0.00"),
          Label56 = make<QLabel>(Panel12, "Label56", "บาท"), Label50 = make<QLabel>(Panel12, "Label50", "ส่วนลด"),
          DBEdit6, Label44 = make<QLabel>(Panel12, "Label44", "บาท"), Label60 = make<QLabel>(Panel12, "Label60", "ภาษี"),
          Label16 = make<QLabel>(Panel12, "Label16", "0.00"), Label62 = make<QLabel>(Panel12, "Label62", "บาท"),
          Label11 = make<QLabel>(Panel12, "Label11", "รวมสุทธิ"), Label19 = make<QLabel>(Panel12, "Label19", "0.00"),
          Label9 = make<QLabel>(Panel12, "Label9", "บาท")})
        bar->addWidget(w);
    v->addWidget(Label24);
    v->addWidget(Panel12);
    Panel3 = make<QLabel>(page, "Panel3");
    Panel3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label normally lets its parent show through; filling it makes a background colour set in
    // its palette visible.
    Panel3->setAutoFillBackground(true);
    // Changes a copy of the current font, so family and style are kept and only the size becomes
    // 24 points.
    QFont f = Panel3->font();
    f.setPointSize(24);
    Panel3->setFont(f);
    v->addWidget(Panel3);
}

// Combines the product list's own widgets with the line's fields in one six-column grid. The
// fields follow the list from row 3 on. Everything is a child of Panel8, so showing or hiding that
// panel switches the whole entry.
void Tinstock::buildLineEntry(QWidget *page) {
    Panel8 = make<QFrame>(page, "Panel8");
    auto *g = new QGridLayout(Panel8);
    // Filled in completely before the panel is constructed, since the constructor receives it.
    ProductListPanel::Shape shape;
    shape.columns = 3;
    shape.searchCaption = QStringLiteral("รหัสสินค้า ");
    shape.maxLength = 0;
    shape.lotTitle = QStringLiteral("Serial Number (S/N)");
    shape.pickFirst = false;
    // The database is asked for through a function at each use, so the panel does not hold on to a
    // handle fetched while the window was being built.
    products = new ProductListPanel(
        Panel8, [this] { return connection_.db(); }, shape);
    g->addWidget(products->RadioGroup1, 0, 0, 3, 1);
    g->addWidget(products->Label14, 0, 1);
    g->addWidget(products->MaskEdit1, 0, 2, 1, 3);
    g->addWidget(products->Button11, 0, 5);
    g->addWidget(products->DBGrid3, 1, 1, 2, 5);
    // Rows 0 to 2 are taken by the search choice and the product grid.
    int r = 3;
    // Puts a label at the given column of row r and its box in the next one. The label is returned
    // for the few kept as members; the rest are reached by object name when captions change. The
    // row is captured by reference, so each ++r moves the following fields down.
    auto field = [&](const char *labelName, const char *caption, QWidget *w, int column) {
        auto *l = make<QLabel>(Panel8, labelName, caption);
        g->addWidget(l, r, column);
        g->addWidget(w, r, column + 1);
        return l;
    };
    Label1 = field("Label1", "Lot No. / SN : ", DBEdit17 = make<QLineEdit>(Panel8, "DBEdit17"), 0);
    Label18 = field("Label18", "รายละเอียด 2", DBEdit18 = make<QLineEdit>(Panel8, "DBEdit18"), 2);
    g->addWidget(products->Button23, r, 4);
    // Covers rows 3 to 5 of column 5. Nothing else may be placed in those cells; Button12 in row 6
    // uses column 4.
    g->addWidget(products->DBGrid6, r, 5, 3, 1);
    ++r;
    field("Label58", "วันสิ้นอายุ", Edit8 = make<QLineEdit>(Panel8, "Edit8"), 0);
    Label12 = field("Label12", "รับประกัน", DBEdit19 = make<QLineEdit>(Panel8, "DBEdit19"), 2);
    ++r;
    field("Label54", "คงเหลือ", Edit1 = make<QLineEdit>(Panel8, "Edit1"), 0);
    field("Label22", "จำนวน", Edit5 = make<QLineEdit>(Panel8, "Edit5"), 2);
    ++r;
    field("Label30", "หน่วยนับ", Edit7 = make<QLineEdit>(Panel8, "Edit7"), 0);
    field("Label27", "ราคาซื้อ/หน่วย", Edit10 = make<QLineEdit>(Panel8, "Edit10"), 2);
    g->addWidget(Button12 = make<QPushButton>(Panel8, "Button12", "ราคาเดิม"), r, 4);
    ++r;
    field("Label23", "ลด%", Edit6 = make<QLineEdit>(Panel8, "Edit6"), 0);
    g->addWidget(Label15 = make<QLabel>(Panel8, "Label15"), r, 2, 1, 2);
    ++r;
    g->addWidget(make<QLabel>(Panel8, "Label29", "ราคาขาย"), r, 0);
    // The four arrays are parallel: one index selects a level's label, its price box and both
    // names. Adding a level means extending all four, the loop bound and the grid width.
    QLabel **levelLabels[] = {&Label59, &Label61, &Label63, &Label65, &Label66};
    QLineEdit **priceBoxes[] = {&Edit16, &Edit17, &Edit20, &Edit21, &Edit22};
    const char *labelNames[] = {"Label59", "Label61", "Label63", "Label65", "Label66"};
    const char *boxNames[] = {"Edit16", "Edit17", "Edit20", "Edit21", "Edit22"};
    // Level i goes to column i + 1, with the box in row 8 and its label underneath in row 9. The
    // first level is thus Edit16 over Label59 in column 1. Each price starts as "0" rather than as
    // empty text.
    for (int i = 0; i < 5; ++i) {
        *levelLabels[i] = make<QLabel>(Panel8, labelNames[i]);
        *priceBoxes[i] = make<QLineEdit>(Panel8, boxNames[i], "0");
        g->addWidget(*levelLabels[i], r + 1, i + 1);
        g->addWidget(*priceBoxes[i], r, i + 1);
    }
    // Steps over both the price row and the label row beneath it, so the closing row is row 10.
    r += 2;
    Shape4 = make<QFrame>(Panel8, "Shape4"), Shape5 = make<QFrame>(Panel8, "Shape5");
    for (QFrame *s : {Shape4, Shape5})
        s->setAutoFillBackground(true);
    g->addWidget(Shape4, r, 0), g->addWidget(Label25 = make<QLabel>(Panel8, "Label25"), r, 1);
    g->addWidget(Shape5, r, 2), g->addWidget(Label52 = make<QLabel>(Panel8, "Label52"), r, 3);
    g->addWidget(Button2 = make<QPushButton>(Panel8, "Button2", "ตกลง"), r, 4);
    g->addWidget(Button1 = make<QPushButton>(Panel8, "Button1", "จบ/ยกเลิก"), r, 5);
    // The balance is only displayed here; the code can still set it.
    Edit1->setReadOnly(true);
    // The entry opens over the receipt at the page's size: the window keeps its size on any screen.
    backoffice::CoverPage(Panel8, page);

    connect(Button2, &QPushButton::clicked, this, &Tinstock::Button2Click);
    // Fires on changes made by code as well as on typing. The initial "0" was set before this
    // connection, so building the panel does not trigger it.
    connect(Edit20, &QLineEdit::textChanged, this, &Tinstock::ComboBox1CloseUp);
    connect(products->Button23, &QPushButton::clicked, this, &Tinstock::Button23Click);
    connect(Button12, &QPushButton::clicked, this, &Tinstock::Button12Click);
    // The search text is cleared before the list is reopened, so what was typed for one kind of
    // search does not carry over to another. Focus then returns to the search box for the next
    // entry.
    connect(products->RadioGroup1, &RadioGroup::clicked, this, [this] {
        products->MaskEdit1->clear();
        products->reopen();
        products->MaskEdit1->setFocus();
    });
    // Only the row counts, so a click in any column picks the product. The line is loaded first,
    // then focus moves to the lot box to continue the entry.
    connect(products->DBGrid3, &QTableView::clicked, this, [this](const QModelIndex &index) {
        LoadProductIntoLine(index.row());
        DBEdit17->setFocus();
    });
    // The list's search box and grid are filtered together with the line's own boxes, so one
    // eventFilter sees keys across the whole entry.
    for (QWidget *w :
         std::initializer_list<QWidget *>{products->MaskEdit1, DBEdit17, DBEdit18, Edit5, Edit7, Edit10, Edit6, Edit8,
                                          DBEdit19, Edit16, Edit17, Edit20, Edit21, Edit22, products->DBGrid3})
        w->installEventFilter(this);
}

// The two builders go first: Panel18 is placed below but not created in this method, so it has to
// exist by then.
void Tinstock::buildPanels(QWidget *page) {
    buildSupervisorPanel(page);
    buildOldPrices(page);

    Panel19 = make<QFrame>(page, "Panel19");
    (new QHBoxLayout(Panel19))->addWidget(make<QLabel>(Panel19, "Label_saved", "บันทึกเสร็จแล้ว"));
    // Each opens over the page at its place, never below the page's end.
    backoffice::PlaceOnPage(Panel18, page, QPoint(380, 138));
    backoffice::PlaceOnPage(Panel19, page, QPoint(431, 161));
    // A child that is not hidden explicitly appears together with its page, so the saved message
    // would show as soon as the window opens.
    for (QFrame *f : {Panel19})
        f->hide();
}

// Call this after all the build methods: Table4, the radio groups and ComboBox1 are used without a
// null test. Captions are applied by object name to whatever components exist.
void Tinstock::ApplyLanguageCaptions() {
    const ScreenLanguage language = cglobal::Language;
    const bool english = language == ScreenLanguage::English;
    if (!english && language != ScreenLanguage::Thai && language != ScreenLanguage::Lao)
        return; // the design captions and credit terms stay
    // For Thai the captions are left exactly as built, and only the credit list at the end is
    // refilled.
    if (language != ScreenLanguage::Thai) {
        for (const Caption &c : kCaptions) {
            // This applies to Lao alone. Label49 becomes "User Name" on the English screen and
            // keeps its Thai caption on the Lao one.
            if (!english && c.lao == kThaiStays)
                continue;
            // The condition covers both cases of using English. On the Lao screen Button88 gets
            // its Lao text, while SpeedButton2, with a null entry, gets "E&xit".
            const QString text = QString::fromUtf8(english || !c.lao ? c.english : c.lao);
            // The search covers nested children too. A button is tried before a label, and a name
            // that matches neither is passed over without an error.
            if (auto *b = findChild<QPushButton *>(QLatin1String(c.component)))
                b->setText(text);
            else if (auto *l = findChild<QLabel *>(QLatin1String(c.component)))
                l->setText(text);
        }
        Table4->setHorizontalHeaderLabels(lineTitles(english ? 1 : 2));
        for (const ListTitles &list : kListTitles) {
            // Built afresh for each list, with just its own number of columns.
            QStringList titles;
            for (int i = 0; i < list.columns; ++i)
                titles << QString::fromUtf8(list.titles[english ? 1 : 2][std::size_t(i)]);
            // A list whose model is not in the window's tree is skipped, so the table may name
            // models that are not always there.
            if (auto *model = findChild<QStandardItemModel *>(QLatin1String(list.model)))
                model->setHorizontalHeaderLabels(titles);
        }
        // Lao shares the English wording for these choices. The texts must keep the order of the
        // design items, since a choice is identified by its position.
        RadioGroup2->setTitle(QStringLiteral(" Search By "));
        RadioGroup2->setItemTexts({QStringLiteral("Supplier No."), QStringLiteral("Supplier Name")});
        searchPage->RadioGroup3->setTitle(QStringLiteral(" Search By "));
        searchPage->RadioGroup3->setItemTexts(
            {QStringLiteral("Bill No"), QStringLiteral("Date"), QStringLiteral("Supplier Name")});
        products->RadioGroup1->setTitle(QStringLiteral(" Search By "));
        products->RadioGroup1->setItemTexts(
            {QStringLiteral("Product No."), QStringLiteral("Product Name"), QStringLiteral("Group")});
    }
    // The list is refilled in the screen language; the first entry (cash) is chosen.
    const QSignalBlocker quiet(ComboBox1);
    const QStringList entries = creditEntries();
    ComboBox1->clear();
    for (const QString &entry : entries)
        ComboBox1->addItem(entry);
    // With an empty list there is no entry 0, and the box simply stays without a selection.
    ComboBox1->setCurrentIndex(0);
}
