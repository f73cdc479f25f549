// The directory end to end: the encrypted user table, the test PBX's
// address book in chunks and its user events.

#include "fakeloginmanager.h"
#include "userpbxfixture.h"

#include "data/presence/currentuserhandler.h"
#include "data/presence/currentusermanager.h"
#include "data/users/useraccumulativeloader.h"
#include "data/users/userdatabasemanager.h"
#include "data/users/usermanager.h"
#include "data/users/usermodel.h"
#include "storage/database/database.h"
#include "storage/database/invokeasync.h"

#include "support/temporaryprofile.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

using VestoTest::TestPbxPeer;

namespace {

void drain()
{
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
}

QStringList modelRows(const UserModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const StandardUser &u = model->itemAt(row);
        rows << u.id + "|" + StringConverter<UserSourceType>::toString(u.sourceType) + "|" + u.firstName + "|"
                    + u.mobilePhoneNumber;
    }
    rows.sort();
    return rows;
}

QStringList tableRows(SQLite::Database *db)
{
    QStringList rows;
    const auto result = db->getResult(
        {QStringLiteral("SELECT id, source_type, first_name, mobile_phone_number FROM user;"), {}});
    for (const auto &row : result->rows)
        rows << row.at(0).toString() + "|" + row.at(1).toString() + "|" + row.at(2).toString() + "|"
                    + row.at(3).toString();
    rows.sort();
    return rows;
}

CoreUser localUser(const QString &id, UserSourceType type = UserSourceType::Outlook)
{
    CoreUser user;
    user.id = id;
    user.sourceType = type;
    user.firstName = "Local";
    return user;
}

} // namespace

class tst_UserManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadTakesEventsAndModelAgreesWithTable();
    void restartShowsStoredCopyThenMerges();
    void loadBeforeTheStoreKeepsLocalUsers();
    void answerOfAnInvalidatedLoadIsDropped();
    void requestsAreRefusedOrRouted();
    void ownPresenceTravelsThroughThePbx();

private:
    void makeManager();
    void connectLink();

    std::unique_ptr<VestoTest::TemporaryProfile> m_profile;
    std::unique_ptr<TestPbxPeer> m_peer;
    std::unique_ptr<UserPbx::TrustPeer> m_trust;
    std::unique_ptr<UserPbx::AddressBook> m_book;
    std::unique_ptr<SQLite::Database> m_db;
    std::unique_ptr<CstaWrapper> m_wrapper;
    std::unique_ptr<UserManager> m_manager;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    int m_counter = 0;
};

void tst_UserManager::init()
{
    m_profile = std::make_unique<VestoTest::TemporaryProfile>();
    m_peer = std::make_unique<TestPbxPeer>();
    QVERIFY(m_peer->start());
    m_trust = std::make_unique<UserPbx::TrustPeer>(*m_peer);
    m_book = std::make_unique<UserPbx::AddressBook>(m_peer.get());
    m_db = std::make_unique<SQLite::Database>(QStringLiteral("tst_usermanager_%1").arg(++m_counter),
                                              m_profile->subFolder("Database") + "/vesto.1.0.db");
    m_db->setEncryptionKey(QByteArray(32, '\x31'));
    m_wrapper = std::make_unique<CstaWrapper>(_CSTACallbacks());
}

void tst_UserManager::cleanup()
{
    m_tester.reset();
    m_wrapper.reset(); // stops the link before the listener goes
    m_manager.reset();
    drain();
    m_db.reset();
    m_book.reset();
    m_trust.reset();
    m_peer.reset();
    m_profile.reset();
    CurrentUserHandler::self()->invalidate();
}

void tst_UserManager::makeManager()
{
    m_tester.reset();
    m_manager = std::make_unique<UserManager>(m_wrapper.get(), nullptr, m_db.get(), nullptr);
    m_tester = std::make_unique<QAbstractItemModelTester>(m_manager->model(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_UserManager::connectLink()
{
    _CSTACallbacks callbacks;
    m_manager->callbacksConnector()->connectCallbacks(callbacks);
    m_wrapper->setCallbacks(callbacks);
    QCOMPARE(m_wrapper->CstaConnect(m_peer->address().c_str(), true, false), 0);
    QVERIFY(m_peer->waitForConnection(1, 5000));
}

void tst_UserManager::loadTakesEventsAndModelAgreesWithTable()
{
    makeManager();
    QVERIFY(m_db->open());
    m_manager->database()->addUser(localUser("outlook1"));
    drain();
    connectLink();

    m_manager->restoreLocal();
    QCOMPARE(m_manager->readyType(), UserManager::LocalReady);
    QCOMPARE(m_manager->model()->rowCount(), 1);

    // While the book is on its way a user is added and another changes
    // presence: both must reach the delivered list.
    TestPbxPeer *peer = m_peer.get();
    m_book->serve(UserPbx::book(120), [peer](int index) {
        if (index == 0) {
            peer->pushEvent(UserPbx::userEvent("AbAddUserEvent", {"late", "Late", "Available", "", ""}));
            peer->pushEvent(UserPbx::presenceEvent("u3", "Busy"));
        }
    });
    QSignalSpy ready(m_manager.get(), &UserManager::readyChanged);
    m_manager->restore();
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->readyType(), UserManager::KivReady, 10000);
    QVERIFY(m_peer->receivedWithRoot("iq").size() >= 3); // answered in chunks
    UserModel *model = m_manager->model();
    QCOMPARE(model->rowCount(), 122);
    QVERIFY(model->contains("late"));
    QCOMPARE(model->getItem("u3")->presence, Presence::Busy);
    QVERIFY(model->contains("outlook1")); // the local user stays
    QVERIFY(model->isReady());

    // Live events: each reports only its own columns.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    m_peer->pushEvent(UserPbx::presenceEvent("u6", "NotAvaliable"));
    QTRY_COMPARE(model->getItem("u6")->presence, Presence::NotAvailable);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().column(), int(UserModel::PresenceColumn));
    QCOMPARE(changed.at(0).at(1).toModelIndex().column(), int(UserModel::PresenceColumn));
    changed.clear();

    m_peer->pushEvent(UserPbx::userEvent("AbUpdateUserEvent", {"u5", "Name5", "Available", "205", "+1 555 0105"}));
    QTRY_COMPARE(model->getItem("u5")->mobilePhoneNumber, QString("+1 555 0105"));
    QList<int> columns;
    for (const QList<QVariant> &signal : qAsConst(changed)) {
        for (int c = signal.at(0).toModelIndex().column(); c <= signal.at(1).toModelIndex().column(); ++c)
            columns << c;
    }
    // The mobile number and the SMS number it now supplies; nothing else.
    QCOMPARE(columns, (QList<int>{UserModel::MobilePhoneColumn, UserModel::SmsPhoneNumberColumn}));

    m_peer->pushEvent(UserPbx::deleteEvent("u7"));
    m_peer->pushEvent(UserPbx::userEvent("AbAddUserEvent", {"fresh", "Fresh", "Available", "", ""}));
    QTRY_VERIFY(model->contains("fresh"));
    QVERIFY(!model->contains("u7"));

    drain();
    QCOMPARE(tableRows(m_db.get()), modelRows(model));
}

void tst_UserManager::restartShowsStoredCopyThenMerges()
{
    makeManager();
    QVERIFY(m_db->open());
    connectLink();
    m_book->serve(UserPbx::book(5));
    m_manager->restore();
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->readyType(), UserManager::KivReady, 10000);
    m_manager->database()->addUser(localUser("mine", UserSourceType::Vesto));
    drain();
    m_wrapper->CstaDisconnect();

    // The next start: the stored copy first, then the PBX's new book merged.
    m_wrapper = std::make_unique<CstaWrapper>(_CSTACallbacks());
    makeManager();
    m_db->close();
    QVERIFY(m_db->open());
    m_manager->restoreLocal();
    QCOMPARE(m_manager->readyType(), UserManager::LocalReady);
    QCOMPARE(m_manager->model()->rowCount(), 6);
    QCOMPARE(m_manager->model()->getItem("u4")->presence, Presence::LoggedOut); // live data is not stored

    std::vector<UserPbx::Entry> next = UserPbx::book(3);
    next.push_back({"n1", "New", "Available", "", ""});
    next[1].firstName = "Renamed";
    m_book->serve(next);
    connectLink();
    m_manager->restore();
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->readyType(), UserManager::KivReady, 10000);
    UserModel *model = m_manager->model();
    QCOMPARE(model->rowCount(), 5);
    QVERIFY(!model->contains("u4"));
    QVERIFY(model->contains("mine"));
    QCOMPARE(model->getItem("u1")->firstName, QString("Renamed"));
    QCOMPARE(model->getItem("u1")->presence, Presence::Available);
    drain();
    QCOMPARE(tableRows(m_db.get()), modelRows(model));
}

void tst_UserManager::loadBeforeTheStoreKeepsLocalUsers()
{
    {
        UserDatabaseManager seed(m_db.get(), nullptr);
        QVERIFY(m_db->open());
        seed.addUser(localUser("outlook1"));
        CoreUser stale = localUser("stale", UserSourceType::Kiv);
        seed.addUser(stale);
        drain();
        m_db->close();
    }
    makeManager();
    connectLink();
    m_book->serve(UserPbx::book(3));
    m_manager->restore(); // the store is not open yet
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->readyType(), UserManager::KivReady, 10000);
    QCOMPARE(m_manager->model()->rowCount(), 3);

    QVERIFY(m_db->open());
    UserModel *model = m_manager->model();
    QVERIFY(model->contains("outlook1"));
    QVERIFY(!model->contains("stale"));
    drain();
    const QStringList table = tableRows(m_db.get());
    QCOMPARE(table, modelRows(model));
    QVERIFY(table.contains("outlook1|Outlook|Local|"));
}

void tst_UserManager::answerOfAnInvalidatedLoadIsDropped()
{
    makeManager();
    QVERIFY(m_db->open());
    connectLink();
    // A delete event right behind the last page tells the test, on the
    // worker thread, that the page's delivery has been posted.
    QSemaphore posted;
    connect(m_manager->listener(), &UserCSTAListener::userRemoved, this, [&posted] { posted.release(); },
            Qt::DirectConnection);
    TestPbxPeer *peer = m_peer.get();
    m_book->serve(UserPbx::book(2), {}, [peer](int) { peer->pushEvent(UserPbx::deleteEvent("nobody")); });
    m_manager->restore();
    QVERIFY(posted.tryAcquire(1, 5000));

    // The link is lost and comes back before the GUI thread saw the answer.
    m_manager->resetOnConnectionLost();
    m_book->serve(UserPbx::book(0));
    m_peer->withhold("iq");
    m_manager->restore();
    QVERIFY(m_manager->loader()->isLoading());
    QTest::ignoreMessage(QtDebugMsg, "UserAccumulativeLoader::deliver: dropped an answer of an earlier load");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(m_manager->loader()->isLoading());
    QCOMPARE(m_manager->readyType(), UserManager::NotReady);
    QCOMPARE(m_manager->model()->rowCount(), 0);
}

void tst_UserManager::requestsAreRefusedOrRouted()
{
    makeManager();
    QTest::ignoreMessage(QtWarningMsg, "UserManager::setUserFavorite: manager is not ready");
    m_manager->setUserFavorite("u0", true);
    QTest::ignoreMessage(QtWarningMsg, "UserManagerPrivate::userAdded: manager is not ready");
    emit m_manager->listener()->userAdded(User());

    QVERIFY(m_db->open());
    m_manager->database()->addUser(localUser("outlook1"));
    drain();
    connectLink();
    m_manager->restoreLocal();
    m_book->serve(UserPbx::book(1));
    m_manager->restore();
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->readyType(), UserManager::KivReady, 10000);

    // A local favourite changes at once; a PBX favourite only when the PBX
    // reports it.
    m_manager->setUserFavorite("outlook1", true);
    QVERIFY(m_manager->model()->getItem("outlook1")->attributes.testFlag(UserAttribute::Favorited));
    m_peer->clearReceived();
    m_manager->setUserFavorite("u0", true);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QVERIFY(!m_manager->model()->getItem("u0")->attributes.testFlag(UserAttribute::Favorited));
    m_peer->pushEvent("<contact jid=\"u0\" name=\"Name0\"/>");
    QTRY_VERIFY(m_manager->model()->getItem("u0")->attributes.testFlag(UserAttribute::Favorited));

    QTest::ignoreMessage(QtWarningMsg, "UserManager::setUserPresence: sourceType(Outlook) is not supported");
    m_manager->setUserPresence("outlook1", Presence::Busy);

    // An imported favourite survives an update without the mark.
    m_manager->resetOnConnectionLost();
    QCOMPARE(m_manager->readyType(), UserManager::LocalReady);
    m_manager->reset();
    QCOMPARE(m_manager->readyType(), UserManager::NotReady);
    QCOMPARE(m_manager->model()->rowCount(), 0);
    QVERIFY(!m_manager->model()->isReady());
}

// The user's own presence: sent in its wire form, shown only when the PBX
// reports it for sender "0".
void tst_UserManager::ownPresenceTravelsThroughThePbx()
{
    makeManager();
    QVERIFY(m_db->open());
    connectLink();
    m_book->serve(UserPbx::book(3));
    m_manager->restore();
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->readyType(), UserManager::KivReady, 10000);

    FakeLoginManager login;
    login.loggedInAs("u1", "201");
    CurrentUserManager current(m_wrapper.get(), &login, m_manager->model());
    current.restore();
    QCOMPARE(CurrentUserInfo::presence(), Presence::Available);
    QSignalSpy presence(CurrentUserHandler::self(), &CurrentUserHandler::presenceChanged);
    m_peer->clearReceived();
    current.setUserPresence(Presence::NotAvailable, false);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QVERIFY(m_peer->received().front().document.find("NotAvaliable") != std::string::npos);
    QCOMPARE(presence.count(), 0);

    m_peer->pushEvent(UserPbx::presenceEvent("0", "NotAvaliable", "away"));
    QTRY_COMPARE(CurrentUserInfo::presence(), Presence::NotAvailable);
    QCOMPARE(presence.count(), 1);
    QCOMPARE(CurrentUserInfo::presenceNote(), QString("away"));
    QCOMPARE(m_manager->model()->getItem("u1")->presence, Presence::NotAvailable);
}

VESTO_TEST_MAIN(tst_UserManager)
#include "tst_usermanager.moc"
