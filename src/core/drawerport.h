#pragma once

#include <QByteArray>
#include <QString>

// Sends data to a serial device at 300 baud, 8 data bits, no parity, 1 stop bit, no flow control,
// waits until it has gone out and closes the device. The application installs the QSerialPort one
// (SerialDrawerPort); tests install a fake (FakeDrawerPort).
class DrawerPort {
public:
    virtual ~DrawerPort() = default;
    // An empty text on success, else why the character did not go out.
    virtual QString send(const QString &device, const QByteArray &data) = 0;
};

// The installed port; before one is installed every send fails.
DrawerPort &drawerPort();
// Installs p (not owned); nullptr restores the failing one.
void setDrawerPort(DrawerPort *p);
