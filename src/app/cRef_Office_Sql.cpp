/*
 * Lets the user view and change the shop's name, tax number, address and contacts, held in one
 * settings row. The constructor builds the widgets and then loads the row into the boxes, which
 * stay read-only until an edit begins. The buttons of the base class lead to beginEdit, cancelEdit
 * and saveSettings, and editState_ tells the activation code whether an edit is under way. A
 * successful save ends the program; a failed one reads the row again and leaves the edit. The
 * office number shown and saved is the global OfficeNo, not the text of its box.
 */
#include "app/cRef_Office_Sql.h"

#include "core/cglobal.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/shopsettings.h"
#include "core/sidefiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace cglobal;

// The order matters: FormCreate fills and locks boxes that buildLayout has to create first.
TRef_Office_Sql::TRef_Office_Sql(QWidget *parent) : SettingsWindow(parent, QStringLiteral("Ref_Office_Sql")) {
    buildLayout();
    FormCreate();
}

TRef_Office_Sql::~TRef_Office_Sql() = default;

TRef_Office_Sql *TRef_Office_Sql::Open(QWidget *parent) {
    return OpenNewWindow(forms::Ref_Office_Sql, parent);
}

// Creates the two pages and their boxes, then joins them to Panel1 of the base class. Signals are
// connected at the end, once every widget they touch exists.
void TRef_Office_Sql::buildLayout() {
    RefSheet = new QTabWidget(this);
    RefSheet->setObjectName(QStringLiteral("RefSheet"));
    T_Office = new QWidget;
    T_Office->setObjectName(QStringLiteral("T_Office"));
    send_data = new QWidget;
    send_data->setObjectName(QStringLiteral("send_data"));

    // Makes a box on the company page with a length limit. setMaxLength counts characters, not
    // bytes.
    auto edit = [this](const char *name, int maxLength) {
        auto *e = new QLineEdit(T_Office);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        return e;
    };
    // The limits are the column widths, so nothing typed is cut off in the row.
    Edit1 = edit("Edit1", 80);
    Edit13 = edit("Edit13", 3);
    Edit2 = edit("Edit2", 13);
    Edit3 = edit("Edit3", 80);
    Edit4 = edit("Edit4", 80);
    Edit5 = edit("Edit5", 40);
    Edit6 = edit("Edit6", 5);
    Edit7 = edit("Edit7", 25);
    Edit8 = edit("Edit8", 25);
    Edit9 = edit("Edit9", 50);

    auto *form = new QFormLayout;
    auto row = [&](const char *thai, const char *eng, QWidget *box) { form->addRow(ThaiOrEnglish(thai, eng), box); };
    row("ชื่อสถานประกอบการ", "Office Name", Edit1);
    auto *officeRow = new QHBoxLayout;
    officeRow->addWidget(Edit13);
    officeRow->addWidget(new QLabel(ThaiOrEnglish("3 หลัก (เช่น 000  001  002  999)", "<3 digits>"), T_Office));
    // This row holds a box and a hint side by side, so it is added as a layout and not through the
    // row helper, which takes a single widget.
    form->addRow(ThaiOrEnglish("รหัส สนง. / สาขา", "Office No / Branch normal = 000"), officeRow);
    row("เลขประจำตัวผู้เสียภาษี", "Tax ID.", Edit2);
    row("ที่อยู่", "Address", Edit3);
    row("ต./แขวง  อ./เขต", "Address2", Edit4);
    row("จังหวัด", "Province", Edit5);
    row("รหัสไปรษณีย์", "Zip", Edit6);
    row("โทร.", "Tel", Edit7);
    row("แฟกซ์", "Fax", Edit8);
    row("E-Mail", "Email", Edit9);

    Image1 = new QLabel(T_Office);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(160, 120);
    Image3 = new QLabel(T_Office);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setFixedSize(160, 120);
    auto *pictures = new QVBoxLayout;
    pictures->addWidget(Image1);
    pictures->addWidget(Image3);
    pictures->addStretch(1);
    auto *page = new QHBoxLayout(T_Office);
    page->addLayout(form, 1);
    page->addLayout(pictures);

    Memo2 = new QPlainTextEdit(send_data);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Button2 = new QPushButton(QStringLiteral("End"), send_data);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto *sendPage = new QVBoxLayout(send_data);
    sendPage->addWidget(Memo2);
    sendPage->addWidget(Button2);

    RefSheet->addTab(T_Office, QStringLiteral("บริษัท"));
    RefSheet->addTab(send_data, QStringLiteral("send data"));

    auto *top = new QVBoxLayout(this);
    top->addWidget(Panel1);
    top->addWidget(RefSheet);

    // Enter walks the boxes in reading order and wraps round.
    const QList<QLineEdit *> chain{Edit1, Edit13, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
    // The remainder closes the ring: there are ten boxes, so from index 9 (Edit9) the next is (9 +
    // 1) % 10 = 0, which is Edit1. The receiver of the connection is the next box, so the
    // connection goes away with it.
    for (int i = 0; i < chain.size(); ++i) {
        QLineEdit *next = chain.at((i + 1) % chain.size());
        connect(chain.at(i), &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }
    // Connected after the pages were added, because adding the first page already changes the
    // current one and would call RefSheetChange in the middle of building.
    connect(RefSheet, &QTabWidget::currentChanged, this, &TRef_Office_Sql::RefSheetChange);
    connect(Button2, &QPushButton::clicked, this, &TRef_Office_Sql::Button2Click);
}

void TRef_Office_Sql::applyCaptions() {
    setWindowTitle(ThaiOrEnglish(" ข้อมูลอ้างอิง สถานประกอบการ", " OFFICE "));
    SpeedButton3->setText(ThaiOrEnglish("แ&ก้ไข", "&Edit"));
    SpeedButton6->setText(ThaiOrEnglish("&ยกเลิก", "&Cancel"));
    SpeedButton8->setText(ThaiOrEnglish("&บันทึก", "&Save"));
    SpeedButton2->setText(ThaiOrEnglish("เลิก", "E&xit"));
}

// Brings the new window to its resting state: company page in front, captions set, boxes locked,
// no edit. The row is read last, so an error message appears over a window that is otherwise
// ready.
void TRef_Office_Sql::FormCreate() {
    PlaceOnScreen(this, QPoint(70, 2));
    RefSheet->setCurrentWidget(T_Office);
    applyCaptions();
    setBoxesEditable(false);
    setEditing(false);
    prompter().info(LibraryPath + QStringLiteral("   ") + DatabasePath);
    openQuery();
}

// Fills the boxes from the settings row. A missing row counts as success and leaves the boxes as
// they are; false means no connection or a failed read, and the latter is reported here. It also
// serves saveSettings, which calls it after a failed write to bring the stored values back.
bool TRef_Office_Sql::openQuery() {
    if (!Database1_.ensure())
        return false;
    QString error;
    const std::optional<ShopSettings> shop = ReadShopSettings(Database1_.db(), &error);
    if (!shop) {
        prompter().warning(error);
        return false;
    }
    if (!shop->found)
        return true;
    Edit1->setText(shop->ofName);
    // Loading has an effect beyond this window: the branch in the row becomes the global
    // OfficeFilter, while the box beside it shows OfficeNo.
    OfficeFilter = shop->ofBranch;
    Edit13->setText(OfficeNo);
    Edit2->setText(shop->ofTaxid);
    Edit3->setText(shop->ofAdd1);
    Edit4->setText(shop->ofAdd2);
    Edit5->setText(shop->ofAdd4);
    Edit6->setText(shop->ofZip);
    Edit7->setText(shop->ofTel);
    Edit8->setText(shop->ofFax);
    Edit9->setText(shop->ofEmail);
    return true;
}

// Serves the locking of the boxes, where the order does not matter; the order for the Enter key is
// a separate list in buildLayout. A new box has to go into both.
QList<QLineEdit *> TRef_Office_Sql::boxes() const {
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit13};
}

void TRef_Office_Sql::setBoxesEditable(bool editable) {
    for (QLineEdit *e : boxes())
        e->setReadOnly(!editable);
}

// WindowActivate arrives each time the window gets the focus back, not just the first time, so
// FormActivate must bear being repeated. The event is still passed on afterwards.
bool TRef_Office_Sql::event(QEvent *e) {
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(e);
}

void TRef_Office_Sql::FormActivate() {
    // A message box shown during an edit hands the focus back here; the edit goes on.
    if (editState_ != QLatin1String("edit"))
        setEditing(false);
    // The pictures are asked for again at every activation, so the window does not depend on what
    // was loaded when it was built.
    ShowPicture(Image3, QStringLiteral("pict_help.jpg"));
    ShowPicture(Image1, QStringLiteral("logo.bmp"));
    // Where the printed forms read the logo from: the program's own folder, whatever its name.
    Image1->setToolTip(
        QStringLiteral("นำแฟ้มรูปภาพที่ต้องการ เก็บไว้ที่ ") +
        QDir::toNativeSeparators(QFileInfo(SideFilePath(AppFolder + QStringLiteral("logo.bmp"))).absoluteFilePath()));
    applyCaptions();
}

// Puts the office number back to OfficeNo before unlocking, so an edit starts from the value that
// a save will write.
void TRef_Office_Sql::beginEdit() {
    Edit13->setText(OfficeNo);
    setBoxesEditable(true);
    Edit1->setFocus();
}

// The state must leave "edit" here, or the next FormActivate would take the edit for still running
// and skip setEditing(false).
void TRef_Office_Sql::cancelEdit() {
    setBoxesEditable(false);
    editState_ = QStringLiteral("normal");
}

// Checks the name, writes the row and ends the program. It returns true only after the end has
// been requested; false means that nothing was saved. The name is the one box that must not be
// empty, and the other texts go to the row as typed.
bool TRef_Office_Sql::saveSettings() {
    if (Edit1->text().isEmpty()) {
        prompter().info(ThaiOrEnglish("ไม่มีข้อมูลรหัส ... ", "No Data found... "));
        Edit2->setFocus();
        return false;
    }
    // The office code of this installation goes into both columns, whatever the box shows.
    const SettingsAssignments values{
        {QStringLiteral("of_name"), Edit1->text()},  {QStringLiteral("of_no"), OfficeNo},
        {QStringLiteral("of_branch"), OfficeNo},     {QStringLiteral("of_taxid"), Edit2->text()},
        {QStringLiteral("of_add1"), Edit3->text()},  {QStringLiteral("of_add2"), Edit4->text()},
        {QStringLiteral("of_add4"), Edit5->text()},  {QStringLiteral("of_zip"), Edit6->text()},
        {QStringLiteral("of_tel"), Edit7->text()},   {QStringLiteral("of_fax"), Edit8->text()},
        {QStringLiteral("of_email"), Edit9->text()},
    };
    QString error;
    // The connection is checked first, and || skips the write when there is none. After a failure
    // openQuery replaces the typed text with the stored values if it can read them, and the state
    // is set to normal before the Cancel button's handler runs.
    if (!Database1_.ensure() || !WriteSettingsRow(Database1_.db(), values, &error)) {
        prompter().warning(QStringLiteral("ไม่สามารถบันทึกข้อมูลได้..."));
        openQuery();
        editState_ = QStringLiteral("normal");
        SpeedButton6Click();
        return false;
    }
    prompter().info(QStringLiteral("update"));
    // The third text is empty, so when tri picks that one the closing message is left out and the
    // program ends without it.
    const QString closing =
        tri(QStringLiteral("Program will close now. โปรแกรมนี้จะปิดตัวเองทันที เมื่อเปิดขึ้นมาใหม่ "
                           "ค่าที่ตั้งไว้จึงจะมีผล "),
            QStringLiteral("Program will close now. After open!  new configuration will effict. "), QString());
    if (!closing.isEmpty())
        prompter().info(closing);
    // Comes last because the messages above have to be shown while the program is still running.
    EndProgramForNewSettings();
    return true;
}

// Runs on a change of page by hand and also on the one Button2Click makes, so going to the other
// page or back drops the editing state.
void TRef_Office_Sql::RefSheetChange() {
    setEditing(false);
}

void TRef_Office_Sql::Button2Click() {
    RefSheet->setCurrentWidget(T_Office);
}
