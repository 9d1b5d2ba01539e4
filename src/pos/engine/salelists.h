#pragma once

#include "trade/billtotals.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <optional>

class QSqlQueryModel;

// What the sale windows show from the database: their grids (read whole into the model, so that no
// read lock stays on the file while the cashier looks at them) and the rows of the shown bill. On a
// failed read a grid is emptied and the reason is in *error.

// "auto", pro_no, pro_name, pro_qty, pro_unit, unit_price, discount, price and total of the bill's lines,
// in the order they were written.
bool ReadSaleBillLines(QSqlQueryModel *model, const QSqlDatabase &db, const QString &billNo, QString *error);
// The customer list's orders.
enum class CustomerListOrder { Code, Name, Telephone };
// cust_no, cust_name and cust_tel of every customer.
bool ReadSaleCustomerList(QSqlQueryModel *model, const QSqlDatabase &db, CustomerListOrder order, QString *error);

// The bill header row (invoice) of that number; an empty record when there is none, nothing when the
// read fails.
std::optional<QSqlRecord> ReadSaleBillHeader(const QSqlDatabase &db, const QString &billNo, QString *error);
// The totals a bill header stores (total, discount, tax, sum_total): what the bill charged, which a
// reprint shows whatever the lines would come to under today's settings.
BillTotals StoredBillTotals(const QSqlRecord &header);
// The customer row of that code; an empty record when there is none, nothing when the read fails.
std::optional<QSqlRecord> ReadSaleCustomer(const QSqlDatabase &db, const QString &custNo, QString *error);
// How many lines the bill has stored; nothing when the count cannot be read.
std::optional<int> CountSaleBillLines(const QSqlDatabase &db, const QString &billNo);
