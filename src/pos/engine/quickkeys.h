#pragma once

#include "core/lang.h"
#include <QString>

// The quick sale window's key map: which action a key runs in the window's present state. The
// window sees every key before the focused box; the box still gets the key afterwards unless the
// action says otherwise (QuickKeyConsumes).

enum class QuickPage { Main, FindProduct, FindCust, Print, Cash, Idle };

enum class QuickKeyAction {
    None,
    LeaveCustomerSearch, // back to the sale page, the customer box focused
    LeaveProductSearch,  // back to the sale page, the product-code box focused
    AskDeleteBill,       // confirm, then delete the open bill
    ProductLookup,
    CashDiscountPanel,
    PercentDiscountAll,
    CustomerSearch,
    PictureButtons,
    ProductSearch,
    QuantityKey,     // keypad in touch mode, then the quantity box
    LineDiscountKey, // keypad in touch mode, then the line-discount box
    FocusQuantity,
    FocusLineDiscount,
    DeleteLine,
    PreviousLine,
    NextLine,
    Reprint,
    PostBill,
    PercentDiscountPanel, // the percent panel over a bill with lines (detailed window)
    SecondPictureButtons, // the second picture-button page (detailed window)
    Favourites,           // the favourites of the customer (detailed window)
};

struct QuickKeyState {
    QuickPage page = QuickPage::Main;
    bool linesOpen = false;             // a numbered bill takes lines
    bool customerSearchEnabled = false; // the customer search button is enabled
    bool customerGridFocused = false;
    bool lineGridFocused = false;
    ScreenLanguage language = ScreenLanguage::Unknown;
    bool detailed = false; // the detailed sale window's map: F2 and F7 added, F4 opens the percent panel
};

// key is a Qt::Key value; keypad tells that it came from the numeric keypad. Shift, Ctrl and Alt
// do not matter.
QuickKeyAction QuickKeyActionFor(int key, bool keypad, const QuickKeyState &state);

// Whether the focused box must not get the key after the action ran: a keypad "*" or "-" that
// moved to the quantity or discount box would otherwise land in the box it came from, and an
// arrow in the sale grid would move its line twice.
bool QuickKeyConsumes(QuickKeyAction action, const QuickKeyState &state);
