/*
 * Sends the bytes at 300 baud, 8 data bits, no parity and one stop bit through a port opened for
 * this call alone. The answer is empty on success, otherwise a text with the device and the port's
 * error.
 */
#include "platform/serialdrawerport.h"

#include <QSerialPort>

QString SerialDrawerPort::send(const QString &device, const QByteArray &data) {
    QSerialPort port;
    port.setPortName(device);
    port.setBaudRate(300);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::WriteOnly))
        return QStringLiteral("Could not open device %1: %2").arg(device, port.errorString());
    // write may only queue the bytes, so its count is not enough: the wait gives them up to 2000
    // ms to go out.
    const bool written = port.write(data) == data.size() && port.waitForBytesWritten(WriteTimeoutMs);
    // The error text is taken before close, which resets it.
    const QString error = written ? QString() : QStringLiteral("%1: %2").arg(device, port.errorString());
    // The byte must be out before closing, or the drawer never sees it.
    port.close();
    return error;
}
