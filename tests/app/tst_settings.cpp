// The settings store: application and login-profile scopes, the default
// profile key, list values, the key catalogue's stored texts, the settings
// bridge and the security manager's salt in the profile's settings.

#include "app/base/settings/settings.h"
#include "app/base/settings/settingsbridge.h"
#include "app/base/settings/settingskeys.h"
#include "storage/security/securityconfiguration.h"
#include "storage/security/securitymanager.h"

#include "support/testmain.h"

#include <QDirIterator>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace Dovra {
class ISoundDevices
{
public:
    int id = 0;
};
}

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void profileWithoutKeyIsInvalid();
    void nullKeyTakesDefaultEmptyKeyDoesNot();
    void openedScopeKeepsItsProfile();
    void profilesAreStoredApart();
    void emptyKeyReadsDefaultWritesNothing();
    void groupsAndRemoval();
    void moveHandsTheScopeOver();
    void profileFilesStayInTheirFolder_data();
    void profileFilesStayInTheirFolder();
    void prependAndRemoveOne_data();
    void prependAndRemoveOne();
    void listWritesOnlyOnChange();
    void catalogueTexts_data();
    void catalogueTexts();
    void screenDialKeysThroughGroup();
    void bridgeRelaysAndKeepsState();
    void securitySaltLivesInProfile();

private:
    QString configRoot() const;
    QStringList configFiles() const;
};

QString TestSettings::configRoot() const
{
    QSettings probe(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvale"), QStringLiteral("vesto"));
    return QFileInfo(probe.fileName()).absolutePath();
}

QStringList TestSettings::configFiles() const
{
    QStringList files;
    // The root of the user's configuration, above the organisation folder.
    QDirIterator it(QFileInfo(configRoot()).absolutePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QFileInfo(it.next()).canonicalFilePath();
    return files;
}

void TestSettings::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvale"));
    QCoreApplication::setApplicationName(QStringLiteral("Vesto"));
}

void TestSettings::init()
{
    QDir(QFileInfo(configRoot()).absolutePath()).removeRecursively();
    Settings::setDefaultProfileKey(QString());
}

void TestSettings::profileWithoutKeyIsInvalid()
{
    QTest::ignoreMessage(QtWarningMsg, "initialize: can't create profile settings with empty profile key");
    Settings settings(Settings::ProfileScope);
    QVERIFY(!settings.isValid());
    QCOMPARE(settings.value(cSilentLogin, 42).toInt(), 42);
    settings.setValue(cSilentLogin, true);
    QVERIFY(!settings.contains(cSilentLogin));
    QVERIFY(settings.group().isNull());
    settings.beginGroup(cSectionUI);
    QVERIFY(settings.group().isNull());
    QVERIFY(configFiles().isEmpty());

    Settings app(Settings::ApplicationScope);
    QVERIFY(app.isValid());
    QCOMPARE(app.scope(), Settings::ApplicationScope);
}

void TestSettings::nullKeyTakesDefaultEmptyKeyDoesNot()
{
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    {
        Settings settings{QString()};
        QVERIFY(settings.isValid());
        QCOMPARE(settings.profileKey(), QStringLiteral("alice/pbx1"));
        settings.setValue(cUserId, 7);
    }
    QCOMPARE(Settings(QStringLiteral("alice/pbx1")).value(cUserId).toInt(), 7);

    QTest::ignoreMessage(QtWarningMsg, "initialize: can't create profile settings with empty profile key");
    Settings empty{QLatin1String("")};
    QVERIFY(!empty.isValid());
    QCOMPARE(empty.scope(), Settings::ProfileScope);
}

void TestSettings::openedScopeKeepsItsProfile()
{
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    {
        Settings before(Settings::ProfileScope);
        Settings::setDefaultProfileKey(QStringLiteral("bob/pbx1"));
        Settings after(Settings::ProfileScope);
        before.setValue(cUserId, QStringLiteral("alice"));
        after.setValue(cUserId, QStringLiteral("bob"));
    }
    QCOMPARE(Settings(QStringLiteral("alice/pbx1")).value(cUserId).toString(), QStringLiteral("alice"));
    QCOMPARE(Settings(QStringLiteral("bob/pbx1")).value(cUserId).toString(), QStringLiteral("bob"));
}

void TestSettings::profilesAreStoredApart()
{
    const QStringList keys{QStringLiteral("alice/pbx1"), QStringLiteral("alice/pbx2"), QStringLiteral("bob/pbx1")};
    for (int i = 0; i < keys.size(); ++i)
        Settings(keys.at(i)).setValue(cUserId, i);
    Settings(Settings::ApplicationScope).setValue(cUserId, 99);
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(Settings(keys.at(i)).value(cUserId).toInt(), i);
    QCOMPARE(Settings(Settings::ApplicationScope).value(cUserId).toInt(), 99);
}

void TestSettings::emptyKeyReadsDefaultWritesNothing()
{
    Settings settings(Settings::ApplicationScope);
    settings.setValue(QString(), 5);
    QCOMPARE(settings.value(QString(), QStringLiteral("dflt")).toString(), QStringLiteral("dflt"));
    QVERIFY(settings.value(cSilentLogin).isNull());
    QCOMPARE(settings.value(cSilentLogin, true).toBool(), true);
}

void TestSettings::groupsAndRemoval()
{
    {
        Settings settings(Settings::ApplicationScope);
        settings.beginGroup(cSoftphone + QStringLiteral("primaryPlayback"));
        QCOMPARE(settings.group(), QStringLiteral("Softphone/primaryPlayback"));
        settings.setValue(cDeviceName, QStringLiteral("usb"));
        settings.setValue(cUseDefault, false);
        settings.endGroup();
        QVERIFY(settings.group().isEmpty());
        settings.setValue(cOutputVolume, 80);
    }
    Settings settings(Settings::ApplicationScope);
    QCOMPARE(settings.value(cPrimaryPlayback + QLatin1Char('/') + cDeviceName).toString(), QStringLiteral("usb"));
    settings.remove(cPrimaryPlayback);
    QVERIFY(!settings.contains(cPrimaryPlayback + QLatin1Char('/') + cDeviceName));
    QVERIFY(!settings.contains(cPrimaryPlayback + QLatin1Char('/') + cUseDefault));
    QVERIFY(settings.contains(cOutputVolume));
}

void TestSettings::moveHandsTheScopeOver()
{
    Settings first(QStringLiteral("alice/pbx1"));
    Settings second(std::move(first));
    QVERIFY(!first.isValid());
    QVERIFY(second.isValid());
    QCOMPARE(second.profileKey(), QStringLiteral("alice/pbx1"));

    Settings third(Settings::ApplicationScope);
    third = std::move(second);
    QCOMPARE(third.scope(), Settings::ProfileScope);
    third.setValue(cUserId, 3);
    QVERIFY(!second.isValid());
    QCOMPARE(Settings(QStringLiteral("alice/pbx1")).value(cUserId).toInt(), 3);
    QVERIFY(!Settings(Settings::ApplicationScope).contains(cUserId));
}

void TestSettings::profileFilesStayInTheirFolder_data()
{
    QTest::addColumn<QString>("profileKey");
    QTest::addColumn<QString>("expected"); // relative to ".../vesto/Profiles/"

    QTest::newRow("ordinary") << "alice/pbx.example.com" << "alice/pbx.example.com.conf";
    QTest::newRow("dots inside names") << "a.b/10.0.0.1" << "a.b/10.0.0.1.conf";
    QTest::newRow("slash in login name") << "../../../x/pbx" << "..%2F..%2F..%2Fx/pbx.conf";
    QTest::newRow("dot-dot login name") << "../pbx" << "%2E%2E/pbx.conf";
    QTest::newRow("dot-dot host") << "alice/.." << "alice/%2E%2E.conf";
    QTest::newRow("backslash") << "a\\b/pbx" << "a%5Cb/pbx.conf";
}

void TestSettings::profileFilesStayInTheirFolder()
{
    QFETCH(QString, profileKey);
    QFETCH(QString, expected);

    Settings(profileKey).setValue(cUserId, 1);
    const QStringList files = configFiles();
    QCOMPARE(files.size(), 1);
    const QString profiles = QDir(configRoot()).canonicalPath() + QStringLiteral("/vesto/Profiles/");
    QCOMPARE(files.first(), profiles + expected);
    QCOMPARE(Settings(profileKey).value(cUserId).toInt(), 1);
}

void TestSettings::prependAndRemoveOne_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("prepended");
    QTest::addColumn<QStringList>("afterPrepend");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("afterRemove");

    const QStringList abc{"a", "b", "c"};
    QTest::newRow("absent key") << QStringList() << "x" << QStringList{"x"} << "x" << QStringList();
    QTest::newRow("new value goes first") << abc << "x" << QStringList{"x", "a", "b", "c"} << "b"
                                          << QStringList{"x", "a", "c"};
    QTest::newRow("third moves first") << abc << "c" << QStringList{"c", "a", "b"} << "z" << QStringList{"c", "a", "b"};
    QTest::newRow("first stays") << abc << "a" << abc << "a" << QStringList{"b", "c"};
    QTest::newRow("only first duplicate removed") << QStringList{"a", "b", "a"} << "b" << QStringList{"b", "a", "a"}
                                                  << "a" << QStringList{"b", "a"};
}

void TestSettings::prependAndRemoveOne()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, prepended);
    QFETCH(QStringList, afterPrepend);
    QFETCH(QString, removed);
    QFETCH(QStringList, afterRemove);

    Settings settings(Settings::ApplicationScope);
    if (!stored.isEmpty())
        settings.setValue(cSectionNewConferences, stored);
    settings.prepend(cSectionNewConferences, prepended);
    QCOMPARE(settings.value(cSectionNewConferences).toStringList(), afterPrepend);
    settings.removeOne(cSectionNewConferences, removed);
    QCOMPARE(settings.value(cSectionNewConferences).toStringList(), afterRemove);
}

void TestSettings::listWritesOnlyOnChange()
{
    Settings settings(Settings::ApplicationScope);
    // A value that is not a list: a write would replace it.
    settings.setValue(cSectionNewConferences, QVariant::fromValue(QStringList{"a", "b"}));
    settings.prepend(cSectionNewConferences, QStringLiteral("a"));
    settings.removeOne(cSectionNewConferences, QStringLiteral("z"));
    settings.prepend(cSectionNewConferences, QString());
    settings.removeOne(cSectionNewConferences, QString());
    QCOMPARE(settings.value(cSectionNewConferences).toStringList(), (QStringList{"a", "b"}));

    settings.setValue(cRecentNumber, 5);
    settings.removeOne(cRecentNumber, QStringLiteral("5"));
    QCOMPARE(settings.value(cRecentNumber), QVariant(5));
    settings.prepend(QString(), QStringLiteral("x"));
    QVERIFY(!settings.contains(QString()));
}

void TestSettings::catalogueTexts_data()
{
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("text");

    // The texts whose form is easy to get wrong: they are read back from
    // files of earlier runs.
    QTest::newRow("cSilentLogin") << cSilentLogin << "Login/silent";
    QTest::newRow("cNavigation") << cNavigation << "UI/Navigation/";
    QTest::newRow("cPresenceChangeOnBeRightBackInterval") << cPresenceChangeOnBeRightBackInterval
                                                          << "AutoPresenceChange/activity/onBeRightBackInterval";
    QTest::newRow("cAutoAnswer") << cAutoAnswer << "Softphone/intAutoAnswer";
    QTest::newRow("cDevice") << cDevice << "Device/assigned";
    QTest::newRow("cPopupHideReason") << cPopupHideReason << "Popups/behavior";
    QTest::newRow("cPopupTimeInterval") << cPopupTimeInterval << "Popups/showFor";
    QTest::newRow("cPopupActivateUi") << cPopupActivateUi << "Popups/Calls/activateUi";
    QTest::newRow("cShowNoBindPopup") << cShowNoBindPopup << "Popups/NoBind/show";
    QTest::newRow("cRecentNumber") << cRecentNumber << "Calls/recentNumber";
    QTest::newRow("cMaxIgnoredVoiceMailId") << cMaxIgnoredVoiceMailId << "maxIgnoredId";
    QTest::newRow("cVoiceMailSaveFolder") << cVoiceMailSaveFolder << "VoiceMail/saveFolder";
    QTest::newRow("cFaxBrowseDir") << cFaxBrowseDir << "Fax/browseDir";
    QTest::newRow("cMyImageBrowseDir") << cMyImageBrowseDir << "MyImage/browseDir";
    QTest::newRow("cSectionConferences") << cSectionConferences << "CallConferences/";
    QTest::newRow("cSectionNewConferences") << cSectionNewConferences << "CallConferences/new";
    QTest::newRow("cSubSectionQMView") << cSubSectionQMView << "QueueMonitor/View/";
    QTest::newRow("cConfAudio") << cConfAudio << "Audio/confAudioEnabled";
    QTest::newRow("cSubSectionScreenDial") << cSubSectionScreenDial << "Integration/ScreenDial";
    QTest::newRow("cDefaultScreenDialHotKeyValue") << cDefaultScreenDialHotKeyValue << "Ctrl+F12";
}

void TestSettings::catalogueTexts()
{
    QFETCH(QString, constant);
    QFETCH(QString, text);
    QCOMPARE(constant, text);
}

void TestSettings::screenDialKeysThroughGroup()
{
    {
        Settings settings(Settings::ApplicationScope);
        settings.beginGroup(cSubSectionScreenDial);
        settings.setValue(cScreenDialCallsPrefix, QStringLiteral("9"));
        QCOMPARE(settings.value(cScreenDialHotKey, cDefaultScreenDialHotKeyValue).toString(),
                 QStringLiteral("Ctrl+F12"));
    }
    QCOMPARE(Settings(Settings::ApplicationScope).value(QStringLiteral("Integration/ScreenDial/callsPrefix")).toString(),
             QStringLiteral("9"));
}

void TestSettings::bridgeRelaysAndKeepsState()
{
    SettingsBridge *bridge = SettingsBridge::instance();
    QCOMPARE(bridge, SettingsBridge::instance());

    QSignalSpy pin(bridge, &SettingsBridge::softPhonePinUiRequired);
    bridge->setSoftPhonePassword(QString());
    bridge->setSoftPhonePassword(QString());
    bridge->setSoftPhonePassword(QStringLiteral("1234"));
    QCOMPARE(pin.size(), 2);
    QCOMPARE(pin.at(0).at(0).toBool(), true);
    QCOMPARE(pin.at(1).at(0).toBool(), false);
    QVERIFY(!bridge->isSoftPhonePinUiRequired());

    QSignalSpy audio(bridge, &SettingsBridge::softPhoneAudioEnabled);
    bridge->setSoftPhoneActive(false);
    bridge->setSoftPhoneActive(true);
    bridge->setSoftPhoneActive(true);
    QCOMPARE(audio.size(), 1);
    QVERIFY(bridge->isSoftPhoneAudioEnabled());

    Dovra::ISoundDevices playback, capture;
    int assigned = 0;
    connect(bridge, &SettingsBridge::softPhoneDevicesAssigned, this,
            [&](const Dovra::ISoundDevices &p, const Dovra::ISoundDevices &c) {
                QCOMPARE(&p, &playback);
                QCOMPARE(&c, &capture);
                ++assigned;
            });
    bridge->setSoftPhoneDevices(playback, capture);
    bridge->setSoftPhoneDevices(playback, capture);
    QCOMPARE(assigned, 2);
    QCOMPARE(bridge->softPhonePlaybackDevices(), &playback);
    QCOMPARE(bridge->softPhoneCaptureDevices(), &capture);

    // The default argument applies also when invoked by name.
    QSignalSpy msg(bridge, &SettingsBridge::msgOldTimeChanged);
    const time_t when = 1700000000;
    QVERIFY(QMetaObject::invokeMethod(bridge, "changeMsgOldTime", Qt::DirectConnection, Q_ARG(time_t, when)));
    bridge->changeCallOldTime(when, true);
    QCOMPARE(msg.size(), 1);
    QCOMPARE(msg.at(0).at(0).value<time_t>(), when);
    QCOMPARE(msg.at(0).at(1).toBool(), false);

    QSignalSpy password(bridge, &SettingsBridge::changePasswordRequested);
    bridge->changePassword(QStringLiteral("old"), QStringLiteral("new"));
    QCOMPARE(password.size(), 1);
    QCOMPARE(password.at(0).at(1).toString(), QStringLiteral("new"));
}

void TestSettings::securitySaltLivesInProfile()
{
    Settings::installSecurityStore();
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    SecurityPhrase phrase;
    phrase.kind = 1;
    phrase.phrase = QByteArray("phrase");
    SecurityManager::instance()->setPhrase(phrase);
    QVERIFY(!SecurityManager::instance()->keys().first.isEmpty());
    QVERIFY(Settings(QStringLiteral("alice/pbx1")).contains(SecuritySaltKey));
    QVERIFY(!Settings(Settings::ApplicationScope).contains(SecuritySaltKey));
    SecurityManager::instance()->setPhrase(SecurityPhrase());
}

VESTO_TEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
