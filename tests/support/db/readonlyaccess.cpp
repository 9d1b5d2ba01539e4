/*
 * Takes write access away for the life of an object and gives it back in the destructor. Clearing
 * write bits stops an ordinary user; for root, ReadOnlyAccess also lowers the thread's
 * capabilities, while ReadOnlyFile marks the file immutable.
 */
#include "readonlyaccess.h"

#include <QFile>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;

bool readCaps(__user_cap_header_struct *head, __user_cap_data_struct *data) {
    // Version 3 spreads each capability set over two 32-bit words, hence the arrays of two; pid 0
    // means the calling thread.
    head->version = _LINUX_CAPABILITY_VERSION_3;
    head->pid = 0;
    return syscall(SYS_capget, head, data) == 0;
}

} // namespace

ReadOnlyAccess::ReadOnlyAccess(const QStringList &paths) {
    ok_ = true;
    for (const QString &path : paths) {
        // Each path should be given once: a second entry would save the bits already cleared and
        // be restored last.
        const QFileDevice::Permissions before = QFile::permissions(path);
        saved_.append({path, before});
        // The call stands before ok_, so the remaining paths are still changed after one fails.
        ok_ = QFile::setPermissions(path, before & ~kWriteBits) && ok_;
    }
    if (geteuid() != 0)
        return;
    __user_cap_header_struct head;
    __user_cap_data_struct data[2];
    if (!readCaps(&head, data)) {
        ok_ = false;
        return;
    }
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    // CAP_FOWNER is 3, so it clears bit 3 of word 0. Only the effective set changes; the permitted
    // set keeps the capabilities, which lets the destructor raise them again.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[cap / 32].effective &= ~(1u << (cap % 32));
    capsDropped_ = syscall(SYS_capset, &head, data) == 0;
    ok_ = ok_ && capsDropped_;
}

ReadOnlyAccess::~ReadOnlyAccess() {
    // Capabilities come back first, since changing the mode of another user's file needs
    // CAP_FOWNER.
    if (capsDropped_) {
        __user_cap_header_struct head;
        __user_cap_data_struct data[2];
        if (readCaps(&head, data)) {
            data[0].effective = effective_[0];
            data[1].effective = effective_[1];
            syscall(SYS_capset, &head, data);
        }
    }
    for (const auto &[path, permissions] : saved_)
        QFile::setPermissions(path, permissions);
}

ReadOnlyFile::ReadOnlyFile(const QString &path) : path_(path) {
    if (geteuid() != 0) {
        ok_ = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        return;
    }
    ok_ = setImmutable(true);
}

ReadOnlyFile::~ReadOnlyFile() {
    // The flag has to go first: the kernel refuses to change the mode of an immutable file.
    if (geteuid() == 0)
        setImmutable(false);
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool ReadOnlyFile::setImmutable(bool on) {
    // Opened for reading only, as an immutable file cannot be opened for writing.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The present flags are read first so that the file's others survive; if that fails, nothing
    // is written.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}
