/*
 * Supplies a wrapping toolbar layout and small helpers that build or set up labels, buttons, lists
 * and a navigator. Qt asks the layout for its hints, then for the height at a given width, then
 * hands it a rectangle; the last two both run through arrange, so the height promised and the rows
 * placed agree. The helpers keep no state: what they create belongs to the parent passed in and
 * carries an object name by which it can be found. A help picture's label must be made before it
 * can be filled.
 */
#include "ui/commonwidgets.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "ui/windowsupport.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent) {}

// The layout owns its items, not the widgets in them: those belong to their parent widget and
// outlive this loop.
FlowLayout::~FlowLayout() {
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item) {
    items_.append(item);
}

int FlowLayout::count() const {
    return int(items_.size());
}

// An index out of range gives nullptr, which is how Qt's walk over a layout's items knows it has
// reached the end.
QLayoutItem *FlowLayout::itemAt(int index) const {
    return items_.value(index);
}

// The caller owns the item from here on. The range is checked first because QList::takeAt requires
// a valid index.
QLayoutItem *FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

// Without this the parent layout would never ask for heightForWidth, and further rows would get no
// height.
bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

// Wide enough for the widest single button, so the window can shrink until each row holds one; the
// height those rows need comes from heightForWidth.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem *item : items_)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? spacing() : 0) + item->sizeHint().width();
        height = qMax(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// With 200 pixels inside the margins, a gap of 6 and buttons 90x24, 80x30 and 60x24, the first two
// take 176; the third would make 242, so it starts a second row. The rows take 30 + 6 + 24 = 60,
// plus the margins.
int FlowLayout::arrange(const QRect &rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // A style may report -1 for spacing, which would make neighbours overlap.
    const int gap = qMax(0, spacing());
    int y = area.y();
    QList<QLayoutItem *> row;
    int rowWidth = 0;
    int rowHeight = 0;
    // A row is as tall as its tallest button (a Thai caption is taller than a Latin one).
    const auto finishRow = [&] {
        int x = area.x();
        for (QLayoutItem *item : std::as_const(row)) {
            if (place)
                item->setGeometry(QRect(x, y, item->sizeHint().width(), rowHeight));
            x += item->sizeHint().width() + gap;
        }
        y += rowHeight + gap;
        row.clear();
        rowWidth = 0;
        rowHeight = 0;
    };
    for (QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // The first button of a row is taken even when it is wider than the area; otherwise an
        // empty row would be finished, adding a stray gap.
        if (!row.isEmpty() && rowWidth + gap + hint.width() > area.width())
            finishRow();
        rowWidth += (row.isEmpty() ? 0 : gap) + hint.width();
        rowHeight = qMax(rowHeight, hint.height());
        row.append(item);
    }
    if (!row.isEmpty())
        finishRow();
    const QMargins m = contentsMargins();
    // Each finished row adds a gap below itself, so the last one is taken off; with no visible
    // item that gives a negative number, hence the floor of 0.
    return qMax(0, y - gap - area.y()) + m.top() + m.bottom();
}

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton *AddToolButton(QWidget *parent, QLayout *layout, const QString &name, const QString &text) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (layout)
        layout->addWidget(b);
    return b;
}

QLabel *AddHelpPicture(QWidget *parent, QLayout *layout) {
    auto *image = new QLabel(parent);
    image->setObjectName(QStringLiteral("Image3"));
    image->setFixedSize(48, 48);
    image->setScaledContents(true);
    layout->addWidget(image);
    return image;
}

void ShowHelpPicture(QLabel *image) {
    QPixmap help;
    // The name is relative, so the file is looked for in the process's working directory.
    if (help.load(QStringLiteral("pict_help.jpg")))
        image->setPixmap(help);
}

void WarnIfNotOpen(const WindowConnection &connection) {
    if (!connection.isOpen())
        prompter().warning(connection.error());
}

void SetUpRowList(QTableView *view) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // FitListColumns and KeepColumnsFitted turn this off for a view with a model, so call this
    // before them.
    view->horizontalHeader()->setStretchLastSection(true);
}

QWidget *AddNavigator(QWidget *parent, QLayout *layout, const std::function<void(NavigatorMove)> &moved) {
    auto *navigator = new QWidget(parent);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    auto *row = new QHBoxLayout(navigator);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<NavigatorMove, std::pair<const char *, const char *>> buttons[] = {
        {NavigatorMove::First, {"nbFirst", "|<"}},
        {NavigatorMove::Prior, {"nbPrior", "<"}},
        {NavigatorMove::Next, {"nbNext", ">"}},
        {NavigatorMove::Last, {"nbLast", ">|"}}};
    for (const auto &[move, names] : buttons) {
        QPushButton *b =
            AddToolButton(navigator, row, QString::fromLatin1(names.first), QString::fromLatin1(names.second));
        // As narrow as the arrow, not as wide as a captioned button: the toolbar has little room.
        b->setFixedWidth(qMax(b->fontMetrics().horizontalAdvance(b->text()) + 16, b->sizeHint().height()));
        // The callback is copied into the connection, as the reference may be gone by the time of
        // a click. It must not be empty: calling an empty std::function throws.
        QObject::connect(b, &QPushButton::clicked, navigator, [moved, move] { moved(move); });
    }
    layout->addWidget(navigator);
    return navigator;
}

QString DeleteQuestion() {
    return cglobal::Language == ScreenLanguage::English || cglobal::Language == ScreenLanguage::Lao
               ? QStringLiteral("Delete ?")
               : QStringLiteral("ต้องการลบข้อมูลนี้ ?");
}

bool IsEnterKey(const QEvent *event) {
    // The type must be checked before the cast, which is valid for key events only.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void SetReadOnly(const QList<QLineEdit *> &boxes, bool readOnly) {
    for (QLineEdit *e : boxes)
        e->setReadOnly(readOnly);
}
