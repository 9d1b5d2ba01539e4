#pragma once

#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// The lists the document windows show beside a document: parties to pick from, the product list and
// a product's lots, and the product a goods-receipt line takes.
namespace backoffice {

// Code and name of every party of the mode's party table, in name order.
std::vector<std::pair<QString, QString>> PartyCodesAndNames(const QSqlDatabase &db, int mode);

// Every product as code, name, group, brand and store, ordered by code (0), name (1) or group (2);
// nothing when the read failed.
std::optional<std::vector<std::array<QString, 5>>> ProductListRows(const QSqlDatabase &db, int order);

// The lots the product was received in, in order; nothing when the read failed.
std::optional<QStringList> ReceivedLots(const QSqlDatabase &db, const QString &proNo);

// What a goods-receipt line takes from the product register.
struct ReceiptProduct {
    QString proNo, proName, typePrice, proUnit, cutStock;
    Money taxRate;
    Money buyPrice;
    std::array<Money, 5> salePrices{};
};
// The first product whose code (0), name (1) or group (2) is key.
std::optional<ReceiptProduct> FindReceiptProduct(const QSqlDatabase &db, int column, const QString &key);

} // namespace backoffice
