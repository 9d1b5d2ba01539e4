#include "ui/commonwidgets.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "ui/listkeys.h"
#include "ui/windowsupport.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent) {}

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

QLayoutItem *FlowLayout::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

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

int FlowLayout::arrange(const QRect &rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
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
        if (!row.isEmpty() && rowWidth + gap + hint.width() > area.width())
            finishRow();
        rowWidth += (row.isEmpty() ? 0 : gap) + hint.width();
        rowHeight = qMax(rowHeight, hint.height());
        row.append(item);
    }
    if (!row.isEmpty())
        finishRow();
    const QMargins m = contentsMargins();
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
    view->horizontalHeader()->setStretchLastSection(true);
}

namespace {

// The widest text of a column. A few hundred rows are measured each; of a register of tens of thousands
// of rows only the longest texts are, as one of them is the widest but for letters of very different
// widths (a Thai name's vowel and tone marks count as letters and take no width).
int widestText(const QTableView *view, int column, int measuredRows) {
    const QAbstractItemModel *model = view->model();
    const int rows = measuredRows < 0 ? model->rowCount() : qMin(measuredRows, model->rowCount());
    constexpr int measuredWhole = 1000;
    if (rows <= measuredWhole) {
        const QFontMetrics metrics = view->fontMetrics();
        int widest = 0;
        for (int r = 0; r < rows; ++r)
            widest = qMax(widest, metrics.horizontalAdvance(model->index(r, column).data().toString()));
        return widest;
    }
    qsizetype longest = 0;
    for (int r = 0; r < rows; ++r)
        longest = qMax(longest, model->index(r, column).data().toString().size());
    const QFontMetrics metrics = view->fontMetrics();
    int widest = 0, measured = 0;
    for (int r = 0; r < rows && measured < 200; ++r) {
        const QString text = model->index(r, column).data().toString();
        if (text.size() + 3 < longest)
            continue;
        widest = qMax(widest, metrics.horizontalAdvance(text));
        ++measured;
    }
    return widest;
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

    // The height a cell of the column's present width needs to show its text whole.
    int rowHeight(const QTableView *view, const QModelIndex &index) const {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.widget = view;
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        option.features |= QStyleOptionViewItem::WrapText;
        const int gridLine = view->showGrid() ? 1 : 0;
        option.rect = QRect(0, 0, view->columnWidth(index.column()) - gridLine, 1);
        return heightAt(option, index) + gridLine;
    }

private:
    int heightAt(const QStyleOptionViewItem &option, const QModelIndex &index) const {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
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
// when the other columns leave it less: its title, and ten characters a line.
struct GivingWay {
    int need = 0;
    int least = 0;
};

GivingWay measureGivingWay(const QTableView *view, int column, int measuredRows) {
    const QHeaderView *header = view->horizontalHeader();
    GivingWay way;
    way.need = qMax(titleWidth(header, column), CellWidthForText(view, widestText(view, column, measuredRows)));
    constexpr int leastCharacters = 10;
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

// Every column but the name keeps the width its widest text needs; the name takes what they leave of the
// viewport (the width inside the frame, less a vertical scroll bar when one shows). Where that is less
// than the name's text needs, a list keeps the name whole at its width and scrolls sideways; a grid of
// lines wraps the name instead, so that its last column, the line's amount, stays in view. Only where the
// others leave the wrapped name less than its least width does such a grid scroll sideways.
void placeGivingWay(QTableView *view, int column, const GivingWay &way, LongText longText) {
    QHeaderView *header = view->horizontalHeader();
    int others = 0;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (c != column && !view->isColumnHidden(c))
            others += header->sectionSize(c);
    const int room = view->viewport()->width();
    if (longText == LongText::Wraps) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, qMax(way.least, room - others));
        fitRowHeights(view, column);
    } else if (view->isVisible() && others + way.need > room) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, way.need);
    } else {
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    }
}

void fitColumnsNow(QTableView *view, int stretchColumn, int measuredRows, LongText longText, GivingWay *measured) {
    QHeaderView *header = view->horizontalHeader();
    header->setStretchLastSection(false);
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (c == stretchColumn)
            continue;
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        header->resizeSection(c,
                              qMax(titleWidth(header, c), CellWidthForText(view, widestText(view, c, measuredRows))));
    }
    if (!givesWay(view, stretchColumn))
        return;
    *measured = measureGivingWay(view, stretchColumn, measuredRows);
    placeGivingWay(view, stretchColumn, *measured, longText);
}

// Keeps a grid's name column placed in what the other columns leave of its viewport, whose width changes
// when the grid is shown or resized and when a vertical scroll bar comes or goes as rows arrive or leave.
// A grid kept fitted is also measured again when its rows or titles change (a moment later, once for a
// list filled row by row); a grid fitted once at its filling (a listing of a million lines read by pages)
// is not measured again: only its name column is placed again, which reads no row.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView *view) : QObject(view), view_(view) {
        setObjectName(QStringLiteral("columnFitter"));
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

    void set(int stretchColumn, int measuredRows) {
        stretchColumn_ = stretchColumn;
        measuredRows_ = measuredRows;
    }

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
        if (longText_ == LongText::Wraps)
            wrapColumn(stretchColumn_);
        fitColumnsNow(view_, stretchColumn_, measuredRows_, longText_, &measured_);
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

    void wrapColumn(int column) {
        if (column == wrapped_)
            return;
        if (wrapped_ >= 0) {
            delete view_->itemDelegateForColumn(wrapped_);
            view_->setItemDelegateForColumn(wrapped_, nullptr);
        }
        wrapped_ = column;
        if (column >= 0)
            view_->setItemDelegateForColumn(column, new WrappingText(view_));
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
        placeGivingWay(view_, stretchColumn_, measured_, longText_);
    }

    void schedule() {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this, [this] { fit(); }, Qt::QueuedConnection);
    }

    QTableView *view_;
    QPointer<QAbstractItemModel> watched_;
    QPointer<QAbstractItemModel> fitted_;
    int stretchColumn_ = -1;
    int measuredRows_ = -1;
    bool followsRows_ = false;
    LongText longText_ = LongText::KeepsItsWidth;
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

void KeepColumnsFitted(QTableView *view, int stretchColumn, int measuredRows, LongText longText) {
    ColumnFitter *fitter = fitterOf(view);
    fitter->set(stretchColumn, measuredRows);
    fitter->followRows(longText);
    fitter->fit();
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
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

namespace {

constexpr const char *KeysProperty = "clerkKeys";

bool workedWithKeys(const QWidget *w) {
    for (; w; w = w->parentWidget())
        if (w->property(KeysProperty).toBool())
            return true;
    return false;
}

// The whole value selected with the cursor at its start, so that a long value shows its first words.
void selectWhole(QLineEdit *box) {
    const int length = int(box->text().size());
    box->setSelection(length, -length);
}

bool arrivesWithoutClerk(Qt::FocusReason reason) {
    // A click puts the cursor where it was clicked, and a popup closing (a completer, a menu) gives the
    // focus back to the box the clerk is typing in; every other arrival is the window's or a key's doing
    // (Tab, the Enter chain, a refusal, a save, a message box or a pick closing, the window coming back),
    // and what is typed next replaces the value.
    return reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason;
}

// The line edit that shows w's value, when w shows one.
QLineEdit *valueBox(QWidget *w) {
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box;
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    return nullptr;
}

constexpr const char *UntouchedProperty = "clerkUntouched";
constexpr const char *WatchedProperty = "clerkWatched";

// A box the focus reached and the clerk has not typed in yet: a value the window writes into it now
// (after its setFocus, or behind the message that gave the focus back) is selected as well, so that the
// next key replaces it and never joins it.
void keepSelectedUntilTyped(QLineEdit *box) {
    box->setProperty(UntouchedProperty, true);
    if (box->property(WatchedProperty).toBool())
        return;
    box->setProperty(WatchedProperty, true);
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (box->hasFocus() && box->property(UntouchedProperty).toBool())
            selectWhole(box);
    });
}

// From the clerk's first key or click in w on, the box holds what the clerk makes of it.
void touched(QObject *w) {
    if (!w->isWidgetType())
        return;
    if (QLineEdit *box = valueBox(static_cast<QWidget *>(w)))
        box->setProperty(UntouchedProperty, QVariant());
}

// An input method event that types or composes something; the one a window system's input context sends
// when a box takes the focus carries nothing.
bool bringsText(const QInputMethodEvent *event) {
    return !event->commitString().isEmpty() || !event->preeditString().isEmpty() || event->replacementLength() > 0;
}

// A key that edits or moves in the value: from there on the clerk decides what the box holds.
bool typesInBox(const QKeyEvent *key) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35)
        return false;
    return true;
}

// Selects a box's whole value once more after the events being delivered now: a box refused on leaving
// takes the focus back while its leaving is still being delivered, and the line edit's own leaving then
// drops the selection; the empty input method event a window system sends on the focus's arrival puts the
// cursor at the start. A box the clerk has not typed in yet has its whole value selected when the next key
// comes.
void reselectLater(QWidget *w) {
    QLineEdit *box = valueBox(w);
    if (!box || !box->property(UntouchedProperty).toBool())
        return;
    QPointer<QLineEdit> kept = box;
    QMetaObject::invokeMethod(
        box,
        [kept] {
            if (kept && kept->hasFocus() && kept->property(UntouchedProperty).toBool() && !kept->hasSelectedText())
                selectWhole(kept);
        },
        Qt::QueuedConnection);
}

void selectOnArrival(QWidget *w, Qt::FocusReason reason) {
    if (!arrivesWithoutClerk(reason))
        return;
    if (QLineEdit *box = valueBox(w)) {
        selectWhole(box);
        keepSelectedUntilTyped(box);
        reselectLater(box);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
        spin->selectAll();
    }
}

// A tab widget shows its tab bar's focus as its own; with the bar hidden nothing would show it, and
// Tab would stop on a page title no one sees.
void skipHiddenTabBars(QWidget *window) {
    constexpr const char *skipped = "tabBarSkipped";
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        const bool hidden = tabs->tabBar()->isHidden();
        if (hidden == tabs->property(skipped).toBool())
            continue;
        tabs->setProperty(skipped, hidden);
        // Both take the focus by Tab when the bar shows, as a tab widget does by itself.
        tabs->setFocusPolicy(hidden ? Qt::NoFocus : Qt::TabFocus);
        tabs->tabBar()->setFocusPolicy(hidden ? Qt::NoFocus : Qt::TabFocus);
    }
}

// Makes w take Tab and Enter as a clerk's keys, before it sees them.
void prepare(QWidget *w) {
    if (auto *view = qobject_cast<QAbstractItemView *>(w))
        view->setTabKeyNavigation(false);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
        text->setTabChangesFocus(true);
    else if (auto *rich = qobject_cast<QTextEdit *>(w))
        rich->setTabChangesFocus(true);
    else if (auto *button = qobject_cast<QPushButton *>(w))
        button->setAutoDefault(true);
}

// The closed combo box taking a stepping key just now.
const QComboBox *steppingCombo = nullptr;

// The combo box whose closed list a key press on w would step through; none for Enter and Tab, which
// leave the box, and while the list is open (its own view takes the keys then).
QComboBox *closedComboStepped(QWidget *w, const QKeyEvent *key) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return nullptr;
    default:
        break;
    }
    auto *combo = qobject_cast<QComboBox *>(w);
    if (!combo && w->parentWidget())
        if (auto *owner = qobject_cast<QComboBox *>(w->parentWidget()); owner && owner->lineEdit() == w)
            combo = owner;
    // An open list takes the keys itself (they never reach the box); asking the box for its list would make
    // one that was never opened.
    return combo && !QApplication::activePopupWidget() ? combo : nullptr;
}

// Sees the focus and the keys of every widget of the windows worked with keys; whatever a window does with
// a key itself (its own filters, its Enter chain) runs after it, unchanged.
class ClerkKeys : public QObject {
public:
    static void ensure() {
        static QPointer<ClerkKeys> one;
        if (!one)
            one = new ClerkKeys(qApp);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (!watched->isWidgetType())
            return false;
        if (type == QEvent::InputMethod && !bringsText(static_cast<QInputMethodEvent *>(event))) {
            reselectLater(static_cast<QWidget *>(watched));
            return false;
        }
        if (type == QEvent::MouseButtonPress || type == QEvent::InputMethod || type == QEvent::FocusOut) {
            touched(watched);
            if (type == QEvent::FocusOut)
                noteFocusLeaving(static_cast<QWidget *>(watched));
            else
                takenFrom_ = nullptr;
            return false;
        }
        if (type != QEvent::FocusIn && type != QEvent::KeyPress)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (type == QEvent::FocusIn)
            noteFocusArriving(w, static_cast<QFocusEvent *>(event)->reason());
        else
            takenFrom_ = nullptr;
        if (!workedWithKeys(w))
            return false;
        prepare(w);
        if (type == QEvent::FocusIn) {
            selectOnArrival(w, static_cast<QFocusEvent *>(event)->reason());
            return false;
        }
        auto *key = static_cast<QKeyEvent *>(event);
        if (typesInBox(key))
            touched(w);
        if (QComboBox *combo = closedComboStepped(w, key); combo && !steppingCombo) {
            // The box takes the key as ever, marked for the time it does, so that a window's "entry
            // chosen, move on" stays in the box.
            steppingCombo = combo;
            QCoreApplication::sendEvent(watched, event);
            steppingCombo = nullptr;
            return true;
        }
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        skipHiddenTabBars(w->window());
        // A date box takes Tab to its next part (day, month, year) and would hold the focus; its parent
        // moves the focus on from it as from any box.
        if (qobject_cast<QAbstractSpinBox *>(w) && w->parentWidget() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QKeyEvent onward(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(w->parentWidget(), &onward);
            return true;
        }
        return false;
    }

private:
    explicit ClerkKeys(QCoreApplication *app) : QObject(app) { app->installEventFilter(this); }

    // Disabling the widget with the focus (a Save or a Cancel turning itself off) makes Qt hand the focus
    // on to the next in the chain, often Close or a print button, where the next Enter would close or
    // print. The window's next piece of work takes it instead, unless the window puts it somewhere itself.
    void noteFocusLeaving(QWidget *w) { takenFrom_ = w->isEnabled() ? nullptr : w; }
    void noteFocusArriving(QWidget *w, Qt::FocusReason reason) {
        if (!takenFrom_)
            return;
        QPointer<QWidget> from = takenFrom_;
        takenFrom_ = nullptr;
        // Qt hands the focus of a disabled widget on as a Tab would.
        if (reason != Qt::TabFocusReason || from->window() != w->window())
            return;
        QPointer<QWidget> handed = w;
        QMetaObject::invokeMethod(
            this,
            [handed] {
                if (handed && handed->window()->focusWidget() == handed)
                    if (QWidget *next = NextWorkOf(handed->window()); next && next != handed)
                        next->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> takenFrom_;
};

// Scrolls every scroll area holding the widget that took the focus so that the widget shows. A scroll area
// does so by itself only for Tab; a window's own setFocus (Add, Edit, a refusal, its Enter chain) would
// otherwise leave the clerk typing into a box out of sight.
class FocusInView : public QObject {
public:
    static void ensure() {
        static QPointer<FocusInView> one;
        if (!one)
            one = new FocusInView(qApp);
    }

private:
    explicit FocusInView(QApplication *app) : QObject(app) {
        connect(app, &QApplication::focusChanged, this, [](QWidget *, QWidget *now) { bringIntoView(now); });
    }
    static void bringIntoView(QWidget *w) {
        if (!w || !workedWithKeys(w))
            return;
        // Scroll areas inside scroll areas: the inner one first, then the outer one shows it in turn.
        QWidget *shown = w;
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            auto *area = qobject_cast<QScrollArea *>(p);
            if (!area || !area->widget() || !area->widget()->isAncestorOf(shown))
                continue;
            area->ensureWidgetVisible(shown);
            shown = area;
        }
    }
};

} // namespace

void SetUpKeys(QWidget *window) {
    window->setProperty(KeysProperty, true);
    skipHiddenTabBars(window);
    ClerkKeys::ensure();
    FocusInView::ensure();
}

bool SteppingThroughEntries(const QComboBox *combo) {
    return combo && steppingCombo == combo;
}

namespace {

constexpr const char *NextWorkProperty = "clerkNextWork";

} // namespace

void SetNextWork(QWidget *window, const QList<QWidget *> &places) {
    QVariantList kept;
    for (QWidget *w : places)
        kept << QVariant::fromValue(QPointer<QWidget>(w));
    window->setProperty(NextWorkProperty, kept);
}

QWidget *NextWorkOf(const QWidget *window) {
    for (const QVariant &v : window->property(NextWorkProperty).toList()) {
        QWidget *w = v.value<QPointer<QWidget>>();
        if (w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            return w;
    }
    return nullptr;
}

void FocusNextWork(QWidget *window) {
    if (QWidget *next = NextWorkOf(window))
        next->setFocus();
}

bool LeaveCheckWanted(const QEvent *focusOut, std::initializer_list<const QWidget *> ways) {
    if (focusOut->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(focusOut)->reason();
    // Another window coming to the front (a message, the clerk's switch) or a menu is no leaving of the box.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // While the focus goes out, the application already names its new place.
    const QWidget *to = QApplication::focusWidget();
    for (const QWidget *way : ways)
        if (to && way && (to == way || way->isAncestorOf(to)))
            return false;
    return true;
}

void SetReadOnly(const QList<QLineEdit *> &boxes, bool readOnly) {
    for (QLineEdit *e : boxes)
        e->setReadOnly(readOnly);
}
