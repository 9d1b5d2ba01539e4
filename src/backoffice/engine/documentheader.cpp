/*
 * Moves one document header between its database row and a DocumentHeader. The mode decides both
 * the table, taken from the mode's CounterKind, and which discount columns are written; a mode
 * without a kind runs no query. Reading goes through ReadOneRow, which keeps a failed query apart
 * from a row that is not there. Insert and update both build their SQL from HeaderColumnValues, so
 * the two write the same columns for a mode. The columns read are a separate list in
 * ReadDocumentHeader, so a new header column has to be added in both places.
 */
#include "backoffice/engine/documentheader.h"

#include "core/counterrepair.h"
#include "core/database.h"
#include "core/documentmode.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace backoffice {

namespace {

QString textOf(const QSqlRecord &r, const char *name) {
    return RecordText(r, name);
}

Money moneyOf(const QSqlRecord &r, const char *name) {
    return Money::fromVariant(r.value(QLatin1String(name)));
}

// Empty texts are stored as empty texts, not NULL: readers compare them with ''.
QVariant text(const QString &s) {
    // A null QString would be bound as SQL NULL. As RecordText gives a null string for a NULL
    // column, a header read and then written back turns its NULL texts into ''.
    return QVariant(s.isNull() ? QStringLiteral("") : s);
}

bool hasAfterDiscount(int mode) {
    return mode == 1 || mode == 2; // the sales documents keep the total after the bill discount
}

} // namespace

const CounterKind *KindOf(int mode) {
    return CounterKindFor(mode);
}

// Modes 3 to 6, both ends included, take their party from the suppliers; any other number, even
// one with no counter kind, counts as a customer mode.
bool IsSupplierMode(int mode) {
    return mode >= 3 && mode <= 6;
}

// The two flags give three outcomes: ok unset when the query failed, ok without found when no row
// matched, both when fill has run. fill runs at most once, on the first row, before this returns,
// so it may capture the caller's locals by reference.
RowRead ReadOneRow(const QSqlDatabase &db, const QString &sql, const QVariantList &binds,
                   const std::function<void(const QSqlRecord &)> &fill) {
    RowRead out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds))
        return out;
    out.ok = true;
    if (!q.next())
        return out;
    out.found = true;
    fill(q.record());
    return out;
}

// A NULL column and a column the record does not have both come back as a null QString, because
// QSqlRecord gives an invalid QVariant for an unknown name.
QString RecordText(const QSqlRecord &r, const char *name) {
    const QVariant v = r.value(QLatin1String(name));
    return v.isNull() ? QString() : v.toString();
}

QString PartyTable(int mode) {
    return IsSupplierMode(mode) ? QStringLiteral("supply") : QStringLiteral("customer");
}

HeaderRead ReadDocumentHeader(const QSqlDatabase &db, int mode, const QString &number) {
    HeaderRead out;
    const CounterKind *kind = KindOf(mode);
    if (!kind)
        return out;
    // A table name cannot be a bound value, so it is put into the text from the counter kind; the
    // number is bound. With select * the same field list serves tables whose columns differ.
    const QString sql = QStringLiteral("select * from %1 where inv_no = ?").arg(QLatin1String(kind->headerTable));
    const RowRead row = ReadOneRow(db, sql, {number}, [&out](const QSqlRecord &r) {
        DocumentHeader &h = out.header;
        h.invNo = textOf(r, "inv_no");
        h.ofNo = textOf(r, "of_no");
        h.retNo = textOf(r, "ret_no");
        h.refBill = textOf(r, "ref_bill");
        h.pBill = textOf(r, "p_bill");
        h.invType = textOf(r, "inv_type");
        h.invDate = textOf(r, "inv_date");
        h.invTime = textOf(r, "inv_time");
        h.warnDate = textOf(r, "warn_date");
        h.retDate = textOf(r, "ret_date");
        h.custNo = textOf(r, "cust_no");
        h.custName = textOf(r, "cust_name");
        h.custCard = textOf(r, "cust_card");
        h.saleNo = textOf(r, "sale_no");
        h.saleName = textOf(r, "sale_name");
        h.refOrder = textOf(r, "ref_order");
        h.taxRate = moneyOf(r, "tax_rate");
        h.total = moneyOf(r, "total");
        h.discount = moneyOf(r, "discount");
        h.afterDiscount = moneyOf(r, "after_discount");
        h.tax = moneyOf(r, "tax");
        h.sumTotal = moneyOf(r, "sum_total");
        h.dueDate = textOf(r, "due_date");
        h.getBill = textOf(r, "get_bill");
        // The flags are plain integers; a NULL or absent column reads as 0.
        h.fgBill = r.value(QStringLiteral("fg_bill")).toInt();
        h.getMoney = textOf(r, "get_money");
        h.fgMoney = r.value(QStringLiteral("fg_money")).toInt();
        h.moneyOk = textOf(r, "money_ok");
        h.fgOk = r.value(QStringLiteral("fg_ok")).toInt();
        h.custCre = textOf(r, "cust_cre");
        h.custDisc = moneyOf(r, "cust_disc");
        h.earn = moneyOf(r, "earn");
        h.fp = textOf(r, "fp");
        h.fgEnd = textOf(r, "fg_end");
        h.fgBye = textOf(r, "fg_bye");
        h.cash = moneyOf(r, "cash");
    });
    out.ok = row.ok;
    out.found = row.found;
    return out;
}

// Cuts the due date by position, so it must be in the dd/MM/yyyy form of HeaderDateText:
// 25/03/2024 gives year 24 and month 03, and the key starts 02403, followed by the number's
// document mode and the party code. The day plays no part, so due dates within one month share the
// same start. An empty date leaves only the 0 before the mode.
QString BillingKey(const QString &dueDate, const QString &number, const QString &custNo) {
    return QStringLiteral("0") + dueDate.mid(8, 2) + dueDate.mid(3, 2) + DocumentMode(number) + custNo;
}

QString HeaderDateText(const QDate &date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// The names become the column list of the SQL and the values its bindings, so each pair must name
// a column that the mode's table has. Money is bound as a double.
QList<QPair<QString, QVariant>> HeaderColumnValues(int mode, const DocumentHeader &h) {
    QList<QPair<QString, QVariant>> v = {
        {QStringLiteral("inv_no"), text(h.invNo)},          {QStringLiteral("of_no"), text(h.ofNo)},
        {QStringLiteral("ret_no"), text(h.retNo)},          {QStringLiteral("ref_bill"), text(h.refBill)},
        {QStringLiteral("p_bill"), text(h.pBill)},          {QStringLiteral("inv_type"), text(h.invType)},
        {QStringLiteral("inv_date"), text(h.invDate)},      {QStringLiteral("inv_time"), text(h.invTime)},
        {QStringLiteral("warn_date"), text(h.warnDate)},    {QStringLiteral("ret_date"), text(h.retDate)},
        {QStringLiteral("cust_no"), text(h.custNo)},        {QStringLiteral("cust_name"), text(h.custName)},
        {QStringLiteral("cust_card"), text(h.custCard)},    {QStringLiteral("sale_no"), text(h.saleNo)},
        {QStringLiteral("sale_name"), text(h.saleName)},    {QStringLiteral("ref_order"), text(h.refOrder)},
        {QStringLiteral("tax_rate"), h.taxRate.toDouble()}, {QStringLiteral("total"), h.total.toDouble()},
    };
    // Modes 1 and 2 write discount and after_discount, modes 3 and 4 discount alone, and the
    // remaining modes neither.
    if (hasAfterDiscount(mode)) {
        v.append({QStringLiteral("discount"), h.discount.toDouble()});
        v.append({QStringLiteral("after_discount"), h.afterDiscount.toDouble()});
    } else if (mode == 3 || mode == 4) {
        v.append({QStringLiteral("discount"), h.discount.toDouble()}); // a receipt's header has no after_discount
    }
    v.append({{QStringLiteral("tax"), h.tax.toDouble()},
              {QStringLiteral("sum_total"), h.sumTotal.toDouble()},
              {QStringLiteral("due_date"), text(h.dueDate)},
              {QStringLiteral("get_bill"), text(h.getBill)},
              {QStringLiteral("fg_bill"), h.fgBill},
              {QStringLiteral("get_money"), text(h.getMoney)},
              {QStringLiteral("fg_money"), h.fgMoney},
              {QStringLiteral("money_ok"), text(h.moneyOk)},
              {QStringLiteral("fg_ok"), h.fgOk},
              {QStringLiteral("cust_cre"), text(h.custCre)},
              {QStringLiteral("cust_disc"), h.custDisc.toDouble()},
              {QStringLiteral("earn"), h.earn.toDouble()},
              {QStringLiteral("fp"), text(h.fp)},
              {QStringLiteral("fg_end"), text(h.fgEnd)},
              {QStringLiteral("fg_bye"), text(h.fgBye)}});
    return v;
}

bool InsertDocumentHeader(const QSqlDatabase &db, int mode, const DocumentHeader &h) {
    const CounterKind *kind = KindOf(mode);
    if (!kind)
        return false;
    QStringList columns;
    QStringList marks;
    QVariantList values;
    // Column, mark and value grow together, one of each per pass, because the question marks are
    // filled by position.
    for (const auto &[column, value] : HeaderColumnValues(mode, h)) {
        columns << column;
        marks << QStringLiteral("?");
        values << value;
    }
    return ExecSql(
        db,
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(QLatin1String(kind->headerTable), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values);
}

bool UpdateDocumentHeader(const QSqlDatabase &db, int mode, const DocumentHeader &h) {
    const CounterKind *kind = KindOf(mode);
    if (!kind)
        return false;
    QStringList sets;
    QVariantList values;
    for (const auto &[column, value] : HeaderColumnValues(mode, h)) {
        // The number finds the row and is never rewritten, so an update cannot renumber a
        // document.
        if (column == QLatin1String("inv_no"))
            continue;
        sets << column + QStringLiteral(" = ?");
        values << value;
    }
    // Bound last, since the where clause holds the last question mark, after those of the set
    // list.
    values << h.invNo;
    return ExecSql(db,
                   QStringLiteral("update %1 set %2 where inv_no = ?")
                       .arg(QLatin1String(kind->headerTable), sets.join(QLatin1Char(','))),
                   values);
}

} // namespace backoffice
