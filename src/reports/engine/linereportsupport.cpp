#include "reports/engine/linereportsupport.h"

QString DateKeyOf(const QDate &date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QVariant MoneyValue(Money value) {
    return value.isValid() ? QVariant(value.toDouble()) : QVariant();
}

LineVatSplit SplitLineVat(Money price, Money tax, const QString &haveVat, const QString &typeVat) {
    return SplitLineVat(price, tax, haveVat == QLatin1String("1"), typeVat == QLatin1String("1"));
}

LineVatSplit SplitLineVat(Money price, Money tax, bool vatShop, bool pricesHoldVat) {
    LineVatSplit s;
    if (!vatShop) {
        s.beforeVat = price;
        s.withVat = price;
        return s;
    }
    s.vat = tax.round2();
    if (pricesHoldVat) {
        s.beforeVat = price - s.vat;
        s.withVat = price;
    } else {
        s.beforeVat = price;
        s.withVat = price + s.vat;
    }
    return s;
}
