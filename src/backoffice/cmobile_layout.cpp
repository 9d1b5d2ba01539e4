// The sales-document window's components and their captions in the three screen languages.
#include "backoffice/cmobile.h"
#include "backoffice/documentwindow.h"
#include "backoffice/pageoverlay.h"

#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"

#include "core/cglobal.h"
#include "core/cutil.h"
#include "ui/commonwidgets.h"
#include "ui/linegridview.h"
#include "ui/radiogroup.h"
#include "ui/windowsupport.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The object name is more than a label for debugging: ApplyLanguageCaptions finds widgets by it,
// so it must match the name in the caption tables exactly. The parent owns the new widget.
template <class W> W *named(QWidget *parent, const char *name) {
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Most callers pass an empty text, because the caption arrives later from kCaptions; a text given
// here stays unless the tables name the label.
QLabel *label(QWidget *parent, const char *name, const char *text) {
    auto *l = named<QLabel>(parent, name);
    l->setText(QString::fromUtf8(text));
    return l;
}

// A maxLength of 0 sets no limit of its own and leaves Qt's default in force.
QLineEdit *box(QWidget *parent, const char *name, int maxLength = 0) {
    auto *e = named<QLineEdit>(parent, name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QFrame *panel(QWidget *parent, const char *name) {
    auto *f = named<QFrame>(parent, name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// One caption per screen language: Thai (the design), English, Lao; nullptr keeps the design.
struct Caption {
    // In kCaptions this is the widget's object name and is searched for; in kLineTitles it only
    // tells the reader which column is meant, and the order of the rows decides.
    const char *component;
    const char *thai;
    const char *english;
    const char *lao;
};

// ApplyLanguageCaptions walks this table, so a button or label created without a text needs an
// entry here to show one. An empty text blanks the label, as the currency units do on the English
// screen. In button texts the & makes the next letter the Alt shortcut.
const Caption kCaptions[] = {
    // toolbar and line buttons
    {"SpeedButton1", "เ&พิ่มบิล", "Add Bill", "ເພຶ່ມບິນ"},
    {"SpeedButton4", "แ&ก้ไข", "Edit", "ແກ້ໄຂ"},
    {"SpeedButton3", "&ลบ", "Delete", "ລຶບ"},
    {"SpeedButton6", "ไ&ม่บันทึก", "Cancel", "&ຍົກເລິກ"},
    {"Button88", "บัน&ทึก", "Save", "&ບັນທຶກ"},
    {"SpeedButton8", "ใบ&รับมัดจำ", "Earn", "ໃບຮັບຫມັດຈຳ"},
    {"SpeedButton9", "ใบส่งสิน&ค้า/ใบกำกับ", "Invoice", "ໃບສົ່ງສິນຄ້າ"},
    {"SpeedButton10", "ใบเสร็&จ/ใบกำกับ", "Recieve", "ໃບຮັບເງິນ"},
    {"SpeedButton7", "เอกสารชุด", "Tax Invoice", "ເອກສານຊູດ"},
    {"Button29", "ใ&บรับคืน", "Return", "ໃບຮັບຄືນ"},
    {"SpeedButton2", "เ&ลิก", "Exit", "ເລຶກ"},
    {"BitBtn1", "เพิ่มสินค้า", "Add Product", "ເພຶ່ມສຶນຄ້າ"},
    {"BitBtn4", "เพิ่มสินค้าจัดชุด", "Add_Suit", "ເພຶ່ມສິນຄ້າເປັນຊຸດ"},
    {"BitBtn3", "แก้ไข", "Edit", "ແກ້ໄຂ"},
    {"BitBtn2", "ลบ", "Delete", "ລຶບ"},
    {"BitBtn5", "ใบปะหน้ากล่อง(สั้น)", "Packing-Short", "ໃບຕິດຫນ້າກ່ອງ-ສັ້ນ"},
    {"BitBtn6", "ใบปะหน้ากล่อง(ยาว)", "Packing-Long", "ໃບຕິດຫນ້າກ່ອງ-ຍາວ"},
    // header
    {"Label17", "รหัสลูกค้า", "Cust. Id", "ລະຫັດລູກຄ້າ"},
    {"Button10", "ค้น/เพิ่ม", "?", "ຄ້ນ/ເພຶ່ມ"},
    {"Label2", "ชื่อลูกค้า ", "Cust. Name", "ຊື່ລູກຄ້າ"},
    {"Label58", "เกรด ", "Grade", "Grade"},
    {"Label24", "       ที่อยู่", "Address1", "ທີ່ຍູ່"},
    {"Label29", "   จังหวัด", "Province", "ແຂວງ"},
    {"Label48", "       โทร.", "Tel.", "ໂທ."},
    {"Label33", "รหัสไปรษณีย์", "Zip", "Zip"},
    {"Label67", "สนง. / สาขา", "Off/Branch", "ສນງ./ສາຂາ"},
    {"Label68", "เลขประจำตัวผู้เสียภาษี", "Tax Id.", "ເລກເສັຍອາກອນ"},
    {"Label3", "ใบสำคัญเลขที่", "Bill", "ບຶນເລຂທີ່"},
    {"Label5", "วันที่", "Date", "ວັນທີ່"},
    {"Label59", "เวลา", "Time", "ເວລາ"},
    {"Label7", "การชำระเงิน", "Credit", "ກຳຫນົດຂາຍ"},
    {"Label4", "วันครบชำระ", "Duedate", "ວັນທີ່ກຳຫນົດ"},
    {"Label8", "อ้างถึงใบสั่งซื้อเลขที่", "Ref.", "Ref."},
    {"Label6", "พนักงานขาย", "Staff", "ພະນັກງານ"},
    // total bar
    {"Label53", "รวม", "Total", "ລວມ"},
    {"Label31", "ส่วนลดรวม(บาท)", "Discount", "ສ່ວນຫລູດລວມ"},
    {"Label60", "ภาษี", "", "ອາກອນ"},
    {"Label32", "มัดจำ (บาท)", "Earn", "ຫມັດຈຳ"},
    {"Label11", "รวมสุทธิ", "Grand total", "ລວມສູດທິ"},
    {"Label56", "บาท", "", ""},
    {"Label44", "บาท", "", ""},
    {"Label62", "บาท", "", ""},
    {"Label19", "บาท", "", ""},
    {"Label9", "บาท", "", ""},
};

// Line grid titles: Thai, English, Lao.
const Caption kLineTitles[] = {
    {"PRO_NO", "รหัสสินค้า", "Product Id.", "ລະຫັດສຶນຄ້າ"},
    {"PRO_NAME", "ชื่อสินค้า", "Product Name", "ຊື່ສຶນຄ້າ"},
    {"ATTRIB", "รายละเอียด / SN", "Attrib", "ລາຍລະອຽດ"},
    {"PRO_QTY", "จำนวน", "QTY", "ຈຳນວນ"},
    {"PRO_UNIT", "หน่วยนับ", "Unit", "ຫົວຫນ່ວຍ"},
    {"UNIT_PRICE", "ราคา/หน่วย", "Price/Unit", "ລາຄາຕໍ່່ຫນ່ວຍ"},
    {"DISCOUNT", "ลด%", "Disc %", "ຫລູດ %"},
    {"PRICE", "เป็นเงิน", "Price", "ເປັັນເງິນ"},
    {"WARN_DATE", "ระยะประกัน", "ระยะประกัน", "ระยะประกัน"},
    {"ATTRIB2", "รายละเอียด 2", "รายละเอียด 2", "รายละเอียด 2"},
};

// The English captions of the line entry and its price list.
const std::pair<const char *, const char *> kLineEntryEnglish[] = {
    {"Label14", "Product Id."},    {"Label34", "Manual key Product Name"},
    {"Label1", "Lot No. / SN : "}, {"Label12", "Buy Price"},
    {"Label54", "Balance"},        {"Label22", "QTY"},
    {"Label30", "Unit"},           {"Label27", "Unit Price"},
    {"Label23", "Disc. Per."},     {"Button1", "Cancel"},
    {"Button2", "Save"},           {"Button23", "Open lot/Sn"},
    {"Button12", "Old Price"},     {"Button13", "Cancel"},
    {"Button14", "Use Price"},
};

// Each language other than English and Lao gets the Thai text; ApplyLanguageCaptions has already
// returned for Unknown before it asks.
const char *pick(const Caption &c, ScreenLanguage language) {
    if (language == ScreenLanguage::English)
        return c.english;
    if (language == ScreenLanguage::Lao)
        return c.lao;
    return c.thai;
}

} // namespace

// Buttons stand in the bar in the order they are created here. Those given an empty text are
// captioned from kCaptions; the ones with signs such as [< or with Refresh keep their text in
// every language.
void Tmobile::buildToolbar() {
    Panel2 = panel(this, "Panel2");
    auto *row = new FlowLayout(Panel2);
    SpeedButton1 = AddToolButton(Panel2, row, QStringLiteral("SpeedButton1"), QString());
    SpeedButton4 = AddToolButton(Panel2, row, QStringLiteral("SpeedButton4"), QString());
    SpeedButton3 = AddToolButton(Panel2, row, QStringLiteral("SpeedButton3"), QString());
    SpeedButton6 = AddToolButton(Panel2, row, QStringLiteral("SpeedButton6"), QString());
    Button88 = AddToolButton(Panel2, row, QStringLiteral("Button88"), QString());
    SpeedButton5 = AddToolButton(Panel2, row, QStringLiteral("SpeedButton5"), QStringLiteral("?"));
    SpeedButton5->setToolTip(QStringLiteral("ค้นหา"));
    SpeedButton8 = AddToolButton(Panel2, row, QStringLiteral("SpeedButton8"), QString());
    SpeedButton8->hide(); // the deposit receipt prints nothing
    SpeedButton9 = AddToolButton(Panel2, row, QStringLiteral("SpeedButton9"), QString());
    SpeedButton10 = AddToolButton(Panel2, row, QStringLiteral("SpeedButton10"), QString());
    SpeedButton7 = AddToolButton(Panel2, row, QStringLiteral("SpeedButton7"), QString());
    SpeedButton7->setToolTip(QStringLiteral("สำหรับผู้ที่เพิ่มรูปแบบรายงาน เท่านั้น.."));
    Button29 = AddToolButton(Panel2, row, QStringLiteral("Button29"), QString());
    Button20 = AddToolButton(Panel2, row, QStringLiteral("Button20"), QStringLiteral("[<"));
    Button18 = AddToolButton(Panel2, row, QStringLiteral("Button18"), QStringLiteral("<"));
    Button19 = AddToolButton(Panel2, row, QStringLiteral("Button19"), QStringLiteral(">"));
    Button21 = AddToolButton(Panel2, row, QStringLiteral("Button21"), QStringLiteral(">]"));
    Button22 = AddToolButton(Panel2, row, QStringLiteral("Button22"), QStringLiteral("Refresh"));
    // The navigator and the four arrow buttons both end in moveTo, so moving between documents
    // follows one path whichever is pressed.
    DBNavigator1 = AddNavigator(Panel2, row, [this](NavigatorMove move) { moveTo(move); });
    SpeedButton2 = AddToolButton(Panel2, row, QStringLiteral("SpeedButton2"), QString());
    Image3 = AddHelpPicture(Panel2, row);
    Image1 = named<QLabel>(Panel2, "Image1");
    // The size is fixed and the contents are scaled, so a large picture cannot make the toolbar
    // higher.
    Image1->setFixedSize(48, 48);
    Image1->setScaledContents(true);
    row->addWidget(Image1);

    // The buttons are matched to their moves by position: first, previous, next, last.
    backoffice::ConnectMoveButtons(this, {Button20, Button18, Button19, Button21},
                                   [this](NavigatorMove m) { moveTo(m); });
    connect(SpeedButton1, &QPushButton::clicked, this, &Tmobile::SpeedButton1Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tmobile::SpeedButton4Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &Tmobile::SpeedButton6Click);
    connect(Button88, &QPushButton::clicked, this, &Tmobile::Button88Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tmobile::SpeedButton2Click);
}

// Creates the header's widgets, lays them out in a grid of ten columns and connects them. The page
// must already have a QVBoxLayout, since the grid is added to it through an unchecked cast.
void Tmobile::buildHeader(QWidget *page) {
    auto *grid = new QGridLayout;
    // Takes row, column and the number of columns covered; each widget is one row high.
    auto put = [grid](QWidget *w, int r, int c, int span = 1) { grid->addWidget(w, r, c, 1, span); };
    Label17 = label(page, "Label17", "");
    Edit2 = box(page, "Edit2", 13);
    Button10 = named<QPushButton>(page, "Button10");
    Label2 = label(page, "Label2", "");
    Edit3 = box(page, "Edit3");
    // The clerk cannot type a name here; it is filled from the party taken into the header.
    Edit3->setReadOnly(true);
    Label58 = label(page, "Label58", "");
    Edit20 = box(page, "Edit20");
    Edit20->setReadOnly(true);
    // The address, contact and number boxes with their captions; a second address or fax line shares
    // the caption before it.
    const struct {
        // These are addresses of the window's own pointers, so the loop below can create each
        // widget and store it in its member.
        QLabel **caption;
        const char *captionName;
        QLineEdit **edit;
        const char *editName;
        // 0 means no limit; DBEdit1 takes 10 characters, enough for a date such as 31/12/2024.
        int maxLength;
    } boxes[] = {
        {&Label24, "Label24", &Edit4, "Edit4", 0},   {nullptr, nullptr, &Edit9, "Edit9", 0},
        {&Label29, "Label29", &Edit11, "Edit11", 0}, {&Label33, "Label33", &Edit12, "Edit12", 0},
        {&Label48, "Label48", &Edit13, "Edit13", 0}, {nullptr, nullptr, &Edit14, "Edit14", 0},
        {&Label67, "Label67", &Edit23, "Edit23", 0}, {&Label68, "Label68", &Edit24, "Edit24", 0},
        {&Label3, "Label3", &DBEdit2, "DBEdit2", 0}, {&Label5, "Label5", &DBEdit1, "DBEdit1", 10},
    };
    for (const auto &b : boxes) {
        // A row without a caption makes a box only, which is how Edit9 and Edit14 follow the box
        // before them.
        if (b.caption)
            *b.caption = label(page, b.captionName, "");
        *b.edit = box(page, b.editName, b.maxLength);
    }
    Label59 = label(page, "Label59", "");
    DBEdit5 = box(page, "DBEdit5");
    DBEdit5->setReadOnly(true);
    Label7 = label(page, "Label7", "");
    ComboBox1 = named<QComboBox>(page, "ComboBox1");
    Label4 = label(page, "Label4", "");
    DBEdit4 = box(page, "DBEdit4", 10);
    Label8 = label(page, "Label8", "");
    DBEdit3 = box(page, "DBEdit3", 50);
    Label6 = label(page, "Label6", "");
    ComboBox3 = named<QComboBox>(page, "ComboBox3");
    // The salesperson can be typed as well as chosen. With NoInsert a typed name does not become a
    // new entry of the list, yet currentText still returns it for saving.
    ComboBox3->setEditable(true);
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    Button27 = named<QPushButton>(page, "Button27");
    // This button is not in kCaptions, so its Thai text stays on the English and Lao screens too.
    Button27->setText(QStringLiteral("ค้น"));
    DBEdit6 = box(page, "DBEdit6");
    // Never on show, but ShowHeaderValues still writes the customer's discount percent into it.
    DBEdit6->hide();
    backoffice::KeepRoomForHeaderValues(
        {DBEdit2, Edit24, Edit23, {Edit13, Edit14}, {DBEdit1, DBEdit4}, Edit11, ComboBox3});
    // A party's or a product's name of fifty Lao letters runs wider than one of Thai letters: the name boxes
    // keep room for it.
    for (QLineEdit *name : {Edit3, DBEdit3})
        KeepRoomForText(name, QStringLiteral("ຮ້ານດີມີສຸກການຄ້າ ") + QString(32, QChar(0x0EA1)));

    // The name box covers columns 4 to 7, so the grade's caption and box come at 8 and 9. A wider
    // span here would lay the two over each other.
    put(Label17, 0, 0), put(Edit2, 0, 1), put(Button10, 0, 2), put(Label2, 0, 3), put(Edit3, 0, 4, 4);
    put(Label58, 0, 8), put(Edit20, 0, 9);
    // The province takes the room of the grade's column too: a long name of a province does not widen
    // the columns below it.
    put(Label24, 1, 0), put(Edit4, 1, 1, 3), put(Edit9, 1, 4, 3), put(Label29, 1, 7), put(Edit11, 1, 8, 2);
    put(Label33, 2, 0), put(Edit12, 2, 1), put(Label48, 2, 3), put(Edit13, 2, 4), put(Edit14, 2, 5);
    put(Label67, 2, 6), put(Edit23, 2, 7), put(Label68, 2, 8), put(Edit24, 2, 9);
    put(Label3, 3, 0), put(DBEdit2, 3, 1), put(Label5, 3, 3), put(DBEdit1, 3, 4), put(Label59, 3, 5),
        put(DBEdit5, 3, 6);
    put(Label7, 4, 0), put(ComboBox1, 4, 1), put(Label4, 4, 3), put(DBEdit4, 4, 4), put(Label8, 4, 5);
    // The reference covers columns 6 to 9 and so reaches the right edge of the grid.
    put(DBEdit3, 4, 6, 4);
    put(Label6, 5, 0), put(ComboBox3, 5, 1, 2), put(Button27, 5, 3);
    static_cast<QVBoxLayout *>(page->layout())->addLayout(grid);

    connect(Button10, &QPushButton::clicked, this, &Tmobile::Button10Click);
    connect(Button27, &QPushButton::clicked, this, &Tmobile::Button27Click);
    // The activated signal comes only from a choice made by the user. Filling the list or setting
    // its index from code does not reach ComboBox1Chosen and so does not move the due date.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboBox1Chosen(); });
    // Edit26 is not made in this method, and a null pointer in the list is passed over. ComboBox1
    // is also in watchFields; Qt keeps a filter installed twice only once, so its events are not
    // handled double.
    for (QWidget *w : {static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit13), static_cast<QWidget *>(Edit23),
                       static_cast<QWidget *>(Edit26), static_cast<QWidget *>(ComboBox1)})
        if (w)
            w->installEventFilter(this);
}

// Builds the lower part of the document page from top to bottom: the line grid with its buttons,
// the total bar and the big total. The panels that open over the page are made last and take no
// row of the layout.
void Tmobile::buildTotals(QWidget *page) {
    auto *v = static_cast<QVBoxLayout *>(page->layout());
    // The column count comes from the title table, so titles and columns cannot differ in number;
    // showLines must append as many cells.
    Table4 = new QStandardItemModel(0, int(std::size(kLineTitles)), this);
    Table4->setObjectName(QStringLiteral("Table4"));
    DBGrid2 = named<QTableView>(page, "DBGrid2");
    // The model has to be set before columns are hidden: without it the view has no columns, and
    // the calls below would do nothing.
    DBGrid2->setModel(Table4);
    SetUpRowList(DBGrid2);
    DBGrid2->installEventFilter(this);
    // Columns 8 and 9 are WARN_DATE and ATTRIB2. They are hidden but still filled, which makes
    // column 7, the line's amount, the last one in view.
    DBGrid2->setColumnHidden(8, true);
    DBGrid2->setColumnHidden(9, true);
    // Codes and amounts read whole; the name takes the spare width and wraps where that is less than it
    // needs, so that the line's amount, the last column, stays in view.
    KeepColumnsFitted(DBGrid2, 1, -1, LongText::Wraps);
    KeepCurrentLineInView(DBGrid2);
    Panel20 = panel(page, "Panel20");
    auto *buttons = new QVBoxLayout(Panel20);
    BitBtn1 = AddToolButton(Panel20, buttons, QStringLiteral("BitBtn1"), QString());
    BitBtn3 = AddToolButton(Panel20, buttons, QStringLiteral("BitBtn3"), QString());
    BitBtn2 = AddToolButton(Panel20, buttons, QStringLiteral("BitBtn2"), QString());
    BitBtn4 = AddToolButton(Panel20, buttons, QStringLiteral("BitBtn4"), QString());
    BitBtn5 = AddToolButton(Panel20, buttons, QStringLiteral("BitBtn5"), QString());
    BitBtn6 = AddToolButton(Panel20, buttons, QStringLiteral("BitBtn6"), QString());
    // The stretch takes the spare height, so the buttons stay together at the top of the panel.
    buttons->addStretch();
    auto *middle = new QHBoxLayout;
    // Only the grid has a stretch factor, so extra width goes to the lines and the button column
    // keeps its own.
    middle->addWidget(DBGrid2, 1);
    middle->addWidget(Panel20);
    v->addLayout(middle, 1);

    Panel12 = panel(page, "Panel12");
    auto *bar = new QHBoxLayout(Panel12);
    // The assignments joined by commas run from left to right, the same as separate statements;
    // each group is a caption, its value and the unit.
    Label53 = label(Panel12, "Label53", ""), Label55 = label(Panel12, "Label55", "0");
    Label56 = label(Panel12, "Label56", "");
    Label31 = label(Panel12, "Label31", ""), Edit8 = box(Panel12, "Edit8"), Label44 = label(Panel12, "Label44", "");
    Label60 = label(Panel12, "Label60", ""), Label16 = label(Panel12, "Label16", "0");
    Label62 = label(Panel12, "Label62", "");
    Label32 = label(Panel12, "Label32", ""), Edit16 = box(Panel12, "Edit16"), Label19 = label(Panel12, "Label19", "");
    Label11 = label(Panel12, "Label11", ""), Label50 = label(Panel12, "Label50", "0");
    Label9 = label(Panel12, "Label9", "");
    // The place in the bar follows this list and not the order of creation. Label60, Label16 and
    // Label62 stand together because showTotals hides them as a group when the mode has no VAT.
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label53, Label55, Label56, Label31, Edit8, Label44, Label60, Label16, Label62,
                                          Label32, Edit16, Label19, Label11, Label50, Label9})
        bar->addWidget(w);
    v->addWidget(Panel12);

    Panel21 = panel(page, "Panel21");
    auto *big = new QHBoxLayout(Panel21);
    // Despite its name Panel3 is a label: it carries the bill's total in large figures.
    Panel3 = label(Panel21, "Panel3", "");
    Panel3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = Panel3->font();
    f.setPointSize(24);
    Panel3->setFont(f);
    // A label does not paint its background by itself; this makes it fill with its palette's
    // window colour.
    Panel3->setAutoFillBackground(true);
    Label_say = label(Panel21, "Label_say", "");
    Label_say->setAutoFillBackground(true);
    big->addWidget(Label_say, 1);
    big->addWidget(Panel3);
    v->addWidget(Panel21);

    Panel8 = panel(page, "Panel8");
    // ApplyLanguageCaptions calls the supervisor panel without a check, so it must have been built
    // before the captions are set.
    buildSupervisorPanel(page);
    Panel19 = panel(page, "Panel19");
    auto *saved = new QHBoxLayout(Panel19);
    // Label_saved is in none of the caption tables, so the notice keeps this text in all three
    // languages.
    saved->addWidget(label(Panel19, "Label_saved", "บันทึกเสร็จแล้ว"));
    // The line entry, the supervisor's log-in and the saved notice open over the document page.
    backoffice::CoverPage(Panel8, page);
    backoffice::PlaceOnPage(Panel19, page, QPoint(4, 4));
    // Both start hidden, because a shown Panel8 would cover the lines and the header from the
    // start.
    for (QFrame *f2 : {Panel8, Panel19})
        f2->hide();
}

void Tmobile::buildFindPage() {
    Label26 = buildPartyFindPage("Label26");
}

// Needs the whole window built first, since it uses the line table, the supervisor panel, the
// product list and the terms box directly. With an unknown language it changes nothing at all, not
// even the terms.
void Tmobile::ApplyLanguageCaptions() {
    const ScreenLanguage language = cglobal::Language;
    if (language == ScreenLanguage::Unknown)
        return;
    for (const Caption &c : kCaptions) {
        const char *text = pick(c, language);
        // Buttons are tried before labels, through all levels of the window. A name that matches
        // neither is passed over silently, so a misspelt entry shows up only as a missing caption.
        if (auto *b = findChild<QPushButton *>(QLatin1String(c.component)))
            b->setText(QString::fromUtf8(text));
        else if (auto *l = findChild<QLabel *>(QLatin1String(c.component)))
            l->setText(QString::fromUtf8(text));
    }
    QStringList titles;
    for (const Caption &c : kLineTitles)
        titles << QString::fromUtf8(pick(c, language));
    // Titles are set by position, so their order in kLineTitles must be that of the cells in
    // showLines.
    Table4->setHorizontalHeaderLabels(titles);
    supervisor->applyLanguage();
    // The line entry and the lists it opens have English captions; the Lao screen keeps the Thai ones.
    if (language == ScreenLanguage::English) {
        // These texts are plain ASCII, so QLatin1String is enough here, where the Thai and Lao
        // tables need UTF-8.
        for (const auto &[component, text] : kLineEntryEnglish) {
            if (auto *b = findChild<QPushButton *>(QLatin1String(component)))
                b->setText(QLatin1String(text));
            else if (auto *l = findChild<QLabel *>(QLatin1String(component)))
                l->setText(QLatin1String(text));
        }
        products->RadioGroup1->setTitle(QStringLiteral(" Search By "));
        products->RadioGroup1->setItemTexts(
            {QStringLiteral("Product Id."), QStringLiteral("Product Name"), QStringLiteral("Group")});
        products->list_part->setHorizontalHeaderLabels({QStringLiteral("Product Id."), QStringLiteral("Product Name"),
                                                        QStringLiteral("Group"), QStringLiteral("Brand"),
                                                        QStringLiteral("Store")});
        Query_Old->setHorizontalHeaderLabels({QStringLiteral("Old Price")});
    }
    // Clearing and refilling changes the current index several times; with the signals blocked no
    // listener acts on these passing values.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(creditEntries());
    // The refill leaves the first term chosen, whatever stood in the box before.
    ComboBox1->setCurrentIndex(0);
}
