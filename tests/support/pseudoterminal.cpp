/*
 * Runs socat as a child process that joins two pseudo-terminals, and bounds each wait for it or
 * for data.
 */
#include "pseudoterminal.h"

#include <QFile>
#include <QIODevice>

PseudoTerminalPair::PseudoTerminalPair(const QString &a, const QString &b) : a_(a), b_(b) {
    process_.start("socat", {"pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
}

bool PseudoTerminalPair::started() {
    return process_.waitForStarted(5000);
}

// A started socat may not have made its links yet, so poll this before opening an end.
bool PseudoTerminalPair::linked() const {
    return QFile::exists(a_) && QFile::exists(b_);
}

bool PseudoTerminalPair::stop() {
    process_.terminate();
    return process_.waitForFinished(5000);
}

QByteArray ReadArrived(QIODevice &device) {
    QByteArray got = device.readAll();
    while (got.isEmpty() && device.waitForReadyRead(3000))
        got += device.readAll();
    return got;
}
