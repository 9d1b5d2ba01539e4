// The goods-receipt window's line OK, line save and line deletion.
#include "backoffice/cinstock.h"
#include "backoffice/productlistpanel.h"

#include "backoffice/engine/receiptline.h"
#include "backoffice/supervisorpanel.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/prompter.h"

#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace backoffice;
using namespace cglobal;

namespace {

QString byLanguage(const char *thai, const char *english, const char *lao) {
    const char *text = Language == ScreenLanguage::Thai      ? thai
                       : Language == ScreenLanguage::English ? english
                       : Language == ScreenLanguage::Lao     ? lao
                                                             : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

void warn(const QString &text) {
    if (!text.isEmpty())
        prompter().warning(text);
}

// The range of a number box a receipt line reads: above low (or from it), up to high where there is one.
struct BoxRange {
    std::optional<Money> low;
    bool lowIncluded = true;
    std::optional<Money> high;
};

// What a receipt line's number box may hold: a received quantity above 0, a discount of 0-100 %, no
// negative price, a balance and a receipt discount that are numbers (the discount not below 0).
std::optional<BoxRange> rangeOf(const QString &box) {
    if (box == QLatin1String("Edit5"))
        return BoxRange{Money(), false, std::nullopt};
    if (box == QLatin1String("Edit6"))
        return BoxRange{Money(), true, Money(100)};
    if (box == QLatin1String("Edit10") || box == QLatin1String("DBEdit6"))
        return BoxRange{Money(), true, std::nullopt};
    if (box == QLatin1String("Edit1"))
        return BoxRange{std::nullopt, true, std::nullopt};
    return std::nullopt;
}

// Whether a typed amount may not be taken: nothing when it may; else whether it is no number at all.
std::optional<bool> refusalOf(const QString &text, const BoxRange &range) {
    const std::optional<Money> m = Money::parse(text.trimmed());
    if (!m || !m->isValid())
        return true;
    if ((range.low && (range.lowIncluded ? *m < *range.low : !(*m > *range.low))) || (range.high && *m > *range.high))
        return false;
    return std::nullopt;
}

} // namespace

void Tinstock::Button2Click() {
    if (lineState_ == EditState::Normal || !connection_.ensure())
        return;
    if (products->MaskEdit1->text().isEmpty())
        return warn(byLanguage("ยังไม่มีรายกา สินค้า ....", "No product data ....", "ຍິງໄມ່ມີຮາຍກາຮສຶນຕ້າ ...."));
    for (QLineEdit *b : {Edit16, Edit17, Edit20, Edit21, Edit22})
        if (b->text() == QLatin1String("0")) {
            warn(byLanguage("มีข้อมูลราคา 0 บาท ....", "Found price as 0 ....", "ມີຊ້ອມຼລຊາຍຮາຕາ 0...."));
            break;
        }
    const QString lot = DBEdit17->text();
    if (lineState_ == EditState::Add && !lot.isEmpty()) {
        const std::optional<bool> duplicate =
            LotAlreadyReceived(connection_.db(), line_.proNo, lot, connection_.statements());
        if (duplicate.value_or(false)) {
            warn(DuplicateLotMessage(Language, line_.proNo, lot));
            return focusLot();
        }
    }
    // Every number the line reads, in turn: the first refused is mended in its own box (the receipt
    // discount is written into the header's totals).
    for (QLineEdit *b : {Edit5, Edit1, Edit6, Edit10, DBEdit6})
        if (const std::optional<bool> refused = refusalOf(b->text(), *rangeOf(b->objectName())))
            return refuseLineBox(b, *refused);
    const Money qty = *Money::parse(Edit5->text().trimmed());
    const Money discount = *Money::parse(Edit6->text().trimmed());
    const Money price = *Money::parse(Edit10->text().trimmed());
    const std::optional<QString> expiry = expiryDate();
    if (!expiry)
        return warn(ExpiryDateMessage(Language));
    Edit8->setText(*expiry);
    // Nothing is the product's default lot as it stands when the line is written: an edited line,
    // a line without a lot and a No leave it alone.
    std::optional<QString> lotDefault;
    if (lineState_ == EditState::Add && !lot.isEmpty()) {
        // The Lao screen has no question of its own: it is asked in English.
        const bool thai = Language == ScreenLanguage::Thai;
        if (prompter().question(thai ? QStringLiteral("ต้องการให้ Lot No. หรือ S/N นี้ เป็น ค่าปริยาย ที่จะขายหรือไม่... ")
                                     : QStringLiteral("Use Lot No. or S/N as lot default ?... "))) {
            lotDefault = lot;
            warn(byLanguage("ใช้  ", "Use  ", "ໃຊ້  ") + lot +
                 byLanguage("  เป็น Lot Default...", "  as Lot Default...", "  ເປັນ Lot Default..."));
        }
    }
    line_.qty = qty;
    line_.discount = discount;
    line_.unitPrice = price;
    // The discount typed for the receipt, which its lines take off as far as they come to it.
    const ReceiptWrite written = SaveLine(lotDefault, header_.custDisc);
    // A refused line stays in the entry as typed, to be mended; a lot refused (received already, or too
    // little left in it for the change) is mended in the lot box.
    if (written == ReceiptWrite::DuplicateLot)
        return focusLot();
    if (written == ReceiptWrite::Refused)
        return;
    products->MaskEdit1->clear();
    RecalcTotals();
    // The line just saved is the one chosen, as it is in the sales document.
    chooseLineWithId(savedLineId_, std::vector<qint64>(lineIds_.begin(), lineIds_.end()));
    if (lineState_ == EditState::Add)
        ClearLineEntry();
    else
        leaveLineEntry();
    DBEdit17->clear();
}

std::optional<QString> Tinstock::expiryDate() {
    return ReceiptExpiryDate(Edit8->text());
}

ReceiptWrite Tinstock::SaveLine(const std::optional<QString> &lotDefault, Money receiptDiscount) {
    ReceiptLineSave save;
    save.mode = Tag;
    save.typeVat = settings_.typeVat;
    save.adding = lineState_ == EditState::Add;
    save.lotDefault = lotDefault;
    save.receiptDiscount = receiptDiscount;
    save.language = Language;
    ReceiptLine &l = save.line;
    l = line_;
    l.invNo = save.adding ? shownNumber_ : line_.invNo;
    l.invDate = header_.invDate;
    l.invTime = header_.invTime;
    l.custNo = HeadCustNo;
    l.proUnit = Edit7->text();
    l.warnDate = PeriodEndDate(DateToThaiText(QDate::currentDate()), DBEdit19->text());
    l.expDate = Edit8->text();
    l.attrib = DBEdit17->text();
    l.attrib2 = DBEdit18->text();
    QLineEdit *boxes[] = {Edit16, Edit17, Edit20, Edit21, Edit22};
    for (int i = 0; i < 5; ++i) {
        const std::optional<Money> m = Money::parse(boxes[i]->text().trimmed());
        l.salePrices[std::size_t(i)] = m && m->isValid() && m->raw() >= 0 ? *m : Money();
    }
    if (!l.proNo.isEmpty())
        l.stkPost = ReceiptStockPost;
    save.cache = connection_.statements();
    const ReceiptLineResult r = SaveReceiptLine(connection_.db(), save);
    // Everything is told after the write frame has ended.
    if (r.status != ReceiptWrite::Written) {
        warn(r.message);
        return r.status;
    }
    line_.expDate = l.expDate;
    line_.salePrices = l.salePrices;
    savedLineId_ = r.line.autoId;
    totals_ = r.totals;
    Button22->setEnabled(true);
    return r.status;
}

std::optional<bool> Tinstock::lineBoxRefusal(const QLineEdit *box) const {
    const std::optional<BoxRange> range = rangeOf(box->objectName());
    if (!range || box->text().trimmed().isEmpty())
        return std::nullopt;
    return refusalOf(box->text(), *range);
}

void Tinstock::BitBtn2Click() {
    if (shownNumber_.isEmpty() || editState_ != EditState::Normal || !connection_.ensure())
        return;
    if (EditPermission != 1)
        return supervisor->ask();
    const int row = lineForCommand(byLanguage("ไม่มีรายการลบ...", "No Data...", "ບໍ່ມີລາຍການລຶບ..."));
    if (row < 0)
        return;
    const std::optional<ReceiptLine> stored = ReadReceiptLine(connection_.db(), lineIds_[std::size_t(row)]);
    if (!stored)
        return;
    // Asked only of a line that may go now; the deletion checks again in its own frame, since another
    // workstation may sell from the lot while the question is open.
    if (const std::optional<QString> refused = ReceiptLineDeleteRefusal(connection_.db(), *stored, Language))
        return warn(*refused);
    if (!prompter().question(byLanguage("ต้องการลบข้อมูลนี้ ?", "Confirm Delete ?", "ຍືນຍິນກາຮລບ ?")))
        return;
    const ReceiptLineResult r = DeleteReceiptLine(connection_.db(), Language, Tag, settings_.typeVat, shownNumber_,
                                                  stored->autoId, header_.custDisc, connection_.statements());
    if (r.status == ReceiptWrite::Written)
        totals_ = r.totals;
    RecalcTotals();
    // The line now chosen in its place shows before anything is said, and the Lao screen is told too:
    // an Enter meant for a message never lands on the delete button unseen.
    if (r.status == ReceiptWrite::Written)
        warn(byLanguage("ลบรายการแล้ว...", "Deleted...", "ລຶບລາຍການແລ້ວ..."));
    else
        warn(r.message);
}
