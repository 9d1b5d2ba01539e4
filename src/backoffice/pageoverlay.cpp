/*
 * Keeps a panel laid over a page without a layout. Each call makes one Overlay, which the panel
 * owns and the page owns in turn, so no caller has to keep or delete it. The object watches both
 * widgets' events and recomputes the panel's geometry in fit().
 */
#include "backoffice/pageoverlay.h"

#include <QEvent>
#include <QWidget>

namespace backoffice {

namespace {

class Overlay final : public QObject {
public:
    Overlay(QWidget *panel, QWidget *page, bool cover, QPoint at)
        : QObject(panel), panel_(panel), page_(page), cover_(cover), at_(at) {
        panel->setParent(page);
        panel->setAutoFillBackground(true);
        page->installEventFilter(this);
        panel->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        // A panel whose contents change while it shows (the supervisor's boxes giving way to one
        // button) takes their new size too.
        const bool regrown = watched == panel_ && event->type() == QEvent::LayoutRequest && panel_->isVisible();
        if ((watched == page_ && event->type() == QEvent::Resize) ||
            (watched == panel_ && event->type() == QEvent::Show) || regrown) {
            fit();
            if (watched == panel_)
                panel_->raise();
        }
        return false;
    }

private:
    void fit() {
        const QRect room = page_->rect();
        if (cover_) {
            panel_->setGeometry(room);
            return;
        }
        // The size is bounded to the page before the position is clamped, right and bottom first,
        // then left and top. On an 800x600 page, a 300x200 panel asked for at (600, 50) has its
        // right edge pulled from 899 to 799 and lands at (500, 50).
        QSize size = panel_->sizeHint().expandedTo(panel_->minimumSizeHint()).boundedTo(room.size());
        QRect r(at_, size);
        r.moveRight(qMin(r.right(), room.right()));
        r.moveBottom(qMin(r.bottom(), room.bottom()));
        r.moveLeft(qMax(r.left(), 0));
        r.moveTop(qMax(r.top(), 0));
        panel_->setGeometry(r);
    }

    QWidget *panel_;
    QWidget *page_;
    bool cover_;
    QPoint at_;
};

} // namespace

void CoverPage(QWidget *panel, QWidget *page) {
    new Overlay(panel, page, true, QPoint());
}

void PlaceOnPage(QWidget *panel, QWidget *page, QPoint at) {
    new Overlay(panel, page, false, at);
}

} // namespace backoffice
