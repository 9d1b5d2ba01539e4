#pragma once

#include "backoffice/engine/documentparty.h"
#include "core/lang.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the goods-receipt window does its own way when it guards and deletes receipts.
namespace backoffice {

// The supplier whose name is the whole of name, letters of the English alphabet compared without
// case; the first one stored when several carry that name.
PartyRead FindSupplierByName(const QSqlDatabase &db, int mode, const QString &name);
// What the supplier find page says when it finds none (Thai, English; nothing in Lao).
QString SupplierNotFoundMessage(ScreenLanguage language);

} // namespace backoffice
