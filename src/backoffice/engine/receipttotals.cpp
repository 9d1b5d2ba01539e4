/*
 * Turns goods-receipt lines into the amounts stored in each line and the totals stored in the
 * header. Each line becomes a share (net and VAT), shares are added into sums, and ReceiptTotalsOf
 * alone turns sums into totals, so a full recount and a running update follow the same arithmetic.
 * ReceiptTotalsStep keeps the last sums in the connection's statement cache and adjusts them by
 * the changed line when the header still matches. Its order of calls matters: write the line, call
 * totals(), write the header, end the frame, then call finish().
 */
#include "backoffice/engine/receipttotals.h"

#include "core/database.h"
#include "core/statementcache.h"

#include <QSqlQuery>
#include <any>

namespace backoffice {

ReceiptLineShare ReceiptShareOf(const TotalsLine &line, int mode, const QString &typeVat) {
    const Money gross = line.unitPrice * line.qty;
    ReceiptLineShare s;
    s.net = gross - LineDiscountOf(gross, line.discount);
    if (IsVatMode(mode))
        s.vat = LineVat(s.net, line.taxRate, typeVat);
    return s;
}

LineAmounts ReceiptLineAmounts(const TotalsLine &line, int mode, const QString &typeVat) {
    const Money net = ReceiptShareOf(line, mode, typeVat).net;
    // An invalid net goes into all three amounts here, before its raw value can enter the wide
    // arithmetic below.
    if (!net.isValid())
        return {net, net, net};
    // A receipt line keeps its VAT and total to four decimals, worked once from its net; only its
    // receipt's totals take the VAT to satang.
    LineAmounts a{net, Money(), net};
    if (!IsVatMode(mode) || line.taxRate.raw() <= 0)
        return a;
    // Both factors are raw scaled integers, so 100 is scaled too and the quotient comes out in
    // net's own scale. The product is formed in MoneyWide because it can exceed what Money holds.
    // With net 100 and rate 7, type "0" gives tax 7 and total 107; with net 107, type "1" gives
    // 107 x 7 / 107 = 7 and the total stays 107.
    constexpr MoneyWide Hundred = 100 * MoneyWide(Money::Scale);
    const MoneyWide rate = line.taxRate.raw();
    if (typeVat == QLatin1String("0")) {
        a.tax = Money::fromRaw(DivHalfEven(MoneyWide(net.raw()) * rate, Hundred));
        a.total = net + a.tax;
    } else if (typeVat == QLatin1String("1")) {
        // net - net / (1 + rate / 100) is net x rate / (100 + rate)
        a.tax = Money::fromRaw(DivHalfEven(MoneyWide(net.raw()) * rate, Hundred + rate));
    }
    return a;
}

BillTotals ReceiptTotalsOf(const ReceiptSums &sums, int mode, const QString &typeVat, Money receiptDiscount) {
    // A receipt without lines totals 0, and the receipt discount counts up to the lines' total at
    // most: no receipt is ever worth less than nothing.
    BillTotals t;
    if (sums.lines <= 0)
        return t;
    t.lineCount = sums.lines;
    t.total = sums.net;
    if (IsVatMode(mode)) {
        t.tax = sums.vat;
        // For type "1" the net already contains the VAT, so it is taken out here and comes back in
        // sumTotal: net 107 with VAT 7 gives total 100, tax 7, sumTotal 107. The receipt discount
        // is not applied in this branch.
        if (typeVat == QLatin1String("1"))
            t.total -= t.tax;
        t.sumTotal = t.total + t.tax;
        return t;
    }
    t.discount = receiptDiscount;
    // With lines worth 80 and a discount of 100, the discount becomes 80 and sumTotal 0.
    if (t.discount > t.total)
        t.discount = t.total.raw() > 0 ? t.total : Money();
    t.sumTotal = t.total - t.discount;
    return t;
}

namespace {

// The sign must be 1 or -1, since it also moves the line count. Taking out the last line brings
// the count to 0, which ReceiptTotalsOf answers with empty totals.
void add(ReceiptSums &sums, const ReceiptLineShare &s, int sign) {
    if (sign > 0) {
        sums.net += s.net;
        sums.vat += s.vat;
    } else {
        sums.net -= s.net;
        sums.vat -= s.vat;
    }
    sums.lines += sign;
}

std::optional<ReceiptSums> readSums(const QSqlDatabase &db, const QString &number, int mode, const QString &typeVat,
                                    StatementCache *cache) {
    // Values are read by position, so this column order and the initializer below must change
    // together.
    Statement q(db, cache,
                QStringLiteral("select unit_price, pro_qty, discount, tax_rate from order1 where inv_no = ? "
                               "order by \"auto\""));
    if (!q.run({number}))
        return std::nullopt;
    ReceiptSums sums;
    while (q.next())
        add(sums,
            ReceiptShareOf({Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)),
                            Money::fromVariant(q.value(2)), Money::fromVariant(q.value(3))},
                           mode, typeVat),
            1);
    return sums;
}

// What the connection last wrote into a receipt's header, with the sums it was worked from.
struct RunningReceipt {
    QString number;
    // The mode and VAT type belong to the key: sums worked under other settings hold different VAT
    // and cannot be reused.
    int mode = 0;
    QString typeVat;
    ReceiptSums sums;
    BillTotals written;
};

// One slot serves the whole cache, so finishing a step for another receipt replaces the sums kept
// for the previous one.
const QString RunningKey = QStringLiteral("receipt totals");

bool sameTotals(const BillTotals &a, const BillTotals &b) {
    return a.total == b.total && a.discount == b.discount && a.tax == b.tax && a.sumTotal == b.sumTotal;
}

// Whether the header holds what the connection last wrote; nothing on a read error.
std::optional<bool> headerHolds(const QSqlDatabase &db, StatementCache *cache, const QString &number,
                                const BillTotals &written) {
    Statement q(db, cache, QStringLiteral("select total, discount, tax, sum_total from order0 where inv_no = ?"));
    if (!q.run({number}))
        return std::nullopt;
    // A missing header counts as a mismatch, not as a read error, so the caller goes on to sum the
    // lines.
    if (!q.next())
        return false;
    BillTotals stored;
    stored.total = Money::fromVariant(q.value(0));
    stored.discount = Money::fromVariant(q.value(1));
    stored.tax = Money::fromVariant(q.value(2));
    stored.sumTotal = Money::fromVariant(q.value(3));
    return sameTotals(stored, written);
}

} // namespace

BillTotals ComputeReceiptTotals(const std::vector<TotalsLine> &lines, int mode, const QString &typeVat,
                                Money receiptDiscount) {
    ReceiptSums sums;
    for (const TotalsLine &line : lines)
        add(sums, ReceiptShareOf(line, mode, typeVat), 1);
    return ReceiptTotalsOf(sums, mode, typeVat, receiptDiscount);
}

std::optional<BillTotals> ReadReceiptTotals(const QSqlDatabase &db, const QString &number, int mode,
                                            const QString &typeVat, Money receiptDiscount, StatementCache *cache) {
    const std::optional<ReceiptSums> sums = readSums(db, number, mode, typeVat, cache);
    if (!sums)
        return std::nullopt;
    return ReceiptTotalsOf(*sums, mode, typeVat, receiptDiscount);
}

bool WriteReceiptTotals(const QSqlDatabase &db, const QString &number, const BillTotals &t) {
    return ExecSql(db,
                   QStringLiteral("update order0 set total = ?, discount = ?, tax = ?, sum_total = ? where inv_no = ?"),
                   {t.total.toDouble(), t.discount.toDouble(), t.tax.toDouble(), t.sumTotal.toDouble(), number});
}

std::optional<BillTotals> ReceiptTotalsStep::totals(const QSqlDatabase &db, const QString &number,
                                                    Money receiptDiscount, const std::optional<TotalsLine> &before,
                                                    const std::optional<TotalsLine> &after) {
    // Cleared first, so that an early return on a read error leaves finish() nothing to keep.
    pending_ = false;
    std::optional<ReceiptSums> sums;
    // The pointer form of any_cast gives null for an empty slot instead of throwing.
    const RunningReceipt *kept = cache_ ? std::any_cast<RunningReceipt>(&cache_->kept(RunningKey)) : nullptr;
    if (kept && (before || after) && kept->number == number && kept->mode == mode_ && kept->typeVat == typeVat_) {
        const std::optional<bool> holds = headerHolds(db, cache_, number, kept->written);
        if (!holds)
            return std::nullopt;
        if (*holds) {
            // Works on a copy, leaving the kept sums untouched until finish(). Editing a line from
            // net 100 to 120 in a receipt of three lines worth 300 gives 300 - 100 + 120 = 320,
            // still three lines. The old values must be those the kept sums counted.
            sums = kept->sums;
            if (before)
                add(*sums, ReceiptShareOf(*before, mode_, typeVat_), -1);
            if (after)
                add(*sums, ReceiptShareOf(*after, mode_, typeVat_), 1);
        }
    }
    // The changed line is already in the table, so this sum includes it and neither before nor
    // after is applied again.
    if (!sums)
        sums = readSums(db, number, mode_, typeVat_, cache_);
    if (!sums)
        return std::nullopt;
    const BillTotals t = ReceiptTotalsOf(*sums, mode_, typeVat_, receiptDiscount);
    // Only staged here: the header has to receive exactly these totals, or the next call finds a
    // mismatch and sums every line again.
    pending_ = true;
    number_ = number;
    sums_ = *sums;
    written_ = t;
    return t;
}

void ReceiptTotalsStep::finish(bool committed) {
    if (!cache_)
        return;
    std::any &slot = cache_->kept(RunningKey);
    if (committed && pending_)
        slot = RunningReceipt{number_, mode_, typeVat_, sums_, written_};
    else
        slot.reset();
    pending_ = false;
}

} // namespace backoffice
