#include "ui/windowsupport.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "core/sidefiles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWidget>
#include <QWindow>

WindowConnection::~WindowConnection() {
    close();
}

bool WindowConnection::open() {
    if (!connection_ || !connection_->isOpen()) {
        statements_.reset();
        connection_ = std::make_unique<DbConnection>(owner_->objectName(), cglobal::DatabasePath);
    }
    return connection_->isOpen();
}

bool WindowConnection::ensure() {
    if (open())
        return true;
    // A file held elsewhere is said in the screen language, as at start-up; the database's own
    // English words would tell a clerk nothing.
    prompter().warning(connection_->busy()
                           ? DatabaseBusyMessage(cglobal::DatabasePath, cglobal::Language, BusyOpening::InWindow)
                           : connection_->error());
    close();
    return false;
}

StatementCache *WindowConnection::statements() const {
    if (!isOpen())
        return nullptr;
    if (!statements_)
        statements_ = std::make_unique<StatementCache>(connection_->db());
    return statements_.get();
}

void WindowConnection::close() {
    // The prepared statements belong to the connection: they go before it is closed.
    statements_.reset();
    connection_.reset();
}

QSqlDatabase WindowConnection::db() const {
    return connection_ ? connection_->db() : QSqlDatabase();
}

QString WindowConnection::error() const {
    return connection_ ? connection_->error() : QString();
}

namespace {

// Watches its window for the first of some events; runs once, then goes.
class FirstEventHook : public QObject {
public:
    FirstEventHook(QWidget *window, std::initializer_list<QEvent::Type> types, std::function<void()> run)
        : QObject(window), types_(types), run_(std::move(run)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!types_.contains(event->type()))
            return false;
        watched->removeEventFilter(this);
        // run may close or free the window, and this hook with it: nothing of this object is used after it.
        const std::function<void()> run = std::move(run_);
        deleteLater();
        run();
        return false;
    }

private:
    QList<QEvent::Type> types_;
    std::function<void()> run_;
};

} // namespace

void AtFirstActivation(QWidget *window, std::function<void()> run) {
    new FirstEventHook(window, {QEvent::WindowActivate}, std::move(run));
}

void AtFirstShowOrActivation(QWidget *window, std::function<void()> run) {
    new FirstEventHook(window, {QEvent::Show, QEvent::WindowActivate}, std::move(run));
}

void ShowInFront(QWidget *window) {
    window->show();
    window->raise();
    window->activateWindow();
}

namespace {

// Brings a line edit back to the start of its value when it is set from outside or left. Setting a box
// to the text it already holds (the same record shown again after a save, a refresh or a search) puts
// its cursor at the end without changing its text, so the cursor is watched as well as the text.
class StartOfValue : public QObject {
public:
    explicit StartOfValue(QLineEdit *box) : QObject(box), box_(box) {
        box->installEventFilter(this);
        // A combo box hands its line edit the focus events without passing them through the line edit's
        // filters: the combo box's own leaving is watched.
        if (auto *combo = qobject_cast<QComboBox *>(box->parentWidget()); combo && combo->lineEdit() == box)
            combo->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] { toStartUnlessTyping(); });
        connect(box, &QLineEdit::cursorPositionChanged, this, [this] { toStartUnlessTyping(); });
        toStartUnlessTyping();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::FocusOut)
            box_->setCursorPosition(0);
        return false;
    }

private:
    // Only a value set from outside: typed keys reach a box whose window may not be active, and a
    // selection (the whole value chosen to be typed over) is left as it was.
    void toStartUnlessTyping() {
        if (!box_->hasFocus() && !box_->isModified() && !box_->hasSelectedText() && box_->cursorPosition() != 0)
            box_->setCursorPosition(0);
    }

    QLineEdit *box_;
};

// Gives every line edit of the program its watch when it is first made ready to show, whichever window
// it belongs to and whoever fills it.
class StartOfValueForEveryBox : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Polish)
            if (auto *box = qobject_cast<QLineEdit *>(watched); box && !box->property(watchedMark).toBool()) {
                box->setProperty(watchedMark, true);
                new StartOfValue(box);
            }
        return false;
    }

private:
    static constexpr const char *watchedMark = "showsValueFromStart";
};

void watchEveryBox() {
    QCoreApplication::instance()->installEventFilter(new StartOfValueForEveryBox(QCoreApplication::instance()));
}

} // namespace

// Every line edit longer than its box shows its value from the start (a document number's prefix, a
// name's first words, an address's street) whenever the value is set or the box is left, not its end.
Q_COREAPP_STARTUP_FUNCTION(watchEveryBox)

void ShowPicture(QLabel *label, const QString &name) {
    QPixmap picture;
    if (!picture.load(SideFilePath(cglobal::AppFolder + name))) {
        label->clear();
        return;
    }
    label->setPixmap(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool EnglishScreen() {
    return cglobal::Language == ScreenLanguage::English;
}

QString ThaiOrEnglish(const char *thai, const char *eng) {
    return QString::fromUtf8(EnglishScreen() ? eng : thai);
}

QStringList ThaiOrEnglish(std::initializer_list<const char *> thai, std::initializer_list<const char *> eng) {
    QStringList out;
    for (const char *text : EnglishScreen() ? eng : thai)
        out << QString::fromUtf8(text);
    return out;
}

void SayThaiOrEnglish(const char *thai, const char *eng) {
    if (cglobal::Language == ScreenLanguage::Lao)
        return;
    prompter().info(ThaiOrEnglish(thai, eng));
}

namespace {

// What the window manager adds around a window: its title bar above, its frame at the sides.
constexpr int TitleBarAllowance = 40;
constexpr int FrameAllowance = 8;

QRect freeArea(const QWidget *window) {
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Without a screen (never on a desktop), the smallest screen the shops use.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
}

} // namespace

QSize RoomOnScreen(const QWidget *window) {
    const QRect free = freeArea(window);
    return {free.width() - FrameAllowance, free.height() - TitleBarAllowance};
}

QPoint FramePlacement(const QRect &available, const QPoint &design, const QSize &frameSize) {
    auto axis = [](int wanted, int low, int length, int room) {
        // Right or bottom edge first, then the left or top one, which wins when the frame is too big.
        return std::max(low, std::min(wanted, low + room - length));
    };
    return {axis(design.x(), available.left(), frameSize.width(), available.width()),
            axis(design.y(), available.top(), frameSize.height(), available.height())};
}

QRect WindowFrame(const QWidget *window) {
    if (const QWindow *handle = window->windowHandle(); handle && window->isVisible())
        return handle->frameGeometry();
    return window->frameGeometry();
}

namespace {

// The frame around the window: the real one once the window is on the screen, else a title bar and
// borders as the desktop adds them.
QSize frameSizeOf(const QWidget *window) {
    const QSize real = WindowFrame(window).size();
    if (window->isVisible() && real != window->size())
        return real;
    return window->size() + QSize(FrameAllowance, TitleBarAllowance);
}

// Waits for the window manager to tell the frame it put around a shown window, which it does a moment
// after the window appears (a platform without frames never does), then moves the window by its real
// frame. Until then a window on an X server stands with its inner area, not its frame, where it was put,
// and its title bar above that: at the top of the screen, above the screen.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget *window, std::function<QPoint(const QSize &frame)> place)
        : QObject(window), window_(window), place_(std::move(place)) {
        timer_.setInterval(15);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
        waited_.start();
    }

private:
    void look() {
        const QRect frame = WindowFrame(window_);
        // A move made while the window manager is still taking the window in may be read by it as the place
        // of the inner area, and a frame read while its own move is on its way looks placed and is not yet:
        // the watch ends once the frame has stood where it was put for a while, long enough for a busy
        // window manager to have answered the move (the window system records a move as made at once).
        const bool known = frame.size() != window_->size();
        const bool placed = known && frame.topLeft() == place_(frame.size());
        if (placed) {
            if (!standing_.isValid())
                standing_.start();
            if (standing_.elapsed() > 1500 || waited_.elapsed() > 10000)
                stop();
            return;
        }
        standing_.invalidate();
        // The inner area is put where the frame's place leaves it, by the frame's margins as the window system
        // tells them: the widget's own record of its place (and of its frame, which move() goes by) can lag
        // behind on a busy machine.
        if (known) {
            const QWindow *handle = window_->windowHandle();
            const QPoint inner =
                handle && window_->isVisible() ? handle->geometry().topLeft() : window_->geometry().topLeft();
            window_->setGeometry(QRect(place_(frame.size()) + (inner - frame.topLeft()), window_->size()));
        }
        // A frame the window manager never tells (a platform without frames) ends the watch; a slow one is
        // still placed once it is told, as the check comes after the move.
        if (waited_.elapsed() > 10000)
            stop();
    }

    void stop() {
        timer_.stop();
        deleteLater();
    }

    QWidget *window_;
    std::function<QPoint(const QSize &)> place_;
    QTimer timer_;
    QElapsedTimer waited_;
    QElapsedTimer standing_;
};

void placeNow(QWidget *window, const QPoint &design) {
    const QSize room = RoomOnScreen(window);
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    window->move(FramePlacement(freeArea(window), design, frameSizeOf(window)));
}

QPoint centreOf(const QRect &free, const QSize &frame) {
    return {free.x() + (free.width() - frame.width()) / 2, free.y() + (free.height() - frame.height()) / 2};
}

} // namespace

void PlaceOnScreen(QWidget *window, const QPoint &design) {
    placeNow(window, design);
    new FirstEventHook(window, {QEvent::Show}, [window, design] {
        placeNow(window, design);
        new FrameWatch(
            window, [window, design](const QSize &frame) { return FramePlacement(freeArea(window), design, frame); });
    });
}

void CentreOnScreen(QWidget *window) {
    placeNow(window, centreOf(freeArea(window), frameSizeOf(window)));
    new FirstEventHook(window, {QEvent::Show}, [window] {
        placeNow(window, centreOf(freeArea(window), frameSizeOf(window)));
        new FrameWatch(window, [window](const QSize &frame) { return centreOf(freeArea(window), frame); });
    });
}

void FitOnScreen(QWidget *window, const QSize &wanted, const QPoint &design) {
    window->resize(wanted.boundedTo(RoomOnScreen(window)));
    PlaceOnScreen(window, design);
}

void FitOnScreen(QWidget *window, const QSize &wanted) {
    const QSize size = wanted.boundedTo(RoomOnScreen(window));
    window->resize(size);
    const QRect free = freeArea(window);
    const QPoint centred(free.x() + (free.width() - size.width()) / 2,
                         free.y() + (free.height() - TitleBarAllowance - size.height()) / 2);
    window->move(centred.x(), qMax(free.y(), centred.y()));
}

void WidenOnScreen(QWidget *window, int width) {
    const int wanted = std::min(width, RoomOnScreen(window).width());
    if (wanted <= window->width())
        return;
    const QRect frame = WindowFrame(window);
    // The frame as it will stand, and where the inner area lies in it (nowhere apart without a frame).
    const QSize frameSize = frameSizeOf(window) + QSize(wanted - window->width(), 0);
    const QPoint inner = window->isVisible() ? window->geometry().topLeft() - frame.topLeft() : QPoint();
    const QPoint place = FramePlacement(freeArea(window), frame.topLeft(), frameSize);
    window->setGeometry(QRect(place + inner, QSize(wanted, window->height())));
}

void HeightenOnScreen(QWidget *window, int height) {
    const int wanted = std::min(height, RoomOnScreen(window).height());
    if (wanted <= window->height())
        return;
    const QRect frame = WindowFrame(window);
    const QSize frameSize = frameSizeOf(window) + QSize(0, wanted - window->height());
    const QPoint inner = window->isVisible() ? window->geometry().topLeft() - frame.topLeft() : QPoint();
    const QPoint place = FramePlacement(freeArea(window), frame.topLeft(), frameSize);
    window->setGeometry(QRect(place + inner, QSize(window->width(), wanted)));
}

void KeepRoomForText(QLineEdit *box, const QString &sample) {
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QMargins margins = box->textMargins();
    // A last glyph may reach past the text's advance (a Lao vowel sign over the last letter): the room
    // holds its ink too. The line edit keeps two pixels of its own on each side of the text.
    const QFontMetrics metrics(box->font());
    const int ink = std::max(metrics.horizontalAdvance(sample), metrics.boundingRect(sample).right() + 1);
    const int text = ink + margins.left() + margins.right() + 4;
    const QSize wanted = box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(text, box->height()), box);
    box->setMinimumWidth(std::max(box->minimumWidth(), wanted.width()));
}

void KeepRoomForProvince(QLineEdit *box) {
    for (const char *province : {"กรุงเทพมหานคร", "พระนครศรีอยุธยา", "ประจวบคีรีขันธ์", "ນະຄອນຫຼວງວຽງຈັນ", "ສະຫວັນນະເຂດ",
                                 "Phra Nakhon Si Ayutthaya", "Vientiane Capital"})
        KeepRoomForText(box, QString::fromUtf8(province));
}
