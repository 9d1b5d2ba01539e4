#pragma once

#include <QString>
#include <optional>

// The file dialogs of the system (a picture to copy into a picture folder...). The application
// installs the Qt one (QtFileChooser); tests install a scripted one that answers from a queue.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // An existing file to open; nothing when the user cancels. filter is a Qt name filter
    // ("Pictures (*.jpg *.bmp)").
    virtual std::optional<QString> openFile(const QString &title, const QString &filter,
                                            const QString &folder = QString()) = 0;
};

namespace filechooser_detail {
// Before anything is installed (command-line work): every choice is cancelled.
class NoFileChooser final : public FileChooser {
public:
    std::optional<QString> openFile(const QString &, const QString &, const QString &) override { return {}; }
};
inline FileChooser *installed = nullptr;
} // namespace filechooser_detail

inline FileChooser &fileChooser() {
    static filechooser_detail::NoFileChooser none;
    return filechooser_detail::installed ? *filechooser_detail::installed : none;
}
// Installs c (not owned); nullptr restores the one that cancels every choice.
inline void setFileChooser(FileChooser *c) {
    filechooser_detail::installed = c;
}
