/*
 * Drives windows of the till and the settings into given states and fails when ClippedCaptions
 * returns any caption. The data-driven tests set cglobal::Language first and build the window
 * afterwards, so the language is in place before a caption is chosen. init() gives each data row a
 * fresh fixture and cleanup() takes it down. main() hands the whole set to RunOnShopScreens, so
 * the tests themselves name no screen size.
 */
#include "app/cRef_Office_Sql.h"
#include "app/cRef_Print.h"
#include "app/cRef_Sys_Sql.h"
#include "appfixtures.h"
#include "captionfit.h"
#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "pos/cpos_sql.h"
#include "pos/cv_keyboard.h"
#include "posfixtures.h"
#include "shopscreens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

// On the screens the shops use (1024 x 768 the smallest for a till) no caption of the till's windows
// paints cut: each text is measured against the room its widget paints it in.
class TstSaleScreenText : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    // Only detailedSaleWindow() fills this. In the other tests it stays null, and cleanup() then
    // deletes nothing.
    QPointer<Tpos_sql> sql;

private slots:
    void init() {
        QVERIFY(startPosFixture());
        // systemSettingsPrefixes() expects to read prefix1 back as INVN, so changing it here
        // changes that test too.
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set prefix1 = 'INVN', prefix2 = 'INVV', prefix3 = 'ORDN', "
                                         "prefix4 = 'ORDV', prefix5 = 'TMPW', prefix7 = 'QUOM', pos_pass = '0', "
                                         "type_vat = '0', have_vat = '0', view1 = '2', touch = '0'")));
        // The code is the one detailedSaleWindow() types into Edit4; without this product the bill
        // would get no line.
        addProduct(QStringLiteral("8851234567890"), QStringLiteral("นมสดรสจืด 1 ลิตร"), 52.5);
        writeFile(QStringLiteral("APP_CASH.txt"), "9");
    }
    void cleanup() {
        // The window goes before the fixture it was built on is stopped.
        delete sql.data();
        stopPosFixture();
    }

    void detailedSaleWindow_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("state");
        // Three languages by five states give fifteen rows, named like "1, cash".
        for (const char *language : {"0", "1", "2"})
            for (const char *state : {"waiting", "bill", "product search", "customer search", "cash"})
                QTest::addRow("%s, %s", language, state) << QString::fromLatin1(language) << QString::fromLatin1(state);
    }
    void detailedSaleWindow() {
        QFETCH(QString, language);
        QFETCH(QString, state);
        cglobal::Language = languageFromSetting(language);
        sql = new Tpos_sql();
        activate(*sql);
        // Every state but "waiting" needs an open bill: 0 and Return in Edit1, then the barcode in
        // Edit4.
        if (state != QLatin1String("waiting")) {
            sql->Edit1->setText(QStringLiteral("0"));
            QTest::keyClick(sql->Edit1, Qt::Key_Return);
            type(sql->Edit4, QStringLiteral("8851234567890"));
        }
        if (state == QLatin1String("product search"))
            sql->ShowProductSearchPage();
        else if (state == QLatin1String("customer search"))
            sql->ShowCustomerSearchPage();
        else if (state == QLatin1String("cash")) {
            // The click asks whether to end the sale, so the answer must be ready before it.
            prompts->answers = {true};
            sql->Button10->click();
            // If the sale did not reach the cash page, the check below would measure another page
            // and could pass for the wrong reason.
            QCOMPARE(sql->PageControl1->currentWidget(), sql->cash);
        }
        const QStringList cut = ClippedCaptions(sql);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(" | "))));
    }

    // A 13-digit barcode typed on the keypad shows whole.
    void keypadShowsTheWholeCode() {
        cglobal::KeypadTarget = QStringLiteral("lo_product");
        Tv_keyboard keypad;
        keypad.show();
        const QString code = QStringLiteral("8851234567890");
        // ImageClick takes 1 to 9 for those digits and 10 for zero, so the code ends with the
        // calls 8, 9, 10.
        for (const QChar digit : code)
            keypad.ImageClick(digit == QLatin1Char('0') ? 10 : digit.digitValue());
        QCOMPARE(keypad.Label1->text(), code);
        const QStringList cut = ClippedCaptions(&keypad);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(" | "))));
    }

    void otherWindows_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("window");
        for (const char *language : {"0", "1", "2"})
            for (const char *window : {"quick", "company", "print"})
                QTest::addRow("%s, %s", language, window)
                    << QString::fromLatin1(language) << QString::fromLatin1(window);
    }
    void otherWindows() {
        QFETCH(QString, language);
        QFETCH(QString, window);
        cglobal::Language = languageFromSetting(language);
        // The owner frees the window even when a failed check returns early.
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("quick"))
            w.reset(new Tpos_quick);
        else if (window == QLatin1String("company"))
            w.reset(new TRef_Office_Sql);
        else
            w.reset(new TRef_Print);
        activate(*w);
        const QStringList cut = ClippedCaptions(w.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(" | "))));
    }

    void systemSettingsPrefixes_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("thai") << "0";
        QTest::newRow("english") << "1";
        QTest::newRow("lao") << "2";
    }
    void systemSettingsPrefixes() {
        QFETCH(QString, language);
        cglobal::Language = languageFromSetting(language);
        TRef_Sys_Sql w;
        w.show();
        // Fit depends on the sizes the layout gives, so the window has to be on screen before it
        // is measured.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // An empty field could never be cut, so the prefix must be loaded for the measurement to
        // mean anything.
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("Edit2"))->text(), QStringLiteral("INVN"));
        const QStringList cut = ClippedCaptions(&w);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(" | "))));
    }
};

// The lambda captures nothing and builds its own test object, so each call starts without state
// from another run.
int main(int argc, char **argv) {
    return RunOnShopScreens(argc, argv, [](int c, char **v) {
        TstSaleScreenText test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, c, v);
    });
}
#include "tst_sale_screen_text.moc"
