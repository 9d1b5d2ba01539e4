/*
 * Checks which unit price a sale takes when some of a product's levels are 0. Each row describes
 * one product, an optional mixed group and an optional receipt line, and one of three helpers
 * prices it: the till's line engine, the repricing of a mixed group, or the line pricing of a
 * sales document. The first two store a line and read its price back, while the document helper
 * returns the price directly. A last test keys the same kind of sale at the quick till and checks
 * the database and the grid.
 */
#include "backoffice/engine/documentproduct.h"
#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "pos/engine/mixprice.h"
#include "pos/engine/salebill.h"
#include "pos/engine/saleline.h"
#include "posfixtures.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// A price level whose price was never set (left at 0) is no price: wherever a sale picks a price among
// levels (the till by quantity or by the customer's grade, a mixed group's steps and the product's own
// levels below them, a sales document from the register or from the receipt line of its lot), such a
// level sells at the nearest lower level's price of the same list, never at 0.00, and never dearer a
// unit than a smaller quantity. A level the lot's receipt line left at 0 takes the register's price.
namespace {

// Header, sale lines and engine all use this number; a line under another number would not belong
// to the bill being priced.
const QString Bill = QStringLiteral("INVN1000001");

// Splitting an empty string would give a list with one empty entry, so an empty input is turned
// into an empty list.
QStringList splitPrices(const QString &list) {
    return list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
}

// A missing entry counts as 0, the same as a price never set, so a row without group steps gets 0
// for all three step prices. For "9.5,0,8.5" index 1 gives 0 and index 2 gives 8.5.
double at(const QStringList &prices, int i) {
    return i < prices.size() ? prices.at(i).toDouble() : 0.0;
}

} // namespace

// The addProduct below hides the fixture's method of the same name. A QVERIFY failing in these
// void helpers leaves only the helper, and the test goes on.
class TstUnsetPriceLevels : public QObject, private PosWindowFixture {
    Q_OBJECT

    // A product with five level prices and the shop's thresholds as its own; a mixed group and its three
    // step prices when group is given; stock-controlled from lot L1 when receipt prices are given.
    void addProduct(const QString &typePrice, const QString &levels, const QString &group, const QString &steps,
                    bool stock) {
        const QStringList l = splitPrices(levels), s = splitPrices(steps);
        // The twelve placeholders are bound in column order: lot, stock flag, price type, group,
        // three steps, five levels. The thresholds at the end repeat those init() writes to the
        // scale table, so a row's result does not depend on which of the two is read.
        QVERIFY(tdb->exec(QStringLiteral("insert into product (pro_no, pro_name, pro_unit, lot_default, cut_stock, "
                                         "type_price, tax_rate, pro_total, pro_bprice, pro_mix, price1_mix, "
                                         "price2_mix, price3_mix, pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, "
                                         "scale1, scale2, scale3, scale4, scale5) values ('EGG', 'ไข่ไก่', 'แผง', ?, "
                                         "?, ?, 7, 0, 6, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 10, 50, 100, 500)"),
                          {stock ? QStringLiteral("L1") : QString(""), stock ? "1" : "0", typePrice, group, at(s, 0),
                           at(s, 1), at(s, 2), at(l, 0), at(l, 1), at(l, 2), at(l, 3), at(l, 4)}));
    }
    // The attrib L1 matches the lot_default that addProduct() writes for a stock-controlled
    // product. That match ties these five prices to the product; with another lot name the rows
    // with receipt prices would not test them.
    void addReceiptLine(const QString &levels) {
        const QStringList l = splitPrices(levels);
        QVERIFY(tdb->exec(QStringLiteral("insert into order1 (inv_no, pro_no, attrib, pro_qty, unit_price, stk_post, "
                                         "pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5) "
                                         "values ('RCPT3000001', 'EGG', 'L1', 1000, 6, 2, ?, ?, ?, ?, ?)"),
                          {at(l, 0), at(l, 1), at(l, 2), at(l, 3), at(l, 4)}));
    }
    // The header under which a line is sold or repriced, with its sums at 0. The document helper
    // needs none, as it stores nothing.
    void addBillHeader() {
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no, of_no, inv_date, inv_time, cust_no, total, tax, "
                                         "sum_total, discount, cust_disc) "
                                         "values (?, '000', '01/02/2024', '10:11:12', '0', 0, 0, 0, 0, 0)"),
                          {Bill}));
    }

    // The till's line entry, as both sale windows run it.
    QString tillPrice(const QString &qty, const QString &grade) {
        // The order matters: header first, then the settings with their thresholds, then the open
        // bill with the customer's grade, and only then the line.
        addBillHeader();
        SaleLineEngine engine(tdb->db(), cglobal::Language);
        engine.setSettings(1, QStringLiteral("0"), ReadLevelThresholds(tdb->db()));
        engine.openBill(Bill, grade);
        const std::optional<SaleProduct> p = FindSaleProduct(tdb->db(), QStringLiteral("EGG"));
        if (!p)
            return QStringLiteral("no product");
        // A refused sale returns a text, so it shows as a wrong price in the comparison and not as
        // an empty value.
        if (engine.addSaleLine(*p, qty, QStringLiteral("0"), QStringLiteral("S01"), QStringLiteral("สมชาย")) !=
            SaleLineEngine::Outcome::Done)
            return QStringLiteral("not sold");
        // No filter is needed, since the database is new for each row and holds this one line.
        // Going through Money gives one way of writing a price, such as 10 or 7.5, to compare with
        // the table.
        return Money::fromVariant(tdb->value(QStringLiteral("select unit_price from invoice1"))).toString();
    }
    // A group line repriced after it was sold at another price.
    QString groupPrice(const QString &qty, const QString &group) {
        addBillHeader();
        // The line starts at a unit price of 1, which no row expects, so a repricing that leaves
        // the line as it was cannot pass.
        if (!tdb->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no, pro_mix, pro_qty, unit_price, discount, "
                                      "price, tax_rate, tax, total, stk_post) "
                                      "values (?, 'EGG', ?, ?, 1, 0, 1, 7, 0, 1, 1)"),
                       {Bill, group, qty.toDouble()}))
            return QStringLiteral("no line");
        // Only Failed stops here. With any other outcome the stored price is read, and the
        // comparison decides whether it was changed rightly.
        const MixOutcome outcome = RepriceMixGroups(tdb->db(), {Bill, 1, QStringLiteral("0"), Money()}, {group});
        if (outcome == MixOutcome::Failed)
            return QStringLiteral("failed");
        return Money::fromVariant(tdb->value(QStringLiteral("select unit_price from invoice1"))).toString();
    }
    // A sales document's new line, priced as its line entry prices it.
    QString documentPrice(const QString &qty, const QString &grade) {
        // Finds the product, collects its level prices for the default lot, then picks one by
        // quantity or grade. A step that finds nothing returns its own text, which tells the
        // failures apart.
        const std::optional<backoffice::LineProduct> p = backoffice::FindLineProduct(tdb->db(), QStringLiteral("EGG"));
        if (!p)
            return QStringLiteral("no product");
        const std::optional<LevelPrices> prices = backoffice::LinePrices(tdb->db(), *p, p->sale.lotDefault);
        if (!prices)
            return QStringLiteral("no prices");
        // The parsed quantity is used without a check, so a row must give a valid number.
        return backoffice::DocumentLinePrice(*prices, *p, *Money::parse(qty), grade, ReadLevelThresholds(tdb->db()))
            .toString();
    }

private slots:
    void init() {
        QVERIFY(startPosFixture());
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set pos_pass = '0', type_vat = '0', have_vat = '0'")));
        // Level 1 starts at 0, level 2 at 10, level 3 at 50, level 4 at 100 and level 5 at 500.
        // The quantities in the rows are chosen against these.
        QVERIFY(tdb->exec(QStringLiteral("update scale set scale1 = 0, scale2 = 10, scale3 = 50, scale4 = 100, "
                                         "scale5 = 500")));
        // Only group G has steps. The row with group NOROW relies on there being no entry for it.
        QVERIFY(tdb->exec(QStringLiteral("insert into scale_mix (pro_mix, pro_qty1, pro_qty2, pro_qty3) "
                                         "values ('G', 20, 30, 40)")));
    }
    void cleanup() { stopPosFixture(); }

    void everyPickSkipsAnUnsetLevel_data() {
        QTest::addColumn<QString>("place");     // till, group, document
        QTest::addColumn<QString>("typePrice"); // "0" by quantity, "1" by grade
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("levels");  // the register's five prices
        QTest::addColumn<QString>("group");   // the product's mixed group, with steps 20, 30, 40 for G
        QTest::addColumn<QString>("steps");   // its three group prices
        QTest::addColumn<QString>("receipt"); // the five prices of the receipt line of its lot, if stock-controlled
        QTest::addColumn<QString>("price");
        // The shop's thresholds (and the product's own) are 0, 10, 50, 100 and 500.
        QTest::newRow("till, 10 eggs: level 2 never set")
            << "till"
            << "0"
            << "10"
            << "A"
            << "10,0,0,0,0" << QString() << QString() << QString() << "10";
        // 500 reaches level 5, which is 0, so the price steps down once to level 4 and gives 7.
        QTest::newRow("till, 500: level 5 never set takes level 4's")
            << "till"
            << "0"
            << "500"
            << "A"
            << "10,9,8,7,0" << QString() << QString() << QString() << "7";
        // 100 reaches level 4. That and level 3 are 0, so level 2 gives 9; the 6 of level 5 is not
        // taken, because the search only goes down.
        QTest::newRow("till, 100: levels 3 and 4 never set take level 2's")
            << "till"
            << "0"
            << "100"
            << "A"
            << "10,9,0,0,6" << QString() << QString() << QString() << "9";
        // Level 4 has its own price of 7.5, so the 0 at level 3 plays no part.
        QTest::newRow("till, 100: a level set sells at its price")
            << "till"
            << "0"
            << "100"
            << "A"
            << "10,9,0,7.5,0" << QString() << QString() << QString() << "7.5";
        // A quantity of 1 would mean level 1 and a price of 10, so the 9 shows that the grade
        // chose the level: C is level 3, which is 0, and B below it has 9.
        QTest::newRow("till, grade C never set takes grade B's")
            << "till"
            << "1"
            << "1"
            << "C"
            << "10,9,0,7,6" << QString() << QString() << QString() << "9";
        // 30 reaches step 2, which is 0, so step 1 gives 9.5. The product's own level for 30 would
        // give 9, so the result also shows that a lower step comes before the own levels.
        QTest::newRow("mixed group, step 2 never typed") << "group"
                                                         << "0"
                                                         << "30"
                                                         << "A"
                                                         << "10,9,8,7,6"
                                                         << "G"
                                                         << "9.5,0,8.5" << QString() << "9.5";
        // 40 reaches step 3, and the nearest step below with a price is step 2 at 9, not step 1 at
        // 9.5.
        QTest::newRow("mixed group, step 3 never typed takes step 2's") << "group"
                                                                        << "0"
                                                                        << "40"
                                                                        << "A"
                                                                        << "10,9,8,7,6"
                                                                        << "G"
                                                                        << "9.5,9,0" << QString() << "9";
        // 20 reaches step 1, but no step has a price. The own levels take over, and 20 lies
        // between 10 and 50, so level 2 gives 9.
        QTest::newRow("mixed group, no step price typed: the product's own level") << "group"
                                                                                   << "0"
                                                                                   << "20"
                                                                                   << "A"
                                                                                   << "10,9,8,7,6"
                                                                                   << "G"
                                                                                   << "0,0,0" << QString() << "9";
        // 10 is under the first step of 20, so no group price applies. Own level 2 is 0 and level
        // 1 gives 10, although step 1 would be cheaper at 9.5.
        QTest::newRow("mixed group below its first step, own level never set") << "group"
                                                                               << "0"
                                                                               << "10"
                                                                               << "A"
                                                                               << "10,0,0,0,0"
                                                                               << "G"
                                                                               << "9.5,9,8.5" << QString() << "10";
        // Without steps the group's third price is tried first; it is 0, so the second gives 9.
        // The product's own level 1 would have given 10.
        QTest::newRow("mixed group without steps, price3_mix never typed") << "group"
                                                                           << "0"
                                                                           << "1"
                                                                           << "A"
                                                                           << "10,9,8,7,6"
                                                                           << "NOROW"
                                                                           << "9.5,9,0" << QString() << "9";
        // No receipt is given, so the product is not stock-controlled and the register's levels
        // are used: level 2 is 0 and level 1 gives 10.
        QTest::newRow("sales document, register's level 2 never set")
            << "document"
            << "0"
            << "10"
            << "A"
            << "10,0,0,0,0" << QString() << QString() << QString() << "10";
        // A lot's receipt line saved with levels at 0 takes the register's price of each such level.
        QTest::newRow("sales document, lot levels all 0, register set")
            << "document"
            << "0"
            << "1"
            << "A"
            << "50,48,46,44,42" << QString() << QString() << "0,0,0,0,0"
            << "50";
        // 10 means level 2, where the lot has 0 and the register 9. The register is asked before
        // any lower level, otherwise the lot's 12 would be the answer.
        QTest::newRow("sales document, lot levels some 0, register set: level 2 from the register")
            << "document"
            << "0"
            << "10"
            << "A"
            << "10,9,8,7,6" << QString() << QString() << "12,0,0,0,0"
            << "9";
        // 50 means level 3, where the lot's own 8.75 comes before the register's 8.
        QTest::newRow("sales document, lot levels some 0, register set: level 3 from the lot")
            << "document"
            << "0"
            << "50"
            << "A"
            << "10,9,8,7,6" << QString() << QString() << "12,0,8.75,0,0"
            << "8.75";
        // 100 means level 4. With a price on the receipt line the register's 7 is not looked at.
        QTest::newRow("sales document, lot levels none 0: the lot's")
            << "document"
            << "0"
            << "100"
            << "A"
            << "10,9,8,7,6" << QString() << QString() << "12,11,10,9.5,9"
            << "9.5";
        // Levels 4 and 3 are 0 in both places, so the step down ends at level 2, where the lot has
        // 11.
        QTest::newRow("sales document, lot levels some 0, register unset there: the nearest lower")
            << "document"
            << "0"
            << "100"
            << "A"
            << "10,0,0,0,0" << QString() << QString() << "12,11,0,0,0"
            << "11";
        // With no price anywhere the result is 0, not a missing price: "no prices" would fail this
        // row.
        QTest::newRow("sales document, lot and register both unset: nothing to sell at")
            << "document"
            << "0"
            << "1"
            << "A"
            << "0,0,0,0,0" << QString() << QString() << "0,0,0,0,0"
            << "0";
        // The register fills level 5 with its own price even though that is higher than the four
        // levels below it. The size and the two decimals also check that a large amount comes
        // through unchanged.
        QTest::newRow("sales document, kip prices, lot level 5 at 0")
            << "document"
            << "0"
            << "500"
            << "A"
            << "125000,120000,115000,110000,99999999.99" << QString() << QString() << "130000,0,0,0,0"
            << "99999999.99";
        // Grade D is level 4. The lot has 0 there, so the register's 7 is taken and not the lot's
        // 10 from level 3.
        QTest::newRow("sales document by grade, the receipt line's level 4 never set")
            << "document"
            << "1"
            << "1"
            << "D"
            << "10,9,8,7,6" << QString() << QString() << "12,11,10,0,0"
            << "7";
    }
    void everyPickSkipsAnUnsetLevel() {
        QFETCH(QString, place);
        QFETCH(QString, typePrice);
        QFETCH(QString, qty);
        QFETCH(QString, grade);
        QFETCH(QString, levels);
        QFETCH(QString, group);
        QFETCH(QString, steps);
        QFETCH(QString, receipt);
        // Receipt prices decide whether the product is stock-controlled, so the lot on the product
        // and the receipt line for it come together or not at all.
        addProduct(typePrice, levels, group, steps, !receipt.isEmpty());
        if (!receipt.isEmpty())
            addReceiptLine(receipt);
        // Any place other than till or group is priced as a document, so a misspelt name would run
        // the wrong helper.
        const QString sold = place == QLatin1String("till")    ? tillPrice(qty, grade)
                             : place == QLatin1String("group") ? groupPrice(qty, group)
                                                               : documentPrice(qty, grade);
        // Compares with the price column of the current row, which is why that column is not
        // fetched above.
        QTEST(sold, "price");
    }

    // The eggs of the report, keyed at the quick till from its opening: 10 trays with thresholds
    // 0/10/50/100/500 and only the first price set sell at 10.00 a tray, and the grid shows it so.
    void tillSellsTenTraysAtTheFirstPrice() {
        addProduct(QStringLiteral("0"), QStringLiteral("10,0,0,0,0"), QString(), QString(), false);
        Tpos_quick *w = showWindow(1);
        // The keys below go to whichever widget has the focus, as they do for a cashier, so the
        // starting field is checked first.
        QCOMPARE(w->focusWidget(), w->Edit1);
        QTest::keyClicks(w->focusWidget(), QStringLiteral("0"));
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        // Entering 0 with Return has to move on to the product field; otherwise the next keys
        // would land in the wrong place.
        QCOMPARE(w->focusWidget(), w->Edit4);
        // F9 and the number come before the product code, so the 10 is the quantity of the line
        // sold next.
        QTest::keyClick(w->focusWidget(), Qt::Key_F9);
        QTest::keyClicks(w->focusWidget(), QStringLiteral("10"));
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        QTest::keyClicks(w->focusWidget(), QStringLiteral("EGG"));
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        // A prompt would mean that the sale was questioned or refused, and its text becomes the
        // failure message.
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(Money::fromVariant(tdb->value(QStringLiteral("select unit_price from invoice1"))).toString(),
                 QStringLiteral("10"));
        // 10 trays at 10 make 100, so the line's amount follows from the level 1 price.
        QCOMPARE(Money::fromVariant(tdb->value(QStringLiteral("select price from invoice1"))).toString(),
                 QStringLiteral("100"));
        const QAbstractItemModel *grid = w->DBGrid1->model();
        QCOMPARE(grid->rowCount(), 1);
        // The columns read are the name, quantity, unit, unit price and amount; column 6 is left
        // out. The grid shows two decimals, unlike the values compared above.
        const QStringList shown{grid->index(0, 2).data().toString(), grid->index(0, 3).data().toString(),
                                grid->index(0, 4).data().toString(), grid->index(0, 5).data().toString(),
                                grid->index(0, 7).data().toString()};
        QCOMPARE(shown, (QStringList{QStringLiteral("ไข่ไก่"), QStringLiteral("10.00"), QStringLiteral("แผง"),
                                     QStringLiteral("10.00"), QStringLiteral("100.00")}));
        // The bill's total equals the single line's amount, so nothing was added on top of it.
        QCOMPARE(Money::fromVariant(tdb->value(QStringLiteral("select sum_total from invoice"))).toString(),
                 QStringLiteral("100"));
    }
};

QTEST_MAIN(TstUnsetPriceLevels)
#include "tst_unset_price_levels.moc"
