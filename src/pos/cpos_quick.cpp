#include "pos/cpos_quick.h"

#include "app/cmain.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "pos/choicegroup.h"
#include "pos/cpassword_pos.h"
#include "pos/engine/billdelete.h"

#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QFontMetrics>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

using namespace cglobal;

// The sale grid shows quantities and prices through the display mask of the screen language.
class LineFormatModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QString mask;

    QVariant data(const QModelIndex &index, int role) const override {
        const QVariant v = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || !isFormatted(index.column()) || v.isNull())
            return v;
        const Money m = Money::fromVariant(v);
        return mask.isEmpty() ? m.toString() : FormatMask(m, mask);
    }

private:
    // pro_qty, unit_price and price of the grid's select.
    static bool isFormatted(int column) { return column == 3 || column == 5 || column == 7; }
};

namespace {

const char *const kLoading = "กำลัง Load ข้อมูล ...";

template <typename T> T *make(QWidget *parent, const char *name, const QString &text = QString()) {
    T *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QLabel, T> || std::is_base_of_v<QPushButton, T>) {
        if (!text.isEmpty())
            w->setText(text);
    }
    return w;
}

QFrame *panel(QWidget *parent, const char *name, int x, int y, int w, int h) {
    auto *p = make<QFrame>(parent, name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setGeometry(x, y, w, h);
    return p;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h = 22) {
    auto *l = make<QLabel>(parent, name, text);
    l->setGeometry(x, y, w, h);
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, int x, int y, int w, int h = 26) {
    auto *e = make<QLineEdit>(parent, name);
    e->setGeometry(x, y, w, h);
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h = 30) {
    auto *b = make<QPushButton>(parent, name, text);
    b->setGeometry(x, y, w, h);
    b->setAutoDefault(false);
    return b;
}

QTableView *grid(QWidget *parent, const char *name, int x, int y, int w, int h) {
    auto *g = make<QTableView>(parent, name);
    g->setGeometry(x, y, w, h);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// A decorative picture: a missing or unreadable file leaves the picture empty and nothing else.
bool loadPicture(QLabel *target, const QString &file) {
    QPixmap pixmap;
    if (!pixmap.load(AppFolder + file)) {
        target->setPixmap(QPixmap());
        return false;
    }
    target->setPixmap(pixmap);
    return true;
}

void setText(QWidget *w, const QString &text) {
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(text);
}

} // namespace

Tpos_quick::Tpos_quick(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("pos_quick"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(1012, 716);
    setStyleSheet(QStringLiteral("Tpos_quick { background: silver; }"));
    setWindowTitle(QStringLiteral(" P.O.S <ระบบขาย ณ. จุดขาย  POS.>"));

    buildTopPanel();
    PageControl1 = make<QStackedWidget>(this, "PageControl1");
    PageControl1->setGeometry(0, 112, 785, 600);
    main = make<QWidget>(PageControl1, "main");
    find_product = make<QWidget>(PageControl1, "find_product");
    find_cust = make<QWidget>(PageControl1, "find_cust");
    print = make<QWidget>(PageControl1, "print");
    cash = make<QWidget>(PageControl1, "cash");
    idle = make<QWidget>(PageControl1, "idle");
    for (QWidget *page : {main, find_product, find_cust, print, cash, idle})
        PageControl1->addWidget(page);
    label(idle, "Label3", QString::fromUtf8(kLoading), 20, 20, 400, 30);
    buildMainPage();
    buildTotalsPanel();
    buildSearchPages();
    buildPrintAndCashPages();
    buildPaymentParts();

    Panel11 = panel(this, "Panel11", 5, 4, 785, 104);
    label(Panel11, "Label42", QString::fromUtf8(kLoading), 20, 36, 600, 30);

    TB_detail = new QSqlQueryModel(this);
    TB_detail->setObjectName(QStringLiteral("TB_detail"));
    LineFormats = new LineFormatModel(this);
    LineFormats->setSourceModel(TB_detail);
    DBGrid1->setModel(LineFormats);
    List_Product = new QSqlQueryModel(this);
    List_Product->setObjectName(QStringLiteral("List_Product"));
    DBGrid5->setModel(List_Product);
    List_Cust = new QSqlQueryModel(this);
    List_Cust->setObjectName(QStringLiteral("List_Cust"));
    DBGrid3->setModel(List_Cust);

    connect(Edit1, &QLineEdit::returnPressed, this, &Tpos_quick::Edit1KeyPress);
    Edit1->installEventFilter(this);
    connect(Button22, &QPushButton::clicked, this, &Tpos_quick::Button22Click);
    connect(Button9, &QPushButton::clicked, this, &Tpos_quick::Button9Click);
    connect(Edit4, &QLineEdit::returnPressed, this, &Tpos_quick::Edit4KeyPress);
    // Enter in the quantity or discount box keeps the value for the next line and goes back to the code.
    for (QLineEdit *box : {Edit5, Edit7})
        connect(box, &QLineEdit::returnPressed, this, [this] {
            Edit4->clear();
            Edit4->setFocus();
        });
    connect(DBEdit1, &QLineEdit::returnPressed, this, &Tpos_quick::SaveBillTotals);
    connect(Edit11, &QLineEdit::returnPressed, this, &Tpos_quick::Edit11KeyPress);
    connect(Button7, &QPushButton::clicked, this, &Tpos_quick::Button7Click);
    connect(Button15, &QPushButton::clicked, this, &Tpos_quick::Button15Click);
    connect(Button16, &QPushButton::clicked, this, &Tpos_quick::DeleteSaleLine);
    connectBillActions();
    buildKeysAndButtons();

    FormCreate();
}

Tpos_quick::~Tpos_quick() {
    if (!closed)
        FormClose();
}

void Tpos_quick::buildTopPanel() {
    Panel1 = panel(this, "Panel1", 0, 0, 1012, 110);
    Label5 = label(Panel1, "Label5", QStringLiteral("รหัสลูกค้า"), 8, 8, 90);
    Edit1 = edit(Panel1, "Edit1", 100, 6, 150);
    Edit2 = edit(Panel1, "Edit2", 256, 6, 330);
    Label4 = label(Panel1, "Label4", QStringLiteral("ที่อยู่"), 8, 40, 90);
    Edit3 = edit(Panel1, "Edit3", 100, 38, 486);
    Edit8 = edit(Panel1, "Edit8", 100, 70, 486);
    Button22 = button(Panel1, "Button22", QStringLiteral("เงินสด"), 592, 6, 90);
    Button4 = button(Panel1, "Button4", QStringLiteral("F5 ค้นหา"), 592, 38, 90);
    Button1 = button(Panel1, "Button1", QStringLiteral("&Print พิมพ์"), 592, 70, 90);
    Button14 = button(Panel1, "Button14", QStringLiteral("ESC ลบบิล"), 688, 70, 96);
    Image21 = label(Panel1, "Image21", QString(), 790, 4, 218, 70);
    Image21->setScaledContents(true);
    Label1 = label(Panel1, "Label1", QStringLiteral("0.00"), 790, 4, 218, 70);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The total is right-aligned on a dark panel: without a margin its last digit touches the edge.
    Label1->setContentsMargins(0, 0, 12, 0);
    QFont big = Label1->font();
    big.setPointSize(28);
    big.setBold(true);
    Label1->setFont(big);
    Label17 = label(Panel1, "Label17", QStringLiteral("# 0"), 688, 6, 96);
    Label23 = label(Panel1, "Label23", QString(), 790, 80, 150);
    Image22 = label(Panel1, "Image22", QStringLiteral("F1"), 688, 38, 40, 26);
    Shape1 = make<QFrame>(Panel1, "Shape1");
    Shape1->setGeometry(944, 80, 60, 24);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setVisible(false);
}

void Tpos_quick::buildMainPage() {
    DBGrid1 = grid(main, "DBGrid1", 0, 0, 785, 300);
    Panel4 = panel(main, "Panel4", 0, 302, 785, 70);
    Label20 = label(Panel4, "Label20", QStringLiteral("รหัสสินค้า"), 8, 4, 180);
    Edit4 = edit(Panel4, "Edit4", 8, 30, 200);
    Label6 = label(Panel4, "Label6", QStringLiteral("F9, * จำนวน"), 216, 4, 110);
    Edit5 = edit(Panel4, "Edit5", 216, 30, 110);
    Label40 = label(Panel4, "Label40", QStringLiteral("F11, - ส่วนลด %"), 334, 4, 120);
    Edit7 = edit(Panel4, "Edit7", 334, 30, 110);
    Button8 = button(Panel4, "Button8", QStringLiteral("F8 ค้นหา"), 452, 28, 90);
    Label27 = label(Panel4, "Label27", QStringLiteral("F1"), 548, 32, 24);
    Edit9 = edit(Panel4, "Edit9", 576, 30, 120);
    Edit9->setVisible(false);
    Image500 = label(Panel4, "Image500", QString(), 700, 4, 80, 62);
    Image500->setScaledContents(true);

    PageControl2 = make<QTabWidget>(main, "PageControl2");
    PageControl2->setGeometry(0, 374, 640, 224);
    TabSheet1 = make<QWidget>(PageControl2, "TabSheet1");
    PageControl2->addTab(TabSheet1, QStringLiteral("1 (F6)"));

    Button10 = button(main, "Button10", QStringLiteral("F12 จบการขาย"), 646, 374, 136, 40);
    Button15 = button(main, "Button15", QStringLiteral("F4 ส่วนลด %"), 646, 418, 136);
    Button7 = button(main, "Button7", QStringLiteral("F3 ส่วนลด บาท"), 646, 452, 136);
    Button16 = button(main, "Button16", QStringLiteral("ลบรายการ"), 646, 486, 136);
    Image23 = label(main, "Image23", QStringLiteral("▲"), 646, 522, 40, 30);
    Image24 = label(main, "Image24", QStringLiteral("▼"), 690, 522, 40, 30);

    Panel2 = panel(main, "Panel2", 200, 120, 300, 80);
    Label41 = label(Panel2, "Label41", QStringLiteral("ส่วนลด"), 10, 10, 80);
    Edit11 = edit(Panel2, "Edit11", 90, 8, 100);
    Label31 = label(Panel2, "Label31", QStringLiteral("%"), 200, 10, 30);
    Panel2->setVisible(false);
    Panel6 = panel(main, "Panel6", 200, 120, 300, 80);
    Label10 = label(Panel6, "Label10", QStringLiteral("ส่วนลด"), 10, 10, 80);
    DBEdit1 = edit(Panel6, "DBEdit1", 90, 8, 100);
    Label9 = label(Panel6, "Label9", QStringLiteral("บาท"), 200, 10, 40);
    Panel6->setVisible(false);
}

void Tpos_quick::buildTotalsPanel() {
    Panel8 = panel(this, "Panel8", 788, 112, 222, 600);
    Label38 = label(Panel8, "Label38", QStringLiteral("เครดิต"), 8, 8, 90);
    Label39 = label(Panel8, "Label39", QString(), 100, 8, 110);
    Label36 = label(Panel8, "Label36", QStringLiteral("ครบกำหนด"), 8, 34, 90);
    Label37 = label(Panel8, "Label37", QString(), 100, 34, 110);
    Label24 = label(Panel8, "Label24", QStringLiteral("ส่วนลด บาท"), 8, 70, 100);
    Label11 = label(Panel8, "Label11", QStringLiteral("0.00"), 100, 70, 110);
    Label8 = label(Panel8, "Label8", QStringLiteral("ภาษี"), 8, 100, 90);
    Label14 = label(Panel8, "Label14", QStringLiteral("0.00"), 100, 100, 110);
    Label16 = label(Panel8, "Label16", QStringLiteral("รวมทั้งสิ้น"), 8, 130, 90);
    Label15 = label(Panel8, "Label15", QStringLiteral("0.00"), 100, 130, 110);
    Label18 = label(Panel8, "Label18", QString(), 8, 160, 200);
    Label21 = label(Panel8, "Label21", QString(), 8, 220, 200);
    for (QLabel *amount : {Label11, Label14, Label15})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void Tpos_quick::buildSearchPages() {
    Label19 = label(find_product, "Label19", QStringLiteral("ค้นหา"), 8, 8, 60);
    MaskEdit1 = edit(find_product, "MaskEdit1", 70, 6, 250);
    RadioGroup1 = make<ChoiceGroup>(find_product, "RadioGroup1");
    RadioGroup1->setGeometry(330, 0, 200, 70);
    RadioGroup1->setTitle(QStringLiteral(" ค้นหาตาม "));
    RadioGroup1->setItems({QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า")});
    RadioGroup1->setItemIndex(0);
    Button13 = button(find_product, "Button13", QStringLiteral("Refresh"), 540, 6, 100);
    Button5 = button(find_product, "Button5", QStringLiteral("กลับ / ใช้งาน"), 540, 40, 110);
    Button6 = button(find_product, "Button6", QStringLiteral("ESC ยกเลิก"), 656, 40, 110);
    DBGrid5 = grid(find_product, "DBGrid5", 0, 76, 785, 520);
    setGridCaptions(
        DBGrid5, {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("ยี่ห้อ"), QStringLiteral("ที่เก็บ")});

    Label2 = label(find_cust, "Label2", QStringLiteral("ค้นหา"), 8, 8, 60);
    Edit10 = edit(find_cust, "Edit10", 70, 6, 250);
    RadioGroup2 = make<ChoiceGroup>(find_cust, "RadioGroup2");
    RadioGroup2->setGeometry(330, 0, 200, 90);
    RadioGroup2->setTitle(QStringLiteral(" ค้นหาตาม "));
    RadioGroup2->setItems({QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("โทร.")});
    RadioGroup2->setItemIndex(0);
    Button9 = button(find_cust, "Button9", QStringLiteral("กลับ / ใช้งาน"), 540, 6, 110);
    Button17 = button(find_cust, "Button17", QStringLiteral("ESC ยกเลิก"), 656, 6, 110);
    DBGrid3 = grid(find_cust, "DBGrid3", 0, 96, 785, 500);
    setGridCaptions(DBGrid3, {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("โทรศัพท์")});
}

void Tpos_quick::buildPrintAndCashPages() {
    Label7 = label(print, "Label7", QStringLiteral("ระหว่างพิมพ์บิล หากมีปัญหา"), 8, 4, 500);
    Label28 = label(print, "Label28", QStringLiteral("สามารถค้นหาและพิมพ์บิลซ้ำได้ที่นี่"), 8, 28, 500);
    Button2 = button(print, "Button2", QStringLiteral("พิมพ์บิล"), 560, 10, 100);
    Button3 = button(print, "Button3", QStringLiteral("ออก"), 666, 10, 100);
    DBGrid2 = grid(print, "DBGrid2", 0, 56, 785, 540);

    Label26 = label(cash, "Label26", QStringLiteral("รับเงิน - ทอนเงิน"), 8, 4, 400, 30);
    Label35 = label(cash, "Label35", QStringLiteral("ยอดเงิน"), 8, 44, 120, 30);
    Label30 = label(cash, "Label30", QStringLiteral("0.00"), 140, 44, 200, 30);
    Label32 = label(cash, "Label32", QStringLiteral("รับเงิน"), 8, 84, 120, 30);
    Label34 = label(cash, "Label34", QStringLiteral("เงินทอน"), 8, 124, 120, 30);
    Label33 = label(cash, "Label33", QStringLiteral("0.00"), 140, 124, 200, 30);
    Button21 = button(cash, "Button21", QStringLiteral("ลบ"), 360, 44, 100, 40);
    Button20 = button(cash, "Button20", QStringLiteral("ตกลง"), 360, 90, 100, 40);
    Button12 = button(cash, "Button12", QStringLiteral("ขอบคุณ"), 360, 136, 100, 40);
    Button11 = button(cash, "Button11", QStringLiteral("ออก"), 360, 182, 100, 40);
    RadioGroup3 = make<ChoiceGroup>(cash, "RadioGroup3");
    RadioGroup3->setGeometry(480, 44, 280, 110);
}

QSqlDatabase Tpos_quick::database() {
    if (!Database1 || !Database1->isOpen()) {
        Database1 = std::make_unique<DbConnection>(objectName(), DatabasePath);
        if (!Database1->isOpen()) {
            prompter().warning(Database1->error());
            return QSqlDatabase();
        }
    }
    return Database1->db();
}

bool Tpos_quick::openModel(QSqlQueryModel *model, const QSqlDatabase &db, const QString &sql,
                           const QVariantList &binds) {
    QSqlQuery q(db);
    if (!Exec(q, sql, binds)) {
        prompter().warning(q.lastError().text());
        model->clear();
        return false;
    }
    model->setQuery(std::move(q));
    while (model->canFetchMore())
        model->fetchMore();
    return true;
}

void Tpos_quick::FormCreate() {
    move(1, 3);
    resize(width(), 712);
    KeypadClient = 1;
    setCursor(Qt::WaitCursor);
    FirstActivation = true;
    PosQuickOpen = 1;
    ClearSaleScreen();

    Panel11->setGeometry(5, 4, 785, 104);
    Panel11->setVisible(true);
    Panel11->raise();
    Panel4->setVisible(false);
    PageControl1->setCurrentWidget(idle);
    Panel8->setVisible(false);
    for (QWidget *w :
         {static_cast<QWidget *>(Image23), static_cast<QWidget *>(Image24), static_cast<QWidget *>(Button7),
          static_cast<QWidget *>(Button16), static_cast<QWidget *>(Button15), static_cast<QWidget *>(Button14)})
        w->setEnabled(false);

    ApplyLanguageCaptions();
    Edit1->clear();

    if (Language == QLatin1String("0") || Language == QLatin1String("1"))
        LineFormats->mask = QStringLiteral("#,##0.00");
    else if (Language == QLatin1String("2"))
        LineFormats->mask = QStringLiteral("#,###.##");

    LoadQuickButtons();
    // The banknote pictures of the cash page are loaded by their own page.
    const QSqlDatabase db = database();
    if (db.isValid())
        LevelThresholds = ReadLevelThresholds(db);
    PageControl1->setCurrentWidget(main);
    OpenProductList();
}

void Tpos_quick::OpenProductList() {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    const QString order =
        RadioGroup1->itemIndex() != 0 ? QStringLiteral(" order by pro_name") : QStringLiteral(" order by pro_no");
    if (openModel(List_Product, db,
                  QStringLiteral("select pro_no, pro_name, pro_brand, inven_no from product") + order))
        applyGridCaptions(DBGrid5);
}

bool Tpos_quick::event(QEvent *e) {
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(e);
}

void Tpos_quick::FormActivate() {
    unsetCursor();
    Edit4->setText(PickedProductCode);
    ApplyActivationCaptions();
    if (FirstActivation)
        OneTimeSetUp();
    for (QWidget *w : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Panel4),
                       static_cast<QWidget *>(PageControl1), static_cast<QWidget *>(Panel8)})
        w->setVisible(true);
    Edit5->setReadOnly(true);
    Edit7->setReadOnly(true);
    Edit9->setReadOnly(true);
}

void Tpos_quick::OneTimeSetUp() {
    FirstActivation = false;
    Panel1->setVisible(false);
    setWindowTitle(Language == QLatin1String("0") ? QStringLiteral(" P.O.S <ระบบขาย ณ. จุดขาย  POS.>")
                                                  : QStringLiteral(" Point Of Sale (P.O.S)"));
    loadPicture(Image500, QStringLiteral("pict_help.jpg"));
    BillMode = DocMode;
    Tag = BillMode;
    OfficeNo = cglobal::OfficeNo;

    // The cash page's amounts start from zero with the cash page itself.
    PageControl1->setCurrentWidget(main);
    Panel2->setVisible(false);
    PageControl2->setEnabled(false);

    const bool noVat = Tag == 1;
    if (!loadPicture(Image21, noVat ? QStringLiteral("black.jpg") : QStringLiteral("blue.jpg")))
        loadPicture(Image21, QStringLiteral("picture/temp.jpg"));
    Label1->setStyleSheet(noVat ? QStringLiteral("background: black; color: white;")
                                : QStringLiteral("background: blue; color: white;"));
    Edit9->setText(SalespersonName);

    const QSqlDatabase db = database();
    const std::optional<PosSettings> settings = db.isValid() ? ReadPosSettings(db) : std::nullopt;
    if (settings) {
        Settings = *settings;
        PosPass = Settings.posPass;
        TouchKeypad = Settings.touch;
    } else if (db.isValid()) {
        prompter().warning(db.lastError().text());
    }

    BillMode = ModeForVatSetting(BillMode, Settings.haveVat);
    Tag = BillMode;
    Button7->setVisible(BillMode == 1);
    Label11->setVisible(BillMode == 1);
    Button10->setVisible(true);
    Button14->setVisible(true);
    Panel11->setVisible(false);
    unsetCursor();
}

void Tpos_quick::setGridCaptions(QTableView *g, const QStringList &captions) {
    GridCaptions[g] = captions;
    applyGridCaptions(g);
}

void Tpos_quick::applyGridCaptions(QTableView *g) {
    QAbstractItemModel *model = g->model();
    // A proxy maps header sections through its rows, which an empty bill does not have.
    if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    if (!model)
        return;
    const QStringList captions = GridCaptions.value(g);
    for (int c = 0; c < captions.size() && c < model->columnCount(); ++c) {
        if (!captions.at(c).isNull())
            model->setHeaderData(c, Qt::Horizontal, captions.at(c));
    }
}

void Tpos_quick::ApplyLanguageCaptions() {
    // Creation-time captions: the cash button, the amount column of the sale grid and the currency
    // list of the cash page in Thai (the other languages rebuild the list at every activation).
    QStringList lineCaptions = GridCaptions.value(DBGrid1);
    if (lineCaptions.isEmpty())
        lineCaptions = {QString(),
                        QString(),
                        QStringLiteral("ชื่อสินค้า"),
                        QStringLiteral("จำนวน"),
                        QStringLiteral("หน่วย"),
                        QStringLiteral("ราคา/หน่วย"),
                        QString(),
                        QStringLiteral("เป็นเงิน"),
                        QString()};
    if (Language == QLatin1String("1")) {
        Button22->setText(QStringLiteral("Cash"));
        lineCaptions[7] = QStringLiteral("Price");
    } else if (Language == QLatin1String("2")) {
        Button22->setText(QStringLiteral("ສົດ"));
        lineCaptions[7] = QStringLiteral("ເປັນເງິນ");
    } else if (Language == QLatin1String("0")) {
        RadioGroup3->setTitle(QStringLiteral("ใช้อัตราแลกเปลี่ยนเงินตรา"));
        RadioGroup3->setItems({QStringLiteral("ไทย (บาท)"), QStringLiteral("US (Dollar)"), QStringLiteral("ລາວ (ກີບ)")});
    }
    setGridCaptions(DBGrid1, lineCaptions);
}

void Tpos_quick::ApplyActivationCaptions() {
    const bool english = Language == QLatin1String("1");
    if (!english && Language != QLatin1String("2"))
        return;
    struct Row {
        QWidget *w;
        const char *en;
        const char *lo;
    };
    const Row rows[] = {
        {Label5, "Customer No", "ລະຫັດລູກຄ້າ"},
        {Label4, "Address", "ທີ່ຍຼ່"},
        {Label20, "Product No", "ລະຫັດສິນຄ້າ"},
        {Label6, "F9 Qty", "F9 Qty"},
        {Label40, "F11 Discount %", "F11 Discount %"},
        {Button4, "F5 Search", "F5 Search"},
        {Button1, "&Print Bill", "&Print Bill"},
        {Button14, "ESC Delete Bill", "ESC Delete Bill"},
        {Button8, "F8 Search", "F8 Search"},
        {Button16, "Delete", "Delete"},
        {Button7, "F3 Discount Bath", "F3 ສ່ວນຫລຸດ ກີບ"},
        {Button15, "F3 Discount %", "F3 ສ່ວນຫລຸດ %"},
        {Button10, "F12 Post Bill", "F12 Post Bill"},
        {Label10, "Discount", "ສ່ວນຫລຸດ"},
        {Label9, "Bath", "ກີບ"},
        {Label41, "Discount", "ສ່ວນຫລຸດ"},
        {Label31, "%", "%"},
        {Label38, "Credit", "ກຳຫນດຂາຍ"},
        {Label36, "Due Date", "ວັນຄຮບກຳຫນດ"},
        {Label8, "Tax", "Tax"},
        {Label24, "Discount Bath", "ສ່ວນຫລຸດ ກີບ"},
        {Label16, "Grand Total", "Grand Total"},
        {Button17, "Cancel / Back", "Cancel / Back"},
        {Button6, "Cancel / Back", "Cancel / Back"},
        {Button9, "Back / Use", "Back / Use"},
        {Button5, "Back / Use", "Back / Use"},
        {Label2, "Search", "Search"},
        {Label19, "Search", "Search"},
        {RadioGroup2, " Search By ", " Search By "},
        {Button13, "Refresh", "Refresh"},
        {RadioGroup1, " Search By ", " Search By "},
        {Label7, "During print bill if has a problem ", "During print bill if has a problem "},
        {Label28, "You can Search and Print bill again here.", "You can Search and Print bill again here."},
        {Button3, "Exit", "Exit"},
        {Button11, "Exit", "Exit"},
        {Button2, "Print Bill", "Print Bill"},
        {Label26, "CASH - CHANGE US Dollar", "รับเงิน - ทอนเงิน(ກີບ)"},
        {Label35, "Total", "Total"},
        {Label32, "Cash", "Cash"},
        {Label34, "Change", "Change"},
        {Button21, "Delete", "Delete"},
        {Button20, "Enter", "Enter"},
        {Button12, "Thank you", "Thank you"},
    };
    for (const Row &r : rows)
        setText(r.w, QString::fromUtf8(english ? r.en : r.lo));

    auto pick = [english](const char *en, const char *lo) { return QString::fromUtf8(english ? en : lo); };
    QStringList lineCaptions = GridCaptions.value(DBGrid1);
    lineCaptions[2] = pick("Product Name", "ຊື່ສິນຄ້າ");
    lineCaptions[3] = QStringLiteral("Qty");
    lineCaptions[4] = pick("Unit", "ຫົວຫນ່ວຍ");
    lineCaptions[5] = pick("Unit Price", "ລາຄາ/ຫນ່ວຍ");
    setGridCaptions(DBGrid1, lineCaptions);
    QStringList custCaptions = GridCaptions.value(DBGrid3);
    custCaptions[0] = pick("Customer No", "ລະຫັດລູກຄ້າ");
    custCaptions[1] = pick("Customer Name", "ຊື່ລູກຄ້າ");
    custCaptions[2] = pick("Telephone", "ໂທ.");
    setGridCaptions(DBGrid3, custCaptions);
    QStringList productCaptions = GridCaptions.value(DBGrid5);
    productCaptions[0] = pick("Product No", "ລະຫັດສິນຄ້າ");
    productCaptions[1] = pick("Product Name", "ຊື່ສິນຄ້າ");
    setGridCaptions(DBGrid5, productCaptions);
    QStringList billCaptions = {pick("Bill No", "ເລກບຶນ"), pick("Bill Date", "ວັນທີ່ບຶນ"), pick("Customer Name", "ຊື່ລູກຄ້າ"),
                                QStringLiteral("Grand Total")};
    setGridCaptions(DBGrid2, billCaptions);

    // Rebuilding the items keeps the chosen search order; only the currency is left unchosen.
    const int custOrder = RadioGroup2->itemIndex();
    RadioGroup2->setItems({pick("Customer No", "ລະຫັດລູກຄ້າ"), pick("Customer Name", "ຊື່ລູກຄ້າ"), QStringLiteral("Tel.")});
    RadioGroup2->setItemIndex(custOrder);
    const int productOrder = RadioGroup1->itemIndex();
    RadioGroup1->setItems({pick("Product No", "ລະຫັດສິນຄ້າ"), pick("Product Name", "ຊື່ສິນຄ້າ")});
    RadioGroup1->setItemIndex(productOrder);
    if (english) {
        RadioGroup3->setTitle(QStringLiteral(" Use Money Exchance  "));
        RadioGroup3->setItems(
            {QStringLiteral("US Dollar"), QStringLiteral("Thai Baht"), QStringLiteral("Lak ລາວ (ກີບ)")});
    } else {
        RadioGroup3->setTitle(QStringLiteral("   "));
        RadioGroup3->setItems(
            {QStringLiteral("LAK ລາວ (กีบ)"), QStringLiteral("Thai Baht"), QStringLiteral("US Dollar")});
    }
}

void Tpos_quick::OpenDocumentLines(const QString &number) {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    // Showing any other bill (a new customer's empty grid, a reprinted bill) ends line entry into the
    // open one, so nothing typed next can land in a paid or listed bill.
    if (Lines && number != Lines->billNo())
        Lines->closeBill();
    if (!openModel(TB_detail, db,
                   QStringLiteral("select \"auto\", pro_no, pro_name, pro_qty, pro_unit, unit_price, discount, price, "
                                  "total from invoice1 where inv_no = ? order by \"auto\""),
                   {number}))
        return;
    applyGridCaptions(DBGrid1);
    for (int hidden : {0, 1, 6, 8})
        DBGrid1->setColumnHidden(hidden, true);
    if (TB_detail->rowCount() > 0)
        DBGrid1->selectRow(TB_detail->rowCount() - 1);
}

void Tpos_quick::ClearSaleScreen() {
    for (QWidget *w :
         {static_cast<QWidget *>(Button7), static_cast<QWidget *>(Button15), static_cast<QWidget *>(Button16),
          static_cast<QWidget *>(Button14), static_cast<QWidget *>(Button8), static_cast<QWidget *>(Edit4),
          static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Edit7)})
        w->setEnabled(false);
    Edit4->clear();
    Edit5->setText(QStringLiteral("1"));
    Edit7->setText(QStringLiteral("0"));
    Edit1->setEnabled(true);
    Edit1->setReadOnly(false);
    Edit1->setText(QStringLiteral("0"));
    for (QLineEdit *e : {Edit2, Edit3, Edit8}) {
        e->setReadOnly(false);
        e->clear();
    }
    Button1->setEnabled(true);
    for (QLabel *l : {Label23, Label18, Label37, Label39})
        l->clear();
    Label17->setText(QStringLiteral("# 0"));
    for (QLabel *l : {Label30, Label14, Label11, Label15})
        l->setText(QStringLiteral("0.00"));
    setBigTotal(QStringLiteral("0.00"));
    DBEdit1->setText(QStringLiteral("0"));
    Panel6->setVisible(false);
    Panel2->setVisible(false);
    ItemCount = 0;
    AmountDueText = QStringLiteral("0");
    TB_Product.reset();
    if (Lines)
        Lines->closeBill();
}

void Tpos_quick::readyForCustomer() {
    ClearSaleScreen();
    // The customer search and the cash customer are open again (the clearing opens the print button).
    Button4->setEnabled(true);
    Button22->setEnabled(true);
}

bool Tpos_quick::eventFilter(QObject *watched, QEvent *e) {
    if (watched == Edit1 && e->type() == QEvent::MouseButtonPress)
        Edit1Click();
    if (keysObjectFilter(watched, e))
        return true;
    return QWidget::eventFilter(watched, e);
}

void Tpos_quick::ShowKeypad(const QString &target) {
    KeypadTarget = target;
    // The on-screen keypad window opens here once it is part of the program.
}

void Tpos_quick::Edit1Click() {
    if (TouchKeypad == QLatin1String("1") && !Edit1->isReadOnly())
        ShowKeypad(QStringLiteral("lo_cust"));
}

void Tpos_quick::Edit1KeyPress() {
    // Once a customer is chosen the box is locked; a second Enter must not start another bill.
    if (Edit1->isReadOnly())
        return;
    if (Edit1->text().isEmpty()) {
        if (TouchKeypad == QLatin1String("1"))
            ShowKeypad(QStringLiteral("lo_cust"));
        return;
    }
    StartBill(StartPath::Typed);
}

void Tpos_quick::Button22Click() {
    Edit1->setText(QStringLiteral("0"));
    StartBill(StartPath::CashButton);
}

void Tpos_quick::Button9Click() {
    PageControl1->setCurrentWidget(main);
    StartBill(StartPath::SearchPage);
}

void Tpos_quick::FindCustomerForBill() {
    StartBill(StartPath::Keypad);
}

void Tpos_quick::StartBill(StartPath path) {
    // One bill at a time: the cash button or the customer search must not leave the open bill behind.
    if (billIsOpen())
        return;
    if (CustomerStep(path))
        BillStep();
}

bool Tpos_quick::CustomerStep(StartPath path) {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return false;
    CustomerLookup found;
    if (path == StartPath::SearchPage) {
        const QModelIndex current = DBGrid3->currentIndex();
        const QString code =
            current.isValid() ? List_Cust->data(List_Cust->index(current.row(), 0)).toString() : QString();
        found = FindCustomerByCode(db, code);
        if (found.status == LookupStatus::Found)
            Edit1->setText(code);
    } else {
        found = FindCustomerForText(db, Edit1->text());
    }
    if (found.status == LookupStatus::DatabaseError) {
        prompter().warning(found.error);
        return false;
    }
    if (found.status == LookupStatus::NotFound) {
        if (path == StartPath::SearchPage) {
            const QString text = tri(QStringLiteral("ไม่พบลูกค้านี้"), QStringLiteral("Cannot find data..."), QString());
            if (!text.isEmpty())
                prompter().info(text);
        } else {
            prompter().info(QStringLiteral("ไม่พบข้อมูลนี้..."));
        }
        if (path == StartPath::Typed)
            Edit1->clear();
        return false;
    }

    Label17->setVisible(true);
    TempBillKey = QStringLiteral("TEMP") + QString::number(QRandomGenerator::global()->bounded(999999));
    OpenDocumentLines(TempBillKey);
    const QDate today = QDate::currentDate();
    SaleDate = path == StartPath::Keypad ? DateToThaiText(today) : today.toString(QStringLiteral("dd/MM/yyyy"));
    Customer = found.customer;
    SaleDueDate = RecalcDueDate(SaleDate, Customer.credit);

    if (path == StartPath::CashButton || path == StartPath::SearchPage) {
        QString shown = Customer.name + Customer.add1;
        for (const QString &part : {Customer.add2, Customer.add4, Customer.zip})
            if (!part.isEmpty())
                shown += QStringLiteral("  ") + part;
        if (!Customer.tel.isEmpty())
            shown += QStringLiteral(" Tel ") + Customer.tel;
        Edit2->setText(shown);
    } else {
        Edit2->setText(Customer.name);
    }
    if (path == StartPath::CashButton)
        Button22->setEnabled(false);
    Edit3->setText(Customer.add1.trimmed() + QLatin1Char(' ') + Customer.add2.trimmed());
    QString place = Customer.add4.trimmed();
    if (!Customer.tel.trimmed().isEmpty())
        place += QStringLiteral(" Tel ") + Customer.tel.trimmed();
    if (!Customer.fax.trimmed().isEmpty())
        place += QStringLiteral(" fax ") + Customer.fax.trimmed();
    Edit8->setText(place);
    Edit7->setText(Customer.discount.toString());
    Label39->setText(Customer.credit);
    Label37->setText(SaleDueDate);

    Button4->setEnabled(false);
    Button14->setEnabled(true);
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->setReadOnly(true);
    for (QWidget *w : {static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Edit7),
                       static_cast<QWidget *>(Button8)})
        w->setEnabled(true);
    Edit4->setText(PickedProductCode);
    return true;
}

void Tpos_quick::BillStep() {
    if (PosPass != QLatin1String("0")) {
        Tpassword_pos login(this);
        login.exec();
        if (PosLoginOk != 1) {
            refuseBillAfterLogin();
            return;
        }
    }
    if (!CreateBillHeader())
        return;
    Button1->setEnabled(false);
    Button10->setEnabled(true);
    Button14->setEnabled(true);
    PageControl2->setEnabled(true);
    Edit4->setFocus();
    if (TouchKeypad == QLatin1String("1"))
        ShowKeypad(QStringLiteral("lo_product"));
}

void Tpos_quick::refuseBillAfterLogin() {
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit8})
        e->clear();
    Edit1->setReadOnly(false);
    for (QLineEdit *e : {Edit4, Edit5, Edit7})
        e->setReadOnly(true);
    Button4->setEnabled(true);
    // Back to waiting for a customer, the cash button included.
    Button22->setEnabled(true);
    Button8->setEnabled(false);
    Edit1->setFocus();
}

bool Tpos_quick::CreateBillHeader() {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return false;
    NewBillInput input;
    input.mode = BillMode;
    input.ofNo = OfficeNo;
    input.customer = Customer;
    input.saleNo = SalespersonNo;
    input.saleName = SalespersonName;
    input.now = QDateTime::currentDateTime();
    const std::optional<CreatedBill> bill = ::CreateBillHeader(db, input, prompter());
    if (!bill)
        return false;
    if (BillMode >= 1 && BillMode <= 4)
        Settings.prefix[std::size_t(BillMode - 1)] = bill->prefix;
    Header = bill->header;
    BillNo = Header.invNo;
    Label23->setText(Header.invNo);
    Shape1->setVisible(true);
    CurrentBillNo = Header.invNo;
    ItemCount = 0;
    if (SaleLineEngine *lines = saleLines()) {
        lines->setSettings(BillMode, Settings.typeVat, LevelThresholds);
        lines->openBill(CurrentBillNo, Customer.group);
        showTotals(BillTotals());
    }
    OpenDocumentLines(CurrentBillNo);
    EditState = QStringLiteral("normal");
    return true;
}

bool Tpos_quick::FormCloseQuery() {
    if (Language == QLatin1String("1"))
        return true;
    const QString question =
        Language == QLatin1String("2") ? QStringLiteral("ເລິກການທຳງານ ?") : QStringLiteral("ต้องการเลิกการทำงาน ?");
    return prompter().question(question);
}

void Tpos_quick::closeEvent(QCloseEvent *e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

void Tpos_quick::FormClose() {
    closed = true;
    PosQuickOpen = 0;
    FirstActivation = false;
    TB_detail->clear();
    TB_master->clear();
    List_Product->clear();
    List_Cust->clear();
    Lines.reset();
    Database1.reset();
}

void ShowPosQuick() {
    forms::pos_quick = new Tpos_quick(forms::main);
    forms::pos_quick->show();
    forms::pos_quick->activateWindow();
}

// ---- Line entry and bill totals ---------------------------------------------------------------

SaleLineEngine *Tpos_quick::saleLines() {
    if (!Lines) {
        const QSqlDatabase db = database();
        if (!db.isValid())
            return nullptr;
        Lines = std::make_unique<SaleLineEngine>(db);
    }
    return Lines.get();
}

bool Tpos_quick::billHasLines() const {
    return TB_detail->rowCount() > 0;
}

void Tpos_quick::showTotals(const BillTotals &t) {
    const QString mask = QStringLiteral("##,###,##0.00");
    Label11->setVisible(BillMode != 2);
    Label11->setText(FormatMask(t.discount, mask));
    Label14->setText(FormatMask(t.tax, mask));
    for (QLabel *l : {Label15, Label30})
        l->setText(FormatMask(t.sumTotal, mask));
    setBigTotal(FormatMask(t.sumTotal, mask));
    AmountDueText = t.sumTotal.toString();
    TempAmount = t.sumTotal;
}

void Tpos_quick::setBigTotal(const QString &text) {
    QFont font = Label1->font();
    const QMargins m = Label1->contentsMargins();
    const int room = Label1->width() - m.left() - m.right();
    int size = 28;
    font.setPointSize(size);
    while (size > 10 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSize(--size);
    Label1->setFont(font);
    Label1->setText(text);
}

void Tpos_quick::showItemCount() {
    Label17->setText(QStringLiteral("# ") + QString::number(ItemCount));
}

void Tpos_quick::RecalcTotals() {
    SaleLineEngine *lines = saleLines();
    if (!lines)
        return;
    if (const auto t = lines->recalcTotals())
        showTotals(*t);
}

// The lines as stored and the totals as written, whether the write went through or not.
void Tpos_quick::afterLineWrite() {
    OpenDocumentLines(CurrentBillNo);
    if (Lines)
        showTotals(Lines->totals());
}

void Tpos_quick::Edit4KeyPress() {
    const QString code = Edit4->text().trimmed();
    if (code.isEmpty())
        return;
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    // Lao screens get the Thai text rather than no answer at all.
    sellProductCode(db, code,
                    Language == QLatin1String("1") ? QStringLiteral("Not found... ") : QStringLiteral("ไม่พบรหัสนี้... "));
    Edit4->clear();
    Edit4->setFocus();
}

void Tpos_quick::sellProductCode(const QSqlDatabase &db, const QString &code, const QString &notFound) {
    bool failed = false;
    TB_Product = FindSaleProduct(db, code, &failed);
    if (failed) {
        prompter().warning(db.lastError().text());
    } else if (!TB_Product) {
        prompter().info(notFound);
    } else {
        AddSaleLine();
        PageControl1->setCurrentWidget(main);
    }
    Edit5->setText(QStringLiteral("1"));
}

void Tpos_quick::FindProductForLine() {
    const QString code = Edit4->text();
    if (code == QLatin1String("-")) {
        Edit4->clear();
    } else if (!code.isEmpty()) {
        const QSqlDatabase db = database();
        if (!db.isValid())
            return;
        sellProductCode(db, code, QStringLiteral("ไม่พบรหัสนี้... "));
        Edit7->setText(Customer.discount.toString());
        Edit4->clear();
    }
    Edit4->setFocus();
    if (TouchKeypad == QLatin1String("1"))
        ShowKeypad(QStringLiteral("lo_product"));
}

void Tpos_quick::AddSaleLine() {
    SaleLineEngine *lines = saleLines();
    if (!lines || !TB_Product)
        return;
    const auto outcome = lines->addSaleLine(*TB_Product, Edit5->text(), Edit7->text(), SalespersonNo, SalespersonName);
    switch (outcome) {
    case SaleLineEngine::Outcome::Done:
        ++ItemCount;
        showItemCount();
        for (QWidget *w :
             {static_cast<QWidget *>(Button7), static_cast<QWidget *>(Button15), static_cast<QWidget *>(Button16),
              static_cast<QWidget *>(Image23), static_cast<QWidget *>(Image24)})
            w->setEnabled(true);
        EditState = QStringLiteral("normal");
        Edit5->setText(QStringLiteral("1"));
        Edit4->clear();
        afterLineWrite();
        RepriceMixLines();
        break;
    case SaleLineEngine::Outcome::ShortStock:
        Edit5->setText(QStringLiteral("1"));
        break;
    case SaleLineEngine::Outcome::WriteFailed:
        afterLineWrite();
        break;
    default:
        break;
    }
}

void Tpos_quick::Button7Click() {
    showBillPanel(Panel6, DBEdit1, QStringLiteral("lo_discount_bath_all"));
}

void Tpos_quick::Button15Click() {
    showBillPanel(Panel2, Edit11, QStringLiteral("lo_discount_percent_all"));
}

void Tpos_quick::showBillPanel(QWidget *panel, QWidget *entry, const QString &keypad) {
    panel->setVisible(billHasLines());
    if (panel->isVisible()) {
        entry->setFocus();
        if (TouchKeypad == QLatin1String("1"))
            ShowKeypad(keypad);
    }
}

void Tpos_quick::SaveBillTotals() {
    Panel6->setVisible(false);
    if (SaleLineEngine *lines = saleLines()) {
        lines->saveBillTotals(DBEdit1->text());
        showTotals(lines->totals());
    }
    Edit4->setFocus();
}

void Tpos_quick::Edit11KeyPress() {
    Panel2->setVisible(false);
    ApplyPercentDiscountAll();
}

void Tpos_quick::ApplyPercentDiscountAll() {
    SaleLineEngine *lines = saleLines();
    if (lines && billHasLines()) {
        lines->applyPercentDiscountAll(Edit11->text(), SalespersonNo, SalespersonName);
        Panel2->setVisible(false);
        afterLineWrite();
    }
    Edit4->setFocus();
}

void Tpos_quick::DeleteSaleLine() {
    SaleLineEngine *lines = saleLines();
    if (lines && billHasLines()) {
        const QModelIndex current = DBGrid1->currentIndex();
        const int row = current.isValid() ? current.row() : TB_detail->rowCount() - 1;
        const qint64 lineAuto = TB_detail->data(TB_detail->index(row, 0)).toLongLong();
        const bool yes =
            prompter().question(tri(QStringLiteral("ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK"),
                                    QStringLiteral("Delete item now..."), QStringLiteral("ລບຮາຍກາຮນີ້")),
                                tri(QStringLiteral("ตกลง"), QStringLiteral("Delete"), QStringLiteral("Delete")));
        if (yes) {
            const QString group = mixGroupOfLine(lineAuto);
            const auto outcome = lines->deleteSaleLine(lineAuto);
            // The other failures have told the cashier already; a line gone meanwhile must not pass silently.
            if (outcome == SaleLineEngine::Outcome::NothingToDo)
                prompter().warning(billmsg::deleteFailed());
            afterLineWrite();
            if (outcome == SaleLineEngine::Outcome::Done) {
                RepriceMixLines(group);
                ItemCount = std::max(0, ItemCount - 1);
                showItemCount();
            }
        } else {
            const QString cancelled = tri(QStringLiteral("คุณ ยกเลิก การลบรายการนี้... ข้อมูลจะไม่ถูกลบออกจากระบบ "),
                                          QStringLiteral("Cancel delete ... "), QString());
            if (!cancelled.isEmpty())
                prompter().info(cancelled);
            RecalcTotals();
        }
    }
    Edit4->clear();
    Edit4->setFocus();
}
