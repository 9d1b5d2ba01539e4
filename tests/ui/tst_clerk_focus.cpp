// Where the focus stands and what a box holds selected when a clerk's next key comes: the rules every window
// worked with keys shares, on a window of a few boxes and buttons.

#include "core/cglobal.h"
#include "core/prompter.h"
#include "realmessages.h"
#include "ui/commonwidgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// A record window in small: three boxes and a toolbar of Add, Edit, Save, Cancel, Print and Close, whose
// save and cancel turn Save and Cancel off before they turn Add and Edit on, the order that leaves Qt to
// hand the focus on to Print or Close.
class SmallRecord : public QWidget {
public:
    SmallRecord() {
        setObjectName(QStringLiteral("SmallRecord"));
        SetUpKeys(this);
        auto *outer = new QVBoxLayout(this);
        auto *bar = new QHBoxLayout;
        for (QPushButton **b : {&add, &edit, &save, &cancel, &print, &close}) {
            *b = new QPushButton(this);
            bar->addWidget(*b);
        }
        add->setObjectName(QStringLiteral("Add"));
        edit->setObjectName(QStringLiteral("Edit"));
        save->setObjectName(QStringLiteral("Save"));
        cancel->setObjectName(QStringLiteral("Cancel"));
        print->setObjectName(QStringLiteral("Print"));
        close->setObjectName(QStringLiteral("Close"));
        for (QPushButton *b : {add, edit, save, cancel, print, close})
            b->setText(b->objectName());
        outer->addLayout(bar);
        for (QLineEdit **e : {&first, &box, &last}) {
            *e = new QLineEdit(this);
            outer->addWidget(*e);
        }
        first->setObjectName(QStringLiteral("first"));
        box->setObjectName(QStringLiteral("box"));
        last->setObjectName(QStringLiteral("last"));
        first->setText(QStringLiteral("C001"));
        box->setText(QStringLiteral("0.00"));
        last->setText(QStringLiteral("99"));
        terms = new QComboBox(this);
        terms->setObjectName(QStringLiteral("terms"));
        terms->addItems({QStringLiteral("CASH"), QStringLiteral("30 d."), QStringLiteral("M")});
        outer->addWidget(terms);
        SetNextWork(this, {add});
        SetCancelWork(this, cancel);
        connect(add, &QPushButton::clicked, this, [this] {
            ++adds;
            setEditing(true);
            first->setFocus();
        });
        connect(edit, &QPushButton::clicked, this, [this] {
            setEditing(true);
            first->setFocus();
        });
        connect(save, &QPushButton::clicked, this, [this] { setEditing(false); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            ++cancels;
            setEditing(false);
        });
        connect(print, &QPushButton::clicked, this, [this] { ++prints; });
        connect(close, &QPushButton::clicked, this, &QWidget::close);
        setEditing(true);
    }

    void setEditing(bool editing) {
        for (QPushButton *b : {save, cancel})
            b->setEnabled(editing);
        for (QPushButton *b : {add, edit})
            b->setEnabled(!editing);
    }

    QPushButton *add, *edit, *save, *cancel, *print, *close;
    QLineEdit *first, *box, *last;
    QComboBox *terms;
    int adds = 0;
    int cancels = 0;
    int prints = 0;
};

QWidget *focused() {
    return QApplication::focusWidget();
}

QByteArray focusName() {
    return (focused() ? focused()->objectName() : QStringLiteral("nothing")).toUtf8();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused(), key, modifiers);
    QApplication::processEvents();
}

// The clerk's click at the end of a box's value: the cursor stands there, nothing is selected.
void clickAtEnd(QLineEdit *box) {
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 4, box->height() / 2));
    box->end(false);
}

} // namespace

class TestClerkFocus : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SmallRecord> w_;

    bool opened() {
        w_ = std::make_unique<SmallRecord>();
        w_->show();
        w_->activateWindow();
        return QTest::qWaitForWindowActive(w_.get());
    }

private slots:
    void init() {
        cglobal::ResetGlobals();
        QVERIFY(opened());
    }
    void cleanup() {
        w_.reset();
        setPrompter(nullptr);
    }

    void valueReplacedWhateverBringsTheFocus_data();
    void valueReplacedWhateverBringsTheFocus();
    void valueTheWindowWritesOnArrivalIsReplaced();
    void valueTheClerkTypesIsKept();
    void saveAndCancelHandTheFocusToTheNextWork_data();
    void saveAndCancelHandTheFocusToTheNextWork();
    void nextWorkNeverTakenFromTheWindowsOwnChoice();
    void leaveCheckRunsOnlyWhenTheBoxIsLeftForWork_data();
    void leaveCheckRunsOnlyWhenTheBoxIsLeftForWork();
    void escEndsTheWorkAsCancelDoes_data();
    void escEndsTheWorkAsCancelDoes();
};

void TestClerkFocus::valueReplacedWhateverBringsTheFocus_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("expected");
    // "0.00" in the box, then 5 typed.
    QTest::newRow("Tab") << "tab"
                         << "5";
    QTest::newRow("Shift+Tab") << "backtab"
                               << "5";
    QTest::newRow("the window's Enter chain or a refusal") << "set focus"
                                                           << "5";
    QTest::newRow("a message box closed by Enter") << "message"
                                                   << "5";
    QTest::newRow("the window coming back to the front") << "activation"
                                                         << "5";
    QTest::newRow("a focus event as a window manager sends it") << "posted"
                                                                << "5";
    QTest::newRow("a click at the value's end") << "click"
                                                << "0.005";
}

// A value the focus comes to is replaced by what is typed next, whatever brought the focus there; only
// the clerk's own click puts the cursor where it was clicked.
void TestClerkFocus::valueReplacedWhateverBringsTheFocus() {
    QFETCH(QString, way);
    QFETCH(QString, expected);
    QLineEdit *box = w_->box;
    if (way == QLatin1String("tab")) {
        w_->first->setFocus();
        press(Qt::Key_Tab);
    } else if (way == QLatin1String("backtab")) {
        w_->last->setFocus();
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (way == QLatin1String("set focus")) {
        w_->first->setFocus();
        box->setFocus();
    } else {
        clickAtEnd(box);
        QCOMPARE(focused(), box);
        QVERIFY(!box->hasSelectedText());
        if (way == QLatin1String("message")) {
            RealMessageBoxes boxes;
            prompter().info(QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
            QCOMPARE(boxes.texts, QStringList({QStringLiteral("ตัวเลข...ไม่ถูกต้อง ")}));
            // The window manager gives the window back the front; the offscreen platform needs asking.
            w_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        } else if (way == QLatin1String("activation")) {
            QWidget other;
            other.setObjectName(QStringLiteral("other"));
            other.resize(200, 100);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            w_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        } else if (way == QLatin1String("posted")) {
            QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(box, &in);
        }
    }
    QCOMPARE(focused(), box);
    QTest::keyClick(box, Qt::Key_5);
    QCOMPARE(box->text(), expected);
}

// What the window writes into a box the focus has just reached (a picked code put back, a refused value
// reset) is replaced by the next key too.
void TestClerkFocus::valueTheWindowWritesOnArrivalIsReplaced() {
    QLineEdit *box = w_->box;
    w_->first->setFocus();
    box->setFocus();
    box->setText(QStringLiteral("8850005000056"));
    QTest::keyClicks(box, QStringLiteral("8850001000018"));
    QCOMPARE(box->text(), QStringLiteral("8850001000018"));
}

// Once the clerk types, the box is the clerk's: a value the window writes then (a formatted amount) is not
// thrown away by the next key.
void TestClerkFocus::valueTheClerkTypesIsKept() {
    QLineEdit *box = w_->box;
    w_->first->setFocus();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_1);
    box->setText(QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_3);
    QCOMPARE(box->text(), QStringLiteral("123"));
}

void TestClerkFocus::saveAndCancelHandTheFocusToTheNextWork_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Save") << "Save";
    QTest::newRow("Cancel") << "Cancel";
}

// Save and Cancel turn themselves off: the focus goes to Add, where Enter starts the next record, not on to
// Print or Close.
void TestClerkFocus::saveAndCancelHandTheFocusToTheNextWork() {
    QFETCH(QString, button);
    auto *b = w_->findChild<QPushButton *>(button);
    w_->first->setFocus();
    for (int i = 0; i < 12 && focused() != b; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focused(), b);
    press(Qt::Key_Return);
    QVERIFY(!b->isEnabled());
    QTRY_VERIFY2(focused() == w_->add, focusName());
    press(Qt::Key_Return);
    QCOMPARE(w_->adds, 1);
    QCOMPARE(w_->prints, 0);
    QVERIFY(w_->isVisible());
    QCOMPARE(focused(), w_->first);
}

// A window that puts the focus somewhere itself after turning the focused button off keeps it there.
void TestClerkFocus::nextWorkNeverTakenFromTheWindowsOwnChoice() {
    connect(w_->save, &QPushButton::clicked, w_.get(), [this] { w_->last->setFocus(); });
    w_->save->setFocus();
    press(Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(focused(), w_->last);
}

void TestClerkFocus::leaveCheckRunsOnlyWhenTheBoxIsLeftForWork_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("checked");
    QTest::newRow("Tab to the next box") << "tab" << true;
    QTest::newRow("click on the next box") << "click box" << true;
    QTest::newRow("Shift+Tab to Cancel") << "backtab cancel" << false;
    QTest::newRow("click on Cancel") << "click cancel" << false;
    QTest::newRow("another window") << "window" << false;
}

// A box's leave check (a code that exists) runs when the clerk goes on with the record, never when the
// focus goes to Cancel or Close or to another window, so that Cancel always ends the work.
void TestClerkFocus::leaveCheckRunsOnlyWhenTheBoxIsLeftForWork() {
    QFETCH(QString, way);
    QFETCH(bool, checked);
    int checks = 0;
    class Watch : public QObject {
    public:
        Watch(SmallRecord *w, int *checks) : w_(w), checks_(checks) {}
        bool eventFilter(QObject *, QEvent *event) override {
            if (LeaveCheckWanted(event, {w_->cancel, w_->close}))
                ++*checks_;
            return false;
        }
        SmallRecord *w_;
        int *checks_;
    } watch(w_.get(), &checks);
    // Cancel just before the box in the chain.
    QWidget::setTabOrder(w_->cancel, w_->box);
    w_->box->setFocus();
    w_->box->installEventFilter(&watch);
    QWidget other;
    if (way == QLatin1String("tab")) {
        press(Qt::Key_Tab);
    } else if (way == QLatin1String("click box")) {
        QTest::mouseClick(w_->last, Qt::LeftButton);
    } else if (way == QLatin1String("backtab cancel")) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), w_->cancel);
    } else if (way == QLatin1String("click cancel")) {
        QTest::mousePress(w_->cancel, Qt::LeftButton);
        QCOMPARE(focused(), w_->cancel);
        QTest::mouseRelease(w_->cancel, Qt::LeftButton);
    } else {
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    w_->box->removeEventFilter(&watch);
    QCOMPARE(checks, checked ? 1 : 0);
}

void TestClerkFocus::escEndsTheWorkAsCancelDoes_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("cancels");
    QTest::newRow("in a box") << "box" << 1;
    QTest::newRow("on a button") << "save" << 1;
    QTest::newRow("an open list closes first") << "open list" << 0;
    QTest::newRow("no work to end") << "browsing" << 0;
}

// Esc ends an Add or an Edit as the window's Cancel does, wherever the focus stands in the window; an open
// list takes Esc for itself, and without work going on Esc does nothing.
void TestClerkFocus::escEndsTheWorkAsCancelDoes() {
    QFETCH(QString, where);
    QFETCH(int, cancels);
    if (where == QLatin1String("box")) {
        w_->box->setFocus();
    } else if (where == QLatin1String("save")) {
        w_->save->setFocus();
    } else if (where == QLatin1String("open list")) {
        w_->terms->setFocus();
        w_->terms->showPopup();
        QTRY_VERIFY(w_->terms->view()->isVisible());
    } else {
        w_->setEditing(false);
        w_->box->setFocus();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    QCOMPARE(w_->cancels, cancels);
    if (where == QLatin1String("open list")) {
        QTRY_VERIFY(!w_->terms->view()->isVisible());
        QVERIFY(w_->cancel->isEnabled());
    } else if (cancels == 1) {
        QVERIFY(!w_->cancel->isEnabled());
        // Save, turned off under the focus, hands it to the next work rather than to Print or Close.
        if (where == QLatin1String("save"))
            QTRY_VERIFY2(focused() == w_->add, focusName());
    }
}

QTEST_MAIN(TestClerkFocus)
#include "tst_clerk_focus.moc"
