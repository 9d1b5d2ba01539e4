/*
 * Runs the saving, reading and numbering of document headers against a real test database and
 * checks what reaches the tables, the number counter and the user. A typical test seeds a counter
 * in que, builds an input with newDocument, spoils or changes a few fields, and calls
 * SaveDocumentHeader with a prompter that answers from a script and logs what it was asked and
 * told. The returned header, the stored row, the counter and the logged messages are then
 * compared, so a refusal is shown to leave no trace as well as to report itself. Database,
 * prompter and global language are shared through the fixture and rebuilt by init, so a test
 * relies only on what init and its own first lines set up.
 */
#include "backoffice/engine/documentheader.h"
#include "backoffice/engine/documentparty.h"
#include "backoffice/engine/documentseries.h"
#include "backoffice/engine/headersave.h"
#include "core/cglobal.h"
#include "core/database.h"
#include "dbsupport.h"
#include "trade/docnumbering.h"
#include "trade/entrylimits.h"
#include "writelock.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace backoffice;

// Qt Test finds the private slots through the meta-object and pairs a slot with the one of the
// same name ending in _data. For such a pair init and cleanup run around each data row, so rows
// cannot see each other's documents or counters.
class TstDocumentHeader : public QObject {
    Q_OBJECT

private:
    // Replaced by init and dropped by cleanup. Tests that need a second workstation open their own
    // connection on its path, since a lock held on the same connection would not stand in its way.
    std::unique_ptr<TestDb> tdb;
    // Owned by the fixture through a raw pointer. The log grows for the whole test, so told()
    // after two saves returns the messages of both.
    ScriptedPrompter *prompts = nullptr;

    // The baseline is an input that saves once a number can be had: the prefix is the one init
    // puts in prismsys and the salesperson is the one init puts in sale. Tests change only the
    // fields they are about, so a refusal can be put down to those.
    HeaderSaveInput newDocument(int mode) const {
        HeaderSaveInput in;
        in.mode = mode;
        in.state = EditState::Add;
        in.prefix = QStringLiteral("ABCD");
        in.typeVat = QStringLiteral("0");
        in.officeNo = QStringLiteral("000");
        // A fixed clock lets the stored time be compared exactly, as 14:05:09.
        in.now = QDateTime(QDate(2026, 1, 10), QTime(14, 5, 9));
        // Copied at the time of the call, so a test that changes the global language has to do so
        // before it builds the input.
        in.language = cglobal::Language;
        HeaderEntry &e = in.entry;
        e.dateText = QStringLiteral("10/01/2026");
        e.creditIndex = 11; // 180 days
        e.creditText = QStringLiteral("180 ว.");
        e.salesperson = QStringLiteral("สมชาย");
        e.refOrder = QStringLiteral("PO-1");
        e.discountText = QStringLiteral("0");
        e.depositText = QStringLiteral("0");
        e.custNo = QStringLiteral("C01");
        e.custName = QStringLiteral("ร้านทอง");
        e.custCard = QStringLiteral("123");
        return in;
    }
    // A column name cannot be bound as a query value, so it is put into the text; pass only
    // literal names. A counter that is still NULL reads as an empty string, which is how the tests
    // recognise a series that has not started.
    QString counter(const char *column) const {
        return tdb->value(QStringLiteral("select %1 from que").arg(QLatin1String(column))).toString();
    }
    // What the user was told (the first-number question aside).
    QStringList told() const {
        QStringList out;
        // Questions are logged beside messages under the kind "input". Leaving them out lets a
        // test expect an empty list even when it had to type a first number.
        for (const auto &e : prompts->log)
            if (e.kind != QLatin1String("input"))
                out << e.text;
        return out;
    }
    // Counts the whole table, so it works as a check only because a test starts without documents.
    // Receipts, modes 3 and 4, are in order0 and need the table named.
    int headers(const char *table = "invoice") const {
        return tdb->value(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
    }

private slots:
    // The globals are reset before the language is set, since the other order could wipe the
    // language again. A check that fails here ends init early, and the test itself is then not
    // run.
    void init() {
        cglobal::ResetGlobals();
        cglobal::Language = ScreenLanguage::Thai;
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        // The four prefixes are made equal to the one in newDocument, so that whichever mode a
        // test picks, its input agrees with the settings.
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set prefix1 = 'ABCD', prefix2 = 'ABCD', prefix3 = 'ABCD', "
                                         "prefix4 = 'ABCD'")));
        // Gives the name used by newDocument a code. Without this row the salesperson would be
        // unknown and the saves expected to succeed would be refused.
        QVERIFY(tdb->exec(QStringLiteral("insert into sale (sale_no, sale_name) values ('S07', 'สมชาย')")));
        prompts = new ScriptedPrompter;
    }
    // The pointer is nulled after the delete, so that a later cleanup does no harm if init stopped
    // at a failed check before making a new prompter.
    void cleanup() {
        delete prompts;
        prompts = nullptr;
        tdb.reset();
    }

    // ---- numbering per mode -------------------------------------------------------------------
    void firstNumberOfEachMode_data() {
        // Two modes share a table but no two share a counter column, so a row fails if a save goes
        // to the right table and moves the wrong counter.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("counterColumn");
        QTest::newRow("delivery note") << 1 << "invoice"
                                       << "que_inv_n";
        QTest::newRow("tax invoice") << 2 << "invoice"
                                     << "que_inv_v";
        QTest::newRow("receipt") << 3 << "order0"
                                 << "que_ord_n";
        QTest::newRow("receipt with VAT") << 4 << "order0"
                                          << "que_ord_v";
    }
    void firstNumberOfEachMode() {
        QFETCH(int, mode);
        QFETCH(QString, table);
        QFETCH(QString, counterColumn);
        // Exactly one answer is scripted. The second save has to go on from the counter that the
        // first one left.
        prompts->inputs.push_back(QStringLiteral("000001"));
        const HeaderSaveResult first = SaveDocumentHeader(tdb->db(), newDocument(mode), *prompts);
        QVERIFY(first.saved);
        // A number is the prefix, the mode digit and six digits: mode 3 with 000001 typed gives
        // ABCD3000001, and the next save gives ABCD3000002.
        const QString key = QStringLiteral("ABCD%1").arg(mode);
        QCOMPARE(first.header.invNo, key + QStringLiteral("000001"));
        const HeaderSaveResult second = SaveDocumentHeader(tdb->db(), newDocument(mode), *prompts);
        QCOMPARE(second.header.invNo, key + QStringLiteral("000002"));
        QCOMPARE(counter(counterColumn.toLatin1().constData()), key + QStringLiteral("000002"));
        QCOMPARE(headers(table.toLatin1().constData()), 2);
        QCOMPARE(told(), QStringList()); // the first number was asked once, nothing was told
        // told() leaves questions out, so they are counted from the log itself; a second question
        // would make this 2.
        const int asked = int(std::count_if(prompts->log.begin(), prompts->log.end(),
                                            [](const auto &e) { return e.kind == QLatin1String("input"); }));
        QCOMPARE(asked, 1);
    }

    // There is one counter column for a mode, not one for a prefix. Under ABCD the stored 000041
    // simply goes on to 000042; under WXYZ it cannot be continued, so a first number is asked for,
    // and 001007 replaces the old series in the same column.
    void prefixChangeAsksForANewSeries() {
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'ABCD1000041'")));
        HeaderSaveInput in = newDocument(1);
        QCOMPARE(SaveDocumentHeader(tdb->db(), in, *prompts).header.invNo, QStringLiteral("ABCD1000042"));
        in.prefix = QStringLiteral("WXYZ");
        prompts->inputs.push_back(QStringLiteral("001007"));
        QCOMPARE(SaveDocumentHeader(tdb->db(), in, *prompts).header.invNo, QStringLiteral("WXYZ1001007"));
        QCOMPARE(counter("que_inv_n"), QStringLiteral("WXYZ1001007"));
    }

    // The messages are listed in the order they are shown. "12" fails on its length and gives two;
    // "98765x" has the six characters, gets past that check and fails as a number, which gives
    // three.
    void unusableFirstNumberSavesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("too short") << "12"
                                   << QStringList{docnumbering::NotSixDigitsMessage(ScreenLanguage::Thai),
                                                  NumberNotValidMessage()};
        QTest::newRow("not a number") << "98765x"
                                      << QStringList{docnumbering::NotNumericMessage(ScreenLanguage::Thai),
                                                     NumberingFailedText(cglobal::Language), NumberNotValidMessage()};
    }
    void unusableFirstNumberSavesNothing() {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        prompts->inputs.push_back(typed);
        QVERIFY(!SaveDocumentHeader(tdb->db(), newDocument(1), *prompts).saved);
        QCOMPARE(told(), messages);
        QCOMPARE(headers(), 0);
        // The counter is still empty, so a bad answer does not start the series and the next save
        // can ask again.
        QCOMPARE(counter("que_inv_n"), QString());
    }

    // Six digits end at 999999. From 999998 one more save succeeds, and the next has no number
    // left: it is refused instead of running over into a seventh digit or starting again, and the
    // counter stays on the last number issued.
    void seriesFullIsRefused() {
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_v = 'ABCD2999998'")));
        QCOMPARE(SaveDocumentHeader(tdb->db(), newDocument(2), *prompts).header.invNo, QStringLiteral("ABCD2999999"));
        QVERIFY(!SaveDocumentHeader(tdb->db(), newDocument(2), *prompts).saved);
        QCOMPARE(told(), QStringList({docnumbering::SeriesFullMessage(cglobal::Language, QStringLiteral("ABCD2")),
                                      NumberNotValidMessage()}));
        QCOMPARE(headers(), 1);
        QCOMPARE(counter("que_inv_v"), QStringLiteral("ABCD2999999"));
    }

    void concurrentSavesGetDistinctNumbers() {
        // The counter is started beforehand so that no save has to ask for a first number, which
        // the silent prompter in the threads is not scripted to answer.
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'ABCD1000000'")));
        const QString path = tdb->path();
        const int perThread = 25;
        // Each thread writes only to its own element, so the lists need no lock. They are read
        // after both runs are known to have ended.
        QStringList issued[2];
        int failures[2] = {0, 0};
        auto work = [&](int n) {
            // The connection is opened inside the thread because a Qt database connection may be
            // used only from the thread that created it.
            DbConnection conn(QStringLiteral("desk%1").arg(n), path);
            SilentPrompter silent;
            for (int i = 0; i < perThread; ++i) {
                // A connection that did not open yields a default result and is counted as a
                // failure, so the save is not tried on it and the loss still shows in the total.
                const HeaderSaveResult r =
                    conn.isOpen() ? SaveDocumentHeader(conn.db(), newDocument(1), silent) : HeaderSaveResult{};
                if (r.saved)
                    issued[n] << r.header.invNo;
                else
                    ++failures[n];
            }
        };
        const TwoWorkstationsRun run = RunAsTwoWorkstations(work);
        QVERIFY(run.firstEnded);
        QVERIFY(run.secondEnded);
        QCOMPARE(failures[0] + failures[1], 0);
        const QStringList all = issued[0] + issued[1];
        // A set drops duplicates, so 50 entries out of 50 saves mean that no number was handed out
        // twice. The distinct count in the table says the same of what was stored.
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), 2 * perThread);
        QCOMPARE(tdb->value(QStringLiteral("select count(distinct inv_no) from invoice")).toInt(), 2 * perThread);
        // Starting at 000000, 50 saves must end exactly at ABCD1000050. A higher counter would
        // mean a number was used up without a document, a lower one that an update was lost.
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1%1").arg(2 * perThread, 6, 10, QLatin1Char('0')));
    }

    // ---- the header save ------------------------------------------------------------------------
    void checksComeInOrder_data() {
        // The first rows are wrong in several fields at once, and each later one puts right the
        // field the row before was refused for. The single message expected therefore proves the
        // order: date, credit term, salesperson, customer.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("credit");
        QTest::addColumn<QString>("salesperson");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("message");
        QTest::newRow("all wrong: the date first") << "0"
                                                   << "31/02/2026" << -1 << ""
                                                   << ""
                                                   << "ข้อมูล วันที่ ไม่ถูกต้อง ...";
        QTest::newRow("credit before salesperson") << "0"
                                                   << "10/01/2026" << -1 << ""
                                                   << ""
                                                   << "ข้อมูล กำหนดชำระเงิน ไม่ถูกต้อง ...";
        QTest::newRow("salesperson before customer") << "1"
                                                     << "10/01/2026" << 0 << ""
                                                     << ""
                                                     << "Sales incorrect ...";
        // Two spaces stand for the customer number here, so a blank entry has to be refused like
        // an empty one.
        QTest::newRow("customer") << "0"
                                  << "10/01/2026" << 0 << "สมชาย"
                                  << "  "
                                  << "ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ ";
        QTest::newRow("customer english") << "1"
                                          << "10/01/2026" << 0 << "สมชาย"
                                          << ""
                                          << "Custermer incorrect...";
        // An empty message means that nothing is told in this language; the save is still refused
        // and writes nothing.
        QTest::newRow("lao says nothing") << "2"
                                          << "10/01/2026" << 0 << "สมชาย"
                                          << ""
                                          << "";
        QTest::newRow("unknown salesperson") << "0"
                                             << "10/01/2026" << 0 << "ไม่มีคนนี้"
                                             << "C01"
                                             << "ข้อมูล พนักงาน ไม่ถูกต้อง ...";
        // 2569 is 2026 + 543, the same year in the Buddhist era. It is refused as a date and not
        // converted.
        QTest::newRow("buddhist-era date") << "0"
                                           << "10/01/2569" << 0 << "สมชาย"
                                           << "C01"
                                           << "ข้อมูล วันที่ ไม่ถูกต้อง ...";
    }
    void checksComeInOrder() {
        QFETCH(QString, language);
        QFETCH(QString, date);
        QFETCH(int, credit);
        QFETCH(QString, salesperson);
        QFETCH(QString, customer);
        QFETCH(QString, message);
        // Set before newDocument is called, because the input takes its language from this global
        // at that moment.
        cglobal::Language = languageFromSetting(language);
        HeaderSaveInput in = newDocument(1);
        in.entry.dateText = date;
        in.entry.creditIndex = credit;
        // Index -1 is a list with nothing chosen, so its text is empty too; index 0 goes with the
        // cash text.
        in.entry.creditText = credit < 0 ? QString() : QStringLiteral("สด");
        in.entry.salesperson = salesperson;
        in.entry.custNo = customer;
        QVERIFY(!SaveDocumentHeader(tdb->db(), in, *prompts).saved);
        QCOMPARE(told(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(headers(), 0);
        // An empty counter shows that a refused entry has not used up or started a number.
        QCOMPARE(counter("que_inv_n"), QString());
    }

    // 29 February exists in 2024, so the date must pass as typed. With credit index 0 the document
    // is due the same day, and fgOk is 1, where the 180-day document in newHeaderColumns has 0.
    void leapDayOfTheGregorianYearIsADate() {
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'ABCD1000001'")));
        HeaderSaveInput in = newDocument(1);
        in.entry.dateText = QStringLiteral("29/02/2024");
        in.entry.creditIndex = 0;
        in.entry.creditText = QStringLiteral("สด");
        const HeaderSaveResult r = SaveDocumentHeader(tdb->db(), in, *prompts);
        QVERIFY2(r.saved, qPrintable(told().join('|')));
        QCOMPARE(r.header.invDate, QStringLiteral("29/02/2024"));
        QCOMPARE(r.header.dueDate, QStringLiteral("29/02/2024"));
        QCOMPARE(r.header.fgOk, 1);
    }

    void newHeaderColumns() {
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_v = 'ABCD2000006'")));
        HeaderSaveInput in = newDocument(2);
        // Quotes, a semicolon and a comment mark would break or change a statement built by
        // joining text. The comparison below expects them back exactly as typed.
        in.entry.refOrder = QStringLiteral("it's \"ours\"; drop table invoice --");
        in.entry.custNo = QStringLiteral("O'Neil");
        in.shown.retNo = QStringLiteral("OLDRET"); // a document shown before must not carry over
        in.shown.fp = QStringLiteral("x");
        in.shown.earn = Money(50);
        const HeaderSaveResult r = SaveDocumentHeader(tdb->db(), in, *prompts);
        QVERIFY2(r.saved, qPrintable(told().join('|')));
        // The queries name no document, which works because this test saves just one.
        const QVariantList row = {
            tdb->value("select inv_no from invoice"),   tdb->value("select ref_order from invoice"),
            tdb->value("select cust_no from invoice"),  tdb->value("select due_date from invoice"),
            tdb->value("select p_bill from invoice"),   tdb->value("select cust_cre from invoice"),
            tdb->value("select fg_ok from invoice"),    tdb->value("select tax_rate from invoice"),
            tdb->value("select inv_type from invoice"), tdb->value("select inv_time from invoice"),
            tdb->value("select ret_no from invoice"),   tdb->value("select fp from invoice"),
            tdb->value("select earn from invoice"),     tdb->value("select sale_no from invoice"),
            tdb->value("select of_no from invoice"),    tdb->value("select after_discount from invoice")};
        // The due date is 10 January 2026 plus 180 days, 9 July. S07 was looked up from the
        // salesperson's name, the amounts are zero because the document has no lines yet, and
        // ret_no, fp and earn are blank although the shown document had them filled.
        QCOMPARE(row, QVariantList({QStringLiteral("ABCD2000007"), in.entry.refOrder, QStringLiteral("O'Neil"),
                                    QStringLiteral("09/07/2026"), QStringLiteral("02607") + "2O'Neil",
                                    QStringLiteral("11"), 0, 7.0, QStringLiteral("2"), QStringLiteral("14:05:09"),
                                    QString(""), QString(""), 0.0, QStringLiteral("S07"), QStringLiteral("000"), 0.0}));
    }

    void handTypedDueDateIsCheckedAndKept() {
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'ABCD1000001'")));
        HeaderSaveInput in = newDocument(1);
        // With this term the due date is taken from dueDateText and not counted from the document
        // date, so it needs a check of its own: April has no 31st. The corrected input is then
        // saved from the same object, which the refusal must have left usable.
        in.entry.creditIndex = HandTypedTerm;
        in.entry.creditText = QStringLiteral("M");
        in.entry.dueDateText = QStringLiteral("31/04/2026");
        QVERIFY(!SaveDocumentHeader(tdb->db(), in, *prompts).saved);
        QCOMPARE(told(), QStringList{DateIncorrectMessage(cglobal::Language)});
        in.entry.dueDateText = QStringLiteral("15/03/2026");
        QCOMPARE(SaveDocumentHeader(tdb->db(), in, *prompts).header.dueDate, QStringLiteral("15/03/2026"));
        QCOMPARE(tdb->value("select due_date from invoice").toString(), QStringLiteral("15/03/2026"));
    }

    void amountsAndWidthsAreCheckedBeforeAnyWrite_data() {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("ref");
        QTest::addColumn<bool>("tooLong");
        // The second character is the letter O, not a zero, so the text has to fail as a whole and
        // not be read as 1.
        QTest::newRow("discount no number") << "1O"
                                            << "" << false;
        QTest::newRow("negative deposit") << "-5"
                                          << "" << false;
        QTest::newRow("reference too long") << "0" << QString(51, 'x') << true;
    }
    void amountsAndWidthsAreCheckedBeforeAnyWrite() {
        QFETCH(QString, discount);
        QFETCH(QString, ref);
        QFETCH(bool, tooLong);
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'ABCD1000001'")));
        HeaderSaveInput in = newDocument(1);
        in.entry.discountText = discount;
        // The same text goes into discount and deposit. Both are wrong in the first two rows, yet
        // only one message is expected, so checking stops at the first fault.
        in.entry.depositText = discount;
        in.entry.refOrder = ref;
        QVERIFY(!SaveDocumentHeader(tdb->db(), in, *prompts).saved);
        QCOMPARE(told().size(), 1);
        // For the long reference only the number of messages is checked, not the wording.
        if (!tooLong)
            QCOMPARE(told().last(), QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
        QCOMPARE(headers(), 0);
        // The counter was started by the test, so an unchanged value shows the refusal came
        // without a number being spent.
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000001"));
    }

    // ---- names as long as the registers take -------------------------------------------------
    void registerNamesGoOnEveryDocument_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("table");
        QTest::newRow("delivery note") << 1 << "invoice";
        QTest::newRow("tax invoice") << 2 << "invoice";
        QTest::newRow("receipt") << 3 << "order0";
        QTest::newRow("receipt with VAT") << 4 << "order0";
    }
    // A party and a salesperson with names of the 80 characters the registers take go on a document, which
    // keeps their first 50 characters, never a letter without its tone mark; saved again, the document
    // finds its salesperson by the name it kept, and a mere start of a name finds nobody.
    void registerNamesGoOnEveryDocument() {
        QFETCH(int, mode);
        QFETCH(QString, table);
        // The 50th character is a letter whose tone mark is the 51st: the kept name ends before that letter.
        auto registerName = [](const QString &start) {
            // The filler brings the start up to 49 characters: a start of 31 gets 18. The letter
            // is then the 50th and its tone mark the 51st, and the rest is filled and cut to 80. A
            // start longer than 49 would move the letter and spoil the case.
            return (start + QString(49 - start.size(), QChar(0x0E21)) + QStringLiteral("ก่") +
                    QString(80, QChar(0x0E21)))
                .left(80);
        };
        const QString party = registerName(QStringLiteral("ห้างหุ้นส่วนจำกัด ทองคำเยาวราช "));
        const QString staff = registerName(QStringLiteral("สมศักดิ์ ศรีสุวรรณวงศ์ ณ อยุธยา "));
        QVERIFY(tdb->exec(QStringLiteral("insert into sale (sale_no, sale_name) values ('S80', ?)"), {staff}));
        prompts->inputs.push_back(QStringLiteral("000001"));
        HeaderSaveInput in = newDocument(mode);
        in.entry.custName = party;
        in.entry.salesperson = staff;
        const HeaderSaveResult added = SaveDocumentHeader(tdb->db(), in, *prompts);
        QVERIFY2(added.saved, qPrintable(told().join('|')));
        // Reads the only document in the table of the mode, so it names no number; it stays valid
        // after the edits because they must not add a row.
        auto stored = [&](const char *column) {
            return tdb->value(QStringLiteral("select %1 from %2").arg(QLatin1String(column), table)).toString();
        };
        // A plain cut at 50 would keep the letter and lose its mark. 49 characters are expected,
        // for the party and the salesperson alike.
        QCOMPARE(stored("cust_name"), party.left(49));
        QCOMPARE(stored("sale_name"), staff.left(49));
        QCOMPARE(stored("sale_no"), QStringLiteral("S80"));

        // This edit goes the way of a user who opens the document and saves it again: the
        // salesperson comes back as the 49 characters stored, not the 80 in the register, and must
        // still lead to S80.
        HeaderSaveInput edit = newDocument(mode);
        edit.state = EditState::Edit;
        edit.shown = ReadDocumentHeader(tdb->db(), mode, added.header.invNo).header;
        edit.entry.custName = edit.shown.custName;
        edit.entry.salesperson = edit.shown.saleName;
        edit.entry.refOrder = QStringLiteral("PO-2");
        QVERIFY2(SaveDocumentHeader(tdb->db(), edit, *prompts).saved, qPrintable(told().join('|')));
        QCOMPARE(stored("ref_order"), QStringLiteral("PO-2"));
        QCOMPARE(stored("sale_no"), QStringLiteral("S80"));

        // Twenty characters are also a start of the registered name, but not the form a document
        // keeps, so they must match nobody. The reference staying at PO-2 shows that the refused
        // edit wrote nothing.
        edit.entry.salesperson = staff.left(20);
        edit.entry.refOrder = QStringLiteral("PO-3");
        QVERIFY(!SaveDocumentHeader(tdb->db(), edit, *prompts).saved);
        QCOMPARE(stored("ref_order"), QStringLiteral("PO-2"));
    }

    void editKeepsNumberTimeAndType() {
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'ABCD1000001'")));
        HeaderSaveInput in = newDocument(1);
        const HeaderSaveResult added = SaveDocumentHeader(tdb->db(), in, *prompts);
        QVERIFY(added.saved);
        // The line as the line engine stores it: 2 x 50 less 10 %, no VAT.
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no, pro_qty, unit_price, discount, "
                                         "tax_rate, price, tax, total) values (?, 'P1', 2, 50, 10, 0, 90, 0, 90)"),
                          {added.header.invNo}));
        HeaderSaveInput edit = newDocument(1);
        edit.state = EditState::Edit;
        // The edit finds its document through the shown header, so this is read back from the
        // database and not made up.
        edit.shown = ReadDocumentHeader(tdb->db(), 1, added.header.invNo).header;
        // A later clock than at the first save. If an edit stamped the time anew, 08:00:00 would
        // be stored in place of 14:05:09.
        edit.now = QDateTime(QDate(2026, 2, 1), QTime(8, 0, 0));
        edit.entry.dateText = QStringLiteral("12/01/2026");
        edit.entry.creditIndex = 5;
        edit.entry.creditText = QStringLiteral("30 ว.");
        edit.entry.discountText = QStringLiteral("5.00");
        const HeaderSaveResult r = SaveDocumentHeader(tdb->db(), edit, *prompts);
        QVERIFY2(r.saved, qPrintable(told().join('|')));
        const HeaderRead stored = ReadDocumentHeader(tdb->db(), 1, added.header.invNo);
        QCOMPARE(stored.header.invNo, QStringLiteral("ABCD1000002"));
        QCOMPARE(stored.header.invTime, QStringLiteral("14:05:09"));
        QCOMPARE(stored.header.invType, QStringLiteral("1"));
        QCOMPARE(stored.header.invDate, QStringLiteral("12/01/2026"));
        // 12 January plus 30 days is 11 February: the due date is counted again from the new date
        // and term.
        QCOMPARE(stored.header.dueDate, QStringLiteral("11/02/2026"));
        // The total comes from the stored line, 90. The bill discount of 5 leaves 85, and without
        // VAT that is also the final sum.
        QCOMPARE(stored.header.total, Money(90));
        QCOMPARE(stored.header.discount, Money(5));
        QCOMPARE(stored.header.afterDiscount, Money(85));
        QCOMPARE(stored.header.sumTotal, Money(85));
        QCOMPARE(headers(), 1);
        // The first save took 000002 and the edit kept it, so the counter has not moved.
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000002"));
    }

    void discountUpToTheLines_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withLines"); // edited after a line of 2 x 45 (90); else a new document
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("discount"); // as stored
        // Nothing is stored for this row, so its discount column is left empty and is not
        // compared.
        QTest::newRow("new delivery note, 150") << 1 << false << "150" << false << "";
        QTest::newRow("new delivery note, none") << 1 << false << "0" << true << "0";
        QTest::newRow("new receipt, 5: kept for its lines") << 3 << false << "5" << true << "0";
        // In mode 2 a bill discount does not count, so even 150 on a document without lines is no
        // reason to refuse; it is stored as 0.
        QTest::newRow("new tax invoice, 150: no discount counts") << 2 << false << "150" << true << "0";
        QTest::newRow("delivery note, all of its lines") << 1 << true << "90" << true << "90";
        // The limit includes the full amount: 90 is accepted and 90.01 refused. The 0 expected is
        // what the first save stored, since the refused edit must leave the row alone.
        QTest::newRow("delivery note, a satang more") << 1 << true << "90.01" << false << "0";
        QTest::newRow("delivery note, hundreds of millions") << 1 << true << "999999999.99" << false << "0";
        QTest::newRow("receipt, all of its lines") << 3 << true << "90" << true << "90";
        QTest::newRow("receipt, a satang more: kept for more lines") << 3 << true << "90.01" << true << "90";
        QTest::newRow("receipt, hundreds of millions: kept for more lines")
            << 3 << true << "999999999.99" << true << "90";
    }
    // A discount takes off at most what the lines come to: a new document has none to take it from.
    // On a sales document a larger one is refused with the number message, as the till refuses it, and
    // nothing is written; a receipt keeps it, added or edited alike, and stores what it took off.
    void discountUpToTheLines() {
        QFETCH(int, mode);
        QFETCH(bool, withLines);
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        // The counters of the modes used in the rows are all started, so no row has to answer a
        // question for a first number.
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'ABCD1000001', que_inv_v = 'ABCD2000001', "
                                         "que_ord_n = 'ABCD3000001'")));
        const char *table = mode == 3 ? "order0" : "invoice";
        HeaderSaveInput in = newDocument(mode);
        if (withLines) {
            const HeaderSaveResult added = SaveDocumentHeader(tdb->db(), in, *prompts);
            QVERIFY(added.saved);
            // The line is put straight into the table after the header was saved, so the header
            // still holds zero amounts. Only the edit that follows can bring the 90 into it.
            QVERIFY(tdb->exec(QStringLiteral("insert into %1 (inv_no, pro_no, pro_qty, unit_price, discount, tax_rate,"
                                             " price, tax, total) values (?, 'P1', 2, 45, 0, 0, 90, 0, 90)")
                                  .arg(QLatin1String(mode == 3 ? "order1" : "invoice1")),
                              {added.header.invNo}));
            in.state = EditState::Edit;
            in.shown = ReadDocumentHeader(tdb->db(), mode, added.header.invNo).header;
        }
        in.entry.discountText = typed;
        const HeaderSaveResult r = SaveDocumentHeader(tdb->db(), in, *prompts);
        QCOMPARE(r.saved, saved);
        QCOMPARE(told(), saved ? QStringList() : QStringList{EntryNumberMessage()});
        // The condition is read as (withLines or saved): the document exists if it was added
        // beforehand or if this save went through.
        QCOMPARE(headers(table), withLines || saved ? 1 : 0);
        if (!withLines && !saved)
            return;
        // Reading the column as money and printing it gives one form for whole and decimal values,
        // so the text can be compared with the data row.
        const auto column = [&](const char *name) {
            return Money::fromVariant(
                       tdb->value(QStringLiteral("select %1 from %2").arg(QLatin1String(name), QLatin1String(table))))
                .toString();
        };
        QTEST(column("discount"), "discount");
        const Money total = withLines && saved ? Money(90) : Money(); // a refused edit leaves it as added
        QCOMPARE(column("total"), total.toString());
        // No row here carries VAT, so the sum is the total less the discount actually taken. For
        // 90.01 typed on a receipt that is 90 - 90 = 0, not a negative amount.
        QCOMPARE(column("sum_total"), (total - *Money::parse(column("discount"))).toString());
        if (mode == 3 && saved) // the discount typed for a receipt waits in cust_disc for its lines
            QCOMPARE(column("cust_disc"), typed);
    }

    // An edit must not turn into an add. No row has this number, so the save is refused with the
    // number message, and the table stays empty instead of getting the deleted document back.
    void editOfADocumentDeletedElsewhereIsNoSave() {
        HeaderSaveInput edit = newDocument(1);
        edit.state = EditState::Edit;
        edit.shown.invNo = QStringLiteral("ABCD1000005"); // shown, then deleted at another desk
        QVERIFY(!SaveDocumentHeader(tdb->db(), edit, *prompts).saved);
        QCOMPARE(told(), QStringList{NumberNotValidMessage()});
        QCOMPARE(headers(), 0);
    }

    void busyFileSavesNothingAndSaysSoAfterwards() {
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'ABCD1000001'")));
        DbConnection other(QStringLiteral("other"), tdb->path());
        QVERIFY(other.isOpen());
        QSqlQuery timeout(tdb->db());
        // The setting belongs to one connection, so it is made on the one that will have to wait.
        // It limits the wait for the lock to 100 milliseconds and keeps the test short.
        QVERIFY(timeout.exec(QStringLiteral("pragma busy_timeout = 100")));
        // The transaction is held on the second connection for the whole save, as a busy desk
        // would hold it, and given up before the results are read.
        Transaction hold(other.db());
        QVERIFY(hold.begin());
        QVERIFY(!SaveDocumentHeader(tdb->db(), newDocument(1), *prompts).saved);
        hold.rollback();
        QCOMPARE(told().size(), 1);
        QCOMPARE(headers(), 0);
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000001"));
    }

    void failureIsToldAfterTheLockIsGone() {
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'ABCD1000001'")));
        // The trigger makes the insert fail inside the save. In SQLite raise(abort) undoes only
        // the failing statement and leaves the transaction open, so the counter is unchanged at
        // the end only if the save rolls back the rest itself.
        QVERIFY(tdb->exec(QStringLiteral("create trigger refuse before insert on invoice "
                                         "begin select raise(abort, 'refused'); end")));
        // Another workstation tries to write while the message is on screen.
        WriteLockProbingPrompter probing(tdb->path());
        QVERIFY(!SaveDocumentHeader(tdb->db(), newDocument(1), probing).saved);
        // One entry means that one message was shown, and "free" that the other workstation could
        // write at that moment. A message shown with the transaction still open would block every
        // other desk until the user answered.
        QCOMPARE(probing.results, QStringList{QStringLiteral("free")});
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000001"));
        QCOMPARE(headers(), 0);
    }

    // ---- series, parties -----------------------------------------------------------------------
    void seriesMovesWithinItsOwnKind() {
        // Three numbers belong to ABCD1. The one with mode digit 2 and the one with prefix ABCE
        // are there to be passed over by the calls below.
        for (const char *no : {"ABCD1000001", "ABCD1000002", "ABCD2000001", "ABCD1000003", "ABCE1000009"})
            QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no) values (?)"), {QString::fromLatin1(no)}));
        const DocumentSeries s(tdb->db(), 1, QStringLiteral("ABCD"));
        QCOMPARE(s.last().value(), QStringLiteral("ABCD1000003"));
        QCOMPARE(s.first().value(), QStringLiteral("ABCD1000001"));
        QCOMPARE(s.before(QStringLiteral("ABCD1000003")).value(), QStringLiteral("ABCD1000002"));
        // Past the last number the answer is an empty text and not an error, and at(3) and an
        // unknown prefix behave the same way.
        QCOMPARE(s.after(QStringLiteral("ABCD1000003")).value(), QString());
        QCOMPARE(s.count().value(), 3);
        // Positions count from 0, so 1 is the second of three and 3 is already past the end.
        QCOMPARE(s.at(1).value(), QStringLiteral("ABCD1000002"));
        QCOMPARE(s.at(3).value(), QString());
        QCOMPARE(DocumentSeries(tdb->db(), 2, QStringLiteral("ABCD")).count().value(), 1);
        QCOMPARE(DocumentSeries(tdb->db(), 1, QStringLiteral("NONE")).last().value(), QString());
    }

    void partyByCodeAndTelephone() {
        // The doubled quote is SQL for a single one, so the code is C'1. Both customers have the
        // same telephone number, to see which of them is returned.
        QVERIFY(tdb->exec(QStringLiteral("insert into customer (cust_no, cust_name, cust_tel, cust_cre, cust_disc, "
                                         "cust_group, cust_add4) values ('C''1', 'ลูกค้า', '081-1', '30 ว.', 5, "
                                         "'C', 'เชียงใหม่'), ('C2', 'สอง', '081-1', 'สด', 0, 'A', '')")));
        // The same code is given to a supplier under another name, so the name that comes back
        // tells which register was searched: mode 1 looks among customers, mode 4 among suppliers.
        QVERIFY(tdb->exec(QStringLiteral("insert into supply (cust_no, cust_name) values ('C''1', 'ผู้ขาย')")));
        const PartyRead byCode = FindPartyByCode(tdb->db(), 1, QStringLiteral("C'1"));
        QVERIFY(byCode.found);
        QCOMPARE(byCode.party.name, QStringLiteral("ลูกค้า"));
        QCOMPARE(byCode.party.discount, Money(5));
        QCOMPARE(byCode.party.add4, QStringLiteral("เชียงใหม่"));
        QCOMPARE(FindPartyByCode(tdb->db(), 4, QStringLiteral("C'1")).party.name, QStringLiteral("ผู้ขาย"));
        QVERIFY(!FindPartyByCode(tdb->db(), 1, QStringLiteral("C")).found); // whole codes only
        // Joined into the query text this would match every customer. It has to be looked up as an
        // ordinary code that nobody has.
        QVERIFY(!FindPartyByCode(tdb->db(), 1, QStringLiteral("' or '1'='1")).found);
        const PartyRead byTel = FindCustomerByTelephone(tdb->db(), QStringLiteral("081-1"));
        QVERIFY(byTel.found);
        QCOMPARE(byTel.party.code, QStringLiteral("C'1"));
        QVERIFY(!FindCustomerByTelephone(tdb->db(), QStringLiteral("081")).found);
        QCOMPARE(SalespersonCode(tdb->db(), QStringLiteral("สมชาย")).value(), QStringLiteral("S07"));
        // An unknown name gives an empty code and not a failed query, which lets a caller tell
        // "nobody" from a database error.
        QCOMPARE(SalespersonCode(tdb->db(), QStringLiteral("x")).value(), QString());
    }

    void totalsOfTheStoredLines_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typeVat");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("disc");
        QTest::addColumn<QString>("billDiscount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("sum");
        // The line's amount and VAT as the line engine stores them.
        QTest::addColumn<double>("linePrice");
        QTest::addColumn<double>("lineTax");
        // 2 x 50 less 10 % is 90, and the bill discount of 5 leaves 85.
        QTest::newRow("mode 1 discounts") << 1 << "0" << 2.0 << 50.0 << 10.0 << "5"
                                          << "90"
                                          << "0"
                                          << "85"
                                          << "85" << 90.0 << 0.0;
        // VAT type 0 puts the tax on top: 100 + 7 = 107. The bill discount of 5 changes nothing in
        // this mode, so the amount after discount stays 100.
        QTest::newRow("mode 2 on top") << 2 << "0" << 1.0 << 100.0 << 0.0 << "5"
                                       << "100"
                                       << "7"
                                       << "100"
                                       << "107" << 100.0 << 7.0;
        // With VAT type 1 the price already contains the tax: of 107 stored on the line, 7 is tax
        // and 100 the total, so the sum is 107 again.
        QTest::newRow("mode 2 inside") << 2 << "1" << 1.0 << 107.0 << 0.0 << "0"
                                       << "100"
                                       << "7"
                                       << "100"
                                       << "107" << 107.0 << 7.0;
    }
    void totalsOfTheStoredLines() {
        QFETCH(int, mode);
        QFETCH(QString, typeVat);
        QFETCH(double, qty);
        QFETCH(double, price);
        QFETCH(double, disc);
        QFETCH(QString, billDiscount);
        QFETCH(QString, total);
        QFETCH(QString, tax);
        QFETCH(QString, after);
        QFETCH(QString, sum);
        QFETCH(double, linePrice);
        QFETCH(double, lineTax);
        // Only a line is stored and no header D1, so the totals have to come from the lines and
        // the arguments alone. The rate is 7 in every row, also in mode 1, where the tax must
        // still be 0.
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no, pro_qty, unit_price, discount, "
                                         "tax_rate, price, tax) values ('D1', 'P', ?, ?, ?, 7, ?, ?)"),
                          {qty, price, disc, linePrice, lineTax}));
        const DocumentTotals t =
            ReadDocumentTotals(tdb->db(), mode, QStringLiteral("D1"), typeVat, *Money::parse(billDiscount), Money(10))
                .value();
        QCOMPARE(t.bill.total, *Money::parse(total));
        QCOMPARE(t.bill.tax, *Money::parse(tax));
        QCOMPARE(t.afterDiscount, *Money::parse(after));
        QCOMPARE(t.bill.sumTotal, *Money::parse(sum));
        // The 10 passed as the last argument is taken off the sum and nowhere else: 85 leaves a
        // balance of 75, and 107 leaves 97.
        QCOMPARE(t.balance, *Money::parse(sum) - Money(10));
    }
};

// Gives the test a core application without a display, which is enough for the SQL drivers. The
// moc output is included after it because the class with Q_OBJECT is declared in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TstDocumentHeader)
#include "tst_document_header.moc"
