/*
 * Logs in through the main window, triggers the two menu actions and follows the windows they open
 * through the forms globals. The QPointer copies tell an earlier window from its successor and
 * turn null once a window is deleted, so they show both that a second choice leaves the first
 * window open and that closing destroys all three.
 */
#include "app/cmain.h"
#include "appfixtures.h"
#include "core/cglobal.h"
#include "registers/cexport_product.h"
#include "registers/cfsuit_product.h"

#include <QAction>
#include <QTest>

// The product list and the product-set editor opened from the main menu.
class TestProductMenu : public QObject {
    Q_OBJECT

private slots:
    // Both menu items make a new window at every choice, shown beside the ones already open.
    void menuItemsOpenTheirWindows() {
        cglobal::ResetGlobals();
        RunFolder folder;
        QVERIFY(folder.ok());
        ScriptedPrompter prompts;
        std::unique_ptr<Tmain> main = startMain(prompts);
        QVERIFY(logIn(*main, "admin", "5860"));
        for (const char *name : {"mmrep_pro", "mmproduct_group"}) {
            QAction *item = main->findChild<QAction *>(name);
            QVERIFY2(item && item->isEnabled(), name);
            item->trigger();
        }
        QPointer<Texport_product> list = forms::export_product;
        QPointer<Tfsuit_product> sets = forms::fsuit_product;
        QVERIFY(list && list->isVisible());
        QVERIFY(sets && sets->isVisible());
        main->findChild<QAction *>("mmrep_pro")->trigger();
        QVERIFY(forms::export_product != list);
        QVERIFY(list->isVisible());
        for (QWidget *window : std::initializer_list<QWidget *>{list, sets, forms::export_product})
            window->close();
        // Closing only queues the deletion, and no event loop runs here to carry it out, so it is
        // delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!list && !sets && !forms::export_product);
    }
};

QTEST_MAIN(TestProductMenu)
#include "tst_product_menu.moc"
