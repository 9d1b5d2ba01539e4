/*
 * Notes each request in calls, then points the printer at a PDF file instead of showing any
 * window, with an empty pdfPath leaving the printer untouched and nothing painted.
 */
#include "platform/fakeprintoutput.h"

#include <QPrinter>

void FakePrintOutput::toPdf(QPrinter &printer) const {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
}

void FakePrintOutput::preview(QPrinter &printer, const PaintPages &paint) {
    calls << QStringLiteral("preview");
    if (pdfPath.isEmpty())
        return;
    toPdf(printer);
    paint(&printer);
}

void FakePrintOutput::previewPages(QPrinter &printer, const PreviewPages &pages) {
    calls << QStringLiteral("preview");
    if (pdfPath.isEmpty() || !pages.printAll)
        return;
    toPdf(printer);
    pages.printAll(&printer);
}

// True means the printer now writes to pdfPath; a refusal is recorded too but changes nothing on
// the printer.
bool FakePrintOutput::choosePrinter(QPrinter &printer) {
    calls << QStringLiteral("dialog");
    if (dialogAccepts && !pdfPath.isEmpty())
        toPdf(printer);
    return dialogAccepts && !pdfPath.isEmpty();
}

bool FakePrintOutput::useDefaultPrinter(QPrinter &printer) {
    calls << QStringLiteral("default");
    if (hasDefaultPrinter && !pdfPath.isEmpty())
        toPdf(printer);
    return hasDefaultPrinter && !pdfPath.isEmpty();
}
