// The sale windows' end of a bill: the reprint page, the deletion of the open bill with the
// counters set back, the clearing of the screen for the next customer, and the repricing of
// mixed-sale groups after a line is added or deleted.

#include "core/cglobal.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "pos/engine/billdelete.h"
#include "pos/engine/mixprice.h"
#include "pos/engine/salelists.h"
#include "pos/salewindow.h"
#include "print/cprnDO3.h"
#include "print/documentsnapshot.h"

#include <QApplication>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

using namespace cglobal;

namespace {

// Columns of the bill list: the four shown first, then the two the page reads.
enum BillListColumn { ColNo, ColDate, ColName, ColSum, ColCredit, ColDue };

// The position of a name here is its column number in TB_master, so this array and BillListColumn
// must change together. "DUE_DATE" stands at position 5, which is ColDue.
const char *const ShownBillFields[] = {"INV_NO", "INV_DATE", "CUST_NAME", "SUM_TOTAL", "CUST_CRE", "DUE_DATE"};

// The list shows its amounts as the sale screen does.
QString shownTotal(const QVariant &v) {
    // A null amount becomes an empty text rather than 0.00, so a missing total cannot be mistaken
    // for a bill of nothing.
    return v.isNull() ? QString() : FormatMask(Money::fromVariant(v), QStringLiteral("#,##0.00"));
}

// Changes only the text shown for the total column. Rows and columns map one to one onto the
// source, so a row number taken from the grid can be used directly on TB_master, which still hands
// out the stored values.
class BillListFormat : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override {
        const QVariant v = QIdentityProxyModel::data(index, role);
        // Every role but the display role gets the raw value, and a null total passes through
        // untouched.
        if (role != Qt::DisplayRole || index.column() != ColSum || v.isNull())
            return v;
        return shownTotal(v);
    }
};

// Enter in the bill list moves on to its print button.
class EnterGoesTo : public QObject {
public:
    EnterGoesTo(QObject *parent, QWidget *target) : QObject(parent), target_(target) {}
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            // Key_Return is the main key and Key_Enter the one on the number pad; both must move
            // on.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                target_->setFocus();
                // Returning true ends the key here, so the table does not act on it as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // Borrowed, not owned: the filter goes with its own parent and never deletes the target.
    QWidget *target_;
};

// A field the record lacks gives an empty text, so an empty Table3 yields an empty customer code
// instead of failing.
QString fieldText(const QSqlRecord &r, const char *field) {
    return r.value(QLatin1String(field)).toString();
}

void showMessage(const QString &text) {
    if (!text.isEmpty())
        prompter().info(text);
}

} // namespace

void SaleWindow::connectBillActions() {
    TB_master = new BillListModel(this);
    TB_master->setObjectName(QStringLiteral("TB_master"));
    auto *shown = new BillListFormat(this);
    shown->setSourceModel(TB_master);
    // setModel gives the view a new selection model, so it has to run before the connection to
    // selectionModel() below; a later setModel would leave that connection on the old one.
    DBGrid2->setModel(shown);
    DBGrid2->installEventFilter(new EnterGoesTo(this, Button2));
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) {
                // With no current row there is no bill to load, and what is shown stays.
                if (current.isValid())
                    Data_TB_masterDataChange();
            });
    connect(DBGrid2, &QTableView::clicked, this, &SaleWindow::DBGrid2CellClick);
    connect(Button1, &QPushButton::clicked, this, &SaleWindow::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &SaleWindow::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &SaleWindow::Button3Click);
    connect(Button14, &QPushButton::clicked, this, &SaleWindow::Button14Click);
}

// ---- Reprint page -------------------------------------------------------------------------------

void SaleWindow::Button1Click() {
    // Pairs with the false in Button3Click. ShowReprintPage called on its own does not run this
    // hook.
    reprintPageShown(true);
    ShowReprintPage();
}

void SaleWindow::ShowReprintPage() {
    if (!database().isValid())
        return;
    // Has to come before the series key is built, because the key is made from Settings.prefix.
    refreshReprintSettings();
    QString seriesKey;
    // Modes 1 and 2 list their own series: with Tag 2 and a second prefix of "AB" the key is
    // "AB2". Any other mode leaves the key empty, and the test also keeps Tag 0 from indexing
    // before the first prefix.
    if (Tag == 1 || Tag == 2)
        seriesKey = Settings.prefix[std::size_t(Tag - 1)] + QString::number(Tag);
    setCursor(Qt::BusyCursor);
    PageControl1->setCurrentWidget(print);
    OpenBillList(seriesKey);
    unsetCursor();
    Label7->clear();
    Label28->clear();
    applyReprintCaptions();
    DBGrid2->setFocus();
}

void SaleWindow::applyReprintCaptions() {
    QStringList captions;
    if (Language == ScreenLanguage::English) {
        captions = {QStringLiteral("Bill No."), QStringLiteral("Date"), QStringLiteral("Cust. Name"),
                    QStringLiteral("Total")};
        Button3->setText(QStringLiteral("Close"));
        Button2->setText(QStringLiteral("Print Bill"));
    } else if (Language == ScreenLanguage::Lao) {
        for (const char *caption : Shape.lao.reprintColumns)
            captions << QString::fromUtf8(caption);
        Button3->setText(QString::fromUtf8(Shape.lao.reprintClose));
        Button2->setText(QString::fromUtf8(Shape.lao.reprintPrint));
    } else {
        captions = {QStringLiteral("เลขที่ใบสำคัญ"), QStringLiteral("วันที่"), QStringLiteral("ชื่อลูกค้า"),
                    QStringLiteral("จำนวนเงิน")};
        Button2->setText(QStringLiteral("พิมพ์ ใบสำคัญนี้"));
        Button3->setText(QStringLiteral("ปิด หน้านี้"));
    }
    // Each language supplies four captions in the order of the first four columns of
    // BillListColumn; the two columns after them are hidden.
    setGridCaptions(DBGrid2, captions);
}

void SaleWindow::OpenBillList(const QString &seriesKey) {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    QString error;
    // A failed open is reported but does not end the method: the steps below work with whatever
    // rows the model then has, none included.
    if (!TB_master->open(db, seriesKey, &error))
        prompter().warning(error);
    applyGridCaptions(DBGrid2);
    // Hidden only in the grid. The model keeps both columns, and shownListValue and
    // DBGrid2CellClick read the credit and due date from them.
    for (int hidden : {int(ColCredit), int(ColDue)})
        DBGrid2->setColumnHidden(hidden, true);
    const int rows = TB_master->rowCount();
    if (rows > 0) {
        // Shown once below, also when the newest row was current before.
        const QSignalBlocker quiet(DBGrid2->selectionModel());
        // The index must come from the grid's own model, the formatting proxy, since the selection
        // belongs to that and not to TB_master. The newest bill is last, so 40 rows make row 39
        // current.
        const QModelIndex newest = DBGrid2->model()->index(rows - 1, ColNo);
        DBGrid2->setCurrentIndex(newest);
        DBGrid2->selectRow(rows - 1);
        // The scroll range of the new list first, or the grid stays at the top.
        DBGrid2->doItemsLayout();
        DBGrid2->scrollTo(newest, QAbstractItemView::PositionAtBottom);
    }
    const BillSeries &series = TB_master->series();
    // Both ends of the totals are measured because the lowest can be the wider text: -12,500.00
    // takes more room than 900.00.
    print->sizeColumns(series.longestNumber, series.longestDate,
                       {shownTotal(series.lowestTotal), shownTotal(series.highestTotal)});
    // The selection signals were blocked above, so the bill is loaded here by hand. With an empty
    // list the number is empty, and the header and lines of an earlier bill are replaced too.
    Data_TB_masterDataChange();
}

// Reads the current row by field name, ignoring case: "CUST_CRE" is found at position 4, the
// credit column. No current row, an empty list or an unknown name all give an empty text.
QString SaleWindow::shownListValue(const char *column) const {
    const QModelIndex current = DBGrid2->currentIndex();
    if (!current.isValid() || TB_master->rowCount() == 0)
        return QString();
    for (int c = 0; c < int(std::size(ShownBillFields)); ++c)
        if (qstricmp(ShownBillFields[c], column) == 0)
            return TB_master->data(TB_master->index(current.row(), c)).toString();
    return QString();
}

void SaleWindow::Data_TB_masterDataChange() {
    CurrentBillNo = shownListValue("INV_NO");
    // The header comes first because the customer step takes cust_no from Table3, and the amounts
    // step takes cash and sum_total from it.
    OpenBillHeader(CurrentBillNo);
    OpenDocumentLines(CurrentBillNo);
    OpenCustomerOfBill();
    LoadBillAmounts();
}

void SaleWindow::OpenBillHeader(const QString &number) {
    // Emptied before the read, so that a failure leaves no fields of the bill shown before;
    // callers can test Table3.isEmpty().
    Table3 = QSqlRecord();
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    QString error;
    const std::optional<QSqlRecord> header = ReadSaleBillHeader(db, number, &error);
    if (!header) {
        prompter().warning(error);
        return;
    }
    Table3 = *header;
}

void SaleWindow::OpenCustomerOfBill() {
    const QString code = fieldText(Table3, "cust_no");
    const QSqlDatabase db = database();
    QSqlRecord found;
    if (db.isValid()) {
        QString error;
        // No value means the read failed and is reported; an empty record means no such customer
        // and passes silently. In both cases the hook at the end receives an empty record.
        const std::optional<QSqlRecord> row = ReadSaleCustomer(db, code, &error);
        if (!row) {
            prompter().warning(error);
        } else if (!row->isEmpty()) {
            // The grade stays the one of the bill being sold, if any.
            const QString grade = Customer.group;
            found = *row;
            Customer = CustomerFromRecord(found);
            Customer.group = grade;
        }
    }
    Edit1->setText(Customer.custNo);
    Edit2->setText(Customer.name);
    Edit3->setText(Customer.add1 + QStringLiteral("  ") + Customer.add2);
    Edit8->setText(Customer.add4 + QStringLiteral("  ") + Customer.tel);
    customerOfBillShown(found);
}

void SaleWindow::LoadBillAmounts() {
    const Money cash = Money::fromVariant(Table3.value(QStringLiteral("cash")));
    const Money sum = Money::fromVariant(Table3.value(QStringLiteral("sum_total")));
    CashReceived = cash;
    CurrentBillNo = shownListValue("INV_NO");
    TempAmount = sum;
    // The change is worked out, not read: cash 500 against a total of 420 gives 80. A bill with no
    // cash stored gives a negative figure, here -420.
    CashChange = cash - sum;
}

void SaleWindow::DBGrid2CellClick(const QModelIndex &index) {
    if (!index.isValid())
        return;
    // Selecting another row has already loaded that bill's cash and change through the row-change
    // handler, so a click ends with both at zero.
    CashReceived = Money();
    CashChange = Money();
    CurrentBillNo = TB_master->data(TB_master->index(index.row(), ColNo)).toString();
    Label37->setText(TB_master->data(TB_master->index(index.row(), ColDue)).toString());
    Label39->setText(TB_master->data(TB_master->index(index.row(), ColCredit)).toString());
}

void SaleWindow::Button2Click() {
    // When a bill is printed, LoadBillAmounts fills these two again from the header, so the zeros
    // last only if printing does not get that far.
    CashReceived = Money();
    CashChange = Money();
    if (TB_master->rowCount() == 0 || !DBGrid2->currentIndex().isValid()) {
        showMessage(billmsg::nothingToPrint(Language));
    } else {
        printShownBill();
    }
    Button3->setFocus();
}

// Making the row current loads the bill as a choice by hand would, then the print button's own
// path runs. True means the bill was listed, not that a receipt came out.
bool SaleWindow::ReprintBill(const QString &number) {
    const int row = TB_master->rowOfBill(number);
    if (row < 0)
        return false;
    DBGrid2->setCurrentIndex(DBGrid2->model()->index(row, ColNo));
    Button2Click();
    return true;
}

void SaleWindow::printShownBill() {
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;
    CurrentBillNo = shownListValue("INV_NO");
    Label37->setText(shownListValue("DUE_DATE"));
    Label39->setText(shownListValue("CUST_CRE"));
    // The labels were filled just above from the current row, so the receipt texts carry this
    // bill's credit and due date, not those of a row clicked earlier.
    BillCustText1 = Label39->text();
    BillCustText2 = Label37->text();
    // The header is read again before LoadBillAmounts and the stored totals, which both depend on
    // Table3.
    OpenBillHeader(CurrentBillNo);
    OpenDocumentLines(CurrentBillNo);
    LoadBillAmounts();
    // The totals the bill was sold with, as its header keeps them, its own bill discount included: not a
    // re-total of its lines by today's settings.
    if (!Table3.isEmpty())
        showTotals(StoredBillTotals(Table3));
    Label33->setText(QStringLiteral("0.00"));

    // A bill printed again shows no cash lines, whatever the receipt before it showed.
    ShowCashLines = 0;
    // Runs last before the receipt, when the bill, its totals and the cash-line switch are all
    // set, so what a window changes here is not overwritten by the steps above.
    beforeReprint();
    PrintReceipt(CurrentBillNo);
}

void SaleWindow::Button3Click() {
    reprintPageShown(false);
    TB_master->clear();
    TB_detail->clear();
    PageControl1->setCurrentWidget(main);
    // The page may have been opened over an open bill, which now stays unpaid: wait for a customer.
    readyForCustomer();
    Edit1->setFocus();
}

// Lets go of the shown data only; nothing is written to the database.
void SaleWindow::CloseBillData() {
    ItemCount = 0;
    Label17->setVisible(false);
    TB_master->clear();
    TB_detail->clear();
}

// ---- Deleting the open bill ---------------------------------------------------------------------

void SaleWindow::Button14Click() {
    DeleteCurrentBill();
}

void SaleWindow::DeleteCurrentBill() {
    deleteBill(DeleteRoute::Button);
}

void SaleWindow::EscDeleteBill() {
    // ESC is no delete key on Lao screens.
    if (Language == ScreenLanguage::Lao)
        return;
    deleteBill(DeleteRoute::EscKey);
}

void SaleWindow::deleteBill(DeleteRoute route) {
    // The number comes from the label of the open bill, not from CurrentBillNo, which follows the
    // row chosen on the reprint page and could name another bill.
    const QString number = Label23->text().trimmed();
    // Without an open bill there is nothing to delete, and the counters must stay as they are.
    if (number.isEmpty()) {
        prompter().warning(salemsg::noOpenBill(Language));
        return;
    }
    if (!prompter().question(deleteQuestion(route)))
        return;
    const QSqlDatabase db = database();
    if (!db.isValid())
        return;

    setCursor(Qt::BusyCursor);
    // The sale series only: the other modes' prefixes are read inside the deletion's frame.
    const std::array<QString, 4> salePrefixes{Settings.prefix[0], Settings.prefix[1], Settings.prefix[2],
                                              Settings.prefix[3]};
    const DeleteBillResult result = DeleteDocument(db, number, salePrefixes, Language);
    // The normal cursor is back before any of the messages below waits for the cashier.
    unsetCursor();
    // Only Deleted leaves the switch and goes on to clear the screen. Every other result returns
    // with the bill still shown.
    switch (result.status) {
    case DeleteBillStatus::Deleted:
        break;
    case DeleteBillStatus::NoBill:
        prompter().warning(salemsg::noOpenBill(Language));
        return;
    case DeleteBillStatus::BillClosed:
        prompter().warning(salemsg::billClosed(Language));
        return;
    case DeleteBillStatus::CounterFailed:
    case DeleteBillStatus::Failed:
        // The deletion's own error text is preferred; the general message stands in when it gave
        // none.
        prompter().warning(result.error.isEmpty() ? billmsg::deleteFailed(Language) : result.error);
        return;
    }
    showMessage(billmsg::deleted(Language));
    CurrentBillNo.clear();
    ClearScreenForNextBill();
}

QString SaleWindow::deleteQuestion(DeleteRoute route) const {
    // The Lao text is empty in step with EscDeleteBill, which returns before asking on a Lao
    // screen.
    if (route == DeleteRoute::EscKey)
        return tri(QStringLiteral("ยืนยันการลบใบสำคัญ .. "), QStringLiteral("Confirm delete Bill .. "), QString());
    return billmsg::confirmDelete(Language);
}

void SaleWindow::ClearScreenForNextBill() {
    readyForCustomer();
    // With no bill open, the picture-button pages must not take a product.
    PageControl2->setEnabled(false);
    Label21->clear();
    OpenDocumentLines(QString());
    Edit1->clear();
    // The focus is set last, so the next keys typed land in the customer box whatever the steps
    // before did.
    Edit1->setFocus();
}

// ---- Mixed-sale repricing -----------------------------------------------------------------------

QString SaleWindow::mixGroupOfLine(qint64 lineAuto) {
    if (Settings.autoMix != QLatin1String("1"))
        return QString();
    SaleLineEngine *lines = saleLines();
    // No engine and no group both come back as an empty text, the same value RepriceMixLines takes
    // by default when no line was deleted.
    return lines ? lines->groupOfLine(lineAuto).value_or(QString()) : QString();
}

void SaleWindow::RepriceMixLines(const QString &deletedLineGroup) {
    if (Settings.autoMix != QLatin1String("1"))
        return;
    SaleLineEngine *lines = saleLines();
    if (!lines || !lines->hasOpenBill())
        return;
    const QString billNo = lines->billNo();
    const QString lastGroup = lines->groupOfLastLine().value_or(QString());
    QString error;
    // Two groups can need new prices after a deletion. If the deleted line was in group A and the
    // last line left is in B, passing only B would leave the remaining lines of A at their old
    // prices.
    const MixOutcome outcome = lines->repriceMixGroups({lastGroup, deletedLineGroup}, nullptr, &error);
    // Nothing was repriced, so the lines and totals on screen still hold.
    if (outcome == MixOutcome::Nothing)
        return;
    // A failure does not return here: after the warning the lines and totals are loaded again, so
    // the screen shows what is stored.
    if (outcome == MixOutcome::Failed)
        prompter().warning(MixRepriceFailedMessage());
    OpenDocumentLines(billNo);
    RecalcTotals();
    showCashDiscount();
}
