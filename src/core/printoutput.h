#pragma once

#include <functional>

class QPainter;
class QPrinter;

// A print shown a page at a time: only the page on show is drawn, so a preview of any length holds one page.
struct PreviewPages {
    int pageCount = 0;    // the pages known when the preview opens
    bool complete = true; // false: findPages finds the rest while the preview stands
    // Finds up to more pages after those known; gives the count known and whether it is final. False when
    // the pages cannot be found (the reason has been told).
    std::function<bool(int more, int *count, bool *complete)> findPages;
    double pageWidthMm = 210;
    double pageHeightMm = 297;
    // Draws page index (from 0) on painter, whose unit is the design pixel (96 an inch) from the page's
    // top-left corner. False when the page cannot be drawn (its rows cannot be read).
    std::function<bool(QPainter &painter, int index)> paintPage;
    // Prints every page on printer, a page at a time (the preview's print command). False when it failed.
    std::function<bool(QPrinter *printer)> printAll;
};

// Where printed pages go besides a file: the print preview, the printer dialog and the system's
// default printer. The application installs the Qt one (QtPrintOutput); tests install a fake
// (FakePrintOutput), so that no dialog opens and nothing reaches a printer. Header-only and naming
// QPrinter only by declaration, so that core links no printing and the print forms no widgets.
class PrintOutput {
public:
    using PaintPages = std::function<void(QPrinter *)>;
    virtual ~PrintOutput() = default;
    // A modal preview of what paint draws on printer; the user may set the page up and print from it.
    virtual void preview(QPrinter &printer, const PaintPages &paint) = 0;
    // A modal preview that draws the pages of pages as the user turns to them; its print command shows the
    // printer dialog on printer and prints through pages.printAll.
    virtual void previewPages(QPrinter &printer, const PreviewPages &pages) = 0;
    // The printer dialog on printer; false when the user cancels.
    virtual bool choosePrinter(QPrinter &printer) = 0;
    // Points printer at the system's default printer; false when there is none.
    virtual bool useDefaultPrinter(QPrinter &printer) = 0;
};

namespace printoutput_detail {
// Before anything is installed (command-line work): no preview, no printer.
class NoPrintOutput final : public PrintOutput {
public:
    void preview(QPrinter &, const PaintPages &) override {}
    void previewPages(QPrinter &, const PreviewPages &) override {}
    bool choosePrinter(QPrinter &) override { return false; }
    bool useDefaultPrinter(QPrinter &) override { return false; }
};
inline PrintOutput *installed = nullptr;
} // namespace printoutput_detail

inline PrintOutput &printOutput() {
    static printoutput_detail::NoPrintOutput none;
    return printoutput_detail::installed ? *printoutput_detail::installed : none;
}
// Installs p (not owned); nullptr restores the one that prints nothing.
inline void setPrintOutput(PrintOutput *p) {
    printoutput_detail::installed = p;
}
