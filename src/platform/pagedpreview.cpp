/*
 * Shows one page at a time, painted on demand, while the number of pages may still be being found
 * in steps from the event loop. The arrows, keys and page box all go through showPage, which
 * clamps the index and has draw paint the page at the current scale. findPages raises the count in
 * pages_, and showCount carries it to the box and label. Going to the last page and printing first
 * ask for the whole count.
 */
#include "platform/pagedpreview.h"

#include "core/lang.h"

#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

namespace {

constexpr double kDesignDpi = 96.0;

QToolButton *command(QWidget *parent, QHBoxLayout *row, const QString &name, const QString &text, const QString &tip) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    row->addWidget(b);
    return b;
}

} // namespace

PagedPreviewDialog::PagedPreviewDialog(QPrinter &printer, const PreviewPages &pages,
                                       std::function<bool(QPrinter &)> choosePrinter, QWidget *parent)
    : QDialog(parent), printer_(printer), pages_(pages), choosePrinter_(std::move(choosePrinter)) {
    setObjectName(QStringLiteral("PagedPreview"));
    setWindowTitle(tri(QStringLiteral("ตัวอย่างก่อนพิมพ์"), QStringLiteral("Print preview"), QStringLiteral("ເບິ່ງກ່ອນພິມ")));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    printCommand = command(this, bar, QStringLiteral("previewPrint"),
                           tri(QStringLiteral("พิมพ์"), QStringLiteral("Print"), QStringLiteral("ພິມ")), QString());
    QToolButton *first = command(this, bar, QStringLiteral("previewFirst"), QStringLiteral("|<"),
                                 tri(QStringLiteral("หน้าแรก"), QStringLiteral("First page"), QStringLiteral("ໜ້າທຳອິດ")));
    QToolButton *previous =
        command(this, bar, QStringLiteral("previewPrevious"), QStringLiteral("<"),
                tri(QStringLiteral("หน้าก่อน"), QStringLiteral("Previous page"), QStringLiteral("ໜ້າກ່ອນ")));
    pageBox = new QSpinBox(this);
    pageBox->setObjectName(QStringLiteral("previewPage"));
    pageBox->setRange(1, qMax(1, pages_.pageCount));
    bar->addWidget(pageBox);
    pageCountLabel = new QLabel(this);
    pageCountLabel->setObjectName(QStringLiteral("previewPageCount"));
    bar->addWidget(pageCountLabel);
    QToolButton *next = command(this, bar, QStringLiteral("previewNext"), QStringLiteral(">"),
                                tri(QStringLiteral("หน้าถัดไป"), QStringLiteral("Next page"), QStringLiteral("ໜ້າຕໍ່ໄປ")));
    QToolButton *last =
        command(this, bar, QStringLiteral("previewLast"), QStringLiteral(">|"),
                tri(QStringLiteral("หน้าสุดท้าย"), QStringLiteral("Last page"), QStringLiteral("ໜ້າສຸດທ້າຍ")));
    QToolButton *smaller = command(this, bar, QStringLiteral("previewZoomOut"), QStringLiteral("-"), QString());
    QToolButton *larger = command(this, bar, QStringLiteral("previewZoomIn"), QStringLiteral("+"), QString());
    bar->addStretch();
    layout->addLayout(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new QLabel(scroll_);
    view_->setObjectName(QStringLiteral("previewImage"));
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);

    connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(previous, &QToolButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(last, &QToolButton::clicked, this, [this] {
        findPages(true);
        showPage(pages_.pageCount - 1);
    });
    connect(smaller, &QToolButton::clicked, this, [this] { zoom(1 / 1.25); });
    connect(larger, &QToolButton::clicked, this, [this] { zoom(1.25); });
    connect(pageBox, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });
    connect(printCommand, &QToolButton::clicked, this, &PagedPreviewDialog::print);

    // A page as wide as fits a window inside the shop's 1366 x 768 screen.
    const double pageWidthPx = pages_.pageWidthMm / 25.4 * kDesignDpi;
    // A page 210 mm wide is about 794 pixels at 96 dpi, giving a scale near 0.96; one of 80 mm
    // would give 2.5 and is held at 1.5.
    scale_ = qBound(0.5, 760.0 / pageWidthPx, 1.5);
    resize(820, 700);
    showCount();
    showPage(0);
    if (!pages_.complete)
        QTimer::singleShot(0, this, [this] { findPages(false); });
}

void PagedPreviewDialog::findPages(bool all) {
    // finding_ turns away a second call that arrives while pages_.findPages is still running,
    // should that let events through.
    if (pages_.complete || finding_ || !pages_.findPages)
        return;
    // A few hundred pages a step, so the window answers the user between steps.
    constexpr int kStep = 200;
    finding_ = true;
    bool found = true;
    // A step call goes round once; a call for all repeats until the count is complete or fails.
    do {
        found = pages_.findPages(all ? INT_MAX : kStep, &pages_.pageCount, &pages_.complete);
    } while (found && all && !pages_.complete);
    finding_ = false;
    if (!found)
        pages_.complete = true; // told; what was found stays on show
    showCount();
    // Queues the next step behind waiting events. After a call for all, complete is set by now,
    // and a step still queued returns at once.
    if (!pages_.complete)
        QTimer::singleShot(0, this, [this] { findPages(false); });
}

// Shows "/ 200..." while pages are still being found and "/ 450" once the count is complete. The
// box's upper limit stays at least 1 even with no pages.
void PagedPreviewDialog::showCount() {
    pageBox->setRange(1, qMax(1, pages_.pageCount));
    pageCountLabel->setText(
        QStringLiteral("/ %1%2").arg(pages_.pageCount).arg(pages_.complete ? QString() : QStringLiteral("...")));
}

void PagedPreviewDialog::showPage(int index) {
    if (pages_.pageCount <= 0)
        return;
    // Callers may pass an index out of range: going back from the first page gives -1, is clamped
    // to 0 and ends at the next check without repainting.
    index = qBound(0, index, pages_.pageCount - 1);
    if (index == current_)
        return;
    current_ = index;
    {
        // The box counts from 1 and its valueChanged calls showPage, so its signal is held back
        // while it is set from here.
        const QSignalBlocker quiet(pageBox);
        pageBox->setValue(index + 1);
    }
    draw();
}

void PagedPreviewDialog::draw() {
    // At scale 1 a page of 210 by 297 mm becomes an image of 794 by 1123 pixels.
    const QSize size(qRound(pages_.pageWidthMm / 25.4 * kDesignDpi * scale_),
                     qRound(pages_.pageHeightMm / 25.4 * kDesignDpi * scale_));
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(Qt::white);
    if (current_ >= 0 && pages_.paintPage) {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // paintPage works in 96 dpi pixels at any zoom; the page is painted afresh at each scale,
        // not stretched from an image.
        painter.scale(scale_, scale_);
        pages_.paintPage(painter, current_);
    }
    view_->setPixmap(QPixmap::fromImage(image_));
    // A scroll area does not resize its widget unless told to, so the label is fitted to the image
    // by hand.
    view_->resize(image_.size());
}

void PagedPreviewDialog::zoom(double factor) {
    // Zooming in and out by 1.25 cancel out, except where a limit cut a step short.
    scale_ = qBound(0.25, scale_ * factor, 4.0);
    draw();
}

void PagedPreviewDialog::print() {
    // The count is finished before the printer is chosen. If the choice is refused, nothing is
    // printed and the preview stays open.
    findPages(true);
    if (!pages_.printAll || !choosePrinter_(printer_))
        return;
    pages_.printAll(&printer_);
}

// Keys that the focused child widget uses itself do not get here. The rest go to QDialog, which
// keeps Escape closing the window.
void PagedPreviewDialog::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(current_ + 1);
        return;
    case Qt::Key_PageUp:
        showPage(current_ - 1);
        return;
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        findPages(true);
        showPage(pages_.pageCount - 1);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
