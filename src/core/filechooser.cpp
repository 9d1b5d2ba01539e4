/*
 * Hands out the chooser behind one global pointer, which is never null: it starts at the
 * cancelling chooser and returns there for nullptr.
 */
#include "core/filechooser.h"

namespace {

class NoFileChooser final : public FileChooser {
public:
    std::optional<QString> openFile(const QString &, const QString &, const QString &) override { return {}; }
};

NoFileChooser g_none;
FileChooser *g_chooser = &g_none;

} // namespace

FileChooser &fileChooser() {
    return *g_chooser;
}

void setFileChooser(FileChooser *c) {
    g_chooser = c ? c : &g_none;
}
