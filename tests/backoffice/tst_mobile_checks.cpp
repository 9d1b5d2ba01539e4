#include "backoffice/cmobile.h"
#include "backoffice/productlistpanel.h"
#include "core/cglobal.h"
#include "documentwindows.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

// The sales-document window's checks and messages: what it refuses, in which order, and what it
// keeps of a document.
class TstMobileChecks : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDb> tdb;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<ScriptedPrompter> prompts;

    void document(const QString &number, double discount = 0) {
        QVERIFY(tdb->exec("insert into invoice (inv_no, cust_no, cust_name, inv_date, inv_time, cust_cre, due_date,"
                          " total, discount, after_discount, tax, sum_total, earn)"
                          " values (?, 'C01', 'ร้านทอง', '10/01/2026', '09:00:00', '0', '10/01/2026', 0, ?, 0, 0, 0, 0)",
                          {number, discount}));
    }
    static void typeLine(Tmobile *w, const QString &code, const QString &qty) {
        w->BitBtn1->click();
        w->products->MaskEdit1->setText(code);
        QTest::keyClick(w->products->MaskEdit1, Qt::Key_Return);
        w->Edit5->setText(qty);
    }
    double head(const char *column, const QString &number = QStringLiteral("ABCD1000001")) const {
        return tdb
            ->value(QStringLiteral("select %1 from invoice where inv_no = ?").arg(QLatin1String(column)), {number})
            .toDouble();
    }

private slots:
    void init() {
        SetDocumentWindowGlobals();
        cglobal::EditPermission = 1;
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
        prompts = std::make_unique<ScriptedPrompter>();
        QVERIFY(tdb->exec("update prismsys set prefix1 = 'ABCD', prefix2 = 'ABCD', have_vat = '0', type_vat = '0',"
                          " skin_rent = '0'"));
        QVERIFY(tdb->exec("insert into sale (sale_no, sale_name) values ('S07', 'สมชาย')"));
        QVERIFY(tdb->exec("insert into customer (cust_no, cust_name, cust_group) values ('C01', 'ร้านทอง', 'B')"));
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_unit, cut_stock, type_price, tax_rate,"
                          " pro_sprice, pro_bprice, lot_default) values ('P1', 'soap', 'pc', '0', '0', 7, 10, 4, '')"));
    }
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
        QFETCH(bool, deleted);
        document(QStringLiteral("ABCD1000001"));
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
        QCOMPARE(shown.isNull(), pictureSize.isEmpty());
        if (!pictureSize.isEmpty()) // scaled into the box, its shape kept
            QCOMPARE(shown.width() * pictureSize.height(), shown.height() * pictureSize.width());
        w->Button2->click();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->last()));
        QCOMPARE(tdb->value("select pro_qty from invoice1").toDouble(), 2.0);
    }
};

QTEST_MAIN(TstMobileChecks)
#include "tst_mobile_checks.moc"
