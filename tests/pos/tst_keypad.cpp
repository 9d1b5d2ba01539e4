/*
 * Drives the on-screen keypad through its modal loop and checks which box gets the typed text and
 * which step of the sale window runs afterwards. A test queues actions on a KeypadDriver and then
 * calls Tv_keyboard::Open, which returns only when the keypads have closed; meanwhile the driver's
 * timer finds each open keypad and runs the next action on it. The actions must therefore be
 * queued before Open. ServedWindow plays the sale window: it registers itself under a client
 * number, and cglobal::KeypadClient says which registration is served. Captions and positions are
 * checked on keypads built without Open.
 */
#include "core/cglobal.h"
#include "pos/cv_keyboard.h"
#include "testsupport.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace {

// A sale window's face as the keypad sees it: the boxes and panels by their designer names, and a log of
// the steps the keypad ran in it.
class ServedWindow : public QWidget {
public:
    explicit ServedWindow(int client) {
        for (const char *name : {"Edit1", "Edit4", "Edit5", "Edit7", "Edit11", "DBEdit1"}) {
            auto *box = new QLineEdit(this);
            box->setObjectName(QString::fromLatin1(name));
        }
        for (const char *name : {"Panel2", "Panel6"}) {
            auto *panel = new QFrame(this);
            panel->setObjectName(QString::fromLatin1(name));
        }
        // The four steps go by position: customer, product, percent for all lines, bill totals.
        // Each only logs its name, so steps shows which ran and how often. KeypadClient is not
        // touched here, so a test picks the served window itself.
        SetKeypadClientWindow(
            client, {this, [this] { steps << "FindCustomerForBill"; }, [this] { steps << "FindProductForLine"; },
                     [this] { steps << "ApplyPercentDiscountAll"; }, [this] { steps << "SaveBillTotals"; }});
    }
    QLineEdit *box(const QString &name) const { return findChild<QLineEdit *>(name); }
    QWidget *panel(const QString &name) const { return findChild<QWidget *>(name); }
    QStringList steps;
};

// Answers each keypad that opens with the next action of a queue; a keypad nobody expected is closed with
// Esc and noted, so that a wrong turn fails the test instead of hanging it.
class KeypadDriver : public QObject {
public:
    using Action = std::function<void(Tv_keyboard *)>;
    // Open blocks the test while a keypad is up, so the driver has to act from inside the keypad's
    // event loop. The 5 ms timer gets it called there.
    KeypadDriver() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    void then(Action a) { actions_.push_back(std::move(a)); }
    QStringList seen;       // the captions of the keypads that opened, in order
    QStringList unexpected; // those that found no action

private:
    void poll() {
        auto *keypad = qobject_cast<Tv_keyboard *>(QApplication::activeModalWidget());
        if (!keypad || keypad == last_ || !keypad->isVisible())
            return;
        last_ = keypad;
        seen << keypad->windowTitle();
        if (actions_.empty()) {
            unexpected << keypad->windowTitle();
            QTest::keyClick(keypad, Qt::Key_Escape);
            return;
        }
        // The action is taken off the queue before it runs, because it may close this keypad and
        // lead to the next one, which must find the following action in front.
        Action a = std::move(actions_.front());
        actions_.pop_front();
        a(keypad);
    }
    QTimer timer_;
    std::deque<Action> actions_;
    // A QPointer turns null when the keypad is deleted, so a later keypad allocated at the same
    // address is not taken for one already handled.
    QPointer<Tv_keyboard> last_;
};

// Presses keys given as text: digits, ".", "*", "%", "<" (backspace) and "E" (Enter) are the keypad's own
// keys; "#" types the next character on the keyboard instead.
void press(Tv_keyboard *k, const QString &keys) {
    // Characters with no key of their own are skipped without notice, and so is a "#" at the very
    // end. "E" closes the keypad, so it belongs last in a string.
    for (int i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        if (c == '#' && i + 1 < keys.size()) {
            QTest::keyClicks(k, QString(keys[++i]));
        } else if (c.isDigit()) {
            // The digit keys run from 1 to 9 and then 0: "1" is Image[0], "9" is Image[8] and "0"
            // is Image[9].
            k->Image[c == '0' ? 9 : c.digitValue() - 1]->click();
        } else if (c == '.') {
            k->Image[10]->click();
        } else if (c == 'E') {
            k->Image[11]->click();
        } else if (c == '*') {
            k->Image[12]->click();
        } else if (c == '%') {
            k->Image[13]->click();
        } else if (c == '<') {
            k->Image[14]->click();
        }
    }
}

} // namespace

class TestKeypad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void entry_data();
    void entry();
    void escapeHandsNothingOver();
    void keyboardTyping();
    void quantityKeyAndQuantityTargetLeadToTheProduct();
    void lastCreatedWindowIsServed();
    void aClosedWindowIsNotServed();
    void captionAndPlace_data();
    void captionAndPlace();
    void manyLinesDoNotNestKeypads();

private:
    std::unique_ptr<ServedWindow> quick;
};

// ResetGlobals comes first so that it cannot undo the settings that follow. TouchKeypad "0" keeps
// a quantity from leading on to a second keypad, and KeypadClient has to match the number quick
// registers under.
void TestKeypad::init() {
    cglobal::ResetGlobals();
    cglobal::TouchKeypad = QStringLiteral("0");
    quick = std::make_unique<ServedWindow>(1);
    cglobal::KeypadClient = 1;
    quick->show();
}

void TestKeypad::cleanup() {
    quick.reset();
}

// Each row is one keypad opened for a target, with the box that must receive the text and the step
// that must follow. lo_qty and lo_discount_per only fill their box here; the other four targets
// run a step as well. The keypad does not check what was typed: "1..5" arrives as it stands. An
// empty Enter hands over an empty text although the display shows 0.
void TestKeypad::entry_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("step");  // the step run, empty: none
    QTest::addColumn<QString>("shown"); // the display at the end
    QTest::newRow("customer") << "lo_cust"
                              << "120E"
                              << "Edit1"
                              << "120"
                              << "FindCustomerForBill"
                              << "120";
    QTest::newRow("product code") << "lo_product"
                                  << "8850E"
                                  << "Edit4"
                                  << "8850"
                                  << "FindProductForLine"
                                  << "8850";
    QTest::newRow("quantity with a point") << "lo_qty"
                                           << "2.5E"
                                           << "Edit5"
                                           << "2.5"
                                           << ""
                                           << "2.5";
    QTest::newRow("line discount") << "lo_discount_per"
                                   << "10E"
                                   << "Edit7"
                                   << "10"
                                   << ""
                                   << "10";
    QTest::newRow("percent for all lines") << "lo_discount_percent_all"
                                           << "5E"
                                           << "Edit11"
                                           << "5"
                                           << "ApplyPercentDiscountAll"
                                           << "5";
    QTest::newRow("bill discount") << "lo_discount_bath_all"
                                   << "20.50E"
                                   << "DBEdit1"
                                   << "20.50"
                                   << "SaveBillTotals"
                                   << "20.50";
    QTest::newRow("empty Enter: empty box, display 0") << "lo_qty"
                                                       << "E"
                                                       << "Edit5"
                                                       << ""
                                                       << ""
                                                       << "0";
    QTest::newRow("empty Enter on the product: the step decides") << "lo_product"
                                                                  << "E"
                                                                  << "Edit4"
                                                                  << ""
                                                                  << "FindProductForLine"
                                                                  << "0";
    QTest::newRow("second point goes to the step to check") << "lo_qty"
                                                            << "1..5E"
                                                            << "Edit5"
                                                            << "1..5"
                                                            << ""
                                                            << "1..5";
    QTest::newRow("backspace") << "lo_qty"
                               << "123<E"
                               << "Edit5"
                               << "12"
                               << ""
                               << "12";
    QTest::newRow("backspace on nothing") << "lo_qty"
                                          << "<<3E"
                                          << "Edit5"
                                          << "3"
                                          << ""
                                          << "3";
    QTest::newRow("percent key does nothing") << "lo_discount_per"
                                              << "1%5E"
                                              << "Edit7"
                                              << "15"
                                              << ""
                                              << "15";
    QTest::newRow("over-long entry is handed whole") << "lo_product"
                                                     << "12345678901234567890E"
                                                     << "Edit4"
                                                     << "12345678901234567890"
                                                     << "FindProductForLine"
                                                     << "12345678901234567890";
}

void TestKeypad::entry() {
    QFETCH(QString, target);
    QFETCH(QString, keys);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, step);
    QFETCH(QString, shown);
    // The box starts with "before", so a row that expects an empty text proves that the keypad
    // wrote it and did not just leave the box alone.
    quick->box(box)->setText(QStringLiteral("before"));
    QString display;
    KeypadDriver driver;
    driver.then([&](Tv_keyboard *k) {
        press(k, keys);
        // Read after Enter has been pressed, while the keypad object still exists; once Open
        // returns it is gone.
        display = k->Label1->text();
    });
    Tv_keyboard::Open(target, quick.get());
    QCOMPARE(driver.unexpected, QStringList());
    QCOMPARE(quick->box(box)->text(), text);
    QCOMPARE(quick->steps, step.isEmpty() ? QStringList() : QStringList{step});
    QCOMPARE(display, shown);
    QVERIFY(!forms::v_keyboard); // every opening makes a keypad of its own, gone once closed
}

// Escape after "55" must keep the 7 already in Edit11 and run no step, yet still put away the two
// panels. They are shown first so that hiding them can be seen.
void TestKeypad::escapeHandsNothingOver() {
    quick->panel("Panel2")->show();
    quick->panel("Panel6")->show();
    quick->box("Edit11")->setText("7");
    KeypadDriver driver;
    driver.then([](Tv_keyboard *k) {
        press(k, "55");
        QTest::keyClick(k, Qt::Key_Escape);
    });
    Tv_keyboard::Open("lo_discount_percent_all", quick.get());
    QCOMPARE(quick->box("Edit11")->text(), QStringLiteral("7"));
    QCOMPARE(quick->steps, QStringList());
    QVERIFY(quick->panel("Panel2")->isHidden());
    QVERIFY(quick->panel("Panel6")->isHidden());
}

// A letter from the keyboard is accepted as typed, Backspace removes the b, and Return does the
// work of the Enter key, so "A1" arrives.
void TestKeypad::keyboardTyping() {
    KeypadDriver driver;
    driver.then([](Tv_keyboard *k) {
        QTest::keyClicks(k, "A1b");
        QTest::keyClick(k, Qt::Key_Backspace);
        QTest::keyClick(k, Qt::Key_Return);
    });
    Tv_keyboard::Open("lo_product", quick.get());
    QCOMPARE(quick->box("Edit4")->text(), QStringLiteral("A1"));
    QCOMPARE(quick->steps, QStringList{"FindProductForLine"});
}

// With the touch setting on, "*" on the product keypad leads to the quantity and a quantity leads
// back to the product, all before the first Open returns. The 12 typed ahead of "*" runs no
// product step, so steps holds just the one for 8850.
void TestKeypad::quantityKeyAndQuantityTargetLeadToTheProduct() {
    cglobal::TouchKeypad = QStringLiteral("1");
    auto driver = std::make_unique<KeypadDriver>();
    driver->then([](Tv_keyboard *k) { press(k, "12*"); });   // the product keypad: "*" turns to the quantity
    driver->then([](Tv_keyboard *k) { press(k, "3E"); });    // the quantity
    driver->then([](Tv_keyboard *k) { press(k, "8850E"); }); // the product again
    Tv_keyboard::Open("lo_product", quick.get());
    QCOMPARE(driver->seen, QStringList({" Product No", "QTY", " Product No"}));
    QCOMPARE(driver->unexpected, QStringList());
    // Two drivers would poll the same keypad, and this one, with its queue empty, would close the
    // next keypad with Escape. It has to go before plain is made.
    driver.reset();
    QCOMPARE(quick->box("Edit5")->text(), QStringLiteral("3"));
    QCOMPARE(quick->box("Edit4")->text(), QStringLiteral("8850"));
    QCOMPARE(quick->steps, QStringList{"FindProductForLine"});

    // Without the touch setting the quantity keypad opens nothing after it, and "*" does nothing.
    cglobal::TouchKeypad = QStringLiteral("0");
    quick->steps.clear();
    KeypadDriver plain;
    plain.then([](Tv_keyboard *k) { press(k, "4*E"); });
    Tv_keyboard::Open("lo_qty", quick.get());
    QCOMPARE(plain.seen, QStringList({"QTY"}));
    QCOMPARE(quick->box("Edit5")->text(), QStringLiteral("4"));
}

// quick is only the opener and must stay untouched: KeypadClient, not the window given to Open,
// picks the box and the step.
void TestKeypad::lastCreatedWindowIsServed() {
    ServedWindow detailed(0);
    detailed.show();
    cglobal::KeypadClient = 0; // the detailed window was created last
    KeypadDriver driver;
    driver.then([](Tv_keyboard *k) { press(k, "77E"); });
    Tv_keyboard::Open("lo_product", quick.get()); // opened from the quick window all the same
    QCOMPARE(detailed.box("Edit4")->text(), QStringLiteral("77"));
    QCOMPARE(detailed.steps, QStringList{"FindProductForLine"});
    QCOMPARE(quick->box("Edit4")->text(), QString());
    QCOMPARE(quick->steps, QStringList());
}

void TestKeypad::aClosedWindowIsNotServed() {
    {
        // The window is destroyed at the end of this block while KeypadClient stays 0, so the
        // number then names a registration whose window no longer exists.
        ServedWindow detailed(0);
        cglobal::KeypadClient = 0;
    }
    // The window KeypadClient names has gone: the keypad serves the window that opened it.
    KeypadDriver driver;
    driver.then([](Tv_keyboard *k) { press(k, "5E"); });
    Tv_keyboard::Open("lo_qty", quick.get());
    QCOMPARE(quick->box("Edit5")->text(), QStringLiteral("5"));
}

void TestKeypad::captionAndPlace_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("customer") << "lo_cust"
                              << " Customer No" << QPoint(160, 80);
    QTest::newRow("product") << "lo_product"
                             << " Product No" << QPoint(160, 200);
    QTest::newRow("quantity") << "lo_qty"
                              << "QTY" << QPoint(200, 200);
    QTest::newRow("line discount") << "lo_discount_per"
                                   << " Discount %" << QPoint(280, 200);
    QTest::newRow("percent for all") << "lo_discount_percent_all"
                                     << " Sum Discount %" << QPoint(474, 100);
    QTest::newRow("bill discount") << "lo_discount_bath_all"
                                   << " Sum Discount Bath" << QPoint(161, 100);
}

// The keypad is built directly, so no modal loop runs and no driver is needed. Its target has to
// be in cglobal::KeypadTarget before the constructor runs. Caption, place, size and the ESC hint
// must be the same under all three language settings.
void TestKeypad::captionAndPlace() {
    QFETCH(QString, target);
    QFETCH(QString, caption);
    QFETCH(QPoint, place);
    for (const char *language : {"0", "1", "2"}) {
        cglobal::Language = languageFromSetting(QString::fromLatin1(language));
        cglobal::KeypadTarget = target;
        Tv_keyboard k(quick.get());
        QCOMPARE(k.windowTitle(), caption);
        QCOMPARE(k.pos(), place);
        QCOMPARE(k.Panel1->text(), QStringLiteral(" ESC = Close"));
        QCOMPARE(k.Label1->text(), QString());
        QCOMPARE(k.size(), QSize(220, 333));
    }
}

// A bill of many lines rung up on the keypad alone: each product step asks for the next keypad, which opens
// after the one before has gone.
void TestKeypad::manyLinesDoNotNestKeypads() {
    cglobal::TouchKeypad = QStringLiteral("1");
    int deepest = 0;
    // Registers client 1 again with a product step that itself opens the next product keypad. If
    // each keypad ran inside the step of the one before, thirty lines would pile up. The other
    // steps stay empty because only lo_product is opened.
    SetKeypadClientWindow(1, {quick.get(),
                              {},
                              [&] {
                                  quick->steps << quick->box("Edit4")->text();
                                  int depth = 0;
                                  // Keypads that are closed but not yet deleted are counted too,
                                  // since topLevelWidgets also lists hidden windows.
                                  for (QWidget *w : QApplication::topLevelWidgets())
                                      depth += qobject_cast<Tv_keyboard *>(w) ? 1 : 0;
                                  deepest = qMax(deepest, depth);
                                  Tv_keyboard::Open("lo_product", quick.get());
                              },
                              {},
                              {}});
    KeypadDriver driver;
    // i is captured by value because the actions run after the loop has ended.
    for (int i = 1; i <= 30; ++i)
        driver.then([i](Tv_keyboard *k) { press(k, QString::number(i) + "E"); });
    // Escape runs no step, so the thirty-first keypad ends the chain.
    driver.then([](Tv_keyboard *k) { QTest::keyClick(k, Qt::Key_Escape); });
    Tv_keyboard::Open("lo_product", quick.get());
    QCOMPARE(quick->steps.size(), 30);
    QCOMPARE(quick->steps.last(), QStringLiteral("30"));
    // One keypad may still exist while its own step runs; two would mean that they nest.
    QVERIFY2(deepest <= 1, qPrintable(QString::number(deepest)));
}

QTEST_MAIN(TestKeypad)
#include "tst_keypad.moc"
