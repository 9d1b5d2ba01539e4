/*
 * Checks the reading side of the product register: the list with its balances, the jump to a row
 * by prefix, the search in one go and in pages, the pick lists, and the look-ups of a single
 * price, customer note or picture name. Before each test init writes six products and seven stock
 * rows into a fresh database, and the expected lists rest on those rows and on the order in which
 * they were added. Quotes, wildcards and nulls are spread over the data so that a test fails when
 * typed text is taken as SQL or when a null is treated like an empty text.
 */
#include "dbsupport.h"
#include "pos/engine/productlookup.h"
#include "pos/engine/productsearch.h"
#include "trade/stockbalance.h"

#include <QTest>

// The product lookup list, its prefix search, the brand/type/use search, its pick lists and the code
// look-up, on a small register where some texts carry quotes.
class TestProductLookup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listCarriesDefaultLotBalance();
    void listOrders();
    void locate_data();
    void locate();
    void search_data();
    void search();
    void searchPages_data();
    void searchPages();
    void pickLists_data();
    void pickLists();
    void codeLookUp_data();
    void codeLookUp();
    void favourites_data();
    void favourites();
    void pictureFile_data();
    void pictureFile();

private:
    void addProduct(const QVariant &code, const QVariant &name, const QVariant &brand, const QVariant &type,
                    const QVariant &use, const QVariant &lot, double price = 10);
    // Replaced by init before each data row, so products that one test adds are not seen by the
    // next.
    std::unique_ptr<TestDb> tdb;
};

// The parameters are QVariant so that a caller can pass a null, which search and pick lists treat
// differently from an empty text. The name is bound twice, for pro_name and pro_function.
// pro_total is 99 in each row, which matches none of the expected balances, so a list that took
// its quantity from there would be noticed.
void TestProductLookup::addProduct(const QVariant &code, const QVariant &name, const QVariant &brand,
                                   const QVariant &type, const QVariant &use, const QVariant &lot, double price) {
    QVERIFY(tdb->exec(
        QStringLiteral("insert into product (pro_no, pro_name, pro_brand, pro_type, pro_search, "
                       "pro_function, lot_default, pro_total, pro_sprice) values (?, ?, ?, ?, ?, ?, ?, 99, ?)"),
        {code, name, brand, type, use, name, lot, price}));
}

void TestProductLookup::init() {
    tdb = std::make_unique<TestDb>();
    QVERIFY(tdb->ok());
    // A QVariant that has a type but no value is bound as SQL NULL, whereas "" is stored as empty
    // text.
    const QVariant null{QMetaType::fromType<QString>()};
    // The brand is spelled Honda here and HONDA in the next row: a search must treat the two as
    // one brand, while the pick list of brands shows both.
    addProduct("A100", "Brake pad", "Honda", "Wave 110", "front wheel, Wave", "L1", 120);
    addProduct("A101", "Brake shoe", "HONDA", "Wave 110", "rear wheel", "", 80);
    addProduct("A2", "Chain 428", "Yamaha", "Fino", "drive", "", 250);
    addProduct("B'1", "O'ring 12mm", "O'Brien", "T'5", "seal 'dry'", "L'1", 5.5);
    // This row differs from its neighbours in three ways: a name in small letters for the sorting
    // and prefix tests, a null brand that keeps it out of search results, and a null default lot
    // that must count as the empty lot.
    addProduct("C9", "chain guard", null, "Fino", "drive", null, 60);
    // Has a null type and no stock rows, so it is missing from the searches but must still appear
    // in the list.
    addProduct("D1", "Spoke", "Yamaha", null, "wheel", "", 3);
    // Stock: A100 in its default lot L1 and another lot; A101 in the empty lot; B'1 in its quoted lot.
    for (const auto &[table, code, lot, qty, post] :
         {std::tuple{"order1", "A100", "L1", 10.0, 2.0}, std::tuple{"invoice1", "A100", "L1", 3.5, 1.0},
          std::tuple{"order1", "A100", "L2", 50.0, 2.0}, std::tuple{"order1", "A100", "L1", 7.0, 3.0},
          std::tuple{"invoice1", "A101", "", 2.0, 1.0}, std::tuple{"order1", "B'1", "L'1", 4.0, 2.0},
          std::tuple{"order1", "C9", "", 6.0, 2.0}})
        QVERIFY(tdb->exec(
            QStringLiteral("insert into %1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('X', ?, ?, ?, ?)")
                .arg(QLatin1String(table)),
            {QString::fromLatin1(code), QString::fromLatin1(lot), qty, post}));
}

// Runs after each data row, also when the row has failed.
void TestProductLookup::cleanup() {
    tdb.reset();
}

// The quantity of a row is what order1 brought into the product's default lot less what invoice1
// took out of it, counting posted rows. For A100 in L1 that is 10 - 3.5 = 6.5; the 50 in lot L2
// and the 7 with stk_post 3 stay out.
void TestProductLookup::listCarriesDefaultLotBalance() {
    const auto rows = LoadProductLookup(tdb->db(), ProductLookupOrder::ByCode);
    QVERIFY(rows);
    QCOMPARE(rows->size(), std::size_t(6));
    QHash<QString, Money> qty;
    for (const ProductLookupRow &r : *rows)
        qty.insert(r.code, r.postedQty);
    QCOMPARE(qty["A100"], Money::parse("6.5").value()); // lot L1 only, stk_post 2 less 1, no pro_total
    QCOMPARE(qty["A101"], Money(-2));                   // no purchases: 0 minus its sales
    QCOMPARE(qty["B'1"], Money(4));                     // a quoted lot matches itself
    QCOMPARE(qty["C9"], Money(6));                      // no default lot: the empty lot
    // A product without stock movements has to be listed with zero and must not drop out of the
    // list.
    QCOMPARE(qty["D1"], Money(0));
    // The same rule as the single-product balance.
    QCOMPARE(qty["A100"], LotPostedBalance(tdb->db(), "A100", "L1").value());
}

void TestProductLookup::listOrders() {
    const auto byCode = LoadProductLookup(tdb->db(), ProductLookupOrder::ByCode);
    const auto byName = LoadProductLookup(tdb->db(), ProductLookupOrder::ByName);
    QVERIFY(byCode && byName);
    QStringList codes, names;
    for (const auto &r : *byCode)
        codes << r.code;
    for (const auto &r : *byName)
        names << r.name;
    // Codes sort as text and not by their number, so A101 comes before A2. Names sort by character
    // code, which puts capitals before small letters: "chain guard" ends up behind "Spoke".
    QCOMPARE(codes, QStringList({"A100", "A101", "A2", "B'1", "C9", "D1"}));
    QCOMPARE(names, QStringList({"Brake pad", "Brake shoe", "Chain 428", "O'ring 12mm", "Spoke", "chain guard"}));
}

// Unlike the search, locating a row respects letter case. The expected value is a code in both
// modes, also when the text is compared with the name.
void TestProductLookup::locate_data() {
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found"); // the code of the row found; empty: none
    // Both A100 and A101 begin with A1; the first one in list order is taken.
    QTest::newRow("code prefix") << false << "A1"
                                 << "A100";
    QTest::newRow("longer code prefix") << false << "A101"
                                        << "A101";
    QTest::newRow("code with a quote") << false << "B'"
                                       << "B'1";
    // B'1 does contain a quote, but the text has to match from the first character.
    QTest::newRow("a quote alone begins no code") << false << "'"
                                                  << "";
    QTest::newRow("code: letter case counts") << false << "a1"
                                              << "";
    QTest::newRow("no code begins so") << false << "Z"
                                       << "";
    // An empty text would be a prefix of each code, so it needs a rule of its own: no row is
    // found.
    QTest::newRow("empty text stays") << false << ""
                                      << "";
    // "Brake pad" comes first in the list and shares six characters with the text, yet the whole
    // text has to match, which leads on to "Brake shoe".
    QTest::newRow("name prefix") << true << "Brake s"
                                 << "A101";
    QTest::newRow("name with a quote") << true << "O'r"
                                       << "B'1";
    QTest::newRow("name: letter case counts") << true << "chain"
                                              << "C9";
    QTest::newRow("name: capital C") << true << "Chain"
                                     << "A2";
    QTest::newRow("name: SQL in the text is text") << true << "x' or '1'='1"
                                                   << "";
}

// The rows are loaded in the same order that is then given to LocateProductRow, which uses it to
// choose between code and name. The result is an index into these rows, and a negative value means
// that nothing was found.
void TestProductLookup::locate() {
    QFETCH(bool, byName);
    QFETCH(QString, text);
    QFETCH(QString, found);
    const ProductLookupOrder order = byName ? ProductLookupOrder::ByName : ProductLookupOrder::ByCode;
    const auto rows = LoadProductLookup(tdb->db(), order);
    QVERIFY(rows);
    const int row = LocateProductRow(*rows, order, text);
    // A null QString compares equal to the empty text in the data, so the rows without a hit need
    // no check of their own.
    QCOMPARE(row < 0 ? QString() : rows->at(row).code, found);
}

// Brand and type are compared as whole values in any letter case, while the use may stand anywhere
// in pro_search. An empty box lets through each value except null, which is why C9 with its null
// brand and D1 with its null type are in none of the results.
void TestProductLookup::search_data() {
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("hidden"); // Edit5, left from an earlier result
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("brand in any letter case, type and use not null") << "HONDA"
                                                                     << ""
                                                                     << ""
                                                                     << "" << QStringList{"A100", "A101"};
    // No wildcard is added to a brand, so "Hon" does not find "Honda"; compare "wheel" below,
    // which is found inside a longer text.
    QTest::newRow("brand matches the whole value") << "Hon"
                                                   << ""
                                                   << ""
                                                   << "" << QStringList{};
    QTest::newRow("brand and type") << "yamaha"
                                    << "Fino"
                                    << ""
                                    << "" << QStringList{"A2"};
    // D1 is a Yamaha as well, and the type box is empty, yet its null type keeps it out.
    QTest::newRow("a null type never matches") << "Yamaha"
                                               << ""
                                               << ""
                                               << "" << QStringList{"A2"};
    QTest::newRow("use anywhere in pro_search") << ""
                                                << ""
                                                << "wheel"
                                                << "" << QStringList{"A100", "A101"};
    QTest::newRow("use with a comma") << ""
                                      << ""
                                      << ", Wave"
                                      << "" << QStringList{"A100"};
    QTest::newRow("brand with a quote") << "o'brien"
                                        << ""
                                        << ""
                                        << "" << QStringList{"B'1"};
    QTest::newRow("type with a quote") << ""
                                       << "T'5"
                                       << ""
                                       << "" << QStringList{"B'1"};
    QTest::newRow("use with quotes") << ""
                                     << ""
                                     << "'dry'"
                                     << "" << QStringList{"B'1"};
    QTest::newRow("a lone quote") << "'"
                                  << ""
                                  << ""
                                  << "" << QStringList{};
    QTest::newRow("text that would close the quote") << "x' or '1'='1"
                                                     << ""
                                                     << ""
                                                     << "" << QStringList{};
    // Quotes are taken literally but % is not: "Y%" works as a pattern and finds Yamaha. D1 would
    // match it too and is missing for its null type.
    QTest::newRow("a typed wildcard stays a wildcard") << "Y%"
                                                       << ""
                                                       << ""
                                                       << "" << QStringList{"A2"};
    // The hidden code counts as input, so the boxes are not empty, but it does not narrow the
    // result: A2 is typed and each product with both a brand and a type comes back.
    QTest::newRow("hidden code alone lists every full row") << ""
                                                            << ""
                                                            << ""
                                                            << "A2" << QStringList{"A100", "A101", "A2", "B'1"};
}

void TestProductLookup::search() {
    QFETCH(QString, brand);
    QFETCH(QString, type);
    QFETCH(QString, use);
    QFETCH(QString, hidden);
    QFETCH(QStringList, codes);
    const ProductSearchBoxes boxes{brand, type, use, QString(), hidden};
    // Holds for the row with the hidden code alone as well. Only boxes without text in any field
    // count as empty, as the last line of the test confirms.
    QVERIFY(!SearchBoxesEmpty(boxes));
    const auto hits = SearchProducts(tdb->db(), boxes);
    QVERIFY(hits);
    QStringList got;
    for (const ProductHit &h : *hits)
        got << h.code;
    // Sorted so that the data rows can be written in code order; the order in which hits arrive is
    // checked by searchPages.
    got.sort();
    QCOMPARE(got, codes);
    QVERIFY(SearchBoxesEmpty({}));
}

// More products, added so that the table's order is not the order of the codes: a result read three
// at a time must come out as the whole result does, in the table's order, across every page edge.
void TestProductLookup::searchPages_data() {
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QStringList>("codes"); // in the table's order
    // B5 is a Honda too and lies between E7 and F3 in the table, but its type is null. The second
    // page therefore has to read past it and still fill up with F3.
    QTest::newRow("brand on two full pages") << "honda"
                                             << ""
                                             << "" << QStringList{"A100", "A101", "Z9", "K'2", "E7", "F3"};
    // The pattern finds an "a" in Honda and in Yamaha but not in O'Brien. Its eight hits make
    // pages of three, three and two.
    QTest::newRow("a typed % over three pages")
        << "%a%"
        << ""
        << "" << QStringList{"A100", "A101", "A2", "Z9", "K'2", "A0", "E7", "F3"};
    QTest::newRow("brand with a quote, one full page") << "O'BRIEN"
                                                       << ""
                                                       << "" << QStringList{"B'1", "M1", "Q5"};
    // The underscore stands for one character of any kind, so a quote at the very start of
    // pro_search would not match. All three hits have a character before their quote, such as the
    // blank in "seal 'dry'".
    QTest::newRow("use: a quote after any character") << ""
                                                      << "_'"
                                                      << "" << QStringList{"B'1", "M1", "Q5"};
    // Four hits make one full page and one row more. D1 and B5 have "wheel" as their use as well
    // and drop out for their null types.
    QTest::newRow("use on a page and a bit") << ""
                                             << "wheel"
                                             << "" << QStringList{"A100", "A101", "Z9", "A0"};
    QTest::newRow("a quote that would close the text") << "x' or '1'='1"
                                                       << ""
                                                       << "" << QStringList{};
    QTest::newRow("hidden code alone: every full row")
        << ""
        << ""
        << "Z9" << QStringList{"A100", "A101", "A2", "B'1", "Z9", "M1", "K'2", "A0", "Q5", "E7", "F3"};
}

// Reads the same search twice, page by page and in one go, and expects both to give the same codes
// in the same order. The products added here come after the six from init in the table, with codes
// that are not in ascending order, so sorting by code would fail the test.
void TestProductLookup::searchPages() {
    QFETCH(QString, brand);
    QFETCH(QString, use);
    QFETCH(QString, hidden);
    QFETCH(QStringList, codes);
    const QVariant null{QMetaType::fromType<QString>()};
    addProduct("Z9", "Rim", "Honda", "Click", "rear wheel", "");
    addProduct("M1", "Mirror", "o'brien", "T'5", "mirror 'left'", "");
    addProduct("K'2", "Kick lever", "Honda", "Wave 110", "kick", "");
    addProduct("A0", "Axle", "Yamaha", "Fino", "wheel axle", "");
    addProduct("Q5", "Bolt", "O'Brien", "X", "bolt, it's 5%", "");
    addProduct("E7", "Engine mount", "honda", "Dream", "engine", "");
    addProduct("B5", "Bearing", "Honda", null, "wheel", "");
    addProduct("F3", "Fork", "HONDA", "Wave", "front fork", "");
    const ProductSearchBoxes boxes{brand, QString(), use, QString(), hidden};

    // With three rows a page, six matches take 6 / 3 + 1 = 3 calls, the last of them empty; eight
    // take 8 / 3 + 1 = 3 with a short last page; no match takes a single call.
    constexpr int pageRows = 3;
    QStringList paged;
    // The cursor is the row id of the last hit. SQLite gives ordinary inserts ids from 1 up, so 0
    // stands before the first row.
    qint64 after = 0;
    int pages = 0;
    for (;;) {
        const auto page = SearchProductPage(tdb->db(), boxes, after, pageRows);
        QVERIFY(page);
        QVERIFY(int(page->size()) <= pageRows);
        ++pages;
        for (const ProductHit &h : *page)
            paged << h.code;
        if (int(page->size()) < pageRows)
            break;
        // The page is full at this point, so it has a last row. Going on from its id and not from
        // a count of hits means that rows left out by the search cannot shift the next page.
        after = page->back().rowId;
        // Stops the loop if the cursor should fail to advance: each full page brings three codes,
        // so there can never be more full pages than expected codes.
        QVERIFY(pages <= codes.size());
    }
    QCOMPARE(paged, codes);
    // A short page ends the result: when the matches fill the last page, one empty page follows.
    QCOMPARE(pages, int(codes.size()) / pageRows + 1);

    // This result is deliberately not sorted before the comparison, since its order has to be that
    // of the table.
    const auto whole = SearchProducts(tdb->db(), boxes);
    QVERIFY(whole);
    QStringList all;
    for (const ProductHit &h : *whole)
        all << h.code;
    QCOMPARE(all, codes);
}

// The list column holds the number of a ProductPickList value: in these rows 1 reads brands, 2
// types, 3 uses and 5 codes.
void TestProductLookup::pickLists_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("use");
    QTest::addColumn<QStringList>("values");
    // The null brand of C9 appears as an empty text at the top. Distinct goes by exact spelling,
    // so HONDA and Honda are two entries, although as a filter either one stands for both.
    QTest::newRow("brands, distinct, nulls first") << 1 << ""
                                                   << ""
                                                   << "" << QStringList{"", "HONDA", "Honda", "O'Brien", "Yamaha"};
    QTest::newRow("types of a brand") << 2 << "honda"
                                      << ""
                                      << "" << QStringList{"Wave 110"};
    QTest::newRow("types of a quoted brand") << 2 << "O'Brien"
                                             << ""
                                             << "" << QStringList{"T'5"};
    // The leading empty entry is the null type of D1: an empty brand box sets no condition here,
    // whereas a search would leave such a product out.
    QTest::newRow("types of every brand") << 2 << ""
                                          << ""
                                          << "" << QStringList{"", "Fino", "T'5", "Wave 110"};
    // The list of uses keeps one entry per product. Brand and type still filter in any letter
    // case, as "wave 110" shows.
    QTest::newRow("uses of brand and type, not distinct") << 3 << "honda"
                                                          << "wave 110"
                                                          << "" << QStringList{"front wheel, Wave", "rear wheel"};
    // The text has an opening quote and no closing one, and it is found in the middle of the use.
    QTest::newRow("uses containing a quoted word") << 3 << ""
                                                   << ""
                                                   << "'dry" << QStringList{"seal 'dry'"};
    QTest::newRow("codes") << 5 << ""
                           << ""
                           << "" << QStringList{"A100", "A101", "A2", "B'1", "C9", "D1"};
}

void TestProductLookup::pickLists() {
    QFETCH(int, list);
    QFETCH(QString, brand);
    QFETCH(QString, type);
    QFETCH(QString, use);
    QFETCH(QStringList, values);
    // The cast ties the data rows to the numeric values of the enum; renumbering it would make a
    // row read a different list without a compile error.
    const auto got = ReadProductPickList(tdb->db(), static_cast<ProductPickList>(list), {brand, type, use, {}, {}});
    QVERIFY(got);
    QCOMPARE(*got, values);
}

// The price is printed without trailing zeros, as 250 and 5.5. An unknown code still produces the
// sentence, with nothing between the blanks where code, name and price would stand.
void TestProductLookup::codeLookUp_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("found") << "A2"
                           << "รหัสสินค้า A2 ชื่อสินค้า Chain 428 ราคาขาย 250";
    QTest::newRow("quoted code") << "B'1"
                                 << "รหัสสินค้า B'1 ชื่อสินค้า O'ring 12mm ราคาขาย 5.5";
    // A is the beginning of three codes, but this look-up wants the whole code.
    QTest::newRow("not found: empty values") << "A"
                                             << "รหัสสินค้า  ชื่อสินค้า  ราคาขาย ";
    QTest::newRow("quote that would widen the match") << "x' or '1'='1"
                                                      << "รหัสสินค้า  ชื่อสินค้า  ราคาขาย ";
}

void TestProductLookup::codeLookUp() {
    QFETCH(QString, code);
    QFETCH(QString, message);
    const auto product = LookUpProductPrice(tdb->db(), code);
    // Holds for unknown codes as well: they return a product with empty values, so a caller cannot
    // tell "not found" from the optional alone.
    QVERIFY(product);
    QCOMPARE(ProductPriceMessage(*product), message);
}

void TestProductLookup::favourites_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");
    QTest::newRow("member") << "M1"
                            << "Somchai"
                            << "green tea, no sugar";
    QTest::newRow("quoted code") << "M'2"
                                 << "O'Neil"
                                 << "likes 'hot' food";
    // An unknown customer is an answer with empty fields and not a failed read.
    QTest::newRow("unknown customer") << "M3"
                                      << ""
                                      << "";
}

void TestProductLookup::favourites() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, note);
    // init writes no customers, so they are added here. The doubled quotes are SQL escapes: the
    // stored code is M'2 and the stored name O'Neil.
    QVERIFY(tdb->exec("insert into customer (cust_no, cust_name, cust_favorite) values "
                      "('M1', 'Somchai', 'green tea, no sugar'), ('M''2', 'O''Neil', 'likes ''hot'' food')"));
    const auto got = ReadCustomerFavourite(tdb->db(), code);
    QVERIFY(got);
    QCOMPARE(got->name, name);
    QCOMPARE(got->note, note);
}

// The name is built from the code alone. The test creates no pictures, so a result does not mean
// that the file exists.
void TestProductLookup::pictureFile_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file");
    QTest::newRow("code") << "A100"
                          << "picture/A100.jpg";
    QTest::newRow("quoted code") << "B'1"
                                 << "picture/B'1.jpg";
    QTest::newRow("no code") << ""
                             << "";
    // A slash in a code would lead out of the picture folder, so the result is empty, the same as
    // for no code at all.
    QTest::newRow("a path is no picture of the folder") << "../x"
                                                        << "";
    // In C++ source this is the three characters a, backslash, b. The backslash is refused under
    // Linux too, where it could be part of a file name.
    QTest::newRow("a Windows path either") << "a\\b"
                                           << "";
}

void TestProductLookup::pictureFile() {
    QFETCH(QString, code);
    QFETCH(QString, file);
    QCOMPARE(ProductPictureFile(code), file);
}

// Needs no display, since the look-ups return data and open no window. The moc include below
// supplies the meta-object code for the class declared above, without which the slots could not be
// run as tests.
QTEST_GUILESS_MAIN(TestProductLookup)
#include "tst_productlookup.moc"
