#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

class QIODevice;

// Two linked pseudo-terminals at the paths a and b standing for a serial device: what is written on one
// end is read on the other. The pair lives as long as the object.
class PseudoTerminalPair {
public:
    PseudoTerminalPair(const QString &a, const QString &b);
    // Whether the program that links them started within five seconds.
    bool started();
    // Whether both ends are there.
    bool linked() const;
    // Ends the pair; whether it ended within five seconds.
    bool stop();

private:
    QString a_, b_;
    QProcess process_;
};

// What arrives on device: the bytes there already, or else those of the first read within three seconds.
QByteArray ReadArrived(QIODevice &device);
