#include "readonlyaccess.h"

#include <QFile>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;

bool readCaps(__user_cap_header_struct *head, __user_cap_data_struct *data) {
    head->version = _LINUX_CAPABILITY_VERSION_3;
    head->pid = 0;
    return syscall(SYS_capget, head, data) == 0;
}

} // namespace

ReadOnlyAccess::ReadOnlyAccess(const QStringList &paths) {
    ok_ = true;
    for (const QString &path : paths) {
        const QFileDevice::Permissions before = QFile::permissions(path);
        saved_.append({path, before});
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
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[cap / 32].effective &= ~(1u << (cap % 32));
    capsDropped_ = syscall(SYS_capset, &head, data) == 0;
    ok_ = ok_ && capsDropped_;
}

ReadOnlyAccess::~ReadOnlyAccess() {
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
