#include "app/cRef_Office_Sql.h"
#include "app/cRef_Print.h"
#include "app/cRef_Sys_Sql.h"
#include "app/cpassword_advance.h"
#include "appfixtures.h"
#include "backoffice/cinstock.h"
#include "core/cglobal.h"
#include "pos/cRef_declare.h"
#include "pos/cpos_quick.h"
#include "pos/cpos_sql.h"
#include "pos/csearch.h"
#include "pos/cshow_product.h"
#include "pos/cv_keyboard.h"
#include "registers/cRef_How.h"
#include "registers/cRef_Supply_Sql.h"
#include "registers/cexport_product.h"
#include "reports/C_sTax.h"
#include "reports/cBest_Buy.h"
#include "reports/cPoint.h"
#include "reports/cProfit.h"
#include "reports/cexpire_product.h"
#include "reports/crStock_Card_All.h"
#include "reports/crbuy_sale_lod_sn.h"
#include "reports/crbuy_sale_name.h"
#include "reports/crep_profit.h"
#include "reports/crepcust.h"
#include "shopscreens.h"
#include "ui/windowsupport.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <functional>

// Every window opens wholly on the part of the screen the desktop leaves free, its title bar included,
// at its design position where that fits. The screen here has a panel of 40 pixels along its top, so
// the design positions near the top edge do not fit and the windows must come down below the panel.
// The design point of a window placed in the middle of the screen.
const QPoint kCentred(-1, -1);

class TestWindowPlacement : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RunFolder> db_;
    std::unique_ptr<ScriptedPrompter> prompts_;

private slots:
    void init() {
        cglobal::ResetGlobals();
        cglobal::SetStartValues();
        cglobal::Language = ScreenLanguage::Thai;
        db_ = std::make_unique<RunFolder>();
        QVERIFY(db_->ok());
        prompts_ = std::make_unique<ScriptedPrompter>();
    }
    void cleanup() {
        prompts_.reset();
        db_.reset();
    }

    void rule_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("design");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("fits at its design place")
            << QRect(0, 0, 1366, 768) << QPoint(2, 1) << QSize(800, 600) << QPoint(2, 1);
        QTest::newRow("panel along the top")
            << QRect(0, 27, 1366, 741) << QPoint(2, 1) << QSize(800, 600) << QPoint(2, 27);
        QTest::newRow("panel along the left")
            << QRect(48, 0, 1318, 768) << QPoint(15, 5) << QSize(900, 640) << QPoint(48, 5);
        QTest::newRow("would pass the bottom")
            << QRect(0, 0, 1366, 728) << QPoint(70, 200) << QSize(700, 700) << QPoint(70, 28);
        QTest::newRow("would pass the right edge")
            << QRect(0, 0, 1024, 768) << QPoint(474, 100) << QSize(600, 340) << QPoint(424, 100);
        QTest::newRow("taller than the room: title bar kept on the screen")
            << QRect(0, 30, 1366, 738) << QPoint(1, 1) << QSize(1000, 800) << QPoint(1, 30);
        QTest::newRow("wider than the room")
            << QRect(0, 0, 1024, 768) << QPoint(10, 5) << QSize(1100, 600) << QPoint(0, 5);
    }
    void rule() {
        QFETCH(QRect, available);
        QFETCH(QPoint, design);
        QFETCH(QSize, frame);
        QFETCH(QPoint, placed);
        QCOMPARE(FramePlacement(available, design, frame), placed);
    }

    void windows_data() {
        QTest::addColumn<std::function<QWidget *()>>("make");
        QTest::addColumn<QPoint>("design");
        auto row = [](const char *name, std::function<QWidget *()> make, QPoint design) {
            QTest::newRow(name) << make << design;
        };
        row("company settings", [] { return new TRef_Office_Sql; }, {70, 2});
        row("system settings", [] { return new TRef_Sys_Sql; }, {2, 1});
        row("print settings", [] { return new TRef_Print; }, {2, 1});
        row("users", [] { return new Tpassword_advance; }, {1, 1});
        row("expiring lots", [] { return new Texpire_product; }, {15, 5});
        row("purchases against sales", [] { return new Tprofit; }, {10, 5});
        row("gross profit", [] { return new Trep_profit; }, {10, 5});
        row("stock card", [] { return new TrStock_Card_All; }, {2, 2});
        row("re-order point", [] { return new TPoint; }, {5, 5});
        row("best selling", [] { return new TBest_Buy; }, {2, 15});
        row("monthly vat", [] { return new TsTax; }, {10, 5});
        row("lines by lot", [] { return new Trbuy_sale_lod_sn; }, {1, 1});
        row("sales by salesperson", [] { return new Trbuy_sale_name; }, {2, 5});
        row("customer listing", [] { return new Trepcust; }, {15, 5});
        row("goods receipt", [] { return new Tinstock; }, {2, 1});
        row("label texts", [] { return new TRef_How; }, {100, 50});
        row("product export", [] { return new Texport_product; }, {15, 5});
        row("quick-button setup", [] { return new TRef_declare; }, {50, 2});
        row("product lookup", [] { return new Tshow_product; }, {50, 25});
        row("product search", [] { return new Tsearch; }, {10, 10});
        row(
            "supplier picker", [] { return new TRef_Supply_Sql; }, kCentred);
        row("quick sale", [] { return new Tpos_quick; }, {1, 3});
        row("detailed sale", [] { return new Tpos_sql; }, {1, 3});
        auto keypad = [](const char *target) {
            return [target] {
                cglobal::KeypadTarget = QString::fromLatin1(target);
                return static_cast<QWidget *>(new Tv_keyboard);
            };
        };
        row("keypad for the customer", keypad("lo_cust"), {160, 80});
        row("keypad for the percentage on all lines", keypad("lo_discount_percent_all"), {474, 100});
    }
    void windows() {
        QFETCH(std::function<QWidget *()>, make);
        QFETCH(QPoint, design);
        std::unique_ptr<QWidget> w(make());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get(), 60000));
        const QRect available = w->screen()->availableGeometry();
        // A window manager tells the frame it put around the window a moment after showing it, and the
        // window is placed again by it: a centred window then stands in the middle to the pixel (the odd
        // pixel of an odd difference aside). Until then it stands where a guessed frame put it.
        auto centredByRealFrame = [&] {
            const QRect frame = WindowFrame(w.get());
            return qAbs(frame.center().x() - available.center().x()) <= 1 &&
                   qAbs(frame.center().y() - available.center().y()) <= 1;
        };
        if (UnderWindowManager()) {
            // Conditions waited for, with room for a machine busy with other work: they end as soon as they hold.
            QTRY_VERIFY_WITH_TIMEOUT(WindowFrame(w.get()).top() < w->geometry().top(), 60000);
            QTRY_VERIFY2_WITH_TIMEOUT(available.contains(WindowFrame(w.get())) &&
                                          (design == kCentred
                                               ? centredByRealFrame()
                                               : WindowFrame(w.get()).topLeft() ==
                                                     FramePlacement(available, design, WindowFrame(w.get()).size())),
                                      qPrintable(QStringLiteral("frame %1,%2 %3x%4, inner %5,%6 %7x%8 on %9x%10")
                                                     .arg(WindowFrame(w.get()).x())
                                                     .arg(WindowFrame(w.get()).y())
                                                     .arg(WindowFrame(w.get()).width())
                                                     .arg(WindowFrame(w.get()).height())
                                                     .arg(w->geometry().x())
                                                     .arg(w->geometry().y())
                                                     .arg(w->width())
                                                     .arg(w->height())
                                                     .arg(available.width())
                                                     .arg(available.height())),
                                      60000);
        }
        const QRect frame = WindowFrame(w.get());
        const QString where = QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(available.width())
                                  .arg(available.height());
        QVERIFY2(available.contains(frame), qPrintable(where));
        if (design == kCentred) {
            // Placed before the real frame was known: off the middle by no more than a title bar's guess.
            QVERIFY2(qAbs(frame.center().x() - available.center().x()) <= 24 &&
                         qAbs(frame.center().y() - available.center().y()) <= 24,
                     qPrintable(where));
            return;
        }
        // The frame holds the title bar: it starts at the design point, moved the least that keeps it on the
        // free area, not above it.
        QCOMPARE(frame.topLeft(), FramePlacement(available, design, frame.size()));
        if (available.contains(QRect(design, frame.size())))
            QCOMPARE(frame.topLeft(), design);
    }
};

// A screen of 1366 x 768 whose top 40 pixels a desktop panel takes; under a window manager, the screens
// under_window_manager.sh starts, whose frames and title bars are real.
int main(int argc, char **argv) {
    return RunOnScreen(argc, argv, QRect(0, 40, 1366, 728), [](int argc, char **argv) {
        TestWindowPlacement test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    });
}
#include "tst_window_placement.moc"
