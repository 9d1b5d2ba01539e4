// The output of reports: a printer chosen or the default one, the preview, and PDF files, each print told
// when it fails. The painting of a report's pages is in reportoutput.cpp.
#include "print/reportoutput.h"

#include "print/pagedpdf.h"

#include "core/lang.h"
#include "core/printoutput.h"
#include "core/prompter.h"
#include "pdf/pdfdocument.h"
#include "pdf/pdffile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>
#include <utility>

namespace {

void warn(const QString &text) {
    prompter().warning(text, tri(QStringLiteral("พิมพ์"), QStringLiteral("Print"), QStringLiteral("ພິມ")));
}

} // namespace

namespace {

// Paints count pages on printer set up for paper, each by paint; false when the printer cannot be started
// or a page fails (*error then says why).
bool paintPages(QPagedPaintDevice &printer, int count, const std::function<bool(QPainter &, int)> &paint,
                QString *error) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(printer.logicalDpiX() / DesignDpi, printer.logicalDpiY() / DesignDpi);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        if (!paint(painter, i)) {
            painter.end();
            return false;
        }
    }
    if (error)
        error->clear();
    return painter.end();
}

// A page of a paged report laid out and painted; false with the reason when its rows cannot be read.
bool paintPagedPage(const PagedReport &report, QPainter &painter, int index, QString *error) {
    PreparedPage page;
    if (!report.page(index, &page, error))
        return false;
    PaintPreparedPage(painter, page);
    return true;
}

void setUpPrinterPage(QPrinter &printer, const QSizeF &sizeMm, const QString &name) {
    const QPageSize size(sizeMm, QPageSize::Millimeter, name, QPageSize::ExactMatch);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

// The rows of a page could not be read: told as the reports tell a failed read.
void tellReadFailure(const QString &reason) {
    warn(tri(QStringLiteral("ไม่สามารถอ่านข้อมูลได้ "), QStringLiteral("Cannot read the data "),
             QStringLiteral("ບໍ່ສາມາດອ່ານຂໍ້ມູນໄດ້ ")) +
         reason);
}

bool printsPageCount(const BandedReport &report) {
    for (const ReportBand &band : report.bands()) {
        for (const ReportElement &e : band.elements()) {
            if (e.kind == ElementKind::PageNumber && e.text.contains(QLatin1String("%2")))
                return true;
        }
    }
    return false;
}

bool paginate(BandedReport &report, PagedReport *paged) {
    QString error;
    if (paged->paginate(report, &error))
        return true;
    tellReadFailure(error);
    return false;
}

// Where the printer goes for PrintReport: the dialog, or the default printer (told when there is none).
bool choosePrinterFor(const BandedReport &report, QPrinter &printer) {
    if (report.printDialog)
        return printOutput().choosePrinter(printer);
    if (printOutput().useDefaultPrinter(printer))
        return true;
    warn(tri(QStringLiteral("ไม่พบเครื่องพิมพ์หลักของเครื่องนี้ ยังไม่ได้พิมพ์"),
             QStringLiteral("No default printer is set up. Nothing was printed."),
             QStringLiteral("ບໍ່ພົບເຄື່ອງພິມຫຼັກ ຍັງບໍ່ໄດ້ພິມ")));
    return false;
}

// Why a print failed: the rows of a page could not be read (reason is the database's), or the file it was
// written to could not be (reason in the screen language); no reason when the printer failed.
struct PrintFailure {
    QString reason;
    bool file = false;
};

void tellPrintFailure(const QPrinter &printer, const PrintFailure &failure) {
    if (!failure.file && !failure.reason.isEmpty()) {
        tellReadFailure(failure.reason);
        return;
    }
    warn(tri(QStringLiteral("พิมพ์ไม่สำเร็จ: "), QStringLiteral("Printing failed: "), QStringLiteral("ພິມບໍ່ສຳເລັດ: ")) +
         (failure.file ? failure.reason : printer.printerName()));
}

// Why the file at path could not be written, in the screen language; detail is the system's own word for
// a reason without a name here.
QString fileFailure(PdfDocument::Failure failure, const QString &path, const QString &detail) {
    const QFileInfo info(path);
    const QString file = QDir::toNativeSeparators(info.absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    switch (failure) {
    case PdfDocument::Failure::FolderMissing:
        return tri(QStringLiteral("ไม่พบโฟลเดอร์ %1"), QStringLiteral("the folder %1 does not exist"),
                   QStringLiteral("ບໍ່ພົບໂຟນເດີ %1"))
            .arg(folder);
    case PdfDocument::Failure::FolderReadOnly:
        return tri(QStringLiteral("โฟลเดอร์ %1 เป็นแบบอ่านอย่างเดียว"), QStringLiteral("the folder %1 is read-only"),
                   QStringLiteral("ໂຟນເດີ %1 ເປັນແບບອ່ານໄດ້ຢ່າງດຽວ"))
            .arg(folder);
    case PdfDocument::Failure::FileReadOnly:
        return tri(QStringLiteral("ไฟล์ %1 เป็นแบบอ่านอย่างเดียว"), QStringLiteral("the file %1 is read-only"),
                   QStringLiteral("ໄຟລ໌ %1 ເປັນແບບອ່ານໄດ້ຢ່າງດຽວ"))
            .arg(file);
    case PdfDocument::Failure::DiskFull:
        return tri(QStringLiteral("ดิสก์เต็ม บันทึกไฟล์ %1 ไม่ได้"), QStringLiteral("the disk is full, %1 cannot be written"),
                   QStringLiteral("ດິສເຕັມ ບັນທຶກໄຟລ໌ %1 ບໍ່ໄດ້"))
            .arg(file);
    case PdfDocument::Failure::None:
    case PdfDocument::Failure::Other:
        break;
    }
    return tri(QStringLiteral("บันทึกไฟล์ %1 ไม่ได้ (%2)"), QStringLiteral("%1 cannot be written (%2)"),
               QStringLiteral("ບັນທຶກໄຟລ໌ %1 ບໍ່ໄດ້ (%2)"))
        .arg(file, detail);
}

bool paintPreparedPages(const PreparedReport &report, QPagedPaintDevice &device) {
    return paintPages(
        device, report.pageCount(),
        [&report](QPainter &painter, int i) {
            PaintPreparedPage(painter, report.pages[i]);
            return true;
        },
        nullptr);
}

// The resolution of a PDF printer set to high resolution.
constexpr int PdfResolution = 1200;

// A prepared report written to a PDF file. Qt's PDF writer tells no failed write: on a full disk it
// leaves a short file, or none, and says the print was done. It writes into memory here, and the file is
// written from there with every write checked and put in place only when whole.
bool writePreparedPdf(const PreparedReport &report, const QString &path, int resolution, PrintFailure *failure) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(resolution);
        const QPageSize size(report.pageSizeMm, QPageSize::Millimeter, report.pageName, QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        if (!paintPreparedPages(report, writer)) {
            *failure = {fileFailure(PdfDocument::Failure::Other, path, QStringLiteral("PDF")), true};
            return false;
        }
    }
    PdfDocument::Failure refused = PdfDocument::Failure::None;
    QString why;
    if (WriteWholeFile(path, pdf.data(), &refused, &why)) {
        *failure = {};
        return true;
    }
    *failure = {fileFailure(refused, path, why), true};
    return false;
}

// A printer pointed at a PDF file that paints into it now. A preview lends the same printer its own paint
// engine while it draws its pages: those are drawn on the preview, not written to the file.
bool writesPdfFile(QPrinter &printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
           printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Pdf;
}

// A prepared report painted on printer, or written to the PDF file a printer was pointed at; failure says
// why not.
bool paintPreparedReport(const PreparedReport &report, QPrinter &printer, PrintFailure *failure) {
    // The printer dialog, the preview's page set-up and its print button all hand over the printer with
    // the paper they chose (Letter by default); the form's own paper and margins win at every painting.
    SetUpPrinterPage(printer, report);
    if (writesPdfFile(printer))
        return writePreparedPdf(report, printer.outputFileName(), printer.resolution(), failure);
    *failure = {};
    return paintPreparedPages(report, printer);
}

// Paints a prepared report on printer; tells why when it cannot.
bool paintOrTell(const PreparedReport &report, QPrinter &printer) {
    PrintFailure failure;
    if (paintPreparedReport(report, printer, &failure))
        return true;
    tellPrintFailure(printer, failure);
    return false;
}

} // namespace

void SetUpPrinterPage(QPrinter &printer, const PreparedReport &report) {
    setUpPrinterPage(printer, report.pageSizeMm, report.pageName);
}

bool PaintPreparedReport(const PreparedReport &report, QPrinter &printer) {
    PrintFailure failure;
    return paintPreparedReport(report, printer, &failure);
}

namespace {

// A listing's pages written to a PDF file; failure says why not.
bool writePagedPdf(const PagedReport &report, const QString &path, PrintFailure *failure) {
    const PagedPdfResult result = WritePagedPdf(report, path);
    if (result.written)
        *failure = {};
    else if (result.fileFailure != PdfDocument::Failure::None)
        *failure = {fileFailure(result.fileFailure, path, result.why), true};
    else
        *failure = {result.unread, false};
    return result.written;
}

bool paintPagedReport(const PagedReport &report, QPrinter &printer, PrintFailure *failure) {
    if (writesPdfFile(printer))
        return writePagedPdf(report, printer.outputFileName(), failure);
    setUpPrinterPage(printer, report.pageSizeMm, report.pageName);
    *failure = {};
    return paintPages(
        printer, report.pageCount(),
        [&report, failure](QPainter &painter, int i) { return paintPagedPage(report, painter, i, &failure->reason); },
        &failure->reason);
}

} // namespace

bool PaintPagedReport(const PagedReport &report, QPrinter &printer, QString *error) {
    PrintFailure failure;
    const bool printed = paintPagedReport(report, printer, &failure);
    if (error)
        *error = failure.reason;
    return printed;
}

void PreviewReport(BandedReport &report) {
    if (report.lines) {
        // The preview's pages are drawn from this as long as the preview stands.
        // The first pages are found before the preview opens, the rest while it stands; all of them first
        // when a page prints the number of pages.
        auto paged = std::make_shared<PagedReport>();
        QString error;
        if (!paged->begin(report, printsPageCount(report) ? INT_MAX : 2, &error)) {
            tellReadFailure(error);
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinterPage(printer, paged->pageSizeMm, paged->pageName);
        PreviewPages pages;
        pages.pageCount = paged->pageCount();
        pages.complete = paged->complete();
        pages.findPages = [paged](int more, int *count, bool *complete) {
            QString error;
            const bool found = paged->findPages(more, &error);
            if (!found)
                tellReadFailure(error);
            *count = paged->pageCount();
            *complete = paged->complete();
            return found;
        };
        pages.pageWidthMm = paged->pageSizeMm.width();
        pages.pageHeightMm = paged->pageSizeMm.height();
        pages.paintPage = [paged](QPainter &painter, int index) {
            QString error;
            if (paintPagedPage(*paged, painter, index, &error))
                return true;
            tellReadFailure(error);
            return false;
        };
        pages.printAll = [paged, &report](QPrinter *p) {
            QString error;
            PrintFailure failure;
            if (report.printedLines) {
                // The preview keeps showing its own pages; the print lays out the rows it is given anew.
                const std::shared_ptr<const ReportLineSource> printed = report.printedLines();
                if (!printed)
                    return false;
                const std::shared_ptr<const ReportLineSource> shown = std::exchange(report.lines, printed);
                PagedReport all;
                const bool found = all.paginate(report, &error);
                const bool painted = found && paintPagedReport(all, *p, &failure);
                report.lines = shown;
                if (!found)
                    tellReadFailure(error);
                else if (!painted)
                    tellPrintFailure(*p, failure);
                return painted;
            }
            // Every page is found before the first is printed.
            if (!paged->findPages(INT_MAX, &error)) {
                tellReadFailure(error);
                return false;
            }
            if (paintPagedReport(*paged, *p, &failure))
                return true;
            tellPrintFailure(*p, failure);
            return false;
        };
        printOutput().previewPages(printer, pages);
        return;
    }
    const PreparedReport prepared = report.prepare();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinterPage(printer, prepared);
    printOutput().preview(printer, [&prepared](QPrinter *p) { paintOrTell(prepared, *p); });
}

bool PrintReport(BandedReport &report) {
    QPrinter printer(QPrinter::HighResolution);
    if (report.lines) {
        PagedReport paged;
        if (!paginate(report, &paged))
            return false;
        setUpPrinterPage(printer, paged.pageSizeMm, paged.pageName);
        if (!choosePrinterFor(report, printer))
            return false;
        PrintFailure failure;
        if (!paintPagedReport(paged, printer, &failure)) {
            tellPrintFailure(printer, failure);
            return false;
        }
        return true;
    }
    const PreparedReport prepared = report.prepare();
    SetUpPrinterPage(printer, prepared);
    if (!choosePrinterFor(report, printer))
        return false;
    return paintOrTell(prepared, printer);
}

bool ExportReportPdf(BandedReport &report, const QString &path, QString *error) {
    QString why;
    bool written = false;
    if (report.lines) {
        PagedReport paged;
        PrintFailure failure;
        written = paged.paginate(report, &why) && writePagedPdf(paged, path, &failure);
        if (why.isEmpty())
            why = failure.reason;
    } else {
        PrintFailure failure;
        written = writePreparedPdf(report.prepare(), path, PdfResolution, &failure);
        why = failure.reason;
    }
    if (!written && error)
        *error = why.isEmpty() ? QStringLiteral("Cannot write %1").arg(QFileInfo(path).absoluteFilePath()) : why;
    return written;
}

PrintOutcome PrintReportByView(BandedReport &report, const QString &view1) {
    if (view1 == QLatin1String("0")) {
        PreviewReport(report);
        return PrintOutcome::Previewed;
    }
    if (view1 == QLatin1String("1"))
        return PrintReport(report) ? PrintOutcome::Printed : PrintOutcome::NotPrinted;
    return PrintOutcome::Nothing;
}
