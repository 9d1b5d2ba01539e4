/*
 * Holds one program-wide prompter pointer, which starts at the standard-error fallback and is
 * never null, so prompter() dereferences it unchecked.
 */
#include "core/prompter.h"

#include <cstdio>

namespace {

class StderrPrompter final : public Prompter {
public:
    void info(const QString &text, const QString &) override { print(text); }
    void warning(const QString &text, const QString &) override { print(text); }
    bool question(const QString &text, const QString &) override {
        print(text);
        return false;
    }
    std::optional<QString> inputText(const QString &, const QString &label, const QString &, bool) override {
        print(label);
        return std::nullopt;
    }

private:
    static void print(const QString &text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }
};

StderrPrompter g_stderrPrompter;
Prompter *g_prompter = &g_stderrPrompter;

} // namespace

// Calls the virtual question(), so the standard-error prompter answers No here.
Prompter::Answer Prompter::questionYesNoCancel(const QString &text, const QString &title) {
    return question(text, title) ? Answer::Yes : Answer::No;
}

Prompter &prompter() {
    return *g_prompter;
}

void setPrompter(Prompter *p) {
    // Only the pointer is kept: p must outlive its use or be replaced first.
    g_prompter = p ? p : &g_stderrPrompter;
}
