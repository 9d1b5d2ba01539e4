/*
 * Describes the supplier register to the shared register window and adds the handling of its
 * credit term. The constructor names rows, Enter order and texts, then runs setUp at once under a
 * wait cursor. Stored terms pass through setCreditBoxText to reach the combo box, and
 * checkBeforeSave refuses a record whose term is not acceptable. The global lookup mode links this
 * window with its callers: pickFlagSet reads it and onCancelled resets it.
 */
#include "registers/cRef_Supply_Sql.h"

#include "core/cglobal.h"
#include "core/creditterms.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TRef_Supply_Sql::TRef_Supply_Sql(QWidget *parent)
    : TRegisterWindow(SupplierRegister(), QStringLiteral("Ref_Supply_Sql"), parent) {
    forms::Ref_Supply_Sql = this;
    // Qt stacks override cursors, so this call needs the matching restore at the end of the
    // constructor; a return added in between would leave the wait cursor standing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(QStringLiteral(" ทะเบียนผู้ขาย"));
    buildCommon(QSize(586, 467), QPoint(86, 23));

    addPartyRows(QStringLiteral("รหัสผู้ขาย"), QStringLiteral("ชื่อผู้ขาย"));
    addCreditRow(SupplierCreditTermEntries());
    addRow(QStringLiteral("Label7"), QStringLiteral("กลุ่ม"), lineBox(QStringLiteral("DBEdit7")),
           QStringLiteral("Label10"), QStringLiteral("( 3 หลัก )"));
    // The discount row is created in full and then hidden, box and label alike. The label can only
    // be fetched by name after addRow has made it, and the box is left out of enterOrder_ so that
    // Enter does not lead to a hidden field.
    QLineEdit *discount = lineBox(QStringLiteral("DBEdit8"));
    addRow(QStringLiteral("Label8"), QStringLiteral("ส่วนลดรวม %"), discount);
    discount->hide();
    label(QStringLiteral("Label8"))->hide();

    enterOrder_ = {QStringLiteral("DBEdit1"), QStringLiteral("Edit2"),       QStringLiteral("Edit3"),
                   QStringLiteral("DBEdit2"), QStringLiteral("DBEdit3"),     QStringLiteral("DBEdit4"),
                   QStringLiteral("DBEdit6"), QStringLiteral("DBEdit11"),    QStringLiteral("DBEdit9"),
                   QStringLiteral("DBEdit5"), QStringLiteral("DBComboBox1"), QStringLiteral("DBEdit7")};
    alwaysEditable_ = {QStringLiteral("Edit2"), QStringLiteral("Edit3")};
    // Both settings name the box that follows DBComboBox1 in enterOrder_, so a change to that
    // order has to be carried over here.
    creditNext_ = QStringLiteral("DBEdit7");
    afterCreditChosen_ = QStringLiteral("DBEdit7");

    texts_.titleTh = QStringLiteral(" ทะเบียนผู้ขาย");
    texts_.titleEn = QStringLiteral(" Vendor Registration");
    texts_.titleLo = QStringLiteral("ທະບຽນຜູ້ຂາຍ");
    texts_.emptyCodeTh = QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ");
    texts_.emptyCodeEn = QStringLiteral("Incorrect Customer No ... ");
    texts_.cannotSaveTh = QStringLiteral("Cannot save nowขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ");
    texts_.cannotSaveEn = QStringLiteral("Cannot save now... ");
    texts_.duplicateTh = QStringLiteral("รหัสข้อมูลซ้ำ ...");
    texts_.duplicateEn = QStringLiteral("Duplicate Data ...");
    texts_.ordersTh = {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")};
    texts_.ordersEn = {QStringLiteral("Supply No"), QStringLiteral("Supply Name")};
    texts_.ordersLo = {QStringLiteral("ລະຫັດຜູ້ຂາຍ"), QStringLiteral("ຊື່ຜູ້ຂາຍ")};
    texts_.gridTh = {QStringLiteral("รหัสผู้ขาย"), QStringLiteral("ชื่อผู้ขาย")};
    texts_.gridEn = texts_.ordersEn;
    texts_.gridLo = texts_.ordersLo;
    finishLayout();
    setUp();
    QApplication::restoreOverrideCursor();
}

void TRef_Supply_Sql::applyLanguageCaptions() {
    setCaption(QStringLiteral("Label2"), QStringLiteral("Supply No."), QStringLiteral("ລະຫັດຜູ້ຂາຍ"));
    setCaption(QStringLiteral("Label17"), QStringLiteral("Name"), QStringLiteral("ຊື່ຜູ້ຂາຍ"));
    setCaption(QStringLiteral("Label3"), QStringLiteral("Address"), QStringLiteral("ທີ່ຍູ່"));
    setCaption(QStringLiteral("Label8"), QStringLiteral("Discount Percent"), QStringLiteral("ຫລູດ %"));
    setPartyCaptions();
    setCaptions({{"Label11", "Province"}});
}

void TRef_Supply_Sql::writeAddDefaults() {
    writePartyDefaults();
}

// Tries the exact entry first and asks CreditTermPosition only when that fails. A position outside
// the list becomes -1, which clears the choice: in a box of five entries, 4 selects the last one
// and 5 selects none.
void TRef_Supply_Sql::setCreditBoxText(const QString &text) {
    auto *credit = qobject_cast<QComboBox *>(box(QStringLiteral("DBComboBox1")));
    // A label stored in another spelling of the same term shows as that term's entry; a label that
    // names no term shows an empty box.
    int at = credit->findText(text, Qt::MatchExactly);
    if (at < 0)
        at = CreditTermPosition(text);
    credit->setCurrentIndex(at < credit->count() ? at : -1);
}

// The English screen accepts only a text found among the supplier terms, while the other languages
// accept any text that is not empty. On refusal the user gets the message and the cursor lands in
// the credit box.
bool TRef_Supply_Sql::checkBeforeSave() {
    const QString credit = boxText(QStringLiteral("DBComboBox1"));
    // The Lao screen shows the same Thai entries, so it follows the Thai rule.
    const bool ok =
        cglobal::Language == ScreenLanguage::English ? SupplierCreditTermEntries().contains(credit) : !credit.isEmpty();
    if (!ok) {
        say(QStringLiteral("Incorrect Credit. ข้อมูลเครดิตไม่ถูกต้อง"), QStringLiteral("Incorrect Credit..."));
        box(QStringLiteral("DBComboBox1"))->setFocus();
    }
    return ok;
}

// Only "1" counts here, whereas the staff register also takes "2" for its own mode.
bool TRef_Supply_Sql::pickFlagSet() const {
    return cglobal::SupplyLookupMode == QLatin1String("1");
}

// Once the mode is "0", pickFlagSet answers false until other code sets it again.
void TRef_Supply_Sql::onCancelled() {
    cglobal::SupplyLookupMode = QStringLiteral("0");
}
