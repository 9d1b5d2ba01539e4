#include "backoffice/engine/documentlines.h"

#include "backoffice/engine/documentheader.h"
#include "core/columnwidths.h"
#include "core/counterrepair.h"
#include "core/database.h"
#include "pos/engine/entrylimits.h"

#include <QSqlQuery>

namespace backoffice {

namespace {

const char *const LineColumns[] = {
    "inv_no",  "of_no",   "inv_date", "inv_time",   "cust_no", "pro_no",    "pro_name",  "pro_mix",  "attrib",
    "attrib2", "pro_qty", "pro_unit", "unit_price", "earn",    "warn_date", "discount",  "v_status", "price",
    "s_price", "fg_bill", "p_bill",   "tax_rate",   "tax",     "total",     "cut_stock", "stk_post"};

QString lineTable(int mode) {
    const CounterKind *kind = KindOf(mode);
    return kind ? QLatin1String(kind->lineTable) : QString();
}

QString headerTable(int mode) {
    const CounterKind *kind = KindOf(mode);
    return kind ? QLatin1String(kind->headerTable) : QString();
}

bool allValid(const DocumentTotals &t) {
    for (const Money m : {t.bill.total, t.bill.discount, t.bill.tax, t.bill.sumTotal, t.afterDiscount, t.balance})
        if (!m.isValid() || !AmountInRange(m))
            return false;
    return true;
}

bool documentExists(const QSqlDatabase &db, int mode, const QString &number, bool *ok) {
    return QueryValue(db, QStringLiteral("select count(*) from %1 where inv_no = ?").arg(headerTable(mode)), {number},
                      ok)
               .toInt() > 0;
}

LineWriteResult failed(LineWriteStatus status, const QString &message = QString()) {
    LineWriteResult r;
    r.status = status;
    r.message = message;
    return r;
}

QString busyTextOf(const DocumentRules &rules) {
    return rules.busyText.isEmpty() ? DocumentLockedMessage() : rules.busyText;
}

// Re-totals the document from its stored lines and writes the header totals; inside the caller's frame.
std::optional<LineWriteStatus> writeHeaderTotals(const QSqlDatabase &db, const DocumentRules &rules,
                                                 const QString &number, Money billDiscount, Money deposit,
                                                 DocumentTotals *out) {
    const std::optional<DocumentTotals> t = rules.totals(db, number, billDiscount, deposit);
    if (!t)
        return LineWriteStatus::WriteFailed;
    if (!allValid(*t))
        return LineWriteStatus::BadAmount;
    // A goods receipt's header has no after_discount.
    const bool receipt = rules.mode == 3 || rules.mode == 4;
    QVariantList values = {t->bill.total.toDouble(), t->bill.discount.toDouble(), t->afterDiscount.toDouble(),
                           t->bill.tax.toDouble(),   t->bill.sumTotal.toDouble(), number};
    if (receipt)
        values.removeAt(2);
    if (!ExecSql(db,
                 QStringLiteral("update %1 set total = ?, discount = ?,%2 tax = ?, sum_total = ? where inv_no = ?")
                     .arg(headerTable(rules.mode), receipt ? QString() : QStringLiteral(" after_discount = ?,")),
                 values))
        return LineWriteStatus::WriteFailed;
    *out = *t;
    return std::nullopt;
}

// The line's amounts by the rules; false when they leave the range an amount may have.
bool applyAmounts(const DocumentRules &rules, DocumentLine &line) {
    if (!CheckLineAmount(line.unitPrice, line.proQty).ok())
        return false;
    const LineAmounts a = rules.lineAmounts(line);
    for (const Money m : {a.price, a.tax, a.total})
        if (!m.isValid() || !AmountInRange(m))
            return false;
    line.price = a.price;
    line.tax = a.tax;
    line.total = a.total;
    return true;
}

// The columns the table has: the purchase lines (order1) have no mixed-sale group.
QList<QPair<QString, QVariant>> columnsFor(const QString &table, const DocumentLine &line) {
    QList<QPair<QString, QVariant>> columns = LineColumnValues(line);
    if (table == QLatin1String("order1"))
        columns.removeIf([](const QPair<QString, QVariant> &c) { return c.first == QLatin1String("pro_mix"); });
    return columns;
}

bool insertLine(const QSqlDatabase &db, const QString &table, const DocumentLine &line, qint64 *autoId) {
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto &[column, value] : columnsFor(table, line)) {
        columns << column;
        marks << QStringLiteral("?");
        values << value;
    }
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(','), marks.join(',')),
              values))
        return false;
    *autoId = q.lastInsertId().toLongLong();
    return true;
}

// Rewrites the row autoId of the same document; *found is false when there is no such row.
bool updateLine(const QSqlDatabase &db, const QString &table, const DocumentLine &line, bool *found) {
    QStringList sets;
    QVariantList values;
    for (const auto &[column, value] : columnsFor(table, line)) {
        sets << column + QStringLiteral(" = ?");
        values << value;
    }
    values << line.autoId << line.invNo;
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral("update %1 set %2 where \"auto\" = ? and inv_no = ?").arg(table, sets.join(',')),
              values))
        return false;
    *found = q.numRowsAffected() > 0;
    return true;
}

std::optional<LineWriteResult> checkWidths(const QSqlDatabase &db, const QString &table, const DocumentLine &line) {
    if (const auto tooLong = FindTooLong(db, table, columnsFor(table, line)))
        return failed(LineWriteStatus::TooLong, TooLongMessage(*tooLong));
    return std::nullopt;
}

} // namespace

DocumentRules SalesDocumentRules(int mode, const QString &typeVat) {
    DocumentRules r;
    r.mode = mode;
    r.typeVat = typeVat;
    r.lineAmounts = [mode, typeVat](const DocumentLine &l) {
        return ComputeLineAmounts(l.unitPrice, l.proQty, l.discount, l.taxRate, mode, typeVat);
    };
    r.totals = [mode, typeVat](const QSqlDatabase &db, const QString &number, Money billDiscount, Money deposit) {
        return ReadDocumentTotals(db, mode, number, typeVat, billDiscount, deposit);
    };
    return r;
}

QList<QPair<QString, QVariant>> LineColumnValues(const DocumentLine &l) {
    const QVariantList v = {l.invNo,
                            l.ofNo,
                            l.invDate,
                            l.invTime,
                            l.custNo,
                            l.proNo,
                            l.proName,
                            l.proMix,
                            l.attrib,
                            l.attrib2,
                            l.proQty.toDouble(),
                            l.proUnit,
                            l.unitPrice.toDouble(),
                            l.earn.toDouble(),
                            l.warnDate,
                            l.discount.toDouble(),
                            l.vStatus,
                            l.price.toDouble(),
                            l.sPrice.toDouble(),
                            l.fgBill,
                            l.pBill,
                            l.taxRate.toDouble(),
                            l.tax.toDouble(),
                            l.total.toDouble(),
                            l.cutStock,
                            l.stkPost.toDouble()};
    QList<QPair<QString, QVariant>> out;
    for (int i = 0; i < v.size(); ++i)
        out.append({QLatin1String(LineColumns[i]), v[i]});
    out.append(l.extra);
    return out;
}

std::optional<std::vector<DocumentLine>> ReadDocumentLines(const QSqlDatabase &db, int mode, const QString &number) {
    const QString table = lineTable(mode);
    if (table.isEmpty())
        return std::nullopt;
    QStringList columns;
    for (const char *c : LineColumns)
        columns << QLatin1String(c);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q,
              QStringLiteral("select \"auto\", %1 from %2 where inv_no = ? order by \"auto\"")
                  .arg(columns.join(','), table),
              {number}))
        return std::nullopt;
    std::vector<DocumentLine> out;
    while (q.next()) {
        DocumentLine l;
        int i = 0;
        auto text = [&] { return q.value(++i).toString(); };
        auto money = [&] { return Money::fromVariant(q.value(++i)); };
        l.autoId = q.value(0).toLongLong();
        l.invNo = text();
        l.ofNo = text();
        l.invDate = text();
        l.invTime = text();
        l.custNo = text();
        l.proNo = text();
        l.proName = text();
        l.proMix = text();
        l.attrib = text();
        l.attrib2 = text();
        l.proQty = money();
        l.proUnit = text();
        l.unitPrice = money();
        l.earn = money();
        l.warnDate = text();
        l.discount = money();
        l.vStatus = text();
        l.price = money();
        l.sPrice = money();
        l.fgBill = q.value(++i).toInt();
        l.pBill = text();
        l.taxRate = money();
        l.tax = money();
        l.total = money();
        l.cutStock = text();
        l.stkPost = money();
        out.push_back(l);
    }
    return out;
}

bool LineStockPasses(const QString &cutStock, bool changing, Money balance, Money previousQty, Money qty) {
    if (cutStock != QLatin1String("1"))
        return true;
    const Money available = changing ? balance + previousQty : balance;
    return available.isValid() && available >= qty;
}

LineWriteResult SaveDocumentLine(const QSqlDatabase &db, const DocumentRules &rules, DocumentLine line,
                                 Money billDiscount, Money deposit) {
    const QString table = lineTable(rules.mode);
    if (table.isEmpty())
        return failed(LineWriteStatus::NoDocument);
    if (!applyAmounts(rules, line))
        return failed(LineWriteStatus::BadAmount);
    if (auto tooLong = checkWidths(db, table, line))
        return *tooLong;
    LineWriteResult out;
    Transaction frame(db);
    bool ok = frame.begin();
    const bool exists = ok && documentExists(db, rules.mode, line.invNo, &ok);
    if (ok && !exists)
        return failed(LineWriteStatus::NoDocument);
    if (ok && rules.check)
        if (const std::optional<QString> refused = rules.check(db, line))
            return failed(LineWriteStatus::Refused, *refused);
    if (ok) {
        if (line.autoId == 0) {
            ok = insertLine(db, table, line, &out.autoId);
        } else {
            bool found = false;
            ok = updateLine(db, table, line, &found);
            if (ok && !found)
                return failed(LineWriteStatus::NoLine);
            out.autoId = line.autoId;
        }
    }
    if (ok && rules.alsoWrite)
        ok = rules.alsoWrite(db, line);
    if (ok) {
        if (const auto bad = writeHeaderTotals(db, rules, line.invNo, billDiscount, deposit, &out.totals)) {
            if (*bad == LineWriteStatus::BadAmount)
                return failed(*bad);
            ok = false;
        }
    }
    if (ok && frame.commit()) {
        out.status = LineWriteStatus::Written;
        return out;
    }
    const QString message = frame.failureMessage(busyTextOf(rules));
    frame.rollback();
    return failed(LineWriteStatus::WriteFailed, message);
}

LineWriteResult DeleteDocumentLine(const QSqlDatabase &db, const DocumentRules &rules, const QString &number,
                                   qint64 autoId, Money billDiscount, Money deposit) {
    const QString table = lineTable(rules.mode);
    if (table.isEmpty())
        return failed(LineWriteStatus::NoDocument);
    LineWriteResult out;
    Transaction frame(db);
    bool ok = frame.begin();
    QSqlQuery q(db);
    if (ok)
        ok = Exec(q, QStringLiteral("delete from %1 where \"auto\" = ? and inv_no = ?").arg(table), {autoId, number});
    if (ok && q.numRowsAffected() == 0)
        return failed(LineWriteStatus::NoLine);
    if (ok) {
        if (const auto bad = writeHeaderTotals(db, rules, number, billDiscount, deposit, &out.totals)) {
            if (*bad == LineWriteStatus::BadAmount)
                return failed(*bad);
            ok = false;
        }
    }
    if (ok && frame.commit()) {
        out.status = LineWriteStatus::Written;
        out.autoId = autoId;
        return out;
    }
    const QString message = frame.failureMessage(busyTextOf(rules));
    frame.rollback();
    return failed(LineWriteStatus::WriteFailed, message);
}

LineWriteResult InsertDocumentLines(const QSqlDatabase &db, const DocumentRules &rules, const QString &number,
                                    std::vector<DocumentLine> lines, Money billDiscount, Money deposit,
                                    const std::function<std::optional<QString>()> &check) {
    const QString table = lineTable(rules.mode);
    if (table.isEmpty())
        return failed(LineWriteStatus::NoDocument);
    for (DocumentLine &line : lines) {
        line.invNo = number;
        line.autoId = 0;
        if (!applyAmounts(rules, line))
            return failed(LineWriteStatus::BadAmount);
        if (auto tooLong = checkWidths(db, table, line))
            return *tooLong;
    }
    LineWriteResult out;
    Transaction frame(db);
    bool ok = frame.begin();
    const bool exists = ok && documentExists(db, rules.mode, number, &ok);
    if (ok && !exists)
        return failed(LineWriteStatus::NoDocument);
    if (ok && check) {
        if (const std::optional<QString> refusal = check())
            return failed(LineWriteStatus::Refused, *refusal);
    }
    for (const DocumentLine &line : lines) {
        if (ok)
            ok = insertLine(db, table, line, &out.autoId);
    }
    if (ok) {
        if (const auto bad = writeHeaderTotals(db, rules, number, billDiscount, deposit, &out.totals)) {
            if (*bad == LineWriteStatus::BadAmount)
                return failed(*bad);
            ok = false;
        }
    }
    if (ok && frame.commit()) {
        out.status = LineWriteStatus::Written;
        return out;
    }
    const QString message = frame.failureMessage(busyTextOf(rules));
    frame.rollback();
    return failed(LineWriteStatus::WriteFailed, message);
}

namespace {

CounterRewrite rewriteOf(const std::vector<QString> &prefixes, bool inFrame) {
    CounterRewrite how;
    how.service = ServiceCounters::Null;
    how.inCallersFrame = inFrame;
    for (std::size_t i = 0; i < prefixes.size() && i < how.prefixOverrides.size(); ++i)
        how.prefixOverrides[i] = prefixes[i];
    return how;
}

} // namespace

DocumentDeleteResult DeleteEmptyDocument(const QSqlDatabase &db, int mode, const QString &number,
                                         const std::vector<QString> &prefixes) {
    DocumentDeleteResult out;
    if (!KindOf(mode)) {
        out.status = DocumentDeleteStatus::NoDocument;
        return out;
    }
    Transaction frame(db);
    bool ok = frame.begin();
    const int lines =
        ok ? QueryValue(db, QStringLiteral("select count(*) from %1 where inv_no = ?").arg(lineTable(mode)), {number},
                        &ok)
                 .toInt()
           : 0;
    if (ok && lines > 0) {
        out.status = DocumentDeleteStatus::HasLines;
        return out;
    }
    QSqlQuery q(db);
    if (ok)
        ok = Exec(q, QStringLiteral("delete from %1 where inv_no = ?").arg(headerTable(mode)), {number});
    if (ok && q.numRowsAffected() == 0) {
        out.status = DocumentDeleteStatus::NoDocument;
        return out;
    }
    QString why;
    if (ok)
        ok = RewriteCounters(db, rewriteOf(prefixes, true), &why).has_value();
    if (ok && frame.commit()) {
        out.status = DocumentDeleteStatus::Deleted;
        return out;
    }
    out.message = frame.failureMessage(why.isEmpty() ? DocumentLockedMessage() : QString());
    frame.rollback();
    return out;
}

bool RebuildCounters(const QSqlDatabase &db, const std::vector<QString> &prefixes) {
    QString why;
    return RewriteCounters(db, rewriteOf(prefixes, false), &why).has_value();
}

} // namespace backoffice
