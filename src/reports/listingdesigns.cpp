/*
 * Holds the fixed data that sets the customer, supplier and staff registers apart. Each function
 * returns one table of captions, grid fields, printed columns and click-to-search fields, built at
 * its first call and shared afterwards. Customers and suppliers use the same field names and
 * printed columns, while staff has its own. The lists are tied by position: a grid title belongs
 * to the field at the same place.
 */
#include "reports/listingdesigns.h"

namespace {

// Printed columns across the 718 design pixels of an A4 band.
QList<LayoutColumn> partyLayout() {
    // The numbers are left edge and width, so each column must end before the next begins: 0 + 88
    // leaves two pixels before 90, and the last, 412 + 306, ends at 718. m_sum_cust_add1 is not
    // among the grid fields.
    return {
        {"RLLabel14", "RLDBText1", "CUST_NO", 0, 88},
        {"RLLabel9", "RLDBText2", "CUST_NAME", 90, 170},
        {"RLLabel13", "RLDBText3", "CUST_GROUP", 262, 40, Qt::AlignHCenter},
        {"RLLabel11", "RLDBText4", "CUST_CRE", 304, 50},
        {"RLLabel12", "RLDBText5", "CUST_DISC", 356, 50, Qt::AlignRight, "#,##0.00"},
        {"RLLabel10", "RLMemo1", "m_sum_cust_add1", 412, 306},
    };
}

// Suppliers take the first nine entries, so a field for customers alone belongs after CUST_FAX.
// The designs copy from this vector at their first call, so they must not be called while static
// objects of other files are still being set up.
const std::vector<const char *> partyFields{"CUST_NO",   "CUST_NAME",  "CUST_GROUP", "CUST_ADD1",
                                            "CUST_ADD2", "CUST_ADD4",  "CUST_ZIP",   "CUST_TEL",
                                            "CUST_FAX",  "CUST_EMAIL", "CUST_CRE",   "CUST_DISC"};

} // namespace

// The search captions stand for the ListingSearch values 0 to 6 and the order captions for the
// ListingOrder values 0 to 2, because the window casts the chosen index. Moving a caption would
// change what it searches by.
const ListingDesign &CustomerListingDesign() {
    // Initialised by position, so the entries must follow the member order of ListingDesign. Empty
    // Lao titles hold their places; without them the later titles would slip to the wrong columns.
    static const ListingDesign d{
        ListingKind::Customers,
        {" รายงานทะเบียนลูกค้า - สมาชิก", " Report Customer / Member", " ລາຍງານລຼກຄ້າ"},
        {{"1. ชื่อ", "2. ส่วนของชื่อ", "3. รหัส", "4. ส่วนของรหัส", "5. กลุ่ม", "6. ส่วนของจังหวัด", "7. ทั้งหมด"},
         {"Cust Name", "Part of Name", "Cust Id.", "Part of No", "Group", "Province", "All"},
         {"ຊື່ລູກຄ້າ", "ສ່ວນຂອງຊື່ລູກຄ້າ", "ລະຫັດລູກຄ້າ", "ສ່ວນຂອງລະຫັດລູກຄ້າ", "Group", "Province", "All"}},
        {{"ชื่อ", "รหัส", "กลุ่ม"}, {"Cust Name", "Cust Id.", "Group"}, {"ຊື່ລູກຄ້າ", "ລະຫັດລູກຄ້າ", "Group"}},
        partyFields,
        {{"รหัสลูกค้า", "ชื่อลูกค้า", "กลุ่ม", "ที่อยู่", "ตำบล  / อำเภอ", "จังหวัด", "รหัสไปรษณีย์", "โทร.", "แฟกซ์", "E-mail", "เครดิต",
          " ส่วนลด %"},
         {"Cust Id.", "Cust Name", "Group", "Address", "Address 1", "Province", "Zip", "Tel", "Fax", "Email", "Credit",
          "Discount %"},
         {"ລະຫັດລູກຄ້າ", "ຊື່ລູກຄ້າ", "Group", "ທີ່ຍູ່", "", "", "", "ໂທ.", "Fax", "Email", "Credit", "ຫລຸດ%"}},
        {"CUST_DISC"},
        -1,
        partyLayout(),
        {{"รหัสลูกค้า", "ชื่อลูกค้า", "กลุ่ม", "เครดิต", "ส่วนลด %", "ที่อยู่"},
         {"Cust Id.", "Cust Name", "Group", "Credit", "Disc%", "Address"},
         {"ລະຫັດລູກຄ້າ", "ຊື່ລູກຄ້າ", "Group", "Credit", "ຫລຸດ%", "ທີ່ຍູ່"}},
        "CUST_NAME",
        "CUST_NO",
        "CUST_GROUP",
        "CUST_ADD4",
    };
    return d;
}

const ListingDesign &SupplierListingDesign() {
    // The grid stops at CUST_FAX, so no amount field is named for it. The shared printed layout
    // still has credit and discount columns, so six printed captions are needed.
    static const ListingDesign d{
        ListingKind::Suppliers,
        {" รายงานทะเบียนผู้ขาย", " Report Supplier", " Report Supplier"},
        {{"1. ชื่อ", "2. ส่วนของชื่อ", "3. รหัส", "4. ส่วนของรหัส", "5. กลุ่ม", "6. ส่วนของจังหวัด", "7. ทั้งหมด"},
         {"Supply Name", "Part of Name", "Supply No", "Part of No", "Group", "Province", "All"},
         {"ຊື່ຜູ້ຂາຍ", "ສ່ວນຂອງຊື່ຜູ້ຂາຍ", "ລະຫັດຜູ້ຂາຍ", "ສ່ວນຂອງລະຫັດຜູ້ຂາຍ", "Group", "Province", "All"}},
        {{"ชื่อ", "รหัส", "กลุ่ม"}, {"Supply Name", "Supply No", "Group"}, {"Supply Name", "Supply No", "Group"}},
        std::vector<const char *>(partyFields.begin(), partyFields.begin() + 9),
        {{"รหัสผู้ขาย", "ชื่อผู้ขาย", "กลุ่ม", "ที่อยู่", "ตำบล  / อำเภอ", "จังหวัด", "รหัสไปรษณีย์", "โทร.", "แฟกซ์"},
         {"Supply No", "Supply Name", "Group", "Address", "Address 1", "Province", "Zip", "Tel", "Fax"},
         {"ລະຫັດຜຼ້ຂາຍ", "ຊື່ຜຼ້ຂາຍ", "Group", "Address", "", "", "", "Tel", "Fax"}},
        {},
        -1,
        partyLayout(),
        {{"รหัสผู้ขาย", "ชื่อผู้ขาย", "กลุ่ม", "เครดิต", "ส่วนลด %", "ที่อยู่"},
         {"Supply No", "Supply Name", "Group", "Credit", "Disc%", "Address"},
         {"ລະຫັດຜູ້ຂາຍ", "ຊື່ຜູ້ຂາຍ", "Group", "Credit", "ຫລຸດ%", "ທີ່ຍູ່"}},
        "CUST_NAME",
        "CUST_NO",
        "CUST_GROUP",
        "CUST_ADD4",
    };
    return d;
}

// The 8 counts from zero and points at SALARY, so a field added or removed before it must move the
// number too. The four printed columns have four captions, and DIV_NO serves as the group field.
const ListingDesign &StaffListingDesign() {
    // The ninth grid column holds the salary and stays hidden; the last one shows the e-mail address its
    // title names.
    static const ListingDesign d{
        ListingKind::Staff,
        {" รายงานทะเบียนพนักงาน", " Report Sale/Officer", " ລາຍງານພະນັກງານຂາຍ"},
        {{"1. ชื่อ", "2. ส่วนของชื่อ", "3. รหัส", "4. ส่วนของรหัส", "5. แผนก", "6. ส่วนของจังหวัด", "7. ทั้งหมด"},
         {"Sale Name", "Part of Name", "Sale Id.", "Part of No", "Group", "Province", "All"},
         {"ຊື່ ພນງ.", "ສ່ວນຂອງຊື່ ພນງ.", "ລະຫັດ ພນງ.", "ສ່ວນຂອງລະຫັດ ພນງ.", "Division", "Province", "All"}},
        {{"ชื่อ", "รหัส", "แผนก"}, {"Sale Name", "Sale Id.", "Group"}, {"ຊື່ ພນງ.", "ລະຫັດ ພນງ.", "Group"}},
        {"SALE_NO", "SALE_NAME", "DIV_NO", "SALE_ADD1", "SALE_ADD2", "SALE_ADD4", "SALE_ZIP", "SALE_TEL", "SALARY",
         "SALE_EMAIL"},
        {{"รหัสพนักงาน", "ชื่อพนักงาน", "แผนก", "ที่อยู่", "ตำบล  / อำเภอ", "จังหวัด", "รหัสไปรษณีย์", "โทร.", "", "E-mail"},
         {"Sale Id.", "Sale Name", "Group", "Address", "Address 1", "Province", "Zip", "Tel", "Fax", "Email"},
         {"ລະຫັດ ພນງ.", "ຊື່ ພນງ.", "Div", "ທີ່ຍູ່", "", "", "Zip", "Tel", "Fax", "Email"}},
        {"SALARY"},
        8,
        {
            {"RLLabel14", "RLDBText1", "SALE_NO", 0, 88},
            {"RLLabel9", "RLDBText2", "SALE_NAME", 90, 210},
            {"RLLabel13", "RLDBText3", "DIV_NO", 302, 50, Qt::AlignHCenter},
            {"RLLabel10", "RLMemo1", "m_sum_cust_add1", 356, 362},
        },
        {{"รหัสพนักงาน", "ชื่อพนักงาน", "แผนก", "ที่อยู่"},
         {"Sale Id.", "Sale Name", "Division", "Address"},
         {"ລະຫັດ ພນງ.", "ຊື່ ພນງ.", "Division", "ທີ່ຍູ່"}},
        "SALE_NAME",
        "SALE_NO",
        "DIV_NO",
        "SALE_ADD4",
    };
    return d;
}
