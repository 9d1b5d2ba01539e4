/*
 * Fills the receipt form TfprnDO3 from a published document snapshot and checks what it lays out:
 * captions by language, cash lines, margins, page breaks and the finished PDF. init() resets the
 * print state, publishes a three-line bill and builds a new form; a test then changes cglobal
 * values or publishes another bill and calls prepare(), which reads them at that moment. Many
 * checks look up placed elements by name on a prepared page. The others send the form through
 * PrintByView() with a substituted print output, or export it and read the file back with pdfinfo
 * and pdftotext.
 */
#include "core/cglobal.h"
#include "pdftools.h"
#include "platform/qtprintoutput.h"
#include "print/cprnDO3.h"
#include "print/cprnDO4s.h"
#include "print/cprnDO8.h"
#include "printfixtures.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// A bill as the quick sale window publishes it: numbers shown with "#,##0.00".
DocumentSnapshot bill(const QString &no, int lines) {
    using printtest::record;
    // The header amounts are fixed and do not follow the lines: three lines give 1,000.00,
    // 2,000.00 and 3,000.00 while the total stays 1,234.50. Tests compare with these literals, so
    // changing a number here changes expectations further down.
    return printtest::document(
        record({{"INV_NO", no}, {"INV_DATE", "05/03/2567"}, {"DISCOUNT", 10.0}, {"SUM_TOTAL", 1234.5}}), lines,
        [](int i) {
            return record({{"PRO_QTY", i + 1.0},
                           {"PRO_NAME", QStringLiteral("Line %1 น้ำดื่ม").arg(i + 1)},
                           {"PRICE", 1000.0 * (i + 1)}});
        },
        {"PRO_QTY", "PRICE", "DISCOUNT", "SUM_TOTAL"});
}

using printtest::text;

// The real preview dialog, shown rather than run: once its pages are painted it presses the dialog's
// own print button and accepts the printer dialog that follows, with the printer pointed at a PDF file.
class PressPrintInPreview final : public PrintOutput {
public:
    // Must be set before preview() runs, which hands it straight to the printer as the output
    // file.
    QString pdfPath;
    // Stays false on both early returns in preview(), so a dialog without painted pages or without
    // a print button shows up as a failed check in the test.
    bool printed = false;

    // Works in a fixed order: point the printer at the file, build the dialog on that printer,
    // wait for pages, find the button, queue the answer to the printer dialog, press the button.
    // The dialog is destroyed on return, and the caller reads the file after that.
    void preview(QPrinter &printer, const PaintPages &paint) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        std::unique_ptr<QPrintPreviewDialog> dialog(QtPrintOutput::createPreview(printer, paint));
        dialog->show();
        auto *pages = dialog->findChild<QPrintPreviewWidget *>();
        // Pages are counted after the dialog has painted, which needs the event loop; qWaitFor()
        // runs it until a page appears or its timeout passes.
        if (!pages || !QTest::qWaitFor([pages] { return pages->pageCount() > 0; }))
            return;
        QAction *print = nullptr;
        // The button is found by its exact caption, so this relies on the dialog showing its
        // English texts.
        for (QAction *a : dialog->findChildren<QAction *>())
            if (a->text() == QLatin1String("Print"))
                print = a;
        if (!print)
            return;
        // Queued before the button is pressed because the printer dialog is modal: trigger() does
        // not return while it is open. The timer fires inside that dialog's own event loop and
        // accepts it. Set after trigger(), it would come too late. If the active modal window is
        // something else, the cast gives null and nothing is accepted.
        QTimer::singleShot(0, [] {
            if (auto *chooser = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
                chooser->accept();
        });
        print->trigger();
        printed = true;
    }
    // These paths are stubs. The test using this class asks for a preview, and if the form took
    // another path, `printed` would remain false.
    void previewPages(QPrinter &, const PreviewPages &) override {}
    bool choosePrinter(QPrinter &) override { return false; }
    bool useDefaultPrinter(QPrinter &) override { return false; }
};

} // namespace

// form_ comes from the fixture and is rebuilt by init() for each test. That matters because a form
// remembers its last captions and its last document between prints, which two of the tests below
// rely on.
class TestReceipt : public QObject, public PrintFormFixture<TfprnDO3> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titles_data();
    void titles();
    void uncoveredValuesKeepPreviousCaptions();
    void cashLines_data();
    void cashLines();
    void summaryCaptions_data();
    void summaryCaptions();
    void marginsAndBands();
    void lines();
    void longBillContinues();
    void unknownCallerKeepsLastDocument();
    void printByView();
    void pdf();
    void printFromPreviewKeepsRollPaper();
    void documentLinesAsItsOtherForms_data();
    void documentLinesAsItsOtherForms();
};

// PrintCaller and the name the snapshot is published under must agree, since the form finds its
// document by the caller's name. The shop lines set here are the ones titles() and pdf() expect on
// paper.
void TestReceipt::init() {
    ResetPrintState();
    cglobal::PrintCaller = "pos_quick";
    cglobal::ShopHeadLine1 = "Kestrom Mart 12 Road";
    cglobal::ShopTel = "02-123-4567";
    PublishPrintSnapshot("pos_quick", bill("POS1000123", 3));
    form_ = std::make_unique<TfprnDO3>();
}

void TestReceipt::cleanup() {
    stopPrintForm();
}

// The title depends on more than the kind: in Thai, kind 1 prints the receipt title for "pos_sql"
// but the delivery title for "mobile", while in English kinds 0, 1 and 2 have a title each. Texts
// are compared character by character, so spelling and the trailing space in "Bill No : " count.
void TestReceipt::titles_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caller");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::newRow("th quick") << "0"
                              << "pos_quick" << 0 << "ใบเสร็จรับเงิน"
                              << "เลขที่ :"
                              << "วันที่ :";
    QTest::newRow("th detailed, kind 1") << "0"
                                         << "pos_sql" << 1 << "ใบเสร็จรับเงิน"
                                         << "เลขที่ :"
                                         << "วันที่ :";
    QTest::newRow("th mobile delivery") << "0"
                                        << "mobile" << 1 << "ใบส่งสินค้า"
                                        << "เลขที่ :"
                                        << "วันที่ :";
    QTest::newRow("th mobile receipt") << "0"
                                       << "mobile" << 2 << "ใบเสร็จรับเงิน"
                                       << "เลขที่ :"
                                       << "วันที่ :";
    QTest::newRow("en kind 0") << "1"
                               << "pos_quick" << 0 << "Inv/Recv"
                               << "Bill No : "
                               << "Date : ";
    QTest::newRow("en kind 1") << "1"
                               << "pos_quick" << 1 << "Invoice"
                               << "Bill No : "
                               << "Date : ";
    QTest::newRow("en kind 2") << "1"
                               << "mobile" << 2 << "Recieve"
                               << "Bill No : "
                               << "Date : ";
    QTest::newRow("lo") << "2"
                        << "pos_sql" << 2 << "ໃບຮັບເງິນ"
                        << "ເລກບິນ : "
                        << "ວັນທີ່ : ";
    // Nothing sets them: the design captions stand.
    QTest::newRow("unknown caller") << "0"
                                    << "instock" << 0 << "ใบส่งสินค้า"
                                    << "ເລຊທີ່"
                                    << "ເລຊທີ່";
}

// The globals change after init() has built the form, so this also shows that captions are chosen
// in prepare() and not in the constructor.
void TestReceipt::titles() {
    QFETCH(QString, language);
    QFETCH(QString, caller);
    QFETCH(int, kind);
    cglobal::BillLanguage = languageFromSetting(language);
    cglobal::PrintCaller = caller;
    cglobal::BillKind = kind;
    // The page is taken by value because the prepared report is a temporary that ends with this
    // statement; a reference into it would dangle.
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    QTEST(text(page, "RLLabel1"), "title");
    QTEST(text(page, "RLLabel5"), "number");
    QTEST(text(page, "RLLabel9"), "date");
    QCOMPARE(text(page, "RLLabel11"), QString("Kestrom Mart 12 Road"));
    QCOMPARE(text(page, "RLLabel14"), QString("Tel. 02-123-4567"));
}

// Captions are set only for the cases the form knows; anything else prints what the last print set.
void TestReceipt::uncoveredValuesKeepPreviousCaptions() {
    // The first print is needed to give the form captions to remember. Without it, the later
    // checks would meet the design captions instead of "Invoice".
    cglobal::BillLanguage = ScreenLanguage::English;
    cglobal::BillKind = 1;
    QCOMPARE(text(form_->RLReport1.prepare().pages[0], "RLLabel1"), QString("Invoice"));
    cglobal::BillKind = 7;
    QCOMPARE(text(form_->RLReport1.prepare().pages[0], "RLLabel1"), QString("Invoice"));
    // Kind 0 would print "Inv/Recv" in English, so finding "Invoice" again shows that the unknown
    // language changed nothing, rather than falling back to English.
    cglobal::BillLanguage = languageFromSetting("9");
    cglobal::BillKind = 0;
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    QCOMPARE(text(page, "RLLabel1"), QString("Invoice"));
    QCOMPARE(text(page, "RLLabel5"), QString("Bill No : "));
    QCOMPARE(text(page, "RLLabel2"), QString("Total"));
}

// The currency line names the currency of the item paid in (the list's order follows the screen language) and
// is left out for the shop's own currency, which the amounts are in: a baht shop (Thai or English bills) and a
// kip shop (Lao bills) on every screen language.
void TestReceipt::cashLines_data() {
    // The currency column is a position in a list ordered by screen language. In these rows Thai
    // has baht, dollar, kip; English has dollar, baht, kip; Lao has kip, baht, dollar. So "1" is
    // the dollar on a Thai screen and baht on an English or Lao one.
    QTest::addColumn<int>("show");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shop"); // the bill language
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("currencyLabel"); // "<absent>" when the line is not printed
    QTest::addColumn<bool>("cashAndChange");
    struct Row {
        const char *name;
        int show;
        const char *language, *shop, *currency, *label;
        bool cashAndChange;
    };
    // The reprint row pays in dollars in a baht shop, which would print "= USD" with the switch
    // on. Its absence therefore comes from show = 0 and not from the currency.
    const Row rows[] = {
        {"reprint", 0, "0", "0", "1", "<absent>", false},
        {"th baht shop, baht", 1, "0", "0", "0", "<absent>", true},
        {"th baht shop, dollar", 1, "0", "0", "1", "= USD", true},
        {"th baht shop, kip", 1, "0", "0", "2", "= LAK", true},
        {"th kip shop, baht", 1, "0", "2", "0", "= THB", true},
        {"th kip shop, kip", 1, "0", "2", "2", "<absent>", true},
        {"en baht shop, dollar", 1, "1", "1", "0", "= USD", true},
        {"en baht shop, baht", 1, "1", "1", "1", "<absent>", true},
        {"en baht shop, kip", 1, "1", "0", "2", "= LAK", true},
        {"en kip shop, baht", 1, "1", "2", "1", "= THB", true},
        {"en kip shop, kip", 1, "1", "2", "2", "<absent>", true},
        {"lo kip shop, kip", 1, "2", "2", "0", "<absent>", true},
        {"lo kip shop, baht", 1, "2", "2", "1", "= THB", true},
        {"lo kip shop, dollar", 1, "2", "2", "2", "= USD", true},
        {"lo baht shop, kip", 1, "2", "0", "0", "= LAK", true},
        {"lo baht shop, baht", 1, "2", "0", "1", "<absent>", true},
    };
    for (const Row &r : rows)
        QTest::newRow(r.name) << r.show << r.language << r.shop << r.currency << r.label << r.cashAndChange;
}

void TestReceipt::cashLines() {
    QFETCH(int, show);
    QFETCH(QString, language);
    QFETCH(QString, shop);
    QFETCH(QString, currency);
    QFETCH(QString, currencyLabel);
    QFETCH(bool, cashAndChange);
    cglobal::ShowCashLines = show;
    cglobal::Language = languageFromSetting(language);
    cglobal::BillLanguage = languageFromSetting(shop);
    cglobal::ReceiptCurrency = currency;
    // Four decimals go in to check rounding: 38.2353 is printed as 38.24.
    cglobal::ReceiptCurrencyAmount = Money::fromDouble(38.2353);
    cglobal::CashReceived = Money::fromDouble(2000);
    cglobal::CashChange = Money::fromDouble(765.5);
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    QCOMPARE(text(page, "RLLabel10"), currencyLabel);
    // text() answers "<absent>" for an element that is not on the page, so one comparison covers
    // both presence and wording. The amount must come and go together with its currency label.
    QCOMPARE(text(page, "RLLabel7"), currencyLabel == "<absent>" ? QString("<absent>") : QString("38.24"));
    QCOMPARE(text(page, "RLLabel8"), cashAndChange ? QString("2,000.00") : QString("<absent>"));
    QCOMPARE(text(page, "RLLabel6"), cashAndChange ? QString("765.50") : QString("<absent>"));
    // The captions have to vanish with their values, or a reprint would show "Cash" and "Change"
    // with nothing beside them.
    QCOMPARE(page.first("RLLabel3") != nullptr, cashAndChange);
    QCOMPARE(page.first("RLLabel4") != nullptr, cashAndChange);
    // Discount, total and the closing "." are always there.
    QCOMPARE(text(page, "RLDBText10"), QString("10.00"));
    QCOMPARE(text(page, "RLDBText11"), QString("1,234.50"));
    QCOMPARE(text(page, "RLLabel13"), QString("."));
    // The currency line sits between total and cash, each value ending at the band's right.
    if (const PlacedElement *amount = page.first("RLLabel7")) {
        // Reached when the currency line was printed, as first() gives null for an element that is
        // not placed. Rows expecting no line skip the position checks.
        QVERIFY(amount->rect.top() > page.first("RLDBText11")->rect.top());
        QCOMPARE(amount->rect.right(), page.first("RLDBText11")->rect.right());
    }
}

void TestReceipt::summaryCaptions_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("captions");
    // The captions are listed as discount, total, cash, change, the same order in which the test
    // collects RLLabel12, RLLabel2, RLLabel3 and RLLabel4.
    QTest::newRow("th") << "0" << QStringList{"ส่วนลด", "รวมเงิน", "รับมา", "เงินทอน"};
    QTest::newRow("en") << "1" << QStringList{"Discount", "Total", "Cash", "Change"};
    QTest::newRow("lo") << "2" << QStringList{"ສ່ວນລົດ", "ລວມເງິນ", "ຮັບມາ", "ເງຶນທອນ"};
}

void TestReceipt::summaryCaptions() {
    QFETCH(QString, language);
    QFETCH(QStringList, captions);
    cglobal::BillLanguage = languageFromSetting(language);
    // Needed because two of the four captions belong to the cash lines and are not placed when the
    // switch is 0.
    cglobal::ShowCashLines = 1;
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    QCOMPARE(
        (QStringList{text(page, "RLLabel12"), text(page, "RLLabel2"), text(page, "RLLabel3"), text(page, "RLLabel4")}),
        captions);
    // The captions differ in width by language but must share one right edge. Taking 2 off
    // RLDraw2's left edge gives the origin from which 148 is counted, so the check does not depend
    // on the current left margin.
    for (const char *caption : {"RLLabel12", "RLLabel2", "RLLabel3", "RLLabel4"})
        QCOMPARE(page.first(caption)->rect.right(), page.first("RLDraw2")->rect.left() - 2 + 148);
}

// Margins come from PrintTop/PrintLeft + 1 mm at every print; the band is 245 pixels wide.
void TestReceipt::marginsAndBands() {
    // Read before the first prepare(), which replaces the design margins with those worked out
    // from the globals.
    QCOMPARE(int(form_->RLReport1.bandWidth()), 245); // at the design margins
    cglobal::PrintTop = 2;
    cglobal::PrintLeft = 0;
    PreparedReport r = form_->RLReport1.prepare();
    QCOMPARE(r.pageSizeMm, QSizeF(75, 150));
    QCOMPARE(r.marginsMm.top(), 3.0);
    QCOMPARE(r.marginsMm.left(), 1.0);
    const PlacedElement *number = r.pages[0].first("RLDBText4");
    QCOMPARE(number->text, QString("POS1000123"));
    // Placed positions are counted from the page corner, so the margins are part of them: 1 mm
    // plus 5 pixels across, 3 mm plus 91 pixels down.
    QCOMPARE(number->rect.topLeft(), QPointF(mmToDesignPx(1) + 5, mmToDesignPx(3) + 91));
    QCOMPARE(text(r.pages[0], "RLDBText5"), QString("05/03/2567"));

    // A second print from the same form shows that margins are worked out afresh and do not add
    // up: 0.5 + 1 gives 1.5 mm, whatever the first print left behind.
    cglobal::PrintTop = 0.5;
    cglobal::PrintLeft = 4;
    r = form_->RLReport1.prepare();
    QCOMPARE(r.marginsMm.top(), 1.5);
    QCOMPARE(r.marginsMm.left(), 5.0);
    // One RLBand2 is expected per bill line, three here, between the opening and closing bands.
    QCOMPARE(r.pages[0].bands, (QStringList{"RLBand1", "RLBand2", "RLBand2", "RLBand2", "RLBand3"}));
}

void TestReceipt::lines() {
    const PreparedPage page = form_->RLReport1.prepare().pages[0];
    QStringList qty, names, amounts;
    for (const PlacedElement *e : page.find("RLDBText1"))
        qty << e->text;
    const QList<const PlacedElement *> prices = page.find("RLDBText3");
    QCOMPARE(prices.size(), 3);
    for (const PlacedElement *e : page.find("RLDBText2")) {
        // names.size() is still the number of rows already handled, so it is the index of the
        // current one. It has to be read before the name is appended, and it pairs a name with its
        // amount because both lists run in row order.
        const PlacedElement *price = prices[names.size()];
        names << e->text;
        QVERIFY(e->clip);
        // The name keeps its place and gives way to its amount.
        QCOMPARE(e->rect.left() - mmToDesignPx(1), 41.0);
        // The amount is right-aligned, so its text starts at the right edge minus its measured
        // width. The name's box ends 4 pixels before that, and a wider amount leaves the name less
        // room.
        QCOMPARE(e->rect.right(), price->rect.right() - ReportTextWidth(price->font, price->text) - 4);
    }
    for (const PlacedElement *e : prices)
        amounts << e->text;
    QCOMPARE(qty, (QStringList{"1.00", "2.00", "3.00"}));
    QCOMPARE(names, (QStringList{"Line 1 น้ำดื่ม", "Line 2 น้ำดื่ม", "Line 3 น้ำดื่ม"}));
    QCOMPARE(amounts, (QStringList{"1,000.00", "2,000.00", "3,000.00"}));

    // A bill without lines still prints one page with its opening and closing bands, so the header
    // and totals are not lost.
    PublishPrintSnapshot("pos_quick", bill("POS1000124", 0));
    const PreparedReport empty = form_->RLReport1.prepare();
    QCOMPARE(empty.pageCount(), 1);
    QCOMPARE(empty.pages[0].bands, (QStringList{"RLBand1", "RLBand3"}));
}

void TestReceipt::longBillContinues() {
    const int count = 40;
    PublishPrintSnapshot("pos_quick", bill("POS1000200", count));
    const PreparedReport r = form_->RLReport1.prepare();
    QVERIFY(r.pageCount() >= 2);
    int rows = 0;
    for (int p = 0; p < r.pageCount(); ++p) {
        const PreparedPage &page = r.pages[p];
        // The opening band belongs to the first page and the closing band to the last; pages
        // between them carry lines alone. The row count summed over the pages then shows that no
        // line was dropped or repeated at a break.
        QCOMPARE(page.bands.contains("RLBand1"), p == 0);
        QCOMPARE(page.bands.contains("RLBand3"), p == r.pageCount() - 1);
        rows += int(page.find("RLDBText2").size());
        for (const PlacedElement &e : page.elements)
            QVERIFY(e.rect.bottom() <= mmToDesignPx(150) + 1);
    }
    QCOMPARE(rows, count);
    // With no opening band on the second page, its first line starts right at the top margin. The
    // page count check above makes pages[1] valid.
    QCOMPARE(r.pages[1].find("RLDBText2").first()->rect.top(), mmToDesignPx(r.marginsMm.top()));
}

void TestReceipt::unknownCallerKeepsLastDocument() {
    QCOMPARE(text(form_->RLReport1.prepare().pages[0], "RLDBText4"), QString("POS1000123"));
    // Publishing under another caller's name must not disturb the bill already bound to the form.
    // It shows up when PrintCaller is switched to "mobile" below.
    PublishPrintSnapshot("mobile", bill("POS1000555", 1));
    cglobal::PrintCaller = "somewhere";
    QCOMPARE(text(form_->RLReport1.prepare().pages[0], "RLDBText4"), QString("POS1000123"));
    cglobal::PrintCaller = "mobile";
    QCOMPARE(text(form_->RLReport1.prepare().pages[0], "RLDBText4"), QString("POS1000555"));
    // A form that never printed has nothing bound: empty header, no lines.
    TfprnDO3 fresh;
    cglobal::PrintCaller = "somewhere";
    const PreparedPage page = fresh.RLReport1.prepare().pages[0];
    // An empty text, not "<absent>": the element is still placed but has no field to show.
    QCOMPARE(text(page, "RLDBText4"), QString());
    QCOMPARE(page.bands, (QStringList{"RLBand1", "RLBand3"}));
}

// The receipt goes straight to the default printer: never the printer dialog.
void TestReceipt::printByView() {
    QTemporaryDir dir;
    FakePrintOutput out;
    out.pdfPath = dir.filePath("r.pdf");
    setPrintOutput(&out);
    QCOMPARE(form_->PrintByView("1"), PrintOutcome::Printed);
    QCOMPARE(form_->PrintByView("0"), PrintOutcome::Previewed);
    QCOMPARE(form_->PrintByView("3"), PrintOutcome::Nothing);
    setPrintOutput(nullptr);
    // Three requests leave two calls, because "3" reaches no output. A printer dialog would have
    // been recorded as a call of its own.
    QCOMPARE(out.calls, (QStringList{"default", "preview"}));
}

void TestReceipt::pdf() {
    cglobal::BillLanguage = ScreenLanguage::English;
    cglobal::Language = ScreenLanguage::English;
    cglobal::BillKind = 0;
    cglobal::ShowCashLines = 1;
    cglobal::ReceiptCurrency = "0"; // dollars, in a baht shop
    cglobal::ReceiptCurrencyAmount = Money::fromDouble(41234.5);
    // The figures agree with the bill: 1,500.00 received less the total of 1,234.50 leaves 265.50
    // change.
    cglobal::CashReceived = Money::fromDouble(1500);
    cglobal::CashChange = Money::fromDouble(265.5);
    QTemporaryDir dir;
    const QString path = dir.filePath("receipt.pdf");
    QString error;
    QVERIFY2(ExportReportPdf(form_->RLReport1, path, &error), qPrintable(error));

    const QString info = ToolOutput("pdfinfo", {path});
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    QVERIFY2(m.hasMatch(), qPrintable(info));
    // PDF sizes are in points, 72 to the inch of 25.4 mm: 75 mm is 212.6 points and 150 mm is
    // 425.2. Half a point is allowed for rounding.
    QVERIFY(qAbs(m.captured(1).toDouble() - 75 * 72 / 25.4) < 0.5);
    QVERIFY(qAbs(m.captured(2).toDouble() - 150 * 72 / 25.4) < 0.5);
    QVERIFY(info.contains(QRegularExpression("Pages:\\s+1\\n")));

    const QString body = ToolOutput("pdftotext", {"-layout", path, "-"});
    for (const char *expected :
         {"Inv/Recv", "Kestrom Mart 12 Road", "Tel. 02-123-4567", "Bill No", "POS1000123", "05/03/2567", "Discount",
          "Total", "1,234.50", "= USD", "41,234.50", "Cash", "1,500.00", "Change", "265.50", "3,000.00"})
        QVERIFY2(body.contains(QLatin1String(expected)),
                 qPrintable(QStringLiteral("%1 missing in\n%2").arg(expected, body)));
    // Top to bottom as laid out: title, shop, number, lines, totals, cash lines.
    QVERIFY(body.indexOf("Inv/Recv") < body.indexOf("POS1000123"));
    // The order checks depend on the loop above having found these texts: indexOf() gives -1 for a
    // missing one, which would pass as coming first.
    QVERIFY(body.indexOf("3,000.00") < body.indexOf("Total"));
    QVERIFY(body.indexOf("= USD") < body.indexOf("Cash"));
    QVERIFY(body.indexOf("Cash") < body.indexOf("Change"));
}

// The user prints from the preview through the printer dialog: the page stays 75 x 150 mm with the
// receipt's own margins, not the dialog's default paper.
void TestReceipt::printFromPreviewKeepsRollPaper() {
    cglobal::PrintTop = 2;
    cglobal::PrintLeft = 0;
    QTemporaryDir dir;
    PressPrintInPreview out;
    out.pdfPath = dir.filePath("from-preview.pdf");
    setPrintOutput(&out);
    QCOMPARE(form_->PrintByView("0"), PrintOutcome::Previewed);
    setPrintOutput(nullptr);
    QVERIFY(out.printed);

    const QString info = ToolOutput("pdfinfo", {out.pdfPath});
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    QVERIFY2(m.hasMatch(), qPrintable(info));
    QVERIFY2(qAbs(m.captured(1).toDouble() - 212.6) < 0.5, qPrintable(info));
    QVERIFY2(qAbs(m.captured(2).toDouble() - 425.2) < 0.5, qPrintable(info));
    // The bill number stands at the receipt's own left margin (1 mm + 5 px), not at a printer margin.
    const QString bbox = ToolOutput("pdftotext", {"-bbox", out.pdfPath, "-"});
    const QRegularExpressionMatch word =
        QRegularExpression("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">POS1000123")
            .match(bbox);
    QVERIFY2(word.hasMatch(), qPrintable(bbox));
    // In points, the 1 mm margin is 2.83 and 5 design pixels at 0.75 are 3.75, so the word should
    // start near 6.58. A larger margin imposed by the printer would push it beyond the 1.5 points
    // allowed.
    QVERIFY2(qAbs(word.captured(1).toDouble() - (72 / 25.4 + 5 * 0.75)) < 1.5, qPrintable(bbox));
}

void TestReceipt::documentLinesAsItsOtherForms_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected"); // quantities, then amounts
    QTest::newRow("lo") << "2" << QStringList{"1", "12", "4,339.5", "1,000,000"};
    QTest::newRow("th") << "0" << QStringList{"1.00", "12.00", "4,339.50", "1,000,000.00"};
}

// The sales-document window's roll form prints its lines' quantities and amounts as its letter and
// half-page forms print them: in Lao as the window shows them, whatever mask the lines are published with.
void TestReceipt::documentLinesAsItsOtherForms() {
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    using printtest::record;
    cglobal::Language = cglobal::BillLanguage = languageFromSetting(language);
    cglobal::PrintCaller = "mobile";
    cglobal::BillKind = 1;
    // The amounts are picked to tell the two styles apart: 4339.5 becomes "4,339.5" in Lao and
    // "4,339.50" in Thai, and a round million loses or keeps its ".00".
    const double quantities[] = {1, 12}, amounts[] = {4339.5, 1000000};
    PublishPrintSnapshot("mobile",
                         printtest::document(record({{"INV_NO", "INV21000007"}, {"SUM_TOTAL", 1004339.5}}), 2,
                                             [&](int i) {
                                                 return record({{"PRO_NO", printtest::lineCode("L", i)},
                                                                {"PRO_NAME", QStringLiteral("ເບຍລາວ %1").arg(i + 1)},
                                                                {"PRO_QTY", quantities[i]},
                                                                {"UNIT_PRICE", amounts[i] / quantities[i]},
                                                                {"PRICE", amounts[i]}});
                                             },
                                             {"PRO_QTY", "UNIT_PRICE", "PRICE", "SUM_TOTAL"}));
    // Gathers the quantities of all pages first and the amounts after them, matching the order of
    // the expected column. Element names are passed in because the forms use different ones for
    // the same value.
    const auto linesOf = [](const PreparedReport &r, const char *quantity, const char *amount) {
        QStringList texts;
        for (const char *name : {quantity, amount}) {
            for (const PreparedPage &page : r.pages) {
                for (const PlacedElement *e : page.find(QString::fromLatin1(name)))
                    texts << e->text;
            }
        }
        return texts;
    };
    const QStringList roll = linesOf(form_->RLReport1.prepare(), "RLDBText1", "RLDBText3");
    QCOMPARE(roll, expected);
    // The other two forms read the same globals and the same "mobile" snapshot, so a difference in
    // their texts can only come from the form itself.
    TfprnDO8 letter;
    QCOMPARE(linesOf(letter.RLReport1.prepare(), "RLDBText3", "RLDBText5"), roll);
    TfprnDO4s half;
    QCOMPARE(linesOf(half.RLReport1.prepare(), "RLDBText11", "RLDBText5"), roll);

    // On paper as laid out, each a word of its own.
    QTemporaryDir dir;
    const QString path = dir.filePath("roll.pdf");
    QVERIFY(ExportReportPdf(form_->RLReport1, path));
    QStringList printed;
    for (const PdfWord &w : PdfWords(path, 1))
        printed << w.text;
    // Whole words are compared because a plain search for "1" would already be satisfied by "12".
    for (const QString &text : expected)
        QVERIFY2(printed.contains(text), qPrintable(text + " not in " + printed.join(' ')));
}

QTEST_MAIN(TestReceipt)
#include "tst_receipt.moc"
