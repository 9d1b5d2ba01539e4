/*
 * Puts Qt's open-file dialog behind the FileChooser interface, with no state of its own.
 */
#pragma once

#include "core/filechooser.h"

// The real file dialogs.
class QtFileChooser final : public FileChooser {
public:
    std::optional<QString> openFile(const QString &title, const QString &filter, const QString &folder) override;
};
