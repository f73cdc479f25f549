// The stored device settings: the call-control mode (under its key with the
// Cyrillic letter, and the older boolean), the mode in force, and the menu
// of recently bound devices.

#include "app/base/api/apiinfohandler.h"
#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "data/calls/devicetools.h"
#include "data/users/userprofile.h"

#include "support/temporaryprofile.h"
#include "support/testmain.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

namespace {
const QString Profile = QStringLiteral("devices/127.0.0.1");
// Written out byte by byte: the leaf begins with U+0441, not a Latin "c".
const QString CyrillicModeKey = QString::fromUtf8("Device/\xd1\x81" "allControlMode");
} // namespace

class TestDeviceTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void callControlMode_data();
    void callControlMode();
    void settingTheModeWritesTheNewKey();
    void profileModeWinsWithTheFeature();
    void recentDevices_data();
    void recentDevices();
    void menuFallsBackToTheSoftphone();

private:
    void setFeatures(bool softphone, bool external);

    std::unique_ptr<VestoTest::TemporaryProfile> m_home;
};

void TestDeviceTools::initTestCase()
{
    m_home.reset(new VestoTest::TemporaryProfile);
    QVERIFY(m_home->isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Corvale"));
    QCoreApplication::setApplicationName(QStringLiteral("vesto-devicetools"));
}

void TestDeviceTools::init()
{
    Settings::setDefaultProfileKey(Profile);
    Settings(Profile).remove(QStringLiteral("Device"));
    ApiInfoHandler::instance()->setInfo(ApiInfo());
    UserProfileHandler::instance()->setProfiles(UserProfiles());
}

void TestDeviceTools::setFeatures(bool softphone, bool external)
{
    UserProfileFeatures features;
    features.setFlag(UserProfileFeature::Softphone, softphone);
    features.setFlag(UserProfileFeature::BindExternal, external);
    features.setFlag(UserProfileFeature::Monitor); // Never an empty set: that enables everything.
    UserProfileFeatureControl::instance()->setFeatures(features);
}

void TestDeviceTools::callControlMode_data()
{
    QTest::addColumn<QVariant>("mode");       // invalid: absent
    QTest::addColumn<QVariant>("singleLine"); // invalid: absent
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing stored") << QVariant() << QVariant() << int(DeviceCallControlMode::MultiLine);
    QTest::newRow("older key only") << QVariant() << QVariant(true) << int(DeviceCallControlMode::SingleLine);
    QTest::newRow("new key wins") << QVariant("MultiLine") << QVariant(true) << int(DeviceCallControlMode::MultiLine);
    QTest::newRow("single line") << QVariant("SingleLine") << QVariant(false)
                                 << int(DeviceCallControlMode::SingleLine);
    QTest::newRow("other text") << QVariant("multi") << QVariant() << int(DeviceCallControlMode::MultiLine);
}

void TestDeviceTools::callControlMode()
{
    QFETCH(QVariant, mode);
    QFETCH(QVariant, singleLine);
    QFETCH(int, expected);
    Settings settings(Profile);
    if (mode.isValid())
        settings.setValue(CyrillicModeKey, mode);
    if (singleLine.isValid())
        settings.setValue(QStringLiteral("Device/singleLineMode"), singleLine);
    QCOMPARE(int(DeviceConfiguration().callControlMode()), expected);
    QCOMPARE(int(DeviceConfiguration(Profile).callControlMode()), expected);
    QCOMPARE(int(DeviceTools::resolveCallControlMode()), expected);
}

void TestDeviceTools::settingTheModeWritesTheNewKey()
{
    Settings(Profile).setValue(QStringLiteral("Device/singleLineMode"), true);
    DeviceConfiguration configuration;
    configuration.setCallControlMode(DeviceCallControlMode::MultiLine);
    const Settings settings(Profile);
    QCOMPARE(settings.value(CyrillicModeKey).toString(), QStringLiteral("MultiLine"));
    QVERIFY(!settings.contains(QStringLiteral("Device/callControlMode"))); // No Latin "c".
    QCOMPARE(settings.value(QStringLiteral("Device/singleLineMode")).toBool(), true);
    QCOMPARE(int(configuration.callControlMode()), int(DeviceCallControlMode::MultiLine));
    QCOMPARE(DeviceCallControlModeKey, CyrillicModeKey);
}

void TestDeviceTools::profileModeWinsWithTheFeature()
{
    DeviceConfiguration().setCallControlMode(DeviceCallControlMode::MultiLine);
    UserProfiles profiles;
    profiles.profile.deviceCallControlMode = DeviceCallControlMode::SingleLine;
    UserProfileHandler::instance()->setProfiles(profiles);
    QCOMPARE(int(DeviceTools::resolveCallControlMode()), int(DeviceCallControlMode::MultiLine));
    ApiInfoHandler::instance()->setFeature(ApiFeature(21), true);
    QCOMPARE(int(DeviceTools::resolveCallControlMode()), int(DeviceCallControlMode::SingleLine));
    UserProfileHandler::instance()->setProfiles(UserProfiles());
    QCOMPARE(int(DeviceTools::resolveCallControlMode()), int(DeviceCallControlMode::MultiLine));
}

void TestDeviceTools::recentDevices_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<bool>("softphone");
    QTest::addColumn<bool>("external");
    QTest::addColumn<QStringList>("texts");

    const QStringList ids{"204", "wjs.bob", "5551234"};
    const QStringList types{"Device", "Softphone", "External"};
    QTest::newRow("all allowed") << ids << types << true << true
                                 << QStringList{"Device 204", "Softphone", "External 5551234"};
    QTest::newRow("no outside numbers") << ids << types << true << false << QStringList{"Device 204", "Softphone"};
    QTest::newRow("no softphone") << ids << types << false << true << QStringList{"Device 204", "External 5551234"};
    QTest::newRow("shorter type list") << ids << QStringList{"Device", "Softphone"} << true << true
                                       << QStringList{"Device 204", "Softphone"};
    QTest::newRow("history without softphone, no fallback")
        << QStringList{"5551234"} << QStringList{"External"} << true << true << QStringList{"External 5551234"};
}

void TestDeviceTools::recentDevices()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, types);
    QFETCH(bool, softphone);
    QFETCH(bool, external);
    QFETCH(QStringList, texts);
    Settings settings(Profile);
    settings.setValue(cDeviceHistory, ids);
    settings.setValue(cDeviceTypeHistory, types);
    setFeatures(softphone, external);

    QWidget parent;
    QMenu *menu = DeviceTools::createRecentDeviceMenu(QStringLiteral("c1"), &parent);
    QCOMPARE(menu->parent(), &parent);
    QCOMPARE(menu->property("class").toString(), QStringLiteral("deviceMenu"));
    QStringList shown;
    for (QAction *action : menu->actions()) {
        shown << action->text();
        const QStringList data = action->data().toStringList();
        QCOMPARE(data.size(), 2);
        QCOMPARE(ids.indexOf(data.at(1)), types.indexOf(data.at(0)));
    }
    QCOMPARE(shown, texts);
}

void TestDeviceTools::menuFallsBackToTheSoftphone()
{
    setFeatures(true, true);
    QWidget parent;
    QMenu *menu = DeviceTools::createRecentDeviceMenu(QStringLiteral("c1"), &parent);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Softphone"));
    QCOMPARE(menu->actions().first()->data().toStringList(), (QStringList{"Softphone", QString()}));
    // No no-answer manager is registered: choosing requests nothing.
    menu->actions().first()->trigger();

    setFeatures(false, true);
    QMenu *none = DeviceTools::createRecentDeviceMenu(QStringLiteral("c1"), &parent);
    QVERIFY(none->actions().isEmpty());
}

VESTO_TEST_MAIN(TestDeviceTools)
#include "tst_devicetools.moc"
