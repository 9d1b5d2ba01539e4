#include "core/cglobal.h"
#include "core/lang.h"
#include "platform/pagedpreview.h"
#include "platform/qtprintoutput.h"
#include "shopscreens.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// The print previews on a shop's screen, 1366 x 768 and the 1024 x 768 of the sale counters: the print
// command is in sight on the toolbar, not behind its overflow button, and the preview keeps to the screen.
class TstPreviewScreen : public QObject {
    Q_OBJECT

private:
    // Why w is not wholly in sight inside its window and on the screen.
    static QString notInSight(const QWidget *w) {
        if (!w->isVisible())
            return QStringLiteral("%1 hidden").arg(w->objectName());
        const QWidget *window = w->window();
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!window->rect().contains(inWindow))
            return QStringLiteral("%1 outside its window").arg(w->objectName());
        if (!window->screen()->availableGeometry().contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
            return QStringLiteral("%1 off the screen").arg(w->objectName());
        return QString();
    }

private slots:
    void init() { cglobal::ResetGlobals(); }

    void receiptPreview_data() {
        QTest::addColumn<QString>("language");
        for (const char *language : {"0", "1", "2"})
            QTest::newRow(language) << language;
    }
    // The preview of a receipt or form: its print command leads the toolbar, fully shown and pressable.
    void receiptPreview() {
        QFETCH(QString, language);
        cglobal::Language = languageFromSetting(language);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        int paints = 0;
        std::unique_ptr<QPrintPreviewDialog> dialog(QtPrintOutput::createPreview(printer, [&paints](QPrinter *p) {
            ++paints;
            QPainter painter(p);
            painter.drawText(QPointF(20, 40), QStringLiteral("INVN1000001"));
        }));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTRY_VERIFY(paints > 0);
        auto *toolbar = dialog->findChild<QToolBar *>();
        QVERIFY(toolbar);
        auto *print = dialog->findChild<QAction *>(QStringLiteral("previewPrint"));
        QVERIFY(print);
        QCOMPARE(toolbar->actions().value(0), print);
        QWidget *button = toolbar->widgetForAction(print);
        QVERIFY(button);
        const QString why = notInSight(button);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // Before the overflow button, where there is one.
        if (auto *more = toolbar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            more && more->isVisible())
            QVERIFY(button->geometry().right() < more->geometry().left());
        QVERIFY(print->isEnabled());
        const QRect screen = dialog->screen()->availableGeometry();
        QVERIFY2(dialog->width() <= screen.width() && dialog->height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(dialog->width()).arg(dialog->height())));
        // The whole toolbar shows where the screen has the room.
        if (toolbar->sizeHint().width() < screen.width() - 64) {
            for (QAction *a : toolbar->actions())
                if (QWidget *w = toolbar->widgetForAction(a); w && a->isVisible())
                    QVERIFY2(w->isVisible(), qPrintable(a->text()));
        }
        dialog->close();
    }

    // The preview of a long listing keeps its print command first too.
    void listingPreview() {
        QPrinter printer;
        PreviewPages pages;
        pages.pageCount = 1;
        pages.complete = true;
        pages.pageWidthMm = 297;
        pages.pageHeightMm = 210;
        pages.paintPage = [](QPainter &painter, int) {
            painter.drawText(QPointF(20, 40), QStringLiteral("Item 1"));
            return true;
        };
        PagedPreviewDialog dialog(printer, pages, [](QPrinter &) { return false; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString why = notInSight(dialog.printCommand);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
};

int main(int argc, char **argv) {
    return RunOnShopScreens(argc, argv, [](int argc, char **argv) {
        TstPreviewScreen test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    });
}
#include "tst_preview_screen.moc"
