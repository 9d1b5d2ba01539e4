/*
 * Checks the column widths read from the database schema and the code that relies on them. The
 * first tests ask for single widths, look for values that are too long and shorten names without
 * splitting a letter from its marks. The last two go through real writers, the settings row and
 * the user table, and prove that a refused value leaves the stored data as it was. Each test gets
 * its own database from init, and the screen language is fixed because error texts are compared.
 */
#include "core/cglobal.h"
#include "core/columnwidths.h"
#include "core/settingsstore.h"
#include "core/users.h"
#include "dbsupport.h"

#include <QTest>

// The widths the schema declares are the limits every writer keeps: a value that does not fit is
// refused whole, never cut; only a name a register holds goes on a document by its first characters.
class TestColumnWidths : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void widthsComeFromTheSchema_data();
    void widthsComeFromTheSchema();
    void charactersNotBytesAreCounted();
    void firstCharactersKeepWholeLetters_data();
    void firstCharactersKeepWholeLetters();
    void settingsRowRefusesOverLongValue();
    void usersRefuseOverLongLogin();

private:
    std::unique_ptr<TestDb> db_;
};

void TestColumnWidths::init() {
    // Reset first, then set the language; the other way round the reset could undo it, and the
    // error checks look for English words.
    cglobal::ResetGlobals();
    cglobal::Language = ScreenLanguage::English;
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
}

void TestColumnWidths::cleanup() {
    db_.reset();
}

void TestColumnWidths::widthsComeFromTheSchema_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("width");
    QTest::newRow("product code") << "product"
                                  << "pro_no" << 15;
    QTest::newRow("customer name") << "customer"
                                   << "cust_name" << 100;
    // Table and column are written in other letter case here and must still be found.
    QTest::newRow("letter case of the caller") << "Supply"
                                               << "CUST_GROUP" << 5;
    QTest::newRow("counter") << "que"
                             << "que_inv_n" << 11;
    // Width 0 means there is no limit to keep: a number column has none, and an unknown column in
    // the next row gives the same answer instead of an error.
    QTest::newRow("real column") << "sale"
                                 << "sale_com" << 0;
    QTest::newRow("no such column") << "sale"
                                    << "nothing" << 0;
}

void TestColumnWidths::widthsComeFromTheSchema() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, width);
    QCOMPARE(ColumnWidth(db_->db(), table, column), width);
}

void TestColumnWidths::charactersNotBytesAreCounted() {
    // 80 Thai characters are 240 bytes of UTF-8 and still fit a name of width 80.
    const QString thai(80, QChar(0x0E01));
    // The number in sale_com is never too long, however large, since its column has width 0.
    QVERIFY(!FindTooLong(db_->db(), "sale", {{"sale_name", thai}, {"sale_com", 1e9}}));
    // One letter more makes 81 characters against a width of 80, and the result carries both
    // figures.
    const std::optional<TooLongValue> tooLong = FindTooLong(db_->db(), "sale", {{"sale_name", thai + "x"}});
    QVERIFY(tooLong);
    QCOMPARE(tooLong->width, 80);
    QCOMPARE(tooLong->length, 81);
}

void TestColumnWidths::firstCharactersKeepWholeLetters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("kept");
    const QString m49(49, QChar(0x0E21));
    QTest::newRow("fits") << QStringLiteral("ร้านทอง") << 50 << QStringLiteral("ร้านทอง");
    QTest::newRow("exactly the width") << QString(50, 'S') << 50 << QString(50, 'S');
    QTest::newRow("latin cut") << QString(80, 'S') << 50 << QString(50, 'S');
    // The consonant is character 50 and its tone mark 51. A plain cut at 50 would keep the bare
    // consonant, so the whole letter is dropped and 49 characters remain.
    QTest::newRow("thai tone mark past the width")
        << m49 + QStringLiteral("ก่") + QString(29, QChar(0x0E21)) << 50 << m49;
    // Here 47 letters plus consonant, vowel and tone make exactly 50, so the marked letter stays
    // whole.
    QTest::newRow("thai vowel and tone within the width")
        << QString(47, QChar(0x0E21)) + QStringLiteral("กี่") + QString(30, QChar(0x0E21)) << 50
        << QString(47, QChar(0x0E21)) + QStringLiteral("กี่");
    QTest::newRow("lao vowel sign past the width")
        << QString(49, QChar(0x0E99)) + QStringLiteral("ກິ") + QString(9, 'x') << 50 << QString(49, QChar(0x0E99));
    // Width 0 is no limit, so the text comes back uncut, not empty.
    QTest::newRow("no width") << QString(120, 'S') << 0 << QString(120, 'S');
}

// A name longer than a column goes in by its first characters, cut before a letter whose marks would be left out.
void TestColumnWidths::firstCharactersKeepWholeLetters() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, kept);
    QCOMPARE(FirstCharacters(text, width), kept);
}

void TestColumnWidths::settingsRowRefusesOverLongValue() {
    const QString before = db_->value("select of_name from prismsys").toString();
    QString error;
    // of_tel would fit, but of_name has 81 characters; the row is refused as a whole, so the check
    // on of_tel below must not find the new number.
    QVERIFY(!WriteSettingsRow(db_->db(), {{"of_tel", "02-1"}, {"of_name", QString(81, 'S')}}, &error));
    QVERIFY2(error.contains("of_name") && error.contains("80") && error.contains("Nothing was saved"),
             qPrintable(error));
    QCOMPARE(db_->value("select of_name from prismsys").toString(), before);
    QVERIFY(db_->value("select of_tel from prismsys").toString() != "02-1");
    // 80 characters are the last length that fits, which pins the limit from both sides.
    QVERIFY(WriteSettingsRow(db_->db(), {{"of_name", QString(80, 'S')}}, &error));
    QCOMPARE(db_->value("select of_name from prismsys").toString(), QString(80, 'S'));
}

void TestColumnWidths::usersRefuseOverLongLogin() {
    QVERIFY(db_->exec("insert into sale (sale_no, sale_name) values ('S7', 'Seven')"));
    const int before = db_->value("select count(*) from market").toInt();
    UserInput input;
    input.perNo = "S7";
    input.name = "Seven";
    // This login has 17 characters, one more than the column takes; chop(1) below brings it to 16,
    // and the same input is then accepted.
    input.usrname = "a-login-of-17-chr";
    input.passwd = input.passwdAgain = "pw";
    input.typeUser = 2;
    QString error;
    QVERIFY(!InsertUser(db_->db(), input, &error));
    QVERIFY2(error.contains("usrname") && error.contains("16"), qPrintable(error));
    QCOMPARE(db_->value("select count(*) from market").toInt(), before);
    input.usrname.chop(1);
    QVERIFY(InsertUser(db_->db(), input, &error));
}

QTEST_GUILESS_MAIN(TestColumnWidths)
#include "tst_columnwidths.moc"
