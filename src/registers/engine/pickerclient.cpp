/*
 * Hands the row picked in a register back to the document window that asked for it. A document
 * registers itself with SetPickerClient; when the register closes, CloseRegisterPick looks at the
 * register's kind and its global lookup flag, finds the client for that caller and fills in the
 * party or salesperson. The registrations are static, one for each caller, and a new one replaces
 * the old.
 */
#include "registers/engine/pickerclient.h"

#include "core/cglobal.h"
#include "core/creditterms.h"
#include "registers/engine/registercontroller.h"

#include <QPointer>

namespace {

struct Registration {
    PickerClient *client = nullptr;
    QPointer<QObject> lifetime;
    // Tells a client registered without a lifetime object from one whose object has been
    // destroyed; the QPointer is null in both cases.
    bool guarded = false;
};

Registration &registration(PickerCaller caller) {
    static Registration sales;
    static Registration receipt;
    return caller == PickerCaller::SalesDocument ? sales : receipt;
}

PickedParty partyOf(const RegisterController &c) {
    PickedParty p;
    p.code = c.text(QStringLiteral("cust_no"));
    p.name = c.text(QStringLiteral("cust_name"));
    p.attn = c.text(QStringLiteral("cust_attn"));
    p.card = c.text(QStringLiteral("cust_card"));
    p.birth = c.text(QStringLiteral("cust_birth"));
    p.group = c.text(QStringLiteral("cust_group"));
    p.add1 = c.text(QStringLiteral("cust_add1"));
    p.add2 = c.text(QStringLiteral("cust_add2"));
    p.add4 = c.text(QStringLiteral("cust_add4"));
    p.zip = c.text(QStringLiteral("cust_zip"));
    p.tel = c.text(QStringLiteral("cust_tel"));
    p.fax = c.text(QStringLiteral("cust_fax"));
    p.creditLabel = c.text(QStringLiteral("cust_cre"));
    p.creditPosition = CreditTermPosition(p.creditLabel);
    p.discount = Money::fromVariant(c.value(QStringLiteral("cust_disc")));
    p.discountText = c.text(QStringLiteral("cust_disc"));
    return p;
}

bool handPartyTo(PickerCaller caller, const RegisterController &c) {
    PickerClient *client = PickerClientOf(caller);
    if (!client)
        return false;
    // The header is filled first, so the due date is worked out with the new party already handed
    // over.
    client->FillPartyHeader(partyOf(c));
    client->RecalcDueDate();
    return true;
}

bool handSalespersonTo(PickerCaller caller, const RegisterController &c) {
    PickerClient *client = PickerClientOf(caller);
    if (!client)
        return false;
    client->FillSalesperson(c.text(QStringLiteral("sale_no")), c.text(QStringLiteral("sale_name")));
    if (cglobal::AutoNavigation == QLatin1String("1"))
        client->HintSaveOrCancel();
    return true;
}

} // namespace

void SetPickerClient(PickerCaller caller, PickerClient *client, QObject *lifetime) {
    Registration &r = registration(caller);
    r.client = client;
    r.lifetime = lifetime;
    r.guarded = lifetime != nullptr;
}

PickerClient *PickerClientOf(PickerCaller caller) {
    const Registration &r = registration(caller);
    // Once the lifetime object is gone the client pointer may dangle, so it is not given out.
    if (r.guarded && r.lifetime.isNull())
        return nullptr;
    return r.client;
}

// Returns true only when a client received the row. Each lookup flag goes back to "0" whether or
// not a client was found, so one request serves one closing and a register opened later without
// the flag hands nothing over.
bool CloseRegisterPick(const RegisterController &c) {
    using namespace cglobal;
    const QLatin1String one("1");
    bool handed = false;
    switch (c.description().kind) {
    case RegisterKind::Customer:
        if (CustLookupMode == one) {
            // The code is stored before a client is looked up, so it is set even when there is no
            // client and the result is false.
            PickedCustNo = c.text(QStringLiteral("cust_no"));
            handed = handPartyTo(PickerCaller::SalesDocument, c);
        }
        CustLookupMode = QStringLiteral("0");
        break;
    case RegisterKind::Supplier:
        if (SupplyLookupMode == one)
            handed = handPartyTo(PickerCaller::GoodsReceipt, c);
        SupplyLookupMode = QStringLiteral("0");
        break;
    case RegisterKind::Staff:
        // The staff register serves both callers, so its flag also names the receiver: "1" is the
        // goods receipt, "2" the sales document.
        if (SaleLookupMode == one)
            handed = handSalespersonTo(PickerCaller::GoodsReceipt, c);
        else if (SaleLookupMode == QLatin1String("2"))
            handed = handSalespersonTo(PickerCaller::SalesDocument, c);
        SaleLookupMode = QStringLiteral("0");
        break;
    // These kinds have no lookup flag here, so closing them hands nothing over.
    case RegisterKind::Product:
    case RegisterKind::LabelText:
        break;
    }
    return handed;
}
