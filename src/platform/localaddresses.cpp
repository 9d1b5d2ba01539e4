/*
 * Lists the machine's addresses from a replaceable function held in one shared slot, or from Qt's
 * network interfaces while that slot is empty.
 */
#include "platform/localaddresses.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace {

// Built on first use, so it is ready even for a call during static initialisation.
std::function<QStringList()> &source() {
    static std::function<QStringList()> s;
    return s;
}

QStringList fromInterfaces() {
    QStringList out;
    const QList<QHostAddress> all = QNetworkInterface::allAddresses();
    for (const QHostAddress &a : all) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            out << a.toString();
    }
    return out;
}

} // namespace

QStringList LocalIPv4Addresses() {
    return source() ? source()() : fromInterfaces();
}

void setLocalAddressSource(std::function<QStringList()> s) {
    source() = std::move(s);
}
