/*
 * Prints a plain A4 list of the sales-document lines under a header with the shop's and buyer's
 * lines. The constructor builds both bands and hooks the handlers, the report takes the "mobile"
 * snapshot when a print starts, and RLBand1BeforePrint fills and fits the header from cglobal. It
 * has no page footer and no totals.
 */
#include "print/cprnDO9.h"

#include "core/cglobal.h"
#include "print/formsupport.h"

using namespace printform;

TfprnDO9::TfprnDO9(QObject *parent) : QObject(parent), RLReport1(QStringLiteral("RLReport1")) {
    setObjectName(QStringLiteral("fprnDO9"));
    setPaper(RLReport1, QSizeF(210, 297), QStringLiteral("A4"), QMarginsF(10, 10, 10, 10));
    RLReport1.printDialog = true;
    // It lists the sales-document window's lines, whoever printed last.
    RLReport1.beforePrint = [](BandedReport &r) { r.data = PublishedPrintSnapshot(QStringLiteral("mobile")); };

    ReportBand &header = RLReport1.addBand(QStringLiteral("RLBand1"), BandKind::PageHeader, 150);
    useFont(header.addLabel(QStringLiteral("RLLabel1"), 0, 4, QStringLiteral("ใบส่งสินค้า9")).centredOn(250, 470),
            QStringLiteral("Arial"), 20, true);
    // Gives RLLabel2 to RLLabel5 at 36, 56, 76 and 96, left empty for RLBand1BeforePrint. The
    // column captions below go on from RLLabel6, so the names do not clash.
    for (int i = 0; i < 4; ++i)
        header.addLabel(QStringLiteral("RLLabel%1").arg(2 + i), 4, 36 + 20 * i, QString(), 700);
    const char *captions[] = {"รหัส", "รายการ", "จำนวน", "หน่วยนับ", "ราคาต่อหน่วย", "ลด %", "เป็นเงิน"};
    const double lefts[] = {4, 110, 380, 450, 520, 610, 650};
    for (int i = 0; i < 7; ++i)
        header.addLabel(QStringLiteral("RLLabel%1").arg(6 + i), lefts[i], 124, QString::fromUtf8(captions[i]));
    header.addLine(QStringLiteral("RLDraw1"), 2, 144, 710);
    header.beforePrint = [this](ReportBand &band, const BandContext &) { RLBand1BeforePrint(band); };
    // Comes after the last header element, so that reset has the whole designed band to return to.
    header_.remember(header);

    ReportBand &detail = RLReport1.addBand(QStringLiteral("RLBand2"), BandKind::Detail, 20);
    detail.addDataText(QStringLiteral("RLDBText1"), DataSourceKind::Line, QStringLiteral("PRO_NO"), 4, 2, 100);
    detail.addDataText(QStringLiteral("RLDBText2"), DataSourceKind::Line, QStringLiteral("PRO_NAME"), 110, 2, 260)
        .clip = true;
    const char *fields[] = {"PRO_QTY", "PRO_UNIT", "UNIT_PRICE", "DISCOUNT", "PRICE"};
    const double rights[] = {440, 510, 600, 640, 712};
    // The three arrays run in step: PRO_QTY becomes RLDBText3 with the box 374 to 440, clear of
    // the name's end at 370.
    for (int i = 0; i < 5; ++i)
        detail
            .addDataText(QStringLiteral("RLDBText%1").arg(3 + i), DataSourceKind::Line, QString::fromLatin1(fields[i]),
                         0, 2)
            .endingAt(rights[i], 66);
}

PrintOutcome TfprnDO9::PrintByView(const QString &view1) {
    return PrintReportByView(RLReport1, view1);
}

void TfprnDO9::RLBand1BeforePrint(ReportBand &band) {
    using namespace cglobal;
    const QString lines[] = {ShopHeadLine1, ShopHeadLine2, ShopHeadLine3, ShopHeadLine4};
    // The texts have to be in place before fit measures them.
    for (int i = 0; i < 4; ++i)
        band.element(QStringLiteral("RLLabel%1").arg(2 + i)).text = lines[i];
    // The shop's name and the shop's and the buyer's addresses print whole, in lines where they must.
    header_.reset();
    header_.fit({"RLLabel2", "RLLabel3", "RLLabel5"}, 13, 10);
}
