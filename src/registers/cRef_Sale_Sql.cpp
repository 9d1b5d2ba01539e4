/*
 * Describes the staff register to the shared register window, which does the general work. The
 * constructor names the rows, the order in which Enter walks the boxes and the texts in three
 * languages, then lets finishLayout complete the window and leaves setUp for later. The overridden
 * methods supply what differs for staff: captions, starting values of a new record and the test
 * for pick mode. Boxes and labels are known by object name throughout, so a name must be spelled
 * alike in every place.
 */
#include "registers/cRef_Sale_Sql.h"

#include "core/cglobal.h"

#include <QLineEdit>
#include <QPushButton>

// The steps build on each other: buildCommon lays the base, addRow adds the boxes, and
// finishLayout comes after the rows, the Enter order and the texts have been filled in.
TRef_Sale_Sql::TRef_Sale_Sql(QWidget *parent)
    : TRegisterWindow(StaffRegister(), QStringLiteral("Ref_Sale_Sql"), parent) {
    // The global is a QPointer, so it turns null by itself when the window is destroyed.
    forms::Ref_Sale_Sql = this;
    setWindowTitle(QStringLiteral(" ทะเบียนพนักงาน"));
    buildCommon(QSize(584, 373), QPoint(90, 18));
    Button8->setText(QStringLiteral("บันทึก"));

    addRow(QStringLiteral("Label2"), QStringLiteral("รหัสพนักงาน"), lineBox(QStringLiteral("DBEdit1")),
           QStringLiteral("Label1"), QStringLiteral("( ไม่เกิน 8 หลัก )"));
    addRow(QStringLiteral("Label17"), QStringLiteral("ชื่อพนักงาน"), lineBox(QStringLiteral("DBEdit2")));
    addRow(QStringLiteral("Label3"), QStringLiteral("ที่อยู่"), lineBox(QStringLiteral("DBEdit3")));
    // The empty label name and caption leave this second box under the address without a text of
    // its own.
    addRow(QString(), QString(), lineBox(QStringLiteral("DBEdit4")));
    addRow(QStringLiteral("Label11"), QStringLiteral("จังหวัด"), lineBox(QStringLiteral("DBEdit6")));
    addRow(QStringLiteral("Label12"), QStringLiteral("รหัสไปรษณีย์"), lineBox(QStringLiteral("DBEdit11")));
    addRow(QStringLiteral("Label6"), QStringLiteral("โทร."), lineBox(QStringLiteral("DBEdit9")));
    addRow(QStringLiteral("Label4"), QStringLiteral("รหัสแผนก"), lineBox(QStringLiteral("Edit1")),
           QStringLiteral("Label5"), QStringLiteral("( ไม่เกิน 3 หลัก )"));
    addRow(QStringLiteral("Label8"), QStringLiteral("เงินเดือน"), lineBox(QStringLiteral("DBEdit8")));
    addRow(QStringLiteral("Label7"), QStringLiteral("อัตราคอมมิสชั่น %"), lineBox(QStringLiteral("DBEdit7")));

    // Follows the rows from top to bottom. A box added above needs its name here as well, at the
    // place where Enter should reach it.
    enterOrder_ = {QStringLiteral("DBEdit1"), QStringLiteral("DBEdit2"), QStringLiteral("DBEdit3"),
                   QStringLiteral("DBEdit4"), QStringLiteral("DBEdit6"), QStringLiteral("DBEdit11"),
                   QStringLiteral("DBEdit9"), QStringLiteral("Edit1"),   QStringLiteral("DBEdit8"),
                   QStringLiteral("DBEdit7")};

    texts_.titleTh = QStringLiteral(" ทะเบียนพนักงาน");
    texts_.titleEn = QStringLiteral("Staff Registration");
    texts_.titleLo = QStringLiteral("ທະບຽນພະນັກງານ");
    texts_.emptyCodeTh = QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ");
    texts_.emptyCodeEn = QStringLiteral("Data incomplete ... ");
    texts_.cannotSaveTh = QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ");
    texts_.cannotSaveEn = QStringLiteral("Cannot save data... ");
    texts_.duplicateTh = QStringLiteral("รหัสข้อมูลซ้ำ ...");
    texts_.duplicateEn = QStringLiteral("Duplicate data ...");
    texts_.ordersTh = {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")};
    texts_.ordersEn = {QStringLiteral("Sale No"), QStringLiteral("Sale Name")};
    texts_.ordersLo = {QStringLiteral("ລະຫັດພະນັກງານ"), QStringLiteral("ຊື່ພະນັກງານ")};
    texts_.gridTh = {QStringLiteral("รหัสพนักงาน"), QStringLiteral("ชื่อพนักงาน")};
    // These are copies of the lists as they stand now, so the order names must be filled in first;
    // a later change to ordersEn would not reach gridEn.
    texts_.gridEn = texts_.ordersEn;
    texts_.gridLo = texts_.ordersLo;
    finishLayout();
    AtFirstShowOrActivation(this, [this] { setUp(); });
}

// The first three captions have an English and a Lao form. The pairs in setCaptions carry one text
// each, so no separate Lao wording is given for them here.
void TRef_Sale_Sql::applyLanguageCaptions() {
    setCaption(QStringLiteral("Label2"), QStringLiteral("Sales No."), QStringLiteral("ລະຫັດພະນັກງານ"));
    setCaption(QStringLiteral("Label17"), QStringLiteral("Name"), QStringLiteral("ຊື່ພະນັກງານ"));
    setCaption(QStringLiteral("Label3"), QStringLiteral("Address"), QStringLiteral("ທີ່ຍຼ່"));
    setCaptions({{"Label1", "(Max 8 Digit)"},
                 {"Label11", "Province"},
                 {"Label12", "Zip"},
                 {"Label6", "Tel"},
                 {"Label4", "Division"},
                 {"Label5", "(Max 3 Degit)"},
                 {"Label8", "Salary"},
                 {"Label7", "Commission %"}});
}

// Salary and commission of a new record start at 0 instead of blank; the other boxes are not
// touched here.
void TRef_Sale_Sql::writeAddDefaults() {
    setBoxText(QStringLiteral("DBEdit8"), QStringLiteral("0"));
    setBoxText(QStringLiteral("DBEdit7"), QStringLiteral("0"));
}

// The mode is compared as text, and two values count as picking. Anything else, such as "0" or an
// empty string, gives false.
bool TRef_Sale_Sql::pickFlagSet() const {
    return cglobal::SaleLookupMode == QLatin1String("1") || cglobal::SaleLookupMode == QLatin1String("2");
}
