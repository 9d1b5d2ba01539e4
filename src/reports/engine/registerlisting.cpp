/*
 * Reads one register table, filtered and sorted by a chosen column, and adds a composed address
 * field to each row. A set of column names per register lets the same search, order and address
 * code serve them all. The statement is built before the read because building it also fills the
 * bind list. The address columns are then looked up by name in the rows that came back.
 */
#include "reports/engine/registerlisting.h"

namespace {

// These names go into the SQL text as they are, so they must stay fixed names from this code; the
// user's search text is only ever bound.
struct ListingColumns {
    const char *name;
    const char *code;
    const char *group;
    const char *province;
    const char *add1;
    const char *add2;
    const char *zip;
    const char *tel;
    const char *fax; // nullptr: the table has none
};

// Customers and suppliers share one set of names. Both sets are static, so the returned reference
// stays valid after the call.
const ListingColumns &columnsOf(ListingKind kind) {
    static const ListingColumns party{"cust_name", "cust_no",  "cust_group", "cust_add4", "cust_add1",
                                      "cust_add2", "cust_zip", "cust_tel",   "cust_fax"};
    static const ListingColumns staff{"sale_name", "sale_no",  "div_no",   "sale_add4", "sale_add1",
                                      "sale_add2", "sale_zip", "sale_tel", nullptr};
    return kind == ListingKind::Staff ? staff : party;
}

QString latin(const char *text) {
    return QString::fromLatin1(text);
}

// The condition and the pattern it is given, by the search choice.
QString condition(const ListingParams &p, QVariantList *binds) {
    const ListingColumns &c = columnsOf(p.kind);
    const QString text = p.text.trimmed();
    // The wildcard is added at the end only: "AB" becomes "AB%", which finds "ABC" but not "CAB".
    // A blank text becomes "%" alone and so matches every value that is not null.
    const QString beginsWith = text + QLatin1Char('%');
    switch (p.search) {
    case ListingSearch::Name:
        *binds << text;
        return QStringLiteral(" where %1 like ?").arg(latin(c.name));
    case ListingSearch::PartOfName:
        *binds << beginsWith;
        return QStringLiteral(" where %1 like ?").arg(latin(c.name));
    case ListingSearch::Code:
        *binds << text;
        return QStringLiteral(" where %1 like ?").arg(latin(c.code));
    case ListingSearch::PartOfCode:
        *binds << beginsWith;
        return QStringLiteral(" where %1 like ?").arg(latin(c.code));
    case ListingSearch::Group:
        *binds << text;
        return QStringLiteral(" where %1 like ?").arg(latin(c.group));
    case ListingSearch::PartOfProvince:
        *binds << beginsWith;
        return QStringLiteral(" where %1 like ?").arg(latin(c.province));
    case ListingSearch::All:
        // Without a condition nothing may be bound either, as the statement then has no
        // placeholder. For suppliers the text names a code to leave out.
        if (p.kind != ListingKind::Suppliers)
            return QString();
        *binds << text;
        return QStringLiteral(" where cust_no not like ?");
    }
    return QString();
}

// There is a single sort key, so rows that share a name or group come in no promised order among
// themselves.
QString orderClause(const ListingParams &p) {
    const ListingColumns &c = columnsOf(p.kind);
    switch (p.order) {
    case ListingOrder::Name:
        return QStringLiteral(" order by %1").arg(latin(c.name));
    case ListingOrder::Code:
        return QStringLiteral(" order by %1").arg(latin(c.code));
    case ListingOrder::Group:
        return QStringLiteral(" order by %1").arg(latin(c.group));
    }
    return QString();
}

} // namespace

QString ListingTable(ListingKind kind) {
    switch (kind) {
    case ListingKind::Customers:
        return QStringLiteral("customer");
    case ListingKind::Suppliers:
        return QStringLiteral("supply");
    case ListingKind::Staff:
        return QStringLiteral("sale");
    }
    return QString();
}

QString ListingAddressLine(const QString &add1, const QString &add2, const QString &province, const QString &zip,
                           const QString &tel, const QString &fax) {
    QString line = add1;
    // An empty part adds no blank of its own: "12 Main Rd", an empty second line, "Trat" and
    // "23000" give "12 Main Rd Trat 23000".
    for (const QString *part : {&add2, &province, &zip}) {
        if (!part->isEmpty())
            line += QLatin1Char(' ') + *part;
    }
    if (!tel.isEmpty())
        line += QStringLiteral(" Tel. ") + tel;
    if (!fax.isEmpty())
        line += QStringLiteral(" Fax. ") + fax;
    return line;
}

bool ReadRegisterListing(const QSqlDatabase &db, const ListingParams &params, DataTable *out, QString *error) {
    QVariantList binds;
    const QString sql =
        QStringLiteral("select * from ") + ListingTable(params.kind) + condition(params, &binds) + orderClause(params);
    if (!ReadDataTable(db, sql, binds, out, error))
        return false;
    const ListingColumns &c = columnsOf(params.kind);
    const int add1 = out->column(latin(c.add1)), add2 = out->column(latin(c.add2)),
              province = out->column(latin(c.province)), zip = out->column(latin(c.zip)),
              tel = out->column(latin(c.tel)), fax = c.fax ? out->column(latin(c.fax)) : -1;
    // A negative position reads as an empty text, which the address line skips. Staff, whose fax
    // position is -1, get no fax part this way.
    auto at = [](const QVariantList &row, int column) {
        return column >= 0 ? row.value(column).toString() : QString();
    };
    // The field name and each row's new value both go last, which keeps values and fields at
    // matching positions.
    out->fields << QStringLiteral("m_sum_cust_add1");
    for (QVariantList &row : out->rows)
        row << ListingAddressLine(at(row, add1), at(row, add2), at(row, province), at(row, zip), at(row, tel),
                                  at(row, fax));
    return true;
}
