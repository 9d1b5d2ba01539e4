#pragma once

#include <QString>

// A disk of 96 KiB that a test fills, for a user's run as for root's. Mounting takes a privilege a user
// does not have outside a namespace of its own: the test program starts itself again in a user and mount
// namespace of its own (a mount namespace alone for root), where a memory disk is mounted that this run
// alone sees and that goes with it. The run then holds the privileges of its user, no more.
namespace smalldisk {

// Called first thing in main. Returns -1 in the run that goes on with the tests; in the program that
// started it, the run's exit status (that program then ends with it).
int RunInOwnMounts(char **argv);

// The disk's folder, empty when no disk could be made (Reason() says why).
QString Folder();
QString Reason();

} // namespace smalldisk

// A test program whose tests may fill the small disk: QTest's main (QTEST_MAIN for KESTROM_SMALL_DISK_MAIN,
// QTEST_GUILESS_MAIN for KESTROM_SMALL_DISK_GUILESS_MAIN), in the run that has the disk.
#define KESTROM_SMALL_DISK_MAIN_WRAPPER(TestObject, ...)                                                               \
    int main(int argc, char *argv[]) {                                                                                 \
        if (const int status = smalldisk::RunInOwnMounts(argv); status >= 0)                                           \
            return status;                                                                                             \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
#define KESTROM_SMALL_DISK_MAIN(TestObject) KESTROM_SMALL_DISK_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define KESTROM_SMALL_DISK_GUILESS_MAIN(TestObject)                                                                    \
    KESTROM_SMALL_DISK_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
