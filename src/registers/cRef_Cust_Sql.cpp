/*
 * Builds the customer register window on top of TRegisterWindow and fills in what differs for
 * customers: the credit, grade and member rows, the picture tab, the captions and the rules
 * checked before a save. The constructor lays out the widgets and fills the tables and texts, then
 * calls setUp. After that the work is done by click handlers and by overrides that lean on
 * RegisterEditMode. A picture travels from the file chooser through chosenPicture_ to a file under
 * pict_member named after the customer code, and showing a record reads it back from there.
 */
#include "registers/cRef_Cust_Sql.h"

#include "core/cglobal.h"
#include "core/creditterms.h"
#include "core/cutil.h"
#include "core/filechooser.h"
#include "core/prompter.h"
#include "registers/picturefiles.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The grades DBEdit7Exit accepts and Combobox2 offers, so a grade added here reaches both. The "A"
// that writeAddDefaults and DBEdit7Exit write must stay in this list, or the default itself would
// be refused.
const QStringList kGrades = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                             QStringLiteral("E")};

} // namespace

TRef_Cust_Sql::TRef_Cust_Sql(QWidget *parent)
    : TRegisterWindow(CustomerRegister(), QStringLiteral("Ref_Cust_Sql"), parent) {
    // The global pointer follows the window built last, so a second instance takes the place of
    // the first.
    forms::Ref_Cust_Sql = this;
    setWindowTitle(QStringLiteral(" ทะเบียนลูกค้า - สมาชิก"));
    buildCommon(QSize(729, 816), QPoint(22, 25));

    addPartyRows(QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"));
    addRow(QStringLiteral("Label9"), QStringLiteral("Email"), lineBox(QStringLiteral("Edit1")));

    QComboBox *credit = addCreditRow(CustomerCreditTermEntries(cglobal::Language));
    credit->setEditable(true);
    // The user may type a term of their own; NoInsert keeps Enter from adding that text to the
    // list. checkBeforeSave decides whether it may be saved.
    credit->setInsertPolicy(QComboBox::NoInsert);
    addRow(QStringLiteral("Label8"), QStringLiteral("ส่วนลด %"), lineBox(QStringLiteral("DBEdit8")));

    auto *grade = new QWidget(Customer);
    auto *gradeLine = new QHBoxLayout(grade);
    gradeLine->setContentsMargins(0, 0, 0, 0);
    gradeLine->addWidget(lineBox(QStringLiteral("DBEdit7")));
    Combobox2 = new QComboBox(grade);
    Combobox2->setObjectName(QStringLiteral("Combobox2"));
    Combobox2->addItems(kGrades + QStringList{QStringLiteral(" ")});
    // No entry is preselected. The grade itself lives in DBEdit7; this list only writes into it
    // through Combobox2Change.
    Combobox2->setCurrentIndex(-1);
    gradeLine->addWidget(Combobox2);
    addRow(QStringLiteral("Label7"), QStringLiteral("เกรด"), grade);
    // The grade hint is long: it has a wrapped row of its own under the grade, kept while hidden, so
    // that showing it neither widens the hint column nor moves the rows below.
    auto *gradeHint = new QLabel(QStringLiteral("จะมีผลต่อราคาขาย  หากในทะเบียนสินค้า เลือกราคาขายตามเกรดลูกค้า"), Customer);
    gradeHint->setObjectName(QStringLiteral("Label10"));
    gradeHint->setWordWrap(true);
    QSizePolicy hintPolicy = gradeHint->sizePolicy();
    hintPolicy.setRetainSizeWhenHidden(true);
    gradeHint->setSizePolicy(hintPolicy);
    // The hint takes a whole row, starting at column 1 and two columns wide. Advancing recordRows_
    // in the same step keeps that row from being handed out again: with the counter at 12 the hint
    // stands in row 12 and 13 is next.
    recordLayout_->addWidget(gradeHint, recordRows_++, 1, 1, 2);

    auto *memo = new QPlainTextEdit(Customer);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setFixedHeight(60);
    // The memo is made here and not by lineBox, so it is entered in boxes_ by hand, under its
    // object name.
    boxes_.insert(memo->objectName(), memo);
    addRow(QStringLiteral("Label13"), QStringLiteral("สิ่งที่ชอบ/สนใจ"), memo);
    addRow(QStringLiteral("LabelStart"), QStringLiteral("วันเริ่มต้นสมาชิก"), lineBox(QStringLiteral("DBEdit10")));
    addRow(QStringLiteral("LabelExpire"), QStringLiteral("วันสิ้นสุดสมาชิก"), lineBox(QStringLiteral("DBEdit12")));

    auto *picture = new QWidget(Customer);
    auto *pictureLine = new QHBoxLayout(picture);
    pictureLine->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(picture);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(86, 110);
    // The picture is stretched to the fixed size, so one with other proportions than 86 by 110
    // looks distorted.
    Image1->setScaledContents(true);
    Image1->setToolTip(
        QStringLiteral("รูปลูกค้า เป็นแฟ้มรูปแบบ jpeg  ตั้งชื่อให้มีชื่อเดืยวกับรหัสลูกค้า เก็บไว้ที่ c:\\mendaro10\\pict_member"));
    Label19 = new QLabel(picture);
    Label19->setObjectName(QStringLiteral("Label19"));
    Button3 = new QPushButton(QStringLiteral("รูปภาพ"), picture);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button5 = new QPushButton(QStringLiteral("พิมพ์จ่าหน้าซอง"), picture);
    Button5->setObjectName(QStringLiteral("Button5"));
    pictureLine->addWidget(Image1);
    pictureLine->addWidget(Label19);
    pictureLine->addWidget(Button3);
    pictureLine->addWidget(Button5);
    pictureLine->addStretch();
    addRow(QString(), QString(), picture);

    PicturePage = new QWidget(RefSheet);
    PicturePage->setObjectName(QStringLiteral("PicturePage"));
    auto *pictureSheet = new QVBoxLayout(PicturePage);
    Image2 = new QLabel(PicturePage);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(300, 380);
    Image2->setScaledContents(true);
    Button1 = new QPushButton(QStringLiteral("กลับ"), PicturePage);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("กลับ / ใช้งาน"), PicturePage);
    Button2->setObjectName(QStringLiteral("Button2"));
    pictureSheet->addWidget(Image2);
    pictureSheet->addWidget(Button1);
    pictureSheet->addWidget(Button2);
    pictureSheet->addStretch();
    RefSheet->addTab(PicturePage, QStringLiteral("Picture"));

    enterOrder_ = {QStringLiteral("DBEdit1"), QStringLiteral("Edit2"),    QStringLiteral("Edit3"),
                   QStringLiteral("DBEdit2"), QStringLiteral("DBEdit3"),  QStringLiteral("DBEdit4"),
                   QStringLiteral("DBEdit6"), QStringLiteral("DBEdit11"), QStringLiteral("DBEdit9"),
                   QStringLiteral("DBEdit5"), QStringLiteral("Edit1"),    QStringLiteral("DBComboBox1"),
                   QStringLiteral("DBEdit8"), QStringLiteral("DBEdit7")};
    // DBEdit10, DBEdit12 and Memo1 are absent from enterOrder_ and have their targets here
    // instead. A box that is renamed must be renamed in these tables too, as they hold plain names
    // the compiler cannot check.
    enterJump_ = {{QStringLiteral("DBEdit10"), QStringLiteral("Edit1")},
                  {QStringLiteral("DBEdit12"), QStringLiteral("Edit1")},
                  {QStringLiteral("Memo1"), QStringLiteral("Button8")}};
    alwaysEditable_ = {QStringLiteral("Edit2"), QStringLiteral("Edit3")};
    // In enterOrder_ the box after DBComboBox1 is DBEdit8, the discount. afterCreditChosen_ names
    // the one after that, DBEdit7, and so passes over the discount.
    creditNext_ = QStringLiteral("DBEdit8");
    afterCreditChosen_ = QStringLiteral("DBEdit7");

    texts_.titleTh = QStringLiteral(" ทะเบียนลูกค้า - สมาชิก");
    texts_.titleEn = QStringLiteral("Customer Registration");
    texts_.titleLo = QStringLiteral("ທະບຽນລຼກຄ້າ");
    texts_.emptyCodeTh = QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ");
    texts_.emptyCodeEn = QStringLiteral("Incorrect Customer No ... ");
    texts_.cannotSaveTh = QStringLiteral("ขณะนี้ ไม่สามารบนทึกข้อมูลได้");
    texts_.cannotSaveEn = QStringLiteral("Cannot save now... ");
    texts_.duplicateTh = QStringLiteral("รหัสข้อมูลซ้ำ ...");
    texts_.duplicateEn = QStringLiteral("Duplicate Data ...");
    // The order and grid lists hold code, name and telephone in the same sequence in all three
    // languages; keep them aligned, so that a position means the same field whatever the language.
    texts_.ordersTh = {QStringLiteral("รหัส"), QStringLiteral("ชื่อ"), QStringLiteral("เบอร์โทร.")};
    texts_.ordersEn = {QStringLiteral("Customer No"), QStringLiteral("Customer Name"), QStringLiteral("Tel.")};
    texts_.ordersLo = {QStringLiteral("ລະຫັດລູກຄ້າ"), QStringLiteral("ຊື່ລູກຄ້າ"), QStringLiteral("Tel.")};
    texts_.gridTh = {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("เบอร์โทร.")};
    texts_.gridEn = {QStringLiteral("Customer No"), QStringLiteral("Customer Name"), QStringLiteral("Tel.")};
    texts_.gridLo = {QStringLiteral("ລະຫັດລູກຄ້າ"), QStringLiteral("ຊື່ລູກຄ້າ"), QStringLiteral("ໂທ.")};

    finishLayout();
    connect(SpeedButton5, &QPushButton::clicked, this, &TRef_Cust_Sql::SpeedButton5Click);
    connect(Button3, &QPushButton::clicked, this, &TRef_Cust_Sql::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TRef_Cust_Sql::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TRef_Cust_Sql::Button2Click);
    // activated comes only from a choice by the user, also when the same entry is picked again;
    // setting the index from code does not raise it.
    connect(Combobox2, &QComboBox::activated, this, &TRef_Cust_Sql::Combobox2Change);
    connect(SpeedButton9, &QPushButton::clicked, this, &TRef_Cust_Sql::SpeedButton9Click);
    connect(Button5, &QPushButton::clicked, this, &TRef_Cust_Sql::Button5Click);
    // Runs last, when the widgets, texts_ and the key tables are complete. Called from this
    // constructor's body, virtual calls reach this class's overrides, which use Combobox2, Button3
    // and Image1.
    setUp();
}

void TRef_Cust_Sql::applyLanguageCaptions() {
    const QString english = QStringLiteral("Letter");
    // On any other screen language the button keeps the caption it already has.
    if (cglobal::Language == ScreenLanguage::English || cglobal::Language == ScreenLanguage::Lao)
        SpeedButton9->setText(english);
    setCaption(QStringLiteral("Label2"), QStringLiteral("Customer No."), QStringLiteral("ລະຫັດລູກຄ້າ"));
    setPartyCaptions();
    setCaptions({{"Label9", "Email"}});
    setCaption(QStringLiteral("Label17"), QStringLiteral("Name"), QStringLiteral("ຊື່ລູກຄ້າ"));
    setCaption(QStringLiteral("Label3"), QStringLiteral("Address"), QStringLiteral("ທີ່ຍຼ່"));
    setCaption(QStringLiteral("Label11"), QStringLiteral("Province"), QStringLiteral("ແຂວງ"));
    setCaption(QStringLiteral("Label8"), QStringLiteral("Discount Percent"), QStringLiteral("ຫລຸດ%"));
    setCaption(QStringLiteral("Label13"), QStringLiteral("Favorite"), QStringLiteral("ຊອບ"));
}

// Extends the base switch to the widgets it is not told of: the grade list, the picture button and
// the grade hint, which shows only while editing.
void TRef_Cust_Sql::setBoxesEditable(bool editable) {
    TRegisterWindow::setBoxesEditable(editable);
    Combobox2->setEnabled(editable);
    Button3->setEnabled(editable);
    label(QStringLiteral("Label10"))->setVisible(editable);
    // Takes off the red or white background that onEditStarted gave the code box.
    if (!editable)
        box(QStringLiteral("DBEdit1"))->setStyleSheet(QString());
}

// Fills the boxes of a new record after the shared party defaults. Membership start and end both
// begin as today, as day/month/year text; MM must stay in capitals, since mm means minutes in Qt.
void TRef_Cust_Sql::writeAddDefaults() {
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    writePartyDefaults();
    setBoxText(QStringLiteral("DBEdit7"), QStringLiteral("A"));
    setBoxText(QStringLiteral("DBEdit10"), today);
    setBoxText(QStringLiteral("DBEdit12"), today);
}

void TRef_Cust_Sql::SpeedButton5Click() {
    SpeedButton1Click();
    // SpeedButton1Click may return without having entered add mode; a code is then neither asked
    // for nor written over the box.
    if (RegisterEditMode() != QLatin1String("add"))
        return;
    // The code is padded to eight characters, so 57 becomes 00000057.
    setBoxText(QStringLiteral("DBEdit1"), ZeroPadLeft(controller()->NextCustomerCode(), 8));
}

// Colours the code box for editing and locks it for the protected code, compared as exact text.
// Only the code is locked here; the other boxes are left as they are. DBEdit1 must be a QLineEdit,
// as the cast is used unchecked.
void TRef_Cust_Sql::onEditStarted() {
    auto *code = qobject_cast<QLineEdit *>(box(QStringLiteral("DBEdit1")));
    if (code->text() == desc_.protectedCode) {
        code->setReadOnly(true);
        code->setStyleSheet(QStringLiteral("background: red"));
        say(QStringLiteral("รหัส 0 ไม่สามารถ ลบ แก้ไข รหัส ได้..."), QStringLiteral("Code 0 cannot Edit or Delete..."));
    } else {
        code->setStyleSheet(QStringLiteral("background: white"));
    }
}

// Refuses a save with a bad credit term and puts the focus on that box. On the English screen the
// text must be one of the listed entries; otherwise any text that is not blank will do, so a term
// typed by hand passes there.
bool TRef_Cust_Sql::checkBeforeSave() {
    const QString credit = boxText(QStringLiteral("DBComboBox1"));
    // The Lao screen shows the Thai entries, so it follows the Thai rule.
    const bool ok = cglobal::Language == ScreenLanguage::English
                        ? CustomerCreditTermEntries(cglobal::Language).contains(credit)
                        : !credit.trimmed().isEmpty();
    if (!ok) {
        say(QStringLiteral("ข้อมูลเครดิตไม่ถูกต้อง"), QStringLiteral("Incorrect Credit..."));
        box(QStringLiteral("DBComboBox1"))->setFocus();
    }
    return ok;
}

// Tries the given file first and the stand-by temp.jpg only when that fails to load. Relative
// paths are resolved against the program's working directory.
void TRef_Cust_Sql::loadMemberPicture(const QString &file) {
    QPixmap picture;
    // A missing picture leaves the box empty; the record is shown all the same.
    if (picture.load(file) || picture.load(QStringLiteral("pict_member/temp.jpg")))
        Image1->setPixmap(picture);
    else
        Image1->clear();
}

// Uses the code of the controller's current record, not the text in DBEdit1. The file name is
// shown whether or not such a picture exists.
void TRef_Cust_Sql::showRecordExtras() {
    const QString code = controller()->currentCode();
    loadMemberPicture(QStringLiteral("pict_member/") + code + QStringLiteral(".jpg"));
    Label19->setText(code + QStringLiteral(".jpg"));
}

// The flag is a global string shared beyond this window; onCancelled puts it back to "0", so that
// a cancelled pick does not linger.
bool TRef_Cust_Sql::pickFlagSet() const {
    return cglobal::CustLookupMode == QLatin1String("1");
}

void TRef_Cust_Sql::onCancelled() {
    cglobal::CustLookupMode = QStringLiteral("0");
}

void TRef_Cust_Sql::onBoxLeft(const QString &name) {
    if (name == QLatin1String("DBEdit7"))
        DBEdit7Exit();
}

void TRef_Cust_Sql::DBEdit7Exit() {
    // Leaving the box while merely browsing must not alter the record shown.
    if (RegisterEditMode() == QLatin1String("normal"))
        return;
    // The match is exact and case-sensitive: a lower-case b is refused and replaced by A.
    if (kGrades.contains(boxText(QStringLiteral("DBEdit7"))))
        return;
    prompter().info(QStringLiteral("เกรดไม่ถูกต้อง..."));
    setBoxText(QStringLiteral("DBEdit7"), QStringLiteral("A"));
}

void TRef_Cust_Sql::Combobox2Change(int index) {
    if (RegisterEditMode() == QLatin1String("normal") || index < 0)
        return;
    setBoxText(QStringLiteral("DBEdit7"), Combobox2->itemText(index));
}

// Only previews the chosen file; nothing is copied until Button2Click. Cancelling the chooser
// leaves chosenPicture_ empty, which clears the preview and makes Button2Click return without
// storing anything.
void TRef_Cust_Sql::Button3Click() {
    RefSheet->setCurrentWidget(PicturePage);
    chosenPicture_ = fileChooser()
                         .openFile(QStringLiteral("รูปภาพ"), QStringLiteral("JPEG (*.jpg *.jpeg);;All (*)"))
                         .value_or(QString());
    QPixmap picture;
    if (!chosenPicture_.isEmpty() && picture.load(chosenPicture_))
        Image2->setPixmap(picture);
    else
        Image2->clear();
}

void TRef_Cust_Sql::Button1Click() {
    RefSheet->setCurrentWidget(Customer);
}

// Stores the previewed picture under the code now in DBEdit1, which for a new record may not be
// saved yet. The record tab is brought back first, so every way out of here ends on it.
void TRef_Cust_Sql::Button2Click() {
    const QString code = boxText(QStringLiteral("DBEdit1")).trimmed();
    RefSheet->setCurrentWidget(Customer);
    if (chosenPicture_.isEmpty() || code.isEmpty())
        return;
    const QString target = PictureFileOf(QStringLiteral("pict_member"), code);
    // The full path serves only the failure message: for code 00000012 it is the working directory
    // followed by pict_member/00000012.jpg. The copy itself goes to target.
    const QString shown =
        QDir::current().absoluteFilePath(QStringLiteral("pict_member/") + code + QStringLiteral(".jpg"));
    // The old picture stays whole until the new one is complete; a failed copy leaves it in place.
    if (target.isEmpty() || !ReplacePictureFile(chosenPicture_, target)) {
        say(QStringLiteral("ไม่สามารถเก็บรูปภาพได้ ") + shown, QStringLiteral("Cannot store the picture ") + shown);
        return;
    }
    // Reached only after a successful copy, so the label and the picture on the record tab change
    // together with the stored file.
    Label19->setText(code + QStringLiteral(".jpg"));
    loadMemberPicture(target);
}
