/*
 * Lays out the printed product list and fills its data. One table of columns drives both halves:
 * SetUpProductListReport places captions and data texts from it, and ProductListSnapshot stores
 * the row values under the same field names, which the detail band's texts are bound to. The two
 * must keep using that one table, or a printed column loses its values.
 */
#include "registers/productlistreport.h"

#include "core/cglobal.h"
#include "core/datatable.h"
#include "core/lang.h"
#include "print/formsupport.h"

namespace {

struct Column {
    const char *caption; // design name of the caption in the page header
    const char *text;    // design name of the data text in the detail band
    // The key shared by the source list, the snapshot record and the data text of the detail band.
    const char *field;
    // left and width serve the caption and the data text alike, which keeps them lined up; the
    // last column ends at 643 + 75 = 718, the full band.
    double left;
    double width;
    Qt::Alignment alignment;
    const char *thai;
    const char *lao;
};

// Positions in design pixels across the 718 of the band.
const Column columns[] = {
    {"RLLabel2", "RLDBText1", "PRO_NO", 0, 96, Qt::AlignLeft, "รหัสสินค้า", "ລະຫັດສຶນຄ້າ"},
    {"RLLabel3", "RLDBText2", "PRO_NAME", 98, 171, Qt::AlignLeft, "ชื่อสินค้า", "ຊື່ສິນຄ້າ"},
    {"RLLabel4", "RLDBText3", "PRO_BRAND", 271, 104, Qt::AlignLeft, "ยี่ห้อ", "ຍີ່ຫ້ອ"},
    {"RLLabel5", "RLDBText4", "PRO_GROUP", 377, 45, Qt::AlignHCenter, "กลุ่ม", "ກຸ່ມ"},
    {"RLLabel6", "RLDBText5", "PRO_UNIT", 424, 88, Qt::AlignLeft, "หน่วยนับ", "ຫົວຫນ່ວຍ"},
    {"RLLabel7", "RLDBText6", "PRO_RORDER", 514, 110, Qt::AlignRight, "จำนวนต่ำสุด", "ຈຳນວນຕ່ຳສຸດ"},
    {"RLLabel8", "RLDBText7", "m_pro_total", 643, 75, Qt::AlignRight, "จำนวนที่มี", "ຈຳນວນທີ່ມີ"},
};

} // namespace

void SetUpProductListReport(BandedReport &RLReport1) {
    RLReport1.pageSizeMm = QSizeF(210, 297);
    RLReport1.marginsMm = QMarginsF(10, 10, 10, 10);
    RLReport1.printDialog = true;

    ReportBand &header = RLReport1.addBand(QStringLiteral("RLBand1"), BandKind::PageHeader, 72);
    // The title has no text yet; beforePrint below sets it, since the screen language may change
    // between set-up and printing.
    ReportElement &title = header.addLabel(QStringLiteral("RLLabel1"), 0, 4, QString(), 718, Qt::AlignHCenter);
    title.font.pixelSize = 20;
    title.font.bold = true;
    for (const Column &c : columns) {
        ReportElement &e = header.addLabel(QString::fromLatin1(c.caption), c.left, 44, QString::fromUtf8(c.thai),
                                           c.width, c.alignment);
        e.clip = true;
    }
    header.addLine(QStringLiteral("RLDraw1"), 0, 68, 718);

    ReportBand &detail = RLReport1.addBand(QStringLiteral("RLBand2"), BandKind::Detail, 22);
    for (const Column &c : columns) {
        ReportElement &e = detail.addDataText(QString::fromLatin1(c.text), DataSourceKind::Line,
                                              QString::fromLatin1(c.field), c.left, 3, c.width, c.alignment);
        e.clip = true;
    }

    // The register takes codes, names and brands longer than their columns: they print whole.
    printform::printRowWhole(detail, {"RLDBText1", "RLDBText2", "RLDBText3", "RLDBText4", "RLDBText5"}, 10);

    ReportBand &footer = RLReport1.addBand(QStringLiteral("RLBand3"), BandKind::PageFooter, 12);
    footer.addLine(QStringLiteral("RLDraw2"), 0, 3, 718);
    footer.addLine(QStringLiteral("RLDraw3"), 0, 6, 718);

    // Finds the band and its elements by the design names given above, so a name changed there
    // must change here too. The captions are set anew on each run, in both directions, so a Lao
    // run leaves nothing behind for a Thai one.
    RLReport1.beforePrint = [](BandedReport &r) {
        ReportBand &h = r.band(QStringLiteral("RLBand1"));
        h.element(QStringLiteral("RLLabel1")).text = tri(
            QStringLiteral("รายงานทะเบียนสินค้า"), QStringLiteral("Report Product"), QStringLiteral("ຮາຍງານທະເບີຍນສຶນຄ້າ"));
        // The English screen keeps the Thai captions.
        const bool lao = cglobal::Language == ScreenLanguage::Lao;
        for (const Column &c : columns)
            h.element(QString::fromLatin1(c.caption)).text = QString::fromUtf8(lao ? c.lao : c.thai);
    };
}

DocumentSnapshot ProductListSnapshot(const DataTable &list) {
    DocumentSnapshot data;
    // Position in the list of each entry of columns, in the same order, looked up once instead of
    // for every row.
    QList<int> at;
    for (const Column &c : columns)
        at << list.column(QString::fromLatin1(c.field));
    data.lines.reserve(list.rowCount());
    for (const QVariantList &row : list.rows) {
        SnapshotRecord r;
        // A field the list lacks has a negative position: its key is still set, with an invalid
        // QVariant as the value.
        for (int i = 0; i < at.size(); ++i)
            r.setValue(QString::fromLatin1(columns[i].field), at[i] >= 0 ? row.value(at[i]) : QVariant());
        data.lines << r;
    }
    return data;
}
