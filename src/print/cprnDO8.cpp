/*
 * Lays out and fills the letter-size sales document in three bands: RLBand1 is the page header,
 * RLBand2 one row and RLBand3 the page footer. The constructor builds the bands once, and the
 * BeforePrint methods then adjust those same elements from the cglobal settings and the report's
 * data. Elements keep their state between prints, so a setting with an unexpected value mostly
 * leaves what the print before it set. The header's handler also sets the footer's captions and
 * visibility, so it has to run before the page footer prints.
 */
#include "print/cprnDO8.h"

#include "core/cglobal.h"
#include "print/formsupport.h"

#include <algorithm>
#include <cmath>

using namespace printform;

namespace {

const QString Arial = QStringLiteral("Arial");
// The lower rule of the column captions lies at 347, which leaves 13 units between it and the
// first row as long as no long address makes the band grow.
constexpr double HeaderHeight = 360;

// The left of 0 is only a start: endingAt places the box by its right edge, so texts of different
// length in the three languages end at the same point. Callers pass an empty text where a caption
// table fills it later; only the "%" of the footer is given here for good.
ReportElement &caption(ReportBand &band, const char *name, double right, double top, double width, const QString &text,
                       bool bold = false) {
    ReportElement &e = band.addLabel(QString::fromLatin1(name), 0, top, text).endingAt(right, width);
    e.font.bold = bold;
    return e;
}

// The captions of the customer rows end where their values begin, their room reaching back to the
// band's edge.
ReportElement &rowCaption(ReportBand &band, const char *name, double top, double right) {
    return caption(band, name, right, top, right, QString());
}

ReportElement &headerField(ReportBand &band, const char *name, const char *field, double left, double top,
                           double width = 0) {
    return band.addDataText(QString::fromLatin1(name), DataSourceKind::Header, QString::fromLatin1(field), left, top,
                            width);
}

// The right edges given here (477, 549, 632, 753) are those of the column captions in
// buildPageHeader. Move a column in both places, or the values no longer stand under their
// caption.
ReportElement &lineField(ReportBand &band, const char *name, const char *field, double right, double top, double width,
                         const QString &mask = QString()) {
    return band
        .addDataText(QString::fromLatin1(name), DataSourceKind::Line, QString::fromLatin1(field), 0, top, 0,
                     Qt::AlignLeft, mask)
        .endingAt(right, width);
}

// The totals of the header, each with its two decimals whatever the caller's field shows.
ReportElement &footerValue(ReportBand &band, const char *name, const char *field, double top) {
    // The box spans 658 to 753, so it starts where the footer captions end (657 or 658) and ends
    // on the right edge of the PRICE column. shrinkTo lets a large total be set smaller rather
    // than run into its caption.
    ReportElement &e = band.addDataText(QString::fromLatin1(name), DataSourceKind::Header, QString::fromLatin1(field),
                                        0, top, 0, Qt::AlignLeft, QStringLiteral("#,##0.00"))
                           .endingAt(753, 95);
    e.shrinkTo = 9;
    return e;
}

// One element name with its text for language index 0, 1 and 2, in that order. A name must belong
// to an element of the band the table is applied to. RLLabel5 is in neither table, because its
// text also depends on PrintView2 and is chosen in setCaptions.
struct Caption {
    const char *name;
    const char *th, *en, *lo;
};

// Captions of the bill language; the Thai ones are the design's own.
const Caption kCaptions[] = {
    {"l_cust_sum5", "เลขที่", "Bill No.", "ເລກບຶນ"},
    {"l_cust_sum6", "วันที่", "Date", "ວັນທີ່"},
    {"l_cust_sum8", "รหัสลูกค้า", "รหัสลูกค้า", "ລະຫັດ"},
    {"l_cust_sum10", "เลขประจำตัวผู้เสียภาษี", "เลขประจำตัวผู้เสียภาษี", "ເລກເສັຍອາກອນ"},
    {"l_cust_sum7", "ชื่อลูกค้า", "Cust.", "ຊື່ລູກຄ້າ"},
    {"l_cust_sum12", "ที่อยู่", "Addr.", "ທີ່ຍູ່"},
    {"l_cust_sum13", "อ้างถึง", "Ref.", "Ref."},
    {"l_cust_sum14", "พนง.", "Staff", "ພນງ."},
    {"l_cust_sum9", "กำหนดชำระ", "Credit", "ກຳຫນົດຂາຍ"},
    {"l_cust_sum11", "วันครบกำหนด", "Due Date", "ວັນທີ່ກຳຫນົດ"},
    {"RLLabel6", "รายการ", "Descript", "ຮາຍການ"},
    {"RLLabel8", "จำนวน", "QTY", "QTY"},
    {"RLLabel9", "หน่วยนับ", "Unit", "ຫົວຫນ່ວຍ"},
    {"RLLabel7", "ราคาต่อหน่วย", "Unit Price", "ຮາຄາ/ຫນ່ວຍ"},
    {"RLLabel11", "ลด %", "Disc %", "ຫລຸດ%"},
    {"RLLabel10", "เป็นเงิน", "Price", "ລວມ"},
};
// RLLabel16 and RLLabel22 are left out: the percent sign and the page count read the same in each
// bill language.
const Caption kFooterCaptions[] = {
    {"RLLabel12", "รวมเงิน", "Total", "ລວມ"},
    {"RLLabel13", "ส่วนลดรวม(บาท)", "Discount", "ຫລຸດລວມ(ກີບ)"},
    {"RLLabel17", "ราคาหลังส่วนลด", "After Discount", "ຫລັງຫລຸດລວມ"},
    {"RLLabel15", "ภาษี", "Tax", "ພາສີ"},
    {"RLLabel18", "รวมทั้งสิ้น", "Grand Total", "ລວມສຸດທິ"},
    {"RLLabel2", "ผู้รับของ", "Reciever", "ຜູ້ຮັບສິນຄ້າ"},
    {"RLLabel3", "ผู้ส่งของ", "Sender", "ຜູ້ສົ່ງສິນຄ້າ"},
    {"RLLabel4", "ผู้จัดการ", "Manager", "ຜູ້ຈັດການ"},
};

void applyCaptions(ReportBand &band, const Caption *begin, const Caption *end, int language) {
    for (const Caption *c = begin; c != end; ++c) {
        // An index other than 0 or 1 takes the third text, a negative one too, so a caller has to
        // turn away an unknown language first, as setCaptions does.
        const char *text = language == 0 ? c->th : language == 1 ? c->en : c->lo;
        band.element(QString::fromLatin1(c->name)).text = QString::fromUtf8(text);
    }
}

} // namespace

TfprnDO8::TfprnDO8(QObject *parent) : DocumentForm(QStringLiteral("fprnDO8"), parent) {
    // The inside bottom margin of 5 mm keeps the footer off the bottom margin of 2 mm.
    setPaper(RLReport1, QSizeF(215.9, 279.4), QStringLiteral("Letter"), QMarginsF(2, 5, 3, 2 + 5));
    // Called from here and not left to the base constructor, because virtual calls made while the
    // base is under construction do not reach this class's overrides. The bands must exist before
    // the captions below are applied to them.
    build();
    // The captions start in Thai and stay so until a print brings another known language. RLLabel5
    // stays empty until setCaptions has run.
    const int language = 0;
    applyCaptions(RLReport1.band(QStringLiteral("RLBand1")), std::begin(kCaptions), std::end(kCaptions), language);
    applyCaptions(RLReport1.band(QStringLiteral("RLBand3")), std::begin(kFooterCaptions), std::end(kFooterCaptions),
                  language);
}

// Elements without a text here get theirs in RLBand1BeforePrint, while the RLDBText fields read
// the header record. The other methods find elements by these names as strings, so a renamed
// element has to be renamed in each lookup, list and caption table as well.
void TfprnDO8::buildPageHeader() {
    ReportBand &b = RLReport1.addBand(QStringLiteral("RLBand1"), BandKind::PageHeader, HeaderHeight);
    useFont(b.addLabel(QStringLiteral("RLLabel1"), 0, 7, QStringLiteral("ใบส่งสินค้า")).centredOn(336, 442), Arial, 24,
            true);
    b.addImage(QStringLiteral("RLImage1"), 8, 30, 46, 56, true);
    // The shop's name and its address print whole, in lines where they must; the name ends before the
    // date's caption.
    b.addLabel(QStringLiteral("l_of_sum1"), 63, 46);
    b.addLabel(QStringLiteral("l_of_sum2"), 62, 70, QString(), 707);
    caption(b, "l_cust_sum5", 648, 19, 110, QString(), true);
    b.addLabel(QStringLiteral("l_bill"), 661, 16);
    caption(b, "l_cust_sum6", 648, 46, 110, QString(), true);
    b.addLabel(QStringLiteral("l_date"), 660, 46);
    rowCaption(b, "l_cust_sum8", 168, 54);
    headerField(b, "RLDBText17", "CUST_NO", 63, 171, 165).clip = true;
    caption(b, "l_cust_sum10", 364, 168, 130, QString());
    headerField(b, "RLDBText18", "CUST_CARD", 372, 169, 200);
    rowCaption(b, "l_cust_sum7", 195, 54);
    b.addLabel(QStringLiteral("l_cust_sum1"), 63, 193, QString(), 706).clip = true;
    rowCaption(b, "l_cust_sum12", 222, 54);
    // The buyer's whole address prints: it wraps, set smaller where it must.
    b.addLabel(QStringLiteral("l_cust_sum2"), 62, 220, QString(), 707);
    rowCaption(b, "l_cust_sum13", 252, 54);
    headerField(b, "RLDBText15", "REF_ORDER", 68, 255, 300).clip = true;
    rowCaption(b, "l_cust_sum14", 285, 61);
    // One line, on its caption's line: a second would cross the rule under it. The name reaches up to what
    // the credit term's caption prints; a longer one is set smaller, then cut.
    ReportElement &staff = headerField(b, "RLDBText16", "SALE_NAME", 68, 285, 362 - 68);
    // The box runs from 68 to 362 and so lies over the box of the credit caption, 284 to 362.
    // givesWay is what keeps a long name off the caption's text.
    staff.shrinkTo = 10;
    staff.clip = staff.givesWay = true;
    caption(b, "l_cust_sum9", 362, 285, 78, QString());
    b.addLabel(QStringLiteral("l_credit"), 372, 285, QString(), 190).clip = true;
    caption(b, "l_cust_sum11", 660, 285, 90, QString());
    b.addLabel(QStringLiteral("l_due_date"), 668, 285);
    b.addLine(QStringLiteral("RLDraw5"), 2, 305, 765);
    // A right edge above 0 makes a caption that ends there, for columns of right-aligned values; 0
    // makes one that starts at left. RLLabel8, for example, gets the box 400 to 477.
    auto column = [&b](const char *name, double left, double right) -> ReportElement & {
        ReportElement &e = right > 0 ? caption(b, name, right, 325, right - left, QString())
                                     : b.addLabel(QString::fromLatin1(name), left, 325);
        e.font.pixelSize = 15;
        return e;
    };
    column("RLLabel5", 7, 0).width = 100;
    column("RLLabel6", 163, 0).width = 200;
    column("RLLabel8", 400, 477);
    column("RLLabel9", 480, 549);
    column("RLLabel7", 552, 632);
    column("RLLabel11", 644, 0).centredOn(644, 680);
    column("RLLabel10", 683, 753);
    b.addLine(QStringLiteral("RLDraw6"), 2, 347, 765);
    // Has to come last: header_ takes the band as it stands now for the design that fitAddresses
    // returns to, so an element added after this would not be part of it.
    header_.remember(b);
}

// Builds a row of 22 units as the design has it. RLBand2BeforePrint then chooses between number
// and code, moves the name and makes room for the lot line, and RLReport1BeforePrint replaces the
// masks of quantity, unit price and amount.
void TfprnDO8::buildDetail() {
    ReportBand &b = RLReport1.addBand(QStringLiteral("RLBand2"), BandKind::Detail, 22);
    b.addLabel(QStringLiteral("L_item"), 7, 3, QString(), 40);
    b.addDataText(QStringLiteral("RLDBText1"), DataSourceKind::Line, QStringLiteral("PRO_NO"), 7, 3, 100);
    // The code, the quantity and the unit stand whole (a quantity may have thirteen digits): the name
    // gives way to them and is cut. The unit reaches back over the room the quantity leaves it, set
    // smaller where that is too narrow; the amounts between their neighbours are set smaller where the
    // design's box is narrower than their largest values.
    ReportElement &name =
        b.addDataText(QStringLiteral("RLDBText2"), DataSourceKind::Line, QStringLiteral("PRO_NAME"), 109, 3, 300);
    name.font.pixelSize = 15;
    name.clip = true;
    name.givesWay = true;
    // The box runs from 347 to 477 and so overlaps the name's, 109 to 409. A short quantity leaves
    // the name its room, and a long one cuts it, since the name gives way.
    lineField(b, "RLDBText3", "PRO_QTY", 477, 3, 130);
    // The box runs from 409 to 549, over the end of the quantity's box, so the unit needs givesWay
    // just as the name does.
    ReportElement &unit = lineField(b, "RLDBText4", "PRO_UNIT", 549, 3, 140);
    unit.clip = unit.givesWay = true;
    unit.shrinkTo = 8;
    lineField(b, "RLDBText6", "UNIT_PRICE", 632, 3, 80, QStringLiteral("#,##0.00")).shrinkTo = 9;
    lineField(b, "RLDBText7", "DISCOUNT", 671, 4, 36).shrinkTo = 9;
    lineField(b, "RLDBText5", "PRICE", 753, 3, 80, QStringLiteral("###,###,##0.00")).shrinkTo = 9;
    // At 21 this label lies below the text of the row, outside the plain height of 22. It can show
    // only when RLBand2BeforePrint raises the band to 42.
    ReportElement &lot = b.addLabel(QStringLiteral("RLLabel14"), 109, 21, QString(), 500);
    lot.font.pixelSize = 15;
    lot.clip = true;
}

void TfprnDO8::buildPageFooter() {
    ReportBand &b = RLReport1.addBand(QStringLiteral("RLBand3"), BandKind::PageFooter, 297);
    b.addLine(QStringLiteral("RLDraw9"), 2, 11, 765);
    caption(b, "RLLabel12", 657, 27, 150, QString());
    footerValue(b, "RLDBText9", "TOTAL", 29);
    caption(b, "RLLabel13", 658, 61, 150, QString());
    footerValue(b, "RLDBText10", "DISCOUNT", 63);
    caption(b, "RLLabel17", 657, 93, 150, QString());
    footerValue(b, "RLDBText11", "AFTER_DISCOUNT", 96);
    // The tax row holds four parts side by side: the caption ends at 588, the rate takes 597 to
    // 628, the percent sign ends at 657 and the amount starts at 658. Widening one of them means
    // moving its neighbours.
    caption(b, "RLLabel15", 588, 123, 100, QString());
    b.addDataText(QStringLiteral("RLDBText14"), DataSourceKind::Header, QStringLiteral("TAX_RATE"), 597, 125, 31,
                  Qt::AlignLeft, QStringLiteral("#,##0"));
    caption(b, "RLLabel16", 657, 124, 20, QStringLiteral("%"));
    footerValue(b, "RLDBText12", "TAX", 125);
    b.addLabel(QStringLiteral("RLLabel22"), 10, 119, QString(), 300);
    b.addLine(QStringLiteral("RLDraw7"), 2, 144, 765);
    ReportElement &words = b.addLabel(QStringLiteral("L_say"), 10, 160, QString(), 550);
    // Wrapping lets RLBand3BeforePrint give long words a second line.
    words.wordWrap = true;
    caption(b, "RLLabel18", 658, 162, 100, QString());
    footerValue(b, "RLDBText13", "SUM_TOTAL", 162);
    b.addLine(QStringLiteral("RLDraw8"), 2, 184, 765);
    b.addLabel(QStringLiteral("RLLabel2"), 84, 200, QString(), 150).font.bold = true;
    b.addLabel(QStringLiteral("RLLabel3"), 263, 200, QString(), 150).font.bold = true;
    b.addLabel(QStringLiteral("RLLabel4"), 649, 200, QString(), 140).font.bold = true;
    const double signatureLeft[] = {34, 224, 423, 606};
    for (int i = 0; i < 4; ++i)
        b.addLine(QStringLiteral("RLDraw%1").arg(i + 1), signatureLeft[i], 266, 138, 2);
}

// Picks the title by tax setting, document kind and language. PrintHaveVat "1", BillKind 1 and
// language 1, for example, give titles[1][1][1], "Tax Invoice".
void TfprnDO8::setTitle(ReportElement &title) {
    using namespace cglobal;
    static const char *const titles[2][3][3] = {// PrintHaveVat "0": kind 0, 1, 2
                                                {{"ใบส่งของ/ใบเสร็จ", "Inv/Recv", "ໃບຮັບເງິນ"},
                                                 {"ใบส่งสินค้า", "Invoice", "ໃບສົ່ງສິນຄ້າ"},
                                                 {"ใบเสร็จรับเงิน", "Recieve", "ໃບຮັບເງິນ"}},
                                                // "1": kind 0 prints no title
                                                {{nullptr, nullptr, nullptr},
                                                 {"ใบส่งสินค้า/ใบกำกับภาษี", "Tax Invoice", "ໃບສົ່ງສິນຄ້າ/ໃບອາກອນ"},
                                                 {"ใบเสร็จรับเงิน/ใบกำกับภาษี", "Recieve Tax Invoice", "ໃບຮັບເງິນ/ໃບອາກອນ"}}};
    const int vat = PrintHaveVat == QLatin1String("0") ? 0 : PrintHaveVat == QLatin1String("1") ? 1 : -1;
    const int language = languageIndex(BillLanguage);
    // Set on each call, so that the title comes back after a document that prints none.
    title.visible = !(vat == 1 && BillKind == 0);
    // These values index the table, so anything outside its ranges has to stop here. The title
    // then keeps the text it had.
    if (vat < 0 || language < 0 || BillKind < 0 || BillKind > 2)
        return;
    if (const char *text = titles[vat][BillKind][language])
        title.text = QString::fromUtf8(text);
}

void TfprnDO8::setCaptions(ReportBand &header, ReportBand &footer) {
    using namespace cglobal;
    const int language = languageIndex(BillLanguage);
    // With an unknown language the captions of the print before stay, or the Thai ones from the
    // constructor.
    if (language < 0)
        return;
    applyCaptions(header, std::begin(kCaptions), std::end(kCaptions), language);
    applyCaptions(footer, std::begin(kFooterCaptions), std::end(kFooterCaptions), language);
    ReportElement &first = header.element(QStringLiteral("RLLabel5"));
    // The first column holds the row number with PrintView2 "1" and the product code with "0". The
    // Thai caption names both and needs no choice; the other two languages name the one that
    // prints.
    const bool item = PrintView2 == QLatin1String("1");
    if (language == 0)
        first.text = QStringLiteral("รหัส/ลำดับ");
    else if (language == 1)
        first.text = item ? QStringLiteral("Item") : QStringLiteral("Code");
    else
        first.text = item ? QStringLiteral("ທີ່") : QStringLiteral("ລະຫັດ");
}

// Each caption stands whole in its designed box, in every bill language, so that no caption runs
// into the next column or off the paper.
void TfprnDO8::fitCaptions(ReportBand &header, ReportBand &footer) {
    // Runs after setCaptions, since the length of a text, and with it the size that fits the box,
    // changes with the language.
    fitToBox(header,
             {"l_cust_sum5", "l_cust_sum6", "l_cust_sum7", "l_cust_sum8", "l_cust_sum9", "l_cust_sum10", "l_cust_sum11",
              "l_cust_sum12", "l_cust_sum13", "l_cust_sum14"},
             13);
    // The column captions are fitted apart from the others because their designed size is 15, as
    // set in buildPageHeader.
    fitToBox(header, {"RLLabel5", "RLLabel6", "RLLabel7", "RLLabel8", "RLLabel9", "RLLabel10", "RLLabel11"}, 15);
    fitToBox(footer,
             {"RLLabel2", "RLLabel3", "RLLabel4", "RLLabel12", "RLLabel13", "RLLabel15", "RLLabel16", "RLLabel17",
              "RLLabel18"},
             13);
}

void TfprnDO8::RLReport1BeforePrint(BandedReport &report) {
    DocumentForm::RLReport1BeforePrint(report);
    ReportBand &detail = report.band(QStringLiteral("RLBand2"));
    // The designed masks are passed in anew for each run, so a mask never builds on the one an
    // earlier print left in the element.
    detail.element(QStringLiteral("RLDBText6")).mask = lineAmountMask(QStringLiteral("#,##0.00"));
    detail.element(QStringLiteral("RLDBText5")).mask = lineAmountMask(QStringLiteral("###,###,##0.00"));
    detail.element(QStringLiteral("RLDBText3")).mask = lineQuantityMask();
}

// Pre-printed form paper carries its own lines and captions: only the data go on it.
void TfprnDO8::setFrame(ReportBand &header, ReportBand &footer) {
    const QString &line1 = cglobal::PrintLine1;
    // "0" hides the lines and captions and "1" shows them again. Any other value leaves them as
    // they are.
    if (line1 != QLatin1String("0") && line1 != QLatin1String("1"))
        return;
    const bool blankPaper = line1 == QLatin1String("1");
    setVisible(header,
               {"RLDraw5", "RLDraw6", "l_cust_sum5", "l_cust_sum6", "l_cust_sum7", "l_cust_sum8", "l_cust_sum9",
                "l_cust_sum10", "l_cust_sum11", "l_cust_sum12", "l_cust_sum13", "l_cust_sum14", "RLLabel5", "RLLabel6",
                "RLLabel7", "RLLabel8", "RLLabel9", "RLLabel10", "RLLabel11"},
               blankPaper);
    setVisible(footer,
               {"RLDraw1", "RLDraw2", "RLDraw3", "RLDraw4", "RLDraw7", "RLDraw8", "RLLabel12", "RLLabel13", "RLLabel15",
                "RLLabel16", "RLLabel17", "RLLabel18"},
               blankPaper);
}

void TfprnDO8::RLBand1BeforePrint(ReportBand &band) {
    using namespace cglobal;
    // The footer band is fetched here because its captions and frame follow the same settings as
    // the header's.
    ReportBand &footer = RLReport1.band(QStringLiteral("RLBand3"));
    band.element(QStringLiteral("l_bill")).text = BillNo;
    band.element(QStringLiteral("l_date")).text = BillDate;
    band.element(QStringLiteral("l_credit")).text = BillCustText1;
    band.element(QStringLiteral("l_due_date")).text = BillCustText2;
    setTitle(band.element(QStringLiteral("RLLabel1")));
    // "0" hides the date; any other value prints it.
    band.element(QStringLiteral("l_date")).visible = PrintHideDate != QLatin1String("0");
    ReportElement &shop1 = band.element(QStringLiteral("l_of_sum1"));
    ReportElement &shop2 = band.element(QStringLiteral("l_of_sum2"));
    shop1.text = ShopHeadLine1;
    shop2.text = ShopHeadLine2;
    ReportElement &logo = band.element(QStringLiteral("RLImage1"));
    if (PrintLine4 == QLatin1String("0")) {
        logo.visible = false;
        // Without a logo the shop's lines move left into its place. The "1" branch has to put 63
        // and 62 back, because the form is reused and an earlier print may have left both at 7.
        shop1.left = shop2.left = 7;
    } else if (PrintLine4 == QLatin1String("1")) {
        loadLogo(logo);
        logo.visible = true;
        shop1.left = 63;
        shop2.left = 62;
    }
    band.element(QStringLiteral("l_cust_sum1")).text = ShopHeadLine3;
    band.element(QStringLiteral("l_cust_sum2")).text = ShopHeadLine4;
    // Kind 0 prints without the three signature captions, kinds 1 and 2 with them.
    if (BillKind >= 0 && BillKind <= 2)
        setVisible(footer, {"RLLabel2", "RLLabel3", "RLLabel4"}, BillKind != 0);
    // The order matters from here on: setCaptions sets the texts, fitCaptions sizes them to their
    // boxes, and fitAddresses measures the date caption as it then stands to find the room for the
    // shop's name.
    setCaptions(band, footer);
    setFrame(band, footer);
    fitCaptions(band, footer);
    fitAddresses();
}

// A tax invoice carries the shop's and the buyer's whole addresses: each takes a second line, in a
// smaller size where it must, and a longer one moves the rows under it down, the band growing with it.
void TfprnDO8::fitAddresses() {
    // Goes back to the designed layout first. The header prints on each page, and without this the
    // rows moved down for one page would move down again on the next.
    header_.reset();
    ReportBand &band = RLReport1.band(QStringLiteral("RLBand1"));
    ReportElement &shop = band.element(QStringLiteral("l_of_sum1"));
    // The room ends at the text of the date's caption or at the date itself, whichever comes
    // first. If the caption's text starts at 608, ahead of the date at 660, and the name at 63,
    // the width is 545 less NameGap. It is worked out each time because the caption changes with
    // the language and shop.left with the logo.
    shop.width =
        std::min(textStart(band.element(QStringLiteral("l_cust_sum6"))), band.element(QStringLiteral("l_date")).left) -
        NameGap - shop.left;
    // Fitted only after its width is set, as the width decides how many lines the name takes.
    header_.fit(shop, 13, 10);
    header_.fit({"l_of_sum2", "l_cust_sum2"}, 13, 10);
}

void TfprnDO8::RLBand2BeforePrint(ReportBand &band, const BandContext &ctx) {
    using namespace cglobal;
    ReportElement &number = band.element(QStringLiteral("L_item"));
    ReportElement &code = band.element(QStringLiteral("RLDBText1"));
    ReportElement &name = band.element(QStringLiteral("RLDBText2"));
    ReportElement &lot = band.element(QStringLiteral("RLLabel14"));
    // Number and code share one place, as only one of them shows at a time.
    number.left = code.left = 7;
    // ctx.row counts from 0, so the first row prints 1.
    number.text = QString::number(ctx.row + 1);
    if (PrintView2 == QLatin1String("0") || PrintView2 == QLatin1String("1")) {
        const bool item = PrintView2 == QLatin1String("1");
        number.visible = item;
        code.visible = !item;
        name.left = lot.left = item ? 52 : 109;
        // The right end stays at 409 in both views: the name is 357 wide from 52 beside a row
        // number, and 300 wide from 109 beside a code.
        name.width = 409 - name.left;
    }
    // Without a line an empty record stands in, so both attributes read as empty and the row gets
    // no lot line.
    const SnapshotRecord row = ctx.line ? *ctx.line : SnapshotRecord();
    const QString attrib = row.value(QStringLiteral("ATTRIB")).toString();
    const QString attrib2 = row.value(QStringLiteral("ATTRIB2")).toString();
    // Joins both attributes with a space, or takes the one that is filled: "A1" and "B2" give "A1
    // B2", "A1" alone gives "A1", and two empty ones give an empty text.
    lot.text = !attrib.isEmpty() && !attrib2.isEmpty() ? attrib + QLatin1Char(' ') + attrib2
               : attrib.isEmpty()                      ? attrib2
                                                       : attrib;
    const bool lotLine = PrintFgSn == QLatin1String("1") && !lot.text.isEmpty();
    lot.visible = lotLine;
    // Set for each row, in both directions, because the band is reused and a row without a lot
    // would otherwise keep the height of the one before it.
    band.height = lotLine ? 42 : 22;
}

void TfprnDO8::RLBand3BeforePrint(ReportBand &band, const BandContext &ctx) {
    using namespace cglobal;
    ReportElement &words = band.element(QStringLiteral("L_say"));
    setAmountInWords(words, RLReport1.data.header, QStringLiteral("SUM_TOTAL"), BillLanguage);
    // Long words take a second line, in a smaller size where they must, and the rule under them moves
    // down, no further than the signature captions.
    const double wordsEnd = fitWords(words, 13, 38);
    // The rule stays at its designed 184 unless the words reach lower. Words ending at 190.3 put
    // it at 192; words ending at 198 put it at 199, just above the signature captions at 200.
    band.element(QStringLiteral("RLDraw8")).top = std::max(184.0, std::ceil(wordsEnd) + 1);
    band.element(QStringLiteral("RLDBText14")).visible = PrintHaveVat == QLatin1String("1");
    band.element(QStringLiteral("RLLabel22")).text =
        QStringLiteral("Page ( %1 / %2 )").arg(ctx.pageNumber).arg(QString::number(PrintPageCount, 'f', 0));
    // With a count of 3, pages 1 and 2 hide the totals and page 3 shows them. A count below the
    // page number, such as 0, makes the page count as the last, so the totals print rather than go
    // missing.
    const bool lastPage = !(PrintPageCount > ctx.pageNumber);
    setVisible(band, {"RLDBText9", "RLDBText10", "RLDBText11", "RLDBText12", "RLDBText13", "L_say"}, lastPage);
}
