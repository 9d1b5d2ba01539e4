// Timings of the line and stock reports on a generated shop file: sales by date and time, the lot and
// serial lines (purchases and sales), gross profit and the expiring lots for one month and for the whole
// five years, the stock card of the most-sold product over five years, and the re-order point over every
// product.
//
//   kestrom_bench_linereports FILE [--runs N] [--only TEXT] [--whole]
//
// --only times the reports whose name contains TEXT. --whole times the three line listings read whole
// (every row, as a print or an export reads them) instead of their first page.
//
// The three line listings are timed as a window opens them: the totals, the listing's order and the first
// page of rows on screen. The stock card and the re-order point write their scratch tables, so run it on a
// generated copy (kestrom_gendb), never on a shop's file. Prints the median of the runs and the rows of each
// report, and at the end the process's peak memory.
#include "core/cglobal.h"
#include "core/database.h"
#include "reports/engine/expiringlots.h"
#include "reports/engine/grossprofit.h"
#include "reports/engine/lotsnlines.h"
#include "reports/engine/reorderpoint.h"
#include "reports/engine/salesbydatetime.h"
#include "reports/engine/stockcard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

struct Range {
    const char *name;
    QDate from;
    QDate to;
};

const Range kRanges[] = {{"one month", QDate(2022, 6, 1), QDate(2022, 6, 30)},
                         {"five years", QDate(2020, 1, 1), QDate(2024, 12, 31)}};

QString text(const QDate &d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString g_only;
bool g_whole = false;

// Runs one report runs times; prints the median in milliseconds and its row count. A failed run stops.
bool time(const char *report, const char *range, int runs, const std::function<int(QString *)> &once) {
    if (!QString::fromUtf8(report).contains(g_only))
        return true;
    std::vector<double> ms;
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        QString error;
        rows = once(&error);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (rows < 0) {
            std::printf("%-34s %-10s failed: %s\n", report, range, qPrintable(error));
            return false;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s %-10s %9.1f ms %9d rows\n", report, range, ms[ms.size() / 2], rows);
    return true;
}

template <class Result> int rowsOf(const Result &r, QString *error) {
    if (!r.ok)
        *error = r.error;
    return r.ok ? r.rows.rowCount() : -1;
}

// What a window waits for before it shows a listing: the opened listing and its first page of rows.
constexpr int kFirstPage = 200;
template <class Opened> int firstPageOf(const Opened &opened, QString *error) {
    if (!opened.ok) {
        *error = opened.error;
        return -1;
    }
    if (g_whole) {
        DataTable all;
        if (!ReadWholeListing(*opened.listing, &all, error))
            return -1;
        return all.rowCount();
    }
    DataTable page;
    if (!opened.listing->readRows(0, kFirstPage, &page, error))
        return -1;
    if (page.rowCount() != std::min(kFirstPage, opened.listing->rowCount())) {
        *error = QStringLiteral("the first page came short");
        return -1;
    }
    return opened.listing->rowCount();
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    cglobal::Language = ScreenLanguage::English; // failures told in English
    const QStringList args = app.arguments();
    int runs = 3;
    QString file;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--only") && i + 1 < args.size())
            g_only = args.at(++i);
        else if (args.at(i) == QLatin1String("--whole"))
            g_whole = true;
        else
            file = args.at(i);
    }
    if (file.isEmpty()) {
        std::fprintf(stderr, "usage: kestrom_bench_linereports FILE [--runs N] [--only TEXT] [--whole]\n");
        return 2;
    }
    DbConnection conn(QStringLiteral("bench"), file);
    if (!conn.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(conn.error()));
        return 1;
    }
    const QSqlDatabase db = conn.db();
    bool ok = true;
    for (const Range &range : kRanges) {
        for (int order : {6, 0}) {
            ok = ok && time(order == 6 ? "sales by date and time, by name" : "sales by date and time, by bill",
                            range.name, runs, [&](QString *e) {
                                SalesByDateTimeParams p;
                                p.beginDate = range.from;
                                p.endDate = range.to;
                                p.order = order;
                                p.haveVat = QStringLiteral("0");
                                p.typeVat = QStringLiteral("0");
                                return firstPageOf(OpenSalesByDateTime(db, p), e);
                            });
        }
        for (LotSnKind kind : {LotSnKind::Purchases, LotSnKind::Sales}) {
            ok = ok &&
                 time(kind == LotSnKind::Purchases ? "lot and serial lines, purchases" : "lot and serial lines, sales",
                      range.name, runs, [&](QString *e) {
                          LotSnParams p;
                          p.kind = kind;
                          p.beginDate = range.from;
                          p.endDate = range.to;
                          p.haveVat = QStringLiteral("0");
                          return firstPageOf(OpenLotSnReport(db, p), e);
                      });
        }
        for (bool byProduct : {false, true}) {
            ok = ok && time(byProduct ? "gross profit, by product" : "gross profit, by bill", range.name, runs,
                            [&](QString *e) {
                                GrossProfitParams p;
                                p.beginDate = text(range.from);
                                p.endDate = text(range.to);
                                p.orderByProduct = byProduct;
                                return firstPageOf(OpenGrossProfit(db, p), e);
                            });
        }
        ok = ok && time("expiring lots", range.name, runs, [&](QString *e) {
                 ExpiringLotsParams p;
                 p.limitDate = text(range.to);
                 return rowsOf(RunExpiringLots(db, p), e);
             });
    }
    // Product 0 is the generator's most-sold product.
    ok = ok && time("stock card, most-sold product", "five years", runs, [&](QString *e) {
             return rowsOf(RunStockCard(db, {QStringLiteral("8850000000000"), QStringLiteral("01/01/2020"),
                                             QStringLiteral("31/12/2024"), QStringLiteral("1"), QStringLiteral("1")}),
                           e);
         });
    ok = ok && time("re-order point, every product", "-", runs, [&](QString *e) {
             return rowsOf(RunReorderPoint(db, {false, false}), e);
         });
    ok = ok && time("re-order point, at the point", "-", runs, [&](QString *e) {
             return rowsOf(RunReorderPoint(db, {true, true}), e);
         });
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    return ok ? 0 : 1;
}
