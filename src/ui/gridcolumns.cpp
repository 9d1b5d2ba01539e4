#include "ui/gridcolumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QtMath>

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
    auto measure = [&](const QString &text) {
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

// Lays text out in lines of width pixels, broken between words where it can be and inside a word where
// a word alone is wider (a Thai or Lao name has no spaces between its words); gives the lines' height.
int layOutLines(QTextLayout &layout, qreal width, Qt::Alignment alignment) {
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

// Paints a cell's text over as many lines as the column's width needs, so that a long name shows whole in
// a narrow column; its row is made as tall as the lines (see fitRowHeights).
class WrappingText : public QStyledItemDelegate {
public:
    explicit WrappingText(QObject *parent) : QStyledItemDelegate(parent) {
        setObjectName(QStringLiteral("wrappingText"));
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
        const int height = layOutLines(layout, room.width(), cell.displayAlignment);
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
        return layOutLines(layout, textRoom(cell, style, widget).width(), cell.displayAlignment) + qMax(0, margins);
    }

    // The part of a cell the text is drawn in: the style's text rectangle less the margins it draws inside.
    static QRect textRoom(const QStyleOptionViewItem &cell, const QStyle *style, const QWidget *widget) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        return style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).adjusted(margin, 0, -margin, 0);
    }
};

// What the name column needs to show its widest text on one line, and the least a name that wraps keeps
// when the other columns leave it less: its title, and some characters a line. The texts measured are
// kept to size a listing's rows by: the widest is not always the tallest when wrapped (a Thai line stands
// taller than a Latin one).
struct GivingWay {
    int need = 0;
    int least = 0;
    QSet<QString> texts;
};

GivingWay measureGivingWay(const QTableView *view, int column, int measuredRows, LongText longText) {
    const QHeaderView *header = view->horizontalHeader();
    GivingWay way;
    way.need =
        qMax(titleWidth(header, column), CellWidthForText(view, widestText(view, column, measuredRows, &way.texts)));
    // A line grid's few rows may grow tall; a listing's name is read down a page of rows, so it keeps a
    // line of a few words and goes over three or so lines at most.
    const int leastCharacters = longText == LongText::WrapsWhereAllFit ? 20 : 10;
    const int least = qMax(titleWidth(header, column),
                           CellWidthForText(view, leastCharacters * view->fontMetrics().averageCharWidth()));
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
        wrapColumn(longText_ == LongText::Wraps ? stretchColumn_ : -1);
        fitOtherColumns(view_, stretchColumn_, measuredRows_);
        if (givesWay(view_, stretchColumn_)) {
            measured_ = measureGivingWay(view_, stretchColumn_, measuredRows_, longText_);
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
        case LongText::WrapsWhereAllFit:
            if (others + measured_.least <= room) {
                wrapColumn(column);
                header->setSectionResizeMode(column, QHeaderView::Interactive);
                header->resizeSection(column, room - others);
                setRowHeight(room - others < measured_.need ? tallestWrapped(column) : oneLine_);
                return;
            }
            wrapColumn(-1);
            setRowHeight(oneLine_);
            break;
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

    // The height the tallest of the names measured needs at the column's present width: a few hundred
    // layouts at most, whatever the listing's length.
    int tallestWrapped(int column) const {
        const QModelIndex first = view_->model()->index(0, column);
        int tallest = oneLine_;
        if (!first.isValid())
            return tallest;
        for (const QString &text : measured_.texts)
            tallest = qMax(tallest, wrapping_->rowHeight(view_, first, &text));
        return tallest;
    }

    // Every row of a listing as tall as the tallest name measured needs, set once for all its rows, and
    // never lower than a row of one line.
    void setRowHeight(int height) {
        QHeaderView *rows = view_->verticalHeader();
        const int wanted = qMax(oneLine_, height);
        if (rows->defaultSectionSize() != wanted)
            rows->setDefaultSectionSize(wanted);
    }

    // The widths the texts need do not change with the viewport: only the name column is placed again, at
    // once, so that the grid is never painted with its last column out of sight.
    void viewportResized() {
        if (pending_ || !view_->model() || view_->viewport()->width() == placedWidth_)
            return;
        if (view_->model() != fitted_) {
            if (followsRows_)
                schedule();
            return;
        }
        if (!givesWay(view_, stretchColumn_))
            return;
        placedWidth_ = view_->viewport()->width();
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
    int wrapped_ = -1;
    GivingWay measured_;
    int placedWidth_ = -1;
    bool pending_ = false;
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
