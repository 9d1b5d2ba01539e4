#pragma once

#include "core/shopsettings.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

// The shop's settings as a document window works and prints with them: the shop's settings with the
// number prefix of each document mode beside them.
namespace backoffice {

struct DocumentSettings : ShopSettings {
    // The number prefix of each document mode 1..8; purchase orders (5, 6) and quotations (7, 8) number
    // both their kinds with one prefix each.
    std::array<QString, 8> prefixes;

    // The prefix of a document mode (a mode outside 1..8 takes the nearest one).
    QString modePrefix(int mode) const;
};

// The shop's settings read through ReadShopSettings; nothing when they cannot be read or there are none.
std::optional<DocumentSettings> ReadDocumentSettings(const QSqlDatabase &db);

} // namespace backoffice
