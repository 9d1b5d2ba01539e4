#include "print/bandedreport.h"

#include "core/money.h"
#include "print/reportoutput.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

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

double BaselineDrop(const ReportFont &font, int designPixels) {
    if (font.pixelSize >= designPixels)
        return 0;
    ReportFont design = font;
    design.pixelSize = designPixels;
    return std::max(0.0, ReportAscent(design) - ReportAscent(font));
}

QVariant BandContext::lineValue(const QString &field) const {
    if (line)
        return line->value(field);
    if (listed && report && report->lines)
        return listed->value(report->lines->fieldIndex(field));
    return QVariant();
}

namespace {

double lineHeight(const ReportFont &font) {
    return std::ceil(font.pixelSize * 1.25);
}

using Start = PagedReport::Start;
enum Phase { TitlePhase = 0, DetailPhase = 1, SummaryPhase = 2 };

// What a layout gives: every page, the starts of the pages only, or the one page it starts on.
enum class Mode { All, Starts, OnePage };

// Lays the bands out page by page; one object per preparation, or per page of a paged report.
class Layout {
public:
    Layout(BandedReport &report, const DocumentSnapshot &data, Mode mode)
        : report_(report), data_(data), source_(report.lines.get()), mode_(mode) {
        pageHeight_ = mmToDesignPx(report.pageSizeMm.height());
        left_ = mmToDesignPx(report.marginsMm.left());
        top_ = mmToDesignPx(report.marginsMm.top());
        bottom_ = pageHeight_ - mmToDesignPx(report.marginsMm.bottom());
        for (ReportBand &b : report.bandsForLayout())
            byKind_[int(b.kind())].push_back(&b);
        for (const ReportBand *b : bands(BandKind::Detail))
            detailHooks_ = detailHooks_ || bool(b->beforePrint);
    }

    // Every page into pages, page numbers resolved.
    bool all(QList<PreparedPage> *pages, QString *error) {
        pages_ = pages;
        if (!run(Start{}, 1, error))
            return false;
        resolvePageNumbers(*pages, int(pages->size()), 0);
        return true;
    }

    // The starts of the pages after the last one in starts (the first page's when it is empty), until
    // starts holds upTo of them; *complete when the report ended before that.
    bool starts(std::vector<Start> *starts, int upTo, bool *complete, QString *error) {
        starts_ = starts;
        limit_ = upTo;
        if (starts_->empty())
            starts_->push_back(Start{});
        const Start from = starts_->back();
        if (!run(from, int(starts_->size()), error))
            return false;
        *complete = !stopped_;
        return true;
    }

    // The page that begins at from, as page number of count pages, laid out in the room page holds.
    bool one(const Start &from, int number, int count, PreparedPage *page, QString *error) {
        QList<PreparedPage> pages;
        pages_ = &pages;
        room_ = page;
        if (!run(from, number, error)) {
            *page = PreparedPage();
            return false;
        }
        resolvePageNumbers(pages, count, number - 1);
        *page = pages.isEmpty() ? PreparedPage() : std::move(pages.first());
        return true;
    }

private:
    const std::vector<ReportBand *> &bands(BandKind kind) const { return byKind_[int(kind)]; }
    int rowCount() const { return source_ ? source_->rowCount() : int(data_.lines.size()); }

    bool run(const Start &from, int firstPage, QString *error) {
        pageNumber_ = firstPage - 1;
        startPage();
        if (from.phase == TitlePhase)
            placeAll(BandKind::Title, TitlePhase, from.band);
        if (!stopped_ && from.phase <= DetailPhase) {
            const Start at = from.phase == DetailPhase ? from : Start{DetailPhase, 0, 0};
            if (!runDetails(at.row, at.band, error))
                return false;
        }
        if (!stopped_)
            placeAll(BandKind::Summary, SummaryPhase, from.phase == SummaryPhase ? from.band : 0);
        if (!stopped_)
            finishPage();
        return true;
    }

    void placeAll(BandKind kind, int phase, int firstBand) {
        const std::vector<ReportBand *> &list = bands(kind);
        for (int b = firstBand; b < int(list.size()) && !stopped_; ++b)
            place(*list[std::size_t(b)], BandContext{&report_, pageNumber_, -1, nullptr, nullptr}, {phase, 0, b});
    }

    void placeRow(int row, int firstBand, const SnapshotRecord *line, const ListedRow *listed) {
        const std::vector<ReportBand *> &list = bands(BandKind::Detail);
        for (int b = firstBand; b < int(list.size()) && !stopped_; ++b)
            place(*list[std::size_t(b)], BandContext{&report_, pageNumber_, row, line, listed}, {DetailPhase, row, b});
    }

    bool runDetails(int row, int band, QString *error) {
        const int n = rowCount();
        if (!source_) {
            for (; row < n && !stopped_; ++row, band = 0)
                placeRow(row, band, &data_.lines[row], nullptr);
            return true;
        }
        // Finding the pages' starts needs a row only where a detail band's hook reads it.
        if (mode_ == Mode::Starts && !detailHooks_) {
            for (; row < n && !stopped_; ++row, band = 0)
                placeRow(row, band, nullptr, nullptr);
            return true;
        }
        // One page's rows (and the one that does not fit) when a page is wanted, long runs for a pass over all.
        const int run = mode_ == Mode::OnePage ? pageRun() : 2000;
        while (row < n && !stopped_) {
            int given = 0;
            const bool read = source_->readLines(
                row, run,
                [&](const ListedRow &r) {
                    ++given;
                    placeRow(row, band, nullptr, &r);
                    band = 0;
                    if (stopped_)
                        return false;
                    ++row;
                    return true;
                },
                error);
            if (!read)
                return false;
            // A source that ends before its count (rows gone meanwhile) ends the listing there.
            if (given == 0)
                break;
        }
        return true;
    }

    // The most rows a page can hold at the detail bands' present heights, and one more.
    int pageRun() const {
        double height = 0, headers = 0;
        for (const ReportBand *b : bands(BandKind::Detail))
            height += b->visible ? b->height : 0;
        for (const ReportBand *b : bands(BandKind::PageHeader))
            headers += b->visible ? b->height : 0;
        if (height < 1)
            return 2000;
        return int(std::clamp((bottom_ - footerHeight() - top_ - headers) / height + 2, 1.0, 2000.0));
    }

    double footerHeight() const {
        double h = 0;
        for (const ReportBand *b : bands(BandKind::PageFooter)) {
            if (b->visible)
                h += b->height;
        }
        return h;
    }

    void startPage() {
        ++pageNumber_;
        if (pages_) {
            // A page holds about as many elements as the one before it.
            const qsizetype before = pages_->isEmpty() ? 0 : pages_->last().elements.size();
            PreparedPage page;
            if (room_) {
                // A page printed before lends its lists, and its elements are placed again: a listing's page
                // holds thousands of them, and making each anew costs more than what it prints.
                page = std::move(*room_);
                room_ = nullptr;
                page.bands.clear();
            }
            pages_->append(std::move(page));
            pages_->last().elements.reserve(std::max<qsizetype>(before, 512));
            placed_ = 0;
        }
        y_ = top_;
        bodyStart_ = y_;
        for (ReportBand *b : bands(BandKind::PageHeader))
            place(*b, BandContext{&report_, pageNumber_, -1, nullptr, nullptr}, Start{});
        bodyStart_ = y_;
    }

    void finishPage() {
        std::vector<ReportBand *> footers = bands(BandKind::PageFooter);
        for (ReportBand *b : footers) {
            if (b->beforePrint)
                b->beforePrint(*b, BandContext{&report_, pageNumber_, -1, nullptr, nullptr});
        }
        double y = bottom_ - footerHeight();
        for (ReportBand *b : footers) {
            if (!b->visible)
                continue;
            put(*b, y, nullptr, nullptr);
            y += b->height;
        }
        // A lent page's elements beyond this page's go.
        if (pages_)
            pages_->last().elements.resize(placed_);
    }

    void place(ReportBand &band, const BandContext &ctx, const Start &at) {
        if (band.beforePrint)
            band.beforePrint(band, ctx);
        if (!band.visible)
            return;
        const bool pageBody = band.kind() != BandKind::PageHeader;
        // A band that does not fit goes to the next page, unless it already starts a page (a band taller
        // than a page is printed and overruns rather than looping for ever).
        if (pageBody && y_ + band.height > bottom_ - footerHeight() && y_ > bodyStart_) {
            finishPage();
            if (mode_ == Mode::OnePage) {
                stopped_ = true;
                return;
            }
            if (starts_) {
                starts_->push_back(at);
                if (int(starts_->size()) >= limit_) {
                    stopped_ = true;
                    return;
                }
            }
            startPage();
            // The hook runs again for the band's new page, as it will when this page is laid out alone.
            if (band.beforePrint)
                band.beforePrint(band, BandContext{&report_, pageNumber_, ctx.row, ctx.line, ctx.listed});
            if (!band.visible)
                return;
        }
        put(band, y_, ctx.line, ctx.listed);
        y_ += band.height;
    }

    void put(const ReportBand &band, double bandTop, const SnapshotRecord *line, const ListedRow *listed) {
        if (!pages_)
            return;
        PreparedPage &page = pages_->last();
        page.bands.append(band.name());
        const qsizetype first = placed_;
        placedFrom_.clear();
        laidFor_.clear();
        for (const ReportElement &e : band.elements()) {
            if (!e.visible)
                continue;
            placedFrom_.push_back(&e);
            laidFor_.push_back(std::max(e.designPixels, e.font.pixelSize));
            PlacedElement &p = nextElement(page);
            assignShared(p.name, e.name);
            assignShared(p.band, band.name());
            p.kind = e.kind;
            p.alignment = e.alignment;
            p.clip = e.clip;
            p.wordWrap = e.wordWrap;
            if (e.wordWrap)
                p.words = e.words;
            assignShared(p.font.family, e.font.family);
            p.font.pixelSize = e.font.pixelSize;
            p.font.bold = e.font.bold;
            p.thickness = e.thickness;
            const double width = e.width > 0 ? e.width : std::max(0.0, report_.bandWidth() - e.left);
            double height = e.height > 0 ? e.height : lineHeight(e.font);
            if (e.kind == ElementKind::Line && e.height <= 0)
                height = e.thickness;
            p.rect = QRectF(left_ + e.left, bandTop + e.top, width, height);
            const bool fromLine = e.source == DataSourceKind::Line;
            const SnapshotRecord &row = fromLine ? (line ? *line : empty_) : data_.header;
            switch (e.kind) {
            case ElementKind::Label:
            case ElementKind::PageNumber:
                p.text = e.text;
                break;
            case ElementKind::DataText:
                p.text = fromLine && listed ? listedText(*listed, e, true) : fieldText(row, e);
                break;
            case ElementKind::Line:
                p.text.clear();
                break;
            case ElementKind::Image:
                p.text.clear();
                p.image = e.image;
                p.stretch = e.stretch;
                break;
            case ElementKind::Barcode:
                p.text = e.field.isEmpty()    ? e.text
                         : fromLine && listed ? listedText(*listed, e, false)
                                              : data_.displayText(row, e.field);
                p.barcode = EncodeBarcode(e.barcodeKind, p.text, e.barcodeText);
                p.barcodeTextInFont = e.barcodeTextInFont;
                break;
            }
        }
        fitTexts(page.elements, first, placed_);
    }

    // The page's next element: one of a lent page's, as a new one would be in all a band does not set,
    // else a new one.
    PlacedElement &nextElement(PreparedPage &page) {
        if (placed_ >= page.elements.size()) {
            ++placed_;
            return page.elements.emplaceBack();
        }
        PlacedElement &p = page.elements[placed_++];
        const bool plain = p.words.isEmpty() && p.image.isNull() && !p.stretch && p.barcode.bars.isEmpty() &&
                           p.barcode.texts.isEmpty() && p.barcode.error.isEmpty() && p.barcode.size == QSizeF() &&
                           !p.barcodeTextInFont;
        if (!plain)
            p = PlacedElement();
        return p;
    }

    // A text that is most often the one it holds already: sharing it again is left out.
    static void assignShared(QString &to, const QString &from) {
        if (!to.isSharedWith(from))
            to = from;
    }

    static bool isText(const PlacedElement &p) {
        return (p.kind == ElementKind::Label || p.kind == ElementKind::DataText || p.kind == ElementKind::PageNumber) &&
               !p.text.isEmpty();
    }

    // Where the text of p stands across the page: its box when it wraps, else its width on its alignment;
    // a text cut at its box stands no further than the box, whatever its whole width.
    static std::pair<double, double> ink(const PlacedElement &p) {
        if (p.wordWrap)
            return {p.rect.left(), p.rect.right()};
        const double w = ReportTextWidth(p.font, p.text);
        double left = p.rect.left(), right = p.rect.left() + w;
        if (p.alignment & Qt::AlignRight) {
            left = p.rect.right() - w;
            right = p.rect.right();
        } else if (p.alignment & Qt::AlignHCenter) {
            left = p.rect.center().x() - w / 2;
            right = p.rect.center().x() + w / 2;
        }
        if (p.clip)
            return {std::max(left, p.rect.left()), std::min(right, p.rect.right())};
        return {left, right};
    }

    static bool sameLine(const QRectF &a, const QRectF &b) {
        const double shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
        return shared > 0.25 * std::min(a.height(), b.height());
    }

    // The texts of one band just placed (from first on): set smaller where they would not stand in their
    // boxes, boxes that give way to what their neighbours print (a text that gives way is set smaller
    // within the room it is left, where it may), and texts cut at their boxes. A listing read from a line
    // source is cut by the painter instead: its thousands of cells are not measured twice.
    void fitTexts(QList<PlacedElement> &placed, qsizetype first, qsizetype end) {
        const auto from = [&](qsizetype i) { return placedFrom_[std::size_t(i - first)]; };
        const auto shrink = [this](const ReportElement *e, PlacedElement &p, int smallest) {
            const double room = p.rect.width() - 1;
            // A text a hook set in lines is not one line to set smaller.
            if (ReportTextSurelyWithin(p.font, p.text, room) || p.text.contains(QLatin1Char('\n')))
                return;
            // A listing's column repeats its value row after row (a bill's number, a date): the size found
            // for it last time holds again.
            Shrunk &last = shrunk_[e];
            if (last.from == p.font.pixelSize && last.room == room && last.text == p.text) {
                p.font.pixelSize = last.to;
                return;
            }
            last.from = p.font.pixelSize;
            last.room = room;
            last.text = p.text;
            while (p.font.pixelSize > smallest && ReportTextWidth(p.font, p.text) > room)
                --p.font.pixelSize;
            last.to = p.font.pixelSize;
        };
        for (qsizetype i = first; i < end; ++i) {
            PlacedElement &p = placed[i];
            const int smallest = from(i)->shrinkTo;
            if (smallest <= 0 || p.wordWrap || !isText(p) || from(i)->givesWay)
                continue;
            shrink(from(i), p, smallest);
        }
        constexpr double Gap = 4;
        for (qsizetype i = first; i < end; ++i) {
            PlacedElement &p = placed[i];
            if (!from(i)->givesWay || !isText(p))
                continue;
            double left = p.rect.left(), right = p.rect.right();
            // A neighbour stands on the side of its text's middle: a box may reach back over a neighbour
            // that leaves it room.
            const auto [pLeft, pRight] = ink(p);
            const double middle = (pLeft + pRight) / 2;
            for (qsizetype j = first; j < end; ++j) {
                const PlacedElement &q = placed[j];
                if (j == i || !isText(q) || !sameLine(p.rect, q.rect))
                    continue;
                const auto [qLeft, qRight] = ink(q);
                if (qRight <= qLeft)
                    continue;
                if ((qLeft + qRight) / 2 < middle)
                    left = std::max(left, qRight + Gap);
                else
                    right = std::min(right, qLeft - Gap);
            }
            p.rect.setLeft(left);
            p.rect.setRight(std::max(left, right));
            if (from(i)->shrinkTo > 0 && !p.wordWrap)
                shrink(from(i), p, from(i)->shrinkTo);
        }
        // A text set smaller stands on its line's baseline, not up against the top of its box.
        for (qsizetype i = first; i < end; ++i) {
            PlacedElement &p = placed[i];
            const int laidFor = laidFor_[std::size_t(i - first)];
            if (isText(p) && p.font.pixelSize < laidFor)
                p.rect.translate(0, BaselineDrop(p.font, laidFor));
        }
        if (source_)
            return;
        for (qsizetype i = first; i < end; ++i) {
            PlacedElement &p = placed[i];
            // A text surely narrower than its box is not measured.
            if (!p.clip || p.wordWrap || !isText(p) || p.kind == ElementKind::PageNumber ||
                ReportTextSurelyWithin(p.font, p.text, p.rect.width() - 1))
                continue;
            p.text = CutReportText(p.font, p.text, p.rect.width());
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

    // A line source's field as the snapshot's displayText shows it (with the element's own mask first
    // when ownMask), read straight from the row.
    QString listedText(const ListedRow &row, const ReportElement &e, bool ownMask) {
        auto it = fieldOf_.find(&e);
        if (it == fieldOf_.end())
            it = fieldOf_.emplace(&e, ListedField{source_->fieldIndex(e.field), data_.displayMask(e.field)}).first;
        const int f = it->second.index;
        if (f < 0 || row.isNull(f))
            return QString();
        const QString &mask = ownMask && !e.mask.isEmpty() ? e.mask : it->second.displayMask;
        if (!mask.isEmpty())
            return FormatMask(row.money(f), mask);
        if (row.isNumber(f))
            return row.money(f).toString();
        return row.text(f);
    }

    static void resolvePageNumbers(QList<PreparedPage> &pages, int count, int firstIndex) {
        const QString total = QString::number(count);
        for (int i = 0; i < pages.size(); ++i) {
            for (PlacedElement &p : pages[i].elements) {
                if (p.kind == ElementKind::PageNumber)
                    p.text = QString(p.text)
                                 .replace(QLatin1String("%1"), QString::number(firstIndex + i + 1))
                                 .replace(QLatin1String("%2"), total);
            }
        }
    }

    BandedReport &report_;
    const DocumentSnapshot &data_;
    const ReportLineSource *source_;
    const Mode mode_;
    QList<PreparedPage> *pages_ = nullptr;
    PreparedPage *room_ = nullptr; // a page whose lists the first page laid out takes over
    std::vector<Start> *starts_ = nullptr;
    std::vector<ReportBand *> byKind_[5];
    // A data text's field among the line source's, and the field's display mask.
    struct ListedField {
        int index;
        QString displayMask;
    };
    std::unordered_map<const ReportElement *, ListedField> fieldOf_;
    // The size an element's text was last set smaller to, from which size and within which room.
    struct Shrunk {
        QString text;
        double room = -1;
        int from = 0;
        int to = 0;
    };
    std::unordered_map<const ReportElement *, Shrunk> shrunk_;
    std::vector<const ReportElement *> placedFrom_; // the band's elements placed last, in order
    std::vector<int> laidFor_;                      // the size each of them was laid out for
    SnapshotRecord empty_;
    bool detailHooks_ = false;
    bool stopped_ = false;
    int limit_ = INT_MAX; // the most page starts wanted
    int pageNumber_ = 0;
    qsizetype placed_ = 0; // the elements of the page being laid out that are placed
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
    // The data are copied: a hook that binds the data sources again must not pull the rows away from
    // under the running detail band.
    const DocumentSnapshot data = this->data;
    QString error;
    if (!Layout(*this, data, Mode::All).all(&out.pages, &error))
        out.pages.clear();
    return out;
}

bool PagedReport::paginate(BandedReport &report, QString *error) {
    return begin(report, 1, error) && findPages(INT_MAX, error);
}

bool PagedReport::begin(BandedReport &report, int pages, QString *error) {
    if (report.beforePrint)
        report.beforePrint(report);
    report_ = &report;
    pageSizeMm = report.pageSizeMm;
    pageName = report.pageName;
    marginsMm = report.marginsMm;
    data_ = std::make_shared<const DocumentSnapshot>(report.data);
    starts_.clear();
    complete_ = false;
    return findPages(pages, error);
}

bool PagedReport::findPages(int more, QString *error) {
    if (!report_ || complete_)
        return report_ != nullptr;
    QString why;
    const int upTo =
        starts_.empty() ? std::max(1, more) : int(std::min<qint64>(INT_MAX, qint64(starts_.size()) + more));
    // The layout goes on from the last page found, which it lays out again to find where it ends.
    if (!Layout(*report_, *data_, Mode::Starts).starts(&starts_, upTo, &complete_, &why)) {
        starts_.clear();
        complete_ = false;
        report_ = nullptr;
        if (error)
            *error = why;
        return false;
    }
    return true;
}

bool PagedReport::page(int index, PreparedPage *out, QString *error) const {
    if (!report_ || index < 0 || index >= pageCount()) {
        *out = PreparedPage();
        if (error)
            *error = QStringLiteral("no page %1").arg(index + 1);
        return false;
    }
    return Layout(*report_, *data_, Mode::OnePage).one(starts_[std::size_t(index)], index + 1, pageCount(), out, error);
}

const ReportLineSource *PagedReport::lineSource() const {
    return report_ ? report_->lines.get() : nullptr;
}
