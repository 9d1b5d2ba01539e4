#include "platform/qtprintoutput.h"

#include "platform/pagedpreview.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

namespace {

// The preview's own toolbar ends with its print command, and at the preview's first size on a 1024-pixel
// screen that end lies behind the toolbar's overflow button: the print command goes first, named for
// tests, and the preview opens as wide as its whole toolbar where the screen has that room.
void BringPrintForward(QPrintPreviewDialog *dialog) {
    auto *toolbar = dialog->findChild<QToolBar *>();
    if (!toolbar)
        return;
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    const QList<QAction *> actions = toolbar->actions();
    QAction *print = nullptr;
    for (QAction *a : actions)
        if (a->text() == printText)
            print = a;
    if (!print)
        return;
    print->setObjectName(QStringLiteral("previewPrint"));
    if (actions.first() != print) {
        toolbar->insertAction(actions.first(), print);
        toolbar->insertSeparator(actions.first());
    }
    if (QWidget *button = toolbar->widgetForAction(print))
        button->setObjectName(QStringLiteral("previewPrintButton"));
    const QScreen *screen = dialog->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // Beside the toolbar itself: the dialog's frame and the toolbar's handle and margins.
    const int wanted =
        toolbar->sizeHint().width() + 2 * dialog->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent) + 32;
    // The title bar stays on the screen with the rest.
    const int titleBar = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    dialog->resize(qMin(qMax(wanted, 820), room.width() - 16), qMin(700, room.height() - titleBar - 16));
}

} // namespace

QPrintPreviewDialog *QtPrintOutput::createPreview(QPrinter &printer, const PaintPages &paint, QWidget *parent) {
    auto *dialog = new QPrintPreviewDialog(&printer, parent ? parent : QApplication::activeWindow());
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [paint](QPrinter *p) { paint(p); });
    BringPrintForward(dialog);
    return dialog;
}

void QtPrintOutput::preview(QPrinter &printer, const PaintPages &paint) {
    QPrintPreviewDialog *dialog = createPreview(printer, paint);
    dialog->exec();
    delete dialog;
}

PagedPreviewDialog *QtPrintOutput::createPagedPreview(QPrinter &printer, const PreviewPages &pages, PrintOutput &output,
                                                      QWidget *parent) {
    return new PagedPreviewDialog(
        printer, pages, [&output](QPrinter &p) { return output.choosePrinter(p); },
        parent ? parent : QApplication::activeWindow());
}

void QtPrintOutput::previewPages(QPrinter &printer, const PreviewPages &pages) {
    PagedPreviewDialog *dialog = createPagedPreview(printer, pages, *this);
    dialog->exec();
    delete dialog;
}

bool QtPrintOutput::choosePrinter(QPrinter &printer) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintOutput::useDefaultPrinter(QPrinter &printer) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(info.printerName());
    return printer.isValid();
}
