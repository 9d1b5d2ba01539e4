#include "platform/qtprintoutput.h"

#include "platform/pagedpreview.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

QPrintPreviewDialog *QtPrintOutput::createPreview(QPrinter &printer, const PaintPages &paint, QWidget *parent) {
    auto *dialog = new QPrintPreviewDialog(&printer, parent ? parent : QApplication::activeWindow());
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [paint](QPrinter *p) { paint(p); });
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
