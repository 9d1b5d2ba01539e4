#pragma once

#include "core/money.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class StatementCache;

// Stock is never stored: every balance is summed from the purchase lines (order1) and the sale lines
// (invoice1) when it is asked for. Each rule the system uses is one function here, so the sale windows,
// the lookups, the register and the document windows cannot drift apart. Every sum is one aggregate
// over the (pro_no, attrib) line indexes, taken in exact ten-thousandths.
//
// The answer is nothing when the database cannot be read, so that a caller never mistakes a failed
// read for an empty stock.

// A sum of ten-thousandths as the database's total() gives it, as Money; beyond Money's range it stops
// at the range's end.
Money MoneyFromRawSum(double rawSum);

// Purchases (stk_post 2) minus sales (stk_post 1) of one product in one lot; lots match on their exact
// text and the empty text is a lot of its own. The keyed-in pro_total is not included.
std::optional<Money> LotStockBalance(const QSqlDatabase &db, const QString &proNo, const QString &lot);

// The posted quantity the lookup and the document windows show beside a lot: the same purchases minus
// sales of one lot, without pro_total.
std::optional<Money> LotPostedBalance(const QSqlDatabase &db, const QString &proNo, const QString &lot);

// Posted purchases minus posted sales of a product over all its lots, without pro_total: what a
// product set is tested against before its lines go into a document.
std::optional<Money> ProductPostedBalance(const QSqlDatabase &db, const QString &proNo);

// What a sale is tested against: the product's pro_total plus LotStockBalance of the lot. A product that
// is not in the register counts a pro_total of 0.
std::optional<Money> SaleStockBalance(const QSqlDatabase &db, const QString &proNo, const QString &lot,
                                      StatementCache *cache = nullptr);

// The product register's balances count every line of the product whatever its stk_post
// (order1 quantities minus invoice1 quantities); the register adds pro_total itself.
// All lots of the product:
std::optional<Money> ProductStockBalance(const QSqlDatabase &db, const QString &proNo);
// One lot of the product:
std::optional<Money> RegisterLotBalance(const QSqlDatabase &db, const QString &proNo, const QString &lot);

// The same two rules for many rows at once, one grouped pass over each line table instead of one query
// per row, for lists that show a balance on every row. Keys are exact codes or lot texts; a code or lot
// without lines has no entry, and its balance is 0.
//
// ProductStockBalance of every product.
std::optional<QHash<QString, Money>> ProductStockBalances(const QSqlDatabase &db);
// LotPostedBalance of every lot of one product.
std::optional<QHash<QString, Money>> LotPostedBalances(const QSqlDatabase &db, const QString &proNo);

// ---- The report rules ------------------------------------------------------------------------

// ProductStockBalances as a statement to join: columns pro_no and q, the balance in ten-thousandths
// (MoneyFromRawSum), one row per product with lines. The re-order report fills its scratch table from it.
QString ProductStockBalancesSql();

// The stock card counts documents, not postings: the fifth character of the document number says the
// direction, goods receipts ("3", "4") in and sale documents ("1", "2") out; any other number moves
// nothing. Answers +1, -1 or 0.
int StockCardDirection(const QString &invNo);
// The card's balance brought forward: every line of the product, whatever its lot, on a document whose
// header date key ("yyyymmdd" of the header's dd/mm/yyyy date, never the line's) is before beforeKey,
// counted by StockCardDirection. The keyed-in pro_total is not included.
std::optional<Money> StockCardBroughtForward(const QSqlDatabase &db, const QString &proNo, const QString &beforeKey);

// What remains of a lot received on one goods receipt: the quantity of that receipt's lines of the product
// and lot, less every sale line of the product and lot (on any bill), both limited to one office when
// one is given. For many lots at once, as one grouped statement: lotsSql selects the lots (columns
// pro_no, inv_no and attrib among others); the statement answers every column of lotsSql as "lots.*" and
// then the remainder in ten-thousandths (MoneyFromRawSum), with the rows of lotsSql in no particular order
// (the caller adds its own "order by" on the columns of lots). Binds: those of lotsSql, then, for one
// office, the office twice.
QString ReceiptLotRemaindersSql(const QString &lotsSql, bool oneOffice);
