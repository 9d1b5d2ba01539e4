/*
 * Drives the register windows through their own buttons, boxes and keys, and checks the result in
 * the widgets, the database, the recorded messages and the two fake documents. Before a test row
 * runs, init() resets the globals and builds a new database, working directory, prompter and pair
 * of fakes; cleanup() closes the register windows still open and takes the rest down in reverse.
 * Lookup flags and the language are globals that a test sets before it creates its window. A
 * picker is run by exec(), which blocks, so its steps are queued on a zero timer first. The _data
 * functions supply the rows that the tests of the same name read with QFETCH.
 */
#include "app/cmain.h"
#include "core/cglobal.h"
#include "gridtext.h"
#include "platform/scriptedfilechooser.h"
#include "realmessages.h"
#include "registers/cRef_Cust_Sql.h"
#include "registers/cRef_How.h"
#include "registers/cRef_Part_Sql.h"
#include "registers/cRef_Sale_Sql.h"
#include "registers/cRef_Supply_Sql.h"
#include "registers/cfsuit_product.h"
#include "registers/engine/pickerclient.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

// Lets Qt Test keep a RegisterKind in a data column and QFETCH read it back. It must stand outside
// any namespace and before the first addColumn<RegisterKind>().
Q_DECLARE_METATYPE(RegisterKind)

namespace {

// Plays the document that opened a picker: it notes what is called on it and changes nothing, so a
// test can tell whether, in which order and with which code a pick came back.
class FakeDocument final : public PickerClient {
public:
    // Call names in order of arrival; tests compare the whole list, so an extra or swapped call
    // fails.
    QStringList calls;
    // The code handed over last, for a party and a salesperson alike. It stays empty when nothing
    // was handed back.
    QString code;
    void FillPartyHeader(const PickedParty &p) override {
        calls << "FillPartyHeader";
        code = p.code;
    }
    // The name is dropped and the code goes into the same field as a party's, so the picker tests
    // read one field for all three registers.
    void FillSalesperson(const QString &c, const QString &) override {
        calls << "FillSalesperson";
        code = c;
    }
    void RecalcDueDate() override { calls << "RecalcDueDate"; }
    void HintSaveOrCancel() override { calls << "HintSaveOrCancel"; }
};

// Creates the window without showing it, because a picker is started by exec() and not by show().
// Product and LabelText give nullptr, as no TRegisterWindow is created for them here. The switch
// has no default, so a compiler that warns about unhandled enumerators points here when a kind is
// added.
TRegisterWindow *newRegister(RegisterKind kind) {
    switch (kind) {
    case RegisterKind::Customer:
        return new TRef_Cust_Sql;
    case RegisterKind::Staff:
        return new TRef_Sale_Sql;
    case RegisterKind::Supplier:
        return new TRef_Supply_Sql;
    case RegisterKind::Product:
    case RegisterKind::LabelText:
        break;
    }
    return nullptr;
}

// Returns the pointer with its own type, so a test can create, show and still reach members of the
// derived window, such as Combobox2, in one expression.
template <class Window> Window *shown(Window *w) {
    w->show();
    return w;
}

// For tests that work on an open, non-modal window. Flags and language have to be set before this
// call. A kind without a window gives nullptr.
TRegisterWindow *openRegister(RegisterKind kind) {
    TRegisterWindow *w = newRegister(kind);
    return w ? shown(w) : nullptr;
}

// A table whose first column is the register and the others texts: one row a name and its values.
struct KindRow {
    const char *name;
    RegisterKind kind;
    // One value for each text column passed to addKindRows(), in the same order; Qt Test stops on
    // a row with too few or too many.
    QStringList texts;
};
// Builds a whole test table in one call. The kind is the first column, so in {"staff english",
// Staff, {"001", "1", "..."}} the three texts fill the three named columns that follow it.
void addKindRows(std::initializer_list<const char *> textColumns, std::initializer_list<KindRow> rows) {
    QTest::addColumn<RegisterKind>("kind");
    for (const char *column : textColumns)
        QTest::addColumn<QString>(column);
    for (const KindRow &row : rows) {
        // newRow() returns a reference to the row it has just added, so the texts can be appended
        // one at a time in the loop.
        QTestData &data = QTest::newRow(row.name) << row.kind;
        for (const QString &text : row.texts)
            data << text;
    }
}

// Returns the global itself, so a test can set the flag before opening a window and read it again
// after the window closed. A kind other than Customer or Supplier gets the staff flag.
QString &lookupFlag(RegisterKind kind) {
    return kind == RegisterKind::Customer   ? cglobal::CustLookupMode
           : kind == RegisterKind::Supplier ? cglobal::SupplyLookupMode
                                            : cglobal::SaleLookupMode;
}

// Finds a box by its object name. A wrong name, or a widget of another class, gives nullptr, and
// most callers use the result unchecked.
QLineEdit *edit(QWidget *w, const char *name) {
    return w->findChild<QLineEdit *>(name);
}
QPushButton *button(QWidget *w, const char *name) {
    return w->findChild<QPushButton *>(name);
}

// Needed before checks on QApplication::focusWidget() and before keys that move the focus, since
// the application has a focus widget only while one of its windows is active. Gives false when the
// window system does not activate the window in time.
bool activate(QWidget *w) {
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// What a grid cell needs to show text whole: the text and the item's margins on both sides.
int textWidthInCell(const QTableView *grid, const QString &text) {
    // Qt's styles keep the focus frame margin plus one pixel free on both sides of an item's text.
    // With a margin of 2, a text 100 pixels wide needs 100 + 2 * 3 = 106.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return grid->fontMetrics().horizontalAdvance(text) + 2 * margin;
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls init() and cleanup() around
// each data row. A slot ending in _data is not a test of its own but fills the table for the slot
// it is named after.
class TestRegistersUi : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stateTable_data();
    void stateTable();
    void customerAddedFoundEditedAndPicked();
    void duplicateOnLeavingCodeBox_data();
    void duplicateOnLeavingCodeBox();
    void duplicateOnSaveAfterCodeChange();
    void deleteAsksAndKeepsCashCustomer();
    void pickerOnEveryWayOfClosing_data();
    void pickerOnEveryWayOfClosing();
    void exitCaptionByFlag_data();
    void exitCaptionByFlag();
    void toolbarAndBoxesFit_data();
    void toolbarAndBoxesFit();
    void notANumberRefusedKeepingTypedBoxes();
    void failedSaveSaysSoAndKeepsTypedBoxes_data();
    void failedSaveSaysSoAndKeepsTypedBoxes();
    void emptyCodeMessageByLanguage_data();
    void emptyCodeMessageByLanguage();
    void cashCustomerEditKeepsItsCode();
    void addAutoAndDefaults();
    void gradeTest();
    void enterMovesAlongTheBoxes();
    void memberPictureCopied();
    void customerCreditTermInEnglish();
    void arrowsStepThroughTheCreditTerms_data();
    void arrowsStepThroughTheCreditTerms();
    void supplierUnknownTermShowsEmptyAndIsRefused();
    void menuOpensTheRegisters();
    void searchListShowsWholeTexts_data();
    void searchListShowsWholeTexts();
    void editPutsTheFocusInABoxInView_data();
    void editPutsTheFocusInABoxInView();
    void cancelEndsAnAddOnACodeThatExists_data();
    void cancelEndsAnAddOnACodeThatExists();
    void pickerSearchesWhatIsTyped_data();
    void pickerSearchesWhatIsTyped();
    void pasteLongerThanItsColumnIsTakenWholeAndRefused_data();
    void pasteLongerThanItsColumnIsTakenWholeAndRefused();

private:
    // Declared before cwd_ because the working directory is entered on this database's folder.
    // Members are destroyed in reverse order, so even without cleanup() the directory is left
    // first.
    std::unique_ptr<TestDb> db_;
    std::unique_ptr<ScopedCurrentDir> cwd_;
    // Collects the messages the windows give and supplies the queued answers to yes-or-no
    // questions, so no test waits for a person.
    std::unique_ptr<ScriptedPrompter> prompter_;
    // The clients registered for the sales document and for the goods receipt. There are two so
    // that a test can also show that the wrong document was not called.
    FakeDocument sales_, receipt_;
};

void TestRegistersUi::init() {
    cglobal::ResetGlobals();
    // Follows the reset, so that Thai holds whatever language the reset leaves. Tests of other
    // languages change it again before they open a window.
    cglobal::Language = ScreenLanguage::Thai;
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
    // Relative paths now lead into the test's own folder: the member picture test looks for
    // pict_member/0.jpg there, and the menu test writes its two settings files there.
    cwd_ = std::make_unique<ScopedCurrentDir>(db_->folder());
    prompter_ = std::make_unique<ScriptedPrompter>();
    // Assigning a new value empties the records of the row before, while the addresses registered
    // below stay the same.
    sales_ = FakeDocument();
    receipt_ = FakeDocument();
    SetPickerClient(PickerCaller::SalesDocument, &sales_);
    SetPickerClient(PickerCaller::GoodsReceipt, &receipt_);
    // The supplier tests count on S1. They count in the same way on customer 0 and staff 001,
    // which are on file without an insert here.
    QVERIFY(db_->exec("insert into supply (cust_no, cust_name, cust_cre, cust_disc) values ('S1', 'ผู้ขาย', 'สด', 0)"));
}

// Windows go first and the database last, because a window that is still open may use the database
// and the prompter.
void TestRegistersUi::cleanup() {
    // Catches windows that a test left open, also one that ended early at a failed check.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TRegisterWindow *>(w))
            w->close();
    // A deletion asked for with deleteLater() waits for an event loop, and none runs here. Sending
    // the posted deletions now frees the windows while the objects they use still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The registered pointers lead into this test object, so they are taken back once no register
    // window is left to use them.
    SetPickerClient(PickerCaller::SalesDocument, nullptr);
    SetPickerClient(PickerCaller::GoodsReceipt, nullptr);
    prompter_.reset();
    cwd_.reset();
    db_.reset();
}

void TestRegistersUi::stateTable_data() {
    QTest::addColumn<RegisterKind>("kind");
    QTest::addColumn<QString>("state");
    // Three registers times three states make nine rows. newRow() copies its name, so the
    // temporary QByteArray may go at once.
    for (const auto &[name, kind] :
         {std::pair{"customer", RegisterKind::Customer}, std::pair{"staff", RegisterKind::Staff},
          std::pair{"supplier", RegisterKind::Supplier}})
        for (const char *state : {"normal", "add", "edit"})
            QTest::newRow(QByteArray(name) + " " + state) << kind << QString(state);
}

// Holds down which controls are usable in each state. Browsing and editing are opposites here: a
// control is expected to be enabled in one of them and disabled in the other, except the tax
// number and branch boxes.
void TestRegistersUi::stateTable() {
    QFETCH(RegisterKind, kind);
    QFETCH(QString, state);
    QVERIFY(db_->exec("insert into customer (cust_no) values ('C1')")); // the cash customer keeps its code
    TRegisterWindow *w = openRegister(kind);
    // Moves the customer window from customer 0 to C1. On customer 0 the code box stays read-only
    // even in edit state, and the DBEdit1 check below would fail.
    w->findChild<QPushButton *>("nbLast")->click();
    if (state == "add")
        w->SpeedButton1->click();
    else if (state == "edit")
        w->SpeedButton3->click();
    QCOMPARE(w->RegisterEditMode(), state);
    const bool browse = state == "normal";
    for (QPushButton *b :
         {w->SpeedButton1, w->SpeedButton3, w->SpeedButton4, w->SpeedButton11, w->SpeedButton2, w->BitBtn1})
        QVERIFY2(b->isEnabled() == browse, qPrintable(b->objectName()));
    // Cancel and save, Button8 being the save, mirror the buttons above: they work while a record
    // is being added or edited.
    QCOMPARE(w->SpeedButton6->isEnabled(), !browse);
    QCOMPARE(w->Button8->isEnabled(), !browse);
    QCOMPARE(w->DBNavigator1->isEnabled(), browse);
    QCOMPARE(edit(w, "DBEdit2")->isReadOnly(), browse);
    QCOMPARE(edit(w, "DBEdit1")->isReadOnly(), browse);
    QCOMPARE(w->SpeedButton9->isVisible(), kind == RegisterKind::Customer);
    if (kind != RegisterKind::Staff) {
        QVERIFY(!edit(w, "Edit2")->isReadOnly()); // tax number and branch stay editable
        QVERIFY(!edit(w, "Edit3")->isReadOnly());
        QCOMPARE(w->box("DBComboBox1")->isEnabled(), !browse);
    }
    if (kind == RegisterKind::Customer) {
        QCOMPARE(w->SpeedButton5->isEnabled(), browse);
        QCOMPARE(w->SpeedButton9->isEnabled(), browse);
        QCOMPARE(button(w, "Button3")->isEnabled(), !browse);
        QCOMPARE(w->findChild<QComboBox *>("Combobox2")->isEnabled(), !browse);
    } else {
        // SpeedButton5 proposes the next code, which the customer register alone offers among
        // these three. In the others the member is null and has to be tested before use.
        QCOMPARE(w->SpeedButton5, nullptr);
    }
}

// Follows one customer from Add through search and edit to a pick by the sales document. Code,
// name, address and favourite all carry an apostrophe, so a statement that pasted them in
// unescaped would break.
void TestRegistersUi::customerAddedFoundEditedAndPicked() {
    auto *w = shown(new TRef_Cust_Sql);
    w->SpeedButton1->click();
    QTest::keyClicks(edit(w, "DBEdit1"), "C'01");
    typeText(edit(w, "DBEdit2"), "ร้าน O'Neil");
    typeText(edit(w, "DBEdit3"), "ถนน 'ใหม่'");
    QTest::keyClicks(edit(w, "DBEdit8"), "7.5");
    w->findChild<QPlainTextEdit *>("Memo1")->setPlainText("ชอบ 'ชา'");
    w->Button8->click();
    QCOMPARE(w->RegisterEditMode(), QString("normal"));
    QCOMPARE(prompter_->texts(), QStringList());
    // Joining the columns checks them in one comparison, and in SQLite a single null makes the
    // whole joined text null, which fails too. The last part was not typed: a new customer gets
    // the cash term by default.
    QCOMPARE(db_->value("select cust_name || '|' || cust_add1 || '|' || cust_disc || '|' || cust_favorite || '|' || "
                        "cust_cre from customer where cust_no = ?",
                        {"C'01"})
                 .toString(),
             QString("ร้าน O'Neil|ถนน 'ใหม่'|7.5|ชอบ 'ชา'|สด"));

    // Goes to another record first, so that finding C'01 afterwards can only come from the search.
    w->findChild<QPushButton *>("nbFirst")->click();
    QCOMPARE(w->boxText("DBEdit1"), QString("0"));
    w->BitBtn1->click();
    QVERIFY(w->Panel3->isVisible());
    QCOMPARE(w->Label45->text(), QString("ชื่อที่ต้องการค้นหา"));
    // Typing moves the grid's current row to the match, and column 0 of that row holds the code.
    // The record boxes follow when Button4 takes the row.
    typeText(w->Edit101, "ร้าน O");
    QCOMPARE(w->DBGrid1->model()->index(w->DBGrid1->currentIndex().row(), 0).data().toString(), QString("C'01"));
    w->Button4->click();
    QVERIFY(!w->Panel3->isVisible());
    QCOMPARE(w->boxText("DBEdit1"), QString("C'01"));

    w->SpeedButton3->click();
    // Without the clear, the new name would be typed into the old one.
    edit(w, "DBEdit2")->clear();
    typeText(edit(w, "DBEdit2"), "ร้าน O'Neil สาขา 2");
    w->Button8->click();
    QCOMPARE(db_->value("select cust_name from customer where cust_no = ?", {"C'01"}).toString(),
             QString("ร้าน O'Neil สาขา 2"));
    w->close();

    // The sales document opens the register as a picker and gets the found customer back.
    cglobal::CustLookupMode = "1";
    auto *picker = new TRef_Cust_Sql;
    // exec() does not return until the picker closes, so the steps are queued before it and run
    // inside its event loop. With the picker as context object, the timer is dropped if the picker
    // is deleted first.
    QTimer::singleShot(0, picker, [picker] {
        picker->BitBtn1->click();
        typeText(picker->Edit101, "ร้าน");
        picker->Button4->click();
        picker->SpeedButton2->click();
    });
    picker->exec();
    QCOMPARE(sales_.code, QString("C'01"));
    // The order counts: the header is filled before the due date is worked out again.
    QCOMPARE(sales_.calls, QStringList({"FillPartyHeader", "RecalcDueDate"}));
    QCOMPARE(cglobal::PickedCustNo, QString("C'01"));
    // Closing puts the flag back to "0", so the next opening from the menu is not taken for a
    // pick.
    QCOMPARE(cglobal::CustLookupMode, QString("0"));
}

// The codes are ones already on file: customer 0, staff 001 and supplier S1. An empty message
// means that no message is expected, as for Lao.
void TestRegistersUi::duplicateOnLeavingCodeBox_data() {
    addKindRows({"code", "language", "message"},
                {{"customer", RegisterKind::Customer, {"0", "0", "รหัสข้อมูลซ้ำ ..."}},
                 {"staff english", RegisterKind::Staff, {"001", "1", "Duplicate data ..."}},
                 {"supplier english", RegisterKind::Supplier, {"S1", "1", "Duplicate Data ..."}},
                 {"supplier lao", RegisterKind::Supplier, {"S1", "2", ""}}});
}

// The duplicate check on going from the code box to the next one: it gives the message, if the
// language has one, locks the save and brings the focus back, until the code is changed to a free
// one.
void TestRegistersUi::duplicateOnLeavingCodeBox() {
    QFETCH(RegisterKind, kind);
    QFETCH(QString, code);
    QFETCH(QString, language);
    QFETCH(QString, message);
    cglobal::Language = languageFromSetting(language);
    TRegisterWindow *w = openRegister(kind);
    QVERIFY(activate(w));
    w->SpeedButton1->click();
    QLineEdit *codeBox = edit(w, "DBEdit1");
    QCOMPARE(w->focusWidget(), codeBox);
    QTest::keyClicks(codeBox, code);
    // Enter goes on to the next box, and this is what sets off the check; typing alone does not.
    QTest::keyClick(codeBox, Qt::Key_Return);
    QCOMPARE(prompter_->texts(), message.isEmpty() ? QStringList() : QStringList({message}));
    QVERIFY(!w->Button8->isEnabled());
    // The focus may come back a moment later than the message, so this polls and does not compare
    // once.
    QTRY_COMPARE(w->focusWidget(), codeBox);
    // Adds a digit to reach a free code: "0" becomes "09", "001" becomes "0019" and "S1" becomes
    // "S19". The save must then be unlocked again.
    codeBox->setText(code + "9");
    QTest::keyClick(codeBox, Qt::Key_Return);
    QVERIFY(w->Button8->isEnabled());
}

// The second line of defence for codes: here the box is filled without ever being left, so the
// save itself has to notice that 001 is taken.
void TestRegistersUi::duplicateOnSaveAfterCodeChange() {
    // 002 sorts after 001, so the button for the last record lands on it.
    QVERIFY(db_->exec("insert into sale (sale_no, sale_name, salary, sale_com) values ('002', 'สมชาย', 0, 0)"));
    TRegisterWindow *w = openRegister(RegisterKind::Staff);
    w->findChild<QPushButton *>("nbLast")->click();
    QCOMPARE(w->boxText("DBEdit1"), QString("002"));
    w->SpeedButton3->click();
    w->setBoxText("DBEdit1", "001");
    w->Button8->click();
    QCOMPARE(prompter_->texts(), QStringList({"รหัสข้อมูลซ้ำ ..."}));
    QCOMPARE(w->RegisterEditMode(), QString("edit"));
    // Both records must be as before: one row still has code 001, and 002 has kept its name.
    QCOMPARE(db_->value("select count(*) from sale where sale_no = '001'").toInt(), 1);
    QCOMPARE(db_->value("select sale_name from sale where sale_no = '002'").toString(), QString("สมชาย"));
}

// Three customers are on file: 0, X'1 and Y2. Deleting 0 is refused without a question, deleting
// X'1 asks first, once answered no and once yes.
void TestRegistersUi::deleteAsksAndKeepsCashCustomer() {
    QVERIFY(db_->exec("insert into customer (cust_no, cust_name) values ('X''1', 'a'), ('Y2', 'b')"));
    TRegisterWindow *w = openRegister(RegisterKind::Customer);
    QCOMPARE(w->boxText("DBEdit1"), QString("0"));
    w->SpeedButton4->click();
    // Exactly one entry, and of kind "info": the refusal comes in place of the question, not after
    // it.
    QCOMPARE(prompter_->log.size(), size_t(1));
    QCOMPARE(prompter_->log.front().kind, QString("info"));
    QCOMPARE(prompter_->last(), QString("รหัส 0 ไม่สามารถลบได้..."));
    w->findChild<QPushButton *>("nbNext")->click();
    QCOMPARE(w->boxText("DBEdit1"), QString("X'1"));
    // Drops the message about customer 0, so the list below holds the question alone.
    prompter_->clear();
    prompter_->answers = {false};
    w->SpeedButton4->click();
    QCOMPARE(prompter_->texts(), QStringList({"ต้องการลบข้อมูลนี้ ?"}));
    // Answered no, all three rows are still there.
    QCOMPARE(db_->value("select count(*) from customer").toInt(), 3);
    prompter_->answers = {true};
    w->SpeedButton4->click();
    QCOMPARE(db_->value("select count(*) from customer where cust_no = 'X''1'").toInt(), 0);
    QCOMPARE(w->boxText("DBEdit1"), QString("Y2")); // the last row
}

// Four ways of closing for three kinds of picker, plus two single rows, make fourteen.
void TestRegistersUi::pickerOnEveryWayOfClosing_data() {
    QTest::addColumn<RegisterKind>("kind");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("handed");
    QTest::addColumn<QString>("code");
    for (const QString way : {"exit button", "close box", "cancel then exit", "in add state"}) {
        // Cancel ends the pick in the customer and supplier windows, so leaving them afterwards
        // hands back nothing. The staff rows below expect the code whichever way the window is
        // closed.
        const bool cancel = way == "cancel then exit";
        QTest::newRow(qPrintable("customer " + way)) << RegisterKind::Customer << "1" << way << !cancel << "0";
        QTest::newRow(qPrintable("supplier " + way)) << RegisterKind::Supplier << "1" << way << !cancel << "S1";
        QTest::newRow(qPrintable("staff for document " + way)) << RegisterKind::Staff << "2" << way << true << "001";
    }
    // The staff flag also names the receiver: "1" is the goods receipt and "2" the sales document.
    QTest::newRow("staff for receipt") << RegisterKind::Staff << "1"
                                       << "exit button" << true << "001";
    // An empty flag means opened from the menu: the window closes and no document hears of it.
    QTest::newRow("customer from menu") << RegisterKind::Customer << ""
                                        << "exit button" << false << "";
}

void TestRegistersUi::pickerOnEveryWayOfClosing() {
    QFETCH(RegisterKind, kind);
    QFETCH(QString, flag);
    QFETCH(QString, way);
    QFETCH(bool, handed);
    QFETCH(QString, code);
    // Set before the window is created, so that it starts as a picker.
    lookupFlag(kind) = flag;
    TRegisterWindow *w = newRegister(kind);
    QVERIFY2(w, "not a picker");
    QPointer<TRegisterWindow> guard(w);
    // Queued before exec() for the same reason as any step inside a modal window. The lambda
    // copies its captures and needs nothing from the stack of this test.
    QTimer::singleShot(0, w, [w, way] {
        if (way == "cancel then exit") {
            w->SpeedButton3->click();
            w->SpeedButton6->click();
        }
        if (way == "in add state") {
            w->SpeedButton1->click();
            // TYPED is never saved. The expected code is still that of the record on show before
            // the Add, such as "0" for a customer, so unsaved input must not be handed back.
            w->setBoxText("DBEdit1", "TYPED");
            w->close();
        } else if (way == "close box") {
            w->close();
        } else {
            w->SpeedButton2->click();
        }
    });
    w->exec();
    // Carries out a deletion that is still waiting, so the guard below can tell whether closing
    // frees the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull()); // closing frees the window
    QCOMPARE(lookupFlag(kind), QString("0"));
    // Customers go to the sales document, and staff too under flag "2"; suppliers, and staff under
    // "1", go to the goods receipt. Where nothing should be handed back, the target must be as
    // empty as the other one.
    FakeDocument &target =
        (kind == RegisterKind::Customer || (kind == RegisterKind::Staff && flag == "2")) ? sales_ : receipt_;
    FakeDocument &other = &target == &sales_ ? receipt_ : sales_;
    QCOMPARE(target.code, handed ? code : QString());
    QCOMPARE(target.calls.isEmpty(), !handed);
    QVERIFY(other.calls.isEmpty());
}

// Flags "" and "0" both mean no pick and give the plain exit caption; "1" and "2" give the caption
// for using the record.
void TestRegistersUi::exitCaptionByFlag_data() {
    addKindRows({"flag", "language", "caption"}, {{"menu thai", RegisterKind::Customer, {"", "0", "เลิก"}},
                                                  {"after a pick english", RegisterKind::Supplier, {"0", "1", "Exit"}},
                                                  {"menu lao", RegisterKind::Staff, {"", "2", "ເລິກ"}},
                                                  {"picker thai", RegisterKind::Customer, {"1", "0", "กลับใช้ข้อมูลนี้"}},
                                                  {"staff picker english", RegisterKind::Staff, {"2", "1", "Use Data"}},
                                                  {"picker lao", RegisterKind::Supplier, {"1", "2", "ກລັບໃຊ້ຂ້ອມູນນີ້"}}});
}

void TestRegistersUi::exitCaptionByFlag() {
    QFETCH(RegisterKind, kind);
    QFETCH(QString, flag);
    QFETCH(QString, language);
    QFETCH(QString, caption);
    cglobal::Language = languageFromSetting(language);
    lookupFlag(kind) = flag;
    TRegisterWindow *w = openRegister(kind);
    QCOMPARE(w->SpeedButton2->text(), caption);
    // Left out for staff, where Cancel does not end the pick, as the rows of
    // pickerOnEveryWayOfClosing show.
    if (kind != RegisterKind::Staff) {
        // Cancel clears the flag but the caption, set once, stays.
        w->SpeedButton1->click();
        w->SpeedButton6->click();
        QCOMPARE(w->SpeedButton2->text(), caption);
    }
}

// The picker rows are here because the exit button then has the longer caption, "Use Data" where
// it otherwise says "Exit".
void TestRegistersUi::toolbarAndBoxesFit_data() {
    addKindRows({"flag", "language"}, {{"customer thai", RegisterKind::Customer, {"", "0"}},
                                       {"customer picker thai", RegisterKind::Customer, {"1", "0"}},
                                       {"customer english", RegisterKind::Customer, {"", "1"}},
                                       {"staff thai", RegisterKind::Staff, {"", "0"}},
                                       {"staff picker english", RegisterKind::Staff, {"2", "1"}},
                                       {"supplier picker thai", RegisterKind::Supplier, {"1", "0"}},
                                       {"supplier lao", RegisterKind::Supplier, {"", "2"}}});
}

// Every toolbar caption is shown whole, side by side, and no record box is squeezed below its own
// height; adding shows the customer's grade hint without moving or narrowing a box.
void TestRegistersUi::toolbarAndBoxesFit() {
    QFETCH(RegisterKind, kind);
    QFETCH(QString, flag);
    QFETCH(QString, language);
    cglobal::Language = languageFromSetting(language);
    lookupFlag(kind) = flag;
    TRegisterWindow *w = openRegister(kind);
    // Sizes and positions are final only once the window has been laid out and exposed; measuring
    // earlier would compare provisional ones.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QList<QRect> placed;
    for (QPushButton *b : w->Panel1->findChildren<QPushButton *>()) {
        if (!b->isVisible())
            continue;
        // An ampersand marks the access key and is not drawn, so it must not count in the width.
        const QString caption = QString(b->text()).remove('&');
        // Asks for 8 pixels beyond the text: a caption 60 pixels wide needs a button of at least
        // 68.
        QVERIFY2(b->fontMetrics().horizontalAdvance(caption) + 8 <= b->width(), qPrintable(b->objectName()));
        // Brings the button into Panel1's coordinates, so that buttons with different parents can
        // be compared with one another.
        const QRect r(b->mapTo(w->Panel1, QPoint()), b->size());
        QVERIFY2(w->Panel1->rect().contains(r), qPrintable(b->objectName()));
        // Each button is held against those placed before it, which covers every pair once.
        for (const QRect &other : std::as_const(placed))
            QVERIFY2(!other.intersects(r), qPrintable(b->objectName()));
        placed << r;
    }
    // Where the visible boxes are while browsing, by box name; compared again after Add.
    QHash<QString, QRect> browsing;
    for (const RegisterField &f : w->controller()->description().fields) {
        QWidget *box = w->box(f.box);
        if (!box || !box->isVisible())
            continue;
        // A box whose maximum height lies below its size hint is measured against that maximum:
        // with a hint of 24 and a maximum of 20, 20 is enough.
        QVERIFY2(box->height() >= qMin(box->sizeHint().height(), box->maximumHeight()), qPrintable(f.box));
        browsing.insert(f.box, box->geometry());
    }
    w->SpeedButton1->click();
    // Showing the hint posts a layout request. It has to be carried out before the positions are
    // compared, or they would match merely because nothing had moved yet.
    QCoreApplication::sendPostedEvents();
    // Looked up for all kinds but used for the customer alone, so a register without this label
    // does no harm.
    if (QLabel *hint = w->findChild<QLabel *>("Label10"); kind == RegisterKind::Customer) {
        QVERIFY(hint->isVisible());
        QVERIFY(w->Customer->rect().contains(QRect(hint->mapTo(w->Customer, QPoint()), hint->size())));
    }
    for (auto it = browsing.cbegin(); it != browsing.cend(); ++it)
        QCOMPARE(w->box(it.key())->geometry(), it.value());
}

// A number with a thousands comma is refused and the typed boxes stay, so the clerk corrects one
// box and saves again.
void TestRegistersUi::notANumberRefusedKeepingTypedBoxes() {
    TRegisterWindow *w = openRegister(RegisterKind::Staff);
    w->SpeedButton1->click();
    w->setBoxText("DBEdit1", "010");
    w->setBoxText("DBEdit2", "พนักงาน 'ใหม่'");
    w->setBoxText("DBEdit8", "15,000");
    w->Button8->click();
    QCOMPARE(prompter_->texts(), QStringList({"ตัวเลข...ไม่ถูกต้อง "}));
    QCOMPARE(w->RegisterEditMode(), QString("add"));
    QCOMPARE(w->boxText("DBEdit2"), QString("พนักงาน 'ใหม่'"));
    QCOMPARE(db_->value("select count(*) from sale where sale_no = '010'").toInt(), 0);
    w->setBoxText("DBEdit8", "15000");
    // An empty commission is no error: it is stored as 0. SQLite writes a real number with its
    // decimal point, hence "15000.0|0.0" below.
    w->setBoxText("DBEdit7", "");
    w->Button8->click();
    QCOMPARE(db_->value("select salary || '|' || sale_com from sale where sale_no = '010'").toString(),
             QString("15000.0|0.0"));
}

// The messages are compared to the letter, trailing spaces included, and differ by register; the
// supplier's holds English and Thai in one text.
void TestRegistersUi::failedSaveSaysSoAndKeepsTypedBoxes_data() {
    addKindRows({"table", "message"},
                {{"customer", RegisterKind::Customer, {"customer", "ขณะนี้ ไม่สามารบนทึกข้อมูลได้"}},
                 {"staff", RegisterKind::Staff, {"sale", "ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "}},
                 {"supplier", RegisterKind::Supplier, {"supply", "Cannot save nowขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "}}});
}

void TestRegistersUi::failedSaveSaysSoAndKeepsTypedBoxes() {
    QFETCH(RegisterKind, kind);
    QFETCH(QString, table);
    QFETCH(QString, message);
    // The trigger makes the database itself refuse the insert. The typed values pass the window's
    // own checks, so the failure comes up in the save and nowhere before it.
    QVERIFY(
        db_->exec(QString("create trigger refuse before insert on %1 begin select raise(abort, 'x'); end").arg(table)));
    TRegisterWindow *w = openRegister(kind);
    w->SpeedButton1->click();
    w->setBoxText("DBEdit1", "F'1");
    w->setBoxText("DBEdit2", "ชื่อ 'ทดสอบ'");
    w->Button8->click();
    QCOMPARE(prompter_->texts(), QStringList({message}));
    QCOMPARE(w->RegisterEditMode(), QString("add"));
    QCOMPARE(w->boxText("DBEdit2"), QString("ชื่อ 'ทดสอบ'"));
    // Save stays usable, so the clerk can try again without typing the record anew.
    QVERIFY(w->Button8->isEnabled());
}

// With Lao no message is expected, yet the test still wants the save refused and the focus on the
// code box.
void TestRegistersUi::emptyCodeMessageByLanguage_data() {
    addKindRows({"language", "message"},
                {{"customer thai", RegisterKind::Customer, {"0", "ไม่มีข้อมูลรหัสลูกค้า ... "}},
                 {"customer english", RegisterKind::Customer, {"1", "Incorrect Customer No ... "}},
                 {"customer lao", RegisterKind::Customer, {"2", ""}},
                 {"staff english", RegisterKind::Staff, {"1", "Data incomplete ... "}},
                 {"supplier english", RegisterKind::Supplier, {"1", "Incorrect Customer No ... "}}});
}

void TestRegistersUi::emptyCodeMessageByLanguage() {
    QFETCH(RegisterKind, kind);
    QFETCH(QString, language);
    QFETCH(QString, message);
    cglobal::Language = languageFromSetting(language);
    TRegisterWindow *w = openRegister(kind);
    const QString count = "select count(*) from " + RegisterOf(kind).table;
    // Taken before the Add, so the check at the end holds however many rows the register starts
    // with.
    const QVariant rows = db_->value(count);
    w->SpeedButton1->click();
    w->setBoxText("DBEdit2", "no code");
    w->Button8->click();
    QCOMPARE(prompter_->texts(), message.isEmpty() ? QStringList() : QStringList({message}));
    QCOMPARE(w->RegisterEditMode(), QString("add"));
    // QWidget::focusWidget() names the window's own focus child even while the window is not
    // active, so this test needs no activate().
    QCOMPARE(w->focusWidget(), w->box("DBEdit1"));
    QCOMPARE(db_->value(count), rows);
}

void TestRegistersUi::cashCustomerEditKeepsItsCode() {
    TRegisterWindow *w = openRegister(RegisterKind::Customer);
    w->SpeedButton3->click();
    // The message does not stop the edit. It says that the code is locked, and the other boxes can
    // be changed, as the saved name shows.
    QCOMPARE(prompter_->texts(), QStringList({"รหัส 0 ไม่สามารถ ลบ แก้ไข รหัส ได้..."}));
    QVERIFY(edit(w, "DBEdit1")->isReadOnly());
    QCOMPARE(w->RegisterEditMode(), QString("edit"));
    w->setBoxText("DBEdit2", "เงินสด 'หน้าร้าน'");
    w->Button8->click();
    QCOMPARE(db_->value("select cust_name from customer where cust_no = '0'").toString(), QString("เงินสด 'หน้าร้าน'"));
}

// SpeedButton5 starts an Add with a proposed code and the default values. With customer 0 alone on
// file the proposal is 1, filled up with zeros to eight digits.
void TestRegistersUi::addAutoAndDefaults() {
    auto *w = shown(new TRef_Cust_Sql);
    w->SpeedButton5->click();
    QCOMPARE(w->RegisterEditMode(), QString("add"));
    QCOMPARE(w->boxText("DBEdit1"), QString("00000001"));
    QCOMPARE(w->boxText("Edit3"), QString("สนง.ใหญ่"));
    QCOMPARE(w->boxText("DBEdit7"), QString("A"));
    QCOMPARE(w->boxText("DBEdit8"), QString("0"));
    QCOMPARE(w->boxText("DBEdit10"), QDate::currentDate().toString("dd/MM/yyyy"));
    QCOMPARE(w->boxText("DBEdit12"), QDate::currentDate().toString("dd/MM/yyyy"));
    QCOMPARE(w->boxText("DBEdit2"), QString());
    w->SpeedButton6->click();
    QCOMPARE(prompter_->texts(), QStringList({"ข้อมูล ถูกยกเลิก... "}));
    // A code beyond the eight characters a user may type is shown and proposed whole.
    QVERIFY(db_->exec("insert into customer (cust_no) values ('99999999')"));
    // 99999999 + 1 has nine digits. The box takes eight by keys, but a value set by the program
    // must not be cut to that, or it would propose 10000000.
    w->SpeedButton5->click();
    QCOMPARE(w->boxText("DBEdit1"), QString("100000000"));
}

void TestRegistersUi::gradeTest() {
    auto *w = shown(new TRef_Cust_Sql);
    w->SpeedButton1->click();
    w->setBoxText("DBEdit7", "Z");
    // Called directly, as if the clerk had just left the box, so the check needs no active window
    // and no focus change. A wrong grade is replaced by A after the message.
    w->DBEdit7Exit();
    QCOMPARE(prompter_->texts(), QStringList({"เกรดไม่ถูกต้อง..."}));
    QCOMPARE(w->boxText("DBEdit7"), QString("A"));
    // setCurrentIndex() does not send activated(), the signal of a user's choice, so the handler
    // is called by hand. Index 3 counts from 0 and sets grade D.
    w->Combobox2->setCurrentIndex(3);
    w->Combobox2Change(3);
    QCOMPARE(w->boxText("DBEdit7"), QString("D"));
}

void TestRegistersUi::enterMovesAlongTheBoxes() {
    TRegisterWindow *w = openRegister(RegisterKind::Staff);
    QVERIFY(activate(w));
    w->SpeedButton1->click();
    // Enter on a code box still empty goes on all the same; an empty code is refused at the save,
    // not here.
    QTest::keyClick(w->box("DBEdit1"), Qt::Key_Return);
    QCOMPARE(w->focusWidget(), w->box("DBEdit2"));
    w->box("DBEdit7")->setFocus();
    QTest::keyClick(w->box("DBEdit7"), Qt::Key_Return);
    // DBEdit7 is the last box of the staff record, so Enter leads from it to the save button.
    QCOMPARE(w->focusWidget(), w->Button8);
    w->SpeedButton6->click();
    w->box("DBEdit7")->setFocus();
    QTest::keyClick(w->box("DBEdit7"), Qt::Key_Return);
    QCOMPARE(w->focusWidget(), w->box("DBEdit7")); // browsing: the focus stays
}

void TestRegistersUi::memberPictureCopied() {
    // A real, if tiny, picture file is needed because the window loads it for display; a file with
    // other contents would leave the pixmaps null.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString source = db_->folder() + "/chosen.jpg";
    QVERIFY(image.save(source, "JPG"));
    ScriptedFileChooser chooser;
    // The answer has to be queued before Button3 is clicked, which is when a file is asked for.
    chooser.answers.push_back(source);
    auto *w = shown(new TRef_Cust_Sql);
    QVERIFY(w->Image1->pixmap().isNull()); // no picture file: the box stays empty
    // Button3 is disabled while browsing, so the edit has to begin first.
    w->SpeedButton3->click();
    w->Button3->click();
    // Choosing only shows the picture on its own page. Button2 then accepts it, goes back to the
    // record and leaves the copy in pict_member, named after the customer's code: 0 gives 0.jpg.
    QCOMPARE(w->RefSheet->currentWidget(), w->PicturePage);
    QVERIFY(!w->Image2->pixmap().isNull());
    w->Button2->click();
    QCOMPARE(w->RefSheet->currentWidget(), w->Customer);
    QVERIFY(QFile::exists("pict_member/0.jpg"));
    QCOMPARE(w->Label19->text(), QString("0.jpg"));
    QVERIFY(!w->Image1->pixmap().isNull());
}

void TestRegistersUi::customerCreditTermInEnglish() {
    cglobal::Language = ScreenLanguage::English;
    auto *w = shown(new TRef_Cust_Sql);
    auto *credit = w->findChild<QComboBox *>("DBComboBox1");
    QCOMPARE(credit->itemText(0), QString("CASH"));
    w->SpeedButton1->click();
    w->setBoxText("DBEdit1", "E1");
    // Differs from the entry "CASH" in case and is not taken for it: the save is refused, the
    // focus goes to the term and the Add goes on.
    credit->setCurrentText("Cash");
    w->Button8->click();
    QCOMPARE(prompter_->texts(), QStringList({"Incorrect Credit..."}));
    QCOMPARE(w->focusWidget(), credit);
    QCOMPARE(w->RegisterEditMode(), QString("add"));
    credit->setCurrentIndex(0);
    w->Button8->click();
    QCOMPARE(w->RegisterEditMode(), QString("normal"));
    // The term is stored as the screen's language writes it, so this customer has CASH where one
    // added in Thai has the Thai word.
    QCOMPARE(db_->value("select cust_cre from customer where cust_no = 'E1'").toString(), QString("CASH"));
}

void TestRegistersUi::arrowsStepThroughTheCreditTerms_data() {
    QTest::addColumn<RegisterKind>("kind");
    QTest::newRow("customer") << RegisterKind::Customer;
    QTest::newRow("supplier") << RegisterKind::Supplier;
}

// On the closed list of credit terms the arrows step from entry to entry and the box keeps the focus; only
// Enter or Tab leaves it, with the entry the arrows came to.
void TestRegistersUi::arrowsStepThroughTheCreditTerms() {
    QFETCH(RegisterKind, kind);
    TRegisterWindow *w = openRegister(kind);
    QVERIFY(activate(w));
    // Starts the Add by keyboard, as a clerk working without a mouse would.
    QTest::keyClick(w->SpeedButton1, Qt::Key_Space);
    auto *credit = w->findChild<QComboBox *>("DBComboBox1");
    QVERIFY(credit);
    // Walks the tab chain as a clerk would. The limit of 80 turns a box that Tab cannot reach into
    // a failed comparison instead of an endless loop.
    for (int i = 0; i < 80 && QApplication::focusWidget() != credit; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), credit);
    // With no entry chosen the index is -1; the steps then start from entry 0.
    const int start = qMax(0, credit->currentIndex());
    credit->setCurrentIndex(start);
    // Each pair is a key and the index expected after it. From 0 the box goes to 1, 2, 1 and 2, so
    // Page Down moves one entry here, just as Down does. The list needs two entries beyond the
    // start.
    for (const auto &[key, at] : {std::pair{Qt::Key_Down, start + 1},
                                  {Qt::Key_Down, start + 2},
                                  {Qt::Key_Up, start + 1},
                                  {Qt::Key_PageDown, start + 2}}) {
        QTest::keyClick(credit, key);
        QCOMPARE(credit->currentIndex(), at);
        QCOMPARE(QApplication::focusWidget(), credit);
    }
    const QString chosen = credit->currentText();
    QTest::keyClick(credit, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget() != credit);
    QCOMPARE(credit->currentText(), chosen);
    // Enter has moved the focus on, so Shift+Tab brings it back for the same check with Tab.
    for (int i = 0; i < 80 && QApplication::focusWidget() != credit; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), credit);
    QTest::keyClick(credit, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != credit);
    QCOMPARE(credit->currentText(), chosen);
}

void TestRegistersUi::supplierUnknownTermShowsEmptyAndIsRefused() {
    // A term that is not in the window's list.
    QVERIFY(db_->exec("update supply set cust_cre = '240 ว.' where cust_no = 'S1'"));
    cglobal::SupplyLookupMode = "1";
    auto *w = shown(new TRef_Supply_Sql);
    auto *credit = w->findChild<QComboBox *>("DBComboBox1");
    // No entry is shown, so the clerk is not led to believe that the record has one of the listed
    // terms.
    QCOMPARE(credit->currentIndex(), -1);
    w->SpeedButton3->click();
    w->Button8->click();
    QCOMPARE(prompter_->texts(), QStringList({"Incorrect Credit. ข้อมูลเครดิตไม่ถูกต้อง"}));
    // The refused save leaves the old term in the record; it is replaced once the clerk picks an
    // entry that exists.
    QCOMPARE(db_->value("select cust_cre from supply where cust_no = 'S1'").toString(), QString("240 ว."));
    credit->setCurrentIndex(24);
    w->Button8->click();
    QCOMPARE(db_->value("select cust_cre from supply where cust_no = 'S1'").toString(), QString("M"));
}

void TestRegistersUi::menuOpensTheRegisters() {
    // The main window starts up from these two files, the second naming the test database, so they
    // must be in the working directory before Tmain is created. Each file is closed, and so
    // written out, at the end of its pass.
    for (const auto &[name, text] :
         {std::pair{"app_path.txt", QString("/opt/sqlite/lib")}, std::pair{"app_provider.txt", db_->path()}}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    auto main = std::make_unique<Tmain>();
    QVERIFY(main->startedOk());
    for (const char *item : {"mmref_customer", "mmref_supply", "mmref_sale"}) {
        auto *action = main->findChild<QAction *>(item);
        QVERIFY2(action, item);
        // Triggering a disabled action does nothing, so without this no window would open.
        action->setEnabled(true); // the items wait for a login
        action->trigger();
    }
    // The menu keeps the windows it opens in these globals; a window that was not created shows as
    // a null pointer.
    QVERIFY(forms::Ref_Cust_Sql && forms::Ref_Cust_Sql->isVisible());
    QVERIFY(forms::Ref_Supply_Sql && forms::Ref_Supply_Sql->isVisible());
    QVERIFY(forms::Ref_Sale_Sql && forms::Ref_Sale_Sql->isVisible());
    QCOMPARE(forms::Ref_Sale_Sql->boxText("DBEdit1"), QString("001"));
    QCOMPARE(forms::Ref_Cust_Sql->SpeedButton2->text(), QString("เลิก")); // from the menu: no pick
}

// Four search lists in two languages make eight rows; the language matters because the column
// titles count towards the widths.
void TestRegistersUi::searchListShowsWholeTexts_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("language");
    for (const char *reg : {"customer", "staff", "supplier", "product"})
        for (const char *language : {"0", "1"})
            QTest::newRow(QByteArray(reg) + (language[0] == '0' ? " thai" : " english")) << reg << language;
}

// The search grids give every column the width of its widest text and title, and the name column
// the rest of the grid: 13-digit codes, long names and telephone numbers are read whole.
void TestRegistersUi::searchListShowsWholeTexts() {
    QFETCH(QString, which);
    QFETCH(QString, language);
    cglobal::Language = languageFromSetting(language);
    const QString longName = QStringLiteral("น้ำดื่มตราช้าง ขวดใหญ่ 1.5 ลิตร Pack 6");
    // All four tables get a long row in every run, so the setup does not depend on which list is
    // tested.
    QVERIFY(db_->exec("insert into customer (cust_no, cust_name, cust_tel) values (?, ?, ?)",
                      {"C123456789", longName, "02-123-4567 ext 1234"}));
    QVERIFY(db_->exec("insert into supply (cust_no, cust_name) values (?, ?)", {"S123456789", longName}));
    QVERIFY(db_->exec("insert into sale (sale_no, sale_name) values (?, ?)", {"E123456789", longName}));
    QVERIFY(db_->exec("insert into product (pro_no, pro_name, pro_group, tax_rate) values (?, ?, ?, 7)",
                      {"8851234567890", longName, "DRINK"}));
    QWidget *w = nullptr;
    QTableView *grid = nullptr;
    if (which == "product") {
        // The product window is reached through its own class: its search opens with SpeedButton5
        // and its list is DBGrid4.
        auto *product = shown(new TRef_Part_Sql);
        product->SpeedButton5->click();
        w = product;
        grid = product->DBGrid4;
    } else {
        const RegisterKind kind = which == "customer" ? RegisterKind::Customer
                                  : which == "staff"  ? RegisterKind::Staff
                                                      : RegisterKind::Supplier;
        TRegisterWindow *r = openRegister(kind);
        r->BitBtn1->click();
        w = r;
        grid = r->DBGrid1;
    }
    // Deletes the window on every way out, since a failed QVERIFY returns at once. That happens
    // before cleanup(), which then no longer finds it.
    std::unique_ptr<QWidget> closer(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(grid->isVisible());
    QVERIFY(grid->model()->rowCount() > 0);
    const int columns = grid->model()->columnCount();
    // Sum of the column widths, compared at the end with the width of the visible area.
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        const int width = grid->columnWidth(c);
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QString text = grid->model()->index(row, c).data().toString();
            QVERIFY2(width >= textWidthInCell(grid, text), qPrintable(QStringLiteral("%1 in %2").arg(text).arg(width)));
        }
        // The title must fit as well, not just the texts below it.
        QVERIFY2(width >= grid->horizontalHeader()->sectionSizeHint(c), qPrintable(QString::number(c)));
        used += width;
    }
    const QStringList cut = ElidedCells(grid);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    // The spare width goes to a column rather than staying empty beside the last one.
    QVERIFY2(qAbs(used - grid->viewport()->width()) <= 1,
             qPrintable(QStringLiteral("%1 of %2").arg(used).arg(grid->viewport()->width())));
}

// Edit, by its key or a click, disables its own button: the focus goes to the first box the clerk may
// change, and that box is scrolled into view however far the record page was scrolled; Add likewise. The
// cash customer's code cannot change, so its first box is the name.
void TestRegistersUi::editPutsTheFocusInABoxInView_data() {
    // Three registers times three ways, plus the row for the cash customer, make ten.
    QTest::addColumn<RegisterKind>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("focused");
    for (const auto &[name, kind] :
         {std::pair{"customer", RegisterKind::Customer}, std::pair{"staff", RegisterKind::Staff},
          std::pair{"supplier", RegisterKind::Supplier}})
        for (const char *way : {"edit key", "edit click", "add click"})
            QTest::addRow("%s, %s", name, way) << kind << QString(way) << "C1"
                                               << "DBEdit1";
    // The code box of customer 0 is read-only, so the focus is expected one step further, on
    // Edit2.
    QTest::newRow("cash customer, edit key") << RegisterKind::Customer << "edit key"
                                             << "0"
                                             << "Edit2";
}

void TestRegistersUi::editPutsTheFocusInABoxInView() {
    QFETCH(RegisterKind, kind);
    QFETCH(QString, way);
    QFETCH(QString, code);
    QFETCH(QString, focused);
    const char *table = kind == RegisterKind::Customer ? "customer" : kind == RegisterKind::Staff ? "sale" : "supply";
    // Empties the table first, so the record put in below is the only one and the window opens on
    // it, whatever its code.
    QVERIFY(db_->exec(QStringLiteral("delete from %1").arg(QLatin1String(table))));
    const QString columns = kind == RegisterKind::Staff ? "sale_no, sale_name" : "cust_no, cust_name";
    QVERIFY(db_->exec(QStringLiteral("insert into %1 (%2) values (?, 'Somchai')").arg(QLatin1String(table), columns),
                      {code}));
    TRegisterWindow *w = openRegister(kind);
    QVERIFY(activate(w));
    auto *scroll = w->findChild<QScrollArea *>("ScrollBox1");
    QVERIFY(scroll);
    // Scrolls the first boxes away as far as the page allows, so that only scrolling back can pass
    // the check below.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // The access key is a Thai letter, for which Qt has no named key. The event is built by hand,
    // with the letter's Unicode value as key code and the letter itself as text, together with
    // Alt.
    if (way == "edit key")
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(QChar(u'ก').unicode()), QString(QChar(u'ก')), Qt::AltModifier);
    else
        QTest::mouseClick(way == "add click" ? w->SpeedButton1 : w->SpeedButton3, Qt::LeftButton);
    QTRY_COMPARE(w->RegisterEditMode(), way.startsWith("add") ? QString("add") : QString("edit"));
    QWidget *box = w->box(focused);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // The box in the coordinates of the visible area. It must lie wholly inside, so a box that is
    // half scrolled in fails.
    const QRect at(box->mapTo(scroll->viewport(), QPoint(0, 0)), box->size());
    QVERIFY(scroll->viewport()->rect().contains(at));
    // Enter then moves along the boxes, it presses no button.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget() != box);
    QVERIFY(!qobject_cast<QPushButton *>(QApplication::focusWidget()));
    QCOMPARE(w->RegisterEditMode(), way.startsWith("add") ? QString("add") : QString("edit"));
}

// Five windows times two ways make ten rows. A message is expected just for Cancel in the three
// registers; the close box, and both ways in the other two windows, say nothing.
void TestRegistersUi::cancelEndsAnAddOnACodeThatExists_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("messages");
    const QStringList cancelled{QStringLiteral("ข้อมูล ถูกยกเลิก... ")};
    for (const char *way : {"click", "close box"}) {
        const bool click = QLatin1String(way) == QLatin1String("click");
        const QStringList said = click ? cancelled : QStringList();
        QTest::newRow(qPrintable(QStringLiteral("customer %1").arg(way))) << "customer"
                                                                          << "0" << way << said;
        QTest::newRow(qPrintable(QStringLiteral("supplier %1").arg(way))) << "supplier"
                                                                          << "S1" << way << said;
        QTest::newRow(qPrintable(QStringLiteral("staff %1").arg(way))) << "staff"
                                                                       << "001" << way << said;
        QTest::newRow(qPrintable(QStringLiteral("usage texts %1").arg(way))) << "how"
                                                                             << "H1" << way << QStringList();
        QTest::newRow(qPrintable(QStringLiteral("product sets %1").arg(way))) << "sets"
                                                                              << "SET1" << way << QStringList();
    }
}

// An Add whose code box holds a code that exists ends by Cancel or by the close box at the first try: the
// duplicate check, which runs when the clerk goes on to the next box, never holds the focus back from them.
void TestRegistersUi::cancelEndsAnAddOnACodeThatExists() {
    QFETCH(QString, window);
    QFETCH(QString, code);
    QFETCH(QString, way);
    QFETCH(QStringList, messages);
    // Puts the codes H1 and SET1 on file; the codes used for the three registers are there
    // already.
    QVERIFY(db_->exec("insert into how (how_no, how_type) values ('H1', 'ทา')"));
    QVERIFY(db_->exec("insert into suit (suit_no, suit_name) values ('SET1', 'ชุด')"));
    QWidget *w = nullptr;
    QPushButton *add = nullptr;
    QPushButton *cancel = nullptr;
    // The windows come from different classes, so their Add and Cancel buttons are collected here
    // and the rest of the test works on plain pointers.
    if (window == QLatin1String("how")) {
        auto *how = new TRef_How;
        w = how;
        add = how->SpeedButton1;
        cancel = how->SpeedButton6;
    } else if (window == QLatin1String("sets")) {
        auto *sets = new Tfsuit_product;
        w = sets;
        add = sets->Button2;
        cancel = sets->Button6;
    } else {
        TRegisterWindow *r = newRegister(window == QLatin1String("customer")   ? RegisterKind::Customer
                                         : window == QLatin1String("supplier") ? RegisterKind::Supplier
                                                                               : RegisterKind::Staff);
        w = r;
        add = r->SpeedButton1;
        cancel = r->SpeedButton6;
    }
    QPointer<QWidget> guard(w);
    w->show();
    QVERIFY(activate(w));
    QTest::keyClick(add, Qt::Key_Return);
    QWidget *codeBox = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit *>(codeBox));
    QTest::keyClicks(codeBox, code);
    // From here on messages are read from boxes.texts and not from prompter_. Made after the code
    // was typed, it holds what comes up on the way out.
    RealMessageBoxes boxes;
    if (way == QLatin1String("click")) {
        // A real press and release can take the focus from the code box, as a clerk's click does.
        // Calling click() would leave the focus where it is and never put the duplicate check to
        // the test.
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(boxes.texts, messages);
        QVERIFY(add->isEnabled());
        QVERIFY(!cancel->isEnabled());
        QTRY_COMPARE(w->focusWidget(), static_cast<QWidget *>(add));
    } else {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing may free the window or just hide it, and both count as closed.
        QVERIFY(guard.isNull() || !guard->isVisible());
        QCOMPARE(boxes.texts, messages);
    }
    if (guard)
        guard->close();
}

void TestRegistersUi::pickerSearchesWhatIsTyped_data() {
    addKindRows({"flag", "code", "column"},
                {{"customer for a sales document", RegisterKind::Customer, {"1", "C77", ""}},
                 {"supplier for a goods receipt", RegisterKind::Supplier, {"1", "S1", ""}},
                 {"staff for a goods receipt", RegisterKind::Staff, {"1", "001", ""}}});
}

// A picker opens with the focus on its search: the code a clerk types there is searched for, Enter takes the
// row found, and Enter again hands it back, never starting an Add.
void TestRegistersUi::pickerSearchesWhatIsTyped() {
    QFETCH(RegisterKind, kind);
    QFETCH(QString, flag);
    QFETCH(QString, code);
    // C78 differs from C77 in its last character alone, so the search must use the whole typed
    // code to find the right row.
    QVERIFY(db_->exec("insert into customer (cust_no, cust_name) values ('C77', 'ลูกค้า'), ('C78', 'ลูกค้า 2')"));
    QVERIFY(db_->exec("insert into supply (cust_no, cust_name, cust_cre, cust_disc) values ('S2', 'ผู้ขาย 2', 'สด', 0)"));
    lookupFlag(kind) = flag;
    TRegisterWindow *w = newRegister(kind);
    // A QVERIFY inside the lambda would leave the lambda but not exec(). The lambda writes what
    // went wrong here, and the test checks it after the picker has closed.
    QString fault;
    QTimer::singleShot(0, w, [w, code, &fault] {
        if (!QTest::qWaitForWindowActive(w))
            fault = "the picker did not come to the front";
        else if (QApplication::focusWidget() != w->BitBtn1)
            fault = "the picker opened with the focus on " + QApplication::focusWidget()->objectName();
        else {
            // Looks up the focus again for each character: the first one goes to the search
            // button, which opens the search, and the following ones must reach Edit101.
            for (const QChar c : code)
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            if (!w->Panel3->isVisible() || w->Edit101->text() != code)
                fault = "the typed code is not searched for: " + w->Edit101->text();
            // Two Enters close the search and leave the focus on SpeedButton2, with the record
            // found on show. The Enter at the end of the lambda then presses that button and hands
            // the code back.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (w->Panel3->isVisible() || QApplication::focusWidget() != w->SpeedButton2)
                fault = "the found record is not ready to be taken";
            else if (w->RegisterEditMode() != QLatin1String("normal"))
                fault = "an Add began";
        }
        // Closes the picker after a failed step, for otherwise exec() would not return and the
        // test would hang.
        if (!fault.isEmpty())
            w->close();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    w->exec();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    FakeDocument &target = kind == RegisterKind::Customer ? sales_ : receipt_;
    QCOMPARE(target.code, code);
    QCOMPARE(prompter_->texts(), QStringList());
}

void TestRegistersUi::pasteLongerThanItsColumnIsTakenWholeAndRefused_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("width");  // of the column
    QTest::addColumn<int>("typing"); // what the box takes by keys
    QTest::addColumn<QString>("pasted");
    // A name whose column's last place falls on a vowel written before its consonant: a cut there would
    // keep a broken word.
    const auto nameCutOnLeadingVowel = [](int width, const char *filler, const char *tail = "เครื่องเขียน") {
        // Fills the text up to one character short of the column and then adds the tail, whose
        // first character is the leading vowel. For width 50 that is 49 characters of filler and
        // the vowel in place 50; with the default tail of 12 characters the text is 61 long.
        QString text;
        while (text.size() < width - 1)
            text += QString::fromUtf8(filler);
        text.truncate(width - 1);
        return text + QString::fromUtf8(tail);
    };
    struct Row {
        const char *name, *window, *box, *column;
        // Two separate limits, and either may be the larger: the customer name takes 80 characters
        // by keys for a column of 100, the product store 100 for a column of 40.
        int width, typing;
        QString pasted;
    };
    const Row rows[] = {
        {"customer name", "customer", "DBEdit2", "cust_name", 100, 80,
         nameCutOnLeadingVowel(100, "บริษัทค้าส่งวัสดุก่อสร้างภาคตะวันออก ")},
        {"customer code", "customer", "DBEdit1", "cust_no", 10, 8, QStringLiteral("CUST-2026-000123")},
        {"customer branch", "customer", "Edit3", "cust_attn", 50, 40, nameCutOnLeadingVowel(50, "สาขาที่ 00012 ")},
        {"staff name", "staff", "DBEdit2", "sale_name", 80, 80,
         nameCutOnLeadingVowel(80, "ນາງ ສົມພອນ ແສງສະຫວ່າງ ", "ເມືອງໄຊເສດຖາ")},
        {"staff division", "staff", "Edit1", "div_no", 3, 3, QStringLiteral("D0123")},
        {"supplier address", "supplier", "DBEdit3", "cust_add1", 80, 80,
         nameCutOnLeadingVowel(80, "99/9 หมู่ 9 ถนนพหลโยธิน ")},
        {"usage text frequency", "how", "Edit5", "how_to4", 100, 40,
         nameCutOnLeadingVowel(100, "วันละ 3 ครั้ง หลังอาหาร ")},
        {"usage text code", "how", "Edit1", "how_no", 5, 5, QStringLiteral("HOW-12")},
        {"product name", "product", "DBEdit7", "pro_name", 50, 50, nameCutOnLeadingVowel(50, "สบู่เหลวล้างมือกลิ่นมะลิ ")},
        {"product store", "product", "Edit6", "inven_no", 40, 100, nameCutOnLeadingVowel(40, "ชั้น 2 ล็อก ")},
    };
    const std::pair<const char *, ScreenLanguage> languages[] = {
        {"th", ScreenLanguage::Thai}, {"en", ScreenLanguage::English}, {"lo", ScreenLanguage::Lao}};
    // Ten boxes in three languages make thirty rows. The language travels as an int, so its enum
    // needs no metatype declaration.
    for (const auto &[tag, language] : languages)
        for (const Row &r : rows)
            QTest::newRow(qPrintable(QLatin1String(r.name) + QLatin1Char(' ') + QLatin1String(tag)))
                << int(language) << r.window << r.box << r.column << r.width << r.typing << r.pasted;
}

// A text pasted into a box is taken whole, however long, and the save refuses it when it is longer than its
// column, with the focus back on the box holding it; nothing is written. The box limits only the keys.
void TestRegistersUi::pasteLongerThanItsColumnIsTakenWholeAndRefused() {
    QFETCH(int, language);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(int, width);
    QFETCH(int, typing);
    QFETCH(QString, pasted);
    // Checks the test data itself: a text that fits its column would be saved, and the test would
    // prove nothing.
    QVERIFY(pasted.size() > width);
    cglobal::Language = ScreenLanguage(language);
    QWidget *w = nullptr;
    QString table, codeBox;
    if (window == QLatin1String("how")) {
        w = new TRef_How;
        table = QStringLiteral("how");
        codeBox = QStringLiteral("Edit1");
    } else if (window == QLatin1String("product")) {
        w = new TRef_Part_Sql;
        table = QStringLiteral("product");
        codeBox = QStringLiteral("DBEdit6");
    } else {
        const RegisterKind kind = window == QLatin1String("customer")   ? RegisterKind::Customer
                                  : window == QLatin1String("supplier") ? RegisterKind::Supplier
                                                                        : RegisterKind::Staff;
        w = newRegister(kind);
        table = RegisterOf(kind).table;
        codeBox = RegisterOf(kind).codeBox;
    }
    // Set here for all window classes alike, so the close at the end also frees the window.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> guard(w);
    w->show();
    QVERIFY(activate(w));
    const int rowsBefore = db_->value(QStringLiteral("select count(*) from ") + table).toInt();
    button(w, "SpeedButton1")->click();
    // Gives the record a code, because a missing one is refused by a message of its own before the
    // long text could matter. When the code box itself is tested, the pasted text is the code.
    if (box != codeBox)
        edit(w, qPrintable(codeBox))->setText(QStringLiteral("N1"));
    QLineEdit *target = edit(w, qPrintable(box));
    QVERIFY(target);
    QGuiApplication::clipboard()->setText(pasted);
    target->setFocus();
    // Add fills some boxes with a default, such as the customer's branch; selecting it makes the
    // paste replace it and not add to it.
    target->selectAll();
    // A true paste by keyboard. setText() would go round the path that a clerk's paste takes.
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target->text(), pasted);
    prompter_->clear();
    button(w, "Button8")->click();
    const QStringList told = prompter_->texts();
    QCOMPARE(told.size(), 1);
    // The message must name the column, the length of the text and the room there is: for the
    // customer code cust_no, 16 and 10.
    for (const QString &part : {column, QString::number(pasted.size()), QString::number(width)})
        QVERIFY2(told.first().contains(part), qPrintable(told.first()));
    QCOMPARE(db_->value(QStringLiteral("select count(*) from ") + table).toInt(), rowsBefore);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(target));
    QCOMPARE(target->text(), pasted);
    // Keys stop at the box's limit.
    target->clear();
    // Sends three keys more than the box takes: with a limit of 8, eleven sevens are typed and
    // eight remain.
    QTest::keyClicks(target, QString(typing + 3, QLatin1Char('7')));
    QCOMPARE(target->text(), QString(typing, QLatin1Char('7')));
    w->close();
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRegistersUi)
#include "tst_registers_ui.moc"
