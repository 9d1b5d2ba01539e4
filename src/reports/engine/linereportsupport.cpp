#include "reports/engine/linereportsupport.h"

QVariant ReportRows::value(int row, const QString &field) const {
    const int c = column(field);
    if (row < 0 || row >= count() || c < 0 || c >= rows.at(row).size())
        return QVariant();
    return rows.at(row).at(c);
}

QString DateKeyOfText(const QString &date) {
    return date.mid(6, 4) + date.mid(3, 2) + date.mid(0, 2);
}

QString DateKeyOf(const QDate &date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString DateKeySql(const QString &column) {
    return QStringLiteral("(substr(%1,7,4)||substr(%1,4,2)||substr(%1,1,2))").arg(column);
}

QVariant MoneyValue(Money value) {
    return value.isValid() ? QVariant(value.toDouble()) : QVariant();
}

LineVatSplit SplitLineVat(Money price, Money tax, const QString &haveVat, const QString &typeVat) {
    LineVatSplit s;
    if (haveVat != QLatin1String("1")) {
        s.beforeVat = price;
        s.withVat = price;
        return s;
    }
    s.vat = tax.round2();
    if (typeVat == QLatin1String("1")) {
        s.beforeVat = price - s.vat;
        s.withVat = price;
    } else {
        s.beforeVat = price;
        s.withVat = price + s.vat;
    }
    return s;
}
