// A window's connection and the statements its line work keeps prepared on it.

#include "core/cglobal.h"
#include "dbsupport.h"
#include "ui/windowsupport.h"

#include <QTest>
#include <QWidget>

class TestWindowConnection : public QObject {
    Q_OBJECT
private slots:
    void statementsFollowTheConnection();
};

// Prepared statements belong to one connection: closed, there are none; opened again, they are
// prepared anew on the new connection and read what it reads.
void TestWindowConnection::statementsFollowTheConnection() {
    TestDb t;
    QVERIFY(t.ok());
    QVERIFY(t.exec("insert into how (how_no, how_type) values ('H1', 'first')"));
    QWidget window;
    window.setObjectName("Tsome_window");
    WindowConnection connection(&window);
    QVERIFY(connection.statements() == nullptr);
    QVERIFY(connection.open());
    StatementCache *first = connection.statements();
    QVERIFY(first != nullptr);
    QCOMPARE(connection.statements(), first);
    const QString sql = "select how_type from how where how_no = ?";
    QCOMPARE(ValueCached(connection.db(), first, sql, {"H1"}).toString(), QString("first"));
    connection.close();
    QVERIFY(connection.statements() == nullptr);
    QVERIFY(t.exec("update how set how_type = 'second'"));
    QVERIFY(connection.open());
    StatementCache *again = connection.statements();
    QVERIFY(again != nullptr);
    QCOMPARE(again->db().connectionName(), connection.db().connectionName());
    QCOMPARE(ValueCached(connection.db(), again, sql, {"H1"}).toString(), QString("second"));
}

QTEST_MAIN(TestWindowConnection)
#include "tst_windowconnection.moc"
