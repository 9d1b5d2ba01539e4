#pragma once

#include <QString>

// A document number is its series prefix (four characters), the document mode and the running number:
// "INVN1000123" is mode "1". The mode says what the document is (1/2 sale without/with VAT, 3/4 receipt
// without/with VAT, 5 to 8 orders and quotations). The mode as written, whatever character it is; empty
// text for a number too short to carry one.
QString DocumentMode(const QString &number);
