/*
 * Keeps one process-wide pointer to the port in use, falling back to one that answers each send
 * with an error text.
 */
#include "core/drawerport.h"

namespace {

class NoDrawerPort final : public DrawerPort {
public:
    QString send(const QString &device, const QByteArray &) override {
        return QStringLiteral("Could not open device %1: no serial port layer").arg(device);
    }
};

DrawerPort *installed = nullptr;

} // namespace

DrawerPort &drawerPort() {
    static NoDrawerPort none;
    // Chosen anew on each call; a reference kept from earlier does not follow a later
    // setDrawerPort.
    return installed ? *installed : none;
}

void setDrawerPort(DrawerPort *p) {
    installed = p;
}
