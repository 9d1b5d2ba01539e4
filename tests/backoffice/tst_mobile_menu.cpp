/*
 * Drives the sales form through its menu actions, buttons and fields, then checks the result both
 * in the widgets and by SQL on the test's own database. The single scenario is cumulative: the
 * edit and the cancelled add both rely on the invoice saved first. Globals are reset and the
 * fixtures rebuilt before each test, so no state carries over.
 */
#include "app/cmain.h"
#include "appfixtures.h"
#include "backoffice/cmobile.h"
#include "core/cglobal.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The sales document as the shop reaches it: from the main menu, through add, save, edit and cancel.
class TstMobileMenu : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RunFolder> db_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<Tmain> main_;

    // Needs main_ to be set; an unknown object name gives null, which callers dereference
    // unchecked.
    QAction *item(const char *name) const { return main_->findChild<QAction *>(QLatin1String(name)); }

private slots:
    void init() {
        cglobal::ResetGlobals();
        db_ = std::make_unique<RunFolder>();
        QVERIFY(db_->ok());
        QVERIFY(db_->exec("insert into customer (cust_no, cust_name, cust_cre) values ('C01', 'ร้านทอง', 'สด')"));
        prompter_ = std::make_unique<ScriptedPrompter>();
    }
    void cleanup() {
        // The window goes first because it was started with a reference to the prompter.
        main_.reset();
        prompter_.reset();
        db_.reset();
    }

    void headerAddedSavedEditedAndCancelledFromTheMenu() {
        main_ = startMain(*prompter_);
        cglobal::AskPartyOnAdd = QStringLiteral("0");
        item("mmsale_tax")->trigger();
        // QPointer turns null when the form is destroyed, which the closing check relies on.
        QPointer<Tmobile> w = forms::mobile;
        QVERIFY(w);
        QVERIFY(cglobal::MobileOpen);
        QCOMPARE(w->mode(), 2);
        item("mmsale_include")->trigger(); // one window at a time
        QCOMPARE(prompter_->texts(), QStringList{QStringLiteral("มีหน้านี้เปิดอยู่ ต้องปิดก่อน....")});
        QCOMPARE(w->mode(), 2);
        prompter_->clear();

        // Queued before the click so the answer is ready; 000001 becomes the tail of INVV2000001.
        prompter_->inputs.push_back(QStringLiteral("000001"));
        w->SpeedButton1->click();
        w->Edit2->setText(QStringLiteral("C01"));
        // setText alone does not emit returnPressed, so the key is sent as well.
        QTest::keyClick(w->Edit2, Qt::Key_Return);
        w->ComboBox3->setEditText(QStringLiteral("ผู้ดูแลระบบ"));
        w->Button88->click();
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("INVV2000001"));
        QCOMPARE(db_->value("select cust_name from invoice where inv_no = 'INVV2000001'").toString(),
                 QStringLiteral("ร้านทอง"));

        w->SpeedButton4->click();
        w->DBEdit3->setText(QStringLiteral("PO-77"));
        w->Button88->click();
        QCOMPARE(db_->value("select ref_order from invoice").toString(), QStringLiteral("PO-77"));

        w->SpeedButton1->click();
        // Cancelling the second add must leave one invoice and the last number in que unchanged.
        w->SpeedButton6->click();
        QCOMPARE(db_->value("select count(*) from invoice").toInt(), 1);
        QCOMPARE(db_->value("select que_inv_v from que").toString(), QStringLiteral("INVV2000001"));

        w->close();
        // Deletion may wait for the event loop, so this polls instead of checking once.
        QTRY_VERIFY(!w);
        QVERIFY(!cglobal::MobileOpen);
        item("mmsale_include")->trigger();
        QVERIFY(forms::mobile);
        QCOMPARE(forms::mobile->mode(), 1);
    }
};

QTEST_MAIN(TstMobileMenu)
#include "tst_mobile_menu.moc"
