#include "backoffice/cmobile.h"
#include "backoffice/engine/documentlines.h"
#include "core/database.h"
#include "instockfixture.h"

#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

using namespace backoffice;

// Both back-office document windows while another workstation works on the same file: it deletes the
// document on show, or holds the file while the clerk refreshes, cancels or saves a line. The window
// shows a document the file holds (or none), never a working key or half a document, and says why once.
class TstDocumentsElsewhere : public QObject, private InstockFixture {
    Q_OBJECT

    static bool isMobile(const QString &window) { return window == QLatin1String("mobile"); }
    static QString number(const QString &window, int n) {
        return (isMobile(window) ? QStringLiteral("ABCD1%1") : QStringLiteral("RCPT3%1"))
            .arg(n, 6, 10, QLatin1Char('0'));
    }
    // The party name document n carries: as long as the column holds, and told apart by its number.
    static QString party(int n) {
        return QStringLiteral("ห้างหุ้นส่วนจำกัด ทรัพย์เจริญค้าส่ง %1 ").arg(n).leftJustified(50, QLatin1Char('x'));
    }
    static QString reference(int n) { return QStringLiteral("PO-2026-%1").arg(n).leftJustified(15, QLatin1Char('9')); }

    // Document n of the window's series, with n lines, written by another workstation.
    void document(const QString &window, int n) {
        const bool mobile = isMobile(window);
        QVERIFY(tdb->exec(QStringLiteral("insert into %1 (inv_no, cust_no, cust_name, sale_no, sale_name, inv_date,"
                                         " inv_time, cust_cre, due_date, ref_order, total, discount, tax, sum_total,"
                                         " earn, cust_disc) values (?, ?, ?, 'S07', 'สมชาย', '10/01/2026', '09:00:00',"
                                         " '0', '10/01/2026', ?, 0, 0, 0, 0, 0, 0)")
                              .arg(mobile ? "invoice" : "order0"),
                          {number(window, n), mobile ? "C01" : "S01", party(n), reference(n)}));
        for (int line = 0; line < n; ++line)
            QVERIFY(tdb->exec(QStringLiteral("insert into %1 (inv_no, pro_no, pro_name, pro_qty, unit_price, price,"
                                             " stk_post) values (?, 'P9', 'Tea', 1, 123456789.25, 123456789.25, ?)")
                                  .arg(mobile ? "invoice1" : "order1"),
                              {number(window, n), mobile ? 1 : 2}));
    }
    // Another workstation deletes document n, its lines first, as a deletion must.
    void deleteElsewhere(const QString &window, int n) {
        const bool mobile = isMobile(window);
        QVERIFY(tdb->exec(QStringLiteral("delete from %1 where inv_no = ?").arg(mobile ? "invoice1" : "order1"),
                          {number(window, n)}));
        QVERIFY(tdb->exec(QStringLiteral("delete from %1 where inv_no = ?").arg(mobile ? "invoice" : "order0"),
                          {number(window, n)}));
    }
    DocumentWindow *openWindow(const QString &window) {
        if (isMobile(window))
            return OpenMobileWindow(1);
        return open(3);
    }
    static void press(QPushButton *button) { QTest::keyClick(button, Qt::Key_Space); }
    static int warnings(const ScriptedPrompter &p) {
        return int(std::count_if(p.log.begin(), p.log.end(), [](const auto &e) { return e.kind == "warning"; }));
    }
    // What the window shows is document n as stored (0: none), with Edit and Delete usable exactly then.
    static void showsDocument(DocumentWindow *w, const QString &window, int n) {
        QCOMPARE(w->DBEdit2->text(), n ? number(window, n) : QString());
        QCOMPARE(w->Edit3->text(), n ? party(n) : QString());
        QCOMPARE(w->DBEdit3->text(), n ? reference(n) : QString());
        QCOMPARE(w->Table4->rowCount(), n);
        QCOMPARE(w->SpeedButton4->isEnabled(), n != 0);
        QCOMPARE(w->SpeedButton3->isEnabled(), n != 0);
        QCOMPARE(cglobal::BillNo, n ? number(window, n) : QString());
    }
    static void addWindowRows() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("says");
    }

private slots:
    void init() {
        QVERIFY(setUp());
        cglobal::UserType = 1;
        QVERIFY(tdb->exec("update prismsys set prefix1 = 'ABCD', prefix2 = 'ABCD'"));
        QVERIFY(tdb->exec("insert into customer (cust_no, cust_name) values ('C01', 'ร้านทอง')"));
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_unit, pro_total, pro_bprice, pro_sprice,"
                          " lot_default, cut_stock, tax_rate, type_price) values"
                          " ('P9', 'Tea', 'box', 0, 4, 10, '', '0', 7, '0')"));
    }
    void cleanup() { tearDown(); }

    void refreshAfterAChangeElsewhere_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("documents");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("deleted"); // the document on show deleted elsewhere, else only renamed
        QTest::addColumn<int>("expected");
        for (const char *window : {"mobile", "instock"}) {
            QTest::addRow("%s, the one on show deleted: the first", window) << window << 3 << 3 << true << 1;
            QTest::addRow("%s, the one on show changed: itself", window) << window << 3 << 2 << false << 2;
            QTest::addRow("%s, the only one deleted: none", window) << window << 1 << 1 << true << 0;
        }
    }
    // Refresh shows the document on show as the file holds it now; once another workstation deleted it,
    // the first document of the series, as the list then stands on its first record.
    void refreshAfterAChangeElsewhere() {
        QFETCH(QString, window);
        QFETCH(int, documents);
        QFETCH(int, shown);
        QFETCH(bool, deleted);
        QFETCH(int, expected);
        for (int n = 1; n <= documents; ++n)
            document(window, n);
        DocumentWindow *w = openWindow(window);
        QVERIFY(w);
        w->ShowDocument(number(window, shown));
        showsDocument(w, window, shown);
        if (deleted)
            deleteElsewhere(window, shown);
        else
            QVERIFY(tdb->exec(QStringLiteral("update %1 set cust_name = 'renamed', ref_order = 'R' where inv_no = ?")
                                  .arg(isMobile(window) ? "invoice" : "order0"),
                              {number(window, shown)}));
        if (expected)
            document(window, documents + 1); // the newest, added meanwhile, is not where Refresh goes
        prompts->clear();
        press(w->Button22);
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        if (deleted) {
            showsDocument(w, window, expected);
        } else {
            QCOMPARE(w->DBEdit2->text(), number(window, expected));
            QCOMPARE(w->Edit3->text(), QStringLiteral("renamed"));
            QCOMPARE(w->DBEdit3->text(), QStringLiteral("R"));
            QCOMPARE(w->Table4->rowCount(), expected);
        }
    }

    void refreshUnderALock_data() {
        addWindowRows();
        QTest::newRow("mobile, thai") << "mobile"
                                      << "0" << QStringLiteral("เครื่องอื่นกำลังใช้แฟ้มข้อมูลอยู่");
        QTest::newRow("mobile, lao") << "mobile"
                                     << "2" << QStringLiteral("ເຄື່ອງອື່ນກຳລັງໃຊ້ແຟ້ມຂໍ້ມູນຢູ່");
        QTest::newRow("instock, english") << "instock"
                                          << "1" << QStringLiteral("another workstation");
    }
    // Refresh while another workstation holds the file waits once and says so once; the document on
    // show stays, and comes again as stored once the file is free.
    void refreshUnderALock() {
        QFETCH(QString, window);
        QFETCH(QString, language);
        QFETCH(QString, says);
        document(window, 1);
        document(window, 2);
        DocumentWindow *w = openWindow(window);
        QVERIFY(w);
        showsDocument(w, window, 2);
        cglobal::Language = languageFromSetting(language);
        QVERIFY(ShortenBusyWait(w, 1000));
        prompts->clear();
        const qint64 waited = WhileHeldElsewhere(tdb->path(), [&] { press(w->Button22); });
        QVERIFY2(waited >= 900 && waited < 1900, qPrintable(QString::number(waited)));
        QCOMPARE(prompts->log.size(), std::size_t(1));
        QCOMPARE(prompts->log.front().kind, QStringLiteral("warning"));
        QVERIFY2(prompts->last().contains(says), qPrintable(prompts->last()));
        showsDocument(w, window, 2);
        deleteElsewhere(window, 1);
        press(w->Button22);
        QCOMPARE(prompts->log.size(), std::size_t(1));
        showsDocument(w, window, 2);
    }

    void openedWhileHeldElsewhere_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("language");
        QTest::newRow("mobile, thai") << "mobile"
                                      << "0";
        QTest::newRow("instock, english") << "instock"
                                          << "1";
        QTest::newRow("instock, lao") << "instock"
                                      << "2";
    }
    // A window opened while another workstation holds the file says so in the screen language, as the
    // start-up does, naming the file; never the database's own English words.
    void openedWhileHeldElsewhere() {
        QFETCH(QString, window);
        QFETCH(QString, language);
        const ScreenLanguage lang = languageFromSetting(language);
        cglobal::Language = lang;
        document(window, 1);
        prompts->clear();
        // Opened while the file is held, the window says why and does not open; opened again once the
        // file is free, it shows the document.
        bool opened = true;
        QVERIFY(WhileHeldElsewhere(tdb->path(), [&] {
                    cglobal::DocMode = 3;
                    opened = isMobile(window) ? bool(Tmobile::Open(nullptr)) : bool(Tinstock::Open(nullptr));
                }) >= 0);
        QVERIFY(!opened);
        QCOMPARE(prompts->log.size(), std::size_t(1));
        QVERIFY(!prompts->log.empty());
        QCOMPARE(prompts->log.front().kind, QStringLiteral("warning"));
        QCOMPARE(prompts->log.front().text, DatabaseBusyMessage(tdb->path(), lang, BusyOpening::InWindow));
        for (const QString &said : prompts->texts()) {
            QVERIFY2(!said.contains(QStringLiteral("locked")) && !said.contains(QStringLiteral("Unable")),
                     qPrintable(said));
            QVERIFY2(said.contains(tdb->path()), qPrintable(said));
        }
        DocumentWindow *w = openWindow(window);
        QVERIFY(w);
        showsDocument(w, window, 1);
        QCOMPARE(prompts->log.size(), std::size_t(1));
    }

    void cancelUnderALock_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("emptySeries");
        for (const char *window : {"mobile", "instock"}) {
            QTest::addRow("%s, add", window) << window << true << false;
            QTest::addRow("%s, edit", window) << window << false << false;
            QTest::addRow("%s, add to an empty series", window) << window << true << true;
        }
    }
    // Cancel while another workstation holds the file: after the busy message the document on show
    // before the add or edit comes back as it was read (none when there was none), never the working
    // key with an empty header.
    void cancelUnderALock() {
        QFETCH(QString, window);
        QFETCH(bool, adding);
        QFETCH(bool, emptySeries);
        const int shown = emptySeries ? 0 : 1;
        if (!emptySeries) {
            document(window, 1);
            document(window, 2);
        }
        DocumentWindow *w = openWindow(window);
        QVERIFY(w);
        if (shown)
            w->ShowDocument(number(window, shown)); // not the newest, which the mobile's cancel would show
        showsDocument(w, window, shown);
        press(adding ? w->SpeedButton1 : w->SpeedButton4);
        QVERIFY(w->editState() != EditState::Normal);
        if (adding) {
            QVERIFY2(w->DBEdit2->text().startsWith(QStringLiteral("TEMP")), qPrintable(w->DBEdit2->text()));
            QCOMPARE(w->Table4->rowCount(), 0);
        } else {
            w->DBEdit3->setText(QStringLiteral("typed, not saved"));
        }
        QVERIFY(ShortenBusyWait(w, 300));
        prompts->clear();
        const qint64 waited = WhileHeldElsewhere(tdb->path(), [&] { press(w->SpeedButton6); });
        QVERIFY(waited >= 0);
        QCOMPARE(w->editState(), EditState::Normal);
        QCOMPARE(prompts->log.size(), std::size_t(1));
        QVERIFY2(prompts->last().contains(QStringLiteral("เครื่องอื่นกำลังใช้แฟ้มข้อมูลอยู่")), qPrintable(prompts->last()));
        showsDocument(w, window, shown);
        // The file free again, the window reads as it did before.
        press(w->Button22);
        QCOMPARE(prompts->log.size(), std::size_t(1));
        showsDocument(w, window, shown);
    }

    void lineOnADocumentDeletedElsewhere_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("action"); // add, change or delete a line
        QTest::newRow("thai, a new line") << "0"
                                          << "add";
        QTest::newRow("english, a new line") << "1"
                                             << "add";
        QTest::newRow("lao, a changed line") << "2"
                                             << "change";
        QTest::newRow("english, a deleted line") << "1"
                                                 << "delete";
    }
    // A sales-document line saved, changed or deleted after another workstation deleted the document:
    // nothing is written, the clerk hears why in the screen language, and the window shows the first
    // document of the series instead of a blank one.
    void lineOnADocumentDeletedElsewhere() {
        QFETCH(QString, language);
        QFETCH(QString, action);
        const QString window = QStringLiteral("mobile");
        cglobal::Language = languageFromSetting(language);
        cglobal::EditPermission = 1;
        document(window, 1);
        document(window, 2);
        auto *w = static_cast<Tmobile *>(openWindow(window));
        QVERIFY(w);
        showsDocument(w, window, 2);
        if (action == QLatin1String("add")) {
            press(w->BitBtn1);
            w->products->MaskEdit1->setText(QStringLiteral("P9"));
            enter(w->products->MaskEdit1);
            w->Edit5->setText(QStringLiteral("3"));
        } else if (action == QLatin1String("change")) {
            w->DBGrid2->selectRow(1);
            press(w->BitBtn3);
            QCOMPARE(w->lineState(), EditState::Edit);
            w->Edit5->setText(QStringLiteral("3"));
        }
        deleteElsewhere(window, 2);
        prompts->clear();
        if (action == QLatin1String("delete")) {
            w->DBGrid2->selectRow(1);
            prompts->answers.push_back(true);
            press(w->BitBtn2);
        } else {
            press(w->Button2);
        }
        QCOMPARE(warnings(*prompts), 1);
        const ScreenLanguage lang = languageFromSetting(language);
        QCOMPARE(prompts->last(),
                 action == QLatin1String("add") ? DocumentGoneMessage(lang) : DocumentLineGoneMessage(lang));
        QCOMPARE(tdb->value("select count(*) from invoice1 where inv_no = ?", {number(window, 2)}).toInt(), 0);
        QCOMPARE(tdb->value("select count(*) from invoice1").toInt(), 1);
        QCOMPARE(w->lineState(), EditState::Normal);
        showsDocument(w, window, 1);
    }
};

QTEST_MAIN(TstDocumentsElsewhere)
#include "tst_documents_elsewhere.moc"
