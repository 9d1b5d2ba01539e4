#include "shopscreens.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryFile>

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
