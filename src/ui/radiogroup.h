#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QVariant>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

// A framed list of exclusive choices read back by index (-1: none chosen), as every window of the
// system switches its search orders, currencies and settings. Item i is a QRadioButton named
// "<group name>_<i>".
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);
    RadioGroup(const QString &name, const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    // Replaces the items; the chosen index stays chosen where it still exists.
    void setItems(const QStringList &items);
    // Renames the items in place (as many as both lists have).
    void setItemTexts(const QStringList &items);
    QStringList items() const;
    int count() const;
    QRadioButton *item(int index) const;

    // The chosen item, -1 when none is; any index that is no item leaves nothing chosen.
    int itemIndex() const;
    void setItemIndex(int index);

    // A settings row keeps the chosen index as a digit ("0", "1" ...). A stored value that is none of
    // the items leaves nothing chosen and is given back as it was read, so that opening and saving a
    // window never changes what it could not show.
    void setStoredValue(const QVariant &value);
    QVariant storedValue() const;

signals:
    // The user chose an item.
    void clicked();

private:
    void placeTabStop();

    QButtonGroup *group_;
    QVBoxLayout *layout_;
    QVariant loaded_;
};
