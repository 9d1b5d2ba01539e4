#include "app/cmain.h"
#include "appfixtures.h"
#include "core/cglobal.h"
#include "keyboard.h"
#include "shopscreens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

// Every window of the menu walked with Tab and with Shift+Tab from its opening, keys alone: each press moves
// the focus on, every box and button that can take the focus is reached, and the walk changes no value, no
// current row and no page.
class TestKeyWalk : public QObject {
    Q_OBJECT

private:
    // How long a window may take to come to the front on a machine busy with other work.
    static constexpr int kPatience = 60000;

    std::unique_ptr<RunFolder> db_;
    std::unique_ptr<ScriptedPrompter> prompts_;
    std::unique_ptr<Tmain> main_;

    static QString widest(const QString &start, int length, QChar fill) {
        return (start + QString(length, fill)).left(length);
    }

    // A record in every register, as wide as its columns, so that every box holds a value a walk could change.
    bool fillWidestValues() {
        const QString name = widest(QStringLiteral("สบู่เหลวล้างมือกลิ่นมะลิ "), 50, QChar(0x0E21));
        const QString address = widest(QStringLiteral("99/999 ถนนเพชรบุรีตัดใหม่ "), 80, QChar(0x0E21));
        bool ok = db_->exec("update prismsys set pos_pass = '0'");
        ok = ok &&
             db_->exec("insert into product (pro_no, pro_name, pro_brand, pro_group, pro_unit, inven_no, cut_stock,"
                       " type_price, tax_rate, pro_sprice, pro_bprice, pro_total, lot_default, pro_rorder)"
                       " values (?, ?, ?, 'GRP99', 'กล่องใหญ่', ?, '0', '0', 7, 999999.99, 999999.99, 999999,"
                       " 'LOT-9999999999999', 100)",
                       {widest(QStringLiteral("P"), 15, QLatin1Char('8')), name, name.left(40), name.left(40)});
        for (const char *table : {"customer", "supply"})
            ok = ok && db_->exec(QStringLiteral("insert into %1 (cust_no, cust_name, cust_add1, cust_add2, cust_zip,"
                                                " cust_tel, cust_fax, cust_card, cust_attn, cust_cre, cust_disc)"
                                                " values ('C999999999', ?, ?, ?, '99999', '089-9999-9999',"
                                                " '089-9999-9999', '0105599999999', 'สำนักงานใหญ่', '0', 99.99)")
                                     .arg(QLatin1String(table)),
                                 {name, address, address});
        ok =
            ok && db_->exec("insert into sale (sale_no, sale_name, sale_add1, sale_add2, sale_add4, sale_zip, sale_tel,"
                            " div_no, salary, sale_com) values ('S9999999', ?, ?, ?, ?, '99999', ?, '999',"
                            " 999999999999.99, 99.99)",
                            {widest(name, 80, QChar(0x0E21)), address, address, address,
                             widest(QStringLiteral("089-9999-9999 "), 25, QLatin1Char('9'))});
        return ok;
    }

    QAction *item(const QString &name) const { return main_->findChild<QAction *>(name); }

    static QString nameOf(const QWidget *w) {
        if (!w)
            return QStringLiteral("nothing");
        const QString name = w->objectName().isEmpty() ? QStringLiteral("?") : w->objectName();
        return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), name);
    }

    // Whether a press of Tab can land on w: shown, enabled, taking the focus by Tab, not passing it to another.
    static bool takesTab(const QWidget *w, const QWidget *window) {
        return !w->isWindow() && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
               !w->focusProxy();
    }

    // A group of radio buttons is one stop, its choice moved by the arrows: the group stands for its buttons.
    static QWidget *stopOf(QWidget *w) {
        if (auto *radio = qobject_cast<QRadioButton *>(w); radio && (radio->group() || radio->autoExclusive()))
            return radio->parentWidget();
        return w;
    }

    static QList<QWidget *> tabStops(QWidget *window) {
        QList<QWidget *> stops;
        for (QWidget *w : window->findChildren<QWidget *>())
            if (takesTab(w, window) && !stops.contains(stopOf(w)))
                stops << stopOf(w);
        return stops;
    }

    // What the user could see change: every value, choice, current row and page of window.
    static QStringList stateOf(QWidget *window) {
        QStringList state;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            QString value;
            if (auto *box = qobject_cast<QLineEdit *>(w))
                value = box->text();
            else if (auto *combo = qobject_cast<QComboBox *>(w))
                value = QStringLiteral("%1 %2").arg(combo->currentIndex()).arg(combo->currentText());
            else if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable())
                value = button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
            else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
                value = text->toPlainText();
            else if (auto *rich = qobject_cast<QTextEdit *>(w))
                value = rich->toPlainText();
            else if (auto *view = qobject_cast<QAbstractItemView *>(w))
                value = QStringLiteral("row %1").arg(view->currentIndex().row());
            else if (auto *tabs = qobject_cast<QTabWidget *>(w))
                value = QStringLiteral("page %1").arg(tabs->currentIndex());
            else if (auto *stack = qobject_cast<QStackedWidget *>(w))
                value = QStringLiteral("page %1").arg(stack->currentIndex());
            else
                continue;
            state << nameOf(w) + QStringLiteral(": ") + value;
        }
        return state;
    }

    QList<QPointer<QWidget>> openWindows() const { return windowsBeside(main_.get()); }

    void startLoggedIn(const QString &language, bool keepUsers) {
        QVERIFY(db_->exec("update prismsys set langque = ?", {language}));
        main_ = ::startLoggedIn(*prompts_, keepUsers);
        QVERIFY(main_);
    }

    // Presses key presses times on whatever has the focus; every press must move the focus within window.
    // Gives the widgets the presses landed on.
    static QList<QWidget *> walk(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers, int stops,
                                 QString *fault) {
        const int presses = stops * 2 + 2;
        QList<QWidget *> visited;
        for (int i = 0; i < presses; ++i) {
            QWidget *from = focused();
            if (!from || from->window() != window) {
                *fault = QStringLiteral("press %1: the focus is on %2, outside the window").arg(i).arg(nameOf(from));
                return visited;
            }
            QTest::keyClick(from, key, modifiers);
            QWidget *to = focused();
            if (to == from && stops > 1) {
                *fault = QStringLiteral("press %1: stuck on %2").arg(i).arg(nameOf(from));
                return visited;
            }
            visited << stopOf(to);
        }
        return visited;
    }

    // Types text into the focused widget, a character at a time as a keyboard sends it.
    static void type(const QString &text) { typeText(focused(), text); }

    // The window the menu item opens, active with the focus it opens with.
    template <class Window> Window *openFromMenu(const char *itemName, const char *windowName) {
        item(QLatin1String(itemName))->trigger();
        auto *w = qobject_cast<Window *>(openWindows().value(0).data());
        if (!w || w->objectName() != QLatin1String(windowName) || !QTest::qWaitForWindowActive(w, kPatience))
            return nullptr;
        SettleLayouts();
        prompts_->clear();
        return w;
    }

private slots:
    void init() {
        cglobal::ResetGlobals();
        cglobal::SetStartValues();
        db_ = std::make_unique<RunFolder>();
        QVERIFY(db_->ok());
        prompts_ = std::make_unique<ScriptedPrompter>();
        // One write frame: a frame for each record would each wait for a disk another build keeps busy.
        Transaction frame(db_->db());
        QVERIFY(frame.begin() && fillWidestValues() && frame.commit());
    }
    void cleanup() {
        closeEveryWindow();
        main_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prompts_.reset();
        db_.reset();
    }

    void menuWindows_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("backwards");
        // Every item of the menu that opens a window of its own, but the two document windows, whose keys
        // have tests of their own.
        const char *const subjects[] = {"mmCheck_Head",
                                        "mmpos_include",
                                        "pos_tax",
                                        "mmpos_sql",
                                        "mmcashdrawer",
                                        "mmcash",
                                        "mmref_product",
                                        "mmref_how",
                                        "mmproduct_group",
                                        "mmref_customer",
                                        "mmref_supply",
                                        "mmref_sale",
                                        "mmref_scale",
                                        "mmref_short",
                                        "mmref_print",
                                        "mmref_exc_mon",
                                        "mmref_office",
                                        "mmref_sys",
                                        "mmrep_pro",
                                        "mmrep_best_buy",
                                        "mmrep_best_sale",
                                        "mmrep_point",
                                        "mmrep_expire",
                                        "mmrep_in_stock",
                                        "mmrep_in_stock_sn",
                                        "mmrep_tax_in_stock",
                                        "mmrep_out_stock",
                                        "mmrep_out_stock_sn",
                                        "mmrep_tax_out_stock",
                                        "mmrep_out_stock_date",
                                        "mmrep_out_stock_pro",
                                        "mmrep_cust",
                                        "mmrep_supply",
                                        "mmrep_sale_per",
                                        "mmrep_in_out",
                                        "mmrep_profit",
                                        "mmrep_stockcard",
                                        "mmsearch",

                                        "mmabout_about",
                                        "mmlogin1"};
        for (const auto &[language, suffix] : {std::pair{"0", " th"}, std::pair{"1", " en"}, std::pair{"2", " lo"}})
            for (const char *s : subjects)
                for (const bool backwards : {false, true})
                    QTest::newRow(qPrintable(QLatin1String(s) + QLatin1String(suffix) +
                                             QLatin1String(backwards ? " shift+tab" : " tab")))
                        << QString::fromLatin1(language) << QString::fromLatin1(s) << backwards;
    }
    // The window an item opens, walked from the focus it opens with.
    void menuWindows() {
        QFETCH(QString, language);
        QFETCH(QString, subject);
        QFETCH(bool, backwards);
        const bool users = subject == QLatin1String("mmlogin1");
        startLoggedIn(language, users);
        if (!users)
            item(subject)->trigger();
        const QList<QPointer<QWidget>> opened = openWindows();
        QVERIFY2(!opened.isEmpty(), "no window opened");
        QWidget *w = opened.first();
        QVERIFY(QTest::qWaitForWindowActive(w, kPatience));
        SettleLayouts();
        prompts_->clear();

        const QList<QWidget *> stops = tabStops(w);
        QVERIFY2(!stops.isEmpty(), "nothing in the window takes the focus");
        const QStringList before = stateOf(w);
        QString fault;
        const QList<QWidget *> visited =
            walk(w, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier,
                 int(stops.size()), &fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        QStringList missed;
        const QSet<QWidget *> reached(visited.cbegin(), visited.cend());
        for (QWidget *stop : stops)
            if (!reached.contains(stop))
                missed << nameOf(stop);
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("never reached: ") + missed.join(QStringLiteral(", "))));
        QStringList outside;
        for (QWidget *v : reached)
            if (!stops.contains(v))
                outside << nameOf(v);
        QVERIFY2(outside.isEmpty(),
                 qPrintable(QStringLiteral("stops no one sees: ") + outside.join(QStringLiteral(", "))));

        const QStringList after = stateOf(w);
        QStringList changed;
        for (int i = 0; i < before.size() && i < after.size(); ++i)
            if (before.at(i) != after.at(i))
                changed << before.at(i) + QStringLiteral(" became ") + after.at(i);
        QCOMPARE(after.size(), before.size());
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
        QVERIFY2(prompts_->log.empty(), qPrintable(prompts_->texts().join(QLatin1Char('\n'))));
    }

    // The quick-button setup: Tab to the assign button, Enter opens the panel on the caption, the typed
    // caption replaces the one the button had, and Enter walks to Save and presses it.
    void quickButtonSavedByEnter() {
        startLoggedIn(QStringLiteral("0"), false);
        QVERIFY(db_->exec("update declare_product set de_aliase = ? where de_no = '001'",
                          {widest(QStringLiteral("ปุ่มเก่า "), 50, QChar(0x0E01))}));
        auto *w = openFromMenu<QWidget>("mmref_short", "Ref_declare");
        QVERIFY(w);
        QVERIFY(tabTo(w->findChild<QPushButton *>(QStringLiteral("SpeedButton3"))));
        press(Qt::Key_Return);
        QCOMPARE(focused(), w->findChild<QLineEdit *>(QStringLiteral("Edit1")));
        const QString caption = widest(QStringLiteral("น้ำดื่มตราช้างขวดใหญ่ "), 50, QChar(0x0E19));
        type(caption);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QCOMPARE(focused(), w->findChild<QPushButton *>(QStringLiteral("Button8")));
        press(Qt::Key_Return);
        QCOMPARE(firstRow(db_->db(), QStringLiteral("declare_product")).value(QStringLiteral("de_aliase")).toString(),
                 caption);
        QVERIFY(!w->findChild<QFrame *>(QStringLiteral("Panel2"))->isVisible());
        QVERIFY2(prompts_->log.empty(), qPrintable(prompts_->texts().join(QLatin1Char('\n'))));
    }

    void staffTypedOver_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("saved");
        // Edit: the stored commission 12.5 overtyped; Add: the salary's "0" overtyped.
        QTest::newRow("commission") << "SpeedButton3"
                                    << "DBEdit7"
                                    << "3"
                                    << "sale_com" << 3.0;
        QTest::newRow("salary") << "SpeedButton1"
                                << "DBEdit8"
                                << "5"
                                << "salary" << 5.0;
    }
    // The staff register: a value typed into a box reached by Enter replaces what the box held.
    void staffTypedOver() {
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(double, saved);
        // The first record, which the register opens on: the administrator's own.
        QVERIFY(db_->exec("update sale set sale_name = ?, salary = 0, sale_com = 12.5 where sale_no = '001'",
                          {widest(QStringLiteral("สมชาย ใจดีมีทรัพย์ "), 80, QChar(0x0E22))}));
        startLoggedIn(QStringLiteral("0"), false);
        auto *w = openFromMenu<QWidget>("mmref_sale", "Ref_Sale_Sql");
        QVERIFY(w);
        QVERIFY(tabTo(w->findChild<QPushButton *>(button)));
        press(Qt::Key_Return);
        const bool adding = button == QLatin1String("SpeedButton1");
        if (adding) {
            // Add starts in the code box; a code as wide as the register holds.
            QCOMPARE(focused(), w->findChild<QLineEdit *>(QStringLiteral("DBEdit1")));
            type(QStringLiteral("S8888888"));
        } else {
            QVERIFY(tabTo(w->findChild<QLineEdit *>(QStringLiteral("DBEdit1"))));
        }
        // Enter along the record's chain to the box.
        auto *target = w->findChild<QLineEdit *>(box);
        for (int i = 0; i < 12 && focused() != target; ++i)
            press(Qt::Key_Return);
        QCOMPARE(focused(), target);
        type(typed);
        QCOMPARE(target->text(), typed);
        while (focused() != w->findChild<QPushButton *>(QStringLiteral("Button8")) && focused()->inherits("QLineEdit"))
            press(Qt::Key_Return);
        QCOMPARE(focused(), w->findChild<QPushButton *>(QStringLiteral("Button8")));
        press(Qt::Key_Return);
        const QString code = adding ? QStringLiteral("S8888888") : QStringLiteral("001");
        QSqlQuery q(db_->db());
        QVERIFY(q.prepare(QStringLiteral("select %1 from sale where sale_no = ?").arg(column)));
        q.addBindValue(code);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toDouble(), saved);
        QVERIFY2(prompts_->log.empty(), qPrintable(prompts_->texts().join(QLatin1Char('\n'))));
    }

    void saleLinesLeftByShiftTab_data() {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("windowName");
        QTest::newRow("quick sale") << "mmpos_include"
                                    << "pos_quick";
        QTest::newRow("detailed sale") << "mmpos_sql"
                                       << "pos_sql";
    }
    // A sale with two lines: Shift+Tab from the product-code box passes through the line grid and on, never
    // moving the highlighted line; the grid shows that it has the focus, and a code typed there goes into the
    // product-code box.
    void saleLinesLeftByShiftTab() {
        QFETCH(QString, itemName);
        QFETCH(QString, windowName);
        const QString first = widest(QStringLiteral("P"), 15, QLatin1Char('8'));
        const QString second = widest(QStringLiteral("Q"), 15, QLatin1Char('7'));
        QVERIFY(
            db_->exec("insert into product (pro_no, pro_name, pro_unit, cut_stock, type_price, tax_rate, pro_sprice,"
                      " pro_bprice, lot_default) select ?, pro_name, pro_unit, '0', '0', 7, 12, 4, '' from product"
                      " where pro_no = ?",
                      {second, first}));
        startLoggedIn(QStringLiteral("0"), false);
        auto *w = openFromMenu<QWidget>(qPrintable(itemName), qPrintable(windowName));
        QVERIFY(w);
        auto *code = w->findChild<QLineEdit *>(QStringLiteral("Edit4"));
        auto *lines = w->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        QVERIFY(code && lines);
        // The first bill of a new file asks for its number.
        prompts_->inputs.push_back(QStringLiteral("000001"));
        type(QStringLiteral("089-9999-9999"));
        press(Qt::Key_Return);
        prompts_->clear();
        for (const QString &product : {first, second}) {
            QCOMPARE(focused(), code);
            type(product);
            press(Qt::Key_Return);
        }
        QCOMPARE(lines->model()->rowCount(), 2);
        QCOMPARE(focused(), code);
        const int row = lines->currentIndex().row();

        bool gridReached = false;
        for (int i = 0; i < 70; ++i) {
            QWidget *from = focused();
            press(Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY2(focused() != from, qPrintable(QStringLiteral("stuck on ") + nameOf(from)));
            QCOMPARE(lines->currentIndex().row(), row);
            gridReached = gridReached || focused() == lines;
        }
        QVERIFY(gridReached);

        QVERIFY(code->text().isEmpty());
        for (int i = 0; i < 70 && focused() != lines; ++i)
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), lines);
        // The grid paints otherwise with the focus than without it, so that the clerk sees where the keys go.
        const QImage withFocus = lines->grab().toImage();
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(focused() != lines);
        QVERIFY2(lines->grab().toImage() != withFocus, "the line grid does not show that it has the focus");
        press(Qt::Key_Tab);
        QCOMPARE(focused(), lines);
        type(first);
        QCOMPARE(lines->currentIndex().row(), row);
        QCOMPARE(focused(), code);
        QCOMPARE(code->text(), first);
        press(Qt::Key_Return);
        QCOMPARE(lines->model()->rowCount(), 3);
        QVERIFY2(prompts_->log.empty(), qPrintable(prompts_->texts().join(QLatin1Char('\n'))));
    }

    void multiLineBoxLeftByTab_data() {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<bool>("secondPage");
        QTest::newRow("customer's interests") << "mmref_customer"
                                              << "Ref_Cust_Sql"
                                              << "Memo1" << false;
        QTest::newRow("office's send-data text") << "mmref_office"
                                                 << "Ref_Office_Sql"
                                                 << "Memo2" << true;
    }
    // Tab and Shift+Tab leave a multi-line box for the next and previous control and type nothing into it.
    void multiLineBoxLeftByTab() {
        QFETCH(QString, itemName);
        QFETCH(QString, windowName);
        QFETCH(QString, boxName);
        QFETCH(bool, secondPage);
        QVERIFY(db_->exec("update customer set cust_favorite = ?",
                          {widest(QStringLiteral("ชอบกาแฟดำไม่ใส่น้ำตาล "), 200, QChar(0x0E0A))}));
        startLoggedIn(QStringLiteral("0"), false);
        auto *w = openFromMenu<QWidget>(qPrintable(itemName), qPrintable(windowName));
        QVERIFY(w);
        if (secondPage) {
            auto *tabs = w->findChild<QTabWidget *>();
            QVERIFY(tabs);
            QVERIFY(tabTo(tabs->tabBar()));
            press(Qt::Key_Right);
        }
        auto *box = w->findChild<QPlainTextEdit *>(boxName);
        QVERIFY(box);
        QVERIFY(tabTo(box));
        const QString text = box->toPlainText();
        press(Qt::Key_Tab);
        QVERIFY(focused() != box);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), box);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(focused() != box);
        QCOMPARE(box->toPlainText(), text);
    }
};

QTEST_MAIN(TestKeyWalk)
#include "tst_key_walk.moc"
