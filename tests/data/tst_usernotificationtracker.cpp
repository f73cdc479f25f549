// Presence alerts: the book in the profile settings, and the tracker that
// fires once when a watched colleague reaches a wished presence.

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "data/presence/currentuserhandler.h"
#include "data/presence/presencealertsmanager.h"
#include "data/users/usermodel.h"
#include "data/users/usernotificationtracker.h"

#include "support/temporaryprofile.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

StandardUser colleague(const QString &id, Presence presence)
{
    StandardUser user;
    user.id = id;
    user.sourceType = UserSourceType::Kiv;
    user.firstName = "Col";
    user.lastName = id;
    user.presence = presence;
    return user;
}

QVariantMap storedBook()
{
    return Settings(Settings::ProfileScope).value(cAlertPresenceBook).toMap();
}

} // namespace

class tst_UserNotificationTracker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wishFiresOnce_data();
    void wishFiresOnce();
    void neverForTheOwnUser();
    void otherColumnsAndOtherCaseDoNotFire();
    void bookIsSavedAndRestored();

private:
    std::unique_ptr<VestoTest::TemporaryProfile> m_profile;
    std::unique_ptr<UserModel> m_model;
    std::unique_ptr<UserNotificationTracker> m_tracker;
};

void tst_UserNotificationTracker::init()
{
    m_profile = std::make_unique<VestoTest::TemporaryProfile>();
    Settings::setDefaultProfileKey("tester/127.0.0.1");
    registerPresenceTypes();
    m_model = std::make_unique<UserModel>();
    m_model->addItems(QList<StandardUser>{colleague("c1", Presence::Busy), colleague("c2", Presence::Busy),
                                          colleague("me", Presence::Busy)});
    m_tracker = std::make_unique<UserNotificationTracker>();
    m_tracker->setModel(m_model.get());
    PresenceAlertsManager::instance()->restore();
}

void tst_UserNotificationTracker::cleanup()
{
    m_tracker.reset();
    m_model.reset();
    // The manager and the current user live for the process.
    PresenceAlertsManager::instance()->insertToAlertsBook(PresenceAlertsManager::Book());
    CurrentUserHandler::self()->invalidate();
    Settings::setDefaultProfileKey(QString());
    m_profile.reset();
}

void tst_UserNotificationTracker::wishFiresOnce_data()
{
    QTest::addColumn<QStringList>("wish");
    QTest::addColumn<Presence>("reached");
    QTest::addColumn<QString>("text");
    QTest::newRow("appear offline fires on logging out") << QStringList{"AppearOffline"} << Presence::LoggedOut
                                                         << "Offline";
    QTest::newRow("logged out fires on appearing offline") << QStringList{"LoggedOut"} << Presence::AppearOffline
                                                           << "Offline";
    QTest::newRow("not available by its wire text") << QStringList{"Available", "NotAvaliable"}
                                                    << Presence::NotAvailable << "Not available";
}

void tst_UserNotificationTracker::wishFiresOnce()
{
    QFETCH(QStringList, wish);
    QFETCH(Presence, reached);
    QFETCH(QString, text);
    PresenceAlertsManager *alerts = PresenceAlertsManager::instance();
    alerts->insertToAlertsBook("c1", wish);
    alerts->insertToAlertsBook("c2", {"Available"});
    QSignalSpy notified(m_tracker.get(), &UserNotificationTracker::notify);

    m_model->changeItemPresence("c1", reached);
    QCOMPARE(notified.count(), 1);
    const UserNotification n = notified.at(0).at(0).value<UserNotification>();
    QCOMPARE(n.key, QString("c1"));
    QCOMPARE(n.title, QString("Col c1"));
    QCOMPARE(n.text, text);
    QCOMPARE(int(n.eventType), 9);
    QVERIFY(!alerts->alertPresenceBook().contains("c1"));
    QVERIFY(!storedBook().contains("c1"));
    QVERIFY(storedBook().contains("c2")); // other wishes stay

    m_model->changeItemPresence("c1", Presence::Busy);
    m_model->changeItemPresence("c1", reached);
    QCOMPARE(notified.count(), 1); // once only
}

void tst_UserNotificationTracker::neverForTheOwnUser()
{
    CurrentUserHandler::self()->setID("me");
    PresenceAlertsManager::instance()->insertToAlertsBook("me", {"Available"});
    QSignalSpy notified(m_tracker.get(), &UserNotificationTracker::notify);
    m_model->changeItemPresence("me", Presence::Available);
    QCOMPARE(notified.count(), 0);
    QVERIFY(storedBook().contains("me"));
}

void tst_UserNotificationTracker::otherColumnsAndOtherCaseDoNotFire()
{
    PresenceAlertsManager::instance()->insertToAlertsBook("c1", {"Available"});
    PresenceAlertsManager::instance()->insertToAlertsBook("c2", {"available"});
    QSignalSpy notified(m_tracker.get(), &UserNotificationTracker::notify);
    m_model->changeItemPresenceNote("c1", "back soon");
    StandardUser changed = colleague("c1", Presence::Available);
    changed.status = UserStatusFlag::RingingCall;
    changed.presenceNote = "back soon!";
    m_model->changeItem(changed); // columns 19 to 21 in one change
    m_model->changeItemPresence("c2", Presence::Available);
    QCOMPARE(notified.count(), 0);
}

void tst_UserNotificationTracker::bookIsSavedAndRestored()
{
    PresenceAlertsManager *alerts = PresenceAlertsManager::instance();
    QSignalSpy changed(alerts, &PresenceAlertsManager::alertPresenceBookChanged);
    alerts->insertToAlertsBook("", {"Busy"});
    QCOMPARE(changed.count(), 0);
    alerts->insertToAlertsBook("a", {"Busy", "Available"});
    alerts->insertToAlertsBook("b", {"WrapUp"});
    QCOMPARE(changed.count(), 2);
    PresenceAlertsManager::Book same;
    same.insert("b", {"WrapUp"});
    same.insert("a", {"Busy", "Available"});
    alerts->insertToAlertsBook(same); // equal: no save, no signal
    QCOMPARE(changed.count(), 2);
    alerts->removeOldFromAlertsBook({"b"});
    QCOMPARE(changed.count(), 2);
    {
        Settings settings(Settings::ProfileScope);
        QVariantMap stored = settings.value(cAlertPresenceBook).toMap();
        stored.insert("empty", QStringList());
        settings.setValue(cAlertPresenceBook, stored);
    }
    alerts->restore();
    QCOMPARE(changed.count(), 3);
    QCOMPARE(alerts->alertPresenceBook().value("a"), (QStringList{"Busy", "Available"}));
    QVERIFY(alerts->alertPresenceBook().contains("empty"));
    QVERIFY(!alerts->alertPresenceBook().contains("b"));
}

VESTO_TEST_MAIN(tst_UserNotificationTracker)
#include "tst_usernotificationtracker.moc"
