/*
 * Tests the quick point-of-sale window by acting as the cashier and then reading back what
 * changed. A test usually seeds rows through tdb, opens the window, types or clicks or calls a
 * handler directly, and compares the widgets, the recorded prompts, the cglobal values and the
 * invoice table. Settings, language and pictures are put in place before the window is opened,
 * because its set-up depends on them. Answers to questions are queued in prompts before the step
 * that asks. The cglobal values outlive a window, so init() sets the salesperson again for every
 * row.
 */
#include "app/cmain.h"
#include "core/cglobal.h"
#include "pos/cpassword_pos.h"
#include "pos/cpos_quick.h"
#include "posfixtures.h"
#include "trade/docnumbering.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

// QObject has to stay the first base, since moc requires it. The private slots are run by Qt Test
// as tests, with a _data slot feeding the slot of the same name; the helpers above them are plain
// methods so that they are not run as tests.
class TstPosQuick : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    // The mode is only what is asked for: with have_vat at "1" a request for 1 gives a window in
    // mode 2.
    Tpos_quick *open(int mode = 1) { return openWindow(mode); }
    // Counts all invoice rows whatever their state, so 0 also proves that a failed start left no
    // half-made header behind.
    int bills() const { return tdb->value(QStringLiteral("select count(*) from invoice")).toInt(); }
    // A failing QVERIFY in this helper marks the test as failed but returns only from the helper,
    // so the calling test runs on.
    void addCustomer(const QString &no, const QString &name, const QString &tel, const QString &credit = "สด") {
        // The fixed address, zip and discount reappear in expected texts: customerBoxes() looks
        // for 2.5 and the joined address, searchPageStartsTheChosenCustomer() for 10110. Change
        // them here and there together.
        QVERIFY(tdb->exec(QStringLiteral("insert into customer (cust_no, cust_name, cust_add1, cust_add2, cust_add4, "
                                         "cust_zip, cust_tel, cust_fax, cust_cre, cust_disc, cust_group) "
                                         "values (?, ?, 'บ้าน 1', 'ถนน 2', 'กรุงเทพ', '10110', ?, '', ?, 2.5, 'B')"),
                          {no, name, tel, credit}));
    }
    // A relative name lands in the current folder. QImage::save() does not create folders, so the
    // caller makes any subfolder first.
    void writePicture(const QString &file) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(file, "JPG"));
    }
    // Runs what a cashier does in the login window once it is shown modally.
    void onLogin(std::function<void(Tpassword_pos *)> act) {
        // The login window blocks its caller in its own event loop, so the action is queued
        // beforehand and the zero timer fires inside that loop. Calling onLogin() after the
        // blocking step would be too late.
        QTimer::singleShot(0, this, [act] {
            auto *login = qobject_cast<Tpassword_pos *>(QApplication::activeModalWidget());
            // This returns from the lambda alone; act() is then skipped, and a login window of
            // another type would stay open.
            QVERIFY(login);
            act(login);
        });
    }
    // One try at logging in: setText() replaces what an earlier try left, and Return submits it.
    // It works on a modal window and on one that was never shown.
    static void attempt(Tpassword_pos *login, const QString &name) {
        login->Edit1->setText(name);
        QTest::keyClick(login->Edit1, Qt::Key_Return);
    }

private slots:
    // Runs before each data row, not once per test function; if it fails, Qt Test skips the test
    // body for that row.
    void init() {
        QVERIFY(startPosFixture());
        // Tests that log in overwrite or empty these two, and others expect "001" in sale_no and
        // the name in Edit9, so they are set anew every time.
        cglobal::SalespersonNo = QStringLiteral("001");
        cglobal::SalespersonName = QStringLiteral("ผู้ดูแลระบบ");
    }
    // Qt Test calls this after each row even when the row failed, so no window or database is
    // carried into the next.
    void cleanup() { stopPosFixture(); }

    void setUpByVatSetting_data() {
        QTest::addColumn<int>("docMode");
        QTest::addColumn<QString>("haveVat");
        QTest::addColumn<int>("mode");
        QTest::newRow("no vat shop, mode 1") << 1 << "0" << 1;
        QTest::newRow("no vat shop, mode 2") << 2 << "0" << 2;
        // With have_vat "1" the requested 1 becomes 2, while a requested 2 stays 2. The window
        // thus has to read the setting before it takes its mode.
        QTest::newRow("vat shop makes 1 even") << 1 << "1" << 2;
        QTest::newRow("vat shop keeps 2") << 2 << "1" << 2;
        // A value that is neither "0" nor "1" does not count as a VAT shop: "x" with mode 1 stays
        // at 1.
        QTest::newRow("odd setting leaves mode") << 1 << "x" << 1;
    }
    void setUpByVatSetting() {
        QFETCH(int, docMode);
        QFETCH(QString, haveVat);
        QFETCH(int, mode);
        // Written before open(). pos_pass '0' also keeps the login window away, which would
        // otherwise block Button22Click() further down.
        QVERIFY(
            tdb->exec(QStringLiteral("update prismsys set have_vat = ?, pos_pass = '0', prefix1 = 'ABCD'"), {haveVat}));
        Tpos_quick *w = open(docMode);
        QCOMPARE(w->billMode(), mode);
        QCOMPARE(w->Tag, mode);
        // isHidden() looks at the widget's own flag. isVisible() would be false for any child of a
        // window that is not on screen and could not tell the modes apart.
        QCOMPARE(w->Button7->isHidden(), mode != 1);
        QCOMPARE(w->Label11->isHidden(), mode != 1);
        QCOMPARE(w->posSettings().prefix[0], QStringLiteral("ABCD"));
        QCOMPARE(cglobal::PosPass, QStringLiteral("0"));
        QCOMPARE(w->windowTitle(), QStringLiteral(" P.O.S <ระบบขาย ณ. จุดขาย  POS.>"));

        // The bill is numbered in the window's mode.
        w->Button22Click();
        // prefix1 touches only the mode 1 series: ABCD, then 1, then 000001. Mode 2 keeps INVV,
        // then 2, then 000001. In both the digit after the prefix equals the mode.
        QCOMPARE(w->Label23->text(), mode == 1 ? QStringLiteral("ABCD1000001") : QStringLiteral("INVV2000001"));
        QCOMPARE(tdb->value(QStringLiteral("select inv_type from invoice")).toString(), QString::number(mode));
    }

    // Builds the window by hand instead of through open(), so that the state between construction
    // and the first FormActivate() can be looked at.
    void creationAndFirstActivation() {
        cglobal::DocMode = 1;
        window = new Tpos_quick();
        QCOMPARE(cglobal::PosQuickOpen, 1);
        QCOMPARE(cglobal::KeypadClient, 1);
        // Until the first activation Panel11 is shown and Panel4 and Panel8 are hidden;
        // FormActivate() swaps them and clears the pending flag.
        QVERIFY(window->firstActivationPending());
        QVERIFY(!window->Panel11->isHidden());
        QVERIFY(window->Panel4->isHidden());
        QVERIFY(window->Panel8->isHidden());
        QVERIFY(!window->Button14->isEnabled());
        QCOMPARE(window->PageControl1->currentWidget(), window->main);
        QCOMPARE(window->levelThresholds()[2], Money(50));
        // No picture file exists in the folder: the set-up runs all the same.
        window->FormActivate();
        QVERIFY(!window->firstActivationPending());
        QVERIFY(window->Panel11->isHidden());
        // The casts give the list one element type; the members are pointers to different classes,
        // from which the loop could not deduce a type.
        for (QWidget *w : {static_cast<QWidget *>(window->Panel1), static_cast<QWidget *>(window->Panel4),
                           static_cast<QWidget *>(window->PageControl1), static_cast<QWidget *>(window->Panel8)})
            QVERIFY(!w->isHidden());
        QVERIFY(window->Edit5->isReadOnly() && window->Edit7->isReadOnly() && window->Edit9->isReadOnly());
        QCOMPARE(window->Edit9->text(), cglobal::SalespersonName);
        QCOMPARE(window->Edit1->text(), QString());
        QVERIFY(window->Image21->pixmap().isNull());
        QVERIFY(window->Image500->pixmap().isNull());
    }

    void bigTotalKeepsClearOfTheEdge_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("total");
        QTest::newRow("black panel") << 1 << QStringLiteral("60.00");
        QTest::newRow("blue panel, wide total") << 2 << QStringLiteral("9,999.00");
        QTest::newRow("largest total fits whole") << 1 << QStringLiteral("99,999,999.00");
    }
    // Measures the drawn pixels, not the label's size, because a total can be clipped or touch the
    // edge while the geometry is still correct.
    void bigTotalKeepsClearOfTheEdge() {
        QFETCH(int, mode);
        QFETCH(QString, total);
        Tpos_quick *w = open(mode);
        QVERIFY(w->Panel1->rect().contains(w->Label1->geometry()));
        w->setBigTotal(total);
        // grab() renders the label into a pixmap without needing the window on screen.
        const QImage shot = w->Label1->grab().toImage();
        int leftmost = -1, rightmost = -1; // the first and last columns where the white digits show
        // Columns are walked from left to right, so the first bright one fixes leftmost and each
        // later one moves rightmost on.
        for (int x = 0; x < shot.width(); ++x)
            for (int y = 0; y < shot.height(); ++y)
                if (qGray(shot.pixel(x, y)) > 128) {
                    // A grey value above 128 counts as part of a digit; this relies on white
                    // digits over a clearly darker panel.
                    rightmost = x;
                    if (leftmost < 0)
                        leftmost = x;
                }
        // Without this check a blank label would pass the right margin test: with rightmost at -1
        // the margin works out as the full width.
        QVERIFY(rightmost >= 0);
        QVERIFY2(leftmost > 0, "the total is cut on the left");
        // At least 8 free columns must remain on the right. In a label 300 wide a last bright
        // column of 291 gives 300 - 1 - 291 = 8 and passes, 292 fails.
        QVERIFY2(shot.width() - 1 - rightmost >= 8, qPrintable(QString::number(shot.width() - 1 - rightmost)));
    }

    void backgroundPicture_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("shown");
        QTest::newRow("black for mode 1") << 1 << QStringList{"black.jpg"} << true;
        // black.jpg is present here and in the next row, yet mode 2 does not use it. It falls back
        // to picture/temp.jpg, and without that file shows nothing.
        QTest::newRow("blue missing, temp instead") << 2 << QStringList{"black.jpg", "picture/temp.jpg"} << true;
        QTest::newRow("nothing to show") << 2 << QStringList{"black.jpg"} << false;
    }
    void backgroundPicture() {
        QFETCH(int, mode);
        QFETCH(QStringList, files);
        QFETCH(bool, shown);
        // Needed for the row that writes picture/temp.jpg, as saving into a missing folder fails.
        QDir().mkpath(QStringLiteral("picture"));
        for (const QString &f : files)
            writePicture(f);
        // Feeds Image500, which does not depend on the mode, so it is expected even in the row
        // where the background stays empty. All files must be written before open(), which loads
        // them.
        writePicture(QStringLiteral("pict_help.jpg"));
        Tpos_quick *w = open(mode);
        QCOMPARE(!w->Image21->pixmap().isNull(), shown);
        QVERIFY(!w->Image500->pixmap().isNull());
    }

    // The four ways in and what each finds; the header row follows the customer.
    void billStart_data() {
        QTest::addColumn<QString>("typed"); // empty: the cash button
        QTest::addColumn<QString>("custNo");
        QTest::addColumn<QString>("name");
        QTest::newRow("cash button") << ""
                                     << "0"
                                     << "ลูกค้าเงินสด";
        // Typing 0 and pressing the cash button both end at the customer row numbered "0".
        QTest::newRow("zero typed") << "0"
                                    << "0"
                                    << "ลูกค้าเงินสด";
        QTest::newRow("code") << "C001"
                              << "C001"
                              << "บริษัท เอ";
        QTest::newRow("eight characters are a code") << "12345678"
                                                     << "12345678"
                                                     << "รหัสแปดหลัก";
        // The length decides the lookup: up to eight characters are tried as a customer code,
        // while these nine are matched with cust_tel and find C002.
        QTest::newRow("nine characters are a telephone") << "081234567"
                                                         << "C002"
                                                         << "โทรศัพท์";
        // C003 and C004 share this number; the first row wins, with no question to the cashier.
        QTest::newRow("same telephone, first row") << "0899999999"
                                                   << "C003"
                                                   << "คนแรก";
    }
    void billStart() {
        QFETCH(QString, typed);
        QFETCH(QString, custNo);
        QFETCH(QString, name);
        addCustomer(QStringLiteral("C001"), QStringLiteral("บริษัท เอ"), QStringLiteral("021111111"), "30 ว.");
        addCustomer(QStringLiteral("12345678"), QStringLiteral("รหัสแปดหลัก"), QStringLiteral("12345678"));
        addCustomer(QStringLiteral("C002"), QStringLiteral("โทรศัพท์"), QStringLiteral("081234567"));
        addCustomer(QStringLiteral("C003"), QStringLiteral("คนแรก"), QStringLiteral("0899999999"));
        addCustomer(QStringLiteral("C004"), QStringLiteral("คนที่สอง"), QStringLiteral("0899999999"));
        Tpos_quick *w = open();
        if (typed.isEmpty()) {
            // The cash button is also checked to be disabled afterwards, so that it cannot start
            // another bill while this one is open.
            w->Button22Click();
            QVERIFY(!w->Button22->isEnabled());
        } else {
            w->Edit1->setText(typed);
            QTest::keyClick(w->Edit1, Qt::Key_Return);
        }
        // A normal start asks and reports nothing; on failure the recorded texts are printed,
        // joined by a bar.
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(w->billCustomer().custNo, custNo);
        // Only the start is compared because Edit2 may carry the address after the name, as it
        // does when the customer comes from the search page.
        QVERIFY(w->Edit2->text().startsWith(name));
        // The number is kept in three places, the label, the window and cglobal::BillNo, and they
        // must agree.
        QCOMPARE(w->Label23->text(), QStringLiteral("INVN1000001"));
        QCOMPARE(w->currentBillNo(), QStringLiteral("INVN1000001"));
        QCOMPARE(cglobal::BillNo, QStringLiteral("INVN1000001"));
        QVERIFY(w->tempBillKey().startsWith(QStringLiteral("TEMP")));
        QCOMPARE(w->editState(), QStringLiteral("normal"));
        QVERIFY(!w->Shape1->isHidden());
        QVERIFY(w->Edit1->isReadOnly() && w->Edit2->isReadOnly() && w->Edit3->isReadOnly());
        // An open bill turns the window round: product entry is enabled, while the customer fields
        // become read-only and the customer search is disabled.
        QVERIFY(w->Edit4->isEnabled() && w->Button8->isEnabled() && !w->Button4->isEnabled());
        QVERIFY(!w->Button1->isEnabled() && w->Button10->isEnabled() && w->Button14->isEnabled());
        QCOMPARE(w->Label37->text(), w->saleDueDate());
        QCOMPARE(w->Label39->text(), w->billCustomer().credit);
        QCOMPARE(w->TB_detail->rowCount(), 0);

        // Read over the fixture's connection, not the window's own, so the header is found only if
        // the window has really committed it.
        QSqlQuery q(tdb->db());
        QVERIFY(q.exec(QStringLiteral("select inv_no, cust_no, cust_name, sale_no, due_date, cust_cre, fg_ok from "
                                      "invoice")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("INVN1000001"));
        QCOMPARE(q.value(1).toString(), custNo);
        QCOMPARE(q.value(2).toString(), name);
        QCOMPARE(q.value(3).toString(), QStringLiteral("001"));
        // The stored due date must equal today's date carried on by the customer's credit term,
        // the same rule the window shows in Label37.
        QCOMPARE(q.value(4).toString(),
                 RecalcDueDate(QDate::currentDate().toString("dd/MM/yyyy"), w->billCustomer().credit));
        QCOMPARE(q.value(6).toInt(), 1);
        // Exactly one header: a second row would mean the start ran twice.
        QVERIFY(!q.next());
        // que holds the last number given out, not the next one, so after the first bill it reads
        // INVN1000001.
        QCOMPARE(tdb->value(QStringLiteral("select que_inv_n from que")).toString(), QStringLiteral("INVN1000001"));
    }

    void customerBoxes() {
        addCustomer(QStringLiteral("C001"), QStringLiteral("บริษัท เอ"), QStringLiteral("021111111"), "30 ว.");
        Tpos_quick *w = open();
        w->Edit1->setText(QStringLiteral("C001"));
        w->Edit1KeyPress();
        QCOMPARE(w->Edit2->text(), QStringLiteral("บริษัท เอ"));
        // The typed-code path spreads the address over boxes: the first two parts joined by one
        // blank here, then the fourth part and the telephone in Edit8. The search page puts it all
        // in Edit2 instead.
        QCOMPARE(w->Edit3->text(), QStringLiteral("บ้าน 1 ถนน 2"));
        QCOMPARE(w->Edit8->text(), QStringLiteral("กรุงเทพ Tel 021111111"));
        QCOMPARE(w->Edit7->text(), QStringLiteral("2.5"));
        QCOMPARE(w->Label39->text(), QStringLiteral("30 ว."));
        // The number in the credit text is taken as days, so "30 ว." puts the due date 30 days
        // after today.
        QCOMPARE(w->saleDueDate(), QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
    }

    void notFound_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("dropCashCustomer");
        QTest::newRow("unknown code") << "X999" << false;
        // Must be looked up as plain text and find nothing. Pasted into the SQL it would turn the
        // condition into one that is true for every customer.
        QTest::newRow("quote in the code") << "0' or '1'='1" << false;
        QTest::newRow("cash customer missing, typed") << "0" << true;
        // An empty text again stands for the cash button, which fails in the same way as a typed 0
        // when customer "0" is missing.
        QTest::newRow("cash customer missing, button") << "" << true;
    }
    void notFound() {
        QFETCH(QString, typed);
        QFETCH(bool, dropCashCustomer);
        if (dropCashCustomer)
            QVERIFY(tdb->exec(QStringLiteral("delete from customer where cust_no = '0'")));
        Tpos_quick *w = open();
        if (typed.isEmpty()) {
            w->Button22Click();
        } else {
            w->Edit1->setText(typed);
            w->Edit1KeyPress();
            // An unknown customer empties the box for the next entry. This differs from a bill
            // that could not be numbered or written, where the text stays.
            QCOMPARE(w->Edit1->text(), QString());
        }
        // The whole list is compared, so a second message for the same failure would be caught
        // too.
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("ไม่พบข้อมูลนี้...")});
        QCOMPARE(bills(), 0);
        QCOMPARE(w->Label23->text(), QString());
        QVERIFY(!w->Edit1->isReadOnly());
    }

    void searchPageStartsTheChosenCustomer() {
        addCustomer(QStringLiteral("C001"), QStringLiteral("บริษัท เอ"), QStringLiteral("021111111"));
        Tpos_quick *w = open();
        // Fills the result list directly instead of running a search; the chosen row's customer
        // number has to be in column 0.
        QSqlQuery q(tdb->db());
        QVERIFY(q.exec(QStringLiteral("select cust_no, cust_name, cust_tel from customer order by cust_no")));
        w->List_Cust->setQuery(std::move(q));
        // Sorted by cust_no, "0" comes before "C001", so row 1 is C001.
        w->DBGrid3->setCurrentIndex(w->List_Cust->index(1, 0));
        // Leaves the main page first, otherwise the check that Button9 returns to it would prove
        // nothing.
        w->PageControl1->setCurrentWidget(w->find_cust);
        w->Button9Click();
        QCOMPARE(w->PageControl1->currentWidget(), w->main);
        QCOMPARE(w->Edit1->text(), QStringLiteral("C001"));
        QCOMPARE(w->Edit2->text(), QStringLiteral("บริษัท เอบ้าน 1  ถนน 2  กรุงเทพ  10110 Tel 021111111"));
        QCOMPARE(w->Label23->text(), QStringLiteral("INVN1000001"));
    }

    void activationKeepsTheBill() {
        Tpos_quick *w = open();
        w->Button22Click();
        const QString number = w->Label23->text();
        cglobal::PickedProductCode = QStringLiteral("P100");
        // Unlocked on purpose, so that the later check shows activation locks the box again.
        w->Edit5->setReadOnly(false);
        // A repeated activation takes over the picked product code into Edit4 but must not begin a
        // bill or reset the customer.
        w->FormActivate();
        QCOMPARE(w->Edit4->text(), QStringLiteral("P100"));
        QCOMPARE(w->Label23->text(), number);
        QCOMPARE(w->currentBillNo(), number);
        QCOMPARE(w->billCustomer().custNo, QStringLiteral("0"));
        QVERIFY(w->Edit5->isReadOnly());
        QCOMPARE(bills(), 1);
    }

    // While a bill is open, no way of starting one leaves it behind for another.
    void noSecondBillWhileOneIsOpen_data() {
        QTest::addColumn<int>("path");
        QTest::newRow("enter again") << 0;
        QTest::newRow("cash button") << 1;
        QTest::newRow("search page") << 2;
    }
    void noSecondBillWhileOneIsOpen() {
        QFETCH(int, path);
        Tpos_quick *w = open();
        w->Edit1->setText(QStringLiteral("0"));
        w->Edit1KeyPress();
        const QString number = w->Label23->text();
        // Makes the comparisons below meaningful; without it, two empty numbers would pass as
        // unchanged.
        QVERIFY(!number.isEmpty());
        if (path == 0) {
            w->Edit1KeyPress();
        } else if (path == 1) {
            // Calls the handler itself, which reaches the guard inside it even when the button is
            // disabled and a click would do nothing.
            w->Button22Click();
        } else {
            QSqlQuery q(tdb->db());
            QVERIFY(q.exec(QStringLiteral("select cust_no, cust_name, cust_tel from customer order by cust_no")));
            w->List_Cust->setQuery(std::move(q));
            w->DBGrid3->setCurrentIndex(w->List_Cust->index(0, 0));
            w->Button9Click();
        }
        QCOMPARE(bills(), 1);
        QCOMPARE(w->Label23->text(), number);
        QCOMPARE(w->currentBillNo(), number);
    }

    void firstBillOfASeriesAsks() {
        // An empty que_inv_n means the series has no last number to count on from, so the window
        // asks for the first one. The answer 000001 gives INVN1000001.
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = ''")));
        prompts->inputs.push_back(QStringLiteral("000001"));
        Tpos_quick *w = open();
        w->Button22Click();
        QCOMPARE(prompts->texts(), QStringList{docnumbering::FirstNumberPrompt(cglobal::Language)});
        QCOMPARE(w->Label23->text(), QStringLiteral("INVN1000001"));
    }

    // A bill that cannot be begun leaves the window waiting for a customer, and the cashier starts the bill
    // again at once: a first number refused, or the file held by another workstation's write.
    void failedBillStartIsRepeatedAtOnce_data() {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("cashButton");
        QTest::newRow("first number 12, typed customer") << false << false;
        QTest::newRow("first number 12, cash button") << false << true;
        QTest::newRow("busy file, typed customer") << true << false;
        QTest::newRow("busy file, cash button") << true << true;
    }
    void failedBillStartIsRepeatedAtOnce() {
        QFETCH(bool, busy);
        QFETCH(bool, cashButton);
        // Opened before the lock is taken, so only the start of the bill meets the busy file and
        // not the window's set-up.
        Tpos_quick *w = open();
        if (busy) {
            // The window's own connection gives up sooner than the 5 s a till waits.
            QSqlQuery(w->database()).exec(QStringLiteral("pragma busy_timeout = 100"));
            // In SQLite this takes the write lock while others can still read: the customer is
            // found, but writing the bill fails.
            QVERIFY(tdb->exec(QStringLiteral("begin immediate")));
        } else {
            QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = ''")));
            // One answer for each start: 12 is refused because it is not six digits, and 000001 is
            // there for the second try.
            prompts->inputs = {QStringLiteral("12"), QStringLiteral("000001")};
        }
        auto start = [&] {
            if (cashButton) {
                // click() does nothing on a disabled button, so the second start also proves that
                // the failed one left it enabled.
                w->Button22->click();
            } else {
                w->Edit1->setText(QStringLiteral("0"));
                QTest::keyClick(w->Edit1, Qt::Key_Return);
            }
        };
        start();
        QCOMPARE(prompts->last(), busy ? LockedMessage() : docnumbering::NotSixDigitsMessage(cglobal::Language));
        if (busy)
            QVERIFY(tdb->exec(QStringLiteral("rollback")));
        // Neither a header nor a number may remain after the failure, but the customer stays in
        // Edit1, even when the cash button was used, so Return alone can try again.
        QCOMPARE(bills(), 0);
        QCOMPARE(w->Label23->text(), QString());
        QCOMPARE(w->Edit1->text(), QStringLiteral("0"));
        QVERIFY(!w->Edit1->isReadOnly() && !w->Edit2->isReadOnly() && !w->Edit3->isReadOnly());
        QVERIFY(w->Button4->isEnabled() && w->Button22->isEnabled() && !w->Button14->isEnabled());
        QVERIFY(!w->Edit4->isEnabled() && !w->Button8->isEnabled());

        prompts->clear();
        // Nothing is reset or reopened in between. The first bill still gets 000001, so the failed
        // try has used up no number.
        start();
        QCOMPARE(w->Label23->text(), QStringLiteral("INVN1000001"));
        QCOMPARE(bills(), 1);
        QVERIFY(w->Edit1->isReadOnly() && w->Edit4->isEnabled() && w->Button14->isEnabled());
    }

    // F12 opens the customer search and the cash customer again whatever the answer.
    void f12OpensTheCustomerButtons_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes, to the cash page") << true;
    }
    void f12OpensTheCustomerButtons() {
        QFETCH(bool, yes);
        Tpos_quick *w = open();
        PosWindowFixture::addProduct(QStringLiteral("A1"), QStringLiteral("สินค้า"), 10);
        w->Button22->click();
        type(w->Edit4, QStringLiteral("A1"));
        // Both must be off beforehand, or finding them on after F12 would show nothing.
        QVERIFY(!w->Button4->isEnabled() && !w->Button22->isEnabled());
        // The reply is queued before the key because F12 asks at once. Yes leads to the cash page,
        // no stays on main; the two buttons open either way.
        prompts->answers = {yes};
        QTest::keyClick(w->Edit4, Qt::Key_F12);
        QCOMPARE(w->PageControl1->currentWidget(), yes ? static_cast<QWidget *>(w->cash) : w->main);
        QVERIFY(w->Button4->isEnabled() && w->Button22->isEnabled());
    }

    // On a 1024 x 768 screen the design shows whole; on a smaller room it scrolls, every part reachable.
    void fitsTheScreen_data() {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<bool>("whole");
        QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << true;
        // The full width is there but 700 is too low for the design, so the window has to shrink
        // and scroll.
        QTest::newRow("1024 x 768 less a task bar and a title") << QRect(0, 0, 1024, 700) << false;
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << false;
    }
    void fitsTheScreen() {
        QFETCH(QRect, room);
        QFETCH(bool, whole);
        Tpos_quick *w = open();
        // The room is passed in as a rectangle, so small screens can be tried on any machine.
        w->fitInto(room);
        QVERIFY(room.contains(w->frameGeometry()));
        // Compares two truth values: the window must have its design size when the room allows it
        // and some other size when it does not.
        QCOMPARE(w->size() == Tpos_quick::DesignSize, whole);
        if (whole)
            QCOMPARE(w->frameGeometry().topLeft(), QPoint(1, 3));
    }
    void shownWindowFitsItsScreen() {
        // Really shows the window, unlike the test above, so the frame the window system adds
        // counts when it is checked against the screen.
        Tpos_quick *w = showWindow(1);
        const QRect room = w->screen()->availableGeometry();
        QVERIFY2(room.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                                   .arg(w->frameGeometry().width())
                                                                   .arg(w->frameGeometry().height())
                                                                   .arg(room.width())
                                                                   .arg(room.height())));
        for (QWidget *part : {static_cast<QWidget *>(w->Button10), static_cast<QWidget *>(w->Button16),
                              static_cast<QWidget *>(w->QuickButtons.back()), static_cast<QWidget *>(w->Label15),
                              static_cast<QWidget *>(w->Label1)}) {
            // Scrolls just far enough, with no extra margin. On a screen that shows the design
            // whole, this leaves the position as it is.
            w->BodyScroll->ensureWidgetVisible(part, 0, 0);
            // Taken after scrolling, in window coordinates, so the check covers the whole part and
            // not merely one corner.
            const QRect at(part->mapTo(w, QPoint(0, 0)), part->size());
            QVERIFY2(w->rect().contains(at), qPrintable(part->objectName()));
        }
    }

    // pos_pass other than "0": the login window comes before every bill.
    void loginBeforeTheBill_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("billed");
        QTest::newRow("known name") << QStringList{"admin"} << true;
        QTest::newRow("after one failure") << QStringList{"nobody", "  admin "} << true;
        // "ADMIN" counts as a failure because letter case matters, so the three tries are used up
        // and no bill is made.
        QTest::newRow("three failures") << QStringList{"a", "ADMIN", "b"} << false;
        QTest::newRow("closed before any attempt") << QStringList{} << false;
    }
    void loginBeforeTheBill() {
        QFETCH(QStringList, names);
        QFETCH(bool, billed);
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set pos_pass = '1'")));
        // Changes the name and number that go with the login, so the bill can be seen to carry S07
        // from the login and not the 001 set in init().
        QVERIFY(tdb->exec(QStringLiteral("update market set name = 'แคชเชียร์ หนึ่ง', per_no = 'S07'")));
        cglobal::PosLoginOk = 1; // left by an earlier login
        Tpos_quick *w = open();
        // Queued first, since Button22Click() returns only after the login window has closed.
        onLogin([names](Tpassword_pos *login) {
            for (const QString &n : names)
                attempt(login, n);
            // With no names to try, the window must be closed here, or the test would hang in the
            // modal loop.
            if (names.isEmpty())
                login->close();
        });
        w->Button22Click();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(bills(), billed ? 1 : 0);
        QCOMPARE(cglobal::PosLoginOk, billed ? 1 : 0);
        if (billed) {
            QCOMPARE(tdb->value(QStringLiteral("select sale_no from invoice")).toString(), QStringLiteral("S07"));
            QCOMPARE(tdb->value(QStringLiteral("select sale_name from invoice")).toString(),
                     QStringLiteral("แคชเชียร์ หนึ่ง"));
        } else {
            // A refused login puts the window back to waiting for a customer with empty boxes, so
            // nothing of the cash customer stays behind.
            QCOMPARE(w->Edit1->text(), QString());
            QCOMPARE(w->Edit2->text(), QString());
            QVERIFY(!w->Edit1->isReadOnly());
            QVERIFY(w->Button4->isEnabled());
            QVERIFY(!w->Button8->isEnabled());
            QCOMPARE(w->Label23->text(), QString());
        }
    }

    void loginAttempts_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("loginOk");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("result"); // QDialog result, -1 while still open
        const QString wrong = QStringLiteral("...ไม่ถูกต้อง...");
        const QString tooMany = QStringLiteral("รหัสไม่ถูกต้อง เกิน 3 ครั้งแล้ว... ปรึกษา ADMIN ระบบ");
        QTest::newRow("exact name") << QStringList{"admin"} << 1 << QStringList() << int(QDialog::Accepted);
        QTest::newRow("blanks around") << QStringList{" admin  "} << 1 << QStringList() << int(QDialog::Accepted);
        QTest::newRow("letter case differs") << QStringList{"Admin"} << 0 << QStringList{wrong} << -1;
        QTest::newRow("quote") << QStringList{"x' or '1'='1"} << 0 << QStringList{wrong} << -1;
        QTest::newRow("two failures") << QStringList{"a", "b"} << 0 << QStringList{wrong, wrong} << -1;
        // The third failure gives the usual message first and then the one about too many tries,
        // four in all, and closes the window as rejected.
        QTest::newRow("third failure closes")
            << QStringList{"a", "b", "c"} << 0 << QStringList{wrong, wrong, wrong, tooMany} << int(QDialog::Rejected);
        QTest::newRow("success after two")
            << QStringList{"a", "b", "admin"} << 1 << QStringList{wrong, wrong} << int(QDialog::Accepted);
    }
    void loginAttempts() {
        QFETCH(QStringList, names);
        QFETCH(int, loginOk);
        QFETCH(QStringList, messages);
        QFETCH(int, result);
        QVERIFY(tdb->exec(QStringLiteral("update market set ac15 = 0")));
        // Set to 1 so that the next check shows the constructor clears it; a login left over from
        // earlier must not count.
        cglobal::PosLoginOk = 1;
        Tpassword_pos login;
        QCOMPARE(cglobal::PosLoginOk, 0);
        QVERIFY(login.Edit2->isHidden() && login.Button1->isHidden() && !login.Button1->isEnabled());
        // A new QDialog already reports 0, the same as Rejected. Starting from -1 lets a window
        // that is still open be told from one that closed itself.
        login.setResult(-1);
        for (const QString &n : names)
            attempt(&login, n);
        QCOMPARE(cglobal::PosLoginOk, loginOk);
        QCOMPARE(prompts->texts(), messages);
        QCOMPARE(login.result(), result);
        // A failed login leaves number and name empty, although init() had filled them, so no bill
        // can go out under the previous cashier.
        QCOMPARE(cglobal::SalespersonNo, loginOk ? QStringLiteral("001") : QString());
        QCOMPARE(cglobal::SalespersonName, loginOk ? QStringLiteral("ผู้ดูแลระบบ") : QString());
    }

    void closing_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("closes");
        QTest::newRow("thai yes") << "0" << true << QStringList{"ต้องการเลิกการทำงาน ?"} << true;
        QTest::newRow("thai no") << "0" << false << QStringList{"ต้องการเลิกการทำงาน ?"} << false;
        QTest::newRow("lao no") << "2" << false << QStringList{"ເລິກການທຳງານ ?"} << false;
        // English closes without asking; the queued "no" is left unused, and a question asked by
        // mistake would keep the window open and fail the row.
        QTest::newRow("english") << "1" << false << QStringList() << true;
    }
    void closing() {
        QFETCH(QString, language);
        QFETCH(bool, answer);
        QFETCH(QStringList, asked);
        QFETCH(bool, closes);
        cglobal::Language = languageFromSetting(language);
        Tpos_quick *w = open();
        // Shown so that isVisible() can tell a closed window from one that stayed open after a
        // "no".
        w->show();
        prompts->answers.push_back(answer);
        w->close();
        QCOMPARE(prompts->texts(), asked);
        QCOMPARE(cglobal::PosQuickOpen, closes ? 0 : 1);
        QCOMPARE(w->isVisible(), !closes);
        if (closes) {
            QTest::qWait(0);
            // The closed window is deleted later, not at once, and those events need an explicit
            // push outside the main event loop. Afterwards w dangles, so only the guarded pointer
            // window is looked at.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(window.isNull());
        }
    }

    // The menu's two items open the window in their mode; a second one is refused.
    void menuOpensTheWindow() {
        // Both files have to exist before Tmain is built: app_path.txt names a folder, and
        // app_provider.txt points the program at the test database.
        for (const char *side : {"app_path.txt", "app_provider.txt"}) {
            QFile f{QString::fromLatin1(side)};
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Comparing with a QByteArray compares the text; two plain char pointers would be
            // compared by address.
            f.write(side == QByteArray("app_path.txt") ? QByteArray("/opt/lib") : tdb->path().toUtf8());
        }
        Tmain menu;
        QVERIFY(menu.startedOk());
        prompts->clear();
        menu.findChild<QAction *>(QStringLiteral("pos_tax"))->trigger();
        QVERIFY(forms::pos_quick);
        window = forms::pos_quick.data();
        // The window's first set-up hangs on activation, which arrives through the event loop, so
        // the test waits for it before reading the mode.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(window->billMode(), 2);
        QVERIFY(prompts->log.empty());
        menu.findChild<QAction *>(QStringLiteral("mmpos_include"))->trigger();
        QCOMPARE(prompts->texts(), QStringList{"มีหน้านี้เปิดอยู่ ต้องปิดก่อน...."});
        // The refused item must not leave its own mode 1 in DocMode, because the window still open
        // works in mode 2.
        QCOMPARE(cglobal::DocMode, 2);
        QCOMPARE(forms::pos_quick.data(), window.data());
        // Closing in Thai asks first; without this yes the window would stay and the next item
        // would be refused again.
        prompts->answers.push_back(true);
        window->close();
        QCOMPARE(cglobal::PosQuickOpen, 0);
        prompts->clear();
        menu.findChild<QAction *>(QStringLiteral("mmpos_include"))->trigger();
        QVERIFY(prompts->log.empty());
        // Must be a new object: showing the old window again would keep its mode 2 and its old
        // bill state.
        QVERIFY(forms::pos_quick && forms::pos_quick.data() != window.data());
        QVERIFY(QTest::qWaitForWindowActive(forms::pos_quick));
        QCOMPARE(forms::pos_quick->billMode(), 1);
    }

    void captions_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label5");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("currencies");
        QTest::newRow("thai") << "0"
                              << "รหัสลูกค้า"
                              << "เงินสด"
                              << " P.O.S <ระบบขาย ณ. จุดขาย  POS.>"
                              << QStringList{"ไทย (บาท)", "US (Dollar)", "ລາວ (ກີບ)"};
        // The order of currencies changes with the language: index 0 is baht in Thai, dollar in
        // English and kip in Lao. An item index means a currency only together with the language.
        QTest::newRow("english") << "1"
                                 << "Customer No"
                                 << "Cash"
                                 << " Point Of Sale (P.O.S)" << QStringList{"US Dollar", "Thai Baht", "Lak ລາວ (ກີບ)"};
        QTest::newRow("lao") << "2"
                             << "ລະຫັດລູກຄ້າ"
                             << "ສົດ"
                             << " Point Of Sale (P.O.S)" << QStringList{"LAK ລາວ (กีบ)", "Thai Baht", "US Dollar"};
    }
    void captions() {
        QFETCH(QString, language);
        QFETCH(QString, label5);
        QFETCH(QString, cash);
        QFETCH(QString, title);
        QFETCH(QStringList, currencies);
        // Set before open(), as the captions are filled in during set-up.
        cglobal::Language = languageFromSetting(language);
        Tpos_quick *w = open();
        QCOMPARE(w->Label5->text(), label5);
        QCOMPARE(w->Button22->text(), cash);
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(w->RadioGroup3->items(), currencies);
        // No currency is chosen at the start, so code reading the index must expect -1.
        QCOMPARE(w->RadioGroup3->itemIndex(), -1);
        // An empty bill number is enough to give the grid its model and column headings, without
        // any lines behind it.
        w->OpenDocumentLines(QString());
        QCOMPARE(w->DBGrid1->model()->headerData(7, Qt::Horizontal).toString(),
                 tri(QStringLiteral("เป็นเงิน"), QStringLiteral("Price"), QStringLiteral("ເປັນເງິນ")));
    }
};

// Creates the QApplication that widgets need and runs the slots. The include below it is required
// because a Q_OBJECT class is defined in a .cpp file; without it the meta-object code would be
// missing when linking.
QTEST_MAIN(TstPosQuick)
#include "tst_pos_quick.moc"
