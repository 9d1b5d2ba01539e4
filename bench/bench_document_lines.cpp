// The sales-document window's line save and its search, on the generated shop file (kestrom_gendb):
//
//   kestrom_bench_document_lines FILE [--lines N] [--per-document N] [--mode 1|2] [--searches N]
//                                     [--uncached] [--codes OUT]
//
// Each line goes the window's way: the product loaded with its lot balance and level price, then the
// line and the header totals written in one write frame, through the statements the window keeps
// prepared (--uncached: each statement prepared for its run). --codes writes the product code of every
// line, warm-up included, one a line, for the plain floor program. Adds documents of its own (series BNCD) to
// FILE and renames the customers of the series INVN1, so run it on a generated copy. Then searches
// that series by the start of a customer name and by number, as the search page does. Prints the median and the 95th
// percentile, for a line also in the CPU time of the thread (the disk's flush of a commit left out). --searches 0
// leaves the searches out.
#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/documentproduct.h"
#include "backoffice/engine/documentsearch.h"
#include "benchsupport.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/shopsettings.h"
#include "core/statementcache.h"
#include "pos/engine/salebill.h"
#include "trade/stockbalance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

using namespace backoffice;

namespace {

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void report(const char *what, const std::vector<double> &v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    std::printf("%-34s n=%zu median %.3f ms, p95 %.3f ms, mean %.3f ms, max %.3f ms\n", what, v.size(),
                percentile(v, 0.5), percentile(v, 0.95), sum / double(v.size()), percentile(v, 1.0));
}

int usage() {
    std::fprintf(stderr, "usage: kestrom_bench_document_lines FILE [--lines N] [--per-document N] [--mode 1|2] "
                         "[--searches N] [--uncached] [--codes OUT]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString file;
    int lines = 2000, perDocument = 10, mode = 1, searches = 50;
    bool uncached = false;
    QString codesOut;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        bool ok = true;
        if (a == QLatin1String("--lines") && i + 1 < args.size())
            lines = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--per-document") && i + 1 < args.size())
            perDocument = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--mode") && i + 1 < args.size())
            mode = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--searches") && i + 1 < args.size())
            searches = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--uncached"))
            uncached = true;
        else if (a == QLatin1String("--codes") && i + 1 < args.size())
            codesOut = args.at(++i);
        else if (file.isEmpty() && !a.startsWith(QLatin1String("--")))
            file = a;
        else
            ok = false;
        if (!ok || lines <= 0 || perDocument <= 0 || searches < 0 || (mode != 1 && mode != 2))
            return usage();
    }
    if (file.isEmpty())
        return usage();
    cglobal::Language = ScreenLanguage::English;
    DbConnection conn(QStringLiteral("bench"), file);
    if (!bench::connectionOpen(conn))
        return 1;
    const QSqlDatabase db = conn.db();
    const std::vector<QString> codes = bench::productCodes(db);
    if (codes.empty()) {
        std::fprintf(stderr, "%s holds no products\n", qPrintable(file));
        return 1;
    }
    const QString typeVat = ReadShopSettings(db).value_or(ShopSettings()).typeVat;
    const std::array<Money, 5> thresholds = ReadLevelThresholds(db);
    StatementCache statements(db);
    StatementCache *cache = uncached ? nullptr : &statements;
    const DocumentRules rules = SalesDocumentRules(mode, typeVat, cache);
    QFile codesFile(codesOut);
    if (!codesOut.isEmpty() && !codesFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    const int first = QueryValue(db, QStringLiteral("select count(*) from invoice where inv_no like 'BNCD%'")).toInt();
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> saves, savesCpu;
    const int warmUp = 20;
    QString number;
    for (int n = 0; n < lines + warmUp; ++n) {
        if (n % perDocument == 0) {
            number = QStringLiteral("BNCD%1%2").arg(mode).arg(first + n / perDocument + 1, 6, 10, QLatin1Char('0'));
            ExecSql(db,
                    QStringLiteral("insert into invoice (inv_no, of_no, cust_no, cust_name, inv_date, inv_time, total,"
                                   " discount, after_discount, tax, sum_total, earn) values (?, '000', 'C1', 'bench',"
                                   " '01/06/2025', '10:00:00', 0, 0, 0, 0, 0, 0)"),
                    {number});
        }
        const double x = u(rng);
        const QString code = codes[std::size_t(std::min(int(codes.size()) - 1, int(double(codes.size()) * x * x)))];
        QElapsedTimer t;
        t.start();
        const double startCpu = cpuMs();
        const std::optional<LineProduct> product = FindLineProduct(db, code, cache);
        if (!product)
            continue;
        DocumentLine line;
        line.invNo = number;
        line.ofNo = QStringLiteral("000");
        line.proNo = product->sale.proNo;
        line.proName = product->sale.proName;
        line.attrib = product->sale.lotDefault;
        line.cutStock = product->sale.cutStock;
        line.taxRate = product->sale.taxRate;
        line.sPrice = product->costPrice;
        line.proQty = Money(1);
        line.stkPost = Money(1);
        SaleStockBalance(db, line.proNo, line.attrib, cache);
        if (const std::optional<LevelPrices> prices = LinePrices(db, *product, line.attrib, cache))
            line.unitPrice = DocumentLinePrice(*prices, *product, line.proQty, QStringLiteral("A"), thresholds);
        const LineWriteResult r = SaveDocumentLine(db, rules, line, Money(), Money());
        const double took = ms(t), cpu = cpuMs() - startCpu;
        if (r.status != LineWriteStatus::Written) {
            std::fprintf(stderr, "line not saved: %s\n", qPrintable(r.message));
            return 1;
        }
        if (n >= warmUp) {
            saves.push_back(took);
            savesCpu.push_back(cpu);
        }
        if (codesFile.isOpen())
            codesFile.write(code.toUtf8() + "\n");
    }
    report("line saved with its totals", saves);
    report("  cpu", savesCpu);
    if (searches == 0)
        return 0;

    // The generated bills are all sold to "cash": give the series the names of a shop with 1,000
    // customers, and search by the first characters of a name, as a user types them.
    ExecSql(db, QStringLiteral("update invoice set cust_name = 'customer ' || (rowid % 1000) || ' shop'"
                               " where inv_no >= 'INVN1' and inv_no < 'INVN2'"));
    QStringList names;
    for (int i = 10; i < 100; ++i)
        names << QStringLiteral("customer %1").arg(i);
    std::vector<double> byName;
    std::vector<double> byNumber;
    std::size_t found = 0;
    for (int i = 0; i < searches; ++i) {
        QElapsedTimer t;
        t.start();
        const auto rows =
            SearchSeriesDocuments(db, 1, QStringLiteral("INVN1"), SearchBy::Name, names.at(i % names.size()));
        byName.push_back(ms(t));
        found += rows ? rows->size() : 0;
        t.restart();
        SearchSeriesDocuments(db, 1, QStringLiteral("INVN1"), SearchBy::Number, QStringLiteral("INVN10%1").arg(i % 10));
        byNumber.push_back(ms(t));
    }
    report("search by name (INVN1)", byName);
    report("search by number prefix (INVN1)", byNumber);
    std::printf("documents found by name: %zu over %d searches\n", found, searches);
    return 0;
}
