// The automatic presence changes against a fake desktop: the screen-lock
// observer's polls, the inactivity observer's decisions, and the manager
// that creates and tunes the observers from the profile's settings.

#include "app/activity/appactivityobserver.h"
#include "app/activity/appactivityobservermanager.h"
#include "app/activity/desktopactivity.h"

#include "app/analytics/analyticsconfiguration.h"
#include "app/analytics/ganalyticsmanager.h"
#include "app/base/config/applicationconfiguration.h"
#include "app/base/settings/settings.h"
#include "connection/web/webrequestmanager.h"
#include "data/hub/globalaccess.h"
#include "app/base/settings/settingskeys.h"
#include "data/presence/currentuserhandler.h"

#include "support/httpstestserver.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QtTest>

namespace {

class FakeDesktop : public DesktopActivitySource
{
public:
    bool isSessionLocked() override { return locked; }
    qint64 userIdleDuration() override { return idle; }

    bool locked = false;
    qint64 idle = 0;
};

QString text(Presence presence)
{
    return StringConverter<Presence>::toString(presence);
}

QStringList emitted(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &arguments : spy)
        out.append(text(arguments.at(0).value<Presence>()));
    return out;
}

} // namespace

class TestActivityObserver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lockObserverFollowsTheScreen_data();
    void lockObserverFollowsTheScreen();
    void inactivityDecisions_data();
    void inactivityDecisions();
    void managerFollowsTheProfileSettings();
    void automaticChangesAreReportedOnce();

private:
    FakeDesktop m_desktop;
};

void TestActivityObserver::initTestCase()
{
    qRegisterMetaType<Presence>("Presence");
}

void TestActivityObserver::init()
{
    m_desktop = FakeDesktop();
    DesktopActivity::setSource(&m_desktop);
    CurrentUserHandler::self()->setPresence(Presence::LoggedOut);
}

void TestActivityObserver::cleanup()
{
    DesktopActivity::setSource(nullptr);
    Settings::setDefaultProfileKey(QString());
}

void TestActivityObserver::lockObserverFollowsTheScreen_data()
{
    QTest::addColumn<int>("presence");
    QTest::addColumn<bool>("watched");
    QTest::newRow("available") << int(Presence::Available) << true;
    QTest::newRow("be right back") << int(Presence::BeRightBack) << true;
    QTest::newRow("busy") << int(Presence::Busy) << false;
}

void TestActivityObserver::lockObserverFollowsTheScreen()
{
    QFETCH(int, presence);
    QFETCH(bool, watched);
    AppSystemLockObserver observer;
    QSignalSpy changes(&observer, &AbstractAppActivityObserver::autoChangePresence);
    CurrentUserHandler::self()->setPresence(Presence(presence));
    QCOMPARE(observer.isPolling(), watched);
    if (!watched)
        return;

    m_desktop.locked = true;
    QVERIFY(changes.wait(5000));
    QCOMPARE(emitted(changes), QStringList {text(Presence::NotAvailable)});
    // The presence the lock brought keeps the poll and what it restores.
    CurrentUserHandler::self()->setPresence(Presence::NotAvailable);
    QVERIFY(observer.isPolling());
    QCOMPARE(observer.observedPresence(), Presence(presence));

    m_desktop.locked = false;
    QVERIFY(changes.wait(5000));
    QCOMPARE(emitted(changes), (QStringList {text(Presence::NotAvailable), text(Presence(presence))}));
}

void TestActivityObserver::inactivityDecisions_data()
{
    // Steps: "p=<presence>" the user's presence changes (as the PBX reports
    // it), "i=<seconds>" one poll with that idle time.
    QTest::addColumn<int>("beRightBack");
    QTest::addColumn<int>("notAvailable");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("be right back only")
        << 5 << 0 << QStringList {"p=Available", "i=300", "i=301", "p=BeRightBack", "i=4000", "i=10"}
        << QStringList {"BeRightBack", "Available"};
    QTest::newRow("both, 5 and 10 minutes")
        << 5 << 10
        << QStringList {"p=Available", "i=301", "p=BeRightBack", "i=900", "i=901", "p=NotAvaliable", "i=950", "i=3"}
        << QStringList {"BeRightBack", "NotAvaliable", "Available"};
    QTest::newRow("not available only, be right back by hand")
        << 0 << 10 << QStringList {"p=BeRightBack", "i=600", "i=601", "p=NotAvaliable", "i=700", "i=2"}
        << QStringList {"NotAvaliable", "BeRightBack"};
    QTest::newRow("no input reading restores, never changes")
        << 5 << 10 << QStringList {"p=Available", "i=0", "i=0"} << QStringList {};
    QTest::newRow("a presence picked by hand stops the watch")
        << 5 << 0 << QStringList {"p=Available", "i=301", "p=Busy"} << QStringList {"BeRightBack"};
}

void TestActivityObserver::inactivityDecisions()
{
    QFETCH(int, beRightBack);
    QFETCH(int, notAvailable);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, changes);
    AppActivityObserver observer;
    observer.setBeRightBackInterval(beRightBack);
    observer.setNotAvailableInterval(notAvailable);
    QSignalSpy spy(&observer, &AbstractAppActivityObserver::autoChangePresence);
    for (const QString &step : qAsConst(steps)) {
        const QString value = step.mid(2);
        if (step.startsWith(QLatin1String("p="))) {
            CurrentUserHandler::self()->setPresence(StringConverter<Presence>::fromString(value));
        } else {
            m_desktop.idle = value.toLongLong();
            observer.updatePresence();
        }
    }
    QCOMPARE(emitted(spy), changes);
    if (steps.last() == QLatin1String("p=Busy")) {
        QVERIFY(!observer.isPolling());
        QVERIFY(observer.isActive());
    }
}

void TestActivityObserver::managerFollowsTheProfileSettings()
{
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    {
        Settings settings(Settings::ProfileScope);
        settings.setValue(cSystemLock, true);
        settings.setValue(cPresenceChangeOnBeRightBack, true);
        settings.setValue(cPresenceChangeOnBeRightBackInterval, 5);
        settings.setValue(cPresenceChangeOnNotAvailable, false);
        settings.setValue(cPresenceChangeOnNotAvailableInterval, 10);
    }
    AppActivityObserverManager manager;
    QCOMPARE(manager.objectName(), QStringLiteral("AppActivityObserverManager"));
    QVERIFY(!manager.observer(ActivityObserverType::Inactivity));
    CurrentUserHandler::self()->setPresence(Presence::Available);
    manager.restore();
    QVERIFY(manager.observer(ActivityObserverType::ScreenLock));
    auto *inactivity = qobject_cast<AppActivityObserver *>(manager.observer(ActivityObserverType::Inactivity));
    QVERIFY(inactivity);
    QCOMPARE(inactivity->beRightBackInterval(), 5);
    QCOMPARE(inactivity->notAvailableInterval(), 0); // its switch is off
    QVERIFY(inactivity->isPolling());

    // Switched on with an interval of 0: that change stays off. The same
    // observer is tuned, not replaced.
    {
        Settings settings(Settings::ProfileScope);
        settings.setValue(cPresenceChangeOnNotAvailable, true);
        settings.setValue(cPresenceChangeOnNotAvailableInterval, 0);
    }
    manager.updateAppActivityObserver();
    QCOMPARE(manager.observer(ActivityObserverType::Inactivity), inactivity);
    QVERIFY(!inactivity->isNotAvailableEnabled());

    // Switched off: the observer goes.
    QPointer<AbstractAppActivityObserver> lock = manager.observer(ActivityObserverType::ScreenLock);
    Settings(Settings::ProfileScope).setValue(cSystemLock, false);
    manager.updateAppSystemLockObserver();
    QVERIFY(!manager.observer(ActivityObserverType::ScreenLock));
    QTRY_VERIFY(!lock);
}

void TestActivityObserver::automaticChangesAreReportedOnce()
{
    using VestoTest::HttpsTestServer;
    HttpsTestServer server;
    QVERIFY(server.start());
    server.trustInDefaultConfiguration();
    server.answer(QStringLiteral("/mp/collect"), HttpsTestServer::Answer());
    {
        AnalyticsConfiguration configuration;
        configuration.setValue(AnalyticsConfigurationKeys::Endpoint,
                               QStringLiteral("https://127.0.0.1:%1").arg(server.port()));
        configuration.setValue(AnalyticsConfigurationKeys::MeasurementId, QStringLiteral("G-TEST"));
        configuration.setValue(AnalyticsConfigurationKeys::ApiSecret, QStringLiteral("secret"));
    }
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    ApplicationConfiguration(Settings::ProfileScope).setSendAnalyticsEnabled(true);
    Settings(Settings::ProfileScope).setValue(cSystemLock, true);
    GAnalyticsManager analytics(WebRequestManager::global());
    analytics.update();
    FeaturesGlobalAccess::registerFeature(FeatureType::GAnalytics, &analytics);

    AppActivityObserverManager manager;
    manager.restore();
    AbstractAppActivityObserver *observer = manager.observer(ActivityObserverType::ScreenLock);
    QVERIFY(observer);
    emit observer->autoChangePresence(Presence::NotAvailable);
    emit observer->autoChangePresence(Presence::NotAvailable); // the same again: nothing
    // The PBX reports Available: a request for it is nothing new.
    CurrentUserHandler::self()->setPresence(Presence::Available);
    emit observer->autoChangePresence(Presence::Available);
    emit observer->autoChangePresence(Presence::BeRightBack);
    analytics.endSession();
    QTRY_COMPARE(server.receivedOn(QStringLiteral("/mp/collect")).size(), 4);
    QStringList reported;
    for (const auto &request : server.receivedOn(QStringLiteral("/mp/collect"))) {
        const QJsonObject event =
            QJsonDocument::fromJson(request.body).object().value("events").toArray().at(0).toObject();
        reported.append(event.value("name").toString() + QLatin1Char(':')
                        + event.value("params").toObject().value("presence").toString());
    }
    QCOMPARE(reported, (QStringList {"connected:", "presence_changed:NotAvaliable", "presence_changed:BeRightBack",
                                     "disconnected:"}));
    FeaturesGlobalAccess::unregisterFeature(&analytics);
    WebRequestManager::global()->cancelAll();
}

VESTO_TEST_GUILESS_MAIN(TestActivityObserver)
#include "tst_activityobserver.moc"
