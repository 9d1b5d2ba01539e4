#include "ui/radiogroup.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// Choice lists whose items are named again after the window is built (the English and Lao captions) are
// walked by Tab where they stand, between the boxes above and below them, not after the window's last widget.
class TestRadioGroup : public QObject {
    Q_OBJECT

private slots:
    void itemsNamedAgainKeepTheirPlaceInTheKeyWalk_data() {
        QTest::addColumn<int>("items");
        QTest::newRow("as many items") << 3;
        QTest::newRow("fewer items") << 2;
        QTest::newRow("more items") << 4;
    }
    void itemsNamedAgainKeepTheirPlaceInTheKeyWalk() {
        QFETCH(int, items);
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *above = new QLineEdit(&w);
        auto *group = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("Order"),
                                     {QStringLiteral("รหัส"), QStringLiteral("ชื่อ"), QStringLiteral("ทั้งหมด")}, &w);
        auto *next = new RadioGroup(QStringLiteral("RadioGroup3"), QStringLiteral("By"),
                                    {QStringLiteral("ก"), QStringLiteral("ข")}, &w);
        auto *below = new QLineEdit(&w);
        auto *last = new QLineEdit(&w);
        for (QWidget *child : std::initializer_list<QWidget *>{above, group, next, below, last})
            layout->addWidget(child);
        group->setItemIndex(1);
        QStringList names;
        for (int i = 0; i < items; ++i)
            names << QStringLiteral("Item %1").arg(i);
        group->setItems(names);
        next->setItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QCOMPARE(group->count(), items);
        QCOMPARE(group->itemIndex(), 1);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The list is one stop of the walk, between the box above it and the one below.
        const auto on = [](const RadioGroup *list) { return list->isAncestorOf(QApplication::focusWidget()); };
        above->setFocus();
        QTest::keyClick(above, Qt::Key_Tab);
        QVERIFY(on(group));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(on(next));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), below);
        QTest::keyClick(below, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(on(next));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(on(group));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), above);
    }

    // Tab and Shift+Tab enter a list on its chosen item, so that the first arrow picks the next one (the till's
    // currency list, whose home currency is the second item in English); a list with nothing chosen is entered
    // on its first item, where an arrow only moves (nothing was chosen to move from).
    void tabEntersOnTheChosenItem_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<int>("chosenAfter");
        QTest::addColumn<int>("focusAfter");
        QTest::newRow("second chosen, Tab") << 1 << false << 1 << int(Qt::Key_Down) << 2 << 2;
        QTest::newRow("second chosen, Shift+Tab") << 1 << true << 1 << int(Qt::Key_Down) << 2 << 2;
        QTest::newRow("second chosen, up") << 1 << false << 1 << int(Qt::Key_Up) << 0 << 0;
        QTest::newRow("last chosen, Shift+Tab") << 2 << true << 2 << int(Qt::Key_Up) << 1 << 1;
        QTest::newRow("none chosen, Tab") << -1 << false << 0 << int(Qt::Key_Down) << -1 << 1;
        QTest::newRow("none chosen, Shift+Tab") << -1 << true << 0 << int(Qt::Key_Down) << -1 << 1;
    }
    void tabEntersOnTheChosenItem() {
        QFETCH(int, chosen);
        QFETCH(bool, backwards);
        QFETCH(int, entered);
        QFETCH(int, arrow);
        QFETCH(int, chosenAfter);
        QFETCH(int, focusAfter);
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *above = new QLineEdit(&w);
        auto *list = new RadioGroup(QStringLiteral("RadioGroup3"), QStringLiteral("Currency"), {}, &w);
        auto *below = new QLineEdit(&w);
        for (QWidget *child : std::initializer_list<QWidget *>{above, list, below})
            layout->addWidget(child);
        list->setItems({QStringLiteral("US Dollar"), QStringLiteral("Thai Baht"), QStringLiteral("Lak")});
        list->setItemIndex(chosen);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit *from = backwards ? below : above;
        from->setFocus();
        QTest::keyClick(from, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), list->item(entered));
        QSignalSpy picked(list, &RadioGroup::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(arrow));
        QCOMPARE(picked.size(), chosenAfter == chosen ? 0 : 1);
        QCOMPARE(list->itemIndex(), chosenAfter);
        QCOMPARE(QApplication::focusWidget(), list->item(focusAfter));
        // The next Tab leaves the list from the item the focus is on, and Shift+Tab comes back to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), below);
        QTest::keyClick(below, Qt::Key_Backtab, Qt::ShiftModifier);
        if (chosenAfter >= 0)
            QCOMPARE(QApplication::focusWidget(), list->item(chosenAfter));
        else
            QVERIFY(list->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), above);
    }
};

QTEST_MAIN(TestRadioGroup)
#include "tst_radiogroup.moc"
