#include "smalldisk.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace smalldisk {

namespace {

// Set for the started run: the disk's folder, or why there is none.
constexpr const char *kFolderVariable = "KESTROM_SMALL_DISK";
constexpr const char *kRefusedVariable = "KESTROM_SMALL_DISK_REFUSED";

} // namespace

void RunInOwnMounts(char **argv) {
    if (std::getenv(kFolderVariable) || std::getenv(kRefusedVariable))
        return;
    // The launcher makes the disk and starts this program again on it. It runs in this process's place, so
    // that whoever started the test waits for the run that has the disk; it needs the program's own path,
    // which /proc/self/exe no longer names once the launcher runs.
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const char *launcher = KESTROM_SMALLDISK_LAUNCHER;
    if (length <= 0) {
        ::setenv(kRefusedVariable, "the test program cannot find its own file", 1);
        return;
    }
    self[length] = '\0';
    std::vector<char *> args{const_cast<char *>(launcher), self};
    for (char **a = argv + 1; *a; ++a)
        args.push_back(*a);
    args.push_back(nullptr);
    ::execv(launcher, args.data());
    const std::string reason =
        std::string("the small-disk launcher ") + launcher + " cannot be started (" + std::strerror(errno) + ")";
    ::setenv(kRefusedVariable, reason.c_str(), 1);
}

QString Folder() {
    return qEnvironmentVariable(kFolderVariable);
}

QString Reason() {
    return qEnvironmentVariable(kRefusedVariable);
}

} // namespace smalldisk
