/*
 * Shows and stores the settings that steer the whole program: document prefixes, tax,
 * point-of-sale behaviour and the cash drawer port. The row is read once, at the first activation,
 * into row_, and LoadSystemSettings copies it to the widgets, both then and on Cancel. The drawer
 * port lives in two places, a small file and a column of the row; the file is preferred when
 * loading and a save writes both. Language and stock source are loaded into hidden groups, but a
 * save takes them from row_. A successful save ends the program, because the new values take
 * effect at the next start.
 */
#include "app/cRef_Sys_Sql.h"

#include "core/cglobal.h"
#include "core/prompter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cglobal;

namespace {

// Thai is the fallback: a language value other than English or Lao counts as Thai, so a caption is
// found for every value.
bool isThai() {
    return Language != ScreenLanguage::English && Language != ScreenLanguage::Lao;
}
// Used where Lao has a wording of its own; elsewhere Lao shares the English text through caption
// and items.
bool isLao() {
    return Language == ScreenLanguage::Lao;
}

// Thai with the Thai screen language; the English text with English and Lao, as the window shows them.
QString caption(const char *thai, const char *eng) {
    return isThai() ? QString::fromUtf8(thai) : QString::fromUtf8(eng);
}

// The two lists must hold the same choices in the same order. The code works with positions,
// whatever the language: saveSettings, for example, takes index 0 of RadioGroup7 as no stock
// check.
QStringList items(std::initializer_list<const char *> thai, std::initializer_list<const char *> eng) {
    QStringList out;
    for (const char *t : isThai() ? thai : eng)
        out << QString::fromUtf8(t);
    return out;
}

const char *const kSaveFailed = "ไม่สามารถบันทึกข้อมูลได้  ต้องดำเนินการใหม่อีกครั้ง...";

} // namespace

// Only builds and places the window. The values come at the first activation, so an error message
// about the row appears when the window is in use.
TRef_Sys_Sql::TRef_Sys_Sql(QWidget *parent) : SettingsWindow(parent, QStringLiteral("Ref_Sys_Sql")) {
    buildLayout();
    PlaceOnScreen(this, QPoint(2, 1));
    AtFirstActivation(this, [this] { FormActivate(); });
}

TRef_Sys_Sql::~TRef_Sys_Sql() = default;

TRef_Sys_Sql *TRef_Sys_Sql::Open(QWidget *parent) {
    return OpenNewWindow(forms::Ref_Sys_Sql, parent);
}

// Creates the prefix boxes, the option groups, the drawer choice and the hidden helpers, then
// arranges the visible ones. Titles and items are filled in by applyCaptions at the end, which
// needs every widget to exist.
void TRef_Sys_Sql::buildLayout() {
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *prefixGrid = new QGridLayout(GroupBox1);
    // Adds one line to the prefix grid: a label, a box for the prefix and a fixed sample of the
    // number that follows it. The sample is read-only and cannot take the focus, so Tab goes from
    // prefix to prefix.
    auto prefixRow = [&](const char *name, const char *sample) {
        // Read before the widgets are added, so each call gets the next free row and the lines
        // appear in the order of the calls.
        const int row = prefixGrid->rowCount();
        auto *label = new QLabel(GroupBox1);
        auto *box = new QLineEdit(GroupBox1);
        box->setObjectName(QString::fromLatin1(name));
        // The limit counts characters, while saveSettings counts UTF-8 bytes, so a text that fits
        // the box may still be refused there.
        box->setMaxLength(4);
        auto *fixed = new QLineEdit(QString::fromLatin1(sample), GroupBox1);
        fixed->setReadOnly(true);
        fixed->setFocusPolicy(Qt::NoFocus);
        // A narrow screen squeezes the grid: the prefix and the number after it stay readable whole.
        KeepRoomForText(box, QStringLiteral("WWWW"));
        KeepRoomForText(fixed, QString::fromLatin1(sample));
        prefixGrid->addWidget(label, row, 0);
        prefixGrid->addWidget(box, row, 1);
        prefixGrid->addWidget(fixed, row, 2);
        // The labels are kept in the order of the calls and applyCaptions finds them by index 0 to
        // 5. A new line in the middle would shift the captions of those after it.
        prefixLabels_ << label;
        samples_ << fixed;
        return box;
    };
    Edit2 = prefixRow("Edit2", "-1-000001");
    Edit3 = prefixRow("Edit3", "-2-000001");
    Edit9 = prefixRow("Edit9", "-3-000001");
    Edit11 = prefixRow("Edit11", "-4-000001");
    Edit16 = prefixRow("Edit16", "-5-000001");
    Edit17 = prefixRow("Edit17", "-7-000001");

    auto group = [this](const char *name) { return new RadioGroup(QString::fromLatin1(name), QString(), {}, this); };
    RadioGroup10 = group("RadioGroup10");
    RadioGroup6 = group("RadioGroup6");
    RadioGroup3 = group("RadioGroup3");
    RadioGroup15 = group("RadioGroup15");
    RadioGroup7 = group("RadioGroup7");
    RadioGroup1 = group("RadioGroup1");
    RadioGroup2 = group("RadioGroup2");
    RadioGroup12 = group("RadioGroup12");
    RadioGroup16 = group("RadioGroup16");
    RadioGroup14 = group("RadioGroup14");
    RadioGroup13 = group("RadioGroup13");
    // These groups stay alive though hidden, because groups() hands them out and
    // LoadSystemSettings sets a value on each.
    for (RadioGroup *hidden : {RadioGroup12, RadioGroup16, RadioGroup14, RadioGroup13})
        hidden->hide();

    GroupBoxDrawer = new QGroupBox(this);
    GroupBoxDrawer->setObjectName(QStringLiteral("GroupBoxDrawer"));
    ComboBox1 = new QComboBox(GroupBoxDrawer);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Nine entries, 0 to 8, in rising order, so the position in the list is the port number
    // itself. Loading and saving both rely on this: port "3" selects index 3, and index 3 is saved
    // as "3".
    for (int port = 0; port <= 8; ++port)
        ComboBox1->addItem(QString::number(port));
    drawerLabel_ = new QLabel(GroupBoxDrawer);
    auto *drawerRow = new QHBoxLayout(GroupBoxDrawer);
    drawerRow->addWidget(ComboBox1);
    drawerRow->addWidget(drawerLabel_, 1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setFixedSize(160, 120);

    auto *options = new QGridLayout;
    options->addWidget(RadioGroup10, 0, 0);
    options->addWidget(RadioGroup6, 0, 1);
    options->addWidget(RadioGroup3, 1, 0);
    options->addWidget(RadioGroup15, 1, 1);
    options->addWidget(RadioGroup7, 2, 0);
    options->addWidget(RadioGroup1, 2, 1);
    options->addWidget(RadioGroup2, 3, 0);
    options->addWidget(GroupBoxDrawer, 3, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addWidget(Image3);
    left->addStretch(1);
    auto *page = new QHBoxLayout;
    page->addLayout(left);
    page->addLayout(options, 1);
    auto *top = new QVBoxLayout(this);
    top->addWidget(Panel1);
    top->addLayout(page);

    applyCaptions();
    setEditing(false);
}

// Sets the texts for the current language. FormActivate repeats it before the values are loaded,
// so a language changed since the window was built is respected and the groups have their items
// first.
void TRef_Sys_Sql::applyCaptions() {
    setWindowTitle(isLao() ? QStringLiteral("ຕິ້ງຄ່າການທຳງານ DravonSTOCK ")
                           : caption(" ข้อมูลอ้างอิงตั้งค่าระบบ", " Setup DravonStock "));
    GroupBox1->setTitle(caption("[ หมวดนำหน้าใบสำคัญ  ]", " Prefix Bill <4 Digit> "));
    prefixLabels_[0]->setText(caption("ขายโดยใบส่งของ", "Delivery no vat"));
    prefixLabels_[1]->setText(caption("ขายโดยใบกำกับภาษี", "Delivery vat"));
    prefixLabels_[2]->setText(caption("ซื้อโดยใบส่งของ", "Order no vat"));
    prefixLabels_[3]->setText(caption("ซื้อโดยใบกำกับภาษี", "Order vat"));
    prefixLabels_[4]->setText(isLao() ? QStringLiteral("Temp Order") : caption("ใบสั่งซื้อ", "Temp Orde"));
    prefixLabels_[5]->setText(caption("ใบเสนอราคา", "Quotation"));

    RadioGroup10->setTitle(caption("  ระบบภาษี    ", " System TAX "));
    RadioGroup10->setItems(items({"เหมาจ่าย", "มูลค่าเพิ่ม"}, {"No Vat", "Vat"}));
    RadioGroup6->setTitle(caption("  รูปแบบภาษี  ", " Type of TAX "));
    RadioGroup6->setItems(items({"ไม่รวม (EXT VAT)", "รวมแล้ว (INC VAT)"}, {"Exclude Vat", "Include Vat"}));
    RadioGroup3->setTitle(caption("  การกำหนดพนักงานระบบ  P.O.S   ", " Choose sale for new bill <P.O.S> "));
    RadioGroup3->setItems(items({"ครั้งเดียว", "ทุกครั้งที่เปิดบิล"}, {"One Time", "Every Time"}));
    RadioGroup15->setTitle(caption("  การขายแบบมีโปรโมชั่น    ", " Promotion "));
    RadioGroup15->setItems(items({"ปิด", "เปิด"}, {"Close", "Open"}));
    RadioGroup7->setTitle(caption("ระบบ POS ตรวจจำนวนสินค้าก่อน หรือ ไม่  ", " P.O.S Check Qty Before sale "));
    RadioGroup7->setItems(items({"ไม่นับ", "ตรวจนับ"}, {"No", "Yes"}));
    RadioGroup1->setTitle(caption("ใช้ระบบสัมผัส หรือ ไม่  ", " Touch Screen "));
    RadioGroup1->setItems(items({"ไม่ใช้", "ใช้"}, {"No", "Yes"}));
    RadioGroup2->setTitle(caption("  ระบบนำทางอัตโนมัติ ", " Auto Pilot "));
    RadioGroup2->setItems(items({"ไม่", "นำทางอัตโนมัติ"}, {"No", "Auto"}));
    GroupBoxDrawer->setTitle(caption("  ลิ้นชักเก็บเงินต่อที่ ComPort 1-8   ", " Choose cash Drawer port 1-8"));
    drawerLabel_->setText(caption("0 ไม่ต่อลิ้นชักเก็บเงิน", "0 = Not use Cashdrawer"));

    // The captions of the hidden groups are the same in every language and do not pass through
    // caption.
    RadioGroup12->setTitle(QStringLiteral("  ระบบภาษาหน้าจอ  / Screen Langquage "));
    RadioGroup12->setItems({QStringLiteral("ไทย"), QStringLiteral("English"), QStringLiteral("ລາວ")});
    RadioGroup16->setTitle(QStringLiteral("  ระบบภาษา บิล/ใบสำคัญ Bill Langquage "));
    RadioGroup16->setItems({QStringLiteral("ไทย"), QStringLiteral("English"), QStringLiteral("ລາວ")});
    RadioGroup14->setTitle(QStringLiteral("  SKIN (User Interface)"));
    RadioGroup14->setItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    RadioGroup13->setTitle(QStringLiteral("  เบิก STOCK สินค้าจาก    "));
    RadioGroup13->setItems({QStringLiteral("ส่วนกลาง"), QStringLiteral("เฉพาะแต่ละสาขา")});

    SpeedButton3->setText(caption("แ&ก้ไข", "&Edit"));
    SpeedButton6->setText(caption("&ยกเลิก", "&Cancel"));
    SpeedButton8->setText(caption("บัน&ทึก", "&Save"));
    SpeedButton2->setText(caption("เ&ลิก", "E&xit"));
}

// Gives the six prefix boxes in a fixed order. beginEdit and saveSettings both walk this list and
// compare the results by position, so they must go on sharing it.
QList<QLineEdit *> TRef_Sys_Sql::prefixBoxes() const {
    return {Edit2, Edit3, Edit9, Edit11, Edit16, Edit17};
}

// Maps columns to groups for loading. saveSettings has its own list of columns, so a new setting
// has to be added in both places or it would be shown and never written, or the reverse.
QList<QPair<const char *, RadioGroup *>> TRef_Sys_Sql::groups() const {
    return {{"touch", RadioGroup1},     {"skin_rent", RadioGroup2}, {"skin_business", RadioGroup14},
            {"pos_pass", RadioGroup3},  {"type_vat", RadioGroup6},  {"pos_chk_stk", RadioGroup7},
            {"have_vat", RadioGroup10}, {"langque", RadioGroup12},  {"lang_bill", RadioGroup16},
            {"fg_stock", RadioGroup13}, {"auto_mix", RadioGroup15}};
}

// Runs at the first activation: clears the editing state, sets the texts, reads the row and shows
// it. The state is cleared first, so the disabling of SpeedButton3 after a failed read is the last
// word on that button.
void TRef_Sys_Sql::FormActivate() {
    setEditing(false);
    ShowPicture(Image3, QStringLiteral("pict_help.jpg"));
    applyCaptions();
    QString error;
    std::optional<SettingsRow> row;
    if (Database1_.ensure())
        row = ReadSettingsRow(Database1_.db(), &error);
    // Two cases end here. A read that worked but found no row gets its own message; with no result
    // at all the error of the read is shown, or nothing if ensure() refused and left the text
    // empty.
    if (!row || !row->found) {
        if (row)
            error = QStringLiteral("prismsys: no settings row");
        if (!error.isEmpty())
            prompter().warning(error);
        // Saving what was never loaded would put design values over the stored settings.
        SpeedButton3->setEnabled(false);
        return;
    }
    // row_ is filled only after the row proved to exist, so row_.found can later tell cancelEdit
    // whether there is anything to put back.
    row_ = *row;
    // The argument asks for a warning if the drawer file cannot be used; the call from cancelEdit
    // does not ask for it explicitly.
    LoadSystemSettings(true);
    for (QLineEdit *box : {Edit2, Edit3, Edit9, Edit11})
        box->setReadOnly(true);
}

// Copies row_ to the widgets and settles the drawer port. It does not read the row again, so after
// Cancel the boxes show what was loaded, not what another computer may have stored since.
void TRef_Sys_Sql::LoadSystemSettings(bool announce) {
    Edit2->setText(row_.text(QStringLiteral("prefix1")));
    Edit3->setText(row_.text(QStringLiteral("prefix2")));
    Edit9->setText(row_.text(QStringLiteral("prefix3")));
    Edit11->setText(row_.text(QStringLiteral("prefix4")));
    Edit16->setText(row_.text(QStringLiteral("prefix5")));
    Edit17->setText(row_.text(QStringLiteral("prefix7")));

    // A missing or unusable drawer file must not stop the loading: the rest of the window would keep
    // design values that a save would then store. The port stored with the settings stands in.
    const std::optional<QString> file = ReadDrawerFile();
    // The port is settled in up to three steps: the file's text, then the com_port column with
    // spaces cut, then "0". With no file and a column holding " 3 ", the text tested is "3"; if
    // IsDrawerPort refuses it, port becomes "0", which the window describes as no drawer.
    QString port = file.value_or(QString());
    if (!file || !IsDrawerPort(port)) {
        port = row_.text(QStringLiteral("com_port")).trimmed();
        if (!IsDrawerPort(port))
            port = QStringLiteral("0");
        if (announce) {
            const QString name = QString::fromLatin1(kDrawerFileName);
            prompter().warning(isThai() ? QStringLiteral("อ่านแฟ้ม \"%1\" ไม่ได้ แสดงช่องลิ้นชักเก็บเงินตามค่าที่บันทึกไว้ (%2) "
                                                         "เมื่อบันทึก แฟ้มจะถูกเขียนใหม่")
                                              .arg(name, port)
                                        : QStringLiteral("Cannot read the file \"%1\"; the cash drawer port stored in "
                                                         "the settings (%2) is shown. Saving writes the file again.")
                                              .arg(name, port));
        }
    }
    Memo1->setPlainText(file.value_or(QString()));
    CashDrawerPort = port;
    // By now port is either a text that IsDrawerPort accepted or "0", so the conversion gives an
    // index of the list built from 0 to 8.
    ComboBox1->setCurrentIndex(port.toInt());

    for (const auto &[column, group] : groups())
        group->setStoredValue(row_.value(QString::fromLatin1(column)));
}

// Remembers the prefixes as they stand before the edit, for the comparison after saving. The list
// is cleared first, since a second edit would otherwise add six more entries and the comparison
// could never match.
void TRef_Sys_Sql::beginEdit() {
    prefixesAtEdit_.clear();
    for (QLineEdit *box : prefixBoxes())
        prefixesAtEdit_ << box->text();
    for (QLineEdit *box : {Edit2, Edit3, Edit9, Edit11})
        box->setReadOnly(false);
}

// Puts the loaded values back over the changed ones. If no row was loaded, the widgets are left
// alone, because an empty row_ would blank them.
void TRef_Sys_Sql::cancelEdit() {
    if (row_.found)
        LoadSystemSettings();
}

// Checks the input, writes row and drawer file, tells the user what follows and ends the program.
// Each return of false comes before the in-memory state is changed, so after a refusal the window
// still shows what was typed.
bool TRef_Sys_Sql::saveSettings() {
    // Just a notice about selling without a stock check: the save goes on whatever the user makes
    // of it, and it appears even if a prefix is refused afterwards.
    if (RadioGroup7->itemIndex() == 0)
        SayThaiOrEnglish("เลือกไม่ตรวจนับสินค้าก่อนการขาย เฉพาะระบบ ( P.O.S เท่านั้น )  จะไม่ตรวจว่ามีจำนวนจริงใน Stock หรือไม่ "
                         "ถ้าจะเลือกใช้งานต้องแน่ใจว่ามีสินค้าอยู่จริง...",
                         "P.O.S.... If choose no check stock before sale ...  << System do not check stock >>");
    // Document numbers keep their prefix in four bytes; a Thai letter alone takes three.
    for (QLineEdit *box : {Edit2, Edit3, Edit9, Edit11}) {
        // "AB01" is four bytes and passes. One Thai letter with one Latin letter gives 3 + 1 = 4
        // and passes too, while two Thai letters give 6 and are refused. The loop stops at the
        // first bad box and puts the focus there.
        if (box->text().toUtf8().size() != 4) {
            prompter().warning(QStringLiteral("ข้อมูลหมวดนำหน้าไม่ครบ 4 หลัก"));
            box->setFocus();
            return false;
        }
    }
    // Outside an edit nothing is written, though the notice and the prefix check above have
    // already run.
    if (editState_ != QLatin1String("edit"))
        return false;

    // The groups this window does not show go back exactly as they were read.
    auto kept = [this](const char *column) { return row_.value(QString::fromLatin1(column)); };
    const QString port = QString::number(ComboBox1->currentIndex());
    // Two boxes each feed two columns: Edit16 goes to prefix5 and prefix6, Edit17 to prefix7 and
    // prefix8. Loading reads prefix5 and prefix7, so after a save the partner columns hold the
    // same text. The port is stored here as well as in the file, which is what allows the column
    // to stand in when the file cannot be read.
    const SettingsAssignments values{
        {QStringLiteral("skin_business"), kept("skin_business")},
        {QStringLiteral("skin_rent"), RadioGroup2->storedValue()},
        {QStringLiteral("touch"), RadioGroup1->storedValue()},
        {QStringLiteral("prefix1"), Edit2->text()},
        {QStringLiteral("prefix2"), Edit3->text()},
        {QStringLiteral("prefix3"), Edit9->text()},
        {QStringLiteral("prefix4"), Edit11->text()},
        {QStringLiteral("prefix5"), Edit16->text()},
        {QStringLiteral("prefix6"), Edit16->text()},
        {QStringLiteral("prefix7"), Edit17->text()},
        {QStringLiteral("prefix8"), Edit17->text()},
        {QStringLiteral("com_port"), port},
        {QStringLiteral("type_vat"), RadioGroup6->storedValue()},
        {QStringLiteral("pos_chk_stk"), RadioGroup7->storedValue()},
        {QStringLiteral("have_vat"), RadioGroup10->storedValue()},
        {QStringLiteral("langque"), kept("langque")},
        {QStringLiteral("lang_bill"), kept("lang_bill")},
        {QStringLiteral("fg_stock"), kept("fg_stock")},
        {QStringLiteral("auto_mix"), RadioGroup15->storedValue()},
        {QStringLiteral("pos_pass"), RadioGroup3->storedValue()},
    };
    QString error;
    // || skips the write when there is no connection. Row and file go through one call, so a
    // single result decides whether the save counts as done.
    if (!Database1_.ensure() || !WriteSettingsRowAndDrawerFile(Database1_.db(), values, port, &error)) {
        // The edit goes on, so that a second Save writes the row again.
        prompter().warning(QString::fromUtf8(kSaveFailed));
        return false;
    }
    // From here on the save has succeeded, so the memo, the global port and the state are brought
    // into line with what was written.
    Memo1->setPlainText(port);
    CashDrawerPort = port;
    editState_ = QStringLiteral("normal");

    QStringList prefixes;
    for (QLineEdit *box : prefixBoxes())
        prefixes << box->text();
    // Compares position by position with the list from beginEdit. Changing "AB01" to "AB02" brings
    // up the hint about document numbers; typing the old text back before saving does not.
    if (prefixes != prefixesAtEdit_)
        SayThaiOrEnglish("มีการเปลี่ยนหมวด ต้องกำหนดเลขที่ใบสำคัญใหม่ที่ เมนู / เริ่ม-เลิก/กำหนดเลขที่ใบสำคัญ / ปรับปัจจุบัน ... ",
                         "Goto Menu Fix Bill No. and process it... ");
    SayThaiOrEnglish("โปรแกรมนี้จะปิดตัวเองทันที เมื่อเปิดขึ้นมาใหม่ ค่าที่ตั้งไว้จึงจะมีผล ",
                     "Program will close now. After open!  new configuration will effict. ");
    // Must stay behind the messages, which tell the user why the program is about to close and
    // what to do after the next start.
    EndProgramForNewSettings();
    return true;
}
