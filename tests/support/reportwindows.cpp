/*
 * Sets up and takes down what report window tests share, and reads grid columns as text. start()
 * builds in dependency order and stop() undoes it in reverse, windows first.
 */
#include "reportwindows.h"

#include "appfixtures.h"
#include "core/cglobal.h"
#include "documentwindows.h"
#include "print/reportoutput.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QTableView>

bool ReportWindowFixture::start() {
    cglobal::ResetGlobals();
    cglobal::Language = ScreenLanguage::Thai;
    cglobal::HaveVat = "0";
    t = std::make_unique<TestDb>();
    if (!t->ok())
        return false;
    p = std::make_unique<ScriptedPrompter>();
    cwd = std::make_unique<ScopedCurrentDir>(t->folder());
    // Relative, so it lands in the database's folder only because cwd was set just above.
    if (!QDir().mkpath("CSV"))
        return false;
    out = std::make_unique<FakePrintOutput>();
    setPrintOutput(out.get());
    return true;
}

void ReportWindowFixture::stop() {
    // Popups of combo boxes are top-level too, and go with their window.
    DeleteTopLevelWindows();
    // Uninstalled before out frees it, so no pointer to it stays behind.
    setPrintOutput(nullptr);
    out.reset();
    cwd.reset();
    p.reset();
    t.reset();
}

void ReportWindowFixture::activateWindow(QWidget &w) {
    activate(w);
}

QStringList GridColumn(QTableView *grid, int column) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString();
    return out;
}
