/*
 * Sets up the goods-receipt window and handles its add and cancel. The constructor builds the
 * controls and hides them behind a loading notice; the first activation reads the settings,
 * settles the mode in Tag, loads a receipt and only then shows the pages. Tag decides the number
 * series, the captions and whether the discount box is seen, so it must be final before those
 * steps. Add remembers the receipt on show, and cancel uses that number to bring it back.
 */
#include "backoffice/cinstock.h"
#include "backoffice/documentwindow.h"
#include "backoffice/productlistpanel.h"

#include "backoffice/engine/documentparty.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/shopsettings.h"
#include "registers/cRef_Supply_Sql.h"
#include "ui/commonwidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace backoffice;
using namespace cglobal;

namespace {

// The busy cursor for as long as the set-up runs, whichever way it ends.
struct BusyCursor {
    // Qt keeps override cursors on a stack, so this call and the restore in the destructor must
    // stay a pair; a copy of the object would restore once too often.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Guards the caption arrays in applyModeSetUp(): a negative index would read in front of them.
bool knownLanguage() {
    return languageIndex(Language) >= 0;
}

} // namespace

namespace {

const DocumentWindowShape kShape{.objectName = "instock",
                                 .openFlag = &InstockOpen,
                                 .caller = PickerCaller::GoodsReceipt,
                                 .uiStates = &Tinstock::UiStateTable,
                                 .lineEntryHoldsNavigator = true,
                                 .oldPricesAsAmounts = false,
                                 // The supervisor is a user of level 3 or less; a failed log-in leaves the
                                 // permission as it was.
                                 .supervisorRight = SupervisorRight::Ac1AtMostThree,
                                 .keepPermissionOnFailedLogin = true};

// The receipts of the series by number, date or the supplier's name from its start.
const DocumentSearchPage::Shape &kSearchShape() {
    using C = DocumentSearchPage::Column;
    // The same titles serve twice in the shape, so their order has to match both the SearchBy list
    // and the column list. The shape is static and takes them at the first call only.
    const QStringList titles{QStringLiteral("เลขใบสำคัญ"), QStringLiteral("วันที่"), QStringLiteral("ชื่อผู้ขาย")};
    static const DocumentSearchPage::Shape shape{DocumentSearchPage::Style::Direct,
                                                 {SearchBy::Number, SearchBy::Date, SearchBy::NameStart},
                                                 titles,
                                                 {C::Number, C::Date, C::Name},
                                                 titles,
                                                 "ดูรายการ"};
    return shape;
}

} // namespace

Tinstock::Tinstock(QWidget *parent) : DocumentWindow(kShape, parent) {
    QVBoxLayout *outer = this->outer();
    buildToolbar();
    outer->addWidget(Panel2);
    buildLoadingNotice();
    outer->addWidget(Panel14);
    // Makes the pages; TabSheet1 has to exist before the header, totals, line entry and panels are
    // built on it.
    buildPages();
    buildHeader(TabSheet1);
    buildTotals(TabSheet1);
    buildLineEntry(TabSheet1);
    buildPanels(TabSheet1);
    buildSearchPage(kSearchShape(), QStringLiteral("ไม่พบรายการที่ค้นหา...."), QStringLiteral("Not Found..."));
    buildFindPage();
    buildHelpPage();
    outer->addWidget(PageControl1, 1);
    startTimer1();
    // Toolbar and pages stay hidden, with the notice of Panel14 in view, until FormActivate() has
    // filled them.
    Panel2->hide();
    PageControl1->hide();
    Panel8->hide();
    finishSetUp(QSize(1006, 642), QPoint(2, 1));
}

Tinstock *Tinstock::Open(QWidget *parent) {
    return OpenWindow(new Tinstock(parent), forms::instock);
}

// Activation comes again whenever the window returns to the front, but the set-up runs once. The
// flag is raised before any work, so an activation during the set-up, for instance after a message
// box closes, returns at once.
void Tinstock::FormActivate() {
    if (activated_)
        return;
    activated_ = true;
    const BusyCursor busy;
    for (QFrame *f : {Panel17, Panel8})
        f->hide();
    LockHeaderFields();
    Tag = DocMode;
    ApplyLanguageCaptions();
    // Without a connection the set-up still runs to its end; the settings, the series and the
    // staff list are just not read.
    if (connection_.ensure()) {
        readSettings();
        // A VAT-registered shop receives with VAT whichever item opened the window.
        if (Tag == 3 && settings_.haveVat == QLatin1String("1"))
            Tag = 4;
        // Must follow the change of mode above: a window opened with mode 3 in a VAT-registered
        // shop takes the prefix and series of mode 4.
        series_ = DocumentSeries(connection_.db(), Tag, settings_.modePrefix(Tag));
        ComboBox3->addItems(StaffNames(connection_.db()));
    }
    SetEditState(EditState::Normal);
    QPalette pal = Panel3->palette();
    // The total's panel is blue for a purchase with VAT and black for one without.
    pal.setColor(QPalette::Window, Tag == 4 ? QColor(0, 0, 255) : QColor(Qt::black));
    pal.setColor(QPalette::WindowText, Qt::white);
    Panel3->setPalette(pal);
    InstockOpen = true;
    // A missing or unreadable picture leaves the box empty; the set-up goes on.
    ShowPicture(Image1, QStringLiteral("business.jpg"));
    PageControl1->setCurrentWidget(TabSheet1);
    // Comes after Tag is final, so that a window switched from 3 to 4 gets the VAT title and hides
    // the discount box.
    applyModeSetUp();
    LayoutButtonsForMode();
    Panel8->hide();
    Panel3->show();
    ComboBox1->setEditText(QStringLiteral("    "));
    ShowDocument(QString());
    Panel2->show();
    updateBrowseButtons();
    PageControl1->show();
    // The notice goes last, once the receipt is loaded and the pages are visible.
    Panel14->hide();
}

// Applies what depends on the mode. With an unknown language the title and the caption of
// SpeedButton9 stay as they are, while the rest is still set.
void Tinstock::applyModeSetUp() {
    const bool vat = Tag == 4;
    if (knownLanguage()) {
        static const char *const noVat[] = {"ซื้อสินค้า/วัตถุดิบ โดยภาษีเหมาจ่าย", "Buy No VAT  ", "ຊື້ສິນຄ້າໂດຍພາສີເຫມາຈ່າຍ"};
        static const char *const print[] = {"ใบนำเข้า", "Purchase", "ໃບນຳເຂ້າ"};
        const int language = languageIndex(Language);
        // The VAT title is Thai in every language; only the title without VAT follows the
        // language.
        setWindowTitle(QString::fromUtf8(vat ? "ซื้อสินค้า/วัตถุดิบ โดยภาษีมูลค่าเพิ่ม" : noVat[language]));
        // With VAT, index 0 takes the Thai caption and every other index the English one; without
        // VAT each language has its own. Index 2 thus gives "Purchase" in mode 4 and the Lao text
        // in mode 3.
        SpeedButton9->setText(QString::fromUtf8(vat ? print[language == 0 ? 0 : 1] : print[language]));
    }
    // Hiding DBEdit6 does not take it out of use: the totals and the save still read its text. In
    // mode 4 the add and both ways of choosing a supplier therefore put 0 into it.
    for (QWidget *w : std::initializer_list<QWidget *>{Label24, DBEdit6, Label50, Label44})
        w->setVisible(!vat);
    SpeedButton10->setText(QStringLiteral("------"));
    SpeedButton7->setText(QStringLiteral("------"));
    // This window prints nothing, whatever the shop's layout variant.
    for (QPushButton *b : {SpeedButton9, SpeedButton10, SpeedButton7})
        b->hide();
    Panel2->setStyleSheet(QStringLiteral("QFrame#Panel2 { background: rgb(192, 192, 192); }"));
    Panel3->clear();
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// ---- UI states -------------------------------------------------------------------------------

const std::vector<UiStateRow> &Tinstock::UiStateTable() {
    using S = UiSetting;
    using A = UiAspect;
    // The three settings of a row belong to the UI states 1, 4 and 5, in that order. SpeedButton9,
    // for example, is off in 1 and 4 and on in 5. Keep leaves a control as it was, so returning
    // from state 1 does not bring back the line buttons by itself; saving and cancelling restore
    // them explicitly.
    static const std::vector<UiStateRow> rows = {
        {"SpeedButton1", A::Enabled, S::Off, S::On, S::On},    {"SpeedButton4", A::Enabled, S::Off, S::On, S::On},
        {"SpeedButton3", A::Enabled, S::Off, S::On, S::On},    {"SpeedButton2", A::Enabled, S::Off, S::On, S::On},
        {"SpeedButton5", A::Enabled, S::Off, S::On, S::On},    {"SpeedButton6", A::Enabled, S::On, S::Off, S::Off},
        {"Button88", A::Enabled, S::On, S::Off, S::Off},       {"SpeedButton9", A::Enabled, S::Off, S::Off, S::On},
        {"SpeedButton10", A::Enabled, S::Off, S::Off, S::Off}, {"SpeedButton7", A::Enabled, S::Off, S::Off, S::Off},
        {"Button10", A::Enabled, S::On, S::Keep, S::Keep},     {"Button26", A::Enabled, S::On, S::Keep, S::Keep},
        {"BitBtn1", A::Visible, S::Off, S::Keep, S::Keep},     {"BitBtn2", A::Visible, S::Off, S::Keep, S::Keep},
        {"BitBtn3", A::Visible, S::Off, S::Keep, S::Keep},     {"Panel9", A::Visible, S::On, S::Keep, S::Keep},
        {"Button20", A::Enabled, S::Off, S::Keep, S::Keep},    {"Button18", A::Enabled, S::Off, S::Keep, S::Keep},
        {"Button19", A::Enabled, S::Off, S::Keep, S::Keep},    {"Button21", A::Enabled, S::Off, S::Keep, S::Keep},
        {"Button22", A::Enabled, S::Off, S::Keep, S::Keep},
    };
    return rows;
}

// Puts the toolbar into the same condition as the third column of the table, and closes the
// supplier and staff buttons too, which that column leaves alone.
void Tinstock::LayoutButtonsForMode() {
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton5, SpeedButton3, SpeedButton4})
        b->setEnabled(true);
    for (QPushButton *b : {Button10, Button26, SpeedButton10, SpeedButton7, SpeedButton6, Button88})
        b->setEnabled(false);
    SpeedButton9->setEnabled(true);
}

void Tinstock::LockHeaderFields() {
    SetReadOnly({Edit2, Edit3, Edit4, Edit9, Edit11, Edit12, Edit13, Edit14, Edit23, Edit24, DBEdit1, DBEdit2, DBEdit3,
                 DBEdit4, DBEdit6},
                true);
    // Needs ComboBox3 to be editable, since lineEdit() is null otherwise. This stops typing only;
    // a name can still be picked from the list.
    ComboBox3->lineEdit()->setReadOnly(true);
}

// Opens only the supplier code, date, order reference and discount. Name and address stay locked
// because they are filled from the chosen supplier.
void Tinstock::UnlockHeaderFields() {
    SetReadOnly({Edit2, DBEdit1, DBEdit3, DBEdit6}, false);
    // The salesperson comes from the staff register; the number and due date are not typed.
    DBEdit2->setReadOnly(true);
    // ComboBox1Chosen() and ComboBox1CloseUp() open this box when the credit term is the
    // hand-typed one.
    DBEdit4->setReadOnly(true);
}

// ---- Add, cancel ---------------------------------------------------------------------------------

void Tinstock::SpeedButton1Click() {
    // A new receipt starts only when neither the header nor a line is being edited, so no entry in
    // progress is lost.
    if (editState_ != EditState::Normal || lineState_ != EditState::Normal || !connection_.ensure())
        return;
    // Taken before the new document begins, as SpeedButton6Click() returns to this number.
    rememberedNumber_ = shownNumber_;
    HeadCustBirth.clear();
    beginNewDocument();
    DBEdit6->setText(QStringLiteral("0"));
    // These fields matter beyond the screen: Button88Click() passes header_ to the save together
    // with the box texts.
    header_.ofNo = OfficeNo;
    header_.invNo = workingKey_;
    header_.invType = QString::number(Tag);
    // A mode with VAT starts at rate 7, any other at Money().
    header_.taxRate = IsVatMode(Tag) ? Money(7) : Money();
    // The ids stand for the grid rows, and SpeedButton3Click() takes an empty list to mean a
    // receipt without lines, so none of the previous receipt may remain.
    lineIds_.clear();
    totals_ = BillTotals{};
    for (QLabel *total : {Label55, Label16, Label19, Panel3})
        total->clear();
    Edit2->setFocus();
    AskPartyAndSeller(SupplyLookupMode, forms::Ref_Supply_Sql, QStringLiteral("1"), Button88);
}

// Ends an add or an edit without saving; outside of one it does nothing.
void Tinstock::SpeedButton6Click() {
    if (editState_ == EditState::Normal)
        return;
    // The first list is disabled, the second shown and the third enabled, the same end condition
    // that Button88Click() sets up after a save.
    leaveEdit({Button10, Button26}, {BitBtn1, BitBtn2, BitBtn3, Panel9},
              {Button20, Button18, Button19, Button21, Button22});
    // Nothing of an abandoned receipt was written; the receipt on show when the add or edit began
    // comes back (the newest, when that one is gone meanwhile).
    const QString remembered = rememberedNumber_;
    showAfterEdit([this, remembered] { return series_.storedOr(remembered, true); });
    Edit2->setFocus();
}
