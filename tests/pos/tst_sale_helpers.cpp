/*
 * Works the helper windows through their widgets and reads the outcome back from the widgets, from
 * the database through tdb and from the messages collected in prompts. Qt Test calls init() before
 * every test and every data row, so each starts on the fixture with the four products of seed(),
 * and the expected row counts and stock figures rest on those. State passes between windows
 * through the cglobal variables and clipboard(): a product picked in the search window reaches the
 * sale window that way. Tests that depend on the language set cglobal::Language before they build
 * the window. Several tests close a setup or search window and then open a bill, to show that its
 * result is used in selling.
 */
#include "core/cglobal.h"
#include "core/clipboard.h"
#include "pos/cRef_declare.h"
#include "pos/cpos_quick.h"
#include "pos/cref_exc_mon.h"
#include "pos/csearch.h"
#include "pos/cshow_fevorite.h"
#include "pos/cshow_product.h"
#include "posfixtures.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The lookup, favourites, search, quick-button setup and exchange-rate windows on a real database file.
class TestSaleHelpers : public QObject, private PosWindowFixture {
    Q_OBJECT
private slots:
    // Runs before each test function, and again before each row of a test that has a _data slot,
    // so no row sees what an earlier row wrote.
    void init();
    void cleanup();
    void lookupListAndStock();
    void lookupFollowsTyping_data();
    void lookupFollowsTyping();
    void lookupPictures();
    void lookupCaptions_data();
    void lookupCaptions();
    void favourites_data();
    void favourites();
    void searchHandsTheCodeOver();
    void searchClearAndCodeLookUp();
    void searchPickListOfOneValue();
    void searchReadsPagesAsTheGridScrolls();
    void searchPageThatCannotBeRead();
    void buttonSetupRoundTrip();
    void buttonSetupMakeEmptyAndCancel();
    void buttonSetupRefusalKeepsThePanel();
    void buttonSetupTakesAnyRegisteredProduct();
    void buttonSetupProductByKeys_data();
    void buttonSetupProductByKeys();
    void rateEdit_data();
    void rateEdit();
    void rateRowStaysTheOneBeingEdited();

private:
    // These helpers stay outside the slots section because Qt Test runs the private slots as
    // tests. A QVERIFY that fails inside a helper marks the test as failed but returns from the
    // helper only.
    void seed();
    static void writePicture(const QString &file, Qt::GlobalColor colour);
    static void clickRow(QTableView *grid, int row);
};

// The fixture comes first because seed() writes through tdb. If it cannot start, QVERIFY leaves
// here and the test function is not run.
void TestSaleHelpers::init() {
    QVERIFY(startPosFixture());
    cglobal::SalespersonNo = QStringLiteral("001");
    cglobal::SalespersonName = QStringLiteral("ผู้ดูแลระบบ");
    seed();
}

void TestSaleHelpers::cleanup() {
    stopPosFixture();
}

// The data is chosen for its edges: a quote in a code, name, brand and type, one brand in two
// letter cases (Honda and HONDA), and C9, which gets no brand, type or search text here. A change
// to these rows shifts the counts expected by the lookup, search and button tests.
void TestSaleHelpers::seed() {
    addProduct("A100", "Brake pad", 120);
    addProduct("A101", "Brake shoe", 80);
    addProduct("B'1", "O'ring 12mm", 5.5);
    addProduct("C9", "chain guard", 60);
    // Only A100 gets a default lot, so it is the one product whose stock is counted for a single
    // lot.
    QVERIFY(tdb->exec("update product set lot_default = 'L1', pro_brand = 'Honda', pro_type = 'Wave', "
                      "pro_search = 'front wheel' where pro_no = 'A100'"));
    QVERIFY(tdb->exec("update product set pro_brand = 'HONDA', pro_type = 'Wave', pro_search = 'rear wheel' "
                      "where pro_no = 'A101'"));
    QVERIFY(tdb->exec("update product set pro_brand = 'O''Brien', pro_type = 'T''5', pro_search = 'seal' "
                      "where pro_no = 'B''1'"));
    // Stock worked out from these rows and the sales below: A100 has 10 bought less 2.5 sold in
    // lot L1, which is 7.5, and the 40 of lot L2 stay out. A101 has 4, B'1 has no movement and so
    // 0, and C9 is sold without a purchase and so -1.
    QVERIFY(tdb->exec("insert into order1 (inv_no, pro_no, attrib, pro_qty, stk_post) values "
                      "('X', 'A100', 'L1', 10, 2), ('X', 'A100', 'L2', 40, 2), ('X', 'A101', '', 4, 2)"));
    QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) values "
                      "('Y', 'A100', 'L1', 2.5, 1), ('Y', 'C9', '', 1, 1)"));
}

// The path is relative to the working directory. The folder is made first because QImage::save
// does not create missing folders, and the format is named so that it does not hang on the file's
// extension.
void TestSaleHelpers::writePicture(const QString &file, Qt::GlobalColor colour) {
    QDir().mkpath(QFileInfo(file).path());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(file, "JPG"));
}

// Sets the current row and emits the grid's clicked signal directly, so the row need not be
// scrolled into view. No mouse event is sent, so this cannot show whether the grid would refuse a
// real click; rateRowStaysTheOneBeingEdited() uses the mouse for that.
void TestSaleHelpers::clickRow(QTableView *grid, int row) {
    grid->setCurrentIndex(grid->model()->index(row, 0));
    emit grid->clicked(grid->model()->index(row, 0));
}

void TestSaleHelpers::lookupListAndStock() {
    Tshow_product lookup;
    lookup.show();
    QCOMPARE(lookup.windowTitle(), QStringLiteral("การค้นหาสินค้า"));
    // At its design place, top 25 and left 50, as far as the screen leaves room for the whole frame.
    const QRect screen = lookup.screen()->availableGeometry();
    // QRect::right() is the last column inside the screen, hence the + 1 below. On a screen 800
    // wide starting at 0, a frame of 780 gives min(50, 800 - 780) = 20, while a frame of 600 stays
    // at 50.
    QCOMPARE(lookup.pos().y(), 25);
    QCOMPARE(lookup.pos().x(), std::min(50, screen.right() + 1 - lookup.frameGeometry().width()));
    QVERIFY(screen.contains(lookup.frameGeometry()));
    QCOMPARE(lookup.RadioGroup1->itemIndex(), 0);
    const QAbstractItemModel *m = lookup.DBGrid1->model();
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("จำนวน"));
    // Each row is joined as code|lot|quantity, so that one comparison checks the order, the
    // default lot and the stock together and a failure shows the text that differs.
    QStringList rows;
    for (int r = 0; r < m->rowCount(); ++r)
        rows << m->index(r, 0).data().toString() + "|" + m->index(r, 2).data().toString() + "|" +
                    m->index(r, 3).data().toString();
    // Posted stock of the default lot: purchases less sales of that lot, without the keyed-in quantity.
    QCOMPARE(rows, QStringList({"A100|L1|7.5", "A101||4", "B'1||0", "C9||-1"}));
    QCOMPARE(lookup.currentRow(), 0);
    QTest::keyClick(&lookup, Qt::Key_Escape);
    QVERIFY(!lookup.isVisible());
}

// Order 0 searches by code and order 1 by name, matching the index of the radio button. Each row
// starts with A100 current, so a row that expects A100 shows that the typing did not move the grid
// away.
void TestSaleHelpers::lookupFollowsTyping_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code"); // the row then current
    QTest::newRow("code prefix") << 0 << "A10"
                                 << "A100";
    // A, A1 and A10 all fit A100 as well; only the last character tells A101 from it.
    QTest::newRow("whole code") << 0 << "A101"
                                << "A101";
    QTest::newRow("code with a quote") << 0 << "B'"
                                       << "B'1";
    QTest::newRow("no code begins so: the row stays") << 0 << "Z"
                                                      << "A100";
    QTest::newRow("name prefix") << 1 << "Brake s"
                                 << "A101";
    QTest::newRow("name with a quote") << 1 << "O'r"
                                       << "B'1";
    // "chain guard" is stored in small letters, so "Chain" finds nothing and the current row stays
    // on A100. The next row types the same word in small letters and reaches C9.
    QTest::newRow("letter case counts") << 1 << "Chain"
                                        << "A100";
    QTest::newRow("small letters") << 1 << "chain"
                                   << "C9";
}

void TestSaleHelpers::lookupFollowsTyping() {
    QFETCH(int, order);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    Tshow_product lookup;
    lookup.show();
    // The order is changed before anything is typed, because it decides whether the text is
    // matched against codes or names.
    if (order == 1) {
        lookup.RadioGroup1->item(1)->click();
        QCOMPARE(lookup.DBGrid1->model()->index(0, 1).data().toString(), QStringLiteral("Brake pad"));
    }
    // Real key presses are sent one by one, so the lookup has to follow each partial text and not
    // just the finished one.
    lookup.Edit1->setFocus();
    QTest::keyClicks(lookup.Edit1, typed);
    QCOMPARE(lookup.rows().at(lookup.currentRow()).code, code);
    // Enter takes the current row's code (or name) into the box.
    QTest::keyClick(lookup.Edit1, Qt::Key_Return);
    const ProductLookupRow &row = lookup.rows().at(lookup.currentRow());
    QCOMPARE(lookup.Edit1->text(), order == 1 ? row.name : row.code);
    // Enter has just put a new text into the box that drives the search. The current row must
    // still be the same product afterwards.
    QCOMPARE(row.code, code);
    // Text that matches nothing, such as "Z", is not an error: no message may interrupt the
    // typing.
    QCOMPARE(prompts->log.size(), size_t(0));
}

// Goes through three cases in an order that matters: a product with its own picture, one without
// while no picture/temp.jpg exists, and one without after that file is written. The picture file
// is named after the product code, here A100.jpg.
void TestSaleHelpers::lookupPictures() {
    writePicture("picture/A100.jpg", Qt::red);
    Tshow_product lookup;
    lookup.show();
    QCOMPARE(lookup.Label2->text(), QStringLiteral("A100.jpg"));
    QVERIFY(!lookup.Image1->pixmap().isNull());
    // No picture of its own and no stand-in picture: the note, an empty box, and no stop.
    lookup.Edit1->setText("A101");
    QCOMPARE(lookup.Label2->text(), QStringLiteral("ไม่พบรูป ..."));
    QVERIFY(lookup.Image1->pixmap().isNull());
    // With the stand-in picture.
    writePicture("picture/temp.jpg", Qt::blue);
    lookup.Edit1->setText("B'");
    QCOMPARE(lookup.Label2->text(), QStringLiteral("ไม่พบรูป ..."));
    QVERIFY(!lookup.Image1->pixmap().isNull());
    QCOMPARE(lookup.Image1->pixmap().toImage().pixelColor(2, 2).blue() > 200, true);
}

void TestSaleHelpers::lookupCaptions_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("Thai") << "0"
                          << "การค้นหาสินค้า"
                          << "กลับ ESC"
                          << "จำนวน";
    QTest::newRow("English") << "1"
                             << "Search Product"
                             << "ESC Exit"
                             << "Quantity";
    QTest::newRow("Lao shows the English") << "2"
                                           << "Search Product"
                                           << "ESC Exit"
                                           << "Quantity";
}

// The language is set before the window is built. The grid heading is checked along with the title
// and the button because it comes from the model and not from a widget.
void TestSaleHelpers::lookupCaptions() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, button);
    QFETCH(QString, quantity);
    cglobal::Language = languageFromSetting(language);
    Tshow_product lookup;
    lookup.show();
    QCOMPARE(lookup.windowTitle(), title);
    QCOMPARE(lookup.Button1->text(), button);
    QCOMPARE(lookup.DBGrid1->model()->headerData(3, Qt::Horizontal).toString(), quantity);
}

// Covers a known customer, a code, name and note with quotes, and a code that is not in the
// customer table. The last expects empty boxes and, like the others, no message.
void TestSaleHelpers::favourites_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("title");
    QTest::newRow("member") << "0"
                            << "M1"
                            << "Somchai"
                            << "green tea"
                            << "สิ่งที่ชื่นชอบ";
    QTest::newRow("quoted code, English") << "1"
                                          << "M'2"
                                          << "O'Neil"
                                          << "hot 'food'"
                                          << "Fevorite";
    QTest::newRow("unknown customer, Lao") << "2"
                                           << "M3"
                                           << ""
                                           << ""
                                           << "ສຶ່ງທີ່ໍອບ";
}

void TestSaleHelpers::favourites() {
    QFETCH(QString, language);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, note);
    QFETCH(QString, title);
    cglobal::Language = languageFromSetting(language);
    // Doubled quotes are SQL escapes: M''2 is stored as M'2, the code the second data row asks
    // for. The insert precedes the window because the window is given only the code and is checked
    // right after it is built.
    QVERIFY(tdb->exec("insert into customer (cust_no, cust_name, cust_favorite) values "
                      "('M1', 'Somchai', 'green tea'), ('M''2', 'O''Neil', 'hot ''food''')"));
    // The window is never shown here, so its boxes and title have to be filled by the time the
    // constructor returns.
    Tshow_fevorite favourites(code);
    QCOMPARE(favourites.Label2->text(), name);
    QCOMPARE(favourites.Memo1->toPlainText(), note);
    QCOMPARE(favourites.windowTitle(), title);
    QCOMPARE(prompts->log.size(), size_t(0));
}

// Follows a picked product from the search grid to the clipboard and on to a new bill. The pick is
// held in cglobal, so it outlasts the closing of the search window.
void TestSaleHelpers::searchHandsTheCodeOver() {
    auto *search = new Tsearch;
    search->show();
    QVERIFY(!search->Button10->isEnabled());
    // Small letters find both Honda (A100) and HONDA (A101), so the brand search ignores letter
    // case, unlike the name lookup in Tshow_product.
    QTest::keyClicks(search->Edit1, "honda");
    QTest::keyClick(search->Edit1, Qt::Key_Return);
    QCOMPARE(search->DBGrid1->model()->rowCount(), 2);
    QVERIFY(search->Button10->isEnabled());
    clickRow(search->DBGrid1, 1);
    QCOMPARE(cglobal::PickedProductCode, QStringLiteral("A101"));
    QCOMPARE(cglobal::PickedProductName, QStringLiteral("Brake shoe"));
    QCOMPARE(search->Label8->text(), QStringLiteral("รหัส : A101   ชื่อ : Brake shoe"));
    // Emptied first, so that the code found there afterwards can only have been put there by
    // Button10.
    clipboard().setText(QString());
    search->Button10->click();
    QCOMPARE(clipboard().text(), QStringLiteral("A101"));
    QVERIFY(prompts->last().startsWith("ข้อมูลรหัสและชื่อสินค้านี้ได้ถูกบันทึกลงใน Clip Board แล้ว "));

    // A quote in the brand box finds the quoted brand and breaks nothing.
    search->Edit1->setText("o'brien");
    search->Button9->click();
    QCOMPARE(search->DBGrid1->model()->rowCount(), 1);
    clickRow(search->DBGrid1, 0);
    QCOMPARE(cglobal::PickedProductCode, QStringLiteral("B'1"));
    search->close();

    // The sale window puts the picked code into its code box when it activates and when a bill starts.
    Tpos_quick *w = openBill(1);
    QCOMPARE(w->Edit4->text(), QStringLiteral("B'1"));
}

void TestSaleHelpers::searchClearAndCodeLookUp() {
    cglobal::Language = ScreenLanguage::English;
    Tsearch search;
    search.show();
    QCOMPARE(search.windowTitle(), QStringLiteral("SEARCH"));
    search.Edit3->setText("wheel");
    // "wheel" stands at the end of "front wheel" and "rear wheel", so two rows show that the
    // search text is matched inside the value and not just at its start.
    search.Button9Click();
    QCOMPARE(search.DBGrid1->model()->rowCount(), 2);
    // Clearing has to disable Button10 again too, since no picked row is left for it to copy.
    search.Button6->click();
    QCOMPARE(search.Label8->text(), QStringLiteral("***"));
    QCOMPARE(search.DBGrid1->model()->rowCount(), 0);
    QVERIFY(!search.Button10->isEnabled());
    search.Edit6->setText("B'1");
    QTest::keyClick(search.Edit6, Qt::Key_Return);
    QCOMPARE(prompts->last(), QStringLiteral("รหัสสินค้า B'1 ชื่อสินค้า O'ring 12mm ราคาขาย 5.5"));
    QCOMPARE(search.Edit6->text(), QString());
    // The whole text has to be taken as a code. Were it pasted into the SQL, its condition would
    // be true for each product and one would be reported; taken as a value it matches none, so the
    // code, name and price in the message are empty.
    search.Edit6->setText("x' or '1'='1");
    QTest::keyClick(search.Edit6, Qt::Key_Return);
    QCOMPARE(prompts->last(), QStringLiteral("รหัสสินค้า  ชื่อสินค้า  ราคาขาย "));
}

// When a pick list holds a single value, that value goes into Edit5 and onto the clipboard without
// a click. Button8 then carries it into the type box, Edit2, and closes the step by moving the
// focus to the search button.
void TestSaleHelpers::searchPickListOfOneValue() {
    Tsearch search;
    search.show();
    search.Edit1->setText("O'Brien");
    search.Button2->click(); // the types of that brand: one
    QVERIFY(search.Panel1->isVisible());
    QCOMPARE(search.DBGrid2->model()->rowCount(), 1);
    QCOMPARE(search.Edit5->text(), QStringLiteral("T'5"));
    QCOMPARE(clipboard().text(), QStringLiteral("T'5"));
    QVERIFY(search.Timer1->isActive());
    search.Button8->click();
    QCOMPARE(search.Edit2->text(), QStringLiteral("T'5"));
    // hasFocus() is true only in the active window, and a test run may not get its window
    // activated. The focus is therefore required only when the window is active.
    QVERIFY(search.Button9->hasFocus() || !search.isActiveWindow());
    search.Button1->click(); // brands: several
    // Four rows for four products: Honda and HONDA are listed apart, and C9, which seed() gives no
    // brand, has a row as well. The O'Brien still standing in Edit1 does not narrow the list of
    // brands.
    QCOMPARE(search.DBGrid2->model()->rowCount(), 4);
    QCOMPARE(search.Label8->text(), QString());
    QTest::keyClick(search.DBGrid2, Qt::Key_Return);
    QVERIFY(search.Panel1->isHidden());
}

// A thousand products of one brand, made in the table in the reverse order of their codes; the one on
// row 950 has a quote in its code. The grid holds the first page, reads on as the user goes to its end,
// and a product far down the list is handed over as one on the first page is.
void TestSaleHelpers::searchReadsPagesAsTheGridScrolls() {
    // The bound values are used in the order they are written: 1000 is the limit of i and 1001 the
    // number i is taken from. So i = 1 makes P1000 "Bulk part 1", and i = 951 makes P0050 "Bulk
    // part 951". Grid row r, counted from 0, thus holds number 1000 - r.
    QVERIFY(tdb->exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                      "insert into product (pro_no, pro_name, pro_brand, pro_type, pro_search) "
                      "select printf(?, ? - i), ? || i, ?, ?, ? from n",
                      {1000, "P%04d", 1001, "Bulk part ", "Bulk", "T", "bulk part"}));
    // Only the code changes; the product keeps its place in the table, so it is still found at row
    // 950.
    QVERIFY(tdb->exec("update product set pro_no = ? where pro_no = ?", {"P'0050", "P0050"}));
    auto *search = new Tsearch;
    search->show();
    QVERIFY(QTest::qWaitForWindowExposed(search));
    search->Edit1->setText("bulk");
    search->Button9->click();
    // This pointer is used to the end of the test, through clearing and a second search, so the
    // window has to refill this model and not replace it.
    const QAbstractItemModel *m = search->DBGrid1->model();
    QCOMPARE(m->rowCount(), 200);
    QVERIFY(m->canFetchMore({}));
    // P1000 comes first because it was inserted first. Sorting by code would put P0001 here, so
    // the check tells table order from code order.
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("P1000"));
    // Nothing of the search stays open on the file while its rows are on show: a till can write at once.
    QVERIFY(tdb->exec("begin exclusive"));
    // Ends the exclusive transaction at once, before the grid needs the file for its next page.
    QVERIFY(tdb->exec("commit"));

    // Ctrl+End goes to the last row held; being at the end, the grid reads the next page.
    search->DBGrid1->setFocus();
    QTest::keyClick(search->DBGrid1, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(m->rowCount() > 200);
    // At 200 rows a page, four more pages after the first reach 1000. The limit of 20 presses ends
    // the loop even if the model keeps offering more, and the row count below then fails.
    for (int press = 0; press < 20 && m->canFetchMore({}); ++press)
        QTest::keyClick(search->DBGrid1, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m->rowCount(), 1000);
    QVERIFY(!m->canFetchMore({}));
    QVERIFY(tdb->exec("begin exclusive"));
    QVERIFY(tdb->exec("commit"));
    // The table's order across the page edges.
    for (const auto &[row, code] : {std::pair{199, "P0801"}, std::pair{200, "P0800"}, std::pair{401, "P0599"},
                                    std::pair{950, "P'0050"}, std::pair{999, "P0001"}})
        QCOMPARE(m->index(row, 0).data().toString(), QString::fromLatin1(code));

    clickRow(search->DBGrid1, 950);
    QCOMPARE(cglobal::PickedProductCode, QStringLiteral("P'0050"));
    QCOMPARE(cglobal::PickedProductName, QStringLiteral("Bulk part 951"));
    QCOMPARE(search->Label8->text(), QStringLiteral("รหัส : P'0050   ชื่อ : Bulk part 951"));
    QCOMPARE(search->Edit5->text(), QStringLiteral("P'0050"));
    QVERIFY(search->Button10->isEnabled());
    clipboard().setText(QString());
    search->Button10->click();
    QCOMPARE(clipboard().text(), QStringLiteral("P'0050"));

    // The signal is emitted without a click before it, so the double click by itself has to pick
    // the product, copy its code and minimise the window. Row 990 gives 1000 - 990 = 10, hence
    // P0010.
    search->DBGrid1->setCurrentIndex(m->index(990, 0));
    emit search->DBGrid1->doubleClicked(m->index(990, 0));
    QCOMPARE(clipboard().text(), QStringLiteral("P0010"));
    QCOMPARE(cglobal::PickedProductCode, QStringLiteral("P0010"));
    QVERIFY(search->isMinimized());

    // A new search starts again from its first page.
    search->Button6->click();
    QCOMPARE(m->rowCount(), 0);
    search->Edit1->setText("bulk");
    search->Button9->click();
    QCOMPARE(m->rowCount(), 200);
    QCOMPARE(m->index(199, 0).data().toString(), QStringLiteral("P0801"));
    search->close();
}

// A further page that cannot be read is told, keeps the rows on show, and is read at the next try.
void TestSaleHelpers::searchPageThatCannotBeRead() {
    // Here the codes rise with i, from P0001 to P0300. The first page takes 200, which leaves 100
    // for the page that is made to fail.
    QVERIFY(tdb->exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                      "insert into product (pro_no, pro_name, pro_brand, pro_type, pro_search) "
                      "select printf(?, i), ? || i, ?, ?, ? from n",
                      {300, "P%04d", "Bulk part ", "Bulk", "T", "bulk part"}));
    Tsearch search;
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    search.Edit1->setText("bulk");
    search.Button9->click();
    const QAbstractItemModel *m = search.DBGrid1->model();
    QCOMPARE(m->rowCount(), 200);
    // Emptied so that the message counts below start from zero.
    prompts->clear();

    // Renaming the table makes the next page's query fail while the rows already read stay in the
    // model.
    QVERIFY(tdb->exec("alter table product rename to product_away"));
    search.DBGrid1->setFocus();
    QTest::keyClick(search.DBGrid1, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(prompts->log.size(), std::size_t(1));
    QCOMPARE(prompts->log.front().kind, QStringLiteral("warning"));
    QVERIFY2(prompts->last().contains("product"), qPrintable(prompts->last()));
    QCOMPARE(m->rowCount(), 200);
    // The model has to go on offering more rows; if it gave up after the failure, the page could
    // not be read once the table is back.
    QVERIFY(m->canFetchMore({}));
    // Trying again while the page still cannot be read tells nothing new.
    QTest::keyClick(search.DBGrid1, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(search.DBGrid1, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(prompts->log.size(), std::size_t(1));
    QCOMPARE(m->rowCount(), 200);

    QVERIFY(tdb->exec("alter table product_away rename to product"));
    QTest::keyClick(search.DBGrid1, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(search.DBGrid1, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m->rowCount(), 300);
    QCOMPARE(m->index(299, 0).data().toString(), QStringLiteral("P0300"));
    QVERIFY(!m->canFetchMore({}));
    // Still the one message from the first failure: reading the page in the end adds none.
    QCOMPARE(prompts->log.size(), std::size_t(1));
}

// Rows of the button grid count from 0 and button numbers from 001, so row 2 is button "003" and
// later QuickButtons[2]. The sale at the end shows that the saved assignment is what the quick
// sale window uses.
void TestSaleHelpers::buttonSetupRoundTrip() {
    auto *setup = new TRef_declare;
    setup->show();
    QCOMPARE(setup->DBGrid1->model()->rowCount(), 28);
    QVERIFY(setup->Panel2->isHidden());
    clickRow(setup->DBGrid1, 2); // button "003"
    setup->SpeedButton3->click();
    QVERIFY(setup->Panel2->isVisible());
    QVERIFY(!setup->SpeedButton3->isEnabled());
    QCOMPARE(setup->Label3->text(), QStringLiteral("003"));
    // The product list is in name order; take "O'ring 12mm".
    const QAbstractItemModel *products = setup->DBGrid2->model();
    // Looked up by name, so the test does not depend on where the name order puts this product; -1
    // means it was not found.
    int oring = -1;
    for (int r = 0; r < products->rowCount(); ++r)
        if (products->index(r, 1).data().toString() == QLatin1String("O'ring 12mm"))
            oring = r;
    QVERIFY(oring >= 0);
    clickRow(setup->DBGrid2, oring);
    QCOMPARE(setup->Edit2->text(), QStringLiteral("B'1"));
    // Typed after the product is picked, because picking offers the product's name as the caption.
    setup->Edit1->setText("O'ring");
    setup->Button8->click();
    QVERIFY(setup->Panel2->isHidden());
    QVERIFY(setup->SpeedButton3->isEnabled());
    QCOMPARE(setup->DBGrid1->currentIndex().row(), 2);
    QCOMPARE(tdb->value("select de_aliase || '|' || de_pro_no || '|' || de_pro_name from declare_product "
                        "where de_no = '003'")
                 .toString(),
             QStringLiteral("O'ring|B'1|O'ring 12mm"));
    // Still 28: saving changes the button's existing row and adds none.
    QCOMPARE(tdb->value("select count(*) from declare_product").toInt(), 28);
    setup->close();

    // The third picture button of the quick sale window now sells that product.
    Tpos_quick *w = openBill(1);
    QTest::mouseClick(w->QuickButtons[2], Qt::LeftButton);
    QCOMPARE(tdb->value("select pro_no from invoice1 where inv_no = ?", {w->currentBillNo()}).toString(),
             QStringLiteral("B'1"));
}

// Making a button empty is only a proposal in the panel until Button8 saves it. The test cancels
// once and saves once, then assigns with a new caption alone.
void TestSaleHelpers::buttonSetupMakeEmptyAndCancel() {
    QVERIFY(tdb->exec("update declare_product set de_show = '5', de_pict = 'b5.jpg', de_aliase = 'Tea', "
                      "de_pro_no = 'A100', de_pro_name = 'Brake pad' where de_no = '005'"));
    TRef_declare setup;
    setup.show();
    clickRow(setup.DBGrid1, 4);
    setup.SpeedButton1->click(); // make empty
    QCOMPARE(setup.Edit1->text(), QStringLiteral("ว่าง"));
    QCOMPARE(setup.Edit2->text(), QString());
    setup.SpeedButton6->click(); // cancel: nothing written
    QCOMPARE(tdb->value("select de_pro_no from declare_product where de_no = '005'").toString(),
             QStringLiteral("A100"));
    setup.SpeedButton1->click();
    setup.Button8->click();
    // In SQL, joining with || gives null if one part is null. The match therefore also shows that
    // the emptied code and name are stored as empty text, and that de_show and de_pict are left as
    // they were.
    QCOMPARE(tdb->value("select de_no || '|' || de_show || '|' || de_pict || '|' || de_aliase || '|' || de_pro_no || "
                        "'|' || de_pro_name from declare_product where de_no = '005'")
                 .toString(),
             QStringLiteral("005|5|b5.jpg|ว่าง||"));

    // Assign without clicking a product: only the caption changes.
    QVERIFY(tdb->exec("update declare_product set de_pro_no = 'C9', de_pro_name = 'chain guard' where de_no = '005'"));
    // A second window is built after the direct update, so that it reads the new values; the first
    // one loaded its rows earlier.
    TRef_declare again;
    again.show();
    clickRow(again.DBGrid1, 4);
    again.SpeedButton3->click();
    QCOMPARE(again.Edit2->text(), QStringLiteral("C9"));
    again.Edit1->setText("Guard");
    again.Button8->click();
    QCOMPARE(tdb->value("select de_aliase || '|' || de_pro_no || '|' || de_pro_name from declare_product "
                        "where de_no = '005'")
                 .toString(),
             QStringLiteral("Guard|C9|chain guard"));
}

// No row is clicked, so the panel works on the first button, "001". The refusal has to name the
// column at fault, keep the panel and the typed text for correction, and leave the stored caption
// empty.
void TestSaleHelpers::buttonSetupRefusalKeepsThePanel() {
    TRef_declare setup;
    setup.show();
    setup.SpeedButton3->click();
    // 57 characters, against the 50 that buttonSetupTakesAnyRegisteredProduct() saves as a
    // caption.
    const QString tooLong = QStringLiteral("A caption far too long for any button, longer than a name");
    setup.Edit1->setText(tooLong);
    setup.Button8->click();
    QVERIFY(setup.Panel2->isVisible());
    QVERIFY(prompts->last().contains("de_aliase"));
    QCOMPARE(setup.Edit1->text(), tooLong);
    QCOMPARE(tdb->value("select de_aliase from declare_product where de_no = '001'").toString(), QString());
}

// A code of the register's full 15 characters with a long Thai name goes on a button by a click in the
// product list, keeps its name as the caption, and the button sells it.
void TestSaleHelpers::buttonSetupTakesAnyRegisteredProduct() {
    const QString code = QStringLiteral("885123456789012");
    // The text has 57 characters, counting vowel signs and tone marks, and is cut to 50. Each Thai
    // character takes three bytes in UTF-8, so a limit counted in bytes would refuse this name.
    const QString name = QStringLiteral("นมสดรสจืดพาสเจอร์ไรส์ขวดใหญ่ตราวัวแดงสูตรพิเศษหวานน้อยมาก").left(50);
    addProduct(code, name, 42.5);
    TRef_declare setup;
    setup.show();
    clickRow(setup.DBGrid1, 6); // button "007"
    setup.SpeedButton3->click();
    const QAbstractItemModel *products = setup.DBGrid2->model();
    int row = -1;
    for (int r = 0; r < products->rowCount(); ++r)
        if (products->index(r, 0).data().toString() == code)
            row = r;
    QVERIFY(row >= 0);
    clickRow(setup.DBGrid2, row);
    QCOMPARE(setup.Edit1->text(), name);
    QCOMPARE(setup.Edit2->text(), code);
    setup.Button8->click();
    // The collected messages are given as the failure text, so a refused save shows its reason in
    // the test log.
    QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
    QVERIFY(setup.Panel2->isHidden());
    QCOMPARE(tdb->value("select de_aliase || '|' || de_pro_no || '|' || de_pro_name from declare_product "
                        "where de_no = '007'")
                 .toString(),
             name + '|' + code + '|' + name);
    setup.close();

    Tpos_quick *w = openBill(1);
    QTest::mouseClick(w->QuickButtons[6], Qt::LeftButton);
    // The invoice line is checked for the whole code and name, so neither may be shortened on the
    // way from the button to the bill.
    QCOMPARE(tdb->value("select pro_no || '|' || pro_name || '|' || price from invoice1 where inv_no = ?",
                        {w->currentBillNo()})
                 .toString(),
             code + '|' + name + "|42.5");
}

void TestSaleHelpers::buttonSetupProductByKeys_data() {
    QTest::addColumn<int>("pickKey");
    QTest::addColumn<int>("downs"); // arrow presses before the pick
    QTest::addColumn<QString>("code");
    // The list is in name order: "Brake pad", "Brake shoe", ...; Tab comes to it with the first row shown.
    QTest::newRow("Enter on the row Tab came to") << int(Qt::Key_Return) << 0 << "A100";
    QTest::newRow("Space on the row Tab came to") << int(Qt::Key_Space) << 0 << "A100";
    QTest::newRow("Enter after an arrow") << int(Qt::Key_Return) << 1 << "A101";
    QTest::newRow("Space after an arrow") << int(Qt::Key_Space) << 1 << "A101";
}

// A button is given its product by keys alone: Tab into the product list shows its focus and the row it
// stands on, the arrows move it, Enter or Space takes the row (the name as the caption, to keep or type
// over), and Enter along the caption and code reaches the save.
void TestSaleHelpers::buttonSetupProductByKeys() {
    QFETCH(int, pickKey);
    QFETCH(int, downs);
    QFETCH(QString, code);
    auto *setup = new TRef_declare;
    setup->show();
    setup->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the key
    // presses below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(setup));
    // Sends the key to whichever widget has the focus, as a keyboard would. Naming the target
    // widget would hide a broken tab order. If nothing has the focus, the QVERIFY2 leaves only
    // this lambda.
    const auto press = [](int key) {
        QWidget *f = QApplication::focusWidget();
        QVERIFY2(f, "no widget has the focus");
        QTest::keyClick(f, Qt::Key(key));
    };
    QTest::keyClick(setup->SpeedButton3, Qt::Key_Space);
    QVERIFY(setup->Panel2->isVisible());
    QCOMPARE(QApplication::focusWidget(), setup->Edit1);
    // Taken before the list gets the focus: a pixel on its left edge, halfway down. The same spot
    // is compared later, when it must have the highlight colour of the focus frame.
    const QColor unfocused = setup->DBGrid2->grab().toImage().pixelColor(0, setup->DBGrid2->height() / 2);
    // The number of Tab presses is left open, so widgets may be added on the way. Ten is the
    // limit, which ends the loop if the list cannot be reached.
    for (int i = 0; i < 10 && QApplication::focusWidget() != setup->DBGrid2; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), setup->DBGrid2);
    const QImage focused = setup->DBGrid2->grab().toImage();
    QCOMPARE(focused.pixelColor(0, setup->DBGrid2->height() / 2),
             setup->DBGrid2->palette().color(QPalette::Active, QPalette::Highlight));
    QVERIFY(unfocused != focused.pixelColor(0, setup->DBGrid2->height() / 2));
    QVERIFY(setup->DBGrid2->selectionModel()->isRowSelected(0, QModelIndex()));
    for (int i = 0; i < downs; ++i)
        press(Qt::Key_Down);
    press(pickKey);
    QCOMPARE(setup->Edit2->text(), code);
    // Picking sends the focus back to the caption with the name fully selected, so typing replaces
    // it and Enter keeps it.
    QCOMPARE(QApplication::focusWidget(), setup->Edit1);
    const QString name = code == QLatin1String("A100") ? QStringLiteral("Brake pad") : QStringLiteral("Brake shoe");
    QCOMPARE(setup->Edit1->text(), name);
    QCOMPARE(setup->Edit1->selectedText(), name);
    // Stops as soon as the save hides the panel. Further Enter presses would go to whatever has
    // the focus next.
    for (int i = 0; i < 3 && setup->Panel2->isVisible(); ++i)
        press(Qt::Key_Return);
    QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
    QVERIFY(setup->Panel2->isHidden());
    QCOMPARE(tdb->value("select de_aliase || '|' || de_pro_no || '|' || de_pro_name from declare_product "
                        "where de_no = '001'")
                 .toString(),
             name + '|' + code + '|' + name);
    setup->close();
}

// 35 is the rate stored before the test, so a refused text expects it unchanged. Zero and negative
// numbers are refused like text that is no number.
void TestSaleHelpers::rateEdit_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<double>("stored");
    QTest::newRow("32.5 accepted") << "32.5" << true << 32.5;
    QTest::newRow("not a number") << "abc" << false << 35.0;
    QTest::newRow("negative") << "-1" << false << 35.0;
    QTest::newRow("zero") << "0" << false << 35.0;
    QTest::newRow("two points") << "3.2.1" << false << 35.0;
    QTest::newRow("empty") << "" << false << 35.0;
}

void TestSaleHelpers::rateEdit() {
    QFETCH(QString, rate);
    QFETCH(bool, saved);
    QFETCH(double, stored);
    Tref_exc_mon window;
    window.show();
    QCOMPARE(window.DBGrid1->model()->rowCount(), 3);
    QVERIFY(window.Edit1->isReadOnly() && window.Edit2->isReadOnly());
    QVERIFY(!window.SpeedButton8->isEnabled());
    // Row 2 is the currency stored as mon_type '3'. The box shows the bare number, 35, while the
    // grid shows two decimals, 35.00.
    clickRow(window.DBGrid1, 2); // baht per US dollar
    QCOMPARE(window.Edit2->text(), QStringLiteral("35"));
    QCOMPARE(window.DBGrid1->model()->index(2, 1).data().toString(), QStringLiteral("35.00"));
    window.SpeedButton3->click();
    QCOMPARE(window.editState(), QStringLiteral("edit"));
    QVERIFY(!window.Edit2->isReadOnly());
    window.Edit2->setText(rate);
    window.SpeedButton8->click();
    // A refused save stays in the edit state, so the text can be corrected; only an accepted one
    // returns to normal.
    QCOMPARE(window.editState(), saved ? QStringLiteral("normal") : QStringLiteral("edit"));
    // Ties the message to the outcome both ways: an accepted rate gives none and a refused one
    // gives at least one.
    QCOMPARE(prompts->log.empty(), saved);
    if (!saved)
        QVERIFY(prompts->last().startsWith("ข้อมูลไม่ครบ ไม่สามารถบันทึกได้"));
    QCOMPARE(tdb->value("select mon_local from money_ext where mon_type = '3'").toDouble(), stored);
    QCOMPARE(tdb->value("select count(*) from money_ext").toInt(), 3);
    // After a refusal this drops the bad text and brings back 35; after an accepted save it must
    // show the new 32.5. Either way the box ends read-only.
    window.SpeedButton6->click(); // cancel shows the stored values again
    QCOMPARE(window.Edit2->text(), Money::fromDouble(stored).toString());
    QVERIFY(window.Edit2->isReadOnly());
}

// While a row is being edited the grid cannot move to another row, whose values the boxes would then
// show and the save would write over the row being edited.
void TestSaleHelpers::rateRowStaysTheOneBeingEdited() {
    Tref_exc_mon window;
    window.show();
    clickRow(window.DBGrid1, 0);
    window.SpeedButton3->click();
    // A real mouse click on the viewport, at the centre of row 2. clickRow() would set the current
    // row itself and so get past the block being tested.
    QTest::mouseClick(window.DBGrid1->viewport(), Qt::LeftButton, {},
                      window.DBGrid1->visualRect(window.DBGrid1->model()->index(2, 0)).center());
    QCOMPARE(window.DBGrid1->currentIndex().row(), 0);
    window.Edit2->setText("650");
    window.SpeedButton8->click();
    // Only type 1 may carry the new 650; the other two keep 21000 and 35. The ".0" is how SQLite
    // writes a real number as text.
    QCOMPARE(tdb->value("select group_concat(mon_type || '=' || mon_local, ',') from money_ext").toString(),
             QStringLiteral("1=650.0,2=21000.0,3=35.0"));
}

// Provides main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSaleHelpers)
#include "tst_sale_helpers.moc"
