#include "core/cglobal.h"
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
#include <QTest>

// The cashier's keys after a currency pick on the quick sale's cash page, with the program's own message
// boxes shown and answered by a key: whatever the pick showed and however it was made, the digits typed next
// land in the cash box, also after the window was left and activated again, and the change is worked out in
// the currency picked.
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

    // Rates as a shop sets them: 600 kip a baht, 21,000 kip a dollar, 35 baht a dollar; a bill of 63,000.
    void digitsAfterACurrencyPickGoToTheCashBox_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<bool>("rate"); // the rate row of the currency is there
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("cash");
        struct Currency {
            const char *language;
            int item;
            const char *name;
            const char *due;
            const char *cash;
        };
        const Currency currencies[] = {
            {"0", 0, "th baht", "63000.00", "63700"},
            {"0", 1, "th dollar", "1,800.00", "2500"},
            {"0", 2, "th kip", "37,800,000.00", "37800700"},
            {"1", 0, "en dollar", "63000.00", "63700"},
            {"1", 1, "en baht", "2,205,000.00", "2205700"},
            {"1", 2, "en kip", "1,323,000,000.00", "1323000700"},
            {"2", 0, "lo kip", "63000.00", "63700"},
            {"2", 1, "lo baht", "105.00", "805"},
            {"2", 2, "lo dollar", "3.00", "703"},
        };
        for (const Currency &c : currencies)
            for (const bool byKeys : {true, false})
                for (const bool rate : {true, false}) {
                    if (c.item == 0 && !rate)
                        continue; // the local currency reads no rate
                    QTest::addRow("%s, %s, %s", c.name, byKeys ? "keys" : "click",
                                  c.item == 0 ? "no message"
                                  : rate      ? "rate message"
                                              : "no rate")
                        << c.language << c.item << byKeys << rate << c.due << c.cash;
                }
    }
    void digitsAfterACurrencyPickGoToTheCashBox() {
        QFETCH(QString, language);
        QFETCH(int, item);
        QFETCH(bool, byKeys);
        QFETCH(bool, rate);
        QFETCH(QString, due);
        QFETCH(QString, cash);
        cglobal::Language = languageFromSetting(language);
        const std::optional<CurrencyChoice> choice = CurrencyChoiceFor(cglobal::Language, item);
        QVERIFY(choice);
        if (!rate)
            QVERIFY(tdb->exec(QStringLiteral("delete from money_ext where mon_type = ?"), {choice->rateType}));

        showWindow(1);
        QVERIFY(QTest::qWaitForWindowActive(window));
        RealMessageBoxes boxes;
        QTRY_COMPARE(QApplication::focusWidget(), window->Edit1);
        press(Qt::Key_Return); // the walk-in customer
        QTRY_COMPARE(QApplication::focusWidget(), window->Edit4);
        typeWhereTheFocusIs(QStringLiteral("K1"));
        press(Qt::Key_Return);
        press(Qt::Key_F12);
        QTRY_COMPARE(window->PageControl1->currentWidget(), window->cash);
        QTRY_COMPARE(QApplication::focusWidget(), window->Edit6);
        QCOMPARE(window->Label30->text(), QStringLiteral("63,000.00"));
        const qsizetype before = boxes.texts.size();

        // By keys a later item is reached one step at a time, as each pick hands the focus back to the cash
        // box; Space picks the local currency the list starts on.
        const int picks = byKeys ? std::max(item, 1) : 1;
        for (int pick = 0; pick < picks; ++pick) {
            if (byKeys) {
                for (int tabs = 0; tabs < 40 && !onCurrencyList(); ++tabs)
                    press(Qt::Key_Tab);
                QVERIFY(onCurrencyList());
                press(item == 0 ? Qt::Key_Space : Qt::Key_Down);
            } else {
                QTest::mouseClick(window->RadioGroup3->item(item), Qt::LeftButton);
            }
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QTRY_COMPARE(QApplication::focusWidget(), window->Edit6);
        }
        QCOMPARE(window->RadioGroup3->itemIndex(), item);
        const QStringList shown = boxes.texts.mid(before);
        QCOMPARE(shown.size(), item == 0 ? 0 : byKeys ? item : 1);
        if (item > 0)
            QCOMPARE(shown.last().startsWith(QLatin1String("Exc ")), rate);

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
