#pragma once

#include <QStringList>
#include <functional>

// The IPv4 addresses of this machine in dotted form, loopback left out, in the order the network
// interfaces give them.
QStringList LocalIPv4Addresses();

// Replaces where the addresses come from (tests give a fixed list); an empty function restores the
// network interfaces.
void setLocalAddressSource(std::function<QStringList()> source);
