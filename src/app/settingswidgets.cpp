/*
 * Builds the radio group and the button row for settings windows, and ends the program when new
 * settings call for a restart. A stored value enters through setStoredValue, which keeps the raw
 * value and checks the button whose id equals its number; storedValue turns the checked id back
 * into text. Ids are item positions, so reordering the items changes what a stored digit means.
 */
#include "app/settingswidgets.h"

#include "app/cmain.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SettingsRadioGroup::SettingsRadioGroup(const QString &name, const QString &caption, const QStringList &items,
                                       QWidget *parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), layout_(new QVBoxLayout(this)) {
    setObjectName(name);
    layout_->setContentsMargins(6, 4, 6, 4);
    layout_->setSpacing(2);
    setItems(items);
}

// The choice is kept by position, not by text: with item 2 chosen, a new list of two items has no
// id 2, so nothing ends up chosen. buttons() returns its own list, so removing buttons inside the
// loop does not disturb the iteration.
void SettingsRadioGroup::setItems(const QStringList &items) {
    const int chosen = itemIndex();
    for (QAbstractButton *b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        b->setObjectName(objectName() + QStringLiteral("_") + QString::number(i));
        group_->addButton(b, i);
        layout_->addWidget(b);
    }
    setItemIndex(chosen);
}

int SettingsRadioGroup::itemIndex() const {
    return group_->checkedId();
}

void SettingsRadioGroup::setItemIndex(int index) {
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

QRadioButton *SettingsRadioGroup::item(int index) const {
    return qobject_cast<QRadioButton *>(group_->button(index));
}

int SettingsRadioGroup::count() const {
    return int(group_->buttons().size());
}

// With three items, " 2 " checks item 2, while "7" or text that is no number checks none, and
// storedValue then hands back the value kept here.
void SettingsRadioGroup::setStoredValue(const QVariant &value) {
    loaded_ = value;
    bool ok = false;
    const QString text = value.toString().trimmed();
    const int index = text.toInt(&ok);
    setItemIndex(ok ? index : -1);
}

QVariant SettingsRadioGroup::storedValue() const {
    const int index = itemIndex();
    return index >= 0 ? QVariant(QString::number(index)) : loaded_;
}

SettingsToolbar MakeSettingsToolbar(QWidget *owner) {
    SettingsToolbar t;
    t.Panel1 = new QFrame(owner);
    t.Panel1->setObjectName(QStringLiteral("Panel1"));
    t.Panel1->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(t.Panel1);
    auto button = [&](const char *name) {
        auto *b = new QPushButton(t.Panel1);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    t.SpeedButton3 = button("SpeedButton3");
    t.SpeedButton6 = button("SpeedButton6");
    t.SpeedButton8 = button("SpeedButton8");
    t.SpeedButton2 = button("SpeedButton2");
    row->addStretch(1);
    return t;
}

// The button pointers start null, so this needs a toolbar filled by MakeSettingsToolbar.
void SettingsToolbar::setEditing(bool editing) {
    SpeedButton3->setEnabled(!editing);
    SpeedButton2->setEnabled(!editing);
    SpeedButton6->setEnabled(editing);
    SpeedButton8->setEnabled(editing);
}

void EndProgramForNewSettings() {
    if (forms::main) {
        forms::main->close();
        return;
    }
    QCoreApplication::exit(0);
}
