/*
 * Drives the goods-receipt window through its own widgets and checks what ends up in the database,
 * on screen and in the prompts. init() gives each test a fresh seeded database and a scripted
 * prompter; the test then opens the window with open() and builds its data with addReceipt() and
 * addLine(). Answers to questions have to be queued in the prompter before the click that raises
 * them. The globals in cglobal are shared with the window, so they are reset before each test and
 * the document mode is set before the window opens.
 */
#include "backoffice/cinstock.h"
#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "documentwindows.h"
#include "registers/cRef_Supply_Sql.h"
#include "testsupport.h"
#include "trade/stockbalance.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace backoffice;

namespace {

// A prompter that, at every message, tries to take the write lock from another connection: a message
// shown while the window holds a write frame would find the file locked.
class LockProbe final : public Prompter {
public:
    // The wrapped prompter is held by reference and has to outlive the probe. The second
    // connection opens the same database file, so it competes for the lock as another workstation
    // would.
    explicit LockProbe(ScriptedPrompter &inner, const QString &path) : inner_(inner), other_("probe", path) {}
    QStringList lockedAt; // the messages shown while the file was locked

    // Probing comes before forwarding, so the lock is tested at the moment the message would
    // appear, while the caller is still inside its own code.
    void info(const QString &text, const QString &title) override {
        probe(text);
        inner_.info(text, title);
    }
    void warning(const QString &text, const QString &title) override {
        probe(text);
        inner_.warning(text, title);
    }
    bool question(const QString &text, const QString &title) override {
        probe(text);
        return inner_.question(text, title);
    }
    // This prompt and inputText() are passed on without a probe, so a lock held during either of
    // them is not recorded in lockedAt.
    Answer questionYesNoCancel(const QString &text, const QString &title) override {
        return inner_.questionYesNoCancel(text, title);
    }
    std::optional<QString> inputText(const QString &title, const QString &label, const QString &initial,
                                     bool password) override {
        return inner_.inputText(title, label, initial, password);
    }

private:
    // "begin immediate" asks SQLite for the write lock at once instead of at the first write. It
    // fails if another connection has a write transaction open, and that failure is what gets
    // recorded.
    void probe(const QString &text) {
        QSqlQuery q(other_.db());
        // With no busy timeout a held lock fails immediately. Otherwise the probe would wait for a
        // lock that its own caller cannot release until the message returns.
        q.exec(QStringLiteral("pragma busy_timeout = 0"));
        if (!q.exec(QStringLiteral("begin immediate")))
            lockedAt << text;
        else
            q.exec(QStringLiteral("rollback"));
    }
    ScriptedPrompter &inner_;
    DbConnection other_;
};

} // namespace

// The slots rely on the seed rows of init(): supplier S01, salesperson S07, products P1 and P2
// with no stock, and the users boss and clerk. Changing a seed price, counter or access level
// changes the expected numbers further down.
class TstInstock : public QObject {
    Q_OBJECT

private:
    // Created in init() and released in cleanup(), so no database, folder or queued answer passes
    // from one test to the next.
    std::unique_ptr<TestDb> tdb;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<ScriptedPrompter> prompts;

    // Opens the window for a menu mode, 3 or 4 in these tests. The mode goes into the global first
    // because the window takes it from there. The result is null if the window was not created or
    // never became exposed, so callers check it before use.
    Tinstock *open(int mode) {
        cglobal::DocMode = mode;
        Tinstock *w = Tinstock::Open(nullptr);
        if (!w || !QTest::qWaitForWindowExposed(w))
            return nullptr;
        // Lets events that are still pending after the window is shown run before a test reads
        // widget states.
        QApplication::processEvents();
        return w;
    }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    // A new receipt from supplier S01, saved.
    static void addReceipt(Tinstock *w) {
        // Starts a new header; the fields below belong to that header until Button88 saves it.
        w->SpeedButton1->click();
        PickedParty s;
        s.code = QStringLiteral("S01");
        s.name = QStringLiteral("O'Brien Supply");
        w->FillPartyHeader(s);
        w->ComboBox1->setCurrentIndex(5);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a user's choice, so
        // the signal is raised by hand to run the handler of the credit term.
        emit w->ComboBox1->activated(5);
        // The salesperson is typed by name. The name must match a row in sale, here S07, or the
        // save is refused as in unknownSalespersonIsRefused().
        w->ComboBox3->setEditText(QStringLiteral("สมชาย"));
        w->Button88->click();
    }
    // One line typed the way a user enters it.
    void addLine(Tinstock *w, const QString &code, const QString &lot, const QString &qty, const QString &price,
                 const QString &salePrice, bool lotDefault = true) {
        // The entry panel can still be open from an earlier line, so the add button is pressed
        // only when the panel is hidden. This lets a test call addLine() several times in a row.
        if (!w->Panel8->isVisible())
            w->BitBtn1->click();
        w->products->MaskEdit1->setText(code);
        // Enter in the code box looks the product up; the lot, quantity and prices are typed
        // afterwards so that they stand as the test gave them.
        enter(w->products->MaskEdit1);
        w->DBEdit17->setText(lot);
        w->Edit5->setText(qty);
        w->Edit10->setText(price);
        w->Edit16->setText(salePrice);
        enter(w->Edit16);
        // Queued before the save, which asks whether this lot becomes the product's default. Yes
        // stores the lot in lot_default, no leaves the product's value alone.
        prompts->answers.push_back(lotDefault);
        w->Button2->click();
    }
    // An empty mismatch means that the widgets agree with the row of the window's state table;
    // otherwise the text becomes the failure message. A failure inside this helper returns from
    // the helper only, and the calling test runs on, though it is still reported as failed.
    static void checkState(Tinstock *w, int state) {
        const QString mismatch = UiStateMismatch(w, Tinstock::UiStateTable(), state);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

private slots:
    // The order matters: the globals are reset before they are given test values, and the database
    // must exist before its folder becomes the current directory and before the seed statements
    // run.
    void init() {
        cglobal::ResetGlobals();
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        // A Thai screen of office "000"; no pictures in the folder.
        cglobal::Language = ScreenLanguage::Thai;
        cglobal::OfficeNo = QStringLiteral("000");
        cglobal::AskPartyOnAdd = QStringLiteral("0");
        // Relative file names now resolve inside the test database's folder, which is how a test
        // can plant a picture for the window to find.
        cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
        prompts = std::make_unique<ScriptedPrompter>();
        QVERIFY(tdb->exec("update prismsys set prefix3 = 'RCPT', prefix4 = 'RCPT', have_vat = '0', type_vat = '0', "
                          "skin_rent = '0'"));
        // The counters hold the last number given out, so the first receipt without VAT becomes
        // RCPT3000001. The series with VAT starts from its own counter.
        QVERIFY(tdb->exec("update que set que_ord_n = 'RCPT3000000', que_ord_v = 'RCPT4000000'"));
        QVERIFY(tdb->exec("insert into sale (sale_no, sale_name) values ('S07', 'สมชาย')"));
        QVERIFY(
            tdb->exec("insert into supply (cust_no, cust_name, cust_add1) values ('S01', 'O''Brien Supply', 'Road')"));
        // P1 carries a tax rate of 7 and P2 a rate of 0. Both start with zero stock and an empty
        // default lot, so later stock and lot values come from the test itself.
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_unit, pro_total, pro_bprice, pro_sprice, "
                          "lot_default, cut_stock, tax_rate, type_price) values "
                          "('P1', 'Rice', 'bag', 0, 9, 12, '', '1', 7, '0'), "
                          "('P2', 'Salt', 'box', 0, 3, 5, '', '1', 0, '0')"));
        QVERIFY(tdb->exec("insert into market (usrname, passwd, ac1) values ('boss', 'pw', 3), ('clerk', 'pw2', 4)"));
    }
    void cleanup() {
        // Windows go first because they may still use the prompter, the folder and the database,
        // which are then released in the reverse order of their creation.
        DeleteTopLevelWindows();
        prompts.reset();
        cwd.reset();
        tdb.reset();
    }

    // The mode the window ends up in depends on both the shop setting and the menu item: a VAT
    // shop that picks item 3 gets mode 4, while item 4 gives mode 4 even in a shop without VAT.
    void vatShopReceivesWithVat_data() {
        QTest::addColumn<QString>("haveVat");
        QTest::addColumn<int>("menuMode");
        QTest::addColumn<int>("mode");
        QTest::newRow("no VAT shop, no VAT item") << "0" << 3 << 3;
        QTest::newRow("VAT shop, no VAT item") << "1" << 3 << 4;
        QTest::newRow("no VAT shop, VAT item") << "0" << 4 << 4;
    }
    void vatShopReceivesWithVat() {
        QFETCH(QString, haveVat);
        QVERIFY(tdb->exec("update prismsys set have_vat = ?", {haveVat}));
        QFETCH(int, menuMode);
        Tinstock *w = open(menuMode);
        QVERIFY(w);
        QTEST(w->mode(), "mode");
        QCOMPARE(cglobal::DocMode, menuMode); // never written back
        const bool vat = w->mode() == 4;
        // The discount box and its label are shown only without VAT, and the title follows the
        // window's effective mode rather than the menu item.
        QCOMPARE(w->DBEdit6->isVisible(), !vat);
        QCOMPARE(w->Label24->isVisible(), !vat);
        QCOMPARE(w->windowTitle(),
                 vat ? QStringLiteral("ซื้อสินค้า/วัตถุดิบ โดยภาษีมูลค่าเพิ่ม") : QStringLiteral("ซื้อสินค้า/วัตถุดิบ โดยภาษีเหมาจ่าย"));
        for (QPushButton *b : {w->SpeedButton9, w->SpeedButton10, w->SpeedButton7})
            QVERIFY(!b->isVisible());
    }

    // With no receipts stored and an unreadable business.jpg, opening must still run to its end:
    // the panels are visible, no override cursor is left behind, and the buttons that need a
    // receipt are disabled.
    void emptySeriesAndBrokenPictureStillSetUp() {
        QFile broken(QStringLiteral("business.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        cglobal::Language = ScreenLanguage::English;
        Tinstock *w = open(3);
        QVERIFY(w);
        QVERIFY(w->Panel2->isVisible());
        QVERIFY(w->PageControl1->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        for (QPushButton *b : {w->Button18, w->Button19, w->Button20, w->Button21, w->SpeedButton3})
            QVERIFY(!b->isEnabled());
        QCOMPARE(w->ComboBox1->itemText(0), QStringLiteral("CASH"));
        // The terms run from index 0, "CASH", to index 24, the one handTypedTermOpensTheDueDate()
        // selects.
        QCOMPARE(w->ComboBox1->count(), 25);
    }

    // Follows one header through add, save, edit and a cancelled second add. The probe watches the
    // add and its save, so a message raised inside the write transaction would be caught.
    void headerSavedNumberedAndHintedAfterTheCommit() {
        Tinstock *w = open(3);
        QVERIFY(w);
        LockProbe probe(*prompts, tdb->path());
        setPrompter(&probe);
        w->SpeedButton1->click();
        checkState(w, 1);
        // Until the save the header shows a temporary number. The real one is drawn from the
        // counter at saving, so an abandoned add uses up no number.
        QVERIFY(w->DBEdit2->text().startsWith(QStringLiteral("TEMP")));
        addReceipt(w);
        // The scripted prompter is put back before the probe, a local object, goes out of scope.
        // Its lockedAt list can still be read below.
        setPrompter(prompts.get());
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000001"));
        QCOMPARE(tdb->value("select que_ord_n from que").toString(), QStringLiteral("RCPT3000001"));
        QCOMPARE(tdb->value("select cust_name from order0").toString(), QStringLiteral("O'Brien Supply"));
        QCOMPARE(tdb->value("select sale_no from order0").toString(), QStringLiteral("S07"));
        // The term is stored as its index in the list, not as its text.
        QCOMPARE(tdb->value("select cust_cre from order0").toString(), QStringLiteral("5"));
        QCOMPARE(prompts->last(), QStringLiteral("กดปุ่มเพิ่มสินค้า (ด้านขวา)  หากต้องการเพิ่มสินค้าให้กับบิลใบนี้..."));
        QVERIFY(probe.lockedAt.isEmpty());
        checkState(w, 5);
        QVERIFY(w->BitBtn1->isVisible());

        w->SpeedButton4->click();
        // Editing a header puts the window in the same state, 1, as adding one; after the
        // cancelled add below it is in state 4.
        checkState(w, 1);
        w->DBEdit3->setText(QStringLiteral("PO 'x'"));
        // Clears the hint left by the first save, so the check after this save sees only messages
        // from the edit.
        prompts->clear();
        w->Button88->click();
        QCOMPARE(tdb->value("select ref_order from order0").toString(), QStringLiteral("PO 'x'"));
        QVERIFY(prompts->texts().isEmpty()); // no hint after an edit

        w->SpeedButton1->click();
        w->SpeedButton6->click();
        checkState(w, 4);
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000001"));
        QCOMPARE(tdb->value("select count(*) from order0").toInt(), 1);
    }

    // A name missing from sale stops the save before anything is written, although the supplier is
    // valid.
    void unknownSalespersonIsRefused() {
        Tinstock *w = open(3);
        QVERIFY(w);
        w->SpeedButton1->click();
        PickedParty s;
        s.code = QStringLiteral("S01");
        w->FillPartyHeader(s);
        w->ComboBox1->setCurrentIndex(0);
        w->ComboBox3->setEditText(QStringLiteral("Nobody"));
        w->Button88->click();
        QCOMPARE(prompts->last(), QStringLiteral("ข้อมูล พนักงาน ไม่ถูกต้อง ..."));
        QCOMPARE(tdb->value("select count(*) from order0").toInt(), 0);
    }

    // Two lots of one product are stocked separately, while the product row takes its prices and
    // default lot from the line saved last. The total is 10 x 9.5 = 95 plus 5 x 9.75 = 48.75,
    // which gives 143.75.
    void receiptWithTwoLotsMovesStockAndPrices() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        prompts->clear();
        addLine(w, "P1", "L'A", "10", "9.5", "12.5");
        addLine(w, "P1", "LB", "5", "9.75", "13");
        w->Button1->click();
        // A stk_post of 2 on both lines shows that each was posted to stock, which the balances
        // per lot below confirm.
        QCOMPARE(tdb->value("select count(*) from order1 where stk_post = 2").toInt(), 2);
        QCOMPARE(tdb->value("select attrib from order1 order by \"auto\"").toString(), QStringLiteral("L'A"));
        QCOMPARE(*SaleStockBalance(tdb->db(), "P1", "L'A"), Money(10));
        QCOMPARE(*SaleStockBalance(tdb->db(), "P1", "LB"), Money(5));
        QCOMPARE(tdb->value("select pro_bprice from product where pro_no = 'P1'").toDouble(), 9.75);
        QCOMPARE(tdb->value("select pro_sprice from product where pro_no = 'P1'").toDouble(), 13.0);
        // The sale price of the line is written to pro_sp5 as well as to pro_sprice.
        QCOMPARE(tdb->value("select pro_sp5 from product where pro_no = 'P1'").toDouble(), 13.0);
        QCOMPARE(tdb->value("select lot_default from product where pro_no = 'P1'").toString(), QStringLiteral("LB"));
        QCOMPARE(tdb->value("select total from order0").toDouble(), 143.75);
        QCOMPARE(tdb->value("select sum_total from order0").toDouble(), 143.75);
        QCOMPARE(w->Panel3->text(), QStringLiteral("143.75"));
        QCOMPARE(w->Table4->rowCount(), 2);
        // Every message came after its frame.
        QVERIFY(!prompts->texts().contains(
            QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ")));
    }

    // A new receipt shows none of the amounts of the receipt on show before it, the grand total included.
    void newReceiptStartsWithoutThePreviousTotals() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P1", "", "4", "10", "12");
        w->Button1->click();
        // 4 x 10 = 40.00 proves that the labels held an amount before the new receipt clears them.
        QCOMPARE(w->Label19->text(), QStringLiteral("40.00"));
        w->SpeedButton1->click();
        for (QLabel *total : {w->Label55, w->Label16, w->Label19, w->Panel3})
            QVERIFY2(total->text().isEmpty(), qPrintable(total->objectName() + QStringLiteral(": ") + total->text()));
    }

    // Each row breaks one rule while the other boxes stay valid, so the expected message can come
    // only from that rule. L1 is the lot saved beforehand; the rows with L2 use a lot that is
    // still free.
    void duplicateLotAndBadNumbersWriteNothing_data() {
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("discountBox");
        QTest::addColumn<QString>("message");
        QTest::newRow("duplicate lot") << "L1"
                                       << "1"
                                       << "0"
                                       << "รหัสสินค้า และ Lot-NO. หรือ SN ซ้ำ P1  L1 ไม่สามารถบันทึกได้ ตรวจสอบด้วย... ";
        // The refused box is named, with what it holds.
        QTest::newRow("quantity no number") << "L2"
                                            << "1x"
                                            << "0"
                                            << "จำนวน \"1x\" : ไม่ใช่ตัวเลข...";
        QTest::newRow("quantity 0") << "L2"
                                    << "0"
                                    << "0"
                                    << "จำนวน \"0\" : ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("discount box no number") << "L2"
                                                << "1"
                                                << "abc"
                                                << "ส่วนลดรวม (บาท) \"abc\" : ไม่ใช่ตัวเลข...";
    }
    void duplicateLotAndBadNumbersWriteNothing() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P1", "L1", "1", "9", "12");
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 1);
        // Read after the valid line, so it holds that line's price. The refused line carries 20,
        // and a partly written save would therefore show up in the product row.
        const double bprice = tdb->value("select pro_bprice from product where pro_no = 'P1'").toDouble();
        prompts->clear();
        QFETCH(QString, discountBox);
        w->DBEdit6->setText(discountBox);
        QFETCH(QString, lot);
        QFETCH(QString, qty);
        // The entry panel is still open after addLine(), so the second line is typed straight into
        // it.
        w->products->MaskEdit1->setText(QStringLiteral("P1"));
        enter(w->products->MaskEdit1);
        w->DBEdit17->setText(lot);
        w->Edit5->setText(qty);
        w->Edit10->setText(QStringLiteral("20"));
        // Answers the default-lot question in case a save gets as far as asking it.
        prompts->answers.push_back(true);
        w->Button2->click();
        QFETCH(QString, message);
        QVERIFY2(prompts->texts().contains(message), qPrintable(prompts->texts().join('|')));
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 1);
        QCOMPARE(tdb->value("select pro_bprice from product where pro_no = 'P1'").toDouble(), bprice);
    }

    // Access needs the right password and an ac1 of at most 3: boss has 3 and passes, clerk has 4
    // and does not. The last two rows hold SQL fragments that must be compared as plain text and
    // match no user.
    void supervisorInjectionGrantsNothing_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("granted");
        QTest::newRow("supervisor") << "boss"
                                    << "pw" << 1;
        QTest::newRow("ac1 above 3") << "clerk"
                                     << "pw2" << 0;
        QTest::newRow("wrong password") << "boss"
                                        << "x" << 0;
        QTest::newRow("injection") << "boss"
                                   << "' or '1'='1" << 0;
        QTest::newRow("injection in name") << "' or ac1 <= 3 --"
                                           << "" << 0;
    }
    void supervisorInjectionGrantsNothing() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P1", "L1", "1", "9", "12");
        w->Button1->click();
        // Without the permission, the line edit button brings up the supervisor panel instead of
        // starting the edit.
        cglobal::EditPermission = 0;
        w->BitBtn3->click();
        QVERIFY(w->Panel17->isVisible());
        QFETCH(QString, user);
        QFETCH(QString, password);
        w->supervisor->Edit18->setText(user);
        w->supervisor->Edit19->setText(password);
        w->supervisor->Button16->click();
        QTEST(cglobal::EditPermission, "granted");
        // Even a granted login only sets the permission. The line stays in its normal state until
        // the edit is asked for again.
        QCOMPARE(w->lineState(), EditState::Normal);
    }

    // A received line cannot shrink below what has already left its lot. Of the 10 received 4 are
    // sold, so 3 is refused and 4 is accepted, leaving a balance of zero.
    void editDownAndDeleteFollowTheLot() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P1", "L1", "10", "9", "12");
        w->Button1->click();
        // The sale is written straight into the table, with stk_post 1 so that it counts against
        // the lot.
        QVERIFY(tdb->exec(
            "insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('X', 'P1', 'L1', 4, 1)"));
        cglobal::EditPermission = 1;
        w->DBGrid2->selectRow(0);
        w->BitBtn3->click();
        QCOMPARE(w->lineState(), EditState::Edit);
        QCOMPARE(w->Edit5->text(), QStringLiteral("10"));
        w->Edit5->setText(QStringLiteral("3"));
        prompts->clear();
        w->Button2->click();
        QCOMPARE(prompts->last(), QStringLiteral("จำนวนไม่พอ..."));
        QCOMPARE(tdb->value("select pro_qty from order1").toDouble(), 10.0);
        w->Edit5->setText(QStringLiteral("4"));
        w->Button2->click();
        QCOMPARE(tdb->value("select pro_qty from order1").toDouble(), 4.0);
        // 4 x 9 = 36, so the header total is recomputed when a line is edited.
        QCOMPARE(tdb->value("select total from order0").toDouble(), 36.0);
        QCOMPARE(w->lineState(), EditState::Normal);

        prompts->clear();
        // Deleting the line would leave the lot at 0 - 4 = -4, so it is refused. Once the sale is
        // gone the same click succeeds after one yes.
        w->BitBtn2->click();
        QCOMPARE(prompts->last(), QStringLiteral("Product not enought ไม่สามารถลบได้ จำนวนที่เหลือไม่พอ... "));
        QVERIFY(tdb->exec("delete from invoice1"));
        prompts->answers.push_back(true);
        w->BitBtn2->click();
        QCOMPARE(prompts->last(), QStringLiteral("ลบรายการแล้ว..."));
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 0);
        QCOMPARE(tdb->value("select total from order0").toDouble(), 0.0);
    }

    // Deleting the newest receipt sets the counter back to the highest number left, so RCPT3000002
    // is given out again to the next receipt. A receipt that still has lines cannot be deleted.
    void deletionRebuildsTheCounters() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addReceipt(w);
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000002"));
        addLine(w, "P2", "", "1", "3", "5");
        w->Button1->click();
        prompts->clear();
        prompts->answers.push_back(true);
        w->SpeedButton3->click();
        QCOMPARE(prompts->last(), QStringLiteral("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน..."));
        QCOMPARE(tdb->value("select count(*) from order0").toInt(), 2);
        checkState(w, 4);
        QVERIFY(tdb->exec("delete from order1"));
        w->Button22->click();
        prompts->answers.push_back(true);
        // Deleting a receipt asks twice, so two answers are queued.
        prompts->answers.push_back(true);
        w->SpeedButton3->click();
        QCOMPARE(tdb->value("select count(*) from order0").toInt(), 1);
        QCOMPARE(tdb->value("select que_ord_n from que").toString(), QStringLiteral("RCPT3000001"));
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000001"));
        addReceipt(w);
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000002"));
    }

    void searchTakesAQuoteAsText() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        w->SpeedButton5Click();
        QCOMPARE(w->PageControl1->currentWidget(), w->Inv_Seek);
        // Index 2 searches by supplier name, matched from its beginning: "O'B" finds O'Brien
        // Supply.
        w->searchPage->RadioGroup3->setItemIndex(2);
        w->searchPage->Edit15->setText(QStringLiteral("O'B"));
        enter(w->searchPage->Edit15);
        QCOMPARE(w->searchPage->Query_Search->rowCount(), 1);
        w->searchPage->Edit15->setText(QStringLiteral("Brien")); // the name from its start only
        w->searchPage->Button25->click();
        QCOMPARE(w->searchPage->Query_Search->rowCount(), 0);
        w->searchPage->Edit15->setText(QStringLiteral("' or '1'='1"));
        w->searchPage->Button25->click();
        QCOMPARE(w->searchPage->Query_Search->rowCount(), 0);
        // This button lists the receipts without the typed condition, so the one receipt comes
        // back after a search that found none.
        w->searchPage->Button24->click();
        QCOMPARE(w->searchPage->Query_Search->rowCount(), 1);
        w->searchPage->Button6->click();
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
    }

    // Quotes typed in the lot, second attribute and unit boxes reach the table unchanged.
    void quoteInEveryLineBoxSavesIntact() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        w->BitBtn1->click();
        w->products->MaskEdit1->setText(QStringLiteral("P2"));
        enter(w->products->MaskEdit1);
        w->DBEdit17->setText(QStringLiteral("SN'1"));
        w->DBEdit18->setText(QStringLiteral("it's red"));
        w->Edit7->setText(QStringLiteral("b'x"));
        w->Edit8->setText(QStringLiteral("31/12/2567"));
        w->Edit5->setText(QStringLiteral("2"));
        w->Edit10->setText(QStringLiteral("3"));
        prompts->answers.push_back(false);
        w->Button2->click();
        QCOMPARE(tdb->value("select attrib from order1").toString(), QStringLiteral("SN'1"));
        QCOMPARE(tdb->value("select attrib2 from order1").toString(), QStringLiteral("it's red"));
        QCOMPARE(tdb->value("select pro_unit from order1").toString(), QStringLiteral("b'x"));
        // The expiry date is typed in the Buddhist era and stored in the common era: 2567 - 543 =
        // 2024.
        QCOMPARE(tdb->value("select exp_date from order1").toString(), QStringLiteral("31/12/2024"));
        QCOMPARE(tdb->value("select cust_no from order1").toString(), QStringLiteral("S01"));
        // The answer to the default-lot question was no, so the product keeps its empty default.
        QCOMPARE(tdb->value("select lot_default from product where pro_no = 'P2'").toString(), QString());
    }

    // The supplier's own discount of 2.5 is taken over only without VAT; with VAT the box stays at
    // 0.
    void supplierByCode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("discount");
        QTest::newRow("without VAT") << 3 << "2.5";
        QTest::newRow("with VAT") << 4 << "0";
    }
    void supplierByCode() {
        QVERIFY(tdb->exec(
            "update supply set cust_disc = 2.5, cust_cre = '30 ว.', cust_tel = '02-1' where cust_no = 'S01'"));
        QFETCH(int, mode);
        Tinstock *w = open(mode);
        QVERIFY(w);
        w->SpeedButton1->click();
        w->Edit2->setText(QStringLiteral("S01"));
        enter(w->Edit2);
        QCOMPARE(w->Edit3->text(), QStringLiteral("O'Brien Supply"));
        QCOMPARE(w->Edit4->text(), QStringLiteral("Road"));
        QCOMPARE(w->Edit13->text(), QStringLiteral("02-1"));
        // The stored term "30 ว." is matched to entry 5 of the list.
        QCOMPARE(w->ComboBox1->currentIndex(), 5);
        QTEST(w->DBEdit6->text(), "discount");
        w->Edit2->setText(QStringLiteral("NONE'"));
        // An unknown code, here one with a quote in it, is reported and the box is emptied, so no
        // wrong code stays in the header.
        enter(w->Edit2);
        QCOMPARE(prompts->last(), QStringLiteral("ไม่พบ รหัสลูกค้านี้.."));
        QCOMPARE(w->Edit2->text(), QString());
    }

    void handTypedTermOpensTheDueDate() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        QVERIFY(w->DBEdit4->isReadOnly());
        w->ComboBox1->setCurrentIndex(24); // "M"
        // Typing the number of days for this term unlocks the due date, without putting the saved
        // receipt into edit mode.
        w->Edit20->setText(QStringLiteral("15"));
        QVERIFY(!w->DBEdit4->isReadOnly());
        QCOMPARE(w->editState(), EditState::Normal);
        // In the header being added, "30 ว." gives the date plus 30 days.
        w->SpeedButton1->click();
        w->DBEdit1->setText(QStringLiteral("10/01/2026"));
        w->ComboBox1->setCurrentIndex(5);
        emit w->ComboBox1->activated(5);
        // 10 January plus 30 days is day 40, less the 31 days of January: 9 February.
        QCOMPARE(w->DBEdit4->text(), QStringLiteral("09/02/2026"));
    }

    // Three lines at 9, 9.5 and 9 give two entries, because equal prices are listed once. An empty
    // lot does not count as a duplicate, so the same product can be entered repeatedly without
    // one.
    void oldPricesOfThisSupplier() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P1", "", "1", "9", "12");
        addLine(w, "P1", "", "1", "9.5", "12");
        addLine(w, "P1", "", "1", "9", "12");
        w->products->MaskEdit1->setText(QStringLiteral("P1"));
        enter(w->products->MaskEdit1);
        w->Button12->click();
        QVERIFY(w->Panel18->isVisible());
        QCOMPARE(w->Query_Old->rowCount(), 2);
        QVERIFY(w->Button14->isEnabled());
        w->DBGrid5->selectRow(1);
        // Takes the price of the selected row, here the second, into the price box.
        w->Button14->click();
        QCOMPARE(w->Edit10->text(), QStringLiteral("9.5"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated meta-object code has to
// be included after it.
QTEST_MAIN(TstInstock)
#include "tst_instock.moc"
