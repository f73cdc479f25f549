// The application-level configurations: defaults and stored keys of the
// login profile in use, history intervals and loading time stamps, the
// preview folder, the problem report window, acknowledged new features and
// one stored view value.

#include "app/base/api/apiinfohandler.h"
#include "app/base/config/applicationconfiguration.h"
#include "app/base/config/callmessagehistoryconfiguration.h"
#include "app/base/config/privacyconfiguration.h"
#include "app/base/config/reportproblemwindowconfiguration.h"
#include "app/base/config/uinewfeature.h"
#include "app/base/config/uiobjectdataconfiguration.h"
#include "app/base/settings/settings.h"

#include "support/testmain.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QString Profile = QStringLiteral("alice/pbx1");

qint64 now()
{
    return QDateTime::currentDateTime().toSecsSinceEpoch();
}

qint64 daysAgo(int days)
{
    return QDateTime::currentDateTime().addDays(-days).toSecsSinceEpoch();
}

class ValueConfiguration : public UIObjectDataConfiguration
{
public:
    using UIObjectDataConfiguration::UIObjectDataConfiguration;
    QVariant data() const override { return value; }
    void setData(const QVariant &data) override
    {
        value = data;
        ++sets;
    }
    QVariant value;
    int sets = 0;
};

} // namespace

class TestConfigurations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void freshProfileDefaults();
    void withoutProfileNothingIsKept();
    void applicationKeys();
    void previewFolder();
    void defaultIntervals_data();
    void defaultIntervals();
    void loadingTimestamps();
    void storedIntervalsAndTimestamps();
    void newFeatureNames_data();
    void newFeatureNames();
    void newFeatureList();
    void newFeatureHandler();
    void storedViewValue();
};

void TestConfigurations::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvale"));
    QCoreApplication::setApplicationName(QStringLiteral("vesto"));
    // Stored before the handler exists: it reads the list once, when made.
    Settings::setDefaultProfileKey(Profile);
    Settings(Profile).setValue(newFeatures, QStringList{"callcaption", "someday"});
}

void TestConfigurations::init()
{
    Settings::setDefaultProfileKey(Profile);
    Settings settings(Profile);
    settings.remove(QStringLiteral("General"));
    settings.remove(QStringLiteral("History"));
    settings.remove(QStringLiteral("Privacy"));
    settings.remove(QStringLiteral("UI/ReportProblemWindow"));
    settings.remove(QStringLiteral("UI/sendAnalytics"));
    ApiInfoHandler::instance()->setInfo(ApiInfo());
    CallMessageHistoryConfiguration::setProfilePeriodsSource({});
}

void TestConfigurations::freshProfileDefaults()
{
    const ApplicationConfiguration configuration;
    QVERIFY(configuration.isValid());
    QCOMPARE(configuration.launchOnStartup(), false);
    QCOMPARE(configuration.isLoggingEnabled(), false);
    QCOMPARE(configuration.isSendAnalyticsEnabled(), true);
    QCOMPARE(configuration.windowsStayOnTop(), false);
    QCOMPARE(configuration.quitOnMainWindowClosed(), false);
    QCOMPARE(ReportProblemWindowConfiguration::showAttachLogsDialog(), true);
    QVERIFY(ReportProblemWindowConfiguration::geometry().isEmpty());
    QCOMPARE(PrivacyConfiguration::systemPreviewFolder(), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    QCOMPARE(CallMessageHistoryConfiguration::callsInterval(), -1);
    QCOMPARE(CallMessageHistoryConfiguration::fileTimestamp(), qint64(0));
}

void TestConfigurations::withoutProfileNothingIsKept()
{
    Settings::setDefaultProfileKey(QString());
    QTest::ignoreMessage(QtWarningMsg, "initialize: can't create profile settings with empty profile key");
    ApplicationConfiguration configuration;
    configuration.setSendAnalyticsEnabled(false);
    QCOMPARE(configuration.isSendAnalyticsEnabled(), true);
}

void TestConfigurations::applicationKeys()
{
    {
        ApplicationConfiguration configuration;
        configuration.setLaunchOnStartup(true);
        configuration.setLoggingEnabled(true);
        configuration.setSendAnalyticsEnabled(false);
        configuration.setWindowsStayOnTop(true);
        configuration.setQuitOnMainWindowClosed(true);
    }
    ReportProblemWindowConfiguration::setGeometry(QByteArray("\x01\x02", 2));
    ReportProblemWindowConfiguration::setShowAttachLogsDialog(false);

    const Settings stored(Profile);
    QCOMPARE(stored.value(QStringLiteral("General/launchOnStartup")), QVariant(true));
    QCOMPARE(stored.value(QStringLiteral("General/logActivity")), QVariant(true));
    QCOMPARE(stored.value(QStringLiteral("UI/sendAnalytics")), QVariant(false));
    QCOMPARE(stored.value(QStringLiteral("UI/stayOnTop")), QVariant(true));
    QCOMPARE(stored.value(QStringLiteral("UI/closeBehavior")), QVariant(true));
    QCOMPARE(stored.value(QStringLiteral("UI/ReportProblemWindow/geometry")), QVariant(QByteArray("\x01\x02", 2)));
    QCOMPARE(stored.value(QStringLiteral("UI/ReportProblemWindow/showAttachLogsDialog")), QVariant(false));

    const ApplicationConfiguration configuration;
    QVERIFY(configuration.isLoggingEnabled());
    QVERIFY(!configuration.isSendAnalyticsEnabled());
    QCOMPARE(ReportProblemWindowConfiguration::geometry(), QByteArray("\x01\x02", 2));
    QVERIFY(!ReportProblemWindowConfiguration::showAttachLogsDialog());
}

void TestConfigurations::previewFolder()
{
    PrivacyConfiguration::setSystemPreviewFolder(QStringLiteral("/srv/preview"));
    QCOMPARE(Settings(Profile).value(QStringLiteral("Privacy/SystemPreview/folder")).toString(), QStringLiteral("/srv/preview"));
    QCOMPARE(PrivacyConfiguration::systemPreviewFolder(), QStringLiteral("/srv/preview"));
    PrivacyConfiguration::setSystemPreviewFolder(QString());
    QVERIFY(!Settings(Profile).contains(QStringLiteral("Privacy/SystemPreview/folder")));
    QCOMPARE(PrivacyConfiguration::systemPreviewFolder(), PrivacyConfiguration::systemPreviewDefaultFolder());
}

void TestConfigurations::defaultIntervals_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<bool>("hasProfile");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("files");

    QTest::newRow("old PBX ignores the profile") << 20u << true << 30 << 30 << 30;
    QTest::newRow("profile periods") << 21u << true << 90 << 14 << 30;
    QTest::newRow("no profile yet") << 22u << false << 30 << 30 << 30;
}

void TestConfigurations::defaultIntervals()
{
    QFETCH(quint32, version);
    QFETCH(bool, hasProfile);
    QFETCH(int, calls);
    QFETCH(int, messages);
    QFETCH(int, files);

    ApiInfoHandler::instance()->setInfo(ApiInfo{ApiVersion(version), {}});
    CallMessageHistoryConfiguration::setProfilePeriodsSource([hasProfile]() -> std::optional<HistoryProfilePeriods> {
        if (!hasProfile)
            return std::nullopt;
        HistoryProfilePeriods periods;
        periods.calls = 90;
        periods.messages = 14;
        periods.files = -1; // the profile names no file period
        return periods;
    });
    QCOMPARE(CallMessageHistoryConfiguration::defaultCallsInterval(), calls);
    QCOMPARE(CallMessageHistoryConfiguration::defaultMessageInterval(), messages);
    QCOMPARE(CallMessageHistoryConfiguration::defaultFileInterval(), files);
    QCOMPARE(CallMessageHistoryConfiguration::currentCallsInterval(), calls);
}

void TestConfigurations::loadingTimestamps()
{
    namespace Keys = CallMessageHistoryConfigurationKeys;

    // No choice, nothing stored: now minus the default, nothing written.
    qint64 loaded = CallMessageHistoryConfiguration::loadCallsTimestamp();
    QVERIFY(qAbs(loaded - daysAgo(30)) <= 5);
    QVERIFY(!Settings(Profile).contains(Keys::CallTimestamp));

    // No choice, a later stored time stamp wins and stays as it is.
    const qint64 recent = now() - 3600;
    CallMessageHistoryConfiguration::saveMessageTimestamp(recent);
    QCOMPARE(CallMessageHistoryConfiguration::loadMessageTimestamp(), recent);
    QCOMPARE(Settings(Profile).value(Keys::MessageTimestamp).toLongLong(), recent);

    // An older stored one loses against the default.
    CallMessageHistoryConfiguration::saveFileTimestamp(daysAgo(100));
    QVERIFY(qAbs(CallMessageHistoryConfiguration::loadFileTimestamp() - daysAgo(30)) <= 5);

    // A chosen interval is stored as the new time stamp; 0 is a choice.
    Settings(Profile).setValue(Keys::CallInterval, 7);
    loaded = CallMessageHistoryConfiguration::loadCallsTimestamp();
    QVERIFY(qAbs(loaded - daysAgo(7)) <= 5);
    QCOMPARE(Settings(Profile).value(Keys::CallTimestamp).toLongLong(), loaded);
    QCOMPARE(CallMessageHistoryConfiguration::currentCallsInterval(), 7);

    Settings(Profile).setValue(Keys::MessageInterval, 0);
    QVERIFY(qAbs(CallMessageHistoryConfiguration::loadMessageTimestamp() - now()) <= 5);
    QCOMPARE(CallMessageHistoryConfiguration::messageInterval(), 0);
}

void TestConfigurations::storedIntervalsAndTimestamps()
{
    namespace Keys = CallMessageHistoryConfigurationKeys;
    Settings(Profile).setValue(Keys::FileInterval, 12);
    Settings(Profile).setValue(Keys::CallTimestamp, QStringLiteral("not a number"));
    CallMessageHistoryConfiguration::saveFileTimestamp(Q_INT64_C(5000000000));

    QCOMPARE(CallMessageHistoryConfiguration::fileInterval(), 12);
    QCOMPARE(CallMessageHistoryConfiguration::callsTimestamp(), qint64(0));
    QCOMPARE(CallMessageHistoryConfiguration::fileTimestamp(), Q_INT64_C(5000000000));
    QCOMPARE(Settings(Profile).value(QStringLiteral("History/files/timestamp")).toLongLong(), Q_INT64_C(5000000000));
    QVERIFY(qAbs(CallMessageHistoryConfiguration::timestampFromInterval(1) - daysAgo(1)) <= 5);
}

void TestConfigurations::newFeatureNames_data()
{
    QTest::addColumn<int>("feature");
    QTest::addColumn<QString>("name");

    QTest::newRow("1") << 1 << "transcript";
    QTest::newRow("2") << 2 << "callcaption";
    QTest::newRow("3") << 3 << "tooltipcallcaption";
    QTest::newRow("4") << 4 << "videotranscript";
    QTest::newRow("5") << 5 << "menutranscript";
    QTest::newRow("6") << 6 << "menucallcaption";
}

void TestConfigurations::newFeatureNames()
{
    QFETCH(int, feature);
    QFETCH(QString, name);
    QCOMPARE(StringConverter<UINewFeature>::toString(UINewFeature(feature)), name);
    QCOMPARE(int(StringConverter<UINewFeature>::fromString(name)), feature);
    QCOMPARE(int(StringConverter<UINewFeature>::fromString(name.toUpper())), 0);
    QVERIFY(StringConverter<UINewFeature>::toString(UINewFeature(7)).isNull());
    QVERIFY(StringConverter<UINewFeature>::toString(UINewFeature::None).isNull());
}

void TestConfigurations::newFeatureList()
{
    const QString other = QStringLiteral("bob/pbx1");
    Settings::setDefaultProfileKey(other);
    Settings(other).setValue(newFeatures, QStringList{"transcript", "future"});

    QVERIFY(UINewFeatureConfiguration::hasFeature(UINewFeature::ButtonTranscript));
    QVERIFY(!UINewFeatureConfiguration::addFeature(UINewFeature::ButtonTranscript));
    QVERIFY(UINewFeatureConfiguration::addFeature(UINewFeature::MenuCallCaption));
    QCOMPARE(UINewFeatureConfiguration::features(),
             (QList<UINewFeature>{UINewFeature::ButtonTranscript, UINewFeature::None, UINewFeature::MenuCallCaption}));
    QVERIFY(UINewFeatureConfiguration::removeFeature(UINewFeature::ButtonTranscript));
    QVERIFY(!UINewFeatureConfiguration::removeFeature(UINewFeature::ButtonTranscript));
    QCOMPARE(Settings(other).value(newFeatures).toStringList(), (QStringList{"future", "menucallcaption"}));
}

void TestConfigurations::newFeatureHandler()
{
    UINewFeatureHandler *handler = UINewFeatureHandler::self();
    QVERIFY(handler->hasFeature(UINewFeature::ButtonCallCaption));
    QVERIFY(!handler->hasFeature(UINewFeature::MenuTranscript));

    QSignalSpy added(handler, &UINewFeatureHandler::featureAdded);
    QSignalSpy removed(handler, &UINewFeatureHandler::featureRemoved);
    handler->addFeature(UINewFeature::MenuTranscript);
    handler->addFeature(UINewFeature::MenuTranscript);
    QCOMPARE(added.size(), 1);
    QCOMPARE(Settings(Profile).value(newFeatures).toStringList(),
             (QStringList{"callcaption", "someday", "menutranscript"}));

    handler->removeFeature(UINewFeature::VideoButtonTranscript);
    QCOMPARE(removed.size(), 0);
    handler->removeFeature(UINewFeature::ButtonCallCaption);
    QCOMPARE(removed.size(), 1);
    QVERIFY(!handler->hasFeature(UINewFeature::ButtonCallCaption));
    QCOMPARE(Settings(Profile).value(newFeatures).toStringList(), (QStringList{"someday", "menutranscript"}));
}

void TestConfigurations::storedViewValue()
{
    const QString key = QStringLiteral("UI/Calls/activeRole");
    ValueConfiguration configuration(key);
    configuration.restore();
    QCOMPARE(configuration.value, QVariant(QString()));

    configuration.value = QStringLiteral("agents");
    configuration.save();
    QCOMPARE(Settings(Profile).value(key).toString(), QStringLiteral("agents"));

    ValueConfiguration restored(key);
    restored.restore();
    QCOMPARE(restored.value, QVariant(QStringLiteral("agents")));
    restored.reset();
    QVERIFY(!restored.value.isValid());
    QCOMPARE(Settings(Profile).value(key).toString(), QStringLiteral("agents"));

    ValueConfiguration empty{QString()};
    empty.value = QStringLiteral("x");
    empty.save();
    empty.restore();
    QCOMPARE(empty.sets, 0);
    QVERIFY(!Settings(Profile).contains(QString()));
}

VESTO_TEST_GUILESS_MAIN(TestConfigurations)
#include "tst_configurations.moc"
