/*
 * Turns a key press in a sale window into an action by means of a table. QuickKeyActionFor walks
 * kKeyMap from the top and returns the action of the first row that fits the window, the key, the
 * keypad flag and the state, with holds() judging the state. QuickKeyConsumes then answers a
 * separate yes or no for that action. Nothing is stored between calls; what the result depends on
 * comes in as QuickKeyState.
 */
#include "pos/engine/quickkeys.h"

#include <Qt>

namespace {

// The state a row requires. A new value needs its own case in holds(), otherwise it falls to the
// final false and its rows never match.
enum class When {
    Always,
    CustomerSearchShown,
    ProductSearchShown,
    OtherPageNotLao, // Lao screens have no delete question on this key
    LinesOpen,
    CustomerSearchEnabled,
    CustomerSearchDisabled, // the customer step has run
    LinesOpenCustomerGridNotFocused,
};

// Which sale window a row serves.
enum class Map { Both, Quick, Detailed };

// One row of the table. With keypadOnly false the key counts from the keypad and from the main
// keys alike; map can be left out for a row that serves both windows.
struct KeyBinding {
    int key;
    bool keypadOnly;
    When when;
    QuickKeyAction action;
    Map map = Map::Both;
};

// The first row whose key and condition hold decides. The quick window has no F2 and no F7.
constexpr KeyBinding kKeyMap[] = {
    {Qt::Key_Escape, false, When::CustomerSearchShown, QuickKeyAction::LeaveCustomerSearch},
    {Qt::Key_Escape, false, When::ProductSearchShown, QuickKeyAction::LeaveProductSearch},
    {Qt::Key_Escape, false, When::OtherPageNotLao, QuickKeyAction::AskDeleteBill},
    {Qt::Key_F1, false, When::Always, QuickKeyAction::ProductLookup},
    {Qt::Key_F3, false, When::LinesOpen, QuickKeyAction::CashDiscountPanel},
    {Qt::Key_F4, false, When::LinesOpen, QuickKeyAction::PercentDiscountAll, Map::Quick},
    {Qt::Key_F4, false, When::LinesOpen, QuickKeyAction::PercentDiscountPanel, Map::Detailed},
    {Qt::Key_F7, false, When::LinesOpen, QuickKeyAction::SecondPictureButtons, Map::Detailed},
    {Qt::Key_F2, false, When::CustomerSearchDisabled, QuickKeyAction::Favourites, Map::Detailed},
    {Qt::Key_F5, false, When::CustomerSearchEnabled, QuickKeyAction::CustomerSearch},
    {Qt::Key_F6, false, When::LinesOpen, QuickKeyAction::PictureButtons},
    {Qt::Key_F8, false, When::Always, QuickKeyAction::ProductSearch},
    {Qt::Key_F9, false, When::LinesOpen, QuickKeyAction::QuantityKey},
    {Qt::Key_F11, false, When::LinesOpen, QuickKeyAction::LineDiscountKey},
    {Qt::Key_Asterisk, true, When::LinesOpen, QuickKeyAction::FocusQuantity},
    {Qt::Key_Minus, true, When::LinesOpen, QuickKeyAction::FocusLineDiscount},
    {Qt::Key_Delete, false, When::LinesOpen, QuickKeyAction::DeleteLine},
    {Qt::Key_Up, false, When::LinesOpenCustomerGridNotFocused, QuickKeyAction::PreviousLine},
    {Qt::Key_Down, false, When::LinesOpenCustomerGridNotFocused, QuickKeyAction::NextLine},
    // The keyboard's Print key; the Print Screen key where a keyboard has no other.
    {Qt::Key_Printer, false, When::Always, QuickKeyAction::Reprint},
    {Qt::Key_Print, false, When::Always, QuickKeyAction::Reprint},
    {Qt::Key_F12, false, When::Always, QuickKeyAction::PostBill},
};

bool holds(When when, const QuickKeyState &s) {
    switch (when) {
    case When::Always:
        return true;
    case When::CustomerSearchShown:
        return s.page == QuickPage::FindCust;
    case When::ProductSearchShown:
        return s.page == QuickPage::FindProduct;
    // Escape on either search page is taken by the rows above this one in the table. On any other
    // page a Lao screen fails this test too, so Escape then gives None.
    case When::OtherPageNotLao:
        return s.page != QuickPage::FindCust && s.page != QuickPage::FindProduct && s.language != ScreenLanguage::Lao;
    case When::LinesOpen:
        return s.linesOpen;
    case When::CustomerSearchEnabled:
        return s.customerSearchEnabled;
    case When::CustomerSearchDisabled:
        return !s.customerSearchEnabled;
    case When::LinesOpenCustomerGridNotFocused:
        return s.linesOpen && !s.customerGridFocused;
    }
    return false;
}

} // namespace

QuickKeyAction QuickKeyActionFor(int key, bool keypad, const QuickKeyState &state) {
    for (const KeyBinding &b : kKeyMap) {
        // A row marked Quick makes the left side false, so it serves only when state.detailed is
        // false. F4 in the detailed window thus skips the Quick row and reaches
        // PercentDiscountPanel in the next one.
        const bool served = b.map == Map::Both || (b.map == Map::Detailed) == state.detailed;
        // A row with the right key but a failing condition does not end the search, which lets
        // Escape have several rows. An asterisk typed on the main keys fails the keypad test and
        // ends as None.
        if (served && b.key == key && (keypad || !b.keypadOnly) && holds(b.when, state))
            return b.action;
    }
    return QuickKeyAction::None;
}

// Expects the action QuickKeyActionFor chose, with the same state; None falls to the default and
// gives false.
bool QuickKeyConsumes(QuickKeyAction action, const QuickKeyState &state) {
    switch (action) {
    case QuickKeyAction::FocusQuantity:
    case QuickKeyAction::FocusLineDiscount:
        return true;
    case QuickKeyAction::PreviousLine:
    case QuickKeyAction::NextLine:
        // Narrower than the condition in the table: when neither grid has the focus and lines are
        // open, Down still yields NextLine, but the answer here is false.
        return state.lineGridFocused;
    default:
        return false;
    }
}
