// The customer register's member card and envelope.
#include "core/database.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "core/shopsettings.h"
#include "print/cprncard.h"
#include "print/cprnenvelope.h"
#include "print/reportoutput.h"
#include "registers/cRef_Cust_Sql.h"

namespace {

// The shown customer; an empty row (an empty register) prints empty values. False after a message
// when the database cannot be read.
bool readCustomer(const QString &code, SnapshotRecord *customer, ShopSettings *shop) {
    // The row is read over a connection opened for this call under its own name, so the print
    // shows the stored record.
    DbConnection read(QStringLiteral("Ref_Cust_Sql_print"));
    QString error;
    std::optional<ShopSettings> settings;
    // The tests stop at the first failure: no open connection, then the customer, then the shop. A
    // null shop skips reading the settings, which is how the member card calls it.
    if (read.isOpen() && LoadCustomerRow(read.db(), code, customer, &error) &&
        (!shop || (settings = ReadShopSettings(read.db(), &error)))) {
        // The shop is filled once both reads have succeeded. After a false return the caller
        // prints nothing.
        if (shop)
            *shop = *settings;
        return true;
    }
    prompter().warning(tri(QStringLiteral("อ่านข้อมูลลูกค้าไม่ได้ ยังไม่ได้พิมพ์: "),
                           QStringLiteral("Cannot read the customer; nothing was printed: "),
                           QStringLiteral("ອ່ານຂໍ້ມູນລູກຄ້າບໍ່ໄດ້ ຍັງບໍ່ໄດ້ພິມ: ")) +
                       (read.isOpen() ? error : read.error()));
    return false;
}

} // namespace

void TRef_Cust_Sql::SpeedButton9Click() {
    SnapshotRecord customer;
    if (!readCustomer(controller()->currentCode(), &customer, nullptr))
        return;
    TMemberCard card;
    card.SetCustomer(customer);
    PreviewReport(card.RLReport1);
}

void TRef_Cust_Sql::Button5Click() {
    SnapshotRecord customer;
    ShopSettings shop;
    // The envelope needs both shop and customer, so a failed settings read stops it as well.
    if (!readCustomer(controller()->currentCode(), &customer, &shop))
        return;
    TEnvelope envelope;
    envelope.Fill(shop, customer);
    PreviewReport(envelope.RLReport2);
}
