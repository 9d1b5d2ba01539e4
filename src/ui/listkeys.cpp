/*
 * Keeps a list's current row and its highlighted row together, so that a key acts on a row that
 * shows. ChosenRow only reads that state, and RowToPick builds on it to repair the state on
 * demand. An event filter owned by the view does the rest: focus events put the frame on and take
 * it off, and a change of current row selects the new row if it is not selected yet.
 */
#include "ui/listkeys.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPalette>

int ChosenRow(const QAbstractItemView *view) {
    const QModelIndex current = view->currentIndex();
    const QItemSelectionModel *selection = view->selectionModel();
    if (!current.isValid() || !selection || !selection->isSelected(current))
        return -1;
    return current.row();
}

int RowToPick(QAbstractItemView *view) {
    const QAbstractItemModel *model = view->model();
    if (!model || model->rowCount() == 0)
        return -1;
    const QModelIndex current = view->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // ChosenRow gives -1 for a current row that is not selected, while row is at least 0 here, so
    // that case is repaired too: with row 3 current but unselected, -1 differs from 3 and row 3
    // gets selected.
    if (ChosenRow(view) != row) {
        const QModelIndex at = model->index(row, current.isValid() ? current.column() : 0);
        view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(at);
    }
    return row;
}

namespace {

// The frame the list draws while it has the focus; the width of its own frame, so nothing moves.
class FocusFrame final : public QObject {
public:
    explicit FocusFrame(QAbstractItemView *view) : QObject(view), view_(view) {
        view->installEventFilter(this);
        highlightCurrentRow();
    }

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::FocusIn) {
            highlightCurrentRow(); // a new model brings a new selection model
            show(true);
        } else if (event->type() == QEvent::FocusOut) {
            show(false);
        }
        return false;
    }

private:
    void show(bool focused) {
        // A second FocusIn without a FocusOut between them must not save the highlight frame and
        // palette as the view's own, or they would stay after the focus leaves.
        if (focused == shown_)
            return;
        shown_ = focused;
        if (focused) {
            frameStyle_ = view_->frameStyle();
            lineWidth_ = view_->lineWidth();
            palette_ = view_->palette();
            // A view without a frame has width 0, which would draw nothing: it gets one pixel.
            const int width = qMax(1, view_->frameWidth());
            QPalette p = palette_;
            p.setColor(QPalette::WindowText, palette_.color(QPalette::Active, QPalette::Highlight));
            view_->setPalette(p);
            view_->setFrameStyle(QFrame::Box | QFrame::Plain);
            view_->setLineWidth(width);
        } else {
            view_->setFrameStyle(frameStyle_);
            view_->setLineWidth(lineWidth_);
            view_->setPalette(palette_);
        }
    }

    // A row made current without being selected (the view does so when the focus comes by a key) is
    // highlighted as well.
    void highlightCurrentRow() {
        QItemSelectionModel *selection = view_->selectionModel();
        // Each FocusIn comes here, so a selection model already connected is passed over rather
        // than connected twice.
        if (!selection || selection == watched_)
            return;
        watched_ = selection;
        connect(selection, &QItemSelectionModel::currentRowChanged, this, [this, selection](const QModelIndex &now) {
            if (now.isValid() && !selection->isSelected(now))
                selection->select(now, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        });
    }

    QAbstractItemView *view_;
    QItemSelectionModel *watched_ = nullptr;
    bool shown_ = false;
    int frameStyle_ = 0;
    int lineWidth_ = 1;
    QPalette palette_;
};

} // namespace

void ShowFocusAndCurrentRow(QAbstractItemView *view) {
    new FocusFrame(view);
}
