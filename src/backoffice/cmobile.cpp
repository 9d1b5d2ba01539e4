/*
 * Builds the sales document window and prepares it for one document mode. The constructor puts the
 * pages, header, totals and line entry together but keeps them hidden; the first activation then
 * reads the settings, series and name lists and shows them. That activation fixes the mode in Tag,
 * from which the title, button captions, colours and usable print buttons follow. The shape
 * constant and the state table hand the shared DocumentWindow base what is particular to this
 * window. Before the window goes, the quantity box is cut off from it so that a late loss of focus
 * runs nothing.
 */
#include "backoffice/cmobile.h"
#include "backoffice/documentwindow.h"

#include "backoffice/documentsearchpage.h"
#include "backoffice/engine/documentlists.h"
#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"
#include "pos/engine/salebill.h"

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/shopsettings.h"
#include "registers/cRef_Cust_Sql.h"
#include "ui/commonwidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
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

// The open flag is given by address, so the base works on the global itself. The state table is
// given as a function, so its rows are not built while static objects are being initialised.
const DocumentWindowShape kShape{.objectName = "mobile",
                                 .openFlag = &MobileOpen,
                                 .caller = PickerCaller::SalesDocument,
                                 .uiStates = &Tmobile::UiStateTable,
                                 .lineEntryHoldsNavigator = false,
                                 .oldPricesAsAmounts = true,
                                 .supervisorRight = SupervisorRight::Ac9IsOne,
                                 .keepPermissionOnFailedLogin = false};

// The documents of the series by number, customer, date, time or amount.
const DocumentSearchPage::Shape &kSearchShape() {
    using C = DocumentSearchPage::Column;
    // The lists go together by position: the third entry of each is the date. A new search choice
    // needs its place in all of them. The shape is built at the first call and shared by later
    // windows.
    static const DocumentSearchPage::Shape shape{
        DocumentSearchPage::Style::Browse,
        {SearchBy::Number, SearchBy::Name, SearchBy::Date, SearchBy::Time, SearchBy::Amount},
        {QStringLiteral("เลขใบสำคัญ"), QStringLiteral("ชื่อ"), QStringLiteral("วันที่"), QStringLiteral("เวลา "),
         QStringLiteral("จำนวนเงิน")},
        {C::Number, C::Name, C::Date, C::Time, C::Amount},
        {QStringLiteral("เลขใบสำคัญ"), QStringLiteral("ชื่อ"), QStringLiteral("วันที่"), QStringLiteral("เวลา"),
         QStringLiteral("จำนวนเงิน")},
        "ดูรายการที่ค้นหา"};
    return shape;
}

} // namespace

Tmobile::Tmobile(QWidget *parent) : DocumentWindow(kShape, parent) {
    QVBoxLayout *outer = this->outer();
    buildToolbar();
    outer->addWidget(Panel2);
    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel23 = new QFrame(this);
    Panel23->setObjectName(QStringLiteral("Panel23"));
    buildLoadingNotice();
    for (QFrame *f : {Panel5, Panel23, Panel14}) {
        outer->addWidget(f);
        f->hide();
    }
    buildPages();
    // Edit26 is null from here until one of the builders below sets it, so its event filter can be
    // installed only after them.
    Edit26 = nullptr;
    buildHeader(TabSheet1);
    buildTotals(TabSheet1);
    buildFindPage();
    buildLineEntry();
    watchFields();
    buildSearchPage(kSearchShape(), QStringLiteral("ไม่มีรายการค้นหา..."), QStringLiteral("No Data..."));
    connect(Button22, &QPushButton::clicked, this, &Tmobile::Button22Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &Tmobile::SpeedButton7Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &Tmobile::SpeedButton9Click);
    connect(SpeedButton10, &QPushButton::clicked, this, &Tmobile::SpeedButton10Click);
    Edit26->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    outer->addWidget(PageControl1, 1);
    startTimer1();

    // Both stay hidden until FormActivate has filled them and shows them again, so that no
    // half-prepared page is seen.
    Panel2->hide();
    PageControl1->hide();
    ApplyLanguageCaptions();
    DatabaseKind = QStringLiteral("3");
    finishSetUp(QSize(933, 654));
}

Tmobile::~Tmobile() {
    quietenEntryBoxes();
}

// This drops every connection from the box to this window, whatever the signal. A second call
// finds nothing left to drop, so both beforeClose and the destructor can call it, in case the
// window is destroyed without having been closed.
void Tmobile::quietenEntryBoxes() {
    // A box that loses the focus as the window goes would otherwise run its handler on a window
    // half taken apart (and ask about a quantity nobody is entering any more).
    Edit5->disconnect(this);
}

Tmobile *Tmobile::Open(QWidget *parent) {
    return OpenWindow(new Tmobile(parent), forms::mobile);
}

void Tmobile::beforeClose() {
    quietenEntryBoxes();
}

void Tmobile::settingsRead() {
    ShopAddressWord = FirstWord(settings_.ofAdd1);
}

// Does the part of the set-up that needs the mode and the database, once in the window's life;
// later activations return at once.
void Tmobile::FormActivate() {
    if (activated_)
        return;
    // Set before the work begins, so that another activation arriving while this one is still
    // running does not start it again.
    activated_ = true;
    // Qt keeps override cursors on a stack, so this needs the matching restore at the end. A
    // return added in between would leave the whole application with the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowHelpPicture(Image3);
    Panel17->hide();
    Panel5->hide();
    Panel8->hide();
    LockHeaderFields();
    // The window keeps the mode it was opened with for its whole life.
    Tag = DocMode;
    ApplyLanguageCaptions();
    // Without a connection the window still opens, but with no series and with empty staff and
    // customer lists.
    if (connection_.ensure()) {
        // The settings must be read before the series is made, because the number prefix for the
        // mode comes from them.
        readSettings();
        thresholds_ = ReadLevelThresholds(connection_.db());
        series_ = DocumentSeries(connection_.db(), Tag, settings_.modePrefix(Tag));
        // Staff names for the salesperson box, customers for the find page.
        ComboBox3->addItems(StaffNames(connection_.db()));
        // A combo box selects its first item when items are added to an empty one; -1 leaves no
        // salesperson chosen until the clerk picks one.
        ComboBox3->setCurrentIndex(-1);
        // The rows are appended without clearing the list first, which is right only because this
        // method does its work once.
        for (const auto &[code, name] : PartyCodesAndNames(connection_.db(), Tag))
            list_cust->appendRow({new QStandardItem(code), new QStandardItem(name)});
    }
    // Sets the global to this window's mode again, whatever the calls above may have done to it.
    DocMode = Tag;
    SetEditState(EditState::Normal);
    const QColor back = Tag == 2 ? QColor(0, 0, 255) : QColor(Qt::black);
    for (QLabel *l : {Panel3, Label_say}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
    }
    ShowPicture(Image1, QStringLiteral("business.jpg"));
    PageControl1->setCurrentWidget(TabSheet1);
    applyModeCaptions();
    LayoutButtonsForMode();
    SpeedButton1->setEnabled(true);
    Panel8->hide();
    Panel3->show();
    Edit8->setReadOnly(true);
    Edit16->setReadOnly(true);
    // The browse list is a navigator over the whole series.
    for (QPushButton *b : {Button18, Button19, Button20, Button21})
        b->hide();
    DBNavigator1->show();
    Button29->hide();
    ShowDocument(QString());
    // This has to follow applyModeCaptions, which hides SpeedButton3. Both buttons show for a user
    // type of 3 or lower and stay hidden above that.
    SpeedButton3->setVisible(UserType <= 3);
    SpeedButton4->setVisible(UserType <= 3);
    Panel2->show();
    Panel5->hide();
    updateBrowseButtons();
    PageControl1->show();
    Panel14->hide();
    QApplication::restoreOverrideCursor();
}

// Puts the title and button texts for the mode and language in place, then settles which toolbar
// buttons are shown at all.
void Tmobile::applyModeCaptions() {
    struct Row {
        const char *caption, *b8, *b9, *b10, *b7;
    };
    // The first index is Tag - 1 and the second the language index, in the order Thai, English,
    // Lao. Tag 2 with language index 1 reads rows[1][1], the title "TAX INVOICE ".
    static const Row rows[2][3] = {
        {{"ขายสินค้าโดย ใบส่งของ ชั่วคราว  DELIVERY  ORDER", "ใบรับมัดจำ", "ใบส่งของ", "ใบเสร็จ", "------"},
         {"Temp  DELIVERY  ORDER", "Earn", "Invoice", "Receive", "------"},
         {"ຂາຍໂດຍໃບສົ່ງສິນຄ້າ Temp DELIVERY ORDER", "ໃບຮັບຫມັດຂຳ", "ໃບສົ່ງສິນຄ້າ", "ໃບຮັບເງິນ", "------"}},
        {{"ขายสินค้าโดย ใบกำกับภาษี  TAX INVOICE ", "ใบรับมัดจำ", "ใบส่งสินค้า/กำกับ", "ใบเสร็จ/กำกับ", "เอกสารชุด"},
         {"TAX INVOICE ", "Earn", "Tax Invoice", "Receipt Tax", "Suite"},
         {"ຂາຍໂດຍໃບອາກອນ TAX INVOICE ", "ໃບຮັບຫມັດຈຳ", "Tax Invoice", "Receipt Tax", "ເອກສານຊູດ"}}};
    const int language = languageIndex(Language);
    // Only modes 1 and 2 have rows. For another mode, or a language with a negative index, the
    // texts stay as they are, and the check keeps the table from being read out of its bounds.
    if ((Tag == 1 || Tag == 2) && language >= 0) {
        const Row &r = rows[Tag - 1][language];
        setWindowTitle(QString::fromUtf8(r.caption));
        SpeedButton8->setText(QString::fromUtf8(r.b8));
        SpeedButton9->setText(QString::fromUtf8(r.b9));
        SpeedButton10->setText(QString::fromUtf8(r.b10));
        SpeedButton7->setText(QString::fromUtf8(r.b7));
    }
    SpeedButton3->hide();
    for (QPushButton *b : {SpeedButton1, SpeedButton7, SpeedButton9, SpeedButton10})
        b->show();
    // The deposit receipt prints nothing: its button is never shown.
    SpeedButton8->hide();
    Panel2->setStyleSheet(QStringLiteral("QFrame#Panel2 { background: rgb(192, 192, 192); }"));
    Panel3->clear();
}

// ---- UI states -------------------------------------------------------------------------------

const std::vector<UiStateRow> &Tmobile::UiStateTable() {
    using S = UiSetting;
    using A = UiAspect;
    // Widgets are named here by text, so renaming one without its row is not noticed when
    // compiling. The four ByMode rows are the buttons that PrintButtonEnabled tells apart. The
    // table is built at the first call and then shared.
    static const std::vector<UiStateRow> rows = {
        {"SpeedButton1", A::Enabled, S::Off, S::On, S::On},
        {"SpeedButton4", A::Enabled, S::Off, S::On, S::On},
        {"SpeedButton3", A::Enabled, S::Off, S::On, S::On},
        {"SpeedButton2", A::Enabled, S::Off, S::On, S::On},
        {"SpeedButton5", A::Enabled, S::Off, S::On, S::On},
        {"SpeedButton6", A::Enabled, S::On, S::Off, S::Off},
        {"Button88", A::Enabled, S::On, S::Off, S::Off},
        {"SpeedButton8", A::Enabled, S::Off, S::ByMode, S::ByMode},
        {"SpeedButton9", A::Enabled, S::Off, S::ByMode, S::ByMode},
        {"SpeedButton10", A::Enabled, S::Off, S::ByMode, S::ByMode},
        {"SpeedButton7", A::Enabled, S::Off, S::ByMode, S::ByMode},
        {"Button10", A::Enabled, S::On, S::Keep, S::Keep},
        {"Button27", A::Enabled, S::On, S::Keep, S::Keep},
        {"BitBtn1", A::Visible, S::Off, S::Keep, S::Keep},
        {"BitBtn2", A::Visible, S::Off, S::Keep, S::Keep},
        {"BitBtn3", A::Visible, S::Off, S::Keep, S::Keep},
        {"BitBtn4", A::Visible, S::Off, S::Keep, S::Keep},
        {"Button20", A::Enabled, S::Off, S::Keep, S::Keep},
        {"Button18", A::Enabled, S::Off, S::Keep, S::Keep},
        {"Button19", A::Enabled, S::Off, S::Keep, S::Keep},
        {"Button21", A::Enabled, S::Off, S::Keep, S::Keep},
        {"Button22", A::Enabled, S::Off, S::Keep, S::Keep},
        {"Button29", A::Enabled, S::Off, S::Keep, S::Keep},
        {"BitBtn5", A::Visible, S::Off, S::On, S::On},
        {"BitBtn6", A::Visible, S::Off, S::On, S::On},
    };
    return rows;
}

// Mode 1 allows every name but SpeedButton7, modes 3 and 4 allow only SpeedButton9 and
// SpeedButton8, and a mode outside 1 to 4 allows none. Mode 2 says yes to whatever name it is
// given, so callers should ask only about print buttons.
bool Tmobile::PrintButtonEnabled(int mode, const QString &button) {
    // A purchase mode never prints from this window; the deposit receipt is the only sales print
    // that does not depend on the VAT kind.
    if (mode == 2)
        return true;
    if (mode == 1)
        return button != QLatin1String("SpeedButton7");
    if (mode == 3 || mode == 4)
        return button == QLatin1String("SpeedButton9") || button == QLatin1String("SpeedButton8");
    return false;
}

bool Tmobile::printButtonEnabled(const QString &button) const {
    return PrintButtonEnabled(Tag, button);
}

// Sets the buttons as they stand when no document is being edited; FormActivate calls it after the
// state has gone to Normal.
void Tmobile::LayoutButtonsForMode() {
    // SpeedButton6 and Button88 are switched on here and off again in the last two lines. The
    // later setting counts, so the order has to stay.
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton5, SpeedButton6, Button88})
        b->setEnabled(true);
    Button10->setEnabled(false);
    Button27->setEnabled(false);
    // The object name is the key PrintButtonEnabled compares, so it must stay equal to the names
    // used there. SpeedButton8 is left out, as applyModeCaptions keeps it hidden.
    for (QPushButton *b : {SpeedButton9, SpeedButton10, SpeedButton7})
        b->setEnabled(PrintButtonEnabled(Tag, b->objectName()));
    SpeedButton3->setEnabled(true);
    SpeedButton4->setEnabled(true);
    SpeedButton6->setEnabled(false);
    Button88->setEnabled(false);
}

// The text boxes become read-only, so their contents can still be selected and copied. A combo box
// has no such mode for its list and is disabled instead.
void Tmobile::LockHeaderFields() {
    SetReadOnly(
        {Edit2, Edit3, Edit4, Edit9, Edit11, Edit12, Edit13, Edit14, DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit6},
        true);
    ComboBox1->setEnabled(false);
    ComboBox3->setEnabled(false);
}

// This is not the full reverse of LockHeaderFields: Edit3, Edit4, Edit9, Edit11, Edit12 and Edit14
// stay as they were left. DBEdit2 and DBEdit4 are set read-only again, even if something opened
// them in between.
void Tmobile::UnlockHeaderFields() {
    SetReadOnly({Edit2, Edit13, DBEdit1, DBEdit3, DBEdit6}, false);
    DBEdit2->setReadOnly(true);
    DBEdit4->setReadOnly(true);
    ComboBox1->setEnabled(true);
    ComboBox3->setEnabled(true);
}

// Going through close() and not deleting the window lets the close event be delivered, where
// closing can still be refused.
void Tmobile::SpeedButton2Click() {
    close();
}
