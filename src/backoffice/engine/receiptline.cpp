/*
 * Reads, checks, saves and deletes the lines of a goods receipt, kept in order1, and carries a
 * saved line's prices into the product register. SaveReceiptLine and DeleteReceiptLine describe
 * the receipt's own behaviour as callbacks in a DocumentRules and leave the sequence of the write
 * to the document line engine. Those callbacks share a ReceiptTotalsStep and the line's old and
 * new amounts by reference, so the check of an edit has to fill in the old amounts before the
 * totals are asked for. resultOf finally turns the engine's status into the receipt's.
 */
#include "backoffice/engine/receiptline.h"

#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/receipttotals.h"
#include "core/columnwidths.h"
#include "core/database.h"
#include "core/lang.h"
#include "core/statementcache.h"
#include "trade/stockbalance.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace backoffice {

namespace {

// Qt binds a null QString as SQL NULL; this makes it an empty text, so the column never receives
// NULL from an unset field.
QVariant text(const QString &s) {
    return QVariant(s.isNull() ? QStringLiteral("") : s);
}

// A receipt line as the document line engine writes it: the columns every line table has, and the
// receipt's own (sale prices, price type, expiry) as extra columns.
DocumentLine documentLineOf(const ReceiptLine &l) {
    DocumentLine d;
    d.autoId = l.autoId;
    d.invNo = l.invNo, d.ofNo = l.ofNo, d.invDate = l.invDate, d.invTime = l.invTime, d.custNo = l.custNo;
    d.proNo = l.proNo, d.proName = l.proName, d.attrib = l.attrib, d.attrib2 = l.attrib2;
    d.proQty = l.qty, d.proUnit = l.proUnit, d.unitPrice = l.unitPrice, d.earn = l.earn, d.warnDate = l.warnDate;
    d.discount = l.discount, d.vStatus = l.vStatus, d.sPrice = l.sPrice, d.fgBill = l.fgBill, d.pBill = l.pBill;
    d.taxRate = l.taxRate, d.cutStock = l.cutStock, d.stkPost = l.stkPost;
    // These columns are not among the engine's common ones, so they travel as name and value
    // pairs. The position in salePrices decides the column: index 0 is pro_sprice, index 4 is
    // pro_sp5.
    d.extra = {{QStringLiteral("type_price"), text(l.typePrice)},
               {QStringLiteral("pro_sprice"), l.salePrices[0].toDouble()},
               {QStringLiteral("pro_sp2"), l.salePrices[1].toDouble()},
               {QStringLiteral("pro_sp3"), l.salePrices[2].toDouble()},
               {QStringLiteral("pro_sp4"), l.salePrices[3].toDouble()},
               {QStringLiteral("pro_sp5"), l.salePrices[4].toDouble()},
               {QStringLiteral("exp_date"), text(l.expDate)}};
    // Does for the plain text fields what text() does for the extra ones. A text field added to
    // the copy above must be listed here too, or an unset one stays null.
    for (QString *s : {&d.invNo, &d.ofNo, &d.invDate, &d.invTime, &d.custNo, &d.proNo, &d.proName, &d.attrib,
                       &d.attrib2, &d.proUnit, &d.warnDate, &d.vStatus, &d.pBill, &d.cutStock})
        if (s->isNull())
            *s = QStringLiteral("");
    return d;
}

// Indexed in step with ReceiptLine::salePrices, so the order must match the one used when a line
// is read and written.
const char *const SalePriceColumns[] = {"pro_sprice", "pro_sp2", "pro_sp3", "pro_sp4", "pro_sp5"};

bool writeProduct(const QSqlDatabase &db, StatementCache *cache, const ReceiptLine &l,
                  const std::optional<QString> &lotDefault) {
    // The last cost replaces the old one; the line discount does not lower it. A sale price left at 0 on
    // the line is no price: the register keeps the one it holds for that level.
    QVariantList binds = {l.unitPrice.toDouble()};
    // The placeholders are positional: every clause appended to sql needs its values appended to
    // binds at the same point. The full list is the cost, five pairs of sale prices, the price
    // type, the lot if given, and the product code last, which makes 13 values, or 14 with a lot.
    QString sql = QStringLiteral("update product set pro_bprice = ?");
    for (int i = 0; i < 5; ++i) {
        const QLatin1String column(SalePriceColumns[i]);
        // arg() replaces both %1 with the column name. The price is bound twice, once for the
        // comparison and once as the new value, so 0 or a negative price falls to the else branch
        // and rewrites the column with itself.
        sql += QStringLiteral(", %1 = case when ? > 0 then ? else %1 end").arg(column);
        binds << l.salePrices[std::size_t(i)].toDouble() << l.salePrices[std::size_t(i)].toDouble();
    }
    sql += QStringLiteral(", type_price = ?");
    binds << text(l.typePrice);
    // No lotDefault leaves the register's default lot alone, while an empty one clears it.
    if (lotDefault) {
        sql += QStringLiteral(", lot_default = ?");
        binds << text(*lotDefault);
    }
    binds << l.proNo;
    Statement q(db, cache, sql + QStringLiteral(" where pro_no = ?"));
    return q.run(binds);
}

// What the product row is given must fit its columns; inside the frame, so the widths can be read.
std::optional<QString> productValuesRefused(const QSqlDatabase &db, const ReceiptLine &l,
                                            const std::optional<QString> &lotDefault) {
    const QString product = QStringLiteral("product");
    // Without the widths no value could be judged too long, so the save is refused rather than let
    // through unchecked.
    if (!ColumnWidthsKnown(db, product))
        return ReceiptLineLockedMessage();
    QList<QPair<QString, QVariant>> values = {{QStringLiteral("type_price"), text(l.typePrice)}};
    if (lotDefault)
        values.append({QStringLiteral("lot_default"), text(*lotDefault)});
    if (const std::optional<TooLongValue> tooLong = FindTooLong(db, product, values))
        return TooLongMessage(*tooLong);
    return std::nullopt;
}

// An edit may not leave the lot the line was received into below what has already left it. Read
// inside the frame: the stored line, not what the window loaded, says where the quantity went.
std::optional<QString> editRefused(const QSqlDatabase &db, const ReceiptLine &stored, const ReceiptLine &l,
                                   ScreenLanguage language, StatementCache *cache) {
    if (stored.proNo.isEmpty())
        return std::nullopt; // a line without a product moves no stock
    const std::optional<Money> balance = SaleStockBalance(db, stored.proNo, stored.attrib, cache);
    if (!balance)
        return ReceiptLineLockedMessage();
    // Changing the product or the lot takes the whole stored quantity out of the old lot, so it is
    // judged more strictly than a change of quantity alone.
    const bool sameLot = stored.proNo == l.proNo && stored.attrib == l.attrib;
    if (ReceiptEditAllowed(*balance, stored.qty, sameLot, l.qty))
        return std::nullopt;
    return ReceiptQuantityShortMessage(language);
}

TotalsLine totalsLineOf(const ReceiptLine &l) {
    return {l.unitPrice, l.qty, l.discount, l.taxRate};
}

QString numberFaultMessage() {
    return QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
}

// Translates the engine's outcome for the receipt window. The line returned is the caller's own,
// with only the row id replaced by the engine's; the engine's message stands unless a case below
// has a better one.
ReceiptLineResult resultOf(const LineWriteResult &w, const ReceiptLine &line, ScreenLanguage language) {
    ReceiptLineResult out;
    out.line = line;
    out.line.autoId = int(w.autoId);
    out.totals = w.totals.bill;
    out.message = w.message;
    switch (w.status) {
    case LineWriteStatus::Written:
        out.status = ReceiptWrite::Written;
        break;
    case LineWriteStatus::Refused:
        out.status = ReceiptWrite::DuplicateLot;
        break;
    case LineWriteStatus::TooLong:
        out.status = ReceiptWrite::Refused;
        break;
    case LineWriteStatus::BadAmount:
        out.status = ReceiptWrite::Refused;
        // The engine's wording is replaced by the receipt's own text for a bad number.
        out.message = numberFaultMessage();
        break;
    case LineWriteStatus::NoDocument:
        out.status = ReceiptWrite::Failed;
        out.message = ReceiptGoneMessage(language);
        break;
    case LineWriteStatus::NoLine:
        out.status = ReceiptWrite::Failed;
        out.message = ReceiptLineGoneMessage(language);
        break;
    case LineWriteStatus::WriteFailed:
        out.status = ReceiptWrite::Failed;
        // A message the engine supplied says more about the cause, so the general one only fills a
        // gap.
        if (out.message.isEmpty())
            out.message = ReceiptLineLockedMessage();
        break;
    }
    return out;
}

} // namespace

// Nothing is returned both when the statement fails and when no row has this id; the caller cannot
// tell the two apart.
std::optional<ReceiptLine> ReadReceiptLine(const QSqlDatabase &db, int autoId, StatementCache *cache) {
    Statement q(db, cache, QStringLiteral("select * from order1 where \"auto\" = ?"));
    if (!q.run({autoId}) || !q.next())
        return std::nullopt;
    const QSqlRecord r = q.query().record();
    // A NULL column, or one the table does not have, reads as a null QString. documentLineOf makes
    // it an empty text again when the line is written back.
    auto t = [&r](const char *name) {
        const QVariant v = r.value(QLatin1String(name));
        return v.isNull() ? QString() : v.toString();
    };
    auto m = [&r](const char *name) { return Money::fromVariant(r.value(QLatin1String(name))); };
    ReceiptLine l;
    l.autoId = autoId;
    l.invNo = t("inv_no"), l.ofNo = t("of_no"), l.invDate = t("inv_date"), l.invTime = t("inv_time");
    l.custNo = t("cust_no"), l.proNo = t("pro_no"), l.proName = t("pro_name"), l.attrib = t("attrib");
    l.attrib2 = t("attrib2"), l.qty = m("pro_qty"), l.proUnit = t("pro_unit"), l.unitPrice = m("unit_price");
    l.typePrice = t("type_price");
    // Same order as SalePriceColumns; swapping two entries here would store one price level under
    // another.
    l.salePrices = {m("pro_sprice"), m("pro_sp2"), m("pro_sp3"), m("pro_sp4"), m("pro_sp5")};
    l.earn = m("earn"), l.warnDate = t("warn_date"), l.expDate = t("exp_date"), l.discount = m("discount");
    l.vStatus = t("v_status"), l.sPrice = m("s_price"), l.fgBill = r.value(QStringLiteral("fg_bill")).toInt();
    l.pBill = t("p_bill"), l.taxRate = m("tax_rate"), l.cutStock = t("cut_stock"), l.stkPost = m("stk_post");
    return l;
}

// Three answers: true when a line of this product and lot with stk_post 2 exists, false when none
// does, nothing when the count could not be read. Callers must test for the last one before using
// the value.
std::optional<bool> LotAlreadyReceived(const QSqlDatabase &db, const QString &proNo, const QString &lot,
                                       StatementCache *cache) {
    Statement q(db, cache,
                QStringLiteral("select count(*) from order1 where pro_no = ? and attrib = ? and stk_post = 2"));
    if (!q.run({proNo, lot}) || !q.next())
        return std::nullopt;
    return q.value(0).toInt() > 0;
}

QString DuplicateLotMessage(ScreenLanguage language, const QString &proNo, const QString &lot) {
    if (language == ScreenLanguage::Thai)
        return QStringLiteral("รหัสสินค้า และ Lot-NO. หรือ SN ซ้ำ ") + proNo + QStringLiteral("  ") + lot +
               QStringLiteral(" ไม่สามารถบันทึกได้ ตรวจสอบด้วย... ");
    if (language == ScreenLanguage::English)
        return QStringLiteral("Duplicate Lot-NO. or SN : ") + proNo + QStringLiteral("  ") + lot +
               QStringLiteral(" Cannot save... ");
    if (language == ScreenLanguage::Lao)
        return QStringLiteral("Duplicate  Lot-NO. or  SN : ") + proNo + QStringLiteral("  ") + lot +
               QStringLiteral(" Cannot save... ");
    return QString();
}

// What has already left the lot is the old quantity less the balance, and the new quantity must
// cover it. With 10 received and 4 left, 6 are gone: a new quantity of 6 passes and 5 is refused.
// A difference or new quantity that Money cannot hold is refused as well.
bool ReceivedQuantityAllowed(Money oldQty, Money balance, Money newQty) {
    const Money gone = oldQty - balance;
    return gone.isValid() && newQty.isValid() && !(gone > newQty);
}

// A line moved to another lot leaves nothing in the old one, so its new quantity there counts as
// 0. With 10 received, the move passes at a balance of 10, but at 9 one piece is gone and it is
// refused.
bool ReceiptEditAllowed(Money storedLotBalance, Money storedQty, bool sameLot, Money newQty) {
    return ReceivedQuantityAllowed(storedQty, storedLotBalance, sameLot ? newQty : Money());
}

// The lot must still hold all that the line brought in: for a quantity of 10, a posted balance of
// 10 allows the deletion and 9 does not.
bool ReceiptLineDeletable(Money lotPosted, Money qty) {
    return !(lotPosted < qty);
}

// Nothing returned means the line may go. A line without a product, or whose stk_post is not that
// of a receipt, is passed without looking at the stock; a balance that cannot be read refuses,
// because the rule could not be tested.
std::optional<QString> ReceiptLineDeleteRefusal(const QSqlDatabase &db, const ReceiptLine &stored,
                                                ScreenLanguage language) {
    if (stored.proNo.isEmpty() || stored.stkPost != ReceiptStockPost)
        return std::nullopt;
    const std::optional<Money> posted = LotPostedBalance(db, stored.proNo, stored.attrib);
    if (!posted)
        return ReceiptLineDeleteFailedMessage(language);
    if (ReceiptLineDeletable(*posted, stored.qty))
        return std::nullopt;
    return ReceiptLineShortMessage(language);
}

QString ReceiptLineShortMessage(ScreenLanguage language) {
    return tri(language, QStringLiteral("Product not enought ไม่สามารถลบได้ จำนวนที่เหลือไม่พอ... "),
               QStringLiteral("Cannot Delete... Product not enought."),
               QStringLiteral("Product not enought ໄມ່ສາມາຮຸລບໄດ້ ຂຳນວນທີ່ເຫລືອໄມ່ພອ"));
}

QString ReceiptLineLockedMessage() {
    return QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
}

QString ReceiptTotalsFailedMessage() {
    return QStringLiteral("ไม่มสามารถ รวมยอดสุดท้ายได้...  ตรวจดูรายการนี้ใหม่ อีกครั้ง...");
}

// Returns an empty text for an empty box, nothing for a date that is refused, and otherwise the
// date in Gregorian years with two-digit day and month: 5/3/2567 becomes 05/03/2024. The caller
// must keep the empty text and the refusal apart.
std::optional<QString> ReceiptExpiryDate(const QString &typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QString();
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    // From 2400 on, a year is taken as Buddhist era, so 2567 becomes 2024 while a typed 2024
    // stays. The conversion comes before the date is built because leap years follow the Gregorian
    // year: 29/2/2567 is valid only as 29/2/2024.
    if (year >= 2400)
        year -= 543;
    // A lot expires within the years a shop deals in. A year beyond them is a slip of the keys or a
    // stand-in for "never" (31/12/9999, which as Buddhist era would be stored as 9456); an empty box
    // says "never" already.
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    // The form admits days such as 31/2, which QDate marks invalid.
    if (!date.isValid() || year < EarliestExpiryYear || year > LatestExpiryYear)
        return std::nullopt;
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString ExpiryDateMessage(ScreenLanguage language) {
    return tri(language, QStringLiteral("ข้อมูล วันที่ ไม่ถูกต้อง ..."), QStringLiteral("Data Date Error ..."),
               QStringLiteral("ຂໍ້ມູນ ວັນທີ ບໍ່ຖືກຕ້ອງ ..."));
}

QString ReceiptQuantityShortMessage(ScreenLanguage language) {
    if (language == ScreenLanguage::Thai)
        return QStringLiteral("จำนวนไม่พอ...");
    if (language == ScreenLanguage::English)
        return QStringLiteral("Quantity not enauge...");
    // The Lao screen is told too: a refusal said nowhere leaves the clerk guessing why nothing happened.
    return language == ScreenLanguage::Lao ? QStringLiteral("ຈຳນວນບໍ່ພໍ...") : QString();
}

QString ReceiptGoneMessage(ScreenLanguage language) {
    return DocumentGoneMessage(language);
}

QString ReceiptLineGoneMessage(ScreenLanguage language) {
    return DocumentLineGoneMessage(language);
}

// Languages other than English, Lao included, get the Thai text, so the result is never empty and
// can serve as the last resort for a deletion's message.
QString ReceiptLineDeleteFailedMessage(ScreenLanguage language) {
    if (language == ScreenLanguage::English)
        return QStringLiteral("Not Complete ... Try again.");
    return QStringLiteral("ไม่สามารถดำเนินการได้...กดแก้ไช แล้วทำรายการนี้ใหม่...");
}

namespace {

// The rules of a receipt's line writes. The header's totals follow the line through step: before is the
// stored line an edit changes (filled inside the frame), after the line as written; with neither (a
// deletion) every line is summed again.
DocumentRules receiptRules(int mode, const QString &typeVat, StatementCache *cache, ReceiptTotalsStep &step,
                           const std::optional<TotalsLine> &before, const std::optional<TotalsLine> &after) {
    // step, before and after are held by reference in the totals callback, so the caller must keep
    // them alive until the engine has returned. The mode and VAT type are copied into the amounts
    // callback and carry no such condition.
    DocumentRules r;
    r.mode = mode;
    r.typeVat = typeVat;
    r.cache = cache;
    r.busyText = ReceiptLineLockedMessage();
    // The stored amounts are those the totals count: the gross to four decimals, its discount from it.
    r.lineAmounts = [mode, typeVat](const DocumentLine &l) {
        return ReceiptLineAmounts({l.unitPrice, l.proQty, l.discount, l.taxRate}, mode, typeVat);
    };
    // before is read when the engine calls this, not when the rules are built, which is how it
    // sees the value the check stored. The deposit argument is ignored: a receipt has none, so its
    // balance equals sum_total.
    r.totals = [&step, &before, &after](const QSqlDatabase &db, const QString &number, Money discount, Money) {
        const std::optional<BillTotals> t = step.totals(db, number, discount, before, after);
        return t ? std::optional<DocumentTotals>(TotalsWithDeposit(*t, Money())) : std::nullopt;
    };
    return r;
}

} // namespace

// Adds or rewrites one receipt line. The check callback guards the product's column widths first,
// then the old lot for an edit or the lot's uniqueness for a new line.
ReceiptLineResult SaveReceiptLine(const QSqlDatabase &db, const ReceiptLineSave &save) {
    const ReceiptLine line = save.line;
    ReceiptTotalsStep step(save.mode, save.typeVat, save.cache);
    // Stays empty for a new line; an edit fills it from the stored row inside the check.
    std::optional<TotalsLine> before;
    const std::optional<TotalsLine> after = totalsLineOf(line);
    DocumentRules rules = receiptRules(save.mode, save.typeVat, save.cache, step, before, after);
    // Checked inside the frame: another workstation may have received the lot, or sold from it,
    // meanwhile.
    rules.check = [&line, &save, &before](const QSqlDatabase &d, const DocumentLine &l) -> std::optional<QString> {
        if (!line.proNo.isEmpty())
            if (const auto refused = productValuesRefused(d, line, save.lotDefault))
                return refused;
        if (!save.adding) {
            // A line gone is told by the update.
            const std::optional<ReceiptLine> stored = ReadReceiptLine(d, line.autoId, save.cache);
            if (!stored)
                return std::nullopt;
            // Must be set before the check returns without a refusal: the totals step takes the
            // old amounts from here, and the window's copy may be out of date.
            before = totalsLineOf(*stored);
            return editRefused(d, *stored, line, save.language, save.cache);
        }
        // Lines received without a lot may repeat, so the search for a duplicate is skipped.
        if (l.attrib.isEmpty())
            return std::nullopt;
        const std::optional<bool> duplicate = LotAlreadyReceived(d, l.proNo, l.attrib, save.cache);
        if (!duplicate)
            return ReceiptLineLockedMessage();
        return *duplicate ? std::optional<QString>(DuplicateLotMessage(save.language, l.proNo, l.attrib))
                          : std::nullopt;
    };
    // A line without a product has no register row to update and counts as done.
    rules.alsoWrite = [&line, &save](const QSqlDatabase &d, const DocumentLine &) {
        return line.proNo.isEmpty() || writeProduct(d, save.cache, line, save.lotDefault);
    };
    DocumentLine d = documentLineOf(line);
    // Clears any row id left in the caller's line, so that a new line does not point at an
    // existing row.
    if (save.adding)
        d.autoId = 0;
    const LineWriteResult w = SaveDocumentLine(db, rules, d, save.receiptDiscount, Money());
    // Told the outcome after a failure too, and only once the engine has returned, since until
    // then the write is not settled.
    step.finish(w.status == LineWriteStatus::Written);
    return resultOf(w, line, save.language);
}

// Deletes one line of the given receipt through the same rules as a save, but without a product
// update: the prices the line gave the register stay there.
ReceiptLineResult DeleteReceiptLine(const QSqlDatabase &db, ScreenLanguage language, int mode, const QString &typeVat,
                                    const QString &number, int autoId, Money receiptDiscount, StatementCache *cache) {
    ReceiptTotalsStep step(mode, typeVat, cache);
    // Serves as both before and after, which makes the totals step add up all the remaining lines.
    const std::optional<TotalsLine> none;
    DocumentRules rules = receiptRules(mode, typeVat, cache, step, none, none);
    // A deletion the file refuses says so in its own words; a read-only file or a full disk, in theirs.
    rules.busyText = ReceiptLineDeleteFailedMessage(language);
    // A stored line is tested against the stock only if it belongs to this receipt; the test uses
    // the quantity and lot in the table, as the caller passes just an id.
    rules.deleteCheck = [&number, language, cache](const QSqlDatabase &d, qint64 id) -> std::optional<QString> {
        const std::optional<ReceiptLine> stored = ReadReceiptLine(d, int(id), cache);
        // A line gone, or of another receipt, is told by the deletion.
        if (!stored || stored->invNo != number)
            return std::nullopt;
        return ReceiptLineDeleteRefusal(d, *stored, language);
    };
    const LineWriteResult w = DeleteDocumentLine(db, rules, number, autoId, receiptDiscount, Money());
    step.finish(w.status == LineWriteStatus::Written);
    ReceiptLineResult r = resultOf(w, ReceiptLine{}, language);
    // resultOf reports a refused check as DuplicateLot, which does not apply to a deletion; here
    // the refusal is about stock or a balance that could not be read.
    if (w.status == LineWriteStatus::Refused)
        r.status = ReceiptWrite::Refused;
    // Makes sure that a deletion that did not happen never ends without a word to the user.
    if (r.status != ReceiptWrite::Written && r.message.isEmpty())
        r.message = ReceiptLineDeleteFailedMessage(language);
    return r;
}

} // namespace backoffice
