// The sales-document window's header: showing a document, adding, editing, saving and abandoning it.
#include "backoffice/cmobile.h"
#include "backoffice/documentwindow.h"

#include "backoffice/engine/documentshow.h"
#include "core/cglobal.h"
#include "core/counterrepair.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/quantity.h"
#include "registers/cRef_Cust_Sql.h"
#include "trade/billtotals.h"
#include "trade/docnumbering.h"
#include "ui/commonwidgets.h"
#include "ui/listkeys.h"

#include <QComboBox>
#include <QDateTime>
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

// The mask has no grouping commas because these texts go into entry boxes that are read back as
// amounts: 1234.5 is shown as 1234.50.
QString plain(Money m) {
    return FormatMask(m, QStringLiteral("#########0.00"));
}

// Text that does not parse to a valid amount counts as zero, and nobody is told. The message to
// the clerk comes from amountBoxLeft when the box is left.
Money typedMoney(const QString &text) {
    const std::optional<Money> m = Money::parse(text.trimmed());
    return m && m->isValid() ? *m : Money();
}

} // namespace

// An empty number, a mode without a document kind and a failed read all end in an empty list. The
// grid is then emptied, so rows of the document shown before never stay under a new header.
void Tmobile::showLines(const QString &number) {
    std::vector<DocumentLine> lines;
    if (KindOf(Tag) && !number.isEmpty())
        lines = ReadDocumentLines(connection_.db(), Tag, number).value_or(std::vector<DocumentLine>{});
    showLines(std::move(lines));
}

namespace {

std::vector<qint64> rowIdsOf(const std::vector<DocumentLine> &lines) {
    std::vector<qint64> ids;
    ids.reserve(lines.size());
    for (const DocumentLine &l : lines)
        ids.push_back(l.autoId);
    return ids;
}

} // namespace

// Fills the grid and the totals from lines already read. The bill discount is taken from Edit8 and
// the deposit from header_.earn, so callers must have both up to date before they call.
void Tmobile::showLines(std::vector<DocumentLine> read) {
    // The choice has to be noted while lines_ still holds the old rows; after the move below their
    // ids are gone.
    const ChosenLine chosen = chosenBeforeReload(rowIdsOf(lines_));
    // Only the rows are removed: clearing the whole model would also drop the column titles set by
    // ApplyLanguageCaptions.
    Table4->removeRows(0, Table4->rowCount());
    lines_ = std::move(read);
    std::vector<StoredSaleLine> lines;
    // The Lao screen shows quantities and amounts without trailing zeros; the discount keeps two places.
    const bool lao = Language == ScreenLanguage::Lao;
    // An amount of 1500 shows as 1,500 on the Lao screen and as 1,500.00 on the others.
    const QString mask = lao ? QStringLiteral("#,###.##") : QStringLiteral("#,##0.00");
    const auto amount = [&mask](Money m) { return ReadOnlyCell(FormatMask(m, mask)); };
    const auto quantity = [lao](Money m) { return ReadOnlyCell(FormatQuantity(m, lao)); };
    const auto percent = [](Money m) { return ReadOnlyCell(FormatMask(m, QStringLiteral("#,##0.00"))); };
    for (const DocumentLine &l : lines_) {
        // The ten cells follow the order of kLineTitles, and grid row i stands for lines_[i]. A
        // new column has to be added in both places.
        Table4->appendRow({ReadOnlyCell(l.proNo), ReadOnlyCell(l.proName), ReadOnlyCell(l.attrib), quantity(l.proQty),
                           ReadOnlyCell(l.proUnit), amount(l.unitPrice), percent(l.discount), amount(l.price),
                           ReadOnlyCell(l.warnDate), ReadOnlyCell(l.attrib2)});
        lines.push_back({l.price, l.tax});
    }
    const Money discount = typedMoney(Edit8->text());
    const BillTotals bill = KeepBillDiscount(ComputeBillTotals(lines, Tag, settings_.typeVat, discount), Tag, discount);
    // This is the limit amountBoxLeft holds a bill discount against, so it must follow every
    // change of the lines.
    linesTotal_ = bill.total;
    showTotals(TotalsWithDeposit(bill, header_.earn));
    keepShownLines(lines_);
    chooseAfterReload(chosen, rowIdsOf(lines_));
}

// Writes the computed discount back into Edit8, so the box shows the amount the other totals were
// worked out with.
void Tmobile::showTotals(const DocumentTotals &t) {
    const bool vat = IsVatMode(Tag);
    for (QLabel *l : {Label60, Label16, Label62})
        l->setVisible(vat);
    Label55->setText(FormatMask(t.bill.total, vat ? QStringLiteral("#,##0.00") : QStringLiteral("##,###,##0.00")));
    Edit8->setText(FormatMask(t.bill.discount, QStringLiteral("#######0.00")));
    Label16->setText(FormatMask(t.bill.tax, vat ? QStringLiteral("#,##0.00") : QStringLiteral("##,###,##0.00")));
    Label50->setText(FormatMask(t.balance, QStringLiteral("#,##0.00")));
    // The big figure and the words below both come from sumTotal and so agree with each other; the
    // balance after the deposit stands only in Label50.
    Panel3->setText(FormatMask(t.bill.sumTotal, QStringLiteral("##,###,##0.00")));
    Label_say->setText(Language == ScreenLanguage::English ? BahtTextEnglish(t.bill.sumTotal)
                       : Language == ScreenLanguage::Lao   ? KipText(t.bill.sumTotal)
                                                           : BahtText(t.bill.sumTotal));
}

// Reads the lines from the database again instead of using lines_. While a document is being added
// the number is left empty, so no stored lines are counted, whatever shownNumber_ holds.
void Tmobile::RecalcTotals() {
    const QString number = editState_ == EditState::Add ? QString() : shownNumber_;
    // Must come before showLines, which takes the deposit from header_ and not from the box.
    header_.earn = typedMoney(Edit16->text());
    showLines(number);
}

void Tmobile::showShown(const ShownDocument &read) {
    // The document keeps its own party name, card and discount; the register adds attention, group
    // and address.
    DocumentParty party = read.party;
    // The header's own values replace the register's here, so a customer renamed later still
    // appears on an old document under the name it was written with.
    party.code = header_.custNo;
    party.name = header_.custName;
    party.card = header_.custCard;
    party.discount = header_.custDisc;
    takeParty(party);
    ShowHeaderValues();
    ShowPartyAddress(party, {Edit4, Edit9, Edit11, Edit12, Edit13, Edit14});
    DBEdit2->setText(shownNumber_);
    // Comes last because the totals read Edit8, which ShowHeaderValues has just filled; earlier,
    // the previous document's discount would be used.
    showLines(read.lines);
}

// Boxes and values are paired by position, so both lists must be changed together.
void Tmobile::ShowHeaderValues() {
    ShowTexts({Edit2, Edit3, Edit20, Edit23, Edit24, DBEdit1, DBEdit5, DBEdit6},
              {HeadCustNo, HeadCustName, HeadCustGroup, HeadCustAttn, HeadCustCard, header_.invDate, header_.invTime,
               plain(header_.custDisc)});
    ShowTermsAndSeller(header_, HeadSaleName, ComboBox1, ComboBox3, DBEdit4, DBEdit3);
    Edit8->setText(plain(header_.discount));
    Edit16->setText(plain(header_.earn));
    CashReceived = header_.cash;
    TempAmount = header_.sumTotal;
    // Cash of 1000.00 against a total of 850.00 gives a change of 150.00.
    CashChange = CashReceived - TempAmount;
}

// Empties the boxes only; the HeadCust values behind them stay, and Button88Click saves those, not
// the texts of the code and name boxes.
void Tmobile::clearPartyBoxes() {
    for (QLineEdit *e : {Edit2, Edit3, Edit20, Edit4, Edit9, Edit11, Edit12, Edit13, Edit14, Edit23, Edit24})
        e->clear();
}

void Tmobile::SpeedButton1Click() {
    if (editState_ != EditState::Normal || !connection_.ensure())
        return;
    HeadCustDisc = Money();
    HeadCustGroup.clear();
    Panel3->setText(QStringLiteral("0.00"));
    beginNewDocument();
    for (QLineEdit *e : {Edit20, DBEdit5})
        e->clear();
    DBEdit6->setText(QStringLiteral("0"));
    Edit8->setText(QStringLiteral("0"));
    Edit16->setText(QStringLiteral("0"));
    DBEdit5->setText(header_.invTime);
    linesTotal_ = Money(); // a new document has no lines for a discount to come off
    showTotals(TotalsWithDeposit(BillTotals{}, Money()));
    Edit8->setReadOnly(false);
    Edit16->setReadOnly(false);
    Edit2->setFocus();
    BillNo = workingKey_;
    // Stays off until the header is saved: Button88Click turns it on again in mode 2.
    SpeedButton10->setEnabled(false);
    AskPartyAndSeller(CustLookupMode, forms::Ref_Cust_Sql, QStringLiteral("2"), Edit2);
}

void Tmobile::SpeedButton4Click() {
    if (editState_ != EditState::Normal || shownNumber_.isEmpty())
        return;
    beginEdit();
    Edit8->setReadOnly(false);
    Edit16->setReadOnly(false);
    // The due date may be typed only with the hand-typed term; with the other terms RecalcDueDate
    // works it out.
    DBEdit4->setReadOnly(creditIndex() != HandTypedTerm);
    ComboBox3->setFocus();
}

// Collects the boxes' raw texts and the held customer values for SaveDocumentHeader. Only when
// that reports success does the window leave the edit state.
void Tmobile::Button88Click() {
    if (editState_ == EditState::Normal || !connection_.ensure())
        return;
    HeaderSaveInput in;
    in.mode = Tag;
    in.state = editState_;
    // The numbering reads the prefix of the window's mode afresh: the settings may have changed it.
    const std::optional<QString> prefix = docnumbering::ReadPrefix(connection_.db(), Tag);
    // Modes 1 to 4 use array places 0 to 3, hence the range check before the index. If the prefix
    // cannot be read, the one already held stays in use.
    if (prefix && Tag >= 1 && Tag <= 4)
        settings_.prefixes[std::size_t(Tag - 1)] = *prefix;
    in.prefix = settings_.modePrefix(Tag);
    in.typeVat = settings_.typeVat;
    in.officeNo = OfficeNo;
    in.shown = header_;
    in.now = QDateTime::currentDateTime();
    in.language = Language;
    HeaderEntry &e = in.entry;
    e.dateText = DBEdit1->text();
    e.creditText = ComboBox1->currentText();
    e.creditIndex = creditIndex();
    e.dueDateText = DBEdit4->text();
    e.salesperson = ComboBox3->currentText();
    e.refOrder = DBEdit3->text();
    e.discountText = Edit8->text();
    e.depositText = Edit16->text();
    e.custNo = HeadCustNo;
    e.custName = HeadCustName;
    e.custCard = HeadCustCard;
    e.custDisc = HeadCustDisc;
    // Noted now because the state is back to Normal by the time the hint at the end needs it.
    const bool adding = editState_ == EditState::Add;
    const HeaderSaveResult saved = SaveDocumentHeader(connection_.db(), in, prompter());
    // A save that did not go through leaves the edit state and the typed texts as they are, so the
    // clerk can go on from there.
    if (!saved.saved)
        return;
    header_ = saved.header;
    series_ = DocumentSeries(connection_.db(), Tag, in.prefix);
    SetUiState(5);
    if (Tag == 2)
        SpeedButton10->setEnabled(true);
    Button10->setEnabled(false);
    Button27->setEnabled(false);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->show();
    LockHeaderFields();
    for (QPushButton *b : {Button20, Button18, Button19, Button21, Button22, Button29})
        b->setEnabled(true);
    Edit8->setReadOnly(true);
    Edit16->setReadOnly(true);
    // Once the state is Normal, focus leaving Edit8 or Edit16 no longer starts the amount check in
    // fieldEvent.
    SetEditState(EditState::Normal);
    ShowDocument(saved.header.invNo);
    // The saved header's next work is its first line.
    FocusNextWork(this);
    if (adding && AutoNavigation == QLatin1String("1"))
        HintAddProduct();
}

void Tmobile::SpeedButton6Click() {
    if (editState_ == EditState::Normal)
        return;
    leaveEdit({Button10, Button27}, {BitBtn1, BitBtn2, BitBtn3, BitBtn4},
              {Button20, Button18, Button19, Button21, Button22, Button29});
    Edit8->setReadOnly(true);
    Edit16->setReadOnly(true);
    // Nothing of an abandoned document was written; the newest document of the series comes back.
    showAfterEdit([this] { return series_.last(); });
    Edit2->setFocus();
}

// Box and header receive the same result, so the date on show and the date held cannot differ.
void Tmobile::RecalcDueDate() {
    const QString due = DocumentDueDate(DBEdit1->text(), creditIndex(), DBEdit4->text());
    header_.dueDate = due;
    DBEdit4->setText(due);
}

void Tmobile::ComboBox1Chosen() {
    if (editState_ == EditState::Normal)
        return;
    HeadSaleName = ComboBox3->currentText();
    // A computed term locks the due date and works it out at once; the hand-typed one leaves the
    // date standing and opens the box.
    if (creditIndex() != HandTypedTerm) {
        DBEdit4->setReadOnly(true);
        RecalcDueDate();
        return;
    }
    DBEdit4->setReadOnly(false);
    // Stepping through the terms by the arrows passes the hand-typed one without leaving the box.
    if (!SteppingThroughEntries(ComboBox1))
        DBEdit4->setFocus();
}
