#include "core/shellopen.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

class StderrShellOpener final : public ShellOpener {
public:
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
    g_opener = o ? o : &g_stderrOpener;
}

QUrl ShellFileUrl(const QString &path) {
    return QUrl::fromLocalFile(QFileInfo(QDir::current(), path).absoluteFilePath());
}
