#include "reports/engine/bestbuy.h"

#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <vector>

namespace {

// The fifth character of the document number that the shop's VAT setting ranks; empty: every kind.
QString documentKind(const BestBuyParams &p) {
    const bool vat = p.haveVat == QLatin1String("1");
    if (!vat && p.haveVat != QLatin1String("0"))
        return QString();
    if (p.kind == BestKind::MostBought)
        return vat ? QStringLiteral("4") : QStringLiteral("3");
    return vat ? QStringLiteral("2") : QStringLiteral("1");
}

struct Ranked {
    QString code;
    QString name;
    QuantitySum qty;
    ReportSum amount;
};

// Lines are taken by their document's date: some writers keep a Buddhist-era date on the line.
QString lineFilter(const BestBuyParams &params, QVariantList *binds) {
    const bool bought = params.kind == BestKind::MostBought;
    QString sql = QStringLiteral(" from %1 l where l.inv_no in (select h.inv_no from %2 h where %3 between ? and ?)")
                      .arg(bought ? QStringLiteral("order1") : QStringLiteral("invoice1"),
                           bought ? QStringLiteral("order0") : QStringLiteral("invoice"),
                           DateKeySql(QStringLiteral("h.inv_date")));
    *binds << DateKey(params.begin) << DateKey(params.end);
    const QString kind = documentKind(params);
    if (!kind.isEmpty()) {
        sql += QStringLiteral(" and substr(l.inv_no,5,1) = ?");
        *binds << kind;
    }
    return sql;
}

// The sums of one product and name added line by line in Money.
bool sumExactly(const QSqlDatabase &db, const BestBuyParams &params, Ranked *r, QString *error) {
    QVariantList binds;
    const QString sql = QStringLiteral("select l.pro_qty, l.total") + lineFilter(params, &binds) +
                        QStringLiteral(" and l.pro_no is ? and l.pro_name is ?");
    binds << r->code << r->name;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return false;
    }
    r->qty = QuantitySum();
    r->amount = ReportSum();
    while (q.next()) {
        r->qty.add(q.value(0));
        r->amount.add(q.value(1));
    }
    return true;
}

} // namespace

bool BuildBestBuyRanking(const QSqlDatabase &db, const BestBuyParams &params, DataTable *out, QString *error) {
    *out = DataTable();
    // Over a long history most of the time goes into sorting every line by product; the database may
    // share a sort too large for its memory with helper threads of this connection (the setting changes
    // how it sorts, never what). More than two helpers did not make it faster.
    {
        QSqlQuery threads(db);
        Exec(threads, QStringLiteral("pragma threads = %1").arg(qBound(0, QThread::idealThreadCount() - 1, 2)));
    }
    // A quantity or amount of four decimals or fewer (every value the system writes) is rounded by the
    // database in whole ten-thousandths exactly as Money rounds it, so a long history is summed there; a
    // product with any other value on a line is summed again line by line in Money.
    QVariantList binds;
    const QString sql =
        QStringLiteral(
            "select l.pro_no, l.pro_name, sum(cast(round(l.pro_qty*10000) as integer)), "
            "sum((cast(round(l.total*10000) as integer) + (case when l.total < 0 then -50 else 50 end)) / 100), "
            "sum(case when abs(l.pro_qty*10000 - round(l.pro_qty*10000)) < 1e-6 "
            "and abs(l.total*10000 - round(l.total*10000)) < 1e-6 then 0 else 1 end)") +
        lineFilter(params, &binds) + QStringLiteral(" group by l.pro_no, l.pro_name");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return false;
    }
    std::vector<Ranked> ranked;
    std::vector<std::size_t> uneven;
    while (q.next()) {
        Ranked r{q.value(0).toString(), q.value(1).toString(), {}, {}};
        r.qty.add(Money::fromRaw(q.value(2).toLongLong()));
        r.amount.addRounded(Money::fromRaw(q.value(3).toLongLong() * 100));
        if (q.value(4).toLongLong() > 0)
            uneven.push_back(ranked.size());
        ranked.push_back(std::move(r));
    }
    if (q.lastError().isValid()) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return false;
    }
    for (std::size_t i : uneven) {
        if (!sumExactly(db, params, &ranked[i], error))
            return false;
    }
    for (const Ranked &r : ranked) {
        if (!r.qty.ok() || !r.amount.ok()) {
            if (error)
                *error = ReportTotalTooLargeText(params.language);
            return false;
        }
    }
    const bool byQuantity = params.order == BestOrder::Quantity;
    std::sort(ranked.begin(), ranked.end(), [byQuantity](const Ranked &a, const Ranked &b) {
        const Money ka = byQuantity ? a.qty.total() : a.amount.total();
        const Money kb = byQuantity ? b.qty.total() : b.amount.total();
        if (ka != kb)
            return ka > kb;
        if (a.code != b.code)
            return a.code < b.code;
        return a.name < b.name;
    });
    out->fields = QStringList{QStringLiteral("mcount_pro_no"),
                              QStringLiteral("msum_pro_qty"),
                              QStringLiteral("msum_total"),
                              QStringLiteral("PRO_NO"),
                              QStringLiteral("PRO_NAME"),
                              QStringLiteral("sqty"),
                              QStringLiteral("st")};
    out->rows.reserve(qsizetype(ranked.size()));
    for (const Ranked &r : ranked) {
        const double qty = r.qty.total().toDouble(), amount = r.amount.total().toDouble();
        out->rows << QVariantList{QString(), qty, amount, r.code, r.name, qty, amount};
    }
    return true;
}
