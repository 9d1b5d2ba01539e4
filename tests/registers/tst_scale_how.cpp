/*
 * Drives the scale and how register windows through their own boxes and buttons and checks three
 * things after each step: the stored rows, the messages raised and the state the window reports.
 * Every data row starts from a fresh database and prompter, so texts() lists only what that one
 * case raised. Cases open a window, press SpeedButton3 or SpeedButton1 to begin editing or adding,
 * fill the boxes and save, then query the table directly instead of trusting the display.
 */
#include "core/cglobal.h"
#include "registers/cRef_How.h"
#include "registers/cScale.h"
#include "testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class TestScaleHow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> t;
    std::unique_ptr<ScriptedPrompter> p;

    // Reads scale1 to scale5 with one query each and no where clause, so it relies on the table
    // holding a single row. Values come back as text, a stored 3.0 as "3".
    QStringList scaleRow() const {
        QStringList row;
        for (int i = 1; i <= 5; ++i)
            row << t->value(QString("select scale%1 from scale").arg(i)).toString();
        return row;
    }
    // Fills the boxes in the order of the scale1 to scale5 columns; values needs at least five
    // entries. setText works on a read-only box too, so callers must enter edit mode themselves.
    static void typeScale(Tfscale *w, const QStringList &values) {
        const QList<QLineEdit *> boxes = {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5};
        for (int i = 0; i < 5; ++i)
            boxes.at(i)->setText(values.at(i));
    }

private slots:
    void init() {
        // The expected messages below are the Thai texts.
        cglobal::Language = ScreenLanguage::Thai;
        t = std::make_unique<TestDb>();
        QVERIFY(t->ok());
        p = std::make_unique<ScriptedPrompter>();
    }
    void cleanup() {
        p.reset();
        t.reset();
    }

    void scaleSaved_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("whole") << QStringList{"1", "6", "12", "24", "48"} << QStringList{"1", "6", "12", "24", "48"};
        // Zero is an acceptable quantity, and blanks around a number are dropped: " 3 " is stored
        // as 3.
        QTest::newRow("decimal") << QStringList{"0", "2.5", " 3 ", "4", "5"} << QStringList{"0", "2.5", "3", "4", "5"};
    }
    void scaleSaved() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        auto *w = new Tfscale;
        w->show();
        QVERIFY(w->Edit1->isReadOnly());
        w->SpeedButton3->click();
        QCOMPARE(w->RegisterEditMode(), QString("edit"));
        typeScale(w, typed);
        w->SpeedButton8->click();
        QCOMPARE(p->texts(), QStringList());
        QCOMPARE(scaleRow(), stored);
        QCOMPARE(w->RegisterEditMode(), QString("normal"));
        // Even the whole number 6 must be stored as a real, not as the text that was typed.
        QCOMPARE(t->value("select typeof(scale2) from scale").toString(), QString("real"));
        w->close();
    }

    // The quantities are read by every sale: an empty or non-numeric box writes nothing.
    void scaleRefused_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("empty") << QStringList{"1", "6", "", "24", "48"} << "ข้อมูลไม่ครบ ไม่สามารถบันทึกได้"
                               << "";
        QTest::newRow("text") << QStringList{"1", "6", "12", "x'4", "48"} << "ตัวเลข...ไม่ถูกต้อง "
                              << "Edit4";
        // A comma is refused instead of being read as 4.8 or 48.
        QTest::newRow("comma") << QStringList{"1", "6", "12", "24", "4,8"} << "ตัวเลข...ไม่ถูกต้อง "
                               << "Edit5";
    }
    void scaleRefused() {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        const QStringList before = scaleRow();
        auto *w = new Tfscale;
        w->show();
        // focusWidget() is null unless a window of the application is active, so the focus check
        // below needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->SpeedButton3->click();
        typeScale(w, typed);
        w->SpeedButton8->click();
        QCOMPARE(p->texts(), QStringList({message}));
        QCOMPARE(scaleRow(), before);
        // A refused save stays in edit mode, leaving the typed values open to correction.
        QCOMPARE(w->RegisterEditMode(), QString("edit"));
        if (!focused.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        // Leaving the edit puts the stored quantities back; in the "text" case Edit4 drops x'4.
        w->SpeedButton6->click();
        QCOMPARE(w->Edit4->text(), before.at(3));
        w->close();
    }

    void howAddEditDelete() {
        t->exec("insert into how (how_no, how_type, how_to1, how_to2, how_to3, how_to4) values"
                " ('B1', 'drops', 'one', 'two', 'three', 'daily')");
        auto *w = new TRef_How;
        w->show();
        QCOMPARE(w->Edit1->text(), QString("B1"));
        w->SpeedButton1->click();
        QCOMPARE(w->Edit1->text(), QString());
        // The quote checks that a code is handled as text on insert, update and lookup alike.
        w->Edit1->setText("A'1");
        w->Edit6->setText("tablet");
        w->Edit5->setText(QString(40, 'x'));
        w->Button8->click();
        QCOMPARE(p->texts(), QStringList());
        QCOMPARE(t->value("select how_type from how where how_no = ?", {"A'1"}).toString(), QString("tablet"));
        // Added rows that do not sort last leave the last row current.
        QCOMPARE(w->Edit1->text(), QString("B1"));

        w->DBGrid1->selectRow(0);
        QCOMPARE(w->Edit1->text(), QString("A'1"));
        w->SpeedButton3->click();
        // EditCode() keeps the code the edit began with, so changing the key renames that row: A'2
        // then exists once and A'1 is gone.
        QCOMPARE(w->EditCode(), QString("A'1"));
        w->Edit1->setText("A'2");
        w->Button8->click();
        QCOMPARE(t->value("select count(*) from how where how_no = ?", {"A'2"}).toInt(), 1);
        QCOMPARE(t->value("select count(*) from how where how_no = ?", {"A'1"}).toInt(), 0);
        QCOMPARE(w->Edit1->text(), QString("A'2"));

        // The answer must be queued before the click, which asks for confirmation.
        p->answers = {true};
        w->SpeedButton4->click();
        QCOMPARE(p->texts(), QStringList({"ต้องการลบข้อมูลนี้ ?"}));
        QCOMPARE(t->value("select count(*) from how").toInt(), 1);
        w->close();
    }

    void howRefused_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "ข้อมูลไม่ครบ ไม่สามารถบันทึกได้";
        QTest::newRow("duplicate") << "B1"
                                   << "รหัสข้อมูลซ้ำ ...";
    }
    void howRefused() {
        QFETCH(QString, code);
        QFETCH(QString, message);
        t->exec("insert into how (how_no, how_type) values ('B1', 'drops')");
        auto *w = new TRef_How;
        w->show();
        w->SpeedButton1->click();
        w->Edit1->setText(code);
        w->Button8->click();
        QCOMPARE(p->texts(), QStringList({message}));
        QCOMPARE(w->RegisterEditMode(), QString("add"));
        // Neither the empty nor the repeated code adds a row beside B1.
        QCOMPARE(t->value("select count(*) from how").toInt(), 1);
        w->SpeedButton6->click();
        QCOMPARE(w->Edit1->text(), QString("B1"));
        w->close();
    }

    void howDuplicateOnLeavingCode() {
        t->exec("insert into how (how_no) values ('B1')");
        auto *w = new TRef_How;
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->SpeedButton1->click();
        // The code is typed with key events and the focus then moved, since here the duplicate is
        // reported on leaving the box, before any save.
        QTest::keyClicks(w->Edit1, "B1");
        w->Edit6->setFocus();
        QCOMPARE(p->texts(), QStringList({"รหัสข้อมูลซ้ำ ..."}));
        QVERIFY(!w->Button8->isEnabled());
        w->close();
    }
};

QTEST_MAIN(TestScaleHow)
#include "tst_scale_how.moc"
