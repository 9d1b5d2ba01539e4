#pragma once

#include "backoffice/engine/documentheader.h"
#include "core/lang.h"
#include "trade/billtotals.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

class Prompter;

// Adding, saving and abandoning a document header. A new document is numbered only when its header
// is first saved: the counter and the header are written in one write frame, so a number is either
// issued with its document or not at all, and an abandoned document leaves nothing behind.
namespace backoffice {

enum class EditState { Normal, Add, Edit };
// "normal", "add" or "edit".
QString EditStateText(EditState state);

// What the header boxes hold when Save is pressed.
struct HeaderEntry {
    QString dateText;     // document date "dd/mm/yyyy", Gregorian year
    QString creditText;   // the credit-term box's text
    int creditIndex = -1; // the chosen entry, "0".."24" as stored; -1 none
    QString dueDateText;  // the due-date box, read for the hand-typed term only
    QString salesperson;  // the salesperson box
    QString refOrder;     // the customer's order reference
    QString discountText; // bill discount in baht
    QString depositText;  // deposit received
    QString custNo;       // the party variables
    QString custName;
    QString custCard;
    Money custDisc;
};

// The credit-term index of the due date typed by hand.
inline constexpr int HandTypedTerm = 24;

// The due date of a document dated dateText under the credit-term index; the hand-typed term keeps
// typedDueDate.
QString DocumentDueDate(const QString &dateText, int creditIndex, const QString &typedDueDate);

// A document's totals as the header shows them.
struct DocumentTotals {
    BillTotals bill;     // total, discount, tax, sum_total
    Money afterDiscount; // total less the bill discount
    Money balance;       // sum_total less the deposit
};
DocumentTotals TotalsWithDeposit(const BillTotals &bill, Money deposit);
// What a discount in baht takes off lines that come to linesTotal: all of it up to that total, nothing
// from lines of no value. The header stores this, never the amount typed, so that what the reports add
// agrees with the documents.
Money DiscountTakenOff(Money discount, Money linesTotal);
// Whether a discount typed for a document may stand: in the modes without VAT it takes off no more
// than the lines come to (a document without lines takes none); the VAT modes ignore it.
bool DiscountFitsLines(int mode, Money discount, Money linesTotal);
// A sales document without VAT takes its bill discount off its lines up to their total: fewer lines
// after a deletion, or none, take off less. Other documents are left as they are.
BillTotals KeepBillDiscount(BillTotals bill, int mode, Money billDiscount);
// The totals of the document's stored lines; nothing on a read error.
std::optional<DocumentTotals> ReadDocumentTotals(const QSqlDatabase &db, int mode, const QString &number,
                                                 const QString &typeVat, Money billDiscount, Money deposit,
                                                 StatementCache *cache = nullptr);

// The messages of the save, in the given language (empty in Lao: the save ends silently).
QString DateIncorrectMessage(ScreenLanguage language);
QString CreditIncorrectMessage(ScreenLanguage language);
QString SalesIncorrectMessage(ScreenLanguage language);
QString CustomerIncorrectMessage(ScreenLanguage language);
QString NumberNotValidMessage();                      // every language
QString NumberingFailedText(ScreenLanguage language); // Thai and English only
QString DocumentLockedMessage();                      // every language

// The four check messages of a mode's save (the goods receipts word them their own way).
struct HeaderSaveTexts {
    QString date, credit, sales, party;
};
HeaderSaveTexts HeaderSaveMessages(ScreenLanguage language, int mode);

struct HeaderSaveInput {
    int mode = 0;
    EditState state = EditState::Normal;
    QString prefix;  // the mode's prefix
    QString typeVat; // the window's copy of type_vat
    QString officeNo;
    DocumentHeader shown; // the header being edited (its stored values)
    HeaderEntry entry;
    QDateTime now;
    ScreenLanguage language = ScreenLanguage::Unknown; // the language of the save's messages and questions
};

struct HeaderSaveResult {
    bool saved = false;
    DocumentHeader header; // as written
};

// Checks the entry in the order the user fixes it (date, credit term, salesperson, customer, then
// the amounts and the widths), tells the first fault through p and writes nothing on any fault.
// Otherwise adds (numbering the document) or rewrites the header in one write frame; an edit keeps
// the number, time, type and tax rate and re-totals the stored lines inside that frame. Every
// message and question comes before the frame begins or after it has ended.
HeaderSaveResult SaveDocumentHeader(const QSqlDatabase &db, const HeaderSaveInput &in, Prompter &p);

// The first-number question of the document windows and what they say about its answer.
std::optional<QString> AskDocumentFirstNumber(Prompter &p, ScreenLanguage language);

} // namespace backoffice
