/*
 * Sets up and drives the program's windows for tests. A RunFolder has to exist before startMain,
 * because the window starts in whatever current folder and HOME the process has at that moment.
 * startLoggedIn chains startMain and logIn, which meet the program's windows through the shared
 * pointers in forms. The closing helpers flush deferred deletions themselves, so a closed window
 * can be gone before the test's next line without a return to the event loop.
 */
#include "appfixtures.h"

#include "app/cRef_Print.h"
#include "app/cmain.h"
#include "app/cpassword_advance.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QWidget>

namespace {

// Opening with WriteOnly empties an existing file first, and a write that accepts fewer bytes than
// text holds counts as failure.
bool writeText(const QString &name, const QByteArray &text) {
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

// The old HOME is read before the body can change it, so the destructor has the right value to put
// back even after the early return, which leaves ready_ false.
RunFolder::RunFolder() : oldHome_(qgetenv("HOME")) {
    if (!TestDb::ok())
        return;
    // This comes before the writes below, whose relative names resolve against the current folder.
    cwd_ = std::make_unique<ScopedCurrentDir>(folder());
    qputenv("HOME", home_.path().toUtf8());
    // The chain stops at the first step that fails, and ok() then stays false.
    ready_ = writeText(QStringLiteral("app_path.txt"), "/opt/sqlite/lib") &&
             writeText(QStringLiteral("app_provider.txt"), path().toUtf8()) &&
             QDir().mkpath(home_.path() + QStringLiteral("/kestrom5/backup"));
    if (!ready_)
        qWarning("RunFolder: cannot lay out the run folder %s", qPrintable(folder()));
}

RunFolder::~RunFolder() {
    qputenv("HOME", oldHome_);
}

void writeFile(const QString &name, const QByteArray &text) {
    // A failed check returns from this function only, so the caller's following lines still run
    // unless it tests for the failure itself.
    QVERIFY2(writeText(name, text), qPrintable(QStringLiteral("cannot write ") + name));
}

void activate(QWidget &w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The table name is joined into the statement because a placeholder cannot stand for one. A query
// that fails gives the same empty map as a table without rows.
QMap<QString, QVariant> firstRow(const QSqlDatabase &db, const QString &table) {
    QSqlQuery q(db);
    QMap<QString, QVariant> row;
    if (!q.exec(QStringLiteral("select * from ") + table) || !q.next())
        return row;
    for (int i = 0; i < q.record().count(); ++i)
        row.insert(q.record().fieldName(i), q.value(i));
    return row;
}

const QStringList kLoginItems = {"mmCheck_Head",
                                 "mmchoose_database",
                                 "mmcut",
                                 "mminstock",
                                 "mmoutstock",
                                 "mmpos_quick",
                                 "mmpos_sql",
                                 "mmcashdrawer",
                                 "mmcredit_note",
                                 "mmorder",
                                 "mmquotation",
                                 "mmpbill",
                                 "mmrbill",
                                 "mmcash",
                                 "mmref_product",
                                 "mmref_how",
                                 "mmproduct_group",
                                 "mmref_customer",
                                 "mmref_supply",
                                 "mmref_sale",
                                 "mmref_scale",
                                 "mmref_scale_mix",
                                 "mmref_short",
                                 "mmref_exc_mon",
                                 "mmref_print",
                                 "mmref_office",
                                 "mmref_sys",
                                 "mmrep_product",
                                 "mmrep_buy",
                                 "mmrep_sale",
                                 "mmrep_cust",
                                 "mmrep_supply",
                                 "mmrep_sale_person",
                                 "mmrep_in_out",
                                 "mmrep_profit",
                                 "mmrep_stockcard",
                                 "mmrep_ana_in",
                                 "mmrep_ana_out",
                                 "mmrep_ana_name",
                                 "mmrep_ana_cust",
                                 "mmrep_ana_group_supply",
                                 "mmrep_ana_group",
                                 "mmprint_barcode",
                                 "mmprint_cheque",
                                 "mmexport"};

std::unique_ptr<Tmain> startMain(ScriptedPrompter &prompter) {
    auto w = std::make_unique<Tmain>();
    if (!w->startedOk())
        qWarning("the main window did not start");
    prompter.clear();
    return w;
}

Tpassword_advance *logIn(Tmain &main, const QString &name, const QString &password) {
    if (!forms::password_advance)
        main.findChild<QAction *>(QStringLiteral("mmlogin1"))->trigger();
    // Read again here, since the trigger above may just have opened the window.
    Tpassword_advance *w = forms::password_advance;
    if (!w)
        return nullptr;
    w->Edit1->setText(name);
    w->Edit2->setText(password);
    // The click runs its handlers before it returns. The result tells that a window was there, not
    // that the login was accepted.
    w->Button1->click();
    return w;
}

std::unique_ptr<Tmain> startLoggedIn(ScriptedPrompter &prompter, bool keepUsers) {
    std::unique_ptr<Tmain> main = startMain(prompter);
    QPointer<Tpassword_advance> users = logIn(*main, QStringLiteral("admin"), QStringLiteral("5860"));
    if (!users)
        return nullptr;
    if (keepUsers)
        return main;
    users->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Parented to the main window, so it is destroyed along with it. With keepUsers set, this
    // point is not reached.
    forms::Ref_Print = new TRef_Print(main.get());
    return main;
}

QList<QPointer<QWidget>> windowsBeside(const QWidget *main) {
    // Guarded pointers turn null when their window is deleted, so a test can hold the list across
    // a close.
    QList<QPointer<QWidget>> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != main && !qobject_cast<QMenu *>(w))
            open << w;
    return open;
}

void closeEveryWindow() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu *>(w))
            w->close();
    // Deletion waits until the loop is over, because the list still holds plain pointers to the
    // windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
