#include "app/cmain.h"
#include "appfixtures.h"
#include "core/cglobal.h"
#include "keyboard.h"
#include "realmessages.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// Where the focus stands for the clerk's next key after a save, a cancel or a refusal, in every window of
// the menu that saves or cancels: on the next piece of work after a save or a cancel (never Close or a
// print button), on the refused value after a refusal, whose value the next key replaces. The refusals are
// told in the program's own message boxes, answered by a key, so that the focus comes back as the window
// system gives it.
class TestWorkFocus : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RunFolder> db_;
    std::unique_ptr<ScriptedPrompter> prompts_;
    std::unique_ptr<Tmain> main_;

    static QByteArray focusName() { return nameOf(focused()).toUtf8(); }

    void startLoggedIn(bool keepUsers) {
        main_ = ::startLoggedIn(*prompts_, keepUsers);
        QVERIFY(main_);
    }

    // The window a menu item opens, active, with the focus it opens with.
    QWidget *openFromMenu(const QString &itemName, const QString &windowName) {
        if (itemName != QLatin1String("mmlogin1"))
            main_->findChild<QAction *>(itemName)->trigger();
        for (const QPointer<QWidget> &w : windowsBeside(main_.get())) {
            if (w && w->objectName() == windowName) {
                w->activateWindow();
                if (!QTest::qWaitForWindowActive(w))
                    return nullptr;
                QTest::qWait(20);
                prompts_->clear();
                return w;
            }
        }
        return nullptr;
    }

    template <class W = QWidget> static W *child(QWidget *w, const QString &name) { return w->findChild<W *>(name); }

private slots:
    void init() {
        cglobal::ResetGlobals();
        cglobal::SetStartValues();
        db_ = std::make_unique<RunFolder>();
        QVERIFY(db_->ok());
        prompts_ = std::make_unique<ScriptedPrompter>();
        const QString name = QStringLiteral("สบู่เหลวล้างมือกลิ่นมะลิขวดใหญ่พิเศษสำหรับร้านค้า");
        QVERIFY(db_->exec("update prismsys set pos_pass = '0'"));
        QVERIFY(db_->exec("insert into product (pro_no, pro_name, pro_group, pro_unit, cut_stock, type_price, tax_rate,"
                          " pro_sprice, pro_bprice, pro_total, lot_default, pro_rorder)"
                          " values ('P88888888888888', ?, 'GRP99', 'กล่องใหญ่', '0', '0', 7, 999999.99, 999999.99,"
                          " 0, '', 100)",
                          {name}));
        for (const char *table : {"customer", "supply"})
            QVERIFY(db_->exec(QStringLiteral("insert into %1 (cust_no, cust_name, cust_cre, cust_disc) values"
                                             " ('C9999999', ?, 'สด', 5)")
                                  .arg(QLatin1String(table)),
                              {name}));
        QVERIFY(db_->exec("insert into how (how_no, how_type, how_to1) values ('H9999', 'ทาบาง ๆ', 'วันละครั้ง')"));
        QVERIFY(db_->exec("insert into suit (suit_no, suit_name) values ('SET999999999999', ?)", {name}));
    }
    void cleanup() {
        closeEveryWindow();
        main_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setPrompter(nullptr);
        prompts_.reset();
        db_.reset();
    }

    void focusAfterSaveOrCancel_data();
    void focusAfterSaveOrCancel();
    void refusedValueReplacedByTheNextKey_data();
    void refusedValueReplacedByTheNextKey();
    void enterMovesOnFromEveryBox_data();
    void enterMovesOnFromEveryBox();
    void escEndsAnAddOrAnEdit_data();
    void escEndsAnAddOrAnEdit();
};

void TestWorkFocus::focusAfterSaveOrCancel_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("start");  // the button that begins an edit
    QTest::addColumn<QString>("typed");  // "box=text" to type before the button, or empty
    QTest::addColumn<QString>("button"); // Save or Cancel
    QTest::addColumn<QString>("next");   // where the focus must stand then
    QTest::addColumn<QString>("begun");  // enabled once Enter there has begun the next work
    struct Row {
        const char *name, *item, *window, *start, *typed, *save, *cancel, *next, *begun;
    };
    const Row rows[] = {
        {"customer register", "mmref_customer", "Ref_Cust_Sql", "SpeedButton3", "", "Button8", "SpeedButton6",
         "SpeedButton1", "SpeedButton6"},
        {"supplier register", "mmref_supply", "Ref_Supply_Sql", "SpeedButton3", "", "Button8", "SpeedButton6",
         "SpeedButton1", "SpeedButton6"},
        {"staff register", "mmref_sale", "Ref_Sale_Sql", "SpeedButton3", "", "Button8", "SpeedButton6", "SpeedButton1",
         "SpeedButton6"},
        {"product register", "mmref_product", "Ref_Part_Sql", "SpeedButton3", "", "Button8", "SpeedButton6",
         "SpeedButton1", "SpeedButton6"},
        {"usage texts", "mmref_how", "Ref_How", "SpeedButton3", "", "Button8", "SpeedButton6", "SpeedButton1",
         "SpeedButton6"},
        {"quantity levels", "mmref_scale", "fscale", "SpeedButton3", "", "SpeedButton8", "SpeedButton6", "SpeedButton3",
         "SpeedButton6"},
        {"exchange rates", "mmref_exc_mon", "ref_exc_mon", "SpeedButton3", "", "SpeedButton8", "SpeedButton6",
         "SpeedButton3", "SpeedButton6"},
        {"print settings", "mmref_print", "Ref_Print", "SpeedButton3", "", "SpeedButton8", "SpeedButton6",
         "SpeedButton3", "SpeedButton6"},
        {"users", "mmlogin1", "password_advance", "Button5", "Edit6=5860", "Button6", "Button7", "Button10", "Button7"},
        // Save and Cancel hide the panel that holds them.
        {"hot-sell button", "mmref_short", "Ref_declare", "SpeedButton3", "Edit1=ปุ่มสบู่", "Button8", "SpeedButton6",
         "SpeedButton3", "SpeedButton6"},
    };
    for (const Row &r : rows)
        for (const bool save : {true, false})
            QTest::newRow(
                qPrintable(QLatin1String(r.name) + (save ? QLatin1String(" save") : QLatin1String(" cancel"))))
                << r.item << r.window << r.start << r.typed << (save ? r.save : r.cancel) << r.next << r.begun;
    // Saving the office or the system settings ends the program: their Cancel only.
    QTest::newRow("office settings cancel") << "mmref_office"
                                            << "Ref_Office_Sql"
                                            << "SpeedButton3"
                                            << ""
                                            << "SpeedButton6"
                                            << "SpeedButton3"
                                            << "SpeedButton6";
    QTest::newRow("system settings cancel") << "mmref_sys"
                                            << "Ref_Sys_Sql"
                                            << "SpeedButton3"
                                            << ""
                                            << "SpeedButton6"
                                            << "SpeedButton3"
                                            << "SpeedButton6";
    // A saved set takes its lines next; a cancelled one gives way to the next set.
    QTest::newRow("product sets save") << "mmproduct_group"
                                       << "fsuit_product"
                                       << "Button3"
                                       << ""
                                       << "Button5"
                                       << "Button10"
                                       << "Button14";
    QTest::newRow("product sets cancel") << "mmproduct_group"
                                         << "fsuit_product"
                                         << "Button3"
                                         << ""
                                         << "Button6"
                                         << "Button2"
                                         << "Button6";
}

// Keys alone: the edit begun by Enter on its button, Save or Cancel pressed by Enter; the focus stands on the
// next piece of work, and Enter there begins it (the window stays open, nothing is printed).
void TestWorkFocus::focusAfterSaveOrCancel() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, next);
    QFETCH(QString, begun);
    startLoggedIn(item == QLatin1String("mmlogin1"));
    QWidget *w = openFromMenu(item, window);
    QVERIFY2(w, "the window did not open");
    QVERIFY(tabTo(child(w, start)));
    press(Qt::Key_Return);
    if (!typed.isEmpty()) {
        const QStringList parts = typed.split(QLatin1Char('='));
        QVERIFY(tabTo(child(w, parts.at(0))));
        typeText(focused(), parts.at(1));
    }
    auto *pressed = child<QPushButton>(w, button);
    QVERIFY2(tabTo(pressed), focusName());
    press(Qt::Key_Return);
    // Nothing refused: the one notes a register may say are that the walk-in customer's code stays as it
    // is and that a cancelled edit was dropped.
    const QStringList notes = {QStringLiteral("รหัส 0 ไม่สามารถ ลบ แก้ไข รหัส ได้..."), QStringLiteral("ข้อมูล ถูกยกเลิก... ")};
    for (const QString &told : prompts_->texts())
        QVERIFY2(notes.contains(told), qPrintable(told));
    // Turned off, or hidden with the panel that holds it.
    QVERIFY(!pressed->isEnabled() || !pressed->isVisible());
    QTRY_VERIFY2(focused() == child(w, next), focusName());
    QCOMPARE(focused()->window(), w);
    // The record reads again from its top: no scrolled part is left where the edited box was.
    for (QScrollArea *area : w->findChildren<QScrollArea *>()) {
        if (area->isVisible() && !area->isAncestorOf(focused()))
            QVERIFY2(area->verticalScrollBar()->value() == area->verticalScrollBar()->minimum(),
                     qPrintable(area->objectName()));
    }
    press(Qt::Key_Return);
    QVERIFY(w->isVisible());
    QTRY_VERIFY2(child(w, begun)->isEnabled() && child(w, begun)->isVisible(), focusName());
}

void TestWorkFocus::refusedValueReplacedByTheNextKey_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("save");
    QTest::newRow("customer register's discount") << "mmref_customer"
                                                  << "Ref_Cust_Sql"
                                                  << "SpeedButton3"
                                                  << "DBEdit8"
                                                  << "1O"
                                                  << "Button8";
    QTest::newRow("staff register's salary") << "mmref_sale"
                                             << "Ref_Sale_Sql"
                                             << "SpeedButton3"
                                             << "DBEdit8"
                                             << "1O"
                                             << "Button8";
    QTest::newRow("product register's tax rate") << "mmref_product"
                                                 << "Ref_Part_Sql"
                                                 << "SpeedButton3"
                                                 << "DBEdit1"
                                                 << "77"
                                                 << "Button8";
    QTest::newRow("product register's price") << "mmref_product"
                                              << "Ref_Part_Sql"
                                              << "SpeedButton3"
                                              << "DBEdit4"
                                              << "-1"
                                              << "Button8";
    QTest::newRow("quantity levels") << "mmref_scale"
                                     << "fscale"
                                     << "SpeedButton3"
                                     << "Edit2"
                                     << "1O"
                                     << "SpeedButton8";
    QTest::newRow("print settings' offset") << "mmref_print"
                                            << "Ref_Print"
                                            << "SpeedButton3"
                                            << "Edit12"
                                            << "1O"
                                            << "SpeedButton8";
}

// A value refused on Save: the message closes on Enter, the focus is back on the refused box, and the next
// digit takes the place of what it holds.
void TestWorkFocus::refusedValueReplacedByTheNextKey() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, start);
    QFETCH(QString, box);
    QFETCH(QString, refused);
    QFETCH(QString, save);
    startLoggedIn(false);
    QWidget *w = openFromMenu(item, window);
    QVERIFY2(w, "the window did not open");
    QVERIFY(tabTo(child(w, start)));
    press(Qt::Key_Return);
    auto *target = child<QLineEdit>(w, box);
    QVERIFY2(tabTo(target), focusName());
    typeText(target, refused);
    QVERIFY(tabTo(child(w, save)));
    RealMessageBoxes boxes;
    press(Qt::Key_Return);
    QCOMPARE(boxes.texts.size(), 1);
    QTRY_VERIFY2(focused() == target, focusName());
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(target->text(), refused);
    QTest::keyClick(focused(), Qt::Key_5);
    QCOMPARE(target->text(), QStringLiteral("5"));
}

void TestWorkFocus::enterMovesOnFromEveryBox_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("start");
    QTest::newRow("customer register") << "mmref_customer"
                                       << "Ref_Cust_Sql"
                                       << "SpeedButton3";
    QTest::newRow("supplier register") << "mmref_supply"
                                       << "Ref_Supply_Sql"
                                       << "SpeedButton3";
    QTest::newRow("staff register") << "mmref_sale"
                                    << "Ref_Sale_Sql"
                                    << "SpeedButton3";
    QTest::newRow("product register") << "mmref_product"
                                      << "Ref_Part_Sql"
                                      << "SpeedButton3";
    QTest::newRow("usage texts") << "mmref_how"
                                 << "Ref_How"
                                 << "SpeedButton3";
    QTest::newRow("quantity levels") << "mmref_scale"
                                     << "fscale"
                                     << "SpeedButton3";
    QTest::newRow("users") << "mmlogin1"
                           << "password_advance"
                           << "Button5";
}

// In an edit, Enter in every box the clerk can type into moves the focus on: no box of the chain keeps it
// (a value typed after such an Enter would join the one before it).
void TestWorkFocus::enterMovesOnFromEveryBox() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, start);
    startLoggedIn(item == QLatin1String("mmlogin1"));
    QWidget *w = openFromMenu(item, window);
    QVERIFY2(w, "the window did not open");
    QVERIFY(tabTo(child(w, start)));
    press(Qt::Key_Return);
    QList<QLineEdit *> boxes;
    for (int i = 0; i < 120; ++i) {
        auto *box = qobject_cast<QLineEdit *>(focused());
        if (box && !box->isReadOnly() && !boxes.contains(box))
            boxes << box;
        press(Qt::Key_Tab);
    }
    QVERIFY(!boxes.isEmpty());
    QStringList stuck;
    for (QLineEdit *box : boxes) {
        if (!box->isVisible() || box->isReadOnly() || !tabTo(box))
            continue;
        press(Qt::Key_Return);
        if (focused() == box)
            stuck << box->objectName();
    }
    QVERIFY2(stuck.isEmpty(), qPrintable(QStringLiteral("Enter stays in ") + stuck.join(QStringLiteral(", "))));
}

void TestWorkFocus::escEndsAnAddOrAnEdit_data() {
    QTest::addColumn<QString>("language"); // the shop's langque
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("record");  // a navigator button pressed first: the record to edit
    QTest::addColumn<QString>("start");   // the button that begins the Add or Edit
    QTest::addColumn<QString>("box");     // where the clerk types
    QTest::addColumn<QString>("typed");   // a code that exists, or a value
    QTest::addColumn<bool>("refused");    // the box refuses to be left with it
    QTest::addColumn<QString>("cancel");  // the window's Cancel
    QTest::addColumn<QString>("next");    // the next work after the Add or Edit ended
    QTest::addColumn<QString>("written"); // what the table holds, unchanged by the ended work
    struct Row {
        const char *name, *item, *window, *record, *start, *box, *typed;
        bool refused;
        const char *cancel, *next, *written;
    };
    const Row rows[] = {
        {"customer add", "mmref_customer", "Ref_Cust_Sql", "", "SpeedButton1", "DBEdit1", "C9999999", true,
         "SpeedButton6", "SpeedButton1", "select group_concat(cust_no) from customer"},
        {"customer edit", "mmref_customer", "Ref_Cust_Sql", "nbLast", "SpeedButton3", "DBEdit2", "ชื่อที่ไม่ได้บันทึก", false,
         "SpeedButton6", "SpeedButton1", "select group_concat(cust_name) from customer"},
        {"supplier add", "mmref_supply", "Ref_Supply_Sql", "", "SpeedButton1", "DBEdit1", "C9999999", true,
         "SpeedButton6", "SpeedButton1", "select group_concat(cust_no) from supply"},
        {"supplier edit", "mmref_supply", "Ref_Supply_Sql", "nbLast", "SpeedButton3", "DBEdit2", "ຊື່ທີ່ບໍ່ໄດ້ບັນທຶກ", false,
         "SpeedButton6", "SpeedButton1", "select group_concat(cust_name) from supply"},
        {"staff add", "mmref_sale", "Ref_Sale_Sql", "", "SpeedButton1", "DBEdit1", "001", true, "SpeedButton6",
         "SpeedButton1", "select group_concat(sale_no) from sale"},
        {"staff edit", "mmref_sale", "Ref_Sale_Sql", "", "SpeedButton3", "DBEdit2", "ຊື່ທີ່ບໍ່ໄດ້ບັນທຶກ", false, "SpeedButton6",
         "SpeedButton1", "select group_concat(sale_name) from sale"},
        {"product add", "mmref_product", "Ref_Part_Sql", "", "SpeedButton1", "DBEdit6", "P88888888888888", false,
         "SpeedButton6", "SpeedButton1", "select group_concat(pro_no) from product"},
        {"product edit", "mmref_product", "Ref_Part_Sql", "", "SpeedButton3", "DBEdit7", "ชื่อที่ไม่ได้บันทึก", false,
         "SpeedButton6", "SpeedButton1", "select group_concat(pro_name) from product"},
        {"usage texts add", "mmref_how", "Ref_How", "", "SpeedButton1", "Edit1", "H9999", true, "SpeedButton6",
         "SpeedButton1", "select group_concat(how_no) from how"},
        {"quantity levels edit", "mmref_scale", "fscale", "", "SpeedButton3", "Edit1", "77", false, "SpeedButton6",
         "SpeedButton3", "select scale1 || ',' || scale2 from scale"},
        {"users add", "mmlogin1", "password_advance", "", "Button10", "Edit7", "001", false, "Button7", "Button10",
         "select group_concat(per_no) from market"},
        {"hot-sell button", "mmref_short", "Ref_declare", "", "SpeedButton3", "Edit1", "ปุ่มที่ไม่ได้บันทึก", false,
         "SpeedButton6", "SpeedButton3", "select group_concat(de_aliase) from declare_product"},
    };
    const std::pair<const char *, const char *> languages[] = {{"th", "0"}, {"en", "1"}, {"lo", "2"}};
    for (const auto &[tag, setting] : languages)
        for (const Row &r : rows)
            QTest::newRow(qPrintable(QLatin1String(r.name) + QLatin1Char(' ') + QLatin1String(tag)))
                << setting << r.item << r.window << r.record << r.start << r.box << QString::fromUtf8(r.typed)
                << r.refused << r.cancel << r.next << r.written;
}

// An Add or an Edit ends by Esc as by Cancel, in every screen language (the English and Lao captions have no
// shortcut letter): also an Add on a code that exists, whose box takes every Tab back. Nothing typed is
// written, and the focus stands on the next work, where Enter begins it.
void TestWorkFocus::escEndsAnAddOrAnEdit() {
    QFETCH(QString, language);
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, record);
    QFETCH(QString, start);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, cancel);
    QFETCH(QString, next);
    QFETCH(QString, written);
    QVERIFY(db_->exec("update prismsys set langque = ?", {language}));
    const QString before = db_->value(written).toString();
    startLoggedIn(item == QLatin1String("mmlogin1"));
    QWidget *w = openFromMenu(item, window);
    QVERIFY2(w, "the window did not open");
    if (!record.isEmpty()) {
        QVERIFY(tabTo(child(w, record)));
        press(Qt::Key_Space);
    }
    QVERIFY(tabTo(child(w, start)));
    RealMessageBoxes boxes;
    press(Qt::Key_Return);
    auto *typedBox = child<QLineEdit>(w, box);
    QVERIFY2(tabTo(typedBox), focusName());
    typeText(typedBox, typed);
    press(Qt::Key_Tab);
    if (refused) {
        // The code that exists is refused: the focus comes back to it, whatever the screen language says.
        QTRY_VERIFY2(focused() == typedBox && w->isActiveWindow(), focusName());
        QCOMPARE(typedBox->text(), typed);
    }
    auto *cancelButton = child<QPushButton>(w, cancel);
    QVERIFY(cancelButton->isEnabled() && cancelButton->isVisible());
    press(Qt::Key_Escape);
    QTRY_VERIFY2(focused() == child(w, next) && w->isActiveWindow(), focusName());
    QVERIFY(w->isVisible());
    QVERIFY(!cancelButton->isEnabled() || !cancelButton->isVisible());
    QCOMPARE(db_->value(written).toString(), before);
    press(Qt::Key_Return);
    QTRY_VERIFY2(cancelButton->isEnabled() && cancelButton->isVisible(), focusName());
}

QTEST_MAIN(TestWorkFocus)
#include "tst_work_focus.moc"
