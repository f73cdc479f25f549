#include "support/testmain.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "connection/login/kivredundantsystemloginlistener.h"
#include "data/calls/devicebridge.h"
#include "data/hub/datamanager.h"
#include "data/users/userprofile.h"
#include "session/cstasession.h"
#include "ui/windows/bottompanel.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

namespace {

QAction *entry(QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name || (action->menu() && action->menu()->objectName().contains(name)))
            return action;
    }
    return nullptr;
}

void report(DeviceState state, const Device &device)
{
    DeviceBridge::instance()->notifyDeviceChanged(device);
    DeviceBridge::instance()->notifyDeviceStateChanged(state);
}

} // namespace

class TestBottomPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buttonFollowsDeviceState_data();
    void buttonFollowsDeviceState();
    void typedIdsGoToBridge();
    void recentDevices();
    void featuresHideEntriesAndCancelLostBinding();
    void warnings();

private:
    DeviceBridge *bridge() const { return DeviceBridge::instance(); }
};

void TestBottomPanel::init()
{
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    Settings settings(Settings::ProfileScope);
    settings.remove(cDeviceHistory);
    settings.remove(cDeviceTypeHistory);
    UserProfileFeatureControl::instance()->setFeatures(UserProfileFeatures(0xFFFFFFFFu));
    bridge()->reset();
}

void TestBottomPanel::cleanup()
{
    bridge()->reset();
}

void TestBottomPanel::buttonFollowsDeviceState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << int(DeviceState::NoDevice) << 0 << "Bind to...";
    QTest::newRow("binding") << int(DeviceState::AssignDeviceStarted) << 0 << "Binding...";
    QTest::newRow("failed") << int(DeviceState::AssignDeviceFailed) << 0 << "Bind to...";
    QTest::newRow("desk") << int(DeviceState::AssignedDevice) << int(DeviceType::Desk) << "201";
    QTest::newRow("softphone") << int(DeviceState::AssignedDevice) << int(DeviceType::Softphone) << "Softphone";
    QTest::newRow("cancelling") << int(DeviceState::DeviceCanceling) << 0 << "";
}

void TestBottomPanel::buttonFollowsDeviceState()
{
    QFETCH(int, state);
    QFETCH(int, type);
    QFETCH(QString, text);
    BottomPanel panel;
    QCOMPARE(panel.deviceButton()->text(), QStringLiteral("Bind to..."));
    panel.setDeviceBridge(bridge());
    report(DeviceState::AssignDeviceStarted, Device(DeviceType(type), QStringLiteral("201")));
    report(DeviceState(state), Device(DeviceType(type), QStringLiteral("201")));
    QCOMPARE(panel.deviceButton()->text(), text);
    QCOMPARE(panel.height(), 36);
}

void TestBottomPanel::typedIdsGoToBridge()
{
    BottomPanel panel;
    QSignalSpy assign(bridge(), &DeviceBridge::deviceAssignRequested);
    auto *idEdit = panel.findChild<QLineEdit *>(QStringLiteral("DeviceIdEdit"));
    auto *numberEdit = panel.findChild<QLineEdit *>(QStringLiteral("ExternalNumberEdit"));
    QVERIFY(idEdit && numberEdit);
    idEdit->setText(QStringLiteral("301"));
    QTest::keyClick(idEdit, Qt::Key_Return);
    QCOMPARE(assign.count(), 0); // No bridge yet: dropped.

    panel.setDeviceBridge(bridge());
    QTest::keyClick(idEdit, Qt::Key_Return);
    numberEdit->setText(QStringLiteral("+49 30 1"));
    QTest::keyClick(numberEdit, Qt::Key_Return);
    QCOMPARE(assign.count(), 2);
    QCOMPARE(assign.at(0).first().value<Device>().id, QStringLiteral("301"));
    QCOMPARE(assign.at(0).first().value<Device>().type, DeviceType::Desk);
    QCOMPARE(assign.at(1).first().value<Device>().type, DeviceType::External);

    // Cancel needs a bound device.
    QAction *cancel = entry(panel.deviceMenu(), QStringLiteral("BindCancel"));
    QVERIFY(!cancel->isEnabled());
    QSignalSpy cancels(bridge(), &DeviceBridge::cancelAssignDeviceRequested);
    report(DeviceState::AssignedDevice, Device(DeviceType::Desk, QStringLiteral("301")));
    QVERIFY(cancel->isEnabled());
    cancel->trigger();
    QCOMPARE(cancels.count(), 1);

    // A bound device that is not active shows as such.
    bridge()->notifyDeviceActiveChanged(false);
    QCOMPARE(panel.deviceButton()->property("class").toString(), QStringLiteral("inactive"));
    bridge()->notifyDeviceActiveChanged(true);
    QVERIFY(panel.deviceButton()->property("class").toString().isEmpty());

    // Waiting for the device that calls in rests the button.
    entry(panel.deviceMenu(), QStringLiteral("BindByCall"))->trigger();
    QVERIFY(!panel.deviceButton()->isEnabled());
    bridge()->notifyDeviceByCallAvailable(QStringLiteral("200"), std::chrono::seconds(30));
    bridge()->cancelAssignDeviceByCall();
    QVERIFY(panel.deviceButton()->isEnabled());
}

void TestBottomPanel::recentDevices()
{
    Settings settings(Settings::ProfileScope);
    settings.setValue(cDeviceHistory, QStringList{"201", "soft", "+49 1", "999"});
    settings.setValue(cDeviceTypeHistory, QStringList{"Device", "Softphone", "External"});
    BottomPanel panel;
    panel.setDeviceBridge(bridge());
    QMenu *recent = panel.recentMenu();
    QVERIFY(recent->isEnabled());
    // Only as many entries as the shorter list.
    QCOMPARE(recent->actions().size(), 3);
    QCOMPARE(recent->actions().at(0)->text(), QStringLiteral("Device 201"));
    QCOMPARE(recent->actions().at(1)->text(), QStringLiteral("Softphone"));
    QSignalSpy assign(bridge(), &DeviceBridge::deviceAssignRequested);
    QSignalSpy soft(bridge(), &DeviceBridge::softPhoneAssignRequested);
    recent->actions().at(0)->trigger();
    recent->actions().at(1)->trigger();
    QCOMPARE(assign.count(), 1);
    QCOMPARE(assign.first().first().value<Device>().id, QStringLiteral("201"));
    QCOMPARE(soft.count(), 1);

    settings.remove(cDeviceHistory);
    panel.updateRecentAssignedDevices();
    QVERIFY(!recent->isEnabled());
}

void TestBottomPanel::featuresHideEntriesAndCancelLostBinding()
{
    Settings(Settings::ProfileScope).setValue(cDeviceHistory, QStringList{"soft", "201"});
    Settings(Settings::ProfileScope).setValue(cDeviceTypeHistory, QStringList{"Softphone", "Device"});
    BottomPanel panel;
    panel.setDeviceBridge(bridge());
    QSignalSpy cancels(bridge(), &DeviceBridge::cancelAssignDeviceRequested);
    report(DeviceState::AssignedDevice, Device(DeviceType::Softphone, QStringLiteral("soft")));
    QAction *softphone = entry(panel.deviceMenu(), QStringLiteral("SoftPhoneAction"));
    QAction *external = entry(panel.deviceMenu(), QStringLiteral("ByNumber"));
    QVERIFY(softphone->isVisible() && external->isVisible());

    UserProfileFeatureControl::instance()->setFeatures(UserProfileFeature::Chat);
    QVERIFY(!softphone->isVisible());
    QVERIFY(!external->isVisible());
    QCOMPARE(cancels.count(), 1);
    QCOMPARE(panel.recentMenu()->actions().size(), 1);
    // An empty feature set changes nothing shown.
    UserProfileFeatureControl::instance()->setFeatures(UserProfileFeatures());
    QVERIFY(!softphone->isVisible());
    QCOMPARE(cancels.count(), 1);
}

void TestBottomPanel::warnings()
{
    CstaSession session;
    DataManager hub(&session, nullptr);
    BottomPanel panel;
    panel.setDataManager(&hub);
    panel.show();
    auto visibleWarnings = [&panel] {
        int n = 0;
        for (QWidget *child : panel.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            n += !child->toolTip().isEmpty() && child->isVisible();
        return n;
    };
    QCOMPARE(visibleWarnings(), 0);
    // The listener follows the session's login; set here as a landing on
    // another node would.
    auto *listener = panel.findChild<KivRedundantSystemLoginListener *>();
    QVERIFY(listener && listener->loginManager());
    listener->setLoggedIn(true);
    panel.setFailoverAvailable(false);
    QCOMPARE(visibleWarnings(), 2);
    panel.setFailoverAvailable(true);
    listener->setLoggedIn(false);
    QCOMPARE(visibleWarnings(), 0);
}

VESTO_TEST_MAIN(TestBottomPanel)
#include "tst_bottompanel.moc"
