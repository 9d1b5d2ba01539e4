/*
 * Drives the real settings windows with clicks and typed text, then checks the stored prismsys
 * row, the drawer port file, the shared globals and the messages given. A typical test seeds the
 * row or files, builds a window, presses SpeedButton3 to start editing, changes some controls, and
 * presses SpeedButton8 to save. A ScriptedPrompter created before the window collects the
 * messages, so texts from building and opening the window can be checked or cleared apart from
 * those of the save. The windows share state through cglobal and forms, so each test and data row
 * starts with fresh globals and a fresh run folder.
 */
#include "app/cRef_Office_Sql.h"
#include "app/cRef_Print.h"
#include "app/cRef_Sys_Sql.h"
#include "app/cmain.h"
#include "appfixtures.h"
#include "core/cglobal.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// The company, system and print settings windows against a fresh database in a temporary run folder.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init and cleanup around every test and every data row, so rows cannot see one
    // another's changes. A slot ending in _data only supplies rows to the slot with the same name
    // without that ending.
    void init();
    void cleanup();

    void prefixBoxes_data();
    void prefixBoxes();
    void hiddenSettingsWrittenBackUnchanged_data();
    void hiddenSettingsWrittenBackUnchanged();
    void drawerPortChangeRewritesFileAndColumn();
    void failedSaveKeepsFileAndColumnTogether();
    void unwritableDrawerFileRollsRowBack();
    void systemMessagesByLanguage_data();
    void systemMessagesByLanguage();
    void systemSaveEndsProgramAndRestartSeesPrefix();

    void companySaveWritesOfficeNo_data();
    void companySaveWritesOfficeNo();
    void companyEmptyNameRefused();
    void companySendPageStopsEditButtons();
    void companyLogoHintNamesTheFolderRead();
    void companySaveFromMenuEndsProgram();

    void printOffsets_data();
    void printOffsets();
    void printHiddenOptionsKept();
    void printWindowKeepsControlsBetweenShowings();

private:
    // Reads the table anew at each call, so a copy taken before a save can be compared with one
    // taken after it.
    QMap<QString, QVariant> settingsRow() const { return firstRow(db_->db(), "prismsys"); }
    // The columns whose stored value or type differs, with both values; empty when the rows agree.
    static QString rowDifferences(const QMap<QString, QVariant> &actual, const QMap<QString, QVariant> &expected);
    // Returns the raw text, line ends included, or a marker in angle brackets when there is not
    // exactly one readable file. A wrong file count therefore shows up in the failed comparison
    // itself.
    QString drawerFileText() const;
    void editPrefix(TRef_Sys_Sql &w, QLineEdit *box, const QString &text) const;

    // Owns the run folder and its database for one test. Windows are locals of the test functions,
    // so they are gone before cleanup drops this.
    std::unique_ptr<RunFolder> db_;
};

// Thai is the default here because many tests compare exact Thai messages. Tests that run per
// language replace it before they build their window. If the folder check fails, QtTest skips the
// test body.
void TestSettings::init() {
    cglobal::ResetGlobals();
    cglobal::SetStartValues();
    cglobal::Language = ScreenLanguage::Thai;
    db_ = std::make_unique<RunFolder>();
    QVERIFY(db_->ok());
}

void TestSettings::cleanup() {
    db_.reset();
}

// Walks the expected columns only, so a column found only in the actual row is not reported. A
// column missing from the actual row reads as a null value.
QString TestSettings::rowDifferences(const QMap<QString, QVariant> &actual, const QMap<QString, QVariant> &expected) {
    QStringList out;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QVariant a = actual.value(it.key());
        // A null text and an empty text compare equal as strings, so the null state is compared
        // separately. Without it, a save that turned null into an empty text would pass unnoticed.
        if (a != it.value() || a.isNull() != it.value().isNull())
            out << QString("%1: %2 instead of %3").arg(it.key(), a.toString(), it.value().toString());
    }
    return out.join("; ");
}

QString TestSettings::drawerFileText() const {
    // Matches the name in any letter case because the tests create the file under different
    // spellings. If a save added a second spelling beside the first, the result would be "<2
    // drawer files>". A folder with that name is not counted.
    const QStringList any = QDir().entryList(QDir::Files).filter("app_cash.txt", Qt::CaseInsensitive);
    if (any.size() != 1)
        return QString("<%1 drawer files>").arg(any.size());
    QFile f(any.first());
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return QString::fromUtf8(f.readAll());
}

// The text goes in through typeText rather than setText, so the limits of the box apply, such as
// the one that drops a fifth character. Start editing with SpeedButton3 first, since the prefix
// boxes are read-only until then.
void TestSettings::editPrefix(TRef_Sys_Sql &, QLineEdit *box, const QString &text) const {
    box->clear();
    box->setFocus();
    typeText(box, text);
}

// --- system settings ---------------------------------------------------------------------------

void TestSettings::prefixBoxes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("four letters") << "ABCD"
                                  << "ABCD";
    QTest::newRow("four digits") << "2567"
                                 << "2567";
    QTest::newRow("quote") << "A'B;"
                           << "A'B;";
    // The save is expected to succeed here: Q never enters the box, which leaves the four
    // characters WXYZ.
    QTest::newRow("fifth character cannot be typed") << "WXYZQ"
                                                     << "WXYZ";
    QTest::newRow("three characters") << "ABC"
                                      << "";
    // This text is four characters long and still expected to be refused, so the count of
    // characters alone does not decide.
    QTest::newRow("Thai letters") << "ขายส"
                                  << "";
    QTest::newRow("Lao letters") << "ຂາຍ"
                                 << "";
}

// Types one varying prefix and two fixed valid ones, so in a refused row only the varying one can
// be the cause. The quotes in the samples must reach the database unchanged.
void TestSettings::prefixBoxes() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    writeFile("APP_CASH.txt", "0");
    const auto before = settingsRow();
    ScriptedPrompter p;
    TRef_Sys_Sql w;
    activate(w);
    QCOMPARE(w.Edit2->text(), QString("INVN"));
    QVERIFY(w.Edit2->isReadOnly());
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    editPrefix(w, w.Edit2, typed);
    editPrefix(w, w.Edit16, "PO'1");
    editPrefix(w, w.Edit17, "QT22");
    // Drops whatever was said up to this point, so that the comparison below sees only messages
    // from the save.
    p.clear();
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    const auto after = settingsRow();
    // A refused save must give exactly one message, leave the whole row alone, including the two
    // valid prefixes, and keep the window in editing.
    if (stored.isEmpty()) {
        QCOMPARE(p.texts(), QStringList{"ข้อมูลหมวดนำหน้าไม่ครบ 4 หลัก"});
        QCOMPARE(rowDifferences(after, before), QString());
        QCOMPARE(w.editState(), QString("edit"));
        return;
    }
    QCOMPARE(after.value("prefix1").toString(), stored);
    // Each of these two boxes fills a pair of columns: Edit16 sets prefix5 and prefix6, Edit17
    // sets prefix7 and prefix8. prefix2 belongs to no edited box and must keep its value.
    QCOMPARE(after.value("prefix5").toString(), QString("PO'1"));
    QCOMPARE(after.value("prefix6").toString(), QString("PO'1"));
    QCOMPARE(after.value("prefix7").toString(), QString("QT22"));
    QCOMPARE(after.value("prefix8").toString(), QString("QT22"));
    QCOMPARE(after.value("prefix2"), before.value("prefix2"));
    // Looks for this message among the others, because a successful save gives more than one.
    QVERIFY(p.texts().contains("มีการเปลี่ยนหมวด ต้องกำหนดเลขที่ใบสำคัญใหม่ที่ เมนู / เริ่ม-เลิก/กำหนดเลขที่ใบสำคัญ / ปรับปัจจุบัน ... "));
}

void TestSettings::hiddenSettingsWrittenBackUnchanged_data() {
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QByteArray>("fileText");
    QTest::addColumn<QString>("expectedPort");
    // The row holds com_port 6 in all three cases. A usable file wins, so 4 is expected here,
    // while a missing file or the text COM9 falls back to the 6 from the column.
    QTest::newRow("drawer file agrees") << true << QByteArray("4\r\n") << "4";
    QTest::newRow("drawer file missing") << false << QByteArray() << "6";
    QTest::newRow("drawer file not a port") << true << QByteArray("COM9") << "6";
}

// Saves without touching any control and expects the row back as it was, apart from the port and
// the paired prefixes. This guards columns that the window does not show or cannot represent.
void TestSettings::hiddenSettingsWrittenBackUnchanged() {
    QFETCH(bool, fileThere);
    QFETCH(QByteArray, fileText);
    QFETCH(QString, expectedPort);
    // Values other than the design defaults, and one a group cannot show.
    QVERIFY(db_->exec("update prismsys set langque = '1', lang_bill = '2', skin_business = '3', fg_stock = '1', "
                      "have_vat = '1', type_vat = '1', pos_pass = '1', auto_mix = '1', pos_chk_stk = '1', "
                      "touch = 'x', skin_rent = '1', com_port = '6', line1 = '0', view1 = '2', prn_top = 7.5"));
    if (fileThere)
        writeFile("App_Cash.txt", fileText);
    auto before = settingsRow();
    ScriptedPrompter p;
    TRef_Sys_Sql w;
    activate(w);
    QCOMPARE(w.ComboBox1->currentText(), expectedPort);
    QCOMPARE(cglobal::CashDrawerPort, expectedPort);
    QCOMPARE(p.log.size(), std::size_t(expectedPort == "4" ? 0 : 1)); // the unusable file is reported
    QVERIFY(!w.RadioGroup12->isVisible());
    // An index of -1 means that no choice is marked. The save must then keep the stored value and
    // not put a choice in its place.
    QCOMPARE(w.RadioGroup1->itemIndex(), -1);
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    // The copy taken before the save is turned into the expected row. With the file saying 4, the
    // save moves the column from 6 to 4 although nobody changed the box.
    before["com_port"] = expectedPort;
    // One box serves both purchase-order modes and one both quotation modes.
    before["prefix6"] = before["prefix5"];
    before["prefix8"] = before["prefix7"];
    QCOMPARE(rowDifferences(settingsRow(), before), QString());
    // The text is compared exactly: "4\r\n" is rewritten as a bare 4, COM9 is replaced by 6, and a
    // missing file is created with 6.
    QCOMPARE(drawerFileText(), expectedPort);
}

void TestSettings::drawerPortChangeRewritesFileAndColumn() {
    writeFile("app_cash.TXT", "2");
    ScriptedPrompter p;
    TRef_Sys_Sql w;
    activate(w);
    // The ports are listed in order from 0, so the index equals the port number: file text 2 gives
    // index 2, and index 7 below is stored as 7.
    QCOMPARE(w.ComboBox1->currentIndex(), 2);
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    w.ComboBox1->setCurrentIndex(7);
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    QCOMPARE(db_->value("select com_port from prismsys").toString(), QString("7"));
    // Also proves that no second file was made under another spelling, since two matches would
    // return a marker instead of 7.
    QCOMPARE(drawerFileText(), QString("7"));
    QVERIFY(QFile::exists("app_cash.TXT")); // the file that was there, in its own letter case
    QCOMPARE(cglobal::CashDrawerPort, QString("7"));
}

// The port lives in both a file and a column, and the two must change together or not at all. Here
// the database refuses the update, so the file must still hold the old port afterwards.
void TestSettings::failedSaveKeepsFileAndColumnTogether() {
    writeFile("APP_CASH.txt", "1");
    QVERIFY(db_->exec("update prismsys set com_port = '1'"));
    // The trigger aborts every update of prismsys while reads still work, so the window opens
    // normally and only the save fails.
    QVERIFY(db_->exec("create trigger refuse before update on prismsys begin select raise(abort, 'refused'); end"));
    ScriptedPrompter p;
    TRef_Sys_Sql w;
    activate(w);
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    w.ComboBox1->setCurrentIndex(3);
    editPrefix(w, w.Edit2, "NEW1");
    p.clear();
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    QCOMPARE(p.texts(), QStringList{"ไม่สามารถบันทึกข้อมูลได้  ต้องดำเนินการใหม่อีกครั้ง..."});
    QCOMPARE(db_->value("select com_port from prismsys").toString(), QString("1"));
    QCOMPARE(db_->value("select prefix1 from prismsys").toString(), QString("INVN"));
    QCOMPARE(drawerFileText(), QString("1"));
    QVERIFY(w.isVisible());
    // The edit goes on: once the database takes writes again the same Save stores both.
    QVERIFY(db_->exec("drop trigger refuse"));
    QVERIFY(w.SpeedButton8->isEnabled());
    // Nothing is typed again, so port 3 and NEW1 must have stayed in the window through the failed
    // save.
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    QCOMPARE(db_->value("select com_port from prismsys").toString(), QString("3"));
    QCOMPARE(db_->value("select prefix1 from prismsys").toString(), QString("NEW1"));
    QCOMPARE(drawerFileText(), QString("3"));
}

// The reverse of the refused database update: the row could be written but the file cannot, so
// neither the new port nor the new prefix may remain in the row.
void TestSettings::unwritableDrawerFileRollsRowBack() {
    QVERIFY(QDir().mkdir("APP_CASH.txt")); // a folder in the file's place: the file cannot be written
    const auto before = settingsRow();
    ScriptedPrompter p;
    TRef_Sys_Sql w;
    activate(w);
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    w.ComboBox1->setCurrentIndex(2);
    editPrefix(w, w.Edit2, "NEW1");
    p.clear();
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    QCOMPARE(p.texts(), QStringList{"ไม่สามารถบันทึกข้อมูลได้  ต้องดำเนินการใหม่อีกครั้ง..."});
    QCOMPARE(rowDifferences(settingsRow(), before), QString());
    QCOMPARE(w.editState(), QString("edit"));
}

void TestSettings::systemMessagesByLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("messages");
    // The whole list is compared, so number and order count: first the stock check warning, then
    // the notice about changed prefixes, then the closing notice. Neighbouring literals without a
    // comma join into one message, which makes three entries.
    QTest::newRow("Thai") << "0"
                          << QStringList{
                                 "เลือกไม่ตรวจนับสินค้าก่อนการขาย เฉพาะระบบ ( P.O.S เท่านั้น )  จะไม่ตรวจว่ามีจำนวนจริงใน Stock "
                                 "หรือไม่ ถ้าจะเลือกใช้งานต้องแน่ใจว่ามีสินค้าอยู่จริง...",
                                 "มีการเปลี่ยนหมวด ต้องกำหนดเลขที่ใบสำคัญใหม่ที่ เมนู / เริ่ม-เลิก/กำหนดเลขที่ใบสำคัญ / "
                                 "ปรับปัจจุบัน ... ",
                                 "โปรแกรมนี้จะปิดตัวเองทันที เมื่อเปิดขึ้นมาใหม่ ค่าที่ตั้งไว้จึงจะมีผล "};
    QTest::newRow("English") << "1"
                             << QStringList{
                                    "P.O.S.... If choose no check stock before sale ...  << System do not check "
                                    "stock >>",
                                    "Goto Menu Fix Bill No. and process it... ",
                                    "Program will close now. After open!  new configuration will effict. "};
    // No messages are expected for Lao, yet the values must still be saved.
    QTest::newRow("Lao") << "2" << QStringList{};
}

void TestSettings::systemMessagesByLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, messages);
    cglobal::Language = languageFromSetting(language);
    // The prompter is not cleared in this test, so an unusable drawer file would add its own
    // report and break the comparison of messages.
    writeFile("APP_CASH.txt", "0");
    ScriptedPrompter p;
    TRef_Sys_Sql w;
    activate(w);
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    w.RadioGroup7->item(0)->click();
    editPrefix(w, w.Edit17, "QQQQ");
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    QCOMPARE(p.texts(), messages);
    // Joins both columns into one text: the first choice gives 0 and the prefix gives QQQQ, hence
    // 0QQQQ.
    QCOMPARE(db_->value("select pos_chk_stk || prefix8 from prismsys").toString(), QString("0QQQQ"));
}

// Plays two program runs in one test. The first block saves a prefix and must end the program; the
// second starts again on the same database. Each block destroys its main window before the next
// step.
void TestSettings::systemSaveEndsProgramAndRestartSeesPrefix() {
    writeFile("APP_CASH.txt", "0");
    ScriptedPrompter p;
    {
        Tmain mainWindow;
        QVERIFY(mainWindow.startedOk());
        mainWindow.show();
        mainWindow.mmref_sysClick();
        // The menu handler returns no window, so the test picks it up from the shared pointer in
        // forms.
        TRef_Sys_Sql *w = forms::Ref_Sys_Sql;
        QCOMPARE(w->parentWidget(), &mainWindow);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
        editPrefix(*w, w->Edit3, "TAX9");
        p.clear();
        QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
        QVERIFY(!mainWindow.isVisible());
        // The main window's closing ran: the daily backup and its message.
        QVERIFY(p.last().startsWith("*** การ  Backup ข้้อมูล\rระบบได้ทำการ Backup"));
        QVERIFY(QFile::exists(BackupFolder() + BackupFileName(QDate::currentDate())));
    }
    {
        // Clears the values left in memory by the first run, so the second start has to get its
        // settings from storage, as a new process would.
        cglobal::ResetGlobals();
        Tmain mainWindow;
        QVERIFY(mainWindow.startedOk());
        TRef_Sys_Sql w;
        activate(w);
        QCOMPARE(w.Edit3->text(), QString("TAX9"));
    }
}

// --- company settings --------------------------------------------------------------------------

void TestSettings::companySaveWritesOfficeNo_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("Thai") << "0"
                          << QStringList{"update", "Program will close now. โปรแกรมนี้จะปิดตัวเองทันที "
                                                   "เมื่อเปิดขึ้นมาใหม่ ค่าที่ตั้งไว้จึงจะมีผล "};
    QTest::newRow("English") << "1"
                             << QStringList{"update",
                                            "Program will close now. After open!  new configuration will effict. "};
    // Lao still gets the update message but no closing notice; the other two languages get both.
    QTest::newRow("Lao") << "2" << QStringList{"update"};
}

// Covers messages per language, text full of SQL characters, the fixed office numbers and the
// storing of an emptied box.
void TestSettings::companySaveWritesOfficeNo() {
    QFETCH(QString, language);
    QFETCH(QStringList, messages);
    cglobal::Language = languageFromSetting(language);
    cglobal::LibraryPath = "/opt/lib";
    QVERIFY(db_->exec("update prismsys set of_branch = '007', of_fax = 'old fax'"));
    ScriptedPrompter p;
    TRef_Office_Sql w;
    // Building the window already gives this message, before it is shown: the library path, three
    // spaces, then the database path. The office filter is also set by now, from the 007 put into
    // of_branch above.
    QCOMPARE(p.texts(), QStringList{"/opt/lib   " + db_->path()});
    QCOMPARE(cglobal::OfficeFilter, QString("007"));
    activate(w);
    QVERIFY(w.Edit1->isReadOnly());
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    QVERIFY(!w.Edit1->isReadOnly());
    w.Edit1->clear();
    typeText(w.Edit1, "  ร้าน O'Neil; drop table que --  ");
    w.Edit13->clear();
    typeText(w.Edit13, "999");
    w.Edit8->clear();
    p.clear();
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    QCOMPARE(p.texts(), messages);
    const auto row = settingsRow();
    QCOMPARE(row.value("of_name").toString(), QString("  ร้าน O'Neil; drop table que --  "));
    // The 999 typed into Edit13 reaches neither column; the save stores 000 in both, also
    // replacing the 007 seeded earlier.
    QCOMPARE(row.value("of_no").toString(), QString("000"));
    QCOMPARE(row.value("of_branch").toString(), QString("000"));
    QCOMPARE(row.value("of_fax").toString(), QString(""));
    // A null would also read as an empty text in the line above, so this check is what proves that
    // an emptied box is stored as empty text.
    QVERIFY(!row.value("of_fax").isNull());
    // The table named in the typed office name still exists with its one row, so that text was
    // stored as data and not run as SQL.
    QCOMPARE(db_->value("select count(*) from que").toInt(), 1);
}

// The address is changed as well, so an unchanged row shows that the refusal stops the whole save
// and not just the name.
void TestSettings::companyEmptyNameRefused() {
    const auto before = settingsRow();
    ScriptedPrompter p;
    TRef_Office_Sql w;
    activate(w);
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    w.Edit1->clear();
    typeText(w.Edit3, "new address");
    p.clear();
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    QCOMPARE(p.texts(), QStringList{"ไม่มีข้อมูลรหัส ... "});
    QCOMPARE(rowDifferences(settingsRow(), before), QString());
    QCOMPARE(w.editState(), QString("edit"));
    QVERIFY(w.isVisible());
}

// Opens the window through the menu handler so that it has the main window as parent; saving there
// must also close the main window.
void TestSettings::companySaveFromMenuEndsProgram() {
    ScriptedPrompter p;
    Tmain mainWindow;
    QVERIFY(mainWindow.startedOk());
    mainWindow.show();
    mainWindow.mmref_officeClick();
    TRef_Office_Sql *w = forms::Ref_Office_Sql;
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), &mainWindow);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
    w->Edit7->clear();
    typeText(w->Edit7, "02-555-0100");
    p.clear();
    QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
    QCOMPARE(settingsRow().value("of_tel").toString(), QString("02-555-0100"));
    QVERIFY(!mainWindow.isVisible());
    // The main window's closing ran: the daily backup and its message.
    QVERIFY(p.last().startsWith("*** การ  Backup ข้้อมูล"));
}

// Moving to the send page during an edit switches off both buttons but does not end the edit.
// Button2 leads back to the office page.
void TestSettings::companySendPageStopsEditButtons() {
    ScriptedPrompter p;
    TRef_Office_Sql w;
    activate(w);
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    QVERIFY(w.SpeedButton8->isEnabled());
    w.RefSheet->setCurrentWidget(w.send_data);
    QVERIFY(!w.SpeedButton8->isEnabled());
    QVERIFY(!w.SpeedButton6->isEnabled());
    QCOMPARE(w.editState(), QString("edit"));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    QCOMPARE(w.RefSheet->currentWidget(), w.T_Office);
}

// The hint names the file the window shows, in the program's own folder.
void TestSettings::companyLogoHintNamesTheFolderRead() {
    ScriptedPrompter p;
    QImage logo(16, 16, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The relative name puts the picture in the current folder, the same one the expected hint is
    // built from. It is written before the window is built so that it can be found on loading.
    QVERIFY(logo.save("Logo.bmp", "BMP"));
    TRef_Office_Sql w;
    activate(w);
    QVERIFY(!w.Image1->pixmap().isNull());
    QCOMPARE(w.Image1->toolTip(),
             "นำแฟ้มรูปภาพที่ต้องการ เก็บไว้ที่ " + QDir::toNativeSeparators(QDir::current().absoluteFilePath("Logo.bmp")));
}

// --- print settings ----------------------------------------------------------------------------

void TestSettings::printOffsets_data() {
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("decimals") << "12.5"
                              << "3" << true;
    // Blanks around a number are accepted and a negative offset is valid, so -1.25 is stored. A
    // comma as decimal sign, an empty box and stray characters are refused below.
    QTest::newRow("negative and blanks") << " -1.25 "
                                         << "0.00" << true;
    QTest::newRow("letters in top") << "12a"
                                    << "3" << false;
    QTest::newRow("comma in left") << "1"
                                   << "2,5" << false;
    QTest::newRow("empty left") << "1"
                                << "" << false;
    QTest::newRow("quote") << "1'"
                           << "2" << false;
}

// Checks that both offsets are accepted or refused together, and that the row and the globals used
// for printing change only on an accepted save.
void TestSettings::printOffsets() {
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(bool, accepted);
    QVERIFY(db_->exec("update prismsys set prn_top = 4, prn_left = 2"));
    // The globals start at 9 while the row holds 4 and 2, so it is clear which source a value came
    // from. The box must show the 4 from the row.
    cglobal::PrintTop = 9;
    cglobal::PrintLeft = 9;
    ScriptedPrompter p;
    TRef_Print w;
    activate(w);
    QCOMPARE(w.Edit12->text(), QString("4"));
    QVERIFY(w.Edit12->isReadOnly());
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    w.Edit12->clear();
    typeText(w.Edit12, top);
    w.Edit13->clear();
    typeText(w.Edit13, left);
    p.clear();
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    QSqlQuery q(db_->db());
    QVERIFY(q.exec("select prn_top, prn_left, typeof(prn_top), typeof(prn_left) from prismsys") && q.next());
    // One bad box stops both: with 12a and 3, the valid 3 is not stored either. The 9 in PrintTop
    // shows that neither opening the window nor a refused save touches the global.
    if (!accepted) {
        QCOMPARE(p.texts(), QStringList{"ตัวเลข...ไม่ถูกต้อง "});
        QCOMPARE(q.value(0).toDouble(), 4.0);
        QCOMPARE(q.value(1).toDouble(), 2.0);
        QCOMPARE(cglobal::PrintTop, 9.0);
        QVERIFY(w.SpeedButton8->isEnabled());
        return;
    }
    QVERIFY(p.log.empty()); // a save says nothing and the program goes on
    QVERIFY(w.isVisible());
    QCOMPARE(q.value(0).toDouble(), top.trimmed().toDouble());
    QCOMPARE(q.value(1).toDouble(), left.toDouble());
    QCOMPARE(q.value(2).toString(), QString("real"));
    QCOMPARE(q.value(3).toString(), QString("real"));
    QCOMPARE(cglobal::PrintTop, top.trimmed().toDouble());
    QCOMPARE(cglobal::PrintLeft, left.toDouble());
    // After a successful save the boxes stay open for typing but the save button is off, so
    // SpeedButton3 has to be pressed again before another save.
    QVERIFY(!w.Edit12->isReadOnly());
    QVERIFY(!w.SpeedButton8->isEnabled());
}

// Fills columns with unusual values, changes one choice, and expects only hide_date and pos_print
// to differ after the save. The drawer file is read on the way, which sets the global port to 5.
void TestSettings::printHiddenOptionsKept() {
    QVERIFY(db_->exec("update prismsys set line6 = '3', prn_c_top = 4.5, prn_c_left = 1.25, pos_print = '1', "
                      "line5 = '2', hide_date = '0', fg_sn = 'y'"));
    writeFile("APP_CASH.txt", "5\n");
    auto before = settingsRow();
    ScriptedPrompter p;
    TRef_Print w;
    activate(w);
    QCOMPARE(cglobal::CashDrawerPort, QString("5"));
    QCOMPARE(w.RadioGroup3->itemIndex(), 2);
    QCOMPARE(w.RadioGroup9->itemIndex(), 0);
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    w.RadioGroup11->item(1)->click();
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    before["hide_date"] = "1";
    before["pos_print"] = "0"; // the window always offers the first default form
    QCOMPARE(rowDifferences(settingsRow(), before), QString());
    // The line end must survive: a rewrite like the one done by the system settings window would
    // leave a bare 5.
    QCOMPARE(drawerFileText(), QString("5\n")); // read, never written here

    // A second save after Edit writes again.
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    w.RadioGroup4->item(1)->click();
    QTest::mouseClick(w.SpeedButton8, Qt::LeftButton);
    QCOMPARE(db_->value("select view1 from prismsys").toString(), QString("1"));
    QVERIFY(p.log.empty());
}

// Shows that closing this window only hides it: opening it again gives the same object with its
// unsaved choice, and does not reload the row.
void TestSettings::printWindowKeepsControlsBetweenShowings() {
    ScriptedPrompter p;
    forms::Ref_Print = new TRef_Print;
    // Takes over deletion of the window at the end of the test, while the shared pointer stays set
    // so that Open can find the existing window.
    std::unique_ptr<TRef_Print> owner(forms::Ref_Print.data());
    QVERIFY(!forms::Ref_Print->isVisible()); // made hidden; only the menu shows it
    TRef_Print *shown = TRef_Print::Open();
    QCOMPARE(shown, owner.get());
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QCOMPARE(shown->RadioGroup4->itemIndex(), 0);
    shown->RadioGroup4->item(2)->click(); // changed but not saved
    shown->close();
    // Three different values tell the outcomes apart: 0 was the choice at first, 1 is now in the
    // row, and 2 is the unsaved click that must still be showing.
    QVERIFY(db_->exec("update prismsys set view1 = '1'"));
    QCOMPARE(TRef_Print::Open(), owner.get());
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QCOMPARE(shown->RadioGroup4->itemIndex(), 2);
}

// Supplies main with an application object and runs the test slots. The class with Q_OBJECT is
// declared in this source file, so its moc code has to be included after it.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
