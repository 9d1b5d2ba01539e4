#pragma once

#include "core/drawerport.h"

// The drawer port on a real serial device (or a pseudo-terminal named by KESTROM_COMN).
class SerialDrawerPort final : public DrawerPort {
public:
    // How long a port that opens but takes no data may hold the cashier up.
    static constexpr int WriteTimeoutMs = 2000;
    QString send(const QString &device, const QByteArray &data) override;
};
