// User profiles from the HTTPS test server: they gate features, a refusal
// keeps them, the PBX's update event reloads them.

#include "userpbxfixture.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/error/errorbridge.h"
#include "connection/web/webrequestglobalmanager.h"
#include "data/presence/currentuserhandler.h"
#include "data/users/userprofile.h"
#include "data/users/userprofilemanager.h"
#include "data/users/userwebapi.h"

#include "support/httpstestserver.h"
#include "support/testmain.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using VestoTest::HttpsTestServer;
using VestoTest::TestPbxPeer;

namespace {

QJsonObject reply(bool sms)
{
    return QJsonObject{{"success", true},
                       {"userProfile", QJsonObject{{"profileId", "p1"}, {"enableIM", true}, {"smsEnable", sms},
                                                   {"canMonitor", "yes"}}},
                       {"userCallRecProfile", QJsonObject{{"profileId", "r1"}, {"callRecOnDemand", true}}}};
}

void setApi(ApiVersion version, const ApiFeatures &features)
{
    ApiInfo info;
    info.version = version;
    info.features = features;
    ApiInfoHandler::instance()->setInfo(info);
}

} // namespace

class tst_UserProfileManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void profilesSetFeatures();
    void refusalKeepsProfilesAndReports();
    void updateEventReloadsProfilesInUse();
    void withoutProfileSupportEverythingIsEnabled();
    void replyParsing_data();
    void replyParsing();
    void onlyTlsAddresses();

private:
    HttpsTestServer m_server;
    std::unique_ptr<WebRequestGlobalManager> m_web;
    std::unique_ptr<UserProfileManager> m_manager;
};

void tst_UserProfileManager::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.trustInDefaultConfiguration();
    registerUserProfileTypes();
}

void tst_UserProfileManager::init()
{
    m_server.clearScript();
    m_server.clearReceived();
    QVERIFY(UserWebApi::setBaseUrl(m_server.url("/newapi/")));
    setApi(ApiVersion::V22, {ApiFeature::UserProfileSupport, ApiFeature::CallRecordingProfile});
    m_web = std::make_unique<WebRequestGlobalManager>();
    m_manager = std::make_unique<UserProfileManager>(m_web.get(), nullptr);
}

void tst_UserProfileManager::cleanup()
{
    m_manager.reset();
    m_web.reset();
    // Process-wide holders start every test empty.
    UserProfileHandler::instance()->setProfilesAndReady(UserProfiles(), false);
    ApiInfoHandler::instance()->setInfo(ApiInfo());
    UserWebApi::clearBaseUrl();
}

void tst_UserProfileManager::profilesSetFeatures()
{
    m_server.answer("/newapi/", HttpsTestServer::json(reply(true)));
    UserProfileFeatureAvailability any(TestValuesPolicy::Any, UserProfileFeature::SMS | UserProfileFeature::MMS);
    UserProfileFeatureAvailability all(TestValuesPolicy::All, UserProfileFeature::SMS | UserProfileFeature::MMS);
    QVERIFY(!any.isAvailable()); // nothing loaded yet on a PBX with profiles
    QVERIFY(!UserProfileFeatureTest::isEnabled(UserProfileFeature::Chat));

    m_manager->restore();
    QTRY_VERIFY(m_manager->isReady());
    QVERIFY(UserProfileHandler::instance()->isReady());
    QCOMPARE(m_server.receivedCount(), 1);
    QCOMPARE(m_server.received().first().query.queryItemValue("command"), QString("cli_get_user_profile"));
    const UserProfiles &profiles = UserProfileHandler::instance()->profiles();
    QCOMPARE(profiles.profile.id, QString("p1"));
    QCOMPARE(uint(profiles.profile.features), uint(UserProfileFeature::Chat | UserProfileFeature::SMS
                                                   | UserProfileFeature::RecordingOnDemand));
    QCOMPARE(profiles.profile.deviceCallControlMode, std::optional<DeviceCallControlMode>(DeviceCallControlMode::MultiLine));
    QVERIFY(UserProfileFeatureTest::isEnabled(UserProfileFeature::Chat));
    QVERIFY(!UserProfileFeatureTest::isEnabled(UserProfileFeature::Monitor)); // a text is no bool
    QVERIFY(any.isAvailable());
    QVERIFY(!all.isAvailable());

    m_manager->restore(); // ready: nothing is asked again
    QCOMPARE(m_server.receivedCount(), 1);
}

void tst_UserProfileManager::refusalKeepsProfilesAndReports()
{
    m_server.answer("/newapi/", HttpsTestServer::json(reply(true)));
    m_manager->restore();
    QTRY_VERIFY(m_manager->isReady());
    const UserProfiles before = UserProfileHandler::instance()->profiles();

    m_server.answer("/newapi/", HttpsTestServer::json(QJsonObject{{"success", false},
                                                                  {"error", QJsonObject{{"msg", "denied"}}}}));
    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    emit m_manager->webManager()->profilesChanged({"p1", ""});
    QTRY_COMPARE(errors.count(), 1);
    const CategoryError error = errors.at(0).at(0).value<CategoryError>();
    QCOMPARE(error.text(), QString("Can't get user profile"));
    QCOMPARE(error.type(), CategoryErrorType::Login);
    QVERIFY(UserProfileHandler::instance()->profiles() == before);
    QVERIFY(m_manager->isReady());
    QVERIFY(UserProfileFeatureTest::isEnabled(UserProfileFeature::SMS));

    // A body that is not JSON is a refusal too, not empty profiles.
    m_server.answer("/newapi/", HttpsTestServer::Answer{200, {}, "<html>oops</html>"});
    emit m_manager->webManager()->profilesChanged({"p1", ""});
    QTRY_COMPARE(errors.count(), 2);
    QVERIFY(UserProfileHandler::instance()->profiles() == before);
}

void tst_UserProfileManager::updateEventReloadsProfilesInUse()
{
    TestPbxPeer peer;
    QVERIFY(peer.start());
    UserPbx::TrustPeer trust(peer);
    _CSTACallbacks callbacks;
    m_manager->callbacksConnector()->connectCallbacks(callbacks);
    CstaWrapper wrapper(callbacks);
    QCOMPARE(wrapper.CstaConnect(peer.address().c_str(), true, false), 0);
    QVERIFY(peer.waitForConnection(1, 5000));

    m_server.answer("/newapi/", HttpsTestServer::json(reply(false)));
    m_manager->restore();
    QTRY_VERIFY(m_manager->isReady());
    QVERIFY(!UserProfileFeatureTest::isEnabled(UserProfileFeature::SMS));

    QSignalSpy updates(m_manager->webManager(), &UserProfileWebManager::profilesChanged);
    // Another profile's update asks nothing.
    peer.pushEvent("<UserProfileUpdatedEvent><profileId>p9</profileId><callRecProfileId>r9</callRecProfileId>"
                   "</UserProfileUpdatedEvent>");
    QTRY_COMPARE(updates.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(m_server.receivedCount(), 1);

    m_server.answer("/newapi/", HttpsTestServer::json(reply(true)));
    peer.pushEvent("<UserProfileUpdatedEvent><profileId>p1</profileId><callRecProfileId>r9</callRecProfileId>"
                   "</UserProfileUpdatedEvent>");
    QTRY_VERIFY(UserProfileFeatureTest::isEnabled(UserProfileFeature::SMS));
    QCOMPARE(m_server.receivedCount(), 2);
}

void tst_UserProfileManager::withoutProfileSupportEverythingIsEnabled()
{
    setApi(ApiVersion::V22, {});
    QVERIFY(UserProfileFeatureTest::isEnabled(UserProfileFeature::Video));
    m_manager->restore();
    QVERIFY(m_manager->isReady()); // at once, no request
    QCOMPARE(m_server.receivedCount(), 0);
    QVERIFY(UserProfileFeatureTest::isEnabled(UserProfileFeature::SMS | UserProfileFeature::CC));
    m_manager->reset();
    QVERIFY(!m_manager->isReady());
}

void tst_UserProfileManager::replyParsing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("callRecordingFeature");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<uint>("features");
    QTest::addColumn<int>("mode"); // -1 unset
    QTest::addColumn<int>("maxMsgPeriod");
    QTest::newRow("no user profile keeps the mode unset")
        << QByteArray(R"({"success":true})") << 22 << true << false << 0u << -1 << -1;
    QTest::newRow("recording defaults without the feature")
        << QByteArray(R"({"success":true})") << 22 << false << false << 2048u << -1 << -1;
    QTest::newRow("single line and periods")
        << QByteArray(R"({"success":true,"userProfile":{"manageMultipleIncomingVia":"vesto","maxMsgPeriod":30},)"
                      R"("userCallRecProfile":{"callRecOnDemand":false}})")
        << 21 << true << false << 0u << 0 << 30;
    QTest::newRow("periods ignored before version 21")
        << QByteArray(R"({"success":true,"userProfile":{"manageMultipleIncomingVia":"client","maxMsgPeriod":30}})")
        << 20 << true << false << 0u << -1 << -1;
    QTest::newRow("refusal") << QByteArray(R"({"success":false,"error":{"msg":"no"}})") << 22 << true << true << 0u
                             << -1 << -1;
    QTest::newRow("not json") << QByteArray("oops") << 22 << true << true << 0u << -1 << -1;
}

void tst_UserProfileManager::replyParsing()
{
    QFETCH(QByteArray, body);
    QFETCH(int, version);
    QFETCH(bool, callRecordingFeature);
    QFETCH(bool, failed);
    QFETCH(uint, features);
    QFETCH(int, mode);
    QFETCH(int, maxMsgPeriod);
    ApiFeatures api{ApiFeature::UserProfileSupport};
    if (callRecordingFeature)
        api.insert(ApiFeature::CallRecordingProfile);
    setApi(ApiVersion(version), api);
    const auto result = UserProfileWebTools::getProfilesResult(
        AsyncOperationResult<QByteArray, Error>(AsyncOperationState::Completed, std::nullopt, body));
    QCOMPARE(result.state() == AsyncOperationState::Failed, failed);
    if (failed)
        return;
    const UserProfile &p = result.value()->profile;
    QCOMPARE(uint(p.features), features);
    QCOMPARE(p.deviceCallControlMode ? int(*p.deviceCallControlMode) : -1, mode);
    QCOMPARE(p.maxMsgPeriod, maxMsgPeriod);
}

void tst_UserProfileManager::onlyTlsAddresses()
{
    QVERIFY(!UserWebApi::setBaseUrl(QUrl("http://127.0.0.1:1/newapi/")));
    QCOMPARE(UserWebApi::baseUrl(), m_server.url("/newapi/"));
}

VESTO_TEST_MAIN(tst_UserProfileManager)
#include "tst_userprofilemanager.moc"
