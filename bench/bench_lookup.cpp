// Times the product lookup and the product search on a large shop file (made by kestrom_gendb):
//
//   QT_QPA_PLATFORM=offscreen kestrom_bench_lookup FILE
//
// the lookup list with the posted stock of every product's default lot, one keystroke of its search box
// (through the window, picture included), the brand/type/use search (its first page, which is what a
// keystroke waits for, and the next page the grid reads when scrolled to its end), its pick lists and the
// code look-up.
#include "benchsupport.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "core/prompter.h"
#include "pos/csearch.h"
#include "pos/cshow_product.h"
#include "pos/engine/productlookup.h"
#include "pos/engine/productsearch.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Answers every prompt without opening a dialog, so a timed step can't stall waiting for a user:
// questions get no and text inputs come back empty.
class PrintingPrompter final : public Prompter {
public:
    // Kept silently instead of printed, because output in the middle of a step would break into
    // the result line that timeSteps leaves open.
    void info(const QString &text, const QString &) override { last = text; }
    void warning(const QString &text, const QString &) override { std::printf("message: %s\n", qPrintable(text)); }
    bool question(const QString &, const QString &) override { return false; }
    std::optional<QString> inputText(const QString &, const QString &, const QString &, bool) override {
        return std::nullopt;
    }
    QString last;
};

// Restarts the timer as it reads it, so a second call measures only the time since the first.
double msSince(QElapsedTimer &t) {
    const double ms = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    return ms;
}

// The slowest and the middle of several runs of one step.
template <class Step> void timeSteps(const char *what, int runs, Step step) {
    // Needs at least one run, since the median and the worst are read from the vector unchecked.
    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        // The step gets the run's index, so a caller can time a different key or a longer text on
        // each run instead of repeating the same work.
        const int rows = step(i);
        times.push_back(msSince(t));
        // Only the first run's result is shown. For the keystroke steps that is the row found for
        // the first key, not for the last. The line stays open until the times are printed after
        // the loop.
        if (i == 0)
            std::printf("%-52s result %6d", what, rows);
    }
    // With an even count the median is the upper of the two middle times: 12 runs take index 6 of
    // the sorted list.
    std::sort(times.begin(), times.end());
    std::printf("   median %8.2f ms   worst %8.2f ms\n", times[times.size() / 2], times.back());
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Has to come before argv[1] is read below.
    if (!bench::hasFileArgument(argc, argv))
        return 2;
    cglobal::DatabasePath = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    cglobal::Language = ScreenLanguage::Thai;
    PrintingPrompter prompts;
    // Only a pointer is handed over, so prompts must outlive the windows; they live in inner
    // blocks and are destroyed before it.
    setPrompter(&prompts);
    DbConnection conn(QStringLiteral("bench"), cglobal::DatabasePath);
    if (!bench::connectionOpen(conn))
        return 1;
    const QSqlDatabase db = conn.db();

    std::printf("-- lookup (engine)\n");
    std::vector<ProductLookupRow> byCode, byName;
    timeSteps("list by code with default-lot stock", 3, [&](int) {
        // A failed load counts as an empty list and shows as result 0. The list of the last run
        // stays in byCode for the keystroke steps below.
        byCode = LoadProductLookup(db, ProductLookupOrder::ByCode).value_or(std::vector<ProductLookupRow>{});
        return int(byCode.size());
    });
    timeSteps("list by name with default-lot stock", 3, [&](int) {
        byName = LoadProductLookup(db, ProductLookupOrder::ByName).value_or(std::vector<ProductLookupRow>{});
        return int(byName.size());
    });
    const QStringList codeKeys = {"8",       "88",       "885",       "8850",       "88500", "885000",
                                  "8850000", "88500000", "885000004", "8850000049", "ZZ",    "x'"};
    // One run per key, so the worst time is that of the slowest key. The search runs on the list
    // already in memory, without the database.
    timeSteps("keystroke by code (prefixes, misses, a quote)", int(codeKeys.size()),
              [&](int i) { return LocateProductRow(byCode, ProductLookupOrder::ByCode, codeKeys[i]); });
    const QStringList nameKeys = {"ส", "สิ", "สินค้า", "สินค้า 4", "สินค้า 49", "สินค้า 4999", "สินค้า 49999", "zz", "O'"};
    timeSteps("keystroke by name (prefixes, misses, a quote)", int(nameKeys.size()),
              [&](int i) { return LocateProductRow(byName, ProductLookupOrder::ByName, nameKeys[i]); });

    std::printf("-- lookup window\n");
    {
        QElapsedTimer t;
        // Started before the window is constructed, so the figure covers building it, showing it
        // and handling the first events.
        t.start();
        Tshow_product lookup;
        lookup.show();
        QApplication::processEvents();
        std::printf("%-52s rows %6d   %8.2f ms\n", "window opened on the list by code",
                    lookup.DBGrid1->model()->rowCount(), msSince(t));
        QString typed;
        const QString code = QStringLiteral("8850000049999");
        timeSteps("window keystroke by code (grid moves, picture)", int(code.size()), [&](int i) {
            // The text grows by one character a run, as a user types it: "8", "88", "885", up to
            // the full 13 digits.
            typed += code[i];
            lookup.Edit1->setText(typed);
            // Inside the timed step, so that work the window queues, such as repainting, counts as
            // part of the keystroke.
            QApplication::processEvents();
            return lookup.currentRow();
        });
        lookup.RadioGroup1->setItemIndex(1);
        // Started after the radio index is set, so the figure covers the click handler and not the
        // change of the index.
        t.start();
        lookup.RadioGroup1Click();
        std::printf("%-52s rows %6d   %8.2f ms\n", "window reopened by name", lookup.DBGrid1->model()->rowCount(),
                    msSince(t));
        // Without this the name would be appended to the code typed before.
        typed.clear();
        const QString name = QStringLiteral("สินค้า 49999");
        timeSteps("window keystroke by name (grid moves, picture)", int(name.size()), [&](int i) {
            typed += name[i];
            lookup.Edit1->setText(typed);
            QApplication::processEvents();
            return lookup.currentRow();
        });
    }

    std::printf("-- search (engine)\n");
    struct Case {
        const char *what;
        ProductSearchBoxes boxes;
    };
    // The first three boxes are brand, type and use; the last two stay empty in every case.
    const Case cases[] = {
        {"brand that every product has", {"BRAND", "", "", "", ""}},
        {"brand that no product has", {"Honda", "", "", "", ""}},
        {"brand with a quote", {"O'Brien", "", "", "", ""}},
        {"use anywhere in pro_search", {"", "", "wheel", "", ""}},
        {"use with a quote", {"", "", "it's", "", ""}},
        {"brand, type and use", {"brand", "x", "y", "", ""}},
    };
    const auto firstPage = [&](const ProductSearchBoxes &boxes) {
        // Row id 0 asks for the first page; later pages pass the row id of the last hit they hold.
        return SearchProductPage(db, boxes, 0, ProductSearchPageRows).value_or(std::vector<ProductHit>{});
    };
    for (const Case &c : cases)
        timeSteps(c.what, 5, [&](int) { return int(firstPage(c.boxes).size()); });
    {
        // The pages of a search that matches every product, read one after another from the middle on.
        const ProductSearchBoxes every{"BRAND", "", "", "", ""};
        std::vector<ProductHit> page = firstPage(every);
        // Steps 125 pages past the first without timing them, or stops early at an empty page. If
        // all are filled, page holds the 126th and the first timed run reads the 127th.
        for (int i = 0; i < 125 && !page.empty(); ++i)
            page = SearchProductPage(db, every, page.back().rowId, ProductSearchPageRows)
                       .value_or(std::vector<ProductHit>{});
        timeSteps("next page of the brand every product has", 5, [&](int) {
            // Each run continues from the page the previous run left, so the five runs read five
            // successive pages. After an empty page the reading starts over from the first.
            const qint64 after = page.empty() ? 0 : page.back().rowId;
            page = SearchProductPage(db, every, after, ProductSearchPageRows).value_or(std::vector<ProductHit>{});
            return int(page.size());
        });
    }
    const std::pair<const char *, ProductPickList> lists[] = {{"pick list of brands", ProductPickList::Brand},
                                                              {"pick list of types", ProductPickList::Type},
                                                              {"pick list of uses", ProductPickList::Use},
                                                              {"pick list of codes", ProductPickList::Code}};
    for (const auto &[what, list] : lists)
        timeSteps(what, 3, [&](int) { return int(ReadProductPickList(db, list, {}).value_or(QStringList{}).size()); });
    // The result is 1 when the code is found and 0 when it is not.
    timeSteps("code look-up", 5, [&](int) { return LookUpProductPrice(db, "8850000049999").has_value() ? 1 : 0; });

    std::printf("-- search window\n");
    {
        Tsearch search;
        search.show();
        const std::pair<const char *, QString> typed[] = {{"window search, brand every product has", "brand"},
                                                          {"window search, brand with a quote", "O'Brien"}};
        for (const auto &[what, brand] : typed) {
            // Set outside the timed step, which then covers only the search click and the events
            // that follow.
            search.Edit1->setText(brand);
            timeSteps(what, 5, [&](int) {
                search.Button9Click();
                QApplication::processEvents();
                return search.DBGrid1->model()->rowCount();
            });
        }
        search.Edit1->setText(QStringLiteral("brand"));
        // Fills the grid before the timing starts, so the steps below measure the scroll to the
        // end and not the search itself.
        search.Button9Click();
        QApplication::processEvents();
        search.DBGrid1->setFocus();
        // The runs share one grid and each starts where the last one ended; the printed result is
        // the row count after the first key press.
        timeSteps("window Ctrl+End, the grid reads one more page", 5, [&](int) {
            QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            // sendEvent delivers the key at once and does not take ownership, so the event can
            // live on the stack; processEvents then handles what the key press queued.
            QApplication::sendEvent(search.DBGrid1, &end);
            QApplication::processEvents();
            return search.DBGrid1->model()->rowCount();
        });
    }
    return 0;
}
