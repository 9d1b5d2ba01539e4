#pragma once

#include <QString>

class LineEntryPage;
class QObject;
class QWidget;

// How a sale window reaches its helper windows; the quick and the detailed sale window wire them alike.

// The keypad target of a click on a box of the sale page, on a touch till; empty for any other click
// (a read-only product box, a box the keypad does not fill, or a till without the keypad).
QString KeypadTargetOfClick(const LineEntryPage *page, const QObject *clicked);

// The keypad for target over the sale window, modally; returns once it and the keypads its steps asked
// for have closed.
void OpenSaleKeypad(QWidget *saleWindow, const QString &target);

// The product lookup over the sale window, modally.
void OpenProductLookup(QWidget *saleWindow);
