// Goods-receipt lines on the generated shop file (kestrom_gendb), whose receipts form the series RECN3:
//
//   kestrom_bench_instock FILE [--lines N] [--uncached]
//       saves N receipt lines into a receipt of the file (each one write frame: the line, the product's
//       prices and the header's totals) through the statements the window keeps prepared (--uncached:
//       each prepared for its run), then reads the lot list of a product and tests a lot for
//       uniqueness, and prints the slowest and mean time of each
#include "backoffice/engine/receiptline.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "core/statementcache.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace backoffice;

namespace {

double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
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

    Figures save;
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
        const ReceiptLineResult r = SaveReceiptLine(db, s);
        save.add(ms(t));
        if (r.status != ReceiptWrite::Written) {
            std::fprintf(stderr, "line %d not saved: %s\n", i, qPrintable(r.message));
            return 1;
        }
    }
    save.print("line saved with its totals");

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
