#pragma once

#include "core/filechooser.h"

// The real file chooser: Qt's file dialog over the active window.
class QtFileChooser final : public FileChooser {
public:
    QString openFileName(const QString &title, const QString &filter) override;
};
