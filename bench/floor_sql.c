/* The floor of one read: the same statement stepped through SQLite's C interface alone, every column of
 * every row read as the program reads it (text or number), nothing else.
 *
 *   kestrom_floor_sql FILE SQLFILE [ROUNDS]
 *
 * SQLFILE holds the statement on its first line and one value a line after it, bound in order as text
 * (the benches write such files with --sql). Prints each round's time and CPU time, and their medians, to set
 * beside a print's whole time and CPU time. */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double nowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static double cpuMs(void) {
    return (double)clock() * 1e3 / CLOCKS_PER_SEC;
}

static int byValue(const void *a, const void *b) {
    const double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s FILE SQLFILE [ROUNDS]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 3 && atoi(argv[3]) > 0 ? atoi(argv[3]) : 5;
    FILE *f = fopen(argv[2], "rb");
    if (!f)
        return 1;
    static char text[1 << 20];
    const size_t size = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    text[size] = 0;
    char *lines[64];
    int count = 0;
    for (char *line = strtok(text, "\n"); line && count < 64; line = strtok(NULL, "\n"))
        lines[count++] = line;
    if (count == 0)
        return 1;
    sqlite3 *db = NULL;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, NULL) != SQLITE_OK) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_busy_timeout(db, 5000);
    double took[256], cpu[256];
    const int n = rounds < 256 ? rounds : 256;
    long rows = 0;
    for (int r = 0; r < n; ++r) {
        const double start = nowMs(), startCpu = cpuMs();
        sqlite3_stmt *stmt = NULL;
        if (sqlite3_prepare_v2(db, lines[0], -1, &stmt, NULL) != SQLITE_OK) {
            fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            return 1;
        }
        for (int i = 1; i < count; ++i)
            sqlite3_bind_text(stmt, i, lines[i], -1, SQLITE_STATIC);
        rows = 0;
        double sink = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                    sink += sqlite3_column_bytes(stmt, c);
                else
                    sink += sqlite3_column_double(stmt, c);
            }
        }
        sqlite3_finalize(stmt);
        took[r] = nowMs() - start;
        cpu[r] = cpuMs() - startCpu;
        printf("round %d: %.1f ms (cpu %.1f ms), %ld rows (%g)\n", r + 1, took[r], cpu[r], rows, sink > 0 ? 1.0 : 0.0);
    }
    qsort(took, (size_t)n, sizeof took[0], byValue);
    qsort(cpu, (size_t)n, sizeof cpu[0], byValue);
    printf("floor: median %.1f ms (cpu %.1f ms) over %d rounds, %ld rows\n", took[n / 2], cpu[n / 2], n, rows);
    sqlite3_close(db);
    return 0;
}
