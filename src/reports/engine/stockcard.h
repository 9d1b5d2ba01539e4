#pragma once

#include "reports/engine/linereportsupport.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The stock card of one product: the quantity brought forward from before a range, every goods-receipt
// and sale line of the range with its quantity in or out and the running balance after it, and the
// closing balance. Quantities follow the stock card's rule of the stock-balance module (documents by
// their number: receipts in, sale documents out, every lot, header dates, pro_total not counted).
//
// The card is built in the shared scratch table memory_stock, emptied, filled and read back within one
// write frame, so that a card run on another workstation at the same time neither mixes its rows into
// this one nor takes them away.

struct StockCardParams {
    QString proNo;
    QString beginDate; // "dd/mm/yyyy" as typed
    QString endDate;
    QString haveVat; // the shop's own settings: the amount written for each line
    QString typeVat;
};

struct StockCardResult {
    bool ok = false;
    QString error; // the write frame's message when the scratch table could not be written
    Money broughtForward;
    Money closing;
    DataTable rows; // min, mout, mbalance, then the scratch table's columns in table order
};

QStringList StockCardFields();
// The amount and the tax written for one line (price, tax rate and document number as read).
// Nothing (a NULL value) where the shop's settings give none.
QVariant StockCardAmount(Money linePrice, Money taxRate, const QString &haveVat, const QString &typeVat);
QVariant StockCardTax(Money linePrice, Money taxRate, const QString &invNo, const QString &typeVat);
StockCardResult RunStockCard(const QSqlDatabase &db, const StockCardParams &p);
// The codes offered for a card: every product ever sold, in code order (any other code may be typed).
// Nothing when the database cannot be read.
std::optional<QStringList> StockCardProducts(const QSqlDatabase &db);
