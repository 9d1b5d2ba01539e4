// How long each window of the menu takes to open on a large shop file (made by kestrom_gendb):
//
//   QT_QPA_PLATFORM=offscreen kestrom_bench_windows FILE [--rounds N] [--only mmname,...] [--search-page]
//
// Starts the main window on FILE in a run folder of its own, then, N times (default 5) over every menu
// item that opens a window, chooses the item and times it until the new window has been shown and has
// handled its first activation; the window is then closed. Rounds go over all the windows in turn, so a
// load on the machine falls on all of them alike. Prints each window's median and slowest time.
// A window that asks something is answered No or nothing; a dialog left open is closed.
// --search-page also times, in a sale window, the showing of its product search page (F8) until the
// page has been painted.
#include "app/cmain.h"
#include "benchsupport.h"
#include "core/cglobal.h"
#include "pos/salewindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace {

bool writeText(const QString &name, const QByteArray &text) {
    QFile f(name);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

QSet<QWidget *> shownWindows() {
    QSet<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out.insert(w);
    return out;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.at(1).startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: kestrom_bench_windows FILE [--rounds N] [--only mmname,...] [--search-page]\n");
        return 2;
    }
    auto option = [&](const char *name) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at > 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
    };
    const int rounds = std::max(1, option("--rounds").isEmpty() ? 5 : option("--rounds").toInt());
    const QStringList only = option("--only").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const bool searchPage = args.contains(QLatin1String("--search-page"));
    const QString file = QFileInfo(args.at(1)).absoluteFilePath();
    QTemporaryDir run;
    QDir::setCurrent(run.path());
    qputenv("HOME", run.path().toUtf8());
    if (!writeText(QStringLiteral("app_path.txt"), "/usr/lib") ||
        !writeText(QStringLiteral("app_provider.txt"), file.toUtf8()))
        return 1;
    bench::PrintingPrompter prompter;
    setPrompter(&prompter);
    auto *main = new Tmain();
    if (!main->startedOk())
        return 1;
    main->show();
    // A dialog that waits for an answer is closed, as a user's Esc closes it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(200);

    const QStringList skipped = {"mmEXIT", "mmlogin", "mmlogin1", "mmchoose_database", "BackupRestore1", "mmcut"};
    std::vector<QAction *> items;
    for (QAction *a : main->findChildren<QAction *>()) {
        const QString name = a->objectName();
        if (name.isEmpty() || a->menu() || a->isSeparator() || skipped.contains(name))
            continue;
        if (!only.isEmpty() && !only.contains(name))
            continue;
        items.push_back(a);
    }
    std::sort(items.begin(), items.end(), [](QAction *a, QAction *b) { return a->objectName() < b->objectName(); });
    std::map<QString, std::vector<double>> took;
    for (int round = 0; round < rounds; ++round) {
        for (QAction *a : items) {
            a->setEnabled(true);
            const QSet<QWidget *> before = shownWindows();
            QElapsedTimer t;
            t.start();
            a->trigger();
            QWidget *opened = nullptr;
            while (!opened && t.elapsed() < 3000) {
                QApplication::processEvents();
                for (QWidget *w : shownWindows())
                    if (!before.contains(w))
                        opened = w;
            }
            // The first activation's work (most windows read their settings and first rows there).
            QApplication::processEvents();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (!opened)
                continue;
            took[a->objectName() + QStringLiteral(" ") + opened->objectName()].push_back(ms);
            if (auto *sale = dynamic_cast<SaleWindow *>(opened); sale && searchPage) {
                QElapsedTimer s;
                s.start();
                sale->ShowProductSearchPage();
                sale->repaint();
                QApplication::processEvents();
                took[a->objectName() + QStringLiteral(" search page")].push_back(double(s.nsecsElapsed()) / 1e6);
                // Its closing asks whether to stop selling, which the bench answers No: it goes unasked.
                delete sale;
                QApplication::processEvents();
                continue;
            }
            opened->close();
            QApplication::processEvents();
        }
        std::fprintf(stderr, "round %d done\n", round + 1);
    }
    std::vector<std::pair<double, QString>> rows;
    for (auto &[name, v] : took) {
        std::sort(v.begin(), v.end());
        rows.push_back({v[v.size() / 2], name});
        std::printf("%-48s median %7.1f ms, slowest %7.1f ms, n=%zu\n", qPrintable(name), v[v.size() / 2], v.back(),
                    v.size());
    }
    std::fflush(stdout);
    // The main window's closing would copy the file to the backup folder: not what is measured here.
    _exit(0);
}
