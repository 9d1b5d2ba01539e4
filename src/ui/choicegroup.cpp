/*
 * Shows a list of texts as radio buttons in one exclusive group, where a button's id is its
 * position in the list. Reading the texts, reading the choice and setting it all rely on those
 * ids.
 */
#include "ui/choicegroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

ChoiceGroup::ChoiceGroup(QWidget *parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(6, 4, 6, 4);
    layout_->setSpacing(2);
    // idClicked follows a click on a button, not setChecked, so setItemIndex does not emit
    // clicked.
    connect(group_, &QButtonGroup::idClicked, this, [this](int) { emit clicked(); });
}

void ChoiceGroup::setItems(const QStringList &items) {
    const QList<QAbstractButton *> old = group_->buttons();
    // The loop runs over a copy of the list, since removing buttons changes the group's own.
    for (QAbstractButton *b : old) {
        group_->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        b->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        group_->addButton(b, i);
        layout_->addWidget(b);
    }
}

QStringList ChoiceGroup::items() const {
    QStringList out;
    for (int i = 0; i < group_->buttons().size(); ++i)
        out << group_->button(i)->text();
    return out;
}

int ChoiceGroup::itemIndex() const {
    return group_->checkedId();
}

void ChoiceGroup::setItemIndex(int index) {
    // An index without a button, such as -1, gives null here and clears the choice below.
    if (QAbstractButton *b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    // No item: an exclusive group only lets go of its choice while not exclusive.
    if (QAbstractButton *checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}
