/*
 * Shows and stores the print options kept in the settings row. Building the window touches no
 * database; the row is read at the first activation into row_, and ShowPrintSettings copies it
 * from there to the radio groups and boxes. Cancel uses the same copy to put the old choices back
 * without another read. A save checks the bill offsets, writes the options in one call and reads
 * the row again, so that row_ follows what is stored. Without a loaded row the Edit button is
 * disabled.
 */
#include "app/cRef_Print.h"

#include "core/cglobal.h"
#include "core/prompter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cglobal;

namespace {

// Gives the same texts for either language, for paper names that are not translated, while still
// going through the list form that setItems is given elsewhere.
QStringList latin(std::initializer_list<const char *> texts) {
    return ThaiOrEnglish(texts, texts);
}

// A stored real shown as its text ("0", "12.5").
QString offsetText(const QVariant &value) {
    return value.toString();
}

} // namespace

// The reading is put off to the first activation, because the window may be created long before
// anyone opens it. Until then row_ is empty and the groups hold no stored choices.
TRef_Print::TRef_Print(QWidget *parent) : SettingsWindow(parent, QStringLiteral("Ref_Print")) {
    buildLayout();
    PlaceOnScreen(this, QPoint(2, 1));
    AtFirstActivation(this, [this] { FormActivate(); });
}

TRef_Print::~TRef_Print() = default;

// Keeps to one window: an existing one is brought to the front with its present contents, and
// parent is used only when a window has to be made. The QPointer turns null if the window is
// destroyed, so the next call makes a new one instead of using a dead pointer.
TRef_Print *TRef_Print::Open(QWidget *parent) {
    if (!forms::Ref_Print)
        forms::Ref_Print = new TRef_Print(parent);
    TRef_Print *w = forms::Ref_Print;
    ShowInFront(w);
    return w;
}

// Creates the widgets without texts; applyCaptions supplies titles and items at the end. The
// member pointers have no initial value for most widgets, so nothing here may use one before its
// line has run.
void TRef_Print::buildLayout() {
    auto group = [this](const char *name) { return new RadioGroup(QString::fromLatin1(name), QString(), {}, this); };
    RadioGroup2 = group("RadioGroup2");
    RadioGroup4 = group("RadioGroup4");
    RadioGroup5 = group("RadioGroup5");
    RadioGroup11 = group("RadioGroup11");
    RadioGroup1 = group("RadioGroup1");
    RadioGroup7 = group("RadioGroup7");
    RadioGroup6 = group("RadioGroup6");
    RadioGroup3 = group("RadioGroup3");
    RadioGroup8 = group("RadioGroup8");
    RadioGroup9 = group("RadioGroup9");
    // Hidden groups are left out of the grid but stay alive as children of the window, since
    // loading and saving still go through them.
    RadioGroup8->hide();
    RadioGroup9->hide();

    // Builds one box with a top and a left offset and hands the four inner widgets back through
    // the pointer arguments, so that the bill and cheque boxes share one layout. The arguments are
    // addresses of members, which is why they are pointers to pointers.
    auto offsets = [this](const char *name, const char *top, const char *left, QLineEdit **topBox, QLineEdit **leftBox,
                          QLabel **topLabel, QLabel **leftLabel) {
        auto *box = new QGroupBox(this);
        box->setObjectName(QString::fromLatin1(name));
        auto *grid = new QGridLayout(box);
        *topLabel = new QLabel(box);
        *leftLabel = new QLabel(box);
        *topBox = new QLineEdit(box);
        (*topBox)->setObjectName(QString::fromLatin1(top));
        *leftBox = new QLineEdit(box);
        (*leftBox)->setObjectName(QString::fromLatin1(left));
        grid->addWidget(*topLabel, 0, 0);
        grid->addWidget(*topBox, 0, 1);
        grid->addWidget(*leftLabel, 1, 0);
        grid->addWidget(*leftBox, 1, 1);
        return box;
    };
    GroupBox2 = offsets("GroupBox2", "Edit12", "Edit13", &Edit12, &Edit13, &topLabel_, &leftLabel_);
    GroupBox4 = offsets("GroupBox4", "Edit18", "Edit19", &Edit18, &Edit19, &chequeTopLabel_, &chequeLeftLabel_);
    // The cheque offsets are hidden, yet their two edits take part in loading and saving like the
    // visible ones.
    GroupBox4->hide();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setFixedSize(160, 120);

    auto *grid = new QGridLayout;
    grid->addWidget(RadioGroup2, 0, 0);
    grid->addWidget(RadioGroup4, 0, 1);
    grid->addWidget(RadioGroup5, 1, 0);
    grid->addWidget(RadioGroup11, 1, 1);
    grid->addWidget(RadioGroup1, 2, 0);
    grid->addWidget(RadioGroup7, 2, 1);
    grid->addWidget(RadioGroup6, 3, 0);
    grid->addWidget(GroupBox2, 3, 1);
    grid->addWidget(RadioGroup3, 4, 0, 1, 2);
    auto *page = new QHBoxLayout;
    page->addLayout(grid, 1);
    page->addWidget(Image3, 0, Qt::AlignTop);
    auto *top = new QVBoxLayout(this);
    top->addWidget(Panel1);
    top->addLayout(page);

    // Has to follow the creation of the last widget, since it sets texts on nearly all of them,
    // the hidden ones included.
    applyCaptions();
    setEditing(false);
}

// Sets the texts for the current screen language. FormActivate calls it again before the values
// are loaded, so that the groups have their items by the time a stored choice is set, and a
// language chosen since the window was built is taken up.
void TRef_Print::applyCaptions() {
    setWindowTitle(ThaiOrEnglish(" ตั้งค่าระบบการพิมพ์", " Set Printing "));
    RadioGroup2->setTitle(ThaiOrEnglish("  การพิมพ์ ใบสำคัญซื้อ / ใบสำคัญขาย  ", "Print On paper"));
    RadioGroup2->setItems(ThaiOrEnglish({"ฟอร์ม", "กระดาษเปล่า"}, {"Form Paper", "Blank Paper"}));
    RadioGroup4->setTitle(ThaiOrEnglish(" ใบสำคัญ ", "Printing"));
    RadioGroup4->setItems(ThaiOrEnglish({"ดูก่อนพิมพ์", "พิมพ์เลย", "ไม่ใช้"}, {"View", "Print now", "Not print"}));
    RadioGroup5->setTitle(ThaiOrEnglish("  โลโก้  ", "Print Logo"));
    RadioGroup5->setItems(ThaiOrEnglish({"ไม่มีโลโก้", "มีโลโก้"}, {"No", "Yes"}));
    RadioGroup11->setTitle(ThaiOrEnglish("  แสดงวันที่ในใบสำคัญ  ", "Print Date on Bill"));
    RadioGroup11->setItems(ThaiOrEnglish({"ไม่แสดง", "แสดง"}, {"No", "Yes"}));
    RadioGroup1->setTitle(ThaiOrEnglish("แสดง LOT / SN  ", "Show lot-S/N"));
    RadioGroup1->setItems(ThaiOrEnglish({"ไม่แสดง", "แสดง"}, {"No", "Yes"}));
    RadioGroup7->setTitle(ThaiOrEnglish(" แสดงจำนวนเงิน", "Show Amount"));
    RadioGroup7->setItems(ThaiOrEnglish({"ไม่แสดง", "แสดง"}, {"No", "Yes"}));
    RadioGroup6->setTitle(ThaiOrEnglish("รายการสินค้าแสดงเป็น Item หรือ รหัสสินค้า", "Show Item or Code"));
    RadioGroup6->setItems(ThaiOrEnglish({"รหัสสินค้า", "item"}, {"Code", "Item"}));
    RadioGroup3->setTitle(
        ThaiOrEnglish("  รูปแบบใบสำคัญ ระบบหลังร้าน (Back Office) ", " Type of FORM Bill <Back office> "));
    RadioGroup3->setItems(latin({"1    Paper 3 inch ", "2    Paper 8.5 x 5.5 inch ", "3    Paper 8.5 x 11 inch ",
                                 "4    Paper 8.5 x 11 inch Big Font ", "5    Paper Customer "}));
    RadioGroup8->setTitle(ThaiOrEnglish(" รูปแบบใบสำคัญ ระบบหน้าร้าน (P.O.S)   ", " Type of FORM Bill <P.O.S> "));
    RadioGroup8->setItems(latin({"1    Paper 3 inch ", "2    Paper 8.5 x 5.5 inch ", "3    Paper 8.5 x 11 inch ",
                                 "4    Paper 8.5 x 11 inch Big Font ", "5    Form 8.5 x 11 inch "}));
    RadioGroup9->setTitle(ThaiOrEnglish("  รูปแบบค่าปริยายการพิมพ์ ระบบ POS  ", "Default Bill P.O.S"));
    RadioGroup9->setItems(ThaiOrEnglish({"ใบส่งของ", "ใบเสร็จ", "เอกสารชุด"}, {"Temp Order", "Receive", "Tax Invoice"}));
    GroupBox2->setTitle(ThaiOrEnglish(" ระยะการพิมพ์บิล ", " Position print bill "));
    GroupBox4->setTitle(ThaiOrEnglish(" ระยะการพิมพ์เช็ค ", " Position print Cheque "));
    // The bill and cheque labels carry the same wording, so one loop keeps the two pairs alike.
    for (QLabel *l : {topLabel_, chequeTopLabel_})
        l->setText(ThaiOrEnglish("ตั้งระยะพิมพ์กั้นบน  ( 0.00-50.00 )", "Print Top  0.00-50.00"));
    for (QLabel *l : {leftLabel_, chequeLeftLabel_})
        l->setText(ThaiOrEnglish("ตั้งระยะพิมพ์กั้นซ้าย ( 0.00-30.00 )", "Print Left 0.00-20.00"));
    SpeedButton3->setText(ThaiOrEnglish("แ&ก้ไข", "&Edit"));
    SpeedButton6->setText(ThaiOrEnglish("&ยกเลิก", "&Cancel"));
    SpeedButton8->setText(ThaiOrEnglish("บัน&ทึก", "&Save"));
    SpeedButton2->setText(ThaiOrEnglish("เ&ลิก", "E&xit"));
}

// Returns true only when a row was read and really exists. No connection, a failed read and an
// empty table all give false, so a caller that needs values must check the result. When nothing
// could be read, row_ keeps what it held before.
bool TRef_Print::reopenRow() {
    QString error;
    std::optional<SettingsRow> row;
    if (Database1_.ensure())
        row = ReadSettingsRow(Database1_.db(), &error);
    // The optional is empty both without a connection and after a failed read. A warning is shown
    // only if an error text was filled in, which is not the case when ensure() refused and the
    // read never took place.
    if (!row) {
        if (!error.isEmpty())
            prompter().warning(error);
        return false;
    }
    row_ = *row;
    return row_.found;
}

// Prepares the window at its first activation. setEditing(false) comes before the read, so the
// disabling of SpeedButton3 after a failed read is not undone by it.
void TRef_Print::FormActivate() {
    setEditing(false);
    applyCaptions();
    ShowPicture(Image3, QStringLiteral("pict_help.jpg"));
    if (!reopenRow()) {
        // Saving what was never loaded would put design values over the stored print options.
        SpeedButton3->setEnabled(false);
        return;
    }
    ShowPrintSettings();
    Edit12->setReadOnly(true);
    Edit13->setReadOnly(true);
}

// Copies row_ to the widgets without touching the database, so it serves both the first loading
// and Cancel. It relies on row_.found being true, which its two callers check.
void TRef_Print::ShowPrintSettings() {
    Edit12->setText(offsetText(row_.value(QStringLiteral("prn_top"))));
    Edit13->setText(offsetText(row_.value(QStringLiteral("prn_left"))));
    Edit18->setText(offsetText(row_.value(QStringLiteral("prn_c_top"))));
    Edit19->setText(offsetText(row_.value(QStringLiteral("prn_c_left"))));

    // The drawer port only passes through here; a missing file leaves the stored port in its place
    // rather than stopping the loading of the print options.
    const std::optional<QString> file = ReadDrawerFile();
    // A missing file and an empty one look the same in the memo; the line below tells them apart
    // through the optional.
    Memo1->setPlainText(file.value_or(QString()));
    // The condition covers both tests: the file's text is used when the file was read and
    // IsDrawerPort accepts it. Otherwise the com_port column is used with surrounding spaces cut,
    // so " 2 " becomes "2".
    CashDrawerPort = file && IsDrawerPort(*file) ? *file : row_.text(QStringLiteral("com_port")).trimmed();

    RadioGroup3->setStoredValue(row_.value(QStringLiteral("line5")));
    RadioGroup2->setStoredValue(row_.value(QStringLiteral("line1")));
    RadioGroup4->setStoredValue(row_.value(QStringLiteral("view1")));
    RadioGroup5->setStoredValue(row_.value(QStringLiteral("line4")));
    RadioGroup6->setStoredValue(row_.value(QStringLiteral("view2")));
    RadioGroup7->setStoredValue(row_.value(QStringLiteral("line2")));
    RadioGroup8->setStoredValue(row_.value(QStringLiteral("line6")));
    RadioGroup9->setStoredValue(QStringLiteral("0"));
    RadioGroup11->setStoredValue(row_.value(QStringLiteral("hide_date")));
    RadioGroup11->setEnabled(true);
    RadioGroup1->setStoredValue(row_.value(QStringLiteral("fg_sn")));
    RadioGroup1->setEnabled(true);
}

// Unlocks just the two bill offsets; the cheque offsets stay out of reach because their box is
// hidden.
void TRef_Print::beginEdit() {
    Edit12->setReadOnly(false);
    Edit13->setReadOnly(false);
}

// Puts the stored choices back over whatever was changed. Without a loaded row there is nothing to
// put back, and an empty row would blank the boxes.
void TRef_Print::cancelEdit() {
    if (row_.found)
        ShowPrintSettings();
}

// Works in three steps: check the offsets, collect the values, write them. It returns true only
// when the row was written. The number check comes first, so a bad offset is reported before
// anything reaches the database.
bool TRef_Print::saveSettings() {
    // Offsets are real columns: a text that is not a number is refused, never stored.
    const std::optional<double> top = ParseDecimal(Edit12->text());
    const std::optional<double> left = ParseDecimal(Edit13->text());
    // Both offsets are parsed before the test, so the focus can go to the faulty one: with a good
    // top and "abc" on the left, top is set and Edit13 gets the focus. If both are bad, Edit12
    // comes first.
    if (!top || !left) {
        prompter().warning(QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
        (top ? Edit13 : Edit12)->setFocus();
        return false;
    }
    PrintTop = *top;
    PrintLeft = *left;
    // Nothing is written outside an edit, and no message is shown for that case.
    if (editState_ != QLatin1String("edit"))
        return false;

    // The cheque offsets are not shown; what cannot be read as a number goes back as it was.
    auto hiddenOffset = [this](QLineEdit *box, const char *column) {
        const std::optional<double> value = ParseDecimal(box->text());
        return value ? QVariant(*value) : row_.value(QString::fromLatin1(column));
    };
    // Each choice is paired with its column by hand, and the pairs must agree with those in
    // ShowPrintSettings. A column that differed between the two would be shown from one place and
    // saved to another.
    const SettingsAssignments values{
        {QStringLiteral("line1"), RadioGroup2->storedValue()},
        {QStringLiteral("line4"), RadioGroup5->storedValue()},
        {QStringLiteral("line5"), RadioGroup3->storedValue()},
        {QStringLiteral("line6"), RadioGroup8->storedValue()},
        {QStringLiteral("line2"), RadioGroup7->storedValue()},
        {QStringLiteral("view1"), RadioGroup4->storedValue()},
        {QStringLiteral("view2"), RadioGroup6->storedValue()},
        {QStringLiteral("prn_top"), *top},
        {QStringLiteral("prn_left"), *left},
        {QStringLiteral("prn_c_top"), hiddenOffset(Edit18, "prn_c_top")},
        {QStringLiteral("prn_c_left"), hiddenOffset(Edit19, "prn_c_left")},
        {QStringLiteral("pos_print"), RadioGroup9->storedValue()},
        {QStringLiteral("hide_date"), RadioGroup11->storedValue()},
        {QStringLiteral("fg_sn"), RadioGroup1->storedValue()},
    };
    QString error;
    // Returning false without touching editState_ keeps the choices on screen and the edit open,
    // so Save can be pressed again.
    if (!Database1_.ensure() || !WriteSettingsRow(Database1_.db(), values, &error)) {
        prompter().warning(QStringLiteral("ไม่สามารถบันทึกข้อมูลได้  ต้องดำเนินการใหม่อีกครั้ง..."));
        return false;
    }
    setEditing(false);
    // Reads the row back so that a later Cancel returns to the values just saved and not to those
    // from before. The result is not used, since the write has already succeeded.
    reopenRow();
    return true;
}
