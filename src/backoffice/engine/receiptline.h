#pragma once

#include "core/lang.h"
#include "core/money.h"
#include "trade/billtotals.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

// A goods-receipt line (order1) and what saving or deleting one does to the product and the header.
// A receipt line brings stock in (stk_post 2), a lot or serial number is received once per product,
// and the line's purchase and sale prices become the product's (a sale price left at 0 keeps the register's).
namespace backoffice {

inline constexpr Money ReceiptStockPost = Money(2); // stk_post of a receipt line that moves stock

struct ReceiptLine {
    int autoId = 0; // the stored line's id (an edit)
    QString invNo;
    QString ofNo;
    QString invDate;
    QString invTime;
    QString custNo; // the supplier
    QString proNo;
    QString proName;
    QString attrib; // lot or serial number
    QString attrib2;
    Money qty{1};
    QString proUnit;
    Money unitPrice; // purchase price per unit
    QString typePrice;
    std::array<Money, 5> salePrices{}; // pro_sprice, pro_sp2 .. pro_sp5
    Money earn{1};
    QString warnDate;
    QString expDate;
    Money discount; // percent
    QString vStatus = QStringLiteral("0");
    Money sPrice;
    int fgBill = 0;
    QString pBill;
    Money taxRate;
    QString cutStock = QStringLiteral("0");
    Money stkPost;
};

// A line read back from order1.
std::optional<ReceiptLine> ReadReceiptLine(const QSqlDatabase &db, int autoId, StatementCache *cache = nullptr);

// Whether a receipt line of the product already carries the lot; nothing when the read failed.
std::optional<bool> LotAlreadyReceived(const QSqlDatabase &db, const QString &proNo, const QString &lot,
                                       StatementCache *cache = nullptr);
QString DuplicateLotMessage(ScreenLanguage language, const QString &proNo, const QString &lot);

// An edited receipt line may not drop below what has already left its lot: refused when
// oldQty - balance > newQty (balance: the product's pro_total and its lot's posted balance).
bool ReceivedQuantityAllowed(Money oldQty, Money balance, Money newQty);
// The same rule for an edit that may move the line: the stored lot gives back the stored quantity,
// and the new quantity counts in that lot only when the line stays in the same product and lot (a
// line moved elsewhere takes all of it out of the lot it was received into).
bool ReceiptEditAllowed(Money storedLotBalance, Money storedQty, bool sameLot, Money newQty);
// A receipt line may be deleted while its lot still holds its quantity (posted balance, no pro_total).
bool ReceiptLineDeletable(Money lotPosted, Money qty);
// Why a receipt line whose lot no longer holds its quantity is not deleted, in the screen language.
QString ReceiptLineShortMessage(ScreenLanguage language);
// Whether the stored line may be deleted now: nothing when it may (a line that brought no stock in
// always may), else the text that refuses it (the deletion-failed text when the lot cannot be read).
std::optional<QString> ReceiptLineDeleteRefusal(const QSqlDatabase &db, const ReceiptLine &stored,
                                                ScreenLanguage language);

// The expiry date of a receipt line as it is stored, "dd/mm/yyyy" with the Christian-era year, from
// what was typed: a day or month of one digit is completed, a Buddhist-era year (2400 or more) is
// turned into its Christian-era one; an empty text is no expiry. Nothing when the text names no date,
// or a date outside the Christian-era years EarliestExpiryYear to LatestExpiryYear (Buddhist era 2443
// to 2742).
inline constexpr int EarliestExpiryYear = 1900;
inline constexpr int LatestExpiryYear = 2199;
std::optional<QString> ReceiptExpiryDate(const QString &typed);
// The message for an expiry date that names no date, in the screen language.
QString ExpiryDateMessage(ScreenLanguage language);

struct ReceiptLineSave {
    int mode = 3;
    QString typeVat;
    bool adding = true;
    ReceiptLine line;
    // The product's lot_default to write; nothing keeps the product's current one as it stands in the
    // file when the line is written (an edited line never changes it).
    std::optional<QString> lotDefault;
    Money receiptDiscount;                             // the header's discount box
    StatementCache *cache = nullptr;                   // the window's prepared statements, reused from line to line
    ScreenLanguage language = ScreenLanguage::Unknown; // the language of the refusal texts
};

enum class ReceiptWrite { Written, DuplicateLot, Refused, Failed };

struct ReceiptLineResult {
    ReceiptWrite status = ReceiptWrite::Failed;
    ReceiptLine line;  // with its amounts as written
    BillTotals totals; // the header's totals as written
    QString message;   // why it was not written
};

// Writes the line (new or edited), the product's prices and default lot and the header's totals in
// one write frame; a new line whose lot the product has already received is refused inside that
// frame. Nothing is told to the user here: the caller shows message after the frame has ended.
ReceiptLineResult SaveReceiptLine(const QSqlDatabase &db, const ReceiptLineSave &save);

// Deletes line autoId of receipt number and rewrites the header's totals from the lines left, in one
// write frame. A line that brought stock in is refused (Refused, ReceiptLineShortMessage) when its lot
// no longer holds its quantity, as read inside that frame: another workstation may have sold from the
// lot since the window looked.
ReceiptLineResult DeleteReceiptLine(const QSqlDatabase &db, ScreenLanguage language, int mode, const QString &typeVat,
                                    const QString &number, int autoId, Money receiptDiscount,
                                    StatementCache *cache = nullptr);

// The line-save failure messages (every language).
QString ReceiptLineLockedMessage();
QString ReceiptTotalsFailedMessage();
// An edited line that would leave its lot below what has already left it.
QString ReceiptQuantityShortMessage(ScreenLanguage language);
// The receipt, or the line being changed or deleted, is no longer in the file (another workstation
// deleted it): nothing was written.
QString ReceiptGoneMessage(ScreenLanguage language);
QString ReceiptLineGoneMessage(ScreenLanguage language);
// A line deletion the file did not take.
QString ReceiptLineDeleteFailedMessage(ScreenLanguage language);

} // namespace backoffice
