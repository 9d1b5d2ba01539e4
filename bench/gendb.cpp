// Makes a shop file with years of history for the benchmarks: products, goods receipts and sale bills,
// all written in one transaction. The same arguments always give the same file.
//
//   kestrom_gendb FILE [--products N] [--sales N] [--purchases N] [--years N]
//
// Defaults: 50,000 products, 1,000,000 sale lines, 100,000 purchase lines over 5 years (2020 on). Each line
// carries its product's name, as a shop's lines do (37 to 50 Thai characters: kind, brand and pack size): a
// listing in name order then meets its lines in the order a shop's file holds them, scattered over the years.
// --sales 0 --purchases 0 gives a fresh file: the same products without any history.
#include "core/database.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <random>

namespace {

// Starting values for a run, which parseArgs overwrites option by option. After a successful
// parse, products and years are at least 1 and the two line counts are 0 or more; generate divides
// and draws on that basis.
struct Options {
    QString file;
    int products = 50000;
    int sales = 1000000;
    int purchases = 100000;
    int years = 5;
};

// Walks the arguments from index 1, past the program's own name. The first one without a leading
// "--" becomes the file and a second is refused, as is an unknown option. A repeated option keeps
// its last value.
bool parseArgs(const QStringList &args, Options *o) {
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        // Captures i by reference, so ++i consumes the value and the loop's own step lands on the
        // next option. *v is written even when the text is no number or is negative, so the
        // options are usable only if parseArgs returns true.
        auto next = [&](int *v) {
            if (i + 1 >= args.size())
                return false;
            bool ok = false;
            *v = args.at(++i).toInt(&ok);
            return ok && *v >= 0;
        };
        if (a == QLatin1String("--products")) {
            // With zero products pickProduct would return index -1.
            if (!next(&o->products) || o->products == 0)
                return false;
        } else if (a == QLatin1String("--sales")) {
            if (!next(&o->sales))
                return false;
        } else if (a == QLatin1String("--purchases")) {
            if (!next(&o->purchases))
                return false;
        } else if (a == QLatin1String("--years")) {
            // Zero years would give the day distribution the range 0 to -1, which the standard
            // library doesn't allow.
            if (!next(&o->years) || o->years == 0)
                return false;
        } else if (o->file.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            o->file = a;
        } else {
            return false;
        }
    }
    return !o->file.isEmpty();
}

// Pads the index to ten digits after the prefix, so each index has its own code of 13 characters:
// 42 gives 8850000000042.
QString productCode(int i) {
    return QStringLiteral("885%1").arg(i, 10, 10, QLatin1Char('0'));
}
// A shop's product names: a kind of goods, a brand and a pack size, 37 to 50 Thai characters, nearly all
// different (each of the kinds' packs given a brand of its own).
QString productName(int i) {
    // Each pair is the kind's name and the unit its pack size is counted in.
    static const char *const kinds[][2] = {{"น้ำปลาแท้คุณภาพดี", "มล."},
                                           {"ซีอิ๊วขาวสูตรหนึ่ง", "มล."},
                                           {"น้ำมันพืชถั่วเหลือง", "มล."},
                                           {"ข้าวหอมมะลิคัดพิเศษ", "กก."},
                                           {"บะหมี่กึ่งสำเร็จรูปรสต้มยำ", "ซอง"},
                                           {"นมยูเอชทีรสจืดไขมันต่ำ", "มล."},
                                           {"กาแฟปรุงสำเร็จชนิดผง", "ซอง"},
                                           {"ผงซักฟอกสูตรเข้มข้น", "กรัม"},
                                           {"น้ำยาล้างจานกลิ่นมะนาว", "มล."},
                                           {"สบู่ก้อนสมุนไพรขมิ้น", "กรัม"},
                                           {"ยาสีฟันสมุนไพรสูตรเกลือ", "กรัม"},
                                           {"แชมพูสระผมสูตรอ่อนโยน", "มล."},
                                           {"ขนมปังกรอบรสเนยกระเทียม", "กรัม"},
                                           {"ปลาซาร์ดีนในซอสมะเขือเทศ", "กรัม"},
                                           {"น้ำดื่มบริสุทธิ์", "มล."},
                                           {"ชาเขียวน้ำผึ้งมะนาว", "มล."},
                                           {"ไข่ไก่สดคัดเบอร์สอง", "ฟอง"},
                                           {"น้ำตาลทรายขาวบริสุทธิ์", "กก."},
                                           {"เกลือป่นเสริมไอโอดีน", "กรัม"},
                                           {"ผ้าอนามัยแบบมีปีกกลางวัน", "ชิ้น"},
                                           {"กระดาษทิชชูม้วนใหญ่", "ม้วน"},
                                           {"ถุงขยะดำแบบหนาพิเศษ", "ใบ"},
                                           {"น้ำส้มสายชูกลั่นแท้", "มล."},
                                           {"ซอสหอยนางรมสูตรเข้มข้น", "มล."},
                                           {"พริกแกงเขียวหวานสำเร็จรูป", "กรัม"},
                                           {"เครื่องดื่มเกลือแร่รสส้ม", "มล."},
                                           {"ขนมขบเคี้ยวมันฝรั่งทอดกรอบ", "กรัม"},
                                           {"ลูกอมรสผลไม้รวม", "เม็ด"},
                                           {"นมข้นหวานชนิดกระป๋อง", "กรัม"},
                                           {"ปลากระป๋องทูน่าในน้ำมัน", "กรัม"},
                                           {"น้ำยาปรับผ้านุ่มกลิ่นดอกไม้", "มล."},
                                           {"แป้งเย็นระงับกลิ่นกาย", "กรัม"},
                                           {"ยากันยุงชนิดขดสีเขียว", "ขด"},
                                           {"ถ่านไฟฉายอัลคาไลน์ขนาดเอเอ", "ก้อน"},
                                           {"เบียร์กระป๋องรสกลมกล่อม", "มล."},
                                           {"เส้นหมี่ขาวอบแห้ง", "กรัม"},
                                           {"วุ้นเส้นถั่วเขียวแท้", "กรัม"},
                                           {"กะทิกล่องสำเร็จรูป", "มล."},
                                           {"ผงปรุงรสหมูสูตรเข้มข้น", "กรัม"},
                                           {"โจ๊กคัพรสหมูสับ", "กรัม"}};
    static const char *const brands[] = {"ตราแม่บ้าน",   "ตราช้างทอง", "ตรานกเขาคู่", "ตราดาวเหนือ",  "ตราเรือใบ",
                                         "ตราเสือเผ่น",  "ตรากุ้งทอง",  "ตราม้าบิน",   "ตราระฆังเงิน",  "ตราใบโพธิ์",
                                         "ตราสามดาว",  "ตราปลาทอง", "ตรากระต่าย", "ตราแมวเหมียว", "ตราไก่ฟ้า",
                                         "ตราเพชรงาม", "ตราครัวไทย", "ตราสวนผึ้ง",  "ตราดอกบัว",    "ตรานาคราช",
                                         "ตราภูเขา",    "ตราลูกโลก",  "ตราหงส์ฟ้า",  "ตราสิงห์คู่",     "ตรากังหัน"};
    constexpr int kinds_ = int(sizeof kinds / sizeof kinds[0]);
    constexpr int brands_ = int(sizeof brands / sizeof brands[0]);
    // Reads the index as mixed digits: kind changes fastest, then brand, then size. With 40 kinds
    // and 25 brands, index 1041 gives kind 1, brand 1 (26 % 25) and size 1, a pack of 50. The
    // names start over at index 60,000 (40 x 25 x 60).
    const int kind = i % kinds_, brand = (i / kinds_) % brands_, size = (i / (kinds_ * brands_)) % 60;
    const QString head = QString::fromUtf8(kinds[kind][0]) + QLatin1Char(' ') + QString::fromUtf8(brands[brand]);
    const QString pack = QStringLiteral("%1 ").arg(25 * (size + 1)) + QString::fromUtf8(kinds[kind][1]);
    // The length tested below is in UTF-16 units, so Thai vowel signs and tone marks count one
    // each. The fallback is five units shorter and isn't measured again, so a longer kind or brand
    // needs checking by hand.
    const QString name = head + QStringLiteral(" ขนาด ") + pack;
    // The column holds 50 characters: the longest kinds go without the word for size.
    return name.size() <= 50 ? name : head + QLatin1Char(' ') + pack;
}
// Gives every third product a lot that depends on its index alone, so its product row, receipts
// and sales agree without a lookup. Product 99 gets LOT002, since 99 % 97 is 2.
QString lotOf(int product) {
    return product % 3 == 0 ? QStringLiteral("LOT%1").arg(product % 97, 3, 10, QLatin1Char('0')) : QString("");
}

// Popular products sell far more often: index = N x u^2 puts about sqrt(k/N) of the lines on the first k.
int pickProduct(std::mt19937 &rng, int n) {
    // Squaring a uniform draw crowds the results towards 0: with 50,000 products, a draw of 0.1
    // gives index 500, so about a tenth of the lines fall on the first 500 products.
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double x = u(rng);
    // Keeps the index inside the table even if rounding brings the draw up to 1.0.
    return std::min(n - 1, int(double(n) * x * x));
}

// Day 0 is 01/01/2020 and day 59 is 29/02/2020, as real calendar days are added. The text starts
// with the day, so comparing two of these as strings doesn't give date order.
QString dateOf(int dayIndex) {
    const QDate d = QDate(2020, 1, 1).addDays(dayIndex);
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Binds by position, so a list must follow the order and number of the question marks in its
// statement. The prepared query is reused for row after row, with each value bound afresh.
bool run(QSqlQuery &q, const QVariantList &binds) {
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    if (q.exec())
        return true;
    std::fprintf(stderr, "insert failed: %s\n", qPrintable(q.lastError().text()));
    return false;
}

// Writes products, receipts, sales and then the bill counter, stopping at the first statement that
// fails. It neither begins nor commits, so the caller must hold the transaction and drop the
// partial work on false.
bool generate(const QSqlDatabase &db, const Options &o) {
    // A fixed seed makes runs repeatable, and receipts and sales draw from this one generator in
    // turn. Adding, removing or reordering a draw changes all later picks; so does another
    // --purchases value, which shifts the products sold.
    std::mt19937 rng(20240601);
    // Leap days aren't counted: 5 years are 1825 days, ending on 29/12/2024.
    const int days = o.years * 365;
    std::uniform_int_distribution<int> dayDist(0, days - 1);

    QSqlQuery prod(db);
    // Thirteen values are bound for each product.
    prod.prepare(QStringLiteral(
        "insert into product (pro_no, pro_name, attrib, pro_brand, pro_group, how_no, pro_type, pro_function, "
        "pro_search, pro_bprice, pro_sprice, pro_rprice, earn, fine, f_vat, warn_term, pro_total, pro_unit, "
        "pro_pack, pro_rorder, last_buy, last_sale, inven_no, inv_no, fp, pro_sp2, pro_sp3, pro_sp4, pro_sp5, "
        "cut_stock, tax_rate, lot_default, scale1, scale2, scale3, scale4, scale5, pro_mix, type_price) "
        "values (?, ?, '', 'brand', 'G1', '', '', '', '', ?, ?, 0, 0, 0, '', '', ?, 'pc', '', 5, '', '', 'A1', "
        "'', '', ?, ?, ?, ?, ?, ?, ?, 0, 10, 50, 100, 500, '', ?)"));
    for (int i = 0; i < o.products; ++i) {
        // Prices run from 5.00 to 254.75 and repeat every 1000 products; product 10 costs 7.50.
        // The sale loop computes the same formula again, so change both together.
        const double price = 5 + (i % 1000) * 0.25;
        // Stock-controlled products carry a keyed-in quantity that outlasts the generated sales.
        if (!run(prod, {productCode(i), productName(i), price * 0.7, price, i % 2 == 0 ? 1000000.0 : 0.0, price * 0.95,
                        price * 0.9, price * 0.85, price * 0.8, i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"),
                        i % 5 == 0 ? 0.0 : 7.0, lotOf(i), i % 4 == 0 ? QStringLiteral("1") : QStringLiteral("0")}))
            return false;
    }

    QSqlQuery head(db);
    head.prepare(QStringLiteral(
        "insert into order0 (inv_no, of_no, ret_no, ref_bill, p_bill, inv_type, inv_date, inv_time, warn_date, "
        "ret_date, cust_no, cust_name, cust_card, cust_birth, sale_no, sale_name, ref_order, tax_rate, total, "
        "discount, tax, sum_total, due_date, get_bill, fg_bill, get_money, fg_money, money_ok, fg_ok, cust_cre, "
        "cust_disc, earn, fp, fg_end, fg_bye) values (?, '000', '', '', '0', ?, ?, '10:00:00', '', '', '0', "
        "'cash', '', '', '', '', '', 7, ?, 0, 0, ?, ?, '', 0, '', 0, '', 1, 'สด', 0, 0, '', '', '')"));

    // Goods receipts: ten lines each.
    QSqlQuery buy(db);
    // Fifteen values are bound for each line. The date and the document number are repeated on the
    // lines as well as in the header.
    buy.prepare(QStringLiteral(
        "insert into order1 (inv_no, of_no, inv_date, inv_time, cust_no, pro_no, pro_name, attrib, attrib2, "
        "pro_qty, pro_unit, unit_price, pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, earn, warn_date, "
        "exp_date, discount, v_status, price, s_price, fg_bill, p_bill, tax_rate, tax, total, cut_stock, "
        "stk_post) values (?, '000', ?, '09:00:00', 'S1', ?, ?, ?, '', ?, 'pc', ?, ?, ?, ?, ?, ?, 0, '', ?, "
        "0, '0', ?, 0, 0, '', 7, 0, ?, '1', 2)"));
    // The inner loop alone advances line, and both loops test it, so the last receipt may be
    // short: 25 lines make receipts of 10, 10 and 5.
    for (int line = 0, doc = 0; line < o.purchases; ++doc) {
        const QString no = QStringLiteral("RECN3%1").arg(doc + 1, 6, 10, QLatin1Char('0'));
        // One day is drawn for each receipt and shared by its lines, so receipt numbers don't
        // follow date order.
        const int day = dayDist(rng);
        const QString date = dateOf(day);
        for (int k = 0; k < 10 && line < o.purchases; ++k, ++line) {
            const int p = pickProduct(rng, o.products);
            const double qty = 10 + p % 40;
            // Quantity and cost follow from the product index, so a product has the same ones on
            // all its receipts: product 10 comes as 20 pieces at 5.00. This cost is worked out
            // apart from pro_bprice, which is 5.25 for that product.
            const double cost = 3 + (p % 1000) * 0.2;
            // Lots carry an expiry date some months after their receipt; goods without a lot carry none.
            const QString expiry = lotOf(p).isEmpty() ? QString("") : dateOf(day + 90 + p % 600);
            if (!run(buy, {no, date, productCode(p), productName(p), lotOf(p), qty, cost, cost * 1.4, cost * 1.35,
                           cost * 1.3, cost * 1.25, cost * 1.2, expiry, qty * cost, qty * cost}))
                return false;
        }
        // Receipt headers carry zero totals; the amounts stand on the lines only.
        if (!run(head, {no, QStringLiteral("3"), date, 0.0, 0.0, date}))
            return false;
    }

    // Sale bills: five lines each, in the sale series of the quick window.
    QSqlQuery sale(db);
    sale.prepare(QStringLiteral(
        "insert into invoice1 (inv_no, of_no, inv_date, inv_time, cust_no, pro_no, pro_name, pro_mix, attrib, "
        "attrib2, pro_qty, pro_unit, unit_price, earn, warn_date, discount, v_status, price, s_price, fg_bill, "
        "p_bill, tax_rate, tax, total, cut_stock, stk_post) values (?, '000', ?, '10:00:00', '0', ?, ?, '', ?, "
        "'', ?, 'pc', ?, 0, '', 0, '0', ?, 0, 0, '', 7, 0, ?, ?, 1)"));
    QSqlQuery saleHead(db);
    saleHead.prepare(QStringLiteral(
        "insert into invoice (inv_no, of_no, ret_no, ref_bill, p_bill, inv_type, inv_date, inv_time, warn_date, "
        "ret_date, cust_no, cust_name, cust_card, cust_birth, sale_no, sale_name, ref_order, tax_rate, total, "
        "discount, tax, sum_total, due_date, get_bill, fg_bill, get_money, fg_money, money_ok, fg_ok, cust_cre, "
        "cust_disc, earn, fp, fg_end, fg_bye, cash, mon_type, mon_val) values (?, '000', '', '', '0', '1', ?, "
        "'10:00:00', '', '', '0', 'cash', '', '', '', '', '', 7, ?, 0, 0, ?, ?, '', 0, '', 0, '', 1, 'สด', 0, 0, "
        "'', '', '', ?, '0', ?)"));
    // Declared outside the loop because the counter update at the end needs the last number. With
    // --sales 0 it stays a null string, and that is what gets bound.
    QString lastSale;
    for (int line = 0, bill = 0; line < o.sales; ++bill) {
        lastSale = QStringLiteral("INVN1%1").arg(bill + 1, 6, 10, QLatin1Char('0'));
        // Spreads the bills evenly in number order, so bill numbers rise with the dates: of
        // 200,000 bills over 1825 days, bill index 100,000 falls on day 912. The product is taken
        // in 64 bits because 2,000,000 bills times 1825 days overflows an int. The max avoids
        // dividing by zero when fewer than five lines are asked for.
        const QString date = dateOf(int(std::int64_t(bill) * days / std::max(1, o.sales / 5)));
        double sum = 0;
        for (int k = 0; k < 5 && line < o.sales; ++k, ++line) {
            const int p = pickProduct(rng, o.products);
            // One to three pieces, again fixed by the product: product 10 sells 2 at 7.50, adding
            // 15.00 to the bill.
            const double qty = 1 + p % 3;
            const double price = 5 + (p % 1000) * 0.25;
            sum += qty * price;
            // The last value repeats the product row's cut_stock rule, even indexes being "1", and
            // has to stay in step with it.
            if (!run(sale, {lastSale, date, productCode(p), productName(p), lotOf(p), qty, price, qty * price,
                            qty * price, p % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0")}))
                return false;
        }
        // The header comes after its lines because the sum is complete only then. It fills total,
        // sum_total, cash and mon_val alike, and the bill's date serves as its due date too.
        if (!run(saleHead, {lastSale, date, sum, sum, date, sum, sum}))
            return false;
    }
    QSqlQuery que(db);
    // Leaves the number of the last bill in the counter row. An update that matches no row still
    // counts as success here.
    que.prepare(QStringLiteral("update que set que_inv_n = ? where que_id = 1"));
    return run(que, {lastSale});
}

} // namespace

// Returns 2 for bad arguments, 1 when creating, opening or filling the file fails, and 0 once the
// commit has succeeded.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    Options o;
    if (!parseArgs(app.arguments(), &o)) {
        std::fprintf(stderr, "usage: kestrom_gendb FILE [--products N] [--sales N] [--purchases N] [--years N]\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!CreateDatabaseFile(o.file, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    bool ok = false;
    {
        // The inner block ends the connection's life before the outcome is reported. The
        // transaction is declared after the connection, so it is destroyed first, while the
        // connection still exists.
        DbConnection conn(QStringLiteral("gendb"), o.file);
        if (!conn.isOpen()) {
            std::fprintf(stderr, "%s\n", qPrintable(conn.error()));
            return 1;
        }
        Transaction frame(conn.db());
        // The chain stops at the first false, so commit is reached only when every row went in.
        ok = frame.begin() && generate(conn.db(), o) && frame.commit();
    }
    if (!ok) {
        // The file stays on disk after a failure; nothing here deletes it.
        std::fprintf(stderr, "generation failed; the file is incomplete: %s\n", qPrintable(o.file));
        return 1;
    }
    // The counts printed are the ones asked for, which match the rows because the loops run until
    // each count is reached. The time includes creating the file and the commit.
    std::printf("%s: %d products, %d purchase lines, %d sale lines over %d years in %.1f s\n", qPrintable(o.file),
                o.products, o.purchases, o.sales, o.years, double(timer.elapsed()) / 1000.0);
    return 0;
}
