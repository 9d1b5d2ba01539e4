// The re-order point over every product against its floor: the same statements in plain C on the same file
// (one write frame: empty the scratch table, fill it with one statement, read it back by code), in
// interleaved rounds so that both meet the same caches and the same load.
//
//   kestrom_bench_reorder FILE [--rounds N]
//
// The report writes its scratch table: run it on a generated copy (kestrom_gendb), never on a shop's file.
// Prints each side's median in milliseconds, their ratio and the rows read.
#include "core/cglobal.h"
#include "core/database.h"
#include "reports/engine/reorderpoint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool exec(sqlite3 *db, const char *sql) {
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "floor: %s\n", message ? message : "failed");
    sqlite3_free(message);
    return false;
}

// The floor: what the report asks of SQLite, and the rows copied out as plain C values.
int floorRun(sqlite3 *db, const std::string &fill) {
    if (!exec(db, "begin immediate") || !exec(db, "delete from tmp_pro_point") || !exec(db, fill.c_str()))
        return -1;
    sqlite3_stmt *back = nullptr;
    if (sqlite3_prepare_v2(db, "select pro_no, pro_name, mpro_total, mpro_rorder from tmp_pro_point order by pro_no",
                           -1, &back, nullptr) != SQLITE_OK)
        return -1;
    int rows = 0;
    std::vector<std::string> texts;
    double sum = 0;
    while (sqlite3_step(back) == SQLITE_ROW) {
        texts.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(back, 0)));
        const unsigned char *name = sqlite3_column_text(back, 1);
        texts.emplace_back(name ? reinterpret_cast<const char *>(name) : "");
        sum += sqlite3_column_double(back, 2) + sqlite3_column_double(back, 3);
        ++rows;
    }
    sqlite3_finalize(back);
    if (!exec(db, "commit"))
        return -1;
    return sum == sum ? rows : -1;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [--rounds N]\n", argv[0]);
        return 2;
    }
    int rounds = 7;
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[++i]));
    }
    cglobal::DatabasePath = QString::fromLocal8Bit(argv[1]);
    DbConnection conn(QStringLiteral("bench_reorder"));
    if (!conn.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(conn.error()));
        return 1;
    }
    sqlite3 *floorDb = nullptr;
    if (sqlite3_open_v2(argv[1], &floorDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: cannot open %s\n", argv[1]);
        return 1;
    }
    sqlite3_busy_timeout(floorDb, 5000);
    const std::string fill = ReorderPointFillSql().toStdString();

    std::vector<double> program, floor;
    int programRows = 0, floorRows = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        const ReorderResult result = RunReorderPoint(conn.db(), {false, false});
        program.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!result.ok) {
            std::fprintf(stderr, "program: %s\n", qPrintable(result.error));
            return 1;
        }
        programRows = result.rows.rowCount();
        t.restart();
        floorRows = floorRun(floorDb, fill);
        floor.push_back(double(t.nsecsElapsed()) / 1e6);
        if (floorRows < 0)
            return 1;
    }
    sqlite3_close(floorDb);
    const double p = median(program), f = median(floor);
    std::printf("re-order point, every product: program %.1f ms (%d rows), floor %.1f ms (%d rows), ratio %.2f,"
                " median of %d interleaved rounds\n",
                p, programRows, f, floorRows, f > 0 ? p / f : 0.0, rounds);
    return 0;
}
