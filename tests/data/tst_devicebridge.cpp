// The device bridge on its own: its requests, the values it keeps, the
// offer to bind by call, the delayed softphone restore, the report of a
// device that stays inactive and the softphone's volume and mute.

#include "app/base/error/errorbridge.h"
#include "data/calls/devicebridge.h"
#include "session/sessiontypesregistration.h"

#include "fakesoftphone.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

class TestDeviceBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerSessionTypes();
        registerDeviceTypes();
    }
    void init();
    void cleanup() { DeviceBridge::instance()->reset(); }

    void requestsNeedADeviceId();
    void reAssignDevice_data();
    void reAssignDevice();
    void deviceChangeEndsTheOffer();
    void offerNeedsNumberAndTimeout_data();
    void offerNeedsNumberAndTimeout();
    void restore_data();
    void restore();
    void restoreWaitStartsAnew();
    void inactiveDeviceIsReported();
    void volumeScale_data();
    void volumeScale();
    void softPhoneVolumeAndMute();
    void callNotificationsReady();
    void crmChangeRestartsTheSoftPhone();

private:
    DeviceBridge *bridge() const { return DeviceBridge::instance(); }
    FakeSoftPhone m_phone;
};

void TestDeviceBridge::init()
{
    // The bridge is process-wide: every test starts from a fresh one.
    DeviceBridge::instance()->reset();
    DeviceBridge::instance()->disconnect();
    m_phone = FakeSoftPhone();
}

void TestDeviceBridge::requestsNeedADeviceId()
{
    QSignalSpy assign(bridge(), &DeviceBridge::deviceAssignRequested);
    QSignalSpy softphone(bridge(), &DeviceBridge::softPhoneAssignRequested);
    QVERIFY(!bridge()->assignDevice(Device(DeviceType::Desk, QString())));
    QCOMPARE(assign.count(), 0);
    QVERIFY(bridge()->assignDevice(Device(DeviceType::External, QStringLiteral("5551234"))));
    QCOMPARE(assign.count(), 1);
    bridge()->assignSoftPhone();
    QCOMPARE(softphone.count(), 1);
}

void TestDeviceBridge::reAssignDevice_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("deviceRequests");
    QTest::addColumn<int>("softPhoneRequests");
    QTest::newRow("not bound") << int(DeviceState::AssignDeviceStarted) << int(DeviceType::Desk) << "201" << 0 << 0;
    QTest::newRow("desk phone") << int(DeviceState::AssignedDevice) << int(DeviceType::Desk) << "201" << 1 << 0;
    QTest::newRow("softphone") << int(DeviceState::AssignedDevice) << int(DeviceType::Softphone) << "wjs.bob" << 0
                               << 1;
    QTest::newRow("bound, no id") << int(DeviceState::AssignedDevice) << int(DeviceType::Desk) << "" << 0 << 0;
}

void TestDeviceBridge::reAssignDevice()
{
    QFETCH(int, state);
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(int, deviceRequests);
    QFETCH(int, softPhoneRequests);
    bridge()->notifyDeviceChanged(Device(DeviceType(type), id));
    bridge()->notifyDeviceStateChanged(DeviceState(state));
    QSignalSpy assign(bridge(), &DeviceBridge::deviceAssignRequested);
    QSignalSpy softphone(bridge(), &DeviceBridge::softPhoneAssignRequested);
    bridge()->reAssignDevice();
    QCOMPARE(assign.count(), deviceRequests);
    QCOMPARE(softphone.count(), softPhoneRequests);
    if (deviceRequests)
        QCOMPARE(assign.first().at(0).value<Device>(), Device(DeviceType(type), id));
}

void TestDeviceBridge::deviceChangeEndsTheOffer()
{
    QStringList order;
    connect(bridge(), &DeviceBridge::deviceByCallCanceled, this, [&order] { order << "canceled"; });
    connect(bridge(), &DeviceBridge::deviceChanged, this, [&order] { order << "device"; });
    QSignalSpy active(bridge(), &DeviceBridge::softPhoneActiveChanged);
    bridge()->notifyDeviceByCallAvailable(QStringLiteral("*77123"), 60s);
    QVERIFY(bridge()->isAssignDeviceByCallActive());
    bridge()->notifyDeviceChanged(Device(DeviceType::Softphone, QStringLiteral("wjs.bob")));
    QCOMPARE(order, (QStringList{"canceled", "device"}));
    QVERIFY(!bridge()->isAssignDeviceByCallActive());
    QCOMPARE(active.last().at(0).toBool(), true);
    // With no offer open nothing is canceled; a softphone without id is no softphone.
    bridge()->notifyDeviceChanged(Device(DeviceType::Softphone, QString()));
    QCOMPARE(order, (QStringList{"canceled", "device", "device"}));
    QCOMPARE(active.last().at(0).toBool(), false);
}

void TestDeviceBridge::offerNeedsNumberAndTimeout_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("open");
    QTest::newRow("offer") << "*77123" << 30 << true;
    QTest::newRow("no number") << "" << 30 << false;
    QTest::newRow("no time") << "*77123" << 0 << false;
}

void TestDeviceBridge::offerNeedsNumberAndTimeout()
{
    QFETCH(QString, number);
    QFETCH(int, seconds);
    QFETCH(bool, open);
    QSignalSpy available(bridge(), &DeviceBridge::deviceByCallAvailable);
    QSignalSpy canceled(bridge(), &DeviceBridge::deviceByCallCanceled);
    bridge()->notifyDeviceByCallAvailable(number, std::chrono::seconds(seconds));
    QCOMPARE(available.count(), open ? 1 : 0);
    QCOMPARE(bridge()->isAssignDeviceByCallActive(), open);
    bridge()->cancelAssignDeviceByCall();
    QCOMPARE(canceled.count(), open ? 1 : 0);
    bridge()->notifyAssignDeviceByCallCanceled();
    QCOMPARE(canceled.count(), open ? 1 : 0);
}

void TestDeviceBridge::restore_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("restores");
    QTest::addColumn<int>("assigns");
    QTest::newRow("bound") << int(DeviceState::AssignedDevice) << 1 << 0;
    QTest::newRow("no device") << int(DeviceState::NoDevice) << 0 << 1;
    QTest::newRow("binding") << int(DeviceState::AssignDeviceStarted) << 0 << 0;
}

void TestDeviceBridge::restore()
{
    QFETCH(int, state);
    QFETCH(int, restores);
    QFETCH(int, assigns);
    bridge()->notifyDeviceStateChanged(DeviceState(state));
    QSignalSpy restore(bridge(), &DeviceBridge::restoreSoftPhoneAssignRequested);
    QSignalSpy assign(bridge(), &DeviceBridge::softPhoneAssignRequested);
    if (!restores && !assigns)
        QTest::ignoreMessage(QtWarningMsg,
                             "attempt to restore softphone bind rejected with state(AssignDeviceStarted)!");
    bridge()->restoreAssignSoftPhone();
    QCOMPARE(restore.count() + assign.count(), 0);
    if (restores + assigns)
        QTRY_COMPARE(restore.count() + assign.count(), 1);
    else
        QVERIFY(!restore.wait(DeviceBridge::RestoreDelayMs + 500));
    QCOMPARE(restore.count(), restores);
    QCOMPARE(assign.count(), assigns);
}

void TestDeviceBridge::restoreWaitStartsAnew()
{
    bridge()->notifyDeviceStateChanged(DeviceState::AssignedDevice);
    QSignalSpy restore(bridge(), &DeviceBridge::restoreSoftPhoneAssignRequested);
    bridge()->restoreAssignSoftPhone();
    bridge()->restoreAssignSoftPhone();
    QVERIFY(restore.wait(3000));
    QCOMPARE(restore.count(), 1);
    // Logout stops the wait.
    bridge()->restoreAssignSoftPhone();
    bridge()->invalidateRestoreAssignSoftPhone();
    QVERIFY(!restore.wait(DeviceBridge::RestoreDelayMs + 200));
}

void TestDeviceBridge::inactiveDeviceIsReported()
{
    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    bridge()->notifyDeviceActiveChanged(false);
    bridge()->notifyDeviceActiveChanged(true); // Back within the wait: nothing is reported.
    bridge()->notifyDeviceActiveChanged(false);
    QVERIFY(errors.wait(3000));
    QCOMPARE(errors.count(), 1);
    const CategoryError error = errors.first().at(0).value<CategoryError>();
    QCOMPARE(error.text(), QStringLiteral("Bound device became inactive"));
    QCOMPARE(error.type(), CategoryErrorType::Device);

    bridge()->notifyDeviceActiveChanged(false);
    bridge()->notifyDeviceActiveChanged(true);
    QVERIFY(!errors.wait(DeviceBridge::InactiveDeviceDelayMs + 200));
}

void TestDeviceBridge::volumeScale_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("volume");
    QTest::newRow("lower half") << 60 << 60;
    QTest::newRow("linear") << 100 << 100;
    QTest::newRow("middle of amplified") << 150 << 800;
    QTest::newRow("top") << 200 << 1500;
    QTest::newRow("rounded") << 101 << 114;
}

void TestDeviceBridge::volumeScale()
{
    QFETCH(int, slider);
    QFETCH(int, volume);
    QCOMPARE(DeviceBridge::volumeFromSlider(slider, 100, 1500), volume);
    QCOMPARE(DeviceBridge::sliderFromVolume(volume, 100, 1500), slider);
}

void TestDeviceBridge::softPhoneVolumeAndMute()
{
    QSignalSpy requested(bridge(), &DeviceBridge::volumeChangeRequested);
    QCOMPARE(bridge()->sliderVolume(), 100);
    QCOMPARE(bridge()->maxSliderVolume(), 200);
    bridge()->changeVolume(150); // No softphone: the slider value as it is.
    QCOMPARE(requested.last().at(0).toInt(), 150);
    QVERIFY(!bridge()->isMuted(QStringLiteral("c1")));

    m_phone.volume = 1500;
    m_phone.muted = QStringList{QStringLiteral("c1")};
    m_phone.active = true;
    bridge()->setSoftPhone(&m_phone);
    QVERIFY(bridge()->isSoftPhoneActive());
    QCOMPARE(bridge()->sliderVolume(), 200);
    QVERIFY(bridge()->isMuted(QStringLiteral("c1")));
    QSignalSpy volume(bridge(), &DeviceBridge::volumeChanged);
    bridge()->notifyVolumeChanged(-1);
    QCOMPARE(volume.last().at(0).toInt(), 200);

    bridge()->changeVolume(150);
    bridge()->changeMute(QStringLiteral("c2"), true);
    QVERIFY(m_phone.requests.isEmpty()); // Queued: never inside the caller.
    QTRY_COMPARE(m_phone.requests, (QStringList{"volume(800)", "mute(c2,1)"}));

    bridge()->setSoftPhone(nullptr);
    bridge()->changeVolume(120);
    QCoreApplication::processEvents();
    QCOMPARE(m_phone.requests.size(), 2);
    QVERIFY(!bridge()->isSoftPhoneActive());
}

void TestDeviceBridge::callNotificationsReady()
{
    QSignalSpy ready(bridge(), &DeviceBridge::callNotificationsReadyChanged);
    bridge()->changeCallNotificationsReady(false);
    QCOMPARE(ready.count(), 0);
    bridge()->changeCallNotificationsReady(true);
    bridge()->changeCallNotificationsReady(true);
    QCOMPARE(ready.count(), 1);
    QVERIFY(bridge()->callNotificationsReady());
}

void TestDeviceBridge::crmChangeRestartsTheSoftPhone()
{
    m_phone.active = true;
    bridge()->setSoftPhone(&m_phone);
    QSignalSpy assign(bridge(), &DeviceBridge::softPhoneAssignRequested);
    const UserProfileFeatures crm(UserProfileFeature::CRM);
    bridge()->notifyProfileFeaturesChanged(crm, crm); // The first set is not a change.
    QCOMPARE(assign.count(), 0);
    bridge()->notifyProfileFeaturesChanged(UserProfileFeatures(UserProfileFeature::CRM) | UserProfileFeatures(UserProfileFeature::BindExternal), UserProfileFeatures(UserProfileFeature::BindExternal));
    QCOMPARE(assign.count(), 0);
    bridge()->notifyProfileFeaturesChanged(UserProfileFeatures(UserProfileFeature::BindExternal), crm);
    QCOMPARE(assign.count(), 1);
    m_phone.active = false;
    bridge()->notifyProfileFeaturesChanged(crm | UserProfileFeatures(UserProfileFeature::BindExternal), crm);
    QCOMPARE(assign.count(), 1);
}

VESTO_TEST_MAIN(TestDeviceBridge)
#include "tst_devicebridge.moc"
