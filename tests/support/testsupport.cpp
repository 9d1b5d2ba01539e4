/*
 * Feeds text to a widget as synthetic key clicks, one per character.
 */
#include "testsupport.h"

#include <QTest>
#include <QWidget>

void typeText(QWidget *w, const QString &text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
