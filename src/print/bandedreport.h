#pragma once

#include "core/listedrow.h"
#include "print/barcode.h"
#include "print/documentsnapshot.h"

#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A small banded report: bands of elements laid out in design pixels (96 per inch) on pages of a
// given size in millimetres. Bands have before-print hooks that set captions, visibility, positions
// and heights from the program-wide print variables, as the forms' designers expect. Preparing the
// report gives a list of pages of placed elements, which tests read and the painter draws. A long
// listing's rows come from a line source instead, and its pages are laid out one at a time (PagedReport).

constexpr double DesignDpi = 96.0;
inline double mmToDesignPx(double mm) {
    return mm * DesignDpi / 25.4;
}
inline double designPxToMm(double px) {
    return px * 25.4 / DesignDpi;
}

enum class ElementKind { Label, DataText, Line, Image, Barcode, PageNumber };
enum class DataSourceKind { Header, Line };
enum class BandKind { PageHeader, Title, Detail, Summary, PageFooter };

struct ReportFont {
    QString family = QStringLiteral("Arial");
    int pixelSize = 13;
    bool bold = false;
};

struct ReportElement {
    QString name; // the designer name ("RLLabel1"), how hooks and tests find it
    ElementKind kind = ElementKind::Label;
    double left = 0, top = 0;
    double width = 0;  // 0: to the right edge of the band
    double height = 0; // 0: one line of the font
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
    bool clip = false;     // cut the text at the box instead of letting it run on
    bool wordWrap = false; // break the text into lines inside the box
    // The words the text runs together from, where a wrapped text may go to a new line (an amount in
    // words: Thai and Lao have no blanks to break at); empty: where the script allows.
    QStringList words;
    // A text wider than its box is set smaller, a pixel at a time, down to this size (0: never).
    int shrinkTo = 0;
    // The size the box's top was laid out for, when a hook set the text smaller than that (0: the font's
    // own). A text set smaller keeps the baseline of its line: it moves down as much as its letters shrink.
    int designPixels = 0;
    // The box ends where another text of its band on the same line begins, and starts where one on its
    // left ends: a name makes room for its row's code and numbers, whatever their width.
    bool givesWay = false;
    ReportFont font;
    QString text;                                   // Label: the caption; PageNumber: "%1" page, "%2" number of pages
    DataSourceKind source = DataSourceKind::Header; // DataText and a barcode with a field
    QString field;        // DataText: the field printed; Barcode: the field holding its data (else text)
    QString mask;         // DataText: display mask; empty: the caller's mask for the field
    double thickness = 1; // Line
    QImage image;         // Image
    bool stretch = false; // Image: fill the box
    BarcodeKind barcodeKind = BarcodeKind::Code128;
    bool barcodeText = true; // Barcode: print the digits under the bars
    // Barcode: the digits print in the element's font at its size under the bars, where the symbol
    // places them (else they are stretched with the bars, as small as the box's height makes them).
    bool barcodeTextInFont = true;

    // Sets the box so the element is right-aligned ending at right ("..b" in the designs).
    ReportElement &endingAt(double right, double w);
    // Centres the element's text on the range from..to.
    ReportElement &centredOn(double from, double to);
};

class BandedReport;

// How far a text set in font stands lower than the same box's text at designPixels would, so that the two
// share one baseline: the difference of their ascents (0 when font is not smaller).
double BaselineDrop(const ReportFont &font, int designPixels);

// The line rows of a long print, read a run at a time as its pages are laid out, never all at once.
class ReportLineSource {
public:
    virtual ~ReportLineSource() = default;
    virtual int rowCount() const = 0;
    // While kept, the statements that read the rows stay prepared from one read to the next: for a pass
    // over every page, which would otherwise prepare them again for each page. Let go before the
    // connection may close.
    virtual void keepStatements(bool /*keep*/) const {}
    // The position of a field among the rows' fields, without regard to letter case; -1 for none.
    virtual int fieldIndex(const QString &field) const = 0;
    // Hands rows first .. first + count - 1 to each, in order; each answers false to stop. False with the
    // reason in *error when they cannot be read.
    virtual bool readLines(int first, int count, const std::function<bool(const ListedRow &)> &each,
                           QString *error) const = 0;
};

// What a hook knows when its band is about to print.
struct BandContext {
    BandedReport *report = nullptr;
    int pageNumber = 1;                   // 1-based page being filled
    int row = -1;                         // detail band: index of the line row; -1 for other bands
    const SnapshotRecord *line = nullptr; // detail band: the line row being printed (the snapshot's lines)
    const ListedRow *listed = nullptr;    // detail band: the line row being printed (a line source's)

    // A field of the line row being printed, from either; invalid for other bands or a missing field.
    QVariant lineValue(const QString &field) const;
};

class ReportBand {
public:
    ReportBand(const QString &name, BandKind kind, double height) : height(height), name_(name), kind_(kind) {}

    const QString &name() const { return name_; }
    BandKind kind() const { return kind_; }

    ReportElement &addLabel(const QString &name, double left, double top, const QString &text = QString(),
                            double width = 0, Qt::Alignment alignment = Qt::AlignLeft);
    ReportElement &addDataText(const QString &name, DataSourceKind source, const QString &field, double left,
                               double top, double width = 0, Qt::Alignment alignment = Qt::AlignLeft,
                               const QString &mask = QString());
    ReportElement &addLine(const QString &name, double left, double top, double width, double thickness = 1);
    ReportElement &addImage(const QString &name, double left, double top, double width, double height,
                            bool stretch = true);
    ReportElement &addBarcode(const QString &name, BarcodeKind kind, double left, double top, double width,
                              double height);
    ReportElement &addPageNumber(const QString &name, double left, double top, const QString &pattern, double width = 0,
                                 Qt::Alignment alignment = Qt::AlignLeft);

    // The element of that designer name; a wrong name is a programming error (asserted), answered with a
    // scratch element in release builds so that a hook never dereferences nothing.
    ReportElement &element(const QString &name);
    const std::deque<ReportElement> &elements() const { return elements_; }

    double height;
    bool visible = true;
    // Set by the hook before every printing of the band.
    std::function<void(ReportBand &, const BandContext &)> beforePrint;

private:
    ReportElement &add(ReportElement e);
    // An element with a height of its own: an image or a barcode.
    ReportElement &addBox(const QString &name, ElementKind kind, double left, double top, double width, double height);

    QString name_;
    BandKind kind_;
    std::deque<ReportElement> elements_;
    ReportElement scratch_;
};

struct PlacedElement {
    QString name;
    QString band;
    ElementKind kind = ElementKind::Label;
    QRectF rect; // design pixels from the top-left corner of the page
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool clip = false;
    bool wordWrap = false;
    QStringList words; // see ReportElement
    ReportFont font;
    double thickness = 1;
    QImage image;
    bool stretch = false;
    EncodedBarcode barcode;
    bool barcodeTextInFont = false;
};

struct PreparedPage {
    QList<PlacedElement> elements;
    QStringList bands; // names of the bands placed on the page, in order

    // The placed elements of that name (a detail element appears once per line).
    QList<const PlacedElement *> find(const QString &name) const;
    // The first placed element of that name, or nothing.
    const PlacedElement *first(const QString &name) const;
    // Every text on the page, top to bottom.
    QStringList texts() const;
};

struct PreparedReport {
    QSizeF pageSizeMm;
    QString pageName;
    QMarginsF marginsMm;
    QList<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }
    QSizeF pageSizePx() const { return {mmToDesignPx(pageSizeMm.width()), mmToDesignPx(pageSizeMm.height())}; }
};

class BandedReport {
public:
    explicit BandedReport(const QString &name = QString()) : name_(name) {}
    BandedReport(const BandedReport &) = delete;
    BandedReport &operator=(const BandedReport &) = delete;

    const QString &name() const { return name_; }

    ReportBand &addBand(const QString &name, BandKind kind, double height);
    ReportBand &band(const QString &name);
    const std::deque<ReportBand> &bands() const { return bands_; }
    std::deque<ReportBand> &bandsForLayout() { return bands_; }

    QSizeF pageSizeMm{210, 297};
    QMarginsF marginsMm{10, 10, 10, 10}; // left, top, right, bottom
    QString pageName;                    // custom paper name for the printer
    bool printDialog = true;             // printing shows the printer dialog first
    // The document the data texts and the detail band print from (the two data sources).
    DocumentSnapshot data;
    // When set, the detail band runs over these rows instead of data's lines (a long listing).
    std::shared_ptr<const ReportLineSource> lines;
    // When set, the preview's print of every page reads its rows from what this gives when the print
    // starts, not from lines: the preview shows its first pages at once from a listing that reads its pages
    // from the database, and its print reads the same listing carrying what its rows print. Null from it:
    // nothing is printed (the user was told why).
    std::function<std::shared_ptr<const ReportLineSource>()> printedLines;
    // Run once at the start of every preparation, before any band.
    std::function<void(BandedReport &)> beforePrint;

    // Lays every page out without output. The hooks run as for a print. A line source's rows are all
    // read: a long print goes through PagedReport instead.
    PreparedReport prepare();
    // Band width in design pixels between the side margins.
    double bandWidth() const;

private:
    QString name_;
    std::deque<ReportBand> bands_;
};

// A report laid out a page at a time, so that a print or a preview of any length holds one page: the
// first pass runs every band's hook and finds where each page starts (reading the line rows only when a
// detail band's hook needs them, a run at a time), and a page is laid out again from its start when it is
// shown or printed. The hooks must give a band the same outcome whenever it is laid out again for the same
// row and page, as they do when they only set captions, visibility and heights from the row and the page.
class PagedReport {
public:
    // Where one page begins: which bands (title, detail, summary), at which row and band.
    struct Start {
        int phase = 0;
        int row = 0;
        int band = 0;
    };

    // Runs the report's before-print hook and finds its pages. False with the reason in *error when the
    // line rows cannot be read. report must outlive the pages read from this.
    bool paginate(BandedReport &report, QString *error = nullptr);
    // The same in steps, for a preview that shows its first page while the rest are still being found:
    // begin finds the first pages (at least one), findPages up to more pages after those found.
    bool begin(BandedReport &report, int pages, QString *error = nullptr);
    bool findPages(int more, QString *error = nullptr);
    // Every page found (the count is final).
    bool complete() const { return complete_; }

    // The pages found so far.
    int pageCount() const { return int(starts_.size()); }
    QSizeF pageSizeMm;
    QString pageName;
    QMarginsF marginsMm;
    QSizeF pageSizePx() const { return {mmToDesignPx(pageSizeMm.width()), mmToDesignPx(pageSizeMm.height())}; }

    // Page index (from 0) laid out anew, in the room of the page out held. False with the reason in *error
    // when its rows cannot be read.
    bool page(int index, PreparedPage *out, QString *error = nullptr) const;
    // Where the rows come from; null for a report without a line source.
    const ReportLineSource *lineSource() const;

private:
    BandedReport *report_ = nullptr;
    std::shared_ptr<const DocumentSnapshot> data_;
    std::vector<Start> starts_;
    bool complete_ = false;
};
