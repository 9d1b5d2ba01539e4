#include "ui/gridcolumns.h"

#include "ui/gridheaders.h"
#include "ui/wrappingtext.h"

#include "core/cutil.h"

#include "ui/windowsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace {

// The widest text of a column. A few hundred rows are measured each; of a register of tens of thousands
// of rows only the longest texts are, as one of them is the widest but for letters of very different
// widths (a Thai name's vowel and tone marks count as letters and take no width).
int widestText(const QTableView *view, int column, int measuredRows, QSet<QString> *measuredTexts = nullptr) {
    const QAbstractItemModel *model = view->model();
    const int rows = measuredRows < 0 ? model->rowCount() : qMin(measuredRows, model->rowCount());
    constexpr int measuredWhole = 1000;
    const QFontMetrics metrics = view->fontMetrics();
    int widestWidth = 0;
    // A column repeats its texts (a bill's number and date on each of its lines, a product's name on row
    // after row of a listing in name order): each is measured once.
    QSet<QString> seen;
    auto measure = [&](const QString &text) {
        if (seen.contains(text))
            return;
        seen.insert(text);
        widestWidth = qMax(widestWidth, metrics.horizontalAdvance(text));
        if (measuredTexts)
            measuredTexts->insert(text);
    };
    // What the model knows of the rows not measured: the widest values of the whole listing.
    for (const QString &text : model->headerData(column, Qt::Horizontal, WidestTextsRole).toStringList())
        measure(text);
    if (rows <= measuredWhole) {
        for (int r = 0; r < rows; ++r)
            measure(model->index(r, column).data().toString());
        return widestWidth;
    }
    qsizetype longest = 0;
    for (int r = 0; r < rows; ++r)
        longest = qMax(longest, model->index(r, column).data().toString().size());
    int measured = 0;
    for (int r = 0; r < rows && measured < 200; ++r) {
        const QString text = model->index(r, column).data().toString();
        if (text.size() + 3 < longest)
            continue;
        measure(text);
        ++measured;
    }
    return widestWidth;
}

// The width a column's title needs, bold. A hidden column's header gives no size hint, yet a column shown
// later (as the detailed sale window shows its discount) must hold its title whole: it is measured as
// the header paints it.
int titleWidth(const QHeaderView *header, int column) {
    // A shown column's title is measured by the header, which measures it in the face it paints it in
    // now; it paints a selected row's columns bold: the bold width is the one a title keeps.
    const int shown = header->isSectionHidden(column) ? 0 : header->sectionSizeHint(column);
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = column;
    option.orientation = header->orientation();
    option.text = header->model()->headerData(column, header->orientation()).toString();
    option.textAlignment = header->defaultAlignment();
    option.iconAlignment = Qt::AlignVCenter;
    // A header paints the titles of the selected rows' columns bold.
    QFont bold = header->font();
    bold.setBold(true);
    option.fontMetrics = QFontMetrics(bold);
    return qMax(shown, header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width());
}

// Whether texts are codes: one word each of plain signs (letters, digits, dashes, strokes), no space, no
// Thai or Lao letter; a column of nothing but empty texts holds no code.
bool allCodes(const QSet<QString> &texts) {
    bool any = false;
    for (const QString &text : texts) {
        for (const QChar ch : text)
            if (ch.unicode() <= 0x20 || ch.unicode() >= 0x7f)
                return false;
        any = any || !text.isEmpty();
    }
    return any;
}

// How a value of a list reads: not whole (a text of words), a code (plain signs, no space), or a
// telephone number, whose groups of digits may stand apart ("020 5555 1234").
enum class ValueKind { Words, Code, Telephone };
ValueKind kindOfValue(const QString &value) {
    bool digits = true;
    for (const QChar ch : value) {
        if (ch.unicode() < 0x20 || ch.unicode() >= 0x7f)
            return ValueKind::Words;
        digits = digits && (ch.isDigit() || QStringLiteral(" +-()/.").contains(ch));
    }
    if (!value.contains(QLatin1Char(' ')))
        return ValueKind::Code;
    return digits ? ValueKind::Telephone : ValueKind::Words;
}

// Whether texts are lists of values (telephone or fax numbers, e-mails, tax ids): each value read whole,
// the values parted by ", ", some text holding more than one or a telephone number of spaced groups.
bool allValueLists(const QSet<QString> &texts) {
    bool values = false;
    for (const QString &text : texts) {
        const QStringList parts = text.split(QStringLiteral(", "));
        for (const QString &part : parts) {
            const ValueKind kind = kindOfValue(part);
            if (kind == ValueKind::Words)
                return false;
            values = values || kind == ValueKind::Telephone;
        }
        values = values || parts.size() > 1;
    }
    return values;
}

// The widest part of texts that a wrapped line never breaks: of lists of values, a value; of other texts,
// a word of Latin letters or digits (a Thai or Lao word breaks between its syllables).
int widestUnbroken(const QFontMetrics &metrics, const QSet<QString> &texts, bool values) {
    int widest = 0;
    for (const QString &text : texts) {
        if (values) {
            for (const QString &value : text.split(QStringLiteral(", ")))
                widest = qMax(widest, metrics.horizontalAdvance(value + QLatin1Char(',')));
            continue;
        }
        qsizetype from = -1;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const bool latin = i < text.size() && text.at(i).unicode() > 0x20 && text.at(i).unicode() < 0x7f;
            if (latin && from < 0)
                from = i;
            if (!latin && from >= 0) {
                widest = qMax(widest, metrics.horizontalAdvance(text.mid(from, i - from)));
                from = -1;
            }
        }
    }
    return widest;
}

} // namespace

int CellWidthForText(const QTableView *view, int textWidth) {
    // A cell gives its text less than its width: its grid line, the item's margins on both sides, and the
    // margins the text is drawn inside of again, on both sides.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int gridLine = view->showGrid() ? 1 : 0;
    // One pixel more: the text is laid out in fractions of a pixel, its advance is measured in whole ones.
    return textWidth + 4 * margin + gridLine + 1;
}

namespace {

// The most lines a listing's cell shows: a row of a listing is read at a glance, a longer text ends with "…".
constexpr int kListingLines = 3;

// What the name column needs to show its widest text on one line, and the least a name that wraps keeps
// when the other columns leave it less: its title, and some characters a line.
struct GivingWay {
    int need = 0;
    int least = 0;
};

GivingWay measureGivingWay(const QTableView *view, int column, int measuredRows) {
    const QHeaderView *header = view->horizontalHeader();
    GivingWay way;
    way.need = qMax(titleWidth(header, column), CellWidthForText(view, widestText(view, column, measuredRows)));
    const int least =
        qMax(titleWidth(header, column), CellWidthForText(view, 10 * view->fontMetrics().averageCharWidth()));
    way.least = qMin(way.need, least);
    return way;
}

bool givesWay(const QTableView *view, int column) {
    return column >= 0 && column < view->model()->columnCount();
}

// Each row as tall as its wrapped name needs, and never lower than a row of one line.
void fitRowHeights(QTableView *view, int column) {
    const auto *wrapping = dynamic_cast<const WrappingText *>(view->itemDelegateForColumn(column));
    if (!wrapping)
        return;
    const QAbstractItemModel *model = view->model();
    const int least = view->verticalHeader()->defaultSectionSize();
    for (int r = 0; r < model->rowCount(); ++r) {
        const int height = qMax(least, wrapping->rowHeight(view, model->index(r, column)));
        if (view->rowHeight(r) != height)
            view->setRowHeight(r, height);
    }
}

int othersWidth(const QTableView *view, int column) {
    const QHeaderView *header = view->horizontalHeader();
    int others = 0;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (c != column && !view->isColumnHidden(c))
            others += header->sectionSize(c);
    return others;
}

void fitOtherColumns(QTableView *view, int stretchColumn, int measuredRows) {
    QHeaderView *header = view->horizontalHeader();
    header->setStretchLastSection(false);
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (c == stretchColumn)
            continue;
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        header->resizeSection(c,
                              qMax(titleWidth(header, c), CellWidthForText(view, widestText(view, c, measuredRows))));
    }
}

// Keeps a grid's name column placed in what the other columns leave of its viewport, whose width changes
// when the grid is shown or resized and when a vertical scroll bar comes or goes as rows arrive or leave.
// A grid kept fitted is also measured again when its rows or titles change (a moment later, once for a
// list filled row by row); a grid fitted once at its filling (a listing of a million lines read by pages)
// is not measured again: only its name column is placed again, which reads no row.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView *view)
        : QObject(view), view_(view), oneLine_(view->verticalHeader()->defaultSectionSize()) {
        setObjectName(QStringLiteral("columnFitter"));
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        // The rows that scroll into view take their heights before they are painted.
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { measureRowsInView(); });
    }

    void set(int stretchColumn, int measuredRows) {
        stretchColumn_ = stretchColumn;
        measuredRows_ = measuredRows;
    }

    void setLongText(LongText longText) { longText_ = longText; }

    void followRows(LongText longText) {
        followsRows_ = true;
        longText_ = longText;
    }

    void fit() {
        pending_ = false;
        if (followsRows_)
            watch(view_->model());
        fitted_ = view_->model();
        if (!fitted_)
            return;
        if (longText_ == LongText::WrapsWhereAllFit) {
            // The row titles and the scroll bars the rows bring come first, so that the columns are placed
            // once, in the room they leave.
            {
                const QScopedValueRollback<bool> laidOut(pending_, true);
                view_->doItemsLayout();
                // The scroll area shows a scroll bar its range now asks for a moment later.
                QCoreApplication::sendPostedEvents(view_, QEvent::MetaCall);
            }
            measureListing();
            measuredPages_.clear();
            followCurrent();
            followRowHeights();
            settleListing(true);
            return;
        }
        wrapColumn(longText_ == LongText::Wraps ? stretchColumn_ : -1);
        fitOtherColumns(view_, stretchColumn_, measuredRows_);
        if (givesWay(view_, stretchColumn_)) {
            measured_ = measureGivingWay(view_, stretchColumn_, measuredRows_);
            place();
        }
        placedWidth_ = view_->viewport()->width();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == view_ && event->type() == QEvent::Show)
            schedule();
        else if (watched == view_->viewport() && event->type() == QEvent::Resize)
            viewportResized();
        return false;
    }

private:
    void watch(QAbstractItemModel *model) {
        if (model == watched_)
            return;
        if (watched_)
            disconnect(watched_, nullptr, this, nullptr);
        watched_ = model;
        if (!model)
            return;
        const auto later = [this] { schedule(); };
        connect(model, &QAbstractItemModel::modelReset, this, later);
        connect(model, &QAbstractItemModel::rowsInserted, this, later);
        connect(model, &QAbstractItemModel::rowsRemoved, this, later);
        connect(model, &QAbstractItemModel::columnsInserted, this, later);
        connect(model, &QAbstractItemModel::columnsRemoved, this, later);
        connect(model, &QAbstractItemModel::dataChanged, this, later);
        connect(model, &QAbstractItemModel::headerDataChanged, this, later);
        connect(model, &QAbstractItemModel::layoutChanged, this, later);
    }

    // A model that resets or moves its rows leaves them all one line tall again: the rows in view take
    // their heights once the change is through.
    void followRowHeights() {
        QAbstractItemModel *model = view_->model();
        if (model == heightsOf_)
            return;
        if (heightsOf_)
            disconnect(heightsOf_, nullptr, this, nullptr);
        heightsOf_ = model;
        const auto again = [this] {
            measuredPages_.clear();
            QMetaObject::invokeMethod(
                this, [this] { measureRowsInView(); }, Qt::QueuedConnection);
        };
        connect(model, &QAbstractItemModel::modelReset, this, again);
        connect(model, &QAbstractItemModel::layoutChanged, this, again);
        connect(model, &QAbstractItemModel::rowsInserted, this, again);
        connect(model, &QAbstractItemModel::rowsRemoved, this, again);
    }

    void followCurrent() {
        QItemSelectionModel *selection = view_->selectionModel();
        if (selection == followed_)
            return;
        if (followed_)
            disconnect(followed_, nullptr, this, nullptr);
        followed_ = selection;
        if (selection)
            connect(selection, &QItemSelectionModel::currentChanged, this,
                    [this](const QModelIndex &current) { currentMoved(current); });
    }

    // Paints column's text over as many lines as its width needs; -1 paints every column on one line.
    void wrapColumn(int column) {
        if (column == wrapped_)
            return;
        if (wrapped_ >= 0 && view_->itemDelegateForColumn(wrapped_) == wrapping_)
            view_->setItemDelegateForColumn(wrapped_, nullptr);
        wrapped_ = column;
        if (column < 0)
            return;
        if (!wrapping_)
            wrapping_ = new WrappingText(view_);
        view_->setItemDelegateForColumn(column, wrapping_);
    }

    // Every column but the name keeps the width its widest text needs; the name takes what they leave of
    // the viewport (the width inside the frame, less a vertical scroll bar when one shows). Where that is
    // less than the name's text needs, a list keeps the name whole at its width and scrolls sideways; a
    // grid of lines wraps the name instead, so that its last column, the line's amount, stays in view, and
    // so does a listing where the wrapped name leaves room for all its columns. Only where the others leave
    // the wrapped name less than its least width does a grid of lines scroll sideways.
    void place() {
        QHeaderView *header = view_->horizontalHeader();
        const int column = stretchColumn_;
        const int others = othersWidth(view_, column);
        const int room = view_->viewport()->width();
        switch (longText_) {
        case LongText::Wraps:
            header->setSectionResizeMode(column, QHeaderView::Interactive);
            header->resizeSection(column, qMax(measured_.least, room - others));
            fitRowHeights(view_, column);
            return;
        case LongText::WrapsWhereAllFit: // placed by placeListing
        case LongText::KeepsItsWidth:
            break;
        }
        if (view_->isVisible() && others + measured_.need > room) {
            header->setSectionResizeMode(column, QHeaderView::Interactive);
            header->resizeSection(column, measured_.need);
        } else {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        }
    }

    // What each column of a listing needs to show its title and its widest value on one line, and the
    // least it may take at each step of giving way. An amount, a quantity, a date or a code (one word of
    // plain signs: a product code, a lot or serial number, a bill number) never wraps: it keeps its widest
    // value, as wide as the listing's widest (a listing read by pages adds the widest values its pass kept
    // of every line), its title going over up to three lines. A list of values (telephone numbers,
    // e-mails) wraps only between its values, down to its widest value. A text (a name, an address, a
    // remark) wraps, a long one first, down to a line of a word or two, never narrower than its widest word
    // of Latin letters, which is never broken. Each column is measured once, on the rows FitListColumns
    // measures.
    void measureListing() {
        const QAbstractItemModel *model = view_->model();
        const QHeaderView *header = view_->horizontalHeader();
        const QFontMetrics metrics = view_->fontMetrics();
        const int averageCharacter = metrics.averageCharWidth();
        const int lineOfWords = CellWidthForText(view_, 20 * averageCharacter);
        // As narrow as a grid of lines lets its name wrap: a line of a word or two.
        const int shortestLine = CellWidthForText(view_, 10 * averageCharacter);
        // Where nothing else gives room: a line of a short word, still read at a glance.
        const int narrowestLine = CellWidthForText(view_, 8 * averageCharacter);
        // The last step before the listing scrolls sideways: a few letters a line.
        const int floorLine = CellWidthForText(view_, 6 * averageCharacter);
        columns_.clear();
        for (int c = 0; c < model->columnCount(); ++c) {
            ListingColumn column;
            const bool number = model->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight;
            QSet<QString> texts;
            const int value = CellWidthForText(view_, widestText(view_, c, measuredRows_, number ? nullptr : &texts));
            const int title = titleWidth(header, c);
            column.need = qMax(title, value);
            const QString text = model->headerData(c, Qt::Horizontal).toString();
            const int wrappedTitle = WrappedTitleWidth(header, text, title, 3);
            // A listing read by pages says which of its columns are texts that may wrap (the names it kept no
            // widest values of); of a listing held whole, its rows say.
            const QVariant mayWrap = model->headerData(c, Qt::Horizontal, MayWrapRole);
            const bool fixed = number || (mayWrap.isValid() ? !mayWrap.toBool() : allCodes(texts));
            if (fixed) {
                column.least = column.wrapped = column.narrowest = column.floor = column.scrolled =
                    qMin(column.need, qMax(wrappedTitle, value));
                columns_.append(column);
                continue;
            }
            column.values = allValueLists(texts);
            // What no line of the column may be narrower than: a value of a list, or a word of Latin letters.
            // A word longer than a line of words (a code written into a name) may break after all.
            int whole = CellWidthForText(view_, widestUnbroken(metrics, texts, column.values));
            if (!column.values)
                whole = qMin(whole, lineOfWords);
            column.longText = value > lineOfWords;
            column.wrapped = qMin(column.need, std::max({wrappedTitle, whole, column.values ? 0 : shortestLine}));
            column.least = column.longText ? column.wrapped : column.need;
            column.narrowest = qMin(column.need, std::max({wrappedTitle, whole, column.values ? 0 : narrowestLine}));
            column.floor = qMin(column.narrowest, std::max({wrappedTitle, whole, column.values ? 0 : floorLine}));
            column.scrolled = qMin(column.need, std::max({wrappedTitle, whole, column.values ? 0 : lineOfWords}));
            column.wraps = true;
            columns_.append(column);
        }
    }

    // A listing's columns in its viewport: each as its text needs where they all fit, the name taking what
    // is left; else the window first widens as far as the screen allows (when the listing is filled, not
    // when the user sizes it), then the columns give way, each down to its least: long texts wrap and the
    // titles of amounts go over more lines, then the shorter texts wrap too, then every text goes down to a
    // line of a short word. The room goes first to the columns whose texts need the most lines: each column
    // keeps the same share of what its text needs on one line, so that none wraps over more lines than the
    // others must. Where even the narrowest is wider than the room, the listing scrolls sideways to its last
    // columns, each text keeping a line of words. Amounts, quantities, dates and codes never wrap.
    void placeListing(bool mayWiden) {
        QHeaderView *header = view_->horizontalHeader();
        header->setStretchLastSection(false);
        const int count = int(columns_.size());
        auto sumOf = [&](auto widthOf) {
            int total = 0;
            for (int c = 0; c < count; ++c)
                total += view_->isColumnHidden(c) ? 0 : widthOf(c);
            return total;
        };
        const int need = sumOf([&](int c) { return columns_.at(c).need; });
        int room = view_->viewport()->width();
        if (mayWiden && need > room && view_->isVisible()) {
            // The vertical scroll bar the rows bring takes its width from the viewport as well.
            const int bar = view_->verticalScrollBar()->isVisible()
                                ? 0
                                : view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
            QWidget *window = view_->window();
            WidenOnScreen(window, window->width() + need + bar - room);
            // The window may have laid out its wider grid at once (and placed its columns in it already).
            room = view_->viewport()->width();
        }
        if (mayWiden && view_->isVisible() && need > room) {
            // A listing whose names wrap is read a screen of rows at a time: its window grows as tall as the
            // screen allows, so that its taller rows leave as many in view as they can.
            QWidget *window = view_->window();
            HeightenOnScreen(window, RoomOnScreen(window).height());
        }
        QList<int> lowest(count);
        // Where even the last step is wider than the room, the listing scrolls sideways whatever its texts
        // give: they keep a line of words each, so that its rows stay a line or two tall.
        for (const auto step : {&ListingColumn::least, &ListingColumn::wrapped, &ListingColumn::narrowest,
                                &ListingColumn::floor, &ListingColumn::scrolled}) {
            for (int c = 0; c < count; ++c)
                lowest[c] = columns_.at(c).*step;
            if (sumOf([&](int c) { return lowest.at(c); }) <= room)
                break;
        }
        QList<int> widths(count, 0);
        if (need <= room) {
            for (int c = 0; c < count; ++c)
                widths[c] = columns_.at(c).need;
            if (stretchColumn_ >= 0 && stretchColumn_ < count)
                widths[stretchColumn_] += room - need;
        } else {
            // The largest share of its need (in 1/4096ths) each column can keep, none below its least.
            auto at = [&](int share, int c) {
                return qBound(lowest.at(c), int((qint64(columns_.at(c).need) * share) / 4096), columns_.at(c).need);
            };
            int low = 0, high = 4096;
            while (low < high) {
                const int mid = (low + high + 1) / 2;
                if (sumOf([&](int c) { return at(mid, c); }) <= room)
                    low = mid;
                else
                    high = mid - 1;
            }
            int spare = room - sumOf([&](int c) { return at(low, c); });
            for (int c = 0; c < count; ++c) {
                widths[c] = at(low, c);
                // What whole pixels leave over goes to the columns that gave way, a pixel each.
                if (spare > 0 && !view_->isColumnHidden(c) && widths[c] < columns_.at(c).need) {
                    ++widths[c];
                    --spare;
                }
            }
        }
        wrappedColumns_.clear();
        // A listing read by pages was measured on its first page: a text further down may be longer than any
        // there, so each of its texts that may wrap is painted, and its rows measured, as wrapping.
        const bool rowsUnmeasured = measuredRows_ > 0;
        for (int c = 0; c < count; ++c) {
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            header->resizeSection(c, widths.at(c));
            const ListingColumn &column = columns_.at(c);
            WrappingText *wraps = nullptr;
            if (column.values && (rowsUnmeasured || widths.at(c) < column.need)) {
                if (!breaking_)
                    breaking_ = new WrappingText(view_, LineBreaks::BetweenValues, kListingLines);
                wraps = breaking_;
            } else if (!column.values && column.wraps &&
                       (rowsUnmeasured || column.longText || c == stretchColumn_ || widths.at(c) < column.need)) {
                if (!wrapping_)
                    wrapping_ = new WrappingText(view_, LineBreaks::BetweenWords, kListingLines);
                wraps = wrapping_;
            }
            QAbstractItemDelegate *painted = view_->itemDelegateForColumn(c);
            if (wraps)
                view_->setItemDelegateForColumn(c, wraps);
            else if (painted && (painted == wrapping_ || painted == breaking_))
                view_->setItemDelegateForColumn(c, nullptr);
            if (wraps && !view_->isColumnHidden(c) && (rowsUnmeasured || widths.at(c) < column.need))
                wrappedColumns_.append({c, wraps});
        }
        // Every row of one line, then each page of rows in view as tall as its own texts need.
        measuredPages_.clear();
        setRowHeight(oneLine_, std::exchange(rowsOwnHeights_, false));
        measureRowsInView();
        // The header as tall as its titles' lines at their new widths, and the rows laid out under it.
        header->updateGeometry();
        view_->doItemsLayout();
    }

    // The rows a listing measures at once: a page of a listing read by pages, as its model reads it.
    int rowsMeasuredAtOnce() const { return measuredRows_ > 0 ? measuredRows_ : 200; }

    // Each row of the pages in view, not measured yet, as tall as its own wrapped texts need (at most a few
    // lines each): a short row beside a tall one stays short. A page is measured once, when it comes into
    // view, as its rows are read; a listing of a million lines is never measured whole. True when a row
    // changed its height.
    bool measureRowsInView() {
        const QAbstractItemModel *model = view_->model();
        if (longText_ != LongText::WrapsWhereAllFit || !model || wrappedColumns_.isEmpty())
            return false;
        const int rows = model->rowCount();
        if (rows <= 0)
            return false;
        const int page = rowsMeasuredAtOnce();
        const int first = qMax(0, view_->rowAt(0));
        // Rows not measured yet stand one line tall: as many as fit the viewport so.
        int last = view_->rowAt(view_->viewport()->height() - 1);
        if (last < 0)
            last = qMin(rows - 1, first + view_->viewport()->height() / qMax(1, oneLine_));
        bool changed = false;
        for (int p = first / page; p <= last / page; ++p)
            changed = measurePage(p) || changed;
        return changed;
    }

    bool measurePage(int p) {
        if (measuredPages_.contains(p))
            return false;
        measuredPages_.insert(p);
        const QAbstractItemModel *model = view_->model();
        const int page = rowsMeasuredAtOnce();
        const int to = qMin(model->rowCount(), (p + 1) * page);
        bool changed = false;
        for (int r = p * page; r < to; ++r) {
            int height = oneLine_;
            for (const Wrapped &w : std::as_const(wrappedColumns_))
                height = qMax(height, w.wraps->rowHeight(view_, model->index(r, w.column)));
            if (view_->rowHeight(r) != height) {
                view_->setRowHeight(r, height);
                changed = true;
                heightsChanged_ = true;
                rowsOwnHeights_ = true;
            }
        }
        return changed;
    }

    // The row the clerk moves to is measured with its page, then brought whole into view at its height.
    void currentMoved(const QModelIndex &current) {
        if (!current.isValid() || longText_ != LongText::WrapsWhereAllFit || wrappedColumns_.isEmpty())
            return;
        // The view scrolled to the row at the heights before, which brought new rows into view: the row is
        // brought into view again at the heights its page and theirs now have.
        measurePage(current.row() / rowsMeasuredAtOnce());
        measureRowsInView();
        // The view scrolled to the row before (a page that came into view took its heights as it did).
        if (std::exchange(heightsChanged_, false)) {
            // The scroll range the new heights give, before the scroll to the row.
            view_->doItemsLayout();
            view_->scrollTo(current);
            measureRowsInView();
        }
    }

    // A listing's columns placed in the viewport's width. The placing grows the header and the rows, which
    // resizes the viewport: where that changes its width (a window widened, a scroll bar the taller rows
    // bring), the columns are placed again once all are placed for the width before, never halfway.
    void settleListing(bool mayWiden) {
        const QScopedValueRollback<bool> placing(placing_, true);
        placedWidth_ = view_->viewport()->width();
        placeListing(mayWiden);
        for (int again = 0; again < 2 && placedWidth_ != view_->viewport()->width(); ++again) {
            placedWidth_ = view_->viewport()->width();
            placeListing(false);
        }
        placedWidth_ = view_->viewport()->width();
    }

    // Every row of a listing height tall, set once for all its rows, and never lower than a row of one line;
    // again where rows were given heights of their own (again).
    void setRowHeight(int height, bool again = false) {
        QHeaderView *rows = view_->verticalHeader();
        const int wanted = qMax(oneLine_, height);
        if (rows->defaultSectionSize() == wanted && !again)
            return;
        // The header tells the grid of every row it resizes, one by one: a million-line listing would spend
        // longer on that than on being opened. The rows are resized quietly and the grid lays them out once.
        if (!SetEveryRowHeight(rows, wanted)) {
            const QSignalBlocker quiet(rows);
            rows->setDefaultSectionSize(wanted);
        }
        view_->doItemsLayout();
        rows->viewport()->update();
    }

    // The widths the texts need do not change with the viewport: only the name column is placed again, at
    // once, so that the grid is never painted with its last column out of sight.
    void viewportResized() {
        if (pending_ || placing_ || !view_->model())
            return;
        if (view_->viewport()->width() == placedWidth_) {
            // A taller viewport brings rows into view that take their heights now.
            if (view_->model() == fitted_)
                measureRowsInView();
            return;
        }
        if (view_->model() != fitted_) {
            if (followsRows_)
                schedule();
            return;
        }
        if (longText_ == LongText::WrapsWhereAllFit) {
            settleListing(false);
            return;
        }
        placedWidth_ = view_->viewport()->width();
        if (!givesWay(view_, stretchColumn_))
            return;
        place();
    }

    void schedule() {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this, [this] { fit(); }, Qt::QueuedConnection);
    }

    QTableView *view_;
    // The height of a row of one line, as the grid was given it.
    const int oneLine_;
    QPointer<QAbstractItemModel> watched_;
    QPointer<QAbstractItemModel> fitted_;
    int stretchColumn_ = -1;
    int measuredRows_ = -1;
    bool followsRows_ = false;
    LongText longText_ = LongText::KeepsItsWidth;
    WrappingText *wrapping_ = nullptr;
    // Paints a listing's lists of values that go over more lines.
    WrappingText *breaking_ = nullptr;
    int wrapped_ = -1;
    GivingWay measured_;
    // A listing's columns as last measured.
    struct ListingColumn {
        // The width of its title and widest value on one line.
        int need = 0;
        // The least it takes at each step of giving way: where only long texts wrap, where every text
        // wraps, and where every text goes down to a line of a short word.
        int least = 0;
        int wrapped = 0;
        int narrowest = 0;
        // The last: every text a few letters a line, before the listing scrolls sideways.
        int floor = 0;
        // Where the listing scrolls sideways: a line of words.
        int scrolled = 0;
        // A text or a list of values, which may wrap; a long text, which wraps first.
        bool wraps = false;
        bool longText = false;
        bool values = false;
    };
    QList<ListingColumn> columns_;
    // The columns of a listing whose texts wrap, by which its rows are measured, and the pages measured.
    struct Wrapped {
        int column = -1;
        const WrappingText *wraps = nullptr;
    };
    QList<Wrapped> wrappedColumns_;
    QSet<int> measuredPages_;
    QPointer<QItemSelectionModel> followed_;
    QPointer<QAbstractItemModel> heightsOf_;
    // Rows took new heights since the current row was last brought into view.
    bool heightsChanged_ = false;
    // Some rows have heights of their own, to be set back to one line before the rows are measured again.
    bool rowsOwnHeights_ = false;
    int placedWidth_ = -1;
    bool pending_ = false;
    bool placing_ = false;
};

// One fitter a grid, whichever window code fits it first.
ColumnFitter *fitterOf(QTableView *view) {
    auto *fitter = static_cast<ColumnFitter *>(
        view->findChild<QObject *>(QStringLiteral("columnFitter"), Qt::FindDirectChildrenOnly));
    return fitter ? fitter : new ColumnFitter(view);
}

} // namespace

// A fit holds from then on: a grid fitted once, at its filling, would keep widths worked out for a
// viewport without the vertical scroll bar its rows bring, or for the window's size before a resize.
void FitListColumns(QTableView *view, int stretchColumn, int measuredRows) {
    ColumnFitter *fitter = fitterOf(view);
    fitter->set(stretchColumn, measuredRows);
    fitter->fit();
}

void FitListColumns(QTableView *view, int stretchColumn, int measuredRows, LongText longText) {
    ColumnFitter *fitter = fitterOf(view);
    fitter->set(stretchColumn, measuredRows);
    fitter->setLongText(longText);
    fitter->fit();
}

void KeepColumnsFitted(QTableView *view, int stretchColumn, int measuredRows, LongText longText) {
    ColumnFitter *fitter = fitterOf(view);
    fitter->set(stretchColumn, measuredRows);
    fitter->followRows(longText);
    fitter->fit();
}
