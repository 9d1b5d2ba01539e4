#include "print/cprnenvelope.h"

#include "print/formsupport.h"

using namespace printform;

namespace {

constexpr double Margin = 38;

QString text(const SnapshotRecord &row, const char *field) {
    return row.value(QString::fromLatin1(field)).toString();
}

} // namespace

TEnvelope::TEnvelope() : RLReport2(QStringLiteral("RLReport2")) {
    setPaper(RLReport2, QSizeF(297, 210), QStringLiteral("A4 landscape"), evenMargins(Margin));

    ReportBand &b = RLReport2.addBand(QStringLiteral("RLBand2"), BandKind::PageHeader, 428);
    const struct {
        const char *name;
        double x, y;
        int size;
        const char *text;
    } labels[] = {{"RLLabel6", 71, 220, 19, ""},         {"RLLabel19", 70, 246, 16, ""}, {"RLLabel20", 72, 269, 16, ""},
                  {"RLLabel18", 107, 311, 19, "กรุณาส่ง"}, {"RLLabel7", 220, 347, 16, ""}, {"RLLabel8", 221, 379, 16, ""},
                  {"RLLabel3", 223, 408, 16, ""},        {"RLLabel17", 220, 436, 16, ""}};
    // A name longer than the envelope is wide is set smaller, then cut at the margin rather than run off
    // the paper; an address line (two address columns of 80 letters) prints whole, in lines where it must.
    for (const auto &l : labels) {
        ReportElement &e = b.addLabel(QString::fromLatin1(l.name), l.x - Margin, l.y - Margin,
                                      QString::fromUtf8(l.text), RLReport2.bandWidth() - (l.x - Margin));
        useFont(e, QStringLiteral("CordiaUPC"), cordiaPixels(l.size), true);
        e.shrinkTo = cordiaPixels(l.size) - 3;
        e.clip = true;
    }
    RLReport2.addBand(QStringLiteral("RLBand4"), BandKind::Detail, 80);
    RLReport2.addBand(QStringLiteral("RLBand6"), BandKind::PageFooter, 104);
    band_.remember(b);
}

void TEnvelope::Fill(const ShopSettings &shop, const SnapshotRecord &customer) {
    ReportBand &b = RLReport2.band(QStringLiteral("RLBand2"));
    b.element(QStringLiteral("RLLabel6")).text = shop.ofName;
    b.element(QStringLiteral("RLLabel19")).text = shop.ofAdd1 + QStringLiteral("  ") + shop.ofAdd2;
    QString province = shop.ofAdd4;
    if (!shop.ofZip.isEmpty())
        province += QStringLiteral("  ") + shop.ofZip;
    if (!shop.ofTel.isEmpty())
        province += QStringLiteral(" โทร.") + shop.ofTel;
    b.element(QStringLiteral("RLLabel20")).text = province;

    b.element(QStringLiteral("RLLabel7")).text = text(customer, "CUST_NAME");
    b.element(QStringLiteral("RLLabel8")).text =
        text(customer, "CUST_ADD1") + QLatin1Char(' ') + text(customer, "CUST_ADD2");
    QString area;
    if (!text(customer, "CUST_ADD4").isEmpty())
        area = text(customer, "CUST_ADD4");
    if (!text(customer, "CUST_ZIP").isEmpty())
        area += QLatin1Char(' ') + text(customer, "CUST_ZIP");
    b.element(QStringLiteral("RLLabel3")).text = area;
    // A telephone or fax of one blank is how an empty one was kept: it prints nothing.
    QString phones;
    if (text(customer, "CUST_TEL") != QLatin1String(" "))
        phones = QStringLiteral("โทร. ") + text(customer, "CUST_TEL");
    if (text(customer, "CUST_FAX") != QLatin1String(" "))
        phones += QStringLiteral("  ") + text(customer, "CUST_FAX");
    b.element(QStringLiteral("RLLabel17")).text = phones;

    band_.reset();
    band_.fit({"RLLabel6"}, cordiaPixels(19), cordiaPixels(19) - 3);
    const int size = cordiaPixels(16);
    band_.fit({"RLLabel19", "RLLabel20", "RLLabel8", "RLLabel3", "RLLabel17"}, size, size - 3);

    // One page: the empty detail band runs once for the one customer.
    RLReport2.data = DocumentSnapshot();
    RLReport2.data.header = customer;
    RLReport2.data.lines.append(customer);
}
