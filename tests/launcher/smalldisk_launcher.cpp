// Starts a test program on a small memory disk that it alone sees: kestrom_smalldisk PROGRAM [ARGUMENTS...].
//
// Mounting takes a privilege a user has only in a user namespace of its own (root: a mount namespace of its
// own), and a process enters a new user namespace only while it runs a single thread. A test program built
// with the thread sanitizer never does: the sanitizer's own thread starts with the program and again in a
// forked child. So this small program, built without any sanitizer and linking nothing but the C library,
// makes the namespaces and the disk in a child of its own, then starts the test there; the test finds the
// disk's folder in KESTROM_SMALL_DISK, or in KESTROM_SMALL_DISK_REFUSED the reason there is none, and runs
// either way (the tests that need the disk then fail with that reason).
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

namespace {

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

// Why the system refused a namespace, from the call's error.
std::string namespaceRefusal(const char *what, int error) {
    std::string reason = std::string("the system refused ") + what + " (" + std::strerror(error) + ")";
    switch (error) {
    case EPERM:
        return reason + ": it gives this user no namespace of its own (unprivileged user namespaces are off)";
    case EINVAL:
        return reason + ": the process that asked runs more than one thread";
    case ENOSPC:
    case EUSERS:
        return reason + ": the limit of namespaces is reached";
    default:
        return reason;
    }
}

// In the child, before the test starts: the namespaces, this user mapped to itself in its own, and the disk.
// Empty when the disk is there, else the reason.
std::string mountDisk(const char *folder, uid_t uid, gid_t gid) {
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return namespaceRefusal("a user and mount namespace", errno);
        char map[64];
        std::snprintf(map, sizeof map, "%u %u 1", unsigned(uid), unsigned(uid));
        if (!writeFile("/proc/self/setgroups", "deny") || !writeFile("/proc/self/uid_map", map))
            return "the user namespace does not take this user's mapping";
        std::snprintf(map, sizeof map, "%u %u 1", unsigned(gid), unsigned(gid));
        if (!writeFile("/proc/self/gid_map", map))
            return "the user namespace does not take this user's group mapping";
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return namespaceRefusal("root a mount namespace", errno);
    }
    // Mounts made here stay here.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("the mounts cannot be made private to the test (") + std::strerror(errno) + ")";
    if (::mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, "size=96k,mode=0700") != 0)
        return std::string("a memory disk cannot be mounted in the test's own namespace (") + std::strerror(errno) +
               ")";
    return {};
}

int startTest(char **argv) {
    ::execv(argv[0], argv);
    std::fprintf(stderr, "kestrom_smalldisk: cannot start %s: %s\n", argv[0], std::strerror(errno));
    return 127;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const char *temp = std::getenv("TMPDIR");
    std::string name = std::string(temp && *temp ? temp : "/tmp") + "/kestrom-disk-XXXXXX";
    const char *folder = ::mkdtemp(name.data());
    if (!folder) {
        ::setenv(kRefusedVariable, "no folder can be made for the disk in the temporary folder", 1);
        return startTest(argv + 1);
    }
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t run = ::fork();
    if (run < 0) {
        ::rmdir(folder);
        ::setenv(kRefusedVariable, "no process can be started for the disk", 1);
        return startTest(argv + 1);
    }
    if (run == 0) {
        const std::string refused = mountDisk(folder, uid, gid);
        ::setenv(refused.empty() ? kFolderVariable : kRefusedVariable, refused.empty() ? folder : refused.c_str(), 1);
        ::_exit(startTest(argv + 1));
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
