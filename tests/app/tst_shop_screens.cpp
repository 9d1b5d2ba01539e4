#include "app/cmain.h"
#include "appfixtures.h"
#include "backoffice/cinstock.h"
#include "backoffice/cmobile.h"
#include "backoffice/productlistpanel.h"
#include "captionfit.h"
#include "core/cglobal.h"
#include "gridtext.h"
#include "pos/cpos_quick.h"
#include "pos/cpos_sql.h"
#include "shopscreens.h"
#include "ui/radiogroup.h"
#include "ui/windowsupport.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <tuple>

// Every window of the menu, on the screens shops use, in the three screen languages, over a file that
// holds the widest values its columns take: every caption, box, grid title and grid cell shows its text
// whole (a grid too narrow for its columns scrolls), and every widget lies on the screen.
class TestShopScreens : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RunFolder> db_;
    std::unique_ptr<ScriptedPrompter> prompts_;
    std::unique_ptr<Tmain> main_;

    static QString widest(const QString &start, int length, QChar fill) {
        return (start + QString(length, fill)).left(length);
    }

    static QString staffName() { return widest(QStringLiteral("สมศักดิ์ ศรีสุวรรณวงศ์ ณ อยุธยา "), 80, QChar(0x0E21)); }

    // The provinces a shop of each screen writes, the widest names of Thailand and Laos; the English
    // screen's customers keep their Thai names.
    static QString customerProvince(const QString &language) {
        return language == QLatin1String("2")   ? QStringLiteral("ນະຄອນຫຼວງວຽງຈັນ")
               : language == QLatin1String("1") ? QStringLiteral("กรุงเทพมหานคร")
                                                : QStringLiteral("พระนครศรีอยุธยา");
    }
    static QString supplierProvince(const QString &language) {
        return language == QLatin1String("2")   ? QStringLiteral("ສະຫວັນນະເຂດ")
               : language == QLatin1String("1") ? QStringLiteral("Phra Nakhon Si Ayutthaya")
                                                : QStringLiteral("ประจวบคีรีขันธ์");
    }

    // Products, parties and documents with the longest codes, names, tax ids and telephone numbers the
    // columns hold, and amounts into the hundreds of millions.
    bool fillWidestValues() {
        const QString name = widest(QStringLiteral("สบู่เหลวล้างมือกลิ่นมะลิ "), 50, QChar(0x0E21));
        const QString party = widest(QStringLiteral("ร้านดีมีสุขการค้า "), 50, QChar(0x0E21));
        const QString address = widest(QStringLiteral("99/999 ถนนเพชรบุรีตัดใหม่ "), 80, QChar(0x0E21));
        // A telephone box holds one number whole; the head office is the branch most parties have.
        const QString phone = QStringLiteral("089-9999-9999");
        const QString branch = QStringLiteral("สำนักงานใหญ่");
        const QString tax = QStringLiteral("0105599999999");
        bool ok = db_->exec("update prismsys set prefix1 = 'INVN', prefix2 = 'INVV', prefix3 = 'ORDN',"
                            " prefix4 = 'ORDV', have_vat = '0', skin_rent = '0', pos_pass = '0'");
        for (int i = 0; i < 3; ++i) {
            const QString code = widest(QStringLiteral("P%1").arg(i), 15, QLatin1Char('8'));
            ok = ok && db_->exec("insert into product (pro_no, pro_name, pro_brand, pro_group, pro_unit, inven_no,"
                                 " cut_stock, type_price, tax_rate, pro_sprice, pro_bprice, pro_total, lot_default,"
                                 " pro_rorder) values (?, ?, ?, 'GRP99', 'กล่องใหญ่', ?, '0', '0', 7, 999999.99,"
                                 " 999999.99, 999999, 'LOT-9999999999999', 100)",
                                 {code, name, name.left(40), name.left(40)});
        }
        for (const char *table : {"customer", "supply"})
            ok = ok && db_->exec(QStringLiteral("insert into %1 (cust_no, cust_name, cust_add1, cust_add2, cust_zip,"
                                                " cust_tel, cust_fax, cust_card, cust_attn, cust_cre, cust_disc)"
                                                " values ('C999999999', ?, ?, ?, '99999', ?, ?, ?, ?, 'สด', 0)")
                                     .arg(QLatin1String(table)),
                                 {party, address, address, phone, phone, tax, branch});
        // A staff name as long as the register takes; a document keeps its first 50 characters.
        ok = ok && db_->exec("insert into sale (sale_no, sale_name, sale_add1, sale_add2, sale_zip, sale_tel,"
                             " salary, sale_com, div_no) values ('99999999', ?, ?, ?, '99999', ?,"
                             " 999999999, 99.99, '999')",
                             {staffName(), address, address, phone});
        ok = ok && db_->exec("insert into suit (suit_no, suit_name) values (?, ?)",
                             {widest(QStringLiteral("S"), 15, QLatin1Char('8')),
                              widest(QStringLiteral("ชุดของขวัญปีใหม่ "), 80, QChar(0x0E21))});
        ok = ok && db_->exec("insert into suit1 (suit_no, pro_no, pro_name, pro_qty, pro_unit, pro_group, earn,"
                             " warn_date, unit_price, discount, sum, tax_rate, tax, total, cut_stock, stk_post)"
                             " values (?, ?, ?, 999, 'กล่องใหญ่', 'GRP99', 0, '', 999999.99, 0, 998999990.01, 7, 0,"
                             " 0, '1', 1)",
                             {widest(QStringLiteral("S"), 15, QLatin1Char('8')),
                              widest(QStringLiteral("P0"), 15, QLatin1Char('8')), name});
        const QString code = widest(QStringLiteral("P0"), 15, QLatin1Char('8'));
        const struct {
            const char *header, *lines, *number, *discounted;
            int reference;
            double stock;
        } documents[] = {{"invoice", "invoice1", "INVN1999999", ", after_discount", 50, 1.0},
                         {"order0", "order1", "ORDN3999999", "", 20, 2.0}};
        for (const auto &d : documents) {
            const QString number = QString::fromLatin1(d.number);
            const QString amounts = QLatin1String(d.discounted).isEmpty()
                                        ? QStringLiteral("0, 0, 999999990")
                                        : QStringLiteral("0, 999999990, 0, 999999990");
            ok = ok && db_->exec(QStringLiteral("insert into %1 (inv_no, of_no, cust_no, cust_name, inv_date, inv_time,"
                                                " cust_cre, due_date, earn, ref_order, sale_no, sale_name, total,"
                                                " discount%2, tax, sum_total) values (?, '000', 'C999999999', ?,"
                                                " '31/12/2026', '23:59:59', '0', '31/12/2026', 0, ?, '99999999', ?,"
                                                " 999999990, %3)")
                                     .arg(QLatin1String(d.header), QLatin1String(d.discounted), amounts),
                                 {number, party, name.left(d.reference), staffName().left(50)});
            ok = ok && db_->exec(QStringLiteral("insert into %1 (inv_no, of_no, inv_date, cust_no, pro_no, pro_name,"
                                                " attrib, attrib2, pro_qty, pro_unit, unit_price, discount, price,"
                                                " total, warn_date, stk_post) values (?, '000', '31/12/2026',"
                                                " 'C999999999', ?, ?, 'LOT-9999999999999', '', 999, 'กล่องใหญ่',"
                                                " 999999.99, 99.99, 999999990, 999999990, '31/12/2026', ?)")
                                     .arg(QLatin1String(d.lines)),
                                 {number, code, name, d.stock});
        }
        return ok;
    }

    // Rows enough to bring each list's vertical scroll bar: products and customers beside the widest, and
    // lines on each document; every one as wide as the widest, the English screen's products named in
    // capitals.
    bool fillFortyRows(const QString &language) {
        const QString name = language == QLatin1String("1")
                                 ? widest(QStringLiteral("EXTRA LARGE LIQUID HAND SOAP JASMINE "), 50, QLatin1Char('W'))
                                 : widest(QStringLiteral("สบู่เหลวล้างมือกลิ่นมะลิ "), 50, QChar(0x0E21));
        const QString party = widest(QStringLiteral("ร้านดีมีสุขการค้า "), 50, QChar(0x0E21));
        bool ok = true;
        for (int i = 0; i < 40; ++i) {
            const QString code = widest(QStringLiteral("Q%1").arg(i, 2, 10, QLatin1Char('0')), 15, QLatin1Char('8'));
            ok =
                ok &&
                db_->exec("insert into product (pro_no, pro_name, pro_brand, pro_type, pro_group, pro_unit,"
                          " inven_no, cut_stock, type_price, tax_rate, pro_sprice, pro_bprice, pro_total,"
                          " lot_default, pro_rorder, pro_search) values (?, ?, ?, 'TYPE99', 'GRP99', 'กล่องใหญ่', ?, '0',"
                          " '0', 7, 999999.99, 999999.99, 999999, 'LOT-9999999999999', 100, 'USE99')",
                          {code, name, name.left(40), name.left(40)});
            for (const char *table : {"customer", "supply"})
                ok = ok && db_->exec(QStringLiteral("insert into %1 (cust_no, cust_name, cust_tel, cust_cre, cust_disc)"
                                                    " values (?, ?, '089-8888-8888', 'สด', 0)")
                                         .arg(QLatin1String(table)),
                                     {QStringLiteral("C%1").arg(i, 9, 10, QLatin1Char('8')), party});
            for (const auto &[lines, number, stock] :
                 {std::tuple{"invoice1", "INVN1999999", 1.0}, std::tuple{"order1", "ORDN3999999", 2.0}})
                ok =
                    ok && db_->exec(QStringLiteral("insert into %1 (inv_no, of_no, inv_date, cust_no, pro_no, pro_name,"
                                                   " attrib, attrib2, pro_qty, pro_unit, unit_price, discount, price,"
                                                   " total, warn_date, stk_post) values (?, '000', '31/12/2026',"
                                                   " 'C999999999', ?, ?, 'LOT-9999999999999', '', 999, 'กล่องใหญ่',"
                                                   " 999999.99, 99.99, 999999990, 999999990, '31/12/2026', ?)")
                                        .arg(QLatin1String(lines)),
                                    {QLatin1String(number), code, name, stock});
            ok = ok && db_->exec("insert into suit1 (suit_no, pro_no, pro_name, pro_qty, pro_unit, pro_group, earn,"
                                 " warn_date, unit_price, discount, sum, tax_rate, tax, total, cut_stock, stk_post)"
                                 " values (?, ?, ?, 999, 'กล่องใหญ่', 'GRP99', 0, '', 999999.99, 0, 998999990.01, 7,"
                                 " 0, 0, '1', 1)",
                                 {widest(QStringLiteral("S"), 15, QLatin1Char('8')), code, name});
        }
        return ok;
    }

    // Forty VAT bills and forty VAT goods receipts of the day, of the widest party and amounts, each a line
    // of the widest product: rows for the VAT listings and for that product's stock card. Forty salespeople
    // as wide as the widest for the staff listing.
    bool fillFortyVatDocuments(const QString &day) {
        const QString party = widest(QStringLiteral("ร้านดีมีสุขการค้า "), 50, QChar(0x0E21));
        const QString name = widest(QStringLiteral("สบู่เหลวล้างมือกลิ่นมะลิ "), 50, QChar(0x0E21));
        const QString code = widest(QStringLiteral("P0"), 15, QLatin1Char('8'));
        const QString address = widest(QStringLiteral("99/999 ถนนเพชรบุรีตัดใหม่ "), 80, QChar(0x0E21));
        bool ok = true;
        for (int i = 0; i < 40; ++i) {
            for (const auto &[header, lines, number] :
                 {std::tuple{"invoice", "invoice1", "INVV2%1"}, std::tuple{"order0", "order1", "ORDV4%1"}}) {
                const QString bill = QString::fromLatin1(number).arg(i, 6, 10, QLatin1Char('9'));
                ok =
                    ok && db_->exec(QStringLiteral("insert into %1 (inv_no, of_no, cust_no, cust_name, inv_date,"
                                                   " inv_time, cust_cre, due_date, earn, ref_order, sale_no, sale_name,"
                                                   " total, discount, tax, sum_total) values (?, '000', 'C999999999',"
                                                   " ?, ?, '23:59:59', '0', ?, 0, ?, '99999999', ?, 999999990, 0,"
                                                   " 69999999.3, 999999990)")
                                        .arg(QLatin1String(header)),
                                    {bill, party, day, day, name, staffName().left(50)});
                ok = ok && db_->exec(QStringLiteral("insert into %1 (inv_no, of_no, inv_date, cust_no, pro_no,"
                                                    " pro_name, attrib, attrib2, pro_qty, pro_unit, unit_price,"
                                                    " discount, price, total, warn_date, stk_post) values (?, '000',"
                                                    " ?, 'C999999999', ?, ?, 'LOT-9999999999999', '', 999,"
                                                    " 'กล่องใหญ่', 999999.99, 99.99, 999999990, 999999990, ?, 1)")
                                         .arg(QLatin1String(lines)),
                                     {bill, day, code, name, day});
            }
            ok =
                ok && db_->exec("insert into sale (sale_no, sale_name, sale_add1, sale_add2, sale_zip, sale_tel,"
                                " salary, sale_com, div_no) values (?, ?, ?, ?, '99999', '089-9999-9999',"
                                " 999999999, 99.99, '999')",
                                {QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('8')), staffName(), address, address});
        }
        return ok;
    }

    // The Lao shop's file: its products, parties, staff and addresses in Lao, a short name beside a long one, and
    // kip prices (tens of thousands) among the widest amounts. The widest record of each register keeps a name
    // as long as its column holds.
    bool giveLaoNames() {
        const QChar mo(0x0EA1);
        const QString product = widest(QStringLiteral("ສະບູແຫຼວລ້າງມືກິ່ນດອກມະລິ "), 50, mo);
        const QString party = widest(QStringLiteral("ຮ້ານດີມີສຸກການຄ້າ "), 50, mo);
        const QString staff = widest(QStringLiteral("ສົມສັກ ສີສຸວັນວົງ "), 80, mo);
        const QString address = widest(QStringLiteral("99/999 ຖະໜົນລ້ານຊ້າງ ບ້ານຫັດສະດີ "), 80, mo);
        // By the row's place: a short name, a long one of ordinary words, the widest.
        const QVariantList products = {QStringLiteral("ນ້ຳປາ"), QStringLiteral("ເບຍລາວ ແກ້ວໃຫຍ່ 640 ມລ ແພັກ 12 ແກ້ວ"),
                                       product};
        const QVariantList parties = {QStringLiteral("ຮ້ານແກ້ວ"), QStringLiteral("ບໍລິສັດ ລາວການຄ້າ ແລະ ບໍລິການ ຈຳກັດ"), party};
        const QVariantList staffNames = {QStringLiteral("ຄຳ"), QStringLiteral("ບຸນມີ ພົມມະວົງ"), staff};
        auto names = [&](const QString &table, const QString &column, const QString &widestRow,
                         const QVariantList &three) {
            return db_->exec(
                QStringLiteral("update %1 set %2 = case when %3 then ? when rowid % 2 = 0 then ? else ? end")
                    .arg(table, column, widestRow),
                {three.at(2), three.at(0), three.at(1)});
        };
        bool ok =
            names(QStringLiteral("product"), QStringLiteral("pro_name"), QStringLiteral("pro_no like 'P%'"), products);
        ok = ok && db_->exec("update product set pro_unit = 'ກ່ອງໃຫຍ່', pro_brand = substr(pro_name, 1, 40),"
                             " inven_no = substr(pro_name, 1, 40)");
        // Kip prices on every other product and line; the widest product keeps the widest amounts.
        ok = ok && db_->exec("update product set pro_sprice = 185000, pro_bprice = 142500 where pro_no not like 'P%'"
                             " and rowid % 2 = 0");
        for (const char *lines : {"invoice1", "order1", "suit1"})
            ok = ok && db_->exec(QStringLiteral("update %1 set pro_unit = 'ກ່ອງໃຫຍ່', pro_name = (select pro_name from"
                                                " product where product.pro_no = %1.pro_no)")
                                     .arg(QLatin1String(lines)));
        for (const char *lines : {"invoice1", "order1"})
            ok = ok && db_->exec(QStringLiteral("update %1 set unit_price = 25000, discount = 0, price = 24975000,"
                                                " total = 24975000 where pro_no not like 'P%' and rowid % 2 = 0")
                                     .arg(QLatin1String(lines)));
        for (const char *table : {"customer", "supply"})
            ok = ok &&
                 names(QLatin1String(table), QStringLiteral("cust_name"), QStringLiteral("cust_no = 'C999999999'"),
                       parties) &&
                 db_->exec(QStringLiteral("update %1 set cust_add1 = ?, cust_add2 = ?, cust_attn = 'ສຳນັກງານໃຫຍ່'"
                                          " where cust_add1 is not null and cust_add1 <> ''")
                               .arg(QLatin1String(table)),
                           {address, address});
        ok = ok &&
             names(QStringLiteral("sale"), QStringLiteral("sale_name"), QStringLiteral("sale_no = '99999999'"),
                   staffNames) &&
             db_->exec("update sale set sale_add1 = ?, sale_add2 = ? where sale_add1 is not null and sale_add1 <> ''",
                       {address, address});
        for (const char *header : {"invoice", "order0"})
            ok = ok && db_->exec(QStringLiteral("update %1 set cust_name = ?, sale_name = ?,"
                                                " ref_order = substr(?, 1, length(ref_order))")
                                     .arg(QLatin1String(header)),
                                 {party, staff.left(50), product});
        ok = ok && db_->exec("update suit set suit_name = ?", {widest(QStringLiteral("ຊຸດຂອງຂວັນປີໃໝ່ "), 80, mo)});
        return ok;
    }

    // Writes what fill writes in one write frame: the hundreds of rows of a file, each written in a frame of its
    // own, would each wait for the disk, which another build keeps busy.
    bool inOneFrame(const std::function<bool()> &fill) {
        Transaction frame(db_->db());
        return frame.begin() && fill() && frame.commit();
    }

    // Why w is not wholly on the screen, or cut by a parent that does not scroll it.
    static QString offScreen(const QWidget *w) {
        const QWidget *window = w->window();
        for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()))
                if (area->viewport() == p)
                    return QString(); // scrolled into sight
            if (!p->isVisible())
                break;
        }
        const QRect screen = window->screen()->availableGeometry();
        const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!screen.contains(global))
            return QStringLiteral("%1 %2 at %3,%4 %5x%6 off the screen")
                .arg(QLatin1String(w->metaObject()->className()), w->objectName())
                .arg(global.x())
                .arg(global.y())
                .arg(global.width())
                .arg(global.height());
        return QString();
    }

    // Everything a user would find cut or out of sight in window.
    static QStringList screenFaults(QWidget *window) {
        QStringList faults;
        // A window manager tells the frame a moment after the window shows, and the window is placed
        // again by it: the place it settles in is the one a user sees.
        if (!WaitUntilSettled(window))
            return {QStringLiteral("the window never stood still on the screen")};
        const QRect screen = window->screen()->availableGeometry();
        if (const QRect frame = WindowFrame(window); !screen.contains(frame))
            faults << QStringLiteral("window %1,%2 %3x%4 off the screen")
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height());
        for (const QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(window) || w->isWindow())
                continue;
            const QString off = offScreen(w);
            if (!off.isEmpty())
                faults << off;
        }
        // An address line (up to 80 characters) may be longer than its box, and so may the till's customer
        // line, which holds the name with the address in a box of the till's fixed layout: they show from
        // their start.
        // So may a name in a box filled from a register, which keeps a fixed room.
        const bool till = window->inherits("SaleWindow");
        QSet<QString> longTexts;
        for (const QLineEdit *e : window->findChildren<QLineEdit *>()) {
            const bool customerLine = till && e->objectName() == QLatin1String("Edit2");
            const bool fixedRoom = qobject_cast<const QComboBox *>(e->parentWidget());
            if (!e->isVisibleTo(window) || (e->text().size() <= 50 && !customerLine && !fixedRoom))
                continue;
            longTexts << e->objectName();
            if (!e->hasFocus() && e->cursorPosition() != 0)
                faults << QStringLiteral("%1 shows %2 from its middle")
                              .arg(fixedRoom ? e->parentWidget()->objectName() : e->objectName(), e->text());
        }
        for (const QString &cut : ClippedCaptions(window))
            if (!longTexts.contains(cut.section(QLatin1Char(':'), 0, 0)))
                faults << cut;
        // A page may scroll down on a low screen; sideways only a grid does.
        for (const QScrollArea *area : window->findChildren<QScrollArea *>())
            if (area->isVisibleTo(window) && area->horizontalScrollBar()->isVisible())
                faults << QStringLiteral("%1 scrolls sideways (%2 px in %3)")
                              .arg(area->objectName())
                              .arg(area->widget() ? area->widget()->minimumSizeHint().width() : 0)
                              .arg(area->viewport()->width());
        faults << gridFaults(window);
        return faults;
    }

    static QStringList gridFaults(const QWidget *window) {
        QStringList faults;
        for (const QTableView *grid : window->findChildren<QTableView *>()) {
            if (!grid->isVisibleTo(window) || !grid->model())
                continue;
            for (const QString &cell : ElidedCells(grid))
                faults << grid->objectName() + QStringLiteral(" cell ") + cell;
            // The last column lies in view, or a list whose names keep their width scrolls sideways to it.
            if (const QString past = LastColumnOutOfReach(grid); !past.isEmpty())
                faults << grid->objectName() + QStringLiteral(" puts its last column out of reach: ") + past;
            faults << CutTitles(grid);
        }
        return faults;
    }

    QAction *item(const QString &name) const { return main_->findChild<QAction *>(name); }

    QList<QPointer<QWidget>> openWindows() const { return windowsBeside(main_.get()); }

    // The main window with the administrator logged in; the users window the login went through stays
    // open when keepUsers is set.
    void startLoggedIn(const QString &language, bool keepUsers = false) {
        QVERIFY(inOneFrame([&] {
            // The English screen's customer register lists its credit terms in English.
            return db_->exec("update prismsys set langque = ?", {language}) &&
                   db_->exec("update customer set cust_add4 = ?, cust_cre = ?",
                             {customerProvince(language),
                              language == QLatin1String("1") ? QStringLiteral("CASH") : QStringLiteral("สด")}) &&
                   db_->exec("update supply set cust_add4 = ?", {supplierProvince(language)}) &&
                   db_->exec("update sale set sale_add4 = ?", {customerProvince(language)}) &&
                   (language != QLatin1String("2") || giveLaoNames());
        }));
        main_ = ::startLoggedIn(*prompts_, keepUsers);
        QVERIFY(main_);
    }

    // The faults of w, its picture kept when KESTROM_SCREEN_SHOTS names a folder (to look at by eye); stage
    // tells pictures of one window in several states apart.
    static QString faultsOf(QWidget *w, const QString &stage = QString()) {
        const QStringList faults = screenFaults(w);
        if (const QString folder = qEnvironmentVariable("KESTROM_SCREEN_SHOTS"); !folder.isEmpty()) {
            const QString tag = QStringList{QString::fromLatin1(QTest::currentDataTag()), stage}
                                    .join(QLatin1Char(' '))
                                    .trimmed()
                                    .replace(QLatin1Char(' '), QLatin1Char('-'));
            // Under a window manager the whole screen, with the window's frame and title bar as a user sees them.
            const QPixmap picture = UnderWindowManager() ? w->screen()->grabWindow(0) : w->grab();
            picture.save(QStringLiteral("%1/%2-%3-%4.png")
                             .arg(folder, qEnvironmentVariable("KESTROM_SHOP_SCREEN"), tag,
                                  QLatin1String(w->metaObject()->className())));
        }
        return faults.isEmpty()
                   ? QString()
                   : QStringLiteral("%1 %2: %3")
                         .arg(QLatin1String(w->metaObject()->className()), stage, faults.join(QStringLiteral("; ")));
    }

    // Runs act; a window it shows modally is looked at, and closed, from inside its own loop.
    QStringList watchingModals(const std::function<void()> &act) {
        QStringList faults;
        bool looking = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&faults, &looking] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || looking)
                return;
            looking = true;
            const QString found = faultsOf(modal);
            if (!found.isEmpty())
                faults << found;
            modal->close();
            looking = false;
        });
        watch.start(10);
        act();
        QApplication::processEvents();
        watch.stop();
        return faults;
    }

    static void addLanguageRows(const QStringList &subjects) {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("subject");
        for (const auto &[language, suffix] : {std::pair{"0", " th"}, std::pair{"1", " en"}, std::pair{"2", " lo"}})
            for (const QString &s : subjects)
                QTest::newRow(qPrintable(s + QLatin1String(suffix))) << QString::fromLatin1(language) << s;
    }

private slots:
    void init() {
        cglobal::ResetGlobals();
        cglobal::SetStartValues();
        db_ = std::make_unique<RunFolder>();
        QVERIFY(db_->ok());
        prompts_ = std::make_unique<ScriptedPrompter>();
        QVERIFY(inOneFrame([this] { return fillWidestValues(); }));
    }
    void cleanup() {
        closeEveryWindow();
        main_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prompts_.reset();
        db_.reset();
    }

    void menuWindows_data() {
        // Every item of the menu that opens a window of its own.
        addLanguageRows({"mmCheck_Head",
                         "mmpos_include",
                         "pos_tax",
                         "mmpos_sql",
                         "mmcashdrawer",
                         "mminstocknovat",
                         "mminstockvat",
                         "mmsale_include",
                         "mmsale_tax",
                         "mmcash",
                         "mmref_product",
                         "mmref_how",
                         "mmproduct_group",
                         "mmref_customer",
                         "mmref_supply",
                         "mmref_sale",
                         "mmref_scale",
                         "mmref_short",
                         "mmref_print",
                         "mmref_exc_mon",
                         "mmref_office",
                         "mmref_sys",
                         "mmrep_pro",
                         "mmrep_best_buy",
                         "mmrep_best_sale",
                         "mmrep_point",
                         "mmrep_expire",
                         "mmrep_in_stock",
                         "mmrep_in_stock_sn",
                         "mmrep_tax_in_stock",
                         "mmrep_out_stock",
                         "mmrep_out_stock_sn",
                         "mmrep_tax_out_stock",
                         "mmrep_out_stock_date",
                         "mmrep_out_stock_pro",
                         "mmrep_cust",
                         "mmrep_supply",
                         "mmrep_sale_per",
                         "mmrep_in_out",
                         "mmrep_profit",
                         "mmrep_stockcard",
                         "mmsearch",
                         "mmlan",
                         "mmabout_about",
                         "mmlogin1"});
    }
    // The window an item opens, as it opens, with the widest values of the file in its lists.
    void menuWindows() {
        QFETCH(QString, language);
        QFETCH(QString, subject);
        // The users window is the one the login opens.
        const bool users = subject == QLatin1String("mmlogin1");
        startLoggedIn(language, users);
        QAction *opener = item(subject);
        QVERIFY2(opener, qPrintable(subject));
        const QStringList modalFaults = watchingModals([&] {
            if (!users)
                opener->trigger();
        });
        QVERIFY2(modalFaults.isEmpty(), qPrintable(modalFaults.join(QLatin1Char('\n'))));
        const QList<QPointer<QWidget>> opened = openWindows();
        for (const QPointer<QWidget> &w : opened) {
            if (!w)
                continue;
            w->activateWindow();
            QVERIFY(WaitUntilSettled(w));
            QString faults = faultsOf(w);
            QVERIFY2(faults.isEmpty(), qPrintable(faults));
            // Every page a user can turn to by its tab.
            for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
                if (!tabs->isVisibleTo(w))
                    continue;
                for (int page = 0; page < tabs->count(); ++page) {
                    if (!tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                        continue;
                    tabs->setCurrentIndex(page);
                    SettleLayouts();
                    faults = faultsOf(w);
                    QVERIFY2(faults.isEmpty(), qPrintable(tabs->tabText(page) + QStringLiteral(": ") + faults));
                }
            }
        }
    }

    void documentStates_data() {
        addLanguageRows({"sales document", "sales document line entry", "sales document search",
                         "sales document party page", "goods receipt", "goods receipt line entry",
                         "goods receipt search", "goods receipt party page"});
    }
    // The document windows in the states their work leads through, each with the widest document on show.
    void documentStates() {
        QFETCH(QString, language);
        QFETCH(QString, subject);
        startLoggedIn(language);
        const bool receipt = subject.startsWith(QLatin1String("goods receipt"));
        item(receipt ? QStringLiteral("mminstocknovat") : QStringLiteral("mmsale_include"))->trigger();
        QWidget *w = receipt ? static_cast<QWidget *>(forms::instock) : static_cast<QWidget *>(forms::mobile);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(WaitUntilSettled(w));
        auto button = [w](const char *name) {
            auto *b = w->findChild<QPushButton *>(QLatin1String(name));
            return b;
        };
        const QStringList modalFaults = watchingModals([&] {
            if (subject.endsWith(QLatin1String("line entry"))) {
                QPushButton *add = button("BitBtn1");
                QVERIFY(add && add->isEnabled());
                QTest::keyClick(add, Qt::Key_Return);
            } else if (subject.endsWith(QLatin1String("search"))) {
                QTest::keyClick(button("SpeedButton5"), Qt::Key_Return);
                if (QPushButton *all = button("Button24"))
                    QTest::keyClick(all, Qt::Key_Return);
            } else if (subject.endsWith(QLatin1String("party page"))) {
                QTest::keyClick(button("SpeedButton1"), Qt::Key_Return);
                auto *code = w->findChild<QLineEdit *>(QStringLiteral("Edit2"));
                QVERIFY(code);
                code->clear();
                QTest::keyClick(code, Qt::Key_Return);
            }
        });
        QVERIFY2(modalFaults.isEmpty(), qPrintable(modalFaults.join(QLatin1Char('\n'))));
        SettleLayouts();
        prompts_->clear();
        const QString faults = faultsOf(w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    void savedAndOpenedAgain_data() {
        addLanguageRows({"sales document", "goods receipt", "customer register", "supplier register", "staff register",
                         "product sets"});
    }
    // Each window that saves what it shows, with the widest record on show: right after a save, with the
    // same record picked again, after a refresh, and when opened again, every value shows whole or, longer
    // than its box, from its start.
    void savedAndOpenedAgain() {
        QFETCH(QString, language);
        QFETCH(QString, subject);
        struct Steps {
            const char *subject, *menu, *edit, *save, *pickAgain, *backAgain, *refresh, *exit;
        };
        static const Steps all[] = {
            {"sales document", "mmsale_include", "SpeedButton4", "Button88", "nbLast", nullptr, "Button22",
             "SpeedButton2"},
            {"goods receipt", "mminstocknovat", "SpeedButton4", "Button88", "nbLast", nullptr, "Button22",
             "SpeedButton2"},
            {"customer register", "mmref_customer", "SpeedButton3", "Button8", "BitBtn1", "Button4", "SpeedButton11",
             "SpeedButton2"},
            {"supplier register", "mmref_supply", "SpeedButton3", "Button8", "BitBtn1", "Button4", "SpeedButton11",
             "SpeedButton2"},
            {"staff register", "mmref_sale", "SpeedButton3", "Button8", "BitBtn1", "Button4", "SpeedButton11",
             "SpeedButton2"},
            {"product sets", "mmproduct_group", "Button3", "Button5", "Button10", "Button14", nullptr, "Button8"},
        };
        const auto steps = std::find_if(std::begin(all), std::end(all),
                                        [&](const Steps &st) { return subject == QLatin1String(st.subject); });
        QVERIFY(steps != std::end(all));
        startLoggedIn(language);
        QPointer<QWidget> w;
        auto open = [&] {
            item(QLatin1String(steps->menu))->trigger();
            const QList<QPointer<QWidget>> opened = openWindows();
            QCOMPARE(opened.size(), 1);
            w = opened.first();
            w->activateWindow();
            QVERIFY(WaitUntilSettled(w));
        };
        // A button pressed from the keyboard, as a clerk presses the one the focus stands on.
        auto press = [&](const char *name) {
            auto *b = w->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
            QTest::keyClick(b, Qt::Key_Space);
            SettleLayouts();
        };
        auto look = [&](const QString &stage) {
            QVERIFY(w);
            const QString faults = faultsOf(w, stage);
            QVERIFY2(faults.isEmpty(), qPrintable(faults));
        };
        // Each step stops the test at its first failure.
        const std::function<void()> run[] = {
            open,
            [&] { press(steps->edit); },
            [&] { press(steps->save); },
            [&] {
                auto *save = w->findChild<QPushButton *>(QLatin1String(steps->save));
                QVERIFY2(!save->isEnabled(),
                         qPrintable(QStringLiteral("not saved: ") + prompts_->texts().join(QLatin1Char('|'))));
            },
            [&] { look(QStringLiteral("saved")); },
            // The record on show picked again: by the search (a register), the last of the series (a
            // document), or a line added to the set (the product-set editor, with its product list).
            [&] { press(steps->pickAgain); },
            [&] { look(QStringLiteral("picking-again")); },
            [&] {
                if (steps->backAgain)
                    press(steps->backAgain);
            },
            [&] { look(QStringLiteral("picked-again")); },
            [&] {
                if (steps->refresh)
                    press(steps->refresh);
            },
            [&] { look(QStringLiteral("refreshed")); },
            [&] { press(steps->exit); },
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QVERIFY(!w);
            },
            open,
            [&] { look(QStringLiteral("opened-again")); },
        };
        for (const auto &step : run) {
            step();
            if (QTest::currentTestFailed())
                return;
        }
    }

    // What keeps a grid's columns from showing whole in view: a cut cell; in a grid of lines, a column past
    // the viewport, room left unused or another column than the name wrapping; in a list, a last column it
    // cannot scroll to or a name that wraps; or a list too short to need its vertical scroll bar (the state
    // this is about).
    static QString ListText(const QList<int> &columns) {
        QStringList texts;
        for (const int c : columns)
            texts << QString::number(c);
        return texts.isEmpty() ? QStringLiteral("none") : texts.join(QLatin1Char(','));
    }

    // The columns of codes: left-aligned, every text of the first rows one word of plain signs (a product
    // code, a lot or serial number, a bill number, a date), some of them not empty.
    static QList<int> CodeColumns(const QTableView *grid) {
        QList<int> codes;
        const QAbstractItemModel *model = grid->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight)
                continue;
            bool code = true, any = false;
            for (int r = 0; code && r < qMin(60, model->rowCount()); ++r) {
                const QString text = model->index(r, c).data().toString();
                for (const QChar ch : text)
                    code = code && ch.unicode() > 0x20 && ch.unicode() < 0x7f;
                any = any || !text.isEmpty();
            }
            if (code && any)
                codes << c;
        }
        return codes;
    }

    // fits: the listing's columns fit its viewport once its names wrap; else (its codes, dates and amounts
    // alone nearly as wide as the screen) its names wrap as far as they may and it scrolls sideways to its
    // last column.
    static QStringList gridFitFaults(const QTableView *grid, int name, bool wraps, bool fits = true) {
        QApplication::processEvents();
        QStringList faults;
        if (!grid || !grid->isVisible())
            return {QStringLiteral("grid not on show")};
        if (!grid->verticalScrollBar()->isVisible())
            faults << QStringLiteral("%1 rows bring no vertical scroll bar").arg(grid->model()->rowCount());
        const QString past = !wraps                                                ? LastColumnOutOfReach(grid)
                             : fits || grid->horizontalScrollBar()->maximum() <= 0 ? ColumnsPastViewport(grid)
                                                                                   : QString();
        if (!past.isEmpty())
            faults << QStringLiteral("last column out of sight: ") + past;
        // A wrapping name takes the room the other columns leave, so that it wraps no more than it must.
        int used = 0;
        for (int c = 0; c < grid->horizontalHeader()->count(); ++c)
            used += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
        if (wraps && used < grid->viewport()->width())
            faults << QStringLiteral("%1 px of columns leave %2 px of the viewport unused")
                          .arg(used)
                          .arg(grid->viewport()->width() - used);
        // Only texts wrap, never an amount; the name of a grid that wraps among them.
        const QList<int> wrapping = WrappingColumns(grid);
        if (wraps ? !wrapping.contains(name) : !wrapping.isEmpty())
            faults << QStringLiteral("columns %1 wrap, the name is %2").arg(ListText(wrapping)).arg(name);
        for (const int c : wrapping)
            if (grid->model()->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight)
                faults << QStringLiteral("column %1 of amounts wraps").arg(c);
        for (const int c : CodeColumns(grid))
            if (wrapping.contains(c))
                faults << QStringLiteral("column %1 of codes wraps").arg(c);
        for (const QString &cell : ElidedCells(grid))
            faults << QStringLiteral("cell ") + cell;
        return faults;
    }

    void gridsKeepTheirColumnsInView_data() {
        addLanguageRows({"sales document lines",
                         "goods receipt lines",
                         "sales document product list",
                         "goods receipt party list",
                         "quick sale lines",
                         "detailed sale lines",
                         "tax invoice sale lines",
                         "product set lines",
                         "product set lines beside the product list",
                         "sales document set picker",
                         "quick sale product list",
                         "detailed sale customer list",
                         "F1 product lookup",
                         "product search",
                         "customer register list",
                         "product register search",
                         "best-selling listing",
                         "reorder listing",
                         "expiring lots listing",
                         "product register listing",
                         "gross profit listing",
                         "customer listing",
                         "supplier listing",
                         "staff listing",
                         "sales by date listing",
                         "sales by product listing",
                         "purchases by lot listing",
                         "sales by lot listing",
                         "purchase VAT listing",
                         "sales VAT listing",
                         "stock card"});
    }
    // Every kind of grid with forty rows of the widest values, as it opens or as its rows arrive, and again
    // narrower and wider: every value shows whole; in a grid of a document's, a bill's or a set's lines the
    // columns' sum stays within the viewport, its vertical scroll bar included, so that the line's amount is
    // in view and a long name wraps; so it does in a listing where the wrapped name leaves room for all the
    // other columns; a list keeps its names on one line and scrolls sideways where they are wider, and so
    // does a listing whose other columns alone are wider than its window (two address lines, a sales line's
    // three names, the gross profit's eleven columns).
    void gridsKeepTheirColumnsInView() {
        QFETCH(QString, language);
        QFETCH(QString, subject);
        // The listings run on today's documents. The receipts' lines hold an expiry date (today), which the
        // goods receipt's lines show and by which the expiring lots listing finds them.
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QVERIFY(inOneFrame([&] {
            bool ok = fillFortyRows(language);
            for (const char *table : {"invoice", "invoice1", "order0", "order1"})
                ok = ok && db_->exec(QStringLiteral("update %1 set inv_date = ?").arg(QLatin1String(table)), {today});
            ok = ok && db_->exec("update order1 set exp_date = ?", {today});
            // The VAT listings list bills and receipts of the month, a stock card one product's lines.
            return ok && fillFortyVatDocuments(today);
        }));
        startLoggedIn(language);
        // wraps: a grid whose name wraps to bring every column into view. On a screen narrower than
        // fitsFrom, a listing whose names wrapped as far as they may is still wider than the screen: it
        // scrolls sideways, its codes whole.
        const struct Grid {
            const char *subject, *menu, *grid;
            int name;
            bool wraps;
            int fitsFrom = 0;
        } all[] = {{"sales document lines", "mmsale_include", "DBGrid2", 1, true},
                   {"goods receipt lines", "mminstocknovat", "DBGrid2", 1, true},
                   {"sales document product list", "mmsale_include", "DBGrid3", 1, false},
                   {"goods receipt party list", "mminstocknovat", "DBGrid1", 1, false},
                   {"quick sale lines", "mmpos_include", "DBGrid1", 2, true},
                   {"detailed sale lines", "mmpos_sql", "DBGrid1", 2, true},
                   {"tax invoice sale lines", "pos_tax", "DBGrid1", 2, true},
                   {"product set lines", "mmproduct_group", "DBGrid1", 1, true},
                   {"product set lines beside the product list", "mmproduct_group", "DBGrid1", 1, true},
                   {"sales document set picker", "mmsale_include", "DBGrid1", 1, true},
                   {"quick sale product list", "mmpos_include", "DBGrid5", 1, false},
                   {"detailed sale customer list", "mmpos_sql", "DBGrid3", 1, false},
                   {"F1 product lookup", "mmpos_include", "DBGrid1", 1, false},
                   {"product search", "mmsearch", "DBGrid1", 1, false},
                   {"customer register list", "mmref_customer", "DBGrid1", 1, false},
                   {"product register search", "mmref_product", "DBGrid4", 1, false},
                   {"best-selling listing", "mmrep_best_sale", "DBGrid1", 1, true},
                   {"reorder listing", "mmrep_point", "DBGrid1", 1, true},
                   {"expiring lots listing", "mmrep_expire", "DBGrid2", 2, true},
                   {"product register listing", "mmrep_pro", "DBGrid2", 1, true},
                   {"gross profit listing", "mmrep_profit", "DBGrid1", 1, true, 1366},
                   {"customer listing", "mmrep_cust", "DBGrid2", 1, true},
                   {"supplier listing", "mmrep_supply", "DBGrid2", 1, true},
                   {"staff listing", "mmrep_sale_per", "DBGrid2", 1, true},
                   {"sales by date listing", "mmrep_out_stock_date", "DBGrid1", 8, true, 1366},
                   {"sales by product listing", "mmrep_out_stock_pro", "DBGrid1", 8, true, 1366},
                   {"purchases by lot listing", "mmrep_in_stock_sn", "DBGrid1", 4, true, 1366},
                   // Its codes, lot and serial numbers at their registers' widest alone take most of 1366.
                   {"sales by lot listing", "mmrep_out_stock_sn", "DBGrid1", 4, true, 1600},
                   {"purchase VAT listing", "mmrep_tax_in_stock", "DBGrid1", 3, true},
                   {"sales VAT listing", "mmrep_tax_out_stock", "DBGrid1", 3, true},
                   {"stock card", "mmrep_stockcard", "DBGrid1", 7, true}};
        const auto g = std::find_if(std::begin(all), std::end(all),
                                    [&](const Grid &each) { return subject == QLatin1String(each.subject); });
        QVERIFY(g != std::end(all));
        item(QLatin1String(g->menu))->trigger();
        const QList<QPointer<QWidget>> opened = openWindows();
        QCOMPARE(opened.size(), 1);
        QPointer<QWidget> w = opened.first();
        w->activateWindow();
        QVERIFY(WaitUntilSettled(w));
        auto key = [&](int k) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
            QTest::keyClick(target, Qt::Key(k));
            SettleLayouts();
        };
        auto press = [&](const char *name) {
            auto *b = w->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
            QTest::keyClick(b, Qt::Key_Space);
            SettleLayouts();
        };
        QStringList faults;
        const QStringList modalFaults = watchingModals([&] {
            if (subject == QLatin1String("sales document product list")) {
                press("BitBtn1");
            } else if (subject == QLatin1String("goods receipt party list")) {
                press("SpeedButton1");
                auto *code = w->findChild<QLineEdit *>(QStringLiteral("Edit2"));
                QVERIFY(code);
                code->clear();
                QTest::keyClick(code, Qt::Key_Return);
            } else if (subject.endsWith(QLatin1String("sale lines"))) {
                // The lines arrive after the grid was first fitted, the scroll bar with the ninth or so.
                auto *sale = static_cast<SaleWindow *>(w.data());
                // A text longer than a customer code is the customer's telephone number.
                sale->Edit1->setFocus();
                QTest::keyClicks(sale->Edit1, QStringLiteral("089-9999-9999"));
                QTest::keyClick(sale->Edit1, Qt::Key_Return);
                for (int i = 0; i < 40; ++i) {
                    sale->Edit4->setFocus();
                    sale->Edit4->clear();
                    QTest::keyClicks(sale->Edit4, widest(QStringLiteral("Q%1").arg(i, 2, 10, QLatin1Char('0')), 15,
                                                         QLatin1Char('8')));
                    QTest::keyClick(sale->Edit4, Qt::Key_Return);
                }
            } else if (subject == QLatin1String("quick sale product list")) {
                key(Qt::Key_F8);
            } else if (subject == QLatin1String("detailed sale customer list")) {
                key(Qt::Key_F5);
            } else if (subject == QLatin1String("product search")) {
                auto *type = w->findChild<QLineEdit *>(QStringLiteral("Edit2"));
                QVERIFY(type);
                QTest::keyClicks(type, QStringLiteral("TYPE99"));
                QTest::keyClick(type, Qt::Key_Return);
            } else if (subject == QLatin1String("customer register list")) {
                press("BitBtn1");
            } else if (subject == QLatin1String("product register search")) {
                press("SpeedButton5");
            } else if (subject == QLatin1String("product set lines beside the product list")) {
                // The clerk adds a line: the product list opens beside the set's lines.
                press("Button10");
            } else if (subject == QLatin1String("best-selling listing") ||
                       subject == QLatin1String("gross profit listing")) {
                press("SpeedButton3");
            } else if (subject == QLatin1String("reorder listing")) {
                press("SpeedButton1");
            } else if (subject == QLatin1String("expiring lots listing") ||
                       subject == QLatin1String("product register listing")) {
                press("Button3");
            } else if (subject == QLatin1String("sales by date listing") ||
                       subject == QLatin1String("sales by product listing") ||
                       subject == QLatin1String("purchases by lot listing") ||
                       subject == QLatin1String("sales by lot listing")) {
                press("SpeedButton3");
            } else if (subject.contains(QLatin1String("VAT"))) {
                press("SpeedButton2");
            } else if (subject == QLatin1String("stock card")) {
                // The card of the widest product over the days its lines were written.
                auto *product = w->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
                QVERIFY(product);
                product->setEditText(widest(QStringLiteral("P0"), 15, QLatin1Char('8')));
                for (const char *date : {"picker1", "picker2"}) {
                    auto *box = w->findChild<QLineEdit *>(QLatin1String(date));
                    QVERIFY(box);
                    box->setText(today);
                }
                press("SpeedButton1");
            } else if (subject == QLatin1String("customer listing") || subject == QLatin1String("supplier listing") ||
                       subject == QLatin1String("staff listing")) {
                // Every customer, supplier or salesperson: the last way of searching.
                auto *by = w->findChild<RadioGroup *>(QStringLiteral("RadioGroup1"));
                QVERIFY(by && by->count() > 0);
                QTest::keyClick(by->item(by->count() - 1), Qt::Key_Space);
                press("Button1");
            }
        });
        QVERIFY2(modalFaults.isEmpty(), qPrintable(modalFaults.join(QLatin1Char('\n'))));
        if (subject == QLatin1String("F1 product lookup") || subject == QLatin1String("sales document set picker")) {
            // The lookup and the set picker are windows of their own over the till or the document, looked at
            // from inside their own loops.
            bool looked = false;
            QTimer watch;
            connect(&watch, &QTimer::timeout, this, [&] {
                QWidget *lookup = QApplication::activeModalWidget();
                if (!lookup || lookup == w || looked)
                    return;
                looked = true;
                watch.stop();
                faults << faultsOf(lookup);
                faults << gridFitFaults(lookup->findChild<QTableView *>(QLatin1String(g->grid)), g->name, g->wraps);
                faults.removeAll(QString());
                lookup->close();
            });
            watch.start(10);
            if (subject == QLatin1String("F1 product lookup"))
                key(Qt::Key_F1);
            else
                press("BitBtn4");
            QVERIFY2(looked, "no lookup opened");
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
            return;
        }
        prompts_->clear();
        auto *grid = w->findChild<QTableView *>(QLatin1String(g->grid));
        QVERIFY2(grid, g->grid);
        // The sales and lot listings' columns other than their three or four names (bill, date, time, code,
        // quantity, price, amounts) take some 780 px, more than a 1024 screen leaves those names to wrap in.
        const bool fits = w->screen()->availableGeometry().width() >= g->fitsFrom;
        faults = gridFitFaults(grid, g->name, g->wraps, fits);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("as shown: ") + faults.join(QStringLiteral("; "))));
        // The line just rung up stands whole in view, its name wrapped or not.
        if (subject.endsWith(QLatin1String("sale lines"))) {
            const QRect last = grid->visualRect(grid->model()->index(grid->model()->rowCount() - 1, 2));
            QVERIFY2(grid->viewport()->rect().contains(last),
                     qPrintable(QStringLiteral("last line at %1..%2 in a viewport of %3")
                                    .arg(last.top())
                                    .arg(last.bottom())
                                    .arg(grid->viewport()->height())));
        }
        // Every grid of the window, the one tried and those beside it; a listing's window, widened or not,
        // whole on the screen (its picture kept).
        const bool listing = subject.endsWith(QLatin1String(" listing")) || subject == QLatin1String("stock card");
        const QString screen =
            listing ? faultsOf(w, QStringLiteral("filled")) : gridFaults(w).join(QStringLiteral("; "));
        QVERIFY2(screen.isEmpty(), qPrintable(screen));
        // A window a clerk widens and narrows again (the sale windows keep their size): the name takes the
        // room and gives it back.
        const QSize shown = w->size();
        for (const int wider : {120, 0}) {
            w->resize(shown.width() + wider, shown.height());
            QVERIFY(WaitUntilSettled(w));
            faults = gridFitFaults(grid, g->name, g->wraps, fits);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("%1 px wide: ").arg(w->width()) + faults.join(QStringLiteral("; "))));
        }
    }

    void saleStates_data() { addLanguageRows({"quick sale line", "detailed sale line"}); }
    // The sale windows with a line of the widest product rung up by its code.
    void saleStates() {
        QFETCH(QString, language);
        QFETCH(QString, subject);
        startLoggedIn(language);
        const bool quick = subject.startsWith(QLatin1String("quick"));
        item(quick ? QStringLiteral("mmpos_include") : QStringLiteral("mmpos_sql"))->trigger();
        QWidget *w = quick ? static_cast<QWidget *>(forms::pos_quick) : static_cast<QWidget *>(forms::pos_sql);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(WaitUntilSettled(w));
        auto type = [](QLineEdit *box, const QString &text) {
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        auto *sale = static_cast<SaleWindow *>(w);
        const QStringList modalFaults = watchingModals([&] {
            // A text longer than a customer code is the customer's telephone number.
            type(sale->Edit1, QStringLiteral("089-9999-9999"));
            type(sale->Edit4, widest(QStringLiteral("P0"), 15, QLatin1Char('8')));
        });
        QVERIFY2(modalFaults.isEmpty(), qPrintable(modalFaults.join(QLatin1Char('\n'))));
        SettleLayouts();
        QVERIFY2(sale->DBGrid1->model()->rowCount() == 1, "the line was not rung up");
        prompts_->clear();
        const QString faults = faultsOf(w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

int main(int argc, char **argv) {
    return RunOnShopScreens(argc, argv, [](int argc, char **argv) {
        TestShopScreens test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    });
}
#include "tst_shop_screens.moc"
