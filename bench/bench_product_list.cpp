// Times the product list on a large shop file (made by kestrom_gendb):
//
//   QT_QPA_PLATFORM=offscreen kestrom_bench_product_list FILE
//
// the list of every product with its stock on hand (read alone, and through the window's Process), the
// lots of single products, and the two CSV files of every product, written into a temporary folder.
#include "benchsupport.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "core/prompter.h"
#include "registers/cexport_product.h"
#include "registers/engine/productlist.h"
#include "registers/productlistreport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

// Wall time, and the processor time of this program: other work on the machine stretches the first only.
std::clock_t cpuMark = std::clock();

long long report(const char *what, QElapsedTimer &t) {
    const long long ms = t.restart();
    const std::clock_t now = std::clock();
    std::printf("%-44s %6lld ms  (cpu %lld ms)\n", what, ms,
                static_cast<long long>((now - cpuMark) * 1000 / CLOCKS_PER_SEC));
    cpuMark = now;
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (!bench::hasFileArgument(argc, argv))
        return 2;
    cglobal::DatabasePath = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    cglobal::Language = ScreenLanguage::English;
    bench::PrintingPrompter prompts;
    setPrompter(&prompts);
    DbConnection conn(QStringLiteral("bench"), cglobal::DatabasePath);
    if (!bench::connectionOpen(conn))
        return 1;

    QElapsedTimer t;
    t.start();
    cpuMark = std::clock();
    DataTable list;
    if (!OpenProductExportList(conn.db(), ProductListFilter{}, &list))
        return 1;
    report("list with stock on hand (engine)", t);
    std::printf("products: %d\n", list.rowCount());

    // The best seller carries the most sale lines; then a spread of others.
    const QString top = QStringLiteral("8850000000000");
    DataTable lots;
    OpenProductLots(conn.db(), top, &lots);
    std::printf("%-44s %6lld ms (%d receipt lines)\n", "lots of the best seller", static_cast<long long>(t.restart()),
                lots.rowCount());
    long long worst = 0;
    for (int r = 0; r < list.rowCount(); r += list.rowCount() / 200 + 1) {
        QElapsedTimer one;
        one.start();
        OpenProductLots(conn.db(), list.text(r, QStringLiteral("PRO_NO")), &lots);
        worst = qMax(worst, static_cast<long long>(one.elapsed()));
    }
    std::printf("%-44s %6lld ms\n", "lots of 200 products: slowest one", worst);
    t.restart();
    cpuMark = std::clock();

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QDir().mkpath(QStringLiteral("CSV"));
    ExportProductList(conn.db(), ProductListFilter{}, ProductExportFileName(cglobal::Language));
    report("CSV of every product", t);
    std::printf("size: %lld bytes\n",
                static_cast<long long>(QFileInfo(ProductExportFileName(cglobal::Language)).size()));
    t.restart();
    ExportBarcodeList(conn.db(), ProductListFilter{}, BarcodeExportFileName(cglobal::Language));
    report("barcode CSV of every product", t);

    auto *w = new Texport_product;
    w->show();
    report("window opened", t);
    w->Button3->click();
    report("Process: every product in the grid", t);
    w->DBGrid2->selectRow(w->ProductList().rowCount() / 2);
    report("move to a product and show its lots", t);
    w->RLReport1.data = ProductListSnapshot(w->ProductList());
    const PreparedReport printed = w->RLReport1.prepare();
    report("printed list laid out", t);
    std::printf("pages: %d\n", printed.pageCount());
    w->close();
    setPrompter(nullptr);
    return 0;
}
