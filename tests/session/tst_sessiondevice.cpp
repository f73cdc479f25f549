// Binding the user's device against the test PBX: bind, release, bind by
// call, the remembered device after login and its history.

#include "sessionfixture.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"

#include "core/chronometatypes.h"

#include "support/testmain.h"

using namespace SessionTest;

class TestSessionDevice : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bindAndRelease();
    void refusedBindIsReported();
    void bindByCall();
    void history_data();
    void history();
    void rememberedDeviceIsBoundAfterLogin_data();
    void rememberedDeviceIsBoundAfterLogin();
    void callOperationsNeedADevice();
    void devicePasswordIsNotLogged();

private:
    void watchDevice();
    static void writeProfile(const QString &key, const QVariant &value);
    static QVariant readProfile(const QString &key);

    std::unique_ptr<MessageRecorder> m_messages;
};

void TestSessionDevice::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    scriptPeer();
    createSession();
    watchDevice();
}

void TestSessionDevice::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(4000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    stopPeer();
}

void TestSessionDevice::watchDevice()
{
    CstaSession *s = m_session.get();
    m_log.record(s, &CstaSession::deviceChanged, "deviceChanged");
    m_log.record(s, &CstaSession::deviceActiveStateChanged, "deviceActive");
    m_log.record(s, &CstaSession::assignDeviceByCallAvailable, "byCallAvailable");
    m_log.record(s, &CstaSession::unmanagedDevicePasswordChanged, "devicePassword");
}

void TestSessionDevice::writeProfile(const QString &key, const QVariant &value)
{
    Settings settings(profileKey());
    settings.setValue(key, value);
}

QVariant TestSessionDevice::readProfile(const QString &key)
{
    const Settings settings(profileKey());
    return settings.value(key);
}

void TestSessionDevice::bindAndRelease()
{
    QVERIFY(loginAndLoad());
    m_log.clear();
    m_session->assignDevice(Device(DeviceType::Desk, QStringLiteral("201")));
    QCOMPARE(toString(m_session->deviceState()), toString(DeviceState::AssignDeviceStarted));
    const auto requests = waitForRequests("AssignDevice");
    QCOMPARE(requests.size(), std::size_t(1));
    QCOMPARE(requestValue(requests.front(), QStringLiteral("deviceID")), QStringLiteral("201"));

    m_peer->pushEvent(assignedEvent("201"));
    QTRY_COMPARE(toString(m_session->deviceState()), toString(DeviceState::AssignedDevice));
    QVERIFY(m_session->device() == Device(DeviceType::Desk, QStringLiteral("201")));
    QVERIFY(m_session->isDeviceActive());
    QCOMPARE(readProfile(cDevice).toString(), QStringLiteral("201"));
    QCOMPARE(readProfile(cDeviceType).toString(), QStringLiteral("Device"));
    QCOMPARE(readProfile(cDeviceHistory).toStringList(), QStringList {"201"});

    // The same binding again changes nothing.
    const int entries = m_log.entries.size();
    m_peer->pushEvent(assignedEvent("201"));
    QTRY_VERIFY(m_messages->contains("deviceAssignedAsync() deviceId(201) is already the same"));
    QCOMPARE(m_log.entries.size(), entries);

    m_session->cancelAssignDevice();
    QCOMPARE(toString(m_session->deviceState()), toString(DeviceState::DeviceCanceling));
    QTRY_COMPARE(toString(m_session->deviceState()), toString(DeviceState::NoDevice));
    QVERIFY(m_session->device() == Device());
    QCOMPARE(readProfile(cDevice).toString(), QString());
    QCOMPARE(readProfile(cDeviceHistory).toStringList(), QStringList {"201"});
    QCOMPARE(m_log.only({"deviceStateChanged"}),
             (QStringList {"deviceStateChanged(AssignDeviceStarted)", "deviceStateChanged(AssignedDevice)",
                           "deviceStateChanged(DeviceCanceling)", "deviceStateChanged(NoDevice)"}));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionDevice::refusedBindIsReported()
{
    QVERIFY(loginAndLoad());
    m_peer->answer("AssignDevice", "<CSTAErrorCode><privateErrorCode>Device is busy</privateErrorCode></CSTAErrorCode>");
    m_session->assignDevice(Device(DeviceType::Desk, QStringLiteral("209")));
    QTRY_COMPARE(toString(m_session->deviceState()), toString(DeviceState::AssignDeviceFailed));
    QTRY_VERIFY(m_log.entries.contains("errorOccurred(Device is busy)"));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionDevice::bindByCall()
{
    QVERIFY(loginAndLoad());
    m_peer->answer("AssignDeviceByCall", "<AssignDeviceByCallResponse><number> *77123 </number><timeout>60</timeout>"
                                         "<success>true</success></AssignDeviceByCallResponse>");
    m_peer->answer("CancelAssignDeviceByCall", "<CancelAssignDeviceByCallResponse/>");
    // The answer is told from the worker thread: received here, queued.
    QString number;
    std::chrono::seconds timeout {0};
    int offers = 0;
    const QMetaObject::Connection connection =
        connect(m_session.get(), &CstaSession::assignDeviceByCallAvailable, this,
                [&](const QString &offered, std::chrono::seconds seconds) {
                    number = offered;
                    timeout = seconds;
                    ++offers;
                });
    m_session->assignDeviceByCall();
    QTRY_COMPARE_WITH_TIMEOUT(offers, 1, 30000);
    disconnect(connection);
    QCOMPARE(number, QStringLiteral("*77123"));
    QCOMPARE(timeout, std::chrono::seconds(60));
    QCOMPARE(m_session->assignByCallNumber(), QStringLiteral("*77123"));

    // One bind by call at a time; a cancel request alone does not end it.
    m_session->assignDeviceByCall();
    QVERIFY(m_messages->contains("assignDeviceByCall() another request(*77123) is in progress!"));
    m_session->cancelAssignDeviceByCall();
    QCOMPARE(waitForRequests("CancelAssignDeviceByCall").size(), std::size_t(1));
    QCOMPARE(m_session->assignByCallNumber(), QStringLiteral("*77123"));

    // The user calls from the phone: it is bound.
    m_peer->pushEvent("<AssignDeviceByCallEvent><deviceID>301</deviceID><success>true</success>"
                      "</AssignDeviceByCallEvent>");
    const auto binds = waitForRequests("AssignDevice");
    QCOMPARE(binds.size(), std::size_t(1));
    QCOMPARE(requestValue(binds.front(), QStringLiteral("deviceID")), QStringLiteral("301"));
    QCOMPARE(m_session->assignByCallNumber(), QString());
    QCOMPARE(m_peer->receivedWithRoot("AssignDeviceByCall").size(), std::size_t(1));
}

void TestSessionDevice::history_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::addColumn<QStringList>("expectedTypes");
    const QString me = loginName(); // the softphone's device id
    const QStringList ids {"201", me, "201"};
    const QStringList types {"Device", "Softphone", "External"};
    QTest::newRow("desk: every entry of its id goes") << ids << types << "201" << QStringList {"201", me}
                                                      << QStringList {"Device", "Softphone"};
    QTest::newRow("softphone: every softphone entry goes")
        << QStringList {"201", "wjs." + me, "201"} << types << me << QStringList {me, "201", "201"}
        << QStringList {"Softphone", "Device", "External"};
    QTest::newRow("ids without types are desk devices")
        << QStringList {"203", "204", "205"} << QStringList() << "206" << QStringList {"206", "203", "204", "205"}
        << QStringList {"Device", "Device", "Device", "Device"};
    QTest::newRow("sizes out of step") << QStringList {"203", "204", "205"} << QStringList {"Device", "External"}
                                       << "204" << QStringList {"204", "203", "205"}
                                       << QStringList {"Device", "Device"};
}

void TestSessionDevice::history()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, types);
    QFETCH(QString, bound);
    QFETCH(QStringList, expectedIds);
    QFETCH(QStringList, expectedTypes);
    writeProfile(cDeviceHistory, ids);
    writeProfile(cDeviceTypeHistory, types);
    QVERIFY(loginAndLoad());
    m_peer->pushEvent(assignedEvent(bound.toStdString()));
    QTRY_COMPARE(toString(m_session->deviceState()), toString(DeviceState::AssignedDevice));
    QCOMPARE(readProfile(cDeviceHistory).toStringList(), expectedIds);
    QCOMPARE(readProfile(cDeviceTypeHistory).toStringList(), expectedTypes);
    if (ids.size() != types.size() && !types.isEmpty())
        QVERIFY(m_messages->contains(QStringLiteral("history sizes: %1, %2 not in sync").arg(ids.size()).arg(types.size()).toUtf8().constData()));
}

void TestSessionDevice::rememberedDeviceIsBoundAfterLogin_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");
    QTest::newRow("remembered") << QString() << "205";
    QTest::newRow("command line wins") << "5555" << "5555";
}

void TestSessionDevice::rememberedDeviceIsBoundAfterLogin()
{
    QFETCH(QString, argument);
    QFETCH(QString, expected);
    writeProfile(cDevice, QStringLiteral("205"));
    writeProfile(cDeviceType, QStringLiteral("Device"));
    m_session->setBindDeviceArgument(argument);
    QVERIFY(loginAndLoad());
    const auto binds = waitForRequests("AssignDevice");
    QCOMPARE(binds.size(), std::size_t(1));
    QCOMPARE(requestValue(binds.front(), QStringLiteral("deviceID")), expected);
    // Asked once the monitor runs, not before.
    const auto frames = m_peer->received();
    bool monitorSeen = false;
    for (const auto &frame : frames) {
        const std::string root = TestPbxPeer::rootName(frame.document);
        monitorSeen = monitorSeen || root == "MonitorStart";
        if (root == "AssignDevice")
            QVERIFY(monitorSeen);
    }
}

void TestSessionDevice::callOperationsNeedADevice()
{
    QVERIFY(loginAndLoad());
    m_session->makeCall(QStringLiteral("300"));
    m_session->answerCall(QStringLiteral("c1"));
    QTRY_COMPARE(m_log.entries.count("errorOccurred(You must bind to device before initiating call operation)"), 2);
    QVERIFY(m_peer->receivedWithRoot("MakeCall").empty());
    QVERIFY(m_peer->receivedWithRoot("AnswerCall").empty());
}

void TestSessionDevice::devicePasswordIsNotLogged()
{
    QVERIFY(loginAndLoad());
    m_peer->pushEvent("<DevicePswChanged><NewPsw>dev-secret-42</NewPsw></DevicePswChanged>");
    QVERIFY(waitFor("devicePassword(dev-secret-42)"));
    QVERIFY(!m_messages->lines().join('\n').contains(QStringLiteral("dev-secret-42")));
}

VESTO_TEST_GUILESS_MAIN(TestSessionDevice)
#include "tst_sessiondevice.moc"
