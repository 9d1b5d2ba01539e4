#pragma once

#include "reports/engine/reportrows.h"

// The customer, supplier and staff listings: one search over one register table.
enum class ListingKind { Customers, Suppliers, Staff };

// The search choices in the order the listing windows offer them.
enum class ListingSearch {
    Name,           // the whole name
    PartOfName,     // names that begin with the text
    Code,           // the whole code
    PartOfCode,     // codes that begin with the text
    Group,          // the whole group (staff: division)
    PartOfProvince, // provinces that begin with the text
    All,            // every row (suppliers: every row whose code is not the text)
};
enum class ListingOrder { Name, Code, Group };

struct ListingParams {
    ListingKind kind = ListingKind::Customers;
    ListingSearch search = ListingSearch::Name;
    ListingOrder order = ListingOrder::Name;
    // Compared with LIKE, as typed: letters A-Z without regard to case, a typed "%" or "_" a wildcard;
    // a quote is a character like any other. Blanks around it are dropped.
    QString text;
};

// The register's table ("customer", "supply", "sale").
QString ListingTable(ListingKind kind);

// Every column of the table in its own order, then the address line under the field
// m_sum_cust_add1. False with the reason in *error when the table cannot be read.
bool ReadRegisterListing(const QSqlDatabase &db, const ListingParams &params, DataTable *out, QString *error = nullptr);

// The one address line of an entry: address 1, then address 2, province and post code each after a
// blank where not empty, then " Tel. " and the telephone, then " Fax. " and the fax (staff have none).
// Address 3 is not part of the line.
QString ListingAddressLine(const QString &add1, const QString &add2, const QString &province, const QString &zip,
                           const QString &tel, const QString &fax);
