#include "ui/radiogroup.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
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
};

QTEST_MAIN(TestRadioGroup)
#include "tst_radiogroup.moc"
