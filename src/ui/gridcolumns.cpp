#include "ui/gridcolumns.h"

#include "ui/gridheaders.h"

#include "ui/windowsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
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

// The width a column's title needs. A hidden column's header gives no size hint, yet a column shown
// later (as the detailed sale window shows its discount) must hold its title whole: it is measured as
// the header paints it.
int titleWidth(const QHeaderView *header, int column) {
    if (!header->isSectionHidden(column))
        return header->sectionSizeHint(column);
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
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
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

// Paints a cell's text over as many lines as the column's width needs, so that a long name shows whole in
// a narrow column; its row is made as tall as the lines (see fitRowHeights). A code has no words to break
// between: its lines are broken anywhere, each of whole characters.
class WrappingText : public QStyledItemDelegate {
public:
    enum Breaks { BetweenWords, Anywhere };

    explicit WrappingText(QObject *parent, Breaks breaks = BetweenWords)
        : QStyledItemDelegate(parent),
          wrap_(breaks == Anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere) {
        setObjectName(breaks == Anywhere ? QStringLiteral("wrappingCode") : QStringLiteral("wrappingText"));
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget *widget = cell.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // The lines stand in the middle of the whole cell, which is as tall as they need.
        QRect room = textRoom(cell, style, widget);
        room.setTop(cell.rect.top());
        room.setBottom(cell.rect.bottom());
        QTextLayout layout(cell.text, cell.font);
        const int height = LayOutLines(layout, room.width(), cell.displayAlignment, wrap_);
        // The style paints the cell (its background, the selection, the focus) without the text.
        cell.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                                                 : QPalette::Inactive;
        painter->save();
        painter->setPen(cell.palette.color(group, (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                        : QPalette::Text));
        painter->setClipRect(cell.rect);
        const int top = room.top() + qMax(0, (room.height() - height) / 2);
        layout.draw(painter, QPointF(room.left(), top));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        if (option.rect.width() > 0)
            hint.setHeight(qMax(hint.height(), heightAt(option, index)));
        return hint;
    }

    // The height a cell of the column's present width needs to show its text whole, or the given text
    // in its place.
    int rowHeight(const QTableView *view, const QModelIndex &index, const QString *text = nullptr) const {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.widget = view;
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        option.features |= QStyleOptionViewItem::WrapText;
        const int gridLine = view->showGrid() ? 1 : 0;
        option.rect = QRect(0, 0, view->columnWidth(index.column()) - gridLine, 1);
        return heightAt(option, index, text) + gridLine;
    }

private:
    int heightAt(const QStyleOptionViewItem &option, const QModelIndex &index, const QString *text = nullptr) const {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (text)
            cell.text = *text;
        const QWidget *widget = cell.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        QTextLayout layout(cell.text, cell.font);
        // Above and below the lines, what a cell of one line leaves around its text.
        QStyleOptionViewItem oneLine = cell;
        oneLine.features &= ~QStyleOptionViewItem::WrapText;
        const int margins = QStyledItemDelegate::sizeHint(oneLine, index).height() - cell.fontMetrics.height();
        return LayOutLines(layout, textRoom(cell, style, widget).width(), cell.displayAlignment, wrap_) +
               qMax(0, margins);
    }

    const QTextOption::WrapMode wrap_;

    // The part of a cell the text is drawn in: the style's text rectangle less the margins it draws inside.
    static QRect textRoom(const QStyleOptionViewItem &cell, const QStyle *style, const QWidget *widget) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        return style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).adjusted(margin, 0, -margin, 0);
    }
};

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
    // least it may take: a long text (a name, an address, a remark: a text column wider than a line of a
    // few words) down to a line of a word or two, its text going on over further lines, as a grid of lines
    // wraps its name; any other column (an amount, a code, a date) down to its widest value, its title over
    // up to three lines. A code (a product code, a lot or serial number, a bill number: one word of plain
    // signs) is not a long text however long it is: it is read whole, and goes over two lines only where a
    // listing fits no other way. Each column is measured once, on the rows FitListColumns measures; the
    // texts of long columns are kept to size the rows by, and of a code the one widest in halves.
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
        columns_.clear();
        for (int c = 0; c < model->columnCount(); ++c) {
            ListingColumn column;
            const bool number = model->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight;
            const int value =
                CellWidthForText(view_, widestText(view_, c, measuredRows_, number ? nullptr : &column.texts));
            const int title = titleWidth(header, c);
            column.need = qMax(title, value);
            const QString text = model->headerData(c, Qt::Horizontal).toString();
            const int wrappedTitle = WrappedTitleWidth(header, text, title, 3);
            column.code = !number && allCodes(column.texts);
            column.text = !number && !column.code;
            column.longText = column.text && value > lineOfWords;
            column.least = qMin(column.need, qMax(wrappedTitle, column.longText ? shortestLine : value));
            column.wrapped = column.text ? qMin(column.need, qMax(wrappedTitle, shortestLine)) : column.least;
            column.broken = column.wrapped;
            column.narrowest = column.text ? qMin(column.need, qMax(wrappedTitle, narrowestLine)) : column.least;
            if (column.code) {
                // Over two lines, broken anywhere: as wide as the wider half of the code widest in halves,
                // whose first line takes at least its first half and leaves no more than its second; every
                // code of the column fits in two lines so. A column of codes of a few signs (a branch, a time
                // of day) stays whole: its halves would save next to nothing and read as two codes.
                constexpr qsizetype fewSigns = 8;
                qsizetype longest = 0;
                int widestHalf = 0;
                QString widest;
                for (const QString &code : std::as_const(column.texts)) {
                    longest = qMax(longest, code.size());
                    const qsizetype first = (code.size() + 1) / 2;
                    const int half =
                        qMax(metrics.horizontalAdvance(code.left(first)), metrics.horizontalAdvance(code.mid(first)));
                    if (half > widestHalf) {
                        widestHalf = half;
                        widest = code;
                    }
                }
                if (longest > fewSigns)
                    column.broken = qMin(column.least, qMax(wrappedTitle, CellWidthForText(view_, widestHalf)));
                column.texts = {widest};
            } else if (column.wrapped == column.need) {
                column.texts.clear();
            }
            columns_.append(column);
        }
    }

    // A listing's columns in its viewport: each as its text needs where they all fit, the name taking what
    // is left; else the widest give way alike, each down to its least, long texts wrapping and titles going
    // over more lines, the window first widening as far as the screen allows (when the listing is filled,
    // not when the user sizes it). Where their least is still wider than the room, codes go over two lines,
    // the widest first and only as many as the room needs, the long texts taking what they leave. Where even
    // every code in two lines is wider than the room, every column keeps what its text needs on one line
    // and the listing scrolls sideways.
    void placeListing(bool mayWiden) {
        QHeaderView *header = view_->horizontalHeader();
        header->setStretchLastSection(false);
        const int count = int(columns_.size());
        int need = 0, least = 0;
        for (int c = 0; c < count; ++c)
            if (!view_->isColumnHidden(c)) {
                need += columns_.at(c).need;
                least += columns_.at(c).least;
            }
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
        // Where the least is still wider than the room, every text wraps; where that is not enough either,
        // codes go over two lines, the widest first, as many as the room needs.
        QList<int> lowest(count), widest(count);
        for (int c = 0; c < count; ++c) {
            lowest[c] = columns_.at(c).least;
            widest[c] = columns_.at(c).need;
        }
        auto sumOf = [&](const QList<int> &each) {
            int total = 0;
            for (int c = 0; c < count; ++c)
                total += view_->isColumnHidden(c) ? 0 : each.at(c);
            return total;
        };
        if (least > room) {
            for (int c = 0; c < count; ++c)
                lowest[c] = columns_.at(c).wrapped;
            least = sumOf(lowest);
        }
        QList<bool> broken(count, false);
        if (least > room) {
            QList<int> codes;
            for (int c = 0; c < count; ++c)
                if (!view_->isColumnHidden(c) && columns_.at(c).broken < lowest.at(c))
                    codes << c;
            std::stable_sort(codes.begin(), codes.end(), [&](int a, int b) { return lowest.at(a) > lowest.at(b); });
            for (const int c : std::as_const(codes)) {
                if (least <= room)
                    break;
                broken[c] = true;
                least -= lowest.at(c) - columns_.at(c).broken;
                lowest[c] = widest[c] = columns_.at(c).broken;
            }
        }
        if (least > room) {
            for (int c = 0; c < count; ++c)
                if (columns_.at(c).text)
                    lowest[c] = columns_.at(c).narrowest;
            least = sumOf(lowest);
        }
        QList<int> widths(count, 0);
        const bool fits = least <= room;
        if (!fits || need <= room) {
            broken.fill(false);
            for (int c = 0; c < count; ++c)
                widths[c] = columns_.at(c).need;
            if (fits && stretchColumn_ >= 0 && stretchColumn_ < count)
                widths[stretchColumn_] += room - need;
        } else {
            // The highest level at which the columns, each between its least and its need, fit the room.
            auto at = [&](int level, int c) { return qBound(lowest.at(c), level, widest.at(c)); };
            auto sum = [&](int level) {
                int total = 0;
                for (int c = 0; c < count; ++c)
                    total += view_->isColumnHidden(c) ? 0 : at(level, c);
                return total;
            };
            int low = 0, high = room;
            while (low < high) {
                const int mid = (low + high + 1) / 2;
                if (sum(mid) <= room)
                    low = mid;
                else
                    high = mid - 1;
            }
            int spare = room - sum(low);
            for (int c = 0; c < count; ++c) {
                widths[c] = at(low, c);
                // What whole pixels leave over goes to the columns that gave way, a pixel each.
                if (spare > 0 && !view_->isColumnHidden(c) && widths[c] < widest.at(c)) {
                    ++widths[c];
                    --spare;
                }
            }
        }
        int tallest = oneLine_;
        for (int c = 0; c < count; ++c) {
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            header->resizeSection(c, widths.at(c));
            const ListingColumn &column = columns_.at(c);
            WrappingText *wraps = nullptr;
            if (broken.at(c)) {
                if (!breaking_)
                    breaking_ = new WrappingText(view_, WrappingText::Anywhere);
                wraps = breaking_;
            } else if (fits && column.text && (column.longText || c == stretchColumn_ || widths.at(c) < column.need)) {
                if (!wrapping_)
                    wrapping_ = new WrappingText(view_);
                wraps = wrapping_;
            }
            QAbstractItemDelegate *painted = view_->itemDelegateForColumn(c);
            if (wraps)
                view_->setItemDelegateForColumn(c, wraps);
            else if (painted && (painted == wrapping_ || painted == breaking_))
                view_->setItemDelegateForColumn(c, nullptr);
            if (wraps && !view_->isColumnHidden(c) && widths.at(c) < column.need)
                tallest = qMax(tallest, tallestWrapped(c, wraps, column.texts));
        }
        setRowHeight(tallest);
        // The header as tall as its titles' lines at their new widths.
        header->updateGeometry();
    }

    // The height the tallest of the names measured needs at the column's present width: a few hundred
    // layouts at most, whatever the listing's length.
    int tallestWrapped(int column, const WrappingText *wrapping, const QSet<QString> &texts) const {
        const QModelIndex first = view_->model()->index(0, column);
        int tallest = oneLine_;
        if (!first.isValid())
            return tallest;
        for (const QString &text : texts)
            tallest = qMax(tallest, wrapping->rowHeight(view_, first, &text));
        return tallest;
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

    // Every row of a listing as tall as the tallest name measured needs, set once for all its rows, and
    // never lower than a row of one line.
    void setRowHeight(int height) {
        QHeaderView *rows = view_->verticalHeader();
        const int wanted = qMax(oneLine_, height);
        if (rows->defaultSectionSize() == wanted)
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
        if (pending_ || placing_ || !view_->model() || view_->viewport()->width() == placedWidth_)
            return;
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
    // Paints a listing's codes that go over two lines.
    WrappingText *breaking_ = nullptr;
    int wrapped_ = -1;
    GivingWay measured_;
    // A listing's columns as last measured.
    struct ListingColumn {
        int need = 0;
        int least = 0;
        // The least of a text that is no long text where every text wraps (its least where it is no text),
        // and of a code over two lines (its least where it is no code).
        int wrapped = 0;
        int broken = 0;
        // The least of a text where even every code over two lines leaves too little room.
        int narrowest = 0;
        bool text = false;
        bool longText = false;
        bool code = false;
        QSet<QString> texts;
    };
    QList<ListingColumn> columns_;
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
