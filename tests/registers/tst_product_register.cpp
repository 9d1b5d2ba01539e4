#include "core/cglobal.h"
#include "registers/cRef_Part_Sql.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// A product row with the five prices, as the register and the goods receipts leave it.
void addProduct(TestDb &t, const QString &code, const QString &name, double p1, const QString &lot = QString(),
                const QString &cutStock = "0", double proTotal = 0) {
    t.exec("insert into product (pro_no, pro_name, pro_unit, pro_group, tax_rate, cut_stock, type_price, pro_bprice,"
           " pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_total, pro_rorder, lot_default, pro_function, how_no)"
           " values (?, ?, 'ea', 'G1', 7, ?, '0', 4, ?, ?, ?, ?, ?, ?, 1, ?, 'old', '')",
           {code, name, cutStock, p1, p1 - 1, p1 - 2, p1 - 3, p1 - 4, proTotal, lot.isNull() ? QString("") : lot});
}

void receipt(TestDb &t, const QString &code, const QString &lot, double qty, double unitPrice, double p1 = 0) {
    t.exec("insert into order1 (inv_no, pro_no, attrib, pro_qty, unit_price, stk_post, pro_sprice, pro_sp2, pro_sp3,"
           " pro_sp4, pro_sp5) values ('R1', ?, ?, ?, ?, 2, ?, ?, ?, ?, ?)",
           {code, lot, qty, unitPrice, p1, p1 - 1, p1 - 2, p1 - 3, p1 - 4});
}

void sale(TestDb &t, const QString &code, const QString &lot, double qty) {
    t.exec("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('S1', ?, ?, ?, 1)",
           {code, lot, qty});
}

QLineEdit *edit(QWidget *w, const char *name) {
    return w->findChild<QLineEdit *>(name);
}

QStringList prices(TRef_Part_Sql *w) {
    return {w->DBEdit4->text(), w->DBEdit9->text(), w->DBEdit10->text(), w->DBEdit12->text(), w->DBEdit13->text()};
}

} // namespace

class TestProductRegister : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> t;
    std::unique_ptr<ScriptedPrompter> p;
    QPointer<TRef_Part_Sql> w;

    void open() {
        w = new TRef_Part_Sql;
        w->show();
    }

private slots:
    void init() {
        cglobal::Language = ScreenLanguage::Thai;
        t = std::make_unique<TestDb>();
        QVERIFY(t->ok());
        p = std::make_unique<ScriptedPrompter>();
    }
    void cleanup() {
        if (w)
            w->close();
        p.reset();
        t.reset();
    }

    // The barcode sheet opens at its start, however far the record page was scrolled to reach its button.
    void barcodePageOpensAtItsStart() {
        addProduct(*t, "A001", "Soap", 20);
        open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *scroll = w->findChild<QScrollArea *>("ScrollBox1");
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(w->Button1);
        QVERIFY2(scroll->verticalScrollBar()->value() > 0, "the record page was not scrolled to its button");
        w->Button1->setFocus();
        QTest::keyClick(w->Button1, Qt::Key_Space);
        QCOMPARE(w->tabsheet1->currentWidget(), w->barcode);
        QCOMPARE(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->minimum());
        QCOMPARE(scroll->horizontalScrollBar()->value(), scroll->horizontalScrollBar()->minimum());
        // The sheet's first row and its buttons are in the part on show.
        const QRect seen = scroll->viewport()->rect();
        for (QWidget *part : std::initializer_list<QWidget *>{w->ChkAllRow[0], w->Button15, w->Button14}) {
            const QRect at(part->mapTo(scroll->viewport(), QPoint(0, 0)), part->size());
            QVERIFY2(seen.contains(at), qPrintable(part->objectName()));
        }
    }

    // The record counter and the code's length hint are both readable.
    void counterBesideNoOtherCaption() {
        addProduct(*t, "A001", "Soap", 20);
        open();
        auto *hint = w->findChild<QLabel *>("Label2");
        QVERIFY(hint);
        QVERIFY(w->Label62->text().contains("1/1"));
        QVERIFY(!w->Label62->geometry().intersects(hint->geometry()));
    }

    // A product is added with five prices (its code holding a quote) and found again by the search.
    void addAndFindAgain() {
        addProduct(*t, "A001", "Soap", 20);
        t->exec("update scale set scale1 = 1, scale2 = 6, scale3 = 12, scale4 = 24, scale5 = 48");
        open();
        w->SpeedButton1->click();
        QCOMPARE(w->RegisterEditMode(), QString("add"));
        QCOMPARE(w->DBEdit1->text(), QString("7"));
        QTest::keyClicks(w->DBEdit6, "B'52");
        QTest::keyClicks(w->DBEdit7, "Rice 5kg");
        w->DBEdit4->setFocus();
        w->DBEdit4->setText("150");
        QTest::keyClick(w->DBEdit4, Qt::Key_Return); // the first price fills the four others
        QCOMPARE(prices(w), QStringList({"150", "150", "150", "150", "150"}));
        w->DBEdit12->setText("140.5");
        w->DBEdit13->setText("130");
        w->Button8->click();
        QCOMPARE(p->texts(), QStringList());
        QCOMPARE(w->RegisterEditMode(), QString("normal"));
        QCOMPARE(t->value("select pro_sp4 from product where pro_no = ?", {"B'52"}).toDouble(), 140.5);
        QCOMPARE(t->value("select pro_sp5 from product where pro_no = ?", {"B'52"}).toDouble(), 130.0);
        QCOMPARE(t->value("select scale3 from product where pro_no = ?", {"B'52"}).toDouble(), 12.0);
        QCOMPARE(t->value("select count(*) from product where pro_function = '' and pro_no = ?", {"B'52"}).toInt(), 1);

        w->SpeedButton5->click();
        QCOMPARE(w->tabsheet1->currentWidget(), w->Tab_find);
        w->findChild<QRadioButton *>("RadioGroup1_1")->click();
        QTest::keyClicks(w->Edit5, "Ri");
        QTest::keyClick(w->Edit5, Qt::Key_Return);
        QCOMPARE(w->Edit5->text(), QString("Rice 5kg"));
        w->Button12->click();
        QCOMPARE(w->DBEdit6->text(), QString("B'52"));
        QCOMPARE(prices(w), QStringList({"150.00", "150.00", "150.00", "140.50", "130.00"}));
    }

    void saveRefused_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("tax 7.0") << "N1"
                                 << "7.0"
                                 << ""
                                 << ""
                                 << "อัตราภาษีผิด...";
        QTest::newRow("tax blank 7") << "N1"
                                     << " 7"
                                     << ""
                                     << ""
                                     << "อัตราภาษีผิด...";
        QTest::newRow("tax empty") << "N1"
                                   << ""
                                   << ""
                                   << ""
                                   << "อัตราภาษีผิด...";
        QTest::newRow("duplicate") << "A001"
                                   << "7"
                                   << ""
                                   << ""
                                   << "รหัสข้อมูลซ้ำ ...";
        QTest::newRow("empty code") << "  "
                                    << "7"
                                    << ""
                                    << ""
                                    << "ข้อมูลไม่ครบ ....";
        QTest::newRow("price text") << "N1"
                                    << "7"
                                    << "DBEdit9"
                                    << "12a"
                                    << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("re-order text") << "N1"
                                       << "7"
                                       << "DBEdit3"
                                       << "x"
                                       << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("mixed price") << "N1"
                                     << "7"
                                     << "Edit22"
                                     << "1,5"
                                     << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("negative sale price") << "N1"
                                             << "7"
                                             << "DBEdit4"
                                             << "-5"
                                             << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("negative level 5 price") << "N1"
                                                << "7"
                                                << "DBEdit13"
                                                << "-0.01"
                                                << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("negative purchase price") << "N1"
                                                 << "7"
                                                 << "DBEdit11"
                                                 << "-12"
                                                 << "ตัวเลข...ไม่ถูกต้อง ";
        QTest::newRow("negative mixed price") << "N1"
                                              << "7"
                                              << "Edit23"
                                              << "-1"
                                              << "ตัวเลข...ไม่ถูกต้อง ";
    }
    void saveRefused() {
        QFETCH(QString, code);
        QFETCH(QString, tax);
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        addProduct(*t, "A001", "Soap", 20);
        open();
        w->SpeedButton1->click();
        w->DBEdit6->setText(code);
        w->DBEdit1->setText(tax);
        if (!box.isEmpty())
            edit(w, box.toLatin1())->setText(value);
        w->Button8->click();
        QCOMPARE(p->texts(), QStringList({message}));
        QCOMPARE(w->RegisterEditMode(), QString("add"));
        QCOMPARE(t->value("select count(*) from product").toInt(), 1);
        if (!box.isEmpty()) {
            QCOMPARE(edit(w, box.toLatin1())->text(), value);
            QCOMPARE(w->focusWidget(), edit(w, box.toLatin1()));
        }
    }

    // The arrows step through the mixed-sale groups, each group's steps shown as it comes, and the list
    // keeps the focus; Enter goes on to the group's first price.
    void arrowsStepThroughTheMixedGroups() {
        addProduct(*t, "A001", "Soap", 20);
        QVERIFY(t->exec("delete from scale_mix"));
        QVERIFY(t->exec("insert into scale_mix (pro_mix, pro_qty1, pro_price1) values "
                        "('M01', 2, 10), ('M02', 3, 20), ('M03', 4, 999999999.25)"));
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->SpeedButton3, Qt::Key_Space);
        w->tabsheet1->setCurrentWidget(w->tab_mix);
        w->ComboBox2->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w->ComboBox2);
        w->ComboBox2->setCurrentIndex(0);
        for (const char *group : {"M02", "M03"}) {
            QTest::keyClick(w->ComboBox2, Qt::Key_Down);
            QCOMPARE(w->ComboBox2->currentText(), QString::fromLatin1(group));
            QCOMPARE(QApplication::focusWidget(), w->ComboBox2);
        }
        QCOMPARE(w->Edit21->text(), QStringLiteral("999999999.25"));
        QTest::keyClick(w->ComboBox2, Qt::Key_Up);
        QCOMPARE(w->ComboBox2->currentText(), QStringLiteral("M02"));
        QCOMPARE(w->Edit21->text(), QStringLiteral("20"));
        QCOMPARE(QApplication::focusWidget(), w->ComboBox2);
        QTest::keyClick(w->ComboBox2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Edit21);
    }

    // An edit that would make a price negative writes nothing; the register's engine refuses it for
    // any caller, not only for the window's boxes.
    void negativePriceNeverStored() {
        addProduct(*t, "A001", "Soap", 20);
        open();
        w->SpeedButton3->click();
        w->DBEdit4->setText("-5");
        w->Button8->click();
        QCOMPARE(p->texts(), QStringList({"ตัวเลข...ไม่ถูกต้อง "}));
        QCOMPARE(w->RegisterEditMode(), QString("edit"));
        QCOMPARE(t->value("select pro_sprice from product where pro_no = 'A001'").toDouble(), 20.0);

        RegisterController c(ProductRegister(), t->db());
        QVERIFY(c.reload());
        c.startEdit();
        QHash<QString, QString> values;
        for (const RegisterField &f : ProductRegister().fields)
            values.insert(f.column, f.number ? QStringLiteral("3") : c.text(f.column));
        values.insert("pro_sp3", "-5");
        QCOMPARE(c.save(values), RegisterController::SaveResult::NotANumber);
        QCOMPARE(t->value("select pro_sp3 from product where pro_no = 'A001'").toDouble(), 18.0);
        values.insert("pro_sp3", "0");
        QCOMPARE(c.save(values), RegisterController::SaveResult::Saved);
        QCOMPARE(t->value("select pro_sp3 from product where pro_no = 'A001'").toDouble(), 0.0);
    }

    // A scanned code longer than the column arrives whole and is refused as too long; it is never
    // cut into the code of a product that exists.
    void overLongScannedCodeRefusedWhole() {
        addProduct(*t, "8850001000011", "Soap", 20);
        open();
        w->SpeedButton1->click();
        QTest::keyClicks(w->DBEdit6, "8850001000011999");
        QCOMPARE(w->DBEdit6->text(), QString("8850001000011999"));
        w->Button8->click();
        QCOMPARE(p->log.size(), std::size_t(1));
        QVERIFY2(p->last().contains("8850001000011999") && p->last().contains("15"), qPrintable(p->last()));
        QVERIFY(!p->last().contains("ซ้ำ"));
        QCOMPARE(w->RegisterEditMode(), QString("add"));
        QCOMPARE(t->value("select count(*) from product").toInt(), 1);
    }

    void addCopy() {
        addProduct(*t, "A001", "Soap", 20.25);
        open();
        w->SpeedButton7->click();
        QCOMPARE(w->DBEdit6->text(), QString("A001"));
        QCOMPARE(w->DBEdit4->text(), QString("20.25"));
        w->Button8->click();
        QCOMPARE(p->texts(), QStringList({"รหัสข้อมูลซ้ำ ..."}));
        QCOMPARE(t->value("select count(*) from product").toInt(), 1);
        w->DBEdit6->setText("A002");
        w->Button8->click();
        QCOMPARE(t->value("select pro_sp5 from product where pro_no = 'A002'").toDouble(), 16.25);
        QCOMPARE(t->value("select pro_name from product where pro_no = 'A002'").toString(), QString("Soap"));
    }

    void editRenamesAndCancelReturns() {
        addProduct(*t, "A001", "Soap", 20);
        addProduct(*t, "C'3", "Tea", 30);
        open();
        w->findChild<QPushButton *>("nbLast")->click();
        QCOMPARE(w->DBEdit6->text(), QString("C'3"));
        w->SpeedButton3->click();
        QCOMPARE(w->EditCode(), QString("C'3"));
        w->DBEdit6->setText("C'4");
        w->DBEdit7->setText("Green tea");
        w->Button8->click();
        QCOMPARE(t->value("select pro_name from product where pro_no = ?", {"C'4"}).toString(), QString("Green tea"));
        QCOMPARE(t->value("select count(*) from product where pro_no = ?", {"C'3"}).toInt(), 0);
        QCOMPARE(w->DBEdit6->text(), QString("C'4"));

        w->SpeedButton1->click();
        w->DBEdit6->setText("typed");
        w->SpeedButton6->click();
        QCOMPARE(w->RegisterEditMode(), QString("normal"));
        QCOMPARE(w->DBEdit6->text(), QString("C'4"));
        QVERIFY(p->texts().isEmpty());
    }

    void deleteAsks() {
        addProduct(*t, "A001", "Soap", 20);
        addProduct(*t, "B'2", "Tea", 30);
        open();
        w->findChild<QPushButton *>("nbLast")->click();
        p->answers = {false};
        w->SpeedButton4->click();
        QCOMPARE(t->value("select count(*) from product").toInt(), 2);
        p->answers = {true};
        w->SpeedButton4->click();
        QCOMPARE(p->texts(), QStringList({"ต้องการลบข้อมูลนี้ ?", "ต้องการลบข้อมูลนี้ ?"}));
        QCOMPARE(t->value("select count(*) from product where pro_no = ?", {"B'2"}).toInt(), 0);
        QCOMPARE(w->DBEdit6->text(), QString("A001"));
    }

    // Receipts of 10 (lot L1) and 5 (no lot), sales of 3 in L1, 2 keyed in: 14 in all lots.
    void lotsPricesAndBalances() {
        addProduct(*t, "P'1", "Oil", 50, "L1", "1", 2);
        receipt(*t, "P'1", "L1", 10, 30, 10);
        receipt(*t, "P'1", "", 5, 33);
        sale(*t, "P'1", "L1", 3);
        open();
        QCOMPARE(w->Label7->text(), QString("14"));
        QCOMPARE(w->Label32->text(), QString("9"));
        QCOMPARE(prices(w), QStringList({"10", "9", "8", "7", "6"}));
        QCOMPARE(w->DBEdit11->text(), QString("30.00"));
        QCOMPARE(w->ComboBox1->count(), 2); // the empty lot and L1
        QCOMPARE(w->Label15->text(), QString("x 0"));

        w->SpeedButton3->click();
        QVERIFY(w->DBEdit4->isReadOnly()); // stock-controlled: prices come from receipts
        w->Button8->click();
        QCOMPARE(t->value("select pro_sp3 from product").toDouble(), 8.0);

        // Emptying the default lot shows the average cost of the receipts without a lot.
        receipt(*t, "P'1", "", 15, 37);
        w->SpeedButton3->click();
        w->ComboBox1->setCurrentText("");
        QCOMPARE(w->DBEdit11->text(), QString("36.00"));
        QCOMPARE(prices(w), QStringList({"10.00", "9.00", "8.00", "7.00", "6.00"}));
    }

    // A default lot without a receipt line has no prices of its own: the product's prices and
    // typed prices stay, and a save does not write zeros over them.
    void lotWithoutReceiptKeepsPrices() {
        addProduct(*t, "A001", "Soap", 20, "NOPE");
        receipt(*t, "A001", "L7", 1, 2, 99);
        open();
        QCOMPARE(prices(w), QStringList({"20.00", "19.00", "18.00", "17.00", "16.00"}));
        w->SpeedButton3->click();
        w->DBEdit4->setText("25");
        w->ComboBox1->setCurrentText("L9");
        QCOMPARE(w->DBEdit4->text(), QString("25"));
        w->Button8->click();
        QCOMPARE(t->value("select pro_sprice from product").toDouble(), 25.0);
        QCOMPARE(t->value("select pro_sp5 from product").toDouble(), 16.0);
        QCOMPARE(t->value("select lot_default from product").toString(), QString("L9"));
    }

    void stockFlagTyped() {
        addProduct(*t, "A001", "Soap", 20);
        open();
        w->SpeedButton3->click();
        w->Edit1->setFocus();
        w->Edit1->setText("5");
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        QCOMPARE(p->texts(), QStringList({"ข้อมูลผิดพลาด <Data Error>"}));
        QCOMPARE(w->Edit1->text(), QString("1"));
        QCOMPARE(w->ComboBox3->currentIndex(), 1);
        QVERIFY(!w->DBEdit5->isEnabled());
        w->Edit4->setText("1");
        QTest::keyClick(w->Edit4, Qt::Key_Return);
        QCOMPARE(w->Label19->text(), QString("E"));
    }
};

QTEST_MAIN(TestProductRegister)
#include "tst_product_register.moc"
