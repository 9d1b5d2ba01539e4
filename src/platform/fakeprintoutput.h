#pragma once

#include "core/printoutput.h"

#include <QString>
#include <QStringList>

// The print output of tests: records what was asked ("preview", "dialog", "default") and sends
// whatever would reach a printer or the preview to the PDF file pdfPath (nothing when it is empty).
class FakePrintOutput final : public PrintOutput {
public:
    QStringList calls;
    QString pdfPath;
    bool dialogAccepts = true;
    bool hasDefaultPrinter = true;

    void preview(QPrinter &printer, const PaintPages &paint) override;
    // Records "preview" and prints every page to pdfPath, as the preview's print command would.
    void previewPages(QPrinter &printer, const PreviewPages &pages) override;
    bool choosePrinter(QPrinter &printer) override;
    bool useDefaultPrinter(QPrinter &printer) override;

private:
    void toPdf(QPrinter &printer) const;
};
