#include "data/users/useraccumulativechangehandler.h"
#include "data/users/useraccumulativeloader.h"
#include "data/users/usercstalistener.h"

#include "support/testmain.h"

#include <QtTest>

namespace {

User user(const QString &id, const QString &first = QString())
{
    User u;
    u.id = id;
    u.sourceType = UserSourceType::Kiv;
    u.firstName = first.isNull() ? id : first;
    return u;
}

QStringList describe(const QList<User> &users)
{
    QStringList out;
    for (const User &u : users)
        out << u.id + ":" + u.firstName + (u.attributes.testFlag(UserAttribute::Favorited) ? "*" : "")
                   + ":" + StringConverter<Presence>::toString(u.presence)
                   + (u.agentPresence ? ":" + StringConverter<Presence>::toString(*u.agentPresence) : "");
    return out;
}

} // namespace

class tst_UserAccumulativeChangeHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerUserTypes(); }
    void recordedChangesApplyInOrder_data();
    void recordedChangesApplyInOrder();
    void disabledRecordsNothingAndInvalidateDiscards();
};

void tst_UserAccumulativeChangeHandler::recordedChangesApplyInOrder_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");
    // Loaded list: a (Busy agent WrapUp), b.
    QTest::newRow("added then changed, missing from the load") << "add:n,change:n=Neo"
                                                               << QStringList{"a:a:Busy:WrapUp", "b:b:LoggedOut", "n:Neo:LoggedOut"};
    QTest::newRow("changed, removed, added again") << "change:a=Ann,remove:a,add:a"
                                                   << QStringList{"b:b:LoggedOut", "a:a:LoggedOut"};
    QTest::newRow("an addition of a loaded user changes nothing") << "add:b=Other"
                                                                  << QStringList{"a:a:Busy:WrapUp", "b:b:LoggedOut"};
    QTest::newRow("status without agent presence keeps it") << "status:a=Available"
                                                            << QStringList{"a:a:Available:WrapUp", "b:b:LoggedOut"};
    QTest::newRow("status with agent presence replaces it") << "agent:a=Available"
                                                            << QStringList{"a:a:Available:Available", "b:b:LoggedOut"};
    QTest::newRow("favourite set then cleared") << "fav:b=1,fav:b=0"
                                                << QStringList{"a:a:Busy:WrapUp", "b:b:LoggedOut"};
    QTest::newRow("favourite set") << "fav:b=1" << QStringList{"a:a:Busy:WrapUp", "b:b*:LoggedOut"};
}

void tst_UserAccumulativeChangeHandler::recordedChangesApplyInOrder()
{
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    UserAccumulativeLoader loader(nullptr);
    UserCSTAListener listener(&loader);
    UserAccumulativeChangeHandler *handler = loader.changeHandler();
    handler->setEnabled(true);
    for (const QString &step : script.split(',')) {
        const QString kind = step.section(':', 0, 0);
        const QString id = step.section(':', 1).section('=', 0, 0);
        const QString value = step.section('=', 1);
        if (kind == "add")
            emit listener.userAdded(user(id, value));
        else if (kind == "change")
            emit listener.userChanged(user(id, value));
        else if (kind == "remove")
            emit listener.userRemoved(id);
        else if (kind == "fav")
            emit listener.userFavoriteChanged(id, value == "1");
        else {
            UserStatusDetails details;
            details.presence = StringConverter<Presence>::fromString(value);
            if (kind == "agent")
                details.agentPresence = Presence::Available;
            emit listener.userStatusChanged(id, details);
        }
    }
    QList<User> loaded{user("a"), user("b")};
    loaded[0].presence = Presence::Busy;
    loaded[0].agentPresence = Presence::WrapUp;
    handler->apply(loaded);
    QCOMPARE(describe(loaded), expected);
    QCOMPARE(handler->changeCount(), 0);
}

void tst_UserAccumulativeChangeHandler::disabledRecordsNothingAndInvalidateDiscards()
{
    UserAccumulativeLoader loader(nullptr);
    UserCSTAListener listener(&loader);
    UserAccumulativeChangeHandler *handler = loader.changeHandler();
    emit listener.userAdded(user("x"));
    QCOMPARE(handler->changeCount(), 0);
    handler->setEnabled(true);
    emit listener.userAdded(user("x"));
    handler->setEnabled(false); // records survive a disable
    emit listener.userAdded(user("y"));
    QCOMPARE(handler->changeCount(), 1);
    loader.invalidate();
    QCOMPARE(handler->changeCount(), 0);
    loader.load(); // no link: loading, recording
    QVERIFY(loader.isLoading());
    QVERIFY(handler->isEnabled());
    loader.invalidate();
    QVERIFY(!loader.isLoading());
    QVERIFY(!handler->isEnabled());
}

VESTO_TEST_MAIN(tst_UserAccumulativeChangeHandler)
#include "tst_useraccumulativechangehandler.moc"
