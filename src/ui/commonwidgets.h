#pragma once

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
// Widens every column of a filled list to its widest text and its title, and gives the rest of the
// list's width to stretchColumn (the name), so that codes, names and telephone numbers read whole.
// measuredRows, when not negative, measures only the first rows (a list read by pages on demand).
void FitListColumns(QTableView *view, int stretchColumn, int measuredRows = -1);
// How a list's name column fares where the other columns leave it less than its text needs.
enum class LongText {
    // It keeps the width its text needs and the list scrolls sideways: listings, registers, pick lists.
    KeepsItsWidth,
    // It takes what the other columns leave and its text goes on over further lines, its row growing, so
    // that the last column (a line's amount) stays in view. For grids of few rows: every row is measured.
    Wraps,
};
// Keeps a grid's columns fitted as FitListColumns fits them while its rows, its titles and its width
// change: once the changes of a pass of the event loop are in, and whenever the grid is shown or resized
// or a vertical scroll bar comes or goes. Fitted once by FitListColumns, a grid is placed again only
// when its width changes.
void KeepColumnsFitted(QTableView *view, int stretchColumn, int measuredRows = -1,
                       LongText longText = LongText::KeepsItsWidth);
// The width a column of view needs to paint a text of textWidth pixels whole (not elided).
int CellWidthForText(const QTableView *view, int textWidth);

enum class NavigatorMove { First, Prior, Next, Last };
// The navigator DBNavigator1 with its buttons nbFirst, nbPrior, nbNext and nbLast; moved runs at a click.
QWidget *AddNavigator(QWidget *parent, QLayout *layout, const std::function<void(NavigatorMove)> &moved);

// The Lao screen has no question of its own; it asks in English rather than delete unasked.
QString DeleteQuestion();

bool IsEnterKey(const QEvent *event);
// The keys a clerk works window with, for every widget it holds, now or made later, so that a window is
// worked with keys alone:
// - Enter on a focused push button presses it, as Space does (outside a dialog a button does not by itself),
//   so that the chain of boxes a clerk keys along ends on a button that Enter presses;
// - Tab and Shift+Tab leave a grid and a multi-line box for the next and previous control (a grid's row
//   moves by the arrows only, and a Tab is never typed into a box);
// - a tab widget whose tab bar is hidden is no stop of its own: the focus goes on to its page;
// - a box that receives the focus holding a value has it selected, shown from its start, whatever brought
//   the focus (Tab, the Enter chain, a refusal, a save, a pick, a message box closing, the window coming to
//   the front), so that what is typed next replaces it; a value the window writes into the box before the
//   clerk types there is selected too. A click puts the cursor where it was clicked, as ever;
// - a save or a cancel that disables the button holding the focus hands it to the window's next piece of
//   work (SetNextWork), not to the button after it in the chain.
// - the widget that takes the focus, by whatever way, is scrolled into view in the scroll areas holding it.
void SetUpKeys(QWidget *window);
// The places, in order of preference, where a clerk's next piece of work starts in window (Add in a
// register, the add-line button in a document): the first that can take the focus takes it when a save
// or a cancel disables the button that held it. Never Close or a print button.
void SetNextWork(QWidget *window, const QList<QWidget *> &places);
// The first of window's next-work places that can take the focus now; nullptr when none can.
QWidget *NextWorkOf(const QWidget *window);
// Puts the focus on window's next piece of work, when one can take it.
void FocusNextWork(QWidget *window);
// Whether a box's leave check (a duplicate code, a refused flag) is to run for focusOut: not when the
// focus goes to one of ways (Cancel, Exit), which always end the work, nor when another window or a menu
// takes it.
bool LeaveCheckWanted(const QEvent *focusOut, std::initializer_list<const QWidget *> ways);
void SetReadOnly(const QList<QLineEdit *> &boxes, bool readOnly);
