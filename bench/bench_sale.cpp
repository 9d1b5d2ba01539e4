// The till's hot path: a product code typed into an open bill, through the product lookup, the stock
// test, the price level and the line insert, to the bill totals written into the header.
//
//   kestrom_bench_sale FILE [--lines N] [--per-bill N] [--mode 1|2] [--detailed]
//
// --detailed stamps every line with the moment it is added, as the detailed sale window's lines are.
//
// The lookup and the line run through the line engine, as the sale windows do, so its statements are
// prepared once and reused for every line.
//
// Adds bills of its own (series BNCH) to FILE, so run it on a generated copy (kestrom_gendb), never on a
// shop's file. Codes are drawn with the generator's skew, so popular products with the longest history
// are scanned most. Prints the median and the 95th percentile per line in milliseconds.
#include "benchsupport.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/shopsettings.h"
#include "pos/engine/salebill.h"
#include "pos/engine/saleline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Counts what the engine would have shown instead of printing every refusal.
class CountingPrompter final : public Prompter {
public:
    int messages = 0;
    void info(const QString &, const QString &) override { ++messages; }
    void warning(const QString &, const QString &) override { ++messages; }
    bool question(const QString &, const QString &) override { return false; }
    std::optional<QString> inputText(const QString &, const QString &, const QString &, bool) override {
        return std::nullopt;
    }
};

int pickProduct(std::mt19937 &rng, int n) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double x = u(rng);
    return std::min(n - 1, int(double(n) * x * x));
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

bool newBill(const QSqlDatabase &db, int mode, const QString &billNo) {
    Transaction frame(db);
    return frame.begin() &&
           ExecSql(db,
                   QStringLiteral("insert into invoice (inv_no, of_no, ret_no, ref_bill, p_bill, inv_type, inv_date, "
                                  "inv_time, warn_date, ret_date, cust_no, cust_name, cust_card, cust_birth, sale_no, "
                                  "sale_name, ref_order, tax_rate, total, tax, sum_total, due_date, get_bill, fg_bill, "
                                  "get_money, fg_money, money_ok, fg_ok, cust_cre, cust_disc, earn, discount, fp, "
                                  "fg_end, fg_bye) values (?, '000', '', '', '0', ?, '01/06/2025', '10:00:00', '', '', "
                                  "'0', 'cash', '', '', 'S1', 'bench', '', 7, 0, 0, 0, '01/06/2025', '', 0, '', 0, "
                                  "'', 1, 'สด', 0, 0, 0, '', '', '')"),
                   {billNo, QString::number(mode)}) &&
           frame.commit();
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString file;
    int lines = 2000, perBill = 10, mode = 1;
    bool detailed = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        bool ok = true;
        if (a == QLatin1String("--lines") && i + 1 < args.size())
            lines = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--per-bill") && i + 1 < args.size())
            perBill = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--mode") && i + 1 < args.size())
            mode = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--detailed"))
            detailed = true;
        else if (file.isEmpty() && !a.startsWith(QLatin1String("--")))
            file = a;
        else
            ok = false;
        if (!ok || lines <= 0 || perBill <= 0 || (mode != 1 && mode != 2)) {
            std::fprintf(stderr,
                         "usage: kestrom_bench_sale FILE [--lines N] [--per-bill N] [--mode 1|2] [--detailed]\n");
            return 2;
        }
    }
    if (file.isEmpty()) {
        std::fprintf(stderr, "usage: kestrom_bench_sale FILE [--lines N] [--per-bill N] [--mode 1|2] [--detailed]\n");
        return 2;
    }

    cglobal::Language = ScreenLanguage::English;
    CountingPrompter counting;
    setPrompter(&counting);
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
    const int firstBill =
        QueryValue(db, QStringLiteral("select count(*) from invoice where inv_no like 'BNCH%'")).toInt();

    SaleLineEngine engine(db, cglobal::Language);
    engine.setSettings(mode, typeVat, ReadLevelThresholds(db));
    if (detailed)
        engine.setLineStamp(SaleLineEngine::LineStamp::AddedNow);
    std::mt19937 rng(7);
    std::vector<double> ms;
    const int warmUp = 20;
    int refused = 0;
    for (int n = 0; n < lines + warmUp; ++n) {
        if (n % perBill == 0) {
            const QString billNo =
                QStringLiteral("BNCH%1%2").arg(mode).arg(firstBill + n / perBill + 1, 6, 10, QLatin1Char('0'));
            if (!newBill(db, mode, billNo)) {
                std::fprintf(stderr, "cannot open a bill in %s\n", qPrintable(file));
                return 1;
            }
            engine.openBill(billNo, QStringLiteral("A"));
        }
        const QString code = codes[std::size_t(pickProduct(rng, int(codes.size())))];
        QElapsedTimer t;
        t.start();
        const auto product = engine.findProduct(code);
        const auto outcome = product ? engine.addSaleLine(*product, QStringLiteral("1"), QStringLiteral("0"),
                                                          QStringLiteral("S1"), QStringLiteral("bench"))
                                     : SaleLineEngine::Outcome::NothingToDo;
        const double elapsed = double(t.nsecsElapsed()) / 1e6;
        if (outcome != SaleLineEngine::Outcome::Done)
            ++refused;
        if (n >= warmUp)
            ms.push_back(elapsed);
    }
    setPrompter(nullptr);
    double sum = 0;
    for (double v : ms)
        sum += v;
    std::printf("%s: %zu lines, %d per bill, mode %d: median %.3f ms, p95 %.3f ms, mean %.3f ms, max %.3f ms; "
                "%d not added\n",
                qPrintable(file), ms.size(), perBill, mode, percentile(ms, 0.5), percentile(ms, 0.95),
                sum / double(ms.size()), percentile(ms, 1.0), refused);
    return refused == 0 ? 0 : 1;
}
