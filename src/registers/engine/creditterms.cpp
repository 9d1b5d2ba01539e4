#include "registers/engine/creditterms.h"

// Placeholder until the shared credit-term table is available.
QStringList CustomerCreditTermEntries(const QString &) {
    return {};
}
QStringList SupplierCreditTermEntries() {
    return {};
}
int CreditTermPosition(const QString &) {
    return -1;
}
QString DueDateFromStoredTerm(const QString &dateText, const QString &) {
    return dateText;
}
