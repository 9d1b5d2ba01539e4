/*
 * Checks what saving one quick button or one exchange rate does to a database made anew for each
 * test run. The rows are read back with plain SQL, so a result does not rest on the engine's own
 * reading code. init() marks the button rows, a test snapshots what must survive, calls
 * SaveButtonAssignment or SaveExchangeRate, then compares the whole row and a count that reveals
 * changes elsewhere. Those counts rest on the starting content: 28 buttons captioned 'old' and
 * three rates.
 */
#include "core/cglobal.h"
#include "dbsupport.h"
#include "pos/engine/buttonsetup.h"
#include "pos/engine/exchangerates.h"
#include "readonlyaccess.h"

#include <QFileInfo>
#include <QTest>

// What the quick-button setup and the exchange-rate window write: one existing row at a time, every
// value bound, a refused value leaving the row as it was.
class TestHelperWrites : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so a
    // save made by one row never shows in the next.
    void init();
    void cleanup();
    void assignButton_data();
    void assignButton();
    void refusedAssignmentChangesNothing_data();
    void refusedAssignmentChangesNothing();
    void buttonRowsAreNeverAddedOrRemoved();
    void olderFileWithNarrowerButtonColumns();
    void rate_data();
    void rate();
    void rateOfAMissingRowIsNotASave();
    void readOnlyFileSaysWhy();

private:
    // Gives the six button columns in select order, or an empty list when no row has that number.
    // NULL and the empty text both come out as an empty string here, so a test that must tell them
    // apart asks typeof() itself.
    QStringList buttonRow(const QString &number) const;
    // Gives type, name, date, rate and the storage type of the rate, or an empty list when the
    // type has no row. The fifth entry is needed because SQLite can keep text in a numeric column,
    // which the rate's text alone would not show.
    QStringList rateRow(const QString &type) const;
    // Owned by the fixture and null between tests; both row helpers read through its connection,
    // so they work only after init().
    std::unique_ptr<TestDb> tdb;
};

void TestHelperWrites::init() {
    cglobal::ResetGlobals();
    // Set after the reset so that the reset cannot undo it. The tests look for English fragments
    // such as "must be a number" in the outcome messages.
    cglobal::Language = ScreenLanguage::English;
    tdb = std::make_unique<TestDb>();
    QVERIFY(tdb->ok());
    // Gives every button known values that differ from row to row where it matters: '001' gets
    // de_show '1' and de_pict '001.jpg', '028' gets '28' and '028.jpg'. The shared caption 'old'
    // works as a marker, and counting it later tells how many rows were left alone.
    QVERIFY(tdb->exec("update declare_product set de_show = cast(cast(de_no as integer) as text),"
                      " de_pict = de_no || '.jpg', de_aliase = 'old', de_pro_no = 'P0', de_pro_name = 'Old name'"));
}

void TestHelperWrites::cleanup() {
    tdb.reset();
}

QStringList TestHelperWrites::buttonRow(const QString &number) const {
    QSqlQuery q(tdb->db());
    Exec(q, "select de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name from declare_product where de_no = ?",
         {number});
    // The list stays empty if the query fails or finds nothing. Callers that index it with [] need
    // the row to exist, while value() gives an empty string for a missing entry.
    QStringList row;
    if (q.next())
        for (int i = 0; i < 6; ++i)
            row << q.value(i).toString();
    return row;
}

QStringList TestHelperWrites::rateRow(const QString &type) const {
    QSqlQuery q(tdb->db());
    Exec(q, "select mon_type, mon_name, mon_date, mon_local, typeof(mon_local) from money_ext where mon_type = ?",
         {type});
    QStringList row;
    if (q.next())
        for (int i = 0; i < 5; ++i)
            row << q.value(i).toString();
    return row;
}

void TestHelperWrites::assignButton_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("proNo");
    QTest::addColumn<QString>("proName");
    QTest::newRow("assign a product") << "001"
                                      << "Coffee"
                                      << "A100"
                                      << "Iced coffee";
    // The empty product fields are turned into null strings by assignButton(), so this row covers
    // clearing a button as well as the NULL handling.
    QTest::newRow("make button 005 empty") << "005" << EmptyButtonCaption() << ""
                                           << "";
    QTest::newRow("last button") << "028"
                                 << "Tea"
                                 << "T1"
                                 << "Thai tea";
    QTest::newRow("quotes stay text") << "010"
                                      << "Kid's"
                                      << "B'1"
                                      << "O'ring 'x'";
    // If the caption were pasted into the SQL, its quote would close the literal and the rest
    // would run as a statement. Bound as a value, it must come back character for character.
    QTest::newRow("text that would end the statement") << "011"
                                                       << "x';delete--"
                                                       << "P1"
                                                       << "n";
    QTest::newRow("Thai caption at its width") << "012"
                                               << "กาแฟเย็นหวานน้อ"
                                               << "P2"
                                               << "กาแฟ";
    // Whatever the product register holds: a code of 15, a name of 50, the clicked name as the caption.
    const QString longThai = QStringLiteral("นมสดรสจืดพาสเจอร์ไรส์ขวดใหญ่ตราวัวแดงสูตรพิเศษหวานน้อยมาก").left(50);
    // left(50) counts UTF-16 units, so Thai vowel signs and tone marks each take one of the 50.
    // Both the code of 15 and the name of 50 sit exactly on their limits and must be accepted; one
    // more of either is refused in the refusal data.
    QTest::newRow("product code of 15 and a Thai name of 50") << "013" << longThai << "885123456789012" << longThai;
    QTest::newRow("Thai name of 20 as the caption") << "014"
                                                    << "ชาเขียวมัทฉะลาเต้เย็น"
                                                    << "P3"
                                                    << "ชาเขียวมัทฉะลาเต้เย็น";
}

void TestHelperWrites::assignButton() {
    QFETCH(QString, number);
    QFETCH(QString, caption);
    QFETCH(QString, proNo);
    QFETCH(QString, proName);
    const QStringList before = buttonRow(number);
    // Empty product fields go in as null QStrings, which Qt SQL binds as NULL when passed on
    // unchanged. The typeof() check further down therefore holds only if the save turns them into
    // empty text.
    const ButtonSaveOutcome outcome = SaveButtonAssignment(
        tdb->db(), {number, caption, proNo.isEmpty() ? QString() : proNo, proName.isEmpty() ? QString() : proName},
        cglobal::Language);
    QVERIFY2(outcome.saved, qPrintable(outcome.message));
    // de_show and de_pict as they were; the rest as typed.
    QCOMPARE(buttonRow(number), QStringList({number, before[1], before[2], caption, proNo, proName}));
    // One of the 28 marked rows lost its 'old' caption and 27 kept it. An update that missed its
    // where clause would leave 0 here, even though the comparison of the target row would still
    // pass.
    QCOMPARE(tdb->value("select count(*) from declare_product where de_aliase = 'old'").toInt(), 27);
    // An empty box is the empty text, as the rows were delivered, not NULL.
    QCOMPARE(
        tdb->value("select typeof(de_pro_no) || typeof(de_pro_name) from declare_product where de_no = ?", {number})
            .toString(),
        QStringLiteral("texttext"));
}

void TestHelperWrites::refusedAssignmentChangesNothing_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("proNo");
    QTest::addColumn<QString>("proName");
    QTest::addColumn<QString>("says");
    // Each of the three length cases goes one past its limit, 51 for the caption and name and 16
    // for the code, with the other fields valid. The message must name the offending column, which
    // shows that the right check refused it.
    QTest::newRow("caption longer than a product name") << "003" << QString(51, 'c') << "P1"
                                                        << "n"
                                                        << "de_aliase";
    QTest::newRow("code longer than a product code") << "003"
                                                     << "c"
                                                     << "1234567890123456"
                                                     << "n"
                                                     << "de_pro_no";
    QTest::newRow("name longer than a product name") << "003"
                                                     << "c"
                                                     << "P1" << QString(51, 'n') << "de_pro_name";
    QTest::newRow("no such button") << "029"
                                    << "c"
                                    << "P1"
                                    << "n"
                                    << "not saved";
    // Refused although the test adds a row whose number is exactly '3', so finding a matching row
    // is not enough. It must not be taken as button 003 either.
    QTest::newRow("a number that only looks like one") << "3"
                                                       << "c"
                                                       << "P1"
                                                       << "n"
                                                       << "not saved";
}

void TestHelperWrites::refusedAssignmentChangesNothing() {
    QFETCH(QString, number);
    QFETCH(QString, caption);
    QFETCH(QString, proNo);
    QFETCH(QString, proName);
    QFETCH(QString, says);
    // The stray row makes '3' a number that an update could hit. Its own caption keeps it out of
    // the count of 'old' rows, which stays at 28 when nothing is written.
    QVERIFY(tdb->exec("insert into declare_product (de_no, de_aliase) values ('3', 'stray')"));
    const QStringList before = buttonRow("003");
    const ButtonSaveOutcome outcome =
        SaveButtonAssignment(tdb->db(), {number, caption, proNo, proName}, cglobal::Language);
    QVERIFY(!outcome.saved);
    QVERIFY2(outcome.message.contains(says), qPrintable(outcome.message));
    QCOMPARE(buttonRow("003"), before);
    // Entry 3 is de_aliase, the caption the stray row was inserted with; a save that accepted '3'
    // would have replaced it with "c".
    QCOMPARE(buttonRow("3").value(3), QStringLiteral("stray"));
    QCOMPARE(tdb->value("select count(*) from declare_product where de_aliase = 'old'").toInt(), 28);
}

void TestHelperWrites::buttonRowsAreNeverAddedOrRemoved() {
    // Removing 007 leaves 27 rows. A save that inserted when its update matched nothing would
    // bring the count back to 28.
    QVERIFY(tdb->exec("delete from declare_product where de_no = '007'"));
    const ButtonSaveOutcome outcome = SaveButtonAssignment(tdb->db(), {"007", "c", "P1", "n"}, cglobal::Language);
    QVERIFY(!outcome.saved);
    QVERIFY(!outcome.message.isEmpty());
    QCOMPARE(tdb->value("select count(*) from declare_product").toInt(), 27);
    // The reader must cope with the gap as well: it returns the 27 rows that exist, in number
    // order from 001 to 028, with no filler for 007.
    const auto rows = ReadButtonSetup(tdb->db());
    QVERIFY(rows);
    QCOMPARE(rows->size(), std::size_t(27));
    QCOMPARE(rows->front().number, QStringLiteral("001"));
    QCOMPARE(rows->back().number, QStringLiteral("028"));
}

// Files made before the button columns took the product widths still declare 15, 13 and 40: the
// values are kept whole there too, and the product widths still bound them.
void TestHelperWrites::olderFileWithNarrowerButtonColumns() {
    QVERIFY(tdb->exec("drop table declare_product"));
    // SQLite does not enforce the length in varchar(n), so a code of 15 fits a column declared
    // varchar(13). The limits have to come from the save code, not from the table.
    QVERIFY(tdb->exec("create table declare_product (de_no varchar(3), de_show varchar(3), de_pict varchar(17), "
                      "de_aliase varchar(15), de_pro_no varchar(13), de_pro_name varchar(40))"));
    QVERIFY(tdb->exec("insert into declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) "
                      "values ('001', '1', '001.jpg', '', '', '')"));
    // Fifty Thai letters take 150 bytes in UTF-8, so this passes only where the limit of 50 counts
    // characters and not bytes.
    const QString name = QString(50, QChar(0x0E01));
    const ButtonSaveOutcome saved =
        SaveButtonAssignment(tdb->db(), {"001", name, "885123456789012", name}, cglobal::Language);
    QVERIFY2(saved.saved, qPrintable(saved.message));
    QCOMPARE(buttonRow("001"), QStringList({"001", "1", "001.jpg", name, "885123456789012", name}));
    const ButtonSaveOutcome refused =
        SaveButtonAssignment(tdb->db(), {"001", "c", "1234567890123456", "n"}, cglobal::Language);
    QVERIFY(!refused.saved);
    // The limit quoted must be 15, the product width, and not the 13 this table declares.
    QVERIFY2(refused.message.contains("de_pro_no") && refused.message.contains("15"), qPrintable(refused.message));
    QCOMPARE(buttonRow("001").value(4), QStringLiteral("885123456789012"));
}

void TestHelperWrites::rate_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("saved");
    // Refused rows expect "35", the rate that row 3 starts with, so a refusal and an untouched
    // value are checked together.
    QTest::addColumn<QString>("stored"); // mon_local afterwards, as text
    QTest::addColumn<QString>("says");   // a part of the message
    QTest::newRow("rate 32.5") << "THB per USD"
                               << "32.5" << true << "32.5"
                               << "";
    // The blanks are trimmed before the number is read. The stored real 36.0 reads back as "36",
    // since a whole double is turned into text without a fraction.
    QTest::newRow("blanks around the rate") << "THB per USD"
                                            << " 36 " << true << "36"
                                            << "";
    QTest::newRow("small rate") << "USD"
                                << "0.0285" << true << "0.0285"
                                << "";
    QTest::newRow("quote in the name") << "Baht's rate"
                                       << "33" << true << "33"
                                       << "";
    // The expected text for a missing rate or name is Thai even though the language is set to
    // English.
    QTest::newRow("empty rate") << "THB per USD"
                                << "" << false << "35"
                                << "ข้อมูลไม่ครบ ไม่สามารถบันทึกได้";
    QTest::newRow("empty name") << ""
                                << "33" << false << "35"
                                << "ข้อมูลไม่ครบ ไม่สามารถบันทึกได้";
    QTest::newRow("not a number") << "THB per USD"
                                  << "abc" << false << "35"
                                  << "must be a number";
    QTest::newRow("two points") << "THB per USD"
                                << "32.5.1" << false << "35"
                                << "must be a number";
    // Refused outright, so the comma is neither dropped to give 1000 nor taken as the end of the
    // number to give 1.
    QTest::newRow("thousands comma") << "THB per USD"
                                     << "1,000" << false << "35"
                                     << "must be a number";
    QTest::newRow("a quote for a rate") << "THB per USD"
                                        << "3'3" << false << "35"
                                        << "must be a number";
    QTest::newRow("zero") << "THB per USD"
                          << "0" << false << "35"
                          << "above 0";
    QTest::newRow("negative") << "THB per USD"
                              << "-32" << false << "35"
                              << "above 0";
    QTest::newRow("beyond any amount") << "THB per USD"
                                       << "99999999999999" << false << "35"
                                       << "too large";
    // The name has 23 characters against a limit of 20, while the rate of 33 is valid. Since "35"
    // must remain, a bad name also blocks the rate: the two are saved together or not at all.
    QTest::newRow("name over 20 characters") << "Thai baht per US dollar"
                                             << "33" << false << "35"
                                             << "mon_name";
}

void TestHelperWrites::rate() {
    QFETCH(QString, name);
    QFETCH(QString, rate);
    QFETCH(bool, saved);
    QFETCH(QString, stored);
    QFETCH(QString, says);
    // Rows 1 and 2 are joined into one list and compared again after the save, so a write that
    // reached beyond row 3 shows up whether or not the save was accepted.
    const QStringList others = rateRow("1") + rateRow("2");
    const RateSaveOutcome outcome = SaveExchangeRate(tdb->db(), "3", name, rate, cglobal::Language);
    QCOMPARE(outcome.saved, saved);
    QVERIFY2(outcome.message.contains(says), qPrintable(outcome.message));
    const QStringList row = rateRow("3");
    // A refused save must leave the old name too, not just the old rate. Entry 2, the date, is
    // left out of the comparison for this row.
    QCOMPARE(row.value(1), saved ? name : QStringLiteral("THB per USD"));
    QCOMPARE(row.value(3), stored);
    QCOMPARE(row.value(4), QStringLiteral("real")); // never a text in the real column
    QCOMPARE(rateRow("1") + rateRow("2"), others);
    QCOMPARE(tdb->value("select count(*) from money_ext").toInt(), 3);
}

void TestHelperWrites::rateOfAMissingRowIsNotASave() {
    // An SQL update that matches no row still succeeds, so the absence of a database error is not
    // enough to report a save. The count of three also rules out an insert of type 9.
    const RateSaveOutcome outcome = SaveExchangeRate(tdb->db(), "9", "Euro", "38", cglobal::Language);
    QVERIFY(!outcome.saved);
    QVERIFY(outcome.message.contains("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้"));
    QCOMPARE(tdb->value("select count(*) from money_ext").toInt(), 3);
}

void TestHelperWrites::readOnlyFileSaysWhy() {
    const QString folder = QFileInfo(tdb->path()).absolutePath();
    // The folder is included because SQLite creates its journal beside the database file when it
    // writes. Being declared before conn, this object outlives it, so the second connection closes
    // while the restriction still stands.
    ReadOnlyAccess readOnly({tdb->path(), folder});
    QVERIFY(readOnly.ok());
    DbConnection conn("readonly", tdb->path());
    // Opening has to succeed on the read-only file, so that the failure tested is the one met on
    // writing.
    QVERIFY(conn.isOpen());
    const RateSaveOutcome rate = SaveExchangeRate(conn.db(), "3", "THB per USD", "33", cglobal::Language);
    QVERIFY(!rate.saved);
    // Either wording is accepted, but the message must point to file access and not merely say
    // that nothing was saved. The button save below is held only to giving some message.
    QVERIFY2(rate.message.contains("cannot be written") || rate.message.contains("read"), qPrintable(rate.message));
    const ButtonSaveOutcome button = SaveButtonAssignment(conn.db(), {"001", "c", "P1", "n"}, cglobal::Language);
    QVERIFY(!button.saved);
    QVERIFY(!button.message.isEmpty());
}

QTEST_GUILESS_MAIN(TestHelperWrites)
#include "tst_helperwrites.moc"
