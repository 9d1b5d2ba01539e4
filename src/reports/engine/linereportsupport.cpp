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

LineVatSplit SplitLineVat(Money stored, Money tax, bool vatShop, bool pricesHoldVat) {
    // A line stored by an earlier build may hold its net to four decimals: its amount is what its bill counted.
    const Money price = stored.round2();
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
