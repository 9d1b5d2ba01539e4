#pragma once

#include "core/drawerport.h"
#include "core/lang.h"

#include <QByteArray>
#include <QString>

// The cash drawer hangs on a serial port (com1 .. com8) named by the side file "APP_CASH.txt" and
// opens when one character reaches it. The port file is read anew at every opening, so a changed
// file takes effect without restarting.

struct DrawerPortSetting {
    enum Status { Ok, Missing, NotANumber };
    Status status = Missing;
    QString text; // the file's text trimmed of blanks and line ends
    int port = 0;
};

// Reads "APP_CASH.txt" (any letter case) from the current folder.
DrawerPortSetting ReadDrawerPortFile();
// The highest port the payment pulses; the manual drawer window also reaches port 9.
constexpr int kPaymentDrawerPorts = 8;
constexpr int kManualDrawerPorts = 9;

// "com1" .. "comN" for ports 1 to highestPort; empty for any other number (no drawer).
QString ComPortName(int port, int highestPort = kPaymentDrawerPorts);
// The device of a Windows port name: the environment variable KESTROM_COMN (a USB adapter, a
// pseudo-terminal in tests) when set, else /dev/ttyS(N-1). Empty for a name that is not comN.
QString SerialDeviceName(const QString &comName);

struct DrawerOutcome {
    enum Result { Opened, NoDrawer, Failed };
    Result result = NoDrawer;
    QString device;
    QString message; // the reason shown for a failure
    int port = 0;    // the number the port file holds (0 when it could not be read)
};

// Reads the port file (cglobal::CashDrawerPort takes its text) and pulses the drawer with "0".
// Port 0 or a number outside 1..highestPort means no drawer. A missing file, a text that is not a number
// or a port that cannot be opened is reported through the Prompter in language; the caller goes on with
// the payment.
// The detailed sale window also tells the cashier that no drawer is used (port 0) and shows "1" after
// pulsing the first port; the manual drawer reaches one port more than the payment.
struct DrawerNotices {
    bool noDrawer = false;
    bool firstPort = false;
    int highestPort = kPaymentDrawerPorts;
};
DrawerOutcome OpenCashDrawer(ScreenLanguage language, DrawerNotices notices = {});
