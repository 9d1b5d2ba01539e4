#include "print/cprncard.h"

#include "core/cglobal.h"
#include "core/database.h"
#include "print/formsupport.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace printform;

namespace {

// Positions of the design are page pixels; the band starts inside the 38-pixel margins.
constexpr double Margin = 38;
// Room a caption leaves before the value on its right.
constexpr double CaptionGap = 4;
const QString SansSerif = QStringLiteral("Microsoft Sans Serif");

ReportElement &label(ReportBand &band, const char *name, double x, double y, const QString &text = QString(),
                     double width = 0) {
    return band.addLabel(QString::fromLatin1(name), x - Margin, y - Margin, text, width);
}

ReportElement &field(ReportBand &band, const char *name, const char *column, double x, double y, double width) {
    ReportElement &e = band.addDataText(QString::fromLatin1(name), DataSourceKind::Header, QString::fromLatin1(column),
                                        x - Margin, y - Margin, width);
    e.clip = true;
    return e;
}

bool readRow(QSqlQuery &q, SnapshotRecord *row, QString *error) {
    if (q.lastError().isValid()) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return false;
    }
    *row = q.next() ? SnapshotRecord(q.record()) : SnapshotRecord();
    return true;
}

} // namespace

TMemberCard::TMemberCard() : RLReport1(QStringLiteral("RLReport1")) {
    setPaper(RLReport1, QSizeF(210, 297), QStringLiteral("A4"), evenMargins(Margin));
    RLReport1.beforePrint = [this](BandedReport &r) { RLReport1BeforePrint(r); };

    ReportBand &card = RLReport1.addBand(QStringLiteral("RLBand1"), BandKind::PageHeader, 207);
    card.addLine(QStringLiteral("RLDraw1"), 50 - Margin, 0, 667);
    card.addLine(QStringLiteral("RLDraw5"), 50 - Margin, 236 - Margin, 668);
    card.addLine(QStringLiteral("RLDraw2"), 379 - Margin, 0, 1).height = 198;
    useFont(label(card, "RLLabel1", 40, 49, QString(), 334), SansSerif, 15, true);
    card.element(QStringLiteral("RLLabel1")).alignment = Qt::AlignHCenter;
    useFont(label(card, "RLLabel14", 56, 94, QStringLiteral("รหัสลูกค้า"), 112 - 56 - CaptionGap), SansSerif, 13);
    useFont(field(card, "RLDBText1", "CUST_NO", 112, 97, 128), SansSerif, 13);
    useFont(label(card, "RLLabel9", 57, 119, QStringLiteral("ชื่อลูกค้า"), 119 - 57 - CaptionGap), SansSerif, 13);
    useFont(field(card, "RLDBText2", "CUST_NAME", 119, 122, 150), SansSerif, 13);
    useFont(label(card, "RLLabel13", 56, 141, QStringLiteral("เลขประจำตัวประชาชน"), 168 - 56 - CaptionGap), SansSerif,
            12);
    useFont(field(card, "RLDBText3", "CUST_CARD", 168, 145, 105), SansSerif, 12);
    useFont(label(card, "RLLabel15", 56, 184, QStringLiteral("วันออกบัตร")), SansSerif, 12);
    useFont(field(card, "RLDBText4", "START", 59, 205, 94), SansSerif, 12);
    useFont(label(card, "RLLabel16", 164, 184, QStringLiteral("บัตรหมดอายุ")), SansSerif, 12);
    useFont(field(card, "RLDBText6", "EXPIRE", 167, 205, 94), SansSerif, 12);
    card.addImage(QStringLiteral("RLImage1"), 274 - Margin, 83 - Margin, 86, 136, true);
    useFont(label(card, "RLLabel2", 387, 48, QString(), 324), SansSerif, 15, true);
    card.element(QStringLiteral("RLLabel2")).alignment = Qt::AlignHCenter;
    ReportElement &bars =
        card.addBarcode(QStringLiteral("RLDBBarcode1"), BarcodeKind::Code93, 454 - Margin, 75 - Margin, 186, 43);
    bars.field = QStringLiteral("CUST_NO");
    // The code under the bars prints in the design's size, whatever the box's proportions.
    useFont(bars, SansSerif, 12);
    card.addLine(QStringLiteral("RLDraw3"), 422 - Margin, 159 - Margin, 111);
    label(card, "RLLabel11", 434, 169, QStringLiteral("ผู้อนุมัติ"), 90).alignment = Qt::AlignHCenter;
    card.addLine(QStringLiteral("RLDraw4"), 577 - Margin, 160 - Margin, 111);
    label(card, "RLLabel12", 592, 169, QStringLiteral("เจ้าของบัตร"), 84).alignment = Qt::AlignHCenter;
    label(card, "RLLabel10", 455, 202, QStringLiteral("โปรดนำบัตรนี้มาแสดงทุกครั้งที่ใช้งาน"), 206).alignment = Qt::AlignHCenter;
    for (ReportElement *e : {&card.element(QStringLiteral("RLLabel11")), &card.element(QStringLiteral("RLLabel12")),
                             &card.element(QStringLiteral("RLLabel10"))})
        e->font.pixelSize = 17;

    RLReport1.addBand(QStringLiteral("RLBand5"), BandKind::Detail, 22);
    RLReport1.addBand(QStringLiteral("RLBand3"), BandKind::PageFooter, 56);
    card_.remember(card);
}

void TMemberCard::SetCustomer(const SnapshotRecord &customer) {
    RLReport1.data = DocumentSnapshot();
    RLReport1.data.header = customer;
    // The empty detail band runs once per customer row: one card, one page.
    if (!customer.isEmpty())
        RLReport1.data.lines.append(customer);
}

void TMemberCard::RLReport1BeforePrint(BandedReport &report) {
    ReportBand &card = report.band(QStringLiteral("RLBand1"));
    // The shop's name stands whole on each half of the card: a long one is set smaller, then in lines,
    // what stands under it moving down and the divider reaching the card's foot.
    card_.reset();
    for (const char *name : {"RLLabel2", "RLLabel1"}) {
        ReportElement &shop = card.element(QString::fromLatin1(name));
        shop.text = cglobal::ShopName;
        card_.fit(shop, 15, 9);
    }
    ReportElement &divider = card.element(QStringLiteral("RLDraw2"));
    divider.height = card.element(QStringLiteral("RLDraw5")).top - divider.top;
    // The captions before the code, name and identity number stand whole before their values.
    fitToBox(card, {"RLLabel14", "RLLabel9"}, 13);
    fitToBox(card, {"RLLabel13"}, 12);
    // A missing photo leaves the box empty; the card prints all the same.
    QImage photo;
    const QString code = report.data.header.value(QStringLiteral("CUST_NO")).toString();
    if (!photo.load(QStringLiteral("pict_member/") + code + QStringLiteral(".jpg")))
        photo.load(QStringLiteral("pict_member/temp.jpg"));
    card.element(QStringLiteral("RLImage1")).image = photo;
}

bool LoadCustomerRow(const QSqlDatabase &db, const QString &custNo, SnapshotRecord *row, QString *error) {
    QSqlQuery q(db);
    Exec(q, QStringLiteral("Select * from Customer where Cust_No = ?"), {custNo});
    return readRow(q, row, error);
}
