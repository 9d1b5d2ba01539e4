/*
 * Hands both calls straight to Qt's clipboard, so a QGuiApplication must exist first.
 */
#include "platform/desktopclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void DesktopClipboard::setText(const QString &text) {
    QGuiApplication::clipboard()->setText(text);
}

QString DesktopClipboard::text() const {
    return QGuiApplication::clipboard()->text();
}
