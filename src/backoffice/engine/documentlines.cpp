/*
 * Writes, reads and deletes the lines of back-office documents and keeps the stored header totals
 * in step with them. A line write works out its amounts through the DocumentRules, opens a
 * Transaction, runs width checks and refusals, changes the rows and ends in finishLineWrite, which
 * re-totals from the stored lines and commits. The rules carry the window's arithmetic and checks
 * as functions, and the mode selects the tables. Columns are matched by name against the actual
 * table, so one DocumentLine serves tables that differ in a few columns. Deleting an empty
 * document takes the header away and resets the counters in one frame.
 */
#include "backoffice/engine/documentlines.h"

#include "backoffice/engine/documentheader.h"
#include "core/columnwidths.h"
#include "core/counterrepair.h"
#include "core/database.h"
#include "core/statementcache.h"
#include "trade/entrylimits.h"
#include "trade/stockbalance.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace backoffice {

// Thai whatever the screen language, since it takes no language argument, unlike the messages
// built with tri.
QString DocumentHasLinesMessage() {
    return QStringLiteral("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน...");
}

QString CounterRebuildFailedMessage() {
    return QStringLiteral("ไม่สามารถกำหนดเลขใบสำคัญอัตโนมัติได้    ผู้ใช้งานจะต้องดำเนิการเองทันที ...");
}

// A line write that ends in NoDocument returns an empty message, so the caller has to choose the
// text for that status itself, for instance this one.
QString DocumentGoneMessage(ScreenLanguage language) {
    return tri(language, QStringLiteral("ไม่พบใบสำคัญนี้ในแฟ้มแล้ว เครื่องอื่นอาจลบไปแล้ว ยังไม่ได้เปลี่ยนแปลงข้อมูลใด"),
               QStringLiteral("This document is no longer in the file; another workstation may have deleted it. "
                              "Nothing was changed."),
               QStringLiteral("ບໍ່ພົບໃບສຳຄັນນີ້ໃນແຟ້ມແລ້ວ ເຄື່ອງອື່ນອາດລຶບໄປແລ້ວ ຍັງບໍ່ໄດ້ປ່ຽນແປງຂໍ້ມູນໃດ"));
}

// The counterpart for NoLine, which SaveDocumentLine and DeleteDocumentLine also return without a
// message.
QString DocumentLineGoneMessage(ScreenLanguage language) {
    return tri(language, QStringLiteral("ไม่พบรายการนี้ในแฟ้มแล้ว เครื่องอื่นอาจลบไปแล้ว ยังไม่ได้เปลี่ยนแปลงข้อมูลใด"),
               QStringLiteral("This line is no longer in the file; another workstation may have deleted it. "
                              "Nothing was changed."),
               QStringLiteral("ບໍ່ພົບລາຍການນີ້ໃນແຟ້ມແລ້ວ ເຄື່ອງອື່ນອາດລຶບໄປແລ້ວ ຍັງບໍ່ໄດ້ປ່ຽນແປງຂໍ້ມູນໃດ"));
}

namespace {

// The order is a contract: LineColumnValues pairs these 26 names with its values by position, and
// ReadDocumentLines fills the fields in the same sequence. A column added, removed or moved here
// has to change in both places too, or values land under the wrong names.
const char *const LineColumns[] = {
    "inv_no",  "of_no",   "inv_date", "inv_time",   "cust_no", "pro_no",    "pro_name",  "pro_mix",  "attrib",
    "attrib2", "pro_qty", "pro_unit", "unit_price", "earn",    "warn_date", "discount",  "v_status", "price",
    "s_price", "fg_bill", "p_bill",   "tax_rate",   "tax",     "total",     "cut_stock", "stk_post"};

// The columns a table has: the four line tables (and the four header tables) differ in a few, so a
// line or a total is written with those of its own table only. The schema does not change while the
// program runs.
const QSet<QString> &tableColumns(const QSqlDatabase &db, const QString &table) {
    static QHash<QString, QSet<QString>> known;
    // The database name is part of the key, so tables of the same name in two databases keep
    // separate column sets.
    const QString key = db.databaseName() + QLatin1Char('|') + table;
    auto it = known.find(key);
    if (it == known.end()) {
        QSet<QString> columns;
        QSqlQuery q(db);
        // Field 1 of a table_info row is the column's name; it is kept in lower case so that later
        // look-ups ignore case.
        if (Exec(q, QStringLiteral("pragma table_info(%1)").arg(table)))
            while (q.next())
                columns.insert(q.value(1).toString().toLower());
        it = known.insert(key, columns);
    }
    // The reference points into the static hash. Use it before another call can insert a further
    // table, since an insertion may move the entries.
    return *it;
}

// Keeps the given order and silently drops pairs whose column the table lacks. A value under a
// misspelt column name therefore vanishes without an error instead of making the statement fail.
QList<QPair<QString, QVariant>> ownColumns(const QSqlDatabase &db, const QString &table,
                                           const QList<QPair<QString, QVariant>> &values) {
    const QSet<QString> &have = tableColumns(db, table);
    QList<QPair<QString, QVariant>> out;
    for (const auto &pair : values)
        if (have.contains(pair.first.toLower()))
            out.append(pair);
    return out;
}

QString lineTable(int mode) {
    const CounterKind *kind = KindOf(mode);
    return kind ? QLatin1String(kind->lineTable) : QString();
}

QString headerTable(int mode) {
    const CounterKind *kind = KindOf(mode);
    return kind ? QLatin1String(kind->headerTable) : QString();
}

// The balance is checked as well, although writeHeaderTotals does not store it, because the totals
// are also handed back to the caller.
bool allValid(const DocumentTotals &t) {
    for (const Money m : {t.bill.total, t.bill.discount, t.bill.tax, t.bill.sumTotal, t.afterDiscount, t.balance})
        if (!m.isValid() || !AmountInRange(m))
            return false;
    return true;
}

// The result starts afresh, with autoId 0 and default totals, so the id of a row inserted in a
// frame that did not commit never reaches the caller.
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
    // This has to run after the line's own insert, update or delete: the totals come from the rows
    // as they now stand in the open frame, not from the line in memory.
    const std::optional<DocumentTotals> t = rules.totals(db, number, billDiscount, deposit);
    if (!t)
        return LineWriteStatus::WriteFailed;
    // Amounts out of range stop here, before the header is touched, and the line change made
    // earlier in the frame is not committed either.
    if (!allValid(*t))
        return LineWriteStatus::BadAmount;
    const QString header = headerTable(rules.mode);
    QList<QPair<QString, QVariant>> values = {{QStringLiteral("total"), t->bill.total.toDouble()},
                                              {QStringLiteral("discount"), t->bill.discount.toDouble()},
                                              {QStringLiteral("after_discount"), t->afterDiscount.toDouble()},
                                              {QStringLiteral("tax"), t->bill.tax.toDouble()},
                                              {QStringLiteral("sum_total"), t->bill.sumTotal.toDouble()}};
    QStringList sets;
    QVariantList binds;
    // Column texts and bound values grow in the same loop, so they stay paired even when a column
    // is dropped. The document number is bound last, for the where clause.
    for (const auto &[column, value] : ownColumns(db, header, values)) {
        sets << column + QStringLiteral(" = ?");
        binds << value;
    }
    binds << number;
    Statement q(db, rules.cache, QStringLiteral("update %1 set %2 where inv_no = ?").arg(header, sets.join(',')));
    if (!q.run(binds))
        return LineWriteStatus::WriteFailed;
    // The document was deleted at another workstation: its lines must not be left behind.
    if (q.query().numRowsAffected() == 0)
        return LineWriteStatus::NoDocument;
    *out = *t;
    return std::nullopt;
}

// The line's amounts by the rules; false when they leave the range an amount may have.
// Every line write ends alike: the header totals follow the lines inside the same frame, then the frame
// commits whole or rolls back whole.
LineWriteResult finishLineWrite(const QSqlDatabase &db, const DocumentRules &rules, Transaction &frame, bool ok,
                                const QString &number, Money billDiscount, Money deposit, LineWriteResult out) {
    // With ok false on entry, neither the totals nor the commit is tried and control falls through
    // to the failure message and the rollback. That is how a frame that could not begin, or a
    // failed statement, is reported.
    if (ok) {
        if (const auto bad = writeHeaderTotals(db, rules, number, billDiscount, deposit, &out.totals)) {
            // NoDocument and BadAmount are outcomes of their own and return without a commit. A
            // plain WriteFailed goes on below instead, to pick up the frame's failure message.
            if (*bad != LineWriteStatus::WriteFailed)
                return failed(*bad);
            ok = false;
        }
    }
    if (ok && frame.commit()) {
        out.status = LineWriteStatus::Written;
        return out;
    }
    // The message is asked for before the rollback, while the frame is still as the failure left
    // it.
    const QString message = frame.failureMessage(busyTextOf(rules));
    frame.rollback();
    return failed(LineWriteStatus::WriteFailed, message);
}

// Fills price, tax and total from the rules. The three are assigned only after all of them have
// passed, so a false return leaves the line as it was.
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

// Names, placeholders and values come from one filtered list, so their counts agree whatever
// columns the table has. *autoId is set only when the insert succeeds.
bool insertLine(const QSqlDatabase &db, StatementCache *cache, const QString &table, const DocumentLine &line,
                qint64 *autoId) {
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto &[column, value] : ownColumns(db, table, LineColumnValues(line))) {
        columns << column;
        marks << QStringLiteral("?");
        values << value;
    }
    Statement q(db, cache,
                QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(','), marks.join(',')));
    if (!q.run(values))
        return false;
    *autoId = q.query().lastInsertId().toLongLong();
    return true;
}

// Rewrites the row autoId of the same document; *found is false when there is no such row.
bool updateLine(const QSqlDatabase &db, StatementCache *cache, const QString &table, const DocumentLine &line,
                bool *found) {
    QStringList sets;
    QVariantList values;
    for (const auto &[column, value] : ownColumns(db, table, LineColumnValues(line))) {
        sets << column + QStringLiteral(" = ?");
        values << value;
    }
    // The bind order follows the placeholders: the set values first, then the row id and the
    // document number. Matching on both keeps a row id that belongs to another document from being
    // overwritten.
    values << line.autoId << line.invNo;
    Statement q(db, cache,
                QStringLiteral("update %1 set %2 where \"auto\" = ? and inv_no = ?").arg(table, sets.join(',')));
    if (!q.run(values))
        return false;
    *found = q.query().numRowsAffected() > 0;
    return true;
}

// Run inside the write frame: a file held elsewhere cannot then keep the schema from being read while
// the write itself goes through. Widths that still cannot be read stop the write.
std::optional<LineWriteResult> checkWidths(const QSqlDatabase &db, const DocumentRules &rules, const QString &table,
                                           const DocumentLine &line) {
    // Unknown widths give WriteFailed with the busy text rather than TooLong, since no particular
    // column can be blamed.
    if (!ColumnWidthsKnown(db, table))
        return failed(LineWriteStatus::WriteFailed, busyTextOf(rules));
    if (const auto tooLong = FindTooLong(db, table, LineColumnValues(line)))
        return failed(LineWriteStatus::TooLong, TooLongMessage(*tooLong));
    return std::nullopt;
}

// The typed text of a value when the value was taken from it; otherwise the value itself.
ExactNumber typedOr(const QString &typed, Money value) {
    const std::optional<ExactNumber> exact = ExactNumber::parse(typed);
    const std::optional<Money> asValue = Money::parse(typed);
    return exact && asValue && *asValue == value ? *exact : ExactNumber::of(value);
}

} // namespace

QString ChooseLineMessage(ScreenLanguage language) {
    return tri(language, QStringLiteral("กรุณาเลือกรายการก่อน..."), QStringLiteral("Choose a line first..."),
               QStringLiteral("ກະລຸນາເລືອກລາຍການກ່ອນ..."));
}

QString SaleLineShortMessage(ScreenLanguage language) {
    return tri(language, QStringLiteral("จำนวนไม่พอ..."), QStringLiteral("Quantity not enough..."),
               QStringLiteral("ຈຳນວນບໍ່ພໍ..."));
}

std::optional<QString> SaleLineStockRefusal(const QSqlDatabase &db, int mode, const DocumentLine &line,
                                            ScreenLanguage language, StatementCache *cache) {
    // Only a line that takes stock out is checked: it names a product, is marked "1" for stock
    // control and has stkPost 1. Receipts, with stkPost 2, pass without a read.
    if (line.cutStock != QLatin1String("1") || line.proNo.isEmpty() || line.stkPost != Money(1))
        return std::nullopt;
    Money held;
    // A line being changed already holds a quantity in its lot. It is read from the stored row,
    // because the line passed in carries the new quantity.
    if (line.autoId != 0) {
        Statement q(db, cache,
                    QStringLiteral("select pro_no, attrib, pro_qty, stk_post from %1 where \"auto\" = ? and inv_no = ?")
                        .arg(lineTable(mode)));
        if (!q.run({line.autoId, line.invNo}))
            return DocumentLockedMessage();
        // A line gone is told by the update; one that moved no stock gives nothing back.
        if (q.next() && q.value(0).toString() == line.proNo && q.value(1).toString() == line.attrib &&
            Money::fromVariant(q.value(3)) == Money(1))
            held = Money::fromVariant(q.value(2));
    }
    const std::optional<Money> balance = SaleStockBalance(db, line.proNo, line.attrib, cache);
    if (!balance)
        return DocumentLockedMessage();
    // sameLot can be passed as true throughout, because held receives a quantity only when the
    // stored row is in this same product and lot.
    if (LineStockPasses(line.cutStock, true, *balance, held, line.proQty))
        return std::nullopt;
    return SaleLineShortMessage(language);
}

// The lambdas copy mode, typeVat and language but keep the cache as a bare pointer, so the cache
// has to outlive the rules. busyText, alsoWrite and deleteCheck stay unset: a busy file gets the
// default text, and deleting a line is not checked against stock.
DocumentRules SalesDocumentRules(int mode, const QString &typeVat, StatementCache *cache, ScreenLanguage language) {
    DocumentRules r;
    r.mode = mode;
    r.typeVat = typeVat;
    r.cache = cache;
    r.lineAmounts = [mode, typeVat](const DocumentLine &l) {
        return DocumentLineAmounts(typedOr(l.typedQty, l.proQty), typedOr(l.typedUnitPrice, l.unitPrice), l.discount,
                                   l.taxRate, mode, typeVat);
    };
    r.totals = [mode, typeVat, cache](const QSqlDatabase &db, const QString &number, Money billDiscount,
                                      Money deposit) {
        return ReadDocumentTotals(db, mode, number, typeVat, billDiscount, deposit, cache);
    };
    // Read inside the frame: another workstation may have sold from the lot since it was shown.
    r.check = [mode, cache, language](const QSqlDatabase &db, const DocumentLine &l) {
        return SaleLineStockRefusal(db, mode, l, language, cache);
    };
    return r;
}

QList<QPair<QString, QVariant>> LineColumnValues(const DocumentLine &l) {
    // Same order as LineColumns; the loop below indexes that array by position, so a value without
    // a matching name would read past its end. expDate is not among the values: an update leaves
    // exp_date as stored unless the caller puts it in extra.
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
    // The extra columns still pass through ownColumns before a write, so one the table lacks is
    // dropped there.
    out.append(l.extra);
    return out;
}

// A document without lines gives an empty vector; nullopt means an unknown mode or a failed read.
// The caller has to keep the two apart.
std::optional<std::vector<DocumentLine>> ReadDocumentLines(const QSqlDatabase &db, int mode, const QString &number) {
    const QString table = lineTable(mode);
    if (table.isEmpty())
        return std::nullopt;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select * from %1 where inv_no = ? order by \"auto\"").arg(table), {number}))
        return std::nullopt;
    const QSqlRecord r = q.record();
    // Positions are looked up once for the whole result. A column this table lacks gets -1 and
    // reads as a null value, which gives an empty text or a 0 flag.
    std::array<int, std::size(LineColumns)> at{};
    for (std::size_t i = 0; i < at.size(); ++i)
        at[i] = r.indexOf(QLatin1String(LineColumns[i]));
    const int autoAt = r.indexOf(QStringLiteral("auto"));
    const int expAt = r.indexOf(QStringLiteral("exp_date"));
    std::vector<DocumentLine> out;
    while (q.next()) {
        std::size_t i = 0;
        // Each call moves on to the next LineColumns entry, so the assignments below must stay in
        // that order, one call per column. Leaving one out would shift all the fields after it.
        auto value = [&]() {
            const int k = at[i++];
            return k < 0 ? QVariant() : q.value(k);
        };
        auto text = [&] { return value().toString(); };
        auto money = [&] { return Money::fromVariant(value()); };
        DocumentLine l;
        l.autoId = q.value(autoAt).toLongLong();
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
        l.fgBill = value().toInt();
        l.pBill = text();
        l.taxRate = money();
        l.tax = money();
        l.total = money();
        l.cutStock = text();
        l.stkPost = money();
        // exp_date is outside LineColumns because not all line tables have it, so it is read by
        // its own position.
        if (expAt >= 0)
            l.expDate = q.value(expAt).toString();
        out.push_back(l);
    }
    return out;
}

// With a balance of 2 and a saved line already holding 5 in the lot, 7 are available: a new
// quantity of 6 passes and 8 does not. If the line moved to another lot, only that lot's 2 would
// count.
bool LineStockPasses(const QString &cutStock, bool sameLot, Money balance, Money previousQty, Money qty) {
    if (cutStock != QLatin1String("1"))
        return true;
    const Money available = sameLot ? balance + previousQty : balance;
    // A sum that is not a valid Money refuses the line instead of being compared.
    return available.isValid() && available >= qty;
}

LineWriteResult SaveDocumentLine(const QSqlDatabase &db, const DocumentRules &rules, DocumentLine line,
                                 Money billDiscount, Money deposit) {
    const QString table = lineTable(rules.mode);
    if (table.isEmpty())
        return failed(LineWriteStatus::NoDocument);
    // Amounts are settled before the frame opens, so a bad amount is refused without taking the
    // write lock. The line is this function's own copy; the caller's keeps its old amounts.
    if (!applyAmounts(rules, line))
        return failed(LineWriteStatus::BadAmount);
    LineWriteResult out;
    Transaction frame(db, rules.cache);
    bool ok = frame.begin();
    if (ok)
        if (auto tooLong = checkWidths(db, rules, table, line))
            return *tooLong;
    // The check has to come before the write. SaleLineStockRefusal reads the old quantity from the
    // stored row, and after the update it would find the new quantity there instead.
    if (ok && rules.check)
        if (const std::optional<QString> refused = rules.check(db, line))
            return failed(LineWriteStatus::Refused, *refused);
    if (ok) {
        // Row id 0 means a new row. Otherwise the row must still exist under this document: an
        // update that matches nothing ends as NoLine and is not turned into an insert.
        if (line.autoId == 0) {
            ok = insertLine(db, rules.cache, table, line, &out.autoId);
        } else {
            bool found = false;
            ok = updateLine(db, rules.cache, table, line, &found);
            if (ok && !found)
                return failed(LineWriteStatus::NoLine);
            out.autoId = line.autoId;
        }
    }
    // For a new line, the line passed here still has autoId 0; the id of the inserted row is only
    // in out. The call comes before the re-total, so a failure goes straight to the rollback.
    if (ok && rules.alsoWrite)
        ok = rules.alsoWrite(db, line);
    return finishLineWrite(db, rules, frame, ok, line.invNo, billDiscount, deposit, out);
}

LineWriteResult DeleteDocumentLine(const QSqlDatabase &db, const DocumentRules &rules, const QString &number,
                                   qint64 autoId, Money billDiscount, Money deposit) {
    const QString table = lineTable(rules.mode);
    if (table.isEmpty())
        return failed(LineWriteStatus::NoDocument);
    LineWriteResult out;
    Transaction frame(db, rules.cache);
    bool ok = frame.begin();
    // Asked while the row still exists, so the check can look the line up by its id.
    if (ok && rules.deleteCheck)
        if (const std::optional<QString> refused = rules.deleteCheck(db, autoId))
            return failed(LineWriteStatus::Refused, *refused);
    Statement q(db, rules.cache, QStringLiteral("delete from %1 where \"auto\" = ? and inv_no = ?").arg(table));
    if (ok)
        ok = q.run({autoId, number});
    // No row matched both the id and the document number, so the totals are left alone and nothing
    // is committed.
    if (ok && q.query().numRowsAffected() == 0)
        return failed(LineWriteStatus::NoLine);
    out.autoId = autoId;
    return finishLineWrite(db, rules, frame, ok, number, billDiscount, deposit, out);
}

LineWriteResult InsertDocumentLines(const QSqlDatabase &db, const DocumentRules &rules, const QString &number,
                                    std::vector<DocumentLine> lines, Money billDiscount, Money deposit,
                                    const std::function<std::optional<QString>()> &check) {
    const QString table = lineTable(rules.mode);
    if (table.isEmpty())
        return failed(LineWriteStatus::NoDocument);
    // The number and id given with the lines are overwritten, so lines copied from another
    // document become new rows of this one. One line with a bad amount refuses the whole batch
    // before a frame is opened.
    for (DocumentLine &line : lines) {
        line.invNo = number;
        line.autoId = 0;
        if (!applyAmounts(rules, line))
            return failed(LineWriteStatus::BadAmount);
    }
    LineWriteResult out;
    Transaction frame(db, rules.cache);
    bool ok = frame.begin();
    // All widths are checked before the first insert. With ten lines whose last is too long, none
    // is inserted.
    for (const DocumentLine &line : lines)
        if (ok)
            if (auto tooLong = checkWidths(db, rules, table, line))
                return *tooLong;
    // Only the check given as an argument runs here; the rules' check and alsoWrite are not called
    // for these lines. A caller that needs them has to cover them itself.
    if (ok && check) {
        if (const std::optional<QString> refusal = check())
            return failed(LineWriteStatus::Refused, *refusal);
    }
    // After a failed insert the remaining lines are skipped. out.autoId is overwritten by each
    // insert and ends as the last row's id, or stays 0 for an empty list, for which the header is
    // still re-totalled.
    for (const DocumentLine &line : lines) {
        if (ok)
            ok = insertLine(db, rules.cache, table, line, &out.autoId);
    }
    return finishLineWrite(db, rules, frame, ok, number, billDiscount, deposit, out);
}

namespace {

// Position 0 holds the prefix of mode 1. Three prefixes override modes 1 to 3 and leave the others
// as CounterRewrite sets them; entries beyond the array's size are ignored. inFrame tells the
// rewrite that the caller has a transaction open.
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
    // The lines are counted inside the frame that deletes the header, so no other workstation can
    // add one between the two steps. A failed count clears ok, and its 0 is then not taken for an
    // empty document.
    const int lines =
        ok ? QueryValue(db, QStringLiteral("select count(*) from %1 where inv_no = ?").arg(lineTable(mode)), {number},
                        &ok)
                 .toInt()
           : 0;
    // Checked before the header is looked at, so leftover lines under a number without a header
    // also give HasLines.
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
    // The rewrite follows the deletion so that the freed number no longer counts: if a series
    // ended at 12 and 12 was deleted, its counter goes back to 11. A failure here also undoes the
    // header's deletion.
    if (ok)
        ok = RewriteCounters(db, rewriteOf(prefixes, true), &why).has_value();
    if (ok && frame.commit()) {
        out.status = DocumentDeleteStatus::Deleted;
        return out;
    }
    // The status is still Failed, its default, on this path.
    out.message = frame.failureMessage(why.isEmpty() ? DocumentLockedMessage() : QString());
    frame.rollback();
    return out;
}

// No frame is open here, so the rewrite is told to use its own. The reason for a failure is
// dropped; the caller learns only that it failed and can show CounterRebuildFailedMessage.
bool RebuildCounters(const QSqlDatabase &db, const std::vector<QString> &prefixes) {
    QString why;
    return RewriteCounters(db, rewriteOf(prefixes, false), &why).has_value();
}

} // namespace backoffice
