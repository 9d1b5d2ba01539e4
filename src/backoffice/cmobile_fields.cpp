// The sales-document window's box handlers: Enter from box to box, and the boxes that recompute
// something when they are entered or left.
#include "backoffice/cmobile.h"
#include "backoffice/documentwindow.h"

#include "backoffice/productlistpanel.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/prompter.h"
#include "trade/entrylimits.h"
#include "ui/clerkkeys.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace backoffice;

namespace {

void colour(QWidget *w, const QColor &c) {
    PaintRole(w, QPalette::Base, c);
}

} // namespace

void Tmobile::watchFields() {
    for (QWidget *w : std::initializer_list<QWidget *>{Edit3, Edit20, Edit4, Edit9, Edit11, Edit12, DBEdit2, DBEdit1,
                                                       DBEdit5, DBEdit4, ComboBox3, DBEdit3, ComboBox1, Edit8, Edit16})
        w->installEventFilter(this);
}

// The bill discount (Edit8) or the deposit (Edit16) as it is left: a negative amount counts as none,
// a text that is no number is refused and the amounts stay as they were.
void Tmobile::amountBoxLeft(QLineEdit *box) {
    const std::optional<Money> m = Money::parse(box->text().trimmed());
    if (!m || !m->isValid()) {
        prompter().warning(QStringLiteral("Data Error..."));
        box->setText(QStringLiteral("0.00"));
        box->setFocus();
        return;
    }
    if (*m < Money())
        box->setText(QStringLiteral("0.00"));
    // A bill discount takes off at most what the lines come to: before the first line, nothing. It is
    // refused as the till refuses it, and the discount held before stays.
    if (box == Edit8 && !DiscountFitsLines(Tag, *m, linesTotal_)) {
        prompter().info(DiscountAboveLinesMessage(cglobal::Language));
        box->setText(FormatMask(header_.discount, QStringLiteral("#######0.00")));
        box->setFocus();
        return;
    }
    if (box == Edit8)
        header_.discount = *m < Money() ? Money() : *m;
    RecalcTotals();
}

bool Tmobile::fieldEvent(QObject *watched, QEvent *event) {
    const bool editing = editState_ != EditState::Normal;
    if (event->type() == QEvent::FocusIn) {
        if (watched == ComboBox1 && !editing)
            DBEdit4->setFocus();
        else if (watched == ComboBox3 && editing)
            colour(ComboBox3, QColor(255, 255, 0));
        else if (watched == ComboBox3)
            DBEdit3->setFocus();
        else if (watched == products->MaskEdit1)
            stockMarker();
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == ComboBox3)
            colour(ComboBox3, Qt::white);
        else if ((watched == DBEdit1 || watched == DBEdit5) && editing && DBEdit1->text() != header_.invDate) {
            // Only a date the clerk changed moves the due date: passing over the box leaves it as it is.
            header_.invDate = DBEdit1->text();
            RecalcDueDate();
        } else if ((watched == Edit8 || watched == Edit16) && editing &&
                   LeaveCheckWanted(event, {SpeedButton6, SpeedButton2})) {
            // Cancel and Exit drop the document whatever the box holds: only going on with it checks the box.
            amountBoxLeft(static_cast<QLineEdit *>(watched));
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    QWidget *next = nullptr;
    if (watched == Edit3 || watched == Edit20)
        next = Edit4;
    else if (watched == Edit4)
        next = Edit9;
    else if (watched == Edit9)
        next = Edit11;
    else if (watched == Edit11)
        next = Edit12;
    else if (watched == Edit12)
        next = Edit13;
    else if (watched == DBEdit2)
        next = DBEdit1;
    else if (watched == DBEdit1 || watched == DBEdit5)
        next = ComboBox1;
    else if (watched == DBEdit4) // a locked salesperson box hands on at once
        next = ComboBox3->isEnabled() ? static_cast<QWidget *>(ComboBox3) : DBEdit3;
    else if (watched == ComboBox3)
        next = DBEdit3;
    else if (watched == DBEdit3) // on to the bill discount, which leads to Save, as the goods receipt goes
        next = Edit8->isVisible() && Edit8->isEnabled() ? static_cast<QWidget *>(Edit8) : Button88;
    else if (watched == Edit8 || watched == Edit16)
        next = editing ? static_cast<QWidget *>(Button88) : static_cast<QWidget *>(watched);
    if (!next)
        return false;
    next->setFocus();
    return true;
}

void Tmobile::stockMarker() {
    QPalette pal = Shape4->palette();
    if (Tag >= 1 && Tag <= 4) {
        stockFlag_ = QStringLiteral("1");
        pal.setColor(QPalette::Window, QColor(0, 0, 255));
        Label25->setText(QStringLiteral(" <Update Stock>"));
    } else if (Tag == 5) {
        stockFlag_ = QStringLiteral("0");
        pal.setColor(QPalette::Window, QColor(0, 128, 0));
        Label25->setText(QStringLiteral(" <Not Update Stock>"));
    }
    Shape4->setPalette(pal);
    Shape4->setAutoFillBackground(true);
    products->DBGrid3->setEnabled(true);
}
