/*
 * Clicks the drawer window's button and checks three results: what went to the drawer port, what
 * the cashier was told and which port text the globals keep. init() puts each test or data row in
 * a fresh temporary directory, so the APP_CASH.txt that writeFile() leaves there is the one the
 * window reads. A fake port records the sends and a scripted prompter records the messages. The
 * last test swaps the fake for a serial port on a pseudo-terminal, so the byte really travels.
 */
#include "core/cglobal.h"
#include "platform/fakedrawerport.h"
#include "platform/serialdrawerport.h"
#include "pos/cPoke.h"
#include "pseudoterminal.h"
#include "testsupport.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

// The manual drawer window: the payment's drawer pulse, ports 1 to 9, and what it tells the cashier.
class TestPoke : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pulse_data();
    void pulse();
    void caption_data();
    void caption();
    void closingOnlyHides();
    void pseudoTerminalOnPortNine();

private:
    static void writeFile(const QString &name, const QByteArray &text);
    // cwd_ is built from dir_'s path: dir_ is made first and released last.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ScopedCurrentDir> cwd_;
    std::unique_ptr<ScriptedPrompter> prompts_;
    FakeDrawerPort fake_;
};

// The name is relative, so the file lands in the test's temporary directory. f closes on return,
// which puts the text on disk before the click.
void TestPoke::writeFile(const QString &name, const QByteArray &text) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

void TestPoke::init() {
    cglobal::ResetGlobals();
    cglobal::Language = ScreenLanguage::Thai;
    dir_ = std::make_unique<QTemporaryDir>();
    cwd_ = std::make_unique<ScopedCurrentDir>(dir_->path());
    prompts_ = std::make_unique<ScriptedPrompter>();
    // fake_ lives as long as the test object; without a new value, sends from the row before would
    // count in the next.
    fake_ = FakeDrawerPort();
    setDrawerPort(&fake_);
    // KESTROM_COM9 redirects port 9 in the last test, so values inherited from the shell must not
    // reach the rows that expect /dev/ttyS names.
    for (int n = 1; n <= 9; ++n)
        qunsetenv(qPrintable(QStringLiteral("KESTROM_COM%1").arg(n)));
}

void TestPoke::cleanup() {
    // Comes first because the port set last may be a local of the finished test, as in
    // pseudoTerminalOnPortNine().
    setDrawerPort(nullptr);
    prompts_.reset();
    cwd_.reset();
    dir_.reset();
}

void TestPoke::pulse_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QString>("device");     // where "0" went; empty: nowhere
    QTest::addColumn<QString>("message");    // what the cashier is told; empty: nothing
    QTest::newRow("0: no drawer, Thai") << "0" << QByteArray("0") << ""
                                        << "ไม่ใช้ลิ้นชักเก็บเงิน";
    QTest::newRow("0: no drawer, English") << "1" << QByteArray("0") << ""
                                           << "Not use CashDrawer";
    QTest::newRow("0: no drawer, Lao") << "2" << QByteArray("0\r\n") << ""
                                       << "ໄມ່ໃໍ້ລຶ້ນໍິກເກ໊ບເງຶນ";
    // Port n is device n - 1: the blanks are trimmed, and 3 gives /dev/ttyS2.
    QTest::newRow("3 between blanks and a line end") << "0" << QByteArray(" 3 \r\n") << "/dev/ttyS2"
                                                     << "3";
    QTest::newRow("2") << "0" << QByteArray("2") << "/dev/ttyS1"
                       << "2";
    QTest::newRow("9, beyond the payment's ports") << "0" << QByteArray("9") << "/dev/ttyS8"
                                                   << "9";
    // Numbers outside 0 to 9 are passed over in silence, while text that is no number brings a
    // message.
    QTest::newRow("12: nothing") << "0" << QByteArray("12") << ""
                                 << "";
    QTest::newRow("negative: nothing") << "0" << QByteArray("-3") << ""
                                       << "";
    QTest::newRow("not a number") << "1" << QByteArray("three") << ""
                                  << "The cash drawer port in APP_CASH.txt";
    // A default QByteArray is null, so pulse() writes no file; QByteArray("") would create an
    // empty one.
    QTest::newRow("missing file") << "1" << QByteArray() << ""
                                  << "Cannot read APP_CASH.txt";
}

void TestPoke::pulse() {
    QFETCH(QString, language);
    QFETCH(QByteArray, content);
    QFETCH(QString, device);
    QFETCH(QString, message);
    cglobal::Language = languageFromSetting(language);
    if (!content.isNull())
        writeFile("APP_CASH.txt", content);
    Tpoke poke;
    poke.Button1->click();
    // A wrong count returns here, before sends[0] is read.
    QCOMPARE(fake_.sends.size(), device.isEmpty() ? 0 : 1);
    if (!device.isEmpty())
        QCOMPARE(fake_.sends[0], std::make_pair(device, QByteArray("0")));
    QCOMPARE(prompts_->log.size(), size_t(message.isEmpty() ? 0 : 1));
    if (!message.isEmpty())
        QVERIFY2(prompts_->last().startsWith(message), qPrintable(prompts_->last()));
    // The trimmed text is kept even when it is refused, such as "12" or "three"; a missing file
    // leaves it empty.
    QCOMPARE(cglobal::CashDrawerPort, QString::fromUtf8(content).trimmed());
    // The window is never shown here, so isVisible() would be false in any case; isHidden() asks
    // about the box itself.
    QVERIFY(poke.Memo1->isHidden());
}

void TestPoke::caption_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Thai") << "0"
                          << "เปิดลิ้นชักเก็บเงิน";
    QTest::newRow("English") << "1"
                             << "Open CashDrawer";
    QTest::newRow("Lao") << "2"
                         << "ເປຶດລຶ້ນໍິກເກ໊ບເງຶນ";
}

void TestPoke::caption() {
    QFETCH(QString, language);
    QFETCH(QString, caption);
    // Set before the window is built, since the title is compared without showing it.
    cglobal::Language = languageFromSetting(language);
    Tpoke poke;
    QCOMPARE(poke.windowTitle(), caption);
    QCOMPARE(poke.Button1->text(), QStringLiteral("Open Cashdrawer"));
}

void TestPoke::closingOnlyHides() {
    QPointer<Tpoke> poke = Tpoke::Open(nullptr);
    QVERIFY(poke->isVisible());
    poke->close();
    // A QPointer turns null once its object is deleted, so this asks whether the window outlived
    // close().
    QVERIFY(poke);
    QVERIFY(!poke->isVisible());
    QPointer<Tpoke> second = Tpoke::Open(nullptr);
    // The first window still exists, so two different addresses mean two windows.
    QVERIFY(second != poke); // the next choice makes a new one
    QCOMPARE(forms::poke.data(), second.data());
    delete poke.data();
    delete second.data();
}

// A pseudo-terminal pair stands for a drawer on com9: "0" written on one end is read on the other.
void TestPoke::pseudoTerminalOnPortNine() {
    const QString a = dir_->filePath("ttyA"), b = dir_->filePath("ttyB");
    PseudoTerminalPair pair(a, b);
    QVERIFY2(pair.started(), "socat is needed for this test");
    // The links appear some time after the process starts, hence the wait of up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(pair.linked(), 5000);
    QSerialPort reader;
    reader.setPortName(b);
    QVERIFY2(reader.open(QIODevice::ReadOnly), qPrintable(reader.errorString()));

    qputenv("KESTROM_COM9", a.toLocal8Bit());
    writeFile("APP_CASH.txt", "9\n");
    SerialDrawerPort serial;
    // serial is declared before poke, so it outlives the window that sends through it.
    setDrawerPort(&serial);
    Tpoke poke;
    poke.Button1->click();
    // Unset before the comparisons, because a failing one leaves the function at once.
    qunsetenv("KESTROM_COM9");
    QCOMPARE(prompts_->texts(), QStringList{"9"});

    QCOMPARE(ReadArrived(reader), QByteArray("0"));
    reader.close();
    QVERIFY(pair.stop());
}

QTEST_MAIN(TestPoke)
#include "tst_poke.moc"
