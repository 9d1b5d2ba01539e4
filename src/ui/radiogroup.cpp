#include "ui/radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(6, 4, 6, 4);
    layout_->setSpacing(2);
    connect(group_, &QButtonGroup::idClicked, this, [this](int) { emit clicked(); });
}

RadioGroup::RadioGroup(const QString &name, const QString &caption, const QStringList &items, QWidget *parent)
    : RadioGroup(parent) {
    setObjectName(name);
    setTitle(caption);
    setItems(items);
}

void RadioGroup::setItems(const QStringList &items) {
    const int chosen = itemIndex();
    for (QAbstractButton *b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    // A new widget joins the key walk at the window's end: the items take the group's own place in it, after
    // the last widget before the group that takes the focus, so that a window whose captions are set after
    // it is built (English, Lao) is walked as it reads.
    QWidget *before = previousInFocusChain();
    while (before && before != this && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    if (before == this)
        before = nullptr;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        b->setObjectName(objectName() + QStringLiteral("_") + QString::number(i));
        group_->addButton(b, i);
        layout_->addWidget(b);
        connect(b, &QAbstractButton::toggled, this, &RadioGroup::placeTabStop);
        if (before)
            QWidget::setTabOrder(before, b);
        before = b;
    }
    setItemIndex(chosen);
    placeTabStop();
}

// The group is one stop of the key walk, as a choice list is on every desktop: Tab enters it on the chosen
// item (the first when none is), where the arrows pick the next one at once, and the next Tab leaves it. The
// other items still take a click, and the arrows reach them as exclusive buttons.
void RadioGroup::placeTabStop() {
    QAbstractButton *stop = group_->checkedButton();
    if (!stop)
        stop = group_->button(0);
    for (QAbstractButton *b : group_->buttons())
        b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroup::setItemTexts(const QStringList &items) {
    for (int i = 0; i < count() && i < items.size(); ++i)
        group_->button(i)->setText(items.at(i));
}

QStringList RadioGroup::items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << group_->button(i)->text();
    return out;
}

int RadioGroup::count() const {
    return int(group_->buttons().size());
}

QRadioButton *RadioGroup::item(int index) const {
    return qobject_cast<QRadioButton *>(group_->button(index));
}

int RadioGroup::itemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton *b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group cannot be emptied by unchecking its button.
    group_->setExclusive(false);
    for (QAbstractButton *b : group_->buttons())
        b->setChecked(false);
    group_->setExclusive(true);
}

void RadioGroup::setStoredValue(const QVariant &value) {
    loaded_ = value;
    bool ok = false;
    const int index = value.toString().trimmed().toInt(&ok);
    setItemIndex(ok ? index : -1);
}

QVariant RadioGroup::storedValue() const {
    const int index = itemIndex();
    return index >= 0 ? QVariant(QString::number(index)) : loaded_;
}
