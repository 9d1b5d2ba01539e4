/*
 * Hands out the current clipboard through a pointer that is never null, falling back to a text
 * holder private to the program.
 */
#include "core/clipboard.h"

namespace {

class ProgramClipboard final : public Clipboard {
public:
    void setText(const QString &text) override { text_ = text; }
    QString text() const override { return text_; }

private:
    QString text_;
};

ProgramClipboard g_own;
Clipboard *g_clipboard = &g_own;

} // namespace

Clipboard &clipboard() {
    return *g_clipboard;
}

void setClipboard(Clipboard *c) {
    g_clipboard = c ? c : &g_own;
}
