// Usage analytics against a local HTTPS server standing in for the
// measurement service: the sender's documents, queue and errors, and the
// manager's sessions, views and call sessions.

#include "app/analytics/analyticsconfiguration.h"
#include "app/analytics/ganalytics.h"
#include "app/analytics/ganalyticsmanager.h"
#include "app/analytics/ganalyticswiring.h"

#include "app/base/config/applicationconfiguration.h"
#include "app/base/settings/settingsbridge.h"
#include "data/hub/datamanager.h"
#include "connection/web/webrequestmanager.h"
#include "ui/pages/page/pagedata.h"
#include "ui/pages/page/pagetype.h"
#include "ui/windows/windowtypes.h"

#include "support/httpstestserver.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QtTest>

using VestoTest::HttpsTestServer;

namespace {

const QString MeasurementId = QStringLiteral("G-AB+12/=CD");
const QString ApiSecret = QStringLiteral("s3c&ret=+x y");

QStringList g_lines;
QMutex g_linesMutex;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    QMutexLocker locker(&g_linesMutex);
    g_lines.append(text);
}

QJsonObject bodyOf(const HttpsTestServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

QJsonObject eventOf(const HttpsTestServer::Request &request)
{
    return bodyOf(request).value(QStringLiteral("events")).toArray().at(0).toObject();
}

QString eventName(const HttpsTestServer::Request &request)
{
    return eventOf(request).value(QStringLiteral("name")).toString();
}

QString param(const HttpsTestServer::Request &request, const QString &name)
{
    return eventOf(request).value(QStringLiteral("params")).toObject().value(name).toVariant().toString();
}

} // namespace

class TestAnalytics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sessionEventsArePostedInOrder();
    void nothingIsPostedWithoutConfiguration();
    void failedPostIsKeptForTheNextTurn();
    void cancelledPostEndsTheSending();
    void managerSendsViewsOncePerNameAndMode();
    void managerRestartsOnTheSameSenderAfterTheEnd();
    void managerGivesTheSenderUpAfterAFatalError();
    void managerFollowsThePrivacySwitch();
    void callSessionWithoutStartIsNotReported();
    void generalSettingsChangeRereadsThePrivacySwitch();

private:
    void configure();
    QList<HttpsTestServer::Request> collected() const { return m_server->receivedOn(QStringLiteral("/mp/collect")); }
    QStringList names() const
    {
        QStringList out;
        for (const auto &request : collected())
            out.append(eventName(request));
        return out;
    }

    std::unique_ptr<HttpsTestServer> m_server;
    QtMessageHandler m_previousHandler = nullptr;
};

void TestAnalytics::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("vesto"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
}

void TestAnalytics::init()
{
    m_server.reset(new HttpsTestServer);
    QVERIFY(m_server->start());
    m_server->trustInDefaultConfiguration();
    m_server->answer(QStringLiteral("/mp/collect"), HttpsTestServer::Answer());
    Settings::setDefaultProfileKey(QStringLiteral("alice/127.0.0.1"));
    ApplicationConfiguration(Settings::ProfileScope).setSendAnalyticsEnabled(true);
    {
        QMutexLocker locker(&g_linesMutex);
        g_lines.clear();
    }
    m_previousHandler = qInstallMessageHandler(recordMessage);
}

void TestAnalytics::cleanup()
{
    qInstallMessageHandler(m_previousHandler);
    WebRequestManager::global()->cancelAll();
    AnalyticsConfiguration configuration;
    configuration.remove(AnalyticsConfigurationKeys::Endpoint);
    configuration.remove(AnalyticsConfigurationKeys::MeasurementId);
    configuration.remove(AnalyticsConfigurationKeys::ApiSecret);
    m_server.reset();
}

void TestAnalytics::configure()
{
    AnalyticsConfiguration configuration;
    configuration.setValue(AnalyticsConfigurationKeys::Endpoint,
                           QStringLiteral("https://127.0.0.1:%1").arg(m_server->port()));
    configuration.setValue(AnalyticsConfigurationKeys::MeasurementId, MeasurementId);
    configuration.setValue(AnalyticsConfigurationKeys::ApiSecret, ApiSecret);
}

void TestAnalytics::sessionEventsArePostedInOrder()
{
    configure();
    GAnalytics sender(WebRequestManager::global());
    QSignalSpy sending(&sender, &GAnalytics::sendingChanged);
    sender.startSession();
    sender.sendScreenView(QStringLiteral("Calls [Fullmode]"), QStringLiteral("Full"));
    sender.sendEvent(QStringLiteral("send_sms"), {{QStringLiteral("session_id"), QStringLiteral("mine")},
                                                  {QStringLiteral("a"), QStringLiteral("b")}});
    QVERIFY(!sender.isSending());
    sender.endSession();
    QTRY_COMPARE(collected().size(), 4);
    QTRY_COMPARE(sending.count(), 2);
    QCOMPARE(sending.at(0).at(0).toBool(), true);
    QCOMPARE(sending.at(1).at(0).toBool(), false);
    QCOMPARE(names(), (QStringList {"connected", "page_view", "send_sms", "disconnected"}));

    const auto requests = collected();
    const QString session = param(requests[0], QStringLiteral("session_id"));
    QCOMPARE(session.size(), 38);
    for (const auto &request : requests) {
        QCOMPARE(request.method, QByteArray("POST"));
        // Both values arrive whole: percent-encoded on the way.
        QCOMPARE(request.query.queryItemValue(QStringLiteral("measurement_id"), QUrl::FullyDecoded), MeasurementId);
        QCOMPARE(request.query.queryItemValue(QStringLiteral("api_secret"), QUrl::FullyDecoded), ApiSecret);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(request.header("Content-Length"), QByteArray::number(request.body.size()));
        QVERIFY(request.header("User-Agent").startsWith("VESTO/1.2.3 ("));
        QVERIFY(!request.body.contains(ApiSecret.toUtf8()) && !request.body.contains(MeasurementId.toUtf8()));
        QCOMPARE(param(request, QStringLiteral("session_id")), session);
        QCOMPARE(eventOf(request).value(QStringLiteral("params")).toObject().value("engagement_time_msec").toInt(), 100);
        const QJsonObject properties = bodyOf(request).value(QStringLiteral("user_properties")).toObject();
        QCOMPARE(properties.value("app_name").toObject().value("value").toString(), QStringLiteral("VESTO"));
        QCOMPARE(properties.value("session_identidier").toObject().value("value").toString(), session);
        QVERIFY(bodyOf(request).contains(QStringLiteral("client_id")));
    }
    QCOMPARE(param(requests[1], QStringLiteral("page_title")), QStringLiteral("Calls [Fullmode]"));
    QCOMPARE(param(requests[2], QStringLiteral("a")), QStringLiteral("b"));
    QCOMPARE(param(requests[3], QStringLiteral("duration")), QStringLiteral("0"));

    // Neither value of the stream reaches the log, in any encoding.
    QMutexLocker locker(&g_linesMutex);
    QVERIFY(!g_lines.filter(QStringLiteral("/mp/collect")).isEmpty());
    for (const QString &line : qAsConst(g_lines)) {
        QVERIFY2(!line.contains(QStringLiteral("G-AB")), qPrintable(line));
        QVERIFY2(!line.contains(QStringLiteral("s3c")), qPrintable(line));
    }
}

void TestAnalytics::nothingIsPostedWithoutConfiguration()
{
    GAnalytics sender(WebRequestManager::global());
    sender.startSession();
    sender.endSession();
    sender.endSession();
    QVERIFY(!sender.isSending());
    QCOMPARE(m_server->receivedCount(), 0);
    QMutexLocker locker(&g_linesMutex);
    QCOMPARE(g_lines.filter(QStringLiteral("is not set: nothing is posted")).size(), 1);
}

void TestAnalytics::failedPostIsKeptForTheNextTurn()
{
    configure();
    int calls = 0;
    m_server->answerWith(QStringLiteral("/mp/collect"), [&calls](const HttpsTestServer::Request &) {
        return ++calls == 1 ? HttpsTestServer::error(404) : HttpsTestServer::Answer();
    });
    GAnalytics sender(WebRequestManager::global());
    QSignalSpy errors(&sender, &GAnalytics::error);
    sender.sendEvent(QStringLiteral("first"), {});
    sender.endSession();
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), 404);
    QVERIFY(!sender.isSending());
    QCOMPARE(collected().size(), 2 - 1);

    // The next immediate post starts with the document that failed.
    sender.endSession();
    QTRY_COMPARE(collected().size(), 4);
    QTRY_VERIFY(!sender.isSending());
    QCOMPARE(names(), (QStringList {"first", "first", "disconnected", "disconnected"}));
}

void TestAnalytics::cancelledPostEndsTheSending()
{
    configure();
    HttpsTestServer::Answer held;
    held.hold = true;
    m_server->answer(QStringLiteral("/mp/collect"), held);
    GAnalytics sender(WebRequestManager::global());
    sender.endSession();
    QTRY_COMPARE(m_server->heldCount(), 1);
    QVERIFY(sender.isSending());
    WebRequestManager::global()->cancelAll();
    QTRY_VERIFY(!sender.isSending());
}

void TestAnalytics::managerSendsViewsOncePerNameAndMode()
{
    configure();
    GAnalyticsManager manager(WebRequestManager::global());
    manager.update();
    QVERIFY(manager.sender());
    manager.sendPage(PageData(PageType::UserCallLog));
    manager.sendPage(PageData(PageType::UserCallLog));
    manager.setWindowMode(MainWindowMode::Mini);
    manager.sendPage(PageData(PageType::UserCallLog));
    for (WindowType type : {WindowType::Main, WindowType::Login, WindowType::Greeting, WindowType::About,
                            WindowType::ReportProblem, WindowType::UserPreference})
        manager.sendWindow(type);
    manager.sendPreferenceWindow(QStringLiteral("Audio"));
    manager.endSession();
    QTRY_COMPARE(collected().size(), 6);
    const auto requests = collected();
    const QString history = StringConverter<PageType>::toString(PageType::UserCallLog);
    QCOMPARE(names(), (QStringList {"connected", "page_view", "page_view", "page_view", "page_view", "disconnected"}));
    QCOMPARE(param(requests[1], QStringLiteral("page_title")), history + " [Fullmode]");
    QCOMPARE(param(requests[1], QStringLiteral("page_location")), QStringLiteral("Full"));
    QCOMPARE(param(requests[2], QStringLiteral("page_title")), history + " [Minimode]");
    QCOMPARE(param(requests[2], QStringLiteral("page_location")), QStringLiteral("Mini"));
    QCOMPARE(param(requests[3], QStringLiteral("page_title")), QStringLiteral("UserPreference [Minimode]"));
    QCOMPARE(param(requests[4], QStringLiteral("page_title")), QStringLiteral("PreferenceWindow: Audio [Minimode]"));
    QTRY_COMPARE(manager.sender(), nullptr);
}

void TestAnalytics::managerRestartsOnTheSameSenderAfterTheEnd()
{
    configure();
    HttpsTestServer::Answer held;
    held.hold = true;
    m_server->answer(QStringLiteral("/mp/collect"), held);
    GAnalyticsManager manager(WebRequestManager::global());
    manager.update();
    GAnalytics *sender = manager.sender();
    manager.endSession();
    QTRY_COMPARE(m_server->heldCount(), 1);
    manager.startSession(); // waits for the end
    QCOMPARE(manager.sender(), sender);
    m_server->answer(QStringLiteral("/mp/collect"), HttpsTestServer::Answer());
    m_server->releaseHeld();
    QTRY_COMPARE(collected().size(), 2);
    QTRY_VERIFY(!sender->isSending());
    QCOMPARE(manager.sender(), sender);
    // The new session's start is queued on the same sender.
    manager.endSession();
    QTRY_COMPARE(collected().size(), 4);
    QCOMPARE(names(), (QStringList {"connected", "disconnected", "connected", "disconnected"}));
}

void TestAnalytics::managerGivesTheSenderUpAfterAFatalError()
{
    configure();
    m_server->answer(QStringLiteral("/mp/collect"), HttpsTestServer::error(404));
    GAnalyticsManager manager(WebRequestManager::global());
    manager.update();
    manager.sendPage(PageData(PageType::UserCallLog));
    QPointer<GAnalytics> first = manager.sender();
    first->endSession();
    QTRY_VERIFY(!manager.sender());
    manager.sendEvent(QStringLiteral("dropped"));
    QVERIFY(!manager.sender());

    m_server->answer(QStringLiteral("/mp/collect"), HttpsTestServer::Answer());
    m_server->clearReceived();
    manager.startSession();
    QVERIFY(manager.sender() && manager.sender() != first);
    // The same page as before the error is a view again.
    manager.sendPage(PageData(PageType::UserCallLog));
    manager.endSession();
    QTRY_COMPARE(collected().size(), 3);
    QCOMPARE(names(), (QStringList {"connected", "page_view", "disconnected"}));
}

void TestAnalytics::managerFollowsThePrivacySwitch()
{
    configure();
    GAnalyticsManager manager(WebRequestManager::global());
    manager.update();
    QVERIFY(manager.sender());
    ApplicationConfiguration(Settings::ProfileScope).setSendAnalyticsEnabled(false);
    manager.update();
    QTRY_VERIFY(!manager.sender());
    QTRY_COMPARE(collected().size(), 2);
    manager.startSession();
    manager.sendEvent(QStringLiteral("send_sms"));
    manager.startCallSession();
    QVERIFY(!manager.sender());
    QCOMPARE(collected().size(), 2);
}

void TestAnalytics::callSessionWithoutStartIsNotReported()
{
    configure();
    GAnalyticsManager manager(WebRequestManager::global());
    manager.update();
    manager.finishCallSession();
    manager.startCallSession();
    manager.finishCallSession();
    manager.finishCallSession();
    manager.endSession();
    QTRY_COMPARE(collected().size(), 4);
    QCOMPARE(names(), (QStringList {"connected", "call_started", "call_ended", "disconnected"}));
    QCOMPARE(param(collected()[2], QStringLiteral("duration")), QStringLiteral("0"));
}

void TestAnalytics::generalSettingsChangeRereadsThePrivacySwitch()
{
    configure();
    DataManager hub(nullptr, nullptr);
    GAnalyticsManager manager(WebRequestManager::global());
    connectGAnalyticsFeature(&hub, &manager);
    emit SettingsBridge::instance()->generalChanged();
    QVERIFY(manager.sender());
    ApplicationConfiguration(Settings::ProfileScope).setSendAnalyticsEnabled(false);
    emit SettingsBridge::instance()->generalChanged();
    QTRY_VERIFY(!manager.sender());
    QTRY_COMPARE(names(), (QStringList {"connected", "disconnected"}));
}

VESTO_TEST_GUILESS_MAIN(TestAnalytics)
#include "tst_analytics.moc"
