#pragma once

#include "platform/fakeprintoutput.h"
#include "testsupport.h"

#include <QStringList>
#include <memory>

class QTableView;

// The bench of the report windows' tests: a Thai screen without VAT, a fresh database whose folder (with
// its CSV folder) is the current one, a scripted prompter and a print output that records instead of
// printing. start() in init(), stop() in cleanup(); stop() also deletes every window left open.
struct ReportWindowFixture {
    std::unique_ptr<TestDb> t;
    std::unique_ptr<ScriptedPrompter> p;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<FakePrintOutput> out;

    bool start();
    void stop();
    // A report window after its first activation.
    template <class W> W *open(W *w) {
        activateWindow(*w);
        return w;
    }

private:
    static void activateWindow(QWidget &w);
};

// The texts of one column of a grid, top to bottom.
QStringList GridColumn(QTableView *grid, int column);
