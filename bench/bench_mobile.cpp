// The sales-document window on the generated shop file (kestrom_gendb), whose sale bills form the
// delivery-note series INVN1:
//
//   QT_QPA_PLATFORM=offscreen kestrom_bench_mobile FILE [--moves N] [--lines N]
//       opens the window in mode 1 (creation and first activation, ending on the newest document),
//       then steps N documents back and N forward with the navigator, and prints the opening time and
//       the slowest and mean step; with --lines, adds that many lines to the newest document through
//       the line entry (code, Enter, accept) and prints the first opening of the product list and the
//       time per line. Lines are written into FILE: run it on a generated copy.
#include "backoffice/cmobile.h"
#include "backoffice/productlistpanel.h"
#include "benchsupport.h"
#include "core/cglobal.h"
#include "core/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <algorithm>
#include <cstdio>

namespace {

double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Steps the navigator n times with button; the slowest and the mean step in ms.
std::pair<double, double> step(Tmobile &w, const char *button, int n) {
    auto *b = w.findChild<QPushButton *>(QLatin1String(button));
    double slowest = 0;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        b->click();
        const double took = ms(t);
        slowest = std::max(slowest, took);
        sum += took;
    }
    return {slowest, n > 0 ? sum / n : 0};
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kestrom_bench_mobile FILE [--moves N]\n");
        return 2;
    }
    int moves = 50;
    int lines = 0;
    const qsizetype linesAt = args.indexOf(QStringLiteral("--lines"));
    if (linesAt > 0 && linesAt + 1 < args.size())
        lines = args.at(linesAt + 1).toInt();
    const qsizetype at = args.indexOf(QStringLiteral("--moves"));
    if (at > 0 && at + 1 < args.size())
        moves = args.at(at + 1).toInt();
    bench::PrintingPrompter prompts;
    setPrompter(&prompts);
    cglobal::SetStartValues();
    cglobal::DatabasePath = args.at(1);
    cglobal::Language = ScreenLanguage::Thai;
    cglobal::DocMode = 1;

    QElapsedTimer t;
    t.start();
    Tmobile *w = Tmobile::Open(nullptr);
    if (!w)
        return 1;
    QApplication::processEvents(); // the first activation
    const double opening = ms(t);
    std::printf("open on the newest document %-14s %7.1f ms\n", qPrintable(w->DBEdit2->text()), opening);
    const auto back = step(*w, "nbPrior", moves);
    std::printf("previous x%-4d now at %-14s slowest %6.2f ms, mean %6.2f ms\n", moves, qPrintable(w->DBEdit2->text()),
                back.first, back.second);
    const auto forward = step(*w, "nbNext", moves);
    std::printf("next     x%-4d now at %-14s slowest %6.2f ms, mean %6.2f ms\n", moves, qPrintable(w->DBEdit2->text()),
                forward.first, forward.second);
    if (lines > 0) {
        w->ShowDocument(QString());
        std::vector<double> each;
        for (int i = 0; i < lines; ++i) {
            QElapsedTimer l;
            l.start();
            w->BitBtn1->click();
            if (i == 0)
                std::printf("first line entry (product list read) %7.1f ms\n", ms(l));
            l.restart();
            w->products->MaskEdit1->setText(w->products->list_part->item(i % 1000, 0)->text());
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(w->products->MaskEdit1, &enter);
            w->Button2->click();
            each.push_back(ms(l));
        }
        std::sort(each.begin(), each.end());
        std::printf("line typed and saved x%d in %s: median %.2f ms, p95 %.2f ms\n", lines,
                    qPrintable(w->DBEdit2->text()), each[each.size() / 2], each[each.size() * 95 / 100]);
    }
    w->close();
    setPrompter(nullptr);
    return 0;
}
