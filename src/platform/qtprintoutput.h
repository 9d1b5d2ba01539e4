#pragma once

#include "core/printoutput.h"

class PagedPreviewDialog;
class QPrintPreviewDialog;
class QWidget;

// The real print output: Qt's print preview and printer dialogs and the system's default printer.
class QtPrintOutput final : public PrintOutput {
public:
    void preview(QPrinter &printer, const PaintPages &paint) override;
    void previewPages(QPrinter &printer, const PreviewPages &pages) override;
    bool choosePrinter(QPrinter &printer) override;
    bool useDefaultPrinter(QPrinter &printer) override;

    // The preview dialog wired to paint, not yet shown (preview() runs it modally; tests show() it).
    static QPrintPreviewDialog *createPreview(QPrinter &printer, const PaintPages &paint, QWidget *parent = nullptr);
    // The page-at-a-time preview, not yet shown; its print command goes through output's printer dialog.
    static PagedPreviewDialog *createPagedPreview(QPrinter &printer, const PreviewPages &pages, PrintOutput &output,
                                                  QWidget *parent = nullptr);
};
