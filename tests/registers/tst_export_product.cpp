/*
 * Tests a product list window by clicking its components and reading back its grids, its CSV files
 * and its printed pages. The expected figures can be worked out by hand from the three products,
 * four receipts and two sales that init() writes. Control runs from open() to Button3, which fills
 * DBGrid2; the row chosen there decides which receipt lines DBGrid1 shows, and the exports and the
 * print follow from there. The screen language is a shared global, so a test that needs another
 * one sets it before it opens the window. The last test needs no window and feeds the report a
 * table of its own.
 */
#include "core/cglobal.h"
#include "platform/fakeprintoutput.h"
#include "print/bandedreport.h"
#include "registers/cexport_product.h"
#include "registers/productlistreport.h"
#include "testsupport.h"
#include "ui/radiogroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The product list window, driven through its components on a small shop of receipts and sales.
class TestExportProduct : public QObject, private FolderDbFixture {
    Q_OBJECT

    QPointer<Texport_product> w;

    // The stored pro_total is 100, a figure the stock checks do not expect: they want 0, 7 and 15,
    // which are receipts less sales. A failed QVERIFY in a helper returns from the helper only, so
    // the caller runs on with the test already marked as failed.
    void product(const QString &code, const QString &name, const QString &group, const QString &brand = "brand") {
        QVERIFY(t->exec("insert into product (pro_no, pro_name, pro_brand, pro_group, pro_unit, pro_rorder, "
                        "pro_total, type_price) values (?, ?, ?, ?, 'pc', 5, 100, '1')",
                        {code, name, brand, group}));
    }
    // The sale prices are derived from the cost so that price columns can be told apart: a cost of
    // 20 gives 40 in pro_sprice and 30 in pro_sp2. The same product and lot may be received more
    // than once, and the lot test relies on that.
    void receipt(const QString &code, const QString &lot, double qty, double price) {
        QVERIFY(t->exec("insert into order1 (inv_no, pro_no, attrib, pro_qty, unit_price, pro_sprice, pro_sp2, "
                        "stk_post) values ('R', ?, ?, ?, ?, ?, ?, 2)",
                        {code, lot, qty, price, price * 2, price * 1.5}));
    }
    // The lot has to be spelled as on the receipt, since the rest is reckoned by lot: 3 sold from
    // L1 lower L1 and leave L2 alone.
    void sale(const QString &code, const QString &lot, double qty) {
        QVERIFY(t->exec("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('S', ?, ?, ?, 1)",
                        {code, lot, qty}));
    }
    // The window has no parent, so the test owns it and cleanup() deletes it. Delete a window that
    // is still open before calling this again, because w holds one pointer and the earlier window
    // would be lost.
    Texport_product *open() {
        w = new Texport_product;
        w->show();
        return w;
    }
    // Reads the model and not the painted view, so rows scrolled out of sight count as well.
    // Values are compared as display text, a stock of 15 as "15".
    static QStringList gridColumn(QTableView *grid, int column) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, column).data().toString();
        return out;
    }
    static QStringList titles(QTableView *grid) {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Finds the button by object name, the group's name plus the item number counted from 0, such
    // as RadioGroup1_4. It clicks the button instead of setting the index, so the window reacts as
    // it does to a user.
    static void choose(RadioGroup *group, int item) {
        group->findChild<QAbstractButton *>(group->objectName() + QString("_%1").arg(item))->click();
    }

private slots:
    void init() {
        // The language is a global that outlives a test, so without this line a Lao test would
        // leave the next one reading Lao captions.
        cglobal::Language = ScreenLanguage::Thai;
        QVERIFY(startFolderDb());
        QVERIFY(QDir().mkpath("CSV"));
        product("885001", "Mango", "G1");
        product("885002", "Banana", "G2");
        product("990001", "Apple", "G1");
        // 885001 receives 10 + 4 + 5 = 19 and sells 3 + 1 = 4, which leaves 15. 885002 receives 7
        // and sells nothing, and 990001 has no receipt, so it stands at 0.
        receipt("885001", "L1", 10, 20);
        receipt("885001", "L2", 4, 22);
        receipt("885001", "L1", 5, 21);
        sale("885001", "L1", 3);
        sale("885001", "L2", 1);
        receipt("885002", "", 7, 5);
    }
    void cleanup() {
        // The window goes before the database is stopped. If it is already gone the QPointer is
        // null, and deleting null does nothing.
        delete w;
        stopFolderDb();
    }

    // Nothing is read until Process; the report and export buttons wait for a list with rows.
    void opensEmptyWithReportsDisabled() {
        open();
        QCOMPARE(w->windowTitle(), QString(" ทะเบียนสินค้า"));
        QCOMPARE(w->findChild<RadioGroup *>("RadioGroup1")->itemIndex(), 5);
        QCOMPARE(w->findChild<RadioGroup *>("RadioGroup2")->itemIndex(), 0);
        QCOMPARE(w->DBGrid2->model()->rowCount(), 0);
        for (const char *name : {"SpeedButton8", "SpeedButton1", "Button1", "Button2"})
            QVERIFY2(!w->findChild<QPushButton *>(name)->isEnabled(), name);
        QVERIFY(w->findChild<QPushButton *>("SpeedButton1")->isHidden());
    }

    void enterInTheSearchBoxGoesToProcess() {
        open();
        // Keyboard focus is given only within an active window, so the check on hasFocus() below
        // needs this call.
        QApplication::setActiveWindow(w);
        w->Edit1->setFocus();
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return w->Button3->hasFocus(); }));
        QCOMPARE(w->DBGrid2->model()->rowCount(), 0);
    }

    void processListsStockOnHand() {
        open();
        w->findChild<QPushButton *>("Button3")->click();
        QCOMPARE(titles(w->DBGrid2), QStringList({"รหัสสินค้า", "ชื่อสินค้า", "ยี่ห้อ", "กลุ่ม", "หน่วยนับ", "จำนวนต่ำสุดที่ต้องสั่งซื้อ",
                                                  "จำนวนที่มี", "กำหนดราคาโดย"}));
        // Item 0 of RadioGroup2 orders by name: Apple, Banana, Mango. Later tests that keep this
        // order count on it, with Banana in row 1 and Mango in row 2.
        QCOMPARE(gridColumn(w->DBGrid2, 0), QStringList({"990001", "885002", "885001"}));
        QCOMPARE(gridColumn(w->DBGrid2, 6), QStringList({"0", "7", "15"}));
        QCOMPARE(gridColumn(w->DBGrid2, 7), QStringList({"1", "1", "1"}));
        for (const char *name : {"SpeedButton8", "SpeedButton1", "Button1", "Button2"})
            QVERIFY2(w->findChild<QPushButton *>(name)->isEnabled(), name);
        QCOMPARE(p->texts(), QStringList());

        // A filter that finds nothing empties the grid and leaves the buttons as they are.
        choose(w->findChild<RadioGroup *>("RadioGroup1"), 2);
        w->Edit1->setText("none");
        w->Button3->click();
        QCOMPARE(w->DBGrid2->model()->rowCount(), 0);
        QVERIFY(w->Button1->isEnabled());
    }

    // Moving in the list shows the receipt lines of the product with what is left of each lot.
    void lotsOfTheChosenProduct() {
        open();
        w->Button3->click();
        w->DBGrid2->selectRow(2);
        QCOMPARE(titles(w->DBGrid1), QStringList({"Lot NO. - S/N", "ราคาทุน", "ราคาขาย(1)", "ราคาขาย(2)", "ราคาขาย(3)",
                                                  "ราคาขาย(4)", "ราคาขาย(5)", "จำนวนที่มี"}));
        QCOMPARE(gridColumn(w->DBGrid1, 0), QStringList({"L1", "L2", "L1"}));
        QCOMPARE(gridColumn(w->DBGrid1, 1), QStringList({"20", "22", "21"}));
        QCOMPARE(gridColumn(w->DBGrid1, 2), QStringList({"40", "44", "42"}));
        // What is left is reckoned per lot, not per receipt line. L1 has 10 + 5 - 3 = 12, and both
        // of its lines show that same 12; L2 has 4 - 1 = 3. Adding up this column would therefore
        // count L1 twice.
        QCOMPARE(gridColumn(w->DBGrid1, 7), QStringList({"12", "3", "12"}));
        w->DBGrid2->selectRow(0);
        QCOMPARE(w->DBGrid1->model()->rowCount(), 0);
    }

    void clickFillsTheSearchBox_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << 0 << "Banana";
        QTest::newRow("part of name") << 1 << "Banana";
        QTest::newRow("code") << 2 << "885002";
        QTest::newRow("part of code") << 3 << "885002";
        QTest::newRow("group") << 4 << "G2";
        QTest::newRow("all") << 5 << "885002";
    }
    void clickFillsTheSearchBox() {
        QFETCH(int, item);
        QFETCH(QString, text);
        open();
        w->Button3->click();
        choose(w->RadioGroup1, item);
        // The click lands in the name column of Banana's row for all six items, so the text that
        // reaches Edit1 depends on the search item and not on the column clicked.
        const QRect cell = w->DBGrid2->visualRect(w->DBGrid2->model()->index(1, 1));
        QTest::mouseClick(w->DBGrid2->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(w->Edit1->text(), text);
    }

    // A double click searches again by the product's name with the search item that stands.
    void doubleClickSearchesAgain() {
        open();
        w->Button3->click();
        choose(w->RadioGroup1, 0);
        w->DBGrid2->selectRow(2);
        // The signal is emitted directly, without a mouse, so the row is selected first to make it
        // the current one as a real click would.
        emit w->DBGrid2->doubleClicked(w->DBGrid2->model()->index(2, 0));
        QCOMPARE(w->Edit1->text(), QString("Mango"));
        QCOMPARE(gridColumn(w->DBGrid2, 0), QStringList({"885001"}));
    }

    void searchCaptionFollowsTheItem_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("caption");
        QTest::newRow("thai name") << "0" << 0 << "ชื่อสินค้า ที่ต้องการค้นหา";
        QTest::newRow("thai part of code") << "0" << 3 << "ส่วนหนึ่งของรหัสสินค้า ที่ต้องการค้นหา";
        // The window opens on item 5, so this row clicks a button that is already checked. The
        // click itself must enable SpeedButton8, not a change of item.
        QTest::newRow("thai all") << "0" << 5 << "สินค้าทั้งหมด";
        QTest::newRow("english") << "1" << 1 << "Search for...";
        QTest::newRow("lao") << "2" << 4 << "Search for...";
    }
    void searchCaptionFollowsTheItem() {
        QFETCH(QString, language);
        QFETCH(int, item);
        QFETCH(QString, caption);
        cglobal::Language = languageFromSetting(language);
        open();
        QVERIFY(!w->SpeedButton8->isEnabled());
        choose(w->RadioGroup1, item);
        QCOMPARE(w->Label1->text(), caption);
        QVERIFY(w->SpeedButton8->isEnabled());
        QVERIFY(!w->Button1->isEnabled());
    }

    void englishAndLaoCaptions() {
        cglobal::Language = ScreenLanguage::English;
        open();
        QCOMPARE(w->windowTitle(), QString(" Report Product"));
        QCOMPARE(w->Button3->text(), QString("&Process"));
        QCOMPARE(w->RadioGroup1->items().last(), QString("All"));
        QCOMPARE(w->RadioGroup1->itemIndex(), 5);
        QCOMPARE(titles(w->DBGrid1).last(), QString("Stock"));
        // The new language is tried on a new window, so the English one is deleted first; w turns
        // null by itself and open() fills it again.
        delete w;
        cglobal::Language = ScreenLanguage::Lao;
        open();
        QCOMPARE(w->windowTitle(), QString(" ລາຍງານສິນຄ້າ"));
        QCOMPARE(w->RadioGroup2->items(), QStringList({"ຊື່", "ລະຫັດ", "ກູ່ມ"}));
        QCOMPARE(titles(w->DBGrid2).at(6), QString("ມີ"));
    }

    // Button1 writes the list as last processed, and leaves the list standing on its last product.
    void productCsvFromTheWindow() {
        open();
        choose(w->RadioGroup1, 4);
        w->Edit1->setText("G1");
        w->Button3->click();
        // Changing the search afterwards does not change what the list holds.
        w->Edit1->setText("G2");
        w->Button1->click();
        QCOMPARE(p->texts(), QStringList{"บันทึกลงแฟ้ม  CSV/รายการทะเบียนสินค้า.csv สำเร็จ..."});
        QFile f("CSV/รายการทะเบียนสินค้า.csv");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 4); // header, two products, the end of the last line
        QVERIFY(lines.at(1).startsWith("'990001','Apple',"));
        QVERIFY(lines.at(2).startsWith("'885001','Mango',"));
        // The stock is the 15 from receipts less sales. Splitting at the line feed leaves the
        // carriage return of the CRLF line end on the piece.
        QVERIFY(lines.at(2).endsWith(",'15',''\r"));
        QCOMPARE(w->DBGrid2->currentIndex().row(), 1);
    }

    // Button2 reads the code-and-name list itself, with the search that stands.
    void barcodeCsvFromTheWindow() {
        cglobal::Language = ScreenLanguage::English;
        open();
        w->Button3->click();
        choose(w->RadioGroup1, 3);
        // Item 1 orders by code, which puts Mango (885001) before Banana (885002); by name it
        // would be the other way round. Process is not clicked again, so the grid still holds the
        // earlier list.
        choose(w->RadioGroup2, 1);
        w->Edit1->setText("885");
        w->Button2->click();
        QFile f("CSV/Report_Barcode.csv");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("'m_pro_total','m_price_in','PRO_NO','PRO_NAME'\r\n"
                                         "'','','885001','Mango'\r\n"
                                         "'','','885002','Banana'\r\n"));
    }

    // The Lao screen has no export file: both buttons do nothing and say nothing.
    void laoScreenExportsNothing() {
        cglobal::Language = ScreenLanguage::Lao;
        open();
        w->Button3->click();
        w->Button1->click();
        w->Button2->click();
        QCOMPARE(p->texts(), QStringList());
        QCOMPARE(QDir("CSV").entryList(QDir::Files), QStringList());
    }

    // The printed list: the rows of the list as it stands under the page header, in a real preview.
    void printedList() {
        open();
        choose(w->RadioGroup2, 1);
        w->Button3->click();
        FakePrintOutput out;
        out.pdfPath = QDir(t->folder()).filePath("list.pdf");
        setPrintOutput(&out);
        w->SpeedButton8->click();
        // The fake output is a local object, so it is taken out before the first check: a failed
        // QCOMPARE returns at once and would leave a pointer to a dead object behind.
        setPrintOutput(nullptr);
        QCOMPARE(out.calls, QStringList{"preview"});
        QVERIFY(QFile(out.pdfPath).size() > 0);

        const PreparedReport prepared = w->RLReport1.prepare();
        QCOMPARE(prepared.pageCount(), 1);
        const PreparedPage &page = prepared.pages.first();
        QCOMPARE(page.first("RLLabel1")->text, QString("รายงานทะเบียนสินค้า"));
        QCOMPARE(page.first("RLLabel8")->text, QString("จำนวนที่มี"));
        QStringList codes, onHand;
        for (const PlacedElement *e : page.find("RLDBText1"))
            codes << e->text;
        for (const PlacedElement *e : page.find("RLDBText7"))
            onHand << e->text;
        // The code order chosen before Process carries over to the paper, and the stock figures
        // keep to their products: 885001 with 15, 885002 with 7, 990001 with 0.
        QCOMPARE(codes, QStringList({"885001", "885002", "990001"}));
        QCOMPARE(onHand, QStringList({"15", "7", "0"}));
        QCOMPARE(page.first("RLDBText7")->alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // Three products are printed but RLDraw2 appears once, so it does not belong to the
        // repeated product line.
        QCOMPARE(page.find("RLDraw2").size(), 1);
    }

    // Long lists run on over pages, each with its header; the Lao screen prints Lao captions.
    void printedListPagesAndLao() {
        cglobal::Language = ScreenLanguage::Lao;
        BandedReport report;
        SetUpProductListReport(report);
        DataTable list;
        list.fields = {"PRO_NO", "PRO_NAME", "m_pro_total"};
        for (int i = 0; i < 100; ++i)
            list.rows << QVariantList{QString("P%1").arg(i), "x", double(i)};
        report.data = ProductListSnapshot(list);
        const PreparedReport prepared = report.prepare();
        QCOMPARE(prepared.pageCount(), 3);
        int lines = 0;
        for (const PreparedPage &page : prepared.pages) {
            QCOMPARE(page.first("RLLabel1")->text, QString("ຮາຍງານທະເບີຍນສຶນຄ້າ"));
            QCOMPARE(page.first("RLLabel2")->text, QString("ລະຫັດສຶນຄ້າ"));
            // Lines are added up over the pages and compared with 100 afterwards, so a row lost or
            // printed twice at a page break shows.
            lines += int(page.find("RLDBText1").size());
        }
        QCOMPARE(lines, 100);
        // The rows count from 0, so the last of the 100 holds 99. It is stored as a double and
        // must print without decimals.
        QCOMPARE(prepared.pages.last().find("RLDBText7").last()->text, QString("99"));
    }
};

QTEST_MAIN(TestExportProduct)
#include "tst_export_product.moc"
