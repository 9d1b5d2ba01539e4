#pragma once

#include "core/money.h"

#include <QObject>
#include <QString>

class RegisterController;

// A customer or supplier as a register hands it to the document window that opened it as a picker.
struct PickedParty {
    QString code;
    QString name;
    QString attn;  // head office or branch
    QString card;  // tax number
    QString birth; // suppliers only
    QString group; // the customer's grade "A" .. "E"
    QString add1;
    QString add2;
    QString add4; // province
    QString zip;
    QString tel;
    QString fax;
    QString creditLabel; // the credit-term label as stored
    // Position of the term in the credit-term table ("0" .. "24" as a number); -1 when the stored
    // label names no term. Select this entry in the document's credit-term box before RecalcDueDate,
    // so that the due date follows the term whatever the screen language the label was stored in.
    int creditPosition = -1;
    Money discount;       // the discount percent, four decimals
    QString discountText; // the same as stored, for the goods receipt's total-discount box
};

// What a document window offers the registers it opens as pickers. The sales-document window
// (Tmobile) and the goods-receipt window (Tinstock) implement it and register themselves with
// SetPickerClient while they exist; a register never touches their widgets.
class PickerClient {
public:
    virtual ~PickerClient() = default;
    // The picked customer (sales document) or supplier (goods receipt) into the header variables
    // and boxes; the sales document also takes discount as its line discount.
    virtual void FillPartyHeader(const PickedParty &party) = 0;
    // The picked salesperson into the header variables and the salesperson box.
    virtual void FillSalesperson(const QString &code, const QString &name) = 0;
    // Due date from the document date and the selected credit term.
    virtual void RecalcDueDate() = 0;
    // The next-step hint shown after a salesperson was picked.
    virtual void HintSaveOrCancel() = 0;
};

enum class PickerCaller { SalesDocument, GoodsReceipt };

// Registers client as the window a register hands its pick to; lifetime (the window itself) ends
// the registration when it is destroyed. nullptr unregisters.
void SetPickerClient(PickerCaller caller, PickerClient *client, QObject *lifetime = nullptr);
PickerClient *PickerClientOf(PickerCaller caller);

// The closing of a register: when the register's lookup flag holds a pick value, its current row
// goes to the waiting document window, followed by that window's follow-up routine; then the flag
// becomes "0". True when something was handed back.
bool CloseRegisterPick(const RegisterController &controller);
