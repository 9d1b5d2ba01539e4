/*
 * Walks one receipt window through its pages and panels in each language and, after each step, has
 * offScreen() measure the window and the buttons that matter there. The size taken right after
 * opening is the yardstick for the whole walk, so a page that stretches the window is caught at
 * the step that shows it. The steps build on each other: each page is left by its own button
 * before the next is opened, and line entry needs the receipt added before it. main() hands the
 * run to RunOnShopScreens.
 */
#include "backoffice/supervisorpanel.h"
#include "instockfixture.h"
#include "shopscreens.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>

// The goods-receipt window on the screens shops use, 1366 x 768 and 1024 x 768: in every state a clerk
// reaches (as opened, line entry, old prices, supervisor, search, supplier find page, help) the window
// keeps the size it opened with, stays whole on the screen and shows its buttons whole.
class TstInstockScreen : public QObject, private InstockFixture {
    Q_OBJECT

    QSize opened_;

    // The window as opened, whole on the screen; each button seen whole, neither cut nor covered.
    static QString offScreen(Tinstock *w, const QSize &opened, std::initializer_list<QPushButton *> buttons) {
        // Pending show and layout events have to run first, or the sizes and positions read below
        // would be those of the previous state.
        QApplication::processEvents();
        const QRect screen = w->screen()->availableGeometry();
        if (w->size() != opened)
            return QStringLiteral("window grew from %1x%2 to %3x%4")
                .arg(opened.width())
                .arg(opened.height())
                .arg(w->width())
                .arg(w->height());
        // frameGeometry() counts the title bar and borders, which size() leaves out, so a window
        // of the right size can still fail here.
        if (!screen.contains(w->frameGeometry()))
            return QStringLiteral("window outside the screen");
        for (QPushButton *b : buttons) {
            const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
            // The width may fall below the hint, but not below half of it: with a hint of 80, a
            // button 40 wide passes and one 39 wide fails.
            if (!b->isVisible() || b->width() < b->minimumSizeHint().width() / 2)
                return b->objectName() + QStringLiteral(" not shown");
            // Two coordinate systems are in play: the screen is compared in global coordinates,
            // the window in its own, where its rect() starts at 0, 0.
            if (!screen.contains(global) || !w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())))
                return b->objectName() + QStringLiteral(" beyond the window");
            // isVisible() stays true for a button that lies under another widget or is clipped by
            // its parent; the visible region shrinks in both cases and then differs from the full
            // rectangle.
            if (b->visibleRegion() != QRegion(b->rect()))
                return b->objectName() + QStringLiteral(" cut or covered");
        }
        // An empty string means no fault; otherwise the caller gets the first one found and puts
        // the name of the state before it.
        return QString();
    }

private slots:
    void init() { QVERIFY(setUp()); }
    void cleanup() { tearDown(); }

    // Each row repeats the whole walk with its own init() and cleanup(), so a fault is reported
    // under its language and no window is carried over.
    void everyStateFitsTheScreen_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("thai") << "0";
        QTest::newRow("english") << "1";
        QTest::newRow("lao") << "2";
    }
    void everyStateFitsTheScreen() {
        QFETCH(QString, language);
        // Set before the window is opened, so that the opening size already belongs to this
        // language's texts.
        cglobal::Language = languageFromSetting(language);
        Tinstock *w = open(3);
        QVERIFY(w);
        const QSize opened = w->size();
        auto check = [&](std::initializer_list<QPushButton *> buttons) { return offScreen(w, opened, buttons); };
        QString fault = check({w->SpeedButton1, w->SpeedButton4, w->SpeedButton3, w->SpeedButton2, w->SpeedButton5});
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("as opened: ") + fault));

        // The supplier find page while a receipt is added.
        w->SpeedButton1->click();
        enter(w->Edit2);
        QCOMPARE(w->PageControl1->currentWidget(), w->fine_cust_mobile);
        fault = check({w->Button7, w->Button3});
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("find page: ") + fault));
        w->Button3->click();
        fault = check({w->Button88, w->SpeedButton6});
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("adding: ") + fault));
        w->SpeedButton6->click();

        addReceipt(w);
        w->BitBtn1->click();
        QVERIFY(w->Panel8->isVisible());
        fault = check({w->Button2, w->Button1, w->products->Button11, w->Button12, w->products->Button23});
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("line entry: ") + fault));
        // A line is entered and saved from the panel.
        addLine(w, "P1", "L1", "3", "9");
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 1);
        w->Button12->click();
        fault = check({w->Button14, w->Button13});
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("old prices: ") + fault));
        w->Button13->click();
        w->Button1->click();
        QVERIFY(!w->Panel8->isVisible());

        // Set to 0 before BitBtn3 is clicked, since this walk expects the supervisor panel to come
        // up instead of going straight on.
        cglobal::EditPermission = 0;
        w->BitBtn3->click();
        fault = check({w->supervisor->Button16, w->supervisor->Button17});
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("supervisor: ") + fault));
        w->supervisor->Button17->click();

        w->SpeedButton5->click();
        fault = check({w->searchPage->Button24, w->searchPage->Button25, w->searchPage->Button6});
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("search page: ") + fault));
        w->searchPage->Button6->click();

        w->Image1Click();
        QCOMPARE(w->PageControl1->currentWidget(), w->help_inv);
        fault = check({w->Button4});
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("help page: ") + fault));
        w->Button4->click();
        // The last check returns to the receipt, so a size change left behind by any of the pages
        // would still show here.
        fault = check({w->SpeedButton1, w->BitBtn1, w->BitBtn3, w->BitBtn2});
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("back on the receipt: ") + fault));
    }
};

// Written out in place of QTEST_MAIN because the run goes through a callback. The test object is
// created inside it, so each call starts with a fresh fixture and returns its own qExec() result.
int main(int argc, char **argv) {
    return RunOnShopScreens(argc, argv, [](int argc, char **argv) {
        TstInstockScreen test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    });
}
#include "tst_instock_screen.moc"
