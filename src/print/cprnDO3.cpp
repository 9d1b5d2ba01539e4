/*
 * Lays out a roll receipt as title, detail and summary bands and fills it when it is printed. The
 * constructor fixes positions, field bindings and hooks; the hooks then set margins, bind the
 * caller's snapshot and write texts from the cglobal variables. Constructor and hooks meet through
 * element names, so a renamed element must change in both. The report object is reused from one
 * receipt to the next: a text that no branch writes keeps its former value.
 */
#include "print/cprnDO3.h"

#include "core/cglobal.h"
#include "core/currency.h"
#include "core/money.h"
#include "print/formsupport.h"

#include <utility>

namespace {

const QString SansSerif = QStringLiteral("Microsoft Sans Serif");
const QString Amount = QStringLiteral("#,##0.00");

// Decides whether a snapshot is bound and whether the number and date captions are rewritten. The
// match is exact, case included.
bool isKnownCaller(const QString &caller) {
    return caller == QLatin1String("pos_quick") || caller == QLatin1String("pos_sql") ||
           caller == QLatin1String("mobile");
}

void useFont(ReportElement &e, int pixelSize) {
    e.font.family = SansSerif;
    e.font.pixelSize = pixelSize;
}

// Captions end at 148, amounts sit between 150 and 243: room for 999,999,999.99.
void summaryRow(ReportBand &band, const QString &caption, const QString &value, double top, bool dataValue,
                const QString &field = QString()) {
    // Despite its name, caption is the element's name, as value is: the printed wording is set
    // later through element(). The left edge of 0 is a placeholder, since endingAt derives it from
    // the right edge: 148 - 143 = 5 here, 243 - 93 = 150 for the value.
    useFont(band.addLabel(caption, 0, top).endingAt(148, 143), 13);
    // A data value reads its field from the snapshot's header; a plain label waits for
    // RLBand3BeforePrint to fill it, and field is then unused.
    ReportElement &v =
        dataValue ? band.addDataText(value, DataSourceKind::Header, field, 0, top) : band.addLabel(value, 0, top);
    useFont(v.endingAt(243, 93), 13);
    // A larger sum still stands whole, a size smaller.
    v.shrinkTo = 9;
}

} // namespace

TfprnDO3::TfprnDO3(QObject *parent) : QObject(parent), RLReport1(QStringLiteral("RLReport1")) {
    setObjectName(QStringLiteral("fprnDO3"));
    // Side margins of 5 mm leave 65 mm, about 245 pixels at 96 to the inch. Boxes and rules end by
    // 243, so a wider element would need the paper or the margins changed as well.
    RLReport1.pageSizeMm = QSizeF(75, 150);
    RLReport1.pageName = QStringLiteral("Receipt 75x150");
    RLReport1.marginsMm = QMarginsF(5, 3, 5, 0);
    RLReport1.printDialog = false;
    // The hooks hold this. The report is a member of the form, so the two are destroyed together.
    RLReport1.beforePrint = [this](BandedReport &r) { RLReport1BeforePrint(r); };

    ReportBand &title = RLReport1.addBand(QStringLiteral("RLBand1"), BandKind::Title, 115);
    useFont(title.addLabel(QStringLiteral("RLLabel1"), 0, 2, QStringLiteral("ใบส่งสินค้า")).centredOn(2, 240), 17);
    // The shop's lines stand on the paper whole: a long one is set smaller, then takes more lines.
    for (const auto &[name, top] : {std::pair{"RLLabel11", 27.0}, std::pair{"RLLabel14", 48.0}})
        useFont(title.addLabel(QString::fromLatin1(name), 0, top).centredOn(3, 243), 13);
    useFont(title.addLabel(QStringLiteral("RLLabel5"), 5, 72, QStringLiteral("ເລຊທີ່"), 150), 13);
    useFont(title.addLabel(QStringLiteral("RLLabel9"), 157, 74, QStringLiteral("ເລຊທີ່")), 13);
    useFont(
        title.addDataText(QStringLiteral("RLDBText4"), DataSourceKind::Header, QStringLiteral("INV_NO"), 5, 91, 150),
        13);
    useFont(title.addDataText(QStringLiteral("RLDBText5"), DataSourceKind::Header, QStringLiteral("INV_DATE"), 158, 91),
            13);
    title.addLine(QStringLiteral("RLDraw1"), 2, 109, 241);
    title.beforePrint = [this](ReportBand &b, const BandContext &) { RLBand1BeforePrint(b); };
    // Taken after the last element is placed, because reset() in the title hook goes back to this
    // layout. An element added below this line would not be part of it.
    title_.remember(title);

    ReportBand &detail = RLReport1.addBand(QStringLiteral("RLBand2"), BandKind::Detail, 19);
    // The quantity and the line amount stand whole whatever their size (a document's quantity may have
    // thirteen digits, an amount reach 999,999,999.99); the name between them gives way and is cut.
    ReportElement &quantity =
        detail.addDataText(QStringLiteral("RLDBText1"), DataSourceKind::Line, QStringLiteral("PRO_QTY"), 3, 0, 120);
    useFont(quantity, 12);
    // Set smaller where they are wider than their boxes, so that the name keeps a start to print.
    quantity.shrinkTo = 9;
    // This box runs from 41 to 197 and overlaps both the quantity's (3 to 123) and the amount's
    // (153 to 243). The overlap works because the name yields: without givesWay and clip a long
    // name would print over the figures.
    ReportElement &name =
        detail.addDataText(QStringLiteral("RLDBText2"), DataSourceKind::Line, QStringLiteral("PRO_NAME"), 41, 0, 156);
    name.clip = true;
    name.givesWay = true;
    useFont(name, 12);
    ReportElement &amount =
        detail.addDataText(QStringLiteral("RLDBText3"), DataSourceKind::Line, QStringLiteral("PRICE"), 0, 0)
            .endingAt(243, 90);
    useFont(amount, 12);
    amount.shrinkTo = 9;
    // Repeats the binding made at the start of the report, by whatever PrintCaller holds at that
    // moment.
    detail.beforePrint = [this](ReportBand &, const BandContext &) { BindDataSources(); };

    ReportBand &summary = RLReport1.addBand(QStringLiteral("RLBand3"), BandKind::Summary, 156);
    summary.addLine(QStringLiteral("RLDraw2"), 2, 0, 241);
    summaryRow(summary, QStringLiteral("RLLabel12"), QStringLiteral("RLDBText10"), 11, true,
               QStringLiteral("DISCOUNT"));
    summaryRow(summary, QStringLiteral("RLLabel2"), QStringLiteral("RLDBText11"), 32, true,
               QStringLiteral("SUM_TOTAL"));
    // The values of this row and the next two come from cglobal, not from the snapshot, so they
    // are labels. The currency's caption also has no text until the summary hook picks one.
    summaryRow(summary, QStringLiteral("RLLabel10"), QStringLiteral("RLLabel7"), 53, false);
    summaryRow(summary, QStringLiteral("RLLabel3"), QStringLiteral("RLLabel8"), 74, false);
    summaryRow(summary, QStringLiteral("RLLabel4"), QStringLiteral("RLLabel6"), 95, false);
    // Thai wording to start with; it stays when the bill language has no row in the summary hook's
    // caption table.
    summary.element(QStringLiteral("RLLabel12")).text = QStringLiteral("ส่วนลด");
    summary.element(QStringLiteral("RLLabel2")).text = QStringLiteral("รวมเงิน");
    summary.element(QStringLiteral("RLLabel3")).text = QStringLiteral("รับมา");
    summary.element(QStringLiteral("RLLabel4")).text = QStringLiteral("เงินทอน");
    useFont(summary.addLabel(QStringLiteral("RLLabel13"), 5, 129, QStringLiteral(".")), 13);
    summary.beforePrint = [this](ReportBand &b, const BandContext &) { RLBand3BeforePrint(b); };
}

PrintOutcome TfprnDO3::PrintByView(const QString &view1) {
    return PrintReportByView(RLReport1, view1);
}

void TfprnDO3::RLReport1BeforePrint(BandedReport &report) {
    // Works on a copy and writes it back, so the right and bottom margins survive. PrintTop = 2
    // and PrintLeft = 4 give 3 and 5 mm, the constructor's own values.
    QMarginsF m = report.marginsMm;
    m.setTop(cglobal::PrintTop + 1);
    m.setLeft(cglobal::PrintLeft + 1);
    report.marginsMm = m;
    BindDataSources();
    // The sales-document window's lines print as its letter and half-page forms print them (Lao as its
    // window shows them); the sale windows' lines as their fields show them.
    const bool document = cglobal::PrintCaller == QLatin1String("mobile");
    ReportBand &detail = report.band(QStringLiteral("RLBand2"));
    // The empty mask matters as much as the other one: it removes what an earlier "mobile"
    // document left on the reused elements.
    detail.element(QStringLiteral("RLDBText1")).mask = document ? printform::lineQuantityMask() : QString();
    detail.element(QStringLiteral("RLDBText3")).mask = document ? printform::lineAmountMask() : QString();
}

// A caller outside the hand-off binds nothing: the report keeps the document it printed last.
void TfprnDO3::BindDataSources() {
    if (isKnownCaller(cglobal::PrintCaller))
        RLReport1.data = PublishedPrintSnapshot(cglobal::PrintCaller);
}

void TfprnDO3::RLBand1BeforePrint(ReportBand &band) {
    using namespace cglobal;
    band.element(QStringLiteral("RLLabel11")).text = ShopHeadLine1;
    band.element(QStringLiteral("RLLabel14")).text = QStringLiteral("Tel. ") + ShopTel;
    // The shop texts are set before this point because fitting depends on them. Going back to the
    // remembered layout first keeps the downward shift of one receipt from adding to the next.
    title_.reset();
    // Starts at 13 pixels and may go down to 9 before a line is broken.
    title_.fit({"RLLabel11", "RLLabel14"}, 13, 9);
    ReportElement &title = band.element(QStringLiteral("RLLabel1"));
    ReportElement &numberCaption = band.element(QStringLiteral("RLLabel5"));
    ReportElement &dateCaption = band.element(QStringLiteral("RLLabel9"));
    const bool known = isKnownCaller(PrintCaller);
    if (BillLanguage == ScreenLanguage::Thai) {
        // For Thai, BillKind matters to this caller alone: 1 is a delivery note, 0 and 2 are
        // receipts, and another number leaves the title as it was.
        if (PrintCaller == QLatin1String("mobile")) {
            if (BillKind == 1)
                title.text = QStringLiteral("ใบส่งสินค้า");
            else if (BillKind == 0 || BillKind == 2)
                title.text = QStringLiteral("ใบเสร็จรับเงิน");
        } else if (known) {
            // The two sale windows print a receipt whatever BillKind says.
            title.text = QStringLiteral("ใบเสร็จรับเงิน");
        }
        if (known) {
            numberCaption.text = QStringLiteral("เลขที่ :");
            dateCaption.text = QStringLiteral("วันที่ :");
        }
    } else if (BillLanguage == ScreenLanguage::English) {
        // English and Lao titles follow BillKind for any caller, while the captions still need a
        // known one.
        if (BillKind == 1)
            title.text = QStringLiteral("Invoice");
        else if (BillKind == 2)
            title.text = QStringLiteral("Recieve");
        else if (BillKind == 0)
            title.text = QStringLiteral("Inv/Recv");
        if (known) {
            numberCaption.text = QStringLiteral("Bill No : ");
            dateCaption.text = QStringLiteral("Date : ");
        }
    } else if (BillLanguage == ScreenLanguage::Lao) {
        // One Lao title serves the three kinds; the range test keeps other numbers from changing
        // it.
        if (BillKind >= 0 && BillKind <= 2)
            title.text = QStringLiteral("ໃບຮັບເງິນ");
        if (known) {
            numberCaption.text = QStringLiteral("ເລກບິນ : ");
            dateCaption.text = QStringLiteral("ວັນທີ່ : ");
        }
    }
}

void TfprnDO3::RLBand3BeforePrint(ReportBand &band) {
    using namespace cglobal;
    ReportElement &currency = band.element(QStringLiteral("RLLabel10"));
    ReportElement &currencyAmount = band.element(QStringLiteral("RLLabel7"));
    ReportElement &cash = band.element(QStringLiteral("RLLabel8"));
    ReportElement &change = band.element(QStringLiteral("RLLabel6"));
    const bool cashLines = ShowCashLines != 0;
    // Visibility is set for all six first, since the currency test below can only hide. In the
    // other order this loop would bring a hidden currency line back.
    for (ReportElement *e : {&currency, &currencyAmount, &band.element(QStringLiteral("RLLabel3")), &cash,
                             &band.element(QStringLiteral("RLLabel4")), &change})
        e->visible = cashLines;

    // The currency is the item of the screen language's list the bill was paid in; the amounts are in the
    // shop's own currency, which needs no line of its own.
    const int item = ReceiptCurrency == QLatin1String("0")   ? 0
                     : ReceiptCurrency == QLatin1String("1") ? 1
                     : ReceiptCurrency == QLatin1String("2") ? 2
                                                             : -1;
    // Language, the screen's, selects the list; BillLanguage, the bill's, selects the home
    // currency. A ReceiptCurrency other than "0", "1" or "2" becomes item -1, and an empty result
    // leaves the caption alone.
    if (const std::optional<Currency> paid = CashListCurrency(Language, item)) {
        currency.text = *paid == Currency::Baht     ? QStringLiteral("= THB")
                        : *paid == Currency::Dollar ? QStringLiteral("= USD")
                                                    : QStringLiteral("= LAK");
        if (*paid == HomeCurrency(BillLanguage)) {
            currency.visible = false;
            currencyAmount.visible = false;
        }
    }

    // Written even when the lines are hidden, so the labels do not hold on to an earlier receipt's
    // sums.
    currencyAmount.text = FormatMask(ReceiptCurrencyAmount, Amount);
    cash.text = FormatMask(CashReceived, Amount);
    change.text = FormatMask(CashChange, Amount);

    // Rows must stand in the order of languageIndex (Thai, English, Lao) and columns in the order
    // discount, total, cash, change, because the assignments below go by position.
    const QString captions[3][4] = {
        {QStringLiteral("ส่วนลด"), QStringLiteral("รวมเงิน"), QStringLiteral("รับมา"), QStringLiteral("เงินทอน")},
        {QStringLiteral("Discount"), QStringLiteral("Total"), QStringLiteral("Cash"), QStringLiteral("Change")},
        {QStringLiteral("ສ່ວນລົດ"), QStringLiteral("ລວມເງິນ"), QStringLiteral("ຮັບມາ"), QStringLiteral("ເງຶນທອນ")}};
    const int bill = languageIndex(BillLanguage);
    // A negative index means a language without a row: the captions stay as they are and the table
    // is not read out of bounds.
    if (bill >= 0) {
        band.element(QStringLiteral("RLLabel12")).text = captions[bill][0];
        band.element(QStringLiteral("RLLabel2")).text = captions[bill][1];
        band.element(QStringLiteral("RLLabel3")).text = captions[bill][2];
        band.element(QStringLiteral("RLLabel4")).text = captions[bill][3];
    }
}
