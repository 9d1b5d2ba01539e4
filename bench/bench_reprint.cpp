// The reprint page of the quick sale window on a series of many bills:
//
//   kestrom_bench_reprint --make FILE [--bills N]
//       makes FILE: N bills (default 400,000) of one line each in the window's series INVN1, and as many
//       in the VAT series INVV2, all written in one transaction
//   QT_QPA_PLATFORM=offscreen kestrom_bench_reprint FILE
//       opens the window, then the reprint page on the newest bill, moves to the oldest bill and back,
//       and prints each step's time and the peak memory of the process (compare /usr/bin/time -v)
#include "benchsupport.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "core/prompter.h"
#include "pos/cpos_quick.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

// Each call prints the time since the timer last started and restarts it after printing, so
// successive calls time successive steps. Nanoseconds over 1e6 are milliseconds: 12,345,678 ns
// prints as 12.3.
void report(const char *what, QElapsedTimer &t) {
    std::printf("%-36s %7.1f ms\n", what, double(t.nsecsElapsed()) / 1e6);
    t.restart();
}

// On Linux ru_maxrss is in kilobytes and is the highest value reached so far, so it cannot fall:
// two readings differ only if the peak rose between them.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Binds by position from 0, so the values must stand in the order of the statement's question
// marks. The query stays prepared, and the next call replaces the values.
bool run(QSqlQuery &q, const QVariantList &values) {
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

int make(const QString &file, int bills) {
    QString error;
    if (!CreateDatabaseFile(file, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    DbConnection conn(QStringLiteral("bench"), file);
    const QSqlDatabase db = conn.db();
    Transaction frame(db);
    QSqlQuery head(db);
    QSqlQuery line(db);
    // The && chain stops at the first failure and leaves ok false, which also keeps the loop below
    // from starting. Both inserts are prepared once here and reused for every row.
    bool ok = frame.begin() &&
              ExecSql(db, QStringLiteral("update prismsys set prefix1 = 'INVN', prefix2 = 'INVV', pos_pass = '0', "
                                         "have_vat = '0'")) &&
              head.prepare(QStringLiteral(
                  "insert into invoice (inv_no, of_no, inv_type, inv_date, inv_time, cust_no, cust_name, sale_no, "
                  "sale_name, tax_rate, total, discount, tax, sum_total, due_date, cust_cre, cash, mon_type, mon_val) "
                  "values (?, '000', ?, ?, '10:00:00', '0', 'ลูกค้าเงินสด', 'S1', 'bench', 7, ?, 0, 0, ?, ?, 'สด', ?, "
                  "'0', ?)")) &&
              line.prepare(QStringLiteral(
                  "insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, pro_qty, pro_unit, unit_price, "
                  "discount, price, tax_rate, tax, total, cut_stock, stk_post) "
                  "values (?, '000', ?, 'P1', 'สินค้า', 1, 'pc', ?, 0, ?, 7, 0, ?, '0', 1)"));
    for (int n = 1; ok && n <= bills; ++n) {
        // The day stays within 1 to 28, so it exists in every month. For n = 30 the date is
        // 03/07/2024.
        const QString date = QStringLiteral("%1/%2/2024")
                                 .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                                 .arg(1 + n % 12, 2, 10, QLatin1Char('0'));
        // Amounts run from 10 to 1009 and then repeat: n = 999 gives 1009, n = 1000 gives 10.
        const double amount = 10 + n % 1000;
        for (const QString &series : {QStringLiteral("INVN1"), QStringLiteral("INVV2")}) {
            // Padding to six digits makes the text order of the numbers their numeric order: n =
            // 42 gives INVN1000042. The series' last digit also becomes inv_type.
            const QString no = series + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
            ok = ok && run(head, {no, series.right(1), date, amount, amount, date, amount, amount}) &&
                 run(line, {no, date, amount, amount, amount});
        }
    }
    // que gets the last number written in each series, INVN1400000 by default, in the same
    // transaction as the bills. The commit comes last in the chain, so its failure is reported
    // below too.
    ok = ok &&
         ExecSql(db, QStringLiteral("update que set que_inv_n = ?, que_inv_v = ?"),
                 {QStringLiteral("INVN1%1").arg(bills, 6, 10, QLatin1Char('0')),
                  QStringLiteral("INVV2%1").arg(bills, 6, 10, QLatin1Char('0'))}) &&
         frame.commit();
    if (!ok) {
        std::fprintf(stderr, "the file is incomplete: %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s: %d bills in each of INVN1 and INVV2\n", qPrintable(file), bills);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    // Making the file needs no display.
    if (argc >= 3 && std::strcmp(argv[1], "--make") == 0) {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments();
        // Text that is not a number turns into 0, which the range test rejects. The upper limit is
        // the largest number that fits the six digits of a bill number.
        const int bills = args.size() >= 5 && args.at(3) == QLatin1String("--bills") ? args.at(4).toInt() : 400000;
        if (bills <= 0 || bills > 999999) {
            std::fprintf(stderr, "--bills takes 1 to 999999\n");
            return 2;
        }
        return make(args.at(2), bills);
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s --make FILE [--bills N] | %s FILE\n", argv[0], argv[0]);
        return 2;
    }
    // Set before the window is constructed, so that its construction and activation run with these
    // values. Office 000 is the of_no that make() writes.
    cglobal::DatabasePath = args.at(1);
    cglobal::Language = ScreenLanguage::Thai;
    cglobal::OfficeNo = QStringLiteral("000");
    cglobal::DocMode = 1;
    // Lives on main's stack until after the window is deleted, so the pointer handed to
    // setPrompter stays valid for the window's whole life.
    bench::PrintingPrompter prompts;
    setPrompter(&prompts);

    QElapsedTimer t;
    t.start();
    auto *w = new Tpos_quick;
    w->show();
    w->FormActivate();
    // Handles the events queued by the calls above, so that their work counts in this step and not
    // in the next. The later steps do the same.
    QApplication::processEvents();
    report("open the window", t);
    // Read before the page is shown, so the last line of output can set the page's growth against
    // the window's own peak.
    const long before = peakKilobytes();
    w->ShowReprintPage();
    QApplication::processEvents();
    report("reprint page on the newest bill", t);
    std::printf("bills listed: %d, current: %s\n", w->TB_master->rowCount(), qPrintable(w->currentBillNo()));
    QTableView *list = w->DBGrid2;
    // Row 0 is the oldest bill and the last row the newest, hence rowCount() - 1 for the way back.
    list->setCurrentIndex(list->model()->index(0, 0));
    list->scrollToTop();
    QApplication::processEvents();
    report("move to the oldest bill", t);
    list->setCurrentIndex(list->model()->index(list->model()->rowCount() - 1, 0));
    list->scrollToBottom();
    QApplication::processEvents();
    report("back to the newest bill", t);
    std::printf("peak memory: %ld kB before the page, %ld kB after\n", before, peakKilobytes());
    delete w;
    return 0;
}
