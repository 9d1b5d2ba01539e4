#include "registers/cRef_Part_Sql.h"

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "pos/engine/stockbalance.h"
#include "print/cprnlabel.h"
#include "registers/engine/scalethresholds.h"
#include "ui/commonwidgets.h"
#include "ui/windowsupport.h"

#include <QAbstractTableModel>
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
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The search list: code, name and group of every product, read in one query and shown without
// copying each value into an item of its own.
class CodeListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(const QList<QStringList> *rows, const QStringList &titles) {
        beginResetModel();
        rows_ = rows;
        titles_ = titles;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() || !rows_ ? 0 : int(rows_->size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override {
        if (!rows_ || role != Qt::DisplayRole || index.row() >= rows_->size())
            return QVariant();
        return rows_->at(index.row()).value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return titles_.value(section);
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    const QList<QStringList> *rows_ = nullptr;
    QStringList titles_;
};

namespace {

const QString PriceMask = QStringLiteral("########0.00");

bool thai() {
    return cglobal::Language != QLatin1String("1") && cglobal::Language != QLatin1String("2");
}
bool english() {
    return cglobal::Language == QLatin1String("1");
}

// The general float-to-text form of a stored number.
QString plainNumber(const QVariant &v) {
    return Money::fromVariant(v).toString();
}

void say(const QString &th, const QString &en) {
    const QString text = tri(th, en, QString());
    if (!text.isEmpty())
        prompter().info(text);
}

} // namespace

TRef_Part_Sql::TRef_Part_Sql(QWidget *parent) : FirstShowWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("Ref_Part_Sql"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" ทะเบียน สินค้า อะไหล่ และค่าบริการ"));
    setStyleSheet(QStringLiteral("TRef_Part_Sql { background: silver; }"));
    forms::Ref_Part_Sql = this;
    connection_ = std::make_unique<DbConnection>(objectName());
    controller_ = std::make_unique<RegisterController>(ProductRegister(), connection_->db());

    auto *outer = new QVBoxLayout(this);
    buildToolbar();
    tabsheet1 = new QTabWidget(this);
    tabsheet1->setObjectName(QStringLiteral("tabsheet1"));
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
    const QSize pages = tabsheet1->sizeHint();
    const QMargins m = outer->contentsMargins();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Wide enough for the toolbar in one row where the screen allows it.
    const QWidget *bar = findChild<QWidget *>(QStringLiteral("Panel1"));
    const int width = qMin(qMax(pages.width() + scrollBar, bar->sizeHint().width()) + m.left() + m.right(),
                           RoomOnScreen(this).width());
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
}

namespace {

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

void TRef_Part_Sql::buildRecordPage() {
    Spare = new QWidget(tabsheet1);
    Spare->setObjectName(QStringLiteral("Spare"));
    auto *grid = new QGridLayout(Spare);
    int row = 0;
    auto box = [&](const char *name, int maxLength = 0) {
        auto *e = new QLineEdit(Spare);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->installEventFilter(this);
        return e;
    };
    auto line = [&](const char *labelName, const QString &caption, QWidget *w, QWidget *extra = nullptr) {
        grid->addWidget(makeLabel(Spare, labelName, caption), row, 0);
        grid->addWidget(w, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };

    Image3 = makeLabel(Spare, "Image3", QString());
    Image3->setFixedSize(48, 48);
    Image3->setScaledContents(true);
    grid->addWidget(Image3, row, 3);
    Label62 = makeLabel(Spare, "Label62", QString());
    grid->addWidget(Label62, row, 2);
    // The counter and the picture have a row of their own, above the code and its length hint.
    ++row;

    DBEdit6 = box("DBEdit6", 13);
    line("Label1", QStringLiteral("รหัสสินค้า"), DBEdit6, makeLabel(Spare, "Label2", QStringLiteral("( ไม่เกิน 13 หลัก )")));
    DBEdit7 = box("DBEdit7", 50);
    line("Label3", QStringLiteral("ชื่อสินค้า"), DBEdit7);
    DBEdit2 = box("DBEdit2", 10);
    line("Label4", QStringLiteral("หน่วยนับ"), DBEdit2);
    DBEdit14 = box("DBEdit14", 5);
    line("Label6", QStringLiteral("กลุ่มสินค้า"), DBEdit14);
    DBEdit1 = box("DBEdit1", 5);
    line("Label8", QStringLiteral("อัตราภาษี %"), DBEdit1);
    Edit1 = box("Edit1", 1);
    ComboBox3 = new QComboBox(Spare);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems({QStringLiteral("0 = ไม่นับ Stock"), QStringLiteral("1 =  นับ Stock")});
    ComboBox3->setStyleSheet(QStringLiteral("color: red;"));
    line("Label9", QStringLiteral("การตัด STOCK"), Edit1, ComboBox3);
    Edit2 = box("Edit2", 40);
    line("Label11", QStringLiteral("ยี่ห้อ"), Edit2);
    Edit3 = box("Edit3", 100);
    line("Label12", QStringLiteral("รุ่น"), Edit3);
    Edit6 = box("Edit6", 100);
    line("Label13", QStringLiteral("ที่จัดเก็บ"), Edit6);
    Memo1 = new QPlainTextEdit(Spare);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedHeight(48);
    Memo1->installEventFilter(this);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // The column takes 100 characters.
        if (Memo1->toPlainText().size() > 100) {
            QSignalBlocker block(Memo1);
            Memo1->setPlainText(Memo1->toPlainText().left(100));
            Memo1->moveCursor(QTextCursor::End);
        }
    });
    line("Label14", QStringLiteral("ใช้งานกับ"), Memo1);

    Label27 = makeLabel(Spare, "Label27", QStringLiteral("ราคาซื้อ(สุดท้าย)"));
    DBEdit11 = box("DBEdit11");
    grid->addWidget(Label27, row, 0);
    grid->addWidget(DBEdit11, row++, 1);

    Edit4 = box("Edit4", 1);
    ComboBox4 = new QComboBox(Spare);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    ComboBox4->addItems({QStringLiteral("0 = ราคาตามจำนวน"), QStringLiteral("1 = ราคาตามเกรดลูกค้า")});
    ComboBox4->setStyleSheet(QStringLiteral("color: red;"));
    line("Label70", QStringLiteral("ราคาสินค้าขึ้นอยู่กับ"), Edit4, ComboBox4);

    auto *prices = new QGridLayout;
    const char *priceNames[] = {"DBEdit4", "DBEdit9", "DBEdit10", "DBEdit12", "DBEdit13"};
    const char *levelNames[] = {"Label15", "Label16", "Label17", "Label18", "Label19"};
    QLineEdit **priceBoxes[] = {&DBEdit4, &DBEdit9, &DBEdit10, &DBEdit12, &DBEdit13};
    QLabel **levels[] = {&Label15, &Label16, &Label17, &Label18, &Label19};
    for (int i = 0; i < 5; ++i) {
        *levels[i] = makeLabel(Spare, levelNames[i], QString());
        *priceBoxes[i] = box(priceNames[i]);
        prices->addWidget(*levels[i], 0, i);
        prices->addWidget(*priceBoxes[i], 1, i);
    }
    grid->addWidget(makeLabel(Spare, "Label20", QStringLiteral("ราคาขาย")), row, 0);
    grid->addLayout(prices, row++, 1, 1, 3);

    DBEdit5 = box("DBEdit5");
    Label72 = makeLabel(Spare, "Label72", QString());
    line("Label71", QStringLiteral("จำนวนที่นำเข้า (คีย์สด)"), DBEdit5, Label72);
    DBEdit3 = box("DBEdit3");
    Label5 = makeLabel(Spare, "Label5", QString());
    line("Label21", QStringLiteral("จำนวนต่ำสุด"), DBEdit3, Label5);

    grid->addWidget(makeLabel(Spare, "Label29", QStringLiteral("ค่าปริยายที่เลือกใช้ในการขาย")), row++, 0, 1, 2);
    ComboBox1 = new QComboBox(Spare);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->lineEdit()->setMaxLength(20);
    Label56 = makeLabel(Spare, "Label56", QStringLiteral("Lot หรือ S/N "));
    line("Label30", QStringLiteral("Lot Default"), ComboBox1, Label56);

    grid->addWidget(makeLabel(Spare, "Label55", QStringLiteral("จำนวนคงเหลือ")), row++, 0);
    Label7 = box("Label7");
    Label7->setReadOnly(true);
    line("Label33", QStringLiteral("รวมทั้งหมดทุก LOT"), Label7);
    Label32 = box("Label32");
    Label32->setReadOnly(true);
    Label34 = makeLabel(Spare, "Label34", QStringLiteral("Lot No. - S/N :"));
    grid->addWidget(Label34, row, 0);
    grid->addWidget(Label32, row++, 1);

    grid->addWidget(makeLabel(Spare, "Label61", QStringLiteral("วิธีใช้งาน")), row, 0);
    Label63 = makeLabel(Spare, "Label63", QString());
    grid->addWidget(Label63, row++, 1, 1, 3);
    grid->addWidget(makeLabel(Spare, "Label68", QStringLiteral("ระดับ 1")), row, 0);
    Label64 = makeLabel(Spare, "Label64", QString());
    grid->addWidget(Label64, row++, 1, 1, 3);
    grid->addWidget(makeLabel(Spare, "Label66", QStringLiteral("ระดับ 2")), row, 0);
    Label65 = makeLabel(Spare, "Label65", QString());
    grid->addWidget(Label65, row++, 1, 1, 3);
    grid->addWidget(makeLabel(Spare, "Label69", QStringLiteral("ระดับ 3")), row, 0);
    Label67 = makeLabel(Spare, "Label67", QString());
    grid->addWidget(Label67, row++, 1, 1, 3);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, Spare);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("พิมพ์บาร์โค๊ด"));
    Button13 = button("Button13", QStringLiteral("เพิ่ม / แก้ไขรูปสินค้า"));
    Button2 = button("Button2", QStringLiteral("พิมพ์บาร์โค๊ด อื่น ๆ"));
    Button9 = button("Button9", QStringLiteral("พิมพ์ฉลากสินค้า (A12)"));
    Button6 = button("Button6", QStringLiteral("การขายแบบคละชิ้น /  ขายแบบมีโปรโมชั่น"));
    Button6->hide();
    grid->addLayout(buttons, row++, 0, 1, 4);

    DBComboBox3 = new QComboBox(Spare);
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->setEditable(true);
    DBComboBox3->hide();
    DBEdit21 = new QLineEdit(Spare);
    DBEdit21->setObjectName(QStringLiteral("DBEdit21"));
    DBEdit21->hide();
    grid->setRowStretch(row, 1);
    tabsheet1->addTab(Spare, QStringLiteral("สินค้า / การขายแบบมีจำนวน"));

    connect(DBEdit2, &QLineEdit::textChanged, this, [this](const QString &unit) {
        for (QLabel *l : {Label5, Label72, Label51, Label52, Label53})
            if (l)
                l->setText(unit);
    });
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox3, &QComboBox::activated, this, &TRef_Part_Sql::ComboBox3Pick);
    connect(ComboBox4, &QComboBox::activated, this, &TRef_Part_Sql::ComboBox4Pick);
    connect(Button6, &QPushButton::clicked, this, &TRef_Part_Sql::Button6Click);
}

void TRef_Part_Sql::buildSearchPage() {
    Tab_find = new QWidget(tabsheet1);
    Tab_find->setObjectName(QStringLiteral("Tab_find"));
    auto *page = new QVBoxLayout(Tab_find);
    auto *top = new QHBoxLayout;
    Label10 = makeLabel(Tab_find, "Label10", QStringLiteral("ค้นหา"));
    Edit5 = new QLineEdit(Tab_find);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setMaxLength(40);
    Edit5->installEventFilter(this);
    top->addWidget(Label10);
    top->addWidget(Edit5);
    page->addLayout(top);
    RadioGroup1 = new QGroupBox(Tab_find);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *orders = new QHBoxLayout(RadioGroup1);
    auto *group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("RadioGroup1Buttons"));
    const char *items[] = {"รหัส", "ชื่อ", "กลุ่ม"};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(items[i]), RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        orders->addWidget(r);
        group->addButton(r, i);
    }
    page->addWidget(RadioGroup1);
    DBGrid4 = new QTableView(Tab_find);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    SetUpRowList(DBGrid4);
    // Rows of one height let the view place 50,000 rows without measuring each.
    DBGrid4->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid4->verticalHeader()->hide();
    DBGrid4->installEventFilter(this);
    listModel_ = new CodeListModel(this);
    DBGrid4->setModel(listModel_);
    page->addWidget(DBGrid4);
    Button12 = new QPushButton(QStringLiteral("กลับ"), Tab_find);
    Button12->setObjectName(QStringLiteral("Button12"));
    page->addWidget(Button12);
    tabsheet1->addTab(Tab_find, QStringLiteral("Tab_find"));

    connect(group, &QButtonGroup::idClicked, this, &TRef_Part_Sql::RadioGroup1Click);
    connect(Button12, &QPushButton::clicked, this, &TRef_Part_Sql::Button12Click);
    connect(Edit5, &QLineEdit::textChanged, this, [this](const QString &text) {
        const int row = FindPrefix(list_, searchOrder_, text);
        if (row >= 0)
            DBGrid4->selectRow(row);
    });
}

void TRef_Part_Sql::buildHowPage() {
    tab_how = new QWidget(tabsheet1);
    tab_how->setObjectName(QStringLiteral("tab_how"));
    auto *page = new QVBoxLayout(tab_how);
    Label60 = makeLabel(tab_how, "Label60", QString());
    page->addWidget(Label60);
    DBGrid1 = new QTableView(tab_how);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(new QStandardItemModel(this));
    SetUpRowList(DBGrid1);
    page->addWidget(DBGrid1);
    Button11 = new QPushButton(QStringLiteral("กลับหน้ารายละเอียดสินค้า"), tab_how);
    Button11->setObjectName(QStringLiteral("Button11"));
    page->addWidget(Button11);
    tabsheet1->addTab(tab_how, QStringLiteral("tab_how"));
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) { HowGridClick(i.row()); });
    connect(Button11, &QPushButton::clicked, this, [this] { tabsheet1->setCurrentWidget(Spare); });
}

void TRef_Part_Sql::buildMixPage() {
    tab_mix = new QWidget(tabsheet1);
    tab_mix->setObjectName(QStringLiteral("tab_mix"));
    auto *grid = new QGridLayout(tab_mix);
    grid->addWidget(makeLabel(tab_mix, "Label35", QStringLiteral("การขายแบบคละชิ้น /  ขายแบบมีโปรโมชั่น")), 0, 0, 1, 3);
    Label54 = makeLabel(tab_mix, "Label54", QString());
    grid->addWidget(Label54, 1, 0, 1, 3);
    grid->addWidget(makeLabel(tab_mix, "Label36", QStringLiteral("รหัสกลุ่มสินค้าที่ขายแบบคละชิ้น")), 2, 0);
    ComboBox2 = new QComboBox(tab_mix);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(true);
    ComboBox2->lineEdit()->setMaxLength(3);
    ComboBox2->installEventFilter(this);
    ComboBox2->lineEdit()->installEventFilter(this);
    grid->addWidget(ComboBox2, 2, 1);
    QLabel **steps[] = {&Label38, &Label39, &Label40};
    QLabel **units[] = {&Label51, &Label52, &Label53};
    QLineEdit **boxes[] = {&Edit21, &Edit22, &Edit23};
    for (int i = 0; i < 3; ++i) {
        *steps[i] = makeLabel(tab_mix, QStringLiteral("Label%1").arg(38 + i).toLatin1().constData(),
                              QStringLiteral("จำนวนขายคละ"));
        *units[i] = makeLabel(tab_mix, QStringLiteral("Label%1").arg(51 + i).toLatin1().constData(), QString());
        auto *e = new QLineEdit(tab_mix);
        e->setObjectName(QStringLiteral("Edit%1").arg(21 + i));
        e->installEventFilter(this);
        *boxes[i] = e;
        grid->addWidget(*steps[i], 3 + i, 0);
        grid->addWidget(*units[i], 3 + i, 1);
        grid->addWidget(makeLabel(tab_mix, "Label37", QStringLiteral("ราคา")), 3 + i, 2);
        grid->addWidget(e, 3 + i, 3);
    }
    Button7 = new QPushButton(QStringLiteral("กลับหน้ารายละเอียดสินค้า"), tab_mix);
    Button7->setObjectName(QStringLiteral("Button7"));
    grid->addWidget(Button7, 6, 0);
    grid->setRowStretch(7, 1);
    tabsheet1->addTab(tab_mix, QStringLiteral("tab_mix"));
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Chosen(); });
    connect(Button7, &QPushButton::clicked, this, [this] { tabsheet1->setCurrentWidget(Spare); });
}

// ---- Set-up --------------------------------------------------------------------------------------

void TRef_Part_Sql::FormActivate() {
    WarnIfNotOpen(*connection_);
    EnterBrowseState();
    LockEditFields();
    ShowHelpPicture(Image3);
    tabsheet1->setCurrentWidget(Spare);
    ApplyLanguageCaptions();
    setWindowTitle(tri(QStringLiteral(" ทะเบียน สินค้า อะไหล่ และค่าบริการ"), QStringLiteral(" Reference Product"),
                       QStringLiteral(" ອ້າງອິງ ສິນຄ້າ ")));
    ComboBox1->setEnabled(false);
    {
        const QSignalBlocker block(ComboBox2);
        ComboBox2->clear();
        ComboBox2->addItems(MixGroupCodes(connection_->db()));
        if (ComboBox2->count() > 0)
            ComboBox2->setCurrentIndex(0);
    }
    // The thresholds are read before the first row is shown, so that every save copies the
    // table's quantities whatever the product's price type.
    ShowScaleLabels();
    OpenProductTable();
}

void TRef_Part_Sql::ApplyLanguageCaptions() {
    auto set = [this](const char *name, const QString &text) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(name)))
            l->setText(text);
        else if (auto *b = findChild<QPushButton *>(QString::fromLatin1(name)))
            b->setText(text);
    };
    if (english() || cglobal::Language == QLatin1String("2")) {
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
    if (cglobal::Language == QLatin1String("2")) {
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
    Label5->setText(DBEdit2->text());
}

// ---- Showing a record -------------------------------------------------------------------------

void TRef_Part_Sql::OpenProductTable() {
    controller_->reload();
    recordTotal_ = controller_->rowCount();
    ShowProductRecord();
}

void TRef_Part_Sql::ShowProductRecord() {
    filling_ = true;
    const RegisterController &c = *controller_;
    const QString code = c.text(QStringLiteral("pro_no"));
    {
        const QSignalBlocker block(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItems(ProductLots(connection_->db(), code));
    }
    chosenHowNo_ = c.text(QStringLiteral("how_no"));
    const std::pair<QLineEdit *, const char *> texts[] = {
        {DBEdit6, "pro_no"},    {DBEdit7, "pro_name"}, {DBEdit2, "pro_unit"}, {DBEdit14, "pro_group"},
        {DBEdit1, "tax_rate"},  {Edit1, "cut_stock"},  {Edit4, "type_price"}, {Edit2, "pro_brand"},
        {Edit3, "pro_type"},    {Edit6, "inven_no"},   {DBEdit21, "f_vat"},   {DBEdit5, "pro_total"},
        {DBEdit3, "pro_rorder"}};
    for (const auto &[box, column] : texts) {
        const QString value = c.text(QString::fromLatin1(column));
        // A stored value longer than the box takes when typed is shown whole, so a save keeps it.
        const RegisterField *f = ProductRegister().fieldOfBox(box->objectName());
        const int limit = f && f->maxLength > 0 ? f->maxLength : 32767;
        box->setMaxLength(qMax(limit, int(value.size())));
        box->setText(value);
    }
    Memo1->setPlainText(c.text(QStringLiteral("pro_search")));
    DBComboBox3->setCurrentText(c.text(QStringLiteral("warn_term")));
    const QString lot = c.text(QStringLiteral("lot_default"));
    {
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentText(lot);
    }
    ComboBox2->setCurrentText(c.text(QStringLiteral("pro_mix")));
    showPricesAndBalances(code, lot);
    recordPosition_ = c.currentRow() + 1;
    showCounter();
    ShowHowToTexts(chosenHowNo_);
    ShowProductPicture(code, QStringLiteral("Not Found ..."));
    filling_ = false;
}

void TRef_Part_Sql::showPricesAndBalances(const QString &code, const QString &lot) {
    const RegisterController &c = *controller_;
    const QSqlDatabase db = connection_->db();
    if (!lot.isEmpty()) {
        Label56->setText(thai() ? QStringLiteral("Lot No. หรือ S/N  :  ") + lot
                                : QStringLiteral("Lot No. or S/N  :  ") + lot);
        Label27->setText(thai() ? QStringLiteral("ราคาซื้อ(สุดท้าย)") : QStringLiteral("Purchase Price"));
        DBEdit11->setText(FormatMask(LotPurchasePrice(db, code, lot), PriceMask));
    } else {
        Label56->setText(tri(QStringLiteral("ไม่กำหนด Lot No. หรือ S/N "), QStringLiteral("Not defined Lot No. or S/N "),
                             QStringLiteral("ບໍ່ກຳຫນົດ Lot No. or S/N ")));
        Label27->setText(
            tri(QStringLiteral("ราคาซื้อ(สุดท้าย)"), QStringLiteral("Purchase Price"), QStringLiteral("ລາຄາຊື້")));
        Money price = LastPurchasePriceNoLot(db, code);
        if (c.text(QStringLiteral("cut_stock")) == QLatin1String("0"))
            price = Money::fromVariant(c.value(QStringLiteral("pro_bprice")));
        DBEdit11->setText(FormatMask(price, PriceMask));
    }
    LoadLotSalePrices(code, lot.trimmed(), false);

    Label34->setText(QStringLiteral("Lot No. - S/N :") + lot);
    const Money keyedIn = Money::fromVariant(c.value(QStringLiteral("pro_total")));
    const std::optional<Money> all = ProductStockBalance(db, code);
    const std::optional<Money> ofLot = RegisterLotBalance(db, code, lot);
    Label7->setText(all ? (*all + keyedIn).toString() : QString());
    Label32->setText(ofLot ? (*ofLot + keyedIn).toString() : QString());

    showStockFlag(c.text(QStringLiteral("cut_stock")));
    showPriceType(c.text(QStringLiteral("type_price")));
    if (ComboBox4->currentIndex() == 1)
        ShowGradeLabels();
    else
        ShowScaleLabels();
    showMixGroup();
}

void TRef_Part_Sql::LoadLotSalePrices(const QString &code, const QString &lot, bool keepWhenNoReceipt) {
    const QList<QLineEdit *> boxes = priceBoxes();
    if (!lot.isEmpty()) {
        if (const auto prices = LotSalePrices(connection_->db(), code, lot)) {
            for (int i = 0; i < 5; ++i)
                boxes.at(i)->setText((*prices)[std::size_t(i)].toString());
            return;
        }
        // A lot without a receipt line has no prices of its own. Showing zeros here would make the
        // next save wipe the product's five prices (or the ones just typed), so they stay.
        if (keepWhenNoReceipt)
            return;
    }
    const char *columns[] = {"pro_sprice", "pro_sp2", "pro_sp3", "pro_sp4", "pro_sp5"};
    for (int i = 0; i < 5; ++i)
        boxes.at(i)->setText(
            FormatMask(Money::fromVariant(controller_->value(QString::fromLatin1(columns[i]))), PriceMask));
}

void TRef_Part_Sql::showStockFlag(const QString &flag) {
    Edit1->setText(flag);
    // A flag other than "0" or "1" leaves the list as it was.
    if (flag == QLatin1String("0") || flag == QLatin1String("1"))
        ComboBox3->setCurrentIndex(flag.toInt());
    DBEdit5->setEnabled(flag == QLatin1String("0"));
}

void TRef_Part_Sql::showPriceType(const QString &type) {
    Edit4->setText(type);
    if (type == QLatin1String("0") || type == QLatin1String("1"))
        ComboBox4->setCurrentIndex(type.toInt());
}

void TRef_Part_Sql::ShowScaleLabels() {
    const std::optional<ScaleRow> row = ReadScaleRow(connection_->db());
    for (int i = 0; i < 5; ++i) {
        levelLabels().at(i)->setText(QStringLiteral("x ") + (row ? row->texts[std::size_t(i)] : QString()));
        scaleThresholds_[std::size_t(i)] = row ? row->values[std::size_t(i)] : Money();
    }
}

void TRef_Part_Sql::ShowGradeLabels() {
    const char *grades[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        levelLabels().at(i)->setText(QString::fromLatin1(grades[i]));
}

void TRef_Part_Sql::showMixGroup() {
    mixSteps_ = LoadMixGroup(connection_->db(), controller_->text(QStringLiteral("pro_mix")));
    const QList<QLabel *> steps = {Label38, Label39, Label40};
    for (int i = 0; i < 3; ++i) {
        const QString qty = mixSteps_.qty[std::size_t(i)].toString();
        if (thai())
            steps.at(i)->setText(QStringLiteral("จำนวน >= ") + qty);
        else if (english())
            steps.at(i)->setText(QStringLiteral("Qty >= ") + qty);
    }
    const char *columns[] = {"price1_mix", "price2_mix", "price3_mix"};
    const QList<QLineEdit *> prices = {Edit21, Edit22, Edit23};
    for (int i = 0; i < 3; ++i)
        prices.at(i)->setText(FormatMask(Money::fromVariant(controller_->value(QString::fromLatin1(columns[i]))),
                                         QStringLiteral("##########0.00")));
    const QString code = controller_->text(QStringLiteral("pro_no"));
    const QString name = controller_->text(QStringLiteral("pro_name"));
    if (thai())
        Label54->setText(QStringLiteral("รหัสสินค้า  ") + code + QStringLiteral("   ชื่อสินค้า ") + name);
    else if (english())
        Label54->setText(QStringLiteral("Product No.  ") + code + QStringLiteral("   Product Name ") + name);
}

void TRef_Part_Sql::ShowHowToTexts(const QString &howNo) {
    const std::optional<HowText> how = ReadHowText(connection_->db(), howNo);
    Label63->setText(how ? how->summary() : QString());
    Label64->setText(how ? how->howTo1 : QString());
    Label65->setText(how ? how->howTo2 : QString());
    Label67->setText(how ? how->howTo3 : QString());
}

void TRef_Part_Sql::showCounter() {
    Label62->setText(QStringLiteral("  NO. :") + QString::number(recordPosition_) + QStringLiteral("/") +
                     QString::number(recordTotal_));
}

// ---- States ------------------------------------------------------------------------------------

void TRef_Part_Sql::setToolbarEditing(bool editing) {
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton1), static_cast<QWidget *>(SpeedButton7),
                       static_cast<QWidget *>(SpeedButton3), static_cast<QWidget *>(SpeedButton4),
                       static_cast<QWidget *>(SpeedButton2), static_cast<QWidget *>(SpeedButton5),
                       static_cast<QWidget *>(SpeedButton11), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button9), DBNavigator1})
        w->setEnabled(!editing);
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
    keptRow_ = controller_->currentRow();
    EnterEditState();
    controller_->startAdd();
    chosenHowNo_.clear();
    filling_ = true;
    Edit1->setText(QStringLiteral("0"));
    ComboBox3->setCurrentIndex(0);
    Edit4->setText(QStringLiteral("0"));
    ComboBox4->setCurrentIndex(0);
    UnlockEditFields();
    for (QLineEdit *e : {DBEdit6, DBEdit7, DBEdit2, DBEdit14})
        e->clear();
    DBEdit7->setMaxLength(50);
    DBEdit2->setMaxLength(10);
    DBEdit14->setMaxLength(5);
    DBEdit1->setText(QStringLiteral("7"));
    for (QLineEdit *e : {DBEdit11, DBEdit4, DBEdit9, DBEdit10, DBEdit12, DBEdit13, DBEdit3})
        e->setText(QStringLiteral("0"));
    for (QLineEdit *e : {Edit2, Edit3, Edit21, Edit22, Edit23, Label7, Label32})
        e->clear();
    Memo1->clear();
    for (QLabel *l : {Label63, Label64, Label65, Label67})
        l->clear();
    DBEdit5->setEnabled(true);
    filling_ = false;
    DBEdit6->setFocus();
}

void TRef_Part_Sql::SpeedButton7Click() {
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
    keptRow_ = controller_->currentRow();
    controller_->startEdit();
    ShowProductRecord();
    EnterEditState();
    UnlockEditFields();
}

void TRef_Part_Sql::Button8Click() {
    if (!editing())
        return;
    const QString code = DBEdit6->text().trimmed();
    const bool adding = controller_->mode() == RegisterMode::Add;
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
            if (!Spare->isAncestorOf(e))
                tabsheet1->setCurrentWidget(tab_mix);
            e->setFocus();
            return;
        }
    }

    QHash<QString, QString> values;
    for (const RegisterField &f : ProductRegister().fields)
        if (!f.box.isEmpty())
            if (auto *e = findChild<QLineEdit *>(f.box))
                values.insert(f.column, e->text());
    values.insert(QStringLiteral("pro_no"), code);
    values.insert(QStringLiteral("pro_mix"), ComboBox2->currentText());
    values.insert(QStringLiteral("how_no"), chosenHowNo_);
    values.insert(QStringLiteral("pro_function"), QStringLiteral(""));
    values.insert(QStringLiteral("pro_search"), Memo1->toPlainText().trimmed());
    values.insert(QStringLiteral("warn_term"), DBComboBox3->currentText());
    values.insert(QStringLiteral("lot_default"), ComboBox1->currentText());
    for (int i = 0; i < 5; ++i)
        values.insert(QStringLiteral("scale%1").arg(i + 1), scaleThresholds_[std::size_t(i)].toString());

    switch (controller_->save(values)) {
    case RegisterController::SaveResult::Saved:
        break;
    case RegisterController::SaveResult::DuplicateCode:
        say(QStringLiteral("รหัสข้อมูลซ้ำ ..."), QStringLiteral("Duplicate data ..."));
        DBEdit6->setFocus();
        return;
    case RegisterController::SaveResult::EmptyCode:
        say(QStringLiteral("ข้อมูลไม่ครบ ...."), QStringLiteral("Data not complete ...."));
        DBEdit6->setFocus();
        return;
    case RegisterController::SaveResult::NotEditing:
        return;
    case RegisterController::SaveResult::TooLong:
        prompter().warning(controller_->refusalMessage());
        return;
    case RegisterController::SaveResult::ProtectedCode:
    case RegisterController::SaveResult::NotANumber:
    case RegisterController::SaveResult::Failed:
        // Nothing was written; the typed boxes and the state stay for another try or Cancel.
        say(QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "), QStringLiteral("Cannot save data... "));
        return;
    }
    LockEditFields();
    recordTotal_ = controller_->rowCount();
    EnterBrowseState();
    ShowProductRecord();
}

void TRef_Part_Sql::SpeedButton6Click() {
    controller_->cancel();
    EnterBrowseState();
    LockEditFields();
    controller_->setCurrentRow(keptRow_);
    ShowProductRecord();
}

void TRef_Part_Sql::SpeedButton4Click() {
    if (editing() || controller_->rowCount() == 0)
        return;
    // The Lao screen has no question of its own; it asks in English rather than delete unasked.
    if (!prompter().question(DeleteQuestion()))
        return;
    tabsheet1->setCurrentWidget(Spare);
    if (controller_->remove(controller_->currentCode()) == RegisterController::DeleteResult::Failed)
        prompter().warning(controller_->lastError());
    OpenProductTable();
}

void TRef_Part_Sql::SpeedButton11Click() {
    setCursor(Qt::WaitCursor);
    OpenProductTable();
    unsetCursor();
}

// ---- Search page -------------------------------------------------------------------------------

void TRef_Part_Sql::SpeedButton5Click() {
    DBNavigator1->setEnabled(true);
    SpeedButton11->setEnabled(true);
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton7})
        b->setEnabled(false);
    tabsheet1->setCurrentWidget(Tab_find);
    findChild<QRadioButton *>(QStringLiteral("RadioGroup1_0"))->setChecked(true);
    RadioGroup1Click(0);
}

void TRef_Part_Sql::RadioGroup1Click(int order) {
    searchOrder_ = order;
    list_ = controller_->searchList(order);
    QStringList titles;
    for (int i = 0; i < 3; ++i)
        titles << findChild<QRadioButton *>(QStringLiteral("RadioGroup1_%1").arg(i))->text();
    listModel_->setRows(&list_, titles);
    FitListColumns(DBGrid4, 1);
    if (!list_.isEmpty())
        DBGrid4->selectRow(0);
    Edit5->clear();
    Edit5->setFocus();
}

void TRef_Part_Sql::Button12Click() {
    tabsheet1->setCurrentWidget(Spare);
    SpeedButton11->setEnabled(false);
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton7})
        b->setEnabled(true);
    const int row = DBGrid4->currentIndex().row();
    if (row >= 0 && row < list_.size())
        controller_->locate(list_.at(row).value(0));
    ShowProductRecord();
}

// ---- Label-text and mixed-sale pages ----------------------------------------------------------

void TRef_Part_Sql::SpeedButton8Click() {
    const QString text = DBEdit6->text();
    if (thai())
        Label60->setText(QStringLiteral("รหัสสินค้า  ") + text + QStringLiteral("   ชื่อสินค้า ") + DBEdit7->text());
    else if (english())
        Label60->setText(QStringLiteral("Product No.  ") + text + QStringLiteral("   Product Name ") + DBEdit7->text());
    howRows_ = AllHowTexts(connection_->db());
    auto *model = static_cast<QStandardItemModel *>(DBGrid1->model());
    model->clear();
    model->setHorizontalHeaderLabels(
        english() ? QStringList{QStringLiteral("How No."), QStringLiteral("How Type"), QStringLiteral("How To Level 1"),
                                QStringLiteral("How To Level 2"), QStringLiteral("How To Level 3"),
                                QStringLiteral("Timming to use")}
                  : QStringList{QStringLiteral("รหัสใช้งาน"), QStringLiteral("ประเภทการใช้งาน"),
                                QStringLiteral("วิธีใช้งาน (ระดับ 1)"), QStringLiteral("วิธีใช้งาน (ระดับ 2)"),
                                QStringLiteral("วิธีใช้งาน (ระดับ 3)"), QStringLiteral("ความถี่ในการใช้งาน")});
    for (const HowText &h : std::as_const(howRows_)) {
        QList<QStandardItem *> items;
        for (const QString &v : {h.howNo, h.howType, h.howTo1, h.howTo2, h.howTo3, h.howTo4})
            items << new QStandardItem(v);
        model->appendRow(items);
    }
    tabsheet1->setCurrentWidget(tab_how);
}

void TRef_Part_Sql::HowGridClick(int row) {
    if (!editing() || row < 0 || row >= howRows_.size())
        return;
    const HowText &h = howRows_.at(row);
    chosenHowNo_ = h.howNo;
    Label63->setText(h.summary());
    Label64->setText(h.howTo1);
    Label65->setText(h.howTo2);
    Label67->setText(h.howTo3);
}

void TRef_Part_Sql::Button6Click() {
    tabsheet1->setCurrentWidget(tab_mix);
}

void TRef_Part_Sql::ComboBox2Chosen() {
    mixSteps_ = LoadMixGroup(connection_->db(), ComboBox2->currentText());
    const QList<QLabel *> steps = {Label38, Label39, Label40};
    const QList<QLineEdit *> prices = {Edit21, Edit22, Edit23};
    for (int i = 0; i < 3; ++i) {
        steps.at(i)->setText(QStringLiteral("จำนวน >= ") + mixSteps_.qty[std::size_t(i)].toString());
        prices.at(i)->setText(mixSteps_.price[std::size_t(i)].toString());
    }
    Edit21->setFocus();
}

// ---- Lots, stock flag, price type --------------------------------------------------------------

void TRef_Part_Sql::ComboBox1Change() {
    if (filling_ || !editing())
        return;
    const QString lot = ComboBox1->currentText();
    const QSqlDatabase db = connection_->db();
    const QString shownCode = controller_->text(QStringLiteral("pro_no"));
    Label27->setText(thai() ? QStringLiteral("ราคาซื้อ") : QStringLiteral("Purchase price"));
    if (!lot.isEmpty()) {
        Label56->setText(thai() ? QStringLiteral("Lot No. หรือ S/N  :  ") + lot
                                : QStringLiteral("Lot No. or S/N  :  ") + lot);
        DBEdit11->setText(FormatMask(LotPurchasePrice(db, DBEdit6->text(), lot), PriceMask));
        LoadLotSalePrices(shownCode, lot, true);
        return;
    }
    Label56->setText(thai() ? QStringLiteral("ไม่กำหนด Lot No. หรือ S/N ")
                            : QStringLiteral("Not defind Lot No. or S/N "));
    DBEdit11->setText(FormatMask(AveragePurchaseCost(db, DBEdit6->text()), PriceMask));
    // A new product has no row of its own to restore prices from: what was typed stays.
    if (controller_->mode() == RegisterMode::Edit)
        LoadLotSalePrices(shownCode, QString(), false);
}

void TRef_Part_Sql::ComboBox3Pick(int index) {
    if (!editing()) {
        const QString flag = Edit1->text();
        if (flag == QLatin1String("0") || flag == QLatin1String("1"))
            ComboBox3->setCurrentIndex(flag.toInt());
        return;
    }
    Edit1->setText(QString::number(index));
    setPriceBoxesEditable(index == 0);
    DBEdit5->setEnabled(index == 0);
    if (index == 1)
        prompter().info(QStringLiteral("เลือกตัดสต๊อก ไม่สามารถใส่จำนวน และราคาในหน้านี้ได้ \n"
                                       "ต้องไปกำหนดที่ เมนู -> หลังร้าน -> รับสินค้าเข้า Stock "));
    else
        prompter().info(QStringLiteral("เลือกไม่ตัดสต๊อก สามารถใส่จำนวน และราคาได้ที่หน้านี้เลย"));
}

void TRef_Part_Sql::ComboBox4Pick(int index) {
    if (!editing()) {
        const QString type = Edit4->text();
        if (type == QLatin1String("0") || type == QLatin1String("1"))
            ComboBox4->setCurrentIndex(type.toInt());
        return;
    }
    Edit4->setText(QString::number(index));
    if (index == 1)
        ShowGradeLabels();
    else
        ShowScaleLabels();
}

bool TRef_Part_Sql::checkFlagBox(QLineEdit *box, QComboBox *list, QWidget *next) {
    const QString typed = box->text();
    const bool valid = typed == QLatin1String("0") || typed == QLatin1String("1");
    if (!valid)
        box->setText(QStringLiteral("1"));
    const QString flag = box->text();
    list->setCurrentIndex(flag.toInt());
    if (box == Edit1) {
        setPriceBoxesEditable(flag == QLatin1String("0"));
        DBEdit5->setEnabled(flag == QLatin1String("0"));
    } else if (flag == QLatin1String("1")) {
        ShowGradeLabels();
    } else {
        ShowScaleLabels();
    }
    if (!valid) {
        prompter().info(QStringLiteral("ข้อมูลผิดพลาด <Data Error>"));
        QTimer::singleShot(0, box, qOverload<>(&QWidget::setFocus));
        return false;
    }
    next->setFocus();
    return true;
}

// ---- Keys --------------------------------------------------------------------------------------

void TRef_Part_Sql::enterPressed(QWidget *box) {
    const std::pair<QWidget *, QWidget *> chain[] = {
        {DBEdit6, DBEdit7},   {DBEdit7, DBEdit2},   {DBEdit2, DBEdit14}, {DBEdit14, DBEdit1}, {Edit2, Edit3},
        {Edit3, Memo1},       {Memo1, DBEdit11},    {DBEdit11, DBEdit4}, {DBEdit4, DBEdit9},  {DBEdit9, DBEdit10},
        {DBEdit10, DBEdit12}, {DBEdit12, DBEdit13}, {DBEdit1, Edit1},    {Edit21, Edit22},    {Edit22, Edit23}};
    if (box == DBEdit4 && controller_->mode() == RegisterMode::Add && !DBEdit4->text().isEmpty())
        for (QLineEdit *e : {DBEdit9, DBEdit10, DBEdit12, DBEdit13})
            e->setText(DBEdit4->text());
    if (box == Edit1) {
        if (editing())
            checkFlagBox(Edit1, ComboBox3, Edit2);
        else
            Edit2->setFocus();
        return;
    }
    if (box == Edit4) {
        if (editing())
            checkFlagBox(Edit4, ComboBox4, DBEdit4);
        else
            DBEdit4->setFocus();
        return;
    }
    if (box == DBEdit13) {
        (Edit1->text() == QLatin1String("0") ? DBEdit5 : DBEdit3)->setFocus();
        return;
    }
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

bool TRef_Part_Sql::eventFilter(QObject *watched, QEvent *event) {
    // Events of the building boxes and of the closing window are not the user's.
    if (!controller_ || !activated())
        return QWidget::eventFilter(watched, event);
    if (watched == Edit5 && IsEnterKey(event)) {
        const int row = DBGrid4->currentIndex().row();
        if (row >= 0 && row < list_.size())
            Edit5->setText(list_.at(row).value(searchOrder_));
        Button12->setFocus();
        return true;
    }
    if (watched == DBGrid4 && IsEnterKey(event)) {
        const int row = DBGrid4->currentIndex().row();
        if (row >= 0 && row < list_.size())
            Edit5->setText(list_.at(row).value(searchOrder_));
        Button12Click();
        return true;
    }
    if ((watched == ComboBox2 || watched == ComboBox2->lineEdit()) && IsEnterKey(event)) {
        ComboBox2Chosen();
        return true;
    }
    if (watched == ComboBox2->lineEdit() && event->type() == QEvent::FocusIn && !editing()) {
        QTimer::singleShot(0, Edit21, qOverload<>(&QWidget::setFocus));
        return false;
    }
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && IsEnterKey(event) && (Spare->isAncestorOf(w) || tab_mix->isAncestorOf(w))) {
        enterPressed(w);
        return true;
    }
    if (event->type() == QEvent::FocusOut && (watched == Edit1 || watched == Edit4) && editing()) {
        // Losing the focus to a message box or a menu is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            auto *box = static_cast<QLineEdit *>(watched);
            const QString text = box->text();
            if (text != QLatin1String("0") && text != QLatin1String("1"))
                checkFlagBox(box, box == Edit1 ? ComboBox3 : ComboBox4, box == Edit1 ? Edit2 : DBEdit4);
            else
                (box == Edit1 ? ComboBox3 : ComboBox4)->setCurrentIndex(text.toInt());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TRef_Part_Sql::closeEvent(QCloseEvent *event) {
    controller_.reset();
    connection_.reset();
    event->accept();
}
