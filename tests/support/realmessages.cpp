#include "realmessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

RealMessageBoxes::RealMessageBoxes() : previous_(&prompter()) {
    setPrompter(&prompter_);
    connect(&timer_, &QTimer::timeout, this, &RealMessageBoxes::answer);
    timer_.start(20);
}

RealMessageBoxes::~RealMessageBoxes() {
    // The prompter the test had before takes its messages again.
    setPrompter(previous_);
}

void RealMessageBoxes::answer() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || box == answered_ || !box->isVisible())
        return;
    // A clerk answers a box once it stands in front, as the window system puts it there; one it never
    // puts there is answered all the same after a while. A window manager on a busy machine may take
    // seconds to bring it: answered before, the box closes under a focus on its way to it, and the
    // window it stood over is never given the focus back.
    if (box != seen_) {
        seen_ = box;
        since_.start();
    }
    const int patience = QGuiApplication::platformName() == QLatin1String("offscreen") ? 2000 : kWindowSystemPatience;
    if (!box->isActiveWindow() && since_.elapsed() < patience)
        return;
    answered_ = box;
    texts << box->text();
    if (clickSingleButton && box->buttons().size() == 1) {
        QAbstractButton *ok = box->buttons().first();
        QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
        return;
    }
    int key = Qt::Key_Return;
    if (!keys.empty()) {
        key = keys.front();
        keys.pop_front();
    }
    // Pressed where the box's own focus is, as the keyboard presses it.
    QWidget *target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, Qt::Key(key));
}
