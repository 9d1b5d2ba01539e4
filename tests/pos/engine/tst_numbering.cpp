/*
 * Checks how sale bills get their numbers and what happens to the counters on refusal, deletion, a
 * held lock and simultaneous use. Most tests set a column of the table que, which holds the last
 * number of a series, call CreateBillHeader with a prompter that answers from a script, and
 * compare the returned header, the counter and the rows of invoice. A number is a four-character
 * prefix, a mode digit and six running digits, so ABCD1000041 is followed by ABCD1000042. Deletion
 * works the other way round: DeleteDocument recomputes the counters from the documents that
 * remain. The database and the globals are set up anew for each test, so no test depends on the
 * counters of another.
 */
#include "core/cglobal.h"
#include "core/database.h"
#include "dbsupport.h"
#include "pos/engine/billdelete.h"
#include "pos/engine/salebill.h"
#include "trade/docnumbering.h"
#include "writelock.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace docnumbering;

// The _data functions use these types as columns, and QTest stores and fetches column values
// through the meta-type system.
Q_DECLARE_METATYPE(docnumbering::NextStatus)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(ScreenLanguage)

class TstNumbering : public QObject {
    Q_OBJECT

private:
    // Created in init and dropped in cleanup; the helpers below dereference it unchecked, so they
    // work only between the two.
    std::unique_ptr<TestDb> tdb;

    // A complete cash bill that a test changes only where it matters. The clock is fixed at
    // 15/03/2024 09:05:03, so dates derived from it can be compared with constants. The language
    // is read from the global at the moment of the call, so a test that switches it must do so
    // first. Mode 1 numbers from que_inv_n, mode 2 from que_inv_v.
    NewBillInput input(int mode = 1) const {
        NewBillInput in;
        in.mode = mode;
        in.ofNo = QStringLiteral("000");
        in.customer.custNo = QStringLiteral("0");
        in.customer.name = QStringLiteral("ลูกค้าเงินสด");
        in.customer.credit = QStringLiteral("สด");
        in.saleNo = QStringLiteral("001");
        in.saleName = QStringLiteral("ผู้ดูแลระบบ");
        in.now = QDateTime(QDate(2024, 3, 15), QTime(9, 5, 3));
        in.language = cglobal::Language;
        return in;
    }
    // A column name cannot be bound as a parameter, so it is pasted into the statement; pass
    // literals. A null column comes back as an empty string here, and a test that must tell the
    // two apart asks SQLite for typeof instead.
    QString counter(const char *column) const {
        return tdb->value(QStringLiteral("select %1 from que").arg(QLatin1String(column))).toString();
    }
    int bills() const { return tdb->value(QStringLiteral("select count(*) from invoice")).toInt(); }
    // A QVERIFY in a helper marks the test as failed but returns only from the helper, so the
    // calling test still runs on with the old counter.
    void setCounter(const char *column, const QString &value) const {
        QVERIFY(tdb->exec(QStringLiteral("update que set %1 = ?").arg(QLatin1String(column)), {value}));
    }

private slots:
    // QTest calls this before each test function and again before each of its data rows. Both
    // modes get the prefix ABCD, so their numbers differ in the mode digit alone, and the screen
    // is Thai because firstNumber expects the Thai messages.
    void init() {
        cglobal::ResetGlobals();
        cglobal::Language = ScreenLanguage::Thai;
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set prefix1 = 'ABCD', prefix2 = 'ABCD'")));
    }
    void cleanup() { tdb.reset(); }

    // The key is the prefix with its mode digit. A counter that is empty or belongs to another key
    // asks for a first number, while one that has the right key but no readable running part is
    // reported as broken; the two must not be mixed up, because the first case starts a series.
    void nextAfter_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("key");
        QTest::addColumn<docnumbering::NextStatus>("status");
        QTest::addColumn<QString>("number");
        QTest::newRow("empty counter") << ""
                                       << "ABCD1" << NextStatus::NeedsFirstNumber << "";
        QTest::newRow("next") << "ABCD1000041"
                              << "ABCD1" << NextStatus::Ok << "ABCD1000042";
        // The running part counts as one number with its zeros kept: 000099 becomes 000100, still
        // six digits wide.
        QTest::newRow("carry") << "ABCD1000099"
                               << "ABCD1" << NextStatus::Ok << "ABCD1000100";
        QTest::newRow("mode 2") << "ABCD2000009"
                                << "ABCD2" << NextStatus::Ok << "ABCD2000010";
        QTest::newRow("prefix changed") << "ABCD1000057"
                                        << "WXYZ1" << NextStatus::NeedsFirstNumber << "";
        // The counter does begin with the key ABC1, yet a three-character prefix is not continued
        // and leads to a first number.
        QTest::newRow("short prefix") << "ABC1000005"
                                      << "ABC1" << NextStatus::NeedsFirstNumber << "";
        QTest::newRow("last number") << "ABCD1999998"
                                     << "ABCD1" << NextStatus::Ok << "ABCD1999999";
        // Six digits end at 999999. The series stops there instead of wrapping to 000000, which
        // would repeat numbers, or growing a seventh digit.
        QTest::newRow("series full") << "ABCD1999999"
                                     << "ABCD1" << NextStatus::SeriesFull << "";
        QTest::newRow("not a number") << "ABCD10000x1"
                                      << "ABCD1" << NextStatus::BadCounter << "";
        // The counter equals its key, so nothing is left to count on; this is a broken counter and
        // not an empty one.
        QTest::newRow("no running part") << "ABCD1"
                                         << "ABCD1" << NextStatus::BadCounter << "";
    }
    // Works on strings alone. In the rows above a number comes back with Ok and is empty for the
    // three other statuses, so a caller has to look at the status first.
    void nextAfter() {
        QFETCH(QString, stored);
        QFETCH(QString, key);
        QFETCH(docnumbering::NextStatus, status);
        QFETCH(QString, number);
        const Next n = NextAfter(stored, key);
        QCOMPARE(n.status, status);
        QCOMPARE(n.number, number);
    }

    // The first bill of a series asks for its first number; what the cashier answers decides.
    void firstNumber_data() {
        // The messages stand in the order in which they are shown. The digit check and the length
        // check are independent, so one answer can earn both refusals, the numeric one first.
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("messages");
        const QString notNumeric = NotNumericMessage(ScreenLanguage::Thai);
        const QString notSix = NotSixDigitsMessage(ScreenLanguage::Thai);
        QTest::newRow("accepted default")
            << std::optional<QString>(QStringLiteral("000001")) << "ABCD1000001" << QStringList();
        // An optional without a value is a cancelled input box and takes the default 000001. That
        // differs from confirming an empty text, the last row, which is refused on both counts.
        QTest::newRow("cancelled gives default") << std::optional<QString>() << "ABCD1000001" << QStringList();
        QTest::newRow("typed") << std::optional<QString>(QStringLiteral("001007")) << "ABCD1001007" << QStringList();
        QTest::newRow("short") << std::optional<QString>(QStringLiteral("12")) << "" << QStringList{notSix};
        QTest::newRow("letter") << std::optional<QString>(QStringLiteral("12a456")) << ""
                                << QStringList{notNumeric, notSix};
        // With its sign this answer has six characters, so the length passes and only the digit
        // check refuses it. The next row is the reverse: all digits, but seven of them.
        QTest::newRow("negative") << std::optional<QString>(QStringLiteral("-00001")) << "" << QStringList{notNumeric};
        QTest::newRow("seven digits") << std::optional<QString>(QStringLiteral("1234567")) << "" << QStringList{notSix};
        QTest::newRow("empty") << std::optional<QString>(QString()) << "" << QStringList{notNumeric, notSix};
    }
    // An empty expected number doubles as the mark of a refused answer. A refusal must leave no
    // trace: no bill returned, the counter still empty and no row in invoice.
    void firstNumber() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, number);
        QFETCH(QStringList, messages);
        ScriptedPrompter p;
        p.inputs.push_back(answer);
        const std::optional<CreatedBill> bill = CreateBillHeader(tdb->db(), input(), p);
        QCOMPARE(p.log.front().kind, QStringLiteral("input"));
        QCOMPARE(p.log.front().text, FirstNumberPrompt(cglobal::Language));
        // The first entry of the log is the question itself, so the refusals start at index 1.
        QCOMPARE(p.texts().mid(1), messages);
        QCOMPARE(bill.has_value(), !number.isEmpty());
        QCOMPARE(counter("que_inv_n"), number);
        QCOMPARE(bills(), number.isEmpty() ? 0 : 1);
        if (bill)
            QCOMPARE(bill->header.invNo, number);

        // The next bill follows the counter without a question, or asks again when none was issued.
        ScriptedPrompter again;
        again.inputs.push_back(QStringLiteral("000001"));
        const std::optional<CreatedBill> second = CreateBillHeader(tdb->db(), input(), again);
        QVERIFY(second);
        // The queued answer is used up only when a question is asked. After 001007 the second bill
        // is ABCD1001008 and the log stays empty; after the refused 12 it is ABCD1000001 with one
        // entry in the log.
        QCOMPARE(again.log.size(), number.isEmpty() ? std::size_t(1) : std::size_t(0));
        QCOMPARE(second->header.invNo,
                 number.isEmpty() ? QStringLiteral("ABCD1000001") : NextAfter(number, QStringLiteral("ABCD1")).number);
    }

    // The first-number question and its refusals speak the screen language; an English or a Lao screen
    // shows no Thai.
    void firstNumberQuestionInTheScreenLanguage_data() {
        QTest::addColumn<ScreenLanguage>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("notSix");
        QTest::newRow("th") << ScreenLanguage::Thai << "กำหนดเลขที่ใบสำคัญครั้งแรก"
                            << "เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001"
                            << "ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.";
        QTest::newRow("en") << ScreenLanguage::English << "Set Number of The first Bill"
                            << "Numeric 6 Digit Etc 001007  Default value = 000001"
                            << "Not 6 digits. Cancelled: please start again.";
        QTest::newRow("lo") << ScreenLanguage::Lao << "ກຳນົດເລກທີ່ບິນທຳອິດ"
                            << "ເລກ 6 ຫຼັກ ເຊັ່ນ 001007 ຖ້າບໍ່ປ້ອນແມ່ນ 000001"
                            << "ບໍ່ຄົບ 6 ຫຼັກ. ຍົກເລີກແລ້ວ ກະລຸນາເລີ່ມໃໝ່.";
    }
    void firstNumberQuestionInTheScreenLanguage() {
        QFETCH(ScreenLanguage, language);
        QFETCH(QString, caption);
        QFETCH(QString, prompt);
        QFETCH(QString, notSix);
        // input() copies this global into the bill, so it has to be set before the first
        // CreateBillHeader for the prompts to follow the row.
        cglobal::Language = language;
        QCOMPARE(FirstNumberCaption(language), caption);
        const QString notNumeric = NotNumericMessage(language);
        QVERIFY(!notNumeric.isEmpty());
        // The Unicode block for Thai ends at U+0E7F and Lao begins at U+0E80, so the pattern finds
        // stray Thai letters without tripping over Lao text.
        static const QRegularExpression thai(QStringLiteral("[\\x{0E00}-\\x{0E7F}]"));
        if (language != ScreenLanguage::Thai)
            for (const QString &text : {caption, prompt, notSix, notNumeric})
                QVERIFY2(!text.contains(thai), qPrintable(text));

        // A refused answer, then the default.
        ScriptedPrompter p;
        // Five characters with a letter among them fail both checks, which brings out both
        // refusals in a single run.
        p.inputs.push_back(QStringLiteral("12a45"));
        QVERIFY(!CreateBillHeader(tdb->db(), input(), p));
        QCOMPARE(p.texts(), (QStringList{prompt, notNumeric, notSix}));
        QCOMPARE(bills(), 0);
        // With the log of the refused try gone, the last comparison shows that the second try
        // asked one question and gave no refusal.
        p.clear();
        p.inputs.push_back(QStringLiteral("000001"));
        QVERIFY(CreateBillHeader(tdb->db(), input(), p));
        QCOMPARE(p.texts(), QStringList{prompt});
    }

    void prefixChangeAsksAgain() {
        // The counter is in order for ABCD1, but the settings now give the key WXYZ1, which it
        // does not begin with. The new series starts from the answer 000001; the old running
        // number 57 is not carried over.
        setCounter("que_inv_n", QStringLiteral("ABCD1000057"));
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set prefix1 = 'WXYZ'")));
        ScriptedPrompter p;
        p.inputs.push_back(QStringLiteral("000001"));
        const std::optional<CreatedBill> bill = CreateBillHeader(tdb->db(), input(), p);
        QVERIFY(bill);
        QCOMPARE(p.log.size(), std::size_t(1));
        QCOMPARE(bill->header.invNo, QStringLiteral("WXYZ1000001"));
        QCOMPARE(bill->prefix, QStringLiteral("WXYZ"));
    }

    void modesKeepTheirOwnCounters() {
        // Each counter already holds a number of its own series, so neither bill asks a question.
        // Mode 2 goes first, so a bill that advanced the wrong column would show in the mode 1
        // number or in the counters read afterwards.
        setCounter("que_inv_n", QStringLiteral("ABCD1000041"));
        setCounter("que_inv_v", QStringLiteral("ABCD2000009"));
        ScriptedPrompter p;
        QCOMPARE(CreateBillHeader(tdb->db(), input(2), p)->header.invNo, QStringLiteral("ABCD2000010"));
        QCOMPARE(CreateBillHeader(tdb->db(), input(1), p)->header.invNo, QStringLiteral("ABCD1000042"));
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000042"));
        QCOMPARE(counter("que_inv_v"), QStringLiteral("ABCD2000010"));
        QVERIFY(p.log.empty());
    }

    // A customer and a cashier with names of the 80 characters the registers take make a bill, which
    // keeps their first 50 characters.
    void registerNamesGoOnTheBill() {
        setCounter("que_inv_n", QStringLiteral("ABCD1000041"));
        NewBillInput in = input();
        // Adding 80 letters and cutting gives exactly 80 characters whatever the length of the
        // lead text. Thai and Lao letters are one QChar each but three bytes in UTF-8, so
        // comparing the first 50 also shows that the limit counts characters and not bytes.
        in.customer.name = (QStringLiteral("ห้างหุ้นส่วนจำกัด ทองคำเยาวราช ") + QString(80, QChar(0x0E21))).left(80);
        in.saleName = (QStringLiteral("ສົມສັກ ສີສຸວັນ ") + QString(80, QChar(0x0E99))).left(80);
        ScriptedPrompter p;
        const std::optional<CreatedBill> bill = CreateBillHeader(tdb->db(), in, p);
        QVERIFY2(bill, qPrintable(p.texts().join('|')));
        QCOMPARE(tdb->value(QStringLiteral("select cust_name from invoice")).toString(), in.customer.name.left(50));
        QCOMPARE(tdb->value(QStringLiteral("select sale_name from invoice")).toString(), in.saleName.left(50));
    }

    // A counter set back behind the bills of its series, or a first number typed that a bill already has,
    // never gives a new bill an old one's number (the two would share their lines).
    void counterBehindItsDocumentsGoesOnAfterThem_data() {
        // Two ways to reach a number that is taken: a counter whose successor exists, and an empty
        // counter answered with an existing number.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("counter set back") << QStringLiteral("ABCD1000008") << QString();
        QTest::newRow("first number in use") << QString() << QStringLiteral("000009");
    }
    void counterBehindItsDocumentsGoesOnAfterThem() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        // From 000007 the loop issues 000008 and 000009. Setting the counter back to 000008 makes
        // 000009 the next candidate, and the other row types 000009 directly; both must move on to
        // 000010.
        setCounter("que_inv_n", QStringLiteral("ABCD1000007"));
        ScriptedPrompter p;
        for (int i = 0; i < 2; ++i)
            QVERIFY(CreateBillHeader(tdb->db(), input(), p));
        setCounter("que_inv_n", stored);
        // Only the row that empties the counter meets the first-number question, so only that row
        // queues an answer.
        if (!typed.isEmpty())
            p.inputs.push_back(typed);
        const std::optional<CreatedBill> bill = CreateBillHeader(tdb->db(), input(), p);
        QVERIFY2(bill, qPrintable(p.texts().join('|')));
        QCOMPARE(bill->header.invNo, QStringLiteral("ABCD1000010"));
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000010"));
        QCOMPARE(tdb->value(QStringLiteral("select count(distinct inv_no) from invoice")).toInt(), 3);
    }

    void exhaustedSeriesIsRefused() {
        // The refusal names the key with its mode digit, ABCD1, because the other mode's series
        // may still have room. The counter stays at its last number, so a further attempt is
        // refused as well.
        setCounter("que_inv_n", QStringLiteral("ABCD1999999"));
        ScriptedPrompter p;
        QVERIFY(!CreateBillHeader(tdb->db(), input(), p));
        QCOMPARE(p.texts(), QStringList{SeriesFullMessage(cglobal::Language, QStringLiteral("ABCD1"))});
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1999999"));
        QCOMPARE(bills(), 0);
    }

    void unreadableCounterIsRefused() {
        // The counter has the right key but a letter in its running part. The failure message is
        // the sole text in the log: no first number is asked for, which would start the series
        // over.
        setCounter("que_inv_n", QStringLiteral("ABCD10000x1"));
        ScriptedPrompter p;
        QVERIFY(!CreateBillHeader(tdb->db(), input(), p));
        QCOMPARE(p.texts(), QStringList{NumberingFailedMessage()});
        QCOMPARE(bills(), 0);
    }

    // The header carries the new sale bill's columns; a quote in a name is stored as typed.
    void headerColumns() {
        setCounter("que_inv_n", QStringLiteral("ABCD1000122"));
        NewBillInput in = input();
        in.customer.custNo = QStringLiteral("00000123");
        in.customer.name = QStringLiteral("O'Brien's shop");
        in.customer.card = QStringLiteral("1234567890123");
        in.customer.birth = QStringLiteral("01/02/2530");
        in.customer.credit = QStringLiteral("0 ด.");
        in.customer.discount = *Money::parse(QStringLiteral("2.5"));
        ScriptedPrompter p;
        QVERIFY(CreateBillHeader(tdb->db(), in, p));
        QSqlQuery q(tdb->db());
        QVERIFY(q.exec(QStringLiteral("select * from invoice")));
        QVERIFY(q.next());
        const QSqlRecord r = q.record();
        // The dates come from the fixed clock of input(). A credit of zero months falls due on the
        // last day of the bill's own month, hence 31/03/2024. The two pieces of p_bill are joined
        // by the compiler into the same key that billingKey() checks. Numbers are compared as
        // numbers, because QVariant converts between numeric types.
        const QVariantMap expected = {{"inv_no", "ABCD1000123"},
                                      {"of_no", "000"},
                                      {"p_bill", "024031"
                                                 "00000123"},
                                      {"inv_type", "1"},
                                      {"inv_date", "15/03/2024"},
                                      {"inv_time", "09:05:03"},
                                      {"cust_no", "00000123"},
                                      {"cust_name", "O'Brien's shop"},
                                      {"cust_card", "1234567890123"},
                                      {"cust_birth", "01/02/2530"},
                                      {"sale_no", "001"},
                                      {"sale_name", "ผู้ดูแลระบบ"},
                                      {"tax_rate", 7.0},
                                      {"total", 0.0},
                                      {"tax", 0.0},
                                      {"sum_total", 0.0},
                                      {"due_date", "31/03/2024"},
                                      {"fg_bill", 0},
                                      {"fg_money", 0},
                                      {"fg_ok", 1},
                                      {"cust_cre", "0 ด."},
                                      {"cust_disc", 2.5},
                                      {"earn", 0.0},
                                      {"discount", 0.0}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(r.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ") + r.value(it.key()).toString()));
        // A null would read as an empty string too, so the second half of the check is what proves
        // that these columns hold empty text.
        for (const char *empty : {"ret_no", "ref_bill", "warn_date", "ret_date", "ref_order", "get_bill", "get_money",
                                  "money_ok", "fp", "fg_end", "fg_bye"})
            QVERIFY2(r.value(QLatin1String(empty)).toString().isEmpty() && !r.value(QLatin1String(empty)).isNull(),
                     empty);
        // One call writes one header row, and with a number already in the counter it asks
        // nothing.
        QCOMPARE(q.next(), false);
        QCOMPARE(p.log.size(), std::size_t(0));
    }

    // A bill copies the customer's credit label as the register stored it, in either screen language.
    void dueDateFromStoredLabel_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("due");
        // Days are added to the bill's date: from 15/01, 16 days reach the end of January and the
        // other 14 end on 14/02.
        QTest::newRow("thai days") << "30 ว."
                                   << "14/02/2024";
        QTest::newRow("thai one day with its blank") << "1 ว. "
                                                     << "16/01/2024";
        // Cash falls due on the date of the bill, and the label is recognised in capitals.
        QTest::newRow("english cash in capitals") << "CASH"
                                                  << "15/01/2024";
        QTest::newRow("english days") << "30 d."
                                      << "14/02/2024";
        // Months run to a month's end and not to the same day: one month from 15/01/2024 is
        // 29/02/2024, the last day of February in a leap year.
        QTest::newRow("english month") << "1 m."
                                       << "29/02/2024";
        // An unknown label is no error; the bill is then due on its own date, as with cash.
        QTest::newRow("no such term") << "xyz"
                                      << "15/01/2024";
    }
    // The function receives a date and a label but no language. The screen is Thai in all these
    // rows, so the English labels have to be understood regardless of it.
    void dueDateFromStoredLabel() {
        QFETCH(QString, label);
        QFETCH(QString, due);
        QCOMPARE(RecalcDueDate("15/01/2024", label), due);
    }

    void billingKey() {
        QCOMPARE(BillingKey(QStringLiteral("15/03/2024"), 1, QStringLiteral("00000123")),
                 QStringLiteral("024031") + QStringLiteral("00000123"));
    }

    // Deleting a bill sets each counter back to the highest number left in its series, with the
    // window's copies of the sale prefixes; the two service counters are left without a value.
    void deleteDocumentRewritesCounters() {
        // Once ABCD1000007 is gone, ABCD1000005 is the highest of its series. The other two are
        // decoys: with WXYZ as the prefix of mode 2 the key is WXYZ2, which neither ABCD2000003
        // nor WXYZ1000900 begins with, so que_inv_v ends up empty.
        for (const char *no : {"ABCD1000005", "ABCD1000007", "ABCD2000003", "WXYZ1000900"})
            QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no) values (?)"), {QLatin1String(no)}));
        // Two lines of the same product, so linesDeleted has to count rows and not products.
        for (int i = 0; i < 2; ++i)
            QVERIFY(tdb->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no) values ('ABCD1000007', 'P')")));
        QVERIFY(tdb->exec(QStringLiteral("insert into order0 (inv_no) values ('RECN3000011')")));
        // The counters get values first so that a rewrite can be seen: X and Y must become null,
        // and QUON7000004, which has no document behind it, must become empty text. que_ord_n is
        // not set here, so its later value can only come from the row in order0.
        QVERIFY(tdb->exec(QStringLiteral("update que set que_srv_n = 'X', que_srv_v = 'Y', que_inv_n = 'ABCD1000007', "
                                         "que_quo_n = 'QUON7000004'")));
        // The window numbers mode 2 under WXYZ since its first activation; the settings say ABCD.
        const DeleteBillResult r = DeleteDocument(
            tdb->db(), QStringLiteral("ABCD1000007"),
            {QStringLiteral("ABCD"), QStringLiteral("WXYZ"), QStringLiteral("RECN"), QStringLiteral("RECV")},
            cglobal::Language);
        QCOMPARE(r.status, DeleteBillStatus::Deleted);
        QCOMPARE(r.linesDeleted, 2);
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice1")).toInt(), 0);
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000005"));
        QCOMPARE(counter("que_inv_v"), QString());
        QCOMPARE(counter("que_ord_n"), QStringLiteral("RECN3000011"));
        // counter() shows null and empty text alike, so the type is read from SQLite itself.
        for (const char *column : {"que_srv_n", "que_srv_v"})
            QCOMPARE(tdb->value(QStringLiteral("select typeof(%1) from que").arg(QLatin1String(column))).toString(),
                     QStringLiteral("null"));
        // A series without documents is empty text: its next bill asks for a first number.
        for (const char *column : {"que_inv_v", "que_ord_v", "que_quo_n", "que_quo_v", "que_quo2_n", "que_quo2_v"})
            QCOMPARE(tdb->value(QStringLiteral("select typeof(%1) || ':' || coalesce(%1, '') from que")
                                    .arg(QLatin1String(column)))
                         .toString(),
                     QStringLiteral("text:"));
    }

    // A counter write that fails takes the deletion back with it.
    void failedCounterWriteKeepsTheBill() {
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no) values ('ABCD1000001')")));
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no) values ('ABCD1000001', 'P')")));
        setCounter("que_inv_n", QStringLiteral("ABCD1000001"));
        // The trigger aborts each update of que, so it can only be created after setCounter, which
        // is such an update.
        QVERIFY(tdb->exec(QStringLiteral("create trigger refuse before update on que "
                                         "begin select raise(abort, 'refused'); end")));
        const DeleteBillResult r =
            DeleteDocument(tdb->db(), QStringLiteral("ABCD1000001"),
                           {QStringLiteral("ABCD"), QStringLiteral("ABCD"), QString(), QString()}, cglobal::Language);
        // The status names the step that failed and the error carries the text raised by the
        // trigger. The header, its line and the old counter must all still be there, so the
        // deletes and the counter write have to share one transaction.
        QCOMPARE(r.status, DeleteBillStatus::CounterFailed);
        QVERIFY(r.error.contains(QStringLiteral("refused")));
        QCOMPARE(bills(), 1);
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice1")).toInt(), 1);
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000001"));
    }

    // A workstation holding the write lock makes the bill start fail with the lock message and
    // leaves counter and header untouched.
    void lockedDatabase() {
        setCounter("que_inv_n", QStringLiteral("ABCD1000001"));
        // SQLite locks work between connections, so the lock has to be held by a second connection
        // to the same file; a transaction on the test's own connection would not stand in its way.
        DbConnection other(QStringLiteral("other"), tdb->path());
        QVERIFY(other.isOpen());
        Transaction hold(other.db());
        QVERIFY(hold.begin());
        ScriptedPrompter p;
        QVERIFY(!CreateBillHeader(tdb->db(), input(), p));
        QCOMPARE(p.texts(), QStringList{LockedMessage()});
        // The holder has written nothing and rolls back, so whatever the checks below find in the
        // counter and in invoice is the doing of the refused bill start.
        hold.rollback();
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000001"));
        QCOMPARE(bills(), 0);
    }

    // Two workstations starting bills at the same moment on one file never get the same number.
    void failedBillStartIsToldAfterTheLockIsGone() {
        setCounter("que_inv_n", QStringLiteral("ABCD1000001"));
        // Here it is the header insert that fails. Afterwards the counter must read 000001, or a
        // number would be used up without a bill.
        QVERIFY(tdb->exec(QStringLiteral("create trigger refuse before insert on invoice "
                                         "begin select raise(abort, 'refused'); end")));
        // Another workstation tries to write while the message is on screen.
        WriteLockProbingPrompter probing(tdb->path());
        // A message can stay on screen for as long as the cashier leaves it there, and a lock held
        // meanwhile would stop the other workstations. The single result "free" means that one
        // message came up and that writing was possible at that moment.
        QVERIFY(!CreateBillHeader(tdb->db(), input(), probing));
        QCOMPARE(probing.results, QStringList{QStringLiteral("free")});
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1000001"));
    }

    void concurrentBillsGetDistinctNumbers() {
        setCounter("que_inv_n", QStringLiteral("ABCD1000000"));
        const QString path = tdb->path();
        const int perThread = 40;
        // Each worker writes to its own index, so the arrays need no mutex.
        QStringList issued[2];
        int failures[2] = {0, 0};
        auto work = [&](int n) {
            // A Qt SQL connection may be used only in the thread that created it, so each worker
            // opens its own, under a name of its own.
            DbConnection conn(QStringLiteral("station%1").arg(n), path);
            // A connection that does not open is booked as 40 failures, which makes the sum
            // checked below fail instead of passing with fewer bills.
            if (!conn.isOpen()) {
                failures[n] = perThread;
                return;
            }
            SilentPrompter silent;
            NewBillInput in = input();
            for (int i = 0; i < perThread; ++i) {
                const std::optional<CreatedBill> bill = CreateBillHeader(conn.db(), in, silent);
                if (bill)
                    issued[n] << bill->header.invNo;
                else
                    ++failures[n];
            }
        };
        const TwoWorkstationsRun run = RunAsTwoWorkstations(work);
        // The arrays are read only after both workers are known to have ended, since one still
        // running could be writing to them.
        QVERIFY(run.firstEnded);
        QVERIFY(run.secondEnded);
        QCOMPARE(failures[0] + failures[1], 0);
        const QStringList all = issued[0] + issued[1];
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), 2 * perThread);
        QCOMPARE(bills(), 2 * perThread);
        QCOMPARE(tdb->value(QStringLiteral("select count(distinct inv_no) from invoice")).toInt(), 2 * perThread);
        // Eighty bills from 000000 on, padded to six digits, give ABCD1000080: no number is
        // skipped and none is given twice.
        QCOMPARE(counter("que_inv_n"), QStringLiteral("ABCD1%1").arg(2 * perThread, 6, 10, QLatin1Char('0')));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TstNumbering)
#include "tst_numbering.moc"
