#pragma once

#include <functional>

class QPrinter;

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
