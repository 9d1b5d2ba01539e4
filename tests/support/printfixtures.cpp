/*
 * Builds small published documents from field lists and line callbacks, reads placed elements back
 * by name, and puts the program-wide print settings into a known state. The general reset has to
 * run before the sales-document settings, which are laid over it.
 */
#include "printfixtures.h"

#include "core/cglobal.h"

namespace printtest {

// The marker for a missing element keeps it apart from one placed with an empty text.
QString text(const PreparedPage &page, const char *name) {
    const PlacedElement *e = page.first(name);
    return e ? e->text : QStringLiteral("<absent>");
}

bool shown(const PreparedPage &page, const char *name) {
    return page.first(name) != nullptr;
}

SnapshotRecord record(std::initializer_list<std::pair<const char *, QVariant>> values) {
    SnapshotRecord r;
    for (const auto &[field, value] : values)
        r.setValue(QString::fromLatin1(field), value);
    return r;
}

DocumentSnapshot document(const SnapshotRecord &header, int count, const std::function<SnapshotRecord(int)> &line,
                          const QStringList &masked) {
    DocumentSnapshot s;
    s.header = header;
    for (int i = 0; i < count; ++i)
        s.lines.append(line(i));
    s.setDisplayMask(masked, QStringLiteral("#,##0.00"));
    return s;
}

QString lineCode(const char *prefix, int i) {
    // Three digits are a minimum: i = 0 gives "001", i = 999 gives "1000". The prefix is joined
    // after the number is filled in, so a "%" in it is left alone.
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
}

} // namespace printtest

void ResetPrintState() {
    // The reset comes first, or it could undo the languages set below.
    cglobal::ResetGlobals();
    ClearPrintSnapshots();
    cglobal::Language = ScreenLanguage::Thai;
    cglobal::BillLanguage = ScreenLanguage::Thai;
}

void SetSalesDocumentPrintState() {
    cglobal::SetStartValues();
    cglobal::HaveVat = "1";
    cglobal::PrintCaller = "mobile";
    cglobal::PrintLine1 = "1";
    cglobal::PrintLine2 = "1";
    cglobal::PrintLine4 = "0";
    cglobal::PrintView2 = "0";
    cglobal::PrintHideDate = "1";
    cglobal::ShopHeadLine1 = "Kestrom Trading";
    cglobal::ShopHeadLine2 = "12 Silom Road";
    cglobal::ShopHeadLine3 = "Vientiane Traders";
    cglobal::ShopHeadLine4 = "99 Lane Xang";
}
