/*
 * Drives the sales-document window Tmobile through its own buttons and boxes and checks both what
 * the invoice tables then hold and what the clerk was told. A test usually puts a header in with
 * document(), adds lines by SQL or with typeLine(), opens the window, acts on it, and reads the
 * header back with head(). The messages land in the log of the prompter, and questions take their
 * answers from a queue filled beforehand, so the queue must be set before the click that asks. The
 * database, the current directory and the prompter are built anew before a test and taken down
 * after its windows.
 */
#include "backoffice/cmobile.h"
#include "backoffice/productlistpanel.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "documentwindows.h"
#include "readonlyaccess.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

// The sales-document window's checks and messages: what it refuses, in which order, and what it
// keeps of a document.
class TstMobileChecks : public QObject {
    Q_OBJECT

private:
    // The database is made first and released last: cwd is built on its folder, and the windows a
    // test opens read from it until cleanup() deletes them.
    std::unique_ptr<TestDb> tdb;
    std::unique_ptr<ScopedCurrentDir> cwd;
    // Its log collects the messages and questions since the last clear(). Tests clear it before
    // the step they check, so that last(), texts() and an empty log speak of that step and not of
    // the set-up.
    std::unique_ptr<ScriptedPrompter> prompts;

    // Inserts a header whose money columns are all 0 except the discount, whatever lines a test
    // adds afterwards; the two question marks take number and discount in that order. A failing
    // QVERIFY in here leaves this helper only, and the calling test goes on to its next statement.
    void document(const QString &number, double discount = 0) {
        QVERIFY(tdb->exec(
            "insert into invoice (inv_no, cust_no, cust_name, sale_no, sale_name, inv_date, inv_time, cust_cre,"
            " due_date, total, discount, after_discount, tax, sum_total, earn) values (?, 'C01', 'ร้านทอง',"
            " 'S07', 'สมชาย', '10/01/2026', '09:00:00', '0', '10/01/2026', 0, ?, 0, 0, 0, 0)",
            {number, discount}));
    }
    // Enter on the code is what loads the product, so it must come before the quantity. The
    // quantity is set by setText() without the box being entered or left, so nothing tied to
    // leaving the box has run when this returns.
    static void typeLine(Tmobile *w, const QString &code, const QString &qty) {
        w->BitBtn1->click();
        w->products->MaskEdit1->setText(code);
        QTest::keyClick(w->products->MaskEdit1, Qt::Key_Return);
        w->Edit5->setText(qty);
    }
    // Types text into box and leaves it, as a user does.
    static void leaveWith(QLineEdit *box, const QString &text) {
        // A widget has the focus only while its window is the active one, so a caller must
        // activate the window first; otherwise this wait runs out and the text is not typed at
        // all.
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        box->setText(text);
        // DBEdit3 serves merely as another box to take the focus. It is looked up by object name
        // from the window, so the helper needs no Tmobile pointer.
        box->window()->findChild<QLineEdit *>(QStringLiteral("DBEdit3"))->setFocus();
        // The focus may come back to the box after a refusal, so a changed text also ends the
        // wait: 30.01 rewritten as 4.00 counts as handled even with the focus still in the box.
        QTRY_VERIFY(!box->hasFocus() || box->text() != text);
    }
    // A column name cannot be bound as a parameter, so it is put into the statement as text and
    // must come from the test itself; the document number is bound. The default is the number most
    // tests here give to document().
    double head(const char *column, const QString &number = QStringLiteral("ABCD1000001")) const {
        return tdb
            ->value(QStringLiteral("select %1 from invoice where inv_no = ?").arg(QLatin1String(column)), {number})
            .toDouble();
    }

private slots:
    // Runs before each test and again before each row of a test with data, so no row sees what
    // another one stored. EditPermission 1 lets the deletion tests go straight to the deletion,
    // with no supervisor's log-in in between.
    void init() {
        SetDocumentWindowGlobals();
        cglobal::EditPermission = 1;
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
        prompts = std::make_unique<ScriptedPrompter>();
        // The prefix matches the four letters that open the document numbers used here. The
        // amounts expected in this class are net: ten pieces at 10 come to 100.00, although the
        // product carries a tax rate of 7.
        QVERIFY(tdb->exec("update prismsys set prefix1 = 'ABCD', prefix2 = 'ABCD', have_vat = '0', type_vat = '0',"
                          " skin_rent = '0'"));
        QVERIFY(tdb->exec("insert into sale (sale_no, sale_name) values ('S07', 'สมชาย')"));
        QVERIFY(tdb->exec("update que set que_inv_n = 'ABCD1000009'"));
        QVERIFY(tdb->exec("insert into customer (cust_no, cust_name, cust_group) values ('C01', 'ร้านทอง', 'B')"));
        // Cut_stock is '0' and no receipt line is inserted, so P1 can be sold in whatever quantity
        // a test needs. Its price levels beyond the first are not given, which is why ten pieces
        // still cost 10 each.
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_unit, cut_stock, type_price, tax_rate,"
                          " pro_sprice, pro_bprice, lot_default) values ('P1', 'soap', 'pc', '0', '0', 7, 10, 4, '')"));
    }
    // The windows go first, while the database and the prompter they may still use exist. The
    // current directory is given back before the database whose folder it is. QTest calls this
    // after a failed test too, so a test may return early without tidying up.
    void cleanup() {
        DeleteTopLevelWindows();
        prompts.reset();
        cwd.reset();
        tdb.reset();
    }

    void closingWithQuantityFocused_data() {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("closed") << false;
        QTest::newRow("deleted") << true;
    }
    // The quantity box loses the focus as the window goes: nothing is priced and nothing is asked.
    void closingWithQuantityFocused() {
        // The quantity is "abc" on purpose: were the box's leaving handled while the window goes,
        // that text would bring up a message and the log at the end would not be empty. Both ways
        // out are tried, close() and a plain delete.
        QFETCH(bool, deleted);
        document(QStringLiteral("ABCD1000001"));
        // QPointer turns null once the window is destroyed, which lets the test see that it is
        // really gone and keeps it from touching a deleted object.
        QPointer<Tmobile> w = OpenMobileWindow(1);
        QVERIFY(w);
        typeLine(w, QStringLiteral("P1"), QStringLiteral("abc"));
        QApplication::setActiveWindow(w);
        w->Edit5->setFocus();
        QTRY_VERIFY(w->Edit5->hasFocus());
        if (deleted)
            delete w.data();
        else
            w->close();
        // A deletion that is only posted waits for the event loop, which a running test does not
        // return to. Sending the DeferredDelete events by hand carries it out now; after a plain
        // delete there is simply nothing left to do.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->last()));
    }

    // A document that still has lines is refused before anything is asked.
    void documentWithLinesRefusedFirst() {
        document(QStringLiteral("ABCD1000001"));
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, pro_qty, unit_price, price) values"
                          " ('ABCD1000001', 'P1', 1, 10, 10)"));
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        // Two yes answers lie ready, as many as a deletion that goes through is given elsewhere.
        // With the check first, neither is used: the log holds one entry, a warning, and the
        // header is still there.
        prompts->answers = {true, true};
        w->SpeedButton3->click();
        QCOMPARE(prompts->log.size(), std::size_t(1));
        QCOMPARE(prompts->log.front().kind, QStringLiteral("warning"));
        QCOMPARE(prompts->last(), QStringLiteral("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน..."));
        QCOMPARE(tdb->value("select count(*) from invoice").toInt(), 1);
        QVERIFY(w->SpeedButton1->isEnabled()); // state 4
    }

    void productPicture_data() {
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("standIn");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("pictureSize");
        // Both files exist in this row, so the product's own picture has to win over temp.jpg. The
        // shapes differ, 40 by 20 against 30 by 30, so the proportions of what is shown tell which
        // file it came from.
        QTest::newRow("its own picture") << true << true << "P1.jpg" << QSize(40, 20);
        QTest::newRow("the stand-in") << false << true << "ไม่พบรูป ..." << QSize(30, 30);
        QTest::newRow("no picture at all") << false << false << "ไม่พบรูป ..." << QSize();
    }
    // The line entry shows the product's picture; a missing one never stops the line.
    void productPicture() {
        QFETCH(bool, own);
        QFETCH(bool, standIn);
        QFETCH(QString, caption);
        QFETCH(QSize, pictureSize);
        document(QStringLiteral("ABCD1000001"));
        QVERIFY(QDir(tdb->folder()).mkpath("picture"));
        // The files are written before the window opens and before the code is entered, since
        // entering the code is what makes the window look for a picture.
        if (own) {
            QImage image(40, 20, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(tdb->folder() + "/picture/P1.jpg"));
        }
        if (standIn) {
            QImage image(30, 30, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QVERIFY(image.save(tdb->folder() + "/picture/temp.jpg"));
        }
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        typeLine(w, QStringLiteral("P1"), QStringLiteral("2"));
        QCOMPARE(w->Label20->text(), caption);
        const QPixmap shown = w->Image2->pixmap();
        // A default QSize counts as empty, so the row without any file expects a null pixmap here
        // and skips the comparison of shapes below.
        QCOMPARE(shown.isNull(), pictureSize.isEmpty());
        // Cross-multiplying compares the proportions without dividing: a 40 by 20 picture shown at
        // 100 by 50 gives 100 x 20 = 2000 and 50 x 40 = 2000. The size of the box itself does not
        // matter.
        if (!pictureSize.isEmpty()) // scaled into the box, its shape kept
            QCOMPARE(shown.width() * pictureSize.height(), shown.height() * pictureSize.width());
        w->Button2->click();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->last()));
        QCOMPARE(tdb->value("select pro_qty from invoice1").toDouble(), 2.0);
    }

    // A bill discount takes off at most what the lines come to: typed before the first line (150 on a
    // new document) it is refused with the number message, as the till refuses it, so the line of 100
    // that follows is stored with nothing taken off, and the box shows what is stored.
    void discountTypedBeforeTheFirstLine() {
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        // The discount is judged when its box is left or Enter is pressed in it, so the box must
        // really hold the focus, and that needs an active window.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->SpeedButton1->click();
        w->Edit2->setText(QStringLiteral("C01"));
        QTest::keyClick(w->Edit2, Qt::Key_Return);
        // Setting the index from code does not send activated(), which Qt keeps for a choice made
        // by the user. The signal is therefore sent by hand so that the window handles the choice.
        w->ComboBox1->setCurrentIndex(0);
        emit w->ComboBox1->activated(0);
        w->ComboBox3->setEditText(QStringLiteral("สมชาย"));
        w->Edit8->setFocus();
        QTRY_VERIFY(w->Edit8->hasFocus());
        w->Edit8->setText(QStringLiteral("150"));
        QTest::keyClick(w->Edit8, Qt::Key_Return);
        // The whole list is compared, not just the last text: one refusal gives one message, even
        // though Enter and the loss of focus could both lead to the check.
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("ตัวเลข...ไม่ถูกต้อง ")});
        QCOMPARE(w->Edit8->text(), QStringLiteral("0.00"));
        // Typed again and saved without leaving the box: the save refuses it too.
        w->Edit8->setText(QStringLiteral("150"));
        prompts->clear();
        w->Button88->click();
        QCOMPARE(prompts->last(), QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
        // The refused save must leave no header behind, not even one with the discount dropped.
        // After the 0 is typed the same button stores the document.
        QCOMPARE(tdb->value("select count(*) from invoice").toInt(), 0);
        w->Edit8->setText(QStringLiteral("0"));
        prompts->clear();
        w->Button88->click();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->last()));
        // The number is given at the save, so it is read from the window and used for the look-ups
        // that follow.
        const QString number = w->DBEdit2->text();
        QCOMPARE(head("discount", number), 0.0);

        typeLine(w, QStringLiteral("P1"), QStringLiteral("10"));
        w->Button2->click();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->last()));
        QCOMPARE(head("total", number), 100.0);
        QCOMPARE(head("discount", number), 0.0);
        QCOMPARE(head("after_discount", number), 100.0);
        QCOMPARE(head("sum_total", number), 100.0);
        QCOMPARE(w->Edit8->text(), QStringLiteral("0.00"));
        QCOMPARE(w->Panel3->text(), QStringLiteral("100.00"));
    }

    // The line comes to 30 and the header starts with a discount of 4. Exactly 30 is taken and
    // leaves 0; 12.5 leaves 17.5; 30.01 is over by 0.01, so the 4.00 stays and 26 is due. An empty
    // message means that nothing was said.
    void discountUpToTheLines_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("sumTotal");
        QTest::newRow("the lines' total") << "30"
                                          << "30.00"
                                          << "" << 0.0;
        QTest::newRow("below it") << "12.5"
                                  << "12.50"
                                  << "" << 17.5;
        QTest::newRow("above it") << "30.01"
                                  << "4.00"
                                  << "ตัวเลข...ไม่ถูกต้อง " << 26.0;
        QTest::newRow("above it, English screen") << "30.01"
                                                  << "4.00"
                                                  << "Discount is more than the total ... " << 26.0;
        QTest::newRow("above it, Lao screen") << "30.01"
                                              << "4.00"
                                              << "ສ່ວນຫລຸດຫລາຍກວ່າຍອດລວມ ... " << 26.0;
    }
    // The discount box of a document with lines takes 0 up to the lines' total; more is refused and
    // the discount held before stays.
    void discountUpToTheLines() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(double, sumTotal);
        // The language hangs on the words "English" and "Lao" in the row's name, so renaming a row
        // changes what it tests. The other rows keep the language set up in init().
        if (QByteArray(QTest::currentDataTag()).contains("English"))
            cglobal::Language = ScreenLanguage::English;
        else if (QByteArray(QTest::currentDataTag()).contains("Lao"))
            cglobal::Language = ScreenLanguage::Lao;
        // The header goes in with a total of 0 while its line comes to 30. A limit taken from the
        // header as inserted would refuse 12.5 as well, so the rows show that the lines set it.
        document(QStringLiteral("ABCD1000001"), 4);
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, pro_qty, unit_price, discount, price) values"
                          " ('ABCD1000001', 'P1', 3, 10, 0, 30)"));
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->Edit8->text(), QStringLiteral("4.00"));
        w->SpeedButton4->click();
        leaveWith(w->Edit8, typed);
        QCOMPARE(w->Edit8->text(), shown);
        QCOMPARE(prompts->last(), message);
        prompts->clear();
        w->Button88->click();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->last()));
        QCOMPARE(head("sum_total"), sumTotal);
        QCOMPARE(head("discount"), shown.toDouble());
    }

    // A discount beyond the lines that reaches the save without leaving its box is refused there too.
    void saveRefusesADiscountBeyondTheLines() {
        document(QStringLiteral("ABCD1000001"), 4);
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, pro_qty, unit_price, discount, price) values"
                          " ('ABCD1000001', 'P1', 3, 10, 0, 30)"));
        // The header is brought into step with its line, 30 - 4 = 26. If the save wrote anything
        // in spite of its refusal, the 4 and the 26 read at the end would have changed.
        QVERIFY(tdb->exec("update invoice set total = 30, after_discount = 26, sum_total = 26"));
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        w->SpeedButton4->click();
        w->Edit8->setText(QStringLiteral("45"));
        w->Button88->click();
        QCOMPARE(prompts->last(), QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
        QCOMPARE(head("discount"), 4.0);
        QCOMPARE(head("sum_total"), 26.0);
    }

    void linesDeletedBelowTheDiscount_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("takenBack");
        QTest::newRow("thai") << int(ScreenLanguage::Thai) << QStringLiteral("ลบรายการแล้ว...")
                              << QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
        QTest::newRow("english") << int(ScreenLanguage::English) << QStringLiteral("Deleted...")
                                 << QStringLiteral("Discount is more than the total ... ");
    }
    // Discount 20 on lines of 24, a line of 12 deleted: the discount takes off the 12 the lines still
    // come to, the header stores that, the box shows it, and the clerk is told with the number message.
    void linesDeletedBelowTheDiscount() {
        QFETCH(int, language);
        cglobal::Language = static_cast<ScreenLanguage>(language);
        // Two lines of 12 make 24, so a discount of 20 fits at first. With one line gone 12 is
        // left: the discount becomes 12, after_discount and sum_total become 0.
        document(QStringLiteral("ABCD1000001"), 20);
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, pro_qty, unit_price, discount, price) values"
                          " ('ABCD1000001', 'P1', 1, 12, 0, 12), ('ABCD1000001', 'P1', 1, 12, 0, 12)"));
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        QCOMPARE(w->Edit8->text(), QStringLiteral("20.00"));
        w->DBGrid2->selectRow(0);
        prompts->clear();
        prompts->answers = {true};
        w->BitBtn2->click();
        QCOMPARE(tdb->value("select count(*) from invoice1").toInt(), 1);
        QCOMPARE(head("total"), 12.0);
        QCOMPARE(head("discount"), 12.0);
        QCOMPARE(head("after_discount"), 0.0);
        QCOMPARE(head("sum_total"), 0.0);
        QCOMPARE(w->Edit8->text(), QStringLiteral("12.00"));
        QCOMPARE(w->Panel3->text(), QStringLiteral("0.00"));
        QFETCH(QString, deleted);
        QFETCH(QString, takenBack);
        // The first entry is the question whether to delete, which is skipped. After it the order
        // counts: first that the line is deleted, then that the discount was cut.
        QCOMPARE(prompts->texts().mid(1), (QStringList{deleted, takenBack}));
    }

    void lineDeletionOnAReadOnlyFile_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("says");
        QTest::newRow("thai") << "0" << QStringLiteral("อ่านอย่างเดียว");
        QTest::newRow("english") << "1" << QStringLiteral("read-only");
    }
    // A line that cannot be deleted because the file cannot be written says so, as the save does.
    void lineDeletionOnAReadOnlyFile() {
        QFETCH(QString, language);
        QFETCH(QString, says);
        cglobal::Language = languageFromSetting(language);
        document(QStringLiteral("ABCD1000001"));
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, pro_qty, unit_price, price) values"
                          " ('ABCD1000001', 'P1', 1, 10, 10)"));
        // Both the file and its folder are made read-only, and before the window opens, so the
        // window must still be able to show the document. The object is local and is therefore
        // gone before cleanup() removes the database.
        ReadOnlyAccess readOnly({tdb->path(), tdb->folder()});
        QVERIFY(readOnly.ok());
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        w->DBGrid2->selectRow(0);
        prompts->answers = {true};
        w->BitBtn2->click();
        QVERIFY2(prompts->last().contains(says), qPrintable(prompts->last()));
        QCOMPARE(tdb->value("select count(*) from invoice1").toInt(), 1);
    }

    // The shared helper adds the rows; they must supply language, says and byNavigator, which the
    // test fetches.
    void readUnderALock_data() { AddLockedReadRows(); }
    // Another workstation holds the file: the window says why within one busy timeout and keeps the
    // document it showed; once the file is free the other document comes.
    void readUnderALock() {
        QFETCH(QString, language);
        QFETCH(QString, says);
        QFETCH(bool, byNavigator);
        cglobal::Language = languageFromSetting(language);
        document(QStringLiteral("ABCD1000001"));
        // The two documents differ in all that is checked later: the first has the name "first"
        // and no lines, the second the usual name and one line. A window that had changed only
        // partly would show a mixture.
        QVERIFY(tdb->exec("update invoice set cust_name = 'first' where inv_no = 'ABCD1000001'"));
        document(QStringLiteral("ABCD1000002"));
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, pro_qty, unit_price, price) values"
                          " ('ABCD1000002', 'P1', 1, 10, 10)"));
        Tmobile *w = OpenMobileWindow(1);
        QVERIFY(w);
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000002"));
        // The move is made while the file is held, once by the navigator's button and once by
        // ShowDocument(). The result is the time waited; a negative one fails the test just as one
        // that is too long does.
        const qint64 waited = WhileHeldElsewhere(tdb->path(), [&] {
            if (byNavigator)
                w->findChild<QPushButton *>(QStringLiteral("nbPrior"))->click();
            else
                w->ShowDocument(QStringLiteral("ABCD1000001"));
        });
        QVERIFY2(waited >= 0 && waited < 7000, qPrintable(QString::number(waited)));
        QCOMPARE(prompts->log.size(), std::size_t(1));
        QVERIFY2(prompts->last().contains(says), qPrintable(prompts->last()));
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000002"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("ร้านทอง"));
        QCOMPARE(w->Table4->rowCount(), 1);
        // The same move is tried again with the file free. It must work without reopening the
        // window, so the failed read may leave nothing behind that blocks the next one.
        w->ShowDocument(QStringLiteral("ABCD1000001"));
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000001"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("first"));
        QCOMPARE(w->Table4->rowCount(), 0);
    }
};

// Supplies main() with a QApplication and runs the slots. The class is declared in a .cpp file, so
// the moc output has to be included below it for its meta-object to be compiled.
QTEST_MAIN(TstMobileChecks)
#include "tst_mobile_checks.moc"
