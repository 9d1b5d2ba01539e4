#include "ui/clerkkeys.h"

#include "ui/commonwidgets.h"
#include "ui/listkeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

namespace {

constexpr const char *KeysProperty = "clerkKeys";
constexpr const char *CancelWorkProperty = "clerkCancelWork";

bool workedWithKeys(const QWidget *w) {
    for (; w; w = w->parentWidget())
        if (w->property(KeysProperty).toBool())
            return true;
    return false;
}

// The whole value selected with the cursor at its start, so that a long value shows its first words.
void selectWhole(QLineEdit *box) {
    const int length = int(box->text().size());
    box->setSelection(length, -length);
}

bool arrivesWithoutClerk(Qt::FocusReason reason) {
    // A click puts the cursor where it was clicked, and a popup closing (a completer, a menu) gives the
    // focus back to the box the clerk is typing in; every other arrival is the window's or a key's doing
    // (Tab, the Enter chain, a refusal, a save, a message box or a pick closing, the window coming back),
    // and what is typed next replaces the value.
    return reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason;
}

// The line edit that shows w's value, when w shows one.
QLineEdit *valueBox(QWidget *w) {
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box;
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    return nullptr;
}

constexpr const char *UntouchedProperty = "clerkUntouched";
constexpr const char *WatchedProperty = "clerkWatched";

// A box the focus reached and the clerk has not typed in yet: a value the window writes into it now
// (after its setFocus, or behind the message that gave the focus back) is selected as well, so that the
// next key replaces it and never joins it.
void keepSelectedUntilTyped(QLineEdit *box) {
    box->setProperty(UntouchedProperty, true);
    if (box->property(WatchedProperty).toBool())
        return;
    box->setProperty(WatchedProperty, true);
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (box->hasFocus() && box->property(UntouchedProperty).toBool())
            selectWhole(box);
    });
}

// From the clerk's first key or click in w on, the box holds what the clerk makes of it.
void touched(QObject *w) {
    if (!w->isWidgetType())
        return;
    if (QLineEdit *box = valueBox(static_cast<QWidget *>(w)))
        box->setProperty(UntouchedProperty, QVariant());
}

// An input method event that types or composes something; the one a window system's input context sends
// when a box takes the focus carries nothing.
bool bringsText(const QInputMethodEvent *event) {
    return !event->commitString().isEmpty() || !event->preeditString().isEmpty() || event->replacementLength() > 0;
}

// A key that edits or moves in the value: from there on the clerk decides what the box holds.
bool typesInBox(const QKeyEvent *key) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35)
        return false;
    return true;
}

// Selects a box's whole value once more after the events being delivered now: a box refused on leaving
// takes the focus back while its leaving is still being delivered, and the line edit's own leaving then
// drops the selection; the empty input method event a window system sends on the focus's arrival puts the
// cursor at the start. A box the clerk has not typed in yet has its whole value selected when the next key
// comes.
void reselectLater(QWidget *w) {
    QLineEdit *box = valueBox(w);
    if (!box || !box->property(UntouchedProperty).toBool())
        return;
    QPointer<QLineEdit> kept = box;
    QMetaObject::invokeMethod(
        box,
        [kept] {
            if (kept && kept->hasFocus() && kept->property(UntouchedProperty).toBool() && !kept->hasSelectedText())
                selectWhole(kept);
        },
        Qt::QueuedConnection);
}

void selectOnArrival(QWidget *w, Qt::FocusReason reason) {
    if (!arrivesWithoutClerk(reason))
        return;
    if (QLineEdit *box = valueBox(w)) {
        selectWhole(box);
        keepSelectedUntilTyped(box);
        reselectLater(box);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
        spin->selectAll();
    }
}

// A tab widget shows its tab bar's focus as its own; with the bar hidden nothing would show it, and
// Tab would stop on a page title no one sees.
void skipHiddenTabBars(QWidget *window) {
    constexpr const char *skipped = "tabBarSkipped";
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        const bool hidden = tabs->tabBar()->isHidden();
        if (hidden == tabs->property(skipped).toBool())
            continue;
        tabs->setProperty(skipped, hidden);
        // Both take the focus by Tab when the bar shows, as a tab widget does by itself.
        tabs->setFocusPolicy(hidden ? Qt::NoFocus : Qt::TabFocus);
        tabs->tabBar()->setFocusPolicy(hidden ? Qt::NoFocus : Qt::TabFocus);
    }
}

// Makes w take Tab and Enter as a clerk's keys, before it sees them.
void prepare(QWidget *w) {
    if (auto *view = qobject_cast<QAbstractItemView *>(w))
        view->setTabKeyNavigation(false);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
        text->setTabChangesFocus(true);
    else if (auto *rich = qobject_cast<QTextEdit *>(w))
        rich->setTabChangesFocus(true);
    else if (auto *button = qobject_cast<QPushButton *>(w))
        button->setAutoDefault(true);
}

// The closed combo box taking a stepping key just now.
const QComboBox *steppingCombo = nullptr;

// The combo box whose closed list a key press on w would step through; none for Enter and Tab, which
// leave the box, and while the list is open (its own view takes the keys then).
QComboBox *closedComboStepped(QWidget *w, const QKeyEvent *key) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return nullptr;
    default:
        break;
    }
    auto *combo = qobject_cast<QComboBox *>(w);
    if (!combo && w->parentWidget())
        if (auto *owner = qobject_cast<QComboBox *>(w->parentWidget()); owner && owner->lineEdit() == w)
            combo = owner;
    // An open list takes the keys itself (they never reach the box); asking the box for its list would make
    // one that was never opened.
    return combo && !QApplication::activePopupWidget() ? combo : nullptr;
}

// Sees the focus and the keys of every widget of the windows worked with keys; whatever a window does with
// a key itself (its own filters, its Enter chain) runs after it, unchanged.
class ClerkKeys : public QObject {
public:
    static void ensure() {
        static QPointer<ClerkKeys> one;
        if (!one)
            one = new ClerkKeys(qApp);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (!watched->isWidgetType())
            return false;
        if (type == QEvent::InputMethod && !bringsText(static_cast<QInputMethodEvent *>(event))) {
            reselectLater(static_cast<QWidget *>(watched));
            return false;
        }
        if (type == QEvent::MouseButtonPress || type == QEvent::InputMethod || type == QEvent::FocusOut) {
            touched(watched);
            if (type == QEvent::FocusOut)
                noteFocusLeaving(static_cast<QWidget *>(watched));
            else
                takenFrom_ = nullptr;
            return false;
        }
        if (type != QEvent::FocusIn && type != QEvent::KeyPress)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (type == QEvent::FocusIn)
            noteFocusArriving(w, static_cast<QFocusEvent *>(event)->reason());
        else
            takenFrom_ = nullptr;
        if (!workedWithKeys(w))
            return false;
        prepare(w);
        if (type == QEvent::FocusIn) {
            selectOnArrival(w, static_cast<QFocusEvent *>(event)->reason());
            return false;
        }
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && cancelWork(w))
            return true;
        if (typesInBox(key))
            touched(w);
        if (QComboBox *combo = closedComboStepped(w, key); combo && !steppingCombo) {
            // The box takes the key as ever, marked for the time it does, so that a window's "entry
            // chosen, move on" stays in the box.
            steppingCombo = combo;
            QCoreApplication::sendEvent(watched, event);
            steppingCombo = nullptr;
            return true;
        }
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        skipHiddenTabBars(w->window());
        // A date box takes Tab to its next part (day, month, year) and would hold the focus; its parent
        // moves the focus on from it as from any box.
        if (qobject_cast<QAbstractSpinBox *>(w) && w->parentWidget() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QKeyEvent onward(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(w->parentWidget(), &onward);
            return true;
        }
        return false;
    }

private:
    explicit ClerkKeys(QCoreApplication *app) : QObject(app) { app->installEventFilter(this); }

    // Esc in w's window presses the window's Cancel while it can be pressed; true when it did.
    static bool cancelWork(QWidget *w) {
        // An open list, completer or menu takes its own Esc (it closes).
        if (QApplication::activePopupWidget())
            return false;
        QWidget *window = w->window();
        auto *cancel = window->property(CancelWorkProperty).value<QPointer<QAbstractButton>>().data();
        if (!cancel || !cancel->isEnabled() || !cancel->isVisibleTo(window) || !window->isVisible())
            return false;
        cancel->click();
        return true;
    }

    // Disabling the widget with the focus (a Save or a Cancel turning itself off) makes Qt hand the focus
    // on to the next in the chain, often Close or a print button, where the next Enter would close or
    // print. The window's next piece of work takes it instead, unless the window puts it somewhere itself.
    void noteFocusLeaving(QWidget *w) { takenFrom_ = w->isEnabled() ? nullptr : w; }
    void noteFocusArriving(QWidget *w, Qt::FocusReason reason) {
        if (!takenFrom_)
            return;
        QPointer<QWidget> from = takenFrom_;
        takenFrom_ = nullptr;
        // Qt hands the focus of a disabled widget on as a Tab would.
        if (reason != Qt::TabFocusReason || from->window() != w->window())
            return;
        QPointer<QWidget> handed = w;
        QMetaObject::invokeMethod(
            this,
            [handed] {
                if (handed && handed->window()->focusWidget() == handed)
                    if (QWidget *next = NextWorkOf(handed->window()); next && next != handed)
                        next->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> takenFrom_;
};

// Scrolls every scroll area holding the widget that took the focus so that the widget shows. A scroll area
// does so by itself only for Tab; a window's own setFocus (Add, Edit, a refusal, its Enter chain) would
// otherwise leave the clerk typing into a box out of sight.
class FocusInView : public QObject {
public:
    static void ensure() {
        static QPointer<FocusInView> one;
        if (!one)
            one = new FocusInView(qApp);
    }

private:
    explicit FocusInView(QApplication *app) : QObject(app) {
        connect(app, &QApplication::focusChanged, this, [](QWidget *, QWidget *now) { bringIntoView(now); });
    }
    static void bringIntoView(QWidget *w) {
        if (!w || !workedWithKeys(w))
            return;
        // Scroll areas inside scroll areas: the inner one first, then the outer one shows it in turn.
        QWidget *shown = w;
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            auto *area = qobject_cast<QScrollArea *>(p);
            if (!area || !area->widget() || !area->widget()->isAncestorOf(shown))
                continue;
            area->ensureWidgetVisible(shown);
            shown = area;
        }
    }
};

} // namespace

void SetUpKeys(QWidget *window) {
    window->setProperty(KeysProperty, true);
    skipHiddenTabBars(window);
    ClerkKeys::ensure();
    FocusInView::ensure();
}

bool SteppingThroughEntries(const QComboBox *combo) {
    return combo && steppingCombo == combo;
}

namespace {

constexpr const char *NextWorkProperty = "clerkNextWork";

} // namespace

void SetNextWork(QWidget *window, const QList<QWidget *> &places) {
    QVariantList kept;
    for (QWidget *w : places)
        kept << QVariant::fromValue(QPointer<QWidget>(w));
    window->setProperty(NextWorkProperty, kept);
}

QWidget *NextWorkOf(const QWidget *window) {
    for (const QVariant &v : window->property(NextWorkProperty).toList()) {
        QWidget *w = v.value<QPointer<QWidget>>();
        if (w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            return w;
    }
    return nullptr;
}

void FocusNextWork(QWidget *window) {
    // The record saved or dropped reads again from its top, its code first; the next work, when it
    // stands lower in a scrolled part, is brought into view as it takes the focus.
    for (QScrollArea *area : window->findChildren<QScrollArea *>()) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
    }
    if (QWidget *next = NextWorkOf(window))
        next->setFocus();
}

bool LeaveCheckWanted(const QEvent *focusOut, std::initializer_list<const QWidget *> ways) {
    if (focusOut->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(focusOut)->reason();
    // Another window coming to the front (a message, the clerk's switch) or a menu is no leaving of the box.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // While the focus goes out, the application already names its new place.
    const QWidget *to = QApplication::focusWidget();
    for (const QWidget *way : ways)
        if (to && way && (to == way || way->isAncestorOf(to)))
            return false;
    return true;
}

void SetCancelWork(QWidget *window, QAbstractButton *cancel) {
    window->setProperty(CancelWorkProperty, QVariant::fromValue(QPointer<QAbstractButton>(cancel)));
}

namespace {

constexpr const char *TypingLimitProperty = "clerkTypingLimit";

// Refuses the keys that would take a box past its typing limit; what is pasted or dropped is not typed.
class TypingLimit : public QObject {
public:
    explicit TypingLimit(QLineEdit *box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        QString typed;
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            // A shortcut (Ctrl+V among them) types nothing itself.
            if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
                return false;
            typed = key->text();
            if (typed.isEmpty() || !typed.at(0).isPrint())
                return false;
        } else if (event->type() == QEvent::InputMethod) {
            typed = static_cast<const QInputMethodEvent *>(event)->commitString();
            if (typed.isEmpty())
                return false;
        } else {
            return false;
        }
        const qsizetype after = box_->text().size() - box_->selectedText().size() + typed.size();
        return !box_->isReadOnly() && after > box_->property(TypingLimitProperty).toInt();
    }

private:
    QLineEdit *box_;
};

} // namespace

void LimitTyping(QLineEdit *box, int characters) {
    // The box itself cuts nothing: its own limit would cut a paste as well as the keys.
    box->setMaxLength(32767);
    const bool watched = box->property(TypingLimitProperty).isValid();
    box->setProperty(TypingLimitProperty, characters);
    if (!watched)
        new TypingLimit(box);
}
