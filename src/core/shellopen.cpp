/*
 * Routes requests to open an address through one replaceable global opener and warns the user when
 * it answers false. The initial opener only prints the address.
 */
#include "core/shellopen.h"

#include "core/lang.h"
#include "core/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

class StderrShellOpener final : public ShellOpener {
public:
    // Answers false, so ShellOpen goes on to show its warning.
    bool open(const QUrl &url) override {
        std::fprintf(stderr, "open %s\n", url.toString().toUtf8().constData());
        return false;
    }
};

StderrShellOpener g_stderrOpener;
ShellOpener *g_opener = &g_stderrOpener;

} // namespace

ShellOpener &shellOpener() {
    return *g_opener;
}

void setShellOpener(ShellOpener *o) {
    // Never leaves g_opener null, which shellOpener relies on when it dereferences it.
    g_opener = o ? o : &g_stderrOpener;
}

bool ShellOpen(const QUrl &url) {
    if (shellOpener().open(url))
        return true;
    const QString what = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    prompter().warning(
        tri(QStringLiteral("เปิด %1 ไม่ได้"), QStringLiteral("Cannot open %1."), QStringLiteral("ເປີດ %1 ບໍ່ໄດ້")).arg(what));
    return false;
}

QUrl ShellFileUrl(const QString &path) {
    return QUrl::fromLocalFile(QFileInfo(QDir::current(), path).absoluteFilePath());
}
