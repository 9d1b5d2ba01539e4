#include "print/bandedreport.h"

#include "core/money.h"

#include <algorithm>
#include <cmath>

ReportElement &ReportElement::endingAt(double right, double w) {
    width = w;
    left = right - w;
    alignment = Qt::AlignRight;
    return *this;
}

ReportElement &ReportElement::centredOn(double from, double to) {
    left = from;
    width = to - from;
    alignment = Qt::AlignHCenter;
    return *this;
}

ReportElement &ReportBand::add(ReportElement e) {
    elements_.push_back(std::move(e));
    return elements_.back();
}

ReportElement &ReportBand::addLabel(const QString &name, double left, double top, const QString &text, double width,
                                    Qt::Alignment alignment) {
    ReportElement e;
    e.name = name;
    e.kind = ElementKind::Label;
    e.left = left;
    e.top = top;
    e.width = width;
    e.alignment = alignment;
    e.text = text;
    return add(std::move(e));
}

ReportElement &ReportBand::addDataText(const QString &name, DataSourceKind source, const QString &field, double left,
                                       double top, double width, Qt::Alignment alignment, const QString &mask) {
    ReportElement &e = addLabel(name, left, top, QString(), width, alignment);
    e.kind = ElementKind::DataText;
    e.source = source;
    e.field = field;
    e.mask = mask;
    return e;
}

ReportElement &ReportBand::addLine(const QString &name, double left, double top, double width, double thickness) {
    ReportElement &e = addLabel(name, left, top, QString(), width);
    e.kind = ElementKind::Line;
    e.thickness = thickness;
    return e;
}

ReportElement &ReportBand::addBox(const QString &name, ElementKind kind, double left, double top, double width,
                                  double height) {
    ReportElement &e = addLabel(name, left, top, QString(), width);
    e.kind = kind;
    e.height = height;
    return e;
}

ReportElement &ReportBand::addImage(const QString &name, double left, double top, double width, double height,
                                    bool stretch) {
    ReportElement &e = addBox(name, ElementKind::Image, left, top, width, height);
    e.stretch = stretch;
    return e;
}

ReportElement &ReportBand::addBarcode(const QString &name, BarcodeKind kind, double left, double top, double width,
                                      double height) {
    ReportElement &e = addBox(name, ElementKind::Barcode, left, top, width, height);
    e.barcodeKind = kind;
    return e;
}

ReportElement &ReportBand::addPageNumber(const QString &name, double left, double top, const QString &pattern,
                                         double width, Qt::Alignment alignment) {
    ReportElement &e = addLabel(name, left, top, pattern, width, alignment);
    e.kind = ElementKind::PageNumber;
    return e;
}

ReportElement &ReportBand::element(const QString &name) {
    for (ReportElement &e : elements_) {
        if (e.name == name)
            return e;
    }
    Q_ASSERT_X(false, "ReportBand::element", qPrintable(name));
    scratch_ = ReportElement();
    return scratch_;
}

QList<const PlacedElement *> PreparedPage::find(const QString &name) const {
    QList<const PlacedElement *> found;
    for (const PlacedElement &e : elements) {
        if (e.name == name)
            found.append(&e);
    }
    return found;
}

const PlacedElement *PreparedPage::first(const QString &name) const {
    for (const PlacedElement &e : elements) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

QStringList PreparedPage::texts() const {
    QList<const PlacedElement *> sorted;
    for (const PlacedElement &e : elements) {
        if (!e.text.isEmpty())
            sorted.append(&e);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const PlacedElement *a, const PlacedElement *b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PlacedElement *e : sorted)
        out.append(e->text);
    return out;
}

ReportBand &BandedReport::addBand(const QString &name, BandKind kind, double height) {
    bands_.emplace_back(name, kind, height);
    return bands_.back();
}

ReportBand &BandedReport::band(const QString &name) {
    for (ReportBand &b : bands_) {
        if (b.name() == name)
            return b;
    }
    Q_ASSERT_X(false, "BandedReport::band", qPrintable(name));
    static ReportBand scratch(QString(), BandKind::Summary, 0);
    scratch = ReportBand(QString(), BandKind::Summary, 0);
    return scratch;
}

double BandedReport::bandWidth() const {
    return mmToDesignPx(pageSizeMm.width() - marginsMm.left() - marginsMm.right());
}

namespace {

double lineHeight(const ReportFont &font) {
    return std::ceil(font.pixelSize * 1.25);
}

// Lays the bands out page by page; one object per preparation.
class Layout {
public:
    // The data are copied: a hook that binds the data sources again must not pull the rows away from
    // under the running detail band.
    Layout(BandedReport &report, PreparedReport &out) : report_(report), out_(out), data_(report.data) {
        pageHeight_ = mmToDesignPx(report.pageSizeMm.height());
        left_ = mmToDesignPx(report.marginsMm.left());
        top_ = mmToDesignPx(report.marginsMm.top());
        bottom_ = pageHeight_ - mmToDesignPx(report.marginsMm.bottom());
        for (ReportBand &b : report.bandsForLayout())
            byKind_[int(b.kind())].push_back(&b);
    }

    void run() {
        startPage();
        for (ReportBand *b : bands(BandKind::Title))
            place(*b, BandContext{&report_, pageNumber(), -1, nullptr});
        const QList<SnapshotRecord> &lines = data_.lines;
        for (int row = 0; row < lines.size(); ++row) {
            for (ReportBand *b : bands(BandKind::Detail))
                place(*b, BandContext{&report_, pageNumber(), row, &lines[row]});
        }
        for (ReportBand *b : bands(BandKind::Summary))
            place(*b, BandContext{&report_, pageNumber(), -1, nullptr});
        finishPage();
        resolvePageNumbers();
    }

private:
    const std::vector<ReportBand *> &bands(BandKind kind) const { return byKind_[int(kind)]; }
    int pageNumber() const { return int(out_.pages.size()); }

    double footerHeight() const {
        double h = 0;
        for (const ReportBand *b : bands(BandKind::PageFooter)) {
            if (b->visible)
                h += b->height;
        }
        return h;
    }

    void startPage() {
        out_.pages.append(PreparedPage());
        y_ = top_;
        bodyStart_ = y_;
        for (ReportBand *b : bands(BandKind::PageHeader))
            place(*b, BandContext{&report_, pageNumber(), -1, nullptr});
        bodyStart_ = y_;
    }

    void finishPage() {
        std::vector<ReportBand *> footers = bands(BandKind::PageFooter);
        for (ReportBand *b : footers) {
            if (b->beforePrint)
                b->beforePrint(*b, BandContext{&report_, pageNumber(), -1, nullptr});
        }
        double y = bottom_ - footerHeight();
        for (ReportBand *b : footers) {
            if (!b->visible)
                continue;
            put(*b, y, nullptr);
            y += b->height;
        }
    }

    void place(ReportBand &band, const BandContext &ctx) {
        if (band.beforePrint)
            band.beforePrint(band, ctx);
        if (!band.visible)
            return;
        const bool pageBody = band.kind() != BandKind::PageHeader;
        // A band that does not fit goes to the next page, unless it already starts a page (a band taller
        // than a page is printed and overruns rather than looping for ever).
        if (pageBody && y_ + band.height > bottom_ - footerHeight() && y_ > bodyStart_) {
            finishPage();
            startPage();
        }
        put(band, y_, ctx.line);
        y_ += band.height;
    }

    void put(const ReportBand &band, double bandTop, const SnapshotRecord *line) {
        PreparedPage &page = out_.pages.last();
        page.bands.append(band.name());
        for (const ReportElement &e : band.elements()) {
            if (!e.visible)
                continue;
            PlacedElement p;
            p.name = e.name;
            p.band = band.name();
            p.kind = e.kind;
            p.alignment = e.alignment;
            p.clip = e.clip;
            p.wordWrap = e.wordWrap;
            p.font = e.font;
            p.thickness = e.thickness;
            const double width = e.width > 0 ? e.width : std::max(0.0, report_.bandWidth() - e.left);
            double height = e.height > 0 ? e.height : lineHeight(e.font);
            if (e.kind == ElementKind::Line && e.height <= 0)
                height = e.thickness;
            p.rect = QRectF(left_ + e.left, bandTop + e.top, width, height);
            const SnapshotRecord &row = e.source == DataSourceKind::Line ? (line ? *line : empty_) : data_.header;
            switch (e.kind) {
            case ElementKind::Label:
            case ElementKind::PageNumber:
                p.text = e.text;
                break;
            case ElementKind::DataText:
                p.text = fieldText(row, e);
                break;
            case ElementKind::Line:
                break;
            case ElementKind::Image:
                p.image = e.image;
                p.stretch = e.stretch;
                break;
            case ElementKind::Barcode:
                p.text = e.field.isEmpty() ? e.text : data_.displayText(row, e.field);
                p.barcode = EncodeBarcode(e.barcodeKind, p.text, e.barcodeText);
                break;
            }
            page.elements.append(p);
        }
    }

    QString fieldText(const SnapshotRecord &row, const ReportElement &e) const {
        if (e.mask.isEmpty())
            return data_.displayText(row, e.field);
        const QVariant v = row.value(e.field);
        if (!v.isValid() || v.isNull())
            return QString();
        return FormatMask(Money::fromVariant(v), e.mask);
    }

    void resolvePageNumbers() {
        const QString count = QString::number(out_.pages.size());
        for (int i = 0; i < out_.pages.size(); ++i) {
            for (PlacedElement &p : out_.pages[i].elements) {
                if (p.kind == ElementKind::PageNumber)
                    p.text = QString(p.text)
                                 .replace(QLatin1String("%1"), QString::number(i + 1))
                                 .replace(QLatin1String("%2"), count);
            }
        }
    }

    BandedReport &report_;
    PreparedReport &out_;
    std::vector<ReportBand *> byKind_[5];
    const DocumentSnapshot data_;
    SnapshotRecord empty_;
    double pageHeight_ = 0, left_ = 0, top_ = 0, bottom_ = 0;
    double y_ = 0, bodyStart_ = 0;
};

} // namespace

PreparedReport BandedReport::prepare() {
    if (beforePrint)
        beforePrint(*this);
    PreparedReport out;
    out.pageSizeMm = pageSizeMm;
    out.pageName = pageName;
    out.marginsMm = marginsMm;
    Layout(*this, out).run();
    return out;
}
