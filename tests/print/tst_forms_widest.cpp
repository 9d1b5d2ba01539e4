#include "core/cglobal.h"
#include "core/lang.h"
#include "core/shopsettings.h"
#include "pdftools.h"
#include "print/cprnDO3.h"
#include "print/cprnDO4s.h"
#include "print/cprnDO8.h"
#include "print/cprnIN8.h"
#include "print/cprncard.h"
#include "print/cprnenvelope.h"
#include "print/cprnlabel.h"
#include "printfixtures.h"
#include "registers/engine/registerdescription.h"
#include "registers/productlistreport.h"
#include "reports/C_sTax.h"
#include "reports/cBest_Buy.h"
#include "reports/cPoint.h"
#include "reports/cexpire_product.h"
#include "reports/crbuy_sale_lod_sn.h"
#include "reports/crbuy_sale_name.h"
#include "reports/crbuy_sale_pro.h"
#include "reports/crepSale.h"
#include "reports/crepcust.h"
#include "reports/crepsupply.h"
#include "reports/engine/registerlisting.h"
#include "reports/reportlayout.h"
#include "reportwindows.h"
#include "ui/radiogroup.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

// Every printed form filled with the widest values its columns hold, in each bill language: written to a
// PDF through the form's own output and read back, no two words run into each other and every amount and
// tax id comes back whole; in the prepared pages every cut text stands in its box, every amount's box
// holds it and no two texts of a line meet.

namespace {

using printtest::record;

const double Widest = 999999999.99;
const QString WidestText = QStringLiteral("999,999,999.99");
const double Quantity13 = 9999999999999.0; // thirteen digits: a document line's quantity
const double TillQuantity = 999999.0;      // the largest a sale window takes
const QString TaxId = QStringLiteral("0105551234567");
const QString Code = QStringLiteral("MW8800WXQ-12345");

// A text of exactly n characters of sample, which is longer.
QString cut(const QString &sample, int n) {
    return sample.left(n);
}

struct Texts {
    QString name, unit, address, shop;
};

Texts textsOf(const QString &language) {
    if (language == QLatin1String("0"))
        return {cut(QStringLiteral("ผลิตภัณฑ์นมพาสเจอร์ไรส์รสจืดตราวัวแดงขนาดใหญ่พิเศษสำหรับร้านค้าปลีก"), 50),
                cut(QStringLiteral("กล่องใหญ่พิเศษ"), 10),
                cut(QStringLiteral("เลขที่ 9999/999 หมู่บ้านสวนหลวงพัฒนา ถนนพระรามที่เก้า แขวงห้วยขวาง เขตห้วยขวาง "
                                   "กรุงเทพมหานคร ประเทศไทย"),
                    80),
                cut(QStringLiteral("ห้างหุ้นส่วนจำกัดเคสตรอมเทรดดิ้งแอนด์ซัพพลายสาขาสำนักงานใหญ่"), 50)};
    if (language == QLatin1String("1"))
        return {QStringLiteral("EXTRA LARGE PREMIUM PASTEURISED WHOLE MILK BOTTLES"), QStringLiteral("CARTON-24X"),
                cut(QStringLiteral("9999/999 MOO 99 WORLD TRADE CENTRE BUILDING, RAMA IX ROAD, HUAI KHWANG, BANGKOK "
                                   "10310 THAILAND"),
                    80),
                QStringLiteral("KESTROM WHOLESALE TRADING AND SUPPLY COMPANY LIMIT")};
    return {cut(QStringLiteral("ເຂົ້າໜຽວລາວຄຸນນະພາບດີພິເສດຈາກແຂວງຫຼວງພະບາງຂະໜາດໃຫຍ່ສຳລັບຮ້ານຄ້າ"), 50),
            cut(QStringLiteral("ກະປ໋ອງໃຫຍ່ພິເສດ"), 10),
            cut(QStringLiteral("ເລກທີ 9999 ບ້ານໂພນສະອາດ ເມືອງໄຊເສດຖາ ນະຄອນຫຼວງວຽງຈັນ ສາທາລະນະລັດ ປະຊາທິປະໄຕ "
                               "ປະຊາຊົນລາວ"),
                80),
            cut(QStringLiteral("ບໍລິສັດ ເຄສຕຣອມ ການຄ້າ ແລະ ສະໜອງສິນຄ້າ ຈຳກັດ ສຳນັກງານໃຫຍ່"), 50)};
}

// A document of three lines: the widest of everything, a long name with ordinary numbers, and a short
// one with the largest amounts. Every header amount is the largest.
DocumentSnapshot widestDocument(const Texts &t, double quantity, const QStringList &masked, const QString &mask) {
    const SnapshotRecord header = record({{"INV_NO", "INVV2000001"},
                                          {"INV_DATE", "31/12/2567"},
                                          {"CUST_NO", "C123456789"},
                                          {"CUST_NAME", t.name},
                                          {"CUST_CARD", TaxId},
                                          {"REF_ORDER", cut(t.address, 50)},
                                          {"SALE_NAME", t.name},
                                          {"TAX_RATE", 7.0},
                                          {"TOTAL", Widest},
                                          {"DISCOUNT", Widest},
                                          {"AFTER_DISCOUNT", Widest},
                                          {"TAX", Widest},
                                          {"SUM_TOTAL", Widest}});
    DocumentSnapshot s = printtest::document(header, 3,
                                             [&](int i) {
                                                 const bool first = i == 0;
                                                 return record({{"PRO_NO", i == 2 ? QStringLiteral("A1") : Code},
                                                                {"PRO_NAME", i == 2 ? QStringLiteral("Tea") : t.name},
                                                                {"PRO_QTY", first    ? quantity
                                                                            : i == 1 ? 2.0
                                                                                     : TillQuantity},
                                                                {"PRO_UNIT", t.unit},
                                                                {"UNIT_PRICE", i == 1 ? 1250.5 : Widest},
                                                                {"DISCOUNT", first ? 100.0 : 0.0},
                                                                {"PRICE", i == 1 ? 2501.0 : Widest},
                                                                {"ATTRIB", first ? cut(Code + Code, 20) : QString()},
                                                                {"ATTRIB2", first ? t.name : QString()}});
                                             },
                                             {});
    s.setDisplayMask(masked, mask);
    return s;
}

// The shop's name as long as its column holds (80 characters), of whole words.
QString longShopName(const QString &language) {
    if (language == QLatin1String("0"))
        return QStringLiteral("บริษัท เคสตรอม อินเตอร์เนชั่นแนล เทรดดิ้ง แอนด์ ซัพพลาย เพื่อส่งออก จำกัด(มหาชน)");
    if (language == QLatin1String("1"))
        return QStringLiteral("KESTROM INTERNATIONAL WHOLESALE TRADING AND SUPPLIES FOR EXPORTS CO LTD (PUBLIC)");
    return QStringLiteral("ບໍລິສັດ ເຄສຕຣອມ ອິນເຕີເນຊັນແນລ ການຄ້າສົ່ງ ແລະ ສະໜອງສິນຄ້າ ເພື່ອການສົ່ງອອກ ຈຳກັດ.");
}

// The widest line of a listing, among ordinary ones: a bill number, product code, lot and order reference as
// long as their columns hold, a weighed quantity and an amount of a kip shop. A document number's fifth sign
// is its kind, which the listings choose by.
QString wideNumber(QChar kind) {
    return QStringLiteral("WWWW") + kind + QStringLiteral("999999");
}
const QString WideReference = QStringLiteral("PO-WXYZ-2026-0250-WXYZ-0123456789-WXYZ-0123456789W");
const QString WideLot = QStringLiteral("LOT-WXYZ-2026-0250-WXYZ-0123456789-WXYZW");
const QString WideTime = QStringLiteral("12:59:59 PM");
const double WideQuantity = 99999999.999;
const QString WideQuantityText = QStringLiteral("99,999,999.999");
// A kip-sized amount on an early row, the widest after the 200th.
const double KipAmount = 987653963.43;
const QString KipAmountText = QStringLiteral("987,653,963.43");

// The kinds of the sale and purchase documents of a listing's fixture.
struct LineKinds {
    QChar sale, receipt;
};

// The widest value of a kind in the line listings' fixture.
QString fixtureValue(const QString &kind, const LineKinds &documents, const QString &listing) {
    if (kind == QLatin1String("bill"))
        return wideNumber(documents.sale);
    if (kind == QLatin1String("receipt"))
        return wideNumber(documents.receipt);
    // A purchase's reference is as long as its column: twenty characters.
    if (kind == QLatin1String("reference"))
        return listing == QLatin1String("input VAT") ? WideReference.left(20) : WideReference;
    const QHash<QString, QString> values{{"amount", WidestText}, {"kip", KipAmountText}, {"quantity", WideQuantityText},
                                         {"time", WideTime},     {"lot", WideLot},       {"code", Code},
                                         {"card", TaxId}};
    return values.value(kind, QStringLiteral("<no value of kind ") + kind + QLatin1Char('>'));
}

// The end of the buyer's fax number, a word of its own that closes the buyer's address line.
const QString AddressEnd = QStringLiteral("021999998");

// The buyer's address line as the sales-document window composes it from the widest columns: both
// address lines, the province, the postcode, the telephone and the fax (25 characters each).
QString buyerAddress(const Texts &t) {
    const QString tel = QStringLiteral("+856 21 999 999 ext 9999");
    return t.address + QStringLiteral(" ") + t.address + QStringLiteral(" ") + t.address + QStringLiteral(" 10310") +
           QStringLiteral("  โทร. ") + QStringLiteral(" ") + tel + QStringLiteral(" +856 21 999 999 ") + AddressEnd;
}

// The shop's telephone of 25 characters.
const QString ShopTelephone = QStringLiteral("+856 21 999 999, 999 9999");

void setShopLines(const Texts &t) {
    using namespace cglobal;
    // As the print loaders compose them from the widest columns: the shop's name with the first word of
    // its address, both address lines, the province with postcode, telephone and tax id; the buyer's
    // attention and tax id.
    ShopHeadLine1 = t.shop + QStringLiteral(" ") + t.address.section(QLatin1Char(' '), 0, 0);
    ShopHeadLine2 = t.address + QStringLiteral(" ") + t.address;
    ShopHeadLine3 = t.name;
    ShopHeadLine4 = buyerAddress(t);
    ShopHeadLine5 = QStringLiteral(" ") + t.address + QStringLiteral(" 10310 โทร. ") + ShopTelephone +
                    QStringLiteral(" เลขประจำตัวผู้เสียภาษี  ") + TaxId;
    ShopHeadLine6 = t.name + QStringLiteral("    เลขประจำตัวผู้เสียภาษี  ") + TaxId;
    ShopName = t.shop;
    ShopTel = ShopTelephone;
    BillNo = QStringLiteral("INVV2000001");
    BillDate = QStringLiteral("31/12/2567");
    BillCustText1 = QStringLiteral("999 วัน");
    BillCustText2 = QStringLiteral("31/12/2567");
}

QStringList masked() {
    return {"PRO_QTY", "PRICE", "UNIT_PRICE", "DISCOUNT", "SUM_TOTAL"};
}

// The line fields as the window that prints them shows them.
QString windowMask() {
    return cglobal::Language == ScreenLanguage::Lao ? QStringLiteral("#,###.##") : QStringLiteral("#,##0.00");
}

bool isTextKind(const PlacedElement &e) {
    return (e.kind == ElementKind::Label || e.kind == ElementKind::DataText || e.kind == ElementKind::PageNumber) &&
           !e.text.isEmpty();
}

// Where an element's text stands: its width on its alignment, its box when it wraps.
QRectF inkOf(const PlacedElement &e) {
    if (e.wordWrap)
        return e.rect;
    const double w = ReportTextWidth(e.font, e.text);
    double left = e.rect.left();
    if (e.alignment & Qt::AlignRight)
        left = e.rect.right() - w;
    else if (e.alignment & Qt::AlignHCenter)
        left = e.rect.center().x() - w / 2;
    return QRectF(left, e.rect.top(), w, e.rect.height());
}

bool sameLine(const QRectF &a, const QRectF &b) {
    const double shared = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top());
    return shared > 0.25 * qMin(a.height(), b.height());
}

// What is wrong with the texts of a prepared page, one entry a fault.
QStringList layoutFaults(const PreparedPage &page, const QSizeF &pagePx, const QStringList &amounts) {
    QStringList faults;
    QList<const PlacedElement *> texts;
    for (const PlacedElement &e : page.elements) {
        if (!isTextKind(e))
            continue;
        texts << &e;
        const double width = ReportTextWidth(e.font, e.text);
        const QString what = e.name + QStringLiteral(" '") + e.text + QStringLiteral("'");
        if (e.clip && !e.wordWrap && width > e.rect.width())
            faults << what + QStringLiteral(" is not cut at its box");
        if (amounts.contains(e.text) && width > e.rect.width() + 0.5)
            faults << what + QStringLiteral(" is wider than its box");
        if (e.wordWrap && WrapReportText(e.font, e.text, e.rect.width(), e.words).size() * ReportLineSpacing(e.font) >
                              e.rect.height() + 0.5)
            faults << what + QStringLiteral(" wraps below its box");
        const QRectF ink = inkOf(e);
        if (ink.left() < 0 || ink.right() > pagePx.width() || ink.bottom() > pagePx.height())
            faults << what + QStringLiteral(" leaves the paper");
    }
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            const QRectF a = inkOf(*texts[i]), b = inkOf(*texts[j]);
            if (!sameLine(a, b))
                continue;
            const double gap = a.left() < b.left() ? b.left() - a.right() : a.left() - b.right();
            if (gap < 1)
                faults << texts[i]->name + QStringLiteral(" '") + texts[i]->text + QStringLiteral("' meets ") +
                              texts[j]->name + QStringLiteral(" '") + texts[j]->text + QStringLiteral("'");
        }
    }
    return faults;
}

// How often token stands as a word of its own among the texts of the prepared pages.
int layoutCount(const PreparedReport &report, const QString &token) {
    int n = 0;
    for (const PreparedPage &page : report.pages) {
        for (const PlacedElement &e : page.elements) {
            if (isTextKind(e) || e.kind == ElementKind::Barcode)
                n += int(e.text.split(QLatin1Char(' '), Qt::SkipEmptyParts).count(token));
        }
    }
    return n;
}

// A line field of a form: the element that prints it, and whether it is the text that gives way (cut at
// its box, its start printed) rather than one that prints whole.
struct LineField {
    const char *element;
    const char *field;
    bool givesWay;
};

QList<LineField> lineFieldsOf(const QString &form) {
    if (form.startsWith(QLatin1String("roll")))
        return {{"RLDBText1", "PRO_QTY", false}, {"RLDBText2", "PRO_NAME", true}, {"RLDBText3", "PRICE", false}};
    if (form.startsWith(QLatin1String("letter")))
        return {{"RLDBText1", "PRO_NO", false},   {"RLDBText2", "PRO_NAME", true},    {"RLDBText3", "PRO_QTY", false},
                {"RLDBText4", "PRO_UNIT", false}, {"RLDBText6", "UNIT_PRICE", false}, {"RLDBText7", "DISCOUNT", false},
                {"RLDBText5", "PRICE", false}};
    if (form == QLatin1String("half-page requisition"))
        return {{"RLDBText1", "PRO_NO", false},
                {"RLDBText2", "PRO_NAME", true},
                {"RLDBText11", "PRO_QTY", false},
                {"RLDBText12", "UNIT_PRICE", false}};
    if (form.startsWith(QLatin1String("half-page")))
        return {{"RLDBText1", "PRO_NO", false},
                {"RLDBText2", "PRO_NAME", true},
                {"RLDBText11", "PRO_QTY", false},
                {"RLDBText12", "UNIT_PRICE", false},
                {"RLDBText5", "PRICE", false}};
    if (form == QLatin1String("goods receipt"))
        return {{"RLDBText1", "PRO_NO", false},   {"RLDBText2", "PRO_NAME", true},    {"RLDBText3", "PRO_QTY", false},
                {"RLDBText4", "PRO_UNIT", false}, {"RLDBText6", "UNIT_PRICE", false}, {"RLDBText7", "DISCOUNT", false},
                {"RLDBText5", "PRICE", false}};
    return {};
}

// The addresses a form prints, each by the element that prints it and the whole text it must print.
QList<std::pair<QString, QString>> addressesOf(const QString &form, const Texts &t) {
    using namespace cglobal;
    if (form.startsWith(QLatin1String("roll")))
        return {{"RLLabel11", ShopHeadLine1}, {"RLLabel14", QStringLiteral("Tel. ") + ShopTel}};
    if (form.startsWith(QLatin1String("letter")))
        return {{"l_of_sum2", ShopHeadLine2}, {"l_cust_sum2", ShopHeadLine4}};
    if (form.startsWith(QLatin1String("half-page")))
        return {{"RLDBText10", ShopHeadLine2},
                {"RLDBText4", ShopHeadLine5},
                {"l_cust_sum2", ShopHeadLine4},
                {"RLDBText6", ShopHeadLine6}};
    if (form == QLatin1String("goods receipt"))
        return {{"l_of_sum2", QStringLiteral("Tel. ") + ShopTel}};
    if (form == QLatin1String("envelope"))
        return {{"RLLabel19", t.address + QStringLiteral("  ") + t.address},
                {"RLLabel20", t.address + QStringLiteral("  10310 โทร.") + ShopTel},
                {"RLLabel8", t.address + QStringLiteral(" ") + t.address},
                {"RLLabel3", t.address + QStringLiteral(" 10310")},
                {"RLLabel17", QStringLiteral("โทร. ") + ShopTel + QStringLiteral("  ") + ShopTel}};
    return {};
}

// The values of the lines that do not print as the data hold them, one entry a fault: a value the data
// hold prints on its row, whole (a number as its value), and the text that gives way prints its start.
QStringList lineValueFaults(const PreparedReport &layout, const DocumentSnapshot &document,
                            const QList<LineField> &fields) {
    QStringList faults;
    for (const LineField &f : fields) {
        QList<const PlacedElement *> rows;
        for (const PreparedPage &page : layout.pages)
            rows << page.find(QString::fromLatin1(f.element));
        if (rows.size() != document.lines.size()) {
            faults << QStringLiteral("%1 prints on %2 rows of %3")
                          .arg(QString::fromLatin1(f.element))
                          .arg(rows.size())
                          .arg(document.lines.size());
            continue;
        }
        for (int i = 0; i < rows.size(); ++i) {
            const QVariant value = document.lines[i].value(QString::fromLatin1(f.field));
            const QString printed = rows[i]->text;
            const QString what = QStringLiteral("row %1 %2 %3 '%4'")
                                     .arg(i + 1)
                                     .arg(QString::fromLatin1(f.element), QString::fromLatin1(f.field), printed);
            if (value.typeId() == QMetaType::Double) {
                bool number = false;
                const double read = QString(printed).remove(QLatin1Char(',')).toDouble(&number);
                if (value.toDouble() != 0 && (!number || qAbs(read - value.toDouble()) > 0.005))
                    faults << what + QStringLiteral(" is not ") + QString::number(value.toDouble(), 'f', 2);
                continue;
            }
            const QString held = value.toString();
            if (held.isEmpty())
                continue;
            if (printed.isEmpty())
                faults << what + QStringLiteral(" prints empty");
            else if (f.givesWay ? !held.startsWith(printed) : printed != held)
                faults << what + QStringLiteral(" is not ") + held;
        }
    }
    return faults;
}

// A value of column as long as the register lets a user type it, repeated from sample.
QString registerWide(const RegisterDescription &r, const char *column, const QString &sample) {
    const RegisterField *f = r.field(QString::fromLatin1(column));
    const int n = f ? f->maxLength : 0;
    QString text = sample;
    while (text.size() < n)
        text += QStringLiteral(" ") + sample;
    return text.left(n);
}

// One row of a register listing as entered and as it must print.
struct ListingRow {
    QString code, name, address;
    QString telEnd, faxEnd; // the last word of the telephone and fax: one of each per row on paper
};

// Rows of the register of kind: two of every three as wide as the register takes (the address line of
// both address lines, the province, the post code, the telephone and the fax), the third a short one
// under them. Each row's telephone and fax end in words of their own.
QList<ListingRow> fillRegister(TestDb &db, ListingKind kind, const Texts &t, int rows) {
    const bool staff = kind == ListingKind::Staff;
    const RegisterDescription &r = staff                            ? StaffRegister()
                                   : kind == ListingKind::Suppliers ? SupplierRegister()
                                                                    : CustomerRegister();
    const QString table = ListingTable(kind);
    // The listing holds these rows alone (the file comes with a cash customer and a salesperson).
    if (!db.exec(QStringLiteral("delete from ") + table))
        return {};
    QList<ListingRow> out;
    for (int i = 0; i < rows; ++i) {
        const bool wide = i % 3 != 2;
        const QString no = QString::number(i + 1).rightJustified(4, QLatin1Char('0'));
        ListingRow row;
        row.code = QStringLiteral("MW88") + no;
        row.name = wide ? registerWide(r, staff ? "sale_name" : "cust_name", t.name + QStringLiteral(" ") + t.shop)
                        : QStringLiteral("Tea") + no;
        const QString add =
            wide ? registerWide(r, staff ? "sale_add1" : "cust_add1", t.address) : QStringLiteral("1 Rd");
        const QString province = wide ? registerWide(r, staff ? "sale_add4" : "cust_add4", t.address) : QString();
        const QString zip = registerWide(r, staff ? "sale_zip" : "cust_zip", QStringLiteral("10310"));
        row.telEnd = QStringLiteral("T") + no;
        row.faxEnd = staff ? QString() : QStringLiteral("F") + no;
        const QString tel = QStringLiteral("+856 21 999 999 ext ") + row.telEnd;
        const QString fax = staff ? QString() : QStringLiteral("+856 21 888 888 ext ") + row.faxEnd;
        row.address = ListingAddressLine(add, wide ? add : QString(), province, zip, tel, fax);
        const QString group = registerWide(r, staff ? "div_no" : "cust_group", QStringLiteral("WWW"));
        // The credit term fills its six characters.
        const QString sql =
            staff ? QStringLiteral("insert into sale (sale_no, sale_name, div_no, sale_add1, sale_add2, "
                                   "sale_add4, sale_zip, sale_tel) values (?, ?, ?, ?, ?, ?, ?, ?)")
                  : QStringLiteral("insert into %1 (cust_no, cust_name, cust_group, cust_add1, cust_add2, "
                                   "cust_add4, cust_zip, cust_tel, cust_fax, cust_cre, cust_disc) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, '999999', 99.99)")
                        .arg(table);
        QVariantList binds{row.code, row.name, group, add, wide ? add : QString(), province, zip, tel};
        if (!staff)
            binds << fax;
        if (!db.exec(sql, binds))
            return {};
        out << row;
    }
    return out;
}

// A listing printed: its layout, its detail band, the texts each column must print row by row, and the
// words that must each stand once on paper.
struct PrintedListing {
    PreparedReport layout;
    QString detail;
    QList<std::pair<QString, QStringList>> whole;
    QStringList words;
    int wideRows = 0; // rows of texts wider than their columns
};

// Texts of a page whose boxes cross, one entry a pair: two rows' texts, or two texts of a row.
QStringList crossingTexts(const PreparedPage &page) {
    QList<const PlacedElement *> texts;
    for (const PlacedElement &e : page.elements) {
        if (isTextKind(e))
            texts << &e;
    }
    QStringList out;
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            if (inkOf(*texts[i]).intersects(inkOf(*texts[j])))
                out << texts[i]->name + QStringLiteral(" '") + texts[i]->text + QStringLiteral("' crosses ") +
                           texts[j]->name + QStringLiteral(" '") + texts[j]->text + QStringLiteral("'");
        }
    }
    return out;
}

} // namespace

class TestFormsWidest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void widestValuesStandApart_data();
    void widestValuesStandApart();
    void shrunkTextKeepsItsBaseline_data();
    void shrunkTextKeepsItsBaseline();
    void listingRowsPrintWhole_data();
    void listingRowsPrintWhole();
    void listingFiguresPrintWhole_data();
    void listingFiguresPrintWhole();
    void shopNamePrintsWhole_data();
    void shopNamePrintsWhole();

private:
    // The form printed through its own output into the PDF of out_; its layout as the print laid it out.
    PreparedReport printForm(const QString &form, const Texts &t);
    PreparedReport printDocumentForm(DocumentForm &form, const Texts &t);
    PreparedReport printOutputVat(const Texts &t);
    // The listing of rows of the widest values, through the window that prints it where there is one.
    PrintedListing printListing(const QString &listing, const Texts &t);
    // Sale and purchase lines of March 2026, their lots expiring in the year: ordinary ones with the
    // kip-sized amount on the 120th and the widest of every column on the 230th. False when not written.
    bool fillLines(const Texts &t, const LineKinds &documents);
    // The line listing through the window that prints it.
    PreparedReport printLineListing(const QString &listing);

    QTemporaryDir dir_;
    FakePrintOutput out_;
    ReportWindowFixture windows_;
};

void TestFormsWidest::init() {
    ResetPrintState();
    out_.calls.clear();
    out_.pdfPath = dir_.filePath(QStringLiteral("form.pdf"));
    QFile::remove(out_.pdfPath);
    setPrintOutput(&out_);
}

void TestFormsWidest::cleanup() {
    windows_.stop();
    setPrintOutput(nullptr);
    ClearPrintSnapshots();
}

void TestFormsWidest::widestValuesStandApart_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("amounts"); // how many 999,999,999.99 the form prints at the least
    const struct {
        const char *form;
        int amounts;
    } forms[] = {{"roll receipt", 7},
                 {"roll delivery note", 4},
                 {"letter set", 9},
                 {"letter delivery note", 9},
                 {"letter receipt", 9},
                 {"half-page set", 7},
                 {"half-page delivery note", 7},
                 {"half-page receipt", 7},
                 {"half-page requisition", 4},
                 {"goods receipt", 9},
                 {"labels", 40},
                 {"member card", 0},
                 {"envelope", 0},
                 {"output VAT", 4}};
    const char *languages[] = {"th", "en", "lo"};
    for (const auto &f : forms) {
        for (int l = 0; l < 3; ++l)
            QTest::addRow("%s, %s", f.form, languages[l])
                << QString::fromLatin1(f.form) << QString::number(l) << f.amounts;
    }
}

void TestFormsWidest::widestValuesStandApart() {
    QFETCH(QString, form);
    QFETCH(QString, language);
    QFETCH(int, amounts);
    cglobal::Language = cglobal::BillLanguage = languageFromSetting(language);
    const Texts t = textsOf(language);
    QCOMPARE(t.name.size(), 50);
    const PreparedReport layout = printForm(form, t);
    QCOMPARE(out_.calls, QStringList{"preview"});
    QVERIFY(layout.pageCount() >= 1);

    const QString quantity = FormatMask(Money::fromDouble(Quantity13), windowMask());
    const QString tillQuantity = FormatMask(Money::fromDouble(TillQuantity), windowMask());
    const QStringList tokens = {WidestText, quantity, tillQuantity, TaxId};
    for (int p = 0; p < layout.pageCount(); ++p) {
        const QStringList faults = layoutFaults(layout.pages[p], layout.pageSizePx(), tokens);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(p + 1) + faults.join('\n')));
    }
    QVERIFY2(layoutCount(layout, WidestText) >= amounts, qPrintable(QString::number(layoutCount(layout, WidestText))));
    // Every value of the lines prints, whole but for the name that gives way to them.
    const DocumentSnapshot held =
        widestDocument(t, form == QLatin1String("roll receipt") ? TillQuantity : Quantity13, masked(), windowMask());
    const QStringList missing = lineValueFaults(layout, held, lineFieldsOf(form));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    // Every address prints whole, wrapped where it must, on the first page and on every page whose header
    // carries it (the faults above hold it inside the paper and clear of every other text).
    for (int p = 0; p < layout.pageCount(); ++p) {
        for (const auto &[element, address] : addressesOf(form, t)) {
            const QList<const PlacedElement *> placed = layout.pages[p].find(element);
            QCOMPARE(placed.size(), p == 0 ? 1 : int(placed.size()));
            for (const PlacedElement *e : placed)
                QCOMPARE(e->text, address);
        }
    }
    const bool letter = form.startsWith(QLatin1String("letter")) || form.startsWith(QLatin1String("half-page"));

    const QString pdf = out_.pdfPath;
    QCOMPARE(ReadPdfInfo(pdf).pages, layout.pageCount());
    QList<PdfWord> words;
    for (int p = 1; p <= layout.pageCount(); ++p) {
        const QList<PdfWord> page = PdfWords(pdf, p);
        QVERIFY(!page.isEmpty());
        const QStringList crowded = CrowdedWords(page);
        QVERIFY2(crowded.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(p) + crowded.join('\n')));
        words << page;
    }
    if (letter) {
        int ends = 0;
        for (const PdfWord &w : words)
            ends += w.text == AddressEnd ? 1 : 0;
        QCOMPARE(ends, layout.pageCount());
    }
    // Each amount and tax id placed comes back as a word of its own, whole: no digit lost under a caption,
    // none joined to its neighbour.
    for (const QString &token : tokens) {
        int read = 0;
        for (const PdfWord &w : words)
            read += w.text == token ? 1 : 0;
        QVERIFY2(
            read == layoutCount(layout, token),
            qPrintable(QStringLiteral("%1: %2 read, %3 printed").arg(token).arg(read).arg(layoutCount(layout, token))));
    }
}

// Every text a form sets smaller to fit its box stands on its line's baseline: that of the text beside it
// on the same designed line, or for the member card's caption that of its design's place.
void TestFormsWidest::shrunkTextKeepsItsBaseline_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shrunk");
    QTest::addColumn<QString>("beside"); // empty: the design's top and size below
    QTest::addColumn<double>("designTop");
    QTest::addColumn<int>("designPixels");
    QTest::newRow("letter, salesperson") << "letter receipt"
                                         << "0"
                                         << "RLDBText16"
                                         << "l_cust_sum14" << 0.0 << 0;
    QTest::newRow("half-page, unit price") << "half-page receipt"
                                           << "0"
                                           << "RLDBText12"
                                           << "RLDBText11" << 0.0 << 0;
    QTest::newRow("member card, identity caption") << "member card"
                                                   << "0"
                                                   << "RLLabel13"
                                                   << "" << 141.0 << 12;
}

void TestFormsWidest::shrunkTextKeepsItsBaseline() {
    QFETCH(QString, form);
    QFETCH(QString, language);
    QFETCH(QString, shrunk);
    QFETCH(QString, beside);
    QFETCH(double, designTop);
    QFETCH(int, designPixels);
    cglobal::Language = cglobal::BillLanguage = languageFromSetting(language);
    const PreparedReport layout = printForm(form, textsOf(language));
    QVERIFY(layout.pageCount() >= 1);
    const PreparedPage &page = layout.pages[0];
    const PlacedElement *text = page.first(shrunk);
    QVERIFY(text);
    double baseline = designTop;
    ReportFont design = text->font;
    design.pixelSize = designPixels;
    if (!beside.isEmpty()) {
        const PlacedElement *other = page.first(beside);
        QVERIFY(other);
        design.pixelSize = other->font.pixelSize;
        baseline = other->rect.top();
    }
    baseline += ReportAscent(design);
    QVERIFY2(text->font.pixelSize < design.pixelSize,
             qPrintable(QStringLiteral("'%1' is not set smaller: %2").arg(text->text).arg(text->font.pixelSize)));
    const double printed = text->rect.top() + ReportAscent(text->font);
    QVERIFY2(
        qAbs(printed - baseline) <= 0.5,
        qPrintable(QStringLiteral("'%1' stands on %2, its line on %3").arg(text->text).arg(printed).arg(baseline)));
    if (shrunk == QLatin1String("RLDBText16")) {
        // The salesperson reaches up to what the credit term's caption prints before it is cut.
        const PlacedElement *credit = page.first("l_cust_sum9");
        QVERIFY(credit);
        const double creditInk = credit->rect.right() - ReportTextWidth(credit->font, credit->text);
        QVERIFY2(text->rect.right() >= creditInk - 5,
                 qPrintable(QStringLiteral("%1 against %2").arg(text->rect.right()).arg(creditInk)));
    }
}

// The register listings print every code, name and address whole, however long the register lets them
// be: set smaller, then wrapped within the column, the row growing and the rows under it moving down,
// every row on a page above its foot.
void TestFormsWidest::listingRowsPrintWhole_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("language");
    const char *languages[] = {"th", "en", "lo"};
    for (const char *listing : {"customer listing", "supplier listing", "staff listing", "product list"}) {
        for (int i = 0; i < 3; ++i)
            QTest::addRow("%s, %s", listing, languages[i]) << QString::fromLatin1(listing) << QString::number(i);
    }
}

void TestFormsWidest::listingRowsPrintWhole() {
    QFETCH(QString, listing);
    QFETCH(QString, language);
    QVERIFY(windows_.start());
    cglobal::Language = languageFromSetting(language);
    windows_.out->pdfPath = out_.pdfPath;
    const PrintedListing printed = printListing(listing, textsOf(language));
    QCOMPARE(windows_.out->calls, QStringList{"preview"});
    const PreparedReport &layout = printed.layout;
    QVERIFY2(layout.pageCount() >= 2, qPrintable(QString::number(layout.pageCount())));

    const double foot = layout.pageSizePx().height() - mmToDesignPx(layout.marginsMm.bottom());
    QMap<QString, QStringList> texts;
    QSet<double> grownRows;
    for (int p = 0; p < layout.pageCount(); ++p) {
        const PreparedPage &page = layout.pages[p];
        QStringList faults = layoutFaults(page, layout.pageSizePx(), {}) + crossingTexts(page);
        for (const PlacedElement &e : page.elements) {
            if (e.band != printed.detail)
                continue;
            if (e.rect.bottom() > foot)
                faults << e.name + QStringLiteral(" '") + e.text + QStringLiteral("' runs past the page's foot");
            // A text is set smaller before it wraps: one that takes lines does so at the floor.
            if (e.wordWrap && e.font.pixelSize != 10)
                faults << e.name + QStringLiteral(" '") + e.text +
                              QStringLiteral("' wraps at %1").arg(e.font.pixelSize);
            if (e.wordWrap)
                grownRows.insert(p * 10000 + e.rect.top());
            texts[e.name] << e.text;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(p + 1) + faults.join('\n')));
    }
    for (const auto &[element, held] : printed.whole)
        QCOMPARE(texts.value(element), held);
    // Every wide row takes lines.
    QVERIFY2(grownRows.size() >= printed.wideRows, qPrintable(QString::number(grownRows.size())));

    // On paper: the pages, no two words run together, and each row's words of its own once.
    const QString pdf = out_.pdfPath;
    QCOMPARE(ReadPdfInfo(pdf).pages, layout.pageCount());
    QMap<QString, int> read;
    for (int p = 1; p <= layout.pageCount(); ++p) {
        const QList<PdfWord> words = PdfWords(pdf, p);
        QVERIFY(!words.isEmpty());
        const QStringList crowded = CrowdedWords(words);
        QVERIFY2(crowded.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(p) + crowded.join('\n')));
        for (const PdfWord &word : words)
            ++read[word.text];
    }
    for (const QString &word : printed.words)
        QVERIFY2(read.value(word) == 1, qPrintable(word + QStringLiteral(": ") + QString::number(read.value(word))));
}

// Every printed line listing prints its amounts, quantities, codes, lots, dates and times whole, whichever
// row holds the widest: set smaller within their columns (a lot too long for that in lines), never cut,
// where the painter would cut what does not stand in its box.
void TestFormsWidest::listingFiguresPrintWhole_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("elements"); // the columns of figures and codes
    QTest::addColumn<QStringList>("kinds");    // what they must print whole, by kind (fixtureValue)
    const QStringList sales{"amount", "kip", "quantity", "bill"};
    const QStringList lots{"RLDBText1", "RLDBText2", "RLDBText6", "RLDBText7"};
    const QStringList serials{"RLDBText11", "RLDBText12", "RLDBText15", "RLDBText16", "RLDBText18"};
    const QStringList vat{"RLDBText1", "RLDBText2", "RLDBText3", "RLDBText5", "RLDBText7", "RLDBText8"};
    const struct {
        const char *listing;
        QStringList elements;
        QStringList widest;
    } listings[] = {
        {"sales by date and time",
         {"RLDBText1", "RLDBText2", "RLDBText3", "RLDBText6", "RLDBText8"},
         sales + QStringList{"time"}},
        {"sales by product", {"RLDBText1", "RLDBText2", "RLDBText3", "RLDBText6", "RLDBText8"}, sales},
        // The first layout's details (lot and serial) are laid out in lines of their own.
        {"sales by lot", lots, sales},
        {"purchases by lot", lots, {"amount", "kip", "receipt"}},
        {"sales by serial", serials, sales + QStringList{"lot"}},
        {"purchases by serial", serials, {"amount", "kip", "receipt", "lot"}},
        {"expiring lots",
         {"RLDBText1", "RLDBText2", "RLDBText4", "RLDBText5", "RLDBText7"},
         {"receipt", "code", "lot", "quantity"}},
        {"best-selling", {"RLDBText1", "RLDBText3", "RLDBText4"}, {"code", "quantity", "amount"}},
        {"most bought", {"RLDBText1", "RLDBText3", "RLDBText4"}, {"code", "amount"}},
        {"output VAT", vat, {"bill", "reference", "card", "amount", "kip"}},
        {"input VAT", vat, {"receipt", "reference", "card", "amount", "kip"}},
        {"re-order point", {"RLDBText1", "RLDBText3", "RLDBText4"}, {"code", "quantity"}},
    };
    const char *languages[] = {"th", "en", "lo"};
    for (const auto &l : listings) {
        for (int i = 0; i < 3; ++i)
            QTest::addRow("%s, %s", l.listing, languages[i])
                << QString::fromLatin1(l.listing) << QString::number(i) << l.elements << l.widest;
    }
}

void TestFormsWidest::listingFiguresPrintWhole() {
    QFETCH(QString, listing);
    QFETCH(QString, language);
    QFETCH(QStringList, elements);
    QFETCH(QStringList, kinds);
    QVERIFY(windows_.start());
    cglobal::Language = languageFromSetting(language);
    windows_.out->pdfPath = out_.pdfPath;
    // The VAT listings take the documents with VAT, the others those without, as the shop's setting says.
    const bool withVat = listing.endsWith(QLatin1String("VAT"));
    const LineKinds documents{withVat ? QLatin1Char('2') : QLatin1Char('1'),
                              withVat ? QLatin1Char('4') : QLatin1Char('3')};
    QVERIFY(fillLines(textsOf(language), documents));
    QStringList widest;
    for (const QString &kind : kinds)
        widest << fixtureValue(kind, documents, listing);
    const PreparedReport layout = printLineListing(listing);
    QCOMPARE(windows_.out->calls, QStringList{"preview"});
    // A page for each fifty lines or so; the products' lists have a row a product.
    const bool products = listing == QLatin1String("best-selling") || listing == QLatin1String("most bought");
    QVERIFY2(layout.pageCount() >= (products ? 1 : 4), qPrintable(QString::number(layout.pageCount())));

    QSet<QString> printed;
    QStringList faults;
    for (const PreparedPage &page : layout.pages) {
        // A code in lines keeps clear of every other text, a second line of its row included; a name is
        // cut at its box.
        QList<std::pair<const PlacedElement *, QRectF>> inks;
        for (const PlacedElement &e : page.elements) {
            if (isTextKind(e))
                inks.append({&e, e.clip                               ? inkOf(e).intersected(e.rect)
                                 : e.text.contains(QLatin1Char('\n')) ? e.rect // the details' own lines
                                                                      : inkOf(e)});
        }
        for (const auto &[e, ink] : inks) {
            if (!elements.contains(e->name))
                continue;
            for (const auto &[other, otherInk] : inks) {
                if (other != e && ink.intersects(otherInk))
                    faults << e->name + QStringLiteral(" '") + e->text + QStringLiteral("' crosses ") + other->name +
                                  QStringLiteral(" '") + other->text + QStringLiteral("'");
            }
        }
        for (const PlacedElement &e : page.elements) {
            if (!elements.contains(e.name) || e.text.isEmpty())
                continue;
            printed.insert(e.text);
            const QString what = e.name + QStringLiteral(" '") + e.text + QStringLiteral("'");
            if (e.wordWrap) {
                if (WrapReportText(e.font, e.text, e.rect.width()).size() * ReportLineSpacing(e.font) >
                    e.rect.height() + 0.5)
                    faults << what + QStringLiteral(" wraps below its row");
            } else if (ReportTextWidth(e.font, e.text) > e.rect.width()) {
                faults << what + QStringLiteral(" is cut at %1 px").arg(e.font.pixelSize);
            } else if (e.font.pixelSize < ListingFloorPixels) {
                faults << what + QStringLiteral(" is set at %1 px").arg(e.font.pixelSize);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    for (const QString &value : widest)
        QVERIFY2(printed.contains(value), qPrintable(value + QStringLiteral(" is not printed whole")));

    // On paper, each amount and bill number comes back whole as often as it is placed.
    const QString pdf = out_.pdfPath;
    QCOMPARE(ReadPdfInfo(pdf).pages, layout.pageCount());
    QMap<QString, int> read;
    for (int p = 1; p <= layout.pageCount(); ++p) {
        for (const PdfWord &word : PdfWords(pdf, p))
            ++read[word.text];
    }
    for (const QString &token :
         {WidestText, KipAmountText, wideNumber(documents.sale), wideNumber(documents.receipt)}) {
        if (!widest.contains(token))
            continue;
        QVERIFY2(read.value(token) == layoutCount(layout, token) && read.value(token) > 0,
                 qPrintable(QStringLiteral("%1: %2 read, %3 printed")
                                .arg(token)
                                .arg(read.value(token))
                                .arg(layoutCount(layout, token))));
    }
}

bool TestFormsWidest::fillLines(const Texts &t, const LineKinds &documents) {
    TestDb &db = *windows_.t;
    bool ok = db.exec(QStringLiteral("begin"));
    // The party of every document, with its branch and tax id, in both registers.
    for (const char *party : {"customer", "supply"})
        ok = ok && db.exec(QStringLiteral("insert into %1 (cust_no, cust_name, cust_attn, cust_card) values "
                                          "('C1', ?, ?, ?)")
                               .arg(QLatin1String(party)),
                           {t.name, cut(t.address, 50), TaxId});
    for (int i = 0; i < 250 && ok; ++i) {
        const bool wide = i == 229;
        const QString bill = wide ? wideNumber(documents.sale)
                                  : QStringLiteral("INVN%1%2").arg(documents.sale).arg(i + 1, 6, 10, QLatin1Char('0'));
        const QString receipt =
            wide ? wideNumber(documents.receipt)
                 : QStringLiteral("RECN%1%2").arg(documents.receipt).arg(i + 1, 6, 10, QLatin1Char('0'));
        const QString code = wide ? Code : QStringLiteral("A%1").arg(i % 7);
        const QString lot = wide ? WideLot : QStringLiteral("L%1").arg(i + 1);
        const QString reference = wide ? WideReference : QStringLiteral("PO-%1").arg(i + 1);
        const QString name = i % 3 == 0 ? t.name : QStringLiteral("Tea");
        const double quantity = wide ? WideQuantity : 1;
        const double amount = wide ? Widest : i == 119 ? KipAmount : 30;
        const double vat = wide ? Widest : 2.1;
        ok = db.exec(QStringLiteral("insert into invoice (inv_no, of_no, inv_date, inv_time, cust_no, cust_name, "
                                    "sale_no, sale_name, discount, ref_order, total, tax) values (?, '000', "
                                    "'05/03/2026', ?, 'C1', ?, 'S1', ?, 0, ?, ?, ?)"),
                     {bill, wide ? WideTime : QStringLiteral("10:00:00"), t.name, t.name, reference, amount, vat}) &&
             db.exec(QStringLiteral("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, "
                                    "attrib2, pro_qty, pro_unit, unit_price, discount, price, tax, total, stk_post) "
                                    "values (?, '000', '05/03/2026', ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, 1)"),
                     {bill, code, name, lot, lot, quantity, t.unit, amount, amount, amount}) &&
             db.exec(QStringLiteral("insert into order0 (inv_no, of_no, inv_date, cust_no, cust_name, discount, "
                                    "ref_order, total, tax) values (?, '000', '05/03/2026', 'C1', ?, 0, ?, ?, ?)"),
                     {receipt, t.name, reference.left(20), amount, vat}) &&
             db.exec(QStringLiteral("insert into order1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2, "
                                    "pro_qty, pro_unit, unit_price, price, tax, total, stk_post, exp_date) values "
                                    "(?, '000', '05/03/2026', ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 2, '31/12/2026')"),
                     {receipt, code, name, lot, lot, quantity * 2, t.unit, amount, amount, amount}) &&
             // The products, their re-order points among them.
             db.exec(QStringLiteral("insert into product (pro_no, pro_name, pro_unit, pro_total, pro_rorder) values "
                                    "(?, ?, ?, 1, ?)"),
                     {wide ? Code : QStringLiteral("P%1").arg(i + 1, 3, 10, QLatin1Char('0')), name, t.unit,
                      wide ? WideQuantity : 5.0});
    }
    return db.exec(QStringLiteral("commit")) && ok;
}

PreparedReport TestFormsWidest::printLineListing(const QString &listing) {
    if (listing == QLatin1String("expiring lots")) {
        auto *w = windows_.open(new Texpire_product);
        w->picker1->setText(QStringLiteral("31/12/2026"));
        QTest::keyClick(w->Button3, Qt::Key_Space);
        QTest::keyClick(w->SpeedButton8, Qt::Key_Space);
        return w->RLReport1.prepare();
    }
    if (listing.endsWith(QLatin1String("VAT"))) {
        cglobal::TaxReportKind = listing.startsWith(QLatin1String("input")) ? 0 : 1;
        auto *w = windows_.open(new TsTax);
        w->ComboBox1->setCurrentText(QStringLiteral("03"));
        w->ComboBox2->setCurrentText(QStringLiteral("2026"));
        QTest::keyClick(w->SpeedButton2, Qt::Key_Space);
        QTest::keyClick(w->BitBtn4, Qt::Key_Space);
        return w->RLReport1.prepare();
    }
    if (listing == QLatin1String("re-order point")) {
        auto *w = windows_.open(new TPoint);
        QTest::keyClick(w->SpeedButton1, Qt::Key_Space);
        return w->RLReport1.prepare();
    }
    if (listing == QLatin1String("best-selling") || listing == QLatin1String("most bought")) {
        cglobal::BestReportKind = listing == QLatin1String("best-selling") ? 1 : 0;
        auto *w = windows_.open(new TBest_Buy);
        w->picker1->setText(QStringLiteral("01/03/2026"));
        w->picker2->setText(QStringLiteral("31/03/2026"));
        QTest::keyClick(w->SpeedButton3, Qt::Key_Space);
        QTest::keyClick(w->SpeedButton2, Qt::Key_Space);
        return w->RLReport1.prepare();
    }
    if (listing.startsWith(QLatin1String("sales by date")) || listing == QLatin1String("sales by product")) {
        cglobal::SalesReportMode = "1";
        SalesByDateTimeWindow *w = listing == QLatin1String("sales by product")
                                       ? static_cast<SalesByDateTimeWindow *>(windows_.open(new Trbuy_sale_pro))
                                       : windows_.open(new Trbuy_sale_name);
        w->DT_Picker1->setDate(QDate(2026, 3, 1));
        w->DT_Picker2->setDate(QDate(2026, 3, 31));
        QTest::keyClick(w->SpeedButton3, Qt::Key_Space);
        QTest::keyClick(w->SpeedButton4, Qt::Key_Space);
        return w->RLReport1.prepare();
    }
    cglobal::LotSnReportKind = listing.startsWith(QLatin1String("purchases")) ? "0" : "1";
    auto *w = windows_.open(new Trbuy_sale_lod_sn);
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    QTest::keyClick(w->SpeedButton3, Qt::Key_Space);
    if (listing.endsWith(QLatin1String("serial"))) {
        QTest::keyClick(w->SpeedButton5, Qt::Key_Space);
        return w->RLReport2.prepare();
    }
    QTest::keyClick(w->SpeedButton4, Qt::Key_Space);
    return w->RLReport1.prepare();
}

// The shop's name of 80 characters prints whole on every form that prints it, the roll receipt aside: set
// smaller, then in lines, clear of every other text.
void TestFormsWidest::shopNamePrintsWhole_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("elements");
    const struct {
        const char *form;
        QStringList elements;
    } forms[] = {{"letter set", {"l_of_sum1"}},    {"letter receipt", {"l_of_sum1"}},
                 {"half-page set", {"RLDBText3"}}, {"half-page requisition", {"RLDBText3"}},
                 {"goods receipt", {"l_of_sum1"}}, {"member card", {"RLLabel1", "RLLabel2"}},
                 {"envelope", {"RLLabel6"}}};
    const char *languages[] = {"th", "en", "lo"};
    for (const auto &f : forms) {
        for (int i = 0; i < 3; ++i)
            QTest::addRow("%s, %s", f.form, languages[i])
                << QString::fromLatin1(f.form) << QString::number(i) << f.elements;
    }
}

void TestFormsWidest::shopNamePrintsWhole() {
    QFETCH(QString, form);
    QFETCH(QString, language);
    QFETCH(QStringList, elements);
    cglobal::Language = cglobal::BillLanguage = languageFromSetting(language);
    Texts t = textsOf(language);
    t.shop = longShopName(language);
    QCOMPARE(t.shop.size(), 80);
    const PreparedReport layout = printForm(form, t);
    QCOMPARE(out_.calls, QStringList{"preview"});
    QVERIFY(layout.pageCount() >= 1);
    // The sales document's forms print the shop's line as the loader composed it from the name.
    const bool document = form.startsWith(QLatin1String("letter")) || form.startsWith(QLatin1String("half-page"));
    const QString name = document ? cglobal::ShopHeadLine1 : t.shop;
    QVERIFY(name.startsWith(t.shop));

    int placedNames = 0;
    for (int p = 0; p < layout.pageCount(); ++p) {
        const PreparedPage &page = layout.pages[p];
        QStringList faults = layoutFaults(page, layout.pageSizePx(), {});
        for (const QString &element : elements) {
            const QList<const PlacedElement *> placed = page.find(element);
            if (p == 0 && placed.isEmpty())
                faults << element + QStringLiteral(" is not printed");
            for (const PlacedElement *e : placed) {
                ++placedNames;
                if (e->text != name)
                    faults << element + QStringLiteral(" prints '") + e->text + QStringLiteral("'");
                if (!e->wordWrap && ReportTextWidth(e->font, e->text) > e->rect.width() + 0.5)
                    faults << element + QStringLiteral(" is wider than its box");
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(p + 1) + faults.join('\n')));
    }
    if (form == QLatin1String("member card")) {
        // The divider still runs down to the card's foot when the names take lines.
        const PlacedElement *divider = layout.pages[0].first("RLDraw2");
        const PlacedElement *foot = layout.pages[0].first("RLDraw5");
        QVERIFY(divider && foot);
        QVERIFY2(qAbs(divider->rect.bottom() - foot->rect.top()) <= 1,
                 qPrintable(QStringLiteral("%1 against %2").arg(divider->rect.bottom()).arg(foot->rect.top())));
    }
    // On paper: the name's last word as often as the name is placed, no two words run together.
    const QString last = t.shop.section(QLatin1Char(' '), -1);
    int read = 0;
    for (int p = 1; p <= layout.pageCount(); ++p) {
        const QList<PdfWord> words = PdfWords(out_.pdfPath, p);
        const QStringList crowded = CrowdedWords(words);
        QVERIFY2(crowded.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(p) + crowded.join('\n')));
        for (const PdfWord &w : words)
            read += w.text == last ? 1 : 0;
    }
    if (language == QLatin1String("1"))
        QCOMPARE(read, placedNames);
}

PrintedListing TestFormsWidest::printListing(const QString &listing, const Texts &t) {
    const int rows = 45;
    PrintedListing out;
    out.wideRows = rows * 2 / 3;
    if (listing == QLatin1String("product list")) {
        // The product register's widest: a code of 15 characters, names of 50, brands of 40.
        DataTable list;
        list.fields = {"PRO_NO", "PRO_NAME", "PRO_BRAND", "PRO_GROUP", "PRO_UNIT", "PRO_RORDER", "m_pro_total"};
        const RegisterDescription &r = ProductRegister();
        QStringList codes, names, brands, groups, units;
        for (int i = 0; i < rows; ++i) {
            const bool wide = i % 3 != 2;
            const QString code =
                QStringLiteral("MW8800WXQ-") + QString::number(i + 1).rightJustified(5, QLatin1Char('0'));
            codes << code;
            names << (wide ? registerWide(r, "pro_name", t.name) : QStringLiteral("Tea"));
            brands << (wide ? registerWide(r, "pro_brand", t.shop) : QStringLiteral("Tea"));
            groups << registerWide(r, "pro_group", QStringLiteral("WWWWW"));
            units << registerWide(r, "pro_unit", t.unit);
            list.rows << QVariantList{codes.last(), names.last(), brands.last(), groups.last(),
                                      units.last(), 999999.0,     999999.0};
        }
        BandedReport report;
        SetUpProductListReport(report);
        report.data = ProductListSnapshot(list);
        out.layout = report.prepare();
        PreviewReport(report);
        out.detail = QStringLiteral("RLBand2");
        out.whole = {{"RLDBText1", codes},
                     {"RLDBText2", names},
                     {"RLDBText3", brands},
                     {"RLDBText4", groups},
                     {"RLDBText5", units}};
        out.words = codes;
        return out;
    }
    const ListingKind kind = listing == QLatin1String("staff listing")      ? ListingKind::Staff
                             : listing == QLatin1String("supplier listing") ? ListingKind::Suppliers
                                                                            : ListingKind::Customers;
    const QList<ListingRow> held = fillRegister(*windows_.t, kind, t, rows);
    if (held.size() != rows)
        return out;
    RegisterListingWindow *w = kind == ListingKind::Staff       ? windows_.open<RegisterListingWindow>(new Trepsale)
                               : kind == ListingKind::Suppliers ? windows_.open<RegisterListingWindow>(new Trepsupply)
                                                                : windows_.open<RegisterListingWindow>(new Trepcust);
    // Every row, in the order of their codes.
    QTest::keyClick(w->RadioGroup1->item(6), Qt::Key_Space);
    QTest::keyClick(w->RadioGroup2->item(1), Qt::Key_Space);
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    if (w->Result().rowCount() != rows)
        return out;
    QTest::keyClick(w->SpeedButton8, Qt::Key_Space);
    out.layout = w->RLReport1.prepare();
    out.detail = QStringLiteral("RLBand5");
    QStringList codes, names, addresses;
    for (const ListingRow &r : held) {
        codes << r.code;
        names << r.name;
        addresses << r.address;
        out.words << r.telEnd;
        if (!r.faxEnd.isEmpty())
            out.words << r.faxEnd;
    }
    out.whole = {{"RLDBText1", codes}, {"RLDBText2", names}, {"RLMemo1", addresses}};
    return out;
}

PreparedReport TestFormsWidest::printDocumentForm(DocumentForm &form, const Texts &t) {
    PublishPrintSnapshot("mobile", widestDocument(t, Quantity13, masked(), QStringLiteral("#,##0.00")));
    form.Prepare();
    const PreparedReport layout = form.RLReport1.prepare();
    form.PrintByView("0");
    return layout;
}

PreparedReport TestFormsWidest::printForm(const QString &form, const Texts &t) {
    using namespace cglobal;
    setShopLines(t);
    if (form.startsWith(QLatin1String("roll"))) {
        TfprnDO3 receipt;
        if (form == QLatin1String("roll receipt")) {
            PrintCaller = "pos_quick";
            BillKind = 0;
            ShowCashLines = 1;
            ReceiptCurrency = "1";
            ReceiptCurrencyAmount = CashReceived = CashChange = Money::fromDouble(Widest);
            DocumentSnapshot bill = widestDocument(t, TillQuantity, {"PRO_QTY", "PRICE", "UNIT_PRICE"}, windowMask());
            bill.setDisplayMask(QStringList{"DISCOUNT", "SUM_TOTAL"}, QStringLiteral("#,##0.00"));
            PublishPrintSnapshot("pos_quick", bill);
        } else {
            PrintCaller = "mobile";
            BillKind = 1;
            PublishPrintSnapshot("mobile", widestDocument(t, Quantity13, masked(), QStringLiteral("#,##0.00")));
        }
        const PreparedReport layout = receipt.RLReport1.prepare();
        receipt.PrintByView("0");
        return layout;
    }
    if (form.startsWith(QLatin1String("letter")) || form.startsWith(QLatin1String("half-page"))) {
        const ScreenLanguage screen = Language, bill = BillLanguage;
        SetSalesDocumentPrintState();
        Language = screen;
        BillLanguage = bill;
        setShopLines(t);
        PrintFgSn = "1";
        BillKind = form.endsWith(QLatin1String("set")) ? 0 : form.endsWith(QLatin1String("receipt")) ? 2 : 1;
        PrintHaveVat = BillKind == 0 ? "0" : "1";
        if (form.endsWith(QLatin1String("requisition")))
            PrintLine2 = "0";
        if (form.startsWith(QLatin1String("letter"))) {
            TfprnDO8 letter;
            return printDocumentForm(letter, t);
        }
        TfprnDO4s half;
        return printDocumentForm(half, t);
    }
    if (form == QLatin1String("goods receipt")) {
        PublishPrintSnapshot("instock", widestDocument(t, Quantity13, masked(), windowMask()));
        TprnIN8 receipt;
        const PreparedReport layout = receipt.RLReport1.prepare();
        receipt.PrintByView("0");
        return layout;
    }
    if (form == QLatin1String("labels")) {
        TBarcodeSheet sheet;
        sheet.SheetBarcodeKind = QStringLiteral("CODE128");
        sheet.Ticked.fill(true);
        sheet.SetProduct(Code, t.name, Money::fromDouble(Widest));
        const PreparedReport layout = sheet.RLReport1.prepare();
        PreviewReport(sheet.RLReport1);
        return layout;
    }
    if (form == QLatin1String("member card")) {
        TMemberCard card;
        card.SetCustomer(record({{"CUST_NO", "C123456789"},
                                 {"CUST_NAME", t.name},
                                 {"CUST_CARD", TaxId},
                                 {"START", "31/12/2567"},
                                 {"EXPIRE", "31/12/2570"}}));
        const PreparedReport layout = card.RLReport1.prepare();
        PreviewReport(card.RLReport1);
        return layout;
    }
    if (form == QLatin1String("envelope")) {
        ShopSettings shop;
        shop.ofName = t.shop;
        shop.ofAdd1 = shop.ofAdd2 = shop.ofAdd4 = t.address;
        shop.ofZip = QStringLiteral("10310");
        shop.ofTel = ShopTel;
        TEnvelope envelope;
        envelope.Fill(shop, record({{"CUST_NAME", t.name},
                                    {"CUST_ADD1", t.address},
                                    {"CUST_ADD2", t.address},
                                    {"CUST_ADD4", t.address},
                                    {"CUST_ZIP", "10310"},
                                    {"CUST_TEL", ShopTel},
                                    {"CUST_FAX", ShopTel}}));
        const PreparedReport layout = envelope.RLReport2.prepare();
        PreviewReport(envelope.RLReport2);
        return layout;
    }
    return printOutputVat(t);
}

// The monthly output VAT of two sale documents of the largest amounts, to customers of the widest names.
PreparedReport TestFormsWidest::printOutputVat(const Texts &t) {
    const ScreenLanguage language = cglobal::Language;
    if (!windows_.start())
        return {};
    cglobal::Language = cglobal::BillLanguage = language;
    cglobal::ShopName = t.shop;
    cglobal::TaxReportKind = 1;
    windows_.out->pdfPath = out_.pdfPath;
    windows_.t->exec("update prismsys set of_taxid = ?", {TaxId});
    windows_.t->exec("insert into customer (cust_no, cust_name, cust_attn, cust_card) values (?, ?, ?, ?)",
                     {"C123456789", t.name, cut(t.address, 50), TaxId});
    for (const char *no : {"INVV2000001", "INVV2000002"})
        windows_.t->exec("insert into invoice (inv_no, of_no, inv_date, cust_no, ref_order, total, tax, sum_total) "
                         "values (?, '000', '31/12/2024', 'C123456789', ?, ?, ?, ?)",
                         {no, cut(t.address, 50), Widest, Widest, Widest});
    auto *w = windows_.open(new TsTax);
    w->ComboBox1->setCurrentText("12");
    w->ComboBox2->setCurrentText("2024");
    QTest::keyClick(w->SpeedButton2, Qt::Key_Space);
    QTest::keyClick(w->BitBtn4, Qt::Key_Space);
    out_.calls = windows_.out->calls;
    return w->RLReport1.prepare();
}

QTEST_MAIN(TestFormsWidest)
#include "tst_forms_widest.moc"
