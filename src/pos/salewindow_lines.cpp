// The quick sale window's line entry and the bill's totals: finding a product for a line, selling it,
// the discounts on the whole bill and deleting a line.

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "pos/cpassword_pos.h"
#include "pos/engine/billdelete.h"
#include "pos/salewindow.h"
#include "trade/entrylimits.h"
#include "ui/radiogroup.h"

#include <QCloseEvent>
#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

using namespace cglobal;

namespace {

// The bill discount in baht: the sale engine's range, and never above what the lines come to, or the
// bill would go below nothing.
bool cashDiscountAccepted(const QString &text, Money linesTotal) {
    // The entry check comes first because the parse result below is dereferenced without a test of
    // its own.
    SaleEntry entry;
    entry.cashDiscount = text;
    if (!CheckSaleEntry(entry).ok()) {
        prompter().info(EntryNumberMessage());
        return false;
    }
    // A discount equal to the lines is accepted: on lines of 100.00, 100.00 passes and 100.01 is
    // refused.
    if (*Money::parse(text) > linesTotal) {
        prompter().info(DiscountAboveLinesMessage(cglobal::Language));
        return false;
    }
    return true;
}

} // namespace

// Builds the engine on first use and keeps it for the window's life. Without a valid connection it
// gives null and stores nothing, so the next call tries again; callers test the pointer before
// using it.
SaleLineEngine *SaleWindow::saleLines() {
    if (!Lines) {
        const QSqlDatabase db = database();
        if (!db.isValid())
            return nullptr;
        Lines = std::make_unique<SaleLineEngine>(db, Language);
    }
    return Lines.get();
}

// Through the line engine's prepared statements once it exists: scans and picture buttons are the hot path.
std::optional<SaleProduct> SaleWindow::lookUpSaleProduct(const QSqlDatabase &db, const QString &code, bool *failed) {
    SaleLineEngine *lines = saleLines();
    // The db argument serves only the fallback; an existing engine works on the connection it was
    // built with.
    return lines ? lines->findProduct(code, failed) : FindSaleProduct(db, code, failed);
}

// Judges by the grid, not by the stored bill, so a grid that has not been filled counts as a bill
// without lines.
bool SaleWindow::billHasLines() const {
    return TB_detail->rowCount() > 0;
}

void SaleWindow::showTotals(const BillTotals &t) {
    const QString mask = QStringLiteral("##,###,##0.00");
    Label11->setVisible(BillMode != 2);
    Label11->setText(FormatMask(t.discount, mask));
    Label14->setText(FormatMask(t.tax, mask));
    for (QLabel *l : {Label15, Label30})
        l->setText(FormatMask(t.sumTotal, mask));
    setBigTotal(FormatMask(t.sumTotal, mask));
    // The amount is kept as plain text, without the mask, because totalDue() parses it back when
    // the payment starts.
    AmountDueText = t.sumTotal.toString();
    TempAmount = t.sumTotal;
}

// Starts again from 28 points on each call, so a short total grows back after a long one, and
// steps down a point at a time until the text fits between the label's margins. A text that first
// fits at 22 takes six steps. At 10 points the shrinking stops and the text is set whatever its
// width.
void SaleWindow::setBigTotal(const QString &text) {
    QFont font = Label1->font();
    const QMargins m = Label1->contentsMargins();
    const int room = Label1->width() - m.left() - m.right();
    int size = 28;
    font.setPointSize(size);
    while (size > 10 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSize(--size);
    Label1->setFont(font);
    Label1->setText(text);
}

void SaleWindow::showItemCount() {
    Label17->setText(QStringLiteral("# ") + QString::number(ItemCount));
}

void SaleWindow::RecalcTotals() {
    SaleLineEngine *lines = saleLines();
    if (!lines)
        return;
    // Without a result from the engine the totals already on the screen stay.
    if (const auto t = lines->recalcTotals())
        showTotals(*t);
}

// The lines as stored and the totals as written, whether the write went through or not.
void SaleWindow::afterLineWrite() {
    OpenDocumentLines(CurrentBillNo);
    // Tests the member rather than calling saleLines(), so that showing a bill never builds an
    // engine.
    if (Lines)
        showTotals(Lines->totals());
    showCashDiscount();
}

// The engine may have brought the bill discount back when the lines fell below it.
void SaleWindow::showCashDiscount() {
    if (Lines && Lines->hasOpenBill())
        DBEdit1->setText(Lines->cashDiscount().toString());
}

void SaleWindow::Edit4KeyPress() {
    const QString code = Edit4->text().trimmed();
    if (code.isEmpty())
        return;
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    // Lao screens get the Thai text rather than no answer at all.
    sellProductCode(db, code,
                    Language == ScreenLanguage::English ? QStringLiteral("Not found... ")
                                                        : QStringLiteral("ไม่พบรหัสนี้... "));
    // The box is emptied whether or not the product was found, or the next scan would be appended
    // to the old code.
    Edit4->clear();
    Edit4->setFocus();
}

// Shared by the typed code and the line button's path. The product found is left in TB_Product,
// where AddSaleLine() picks it up; the failed flag keeps a read error from being reported as an
// unknown code.
void SaleWindow::sellProductCode(const QSqlDatabase &db, const QString &code, const QString &notFound) {
    bool failed = false;
    TB_Product = lookUpSaleProduct(db, code, &failed);
    if (failed) {
        prompter().warning(ReadFailedMessage(DatabaseErrorReason(db.lastError())));
    } else if (!TB_Product) {
        prompter().info(notFound);
    } else {
        AddSaleLine();
        PageControl1->setCurrentWidget(main);
    }
    // Reset only after the sale, since AddSaleLine() reads the quantity from this box: set
    // earlier, an entered 5 would sell as 1.
    Edit5->setText(QStringLiteral("1"));
}

void SaleWindow::FindProductForLine() {
    const QString code = Edit4->text();
    // A lone minus sign is not looked up as a code; it only empties the box.
    if (code == QLatin1String("-")) {
        Edit4->clear();
    } else if (!code.isEmpty()) {
        const QSqlDatabase db = database();
        if (!db.isValid())
            return;
        sellProductCode(db, code, QStringLiteral("ไม่พบรหัสนี้... "));
        // AddSaleLine() has read the line's discount from this box by now, so the customer's own
        // discount can go back in for the next line.
        Edit7->setText(Customer.discount.toString());
        Edit4->clear();
    }
    Edit4->setFocus();
    if (TouchKeypad == QLatin1String("1"))
        ShowKeypad(QStringLiteral("lo_product"));
}

void SaleWindow::AddSaleLine() {
    SaleLineEngine *lines = saleLines();
    if (!lines || !TB_Product)
        return;
    const auto outcome = lines->addSaleLine(*TB_Product, Edit5->text(), Edit7->text(), SalespersonNo, SalespersonName);
    switch (outcome) {
    case SaleLineEngine::Outcome::Done:
        // Counts lines added successfully, not units: a line of 5 pieces adds one.
        ++ItemCount;
        showItemCount();
        for (QWidget *w :
             {static_cast<QWidget *>(Button7), static_cast<QWidget *>(Button15), static_cast<QWidget *>(Button16),
              static_cast<QWidget *>(Image23), static_cast<QWidget *>(Image24)})
            w->setEnabled(true);
        EditState = QStringLiteral("normal");
        Edit5->setText(QStringLiteral("1"));
        Edit4->clear();
        // The grid and totals are reloaded from the stored lines before the mix lines are
        // repriced.
        afterLineWrite();
        RepriceMixLines();
        break;
    case SaleLineEngine::Outcome::ShortStock:
        Edit5->setText(QStringLiteral("1"));
        break;
    case SaleLineEngine::Outcome::BadNumber:
        // A refused quantity or discount must not stay in its box, or every later scan would be refused too.
        Edit5->setText(QStringLiteral("1"));
        Edit7->setText(Customer.discount.toString());
        break;
    case SaleLineEngine::Outcome::WriteFailed:
        // The grid is read again after a failed write too, so that it shows what is stored and not
        // what was attempted.
        afterLineWrite();
        break;
    default:
        break;
    }
}

void SaleWindow::Button7Click() {
    showBillPanel(Panel6, DBEdit1, QStringLiteral("lo_discount_bath_all"));
}

void SaleWindow::Button15Click() {
    showBillPanel(Panel2, Edit11, QStringLiteral("lo_discount_percent_all"));
}

void SaleWindow::showBillPanel(QWidget *panel, QWidget *entry, const QString &keypad) {
    panel->setVisible(billHasLines());
    // isVisible() is also false while a parent is hidden, so the focus and keypad move only to a
    // panel the cashier can see.
    if (panel->isVisible()) {
        entry->setFocus();
        if (TouchKeypad == QLatin1String("1"))
            ShowKeypad(keypad);
    }
}

void SaleWindow::SaveBillTotals() {
    Panel6->setVisible(false);
    SaleLineEngine *lines = saleLines();
    if (lines && !cashDiscountAccepted(DBEdit1->text(), lines->totals().total)) {
        // A refused discount gives way to the one the engine still holds, and nothing is written.
        DBEdit1->setText(lines->cashDiscount().toString());
    } else if (lines) {
        lines->saveBillTotals(DBEdit1->text());
        showTotals(lines->totals());
    }
    Edit4->setFocus();
}

void SaleWindow::Edit11KeyPress() {
    Panel2->setVisible(false);
    ApplyPercentDiscountAll();
}

void SaleWindow::ApplyPercentDiscountAll() {
    SaleLineEngine *lines = saleLines();
    if (lines && billHasLines()) {
        Panel2->setVisible(false);
        // A refused percentage only empties its box; after any other outcome the lines and totals
        // are loaded again.
        if (lines->applyPercentDiscountAll(Edit11->text(), SalespersonNo, SalespersonName) ==
            SaleLineEngine::Outcome::BadNumber)
            Edit11->clear();
        else
            afterLineWrite();
    }
    Edit4->setFocus();
}

void SaleWindow::DeleteSaleLine() {
    SaleLineEngine *lines = saleLines();
    if (lines && billHasLines()) {
        const QModelIndex current = DBGrid1->currentIndex();
        // With no current cell the last line is meant: in a grid of three lines, row 2.
        const int row = current.isValid() ? current.row() : TB_detail->rowCount() - 1;
        // Column 0 carries the line's key, taken before the question so that the answer applies to
        // the row chosen then.
        const qint64 lineAuto = TB_detail->data(TB_detail->index(row, 0)).toLongLong();
        const Prompter::Answer answer = prompter().questionYesNoCancel(
            tri(QStringLiteral("ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK"), QStringLiteral("Delete item now..."),
                QString::fromUtf8(Shape.lao.deleteLine)),
            tri(QStringLiteral("ตกลง"), QStringLiteral("Delete"), QStringLiteral("Delete")));
        if (answer == Prompter::Answer::Yes) {
            // The mix group has to be read while the line still exists; after the deletion it is
            // used to reprice the lines left in that group.
            const QString group = mixGroupOfLine(lineAuto);
            const auto outcome = lines->deleteSaleLine(lineAuto);
            // The other failures have told the cashier already; a line gone meanwhile must not pass silently.
            if (outcome == SaleLineEngine::Outcome::NothingToDo)
                prompter().warning(billmsg::deleteFailed(Language));
            afterLineWrite();
            if (outcome == SaleLineEngine::Outcome::Done) {
                RepriceMixLines(group);
                ItemCount = std::max(0, ItemCount - 1);
                showItemCount();
            }
        } else if (answer == Prompter::Answer::No) {
            const QString cancelled = tri(QStringLiteral("คุณ ยกเลิก การลบรายการนี้... ข้อมูลจะไม่ถูกลบออกจากระบบ "),
                                          QStringLiteral("Cancel delete ... "), QString());
            if (!cancelled.isEmpty())
                prompter().info(cancelled);
            // Answering no still recalculates the totals, while cancel leaves them alone; both end
            // with an empty, focused code box.
            RecalcTotals();
        }
    }
    Edit4->clear();
    Edit4->setFocus();
}
