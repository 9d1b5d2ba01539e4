#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QVBoxLayout;

// A framed list of exclusive choices whose items are rebuilt as texts and read back by index,
// as the sale windows switch their search orders and currencies.
class ChoiceGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ChoiceGroup(QWidget *parent = nullptr);

    // Replaces the items; afterwards no item is chosen.
    void setItems(const QStringList &items);
    QStringList items() const;
    // The chosen item, -1 when none is.
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void clicked();

private:
    QButtonGroup *group_;
    QVBoxLayout *layout_;
};
