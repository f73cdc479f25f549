// The session object without a PBX: its log bridge, its session-driven
// managers, the handlers it writes into the callback table and the error
// rule before the device monitor runs.

#include "session/cstagroupmanager.h"
#include "session/cstalogproxy.h"
#include "session/cstamanagerobject.h"
#include "session/cstasession.h"

#include "app/base/log/loghandler.h"

#include "csta/events/cstacallbacks.h"
#include "csta/events/cstaerrorevent.h"
#include "csta/events/deviceevents.h"
#include "csta/support/logger.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

class RecordingManager : public CstaManagerObject
{
public:
    RecordingManager(CstaSession *session, QStringList *calls, const QString &name)
        : CstaManagerObject(session)
        , m_calls(calls)
        , m_name(name)
    {
    }
    void loadLocal() override { m_calls->append(m_name + ".loadLocal"); }
    void loadKiv() override { m_calls->append(m_name + ".loadKiv"); }
    void clear() override { m_calls->append(m_name + ".clear"); }
    void clearKiv() override { m_calls->append(m_name + ".clearKiv"); }
    void connectCallbacks(_CSTACallbacks &) override { m_calls->append(m_name + ".connect"); }

private:
    QStringList *m_calls;
    QString m_name;
};

} // namespace

class TestSessionObject : public QObject
{
    Q_OBJECT

private slots:
    void logProxyLines_data();
    void logProxyLines();
    void logBridgeLivesWithTheSession();
    void managersInTheirOrder();
    void callbackTable();
    void errorsWaitForTheMonitor();
    void deviceEventAfterDestructionIsDropped();
};

void TestSessionObject::logProxyLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("written");
    QTest::newRow("empty line") << QByteArray() << QStringLiteral("[csta.lib] ");
    QTest::newRow("utf-8 kept") << QByteArray("Grüße aus Köln") << QStringLiteral("[csta.lib] Grüße aus Köln");
}

void TestSessionObject::logProxyLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, written);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.log"));
    LogHandler::instance().setContext(LogCtxBuilder().setAlwaysEnabled().setFilePath(path).build());
    CstaLogProxy proxy;
    proxy << line.toStdString();
    LogHandler::instance().setContext(LogCtx());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(written + QLatin1Char('\n')), qPrintable(text));
}

void TestSessionObject::logBridgeLivesWithTheSession()
{
    {
        CstaSession session;
        QVERIFY(dynamic_cast<CstaLogProxy *>(GLogger));
    }
    QCOMPARE(GLogger, nullptr);
}

void TestSessionObject::managersInTheirOrder()
{
    CstaSession session;
    QStringList calls;
    // Installed in another order than they are visited; the chat groups
    // are the session's own.
    const QList<QPair<CstaSession::ManagerObject, QString>> managers = {
        {CstaSession::ManagerObject::Draft, "draft"},
        {CstaSession::ManagerObject::SpeedDial, "speedDial"},
        {CstaSession::ManagerObject::Conference, "conference"},
    };
    for (const auto &entry : managers)
        session.installManagerObject(entry.first, new RecordingManager(&session, &calls, entry.second));
    // A taken slot keeps its manager.
    auto *second = new RecordingManager(&session, &calls, "second");
    session.installManagerObject(CstaSession::ManagerObject::ChatGroup, second);
    QCOMPARE(session.managerObject(CstaSession::ManagerObject::ChatGroup), session.chatGroupManager());
    delete second;
    QStringList visited;
    session.foreachManager([&](CstaManagerObject *manager) {
        if (manager == session.chatGroupManager()) {
            visited.append("chatGroup");
            return;
        }
        calls.clear();
        manager->loadKiv();
        visited.append(calls.value(0).section('.', 0, 0));
    });
    QCOMPARE(visited, (QStringList {"conference", "chatGroup", "speedDial", "draft"}));

    CstaManagerObject *conference = session.managerObject(CstaSession::ManagerObject::Conference);
    QCOMPARE(conference->csta(), &session);
    QVERIFY(!conference->ready());
    conference->notify(true);
    QVERIFY(conference->ready());
    conference->notify(false);
    QVERIFY(!conference->ready());

    // The session's table asks every manager after its own handlers.
    calls.clear();
    _CSTACallbacks table;
    session.connectCallbacks(table);
    QCOMPARE(calls, (QStringList {"conference.connect", "speedDial.connect", "draft.connect"}));
    QVERIFY(!table.onImGroups.empty());
}

void TestSessionObject::callbackTable()
{
    CstaSession session;
    _CSTACallbacks table;
    session.connectCallbacks(table);
    QVERIFY(!table.onDelivered.empty());
    QVERIFY(!table.onEstablished.empty());
    QVERIFY(!table.onConnectionCleared.empty());
    QVERIFY(!table.onHeld.empty());
    QVERIFY(!table.onDeviceAssigned.empty());
    QVERIFY(!table.onDeviceStateChanged.empty());
    QVERIFY(!table.onCstaError.empty());
    // Members of other fillers stay untouched.
    QVERIFY(table.onLogout.empty());
    QVERIFY(table.onMsgFileParams.empty());
    QVERIFY(table.onKivCapabilities.empty());
}

void TestSessionObject::errorsWaitForTheMonitor()
{
    CstaSession session;
    QSignalSpy errors(&session, &CstaSession::errorOccurred);
    _CSTACallbacks table;
    session.connectCallbacks(table);
    ErrorParams params;
    params.operation = "bind refused";
    params.area = CSTAErrorArea::Bind;
    QTest::ignoreMessage(QtWarningMsg, "handleError() error(device, bind refused)");
    table.onCstaError(params);
    QCoreApplication::processEvents();
    // Not shown before the device monitor runs.
    QCOMPARE(errors.count(), 0);
}

void TestSessionObject::deviceEventAfterDestructionIsDropped()
{
    _CSTACallbacks table;
    {
        CstaSession session;
        session.connectCallbacks(table);
    }
    AssignParams params;
    params.deviceId = "201";
    table.onDeviceAssigned(params); // must neither crash nor post
    QCoreApplication::processEvents();
}

VESTO_TEST_GUILESS_MAIN(TestSessionObject)
#include "tst_sessionobject.moc"
