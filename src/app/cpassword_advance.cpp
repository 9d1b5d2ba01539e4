/*
 * Logs users in and out and, for an administrator, maintains the user list with its menu rights.
 * Login loads users_, finds the typed name and password there, fills the global login values and
 * sends the user's rights out through menuItemRight; user type 1 also widens the window to the
 * editing form. current_ is the index of the shown user in users_, or -1 for none, and editState_
 * ("normal", "add" or "edit") decides whether the boxes mirror that user or hold typed input. Add
 * and Edit open the boxes, Save or Cancel returns them to browsing, and a panel laid over the form
 * looks up staff. Closing drops the loaded users but keeps the global login.
 */
#include "app/cpassword_advance.h"

#include "core/cglobal.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "core/shellopen.h"
#include "ui/commonwidgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace cglobal;

namespace {

// The window has two fixed widths: 204 shows the login panel alone, 792 adds the users form that
// starts at x = 204. Content beyond the current width is simply cut off by the window.
constexpr int kLoginWidth = 204;
constexpr int kAdminWidth = 792;
constexpr int kHeight = 520;

// Returns the widget with its own type, so creating, naming and storing it fit in one expression.
// The names matter: applyScreenCaptions() finds some labels by them.
template <typename W> W *named(W *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Also used with an empty text for the picture places Image1 and Image3, which ShowPicture() fills
// later. The parent owns the label, so callers that need no pointer can ignore the result.
QLabel *caption(QWidget *parent, const QString &text, const QRect &geometry, const char *name) {
    auto *l = named(new QLabel(text, parent), name);
    l->setGeometry(geometry);
    return l;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, const QRect &geometry, int maxLength) {
    auto *e = named(new QLineEdit(parent), name);
    e->setGeometry(geometry);
    e->setMaxLength(maxLength); // the column's size: a longer text could not be stored whole
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &geometry) {
    auto *b = named(new QPushButton(text, parent), name);
    b->setGeometry(geometry);
    return b;
}

} // namespace

// The window deletes itself once it is closed, so whoever opened it must not keep a plain pointer
// to it beyond that.
Tpassword_advance::Tpassword_advance(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("password_advance"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" รหัสผ่าน  Login Name : admin    Password : 5860"));
    // The order is needed: the search panel is a child of TabSheet1, which buildUsersPanel()
    // creates, and it installs the event filter on buttons of both earlier panels.
    // EnterBrowseState() in turn touches widgets of the users form.
    buildLoginPanel();
    buildUsersPanel();
    buildSearchPanel();
    EnterBrowseState();
    Button6->setEnabled(false);
    Button7->setEnabled(false);
    // Logout stays off until a login has found the user's staff row.
    Button3->setEnabled(false);
    PlaceOnScreen(this, QPoint(1, 1));
    setFixedSize(kLoginWidth, kHeight);
    PageControl1->hide();
    // After a save or a cancel the next user is added, never printed or logged in.
    SetNextWork(this, {Button10});
    SetCancelWork(this, Button7);
    // FormActivate() puts the window into its starting state, so it must run after all the panels
    // exist; it uses widgets of each of them.
    AtFirstShowOrActivation(this, [this] { FormActivate(); });
}

Tpassword_advance::~Tpassword_advance() = default;

void Tpassword_advance::buildLoginPanel() {
    Panel1 = named(new QFrame(this), "Panel1");
    Panel1->setGeometry(0, 0, kLoginWidth, kHeight);
    Panel1->setFrameShape(QFrame::StyledPanel);
    caption(Panel1, QStringLiteral("Login Name"), QRect(10, 10, 180, 18), "loginNameLabel");
    Edit1 = lineEdit(Panel1, "Edit1", QRect(10, 30, 180, 24), 16);
    caption(Panel1, QStringLiteral("Password"), QRect(10, 60, 180, 18), "passwordLabel");
    Edit2 = lineEdit(Panel1, "Edit2", QRect(10, 80, 180, 24), 16);
    Edit2->setEchoMode(QLineEdit::Password);
    Button1 = button(Panel1, "Button1", QStringLiteral("Login"), QRect(10, 112, 180, 28));
    Label3 = caption(Panel1, QStringLiteral("Login Name : admin"), QRect(10, 148, 180, 18), "Label3");
    Label8 = caption(Panel1, QStringLiteral("Password : 5860"), QRect(10, 168, 180, 18), "Label8");
    Label9 = caption(Panel1, QString(), QRect(10, 196, 180, 18), "Label9");
    Label14 = caption(Panel1, QString(), QRect(10, 216, 180, 18), "Label14");
    Button2 = button(Panel1, "Button2", QStringLiteral("เข้าที่ทำงาน"), QRect(10, 244, 180, 32));
    Button3 = button(Panel1, "Button3", QStringLiteral("Logout"), QRect(10, 284, 180, 28));
    Image3 = caption(Panel1, QString(), QRect(10, 330, 180, 150), "Image3");
    Image3->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the mouse press on the picture is caught in
    // eventFilter().
    Image3->installEventFilter(this);

    for (QLineEdit *e : {Edit1, Edit2})
        e->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &Tpassword_advance::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tpassword_advance::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tpassword_advance::Button3Click);
}

void Tpassword_advance::buildUsersPanel() {
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->setGeometry(kLoginWidth, 0, kAdminWidth - kLoginWidth, kHeight);
    // The tab widget holds a single page and serves only as a frame, so its tab bar is hidden.
    PageControl1->tabBar()->hide();
    TabSheet1 = named(new QWidget, "TabSheet1");
    PageControl1->addTab(TabSheet1, QString());
    Panel2 = named(new QFrame(TabSheet1), "Panel2");
    // The form measures 580 by 512: 792 - 204 - 8 wide and 520 - 8 high. The button row at y = 486
    // with height 26 ends exactly at that lower edge.
    Panel2->setGeometry(0, 0, kAdminWidth - kLoginWidth - 8, kHeight - 8);

    caption(Panel2, QStringLiteral("รหัสพนักงาน"), QRect(8, 8, 120, 22), "staffNoLabel");
    Edit7 = lineEdit(Panel2, "Edit7", QRect(130, 8, 100, 22), 10);
    Button8 = button(Panel2, "Button8", QStringLiteral("ค้นหา"), QRect(236, 8, 70, 22));
    caption(Panel2, QStringLiteral("ชื่อพนักงาน"), QRect(8, 34, 120, 22), "staffNameLabel");
    Edit9 = lineEdit(Panel2, "Edit9", QRect(130, 34, 230, 22), 40);
    caption(Panel2, QStringLiteral("User Name"), QRect(8, 60, 120, 22), "userNameLabel");
    Edit4 = lineEdit(Panel2, "Edit4", QRect(130, 60, 160, 22), 16);
    caption(Panel2, QStringLiteral("Password"), QRect(8, 86, 120, 22), "userPasswordLabel");
    Edit5 = lineEdit(Panel2, "Edit5", QRect(130, 86, 160, 22), 16);
    caption(Panel2, QStringLiteral("Password (อีกครั้ง)"), QRect(8, 112, 120, 22), "againLabel");
    Edit6 = lineEdit(Panel2, "Edit6", QRect(130, 112, 160, 22), 16);
    RadioGroup2 = new RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral(" ประเภท USER "),
                                 {QStringLiteral("1 ADMIN ผู้ดูแลระบบ "), QStringLiteral("2 USER อื่น ๆ ทั่วไป")}, Panel2);
    RadioGroup2->setGeometry(370, 8, 200, 80);

    Label7 = caption(Panel2, QStringLiteral("การอนุญาตให้ใช้งานเมนูต่าง ๆ"), QRect(8, 140, 300, 18), "Label7");
    // The position in RightsTable() ties everything together: box i, rights[i] and flags[i] of a
    // user mean the same right. Reordering one of them alone would give users other rights than
    // those ticked.
    const std::vector<RightDef> &rights = RightsTable();
    for (int i = 0; i < kRightsCount; ++i) {
        auto *box = new QCheckBox(rights[i].thai, Panel2);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        // Two columns of 15 rows. For i = 17 the box is named CheckBox18 and stands at x = 290, y
        // = 160 + 2 * 20 = 200. The last row ends at y = 460, just above CheckBox51, and an index
        // of 30 would land on the place of index 15.
        box->setGeometry(i < 15 ? 8 : 290, 160 + (i % 15) * 20, 280, 20);
        rightsBoxes[i] = box;
    }
    CheckBox51 = named(new QCheckBox(QStringLiteral("เลือกทั้งหมด"), Panel2), "CheckBox51");
    CheckBox51->setGeometry(8, 462, 200, 20);

    Button10 = button(Panel2, "Button10", QStringLiteral("เพิ่ม"), QRect(8, 486, 66, 26));
    Button5 = button(Panel2, "Button5", QStringLiteral("แก้ไข"), QRect(78, 486, 66, 26));
    // A plain widget around both arrows, so that enabling or disabling it switches the two
    // together.
    DBNavigator1 = named(new QWidget(Panel2), "DBNavigator1");
    DBNavigator1->setGeometry(148, 486, 60, 26);
    navPrior = named(new QToolButton(DBNavigator1), "navPrior");
    navPrior->setArrowType(Qt::LeftArrow);
    navPrior->setGeometry(0, 0, 30, 26);
    navNext = named(new QToolButton(DBNavigator1), "navNext");
    navNext->setArrowType(Qt::RightArrow);
    navNext->setGeometry(30, 0, 30, 26);
    Button4 = button(Panel2, "Button4", QStringLiteral("ลบ"), QRect(212, 486, 66, 26));
    Button11 = button(Panel2, "Button11", QStringLiteral("พิมพ์"), QRect(282, 486, 66, 26));
    Button6 = button(Panel2, "Button6", QStringLiteral("บันทึก"), QRect(352, 486, 66, 26));
    Button7 = button(Panel2, "Button7", QStringLiteral("ยกเลิก"), QRect(422, 486, 66, 26));
    Image1 = caption(Panel2, QString(), QRect(500, 420, 70, 60), "Image1");

    // The filter turns Enter in these boxes into a step to the next one.
    for (QLineEdit *e : {Edit7, Edit9, Edit4, Edit5, Edit6})
        e->installEventFilter(this);
    // Tab goes from the staff code to its name as Enter does: the search button beside the code comes
    // after the boxes, so that a name typed with a blank after a Tab never presses it.
    QWidget::setTabOrder(Edit7, Edit9);
    QWidget::setTabOrder(Edit9, Edit4);
    QWidget::setTabOrder(Edit4, Edit5);
    QWidget::setTabOrder(Edit5, Edit6);
    QWidget::setTabOrder(Edit6, Button8);
    connect(Button8, &QPushButton::clicked, this, &Tpassword_advance::Button8Click);
    connect(Button10, &QPushButton::clicked, this, &Tpassword_advance::Button10Click);
    connect(Button5, &QPushButton::clicked, this, &Tpassword_advance::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &Tpassword_advance::Button4Click);
    connect(Button11, &QPushButton::clicked, this, &Tpassword_advance::Button11Click);
    connect(Button6, &QPushButton::clicked, this, &Tpassword_advance::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &Tpassword_advance::Button7Click);
    connect(CheckBox51, &QCheckBox::clicked, this, &Tpassword_advance::CheckBox51Click);
    // At either end of the list the new index is out of range and moveToRow() ignores it, so the
    // arrows need no state of their own.
    connect(navPrior, &QToolButton::clicked, this, [this] { moveToRow(current_ - 1); });
    connect(navNext, &QToolButton::clicked, this, [this] { moveToRow(current_ + 1); });
}

void Tpassword_advance::buildSearchPanel() {
    // Lies over Panel2 with the same size. It fills its own background because the form below
    // would otherwise show through, and it stays hidden until Button8Click().
    Panel4 = named(new QFrame(TabSheet1), "Panel4");
    Panel4->setGeometry(0, 0, kAdminWidth - kLoginWidth - 8, kHeight - 8);
    Panel4->setAutoFillBackground(true);
    Panel4->setFrameShape(QFrame::StyledPanel);
    caption(Panel4, QStringLiteral("ค้นหา"), QRect(8, 8, 60, 22), "searchLabel");
    Edit8 = lineEdit(Panel4, "Edit8", QRect(70, 8, 200, 22), 80);
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral(" ค้นหาโดย "),
                                 {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")}, Panel4);
    RadioGroup1->setGeometry(290, 0, 180, 70);
    // Column 0 is the staff code and column 1 the name. Edit8Enter() and Button9Click() rely on
    // these numbers.
    staffModel_ = new QStandardItemModel(0, 2, this);
    staffModel_->setHorizontalHeaderLabels({QStringLiteral("sale_no"), QStringLiteral("sale_name")});
    DBGrid1 = named(new QTableView(Panel4), "DBGrid1");
    DBGrid1->setGeometry(8, 76, 560, 380);
    DBGrid1->setModel(staffModel_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KeepColumnsFitted(DBGrid1, 1);
    Button9 = button(Panel4, "Button9", QStringLiteral("กลับ"), QRect(8, 466, 100, 28));
    Panel4->hide();

    Edit8->installEventFilter(this);
    // These buttons receive the focus during keyboard work, so Enter has to press them;
    // eventFilter() does that.
    for (QPushButton *b : {Button1, Button2, Button6, Button9})
        b->installEventFilter(this);
    connect(RadioGroup1, &RadioGroup::clicked, this, &Tpassword_advance::RadioGroup1Click);
    connect(Button9, &QPushButton::clicked, this, &Tpassword_advance::Button9Click);
}

// Handles a click on the help picture and the Enter key; everything else goes on to the base
// class. Returning true swallows the event, so the watched widget does not act on the same key
// again.
bool Tpassword_advance::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Image3 && event->type() == QEvent::MouseButtonPress) {
        Image3Click();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    // The focus lands on these buttons by Enter; a second Enter presses them, as users expect.
    if (auto *b = qobject_cast<QPushButton *>(watched)) {
        // click() does nothing on a disabled button. If the slot closes the window, Qt only
        // schedules the deletion, so this object still exists when the filter returns.
        b->click();
        return true;
    }
    // The chain for Enter is login name, password, Login button on the left, and staff code, staff
    // name, user name, password, repeated password, Save on the right. In the normal state Enter
    // in the repeated password leads nowhere, because Save is disabled then.
    QWidget *next = nullptr;
    if (watched == Edit1)
        next = Edit2;
    else if (watched == Edit2)
        next = Button1;
    else if (watched == Edit7) {
        // The staff name is filled in before the focus reaches its box, so the user finds it there
        // and can still change it.
        Edit7Enter();
        next = Edit9;
    } else if (watched == Edit9)
        next = Edit4;
    else if (watched == Edit4)
        next = Edit5;
    else if (watched == Edit5)
        next = Edit6;
    else if (watched == Edit6 && editState_ != QLatin1String("normal"))
        next = Button6;
    else if (watched == Edit8) {
        Edit8Enter();
        return true;
    }
    if (next)
        next->setFocus();
    return next != nullptr;
}

// Resets the window to the state before a login: normal edit state, the greeting and salesperson
// labels empty and the button to the workplace hidden. The Thai captions are part of the design,
// so only another language needs them replaced.
void Tpassword_advance::FormActivate() {
    setWindowTitle(QStringLiteral("Login -- Logout"));
    editState_ = QStringLiteral("normal");
    ShowPicture(Image1, QStringLiteral("pict_help.jpg"));
    ShowPicture(Image3, QStringLiteral("pict_help.jpg"));
    if (Language != ScreenLanguage::Thai)
        applyScreenCaptions();
    // 1 means that the next click on CheckBox51 ticks all the boxes, 0 that it clears them.
    selectAllToggle_ = 1;
    CheckBox51->setEnabled(false);
    Button1->setEnabled(true);
    Button11->setEnabled(true);
    Button8->setEnabled(false);
    Label9->clear();
    Label14->clear();
    Button2->hide();
    Edit1->setFocus();
}

void Tpassword_advance::applyScreenCaptions() {
    // English and Lao replace every Thai caption of the design; the Lao buttons have no shortcut letters.
    const auto text = [](const char *english, const char *lao) {
        return QString::fromUtf8(Language == ScreenLanguage::English ? english : lao);
    };
    // These labels have no member pointer and are found by the object names given in the build
    // methods. A name changed there must be changed here too, since findChild() returns nullptr
    // for an unknown one and the result is used at once.
    findChild<QLabel *>(QStringLiteral("staffNoLabel"))->setText(text("Sales No.", "ລະຫັດພະນັກງານ"));
    findChild<QLabel *>(QStringLiteral("staffNameLabel"))->setText(text("Sales name", "ຊື່ພະນັກງານ"));
    findChild<QLabel *>(QStringLiteral("againLabel"))->setText(text("Password (again)", "Password (ອີກຄັ້ງ)"));
    RadioGroup2->setTitle(text(" User Type ", " ປະເພດ USER "));
    RadioGroup2->setItemTexts(
        {text("Admin (Super user)", "1 ADMIN ຜູ້ດູແລລະບົບ "), text("User (Normal user)", "2 USER ອື່ນໆ ທົ່ວໄປ")});
    Label7->setText(text("Grant", "ການອະນຸຍາດໃຫ້ໃຊ້ເມນູຕ່າງໆ"));
    const std::vector<RightDef> &rights = RightsTable();
    // The boxes keep their places and only their texts change; index i stays the same right in
    // every language.
    for (int i = 0; i < kRightsCount; ++i)
        rightsBoxes[i]->setText(Language == ScreenLanguage::English ? rights[i].english : rights[i].lao);
    CheckBox51->setText(selectAllCaption(true));
    Button8->setText(text("Search", "ຄົ້ນຫາ"));
    Button10->setText(text("&Add", "ເພີ່ມ"));
    Button5->setText(text("&Edit", "ແກ້ໄຂ"));
    Button4->setText(text("&Delete", "ລຶບ"));
    Button11->setText(text("&Print", "ພິມ"));
    Button6->setText(text("&Save", "ບັນທຶກ"));
    Button7->setText(text("&Cancel", "ຍົກເລີກ"));
    findChild<QLabel *>(QStringLiteral("searchLabel"))->setText(text("Search", "ຄົ້ນຫາ"));
    RadioGroup1->setTitle(text(" Search By ", " ຄົ້ນຫາໂດຍ "));
    RadioGroup1->setItemTexts({text("Code", "ລະຫັດ"), text("Name", "ຊື່")});
    Button9->setText(text("Back", "ກັບຄືນ"));
    Button2->setText(text("GO", "ເຂົ້າບ່ອນເຮັດວຽກ"));
}

// The caption names what the next click will do, not the present state: true gives the text for
// ticking all, false the one for clearing all.
QString Tpassword_advance::selectAllCaption(bool select) {
    return select ? tri(QStringLiteral("เลือกทั้งหมด"), QStringLiteral("Select all"), QStringLiteral("ເລືອກທັງຫມົດ"))
                  : tri(QStringLiteral("ไม่เลือกทั้งหมด"), QStringLiteral("Un select all"), QStringLiteral("ບໍ່ເລືອກທັງຫມົດ"));
}

// Reads the users anew and reports failure by its result, with the reason in error if the caller
// passed a pointer. Row indexes taken before the call may no longer fit the new list.
bool Tpassword_advance::reloadUsers(QString *error) {
    QString why;
    if (!Database1.open())
        why = Database1.error();
    else
        users_ = LoadUsers(Database1.db(), &why);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    // Brings current_ back into range. With 3 users, -1 becomes 0, 5 becomes 2 and 1 stays 1; an
    // empty list gives -1. A previous "no row" therefore turns into the first row whenever there
    // are users.
    current_ = users_.empty() ? -1 : std::min(std::max(current_, 0), int(users_.size()) - 1);
    return true;
}

// Finds a user by the database row id, which stays valid across a reload while the index may not.
// Returns -1 when the row is gone.
int Tpassword_advance::indexOfRowId(qint64 rowId) const {
    for (std::size_t i = 0; i < users_.size(); ++i)
        if (users_[i].rowId == rowId)
            return int(i);
    return -1;
}

// Ignores an index outside the list and the row already shown. A caller that wants the boxes
// refilled for the same index must set current_ to -1 first, as Button4Click() does.
void Tpassword_advance::moveToRow(int row) {
    if (row < 0 || row >= int(users_.size()) || row == current_)
        return;
    current_ = row;
    DataSource1DataChange();
}

// Shows the text for the screen language and stays silent if that text is empty.
void Tpassword_advance::say(const QString &thai, const QString &english, const QString &lao) {
    const QString text = tri(thai, english, lao);
    if (!text.isEmpty())
        prompter().info(text);
}

QString Tpassword_advance::cannotProcess() {
    return tri(QStringLiteral("ไม่สามารถดำเนินการได้..."), QStringLiteral("Cannot Process..."),
               QStringLiteral("ບໍ່ສາມາດດຳເນີນການໄດ້..."));
}

void Tpassword_advance::Edit7Enter() {
    // The staff code names the user's staff row: its name comes with it.
    if (editState_ == QLatin1String("normal") || !Database1.open())
        return;
    if (const std::optional<StaffEntry> staff = FindStaff(Database1.db(), Edit7->text()))
        Edit9->setText(staff->saleName);
}

void Tpassword_advance::Button1Click() {
    // Cleared before anything can fail, so that an unsuccessful attempt does not leave the user
    // type of an earlier login in force.
    UserType = 0;
    // A database that cannot be read leaves the window as it was, without a message.
    if (!reloadUsers())
        return;
    const std::optional<std::size_t> found = FindLoginIn(users_, Edit1->text(), Edit2->text());
    if (!found) {
        Label9->clear();
        Edit1->setFocus();
        UserType = 0;
        return;
    }
    current_ = int(*found);
    // Fills the form and, in the normal state, also sends out the user's rights through
    // ApplyUserRights(). For an ordinary user this is the call in this method that sets the menus;
    // an administrator gets a further one at the end.
    DataSource1DataChange();
    const UserRow user = users_[*found];
    // toInt() gives 0 for text that is not a number, which counts as no type. A stored "1" gives
    // 1, and the radio group, counting from 0, then shows index 0.
    UserType = user.typeUser.trimmed().toInt();
    LoginPerNo = user.perNo;
    LoginName = StaffNameOf(Database1.db(), user.perNo);
    // The logged-in user is the salesperson by default; the staff row found below replaces both
    // values with its own.
    SalespersonNo = LoginPerNo;
    SalespersonName = LoginName;
    RadioGroup2->setItemIndex(UserType - 1);
    PageControl1->show();
    PageControl1->setCurrentWidget(TabSheet1);
    RadioGroup1->setItemIndex(0);

    QString error;
    const std::optional<StaffEntry> staff = FindStaff(Database1.db(), user.perNo, &error);
    // A failed query ends the method here, before the logout and workplace buttons or the
    // administrator's part are touched. A user simply missing from the staff register is a
    // different case, handled in the else branch below.
    if (!error.isEmpty())
        return;
    if (staff) {
        SalespersonNo = staff->saleNo;
        SalespersonName = staff->saleName;
        Label14->setText(SalespersonNo + QStringLiteral(" : ") + SalespersonName);
        staff_ = LoadStaff(Database1.db());
        Button3->setEnabled(true);
        Button2->show();
        Label9->setText(QStringLiteral("Hello ") + user.name);
        // With the focus here a further Enter closes the window, so a login can be done from the
        // keyboard alone.
        Button2->setFocus();
    } else {
        Label14->clear();
        Label9->clear();
        // Edit7 already holds the user's staff code at this point, because DataSource1DataChange()
        // filled it above.
        say(QStringLiteral("ไม่มีพนักงาน ") + Edit7->text() +
                QStringLiteral("  ใน ทะเบียนอ้างอิง พนักงาน... เลือกพนักงานคนอื่น หรือต้องไปเพิ่มข้อมูลก่อน..."),
            QStringLiteral("Not define user... Sales No. ") + Edit7->text() +
                QStringLiteral(" is not in the staff register: choose another or add it there first."),
            QStringLiteral("ບໍ່ມີພະນັກງານ ") + Edit7->text() +
                QStringLiteral("  ໃນ ທະບຽນພະນັກງານ... ເລືອກພະນັກງານຄົນອື່ນ ຫຼື ເພີ່ມຂໍ້ມູນກ່ອນ..."));
    }

    // Runs whether or not the staff row was found. An ordinary user keeps the narrow window, so
    // the users form lies outside the visible part.
    if (UserType == 1) {
        setFixedSize(kAdminWidth, kHeight);
        Panel2->show();
        Panel4->hide();
        Button5->setEnabled(true);
        DBNavigator1->setEnabled(true);
        Button6->setEnabled(false);
        Button7->setEnabled(false);
        ApplyUserRights();
    }
}

void Tpassword_advance::DataSource1DataChange() {
    // While a user is being added or edited the boxes hold typed text, which must not be
    // overwritten from the list.
    if (current_ < 0 || editState_ != QLatin1String("normal"))
        return;
    const UserRow &u = users_[current_];
    Edit7->setText(u.perNo);
    Edit9->setText(u.name);
    Edit4->setText(u.usrname);
    Edit5->setText(u.passwd);
    // The repeated password is not stored, so it is left blank for every user shown.
    Edit6->clear();
    RadioGroup2->setItemIndex(u.typeUser.trimmed().toInt() - 1);
    ApplyUserRights();
}

// Carries the rights of the current user to three places: the check boxes, the menu items through
// menuItemRight and the global EditPermission. Without a current user nothing changes.
void Tpassword_advance::ApplyUserRights() {
    if (current_ < 0)
        return;
    const RightsFlags &flags = users_[current_].flags;
    for (int i = 0; i < kRightsCount; ++i)
        rightsBoxes[i]->setChecked(flags[i] != 0);
    for (const auto &[item, enabled] : MenuStatesForRights(flags))
        emit menuItemRight(item, enabled);
    EditPermission = EditPermissionFor(flags);
}

void Tpassword_advance::setRightsBoxes(bool ticked) {
    for (QCheckBox *box : rightsBoxes)
        box->setChecked(ticked);
}

// Caption, tick and toggle of CheckBox51 are reset together with the boxes; otherwise its next
// click would do the opposite of what it says.
void Tpassword_advance::ClearRightsBoxes() {
    CheckBox51->setText(selectAllCaption(true));
    CheckBox51->setChecked(false);
    selectAllToggle_ = 1;
    setRightsBoxes(false);
}

// Swaps the enabled buttons and unlocks the text boxes. The arrows and Delete are off so that
// current_ cannot move or vanish while its user is being edited. EnterBrowseState() is the exact
// reverse, and a widget added to one list belongs in the other as well.
void Tpassword_advance::EnterEditState() {
    for (QWidget *w : std::initializer_list<QWidget *>{Button4, Button5, Button11, DBNavigator1})
        w->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Button6, Button7, Button8, CheckBox51})
        w->setEnabled(true);
    for (QLineEdit *e : {Edit7, Edit9, Edit4, Edit5, Edit6})
        e->setReadOnly(false);
}

void Tpassword_advance::EnterBrowseState() {
    for (QWidget *w : std::initializer_list<QWidget *>{Button4, Button5, Button11, DBNavigator1})
        w->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{Button6, Button7, Button8, CheckBox51})
        w->setEnabled(false);
    for (QLineEdit *e : {Edit7, Edit9, Edit4, Edit5, Edit6})
        e->setReadOnly(true);
}

// current_ is left alone: it still points to the user shown before, and Cancel brings that user
// back.
void Tpassword_advance::Button10Click() {
    editState_ = QStringLiteral("add");
    EnterEditState();
    ClearRightsBoxes();
    for (QLineEdit *e : {Edit7, Edit9, Edit4, Edit5})
        e->clear();
    Edit7->setFocus();
}

void Tpassword_advance::Button5Click() {
    if (current_ < 0)
        return;
    EnterEditState();
    editState_ = QStringLiteral("edit");
    editPerNo_ = Edit7->text();
    editLogin_ = Edit4->text();
    // The row id is remembered because it decides which record Save updates, even if the login
    // name or staff code is changed in the boxes.
    editRowId_ = users_[current_].rowId;
    Edit4->setText(users_[current_].usrname);
    Edit5->setText(users_[current_].passwd);
    Edit7->setFocus();
}

// Collects the form into one value without checking it; CheckUserSave() judges it later. The type
// is the radio index plus 1, so the first choice gives 1, the administrator, and the second gives
// 2.
UserInput Tpassword_advance::typedUser() const {
    UserInput in;
    in.perNo = Edit7->text();
    in.name = Edit9->text();
    in.usrname = Edit4->text();
    in.passwd = Edit5->text();
    in.passwdAgain = Edit6->text();
    in.typeUser = RadioGroup2->itemIndex() + 1;
    for (int i = 0; i < kRightsCount; ++i)
        in.flags[i] = rightsBoxes[i]->isChecked() ? 1 : 0;
    return in;
}

// Checks, writes, reloads and then returns to browsing. Every refusal or error leaves before
// editState_ changes, so the typed values stay in the boxes and Save can be pressed again.
void Tpassword_advance::Button6Click() {
    const bool adding = editState_ == QLatin1String("add");
    if (!adding && editState_ != QLatin1String("edit"))
        return;
    if (!Database1.open()) {
        prompter().warning(cannotProcess() + QLatin1Char('\n') + Database1.error());
        return;
    }
    const QSqlDatabase db = Database1.db();
    const UserInput input = typedUser();
    // The last argument tells a new user from an edited one. Where a message is shown, the focus
    // then goes to the box that needs correcting.
    switch (CheckUserSave(db, input, adding)) {
    case UserSaveCheck::UnknownStaff:
        say(QStringLiteral("ไม่มีรหัสนี้ ใน ทะเบียนพนักงาน..."),
            QStringLiteral("Cannot find data... This Sales No. is not in the staff register."),
            QStringLiteral("ບໍ່ມີລະຫັດນີ້ ໃນ ທະບຽນພະນັກງານ..."));
        Edit7->setFocus();
        return;
    case UserSaveCheck::DuplicateStaff:
        say(QStringLiteral("รหัสพนักงานนี้มีอยู่ใน ทะเบียน Login แล้ว..."),
            QStringLiteral("Duplicate Name... This Sales No. has a login already."),
            QStringLiteral("ລະຫັດພະນັກງານນີ້ມີຢູ່ໃນ ທະບຽນ Login ແລ້ວ..."));
        Edit7->setFocus();
        return;
    case UserSaveCheck::EmptyLogin:
        return;
    case UserSaveCheck::PasswordMismatch:
        say(QStringLiteral("รหัสไม่เหมือนกัน ลองอีกครั้ง"), QStringLiteral("Password Not Match..."),
            QStringLiteral("ລະຫັດຜ່ານບໍ່ຄືກັນ ລອງອີກຄັ້ງ"));
        Edit5->setFocus();
        return;
    case UserSaveCheck::Ok:
        break;
    }
    QString error;
    // The saved row becomes the current one, so that Edit and Delete act on the user on screen.
    qint64 savedRowId = editRowId_;
    // An insert reports the new row id through savedRowId; an update leaves it at editRowId_.
    const bool saved = adding ? InsertUser(db, input, &error, &savedRowId) : UpdateUser(db, editRowId_, input, &error);
    if (!saved) {
        prompter().warning(cannotProcess() + QLatin1Char('\n') + error);
        return;
    }
    reloadUsers();
    EnterBrowseState();
    // Looked up after the reload, because the index belongs to the new list. If the row is not
    // found, current_ keeps the value reloadUsers() settled on.
    const int at = indexOfRowId(savedRowId);
    if (at >= 0)
        current_ = at;
    editState_ = QStringLiteral("normal");
    FocusNextWork(this);
}

void Tpassword_advance::Button7Click() {
    EnterBrowseState();
    // Must come before the refill below, since DataSource1DataChange() does nothing in the add and
    // edit states.
    editState_ = QStringLiteral("normal");
    // What was typed is dropped: the boxes show the current user again.
    DataSource1DataChange();
    FocusNextWork(this);
}

void Tpassword_advance::Button4Click() {
    if (current_ < 0 || !Database1.open())
        return;
    const QSqlDatabase db = Database1.db();
    // A copy, so the user to delete stays the same one through the question and the deletion,
    // whatever happens to users_ meanwhile.
    const UserRow user = users_[current_];
    // The last administrator cannot be deleted, because then nobody could open the users form any
    // more.
    if (IsLastAdministrator(db, user)) {
        prompter().warning(QStringLiteral("ไม่สามารถลบข้อมูลได้...  ผู้ใช้งาน ระดับ Admin (ระดับ 1) มีเพียง USER เดียว ..."));
        return;
    }
    // Every screen asks, so that nobody is deleted without a Yes.
    if (!prompter().question(
            tri(QStringLiteral("ต้องการลบข้อมูลนี้ ?"), QStringLiteral("Delete ?"), QStringLiteral("ຕ້ອງການລຶບຂໍ້ມູນນີ້ ?"))))
        return;
    QString error;
    if (!DeleteUser(db, user, &error)) {
        say(QStringLiteral("ไม่สามารถดำเนินการได้..."), QStringLiteral("Cannot Process..."),
            QStringLiteral("ບໍ່ສາມາດດຳເນີນການໄດ້..."));
        return;
    }
    reloadUsers();
    // Forces a refresh: reloadUsers() may already have set current_ to the last row, and
    // moveToRow() ignores the row it is on. With 3 users left the last one, index 2, is shown;
    // with none left, moveToRow(-1) does nothing and current_ stays -1.
    current_ = -1;
    moveToRow(int(users_.size()) - 1);
}

// Opens the staff list over the form and preselects the current user's staff row. If the database
// cannot be opened, the list kept from the login is used.
void Tpassword_advance::Button8Click() {
    Panel4->show();
    Panel4->raise();
    Edit8->clear();
    if (Database1.open())
        staff_ = LoadStaff(Database1.db());
    // The old rows go first, or a second search would list the staff twice.
    staffModel_->removeRows(0, staffModel_->rowCount());
    int chosen = -1;
    const QString perNo = current_ >= 0 ? users_[current_].perNo : QString();
    for (std::size_t i = 0; i < staff_.size(); ++i) {
        staffModel_->appendRow({new QStandardItem(staff_[i].saleNo), new QStandardItem(staff_[i].saleName)});
        // The first match wins and letter case is ignored. Without a match chosen stays -1 and the
        // first row is selected below.
        if (chosen < 0 && staff_[i].saleNo.compare(perNo, Qt::CaseInsensitive) == 0)
            chosen = int(i);
    }
    if (staffModel_->rowCount() > 0)
        DBGrid1->selectRow(std::max(chosen, 0));
    Edit8->setFocus();
}

// Selects the first row whose code or name, depending on the radio group, begins with the typed
// text in either letter case. With codes S01 and S02, "s02" selects row 1. An empty text fits the
// first row, and no match leaves the selection as it was.
void Tpassword_advance::Edit8Enter() {
    const int column = RadioGroup1->itemIndex() == 1 ? 1 : 0;
    const QString typed = Edit8->text();
    for (int row = 0; row < staffModel_->rowCount(); ++row) {
        if (staffModel_->item(row, column)->text().startsWith(typed, Qt::CaseInsensitive)) {
            DBGrid1->selectRow(row);
            break;
        }
    }
    // The focus moves on even without a match, so a second Enter takes the selected row back to
    // the form.
    Button9->setFocus();
}

void Tpassword_advance::RadioGroup1Click() {
    // The typed text was meant for the other column, so it is dropped when the search changes.
    Edit8->clear();
    Edit8->setFocus();
}

void Tpassword_advance::Button9Click() {
    Panel4->hide();
    // The selection must be read before the rows are removed at the end, since removing them
    // empties it. Code and name are copied together, so no further lookup is needed.
    const QModelIndexList rows = DBGrid1->selectionModel()->selectedRows();
    if (!rows.isEmpty()) {
        Edit7->setText(staffModel_->item(rows.first().row(), 0)->text());
        Edit9->setText(staffModel_->item(rows.first().row(), 1)->text());
    }
    staffModel_->removeRows(0, staffModel_->rowCount());
}

void Tpassword_advance::CheckBox51Click() {
    // The toggle decides, not the tick of the box. Starting from 1, the first click ticks every
    // right and offers clearing, the second clears them and offers ticking again. Nothing is
    // stored until Save.
    if (selectAllToggle_ == 1) {
        CheckBox51->setText(selectAllCaption(false));
        selectAllToggle_ = 0;
        setRightsBoxes(true);
    } else {
        CheckBox51->setText(selectAllCaption(true));
        selectAllToggle_ = 1;
        setRightsBoxes(false);
    }
}

void Tpassword_advance::Button3Click() {
    setFixedSize(kLoginWidth, kHeight);
    // Sent before UserType is cleared, so a directly connected slot still sees the type of the
    // user who is leaving.
    emit loggedOut();
    UserType = 0;
    close();
}

// Leaves the window with the login in force: closeEvent() clears only this window's own data, not
// the global login values.
void Tpassword_advance::Button2Click() {
    close();
}

void Tpassword_advance::Image3Click() {
    // The folder and the file are joined as they are, so AppFolder has to bring its own trailing
    // slash.
    ShellOpen(ShellFileUrl(AppFolder + QStringLiteral("book_mendaro/password.pdf")));
}

// Empties the typed login and the loaded users, sets current_ to -1 to match the empty list and
// closes the connection. The next login therefore reads the users afresh.
void Tpassword_advance::closeEvent(QCloseEvent *event) {
    Edit1->clear();
    Edit2->clear();
    users_.clear();
    current_ = -1;
    Database1.close();
    event->accept();
}
