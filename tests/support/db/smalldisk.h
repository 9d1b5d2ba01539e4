#pragma once

#include <QString>

// A disk of 96 KiB that a test fills, for a user's run as for root's, in every build. Mounting takes a privilege
// a user does not have outside a namespace of its own: the test program has the small launcher built beside
// the tests (tests/launcher, built without sanitizers, a single thread) start it again in a user and mount
// namespace of its own (a mount namespace alone for root), where a memory disk is mounted that this run alone
// sees and that goes with it. The run then holds the privileges of its user, no more.
namespace smalldisk {

// Called first thing in main: the first start becomes the launcher, which starts the program again on the disk;
// returns in the run that goes on with the tests (also when no disk could be made: Reason() says why).
void RunInOwnMounts(char **argv);

// The disk's folder, empty when no disk could be made (Reason() says why).
QString Folder();
QString Reason();

} // namespace smalldisk

// A test program whose tests may fill the small disk: QTest's main (QTEST_MAIN for KESTROM_SMALL_DISK_MAIN,
// QTEST_GUILESS_MAIN for KESTROM_SMALL_DISK_GUILESS_MAIN), in the run that has the disk.
#define KESTROM_SMALL_DISK_MAIN_WRAPPER(TestObject, ...)                                                               \
    int main(int argc, char *argv[]) {                                                                                 \
        smalldisk::RunInOwnMounts(argv);                                                                               \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
#define KESTROM_SMALL_DISK_MAIN(TestObject) KESTROM_SMALL_DISK_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define KESTROM_SMALL_DISK_GUILESS_MAIN(TestObject)                                                                    \
    KESTROM_SMALL_DISK_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
