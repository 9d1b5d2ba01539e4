/*
 * Checks how a bill gets paid, first by calling the payment engine directly and then by driving
 * the quick sale window with clicks and typed text. The engine tests turn a total into an amount
 * due in the chosen currency, weigh cash against it and write the payment to the invoice row. The
 * window tests follow the same path through the widgets: lines, end of sale, cash page, cash
 * weighed, payment stored, receipt printed. The init and cleanup functions run around every test
 * and data row; they put fresh fakes behind the global drawer and printer hooks and take them away
 * again. Outcomes are read back from the labels, the recorded prompts, the fakes, the invoice
 * table and the PDF receipt.
 */
#include "appfixtures.h"
#include "core/cglobal.h"
#include "platform/fakedrawerport.h"
#include "platform/fakeprintoutput.h"
#include "pos/cpos_quick.h"
#include "pos/engine/cashdrawer.h"
#include "pos/engine/payment.h"
#include "posfixtures.h"
#include "print/cprnDO3.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace {

// Runs a console program and returns its output as text. A failure yields a marker with the
// program's name instead of an empty string, so the message of the check that follows shows what
// went wrong.
QString run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    // Waits up to 20 seconds. A program that is not installed ends here too, because
    // waitForFinished returns false for a process that never started.
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The parse result is dereferenced without a check, so text must be a literal that is a valid
// amount.
Money m(const char *text) {
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace

// The payment of a bill: the amount due in each currency, the change, the payment write and whole
// cash sales through the quick sale window, with a fake drawer port and a fake printer.
class TstPayment : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    // Owns the receipt form. The global forms::fprnDO3 gets just the raw pointer, so this member
    // has to outlive a printing window.
    std::unique_ptr<TfprnDO3> receipt;
    // Handed out by address in init. It records what is sent, and a text in its failure member
    // makes the port report that error.
    FakeDrawerPort drawer;
    FakePrintOutput printer;
    // One directory for the whole run; the tests share one PDF path inside it, which is why init
    // deletes the earlier receipt.
    QTemporaryDir out;

    void addProduct(const QString &code, double price) {
        // The name is built from the code, so A1 becomes "Item A1", the text the receipt check
        // looks for.
        PosWindowFixture::addProduct(code, QStringLiteral("Item ") + code, price);
    }
    // A walk-in bill of mode 1.
    Tpos_quick *openBill() { return PosWindowFixture::openBill(1); }
    // F12 and Yes.
    void endSale() {
        // The answer must be queued before the click, since the question is put and answered while
        // the click is being handled. Clearing first leaves the log with just the prompts of this
        // ending.
        prompts->clear();
        prompts->answers.push_back(true);
        window->Button10->click();
    }
    // A walk-in bill with the lines of codes, ended.
    Tpos_quick *billAtCashPage(const QStringList &codes) {
        // With an empty list of codes the window does not reach the cash page but stays on the
        // main one, as billWithoutLines shows. The returned pointer is valid until cleanup deletes
        // the window.
        openBill();
        for (const QString &code : codes)
            type(window->Edit4, code);
        endSale();
        return window;
    }
    // Gives cash, currency code and amount due in this fixed order, so a test can compare the
    // whole payment with one list, for example 1020, "0" and 150.
    QVariantList payment(const QString &billNo) const {
        const QMap<QString, QVariant> row = firstRowOf(billNo);
        return {row.value("cash"), row.value("mon_type"), row.value("mon_val")};
    }
    // Returns an empty map when the query fails or the bill has no row. A lookup in it gives a
    // null value, the same as for an unpaid bill, so a test that must tell the two apart has to
    // count the rows as well.
    QMap<QString, QVariant> firstRowOf(const QString &billNo) const {
        QSqlQuery q(tdb->db());
        q.prepare(QStringLiteral("select cash, mon_type, mon_val from invoice where inv_no = ?"));
        q.addBindValue(billNo);
        QMap<QString, QVariant> row;
        if (q.exec() && q.next())
            for (const char *c : {"cash", "mon_type", "mon_val"})
                row.insert(c, q.value(c));
        return row;
    }
    QPushButton *picture(const char *name) const { return window->findChild<QPushButton *>(name); }

private slots:
    void init() {
        QVERIFY(startPosFixture());
        ClearPrintSnapshots();
        // These globals outlive a single test, so they are set again here. With English as the
        // bill language the shop counts in baht, which the window tests rely on unless they set
        // another one.
        cglobal::BillLanguage = ScreenLanguage::English;
        cglobal::SalespersonNo = QStringLiteral("001");
        cglobal::SalespersonName = QStringLiteral("admin");
        cglobal::ShopAddressWord = QStringLiteral("Road 12");
        cglobal::ShopTel = QStringLiteral("02-123-4567");
        // Starting point for the receipt tests: view1 '1' prints at once without a question, and
        // both margins are zero. Tests that need something else update the row themselves.
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set pos_pass = '0', type_vat = '0', view1 = '1', "
                                         "of_name = 'Kestrom Mart', prn_top = 0, prn_left = 0")));
        addProduct(QStringLiteral("A1"), 100);
        addProduct(QStringLiteral("B2"), 50);
        // A price with two decimals, so that a quantity and a discount can produce a third one;
        // see shownAmountIsEnough.
        addProduct(QStringLiteral("C3"), 33.33);
        writeFile(QStringLiteral("APP_CASH.txt"), "1");
        // Assigning a new object keeps the member's address but drops the sends and the failure
        // text that an earlier test left behind.
        drawer = FakeDrawerPort();
        setDrawerPort(&drawer);
        printer = FakePrintOutput();
        printer.pdfPath = out.filePath(QStringLiteral("receipt.pdf"));
        // Without this, a test whose receipt was not printed could read the PDF of the test before
        // it.
        QFile::remove(printer.pdfPath);
        setPrintOutput(&printer);
        receipt = std::make_unique<TfprnDO3>();
        forms::fprnDO3 = receipt.get();
    }
    void cleanup() {
        // The window goes first, while the receipt form, the ports and the database it may use
        // still exist. The hooks are then reset to null so that they do not point to the fakes
        // between tests. Deleting a null pointer does nothing, so tests that open no window can
        // pass here too.
        delete window.data();
        receipt.reset();
        setPrintOutput(nullptr);
        setDrawerPort(nullptr);
        stopPosFixture();
    }

    // ---- engine ----

    // The amounts of a bill are in the shop's currency (its bill language: Lao counts in kip, Thai and
    // English in baht), whatever the screen speaks; rates: 35 baht a dollar, 600 kip a baht, 21,000 kip a dollar.
    void changeAndCurrency_data() {
        // The screen's language setting: "0" Thai, "1" English, "2" Lao.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shop"); // the bill language
        // Position in the currency list, whose order depends on the screen language: baht, dollar,
        // kip in Thai; dollar, baht, kip in English; kip, baht, dollar in Lao. The same number
        // therefore means different currencies in different rows.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("rateRow"); // "" keep the default rates, "none" delete the row, else its value
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<bool>("enough");
        QTest::addColumn<QString>("change");
        QTest::newRow("baht exact") << "0"
                                    << "0" << 0 << ""
                                    << "150" << true << "150"
                                    << "150" << true << "0";
        QTest::newRow("baht short") << "0"
                                    << "0" << 0 << ""
                                    << "150" << true << "150"
                                    << "149.99" << false << "-0.01";
        // The due keeps its third decimal, but cash is weighed to the satang: 256.79 - 256.791 =
        // -0.001, which rounds to 0, so the cash is enough.
        QTest::newRow("shown amount of a longer total") << "0"
                                                        << "0" << 0 << ""
                                                        << "256.791" << true << "256.791"
                                                        << "256.79" << true << "0";
        // The other side of that rounding: 10 - 10.005 = -0.005 counts as a full satang, so the
        // change is -0.01 and the cash is short.
        QTest::newRow("half satang shows up") << "0"
                                              << "0" << 0 << ""
                                              << "10.005" << true << "10.005"
                                              << "10" << false << "-0.01";
        // 150 / 35 = 4.285714..., kept to four decimals as 4.2857. The change has two: 5 - 4.2857
        // = 0.7143 becomes 0.71.
        QTest::newRow("baht to dollar divides") << "0"
                                                << "0" << 1 << ""
                                                << "150" << true << "4.2857"
                                                << "5" << true << "0.71";
        // 150 * 600 = 90000, so 100000 kip leave 10000. Between baht and kip the rate is kip for
        // one baht, hence multiply in this direction and divide in the other.
        QTest::newRow("baht to kip multiplies") << "0"
                                                << "0" << 2 << ""
                                                << "150" << true << "90000"
                                                << "100000" << true << "10000";
        QTest::newRow("en baht shop: baht is its own") << "1"
                                                       << "0" << 1 << ""
                                                       << "150" << true << "150"
                                                       << "200" << true << "50";
        // Bill language "1" is a baht shop just like "0"; the two differ in language and not in
        // currency.
        QTest::newRow("en bill, baht shop: baht is its own") << "1"
                                                             << "1" << 1 << ""
                                                             << "150" << true << "150"
                                                             << "150" << true << "0";
        QTest::newRow("en baht shop: baht to dollar divides") << "1"
                                                              << "0" << 0 << ""
                                                              << "350" << true << "10"
                                                              << "10" << true << "0";
        QTest::newRow("en baht shop: baht to kip multiplies") << "1"
                                                              << "1" << 2 << ""
                                                              << "150" << true << "90000"
                                                              << "90000" << true << "0";
        QTest::newRow("en kip shop: kip is its own") << "1"
                                                     << "2" << 2 << ""
                                                     << "1500000" << true << "1500000"
                                                     << "1500000" << true << "0";
        QTest::newRow("en kip shop: kip to baht divides") << "1"
                                                          << "2" << 1 << ""
                                                          << "60000" << true << "100"
                                                          << "100" << true << "0";
        // Kip convert to dollars by their own rate and not by way of baht: 42000 / 21000 = 2, and
        // 5 - 2 leaves 3.
        QTest::newRow("en kip shop: kip to dollar divides") << "1"
                                                            << "2" << 0 << ""
                                                            << "42000" << true << "2"
                                                            << "5" << true << "3";
        QTest::newRow("kip to baht divides") << "2"
                                             << "2" << 1 << ""
                                             << "60000" << true << "100"
                                             << "100" << true << "0";
        QTest::newRow("kip to dollar divides") << "2"
                                               << "2" << 2 << ""
                                               << "42000" << true << "2"
                                               << "5" << true << "3";
        QTest::newRow("lo screen, baht shop: baht is its own") << "2"
                                                               << "0" << 1 << ""
                                                               << "150" << true << "150"
                                                               << "150" << true << "0";
        QTest::newRow("lo screen, baht shop: baht to kip multiplies") << "2"
                                                                      << "0" << 0 << ""
                                                                      << "150" << true << "90000"
                                                                      << "90000" << true << "0";
        QTest::newRow("th screen, kip shop: kip is its own") << "0"
                                                             << "2" << 2 << ""
                                                             << "63000" << true << "63000"
                                                             << "63700" << true << "700";
        QTest::newRow("th screen, kip shop: kip to baht divides") << "0"
                                                                  << "2" << 0 << ""
                                                                  << "63000" << true << "105"
                                                                  << "105" << true << "0";
        // Without a rate the due is 0 and marked as not known. The cash and change columns stay
        // empty because the test returns before it reads them.
        QTest::newRow("no rate row") << "0"
                                     << "0" << 1 << "none"
                                     << "150" << false << "0"
                                     << "" << false << "";
        // A stored rate of zero cannot be divided by, so the due is not known here either. Unlike
        // the row above, the rate itself is found and reported.
        QTest::newRow("rate of zero") << "0"
                                      << "0" << 1 << "0"
                                      << "150" << false << "0"
                                      << "" << false << "";
    }
    // Follows the engine's own order: the home currency from the bill language, the choice from
    // the screen language and the item, then the due from the rate table, and last the change.
    void changeAndCurrency() {
        QFETCH(QString, language);
        QFETCH(QString, shop);
        QFETCH(int, item);
        QFETCH(QString, rateRow);
        QFETCH(QString, total);
        QFETCH(bool, known);
        QFETCH(QString, due);
        QFETCH(QString, cash);
        QFETCH(bool, enough);
        QFETCH(QString, change);
        const Currency home = HomeCurrency(languageFromSetting(shop));
        const std::optional<CurrencyChoice> choice = CurrencyChoiceFor(languageFromSetting(language), home, item);
        QVERIFY(choice);
        // The currency code is the item's position as text, not a fixed number for a currency. It
        // is also what the window stores in mon_type.
        QCOMPARE(choice->receiptCurrency, QString::number(item));
        QCOMPARE(choice->isLocal(), choice->currency == home);
        // The rate row can be changed only now, because the choice tells which mon_type it uses.
        if (rateRow == QLatin1String("none"))
            QVERIFY(tdb->exec(QStringLiteral("delete from money_ext where mon_type = ?"), {choice->rateType}));
        else if (!rateRow.isEmpty())
            QVERIFY(tdb->exec(QStringLiteral("update money_ext set mon_local = ? where mon_type = ?"),
                              {rateRow.toDouble(), choice->rateType}));

        const CurrencyDue d = DueInCurrency(tdb->db(), *choice, *Money::parse(total));
        QCOMPARE(d.known(), known);
        QCOMPARE(d.amount.toString(), due);
        // The home currency needs no rate and reports none. For a foreign one the rate is present
        // whenever its row exists, even when it is zero and the amount stays unknown.
        QCOMPARE(d.rate.has_value(), !choice->isLocal() && rateRow != QLatin1String("none"));
        // An unknown due is 0, and weighing cash against it would make any sum look like enough.
        // Callers have to ask known() before they compute the change.
        if (!known)
            return;
        const ChangeResult r = ComputeChangeFor(*Money::parse(cash), d.amount);
        QCOMPARE(r.enough, enough);
        QCOMPARE(r.change.toString(), change);
    }

    void noChoiceOutsideTheTable() {
        // No choice comes back for an unknown screen language or for an item outside 0 to 2, so
        // the caller has to test the result before using it.
        QVERIFY(!CurrencyChoiceFor(ScreenLanguage::Unknown, Currency::Baht, 0));
        QVERIFY(!CurrencyChoiceFor(ScreenLanguage::Thai, Currency::Baht, -1));
        QVERIFY(!CurrencyChoiceFor(ScreenLanguage::English, Currency::Kip, 3));
    }

    void paymentWrite() {
        const QString bill = QStringLiteral("INVN1000001");
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no, sum_total) values (?, 150)"), {bill}));
        // Arguments are the bill, the cash, the currency code and the amount due. Short cash is
        // turned down before the row is written, so cash stays null and the bill can still be paid
        // below.
        QCOMPARE(WritePayment(tdb->db(), bill, m("149.99"), "0", m("150")), PaymentOutcome::ShortCash);
        QVERIFY(firstRowOf(bill).value("cash").isNull());

        // Cash and due are both in the chosen currency, and the due is stored with its four
        // decimals.
        QCOMPARE(WritePayment(tdb->db(), bill, m("200"), "1", m("4.2857")), PaymentOutcome::Paid);
        QCOMPARE(payment(bill), (QVariantList{200.0, "1", 4.2857}));
        // A second payment of the same bill changes nothing.
        QCOMPARE(WritePayment(tdb->db(), bill, m("500"), "0", m("150")), PaymentOutcome::AlreadyPaid);
        QCOMPARE(payment(bill), (QVariantList{200.0, "1", 4.2857}));
        // A number with a quote is only a number that no bill has.
        QCOMPARE(WritePayment(tdb->db(), "x' or '1'='1", m("500"), "0", m("150")), PaymentOutcome::AlreadyPaid);
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice where cash is not null")).toInt(), 1);
    }

    // ---- through the window ----

    void cashSaleByBanknotes() {
        // Set before the window opens; the value has to arrive in cglobal::PrintTop by the time
        // the receipt is printed.
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set prn_top = 4")));
        Tpos_quick *w = billAtCashPage({"A1", "B2"});
        const QString bill = w->currentBillNo();
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("ต้องการจบรายการขายนี้...")});
        QCOMPARE(w->PageControl1->currentWidget(), w->cash);
        // Neither the pay button nor the pages of PageControl2 can be used until there is cash in
        // the box.
        QVERIFY(!w->Button12->isEnabled());
        QVERIFY(!w->PageControl2->isEnabled());
        QCOMPARE(w->Label26->text(), QStringLiteral("รับเงิน - ทอนเงิน(บาท)"));
        QCOMPARE(w->RadioGroup3->itemIndex(), 0);
        // The amount due stands beside its caption on the cash page.
        QCOMPARE(w->Label30->parentWidget(), w->cash);
        QVERIFY(w->Label30->isVisibleTo(w->cash));
        QCOMPARE(w->Label30->text(), QStringLiteral("150.00"));

        // The second click adds its value to the first instead of appending digits or replacing
        // it, which gives 1020 in the box.
        picture("Image25")->click();
        picture("Image29")->click();
        QCOMPARE(w->Edit6->text(), QStringLiteral("1020"));
        QVERIFY(w->Button12->isEnabled());
        // Clicked cash is not weighed yet: the bill cannot be paid before OK.
        prompts->clear();
        w->Button12->click();
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("Cash Error...")});
        QVERIFY(firstRowOf(bill).value("cash").isNull());

        // OK weighs the cash: it pulses the drawer once, shows 1020 - 150 = 870 and makes
        // cashEnough true, which the pay button requires.
        w->Button20->click();
        QCOMPARE(drawer.sends.size(), 1);
        QCOMPARE(drawer.sends.at(0).first, SerialDeviceName(QStringLiteral("com1")));
        QCOMPARE(drawer.sends.at(0).second, QByteArray("0"));
        QCOMPARE(w->Label33->text(), QStringLiteral("870.00"));
        QVERIFY(w->cashEnough());

        prompts->clear();
        w->Button12->click();
        // With view1 '1' a good payment raises neither an error nor a question, so the log has to
        // stay empty.
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(payment(bill), (QVariantList{1020.0, "0", 150.0}));
        QCOMPARE(printer.calls, QStringList{"default"});
        QCOMPARE(cglobal::PrintTop, 4.0);
        QCOMPARE(cglobal::ShowCashLines, 1);
        // The cash figure is back at zero once the sale is over, so it cannot carry over into the
        // next bill, while the PDF checked below still shows 1,020.00.
        QCOMPARE(cglobal::CashReceived, Money());

        // Ready for the next bill.
        QCOMPARE(w->PageControl1->currentWidget(), w->main);
        QCOMPARE(w->Label23->text(), QString());
        QCOMPARE(w->Label1->text(), QStringLiteral("0.00"));
        QCOMPARE(w->TB_detail->rowCount(), 0);
        QVERIFY(!w->Label17->isVisibleTo(w));
        QVERIFY(w->Button22->isEnabled() && w->Button4->isEnabled() && !w->Edit1->isReadOnly());
        // Opens the next bill by calling the handler directly; it must get a number of its own.
        w->Button22Click();
        QVERIFY(w->currentBillNo() != bill);

        // The receipt of that sale.
        const QString info = run("pdfinfo", {printer.pdfPath});
        const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY(qAbs(size.captured(1).toDouble() - 75 * 72 / 25.4) < 0.5);
        QVERIFY(qAbs(size.captured(2).toDouble() - 150 * 72 / 25.4) < 0.5);
        // The final "-" sends the text to standard output, where run picks it up.
        const QString body = run("pdftotext", {"-layout", printer.pdfPath, "-"});
        for (const QString &expected : {bill, QStringLiteral("Kestrom Mart Road 12"), QStringLiteral("Item A1"),
                                        QStringLiteral("Item B2"), QStringLiteral("150.00"), QStringLiteral("Cash"),
                                        QStringLiteral("1,020.00"), QStringLiteral("Change"), QStringLiteral("870.00")})
            QVERIFY2(body.contains(expected), qPrintable(expected + QStringLiteral(" missing in\n") + body));
        // The "=" line belongs to a payment in a foreign currency. A baht bill paid in baht must
        // not have one; foreignCurrency checks that it appears.
        QVERIFY(!body.contains(QLatin1String("= THB")));
    }

    void shortCashIsRefused() {
        Tpos_quick *w = billAtCashPage({"A1", "B2"});
        const QString bill = w->currentBillNo();
        // The port now reports an error. That must not stop the sale: the drawer message comes
        // first in the log, and the cash is weighed all the same.
        drawer.failure = QStringLiteral("Could not open device /dev/ttyS0");
        prompts->clear();
        type(w->Edit6, QStringLiteral("100"));
        // The drawer is reported and still pulsed before the change, short cash included.
        QCOMPARE(drawer.sends.size(), 1);
        QCOMPARE(prompts->log.size(), std::size_t(2));
        QVERIFY(prompts->log.at(0).text.contains(drawer.failure));
        QCOMPARE(prompts->log.at(1).text, QStringLiteral(" จำนวนเงินไม่พอชำระค่าสินค้า.. "));
        // Refused cash is taken out of the box, so the cashier starts from an empty one.
        QCOMPARE(w->Edit6->text(), QString());
        QVERIFY(!w->cashEnough());
        // The button is enabled by hand to show that its handler checks the cash itself and does
        // not depend on the button being disabled.
        w->Button12->setEnabled(true);
        prompts->clear();
        w->Button12->click();
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("Cash Error...")});
        QVERIFY(firstRowOf(bill).value("cash").isNull());

        // Enough, then the box is changed: the bill is not paid on the old computation.
        prompts->clear();
        type(w->Edit6, QStringLiteral("200"));
        QCOMPARE(w->Label33->text(), QStringLiteral("50.00"));
        QVERIFY(w->cashEnough());
        w->Edit6->setFocus();
        // One key in the box drops the weighed result, although the 50.00 change was computed just
        // before. The cash has to be entered again before payment.
        QTest::keyClick(w->Edit6, Qt::Key_Backspace);
        QVERIFY(!w->cashEnough());
        w->Button12->click();
        QCOMPARE(prompts->last(), QStringLiteral("Cash Error..."));
        QVERIFY(firstRowOf(bill).value("cash").isNull());

        // A change of currency clears it as well.
        type(w->Edit6, QStringLiteral("200"));
        QVERIFY(w->cashEnough());
        // Item 0 is the baht that is already ticked on this screen; picking it again clears the
        // result as well.
        w->findChild<QRadioButton *>(QStringLiteral("RadioGroup3_0"))->click();
        QVERIFY(!w->cashEnough());
        w->Button12->click();
        QCOMPARE(prompts->last(), QStringLiteral("Cash Error..."));
        QVERIFY(firstRowOf(bill).value("cash").isNull());
    }

    void shownAmountIsEnough() {
        Tpos_quick *w = openBill();
        // Quantity and discount have to be in their boxes before the code is typed, because
        // entering the code adds the line. 3 * 33.33 = 99.99, less 10 percent = 89.991.
        w->Edit5->setText(QStringLiteral("3"));
        w->Edit7->setText(QStringLiteral("10"));
        type(w->Edit4, QStringLiteral("C3"));
        QCOMPARE(w->amountDueText(), QStringLiteral("89.99")); // the line's net 89.991 counts to satang
        endSale();
        type(w->Edit6, QStringLiteral("89.99"));
        QCOMPARE(w->Label33->text(), QStringLiteral("0.00"));
        w->Button12->click();
        // Paying ends the bill, yet currentBillNo still names it until the next one is opened. The
        // due is stored as the shown 89.99, not as 89.991.
        QCOMPARE(payment(w->currentBillNo()), (QVariantList{89.99, "0", 89.99}));
    }

    // An English screen in a baht shop: the bill is in baht, and the dollar converts it by the baht rate.
    void foreignCurrency() {
        // Has to be set before the window opens, as the currency list and its order follow the
        // screen language.
        cglobal::Language = ScreenLanguage::English;
        Tpos_quick *w = billAtCashPage({"A1"}); // 100 baht
        const QString bill = w->currentBillNo();
        QCOMPARE(w->RadioGroup3->items().at(0), QStringLiteral("US Dollar"));
        // Baht is the second item on an English screen, and the shop's own currency is ticked at
        // the start.
        QCOMPARE(w->RadioGroup3->itemIndex(), 1);
        prompts->clear();
        w->findChild<QRadioButton *>(QStringLiteral("RadioGroup3_0"))->click();
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("Exc THB*exc = 35")});
        // 100 / 35 = 2.857142..., held as 2.8571 and shown with two decimals as 2.86.
        QCOMPARE(w->Label30->text(), QStringLiteral("2.86"));
        QCOMPARE(w->Label26->text(), QStringLiteral("Cash - Change (USD) "));
        QCOMPARE(cglobal::ReceiptCurrency, QStringLiteral("0"));
        // An activation rebuilds the items; the currency chosen stays the one ticked and paid in.
        w->FormActivate();
        QCOMPARE(w->RadioGroup3->itemIndex(), 0);
        QCOMPARE(w->Label26->text(), QStringLiteral("Cash - Change (USD) "));
        type(w->Edit6, QStringLiteral("10"));
        // The change comes from the four-decimal due: 10 - 2.8571 = 7.1429, shown as 7.14.
        QCOMPARE(w->Label33->text(), QStringLiteral("7.14"));
        w->Button12->click();
        // Code "0" is the dollar here because it is the first item on an English screen; on a Thai
        // screen the same code is the baht.
        QCOMPARE(payment(bill), (QVariantList{10.0, "0", 2.8571}));
        const QString body = run("pdftotext", {"-layout", printer.pdfPath, "-"});
        QVERIFY2(body.contains(QLatin1String("= USD")) && body.contains(QLatin1String("2.86")), qPrintable(body));
    }

    // The cash page names the currency it counts, in the screen language, and the amount due is in it, in
    // every language and for every currency of a baht shop and a kip shop: when the page opens, after a pick,
    // after the activation a message box closing brings (the rate's message on a real screen) and after
    // Enter on the empty cash box. The shop's currency is its own whatever the screen speaks.
    void cashPageNamesItsCurrency_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shop"); // the bill language: Lao for a kip shop
        QTest::addColumn<int>("home");     // the item of the shop's currency
        QTest::addColumn<int>("item");
        // Kept apart from the title after a pick because the two can differ for the same currency,
        // if only by a space. The comparison is exact, trailing blanks included.
        QTest::addColumn<QString>("opening"); // the title before any pick
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("paid"); // typed cash, exactly the amount due
        const QString thBaht = QStringLiteral("รับเงิน - ทอนเงิน(บาท)");
        const QString thKip = QStringLiteral("รับเงิน - ทอนเงิน(กีบ)");
        const QString enBaht = QStringLiteral("Cash - Change (THB)");
        const QString enKip = QStringLiteral("Cash - Change (LAK)");
        const QString enDollar = QStringLiteral("Cash - Change (USD) ");
        const QString loKip = QStringLiteral("ຮັບເງຶນ - ທອນເງຶນ (ກີບ)");
        const QString loBaht = QStringLiteral("ຮັບເງຶນ - ທອນເງຶນ (ບາດ)");
        // 420,000 in the shop's currency; 35 baht a dollar, 600 kip a baht, 21,000 kip a dollar.
        struct Row {
            const char *name, *language, *shop;
            int home, item;
            QString opening, title;
            // The due is the label's text and paid is the same amount as it would be typed,
            // without separators. After a pick the label groups thousands for a converted amount
            // but not for the shop's own currency: "12,000.00" against "420000.00".
            const char *due, *paid;
        };
        // The dues follow from 420,000: in a baht shop / 35 = 12,000 dollars or * 600 =
        // 252,000,000 kip; in a kip shop / 600 = 700 baht or / 21,000 = 20 dollars. Shop "0" and
        // shop "1" both count in baht.
        const Row rows[] = {
            {"th, baht shop, baht", "0", "0", 0, 0, thBaht, QStringLiteral("รับเงิน - ทอนเงิน (บาท) "), "420000.00",
             "420000"},
            {"th, baht shop, dollar", "0", "0", 0, 1, thBaht, QStringLiteral("Cash - Change (US Dollar) "), "12,000.00",
             "12000"},
            {"th, baht shop, kip", "0", "0", 0, 2, thBaht, loKip, "252,000,000.00", "252000000"},
            {"th, kip shop, baht", "0", "2", 2, 0, thKip, QStringLiteral("รับเงิน - ทอนเงิน (บาท) "), "700.00", "700"},
            {"th, kip shop, kip", "0", "2", 2, 2, thKip, loKip, "420000.00", "420000"},
            {"en, baht shop, dollar", "1", "1", 1, 0, enBaht, enDollar, "12,000.00", "12000"},
            {"en, baht shop, baht", "1", "0", 1, 1, enBaht, enBaht, "420000.00", "420000"},
            {"en, baht shop, kip", "1", "1", 1, 2, enBaht, enKip, "252,000,000.00", "252000000"},
            {"en, kip shop, dollar", "1", "2", 2, 0, enKip, enDollar, "20.00", "20"},
            {"en, kip shop, baht", "1", "2", 2, 1, enKip, enBaht, "700.00", "700"},
            {"en, kip shop, kip", "1", "2", 2, 2, enKip, enKip, "420000.00", "420000"},
            {"lo, kip shop, kip", "2", "2", 0, 0, loKip, loKip, "420000.00", "420000"},
            {"lo, kip shop, baht", "2", "2", 0, 1, loKip, loBaht, "700.00", "700"},
            {"lo, kip shop, dollar", "2", "2", 0, 2, loKip, QStringLiteral("Cash - Change (Dollar)"), "20.00", "20"},
            {"lo, baht shop, kip", "2", "0", 1, 0, loBaht, loKip, "252,000,000.00", "252000000"},
            {"lo, baht shop, baht", "2", "0", 1, 1, loBaht, loBaht, "420000.00", "420000"},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.language << r.shop << r.home << r.item << r.opening << r.title << r.due
                                  << r.paid;
    }
    void cashPageNamesItsCurrency() {
        QFETCH(QString, language);
        QFETCH(QString, shop);
        QFETCH(int, home);
        QFETCH(int, item);
        QFETCH(QString, opening);
        QFETCH(QString, title);
        QFETCH(QString, due);
        QFETCH(QString, paid);
        // Both languages are set before the window opens: the screen decides captions and list
        // order, the bill language decides the home currency.
        cglobal::Language = languageFromSetting(language);
        cglobal::BillLanguage = languageFromSetting(shop);
        addProduct(QStringLiteral("K1"), 420000);
        Tpos_quick *w = billAtCashPage({"K1"});
        const QString bill = w->currentBillNo();
        // Delivers the activation straight to the window. sendEvent returns after the event has
        // been handled, so the labels can be checked at once and no window manager has to take
        // part.
        auto activate = [w] {
            QEvent activation(QEvent::WindowActivate);
            QApplication::sendEvent(w, &activation);
        };
        // The question box closing activates the window: the shop's own currency stays ticked.
        activate();
        QCOMPARE(w->RadioGroup3->itemIndex(), home);
        QCOMPARE(w->Label26->text(), opening);
        QCOMPARE(w->Label30->text(), QStringLiteral("420,000.00"));

        prompts->clear();
        QRadioButton *choice = w->findChild<QRadioButton *>(QStringLiteral("RadioGroup3_%1").arg(item));
        QVERIFY(choice);
        // A real mouse click near the left edge, on the round mark. The default point is the
        // centre of the widget, which can lie beyond a short caption and miss the button.
        QTest::mouseClick(choice, Qt::LeftButton, Qt::NoModifier, QPoint(6, choice->height() / 2));
        QCOMPARE(w->RadioGroup3->itemIndex(), item);
        // The shop's own currency needs no rate, so picking it brings no message; another currency
        // brings exactly one.
        QCOMPARE(prompts->log.size(), std::size_t(item == home ? 0 : 1)); // the rate's message
        // No Thai caption on an English or a Lao screen.
        static const QRegularExpression thai(QStringLiteral("[\\x{0E00}-\\x{0E7F}]"));
        // The range ends just before the Lao block, so Lao captions pass while a single Thai
        // letter does not.
        if (language != QLatin1String("0"))
            QVERIFY2(!title.contains(thai) && !opening.contains(thai), qPrintable(title + u'|' + opening));
        // The first round checks the page after the pick and after an activation, then presses
        // Enter on the empty box. The second round checks that this Enter left title, currency and
        // amount as they were.
        for (int step = 0; step < 2; ++step) {
            QCOMPARE(w->Label26->text(), title);
            QCOMPARE(w->Label30->text(), due);
            QCOMPARE(w->RadioGroup3->itemIndex(), item);
            activate();
            QCOMPARE(w->Label26->text(), title);
            QCOMPARE(w->RadioGroup3->itemIndex(), item);
            QCOMPARE(w->Label30->text(), due);
            QTest::keyClick(w->Edit6, Qt::Key_Return); // on the empty cash box
        }
        // Drops whatever the earlier steps reported, so that the empty log after payment speaks
        // for the payment alone.
        prompts->clear();
        type(w->Edit6, paid);
        QCOMPARE(w->Label33->text(), QStringLiteral("0.00"));
        w->Button12->click();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        const QVariantList row = payment(bill);
        QCOMPARE(row.value(1).toString(), QString::number(item));
        // Compared as Money, so a number read from the database and typed text are equal when
        // their amounts are.
        QCOMPARE(Money::fromVariant(row.value(2)), *Money::parse(paid));
        // The next bill's cash page starts again from the shop's currency, named as such.
        w->Button22->click();
        type(w->Edit4, QStringLiteral("K1"));
        endSale();
        activate();
        QCOMPARE(w->RadioGroup3->itemIndex(), home);
        QCOMPARE(w->Label26->text(), opening);
        QCOMPARE(w->Label30->text(), QStringLiteral("420,000.00"));
    }

    // The cash button during an open bill (F12 answered No opens it) changes neither the bill nor its
    // customer: code and name stay the bill's customer's.
    void cashButtonDuringABillKeepsItsCustomer() {
        QVERIFY(tdb->exec(QStringLiteral("insert into customer (cust_no, cust_name, cust_tel, cust_cre, cust_disc, "
                                         "cust_group) values ('C001', 'Somchai Jaidee', '', '', 0, 'A')")));
        // Opened without a bill, because here the customer's code typed into Edit1 is what opens
        // it.
        Tpos_quick *w = openWindow(1);
        type(w->Edit1, QStringLiteral("C001"));
        const QString bill = w->currentBillNo();
        QVERIFY(!bill.isEmpty());
        type(w->Edit4, QStringLiteral("A1"));
        // False stands for No: the sale is not ended, but Button22 becomes usable while the bill
        // is still open.
        prompts->answers.push_back(false);
        w->Button10->click();
        QVERIFY(w->Button22->isEnabled());
        w->Button22->click();
        QCOMPARE(w->Edit1->text(), QStringLiteral("C001"));
        QCOMPARE(w->Edit2->text(), QStringLiteral("Somchai Jaidee"));
        QCOMPARE(w->currentBillNo(), bill);
        QCOMPARE(tdb->value(QStringLiteral("select cust_no from invoice where inv_no = ?"), {bill}).toString(),
                 QStringLiteral("C001"));
        // A count of one shows that the cash button did not start a second invoice beside the
        // customer's.
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice")).toInt(), 1);
        // The bill goes on and is paid as the customer's.
        type(w->Edit4, QStringLiteral("B2"));
        endSale();
        type(w->Edit6, QStringLiteral("150"));
        w->Button12->click();
        QCOMPARE(payment(bill), (QVariantList{150.0, "0", 150.0}));
    }

    void currencyWithoutRate() {
        // This is the rate behind item 1, the dollar on this Thai screen. It is removed before the
        // window opens.
        QVERIFY(tdb->exec(QStringLiteral("delete from money_ext where mon_type = '3'")));
        Tpos_quick *w = billAtCashPage({"A1"});
        const QString bill = w->currentBillNo();
        prompts->clear();
        w->findChild<QRadioButton *>(QStringLiteral("RadioGroup3_1"))->click();
        QCOMPARE(prompts->log.size(), std::size_t(1));
        QCOMPARE(w->Label30->text(), QStringLiteral("0.00"));
        // The page shows 0.00 as due, but that stands for an unknown amount. Even 1000 must not
        // count as enough, and the enabled button must not write a payment.
        type(w->Edit6, QStringLiteral("1000"));
        QVERIFY(!w->cashEnough());
        w->Button12->setEnabled(true);
        w->Button12->click();
        QVERIFY(firstRowOf(bill).value("cash").isNull());
        // Back in baht the bill is paid as usual.
        w->findChild<QRadioButton *>(QStringLiteral("RadioGroup3_0"))->click();
        // The home currency needs no rate row, so the missing one does not block this bill.
        type(w->Edit6, QStringLiteral("100"));
        w->Button12->click();
        QCOMPARE(payment(bill), (QVariantList{100.0, "0", 100.0}));
    }

    void receiptByView_data() {
        QTest::addColumn<QString>("view1");
        // Replies for the receipt question, queued just before payment; empty where no question is
        // expected.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("calls");
        // With view1 "0" the window asks first, and Yes opens the preview. "1" prints at once to
        // the default printer, and "2" prints nothing.
        QTest::newRow("asked, yes") << "0" << QList<bool>{true} << QStringList{"preview"};
        QTest::newRow("asked, no") << "0" << QList<bool>{false} << QStringList{};
        QTest::newRow("at once") << "1" << QList<bool>{} << QStringList{"default"};
        QTest::newRow("never") << "2" << QList<bool>{} << QStringList{};
    }
    void receiptByView() {
        QFETCH(QString, view1);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, calls);
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set view1 = ?"), {view1}));
        Tpos_quick *w = billAtCashPage({"B2"});
        const QString bill = w->currentBillNo();
        type(w->Edit6, QStringLiteral("50"));
        // Queued after the sale has been ended, because an answer queued earlier could be used up
        // by the end-of-sale question.
        for (bool a : answers)
            prompts->answers.push_back(a);
        w->Button12->click();
        // The bill is paid in all four rows; the setting and the answer decide about the receipt
        // and not about the payment.
        QCOMPARE(payment(bill), (QVariantList{50.0, "0", 50.0}));
        QCOMPARE(printer.calls, calls);
        QCOMPARE(w->PageControl1->currentWidget(), w->main);
    }

    // The print path reads the settings row anew: a preview chosen after the window opened is honoured.
    void printSettingsReloaded() {
        Tpos_quick *w = billAtCashPage({"B2"});
        // Changed while the window is already open, so values read at its start would still say
        // view1 '1' and a zero margin.
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set view1 = '0', prn_left = 2.5")));
        type(w->Edit6, QStringLiteral("50"));
        // No answer is queued for the receipt question, so the expected preview also depends on
        // what the prompts reply when their queue is empty.
        w->Button12->click();
        QCOMPARE(printer.calls, QStringList{"preview"});
        QCOMPARE(cglobal::PrintLeft, 2.5);
        QCOMPARE(w->posSettings().view1, QStringLiteral("0"));
    }

    void billWithoutLines() {
        // Ending a bill that has no lines skips the cash page and prints nothing.
        Tpos_quick *w = billAtCashPage({});
        const QString bill = w->currentBillNo();
        QCOMPARE(w->PageControl1->currentWidget(), w->main);
        QCOMPARE(w->Label23->text(), QString());
        QVERIFY(printer.calls.isEmpty());
        // The invoice row stays and is unpaid. Counting it first matters, because the null check
        // below would also pass if the row were gone.
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice where inv_no = ?"), {bill}).toInt(), 1);
        QVERIFY(firstRowOf(bill).value("cash").isNull());
    }

    void answeringNoKeepsTheBill() {
        openBill();
        type(window->Edit4, QStringLiteral("A1"));
        prompts->answers.push_back(false);
        window->Button10->click();
        QCOMPARE(window->PageControl1->currentWidget(), window->main);
        QVERIFY(!window->Label23->text().isEmpty());
        // F12 opens the cash customer and the customer search whatever the answer; the open bill stays.
        QVERIFY(window->Button22->isEnabled() && window->Button4->isEnabled());
        const QString bill = window->Label23->text();
        // While a bill is open this button starts no new one: the number on the label and the
        // single invoice row stay as they are.
        window->Button22->click();
        QCOMPARE(window->Label23->text(), bill);
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice")).toInt(), 1);
        // Back from the cash page the sale goes on.
        endSale();
        // Leaves the cash page without paying. The bill stays open, so B2 is added to A1 and the
        // due becomes 150.
        window->Button11->click();
        QCOMPARE(window->PageControl1->currentWidget(), window->main);
        type(window->Edit4, QStringLiteral("B2"));
        QCOMPARE(window->amountDueText(), QStringLiteral("150"));
    }

    void missingPicturesShowTheValue() {
        Tpos_quick *w = billAtCashPage({"A1"});
        // With no picture to show, the button carries its value as text, so the cashier can still
        // tell which amount it adds.
        QCOMPARE(picture("Image34")->text(), QStringLiteral("0.5"));
        QCOMPARE(picture("Image36")->text(), QStringLiteral("0.25"));
        picture("Image34")->click();
        picture("Image36")->click();
        // The clicks add up with decimals too: 0.5 + 0.25 = 0.75.
        QCOMPARE(w->Edit6->text(), QStringLiteral("0.75"));
    }
};

// Supplies a main function with a QApplication, which the widgets need. The moc output is included
// below because the Q_OBJECT class is declared in a source file rather than in a header.
QTEST_MAIN(TstPayment)
#include "tst_payment.moc"
