/*
 * Compares what the sales-document window displays with a table of expected texts in Thai, English
 * and Lao, and checks a few displays that depend on language or state, such as number formats and
 * the hint after Save. The language is a global that a test sets before it opens the window. For
 * the captions, everyCaption runs once for each pair of mode and language, takes the rows of the
 * captions table that apply, and has shown turn each key into the text on screen. The fixture
 * gives every run its own database, working directory and prompter.
 */
#include "backoffice/cmobile.h"
#include "backoffice/productlistpanel.h"
#include "core/cglobal.h"
#include "documentwindows.h"
#include "testsupport.h"
#include "ui/radiogroup.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

// Every caption of the sales-document window as the user sees it, in the three screen languages.
class TstMobileCaptions : public QObject {
    Q_OBJECT

private:
    // Released in the opposite order by cleanup: the working directory lies inside this database's
    // folder.
    std::unique_ptr<TestDb> tdb;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<ScriptedPrompter> prompts;

    // What a component shows: "Name" its text (a group box its title, a grid nothing), "Name#n" the
    // n-th item of a choice or the n-th column title of a grid, "Name?" its hint, "window" the caption.
    static QString shown(Tmobile *w, const QString &what) {
        // The forms of the key are tested from the most special to the plain one: the window
        // itself, then a trailing question mark, then an index after a hash sign.
        if (what == QLatin1String("window"))
            return w->windowTitle();
        // chopped(1) takes the question mark off, so "SpeedButton5?" reads the tooltip of
        // SpeedButton5.
        if (what.endsWith(QLatin1Char('?')))
            return w->findChild<QWidget *>(what.chopped(1))->toolTip();
        const QStringList parts = what.split(QLatin1Char('#'));
        QWidget *c = w->findChild<QWidget *>(parts[0]);
        // A missing component comes back as a readable text, so it turns up in the list of
        // mismatches under its name and does not crash the test.
        if (!c)
            return QStringLiteral("<no %1>").arg(parts[0]);
        // "DBGrid2#3" splits into the name and 3, the fourth column, as counting starts at zero.
        // An index on a widget that is neither a choice nor a grid is ignored and the plain text
        // is used.
        if (parts.size() == 2) {
            const int n = parts[1].toInt();
            if (auto *r = qobject_cast<RadioGroup *>(c))
                return r->items().value(n);
            // The cast also accepts a QTableWidget, which derives from QTableView, so grids of
            // either kind are read through their model's header.
            if (auto *v = qobject_cast<QTableView *>(c))
                return v->model()->headerData(n, Qt::Horizontal).toString();
        }
        if (auto *r = qobject_cast<RadioGroup *>(c))
            return r->title();
        if (auto *b = qobject_cast<QPushButton *>(c))
            return b->text();
        if (auto *l = qobject_cast<QLabel *>(c))
            return l->text();
        // Reached by a widget type this function cannot read, for example a grid named without a
        // column. The text is meant to match no caption and so to show up as a mismatch.
        return QStringLiteral("<%1 shows no text>").arg(parts[0]);
    }

    // One expected text in three languages. Rows that leave out the mode get 0 and are checked in
    // both modes; a component whose text depends on the mode has one row for mode 1 and another
    // for mode 2.
    struct Caption {
        const char *what;
        const char *thai, *english, *lao; // "=" repeats the Thai
        int mode = 0;                     // 0: every mode
    };
    static const std::vector<Caption> &captions();

private slots:
    // No customer or salesperson is seeded, since no test in this class saves a document. A test
    // that needs a document inserts it itself before opening the window.
    void init() {
        SetDocumentWindowGlobals();
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
        prompts = std::make_unique<ScriptedPrompter>();
        QVERIFY(tdb->exec("update prismsys set prefix1 = 'ABCD', prefix2 = 'ABCD', skin_rent = '0'"));
    }
    void cleanup() {
        // Windows go before the prompter and the database they use.
        DeleteTopLevelWindows();
        prompts.reset();
        cwd.reset();
        tdb.reset();
    }

    // Builds six rows, two modes times three languages. The language is given as the stored
    // setting, "0" for Thai, "1" for English and "2" for Lao, so its conversion is exercised as
    // well.
    void everyCaption_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("mode");
        for (int mode : {1, 2})
            for (const char *language : {"0", "1", "2"})
                QTest::newRow(QStringLiteral("mode %1 language %2").arg(mode).arg(QLatin1String(language)).toLatin1())
                    << QString::fromLatin1(language) << mode;
    }
    // Collects all mismatches and reports them together, so one run shows every wrong caption of a
    // mode and language and not just the first.
    void everyCaption() {
        QFETCH(QString, language);
        QFETCH(int, mode);
        // Set before the window is opened, because the captions are put on while it is set up.
        cglobal::Language = languageFromSetting(language);
        Tmobile *w = OpenMobileWindow(mode);
        QVERIFY(w);
        QStringList wrong;
        for (const Caption &c : captions()) {
            // Without this, the row of the other mode would fail: SpeedButton9, for one, is listed
            // twice with different texts.
            if (c.mode != 0 && c.mode != mode)
                continue;
            // Thai is the fallback for any language other than English and Lao.
            const char *text = cglobal::Language == ScreenLanguage::English ? c.english
                               : cglobal::Language == ScreenLanguage::Lao   ? c.lao
                                                                            : c.thai;
            // "=" always refers to the Thai column, in the Lao column too: Label14 is expected in
            // Thai on the Lao screen, not in English. An empty string is a real expectation, as
            // for Label56, which shows nothing in English.
            const QString want = QString::fromUtf8(qstrcmp(text, "=") == 0 ? c.thai : text);
            const QString is = shown(w, QLatin1String(c.what));
            if (is != want)
                wrong << QStringLiteral("%1: \"%2\" where \"%3\"").arg(QLatin1String(c.what), is, want);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The deposit receipt prints nothing and is never shown, whatever the window does.
    void depositReceiptNeverShown_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("delivery note") << 1;
        QTest::newRow("tax invoice") << 2;
    }
    // The button may well be enabled, as the state tests of the window expect after Save and
    // Cancel; what must hold is that it stays out of sight. So visibility is checked after
    // opening, after Add, after Cancel and after setting the states directly.
    void depositReceiptNeverShown() {
        QFETCH(int, mode);
        Tmobile *w = OpenMobileWindow(mode);
        QVERIFY(w);
        // Makes sure the window is really up. In a window that is not shown isVisible is false for
        // every widget, and the checks below would pass without proving anything.
        QVERIFY(w->Panel2->isVisible());
        QVERIFY(!w->SpeedButton8->isVisible());
        w->SpeedButton1->click();
        QVERIFY(!w->SpeedButton8->isVisible());
        w->SpeedButton6->click();
        QVERIFY(!w->SpeedButton8->isVisible());
        // Sets the states directly, which also covers state 5 without having to save a document.
        for (int state : {1, 4, 5}) {
            w->SetUiState(state);
            QVERIFY(!w->SpeedButton8->isVisible());
        }
    }

    // Half a second after the window opens the saved notice goes and the search box is empty.
    void timerEmptiesTheSearchBox() {
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        w->products->MaskEdit1->setText("left over");
        w->Timer1Timer();
        QCOMPARE(w->products->MaskEdit1->text(), QString());
        QVERIFY(!w->Panel19->isVisible());
        // The handler has to stop its own timer. If it kept firing, it would empty the search box
        // again while the user is typing.
        QVERIFY(!w->Timer1->isActive());
    }

    // The rows use the same language settings as everyCaption_data.
    void hintAfterSave_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("thai") << "0" << QStringLiteral("กดปุ่มเพิ่มสินค้า (ด้านขวา)  หากต้องการเพิ่มสินค้าให้กับบิลใบนี้...");
        QTest::newRow("english") << "1"
                                 << QStringLiteral("Click Button Add Product (on right) To add Product in Bill...");
        QTest::newRow("lao") << "2" << QStringLiteral("ກົດປຸ່ມເພິ່ມສິນຄ້າ ດ້ານຂວາ ຫາກຕ້ອງກາຮເພິ່ມສິນຄ້າໃຫ້ກັບບິນໃບນີ້...");
    }
    void hintAfterSave() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        cglobal::Language = languageFromSetting(language);
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        // Called directly, so that no customer, number or saved document is needed to get at the
        // hint.
        w->HintAddProduct();
        QCOMPARE(prompts->last(), text);
    }

    // Thai and English show two decimals throughout. Lao drops decimals that are zero, so 3.50
    // becomes 3.5 and 4,375.00 becomes 4,375, but the discount keeps its 0.00. Thousands are
    // separated by a comma in all three.
    void lineGridFormat_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("cells");
        // Quantity, unit price, discount, amount.
        QTest::newRow("thai") << "0" << QStringList{"1,250.00", "3.50", "0.00", "4,375.00"};
        QTest::newRow("english") << "1" << QStringList{"1,250.00", "3.50", "0.00", "4,375.00"};
        QTest::newRow("lao") << "2" << QStringList{"1,250", "3.5", "0.00", "4,375"};
    }
    void lineGridFormat() {
        QFETCH(QString, language);
        QFETCH(QStringList, cells);
        cglobal::Language = languageFromSetting(language);
        // Header and line must exist before the window opens, because it opens on the newest
        // document of its series and loads that document's lines. The number starts with ABCD1 to
        // fall into the mode 1 series.
        QVERIFY(tdb->exec("insert into invoice (inv_no, cust_no, inv_date, cust_cre) values ('ABCD1000001', 'C1',"
                          " '10/01/2026', '0')"));
        // The amount agrees with the other figures: 1250 times 3.5 is 4375.
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, pro_qty, unit_price, discount, price) values"
                          " ('ABCD1000001', 'P1', 1250, 3.5, 0, 4375)"));
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        // Checked first, since reading a cell of an empty grid would dereference a null item.
        QCOMPARE(w->Table4->rowCount(), 1);
        // Column 4 is skipped: it is the unit of measure, which is text and has no number format.
        const QStringList shown = {w->Table4->item(0, 3)->text(), w->Table4->item(0, 5)->text(),
                                   w->Table4->item(0, 6)->text(), w->Table4->item(0, 7)->text()};
        QCOMPARE(shown, cells);
    }
};

// The expected texts, grouped by the part of the window they belong to. They are compared
// character by character, so leading and trailing blanks count, and so does the ampersand that
// marks a button's shortcut letter. To cover a new component, add a row with its object name; a
// row for a tooltip, a choice entry or a column title uses the key forms that shown understands.
const std::vector<TstMobileCaptions::Caption> &TstMobileCaptions::captions() {
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid for every data row.
    static const std::vector<Caption> all = {
        // The window and its print buttons by mode.
        {"window", "ขายสินค้าโดย ใบส่งของ ชั่วคราว  DELIVERY  ORDER", "Temp  DELIVERY  ORDER",
         "ຂາຍໂດຍໃບສົ່ງສິນຄ້າ Temp DELIVERY ORDER", 1},
        {"SpeedButton9", "ใบส่งของ", "Invoice", "ໃບສົ່ງສິນຄ້າ", 1},
        {"SpeedButton10", "ใบเสร็จ", "Receive", "ໃບຮັບເງິນ", 1},
        {"SpeedButton7", "------", "------", "------", 1},
        {"window", "ขายสินค้าโดย ใบกำกับภาษี  TAX INVOICE ", "TAX INVOICE ", "ຂາຍໂດຍໃບອາກອນ TAX INVOICE ", 2},
        {"SpeedButton9", "ใบส่งสินค้า/กำกับ", "Tax Invoice", "Tax Invoice", 2},
        {"SpeedButton10", "ใบเสร็จ/กำกับ", "Receipt Tax", "Receipt Tax", 2},
        {"SpeedButton7", "เอกสารชุด", "Suite", "ເອກສານຊູດ", 2},
        {"SpeedButton5?", "ค้นหา", "=", "="},
        {"SpeedButton7?", "สำหรับผู้ที่เพิ่มรูปแบบรายงาน เท่านั้น..", "=", "="},
        // Toolbar and line buttons.
        {"SpeedButton1", "เ&พิ่มบิล", "Add Bill", "ເພຶ່ມບິນ"},
        {"SpeedButton4", "แ&ก้ไข", "Edit", "ແກ້ໄຂ"},
        {"SpeedButton3", "&ลบ", "Delete", "ລຶບ"},
        {"SpeedButton6", "ไ&ม่บันทึก", "Cancel", "&ຍົກເລິກ"},
        {"Button88", "บัน&ทึก", "Save", "&ບັນທຶກ"},
        {"Button29", "ใ&บรับคืน", "Return", "ໃບຮັບຄືນ"},
        {"SpeedButton2", "เ&ลิก", "Exit", "ເລຶກ"},
        {"BitBtn1", "เพิ่มสินค้า", "Add Product", "ເພຶ່ມສຶນຄ້າ"},
        {"BitBtn4", "เพิ่มสินค้าจัดชุด", "Add_Suit", "ເພຶ່ມສິນຄ້າເປັນຊຸດ"},
        {"BitBtn3", "แก้ไข", "Edit", "ແກ້ໄຂ"},
        {"BitBtn2", "ลบ", "Delete", "ລຶບ"},
        {"BitBtn5", "ใบปะหน้ากล่อง(สั้น)", "Packing-Short", "ໃບຕິດຫນ້າກ່ອງ-ສັ້ນ"},
        {"BitBtn6", "ใบปะหน้ากล่อง(ยาว)", "Packing-Long", "ໃບຕິດຫນ້າກ່ອງ-ຍາວ"},
        // Header.
        {"Label17", "รหัสลูกค้า", "Cust. Id", "ລະຫັດລູກຄ້າ"},
        {"Button10", "ค้น/เพิ่ม", "?", "ຄ້ນ/ເພຶ່ມ"},
        {"Label2", "ชื่อลูกค้า ", "Cust. Name", "ຊື່ລູກຄ້າ"},
        {"Label58", "เกรด ", "Grade", "Grade"},
        {"Label24", "       ที่อยู่", "Address1", "ທີ່ຍູ່"},
        {"Label29", "   จังหวัด", "Province", "ແຂວງ"},
        {"Label48", "       โทร.", "Tel.", "ໂທ."},
        {"Label33", "รหัสไปรษณีย์", "Zip", "Zip"},
        {"Label67", "สนง. / สาขา", "Off/Branch", "ສນງ./ສາຂາ"},
        {"Label68", "เลขประจำตัวผู้เสียภาษี", "Tax Id.", "ເລກເສັຍອາກອນ"},
        {"Label3", "ใบสำคัญเลขที่", "Bill", "ບຶນເລຂທີ່"},
        {"Label5", "วันที่", "Date", "ວັນທີ່"},
        {"Label59", "เวลา", "Time", "ເວລາ"},
        {"Label7", "การชำระเงิน", "Credit", "ກຳຫນົດຂາຍ"},
        {"Label4", "วันครบชำระ", "Duedate", "ວັນທີ່ກຳຫນົດ"},
        {"Label8", "อ้างถึงใบสั่งซื้อเลขที่", "Ref.", "Ref."},
        {"Label6", "พนักงานขาย", "Staff", "ພະນັກງານ"},
        {"Button27", "ค้น", "=", "="},
        // Total bar.
        {"Label53", "รวม", "Total", "ລວມ"},
        {"Label31", "ส่วนลดรวม(บาท)", "Discount", "ສ່ວນຫລູດລວມ"},
        {"Label60", "ภาษี", "", "ອາກອນ", 2},
        {"Label32", "มัดจำ (บาท)", "Earn", "ຫມັດຈຳ"},
        {"Label11", "รวมสุทธิ", "Grand total", "ລວມສູດທິ"},
        {"Label56", "บาท", "", ""},
        {"Label44", "บาท", "", ""},
        {"Label62", "บาท", "", ""},
        {"Label19", "บาท", "", ""},
        {"Label9", "บาท", "", ""},
        // Line entry and its lists: English on the English screen, Thai on the others.
        {"Label14", "ข้อมูลที่ต้องการค้นหา", "Product Id.", "="},
        {"Label34", "ชื่อสินค้าที่ไม่มีใน Stock", "Manual key Product Name", "="},
        {"Label1", "Lot No. / SN : ", "Lot No. / SN : ", "="},
        {"Label12", "ราคาซื้อ", "Buy Price", "="},
        {"Label54", "คงเหลือ", "Balance", "="},
        {"Label22", "จำนวน", "QTY", "="},
        {"Label30", "หน่วยนับ", "Unit", "="},
        {"Label27", "ราคา/หน่วย", "Unit Price", "="},
        {"Label23", "ลด%", "Disc. Per.", "="},
        {"RadioGroup1", "ค้นหาโดย", " Search By ", "="},
        {"RadioGroup1#0", "รหัสสินค้า", "Product Id.", "="},
        {"RadioGroup1#1", "ชื่อสินค้า", "Product Name", "="},
        {"RadioGroup1#2", "กลุ่มสินค้า", "Group", "="},
        {"Button1", "จบ/ยกเลิก", "Cancel", "="},
        {"Button2", "ตกลง", "Save", "="},
        {"Button11", "Refresh", "=", "="},
        {"Button23", "เปิด Lot-S/N", "Open lot/Sn", "="},
        {"Button12", "ราคาเดิม", "Old Price", "="},
        {"Button13", "ยกเลิก", "Cancel", "="},
        {"Button14", "ใช้ราคานี้", "Use Price", "="},
        {"DBGrid3#0", "รหัสสินค้า", "Product Id.", "="},
        {"DBGrid3#1", "ชื่อสินค้า", "Product Name", "="},
        {"DBGrid3#2", "กลุ่ม", "Group", "="},
        {"DBGrid3#3", "ยี่ห้อ", "Brand", "="},
        {"DBGrid3#4", "ที่จัดเก็บ", "Store", "="},
        {"DBGrid5#0", "ราคาเดิม", "Old Price", "="},
        // Supervisor panel.
        {"Label49", "ชื่อผู้ใช้งาน", "User Name", "="},
        {"Label57", "รหัสผ่าน", "Password", "="},
        {"Button16", "เข้าใช้งาน", "Submit", "="},
        {"Button17", "เลิก", "Cancel", "="},
        {"Button15", "อนุญาตให้แก้ไขข้อมูลได้       กดปุ่มนี้เพื่อยกเลิกการอนุญาต...", "=", "="},
        // Line grid.
        {"DBGrid2#0", "รหัสสินค้า", "Product Id.", "ລະຫັດສຶນຄ້າ"},
        {"DBGrid2#1", "ชื่อสินค้า", "Product Name", "ຊື່ສຶນຄ້າ"},
        {"DBGrid2#2", "รายละเอียด / SN", "Attrib", "ລາຍລະອຽດ"},
        {"DBGrid2#3", "จำนวน", "QTY", "ຈຳນວນ"},
        {"DBGrid2#4", "หน่วยนับ", "Unit", "ຫົວຫນ່ວຍ"},
        {"DBGrid2#5", "ราคา/หน่วย", "Price/Unit", "ລາຄາຕໍ່່ຫນ່ວຍ"},
        {"DBGrid2#6", "ลด%", "Disc %", "ຫລູດ %"},
        {"DBGrid2#7", "เป็นเงิน", "Price", "ເປັັນເງິນ"},
        {"DBGrid2#8", "ระยะประกัน", "=", "="},
        {"DBGrid2#9", "รายละเอียด 2", "=", "="},
        // Search page: Thai on every screen.
        {"RadioGroup3", "  ค้นหาโดย  ", "=", "="},
        {"RadioGroup3#0", "เลขใบสำคัญ", "=", "="},
        {"RadioGroup3#1", "ชื่อ", "=", "="},
        {"RadioGroup3#2", "วันที่", "=", "="},
        {"RadioGroup3#3", "เวลา ", "=", "="},
        {"RadioGroup3#4", "จำนวนเงิน", "=", "="},
        {"Label13", "ข้อมูลที่ค้นหา", "=", "="},
        {"DBGrid4#0", "เลขใบสำคัญ", "=", "="},
        {"DBGrid4#1", "ชื่อ", "=", "="},
        {"DBGrid4#2", "วันที่", "=", "="},
        {"DBGrid4#3", "เวลา", "=", "="},
        {"DBGrid4#4", "จำนวนเงิน", "=", "="},
        {"Button24", "ดูทั้งหมด", "=", "="},
        {"Button25", "ดูรายการที่ค้นหา", "=", "="},
        {"Button6", "กลับ", "=", "="},
        // Party find page: Thai on every screen.
        {"DBGrid1#0", "รหัส", "=", "="},
        {"DBGrid1#1", "ชื่อ", "=", "="},
        {"RadioGroup2", "ค้นหาโดย", "=", "="},
        {"RadioGroup2#0", "รหัส", "=", "="},
        {"RadioGroup2#1", "ชื่อ", "=", "="},
        {"Label26", "ข้อมูลการค้นหา", "=", "="},
        {"Button7", "ใช้ข้อมูลนี้", "=", "="},
        {"Button3", "ยกเลิก", "=", "="},
    };
    return all;
}

// This test class has a main of its own, so it has to be built as a program separate from the
// other window test.
QTEST_MAIN(TstMobileCaptions)
#include "tst_mobile_captions.moc"
