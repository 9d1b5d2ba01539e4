// The goods-receipt window's header: showing a receipt and its lines, browsing, the header fields,
// the supplier and staff pickers, editing and saving.
#include "backoffice/cinstock.h"
#include "backoffice/documentwindow.h"

#include "backoffice/engine/documentparty.h"
#include "backoffice/engine/documentshow.h"
#include "backoffice/engine/receipttotals.h"
#include "core/cglobal.h"
#include "core/creditterms.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/quantity.h"
#include "registers/cRef_Supply_Sql.h"
#include "ui/commonwidgets.h"
#include "ui/listkeys.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>

using namespace backoffice;
using namespace cglobal;

namespace {

QString gridMask() {
    return Language == ScreenLanguage::Lao ? QStringLiteral("#,###.##") : QStringLiteral("#,##0.00");
}

} // namespace

void Tinstock::showLines() {
    const QString number = editState_ == EditState::Add ? QString() : shownNumber_;
    std::vector<DocumentLine> lines;
    if (!number.isEmpty() && connection_.open())
        lines = ReadDocumentLines(connection_.db(), Tag, number).value_or(std::vector<DocumentLine>{});
    showLines(lines);
}

void Tinstock::showLines(const std::vector<DocumentLine> &read) {
    const ChosenLine chosen = chosenBeforeReload(std::vector<qint64>(lineIds_.begin(), lineIds_.end()));
    Table4->removeRows(0, Table4->rowCount());
    lineIds_.clear();
    std::vector<TotalsLine> lines;
    const QString mask = gridMask();
    const auto amount = [&mask](Money m) { return ReadOnlyCell(FormatMask(m, mask)); };
    const bool lao = Language == ScreenLanguage::Lao;
    const auto quantity = [lao](Money m) { return ReadOnlyCell(FormatQuantity(m, lao)); };
    // The discount percent keeps its two places in every language: 0.00, never an empty cell.
    const auto percent = [](Money m) { return ReadOnlyCell(FormatMask(m, QStringLiteral("#,##0.00"))); };
    for (const DocumentLine &l : read) {
        Table4->appendRow({ReadOnlyCell(l.proNo), ReadOnlyCell(l.proName), ReadOnlyCell(l.attrib),
                           ReadOnlyCell(l.expDate), quantity(l.proQty), ReadOnlyCell(l.proUnit), amount(l.unitPrice),
                           percent(l.discount), amount(l.price)});
        lineIds_.push_back(int(l.autoId));
        lines.push_back({l.unitPrice, l.proQty, l.discount, l.taxRate});
    }
    const std::optional<Money> discount = Money::parse(DBEdit6->text().trimmed());
    // A discount box that is no number leaves the shown totals as they were.
    if (discount && discount->isValid())
        totals_ = ComputeReceiptTotals(lines, Tag, settings_.typeVat, *discount);
    showTotals();
    keepShownLines(read);
    chooseAfterReload(chosen, std::vector<qint64>(lineIds_.begin(), lineIds_.end()));
}

void Tinstock::showTotals() {
    const QString mask = QStringLiteral("##,###,##0.00");
    Label55->setText(FormatMask(totals_.total, mask));
    Label16->setText(FormatMask(totals_.tax, mask));
    Label19->setText(FormatMask(totals_.sumTotal, mask));
    Panel3->setText(FormatMask(totals_.sumTotal, mask));
    for (QLabel *l : {Label60, Label16, Label62})
        l->setVisible(Tag == 4);
}

void Tinstock::RecalcTotals() {
    showLines();
}

void Tinstock::showShown(const ShownDocument &read) {
    HeadCustNo = header_.custNo;
    HeadCustName = header_.custName;
    HeadCustAttn = read.party.attn;
    HeadCustCard = read.party.card;
    HeadCustBirth = read.party.birth;
    ShowHeaderValues();
    ShowPartyAddress(read.party, {Edit4, Edit9, Edit11, Edit12, Edit13, Edit14});
    showLines(read.lines);
}

// The discount box shows the discount typed for the receipt (cust_disc), so that a save that does not
// touch the box keeps it; what its lines take off of it (the discount column, at most their total)
// shows in the totals below.
void Tinstock::ShowHeaderValues() {
    ShowTexts({Edit2, Edit3, Edit23, Edit24, DBEdit2, DBEdit1, DBEdit6},
              {HeadCustNo, HeadCustName, HeadCustAttn, HeadCustCard, shownNumber_, header_.invDate,
               header_.custDisc.toString()});
    ShowTermsAndSeller(header_, HeadSaleName, ComboBox1, ComboBox3, DBEdit4, DBEdit3);
}

void Tinstock::Button22Click() {
    refreshShown();
}

// ---- Header fields -------------------------------------------------------------------------------

void Tinstock::RecalcDueDate() {
    const QString due = DocumentDueDate(DBEdit1->text(), creditIndex(), DBEdit4->text());
    header_.dueDate = due;
    DBEdit4->setText(due);
}

void Tinstock::ComboBox1Chosen(bool byEnter) {
    if (editState_ != EditState::Normal) {
        HeadSaleName = ComboBox3->currentText();
        header_.saleName = HeadSaleName;
        if (byEnter || creditIndex() != HandTypedTerm)
            RecalcDueDate();
        DBEdit4->setReadOnly(creditIndex() != HandTypedTerm);
    }
    // The arrows step through the terms, the due date following each; Enter or Tab moves on.
    if (!SteppingThroughEntries(ComboBox1))
        DBEdit4->setFocus();
}

void Tinstock::ComboBox1CloseUp() {
    if (creditIndex() == HandTypedTerm) {
        DBEdit4->setReadOnly(false);
        return;
    }
    // A shown receipt keeps its stored due date; only a header being entered follows the term.
    if (editState_ != EditState::Normal)
        RecalcDueDate();
}

// The supplier into the header variables and boxes, from the register (PickedParty) or a code typed
// into Edit2 (DocumentParty): both carry the register's fields under the same names.
template <class Party> void Tinstock::showSupplier(const Party &p, int creditPosition) {
    HeadCustNo = p.code;
    HeadCustName = p.name;
    HeadCustAttn = p.attn;
    HeadCustCard = p.card;
    HeadCustBirth = p.birth;
    const QString boxes[] = {p.code, p.name, p.attn, p.card, p.add1, p.add2, p.add4, p.zip, p.tel, p.fax};
    QLineEdit *shown[] = {Edit2, Edit3, Edit23, Edit24, Edit4, Edit9, Edit11, Edit12, Edit13, Edit14};
    for (int i = 0; i < 10; ++i)
        shown[i]->setText(boxes[i]);
    if (creditPosition >= 0)
        ComboBox1->setCurrentIndex(creditPosition);
}

void Tinstock::useSupplier(const DocumentParty &party) {
    showSupplier(party, CreditTermPosition(party.creditLabel));
    // A purchase with VAT takes no discount from its supplier.
    DBEdit6->setText(Tag == 4 ? QStringLiteral("0") : party.discount.toString());
    RecalcDueDate();
    ComboBox3->setFocus();
}

void Tinstock::FillPartyHeader(const PickedParty &picked) {
    showSupplier(picked, picked.creditPosition);
    // The same discount as a supplier typed by code gives: none on a purchase with VAT.
    DBEdit6->setText(Tag == 4 ? QStringLiteral("0") : picked.discount.toString());
}

void Tinstock::Edit2Entered() {
    // "+" is no supplier code here; it looks nothing up.
    if (editState_ == EditState::Normal || Edit2->text() == QLatin1String("+") || !connection_.ensure())
        return;
    if (Edit2->text().isEmpty())
        return openFindPage();
    const std::optional<DocumentParty> party = typedParty();
    if (!party)
        return;
    if (editState_ == EditState::Add)
        DBEdit3->clear();
    useSupplier(*party);
}

void Tinstock::FillSalesperson(const QString &code, const QString &name) {
    HeadSaleNo = code;
    HeadSaleName = name;
    ComboBox3->setEditText(name);
}

void Tinstock::Button10Click() {
    ComboBox3->setFocus();
    SupplyLookupMode = QStringLiteral("1");
    (forms::Ref_Supply_Sql = new TRef_Supply_Sql)->exec();
}

void Tinstock::Button26Click() {
    PickSalesperson(QStringLiteral("1"));
}

void Tinstock::SpeedButton4Click() {
    if (editState_ != EditState::Normal || lineState_ != EditState::Normal || shownNumber_.isEmpty())
        return;
    rememberedNumber_ = shownNumber_;
    beginEdit();
    ComboBox3->setFocus();
}

void Tinstock::Button88Click() {
    if (editState_ == EditState::Normal || !connection_.ensure())
        return;
    // The prefix read at the first activation: a changed prefix counts from the next opening.
    const QString prefix = settings_.modePrefix(Tag);
    const HeaderSaveInput in{.mode = Tag,
                             .state = editState_,
                             .prefix = prefix,
                             .typeVat = settings_.typeVat,
                             .officeNo = OfficeNo,
                             .shown = header_,
                             .entry = {.dateText = DBEdit1->text(),
                                       .creditText = ComboBox1->currentText().trimmed(),
                                       .creditIndex = creditIndex(),
                                       .dueDateText = DBEdit4->text(),
                                       .salesperson = ComboBox3->currentText(),
                                       .refOrder = DBEdit3->text(),
                                       .discountText = DBEdit6->text(),
                                       .depositText = QString(),
                                       .custNo = HeadCustNo,
                                       .custName = HeadCustName,
                                       .custCard = HeadCustCard,
                                       .custDisc = Money()},
                             .now = QDateTime::currentDateTime(),
                             .language = Language};
    if (!discountBoxFits())
        return;
    PageControl1->setCurrentWidget(TabSheet1);
    const bool adding = editState_ == EditState::Add;
    const HeaderSaveResult saved = SaveDocumentHeader(connection_.db(), in, prompter());
    if (!saved.saved)
        return;
    series_ = DocumentSeries(connection_.db(), Tag, prefix);
    SetUiState(5);
    Button10->setEnabled(false);
    Button26->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtn1, BitBtn2, BitBtn3, Panel9})
        w->show();
    LockHeaderFields();
    for (QPushButton *b : {Button20, Button18, Button19, Button21, Button22})
        b->setEnabled(true);
    SetEditState(EditState::Normal);
    ShowDocument(saved.header.invNo);
    // The saved header's next work is its first line.
    FocusNextWork(this);
    // Told once the write frame has ended, never while other workstations wait on its lock.
    if (adding)
        HintAddProduct();
}

bool Tinstock::discountBoxFits() {
    // A receipt discount is a number from 0 up. Above the lines' total it waits in cust_disc for more
    // lines, whether typed when the receipt is added or when it is edited, and takes off their total
    // only.
    const std::optional<Money> typed = Money::parse(DBEdit6->text().trimmed());
    if (typed && typed->isValid() && typed->raw() >= 0)
        return true;
    prompter().info(QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
    DBEdit6->setFocus();
    return false;
}

void Tinstock::leaveDateBox() {
    // Only a date the clerk changed moves the due date: passing over the box leaves it as it is.
    if (editState_ == EditState::Normal || DBEdit1->text() == header_.invDate)
        return;
    header_.invDate = DBEdit1->text();
    RecalcDueDate();
}

// ---- Keys --------------------------------------------------------------------------------------

bool Tinstock::eventFilter(QObject *watched, QEvent *event) {
    if (lineBoxLeaving(watched, event))
        return true;
    if (event->type() == QEvent::FocusOut) {
        // A box is checked when it is left, however the focus goes (a message box taking it excepted).
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason) {
            QLineEdit *prices[] = {Edit16, Edit17, Edit20, Edit21, Edit22};
            for (int i = 0; i < 5; ++i)
                if (watched == prices[i] && lineState_ != EditState::Normal)
                    readSalePriceBox(i);
            if (watched == DBEdit1)
                leaveDateBox();
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        Image1Click();
        return true;
    }
    if (!IsEnterKey(event))
        return QWidget::eventFilter(watched, event);
    if (watched == Edit2)
        Edit2Entered();
    else if (watched == DBEdit2)
        DBEdit1->setFocus();
    else if (watched == DBEdit1) {
        if (editState_ != EditState::Normal) {
            header_.invDate = DBEdit1->text();
            RecalcDueDate();
        }
        ComboBox1->setFocus();
    } else if (watched == ComboBox1)
        ComboBox1Chosen(true);
    else if (watched == DBEdit4)
        ComboBox3->setFocus();
    else if (watched == ComboBox3)
        DBEdit3->setFocus();
    else if (watched == DBEdit3) {
        // Without the discount box (a receipt with VAT) the header's chain ends on Save.
        if (settings_.haveVat == QLatin1String("0"))
            DBEdit6->setFocus();
        else if (editState_ != EditState::Normal)
            Button88->setFocus();
    } else if (watched == DBEdit6) {
        if (editState_ != EditState::Normal)
            Button88->setFocus();
    } else if (watched == Edit26 || watched == DBGrid1)
        findPageEnter(watched);
    else
        enterMoves(watched);
    return true;
}
