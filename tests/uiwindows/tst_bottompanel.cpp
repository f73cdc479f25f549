#include "support/testmain.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "data/calls/devicebridge.h"
#include "data/users/userprofile.h"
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
    // The device and its state as the session reports them.
    void setDevice(DeviceState state, const Device &device) const
    {
        bridge()->notifyDeviceChanged(device);
        bridge()->notifyDeviceStateChanged(state);
    }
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
    setDevice(DeviceState::AssignDeviceStarted, Device(DeviceType(type), QStringLiteral("201")));
    setDevice(DeviceState(state), Device(DeviceType(type), QStringLiteral("201")));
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

    // Cancel needs a bound device and the cancel request.
    QAction *cancel = entry(panel.deviceMenu(), QStringLiteral("BindCancel"));
    QVERIFY(!cancel->isEnabled());
    setDevice(DeviceState::AssignedDevice, Device(DeviceType::Desk, QStringLiteral("301")));
    QVERIFY(!cancel->isEnabled());
    int cancels = 0;
    panel.setCancelAssignRequest([&cancels] { ++cancels; });
    QVERIFY(cancel->isEnabled());
    cancel->trigger();
    QCOMPARE(cancels, 1);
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
    int cancels = 0;
    panel.setCancelAssignRequest([&cancels] { ++cancels; });
    setDevice(DeviceState::AssignedDevice, Device(DeviceType::Softphone, QStringLiteral("soft")));
    QAction *softphone = entry(panel.deviceMenu(), QStringLiteral("SoftPhoneAction"));
    QAction *external = entry(panel.deviceMenu(), QStringLiteral("ByNumber"));
    QVERIFY(softphone->isVisible() && external->isVisible());

    UserProfileFeatureControl::instance()->setFeatures(UserProfileFeature::Chat);
    QVERIFY(!softphone->isVisible());
    QVERIFY(!external->isVisible());
    QCOMPARE(cancels, 1);
    QCOMPARE(panel.recentMenu()->actions().size(), 1);
    // An empty feature set changes nothing shown.
    UserProfileFeatureControl::instance()->setFeatures(UserProfileFeatures());
    QVERIFY(!softphone->isVisible());
    QCOMPARE(cancels, 1);
}

void TestBottomPanel::warnings()
{
    BottomPanel panel;
    panel.show();
    auto visibleWarnings = [&panel] {
        int n = 0;
        for (QWidget *child : panel.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            n += !child->toolTip().isEmpty() && child->isVisible();
        return n;
    };
    QCOMPARE(visibleWarnings(), 0);
    panel.setRedundantSystem(true);
    panel.setFailoverAvailable(false);
    QCOMPARE(visibleWarnings(), 2);
    panel.setFailoverAvailable(true);
    panel.setRedundantSystem(false);
    QCOMPARE(visibleWarnings(), 0);
}

VESTO_TEST_MAIN(TestBottomPanel)
#include "tst_bottompanel.moc"
