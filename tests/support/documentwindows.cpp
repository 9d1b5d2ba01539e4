/*
 * Sets up, opens, checks and clears away the document windows under test, and plays another
 * workstation that holds their database. A test sets the globals first, then opens a window, and
 * deletes the top-level windows at the end. For a locked read, ShortenBusyWait() goes before
 * WhileHeldElsewhere(), as it changes connections the window already has open.
 */
#include "documentwindows.h"

#include "backoffice/cmobile.h"
#include "core/cglobal.h"
#include "core/database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QWidget>

void DeleteTopLevelWindows() {
    // Only windows without a parent: a combo box's popup is a window too, but its combo owns it, and
    // deleting it first (the list comes in no fixed order) leaves the combo a dangling popup to hide.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            windows << w;
    // A window deleted first may take others with it; the guarded pointers skip those.
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
}

QString UiStateMismatch(QWidget *window, const std::vector<UiStateRow> &table, int state,
                        const std::function<bool(const QString &control)> &byMode) {
    for (const UiStateRow &row : table) {
        const UiSetting s = UiSettingOf(row, state);
        if (s == UiSetting::Keep)
            continue;
        const QString name = QLatin1String(row.control);
        const QWidget *c = window->findChild<QWidget *>(name);
        if (!c)
            return name + QStringLiteral(" missing");
        // A control that follows the mode is expected off when no byMode function is given.
        const bool want = s == UiSetting::ByMode ? byMode && byMode(name) : s == UiSetting::On;
        // isHidden() tells whether the control itself was hidden; isVisible() would also be false
        // for a control whose parent is not on screen.
        const bool is = row.aspect == UiAspect::Enabled ? c->isEnabled() : !c->isHidden();
        if (is != want)
            return QStringLiteral("%1 in state %2").arg(name).arg(state);
    }
    return QString();
}

void SetDocumentWindowGlobals() {
    // Has to come first, or it would undo the values set below.
    cglobal::ResetGlobals();
    cglobal::Language = ScreenLanguage::Thai;
    cglobal::OfficeNo = QStringLiteral("000");
    cglobal::AskPartyOnAdd = QStringLiteral("0");
    cglobal::UserType = 1;
}

Tmobile *OpenMobileWindow(int mode) {
    // Set before Open(), so that the mode is in place while the window is being made.
    cglobal::DocMode = mode;
    Tmobile *w = Tmobile::Open(nullptr);
    if (!w || !QTest::qWaitForWindowExposed(w))
        return nullptr;
    QApplication::processEvents();
    return w;
}

qint64 WhileHeldElsewhere(const QString &path, const std::function<void()> &step) {
    DbConnection other(QStringLiteral("other workstation"), path);
    // In SQLite's rollback-journal mode an exclusive frame keeps out readers as well as writers.
    if (!other.isOpen() || !ExecSql(other.db(), QStringLiteral("begin exclusive")))
        return -1;
    QElapsedTimer clock;
    clock.start();
    // The lock is kept until step returns, so a step that waits for the file runs into its own
    // connection's busy timeout.
    step();
    const qint64 took = clock.elapsed();
    ExecSql(other.db(), QStringLiteral("rollback"));
    return took;
}

bool ShortenBusyWait(const QWidget *window, int ms) {
    bool any = false;
    // The # ends the name: a window called "a" matches "a#1" but not "ab#1".
    const QString prefix = window->objectName() + QLatin1Char('#');
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (!name.startsWith(prefix))
            continue;
        QSqlQuery q(QSqlDatabase::database(name, false));
        any = q.exec(QStringLiteral("pragma busy_timeout = %1").arg(ms)) || any;
    }
    return any;
}

// Three rows cover all three languages and both ways of reading, without every pairing. Values
// follow the order of the columns, which must be added before the rows.
void AddLockedReadRows() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("byNavigator");
    QTest::newRow("thai, by number") << "0" << QStringLiteral("เครื่องอื่นกำลังใช้แฟ้มข้อมูลอยู่") << false;
    QTest::newRow("english, by the navigator") << "1" << QStringLiteral("another workstation") << true;
    QTest::newRow("lao, by number") << "2" << QStringLiteral("ເຄື່ອງອື່ນກຳລັງໃຊ້ແຟ້ມຂໍ້ມູນຢູ່") << false;
}
