/*
 * Builds the stock card of one product and lists the product codes offered for it. RunStockCard
 * works in one transaction: it takes the quantity brought forward, empties memory_stock, copies
 * receipt lines and then sale lines into it with their amount and tax worked out, and reads them
 * back in insertion order to run the balance. Each failure on the way returns ok false, the
 * frame's message and no rows. kScratchColumns ties the steps together.
 */
#include "reports/engine/stockcard.h"

#include "core/database.h"
#include "core/documentmode.h"
#include "trade/stockbalance.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The order matters: the read-back in RunStockCard takes the document number from position 0 and
// the quantity from position 11, and StockCardFields names the result's columns in this same
// order.
const char *const kScratchColumns[] = {"inv_no",    "inv_date",  "inv_time", "due_date",    "cust_no",
                                       "cust_name", "sum_total", "fg_ok",    "pro_no",      "pro_name",
                                       "attrib",    "pro_qty",   "pro_unit", "unit_bprice", "unit_price",
                                       "tax_rate",  "bprice",    "price",    "tax"};
constexpr int kScratchCount = int(sizeof kScratchColumns / sizeof *kScratchColumns);

// The movements of the range: every receipt line, then every sale line, each part by date and document.
QString rangeSql(const QString &h, const QString &l) {
    const QString key = DateKeySql(h + QStringLiteral(".inv_date"));
    return QStringLiteral("select %1.inv_no, %1.inv_date, %2.inv_time, %1.due_date, %1.cust_no, %1.cust_name,"
                          " %1.sum_total, %1.fg_ok, %2.pro_no, %2.pro_name, %2.pro_qty, %2.pro_unit, %2.unit_price,"
                          " %2.tax_rate, %2.price from %1 join %2 on %1.inv_no = %2.inv_no where %2.pro_no = ?"
                          " and ")
               .arg(h, l) +
           key + QStringLiteral(" between ? and ? order by ") + key + QStringLiteral(", %1.inv_no, %2.auto").arg(h, l);
}

Money rate(int percent) {
    return Money(percent);
}

} // namespace

QStringList StockCardFields() {
    QStringList f{QStringLiteral("min"), QStringLiteral("mout"), QStringLiteral("mbalance")};
    for (const char *c : kScratchColumns)
        f << QString::fromLatin1(c);
    return f;
}

// Takes the VAT out of a price only when both settings are "1" and the rate is exactly 7 or 10:
// 107 at 7 becomes 107 / 1.07 = 100. Otherwise the price is returned unchanged, but a setting
// other than "0" or "1" gives NULL.
QVariant StockCardAmount(Money linePrice, Money taxRate, const QString &haveVat, const QString &typeVat) {
    const bool settingsKnown = (haveVat == QLatin1String("0") || haveVat == QLatin1String("1")) &&
                               (typeVat == QLatin1String("0") || typeVat == QLatin1String("1"));
    if (!settingsKnown)
        return QVariant();
    if (haveVat == QLatin1String("1") && typeVat == QLatin1String("1")) {
        if (taxRate == rate(7))
            return MoneyValue(linePrice / *Money::parse(QStringLiteral("1.07")));
        if (taxRate == rate(10))
            return MoneyValue(linePrice / *Money::parse(QStringLiteral("1.1")));
    }
    return MoneyValue(linePrice);
}

// The kind is tested before the setting, so a document of a kind other than "2" or "4" gets zero
// tax even when typeVat is unknown. With typeVat "1" the price contains the tax: 107 at 7 gives
// 107 / 1.07 * 7 / 100 = 7. With "0" it comes on top, so 100 gives 7. Other rates give zero.
QVariant StockCardTax(Money linePrice, Money taxRate, const QString &invNo, const QString &typeVat) {
    const QString kind = DocumentMode(invNo);
    if (kind != QLatin1String("2") && kind != QLatin1String("4"))
        return MoneyValue(Money());
    if (typeVat != QLatin1String("0") && typeVat != QLatin1String("1"))
        return QVariant();
    const bool contained = typeVat == QLatin1String("1");
    if (taxRate == rate(7))
        return MoneyValue((contained ? linePrice / *Money::parse(QStringLiteral("1.07")) : linePrice) * rate(7) /
                          rate(100));
    if (taxRate == rate(10))
        return MoneyValue((contained ? linePrice / *Money::parse(QStringLiteral("1.1")) : linePrice) * rate(10) /
                          rate(100));
    return MoneyValue(Money());
}

StockCardResult RunStockCard(const QSqlDatabase &db, const StockCardParams &p) {
    StockCardResult r;
    r.rows.fields = StockCardFields();
    const QString beginKey = DateKey(p.beginDate), endKey = DateKey(p.endDate);

    Transaction frame(db);
    if (!frame.begin()) {
        r.error = frame.failureMessage();
        return r;
    }
    // The query's error goes to the frame first, because the message is then asked of the frame.
    // Returning here skips the commit.
    auto fail = [&](const QSqlQuery &q) {
        frame.noteFailure(q.lastError());
        r.error = frame.failureMessage();
        r.rows.rows.clear();
        return r;
    };
    const std::optional<Money> bf = StockCardBroughtForward(db, p.proNo, beginKey);
    if (!bf) {
        r.error = frame.failureMessage();
        return r;
    }
    QSqlQuery del(db);
    if (!Exec(del, QStringLiteral("delete from memory_stock")))
        return fail(del);

    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("insert into memory_stock (inv_no, inv_date, inv_time, due_date, cust_no, cust_name,"
                               " sum_total, fg_ok, pro_no, pro_name, pro_qty, pro_unit, unit_price, tax_rate, price,"
                               " tax) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Receipts go in before sales whatever their dates, and the balance later follows that order.
    for (const auto &[h, l] : {std::pair{QStringLiteral("order0"), QStringLiteral("order1")},
                               std::pair{QStringLiteral("invoice"), QStringLiteral("invoice1")}}) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!Exec(q, rangeSql(h, l), {p.proNo, beginKey, endKey}))
            return fail(q);
        while (q.next()) {
            const Money price = MoneyOf(q.value(14)), taxRate = MoneyOf(q.value(13));
            // Positions 0 to 13 of rangeSql match the first fourteen placeholders; the last two
            // take the computed amount and tax instead of the price as read.
            for (int c = 0; c < 14; ++c)
                ins.bindValue(c, q.value(c));
            ins.bindValue(14, StockCardAmount(price, taxRate, p.haveVat, p.typeVat));
            ins.bindValue(15, StockCardTax(price, taxRate, q.value(0).toString(), p.typeVat));
            if (!ins.exec())
                return fail(ins);
        }
        // next() returns false at the end and on an error alike, so the error is checked before
        // the rows count as complete.
        if (q.lastError().type() != QSqlError::NoError)
            return fail(q);
    }

    QSqlQuery back(db);
    back.setForwardOnly(true);
    QString select = QStringLiteral("select ");
    for (int c = 0; c < kScratchCount; ++c)
        select += (c ? QStringLiteral(", ") : QString()) + QString::fromLatin1(kScratchColumns[c]);
    if (!Exec(back, select + QStringLiteral(" from memory_stock order by rowid")))
        return fail(back);
    Money balance = *bf;
    while (back.next()) {
        QVariantList row;
        row.reserve(3 + kScratchCount);
        const int direction = StockCardDirection(back.value(0).toString());
        const Money qty = MoneyOf(back.value(11));
        // With 10 brought forward, a receipt of 5 gives min 5, mout 0 and balance 15, and a sale
        // of 3 then gives 0, 3 and 12. A line of direction 0 leaves the balance alone and shows
        // NULL in all three.
        if (direction == 0) {
            row << QVariant() << QVariant() << QVariant();
        } else {
            balance += direction > 0 ? qty : -qty;
            row << MoneyValue(direction > 0 ? qty : Money()) << MoneyValue(direction < 0 ? qty : Money())
                << MoneyValue(balance);
        }
        for (int c = 0; c < kScratchCount; ++c)
            row << back.value(c);
        r.rows.rows.push_back(std::move(row));
    }
    if (back.lastError().type() != QSqlError::NoError)
        return fail(back);
    back.finish();
    if (!frame.commit()) {
        r.error = frame.failureMessage();
        r.rows.rows.clear();
        return r;
    }
    r.broughtForward = *bf;
    r.closing = balance;
    r.ok = true;
    return r;
}

// An empty list means there are no sale lines, whereas nullopt means the read failed, even
// partway.
std::optional<QStringList> StockCardProducts(const QSqlDatabase &db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select distinct pro_no from invoice1 order by pro_no")))
        return std::nullopt;
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    if (q.lastError().type() != QSqlError::NoError)
        return std::nullopt;
    return codes;
}
