/*
 * Shows a small on-screen keypad, collects a value by touch or keyboard and puts it into a box of
 * a sale window. Windows register themselves with SetKeypadClientWindow(); Open() then shows a
 * keypad for a named target, and after Enter handOver() fills the matching box and runs the
 * window's follow-up step. The value typed is kept in the global KeypadValue, which the display
 * mirrors. Keypads run one after another in Open()'s loop: a request made while one is active is
 * parked and served once that one is destroyed.
 */
#include "pos/cv_keyboard.h"

#include "core/cglobal.h"
#include "ui/windowsupport.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

using namespace cglobal;

namespace {

// A static inside a function is built at the first call, so registering is possible even during
// program start-up.
std::map<int, KeypadClientWindow> &clients() {
    static std::map<int, KeypadClientWindow> registered;
    return registered;
}

struct TargetPlace {
    const char *target;
    int top;
    int left;
    const char *caption;
};

// Here top comes before left, the reverse of the key table below.
const TargetPlace kTargets[] = {
    {"lo_cust", 80, 160, " Customer No"},
    {"lo_product", 200, 160, " Product No"},
    {"lo_qty", 200, 200, "QTY"},
    {"lo_discount_per", 200, 280, " Discount %"},
    {"lo_discount_percent_all", 100, 474, " Sum Discount %"},
    {"lo_discount_bath_all", 100, 161, " Sum Discount Bath"},
};

// Key faces and their places in the designed window (left, top), keys 1 to 15.
struct KeyFace {
    const char *face;
    int left;
    int top;
};
// The index is the key number less one: entry 11 is key 12, Enter.
const KeyFace kKeys[15] = {
    {"1", 4, 46},   {"2", 57, 46},  {"3", 110, 46}, {"4", 4, 99},    {"5", 57, 99},
    {"6", 110, 99}, {"7", 4, 152},  {"8", 57, 152}, {"9", 110, 152}, {"0", 57, 205},
    {".", 4, 205},  {"↵", 163, 46}, {"*", 4, 259},  {"%", 110, 259}, {"←", 110, 205},
};

// The window the keypad hands its value to: the one KeypadClient names, else (when that one has closed
// since) the registered window that opened the keypad, else none.
KeypadClientWindow servedWindow(const QWidget *opener) {
    const auto named = clients().find(KeypadClient);
    if (named != clients().end() && named->second.window)
        return named->second;
    for (const auto &[client, served] : clients()) {
        if (served.window && served.window == opener)
            return served;
    }
    return {};
}

// Keypads asked for while one is handing its value over wait for it (see Tv_keyboard::Open).
bool openLoopRunning = false;
// A single slot: a second request made while one is waiting replaces it.
QString nextTarget;
QPointer<QWidget> nextParent;

} // namespace

void SetKeypadClientWindow(int client, const KeypadClientWindow &served) {
    // Registering the same client number again replaces its earlier window and steps.
    clients()[client] = served;
}

Tv_keyboard::Tv_keyboard(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("v_keyboard"));
    setModal(true);
    resize(220, 333);
    setFixedSize(220, 333);
    setStyleSheet(QStringLiteral("Tv_keyboard { background: silver; }"));

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(4, 4, 212, 38);
    Panel2->setAutoFillBackground(true);
    Panel2->setStyleSheet(QStringLiteral("background: white;"));
    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(2, 0, 208, 38);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = Label1->font();
    big.setPixelSize(DisplayPixelSize);
    Label1->setFont(big);

    for (int i = 0; i < 15; ++i) {
        auto *key = new QPushButton(QString::fromUtf8(kKeys[i].face), this);
        key->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        // The buttons take no focus, so after a touch the physical keyboard still types into the
        // keypad through keyPressEvent().
        key->setFocusPolicy(Qt::NoFocus);
        key->setAutoDefault(false);
        key->setGeometry(kKeys[i].left, kKeys[i].top, 49, 49);
        connect(key, &QPushButton::clicked, this, [this, i] { ImageClick(i + 1); });
        Image[i] = key;
    }
    // Enter is stretched over the key rows: from 46, a height of 262 ends at 308, the lower edge
    // of the bottom row (259 + 49).
    Image[11]->setGeometry(163, 46, 51, 262); // Enter
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 313, 220, 20);
    setFocusPolicy(Qt::StrongFocus);
    FormCreate();
}

Tv_keyboard::~Tv_keyboard() = default;

void Tv_keyboard::FormCreate() {
    KeypadValue.clear();
    Label1->clear();
    // A copy is kept because the global KeypadTarget changes with the next keypad. A target not in
    // the table gets neither a place nor a title.
    Target = KeypadTarget;
    for (const TargetPlace &t : kTargets) {
        if (Target == QLatin1String(t.target)) {
            PlaceOnScreen(this, QPoint(t.left, t.top));
            setWindowTitle(QString::fromUtf8(t.caption));
        }
    }
    Panel1->setText(QStringLiteral(" ESC = Close"));
}

// Shows the keypad for target and then any asked for meanwhile. For example, Enter on "lo_qty" can
// call Open() for "lo_product" from handOver(). That call finds the loop running, stores the
// target and returns; the quantity keypad is destroyed, and the loop's next round shows the
// product keypad.
void Tv_keyboard::Open(const QString &target, QWidget *parent) {
    if (openLoopRunning) {
        nextTarget = target;
        nextParent = parent;
        return;
    }
    openLoopRunning = true;
    QString current = target;
    QPointer<QWidget> owner = parent;
    while (!current.isEmpty()) {
        // Cleared in each round, so the loop ends when the keypad just closed has asked for no
        // other.
        nextTarget.clear();
        KeypadTarget = current;
        {
            Tv_keyboard keypad(owner);
            forms::v_keyboard = &keypad;
            keypad.exec();
            // Done after exec() has returned, so the keypad is already closed when the sale
            // window's steps run.
            if (keypad.handOver_)
                keypad.handOver();
        }
        current = nextTarget;
        owner = nextParent;
    }
    openLoopRunning = false;
}

void Tv_keyboard::ShowKeypadText() {
    showOnDisplay(KeypadValue);
}

// A barcode of 13 digits and more is shown whole: the type gets smaller rather than the text cut.
void Tv_keyboard::showOnDisplay(const QString &text) {
    QFont font = Label1->font();
    // Starts from the full size on each call, so the type grows back when digits are removed. It
    // stops shrinking at 8 pixels, even if the text is still too wide.
    int size = DisplayPixelSize;
    font.setPixelSize(size);
    const int room = Label1->contentsRect().width();
    while (size > 8 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(--size);
    Label1->setFont(font);
    Label1->setText(text);
}

void Tv_keyboard::append(const QString &text) {
    KeypadValue += text;
    ShowKeypadText();
}

// Works from the text on display and writes the result back to KeypadValue: "125" becomes "12". On
// an empty display nothing happens.
void Tv_keyboard::backspace() {
    if (!Label1->text().isEmpty()) {
        KeypadValue = Label1->text().chopped(1);
        showOnDisplay(KeypadValue);
    }
}

// Keys are numbered from 1. Keys 1 to 10 add their own face, so key 10 adds "0" from kKeys[9].
void Tv_keyboard::ImageClick(int key) {
    if (key >= 1 && key <= 10) {
        append(QString::fromUtf8(kKeys[key - 1].face));
    } else if (key == 11) {
        append(QStringLiteral("."));
    } else if (key == 12) {
        enter();
    } else if (key == 13) {
        // "*": the quantity for the next line, on a keypad of its own.
        if (TouchKeypad == QLatin1String("1")) {
            // Rejecting leaves handOver_ false, so what was typed here is not put into a box.
            // Open() then parks the quantity keypad, which appears once this one is gone.
            reject();
            Open(QStringLiteral("lo_qty"), parentWidget());
        }
    } else if (key == 15) {
        backspace();
    }
}

// Notes the value and closes; the boxes are filled later by Open().
void Tv_keyboard::enter() {
    hide();
    if (Label1->text().isEmpty())
        showOnDisplay(QStringLiteral("0"));
    // Closing makes an empty value "0"; the box gets what was typed, the empty text included.
    handedValue_ = KeypadValue;
    handOver_ = true;
    accept();
}

// Target decides which box gets the value, which gets the focus and which step runs. Boxes and
// panels are found by object name in the served window, and one that does not exist is skipped.
// The box is filled before the step runs, since the step receives no argument.
void Tv_keyboard::handOver() {
    const KeypadClientWindow served = servedWindow(parentWidget());
    if (!served.window)
        return;
    QWidget *w = served.window;
    auto box = [w](const char *name) { return w->findChild<QLineEdit *>(QString::fromLatin1(name)); };
    auto panel = [w](const char *name) { return w->findChild<QWidget *>(QString::fromLatin1(name)); };
    // Returns the box, or null when there is none, so a caller can set the focus in the same test.
    auto put = [](QLineEdit *b, const QString &text) {
        if (b)
            b->setText(text);
        return b;
    };
    // Calling an empty std::function throws, so a step the window did not register is passed over.
    auto run = [](const std::function<void()> &step) {
        if (step)
            step();
    };
    const QString value = handedValue_;
    if (Target == QLatin1String("lo_cust")) {
        put(box("Edit1"), value);
        run(served.FindCustomerForBill);
    } else if (Target == QLatin1String("lo_product")) {
        put(box("Edit4"), value);
        run(served.FindProductForLine);
    } else if (Target == QLatin1String("lo_qty")) {
        put(box("Edit5"), value);
        if (QLineEdit *code = box("Edit4"))
            code->setFocus();
        // With the touch keypad on, a quantity is followed by a keypad for the product.
        if (TouchKeypad == QLatin1String("1"))
            Open(QStringLiteral("lo_product"), w);
    } else if (Target == QLatin1String("lo_discount_per")) {
        put(box("Edit7"), value);
        if (QLineEdit *code = box("Edit4"))
            code->setFocus();
    } else if (Target == QLatin1String("lo_discount_percent_all")) {
        if (QLineEdit *b = put(box("Edit11"), value))
            b->setFocus();
        if (QWidget *p = panel("Panel2"))
            p->hide();
        run(served.ApplyPercentDiscountAll);
    } else if (Target == QLatin1String("lo_discount_bath_all")) {
        if (QLineEdit *b = put(box("DBEdit1"), value))
            b->setFocus();
        if (QWidget *p = panel("Panel6"))
            p->hide();
        run(served.SaveBillTotals);
    }
}

void Tv_keyboard::keyPressEvent(QKeyEvent *e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Backspace:
        backspace();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enter();
        return;
    default:
        break;
    }
    const QString text = e->text();
    // Any printable character is accepted, letters included, so codes can be typed or scanned in.
    // Others, such as the arrow keys, go to the dialog.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        append(text);
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tv_keyboard::done(int result) {
    // FormClose() runs once, even if done() is called again for the same keypad.
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QDialog::done(result);
}

// Runs on Enter and on cancel alike. An empty value becomes "0" for code that reads KeypadValue
// afterwards, while digits typed before Escape stay in it. The served window's discount panels are
// hidden whatever the target was, so cancelling a discount also puts its panel away.
void Tv_keyboard::FormClose() {
    if (KeypadValue.isEmpty())
        KeypadValue = QStringLiteral("0");
    if (Label1->text().isEmpty())
        showOnDisplay(QStringLiteral("0"));
    const KeypadClientWindow served = servedWindow(parentWidget());
    if (!served.window)
        return;
    for (const char *name : {"Panel2", "Panel6"}) {
        if (QWidget *p = served.window->findChild<QWidget *>(QString::fromLatin1(name)); p && p->isVisible())
            p->hide();
    }
}
