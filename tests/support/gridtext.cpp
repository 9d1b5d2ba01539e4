/*
 * Finds the text, titles and columns that a table view would show cut, by repeating the style's
 * measurements instead of reading pixels. The checks return descriptions for a test to print, and
 * an empty result means nothing was found. ElidedCells() asks WrappingColumns() which columns to
 * measure as wrapped lines and which as one elided line; LastColumnOutOfReach() starts from what
 * ColumnsPastViewport() reports. Sizes are taken as they stand, so the grid must have its final
 * size and column widths before the calls.
 */
#include "gridtext.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QtMath>
#include <limits>

namespace {

// The option a styled delegate paints a cell with, as the view hands it over.
class PaintedOption : public QStyledItemDelegate {
public:
    // initStyleOption() is protected, which is why a delegate subclass is needed to reach it. It
    // runs last because it fills in the cell's text and lets a font from the model replace the
    // grid's own.
    QStyleOptionViewItem of(const QTableView *grid, const QModelIndex &index) const {
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.widget = grid;
        option.font = grid->font();
        option.fontMetrics = grid->fontMetrics();
        option.rect = grid->visualRect(index);
        initStyleOption(&option, index);
        return option;
    }
};

// The height of a text laid out in lines of width pixels, broken between words, or inside a word wider
// than a line, as a grid's wrapping column paints it; of a list of values (", " between them) every line
// must end after one of its ", ". A line wider than width, or a value broken, counts as no room at all. A
// column that shows at most maxLines lines (above 0) needs the height of those lines only.
int wrappedHeight(const QStyleOptionViewItem &option, int width, bool values, int maxLines) {
    QTextLayout layout(option.text, option.font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    layout.beginLayout();
    qreal height = 0;
    bool tooWide = false;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width is what breaks the line, so the line's length, natural width and
        // height are read only after it.
        line.setLineWidth(width);
        // Breaks may fall inside a word, so this catches cases such as a width smaller than a
        // single character.
        tooWide = tooWide || line.naturalTextWidth() > width;
        const int end = line.textStart() + line.textLength();
        // For "10, 20, 30" a line ending after "10, " passes, while one ending after "10, 2"
        // splits a value. The last line ends with the text and is exempt.
        if (values && end < option.text.size() && !option.text.left(end).endsWith(QLatin1String(", ")))
            tooWide = true;
        // With maxLines 2, five lines of 15 px count as 30 px. The lines beyond still go through
        // the width and value checks above.
        if (maxLines <= 0 || lines < maxLines)
            height += line.height();
        ++lines;
    }
    layout.endLayout();
    // The largest int exceeds any row height, so the caller's one comparison also catches text
    // that does not fit in width. Fractions are rounded up: 30.2 needs 31 px.
    return tooWide ? std::numeric_limits<int>::max() : qCeil(height);
}

} // namespace

QStringList ElidedCells(const QTableView *grid, int rows, int first) {
    QStringList cut;
    const QAbstractItemModel *model = grid->model();
    if (!model)
        return cut;
    const PaintedOption painted;
    QStyle *style = grid->style();
    // The common Qt style insets item text by this much on the left and on the right. With a focus
    // margin of 2 it is 3, so a text rectangle of 100 px leaves room for 94.
    const int drawMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QList<int> wrapping = WrappingColumns(grid);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        // The range is clipped to the model: first 8 and rows 5 in a model of 10 rows looks at
        // rows 8 and 9.
        for (int r = first; r < qMin(first + rows, model->rowCount()); ++r) {
            const QModelIndex index = model->index(r, c);
            const QStyleOptionViewItem option = painted.of(grid, index);
            // The part of the cell left for text once the style has placed an icon or check box.
            const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, grid);
            const int room = text.width() - 2 * drawMargin;
            if (wrapping.contains(c)) {
                // Painted over as many lines as the width needs: whole when the cell holds them all.
                const QAbstractItemDelegate *wraps = grid->itemDelegateForColumn(c);
                // No null check is needed on wraps, since WrappingColumns() lists only columns
                // with a delegate of their own. A delegate without a maxLines property gives 0,
                // which means no limit.
                const int height = wrappedHeight(option, room, wraps->objectName() == QLatin1String("wrappingValues"),
                                                 wraps->property("maxLines").toInt());
                if (height > option.rect.height())
                    cut << QStringLiteral("%1, %2: %3 (wrapped to %4 px in a row of %5)")
                               .arg(r)
                               .arg(c)
                               .arg(option.text)
                               .arg(height)
                               .arg(option.rect.height());
                continue;
            }
            // elidedText() returns the text unchanged when it fits, so any difference means that
            // it would be cut.
            if (option.fontMetrics.elidedText(option.text, Qt::ElideRight, room) != option.text)
                cut << QStringLiteral("%1, %2: %3 (%4 px in %5)")
                           .arg(r)
                           .arg(c)
                           .arg(option.text)
                           .arg(option.fontMetrics.horizontalAdvance(option.text))
                           .arg(room);
        }
    }
    return cut;
}

QList<int> WrappingColumns(const QTableView *grid) {
    QList<int> wrapping;
    const QAbstractItemModel *model = grid->model();
    // A grid without a model ends the loop at once and gives an empty list. A wrapping delegate is
    // recognised by its object name, so renaming one makes its column count as a single elided
    // line; a delegate set for the whole grid is not looked at.
    for (int c = 0; model && c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c) && grid->itemDelegateForColumn(c) &&
            (grid->itemDelegateForColumn(c)->objectName() == QLatin1String("wrappingText") ||
             grid->itemDelegateForColumn(c)->objectName() == QLatin1String("wrappingValues")))
            wrapping << c;
    return wrapping;
}

QStringList CutTitles(const QTableView *grid) {
    QStringList cut;
    const QHeaderView *header = grid->horizontalHeader();
    // Measured in bold whatever the header's own weight, so a title that fits only in a lighter
    // face may be listed.
    QFont bold = header->font();
    bold.setBold(true);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        // The margin is taken off both sides: a section of 100 px with a margin of 4 leaves 92.
        const int room = header->sectionSize(c) - 2 * margin;
        // On one line where it fits; else over lines broken between words, no line wider than the section
        // and all of them within the header's height.
        QTextLayout layout(title, bold);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        qreal height = 0, widest = 0;
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            widest = qMax(widest, line.naturalTextWidth());
            height += line.height();
            ++lines;
        }
        layout.endLayout();
        // Both sizes are rounded up before comparing. Two lines of 17 px make 34, too high for a
        // header of 30 even when each line fits the width.
        if (qCeil(widest) > room || qCeil(height) > header->height())
            cut << QStringLiteral("%1 title %2: %3 (%4 px widest of %5 lines in %6 px, %7 px high in %8)")
                       .arg(grid->objectName())
                       .arg(c)
                       .arg(title)
                       .arg(qCeil(widest))
                       .arg(lines)
                       .arg(room)
                       .arg(qCeil(height))
                       .arg(header->height());
    }
    return cut;
}

QString ColumnsPastViewport(const QTableView *grid) {
    const QHeaderView *header = grid->horizontalHeader();
    int used = 0;
    for (int c = 0; c < header->count(); ++c)
        used += header->isSectionHidden(c) ? 0 : header->sectionSize(c);
    const int room = grid->viewport()->width();
    // An exact fit passes. Visible columns of 120, 200 and 100 px make 420, which a viewport of
    // 400 px reports.
    if (used <= room)
        return QString();
    return QStringLiteral("%1 px of columns in %2 px").arg(used).arg(room);
}

QString LastColumnOutOfReach(const QTableView *grid) {
    const QString past = ColumnsPastViewport(grid);
    if (past.isEmpty())
        return past;
    const QHeaderView *header = grid->horizontalHeader();
    bool stretched = false;
    for (int c = 0; c < header->count(); ++c)
        stretched = stretched || (!header->isSectionHidden(c) && header->sectionResizeMode(c) == QHeaderView::Stretch);
    // Overflow is accepted only when the user can scroll to it and no visible column stretches; a
    // stretching column is meant to adapt to the viewport, so then the overflow is reported even
    // with a scroll bar.
    if (!stretched && grid->horizontalScrollBar()->maximum() > 0)
        return QString();
    return past;
}

QString CurrentLineCut(const QTableView *grid) {
    const QModelIndex current = grid->currentIndex();
    // A missing current line is reported too, so an empty result proves that there is one and that
    // it is in view.
    if (!current.isValid())
        return QStringLiteral("no line is current");
    int column = 0;
    // A hidden column has no rectangle to measure, so the first visible one stands for the line.
    // The loop stops at the last column, which keeps the index in range even when all are hidden.
    while (column < grid->model()->columnCount() - 1 && grid->isColumnHidden(column))
        ++column;
    const QRect line = grid->visualRect(grid->model()->index(current.row(), column));
    // The cell must lie inside the viewport sideways as well, so a grid scrolled to the right can
    // be reported although the top and bottom in the message fit.
    if (grid->viewport()->rect().contains(line))
        return {};
    return QStringLiteral("line %1 of %2 at %3..%4 in a viewport of %5")
        .arg(current.row())
        .arg(grid->model()->rowCount())
        .arg(line.top())
        .arg(line.bottom())
        .arg(grid->viewport()->height());
}
