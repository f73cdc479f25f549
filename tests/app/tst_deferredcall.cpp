// A call requested from outside before the program can place it: it waits
// for the assigned device, the call notifications and, for a forced agent
// role, that role's login; then it is placed once.

#include "app/arguments/appagentroles.h"
#include "app/arguments/apparguments.h"
#include "app/arguments/appargumentshandler.h"

#include "core/readyqobject.h"
#include "data/calls/callbridge.h"
#include "data/calls/devicebridge.h"
#include "data/hub/datamanager.h"

#include "support/testmain.h"

#include <QtTest>

namespace {

class FakeNotifications : public ReadyQObject
{
public:
    using ReadyObject::setReady;
};

class FakeRoles : public AppAgentRoles
{
public:
    bool isReady() const override { return ready; }
    QString roleId(const QString &nameOrNumber) const override { return ids.value(nameOrNumber); }
    QStringList loggedInRoles() const override { return loggedIn; }

    void setReady(bool value)
    {
        ready = value;
        emit readyChanged(value);
    }
    void setLoggedIn(const QStringList &roles)
    {
        loggedIn = roles;
        emit loggedInChanged(roles);
    }

    bool ready = false;
    QMap<QString, QString> ids;
    QStringList loggedIn;
};

void setDevice(DeviceState state)
{
    DeviceBridge::instance()->notifyDeviceChanged(Device(DeviceType::Desk, QStringLiteral("201")));
    DeviceBridge::instance()->notifyDeviceStateChanged(state);
}

QStringList calls(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &arguments : spy)
        out.append(arguments.at(0).toString() + QLatin1Char('/') + arguments.at(1).toString());
    return out;
}

} // namespace

class TestDeferredCall : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void callWaitsForDeviceAndNotifications();
    void forcedRoleWaitsForItsLogin();
    void unknownForcedRoleIsNeverPlaced();

private:
    void setUpHandler(AppArgumentsHandler &handler, DataManager &hub, FakeNotifications &notifications);
};

void TestDeferredCall::init()
{
    AppArguments::instance() = AppArguments();
    setDevice(DeviceState::NoDevice);
}

void TestDeferredCall::setUpHandler(AppArgumentsHandler &handler, DataManager &hub, FakeNotifications &notifications)
{
    handler.setDataManager(&hub);
    handler.setCallNotifications(&notifications);
}

void TestDeferredCall::callWaitsForDeviceAndNotifications()
{
    DataManager hub(nullptr, nullptr);
    FakeNotifications notifications;
    AppArgumentsHandler handler;
    setUpHandler(handler, hub, notifications);
    QSignalSpy placed(CallBridge::instance(), &CallBridge::callRequested);

    handler.processMessage(QStringLiteral("call=+15551234"));
    QCOMPARE(AppArguments::instance().callNumber, QStringLiteral("+15551234"));
    setDevice(DeviceState::AssignedDevice);
    QVERIFY(placed.isEmpty());
    notifications.setReady(true);
    QCOMPARE(calls(placed), QStringList {"+15551234/"});

    // Once everything was ready, a call is placed at once...
    handler.processMessage(QStringLiteral("call=300"));
    QCOMPARE(calls(placed), (QStringList {"+15551234/", "300/"}));
    // ...or, while the device is away, kept and never placed later.
    setDevice(DeviceState::NoDevice);
    handler.processMessage(QStringLiteral("call=301"));
    QCOMPARE(AppArguments::instance().callNumber, QStringLiteral("301"));
    setDevice(DeviceState::AssignedDevice);
    notifications.setReady(false);
    notifications.setReady(true);
    QCOMPARE(placed.count(), 2);
}

void TestDeferredCall::forcedRoleWaitsForItsLogin()
{
    DataManager hub(nullptr, nullptr);
    FakeNotifications notifications;
    FakeRoles roles;
    roles.ids.insert(QStringLiteral("Sales"), QStringLiteral("role-7"));
    AppArgumentsHandler handler;
    setUpHandler(handler, hub, notifications);
    handler.setAgentRoles(&roles);
    AppArguments::instance().activeRole = QStringLiteral("Sales");
    QSignalSpy placed(CallBridge::instance(), &CallBridge::callRequested);

    handler.processMessage(QStringLiteral("call=400"));
    setDevice(DeviceState::AssignedDevice);
    notifications.setReady(true);
    roles.setReady(true);
    QVERIFY(placed.isEmpty());
    roles.setLoggedIn({QStringLiteral("role-1")});
    QVERIFY(placed.isEmpty());
    roles.setLoggedIn({QStringLiteral("role-1"), QStringLiteral("role-7")});
    QCOMPARE(calls(placed), QStringList {"400/role-7"});
}

void TestDeferredCall::unknownForcedRoleIsNeverPlaced()
{
    DataManager hub(nullptr, nullptr);
    FakeNotifications notifications;
    FakeRoles roles;
    AppArgumentsHandler handler;
    setUpHandler(handler, hub, notifications);
    handler.setAgentRoles(&roles);
    AppArguments::instance().activeRole = QStringLiteral("Nobody");
    QSignalSpy placed(CallBridge::instance(), &CallBridge::callRequested);

    handler.processMessage(QStringLiteral("call=500"));
    setDevice(DeviceState::AssignedDevice);
    notifications.setReady(true);
    roles.setReady(true);
    roles.setLoggedIn({QStringLiteral("role-1")});
    handler.processMessage(QStringLiteral("call=501"));
    QVERIFY(placed.isEmpty());
    QCOMPARE(AppArguments::instance().callNumber, QStringLiteral("501"));
}

VESTO_TEST_GUILESS_MAIN(TestDeferredCall)
#include "tst_deferredcall.moc"
