#include "ui/linegridview.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace {

class CurrentLineInView final : public QObject {
public:
    explicit CurrentLineInView(QTableView *grid) : QObject(grid), grid_(grid) {
        setObjectName(QStringLiteral("currentLineInView"));
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        // A row whose height changes moves every row under it: the current one may slip below the foot.
        connect(grid->verticalHeader(), &QHeaderView::sectionResized, this, [this] { schedule(); });
        watch();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if ((watched == grid_ && event->type() == QEvent::Show) ||
            (watched == grid_->viewport() && event->type() == QEvent::Resize))
            schedule();
        return false;
    }

private:
    // The model and its selection as the grid has them now: a grid given another model is followed too.
    void watch() {
        if (grid_->model() != model_) {
            if (model_)
                disconnect(model_, nullptr, this, nullptr);
            model_ = grid_->model();
            if (model_) {
                const auto later = [this] { schedule(); };
                connect(model_, &QAbstractItemModel::modelReset, this, later);
                connect(model_, &QAbstractItemModel::rowsInserted, this, later);
                connect(model_, &QAbstractItemModel::rowsRemoved, this, later);
                connect(model_, &QAbstractItemModel::layoutChanged, this, later);
                connect(model_, &QAbstractItemModel::dataChanged, this, later);
            }
        }
        if (grid_->selectionModel() != selection_) {
            if (selection_)
                disconnect(selection_, nullptr, this, nullptr);
            selection_ = grid_->selectionModel();
            if (selection_)
                connect(selection_, &QItemSelectionModel::currentChanged, this, [this] { schedule(); });
        }
    }

    // Once the changes of this pass of the event loop are in (the rows' heights among them), once.
    void schedule() {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this, [this] { bringIntoView(); }, Qt::QueuedConnection);
    }

    void bringIntoView() {
        pending_ = false;
        watch();
        const QModelIndex current = grid_->currentIndex();
        if (!grid_->isVisible() || !current.isValid() || grid_->isRowHidden(current.row()))
            return;
        // The grid scrolls to no cell of a hidden column: the line is brought in by a column it shows.
        int column = current.column();
        const QHeaderView *columns = grid_->horizontalHeader();
        if (grid_->isColumnHidden(column)) {
            column = -1;
            for (int v = 0; v < columns->count() && column < 0; ++v)
                if (!columns->isSectionHidden(columns->logicalIndex(v)))
                    column = columns->logicalIndex(v);
            if (column < 0)
                return;
        }
        // The scroll range follows the rows' new heights a moment later on its own: it is brought up to
        // date first, or the scroll would stop at the range of the rows' old heights.
        grid_->doItemsLayout();
        grid_->scrollTo(grid_->model()->index(current.row(), column, current.parent()),
                        QAbstractItemView::EnsureVisible);
    }

    QTableView *grid_;
    QPointer<QAbstractItemModel> model_;
    QPointer<QItemSelectionModel> selection_;
    bool pending_ = false;
};

} // namespace

void KeepCurrentLineInView(QTableView *grid) {
    if (!grid || grid->findChild<QObject *>(QStringLiteral("currentLineInView"), Qt::FindDirectChildrenOnly))
        return;
    new CurrentLineInView(grid);
}
