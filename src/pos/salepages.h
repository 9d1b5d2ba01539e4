#pragma once

// The parts both sale windows are built from: the sale page with its line entry, the two search
// pages, the reprint page, the cash page and the totals panel. Each part owns its designer-named
// children at their designed places; the window wires them to its sale steps and keeps pointers
// with the same names, so a window reads `Edit4` whichever part holds it.

#include "core/money.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class RadioGroup;

namespace saleform {

// Builders of a designer-named child at its designed place.
template <typename T> T *make(QWidget *parent, const char *name) {
    T *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}
QFrame *panel(QWidget *parent, const char *name, int x, int y, int w, int h);
QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h = 22);
QLineEdit *edit(QWidget *parent, const char *name, int x, int y, int w, int h = 26);
QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h = 30);
// A read-only grid choosing whole rows, one at a time.
QTableView *grid(QWidget *parent, const char *name, int x, int y, int w, int h);
// First, previous, next and last row of grid (nbFirst, nbPrior, nbNext, nbLast) under the grid.
QWidget *navigator(QWidget *page, const char *name, QTableView *grid);
// Sets the caption of a label, a button or a group box.
void setText(QWidget *w, const QString &text);

// The grid's current row; the first row when none is current, -1 when the grid is empty.
int currentRow(const QTableView *grid);
QString cell(const QTableView *grid, int row, int column);
// Selects the first row whose column begins with text; the list stays where it is when none does.
void locate(QTableView *grid, int column, const QString &text, Qt::CaseSensitivity cs);
void focusAndSelect(QLineEdit *box);
// Gives a choice list the items of the screen language. The buttons are renamed where there are as
// many as before, so the chosen item and the focus an item holds stay where they were: captions set at
// an activation must not take the cashier's focus away.
void setChoiceItems(RadioGroup *group, const QStringList &items);
// A mouse button released over the widget it was pressed on, as a click is.
bool isClick(QObject *watched, QEvent *e);
// The window's designed page, Body, of the design size, inside a scroll area (BodyScroll) filling the
// window: on a screen too small for the design the window scrolls instead of leaving its lower
// buttons off the screen.
QWidget *scrollingBody(QWidget *window, const QSize &design);
// Sizes and places window within the available part of a screen, at most the design size (with the
// scroll bars it then needs), at its designed place (DesignPlace) where that fits.
void fitInto(QWidget *window, const QSize &design, const QRect &available);
// Where both sale windows are designed to stand: top 3, left 1.
inline constexpr QPoint DesignPlace{1, 3};

// Sizes the columns to their contents; the name column takes the room the others leave.
void fitGridColumns(QTableView *grid, int nameColumn);

// The captions of each grid's columns, kept so that they are set again whenever a grid's model is
// read anew (a null caption leaves the column's own).
class GridCaptionBook {
public:
    void set(QTableView *grid, const QStringList &captions);
    void apply(QTableView *grid) const;
    QStringList captions(QTableView *grid) const { return captions_.value(grid); }

private:
    QHash<QTableView *, QStringList> captions_;
};

} // namespace saleform

// Page main: the lines of the bill, the entry of a line, the discounts on the whole bill and the
// picture buttons.
class LineEntryPage : public QWidget {
    Q_OBJECT
public:
    explicit LineEntryPage(QWidget *parent);

    // A page of picture buttons under its tab, the buttons named as given, filled row by row.
    QList<QLabel *> addPictureButtonPage(const char *name, const QString &tab, const QStringList &buttons, int columns);
    // Moves the chosen line of the grid by delta, within the lines; the last line when none is chosen.
    void moveLine(int delta);
    // Quantity "1" in its box, focused and open for typing, the product code cleared.
    void FocusQuantity();
    // The line discount box focused and open for typing.
    void FocusLineDiscount();

    QTableView *DBGrid1; // lines of the bill
    QFrame *Panel4;      // line entry
    QLabel *Label20;
    QLineEdit *Edit4; // product code
    QLabel *Label6;
    QLineEdit *Edit5; // quantity
    QLabel *Label40;
    QLineEdit *Edit7;         // line discount percent
    QPushButton *Button8;     // product search, F8
    QLineEdit *Edit9;         // salesperson name, hidden
    QLabel *Label27;          // "F1"
    QLabel *Image500;         // help picture
    QTabWidget *PageControl2; // picture-button pages
    QPushButton *Button10;    // F12 post bill
    QPushButton *Button15;    // discount percent on all lines
    QPushButton *Button7;     // F3 cash discount
    QPushButton *Button16;    // delete line
    QLabel *Image23;          // previous line
    QLabel *Image24;          // next line
    QFrame *Panel2;           // percent for all lines
    QLabel *Label41;
    QLineEdit *Edit11; // percentage given to every line
    QLabel *Label31;
    QFrame *Panel6; // cash discount
    QLabel *Label10;
    QLabel *Label9;
    QLineEdit *DBEdit1; // cash discount amount
};

// Panel8: the bill's credit, due date and amounts beside the pages.
class SaleTotalsPanel : public QFrame {
    Q_OBJECT
public:
    explicit SaleTotalsPanel(QWidget *parent);

    QLabel *Label38, *Label39;           // credit term caption, value
    QLabel *Label36, *Label37;           // due date caption, value
    QLabel *Label8, *Label16, *Label24;  // captions of the amounts
    QLabel *Label14, *Label15, *Label11; // tax, grand total, cash discount
    QLabel *Label18;
    QLabel *Label21; // file name of the product picture, never shown
};

// Page find_product: the product list searched by code or by name.
class ProductSearchPage : public QWidget {
    Q_OBJECT
public:
    // withNavigator: the record navigator under the list.
    ProductSearchPage(QWidget *parent, bool withNavigator);

    // Moves the list to the first product whose code or name, by the chosen order, begins with the
    // typed text.
    void locateTyped();
    // Shows the product's picture, or the stand-in picture when it has none; gives the file shown, or
    // the not-found note.
    QString showPicture(const QString &code);

    QLabel *Label19;
    QLineEdit *MaskEdit1; // search text
    RadioGroup *RadioGroup1;
    QPushButton *Button13; // refresh
    QPushButton *Button5;  // use
    QPushButton *Button6;  // cancel
    QTableView *DBGrid5;
    QWidget *ProductNavigator = nullptr;
    QLabel *Image35;         // picture of the chosen product
    QLabel *SearchModeLabel; // order of the list, beside the search box
};

// Page find_cust: the customer list searched by code, name or telephone.
class CustomerSearchPage : public QWidget {
    Q_OBJECT
public:
    CustomerSearchPage(QWidget *parent, bool withNavigator);

    // The list column the chosen order searches: code, name or telephone.
    int searchColumn() const;
    // Moves the list to the first customer whose searched column begins with the typed text, in any case.
    void locateTyped();
    // The current customer's searched column into the search box.
    void takeCurrentRow();

    QLabel *Label2;
    QLineEdit *Edit10; // search text
    RadioGroup *RadioGroup2;
    QPushButton *Button9;  // use the chosen customer
    QPushButton *Button17; // cancel
    QTableView *DBGrid3;
    QWidget *CustomerNavigator = nullptr;
};

// Page print: the bills of the window's series, to be shown and printed again.
class ReprintPage : public QWidget {
    Q_OBJECT
public:
    explicit ReprintPage(QWidget *parent);

    // Widths of the bill list's columns from the widest values of the whole series, as shown: the
    // longest number and date and the totals at both ends; the customer name takes what is left.
    void sizeColumns(const QString &number, const QString &date, const QStringList &totals);

    QLabel *Label7;
    QLabel *Label28;
    QPushButton *Button2; // print this bill
    QPushButton *Button3; // close the page
    QTableView *DBGrid2;
    QWidget *BillNavigator;
};

// Page cash: the amount due, the cash received, the change and the banknote and coin pictures.
class CashPage : public QWidget {
    Q_OBJECT
public:
    // withCurrency: the currency choice RadioGroup3 (a window taking one currency has none).
    CashPage(QWidget *parent, bool withCurrency);

    QLabel *Label26; // page title
    QLabel *Label35;
    QLabel *Label30; // amount due
    QLabel *Label32;
    QLineEdit *Edit6; // cash received
    QLabel *Label34;
    QLabel *Label33;                   // change
    QPushButton *Button21;             // clear the cash
    QPushButton *Button20;             // OK
    QPushButton *Button12;             // thank you: saves the payment
    QPushButton *Button11;             // back to the sale
    RadioGroup *RadioGroup3 = nullptr; // currency
    // Banknotes and coins: 1000, 500, 100, 50, 20, 10, 5, 2, 1, 0.50, 0.25; a missing picture shows the value.
    QPushButton *Image25, *Image26, *Image27, *Image28, *Image29, *Image30, *Image31, *Image32, *Image33, *Image34,
        *Image36;

    // The cash taken, the change worked out from it, and whether the cash covers the amount due.
    Money CashAmount;
    Money ChangeAmount;
    bool CashEnough = false;

    void resetCash();
    // A banknote or coin picture adds its value to the cash in the box, typed or clicked.
    void MoneyPictureClick(Money value);
    // Clears the cash for a new count.
    void Button21Click();
};
