// Timings of the report queries on a generated shop file (kestrom_gendb): each report for one month and
// for the whole history, through the same engine functions the report windows call. Only reads.
//
//   kestrom_bench_reports FILE [--runs N]
//
// Each figure is the median of N runs (default 5) after one warm-up run, in milliseconds, with the
// number of rows or the totals the run found, so that an empty range cannot pass for a fast one.
#include "core/database.h"
#include "reports/engine/bestbuy.h"
#include "reports/engine/purchasesales.h"
#include "reports/engine/registerlisting.h"
#include "reports/engine/taxreport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Shared by timeIt and main. main never sets it below 1, because timeIt indexes the middle of the
// collected times and an empty vector has no middle element.
int runs = 5;

// Runs work once to warm the cache, then runs times; prints the median with what the last run found.
bool timeIt(const char *what, const std::function<bool(QString *found)> &work) {
    // One string carries both outcomes: work leaves its error text here when it fails and its
    // summary when it succeeds. Each run overwrites it, so the printed line shows the last run's.
    QString found;
    if (!work(&found)) {
        std::printf("%-46s FAILED: %s\n", what, qPrintable(found));
        return false;
    }
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!work(&found))
            return false;
        // Nanoseconds are divided so that runs shorter than a millisecond keep their fraction;
        // 1,234,567 ns becomes 1.234567 and prints as 1.2.
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // The median is read by position, so the times must be in order first. Five runs give index 2,
    // the third fastest; four runs also give index 2, the slower of the two middle ones.
    std::sort(ms.begin(), ms.end());
    std::printf("%-46s %8.1f ms   %s\n", what, ms[ms.size() / 2], qPrintable(found));
    return true;
}

// One period to measure. The dates are day/month/year text handed unchanged to the engine
// functions; name only goes into the printed labels.
struct Range {
    const char *name;
    QString begin;
    QString end;
};

} // namespace

int main(int argc, char **argv) {
    // Qt finds its SQL driver plugins through the application object, so this has to exist before
    // the connection is opened.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString file;
    // An argument not taken as an option becomes the file, and a later one replaces an earlier
    // one. A run count that is not a number converts to 0 and is raised to 1.
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args.at(++i).toInt());
        else
            file = args.at(i);
    }
    if (file.isEmpty()) {
        std::fprintf(stderr, "usage: kestrom_bench_reports FILE [--runs N]\n");
        return 2;
    }
    DbConnection conn(QStringLiteral("bench_reports"), file);
    if (!conn.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(conn.error()));
        return 1;
    }
    const QSqlDatabase db = conn.db();
    // The generator's history runs five years from 2020.
    const Range ranges[] = {{"one month (06/2022)", QStringLiteral("01/06/2022"), QStringLiteral("30/06/2022")},
                            {"five years", QStringLiteral("01/01/2020"), QStringLiteral("31/12/2024")}};
    // The &= below evaluates its right side even when ok is already false, so one failed timing
    // does not keep the later ones from running.
    bool ok = true;

    for (const Range &r : ranges) {
        for (BestKind kind : {BestKind::MostBought, BestKind::BestSelling}) {
            for (BestOrder order : {BestOrder::Quantity, BestOrder::Amount}) {
                const QString what = QStringLiteral("%1 by %2, %3")
                                         .arg(kind == BestKind::MostBought ? "most bought" : "best selling",
                                              order == BestOrder::Quantity ? "quantity" : "amount", r.name);
                // The lambda captures the loop variables by reference. That holds because timeIt
                // calls it only before returning; keeping it for later would leave those
                // references dangling.
                ok &= timeIt(qPrintable(what), [&](QString *found) {
                    BestBuyParams p;
                    p.kind = kind;
                    p.order = order;
                    p.begin = r.begin;
                    p.end = r.end;
                    p.haveVat = QStringLiteral("0");
                    DataTable rows;
                    if (!BuildBestBuyRanking(db, p, &rows, found))
                        return false;
                    *found = QStringLiteral("%1 products, first %2").arg(rows.rowCount()).arg(rows.text(0, "PRO_NO"));
                    return true;
                });
            }
        }
        ok &= timeIt(qPrintable(QStringLiteral("purchases against sales, %1").arg(r.name)), [&](QString *found) {
            PurchaseSaleTotals t;
            // The third value is the office, left empty here; the next timing passes 000 to
            // measure the same totals narrowed to one office.
            if (!ComputePurchaseSaleTotals(db, {r.begin, r.end, QString()}, &t, found))
                return false;
            *found = QStringLiteral("sales %1, purchases %2").arg(t.sales.toFixed(2), t.purchases.toFixed(2));
            return true;
        });
        ok &= timeIt(qPrintable(QStringLiteral("purchases against sales, office 000, %1").arg(r.name)),
                     [&](QString *found) {
                         PurchaseSaleTotals t;
                         if (!ComputePurchaseSaleTotals(db, {r.begin, r.end, QStringLiteral("000")}, &t, found))
                             return false;
                         *found = QStringLiteral("difference %1").arg(t.difference.toFixed(2));
                         return true;
                     });
    }

    // The VAT listing covers one month; the history is every month of it, one run each.
    for (TaxKind kind : {TaxKind::Input, TaxKind::Output}) {
        const char *name = kind == TaxKind::Input ? "input tax" : "output tax";
        ok &= timeIt(qPrintable(QStringLiteral("%1, one month (06/2022)").arg(name)), [&](QString *found) {
            TaxReportResult t;
            if (!BuildTaxReport(db, {kind, QStringLiteral("06"), QStringLiteral("2022"), QString()}, &t, found))
                return false;
            *found = QStringLiteral("%1 documents").arg(t.rows.rowCount());
            return true;
        });
        ok &= timeIt(qPrintable(QStringLiteral("%1, all 60 months of five years").arg(name)), [&](QString *found) {
            // Counted from zero inside the lambda, since the lambda runs once for the warm-up and
            // again for each timed run. With five runs that makes 6 x 60 = 360 reports for each
            // tax kind, and the printed figure covers 60 of them.
            int documents = 0;
            for (int year = 2020; year <= 2024; ++year) {
                for (int month = 1; month <= 12; ++month) {
                    TaxReportResult t;
                    // The month is padded to two digits, so 6 becomes 06, the same form as in the
                    // one-month case above.
                    if (!BuildTaxReport(db,
                                        {kind, QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')),
                                         QString::number(year), QString()},
                                        &t, found))
                        return false;
                    documents += t.rows.rowCount();
                }
            }
            *found = QStringLiteral("%1 documents").arg(documents);
            return true;
        });
    }

    for (ListingKind kind : {ListingKind::Customers, ListingKind::Suppliers, ListingKind::Staff}) {
        ok &= timeIt(qPrintable(QStringLiteral("listing of %1, all").arg(ListingTable(kind))), [&](QString *found) {
            DataTable rows;
            if (!ReadRegisterListing(db, {kind, ListingSearch::All, ListingOrder::Name, QString()}, &rows, found))
                return false;
            *found = QStringLiteral("%1 rows").arg(rows.rowCount());
            return true;
        });
    }
    // One failed timing is enough for exit status 1, so a calling script need not read the printed
    // lines.
    return ok ? 0 : 1;
}
