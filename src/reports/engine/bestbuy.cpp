#include "reports/engine/bestbuy.h"

#include "core/database.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <algorithm>
#include <thread>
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

// Document dates from..to as keys; the last chunk of a range includes its end, the others stop before it.
struct KeyRange {
    QString from;
    QString to;
    bool toIncluded = true;
};

// Lines are taken by their document's date: some writers keep a Buddhist-era date on the line.
QString lineFilter(const BestBuyParams &params, const KeyRange &range, QVariantList *binds) {
    const bool bought = params.kind == BestKind::MostBought;
    QString sql = QStringLiteral(" from %1 l where l.inv_no in (select h.inv_no from %2 h where %3 >= ? and %3 %4 ?)")
                      .arg(bought ? QStringLiteral("order1") : QStringLiteral("invoice1"),
                           bought ? QStringLiteral("order0") : QStringLiteral("invoice"),
                           DateKeySql(QStringLiteral("h.inv_date")),
                           range.toIncluded ? QStringLiteral("<=") : QStringLiteral("<"));
    *binds << range.from << range.to;
    const QString kind = documentKind(params);
    if (!kind.isEmpty()) {
        sql += QStringLiteral(" and substr(l.inv_no,5,1) = ?");
        *binds << kind;
    }
    return sql;
}

// The sums of one product and name added line by line in Money.
bool sumExactly(const QSqlDatabase &db, const BestBuyParams &params, const KeyRange &range, Ranked *r, QString *error) {
    QVariantList binds;
    const QString sql = QStringLiteral("select l.pro_qty, l.total") + lineFilter(params, range, &binds) +
                        QStringLiteral(" and l.pro_no is ? and l.pro_name is ?");
    binds << r->code << r->name;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        if (error)
            *error = q.lastError().text();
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

struct Group {
    QString code;
    QString name;
    qint64 qty = 0;    // ten-thousandths
    qint64 amount = 0; // satang, each line rounded
    bool uneven = false;
};

// A quantity or amount of four decimals or fewer (every value the system writes) is rounded by the
// database in whole ten-thousandths exactly as Money rounds it, so a long history is summed there; a
// group with any other value on a line is marked uneven and summed again line by line in Money.
bool sumGroups(const QSqlDatabase &db, const BestBuyParams &params, const KeyRange &range, std::vector<Group> *out,
               QString *error) {
    QVariantList binds;
    const QString sql =
        QStringLiteral(
            "select l.pro_no, l.pro_name, sum(cast(round(l.pro_qty*10000) as integer)), "
            "sum((cast(round(l.total*10000) as integer) + (case when l.total < 0 then -50 else 50 end)) / 100), "
            "sum(case when abs(l.pro_qty*10000 - round(l.pro_qty*10000)) < 1e-6 "
            "and abs(l.total*10000 - round(l.total*10000)) < 1e-6 then 0 else 1 end)") +
        lineFilter(params, range, &binds) + QStringLiteral(" group by l.pro_no, l.pro_name");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        out->push_back(Group{q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong(),
                             q.value(3).toLongLong(), q.value(4).toLongLong() > 0});
    if (q.lastError().isValid()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

// A range of several years is summed a year or more at a time on connections of its own, side by side:
// five years of a busy till are a million lines, more than one pass reads in the time a user waits.
// Chunks follow each other in key order and together cover the range exactly.
std::vector<KeyRange> chunksOf(const QString &from, const QString &to) {
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    const int first = from.left(4).toInt(), last = to.left(4).toInt();
    if (!eightDigits.match(from).hasMatch() || !eightDigits.match(to).hasMatch() || last - first < 2)
        return {KeyRange{from, to, true}};
    constexpr int MaxChunks = 4;
    const int years = last - first + 1;
    std::vector<KeyRange> chunks;
    QString start = from;
    for (int i = 1; i < MaxChunks; ++i) {
        const QString bound = QString::number(first + i * years / MaxChunks) + QStringLiteral("0000");
        if (bound <= start || bound > to)
            continue;
        chunks.push_back(KeyRange{start, bound, false});
        start = bound;
    }
    chunks.push_back(KeyRange{start, to, true});
    return chunks;
}

// The file a connection reads, for the side connections of a long range; empty when it has none.
QString fileOf(const QSqlDatabase &db) {
    const QUrl url(db.databaseName());
    if (url.isLocalFile())
        return url.toLocalFile();
    return QFileInfo::exists(db.databaseName()) ? db.databaseName() : QString();
}

bool sumAllGroups(const QSqlDatabase &db, const BestBuyParams &params, const KeyRange &whole, std::vector<Group> *out,
                  QString *error) {
    const std::vector<KeyRange> chunks = chunksOf(whole.from, whole.to);
    const QString file = fileOf(db);
    if (chunks.size() == 1 || file.isEmpty())
        return sumGroups(db, params, whole, out, error);
    struct Part {
        std::vector<Group> groups;
        QString error;
        bool ok = false;
    };
    std::vector<Part> parts(chunks.size());
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        workers.emplace_back([&, i] {
            DbConnection side(QStringLiteral("report_part"), file);
            if (!side.isOpen()) {
                parts[i].error = side.error();
                return;
            }
            parts[i].ok = sumGroups(side.db(), params, chunks[i], &parts[i].groups, &parts[i].error);
        });
    }
    for (std::thread &w : workers)
        w.join();
    QHash<QString, std::size_t> at; // code + U+0001 + name -> position in out
    for (const Part &part : parts) {
        if (!part.ok) {
            if (error)
                *error = part.error;
            return false;
        }
        for (const Group &g : part.groups) {
            const QString key = g.code + QChar(1) + g.name;
            const auto found = at.constFind(key);
            if (found == at.constEnd()) {
                at.insert(key, out->size());
                out->push_back(g);
                continue;
            }
            Group &sum = (*out)[found.value()];
            if (__builtin_add_overflow(sum.qty, g.qty, &sum.qty) ||
                __builtin_add_overflow(sum.amount, g.amount, &sum.amount)) {
                if (error)
                    *error = ReportTotalTooLargeText();
                return false;
            }
            sum.uneven = sum.uneven || g.uneven;
        }
    }
    return true;
}

} // namespace

bool BuildBestBuyRanking(const QSqlDatabase &db, const BestBuyParams &params, ReportRows *out, QString *error) {
    *out = ReportRows();
    const KeyRange whole{DateKey(params.begin), DateKey(params.end), true};
    std::vector<Group> groups;
    if (!sumAllGroups(db, params, whole, &groups, error))
        return false;
    std::vector<Ranked> ranked;
    ranked.reserve(groups.size());
    for (const Group &g : groups) {
        Ranked r{g.code, g.name, {}, {}};
        r.qty.add(Money::fromRaw(g.qty));
        // Satang to ten-thousandths: refused rather than wrapped beyond Money's range.
        r.amount.addRounded(g.amount > Money::MaxRaw / 100 || g.amount < -Money::MaxRaw / 100
                                ? Money::invalid()
                                : Money::fromRaw(g.amount * 100));
        if (g.uneven && !sumExactly(db, params, whole, &r, error))
            return false;
        ranked.push_back(std::move(r));
    }
    for (const Ranked &r : ranked) {
        if (!r.qty.ok() || !r.amount.ok()) {
            if (error)
                *error = ReportTotalTooLargeText();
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
