#include "trade/billtotals.h"

#include "core/database.h"
#include "core/statementcache.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

using i128 = MoneyWide;

constexpr i128 Scale = Money::Scale;
constexpr i128 Hundred = 100 * Scale; // 100 % as a raw percentage

} // namespace

// Each product and quotient is brought to four decimals by Money itself before it is taken to satang.
Money LineGross(Money unitPrice, Money qty) {
    return (unitPrice * qty).round2();
}

// Each expression is worked whole and brought to four decimals once before it goes to satang: net x rate / 100,
// and net / (1 + rate / 100) as net x 100 / (100 + rate). A sale line's net is already whole satang here.
Money LineVat(Money net, Money taxRate, const QString &typeVat) {
    if (!net.isValid())
        return net;
    if (taxRate.raw() <= 0)
        return Money();
    if (typeVat == QLatin1String("0"))
        return Money::fromRaw(DivHalfEven(i128(net.raw()) * taxRate.raw(), Hundred)).round2();
    if (typeVat == QLatin1String("1")) // the amount before VAT to satang; the VAT is the rest
        return net - Money::fromRaw(DivHalfEven(i128(net.raw()) * Hundred, Hundred + taxRate.raw())).round2();
    return Money();
}

Money LineDiscountOf(Money gross, Money percent) {
    if (!gross.isValid())
        return gross;
    if (percent.raw() <= 0)
        return Money();
    return Money::fromRaw(DivHalfEven(i128(gross.raw()) * percent.raw(), Hundred));
}

BillTotals ComputeBillTotals(const std::vector<StoredSaleLine> &lines, int billMode, const QString &typeVat,
                             Money cashDiscount) {
    BillTotals t;
    if (lines.empty())
        return t;
    const bool vat = IsVatMode(billMode);
    for (const StoredSaleLine &line : lines) {
        // What the line stores, each amount as it prints: a line written before its amount and VAT were kept
        // to satang counts here as every report of the lines counts it.
        t.total += line.price.round2();
        if (vat)
            t.tax += line.tax.round2();
    }
    t.lineCount = int(lines.size());
    if (vat) {
        if (typeVat == QLatin1String("1"))
            t.total -= t.tax;
        t.sumTotal = t.total + t.tax;
    } else {
        t.discount = cashDiscount;
        t.sumTotal = t.total - t.discount;
    }
    return t;
}

std::optional<ExactNumber> ExactNumber::parse(const QString &text) {
    QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    if (!std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) // trailing zeros of the decimals carry nothing
            t.chop(1);
    }
    ExactNumber n;
    bool point = false;
    int digits = 0;
    for (const QChar c : t) {
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        if (point)
            ++n.places;
        if (n.mantissa == 0 && c == QLatin1Char('0'))
            continue; // leading zeros carry nothing
        // Eighteen significant digits: a product of two such numbers and a percent stays within 128 bits.
        if (++digits > 18 || n.places > 18)
            return std::nullopt;
        n.mantissa = n.mantissa * 10 + (c.unicode() - '0');
    }
    if (negative)
        n.mantissa = -n.mantissa;
    return n;
}

LineAmounts DocumentLineAmounts(ExactNumber qty, ExactNumber unitPrice, Money discount, Money taxRate, int billMode,
                                const QString &typeVat) {
    if (qty.places < 0 || unitPrice.places < 0 || !discount.isValid())
        return {Money::invalid(), Money::invalid(), Money::invalid()};
    const int places = qty.places + unitPrice.places; // of q x p
    i128 unit = 1;
    for (int k = 0; k < places; ++k)
        unit *= 10;
    i128 gross = 0, grossRaw = 0;
    if (__builtin_mul_overflow(qty.mantissa, unitPrice.mantissa, &gross) ||
        __builtin_mul_overflow(gross, Scale, &grossRaw))
        return {Money::invalid(), Money::invalid(), Money::invalid()};
    // q x p as typed, brought to four decimals and then to satang: the gross the document's totals count
    // (LineGross of the stored values), so the line's price is what its document charges for it.
    const Money atSatang = Money::fromRaw(DivHalfEven(grossRaw, unit)).round2();
    if (!atSatang.isValid())
        return {atSatang, atSatang, atSatang};
    return SaleAmountsOfNet(atSatang - LineDiscountOf(atSatang, discount), taxRate, billMode, typeVat);
}

Money NetOfPercent(Money amount, Money percent) {
    return Money::fromRaw(DivHalfEven(i128(amount.raw()) * (Hundred - percent.raw()), Hundred));
}

Money SaleLineNet(Money unitPrice, Money qty, Money percent) {
    const Money gross = LineGross(unitPrice, qty);
    return gross - LineDiscountOf(gross, percent);
}

LineAmounts SaleAmountsOfNet(Money net, Money taxRate, int billMode, const QString &typeVat) {
    if (!net.isValid())
        return {net, net, net};
    // The line stores its amount as its bill counts it and its form prints it: a net of half a satang kept
    // in the line would make every grid, export and listing of the lines differ from the bill.
    const Money amount = net.round2();
    LineAmounts a{amount, Money(), amount};
    if (!IsVatMode(billMode))
        return a;
    a.tax = LineVat(amount, taxRate, typeVat);
    if (typeVat == QLatin1String("0"))
        a.total = amount + a.tax;
    return a;
}

LineAmounts SaleLineAmounts(Money unitPrice, Money qty, Money percent, Money taxRate, int billMode,
                            const QString &typeVat) {
    return SaleAmountsOfNet(SaleLineNet(unitPrice, qty, percent), taxRate, billMode, typeVat);
}

namespace {

std::optional<BillTotals> readTotals(Statement &q, const QString &docNo, int billMode, const QString &typeVat,
                                     Money cashDiscount, QString *error) {
    if (!q.exec({docNo})) {
        if (error)
            *error = DatabaseErrorReason(q.query().lastError());
        return std::nullopt;
    }
    std::vector<StoredSaleLine> lines;
    while (q.next())
        lines.push_back({Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1))});
    return ComputeBillTotals(lines, billMode, typeVat, cashDiscount);
}

} // namespace

std::optional<BillTotals> ReadBillTotals(const QSqlDatabase &db, const QString &billNo, int billMode,
                                         const QString &typeVat, Money cashDiscount, QString *error,
                                         StatementCache *cache) {
    Statement q(db, cache, QStringLiteral("select price, tax from invoice1 where inv_no = ? order by \"auto\""));
    return readTotals(q, billNo, billMode, typeVat, cashDiscount, error);
}

std::optional<BillTotals> ReadLineTableTotals(const QSqlDatabase &db, const QString &lineTable, const QString &docNo,
                                              int billMode, const QString &typeVat, Money cashDiscount, QString *error,
                                              StatementCache *cache) {
    // The table name comes from the fixed table of document modes, never from a typed value.
    Statement q(db, cache,
                QStringLiteral("select price, tax from %1 where inv_no = ? order by \"auto\"").arg(lineTable));
    return readTotals(q, docNo, billMode, typeVat, cashDiscount, error);
}

bool WriteHeaderTotals(const QSqlDatabase &db, const QString &billNo, const BillTotals &t, QString *error,
                       StatementCache *cache) {
    // The amount after discount is kept with the totals, as the back office keeps it, so that a tax
    // invoice printed for a bill of the till shows it.
    return ExecCached(db, cache,
                      QStringLiteral("update invoice set total = ?, discount = ?, after_discount = ?, tax = ?, "
                                     "sum_total = ? where inv_no = ?"),
                      {t.total.toDouble(), t.discount.toDouble(), (t.total - t.discount).toDouble(), t.tax.toDouble(),
                       t.sumTotal.toDouble(), billNo},
                      error);
}
