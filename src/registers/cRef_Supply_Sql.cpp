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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(QStringLiteral(" ทะเบียนผู้ขาย"));
    buildCommon(QSize(586, 467), QPoint(86, 23));

    addRow(QStringLiteral("Label2"), QStringLiteral("รหัสผู้ขาย"), lineBox(QStringLiteral("DBEdit1")),
           QStringLiteral("Label1"), QStringLiteral("( ไม่เกิน 8 หลัก )"));
    addRow(QStringLiteral("Label14"), QStringLiteral("เลขประจำตัวผู้เสียภาษี"), lineBox(QStringLiteral("Edit2")),
           QStringLiteral("Label15"), QStringLiteral("( 13 หลัก )"));
    addRow(QStringLiteral("Label16"), QStringLiteral("สำนักงาน / สาขา"), lineBox(QStringLiteral("Edit3")),
           QStringLiteral("Label18"), QStringLiteral("สนง.ใหญ่ หรือ สาขาที่ __"));
    addRow(QStringLiteral("Label17"), QStringLiteral("ชื่อผู้ขาย"), lineBox(QStringLiteral("DBEdit2")));
    addRow(QStringLiteral("Label3"), QStringLiteral("ที่อยู่"), lineBox(QStringLiteral("DBEdit3")));
    addRow(QString(), QString(), lineBox(QStringLiteral("DBEdit4")));
    addRow(QStringLiteral("Label11"), QStringLiteral("จังหวัด"), lineBox(QStringLiteral("DBEdit6")));
    addRow(QStringLiteral("Label12"), QStringLiteral("รหัสไปรษณีย์"), lineBox(QStringLiteral("DBEdit11")));
    addRow(QStringLiteral("Label6"), QStringLiteral("โทร."), lineBox(QStringLiteral("DBEdit9")));
    addRow(QStringLiteral("Label4"), QStringLiteral("FAX"), lineBox(QStringLiteral("DBEdit5")));
    auto *credit = new QComboBox(Customer);
    credit->setObjectName(QStringLiteral("DBComboBox1"));
    credit->addItems(SupplierCreditTermEntries());
    boxes_.insert(credit->objectName(), credit);
    creditBox_ = credit->objectName();
    addRow(QStringLiteral("Label5"), QStringLiteral("เครดิต"), credit);
    addRow(QStringLiteral("Label7"), QStringLiteral("กลุ่ม"), lineBox(QStringLiteral("DBEdit7")),
           QStringLiteral("Label10"), QStringLiteral("( 3 หลัก )"));
    QLineEdit *discount = lineBox(QStringLiteral("DBEdit8"));
    addRow(QStringLiteral("Label8"), QStringLiteral("ส่วนลดรวม %"), discount);
    discount->hide();
    label(QStringLiteral("Label8"))->hide();

    enterOrder_ = {QStringLiteral("DBEdit1"), QStringLiteral("Edit2"),       QStringLiteral("Edit3"),
                   QStringLiteral("DBEdit2"), QStringLiteral("DBEdit3"),     QStringLiteral("DBEdit4"),
                   QStringLiteral("DBEdit6"), QStringLiteral("DBEdit11"),    QStringLiteral("DBEdit9"),
                   QStringLiteral("DBEdit5"), QStringLiteral("DBComboBox1"), QStringLiteral("DBEdit7")};
    alwaysEditable_ = {QStringLiteral("Edit2"), QStringLiteral("Edit3")};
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
    for (const auto &[name, text] :
         std::initializer_list<std::pair<const char *, const char *>>{{"Label14", "Tax ID."},
                                                                      {"Label16", "Branch"},
                                                                      {"Label18", "Head Office or Branch No."},
                                                                      {"Label1", "(Max 8 Digits)"},
                                                                      {"Label15", "(Max 13 Digits)"},
                                                                      {"Label11", "Province"},
                                                                      {"Label12", "Zip"},
                                                                      {"Label6", "Tel"},
                                                                      {"Label4", "Fax"},
                                                                      {"Label5", "Credit"},
                                                                      {"Label7", "Grade"},
                                                                      {"Label10", "(1 Degit)"}})
        setCaption(QString::fromLatin1(name), QString::fromLatin1(text), QString::fromLatin1(text));
}

void TRef_Supply_Sql::writeAddDefaults() {
    setBoxText(QStringLiteral("Edit3"), QStringLiteral("สนง.ใหญ่"));
    setBoxText(QStringLiteral("DBEdit8"), QStringLiteral("0"));
    qobject_cast<QComboBox *>(box(QStringLiteral("DBComboBox1")))->setCurrentIndex(0);
}

void TRef_Supply_Sql::setCreditBoxText(const QString &text) {
    auto *credit = qobject_cast<QComboBox *>(box(QStringLiteral("DBComboBox1")));
    // A label stored in another spelling of the same term shows as that term's entry; a label that
    // names no term shows an empty box.
    int at = credit->findText(text, Qt::MatchExactly);
    if (at < 0)
        at = CreditTermPosition(text);
    credit->setCurrentIndex(at < credit->count() ? at : -1);
}

bool TRef_Supply_Sql::checkBeforeSave() {
    const QString credit = boxText(QStringLiteral("DBComboBox1"));
    // The Lao screen shows the same Thai entries, so it follows the Thai rule.
    const bool ok =
        cglobal::Language == QLatin1String("1") ? SupplierCreditTermEntries().contains(credit) : !credit.isEmpty();
    if (!ok) {
        say(QStringLiteral("Incorrect Credit. ข้อมูลเครดิตไม่ถูกต้อง"), QStringLiteral("Incorrect Credit..."));
        box(QStringLiteral("DBComboBox1"))->setFocus();
    }
    return ok;
}

bool TRef_Supply_Sql::pickFlagSet() const {
    return cglobal::SupplyLookupMode == QLatin1String("1");
}

void TRef_Supply_Sql::onCancelled() {
    cglobal::SupplyLookupMode = QStringLiteral("0");
}
