// The goods-receipt window's supplier find page and help page.
#include "backoffice/cinstock.h"

#include "backoffice/engine/documentlists.h"
#include "backoffice/engine/receiptbrowse.h"
#include "core/cglobal.h"
#include "core/creditterms.h"
#include "core/prompter.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"
#include "ui/windowsupport.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace backoffice;
using namespace cglobal;

void Tinstock::buildFindPage() {
    buildPartyFindPage("Label43");
    // Index 0 means searching by code and 1 by name; findPageEnter and Button7Click both read it
    // that way.
    RadioGroup2->setItemIndex(1);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit26, DBGrid1})
        w->installEventFilter(this);
}

// The picture label stays empty until Image1Click loads the picture into it.
void Tinstock::buildHelpPage() {
    auto *v = new QVBoxLayout(help_inv);
    HelpPicture = new QLabel(help_inv);
    HelpPicture->setObjectName(QStringLiteral("HelpPicture"));
    HelpPicture->setAlignment(Qt::AlignCenter);
    HelpPicture->setScaledContents(false);
    // A picture larger than the page is shown cut rather than making the window grow.
    HelpPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Button4 = new QPushButton(QStringLiteral("กลับหน้าหลัก"), help_inv);
    Button4->setObjectName(QStringLiteral("Button4"));
    v->addWidget(HelpPicture, 1);
    v->addWidget(Button4, 0, Qt::AlignLeft);
    connect(Button4, &QPushButton::clicked, this, &Tinstock::Button4Click);
    Image1->installEventFilter(this);
}

// The old rows go before the connection is checked, so a lost connection leaves an empty list and
// not an outdated one. Column 0 holds the code and column 1 the name, which findPageEnter relies
// on; the model owns the items handed to it.
void Tinstock::fillSupplierList() {
    list_cust->removeRows(0, list_cust->rowCount());
    if (!connection_.ensure())
        return;
    for (const auto &[code, name] : PartyCodesAndNames(connection_.db(), Tag))
        list_cust->appendRow({new QStandardItem(code), new QStandardItem(name)});
}

// The list is read anew at each opening. Panel2 stays hidden while the page is up, and
// Button7Click shows it again.
void Tinstock::openFindPage() {
    fillSupplierList();
    Panel2->hide();
    PageControl1->setCurrentWidget(fine_cust_mobile);
    RadioGroup2->setItemIndex(1);
    Edit26->setFocus();
}

// Handles Enter on the find page. From the grid it copies the current row into the box; from the
// box it looks for a matching row. Both end on Button7, which reads only the box.
void Tinstock::findPageEnter(QObject *watched) {
    const int column = RadioGroup2->itemIndex() == 0 ? 0 : 1;
    if (watched == DBGrid1) {
        // The row keyed to is taken as a click takes it: "use this one" reads the box.
        const int at = DBGrid1->currentIndex().row();
        if (at >= 0 && at < list_cust->rowCount())
            Edit26->setText(list_cust->item(at, column)->text());
        return Button7->setFocus();
    }
    const QString text = Edit26->text().trimmed();
    // The search starts from the row already chosen, so a text that matches nothing falls back to
    // that row.
    int row = DBGrid1->currentIndex().row();
    for (int r = 0; r < list_cust->rowCount(); ++r) {
        const QString value = list_cust->item(r, column)->text();
        // A code must match as a whole, in either case of letters: "a01" finds "A01" but not
        // "A012". A name matches by its beginning and exact case, so "Pa" finds "Paper Shop" and
        // "pa" does not; an empty text takes the first name.
        if (column == 0 ? value.compare(text, Qt::CaseInsensitive) == 0 : value.startsWith(text)) {
            row = r;
            break;
        }
    }
    // The box is given the full value of the row, because Button7Click searches by the whole name
    // and a typed beginning would not do. With no match and no current row the text stays as
    // typed.
    if (row >= 0 && row < list_cust->rowCount()) {
        DBGrid1->selectRow(row);
        Edit26->setText(list_cust->item(row, column)->text());
    }
    Button7->setFocus();
}

// The main page comes back first, whether or not a supplier is then found.
void Tinstock::Button7Click() {
    PageControl1->setCurrentWidget(TabSheet1);
    Panel2->show();
    if (!connection_.ensure())
        return;
    // The supplier is read again from what the box holds, by code or by the whole name.
    const QString text = Edit26->text();
    const PartyRead read = RadioGroup2->itemIndex() == 0 ? FindPartyByCode(connection_.db(), Tag, text)
                                                         : FindSupplierByName(connection_.db(), Tag, text);
    // A read that worked but found nobody is told as not found; a read that failed gets the locked
    // message instead.
    if (!read.found)
        return refuseParty(read.ok ? SupplierNotFoundMessage(Language) : DocumentLockedMessage());
    useSupplier(read.party);
    DBEdit3->clear();
}

void Tinstock::Image1Click() {
    ShowPicture(HelpPicture, QStringLiteral("pict_help.jpg"));
    Panel2->hide();
    PageControl1->setCurrentWidget(help_inv);
}

// Brings back the page and the panel that Image1Click put away.
void Tinstock::Button4Click() {
    PageControl1->setCurrentWidget(TabSheet1);
    Panel2->show();
}
