/*
 * Tests how the goods-receipt window moves between its pages and which receipt or supplier it
 * shows afterwards. The shared fixture prepares the database, opens the window and enters receipts
 * and lines; twoReceipts() adds a second receipt, so that returning to the right one can be told
 * apart from jumping to the newest. The tests click the window's widgets, then compare the current
 * page, the receipt number and the prompts. Answers are queued before the click that asks for
 * them, and the prompts are cleared just before the step under test.
 */
#include "instockfixture.h"

#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>

#include "ui/radiogroup.h"

using namespace backoffice;

// Finding receipts and suppliers in the goods-receipt window, its help page, leaving an add, and the
// steps a receipt deletion takes.
class TstInstockBrowse : public QObject, private InstockFixture {
    Q_OBJECT

    // Two receipts: RCPT3000001 from O'Brien Supply, RCPT3000002 (shown) from Mill.
    Tinstock *twoReceipts() {
        Tinstock *w = open(3);
        if (!w)
            return nullptr;
        addReceipt(w);
        addReceipt(w, QStringLiteral("S02"), QStringLiteral("Mill"));
        return w;
    }

private slots:
    // A failed setup fails here, and the test function itself is then not run.
    void init() { QVERIFY(setUp()); }
    void cleanup() { tearDown(); }

    // Goes from the newest receipt to the older one through the search page. Leaving that page
    // with a row selected loads its receipt, header and all, and puts its number in the global
    // BillNo.
    void receiptFoundBySupplierOpens() {
        Tinstock *w = twoReceipts();
        QVERIFY(w);
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000002"));
        w->SpeedButton5->click();
        w->searchPage->RadioGroup3->setItemIndex(2);
        w->searchPage->Edit15->setText(QStringLiteral("O'B"));
        enter(w->searchPage->Edit15);
        QCOMPARE(w->searchPage->Query_Search->rowCount(), 1);
        // The return button opens the selected row, so the selection has to be made first.
        w->searchPage->DBGrid4->selectRow(0);
        w->searchPage->Button6->click();
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        QVERIFY(w->Panel2->isVisible());
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000001"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("O'Brien Supply"));
        QCOMPARE(cglobal::BillNo, QStringLiteral("RCPT3000001"));
    }

    // With no result to open, the return button reports it and still goes back to the receipt
    // page, where the receipt shown before the search remains.
    void backFromNothingFoundKeepsTheReceipt() {
        Tinstock *w = twoReceipts();
        QVERIFY(w);
        w->SpeedButton5->click();
        w->searchPage->Edit15->setText(QStringLiteral("NONE"));
        enter(w->searchPage->Edit15);
        QCOMPARE(w->searchPage->Query_Search->rowCount(), 0);
        prompts->clear();
        w->searchPage->Button6->click();
        QCOMPARE(prompts->last(), QStringLiteral("ไม่พบรายการที่ค้นหา...."));
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000002"));
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
    }

    // An empty search text is no condition at all: both receipts are listed and nothing is
    // reported.
    void enterInAnEmptySearchBoxListsEveryReceipt() {
        Tinstock *w = twoReceipts();
        QVERIFY(w);
        w->SpeedButton5->click();
        prompts->clear();
        enter(w->searchPage->Edit15);
        QVERIFY2(prompts->texts().isEmpty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(w->searchPage->Query_Search->rowCount(), 2);
    }

    void cancelReturnsToTheReceiptOnShow_data() {
        QTest::addColumn<bool>("adding");
        QTest::newRow("add") << true;
        QTest::newRow("edit") << false;
    }
    void cancelReturnsToTheReceiptOnShow() {
        Tinstock *w = twoReceipts();
        QVERIFY(w);
        // Moves off the newest receipt, so a cancel that simply loaded the last one would be
        // noticed.
        w->Button20->click(); // the first
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000001"));
        QFETCH(bool, adding);
        (adding ? w->SpeedButton1 : w->SpeedButton4)->click();
        // Makes sure that an add or edit was really under way before it is cancelled.
        QVERIFY(w->editState() != EditState::Normal);
        w->SpeedButton6->click();
        QCOMPARE(w->editState(), EditState::Normal);
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000001"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("O'Brien Supply"));
    }

    // A lone plus sign is not looked up: there is no "not found" message and the box keeps its
    // text, unlike an unknown code, which is reported and cleared.
    void plusIsNoSupplierCode() {
        Tinstock *w = open(3);
        QVERIFY(w);
        w->SpeedButton1->click();
        prompts->clear();
        w->Edit2->setText(QStringLiteral("+"));
        enter(w->Edit2);
        QVERIFY2(prompts->texts().isEmpty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(w->Edit2->text(), QStringLiteral("+"));
    }

    void pickedSupplierBringsItsDiscount_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("discount");
        QTest::newRow("without VAT") << 3 << "2.5";
        QTest::newRow("with VAT") << 4 << "0";
    }
    void pickedSupplierBringsItsDiscount() {
        QFETCH(int, mode);
        Tinstock *w = open(mode);
        QVERIFY(w);
        w->SpeedButton1->click();
        PickedParty s;
        s.code = QStringLiteral("S01");
        s.name = QStringLiteral("O'Brien Supply");
        // parse() returns an optional, dereferenced directly because "2.5" is a valid amount.
        s.discount = *Money::parse(QStringLiteral("2.5"));
        // The discount handed over with the picked supplier is used in mode 3, while mode 4 leaves
        // 0 in the box.
        w->FillPartyHeader(s);
        QTEST(w->DBEdit6->text(), "discount");
    }

    // A name has to match as a whole, though in any letter case: "o'brien SUPPLY" finds S01 but
    // "O'B" finds nothing. "%" is an ordinary character here, not a wildcard.
    void supplierFindPage_data() {
        QTest::addColumn<int>("by"); // 0 code, 1 name
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code"); // empty: none found
        QTest::newRow("by name, letter case aside") << 1 << "o'brien SUPPLY"
                                                    << "S01";
        QTest::newRow("by name, whole name only") << 1 << "O'B"
                                                  << "";
        QTest::newRow("by name, no pattern") << 1 << "%"
                                             << "";
        QTest::newRow("by code") << 0 << "S02"
                                 << "S02";
        QTest::newRow("by unknown code") << 0 << "S9'"
                                         << "";
    }
    void supplierFindPage() {
        Tinstock *w = open(3);
        QVERIFY(w);
        w->SpeedButton1->click();
        // Enter in the empty code box opens the find page, which hides the header panel and starts
        // with the search by name selected.
        enter(w->Edit2);
        QCOMPARE(w->PageControl1->currentWidget(), w->fine_cust_mobile);
        QVERIFY(!w->Panel2->isVisible());
        QCOMPARE(w->RadioGroup2->itemIndex(), 1);
        QCOMPARE(w->list_cust->rowCount(), 2);
        // The list is ordered by name, so Mill comes before O'Brien Supply although its code is
        // S02.
        QCOMPARE(w->list_cust->item(0, 1)->text(), QStringLiteral("Mill")); // by name
        QFETCH(int, by);
        w->RadioGroup2->setItemIndex(by);
        QFETCH(QString, typed);
        w->Edit26->setText(typed);
        prompts->clear();
        // Confirming returns to the receipt page whether or not a supplier was found. If none was,
        // the code box and HeadCustNo are both left empty.
        w->Button7->click();
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        QVERIFY(w->Panel2->isVisible());
        QFETCH(QString, code);
        QCOMPARE(w->Edit2->text(), code);
        QCOMPARE(w->HeadCustNo, code);
        if (code.isEmpty()) {
            QCOMPARE(prompts->last(), QStringLiteral("ไม่พบ รหัสลูกค้านี้.."));
        } else {
            // S01 has a discount of 2.5 and a term that is entry 5 of the list; S02 has neither,
            // so the box shows 0 and the term is entry 0.
            QCOMPARE(w->DBEdit6->text(), code == QLatin1String("S01") ? QStringLiteral("2.5") : QStringLiteral("0"));
            QCOMPARE(w->ComboBox1->currentIndex(), code == QLatin1String("S01") ? 5 : 0);
        }
    }

    // Enter on the find page accepts the beginning of a name and completes it to the full one,
    // whereas the confirming button wants the whole name.
    void findPageLocatesAsTyped() {
        Tinstock *w = open(3);
        QVERIFY(w);
        w->SpeedButton1->click();
        enter(w->Edit2);
        w->Edit26->setText(QStringLiteral("O'B"));
        enter(w->Edit26);
        QCOMPARE(w->Edit26->text(), QStringLiteral("O'Brien Supply"));
        // Leaves the page without choosing, so the located supplier is not carried into the
        // header.
        w->Button3->click();
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        QVERIFY(w->Panel2->isVisible());
        QCOMPARE(w->Edit2->text(), QString());
    }

    void helpPageFromThePicture() {
        Tinstock *w = open(3);
        QVERIFY(w);
        // The picture is no button, so a real mouse click is sent to it instead of calling
        // click().
        QTest::mouseClick(w->Image1, Qt::LeftButton);
        QCOMPARE(w->PageControl1->currentWidget(), w->help_inv);
        QVERIFY(!w->Panel2->isVisible());
        w->Button4->click();
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        QVERIFY(w->Panel2->isVisible());
    }

    void dueDateFollowsTheDateWhenItIsLeft() {
        Tinstock *w = open(3);
        QVERIFY(w);
        w->SpeedButton1->click();
        // Setting the index alone does not emit activated(), so the due date below can come only
        // from leaving the date box.
        w->ComboBox1->setCurrentIndex(5); // 30 days
        w->DBEdit1->setText(QStringLiteral("10/01/2026"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // sendEvent() delivers the event before it returns, so the new due date can be checked at
        // once. 10 January plus 30 days is 9 February.
        QApplication::sendEvent(w->DBEdit1, &out);
        QCOMPARE(w->DBEdit4->text(), QStringLiteral("09/02/2026"));
    }

    // A "no" to the second question deletes nothing and leaves the receipt on show, not the newest.
    void aSecondNoKeepsTheReceiptOnShow() {
        Tinstock *w = twoReceipts();
        QVERIFY(w);
        w->ShowDocument(QStringLiteral("RCPT3000001"));
        prompts->clear();
        prompts->answers.push_back(true);
        prompts->answers.push_back(false);
        w->SpeedButton3->click();
        // Exactly two prompts: both questions were asked, and nothing was reported after the no.
        QCOMPARE(prompts->texts().size(), 2);
        QCOMPARE(tdb->value("select count(*) from order0").toInt(), 2);
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000001"));
    }

    void receiptWithLinesIsRefusedBeforeAnyQuestion() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P2", "", "1", "3");
        w->Button1->click();
        prompts->clear();
        // The two yes answers would let a deletion go through if it asked. The prompter also
        // records questions, so the list holding only the refusal proves that none was asked.
        prompts->answers.push_back(true);
        prompts->answers.push_back(true);
        w->SpeedButton3->click();
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน...")});
        QCOMPARE(tdb->value("select count(*) from order0").toInt(), 1);
    }

    // The rows supply the language, the text the message has to contain, and whether the move is
    // made with the navigator button or by a direct call.
    void readUnderALock_data() { AddLockedReadRows(); }
    // Another workstation holds the file: the window says why within one busy timeout and keeps the
    // receipt it showed, lines and all; once the file is free the other receipt comes.
    void readUnderALock() {
        QFETCH(QString, language);
        QFETCH(QString, says);
        QFETCH(bool, byNavigator);
        Tinstock *w = twoReceipts();
        QVERIFY(w);
        // Gives the shown receipt one line, while the other has none, so the row count tells which
        // receipt's lines are in the table.
        addLine(w, "P2", "", "2", "3");
        w->Button1->click();
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000002"));
        QCOMPARE(w->Table4->rowCount(), 1);
        // Switched after the receipts are entered, so the message about the lock has to follow the
        // language in force when the read fails.
        cglobal::Language = languageFromSetting(language);
        prompts->clear();
        const qint64 waited = WhileHeldElsewhere(tdb->path(), [&] {
            if (byNavigator)
                w->findChild<QPushButton *>(QStringLiteral("nbPrior"))->click();
            else
                w->ShowDocument(QStringLiteral("RCPT3000001"));
        });
        // A negative time fails the test as well as one that is too long.
        QVERIFY2(waited >= 0 && waited < 7000, qPrintable(QString::number(waited)));
        // One failed read gives one message, even though header and lines both have to be read.
        QCOMPARE(prompts->log.size(), std::size_t(1));
        QVERIFY2(prompts->last().contains(says), qPrintable(prompts->last()));
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000002"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("Mill"));
        QCOMPARE(w->Table4->rowCount(), 1);
        // The same call that failed under the lock now succeeds, so the failed attempt left the
        // window usable.
        w->ShowDocument(QStringLiteral("RCPT3000001"));
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000001"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("O'Brien Supply"));
        QCOMPARE(w->Table4->rowCount(), 0);
    }
};

QTEST_MAIN(TstInstockBrowse)
#include "tst_instock_browse.moc"
