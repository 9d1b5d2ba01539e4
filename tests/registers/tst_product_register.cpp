/*
 * Drives the product register window against a database made anew for each test. Rows go in
 * through the SQL helpers, the window is worked by clicks, keys or setText, and the outcome is
 * read from its boxes, from the messages the prompter logged and from the tables. The language,
 * the rows to be shown and the prompter must be in place before the window is opened. Tests about
 * focus also need the window active, and tests about scrolling first make sure that the page
 * really was scrolled.
 */
#include "core/cglobal.h"
#include "core/money.h"
#include "registers/cRef_Part_Sql.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// Needed for the language column of editByKeysFocusesTheCode_data; the macro has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(ScreenLanguage)

namespace {

// A product row with the five prices, as the register and the goods receipts leave it.
void addProduct(TestDb &t, const QString &code, const QString &name, double p1, const QString &lot = QString(),
                const QString &cutStock = "0", double proTotal = 0) {
    // Levels 2 to 5 step down by one from p1, so 20 is stored as 20, 19, 18, 17, 16 and a mix-up
    // between levels shows. The cost is 4, the tax rate 7. A null lot is turned into an empty
    // string, as a null QString could be bound as SQL NULL. The 'old' in pro_function differs from
    // the empty text addAndFindAgain expects on a product saved by the window.
    t.exec("insert into product (pro_no, pro_name, pro_unit, pro_group, tax_rate, cut_stock, type_price, pro_bprice,"
           " pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_total, pro_rorder, lot_default, pro_function, how_no)"
           " values (?, ?, 'ea', 'G1', 7, ?, '0', 4, ?, ?, ?, ?, ?, ?, 1, ?, 'old', '')",
           {code, name, cutStock, p1, p1 - 1, p1 - 2, p1 - 3, p1 - 4, proTotal, lot.isNull() ? QString("") : lot});
}

// Goods received into a lot; an empty lot is a receipt without one. A call that leaves out p1
// stores 0, -1, -2, -3 and -4 as the levels, so such a line serves for quantity and unit price
// only.
void receipt(TestDb &t, const QString &code, const QString &lot, double qty, double unitPrice, double p1 = 0) {
    t.exec("insert into order1 (inv_no, pro_no, attrib, pro_qty, unit_price, stk_post, pro_sprice, pro_sp2, pro_sp3,"
           " pro_sp4, pro_sp5) values ('R1', ?, ?, ?, ?, 2, ?, ?, ?, ?, ?)",
           {code, lot, qty, unitPrice, p1, p1 - 1, p1 - 2, p1 - 3, p1 - 4});
}

// Quantity sold out of one lot, which the balances in lotsPricesAndBalances take off again.
void sale(TestDb &t, const QString &code, const QString &lot, double qty) {
    t.exec("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('S1', ?, ?, ?, 1)",
           {code, lot, qty});
}

// Lets a data row name its box as text. An unknown name gives null, which saveRefused uses without
// a check, so the names in its rows must match the object names exactly.
QLineEdit *edit(QWidget *w, const char *name) {
    return w->findChild<QLineEdit *>(name);
}

// Whether the whole of w shows in the part of the scroll area on show.
bool shownIn(const QScrollArea *scroll, const QWidget *w) {
    // Mapping to the viewport takes the scroll position into account, and contains() wants the
    // whole rectangle inside, so a box cut off at one edge counts as not shown. The widget must
    // lie inside the scroll area for mapTo to work.
    const QRect at(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
    return scroll->viewport()->rect().contains(at);
}

// The messages are compared as whole strings, so the line break and the trailing blanks count.
// This one goes with flag 1, StockOff with flag 0, and DataError with anything that is neither.
const QString StockOn = QStringLiteral("เลือกตัดสต๊อก ไม่สามารถใส่จำนวน และราคาในหน้านี้ได้ \n"
                                       "ต้องไปกำหนดที่ เมนู -> หลังร้าน -> รับสินค้าเข้า Stock ");
const QString StockOff = QStringLiteral("เลือกไม่ตัดสต๊อก สามารถใส่จำนวน และราคาได้ที่หน้านี้เลย");
const QString DataError = QStringLiteral("ข้อมูลผิดพลาด <Data Error>");

// The sale prices in the order of levels 1 to 5. The gap in the numbering is DBEdit11, which holds
// the purchase price.
QStringList prices(TRef_Part_Sql *w) {
    return {w->DBEdit4->text(), w->DBEdit9->text(), w->DBEdit10->text(), w->DBEdit12->text(), w->DBEdit13->text()};
}

} // namespace

// Qt Test calls init and cleanup around each test function, and around each row of those with a
// _data slot, so no row sees the database, messages or window of another.
class TestProductRegister : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> t;
    // Takes the place of the message boxes: replies are put into answers before the click that
    // asks, and what was shown piles up in the log until it is cleared.
    std::unique_ptr<ScriptedPrompter> p;
    // Created with a bare new and no parent. The QPointer turns null if the window is deleted, so
    // cleanup never closes one that is gone.
    QPointer<TRef_Part_Sql> w;

    // The first product is on show once this returns, so rows it should find, receipts and sales
    // included, have to be inserted earlier.
    void open() {
        w = new TRef_Part_Sql;
        w->show();
    }
    // Opened as a clerk finds it: shown, in front, with the focus the window gives itself.
    void openActive() {
        open();
        w->activateWindow();
        // QApplication::focusWidget() is of use only while the window is active. A failure here
        // leaves this helper but not the calling test, which runs on.
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    // Gives null when the bar cannot move, that is when the whole page fits, so that the caller
    // can fail instead of passing a scroll check that proves nothing.
    QScrollArea *scrolledToItsEnd() {
        auto *scroll = w->findChild<QScrollArea *>("ScrollBox1");
        QScrollBar *bar = scroll->verticalScrollBar();
        bar->setValue(bar->maximum());
        return bar->value() > 0 ? scroll : nullptr;
    }
    // Edit by its key: the captions of the toolbar are English on the English and the Lao screen.
    void editByKeys() {
        // Qt::Key has no constant for a Thai letter, so the key is made from the character's code
        // point and the letter is sent along as the event's text.
        if (cglobal::Language == ScreenLanguage::Thai)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(QChar(u'ก').unicode()), QString(QChar(u'ก')), Qt::AltModifier);
        else
            QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
        // Keeps events running until the mode has changed, so callers can rely on edit mode when
        // they go on.
        QTRY_COMPARE(w->RegisterEditMode(), QString("edit"));
    }
    // Looks up the focused widget anew for each key, since every Enter may have moved the focus to
    // the next box.
    void pressEnters(int count) {
        for (int i = 0; i < count; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

private slots:
    void init() {
        // A global that some tests change, so it is put back each time; the messages expected in
        // this class are the Thai ones.
        cglobal::Language = ScreenLanguage::Thai;
        t = std::make_unique<TestDb>();
        QVERIFY(t->ok());
        p = std::make_unique<ScriptedPrompter>();
    }
    // The window is closed first, while the prompter and the database it works with still exist.
    void cleanup() {
        if (w)
            w->close();
        p.reset();
        t.reset();
    }

    // The barcode sheet opens at its start, however far the record page was scrolled to reach its button.
    void barcodePageOpensAtItsStart() {
        addProduct(*t, "A001", "Soap", 20);
        open();
        // Scroll positions mean something only after the window has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *scroll = w->findChild<QScrollArea *>("ScrollBox1");
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(w->Button1);
        // Guards the test itself: on a page that never scrolled, the bar would be at its minimum
        // anyway and the checks below would pass for nothing.
        QVERIFY2(scroll->verticalScrollBar()->value() > 0, "the record page was not scrolled to its button");
        w->Button1->setFocus();
        QTest::keyClick(w->Button1, Qt::Key_Space);
        QCOMPARE(w->tabsheet1->currentWidget(), w->barcode);
        QCOMPARE(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->minimum());
        QCOMPARE(scroll->horizontalScrollBar()->value(), scroll->horizontalScrollBar()->minimum());
        // The sheet's first row and its buttons are in the part on show.
        const QRect seen = scroll->viewport()->rect();
        for (QWidget *part : std::initializer_list<QWidget *>{w->ChkAllRow[0], w->Button15, w->Button14}) {
            // The full rectangle is compared, so a button showing only its upper half would fail.
            const QRect at(part->mapTo(scroll->viewport(), QPoint(0, 0)), part->size());
            QVERIFY2(seen.contains(at), qPrintable(part->objectName()));
        }
    }

    // The record counter and the code's length hint are both readable.
    void counterBesideNoOtherCaption() {
        addProduct(*t, "A001", "Soap", 20);
        open();
        auto *hint = w->findChild<QLabel *>("Label2");
        QVERIFY(hint);
        // With a single product in the table the counter has to read 1/1.
        QVERIFY(w->Label62->text().contains("1/1"));
        QVERIFY(!w->Label62->geometry().intersects(hint->geometry()));
    }

    // A product is added with five prices (its code holding a quote) and found again by the search.
    void addAndFindAgain() {
        addProduct(*t, "A001", "Soap", 20);
        // The quantities that go with the five price levels. A new product takes them over, which
        // is why scale3 is read back as 12 from the product row below.
        t->exec("update scale set scale1 = 1, scale2 = 6, scale3 = 12, scale4 = 24, scale5 = 48");
        open();
        w->SpeedButton1->click();
        QCOMPARE(w->RegisterEditMode(), QString("add"));
        // DBEdit1 is the tax rate, which a new product starts with at 7.
        QCOMPARE(w->DBEdit1->text(), QString("7"));
        // A quote would end an SQL string literal if the code were pasted into a statement, so
        // saving, searching and reading it back all have to cope with it.
        QTest::keyClicks(w->DBEdit6, "B'52");
        QTest::keyClicks(w->DBEdit7, "Rice 5kg");
        w->DBEdit4->setFocus();
        w->DBEdit4->setText("150");
        QTest::keyClick(w->DBEdit4, Qt::Key_Return); // the first price fills the four others
        QCOMPARE(prices(w), QStringList({"150", "150", "150", "150", "150"}));
        // Changed after the first price has filled all levels: the save has to keep 140.5 and 130
        // and not fill the levels from 150 once more.
        w->DBEdit12->setText("140.5");
        w->DBEdit13->setText("130");
        w->Button8->click();
        QCOMPARE(p->texts(), QStringList());
        QCOMPARE(w->RegisterEditMode(), QString("normal"));
        QCOMPARE(t->value("select pro_sp4 from product where pro_no = ?", {"B'52"}).toDouble(), 140.5);
        QCOMPARE(t->value("select pro_sp5 from product where pro_no = ?", {"B'52"}).toDouble(), 130.0);
        QCOMPARE(t->value("select scale3 from product where pro_no = ?", {"B'52"}).toDouble(), 12.0);
        // In SQL a NULL does not equal '', so a count of 1 also shows that the column was saved as
        // empty text and not left NULL.
        QCOMPARE(t->value("select count(*) from product where pro_function = '' and pro_no = ?", {"B'52"}).toInt(), 1);

        w->SpeedButton5->click();
        QCOMPARE(w->tabsheet1->currentWidget(), w->Tab_find);
        // With this choice the search goes by name: "Ri" matches neither code, yet Enter completes
        // it to the full name, and Button12 then loads that product into the record boxes.
        w->findChild<QRadioButton *>("RadioGroup1_1")->click();
        QTest::keyClicks(w->Edit5, "Ri");
        QTest::keyClick(w->Edit5, Qt::Key_Return);
        QCOMPARE(w->Edit5->text(), QString("Rice 5kg"));
        w->Button12->click();
        QCOMPARE(w->DBEdit6->text(), QString("B'52"));
        // Prices loaded from the product row carry two decimals, while the ones typed above stood
        // as they were entered.
        QCOMPARE(prices(w), QStringList({"150.00", "150.00", "150.00", "140.50", "130.00"}));
    }

    // However the clerk leaves the first sale price of a new product (Enter, Tab, Shift+Tab or a click
    // elsewhere), a price typed there goes into levels 2 to 5, so the product is saved with no level at
    // 0 to be sold at; a copied product passed over keeps the levels it has and fills those at 0.
    void firstPriceFillsUnsetLevels_data() {
        QTest::addColumn<bool>("copy");     // Add copy of the shown product instead of Add
        QTest::addColumn<QString>("typed"); // typed into the first price box; empty: passed over
        QTest::addColumn<int>("key");       // the key that leaves the box; 0: a click on the name box
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("saved");
        // Saved prices are compared as Money writes them, so a whole amount reads 10 and not
        // 10.00.
        const QStringList tens(5, QStringLiteral("10"));
        QTest::newRow("Enter") << false << "10" << int(Qt::Key_Return) << 0 << tens;
        QTest::newRow("Tab") << false << "10" << int(Qt::Key_Tab) << 0 << tens;
        QTest::newRow("Shift+Tab") << false << "10" << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << tens;
        QTest::newRow("a click elsewhere") << false << "10" << 0 << 0 << tens;
        // The copied product holds 20, 0, 18, 0, 16. Levels 2 and 4 are at 0 and take the 20 of
        // level 1, while 18 and 16 stay, which gives 20, 20, 18, 20, 16.
        QTest::newRow("copy passed over with Tab: set levels stay")
            << true << "" << int(Qt::Key_Tab) << 0 << QStringList{"20", "20", "18", "20", "16"};
        QTest::newRow("copy passed over with Enter: set levels stay")
            << true << "" << int(Qt::Key_Return) << 0 << QStringList{"20", "20", "18", "20", "16"};
        // A newly typed price goes over the set levels as well: 18 and 16 become 25 along with the
        // two that were at 0.
        QTest::newRow("copy changed with Tab: every level")
            << true << "25" << int(Qt::Key_Tab) << 0 << QStringList(5, QStringLiteral("25"));
    }
    void firstPriceFillsUnsetLevels() {
        QFETCH(bool, copy);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Inserted directly because addProduct steps evenly down from the first price and could
        // not leave levels 2 and 4 at 0 between set ones.
        QVERIFY(t->exec("insert into product (pro_no, pro_name, pro_unit, pro_group, tax_rate, cut_stock, type_price,"
                        " pro_bprice, pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_total, pro_rorder,"
                        " lot_default, how_no) values ('A001', 'Soap', 'ea', 'G1', 7, '0', '0', 4, 20, 0, 18, 0, 16,"
                        " 0, 1, '', '')"));
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        (copy ? w->SpeedButton7 : w->SpeedButton1)->click();
        QCOMPARE(QApplication::focusWidget(), w->DBEdit6);
        // Fifteen characters, the longest code the register takes; overLongScannedCodeRefusedWhole
        // tries sixteen.
        const QString code = QStringLiteral("885123456789012");
        // A copy brings the old code into the box, so everything is selected first and the typed
        // code replaces it.
        QTest::keyClick(w->DBEdit6, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->DBEdit6, code);
        QTest::keyClick(w->DBEdit6, Qt::Key_Return);
        if (!copy)
            typeText(QApplication::focusWidget(), QStringLiteral("ไข่ไก่"));
        // Enter walks along the boxes to the first price. The cap of 12 keeps a broken chain from
        // looping for ever, and the comparison after the loop then reports where the focus got
        // stuck.
        for (int i = 0; i < 12 && QApplication::focusWidget() != w->DBEdit4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->DBEdit4);
        if (!typed.isEmpty()) {
            QTest::keyClick(w->DBEdit4, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->DBEdit4, typed);
        }
        if (key)
            QTest::keyClick(w->DBEdit4, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            QTest::mouseClick(w->DBEdit7, Qt::LeftButton);
        // The fill is tied to leaving the box, so the focus must really have moved before the
        // save.
        QVERIFY(QApplication::focusWidget() != w->DBEdit4);
        w->Button8->click();
        QCOMPARE(p->texts(), QStringList());
        QStringList saved;
        // A column name cannot be bound as a parameter, so it is put into the statement by arg(),
        // while the code, which is data, stays bound.
        for (const char *column : {"pro_sprice", "pro_sp2", "pro_sp3", "pro_sp4", "pro_sp5"})
            saved << Money::fromVariant(
                         t->value(QStringLiteral("select %1 from product where pro_no = ?").arg(QLatin1String(column)),
                                  {code}))
                         .toString();
        QTEST(saved, "saved");
    }

    // Each row fills in a new product with one fault. Code and tax are set in every row; box and
    // value name one further box and its text, or stay empty where the fault lies in the code or
    // the tax.
    void saveRefused_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // The rate is judged as text, not as a number: "7.0" here and " 7" in the next row are
        // refused although both amount to 7.
        QTest::newRow("tax 7.0") << "N1"
                                 << "7.0"
                                 << ""
                                 << ""
                                 << "อัตราภาษีผิด...";
        QTest::newRow("tax blank 7") << "N1"
                                     << " 7"
                                     << ""
                                     << ""
                                     << "อัตราภาษีผิด...";
        QTest::newRow("tax empty") << "N1"
                                   << ""
                                   << ""
                                   << ""
                                   << "อัตราภาษีผิด...";
        QTest::newRow("duplicate") << "A001"
                                   << "7"
                                   << ""
                                   << ""
                                   << "รหัสข้อมูลซ้ำ ...";
        // Two blanks count as no code at all.
        QTest::newRow("empty code") << "  "
                                    << "7"
                                    << ""
                                    << ""
                                    << "ข้อมูลไม่ครบ ....";
        QTest::newRow("price text") << "N1"
                                    << "7"
                                    << "DBEdit9"
                                    << "12a"
                                    << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("re-order text") << "N1"
                                       << "7"
                                       << "DBEdit3"
                                       << "x"
                                       << "ตัวเลข...ไม่ถูกต้อง ";
        // The comma is taken neither as a decimal sign nor as a thousands separator.
        QTest::newRow("mixed price") << "N1"
                                     << "7"
                                     << "Edit22"
                                     << "1,5"
                                     << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("negative sale price") << "N1"
                                             << "7"
                                             << "DBEdit4"
                                             << "-5"
                                             << "ตัวเลข...ไม่ถูกต้อง ";
        // One hundredth below zero is already too low; zero itself is accepted, as
        // negativePriceNeverStored shows.
        QTest::newRow("negative level 5 price") << "N1"
                                                << "7"
                                                << "DBEdit13"
                                                << "-0.01"
                                                << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("negative purchase price") << "N1"
                                                 << "7"
                                                 << "DBEdit11"
                                                 << "-12"
                                                 << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("negative mixed price") << "N1"
                                              << "7"
                                              << "Edit23"
                                              << "-1"
                                              << "ตัวเลข...ไม่ถูกต้อง ";
    }
    void saveRefused() {
        QFETCH(QString, code);
        QFETCH(QString, tax);
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // The one existing product is what the duplicate row collides with, and it makes the
        // expected count 1 when nothing is added.
        addProduct(*t, "A001", "Soap", 20);
        open();
        w->SpeedButton1->click();
        // setText sends no key events and is not held back by an input validator, so what is tried
        // here is the check made by the save itself.
        w->DBEdit6->setText(code);
        w->DBEdit1->setText(tax);
        if (!box.isEmpty())
            edit(w, box.toLatin1())->setText(value);
        w->Button8->click();
        // Exactly one message, and the window stays in add mode, so the clerk can mend the entry
        // and save again.
        QCOMPARE(p->texts(), QStringList({message}));
        QCOMPARE(w->RegisterEditMode(), QString("add"));
        QCOMPARE(t->value("select count(*) from product").toInt(), 1);
        if (!box.isEmpty()) {
            QCOMPARE(edit(w, box.toLatin1())->text(), value);
            // Asks the window for its own focus widget, because open() does not wait for the
            // window to become active and QApplication might report none.
            QCOMPARE(w->focusWidget(), edit(w, box.toLatin1()));
        }
    }

    // The arrows step through the mixed-sale groups, each group's steps shown as it comes, and the list
    // keeps the focus; Enter goes on to the group's first price.
    void arrowsStepThroughTheMixedGroups() {
        addProduct(*t, "A001", "Soap", 20);
        // Emptied first, so that the list holds just the three groups inserted next and index 0 is
        // M01.
        QVERIFY(t->exec("delete from scale_mix"));
        // The last price has eleven digits, to show that the box writes a large amount out in full
        // and does not round it or turn it into powers of ten.
        QVERIFY(t->exec("insert into scale_mix (pro_mix, pro_qty1, pro_price1) values "
                        "('M01', 2, 10), ('M02', 3, 20), ('M03', 4, 999999999.25)"));
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->SpeedButton3, Qt::Key_Space);
        w->tabsheet1->setCurrentWidget(w->tab_mix);
        w->ComboBox2->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w->ComboBox2);
        // From M01 two steps down reach M02 and M03, and one step up comes back to M02, whose
        // price of 20 must then replace that of M03.
        w->ComboBox2->setCurrentIndex(0);
        for (const char *group : {"M02", "M03"}) {
            QTest::keyClick(w->ComboBox2, Qt::Key_Down);
            QCOMPARE(w->ComboBox2->currentText(), QString::fromLatin1(group));
            QCOMPARE(QApplication::focusWidget(), w->ComboBox2);
        }
        QCOMPARE(w->Edit21->text(), QStringLiteral("999999999.25"));
        QTest::keyClick(w->ComboBox2, Qt::Key_Up);
        QCOMPARE(w->ComboBox2->currentText(), QStringLiteral("M02"));
        QCOMPARE(w->Edit21->text(), QStringLiteral("20"));
        QCOMPARE(QApplication::focusWidget(), w->ComboBox2);
        QTest::keyClick(w->ComboBox2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Edit21);
    }

    // An edit that would make a price negative writes nothing; the register's engine refuses it for
    // any caller, not only for the window's boxes.
    void negativePriceNeverStored() {
        addProduct(*t, "A001", "Soap", 20);
        open();
        w->SpeedButton3->click();
        w->DBEdit4->setText("-5");
        w->Button8->click();
        QCOMPARE(p->texts(), QStringList({"ตัวเลข...ไม่ถูกต้อง "}));
        QCOMPARE(w->RegisterEditMode(), QString("edit"));
        QCOMPARE(t->value("select pro_sprice from product where pro_no = 'A001'").toDouble(), 20.0);

        // The same register without a window: a controller on the same table definition and
        // database, so no check in a box can have stepped in before the save.
        RegisterController c(ProductRegister(), t->db());
        QVERIFY(c.reload());
        c.startEdit();
        // Every field gets an acceptable value, 3 for numbers and the present text for the others,
        // so the -5 put in afterwards is the only reason to refuse.
        QHash<QString, QString> values;
        for (const RegisterField &f : ProductRegister().fields)
            values.insert(f.column, f.number ? QStringLiteral("3") : c.text(f.column));
        values.insert("pro_sp3", "-5");
        QCOMPARE(c.save(values), RegisterController::SaveResult::NotANumber);
        // Still 20 - 2 = 18 from addProduct, and not 3 or -5: the refused save wrote none of its
        // values.
        QCOMPARE(t->value("select pro_sp3 from product where pro_no = 'A001'").toDouble(), 18.0);
        // Zero is the lowest price accepted. The refusal left the edit open, so the same
        // controller saves without another startEdit().
        values.insert("pro_sp3", "0");
        QCOMPARE(c.save(values), RegisterController::SaveResult::Saved);
        QCOMPARE(t->value("select pro_sp3 from product where pro_no = 'A001'").toDouble(), 0.0);
    }

    // A scanned code longer than the column arrives whole and is refused as too long; it is never
    // cut into the code of a product that exists.
    void overLongScannedCodeRefusedWhole() {
        // The existing code is the first 13 characters of the 16 scanned below.
        addProduct(*t, "8850001000011", "Soap", 20);
        open();
        w->SpeedButton1->click();
        QTest::keyClicks(w->DBEdit6, "8850001000011999");
        // The box itself must not shorten the input, or the save could never see that it was too
        // long.
        QCOMPARE(w->DBEdit6->text(), QString("8850001000011999"));
        w->Button8->click();
        QCOMPARE(p->log.size(), std::size_t(1));
        // The message has to name both the code and the limit. The digits 15 do not occur side by
        // side in this code, so finding them means that the limit is stated.
        QVERIFY2(p->last().contains("8850001000011999") && p->last().contains("15"), qPrintable(p->last()));
        // That word belongs to the duplicate message; the code must be refused for its length and
        // not for a likeness to the existing one.
        QVERIFY(!p->last().contains("ซ้ำ"));
        QCOMPARE(w->RegisterEditMode(), QString("add"));
        QCOMPARE(t->value("select count(*) from product").toInt(), 1);
    }

    // A copy takes over every box, the code included, so saving it at once is refused as a
    // duplicate. The refusal keeps the add open with its values, so a new code alone is enough for
    // the second save, which stores 20.25 - 4 = 16.25 as level 5.
    void addCopy() {
        addProduct(*t, "A001", "Soap", 20.25);
        open();
        w->SpeedButton7->click();
        QCOMPARE(w->DBEdit6->text(), QString("A001"));
        QCOMPARE(w->DBEdit4->text(), QString("20.25"));
        w->Button8->click();
        QCOMPARE(p->texts(), QStringList({"รหัสข้อมูลซ้ำ ..."}));
        QCOMPARE(t->value("select count(*) from product").toInt(), 1);
        w->DBEdit6->setText("A002");
        w->Button8->click();
        QCOMPARE(t->value("select pro_sp5 from product where pro_no = 'A002'").toDouble(), 16.25);
        QCOMPARE(t->value("select pro_name from product where pro_no = 'A002'").toString(), QString("Soap"));
    }

    void editRenamesAndCancelReturns() {
        addProduct(*t, "A001", "Soap", 20);
        addProduct(*t, "C'3", "Tea", 30);
        open();
        w->findChild<QPushButton *>("nbLast")->click();
        QCOMPARE(w->DBEdit6->text(), QString("C'3"));
        w->SpeedButton3->click();
        // EditCode() gives the code the edit started from. The save has to rename that very row,
        // so that C'3 is gone afterwards and C'4 does not stand beside it.
        QCOMPARE(w->EditCode(), QString("C'3"));
        w->DBEdit6->setText("C'4");
        w->DBEdit7->setText("Green tea");
        w->Button8->click();
        QCOMPARE(t->value("select pro_name from product where pro_no = ?", {"C'4"}).toString(), QString("Green tea"));
        QCOMPARE(t->value("select count(*) from product where pro_no = ?", {"C'3"}).toInt(), 0);
        QCOMPARE(w->DBEdit6->text(), QString("C'4"));

        // Cancelling an add drops what was typed, without a question, and goes back to the product
        // shown before it, here the second one and not the first in the table.
        w->SpeedButton1->click();
        w->DBEdit6->setText("typed");
        w->SpeedButton6->click();
        QCOMPARE(w->RegisterEditMode(), QString("normal"));
        QCOMPARE(w->DBEdit6->text(), QString("C'4"));
        QVERIFY(p->texts().isEmpty());
    }

    // The replies are queued before each click. A no leaves both rows alone; a yes removes the
    // product on show, and the window moves to the one that remains. The log then holds both
    // questions.
    void deleteAsks() {
        addProduct(*t, "A001", "Soap", 20);
        addProduct(*t, "B'2", "Tea", 30);
        open();
        w->findChild<QPushButton *>("nbLast")->click();
        p->answers = {false};
        w->SpeedButton4->click();
        QCOMPARE(t->value("select count(*) from product").toInt(), 2);
        p->answers = {true};
        w->SpeedButton4->click();
        QCOMPARE(p->texts(), QStringList({"ต้องการลบข้อมูลนี้ ?", "ต้องการลบข้อมูลนี้ ?"}));
        QCOMPARE(t->value("select count(*) from product where pro_no = ?", {"B'2"}).toInt(), 0);
        QCOMPARE(w->DBEdit6->text(), QString("A001"));
    }

    // Receipts of 10 (lot L1) and 5 (no lot), sales of 3 in L1, 2 keyed in: 14 in all lots.
    void lotsPricesAndBalances() {
        addProduct(*t, "P'1", "Oil", 50, "L1", "1", 2);
        receipt(*t, "P'1", "L1", 10, 30, 10);
        receipt(*t, "P'1", "", 5, 33);
        sale(*t, "P'1", "L1", 3);
        open();
        // All lots: 10 + 5 - 3 + 2 = 14. The default lot L1 alone: 10 - 3 + 2 = 9, so the keyed-in
        // quantity counts there too.
        QCOMPARE(w->Label7->text(), QString("14"));
        QCOMPARE(w->Label32->text(), QString("9"));
        // The prices of the default lot's receipt stand in for the product's own 50 to 46, and its
        // unit price of 30 for the stored cost of 4.
        QCOMPARE(prices(w), QStringList({"10", "9", "8", "7", "6"}));
        QCOMPARE(w->DBEdit11->text(), QString("30.00"));
        QCOMPARE(w->ComboBox1->count(), 2); // the empty lot and L1
        QCOMPARE(w->Label15->text(), QString("x 0"));

        w->SpeedButton3->click();
        QVERIFY(w->DBEdit4->isReadOnly()); // stock-controlled: prices come from receipts
        w->Button8->click();
        // The save takes the lot's prices into the product row: level 3 was 50 - 2 = 48 and is now
        // 8.
        QCOMPARE(t->value("select pro_sp3 from product").toDouble(), 8.0);

        // Emptying the default lot shows the average cost of the receipts without a lot.
        receipt(*t, "P'1", "", 15, 37);
        w->SpeedButton3->click();
        w->ComboBox1->setCurrentText("");
        // The average is weighted by quantity: (5 x 33 + 15 x 37) / 20 = 720 / 20 = 36. A plain
        // mean of the two unit prices would give 35.
        QCOMPARE(w->DBEdit11->text(), QString("36.00"));
        // These are the levels saved on the product a moment ago, now with two decimals; the
        // receipts without a lot, whose first price is 0, do not replace them.
        QCOMPARE(prices(w), QStringList({"10.00", "9.00", "8.00", "7.00", "6.00"}));
    }

    // A stored real shows as its number, not in powers of ten, and a save writes it back as it was.
    void storedRealsShowAsNumbers() {
        // With six significant digits, the default of QString::number, a million would read 1e+06
        // and 1000000.5 would lose its half.
        addProduct(*t, "A001", "Soap", 1000000.5, "", "0", 1000000);
        QVERIFY(t->exec("update product set pro_rorder = 0.25"));
        open();
        QCOMPARE(w->DBEdit5->text(), QString("1000000"));
        QCOMPARE(w->DBEdit3->text(), QString("0.25"));
        w->SpeedButton3->click();
        // Nothing was changed, so this save only turns the shown texts back into numbers, and any
        // digit lost on the way to the boxes would end up in the table.
        w->Button8->click();
        QCOMPARE(t->value("select pro_total from product").toDouble(), 1000000.0);
        QCOMPARE(t->value("select pro_sprice from product").toDouble(), 1000000.5);
        QCOMPARE(t->value("select pro_rorder from product").toDouble(), 0.25);
    }

    // A default lot without a receipt line has no prices of its own: the product's prices and
    // typed prices stay, and a save does not write zeros over them.
    void lotWithoutReceiptKeepsPrices() {
        addProduct(*t, "A001", "Soap", 20, "NOPE");
        // A receipt of another lot, priced from 99 down, whose prices must not turn up for NOPE or
        // L9.
        receipt(*t, "A001", "L7", 1, 2, 99);
        open();
        QCOMPARE(prices(w), QStringList({"20.00", "19.00", "18.00", "17.00", "16.00"}));
        w->SpeedButton3->click();
        w->DBEdit4->setText("25");
        w->ComboBox1->setCurrentText("L9");
        QCOMPARE(w->DBEdit4->text(), QString("25"));
        w->Button8->click();
        // The 25 was put in by setText and not typed and left with a key, so it does not spread:
        // level 5 keeps its 16.
        QCOMPARE(t->value("select pro_sprice from product").toDouble(), 25.0);
        QCOMPARE(t->value("select pro_sp5 from product").toDouble(), 16.0);
        QCOMPARE(t->value("select lot_default from product").toString(), QString("L9"));
    }

    void stockFlagTyped() {
        addProduct(*t, "A001", "Soap", 20);
        open();
        w->SpeedButton3->click();
        w->Edit1->setFocus();
        w->Edit1->setText("5");
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        // What is no flag is told, becomes "1", and the lock that follows is told as the list tells it.
        QCOMPARE(p->texts(), QStringList({DataError, StockOn}));
        QCOMPARE(w->Edit1->text(), QString("1"));
        // The list follows the box: its index equals the flag.
        QCOMPARE(w->ComboBox3->currentIndex(), 1);
        QVERIFY(!w->DBEdit5->isEnabled());
        w->Edit4->setText("1");
        QTest::keyClick(w->Edit4, Qt::Key_Return);
        // With price type 1 the levels are captioned by the grades A to E, and Label19 belongs to
        // the fifth.
        QCOMPARE(w->Label19->text(), QString("E"));
    }

    // The focused box is scrolled into view whatever put the focus there: Add, Add Copy, Edit by its
    // key, a refused save. The record page is taller than the screen, so the toolbar's buttons are
    // pressed with the page scrolled to its end.
    void focusedBoxInView_data() {
        // way picks the action that moves the focus, focused names the box expected to receive it
        // and to be scrolled into view.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("focused");
        QTest::newRow("add") << "add"
                             << "DBEdit6";
        QTest::newRow("add copy") << "add copy"
                                  << "DBEdit6";
        QTest::newRow("edit by its key") << "edit"
                                         << "DBEdit6";
        QTest::newRow("save refused for its code") << "refused code"
                                                   << "DBEdit6";
    }
    void focusedBoxInView() {
        QFETCH(QString, way);
        QFETCH(QString, focused);
        cglobal::Language = ScreenLanguage::English;
        addProduct(*t, "A001", "Soap", 20);
        openActive();
        // Sets up the refusal before the page is scrolled: a new product with the code A001, which
        // exists already, and the focus moved on to the tax box, so that the refused save has to
        // bring it back.
        if (way.startsWith("refused")) {
            QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
            QTest::keyClicks(w->DBEdit6, way == "refused code" ? "A001" : "B002");
            pressEnters(4);
            QCOMPARE(QApplication::focusWidget(), w->DBEdit1);
            QTest::keyClicks(w->DBEdit1, "5");
        }
        // Done only after the typing above, since moving the focus scrolls the page as well.
        QScrollArea *scroll = scrolledToItsEnd();
        QVERIFY2(scroll, "the record page fits: nothing to scroll");
        QWidget *box = w->findChild<QWidget *>(focused);
        // Were the box in view already, the last check would pass without any scrolling.
        QVERIFY(!shownIn(scroll, box));
        if (way == "add")
            QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
        else if (way == "add copy")
            QTest::mouseClick(w->SpeedButton7, Qt::LeftButton);
        else if (way == "edit")
            editByKeys();
        else
            QTest::mouseClick(w->Button8, Qt::LeftButton);
        // Waits for the focus, which need not have arrived when the click returns.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QVERIFY2(shownIn(scroll, box), qPrintable(way));
    }

    // Edit by its key leaves the focus in the first box of the record, in every language: Enter then
    // moves along the boxes (it neither stays on the disabled Edit nor opens another page).
    void editByKeysFocusesTheCode_data() {
        QTest::addColumn<ScreenLanguage>("language");
        QTest::newRow("th") << ScreenLanguage::Thai;
        QTest::newRow("en") << ScreenLanguage::English;
        QTest::newRow("lo") << ScreenLanguage::Lao;
    }
    void editByKeysFocusesTheCode() {
        QFETCH(ScreenLanguage, language);
        cglobal::Language = language;
        addProduct(*t, "A001", "Soap", 20);
        openActive();
        editByKeys();
        QTRY_COMPARE(QApplication::focusWidget(), w->DBEdit6);
        // The whole code is selected, so a code typed or scanned now replaces the old one and is
        // not added to it.
        QCOMPARE(w->DBEdit6->selectedText(), QString("A001"));
        QTest::keyClick(w->DBEdit6, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->DBEdit7);
        QCOMPARE(w->tabsheet1->currentWidget(), w->Spare);
        QVERIFY(p->texts().isEmpty());
    }

    // A flag typed into its box takes effect alike whichever way the box is left, with the same
    // messages: the stock flag locks the cost and the five prices and the keyed-in quantity, the price
    // type captions the levels by grade.
    void flagTakesEffectWhicheverKey_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored"); // the product's flag before the edit
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leave"); // enter, tab, backtab, click
        QTest::addColumn<QString>("flag");  // the box's flag after
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        // Seven cases times four ways of leaving the box make 28 rows, each named after both.
        for (const char *leave : {"enter", "tab", "backtab", "click"}) {
            // The return type is spelled out because a lambda would otherwise return QTestData by
            // value, and the row has to be filled in place.
            auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s, %s", name, leave); };
            row("stock flag on") << "Edit1"
                                 << "0"
                                 << "1" << leave << "1" << QStringList{StockOn};
            row("stock flag off") << "Edit1"
                                  << "1"
                                  << "0" << leave << "0" << QStringList{StockOff};
            // The message tells of a change, so leaving the flag at 1 stays silent although the
            // lock is on.
            row("stock flag unchanged") << "Edit1"
                                        << "1"
                                        << "1" << leave << "1" << none;
            // Two messages: the 7 is reported and becomes 1, and since 0 was stored, that is a
            // change which brings the lock and its own message.
            row("stock flag wrong") << "Edit1"
                                    << "0"
                                    << "7" << leave << "1" << QStringList{DataError, StockOn};
            row("price type by grade") << "Edit4"
                                       << "0"
                                       << "1" << leave << "1" << none;
            row("price type by quantity") << "Edit4"
                                          << "1"
                                          << "0" << leave << "0" << none;
            // Also corrected to 1, but the price type has no message of its own, so the error
            // stands alone.
            row("price type wrong") << "Edit4"
                                    << "0"
                                    << "x" << leave << "1" << QStringList{DataError};
        }
    }
    void flagTakesEffectWhicheverKey() {
        QFETCH(QString, box);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(QString, flag);
        QFETCH(QStringList, messages);
        addProduct(*t, "A001", "Soap", 20);
        t->exec(box == "Edit1" ? "update product set cut_stock = ?" : "update product set type_price = ?", {stored});
        // The first and the last of these quantities come back in the captions checked below, "x
        // 1" and "x 48".
        t->exec("update scale set scale1 = 1, scale2 = 6, scale3 = 12, scale4 = 24, scale5 = 48");
        openActive();
        editByKeys();
        // Along the Enter chain to the stock flag, and one Tab on from the cost to the price type.
        pressEnters(5);
        QCOMPARE(QApplication::focusWidget(), w->Edit1);
        if (box == "Edit4") {
            pressEnters(4);
            QCOMPARE(QApplication::focusWidget(), w->DBEdit11);
            QTest::keyClick(w->DBEdit11, Qt::Key_Tab);
        }
        auto *flagBox = w->findChild<QLineEdit *>(box);
        QCOMPARE(QApplication::focusWidget(), flagBox);
        // No select-all here: the typed character alone must replace the stored flag, so that 0
        // stored and 1 typed reads 1.
        QTest::keyClicks(flagBox, typed);
        QCOMPARE(flagBox->text(), typed);
        // From here on the log holds only what leaving the box brings up.
        p->log.clear();
        if (leave == "enter")
            QTest::keyClick(flagBox, Qt::Key_Return);
        else if (leave == "tab")
            QTest::keyClick(flagBox, Qt::Key_Tab);
        else if (leave == "backtab")
            QTest::keyClick(flagBox, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::mouseClick(w->DBEdit7, Qt::LeftButton);
        QTRY_COMPARE(p->texts(), messages);
        // The comparison above succeeds as soon as the lists match, for an empty list at once. The
        // short wait and the second comparison catch a message that comes late or twice.
        QTest::qWait(20);
        QCOMPARE(p->texts(), messages);
        QCOMPARE(flagBox->text(), flag);
        const bool on = flag == "1";
        if (box == "Edit1") {
            QCOMPARE(w->ComboBox3->currentIndex(), flag.toInt());
            // The cost and the five prices turn read-only, while the keyed-in quantity below is
            // disabled altogether.
            for (QLineEdit *e : {w->DBEdit11, w->DBEdit4, w->DBEdit9, w->DBEdit10, w->DBEdit12, w->DBEdit13})
                QCOMPARE(e->isReadOnly(), on);
            QCOMPARE(w->DBEdit5->isEnabled(), !on);
        } else {
            QCOMPARE(w->ComboBox4->currentIndex(), flag.toInt());
            if (on) {
                QCOMPARE(w->Label15->text(), QString("A"));
                QCOMPARE(w->Label19->text(), QString("E"));
            } else {
                // Only the start is compared, as the caption may go on after the quantity.
                QVERIFY2(w->Label15->text().startsWith("x 1"), qPrintable(w->Label15->text()));
                QVERIFY2(w->Label19->text().startsWith("x 48"), qPrintable(w->Label19->text()));
            }
        }
        // A wrong flag keeps the clerk in its box; a good one lets the focus go where it was sent.
        if (messages.value(0) == DataError)
            QTRY_COMPARE(QApplication::focusWidget(), flagBox);
        else
            QVERIFY(QApplication::focusWidget() != flagBox);
        // What the boxes show is what is saved.
        QTest::mouseClick(w->Button8, Qt::LeftButton);
        // The save must go through even after a wrong flag, because the box already holds the
        // corrected 1 by then.
        QTRY_COMPARE(w->RegisterEditMode(), QString("normal"));
        const QString column = box == "Edit1" ? "cut_stock" : "type_price";
        QCOMPARE(t->value("select " + column + " from product").toString(), flag);
    }
};

QTEST_MAIN(TestProductRegister)
#include "tst_product_register.moc"
