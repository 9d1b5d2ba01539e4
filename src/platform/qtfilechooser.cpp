/*
 * Runs Qt's open-file dialog over the active window, starting in folder, and turns the empty name
 * of a cancelled dialog into no value.
 */
#include "platform/qtfilechooser.h"

#include <QApplication>
#include <QFileDialog>

std::optional<QString> QtFileChooser::openFile(const QString &title, const QString &filter, const QString &folder) {
    const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}
