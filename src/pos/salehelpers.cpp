/*
 * Turns a click on an entry box of the sale page into the keypad's target string, and opens the
 * keypad and the product lookup for a sale window.
 */
#include "pos/salehelpers.h"

#include "core/cglobal.h"
#include "pos/cshow_product.h"
#include "pos/cv_keyboard.h"
#include "pos/salepages.h"

#include <QLineEdit>

QString KeypadTargetOfClick(const LineEntryPage *page, const QObject *clicked) {
    if (cglobal::TouchKeypad != QLatin1String("1") || !page || !clicked)
        return QString();
    if (clicked == page->Edit4)
        return page->Edit4->isReadOnly() ? QString() : QStringLiteral("lo_product");
    // Edit5, Edit7 and Edit11 give their target whether or not they are read-only; Edit4 does so
    // just while it is writable.
    if (clicked == page->Edit5)
        return QStringLiteral("lo_qty");
    if (clicked == page->Edit7)
        return QStringLiteral("lo_discount_per");
    if (clicked == page->Edit11)
        return QStringLiteral("lo_discount_percent_all");
    return QString();
}

void OpenSaleKeypad(QWidget *saleWindow, const QString &target) {
    Tv_keyboard::Open(target, saleWindow);
}

void OpenProductLookup(QWidget *saleWindow) {
    Tshow_product::Open(saleWindow);
}
