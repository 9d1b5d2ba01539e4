#include "gridtext.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// The option a styled delegate paints a cell with, as the view hands it over.
class PaintedOption : public QStyledItemDelegate {
public:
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

} // namespace

QStringList ElidedCells(const QTableView *grid, int rows) {
    QStringList cut;
    const QAbstractItemModel *model = grid->model();
    if (!model)
        return cut;
    const PaintedOption painted;
    QStyle *style = grid->style();
    const int drawMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        for (int r = 0; r < qMin(rows, model->rowCount()); ++r) {
            const QModelIndex index = model->index(r, c);
            const QStyleOptionViewItem option = painted.of(grid, index);
            const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, grid);
            const int room = text.width() - 2 * drawMargin;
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

int GivingWayColumn(const QTableView *grid) {
    const QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c) && header->sectionResizeMode(c) == QHeaderView::Stretch)
            return c;
    return -1;
}

QStringList ElidedCellsBesideGivingWay(const QTableView *grid, int rows) {
    const QString givingWay = QString::number(GivingWayColumn(grid));
    QStringList cut = ElidedCells(grid, rows);
    cut.removeIf([&](const QString &cell) {
        return cell.section(QStringLiteral(", "), 1, 1).section(QLatin1Char(':'), 0, 0) == givingWay;
    });
    return cut;
}

QString ColumnsPastViewport(const QTableView *grid) {
    const QHeaderView *header = grid->horizontalHeader();
    int used = 0;
    for (int c = 0; c < header->count(); ++c)
        used += header->isSectionHidden(c) ? 0 : header->sectionSize(c);
    const int room = grid->viewport()->width();
    if (used <= room)
        return QString();
    return QStringLiteral("%1 px of columns in %2 px").arg(used).arg(room);
}
