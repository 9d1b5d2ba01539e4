/*
 * Checks the repricing of mixed-sale groups at three levels: MixUnitPrice on plain values,
 * RepriceMixGroups on rows written straight into the test database, and the sale window, which has
 * to reprice after lines are added and deleted. init starts the fixture for each test and then
 * fills in the products and group steps on which the expected prices rest. Lines stored by the
 * tests start at a unit price of 1, which no product has, so a line left alone can be told from a
 * repriced one. In the product rows a price of 0 means that it was never set.
 */
#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "pos/engine/mixprice.h"
#include "posfixtures.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>

// Mixed-sale groups: the group's quantity chooses a step for every line of the group; below the
// first step each line goes by its own product's levels against that product's quantity.
class TstMixPrice : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    const QString bill = QStringLiteral("INVV2000001");

    // Group prices 90/80/70 (A) and 45/40/35 (B); own levels from 1, 5, 10, 20, 50 pieces.
    void addProduct(const QString &code, const QString &group, std::array<double, 3> mix,
                    std::array<double, 5> levels) {
        // The tax rate of 7 has to match the one that addLine stores and that examples works the
        // amounts out with.
        QVERIFY(tdb->exec(QStringLiteral("insert into product (pro_no, pro_name, pro_unit, lot_default, cut_stock, "
                                         "type_price, tax_rate, pro_total, pro_mix, price1_mix, price2_mix, "
                                         "price3_mix, pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, scale1, "
                                         "scale2, scale3, scale4, scale5) values (?, ?, 'pc', '', '0', '0', 7, 0, "
                                         "?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 5, 10, 20, 50)"),
                          {code, QStringLiteral("สินค้า ") + code, group, mix[0], mix[1], mix[2], levels[0], levels[1],
                           levels[2], levels[3], levels[4]}));
    }
    // A stored line as the line entry leaves it, at a unit price the repricing must replace.
    void addLine(const QString &code, const QString &qty, double discount = 0) {
        const QString group =
            tdb->value(QStringLiteral("select pro_mix from product where pro_no = ?"), {code}).toString();
        // Unit price, price and total all start at 1, and the tax at 0; a line that still has them
        // was not repriced.
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no, pro_mix, pro_qty, unit_price, "
                                         "discount, price, tax_rate, tax, total, stk_post) "
                                         "values (?, ?, ?, ?, 1, ?, 1, 7, 0, 1, 1)"),
                          {bill, code, group, qty.toDouble(), discount}));
    }
    QStringList unitPrices() const {
        QStringList out;
        QSqlQuery q(tdb->db());
        // The order of "auto" is taken as the line order that the expected lists follow. Rows are
        // read whatever their bill, so a test has to keep to one bill.
        q.exec(QStringLiteral("select unit_price from invoice1 order by \"auto\""));
        while (q.next())
            out << Money::fromVariant(q.value(0)).toString();
        return out;
    }
    QString headerValue(const char *column) const {
        return Money::fromVariant(
                   tdb->value(QStringLiteral("select %1 from invoice where inv_no = ?").arg(QLatin1String(column)),
                              {bill}))
            .toString();
    }

    // The window with a VAT bill of the walk-in customer open.
    void openWindow(const QString &autoMix) {
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set auto_mix = ?"), {autoMix}));
        openBill(2);
        window->Edit5->setReadOnly(false);
    }
    void sell(const QString &code, const QString &qty) {
        // The quantity goes in first, because Return in Edit4 enters the line with what Edit5
        // holds at that moment.
        window->Edit5->setText(qty);
        window->Edit4->setText(code);
        QTest::keyClick(window->Edit4, Qt::Key_Return);
    }
    void deleteLine(int row) {
        window->DBGrid1->selectRow(row);
        window->DBGrid1->setCurrentIndex(window->DBGrid1->model()->index(row, 2));
        // The answer to the delete question is queued before the click, since the click is what
        // raises the question.
        prompts->answers = {true};
        window->Button16->click();
    }

private slots:
    void init() {
        // startPosFixture comes first, since the statements below need the database it sets up.
        QVERIFY(startPosFixture());
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set pos_pass = '0', type_vat = '0', have_vat = '1'")));
        // G has steps from 10, 20 and 30 pieces, H from 2, 4 and 6. NOROW, the group of N, N0 and
        // N00, gets no row here, which is a case of its own in examples.
        QVERIFY(tdb->exec(QStringLiteral("insert into scale_mix (pro_mix, pro_qty1, pro_qty2, pro_qty3) "
                                         "values ('G', 10, 20, 30), ('H', 2, 4, 6)")));
        addProduct(QStringLiteral("A"), QStringLiteral("G"), {90, 80, 70}, {100, 95, 93, 92, 91});
        addProduct(QStringLiteral("B"), QStringLiteral("G"), {45, 40, 35}, {50, 48, 47, 46, 44});
        addProduct(QStringLiteral("C"), QString(), {0, 0, 0}, {30, 30, 30, 30, 30});
        addProduct(QStringLiteral("N"), QStringLiteral("NOROW"), {9, 8, 7}, {20, 20, 20, 20, 20});
        addProduct(QStringLiteral("N0"), QStringLiteral("NOROW"), {9, 8, 0}, {20, 20, 20, 20, 20});
        addProduct(QStringLiteral("N00"), QStringLiteral("NOROW"), {0, 0, 0}, {20, 20, 20, 20, 20});
        // A2 has one group price and one own price. Further down, S lacks step 3 and S2 has step 2
        // alone, so between them they cover the gaps a price search can meet.
        addProduct(QStringLiteral("A2"), QStringLiteral("G"), {90, 0, 0}, {100, 0, 0, 0, 0});
        addProduct(QStringLiteral("H1"), QStringLiteral("H"), {12, 11, 10}, {15, 15, 15, 15, 15});
        addProduct(QStringLiteral("S"), QStringLiteral("G"), {95, 90, 0}, {100, 100, 100, 100, 100});
        addProduct(QStringLiteral("S2"), QStringLiteral("G"), {0, 85, 0}, {100, 100, 100, 100, 100});
    }
    void cleanup() { stopPosFixture(); }

    // The quantity of a group is summed over all its products, that of an own level over the lines
    // of one product. With A 4, B 3 and A 2 the group has 9, below its first step of 10, so A
    // takes level 2 for its 6 pieces, 95, and B stays at 50 for 3.
    void examples_data() {
        QTest::addColumn<QStringList>("lines"); // product:quantity[:discount] in line order
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("prices"); // unit prices after the repricing, in line order
        QTest::newRow("Q 11 reaches step 1")
            << QStringList{"A:6", "B:5"} << QStringList{"G"} << QStringList{"90", "45"};
        QTest::newRow("10 more of A: Q 21 reaches step 2")
            << QStringList{"A:6", "B:5", "A:10"} << QStringList{"G"} << QStringList{"80", "40", "80"};
        QTest::newRow("Q 30 reaches step 3")
            << QStringList{"A:20", "B:10"} << QStringList{"G"} << QStringList{"70", "35"};
        QTest::newRow("Q 9: own levels, A counts 6 over two lines")
            << QStringList{"A:4", "B:3", "A:2"} << QStringList{"G"} << QStringList{"95", "50", "95"};
        // Each line is rounded before the sum, halves to the even number: 2 + 2 is 4 and stays on
        // the first level, though the unrounded 5 would have reached the second at 95.
        QTest::newRow("2.5 counts 2 for the level, 2.5 for the group")
            << QStringList{"A:2.5", "A:2.5"} << QStringList{"G"} << QStringList{"100", "100"};
        QTest::newRow("2.5 and 3.5 count 2 and 4: level 2")
            << QStringList{"A:2.5", "A:3.5"} << QStringList{"G"} << QStringList{"95", "95"};
        QTest::newRow("below the first level: the ordinary price")
            << QStringList{"A:0.4"} << QStringList{"G"} << QStringList{"100"};
        QTest::newRow("lines outside the group keep their price")
            << QStringList{"C:3", "A:6", "B:5"} << QStringList{"G"} << QStringList{"1", "90", "45"};
        QTest::newRow("a discount stays and applies to the new price")
            << QStringList{"A:6:10", "B:5"} << QStringList{"G"} << QStringList{"90", "45"};
        // Without steps there is nothing to compare a quantity with, so price3_mix applies even to
        // one piece. The next rows go down from there: N0 has no price3_mix and takes 8, and N00
        // has no group price and keeps its 1.
        QTest::newRow("group without a scale_mix row: price3_mix, whatever the quantity")
            << QStringList{"N:1"} << QStringList{"NOROW"} << QStringList{"7"};
        QTest::newRow("group without a scale_mix row: price3_mix never typed takes price2_mix")
            << QStringList{"N:40", "N0:2"} << QStringList{"NOROW"} << QStringList{"7", "8"};
        QTest::newRow("group without a scale_mix row: no group price at all keeps the sold price")
            << QStringList{"N:40", "N00:2"} << QStringList{"NOROW"} << QStringList{"7", "1"};
        QTest::newRow("Q 21: step 2 never typed takes step 1's price")
            << QStringList{"A2:11", "B:10"} << QStringList{"G"} << QStringList{"90", "40"};
        QTest::newRow("Q 25: step 3 never typed, not reached")
            << QStringList{"S:25"} << QStringList{"G"} << QStringList{"90"};
        QTest::newRow("Q 35: step 3 never typed takes step 2's")
            << QStringList{"S:20", "B:15"} << QStringList{"G"} << QStringList{"90", "35"};
        QTest::newRow("Q 35: only step 2 typed") << QStringList{"S2:35"} << QStringList{"G"} << QStringList{"85"};
        // Step 1 is reached but has no price, and no step lies below it, so the search ends at the
        // own price of 100 and does not go up to the 85 of step 2.
        QTest::newRow("Q 15: only step 2 typed, step 1 takes the product's own price")
            << QStringList{"S2:15"} << QStringList{"G"} << QStringList{"100"};
        QTest::newRow("Q 9: own level 2 never typed takes the first price")
            << QStringList{"A2:6", "B:3"} << QStringList{"G"} << QStringList{"100", "50"};
        QTest::newRow("two groups in one pass")
            << QStringList{"A:6", "H1:2", "B:5"} << QStringList{"H", "G"} << QStringList{"90", "12", "45"};
        QTest::newRow("no group given") << QStringList{"A:6", "B:5"} << QStringList{""} << QStringList{"1", "1"};
    }
    void examples() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, prices);
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no, total, tax, sum_total) values (?, 0, 0, 0)"),
                          {bill}));
        for (const QString &line : lines) {
            const QStringList part = line.split(QLatin1Char(':'));
            addLine(part[0], part[1], part.size() > 2 ? part[2].toDouble() : 0);
        }
        BillTotals totals;
        // The 2 and the "0" are the same values that SaleLineAmounts gets below; both calls must
        // agree, or the amounts compared would differ.
        const MixOutcome outcome =
            RepriceMixGroups(tdb->db(), {bill, 2, QStringLiteral("0"), Money()}, groups, &totals);
        QCOMPARE(unitPrices(), prices);
        // A list of nothing but 1 means that no line was repriced. The outcome then has to be
        // Nothing, and there are no new amounts to compare.
        const bool changed = unitPrices() != QStringList(lines.size(), QStringLiteral("1"));
        QCOMPARE(outcome, changed ? MixOutcome::Repriced : MixOutcome::Nothing);
        if (!changed)
            return;
        // Every line's amounts follow its unit price; the header carries the bill's new totals.
        QSqlQuery q(tdb->db());
        QVERIFY(q.exec(QStringLiteral("select unit_price, pro_qty, discount, price, tax, total from invoice1")));
        while (q.next()) {
            const LineAmounts a = SaleLineAmounts(Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)),
                                                  Money::fromVariant(q.value(2)), Money(7), 2, QStringLiteral("0"));
            if (Money::fromVariant(q.value(0)) == Money(1))
                continue; // a line outside the groups, as it was written
            QCOMPARE(Money::fromVariant(q.value(3)), a.price);
            QCOMPARE(Money::fromVariant(q.value(4)), a.tax);
            QCOMPARE(Money::fromVariant(q.value(5)), a.total);
        }
        QCOMPARE(headerValue("sum_total"), totals.sumTotal.toString());
        QCOMPARE(headerValue("tax"), totals.tax.toString());
    }

    // A step never set takes the nearest lower step that has a price, else the product's own price: a
    // larger group quantity never costs more a unit. Steps from 10, 20 and 30; the product's own price
    // is the same at every level of its own.
    void largerQuantityNeverCostsMore_data() {
        QTest::addColumn<QString>("stepPrices"); // price1_mix .. price3_mix, 0 never set
        QTest::addColumn<QString>("own");        // the product's own price
        QTest::addColumn<QStringList>("sold");   // group quantity:unit price
        QTest::newRow("step 3 never set") << "95,90,0"
                                          << "100" << QStringList{"5:100", "10:95", "25:90", "35:90"};
        QTest::newRow("only step 2 set") << "0,85,0"
                                         << "100" << QStringList{"15:100", "25:85", "35:85"};
        QTest::newRow("only step 3 set") << "0,0,80"
                                         << "100" << QStringList{"15:100", "25:100", "30:80"};
        QTest::newRow("only step 1 set") << "95,0,0"
                                         << "100" << QStringList{"10:95", "29.5:95", "1000:95"};
        // 9.9999 stays at the own price of 100, because the group's quantity is compared with the
        // step at 10 unrounded.
        QTest::newRow("every step set") << "95,90,85"
                                        << "100" << QStringList{"9.9999:100", "10:95", "20:90", "30:85"};
        QTest::newRow("kip prices, step 2 never set") << "95000,0,85000"
                                                      << "100000" << QStringList{"12:95000", "25:95000", "35:85000"};
    }
    // Works on MixUnitPrice alone, with no database. Its second argument is the group's quantity,
    // which picks the step, and the third the product's whole quantity, which picks the own level;
    // here both come from the same number.
    void largerQuantityNeverCostsMore() {
        QFETCH(QString, stepPrices);
        QFETCH(QString, own);
        QFETCH(QStringList, sold);
        MixSteps steps;
        steps.from = {Money(10), Money(20), Money(30)};
        MixProduct product;
        const QStringList p = stepPrices.split(QLatin1Char(','));
        for (int i = 0; i < 3; ++i)
            product.stepPrice[std::size_t(i)] = *Money::parse(p[i]);
        product.levelFrom = {Money(1), Money(5), Money(10), Money(20), Money(50)};
        product.levelPrice.fill(*Money::parse(own));
        for (const QString &s : sold) {
            const QStringList qp = s.split(QLatin1Char(':'));
            const Money qty = *Money::parse(qp[0]);
            QCOMPARE(MixUnitPrice(product, qty, WholeQty(qty), steps).toString(), qp[1]);
        }
        // Walks the whole quantities up to 60, past the last step at 30 and the last level at 50.
        // A price may stay or fall but not rise, and it must be above zero, or a price never set
        // would have slipped through.
        Money previous = MixUnitPrice(product, Money(1), Money(1), steps);
        for (int q = 2; q <= 60; ++q) {
            const Money price = MixUnitPrice(product, Money(q), Money(q), steps);
            QVERIFY2(!(price > previous), qPrintable(QStringLiteral("%1 cost more a unit than %2").arg(q).arg(q - 1)));
            QVERIFY(price > Money());
            previous = price;
        }
    }

    void discountedLineAmounts() {
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no) values (?)"), {bill}));
        addLine(QStringLiteral("A"), QStringLiteral("6"), 10);
        addLine(QStringLiteral("B"), QStringLiteral("5"));
        QCOMPARE(RepriceMixGroups(tdb->db(), {bill, 2, QStringLiteral("0"), Money()}, {QStringLiteral("G")}),
                 MixOutcome::Repriced);
        // 6 x 90 less 10 % is 486, plus 5 x 45: 711 before VAT, 49.77 VAT.
        QCOMPARE(tdb->value(QStringLiteral("select price from invoice1 where pro_no = 'A'")).toDouble(), 486.0);
        QCOMPARE(headerValue("total"), QStringLiteral("711"));
        // The VAT is 34.02 on the 486 of A and 15.75 on the 225 of B, so rounding line by line or
        // on the sum gives the same 49.77.
        QCOMPARE(headerValue("tax"), QStringLiteral("49.77"));
        QCOMPARE(headerValue("sum_total"), QStringLiteral("760.77"));
    }

    void failureRollsBack() {
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no, sum_total) values (?, 5)"), {bill}));
        addLine(QStringLiteral("A"), QStringLiteral("6"));
        addLine(QStringLiteral("B"), QStringLiteral("5"));
        // The second line's update fails: the first must not keep its new price.
        QVERIFY(tdb->exec(QStringLiteral("create trigger no_b before update on invoice1 when old.pro_no = 'B' "
                                         "begin select raise(abort, 'refused'); end")));
        QString error;
        QCOMPARE(RepriceMixGroups(tdb->db(), {bill, 2, QStringLiteral("0"), Money()}, {QStringLiteral("G")}, nullptr,
                                  &error),
                 MixOutcome::Failed);
        QVERIFY(error.contains(QStringLiteral("refused")));
        QCOMPARE(unitPrices(), (QStringList{"1", "1"}));
        QCOMPARE(headerValue("sum_total"), QStringLiteral("5"));
    }

    // The window reprices after each line added and deleted, only with auto_mix "1".
    void windowRepricesAfterEachLine_data() {
        QTest::addColumn<QString>("autoMix");
        QTest::addColumn<QStringList>("afterAdding");
        QTest::addColumn<QStringList>("afterDeleting");
        // Deleting B leaves Q 6 in G although the last line is outside any group: A goes back to its own
        // level for 6 pieces. Without auto_mix every line keeps what it was sold at.
        QTest::newRow("auto_mix 1") << "1" << QStringList{"90", "45", "30"} << QStringList{"95", "30"};
        QTest::newRow("auto_mix 0") << "0" << QStringList{"100", "50", "30"} << QStringList{"100", "30"};
    }
    // With auto_mix 1, B raises the group to 11 pieces, so the line of A sold before it changes to
    // 90 as well. With 0, the 6 pieces of A are sold at 100, the first price, and not at the 95 of
    // level 2.
    void windowRepricesAfterEachLine() {
        QFETCH(QString, autoMix);
        QFETCH(QStringList, afterAdding);
        QFETCH(QStringList, afterDeleting);
        openWindow(autoMix);
        sell(QStringLiteral("A"), QStringLiteral("6"));
        sell(QStringLiteral("B"), QStringLiteral("5"));
        sell(QStringLiteral("C"), QStringLiteral("1"));
        QCOMPARE(unitPrices(), afterAdding);
        deleteLine(1);
        QCOMPARE(window->TB_detail->rowCount(), 2);
        QCOMPARE(unitPrices(), afterDeleting);
        const QString billNo = window->currentBillNo();
        // The header stored after the delete must agree with what ReadBillTotals gives for the
        // bill, so a repricing that left the old sum behind would fail here.
        QCOMPARE(
            Money::fromVariant(tdb->value(QStringLiteral("select sum_total from invoice where inv_no = ?"), {billNo})),
            ReadBillTotals(tdb->db(), billNo, 2, QStringLiteral("0"), Money())->sumTotal);
        // A second entry would mean that selling or repricing had raised a prompt of its own; the
        // texts are joined for the failure message.
        QVERIFY2(prompts->log.size() == 1, qPrintable(prompts->texts().join('|'))); // the delete question
    }

    // Deleting A leaves G with no line to reprice, so the pass has to go to the group of the
    // bill's last line, H. Its quantity is set to 3 directly in the table: at 1 piece H1 was below
    // its first step of 2 and sold at 15, and with 3 it takes 12. A delete that looked only at the
    // group of the deleted line would leave 15.
    void deletingTheOnlyLineOfAGroupRepricesTheLastLinesGroup() {
        openWindow(QStringLiteral("1"));
        sell(QStringLiteral("A"), QStringLiteral("12"));
        sell(QStringLiteral("H1"), QStringLiteral("1"));
        QCOMPARE(unitPrices(), (QStringList{"90", "15"}));
        // H reaches its first step only now; the second H line is the last one.
        QVERIFY(tdb->exec(QStringLiteral("update invoice1 set pro_qty = 3 where pro_no = 'H1'")));
        deleteLine(0);
        QCOMPARE(unitPrices(), (QStringList{"12"}));
    }
};

QTEST_MAIN(TstMixPrice)
#include "tst_mixprice.moc"
