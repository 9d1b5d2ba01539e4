/*
 * Rings up bills on the touch keypad and checks that what was keyed reaches the invoice tables, or
 * stays out of them when it is refused. A modal window blocks the test inside the click that opens
 * it, so a ModalDriver polls on a timer and answers from within that window's event loop. Its
 * actions have to be queued in the order the windows will open, and before the click; keys turns a
 * text into such an action. Afterwards the tests compare the titles seen, the stored lines and the
 * prompts.
 */
#include "core/cglobal.h"
#include "pos/cRef_declare.h"
#include "pos/cpos_quick.h"
#include "pos/cshow_product.h"
#include "pos/cv_keyboard.h"
#include "posfixtures.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace {

// Answers each modal window that opens (keypad or lookup) with the next action of a queue; one nobody
// expected is closed with Esc and noted, so that a wrong turn fails the test instead of hanging it.
class ModalDriver : public QObject {
public:
    using Action = std::function<void(QWidget *)>;
    // The timer goes on firing while a modal window runs its own event loop, which is how an
    // answer arrives while the test is still held inside the click.
    ModalDriver() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    void then(Action a) { actions_.push_back(std::move(a)); }
    // Titles in the order the windows were noticed, the unexpected ones included.
    QStringList seen;
    QStringList unexpected;

private:
    void poll() {
        QWidget *modal = QApplication::activeModalWidget();
        // Each window is answered once: while it stays open or is closing, later polls find it
        // equal to last_ and do not spend the next action on it.
        if (!modal || modal == last_ || !modal->isVisible())
            return;
        last_ = modal;
        seen << modal->windowTitle();
        if (actions_.empty()) {
            unexpected << modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        // Taken off the queue before it runs, so one action serves one window even if it leaves
        // that window open.
        Action a = std::move(actions_.front());
        actions_.pop_front();
        a(modal);
    }
    QTimer timer_;
    std::deque<Action> actions_;
    // A QPointer turns null when its window is destroyed, so a new window created at the same
    // address is not taken for the old one.
    QPointer<QWidget> last_;
};

// Keys of the keypad as text: digits, ".", "*", "<" backspace, "E" Enter, "X" Esc.
ModalDriver::Action keys(const QString &text) {
    // The text is captured by value because the action runs after keys has returned.
    return [text](QWidget *w) {
        auto *k = qobject_cast<Tv_keyboard *>(w);
        QVERIFY(k);
        // Characters outside the key list go in as keyboard input, which is how a code such as A1
        // gets its letter. Capital E and X are read as keys and cannot be part of a code.
        for (const QChar c : text) {
            // Digits 1 to 9 sit at index 0 to 8 and 0 sits at index 9, so 7 clicks Image[6].
            if (c.isDigit())
                k->Image[c == '0' ? 9 : c.digitValue() - 1]->click();
            else if (c == '.')
                k->Image[10]->click();
            else if (c == 'E')
                k->Image[11]->click();
            else if (c == '*')
                k->Image[12]->click();
            else if (c == '<')
                k->Image[14]->click();
            else if (c == 'X')
                QTest::keyClick(k, Qt::Key_Escape);
            else
                QTest::keyClicks(k, QString(c));
        }
    };
}

} // namespace

// A bill rung up on a touch till with the keypad alone, through the quick sale window's own steps.
class TstPosQuickKeypad : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    // One text per line, code:quantity:discount, in order of entry. Passing the numbers through
    // Money gives them one written form however the column holds them.
    QStringList lineCodes() const {
        QSqlQuery q(tdb->db());
        Exec(q, "select pro_no, pro_qty, discount from invoice1 order by \"auto\"");
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + ":" + Money::fromVariant(q.value(1)).toString() + ":" +
                       Money::fromVariant(q.value(2)).toString();
        return out;
    }
    int lines() const { return tdb->value("select count(*) from invoice1").toInt(); }

private slots:
    void init() {
        QVERIFY(startPosFixture());
        cglobal::SalespersonNo = QStringLiteral("001");
        cglobal::SalespersonName = QStringLiteral("ผู้ดูแลระบบ");
        // Touch mode is set here so that it is on before a test opens the window.
        QVERIFY(tdb->exec("update prismsys set pos_pass = '0', type_vat = '0', touch = '1'"));
        addProduct("A1", "สินค้า A1", 100);
        addProduct("B2", "สินค้า B2", 50);
    }
    void cleanup() { stopPosFixture(); }

    void billOnTheKeypadAlone() {
        Tpos_quick *w = showWindow(1);
        QCOMPARE(cglobal::TouchKeypad, QStringLiteral("1"));
        // Held by pointer so that it can be ended before the second driver starts; two live
        // drivers would both answer the same window.
        auto driver = std::make_unique<ModalDriver>();
        driver->then(keys("0E"));  // the walk-in customer: the bill starts
        driver->then(keys("A1E")); // one A1 (letters typed on the keyboard)
        driver->then(keys("*"));   // the quantity for the next line
        driver->then(keys("3E"));
        driver->then(keys("B2E")); // three B2
        driver->then(keys("X"));   // done with lines
        // The whole bill happens inside this one click, as each keypad leads to the next.
        QTest::mouseClick(w->Edit1, Qt::LeftButton);
        QCOMPARE(driver->unexpected, QStringList());
        QCOMPARE(driver->seen,
                 QStringList({" Customer No", " Product No", " Product No", "QTY", " Product No", " Product No"}));
        QVERIFY(!w->currentBillNo().isEmpty());
        QCOMPARE(lineCodes(), QStringList({"A1:1:0", "B2:3:0"}));
        driver.reset();

        ModalDriver discounts;
        discounts.then(keys("10E")); // ten percent on every line
        discounts.then(keys("5E"));  // five baht off the bill
        w->Button15->click();
        w->Button7->click();
        QCOMPARE(discounts.unexpected, QStringList());
        QCOMPARE(discounts.seen, QStringList({" Sum Discount %", " Sum Discount Bath"}));
        // The percentage lands on each line, while the five baht are kept in the bill's own
        // discount field.
        QCOMPARE(lineCodes(), QStringList({"A1:1:10", "B2:3:10"}));
        QCOMPARE(Money::fromVariant(tdb->value("select discount from invoice where inv_no = ?", {w->currentBillNo()}))
                     .toString(),
                 QStringLiteral("5"));
        QVERIFY(w->Panel2->isHidden() && w->Panel6->isHidden());
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
    }

    void refusedEntriesWriteNothing_data() {
        // In each row one entry is bad and the other is well formed, so the refusal can be put
        // down to the bad one.
        QTest::addColumn<QString>("quantity"); // typed on the quantity keypad
        QTest::addColumn<QString>("code");     // then on the product keypad
        QTest::newRow("second decimal point") << "1..5E"
                                              << "A1E";
        QTest::newRow("empty Enter for the quantity") << "E"
                                                      << "A1E";
        QTest::newRow("letters for the quantity") << "abE"
                                                  << "A1E";
        QTest::newRow("over-long quantity") << "99999999999E"
                                            << "A1E";
        QTest::newRow("over-long product code") << "1E"
                                                << "123456789012345678901234567890E";
        QTest::newRow("a quote in the code") << "1E"
                                             << "A1'E";
    }
    void refusedEntriesWriteNothing() {
        QFETCH(QString, quantity);
        QFETCH(QString, code);
        ModalDriver driver;
        // With touch mode on, a new bill opens the product keypad by itself, so this action has to
        // be queued before openBill.
        driver.then(keys("X")); // the product keypad of the new bill
        Tpos_quick *w = openBill(1);
        const int before = lines();
        // Actions for keypads that do not open stay in the queue unnoticed; only a surplus window
        // is reported as unexpected.
        driver.then(keys(quantity));
        driver.then(keys(code));
        driver.then(keys("X"));
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F9);
        QCOMPARE(driver.unexpected, QStringList());
        QCOMPARE(lines(), before);
        QCOMPARE(prompts->log.size(), size_t(1));
        QCOMPARE(w->Edit5->text(), QStringLiteral("1")); // ready for the next line
    }

    void lookupOnF1AndItsPicture() {
        Tpos_quick *w = openWindow(1);
        ModalDriver driver;
        driver.then([](QWidget *m) {
            auto *lookup = qobject_cast<Tshow_product *>(m);
            QVERIFY(lookup);
            QCOMPARE(lookup->DBGrid1->model()->rowCount(), 2);
            // The cashier types at once: the search box has the focus as the lookup opens.
            QTRY_COMPARE(QApplication::focusWidget(), lookup->Edit1);
            // Sent to whatever has the focus and not to Edit1 by name, so the text check proves
            // where the cashier's typing goes.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_8);
            QCOMPARE(lookup->Edit1->text(), QStringLiteral("8"));
            QTest::keyClick(lookup, Qt::Key_Escape);
        });
        driver.then([](QWidget *m) {
            QVERIFY(qobject_cast<Tshow_product *>(m));
            QTest::keyClick(m, Qt::Key_Escape);
        });
        // F1 and the picture are two ways into the same lookup, and each spends one of the queued
        // actions.
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F1);
        QTest::mouseClick(w->Image22, Qt::LeftButton);
        QCOMPARE(driver.seen, QStringList({"การค้นหาสินค้า", "การค้นหาสินค้า"}));
        QCOMPARE(driver.unexpected, QStringList());
    }

    void buttonsShownAnewAfterTheSetup() {
        QDir().mkpath("pict_button");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save("pict_button/b3.png"));
        Tpos_quick *w = openWindow(1);
        // QuickButtons counts from 0, so index 2 is the button stored as 003.
        QVERIFY(w->QuickButtons[2]->pixmap().isNull());
        QVERIFY(tdb->exec("update declare_product set de_pict = 'b3.png' where de_no = '003'"));
        emit quickButtonNews().changed(); // what a save in the setup window says
        QVERIFY(!w->QuickButtons[2]->pixmap().isNull());
    }
};

QTEST_MAIN(TstPosQuickKeypad)
#include "tst_pos_quick_keypad.moc"
