/*
 * Tests a window that keeps product sets, with the set in boxes at hand and its product lines in a
 * grid. init() fills a test database and puts a scripted prompter in place; a test then opens the
 * window, types and clicks, and checks the boxes, the grid, the messages and the stored rows. The
 * window has separate edit modes for the set and for its lines, and a save or cancel brings the
 * mode back to normal. Lines are added through a picking panel, where a product has to be picked
 * before its quantity and price are typed. Yes-or-no questions are answered from a list the test
 * sets beforehand.
 */
#include "core/cglobal.h"
#include "gridtext.h"
#include "registers/cfsuit_product.h"
#include "testsupport.h"
#include "ui/listkeys.h"
#include "ui/radiogroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <climits>

// The product-set window, driven through its components.
class TestFsuitProduct : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> t;
    // Records the messages shown, and answers questions from its answers list in order. With no
    // answer set, a question counts as answered No, which deleteSet() uses.
    std::unique_ptr<ScriptedPrompter> p;
    // A QPointer, because the window can delete itself on closing: closeWhileTypingACode() checks
    // that it turned null, and cleanup() can then still delete it without harm.
    QPointer<Tfsuit_product> w;

    Tfsuit_product *open() {
        w = new Tfsuit_product;
        w->show();
        return w;
    }
    // Sends the focus-out event straight to the box, so its leaving check runs without the focus
    // really moving or the window being active. sendEvent() handles the event before it returns
    // and does not take ownership, so a local event will do.
    static void leave(QWidget *box) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }
    static void enter(QWidget *box) { QTest::keyClick(box, Qt::Key_Return); }
    // Gives one column of the set's lines as display text, top to bottom. The tests use column 0
    // for the product code, 2 for the quantity and 6 for the line's sum.
    QStringList lineColumn(int column) const {
        QStringList out;
        for (int r = 0; r < w->DBGrid1->model()->rowCount(); ++r)
            out << w->DBGrid1->model()->index(r, column).data().toString();
        return out;
    }
    int count(const QString &sql) const { return t->value(sql).toInt(); }
    // Adds a line of the product whose code begins with prefix through the picking panel.
    void addLine(const QString &prefix, const QString &qty, const QString &price) {
        // Needs an open window that stands on a set, since Button10 is off without one. The checks
        // in here return from this helper only, so callers verify the outcome themselves.
        w->Button10->click();
        QVERIFY(w->Panel2->isVisibleTo(w));
        w->Edit7->setText(prefix);
        enter(w->Edit7);
        // Quantity and price are typed after the pick, because picking refills both boxes with 1
        // and the product's sale price and would overwrite them.
        w->Edit4->setText(qty);
        w->Edit6->setText(price);
        w->Button13->click();
    }

private slots:
    void init() {
        cglobal::Language = ScreenLanguage::Thai;
        t = std::make_unique<TestDb>();
        QVERIFY(t->ok());
        p = std::make_unique<ScriptedPrompter>();
        // The products differ in unit, price and stock flag so that a wrong pick shows. P1 and P2
        // share the first letter of their codes, while Q alone is enough to find Q1.
        QVERIFY(t->exec("insert into product (pro_no, pro_name, pro_unit, pro_group, tax_rate, cut_stock, pro_sprice) "
                        "values ('P1', 'Soap', 'pc', 'G1', 7, '1', 12.5), ('P2', 'Shampoo', 'btl', 'G1', 7, '0', 80), "
                        "('Q1', 'Towel', 'pc', 'G2', 0, '1', 150)"));
        QVERIFY(t->exec("insert into suit (suit_no, suit_name) values ('S1', 'Bath set'), ('S2', 'Gift set')"));
        // S1 has one line, 2 x 12.5 = 25, and S2 has none, so the tests have a set that may not be
        // deleted yet and one that may.
        QVERIFY(t->exec("insert into suit1 (suit_no, pro_no, pro_name, pro_qty, unit_price, sum, stk_post) "
                        "values ('S1', 'P1', 'Soap', 2, 12.5, 25, 1)"));
    }
    void cleanup() {
        // Taken down in the reverse order of init(): the window goes first, while the prompter and
        // the database it works with still exist.
        delete w;
        p.reset();
        t.reset();
    }

    void currentLineStandsWhole_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Thai") << int(ScreenLanguage::Thai);
        QTest::newRow("English") << int(ScreenLanguage::English);
        QTest::newRow("Lao") << int(ScreenLanguage::Lao);
    }
    // A set of many lines, a wrapped 50-character name among names of one line: the line just added (a
    // wrapped one, at the grid's foot) stands whole in view once the rows have their heights and the picking
    // panel beside the lines has closed again.
    void currentLineStandsWhole() {
        QFETCH(int, language);
        cglobal::Language = ScreenLanguage(language);
        // Fifty of the widest letters, in words: wider than the set's name column, whose window is wide.
        const QString wide = QStringLiteral("WWWWW MMMMM ").repeated(5).left(50);
        QVERIFY(t->exec("insert into product (pro_no, pro_name, pro_unit, pro_group, tax_rate, cut_stock, pro_sprice) "
                        "values ('W1', ?, 'pc', 'G1', 7, '1', 99)",
                        {wide}));
        // With the line from init() the set now has 21 lines. Every third one is wrapped, from i =
        // 1 up to i = 19, so the last line before the test adds its own is a tall one too.
        for (int i = 0; i < 20; ++i)
            QVERIFY(t->exec("insert into suit1 (suit_no, pro_no, pro_name, pro_qty, unit_price, sum, stk_post) "
                            "values ('S1', ?, ?, 1, 12.5, 12.5, 1)",
                            {i % 3 == 1 ? QStringLiteral("W1") : QStringLiteral("P1"),
                             i % 3 == 1 ? wide : QStringLiteral("Soap")}));
        open();
        // Waits until the window is really on screen, as the check concerns what is visible in the
        // grid.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTableView *grid = w->DBGrid1;
        for (int added = 1; added <= 2; ++added) {
            addLine(QStringLiteral("W1"), QStringLiteral("1"), QStringLiteral("99"));
            QVERIFY(!w->Panel2->isVisibleTo(w));
            // The count starts at 21, so the first round expects 22 rows with row 21 current, and
            // the second 23 rows with row 22 current.
            QCOMPARE(grid->model()->rowCount(), 21 + added);
            QCOMPARE(grid->currentIndex().row(), 20 + added);
            // Tries again for a while, since row heights and scrolling may settle only after
            // events have run. An empty text means the line is not cut; otherwise the text becomes
            // the failure message.
            QTRY_VERIFY2(CurrentLineCut(grid).isEmpty(), qPrintable(CurrentLineCut(grid)));
        }
    }

    void opensOnTheFirstSet() {
        open();
        QCOMPARE(w->windowTitle(), QString("สินค้าจัดเป็นชุด"));
        QCOMPARE(w->Edit1->text(), QString("S1"));
        QCOMPARE(w->Edit2->text(), QString("Bath set"));
        QVERIFY(w->Edit1->isReadOnly() && w->Edit2->isReadOnly());
        QCOMPARE(lineColumn(0), QStringList{"P1"});
        QCOMPARE(lineColumn(6), QStringList{"25"});
        // isVisibleTo() asks whether the panel would show if the window did, so the answer does
        // not depend on the window being on screen.
        QVERIFY(!w->Panel2->isVisibleTo(w));
        QVERIFY(!w->Button5->isEnabled() && !w->Button6->isEnabled());
        QVERIFY(w->Button10->isEnabled());
        QVERIFY(w->Button7->isHidden());
        w->DBNavigator1->findChild<QPushButton *>("nbNext")->click();
        QCOMPARE(w->Edit1->text(), QString("S2"));
        QCOMPARE(w->DBGrid1->model()->rowCount(), 0);
    }

    void noSetsNoLineButtons() {
        // The sets are removed before the window opens, so it has no set to stand on from the
        // start.
        QVERIFY(t->exec("delete from suit"));
        open();
        QVERIFY(w->Edit1->text().isEmpty());
        for (QPushButton *b : {w->Button10, w->Button11, w->Button12})
            QVERIFY(!b->isEnabled());
    }

    void addSet() {
        open();
        w->Button2->click();
        QCOMPARE(w->SetEditMode(), QString("add"));
        QVERIFY(w->Edit1->text().isEmpty() && !w->Edit1->isReadOnly());
        // No line can be added to a set that is only being typed.
        QVERIFY(!w->Button10->isEnabled());
        w->Edit1->setText("S3");
        w->Edit2->setText("Travel set");
        w->Button5->click();
        QCOMPARE(p->texts(), QStringList());
        // A successful save says nothing, returns to normal mode and leaves the window on the new
        // set, not on the first one.
        QCOMPARE(w->SetEditMode(), QString("normal"));
        QCOMPARE(w->Edit1->text(), QString("S3"));
        QCOMPARE(t->value("select suit_name from suit where suit_no = 'S3'").toString(), QString("Travel set"));
    }

    // Leaving the code box with a code in use says so and empties it; saving such a code anyway is refused.
    void codeInUse() {
        open();
        w->Button2->click();
        w->Edit1->setText("S2");
        leave(w->Edit1);
        QCOMPARE(p->texts(), QStringList{"รหัสซ้ำ..."});
        QVERIFY(w->Edit1->text().isEmpty());
        w->Edit1->setText("S1");
        // click() does not move the focus, so the leaving check has not run for S1 here. The save
        // has to find the code in use by itself, and it keeps the add mode so the typing can go
        // on.
        w->Button5->click();
        QCOMPARE(p->last(), QString("รหัสซ้ำ..."));
        QCOMPARE(w->SetEditMode(), QString("add"));
        QCOMPARE(count("select count(*) from suit where suit_no = 'S1'"), 1);
    }

    // Closing while a code in use stands in the code box closes quietly.
    void closeWhileTypingACode() {
        open();
        QApplication::setActiveWindow(w);
        w->Button2->click();
        // The box must really hold the focus before the window closes; otherwise closing would not
        // make it lose the focus, and the leaving check would not be put to the test.
        QVERIFY(QTest::qWaitFor([&] { return w->Edit1->hasFocus(); }));
        w->Edit1->setText("S1");
        w->close();
        // A deferred delete waits for the event loop, so it is carried out here by hand before w
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
        QCOMPARE(p->texts(), QStringList());
    }

    void emptyCodeRefused() {
        open();
        w->Button2->click();
        w->Edit2->setText("No code");
        w->Button5->click();
        QCOMPARE(p->texts(), QStringList{"ไม่มีรหัสข้อมูล..."});
        QCOMPARE(w->SetEditMode(), QString("add"));
        QCOMPARE(count("select count(*) from suit"), 2);
    }

    // Renaming keeps the code and the lines; the set's own code is not taken for a code in use.
    void renameSet() {
        open();
        w->Button3->click();
        QCOMPARE(w->SetEditMode(), QString("edit"));
        QVERIFY(w->Edit1->isReadOnly() && !w->Edit2->isReadOnly());
        // The code box holds S1, which exists in the table. In edit mode that is the set's own
        // code, so leaving the box must bring no message and must not empty it.
        leave(w->Edit1);
        w->Edit2->setText("Bath and towel");
        w->Button5->click();
        QCOMPARE(p->texts(), QStringList());
        QCOMPARE(w->Edit1->text(), QString("S1"));
        QCOMPARE(t->value("select suit_name from suit where suit_no = 'S1'").toString(), QString("Bath and towel"));
        QCOMPARE(count("select count(*) from suit1 where suit_no = 'S1'"), 1);
        QCOMPARE(lineColumn(0), QStringList{"P1"});
    }

    // A save the database refuses is told, and what was typed stays to be saved again.
    void failedSaveKeepsTheTyping() {
        // Makes the database refuse any new set from here on. It is created after init() has
        // stored S1 and S2, which would otherwise be refused as well.
        QVERIFY(t->exec("create trigger no_sets before insert on suit begin select raise(abort, 'locked'); end"));
        open();
        w->Button2->click();
        w->Edit1->setText("S3");
        w->Edit2->setText("Travel set");
        w->Button5->click();
        QCOMPARE(p->log.size(), std::size_t(1));
        // Only the start of the message is compared, because more text may follow it.
        QVERIFY(p->last().startsWith("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "));
        QCOMPARE(w->SetEditMode(), QString("add"));
        QCOMPARE(w->Edit1->text(), QString("S3"));
        QCOMPARE(w->Edit2->text(), QString("Travel set"));
        QVERIFY(t->exec("drop trigger no_sets"));
        // Nothing is typed again: the second save succeeds with what the refused one left in the
        // boxes.
        w->Button5->click();
        QCOMPARE(count("select count(*) from suit where suit_no = 'S3'"), 1);
    }

    void cancelShowsTheSetAgain() {
        open();
        // Moves off the first set, so that cancelling has to return to S2, where the adding began,
        // and not merely to the start of the list.
        w->DBNavigator1->findChild<QPushButton *>("nbLast")->click();
        w->Button2->click();
        w->Edit1->setText("S9");
        w->Button6->click();
        QCOMPARE(w->SetEditMode(), QString("normal"));
        QCOMPARE(w->Edit1->text(), QString("S2"));
        QCOMPARE(count("select count(*) from suit"), 2);
    }

    void deleteSet() {
        open();
        w->Button4->click();
        // S1 still has a line, so it is refused outright and no question is asked.
        QCOMPARE(p->texts(), QStringList{"ต้องลบรายการสินค้าย่อย ออกให้หมดก่อน..."});
        QCOMPARE(count("select count(*) from suit"), 2);
        p->clear();
        w->DBNavigator1->findChild<QPushButton *>("nbNext")->click();
        w->Button4->click(); // answered No
        QCOMPARE(count("select count(*) from suit"), 2);
        p->answers = {true};
        w->Button4->click();
        // The log was cleared after the refusal, so these texts come from two clicks: the first
        // asks and gets No, the second asks, gets Yes and reports the deletion.
        QCOMPARE(p->texts(), QStringList({"ต้องการลบข้อมูลนี้ ?", "ต้องการลบข้อมูลนี้ ?", "ลบรายการสำเร็จ..."}));
        QCOMPARE(count("select count(*) from suit where suit_no = 'S2'"), 0);
        QCOMPARE(w->Edit1->text(), QString("S1"));
    }

    void addLineThroughThePanel() {
        open();
        addLine("Q", "3", "12.50");
        QCOMPARE(p->texts(), QStringList());
        QVERIFY(!w->Panel2->isVisibleTo(w));
        QCOMPARE(w->LineEditMode(), QString("normal"));
        QCOMPARE(lineColumn(0), QStringList({"P1", "Q1"}));
        // The typed price counts, not the 150 from the register: 3 x 12.50 = 37.5.
        QCOMPARE(lineColumn(6), QStringList({"25", "37.5"}));
        QCOMPARE(w->DBGrid1->currentIndex().row(), 1);
        // Unit, group and stock flag are not typed in the panel but come from the product's
        // record. stk_post is stored as a real number, so it joins the text as 1.0.
        QCOMPARE(t->value("select pro_unit || '/' || pro_group || '/' || cut_stock || '/' || stk_post from suit1 "
                          "where pro_no = 'Q1'")
                     .toString(),
                 QString("pc/G2/1/1.0"));
    }

    // The panel shows the picked product, with the quantity 1 and its first sale price to start from.
    void panelShowsThePickedProduct() {
        open();
        w->Button10->click();
        QCOMPARE(w->LineEditMode(), QString("add"));
        // While a line is being added, the button that adds a set is off as well, so the two kinds
        // of editing cannot start on top of each other.
        QVERIFY(!w->Button10->isEnabled() && !w->Button2->isEnabled());
        // It opens on the product the list stands on, with an empty search box.
        QCOMPARE(w->DBGrid2->currentIndex().row(), 0);
        QCOMPARE(w->Label8->text(), QString("P1"));
        QCOMPARE(w->Edit6->text(), QString("12.5"));
        QVERIFY(w->Edit7->text().isEmpty());
        w->Edit7->setText("P2");
        enter(w->Edit7);
        QCOMPARE(w->Label8->text(), QString("P2"));
        QCOMPARE(w->Label5->text(), QString("Shampoo"));
        QCOMPARE(w->Label7->text(), QString("btl"));
        QCOMPARE(w->Label12->text(), QString("G1"));
        QCOMPARE(w->Label13->text(), QString("7"));
        QCOMPARE(w->Label20->text(), QString("0"));
        QCOMPARE(w->Edit4->text(), QString("1"));
        QCOMPARE(w->Edit6->text(), QString("80"));
        // By name: the list reorders and the search starts again.
        w->RadioGroup1->findChild<QAbstractButton *>("RadioGroup1_1")->click();
        // In name order Shampoo comes before Soap and Towel, so P2 now stands first, where P1
        // stood in code order.
        QCOMPARE(w->PickList().text(0, "pro_name"), QString("Shampoo"));
        QVERIFY(w->Edit7->text().isEmpty());
        w->Edit7->setText("Tow");
        enter(w->Edit7);
        QCOMPARE(w->Label8->text(), QString("Q1"));
        // Enter replaces the typed beginning with the full name of the product found: Tow becomes
        // Towel.
        QCOMPARE(w->Edit7->text(), QString("Towel"));
        w->Edit4->clear();
        leave(w->Edit4);
        // Leaving an empty box fills in a default, 1 for the quantity and 0 for the price. Text
        // that is no number is dealt with on saving instead, as lineRefusals() shows.
        QCOMPARE(w->Edit4->text(), QString("1"));
        w->Edit6->clear();
        leave(w->Edit6);
        QCOMPARE(w->Edit6->text(), QString("0"));
        w->Button14->click();
        QVERIFY(!w->Panel2->isVisibleTo(w));
        QVERIFY(w->Button10->isEnabled());
    }

    void lineRefusals_data() {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::newRow("a quantity that is not a number") << "P1"
                                                         << "two"
                                                         << "1"
                                                         << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("a price that is not a number") << "P1"
                                                      << "1"
                                                      << "1'0"
                                                      << "ตัวเลข...ไม่ถูกต้อง ";
    }
    void lineRefusals() {
        QFETCH(QString, pick);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, message);
        open();
        w->Button10->click();
        if (!pick.isEmpty()) {
            w->Edit7->setText(pick);
            enter(w->Edit7);
        }
        // The boxes are filled after the pick, which would reset them, and are not left before
        // saving, so the bad text reaches the save as typed.
        w->Edit4->setText(qty);
        w->Edit6->setText(price);
        w->Button13->click();
        QCOMPARE(p->texts(), QStringList{message});
        // A refusal leaves the panel open and the mode on add, so the entry can be corrected. The
        // one line counted below is the one from init().
        QVERIFY(w->Panel2->isVisibleTo(w));
        QCOMPARE(w->LineEditMode(), QString("add"));
        QCOMPARE(count("select count(*) from suit1"), 1);
    }

    // With no product in the register there is nothing to pick, and nothing is saved.
    void noProductToPick() {
        QVERIFY(t->exec("delete from product"));
        open();
        w->Button10->click();
        QVERIFY(w->Label8->text().isEmpty());
        w->Button13->click();
        QCOMPARE(p->texts(), QStringList{"ไม่พบรหัสนี้... "});
        QCOMPARE(count("select count(*) from suit1"), 1);
    }

    // A product deleted from the register after it was picked: the line is refused, not saved without it.
    void productGoneSincePicked() {
        open();
        w->Button10->click();
        w->Edit7->setText("P2");
        enter(w->Edit7);
        // The panel has already picked P2 when its record goes, so the save cannot rely on the
        // earlier pick and has to look the product up again.
        QVERIFY(t->exec("delete from product where pro_no = 'P2'"));
        w->Button13->click();
        QCOMPARE(p->texts(), QStringList{"ไม่พบรหัสนี้... "});
        QCOMPARE(count("select count(*) from suit1"), 1);
    }

    void editLine() {
        open();
        addLine("P2", "1", "80");
        // Adding P2 left the grid on row 1, so the line of P1 is chosen again before Button11
        // opens it.
        w->DBGrid1->selectRow(0);
        w->Button11->click();
        QCOMPARE(w->LineEditMode(), QString("edit"));
        QCOMPARE(w->RadioGroup1->itemIndex(), 0);
        QCOMPARE(w->Label8->text(), QString("P1"));
        // Editing starts from the line's own quantity 2, not from the 1 that a fresh pick puts in
        // the box.
        QCOMPARE(w->Edit4->text(), QString("2"));
        QCOMPARE(w->Edit6->text(), QString("12.5"));
        w->Edit4->setText("4");
        w->Button13->click();
        QCOMPARE(p->texts(), QStringList());
        QCOMPARE(lineColumn(2), QStringList({"4", "1"}));
        // The sum is worked out anew from the changed quantity: 4 x 12.5 = 50. The line of P2
        // keeps its 80.
        QCOMPARE(lineColumn(6), QStringList({"50", "80"}));
        QCOMPARE(w->DBGrid1->currentIndex().row(), 0);
    }

    void deleteLine() {
        open();
        // The answers are used up in order: the first click gets No and leaves the line, the
        // second gets Yes and removes it.
        p->answers = {false, true};
        w->Button12->click();
        QCOMPARE(count("select count(*) from suit1"), 1);
        w->Button12->click();
        QCOMPARE(count("select count(*) from suit1"), 0);
        QCOMPARE(w->DBGrid1->model()->rowCount(), 0);
        QCOMPARE(p->texts(), QStringList({"ต้องการลบข้อมูลนี้ ?", "ต้องการลบข้อมูลนี้ ?"}));
    }

    // Delete takes the line shown chosen, and after a deletion the grid shows the line a second Delete
    // would take: never one nobody sees chosen.
    void deleteTakesTheLineShownChosen() {
        open();
        addLine("P2", "1", "80");
        addLine("Q1", "3", "150");
        QCOMPARE(lineColumn(0), QStringList({"P1", "P2", "Q1"}));
        // The last added line, Q1 in row 2, is current, so one step up reaches P2 in row 1. The
        // move is made by key, as a user would make it.
        QTest::keyClick(w->DBGrid1, Qt::Key_Up);
        QCOMPARE(ChosenRow(w->DBGrid1), 1);
        p->answers = {true};
        w->Button12->click();
        QCOMPARE(lineColumn(0), QStringList({"P1", "Q1"}));
        const int chosen = ChosenRow(w->DBGrid1);
        // Checked before the list is read, because at() with a negative index would stop the
        // program.
        QVERIFY(chosen >= 0);
        const QString shown = lineColumn(0).at(chosen);
        p->answers = {true};
        w->Button12->click();
        // Either remaining line may be the chosen one, so the expected rest is worked out from
        // what the grid showed. If it showed Q1, only P1 may be left after the second deletion.
        QStringList left = {"P1", "Q1"};
        left.removeAll(shown);
        QCOMPARE(lineColumn(0), left);
    }

    void enterMovesThroughTheSetBoxes() {
        open();
        QApplication::setActiveWindow(w);
        w->Button2->click();
        // S5 is not in use; a code in use would bring a message and be emptied when the box is
        // left.
        w->Edit1->setText("S5");
        enter(w->Edit1);
        // Focus may arrive only after events have run, so the test waits for it instead of
        // checking once.
        QVERIFY(QTest::qWaitFor([&] { return w->Edit2->hasFocus(); }));
        enter(w->Edit2);
        QVERIFY(QTest::qWaitFor([&] { return w->Button5->hasFocus(); }));
    }

    void englishCaptions_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << "1";
        // Lao runs through the same checks as English, since this window shows the same captions
        // for both.
        QTest::newRow("lao") << "2";
    }
    void englishCaptions() {
        QFETCH(QString, language);
        cglobal::Language = languageFromSetting(language);
        open();
        QCOMPARE(w->windowTitle(), QString("Product sets"));
        QCOMPARE(w->Label1->text(), QString("Productsets ID."));
        QCOMPARE(w->Button13->text(), QString("Save"));
        QCOMPARE(w->Label19->text(), QString("Count Stock"));
        QCOMPARE(w->DBGrid1->model()->headerData(7, Qt::Horizontal).toString(), QString("Stk"));
        QCOMPARE(w->RadioGroup1->items(), QStringList({"Product ID.", "Product Name"}));
    }
};

QTEST_MAIN(TestFsuitProduct)
#include "tst_fsuit_product.moc"
