#pragma once

#include "core/lang.h"
#include "core/money.h"

#include <QString>

// Program-wide state shared by the windows. Every variable starts as empty, 0 or false;
// the main window's creation then sets the start values (SetStartValues).
namespace cglobal {

struct DateFormatSettings {
    QString dateSeparator;
    QString timeSeparator;
    QString shortDateFormat;
    QString shortTimeFormat;
};

// Database and installation
inline QString DatabasePath;
inline QString LibraryPath;
inline QString DatabaseKind;
inline QString DatabaseCharset;
inline QString ServerDatabase;
inline QString AppFolder; // nothing sets it: side files are relative to the current folder
inline QString OfficeNo;
inline QString OfficeFilter;
inline Money VatRate;
inline DateFormatSettings ThaiDateSettings;

// Settings copies
inline ScreenLanguage Language = ScreenLanguage::Unknown;
inline ScreenLanguage BillLanguage = ScreenLanguage::Unknown; // the language of printed forms
inline QString HaveVat;
inline QString TypeVat;
inline QString ShopName;
inline QString ShopAddressWord;
inline QString ShopTel;
inline QString AutoNavigation;
inline QString PosPass;
inline QString TouchKeypad;
inline QString CashDrawerPort;
inline QString BusinessKind;
inline QString DocumentBrowseMode;
inline QString AskPartyOnAdd;

// Logged-in user and salesperson
inline int UserType = 0;
inline QString LoginPerNo;
inline QString LoginName;
inline QString SalespersonNo;
inline QString SalespersonName;
inline int EditPermission = 0;
inline int PosLoginOk = 0;

// Navigation, modes and pickers
inline int DocMode = 0;
inline int PartFromMenu = 0;
inline int TaxReportKind = 0;
inline int BestReportKind = 0;
inline QString LotSnReportKind;
inline QString SalesReportMode;
inline QString CustLookupMode;
inline QString SupplyLookupMode;
inline QString SaleLookupMode;
inline QString PickedCustNo;
inline QString PickedProductCode;
inline QString PickedProductName;
inline int KeypadClient = 0;
inline QString KeypadTarget;
inline int PosQuickOpen = 0;
inline bool MobileOpen = false;
inline bool InstockOpen = false;

// Print hand-off
inline QString PrintCaller;
inline int BillKind = 0;
inline QString BillNo;
inline QString BillDate;
inline QString BillCustText1;
inline QString BillCustText2;
// The VAT kind of the document being printed, chosen by the print loaders from its number; the
// shop's own HaveVat stays as the settings made it.
inline QString PrintHaveVat;
inline QString PrintView1;
inline QString PrintLine1;
inline QString PrintHideDate;
inline QString PrintFgSn;
inline QString PrintLine2;
inline QString PrintLine4;
inline QString PrintView2;
inline double PrintTop = 0;
inline double PrintLeft = 0;
inline QString ShopHeadLine1;
inline QString ShopHeadLine2;
inline QString ShopHeadLine3;
inline QString ShopHeadLine4;
inline QString ShopHeadLine5;
inline QString ShopHeadLine6;
inline Money CashReceived;
inline Money CashChange;
inline QString ReceiptCurrency;
inline Money ReceiptCurrencyAmount;
inline int ShowCashLines = 0;
inline double PrintPageCount = 0;
inline Money TempAmount;

// Back to the state of a process that has just started (every variable empty, 0 or false).
void ResetGlobals();
// The start values the main window's creation gives before reading the settings row.
void SetStartValues();

} // namespace cglobal
