/*
 * Drives the sales-document window through its own buttons and boxes and checks the outcome in
 * three places: the controls, the rows of a test database and the messages recorded by a scripted
 * prompter. QtTest calls init before each test or data row and cleanup after it, so a run starts
 * from the same seeded shop, customer and salesperson. A test adds its own rows and counters first
 * and opens the window afterwards, because the window picks its document on opening. From there
 * the usual path is Add, fillHeader, then Save or Cancel, which takes the window through UI states
 * 1, 5 and 4.
 */
#include "backoffice/cmobile.h"
#include "core/cglobal.h"
#include "documentwindows.h"
#include "registers/cRef_Cust_Sql.h"
#include "registers/cRef_Sale_Sql.h"
#include "testsupport.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

using namespace backoffice;

namespace {

// Closes the register a document window opens as a picker once it is up; it hands back its first row.
template <class Register> void closeWhenUp(QPointer<Register> &form) {
    QTimer::singleShot(0, [&form] {
        QTRY_VERIFY(form && form->isVisible());
        form->close();
    });
}

} // namespace

// QtTest pairs a slot with the slot of the same name ending in _data and runs it once per row.
// What a test shares with its helpers lies in the three members below and in the cglobal
// variables; the latter are process-wide, so a value set in one test outlives that test unless it
// is set again.
class TstMobile : public QObject {
    Q_OBJECT

private:
    // The database owns the folder that cwd points to, so it is created first and released last.
    std::unique_ptr<TestDb> tdb;
    std::unique_ptr<ScopedCurrentDir> cwd;
    // Messages the window raises are recorded here, and answers it asks for are taken from the
    // inputs queue. An answer has to be queued before the click that needs it.
    std::unique_ptr<ScriptedPrompter> prompts;

    static Tmobile *open(int mode) { return OpenMobileWindow(mode); }
    // Reads one running number from the table que. The column name is pasted into the statement,
    // since SQL cannot bind an identifier as a parameter, so pass only literals from the test
    // code.
    QString counter(const char *column) const {
        return tdb->value(QStringLiteral("select %1 from que").arg(QLatin1String(column))).toString();
    }
    // Counts the document headers of both series together, which lets a test prove that a
    // cancelled Add left no row.
    int headers() const { return tdb->value(QStringLiteral("select count(*) from invoice")).toInt(); }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    // Fills the header of a new document the way a user does: customer code, credit term, salesperson.
    static void fillHeader(Tmobile *w, const QString &code, int credit) {
        // setText alone looks nothing up; the Return key that follows starts the customer search.
        w->Edit2->setText(code);
        enter(w->Edit2);
        // Must come after the customer lookup, which sets the credit term from the customer's own
        // record. For C01 the lookup selects entry 5, and a call with credit 0 then replaces it by
        // the cash entry.
        w->ComboBox1->setCurrentIndex(credit);
        // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so the
        // signal is sent by hand to run the window's handler.
        emit w->ComboBox1->activated(credit);
        w->ComboBox3->setEditText(QStringLiteral("สมชาย"));
    }
    // Checks every control of the UI-state table against the window.
    static void checkState(Tmobile *w, int state) {
        // Walks the window's own table, so a control added there is checked here without a change
        // to the test. A failing QVERIFY2 records the failure but returns from this helper only;
        // the calling test runs on.
        for (const UiStateRow &row : Tmobile::UiStateTable()) {
            const UiSetting s = UiSettingOf(row, state);
            // Keep means the state leaves the control as it was, so there is no fixed value to
            // compare with.
            if (s == UiSetting::Keep)
                continue;
            // A ByMode entry depends on the document type. It is worked out from the mode held by
            // the window, not from the global DocMode, which may have changed since the window
            // opened.
            const bool want =
                s == UiSetting::ByMode ? Tmobile::PrintButtonEnabled(w->mode(), row.control) : s == UiSetting::On;
            QWidget *c = w->findChild<QWidget *>(QLatin1String(row.control));
            QVERIFY2(c, row.control);
            // Uses isHidden and not isVisible: a control on a page that is not in front is
            // invisible without having been hidden itself, and only the latter is what the table
            // describes.
            const bool is = row.aspect == UiAspect::Enabled ? c->isEnabled() : !c->isHidden();
            QVERIFY2(is == want, qPrintable(QStringLiteral("%1 in state %2").arg(row.control).arg(state)));
        }
    }

private slots:
    // A check that fails in here makes QtTest skip the test itself, so no test runs on a database
    // that did not open.
    void init() {
        SetDocumentWindowGlobals();
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        // No pictures in the folder: the window sets itself up without them.
        cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
        // Has to be in place before a window opens, because opening can already raise a message,
        // as failedOpeningLeavesTheMenuFree shows.
        prompts = std::make_unique<ScriptedPrompter>();
        // Both series share the prefix ABCD and differ in the digit after it: ABCD1... for mode 1
        // and ABCD2... for mode 2. skin_rent stays '0' here; registersServeAsPickers turns it on
        // to get the registers opened on Add.
        QVERIFY(tdb->exec("update prismsys set prefix1 = 'ABCD', prefix2 = 'ABCD', have_vat = '1', type_vat = '0', "
                          "skin_rent = '0'"));
        QVERIFY(tdb->exec("insert into sale (sale_no, sale_name) values ('S07', 'สมชาย')"));
        // The doubled quotes are SQL escapes, so the stored address holds single ones. The credit
        // text matches entry 5 of the credit list, and the discount 5 and group B are looked for
        // again in later checks.
        QVERIFY(tdb->exec("insert into customer (cust_no, cust_name, cust_tel, cust_cre, cust_disc, cust_group, "
                          "cust_add1) values ('C01', 'ร้านทอง', '081-555', '30 ว.', 5, 'B', 'ถนน ''หนึ่ง''')"));
    }
    void cleanup() {
        // The windows go first, while the prompter and the database they work with still exist.
        // The working directory is then restored before the database, whose folder it lies in, is
        // released.
        DeleteTopLevelWindows();
        prompts.reset();
        cwd.reset();
        tdb.reset();
    }

    // Checks the choice of the first document shown, the limits of the browse buttons and the open
    // flag over the life of the window.
    void opensOnTheNewestDocumentOfItsSeries() {
        // ABCD2000003 belongs to the other series. Opening in mode 1 must pass over it and land on
        // ABCD1000003, and Prior must then reach ABCD1000002.
        for (const char *no : {"ABCD1000001", "ABCD1000002", "ABCD2000003", "ABCD1000003"})
            QVERIFY(tdb->exec("insert into invoice (inv_no, cust_no, cust_name, inv_date, total, sum_total, earn) "
                              "values (?, 'C01', 'ร้านทอง', '01/01/2026', 0, 0, 0)",
                              {QString::fromLatin1(no)}));
        Tmobile *w = open(1);
        QVERIFY(w);
        QVERIFY(cglobal::MobileOpen);
        QVERIFY(w->Panel2->isVisible());
        QVERIFY(w->PageControl1->isVisible());
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000003"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("ร้านทอง"));
        QCOMPARE(w->windowTitle(), QStringLiteral("ขายสินค้าโดย ใบส่งของ ชั่วคราว  DELIVERY  ORDER"));
        w->findChild<QPushButton *>("nbPrior")->click();
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000002"));
        // First goes to ABCD1000001, Prior has nowhere to go, and Next therefore gives
        // ABCD1000002. Had Prior moved off the end, the last number would differ.
        w->findChild<QPushButton *>("nbFirst")->click();
        w->findChild<QPushButton *>("nbPrior")->click(); // stays on the first
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000001"));
        w->findChild<QPushButton *>("nbNext")->click();
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000002"));
        QVERIFY(prompts->texts().isEmpty());
        w->close();
        // The flag has to drop on close, or the program would go on treating the window as open.
        QVERIFY(!cglobal::MobileOpen);
    }

    // With no document in the series, Edit, Delete and the navigator have nothing to work on and
    // are disabled, while Add stays available as the way to create the first one.
    void emptySeriesDisablesBrowsing() {
        // A picture that is no picture does not stop the set-up either.
        QFile broken(QStringLiteral("business.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        Tmobile *w = open(2);
        QVERIFY(w);
        QCOMPARE(w->DBEdit2->text(), QString());
        QVERIFY(!w->SpeedButton4->isEnabled());
        QVERIFY(!w->SpeedButton3->isEnabled());
        QVERIFY(!w->DBNavigator1->isEnabled());
        QVERIFY(w->SpeedButton1->isEnabled());
        QVERIFY(w->Panel2->isVisible());
    }

    // Follows one document from Add through Save to a later Edit, checking which values are
    // assigned once and which may change.
    void addSaveAndEditFromTheWindow() {
        // The counter holds the last number used, so the next document saved becomes ABCD1000010.
        // The step from 9 to 10 also shows that the digits are counted up as a number with the
        // leading zeros kept.
        QVERIFY(tdb->exec("update que set que_inv_n = 'ABCD1000009'"));
        Tmobile *w = open(1);
        QVERIFY(w);
        w->SpeedButton1->click();
        checkState(w, 1);
        // Until it is saved the document carries a provisional number beginning with TEMP; the
        // real one is taken only on Save, so a cancelled Add leaves no gap in the series.
        QVERIFY(w->DBEdit2->text().startsWith(QStringLiteral("TEMP")));
        QCOMPARE(w->editState(), EditState::Add);
        fillHeader(w, QStringLiteral("C01"), 5);
        QCOMPARE(w->Edit4->text(), QStringLiteral("ถนน 'หนึ่ง'"));
        // The quote, semicolon and comment dashes have to arrive in the table exactly as typed.
        // They would break a statement that had the text pasted into it.
        w->DBEdit3->setText(QStringLiteral("PO 'x'; --"));
        w->Button88->click();
        QCOMPARE(prompts->texts(), QStringList());
        checkState(w, 5);
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000010"));
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000010"));
        QCOMPARE(tdb->value("select ref_order from invoice where inv_no = 'ABCD1000010'").toString(),
                 QStringLiteral("PO 'x'; --"));
        // The credit term is stored as its position in the list and not as its text, so 5 stands
        // for the 30-day entry.
        QCOMPARE(tdb->value("select cust_cre from invoice").toString(), QStringLiteral("5"));
        QCOMPARE(tdb->value("select cust_disc from invoice").toDouble(), 5.0);
        // A delivery note is stored with rate 0 although the shop is VAT-registered; the tax
        // invoice further down gets 7.
        QCOMPARE(tdb->value("select tax_rate from invoice").toDouble(), 0.0);
        // Kept to prove that the Edit below does not stamp the document with a new time.
        const QString time = tdb->value("select inv_time from invoice").toString();

        w->SpeedButton4->click();
        QCOMPARE(w->editState(), EditState::Edit);
        w->DBEdit3->setText(QStringLiteral("PO-2"));
        w->Button88->click();
        // Saving an edit must update the same row: still one header, the same number and time, and
        // a counter that has not moved. With a single row in the table the queries need no where
        // clause.
        QCOMPARE(headers(), 1);
        QCOMPARE(tdb->value("select ref_order from invoice").toString(), QStringLiteral("PO-2"));
        QCOMPARE(tdb->value("select inv_no from invoice").toString(), QStringLiteral("ABCD1000010"));
        QCOMPARE(tdb->value("select inv_time from invoice").toString(), time);
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000010"));
    }

    // The states as the shop sees them, written out: state 1 after Add, 5 after Save, 4 after Cancel.
    void uiStatesOfADeliveryNote_data() {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QStringList>("hidden");
        // SpeedButton7 is disabled in all three rows, since a delivery note has no document set. A
        // control missing from a row is simply not checked: SpeedButton3 after Save, and
        // SpeedButton3 and SpeedButton4 after Cancel.
        QTest::newRow("add") << "add" << QStringList{"SpeedButton6", "Button88", "Button10", "Button27"}
                             << QStringList{"SpeedButton1", "SpeedButton4", "SpeedButton3", "SpeedButton2",
                                            "SpeedButton5", "SpeedButton8", "SpeedButton9", "SpeedButton10",
                                            "SpeedButton7", "Button22"}
                             << QStringList{"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6"};
        QTest::newRow("save") << "save" << QStringList{"SpeedButton1", "SpeedButton4", "SpeedButton2", "SpeedButton5",
                                                       "SpeedButton8", "SpeedButton9", "SpeedButton10"}
                              << QStringList{"SpeedButton6", "Button88", "SpeedButton7"} << QStringList{};
        QTest::newRow("cancel") << "cancel" << QStringList{"SpeedButton1", "SpeedButton2", "SpeedButton5",
                                                           "SpeedButton8", "SpeedButton9", "SpeedButton10"}
                                << QStringList{"SpeedButton6", "Button88", "SpeedButton7"} << QStringList{};
    }
    void uiStatesOfADeliveryNote() {
        QFETCH(QString, after);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        QFETCH(QStringList, hidden);
        // With a counter in place Save can number the document itself and does not have to ask for
        // a first number.
        QVERIFY(tdb->exec("update que set que_inv_n = 'ABCD1000001'"));
        Tmobile *w = open(1);
        QVERIFY(w);
        w->SpeedButton1->click();
        // The add row stops right after the click on Add. The other two fill in the header and
        // then press Save or Cancel.
        if (after != QLatin1String("add")) {
            fillHeader(w, QStringLiteral("C01"), 0);
            (after == QLatin1String("save") ? w->Button88 : w->SpeedButton6)->click();
        }
        for (const QString &name : enabled)
            QVERIFY2(w->findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
        for (const QString &name : disabled)
            QVERIFY2(!w->findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(w->findChild<QWidget *>(name)->isHidden(), qPrintable(name));
        // The lists above hold nothing about the line buttons after Save or Cancel; this loop
        // proves that those hidden during Add are shown again.
        if (after != QLatin1String("add"))
            for (const char *name : {"BitBtn1", "BitBtn4", "BitBtn5", "BitBtn6"})
                QVERIFY2(!w->findChild<QWidget *>(name)->isHidden(), name);
    }

    // Checks both ways out of an unfinished Add, the Cancel button and closing the window. In both
    // cases the header count and the prompt list stay as they were.
    void cancelWritesNothing() {
        QVERIFY(
            tdb->exec("insert into invoice (inv_no, cust_no, inv_date) values ('ABCD1000004', 'C01', '01/01/2026')"));
        QVERIFY(tdb->exec("update que set que_inv_n = 'ABCD1000004'"));
        Tmobile *w = open(1);
        QVERIFY(w);
        w->SpeedButton1->click();
        fillHeader(w, QStringLiteral("C01"), 0);
        w->SpeedButton6->click();
        checkState(w, 4);
        QCOMPARE(w->editState(), EditState::Normal);
        // After Cancel the window is back on the document it showed before Add, no longer on the
        // TEMP number.
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000004"));
        QCOMPARE(headers(), 1);
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000004"));
        // Closing during an Add asks nothing and leaves nothing either.
        w->SpeedButton1->click();
        fillHeader(w, QStringLiteral("C01"), 0);
        w->close();
        QCOMPARE(headers(), 1);
        QCOMPARE(prompts->texts(), QStringList());
    }

    // Credit term and salesperson are filled in directly and only the customer is left out, so the
    // one message can come only from the customer check. The window must stay in Add so that the
    // user can complete the header.
    void saveChecksComeFirst() {
        Tmobile *w = open(1);
        QVERIFY(w);
        w->SpeedButton1->click();
        w->ComboBox1->setCurrentIndex(0);
        w->ComboBox3->setEditText(QStringLiteral("สมชาย"));
        w->Button88->click();
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ ")});
        QCOMPARE(w->editState(), EditState::Add);
        QCOMPARE(headers(), 0);
    }

    // The mode is fixed when the window opens. The test changes the global behind its back and
    // expects button states, number series and tax rate to follow mode 2 all the same.
    void windowKeepsItsModeWhenDocModeChanges() {
        Tmobile *w = open(2);
        QVERIFY(w);
        QCOMPARE(w->mode(), 2);
        cglobal::DocMode = 3; // a goods-receipt window opened since
        // No counter is set for this series, so the digits come from this queued answer: ABCD,
        // then 2 for the mode, then 000001 give ABCD2000001.
        prompts->inputs.push_back(QStringLiteral("000001"));
        w->SpeedButton1->click();
        fillHeader(w, QStringLiteral("C01"), 0);
        w->SpeedButton6->click();
        QVERIFY(w->SpeedButton7->isEnabled()); // the tax invoice's document set, whatever DocMode says
        QVERIFY(w->SpeedButton10->isEnabled());
        w->SpeedButton1->click();
        fillHeader(w, QStringLiteral("C01"), 0);
        w->Button88->click();
        QCOMPARE(tdb->value("select inv_no from invoice").toString(), QStringLiteral("ABCD2000001"));
        QCOMPARE(tdb->value("select tax_rate from invoice").toDouble(), 7.0);
        QVERIFY(w->SpeedButton7->isEnabled());
    }

    // Being VAT-registered must not turn a delivery note into a tax invoice; the disabled
    // document-set button shows that the window works as mode 1.
    void modeOneStaysWithVatShop() {
        Tmobile *w = open(1); // the shop is VAT-registered (have_vat "1")
        QVERIFY(w);
        QCOMPARE(w->mode(), 1);
        QCOMPARE(cglobal::DocMode, 1);
        QVERIFY(!w->SpeedButton7->isEnabled());
    }

    // An empty message column means that no prompt may appear, and an empty code that no customer
    // may be taken over.
    void customerByCodeAndTelephone_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("code") << "Edit2"
                              << "C01"
                              << "C01"
                              << "";
        QTest::newRow("telephone") << "Edit13"
                                   << "081-555"
                                   << "C01"
                                   << "";
        QTest::newRow("code not found") << "Edit2"
                                        << "+"
                                        << ""
                                        << "ไม่พบ รหัสลูกค้านี้..";
        // Pasted into the query this text would match every customer. Treated as a plain value it
        // matches none and gives the ordinary not-found message.
        QTest::newRow("quote in a code") << "Edit2"
                                         << "' or 1=1 --"
                                         << ""
                                         << "ไม่พบ รหัสลูกค้านี้..";
        QTest::newRow("telephone not found") << "Edit13"
                                             << "999"
                                             << ""
                                             << "ไม่พบ หมายเลชนี้..";
    }
    void customerByCodeAndTelephone() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, message);
        Tmobile *w = open(1);
        QVERIFY(w);
        w->SpeedButton1->click();
        auto *edit = w->findChild<QLineEdit *>(box);
        edit->setText(typed);
        enter(edit);
        QCOMPARE(prompts->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w->HeadCustNo, code);
        // A telephone search also fills in the code, so C01 is expected here for both boxes. After
        // a failed search the expected code is empty: the rejected text does not stay in the code
        // box.
        QCOMPARE(w->Edit2->text(), code);
        if (!code.isEmpty()) {
            QCOMPARE(w->Edit20->text(), QStringLiteral("B"));
            QCOMPARE(w->ComboBox1->currentIndex(), 5); // "30 ว."
            // The due date is today plus the 30 days of the customer's credit term.
            QCOMPARE(w->DBEdit4->text(), QDate::currentDate().addDays(30).toString("dd/MM/yyyy"));
            QCOMPARE(cglobal::PickedCustNo, code);
        }
    }

    // Return in an empty code box opens the find page, but only while a document is being entered.
    void findPageByName() {
        QVERIFY(tdb->exec("insert into customer (cust_no, cust_name) values ('C02', 'ร้านเงิน')"));
        Tmobile *w = open(1);
        QVERIFY(w);
        enter(w->Edit2); // browsing: nothing happens
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        w->SpeedButton1->click();
        enter(w->Edit2);
        QCOMPARE(w->PageControl1->currentWidget(), w->fine_cust_mobile);
        QVERIFY(w->Panel2->isHidden());
        QCOMPARE(w->RadioGroup2->itemIndex(), 1);
        // Both seeded names begin alike; the last letter typed is what separates C02 from C01.
        // Return then completes the text to the full name found.
        typeText(w->Edit26, QStringLiteral("ร้านเ"));
        enter(w->Edit26);
        QCOMPARE(w->Edit26->text(), QStringLiteral("ร้านเงิน"));
        w->Button7->click();
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        QVERIFY(!w->Panel2->isHidden());
        QCOMPARE(w->HeadCustNo, QStringLiteral("C02"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("ร้านเงิน"));
        QCOMPARE(prompts->texts(), QStringList());
    }

    // Here Add itself asks for the customer and the salesperson by opening the two registers one
    // after the other.
    void registersServeAsPickers() {
        QVERIFY(tdb->exec("update prismsys set skin_rent = '1'"));
        cglobal::AskPartyOnAdd = QStringLiteral("1");
        Tmobile *w = open(1);
        QVERIFY(w);
        QCOMPARE(cglobal::AutoNavigation, QStringLiteral("1"));
        // The customer register opens first, then the staff register; each hands back its row on closing.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(forms::Ref_Cust_Sql && forms::Ref_Cust_Sql->isVisible());
            TRef_Cust_Sql *picker = forms::Ref_Cust_Sql;
            picker->BitBtn1->click(); // find the customer by name, then "use data"
            typeText(picker->Edit101, QStringLiteral("ร้าน"));
            picker->Button4->click();
            picker->SpeedButton2->click();
            // Queued only now, because the staff register does not come up until the customer
            // register has handed back its row.
            QTimer::singleShot(0, [] {
                QTRY_VERIFY(forms::Ref_Sale_Sql && forms::Ref_Sale_Sql->isVisible());
                forms::Ref_Sale_Sql->close();
            });
        });
        w->SpeedButton1->click();
        QCOMPARE(w->HeadCustNo, QStringLiteral("C01"));
        QCOMPARE(w->Edit2->text(), QStringLiteral("C01"));
        QCOMPARE(w->ComboBox1->currentIndex(), 5);
        QCOMPARE(w->HeadSaleNo, QStringLiteral("001")); // the staff register's first row
        QCOMPARE(w->ComboBox3->currentText(), QStringLiteral("ผู้ดูแลระบบ"));
        // Both lookup modes must be back at "0" once the picks are done, or a register opened
        // later would still act as a picker.
        QCOMPARE(cglobal::CustLookupMode, QStringLiteral("0"));
        QCOMPARE(cglobal::SaleLookupMode, QStringLiteral("0"));
        QCOMPARE(prompts->texts(),
                 QStringList{QStringLiteral("กดปุ่มบันทึก (ด้านบน)  หากต้องการบันทึกข้อมูลบิลใบนี้ หรือ กดปุ่มไม่บีนทึก (ด้านบน)  "
                                            "หากไม่ต้องการบีนทึกบิลใบนี้  ...")});
        // Drops the hint given by Add, so the last text checked below can only come from Save.
        prompts->clear();
        prompts->inputs.push_back(QStringLiteral("000001"));
        w->Button88->click();
        // The next-step hint comes after the save is committed.
        QCOMPARE(prompts->texts().last(), QStringLiteral("กดปุ่มเพิ่มสินค้า (ด้านขวา)  หากต้องการเพิ่มสินค้าให้กับบิลใบนี้..."));
        QCOMPARE(headers(), 1);
    }

    void englishCaptionsAndCreditList() {
        cglobal::Language = ScreenLanguage::English;
        Tmobile *w = open(2);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("TAX INVOICE "));
        QCOMPARE(w->SpeedButton1->text(), QStringLiteral("Add Bill"));
        QCOMPARE(w->Label60->text(), QString());
        QCOMPARE(w->Label56->text(), QString());
        // The positions matter as much as the texts, because a document stores the index of its
        // credit term. Inserting or moving an entry would change the meaning of documents already
        // saved.
        QCOMPARE(w->ComboBox1->count(), 25);
        QCOMPARE(w->ComboBox1->itemText(0), QStringLiteral("CASH"));
        QCOMPARE(w->ComboBox1->itemText(1), QStringLiteral("1 d. "));
        QCOMPARE(w->ComboBox1->itemText(14), QStringLiteral("300 d."));
        QCOMPARE(w->ComboBox1->itemText(24), QStringLiteral("M"));
    }

    // Opens on a database file that is not there. Open must return null, raise exactly one message
    // and leave the open flag down, so that the window can be tried again.
    void failedOpeningLeavesTheMenuFree() {
        cglobal::DatabasePath = tdb->folder() + QStringLiteral("/missing.s3db");
        cglobal::DocMode = 1;
        QVERIFY(!Tmobile::Open(nullptr));
        QVERIFY(!cglobal::MobileOpen);
        QCOMPARE(prompts->log.size(), std::size_t(1));
    }
};

// Supplies main with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TstMobile)
#include "tst_mobile.moc"
