// The PBX API information of a login: restored from the login result with
// the version table, switched by the capability event on the GUI thread,
// cleared at reset, and the live switches limited by version.

#include "loginfixture.h"

#include "connection/api/apiinfomanager.h"
#include "connection/login/kivregularloginmanager.h"

#include "app/base/api/apiinfohandler.h"

#include "csta/events/sessionevents.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ConnectionTest;
using namespace VestoTest;

class TestApiInfoManager : public QObject, public PeerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void restoreAndReset();
    void capabilityEvent();
    void liveSwitchesFollowTheVersion();
    void eventAfterTheManagerIsGone();

private:
    void login(const std::string &attributes);

    std::unique_ptr<CstaWrapper> m_wrapper;
    std::unique_ptr<KivRegularLoginManager> m_login;
    std::unique_ptr<KivCallbacksConnector> m_callbacks;
    std::unique_ptr<ApiInfoManager> m_api;
};

void TestApiInfoManager::init()
{
    registerKivConnectionTypes();
    QVERIFY(startPeer());
    m_wrapper.reset(new CstaWrapper(_CSTACallbacks()));
    m_login.reset(new KivRegularLoginManager(m_wrapper.get()));
    m_api.reset(new ApiInfoManager(m_login.get()));
    m_callbacks.reset(new KivCallbacksConnector(m_wrapper.get()));
    m_callbacks->installConnector(m_login->callbacksConnector());
    m_callbacks->installConnector(m_api.get());
    m_callbacks->setConnectionListener(m_login->connectionListener());
    m_api->reset();
}

void TestApiInfoManager::cleanup()
{
    m_callbacks.reset();
    m_api.reset();
    m_login.reset();
    m_wrapper.reset();
    ApiInfoHandler::instance()->setInfo(ApiInfo());
    stopPeer();
}

void TestApiInfoManager::login(const std::string &attributes)
{
    answerLogins(*m_peer, loginSuccess(attributes));
    QVERIFY(m_login->login(peerDetails(peerUrl())));
    QTRY_COMPARE(m_login->loginHandler()->status(), LoginStatus::LoggedIn);
}

void TestApiInfoManager::restoreAndReset()
{
    ApiInfoHandler *handler = m_api->handler();
    m_api->restore(); // no login result yet: nothing
    QCOMPARE(handler->version(), ApiVersion::Unknown);

    login(R"(apiversion="21" kivCapab="sms")");
    SignalLog log;
    log.record(handler, &ApiInfoHandler::versionChanged, "version");
    log.record(handler, &ApiInfoHandler::featuresChanged, "features");
    m_api->restore();
    QCOMPARE(handler->version(), ApiVersion::V21);
    QCOMPARE(log.entries.size(), 2);
    QVERIFY(log.entries.first().startsWith("version"));
    for (ApiFeature feature : {ApiFeature::SendFax, ApiFeature::Sms, ApiFeature::CallMonitoring,
                               ApiFeature::ExternalWebChats, ApiFeature::WebTokenInHeader, ApiFeature::MailboxTrash})
        QVERIFY2(ApiFeatureTest::isEnabled(feature), qPrintable(QString::number(int(feature))));
    QVERIFY(!ApiFeatureTest::isEnabled(ApiFeature::Mms));
    QVERIFY(!ApiFeatureTest::isEnabled(ApiFeature::AgentSms)); // version 22
    QVERIFY(ApiVersionTest::lessThan(ApiVersion::V22));

    m_api->reset();
    QCOMPARE(handler->info(), ApiInfo());
}

void TestApiInfoManager::capabilityEvent()
{
    login(R"(apiversion="25" kivCapab="sms")");
    m_api->restore();
    QVERIFY(ApiFeatureTest::isEnabled(ApiFeature::Sms));
    SignalLog log;
    log.record(m_api->handler(), &ApiInfoHandler::featuresChanged, "features");
    m_peer->pushEvent(R"(<kivCapabEvent sms="false" mms="true"/>)");
    QTRY_VERIFY(ApiFeatureTest::isEnabled(ApiFeature::Mms));
    QVERIFY(!ApiFeatureTest::isEnabled(ApiFeature::Sms));
    QCOMPARE(log.entries.size(), 2); // Sms off, then Mms on
    QVERIFY(log.allOnThread(thread()));
}

void TestApiInfoManager::liveSwitchesFollowTheVersion()
{
    login(R"(apiversion="20")");
    m_api->restore();
    m_api->setForeign(true);
    QVERIFY(!ApiFeatureTest::isEnabled(ApiFeature::SendFax));
    m_api->setForeign(false);
    QVERIFY(ApiFeatureTest::isEnabled(ApiFeature::SendFax));
    m_api->setProfileSmsAvailable(true); // below 21: ignored
    QVERIFY(!ApiFeatureTest::isEnabled(ApiFeature::Sms));

    ApiInfo v22;
    v22.version = ApiVersion::V22;
    m_api->handler()->setInfo(v22);
    m_api->setForeign(true); // from 21: ignored
    QVERIFY(!ApiFeatureTest::isEnabled(ApiFeature::SendFax));
    m_api->handler()->setFeature(ApiFeature::SendFax, true);
    m_api->setForeign(true);
    QVERIFY(ApiFeatureTest::isEnabled(ApiFeature::SendFax));
    m_api->setProfileSmsAvailable(true);
    m_api->setProfileMmsAvailable(true);
    QVERIFY(ApiFeatureTest::isEnabled(ApiFeature::Sms));
    QVERIFY(ApiFeatureTest::isEnabled(ApiFeature::Mms));
}

void TestApiInfoManager::eventAfterTheManagerIsGone()
{
    login(R"(apiversion="25")");
    _CSTACallbacks table;
    m_api->connectCallbacks(table);
    m_api->restore();
    m_api.reset();
    KivCapabParams params;
    params.capabilities = 2;
    table.onKivCapabilities(params); // dropped
    QCoreApplication::processEvents();
    QVERIFY(!ApiFeatureTest::isEnabled(ApiFeature::Mms));
}

VESTO_TEST_GUILESS_MAIN(TestApiInfoManager)
#include "tst_apiinfomanager.moc"
