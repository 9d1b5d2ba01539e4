#include "backoffice/cinstock.h"
#include "backoffice/cmobile.h"
#include "backoffice/documentwindow.h"
#include "backoffice/productlistpanel.h"
#include "core/cglobal.h"
#include "documentwindows.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <algorithm>

using namespace backoffice;

Q_DECLARE_METATYPE(ScreenLanguage)

// The keyboard focus is on w; else the test stops, naming where it is.
#define QVERIFY_FOCUS(w) QVERIFY2(focused() == (w), focusIs(w).constData())

namespace {

// The widest values the columns hold: a 15-character product code, a 50-character name, a 10-character
// party code, a 20-character lot and a 50-character order reference.
const QString kWideCode = QStringLiteral("WIDEST15CHARSX1");
const QString kWideName =
    QStringLiteral("ผงซักฟอกสูตรเข้มข้นพิเศษ ขนาดครอบครัว ถุงใหญ่ 5 กก.").leftJustified(50, QLatin1Char('X'));
const QString kCode2 = QStringLiteral("P01");
const QString kPartyCode = QStringLiteral("C000000001");
const QString kSupplierCode = QStringLiteral("S000000001");
const QString kLot = QStringLiteral("LOT45678901234567890");
const QString kReference = QStringLiteral("PO-").leftJustified(50, QLatin1Char('9'));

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

    static QWidget *focused() { return QApplication::focusWidget(); }
    static QString nameOf(const QWidget *w) { return w ? w->objectName() : QStringLiteral("nothing"); }
    static QByteArray focusIs(const QWidget *expected) {
        return QStringLiteral("focus on %1, not %2").arg(nameOf(focused()), nameOf(expected)).toUtf8();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *f = focused();
        QVERIFY2(f, "no widget has the focus");
        QTest::keyClick(f, key, modifiers);
        QApplication::processEvents();
    }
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
    // Tab until target has the focus; false when a whole round of the window does not reach it.
    static bool tabTo(const QWidget *target) {
        for (int i = 0; i < 300 && focused() != target; ++i) {
            QWidget *f = focused();
            if (!f)
                return false;
            QTest::keyClick(f, Qt::Key_Tab);
            QApplication::processEvents();
        }
        return focused() == target;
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
        for (QComboBox *c : window->findChildren<QComboBox *>())
            s << c->objectName() + QLatin1Char('#') + QString::number(c->currentIndex()) + c->currentText();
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

    void addCustomer() {
        QVERIFY(tdb->exec("insert into customer (cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_group)"
                          " values (?, ?, ?, ?, ?, 'B')",
                          {kPartyCode, QString(100, QChar(u'ก')), QString(80, QLatin1Char('A')),
                           QString(80, QLatin1Char('B')), QStringLiteral("พระนครศรีอยุธยา")}));
        QVERIFY(tdb->exec("insert into supply (cust_no, cust_name, cust_add1, cust_disc, cust_cre) values (?, ?, ?, 0, "
                          "'สด')",
                          {kSupplierCode, QString(100, QChar(u'ข')), QString(80, QLatin1Char('C'))}));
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
        cglobal::LoginName = QStringLiteral("admin");
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
        prompts = std::make_unique<ScriptedPrompter>();
        QVERIFY(tdb->exec("update prismsys set prefix1 = 'INVN', prefix2 = 'INVV', prefix3 = 'RCPT', prefix4 = 'RCPT',"
                          " have_vat = '0', type_vat = '0', skin_rent = '0'"));
        QVERIFY(tdb->exec("update que set que_ord_n = 'RCPT3000001', que_ord_v = 'RCPT4000000'"));
        QVERIFY(tdb->exec("insert into sale (sale_no, sale_name) values ('S07', 'สมชาย ใจดี')"));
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
        QTest::addColumn<int>("stage"); // 0 the document on show, 1 a new document's header, 2 a line's entry
        QTest::addColumn<ScreenLanguage>("language");
        const std::pair<const char *, ScreenLanguage> languages[] = {
            {"Thai", ScreenLanguage::Thai}, {"English", ScreenLanguage::English}, {"Lao", ScreenLanguage::Lao}};
        const char *stages[] = {"document on show", "new document", "line entry"};
        for (bool receipt : {false, true})
            for (int stage = 0; stage < 3; ++stage)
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
        } else if (stage == 2) {
            QVERIFY2(tabTo(w->BitBtn1), "Tab does not reach the add-line button");
            enter();
            QCOMPARE(w->lineState(), EditState::Add);
            QVERIFY(w->Panel8->isVisible());
        }
        const QStringList before = state(w);
        const QList<QWidget *> forward = round(true);
        QVERIFY2(!forward.isEmpty(), "Tab does not come round");
        const QList<QWidget *> backward = round(false);
        QVERIFY2(!backward.isEmpty(), "Shift+Tab does not come round");
        // The line entry opens over the page: the boxes it covers are out of the clerk's reach.
        const QSet<QWidget *> expected = tabStops(stage == 2 ? static_cast<QWidget *>(w->Panel8) : w);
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
    }
};

QTEST_MAIN(TstDocumentKeys)
#include "tst_document_keys.moc"
