/*
 * Checks how OpenCashDrawer turns the port number in APP_CASH.txt into a serial device and sends
 * "0" to it. The tests of the whole path write that file into a temporary directory, call
 * OpenCashDrawer and compare the outcome, the sends recorded by the fake port and the prompts
 * logged. init installs the fake through setDrawerPort, so a test that wants a real port installs
 * its own afterwards. The mapping from number to device and the failing open of a real port are
 * also tested directly.
 */
#include "core/cglobal.h"
#include "platform/fakedrawerport.h"
#include "platform/serialdrawerport.h"
#include "pos/engine/cashdrawer.h"
#include "pseudoterminal.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A failed QVERIFY here leaves only this helper; the calling test goes on without the file. The
// text is flushed when f goes out of scope.
void writeFile(const QString &path, const QByteArray &text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    // A null value unsets the variable, while an empty but non-null one sets it to nothing. The
    // old state is read in the initialiser list, before the body changes it.
    ScopedEnv(const char *name, const QByteArray &value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the caller's string must outlive the object. had_ tells a
    // variable that was set but empty from one that was not set.
    const char *name_;
    QByteArray old_;
    bool had_;
};

} // namespace

class TestCashDrawer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void portFile_data();
    void portFile();
    void deviceNames_data();
    void deviceNames();
    void fileIsReadAnewEachTime();
    void portFailureIsReportedNotFatal();
    void realPortThatCannotOpen();
    void pseudoTerminalReceivesZero();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ScopedCurrentDir> cwd_;
    std::unique_ptr<ScriptedPrompter> prompts_;
    FakeDrawerPort fake_;
};

// The globals are reset first, since OpenCashDrawer leaves the port text in
// cglobal::CashDrawerPort. Assigning a new FakeDrawerPort drops the sends and the failure text of
// the test before, while the address given to setDrawerPort stays the same.
void TestCashDrawer::init() {
    cglobal::ResetGlobals();
    cglobal::Language = ScreenLanguage::English;
    dir_ = std::make_unique<QTemporaryDir>();
    cwd_ = std::make_unique<ScopedCurrentDir>(dir_->path());
    prompts_ = std::make_unique<ScriptedPrompter>();
    fake_ = FakeDrawerPort();
    setDrawerPort(&fake_);
}

// Runs in the reverse order of init, so cwd_ is released before the directory it was built on is
// removed. The port pointer goes first because pseudoTerminalReceivesZero leaves one to its own
// local object.
void TestCashDrawer::cleanup() {
    setDrawerPort(nullptr);
    prompts_.reset();
    cwd_.reset();
    dir_.reset();
}

// COM ports count from 1 and the devices from 0, so 3 means /dev/ttyS2. The numbers 0, 9 and -1
// send nothing and raise no prompt, while a missing, empty or non-numeric file is reported.
void TestCashDrawer::portFile_data() {
    QTest::addColumn<QString>("fileName"); // empty: no file
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("device"); // where "0" goes; empty: nowhere
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QString>("portText");
    QTest::newRow("no drawer") << "APP_CASH.txt" << QByteArray("0") << "" << false << "0";
    QTest::newRow("com3 with blanks and CRLF")
        << "APP_CASH.txt" << QByteArray(" 3\r\n") << "/dev/ttyS2" << false << "3";
    QTest::newRow("com1, lower-case file") << "app_cash.txt" << QByteArray("1\n") << "/dev/ttyS0" << false << "1";
    QTest::newRow("com8") << "App_Cash.txt" << QByteArray("8") << "/dev/ttyS7" << false << "8";
    QTest::newRow("port 9") << "APP_CASH.txt" << QByteArray("9") << "" << false << "9";
    QTest::newRow("negative") << "APP_CASH.txt" << QByteArray("-1") << "" << false << "-1";
    QTest::newRow("missing file") << "" << QByteArray() << "" << true << "";
    QTest::newRow("not a number") << "APP_CASH.txt" << QByteArray("x") << "" << true << "x";
    QTest::newRow("empty file") << "APP_CASH.txt" << QByteArray("") << "" << true << "";
}

void TestCashDrawer::portFile() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, device);
    QFETCH(bool, reported);
    QFETCH(QString, portText);
    // An override set on the machine running the test would change the device, so those of the
    // three ports that rows send to are unset.
    ScopedEnv env3("KESTROM_COM3", QByteArray());
    ScopedEnv env1("KESTROM_COM1", QByteArray());
    ScopedEnv env8("KESTROM_COM8", QByteArray());
    if (!fileName.isEmpty())
        writeFile(fileName, content);
    const DrawerOutcome outcome = OpenCashDrawer(cglobal::Language);
    QCOMPARE(fake_.sends.size(), device.isEmpty() ? 0 : 1);
    if (!device.isEmpty()) {
        QCOMPARE(fake_.sends[0].first, device);
        QCOMPARE(fake_.sends[0].second, QByteArray("0"));
        QCOMPARE(outcome.result, DrawerOutcome::Opened);
    }
    QCOMPARE(prompts_->log.size(), size_t(reported ? 1 : 0));
    QCOMPARE(outcome.result == DrawerOutcome::Failed, reported);
    if (reported)
        QVERIFY(prompts_->last().contains("APP_CASH.txt"));
    QCOMPARE(cglobal::CashDrawerPort, portText);
}

void TestCashDrawer::deviceNames_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("override"); // KESTROM_COMN of that port
    QTest::addColumn<QString>("device");
    QTest::newRow("com1") << 1 << QByteArray() << "/dev/ttyS0";
    QTest::newRow("com5") << 5 << QByteArray() << "/dev/ttyS4";
    QTest::newRow("com2 on a USB adapter") << 2 << QByteArray("/dev/ttyUSB0") << "/dev/ttyUSB0";
    QTest::newRow("port 0") << 0 << QByteArray() << "";
    QTest::newRow("port 9") << 9 << QByteArray() << "";
}

void TestCashDrawer::deviceNames() {
    QFETCH(int, port);
    QFETCH(QByteArray, override);
    QFETCH(QString, device);
    const QByteArray var = "KESTROM_COM" + QByteArray::number(port);
    ScopedEnv env(var.constData(), override);
    const QString com = ComPortName(port);
    QCOMPARE(com.isEmpty(), device.isEmpty());
    if (!com.isEmpty())
        QCOMPARE(SerialDeviceName(com), device);
    QCOMPARE(SerialDeviceName("lpt1"), QString());
}

// 2 and 4 give one send each. The third call finds no file and raises the only prompt; a number
// remembered from the call before would show up as a third send.
void TestCashDrawer::fileIsReadAnewEachTime() {
    ScopedEnv env2("KESTROM_COM2", QByteArray());
    ScopedEnv env4("KESTROM_COM4", QByteArray());
    writeFile("APP_CASH.txt", "2");
    OpenCashDrawer(cglobal::Language);
    writeFile("APP_CASH.txt", "4");
    OpenCashDrawer(cglobal::Language);
    QFile::remove("APP_CASH.txt");
    OpenCashDrawer(cglobal::Language);
    QCOMPARE(fake_.sends.size(), 2);
    QCOMPARE(fake_.sends[0].first, QString("/dev/ttyS1"));
    QCOMPARE(fake_.sends[1].first, QString("/dev/ttyS3"));
    QCOMPARE(prompts_->log.size(), size_t(1));
}

void TestCashDrawer::portFailureIsReportedNotFatal() {
    ScopedEnv env("KESTROM_COM3", "/tmp/kestrom-no-such-tty");
    writeFile("APP_CASH.txt", "3");
    // The fake fails with this text, which must reach the prompt whole, while the outcome still
    // names the device that was tried.
    fake_.failure = "Could not open device /tmp/kestrom-no-such-tty: gone";
    const DrawerOutcome outcome = OpenCashDrawer(cglobal::Language);
    QCOMPARE(outcome.result, DrawerOutcome::Failed);
    QCOMPARE(outcome.device, QString("/tmp/kestrom-no-such-tty"));
    QCOMPARE(prompts_->log.size(), size_t(1));
    QVERIFY(prompts_->last().contains(fake_.failure));
}

void TestCashDrawer::realPortThatCannotOpen() {
    SerialDrawerPort port;
    // Nothing exists at this path, so the open fails and send returns the reason as text. Only its
    // beginning is compared.
    const QString error = port.send(dir_->filePath("ttyNone"), "0");
    QVERIFY2(error.startsWith("Could not open device " + dir_->filePath("ttyNone")), qPrintable(error));
}

// A pseudo-terminal pair stands for the drawer: "0" written on one end is read on the other.
void TestCashDrawer::pseudoTerminalReceivesZero() {
    const QString a = dir_->filePath("ttyA"), b = dir_->filePath("ttyB");
    PseudoTerminalPair pair(a, b);
    QVERIFY2(pair.started(), "socat is needed for this test");
    // The pair can have started before both links exist, so the test waits up to five seconds for
    // them before opening either end.
    QTRY_VERIFY_WITH_TIMEOUT(pair.linked(), 5000);

    QSerialPort reader;
    reader.setPortName(b);
    QVERIFY2(reader.open(QIODevice::ReadOnly), qPrintable(reader.errorString()));

    ScopedEnv env("KESTROM_COM3", a.toLocal8Bit());
    writeFile("APP_CASH.txt", "3\r\n");
    SerialDrawerPort serial;
    setDrawerPort(&serial);
    const DrawerOutcome outcome = OpenCashDrawer(cglobal::Language);
    QCOMPARE(outcome.result, DrawerOutcome::Opened);
    QCOMPARE(outcome.device, a);
    QVERIFY(prompts_->log.empty());

    QCOMPARE(ReadArrived(reader), QByteArray("0"));
    reader.close();
    QVERIFY(pair.stop());
}

QTEST_MAIN(TestCashDrawer)
#include "tst_cashdrawer.moc"
