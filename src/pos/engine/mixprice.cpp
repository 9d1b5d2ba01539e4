/*
 * Reprices the lines of mixed-sale groups in a stored bill and brings the bill's header into line.
 * RepriceMixGroups drives the work: for each group it reads the steps and the group quantity,
 * loads the lines, picks a unit price through MixUnitPrice or GroupWithoutStepsPrice, and updates
 * each line before re-totalling. The readers return nothing on a database error, and the driver
 * turns that into a rollback of the whole run. The pricing helpers work on values alone, and the
 * optional statement cache is handed down to every query.
 */
#include "pos/engine/mixprice.h"

#include "core/database.h"
#include "core/statementcache.h"
#include "trade/rowreads.h"

#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace {

using rowreads::num;
using rowreads::text;

// Two outcomes must stay apart: nothing means the query failed and makes the caller roll back,
// while a missing row gives a MixProduct full of zeros.
std::optional<MixProduct> ReadMixProduct(const QSqlDatabase &db, const QString &proNo, StatementCache *cache) {
    Statement q(db, cache,
                QStringLiteral("select price1_mix, price2_mix, price3_mix, scale1, scale2, scale3, scale4, scale5, "
                               "pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5 from product where pro_no = ? limit 1"));
    if (!q.exec({proNo}))
        return std::nullopt;
    MixProduct p;
    // A product no longer in the register prices at 0 rather than failing the whole bill.
    if (!q.next())
        return p;
    for (int i = 0; i < 3; ++i)
        p.stepPrice[std::size_t(i)] = Money::fromVariant(q.value(i));
    for (int i = 0; i < 5; ++i) {
        // The select puts the step prices in columns 0 to 2, the level quantities in 3 to 7 and
        // the level prices in 8 to 12. For i = 2 this reads column 5 (scale3) and the next line
        // column 10 (pro_sp3), so a column added in front would shift both.
        p.levelFrom[std::size_t(i)] = Money::fromVariant(q.value(3 + i));
        p.levelPrice[std::size_t(i)] = Money::fromVariant(q.value(8 + i));
    }
    return p;
}

// The sum of the pro_qty column the select gives, each counted whole when whole is set.
std::optional<Money> sumQty(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, bool whole,
                            StatementCache *cache) {
    Statement q(db, cache, sql);
    if (!q.exec(binds))
        return std::nullopt;
    Money sum;
    while (q.next()) {
        const Money qty = Money::fromVariant(q.value(0));
        // Rounding is done per row, not on the sum: two lines of 2.5 count 2 + 2 = 4, not 5. With
        // no rows the sum stays 0, which is not an error.
        sum += whole ? WholeQty(qty) : qty;
    }
    return sum;
}

// The trimmed group code one select gives.
std::optional<QString> groupCode(const QSqlDatabase &db, const QString &sql, const QVariantList &binds,
                                 StatementCache *cache) {
    // ok separates a failed read, returned as nothing, from a line without a group, returned as an
    // empty code.
    bool ok = false;
    const QVariant v = ValueCached(db, cache, sql, binds, &ok);
    if (!ok)
        return std::nullopt;
    return text(v).trimmed();
}

struct GroupLine {
    qint64 id;
    QString proNo;
    Money qty, discount, taxRate;
};

} // namespace

// The search runs from the highest step down, so the first threshold met is the best one. With
// steps at 10, 20 and 50, a quantity of 25 fails 50, meets 20 and gives step 2; 5 gives nothing. A
// threshold of 0 is met by any quantity that is not negative.
std::optional<int> MixStep(Money groupQty, const MixSteps &steps) {
    for (int step = 3; step >= 1; --step)
        if (groupQty >= steps.from[std::size_t(step - 1)])
            return step;
    return std::nullopt;
}

// groupQty alone chooses the step, and productQty counts only in the fallback. With steps at 10,
// 20 and 50, step prices 9, 0 and 7 and a group quantity of 25, step 2 is reached, has no price,
// and takes the 9 of step 1.
Money MixUnitPrice(const MixProduct &product, Money groupQty, Money productQty, const MixSteps &steps) {
    if (const auto step = MixStep(groupQty, steps)) {
        const Money price = PriceAtLevel(product.stepPrice, *step);
        if (price > Money())
            return price;
        // No step price set up to the step reached: the product sells as it would outside the group.
    }
    const LevelPrices own{product.levelPrice};
    return SaleUnitPrice(own, QStringLiteral("0"), productQty, QString(), product.levelFrom);
}

std::optional<Money> GroupWithoutStepsPrice(const MixProduct &product) {
    const Money top = PriceAtLevel(product.stepPrice, 3);
    // Zero and negative prices both count as not set. RepriceMixGroups then skips the line.
    if (!(top > Money()))
        return std::nullopt;
    return top;
}

// Works on the raw integer, so ties are exact and no floating point is involved.
Money WholeQty(Money qty) {
    const std::int64_t raw = qty.raw();
    std::int64_t whole = raw / Money::Scale;
    std::int64_t rest = raw % Money::Scale;
    // Division in C++ truncates towards zero, so a negative quantity is shifted to the whole
    // number below it. -2.5 first gives -2 and -0.5, then becomes -3 with a rest of 0.5.
    if (rest < 0) {
        whole -= 1;
        rest += Money::Scale;
    }
    // A tie moves up only from an odd number: 2.5 stays 2, 3.5 becomes 4 and -2.5 goes from -3 to
    // -2. The test is != 0 because -3 % 2 is -1.
    if (rest * 2 > Money::Scale || (rest * 2 == Money::Scale && whole % 2 != 0))
        whole += 1;
    return Money::fromRaw(whole * Money::Scale);
}

std::optional<Money> MixQtyInBill(const QSqlDatabase &db, const QString &billNo, const QString &group,
                                  StatementCache *cache) {
    return sumQty(db, QStringLiteral("select pro_qty from invoice1 where inv_no = ? and pro_mix = ?"), {billNo, group},
                  false, cache);
}

// The product's lines are counted whatever group they carry, since pro_mix is not part of the
// condition.
std::optional<Money> ProductQtyInBill(const QSqlDatabase &db, const QString &billNo, const QString &proNo,
                                      StatementCache *cache) {
    return sumQty(db, QStringLiteral("select pro_qty from invoice1 where inv_no = ? and pro_no = ?"), {billNo, proNo},
                  true, cache);
}

// Should a group have several rows, the one with the lowest auto id is used.
std::optional<MixSteps> ReadMixSteps(const QSqlDatabase &db, const QString &group, bool *readFailed,
                                     StatementCache *cache) {
    Statement q(db, cache,
                QStringLiteral("select pro_qty1, pro_qty2, pro_qty3 from scale_mix where pro_mix = ? "
                               "order by \"auto\" limit 1"));
    const bool ran = q.exec({group});
    // Set on success as well as failure, so a value left from an earlier call cannot mislead the
    // caller.
    if (readFailed)
        *readFailed = !ran;
    if (!ran || !q.next())
        return std::nullopt;
    MixSteps s;
    for (int i = 0; i < 3; ++i)
        s.from[std::size_t(i)] = Money::fromVariant(q.value(i));
    return s;
}

std::optional<QString> GroupOfLine(const QSqlDatabase &db, qint64 lineAuto, StatementCache *cache) {
    return groupCode(db, QStringLiteral("select pro_mix from invoice1 where \"auto\" = ?"), {lineAuto}, cache);
}

std::optional<QString> GroupOfLastLine(const QSqlDatabase &db, const QString &billNo, StatementCache *cache) {
    return groupCode(db, QStringLiteral("select pro_mix from invoice1 where inv_no = ? order by \"auto\" desc limit 1"),
                     {billNo}, cache);
}

MixOutcome RepriceMixGroups(const QSqlDatabase &db, const MixBill &bill, const QStringList &groups, BillTotals *totals,
                            QString *error, StatementCache *cache) {
    // Codes are trimmed and repeats dropped, so a group named twice is repriced once. An empty
    // list returns before any transaction is opened.
    QStringList wanted;
    for (const QString &g : groups)
        if (!g.trimmed().isEmpty() && !wanted.contains(g.trimmed()))
            wanted << g.trimmed();
    if (wanted.isEmpty())
        return MixOutcome::Nothing;

    Transaction frame(db);
    // The reason is passed as an argument and so is worked out before the rollback runs, which
    // could otherwise replace the connection's last error.
    auto fail = [&](const QString &why) {
        frame.rollback();
        if (error)
            *error = why;
        return MixOutcome::Failed;
    };
    if (!frame.begin())
        return fail(frame.error());

    bool changed = false;
    for (const QString &group : wanted) {
        bool readFailed = false;
        const std::optional<MixSteps> steps = ReadMixSteps(db, group, &readFailed, cache);
        if (readFailed)
            return fail(DatabaseErrorReason(db.lastError()));
        // Without steps the quantity decides nothing, so a zero takes its place and the query is
        // spared. An empty groupQty below therefore means a failed read and nothing else.
        const std::optional<Money> groupQty = steps ? MixQtyInBill(db, bill.billNo, group, cache) : Money();
        if (!groupQty)
            return fail(DatabaseErrorReason(db.lastError()));

        // The lines are copied out first, and the inner block ends the select before the updates
        // to the same table begin.
        std::vector<GroupLine> lines;
        {
            Statement q(db, cache,
                        QStringLiteral("select \"auto\", pro_no, pro_qty, discount, tax_rate from invoice1 "
                                       "where inv_no = ? and pro_mix = ? order by \"auto\""));
            if (!q.exec({bill.billNo, group}))
                return fail(DatabaseErrorReason(q.query().lastError()));
            while (q.next())
                lines.push_back({q.value(0).toLongLong(), text(q.value(1)), Money::fromVariant(q.value(2)),
                                 Money::fromVariant(q.value(3)), Money::fromVariant(q.value(4))});
        }

        for (const GroupLine &line : lines) {
            const std::optional<MixProduct> product = ReadMixProduct(db, line.proNo, cache);
            if (!product)
                return fail(DatabaseErrorReason(db.lastError()));
            Money unitPrice;
            if (steps) {
                // The updates below leave pro_qty alone, so both quantities stay valid throughout
                // and the order of the lines does not affect their prices.
                const std::optional<Money> productQty = ProductQtyInBill(db, bill.billNo, line.proNo, cache);
                if (!productQty)
                    return fail(DatabaseErrorReason(db.lastError()));
                unitPrice = MixUnitPrice(*product, *groupQty, *productQty, *steps);
            } else if (const auto top = GroupWithoutStepsPrice(*product)) {
                unitPrice = *top;
            } else {
                // No price to apply: the line keeps its stored amounts and does not count as a
                // change.
                continue;
            }
            const LineAmounts a =
                SaleLineAmounts(unitPrice, line.qty, line.discount, line.taxRate, bill.billMode, bill.typeVat);
            QString why;
            if (!ExecCached(db, cache,
                            QStringLiteral("update invoice1 set unit_price = ?, price = ?, tax = ?, total = ? "
                                           "where \"auto\" = ?"),
                            {num(unitPrice), num(a.price), num(a.tax), num(a.total), line.id}, &why))
                return fail(why);
            // Set for every line written, even if the new price equals the old one.
            changed = true;
        }
    }
    if (!changed) {
        frame.rollback();
        return MixOutcome::Nothing;
    }

    QString why;
    // Must follow the line updates: inside the same transaction this read sees the new amounts,
    // which then go into the header.
    const std::optional<BillTotals> t =
        ReadBillTotals(db, bill.billNo, bill.billMode, bill.typeVat, bill.cashDiscount, &why, cache);
    if (!t)
        return fail(why);
    if (!WriteHeaderTotals(db, bill.billNo, *t, &why, cache))
        return fail(why);
    if (!frame.commit())
        return fail(frame.error());
    // Filled only after the commit, so on any other outcome the caller's totals are left
    // untouched.
    if (totals)
        *totals = *t;
    return MixOutcome::Repriced;
}

QString MixRepriceFailedMessage() {
    return QStringLiteral("ไม่สามารถบันทึกข้อมูลได้ได้ ข้อมูลถูกยกเลิก...  ต้องทำรายการนี้ใหม่อีกครั้ง ... ");
}
