/*
 * Compares the captions a Tinstock window displays with a table of expected texts for Thai,
 * English and Lao. Each data slot declares the two columns through columns() and adds its table
 * through rows(); the test slot of the same name then runs once per row and hands its language
 * setting to check(). check() opens a new window when the language changes, and shown() finds the
 * text that belongs to the row's component. The rows of one language share a window, which works
 * because check() reads captions and changes nothing in the window it reads. The database is set
 * up once for the whole class, not per row.
 */
#include "instockfixture.h"
#include "ui/radiogroup.h"

#include <QAbstractItemModel>
#include <QLabel>

// Every caption of the goods-receipt window as the screen language gives it: a table per language of
// the component (a model's column as "model:column", a radio group's items as "group:item") and its text.
class TstInstockCaptions : public QObject, private InstockFixture {
    Q_OBJECT

    using Row = std::pair<const char *, const char *>;

    // Adds one QTest row per pair, tagged with language and component, such as "thai Label17", so
    // a failure names the caption at once and that single row can be run by its tag. columns() has
    // to run first, because the two values streamed here fill its columns in order: component,
    // then text. Both go through fromUtf8() since the Thai and Lao literals are not Latin-1.
    static void rows(const char *language, std::initializer_list<Row> captions) {
        // Each row keeps QStrings made from the pair, so nothing refers to the list once the call
        // is over.
        for (const auto &[component, text] : captions)
            QTest::addRow("%s %s", language, component) << QString::fromUtf8(component) << QString::fromUtf8(text);
    }
    // Gives the text the window shows for a component, found by its Qt object name anywhere below
    // the window. A component that is not found comes back as a text starting with "?", so the
    // comparison in check() fails and prints it instead of the test crashing on a null pointer.
    static QString shown(Tinstock *w, const QString &component) {
        // "Table4:3" gives two parts, the owner and an index from 0; "Label17" gives one part and
        // falls through to the lookups by plain name.
        const QStringList parts = component.split(QLatin1Char(':'));
        if (parts.size() == 2) {
            // Radio items and model columns share the same "name:index" form, so the group is
            // tried first and the model when no RadioGroup has that name. value() yields an empty
            // string for an index past the last item, which then fails against the expected
            // caption.
            if (auto *group = w->findChild<RadioGroup *>(parts[0]))
                return group->items().value(parts[1].toInt());
            // The header is read from the model, not from a grid, so the model has to be a
            // descendant of the window and carry the object name used in the tables. headerData()
            // is asked for its default display role.
            auto *model = w->findChild<QAbstractItemModel *>(parts[0]);
            return model ? model->headerData(parts[1].toInt(), Qt::Horizontal).toString() : QStringLiteral("?");
        }
        // findChild() looks at descendants and would not return the window itself, so its title
        // has a reserved word of its own.
        if (component == QLatin1String("window"))
            return w->windowTitle();
        // From here on the type decides which property is the caption: the title of a group, the
        // text of a button or of a label. A match needs both the name and the type.
        if (auto *group = w->findChild<RadioGroup *>(component))
            return group->title();
        // A button's text() still contains the ampersand, so "&Add Bill" checks the shortcut
        // letter together with the words.
        if (auto *button = w->findChild<QPushButton *>(component))
            return button->text();
        // Leading spaces belong to a label's text: the Thai caption of Label31 has to arrive with
        // its seven.
        if (auto *label = w->findChild<QLabel *>(component))
            return label->text();
        // Reached for a misspelt name and also for a widget of another class than the ones tried.
        // The longer text keeps it apart from Button26, whose real caption in English and Lao is a
        // plain "?".
        return QStringLiteral("? no component");
    }
    // One window per language, opened at its first row.
    QPointer<Tinstock> window_;
    // The setting that window_ was opened with, "0", "1" or "2"; empty before the first row. The
    // two are read together: window_ is a QPointer and turns null when the window is destroyed,
    // which also makes check() open a new one.
    QString windowLanguage_;
    // The body of all three tests. The QTest macros return from this function alone when they
    // fail, so a test slot should have nothing after its call to check() that relies on success.
    void check(const char *language) {
        // True for the first row of a language and false for its later rows, so a table of many
        // captions costs one window. It is also true when the window has gone in the meantime,
        // whatever the language.
        if (!window_ || windowLanguage_ != QLatin1String(language)) {
            // The old window goes before the new one is opened, so that windows of two languages
            // do not stand open together.
            DeleteTopLevelWindows();
            // Stored before open() is tried. If open() gives no window, window_ stays null and the
            // next row tries again, although the language already matches.
            windowLanguage_ = QLatin1String(language);
            // Has to come before open(): the window gets its captions for the language in force,
            // and nothing in this test asks an open window to change them.
            cglobal::Language = languageFromSetting(windowLanguage_);
            window_ = open(3);
        }
        Tinstock *w = window_;
        // Stops the row here when no window could be opened, because shown() uses the pointer
        // unchecked.
        QVERIFY(w);
        // The fetched names have to match those declared in columns(), as QTest looks the values
        // up by name and type.
        QFETCH(QString, component);
        QFETCH(QString, text);
        // An exact comparison in which case and spaces count: the English title "Buy No VAT  "
        // passes only with both trailing spaces.
        QCOMPARE(shown(w, component), text);
    }
    // Shared by the three data slots so that their tables have the same shape. Adding a column
    // here means streaming a further value in rows() and fetching it in check().
    static void columns() {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("text");
    }

private slots:
    // Runs once before the first test, so every language works on the same database. If setUp()
    // fails here, QTest runs none of the caption tests.
    void initTestCase() { QVERIFY(setUp()); }
    // Runs after the last row, when the window of the last language may still be open.
    void cleanupTestCase() { tearDown(); }

    // A component without a row is not checked in that language. This table, for example, has
    // Button15 and Button4, which the other two leave out, but not Label53 or Label11, which both
    // of them have.
    void thai_data() {
        columns();
        // The ampersand may stand inside a word: in "เ&พิ่มบิล" the shortcut is the consonant พ,
        // not the vowel sign written before it. Moving it changes the key and fails the row.
        rows("thai", {{"window", "ซื้อสินค้า/วัตถุดิบ โดยภาษีเหมาจ่าย"},
                      {"SpeedButton1", "เ&พิ่มบิล"},
                      {"SpeedButton4", "แ&ก้ไข"},
                      {"SpeedButton3", "&ลบ"},
                      {"SpeedButton6", "ไ&ม่บันทึก"},
                      {"Button88", "บัน&ทึก"},
                      {"SpeedButton2", "เ&ลิก"},
                      {"SpeedButton9", "ใบนำเข้า"},
                      {"Button10", "ค้น/เพิ่ม"},
                      {"Button26", "ค้น"},
                      {"BitBtn1", "เพิ่มสินค้า"},
                      {"BitBtn3", "แก้ไข"},
                      {"BitBtn2", "ลบ"},
                      {"Label17", "รหัสผู้ขาย"},
                      {"Label2", "ชื่อผู้ขาย"},
                      {"Label31", "       ที่อยู่"},
                      {"Label32", "   จังหวัด"},
                      {"Label33", "รหัสไปรษณีย์"},
                      {"Label34", "       โทร."},
                      {"Label35", "โทร. / Fax"},
                      {"Label67", "สนง. / สาขา"},
                      {"Label68", "เลขประจำตัวผู้เสียภาษี"},
                      {"Label3", "ใบสำคัญเลขที่"},
                      {"Label5", "วันที่"},
                      {"Label7", "การชำระเงิน"},
                      {"Label4", "วันครบชำระ"},
                      {"Label8", "อ้างถึงใบสั่งซื้อเลขที่"},
                      {"Label6", "พนักงานขาย"},
                      {"Label24", "ส่วนลดรวม (บาท)"},
                      {"Table4:0", "รหัสสินค้า"},
                      {"Table4:1", "ชื่อสินค้า"},
                      {"Table4:2", "รายละเอียด / SN"},
                      {"Table4:3", "วันสิ้นอายุ"},
                      {"Table4:4", "จำนวน"},
                      {"Table4:5", "หน่วยนับ"},
                      {"Table4:6", "ราคา/หน่วย"},
                      {"Table4:7", "ลด%"},
                      {"Table4:8", "เป็นเงิน"},
                      {"RadioGroup1", "ค้นหาโดย"},
                      {"RadioGroup1:0", "รหัสสินค้า"},
                      {"RadioGroup1:1", "ชื่อสินค้า"},
                      {"RadioGroup1:2", "กลุ่มสินค้า"},
                      {"Label14", "รหัสสินค้า "},
                      {"list_part:0", "รหัสสินค้า"},
                      {"list_part:1", "ชื่อสินค้า"},
                      {"list_part:2", "กลุ่ม"},
                      {"list_serial:0", "Serial Number (S/N)"},
                      {"Label1", "Lot No. / SN : "},
                      {"Label18", "รายละเอียด 2"},
                      {"Button23", "เปิด Lot-S/N"},
                      {"Label58", "วันสิ้นอายุ"},
                      {"Label12", "รับประกัน"},
                      {"Label54", "คงเหลือ"},
                      {"Label22", "จำนวน"},
                      {"Label30", "หน่วยนับ"},
                      {"Label27", "ราคาซื้อ/หน่วย"},
                      {"Button12", "ราคาเดิม"},
                      {"Label23", "ลด%"},
                      {"Label29", "ราคาขาย"},
                      {"Button2", "ตกลง"},
                      {"Button1", "จบ/ยกเลิก"},
                      {"Button11", "Refresh"},
                      {"Label49", "ชื่อผู้ใช้งาน"},
                      {"Label57", "รหัสผ่าน"},
                      {"Button16", "เข้าใช้งาน"},
                      {"Button17", "เลิก"},
                      {"Button15", "อนุญาตให้แก้ไขข้อมูลได้       กดปุ่มนี้เพื่อยกเลิกการอนุญาต..."},
                      {"Query_Old:0", "ราคาเดิม"},
                      {"Button14", "ใช้ราคานี้"},
                      {"Button13", "ยกเลิก"},
                      {"RadioGroup3", "  ค้นหาโดย  "},
                      {"RadioGroup3:0", "เลขใบสำคัญ"},
                      {"RadioGroup3:1", "วันที่"},
                      {"RadioGroup3:2", "ชื่อผู้ขาย"},
                      {"Label13", "ข้อมูลที่ค้นหา"},
                      {"Query_Search:0", "เลขใบสำคัญ"},
                      {"Query_Search:1", "วันที่"},
                      {"Query_Search:2", "ชื่อผู้ขาย"},
                      {"Button25", "ดูรายการ"},
                      {"Button24", "ดูทั้งหมด"},
                      {"Button6", "กลับ"},
                      {"list_cust:0", "รหัส"},
                      {"list_cust:1", "ชื่อ"},
                      {"RadioGroup2", "ค้นหาโดย"},
                      {"RadioGroup2:0", "รหัส"},
                      {"RadioGroup2:1", "ชื่อ"},
                      {"Label43", "ข้อมูลการค้นหา"},
                      {"Button7", "ใช้ข้อมูลนี้"},
                      {"Button3", "ยกเลิก"},
                      {"Button4", "กลับหน้าหลัก"}});
    }
    // "0" is the stored setting for Thai, not the number of a row; languageFromSetting() turns it
    // into the screen language.
    void thai() { check("0"); }

    // The names are the same as in the Thai table, since a component keeps its object name in
    // every language and only its text differs.
    void english_data() {
        columns();
        // Several components may share a caption, as Button1, Button3, Button13 and Button17 do
        // with "Cancel". Their rows stay distinct because the tag is built from the component. In
        // "&1.Add Product" the shortcut is the digit.
        rows("english", {{"window", "Buy No VAT  "},
                         {"SpeedButton1", "&Add Bill"},
                         {"SpeedButton4", "&Edit"},
                         {"SpeedButton3", "&Delete"},
                         {"SpeedButton6", "&Cancel"},
                         {"Button88", "&Post"},
                         {"SpeedButton2", "E&xit"},
                         {"SpeedButton9", "Purchase"},
                         {"Button10", "&Search"},
                         {"Button26", "?"},
                         {"BitBtn1", "&1.Add Product"},
                         {"BitBtn3", "&2.Edit"},
                         {"BitBtn2", "&3.Delete"},
                         {"Label17", "Supplier Id."},
                         {"Label2", "Supplier Name"},
                         {"Label31", "Address"},
                         {"Label32", "Province"},
                         {"Label33", "Zip"},
                         {"Label34", "Tel"},
                         {"Label35", "Fax"},
                         {"Label67", "Branch"},
                         {"Label68", "Tax ID."},
                         {"Label3", "Bill No."},
                         {"Label5", "Bill Date"},
                         {"Label7", "Credit"},
                         {"Label4", "Due Date"},
                         {"Label6", "Sales"},
                         {"Label8", "Referenace"},
                         {"Query_Old:0", "Old Price"},
                         {"Button13", "Cancel"},
                         {"Button14", "Use"},
                         {"Table4:0", "Product No"},
                         {"Table4:1", "Product Name"},
                         {"Table4:2", "Lot No - S/N"},
                         {"Table4:3", "Expire"},
                         {"Table4:4", "Qty"},
                         {"Table4:5", "Unit"},
                         {"Table4:6", "Unit Price"},
                         {"Table4:7", "Disc %"},
                         {"Table4:8", "Price"},
                         {"Label53", "Sum"},
                         {"Label56", "Bath"},
                         {"Label50", "Discount Bath"},
                         {"Label44", "Bath"},
                         {"Label60", "Tax"},
                         {"Label62", "Bath"},
                         {"Label11", "Grand Total"},
                         {"Label9", "Bath"},
                         {"Button24", "Show All"},
                         {"Button25", "Process"},
                         {"Button6", "Exit"},
                         {"Label13", "Search ..."},
                         {"Label24", "Sum Discount"},
                         {"RadioGroup3", " Search By "},
                         {"RadioGroup3:0", "Bill No"},
                         {"RadioGroup3:1", "Date"},
                         {"RadioGroup3:2", "Supplier Name"},
                         {"Query_Search:0", "Bill No"},
                         {"Query_Search:1", "Date"},
                         {"Query_Search:2", "Supplier Name"},
                         {"Button7", "Use Data"},
                         {"Button3", "Cancel"},
                         {"Label43", "Search"},
                         {"list_cust:0", "Supplier No"},
                         {"list_cust:1", "Supplier Name"},
                         {"RadioGroup2", " Search By "},
                         {"RadioGroup2:0", "Supplier No."},
                         {"RadioGroup2:1", "Supplier Name"},
                         {"Label49", "User Name"},
                         {"Label57", "Password"},
                         {"Button16", "Submit"},
                         {"Button17", "Cancel"},
                         {"Button1", "Cancel"},
                         {"Button2", "Post"},
                         {"Button23", "Open Lot-S/N"},
                         {"Button12", "Old Price"},
                         {"Label12", "Warn Date"},
                         {"Label14", "Search"},
                         {"Label1", "Lot No./SN"},
                         {"Label58", "Expire Date"},
                         {"Label54", "Balance"},
                         {"Label22", "Qty"},
                         {"Label30", "Unit"},
                         {"Label27", "Purchase Price"},
                         {"Label23", "Disc %"},
                         {"Label18", "Descript"},
                         {"Label29", "Sale Price"},
                         {"RadioGroup1", " Search By "},
                         {"RadioGroup1:0", "Product No."},
                         {"RadioGroup1:1", "Product Name"},
                         {"RadioGroup1:2", "Group"},
                         {"list_part:0", "Product No."},
                         {"list_part:1", "Product Name"},
                         {"list_part:2", "Group"}});
    }
    // After the Thai rows the setting differs from windowLanguage_, so the first row here replaces
    // the window. Run alone, the test opens its own, so the order of the three does not matter.
    void english() { check("1"); }

    // The Lao screen mixes languages, and the table records which caption is in which. A row with
    // an English text, such as Label17, is a check as well: it fails if that caption turns up in
    // Thai.
    void lao_data() {
        columns();
        // The search list shows the mixture within one panel: the column headers of Query_Search
        // are Lao, while the items of RadioGroup3 beside them are English.
        rows("lao", {{"window", "ຊື້ສິນຄ້າໂດຍພາສີເຫມາຈ່າຍ"},
                     {"SpeedButton1", "&ເພຶ່ມບິນ"},
                     {"SpeedButton4", "&ແກ້ໄຂ"},
                     {"SpeedButton3", "&ລຶບ"},
                     {"SpeedButton6", "&ຍົກເລິກ"},
                     {"Button88", "&ບັນທຶກ"},
                     {"SpeedButton2", "E&xit"},
                     {"SpeedButton9", "ໃບນຳເຂ້າ"},
                     {"Button10", "&Search"},
                     {"Button26", "?"},
                     {"BitBtn1", "&1.ເພຶ່ມສິນຄ້າ"},
                     {"BitBtn3", "&2.ແກ້ໄຂ"},
                     {"BitBtn2", "&3.ລຶບ"},
                     {"Label17", "Supplier No."},
                     {"Label2", "Supplier Name"},
                     {"Label31", "Address"},
                     {"Label32", "Province"},
                     {"Label33", "Zip"},
                     {"Label34", "Tel"},
                     {"Label35", "Fax"},
                     {"Label67", "Branch"},
                     {"Label68", "Tax ID."},
                     {"Label3", "Bill No."},
                     {"Label5", "Bill Date"},
                     {"Label7", "Credit"},
                     {"Label4", "Due Date"},
                     {"Label6", "Sales"},
                     {"Label8", "Referenace"},
                     {"Query_Old:0", "ລາຄາເດິມ"},
                     {"Button13", "ຍົກເລິກ"},
                     {"Button14", "ໃຊ້ລາຄານີ້"},
                     {"Table4:0", "ລະຫັດສິນຄ້າ"},
                     {"Table4:1", "ຊື່ສິນຄ້າ"},
                     {"Table4:2", "Lot No - S/N"},
                     {"Table4:3", "Expire"},
                     {"Table4:4", "ຈຳນວນ"},
                     {"Table4:5", "ຫົວຫນ່ວຍ"},
                     {"Table4:6", "ລາຄາ/ຫນ່ວຍ"},
                     {"Table4:7", "ຫລຸດ%"},
                     {"Table4:8", "ລອມ"},
                     {"Label53", "ລວມ"},
                     {"Label56", "ກີບ"},
                     {"Label50", "ສ່ວນຫລຸດກີບ"},
                     {"Label44", "ກີບ"},
                     {"Label60", "Tax"},
                     {"Label62", "ກິບ"},
                     {"Label11", "Grand Total"},
                     {"Label9", "ກີບ"},
                     {"Button24", "Show All"},
                     {"Button25", "Process"},
                     {"Button6", "Exit"},
                     {"Label13", "Search ..."},
                     {"Label24", "Sum Discount"},
                     {"RadioGroup3", " Search By "},
                     {"RadioGroup3:0", "Bill No"},
                     {"RadioGroup3:1", "Date"},
                     {"RadioGroup3:2", "Supplier Name"},
                     {"Query_Search:0", "ເລກບິນ"},
                     {"Query_Search:1", "ວັນທີ່"},
                     {"Query_Search:2", "ຊື່ຜູ້ຂາຍ"},
                     {"Button7", "Use Data"},
                     {"Button3", "Cancel"},
                     {"Label43", "Search"},
                     {"list_cust:0", "ລະຫັດຜູ້ຂາຍ"},
                     {"list_cust:1", "ຊື່ຜູ້ຂາຍ"},
                     {"RadioGroup2", " Search By "},
                     {"RadioGroup2:0", "Supplier No."},
                     {"RadioGroup2:1", "Supplier Name"},
                     // The supervisor panel keeps its Thai design captions on the Lao screen.
                     {"Label49", "ชื่อผู้ใช้งาน"},
                     {"Label57", "รหัสผ่าน"},
                     {"Button16", "เข้าใช้งาน"},
                     {"Button17", "เลิก"},
                     {"Button1", "ຍົກເລິກ"},
                     {"Button2", "ບັນທຶກ"},
                     {"Button23", "Open Lot-S/N"},
                     {"Label14", "Search"},
                     {"Label1", "Lot No./SN"},
                     {"Label58", "Expire Date"},
                     {"Label54", "Balance"},
                     {"Label22", "Qty"},
                     {"Label30", "Unit"},
                     {"Label27", "Purchase Price"},
                     {"Label23", "Disc %"},
                     {"Label18", "Descript"},
                     {"Label29", "Sale Price"},
                     {"RadioGroup1", " Search By "},
                     {"RadioGroup1:0", "Product No."},
                     {"RadioGroup1:1", "Product Name"},
                     {"RadioGroup1:2", "Group"},
                     {"list_part:0", "ລະຫັດສິນຄ້າ"},
                     {"list_part:1", "ຊື່ສິນຄ້າ"},
                     {"list_part:2", "Group"}});
    }
    // The rows for the supervisor panel pass here with the same Thai texts as in thai(), although
    // the window was opened for Lao.
    void lao() { check("2"); }
};

// Supplies main() with an application object. The generated .moc below is needed because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstInstockCaptions)
#include "tst_instock_captions.moc"
