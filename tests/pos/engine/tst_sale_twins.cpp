/*
 * Checks that two sale windows served by one engine each get their own answer where their rules
 * part: what happens with the receipt, and which action a key starts. Those tests run off tables
 * whose rows carry one input with the expected result for the quick and for the detailed window.
 * The cash payment test instead writes to the database that init makes anew for each row, holding
 * a single unpaid invoice of 250.5, and reads that invoice back.
 */
#include "core/cglobal.h"
#include "dbsupport.h"
#include "pos/engine/payment.h"
#include "pos/engine/quickkeys.h"

#include <QTest>

// The rules in which the two sale windows differ, as the engine gives them: the receipt after a
// payment, the cash-only payment write and the key maps.
class TestSaleTwins : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDb> db_;
    std::unique_ptr<ScriptedPrompter> prompter_;

private slots:
    void init() {
        cglobal::ResetGlobals();
        db_ = std::make_unique<TestDb>();
        QVERIFY(db_->ok());
        prompter_ = std::make_unique<ScriptedPrompter>();
        QVERIFY(db_->exec(QStringLiteral("insert into invoice (inv_no, sum_total) values ('INVN1000001', 250.5)")));
    }
    void cleanup() {
        prompter_.reset();
        db_.reset();
    }

    // The windows part at 1, where the quick one prints at once and the detailed one still asks,
    // and at an empty value, which means no receipt in the quick window but a question in the
    // detailed one.
    void receiptStep_data() {
        QTest::addColumn<QString>("view1");
        QTest::addColumn<int>("quick");
        QTest::addColumn<int>("detailed");
        QTest::newRow("0") << "0" << int(ReceiptStep::Ask) << int(ReceiptStep::Ask);
        QTest::newRow("1") << "1" << int(ReceiptStep::PrintNow) << int(ReceiptStep::Ask);
        QTest::newRow("2") << "2" << int(ReceiptStep::None) << int(ReceiptStep::None);
        QTest::newRow("empty") << "" << int(ReceiptStep::None) << int(ReceiptStep::Ask);
    }
    void receiptStep() {
        QFETCH(QString, view1);
        QFETCH(int, quick);
        QFETCH(int, detailed);
        QCOMPARE(int(ReceiptStepFor(view1, ReceiptRule::Quick)), quick);
        QCOMPARE(int(ReceiptStepFor(view1, ReceiptRule::Detailed)), detailed);
    }

    void cashPayment_data() {
        QTest::addColumn<QString>("before"); // columns set on the header before the write
        QTest::addColumn<double>("cash");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QVariant>("cashAfter");
        QTest::newRow("paid") << "" << 300.0 << int(PaymentOutcome::Paid) << QVariant(300.0);
        // Cash equal to the total is enough. The next row is 0.5 short and has to leave cash null.
        QTest::newRow("shown total rounds up") << "" << 250.5 << int(PaymentOutcome::Paid) << QVariant(250.5);
        QTest::newRow("short") << "" << 250.0 << int(PaymentOutcome::ShortCash) << QVariant();
        QTest::newRow("paid before") << "cash = 260" << 300.0 << int(PaymentOutcome::AlreadyPaid) << QVariant(260.0);
        // A currency type alone marks the invoice as paid. Cash is still null here and must stay
        // null after the refusal.
        QTest::newRow("paid in a currency")
            << "mon_type = '1'" << 300.0 << int(PaymentOutcome::AlreadyPaid) << QVariant();
    }
    void cashPayment() {
        QFETCH(QString, before);
        QFETCH(double, cash);
        QFETCH(int, outcome);
        QFETCH(QVariant, cashAfter);
        if (!before.isEmpty())
            QVERIFY(db_->exec(QStringLiteral("update invoice set ") + before));
        QString error;
        QCOMPARE(int(WriteCashPayment(db_->db(), QStringLiteral("INVN1000001"), Money::fromDouble(cash),
                                      Money::fromDouble(250.5), &error)),
                 outcome);
        const QVariant stored = db_->value(QStringLiteral("select cash from invoice"));
        QCOMPARE(stored.isNull(), cashAfter.isNull());
        if (!cashAfter.isNull())
            QCOMPARE(stored.toDouble(), cashAfter.toDouble());
        // The currency columns are never this write's.
        if (before.isEmpty())
            QVERIFY(db_->value(QStringLiteral("select mon_type from invoice")).isNull() &&
                    db_->value(QStringLiteral("select mon_val from invoice")).isNull());
    }

    void keyMaps_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("linesOpen");
        QTest::addColumn<bool>("searchEnabled");
        QTest::addColumn<int>("quick");
        QTest::addColumn<int>("detailed");
        QTest::newRow("F4") << int(Qt::Key_F4) << true << false << int(QuickKeyAction::PercentDiscountAll)
                            << int(QuickKeyAction::PercentDiscountPanel);
        QTest::newRow("F7") << int(Qt::Key_F7) << true << false << int(QuickKeyAction::None)
                            << int(QuickKeyAction::SecondPictureButtons);
        QTest::newRow("F2 in a bill") << int(Qt::Key_F2) << true << false << int(QuickKeyAction::None)
                                      << int(QuickKeyAction::Favourites);
        // F2 opens the favourites in the detailed window while lines are open; in this state it
        // starts nothing in either window.
        QTest::newRow("F2 before a customer")
            << int(Qt::Key_F2) << false << true << int(QuickKeyAction::None) << int(QuickKeyAction::None);
        QTest::newRow("F6") << int(Qt::Key_F6) << true << false << int(QuickKeyAction::PictureButtons)
                            << int(QuickKeyAction::PictureButtons);
        QTest::newRow("F12") << int(Qt::Key_F12) << false << true << int(QuickKeyAction::PostBill)
                             << int(QuickKeyAction::PostBill);
    }
    void keyMaps() {
        QFETCH(int, key);
        QFETCH(bool, linesOpen);
        QFETCH(bool, searchEnabled);
        QFETCH(int, quick);
        QFETCH(int, detailed);
        QuickKeyState state;
        state.linesOpen = linesOpen;
        state.customerSearchEnabled = searchEnabled;
        state.language = ScreenLanguage::Thai;
        // The quick expectation relies on the default of the detailed flag. The same state is then
        // switched over, so nothing but that flag can account for a different action.
        QCOMPARE(int(QuickKeyActionFor(key, false, state)), quick);
        state.detailed = true;
        QCOMPARE(int(QuickKeyActionFor(key, false, state)), detailed);
    }
};

QTEST_MAIN(TestSaleTwins)
#include "tst_sale_twins.moc"
