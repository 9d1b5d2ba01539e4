/*
 * Sets up and takes down the surroundings a sale window needs, and drives the window as a user
 * would. Globals come first, then the database, the current folder and the prompter; a window is
 * opened only after that. A timer-driven helper answers modal windows from inside their own event
 * loops, where the test's code is held up.
 */
#include "posfixtures.h"

#include "appfixtures.h"
#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "pos/cv_keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

bool PosWindowFixture::startPosFixture() {
    cglobal::ResetGlobals();
    cglobal::Language = ScreenLanguage::Thai;
    cglobal::OfficeNo = QStringLiteral("000");
    tdb = std::make_unique<TestDb>();
    if (!tdb->ok())
        return false;
    cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
    if (!tdb->exec(QStringLiteral("update que set que_inv_n = 'INVN1000000', que_inv_v = 'INVV2000000'")))
        return false;
    prompts = std::make_unique<ScriptedPrompter>();
    return true;
}

void PosWindowFixture::stopPosFixture() {
    // The window goes while the things it may use still exist. The QPointer is null if the window
    // was already deleted, and deleting null does nothing.
    delete window.data();
    prompts.reset();
    cwd.reset();
    tdb.reset();
}

Tpos_quick *PosWindowFixture::openWindow(int mode) {
    // Set before the window is constructed, so that the constructor and the activation both run
    // under this mode.
    cglobal::DocMode = mode;
    window = new Tpos_quick();
    window->FormActivate();
    return window;
}

Tpos_quick *PosWindowFixture::showWindow(int mode) {
    cglobal::DocMode = mode;
    window = new Tpos_quick();
    activate(*window);
    return window;
}

Tpos_quick *PosWindowFixture::openBill(int mode) {
    openWindow(mode);
    window->Button22Click(); // the walk-in customer
    return window;
}

void PosWindowFixture::addProduct(const QString &code, const QString &name, double price, const QString &cutStock) {
    QVERIFY(tdb->exec(QStringLiteral("insert into product (pro_no, pro_name, pro_unit, lot_default, cut_stock, "
                                     "type_price, tax_rate, pro_total, pro_sprice, pro_sp2, pro_sp3, pro_sp4, "
                                     "pro_sp5) values (?, ?, 'pc', '', ?, '0', 7, 0, ?, ?, ?, ?, ?)"),
                      {code, name, cutStock, price, price, price, price, price}));
}

void PosWindowFixture::type(QLineEdit *box, const QString &text) {
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

ModalCloser::ModalCloser() {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        // The timer goes on firing while a window closes; answered_ keeps that window from being
        // noted twice. As a QPointer it turns null when the window is destroyed, so a new one at
        // the same address is not mistaken for it.
        if (!modal || modal == answered_ || !modal->isVisible())
            return;
        answered_ = modal;
        // Noted before Esc is sent, while the keypad's target is still the one it was opened for.
        opened << (qobject_cast<Tv_keyboard *>(modal) ? cglobal::KeypadTarget : modal->objectName());
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    timer_.start();
}
