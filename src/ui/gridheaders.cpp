#include "ui/gridheaders.h"

#include "core/cutil.h"
#include "ui/gridcolumns.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTextLayout>
#include <QtMath>

namespace {

// Whether a line of text may end at position at (0 < at < size) as breaks says: between words or
// syllables where LineMayEndAt allows it, or only after the ", " between values.
bool mayEndAt(const QString &text, qsizetype at, LineBreaks breaks) {
    if (breaks == LineBreaks::BetweenValues)
        return at >= 2 && text.at(at - 1) == QLatin1Char(' ') && text.at(at - 2) == QLatin1Char(',');
    return text.at(at - 1).isSpace() || LineMayEndAt(text, at);
}

// A line ends only where a line may end: never inside a Thai or Lao syllable, as the print breaks a text,
// nor inside a value of a list of values. A line that ends elsewhere ends at the last place before it; where
// no syllable ends within the line (a run of letters with no vowel written), between two letters; a line
// too narrow for its first syllable or value takes it whole.
void keepLineEnd(QTextLine &line, const QString &text, LineBreaks breaks) {
    const qsizetype start = line.textStart();
    for (int again = 0; again < 16; ++again) {
        const qsizetype end = start + line.textLength();
        if (end >= text.size() || mayEndAt(text, end, breaks))
            return;
        qsizetype last = end - 1;
        while (last > start && !mayEndAt(text, last, breaks))
            --last;
        if (last == start && breaks == LineBreaks::BetweenWords) {
            last = end;
            while (last > start && !LetterMayEndLineAt(text, last))
                --last;
            if (last == end)
                return;
        }
        if (last == start) {
            last = end + 1;
            while (last < text.size() && !mayEndAt(text, last, breaks))
                ++last;
            line.setNumColumns(int(last - start));
            return;
        }
        // Narrowed to end there: the line breaks there, or at an earlier place, looked at again.
        line.setLineWidth(line.cursorToX(int(last)) - line.cursorToX(int(start)) + 0.01);
    }
}

} // namespace

int LayOutLines(QTextLayout &layout, qreal width, Qt::Alignment alignment, LineBreaks breaks) {
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QString text = layout.text();
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        keepLineEnd(line, text, breaks);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

namespace {

// A title laid out in lines of width pixels of the face a header paints it in, broken between words (inside
// a word only where the word alone is wider).
QStringList titleLines(const QFont &face, const QString &title, int width) {
    QTextLayout layout(title, face);
    LayOutLines(layout, width, Qt::AlignLeft);
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines << title.mid(line.textStart(), line.textLength()).trimmed();
    }
    return lines;
}

QFont titleFace(const QHeaderView *header) {
    // A header paints the titles of the selected rows' columns bold.
    QFont bold = header->font();
    bold.setBold(true);
    return bold;
}

// The room a section gives its title: the section less the header's margins on both sides.
int titleRoom(const QHeaderView *header, int sectionWidth) {
    return sectionWidth - 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

// A horizontal header that paints a title too wide for its section over two or three lines, breaking it
// between words, and grows as tall as its most lines: a column of amounts is as wide as its amounts, not
// as its title.
class WrappingTitles : public QHeaderView {
public:
    explicit WrappingTitles(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {
        setObjectName(QStringLiteral("wrappingTitles"));
        // A narrower or wider section may take more or fewer lines: the grid gives the header its new height.
        connect(this, &QHeaderView::sectionResized, this, [this] {
            if (const int height = sizeHint().height(); height != height_) {
                height_ = height;
                emit geometriesChanged();
            }
        });
    }

    QSize sizeHint() const override {
        QSize hint = QHeaderView::sizeHint();
        for (int c = 0; c < count(); ++c)
            if (!isSectionHidden(c))
                hint.setHeight(qMax(hint.height(), sectionSizeFromContents(c).height()));
        return hint;
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        const QStringList lines = linesOf(option->text, logicalIndex);
        if (lines.size() < 2)
            return;
        option->text = lines.join(QLatin1Char('\n'));
        if (auto *v2 = qstyleoption_cast<QStyleOptionHeaderV2 *>(option))
            v2->textElideMode = Qt::ElideNone;
    }

    // As wide as the title on one line (the width it asks for), as tall as its lines at the section's width.
    QSize sectionSizeFromContents(int logicalIndex) const override {
        const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        // The header asks every title's size again whenever one section is resized (a listing's columns are
        // placed one by one): a title is laid out again only when its text, its width or its face changed.
        Measured key{title,
                     sectionSize(logicalIndex),
                     font(),
                     style(),
                     isSortIndicatorShown() && sortIndicatorSection() == logicalIndex,
                     {}};
        Measured &kept = measured_[logicalIndex];
        if (kept.size.isValid() && kept.sameAs(key))
            return kept.size;
        key.size = measure(title, logicalIndex);
        kept = key;
        return kept.size;
    }

private:
    struct Measured {
        QString title;
        int width = -1;
        QFont face;
        const QStyle *style = nullptr;
        bool sorted = false;
        QSize size;
        bool sameAs(const Measured &other) const {
            return width == other.width && sorted == other.sorted && style == other.style && title == other.title &&
                   face == other.face;
        }
    };
    mutable QHash<int, Measured> measured_;

    QSize measure(const QString &title, int logicalIndex) const {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (linesOf(title, logicalIndex).size() > 1) {
            // The lines stand as tall as the header paints them, a Thai or Lao line taller than a Latin one.
            QTextLayout wrapped(title, titleFace(this)), whole(title, titleFace(this));
            const int extra = LayOutLines(wrapped, titleRoom(this, sectionSize(logicalIndex)), Qt::AlignLeft) -
                              LayOutLines(whole, 1.0e6, Qt::AlignLeft);
            size.setHeight(size.height() + qMax(0, extra));
        }
        return size;
    }

    int height_ = -1;

    QStringList linesOf(const QString &title, int logicalIndex) const {
        const int room = titleRoom(this, sectionSize(logicalIndex));
        if (title.isEmpty() || room <= 0)
            return {title};
        // Measured as the lines are laid out, in fractions of a pixel: a title a fraction wider than its room
        // goes over two lines rather than painting cut.
        QTextLayout whole(title, titleFace(this));
        if (LayOutLines(whole, room, Qt::AlignLeft) > 0 && whole.lineCount() <= 1)
            return {title};
        return titleLines(titleFace(this), title, room);
    }
};

// The rows of a listing, all of one height. A header resizes its sections one by one, telling the grid of
// each: on a listing of a million lines that costs more than reading the listing. Here the rows are made
// again at the new height instead, in one step, as they are made when the rows arrive.
class ListingRows : public QHeaderView {
public:
    explicit ListingRows(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {
        setObjectName(QStringLiteral("listingRows"));
    }

    // Every row as tall as height, quietly: the grid is to lay its rows out afterwards.
    void setEveryRowHeight(int height) {
        const int rows = count();
        const QSignalBlocker quiet(this);
        // Rows hidden, moved or stretched keep what the header holds for each: they are resized one by one.
        if (rows < 2 || hiddenSectionCount() > 0 || sectionsMoved() || stretchLastSection()) {
            setDefaultSectionSize(height);
            return;
        }
        initializeSections(0, 0);
        setDefaultSectionSize(height);
        initializeSections(1, rows - 1);
    }
};

// A header made to stand in for a grid's own keeps what the grid set on its own.
void TakeOverHeader(QHeaderView *fresh, const QHeaderView *old) {
    fresh->setHighlightSections(old->highlightSections());
    fresh->setSectionsClickable(old->sectionsClickable());
    fresh->setDefaultAlignment(old->defaultAlignment());
}

} // namespace

// The least width of a section that paints title in at most maxLines lines without breaking inside a word.
int WrappedTitleWidth(const QHeaderView *header, const QString &title, int oneLine, int maxLines) {
    // A header of its own kind paints every title on one line.
    if (!dynamic_cast<const WrappingTitles *>(header))
        return oneLine;
    const QFont face = titleFace(header);
    const QFontMetrics metrics(face);
    const int margins = oneLine - titleRoom(header, oneLine);
    // Never narrower than the widest word, which would then break inside.
    QTextLayout words(title, face);
    QTextOption byWord;
    byWord.setWrapMode(QTextOption::WordWrap);
    words.setTextOption(byWord);
    words.beginLayout();
    int widestWord = 0;
    for (QTextLine line = words.createLine(); line.isValid(); line = words.createLine()) {
        line.setLineWidth(1);
        widestWord = qMax(widestWord, qCeil(line.naturalTextWidth()));
    }
    words.endLayout();
    int low = widestWord + 1, high = oneLine - margins;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (titleLines(face, title, mid).size() <= maxLines)
            high = mid;
        else
            low = mid + 1;
    }
    return qMin(oneLine, high + margins);
}

bool SetEveryRowHeight(QHeaderView *rows, int height) {
    auto *listing = dynamic_cast<ListingRows *>(rows);
    if (!listing)
        return false;
    listing->setEveryRowHeight(height);
    return true;
}

void UseListingRows(QTableView *view) {
    auto *rows = new ListingRows(view);
    const QHeaderView *old = view->verticalHeader();
    TakeOverHeader(rows, old);
    if (rows->defaultSectionSize() != old->defaultSectionSize())
        rows->setDefaultSectionSize(old->defaultSectionSize());
    rows->setVisible(!old->isHidden());
    view->setVerticalHeader(rows);
}

void UseWrappingTitles(QTableView *view) {
    auto *header = new WrappingTitles(view);
    TakeOverHeader(header, view->horizontalHeader());
    view->setHorizontalHeader(header);
}
