// Expiring lots on the generated shop file (kestrom_gendb), as the report window asks for them:
//
//   kestrom_bench_expiring FILE [--rounds N] [--limit dd/mm/yyyy] [--without-lot-index] [--sql OUT]
//
// Opens FILE as the program does at start (adding an index the file lacks), then lists every lot that
// expires by the limit (default 31/12/2099: all of them) with its remainder, N times (default 5), and
// prints each time and the median. --without-lot-index runs the rounds inside a frame that drops the
// receipt-lot index first and is rolled back at the end, so that the file is left as it was.
// --sql writes the statement and its values (one a line after it) to OUT for the plain floor program.
#include "benchsupport.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "core/schemaupgrade.h"
#include "reports/engine/expiringlots.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.at(1).startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: kestrom_bench_expiring FILE [--rounds N] [--limit dd/mm/yyyy] "
                             "[--without-lot-index] [--sql OUT]\n");
        return 2;
    }
    auto option = [&](const char *name, const QString &otherwise) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at > 0 && at + 1 < args.size() ? args.at(at + 1) : otherwise;
    };
    const int rounds = std::max(1, option("--rounds", QStringLiteral("5")).toInt());
    const bool withoutIndex = args.contains(QStringLiteral("--without-lot-index"));
    cglobal::SetStartValues();
    DbConnection conn(QStringLiteral("bench"), args.at(1));
    if (!bench::connectionOpen(conn))
        return 1;
    const QSqlDatabase db = conn.db();
    bool upgraded = false;
    QString why;
    QElapsedTimer opening;
    opening.start();
    const QStringList created = AddMissingIndexes(db, &upgraded, &why);
    const double openingMs = double(opening.nsecsElapsed()) / 1e6;
    if (!upgraded)
        std::printf("indexes not added: %s\n", qPrintable(why));
    else if (!created.isEmpty())
        std::printf("indexes added at open in %.0f ms: %s\n", openingMs,
                    qPrintable(created.join(QStringLiteral(", "))));

    ExpiringLotsParams p;
    p.limitDate = option("--limit", QStringLiteral("31/12/2099"));
    p.order = ExpiryOrder::ExpiryDate;
    const QString sqlOut = option("--sql", QString());
    if (!sqlOut.isEmpty()) {
        QVariantList binds;
        const QString sql = ExpiringLotsSql(p, &binds);
        QFile f(sqlOut);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        f.write(sql.toUtf8() + "\n");
        for (const QVariant &v : binds)
            f.write(v.toString().toUtf8() + "\n");
    }

    Transaction frame(db);
    if (withoutIndex && !(frame.begin() && ExecSql(db, QStringLiteral("drop index idx_order1_inv_lot")))) {
        std::fprintf(stderr, "cannot drop the receipt-lot index\n");
        return 1;
    }
    std::vector<double> took;
    int rows = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const ExpiringLotsResult r = RunExpiringLots(db, p);
        took.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!r.ok) {
            std::fprintf(stderr, "expiring lots failed: %s\n", qPrintable(r.error));
            return 1;
        }
        rows = r.rows.rowCount();
        std::printf("round %d: %.1f ms, %d lots\n", i + 1, took.back(), rows);
    }
    if (withoutIndex)
        frame.rollback();
    std::sort(took.begin(), took.end());
    std::printf("expiring lots%s: median %.1f ms over %d rounds, %d lots\n",
                withoutIndex ? " (without the receipt-lot index)" : "", took[took.size() / 2], rounds, rows);
    return 0;
}
