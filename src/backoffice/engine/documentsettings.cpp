/*
 * Copies the shop's settings and spreads their number prefixes over the eight document modes.
 */
#include "backoffice/engine/documentsettings.h"

namespace backoffice {

QString DocumentSettings::modePrefix(int mode) const {
    return prefixes[std::size_t(qBound(1, mode, 8) - 1)];
}

std::optional<DocumentSettings> ReadDocumentSettings(const QSqlDatabase &db) {
    const std::optional<ShopSettings> shop = ReadShopSettings(db);
    if (!shop || !shop->found)
        return std::nullopt;
    DocumentSettings s;
    static_cast<ShopSettings &>(s) = *shop;
    // Modes 6 and 8 share the prefixes of 5 and 7: mode 8 reads index 6 and fills index 7.
    for (int m = 1; m <= 8; ++m)
        s.prefixes[std::size_t(m - 1)] = shop->prefix[std::size_t((m == 6 ? 5 : m == 8 ? 7 : m) - 1)];
    return s;
}

} // namespace backoffice
