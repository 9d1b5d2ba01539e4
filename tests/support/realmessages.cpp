#include "realmessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

RealMessageBoxes::RealMessageBoxes() {
    setPrompter(&prompter_);
    connect(&timer_, &QTimer::timeout, this, &RealMessageBoxes::answer);
    timer_.start(20);
}

RealMessageBoxes::~RealMessageBoxes() {
    setPrompter(nullptr);
}

void RealMessageBoxes::answer() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || box == answered_ || !box->isVisible())
        return;
    answered_ = box;
    texts << box->text();
    int key = Qt::Key_Return;
    if (!keys.empty()) {
        key = keys.front();
        keys.pop_front();
    }
    // Pressed where the box's own focus is, as the keyboard presses it.
    QWidget *target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, Qt::Key(key));
}
