#include "reports/reportlayout.h"

#include "print/formsupport.h"

#include <QHash>
#include <QSet>

namespace {

// The fields a listing prints that hold a code, a number, a date or a time.
bool holdsCode(const char *field) {
    static const QSet<QString> codes = {"INV_NO",    "INV_DATE", "INV_TIME",   "EXP_DATE", "PRO_NO",
                                        "ATTRIB",    "ATTRIB2",  "CUST_NO",    "SALE_NO",  "CUST_CARD",
                                        "REF_ORDER", "DIV_NO",   "CUST_GROUP", "CUST_CRE"};
    return codes.contains(QString::fromLatin1(field).toUpper());
}

class ListingLines final : public ReportLineSource {
public:
    explicit ListingLines(ReportListingPtr listing) : listing_(std::move(listing)) {
        const QStringList fields = listing_->fields();
        for (int i = int(fields.size()) - 1; i >= 0; --i)
            index_.insert(fields.at(i).toUpper(), i);
    }
    int rowCount() const override { return listing_->rowCount(); }
    void keepStatements(bool keep) const override { listing_->keepStatements(keep); }
    int fieldIndex(const QString &field) const override { return index_.value(field.trimmed().toUpper(), -1); }
    bool readLines(int first, int count, const std::function<bool(const ListedRow &)> &each,
                   QString *error) const override {
        return listing_->visitRows(first, count, each, error);
    }

private:
    ReportListingPtr listing_;
    QHash<QString, int> index_;
};

} // namespace

void SetUpColumnLayout(BandedReport &report, const QString &headerBand, const QString &detailBand,
                       const QList<LayoutColumn> &columns, const QString &titleName) {
    report.pageSizeMm = QSizeF(210, 297);
    report.marginsMm = QMarginsF(10, 10, 10, 10);
    report.printDialog = true;
    const double width = report.bandWidth();
    const bool titled = !titleName.isEmpty();
    const double captionTop = titled ? 40 : 6;

    ReportBand &header = report.addBand(headerBand, BandKind::PageHeader, captionTop + 28);
    if (titled) {
        ReportElement &title = header.addLabel(titleName, 0, 4, QString(), width, Qt::AlignHCenter);
        title.font.pixelSize = 18;
        title.font.bold = true;
    }
    for (const LayoutColumn &c : columns) {
        ReportElement &e =
            header.addLabel(QString::fromLatin1(c.caption), c.left, captionTop, QString(), c.width, c.alignment);
        e.clip = true;
        e.font.bold = true;
        // A heading is set smaller where its language's word is wider than the column, rather than cut.
        e.shrinkTo = 8;
    }
    header.addLine(headerBand + QStringLiteral("_rule"), 0, captionTop + 22, width);

    ReportBand &detail = report.addBand(detailBand, BandKind::Detail, 20);
    for (const LayoutColumn &c : columns) {
        ReportElement &e =
            detail.addDataText(QString::fromLatin1(c.text), DataSourceKind::Line, QString::fromLatin1(c.field), c.left,
                               2, c.width, c.alignment, c.mask ? QString::fromLatin1(c.mask) : QString());
        e.clip = true;
        // A kip shop's amounts run into the hundreds of millions, and a cut code or lot looks like another
        // one: these are set smaller as the forms' amounts are, never cut short. A name gives way.
        if (c.mask || holdsCode(c.field))
            e.shrinkTo = ListingFloorPixels;
    }
}

void PrintColumnsWhole(BandedReport &report, const QString &detailBand, const QList<LayoutColumn> &columns,
                       int minPixels) {
    QStringList texts;
    ReportBand &band = report.band(detailBand);
    for (const LayoutColumn &c : columns) {
        if (c.mask)
            continue;
        texts << QString::fromLatin1(c.text);
        // Fitted row by row before the band prints: not measured again.
        band.element(QString::fromLatin1(c.text)).shrinkTo = 0;
    }
    printform::printRowWhole(band, texts, minPixels);
}

void SetColumnCaptions(ReportBand &band, const QList<LayoutColumn> &columns, const QStringList &texts) {
    for (int i = 0; i < columns.size() && i < texts.size(); ++i)
        band.element(QString::fromLatin1(columns.at(i).caption)).text = texts.at(i);
}

std::shared_ptr<const ReportLineSource> PrintLinesOf(ReportListingPtr listing) {
    return std::make_shared<ListingLines>(std::move(listing));
}
