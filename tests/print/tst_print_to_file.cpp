// Every report and form laid out whole (no listing lines) printed to a PDF file that cannot be written: a full
// disk, a missing or read-only folder, a read-only file. The print is not counted, the user is told why in the
// screen language, and no part of the file is left (a file that was there stays as it was); once he has mended
// what he was told, the same print from the same window writes the file.
#include "core/cglobal.h"
#include "filerefusals.h"
#include "pdftools.h"
#include "print/cprnDO3.h"
#include "print/cprnDO4s.h"
#include "print/cprnDO8.h"
#include "print/cprnDO9.h"
#include "print/cprnIN8.h"
#include "print/cprncard.h"
#include "print/cprnenvelope.h"
#include "print/cprnlabel.h"
#include "printfixtures.h"
#include "readonlyaccess.h"
#include "registers/cexport_product.h"
#include "reports/C_sTax.h"
#include "reports/cBest_Buy.h"
#include "reports/cexpire_product.h"
#include "reports/crepcust.h"
#include "reports/crepsupply.h"
#include "reportwindows.h"
#include "smalldisk.h"
#include "ui/radiogroup.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

using Refusal = FileRefusal;

// A print as the user starts it, from the same window each time: what the print returned when it says (a form
// printed at once), else Nothing.
using Printer = std::function<PrintOutcome()>;

// A report or form: open() feeds its window and searches, as a user does before printing, and hands back its print.
struct Kind {
    const char *name;
    std::function<void(ReportWindowFixture &, Printer *)> open;
};

using printtest::record;

DocumentSnapshot salesDocument() {
    const SnapshotRecord header = record({{"INV_NO", "INV12000017"},
                                          {"INV_DATE", "05/03/2024"},
                                          {"CUST_NO", "C0042"},
                                          {"CUST_NAME", QStringLiteral("บริษัท ทองคำ จำกัด")},
                                          {"SALE_NAME", QStringLiteral("นางสาวสมศรี ใจดี")},
                                          {"TOTAL", 999999999.99},
                                          {"DISCOUNT", 0.0},
                                          {"AFTER_DISCOUNT", 999999999.99},
                                          {"TAX_RATE", 7.0},
                                          {"TAX", 65420560.74},
                                          {"SUM_TOTAL", 999999999.99}});
    return printtest::document(header, 3,
                               [](int i) {
                                   return record({{"PRO_NO", printtest::lineCode("P", i)},
                                                  {"PRO_NAME", QStringLiteral("ข้าวหอมมะลิ %1").arg(i + 1)},
                                                  {"PRO_QTY", 2.0},
                                                  {"PRO_UNIT", QStringLiteral("ถุง")},
                                                  {"UNIT_PRICE", 1250.5},
                                                  {"DISCOUNT", 0.0},
                                                  {"PRICE", 2501.0}});
                               },
                               {"PRO_QTY", "DISCOUNT", "AFTER_DISCOUNT", "SUM_TOTAL"});
}

template <class Form> Printer formPrinter(const QString &caller) {
    return [caller] {
        SetSalesDocumentPrintState();
        PublishPrintSnapshot(caller, salesDocument());
        cglobal::PrintCaller = caller;
        Form form;
        return form.PrintByView(QStringLiteral("1"));
    };
}

// A preview's print of a report that its window sets up on the stack.
Printer previewPrinter(const std::function<void()> &print) {
    return [print] {
        print();
        return PrintOutcome::Nothing;
    };
}

// The widest code and name a register holds.
const QString kCode = QStringLiteral("P00000000000042");
const QString kParty = QStringLiteral("หจก. ทองคำค้าส่งและนำเข้าสินค้าอุปโภคบริโภคแม่ทะ 2");
const QString kProduct = QStringLiteral("ข้าวหอมมะลิแท้ 100% ตราฉัตรทอง ถุงใหญ่ห้ากิโลกรัม2");

// The print command of a window the test has searched: it must be on offer, then and after a refused print.
void printFrom(QWidget *w, const char *button, Printer *printer) {
    QPointer<QPushButton> print = w->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(print, button);
    *printer = [print, button] {
        if (!print || !print->isEnabled()) {
            qWarning("the print command %s is not on offer", button);
            return PrintOutcome::NotPrinted;
        }
        print->click();
        return PrintOutcome::Nothing;
    };
}

// The register listings: "all" searched with Enter in the search box.
template <class Window> void openRegister(ReportWindowFixture &f, const char *table, Printer *printer) {
    QVERIFY(f.t->exec(QStringLiteral("insert into %1 (cust_no, cust_name) values (?, ?)").arg(QLatin1String(table)),
                      {kCode, kParty}));
    auto *w = f.open(new Window);
    w->RadioGroup1->item(6)->click();
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    QVERIFY(GridColumn(w->DBGrid2, 0).contains(kCode));
    printFrom(w, "SpeedButton8", printer);
}

void openProductList(ReportWindowFixture &f, Printer *printer) {
    QVERIFY(f.t->exec("insert into product (pro_no, pro_name, pro_brand, pro_group, pro_unit, pro_rorder, pro_total, "
                      "type_price) values (?, ?, 'brand', 'group', 'ถุง', 5, 999999, '1')",
                      {kCode, kProduct}));
    auto *w = f.open(new Texport_product);
    w->RadioGroup1->item(5)->click();
    w->Button3->click();
    QCOMPARE(w->DBGrid2->model()->rowCount(), 1);
    printFrom(w, "SpeedButton8", printer);
}

// A lot received in March that expires in December.
void receiveLot(ReportWindowFixture &f, const QString &date) {
    QVERIFY(f.t->exec("insert into order0 (inv_no, of_no, inv_date, cust_no, cust_name, total, tax, sum_total) "
                      "values ('RECN3000001', '000', ?, 'S0000000000042', ?, 999999999.99, 0, 999999999.99)",
                      {date, kParty}));
    QVERIFY(f.t->exec("insert into order1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, pro_qty, pro_unit, "
                      "unit_price, price, tax, total, exp_date, stk_post) values ('RECN3000001', '000', ?, ?, ?, "
                      "'LOT000000000042', 999999, 'ถุง', 1000, 999999000, 0, 999999000, '10/12/2026', 2)",
                      {date, kCode, kProduct}));
    QVERIFY(f.t->exec("insert into product (pro_no, pro_name, pro_total, pro_rorder) values (?, ?, 999999, 5)",
                      {kCode, kProduct}));
}

void openExpiringLots(ReportWindowFixture &f, Printer *printer) {
    receiveLot(f, QStringLiteral("01/03/2026"));
    auto *w = f.open(new Texpire_product);
    w->picker1->setText(QStringLiteral("31/12/2026"));
    w->Button3->click();
    QCOMPARE(w->Lots().rowCount(), 1);
    printFrom(w, "SpeedButton8", printer);
}

void openBestBuy(ReportWindowFixture &f, Printer *printer) {
    cglobal::BestReportKind = 0;
    receiveLot(f, QStringLiteral("15/03/2022"));
    auto *w = f.open(new TBest_Buy);
    w->picker1->setText(QStringLiteral("01/03/2022"));
    w->picker2->setText(QStringLiteral("31/03/2022"));
    w->SpeedButton3->click();
    QCOMPARE(w->DBGrid1->model()->rowCount(), 1);
    printFrom(w, "SpeedButton2", printer);
}

void openVatListing(ReportWindowFixture &f, Printer *printer) {
    cglobal::TaxReportKind = 1;
    QVERIFY(f.t->exec("insert into customer (cust_no, cust_name, cust_attn, cust_card) values (?, ?, ?, "
                      "'0105500000000')",
                      {kCode, kParty, QStringLiteral("สำนักงานใหญ่")}));
    QVERIFY(f.t->exec("insert into invoice (inv_no, of_no, inv_date, cust_no, ref_order, total, tax, sum_total) "
                      "values ('INVV2000001', '000', '31/03/2022', ?, 'PO0000000000042', 934579439.25, 65420560.74, "
                      "999999999.99)",
                      {kCode}));
    auto *w = f.open(new TsTax);
    w->ComboBox1->setCurrentText(QStringLiteral("03"));
    w->ComboBox2->setCurrentText(QStringLiteral("2022"));
    w->SpeedButton2->click();
    QCOMPARE(w->DBGrid1->model()->rowCount(), 1);
    printFrom(w, "BitBtn4", printer);
}

const QList<Kind> &kinds() {
    static const QList<Kind> all = {
        {"letter form",
         [](ReportWindowFixture &, Printer *p) { *p = formPrinter<TfprnDO4s>(QStringLiteral("mobile")); }},
        {"letter tax invoice",
         [](ReportWindowFixture &, Printer *p) { *p = formPrinter<TfprnDO8>(QStringLiteral("mobile")); }},
        {"half-page form",
         [](ReportWindowFixture &, Printer *p) { *p = formPrinter<TfprnDO9>(QStringLiteral("mobile")); }},
        {"roll form", [](ReportWindowFixture &, Printer *p) { *p = formPrinter<TfprnDO3>(QStringLiteral("mobile")); }},
        {"goods receipt",
         [](ReportWindowFixture &, Printer *p) { *p = formPrinter<TprnIN8>(QStringLiteral("mobile")); }},
        {"member card",
         [](ReportWindowFixture &, Printer *p) {
             *p = previewPrinter([] {
                 TMemberCard card;
                 card.SetCustomer(record({{"CUST_NO", "C00000000000042"}, {"CUST_NAME", kParty}}));
                 PreviewReport(card.RLReport1);
             });
         }},
        {"envelope",
         [](ReportWindowFixture &, Printer *p) {
             *p = previewPrinter([] {
                 TEnvelope envelope;
                 envelope.Fill(ShopSettings{}, record({{"CUST_NO", "C00000000000042"}, {"CUST_NAME", kParty}}));
                 PreviewReport(envelope.RLReport2);
             });
         }},
        {"label sheet",
         [](ReportWindowFixture &, Printer *p) {
             *p = previewPrinter([] {
                 TBarcodeSheet sheet;
                 sheet.Ticked.fill(true);
                 sheet.SetProduct(QStringLiteral("8850001000018"), kProduct, Money::fromDouble(99999.5));
                 PreviewReport(sheet.RLReport1);
             });
         }},
        {"product list", openProductList},
        {"customer listing", [](ReportWindowFixture &f, Printer *p) { openRegister<Trepcust>(f, "customer", p); }},
        {"supplier listing", [](ReportWindowFixture &f, Printer *p) { openRegister<Trepsupply>(f, "supply", p); }},
        {"expiring lots", openExpiringLots},
        {"best-buy", openBestBuy},
        {"VAT listing", openVatListing},
    };
    return all;
}

// Fills the disk of folder to its last byte with a file of its own.
bool fillDisk(const QString &folder) {
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    for (char one = 'x'; filler.write(&one, 1) == 1;) {
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(ScreenLanguage)

class TestPrintToFile : public QObject {
    Q_OBJECT
    ReportWindowFixture f;
private slots:
    void init() { QVERIFY(f.start()); }
    void cleanup() {
        ClearPrintSnapshots();
        f.stop();
    }
    void aFileThatCannotBeWrittenIsNotPrinted_data();
    void aFileThatCannotBeWrittenIsNotPrinted();
};

void TestPrintToFile::aFileThatCannotBeWrittenIsNotPrinted_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<ScreenLanguage>("language");
    QTest::addColumn<QString>("said"); // %1 the folder, %2 the file
    const ScreenLanguage languages[3] = {ScreenLanguage::Thai, ScreenLanguage::English, ScreenLanguage::Lao};
    const char *languageNames[3] = {"Thai", "English", "Lao"};
    // Every kind with every refusal, the three languages taken in turn so that each kind speaks each of them.
    for (int k = 0; k < kinds().size(); ++k) {
        for (int c = 0; c < FileRefusals().size(); ++c) {
            const int l = (k + c) % 3;
            const FileRefusalCase &refused = FileRefusals()[c];
            QTest::addRow("%s, %s, %s", kinds()[k].name, refused.name, languageNames[l])
                << k << refused.refusal << languages[l] << PrintRefusedText(refused.refusal, languages[l]);
        }
    }
}

void TestPrintToFile::aFileThatCannotBeWrittenIsNotPrinted() {
    QFETCH(int, kind);
    QFETCH(Refusal, refusal);
    QFETCH(ScreenLanguage, language);
    QFETCH(QString, said);
    if (refusal == Refusal::DiskFull)
        QVERIFY2(!smalldisk::Folder().isEmpty(), qPrintable("no small disk: " + smalldisk::Reason()));
    QTemporaryDir dir(refusal == Refusal::DiskFull ? QDir(smalldisk::Folder()).filePath("run-XXXXXX")
                                                   : QDir::tempPath() + "/kestrom-XXXXXX");
    QVERIFY(dir.isValid());
    QString folder = dir.filePath("prints");
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath("printed.pdf");
    // A file printed before stays as it was whatever the refusal (none is there when the folder is missing).
    const QByteArray before = "a form printed before";
    if (refusal != Refusal::FolderMissing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
    }
    if (refusal == Refusal::FolderMissing)
        folder = dir.filePath("no such folder");
    const QString target = QDir(folder).filePath("printed.pdf");
    if (refusal == Refusal::DiskFull)
        QVERIFY(fillDisk(folder));
    std::unique_ptr<ReadOnlyAccess> readOnlyFolder;
    std::unique_ptr<ReadOnlyFile> readOnlyFile;
    if (refusal == Refusal::FolderReadOnly) {
        readOnlyFolder = std::make_unique<ReadOnlyAccess>(QStringList{folder});
        QVERIFY(readOnlyFolder->ok());
    } else if (refusal == Refusal::FileReadOnly) {
        readOnlyFile = std::make_unique<ReadOnlyFile>(target);
        QVERIFY(readOnlyFile->ok());
    }

    f.out->pdfPath = target;
    cglobal::Language = language;
    Printer print;
    kinds()[kind].open(f, &print);
    if (QTest::currentTestFailed())
        return;
    const PrintOutcome outcome = print();
    readOnlyFolder.reset();
    readOnlyFile.reset();

    // The print reached the printer once, and a form printed at once is not counted as printed.
    QCOMPARE(f.out->calls.size(), 1);
    QVERIFY(outcome == PrintOutcome::Nothing || outcome == PrintOutcome::NotPrinted);
    said.replace("%1", QDir::toNativeSeparators(folder)).replace("%2", QDir::toNativeSeparators(target));
    QCOMPARE(f.p->texts(), QStringList{said});
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.removeAll("filler");
    if (refusal == Refusal::FolderMissing) {
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    } else {
        QCOMPARE(left, QStringList{"printed.pdf"});
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), before);
    }

    // The user mends what the message named and prints again from where he stands: the whole file, no message.
    if (refusal == Refusal::DiskFull)
        QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("filler"))));
    if (refusal == Refusal::FolderMissing)
        QVERIFY(QDir().mkpath(folder));
    f.p->clear();
    const PrintOutcome again = print();
    QCOMPARE(f.out->calls.size(), 2);
    QCOMPARE(f.p->texts(), QStringList());
    QVERIFY(again == PrintOutcome::Nothing || again == PrintOutcome::Printed);
    QVERIFY(ReadPdfInfo(target).pages >= 1);
}

KESTROM_SMALL_DISK_MAIN(TestPrintToFile)
#include "tst_print_to_file.moc"
