// The sales-document window's party: the customer by code, by telephone, from the find page or from
// the customer register as a picker, and the salesperson from the staff register.
#include "backoffice/cmobile.h"
#include "backoffice/documentwindow.h"

#include "core/cglobal.h"
#include "core/creditterms.h"
#include "core/money.h"
#include "core/prompter.h"
#include "registers/cRef_Cust_Sql.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>

using namespace backoffice;
using namespace cglobal;

// Sets the party that the printed heading is later built from and leaves the boxes as they are.
// Refused lookups pass a default DocumentParty, so the code and name of an earlier customer don't
// stay behind with this document.
void Tmobile::takeParty(const DocumentParty &party) {
    HeadCustNo = party.code;
    HeadCustName = party.name;
    HeadCustAttn = party.attn;
    HeadCustCard = party.card;
    HeadCustGroup = party.group;
    HeadCustDisc = party.discount;
    header_.custDisc = party.discount;
    PickedCustNo = party.code;
}

void Tmobile::showParty(const DocumentParty &party) {
    takeParty(party);
    ShowTexts({Edit2, Edit3, Edit20, Edit23, Edit24}, {party.code, party.name, party.group, party.attn, party.card});
    ShowPartyAddress(party, {Edit4, Edit9, Edit11, Edit12, Edit13, Edit14});
    DBEdit6->setText(FormatMask(party.discount, QStringLiteral("#########0.00")));
    // The register stores a label; the header stores the term's position in the list.
    const int position = CreditTermPosition(party.creditLabel);
    // A label that isn't in the list gives a negative position and goes in as free text, so the
    // customer's term stays visible.
    if (position >= 0)
        ComboBox1->setCurrentIndex(position);
    else
        ComboBox1->setEditText(party.creditLabel);
    if (editState_ == EditState::Add)
        DBEdit3->clear();
    // Comes last, once this party's credit term is in ComboBox1.
    RecalcDueDate();
}

// Converts the register's pick into the type showParty takes. A field left out here reaches the
// boxes at its default.
void Tmobile::FillPartyHeader(const PickedParty &picked) {
    DocumentParty p;
    p.code = picked.code;
    p.name = picked.name;
    p.attn = picked.attn;
    p.card = picked.card;
    p.birth = picked.birth;
    p.group = picked.group;
    p.creditLabel = picked.creditLabel;
    p.add1 = picked.add1;
    p.add2 = picked.add2;
    p.add4 = picked.add4;
    p.zip = picked.zip;
    p.tel = picked.tel;
    p.fax = picked.fax;
    p.discount = picked.discount;
    showParty(p);
}

void Tmobile::FillSalesperson(const QString &code, const QString &name) {
    HeadSaleNo = code;
    HeadSaleName = name;
    header_.saleNo = code;
    header_.saleName = name;
    ComboBox3->setEditText(name);
}

void Tmobile::Button10Click() {
    if (editState_ == EditState::Normal)
        return;
    // Focus moves before the dialog runs, so closing it brings the user back to the salesperson
    // box. The mode is set before the dialog is constructed.
    ComboBox3->setFocus();
    CustLookupMode = QStringLiteral("1");
    (forms::Ref_Cust_Sql = new TRef_Cust_Sql)->exec();
}

void Tmobile::Button27Click() {
    ComboBox3->setFocus();
    PickSalesperson(QStringLiteral("2"));
}

// An empty box opens the find page with the search set to names (index 1). A code that finds
// nobody clears the held party but leaves the typed text, and the focus isn't moved on.
void Tmobile::Edit2Enter() {
    if (editState_ == EditState::Normal || !connection_.ensure())
        return;
    if (Edit2->text().isEmpty()) {
        Panel2->hide();
        PageControl1->setCurrentWidget(fine_cust_mobile);
        RadioGroup2->setItemIndex(1);
        Edit26->setFocus();
        return;
    }
    const std::optional<DocumentParty> party = typedParty();
    if (!party)
        return takeParty(DocumentParty{});
    showParty(*party);
    ComboBox3->setFocus();
}

// Looks the customer up by telephone. Both failures forget the held party and empty the box;
// read.ok separates a number nobody has from a read that failed, and picks the message. Focus goes
// on to Edit14 either way.
void Tmobile::Edit13Enter() {
    if (editState_ == EditState::Normal || Edit13->text().isEmpty() || !connection_.ensure())
        return;
    const PartyRead read = FindCustomerByTelephone(connection_.db(), Edit13->text());
    if (!read.found) {
        takeParty(DocumentParty{});
        prompter().warning(read.ok ? TelephoneNotFoundMessage() : DocumentLockedMessage());
        Edit13->clear();
    } else {
        showParty(read.party);
    }
    Edit14->setFocus();
}

// Finds a row of the customer list. A code must match whole, ignoring case; a name matches by its
// beginning, with case: "An" finds "Anda", "an" doesn't. The first hit wins.
void Tmobile::Edit26Enter() {
    const bool byCode = RadioGroup2->itemIndex() == 0;
    const QString text = Edit26->text();
    int found = -1;
    for (int row = 0; row < list_cust->rowCount() && found < 0; ++row) {
        const QString value = list_cust->item(row, byCode ? 0 : 1)->text();
        if (byCode ? value.compare(text, Qt::CaseInsensitive) == 0 : value.startsWith(text))
            found = row;
    }
    // Without a hit the grid's current row stands, or the first row if none is current. The box
    // then takes that row's value, so it agrees with the selection.
    int row = found >= 0 ? found : DBGrid1->currentIndex().row();
    if (row < 0 && list_cust->rowCount() > 0)
        row = 0;
    if (row >= 0) {
        DBGrid1->selectRow(row);
        Edit26->setText(list_cust->item(row, byCode ? 0 : 1)->text());
    }
    Button7->setFocus();
}

void Tmobile::Button7Click() {
    // The main page returns before the lookup, so a refusal is also shown there.
    Panel2->show();
    PageControl1->setCurrentWidget(TabSheet1);
    const int row = DBGrid1->currentIndex().row();
    // With no current row the code stays empty, the lookup is skipped and the pick is refused like
    // an unknown code.
    const QString code = row >= 0 ? list_cust->item(row, 0)->text() : QString();
    const PartyRead read =
        code.isEmpty() || !connection_.open() ? PartyRead{} : FindPartyByCode(connection_.db(), Tag, code);
    if (!read.found) {
        takeParty(DocumentParty{});
        return refuseParty(tri(PartyCodeNotFoundMessage(), QStringLiteral("Cannot find Data.."), QString()));
    }
    showParty(read.party);
    // showParty clears this box only while adding; a pick from the find page clears it in the
    // other states too.
    DBEdit3->clear();
    ComboBox3->setFocus();
}

// The shared field and line handlers go first, and what they consume never reaches the Enter rules
// below. Returning true swallows the key.
bool Tmobile::eventFilter(QObject *watched, QEvent *event) {
    if (fieldEvent(watched, event) || lineBoxLeaving(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress && Panel8->isVisible() &&
        lineEntryKey(watched, static_cast<QKeyEvent *>(event)->key()))
        return true;
    if (event->type() == QEvent::KeyPress && IsEnterKey(event)) {
        if (watched == Edit2) {
            Edit2Enter();
            return true;
        }
        if (watched == Edit13 || watched == Edit23) {
            Edit13Enter();
            return true;
        }
        if (watched == Edit26) {
            Edit26Enter();
            return true;
        }
        if (watched == DBGrid1) {
            Button7->setFocus();
            return true;
        }
        if (watched == DBGrid2) {
            // Enter walks the line grid's columns from the code to the price and back to the code.
            const QModelIndex at = DBGrid2->currentIndex();
            // Column 3 moves to 4, and column 5 goes back to 0 in the same row. Past column 5 the
            // cell stays, though the key is still consumed.
            if (at.isValid() && at.column() <= 5)
                DBGrid2->setCurrentIndex(Table4->index(at.row(), at.column() == 5 ? 0 : at.column() + 1));
            return true;
        }
        if (watched == ComboBox1) {
            ComboBox1Chosen();
            // False lets the combo box handle Enter itself as well.
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}
