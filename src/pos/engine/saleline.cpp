/*
 * Adds, discounts, reprices and deletes the lines of one open bill and keeps the invoice header's
 * totals in step with them. A typical write checks the typed text, opens a frame with
 * beginBillWrite, changes invoice1, rereads the totals from the stored lines and ends in
 * finishBillWrite, which updates the header and commits. The bill number, price grade, cash
 * discount and last totals are shared by the methods, so openBill must come before them and
 * setSettings before anything that computes an amount. These members follow the database: after a
 * failed write the cash discount goes back to its former value and the totals stay as they were.
 */
#include "pos/engine/saleline.h"

#include "core/cutil.h"
#include "core/database.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "core/statementcache.h"
#include "trade/rowreads.h"
#include "trade/stockbalance.h"

#include <QDateTime>
#include <QSqlQuery>
#include <vector>

namespace {

using rowreads::num;
using rowreads::text;

} // namespace

namespace salemsg {

QString shortStock(ScreenLanguage language, Money balance) {
    return tri(language, QStringLiteral(" สินค้า มีจำนวน ") + balance.toString() + QStringLiteral(" หน่วย  ไม่พอจำหน่าย "),
               QStringLiteral(" Product total remain ") + balance.toString() +
                   QStringLiteral(" Units ...   Not enough for sale "),
               QStringLiteral(" ສິນຄ້າ ມີຈຳນວນ ") + balance.toString() + QStringLiteral(" ໜ່ວຍ  ບໍ່ພໍຂາຍ "));
}

QString busy(ScreenLanguage language) {
    return tri(language,
               QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  "
                              "แล้วลองใหม่อีกครั้ง ... "),
               QStringLiteral("Cannot post bill now ...  another user in used.   Please do in again ... "),
               QStringLiteral("ຍັງບໍ່ສາມາດບັນທຶກໄດ້ຕອນນີ້ ຜູ້ໃຊ້ອື່ນກຳລັງໃຊ້ຂໍ້ມູນຢູ່ ລໍຖ້າຈັກໜ້ອຍ ແລ້ວລອງໃໝ່ອີກຄັ້ງ ... "));
}

QString noOpenBill(ScreenLanguage language) {
    return tri(language, QStringLiteral("ยังไม่ได้เปิดบิล กรุณาเลือกลูกค้าเพื่อเริ่มบิลใหม่ก่อน"),
               QStringLiteral("No bill is open. Choose a customer to start a new bill first."),
               QStringLiteral("ຍັງບໍ່ໄດ້ເປີດບິນ ກະລຸນາເລືອກລູກຄ້າເພື່ອເລີ່ມບິນໃໝ່ກ່ອນ"));
}

QString billClosed(ScreenLanguage language) {
    return tri(language, QStringLiteral("บิลนี้ชำระเงินแล้วหรือถูกลบไปแล้ว แก้ไขไม่ได้"),
               QStringLiteral("This bill is paid or deleted and cannot be changed."),
               QStringLiteral("ບິນນີ້ຈ່າຍເງິນແລ້ວ ຫຼື ຖືກລຶບແລ້ວ ແກ້ໄຂບໍ່ໄດ້"));
}

// The text is the same in every language. The unused parameter gives the function the signature of
// the failMessage pointer, so it can be passed in place of busy.
QString cannotProcess(ScreenLanguage) {
    return QStringLiteral("ไม่สามารถดำเนินการได้ตอนนี้...");
}

} // namespace salemsg

SaleLineEngine::SaleLineEngine(const QSqlDatabase &db, ScreenLanguage language)
    : db_(db), language_(language), cache_(std::make_unique<StatementCache>(db)) {}

// Defined here, where StatementCache is a complete type, because the unique_ptr needs that to
// delete it.
SaleLineEngine::~SaleLineEngine() = default;

std::optional<SaleProduct> SaleLineEngine::findProduct(const QString &code, bool *readFailed) {
    return FindSaleProduct(db_, code, readFailed, cache_.get());
}

// Affects later calculations only: lines already stored and the current totals are not recomputed
// here.
void SaleLineEngine::setSettings(int billMode, const QString &typeVat, const std::array<Money, 5> &thresholds) {
    billMode_ = billMode;
    typeVat_ = typeVat;
    thresholds_ = thresholds;
}

// Sets the members without touching the database. The totals are zero until recalcTotals or a
// successful write fills them, and the cash discount of the previous bill is dropped so that it
// cannot carry over.
void SaleLineEngine::openBill(const QString &billNo, const QString &customerGrade) {
    billNo_ = billNo;
    customerGrade_ = customerGrade;
    cashDiscount_ = Money();
    totals_ = BillTotals();
}

void SaleLineEngine::closeBill() {
    billNo_.clear();
    customerGrade_.clear();
    cashDiscount_ = Money();
    totals_ = BillTotals();
}

SaleLineEngine::Outcome SaleLineEngine::refuseNoBill() {
    prompter().warning(salemsg::noOpenBill(language_));
    return Outcome::NoOpenBill;
}

void SaleLineEngine::reportWriteFailure(const Transaction &frame) {
    prompter().warning(frame.failureMessage(salemsg::busy(language_)));
}

// Keeps the check, so that the box and the rule that failed stay known after the message. It does
// not touch a frame: a caller that has one open must roll it back first, as addSaleLine does for
// totals out of range.
SaleLineEngine::Outcome SaleLineEngine::refuseEntry(EntryCheck check) {
    lastEntryCheck_ = check;
    prompter().info(EntryNumberMessage());
    return Outcome::BadNumber;
}

// Meant to run inside the write frame, so that the answer still holds when the lines are changed.
// A missing header row counts as closed, just like a paid one, while a failed query is
// WriteFailed. A cash value of 0 already means paid; only NULL, together with an empty mon_type,
// leaves the bill open.
SaleLineEngine::Outcome SaleLineEngine::checkBillWritable(HeaderInfo *header) {
    Statement q(db_, cache_.get(),
                QStringLiteral("select of_no, inv_date, inv_time, cust_no, cash, mon_type from invoice "
                               "where inv_no = ? limit 1"));
    if (!q.exec({billNo_}))
        return Outcome::WriteFailed;
    // The payment writes cash, mon_type and mon_val; a header with them is a finished sale.
    if (!q.next() || !q.value(4).isNull() || !text(q.value(5)).isEmpty())
        return Outcome::BillClosed;
    if (header)
        *header = {text(q.value(0)), text(q.value(1)), text(q.value(2)), text(q.value(3))};
    return Outcome::Done;
}

// The salesperson is written only when both pointers are given; otherwise the header keeps the one
// it has. That is how deletions and cash discounts leave the seller alone. after_discount is
// derived here: a total of 500 with a discount of 20 stores 480.
bool SaleLineEngine::writeHeaderTotals(const BillTotals &t, const QString *salespersonNo,
                                       const QString *salespersonName) {
    if (salespersonNo && salespersonName)
        return ExecCached(db_, cache_.get(),
                          QStringLiteral("update invoice set sale_no = ?, sale_name = ?, total = ?, discount = ?, "
                                         "after_discount = ?, tax = ?, sum_total = ? where inv_no = ?"),
                          {*salespersonNo, *salespersonName, num(t.total), num(t.discount), num(t.total - t.discount),
                           num(t.tax), num(t.sumTotal), billNo_});
    return WriteHeaderTotals(db_, billNo_, t, nullptr, cache_.get());
}

// On Done the frame is open and the caller must end it with a commit or a rollback. On any other
// result the frame is already finished and the cashier has been told, so the caller just returns
// the outcome. header may be null when the header's fields are not needed.
SaleLineEngine::Outcome SaleLineEngine::beginBillWrite(Transaction &frame, HeaderInfo *header,
                                                       QString (*failMessage)(ScreenLanguage)) {
    if (!frame.begin()) {
        prompter().warning(frame.failureMessage(failMessage(language_)));
        return Outcome::WriteFailed;
    }
    const Outcome writable = checkBillWritable(header);
    if (writable != Outcome::Done) {
        // The text is taken from the frame before the rollback but shown after it, so the frame is
        // not held open while the message is up.
        const QString why = writable == Outcome::BillClosed ? salemsg::billClosed(language_)
                                                            : frame.failureMessage(failMessage(language_));
        frame.rollback();
        prompter().warning(why);
    }
    return writable;
}

// Common end of the line writes. An empty t means that an earlier step failed, which lets callers
// pass their result on without a failure branch of their own. The frame is finished on return,
// whatever the outcome.
SaleLineEngine::Outcome SaleLineEngine::finishBillWrite(Transaction &frame, const std::optional<BillTotals> &t,
                                                        const QString *salespersonNo, const QString *salespersonName,
                                                        QString (*failMessage)(ScreenLanguage)) {
    std::optional<BillTotals> fitted = t;
    // The withdrawal below clears cashDiscount_ before the commit is certain. If the write then
    // fails, the header still holds the old discount, so the member has to get it back.
    const Money discountBefore = cashDiscount_;
    const bool withdrawn = fitted && withdrawCashDiscountOver(*fitted);
    // The order matters: the first failing part skips the rest, so a header that could not be
    // written is never committed.
    if (!fitted || !writeHeaderTotals(*fitted, salespersonNo, salespersonName) || !frame.commit()) {
        const QString why = frame.failureMessage(failMessage(language_));
        frame.rollback();
        cashDiscount_ = discountBefore;
        prompter().warning(why);
        return Outcome::WriteFailed;
    }
    // Set only after the commit, so the totals shown are totals that were stored.
    totals_ = *fitted;
    // A withdrawn discount does not change the outcome: the line change itself succeeded, and the
    // cashier is merely informed.
    if (withdrawn)
        prompter().info(DiscountAboveLinesMessage(language_));
    return Outcome::Done;
}

// Drops a cash discount larger than the line total and corrects t to match; writing the header is
// left to the caller. With a discount of 50, lines reduced from 500 to 30 lose the discount and
// sumTotal becomes 30. A discount of exactly 30 would stay.
bool SaleLineEngine::withdrawCashDiscountOver(BillTotals &t) {
    // Weighed against the lines, not against the discount the totals counted: a bill without lines
    // counts none, and the VAT modes count none at all.
    if (cashDiscount_.raw() <= 0 || cashDiscount_ <= t.total)
        return false;
    cashDiscount_ = Money();
    // In the VAT modes t was computed without the discount, so clearing the member is enough
    // there.
    if (!IsVatMode(billMode_)) {
        t.discount = Money();
        t.sumTotal = t.total;
    }
    return true;
}

// Expects cashDiscount_ to be cleared already, with before holding its old value for the failure
// paths. Success returns BadNumber rather than Done: the amount due has changed, and
// checkCashDiscountLimit passes this on so its caller does not carry on as if nothing had
// happened.
SaleLineEngine::Outcome SaleLineEngine::rewriteWithoutCashDiscount(Money before) {
    Transaction frame(db_, cache_.get());
    if (const Outcome writable = beginBillWrite(frame, nullptr, salemsg::busy); writable != Outcome::Done) {
        cashDiscount_ = before; // the header still holds it: the next check tries again
        return writable;
    }
    // Read again inside the frame, because the totals that led here were read before it and the
    // lines may have changed since.
    const auto t = readTotals();
    if (!t || !writeHeaderTotals(*t, nullptr, nullptr) || !frame.commit()) {
        const QString why = frame.failureMessage(salemsg::busy(language_));
        frame.rollback();
        cashDiscount_ = before;
        prompter().warning(why);
        return Outcome::WriteFailed;
    }
    totals_ = *t;
    prompter().info(DiscountAboveLinesMessage(language_));
    return Outcome::BadNumber;
}

// Done means that the discount fits the stored lines. The first read needs no frame, since usually
// nothing has to be written. A missing bill and a failed read are returned without a message,
// unlike in the editing methods.
SaleLineEngine::Outcome SaleLineEngine::checkCashDiscountLimit() {
    if (!hasOpenBill())
        return Outcome::NoOpenBill;
    auto t = readTotals();
    if (!t)
        return Outcome::WriteFailed;
    totals_ = *t;
    const Money before = cashDiscount_;
    // Changes only the local t; totals_ keeps the discounted figures, which are what the header
    // still holds, until the rewrite has been committed.
    if (!withdrawCashDiscountOver(*t))
        return Outcome::Done;
    return rewriteWithoutCashDiscount(before);
}

// Everything that can be decided without the bill's rows is settled before the frame opens: the
// text check, the price and the amount. Inside it follow the bill check, stock, cost, insert and
// totals, so a refusal at any of these points leaves no line behind.
SaleLineEngine::Outcome SaleLineEngine::addSaleLine(const SaleProduct &p, const QString &qtyText,
                                                    const QString &discountText, const QString &salespersonNo,
                                                    const QString &salespersonName) {
    if (!hasOpenBill())
        return refuseNoBill();
    SaleEntry entry;
    entry.quantity = qtyText;
    entry.lineDiscount = discountText;
    if (const EntryCheck check = CheckSaleEntry(entry); !check.ok())
        return refuseEntry(check);
    // The optionals are dereferenced without a test; this relies on CheckSaleEntry having refused
    // text that Money::parse cannot read.
    const Money qty = *Money::parse(qtyText);
    const Money discount = *Money::parse(discountText);
    // The price does not depend on the file: an amount out of range is refused before any write.
    const Money unitPrice = SaleUnitPrice(p.prices, p.typePrice, qty, customerGrade_, thresholds_);
    if (const EntryCheck check = CheckLineAmount(unitPrice, qty); !check.ok())
        return refuseEntry(check);
    lastEntryCheck_ = EntryCheck();
    const LineAmounts amounts = SaleLineAmounts(unitPrice, qty, discount, p.taxRate, billMode_, typeVat_);

    Transaction frame(db_, cache_.get());
    HeaderInfo header;
    if (const Outcome writable = beginBillWrite(frame, &header, salemsg::busy); writable != Outcome::Done)
        return writable;

    // Read inside the frame: no other workstation can sell from the lot between the test and the insert.
    const auto balance = SaleStockBalance(db_, p.proNo, p.lotDefault, cache_.get());
    if (!balance) {
        reportWriteFailure(frame);
        frame.rollback();
        return Outcome::WriteFailed;
    }
    // Kept even when the sale goes ahead or stock is not checked, so the member shows the balance
    // before this line.
    stockBalance_ = *balance;
    // Only a product with cut_stock "1" is held to its balance; others may be sold beyond it. With
    // 3 in stock, a quantity of 3 passes and 5 is refused.
    if (p.cutStock == QLatin1String("1") && stockBalance_ < qty) {
        frame.rollback();
        prompter().warning(salemsg::shortStock(language_, stockBalance_));
        return Outcome::ShortStock;
    }

    // The unit cost: what the lot was bought for, or the product's cost price when the lot has no price.
    auto cost = LastPurchasePrice(db_, p.proNo, p.lotDefault, cache_.get());
    // An empty cost is a failed read and must not fall through to the product's price; only a cost
    // that was read and is zero or less does. The second read can fail too, so the test for an
    // empty cost comes after both.
    if (cost && cost->raw() <= 0)
        cost = ProductCostPrice(db_, p.proNo, cache_.get());
    if (!cost) {
        reportWriteFailure(frame);
        frame.rollback();
        return Outcome::WriteFailed;
    }

    // Otherwise the line carries the date and time of the bill header, read by beginBillWrite. The
    // clock is read once, so that date and time belong to the same moment.
    if (lineStamp_ == LineStamp::AddedNow) {
        const QDateTime now = QDateTime::currentDateTime();
        header.invDate = DateToThaiText(now.date());
        header.invTime = now.time().toString(QStringLiteral("hh:mm:ss"));
    }
    // The 26 values are bound by position. Some columns take a value of another name: attrib the
    // lot, v_status the VAT type, s_price the unit cost. discount is a percentage, not an amount:
    // applyPercentDiscountAll stores its percent in the same column.
    const bool inserted = ExecCached(
        db_, cache_.get(),
        QStringLiteral("insert into invoice1 (inv_no, of_no, inv_date, inv_time, cust_no, pro_no, pro_name, pro_mix, "
                       "attrib, attrib2, pro_qty, pro_unit, unit_price, earn, warn_date, discount, v_status, price, "
                       "s_price, fg_bill, p_bill, tax_rate, tax, total, cut_stock, stk_post) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {billNo_,        header.ofNo, header.invDate,     header.invTime,     header.custNo,    p.proNo,
         p.proName,      p.proMix,    p.lotDefault,       QStringLiteral(""), num(qty),         p.proUnit,
         num(unitPrice), 0.0,         QStringLiteral(""), num(discount),      typeVat_,         num(amounts.price),
         num(*cost),     0.0,         QStringLiteral(""), num(p.taxRate),     num(amounts.tax), num(amounts.total),
         p.cutStock,     1.0});
    // The sum comes from the stored lines, the new one included, instead of being added to
    // totals_. A failed insert gives an empty t, which finishBillWrite reports and rolls back.
    const auto t = inserted ? readTotals() : std::nullopt;
    // Many lines of large amounts could still take the bill beyond what its header can hold.
    if (t && !(AmountInRange(t->total) && AmountInRange(t->tax) && AmountInRange(t->sumTotal))) {
        frame.rollback();
        return refuseEntry({EntryBox::Quantity, EntryRule::AmountTooLarge});
    }
    return finishBillWrite(frame, t, &salespersonNo, &salespersonName, salemsg::busy);
}

// Uses the members as they stand, so a new cash discount must be set before the call. Inside a
// frame it sees the changes made there so far.
std::optional<BillTotals> SaleLineEngine::readTotals() {
    return ReadBillTotals(db_, billNo_, billMode_, typeVat_, cashDiscount_, nullptr, cache_.get());
}

// Refreshes the totals without writing the header. Without a bill they become zero; after a failed
// read the result is empty and the previous totals stay.
std::optional<BillTotals> SaleLineEngine::recalcTotals() {
    if (!hasOpenBill()) {
        totals_ = BillTotals();
        return totals_;
    }
    auto t = readTotals();
    if (t)
        totals_ = *t;
    return t;
}

// The text becomes the bill's cash discount only if the header could be written with it; every
// exit after the assignment that is not Done puts the old value back.
SaleLineEngine::Outcome SaleLineEngine::saveBillTotals(const QString &cashDiscountText) {
    if (!hasOpenBill())
        return refuseNoBill();
    SaleEntry entry;
    entry.cashDiscount = cashDiscountText;
    if (const EntryCheck check = CheckSaleEntry(entry); !check.ok())
        return refuseEntry(check);
    const Money before = cashDiscount_;
    cashDiscount_ = *Money::parse(cashDiscountText);
    Transaction frame(db_, cache_.get());
    if (const Outcome writable = beginBillWrite(frame, nullptr, salemsg::busy); writable != Outcome::Done) {
        cashDiscount_ = before;
        return writable;
    }
    // Weighed against the lines as stored inside the frame, not as the screen last showed them.
    // The VAT modes leave the discount out of the totals, but it is no more sound there.
    const auto t = readTotals();
    // With lines of 200, a discount of 200 is accepted and 250 refused. An empty t skips this test
    // and is reported by finishBillWrite.
    if (t && cashDiscount_ > t->total) {
        frame.rollback();
        cashDiscount_ = before;
        lastEntryCheck_ = {EntryBox::CashDiscount, EntryRule::AboveMaximum};
        prompter().info(DiscountAboveLinesMessage(language_));
        return Outcome::BadNumber;
    }
    lastEntryCheck_ = EntryCheck();
    const Outcome written = finishBillWrite(frame, t, nullptr, nullptr, salemsg::busy);
    // finishBillWrite restores the value it found on entry, which is already the new discount, so
    // the older one has to be put back here.
    if (written != Outcome::Done)
        cashDiscount_ = before;
    return written;
}

// The percent replaces the discount each line had; it is not added to it. Price, tax and total are
// computed again from the stored unit price and quantity, so applying another percent later does
// not compound.
SaleLineEngine::Outcome SaleLineEngine::applyPercentDiscountAll(const QString &percentText,
                                                                const QString &salespersonNo,
                                                                const QString &salespersonName) {
    if (!hasOpenBill())
        return refuseNoBill();
    SaleEntry entry;
    entry.billPercent = percentText;
    if (const EntryCheck check = CheckSaleEntry(entry); !check.ok())
        return refuseEntry(check);
    lastEntryCheck_ = EntryCheck();
    const Money percent = *Money::parse(percentText);

    Transaction frame(db_, cache_.get());
    if (const Outcome writable = beginBillWrite(frame, nullptr, salemsg::cannotProcess); writable != Outcome::Done)
        return writable;
    struct Line {
        qint64 id;
        Money unitPrice, qty, taxRate;
    };
    // The lines are collected first, and the block ends the reading statement before the updates
    // to the same table begin.
    std::vector<Line> lines;
    bool ok = false;
    {
        Statement q(db_, cache_.get(),
                    QStringLiteral("select \"auto\", unit_price, pro_qty, tax_rate from invoice1 where inv_no = ? "
                                   "order by \"auto\""));
        ok = q.exec({billNo_});
        while (ok && q.next())
            lines.push_back({q.value(0).toLongLong(), Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2)),
                             Money::fromVariant(q.value(3))});
    }
    // An empty bill is left alone, its salesperson included. A failed read must not be mistaken
    // for one, hence the test of ok.
    if (ok && lines.empty()) {
        frame.rollback();
        return Outcome::NothingToDo;
    }
    // One statement sets the percent on all lines of the bill. The amounts depend on each line's
    // own price, quantity and tax rate and need the loop below.
    ok = ok && ExecCached(db_, cache_.get(), QStringLiteral("update invoice1 set discount = ? where inv_no = ?"),
                          {num(percent), billNo_});
    for (const Line &line : lines) {
        if (!ok)
            break;
        // The line's tax and total follow its new price, as they do when a line is added.
        const LineAmounts a = SaleLineAmounts(line.unitPrice, line.qty, percent, line.taxRate, billMode_, typeVat_);
        ok = ExecCached(db_, cache_.get(),
                        QStringLiteral("update invoice1 set price = ?, tax = ?, total = ? where \"auto\" = ?"),
                        {num(a.price), num(a.tax), num(a.total), line.id});
    }
    const auto t = ok ? readTotals() : std::nullopt;
    return finishBillWrite(frame, t, &salespersonNo, &salespersonName, salemsg::cannotProcess);
}

// Passes no salesperson on, so the header keeps its seller. A deletion can leave the cash discount
// above the remaining lines; finishBillWrite then withdraws it in the same frame.
SaleLineEngine::Outcome SaleLineEngine::deleteSaleLine(qint64 lineAuto) {
    if (!hasOpenBill())
        return refuseNoBill();
    Transaction frame(db_, cache_.get());
    if (const Outcome writable = beginBillWrite(frame, nullptr, salemsg::busy); writable != Outcome::Done)
        return writable;
    // Only a line of this bill: an id of another bill's line deletes nothing.
    int removed = 0;
    bool deleted = false;
    {
        Statement del(db_, cache_.get(), QStringLiteral("delete from invoice1 where \"auto\" = ? and inv_no = ?"));
        deleted = del.exec({lineAuto, billNo_});
        removed = deleted ? del.query().numRowsAffected() : 0;
    }
    // The statement ran but matched no row, for instance because the line was already gone. A
    // failed delete goes on to finishBillWrite instead, which reports it.
    if (deleted && removed == 0) {
        frame.rollback();
        return Outcome::NothingToDo;
    }
    const auto t = deleted ? readTotals() : std::nullopt;
    return finishBillWrite(frame, t, nullptr, nullptr, salemsg::busy);
}

// totals is written only when the outcome is Repriced; otherwise it and the engine's own totals
// stay untouched.
MixOutcome SaleLineEngine::repriceMixGroups(const QStringList &groups, BillTotals *totals, QString *error) {
    if (!hasOpenBill())
        return MixOutcome::Nothing;
    const MixBill bill{billNo_, billMode_, typeVat_, cashDiscount_};
    BillTotals t;
    const MixOutcome outcome = RepriceMixGroups(db_, bill, groups, &t, error, cache_.get());
    if (outcome == MixOutcome::Repriced) {
        totals_ = t;
        // Group prices can take the lines below the bill discount as a deletion can.
        // A failed rewrite has told the cashier; the check before payment tries again.
        const Money before = cashDiscount_;
        // Works on a copy, since the figures without the discount count only once the rewrite has
        // stored them. Its outcome is not returned: the lines are repriced either way.
        if (BillTotals fitted = t; withdrawCashDiscountOver(fitted))
            rewriteWithoutCashDiscount(before);
        // Copied after the possible rewrite, so the caller gets the totals without the discount
        // when it was withdrawn.
        if (totals)
            *totals = totals_;
    }
    return outcome;
}

std::optional<QString> SaleLineEngine::groupOfLine(qint64 lineAuto) {
    return GroupOfLine(db_, lineAuto, cache_.get());
}

// Without an open bill the result is a present but empty text, which differs from an empty
// optional.
std::optional<QString> SaleLineEngine::groupOfLastLine() {
    if (!hasOpenBill())
        return QString();
    return GroupOfLastLine(db_, billNo_, cache_.get());
}
