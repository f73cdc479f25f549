// The device monitor after login against the test PBX: start, refusal, stop,
// abort and late answers.

#include "connectionfixture.h"

#include "connection/monitor/kivmonitorhandler.h"

#include "csta/api/cstawrapper.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ConnectionTest;

namespace {
const char kStarted[] = "<MonitorStartResponse><monitorCrossRefID>77</monitorCrossRefID></MonitorStartResponse>";
const char kRefused[] = "<CSTAErrorCode><operation>invalidDeviceID</operation></CSTAErrorCode>";
} // namespace

class TestMonitorHandler : public QObject, public PeerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyExtension();
    void startOnce();
    void refusedStart();
    void stopWhileStartingWaits();
    void stopAndAbort_data();
    void stopAndAbort();

private:
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<CstaWrapper> m_wrapper;
    std::unique_ptr<KivMonitorHandler> m_monitor;
};

void TestMonitorHandler::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_wrapper.reset(new CstaWrapper(_CSTACallbacks()));
    const QByteArray url = peerUrl().toString().toLatin1();
    QCOMPARE(m_wrapper->CstaConnect(url.constData(), true, false), 0);
    QVERIFY(m_peer->waitForConnection(1, 5000));
    m_monitor.reset(new KivMonitorHandler(m_wrapper.get()));
}

void TestMonitorHandler::cleanup()
{
    m_wrapper.reset();
    m_monitor.reset();
    m_messages.reset();
    stopPeer();
}

void TestMonitorHandler::emptyExtension()
{
    m_monitor->startMonitor(QString());
    QVERIFY(m_messages->contains("KivMonitorHandler::startMonitor: extension is empty"));
    QCOMPARE(m_monitor->status(), KivMonitorStatus::Idle);
    QVERIFY(m_peer->receivedWithRoot("MonitorStart").empty());
}

void TestMonitorHandler::startOnce()
{
    m_peer->answer("MonitorStart", kStarted, 100);
    QSignalSpy ready(m_monitor.get(), &ReadyQObject::readyDidChange);
    m_monitor->startMonitor("201");
    QCOMPARE(m_monitor->status(), KivMonitorStatus::Starting);
    QVERIFY(!m_monitor->isReady());
    m_monitor->startMonitor("201"); // one at a time
    QTRY_COMPARE(m_monitor->status(), KivMonitorStatus::Started);
    QVERIFY(m_monitor->isReady());
    QCOMPARE(m_monitor->monitorId(), QString("77"));
    QCOMPARE(ready.count(), 1);
    m_monitor->startMonitor("201");
    QCOMPARE(m_peer->receivedWithRoot("MonitorStart").size(), std::size_t(1));
    QVERIFY(m_peer->receivedWithRoot("MonitorStart")[0].document.find("<deviceObject>201</deviceObject>")
            != std::string::npos);
}

void TestMonitorHandler::refusedStart()
{
    m_peer->answer("MonitorStart", kRefused);
    QSignalSpy errors(m_monitor.get(), &KivMonitorHandler::errorOccurred);
    m_monitor->startMonitor("201");
    QTRY_COMPARE(errors.count(), 1);
    QVERIFY(!errors.first().first().value<BasicError>().text().isEmpty());
    QCOMPARE(m_monitor->status(), KivMonitorStatus::Idle);
    QVERIFY(!m_monitor->isReady());
}

void TestMonitorHandler::stopWhileStartingWaits()
{
    m_peer->answer("MonitorStart", kStarted, 100);
    m_monitor->startMonitor("201");
    m_monitor->stopMonitor(); // nothing while starting
    QTRY_COMPARE(m_monitor->status(), KivMonitorStatus::Started);
    QVERIFY(m_peer->receivedWithRoot("MonitorStop").empty());
}

void TestMonitorHandler::stopAndAbort_data()
{
    QTest::addColumn<bool>("abort");
    QTest::addColumn<QByteArray>("stopAnswer");
    QTest::addColumn<int>("errors");
    QTest::newRow("stop") << false << QByteArray("<MonitorStopResponse/>") << 0;
    QTest::newRow("stop refused") << false << QByteArray(kRefused) << 1;
    QTest::newRow("abort, late refusal ignored") << true << QByteArray(kRefused) << 0;
}

void TestMonitorHandler::stopAndAbort()
{
    QFETCH(bool, abort);
    QFETCH(QByteArray, stopAnswer);
    QFETCH(int, errors);
    m_peer->answer("MonitorStart", kStarted);
    m_monitor->startMonitor("201");
    QTRY_COMPARE(m_monitor->status(), KivMonitorStatus::Started);
    m_peer->answer("MonitorStop", stopAnswer.toStdString());
    QSignalSpy errorSpy(m_monitor.get(), &KivMonitorHandler::errorOccurred);
    if (abort) {
        m_monitor->abort();
        QCOMPARE(m_monitor->status(), KivMonitorStatus::Idle); // at once
    } else {
        m_monitor->stopMonitor();
        QCOMPARE(m_monitor->status(), KivMonitorStatus::Stopping);
        QVERIFY(m_monitor->isReady()); // still ready while stopping
    }
    QTRY_VERIFY(m_messages->contains("KivMonitorHandlerPrivate::monitorStopped"));
    QCOMPARE(m_monitor->status(), KivMonitorStatus::Idle);
    QCOMPARE(errorSpy.count(), errors);
    QVERIFY(m_peer->receivedWithRoot("MonitorStop")[0].document.find("77") != std::string::npos);
}

VESTO_TEST_GUILESS_MAIN(TestMonitorHandler)
#include "tst_monitorhandler.moc"
