// The print of long listings on a large shop file (made by kestrom_gendb), through the real windows:
//
//   QT_QPA_PLATFORM=offscreen kestrom_bench_print FILE CASE [--month] [--keep PDF] [--rows N]
//
// CASE is one of
//   sales-pdf       sales by date and time over the five years (every sale line) shown, then written to a PDF:
//                   the print's whole job (the listing opened again with its printed columns, then its
//                   pages) is timed as one, wall and CPU, beside its phases
//   sales-layout    the same listing's pages found and laid out, with no PDF written
//   sales-preview   the same listing's preview: from the print command to its first page drawn
//   sales-screen    the same listing on the screen alone (its totals and order), nothing printed; its
//                   totals are printed, and with --rows N its first and last N rows after the clock stops
//   lots-pdf        the sale lines by lot or serial number (layout 1, whose detail band grows with the
//                   details text), written to a PDF
//   lots-preview    the same listing's preview, to its first page drawn
//   reorder-preview the re-order point of every product: the run, then its preview to its first page
//   sales-sql, lots-sql  print the statement that reads the same rows as the listing, in its order, and
//                   its values, one a line, for the plain floor (kestrom_floor_sql FILE SQLFILE)
// --month takes June 2022 alone instead of the five years. --keep writes the PDF of a *-pdf case to PDF and
// leaves it there (to compare its text, with pdftotext, before and after a change).
//
// One case a run, so that the peak memory printed at the end (the process's, from getrusage) is that case's.
// Compare the PDF with kestrom_floor_sql, which steps the same rows in plain SQLite.
#include "benchsupport.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "core/printoutput.h"
#include "core/prompter.h"
#include "core/schemaupgrade.h"
#include "platform/pagedpreview.h"
#include "platform/qtprintoutput.h"
#include "print/reportoutput.h"
#include "reports/cPoint.h"
#include "reports/crbuy_sale_lod_sn.h"
#include "reports/crbuy_sale_pro.h"
#include "reports/reportlayout.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/resource.h>

namespace {

std::clock_t cpuMark = std::clock();

void lap(const char *what, QElapsedTimer &t) {
    const long long ms = t.restart();
    const std::clock_t now = std::clock();
    std::printf("%-44s %7lld ms  (cpu %lld ms)\n", what, ms,
                static_cast<long long>((now - cpuMark) * 1000 / CLOCKS_PER_SEC));
    cpuMark = now;
}

// The real preview dialog, shown rather than run: the clock stops once its first page is drawn.
class FirstPageOnly final : public PrintOutput {
public:
    int pages = -1;
    bool drawn = false;
    void preview(QPrinter &, const PaintPages &) override {}
    void previewPages(QPrinter &printer, const PreviewPages &p) override {
        std::unique_ptr<PagedPreviewDialog> dialog(QtPrintOutput::createPagedPreview(printer, p, *this));
        dialog->show();
        QApplication::processEvents();
        pages = p.pageCount;
        drawn = !dialog->pageImage().isNull() && dialog->currentPage() == 0;
        std::printf("first page drawn after %lld ms, %d pages known%s\n", static_cast<long long>(clock.elapsed()),
                    p.pageCount, p.complete ? " (all)" : "");
        // Then the rest of the pages, as the preview finds them while it stands.
        if (p.findPages) {
            int count = p.pageCount;
            bool complete = p.complete;
            while (!complete && p.findPages(200, &count, &complete)) {
            }
            pages = count;
        }
    }
    QElapsedTimer clock;
    bool choosePrinter(QPrinter &) override { return false; }
    bool useDefaultPrinter(QPrinter &) override { return false; }
};

void setRange(QDateEdit *from, QDateEdit *to, bool month) {
    from->setDate(month ? QDate(2022, 6, 1) : QDate(2020, 1, 1));
    to->setDate(month ? QDate(2022, 6, 30) : QDate(2024, 12, 31));
}

void peak() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
}

QString g_keep;
int g_rows = 0;

// The screen's totals, and the listing's first and last rows (its order), to set beside another build's.
void printScreen(const SalesByDateTimeTotals &totals, const ReportListingPtr &lines) {
    std::printf("rows: %d  amount %s  discount %s  after discount %s  vat %s  net %s\n", lines ? lines->rowCount() : -1,
                qPrintable(totals.amount.toFixed(2)), qPrintable(totals.discount.toFixed(2)),
                qPrintable(totals.afterDiscount.toFixed(2)), qPrintable(totals.vat.toFixed(2)),
                qPrintable(totals.net.toFixed(2)));
    if (!lines || g_rows <= 0)
        return;
    const int count = lines->rowCount();
    for (int first : {0, qMax(0, count - g_rows)}) {
        DataTable rows;
        QString error;
        if (!lines->readRows(first, qMin(g_rows, count), &rows, &error)) {
            std::printf("rows not read: %s\n", qPrintable(error));
            return;
        }
        const QStringList shown{QStringLiteral("INV_NO"), QStringLiteral("INV_TIME"), QStringLiteral("PRO_NO"),
                                QStringLiteral("PRO_NAME"), QStringLiteral("PRICE")};
        for (int r = 0; r < rows.rows.size(); ++r) {
            QStringList values;
            for (const QString &field : shown)
                values << rows.rows.at(r).value(int(rows.fields.indexOf(field))).toString();
            std::printf("%d: %s\n", first + r, qPrintable(values.join(QLatin1Char('|'))));
        }
    }
}

bool writePdf(BandedReport &report, const ReportListingPtr &lines, QElapsedTimer &t) {
    QTemporaryDir dir;
    const QString path = g_keep.isEmpty() ? dir.filePath(QStringLiteral("listing.pdf")) : g_keep;
    report.lines = PrintLinesOf(lines);
    QString error;
    if (!ExportReportPdf(report, path, &error)) {
        std::printf("PDF failed: %s\n", qPrintable(error));
        return false;
    }
    lap("PDF written", t);
    std::printf("rows: %d  PDF: %.1f MB\n", lines->rowCount(), double(QFileInfo(path).size()) / 1e6);
    return true;
}

// The same pages found and laid out, without a PDF: what the writer adds is the rest of the PDF's time.
bool layOut(BandedReport &report, const ReportListingPtr &lines, QElapsedTimer &t) {
    report.lines = PrintLinesOf(lines);
    PagedReport paged;
    QString error;
    if (!paged.paginate(report, &error)) {
        std::printf("layout failed: %s\n", qPrintable(error));
        return false;
    }
    lap("pages found", t);
    long long elements = 0;
    for (int i = 0; i < paged.pageCount(); ++i) {
        PreparedPage page;
        if (!paged.page(i, &page, &error)) {
            std::printf("layout failed: %s\n", qPrintable(error));
            return false;
        }
        elements += page.elements.size();
    }
    lap("every page laid out", t);
    std::printf("rows: %d  pages: %d  elements: %lld\n", lines->rowCount(), paged.pageCount(), elements);
    return true;
}

bool preview(QPushButton *command, FirstPageOnly &out, QElapsedTimer &t) {
    out.clock.start();
    command->click();
    lap("print command to every page found", t);
    std::printf("pages: %d, first drawn: %s\n", out.pages, out.drawn ? "yes" : "no");
    return out.drawn;
}

// The listings' rows in their order (sales by product name, lot lines by document), read in one statement.
void printFloorSql(bool sales, bool month) {
    const QString key = QStringLiteral("substr(invoice.inv_date,7,4)||substr(invoice.inv_date,4,2)||"
                                       "substr(invoice.inv_date,1,2)");
    const QString from = month ? QStringLiteral("20220601") : QStringLiteral("20200101");
    const QString to = month ? QStringLiteral("20220630") : QStringLiteral("20241231");
    QStringList lines;
    if (sales) {
        lines << QStringLiteral(
                     "select invoice.inv_no, invoice.inv_date, invoice.inv_time, invoice.ref_order, invoice.of_no,"
                     " invoice.cust_no, invoice.cust_name, invoice.sale_no, invoice.sale_name, invoice.cust_disc,"
                     " invoice.total, invoice.discount, invoice.tax, invoice.sum_total, invoice1.inv_no,"
                     " invoice1.pro_no, invoice1.pro_name, invoice1.attrib, invoice1.attrib2, invoice1.pro_qty,"
                     " invoice1.pro_unit, invoice1.unit_price, invoice1.discount, invoice1.price, invoice1.tax_rate,"
                     " invoice1.tax, invoice1.total, invoice1.stk_post, invoice1.type_price"
                     " from invoice cross join invoice1 on invoice.inv_no = invoice1.inv_no where ") +
                     key + QStringLiteral(" between ? and ? and ") + key +
                     QStringLiteral("||invoice.inv_time between ? and ? and substr(invoice.inv_no,5,1) = ?"
                                    " and invoice.cust_no <> ?"
                                    " order by invoice1.pro_name, invoice1.pro_no, invoice.inv_no, invoice1.rowid")
              << from << to << from + QStringLiteral("00:00:00") << to + QStringLiteral("23:59:59")
              << QStringLiteral("1") << QStringLiteral("q4er89123");
    } else {
        lines << QStringLiteral(
                     "select invoice.inv_no, invoice.inv_date, invoice.ref_order, invoice.of_no, invoice.cust_name,"
                     " invoice.cust_disc, invoice1.inv_no, invoice1.pro_no, invoice1.pro_name, invoice1.attrib,"
                     " invoice1.attrib2, invoice1.pro_qty, invoice1.pro_unit, invoice1.unit_price, invoice1.discount,"
                     " invoice1.price, invoice1.tax_rate, invoice1.tax, invoice1.total, invoice1.stk_post,"
                     " invoice1.type_price from invoice cross join invoice1 on invoice.inv_no = invoice1.inv_no"
                     " where ") +
                     key +
                     QStringLiteral(" between ? and ? and substr(invoice.inv_no,5,1) = ?"
                                    " order by invoice.inv_no, invoice1.rowid")
              << from << to << QStringLiteral("1");
    }
    std::printf("%s\n", qPrintable(lines.join(QLatin1Char('\n'))));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE CASE [--month] [--keep PDF] [--rows N]\n", argv[0]);
        return 2;
    }
    const QString which = QString::fromLocal8Bit(argv[2]);
    bool month = false;
    for (int i = 3; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--month")
            month = true;
        else if (QByteArray(argv[i]) == "--keep" && i + 1 < argc)
            g_keep = QString::fromLocal8Bit(argv[++i]);
        else if (QByteArray(argv[i]) == "--rows" && i + 1 < argc)
            g_rows = QByteArray(argv[++i]).toInt();
    }
    if (which.endsWith(QLatin1String("-sql"))) {
        printFloorSql(which.startsWith(QLatin1String("sales")), month);
        return 0;
    }
    cglobal::DatabasePath = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    {
        // The file as the program keeps it: it adds the indexes of its build when it starts.
        DbConnection conn(QStringLiteral("upgrade"), cglobal::DatabasePath);
        if (!bench::connectionOpen(conn))
            return 1;
        bool upgraded = false;
        QString why;
        const QStringList created = AddMissingIndexes(conn.db(), &upgraded, &why);
        if (!upgraded)
            std::printf("indexes not added: %s\n", qPrintable(why));
        else if (!created.isEmpty())
            std::printf("indexes added first: %s\n", qPrintable(created.join(QStringLiteral(", "))));
    }
    cglobal::Language = ScreenLanguage::English;
    cglobal::HaveVat = QStringLiteral("0");
    bench::PrintingPrompter prompts;
    setPrompter(&prompts);
    FirstPageOnly out;
    setPrintOutput(&out);

    QElapsedTimer t;
    t.start();
    cpuMark = std::clock();
    bool ok = false;
    if (which.startsWith(QLatin1String("sales"))) {
        cglobal::SalesReportMode = QStringLiteral("1");
        auto *w = new Trbuy_sale_pro;
        w->show();
        QApplication::processEvents();
        setRange(w->DT_Picker1, w->DT_Picker2, month);
        t.restart();
        w->SpeedButton3Click();
        lap("listing on the screen (totals and order)", t);
        if (which.endsWith(QLatin1String("screen"))) {
            ok = w->Lines() != nullptr;
            printScreen(w->LastTotals(), w->Lines());
        } else if (which.endsWith(QLatin1String("preview"))) {
            ok = preview(w->SpeedButton4, out, t);
        } else {
            // The print's whole job: the listing opened again to carry its printed columns, then its pages.
            QElapsedTimer whole;
            whole.start();
            const std::clock_t wholeCpu = std::clock();
            const ReportListingPtr lines = w->PrintedLines();
            lap("listing opened for the print (totals, order, printed columns)", t);
            ok = lines && (which.endsWith(QLatin1String("layout")) ? layOut(w->RLReport1, lines, t)
                                                                   : writePdf(w->RLReport1, lines, t));
            std::printf("the print whole: %lld ms  (cpu %lld ms)\n", static_cast<long long>(whole.elapsed()),
                        static_cast<long long>((std::clock() - wholeCpu) * 1000 / CLOCKS_PER_SEC));
        }
    } else if (which.startsWith(QLatin1String("lots"))) {
        cglobal::LotSnReportKind = QStringLiteral("1");
        auto *w = new Trbuy_sale_lod_sn;
        w->show();
        QApplication::processEvents();
        setRange(w->DT_Picker1, w->DT_Picker2, month);
        t.restart();
        w->SpeedButton3Click();
        lap("listing opened (totals and order)", t);
        ok = which.endsWith(QLatin1String("pdf")) ? writePdf(w->RLReport1, w->Lines(), t)
                                                  : preview(w->SpeedButton4, out, t);
    } else if (which == QLatin1String("reorder-preview")) {
        auto *w = new TPoint;
        w->show();
        QApplication::processEvents();
        t.restart();
        out.clock.start();
        w->SpeedButton1Click();
        lap("every product: run, then every page found", t);
        std::printf("rows: %d  pages: %d, first drawn: %s\n", w->Products().rowCount(), out.pages,
                    out.drawn ? "yes" : "no");
        ok = out.drawn;
    } else {
        std::fprintf(stderr, "no case %s\n", argv[2]);
        return 2;
    }
    peak();
    setPrintOutput(nullptr);
    setPrompter(nullptr);
    return ok ? 0 : 1;
}
