// CSV export of a data set: file layout, messages by screen language, empty sets and missing folders.

#include "core/cglobal.h"
#include "core/csv.h"
#include "dbsupport.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Relative on purpose: it resolves inside the temporary folder that init makes the current
// directory, and the messages show it as given.
const QString FileName = QStringLiteral("CSV/Report_Product.csv");

QByteArray readFile(const QString &path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &content) {
    QFile f(path);
    // QVERIFY leaves only this helper when it fails; the failure is still recorded against the
    // running test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

class TestCsv : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void writesFieldsAndRecords_data();
    void writesFieldsAndRecords();
    void queryGivesTheSameFile();
    void everyRowOfALargeModel();
    void headerTextsOfAPlainModel();
    void emptySet_data();
    void emptySet();
    void missingFolder_data();
    void missingFolder();
    void streamedRowsGiveTheSameFile();
    void streamedRowsCrossManyBlocks();
    void failedReadKeepsTheOldFile_data();
    void failedReadKeepsTheOldFile();
    void unwritableFileStopsTheReading();

private:
    // Opened once for the whole class and only read by the tests, so they can share the same three
    // products.
    QSqlDatabase db;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScopedCurrentDir> cwd;
    // Sorted by pro_no so that the order of records is fixed, with a computed column to show that
    // its alias serves as field name.
    const QString productQuery =
        QStringLiteral("select pro_no, pro_name, price, price * 2 as total from product order by pro_no");
};

void TestCsv::initTestCase() {
    // An in-memory database lives only as long as its connection, so this one stays open until
    // cleanupTestCase.
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("csv"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec("create table product (pro_no varchar(20), pro_name varchar(60), price real)"));
    QVERIFY(q.prepare("insert into product values (?, ?, ?)"));
    // Each row holds a hard case: a comma inside a value, a quote with a NULL price, and an empty
    // name with a sum that is not exactly 0.3 in binary.
    const QVariantList rows[] = {{"A001", "ปากกา, สีน้ำเงิน", 12.5},
                                 {"B'02", "It's", QVariant(QMetaType::fromType<double>())},
                                 {"C003", "", 0.1 + 0.2}};
    for (const QVariantList &row : rows) {
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row[i]);
        QVERIFY(q.exec());
    }
}

void TestCsv::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The export does not create its folder, as missingFolder shows, so it has to be there
    // beforehand.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("CSV")));
    cwd = std::make_unique<ScopedCurrentDir>(dir->path());
}

void TestCsv::cleanup() {
    // cwd was made from the path of dir and therefore goes before the folder is deleted.
    cwd.reset();
    dir.reset();
    cglobal::ResetGlobals();
}

void TestCsv::cleanupTestCase() {
    // The member must let go of the connection first, as Qt warns that it is still in use when a
    // copy remains at removeDatabase.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("csv"));
}

void TestCsv::writesFieldsAndRecords_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("thai") << "0" << QStringList{"บันทึกลงแฟ้ม  CSV/Report_Product.csv สำเร็จ..."};
    QTest::newRow("english") << "1" << QStringList{"Save  CSV/Report_Product.csv OK..."};
    QTest::newRow("lao") << "2" << QStringList{"ບິນທຄກລງແັ້ມ  CSV/Report_Product.csvສຳເຮ໊ຂ..."};
    // A language outside the known three still gets its file but no message.
    QTest::newRow("other language") << "3" << QStringList();
}

// Quotes and commas inside values go out unchanged; a NULL is an empty item; the old file is replaced.
void TestCsv::writesFieldsAndRecords() {
    QFETCH(QString, language);
    QFETCH(QStringList, messages);
    cglobal::Language = languageFromSetting(language);
    // 400 bytes are more than the new content, so any remainder of the old file would show in the
    // comparison.
    writeFile(FileName, QByteArray(400, 'x'));
    QSqlQueryModel model;
    model.setQuery(productQuery, db);
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("ชื่อสินค้า")); // a grid caption is no field name
    ScriptedPrompter prompts;
    QVERIFY(ExportDataSetToFile(FileName, model));
    // 12.5 doubled is written as 25 without decimals, and 0.1 + 0.2 as 0.3 without its binary
    // noise. NULL times 2 is NULL, so the total of the second record is empty too.
    const QByteArray expected = QStringLiteral("'pro_no','pro_name','price','total'\r\n"
                                               "'A001','ปากกา, สีน้ำเงิน','12.5','25'\r\n"
                                               "'B'02','It's','',''\r\n"
                                               "'C003','','0.3','0.6'\r\n")
                                    .toUtf8();
    QCOMPARE(readFile(FileName), expected);
    QCOMPARE(prompts.texts(), messages);
}

void TestCsv::queryGivesTheSameFile() {
    ScriptedPrompter prompts;
    QSqlQueryModel model;
    model.setQuery(productQuery, db);
    QVERIFY(ExportDataSetToFile(QStringLiteral("CSV/model.csv"), model));
    QSqlQuery query(db);
    QVERIFY(query.exec(productQuery));
    QVERIFY(ExportDataSetToFile(FileName, query));
    QCOMPARE(readFile(FileName), readFile(QStringLiteral("CSV/model.csv")));
    // The export reads the query to its end, so a caller who wants the rows again has to run it
    // anew.
    QCOMPARE(query.at(), int(QSql::AfterLastRow));
}

void TestCsv::everyRowOfALargeModel() {
    QSqlQueryModel model;
    // QSqlQueryModel loads SQLite results in portions of 255 rows, so 600 rows show that the
    // export fetches the rest and does not stop at the first portion.
    model.setQuery(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                                  "select i from n"),
                   db);
    ScriptedPrompter prompts;
    QVERIFY(ExportDataSetToFile(FileName, model));
    const QList<QByteArray> lines = readFile(FileName).split('\n');
    QCOMPARE(lines.size(), 602); // header, 600 records, and the empty rest after the last CR LF
    QCOMPARE(lines.at(600), QByteArray("'600'\r"));
}

void TestCsv::headerTextsOfAPlainModel() {
    // A model without a query behind it has no field names, so its header labels take their place.
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("code"), QStringLiteral("qty")});
    model.setData(model.index(0, 0), QStringLiteral("ก001"));
    model.setData(model.index(0, 1), 3);
    ScriptedPrompter prompts;
    QVERIFY(ExportDataSetToFile(FileName, model));
    QCOMPARE(readFile(FileName), QStringLiteral("'code','qty'\r\n'ก001','3'\r\n").toUtf8());
}

void TestCsv::emptySet_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("thai") << "0"
                          << "ไม่มีรายการ...";
    QTest::newRow("english") << "1"
                             << "No Data...";
    QTest::newRow("lao") << "2"
                         << "No Data...";
}

void TestCsv::emptySet() {
    QFETCH(QString, language);
    QFETCH(QString, message);
    cglobal::Language = languageFromSetting(language);
    // An empty set must not touch the file of an earlier export; the last check reads this text
    // again.
    writeFile(FileName, "old");
    const QString none = QStringLiteral("select pro_no from product where pro_no = 'none'");
    QSqlQueryModel model;
    model.setQuery(none, db);
    QSqlQuery query(db);
    QVERIFY(query.exec(none));
    ScriptedPrompter prompts;
    QVERIFY(!ExportDataSetToFile(FileName, model));
    QVERIFY(!ExportDataSetToFile(FileName, query));
    // One message for each of the two calls, the model form and the query form.
    QCOMPARE(prompts.texts(), QStringList({message, message}));
    QCOMPARE(readFile(FileName), QByteArray("old"));
}

void TestCsv::missingFolder_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("thai") << "0" << QStringList{"ไม่สามารถดำเนิการได้..."};
    QTest::newRow("english") << "1" << QStringList{" File not save..."};
    QTest::newRow("lao") << "2" << QStringList{" ໄມ່ສາມາຮຸດຳເນຶນກາຮໄດ້..."};
    QTest::newRow("other language") << "3" << QStringList();
}

void TestCsv::missingFolder() {
    QFETCH(QString, language);
    QFETCH(QStringList, messages);
    cglobal::Language = languageFromSetting(language);
    QVERIFY(QDir(QStringLiteral("CSV")).removeRecursively());
    QSqlQueryModel model;
    model.setQuery(productQuery, db);
    ScriptedPrompter prompts;
    QVERIFY(!ExportDataSetToFile(FileName, model));
    QCOMPARE(prompts.texts(), messages);
    // A failed export must not leave a new folder behind either.
    QVERIFY(!QDir(QStringLiteral("CSV")).exists());
}

// Rows handed one at a time, by either form of the row source, give the file a query gives.
void TestCsv::streamedRowsGiveTheSameFile() {
    // Set because the last check compares the Thai success text.
    cglobal::Language = ScreenLanguage::Thai;
    ScriptedPrompter prompts;
    QSqlQuery query(db);
    QVERIFY(query.exec(productQuery));
    QVERIFY(ExportDataSetToFile(QStringLiteral("CSV/query.csv"), query));
    const QStringList fields{"pro_no", "pro_name", "price", "total"};
    QList<QVariantList> rows;
    // Run again because the export above left the query after its last row.
    QVERIFY(query.exec(productQuery));
    while (query.next())
        rows << QVariantList{query.value(0), query.value(1), query.value(2), query.value(3)};
    int next = 0;
    // In this form of the row source, false means the end of the rows.
    QVERIFY(ExportDataSetToFile(QStringLiteral("CSV/rows.csv"), fields, [&](QVariantList &row) {
        if (next >= rows.size())
            return false;
        row = rows.at(next++);
        return true;
    }));
    // The lambdas share this counter by reference, so it goes back to 0 before the second pass.
    next = 0;
    // The CsvNext form tells the end apart from a failure, which a bool cannot do.
    QVERIFY(ExportDataSetToFile(FileName, fields, [&](QVariantList &row) {
        if (next >= rows.size())
            return CsvNext::End;
        row = rows.at(next++);
        return CsvNext::Row;
    }));
    QCOMPARE(readFile(QStringLiteral("CSV/rows.csv")), readFile(QStringLiteral("CSV/query.csv")));
    QCOMPARE(readFile(FileName), readFile(QStringLiteral("CSV/query.csv")));
    QCOMPARE(prompts.texts().size(), 3);
    QCOMPARE(prompts.texts().at(2), QStringLiteral("บันทึกลงแฟ้ม  CSV/Report_Product.csv สำเร็จ..."));
}

// Far more text than one block: every row arrives, in order, once.
void TestCsv::streamedRowsCrossManyBlocks() {
    constexpr int n = 120000;
    int next = 0;
    ScriptedPrompter prompts;
    QVERIFY(ExportDataSetToFile(FileName, {QStringLiteral("i"), QStringLiteral("name")}, [&](QVariantList &row) {
        if (next >= n)
            return CsvNext::End;
        ++next;
        row = {next, QStringLiteral("สินค้า %1").arg(next)};
        return CsvNext::Row;
    }));
    const QList<QByteArray> lines = readFile(FileName).split('\n');
    // n records, the header, and the empty piece after the last line end make n + 2.
    QCOMPARE(lines.size(), n + 2);
    QCOMPARE(lines.at(0), QByteArray("'i','name'\r"));
    QCOMPARE(lines.at(60000), QStringLiteral("'60000','สินค้า 60000'\r").toUtf8());
    QCOMPARE(lines.at(n), QStringLiteral("'120000','สินค้า 120000'\r").toUtf8());
}

void TestCsv::failedReadKeepsTheOldFile_data() {
    QTest::addColumn<int>("failAt");
    QTest::newRow("first row") << 0;
    QTest::newRow("second row") << 1;
    // By then much of the text should have left memory, so this row proves that a partly written
    // result is thrown away as well.
    QTest::newRow("after blocks already written") << 90000;
}

// A read that fails part way is no file: the old one stays, no save file is left beside it, and the
// writer says nothing (neither "no data" nor success): the caller tells why.
void TestCsv::failedReadKeepsTheOldFile() {
    QFETCH(int, failAt);
    cglobal::Language = ScreenLanguage::English;
    writeFile(FileName, "old");
    int next = 0;
    ScriptedPrompter prompts;
    QVERIFY(!ExportDataSetToFile(FileName, {QStringLiteral("i")}, [&](QVariantList &row) {
        // next is not raised on failure, so it ends equal to failAt: exactly that many rows were
        // handed over before.
        if (next == failAt)
            return CsvNext::Failed;
        row = {next++};
        return CsvNext::Row;
    }));
    QCOMPARE(next, failAt);
    QCOMPARE(prompts.texts(), QStringList());
    QCOMPARE(readFile(FileName), QByteArray("old"));
    QCOMPARE(QDir(QStringLiteral("CSV")).entryList(QDir::Files), QStringList{QStringLiteral("Report_Product.csv")});
}

// A file that cannot be written is told at once, without reading the rest of a long listing first.
void TestCsv::unwritableFileStopsTheReading() {
    cglobal::Language = ScreenLanguage::English;
    // Without its folder the file cannot be opened, whoever runs the test.
    QVERIFY(QDir(QStringLiteral("CSV")).removeRecursively());
    int reads = 0;
    ScriptedPrompter prompts;
    QVERIFY(!ExportDataSetToFile(FileName, {QStringLiteral("i")}, [&](QVariantList &row) {
        row = {++reads};
        // The limit lets the test end with a wrong count, not run forever, if the export were to
        // go on reading.
        return reads > 100000 ? CsvNext::End : CsvNext::Row;
    }));
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral(" File not save...")});
    // One row is asked for before the failure is told, and no more after it.
    QCOMPARE(reads, 1);
}

QTEST_MAIN(TestCsv)
#include "tst_csv.moc"
