#include "core/creditterms.h"

#include "core/cutil.h"

namespace {

// The register lists keep two spellings of their own that rows already carry: the one-day entry
// ends in a blank, and the English cash entry is written in capitals.
QStringList entries(bool english) {
    QStringList out;
    for (const CreditTerm &t : CreditTerms)
        out << QString::fromUtf8(english ? t.englishShown : t.thaiLabel);
    if (english)
        out[0] = out[0].toUpper();
    out[1] += QLatin1Char(' ');
    return out;
}

bool sameLabel(const QString &stored, const char *label) {
    const QString l = QString::fromUtf8(label);
    return !l.isEmpty() && stored.compare(l, Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList CustomerCreditTermEntries(ScreenLanguage language) {
    return entries(language == ScreenLanguage::English);
}

QStringList SupplierCreditTermEntries() {
    return entries(false);
}

int CreditTermPosition(const QString &label) {
    for (const bool english : {false, true}) {
        const int at = int(entries(english).indexOf(label));
        if (at >= 0)
            return at;
    }
    const QString trimmed = label.trimmed();
    for (int i = 0; i < int(CreditTerms.size()); ++i) {
        const CreditTerm &t = CreditTerms[i];
        if (sameLabel(trimmed, t.thaiLabel) || sameLabel(trimmed, t.englishLabel) ||
            sameLabel(trimmed, t.englishShown) || trimmed == QLatin1String(t.code))
            return i;
    }
    return -1;
}

QString DueDateFromStoredTerm(const QString &dateText, const QString &label) {
    const int at = CreditTermPosition(label);
    return DueDateFromTerm(dateText, at >= 0 ? QString::fromLatin1(CreditTerms[at].code) : label);
}
