#include "backoffice/cinstock.h"
#include "backoffice/cmobile.h"
#include "backoffice/documentwindow.h"
#include "backoffice/productlistpanel.h"
#include "core/cglobal.h"
#include "core/money.h"
#include "documentwindows.h"
#include "gridtext.h"
#include "keyboard.h"
#include "realmessages.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <climits>

using namespace backoffice;

Q_DECLARE_METATYPE(ScreenLanguage)

// The keyboard focus is on w; else the test stops, naming where it is.
#define QVERIFY_FOCUS(w) QVERIFY2(focused() == (w), focusIs(w).constData())

namespace {

// The widest values the columns hold: a 15-character product code, a 50-character name, a 10-character
// party code, a 20-character lot and a 50-character order reference.
const QString kWideCode = QStringLiteral("WIDEST15CHARSX1");
const QString kWideName =
    QStringLiteral("ผงซักฟอกสูตรเข้มข้นพิเศษ ขนาดครอบครัว ถุงใหญ่ 5 กก.").leftJustified(50, QLatin1Char('X'), true);
const QString kCode2 = QStringLiteral("P01");
const QString kPartyCode = QStringLiteral("C000000001");
const QString kSupplierCode = QStringLiteral("S000000001");
const QString kLot = QStringLiteral("LOT45678901234567890");
const QString kReference = QStringLiteral("PO-").leftJustified(50, QLatin1Char('9'));
const QString kReceiptReference = QStringLiteral("PO-").leftJustified(20, QLatin1Char('9'));
const QString kSalesperson = QStringLiteral("สมชาย ใจดี");
const QString kOtherSalesperson = QStringLiteral("วิไลวรรณ ศรีสุข");

} // namespace

// A clerk keys both document windows with the keyboard alone, from the window's opening: Tab and Shift+Tab
// reach every box and button in both directions and change nothing, and a document's lines are keyed with
// Enter, each typed value taking the place of what the box held.
class TstDocumentKeys : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDb> tdb;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<ScriptedPrompter> prompts;

    static void enter() { press(Qt::Key_Return); }
    static void tab() { press(Qt::Key_Tab); }
    static void backtab() { press(Qt::Key_Backtab, Qt::ShiftModifier); }
    // Types into the focused widget, one character at a time, as the keyboard sends them.
    static void type(const QString &text) {
        QWidget *f = focused();
        QVERIFY2(f, "no widget has the focus");
        typeText(f, text);
        QApplication::processEvents();
    }
    template <class Window> static Window *activated(Window *w) {
        if (!w || !QTest::qWaitForWindowExposed(w))
            return nullptr;
        w->activateWindow();
        return QTest::qWaitForWindowActive(w) ? w : nullptr;
    }
    static DocumentWindow *openWindow(bool receipt) {
        cglobal::DocMode = receipt ? 3 : 1;
        if (receipt)
            return activated(Tinstock::Open(nullptr));
        return activated(Tmobile::Open(nullptr));
    }

    // Every widget under root that a clerk's Tab may stop on: shown, enabled, taking the focus by Tab and
    // taking it itself (not through another).
    static QSet<QWidget *> tabStops(QWidget *root) {
        QSet<QWidget *> stops;
        for (QWidget *c : root->findChildren<QWidget *>())
            if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                !c->focusProxy())
                stops.insert(c);
        return stops;
    }
    // What the clerk sees and what the keys could change: the boxes' values, the choices of the lists and
    // buttons, and each grid's current row and selection.
    static QStringList state(QWidget *window) {
        QStringList s;
        for (QLineEdit *e : window->findChildren<QLineEdit *>())
            s << e->objectName() + QLatin1Char('=') + e->text();
        // A box with a list holds what it shows; a list alone, the entry chosen.
        for (QComboBox *c : window->findChildren<QComboBox *>())
            s << c->objectName() + QLatin1Char('#') +
                     (c->isEditable() ? QString() : QString::number(c->currentIndex())) + c->currentText();
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            if (b->isCheckable())
                s << b->objectName() + b->text() + (b->isChecked() ? QLatin1String(" on") : QLatin1String(" off"));
        for (QAbstractItemView *v : window->findChildren<QAbstractItemView *>()) {
            QStringList rows;
            if (v->selectionModel())
                for (const QModelIndex &i : v->selectionModel()->selectedRows())
                    rows << QString::number(i.row());
            s << QStringLiteral("%1 at %2,%3 [%4]")
                     .arg(v->objectName())
                     .arg(v->currentIndex().row())
                     .arg(v->currentIndex().column())
                     .arg(rows.join(QLatin1Char(',')));
        }
        return s;
    }

    // Walks a whole round with Tab (or Shift+Tab) from where the focus is: the widgets in the order they
    // were reached, the first being where the walk began; empty when the walk did not come back there.
    static QList<QWidget *> round(bool forward) {
        QList<QWidget *> order{focused()};
        for (int i = 0; i < 300; ++i) {
            forward ? tab() : backtab();
            if (focused() == order.front())
                return order;
            order << focused();
        }
        return {};
    }
    static QString names(const QList<QWidget *> &widgets) {
        QStringList n;
        for (const QWidget *w : widgets)
            n << nameOf(w);
        return n.join(QLatin1Char(' '));
    }

    // A column of the rows a statement reads, in order; numbers with two decimals.
    QStringList column(const QString &sql, const QString &number) const {
        QSqlQuery q(tdb->db());
        q.prepare(sql);
        q.addBindValue(number);
        QStringList values;
        if (q.exec())
            while (q.next())
                values << (q.value(0).typeId() == QMetaType::Double ? QString::number(q.value(0).toDouble(), 'f', 2)
                                                                    : q.value(0).toString());
        return values;
    }

    void addCustomer() {
        QVERIFY(tdb->exec("insert into customer (cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_group)"
                          " values (?, ?, ?, ?, ?, 'B')",
                          {kPartyCode, QString(50, QChar(u'ก')), QString(80, QLatin1Char('A')),
                           QString(80, QLatin1Char('B')), QStringLiteral("พระนครศรีอยุธยา")}));
        QVERIFY(tdb->exec("insert into supply (cust_no, cust_name, cust_add1, cust_disc, cust_cre) values (?, ?, ?, 0, "
                          "'สด')",
                          {kSupplierCode, QString(50, QChar(u'ข')), QString(80, QLatin1Char('C'))}));
    }
    void addProducts() {
        // Neither moves stock, so the lines pass whatever the balance; the wide product has no price yet.
        QVERIFY(
            tdb->exec("insert into product (pro_no, pro_name, pro_unit, cut_stock, type_price, tax_rate, pro_sprice,"
                      " pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_bprice, lot_default) values"
                      " (?, ?, 'pc', '0', '0', 7, 0, 0, 0, 0, 0, 0, ''),"
                      " (?, 'soap', 'bar', '0', '0', 7, 10, 9, 8, 7, 6, 4, '')",
                      {kWideCode, kWideName, kCode2}));
    }
    // A saved document of each kind with one line, so that each window opens on a line grid with a row.
    void addDocuments() {
        QVERIFY(tdb->exec("insert into invoice (inv_no, cust_no, cust_name, inv_date, inv_time, cust_cre, due_date,"
                          " total, discount, after_discount, tax, sum_total, earn)"
                          " values ('INVN1000001', ?, 'ร้านทอง', '10/01/2026', '09:00:00', '0', '10/01/2026', 20, 0, 20,"
                          " 0, 20, 0)",
                          {kPartyCode}));
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, pro_name, pro_qty, pro_unit, unit_price, discount,"
                          " price, total, cut_stock, stk_post) values ('INVN1000001', ?, 'soap', 2, 'bar', 10, 0, 20,"
                          " 20, '0', 1)",
                          {kCode2}));
        QVERIFY(tdb->exec("insert into order0 (inv_no, cust_no, cust_name, inv_date, inv_time, cust_cre, due_date,"
                          " total, discount, tax, sum_total) values ('RCPT3000001', ?, 'Mill', '10/01/2026',"
                          " '09:00:00', '0', '10/01/2026', 8, 0, 0, 8)",
                          {kSupplierCode}));
        QVERIFY(tdb->exec("insert into order1 (inv_no, pro_no, pro_name, pro_qty, pro_unit, unit_price, discount,"
                          " price, total, cut_stock, stk_post) values ('RCPT3000001', ?, 'soap', 2, 'bar', 4, 0, 8,"
                          " 8, '0', 2)",
                          {kCode2}));
    }

private slots:
    void init() {
        SetDocumentWindowGlobals();
        cglobal::LoginName = kSalesperson; // the clerk is on the staff: a new document's salesperson
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
        prompts = std::make_unique<ScriptedPrompter>();
        QVERIFY(tdb->exec("update prismsys set prefix1 = 'INVN', prefix2 = 'INVV', prefix3 = 'RCPT', prefix4 = 'RCPT',"
                          " have_vat = '0', type_vat = '0', skin_rent = '0'"));
        QVERIFY(tdb->exec(
            "update que set que_ord_n = 'RCPT3000001', que_ord_v = 'RCPT4000000', que_inv_n = 'INVN1000001'"));
        QVERIFY(tdb->exec("insert into sale (sale_no, sale_name) values ('S07', ?), ('S08', ?)",
                          {kSalesperson, kOtherSalesperson}));
        addCustomer();
        addProducts();
        addDocuments();
    }
    void cleanup() {
        DeleteTopLevelWindows();
        prompts.reset();
        cwd.reset();
        tdb.reset();
    }

    void tabWalk_data() {
        QTest::addColumn<bool>("receipt");
        // 0 the document on show, 1 a new document's header, 2 a line's entry, 3 the same with a product taken
        QTest::addColumn<int>("stage");
        QTest::addColumn<ScreenLanguage>("language");
        const std::pair<const char *, ScreenLanguage> languages[] = {
            {"Thai", ScreenLanguage::Thai}, {"English", ScreenLanguage::English}, {"Lao", ScreenLanguage::Lao}};
        const char *stages[] = {"document on show", "new document", "line entry", "line entry with a product"};
        for (bool receipt : {false, true})
            for (int stage = 0; stage < 4; ++stage)
                for (const auto &[name, language] : languages)
                    QTest::addRow("%s, %s, %s", receipt ? "goods receipt" : "sales document", stages[stage], name)
                        << receipt << stage << language;
    }
    // From the window's opening the clerk keys to the stage; there a round of Tab and a round of Shift+Tab
    // each reach every box and button once, the second in the first's reverse order, and leave every value,
    // choice and current row as they were.
    void tabWalk() {
        QFETCH(bool, receipt);
        QFETCH(int, stage);
        QFETCH(ScreenLanguage, language);
        cglobal::Language = language;
        DocumentWindow *w = openWindow(receipt);
        QVERIFY(w);
        QVERIFY(focused());
        if (stage == 1) {
            QVERIFY2(tabTo(w->SpeedButton1), "Tab does not reach the add-document button");
            enter();
            QCOMPARE(w->editState(), EditState::Add);
        } else if (stage >= 2) {
            QVERIFY2(tabTo(w->BitBtn1), "Tab does not reach the add-line button");
            enter();
            QCOMPARE(w->lineState(), EditState::Add);
            QVERIFY(w->Panel8->isVisible());
            if (stage == 3) {
                // The product typed stays the product taken: Tab over the product list moves no row.
                QVERIFY_FOCUS(w->products->MaskEdit1);
                type(kCode2);
                enter();
                QCOMPARE(w->products->currentCode(), kCode2);
            }
        }
        const QStringList before = state(w);
        const QList<QWidget *> forward = round(true);
        QVERIFY2(!forward.isEmpty(), "Tab does not come round");
        const QList<QWidget *> backward = round(false);
        QVERIFY2(!backward.isEmpty(), "Shift+Tab does not come round");
        // The line entry opens over the page: the boxes it covers are out of the clerk's reach.
        const QSet<QWidget *> expected = tabStops(stage >= 2 ? static_cast<QWidget *>(w->Panel8) : w);
        const QSet<QWidget *> reached(forward.begin(), forward.end());
        QVERIFY2(reached == expected,
                 qPrintable(QStringLiteral("reached but no stop: %1; a stop not reached: %2")
                                .arg(names((reached - expected).values()), names((expected - reached).values()))));
        QCOMPARE(forward.size(), reached.size());
        QList<QWidget *> reversed = backward.mid(1);
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(names(reversed), names(forward.mid(1)));
        QCOMPARE(state(w), before);
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        if (stage == 3)
            QCOMPARE(w->products->MaskEdit1->text(), kCode2);
    }

    void twoLinesThenSave_data() {
        QTest::addColumn<ScreenLanguage>("language");
        QTest::newRow("Thai") << ScreenLanguage::Thai;
        QTest::newRow("English") << ScreenLanguage::English;
        QTest::newRow("Lao") << ScreenLanguage::Lao;
    }
    // A new delivery note keyed from the window's opening: its header to Save, two lines in a row (the
    // focus standing at the add-line button after each), then the header changed again and saved. Each
    // value typed after an Enter takes the place of what its box held.
    void twoLinesThenSave() {
        QFETCH(ScreenLanguage, language);
        cglobal::Language = language;
        auto *w = static_cast<Tmobile *>(openWindow(false));
        QVERIFY(w);
        QVERIFY2(tabTo(w->SpeedButton1), "Tab does not reach the add-document button");
        enter();
        QVERIFY_FOCUS(w->Edit2);
        type(kPartyCode);
        enter();
        QVERIFY_FOCUS(w->ComboBox3);
        type(kOtherSalesperson); // over the clerk's own name
        // The credit term is chosen from its list: back to it, and the arrow takes its first entry.
        QVERIFY2(tabTo(w->ComboBox1, false), "Shift+Tab does not reach the credit term");
        press(Qt::Key_Down);
        QCOMPARE(w->ComboBox1->currentIndex(), 0);
        QVERIFY2(tabTo(w->DBEdit3), "Tab does not reach the order reference");
        type(kReference);
        enter();
        QVERIFY_FOCUS(w->Edit8);
        enter();
        QVERIFY_FOCUS(w->Button88);
        enter();
        QVERIFY2(w->editState() == EditState::Normal, qPrintable(prompts->texts().join('|')));
        const QString number = w->DBEdit2->text();
        QVERIFY(number.startsWith(QStringLiteral("INVN")));
        QVERIFY(number != QStringLiteral("INVN1000001"));
        // The saved header's next work is its first line.
        QVERIFY_FOCUS(w->BitBtn1);
        const struct {
            QString code, qty, price, discount;
        } lines[] = {{kWideCode, QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("5")},
                     {kCode2, QStringLiteral("2"), QStringLiteral("123456789.25"), QString()}};
        for (const auto &line : lines) {
            enter();
            QVERIFY_FOCUS(w->products->MaskEdit1);
            type(line.code);
            enter();
            QVERIFY_FOCUS(w->Edit5); // holding 1
            type(line.qty);
            enter();
            QVERIFY_FOCUS(w->Edit10); // holding the product's price, 0.00 for the wide one
            type(line.price);
            enter();
            QVERIFY_FOCUS(w->Edit6); // holding 0
            type(line.discount);
            enter();
            QVERIFY_FOCUS(w->Button2);
            enter();
            QVERIFY(!w->Panel8->isVisible());
            QVERIFY_FOCUS(w->BitBtn1);
        }

        QVERIFY2(tabTo(w->SpeedButton4), "Tab does not reach the edit button");
        enter();
        QCOMPARE(w->editState(), EditState::Edit);
        QVERIFY_FOCUS(w->ComboBox3);
        enter();
        QVERIFY_FOCUS(w->DBEdit3);
        type(QStringLiteral("PO-2"));
        enter();
        QVERIFY_FOCUS(w->Edit8);
        type(QStringLiteral("10"));
        enter();
        QVERIFY_FOCUS(w->Button88);
        enter();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(w->editState(), EditState::Normal);

        const QString rows = QStringLiteral("select %1 from invoice1 where inv_no = ? order by \"auto\"");
        QCOMPARE(tdb->value("select count(*) from invoice1 where inv_no = ?", {number}).toInt(), 2);
        QCOMPARE(column(rows.arg(QStringLiteral("pro_no")), number), QStringList({kWideCode, kCode2}));
        QCOMPARE(column(rows.arg(QStringLiteral("pro_qty")), number), QStringList({"3.00", "2.00"}));
        QCOMPARE(column(rows.arg(QStringLiteral("unit_price")), number), QStringList({"12.00", "123456789.25"}));
        QCOMPARE(column(rows.arg(QStringLiteral("discount")), number), QStringList({"5.00", "0.00"}));
        QCOMPARE(column(rows.arg(QStringLiteral("price")), number), QStringList({"34.20", "246913578.50"}));
        QCOMPARE(tdb->value("select cust_no from invoice where inv_no = ?", {number}).toString(), kPartyCode);
        QCOMPARE(tdb->value("select sale_name from invoice where inv_no = ?", {number}).toString(), kOtherSalesperson);
        QCOMPARE(tdb->value("select ref_order from invoice where inv_no = ?", {number}).toString(),
                 QStringLiteral("PO-2"));
        QCOMPARE(tdb->value("select discount from invoice where inv_no = ?", {number}).toDouble(), 10.0);
        QCOMPARE(tdb->value("select sum_total from invoice where inv_no = ?", {number}).toDouble(), 246913602.7);
    }

    void refusedAmountReplacedByTheNextKey_data();
    void refusedAmountReplacedByTheNextKey();
    void productListFitsTheEntry_data() { twoLinesThenSave_data(); }
    void productListFitsTheEntry();
    void cancelTakesNoAmountCheck_data();
    void cancelTakesNoAmountCheck();
    void currentLineStandsWhole_data();
    void currentLineStandsWhole();
    void refusedLineBoxKeepsTheFocus_data();
    void refusedLineBoxKeepsTheFocus();

    void receiptTwoLinesThenSave_data() { twoLinesThenSave_data(); }
    // A new goods receipt keyed from the window's opening: its header to Save, two lines in a row (the entry
    // standing ready for the next at its code box after each), the entry finished, then the header changed
    // again and saved. Each value typed after an Enter takes the place of what its box held.
    void receiptTwoLinesThenSave() {
        QFETCH(ScreenLanguage, language);
        cglobal::Language = language;
        auto *w = static_cast<Tinstock *>(openWindow(true));
        QVERIFY(w);
        QVERIFY2(tabTo(w->SpeedButton1), "Tab does not reach the add-document button");
        enter();
        QVERIFY_FOCUS(w->Edit2);
        type(kSupplierCode);
        enter();
        QVERIFY_FOCUS(w->ComboBox3);
        enter();
        QVERIFY_FOCUS(w->DBEdit3);
        type(kReceiptReference);
        enter();
        QVERIFY_FOCUS(w->DBEdit6);
        enter();
        QVERIFY_FOCUS(w->Button88);
        enter();
        QVERIFY2(w->editState() == EditState::Normal, qPrintable(prompts->texts().join('|')));
        const QString number = w->DBEdit2->text();
        QVERIFY(number.startsWith(QStringLiteral("RCPT")));
        QVERIFY(number != QStringLiteral("RCPT3000001"));
        QVERIFY_FOCUS(w->BitBtn1);
        enter();
        const struct {
            QString code, lot, qty, price, discount, salePrice, secondPrice;
        } lines[] = {
            {kWideCode, kLot, QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("15"),
             QStringLiteral("14")},
            {kCode2, QString(), QStringLiteral("2"), QStringLiteral("250000000.5"), QString(), QString(), QString()}};
        for (const auto &line : lines) {
            QVERIFY_FOCUS(w->products->MaskEdit1);
            type(line.code);
            enter();
            QVERIFY_FOCUS(w->DBEdit17);
            type(line.lot);
            enter();
            QVERIFY_FOCUS(w->DBEdit18);
            enter();
            QVERIFY_FOCUS(w->Edit5); // holding 1
            type(line.qty);
            enter();
            QVERIFY_FOCUS(w->Edit10); // holding the purchase price, 0.00 for the wide product
            type(line.price);
            enter();
            QVERIFY_FOCUS(w->Edit6); // holding 0
            type(line.discount);
            enter();
            QVERIFY_FOCUS(w->Edit16); // the first sale price, copied on into the other four when left
            type(line.salePrice);
            enter();
            QVERIFY_FOCUS(w->Edit17);
            type(line.secondPrice);
            enter();
            for (QLineEdit *price : {w->Edit20, w->Edit21, w->Edit22}) {
                QVERIFY_FOCUS(price);
                enter();
            }
            QVERIFY_FOCUS(w->Button2);
            if (!line.lot.isEmpty())
                prompts->answers.push_back(false); // the lot is not made the product's default
            enter();
            QCOMPARE(w->lineState(), EditState::Add);
            QVERIFY2(focused() == w->products->MaskEdit1, qPrintable(prompts->texts().join('|')));
        }
        QVERIFY_FOCUS(w->products->MaskEdit1);
        QVERIFY2(tabTo(w->Button1), "Tab does not reach the entry's finish button");
        enter();
        QVERIFY(!w->Panel8->isVisible());

        QVERIFY2(tabTo(w->SpeedButton4), "Tab does not reach the edit button");
        enter();
        QCOMPARE(w->editState(), EditState::Edit);
        QVERIFY_FOCUS(w->ComboBox3);
        enter();
        QVERIFY_FOCUS(w->DBEdit3);
        type(QStringLiteral("PO-2"));
        enter();
        QVERIFY_FOCUS(w->DBEdit6);
        enter();
        QVERIFY_FOCUS(w->Button88);
        enter();
        QCOMPARE(w->editState(), EditState::Normal);
        // Nothing was refused: the one question asked was whether the first line's lot becomes the default.
        QVERIFY2(std::count_if(prompts->log.begin(), prompts->log.end(),
                               [](const auto &e) { return e.kind == QLatin1String("question"); }) == 1,
                 qPrintable(prompts->texts().join('|')));

        const QString rows = QStringLiteral("select %1 from order1 where inv_no = ? order by \"auto\"");
        QCOMPARE(tdb->value("select count(*) from order1 where inv_no = ?", {number}).toInt(), 2);
        QCOMPARE(column(rows.arg(QStringLiteral("pro_no")), number), QStringList({kWideCode, kCode2}));
        QCOMPARE(column(rows.arg(QStringLiteral("attrib")), number), QStringList({kLot, QString()}));
        QCOMPARE(column(rows.arg(QStringLiteral("pro_qty")), number), QStringList({"3.00", "2.00"}));
        QCOMPARE(column(rows.arg(QStringLiteral("unit_price")), number), QStringList({"12.00", "250000000.50"}));
        QCOMPARE(column(rows.arg(QStringLiteral("discount")), number), QStringList({"5.00", "0.00"}));
        QCOMPARE(column(rows.arg(QStringLiteral("price")), number), QStringList({"34.20", "500000001.00"}));
        QCOMPARE(column(rows.arg(QStringLiteral("pro_sprice")), number), QStringList({"15.00", "10.00"}));
        QCOMPARE(column(rows.arg(QStringLiteral("pro_sp2")), number), QStringList({"14.00", "9.00"}));
        QCOMPARE(tdb->value("select cust_no from order0 where inv_no = ?", {number}).toString(), kSupplierCode);
        QCOMPARE(tdb->value("select ref_order from order0 where inv_no = ?", {number}).toString(),
                 QStringLiteral("PO-2"));
        QCOMPARE(tdb->value("select sum_total from order0 where inv_no = ?", {number}).toDouble(), 500000035.2);
    }
};

void TstDocumentKeys::refusedAmountReplacedByTheNextKey_data() {
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<QString>("refused");
    QTest::newRow("delivery note's discount, not a number") << false << "1O";
    QTest::newRow("delivery note's discount, above its lines") << false << "10";
    QTest::newRow("goods receipt's discount, below zero") << true << "-1";
}

// A document's discount refused when it is left or saved: the message closes on Enter, the focus is back
// on the discount box, and the next digit takes the place of what the box shows.
void TstDocumentKeys::refusedAmountReplacedByTheNextKey() {
    QFETCH(bool, receipt);
    QFETCH(QString, refused);
    auto *w = openWindow(receipt);
    QVERIFY(w);
    QVERIFY2(tabTo(w->SpeedButton1), "Tab does not reach the add-document button");
    enter();
    QVERIFY_FOCUS(w->Edit2);
    type(receipt ? kSupplierCode : kPartyCode);
    enter();
    QVERIFY_FOCUS(w->ComboBox3);
    enter();
    QVERIFY_FOCUS(w->DBEdit3);
    enter();
    QLineEdit *discount = receipt ? static_cast<Tinstock *>(w)->DBEdit6 : static_cast<Tmobile *>(w)->Edit8;
    QVERIFY_FOCUS(discount);
    type(refused);
    RealMessageBoxes boxes;
    enter();
    if (receipt) {
        QVERIFY_FOCUS(w->Button88);
        enter();
    }
    QCOMPARE(boxes.texts.size(), 1);
    QTRY_VERIFY2(focused() == discount, focusIs(discount).constData());
    QTRY_VERIFY(w->isActiveWindow());
    QTest::keyClick(focused(), Qt::Key_5);
    QCOMPARE(discount->text(), QStringLiteral("5"));
}

namespace {

// The three document kinds a line grid belongs to: the window's mode and the document it opens on.
struct DocumentKind {
    const char *name;
    int mode;
    bool receipt;
    const char *number;
};
const DocumentKind kKinds[] = {{"delivery note", 1, false, "INVN1000001"},
                               {"tax invoice", 2, false, "INVV2000001"},
                               {"goods receipt", 3, true, "RCPT3000001"}};

const std::pair<const char *, ScreenLanguage> kLanguages[] = {
    {"Thai", ScreenLanguage::Thai}, {"English", ScreenLanguage::English}, {"Lao", ScreenLanguage::Lao}};

} // namespace

void TstDocumentKeys::currentLineStandsWhole_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<ScreenLanguage>("language");
    for (int k = 0; k < int(std::size(kKinds)); ++k)
        for (const auto &[name, language] : kLanguages)
            QTest::addRow("%s, %s", kKinds[k].name, name) << k << language;
}

// A document of many lines, a wrapped 50-character name among names of one line: the line the clerk adds
// last (a wrapped one) stands whole in view once the rows have their heights, and so does the line each
// Delete leaves chosen at the grid's foot, the one the next Delete takes, as wrapped rows come into view.
void TstDocumentKeys::currentLineStandsWhole() {
    QFETCH(int, kind);
    QFETCH(ScreenLanguage, language);
    const DocumentKind &doc = kKinds[kind];
    cglobal::Language = language;
    cglobal::EditPermission = 1;
    // Fifty of the widest letters, in words: a name that wraps at both screen sizes and in every language.
    const QString wrapped = QStringLiteral("WWWWW MMMMM ").repeated(5).left(50);
    QVERIFY(tdb->exec("update product set pro_name = ?, pro_sprice = 25, pro_sp2 = 25, pro_sp3 = 25, pro_sp4 = 25,"
                      " pro_sp5 = 25, pro_bprice = 20 where pro_no = ?",
                      {wrapped, kWideCode}));
    if (doc.mode == 2)
        QVERIFY(tdb->exec("insert into invoice (inv_no, cust_no, cust_name, inv_date, inv_time, cust_cre, due_date,"
                          " total, discount, after_discount, tax, sum_total, earn) values (?, ?, 'ร้านทอง',"
                          " '10/01/2026', '09:00:00', '0', '10/01/2026', 0, 0, 0, 0, 0, 0)",
                          {QString::fromLatin1(doc.number), kPartyCode}));
    // Twenty lines, every third a wrapped name.
    const QString lines = doc.receipt ? QStringLiteral("order1") : QStringLiteral("invoice1");
    for (int i = 0; i < 20; ++i) {
        const bool wide = i % 3 == 1;
        QVERIFY(tdb->exec(QStringLiteral("insert into %1 (inv_no, pro_no, pro_name, pro_qty, pro_unit, unit_price,"
                                         " discount, price, total, cut_stock, stk_post, attrib) values (?, ?, ?, 50,"
                                         " 'pc', 1, 0, 50, 50, '0', ?, '')")
                              .arg(lines),
                          {QString::fromLatin1(doc.number), wide ? kWideCode : kCode2,
                           wide ? wrapped : QStringLiteral("soap"), doc.receipt ? 2 : 1}));
    }
    cglobal::DocMode = doc.mode;
    DocumentWindow *w = doc.receipt ? static_cast<DocumentWindow *>(activated(Tinstock::Open(nullptr)))
                                    : static_cast<DocumentWindow *>(activated(Tmobile::Open(nullptr)));
    QVERIFY(w);
    QCOMPARE(w->DBEdit2->text(), QString::fromLatin1(doc.number));
    QTableView *grid = w->DBGrid2;
    const int before = grid->model()->rowCount();

    // The clerk adds a line of the wrapped name by keys.
    QVERIFY2(tabTo(w->BitBtn1), "Tab does not reach the add-line button");
    enter();
    QVERIFY_FOCUS(w->products->MaskEdit1);
    type(kWideCode);
    enter();
    while (focused() != w->Button2 && w->Panel8->isVisible() && focused()) {
        QWidget *at = focused();
        enter();
        QVERIFY2(focused() != at, qPrintable(QStringLiteral("Enter stays on ") + nameOf(at)));
    }
    QVERIFY_FOCUS(w->Button2);
    enter();
    QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
    if (w->Panel8->isVisible()) { // the goods receipt stands ready for the next line: finished by keys
        QVERIFY2(tabTo(w->Button1), "Tab does not reach the entry's finish button");
        enter();
    }
    QVERIFY(!w->Panel8->isVisible());
    QCOMPARE(grid->model()->rowCount(), before + 1);
    QCOMPARE(grid->currentIndex().row(), before);
    QTRY_VERIFY2(CurrentLineCut(grid).isEmpty(), qPrintable(CurrentLineCut(grid)));

    // Each Delete takes the line chosen at the foot and leaves the one before it chosen there.
    for (int deleted = 1; deleted <= 4; ++deleted) {
        QVERIFY2(tabTo(w->BitBtn2), "Tab does not reach the delete-line button");
        prompts->answers.push_back(true);
        enter();
        QVERIFY2(grid->model()->rowCount() == before + 1 - deleted, qPrintable(prompts->texts().join('|')));
        QCOMPARE(grid->currentIndex().row(), before - deleted);
        QTRY_VERIFY2(CurrentLineCut(grid).isEmpty(), qPrintable(CurrentLineCut(grid)));
    }
}

// The sales document's product list, opened by keys on a shop's products (a 15-character code, a 50-character
// name, a brand and a store): its five columns fit inside it, every value whole, with no sideways scroll bar.
void TstDocumentKeys::productListFitsTheEntry() {
    QFETCH(ScreenLanguage, language);
    cglobal::Language = language;
    QVERIFY(tdb->exec("update product set pro_group = 'G0001', pro_brand = ?, inven_no = ?",
                      {QStringLiteral("ตราห่านทอง"), QStringLiteral("คลัง 2 ชั้น 3")}));
    auto *w = static_cast<Tmobile *>(openWindow(false));
    QVERIFY(w);
    QVERIFY2(tabTo(w->BitBtn1), "Tab does not reach the add-line button");
    enter();
    QTableView *list = w->products->DBGrid3;
    QTRY_VERIFY(list->isVisible() && list->model()->rowCount() == 2);
    QApplication::processEvents();
    int used = 0;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        used += list->isColumnHidden(c) ? 0 : list->columnWidth(c);
    QVERIFY2(used <= list->viewport()->width(),
             qPrintable(QStringLiteral("%1 px of columns in %2 px").arg(used).arg(list->viewport()->width())));
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
}

void TstDocumentKeys::cancelTakesNoAmountCheck_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<ScreenLanguage>("language");
    QTest::addColumn<bool>("deposit"); // the deposit box, else the document's discount
    for (int k = 0; k < 2; ++k)
        for (const auto &[name, language] : kLanguages)
            for (bool deposit : {false, true})
                QTest::addRow("%s, %s, %s", kKinds[k].name, name, deposit ? "deposit" : "discount")
                    << k << language << deposit;
}

// A new sales document whose discount or deposit box holds what it may not: the clerk's one click on Cancel
// drops the document at once, asking nothing about the box.
void TstDocumentKeys::cancelTakesNoAmountCheck() {
    QFETCH(int, kind);
    QFETCH(ScreenLanguage, language);
    QFETCH(bool, deposit);
    cglobal::Language = language;
    cglobal::DocMode = kKinds[kind].mode;
    auto *w = activated(Tmobile::Open(nullptr));
    QVERIFY(w);
    const int documents = tdb->value("select count(*) from invoice").toInt();
    QVERIFY2(tabTo(w->SpeedButton1), "Tab does not reach the add-document button");
    enter();
    QVERIFY_FOCUS(w->Edit2);
    type(kPartyCode);
    enter();
    QVERIFY_FOCUS(w->ComboBox3);
    QLineEdit *box = deposit ? w->Edit16 : w->Edit8;
    QVERIFY2(tabTo(box), "Tab does not reach the amount box");
    type(QStringLiteral("1O"));
    RealMessageBoxes boxes;
    QTest::mouseClick(w->SpeedButton6, Qt::LeftButton);
    QTRY_COMPARE(w->editState(), EditState::Normal);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
    QCOMPARE(tdb->value("select count(*) from invoice").toInt(), documents);
}

void TstDocumentKeys::refusedLineBoxKeepsTheFocus_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<ScreenLanguage>("language");
    QTest::addColumn<bool>("price"); // the unit price refused, else the quantity
    // How the clerk leaves the box: 0 Enter, 1 Tab, 2 a click on OK.
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("typed");
    const char *ways[] = {"Enter", "Tab", "OK clicked"};
    // The quantity left by Enter and by Tab, the unit price taken to OK; each way reaches both boxes alike.
    const std::pair<bool, int> cases[] = {{false, 0}, {false, 1}, {true, 2}};
    for (int k = 0; k < int(std::size(kKinds)); ++k)
        for (const auto &[name, language] : kLanguages)
            for (const auto &[price, way] : cases)
                QTest::addRow("%s, %s, %s, %s", kKinds[k].name, name, price ? "unit price" : "quantity", ways[way])
                    << k << language << price << way << (price ? QStringLiteral("xyz") : QStringLiteral("abc"));
    QTest::addRow("tax invoice, Lao, unit price, Tab")
        << 1 << ScreenLanguage::Lao << true << 1 << QStringLiteral("xyz");
    QTest::addRow("delivery note, Thai, quantity 0, Enter")
        << 0 << ScreenLanguage::Thai << false << 0 << QStringLiteral("0");
    QTest::addRow("goods receipt, English, unit price below 0, OK clicked")
        << 2 << ScreenLanguage::English << true << 2 << QStringLiteral("-5");
}

// A quantity or unit price a line may not take, left by Enter or Tab or taken to OK: the message names
// the box and what it holds in the screen language; the focus is back in that box with its value selected,
// so that the digits the clerk types next replace it, and the other box keeps its value; nothing is written.
void TstDocumentKeys::refusedLineBoxKeepsTheFocus() {
    QFETCH(int, kind);
    QFETCH(ScreenLanguage, language);
    QFETCH(bool, price);
    QFETCH(int, way);
    QFETCH(QString, typed);
    const DocumentKind &doc = kKinds[kind];
    cglobal::Language = language;
    if (doc.mode == 2)
        QVERIFY(tdb->exec("insert into invoice (inv_no, cust_no, cust_name, inv_date, inv_time, cust_cre, due_date,"
                          " total, discount, after_discount, tax, sum_total, earn) values (?, ?, 'ร้านทอง',"
                          " '10/01/2026', '09:00:00', '0', '10/01/2026', 0, 0, 0, 0, 0, 0)",
                          {QString::fromLatin1(doc.number), kPartyCode}));
    cglobal::DocMode = doc.mode;
    DocumentWindow *w = doc.receipt ? static_cast<DocumentWindow *>(activated(Tinstock::Open(nullptr)))
                                    : static_cast<DocumentWindow *>(activated(Tmobile::Open(nullptr)));
    QVERIFY(w);
    const QString lines = doc.receipt ? QStringLiteral("order1") : QStringLiteral("invoice1");
    const int stored = tdb->value(QStringLiteral("select count(*) from %1").arg(lines)).toInt();
    QVERIFY2(tabTo(w->BitBtn1), "Tab does not reach the add-line button");
    enter();
    QVERIFY_FOCUS(w->products->MaskEdit1);
    type(kCode2);
    enter();
    while (focused() != w->Edit5 && focused()) {
        QWidget *at = focused();
        enter();
        QVERIFY2(focused() != at, qPrintable(QStringLiteral("Enter stays on ") + nameOf(at)));
    }
    QLineEdit *refused = price ? w->Edit10 : w->Edit5;
    QLineEdit *other = price ? w->Edit5 : w->Edit10;
    if (price) {
        enter();
        QVERIFY_FOCUS(w->Edit10);
    }
    const QString otherValue = other->text();
    type(typed);
    QCOMPARE(refused->text(), typed);
    RealMessageBoxes boxes;
    if (way == 0)
        enter();
    else if (way == 1)
        tab();
    else
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    QTRY_COMPARE(boxes.texts.size(), 1);
    const QString message = boxes.texts.first();
    // The box as the clerk knows it, in the screen language, with what it holds.
    const char *thai = price ? (doc.receipt ? "ราคาซื้อ/หน่วย" : "ราคา/หน่วย") : "จำนวน";
    const char *english = price ? (doc.receipt ? "Purchase Price" : "Unit Price") : (doc.receipt ? "Qty" : "QTY");
    const char *lao = price ? (doc.receipt ? "ລາຄາຊື້/ຫົວໜ່ວຍ" : "ລາຄາ/ຫົວໜ່ວຍ") : "ຈຳນວນ";
    const QString name = QString::fromUtf8(language == ScreenLanguage::English ? english
                                           : language == ScreenLanguage::Lao   ? lao
                                                                               : thai);
    QVERIFY2(message.startsWith(name + QStringLiteral(" \"") + typed + QLatin1Char('"')), qPrintable(message));
    const bool number = Money::parse(typed).has_value();
    const char *why[][3] = {{"ไม่ใช่ตัวเลข", "Not a number", "ບໍ່ແມ່ນຕົວເລກ"},
                            {"ตัวเลข...ไม่ถูกต้อง", "The number is not valid", "ຕົວເລກບໍ່ຖືກຕ້ອງ"}};
    const int l = language == ScreenLanguage::English ? 1 : language == ScreenLanguage::Lao ? 2 : 0;
    QVERIFY2(message.contains(QString::fromUtf8(why[number ? 1 : 0][l])), qPrintable(message));
    // Under a busy window manager the window takes its activation back some time after the box has gone.
    QTRY_VERIFY(w->isActiveWindow());
    QTRY_VERIFY2(focused() == refused, focusIs(refused).constData());
    QCOMPARE(refused->selectedText(), typed);
    QTest::keyClick(focused(), Qt::Key_7);
    QCOMPARE(refused->text(), QStringLiteral("7"));
    QCOMPARE(other->text(), otherValue);
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(w->Panel8->isVisible());
    QCOMPARE(tdb->value(QStringLiteral("select count(*) from %1").arg(lines)).toInt(), stored);
}

QTEST_MAIN(TstDocumentKeys)
#include "tst_document_keys.moc"
