/*
 * Sets up print forms and makes their texts fit. The fitting functions start from the design's
 * pixel size, shrink to a floor and, where lines are allowed, wrap at that floor. GrowingBand::fit
 * builds on fitWords and pushes lower rows down, while printRowWhole installs a hook that runs
 * fitWhole before each row prints. A GrowingBand needs remember once the band is built, then reset
 * before each new round of fits, because fits add to one another. Language, caller, margins and
 * page count travel through cglobal.
 */
#include "print/formsupport.h"

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/money.h"
#include "core/quantity.h"
#include "core/sidefiles.h"
#include "print/reportoutput.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

namespace printform {

bool pick(ScreenLanguage language, const QString &th, const QString &en, const QString &lo, QString *text) {
    switch (languageIndex(language)) {
    case 0:
        *text = th;
        return true;
    case 1:
        *text = en;
        return true;
    case 2:
        *text = lo;
        return true;
    default:
        return false;
    }
}

void setPaper(BandedReport &report, const QSizeF &sizeMm, const QString &name, const QMarginsF &marginsMm) {
    report.pageSizeMm = sizeMm;
    report.pageName = name;
    report.marginsMm = marginsMm;
}

QMarginsF evenMargins(double designPx) {
    const double mm = designPxToMm(designPx);
    return QMarginsF(mm, mm, mm, mm);
}

// Changes top and left only, so it has to follow setPaper, which replaces all four margins.
void setPrintMargins(BandedReport &report) {
    QMarginsF m = report.marginsMm;
    m.setTop(cglobal::PrintTop + 1);
    m.setLeft(cglobal::PrintLeft + 1);
    report.marginsMm = m;
}

void bindCallerDocument(BandedReport &report) {
    const QString &caller = cglobal::PrintCaller;
    // A listed caller that has published nothing still replaces the report's data, with an empty
    // snapshot.
    if (caller == QLatin1String("pos_quick") || caller == QLatin1String("pos_sql") || caller == QLatin1String("mobile"))
        report.data = PublishedPrintSnapshot(caller);
}

void setAmountInWords(ReportElement &e, const SnapshotRecord &header, const QString &field, ScreenLanguage language) {
    const Money amount = Money::fromVariant(header.value(field));
    switch (languageIndex(language)) {
    case 0:
        e.words = BahtWords(amount);
        break;
    case 1:
        e.words = BahtWordsEnglish(amount);
        break;
    case 2:
        e.words = KipWords(amount);
        break;
    default:
        e.words.clear();
        break;
    }
    // Joined without a separator, so a blank between words has to be part of one of the pieces.
    e.text = e.words.join(QString());
}

void loadLogo(ReportElement &image) {
    // Loaded into a local image because QImage::load leaves its image null on failure, which would
    // wipe the picture the element had.
    QImage logo;
    if (logo.load(SideFilePath(QStringLiteral("logo.bmp"))))
        image.image = logo;
}

void setVisible(ReportBand &band, std::initializer_list<const char *> names, bool visible) {
    for (const char *name : names)
        band.element(QString::fromLatin1(name)).visible = visible;
}

void useFont(ReportElement &e, const QString &family, int pixelSize, bool bold) {
    e.font.family = family;
    e.font.pixelSize = pixelSize;
    e.font.bold = bold;
}

int cordiaPixels(int designPixels) {
    // A design size of 20 gives 15, and 14 gives 10.5, rounded to 11. The floor of 1 keeps the
    // pixel size valid for Qt.
    return qMax(1, qRound(designPixels * 0.75));
}

bool fitsOneLine(const ReportFont &font, const QString &text, double width) {
    return WrapReportText(font, text, width).size() == 1;
}

// Starting again from the design size lets a shorter text grow back after a long one. At minPixels
// the loop ends even if the text still does not fit.
void fitToBox(ReportElement &e, int designPixels, int minPixels) {
    e.designPixels = designPixels;
    e.font.pixelSize = designPixels;
    while (e.font.pixelSize > minPixels && !fitsOneLine(e.font, e.text, e.width))
        --e.font.pixelSize;
}

void fitToBox(ReportBand &band, std::initializer_list<const char *> names, int designPixels) {
    for (const char *name : names)
        fitToBox(band.element(QString::fromLatin1(name)), designPixels);
}

double fitWords(ReportElement &e, int designPixels, double maxHeight, int minPixels) {
    e.designPixels = designPixels;
    int lines = 1;
    // The lines are measured before the test, so the count kept belongs to the final size. With
    // maxHeight 40, two lines of spacing 20 and a baseline drop of 1 make 41, and the size goes
    // down once more. At minPixels the result is taken however tall it is; GrowingBand::fit turns
    // that excess into growth.
    for (e.font.pixelSize = designPixels;; --e.font.pixelSize) {
        lines = int(WrapReportText(e.font, e.text, e.width, e.words).size());
        if (e.font.pixelSize <= minPixels ||
            BaselineDrop(e.font, designPixels) + lines * ReportLineSpacing(e.font) <= maxHeight)
            break;
    }
    e.wordWrap = lines > 1;
    e.height = lines * ReportLineSpacing(e.font);
    // The first line keeps the baseline of the design's size: the lines start that much lower.
    return e.top + BaselineDrop(e.font, designPixels) + e.height;
}

double textStart(const ReportElement &e) {
    if (!e.visible || e.text.isEmpty())
        return 1e9;
    if (!(e.alignment & Qt::AlignRight) || e.width <= 0)
        return e.left;
    // In a box at 100 that is 80 wide, a text of 50 starts at 130. One of 95 would start at 85 and
    // is held at 100.
    return std::max(e.left, e.left + e.width - ReportTextWidth(e.font, e.text));
}

// Keeps pointers to the band and its elements, so they must stay in place while this object is
// used. Elements added later are neither moved nor put back.
void GrowingBand::remember(ReportBand &band) {
    band_ = &band;
    height_ = band.height;
    places_.clear();
    for (const ReportElement &e : band.elements())
        places_.push_back({&band.element(e.name), e.top});
}

void GrowingBand::reset() {
    if (!band_)
        return;
    // Restores positions only: font size, wrapping and box height stay as the last fit left them.
    for (const Place &p : places_)
        p.element->top = p.top;
    band_->height = height_;
}

void GrowingBand::fit(ReportElement &e, int designPixels, int minPixels) {
    if (!band_)
        return;
    // Rows are told apart by their design places, since earlier fits may already have moved the
    // current tops.
    double designTop = e.top;
    for (const Place &p : places_) {
        if (p.element == &e)
            designTop = p.top;
    }
    ReportFont design = e.font;
    design.pixelSize = designPixels;
    // Elements that start within half a line of its top stand on its row (a caption a pixel or two lower);
    // the first one lower than that, across its width, ends the row's room.
    const double rowEnd = designTop + ReportLineSpacing(design) / 2;
    // An element without a width counts as reaching to the far right, so it overlaps whatever ends
    // right of its left edge.
    const double left = e.left, right = e.width > 0 ? e.left + e.width : 1e9;
    double next = designTop + height_;
    for (const Place &p : places_) {
        const ReportElement &q = *p.element;
        const double qRight = q.width > 0 ? q.left + q.width : 1e9;
        if (p.element != &e && p.top > rowEnd && q.left < right && qRight > left)
            next = std::min(next, p.top);
    }
    // A row has room for one line of the design's size at the least: the designs put rules that close.
    const double room = std::max(next - designTop, ReportLineSpacing(design));
    e.height = 0;
    const double end = fitWords(e, designPixels, room, minPixels);
    // Measured from the current top, in whole pixels: with top 100, room 20 and words ending at
    // 143.2, the rows below move by 24.
    const double grown = std::max(0.0, std::ceil(end - (e.top + room)));
    if (grown <= 0)
        return;
    // Everything below the row moves, beside the text or not, so that lower rows keep their
    // alignment. The shift is added to that of earlier fits.
    for (const Place &p : places_) {
        if (p.element != &e && p.top > rowEnd)
            p.element->top += grown;
    }
    band_->height += grown;
}

double fitWhole(ReportElement &e, const QString &text, int designPixels, double room, int minPixels) {
    e.designPixels = designPixels;
    e.font.pixelSize = designPixels;
    // The same element serves row after row, so the wrapping and height of a previous long value
    // must be cleared before the early returns.
    e.wordWrap = false;
    e.height = 0;
    const double width = e.width - 1;
    // Most values are surely narrower than their column: no letter is wider than 1.2 of its size.
    if (text.size() * designPixels * 1.2 < width)
        return 0;
    while (e.font.pixelSize > minPixels && ReportTextWidth(e.font, text) > width)
        --e.font.pixelSize;
    if (ReportTextWidth(e.font, text) <= width)
        return 0;
    const qsizetype lines = WrapReportText(e.font, text, e.width).size();
    e.wordWrap = lines > 1;
    // Three lines of spacing 15 with a drop of 3 take 48; in a room of 20 the row is reported 28
    // short.
    e.height = double(lines) * ReportLineSpacing(e.font);
    // The first line keeps the baseline of the design's size.
    return std::max(0.0, BaselineDrop(e.font, designPixels) + e.height - room);
}

void printRowWhole(ReportBand &band, const QStringList &names, int minPixels) {
    struct Text {
        ReportElement *element;
        QString field;
        int designPixels;
        double room; // from the top of its box to the end of the design's row
    };
    std::vector<Text> texts;
    for (const QString &name : names) {
        ReportElement &e = band.element(name);
        // Design size and room are recorded now because the hook changes both font and band height
        // from row to row. Fields, sizes and places must therefore be set before this call.
        texts.push_back({&e, e.field, e.font.pixelSize, band.height - e.top});
    }
    // The earlier hook is moved into the new one before the assignment replaces it.
    band.beforePrint = [texts, designHeight = band.height, minPixels,
                        before = std::move(band.beforePrint)](ReportBand &b, const BandContext &ctx) {
        // Runs first, so the fitting below has the last word on the named texts and on the band's
        // height.
        if (before)
            before(b, ctx);
        double below = 0;
        for (const Text &t : texts) {
            const QVariant value = ctx.lineValue(t.field);
            const QString text = value.isNull() ? QString() : value.toString();
            below = std::max(below, fitWhole(*t.element, text, t.designPixels, t.room, minPixels));
        }
        // The row grows by its largest excess, not the sum, and always from the design height, so
        // a tall row does not leave the next one tall.
        b.height = designHeight + std::ceil(below);
    };
}

void GrowingBand::fit(std::initializer_list<const char *> names, int designPixels, int minPixels) {
    if (!band_)
        return;
    for (const char *name : names)
        fit(band_->element(QString::fromLatin1(name)), designPixels, minPixels);
}

QString lineQuantityMask() {
    return QuantityMask(cglobal::Language == ScreenLanguage::Lao);
}

QString lineAmountMask(const QString &formMask) {
    if (cglobal::Language == ScreenLanguage::Lao)
        return QStringLiteral("#,###.##");
    return formMask.isEmpty() ? QStringLiteral("#,##0.00") : formMask;
}

void completeHeaderAmounts(SnapshotRecord &header) {
    // Filling in zeros would make an absent header look like a present one to isEmpty.
    if (header.isEmpty())
        return;
    auto missing = [&header](const char *field) {
        const QVariant v = header.value(QString::fromLatin1(field));
        return !v.isValid() || v.isNull();
    };
    // Has to come before the subtraction: a TOTAL of 500 without a discount then gives 500 after
    // discount, and with a discount of 50 it gives 450.
    for (const char *field : {"DISCOUNT", "TAX"}) {
        if (missing(field))
            header.setValue(QString::fromLatin1(field), 0.0);
    }
    if (missing("AFTER_DISCOUNT") && !missing("TOTAL")) {
        const Money total = Money::fromVariant(header.value(QStringLiteral("TOTAL")));
        const Money discount = Money::fromVariant(header.value(QStringLiteral("DISCOUNT")));
        header.setValue(QStringLiteral("AFTER_DISCOUNT"), (total - discount).toDouble());
    }
}

int prepareAndCount(BandedReport &report) {
    // Counts the report as it stands; a later change to its data or layout needs another call.
    const int pages = report.prepare().pageCount();
    cglobal::PrintPageCount = pages;
    return pages;
}

} // namespace printform
