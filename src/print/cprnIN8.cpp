#include "print/cprnIN8.h"

#include "core/cglobal.h"
#include "print/formsupport.h"

#include <algorithm>
#include <cmath>

using namespace printform;

namespace {

const QString Amount = QStringLiteral("###,###,##0.00");

ReportElement &caption(ReportBand &band, const char *name, double right, double top, double width, const char *text) {
    return band.addLabel(QString::fromLatin1(name), 0, top, QString::fromUtf8(text)).endingAt(right, width);
}

ReportElement &value(ReportBand &band, const char *name, DataSourceKind source, const char *field, double right,
                     double top, double width, const QString &mask = QString()) {
    return band
        .addDataText(QString::fromLatin1(name), source, QString::fromLatin1(field), 0, top, 0, Qt::AlignLeft, mask)
        .endingAt(right, width);
}

ReportElement &footerValue(ReportBand &band, const char *name, const char *field, double top, const QString &mask) {
    ReportElement &e = value(band, name, DataSourceKind::Header, field, 753, top, 94, mask);
    e.shrinkTo = 9;
    return e;
}

} // namespace

TprnIN8::TprnIN8(QObject *parent) : QObject(parent), RLReport1(QStringLiteral("RLReport1")) {
    setObjectName(QStringLiteral("prnIN8"));
    // The inside bottom margin of 5 mm keeps the footer off the bottom margin of 2 mm.
    setPaper(RLReport1, QSizeF(210, 297), QStringLiteral("A4"), QMarginsF(0, 5, 3, 2 + 5));
    RLReport1.printDialog = true;
    // Every field comes from the goods receipt, also while a sales document is open.
    RLReport1.beforePrint = [](BandedReport &r) {
        r.data = PublishedPrintSnapshot(QStringLiteral("instock"));
        r.band(QStringLiteral("RLBand2")).element(QStringLiteral("RLDBText3")).mask = lineQuantityMask();
    };

    ReportBand &h = RLReport1.addBand(QStringLiteral("RLBand1"), BandKind::PageHeader, 287);
    useFont(h.addLabel(QStringLiteral("RLLabel1"), 0, 7, QStringLiteral("ใบส่งสินค้า")).centredOn(336, 442),
            QStringLiteral("Arial"), 24, true);
    h.addImage(QStringLiteral("RLImage1"), 8, 30, 46, 56, true);
    // The shop's name and the shop's and the supplier's address lines print whole, in lines where they must.
    h.addLabel(QStringLiteral("l_of_sum1"), 63, 46, QString(), 560);
    h.addLabel(QStringLiteral("l_of_sum2"), 62, 70, QString(), 700);
    caption(h, "l_of_sum3", 669, 12, 80, "ບຶລເລຊທີ່");
    h.addLabel(QStringLiteral("l_bill"), 677, 13);
    caption(h, "l_of_sum4", 669, 35, 60, "ວິນທີ່");
    h.addLabel(QStringLiteral("l_date"), 676, 35);
    caption(h, "l_of_sum5", 54, 144, 50, "ລຼກຕ້າ");
    h.addLabel(QStringLiteral("l_cust_sum1"), 63, 144, QString(), 700).clip = true;
    caption(h, "l_of_sum6", 54, 169, 50, "ທີ່ອຍຼ່");
    h.addLabel(QStringLiteral("l_cust_sum2"), 62, 169, QString(), 700);
    h.addLine(QStringLiteral("RLDraw5"), 2, 244, 779);
    h.addLabel(QStringLiteral("RLLabel5"), 7, 259, QStringLiteral("ຮຫິສ/ລຳດິບ"));
    h.addLabel(QStringLiteral("RLLabel6"), 163, 259, QStringLiteral("ຮາຍກາຮ"));
    caption(h, "RLLabel8", 403, 259, 60, "ຂຳນວນ");
    caption(h, "RLLabel9", 485, 259, 70, "ຫນ່ວຍນິບ");
    h.addLabel(QStringLiteral("RLLabel7"), 500, 259, QStringLiteral("ຮາຕາຈ່ອຫນ່ວຍ"));
    caption(h, "RLLabel11", 669, 259, 50, "ລດ %");
    caption(h, "RLLabel10", 753, 259, 80, "ເປ໊ນເງຶນ");
    h.addLine(QStringLiteral("RLDraw6"), 2, 276, 779);
    h.beforePrint = [this](ReportBand &band, const BandContext &) { RLBand1BeforePrint(band); };
    header_.remember(h);

    ReportBand &d = RLReport1.addBand(QStringLiteral("RLBand2"), BandKind::Detail, 21);
    // The line number shares the code's place; the code is what a goods receipt is checked by.
    d.addLabel(QStringLiteral("L_item"), 25, 2).visible = false;
    // The code, the quantity and the unit stand whole (a quantity may have thirteen digits): the name
    // gives way to them and is cut. The unit reaches back over the room the quantity leaves it, set
    // smaller where that is too narrow. The amount between the discount and the paper's edge is set
    // smaller where its design's box is narrower than its largest value.
    d.addDataText(QStringLiteral("RLDBText1"), DataSourceKind::Line, QStringLiteral("PRO_NO"), 7, 2, 110);
    ReportElement &name =
        d.addDataText(QStringLiteral("RLDBText2"), DataSourceKind::Line, QStringLiteral("PRO_NAME"), 120, 2, 220);
    name.clip = name.givesWay = true;
    value(d, "RLDBText3", DataSourceKind::Line, "PRO_QTY", 403, 2, 130);
    ReportElement &unit = value(d, "RLDBText4", DataSourceKind::Line, "PRO_UNIT", 485, 2, 140);
    unit.clip = unit.givesWay = true;
    unit.shrinkTo = 8;
    value(d, "RLDBText6", DataSourceKind::Line, "UNIT_PRICE", 592, 2, 100, Amount);
    value(d, "RLDBText7", DataSourceKind::Line, "DISCOUNT", 669, 2, 60).shrinkTo = 9;
    value(d, "RLDBText5", DataSourceKind::Line, "PRICE", 753, 2, 80, Amount).shrinkTo = 9;
    d.addDataText(QStringLiteral("RLDBText8"), DataSourceKind::Line, QStringLiteral("ATTRIB2"), 81, 22, 600).clip =
        true;
    // The second text sits under the row: a line that has one gets the room for it.
    d.beforePrint = [](ReportBand &band, const BandContext &ctx) {
        const bool second = ctx.line && !ctx.line->value(QStringLiteral("ATTRIB2")).toString().isEmpty();
        band.element(QStringLiteral("RLDBText8")).visible = second;
        band.height = second ? 42 : 21;
    };

    ReportBand &f = RLReport1.addBand(QStringLiteral("RLBand3"), BandKind::PageFooter, 250);
    f.addLine(QStringLiteral("RLDraw9"), 2, 6, 779);
    // The totals hold 999,999,999.99 with room before their captions; every one with the form's mask.
    caption(f, "RLLabel12", 656, 17, 150, "ຮວມເງຶນ");
    footerValue(f, "RLDBText9", "TOTAL", 18, Amount);
    caption(f, "RLLabel13", 636, 45, 130, "ສ່ວນລດ");
    caption(f, "RLLabel14", 656, 45, 18, "%");
    footerValue(f, "RLDBText10", "DISCOUNT", 46, Amount);
    caption(f, "RLLabel17", 656, 69, 150, "ຮາຕາຫລິງສ່ວນລດ");
    footerValue(f, "RLDBText11", "AFTER_DISCOUNT", 72, Amount);
    caption(f, "RLLabel15", 636, 95, 130, "ຖາ!ີ");
    caption(f, "RLLabel16", 656, 95, 18, "%");
    footerValue(f, "RLDBText12", "TAX", 96, QStringLiteral("#,##0.00"));
    f.addLine(QStringLiteral("RLDraw7"), 2, 113, 779);
    f.addLabel(QStringLiteral("L_say"), 32, 122, QString(), 540).wordWrap = true;
    caption(f, "RLLabel18", 656, 122, 140, "ຮວມທິ້ງສຶ້ນ");
    footerValue(f, "RLDBText13", "SUM_TOTAL", 123, Amount);
    f.addLine(QStringLiteral("RLDraw8"), 2, 142, 779);
    f.addLabel(QStringLiteral("RLLabel2"), 84, 158, QStringLiteral("ຜຼ້ຮິບຊອງ"), 150);
    f.addLabel(QStringLiteral("RLLabel3"), 263, 158, QStringLiteral("ຜຼ້ສ່ງຊອງ"), 150);
    f.addLabel(QStringLiteral("RLLabel4"), 649, 158, QStringLiteral("ຜຼ້ຂິດກາຮ"), 130);
    const double signatureLeft[] = {34, 224, 423, 606};
    for (int i = 0; i < 4; ++i)
        f.addLine(QStringLiteral("RLDraw%1").arg(i + 1), signatureLeft[i], 225, 138, 2);
    f.beforePrint = [this](ReportBand &band, const BandContext &) { RLBand3BeforePrint(band); };
}

PrintOutcome TprnIN8::PrintByView(const QString &view1) {
    return PrintReportByView(RLReport1, view1);
}

// The receipt's own number, date and supplier; the shop's name and telephone of the start-up.
void TprnIN8::RLBand1BeforePrint(ReportBand &band) {
    using namespace cglobal;
    const SnapshotRecord &header = RLReport1.data.header;
    pick(BillLanguage, QStringLiteral("ใบรับสินค้า"), QStringLiteral("Goods Receipt"), QStringLiteral("ໃບຮັບສິນຄ້າ"),
         &band.element(QStringLiteral("RLLabel1")).text);
    band.element(QStringLiteral("l_bill")).text = header.value(QStringLiteral("INV_NO")).toString();
    band.element(QStringLiteral("l_date")).text = header.value(QStringLiteral("INV_DATE")).toString();
    band.element(QStringLiteral("l_of_sum1")).text = ShopName;
    band.element(QStringLiteral("l_of_sum2")).text = ShopTel.isEmpty() ? QString() : QStringLiteral("Tel. ") + ShopTel;
    const QString supplierNo = header.value(QStringLiteral("CUST_NO")).toString();
    const QString supplierName = header.value(QStringLiteral("CUST_NAME")).toString();
    band.element(QStringLiteral("l_cust_sum1")).text =
        supplierNo.isEmpty() ? supplierName : supplierNo + QStringLiteral("  ") + supplierName;
    ReportElement &logo = band.element(QStringLiteral("RLImage1"));
    loadLogo(logo);
    logo.visible = !logo.image.isNull();
    header_.reset();
    header_.fit({"l_of_sum1", "l_of_sum2", "l_cust_sum2"}, 13, 10);
}

void TprnIN8::RLBand3BeforePrint(ReportBand &band) {
    ReportElement &words = band.element(QStringLiteral("L_say"));
    setAmountInWords(words, RLReport1.data.header, QStringLiteral("SUM_TOTAL"), cglobal::BillLanguage);
    // Long words take a second line, in a smaller size where they must, and the rule under them moves
    // down, clear of the signature captions.
    const double wordsEnd = fitWords(words, 13, 34);
    band.element(QStringLiteral("RLDraw8")).top = std::max(142.0, std::ceil(wordsEnd) + 1);
}
