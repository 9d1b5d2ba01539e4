#include "print/cprnlabel.h"

#include "core/cutil.h"
#include "core/lang.h"
#include "print/formsupport.h"

using namespace printform;

namespace {

const double kColumns[4] = {6, 160, 322, 482};
const double kRows[10] = {32, 96, 160, 223, 283, 345, 408, 469, 531, 595};
const QString SansSerif = QStringLiteral("Microsoft Sans Serif");
constexpr int TextPixels = 10;    // the design's size of the text line
constexpr int SmallestPixels = 7; // still read on a printed label

// The name and the price stand whole on the label's line, in a smaller font where they need it; a
// name too long even so keeps its start and loses its end, and the price stays whole.
void fitNameAndPrice(ReportElement &line, const QString &name, const QString &price) {
    line.text = name + QLatin1Char(' ') + price;
    fitToBox(line, TextPixels, SmallestPixels);
    if (fitsOneLine(line.font, line.text, line.width))
        return;
    const QList<qsizetype> ends = TextCutPoints(name);
    for (auto it = ends.crbegin(); it != ends.crend(); ++it) {
        const QString cut = name.left(*it).trimmed() + QStringLiteral("… ") + price;
        if (fitsOneLine(line.font, cut, line.width)) {
            line.text = cut;
            return;
        }
    }
    line.text = price;
}

QString barcodeName(int n) {
    return QStringLiteral("RLDBBarcode%1").arg(n);
}
QString textName(int n) {
    return QStringLiteral("RLLabel%1").arg(n + 1);
}

} // namespace

TBarcodeSheet::TBarcodeSheet() : RLReport1(QStringLiteral("RLReport1")) {
    setPaper(RLReport1, QSizeF(210, 297), QStringLiteral("A4"), QMarginsF(10, 10, 10, 10));
    RLReport1.beforePrint = [this](BandedReport &) {
        SheetPrice = Money::fromVariant(RLReport1.data.header.value(QStringLiteral("PRO_SPRICE")));
    };

    ReportBand &band = RLReport1.addBand(QStringLiteral("RLBand1"), BandKind::PageHeader, 673);
    for (int n = 1; n <= 40; ++n) {
        const double left = kColumns[(n - 1) % 4];
        const double top = kRows[(n - 1) / 4];
        // The rows stand 60 pixels apart at the closest: the bars with their digits end above the text
        // line of the label under them.
        ReportElement &bars = band.addBarcode(barcodeName(n), BarcodeKind::Ean13, left, top, 136, 42);
        bars.source = DataSourceKind::Header;
        bars.field = QStringLiteral("PRO_NO");
        // The code under the bars prints in the design's 13 pixels, the bars taking the rest of the box.
        bars.font.family = SansSerif;
        bars.font.pixelSize = 13;
        // The text line stands on the top edge of the bars.
        ReportElement &text = band.addLabel(textName(n), left + 10, top - 16, QString(), 116, Qt::AlignHCenter);
        useFont(text, SansSerif, TextPixels);
        text.height = 16;
        text.clip = true;
    }
    band.beforePrint = [this](ReportBand &b, const BandContext &) { RLBand1BeforePrint(b); };
}

void TBarcodeSheet::SetProduct(const QString &code, const QString &name, Money price) {
    RLReport1.data = DocumentSnapshot();
    RLReport1.data.header.setValue(QStringLiteral("PRO_NO"), code);
    RLReport1.data.header.setValue(QStringLiteral("PRO_NAME"), name);
    RLReport1.data.header.setValue(QStringLiteral("PRO_SPRICE"), price.toDouble());
}

void TBarcodeSheet::RLBand1BeforePrint(ReportBand &band) {
    ReportElement fitted = band.element(textName(1));
    fitNameAndPrice(fitted, RLReport1.data.header.value(QStringLiteral("PRO_NAME")).toString().trimmed(),
                    FormatMask(SheetPrice, QStringLiteral("#,##0.00")));
    const BarcodeKind kind = SheetBarcodeKind == QLatin1String("EAN13") ? BarcodeKind::Ean13 : BarcodeKind::Code128;
    for (int n = 1; n <= 40; ++n) {
        ReportElement &bars = band.element(barcodeName(n));
        ReportElement &line = band.element(textName(n));
        bars.barcodeKind = kind;
        bars.visible = line.visible = Ticked[std::size_t(n - 1)];
        line.text = fitted.text;
        line.font = fitted.font;
        line.designPixels = fitted.designPixels;
    }
}

QString TBarcodeSheet::Ean13Problem(const QString &code) {
    bool digits = code.size() == 13;
    for (const QChar c : code)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (digits && EncodeBarcode(BarcodeKind::Ean13, code).ok())
        return QString();
    return tri(QStringLiteral("รหัส %1 พิมพ์เป็นบาร์โค๊ด EAN-13 ไม่ได้: ต้องเป็นตัวเลข 13 หลัก "
                              "และหลักสุดท้ายต้องเป็นเลขตรวจสอบของ 12 หลักแรก"),
               QStringLiteral("The code %1 cannot be printed as EAN-13: it must be 13 digits, the last one "
                              "the check digit of the first twelve"),
               QStringLiteral("ລະຫັດ %1 ພິມເປັນບາໂຄດ EAN-13 ບໍ່ໄດ້: ຕ້ອງເປັນຕົວເລກ 13 ຫຼັກ "
                              "ແລະ ຫຼັກສຸດທ້າຍເປັນເລກກວດສອບຂອງ 12 ຫຼັກທຳອິດ"))
        .arg(code);
}
