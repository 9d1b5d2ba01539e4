/*
 * Turns a typed customer text into a customer row, and a customer plus salesperson into a numbered
 * row of the invoice table. CreateBillHeader drives the second path: it reads the prefix of the
 * mode, hands NextDocumentNumber a callback, and inside that callback MakeBillHeader fills the
 * header and InsertBillHeader stores it. The due date must be known before the billing key, which
 * is cut out of it. Nothing is kept between calls; the database and the prompter are passed in,
 * and failure comes back as a status or an empty optional.
 */
#include "pos/engine/salebill.h"

#include "core/cglobal.h"
#include "core/columnwidths.h"
#include "core/counterrepair.h"
#include "core/creditterms.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/documentmode.h"
#include "core/prompter.h"
#include "trade/docnumbering.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

using namespace docnumbering;

namespace {

QString textOf(const QVariant &v) {
    return v.isNull() ? QString() : v.toString();
}

// QSqlRecord gives an invalid QVariant for a column it does not have, so a missing column reads as
// an empty text just like a NULL one. CustomerFromRecord relies on this with its "select *" rows.
QString field(const QSqlRecord &r, const char *name) {
    return textOf(r.value(QLatin1String(name)));
}

// Returns the first number of a new series, or nothing when the text cannot be used. The warnings
// alone do not refuse a text: check.usable decides, so a number may be complained about and still
// be taken.
std::optional<QString> askFirstNumber(Prompter &p, ScreenLanguage language) {
    const std::optional<QString> answer =
        p.inputText(FirstNumberCaption(language), FirstNumberPrompt(language), QLatin1String(FirstNumberDefault));
    // A prompt that returns no answer does not stop the numbering: the default number stands in
    // for it and passes through the same check as a typed one.
    const QString typed = answer ? *answer : QString::fromLatin1(FirstNumberDefault);
    const FirstNumberCheck check = CheckFirstNumber(typed);
    if (!check.digitsOnly)
        p.warning(NotNumericMessage(language));
    // A text that is no number has no six digits either: the cashier is told both.
    if (!check.sixCharacters || !check.wholeNumber)
        p.warning(NotSixDigitsMessage(language));
    if (!check.usable)
        return std::nullopt;
    return typed;
}

} // namespace

// With have_vat "1", mode 1 becomes 2 and 3 becomes 4, while 2 stays 2, so applying it a second
// time changes nothing.
int ModeForVatSetting(int mode, const QString &haveVat) {
    if (haveVat == QLatin1String("1") && mode % 2 == 1)
        return mode + 1;
    return mode;
}

// A failed query gives the same zeros as an empty table, so the caller cannot tell the two apart.
// If the table holds several rows, the first one returned counts.
std::array<Money, 5> ReadLevelThresholds(const QSqlDatabase &db) {
    std::array<Money, 5> out{};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Exec(q, QStringLiteral("select scale1, scale2, scale3, scale4, scale5 from scale")) && q.next()) {
        for (int i = 0; i < 5; ++i)
            out[std::size_t(i)] = Money::fromVariant(q.value(i));
    }
    return out;
}

BillCustomer CustomerFromRecord(const QSqlRecord &r) {
    BillCustomer c;
    c.custNo = field(r, "cust_no");
    c.name = field(r, "cust_name");
    c.group = field(r, "cust_group");
    c.card = field(r, "cust_card");
    c.birth = field(r, "cust_birth");
    c.add1 = field(r, "cust_add1");
    c.add2 = field(r, "cust_add2");
    c.add4 = field(r, "cust_add4");
    c.zip = field(r, "cust_zip");
    c.tel = field(r, "cust_tel");
    c.fax = field(r, "cust_fax");
    c.credit = field(r, "cust_cre");
    c.discount = Money::fromVariant(r.value(QStringLiteral("cust_disc")));
    return c;
}

// Shared by both searches; sql must hold exactly one placeholder for value. The three results stay
// distinct: a failed query leaves the initial DatabaseError status and fills error, an empty
// result is NotFound, and a row is Found.
static CustomerLookup lookUp(const QSqlDatabase &db, const QString &sql, const QString &value) {
    CustomerLookup out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, {value})) {
        out.error = DatabaseErrorReason(q.lastError());
        return out;
    }
    if (!q.next()) {
        out.status = LookupStatus::NotFound;
        return out;
    }
    out.status = LookupStatus::Found;
    out.customer = CustomerFromRecord(q.record());
    return out;
}

// The length is taken from the text as given, with spaces and dashes counted. "C0012345" has 8
// characters and is searched as a code; "081234567" has 9 and is searched as a telephone number.
CustomerLookup FindCustomerForText(const QSqlDatabase &db, const QString &text) {
    if (text.size() > 8)
        return lookUp(db, QStringLiteral("select * from customer where cust_tel = ?"), text);
    return FindCustomerByCode(db, text);
}

CustomerLookup FindCustomerByCode(const QSqlDatabase &db, const QString &code) {
    return lookUp(db, QStringLiteral("select * from customer where cust_no = ?"), code);
}

QString RecalcDueDate(const QString &date, const QString &creditTerm) {
    // The bill carries the customer's label as the register stored it; map it to its term first.
    return DueDateFromStoredTerm(date, creditTerm);
}

// Cuts by position, so dueDate has to be dd/MM/yyyy. With "15/03/2025", mode 1 and customer
// "C001", mid(8, 2) gives "25" and mid(3, 2) gives "03", which makes "025031C001". An empty due
// date raises no error; the key merely lacks its four date digits.
QString BillingKey(const QString &dueDate, int mode, const QString &custNo) {
    return QStringLiteral("0") + dueDate.mid(8, 2) + dueDate.mid(3, 2) + QString::number(mode) + custNo;
}

// The steps build on each other: invDate and custCre feed the due date, and the due date feeds the
// billing key. The document type is derived from the number, whereas the key takes the mode from
// the input. Date and time come from the same input.now, so they describe one moment even around
// midnight.
BillHeader MakeBillHeader(const QString &number, const NewBillInput &input) {
    BillHeader h;
    h.invNo = number;
    h.ofNo = input.ofNo;
    h.invType = DocumentMode(number);
    h.invDate = input.now.date().toString(QStringLiteral("dd/MM/yyyy"));
    h.invTime = input.now.time().toString(QStringLiteral("hh:mm:ss"));
    h.custNo = input.customer.custNo;
    h.custName = input.customer.name;
    h.custCard = input.customer.card;
    h.custBirth = input.customer.birth;
    h.saleNo = input.saleNo;
    h.saleName = input.saleName;
    h.taxRate = Money(7);
    h.custCre = input.customer.credit;
    h.custDisc = input.customer.discount;
    h.dueDate = RecalcDueDate(h.invDate, h.custCre);
    h.pBill = BillingKey(h.dueDate, input.mode, h.custNo);
    h.fgOk = 1;
    return h;
}

// Binds by position: the value list and the column list in the SQL must keep the same order and
// length. The columns cash and mon_type are deliberately absent from both lists, because
// SaleLineEngine takes a header with a cash value or a payment type as a finished sale and would
// refuse lines for it.
bool InsertBillHeader(const QSqlDatabase &db, const BillHeader &h, QString *error) {
    // Empty texts are stored as empty texts, not NULL: readers compare them with ''.
    auto t = [](const QString &s) { return QVariant(s.isNull() ? QStringLiteral("") : s); };
    const QVariantList values = {t(h.invNo),
                                 t(h.ofNo),
                                 t(h.retNo),
                                 t(h.refBill),
                                 t(h.pBill),
                                 t(h.invType),
                                 t(h.invDate),
                                 t(h.invTime),
                                 t(h.warnDate),
                                 t(h.retDate),
                                 t(h.custNo),
                                 t(h.custName),
                                 t(h.custCard),
                                 t(h.custBirth),
                                 t(h.saleNo),
                                 t(h.saleName),
                                 t(h.refOrder),
                                 h.taxRate.toDouble(),
                                 h.total.toDouble(),
                                 h.tax.toDouble(),
                                 h.sumTotal.toDouble(),
                                 t(h.dueDate),
                                 t(h.getBill),
                                 h.fgBill,
                                 t(h.getMoney),
                                 h.fgMoney,
                                 t(h.moneyOk),
                                 h.fgOk,
                                 t(h.custCre),
                                 h.custDisc.toDouble(),
                                 h.earn.toDouble(),
                                 h.discount.toDouble(),
                                 t(h.fp),
                                 t(h.fgEnd),
                                 t(h.fgBye)};
    // One mark per value, so the placeholders follow the list by themselves. The column names do
    // not: a value added without its column makes the insert fail.
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql =
        QStringLiteral("insert into invoice (inv_no,of_no,ret_no,ref_bill,p_bill,inv_type,inv_date,inv_time,"
                       "warn_date,ret_date,cust_no,cust_name,cust_card,cust_birth,sale_no,sale_name,ref_order,"
                       "tax_rate,total,tax,sum_total,due_date,get_bill,fg_bill,get_money,fg_money,money_ok,"
                       "fg_ok,cust_cre,cust_disc,earn,discount,fp,fg_end,fg_bye) values (%1)")
            .arg(marks.join(QLatin1Char(',')));
    return ExecSql(db, sql, values, error);
}

QString NumberingFailedMessage() {
    return QStringLiteral(" ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง");
}

QString LockedMessage() {
    return QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
}

// Three stages can end without a bill: a mode other than 1 or 2, a prefix that cannot be read, and
// the numbered write itself. The first two warn here; for the third, NextDocumentNumber is given
// the prompter and the texts.
std::optional<CreatedBill> CreateBillHeader(const QSqlDatabase &db, const NewBillInput &input, Prompter &p) {
    // The sale windows keep their bills in invoice: only the two sale modes are numbered here.
    if (input.mode != 1 && input.mode != 2) {
        p.warning(NumberingFailedMessage());
        return std::nullopt;
    }
    const std::optional<QString> prefix = ReadPrefix(db, input.mode);
    if (!prefix) {
        p.warning(NumberingFailedMessage());
        return std::nullopt;
    }
    // The prefix is part of the counter's key together with the mode, so a changed prefix leads to
    // a different key.
    const QString key = CounterSeriesKey(*prefix, input.mode);
    std::optional<CreatedBill> bill;
    const ScreenLanguage language = input.language;
    const NumberingTexts texts{NumberingFailedMessage(), LockedMessage(),
                               [language](Prompter &asked) { return askFirstNumber(asked, language); }, language};
    // The callback receives the number chosen for the bill and reports through its result whether
    // the header was stored. It builds the header from scratch out of the number and the input, so
    // nothing of an earlier call would survive in it.
    const NumberedWrite written = NextDocumentNumber(db, input.mode, key, p, texts, [&](const QString &number) {
        bill = CreatedBill{MakeBillHeader(number, input), *prefix};
        // The registers hold longer customer and staff names than the bill's columns: the bill keeps
        // their first characters.
        BillHeader &h = bill->header;
        // The names are cut in the header itself, before the insert, so the bill handed back to
        // the window shows the same names as the stored row.
        h.custName =
            FirstCharacters(h.custName, ColumnWidth(db, QStringLiteral("invoice"), QStringLiteral("cust_name")));
        h.saleName =
            FirstCharacters(h.saleName, ColumnWidth(db, QStringLiteral("invoice"), QStringLiteral("sale_name")));
        return InsertBillHeader(db, h);
    });
    // bill is already filled before the insert runs, so its having a value proves nothing. Without
    // this test a failed insert would return a header that does not exist in the table.
    if (written.status != NumberedWriteStatus::Written)
        return std::nullopt;
    return bill;
}
