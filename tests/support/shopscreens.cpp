#include "shopscreens.h"

#include "ui/windowsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QWidget>

bool UnderWindowManager() {
    return qEnvironmentVariableIsSet("KESTROM_WINDOW_MANAGER");
}

namespace {

// On the X server tests/under_window_manager.sh started: its one screen is the size it was started
// with, and the window manager puts frames and title bars around the windows.
int runUnderWindowManager(int argc, char **argv, const std::function<int(int argc, char **argv)> &run) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QList<QByteArray> wh = qgetenv("KESTROM_SHOP_SCREEN").split('x');
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        (wh.size() == 2 && screen.size() != QSize(wh[0].toInt(), wh[1].toInt())))
        return 1;
    return run(argc, argv);
}

} // namespace

int RunOnShopScreens(int argc, char **argv, const std::function<int(int argc, char **argv)> &run) {
    const QByteArray size = qgetenv("KESTROM_SHOP_SCREEN");
    if (UnderWindowManager())
        return runUnderWindowManager(argc, argv, run);
    if (size.isEmpty()) {
        int failed = 0;
        for (const char *each : {"1366x768", "1024x768"}) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("KESTROM_SHOP_SCREEN"), QLatin1String(each));
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            QStringList args;
            for (int i = 1; i < argc; ++i)
                args << QString::fromLocal8Bit(argv[i]);
            child.start(QString::fromLocal8Bit(argv[0]), args);
            if (!child.waitForFinished(240000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
                ++failed;
        }
        return failed;
    }
    const QList<QByteArray> wh = size.split('x');
    if (wh.size() != 2)
        return 1;
    return RunOnScreen(argc, argv, QRect(0, 0, wh[0].toInt(), wh[1].toInt()), run);
}

int RunOnScreen(int argc, char **argv, const QRect &place, const std::function<int(int argc, char **argv)> &run) {
    if (UnderWindowManager())
        return runUnderWindowManager(argc, argv, run);
    QTemporaryFile screen;
    if (!screen.open())
        return 1;
    screen.write(QStringLiteral(R"({"screens": [{"name": "shop", "x": %1, "y": %2, "width": %3, "height": %4}]})")
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height())
                     .toUtf8());
    screen.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // A screen that is not the one asked for would test nothing.
    if (QGuiApplication::primaryScreen()->geometry() != place)
        return 1;
    return run(argc, argv);
}

namespace {

// Longest a window may take to stand, on a machine as busy as a shop's server at the day's end.
constexpr int kPatience = 60000;
// The program places a window again by its real frame, at once, whenever it stands elsewhere (until it has stood
// placed for a while): a frame that stood still this long is where the program leaves it.
constexpr int kStandingMs = 300;

// Counts from the window's last move or resize, as the window system tells them.
class StandingClock : public QObject {
public:
    explicit StandingClock(QWidget *window) : window_(window) {
        window->installEventFilter(this);
        still_.start();
    }
    ~StandingClock() override {
        if (window_)
            window_->removeEventFilter(this);
    }
    void restart() { still_.restart(); }
    qint64 still() const { return still_.elapsed(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            still_.restart();
        return false;
    }

private:
    QPointer<QWidget> window_;
    QElapsedTimer still_;
};

} // namespace

void SettleLayouts() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool WaitUntilSettled(QWidget *window) {
    QPointer<QWidget> w(window);
    if (!w || !QTest::qWaitForWindowExposed(w, kPatience))
        return false;
    if (UnderWindowManager()) {
        StandingClock clock(w);
        QRect last = WindowFrame(w);
        const bool stands = QTest::qWaitFor(
            [&] {
                if (!w)
                    return true;
                const QRect frame = WindowFrame(w);
                if (frame != last) {
                    last = frame;
                    clock.restart();
                }
                // Until the window manager tells its frame, the frame is the window's own area.
                const bool framed = frame.size() != w->size();
                return framed && clock.still() >= kStandingMs;
            },
            kPatience);
        if (!stands || !w)
            return false;
    }
    SettleLayouts();
    return !w.isNull();
}
