/*
 * Checks saving, reading and deleting product sets and their lines against a small real database,
 * comparing the returned result code, the user's message and the rows left in the tables. Every
 * test function, and every data row of one, starts from the same two products and one empty set,
 * so no test depends on another. Result codes travel through the data tables as plain ints and are
 * cast back for comparison. Product and set codes holding a single quote recur throughout, since
 * they would break SQL built by pasting text together.
 */
#include "core/cglobal.h"
#include "dbsupport.h"
#include "registers/engine/productsets.h"

#include <QTest>

// The rules of the product-set editor, on the tables suit and suit1.
class TestProductSets : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> t;

    // toInt gives 0 for a null or non-numeric variant, so an expected count of 0 is a weaker check
    // than a nonzero one.
    int count(const QString &sql, const QVariantList &binds = {}) const { return t->value(sql, binds).toInt(); }
    // Inserts directly, past the checks of SaveSetLine, and fills three columns only. A failing
    // QVERIFY here marks the test as failed but returns from this helper alone; the calling test
    // carries on.
    void addLine(const QString &set, const QString &product) {
        QVERIFY(t->exec("insert into suit1 (suit_no, pro_no, pro_qty) values (?, ?, 1)", {set, product}));
    }

private slots:
    // Qt Test calls this before each test function and again before each data row. If a QVERIFY
    // fails here, that test function or row is not run.
    void init() {
        cglobal::Language = ScreenLanguage::Thai;
        t = std::make_unique<TestDb>();
        QVERIFY(t->ok());
        QVERIFY(t->exec("insert into product (pro_no, pro_name, pro_unit, pro_group, tax_rate, cut_stock, pro_sprice) "
                        "values ('P1', 'Soap', 'pc', 'G1', 7, '1', 12.5)"));
        // The doubled quote is SQL escaping: the stored code is P'2. Its unit, group, tax rate,
        // cut_stock and price all differ from those of P1, so a line that took over the wrong
        // product's fields shows up.
        QVERIFY(t->exec("insert into product (pro_no, pro_name, pro_unit, pro_group, tax_rate, cut_stock, pro_sprice) "
                        "values ('P''2', 'Quote', 'box', 'G2', 0, '0', 3)"));
        QVERIFY(t->exec("insert into suit (suit_no, suit_name) values ('S1', 'Bath set')"));
    }
    // Drops the database at the end of each run, also after a failed one, before the next init
    // builds a new one.
    void cleanup() { t.reset(); }

    void saveSet_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sets"); // code=name of every set afterwards, by code

        // Expected content for the refused saves: S1 keeps its name, so a refusal must neither add
        // a set nor overwrite the one that holds the code.
        const QStringList before{"S1=Bath set"};
        QTest::newRow("add") << false << "S2"
                             << "Kitchen" << int(SetResult::Saved) << "" << QStringList{"S1=Bath set", "S2=Kitchen"};
        QTest::newRow("add a code in use") << false << "S1"
                                           << "Other" << int(SetResult::CodeInUse) << "รหัสซ้ำ..." << before;
        QTest::newRow("add an empty code") << false << ""
                                           << "Other" << int(SetResult::EmptyCode) << "ไม่มีรหัสข้อมูล..." << before;
        QTest::newRow("edit an empty code") << true << ""
                                            << "Other" << int(SetResult::EmptyCode) << "ไม่มีรหัสข้อมูล..." << before;
        // S'3 is expected ahead of S1 because the quote character (0x27) sorts before the digit 1
        // (0x31).
        QTest::newRow("a quote in code and name")
            << false << "S'3"
            << "Tom's" << int(SetResult::Saved) << "" << QStringList{"S'3=Tom's", "S1=Bath set"};
        // The code has 16 characters. SQLite does not enforce a declared column width, so the
        // refusal has to come from a length check made before the write.
        QTest::newRow("a code wider than its column")
            << false << "S234567890123456"
            << "Wide" << int(SetResult::TooLong) << "ข้อความยาวเกินไป..." << before;
        // The code equals the one the set already has, which must not count as a code in use when
        // editing.
        QTest::newRow("rename") << true << "S1"
                                << "Bath and towel" << int(SetResult::Saved) << "" << QStringList{"S1=Bath and towel"};
    }
    void saveSet() {
        QFETCH(bool, edit);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(QStringList, sets);
        // Gives S1 a line before the save, so that the count at the end can tell whether the save
        // touched the lines.
        addLine("S1", "P1");
        // The last argument is the code of the set being edited. It is S1 in the add rows too,
        // where a successful add must still leave S1 as it was.
        const SetResult r = SaveProductSet(t->db(), edit ? SetEditMode::Edit : SetEditMode::Add, code, name, "S1");
        QCOMPARE(int(r), result);
        QCOMPARE(SetResultMessage(ScreenLanguage::Thai, r), message);
        QList<ProductSet> read;
        QVERIFY(ReadProductSets(t->db(), &read));
        QStringList got;
        for (const ProductSet &s : read)
            got << s.code + "=" + s.name;
        // Compares the whole list, so an extra, missing or renamed set fails as well as a wrong
        // order.
        QCOMPARE(got, sets);
        // The lines stay with their set whatever happened.
        QCOMPARE(count("select count(*) from suit1 where suit_no = 'S1'"), 1);
    }

    void saveLine_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");

        QTest::newRow("saved") << "S1"
                               << "P1"
                               << "3"
                               << "12.50" << int(SetResult::Saved) << "";
        // A price of 0 is accepted, unlike a quantity of 0 further down.
        QTest::newRow("a product code holding a quote") << "S1"
                                                        << "P'2"
                                                        << "1"
                                                        << "0" << int(SetResult::Saved) << "";
        QTest::newRow("no set code") << ""
                                     << "P1"
                                     << "3"
                                     << "1" << int(SetResult::NoSet) << "ไม่มีรายชื่อสินค้าจักเป็นชุด...";
        // The code is well formed but has no row in suit. It gets the same result as an empty
        // code, so a line cannot be stored without its set.
        QTest::newRow("a set not saved yet") << "S9"
                                             << "P1"
                                             << "3"
                                             << "1" << int(SetResult::NoSet) << "ไม่มีรายชื่อสินค้าจักเป็นชุด...";
        QTest::newRow("a product not in the register") << "S1"
                                                       << "P9"
                                                       << "3"
                                                       << "1" << int(SetResult::NoProduct) << "ไม่พบรหัสนี้... ";
        QTest::newRow("no product picked") << "S1"
                                           << ""
                                           << "3"
                                           << "1" << int(SetResult::NoProduct) << "ไม่พบรหัสนี้... ";
        // The whole text has to be a number; the leading 3 of "3x" is not taken on its own. Bad
        // quantities and bad prices share one message, so only the result code tells which field
        // was refused.
        QTest::newRow("a quantity that is not a number") << "S1"
                                                         << "P1"
                                                         << "3x"
                                                         << "1" << int(SetResult::BadQuantity) << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("a quantity of 0") << "S1"
                                         << "P1"
                                         << "0"
                                         << "1" << int(SetResult::BadQuantity) << "ตัวเลข...ไม่ถูกต้อง ";
        // A comma is not accepted in a price, neither as a decimal sign nor as a separator.
        QTest::newRow("a price that is not a number") << "S1"
                                                      << "P1"
                                                      << "1"
                                                      << "1,5" << int(SetResult::BadPrice) << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("a negative price") << "S1"
                                          << "P1"
                                          << "1"
                                          << "-2" << int(SetResult::BadPrice) << "ตัวเลข...ไม่ถูกต้อง ";
        // Quantity times price is 8.1e23 here, far beyond even a 64-bit integer (about 9.2e18).
        // The overflow of the sum is reported against the quantity, not the price.
        QTest::newRow("a sum beyond any amount") << "S1"
                                                 << "P1"
                                                 << "900000000000"
                                                 << "900000000000" << int(SetResult::BadQuantity) << "ตัวเลข...ไม่ถูกต้อง ";
    }
    void saveLine() {
        QFETCH(QString, set);
        QFETCH(QString, product);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(int, result);
        QFETCH(QString, message);
        // An added line has no key yet, hence the -1.
        const SetResult r = SaveSetLine(t->db(), SetEditMode::Add, -1, SetLineInput{set, product, qty, price});
        QCOMPARE(int(r), result);
        QCOMPARE(SetResultMessage(ScreenLanguage::Thai, r), message);
        // suit1 starts empty for every row, so a saved line gives exactly 1 and any refusal must
        // give 0.
        QCOMPARE(count("select count(*) from suit1"), r == SetResult::Saved ? 1 : 0);
    }

    // What a saved line holds: the product's own fields, the typed quantity and price, their product, and
    // zeros where a document fills in later.
    void savedLineHolds() {
        // Receives the new line's "auto" value, which later identifies the line for editing.
        qint64 key = -1;
        QCOMPARE(SaveSetLine(t->db(), SetEditMode::Add, -1, SetLineInput{"S1", "P1", "3", "12.50"}, &key),
                 SetResult::Saved);
        DataTable lines;
        QVERIFY(ReadSetLines(t->db(), "S1", &lines));
        QCOMPARE(lines.rowCount(), 1);
        QCOMPARE(lines.value(0, "auto").toLongLong(), key);
        const QStringList fields{"suit_no", "pro_no",    "pro_name",   "pro_qty",  "pro_unit", "pro_group",
                                 "earn",    "warn_date", "unit_price", "discount", "sum",      "tax_rate",
                                 "tax",     "total",     "cut_stock",  "stk_post"};
        QStringList got;
        for (const QString &f : fields)
            got << lines.text(0, f);
        // The sum is 3 * 12.50 = 37.5, and numbers read back without trailing zeros. The tax rate
        // of 7 is copied from the product, yet tax and total stay 0.
        QCOMPARE(got, QStringList({"S1", "P1", "Soap", "3", "pc", "G1", "0", "", "12.5", "0", "37.5", "7", "0", "0",
                                   "1", "1"}));

        // Editing rewrites that line alone, with the product picked now.
        QVERIFY(t->exec("insert into suit1 (suit_no, pro_no, pro_qty) values ('S1', 'P1', 9)"));
        // Puts another product on the first line while a second line of the same set and product
        // exists, so an update that matched on set and product instead of the key would change
        // both.
        QCOMPARE(SaveSetLine(t->db(), SetEditMode::Edit, key, SetLineInput{"S1", "P'2", "2", "3.25"}),
                 SetResult::Saved);
        // Reads into the same table object again; the rows of the earlier read must be replaced,
        // not added to.
        QVERIFY(ReadSetLines(t->db(), "S1", &lines));
        QCOMPARE(lines.text(0, "pro_no"), QString("P'2"));
        QCOMPARE(lines.text(0, "pro_unit"), QString("box"));
        // 2 * 3.25 = 6.5: the typed price counts, not the 3 stored with the product.
        QCOMPARE(lines.text(0, "sum"), QString("6.5"));
        // The second line still has its quantity of 9, and the edited line has kept its place
        // before it.
        QCOMPARE(lines.text(1, "pro_qty"), QString("9"));
    }

    void deleteSet() {
        addLine("S1", "P1");
        // A set that still has lines is refused, and the two counts below confirm that neither the
        // set nor its line was removed. The lines have to go first, then the set.
        QCOMPARE(DeleteProductSet(t->db(), "S1"), SetResult::HasLines);
        QCOMPARE(SetResultMessage(ScreenLanguage::Thai, SetResult::HasLines),
                 QString("ต้องลบรายการสินค้าย่อย ออกให้หมดก่อน..."));
        QCOMPARE(count("select count(*) from suit"), 1);
        QCOMPARE(count("select count(*) from suit1"), 1);
        const qint64 line = t->value("select \"auto\" from suit1").toLongLong();
        // Lines are deleted by their own key, without naming the set.
        QCOMPARE(DeleteSetLine(t->db(), line), SetResult::Deleted);
        QCOMPARE(DeleteProductSet(t->db(), "S1"), SetResult::Deleted);
        QCOMPARE(count("select count(*) from suit"), 0);
    }

    // A set code holding a quote deletes that set only.
    void deleteSetWithAQuote() {
        // The stored code is S'1, which differs from the S1 made by init only in the quote.
        QVERIFY(t->exec("insert into suit (suit_no, suit_name) values ('S''1', 'q')"));
        QCOMPARE(DeleteProductSet(t->db(), "S'1"), SetResult::Deleted);
        QCOMPARE(count("select count(*) from suit"), 1);
        QCOMPARE(t->value("select suit_no from suit").toString(), QString("S1"));
    }

    // A write the database refuses is reported as a failure with its reason, and leaves nothing behind.
    void refusedWritesFail() {
        // raise(abort) undoes the insert and passes its text on as the database error, which must
        // reach the caller's error string. S1 was inserted before the trigger existed and is not
        // affected.
        QVERIFY(t->exec("create trigger no_sets before insert on suit begin select raise(abort, 'sets locked'); end"));
        QString error;
        QCOMPARE(SaveProductSet(t->db(), SetEditMode::Add, "S2", "x", "", &error), SetResult::Failed);
        QVERIFY2(error.contains("sets locked"), qPrintable(error));
        QVERIFY(
            t->exec("create trigger no_lines before insert on suit1 begin select raise(abort, 'lines locked'); end"));
        // The input is valid and names an existing set and product, so the save gets past its own
        // checks and fails at the insert. The null key shows that a caller may leave it out and
        // still ask for the error.
        QCOMPARE(SaveSetLine(t->db(), SetEditMode::Add, -1, SetLineInput{"S1", "P1", "1", "1"}, nullptr, &error),
                 SetResult::Failed);
        QVERIFY2(error.contains("lines locked"), qPrintable(error));
        // One set is the S1 from init; S2 must not have been stored.
        QCOMPARE(count("select count(*) from suit"), 1);
        QCOMPARE(count("select count(*) from suit1"), 0);
    }

    // The language comes from the argument, not from cglobal::Language, which is Thai throughout.
    // Lao has no single fallback: NoSet gives the English text, CodeInUse the Thai one.
    void noSetMessageByLanguage() {
        QCOMPARE(SetResultMessage(ScreenLanguage::Thai, SetResult::NoSet), QString("ไม่มีรายชื่อสินค้าจักเป็นชุด..."));
        QCOMPARE(SetResultMessage(ScreenLanguage::English, SetResult::NoSet), QString("No Product sets Name..."));
        QCOMPARE(SetResultMessage(ScreenLanguage::Lao, SetResult::NoSet), QString("No Product sets Name..."));
        QCOMPARE(SetResultMessage(ScreenLanguage::Lao, SetResult::CodeInUse), QString("รหัสซ้ำ..."));
    }
};

// Runs with a QCoreApplication, so no display is needed. The class with Q_OBJECT is defined in
// this .cpp, which is why its moc output is included after it.
QTEST_GUILESS_MAIN(TestProductSets)
#include "tst_product_sets.moc"
