// The Linux desktop's screen lock and idle time as the observers read
// them: a private session bus of the test's own, where the test offers the
// desktop's screen-saver service.

#include "app/activity/desktopactivity.h"

#include "support/testmain.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QtTest>

namespace {

// The desktop's screen-saver service, as the test scripts it.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    bool active = true;
    uint idleSeconds = 42;

public slots:
    bool GetActive() { return active; }
    uint GetSessionIdleTime() { return idleSeconds; }

signals:
    void ActiveChanged(bool active);
};

} // namespace

class TestDesktopActivity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void lockStateAndIdleTimeComeFromTheBus();
    void withoutTheServiceNothingIsLockedOrIdle();

private:
    QProcess m_bus;
    FakeScreenSaver m_screenSaver;
};

void TestDesktopActivity::initTestCase()
{
    // No display: the X fallback has nothing to read either.
    qunsetenv("DISPLAY");
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!m_bus.waitForStarted(5000))
        QSKIP("dbus-daemon cannot run here");
    QTRY_VERIFY(m_bus.canReadLine());
    const QByteArray address = m_bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestDesktopActivity::cleanupTestCase()
{
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }
}

void TestDesktopActivity::lockStateAndIdleTimeComeFromTheBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_screenSaver,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

    std::unique_ptr<DesktopActivitySource> source = DesktopActivitySource::createNative();
    // Asked once at the start, then followed through the desktop's signal.
    QTRY_VERIFY(source->isSessionLocked());
    emit m_screenSaver.ActiveChanged(false);
    QTRY_VERIFY(!source->isSessionLocked());
    emit m_screenSaver.ActiveChanged(true);
    QTRY_VERIFY(source->isSessionLocked());
    QCOMPARE(source->userIdleDuration(), qint64(42));
    m_screenSaver.idleSeconds = 7;
    QCOMPARE(source->userIdleDuration(), qint64(7));

    bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
}

void TestDesktopActivity::withoutTheServiceNothingIsLockedOrIdle()
{
    std::unique_ptr<DesktopActivitySource> source = DesktopActivitySource::createNative();
    QCOMPARE(source->userIdleDuration(), qint64(0));
    QVERIFY(!source->isSessionLocked());
}

VESTO_TEST_GUILESS_MAIN(TestDesktopActivity)
#include "tst_desktopactivity.moc"
