#include "platform/qtfilechooser.h"

#include <QApplication>
#include <QFileDialog>

QString QtFileChooser::openFileName(const QString &title, const QString &filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filter);
}
