#include "core/cglobal.h"
#include "core/currency.h"
#include "pos/cpos_quick.h"
#include "pos/engine/payment.h"
#include "posfixtures.h"
#include "realmessages.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

// The cashier's keys after a currency pick on the quick sale's cash page, with the program's own message
// boxes shown and closed by Enter or by a click on OK: whatever the pick showed and however it was made, the
// digits typed next land in the cash box, also after the window was left and activated again, and the change
// is worked out in the currency picked. The bill is in the shop's own currency whatever the screen speaks: a
// baht shop (Thai or English bills) and a kip shop (Lao bills) on every screen language.
class TstPosCashFocus : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    // A key goes where the focus is once the window stands in front again.
    static void press(Qt::Key key) {
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    static void typeWhereTheFocusIs(const QString &text) {
        for (const QChar c : text) {
            QTRY_VERIFY(QApplication::focusWidget());
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
    }
    bool onCurrencyList() const {
        auto *item = qobject_cast<QRadioButton *>(QApplication::focusWidget());
        return item && item->parentWidget() == window->RadioGroup3;
    }

private slots:
    void init() {
        QVERIFY(startPosFixture());
        cglobal::SalespersonNo = QStringLiteral("001");
        cglobal::SalespersonName = QStringLiteral("admin");
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set pos_pass = '0', type_vat = '0', have_vat = '0', "
                                         "view1 = '2', touch = '0'")));
        addProduct(QStringLiteral("K1"), QStringLiteral("Rice 25 kg"), 63000);
        // No drawer on this till.
        QFile port(QStringLiteral("APP_CASH.txt"));
        QVERIFY(port.open(QIODevice::WriteOnly) && port.write("0") == 1);
    }
    void cleanup() { stopPosFixture(); }

    // Rates as a shop sets them: 600 kip a baht, 21,000 kip a dollar, 35 baht a dollar; a bill of 63,000 in the
    // shop's currency.
    void digitsAfterACurrencyPickGoToTheCashBox_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shop"); // the bill language
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<bool>("rate");    // the rate row of the currency is there
        QTest::addColumn<bool>("clickOk"); // the message is closed by a click on OK, else by Enter
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("cash");
        struct Case {
            const char *language;
            const char *shop;
            int item;
            const char *name;
            const char *due;
            const char *cash;
        };
        const Case currencies[] = {
            {"0", "0", 0, "th, baht shop, baht", "63000.00", "63700"},
            {"0", "0", 1, "th, baht shop, dollar", "1,800.00", "2500"},
            {"0", "0", 2, "th, baht shop, kip", "37,800,000.00", "37800700"},
            {"0", "2", 0, "th, kip shop, baht", "105.00", "805"},
            {"0", "2", 1, "th, kip shop, dollar", "3.00", "703"},
            {"0", "2", 2, "th, kip shop, kip", "63000.00", "63700"},
            {"1", "1", 0, "en, baht shop, dollar", "1,800.00", "2500"},
            {"1", "1", 1, "en, baht shop, baht", "63000.00", "63700"},
            {"1", "0", 2, "en, baht shop, kip", "37,800,000.00", "37800700"},
            {"1", "2", 0, "en, kip shop, dollar", "3.00", "703"},
            {"1", "2", 1, "en, kip shop, baht", "105.00", "805"},
            {"1", "2", 2, "en, kip shop, kip", "63000.00", "63700"},
            {"2", "2", 0, "lo, kip shop, kip", "63000.00", "63700"},
            {"2", "2", 1, "lo, kip shop, baht", "105.00", "805"},
            {"2", "2", 2, "lo, kip shop, dollar", "3.00", "703"},
            {"2", "0", 0, "lo, baht shop, kip", "37,800,000.00", "37800700"},
            {"2", "0", 1, "lo, baht shop, baht", "63000.00", "63700"},
            {"2", "0", 2, "lo, baht shop, dollar", "1,800.00", "2500"},
        };
        for (const Case &c : currencies) {
            const bool home = QLatin1String(c.due) == QLatin1String("63000.00");
            for (const bool byKeys : {true, false}) {
                const auto row = [&](bool rate, bool clickOk, const char *message) {
                    QTest::addRow("%s, %s, %s", c.name, byKeys ? "keys" : "click", message)
                        << c.language << c.shop << c.item << byKeys << rate << clickOk << c.due << c.cash;
                };
                if (home) {
                    row(true, false, "no message"); // the shop's own currency reads no rate
                } else {
                    row(true, false, "rate message, Enter");
                    row(true, true, "rate message, click on OK");
                    row(false, false, "no rate");
                }
            }
        }
    }
    void digitsAfterACurrencyPickGoToTheCashBox() {
        QFETCH(QString, language);
        QFETCH(QString, shop);
        QFETCH(int, item);
        QFETCH(bool, byKeys);
        QFETCH(bool, rate);
        QFETCH(bool, clickOk);
        QFETCH(QString, due);
        QFETCH(QString, cash);
        cglobal::Language = languageFromSetting(language);
        cglobal::BillLanguage = languageFromSetting(shop);
        const Currency homeCurrency = HomeCurrency(cglobal::BillLanguage);
        const int home = CashListItem(cglobal::Language, homeCurrency);
        const std::optional<CurrencyChoice> choice = CurrencyChoiceFor(cglobal::Language, homeCurrency, item);
        QVERIFY(choice);
        if (!rate)
            QVERIFY(tdb->exec(QStringLiteral("delete from money_ext where mon_type = ?"), {choice->rateType}));
        // A fresh file's first sale asks for the series' first number: the counters start it without a question.
        QCOMPARE(tdb->value(QStringLiteral("select que_inv_n from que")).toString(), QStringLiteral("INVN1000000"));

        showWindow(1);
        QVERIFY(QTest::qWaitForWindowActive(window));
        RealMessageBoxes boxes;
        QTRY_COMPARE(QApplication::focusWidget(), window->Edit1);
        // The walk-in customer's code, as the cashier types it into the empty customer box.
        QCOMPARE(window->Edit1->text(), QString());
        typeWhereTheFocusIs(QStringLiteral("0"));
        press(Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), window->Edit4);
        typeWhereTheFocusIs(QStringLiteral("K1"));
        press(Qt::Key_Return);
        press(Qt::Key_F12);
        QTRY_COMPARE(window->PageControl1->currentWidget(), window->cash);
        QTRY_COMPARE(QApplication::focusWidget(), window->Edit6);
        QCOMPARE(window->Label30->text(), QStringLiteral("63,000.00"));
        QCOMPARE(window->RadioGroup3->itemIndex(), home);
        const qsizetype before = boxes.texts.size();
        boxes.clickSingleButton = clickOk;

        // By keys the cashier tabs to the list and steps with the arrows from the item Tab lands on towards the
        // one wanted (Space on it when it is there); each step that picks an item hands the focus back to the
        // cash box, and the next step tabs to the list again. A pick of another currency than the shop's shows
        // its rate (or that there is none).
        QSignalSpy picked(window->RadioGroup3, &RadioGroup::clicked);
        int messages = 0;
        for (int step = 0; step < 8 && (picked.isEmpty() || window->RadioGroup3->itemIndex() != item); ++step) {
            const qsizetype picksBefore = picked.size();
            if (byKeys) {
                const bool fromCashBox = QApplication::focusWidget() == window->Edit6;
                int tabs = 0;
                for (; tabs < 40 && !onCurrencyList(); ++tabs)
                    press(Qt::Key_Tab);
                QVERIFY(onCurrencyList());
                // Two Tabs from the cash box (past its OK) enter the list on the currency chosen, in every
                // language, so one arrow picks.
                if (fromCashBox)
                    QCOMPARE(tabs, 2);
                QCOMPARE(QApplication::focusWidget(), window->RadioGroup3->item(window->RadioGroup3->itemIndex()));
                int on = 0;
                while (window->RadioGroup3->item(on) != QApplication::focusWidget())
                    ++on;
                press(on == item ? Qt::Key_Space : on < item ? Qt::Key_Down : Qt::Key_Up);
            } else {
                // On the item's circle, where a click picks it.
                QRadioButton *button = window->RadioGroup3->item(item);
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
            }
            QTRY_VERIFY(!QApplication::activeModalWidget());
            if (picked.size() > picksBefore) {
                if (window->RadioGroup3->itemIndex() != home)
                    ++messages;
                QTRY_COMPARE(QApplication::focusWidget(), window->Edit6);
            }
        }
        QCOMPARE(window->RadioGroup3->itemIndex(), item);
        QTRY_COMPARE(QApplication::focusWidget(), window->Edit6);
        const QStringList shown = boxes.texts.mid(before);
        QCOMPARE(shown.size(), messages);
        QCOMPARE(messages > 0, item != home);
        if (item != home)
            QCOMPARE(shown.last().startsWith(QLatin1String("Exc ")), rate);
        boxes.clickSingleButton = false;

        // Another window in front and back: the activation renames the items and keeps the pick and the focus.
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.close();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(QApplication::focusWidget(), window->Edit6);
        QCOMPARE(window->RadioGroup3->itemIndex(), item);

        typeWhereTheFocusIs(cash);
        QCOMPARE(window->Edit6->text(), cash);
        press(Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        if (rate) {
            QCOMPARE(window->Label30->text(), due);
            QCOMPARE(window->Label33->text(), QStringLiteral("700.00"));
            QTRY_COMPARE(QApplication::focusWidget(), window->Button12);
        } else {
            // No amount to ask for: said again, nothing taken, and the cash box keeps the keys.
            QCOMPARE(boxes.texts.size(), before + shown.size() + 1);
            QCOMPARE(boxes.texts.last(), shown.last());
            QCOMPARE(window->Label33->text(), QString());
            QVERIFY(!window->cashEnough());
            QTRY_COMPARE(QApplication::focusWidget(), window->Edit6);
        }
    }
};

QTEST_MAIN(TstPosCashFocus)
#include "tst_pos_cash_focus.moc"
