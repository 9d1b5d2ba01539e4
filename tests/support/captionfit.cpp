#include "captionfit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

namespace {

// The text a caption paints: a mnemonic marker is not drawn, a doubled one is drawn once.
QString painted(QString text) {
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int widthOf(const QWidget *w, const QString &text) {
    const QFontMetrics metrics(w->font());
    // A box's last glyph may reach past the text's advance (a Lao vowel sign over the last letter): a
    // glyph half drawn is cut too.
    if (qobject_cast<const QLineEdit *>(w))
        return qMax(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
    return metrics.horizontalAdvance(text);
}

int roomOf(const QPushButton *b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (b->isFlat())
        opt.features |= QStyleOptionButton::Flat;
    int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
    if (!b->icon().isNull())
        room -= b->iconSize().width() + 4;
    return room;
}

int roomOf(const QLabel *l) {
    const int indent = l->indent() > 0 ? l->indent() : 0;
    return l->contentsRect().width() - 2 * l->margin() - indent;
}

int roomOf(const QLineEdit *e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins margins = e->textMargins();
    // The line edit keeps two pixels of its own on each side of the text.
    return contents.width() - margins.left() - margins.right() - 4;
}

} // namespace

QStringList ClippedCaptions(const QWidget *root) {
    QStringList cut;
    auto check = [&cut](const QWidget *w, const QString &text, int room) {
        if (!text.isEmpty() && widthOf(w, text) > room)
            cut << QStringLiteral("%1: %2 (%3 of %4 px)").arg(w->objectName(), text).arg(widthOf(w, text)).arg(room);
    };
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root) || w->width() <= 0)
            continue;
        if (const auto *b = qobject_cast<const QPushButton *>(w)) {
            check(b, painted(b->text()), roomOf(b));
        } else if (const auto *l = qobject_cast<const QLabel *>(w)) {
            if (l->wordWrap() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
                continue;
            check(l, l->text(), roomOf(l));
        } else if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
            if (e->echoMode() == QLineEdit::Normal)
                check(e, e->text(), roomOf(e));
        }
    }
    return cut;
}
