#pragma once

#include "core/lang.h"
#include <QString>
#include <QStringList>

// The credit-term boxes of the registers, built from the shared credit-term table, and the way back
// from a stored label to its term.
//
// The registers store the entry text of their list, which is not always a label the due-date
// routine accepts: "1 ว. " and "1 d. " carry a trailing blank, "CASH" is upper case and the English
// day and month entries are lower case. A stored label is therefore mapped to its position in the
// table (CreditTermPosition) and the due date computed from that code (DueDateFromStoredTerm).

// The customer register's entries for a screen language: English, or Thai for any other.
QStringList CustomerCreditTermEntries(ScreenLanguage language);
// The supplier register's entries, Thai in every language.
QStringList SupplierCreditTermEntries();

// The position of a stored label in the credit-term table: an entry of either list, a label of the
// table in any letter case and with blanks around it, or a code "0" .. "24"; -1 when it names no term.
int CreditTermPosition(const QString &label);

// The due date of dateText for a stored credit-term label (DueDateFromTerm on the label's code);
// a label that names no term leaves the date as it is.
QString DueDateFromStoredTerm(const QString &dateText, const QString &label);
