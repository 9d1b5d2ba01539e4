/*
 * Writes known values into the single row of prismsys and checks what ReadShopSettings makes of
 * them. Every test starts from a new database and reset globals, changes the row by plain SQL or
 * through WriteSettingsRow, and then reads it back. The result has three forms that callers must
 * tell apart: a value with found true, a value with found false when the table has no row, and no
 * value at all when the query fails. Two tests read before and after a save, so that values kept
 * from the first read would be noticed.
 */
#include "core/cglobal.h"
#include "core/settingsstore.h"
#include "core/shopsettings.h"
#include "dbsupport.h"

#include <QTest>

// The shop's settings as every reader sees them: each column in its field, what was saved last, and a
// clear difference between an empty table and a row that cannot be read.
class TestShopSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachColumnLandsInItsField();
    void nullReadsAsEmptyAndOffsetsAsNumbers();
    void freshAfterASave();
    void freshAfterAnotherWorkstationSaves();
    void emptyTableIsFoundFalse();
    void unreadableRowIsNothingWithTheReason();

private:
    std::unique_ptr<TestDb> db_;
};

// Runs before every test, because most of them change or remove the settings row and the next one
// needs it as the creation step made it.
void TestShopSettings::init() {
    cglobal::ResetGlobals();
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
}

void TestShopSettings::cleanup() {
    // Closes the old database before init makes the next. Plain assignment in init would build the
    // new one while the old was still open.
    db_.reset();
}

namespace {

// Ties a column name to a field through a pointer to member, so one loop can write the columns and
// another can check the fields without naming each of them twice.
struct TextColumn {
    const char *column;
    QString ShopSettings::*field;
};

// Only single text fields belong here. The prefixes sit in an array and the print offsets are
// numbers, so they are tested separately.
const TextColumn kTextColumns[] = {
    {"of_no", &ShopSettings::ofNo},
    {"of_name", &ShopSettings::ofName},
    {"of_add1", &ShopSettings::ofAdd1},
    {"of_add2", &ShopSettings::ofAdd2},
    {"of_add4", &ShopSettings::ofAdd4},
    {"of_zip", &ShopSettings::ofZip},
    {"of_tel", &ShopSettings::ofTel},
    {"of_taxid", &ShopSettings::ofTaxid},
    {"of_branch", &ShopSettings::ofBranch},
    {"of_fax", &ShopSettings::ofFax},
    {"of_email", &ShopSettings::ofEmail},
    {"langque", &ShopSettings::langque},
    {"lang_bill", &ShopSettings::langBill},
    {"line1", &ShopSettings::line1},
    {"line2", &ShopSettings::line2},
    {"line3", &ShopSettings::line3},
    {"line4", &ShopSettings::line4},
    {"line5", &ShopSettings::line5},
    {"line6", &ShopSettings::line6},
    {"view1", &ShopSettings::view1},
    {"view2", &ShopSettings::view2},
    {"hide_date", &ShopSettings::hideDate},
    {"fg_sn", &ShopSettings::fgSn},
    {"have_vat", &ShopSettings::haveVat},
    {"type_vat", &ShopSettings::typeVat},
    {"auto_mix", &ShopSettings::autoMix},
    {"pos_chk_stk", &ShopSettings::posChkStk},
    {"com_port", &ShopSettings::comPort},
    {"pos_pass", &ShopSettings::posPass},
    {"touch", &ShopSettings::touch},
    {"skin_rent", &ShopSettings::skinRent},
};

} // namespace

void TestShopSettings::eachColumnLandsInItsField() {
    // A value of its own in every column, so that two fields read from one column cannot pass.
    int n = 0;
    // The values follow the order of the table: of_no gets "v1", of_name "v2" and so on to "v31".
    // SQLite does not enforce the declared width, so even a varchar(1) column keeps the whole
    // text. No condition is needed, as there is one row.
    for (const TextColumn &c : kTextColumns)
        QVERIFY(db_->exec(QStringLiteral("update prismsys set %1 = ?").arg(QLatin1String(c.column)),
                          {QStringLiteral("v%1").arg(++n)}));
    for (int i = 1; i <= 8; ++i)
        QVERIFY(db_->exec(QStringLiteral("update prismsys set prefix%1 = ?").arg(i), {QStringLiteral("P%1").arg(i)}));

    const std::optional<ShopSettings> s = ReadShopSettings(db_->db());
    QVERIFY(s);
    QVERIFY(s->found);
    // The count restarts so that the second pass over the same table expects the same value for
    // each entry.
    n = 0;
    for (const TextColumn &c : kTextColumns)
        QCOMPARE((*s).*(c.field), QStringLiteral("v%1").arg(++n));
    // Columns are numbered from 1 and the array from 0, so prefix1 is found in prefix[0] and
    // prefix8 in prefix[7].
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(s->prefix[std::size_t(i - 1)], QStringLiteral("P%1").arg(i));
}

void TestShopSettings::nullReadsAsEmptyAndOffsetsAsNumbers() {
    // Sets one NULL among the single text fields, one among the prefixes and one among the
    // offsets, since each kind is read in its own way; prefix2 is looked up below as prefix[1].
    QVERIFY(db_->exec(QStringLiteral("update prismsys set of_name = null, prefix2 = null, prn_top = 12.5, "
                                     "prn_left = null")));
    const std::optional<ShopSettings> s = ReadShopSettings(db_->db());
    QVERIFY(s && s->found);
    QCOMPARE(s->ofName, QString());
    QCOMPARE(s->prefix[1], QString());
    QCOMPARE(s->prnTop, 12.5);
    QCOMPARE(s->prnLeft, 0.0);
}

void TestShopSettings::freshAfterASave() {
    const std::optional<ShopSettings> before = ReadShopSettings(db_->db());
    QVERIFY(before && before->found);
    // If line5 were already "2", the save would change nothing and the check after it would prove
    // nothing.
    QVERIFY(before->line5 != QLatin1String("2"));
    QString error;
    QVERIFY2(WriteSettingsRow(db_->db(),
                              {{QStringLiteral("line5"), QStringLiteral("2")},
                               {QStringLiteral("prefix3"), QStringLiteral("RCVN")},
                               {QStringLiteral("prn_left"), 3.25}},
                              &error),
             qPrintable(error));
    const std::optional<ShopSettings> after = ReadShopSettings(db_->db());
    QVERIFY(after && after->found);
    QCOMPARE(after->line5, QStringLiteral("2"));
    QCOMPARE(after->prefix[2], QStringLiteral("RCVN"));
    QCOMPARE(after->prnLeft, 3.25);
    // A save must touch only the columns it names; of_name was not among them.
    QCOMPARE(after->ofName, before->ofName);
}

void TestShopSettings::freshAfterAnotherWorkstationSaves() {
    // This first read matters although its values are not used: anything kept from it would be out
    // of date once the other connection has saved.
    QVERIFY(ReadShopSettings(db_->db()));
    DbConnection other(QStringLiteral("other_workstation"));
    QVERIFY(other.isOpen());
    QString error;
    QVERIFY2(WriteSettingsRow(other.db(), {{QStringLiteral("have_vat"), QStringLiteral("1")}}, &error),
             qPrintable(error));
    const std::optional<ShopSettings> s = ReadShopSettings(db_->db());
    QVERIFY(s && s->found);
    QCOMPARE(s->haveVat, QStringLiteral("1"));
}

// A table without rows is not an error: the read succeeds, the reason stays empty, found is false
// and the text fields are empty.
void TestShopSettings::emptyTableIsFoundFalse() {
    QVERIFY(db_->exec(QStringLiteral("delete from prismsys")));
    QString error;
    const std::optional<ShopSettings> s = ReadShopSettings(db_->db(), &error);
    QVERIFY(s);
    QVERIFY(!s->found);
    QVERIFY(error.isEmpty());
    QCOMPARE(s->ofName, QString());
    QCOMPARE(s->prefix[0], QString());
}

// Dropping the table makes the query itself fail. The result must then hold no value, and the
// reason must name the table so that the user can be told what could not be read.
void TestShopSettings::unreadableRowIsNothingWithTheReason() {
    QVERIFY(db_->exec(QStringLiteral("drop table prismsys")));
    QString error;
    QVERIFY(!ReadShopSettings(db_->db(), &error));
    QVERIFY(error.contains(QStringLiteral("prismsys")));
}

QTEST_GUILESS_MAIN(TestShopSettings)
#include "tst_shopsettings.moc"
