#pragma once

#include "ui/clerkkeys.h"
#include "ui/gridcolumns.h"

#include <QLayout>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class WindowConnection;

// The pieces that windows of every subsystem build alike: toolbars, lists and the navigator.

// A toolbar row that carries on in a further row when the window is narrower than its buttons, so that
// no caption is ever cut; a hidden button takes no room.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in rect when place is set; returns the height they take.
    int arrange(const QRect &rect, bool place) const;
    QList<QLayoutItem *> items_;
};

// A label named name on parent.
QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text = QString());

// A button named name on parent, added to layout when there is one.
QPushButton *AddToolButton(QWidget *parent, QLayout *layout, const QString &name, const QString &text);

// The toolbar's help picture Image3: an empty 48x48 box until ShowHelpPicture fills it.
QLabel *AddHelpPicture(QWidget *parent, QLayout *layout);
// A missing picture leaves the box empty; the window is set up all the same.
void ShowHelpPicture(QLabel *image);

// A window whose connection did not open still opens, after saying why.
void WarnIfNotOpen(const WindowConnection &connection);

// A read-only list chosen a whole row at a time, its last column taking the spare width.
void SetUpRowList(QTableView *view);

enum class NavigatorMove { First, Prior, Next, Last };
// The navigator DBNavigator1 with its buttons nbFirst, nbPrior, nbNext and nbLast; moved runs at a click.
QWidget *AddNavigator(QWidget *parent, QLayout *layout, const std::function<void(NavigatorMove)> &moved);

// The Lao screen has no question of its own; it asks in English rather than delete unasked.
QString DeleteQuestion();

bool IsEnterKey(const QEvent *event);
void SetReadOnly(const QList<QLineEdit *> &boxes, bool readOnly);
