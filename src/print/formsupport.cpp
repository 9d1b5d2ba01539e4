#include "print/formsupport.h"

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/money.h"
#include "core/quantity.h"
#include "core/sidefiles.h"
#include "print/reportoutput.h"

#include <QImage>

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

void setPrintMargins(BandedReport &report) {
    QMarginsF m = report.marginsMm;
    m.setTop(cglobal::PrintTop + 1);
    m.setLeft(cglobal::PrintLeft + 1);
    report.marginsMm = m;
}

void bindCallerDocument(BandedReport &report) {
    const QString &caller = cglobal::PrintCaller;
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
    e.text = e.words.join(QString());
}

void loadLogo(ReportElement &image) {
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
    return qMax(1, qRound(designPixels * 0.75));
}

bool fitsOneLine(const ReportFont &font, const QString &text, double width) {
    return WrapReportText(font, text, width).size() == 1;
}

void fitToBox(ReportElement &e, int designPixels, int minPixels) {
    e.font.pixelSize = designPixels;
    while (e.font.pixelSize > minPixels && !fitsOneLine(e.font, e.text, e.width))
        --e.font.pixelSize;
}

void fitToBox(ReportBand &band, std::initializer_list<const char *> names, int designPixels) {
    for (const char *name : names)
        fitToBox(band.element(QString::fromLatin1(name)), designPixels);
}

double fitWords(ReportElement &e, int designPixels, double maxHeight, int minPixels) {
    int lines = 1;
    for (e.font.pixelSize = designPixels;; --e.font.pixelSize) {
        lines = int(WrapReportText(e.font, e.text, e.width, e.words).size());
        if (e.font.pixelSize <= minPixels || lines * ReportLineSpacing(e.font) <= maxHeight)
            break;
    }
    e.wordWrap = lines > 1;
    e.height = lines * ReportLineSpacing(e.font);
    return e.top + e.height;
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
    if (header.isEmpty())
        return;
    auto missing = [&header](const char *field) {
        const QVariant v = header.value(QString::fromLatin1(field));
        return !v.isValid() || v.isNull();
    };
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
    const int pages = report.prepare().pageCount();
    cglobal::PrintPageCount = pages;
    return pages;
}

} // namespace printform
