/*
 * Keeps product sets as a head row in suit and lines in suit1, tied together by suit_no. A write
 * first checks what it can without the database, then opens a transaction, checks the stored rows,
 * writes and commits, so the checks and the write belong to one unit. A refusal comes back as its
 * own SetResult, which SetResultMessage turns into text, while Failed has its reason in *error. A
 * line stores a copy of the product's name, unit, group and tax rate as they are when it is saved.
 */
#include "registers/engine/productsets.h"

#include "core/cglobal.h"
#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cstdint>

namespace {

// The widths are compared with QString::size, which counts UTF-16 units: a Thai vowel or tone mark
// written above a letter counts as one more.
constexpr int SetCodeWidth = 15;
constexpr int SetNameWidth = 80;

// Whether sql finds a row; *reason is set when the read fails.
bool exists(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, QString *reason = nullptr) {
    // False means either no row or a failed read. A caller that acts on "not there" must pass
    // reason and look at it after a false result.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        if (reason)
            *reason = DatabaseErrorReason(q.lastError());
        return false;
    }
    return q.next();
}

// quantity x unit price, or nothing when the sum leaves the range an amount can hold.
std::optional<Money> lineSum(Money qty, Money price) {
    // Both raw values carry the factor Scale, so their product carries it twice and one division
    // brings it back. With a Scale of 10000, 2 x 3.5 is 20000 * 35000 / 10000 = 70000, which is 7.
    // The wide type holds the product before the range is known. The limit is half of the 64-bit
    // range, so two accepted sums can still be added without overflow.
    const MoneyWide wide = MoneyWide(qty.raw()) * price.raw() / Money::Scale;
    if (wide > MoneyWide(INT64_MAX / 2) || wide < -MoneyWide(INT64_MAX / 2))
        return std::nullopt;
    return qty * price;
}

SetResult fail(const QString &reason, QString *error) {
    if (error)
        *error = reason;
    return SetResult::Failed;
}

SetResult failFrame(const Transaction &frame, QString *error) {
    return fail(frame.error(), error);
}

SetResult run(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, QString *error) {
    // Saved here means only that the statement ran. The delete functions test for it too and
    // report Deleted themselves after the commit.
    QString reason;
    if (!ExecSql(db, sql, binds, &reason))
        return fail(reason, error);
    return SetResult::Saved;
}

} // namespace

bool ReadProductSets(const QSqlDatabase &db, QList<ProductSet> *sets, QString *error) {
    // Emptied first, so that a failed read does not leave the previous sets in the caller's list.
    sets->clear();
    DataTable t;
    if (!ReadDataTable(db, QStringLiteral("select suit_no, suit_name from suit order by suit_no, rowid"), {}, &t,
                       error))
        return false;
    for (const QVariantList &r : t.rows)
        sets->append({r.at(0).toString(), r.at(1).toString()});
    return true;
}

bool ReadSetLines(const QSqlDatabase &db, const QString &code, DataTable *lines, QString *error) {
    // Editing a line keeps its "auto", so it also keeps its place in this order.
    return ReadDataTable(db, QStringLiteral("select * from suit1 where suit_no = ? order by \"auto\""), {code}, lines,
                         error);
}

bool SetCodeExists(const QSqlDatabase &db, const QString &code) {
    return exists(db, QStringLiteral("select suit_no from suit where suit_no = ?"), {code});
}

QString SetResultMessage(ScreenLanguage language, SetResult result) {
    switch (result) {
    case SetResult::EmptyCode:
        return QStringLiteral("ไม่มีรหัสข้อมูล...");
    case SetResult::CodeInUse:
        return QStringLiteral("รหัสซ้ำ...");
    case SetResult::TooLong:
        return QStringLiteral("ข้อความยาวเกินไป...");
    case SetResult::HasLines:
        return QStringLiteral("ต้องลบรายการสินค้าย่อย ออกให้หมดก่อน...");
    case SetResult::NoSet:
        return language == ScreenLanguage::Thai ? QStringLiteral("ไม่มีรายชื่อสินค้าจักเป็นชุด...")
                                                : QStringLiteral("No Product sets Name...");
    case SetResult::NoProduct:
        return QStringLiteral("ไม่พบรหัสนี้... ");
    case SetResult::BadQuantity:
    case SetResult::BadPrice:
        return QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
    // These have no fixed text: the first two are successes, and for Failed the caller shows
    // *error. The switch has no default, which lets a compiler warn when a new result is not
    // handled.
    case SetResult::Saved:
    case SetResult::Deleted:
    case SetResult::Failed:
        break;
    }
    return QString();
}

SetResult SaveProductSet(const QSqlDatabase &db, SetEditMode mode, const QString &code, const QString &name,
                         const QString &editCode, QString *error) {
    if (code.isEmpty())
        return SetResult::EmptyCode;
    if (code.size() > SetCodeWidth || name.size() > SetNameWidth)
        return SetResult::TooLong;
    // Opened before the duplicate check, so that the check and the insert see the same
    // transaction.
    Transaction frame(db);
    if (!frame.begin())
        return failFrame(frame, error);
    if (mode == SetEditMode::Add) {
        QString reason;
        if (exists(db, QStringLiteral("select suit_no from suit where suit_no = ?"), {code}, &reason))
            return SetResult::CodeInUse;
        // Without this test a failed read would pass for a free code and the insert would go
        // ahead.
        if (!reason.isEmpty())
            return fail(reason, error);
        if (run(db, QStringLiteral("insert into suit (suit_no, suit_name) values (?, ?)"), {code, name}, error) !=
            SetResult::Saved)
            return SetResult::Failed;
    } else {
        // The code box is read-only while editing: only the name changes, and the lines keep their set.
        if (run(db, QStringLiteral("update suit set suit_no = ?, suit_name = ? where suit_no = ?"),
                {code, name, editCode}, error) != SetResult::Saved)
            return SetResult::Failed;
    }
    if (!frame.commit())
        return failFrame(frame, error);
    return SetResult::Saved;
}

SetResult DeleteProductSet(const QSqlDatabase &db, const QString &code, QString *error) {
    Transaction frame(db);
    if (!frame.begin())
        return failFrame(frame, error);
    QString reason;
    // A set that still has lines is refused, not emptied: the user must delete the lines first.
    if (exists(db, QStringLiteral("select 1 from suit1 where suit_no = ? limit 1"), {code}, &reason))
        return SetResult::HasLines;
    if (!reason.isEmpty())
        return fail(reason, error);
    // The || stops at the first failure, so the head is not deleted when deleting from suit1
    // failed.
    if (run(db, QStringLiteral("delete from suit1 where suit_no = ?"), {code}, error) != SetResult::Saved ||
        run(db, QStringLiteral("delete from suit where suit_no = ?"), {code}, error) != SetResult::Saved)
        return SetResult::Failed;
    if (!frame.commit())
        return failFrame(frame, error);
    return SetResult::Deleted;
}

SetResult SaveSetLine(const QSqlDatabase &db, SetEditMode mode, qint64 lineAuto, const SetLineInput &line,
                      qint64 *savedAuto, QString *error) {
    if (line.setCode.isEmpty())
        return SetResult::NoSet;
    const std::optional<Money> qty = Money::parse(line.quantity);
    // A quantity must be above zero, while a price of 0 is accepted below, so a set can contain an
    // item without charge.
    if (!qty || *qty <= Money(0))
        return SetResult::BadQuantity;
    const std::optional<Money> price = Money::parse(line.unitPrice);
    if (!price || *price < Money(0))
        return SetResult::BadPrice;
    const std::optional<Money> sum = lineSum(*qty, *price);
    // A sum out of range is reported as a bad quantity, which shows the same text as a bad price.
    if (!sum)
        return SetResult::BadQuantity;

    Transaction frame(db);
    if (!frame.begin())
        return failFrame(frame, error);
    // A line is only ever written for a saved set, so that cancelling a new set leaves no line behind.
    if (!SetCodeExists(db, line.setCode))
        return SetResult::NoSet;
    // The product is read again by its code, so the name, unit and tax rate come from the database
    // and not from the caller. An empty code skips the read and gives NoProduct like an unknown
    // one.
    const std::optional<SetProduct> product = line.proNo.isEmpty() ? std::nullopt : ReadSetProduct(db, line.proNo);
    if (!product)
        return SetResult::NoProduct;
    // The order is that of the column list below and of the update statement. Quantity 2 at 3.5
    // stores sum 7, with discount, tax and total at 0. A new column needs a change in four places:
    // these values, the column list, the insert's placeholders and the update.
    const QVariantList values = {line.setCode,
                                 qty->toDouble(),
                                 product->code,
                                 product->name,
                                 product->unit,
                                 product->group,
                                 0.0,
                                 QStringLiteral(""),
                                 price->toDouble(),
                                 0.0,
                                 sum->toDouble(),
                                 product->taxRate.toDouble(),
                                 0.0,
                                 0.0,
                                 product->cutStock,
                                 1.0};
    static const QString columns = QStringLiteral(
        "suit_no, pro_qty, pro_no, pro_name, pro_unit, pro_group, earn, warn_date, unit_price, discount, sum, "
        "tax_rate, tax, total, cut_stock, stk_post");
    qint64 key = lineAuto;
    if (mode == SetEditMode::Add) {
        QSqlQuery q(db);
        if (!Exec(q,
                  QStringLiteral("insert into suit1 (") + columns +
                      QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values))
            return fail(DatabaseErrorReason(q.lastError()), error);
        // Taken from the same query right after its insert, before another insert on the
        // connection can change it.
        key = q.lastInsertId().toLongLong();
    } else {
        QVariantList binds = values;
        // The key goes last because the where clause holds the last placeholder, after the sixteen
        // column values.
        binds << lineAuto;
        if (run(db,
                QStringLiteral("update suit1 set suit_no = ?, pro_qty = ?, pro_no = ?, pro_name = ?, pro_unit = ?, "
                               "pro_group = ?, earn = ?, warn_date = ?, unit_price = ?, discount = ?, sum = ?, "
                               "tax_rate = ?, tax = ?, total = ?, cut_stock = ?, stk_post = ? where \"auto\" = ?"),
                binds, error) != SetResult::Saved)
            return SetResult::Failed;
    }
    if (!frame.commit())
        return failFrame(frame, error);
    // Handed out only after the commit, so the caller does not get the key of a line that was not
    // kept.
    if (savedAuto)
        *savedAuto = key;
    return SetResult::Saved;
}

SetResult DeleteSetLine(const QSqlDatabase &db, qint64 lineAuto, QString *error) {
    Transaction frame(db);
    if (!frame.begin())
        return failFrame(frame, error);
    if (run(db, QStringLiteral("delete from suit1 where \"auto\" = ?"), {lineAuto}, error) != SetResult::Saved)
        return SetResult::Failed;
    if (!frame.commit())
        return failFrame(frame, error);
    return SetResult::Deleted;
}

std::optional<SetProduct> ReadSetProduct(const QSqlDatabase &db, const QString &code) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q,
              QStringLiteral("select pro_no, pro_name, pro_unit, pro_group, cut_stock, tax_rate, pro_sprice "
                             "from product where pro_no = ? limit 1"),
              {code}) ||
        !q.next())
        return std::nullopt;
    // The values are taken by position and must follow the select. The sale price is returned too,
    // but SaveSetLine stores the price given in its input.
    return SetProduct{q.value(0).toString(),         q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString(),         q.value(4).toString(), Money::fromVariant(q.value(5)),
                      Money::fromVariant(q.value(6))};
}

bool ReadProductPickList(const QSqlDatabase &db, int order, DataTable *list, QString *error) {
    // Order 1 sorts by name and any other number by code. rowid decides between equal names, so
    // the list does not change its order from one reading to the next.
    return ReadDataTable(db,
                         order == 1 ? QStringLiteral("select pro_no, pro_name from product order by pro_name, rowid")
                                    : QStringLiteral("select pro_no, pro_name from product order by pro_no, rowid"),
                         {}, list, error);
}
