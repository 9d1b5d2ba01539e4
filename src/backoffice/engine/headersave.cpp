#include "backoffice/engine/headersave.h"

#include "backoffice/engine/documentparty.h"
#include "backoffice/engine/receipttotals.h"
#include "core/cglobal.h"
#include "core/columnwidths.h"
#include "core/counterrepair.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/prompter.h"
#include "trade/docnumbering.h"
#include "trade/entrylimits.h"

namespace backoffice {

namespace {

QString byLanguage(ScreenLanguage language, const char *thai, const char *english) {
    if (language == ScreenLanguage::Thai)
        return QString::fromUtf8(thai);
    if (language == ScreenLanguage::English)
        return QString::fromUtf8(english);
    return QString();
}

void say(Prompter &p, const QString &text) {
    if (!text.isEmpty())
        p.warning(text);
}

// A header date: "dd/mm/yyyy" that exists in the Gregorian calendar the headers are dated in.
bool isHeaderDate(const QString &text) {
    return text.size() == 10 && text.mid(6, 4).toInt() < 2400 && IsValidThaiDate(text);
}

// A typed amount: a number, not below zero, that Money can hold.
std::optional<Money> typedAmount(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Money();
    const std::optional<Money> m = Money::parse(t);
    if (!m || !m->isValid() || m->raw() < 0)
        return std::nullopt;
    return m;
}

} // namespace

QString EditStateText(EditState state) {
    switch (state) {
    case EditState::Add:
        return QStringLiteral("add");
    case EditState::Edit:
        return QStringLiteral("edit");
    case EditState::Normal:
        break;
    }
    return QStringLiteral("normal");
}

QString DocumentDueDate(const QString &dateText, int creditIndex, const QString &typedDueDate) {
    if (creditIndex == HandTypedTerm)
        return typedDueDate.trimmed();
    return DueDateFromTerm(dateText.trimmed(), QString::number(creditIndex));
}

Money DiscountTakenOff(Money discount, Money linesTotal) {
    if (discount <= linesTotal)
        return discount;
    return linesTotal > Money() ? linesTotal : Money();
}

bool DiscountFitsLines(int mode, Money discount, Money linesTotal) {
    return IsVatMode(mode) || !(discount > linesTotal);
}

BillTotals KeepBillDiscount(BillTotals bill, int mode, Money billDiscount) {
    if (IsVatMode(mode) || IsReceiptMode(mode))
        return bill;
    bill.discount = DiscountTakenOff(billDiscount, bill.total);
    bill.sumTotal = bill.total - bill.discount;
    return bill;
}

DocumentTotals TotalsWithDeposit(const BillTotals &bill, Money deposit) {
    DocumentTotals t;
    t.bill = bill;
    t.afterDiscount = bill.total - DiscountTakenOff(bill.discount, bill.total);
    t.balance = deposit.raw() >= 0 ? bill.sumTotal - deposit : bill.sumTotal;
    return t;
}

std::optional<DocumentTotals> ReadDocumentTotals(const QSqlDatabase &db, int mode, const QString &number,
                                                 const QString &typeVat, Money billDiscount, Money deposit,
                                                 StatementCache *cache) {
    const CounterKind *kind = KindOf(mode);
    if (!kind)
        return std::nullopt;
    const std::optional<BillTotals> bill = IsReceiptMode(mode)
                                               ? ReadReceiptTotals(db, number, mode, typeVat, billDiscount, cache)
                                               : ReadLineTableTotals(db, QLatin1String(kind->lineTable), number, mode,
                                                                     typeVat, billDiscount, nullptr, cache);
    if (!bill)
        return std::nullopt;
    return TotalsWithDeposit(KeepBillDiscount(*bill, mode, billDiscount), deposit);
}

QString DateIncorrectMessage(ScreenLanguage language) {
    return byLanguage(language, "ข้อมูล วันที่ ไม่ถูกต้อง ...", "Date incorrect ...");
}

QString CreditIncorrectMessage(ScreenLanguage language) {
    return byLanguage(language, "ข้อมูล กำหนดชำระเงิน ไม่ถูกต้อง ...", "Credit incorrect ...");
}

QString SalesIncorrectMessage(ScreenLanguage language) {
    return byLanguage(language, "ข้อมูล พนักงาน ไม่ถูกต้อง ...", "Sales incorrect ...");
}

QString CustomerIncorrectMessage(ScreenLanguage language) {
    return byLanguage(language, "ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ ", "Custermer incorrect...");
}

QString NumberNotValidMessage() {
    return QStringLiteral("ไม่สามารถบันทึกข้อมูลได้...");
}

QString NumberingFailedText(ScreenLanguage language) {
    return byLanguage(language, " ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง",
                      " Cannot Process Now.. Do it again...");
}

QString DocumentLockedMessage() {
    return QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
}

HeaderSaveTexts HeaderSaveMessages(ScreenLanguage language, int mode) {
    if (!IsReceiptMode(mode))
        return {DateIncorrectMessage(language), CreditIncorrectMessage(language), SalesIncorrectMessage(language),
                CustomerIncorrectMessage(language)};
    return {byLanguage(language, "ข้อมูล วันที่ ไม่ถูกต้อง ...", "Data Date Error ..."),
            byLanguage(language, "ข้อมูล กำหนดชำระเงิน ไม่ถูกต้อง ...", "Data Credit Error ..."),
            byLanguage(language, "ข้อมูล พนักงาน ไม่ถูกต้อง ...", "Data Sales Error ..."),
            byLanguage(language, "ขาดรายละเอียดผู้ขาย ไม่สามรถบันทึกได้ ", "Sales incorrect...")};
}

std::optional<QString> AskDocumentFirstNumber(Prompter &p, ScreenLanguage language) {
    using namespace docnumbering;
    const std::optional<QString> answer =
        p.inputText(FirstNumberCaption(language), FirstNumberPrompt(language), QLatin1String(FirstNumberDefault));
    const QString typed = answer ? *answer : QString::fromLatin1(FirstNumberDefault);
    const FirstNumberCheck check = CheckFirstNumber(typed);
    if (!check.wholeNumber)
        p.warning(NotNumericMessage(language));
    if (!check.sixCharacters)
        p.warning(NotSixDigitsMessage(language));
    else if (!check.wholeNumber)
        say(p, NumberingFailedText(language)); // six characters that are no number: the number cannot be made
    if (!check.usable)
        return std::nullopt;
    return typed;
}

namespace {

// The header the boxes describe, on top of what it keeps: nothing for a new document, the stored
// values for an edit.
DocumentHeader composeHeader(const HeaderSaveInput &in, const QString &saleNo, Money discount, Money deposit) {
    const HeaderEntry &e = in.entry;
    DocumentHeader h;
    if (in.state == EditState::Edit) {
        h = in.shown;
    } else {
        h.ofNo = in.officeNo;
        h.invType = QString::number(in.mode);
        h.invTime = PadTo8(in.now.time().toString(QStringLiteral("HH:mm:ss")));
        h.taxRate = IsVatMode(in.mode) ? Money(7) : Money();
    }
    h.custNo = e.custNo.trimmed();
    h.custName = e.custName;
    h.custCard = e.custCard;
    h.saleNo = saleNo;
    h.saleName = e.salesperson;
    h.refOrder = e.refOrder;
    h.fgOk = e.creditIndex == 0 ? 1 : 0;
    h.custDisc = e.custDisc;
    h.custCre = QString::number(e.creditIndex);
    h.fgBill = 0;
    h.invDate = e.dateText.trimmed();
    h.dueDate = DocumentDueDate(h.invDate, e.creditIndex, e.dueDateText);
    if (IsReceiptMode(in.mode))
        h.custDisc = discount; // a receipt keeps the discount typed for it here
    else
        h.earn = deposit;
    h.discount = discount; // re-totalled before it is written
    return h;
}

// The discount column holds what the totals took off, on a receipt as on a sales document.
void applyTotals(DocumentHeader &h, const DocumentTotals &t) {
    h.total = t.bill.total;
    h.discount = t.bill.discount;
    h.afterDiscount = t.afterDiscount;
    h.tax = t.bill.tax;
    h.sumTotal = t.bill.sumTotal;
}

} // namespace

HeaderSaveResult SaveDocumentHeader(const QSqlDatabase &db, const HeaderSaveInput &in, Prompter &p) {
    HeaderSaveResult out;
    const HeaderEntry &e = in.entry;
    if (in.state == EditState::Normal || !KindOf(in.mode))
        return out;
    const HeaderSaveTexts texts = HeaderSaveMessages(in.language, in.mode);
    if (!isHeaderDate(e.dateText.trimmed()))
        return say(p, texts.date), out;
    if (e.creditText.isEmpty() || e.creditIndex < 0)
        return say(p, texts.credit), out;
    if (e.salesperson.isEmpty())
        return say(p, texts.sales), out;
    if (e.custNo.trimmed().isEmpty())
        return say(p, texts.party), out;
    // The hand-typed due date is the one stored, so it must be a date.
    if (e.creditIndex == HandTypedTerm && !isHeaderDate(e.dueDateText.trimmed()))
        return say(p, texts.date), out;
    const std::optional<Money> discount = typedAmount(e.discountText);
    const std::optional<Money> deposit = typedAmount(e.depositText);
    if (!discount || !deposit) {
        p.warning(QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
        return out;
    }
    const QString headerTable = QLatin1String(KindOf(in.mode)->headerTable);
    const std::optional<QString> saleNo =
        SalespersonCode(db, e.salesperson, ColumnWidth(db, headerTable, QStringLiteral("sale_name")));
    if (!saleNo) {
        p.warning(DocumentLockedMessage());
        return out;
    }
    // A name that is no staff row would store another salesperson's code.
    if (saleNo->isEmpty())
        return say(p, texts.sales), out;

    DocumentHeader h = composeHeader(in, *saleNo, *discount, *deposit);
    // The registers hold longer party and staff names than a document's columns: the document keeps
    // their first characters, so that every party and salesperson the registers accept can go on it.
    h.custName = FirstCharacters(h.custName, ColumnWidth(db, headerTable, QStringLiteral("cust_name")));
    h.saleName = FirstCharacters(h.saleName, ColumnWidth(db, headerTable, QStringLiteral("sale_name")));
    {
        DocumentHeader probe = h;
        if (in.state == EditState::Add)
            probe.invNo = CounterSeriesKey(in.prefix, in.mode) + QStringLiteral("000000");
        probe.pBill = BillingKey(probe.dueDate, probe.invNo, probe.custNo);
        const CounterKind *kind = KindOf(in.mode);
        if (const auto tooLong =
                FindTooLong(db, QLatin1String(kind->headerTable), HeaderColumnValues(in.mode, probe))) {
            p.warning(TooLongMessage(*tooLong));
            return out;
        }
    }

    if (in.state == EditState::Add) {
        // A new document has no lines yet: its totals are 0 until its lines are saved, and a discount
        // would take off nothing. A sales document refuses it as the till refuses a discount above its
        // lines; a receipt keeps it in cust_disc for its lines to take off as far as they come to it.
        if (!IsReceiptMode(in.mode) && !DiscountFitsLines(in.mode, *discount, Money())) {
            p.info(DiscountAboveLinesMessage(in.language));
            return out;
        }
        applyTotals(h, TotalsWithDeposit(KeepBillDiscount(BillTotals{}, in.mode, *discount), *deposit));
        const ScreenLanguage language = in.language;
        const docnumbering::NumberingTexts texts{
            NumberingFailedText(language), DocumentLockedMessage(),
            [language](Prompter &asked) { return AskDocumentFirstNumber(asked, language); }, language};
        const docnumbering::NumberedWrite written = docnumbering::NextDocumentNumber(
            db, in.mode, CounterSeriesKey(in.prefix, in.mode), p, texts, [&](const QString &number) {
                h.invNo = number;
                h.pBill = BillingKey(h.dueDate, number, h.custNo);
                return InsertDocumentHeader(db, in.mode, h);
            });
        if (written.status == docnumbering::NumberedWriteStatus::NoNumber)
            p.warning(NumberNotValidMessage());
        if (written.status != docnumbering::NumberedWriteStatus::Written)
            return out;
        out.saved = true;
        out.header = h;
        return out;
    }

    QString message;
    bool tooLarge = false;
    {
        Transaction frame(db);
        // The document may have been deleted at another workstation since it was shown: an update
        // of nothing must not pass for a save.
        const HeaderRead stored = frame.begin() ? ReadDocumentHeader(db, in.mode, h.invNo) : HeaderRead{};
        const bool stillThere = stored.found;
        if (stored.ok && !stored.found)
            message = NumberNotValidMessage();
        if (stillThere) {
            const std::optional<DocumentTotals> totals =
                ReadDocumentTotals(db, in.mode, h.invNo, in.typeVat, *discount, *deposit);
            // A discount takes off at most what the lines come to. A sales document refuses one above
            // them; a receipt keeps it in cust_disc, as when it was added, and takes off what its lines
            // come to.
            tooLarge = totals && !IsReceiptMode(in.mode) && !DiscountFitsLines(in.mode, *discount, totals->bill.total);
            const bool fits = totals && !tooLarge && totals->bill.sumTotal.isValid() && totals->bill.total.isValid() &&
                              totals->afterDiscount.isValid() && totals->balance.isValid();
            if (totals && !fits)
                message = tooLarge ? DiscountAboveLinesMessage(in.language) : EntryNumberMessage();
            if (fits) {
                applyTotals(h, *totals);
                h.pBill = BillingKey(h.dueDate, h.invNo, h.custNo);
                if (UpdateDocumentHeader(db, in.mode, h) && frame.commit()) {
                    out.saved = true;
                    out.header = h;
                    return out;
                }
            }
        }
        if (message.isEmpty())
            message = frame.failureMessage(DocumentLockedMessage());
        frame.rollback();
    }
    if (tooLarge)
        p.info(message);
    else
        p.warning(message);
    return out;
}

} // namespace backoffice
