#pragma once

#include "core/cutil.h"
#include "ui/gridheaders.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QToolTip>
#include <QtMath>

// The cell painter of the grids' columns whose texts wrap (see gridcolumns): a grid's own part, kept apart
// from the fitting of its columns.

// Paints a cell's text over as many lines as the column's width needs, so that a long name shows whole in
// a narrow column; its row is made as tall as the lines (see fitRowHeights). A list of values (telephone
// numbers, e-mails) breaks only between its values.
class WrappingText : public QStyledItemDelegate {
public:
    // maxLines, when above 0, is the most lines a cell shows: a longer text ends its last line with "…"
    // and shows whole where the clerk points at it, so that one long name never makes its row a screen tall.
    explicit WrappingText(QObject *parent, LineBreaks breaks = LineBreaks::BetweenWords, int maxLines = 0)
        : QStyledItemDelegate(parent), breaks_(breaks), maxLines_(maxLines) {
        setObjectName(breaks == LineBreaks::BetweenValues ? QStringLiteral("wrappingValues")
                                                          : QStringLiteral("wrappingText"));
        setProperty("maxLines", maxLines);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override {
        if (event && event->type() == QEvent::ToolTip && view && maxLines_ > 0) {
            QStyleOptionViewItem cell = option;
            initStyleOption(&cell, index);
            const QWidget *widget = cell.widget ? cell.widget : view;
            QTextLayout layout(cell.text, cell.font);
            if (shownLines(layout, textRoom(cell, widget->style(), widget).width(), cell.displayAlignment).cut) {
                QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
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
        const QString text = cell.text;
        QTextLayout layout(text, cell.font);
        const Shown shown = shownLines(layout, room.width(), cell.displayAlignment);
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
        const int top = room.top() + qMax(0, (room.height() - shown.height) / 2);
        if (!shown.cut) {
            layout.draw(painter, QPointF(room.left(), top));
        } else {
            for (int i = 0; i + 1 < shown.lines; ++i)
                layout.lineAt(i).draw(painter, QPointF(room.left(), top));
            // The last line shown: as much of the rest as fits before "…", ended where a line may end.
            const QTextLine last = layout.lineAt(shown.lines - 1);
            const QFontMetricsF metrics(cell.font);
            const QString rest = text.mid(last.textStart());
            const QString ellipsis(QChar(0x2026));
            QString shownRest = ellipsis;
            for (const qsizetype at : TextCutPoints(rest)) {
                if (at < rest.size() && !LineMayEndAt(rest, at))
                    continue;
                const QString candidate = rest.left(at).trimmed() + ellipsis;
                if (metrics.horizontalAdvance(candidate) > room.width())
                    break;
                shownRest = candidate;
            }
            painter->setFont(cell.font);
            painter->drawText(QPointF(room.left() + last.x(), top + last.y() + last.ascent()), shownRest);
        }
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
        return shownLines(layout, textRoom(cell, style, widget).width(), cell.displayAlignment).height +
               qMax(0, margins);
    }

    // The lines of a cell's text as the cell shows them: all of them, or the first maxLines_ where there are
    // more, the last of which is then cut with "…".
    struct Shown {
        int height = 0;
        int lines = 0;
        bool cut = false;
    };
    Shown shownLines(QTextLayout &layout, int width, Qt::Alignment alignment) const {
        Shown shown;
        shown.height = LayOutLines(layout, width, alignment, breaks_);
        shown.lines = layout.lineCount();
        if (maxLines_ > 0 && shown.lines > maxLines_) {
            const QTextLine last = layout.lineAt(maxLines_ - 1);
            shown.height = qCeil(last.y() + last.height());
            shown.lines = maxLines_;
            shown.cut = true;
        }
        return shown;
    }

    const LineBreaks breaks_;
    const int maxLines_;

    // The part of a cell the text is drawn in: the style's text rectangle less the margins it draws inside.
    static QRect textRoom(const QStyleOptionViewItem &cell, const QStyle *style, const QWidget *widget) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        return style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).adjusted(margin, 0, -margin, 0);
    }
};
