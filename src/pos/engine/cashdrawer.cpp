/*
 * Turns the port text of the drawer file into a serial device and sends it one character to open
 * the drawer. OpenCashDrawer runs the chain: read the file, check the number against the highest
 * port, map it to a device, send. A failed step is shown to the cashier and also returned in the
 * DrawerOutcome, so the caller can carry on. The only state kept between calls is the port text in
 * cglobal::CashDrawerPort.
 */
#include "pos/engine/cashdrawer.h"

#include "core/cglobal.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "core/settingsstore.h"

#include <QRegularExpression>

namespace {

// Shows the warning and builds the matching outcome. The port stays at its default 0, so a caller
// that knows the port has to fill it in afterwards.
DrawerOutcome failed(ScreenLanguage language, const QString &device, const QString &message) {
    prompter().warning(message, tri(language, QStringLiteral("ลิ้นชักเก็บเงิน"), QStringLiteral("Cash drawer"),
                                    QStringLiteral("ລິ້ນຊັກເກັບເງິນ")));
    return {DrawerOutcome::Failed, device, message};
}

} // namespace

// The status stays Missing when no text could be read. Empty text, or a number too large for int,
// fails the conversion and becomes NotANumber with port 0; the status is what separates that from
// a real "0" in the file.
DrawerPortSetting ReadDrawerPortFile() {
    DrawerPortSetting setting;
    const std::optional<QString> text = ReadDrawerFile();
    if (!text)
        return setting;
    setting.text = *text;
    bool ok = false;
    setting.port = setting.text.toInt(&ok);
    setting.status = ok ? DrawerPortSetting::Ok : DrawerPortSetting::NotANumber;
    if (!ok)
        setting.port = 0;
    return setting;
}

// The limit decides whether a port counts as a drawer: port 9 gives an empty name with the
// payment's limit of 8 and "com9" with the manual window's limit of 9.
QString ComPortName(int port, int highestPort) {
    if (port < 1 || port > highestPort)
        return QString();
    return QStringLiteral("com%1").arg(port);
}

// Windows counts ports from 1 and Linux from 0, so "com3" becomes /dev/ttyS2 unless the
// environment names another device. The pattern ignores letter case and refuses "com0" and leading
// zeros.
QString SerialDeviceName(const QString &comName) {
    static const QRegularExpression com(QStringLiteral("^com([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(comName);
    if (!m.hasMatch())
        return QString();
    const int n = m.captured(1).toInt();
    const QString override = qEnvironmentVariable(qPrintable(QStringLiteral("KESTROM_COM%1").arg(n)));
    if (!override.isEmpty())
        return override;
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

DrawerOutcome OpenCashDrawer(ScreenLanguage language, DrawerNotices notices) {
    const DrawerPortSetting setting = ReadDrawerPortFile();
    // Set before the status is checked, so after a failed read the global holds the current,
    // possibly empty, text and not that of an earlier opening.
    cglobal::CashDrawerPort = setting.text;
    if (setting.status == DrawerPortSetting::Missing)
        return failed(language, QString(),
                      tri(language, QStringLiteral("อ่านไฟล์ APP_CASH.txt (พอร์ตลิ้นชักเก็บเงิน) ไม่ได้"),
                          QStringLiteral("Cannot read APP_CASH.txt (the cash drawer port)."),
                          QStringLiteral("ອ່ານໄຟລ໌ APP_CASH.txt (ພອດລິ້ນຊັກເກັບເງິນ) ບໍ່ໄດ້")));
    if (setting.status == DrawerPortSetting::NotANumber)
        return failed(language, QString(),
                      tri(language, QStringLiteral("พอร์ตลิ้นชักเก็บเงินใน APP_CASH.txt ไม่ใช่ตัวเลข: "),
                          QStringLiteral("The cash drawer port in APP_CASH.txt is not a number: "),
                          QStringLiteral("ພອດລິ້ນຊັກເກັບເງິນໃນ APP_CASH.txt ບໍ່ແມ່ນຕົວເລກ: ")) +
                          setting.text);
    const QString com = ComPortName(setting.port, notices.highestPort);
    if (setting.port == 0 && notices.noDrawer)
        prompter().info(tri(language, QStringLiteral("ไม่ใช้ลิ้นชักเก็บเงิน"), QStringLiteral("Not use CashDrawer"),
                            QStringLiteral("ໄມ່ໃຊ້ລຶ້ນຊັກເກ໊ບເງຶນ")));
    // Port 0, negative numbers and ports above the limit all end here without a warning. Only port
    // 0 can have shown the notice before.
    if (com.isEmpty())
        return {DrawerOutcome::NoDrawer, QString(), QString(), setting.port};
    const QString device = SerialDeviceName(com);
    // send returns the reason of a failure; an empty text means the character went out.
    const QString error = drawerPort().send(device, QByteArrayLiteral("0"));
    if (!error.isEmpty()) {
        DrawerOutcome outcome =
            failed(language, device,
                   tri(language, QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้ "), QStringLiteral("The cash drawer did not open. "),
                       QStringLiteral("ເປີດລິ້ນຊັກເກັບເງິນບໍ່ໄດ້ ")) +
                       error);
        // The file was read correctly here, so the outcome reports its port although the device
        // failed.
        outcome.port = setting.port;
        return outcome;
    }
    if (setting.port == 1 && notices.firstPort)
        prompter().info(QStringLiteral("1"));
    return {DrawerOutcome::Opened, device, QString(), setting.port};
}
