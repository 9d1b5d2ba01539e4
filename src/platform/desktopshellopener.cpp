/*
 * Checks that a local file exists, then leaves the URL to QDesktopServices.
 */
#include "platform/desktopshellopener.h"

#include <QDesktopServices>
#include <QFileInfo>

bool DesktopShellOpener::open(const QUrl &url) {
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}
