#include "backoffice/engine/documentsettings.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace backoffice {

QString DocumentSettings::prefix(int mode) const {
    return prefixes[std::size_t(qBound(1, mode, 8) - 1)];
}

std::optional<DocumentSettings> ReadDocumentSettings(const QSqlDatabase &db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select * from prismsys")) || !q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    auto text = [&r](const QString &name) {
        const QVariant v = r.value(name);
        return v.isNull() ? QString() : v.toString();
    };
    DocumentSettings s;
    for (int m = 1; m <= 8; ++m)
        s.prefixes[std::size_t(m - 1)] = text(QStringLiteral("prefix%1").arg(m == 6 ? 5 : m == 8 ? 7 : m));
    s.haveVat = text(QStringLiteral("have_vat"));
    s.typeVat = text(QStringLiteral("type_vat"));
    s.skinRent = text(QStringLiteral("skin_rent"));
    s.ofName = text(QStringLiteral("of_name"));
    s.ofAdd1 = text(QStringLiteral("of_add1"));
    s.ofAdd2 = text(QStringLiteral("of_add2"));
    s.ofAdd4 = text(QStringLiteral("of_add4"));
    s.ofZip = text(QStringLiteral("of_zip"));
    s.ofTel = text(QStringLiteral("of_tel"));
    s.ofTaxId = text(QStringLiteral("of_taxid"));
    s.view1 = text(QStringLiteral("view1"));
    s.line1 = text(QStringLiteral("line1"));
    s.hideDate = text(QStringLiteral("hide_date"));
    s.line4 = text(QStringLiteral("line4"));
    s.view2 = text(QStringLiteral("view2"));
    s.fgSn = text(QStringLiteral("fg_sn"));
    s.line2 = text(QStringLiteral("line2"));
    s.prnTop = r.value(QStringLiteral("prn_top")).toDouble();
    s.prnLeft = r.value(QStringLiteral("prn_left")).toDouble();
    return s;
}

} // namespace backoffice
