#include "reports/reportlayout.h"

#include "print/formsupport.h"
#include "print/reportoutput.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The fields a listing prints that hold a code, a number, a date or a time.
bool holdsCode(const char *field) {
    static const QSet<QString> codes = {"INV_NO",    "INV_DATE", "INV_TIME",   "EXP_DATE", "PRO_NO",
                                        "ATTRIB",    "ATTRIB2",  "CUST_NO",    "SALE_NO",  "CUST_CARD",
                                        "REF_ORDER", "DIV_NO",   "CUST_GROUP", "CUST_CRE"};
    return codes.contains(QString::fromLatin1(field).toUpper());
}

// Fits a listing's codes, dates and times row by row before the detail band prints: each is set smaller,
// a pixel at a time, down to the listing's floor, then broken into lines within its column at the floor;
// the elements under its line (a second line of the row) move down by what its lines take beyond the room
// its column leaves, and the row grows with them. The band's design (its height, its elements' places) is
// taken as the first row finds it, so that a listing may finish its design after the columns' set-up.
class CodesFit {
public:
    explicit CodesFit(const QStringList &names) : names_(names) {}

    void operator()(ReportBand &band, const BandContext &ctx) {
        if (!designed_)
            design(band);
        band.height = height_;
        for (const auto &[element, top] : lower_)
            element->top = top;
        double grown = 0;
        for (const Code &c : codes_) {
            const QVariant value = ctx.lineValue(c.element->field);
            grown = std::max(grown, fit(*c.element, value.isNull() ? QString() : value.toString(), c));
        }
        grown = std::ceil(grown);
        if (grown <= 0)
            return;
        for (const auto &[element, top] : lower_)
            element->top = top + grown;
        band.height += grown;
    }

private:
    struct Code {
        ReportElement *element;
        int designPixels;
        double room; // from the top of its box to the next element under it, or the end of the row
    };

    void design(ReportBand &band) {
        designed_ = true;
        height_ = band.height;
        double rowEnd = 0;
        for (const QString &name : names_) {
            ReportElement &e = band.element(name);
            rowEnd = std::max(rowEnd, e.top + ReportLineSpacing(e.font) / 2);
        }
        for (const ReportElement &e : band.elements()) {
            if (e.top > rowEnd)
                lower_.emplace_back(&band.element(e.name), e.top);
        }
        for (const QString &name : names_) {
            ReportElement &e = band.element(name);
            // A row has room for one line of the design's size at the least, down to a text under it.
            double room = std::max(height_ - e.top, ReportLineSpacing(e.font));
            for (const auto &[q, top] : lower_) {
                const double qRight = q->width > 0 ? q->left + q->width : 1e9;
                if (q->left < e.left + e.width && qRight > e.left)
                    room = std::min(room, top - e.top);
            }
            codes_.push_back({&e, e.font.pixelSize, room});
        }
    }

    // How far the text's lines reach below its room: a code too wide for its column is set smaller to the
    // listings' floor, then in lines.
    static double fit(ReportElement &e, const QString &text, const Code &c) {
        return printform::fitWhole(e, text, c.designPixels, c.room, ListingFloorPixels);
    }

    QStringList names_;
    bool designed_ = false;
    double height_ = 0;
    std::vector<std::pair<ReportElement *, double>> lower_;
    std::vector<Code> codes_;
};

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
    QStringList codes;
    for (const LayoutColumn &c : columns) {
        ReportElement &e =
            detail.addDataText(QString::fromLatin1(c.text), DataSourceKind::Line, QString::fromLatin1(c.field), c.left,
                               2, c.width, c.alignment, c.mask ? QString::fromLatin1(c.mask) : QString());
        e.clip = true;
        // A kip shop's amounts run into the hundreds of millions, and a cut code or lot looks like another
        // one: these are set smaller as the forms' amounts are, never cut short. A name gives way.
        if (c.mask) {
            e.shrinkTo = ListingFloorPixels;
        } else if (holdsCode(c.field)) {
            // Fitted whole by the row's fit below: nothing of it is cut, so the print need not measure it.
            e.clip = false;
            codes << QString::fromLatin1(c.text);
        }
    }
    // A lot, serial or order reference may be longer than its column holds even at the floor: it goes on
    // in lines there, the row growing, rather than losing its last signs. Fitted row by row before the
    // band prints, so not measured again.
    if (!codes.isEmpty())
        detail.beforePrint = CodesFit(codes);
}

void PrintColumnsWhole(BandedReport &report, const QString &detailBand, const QList<LayoutColumn> &columns,
                       int minPixels) {
    QStringList texts;
    ReportBand &band = report.band(detailBand);
    // Every text column is fitted here, the codes among them: this fit takes the place of the codes' own.
    band.beforePrint = {};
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
