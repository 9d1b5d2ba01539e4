/*
 * Builds and fills a half-page sales document on top of DocumentForm. The build functions place
 * elements and fields; the hooks choose titles, captions, visibility and sizes from the cglobal
 * print variables. Two switches outlive a printing: amountsOff_, settled before the bands are
 * filled, and frameHidden_, settled in the header hook. The header hook also writes into the
 * footer band and the footer hook reads frameHidden_, so the header has to be prepared first.
 * Measuring comes after the texts are set, since sizes depend on wording.
 */
#include "print/cprnDO4s.h"

#include "core/cglobal.h"
#include "print/formsupport.h"
#include "print/reportoutput.h"

#include <algorithm>
#include <cmath>

using namespace printform;

namespace {

const QString Cordia = QStringLiteral("CordiaUPC");

// Gives a label the form's base font. A caller that needs another size or more properties sets
// them on the returned reference.
ReportElement &text(ReportBand &band, const char *name, double left, double top, const QString &caption = QString(),
                    double width = 0) {
    ReportElement &e = band.addLabel(QString::fromLatin1(name), left, top, caption, width);
    useFont(e, Cordia, cordiaPixels(15), true);
    return e;
}

// Wraps the member call so that text() and data() can be nested in it and the same element comes
// back for further settings. The left edge passed to them as 0 is replaced: right 623 with width
// 73 starts the box at 550.
ReportElement &endingAt(ReportElement &e, double right, double width) {
    e.endingAt(right, width);
    return e;
}

// The counterpart of text() for a value read from the snapshot; source selects the document's
// header or the current line.
ReportElement &data(ReportBand &band, const char *name, DataSourceKind source, const char *field, double left,
                    double top, double width = 0) {
    ReportElement &e =
        band.addDataText(QString::fromLatin1(name), source, QString::fromLatin1(field), left, top, width);
    useFont(e, Cordia, cordiaPixels(15), true);
    return e;
}

// Held as UTF-8 bytes, so it must go through QString::fromUtf8; the fromLatin1 used for element
// names would garble the Thai.
const char *const kPaidBy = "ชำระโดย     O  เงินสด                   O  โอนเงิน                   O  เช็คธนาคาร "
                            "................................  เลขที่เช็ค .............................. ลงวันที่ "
                            ".........................";
const char *const kChequeNote = "กรณีชำระด้วยเช็ค ใบเสร็จรับเงินฉบับนี้จะสมบูรณ์เมื่อเรียกเก็บเงินตามเช็คได้เรียบร้อยแล้ว";

} // namespace

TfprnDO4s::TfprnDO4s(QObject *parent) : DocumentForm(QStringLiteral("fprnDO4s"), parent) {
    // Bands are 756 pixels (200 mm) wide.
    setPaper(RLReport1, QSizeF(210, 137), QStringLiteral("Half page 210x137"), QMarginsF(0, 2, 10, 2));
    // Called from this constructor because virtual calls made while a base constructor runs do not
    // reach the overrides of a derived class.
    build();
}

void TfprnDO4s::buildPageHeader() {
    ReportBand &b = RLReport1.addBand(QStringLiteral("RLBand1"), BandKind::PageHeader, 187);
    text(b, "RLLabel1", 0, 8, QStringLiteral("ใบส่งสินค้า")).centredOn(253, 545).font.pixelSize = cordiaPixels(21);
    b.addImage(QStringLiteral("RLImage1"), 4, 26, 46, 56, true);
    // The shop's name, its address lines, the buyer's address and the buyer's branch and tax id print
    // whole, in lines where they must; the name ends before the date's caption.
    text(b, "RLDBText3", 51, 30).font.pixelSize = cordiaPixels(19);
    text(b, "RLDBText10", 51, 51, QString(), 732);
    text(b, "RLDBText4", 50, 70, QString(), 706);
    text(b, "l_cust_sum7", 5, 86, QStringLiteral("ลูกค้า"), 62);
    // Unlike the lines around it, this one is cut at its 647 pixels; it is not among those the
    // header hook fits.
    text(b, "l_cust_sum1", 68, 90, QString(), 647).clip = true;
    text(b, "l_cust_sum12", 5, 110, QStringLiteral("ที่อยู่"), 45);
    text(b, "l_cust_sum2", 50, 111, QString(), 666);
    // Kept as a reference because the rule below is placed from this line's top and font.
    ReportElement &branch = text(b, "RLDBText6", 50, 128, QString(), 666);
    endingAt(text(b, "l_cust_sum5", 0, 8, QStringLiteral("เลขที่บิล")), 623, 73);
    text(b, "l_bill", 626, 8, QString(), 130);
    endingAt(text(b, "l_cust_sum6", 0, 31, QStringLiteral("วันที่")), 623, 73);
    text(b, "l_date", 626, 31, QString(), 130);
    // The rule runs under the customer's branch and tax-id line, not through it: the print fonts stand
    // taller than the design's, so it goes below the line's full height where that is lower than the
    // design's place, and stays clear of the column captions.
    const double underBranch = std::ceil(branch.top + ReportLineSpacing(branch.font));
    // The line starts at 128. A spacing of 17.3 puts the rule at 146; one of 9 would give 137 and
    // is raised to 138; one of 25 would give 153 and is held at 148, two pixels above the captions
    // at 150.
    b.addLine(QStringLiteral("RLDraw9"), 1, qBound(138.0, underBranch, 148.0), 714);
    text(b, "RLLabel5", 6, 150, QStringLiteral("ลำดับ"), 90);
    text(b, "RLLabel6", 152, 150, QStringLiteral("รายการ"), 300);
    text(b, "RLLabel3", 519, 150, QStringLiteral("จำนวน"), 46);
    text(b, "RLLabel4", 568, 150, QStringLiteral("ราคา/หน่วย"), 65);
    endingAt(text(b, "RLLabel10", 0, 150, QStringLiteral("เป็นเงิน")), 715, 80);
    b.addLine(QStringLiteral("RLDraw10"), 2, 172, 714);
    // Comes last, so that the remembered layout includes the computed place of the rule. The
    // header hook returns to it before each fit.
    header_.remember(b);
}

void TfprnDO4s::buildDetail() {
    ReportBand &b = RLReport1.addBand(QStringLiteral("RLBand2"), BandKind::Detail, 24);
    // The code and the quantity stand whole (a quantity may have thirteen digits): the name gives way to
    // them and is cut. The unit price between the quantity and the amount is set smaller where its
    // design's box is narrower than its largest value.
    data(b, "RLDBText1", DataSourceKind::Line, "PRO_NO", 7, 2, 90);
    ReportElement &name = data(b, "RLDBText2", DataSourceKind::Line, "PRO_NAME", 99, 2, 400);
    name.clip = name.givesWay = true;
    // Spans 447 to 557 and so overlaps the last 52 pixels of the name's box, which runs from 99 to
    // 499. The name yields there.
    endingAt(data(b, "RLDBText11", DataSourceKind::Line, "PRO_QTY", 0, 2), 557, 110);
    // Spans 559 to 629, between the quantity's end at 557 and the amount's start at 633, which
    // leaves a wide price no room to grow sideways.
    endingAt(data(b, "RLDBText12", DataSourceKind::Line, "UNIT_PRICE", 0, 2), 629, 70).shrinkTo = 7;
    endingAt(data(b, "RLDBText5", DataSourceKind::Line, "PRICE", 0, 2), 718, 85).shrinkTo = 7;
    // Stands at 26, below the band's height of 24. It needs the 48 pixels that RLBand2BeforePrint
    // gives a line with a second text.
    ReportElement &second = data(b, "RLDBText8", DataSourceKind::Line, "ATTRIB2", 8, 26, 709);
    second.font.pixelSize = cordiaPixels(13);
    second.clip = true;
}

void TfprnDO4s::buildPageFooter() {
    ReportBand &b = RLReport1.addBand(QStringLiteral("RLBand3"), BandKind::PageFooter, 142);
    b.addLine(QStringLiteral("RLDraw8"), 8, 18, 714);
    // Shares its place between the amount in words and the continuation note; the footer hook
    // decides which one a page gets.
    text(b, "L_say", 7, 28, QString(), 268).wordWrap = true;
    // The caption starts its box and the amount the next one: the two read apart.
    text(b, "RLLabel22", 277, 29, QStringLiteral("เป็นเงิน"), 43);
    // Footer amounts have a fixed mask with two decimals, while the line columns receive theirs at
    // each printing.
    data(b, "RLDBText17", DataSourceKind::Header, "AFTER_DISCOUNT", 320, 27, 83).mask = QStringLiteral("#,##0.00");
    endingAt(text(b, "RLLabel21", 0, 28, QStringLiteral("ภาษีมูลค่าเพิ่ม 7 % ")), 503, 101);
    // The design's boxes of the tax and the grand total's caption overlap: the caption keeps to the room
    // the tax leaves it. Amounts wider than their boxes are set smaller.
    ReportElement &tax = data(b, "RLDBText16", DataSourceKind::Header, "TAX", 505, 27, 76);
    tax.mask = QStringLiteral("#,##0.00");
    tax.shrinkTo = 7;
    // Spans 584 to 641, between the tax, which ends at 581, and the grand total, which starts at
    // 642. Widening one of the three makes them collide.
    endingAt(text(b, "RLLabel18", 0, 26, QStringLiteral("รวมสุทธิ")), 641, 57).font.pixelSize = cordiaPixels(19);
    ReportElement &grandTotal = endingAt(data(b, "RLDBText13", DataSourceKind::Header, "SUM_TOTAL", 0, 27), 717, 75);
    grandTotal.font.pixelSize = cordiaPixels(19);
    grandTotal.mask = QStringLiteral("#,##0.00");
    grandTotal.shrinkTo = 7;
    b.addLine(QStringLiteral("RLDraw7"), 6, 48, 714);
    text(b, "RLDBText7", 6, 76, QString::fromUtf8(kPaidBy), 740).clip = true;
    text(b, "RLDBText9", 279, 101, QString::fromUtf8(kChequeNote), 470);
    text(b, "l_cust_sum14", 5, 110, QStringLiteral("ผู้รับเงิน"), 60);
    b.addLine(QStringLiteral("RLDraw12"), 56, 122, 141);
}

PrintOutcome TfprnDO4s::PrintByView(const QString &view1) {
    const PrintOutcome outcome = DocumentForm::PrintByView(view1);
    // Prepare() follows a preview or a print alone. Any other outcome goes back to the caller
    // without it.
    if (outcome == PrintOutcome::Previewed || outcome == PrintOutcome::Printed)
        Prepare();
    return outcome;
}

void TfprnDO4s::RLReport1BeforePrint(BandedReport &report) {
    // The base runs first, so the visibility and masks set below have the last word.
    DocumentForm::RLReport1BeforePrint(report);
    // Any text other than "0" or "1" keeps the choice of the previous printing. The title, the
    // captions and the footer all read the flag, so it is settled before they are filled.
    if (cglobal::PrintLine2 == QLatin1String("0"))
        amountsOff_ = true;
    else if (cglobal::PrintLine2 == QLatin1String("1"))
        amountsOff_ = false;
    ReportBand &detail = report.band(QStringLiteral("RLBand2"));
    detail.element(QStringLiteral("RLDBText5")).visible = !amountsOff_;
    detail.element(QStringLiteral("RLDBText12")).mask = lineAmountMask();
    detail.element(QStringLiteral("RLDBText5")).mask = lineAmountMask();
    detail.element(QStringLiteral("RLDBText11")).mask = lineQuantityMask();
}

void TfprnDO4s::setTitle(ReportElement &title) const {
    using namespace cglobal;
    const int language = languageIndex(BillLanguage);
    // Also guards the table below, where language is an index.
    if (language < 0)
        return;
    // Without amounts the paper is a goods requisition, whatever the bill kind or the tax setting.
    if (amountsOff_) {
        pick(BillLanguage, QStringLiteral("ใบเบิก"), QStringLiteral("Lading"), QStringLiteral("ໃບເບິກ"), &title.text);
        return;
    }
    // Indexed by tax setting, bill kind and language, in languageIndex order. PrintHaveVat "1",
    // BillKind 2 and English read titles[1][2][1], "Tax Invoice". The strings are UTF-8.
    static const char *const titles[2][3][3] = {// PrintHaveVat "0": kind 0, 1, 2
                                                {{"ใบกำกับภาษี", "Tax Invoice", "ໃບຮັບເງິນ"},
                                                 {"ใบส่งสินค้า", "Invoice", "ໃບສົ່ງສິນຄ້າ"},
                                                 {"ใบเสร็จรับเงิน", "Reciept", "ໃບຮັບເງິນ"}},
                                                // "1"
                                                {{"เอกสารชุด", "SUIT TAX", "ເອກສານຊູດ"},
                                                 {"ใบส่งสินค้า/ใบกำกับภาษี", "Reciept Tax Invoice", "ໃບສົ່ງສິນຄ້າ"},
                                                 {"ใบเสร็จรับเงิน/ใบกำกับภาษี", "Tax Invoice", "ໃບຮັບເງິນ"}}};
    const int vat = PrintHaveVat == QLatin1String("0") ? 0 : PrintHaveVat == QLatin1String("1") ? 1 : -1;
    // With the language test above, this keeps all three indexes in range. A setting outside the
    // table leaves the title unchanged.
    if (vat >= 0 && BillKind >= 0 && BillKind <= 2)
        title.text = QString::fromUtf8(titles[vat][BillKind][language]);
}

// Takes both bands because the signature's caption stands in the footer while the others stand in
// the header. pick receives the address of each text to write to.
void TfprnDO4s::setCaptions(ReportBand &band, ReportBand &footer) {
    using namespace cglobal;
    const ScreenLanguage lang = BillLanguage;
    const bool item = PrintView2 == QLatin1String("1");
    pick(lang, QStringLiteral("ที่อยู่"), QStringLiteral("Add."), QStringLiteral("ທີ່ຍູ່"),
         &band.element(QStringLiteral("l_cust_sum12")).text);
    pick(lang, QStringLiteral("เลขที่บิล"), QStringLiteral("Bill No."), QStringLiteral("ເລກບິນ"),
         &band.element(QStringLiteral("l_cust_sum5")).text);
    pick(lang, QStringLiteral("วันที่"), QStringLiteral("Date"), QStringLiteral("ວັນທີ່"),
         &band.element(QStringLiteral("l_cust_sum6")).text);
    // "1" heads the first column as an item number and "0" as a code; another value leaves the
    // heading as it was.
    if (PrintView2 == QLatin1String("0") || item)
        pick(lang, item ? QStringLiteral("ลำดับ") : QStringLiteral("รหัส"),
             item ? QStringLiteral("Item") : QStringLiteral("Code"),
             item ? QStringLiteral("ທີ່") : QStringLiteral("ລະຫັດ"), &band.element(QStringLiteral("RLLabel5")).text);
    pick(lang, QStringLiteral("รายการ"), QStringLiteral("Descript"), QStringLiteral("ລາຍການ"),
         &band.element(QStringLiteral("RLLabel6")).text);
    pick(lang, QStringLiteral("เป็นเงิน"), QStringLiteral("Price"), QStringLiteral("ລວມ"),
         &band.element(QStringLiteral("RLLabel10")).text);

    ReportElement &signature = footer.element(QStringLiteral("l_cust_sum14"));
    ReportElement &party = band.element(QStringLiteral("l_cust_sum7"));
    const bool amountsOn = PrintLine2 == QLatin1String("1");
    if (lang == ScreenLanguage::Thai) {
        // The payment texts belong to a receipt; a delivery note has the sender's signature instead.
        if (BillKind == 1 || BillKind == 2) {
            setVisible(footer, {"RLDBText7", "RLDBText9"}, BillKind == 2);
            signature.text = BillKind == 1 ? QStringLiteral("ผู้ส่งของ") : QStringLiteral("ผู้รับเงิน");
        }
        // BillKind 0 is the one kind here that asks amountsOff_: the party is then the person
        // drawing the goods rather than a customer.
        if (BillKind == 1)
            party.text = QStringLiteral("ลูกค้า");
        else if (BillKind == 2)
            party.text = QStringLiteral("ได้รับเงินจาก");
        else if (BillKind == 0)
            party.text = amountsOff_ ? QStringLiteral("ผู้เบิก") : QStringLiteral("ลูกค้า");
    } else if (lang == ScreenLanguage::English) {
        signature.text = QStringLiteral("Staff");
        party.text = amountsOn ? QStringLiteral("Cust.") : QStringLiteral("Pathfinder");
    } else if (lang == ScreenLanguage::Lao) {
        signature.text = QStringLiteral("ພະນັກງານ");
        party.text = amountsOn ? QStringLiteral("ລູກຄ້າ") : QStringLiteral("ຜູ້ເບິກ");
    }
}

void TfprnDO4s::RLBand1BeforePrint(ReportBand &band) {
    using namespace cglobal;
    // Fetched here because the captions, the signature's rule and the frame switch affect header
    // and footer together.
    ReportBand &footer = RLReport1.band(QStringLiteral("RLBand3"));
    setTitle(band.element(QStringLiteral("RLLabel1")));
    // Hides the date's value; its caption follows the frame switch further down.
    band.element(QStringLiteral("l_date")).visible = PrintHideDate != QLatin1String("0");
    setCaptions(band, footer);
    band.element(QStringLiteral("l_bill")).text = BillNo;
    band.element(QStringLiteral("l_date")).text = BillDate;
    band.element(QStringLiteral("l_cust_sum1")).text = ShopHeadLine3;
    band.element(QStringLiteral("l_cust_sum2")).text = ShopHeadLine4;
    band.element(QStringLiteral("RLDBText3")).text = ShopHeadLine1;
    band.element(QStringLiteral("RLDBText10")).text = ShopHeadLine2;
    band.element(QStringLiteral("RLDBText4")).text = ShopHeadLine5;
    band.element(QStringLiteral("RLDBText6")).text = ShopHeadLine6;
    ReportElement &logo = band.element(QStringLiteral("RLImage1"));
    // "1" loads the picture anew before showing it. Any other text than these two leaves the logo
    // as the last printing had it.
    if (PrintLine4 == QLatin1String("0")) {
        logo.visible = false;
    } else if (PrintLine4 == QLatin1String("1")) {
        loadLogo(logo);
        logo.visible = true;
    }
    // Keeps its last state for other texts, as amountsOff_ does. Hiding the frame takes away rules
    // and captions, while the values beside them still print.
    if (PrintLine1 == QLatin1String("0"))
        frameHidden_ = true;
    else if (PrintLine1 == QLatin1String("1"))
        frameHidden_ = false;
    setVisible(band,
               {"RLDraw9", "RLDraw10", "l_cust_sum7", "l_cust_sum12", "l_cust_sum5", "l_cust_sum6", "RLLabel5",
                "RLLabel6", "RLLabel10"},
               !frameHidden_);
    setVisible(footer, {"RLDraw12", "l_cust_sum14"}, !frameHidden_);
    // Each caption stands whole in its designed box in every bill language.
    fitToBox(band,
             {"l_cust_sum7", "l_cust_sum12", "l_cust_sum5", "l_cust_sum6", "RLLabel5", "RLLabel6", "RLLabel3",
              "RLLabel4", "RLLabel10"},
             cordiaPixels(15));
    // Has to follow setCaptions, which may just have given the signature a longer caption.
    fitToBox(footer, {"RLLabel22", "l_cust_sum14"}, cordiaPixels(15));
    // Undoes the growth of the previous printing. It must precede the fits below, or rows already
    // moved down would be moved again.
    header_.reset();
    ReportElement &shop = band.element(QStringLiteral("RLDBText3"));
    // The caption is right-aligned, so its text starts at a different place in each language, and
    // it must be worded and fitted before this. If the text starts at 590 and the date at 626, the
    // name gets 590 - NameGap - 51 pixels.
    shop.width =
        std::min(textStart(band.element(QStringLiteral("l_cust_sum6"))), band.element(QStringLiteral("l_date")).left) -
        NameGap - shop.left;
    // The name starts at its own larger size but shares its lower limit, two pixels under the base
    // size, with the lines fitted next.
    header_.fit(shop, cordiaPixels(19), cordiaPixels(15) - 2);
    header_.fit({"RLDBText10", "RLDBText4", "l_cust_sum2", "RLDBText6"}, cordiaPixels(15), cordiaPixels(15) - 2);
}

void TfprnDO4s::RLBand2BeforePrint(ReportBand &band, const BandContext &ctx) {
    // ctx.line is tested first because it can be null; the band then has no second row. A text of
    // blanks counts as a text.
    const bool second = ctx.line && !ctx.line->value(QStringLiteral("ATTRIB2")).toString().isEmpty();
    band.element(QStringLiteral("RLDBText8")).visible = second;
    // Assigned in both cases because the band is reused: a line without the second text would
    // otherwise keep the 48 pixels of the line before it.
    band.height = second ? 48 : 24;
}

void TfprnDO4s::RLBand3BeforePrint(ReportBand &band, const BandContext &ctx) {
    using namespace cglobal;
    pick(BillLanguage, QStringLiteral("ภาษีมูลค่าเพิ่ม 7 % "), QStringLiteral("Tax"), QStringLiteral("ພາສີ"),
         &band.element(QStringLiteral("RLLabel21")).text);
    pick(BillLanguage, QStringLiteral("รวมสุทธิ"), QStringLiteral("Grand Total"), QStringLiteral("ລວມສຸດທິ"),
         &band.element(QStringLiteral("RLLabel18")).text);
    // With a count of 3, pages 1 and 2 are not last and page 3 is. A count of 0 makes each page a
    // last page, so the totals print.
    const bool lastPage = !(PrintPageCount > ctx.pageNumber);
    ReportElement &words = band.element(QStringLiteral("L_say"));
    if (lastPage) {
        setAmountInWords(words, RLReport1.data.header, QStringLiteral("SUM_TOTAL"), BillLanguage);
        words.visible = !amountsOff_;
    } else {
        words.text = QStringLiteral("หน้า ") + QString::number(ctx.pageNumber) + QStringLiteral("  (ยังมีต่อ...)");
        // Clears what setAmountInWords may have left, so that the note does not share its element
        // with an earlier amount.
        words.words.clear();
        // Set outright, since a printing without amounts hides this element on its last page and
        // the note is wanted even then.
        words.visible = true;
    }
    // Before the last page the tax and the grand total give way to the continuation note; the amount
    // after discount stays with its caption on every page.
    setVisible(band, {"RLDBText16", "RLLabel21"}, lastPage);
    band.element(QStringLiteral("RLDraw7")).visible = lastPage && !frameHidden_;
    // The value ignores the frame switch; its caption on the next line needs the last page, the
    // amounts and the frame together.
    band.element(QStringLiteral("RLDBText13")).visible = lastPage && !amountsOff_;
    band.element(QStringLiteral("RLLabel18")).visible = lastPage && !amountsOff_ && !frameHidden_;
    band.element(QStringLiteral("RLDraw8")).visible = !amountsOff_ && !frameHidden_;
    // Follows the caption choice above because fitting depends on the wording. Each caption starts
    // from its own design size, 15 here and 19 for the grand total's.
    fitToBox(band, {"RLLabel21"}, cordiaPixels(15));
    fitToBox(band, {"RLLabel18"}, cordiaPixels(19));
    // Long words take a second line, in a smaller size where they must, and the rule under the totals
    // moves below them, clear of the payment line.
    const double wordsEnd = fitWords(words, cordiaPixels(15), 36);
    // Recomputed on each call, so the rule returns to 48 after short words. Words ending at 63.2
    // put it at 65, still above the payment line at 76; words ending at 40 leave it at 48.
    band.element(QStringLiteral("RLDraw7")).top = std::max(48.0, std::ceil(wordsEnd) + 1);
}
