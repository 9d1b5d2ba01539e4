/*
 * Runs the about window and the support window as a user would, with shows, activations, clicks
 * and mouse moves, and checks the label texts, colours and visibility that result. QtTest calls
 * init() and cleanup() around each test and each data row, so every run starts from reset globals
 * and a newly built about window that is not yet shown. Outside services are replaced: a function
 * supplies the local addresses, one object records what goes to the shell and another collects the
 * messages. The support window is built by its own test, because its lifetime is part of what is
 * checked.
 */
#include "app/cAboutMe.h"
#include "app/cAdvice.h"
#include "app/cmainmenu.h"
#include "core/cglobal.h"
#include "platform/localaddresses.h"
#include "platform/recordingshellopener.h"
#include "testsupport.h"

#include <QHostAddress>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

// The about window's address line and clicks, and the support window.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addressLineFromTheList_data();
    void addressLineFromTheList();
    void addressesLookedUpOnlyAtFirstActivation();
    void realAddressesLeaveOutLoopback();
    void noticeShowsPictureAndPictureRestoresText();
    void webAddressOpensThroughTheShell();
    void webAddressThatCannotBeOpenedIsTold();
    void hoverColours_data();
    void hoverColours();
    void databaseKindShown();
    void supportWindowTexts();

private:
    std::unique_ptr<TAboutMe> about_;
};

void TestAbout::init() {
    cglobal::ResetGlobals();
    cglobal::SetStartValues();
    // Built after the start values are set, so that its constructor sees them; each test shows it
    // itself when it needs to.
    about_ = std::make_unique<TAboutMe>();
}

void TestAbout::cleanup() {
    // The window goes before the address source, which may hold a reference to a finished test's
    // local variable.
    about_.reset();
    setLocalAddressSource({});
}

void TestAbout::addressLineFromTheList_data() {
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("label");
    QTest::newRow("one") << QStringList{"192.168.1.20"} << "IP 192.168.1.20\n";
    QTest::newRow("two, first on the visible line")
        << QStringList{"192.168.1.20", "10.0.0.7"} << "IP 192.168.1.20\n10.0.0.7\n";
    // Each address brings its own line end, so an empty list leaves just the prefix, without one.
    QTest::newRow("none") << QStringList{} << "IP ";
}

void TestAbout::addressLineFromTheList() {
    QFETCH(QStringList, addresses);
    QFETCH(QString, label);
    setLocalAddressSource([addresses] { return addresses; });
    // The placeholder still stands here, which shows that building the window looks up no address.
    QCOMPARE(about_->Label12->text(), QString("IP xxx.xxx.xxx.xxx"));
    about_->show();
    QApplication::setActiveWindow(about_.get());
    QCOMPARE(about_->Label12->text(), label);
}

void TestAbout::addressesLookedUpOnlyAtFirstActivation() {
    int lookups = 0;
    setLocalAddressSource([&lookups] {
        ++lookups;
        return QStringList{QString("10.0.0.%1").arg(lookups)};
    });
    about_->show();
    QApplication::setActiveWindow(about_.get());
    const QString first = about_->Label12->text();
    // Activation is taken away first, since making the already active window active again would be
    // no change and would prove nothing.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(about_.get());
    QCOMPARE(lookups, 1);
    QCOMPARE(about_->Label12->text(), first);
}

void TestAbout::realAddressesLeaveOutLoopback() {
    const QStringList addresses = LocalIPList();
    // An empty list passes, so the test also holds on a machine without a network.
    for (const QString &a : addresses) {
        QHostAddress host;
        QVERIFY2(host.setAddress(a) && host.protocol() == QAbstractSocket::IPv4Protocol, qPrintable(a));
        QVERIFY2(!host.isLoopback(), qPrintable(a));
    }
}

void TestAbout::noticeShowsPictureAndPictureRestoresText() {
    about_->show();
    QVERIFY(about_->Image3->isHidden());
    QTest::mouseClick(about_->Label8, Qt::LeftButton);
    QVERIFY(!about_->Image3->isHidden());
    QVERIFY(about_->Memo1->isHidden());
    QTest::mouseClick(about_->Image3, Qt::LeftButton);
    QVERIFY(about_->Image3->isHidden());
    QVERIFY(!about_->Memo1->isHidden());
    QTest::mouseClick(about_->Image2, Qt::LeftButton);
    QVERIFY(!about_->isVisible());
}

void TestAbout::webAddressOpensThroughTheShell() {
    // The recorder is not handed to the window; it has to exist before the click and live until
    // its list is compared.
    RecordingShellOpener shell;
    about_->show();
    QTest::mouseClick(about_->Label6, Qt::LeftButton);
    QCOMPARE(shell.opened, QList<QUrl>{QUrl(MakerWebAddress())});
    QVERIFY(about_->Label4->isHidden());
}

void TestAbout::webAddressThatCannotBeOpenedIsTold() {
    ScriptedPrompter prompts;
    // Set after the window was built, so the message must take its language at the time of the
    // click.
    cglobal::Language = ScreenLanguage::English;
    RecordingShellOpener shell;
    // A refused address is still recorded, so the test can tell a failed attempt from none.
    shell.accepts = false;
    about_->show();
    QTest::mouseClick(about_->Label6, Qt::LeftButton);
    QCOMPARE(shell.opened, QList<QUrl>{QUrl(MakerWebAddress())});
    QCOMPARE(prompts.texts(), QStringList{"Cannot open " + MakerWebAddress() + "."});
}

// The widget under the mouse and the label whose colour is checked are separate columns, because
// pointing at one can recolour another: Panel1 greys Label6, and Label9 turns Label8 black.
void TestAbout::hoverColours_data() {
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("background greys the web addresses") << "Panel1"
                                                        << "Label6" << QColor(0x80, 0x80, 0x80);
    QTest::newRow("web address") << "Label6"
                                 << "Label6" << QColor(Qt::black);
    QTest::newRow("notice") << "Label8"
                            << "Label8" << QColor(0x00, 0x80, 0x00);
    QTest::newRow("line under the version") << "Label9"
                                            << "Label8" << QColor(Qt::black);
}

void TestAbout::hoverColours() {
    QFETCH(QString, over);
    QFETCH(QString, changed);
    QFETCH(QColor, colour);
    about_->show();
    // The names in the rows are looked up as object names, so they must match those set in the
    // window.
    QWidget *target = about_->findChild<QWidget *>(over);
    // Sent straight to the widget, the move arrives without a real pointer and whether or not
    // mouse tracking is on.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    if (over == "Label9") { // green first, so that black is a change
        QMouseEvent green(QEvent::MouseMove, QPointF(2, 2), about_->Label8->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(about_->Label8, &green);
    }
    QApplication::sendEvent(target, &move);
    QCOMPARE(about_->findChild<QLabel *>(changed)->palette().color(QPalette::WindowText), colour);
}

void TestAbout::databaseKindShown() {
    // The window is not shown here, so the text has to be in place once it is built.
    QCOMPARE(about_->Label11->text(), QString("3"));
}

void TestAbout::supportWindowTexts() {
    // Nothing here deletes the window; the QPointer turns null when it deletes itself.
    QPointer<TAdvice> advice = new TAdvice;
    advice->show();
    QCOMPARE(advice->size(), QSize(546, 295));
    QCOMPARE(advice->Label5->text(), QString("ทุกวัน จันทร์ - เสาร์ 9.30 - 18.00 น. ยกเว้นวันหยุดราชการ และเทศกาล"));
    QVERIFY(advice->Label2->text().startsWith("ติดตามข้อมูล ความเคลื่อนไหว update โปรแกรม ที่"));
    QVERIFY(advice->Label6->text().startsWith("Email : "));
    QTest::mouseClick(advice->Label5, Qt::LeftButton);
    QVERIFY(advice->isVisible());
    advice->close();
    // Closing only posts the deletion, so it is carried out here before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!advice);
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
