#include "smalldisk.h"

#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace smalldisk {

namespace {

// Set for the started run: the disk's folder, or why there is none.
constexpr const char *kFolderVariable = "KESTROM_SMALL_DISK";
constexpr const char *kRefusedVariable = "KESTROM_SMALL_DISK_REFUSED";

bool writeFile(const char *path, const char *text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::size_t size = std::strlen(text);
    const bool written = ::write(fd, text, size) == ssize_t(size);
    ::close(fd);
    return written;
}

// Between the fork and the start of the run: the namespaces, this user mapped to itself in its own, and the
// disk. Nothing but system calls here. The reason when the system refuses.
const char *mountDisk(const char *folder, uid_t uid, gid_t gid) {
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return "this system gives a user no namespace of its own (unprivileged user namespaces are off)";
        char map[64];
        std::snprintf(map, sizeof map, "%u %u 1", unsigned(uid), unsigned(uid));
        if (!writeFile("/proc/self/setgroups", "deny") || !writeFile("/proc/self/uid_map", map))
            return "the user namespace does not take this user's mapping";
        std::snprintf(map, sizeof map, "%u %u 1", unsigned(gid), unsigned(gid));
        if (!writeFile("/proc/self/gid_map", map))
            return "the user namespace does not take this user's group mapping";
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return "this system gives root no mount namespace of its own";
    }
    // Mounts made here stay here.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "the mounts cannot be made private to the test";
    if (::mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, "size=96k,mode=0700") != 0)
        return "a memory disk cannot be mounted in the test's own namespace";
    return nullptr;
}

} // namespace

int RunInOwnMounts(char **argv) {
    if (std::getenv(kFolderVariable) || std::getenv(kRefusedVariable))
        return -1;
    const QByteArray temp = qgetenv("TMPDIR");
    std::string name = (temp.isEmpty() ? std::string("/tmp") : temp.toStdString()) + "/kestrom-disk-XXXXXX";
    const char *folder = ::mkdtemp(name.data());
    if (!folder) {
        ::setenv(kRefusedVariable, "no folder can be made for the disk in the temporary folder", 1);
        return -1;
    }
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t run = ::fork();
    if (run < 0) {
        ::rmdir(folder);
        ::setenv(kRefusedVariable, "no process can be started for the disk", 1);
        return -1;
    }
    if (run == 0) {
        // The run starts afresh, so that it holds its user's privileges alone (those of the namespace end
        // with the start of a program) and is a single thread when it unshares.
        const char *refused = mountDisk(folder, uid, gid);
        ::setenv(refused ? kRefusedVariable : kFolderVariable, refused ? refused : folder, 1);
        ::execv("/proc/self/exe", argv);
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(run, &status, 0) < 0 && errno == EINTR) {
    }
    // The disk went with the run's namespace; its folder is empty here.
    ::rmdir(folder);
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

QString Folder() {
    return qEnvironmentVariable(kFolderVariable);
}

QString Reason() {
    return qEnvironmentVariable(kRefusedVariable);
}

} // namespace smalldisk
