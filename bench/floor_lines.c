/* The floor of a back-office line save: the statements of the program's line save, each prepared once,
 * run through SQLite's C interface with nothing around them.
 *
 *   kestrom_floor_lines FILE document CODES [PER-DOCUMENT]
 *       a sales-document line per product code of CODES (one a line, as kestrom_bench_document_lines
 *       --codes writes them; the first 20 warm up): the product with its cost, its lot balance and lot
 *       prices read, then in one write frame the line inserted, the document's lines read back for the
 *       totals and the header updated. Documents of the series BNCF, PER-DOCUMENT (10) lines each.
 *   kestrom_floor_lines FILE receipt [LINES]
 *       LINES (200) receipt lines into the last receipt of the series RECN3, as kestrom_bench_instock
 *       saves them: in one write frame the lot checked, the line inserted, the product's prices
 *       written, the receipt's header read and updated (its totals run from line to line). The lines go
 *       again at the end.
 *
 * Prints the median and the 95th percentile of a line, in time and in the CPU time of the thread (the
 * disk's flush of a commit left out). */
#include <math.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Quantities are summed as whole ten-thousandths, 2.5 counting as 25000, so fractions do not build
   up an error over many rows. total() gives 0.0 where no row matches; sum() would give NULL and
   turn the whole balance into NULL. */
#define KSUM_QTY "total(round(pro_qty * 10000))"

/* The one connection that all statements use; main opens it before the first prepare. */
static sqlite3 *db;

/* The monotonic clock is not moved by changes to the system's time. Only the difference of two
   readings means anything. */
static double nowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

/* Counts only the time this thread spends on a processor, so waiting for the disk shows up in
   nowMs() but not here. */
static double cpuMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

/* Ascending order for qsort. The values are compared, not subtracted, because a difference such as
   0.4 would become 0 as an int and look like a tie. */
static int byValue(const void *a, const void *b) {
    const double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

/* Ends the program on an SQL error, so callers use the result without a test. */
static sqlite3_stmt *prepare(const char *sql) {
    sqlite3_stmt *s = NULL;
    if (sqlite3_prepare_v2(db, sql, -1, &s, NULL) != SQLITE_OK) {
        fprintf(stderr, "%s\n  in: %s\n", sqlite3_errmsg(db), sql);
        exit(1);
    }
    return s;
}

/* SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller may overwrite its buffer, as
   the loops do with code and lot. Positions count from 1. */
static void text(sqlite3_stmt *s, int at, const char *v) {
    sqlite3_bind_text(s, at, v, -1, SQLITE_TRANSIENT);
}

/* Runs s to its end; the first row's columns are left in the statement's step until reset. */
static int run(sqlite3_stmt *s) {
    int rc;
    /* Rows are stepped over unread; code that needs a column steps its statement itself. */
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        exit(1);
    }
    /* A statement must be reset before it can take new values. The reset keeps the old bindings,
       so a parameter that is not bound again holds its last value. */
    sqlite3_reset(s);
    return 0;
}

/* Sorts both arrays in place and separately, so afterwards took[i] and cpu[i] no longer belong to
   the same line. With n = 200 the median is element 100 and the 95th percentile element 189. */
static void report(const char *what, double *took, double *cpu, int n) {
    qsort(took, (size_t)n, sizeof took[0], byValue);
    qsort(cpu, (size_t)n, sizeof cpu[0], byValue);
    printf("%-34s n=%d median %.3f ms, p95 %.3f ms; cpu median %.3f ms, p95 %.3f ms\n", what, n, took[n / 2],
           took[(int)(0.95 * (n - 1))], cpu[n / 2], cpu[(int)(0.95 * (n - 1))]);
}

/* The totals of a document's lines, summed as the program sums them (each line to the satang). */
static void totals(sqlite3_stmt *lines, const char *number, double out[3]) {
    out[0] = out[1] = out[2] = 0;
    text(lines, 1, number);
    while (sqlite3_step(lines) == SQLITE_ROW) {
        const double price = sqlite3_column_double(lines, 0), qty = sqlite3_column_double(lines, 1);
        const double discount = sqlite3_column_double(lines, 2), rate = sqlite3_column_double(lines, 3);
        /* The discount is a percentage, so price * qty * (100 - discount) is the net amount in
           hundredths, rounded half away from zero. 10.125 * 3 without discount is 3037.5, which
           becomes 30.38; at a rate of 7 its tax is 212.66 hundredths, which becomes 2.13. */
        const double net = (double)llround(price * qty * (100 - discount)) / 100.0;
        out[0] += net;
        out[1] += (double)llround(net * rate) / 100.0;
    }
    sqlite3_reset(lines);
    out[2] = out[0] + out[1];
}

/* Returns 1 when the codes file cannot be opened. main passes a perDocument of at least 1, which
   the modulus below relies on. */
static int documentLines(const char *codesPath, int perDocument) {
    FILE *f = fopen(codesPath, "r");
    if (!f)
        return 1;
    sqlite3_stmt *product = prepare("select pro_no, pro_name, pro_mix, pro_unit, lot_default, cut_stock, type_price, "
                                    "tax_rate, pro_total, pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_bprice, "
                                    "warn_term, pro_group from product where pro_no = ? limit 1");
    /* The balance in ten-thousandths: the product's pro_total, plus its order1 lines of the lot
       with stk_post 2, less its invoice1 lines of the lot with stk_post 1. The coalesce turns a
       missing product or a null pro_total into 0. */
    sqlite3_stmt *balance =
        prepare("select coalesce((select round(pro_total * 10000) from product where pro_no = ?"
                " limit 1), 0) + (select " KSUM_QTY " from order1 where pro_no = ? and attrib = ? and stk_post = 2)"
                " - (select " KSUM_QTY " from invoice1 where pro_no = ? and attrib = ? and stk_post = 1)");
    /* This and the next statement differ only in direction: the first order1 row of the lot or the
       last, by the column auto. */
    sqlite3_stmt *pricesAsc = prepare("select pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5 from order1"
                                      " where pro_no = ? and attrib = ? order by \"auto\" asc limit 1");
    sqlite3_stmt *pricesDesc = prepare("select pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5 from order1"
                                       " where pro_no = ? and attrib = ? order by \"auto\" desc limit 1");
    /* IMMEDIATE takes the write lock at once, so a wait for another writer happens here and not
       halfway through the frame. */
    sqlite3_stmt *begin = prepare("BEGIN IMMEDIATE");
    sqlite3_stmt *commit = prepare("COMMIT");
    sqlite3_stmt *insert = prepare(
        "insert into invoice1 (inv_no,of_no,inv_date,inv_time,cust_no,pro_no,pro_name,pro_mix,attrib,attrib2,"
        "pro_qty,pro_unit,unit_price,earn,warn_date,discount,v_status,price,s_price,fg_bill,p_bill,tax_rate,tax,"
        "total,cut_stock,stk_post) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    sqlite3_stmt *lines =
        prepare("select unit_price, pro_qty, discount, tax_rate from invoice1 where inv_no = ? order by \"auto\"");
    sqlite3_stmt *header = prepare("update invoice set total = ?,discount = ?,after_discount = ?,tax = ?,"
                                   "sum_total = ? where inv_no = ?");
    sqlite3_stmt *newDocument = prepare(
        "insert into invoice (inv_no, of_no, cust_no, cust_name, inv_date, inv_time, total, discount,"
        " after_discount, tax, sum_total, earn) values (?, '000', 'C1', 'bench', '01/06/2025', '10:00:00', 0, 0,"
        " 0, 0, 0, 0)");
    sqlite3_stmt *count = prepare("select count(*) from invoice where inv_no like 'BNCF%'");
    sqlite3_step(count);
    const int first = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);

    /* Static because each array takes 8 MB, too much for a usual stack. */
    static double took[1 << 20], cpu[1 << 20];
    int n = 0, line = 0;
    char code[64], number[32];
    const int warmUp = 20;
    while (fgets(code, sizeof code, f)) {
        code[strcspn(code, "\r\n")] = 0;
        /* line counts saved lines only, so codes that are not found do not use up places in a
           document. The header is inserted before the clocks start and is not part of the measured
           time. */
        if (line % perDocument == 0) {
            snprintf(number, sizeof number, "BNCF1%06d", first + line / perDocument + 1);
            text(newDocument, 1, number);
            run(newDocument);
        }
        const double start = nowMs(), startCpu = cpuMs();
        text(product, 1, code);
        /* An unknown code is passed over: nothing is written, and neither line nor n moves on. */
        if (sqlite3_step(product) != SQLITE_ROW) {
            sqlite3_reset(product);
            continue;
        }
        /* SQLite's column text is valid only until the statement is stepped or reset, so the
           values are copied before the reset below. */
        char name[256], lot[64], cut[8];
        snprintf(name, sizeof name, "%s", (const char *)sqlite3_column_text(product, 1));
        snprintf(lot, sizeof lot, "%s", (const char *)sqlite3_column_text(product, 4));
        snprintf(cut, sizeof cut, "%s", (const char *)sqlite3_column_text(product, 5));
        const double rate = sqlite3_column_double(product, 7);
        /* The product's own price, which stands unless the lot's row below replaces it. */
        double price = sqlite3_column_double(product, 9);
        const double sPrice = sqlite3_column_double(product, 14);
        sqlite3_reset(product);
        text(balance, 1, code), text(balance, 2, code), text(balance, 3, lot), text(balance, 4, code);
        text(balance, 5, lot);
        /* The result is not read. One step is enough to compute it, so the cost of the query is in
           the measured time. */
        sqlite3_step(balance);
        sqlite3_reset(balance);
        /* Only products whose cut_stock is 1 take the lot's price. A named lot uses its first
           order1 row, an empty lot the last one; without a row the product's price stays. */
        if (strcmp(cut, "1") == 0) {
            sqlite3_stmt *prices = lot[0] ? pricesAsc : pricesDesc;
            text(prices, 1, code), text(prices, 2, lot);
            if (sqlite3_step(prices) == SQLITE_ROW)
                price = sqlite3_column_double(prices, 0);
            sqlite3_reset(prices);
        }
        /* The reads above run before the frame, so the write lock is held only for the insert, the
           totals and the header. */
        run(begin);
        const char *texts[] = {number, "000", "", "", "", code, name, "", lot, ""};
        for (int i = 0; i < 10; ++i)
            text(insert, i + 1, texts[i]);
        /* Quantity 1 with no discount, so the unit price also serves as price and total further
           down. */
        sqlite3_bind_double(insert, 11, 1);
        text(insert, 12, "");
        sqlite3_bind_double(insert, 13, price);
        sqlite3_bind_double(insert, 14, 0);
        text(insert, 15, "");
        sqlite3_bind_double(insert, 16, 0);
        text(insert, 17, "");
        sqlite3_bind_double(insert, 18, price);
        sqlite3_bind_double(insert, 19, sPrice);
        sqlite3_bind_int(insert, 20, 0);
        text(insert, 21, "");
        sqlite3_bind_double(insert, 22, rate);
        sqlite3_bind_double(insert, 23, 0);
        sqlite3_bind_double(insert, 24, price);
        text(insert, 25, cut);
        /* stk_post 1 is what the balance query counts, so this line lowers the lot's balance by
           10000, one whole unit, for later lines of the same product. */
        sqlite3_bind_double(insert, 26, 1);
        run(insert);
        double t[3];
        /* The same connection sees its own uncommitted insert, so the new line is already in these
           totals. */
        totals(lines, number, t);
        /* The discount is 0, so the net sum fills both total and after_discount. t[1] is the tax
           and t[2] the two together. */
        sqlite3_bind_double(header, 1, t[0]);
        sqlite3_bind_double(header, 2, 0);
        sqlite3_bind_double(header, 3, t[0]);
        sqlite3_bind_double(header, 4, t[1]);
        sqlite3_bind_double(header, 5, t[2]);
        text(header, 6, number);
        run(header);
        run(commit);
        if (line >= warmUp) {
            cpu[n] = cpuMs() - startCpu;
            took[n++] = nowMs() - start;
        }
        ++line;
    }
    fclose(f);
    report("floor: document line saved", took, cpu, n);
    return 0;
}

/* All lines go to one receipt and one product: the highest number of the series, compared as text,
   and the product of a line already on it. */
static int receiptLines(int count) {
    sqlite3_stmt *last = prepare("select max(inv_no) from order0 where inv_no like 'RECN3%'");
    sqlite3_step(last);
    char number[32], code[64];
    snprintf(number, sizeof number, "%s", (const char *)sqlite3_column_text(last, 0));
    sqlite3_finalize(last);
    sqlite3_stmt *any = prepare("select pro_no from order1 where inv_no = ?");
    text(any, 1, number);
    sqlite3_step(any);
    snprintf(code, sizeof code, "%s", (const char *)sqlite3_column_text(any, 0));
    sqlite3_finalize(any);

    sqlite3_stmt *begin = prepare("BEGIN IMMEDIATE");
    sqlite3_stmt *commit = prepare("COMMIT");
    /* The count is not used; the query runs for its cost. The lot name is new for each line. */
    sqlite3_stmt *received = prepare("select count(*) from order1 where pro_no = ? and attrib = ? and stk_post = 2");
    /* Only number, product and lot vary. The rest is fixed: 3 at 10.125 gives 30.375 as price and
       total, and stk_post 2 is the value the lot check looks for. */
    sqlite3_stmt *insert = prepare(
        "insert into order1 (inv_no,of_no,inv_date,inv_time,cust_no,pro_no,pro_name,attrib,attrib2,pro_qty,"
        "pro_unit,unit_price,earn,warn_date,discount,v_status,price,s_price,fg_bill,p_bill,tax_rate,tax,total,"
        "cut_stock,stk_post,type_price,pro_sprice,pro_sp2,pro_sp3,pro_sp4,pro_sp5,exp_date) values "
        "(?,'','','','',?,'bench',?,'',3,'',10.125,1,'',0,'0',30.375,0,0,'',0,0,30.375,'0',2,'',14,13,12,11,10,'')");
    sqlite3_stmt *productPrices =
        prepare("update product set lot_default = ?, pro_bprice = ?, pro_sprice = ?, pro_sp2 = ?, "
                "pro_sp3 = ?, pro_sp4 = ?, pro_sp5 = ?, type_price = ? where pro_no = ?");
    sqlite3_stmt *stored = prepare("select total, discount, tax, sum_total from order0 where inv_no = ?");
    sqlite3_stmt *header = prepare("update order0 set total = ?,discount = ?,tax = ?,sum_total = ? where inv_no = ?");
    static double took[100000], cpu[100000];
    /* Cut to the size of the arrays above. */
    const int n = count < 100000 ? count : 100000;
    for (int i = 0; i < n; ++i) {
        char lot[64];
        /* Process id and index keep the lots of a run apart, for example FLOOR-4321-0. The prefix
           is what the delete at the end looks for. */
        snprintf(lot, sizeof lot, "FLOOR-%d-%d", (int)getpid(), i);
        const double start = nowMs(), startCpu = cpuMs();
        run(begin);
        text(received, 1, code), text(received, 2, lot);
        sqlite3_step(received);
        sqlite3_reset(received);
        text(insert, 1, number), text(insert, 2, code), text(insert, 3, lot);
        run(insert);
        text(productPrices, 1, lot);
        sqlite3_bind_double(productPrices, 2, 10.125);
        /* Binds 14, 13, 12, 11 and 10 to parameters 3 to 7, the same prices as in the inserted
           line. */
        for (int k = 0; k < 5; ++k)
            sqlite3_bind_double(productPrices, 3 + k, 14 - k);
        text(productPrices, 8, "");
        text(productPrices, 9, code);
        run(productPrices);
        text(stored, 1, number);
        double t[4] = {0, 0, 0, 0};
        if (sqlite3_step(stored) == SQLITE_ROW)
            for (int k = 0; k < 4; ++k)
                t[k] = sqlite3_column_double(stored, k);
        sqlite3_reset(stored);
        /* Only total and sum_total grow; discount and tax are written back as read. The header is
           read again for every line, so the sums build up: 200 lines add 6075. */
        t[0] += 30.375, t[3] += 30.375;
        for (int k = 0; k < 4; ++k)
            sqlite3_bind_double(header, k + 1, t[k]);
        text(header, 5, number);
        run(header);
        run(commit);
        cpu[i] = cpuMs() - startCpu;
        took[i] = nowMs() - start;
    }
    report("floor: receipt line saved", took, cpu, n);
    /* Runs after the report, outside the measured time. It goes by the prefix alone, so it also
       removes lines left by a run that ended early. */
    sqlite3_exec(db, "delete from order1 where attrib like 'FLOOR-%'", NULL, NULL, NULL);
    return 0;
}

int main(int argc, char **argv) {
    if (argc < 3 || (strcmp(argv[2], "document") == 0 && argc < 4)) {
        fprintf(stderr, "usage: %s FILE document CODES [PER-DOCUMENT] | FILE receipt [LINES]\n", argv[0]);
        return 2;
    }
    /* Without the CREATE flag a missing file is an error; SQLite would otherwise make an empty
       database under that name. */
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, NULL) != SQLITE_OK) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    /* Another connection's lock is waited for up to five seconds. After that the step fails, and
       run() ends the program. */
    sqlite3_busy_timeout(db, 5000);
    int rc;
    /* atoi gives 0 for text that is not a number, so such text, zero and negative values all fall
       back to the default: 10 lines a document here, 200 receipt lines below. */
    if (strcmp(argv[2], "document") == 0)
        rc = documentLines(argv[3], argc > 4 && atoi(argv[4]) > 0 ? atoi(argv[4]) : 10);
    else
        rc = receiptLines(argc > 3 && atoi(argv[3]) > 0 ? atoi(argv[3]) : 200);
    sqlite3_close(db);
    return rc;
}
