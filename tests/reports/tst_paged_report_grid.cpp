// A report grid over a listing far longer than it shows: the real sales window under a listing of
// thousands of lines, read a page at a time, exported and printed a run at a time.

#include "core/cglobal.h"
#include "core/csv.h"
#include "pdftools.h"
#include "platform/fakeprintoutput.h"
#include "print/bandedreport.h"
#include "reports/crbuy_sale_lod_sn.h"
#include "reports/crbuy_sale_pro.h"
#include "reports/crep_profit.h"
#include "reports/engine/reportlisting.h"
#include "reportwindows.h"
#include "testsupport.h"
#include "ui/radiogroup.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

// Sale lines made up from their number, with every read recorded; reads that reach failFrom fail.
class CountingListing final : public ReportListing {
public:
    explicit CountingListing(int rows, int failFrom = -1) : rows_(rows), failFrom_(failFrom) {}

    struct Read {
        int first;
        int count;
    };
    mutable QList<Read> reads;

    QStringList fields() const override {
        return {"INV_NO",    "INV_DATE",   "INV_TIME", "CUST_NO", "CUST_NAME", "SALE_NO",
                "SALE_NAME", "PRO_NO",     "PRO_NAME", "PRO_QTY", "PRO_UNIT",  "UNIT_PRICE",
                "tt_price",  "DISCOUNT_1", "PRICE",    "ATTRIB",  "ATTRIB2"};
    }
    int rowCount() const override { return rows_; }
    bool readRows(int first, int count, DataTable *out, QString *error) const override {
        reads << Read{first, count};
        *out = DataTable();
        out->fields = fields();
        const int end = qMin(rows_, first + count);
        if (failFrom_ >= 0 && end > failFrom_) {
            if (error)
                *error = QStringLiteral("disk I/O error");
            return false;
        }
        for (int i = qMax(0, first); i < end; ++i)
            out->rows << row(i);
        return true;
    }

    static QVariantList row(int i) {
        return {QStringLiteral("INVN1%1").arg(i, 6, 10, QLatin1Char('0')),
                QStringLiteral("05/03/2026"),
                QStringLiteral("10:00:00"),
                QStringLiteral("C%1").arg(i % 13),
                QStringLiteral("Customer %1").arg(i % 13),
                QStringLiteral("S%1").arg(i),
                QStringLiteral("Staff %1").arg(i % 5),
                QStringLiteral("P%1").arg(i),
                QStringLiteral("Item %1").arg(i),
                1 + i % 7,
                QStringLiteral("pc"),
                12.5,
                12.5 * (1 + i % 7),
                0.0,
                12.5 * (1 + i % 7),
                QStringLiteral("L%1").arg(i),
                QStringLiteral("box %1").arg(i)};
    }
    // The rows it never fails on, whole, as a short report would hold them.
    DataTable whole() const {
        DataTable all;
        all.fields = fields();
        for (int i = 0; i < rows_; ++i)
            all.rows << row(i);
        return all;
    }
    int rowsRead() const {
        int n = 0;
        for (const Read &r : reads)
            n += r.count;
        return n;
    }
    int largestRead() const {
        int n = 0;
        for (const Read &r : reads)
            n = qMax(n, r.count);
        return n;
    }
    int readsOf(int first) const {
        int n = 0;
        for (const Read &r : reads)
            n += r.first == first ? 1 : 0;
        return n;
    }

private:
    int rows_;
    int failFrom_;
};

constexpr int kLines = 5000;
constexpr int kItemColumn = 8; // PRO_NAME in the sales window's grid

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestPagedReportGrid : public QObject, private ReportWindowFixture {
    Q_OBJECT

    Trbuy_sale_pro *w = nullptr;
    ReportGridModel *model = nullptr;

    // The sales window, its grid given listing as a run of the report would.
    std::shared_ptr<CountingListing> show(std::shared_ptr<CountingListing> listing) {
        cglobal::SalesReportMode = "0";
        w = open(new Trbuy_sale_pro);
        model = qobject_cast<ReportGridModel *>(w->DBGrid1->model());
        if (model)
            model->setListing(listing);
        return listing;
    }
    // Paints the grid where it stands now, as the screen would.
    void paint() { w->DBGrid1->viewport()->grab(); }
    QString shownItem(int row) const { return model->index(row, kItemColumn).data().toString(); }
    int lastRowOnShow() const {
        QTableView *grid = w->DBGrid1;
        const int bottom = grid->rowAt(grid->viewport()->height() - 2);
        return bottom >= 0 ? bottom : model->rowCount() - 1;
    }

private slots:
    void init() { QVERIFY(start()); }
    void cleanup() {
        w = nullptr;
        model = nullptr;
        stop();
    }

    void gridShowsAnyRowReadingOnlyItsPages();
    void fittingColumnsReadsTheFirstPageOnly();
    void clickReadsTheRowOfAPagedListing();
    void failedPageIsToldOnceAfterPainting();
    void windowStaysUsableAfterAFailedPage();
    void exportEqualsTheWholeRowsAndReadsInRuns();
    void failedRunLeavesTheOldFile();
    void printReadsEveryRow();
    void failedPrintReadIsTold();
    void millionLinesCostAFewPages();
    void eachWindowReadsItsListing_data();
    void eachWindowReadsItsListing();
};

void TestPagedReportGrid::gridShowsAnyRowReadingOnlyItsPages() {
    auto listing = show(std::make_shared<CountingListing>(kLines));
    QVERIFY(model);
    QCOMPARE(model->rowCount(), kLines);
    // The scroll bar covers the whole listing, not what has been read.
    QCoreApplication::processEvents();
    QVERIFY2(w->DBGrid1->verticalScrollBar()->maximum() > kLines - 100,
             qPrintable(QString::number(w->DBGrid1->verticalScrollBar()->maximum())));

    paint();
    QCOMPARE(w->DBGrid1->rowAt(0), 0);
    QCOMPARE(shownItem(0), QString("Item 0"));
    QCOMPARE(model->index(0, 0).data().toString(), QString("INVN1000000"));

    w->DBGrid1->scrollToBottom();
    paint();
    QCOMPARE(lastRowOnShow(), kLines - 1);
    QCOMPARE(shownItem(kLines - 1), QString("Item 4999"));
    QCOMPARE(model->index(kLines - 1, 9).data().toString(), QString("2.00")); // 1 + 4999 % 7, by its mask

    w->DBGrid1->scrollTo(model->index(2345, 0), QAbstractItemView::PositionAtCenter);
    paint();
    QCOMPARE(shownItem(2345), QString("Item 2345"));

    // Pages 0, 24 and 11 or 12, each read once however many cells were painted, never the listing whole.
    QVERIFY2(listing->reads.size() <= 6, qPrintable(QString::number(listing->reads.size())));
    QCOMPARE(listing->largestRead(), ReportGridModel::PageRows);
    QCOMPARE(listing->readsOf(0), 1);
    QVERIFY(listing->rowsRead() <= 6 * ReportGridModel::PageRows);
}

void TestPagedReportGrid::fittingColumnsReadsTheFirstPageOnly() {
    auto listing = show(std::make_shared<CountingListing>(kLines));
    QVERIFY(model);
    FitReportGrid(w->DBGrid1, kItemColumn);
    QCOMPARE(listing->reads.size(), 1);
    QCOMPARE(listing->reads.first().first, 0);
    // Still wide enough for what the first page shows.
    QVERIFY(w->DBGrid1->columnWidth(0) >= w->DBGrid1->fontMetrics().horizontalAdvance("INVN1000000"));
}

void TestPagedReportGrid::clickReadsTheRowOfAPagedListing() {
    auto listing = show(std::make_shared<CountingListing>(kLines));
    QVERIFY(model);
    w->RadioGroup2->setItemIndex(0); // staff
    w->RadioGroup1->setItemIndex(0); // by code
    const QModelIndex middle = model->index(3210, kItemColumn);
    w->DBGrid1->scrollTo(middle, QAbstractItemView::PositionAtCenter);
    paint();
    QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, w->DBGrid1->visualRect(middle).center());
    QCOMPARE(w->Edit1->text(), QString("S3210"));
    QCOMPARE(model->text(4999, "sale_no"), QString("S4999")); // fields by name, in any letter case
    QVERIFY(!model->value(10, "NO_SUCH_FIELD").isValid());
    QVERIFY(!model->value(kLines, "SALE_NO").isValid());
    QVERIFY(listing->rowsRead() < kLines);
}

void TestPagedReportGrid::failedPageIsToldOnceAfterPainting() {
    auto listing = show(std::make_shared<CountingListing>(kLines, 1000));
    QVERIFY(model);
    paint();
    QCOMPARE(shownItem(0), QString("Item 0"));
    w->DBGrid1->scrollToBottom();
    paint();
    // Told after the painting, not from inside it.
    QVERIFY(p->log.empty());
    QCoreApplication::processEvents();
    QCOMPARE(p->texts(), QStringList{ReportReadFailureText(cglobal::Language, "disk I/O error")});
    QCOMPARE(p->log.front().kind, QString("warning"));
    // The cells of the failed page are empty; the page is not asked for again by every cell painted.
    QCOMPARE(shownItem(kLines - 1), QString());
    QCOMPARE(listing->readsOf(24 * ReportGridModel::PageRows), 1);
    // Further failed pages are not told again.
    w->DBGrid1->scrollTo(model->index(2500, 0), QAbstractItemView::PositionAtCenter);
    paint();
    QCOMPARE(model->text(3000, "PRO_NAME"), QString());
    QCoreApplication::processEvents();
    QCOMPARE(p->log.size(), size_t(1));
}

void TestPagedReportGrid::windowStaysUsableAfterAFailedPage() {
    QVERIFY(t->exec("insert into invoice (inv_no, of_no, inv_date, inv_time, cust_no, cust_name, sale_no, "
                    "sale_name, discount) values ('INVN1000001', '000', '05/03/2026', '10:00:00', 'C1', 'Somchai', "
                    "'S1', 'Anan', 0)"));
    QVERIFY(t->exec("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2, pro_qty, "
                    "pro_unit, unit_price, discount, price, tax, total, stk_post) values ('INVN1000001', '000', "
                    "'05/03/2569', 'A1', 'Milk', '', '', 5, 'box', 20, 0, 100, 0, 100, 1)"));
    show(std::make_shared<CountingListing>(kLines, 0));
    QVERIFY(model);
    paint();
    QCoreApplication::processEvents();
    QCOMPARE(p->log.size(), size_t(1));
    QCOMPARE(shownItem(0), QString());
    // A new run replaces the failed listing and shows its own lines.
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    w->SpeedButton3->click();
    paint();
    QCoreApplication::processEvents();
    QCOMPARE(GridColumn(w->DBGrid1, kItemColumn), QStringList{"Milk"});
    QCOMPARE(p->log.size(), size_t(1));
    QVERIFY(w->Button_CSV->isEnabled());
}

// The file of a listing read in runs is the file of the same rows held whole.
void TestPagedReportGrid::exportEqualsTheWholeRowsAndReadsInRuns() {
    auto listing = show(std::make_shared<CountingListing>(kLines));
    QVERIFY(model);
    const QString file = "CSV/" + Trbuy_sale_pro::CsvFileName();
    w->Button_CSVClick(); // as the button, enabled by a run that found lines
    QCOMPARE(p->texts(), QStringList{"บันทึกลงแฟ้ม  " + file + " สำเร็จ..."});
    const DataTable whole = listing->whole();
    int next = 0;
    QVERIFY(ExportDataSetToFile("CSV/whole.csv", whole.fields, [&](QVariantList &row) {
        if (next >= whole.rowCount())
            return false;
        row = whole.rows.at(next++);
        return true;
    }));
    const QByteArray written = readFile(file);
    QCOMPARE(written, readFile("CSV/whole.csv"));
    QVERIFY(written.startsWith("'INV_NO','INV_DATE','INV_TIME','CUST_NO'"));
    QCOMPARE(written.count("\r\n"), kLines + 1);
    // Runs one after the other, none of them the whole listing.
    QVERIFY(listing->reads.size() >= 2);
    QVERIFY(listing->largestRead() < kLines);
    for (qsizetype i = 1; i < listing->reads.size(); ++i)
        QCOMPARE(listing->reads.at(i).first, listing->reads.at(i - 1).first + listing->reads.at(i - 1).count);
}

void TestPagedReportGrid::failedRunLeavesTheOldFile() {
    show(std::make_shared<CountingListing>(kLines, 3000));
    QVERIFY(model);
    const QString file = "CSV/" + Trbuy_sale_pro::CsvFileName();
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    w->Button_CSVClick(); // as the button, enabled by a run that found lines
    QCOMPARE(p->texts(), QStringList{ReportReadFailureText(cglobal::Language, "disk I/O error")});
    QCOMPARE(readFile(file), QByteArray("old"));
}

// The print reaches every row, a run at a time, and holds no page but the one it draws.
void TestPagedReportGrid::printReadsEveryRow() {
    auto listing = show(std::make_shared<CountingListing>(kLines));
    QVERIFY(model);
    out->pdfPath = QDir(t->folder()).filePath("listing.pdf");
    w->SpeedButton4Click();
    QCOMPARE(out->calls, QStringList{"preview"});
    QVERIFY(w->RLReport1.data.lines.isEmpty());
    PagedReport paged;
    QVERIFY(paged.paginate(w->RLReport1));
    const PdfInfo info = ReadPdfInfo(out->pdfPath);
    QVERIFY(paged.pageCount() > 50);
    QCOMPARE(info.pages, paged.pageCount());
    QVERIFY(PdfText(out->pdfPath, 1).contains("Item 0"));
    const QString last = PdfText(out->pdfPath, info.pages);
    QVERIFY2(last.contains("Item 4999") && last.contains("INVN1004999"), qPrintable(last));
    QVERIFY(listing->largestRead() < kLines);
}

// A run of rows that cannot be read is told as any failed read, when the page that needs it is drawn.
void TestPagedReportGrid::failedPrintReadIsTold() {
    show(std::make_shared<CountingListing>(kLines, 4500));
    QVERIFY(model);
    out->pdfPath = QDir(t->folder()).filePath("listing.pdf");
    w->SpeedButton4Click();
    QCOMPARE(out->calls, QStringList{"preview"});
    QCOMPARE(p->texts(), QStringList{ReportReadFailureText(cglobal::Language, "disk I/O error")});
}

// Five years of lines: the grid opens on them and goes to the last at the cost of a few pages.
void TestPagedReportGrid::millionLinesCostAFewPages() {
    QElapsedTimer clock;
    clock.start();
    auto listing = show(std::make_shared<CountingListing>(1000000));
    QVERIFY(model);
    paint();
    w->DBGrid1->scrollToBottom();
    paint();
    QCOMPARE(shownItem(999999), QString("Item 999999"));
    QCOMPARE(lastRowOnShow(), 999999);
    QVERIFY2(listing->reads.size() <= 3, qPrintable(QString::number(listing->reads.size())));
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

void TestPagedReportGrid::eachWindowReadsItsListing_data() {
    QTest::addColumn<int>("window");
    QTest::newRow("sales by date and time") << 0;
    QTest::newRow("sale lines by lot") << 1;
    QTest::newRow("gross profit") << 2;
}

// Each window that takes a listing shows it, reads a clicked row's fields from it and exports it in runs.
void TestPagedReportGrid::eachWindowReadsItsListing() {
    QFETCH(int, window);
    auto listing = std::make_shared<CountingListing>(kLines);
    QTableView *grid = nullptr;
    QLineEdit *edit = nullptr;
    QString expected, file;
    std::function<void()> exportCsv;
    std::function<ReportListingPtr()> lines;
    if (window == 0) {
        cglobal::SalesReportMode = "0";
        auto *sales = open(new Trbuy_sale_pro);
        sales->RadioGroup1->setItemIndex(1); // staff by name
        grid = sales->DBGrid1;
        edit = sales->Edit1;
        expected = "Staff 0"; // 3210 % 5
        file = Trbuy_sale_pro::CsvFileName();
        exportCsv = [sales] { sales->Button_CSVClick(); };
        lines = [sales] { return sales->Lines(); };
    } else if (window == 1) {
        cglobal::LotSnReportKind = "1";
        auto *lots = open(new Trbuy_sale_lod_sn);
        grid = lots->DBGrid1;
        edit = lots->Edit1;
        expected = "box 3210";
        file = lots->CsvFileName();
        exportCsv = [lots] { lots->SpeedButton8Click(); };
        lines = [lots] { return lots->Lines(); };
    } else {
        auto *profit = open(new Trep_profit);
        grid = profit->DBGrid1;
        edit = profit->Edit1;
        expected = "Item 3210";
        file = Trep_profit::CsvFileName();
        exportCsv = [profit] { profit->Button2Click(); };
        lines = [profit] { return profit->Lines(); };
    }
    auto *gridModel = qobject_cast<ReportGridModel *>(grid->model());
    QVERIFY(gridModel);
    gridModel->setListing(listing);
    QCOMPARE(lines()->rowCount(), kLines);
    const QModelIndex row = gridModel->index(3210, 1);
    grid->scrollTo(row, QAbstractItemView::PositionAtCenter);
    grid->viewport()->grab();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
    QCOMPARE(edit->text(), expected);
    QVERIFY(listing->rowsRead() < kLines);
    exportCsv();
    QCOMPARE(readFile("CSV/" + file).count("\r\n"), kLines + 1);
    QVERIFY(listing->largestRead() < kLines);
    QCOMPARE(p->log.size(), size_t(1)); // the writer's success
}

QTEST_MAIN(TestPagedReportGrid)
#include "tst_paged_report_grid.moc"
