/*
 * Gives the program's shared variables their two sets of values: the blank state of a new process
 * and the defaults a session begins with. ResetGlobals() writes over all of them, whereas
 * SetStartValues() assigns a chosen few and leaves the rest as they are. For a known state, the
 * reset therefore has to come first.
 */
#include "core/cglobal.h"

namespace cglobal {

// Repeats by hand the initial values of the declarations in the header. A variable added there
// needs its line here too, or its old value survives the reset.
void ResetGlobals() {
    DatabasePath.clear();
    LibraryPath.clear();
    DatabaseKind.clear();
    DatabaseCharset.clear();
    ServerDatabase.clear();
    AppFolder.clear();
    OfficeNo.clear();
    OfficeFilter.clear();
    VatRate = Money();
    ThaiDateSettings = DateFormatSettings();

    Language = ScreenLanguage::Unknown;
    BillLanguage = ScreenLanguage::Unknown;
    HaveVat.clear();
    TypeVat.clear();
    ShopName.clear();
    ShopAddressWord.clear();
    ShopTel.clear();
    AutoNavigation.clear();
    PosPass.clear();
    TouchKeypad.clear();
    CashDrawerPort.clear();
    BusinessKind.clear();
    DocumentBrowseMode.clear();
    AskPartyOnAdd.clear();

    UserType = 0;
    LoginPerNo.clear();
    LoginName.clear();
    SalespersonNo.clear();
    SalespersonName.clear();
    // Also ends a permission granted through the supervisor panel.
    EditPermission = 0;
    PosLoginOk = 0;

    DocMode = 0;
    PartFromMenu = 0;
    TaxReportKind = 0;
    BestReportKind = 0;
    LotSnReportKind.clear();
    SalesReportMode.clear();
    CustLookupMode.clear();
    SupplyLookupMode.clear();
    SaleLookupMode.clear();
    PickedCustNo.clear();
    PickedProductCode.clear();
    PickedProductName.clear();
    KeypadClient = 0;
    KeypadTarget.clear();
    PosQuickOpen = 0;
    MobileOpen = false;
    InstockOpen = false;

    PrintCaller.clear();
    BillKind = 0;
    BillNo.clear();
    BillDate.clear();
    BillCustText1.clear();
    BillCustText2.clear();
    PrintHaveVat.clear();
    PrintView1.clear();
    PrintLine1.clear();
    PrintHideDate.clear();
    PrintFgSn.clear();
    PrintLine2.clear();
    PrintLine4.clear();
    PrintView2.clear();
    PrintTop = 0;
    PrintLeft = 0;
    ShopHeadLine1.clear();
    ShopHeadLine2.clear();
    ShopHeadLine3.clear();
    ShopHeadLine4.clear();
    ShopHeadLine5.clear();
    ShopHeadLine6.clear();
    CashReceived = Money();
    CashChange = Money();
    ReceiptCurrency.clear();
    ReceiptCurrencyAmount = Money();
    ShowCashLines = 0;
    PrintPageCount = 0;
    TempAmount = Money();
}

// Called after the settings have been read, this would replace the loaded values of these
// variables with the defaults.
void SetStartValues() {
    DatabaseKind = QStringLiteral("3");
    DatabaseCharset = QStringLiteral("ISO 10646");
    VatRate = Money(7);
    BusinessKind = QStringLiteral("doVUVEZORA");
    DocumentBrowseMode = QStringLiteral("0");
    // Kept as text so that the leading zeros stay.
    OfficeNo = QStringLiteral("000");
    ServerDatabase = QStringLiteral("0");
    UserType = 1;
    AskPartyOnAdd = QStringLiteral("1");
    PrintView1 = QStringLiteral("0");
    PrintLine4 = QStringLiteral("1");
    PrintView2 = QStringLiteral("1");
}

} // namespace cglobal
