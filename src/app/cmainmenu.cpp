/*
 * Builds the fixed table the main menu is made from and picks an entry's caption for a screen
 * language. buildTable() writes the rows in menu order through item(), separator() and hidden(); a
 * row links to its submenu by the parent's name and carries its captions, its rights flag and the
 * Tmain slot to run. MainMenuTable() builds the list once and hands the same one to every caller.
 * MenuCaption() reads a single row and falls back to the designed text where a translation is
 * missing. Rights and lookups reach an entry by its name, so a name has to stay unique and
 * unchanged.
 */
#include "app/cmainmenu.h"

#include "app/cmain.h"

namespace {

using M = Tmain;
// These names keep the two neighbouring bool arguments of item() readable: a swapped pair would
// compile without complaint. kLogin and kFree fill rightsBound, kShown and kHidden fill visible.
constexpr bool kLogin = true;
constexpr bool kFree = false;
constexpr bool kShown = true;
constexpr bool kHidden = false;

// Takes the Thai caption last, after the slot, so that a row without its own Thai text can leave
// it out. A row that needs one must then also pass the slot, as nullptr if it has none;
// mmpos_quick does so.
MainMenuItem item(const char *name, const char *parent, const QString &design, const QString &english,
                  const QString &lao, bool rightsBound, bool visible, void (Tmain::*action)() = nullptr,
                  const QString &thai = QString()) {
    // The values follow the field order of MainMenuItem, where thai stands before english, not the
    // argument order above. All the captions are QString, so a wrong order would compile and only
    // show up as captions in the wrong language.
    return {QString::fromLatin1(name),
            QString::fromLatin1(parent),
            design,
            thai,
            english,
            lao,
            rightsBound,
            visible,
            action};
}

// A separator has no name, so it can be neither looked up nor bound to a right. It is marked
// visible and free, and its place is simply the place of its row among the rows of the same
// parent.
MainMenuItem separator(const char *parent) {
    return {QString(), QString::fromLatin1(parent), {}, {}, {}, {}, false, true, nullptr};
}

// A hidden entry the rights still reach; its caption is never seen.
MainMenuItem hidden(const char *name, const char *parent, const QString &design, bool rightsBound = kFree,
                    void (Tmain::*action)() = nullptr, const QString &english = QString()) {
    // No Lao or Thai caption is passed on, so MenuCaption() answers with the design for both. A
    // hidden entry that has such texts of its own, as mmpos_sql has, must go through item() with
    // kHidden instead.
    return item(name, parent, design, english, QString(), rightsBound, kHidden, action);
}

// Row order is menu order, and a parent's row stands ahead of its children's rows; keep both when
// adding an entry. S() decodes the literals as UTF-8, which the Thai and Lao captions need, while
// names are plain ASCII and go through fromLatin1.
std::vector<MainMenuItem> buildTable() {
    using S = QString;
    const S t = QStringLiteral("");
    std::vector<MainMenuItem> m;
    auto add = [&m](MainMenuItem i) { m.push_back(std::move(i)); };

    // Begin - end
    add(item("mmlogin", "", S("เริ่ม - เลิก"), S("Begin - End"), S("ເລິ່ມ-ເລິກ"), kFree, kShown, nullptr, S("เริ่ม - เลิก")));
    // Login must stay free of rights: were it bound, it would be disabled at start and at logout,
    // and nobody could log in to enable it again.
    add(item("mmlogin1", "mmlogin", S("Login / Logout"), S("Login / Logout"), t, kFree, kShown, &M::mmlogin1Click));
    add(item("mmCheck_Head", "mmlogin", S("กำหนดเลขใบสำคัญ (Fix Head Bill)"), S("Fix Head Bill"), S("ກຳຫນົດເລກໃບສຳຄັນ"),
             kLogin, kShown, &M::mmCheck_HeadClick));
    // Hidden but bound: a user's rights can still switch these two by name, although nobody sees
    // them and no slot is attached.
    add(hidden("mmchoose_database", "mmlogin", S("เลือกฐานข้อมูล"), kLogin));
    add(hidden("mmcut", "mmlogin", S("ลดขนาดข้อมูล"), kLogin));
    // This entry has a name and is hidden, although its caption is a dash; it is not a separator
    // line like the nameless row added a few lines below.
    add(hidden("N17", "mmlogin", S("-")));
    add(hidden("CannotReadThai1", "mmlogin", S("อ่านภาษาไทยไม่ได้")));
    add(hidden("BackupRestore1", "mmlogin", S("Backup / Restore")));
    add(separator("mmlogin"));
    // The ampersand makes Qt underline the letter after it and use that letter as the menu's
    // keyboard shortcut. The English and Lao captions have none, so the shortcut exists only while
    // the design caption is shown. The entry is free of rights, so the program can be ended
    // without a login.
    add(item("mmEXIT", "mmlogin", S("เ&ลิกการทำงาน ( EXIT )"), S("Exit"), S("ເລິກການທຳງານ(EXIT)"), kFree, kShown,
             &M::mmEXITClick));

    // Point of sale
    add(item("mmpos", "", S("ระบบหน้าร้าน P.O.S"), S("P.O.S"), S("ຂາຍຫນ້າຮ້ານ P.O.S"), kFree, kShown, nullptr,
             S("ระบบหน้าร้าน P.O.S")));
    // The submenu itself carries the rights flag and its two children are free: while the parent
    // is disabled the children cannot be opened, so one right covers both ways of selling.
    add(item("mmpos_quick", "mmpos", S("P.O.S ขายหน้าร้าน"), S("P.O.S quick"), S("P.O.S"), kLogin, kShown, nullptr,
             S("P.O.S ขายหน้าร้าน")));
    add(item("mmpos_include", "mmpos_quick", S("P.O.S โดยภาษีเหมาจ่าย"), t, t, kFree, kShown, &M::mmpos_includeClick));
    add(item("pos_tax", "mmpos_quick", S("P.O.S โดยภาษีมูลค่าเพิ่ม"), t, t, kFree, kShown, &M::pos_taxClick));
    // Written with item() because it has Lao and Thai captions although it is hidden. Its Thai
    // caption also differs from the design, so MenuCaption() returns the last argument for Thai
    // and the first text only for an unknown language.
    add(item("mmpos_sql", "mmpos", S("POS แบบละเอียด"), S("P.O.S"), S("P.O.S "), kLogin, kHidden, &M::mmpos_sqlClick,
             S("P.O.S ละเอียด")));
    // The cash drawer has two entries, this one and mmcash under the back office. They look alike
    // but have separate names, rights and slots, so granting one leaves the other disabled.
    add(item("mmcashdrawer", "mmpos", S("เปิดลิ้นชักเก็บเงิน"), S("Open Cashdrawer"), S("ເປີດລີ້ນຊັກເກັບເງຶນ"), kLogin, kShown,
             &M::mmcashdrawerClick, S("เปิดลิ้นชักเก็บเงิน")));

    // Back office
    add(item("mmback", "", S("หลังร้าน"), S("Back Office"), S("ຫລັງຮ້ານ Back Office"), kFree, kShown));
    // As with mmpos_quick, the right sits on the submenu and the two tax variants below it are
    // free. mmoutstock follows the same pattern.
    add(item("mminstock", "mmback", S("รับสินค้าเข้า Stock"), S("In - Buy"), S("ນຳສິນຄ້າເຂ້າສະຕ່ອກ"), kLogin, kShown));
    add(item("mminstocknovat", "mminstock", S("ซื้อ โดยภาษีเหมาจ่าย"), t, t, kFree, kShown, &M::mminstocknovatClick));
    add(item("mminstockvat", "mminstock", S("ซื้อ โดยภาษีมูลค่าเพิ่ม"), t, t, kFree, kShown, &M::mminstockvatClick));
    add(item("mmoutstock", "mmback", S("ขายสินค้า"), S("Out - Sell"), S("ຂາຍສິນຄ້າ"), kLogin, kShown));
    add(item("mmsale_include", "mmoutstock", S("ขาย โดยภาษีเหมาจ่าย"), t, t, kFree, kShown, &M::mmsale_includeClick));
    add(item("mmsale_tax", "mmoutstock", S("ขาย โดยภาษีมูลค่าเพิ่ม"), t, t, kFree, kShown, &M::mmsale_taxClick));
    add(item("mmcash", "mmback", S("เปิดลิ้นชักเก็บเงิน"), S("Open CashDrawer"), S("ເປີດລີ້ນຊັກເກັບເງຶນ"), kLogin, kShown,
             &M::mmcashClick));
    // Neither this entry nor mmdelete at the end of the group is bound to rights, unlike the
    // hidden document entries between them.
    add(hidden("mmin_from_order", "mmback", S("รับสินค้าจากใบสั่งซื้อ")));
    add(hidden("mmcredit_note", "mmback", S("ใบลดหนี้"), kLogin));
    add(hidden("mmorder", "mmback", S("ใบสั่งซื้อ"), kLogin));
    add(hidden("mmquotation", "mmback", S("ใบเสนอราคา"), kLogin));
    add(hidden("mmpbill", "mmback", S("ใบวางบิล"), kLogin));
    add(hidden("mmrbill", "mmback", S("ใบรับวางบิล"), kLogin));
    add(hidden("mmdelete", "mmback", S("ลบเอกสาร")));

    // Registers and settings
    add(item("mmref", "", S("อ้างอิง"), S("Reference"), S("ອ້າງອຶງ"), kFree, kShown));
    // An example of the fallback: no Thai caption is given here, so Thai shows the design text,
    // while English and Lao show their own.
    add(item("mmref_product", "mmref", S("ทะเบียนสินค้า  /  Lot No. - S/N"), S("Product Lot No. - S/N"),
             S("ທະບຽນສິນຄ້າ Lot No. - S/N"), kLogin, kShown, &M::mmref_productClick));
    add(item("mmref_how", "mmref", S("ฉลาก วิธีการใช้งาน เอกสารกำกับ"), S("How To Use"), S("ເອກສານກຳກັບ"), kLogin, kShown,
             &M::mmref_howClick));
    add(item("mmproduct_group", "mmref", S("กำหนดสินค้าจัดเป็นชุด"), S("Product Sets"), S("ກຳຫນົດສິນຄ້າຈັດເປັນຊຸດ"), kLogin,
             kShown, &M::mmproduct_groupClick));
    // The separators split the registers into goods, people, prices and printing, and system
    // settings. A row moved across one of them changes its group on screen.
    add(separator("mmref"));
    add(item("mmref_customer", "mmref", S("ทะเบียนลูกค้า - สมาชิก  (Customer)"), S("Customer"), S("ທະບຽນລູກຄ້າ"), kLogin,
             kShown, &M::mmref_customerClick));
    add(item("mmref_supply", "mmref", S("ทะเบียนผู้ขาย  (Supplyer)"), S("Vendor"), S("ທະບຽນຜູ້ຂາຍ"), kLogin, kShown,
             &M::mmref_supplyClick));
    add(item("mmref_sale", "mmref", S("ทะเบียนพนักงาน (Sales)"), S("Sale/Officer"), S("ທະບຽນພະນັກງານ"), kLogin, kShown,
             &M::mmref_saleClick));
    add(separator("mmref"));
    add(item("mmref_scale", "mmref", S("ระดับราคาสินค้า"), S("Scale Price"), S("ລະດັບລາຄາສິນຄ້າ"), kLogin, kShown,
             &M::mmref_scaleClick));
    // Stands between two shown rows without leaving a gap, since hidden entries are not displayed.
    // It has no English text either, so a caption asked for in English would be the design.
    add(hidden("mmref_scale_mix", "mmref", S("ระดับราคาสินค้าคละ"), kLogin));
    add(item("mmref_short", "mmref", S("กำหนดปุ่มขายด่วน"), S("Hot Sell"), S("ກຳຫນົດປຸ່ມຂາຍດ່ວນ"), kLogin, kShown,
             &M::mmref_shortClick));
    add(item("mmref_print", "mmref", S("ตั้งค่าการพิมพ์"), S("Set Printing"), S("ຕັ້ງຄ່າການພຶມ"), kLogin, kShown,
             &M::mmref_printClick));
    add(item("mmref_exc_mon", "mmref", S("กำหนดอัตราแลกเปลี่ยนเงิน"), S("Set Exchance Money"), S("ຕັ້ງຄ່າການແລກເງິນ"), kLogin,
             kShown, &M::mmref_exc_monClick));
    add(separator("mmref"));
    add(item("mmref_office", "mmref", S("ข้อมูลสถานประกอบการ / ลงทะเบียน"), S("Office Register"), S("ສຳນັກງານ / ລງທະບຽນ"),
             kLogin, kShown, &M::mmref_officeClick));
    add(item("mmref_sys", "mmref", S("ตั้งค่าระบบการทำงาน / Setup"), S("System SETUP"), S("ຕັ້ງຄ່າລະບົບການທຳງານ SETUP"),
             kLogin, kShown, &M::mmref_sysClick));
    add(hidden("mmimport", "mmref", S("นำเข้าข้อมูล")));
    add(hidden("mmbranch", "mmref", S("สาขา")));

    // Reports
    add(item("mmreport", "", S("รายงาน"), S("Report"), S("ລາຍງານ"), kFree, kShown));
    // A group heading inside the report menu: shown, free and without a slot, so choosing it does
    // nothing. The entries that follow are its siblings under mmreport, not its children; only
    // their order places them below the heading.
    add(item("mmrep_m_product", "mmreport", S("------  สินค้า"), S("-----PRODUCT"), S("-----ຫມວດສິນຄ້າ"), kFree, kShown));
    // Bound to one right for the whole product submenu; the reports inside are free and become
    // reachable together with it.
    add(item("mmrep_product", "mmreport", S("สินค้า"), S("Product"), S("ສິມຄ້າ"), kLogin, kShown));
    add(item("mmrep_pro", "mmrep_product", S("ทะเบียนสินค้า"), S("Product"), S("ສິມຄ້າ"), kFree, kShown,
             &M::mmrep_proClick));
    add(item("mmrep_best_buy", "mmrep_product", S("สินค้าที่ซื้อมาก"), S("Best Buy"), S("ຊື້ຫລາຍ"), kFree, kShown,
             &M::mmrep_best_buyClick));
    add(item("mmrep_best_sale", "mmrep_product", S("สินค้าที่ขายดี"), S("Best Sell"), S("ຂາຍດີ"), kFree, kShown,
             &M::mmrep_best_saleClick));
    add(item("mmrep_point", "mmrep_product", S("สินค้าที่ถึงจุดต้องสั่งซื้อ"), S("Product Low limit"), S("Product Low limit"),
             kFree, kShown, &M::mmrep_pointClick));
    add(item("mmrep_expire", "mmrep_product", S("สินค้าที่หมดอายุ"), S("Expire Product"), S("ສິນຄ້າຫມົດອາຍູ"), kFree, kShown,
             &M::mmrep_expireClick));
    add(hidden("mmcost_product", "mmrep_product", S("ต้นทุนสินค้า")));
    add(hidden("mmrep_pro_in", "mmrep_product", S("สินค้ารับเข้า")));
    add(hidden("N25", "mmrep_product", S("-")));
    add(item("mmrep_m_bs", "mmreport", S("------  ซื้อ - ขาย"), S("-----BUY - SELL"), S("----------ຫມວດ ຊື້ - ຂາຍ"), kFree,
             kShown));
    add(item("mmrep_buy", "mmreport", S("ซื้อ"), S("BUY"), S("ຊື້"), kLogin, kShown));
    // Hidden, yet it keeps its slot and an English caption. The shown report by serial number in
    // the next row is a separate entry with a slot of its own.
    add(hidden("mmrep_in_stock", "mmrep_buy", S("รายการซื้อ"), kFree, &M::mmrep_in_stockClick, S("IN STOCK")));
    add(item("mmrep_in_stock_sn", "mmrep_buy", S("รายการซื้อ / S/N"), S("IN STOCK By S/N"), S("ຊື້ By S/N"), kFree, kShown,
             &M::mmrep_in_stock_snClick));
    add(item("mmrep_tax_in_stock", "mmrep_buy", S("รายงานภาษีซื้อ"), S("IN STOCK Tax"), S("IN STOCK Tax"), kFree, kShown,
             &M::mmrep_tax_in_stockClick));
    add(item("mmrep_sale", "mmreport", S("ขาย"), S("SELL"), S("ຂາຍ"), kLogin, kShown));
    add(hidden("mmrep_out_stock", "mmrep_sale", S("รายการขาย"), kFree, &M::mmrep_out_stockClick, S("OUT STOCK")));
    add(item("mmrep_out_stock_sn", "mmrep_sale", S("รายการขาย / S/N"), S("OUT STOCK By S/N"), S("ຂາຍ By S/N"), kFree,
             kShown, &M::mmrep_out_stock_snClick));
    add(item("mmrep_tax_out_stock", "mmrep_sale", S("รายงานภาษีขาย"), S("OUT STOCK Tax"), S("OUT STOCK Tax"), kFree,
             kShown, &M::mmrep_tax_out_stockClick));
    add(item("mmrep_out_stock_date", "mmrep_sale", S("รายงานการขาย กำหนดตามวันที่ / เวลา / พนักงานขาย - ลูกค้า"),
             S("Out Stock by (Date Time and Sale)"), S("ຂາຍ By Date Time and Sale"), kFree, kShown,
             &M::mmrep_out_stock_dateClick));
    add(item("mmrep_out_stock_pro", "mmrep_sale", S("รายงานการขาย กำหนดตามวันที่ / เวลา / พนักงานขาย - ลูกค้า /  สินค้า"), t, t,
             kFree, kShown, &M::mmrep_out_stock_proClick));
    add(item("mmrep_m_table", "mmreport", S("------  ทะเบียน"), S("----Org Ref."), S("----ຫມວດທະບຽນ"), kFree, kShown));
    // This report hangs directly under mmreport, so it carries its own right and its own slot,
    // unlike the product and sales reports, which are covered by the right of their submenu.
    add(item("mmrep_cust", "mmreport", S("ลูกค้า - สมาชิก"), S("Rep. Customer Register"), S("ລຼກຄ້າ / ສະມາຊິກ"), kLogin,
             kShown, &M::mmrep_custClick));
    add(item("mmrep_supply", "mmreport", S("ผู้ขาย"), S("Rep. Supply Register"), S("ຜຼ້ຂາຍ"), kLogin, kShown,
             &M::mmrep_supplyClick));
    add(item("mmrep_sale_person", "mmreport", S("พนักงานขาย"), S("Rep. Sale"), S("ພະນັກງານຂາຍ"), kLogin, kShown));
    add(item("mmrep_sale_per", "mmrep_sale_person", S("ทะเบียนพนักงาน"), S("Rep. Sale Register"), S("ພະນັກງານຂາຍ"), kFree,
             kShown, &M::mmrep_sale_perClick));
    add(hidden("mmsalecom", "mmrep_sale_person", S("ค่าคอมมิชชั่นพนักงานขาย")));
    add(item("mmrep_m_in_out", "mmreport", S("------  รายรับ - รายจ่าย"), S("----INCOME"), S("----ຫມວດລາຍໄດ້ - ຄ່າໃຊ້ຈ່າຍ"),
             kFree, kShown));
    add(item("mmrep_in_out", "mmreport", S("รายรับ - รายจ่าย"), S("IN - OUT"), S("ລາຍໄດ້ - ຄ່າໃຊ້ຈ່າຍ"), kLogin, kShown,
             &M::mmrep_in_outClick));
    // These two reports are bound to rights and have slots but are hidden, so their enabled state
    // is kept under their names while the menu does not offer them.
    add(hidden("mmrep_profit", "mmreport", S(" รายงานกำไร-ขาดทุนเบื้องต้น ( ยอดก่อน Vat )"), kLogin, &M::mmrep_profitClick));
    add(hidden("mmrep_stockcard", "mmreport", S("วิเคราะห์สินค้าและวัตถุดิบคงเหลือ (Stock Card)"), kLogin,
               &M::mmrep_stockcardClick));
    add(hidden("N39", "mmreport", S("-")));
    add(hidden("N35", "mmreport", S("-")));
    add(hidden("mmrep_m_ana", "mmreport", S("------  วิเคราะห์")));
    // The analysis entries are bound but have no slot: granting the right changes their state and
    // nothing else.
    add(hidden("mmrep_ana_in", "mmreport", S("วิเคราะห์การซื้อ"), kLogin));
    add(hidden("mmrep_ana_out", "mmreport", S("วิเคราะห์การขาย"), kLogin));
    add(hidden("mmrep_ana_name", "mmreport", S("วิเคราะห์การขาย ตามพนักงานขาย"), kLogin));
    add(hidden("mmrep_ana_cust", "mmreport", S("วิเคราะห์การขาย ตามลูกค้า"), kLogin));
    add(hidden("mmrep_ana_group_supply", "mmreport", S("วิเคราะห์การขาย ตามกลุ่มผู้ขาย"), kLogin));
    add(hidden("mmrep_ana_group", "mmreport", S("วิเคราะห์การขาย ตามกลุ่มสินค้า"), kLogin));
    add(hidden("N31", "mmreport", S("-")));
    add(hidden("mmgraph", "mmreport", S("กราฟ")));

    // Tools and export: never shown
    add(hidden("mmtools", "", S("เครื่องมือ")));
    // The parent is free and the two printing entries below are bound one by one, whereas mmexport
    // is bound itself and leaves its children free.
    add(hidden("mmsearch", "mmtools", S("ค้นหารสินค้า"), kFree, &M::mmsearchClick));
    add(hidden("mmprint_barcode", "mmtools", S("พิมพ์บาร์โค้ด"), kLogin));
    add(hidden("mmprint_cheque", "mmtools", S("พิมพ์เช็ค"), kLogin));
    add(hidden("mmexport", "", S("รับ - ส่งข้อมูล"), kLogin));
    add(hidden("mmexport_m", "mmexport", S("------  ส่งข้อมูล")));
    add(hidden("mmt_product_count", "mmexport", S("ส่งยอดสินค้าคงเหลือ")));
    add(hidden("mmt_buy_sale", "mmexport", S("ส่งรายการซื้อ - ขาย")));
    add(hidden("mmimport_m", "mmexport", S("------  รับข้อมูล")));
    add(hidden("mmr_product_import", "mmexport", S("รับรายการสินค้าเข้า")));
    add(hidden("mmr_product_ref", "mmexport", S("รับทะเบียนสินค้า")));

    // Help
    add(item("mmabout", "", S("Help"), t, t, kFree, kShown));
    add(item("mmbook", "mmabout", S("คู่มือการใช้งาน"), S("Hand Book"), S("HandBOOK"), kFree, kShown, &M::mmbookClick));
    add(item("N27", "mmabout", S("กระดาษแบบฟอร์มที่มีจำหน่าย และใช้ร่วมกับโปรแกรมนี้ได้ทันที"), S("Paper Form Bill"),
             S("Track Paper"), kFree, kShown, &M::N27Click));
    // The caption is the address itself, taken from the function so that the text on screen cannot
    // drift from what MakerWebAddress() returns.
    add(item("mmwebpage", "mmabout", MakerWebAddress(), t, t, kFree, kShown, &M::mmwebpageClick));
    add(hidden("mmwebpage2", "mmabout", FormPaperWebAddress()));
    add(hidden("mmlan", "mmabout", S("การตั้งค่าระบบ LAN"), kFree, &M::mmlanClick));
    add(hidden("N881161", "mmabout", S("88 116 1")));
    add(hidden("N881131", "mmabout", S("88 113 1")));
    add(hidden("N88553A41", "mmabout", S("88 55 3A4 1")));
    add(hidden("MSSQL1", "mmabout", S("MS SQL")));
    add(hidden("ODBC1", "mmabout", S("ODBC")));
    add(hidden("LAN2", "mmabout", S("LAN")));
    add(hidden("MSSQLSERVERHOST1", "mmabout", S("MS SQL SERVER HOST")));
    add(separator("mmabout"));
    add(item("mmabout_about", "mmabout", S("About ME"), t, t, kFree, kShown, &M::mmabout_aboutClick));
    return m;
}

} // namespace

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference or pointers to its rows. Initialising a local static happens once even if two threads
// call at the same time.
const std::vector<MainMenuItem> &MainMenuTable() {
    static const std::vector<MainMenuItem> table = buildTable();
    return table;
}

// Each language has its own fallback to the design, never to another translation. For mmref_scale,
// English gives "Scale Price" and Thai gives the design, since its thai field is empty; a row made
// by hidden() without an English text gives the design in every language.
QString MenuCaption(const MainMenuItem &item, ScreenLanguage language) {
    if (language == ScreenLanguage::Thai)
        return item.thai.isEmpty() ? item.design : item.thai;
    if (language == ScreenLanguage::English)
        return item.english.isEmpty() ? item.design : item.english;
    if (language == ScreenLanguage::Lao)
        return item.lao.isEmpty() ? item.design : item.lao;
    return item.design;
}

// Also serves as the caption of mmwebpage. The table copies it when it is first built, so the
// value has to be fixed by then.
QString MakerWebAddress() {
    return QStringLiteral("https://kestrom.example.com");
}

// Used in the table as the caption of the hidden mmwebpage2.
QString FormPaperWebAddress() {
    return QStringLiteral("https://kestrom.example.com/forms");
}

// The bare file name without a folder; a caller has to put the folder in front before opening it.
QString ManualFileName() {
    return QStringLiteral("book_kestrom5.pdf");
}
