#pragma once

#include "core/lang.h"
#include "core/money.h"
#include "pos/engine/mixprice.h"
#include "trade/billtotals.h"
#include "trade/entrylimits.h"
#include "trade/pricelevel.h"
#include "trade/saleproduct.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class StatementCache;
class Transaction;

// The line engine of a sale window: adds lines to the window's open bill, re-totals the bill into its
// header and applies the bill-level changes (cash discount, one percentage on all lines, line delete).
// Every write checks, inside its own write frame, that the bill is still open: a paid bill (one whose
// payment columns are written) or a bill no longer in the file is never changed. Typed numbers are
// checked against their range (CheckSaleEntry) before anything is written. Messages go through the
// installed Prompter in the screen language. The engine keeps the statements it runs for every line
// prepared for its whole life; it must go before its connection is closed.
class SaleLineEngine {
public:
    enum class Outcome {
        Done,
        NoOpenBill,  // the window has no bill open (before the first bill, after a payment or clearing)
        BillClosed,  // the bill is paid or gone: nothing written
        BadNumber,   // a typed quantity, discount or percentage that is not a number or out of its
                     // range (lastEntryCheck tells which box and rule); nothing written
        ShortStock,  // a stock-controlled product without enough in its default lot
        NothingToDo, // no lines to act on, or a negative percentage
        WriteFailed, // the file is busy or a statement failed: rolled back
    };

    // language: the language of the messages the engine shows.
    SaleLineEngine(const QSqlDatabase &db, ScreenLanguage language);
    ~SaleLineEngine();
    SaleLineEngine(const SaleLineEngine &) = delete;
    SaleLineEngine &operator=(const SaleLineEngine &) = delete;

    // The window's mode (1 without VAT, 2 with VAT), its type_vat copy and the price-level thresholds.
    void setSettings(int billMode, const QString &typeVat, const std::array<Money, 5> &thresholds);

    // The date and time a new line carries: the bill header's, or the moment the line is added with
    // a Buddhist-era date (the detailed sale window's lines; stored files rely on it).
    enum class LineStamp { BillHeader, AddedNow };
    void setLineStamp(LineStamp stamp) { lineStamp_ = stamp; }
    int billMode() const { return billMode_; }

    // The bill the window has just numbered, with its customer's grade; the cash discount starts at 0.
    void openBill(const QString &billNo, const QString &customerGrade);
    // After a payment, a deletion, the reprint page or a cleared screen: no line is accepted any more.
    void closeBill();
    bool hasOpenBill() const { return !billNo_.isEmpty(); }
    QString billNo() const { return billNo_; }
    Money cashDiscount() const { return cashDiscount_; }

    // FindSaleProduct on the engine's connection, through its prepared statements.
    std::optional<SaleProduct> findProduct(const QString &code, bool *readFailed = nullptr);

    // One line of product p: quantity and line discount percent as typed. The stock of a stock-controlled
    // product is tested on its default lot inside the same write frame as the line insert and the header
    // totals, so a failure leaves neither a line without its totals nor a sale of stock sold elsewhere.
    Outcome addSaleLine(const SaleProduct &p, const QString &qtyText, const QString &discountText,
                        const QString &salespersonNo, const QString &salespersonName);
    // The balance the last stock test found.
    Money stockBalance() const { return stockBalance_; }
    // The box and rule of the last refused entry (BadNumber); Ok after an accepted one.
    EntryCheck lastEntryCheck() const { return lastEntryCheck_; }

    // Re-totals the open bill from its stored lines with the current cash discount; writes nothing.
    std::optional<BillTotals> recalcTotals();
    // The totals as last computed (all 0 without a bill).
    BillTotals totals() const { return totals_; }

    // The bill discount in baht (counts in mode 1 only); re-totals and writes the header. A discount
    // above what the lines come to is refused (BadNumber, with the number message) in either mode: a
    // bill never goes below nothing.
    Outcome saveBillTotals(const QString &cashDiscountText);
    // The same limit when the lines change: a line deleted, a percentage given to every line or a
    // mixed-sale group repriced that leaves the lines below the bill discount brings the discount back
    // to 0 in the same write, and the cashier is told with the number message. Re-checked from the
    // stored lines before payment: Done when the amount due stands, BadNumber when the discount had
    // to be brought back (the header then holds the new totals), another outcome when it cannot tell.
    Outcome checkCashDiscountLimit();
    // The percentage replaces every line's discount; the lines' amounts and the header follow.
    Outcome applyPercentDiscountAll(const QString &percentText, const QString &salespersonNo,
                                    const QString &salespersonName);
    // Deletes one line of the open bill (by its auto id) and re-totals the header.
    Outcome deleteSaleLine(qint64 lineAuto);

    // RepriceMixGroups, GroupOfLine and GroupOfLastLine for the open bill, through the engine's
    // prepared statements, with the engine's mode, type_vat and cash discount.
    MixOutcome repriceMixGroups(const QStringList &groups, BillTotals *totals = nullptr, QString *error = nullptr);
    std::optional<QString> groupOfLine(qint64 lineAuto);
    std::optional<QString> groupOfLastLine();

private:
    struct HeaderInfo {
        QString ofNo, invDate, invTime, custNo;
    };
    // Inside a frame: the header of the open bill when it can still be changed.
    Outcome checkBillWritable(HeaderInfo *header);
    // Begins the write frame and checks the bill; when it cannot go on, the frame is rolled back and the
    // cashier told (billClosed, or failMessage for a busy file or a failed read).
    Outcome beginBillWrite(Transaction &frame, HeaderInfo *header, QString (*failMessage)(ScreenLanguage));
    // Writes the new totals into the header and commits; any failure rolls back and shows failMessage.
    Outcome finishBillWrite(Transaction &frame, const std::optional<BillTotals> &t, const QString *salespersonNo,
                            const QString *salespersonName, QString (*failMessage)(ScreenLanguage));
    bool writeHeaderTotals(const BillTotals &t, const QString *salespersonNo, const QString *salespersonName);
    // The open bill's totals from its stored lines with the current cash discount.
    std::optional<BillTotals> readTotals();
    // Brings the cash discount back to 0 when the lines' total has fallen below it (the last line
    // deleted included); true when it did, and t then holds the totals without it.
    bool withdrawCashDiscountOver(BillTotals &t);
    // Writes the header again after the discount was brought back outside a line write; on failure
    // the discount is before again, as the header still holds it.
    Outcome rewriteWithoutCashDiscount(Money before);
    Outcome refuseNoBill();
    void reportWriteFailure(const Transaction &frame);
    // Remembers a refused entry and tells the cashier with the number message.
    Outcome refuseEntry(EntryCheck check);

    QSqlDatabase db_;
    ScreenLanguage language_;
    std::unique_ptr<StatementCache> cache_;
    int billMode_ = 1;
    LineStamp lineStamp_ = LineStamp::BillHeader;
    QString typeVat_ = QStringLiteral("0");
    std::array<Money, 5> thresholds_{};
    QString billNo_;
    QString customerGrade_;
    Money cashDiscount_;
    Money stockBalance_;
    BillTotals totals_;
    EntryCheck lastEntryCheck_;
};

// Messages of the line entry, in the given language.
namespace salemsg {
QString shortStock(ScreenLanguage language, Money balance);
QString busy(ScreenLanguage language);
QString noOpenBill(ScreenLanguage language);
QString billClosed(ScreenLanguage language);
QString cannotProcess(ScreenLanguage); // Thai in every language
} // namespace salemsg
