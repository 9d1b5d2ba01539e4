/*
 * Opens the document window against a scratch database and checks that it never grows past the
 * screen and that its buttons can be reached. init builds the database, the current directory and
 * the scripted prompter in that order, and cleanup takes them down after the windows are gone. One
 * test walks the window through seven states in three languages and measures each state with
 * notInSight and windowNotInSight. The other types a line, saves it and reads the totals back from
 * the database. Both helpers return an empty text when all is well and otherwise the reason, which
 * becomes the failure message.
 */
#include "backoffice/cmobile.h"
#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"
#include "core/cglobal.h"
#include "documentwindows.h"
#include "shopscreens.h"
#include "testsupport.h"
#include "ui/windowsupport.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

// The sales-document window on a shop's screen: run once on 1366 x 768 and once on the 1024 x 768 of
// the sale counters.
class TstMobileScreen : public QObject {
    Q_OBJECT

private:
    // Made anew in init for each test row and released in cleanup; cwd points into the folder of
    // tdb, so it must not outlive it.
    std::unique_ptr<TestDb> tdb;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<ScriptedPrompter> prompts;

    // Why w is not wholly in sight: outside the screen, outside its window, or cut by a parent.
    static QString notInSight(const QWidget *w) {
        // isVisible is false as soon as one ancestor is hidden, so a button on a hidden panel or
        // page is reported here.
        if (!w->isVisible())
            return QStringLiteral("%1 hidden").arg(w->objectName());
        const QWidget *window = w->window();
        // A parent clips its children, so the whole rectangle is tested in the coordinates of each
        // ancestor up to the window. A button 30 high at y 90 of a panel 100 high ends at 120 and
        // counts as cut.
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            if (!p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size())))
                return QStringLiteral("%1 cut by %2").arg(w->objectName(), p->objectName());
            if (p == window)
                break;
        }
        // availableGeometry leaves out task bars and the like, so a button beneath one of those
        // counts as off the screen.
        const QRect screen = window->screen()->availableGeometry();
        const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!screen.contains(global))
            return QStringLiteral("%1 off the screen").arg(w->objectName());
        return QString();
    }
    // The window with its title bar fits the screen's free area.
    static QString windowNotInSight(const QWidget *w) {
        // geometry() does not include the window frame, so the size is held against RoomOnScreen
        // as well as the rectangle against the free area.
        const QSize room = RoomOnScreen(w);
        const QRect screen = w->screen()->availableGeometry();
        if (w->width() > room.width() || w->height() > room.height() || !screen.contains(w->geometry()))
            return QStringLiteral("window %1x%2 at %3,%4 on %5x%6")
                .arg(w->width())
                .arg(w->height())
                .arg(w->x())
                .arg(w->y())
                .arg(screen.width())
                .arg(screen.height());
        return QString();
    }

private slots:
    void init() {
        SetDocumentWindowGlobals();
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
        prompts = std::make_unique<ScriptedPrompter>();
        QVERIFY(tdb->exec("update prismsys set prefix1 = 'ABCD', prefix2 = 'ABCD', have_vat = '1', type_vat = '0',"
                          " skin_rent = '0'"));
        QVERIFY(tdb->exec("insert into customer (cust_no, cust_name, cust_group) values ('C01', 'ร้านทอง', 'B')"));
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_unit, cut_stock, type_price, tax_rate,"
                          " pro_sprice, pro_bprice, lot_default) values ('P1', 'soap', 'pc', '0', '0', 7, 10, 4, '')"));
        // The totals start at 0, so the 30 that lineEnteredAndSaved reads later can only come from
        // the line it saves.
        QVERIFY(tdb->exec("insert into invoice (inv_no, cust_no, cust_name, inv_date, inv_time, cust_cre, due_date,"
                          " total, discount, after_discount, tax, sum_total, earn) values ('ABCD1000001', 'C01',"
                          " 'ร้านทอง', '10/01/2026', '09:00:00', '0', '10/01/2026', 0, 0, 0, 0, 0, 0)"));
    }
    void cleanup() {
        // Windows go first, while the database and the prompter still exist; the rest follows in
        // the reverse order of init.
        DeleteTopLevelWindows();
        prompts.reset();
        cwd.reset();
        tdb.reset();
    }

    void everyStateInSight_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("state");
        // Three languages times seven states give 21 rows, named like "adding 1"; label widths
        // differ by language, so a layout may fit in one and not in another.
        for (const char *language : {"0", "1", "2"})
            for (const char *state :
                 {"opened", "adding", "line entry", "old prices", "search page", "party page", "supervisor"})
                QTest::newRow((QByteArray(state) + " " + language).constData()) << language << state;
    }
    // In each state the window keeps to the screen and the buttons that end the state are in sight.
    void everyStateInSight() {
        QFETCH(QString, language);
        QFETCH(QString, state);
        cglobal::Language = languageFromSetting(language);
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        const QSize opened = w->size();
        // These stand for the "opened" state; each branch below replaces them after bringing the
        // window into its own state.
        std::vector<QWidget *> ends = {w->SpeedButton1, w->SpeedButton2, w->BitBtn1};
        if (state == QLatin1String("adding")) {
            w->SpeedButton1->click();
            ends = {w->Button88, w->SpeedButton6};
        } else if (state == QLatin1String("line entry")) {
            w->BitBtn1->click();
            QVERIFY(w->Panel8->isVisible());
            ends = {w->Button1, w->Button2, w->Button12, w->products->MaskEdit1, w->Edit5, w->Edit10, w->Edit6};
        } else if (state == QLatin1String("old prices")) {
            // The line's OK, finish and refresh stay at hand beside the prices.
            w->BitBtn1->click();
            w->Button12->click();
            QVERIFY(w->Panel18->isVisible());
            ends = {w->Button1, w->Button2, w->products->Button11, w->Button14, w->Button13};
        } else if (state == QLatin1String("search page")) {
            w->SpeedButton5->click();
            // findChild looks the buttons up by object name and gives null when none matches,
            // which the QVERIFY in the last loop catches.
            ends = {w->findChild<QPushButton *>("Button6"), w->findChild<QPushButton *>("Button24"),
                    w->findChild<QPushButton *>("Button25")};
        } else if (state == QLatin1String("party page")) {
            w->SpeedButton1->click();
            // Return in an empty Edit2 is what turns PageControl1 to the party page.
            w->Edit2->clear();
            QTest::keyClick(w->Edit2, Qt::Key_Return);
            QCOMPARE(w->PageControl1->currentWidget(), w->fine_cust_mobile);
            ends = {w->Button7, w->Button3};
        } else if (state == QLatin1String("supervisor")) {
            // Set before the click, because the click on BitBtn3 is expected to show Panel17 under
            // this value.
            cglobal::EditPermission = 0;
            w->BitBtn3->click();
            QVERIFY(w->Panel17->isVisible());
            ends = {w->supervisor->Button16, w->supervisor->Button17, w->supervisor->Edit18};
        }
        // Pending layout and resize events must be handled before anything is measured, or the old
        // geometry would be checked.
        QApplication::processEvents();
        QCOMPARE(w->size(), opened);
        const QString window = windowNotInSight(w);
        QVERIFY2(window.isEmpty(), qPrintable(window));
        for (QWidget *b : ends) {
            QVERIFY(b);
            const QString why = notInSight(b);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
    }

    // A line typed and saved through the line entry with the buttons the user sees.
    void lineEnteredAndSaved() {
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        const QSize opened = w->size();
        QVERIFY2(notInSight(w->BitBtn1).isEmpty(), qPrintable(notInSight(w->BitBtn1)));
        // Unlike click(), which works on a hidden button too, this sends mouse events to the
        // widget, hence the check for sight just before.
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        QVERIFY(w->Panel8->isVisible());
        w->products->MaskEdit1->setText("P1");
        QTest::keyClick(w->products->MaskEdit1, Qt::Key_Return);
        w->Edit5->setText("3");
        QApplication::processEvents();
        // A braced list in a range for needs one element type, so both buttons are cast to
        // QWidget.
        for (QWidget *b : {static_cast<QWidget *>(w->Button1), static_cast<QWidget *>(w->Button2)})
            QVERIFY2(notInSight(b).isEmpty(), qPrintable(notInSight(b)));
        QCOMPARE(w->size(), opened);
        QTest::mouseClick(w->Button2, Qt::LeftButton);
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->last()));
        QCOMPARE(tdb->value("select pro_qty from invoice1 where inv_no = 'ABCD1000001'").toDouble(), 3.0);
        // Three pieces at the price of 10 give 30; the tax rate of 7 adds nothing on top under the
        // settings made in init.
        QCOMPARE(tdb->value("select sum_total from invoice where inv_no = 'ABCD1000001'").toDouble(), 30.0);
        QVERIFY(!w->Panel8->isVisible());
        QCOMPARE(w->size(), opened);
        QVERIFY2(windowNotInSight(w).isEmpty(), qPrintable(windowNotInSight(w)));
    }
};

int main(int argc, char **argv) {
    // Each call builds a fresh test object and hands back the result of qExec, which is 0 only
    // when no test failed.
    return RunOnShopScreens(argc, argv, [](int argc, char **argv) {
        TstMobileScreen test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    });
}
#include "tst_mobile_screen.moc"
