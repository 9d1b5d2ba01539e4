// The database made by the creation step: every table with its columns in order and their declared
// types, and the rows the program needs before first use.

#include "core/schemaupgrade.h"
#include "dbsupport.h"
#include "writelock.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// "name type" pairs joined by ", "; an integer key assigned by the database reads "integer primary key".
QString layoutOf(const QSqlDatabase &db, const QString &table) {
    // Reads the columns from SQLite's own description of the table, so the result shows what was
    // really declared. For a key column auto followed by inv_no it gives "auto integer primary
    // key, inv_no varchar(11)". A table that does not exist gives no rows and so an empty string,
    // which no expected layout equals.
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral("select name, type, pk from pragma_table_info(?) order by cid"), {table}))
        return QStringLiteral("<query failed>");
    QStringList cols;
    while (q.next()) {
        // Only the type is lower-cased: its letter case in the creation script does not matter,
        // while a column name must match exactly.
        QString col = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString().toLower();
        // pk is 0 for a column outside the primary key and otherwise its position in the key,
        // counted from 1, so the test is for non-zero and not for a yes or no value.
        if (q.value(2).toInt() != 0)
            col += QStringLiteral(" primary key");
        cols << col;
    }
    return cols.join(QStringLiteral(", "));
}

// Builds a run of like columns with both ends included: numbered("how_to", 1, 4, "varchar(100)")
// gives "how_to1 varchar(100), how_to2 varchar(100)" and so on to how_to4. There is no separator
// at either end, so callers add ", " around the result themselves.
QString numbered(const QString &stem, int from, int to, const QString &type) {
    QStringList cols;
    for (int i = from; i <= to; ++i)
        cols << QStringLiteral("%1%2 %3").arg(stem).arg(i).arg(type);
    return cols.join(QStringLiteral(", "));
}

// Every row of a statement as a list of its columns' values.
QList<QSqlRecord> rowsOf(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {}) {
    // A statement that fails gives an empty list, just as one that finds nothing does. Callers
    // therefore check the number of rows before they take the first one.
    QSqlQuery q(db);
    QList<QSqlRecord> rows;
    if (!Exec(q, sql, binds))
        return rows;
    // Each record carries its own field names and values, so the rows can still be read by column
    // name after the query is gone.
    while (q.next())
        rows << q.record();
    return rows;
}

// The order here is free, since tableSet sorts its copy before comparing. A table added to the
// creation step has to be added here, and needs a row in tableLayout_data to have its columns
// checked. Unless it is also named in kFilledTables, otherTablesEmpty expects it to have no rows.
const QStringList kTables = {
    "prismsys", "que",       "market", "sale",    "customer",        "supply",     "product",      "how",
    "scale",    "scale_mix", "suit",   "suit1",   "declare_product", "money_ext",  "invoice",      "invoice1",
    "order0",   "order1",    "tmpord", "tmpord1", "quotation",       "quotation1", "memory_stock", "tmp_pro_point"};

// The tables the creation step fills; every other one starts empty.
const QStringList kFilledTables = {"prismsys", "que",   "market",    "sale",
                                   "customer", "scale", "money_ext", "declare_product"};

} // namespace

// One database serves all the tests that only read what the creation step made. The tests that
// insert lines or drop an index open a TestDb of their own, so the order of the tests does not
// matter and none sees another's changes. A new test that writes should do the same.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tableSet();
    void tableLayout_data();
    void tableLayout();
    void rollbackJournal();
    void settingsRow();
    void counterRow();
    void administrator();
    void cashCustomer();
    void quickButtons();
    void priceLevels();
    void exchangeRates();
    void otherTablesEmpty();
    void lineIdsFollowInsertOrder();
    void olderFileGetsMissingIndex_data();
    void olderFileGetsMissingIndex();
    void busyFileKeepsItsIndexes();

private:
    // Made once in initTestCase and shared by the reading tests; nothing may be written through
    // it, or the checks on row counts and empty tables would depend on which test ran first.
    std::unique_ptr<TestDb> t_;
};

// Qt Test calls this once before the first test. If a check fails here, the tests themselves are
// not run, so they can use t_ without testing it.
void TestSchema::initTestCase() {
    t_ = std::make_unique<TestDb>();
    QVERIFY(t_->ok());
}

// The comparison works both ways: a table missing from the file fails, and so does one that the
// list does not know.
void TestSchema::tableSet() {
    QStringList found;
    // Names beginning with sqlite belong to the database engine, which may add tables of its own,
    // so they are left out.
    for (const QSqlRecord &r : rowsOf(t_->db(), QStringLiteral("select name from sqlite_master where type = 'table' "
                                                               "and name not like 'sqlite%' order by name")))
        found << r.value(0).toString();
    // Sorted copy, to match the "order by name" of the query. Both sorts go by character code,
    // which puts "suit" before "suit1" and keeps the two lists in step.
    QStringList expected = kTables;
    expected.sort();
    QCOMPARE(found, expected);
}

void TestSchema::tableLayout_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");

    // The eighteen columns with which customer and supply both begin. What follows differs even
    // where the names agree: cust_group is varchar(1) for customer but varchar(5) for supply, so
    // it cannot move in here.
    const QString custCommon =
        "cust_no varchar(10), cust_flag varchar(1), cust_head varchar(6), cust_name varchar(100), "
        "cust_card varchar(13), cust_birth varchar(10), cust_attn varchar(50), cust_add1 varchar(80), "
        "cust_add2 varchar(80), cust_add3 varchar(80), cust_add4 varchar(80), cust_add5 varchar(1), "
        "cust_zip varchar(5), cust_tel varchar(25), cust_fax varchar(25), cust_email varchar(100), "
        "cust_cre varchar(6), cust_disc real";

    // The document headers differ in the width of ref_order, 20 in order0 and 50 in invoice,
    // tmpord and quotation, and in the columns added at the end. Those are appended by the caller,
    // and order0 has none.
    auto header = [](const QString &refOrderWidth) {
        return "inv_no varchar(11), of_no varchar(3), ret_no varchar(11), ref_bill varchar(11), p_bill varchar(20), "
               "inv_type varchar(1), inv_date varchar(10), inv_time varchar(11), warn_date varchar(10), "
               "ret_date varchar(10), cust_no varchar(10), cust_name varchar(50), cust_card varchar(13), "
               "cust_birth varchar(10), sale_no varchar(10), sale_name varchar(50), ref_order varchar(" +
               refOrderWidth +
               "), tax_rate real, total real, discount real, tax real, sum_total real, due_date varchar(10), "
               "get_bill varchar(10), fg_bill integer, get_money varchar(10), fg_money integer, "
               "money_ok varchar(10), fg_ok integer, cust_cre varchar(6), cust_disc real, earn real, "
               "fp varchar(1), fg_end varchar(1), fg_bye varchar(1)";
    };
    // Lines: only invoice1, tmpord1 and quotation1 carry pro_mix; only order1 the lot prices and expiry.
    auto lines = [](bool proMix, bool lotPrices) {
        // The optional pieces are put in where the columns really stand, not at the end, because
        // the layout is compared as one ordered text. With proMix, pro_mix comes between pro_name
        // and attrib; with lotPrices, the five prices follow unit_price and exp_date follows
        // warn_date.
        QString s = "auto integer primary key, inv_no varchar(11), of_no varchar(3), inv_ref varchar(11), "
                    "inv_date varchar(10), inv_time varchar(11), cust_no varchar(10), pro_no varchar(15), "
                    "pro_name varchar(50), ";
        if (proMix)
            s += "pro_mix varchar(5), ";
        s += "attrib varchar(40), attrib2 varchar(40), pro_qty real, pro_sale real, pro_result real, "
             "pro_unit varchar(10), unit_price real, ";
        if (lotPrices)
            s += "pro_sprice real, pro_sp2 real, pro_sp3 real, pro_sp4 real, pro_sp5 real, ";
        s += "earn real, warn_date varchar(10), ";
        if (lotPrices)
            s += "exp_date varchar(10), ";
        s += "discount real, v_status varchar(1), price real, s_price real, fg_bill integer, p_bill varchar(11), "
             "tax_rate real, tax real, old_total real, total real, cut_stock varchar(1), stk_post real, "
             "type_price varchar(1)";
        return s;
    };

    // Each row carries its table's name as the row name too, so a failure says at once which table
    // is wrong. The texts are compared whole: a changed width, a moved column or a missing space
    // after a comma is a failure.
    QTest::newRow("prismsys")
        << "prismsys"
        << "of_id integer, of_default varchar(1), of_no varchar(3), of_name varchar(80), of_branch varchar(80), "
           "of_add1 varchar(80), of_add2 varchar(80), of_add3 varchar(80), of_add4 varchar(80), of_zip varchar(5), "
           "of_add5 varchar(1), of_taxid varchar(13), of_tel varchar(25), of_fax varchar(25), "
           "of_email varchar(50), of_phead varchar(1), of_state varchar(1), " +
               numbered("prefix", 0, 9, "varchar(4)") +
               ", line1 varchar(1), line2 varchar(1), line3 varchar(1), line4 varchar(1), line5 varchar(2), "
               "line6 varchar(2), line9 varchar(1), view1 varchar(1), view2 varchar(1), view3 varchar(1), "
               "view4 varchar(1), " +
               numbered("head", 1, 4, "varchar(80)") + ", " + numbered("foot", 1, 4, "varchar(80)") +
               ", prn_top real, prn_left real, prn_c_top real, prn_c_left real, prn_preview varchar(1), "
               "prn_logo varchar(1), com_port varchar(1), skin_business varchar(1), skin_service varchar(1), "
               "skin_rent varchar(1), have_vat varchar(1), type_vat varchar(1), app_path varchar(100), "
               "pack varchar(20), pos_chk_stk varchar(1), pos_print varchar(1), hide_date varchar(1), "
               "langque varchar(1), lang_bill varchar(1), fg_stock varchar(1), cheque_top real, "
               "cheque_left real, print_copy integer, pos_confirm varchar(1), ctrl_stk varchar(1), "
               "auto_mix varchar(1), pos_pass varchar(1), touch varchar(1), of_version varchar(10), "
               "fg_sn varchar(1)";
    QTest::newRow("que") << "que"
                         << "que_id integer, of_no varchar(3), que_srv_n varchar(11), que_srv_v varchar(11), "
                            "que_ord_n varchar(11), que_ord_v varchar(11), que_quo_n varchar(11), "
                            "que_quo_v varchar(11), que_inv_n varchar(11), que_inv_v varchar(11), "
                            "que_quo2_n varchar(11), que_quo2_v varchar(11), que_ren_n varchar(11), "
                            "que_ren_v varchar(11), que_ret_n varchar(11), que_ret_v varchar(11), "
                            "rent_ord_n varchar(11), rent_ord_v varchar(11), serv_ord_n varchar(11), "
                            "serv_ord_v varchar(11)";
    QTest::newRow("market") << "market"
                            << "usrname varchar(16), passwd varchar(16), name varchar(40), position varchar(20), " +
                                   numbered("ac", 1, 30, "integer") + ", per_no varchar(10), type_user varchar(1)";
    QTest::newRow("sale") << "sale"
                          << "sale_no varchar(10), sale_name varchar(80), sale_com real, sale_add1 varchar(80), "
                             "sale_add2 varchar(80), sale_add3 varchar(80), sale_add4 varchar(80), "
                             "sale_zip varchar(5), sale_tel varchar(25), sale_email varchar(100), salary real, "
                             "div_no varchar(3), sale_rem varchar(200)";
    QTest::newRow("customer") << "customer"
                              << custCommon + ", cust_group varchar(1), cust_favorite varchar(200), "
                                              "start varchar(10), expire varchar(10)";
    QTest::newRow("supply") << "supply"
                            << custCommon + ", cust_group varchar(5), cust_rem varchar(200), "
                                            "cust_favorite varchar(200)";
    QTest::newRow("product")
        << "product"
        << "pro_no varchar(15), pro_name varchar(50), attrib varchar(20), pro_brand varchar(40), "
           "pro_group varchar(5), how_no varchar(5), pro_type varchar(100), pro_function varchar(40), "
           "pro_search varchar(100), pro_bprice real, pro_sprice real, pro_rprice real, earn real, fine real, "
           "f_vat varchar(1), warn_term varchar(10), pro_total real, pro_unit varchar(10), pro_pack varchar(15), "
           "pro_rorder real, last_buy varchar(10), last_sale varchar(10), inven_no varchar(40), "
           "inv_no varchar(11), fp varchar(1), " +
               numbered("pro_sp", 2, 5, "real") + ", cut_stock varchar(1), tax_rate real, lot_default varchar(20), " +
               numbered("scale", 1, 5, "real") +
               ", pro_mix varchar(5), scale1_mix real, scale2_mix real, scale3_mix real, scale4_mix real, "
               "scale5_mix real, price1_mix real, price2_mix real, price3_mix real, price4_mix real, "
               "price5_mix real, type_price varchar(1)";
    QTest::newRow("how") << "how"
                         << "how_no varchar(5), how_type varchar(20), " + numbered("how_to", 1, 4, "varchar(100)");
    QTest::newRow("scale") << "scale"
                           << "auto integer primary key, " + numbered("scale", 1, 8, "real") + ", attrib varchar(20)";
    QTest::newRow("scale_mix") << "scale_mix"
                               << "auto integer primary key, pro_mix varchar(5), pro_qty1 real, pro_price1 real, "
                                  "pro_qty2 real, pro_price2 real, pro_qty3 real, pro_price3 real, pro_qty4 real, "
                                  "pro_price4 real, pro_qty5 real, pro_price5 real";
    QTest::newRow("suit") << "suit"
                          << "suit_no varchar(15), suit_name varchar(80)";
    QTest::newRow("suit1") << "suit1"
                           << "auto integer primary key, suit_no varchar(15), pro_no varchar(15), "
                              "pro_name varchar(50), pro_qty real, pro_unit varchar(10), pro_group varchar(5), "
                              "earn real, warn_date varchar(10), unit_price real, discount real, sum real, "
                              "tax_rate real, tax real, total real, cut_stock varchar(1), stk_post real";
    QTest::newRow("declare_product") << "declare_product"
                                     << "de_no varchar(3), de_show varchar(3), de_pict varchar(17), "
                                        "de_aliase varchar(50), de_pro_no varchar(15), de_pro_name varchar(50)";
    QTest::newRow("money_ext") << "money_ext"
                               << "mon_type varchar(1), mon_name varchar(20), mon_date varchar(10), mon_local real";
    // invoice is the one header table here with the payment columns cash, mon_type and mon_val;
    // tmpord and quotation stop at after_discount.
    QTest::newRow("invoice") << "invoice"
                             << header("50") + ", after_discount real, cash real, mon_type varchar(1), mon_val real";
    QTest::newRow("invoice1") << "invoice1" << lines(true, false);
    QTest::newRow("order0") << "order0" << header("20");
    // The arguments are the reverse of those for the other three line tables: no pro_mix, but the
    // lot prices and the expiry date.
    QTest::newRow("order1") << "order1" << lines(false, true);
    QTest::newRow("tmpord") << "tmpord" << header("50") + ", after_discount real";
    QTest::newRow("tmpord1") << "tmpord1" << lines(true, false);
    QTest::newRow("quotation") << "quotation" << header("50") + ", after_discount real";
    QTest::newRow("quotation1") << "quotation1" << lines(true, false);
    QTest::newRow("memory_stock")
        << "memory_stock"
        << "inv_no varchar(20), inv_date varchar(10), inv_time varchar(11), due_date varchar(10), "
           "cust_no varchar(10), cust_name varchar(80), sum_total real, fg_ok integer, pro_no varchar(15), "
           "pro_name varchar(50), attrib varchar(20), pro_qty real, pro_unit varchar(10), unit_bprice real, "
           "unit_price real, tax_rate real, bprice real, price real, tax real";
    QTest::newRow("tmp_pro_point") << "tmp_pro_point"
                                   << "pro_no varchar(15), pro_name varchar(50), mpro_total real, mpro_rorder real";
}

// Runs once for each row of tableLayout_data, against the shared database. A failed row does not
// stop the others, so one run reports every table whose columns differ.
void TestSchema::tableLayout() {
    QFETCH(QString, table);
    QFETCH(QString, columns);
    QCOMPARE(layoutOf(t_->db(), table), columns);
}

// Workstations share the file over a network share, where write-ahead logging fails.
void TestSchema::rollbackJournal() {
    QCOMPARE(t_->value(QStringLiteral("pragma journal_mode")).toString().toLower(), QStringLiteral("delete"));
}

void TestSchema::settingsRow() {
    // The rows are counted without a condition first: the lookup by of_id below would not notice a
    // second row with another id.
    QCOMPARE(t_->value(QStringLiteral("select count(*) from prismsys")).toInt(), 1);
    // Writers address the row with the quoted text '1'; the integer column must match it.
    const auto rows = rowsOf(t_->db(), QStringLiteral("select * from prismsys where of_id = ?"), {QStringLiteral("1")});
    // Must come before first(), which may not be called on an empty list. QCOMPARE leaves the
    // function when it fails, so the lines below it can rely on the row.
    QCOMPARE(rows.size(), 1);
    const QSqlRecord r = rows.first();
    QCOMPARE(r.value("of_no").toString(), QStringLiteral("000"));

    // A set drops repeats, so eight entries at the end mean that no two of prefix1 to prefix8 are
    // equal; one shared prefix would leave seven. prefix0 and prefix9 take no part in this check.
    QSet<QString> prefixes;
    for (int i = 1; i <= 8; ++i) {
        const QString p = r.value(QStringLiteral("prefix%1").arg(i)).toString();
        // Stops at the first prefix that is not exactly four characters long, so an empty or NULL
        // one fails here.
        QCOMPARE(p.size(), 4);
        prefixes.insert(p);
    }
    QCOMPARE(prefixes.size(), 8);

    // The settings are kept as text, so the allowed values are strings. A NULL column reads as an
    // empty string, which is in none of these lists and is therefore reported as wrong.
    const QStringList binary = {"0", "1"};
    const QStringList zeroToFour = {"0", "1", "2", "3", "4"};
    const QList<QPair<QString, QStringList>> flags = {
        {"langque", {"0", "1", "2"}}, {"lang_bill", {"0", "1", "2"}},
        {"view1", {"0", "1", "2"}},   {"line5", zeroToFour},
        {"line6", zeroToFour},        {"com_port", {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    // Wrong columns are collected instead of ending the test at the first, so one run names them
    // all. A line5 of 7 and an empty touch would be reported as "line5=7, touch=".
    QStringList wrong;
    for (const auto &[column, allowed] : flags)
        if (!allowed.contains(r.value(column).toString()))
            wrong << column + "=" + r.value(column).toString();
    for (const char *c :
         {"have_vat", "type_vat", "line1", "line2", "line3", "line4", "view2", "skin_business", "skin_rent",
          "pos_chk_stk", "pos_print", "hide_date", "fg_stock", "auto_mix", "pos_pass", "touch", "fg_sn"})
        if (!binary.contains(r.value(c).toString()))
            wrong << QString(c) + "=" + r.value(c).toString();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    for (const char *c : {"prn_top", "prn_left", "prn_c_top", "prn_c_left"}) {
        // A NULL also converts to 0.0, so the comparison below could not tell it from a stored
        // zero; it has to be ruled out first.
        QVERIFY2(!r.value(c).isNull(), c);
        QCOMPARE(r.value(c).toDouble(), 0.0);
    }
}

void TestSchema::counterRow() {
    // Counted without a condition, as for the settings, so that a stray second row cannot hide
    // behind the lookup by que_id.
    QCOMPARE(t_->value(QStringLiteral("select count(*) from que")).toInt(), 1);
    const auto rows = rowsOf(t_->db(), QStringLiteral("select * from que where que_id = ?"), {QStringLiteral("1")});
    QCOMPARE(rows.size(), 1);
    const QSqlRecord r = rows.first();
    QCOMPARE(r.value("of_no").toString(), QStringLiteral("000"));
    // Empty, not NULL: the first document of a series compares the counter text with its series key.
    for (int i = 2; i < r.count(); ++i) {
        // The loop starts at 2 to pass over que_id and of_no, and takes every later column by
        // position, so a counter added to the end of the table is checked too. NULL is tested
        // first because it would also read as an empty string.
        QVERIFY2(!r.value(i).isNull(), qPrintable(r.fieldName(i)));
        QVERIFY2(r.value(i).toString().isEmpty(), qPrintable(r.fieldName(i)));
    }
}

// The first user must be able to log in and reach everything: the lookup goes by name and password
// together, all of ac1 to ac30 have to be 1, and the user has to be tied to a person in sale.
void TestSchema::administrator() {
    const auto users = rowsOf(t_->db(), QStringLiteral("select * from market where usrname = ? and passwd = ?"),
                              {QStringLiteral("admin"), QStringLiteral("5860")});
    QCOMPARE(users.size(), 1);
    const QSqlRecord u = users.first();
    QCOMPARE(u.value("type_user").toString(), QStringLiteral("1"));
    for (int i = 1; i <= 30; ++i)
        QCOMPARE(u.value(QStringLiteral("ac%1").arg(i)).toInt(), 1);

    // per_no holds the sale_no of the user's row in sale. It must be filled in and lead to exactly
    // one row with a name, or the link from user to person would be broken.
    const QString perNo = u.value("per_no").toString();
    QVERIFY(!perNo.isEmpty());
    const auto staff = rowsOf(t_->db(), QStringLiteral("select sale_name from sale where sale_no = ?"), {perNo});
    QCOMPARE(staff.size(), 1);
    QVERIFY(!staff.first().value(0).toString().isEmpty());
}

// The customer is found by its number, the text "0". Its discount must be a stored zero and not
// NULL, which is why cust_disc is checked twice.
void TestSchema::cashCustomer() {
    const auto rows =
        rowsOf(t_->db(), QStringLiteral("select * from customer where cust_no = ?"), {QStringLiteral("0")});
    QCOMPARE(rows.size(), 1);
    const QSqlRecord r = rows.first();
    QVERIFY(!r.value("cust_name").toString().isEmpty());
    QCOMPARE(r.value("cust_cre").toString(), QStringLiteral("สด"));
    QVERIFY(!r.value("cust_disc").isNull());
    QCOMPARE(r.value("cust_disc").toDouble(), 0.0);
    QCOMPARE(r.value("cust_group").toString(), QStringLiteral("A"));
}

void TestSchema::quickButtons() {
    // The numbers are padded with zeros to three digits, so 1 becomes "001" and 28 becomes "028".
    // Padding makes text order the same as number order, so the list can be compared directly with
    // the sorted query.
    QStringList expected;
    for (int i = 1; i <= 28; ++i)
        expected << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    QStringList found;
    for (const QSqlRecord &r : rowsOf(t_->db(), QStringLiteral("select de_no from declare_product order by de_no")))
        found << r.value(0).toString();
    // Comparing whole lists catches a gap, a repeated number and a button beyond 028 alike, which
    // a count of 28 would not.
    QCOMPARE(found, expected);
    // Unassigned until the shop sets them up: a button with a product code would sell it.
    QCOMPARE(t_->value(QStringLiteral("select count(*) from declare_product where de_pro_no <> ''")).toInt(), 0);
}

// The one row of scale has to rise strictly from scale1 to scale5, and its last three levels stay
// at zero. Equal neighbours fail as well: if scale2 and scale3 were both 10, the message would
// read "scale3 not above scale2".
void TestSchema::priceLevels() {
    const auto rows = rowsOf(t_->db(), QStringLiteral("select * from scale"));
    QCOMPARE(rows.size(), 1);
    const QSqlRecord r = rows.first();
    // The database assigns auto, and the first row put into an empty table with an integer primary
    // key gets 1.
    QCOMPARE(r.value("auto").toInt(), 1);
    for (int i = 1; i <= 5; ++i)
        QVERIFY2(!r.value(QStringLiteral("scale%1").arg(i)).isNull(), qPrintable(QString::number(i)));
    // Starts at 2 because each level is compared with the one below it; the NULL check above
    // matters here, since a NULL scale1 would read as 0 and let any positive scale2 pass.
    for (int i = 2; i <= 5; ++i)
        QVERIFY2(r.value(QStringLiteral("scale%1").arg(i)).toDouble() >
                     r.value(QStringLiteral("scale%1").arg(i - 1)).toDouble(),
                 qPrintable(QStringLiteral("scale%1 not above scale%2").arg(i).arg(i - 1)));
    for (int i = 6; i <= 8; ++i)
        QCOMPARE(r.value(QStringLiteral("scale%1").arg(i)).toDouble(), 0.0);
}

// Exactly the types 1, 2 and 3 must be there, each once. The query sorts by mon_type, so the list
// can be compared as it comes, and a missing, extra or repeated type makes it differ.
void TestSchema::exchangeRates() {
    const auto rows =
        rowsOf(t_->db(), QStringLiteral("select mon_type, mon_name, mon_local from money_ext order by mon_type"));
    QStringList types;
    for (const QSqlRecord &r : rows) {
        types << r.value(0).toString();
        QVERIFY(!r.value(1).toString().isEmpty());
        QVERIFY(r.value(2).toDouble() > 0.0); // the payment page divides by some of these rates
    }
    QCOMPARE(types, QStringList({"1", "2", "3"}));
}

void TestSchema::otherTablesEmpty() {
    // Goes through the full list and leaves out the filled tables, so a table named only in
    // kTables is checked for emptiness without further work here.
    for (const QString &table : kTables) {
        if (kFilledTables.contains(table))
            continue;
        // Table names come from the fixed list above, never from input.
        QVERIFY2(t_->value(QStringLiteral("select count(*) from %1").arg(table)).toInt() == 0, qPrintable(table));
    }
}

// Lines are inserted without naming auto and read back by auto in the order they were written, even when
// another document's lines come in between.
void TestSchema::lineIdsFollowInsertOrder() {
    // A database of its own, because this test writes to invoice1, which otherTablesEmpty expects
    // to be empty in the shared one.
    TestDb t;
    QVERIFY(t.ok());
    const QString insert = QStringLiteral("insert into invoice1 (inv_no, pro_no) values (?, ?)");
    // Deliberately not in alphabetical order: if the lines came back sorted by product code, the
    // result would be P1, P2, P3, P9 and the comparison would fail.
    const QStringList order = {"P3", "P1", "P2", "P9"};
    for (int i = 0; i < order.size(); ++i) {
        QVERIFY(t.exec(insert, {QStringLiteral("INVN1000001"), order.at(i)}));
        // The other document's line goes in after the second of the four, so the numbers are not
        // consecutive within the first document. Starting from an empty table its lines get 1, 2,
        // 4 and 5, while 3 belongs to the line X.
        if (i == 1)
            QVERIFY(t.exec(insert, {QStringLiteral("INVN1000002"), QStringLiteral("X")}));
    }
    QStringList found;
    QSet<qlonglong> ids;
    for (const QSqlRecord &r : rowsOf(t.db(),
                                      QStringLiteral("select auto, pro_no from invoice1 where inv_no = ? "
                                                     "order by auto"),
                                      {QStringLiteral("INVN1000001")})) {
        QVERIFY(!r.value(0).isNull());
        ids.insert(r.value(0).toLongLong());
        found << r.value(1).toString();
    }
    // The order shows that auto rises with each insert; the set of ids then shows that every line
    // has a number of its own.
    QCOMPARE(found, order);
    QCOMPARE(ids.size(), order.size());
}

// One row for each index to drop, so every one is shown to be restored by itself while the others
// are in place. The row name says what the index is for and appears in a failure message.
void TestSchema::olderFileGetsMissingIndex_data() {
    QTest::addColumn<QString>("index");
    QTest::newRow("receipt lot") << "idx_order1_inv_lot";
    QTest::newRow("sale lines by product") << "idx_invoice1_pro_attrib";
    QTest::newRow("date key") << "idx_invoice_date_key";
    QTest::newRow("series totals") << "idx_invoice_series_total";
    QTest::newRow("series numbers") << "idx_invoice_series_number";
    QTest::newRow("series dates") << "idx_invoice_series_date";
}

// A file made before an index was added to the creation script gets it, as the script makes it, once.
void TestSchema::olderFileGetsMissingIndex() {
    // Dropping an index from a new file stands in for a file made before that index existed. The
    // definition is read before the drop, so it can be compared with the one that is put back.
    QFETCH(QString, index);
    TestDb t;
    QVERIFY(t.ok());
    // sqlite_master keeps the text of the statement that created the index. Comparing that text
    // covers its table, its columns and any condition, where the name alone would not.
    const QString definition = "select sql from sqlite_master where type = 'index' and name = ?";
    const QString made = t.value(definition, {index}).toString();
    QVERIFY(!made.isEmpty());
    // The name is joined into the statement because an object name cannot be bound as a value; it
    // comes from the fixed data rows.
    QVERIFY(t.exec("drop index " + index));
    bool ok = false;
    QString why;
    // The call returns the names of the indexes it created, so the list must hold the dropped one
    // and nothing else. ok starts as false, so success has to be reported by the call itself.
    QCOMPARE(AddMissingIndexes(t.db(), &ok, &why), QStringList{index});
    QVERIFY2(ok, qPrintable(why));
    QCOMPARE(t.value(definition, {index}).toString(), made);
    // On the second call nothing is missing: the list is empty and ok is still true. Having
    // nothing to do counts as success, which sets it apart from a busy file.
    QCOMPARE(AddMissingIndexes(t.db(), &ok, &why), QStringList());
    QVERIFY2(ok, qPrintable(why));
}

// Another workstation writing: nothing is created now, and the next try creates the index.
void TestSchema::busyFileKeepsItsIndexes() {
    TestDb t;
    QVERIFY(t.ok());
    QVERIFY(t.exec("drop index idx_order1_inv_lot"));
    // Starts as true, the opposite of what the refused call must report, so a call that left it
    // alone would be noticed.
    bool ok = true;
    {
        // The lock lives only in this block, so the second attempt below runs after it has ended.
        HeldWriteLock lock(t, t.db());
        QVERIFY(lock.held());
        // An empty list alone is ambiguous, since it is also the answer when no index is missing.
        // The false in ok is what tells the caller to try again later.
        QCOMPARE(AddMissingIndexes(t.db(), &ok), QStringList());
        QVERIFY(!ok);
    }
    // Looks in the file itself, not only at what the call returned, to show that the refused
    // attempt left no index behind.
    QCOMPARE(t.value("select count(*) from sqlite_master where name = 'idx_order1_inv_lot'").toInt(), 0);
    QCOMPARE(AddMissingIndexes(t.db(), &ok), QStringList{"idx_order1_inv_lot"});
    QVERIFY(ok);
}

// Supplies a main function that needs no display. The generated .moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
