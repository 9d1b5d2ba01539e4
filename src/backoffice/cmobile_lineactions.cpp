// The sales-document window's line accept and save, line deletion, earlier prices and
// the keys of the line entry.
#include "backoffice/cmobile.h"
#include "backoffice/documentwindow.h"

#include "backoffice/engine/documentsearch.h"
#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/prompter.h"
#include "trade/entrylimits.h"
#include "ui/listkeys.h"
#include "ui/radiogroup.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

using namespace backoffice;
using namespace cglobal;

namespace {

// Thai on the Thai and Lao screens, English on the English one.
QString thaiOrEnglish(const char *thai, const char *english) {
    return QString::fromUtf8(Language == ScreenLanguage::English ? english : thai);
}

Money typed(const QString &text) {
    const std::optional<Money> m = Money::parse(text.trimmed());
    return m && m->isValid() ? *m : Money();
}

} // namespace

void Tmobile::Button2Click() {
    if (lineState_ == EditState::Normal)
        return;
    const bool looseItem = Edit17->isVisible();
    if (products->MaskEdit1->text().isEmpty() && Edit17->text().isEmpty()) {
        TellIfAny(ByScreen("ยังไม่ได้ใส่รายการสินค้า....", "No product data...."));
        return;
    }
    // A code typed but never taken from the list would store a line without a product.
    if (looseItem ? Edit17->text().trimmed().isEmpty() : !product_) {
        TellIfAny(ByScreen("ยังไม่ได้ใส่รายการสินค้า....", "No product data...."));
        return;
    }
    // Every number is checked before one of them is used: a quantity that is no number never
    // reaches the stock check.
    SaleEntry entry;
    entry.quantity = Edit5->text();
    entry.lineDiscount = Edit6->text();
    entry.price = Edit10->text();
    if (const EntryCheck check = CheckSaleEntry(entry); !check.ok()) {
        refuseLineBox(entryBox(check.box), check.rule == EntryRule::NotANumber);
        return;
    }
    const Money qty = typed(Edit5->text());
    // A line whose amount would leave the range of amounts is mended in the box that makes it so.
    if (const EntryCheck amount = CheckLineAmount(typed(Edit10->text()), qty); !amount.ok()) {
        refuseLineBox(entryBox(amount.box), false);
        return;
    }
    const QString cutStock = product_ && !looseItem ? product_->sale.cutStock : QString();
    // A changed line gives its quantity back to the lot it was sold from, and to no other.
    bool sameLot = false;
    if (lineState_ == EditState::Edit)
        for (const DocumentLine &stored : lines_)
            if (stored.autoId == line_.autoId)
                sameLot = product_ && stored.proNo == product_->sale.proNo && stored.attrib == DBEdit17->text();
    if (!LineStockPasses(cutStock, sameLot, lotBalance_, previousQty_, qty)) {
        prompter().warning(SaleLineShortMessage(Language));
        focusLot();
        return;
    }
    SaveLine();
}

void Tmobile::SaveLine() {
    const bool looseItem = Edit17->isVisible() || !product_;
    line_.cutStock = looseItem ? QString() : product_->sale.cutStock;
    stockFlag_ = line_.cutStock;
    if (stockFlag_ == QLatin1String("0"))
        Edit1->setText(Edit5->text());
    line_.proQty = typed(Edit5->text());
    line_.proUnit = Edit7->text();
    // The warranty runs from today for the product's own term.
    line_.warnDate = LineWarrantyEnd(DateToThaiText(QDate::currentDate()), looseItem ? QString() : product_->warnTerm);
    line_.unitPrice = typed(Edit10->text());
    line_.typedQty = Edit5->text();
    line_.typedUnitPrice = Edit10->text();
    line_.discount = typed(Edit6->text());
    line_.stkPost = Money(1);
    line_.vStatus = settings_.typeVat;
    if (looseItem) {
        line_.proNo.clear();
        line_.proName = Edit17->text();
        line_.proMix.clear();
        line_.taxRate = VatRate;
        line_.sPrice = Money();
    }
    line_.attrib = DBEdit17->text();
    line_.attrib2 = DBEdit18->text();
    line_.invNo = shownNumber_;
    line_.ofNo = OfficeNo;
    line_.invDate = header_.invDate;
    line_.invTime = header_.invTime;
    line_.custNo = HeadCustNo;
    if (lineState_ == EditState::Add)
        line_.autoId = 0;
    const Money discount = typed(Edit8->text());
    const LineWriteResult r = SaveDocumentLine(connection_.db(), lineRules(), line_, discount, typed(Edit16->text()));
    // Refused inside the write frame (the lot sold meanwhile elsewhere): the entry stays to be mended.
    if (r.status == LineWriteStatus::Refused) {
        prompter().warning(r.message);
        focusLot();
        return;
    }
    // The document's totals would leave the range of amounts: nothing was written, the entry stays to be
    // mended in its quantity.
    if (r.status == LineWriteStatus::BadAmount) {
        refuseLineBox(Edit5, false);
        return;
    }
    const bool added = lineState_ == EditState::Add;
    leaveLineEntry();
    Panel19->hide();
    if (r.status == LineWriteStatus::Written) {
        ShowDocument(shownNumber_);
        for (int row = 0; row < int(lines_.size()); ++row)
            if (lines_[std::size_t(row)].autoId == r.autoId)
                DBGrid2->selectRow(row);
        if (added)
            line_ = DocumentLine{};
        tellDiscountTakenBack(discount, r.totals.bill.discount);
        return;
    }
    TellIfAny(lineNotWritten(r, DocumentLockedMessage()));
}

QString Tmobile::lineNotWritten(const LineWriteResult &r, const QString &failed) {
    // Another workstation deleted the document or the line: what the file holds now comes on show
    // (the first of the series for a document gone), and the user hears why nothing was written.
    if (r.status == LineWriteStatus::NoDocument || r.status == LineWriteStatus::NoLine) {
        refreshShown();
        return r.status == LineWriteStatus::NoDocument ? DocumentGoneMessage(Language)
                                                       : DocumentLineGoneMessage(Language);
    }
    // Nothing was written and the document stands as it was read.
    return r.message.isEmpty() ? failed : r.message;
}

void Tmobile::openEntryFields() {
    for (QWidget *w : std::initializer_list<QWidget *>{products->Label14, products->MaskEdit1, Label1, DBEdit17,
                                                       Label12, DBEdit19, Label54})
        w->setEnabled(true);
    Edit17->hide();
    Label34->hide();
    Edit17->clear();
}

void Tmobile::leaveLineEntry() {
    lineState_ = EditState::Normal;
    openEntryFields();
    products->DBGrid3->setEnabled(true);
    DocumentWindow::leaveLineEntry();
    DBEdit17->clear();
    product_.reset();
}

int Tmobile::lineToChange(const QString &none) {
    if (lineState_ != EditState::Normal || shownNumber_.isEmpty())
        return -1;
    if (EditPermission == 0) {
        supervisor->ask();
        return -1;
    }
    return lineForCommand(none);
}

void Tmobile::BitBtn2Click() {
    const int row = lineToChange(thaiOrEnglish("ไม่มีรายการลบ...", "No Data..."));
    if (row < 0)
        return;
    if (!prompter().question(thaiOrEnglish("ต้องการลบข้อมูลนี้ ?", "Confirm Delete ?")))
        return;
    // A busy file gets the window's own words; a file that cannot be written says so, as the save does.
    const QString failed =
        thaiOrEnglish("ไม่สามารถดำเนินการได้...กดแก้ไช แล้วทำรายการนี้ใหม่...", "Not Complete ... Try again.");
    DocumentRules rules = lineRules();
    rules.busyText = failed;
    const Money discount = typed(Edit8->text());
    const LineWriteResult r = DeleteDocumentLine(connection_.db(), rules, shownNumber_, lines_[std::size_t(row)].autoId,
                                                 discount, typed(Edit16->text()));
    if (r.status == LineWriteStatus::Written) {
        ShowDocument(shownNumber_);
        prompter().info(thaiOrEnglish("ลบรายการแล้ว...", "Deleted..."));
        tellDiscountTakenBack(discount, r.totals.bill.discount);
    } else {
        TellIfAny(lineNotWritten(r, failed));
    }
}

// Lines that now come to less than the bill discount take off only what they come to; the clerk is
// told so in the screen language, as the till tells its cashier.
void Tmobile::tellDiscountTakenBack(Money before, Money stored) {
    if (!IsVatMode(Tag) && stored < before)
        prompter().info(DiscountAboveLinesMessage(cglobal::Language));
}

void Tmobile::Button12Click() {
    // The line's OK, finish and refresh stay at hand beside the prices, as in the goods receipt.
    showOldPrices(product_ ? product_->sale.proNo : products->currentCode(), Edit2->text());
    Panel18->raise();
    products->DBGrid3->show();
    if (Query_Old->rowCount() > 0) {
        DBGrid5->selectRow(0);
        Button14->setFocus();
    } else {
        Button13->setFocus();
    }
}

bool Tmobile::lineEntryKey(QObject *watched, int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    QLineEdit *search = products->MaskEdit1;
    if (watched == search) {
        const QString text = search->text();
        if (text.isEmpty()) {
            DBEdit19->setText(QStringLiteral("0"));
            Edit1->setText(QStringLiteral("0"));
            for (QWidget *w : std::initializer_list<QWidget *>{products->Label14, search, Label1, DBEdit17, Label12,
                                                               DBEdit19, Label54, Edit1})
                w->setEnabled(false);
            Edit17->show();
            Label34->show();
            Edit17->clear();
            Edit17->setFocus();
            FillLineFields();
            return true;
        }
        const int choice = qBound(0, products->RadioGroup1->itemIndex(), 2);
        if (choice == 0)
            products->locateCode(text.trimmed());
        else
            products->locatePrefix(choice, text);
        const QString code = products->currentCode();
        search->setText(choice == 1 ? products->currentValue(1) : code);
        if (LoadProductIntoLine(code))
            Edit5->setFocus();
        if (choice != 0)
            products->DBGrid3->setFocus();
        return true;
    }
    if (watched == products->DBGrid3) {
        RowToPick(products->DBGrid3);
        takeProductRow();
        return true;
    }
    if (watched == products->DBGrid6) {
        takeLot(RowToPick(products->DBGrid6));
        DBEdit17->setFocus();
        return true;
    }
    if (watched == DBEdit17) {
        ShowProductForLine();
        DBEdit18->setFocus();
        return true;
    }
    QWidget *next = nullptr;
    if (watched == Edit17 || watched == DBEdit18)
        next = Edit5;
    else if (watched == Edit7)
        next = Edit10;
    else if (watched == Edit5)
        next = stockFlag_ == QLatin1String("1") && product_ ? static_cast<QWidget *>(Edit10) : Edit7;
    else if (watched == Edit10)
        next = Edit6;
    else if (watched == Edit6)
        next = Button2;
    if (!next)
        return false;
    next->setFocus();
    return true;
}
