/*
 * Drives RegisterController through adding, editing, deleting, searching and picking against a
 * real test database, and checks each outcome twice where it matters: by the controller's own
 * answer and by plain SQL on the table. Every test row gets its own TestDb and reset globals, so
 * rows never see each other's records. A typical test builds the controller from a register
 * description, calls reload, enters add or edit mode, then saves a hash of typed text keyed by
 * column. Picker tests swap the document windows for fakes that log their calls, and the last
 * tests check credit term labels without a controller.
 */
#include "core/cglobal.h"
#include "core/creditterms.h"
#include "dbsupport.h"
#include "registers/engine/pickerclient.h"
#include "registers/engine/registercontroller.h"

#include <QTest>

// QTest::addColumn and QFETCH pass values through the meta-type system, so the enum has to be
// declared to it, at global scope and before its first use as a column type.
Q_DECLARE_METATYPE(RegisterKind)

namespace {

// A document window as the registers see it: records what it was handed.
class FakeDocument final : public PickerClient {
public:
    // Kept in call order and compared as a whole list, so a call that is missing, extra or out of
    // order fails the test.
    QStringList calls;
    PickedParty party;
    QString saleNo, saleName;
    void FillPartyHeader(const PickedParty &p) override {
        calls << "FillPartyHeader";
        party = p;
    }
    void FillSalesperson(const QString &code, const QString &name) override {
        calls << "FillSalesperson";
        saleNo = code;
        saleName = name;
    }
    void RecalcDueDate() override { calls << "RecalcDueDate"; }
    void HintSaveOrCancel() override { calls << "HintSaveOrCancel"; }
};

// The text typedRecord gives a column: a quote and Thai, as much of it as the column holds.
QString typedText(const QSqlDatabase &db, const RegisterDescription &d, const QString &column) {
    // Cutting to the declared width keeps the value saveable in narrow columns: a width of 5 gives
    // "O'Nei". A width of zero or less counts as no limit and keeps the whole text.
    const int width = ColumnWidth(db, d.table, column);
    const QString text = QStringLiteral("O'Neil ร้าน");
    return width > 0 ? text.left(width) : text;
}

// Typed values for every saved column of a register: each text holds a quote, numbers are numbers.
QHash<QString, QString> typedRecord(const QSqlDatabase &db, const RegisterDescription &d, const QString &code) {
    QHash<QString, QString> v;
    // Number columns get text as well, since save takes what was typed and does the conversion
    // itself.
    for (const RegisterField &f : d.fields)
        v.insert(f.column, f.number ? QStringLiteral("12.5") : typedText(db, d, f.column));
    // Comes after the loop because insert replaces the text the loop stored under the code column.
    // The code is not cut to width here, so callers pass short ones.
    v.insert(d.codeColumn, code);
    return v;
}

} // namespace

class TestRegisterController : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data supplies
    // the rows for its namesake, and init and cleanup run around each row, not just around each
    // function.
    void init();
    void cleanup();
    void addSavesEveryColumnBound_data();
    void addSavesEveryColumnBound();
    void duplicateCodeRefused_data();
    void duplicateCodeRefused();
    void editRenumbersAndLocatesTheNewCode();
    void protectedCodeKeptFromDeleteAndRenumber();
    void notANumberNeverStored_data();
    void notANumberNeverStored();
    void failedWriteReportedAndNothingStored();
    void overLongTextRefusedWhole_data();
    void overLongTextRefusedWhole();
    void busyOrReadOnlySaveSaysWhy();
    void editOfVanishedRowIsAFailure();
    void deleteMakesLastRowCurrent();
    void searchListAndPrefix();
    void nextCustomerCode_data();
    void nextCustomerCode();
    void pickerHandBack_data();
    void pickerHandBack();
    void customerPickCarriesDiscountAndTerm();
    void creditTermLists();
    void storedLabelToTerm_data();
    void storedLabelToTerm();

private:
    // Owned by pointer so that each row can drop its database and build a new one.
    std::unique_ptr<TestDb> db_;
};

void TestRegisterController::init() {
    // Language, AutoNavigation and the lookup modes are process-wide and several tests write them,
    // so a row must not inherit what the row before it left behind.
    cglobal::ResetGlobals();
    db_ = std::make_unique<TestDb>();
    // A failure here makes Qt Test skip the test body, so no test runs on a database that did not
    // open.
    QVERIFY(db_->ok());
}

void TestRegisterController::cleanup() {
    // The fakes are locals of the test functions, and a failed QCOMPARE returns from the middle of
    // one. Clearing both slots here keeps a pointer to a dead fake from reaching the next row in
    // either case.
    SetPickerClient(PickerCaller::SalesDocument, nullptr);
    SetPickerClient(PickerCaller::GoodsReceipt, nullptr);
    // Dropped here because the assignment in init would otherwise build the new database while the
    // old one still existed.
    db_.reset();
}

void TestRegisterController::addSavesEveryColumnBound_data() {
    QTest::addColumn<RegisterKind>("kind");
    QTest::newRow("customer") << RegisterKind::Customer;
    QTest::newRow("staff") << RegisterKind::Staff;
    QTest::newRow("supplier") << RegisterKind::Supplier;
}

void TestRegisterController::addSavesEveryColumnBound() {
    QFETCH(RegisterKind, kind);
    const RegisterDescription &d = RegisterOf(kind);
    RegisterController c(d, db_->db());
    QVERIFY(c.reload());
    c.startAdd();
    QCOMPARE(RegisterModeText(c.mode()), QString("add"));
    // The quote in the code would break any statement that pasted the value into its SQL text, so
    // a successful save and lookup show the values are bound.
    const QString code = "Q'1";
    QCOMPARE(c.save(typedRecord(db_->db(), d, code)), RegisterController::SaveResult::Saved);
    QCOMPARE(RegisterModeText(c.mode()), QString("normal"));
    // After an add the new record is the current one, and the code held for editing follows it.
    QCOMPARE(c.currentCode(), code);
    QCOMPARE(c.EditCode(), code);
    for (const RegisterField &f : d.fields) {
        const QVariant stored =
            db_->value(QString("select %1 from %2 where %3 = ?").arg(f.column, d.table, d.codeColumn), {code});
        if (f.number) {
            QCOMPARE(db_->value(QString("select typeof(%1) from %2 where %3 = ?").arg(f.column, d.table, d.codeColumn),
                                {code})
                         .toString(),
                     QString("real"));
            QCOMPARE(stored.toDouble(), 12.5);
        } else if (f.column != d.codeColumn) {
            // The code column is left out because it holds Q'1, not the typed text. The lookup by
            // that code has already proved it.
            QCOMPARE(stored.toString(), typedText(db_->db(), d, f.column));
        }
    }
    // Read through the controller this time, so its loaded rows must show the saved text too. The
    // second field has to be wide enough for all 11 characters.
    QCOMPARE(c.text(d.fields.at(1).column), QString("O'Neil ร้าน"));
}

void TestRegisterController::duplicateCodeRefused_data() {
    QTest::addColumn<RegisterKind>("kind");
    QTest::addColumn<bool>("editing");
    QTest::newRow("customer add") << RegisterKind::Customer << false;
    QTest::newRow("customer edit") << RegisterKind::Customer << true;
    QTest::newRow("staff add") << RegisterKind::Staff << false;
    QTest::newRow("staff edit") << RegisterKind::Staff << true;
    QTest::newRow("supplier add") << RegisterKind::Supplier << false;
    QTest::newRow("supplier edit") << RegisterKind::Supplier << true;
}

void TestRegisterController::duplicateCodeRefused() {
    QFETCH(RegisterKind, kind);
    QFETCH(bool, editing);
    const RegisterDescription &d = RegisterOf(kind);
    RegisterController c(d, db_->db());
    c.reload();
    for (const QString code : {"A'1", "B2"}) {
        c.startAdd();
        QCOMPARE(c.save(typedRecord(db_->db(), d, code)), RegisterController::SaveResult::Saved);
    }
    // Taken as a baseline instead of a fixed number, since some registers start with a record of
    // their own.
    const QVariant before = db_->value(QString("select count(*) from %1").arg(d.table));
    // Stored as "B2" and asked for as "b2", so locate has to ignore letter case. It also makes B2
    // the current row, which means the edit rows try to rename B2 to a code that another record
    // holds.
    QVERIFY(c.locate("b2"));
    if (editing)
        c.startEdit();
    else
        c.startAdd();
    QVERIFY(c.codeExists("A'1"));
    QCOMPARE(c.save(typedRecord(db_->db(), d, "A'1")), RegisterController::SaveResult::DuplicateCode);
    // A refused save leaves the mode alone, so the user can correct the code and save again.
    QCOMPARE(c.mode(), editing ? RegisterMode::Edit : RegisterMode::Add);
    QCOMPARE(db_->value(QString("select count(*) from %1").arg(d.table)), before);
    // The total alone would not show B2 being renamed to A'1, since an update keeps the count.
    // Counting each code catches that.
    QCOMPARE(db_->value(QString("select count(*) from %1 where %2 = 'A''1'").arg(d.table, d.codeColumn)).toInt(), 1);
    QCOMPARE(db_->value(QString("select count(*) from %1 where %2 = 'B2'").arg(d.table, d.codeColumn)).toInt(), 1);
}

void TestRegisterController::editRenumbersAndLocatesTheNewCode() {
    RegisterController c(StaffRegister(), db_->db());
    c.reload();
    for (const QString code : {"100", "200"}) {
        c.startAdd();
        QCOMPARE(c.save(typedRecord(db_->db(), StaffRegister(), code)), RegisterController::SaveResult::Saved);
    }
    QVERIFY(c.locate("200"));
    c.startEdit();
    // The code is remembered when editing starts. It identifies the row to update once the typed
    // code differs from it.
    QCOMPARE(c.EditCode(), QString("200"));
    auto values = typedRecord(db_->db(), StaffRegister(), "150");
    values["sale_name"] = "renamed";
    QCOMPARE(c.save(values), RegisterController::SaveResult::Saved);
    // The record has moved from 200 to 150, so the controller must find its row by the new code
    // after saving. The count below shows that the old code is gone, so no second record was made.
    QCOMPARE(c.currentCode(), QString("150"));
    QCOMPARE(c.text("sale_name"), QString("renamed"));
    QCOMPARE(db_->value("select count(*) from sale where sale_no = '200'").toInt(), 0);
    // Saving the same code again is no duplicate of itself.
    c.startEdit();
    QCOMPARE(c.save(values), RegisterController::SaveResult::Saved);
}

void TestRegisterController::protectedCodeKeptFromDeleteAndRenumber() {
    RegisterController c(CustomerRegister(), db_->db());
    c.reload();
    QVERIFY(c.locate("0"));
    // Code "0" belongs to the cash customer that a new database already contains.
    QCOMPARE(c.remove("0"), RegisterController::DeleteResult::ProtectedCode);
    c.startEdit();
    auto values = typedRecord(db_->db(), CustomerRegister(), "7");
    // Renumbering 0 to 7 would remove the protected code just as a delete would, so it gets the
    // same refusal.
    QCOMPARE(c.save(values), RegisterController::SaveResult::ProtectedCode);
    values["cust_no"] = "0";
    // Only the code is protected: with it put back to "0", the other fields may change. No second
    // startEdit is needed because the refusal left the controller in edit mode.
    QCOMPARE(c.save(values), RegisterController::SaveResult::Saved);
    QCOMPARE(db_->value("select cust_name from customer where cust_no = '0'").toString(), QString("O'Neil ร้าน"));
    // The staff register has no protected code.
    RegisterController s(StaffRegister(), db_->db());
    s.reload();
    QCOMPARE(s.remove("001"), RegisterController::DeleteResult::Deleted);
    // 001 was the only staff record present, so deleting it empties the register.
    QCOMPARE(s.rowCount(), 0);
}

void TestRegisterController::notANumberNeverStored_data() {
    QTest::addColumn<RegisterKind>("kind");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("discount with percent") << RegisterKind::Customer << "cust_disc"
                                           << "5%";
    QTest::newRow("salary with letters") << RegisterKind::Staff << "salary"
                                         << "abc";
    // A comma is not taken as a decimal sign, so "1,5" is refused and not read as 1.5 or 15.
    QTest::newRow("commission with comma") << RegisterKind::Staff << "sale_com"
                                           << "1,5";
    QTest::newRow("supplier discount quote") << RegisterKind::Supplier << "cust_disc"
                                             << "'";
}

void TestRegisterController::notANumberNeverStored() {
    QFETCH(RegisterKind, kind);
    QFETCH(QString, column);
    QFETCH(QString, text);
    const RegisterDescription &d = RegisterOf(kind);
    RegisterController c(d, db_->db());
    c.reload();
    // Every other column holds a valid value, so the refusal can only come from the one replaced
    // on the next line.
    auto values = typedRecord(db_->db(), d, "N1");
    values[column] = text;
    c.startAdd();
    QCOMPARE(c.save(values), RegisterController::SaveResult::NotANumber);
    // Still in add mode, which the second save below relies on, as it makes no new startAdd call.
    QCOMPARE(c.mode(), RegisterMode::Add);
    QCOMPARE(db_->value(QString("select count(*) from %1 where %2 = 'N1'").arg(d.table, d.codeColumn)).toInt(), 0);
    // An empty number is a zero.
    values[column] = "";
    QCOMPARE(c.save(values), RegisterController::SaveResult::Saved);
    // Joining type and value tells a real zero from its look-alikes: an integer zero would give
    // "integer:0", empty text "text:", and a null would make the whole result null.
    QCOMPARE(
        db_->value(QString("select typeof(%1) || ':' || %1 from %2 where %3 = 'N1'").arg(column, d.table, d.codeColumn))
            .toString(),
        QString("real:0.0"));
}

void TestRegisterController::failedWriteReportedAndNothingStored() {
    // The trigger makes the database itself reject the insert, after the controller's own checks
    // have passed.
    QVERIFY(db_->exec("create trigger refuse before insert on supply begin select raise(abort, 'refused'); end"));
    RegisterController c(SupplierRegister(), db_->db());
    c.reload();
    c.startAdd();
    QCOMPARE(c.save(typedRecord(db_->db(), SupplierRegister(), "S1")), RegisterController::SaveResult::Failed);
    // The database's own message has to reach the caller, not just the fact that the write failed.
    QVERIFY(c.lastError().contains("refused"));
    QCOMPARE(c.mode(), RegisterMode::Add);
    QCOMPARE(db_->value("select count(*) from supply").toInt(), 0);
    // No write frame was left open.
    QVERIFY(db_->exec("begin immediate"));
    QVERIFY(db_->exec("rollback"));
}

void TestRegisterController::overLongTextRefusedWhole_data() {
    QTest::addColumn<RegisterKind>("kind");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fits");
    QTest::newRow("customer name of 100,000 characters")
        << RegisterKind::Customer << false << "cust_name" << QString(100000, QChar(0x0E01)) << false;
    // Each of these characters takes three bytes in UTF-8, 300 in all, so the row passes only if
    // the width is counted in characters and not in bytes.
    QTest::newRow("customer name of exactly 100 Thai characters")
        << RegisterKind::Customer << false << "cust_name" << QString(100, QChar(0x0E01)) << true;
    // The one row that edits: 81 letters against a width of 80, the smallest possible excess.
    QTest::newRow("staff name one beyond its width")
        << RegisterKind::Staff << true << "sale_name" << QString(81, 'n') << false;
    QTest::newRow("supplier grade") << RegisterKind::Supplier << false << "cust_group"
                                    << "ABCDEF" << false;
    // 16 digits where 15 fit. Together with the next row this pins the limit from both sides, and
    // on the code column itself.
    QTest::newRow("product code scanned too long") << RegisterKind::Product << false << "pro_no"
                                                   << "8850001000011999" << false;
    QTest::newRow("product code of 15 characters") << RegisterKind::Product << false << "pro_no"
                                                   << "885000100001199" << true;
    QTest::newRow("label text code") << RegisterKind::LabelText << false << "how_no"
                                     << "H0001X" << false;
}

void TestRegisterController::overLongTextRefusedWhole() {
    QFETCH(RegisterKind, kind);
    QFETCH(bool, editing);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(bool, fits);
    // The refusal text is checked word for word further down, so its language has to be fixed
    // first.
    cglobal::Language = ScreenLanguage::English;
    const RegisterDescription &d = RegisterOf(kind);
    RegisterController c(d, db_->db());
    c.reload();
    c.startAdd();
    // K1 gives the edit row a record to work on and shows that a record whose texts fit is
    // accepted by this register.
    QCOMPARE(c.save(typedRecord(db_->db(), d, "K1")), RegisterController::SaveResult::Saved);
    const QString count = QString("select count(*) from %1").arg(d.table);
    const int rows = db_->value(count).toInt();
    QHash<QString, QString> typed = typedRecord(db_->db(), d, "K2");
    if (editing) {
        QVERIFY(c.locate("K1"));
        c.startEdit();
        // The edit keeps its own code, so the long text is the only thing left to refuse.
        typed.insert(d.codeColumn, "K1");
    } else {
        c.startAdd();
    }
    // Has to come after the codes are set: when the tested column is the code column, this value
    // replaces K2.
    typed.insert(column, value);
    const RegisterController::SaveResult result = c.save(typed);
    if (fits) {
        QCOMPARE(result, RegisterController::SaveResult::Saved);
        // The full value is searched for, so a text that was accepted but shortened would not be
        // found.
        QCOMPARE(db_->value(QString("select count(*) from %1 where %2 = ?").arg(d.table, column), {value}).toInt(), 1);
        return;
    }
    QCOMPARE(result, RegisterController::SaveResult::TooLong);
    QCOMPARE(c.tooLong()->column, column);
    const int width = ColumnWidth(db_->db(), d.table, column);
    // Checks the test data itself: the column must have a known width and the value must really
    // exceed it.
    QVERIFY(width > 0 && width < value.size());
    const QString message = c.refusalMessage();
    // The user needs to know which column was refused, how much it holds and how much was typed,
    // and that the rest of the record was not saved either.
    QVERIFY2(message.contains(column) && message.contains(QString::number(width)) &&
                 message.contains(QString::number(value.size())) && message.contains("Nothing was saved"),
             qPrintable(message));
    QCOMPARE(c.mode(), editing ? RegisterMode::Edit : RegisterMode::Add);
    QCOMPARE(db_->value(count).toInt(), rows);
    // SQLite does not enforce declared text lengths, so an over-long value could get in. In the
    // edit row the record count stays the same either way, and this query is what would show it.
    QCOMPARE(
        db_->value(QString("select count(*) from %1 where length(%2) > %3").arg(d.table, column).arg(width)).toInt(),
        0);
}

void TestRegisterController::busyOrReadOnlySaveSaysWhy() {
    cglobal::Language = ScreenLanguage::English;
    // A second connection to the same database file plays the other workstation. The short timeout
    // makes its save give up after about 50 ms.
    DbConnection other("other", db_->path());
    QVERIFY(ExecSql(other.db(), "pragma busy_timeout = 50"));
    RegisterController c(StaffRegister(), other.db());
    c.reload();
    c.startAdd();
    Transaction holder(db_->db());
    // Holds the write lock on the first connection until the rollback below.
    QVERIFY(holder.begin());
    QCOMPARE(c.save(typedRecord(db_->db(), StaffRegister(), "S1")), RegisterController::SaveResult::Failed);
    // The cause is kept apart from the plain Failed result so that the message can advise trying
    // again.
    QCOMPARE(c.lastFailure(), WriteFailure::Busy);
    QVERIFY(c.refusalMessage().contains("try again"));
    holder.rollback();
    // Saves without a new startAdd, since the failed attempt stayed in add mode. Success also has
    // to clear the earlier failure and its message.
    QCOMPARE(c.save(typedRecord(db_->db(), StaffRegister(), "S1")), RegisterController::SaveResult::Saved);
    QCOMPARE(c.lastFailure(), WriteFailure::None);
    QVERIFY(c.refusalMessage().isEmpty());
}

void TestRegisterController::editOfVanishedRowIsAFailure() {
    RegisterController c(CustomerRegister(), db_->db());
    c.reload();
    c.startAdd();
    QCOMPARE(c.save(typedRecord(db_->db(), CustomerRegister(), "C1")), RegisterController::SaveResult::Saved);
    c.startEdit();
    QVERIFY(db_->exec("delete from customer where cust_no = 'C1'")); // another workstation
    // An update that matches no row is no error to SQL, so the controller has to notice that
    // nothing changed and report it. It must not insert the record again either, as the count
    // below checks.
    QCOMPARE(c.save(typedRecord(db_->db(), CustomerRegister(), "C1")), RegisterController::SaveResult::Failed);
    QCOMPARE(db_->value("select count(*) from customer where cust_no = 'C1'").toInt(), 0);
}

void TestRegisterController::deleteMakesLastRowCurrent() {
    RegisterController c(SupplierRegister(), db_->db());
    c.reload();
    for (const QString code : {"S'1", "S2", "S3"}) {
        c.startAdd();
        QCOMPARE(c.save(typedRecord(db_->db(), SupplierRegister(), code)), RegisterController::SaveResult::Saved);
    }
    QCOMPARE(c.remove("S'1"), RegisterController::DeleteResult::Deleted);
    QCOMPARE(c.rowCount(), 2);
    // The current row goes to the last remaining record, S3, and not to S2, which followed the
    // deleted one.
    QCOMPARE(c.currentCode(), QString("S3"));
    c.remove("S2");
    c.remove("S3");
    // An empty register has no current row: -1, with an empty code to match.
    QCOMPARE(c.currentRow(), -1);
    QCOMPARE(c.currentCode(), QString());
}

void TestRegisterController::searchListAndPrefix() {
    QVERIFY(db_->exec("insert into customer (cust_no, cust_name, cust_tel) values ('2', 'bob', '555'), "
                      "('3', 'Bob', '444'), ('1', 'Ann', '666')"));
    RegisterController c(CustomerRegister(), db_->db());
    // Called without reload, so the list comes from the table and not from the controller's loaded
    // rows. The argument is the column to sort by, where 0 is the code, 1 the name and 2 the
    // telephone number.
    const auto byName = c.searchList(1);
    QStringList names;
    for (const QStringList &row : byName)
        names << row.at(1);
    // Capitals sort before small letters. "bob" was inserted first and has the lower code, so
    // neither insertion order nor code order would give this result.
    QCOMPARE(names, QStringList({"Ann", "Bob", "bob", "ลูกค้าเงินสด"}));
    // Row 1, "Bob", is passed over and row 2, "bob", is the first match.
    QCOMPARE(FindPrefix(byName, 1, "b"), 2); // letter case counts
    QCOMPARE(FindPrefix(byName, 1, "Bo"), 1);
    QCOMPARE(FindPrefix(byName, 1, "x"), -1);
    const auto byTel = c.searchList(2);
    // "4" finds the number 444, and column 0 of that row gives code 3.
    QCOMPARE(byTel.at(FindPrefix(byTel, 2, "4")).at(0), QString("3"));
}

void TestRegisterController::nextCustomerCode_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("next");
    QTest::newRow("only the cash customer") << QStringList() << "1";
    // The number counts on but the leading zeros are not kept.
    QTest::newRow("after 00000123") << QStringList({"00000123"}) << "124";
    // The record inserted last is 00000007, so the proposal is 8 and not 501.
    QTest::newRow("last added counts, not the highest") << QStringList({"00000500", "00000007"}) << "8";
    // A last code that is not a number gives no proposal at all, leaving the user to type one.
    QTest::newRow("not a number") << QStringList({"A12"}) << "";
    QTest::newRow("past eight digits") << QStringList({"99999999"}) << "100000000";
}

void TestRegisterController::nextCustomerCode() {
    QFETCH(QStringList, added);
    QFETCH(QString, next);
    for (const QString &code : added)
        QVERIFY(db_->exec("insert into customer (cust_no) values (?)", {code}));
    RegisterController c(CustomerRegister(), db_->db());
    QCOMPARE(c.NextCustomerCode(), next);
    QVERIFY(db_->exec("delete from customer"));
    // The table was emptied behind the controller's back and the answer follows at once, so it is
    // read on each call. With no last code there is nothing to count from.
    QCOMPARE(c.NextCustomerCode(), QString());
}

void TestRegisterController::pickerHandBack_data() {
    QTest::addColumn<RegisterKind>("kind");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("autoNavigation");
    QTest::addColumn<int>("target"); // 0 none, 1 sales document, 2 goods receipt
    QTest::addColumn<QStringList>("calls");
    // The due date is recalculated after the header is filled, and the comparison holds the calls
    // to that order.
    const QStringList party = {"FillPartyHeader", "RecalcDueDate"};
    QTest::newRow("customer picked") << RegisterKind::Customer << "1"
                                     << "" << 1 << party;
    QTest::newRow("customer not a picker") << RegisterKind::Customer << ""
                                           << "" << 0 << QStringList();
    QTest::newRow("customer after cancel") << RegisterKind::Customer << "0"
                                           << "" << 0 << QStringList();
    QTest::newRow("supplier picked") << RegisterKind::Supplier << "1"
                                     << "" << 2 << party;
    QTest::newRow("supplier other value") << RegisterKind::Supplier << "2"
                                          << "" << 0 << QStringList();
    // The same flag means different things per register: "1" sends staff to the goods receipt,
    // while for customers it means the sales document. Staff need "2" for the sales document.
    QTest::newRow("staff for receipt") << RegisterKind::Staff << "1"
                                       << "0" << 2 << QStringList({"FillSalesperson"});
    // The save-or-cancel hint follows only when AutoNavigation is "1". The receipt row above has
    // "0" and expects no hint.
    QTest::newRow("staff for sales document with hint")
        << RegisterKind::Staff << "2"
        << "1" << 1 << QStringList({"FillSalesperson", "HintSaveOrCancel"});
    QTest::newRow("staff not a picker") << RegisterKind::Staff << ""
                                        << "1" << 0 << QStringList();
}

void TestRegisterController::pickerHandBack() {
    QFETCH(RegisterKind, kind);
    QFETCH(QString, flag);
    QFETCH(QString, autoNavigation);
    QFETCH(int, target);
    QFETCH(QStringList, calls);
    FakeDocument sales, receipt;
    SetPickerClient(PickerCaller::SalesDocument, &sales);
    SetPickerClient(PickerCaller::GoodsReceipt, &receipt);
    cglobal::AutoNavigation = autoNavigation;
    // A reference to the global itself, so the check after closing sees what CloseRegisterPick
    // wrote to it.
    QString &lookup = kind == RegisterKind::Customer   ? cglobal::CustLookupMode
                      : kind == RegisterKind::Supplier ? cglobal::SupplyLookupMode
                                                       : cglobal::SaleLookupMode;
    lookup = flag;
    const RegisterDescription &d = RegisterOf(kind);
    RegisterController c(d, db_->db());
    c.reload();
    c.startAdd();
    QCOMPARE(c.save(typedRecord(db_->db(), d, "P1")), RegisterController::SaveResult::Saved);
    QVERIFY(c.locate("P1"));
    // The result says whether a document received the record, so it must be false in the rows
    // without a target.
    QCOMPARE(CloseRegisterPick(c), target != 0);
    // Reset even when nothing was handed over, as with the supplier's "2", so the next opening of
    // the register is not taken for a pick.
    QCOMPARE(lookup, QString("0"));
    // Both fakes are checked in every row, so a record handed to the wrong document, or to both,
    // is caught.
    QCOMPARE(sales.calls, target == 1 ? calls : QStringList());
    QCOMPARE(receipt.calls, target == 2 ? calls : QStringList());
    // Without a target this refers to the receipt, but then neither branch below reads it.
    FakeDocument &got = target == 1 ? sales : receipt;
    if (kind == RegisterKind::Staff && target) {
        QCOMPARE(got.saleNo, QString("P1"));
        QCOMPARE(got.saleName, QString("O'Neil ร้าน"));
    } else if (target) {
        QCOMPARE(got.party.code, QString("P1"));
        QCOMPARE(got.party.name, QString("O'Neil ร้าน"));
        QCOMPARE(got.party.fax, QString("O'Neil ร้าน"));
    }
    // Only a customer pick leaves its code here. Staff and supplier picks must not touch it.
    QCOMPARE(cglobal::PickedCustNo, QString(kind == RegisterKind::Customer && target ? "P1" : ""));
}

void TestRegisterController::customerPickCarriesDiscountAndTerm() {
    FakeDocument sales;
    {
        // Declared in an inner block so that it is destroyed before the final check, while the
        // fake itself lives on.
        QObject window;
        SetPickerClient(PickerCaller::SalesDocument, &sales, &window);
        QVERIFY(db_->exec("update customer set cust_disc = 2.00005, cust_cre = '30 d.', cust_group = 'C' "
                          "where cust_no = '0'"));
        RegisterController c(CustomerRegister(), db_->db());
        c.reload();
        cglobal::CustLookupMode = "1";
        QVERIFY(CloseRegisterPick(c));
        // Raw units are ten-thousandths: 2.00005 is 20000.5 of them, exactly between 20000 and
        // 20001, and 20000 is even.
        QCOMPARE(sales.party.discount, Money::fromRaw(20000)); // the half goes to the even neighbour
        QCOMPARE(sales.party.group, QString("C"));
        QCOMPARE(sales.party.creditLabel, QString("30 d."));
        // The stored English label "30 d." is turned into its place in the term list, counted from
        // 0, whatever language the list is shown in.
        QCOMPARE(sales.party.creditPosition, 5);
    }
    // The window is gone: nothing is handed to it any more.
    QCOMPARE(PickerClientOf(PickerCaller::SalesDocument), nullptr);
}

void TestRegisterController::creditTermLists() {
    const QStringList thai = CustomerCreditTermEntries(ScreenLanguage::Thai);
    const QStringList english = CustomerCreditTermEntries(ScreenLanguage::English);
    QCOMPARE(thai.size(), 25);
    QCOMPARE(english.size(), 25);
    // The blank at the end of the second entry belongs to it. Labels are stored as text, so
    // trimming it here would change what is compared.
    QCOMPARE(thai.mid(0, 3), QStringList({"สด", "1 ว. ", "3 ว."}));
    QCOMPARE(thai.mid(16, 3), QStringList({"365 ว.", "0 ด.", "1 ด."}));
    QCOMPARE(english.mid(0, 3), QStringList({"CASH", "1 d. ", "3 d."}));
    QCOMPARE(english.mid(16, 3), QStringList({"365 d.", "0 m.", "1 m."}));
    QCOMPARE(english.last(), QString("M"));
    QCOMPARE(CustomerCreditTermEntries(ScreenLanguage::Lao), thai);
    QCOMPARE(SupplierCreditTermEntries(), thai);
    // Every entry of either list names its own position.
    for (int i = 0; i < 25; ++i) {
        // One lookup serves both languages, and the round trip also proves that no entry appears
        // twice within a list.
        QCOMPARE(CreditTermPosition(thai.at(i)), i);
        QCOMPARE(CreditTermPosition(english.at(i)), i);
    }
}

void TestRegisterController::storedLabelToTerm_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("due");
    QTest::newRow("thai entry with its blank") << "1 ว. " << 1 << "16/03/2567";
    // 30 days from 15 March: 16 to reach the 31st, then 14 more, giving 14 April.
    QTest::newRow("thai label") << "30 ว." << 5 << "14/04/2567";
    QTest::newRow("english entry") << "30 d." << 5 << "14/04/2567";
    QTest::newRow("english accepted label") << "30 D." << 5 << "14/04/2567";
    QTest::newRow("cash upper case") << "CASH" << 0 << "15/03/2567";
    // Month terms run to the end of a month, so zero months from 15 March is 31 March and not the
    // same day.
    QTest::newRow("month entry") << "0 m." << 17 << "31/03/2567";
    QTest::newRow("hand-typed due date") << "M" << 24 << "15/03/2567";
    // A bare number is read as a list position and not as days: position 5 is the 30-day term,
    // whereas 5 days would give 20/03.
    QTest::newRow("a code") << "5" << 5 << "14/04/2567";
    // A label outside the list gives position -1 and leaves the date as it was, the same as an
    // empty one.
    QTest::newRow("no such term") << "240 ว." << -1 << "15/03/2567";
    QTest::newRow("empty") << "" << -1 << "15/03/2567";
}

void TestRegisterController::storedLabelToTerm() {
    QFETCH(QString, label);
    QFETCH(int, position);
    QFETCH(QString, due);
    QCOMPARE(CreditTermPosition(label), position);
    QCOMPARE(DueDateFromStoredTerm("15/03/2567", label), due);
}

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include below belongs
// here because the Q_OBJECT class is defined in a source file and its generated code has to be
// compiled along with it.
QTEST_GUILESS_MAIN(TestRegisterController)
#include "tst_register_controller.moc"
