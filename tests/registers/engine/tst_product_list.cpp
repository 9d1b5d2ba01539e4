#include "core/cglobal.h"
#include "dbsupport.h"
#include "registers/engine/productlist.h"
#include "trade/stockbalance.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The product list with stock on hand, the lots of a product and the two CSV files, read from a small
// shop of receipts (order1) and sales (invoice1).
class TestProductList : public QObject, private FolderDbFixture {
    Q_OBJECT

    void product(const QString &code, const QString &name, const QString &group, double keyedIn = 0) {
        QVERIFY(t->exec("insert into product (pro_no, pro_name, pro_brand, pro_group, pro_unit, pro_rorder, "
                        "pro_total, type_price) values (?, ?, 'brand', ?, 'pc', 5, ?, '0')",
                        {code, name, group, keyedIn}));
    }
    // A receipt line (order1, which carries the lot's sale prices) or a sale line (invoice1).
    void line(const char *table, const QString &code, const QString &lot, double qty, double stkPost) {
        const bool receipt = QByteArray(table) == "order1";
        QVERIFY(t->exec(QString("insert into %1 (inv_no, pro_no, attrib, pro_qty, unit_price, stk_post%2) "
                                "values ('X', ?, ?, ?, 4, ?%3)")
                            .arg(table, receipt ? ", pro_sprice" : "", receipt ? ", 6" : ""),
                        {code, lot, qty, stkPost}));
    }
    static QStringList column(const DataTable &table, const QString &field) {
        QStringList out;
        for (int r = 0; r < table.rowCount(); ++r)
            out << table.text(r, field);
        return out;
    }
    static QByteArray fileText(const QString &name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }

private slots:
    void init() {
        cglobal::Language = ScreenLanguage::Thai;
        QVERIFY(startFolderDb());
        QVERIFY(QDir().mkpath("CSV"));
    }
    void cleanup() { stopFolderDb(); }

    // Stock on hand counts every receipt and sale line of the product, whatever its lot, and leaves the
    // keyed-in pro_total out.
    void stockOnHand() {
        product("A1", "Apple", "G1", 100);
        product("B1", "Banana", "G1");
        line("order1", "A1", "L1", 10, 2);
        line("order1", "A1", "L1", 5, 2);
        line("invoice1", "A1", "L1", 3, 1);
        line("order1", "B1", "", 2.5, 2);
        DataTable list;
        QVERIFY(OpenProductExportList(t->db(), ProductListFilter{}, &list));
        QCOMPARE(list.fields, ProductListFields());
        QCOMPARE(column(list, "PRO_NO"), QStringList({"A1", "B1"}));
        QCOMPARE(list.value(0, "m_pro_total").toDouble(), 12.0);
        QCOMPARE(list.value(1, "m_pro_total").toDouble(), 2.5);
    }

    // The lots grid: each receipt line with what is left of its lot (receipts of stk_post 2 minus sales of
    // stk_post 1 of the same lot); two lines of one lot both show the lot's remainder.
    void lotsRemaining() {
        product("A1", "Apple", "G1", 100);
        line("order1", "A1", "L1", 10, 2);
        line("order1", "A1", "L2", 4, 2);
        line("order1", "A1", "L1", 5, 2);
        line("invoice1", "A1", "L1", 3, 1);
        line("invoice1", "A1", "L2", 1, 1);
        line("invoice1", "A1", "L2", 7, 0); // not a posted sale
        line("order1", "B1", "L1", 50, 2);  // another product's lot of the same name
        DataTable lots;
        QVERIFY(OpenProductLots(t->db(), "A1", &lots));
        QCOMPARE(column(lots, "attrib"), QStringList({"L1", "L2", "L1"}));
        QCOMPARE(column(lots, "pro_qty"), QStringList({"10", "4", "5"}));
        QCOMPARE(column(lots, "m_pro_total"), QStringList({"12", "3", "12"}));
        QCOMPARE(column(lots, "m_price_in"), QStringList({"", "", ""}));
        QVERIFY(lots.column("unit_price") >= 0 && lots.column("pro_sp5") >= 0);
    }

    // The grouped balances of the list agree with the one-product rules of the sale engine on every row.
    void groupedBalancesAgreeWithTheRule() {
        product("A1", "Apple", "G1");
        product("B1", "Banana", "G1");
        product("C1", "Cherry", "G2");
        line("order1", "A1", "L1", 10, 2);
        line("order1", "A1", "L2", 0.3333, 3);
        line("invoice1", "A1", "L1", 2.25, 1);
        line("invoice1", "B1", "", 1, 1);
        line("order1", "B1", "", 0.1, 2);
        line("order1", "B1", "", 0.2, 2);
        DataTable list;
        QVERIFY(OpenProductExportList(t->db(), ProductListFilter{}, &list));
        for (int r = 0; r < list.rowCount(); ++r) {
            const QString code = list.text(r, "PRO_NO");
            QCOMPARE(Money::fromVariant(list.value(r, "m_pro_total")), *ProductStockBalance(t->db(), code));
            DataTable lots;
            QVERIFY(OpenProductLots(t->db(), code, &lots));
            for (int l = 0; l < lots.rowCount(); ++l)
                QCOMPARE(Money::fromVariant(lots.value(l, "m_pro_total")),
                         *LotPostedBalance(t->db(), code, lots.text(l, "attrib")));
        }
    }

    void filters_data() {
        QTest::addColumn<int>("searchBy");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("orderBy");
        QTest::addColumn<QStringList>("codes");

        QTest::newRow("all by name") << 5 << "" << 0 << QStringList{"885002", "885001", "188500", "990001"};
        QTest::newRow("all by code") << 5 << "ignored" << 1 << QStringList{"188500", "885001", "885002", "990001"};
        QTest::newRow("all by group, entry order within a group")
            << 5 << "" << 2 << QStringList{"885001", "885002", "188500", "990001"};
        QTest::newRow("part of code 88: codes beginning with 88") << 3 << "88" << 1 << QStringList{"885001", "885002"};
        QTest::newRow("part of name: anywhere in the name") << 1 << "an" << 0 << QStringList{"885002", "885001"};
        QTest::newRow("name: the whole name") << 0 << "Mango" << 0 << QStringList{"885001"};
        QTest::newRow("code: the whole code") << 2 << "88" << 0 << QStringList{};
        QTest::newRow("group") << 4 << "G2" << 1 << QStringList{"188500", "990001"};
        QTest::newRow("a quote in a name is text, not SQL") << 0 << "O'Brien tea" << 0 << QStringList{"990001"};
        QTest::newRow("a quote in a part of a name") << 1 << "'B" << 0 << QStringList{"990001"};
        QTest::newRow("a quote never widens the search") << 4 << "G1' or '1'='1" << 0 << QStringList{};
    }
    void filters() {
        QFETCH(int, searchBy);
        QFETCH(QString, text);
        QFETCH(int, orderBy);
        QFETCH(QStringList, codes);
        product("885001", "Mango", "G1");
        product("885002", "Banana", "G1");
        product("188500", "Melon", "G2");
        product("990001", "O'Brien tea", "G2");
        const ProductListFilter filter{ProductSearchBy(searchBy), text, ProductOrderBy(orderBy)};
        DataTable list;
        QVERIFY(OpenProductExportList(t->db(), filter, &list));
        QCOMPARE(column(list, "PRO_NO"), codes);
        DataTable barcodes;
        QVERIFY(OpenBarcodeExportList(t->db(), filter, &barcodes));
        QCOMPARE(column(barcodes, "PRO_NO"), codes);
    }

    // Every column of the product table in its order, then the stock on hand and the never-filled
    // purchase price; values unescaped, NULLs empty, lines ended by CR LF.
    void productCsvText() {
        QVERIFY(t->exec("insert into product (pro_no, pro_name, attrib, pro_brand, pro_group, pro_bprice, pro_sprice, "
                        "pro_total, pro_unit, pro_rorder, pro_sp2, cut_stock, tax_rate, type_price) values "
                        "('A1', 'Apple, red', '', 'Bob''s', 'G1', 7.5, 10, 100, 'pc', 5, 9.75, '1', 7, '0')"));
        line("order1", "A1", "L1", 10, 2);
        line("order1", "A1", "L2", 5, 2);
        line("invoice1", "A1", "L1", 3, 1);
        const QString file = ProductExportFileName(ScreenLanguage::Thai);
        QCOMPARE(file, QString("CSV/รายการทะเบียนสินค้า.csv"));
        QVERIFY(ExportProductList(t->db(), ProductListFilter{}, file));

        const QStringList header = {
            "PRO_NO",       "PRO_NAME",   "ATTRIB",     "PRO_BRAND",   "PRO_GROUP",  "HOW_NO",     "PRO_TYPE",
            "PRO_FUNCTION", "PRO_SEARCH", "PRO_BPRICE", "PRO_SPRICE",  "PRO_RPRICE", "EARN",       "FINE",
            "F_VAT",        "WARN_TERM",  "PRO_TOTAL",  "PRO_UNIT",    "PRO_PACK",   "PRO_RORDER", "LAST_BUY",
            "LAST_SALE",    "INVEN_NO",   "INV_NO",     "FP",          "PRO_SP2",    "PRO_SP3",    "PRO_SP4",
            "PRO_SP5",      "CUT_STOCK",  "TAX_RATE",   "LOT_DEFAULT", "SCALE1",     "SCALE2",     "SCALE3",
            "SCALE4",       "SCALE5",     "PRO_MIX",    "SCALE1_MIX",  "SCALE2_MIX", "SCALE3_MIX", "SCALE4_MIX",
            "SCALE5_MIX",   "PRICE1_MIX", "PRICE2_MIX", "PRICE3_MIX",  "PRICE4_MIX", "PRICE5_MIX", "TYPE_PRICE",
            "m_pro_total",  "m_price_in"};
        QCOMPARE(header.size(), 51);
        QStringList values(51);
        values[0] = "A1";
        values[1] = "Apple, red";
        values[3] = "Bob's";
        values[4] = "G1";
        values[9] = "7.5";
        values[10] = "10";
        values[16] = "100";
        values[17] = "pc";
        values[19] = "5";
        values[25] = "9.75";
        values[29] = "1";
        values[30] = "7";
        values[48] = "0";
        values[49] = "12";
        auto quoted = [](const QStringList &items) {
            QStringList q;
            for (const QString &i : items)
                q << "'" + i + "'";
            return q.join(",") + "\r\n";
        };
        QCOMPARE(QString::fromUtf8(fileText(file)), quoted(header) + quoted(values));
        QCOMPARE(p->texts(), QStringList{"บันทึกลงแฟ้ม  CSV/รายการทะเบียนสินค้า.csv สำเร็จ..."});
    }

    // Four columns, the first two always empty; the rows of the filter in its order.
    void barcodeCsvText() {
        cglobal::Language = ScreenLanguage::English;
        product("885002", "Banana", "G1");
        product("885001", "Mango", "G1");
        product("188500", "Melon", "G2");
        line("order1", "885001", "", 9, 2);
        const QString file = BarcodeExportFileName(ScreenLanguage::English);
        QCOMPARE(file, QString("CSV/Report_Barcode.csv"));
        QVERIFY(ExportBarcodeList(t->db(), ProductListFilter{ProductSearchBy::PartOfCode, "88", ProductOrderBy::Code},
                                  file));
        QCOMPARE(fileText(file), QByteArray("'m_pro_total','m_price_in','PRO_NO','PRO_NAME'\r\n"
                                            "'','','885001','Mango'\r\n"
                                            "'','','885002','Banana'\r\n"));
        QCOMPARE(p->texts(), QStringList{"Save  CSV/Report_Barcode.csv OK..."});
    }

    // Nothing to export: the writer's message, and an earlier file stays as it was.
    void emptyExportKeepsTheFile() {
        product("A1", "Apple", "G1");
        const QString file = ProductExportFileName(ScreenLanguage::Thai);
        QVERIFY(ExportProductList(t->db(), ProductListFilter{}, file));
        const QByteArray before = fileText(file);
        p->clear();
        const ProductListFilter none{ProductSearchBy::Code, "nothing", ProductOrderBy::Name};
        QVERIFY(!ExportProductList(t->db(), none, file));
        QVERIFY(!ExportBarcodeList(t->db(), none, BarcodeExportFileName(ScreenLanguage::Thai)));
        QCOMPARE(p->texts(), QStringList({"ไม่มีรายการ...", "ไม่มีรายการ..."}));
        QCOMPARE(fileText(file), before);
        QVERIFY(!QFile::exists(BarcodeExportFileName(ScreenLanguage::Thai)));
    }

    // Reals are written in the form a stored real reads back as, whole numbers without a decimal part.
    void numbersInTheCsv() {
        const QList<double> prices = {0.1 + 0.2, 123456789012345.0, 1e15, -5, 2.5e-5, 0};
        for (int i = 0; i < prices.size(); ++i)
            QVERIFY(
                t->exec("insert into product (pro_no, pro_bprice) values (?, ?)", {QString("P%1").arg(i), prices[i]}));
        QVERIFY(
            ExportProductList(t->db(), ProductListFilter{ProductSearchBy::All, "", ProductOrderBy::Code}, "CSV/n.csv"));
        QStringList written;
        for (const QByteArray &line : fileText("CSV/n.csv").split('\n').mid(1, prices.size()))
            written << QString::fromUtf8(line.split(',').at(9));
        QCOMPARE(written, QStringList({"'0.3'", "'123456789012345'", "'1e+15'", "'-5'", "'2.5e-05'", "'0'"}));
    }

    void fileNamesByLanguage() {
        QCOMPARE(ProductExportFileName(ScreenLanguage::English), QString("CSV/Report_Product.csv"));
        QCOMPARE(BarcodeExportFileName(ScreenLanguage::Thai), QString("CSV/พิมพ์บาร์โค๊ด.csv"));
        QVERIFY(ProductExportFileName(ScreenLanguage::Lao).isEmpty());
        QVERIFY(BarcodeExportFileName(ScreenLanguage::Lao).isEmpty());
    }

    // A read that fails is told, never shown as products without stock.
    void unreadableLinesGiveNoList() {
        product("A1", "Apple", "G1");
        QVERIFY(t->exec("drop table invoice1"));
        DataTable list;
        QString error;
        QVERIFY(!OpenProductExportList(t->db(), ProductListFilter{}, &list, &error));
        QCOMPARE(list.rowCount(), 0);
        QVERIFY(!error.isEmpty());
        QVERIFY(!ExportProductList(t->db(), ProductListFilter{}, ProductExportFileName(ScreenLanguage::Thai), &error));
        QVERIFY(!QFile::exists(ProductExportFileName(ScreenLanguage::Thai)));
    }

    // A read that breaks off half-way through the products (here a damaged page of the table) says why
    // and keeps the file written before, never a shortened list reported as written.
    void exportBrokenOffKeepsTheFile() {
        const QString longName(900, QChar('n'));
        for (int i = 0; i < 400; ++i)
            product(QString("P%1").arg(i, 4, 10, QChar('0')), longName, "G1");
        QVERIFY(ExportProductList(t->db(), ProductListFilter{}, "CSV/p.csv"));
        const QByteArray before = fileText("CSV/p.csv");
        QCOMPARE(before.count('\n'), 401);
        const size_t told = p->log.size();

        // A leaf page in the middle of the table, overwritten with noise.
        const qint64 pageSize = t->value("pragma page_size").toLongLong();
        const qint64 page = t->value("select pageno from dbstat where name = 'product' and pagetype = 'leaf'"
                                     " order by pageno limit 1 offset (select count(*) / 2 from dbstat"
                                     " where name = 'product' and pagetype = 'leaf')")
                                .toLongLong();
        QVERIFY(page > 1);
        {
            QFile f(t->path());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek((page - 1) * pageSize + 8));
            f.write(QByteArray(int(pageSize) - 8, char(0x5a)));
        }
        QSqlDatabase fresh = QSqlDatabase::addDatabase("QSQLITE", "broken");
        {
            fresh.setDatabaseName(t->path());
            QVERIFY(fresh.open());
            QString error;
            // In code order the rows come through the code index as they are read, so the damaged page is met
            // after the first products have gone by.
            const ProductListFilter byCode{ProductSearchBy::All, "", ProductOrderBy::Code};
            QVERIFY(!ExportProductList(fresh, byCode, "CSV/p.csv", &error));
            QVERIFY2(!error.isEmpty(), "the reason of the failed read");
            QCOMPARE(fileText("CSV/p.csv"), before);
            QCOMPARE(p->log.size(), told); // the caller tells it, once
            fresh.close();
        }
        fresh = QSqlDatabase();
        QSqlDatabase::removeDatabase("broken");
    }
};

QTEST_GUILESS_MAIN(TestProductList)
#include "tst_product_list.moc"
