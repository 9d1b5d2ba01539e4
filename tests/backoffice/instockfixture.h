/*
 * Builds a small shop in a fresh database and drives the goods-receipt window through its own
 * widgets. A test needs setUp to return true before it calls open, then addReceipt and addLine on
 * the window returned, with tearDown last. The window's mode and language travel in the cglobal
 * globals, and answers to its questions wait in the scripted prompter.
 */
#pragma once

#include "backoffice/cinstock.h"
#include "backoffice/productlistpanel.h"
#include "core/cglobal.h"
#include "documentwindows.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// A shop file with two suppliers, a salesperson, two products and a supervisor, and the goods-receipt
// window driven as a clerk drives it.
struct InstockFixture {
    std::unique_ptr<TestDb> tdb;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<ScriptedPrompter> prompts;

    bool setUp() {
        cglobal::ResetGlobals();
        tdb = std::make_unique<TestDb>();
        // A false return here leaves cwd and prompts null; tearDown still works, since resetting
        // an empty pointer does nothing, but addLine with a lot would dereference null.
        if (!tdb->ok())
            return false;
        cglobal::Language = ScreenLanguage::Thai;
        cglobal::OfficeNo = QStringLiteral("000");
        cglobal::AskPartyOnAdd = QStringLiteral("0");
        cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
        prompts = std::make_unique<ScriptedPrompter>();
        return tdb->exec("update prismsys set prefix3 = 'RCPT', prefix4 = 'RCPT', have_vat = '0', type_vat = '0', "
                         "skin_rent = '0'") &&
               tdb->exec("update que set que_ord_n = 'RCPT3000000', que_ord_v = 'RCPT4000000'") &&
               tdb->exec("insert into sale (sale_no, sale_name) values ('S07', 'สมชาย')") &&
               tdb->exec("insert into supply (cust_no, cust_name, cust_add1, cust_disc, cust_cre) values "
                         "('S01', 'O''Brien Supply', 'Road', 2.5, '30 ว.'), ('S02', 'Mill', 'Lane', 0, 'สด')") &&
               tdb->exec("insert into product (pro_no, pro_name, pro_unit, pro_total, pro_bprice, pro_sprice, "
                         "lot_default, cut_stock, tax_rate, type_price) values "
                         "('P1', 'Rice', 'bag', 0, 9, 12, '', '1', 7, '0'), "
                         "('P2', 'Salt', 'box', 0, 3, 5, '', '1', 0, '0')");
    }
    void tearDown() {
        // Windows go first, while the prompter, folder and database they may use still exist.
        DeleteTopLevelWindows();
        prompts.reset();
        cwd.reset();
        tdb.reset();
    }

    static Tinstock *open(int mode) {
        // Open has no mode parameter, so the global must be set before the call.
        cglobal::DocMode = mode;
        Tinstock *w = Tinstock::Open(nullptr);
        if (!w || !QTest::qWaitForWindowExposed(w))
            return nullptr;
        QApplication::processEvents();
        return w;
    }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    // A new receipt from the supplier, saved.
    static void addReceipt(Tinstock *w, const QString &code = QStringLiteral("S01"),
                           const QString &name = QStringLiteral("O'Brien Supply")) {
        w->SpeedButton1->click();
        PickedParty s;
        s.code = code;
        s.name = name;
        w->FillPartyHeader(s);
        w->ComboBox1->setCurrentIndex(5);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
        // emitted by hand.
        emit w->ComboBox1->activated(5);
        w->ComboBox3->setEditText(QStringLiteral("สมชาย"));
        w->Button88->click();
    }
    // One line typed the way a user enters it; lotDefault answers the default-lot question, which a
    // line with a lot asks.
    void addLine(Tinstock *w, const QString &code, const QString &lot, const QString &qty, const QString &price,
                 bool lotDefault = true) {
        // The entry panel stays open after a receipt line, so a second call goes on in it.
        if (!w->Panel8->isVisible())
            w->BitBtn1->click();
        w->products->MaskEdit1->setText(code);
        // Enter takes the product and fills the boxes, 9 as P1's price for one, so the caller's
        // values must be set afterwards.
        enter(w->products->MaskEdit1);
        w->DBEdit17->setText(lot);
        w->Edit5->setText(qty);
        w->Edit10->setText(price);
        w->Edit16->setText(QStringLiteral("12"));
        enter(w->Edit16);
        if (!lot.isEmpty())
            prompts->answers.push_back(lotDefault);
        // click() runs its handlers before returning, so the answer has to be queued already.
        w->Button2->click();
    }
};
