// Goods-receipt lines on the generated shop file (kestrom_gendb), whose receipts form the series RECN3:
//
//   kestrom_bench_instock FILE [--lines N] [--uncached]
//       saves N receipt lines into a receipt of the file (each one write frame: the line, the product's
//       prices and the header's totals) through the statements the window keeps prepared (--uncached:
//       each prepared for its run), then reads the lot list of a product and tests a lot for
//       uniqueness, and prints the median, the 95th percentile and the slowest of each; a line's figures
//       also in the CPU time of the thread (the disk's flush of a commit left out), and for the first and
//       the last 50 lines of the receipt apart, so that a long receipt shows whether a line grows with it
#include "backoffice/engine/receiptline.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "core/statementcache.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace backoffice;

namespace {

double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The median and the 95th percentile tell the work; the slowest is mostly the disk's flush of a commit.
struct Figures {
    std::vector<double> took;
    void add(double ms) { took.push_back(ms); }
    void print(const char *what) {
        std::sort(took.begin(), took.end());
        const auto at = [this](double q) {
            return took.empty() ? 0.0 : took[std::size_t(q * double(took.size() - 1))];
        };
        std::printf("%-30s x%-5zu median %6.2f ms, p95 %6.2f ms, slowest %7.2f ms\n", what, took.size(), at(0.5),
                    at(0.95), at(1.0));
    }
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kestrom_bench_instock FILE [--lines N] [--uncached]\n");
        return 2;
    }
    int lines = 200;
    const qsizetype at = args.indexOf(QStringLiteral("--lines"));
    if (at > 0 && at + 1 < args.size())
        lines = args.at(at + 1).toInt();
    cglobal::SetStartValues();
    DbConnection conn(QStringLiteral("bench"), args.at(1));
    if (!conn.isOpen()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QSqlDatabase db = conn.db();
    StatementCache statements(db);
    StatementCache *cache = args.contains(QStringLiteral("--uncached")) ? nullptr : &statements;
    const QString number =
        QueryValue(db, QStringLiteral("select max(inv_no) from order0 where inv_no like 'RECN3%'")).toString();
    const QString product =
        QueryValue(db, QStringLiteral("select pro_no from order1 where inv_no = ?"), {number}).toString();
    std::printf("receipt %s, product %s, %lld purchase lines\n", qPrintable(number), qPrintable(product),
                QueryValue(db, QStringLiteral("select count(*) from order1")).toLongLong());

    Figures save, saveCpu, firstCpu, lastCpu, first, last;
    for (int i = 0; i < lines; ++i) {
        ReceiptLineSave s;
        s.mode = 3;
        s.typeVat = QStringLiteral("0");
        s.line.invNo = number;
        s.line.proNo = product;
        s.line.proName = QStringLiteral("bench");
        s.line.attrib = QStringLiteral("BENCH-%1-%2").arg(QCoreApplication::applicationPid()).arg(i);
        s.line.qty = Money(3);
        s.line.unitPrice = *Money::parse(QStringLiteral("10.125"));
        s.line.salePrices = {Money(14), Money(13), Money(12), Money(11), Money(10)};
        s.line.stkPost = ReceiptStockPost;
        s.lotDefault = s.line.attrib;
        s.cache = cache;
        QElapsedTimer t;
        t.start();
        const double startCpu = cpuMs();
        const ReceiptLineResult r = SaveReceiptLine(db, s);
        const double cpu = cpuMs() - startCpu, took = ms(t);
        save.add(took);
        saveCpu.add(cpu);
        if (i < 50)
            first.add(took), firstCpu.add(cpu);
        if (i >= lines - 50)
            last.add(took), lastCpu.add(cpu);
        if (r.status != ReceiptWrite::Written) {
            std::fprintf(stderr, "line %d not saved: %s\n", i, qPrintable(r.message));
            return 1;
        }
    }
    save.print("line saved with its totals");
    saveCpu.print("  cpu");
    first.print("  first 50 lines");
    firstCpu.print("  first 50 lines, cpu");
    last.print("  last 50 lines");
    lastCpu.print("  last 50 lines, cpu");

    Figures lots;
    Figures unique;
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        Exec(q, QStringLiteral("select distinct attrib from order1 where pro_no = ? order by attrib"), {product});
        int n = 0;
        while (q.next())
            ++n;
        lots.add(ms(t));
        t.restart();
        LotAlreadyReceived(db, product, QStringLiteral("BENCH-%1").arg(i));
        unique.add(ms(t));
    }
    lots.print("lot list of a product");
    unique.print("lot uniqueness check");
    // The bench lines go again, so that the file can serve the next run unchanged.
    ExecSql(db, QStringLiteral("delete from order1 where attrib like 'BENCH-%'"));
    return 0;
}
