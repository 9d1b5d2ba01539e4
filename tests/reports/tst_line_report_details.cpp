#include "core/cglobal.h"
#include "pdftools.h"
#include "print/bandedreport.h"
#include "print/reportoutput.h"
#include "reports/crStock_Card_All.h"
#include "reports/crbuy_sale_lod_sn.h"
#include "reports/crbuy_sale_name.h"
#include "reports/crbuy_sale_pro.h"
#include "reports/crep_profit.h"
#include "reportwindows.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace {

// The placed elements of one name over every page of a prepared report, top to bottom.
QList<const PlacedElement *> placed(const PreparedReport &report, const QString &name) {
    QList<const PlacedElement *> out;
    for (const PreparedPage &page : report.pages)
        out += page.find(name);
    return out;
}

} // namespace

// What the line report windows show beyond their rows: the lot layout's details.
class TestLineReportDetails : public QObject, private ReportWindowFixture {
    Q_OBJECT

    void exec(const QString &sql) { QVERIFY2(t->exec(sql), qPrintable(sql)); }
    // One sale bill of March 2026 per entry, each with one line carrying those details.
    void saleLinesWithDetails(const QStringList &details) {
        for (int i = 0; i < details.size(); ++i) {
            const QString no = QStringLiteral("INVN1%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            exec(QStringLiteral("insert into invoice (inv_no, of_no, inv_date, inv_time, cust_no, cust_name, sale_no, "
                                "sale_name, discount) values ('%1', '000', '05/03/2026', '10:00:00', 'C1', 'Somchai', "
                                "'S1', 'Anan', 0)")
                     .arg(no));
            exec(QStringLiteral("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2, "
                                "pro_qty, pro_unit, unit_price, discount, price, tax, total, stk_post) values ('%1', "
                                "'000', '05/03/2026', 'A1', 'Milk', 'L%2', '%3', 1, 'box', 20, 0, 20, 0, 20, 1)")
                     .arg(no)
                     .arg(i + 1)
                     .arg(details.at(i)));
        }
    }
    Trbuy_sale_lod_sn *saleLots() {
        cglobal::LotSnReportKind = "1";
        auto *w = open(new Trbuy_sale_lod_sn);
        w->DT_Picker1->setDate(QDate(2026, 3, 1));
        w->DT_Picker2->setDate(QDate(2026, 3, 31));
        w->SpeedButton3->click();
        return w;
    }

private slots:
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }

    void lotLayoutBandHoldsTheDetails();
    void lotLayoutPdfPagesHoldEveryDetailsLine();
};

void TestLineReportDetails::lotLayoutBandHoldsTheDetails() {
    const QString serial = QStringLiteral("SN-WXYZ0123456789WXYZ0123456789WXYZ01234");
    QCOMPARE(serial.size(), 40); // the widest details the column holds
    saleLinesWithDetails({QString(), QStringLiteral("box 1"), serial, QString()});
    auto *w = saleLots();
    QCOMPARE(w->Lines().rowCount(), 4);
    w->SpeedButton4->click();
    const PreparedReport r = w->RLReport1.prepare();
    QCOMPARE(r.pageCount(), 1);
    const QList<const PlacedElement *> bills = placed(r, "RLDBText1");
    const QList<const PlacedElement *> details = placed(r, "RLDBText5");
    QCOMPARE(bills.size(), 4);
    QCOMPARE(details.size(), 4);
    auto bandHeight = [&](int row) { return bills.at(row + 1)->rect.top() - bills.at(row)->rect.top(); };
    QCOMPARE(bandHeight(0), 22.0); // no details
    QCOMPARE(bandHeight(1), 38.0); // short details: the band of two lines
    QCOMPARE(details.at(1)->text, QString("box 1"));

    // Forty characters without a blank: broken inside the word, printed whole, and the band below them.
    const PlacedElement *longDetails = details.at(2);
    QVERIFY(!longDetails->clip);
    const QStringList lines = longDetails->text.split('\n');
    QVERIFY2(lines.size() >= 2, qPrintable(longDetails->text));
    QCOMPARE(lines.join(QString()), serial);
    QVERIFY(longDetails->rect.height() >= lines.size() * 16.0);
    QVERIFY(bandHeight(2) >= 38.0);
    QVERIFY(longDetails->rect.bottom() <= bills.at(3)->rect.top());
    QVERIFY(details.at(3)->text.isEmpty());
}

void TestLineReportDetails::lotLayoutPdfPagesHoldEveryDetailsLine() {
    QStringList details;
    for (int i = 1; i <= 30; ++i)
        details << QStringLiteral("Blue %1").arg(i);
    saleLinesWithDetails(details);
    auto *w = saleLots();
    QCOMPARE(w->Lines().rowCount(), 30);
    out->pdfPath = QDir::current().filePath("lots.pdf");
    w->SpeedButton4->click();
    QCOMPARE(out->calls, QStringList{"preview"});
    // Every line has details, so every band is two lines high: thirty of them need a second page.
    QCOMPARE(ReadPdfInfo(out->pdfPath).pages, 2);
    const QString first = PdfText(out->pdfPath, 1), second = PdfText(out->pdfPath, 2);
    QVERIFY(first.contains("INVN1000001") && first.contains(QRegularExpression("\\bBlue 1\\b")));
    QVERIFY(second.contains("INVN1000030") && second.contains("Blue 30"));
    QVERIFY(!second.contains("INVN1000001"));
}

QTEST_MAIN(TestLineReportDetails)
#include "tst_line_report_details.moc"
