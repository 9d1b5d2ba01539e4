// Times the product register on a large shop file (made by kestrom_gendb):
//
//   QT_QPA_PLATFORM=offscreen kestrom_bench_product_register FILE
//
// opening the window, moving through the products, the search list, an edit saved and a refresh.
// Nothing is asked: the prompter answers nothing and every message is printed.
#include "benchsupport.h"
#include "core/cglobal.h"
#include "core/prompter.h"
#include "registers/cRef_Part_Sql.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace {

void report(const char *what, QElapsedTimer &t) {
    std::printf("%-34s %6lld ms\n", what, static_cast<long long>(t.restart()));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (!bench::hasFileArgument(argc, argv))
        return 2;
    cglobal::DatabasePath = QString::fromLocal8Bit(argv[1]);
    cglobal::Language = ScreenLanguage::Thai;
    bench::PrintingPrompter prompts;
    setPrompter(&prompts);

    QElapsedTimer t;
    t.start();
    auto *w = new TRef_Part_Sql;
    w->show();
    report("open and show the first product", t);
    std::printf("products: %d\n", w->RecordTotal());
    auto *next = w->findChild<QPushButton *>(QStringLiteral("nbNext"));
    for (int i = 0; i < 100; ++i)
        next->click();
    report("100 x next product", t);
    w->findChild<QPushButton *>(QStringLiteral("nbLast"))->click();
    report("last product", t);
    w->SpeedButton5->click();
    report("search page (list by code)", t);
    w->Edit5->setText(w->DBEdit6->text());
    report("locate the last code", t);
    w->Button12->click();
    report("back to the record", t);
    w->SpeedButton3->click();
    w->DBEdit7->setText(w->DBEdit7->text() + QStringLiteral(" *"));
    w->Button8->click();
    report("edit and save", t);
    w->SpeedButton11->click();
    report("refresh", t);
    w->close();
    setPrompter(nullptr);
    return 0;
}
