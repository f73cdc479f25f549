#include "data/presence/currentuserhandler.h"
#include "data/users/useraccumulativeloader.h"
#include "data/users/usercstalistener.h"
#include "data/users/userprofile.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
User user(const QString &id, const QString &profile, const QString &recording)
{
    User u;
    u.id = id;
    u.profileIDs = {profile, recording};
    return u;
}
} // namespace

class tst_UserProfileIDsHandler : public QObject
{
    Q_OBJECT

private slots:
    void followsTheLoggedInUsersRow();
};

void tst_UserProfileIDsHandler::followsTheLoggedInUsersRow()
{
    registerUserTypes();
    registerUserProfileTypes();
    CurrentUserHandler::self()->setID("me");
    UserAccumulativeLoader loader(nullptr);
    UserCSTAListener listener(&loader);
    UserProfileIDsHandler handler(&listener);
    QSignalSpy changed(&handler, &UserProfileIDsHandler::profilesIDsChanged);

    emit listener.usersLoaded(UsersLoadResult(QList<User>{user("other", "x", "y"), user("me", "p1", "r1")}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(handler.profilesIDs(), (UserProfilesIDs{"p1", "r1"}));
    emit listener.usersLoaded(UsersLoadResult(BasicError("failed"))); // an error is ignored
    emit listener.userChanged(user("me", "p1", "r1"));
    QCOMPARE(changed.count(), 1);

    // Removed: cleared without a signal; the next report signals again.
    emit listener.userRemoved("me");
    QTRY_COMPARE(handler.profilesIDs(), UserProfilesIDs());
    QCOMPARE(changed.count(), 1);
    emit listener.userChanged(user("me", "p1", "r1"));
    QCOMPARE(changed.count(), 2);
    CurrentUserHandler::self()->invalidate();
}

VESTO_TEST_MAIN(tst_UserProfileIDsHandler)
#include "tst_userprofileidshandler.moc"
