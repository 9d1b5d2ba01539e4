#include "print/cprnIN8.h"

#include "core/cglobal.h"
#include "print/formsupport.h"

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

} // namespace

TprnIN8::TprnIN8(QObject *parent) : QObject(parent), RLReport1(QStringLiteral("RLReport1")) {
    setObjectName(QStringLiteral("prnIN8"));
    // The inside bottom margin of 5 mm keeps the footer off the bottom margin of 2 mm.
    setPaper(RLReport1, QSizeF(210, 297), QStringLiteral("A4"), QMarginsF(0, 5, 3, 2 + 5));
    RLReport1.printDialog = true;
    // Every field comes from the goods receipt, also while a sales document is open.
    RLReport1.beforePrint = [](BandedReport &r) { r.data = PublishedPrintSnapshot(QStringLiteral("instock")); };

    ReportBand &h = RLReport1.addBand(QStringLiteral("RLBand1"), BandKind::PageHeader, 287);
    useFont(h.addLabel(QStringLiteral("RLLabel1"), 0, 7, QStringLiteral("ใบส่งสินค้า")).centredOn(336, 442),
            QStringLiteral("Arial"), 24, true);
    h.addImage(QStringLiteral("RLImage1"), 8, 30, 46, 56, true);
    h.addLabel(QStringLiteral("l_of_sum1"), 63, 46, QString(), 560);
    h.addLabel(QStringLiteral("l_of_sum2"), 62, 70, QString(), 700);
    caption(h, "l_of_sum3", 669, 12, 80, "ບຶລເລຊທີ່");
    h.addLabel(QStringLiteral("l_bill"), 677, 13);
    caption(h, "l_of_sum4", 669, 35, 60, "ວິນທີ່");
    h.addLabel(QStringLiteral("l_date"), 676, 35);
    caption(h, "l_of_sum5", 54, 144, 50, "ລຼກຕ້າ");
    h.addLabel(QStringLiteral("l_cust_sum1"), 63, 144, QString(), 700);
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

    ReportBand &d = RLReport1.addBand(QStringLiteral("RLBand2"), BandKind::Detail, 21);
    // The line number shares the code's place; the code is what a goods receipt is checked by.
    d.addLabel(QStringLiteral("L_item"), 25, 2).visible = false;
    d.addDataText(QStringLiteral("RLDBText1"), DataSourceKind::Line, QStringLiteral("PRO_NO"), 7, 2, 110);
    d.addDataText(QStringLiteral("RLDBText2"), DataSourceKind::Line, QStringLiteral("PRO_NAME"), 120, 2, 220).clip =
        true;
    value(d, "RLDBText3", DataSourceKind::Line, "PRO_QTY", 403, 2, 55);
    value(d, "RLDBText4", DataSourceKind::Line, "PRO_UNIT", 485, 2, 75);
    value(d, "RLDBText6", DataSourceKind::Line, "UNIT_PRICE", 592, 2, 100, Amount);
    value(d, "RLDBText7", DataSourceKind::Line, "DISCOUNT", 669, 2, 60);
    value(d, "RLDBText5", DataSourceKind::Line, "PRICE", 753, 2, 80, Amount);
    d.addDataText(QStringLiteral("RLDBText8"), DataSourceKind::Line, QStringLiteral("ATTRIB2"), 81, 22, 600);
    // The second text sits under the row: a line that has one gets the room for it.
    d.beforePrint = [](ReportBand &band, const BandContext &ctx) {
        const bool second = ctx.line && !ctx.line->value(QStringLiteral("ATTRIB2")).toString().isEmpty();
        band.element(QStringLiteral("RLDBText8")).visible = second;
        band.height = second ? 42 : 21;
    };

    ReportBand &f = RLReport1.addBand(QStringLiteral("RLBand3"), BandKind::PageFooter, 250);
    f.addLine(QStringLiteral("RLDraw9"), 2, 6, 779);
    caption(f, "RLLabel12", 660, 17, 150, "ຮວມເງຶນ");
    value(f, "RLDBText9", DataSourceKind::Header, "TOTAL", 753, 18, 90, Amount);
    caption(f, "RLLabel13", 640, 45, 130, "ສ່ວນລດ");
    caption(f, "RLLabel14", 660, 45, 18, "%");
    value(f, "RLDBText10", DataSourceKind::Header, "DISCOUNT", 753, 46, 90);
    caption(f, "RLLabel17", 660, 69, 150, "ຮາຕາຫລິງສ່ວນລດ");
    value(f, "RLDBText11", DataSourceKind::Header, "AFTER_DISCOUNT", 753, 72, 90);
    caption(f, "RLLabel15", 640, 95, 130, "ຖາ!ີ");
    caption(f, "RLLabel16", 660, 95, 18, "%");
    value(f, "RLDBText12", DataSourceKind::Header, "TAX", 753, 96, 90, QStringLiteral("#,##0.00"));
    f.addLine(QStringLiteral("RLDraw7"), 2, 113, 779);
    f.addLabel(QStringLiteral("L_say"), 32, 122, QString(), 480).wordWrap = true;
    caption(f, "RLLabel18", 660, 122, 140, "ຮວມທິ້ງສຶ້ນ");
    value(f, "RLDBText13", DataSourceKind::Header, "SUM_TOTAL", 753, 123, 90, Amount);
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
}

void TprnIN8::RLBand3BeforePrint(ReportBand &band) {
    band.element(QStringLiteral("L_say")).text =
        amountInWords(RLReport1.data.header, QStringLiteral("SUM_TOTAL"), cglobal::BillLanguage);
}
