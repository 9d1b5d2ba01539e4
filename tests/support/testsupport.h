#pragma once

#include "dbsupport.h"

#include <QString>

class QWidget;

// Types text into w one character at a time; works for Thai and Lao, which QTest::keyClicks cannot.
void typeText(QWidget *w, const QString &text);
